/*
 * Asks WebAddress for a problem with the address and hands it to the platform's Launch only when
 * there is none.
 */
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

namespace engine {

bool Browser::OpenUrl(const std::string& url) {
    std::string problem = WebAddress::Problem(url);
    if (!problem.empty()) {
        Log::Warning("OpenURL: address refused: {}", problem);
        return false;
    }
    return Launch(url);
}

}  // namespace engine
