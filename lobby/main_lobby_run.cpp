#include "lobby/main_lobby_run.h"

#include <exception>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "app/crash_handler.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/logging/call_guarded.h"
#include "lobby/main_lobby.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

void showCriticalBox(const CStringUtf8& text)
{
    QMessageBox::critical(nullptr, QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName),
                          QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
}

}  // namespace

int runMainLobby(Poker::cc::CAppManager& manager, const MainLobbyRunSteps& steps)
{
    int result = -1;
    CStringUtf8 failure;
    try
    {
        Poker::cc::CNotificationPumpBase* pump = manager.notificationPump();
        std::unique_ptr<CMainLobby> lobby = steps.makeLobby ? steps.makeLobby(manager.dataModel(), pump)
                                                            : std::make_unique<CMainLobby>(manager.dataModel(), pump);
        if (!lobby)
            return -1;
        // Attaching the window runs the dialog initialisation: the set-up and the notification sink.
        lobby->createTopLevel(nullptr);
        if (lobby->isValid())
        {
            lobby->showAfterSetup(false);
            manager.setMainDialog(lobby.get());
            // Only a client that came up restarts after a crash: one that cannot start would
            // otherwise start itself again and again.
            if (steps.setRestartOnCrash)
                steps.setRestartOnCrash(true);
            else
                Poker::cc::CCrashHandler::setRestartOnCrash(true);
            // The restart's start token is made before any crash and is good for ten minutes:
            // renewed while the lobby runs, a crash late in a session restarts the client
            // directly instead of through the loader.
            std::unique_ptr<QTimer> tokenRefresh;
            if (Poker::cc::CCrashHandler::isInstalled())
                tokenRefresh = Poker::cc::CCrashHandler::startTokenRefreshTimer();
            if (auto* widget = qobject_cast<QWidget*>(lobby->object()))
                manager.registerRunningInstance(static_cast<std::uint32_t>(widget->winId()));
            if (pump != nullptr)
                pump->release();
            result = steps.runEventLoop ? steps.runEventLoop(*lobby) : QApplication::exec();
            // A quit that did not come through the lobby's close (a banner page's) leaves the lobby
            // open: it closes now as the program's own close does, without a question, so that the
            // panels it holds go with it. It is no longer the main window, whose close would quit.
            if (lobby->isValid())
            {
                if (manager.mainDialog() == lobby.get())
                    manager.setMainDialog(nullptr);
                lobby->close(-1);
            }
            // The tables the lobby's close closed delete themselves while the manager and the
            // pump they report to still exist.
            Poker::cc::CAppManager::finishClosedWindows();
        }
    }
    catch (const std::exception& error)
    {
        failure = CStringUtf8(error.what());
    }
    catch (...)
    {
        failure = CStringUtf8("unknown error");
    }
    if (!failure.empty())
    {
        result = -1;
        zad::base::callGuarded("runMainLobby", [&] {
            if (steps.showFailure)
                steps.showFailure(failure);
            else
                showCriticalBox(failure);
        });
    }
    return result;
}

}  // namespace Poker::forms
