#include "engine/platform/web/BrowserReachability.h"

#include <emscripten.h>

namespace engine {

NetworkReachability BrowserReachability::status() {
    // Outside a page (the test programs under node) nothing says offline.
    bool online =
        EM_ASM_INT({ return typeof navigator == 'undefined' || navigator.onLine ? 1 : 0; }) != 0;
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
}

}  // namespace engine
