#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

class CCoreSimpleAppManager;

// The programs in the application folder: the loader, which looks for updates and then starts
// the client with a fresh start token, and the client itself, which restarts after a crash.
constexpr const char* kLoaderProgramName = "Loader";
constexpr const char* kClientProgramName = "VantorPoker";
// The argument that carries a start token; it is followed directly by the token.
constexpr const char* kLaunchTokenArgument = "-s=";
// A token is accepted from 0 to this many seconds after it was made, on the client's UTC clock.
constexpr int kLaunchTokenLifetimeSeconds = 600;

// A start token: the current UTC time text ("YYYY-MM-DD hh:mm:ss") enciphered by the string
// cipher for the start-token use, in standard Base64. It proves only that the starter ran on this
// installation a moment ago; it is no secret. When the cipher cannot be set up there is no token
// the client would accept, so this raises EIncorrectVersionError with the ask-install text
// rather than hand over a plain time that would send loader and client round in circles.
zad::base::CStringUtf8 createLaunchToken();

// True when the token deciphers to a time text as long as the current one that is 0 to 600
// seconds old. Anything else (bad Base64, a value made with another key or for another use,
// garbage, a time in the future or that does not parse) is false; never raises.
bool checkLaunchToken(const zad::base::CStringUtf8& token) noexcept;

// The text of EIncorrectVersionError when the loader cannot be started: "error-message.operation-
// failed", a line feed and "common-string.ask-install-new-version" for "Vantor Poker".
zad::base::CStringUtf8 loaderStartFailedText();

// Closes the manager's single-instance guard (the loader must not take this process for a running
// client) and starts the loader detached, with no arguments, from the manager's application
// folder; when that fails EIncorrectVersionError (loaderStartFailedText) is raised.
void startLoader(CCoreSimpleAppManager& manager);

// Scans the arguments after the program name for "-s=" followed by an accepted token; a rejected
// one does not end the scan. True at the first accepted token. Otherwise, with `startLoader`, the
// loader is started (startLoader above). False then.
bool findLaunchToken(int count, const char* const* arguments, bool startLoader, CCoreSimpleAppManager& manager);

}  // namespace Poker::cc
