#include "scl/scene_graph.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <string>

#include "base/logging/logger.h"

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

}  // namespace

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
    if (!platform.openGlWorks || isSoftwareOpenGlRenderer(platform.renderer))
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
    if (!platform.backendNamed)
        platform.openGlWorks = probeOpenGl(&platform.renderer);
    const SceneGraphBackend backend = decideSceneGraphBackend(platform);
    std::string line;
    switch (backend)
    {
    case SceneGraphBackend::AsNamed:
        line = "Qt Quick draws with the scene graph named for it (" + namedBackend() + ")";
        break;
    case SceneGraphBackend::OpenGl:
        line = "Qt Quick draws with OpenGL (" + platform.renderer.toStdString() + ")";
        break;
    case SceneGraphBackend::Software:
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        line = platform.openGlWorks
                   ? "Software OpenGL (" + platform.renderer.toStdString() + "): Qt Quick draws with the software renderer"
                   : std::string("No OpenGL context here: Qt Quick draws with the software renderer");
        break;
    }
    // Without any OpenGL the program is not where it usually runs: said louder.
    const int level = platform.backendNamed || platform.openGlWorks ? zad::base::logging::kLevelInfo
                                                                    : zad::base::logging::kLevelWarn;
    if (g_logger.level() <= level)
        g_logger.log(level, line.c_str());
    return backend == SceneGraphBackend::Software;
}

}  // namespace Poker::scl
