// The scene graph the program picks where it runs. This program starts without QT_QUICK_BACKEND, as
// the client does, so it runs in a process of its own.
#include "scl/scene_graph.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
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
    bool sharedBeforeChoice = true;
    bool sharedAfterChoice = true;
};

// Whether the context every OpenGL context shares with was made.
bool sharedContextMade()
{
    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    return shared != nullptr && shared->isValid();
}

// The test's own look at the driver: a context made current, and its renderer's name.
bool softwareOpenGlHere()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer = QByteArray(name != nullptr ? name : "").toLower();
    context.doneCurrent();
    return renderer.contains("llvmpipe") || renderer.contains("softpipe") || renderer.contains("swrast");
}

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
        // As the client starts: contexts shared (the web engine needs it), the shared one put off.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        Poker::scl::deferOpenGlSharing();
        new QApplication(argc, argv);
        made.sharedBeforeChoice = sharedContextMade();
        made.software = Poker::scl::chooseSceneGraphBackend();
        made.sharedAfterChoice = sharedContextMade();
        made.again = Poker::scl::chooseSceneGraphBackend();
        return made;
    }();
    return choice;
}

TEST(SceneGraph, AQuickWindowDrawsWhereverTheProgramRuns)
{
    const FirstChoice& choice = firstChoice();
    EXPECT_FALSE(choice.beforeApplication) << "nothing is chosen without the application";
    // Where only a driver that draws on the processor is at hand (as on a virtual X server), or none,
    // the software renderer; OpenGL on a hardware driver.
    EXPECT_EQ(choice.software, !Poker::scl::openGlWorks() || softwareOpenGlHere());
    EXPECT_EQ(QQuickWindow::sceneGraphBackend() == QStringLiteral("software"), choice.software);
    EXPECT_FALSE(choice.again) << "the test runs once";
    // No OpenGL context is kept for the application's start; one is shared where OpenGL draws.
    EXPECT_FALSE(choice.sharedBeforeChoice);
    EXPECT_EQ(choice.sharedAfterChoice, !choice.software);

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

// The choice on the answers a platform gives: a named back end always wins; OpenGL only where a
// hardware driver draws, which needs a graphics device.
TEST(SceneGraph, TheSoftwareRendererWhereNoHardwareOpenGlDraws)
{
    using Poker::scl::SceneGraphBackend;
    const struct
    {
        bool named;
        bool openGl;
        const char* renderer;
        SceneGraphBackend expected;
        bool device = true;
    } cases[] = {
        {false, true, "llvmpipe (LLVM 15.0.6, 256 bits)", SceneGraphBackend::Software},
        {false, true, "Mesa DRI swrast", SceneGraphBackend::Software},
        {false, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SceneGraphBackend::OpenGl},
        {false, true, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", SceneGraphBackend::OpenGl},
        {false, false, "", SceneGraphBackend::Software},
        // QT_QUICK_BACKEND (or the program) named one, whatever the driver.
        {true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", SceneGraphBackend::AsNamed},
        {true, true, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", SceneGraphBackend::AsNamed},
        {true, false, "", SceneGraphBackend::AsNamed},
        // No graphics device: the software renderer, whatever an OpenGL test would have said (it
        // is not run: it would load a driver), unless a back end is named.
        {false, false, "", SceneGraphBackend::Software, false},
        {false, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SceneGraphBackend::Software, false},
        {true, false, "", SceneGraphBackend::AsNamed, false},
    };
    for (const auto& c : cases)
    {
        Poker::scl::CSceneGraphPlatform platform;
        platform.backendNamed = c.named;
        platform.openGlWorks = c.openGl;
        platform.renderer = QByteArray(c.renderer);
        platform.graphicsDevice = c.device;
        EXPECT_EQ(Poker::scl::decideSceneGraphBackend(platform), c.expected)
            << c.named << " " << c.renderer << " device " << c.device;
    }
}

}  // namespace
