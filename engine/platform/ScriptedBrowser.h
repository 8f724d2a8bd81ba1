#pragma once

#include <string>
#include <vector>

#include "engine/platform/Browser.h"

namespace engine {

// Records the addresses it was asked to open.
class ScriptedBrowser : public Browser {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    bool launchSucceeds = true;

protected:
    bool Launch(const std::string& url) override {
        opened_.push_back(url);
        return launchSucceeds;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
