// Leaks inside the system's font libraries, for the leak checker of the
// sanitizer build: CTest hands the discovered tests only the first of the
// variables in tests/CMakeLists.txt, so the suppressions file named there
// does not reach them. The same list as tests/lsan.supp.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Core.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libglib-2.0.so\n";
}
