#pragma once

#include <cstdint>

#include <QtGlobal>

class QString;

namespace Poker::cc
{

// Qt's own messages and the program's qDebug/qWarning lines go to the program's log (the logger
// "Qt" of the logging manager) instead of the process's standard error: the client's and the
// loader's main install it before anything else, so that Qt's messages of the start (plug-ins,
// the platform) are kept as well. Each line keeps its level (debug, info, warn, error, fatal) and
// is dropped when the logger's level is above it; Qt ends the process after a fatal line as
// before. Lines written before the log file is configured wait in the logging manager's start-up
// buffer. The client's start-up marks (the category "zad.startup", off unless QT_LOGGING_RULES
// turns it on) stay on standard error, where a timing script reads them as they come.

constexpr const char* kQtLoggerName = "Qt";
constexpr const char* kStartupMarksCategory = "zad.startup";

// The log level of a Qt message type (QtDebugMsg is debug, QtCriticalMsg error, ...).
std::int32_t qtMessageLevel(QtMsgType type) noexcept;

// The log text of one message: "<category>: <text>" ("default", Qt's category of plain qDebug,
// gives the text alone). The addresses in the text lose their user, password, query and fragment
// ("https://host/page?***"): those carry the player's session and codes. Never throws.
QString qtMessageLogText(const char* category, const QString& text);

// Installs the message handler for the rest of the process (a second call changes nothing).
void installQtMessageLog();

}  // namespace Poker::cc
