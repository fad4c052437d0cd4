#pragma once

#include <QByteArray>

namespace Poker::scl
{

// The Qt Quick scene graph a platform gets, from what it reports.
enum class SceneGraphBackend
{
    // QT_QUICK_BACKEND or QMLSCENE_DEVICE (or the program itself) named one: it is kept.
    AsNamed,
    // A hardware OpenGL driver: Qt Quick draws with OpenGL.
    OpenGl,
    // No OpenGL context, or one that a driver draws on the processor (Mesa's llvmpipe on a
    // virtual X server): Qt Quick's own software renderer, which draws the same scenes with a
    // fraction of the memory and threads of a software OpenGL stack.
    Software,
};

// What the platform reports for the choice.
struct CSceneGraphPlatform
{
    // A back end is named already (the environment or an earlier setSceneGraphBackend).
    bool backendNamed = false;
    // An OpenGL context could be made and made current.
    bool openGlWorks = false;
    // Its GL_RENDERER.
    QByteArray renderer;
    // The machine has a graphics device node (a DRM card or render node, NVIDIA's control
    // device). Without one every OpenGL driver draws on the processor.
    bool graphicsDevice = true;
};

SceneGraphBackend decideSceneGraphBackend(const CSceneGraphPlatform& platform);

// Picks the Qt Quick scene graph before the first Qt Quick window or web view is made, by
// decideSceneGraphBackend over what this platform reports, and logs the choice once. Runs its test
// once per process; needs the application object (without one it does nothing and tries again
// next time). GUI thread only. Answers true when the software renderer was chosen here.
bool chooseSceneGraphBackend();

// Called before the application object is made (with Qt::AA_ShareOpenGLContexts set, as the web
// engine needs): the OpenGL context that Qt and its web engine would make and keep from the
// application's start, shared by every later context, is put off until chooseSceneGraphBackend
// chooses OpenGL. Where Qt Quick draws with its software renderer none is made: the program
// keeps no OpenGL driver's context and threads for windows that draw without it. Once per
// process, before the application object only.
void deferOpenGlSharing();

// Called before the application object is made: where no back end is named (QT_QUICK_BACKEND,
// QMLSCENE_DEVICE), the user chose no X OpenGL integration (QT_XCB_GL_INTEGRATION) and the machine
// has no graphics device, X windows are made without OpenGL (QT_XCB_GL_INTEGRATION=none, which
// the web engine's processes inherit), so that no OpenGL driver is loaded: Mesa's software one
// would keep its compiler's tens of megabytes resident for windows that Qt Quick's software
// renderer draws anyway. chooseSceneGraphBackend then picks that renderer without its OpenGL
// test. Once per process.
void leaveOpenGlUnloadedWithoutGraphicsDevice();

// Whether the machine has a graphics device node under /dev.
bool graphicsDevicePresent();

// The answer of the OpenGL test alone: a context can be created and made current on an offscreen
// surface.
bool openGlWorks();

// Whether an OpenGL renderer's name (GL_RENDERER) is a driver that draws on the processor (Mesa's
// llvmpipe, softpipe or swrast, SwiftShader).
bool isSoftwareOpenGlRenderer(const QByteArray& renderer);

}  // namespace Poker::scl
