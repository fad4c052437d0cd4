// Built into the client of the sanitized tree only (client/CMakeLists.txt): every library the
// client loads stays loaded until the process ends. The leak check runs at exit, after the
// libraries that were closed on the way have gone; a block such a library kept is then
// reported as leaked, the pointer that the library's own data held to it having gone with the
// library, and without a name (an address past some other library's end). Mesa's software GL
// driver, which the X platform opens for the web views' shared GL context and closes with that
// context, left such a block at every exit on an X display. Kept loaded, what a library holds
// stays reachable from its data, as in a process that never closed it.
#include <dlfcn.h>

// The client's own definition of dlclose stands for the C library's in every library of the
// process (the program exports it: --export-dynamic-symbol). Closing a library is never needed
// for the client's work; it only gives its memory back, which the process's end does.
extern "C" int dlclose(void* handle) noexcept
{
    static_cast<void>(handle);
    return 0;
}
