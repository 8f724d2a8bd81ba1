// The GL driver (Mesa, loaded and unloaded by SDL) leaves allocations behind at exit, from a
// library that is gone by the time the leak checker walks the stacks, so they cannot be
// suppressed by name. Address and undefined-behaviour checks stay on for this suite.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
