/*
 * Judges an address with libcurl's own URL parser and returns the first problem found, or empty
 * text. The checks run from the raw bytes to the parse, the scheme and the host, each relying on
 * the one before.
 */
#include "engine/platform/WebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part the address lacks comes back as an error and becomes empty text. On success libcurl
    // allocates the string, so it is copied and then freed.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
    std::string copy = text;
    curl_free(text);
    return copy;
}

}  // namespace

std::string WebAddress::Problem(std::string_view url) {
    // c_str() would end at the NUL, so the parser would judge a shorter address than the one
    // given.
    if (url.find('\0') != std::string_view::npos) return "the address contains a NUL byte";
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return "out of memory";
    std::string text(url);
    // Any scheme parses, so that the refusal below can name it.
    CURLUcode code =
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK)
        return std::string("not a valid absolute address (") + curl_url_strerror(code) + ")";
    std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses are accepted, not '" + scheme + ":'";
    if (Part(parsed.get(), CURLUPART_HOST).empty()) return "the address has no host";
    return {};
}

}  // namespace engine
