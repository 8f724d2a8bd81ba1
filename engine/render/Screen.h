#pragma once

namespace engine {

// The size of the screen in pixels. The windowed runner sets it from the drawable size (high-DPI
// pixels); headless runs keep a scripted 1280×720 so that layout and hit tests work the same.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Pixels per inch; 96 unless the runner knows better.
    static float dpi();
    static bool fullScreen();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreen(bool value);
    static void Reset();
};

}  // namespace engine
