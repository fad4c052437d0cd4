#pragma once

#include "base/string_utf8.h"

namespace zad::base::config
{
class CConfigurator;
}

namespace Poker::cc
{

class CCoreSimpleAppManager;

// The application's configurator, created on first use (the process-wide one).
zad::base::config::CConfigurator& getConfigurator();

// The client's files that outlive a run: crash records, their archives and the log files of the
// last four runs. They are the user's own and go to the per-user data folder: in the program's
// folder two users' (or two installations') clients would mix them, and a system-wide
// installation could not write them at all.

constexpr const char* kLogFolderName = "logs";
// "log%1.txt": the current run's log has an empty suffix, the runs before it "1", "2" and "3".
constexpr const char* kLogFilePattern = "log%1.txt";
// The name under which the logging manager is registered with the configurator, and its path.
constexpr const char* kLoggingItemName = "Logging subsystem";
constexpr const char* kLoggingItemPath = "/logging";

// The folder of the crash records and the logs: the manager's data folder (appDataPath, "/" at
// the end).
zad::base::CStringUtf8 crashFilesFolder(const CCoreSimpleAppManager& manager);
// filesFolder + "logs" (no "/" at the end).
zad::base::CStringUtf8 logFolderPath(const zad::base::CStringUtf8& filesFolder);
// logFolder + "/" + "log<suffix>.txt".
zad::base::CStringUtf8 logFilePath(const zad::base::CStringUtf8& logFolder, const char* suffix);

// Keeps the logs of the last runs: log3 <- log2, log2 <- log1, log1 <- log, each target removed
// first; a move that fails is done as a copy. The kept logs are made owner-only. Runs once per
// start with a valid start token, before logging is configured.
void rotateLogFiles(const zad::base::CStringUtf8& logFolder);

// The logging configuration: every logger at "info" to the appender "main", a file appender on
// `logFile` that empties the file when it opens it.
zad::base::CStringUtf8 loggingConfigText(const zad::base::CStringUtf8& logFile);
// Makes the log folder (owner-only, 0700; the log file is 0600), registers the logging manager
// with the process-wide configurator (once) and configures it for logFolder + "/log.txt". Raises
// what the folder, the parser or the logging manager raise.
void configureFileLogging(const zad::base::CStringUtf8& logFolder);

}  // namespace Poker::cc
