#include "scl/scene_graph.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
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

bool openGlWorks()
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
        context.doneCurrent();
    return current;
}

bool chooseSceneGraphBackend()
{
    static bool chosen = false;
    if (chosen || QGuiApplication::instance() == nullptr)
        return false;
    chosen = true;
    if (environmentChoosesBackend() || !QQuickWindow::sceneGraphBackend().isEmpty())
        return false;
    if (openGlWorks())
        return false;
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    if (g_logger.level() <= zad::base::logging::kLevelWarn)
        g_logger.log(zad::base::logging::kLevelWarn, "No OpenGL context here: Qt Quick draws with the software renderer");
    return true;
}

}  // namespace Poker::scl
