// zad_local_room: the room a developer's client talks to on this machine (scripts/run.sh starts it).
//   zad_local_room --data <folder> [--authority <folder>] [--lobby-port N] [--game-port N]
//                  [--ready-file <path>] [--step-ms N] [--hand-pause-ms N] [--turn-timeout-ms N] [--seed N]
//                  [--break-s N] [--rummy-results-ms N]
//                  [--updates <installation folder> --update-key <PEM file>]
//                  [--tournament-start-s N | --tournament-now] [--antibot] [--spin-on-login] [--rummy-practice]
//                  [--multi-table-start-s N] [--multi-table-level-s N] [--full-table <table id>]
//                  [--run-it-twice <table id>] [--insurance <table id>] [--shove-table <table id>]
//                  [--protected-table <table id>:<password>] [--play-now-table <table id>]
//                  [--no-sit-out <table id>]
// It serves until SIGTERM or SIGINT. Once it listens it writes "lobby=<port>", "game=<port>" and
// "http=<port>" lines to the ready file, and "updates=<port>" when it serves the installation's
// updates.

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "devtools/local_room/local_room.h"
#include "devtools/local_room/room_certificates.h"
#include "devtools/local_room/room_log.h"
#include "devtools/local_room/update_service.h"

namespace
{

// Accepts a decimal integer only when it fills the whole text and lies in the inclusive range.
// std::from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" fail, as does
// empty text.
bool parseNumber(const std::string& text, long long low, long long high, long long& value)
{
    // A partial parse has to count as failure: for "12x", from_chars succeeds with 12 but stops at
    // the x, so last differs from end.
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The range is tested after value has been written, so a refused "70000" for a port still
    // leaves 70000 in value. Callers must use value only when the result is true.
    return error == std::errc() && last == end && value >= low && value <= high;
}

// Returns the exit status rather than exiting, so main can write "return usage(...)" at each bad
// argument. Status 2 marks a command line problem, while 1 is kept for a room that could not
// serve.
int usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "zad_local_room: %s\nusage: zad_local_room --data <folder> [--authority <folder>] [--lobby-port N] "
                 "[--game-port N] [--ready-file <path>] [--step-ms N] [--hand-pause-ms N] [--turn-timeout-ms N] "
                 "[--seed N] [--tournament-start-s N | --tournament-now] [--break-s N] [--rummy-results-ms N] [--antibot] "
                 "[--spin-on-login] [--rummy-practice] "
                 "[--multi-table-start-s N] [--multi-table-level-s N] [--full-table <table id>] "
                 "[--run-it-twice <table id>] [--insurance <table id>] [--shove-table <table id>] "
                 "[--protected-table <table id>:<password>] [--play-now-table <table id>] "
                 "[--no-sit-out <table id>]\n",
                 problem.c_str());
    return 2;
}

}  // namespace

// Works in three stages: read the arguments into options, block the stop signals, then build the
// services and wait. Nothing is created on disk or started until the whole command line has been
// accepted.
int main(int argc, char** argv)
{
    using zad::localroom::roomLog;
    // Has no default; staying empty through the loop is how a missing --data is noticed.
    std::string data;
    // The default folder is fixed at build time by this macro, and --authority replaces it.
    std::string authority = ZAD_LOCAL_ROOM_AUTHORITY_DIR;
    std::string readyFile;
    std::string updates;
    std::string updateKey;
    zad::localroom::LocalRoomOptions options;
    // Options may come in any order, and a repeated one overwrites the earlier value.
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (name == "--tournament-now")
        {
            // Same effect as "--tournament-start-s 0". Both write this field, so if both are given
            // the later one wins.
            options.scheduledStartSeconds = 0;
            continue;
        }
        if (name == "--antibot")
        {
            options.antiBot = true;
            continue;
        }
        if (name == "--spin-on-login")
        {
            options.spinOnLogin = true;
            continue;
        }
        if (name == "--rummy-practice")
        {
            options.rummyPractice = true;
            continue;
        }
        // Every option from here on needs a value. The flags above must be matched first, or a
        // flag at the end of the line would be refused here.
        if (i + 1 >= argc)
            return usage("no value after " + name);
        // Advances i past the value, so the loop's own increment lands on the next option name.
        const std::string value = argv[++i];
        long long number = 0;
        // Reads this option's value as a number or throws. It must be called inside the try below,
        // whose handler turns the exception into the usage text. The bounds passed in each branch
        // fit the target type, so the casts lose nothing; the largest level, 3600 s times 1000, is
        // 3600000 and fits an int.
        const auto numeric = [&](long long low, long long high)
        {
            if (!parseNumber(value, low, high, number))
                throw std::invalid_argument(name + " takes a number from " + std::to_string(low) + " to " +
                                            std::to_string(high));
            return number;
        };
        try
        {
            if (name == "--data")
                data = value;
            else if (name == "--authority")
                authority = value;
            else if (name == "--ready-file")
                readyFile = value;
            else if (name == "--updates")
                updates = value;
            else if (name == "--update-key")
                updateKey = value;
            else if (name == "--lobby-port")
                options.lobbyPort = static_cast<unsigned short>(numeric(0, 65535));
            else if (name == "--game-port")
                options.gamePort = static_cast<unsigned short>(numeric(0, 65535));
            else if (name == "--step-ms")
                options.stepMs = static_cast<int>(numeric(10, 60000));
            else if (name == "--hand-pause-ms")
                options.handPauseMs = static_cast<int>(numeric(10, 600000));
            else if (name == "--turn-timeout-ms")
                options.turnTimeoutMs = static_cast<int>(numeric(100, 600000));
            else if (name == "--tournament-start-s")
                options.scheduledStartSeconds = static_cast<int>(numeric(0, 7 * 24 * 3600));
            else if (name == "--multi-table-start-s")
                options.multiTableStartSeconds = static_cast<int>(numeric(0, 7 * 24 * 3600));
            else if (name == "--multi-table-level-s")
                options.multiTableLevelMs = static_cast<int>(numeric(1, 3600)) * 1000;
            else if (name == "--rummy-results-ms")
                options.rummyResultsMs = static_cast<int>(numeric(0, 600000));
            else if (name == "--break-s")
                options.breakMs = static_cast<int>(numeric(0, 3600)) * 1000;
            else if (name == "--full-table")
                options.fullTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--run-it-twice")
                options.runItTwiceTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--insurance")
                options.insuranceTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--shove-table")
                options.shoveTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--protected-table")
            {
                // The table's id, a colon, then a password of 1 to 32 characters.
                const std::size_t colon = value.find(':');
                // For "7:abc" the colon is at 1 and the length is 5 - 1 - 1 = 3. Only the first
                // colon separates, so a password may itself contain colons.
                const std::size_t length = colon == std::string::npos ? 0 : value.size() - colon - 1;
                // The colon test must come first, since the id is cut from the text before it.
                if (colon == std::string::npos || !parseNumber(value.substr(0, colon), 1, 0xFFFFFFFFLL, number) ||
                    length == 0 || length > 32)
                    throw std::invalid_argument("--protected-table takes <table id>:<password of 1 to 32 characters>");
                options.protectedTable = static_cast<std::uint32_t>(number);
                options.tablePassword = value.substr(colon + 1);
            }
            else if (name == "--play-now-table")
                options.playNowTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--no-sit-out")
                options.noSitOutTable = static_cast<std::uint32_t>(numeric(1, 0xFFFFFFFFLL));
            else if (name == "--seed")
                options.seed = static_cast<std::uint32_t>(numeric(0, 0xFFFFFFFFLL));
            else
                return usage("unknown option " + name);
        }
        catch (const std::invalid_argument& error)
        {
            return usage(error.what());
        }
    }
    if (data.empty())
        return usage("--data names the room's own folder");
    // Differs only when exactly one of the two is empty; giving both or neither passes.
    if (updates.empty() != updateKey.empty())
        return usage("--updates and --update-key go together");

    // SIGTERM and SIGINT end the room; every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // sigwait needs these signals blocked, and this must precede any thread, or one left unmasked
    // could take SIGTERM and end the process at once. A signal that arrives during startup stays
    // pending until sigwait collects it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try
    {
        // Comes first because both the room and the update service are given the resulting server
        // PEM.
        const auto certificates = zad::localroom::ensureRoomCertificates(data, authority);
        roomLog(certificates.made ? "made the server certificate in " + data
                                  : "uses the server certificate of " + data);
        options.dataFolder = data;
        options.serverPem = certificates.serverPem;
        options.authorityPem = certificates.authorityPem;
        // Declared before updateService, so on leaving the block the update service is destroyed
        // first and the room after it.
        zad::localroom::CLocalRoom room(options);
        // Stays null without --updates, which the ready file code tests before adding its line.
        std::unique_ptr<zad::localroom::CUpdateService> updateService;
        if (!updates.empty())
        {
            updateService =
                std::make_unique<zad::localroom::CUpdateService>(updates, updateKey, options.serverPem, data);
            roomLog("updates of " + updates + " on " + updateService->address() + ", serial " +
                    std::to_string(updateService->serial()));
        }
        // The ports are asked of the room, not read from options, where 0 is an accepted value.
        roomLog("lobby on 127.0.0.1:" + std::to_string(room.lobbyPort()) + ", game server on 127.0.0.1:" +
                std::to_string(room.gamePort()) + ", HTTP on 127.0.0.1:" + std::to_string(room.httpPort()));
        if (!readyFile.empty())
        {
            // Written beside the target and renamed over it, so a script polling for the ready
            // file never sees it half written.
            const std::string temporary = readyFile + ".new";
            {
                // The inner block closes the stream before the rename below.
                std::ofstream out(temporary, std::ios::trunc);
                out << "lobby=" << room.lobbyPort() << "\ngame=" << room.gamePort() << "\nhttp=" << room.httpPort()
                    << "\n";
                if (updateService)
                    out << "updates=" << updateService->port() << "\n";
                if (!out)
                    throw std::runtime_error("cannot write " + temporary);
            }
            if (std::rename(temporary.c_str(), readyFile.c_str()) != 0)
                throw std::runtime_error("cannot write " + readyFile);
        }
        int received = 0;
        // The main thread sleeps here while the room serves. Either signal ends the wait, and
        // leaving the block then runs the destructors.
        sigwait(&stopSignals, &received);
        roomLog("stops on signal " + std::to_string(received));
    }
    catch (const std::exception& error)
    {
        // Reached by failures in certificates, room, update service or ready file alike; whatever
        // was already built has been destroyed by now.
        roomLog(std::string("cannot serve: ") + error.what());
        return 1;
    }
    return 0;
}
