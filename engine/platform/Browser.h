#pragma once

#include <string>

namespace engine {

// Opens web addresses in the system's browser. Only http and https addresses are passed on;
// anything else is refused with a warning.
class Browser {
public:
    virtual ~Browser() = default;
    // False when refused or when the browser could not be started.
    bool OpenUrl(const std::string& url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine
