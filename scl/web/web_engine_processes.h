#pragma once

#include <QByteArray>

namespace Poker::scl
{

// The web engine's command-line switches (QTWEBENGINE_CHROMIUM_FLAGS) for the pages the client
// shows, given what the user set there: one renderer process serves every page (the banners,
// the cashier and the reports are few and from the room's own sites), and without a hardware
// scene graph (Qt Quick's software renderer) the engine starts no GPU process either. Where the
// engine runs without its sandbox (--no-sandbox among the switches, or `sandboxDisabled`: the
// environment's QTWEBENGINE_DISABLE_SANDBOX), the renderer is started directly rather than by the
// zygote processes, which serve the sandbox and would each keep the engine's libraries resident.
// A switch the user already gave is left as given.
QByteArray webEngineSwitches(const QByteArray& userSwitches, bool softwareSceneGraph, bool sandboxDisabled = false);

// Sets the switches for this process before its first page starts the engine, once, and logs
// them; the scene graph is chosen first. GUI thread only.
void prepareWebEngineProcesses();

}  // namespace Poker::scl
