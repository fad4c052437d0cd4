/*
 * Carries the loader from process start to exit code: it prepares the configuration, Qt and the
 * application manager, then builds the network client and the window and runs the event loop. Each
 * part that the steps leave empty falls back to the real one. The window sits in an inner scope,
 * so it is destroyed before the client it refers to, and both are gone before the manager is
 * stopped. Exceptions of the run are told in a box, and stopApp follows only where startApp
 * succeeded.
 */
#include "loader/program/loader_main.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <memory>
#include <string>

#include "app/core_simple_app_manager.h"
#include "app/room_authorities.h"
#include "app/single_instance_guard.h"
#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "config/poker_configuration.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "loader/program/loader_main_window.h"
#include "loader/program/simple_app_manager.h"
#include "loader/update_signature.h"
#include "services/network_client.h"

namespace Poker::loader
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kCaption = "Vantor Poker";
constexpr const char* kProductWebSite = "https://www.vantorpoker.com/";
constexpr unsigned kMaxParallelDownloads = 5;

// The folder of the running executable, read before Qt exists; empty when it cannot be read.
std::string executableFolder()
{
    char path[4096];
    // readlink writes no closing zero, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string whole(path, static_cast<std::size_t>(length));
    const std::size_t slash = whole.rfind('/');
    // The slash is kept: "/opt/game/loader" gives "/opt/game/".
    return slash == std::string::npos ? std::string() : whole.substr(0, slash + 1);
}

// True means that Yes was pressed. The critical box has just OK and answers false; in the other
// box No is the default button.
bool showProgramBox(LoaderBox kind, const CStringUtf8& text)
{
    const QString message = QString::fromUtf8(text.c_str());
    if (kind == LoaderBox::Critical)
    {
        QMessageBox::critical(nullptr, QString::fromLatin1(kCaption), message, QMessageBox::Ok);
        return false;
    }
    return QMessageBox::information(nullptr, QString::fromLatin1(kCaption), message,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

int runLoader(int argc, char** argv, const LoaderProgramSteps& steps)
{
    Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    // Runs before validate, so that changes made here are checked too.
    if (steps.configure)
        steps.configure(*configuration);
    const auto showBox = [&steps](LoaderBox kind, const CStringUtf8& text)
    {
        // Stays false unless a box gives an answer, so a box that fails cannot count as Yes.
        bool yes = false;
        zad::base::callGuarded("runLoader box",
                               [&] { yes = steps.showBox ? steps.showBox(kind, text) : showProgramBox(kind, text); });
        return yes;
    };
    const auto openUrl = [&steps](const CStringUtf8& address)
    {
        if (steps.openUrl)
            steps.openUrl(address);
        else
            Poker::cc::openUrl(address);
    };

    // Qt's plug-ins are looked for beside the executable.
    const std::string folder = executableFolder();
    // Must come before the QApplication is made, as its constructor already loads the platform
    // plug-in.
    if (!folder.empty())
        QCoreApplication::addLibraryPath(QString::fromUtf8(folder.c_str()));
    std::unique_ptr<QApplication> application;
    // An application object that exists already is used as it is and is not owned here.
    if (QCoreApplication::instance() == nullptr)
    {
        // QApplication keeps a reference to the count for its whole life, so it must not be a
        // plain local of this block.
        static int count = 0;
        count = argc;
        application = std::make_unique<QApplication>(count, argv);
    }

    // Declared after the application, so that it is destroyed first on every way out.
    auto manager = std::make_unique<Poker::cc::CSimpleAppManager>(
        steps.applicationDir, steps.runtimeFolder.isEmpty() ? Poker::cc::CSingleInstanceGuard::defaultRuntimeFolder()
                                                            : steps.runtimeFolder);
    try
    {
        configuration->validate();
    }
    catch (const zad::base::ELogicError& error)
    {
        showBox(LoaderBox::Critical, CStringUtf8(error.what()));
        // Nothing has been started yet, so there is nothing to stop.
        return kExitConfigurationError;
    }

    int exitCode = kExitNotStarted;
    bool started = false;
    try
    {
        if (!manager->startApp(true, 0))
            return kExitNotStarted;
        // From here on stopApp is due, also when something below throws.
        started = true;
        // The update service is the room's own: it is trusted through the room's authorities
        // alone, never through the machine's store.
        const QList<QSslCertificate> authorities = Poker::cc::roomAuthorities();
        // Ends the run before a network client or a window exists.
        if (authorities.isEmpty())
            throw zad::base::ELogicError(
                CStringUtf8("This build carries no certificate of the room's authority: updates cannot be verified"));
        // The update run's requests are carried out on this thread.
        Poker::cc::CNetworkClient client(authorities);

        Poker::forms::LoaderRunSettings settings;
        // The manager's folders: the ones its start finished an interrupted installation in.
        settings.engine.folders = Poker::cc::UpdateFolders{manager->appDataPath(), manager->contentPath(),
                                                           manager->applicationDirPath()};
        settings.engine.publicKey = Poker::cc::builtInUpdatePublicKey();
        settings.engine.maxParallelDownloads = kMaxParallelDownloads;
        // Captures nothing and opens the skin's strings anew at each call, so it does not depend
        // on the locals of this function.
        settings.engine.localise = [](const std::string& key)
        {
            const Poker::gui::CSkinLSImpl strings(&Poker::gui::CClientSkinsManager::instance());
            const CStringUtf8 text = strings.getString(CStringUtf8(key.c_str()));
            return std::string(text.c_str(), text.size());
        };
        settings.applicationDir = manager->applicationDirPath();
        settings.webSite = CStringUtf8(kProductWebSite);

        // A copy, since the steps are const and the default loader of addresses may have to be
        // added.
        Poker::forms::LoaderSeams seams = steps.windowSeams;
        if (!seams.loadAddresses)
        {
            const CStringUtf8 content = manager->contentPath();
            const QByteArray hash = configuration->endpointsEncryptionHash().toUtf8();
            const QByteArray salt = configuration->endpointsEncryptionSalt().toUtf8();
            // Captured by value, because the controller calls this again each time it starts over.
            seams.loadAddresses = [content, hash, salt]
            { return Poker::forms::loadUpdateAddresses(content, hash, salt); };
        }
        // Set ahead of the window, so that one that turns out invalid leaves this code behind.
        exitCode = kExitNoWindow;
        {
            Poker::forms::CLoaderMainWindow window(client, manager->instanceGuard(), settings, seams);
            window.createTopLevel(nullptr);
            if (window.isValid() && window.setUp())
            {
                window.showWindow(true);
                // Follows the showing of the window, whose native id is what gets registered.
                manager->registerRunningInstance(window.nativeWindowId());
                // A loop result other than 0 is passed on as it is. A 0 stands only if the
                // controller handed over, so closing the window early gives kExitClientNotStarted.
                exitCode = steps.runEventLoop ? steps.runEventLoop(window) : QApplication::exec();
                // A script that started the loader learns at once that no client will come.
                if (exitCode == 0 && (window.controller() == nullptr || !window.controller()->handedOver()))
                    exitCode = kExitClientNotStarted;
            }
            else if (window.isValid())
            {
                exitCode = kExitNoWindow;
            }
        }
    }
    catch (const zad::base::EIncorrectVersionError& error)
    {
        // The exit code keeps the value it had at the throw: kExitNotStarted, for example, when
        // startApp threw. This handler must stand before the general one, since the first match is
        // taken.
        if (showBox(LoaderBox::AskNewVersion, CStringUtf8(error.what())))
            openUrl(CStringUtf8(kProductWebSite));
    }
    catch (const std::exception& error)
    {
        // The manager has logged it; the player is told before the loader ends.
        showBox(LoaderBox::Critical, CStringUtf8(error.what()));
        exitCode = kExitNoWindow;
    }
    if (started)
        manager->stopApp();
    // Destroyed by hand while the QApplication still exists.
    manager.reset();
    return exitCode;
}

}  // namespace Poker::loader
