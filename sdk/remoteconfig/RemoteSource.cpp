/*
 * Sorts a source string into web address or file path and hands its text, or a reason for failure,
 * to a callback. RemoteSource::Read asks IsWebAddress and passes the work to ReadWeb or ReadFile.
 * HostOf and IsLoopbackHost serve IsInsecureWebAddress, which calls them only once IsWebAddress
 * has accepted the string.
 */
#include "sdk/remoteconfig/RemoteSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Platform.h"
#include "sdk/remoteconfig/RemoteValuesDocument.h"

namespace sdk {

namespace {

// The size test has to come first: std::equal walks the full length of the prefix and would read
// past the end of a shorter text.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

void ReadFile(const std::string& path, const std::function<void(bool, const std::string&)>& done) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        done(false, "Remote values file " + path + " cannot be read");
        return;
    }
    // One byte more than a document may hold, so that a larger file is recognised as such.
    std::string text(RemoteValuesDocument::kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, which sets the stream's eof and fail
    // bits but not bad. The count from gcount is therefore the real length, and only bad() is
    // treated as an error.
    text.resize(static_cast<size_t>(file.gcount()));
    if (file.bad()) {
        done(false, "Remote values file " + path + " cannot be read");
        return;
    }
    done(true, text);
}

// The address itself is not repeated in messages: it may carry a key.
void ReadWeb(const std::string& url, std::function<void(bool, const std::string&)> done) {
    std::shared_ptr<engine::WebRequest> request = engine::Platform::web().Get(url);
    // The callback is moved into the handler because the request finishes after ReadWeb has
    // returned.
    request->OnFinished([done = std::move(done)](engine::WebRequest& finished) {
        if (finished.succeeded()) {
            done(true, finished.text());
        } else {
            done(false, "Remote values request failed: " + finished.error());
        }
    });
}

// The host of "scheme://[user@]host[:port][/...]", in lower case.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://") + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return {};
    // A bracketed IPv6 host has colons of its own, so it is cut after ']' instead: "[::1]:80"
    // gives "[::1]".
    std::string host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                                : authority.substr(0, authority.find(':'));
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // The prefix alone is not enough: "127.example.com" also starts with "127." but is an ordinary
    // name, and its letters make this test fail.
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
}

}  // namespace

bool RemoteSource::IsInsecureWebAddress(const std::string& source) {
    return IsWebAddress(source) && StartsWithNoCase(source, "http://") &&
           !IsLoopbackHost(HostOf(source));
}

bool RemoteSource::IsWebAddress(const std::string& source) {
    std::string rest;
    if (StartsWithNoCase(source, "https://")) {
        rest = source.substr(8);
    } else if (StartsWithNoCase(source, "http://")) {
        rest = source.substr(7);
    } else {
        return false;
    }
    // Rejects spaces, control characters and bytes outside ASCII anywhere in the address.
    bool printable = std::all_of(source.begin(), source.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    return printable && !rest.empty() && rest.front() != '/';
}

bool RemoteSource::IsReadableFile(const std::string& source) {
    std::error_code error;
    // With the error_code overload a failed lookup comes back as false instead of an exception.
    if (source.empty() || !std::filesystem::is_regular_file(source, error)) return false;
    return std::ifstream(source).good();
}

void RemoteSource::Read(const std::string& source,
                        std::function<void(bool ok, const std::string& textOrError)> done) {
    if (IsWebAddress(source)) {
        ReadWeb(source, std::move(done));
    } else {
        // Any text IsWebAddress refuses ends up here, a malformed http address included, and is
        // opened as a path.
        ReadFile(source, done);
    }
}

}  // namespace sdk
