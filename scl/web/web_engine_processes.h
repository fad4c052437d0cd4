#pragma once

#include <QByteArray>

namespace Poker::scl
{

// The web engine's command-line switches (QTWEBENGINE_CHROMIUM_FLAGS) for the pages the client
// shows, given what the user set there: one renderer process serves every page (the banners,
// the cashier and the reports are few and from the room's own sites), and without a hardware
// scene graph (Qt Quick's software renderer) the engine starts no GPU process either. A switch
// the user already gave is left as given.
QByteArray webEngineSwitches(const QByteArray& userSwitches, bool softwareSceneGraph);

// Sets the switches for this process before its first page starts the engine, once, and logs
// them; the scene graph is chosen first. GUI thread only.
void prepareWebEngineProcesses();

}  // namespace Poker::scl
