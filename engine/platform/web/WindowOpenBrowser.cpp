/*
 * Opens the address through the page's window.open and turns the result into a bool: false when
 * there is no window, as under node, or when the browser returns no page, which is also logged.
 */
#include "engine/platform/web/WindowOpenBrowser.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {

bool WindowOpenBrowser::Launch(const std::string& url) {
    bool opened = EM_ASM_INT(
                      {
                          if (typeof window == 'undefined') return 0;
                          const page = window.open(UTF8ToString($0), "_blank");
                          if (!page) return 0;
                          page.opener = null;
                          return 1;
                      },
                      url.c_str()) != 0;
    if (!opened) Log::Warning("OpenURL: the browser did not open a page for {}", url);
    return opened;
}

}  // namespace engine
