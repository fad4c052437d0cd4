#include "scl/scene_graph.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSurfaceFormat>

#include <filesystem>
#include <string>
#include <system_error>

#include "base/logging/logger.h"

// Qt's own: the context every context shares with where Qt::AA_ShareOpenGLContexts is set (its web
// engine sets it this way too).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace Poker::scl
{

namespace
{

zad::base::logging::CLogger g_logger("SCL.SceneGraph");

bool environmentChoosesBackend()
{
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE");
}

// The back end's name as the environment or the program gave it.
std::string namedBackend()
{
    for (const char* name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"})
    {
        if (!qEnvironmentVariableIsEmpty(name))
            return qgetenv(name).toStdString();
    }
    return QQuickWindow::sceneGraphBackend().toStdString();
}

// Whether an OpenGL context can be made and used here, and the driver's name for its renderer.
bool probeOpenGl(QByteArray* renderer)
{
    if (QGuiApplication::instance() == nullptr)
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid())
        return false;
    const bool current = context.makeCurrent(&surface);
    if (current)
    {
        if (renderer != nullptr)
        {
            const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
            *renderer = name != nullptr ? QByteArray(name) : QByteArray();
        }
        context.doneCurrent();
    }
    return current;
}

// The context standing in for the shared one until the choice (never created), then the shared
// one itself when OpenGL is chosen.
QOpenGLContext* g_placeholder = nullptr;
QOpenGLContext* g_shared = nullptr;
// leaveOpenGlUnloadedWithoutGraphicsDevice found none.
bool g_noGraphicsDevice = false;

void releaseSharedContexts()
{
    if (qt_gl_global_share_context() == g_placeholder || qt_gl_global_share_context() == g_shared)
        qt_gl_set_global_share_context(nullptr);
    delete g_placeholder;
    g_placeholder = nullptr;
    delete g_shared;
    g_shared = nullptr;
}

// OpenGL was chosen: the shared context takes the placeholder's place, before the first Qt Quick
// window or web view makes a context of its own to share with it.
void shareOpenGlContexts()
{
    if (g_placeholder == nullptr || qt_gl_global_share_context() != g_placeholder)
        return;
    g_shared = new QOpenGLContext;
    g_shared->setFormat(QSurfaceFormat::defaultFormat());
    g_shared->create();
    qt_gl_set_global_share_context(g_shared);
    delete g_placeholder;
    g_placeholder = nullptr;
}

}  // namespace

void deferOpenGlSharing()
{
    if (g_placeholder != nullptr || QCoreApplication::instance() != nullptr || qt_gl_global_share_context() != nullptr)
        return;
    // Qt's start and the web engine's make the shared context only where there is none yet.
    g_placeholder = new QOpenGLContext;
    qt_gl_set_global_share_context(g_placeholder);
    qAddPostRoutine(releaseSharedContexts);
}

bool graphicsDevicePresent()
{
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidiactl", error))
        return true;
    std::filesystem::directory_iterator entries("/dev/dri", error);
    if (error)
        return false;
    // A bounded look: the folder holds a few nodes per card.
    int looked = 0;
    for (const std::filesystem::directory_entry& entry : entries)
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0)
            return true;
        if (++looked >= 256)
            break;
    }
    return false;
}

void leaveOpenGlUnloadedWithoutGraphicsDevice()
{
    static bool done = false;
    if (done || QCoreApplication::instance() != nullptr)
        return;
    done = true;
    if (environmentChoosesBackend() || !QQuickWindow::sceneGraphBackend().isEmpty() ||
        qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") || graphicsDevicePresent())
        return;
    g_noGraphicsDevice = true;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
}

bool openGlWorks()
{
    return probeOpenGl(nullptr);
}

bool isSoftwareOpenGlRenderer(const QByteArray& renderer)
{
    const QByteArray lower = renderer.toLower();
    for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
    {
        if (lower.contains(name))
            return true;
    }
    return false;
}

SceneGraphBackend decideSceneGraphBackend(const CSceneGraphPlatform& platform)
{
    if (platform.backendNamed)
        return SceneGraphBackend::AsNamed;
    if (!platform.graphicsDevice || !platform.openGlWorks || isSoftwareOpenGlRenderer(platform.renderer))
        return SceneGraphBackend::Software;
    return SceneGraphBackend::OpenGl;
}

bool chooseSceneGraphBackend()
{
    static bool chosen = false;
    if (chosen || QGuiApplication::instance() == nullptr)
        return false;
    chosen = true;
    CSceneGraphPlatform platform;
    platform.backendNamed = environmentChoosesBackend() || !QQuickWindow::sceneGraphBackend().isEmpty();
    platform.graphicsDevice = !g_noGraphicsDevice;
    // Without a device the test would load the very driver the start kept away.
    if (!platform.backendNamed && platform.graphicsDevice)
        platform.openGlWorks = probeOpenGl(&platform.renderer);
    const SceneGraphBackend backend = decideSceneGraphBackend(platform);
    std::string line;
    switch (backend)
    {
    case SceneGraphBackend::AsNamed:
        // Every back end but the software one may draw with OpenGL, its contexts shared as before.
        if (namedBackend() != "software" && namedBackend() != "softwarecontext")
            shareOpenGlContexts();
        line = "Qt Quick draws with the scene graph named for it (" + namedBackend() + ")";
        break;
    case SceneGraphBackend::OpenGl:
        shareOpenGlContexts();
        line = "Qt Quick draws with OpenGL (" + platform.renderer.toStdString() + ")";
        break;
    case SceneGraphBackend::Software:
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        if (!platform.graphicsDevice)
            line = "No graphics device here: Qt Quick draws with the software renderer, no OpenGL driver loaded";
        else
            line = platform.openGlWorks
                       ? "Software OpenGL (" + platform.renderer.toStdString() + "): Qt Quick draws with the software renderer"
                       : std::string("No OpenGL context here: Qt Quick draws with the software renderer");
        break;
    }
    // Without any OpenGL the program is not where it usually runs: said louder.
    const int level = platform.backendNamed || platform.openGlWorks || !platform.graphicsDevice
                          ? zad::base::logging::kLevelInfo
                          : zad::base::logging::kLevelWarn;
    if (g_logger.level() <= level)
        g_logger.log(level, line.c_str());
    return backend == SceneGraphBackend::Software;
}

}  // namespace Poker::scl
