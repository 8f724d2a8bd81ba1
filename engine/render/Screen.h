#pragma once

namespace engine {

// The size of the screen in pixels, as cameras and canvases read it: the platform's screen state
// (Platform::screen()), which the windowed runner sets from the drawable size (high-DPI pixels)
// and headless runs keep at 1280×720 so that layout and hit tests work the same.
class Screen {
public:
    static int width();
    static int height();
    // Pixels per inch; 96 unless the runner knows better.
    static float dpi();
    static bool fullScreen();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreen(bool value);
};

}  // namespace engine
