#include "app/client_start.h"

#include <csignal>
#include <cstring>
#include <utility>

#include "app/core_app_manager.h"
#include "app/crash_dump_upload.h"
#include "app/crash_handler.h"
#include "app/launch_token.h"
#include "app/log_files.h"
#include "datamodel/client_data_model.h"
#include "services/update_journal.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

ClientStartSteps ClientStartSteps::program(ICrashUploadPrompt& prompt, ICrashDumpSender& sender,
                                           CStringUtf8 supportAddress)
{
    ClientStartSteps steps;
    steps.installCrashHandler = [](const CStringUtf8& folder, const CStringUtf8& application) {
        CCrashHandler::install(folder, application);
    };
    steps.setRestartOnCrash = [](bool restart) { CCrashHandler::setRestartOnCrash(restart); };
    steps.rotateLogs = [](const CStringUtf8& folder) { rotateLogFiles(folder); };
    steps.offerCrashUpload = [&prompt, &sender, supportAddress = std::move(supportAddress)](
                                 int count, const char* const* arguments, const CStringUtf8& folder,
                                 const CStringUtf8& url) {
        CCrashUploadSettings settings;
        settings.filesFolder = folder;
        settings.url = url;
        settings.supportAddress = supportAddress;
        offerCrashDumpUpload(count, arguments, settings, prompt, sender);
    };
    steps.findLaunchToken = [](int count, const char* const* arguments, bool startLoader, CCoreAppManager& manager) {
        return Poker::cc::findLaunchToken(count, arguments, startLoader, manager);
    };
    steps.startLoader = [](CCoreAppManager& manager) { Poker::cc::startLoader(manager); };
    steps.crash = [] { std::raise(SIGSEGV); };
    return steps;
}

ClientStartResult startClient(CCoreAppManager& manager, int count, const char* const* arguments,
                              const ClientStartSteps& steps)
{
    CCoreAppManager::setClientKind(CStringUtf8("desktop"));
    const CStringUtf8 filesFolder = crashFilesFolder(manager);
    steps.installCrashHandler(filesFolder, manager.applicationDirPath());
    // Until the client is up a crash must not restart it: a client that cannot start would
    // start itself again and again.
    steps.setRestartOnCrash(false);
    // A loader stopped between the renames of an installation leaves old and new files side by
    // side: the client does not run on them; the loader finishes the installation first.
    const CStringUtf8 data = manager.appDataPath();
    if (CUpdateJournal::stands(std::string(data.c_str(), data.size())))
    {
        steps.startLoader(manager);
        return ClientStartResult::InstallUnfinished;
    }
    // The token is judged once, at the start: the crash upload's question below waits for the
    // player, and a token that was fresh when the client started must not run out meanwhile and
    // send a restarted client to the loader.
    const bool tokenValid = steps.findLaunchToken(count, arguments, false, manager);
    // Only a start through the loader begins a new run of logs.
    if (tokenValid)
        steps.rotateLogs(logFolderPath(filesFolder));
    if (!manager.startApp(false, 1))
        return ClientStartResult::AnotherInstance;
    CStringUtf8 uploadUrl;
    if (manager.dataModel() != nullptr)
        uploadUrl = manager.dataModel()->miniConfig().httpEndpointUrl(CStringUtf8("CrashDumpURL"));
    steps.offerCrashUpload(count, arguments, filesFolder, uploadUrl);
    for (int i = 1; i < count; ++i)
    {
        if (arguments[i] != nullptr && std::strcmp(arguments[i], "makeCrash") == 0)
        {
            // A crash on purpose, handled as any crash of a running client: a record, the
            // restart with a fresh token, exit code 2.
            steps.setRestartOnCrash(true);
            if (steps.crash)
                steps.crash();
            break;
        }
    }
    if (!tokenValid && !steps.findLaunchToken(count, arguments, true, manager))
        return ClientStartResult::LoaderStarted;
    return ClientStartResult::Started;
}

}  // namespace Poker::cc
