/*
 * Builds the switches the web engine starts with and puts them in the environment, once per
 * process. The engine reads that variable when it starts, so prepareWebEngineProcesses() has to
 * run before the first page is made; later calls change nothing.
 */
#include "scl/web/web_engine_processes.h"

#include <QList>
#include <QQuickWindow>

#include "base/logging/logger.h"
#include "scl/scene_graph.h"

namespace Poker::scl
{

namespace
{

zad::base::logging::CLogger g_logger("SCL.WebEngine");

bool hasSwitch(const QList<QByteArray>& given, const QByteArray& name)
{
    for (const QByteArray& word : given)
    {
        // Matches the bare switch or the switch with a value, but not a longer name that merely
        // begins the same.
        if (word == name || word.startsWith(name + '='))
            return true;
    }
    return false;
}

}  // namespace

// The user's switches stay first and win over the defaults: "--renderer-process-limit=4" with a
// software scene graph and the sandbox on gives "--renderer-process-limit=4 --disable-gpu".
QByteArray webEngineSwitches(const QByteArray& userSwitches, bool softwareSceneGraph, bool sandboxDisabled)
{
    const QList<QByteArray> given = userSwitches.simplified().split(' ');
    QByteArray result = userSwitches.simplified();
    const auto add = [&](const QByteArray& name, const QByteArray& word) {
        if (hasSwitch(given, name))
            return;
        if (!result.isEmpty())
            result += ' ';
        result += word;
    };
    add("--renderer-process-limit", "--renderer-process-limit=1");
    if (softwareSceneGraph)
        add("--disable-gpu", "--disable-gpu");
    // The engine refuses to start without its zygote while the sandbox is on.
    if (sandboxDisabled || hasSwitch(given, "--no-sandbox"))
        add("--no-zygote", "--no-zygote");
    return result;
}

void prepareWebEngineProcesses()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The backend must be chosen before it is read on the next line, since the answer decides
    // whether the GPU is turned off.
    chooseSceneGraphBackend();
    const bool software = QQuickWindow::sceneGraphBackend() == QLatin1String("software");
    const QByteArray switches = webEngineSwitches(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), software,
                                                  !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches);
    if (g_logger.level() <= zad::base::logging::kLevelInfo)
        g_logger.log(zad::base::logging::kLevelInfo, ("Web engine starts with: " + switches.toStdString()).c_str());
}

}  // namespace Poker::scl
