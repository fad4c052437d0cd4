#include "scl/scene_graph.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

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

}  // namespace

namespace
{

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

bool chooseSceneGraphBackend()
{
    static bool chosen = false;
    if (chosen || QGuiApplication::instance() == nullptr)
        return false;
    chosen = true;
    if (environmentChoosesBackend() || !QQuickWindow::sceneGraphBackend().isEmpty())
        return false;
    QByteArray renderer;
    if (probeOpenGl(&renderer))
    {
        // On a software OpenGL driver (Mesa's on a virtual X server) each Qt Quick window of the
        // threaded render loop draws on a thread and context of its own, with its own copy of every
        // picture's texture; drawn in turn on the GUI thread the windows share one context and
        // its textures, in the same pictures. A render loop the environment names is kept.
        if (isSoftwareOpenGlRenderer(renderer) && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        {
            qputenv("QSG_RENDER_LOOP", "basic");
            if (g_logger.level() <= zad::base::logging::kLevelInfo)
                g_logger.log(zad::base::logging::kLevelInfo,
                             ("Software OpenGL (" + renderer.toStdString() + "): Qt Quick windows draw on the GUI thread").c_str());
        }
        return false;
    }
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    if (g_logger.level() <= zad::base::logging::kLevelWarn)
        g_logger.log(zad::base::logging::kLevelWarn, "No OpenGL context here: Qt Quick draws with the software renderer");
    return true;
}

}  // namespace Poker::scl
