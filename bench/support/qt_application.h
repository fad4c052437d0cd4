#pragma once

// The Qt application of the benchmarks that draw or make windows, and its platform: the one
// QT_QPA_PLATFORM names, else offscreen, so that every benchmark runs to its end in a loop on a
// machine without a display as well as on one, and as root as well as as a user.

#include <QCoreApplication>

#include <cstdlib>

#include <unistd.h>

namespace zad::bench
{

enum class QtPlatform
{
    // Offscreen unless QT_QPA_PLATFORM names another: the benchmark measures offscreen drawing.
    kOffscreen,
    // The session's display where there is one (DISPLAY or WAYLAND_DISPLAY), else offscreen: a
    // program that scripts run on a display of their own (Xvfb) keeps to it.
    kDisplayWhenPresent,
};

inline bool environmentHas(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The web engine's processes refuse to start sandboxed as root and end the whole program (exit
// 1) when a window first makes a page; as root they run without the sandbox, as the project's
// scripts and tests run them, unless the caller set QTWEBENGINE_DISABLE_SANDBOX already.
inline void allowWebEngineAsRoot()
{
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

// Sets QT_QPA_PLATFORM as `choice` says, and lets the web engine start as root; called before
// the application is made, which reads them.
inline void chooseQtPlatform(QtPlatform choice = QtPlatform::kOffscreen)
{
    allowWebEngineAsRoot();
    if (environmentHas("QT_QPA_PLATFORM"))
        return;
    if (choice == QtPlatform::kDisplayWhenPresent &&
        (environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY")))
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The process's application of type A (QGuiApplication, QApplication), made on the first call
// on the platform `choice` gives and left to the process's end: destroyed among the statics at
// exit, it would go after Qt's own statics that its clean-up still uses (the thread's OpenGL
// context, Qt Quick's theme) and crash the run after its last benchmark.
template <typename A>
void ensureApplication(const char* program, QtPlatform choice = QtPlatform::kOffscreen)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    chooseQtPlatform(choice);
    new A(argc, argv);
}

}  // namespace zad::bench
