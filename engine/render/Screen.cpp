/*
 * Forwards size and density to the platform's screen state without caching them, so the getters
 * read whatever that state holds now; the full-screen flag alone is kept here.
 */
#include "engine/render/Screen.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
bool fullScreenNow = false;
}

int Screen::width() {
    return Platform::screen().width();
}
int Screen::height() {
    return Platform::screen().height();
}
float Screen::dpi() {
    return Platform::screen().dpi();
}
bool Screen::fullScreen() {
    return fullScreenNow;
}

void Screen::SetSize(int width, int height) {
    Platform::screen().SetSize(width, height);
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN densities all fail the comparison and become 96.
    Platform::screen().setDpi(dpi > 0.0f ? dpi : 96.0f);
}

void Screen::SetFullScreen(bool value) {
    fullScreenNow = value;
}

}  // namespace engine
