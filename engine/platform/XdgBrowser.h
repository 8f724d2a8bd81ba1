#pragma once

#include <string>

#include "engine/platform/Browser.h"

namespace engine {

// Opens addresses with the desktop's opener (xdg-open). The address is handed over as one
// argument of a direct exec, never through a shell. The opener runs detached: the game neither
// waits for it nor leaves a zombie behind.
class XdgBrowser : public Browser {
public:
    explicit XdgBrowser(std::string program = "xdg-open");

protected:
    bool Launch(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace engine
