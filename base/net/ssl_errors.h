#pragma once

#include <cstdint>

#include "base/string_utf8.h"

// Texts of TLS failures; used by the TLS context and socket only.
namespace zad::base::net::ssl
{

// " <error> file='<file>' line=<n>\n" for each queued OpenSSL error, oldest first, taking them off.
CStringUtf8 queuedErrors();
// "SSL ERRORS in operation: " + text + "\n" + the queued errors.
CStringUtf8 errorText(const char* text);
[[noreturn]] void throwError(const char* text);
// name + " failed. SSL IOReturnCode(" + result + ") " + class text + "\n" + the queued errors.
CStringUtf8 ioErrorText(const char* name, std::int32_t result, std::int32_t errorClass, int systemError);
// Ignores SIGPIPE once for the process, unless someone installed a handler: OpenSSL writes to the
// socket itself, and a peer that has gone must come back as an error, not end the program.
void ignoreSigPipe();

}  // namespace zad::base::net::ssl
