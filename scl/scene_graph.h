#pragma once

class QByteArray;

namespace Poker::scl
{

// Picks the Qt Quick scene graph before the first Qt Quick window or web view is made: the one the
// environment names (QT_QUICK_BACKEND or QMLSCENE_DEVICE) is kept; otherwise, when no OpenGL
// context can be made and used where the program runs (a software-only X server, the offscreen
// platform), the software renderer is chosen and one line says so. Runs its test once per process;
// needs the application object (without one it does nothing and tries again next time). GUI thread
// only. Answers true when the software renderer was chosen here.
bool chooseSceneGraphBackend();

// The answer of the OpenGL test alone: a context can be created and made current on an offscreen
// surface.
bool openGlWorks();

// Whether an OpenGL renderer's name (GL_RENDERER) is a driver that draws on the processor (Mesa's
// llvmpipe, softpipe or swrast, SwiftShader). On one, chooseSceneGraphBackend has Qt Quick draw
// its windows in turn on the GUI thread (QSG_RENDER_LOOP "basic") unless the environment names
// a render loop.
bool isSoftwareOpenGlRenderer(const QByteArray& renderer);

}  // namespace Poker::scl
