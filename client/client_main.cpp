/*
 * Runs the client process from its first startup mark to its exit code. runClient creates the Qt
 * application if the caller has none, then the helper and the manager, and lends the manager
 * services that live on its own stack. After the configuration passes validation, runStarted
 * performs the start, the optional login and the lobby, turning each outcome into an exit code.
 * The two share the stop flag, which decides whether the manager is stopped afterwards. Teardown
 * order matters: stop the manager, withdraw the borrowed pointers, destroy the manager, then the
 * Qt application.
 */
#include "client/client_main.h"

#include <exception>
#include <memory>
#include <optional>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QQuickWindow>
#include <QString>
#include <QtWebEngine>

#include "app/client_start.h"
#include "app/crash_dump_upload.h"
#include "app/crash_handler.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "client/app_manager_helper.h"
#include "client/program_seat_money_dialogs.h"
#include "client/program_table_forms.h"
#include "client/program_windows.h"
#include "client/render_threads.h"
#include "client/startup_marks.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_data_provider.h"
#include "lobby/main_lobby_run.h"
#include "scl/message_box.h"
#include "scl/scene_graph.h"
#include "scl/translucency.h"
#include "web/cashier/cashier_html_dialog.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

namespace
{

// The notifications the lobby missed while the initial login ran before it existed.
constexpr std::int32_t kConfigurationApplied = 6;
constexpr std::int32_t kLobbyState = 14;
constexpr std::int32_t kPlayerChanged = 15;
constexpr std::int32_t kPlayerDetails = 16;
constexpr std::int32_t kPlayerPanelRefresh = 76;
// QPixmapCache counts its limit in kilobytes, so 102400 is 100 MB.
constexpr int kPixmapCacheKb = 102400;

// The boxes have no parent because they can appear before any window exists. A Critical box asks
// nothing and answers false; for the other kind only Yes gives true, so dismissing it counts as
// No.
bool showProgramBox(ClientBox kind, const CStringUtf8& text)
{
    const QString caption = QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName);
    const QString message = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    if (kind == ClientBox::Critical)
    {
        QMessageBox::critical(nullptr, caption, message, QMessageBox::Ok);
        return false;
    }
    return QMessageBox::information(nullptr, caption, message, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
}

// Notifications enter the queue in the order written here. Those that carry a tag or a parameter
// are built as objects and moved in, so the queue owns them; the rest are posted by number alone.
void replayMissedNotifications(Poker::cdm::CClientDataModel& model)
{
    Poker::cdm::CNotificationQueue& queue = model.notifications();
    queue.post(kConfigurationApplied);
    queue.post(kLobbyState);
    auto changed = std::make_unique<Poker::cdm::CNotification>(kPlayerChanged);
    changed->setTag(CStringUtf8("fake"));
    queue.push(std::move(changed));
    auto details = std::make_unique<Poker::cdm::CNotification>(kPlayerDetails);
    details->setIntParam(1);
    queue.push(std::move(details));
    queue.post(kPlayerPanelRefresh);
}

// Steps 11 to 20 of the run: the start ("makeCrash" among it), the initial login and the lobby. Answers the
// exit code.
int runStarted(Poker::cc::CAppManager& manager, int argc, char** argv, const ClientProgramSteps& steps,
               bool& stop)
{
    // Declared ahead of startSteps, which is built from both, so they are destroyed after it.
    Poker::cc::CMessageBoxCrashUploadPrompt prompt;
    Poker::cc::CQtCrashDumpSender sender;
    Poker::cc::ClientStartSteps startSteps =
        Poker::cc::ClientStartSteps::program(prompt, sender, CStringUtf8(kSupportAddress));
    // Runs once the program's own steps are filled in, so the hook can replace single steps. A
    // replaced setRestartOnCrash also reaches the lobby, which copies it from startSteps further
    // down.
    if (steps.adjustStartSteps)
        steps.adjustStartSteps(startSteps);
    const Poker::cc::ClientStartResult started = Poker::cc::startClient(manager, argc, argv, startSteps);
    markStartup("started");
    // Another client runs: nothing was started here, so there is nothing to stop.
    if (started == Poker::cc::ClientStartResult::AnotherInstance)
    {
        // Writes through to runClient's flag, so stopApp() is skipped and the process ends with 2.
        stop = false;
        return kExitAnotherInstance;
    }
    // An installation cut short: the loader, now started, finishes it; nothing runs here.
    if (started == Poker::cc::ClientStartResult::InstallUnfinished)
    {
        stop = false;
        return kExitDefault;
    }
    // Reached when the loader was started too: that outcome returns just below with stop still
    // true, so stopApp() runs for it, unlike for the two outcomes above.
    manager.getNetworkClient();
    if (started == Poker::cc::ClientStartResult::LoaderStarted)
        return kExitDefault;
    Poker::gui::setFileExistsCacheEnabled(true);
    if (Poker::common::CPokerConfiguration::instance()->requireDesktopInitialLogin())
    {
        // The dialog gets no parent, since the lobby is not there yet. A refused login returns 0
        // without running the lobby, and the manager is still stopped.
        const bool loggedIn = steps.initialLogin ? steps.initialLogin(manager) : manager.requestLogin(nullptr);
        markStartup("logged-in");
        if (!loggedIn)
            return kExitNoInitialLogin;
        if (Poker::cdm::CClientDataModel* model = manager.dataModel())
            replayMissedNotifications(*model);
    }
    Poker::forms::MainLobbyRunSteps lobbySteps;
    lobbySteps.setRestartOnCrash = startSteps.setRestartOnCrash;
    const int result = steps.runLobby ? steps.runLobby(manager) : Poker::forms::runMainLobby(manager, lobbySteps);
    // The cashier outlives its openers: it goes with the lobby, before the data model stops.
    zad::base::callGuarded("runClient cashier", [] { Poker::forms::closeCashierHTMLDialog(); });
    // -1: the lobby's window was not made and no event loop ran.
    return result == -1 ? kExitDefault : result;
}

}  // namespace

int runClient(int argc, char** argv, const ClientProgramSteps& steps)
{
    markStartup("main");
    Poker::scl::setSkinnedMessageBoxes(true);
    Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (steps.configure)
        steps.configure(*configuration);
    // The answer starts as false, so a guarded call that ends before assigning it counts as No.
    const auto showBox = [&steps](ClientBox kind, const CStringUtf8& text)
    {
        bool yes = false;
        zad::base::callGuarded(
            "runClient box",
            [&] { yes = steps.showBox ? steps.showBox(kind, text) : showProgramBox(kind, text); });
        return yes;
    };
    // Replaced only when runStarted returns normally. An exception handled below leaves it at 1,
    // whichever button the player chose.
    int exitCode = kExitDefault;
    Poker::cc::setUiIdiom(1);

    // The Qt application comes before the application object: the executable's folder, which
    // the object keeps, is Qt's to tell.
    std::unique_ptr<QApplication> application;
    // An application made by the caller is used as it is: the pointer stays empty and the reset at
    // the end does nothing.
    if (QCoreApplication::instance() == nullptr)
    {
        boundSoftwareRenderThreads();
        // Qt reads this attribute while the application object is constructed, so it must be set
        // beforehand.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // Translucent Qt Quick windows only where the screen blends them: an X server without a
        // compositing manager shows their see-through pixels black.
        QQuickWindow::setDefaultAlphaBuffer(Poker::scl::translucentWindowsShown());
        QtWebEngine::initialize();
        // The shared OpenGL context comes with the first Qt Quick window or web view, and only
        // where OpenGL draws them.
        Poker::scl::deferOpenGlSharing();
        Poker::scl::leaveOpenGlUnloadedWithoutGraphicsDevice();
        // QApplication keeps a reference to its argument count, which must stay valid as long as
        // the application does; a static outlasts it.
        static int count = 0;
        count = argc;
        application = std::make_unique<QApplication>(count, argv);
    }
    markStartup("application");
    const CStartupWindowMarks windowMarks;
    // applicationDirPath() needs an existing application object, so this cannot move above the
    // block.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());
    QPixmapCache::setCacheLimit(kPixmapCacheKb);

    CProgramLoginWindows loginWindows;
    CAppManagerHelper helper(loginWindows, programHelperWindows());
    {
        // The inner block destroys the manager before the helper it points to and before the Qt
        // application is reset.
        Poker::cc::CAppManager manager(&helper, steps.applicationDir);
        // The manager needs the helper to be constructed, so the helper learns of the manager only
        // now; until then its pointer is null.
        helper.setAppManager(&manager);
        markStartup("manager");
        // The services declared from here on are destroyed before the manager, which is why its
        // pointers to them are cleared before the block ends.
        CProgramTableWindowServices tableServices(manager);
        manager.setTableWindowServices(&tableServices);
        CProgramSeatMoneyDialogsInstall seatMoneyDialogs(manager);
        CProgramTableFormsInstall tableForms;
        CProgramMainMenuWindowsInstall mainMenuWindows(manager);
        CProgramPageDialogServices pageServices;
        manager.setPageDialogServices(&pageServices);
        Poker::forms::setLobbyPanelFactories(programLobbyPanelFactories());
        // The lobby host of "Client.ini" is the room's own web host: pages there get the session.
        manager.setRoomWebHosts({manager.readConnectionSettings().host});

        bool consistent = true;
        try
        {
            configuration->validate();
        }
        catch (const zad::base::ELogicError& error)
        {
            consistent = false;
            showBox(ClientBox::Critical, CStringUtf8(error.what()));
        }
        if (!consistent)
        {
            // Nothing was started yet, so stopApp() is not called. The withdrawal repeats the one
            // at the end of the block; a service added above needs clearing in both places.
            manager.setPageDialogServices(nullptr);
            manager.setTableWindowServices(nullptr);
            Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
            helper.setAppManager(nullptr);
            return kExitConfigurationError;
        }

        // Stays true when runStarted throws, so a start that broke off halfway is still stopped.
        bool stop = true;
        try
        {
            exitCode = runStarted(manager, argc, argv, steps, stop);
        }
        catch (const zad::base::xml::EXmlException& error)
        {
            showBox(ClientBox::Critical, CStringUtf8(error.what()));
        }
        catch (const zad::base::EIncorrectVersionError& error)
        {
            if (showBox(ClientBox::AskNewVersion, CStringUtf8(error.what())))
            {
                zad::base::callGuarded("runClient web site",
                                       [&]
                                       {
                                           if (steps.openUrl)
                                               steps.openUrl(CStringUtf8(kProductWebSite));
                                           else
                                               Poker::cc::openUrl(CStringUtf8(kProductWebSite));
                                       });
            }
        }
        // Comes before the services are withdrawn, so they are still set while the manager shuts
        // down.
        if (stop)
            zad::base::callGuarded("runClient stop", [&] { manager.stopApp(); });
        manager.setPageDialogServices(nullptr);
        manager.setTableWindowServices(nullptr);
        // The factories are set through a free function, not on the manager, so leaving the block
        // would not drop them; a default-constructed set takes their place.
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        helper.setAppManager(nullptr);
    }
    application.reset();
    return exitCode;
}

}  // namespace Poker::main
