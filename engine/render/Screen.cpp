#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 96.0f;
    bool fullScreen = false;
};

ScreenState state;

}  // namespace

int Screen::width() {
    return state.width;
}
int Screen::height() {
    return state.height;
}
float Screen::dpi() {
    return state.dpi;
}
bool Screen::fullScreen() {
    return state.fullScreen;
}

void Screen::SetSize(int width, int height) {
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    state.dpi = dpi > 0.0f ? dpi : 96.0f;
}

void Screen::SetFullScreen(bool value) {
    state.fullScreen = value;
}

void Screen::Reset() {
    state = ScreenState{};
}

}  // namespace engine
