/*
 * Runs HTTP GET requests on a worker thread and hands their results back on the main thread. Start
 * files the request under an id and queues a Transfer in incoming_; the worker moves it to active_
 * while libcurl works on it, then to finished_, where DeliverFinished picks it up and finds the
 * request again by id. The mutex guards the two queues and the stop flag, while active_ belongs to
 * the worker alone. DeliverFinished has to be called regularly, since no request completes without
 * it.
 */
#include "engine/platform/CurlWebClient.h"

#include <curl/curl.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

namespace engine {

namespace {

// curl_global_init is for the whole process, so several clients share this flag.
std::once_flag curlReady;

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    // Returning any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

long Milliseconds(double seconds) {
    // To libcurl a timeout of 0 means no limit or its own default, so the least passed on is 1 ms.
    // 2.5 seconds become 2500.
    return static_cast<long>(std::max(seconds, 0.001) * 1000.0);
}

bool StartsWithHttps(const std::string& url) {
    // Schemes ignore case, so "HTTPS:" matches too. The size check keeps the comparison inside a
    // short string.
    return url.size() >= 6 &&
           std::equal(url.begin(), url.begin() + 6, "https:", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// One request's data, owned by a single queue at a time. It holds its own url and options, so the
// worker needs nothing from the WebRequest.
struct CurlWebClient::Transfer {
    uint64_t id = 0;
    std::string url;
    WebRequestOptions options;
    CURL* easy = nullptr;
    // Results.
    CURLcode code = CURLE_OK;
    long responseCode = 0;
    std::string body;
};

CurlWebClient::CurlWebClient() {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // The thread starts last because Run uses multi_ at once.
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends a poll in progress; otherwise the join could wait up to a second.
    curl_multi_wakeup(Multi(multi_));
    worker_.join();
    // Only after the join, since the worker uses the multi handle until Run returns.
    curl_multi_cleanup(Multi(multi_));
}

// [SECTION] main thread

void CurlWebClient::Start(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = ++lastId_;
    transfer->url = request->url();
    transfer->options = request->options();
    // Keeps the request alive until its result is delivered. The transfer carries only the id.
    waiting_.emplace(transfer->id, std::move(request));
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(Multi(multi_));
}

void CurlWebClient::DeliverFinished() {
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list keeps the lock short, and the requests finish without it, so code
        // they run may call Start, which locks the same mutex.
        done.swap(finished_);
    }
    for (auto& transfer : done) {
        auto it = waiting_.find(transfer->id);
        if (it == waiting_.end()) continue;
        std::shared_ptr<WebRequest> request = std::move(it->second);
        // Erased before the request finishes, so a Start made from there can change the map
        // without harming this iterator.
        waiting_.erase(it);
        if (transfer->code != CURLE_OK) {
            // libcurl's own detail names the host and port; its generic reason does not.
            request->FinishWithFailure(curl_easy_strerror(transfer->code));
        } else {
            // An HTTP error such as 404 arrives here too, with its response code: to libcurl the
            // transfer itself succeeded.
            request->FinishWithAnswer(transfer->responseCode, std::move(transfer->body));
        }
    }
}

// [SECTION] worker thread

void CurlWebClient::Run() {
    // A peer that hangs up mid-write must not end the game: SIGPIPE goes to the writing thread.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(incoming_);
        }
        for (auto& transfer : arrived)
            Begin(std::move(transfer));
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        CollectDone();
        // Sleeps until a socket is active, a timeout is due, a wakeup comes or a second has
        // passed. libcurl remembers a wakeup sent before the poll begins, so a transfer queued
        // since the swap above is not left waiting.
        curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Unfinished transfers are dropped at shutdown. Their handles must leave the multi handle
    // before the destructor cleans it up.
    for (auto& transfer : active_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    active_.clear();
}

void CurlWebClient::Begin(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        // Without a handle the transfer skips active_ and goes straight to finished_, so its
        // request still gets a failure.
        transfer->code = CURLE_OUT_OF_MEMORY;
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(transfer));
        return;
    }
    transfer->easy = easy;
    const WebRequestOptions& options = transfer->options;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: it never follows a redirect to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     StartsWithHttps(transfer->url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads -1 as unlimited, so negative values become 0, which allows no redirect.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(options.maxRedirects, 0)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCertificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.trustedCertificates.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    // Keeps libcurl from using signals for its timeouts, which would be unsafe with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "doorkeeper");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    // The pointer stays good while the transfer moves between lists, because only the unique_ptr
    // moves and not the Transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    curl_multi_add_handle(Multi(multi_), easy);
    active_.push_back(std::move(transfer));
}

void CurlWebClient::CollectDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [easy](const auto& transfer) { return transfer->easy == easy; });
        if (it == active_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        active_.erase(it);
        // The message is valid only until its handle is removed, and the response code only until
        // the cleanup, so both are read first.
        transfer->code = message->data.result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->responseCode);
        curl_multi_remove_handle(Multi(multi_), easy);
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(transfer));
    }
}

}  // namespace engine
