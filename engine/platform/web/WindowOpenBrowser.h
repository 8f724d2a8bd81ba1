#pragma once

#include "engine/platform/Browser.h"

namespace engine {

// Opens addresses in a new tab of the browser the game runs in. The new page gets no handle on
// the game's page (no opener). A popup blocker may refuse when no tap or click led to the call.
class WindowOpenBrowser : public Browser {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
