#pragma once

#include <functional>
#include <string>

namespace sdk {

// Where remote values come from: an http(s) address read with the platform's web GET (HTTPS
// verified), or a local file.
class RemoteSource {
public:
    static bool IsWebAddress(const std::string& source);
    // An http (not https) address whose host is not this machine (localhost, 127.x.x.x, [::1]):
    // its answers could be changed on the way.
    static bool IsInsecureWebAddress(const std::string& source);
    static bool IsReadableFile(const std::string& source);

    // Calls `done(true, body)` or `done(false, reason)` on the main thread; a file is read at
    // once, a web address when its request completes.
    static void Read(const std::string& source,
                     std::function<void(bool ok, const std::string& textOrError)> done);
};

}  // namespace sdk
