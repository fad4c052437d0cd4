// The one application object of a test process. The tests of a joined executable
// (zad_test_joined) share a process, and Qt allows one application in it: a test that needs one
// calls zad::test::application(), which makes the kind its executable declares
// (ZAD_TEST_APPLICATION: 1 core, 2 gui, 3 widgets) on the first call and returns it on every
// later one. An application made by other means before the first call is taken as it is. An
// executable that declares no kind (one test file alone) gets the strongest its Qt libraries
// allow: a widgets application where it links Qt Widgets. The application stays until the process
// ends; the test main runs the routines for its end when the tests have run
// (tests/support/test_main.cpp).
#pragma once

#include <QCoreApplication>

#if !defined(ZAD_TEST_APPLICATION) && defined(QT_WIDGETS_LIB)
#define ZAD_TEST_APPLICATION 3
#elif !defined(ZAD_TEST_APPLICATION) && defined(QT_GUI_LIB)
#define ZAD_TEST_APPLICATION 2
#endif

#if defined(ZAD_TEST_APPLICATION) && ZAD_TEST_APPLICATION >= 3
#include <QApplication>
#elif defined(ZAD_TEST_APPLICATION) && ZAD_TEST_APPLICATION == 2
#include <QGuiApplication>
#endif

namespace zad::test
{

inline QCoreApplication& application()
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return *existing;
    // Qt keeps argc and argv for the application's life.
    static int argc = 1;
    static char name[] = "zad_test";
    static char* argv[] = {name, nullptr};
#if defined(ZAD_TEST_APPLICATION) && ZAD_TEST_APPLICATION >= 3
    return *new QApplication(argc, argv);
#elif defined(ZAD_TEST_APPLICATION) && ZAD_TEST_APPLICATION == 2
    return *new QGuiApplication(argc, argv);
#else
    return *new QCoreApplication(argc, argv);
#endif
}

}  // namespace zad::test
