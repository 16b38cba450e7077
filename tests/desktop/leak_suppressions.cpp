// Under LeakSanitizer, the desktop tests ignore what SDL2 and the system
// libraries keep for themselves (see sdl-leaks.supp).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VANTOREL_SOURCE_DIR "/tests/desktop/sdl-leaks.supp";
}
