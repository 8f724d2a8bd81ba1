// The browser build's form of the address check (there is no libcurl to parse with): the same
// rules, on the grammar of an absolute address, scheme "://" authority [path] [?query] [#part].
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

// The cast matters: the ctype functions are undefined for negative char values.
bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of an authority "[user[:password]@]host[:port]", or nothing when it is malformed.
std::optional<std::string_view> Host(std::string_view authority) {
    // The last '@' ends the user part, so "user@a@host" gives "host".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so the port is looked for only after the ']':
    // "[::1]:8080" splits into "[::1]" and ":8080".
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        authority.remove_prefix(close + 1);
        host = host.substr(0, close + 1);
    } else {
        size_t colon = host.find(':');
        authority.remove_prefix(colon == std::string_view::npos ? host.size() : colon);
        host = host.substr(0, colon);
    }
    // What is left must be a colon and at most five digits. "host:" with an empty port passes,
    // "[::1]x" and "host:80a" do not.
    if (!authority.empty()) {
        std::string_view port = authority.substr(1);
        if (authority.front() != ':' || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
    }
    bool clean = std::none_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isspace(c) || std::iscntrl(c) || c == '/' || c == '\\' || c == '?' || c == '#';
    });
    if (!clean) return std::nullopt;
    return host;
}

}  // namespace

std::string WebAddress::Problem(std::string_view url) {
    // C strings end at the first NUL, so code using c_str() would see a shorter address than the
    // one checked here.
    if (url.find('\0') != std::string_view::npos) return "the address contains a NUL byte";
    size_t colon = url.find(':');
    // An empty address has no colon and returns here before front() is reached.
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url.front())) ||
        !std::all_of(url.begin(), url.begin() + static_cast<long>(colon), IsSchemeCharacter))
        return "not a valid absolute address (no scheme)";
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses are accepted, not '" + scheme + ":'";
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "not a valid absolute address (no authority)";
    rest.remove_prefix(2);
    // Without a path, query or fragment the search gives npos and substr takes the whole rest.
    std::optional<std::string_view> host = Host(rest.substr(0, rest.find_first_of("/?#")));
    if (!host) return "not a valid absolute address (bad host or port)";
    if (host->empty()) return "the address has no host";
    return {};
}

}  // namespace engine
