// The scene graph the program picks where it runs. This program starts without QT_QUICK_BACKEND, as
// the client does, so it runs in a process of its own.
#include "scl/scene_graph.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "scl/quick_window.h"

namespace
{

struct FirstChoice
{
    bool beforeApplication = true;
    bool software = false;
    bool again = true;
};

// The choice is made once per process: the first run of the test makes it, repeats read it.
const FirstChoice& firstChoice()
{
    static const FirstChoice choice = [] {
        // The shared test main asks for the software renderer; the program itself does not.
        unsetenv("QT_QUICK_BACKEND");
        unsetenv("QMLSCENE_DEVICE");
        FirstChoice made;
        made.beforeApplication = Poker::scl::chooseSceneGraphBackend();
        static int argc = 1;
        static char name[] = "test_scl_scene_graph";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        made.software = Poker::scl::chooseSceneGraphBackend();
        made.again = Poker::scl::chooseSceneGraphBackend();
        return made;
    }();
    return choice;
}

TEST(SceneGraph, AQuickWindowDrawsWhereverTheProgramRuns)
{
    const FirstChoice& choice = firstChoice();
    EXPECT_FALSE(choice.beforeApplication) << "nothing is chosen without the application";
    EXPECT_EQ(choice.software, !Poker::scl::openGlWorks());
    if (choice.software)
    {
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    }
    EXPECT_FALSE(choice.again) << "the test runs once";

    // Without OpenGL the first window would end the program ("Failed to create OpenGL context").
    QQuickWindow window;
    window.setColor(QColor(10, 200, 30));
    window.resize(60, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage picture = Poker::scl::grabQuickWindow(window);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)), QColor(10, 200, 30));
}

// The drivers that draw on the processor, by the names they give, and hardware ones beside them.
TEST(SceneGraph, SoftwareOpenGlIsKnownByItsRenderersName)
{
    const struct
    {
        const char* renderer;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Software Rasterizer", true},
                 {"Mesa DRI swrast", true},
                 {"Google SwiftShader", true},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
                 {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Poker::scl::isSoftwareOpenGlRenderer(QByteArray(c.renderer)), c.software) << c.renderer;
}

}  // namespace
