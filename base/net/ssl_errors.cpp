/*
 * Turns OpenSSL failures into readable text and keeps a broken connection from ending the process
 * through SIGPIPE. Both message builders end by emptying the calling thread's OpenSSL error queue
 * into the text, so the same errors do not show up in a later message. throwError wraps such a
 * text in an ENetException, while ioErrorText only returns it and leaves the decision to the
 * caller.
 */
#include "base/net/ssl_errors.h"

#include <csignal>
#include <mutex>
#include <string>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "base/exception.h"

namespace zad::base::net::ssl
{

namespace
{

// Gives null for a class it does not know; ioErrorText then prints the number, so 42 becomes
// "ResultCode(42)".
const char* classText(std::int32_t errorClass)
{
    switch (errorClass)
    {
        case SSL_ERROR_NONE:
            return "ResultCode(SSL_ERROR_NONE)";
        case SSL_ERROR_SSL:
            return "ResultCode(SSL_ERROR_SSL)";
        case SSL_ERROR_WANT_READ:
            return "ResultCode(SSL_ERROR_WANT_READ)";
        case SSL_ERROR_WANT_WRITE:
            return "ResultCode(SSL_ERROR_WANT_WRITE)";
        case SSL_ERROR_WANT_X509_LOOKUP:
            return "ResultCode(SSL_ERROR_WANT_X509_LOOKUP)";
        case SSL_ERROR_SYSCALL:
            // The trailing space separates this text from the system error that ioErrorText adds
            // straight after it for this class.
            return "ResultCode(SSL_ERROR_SYSCALL) ";
        case SSL_ERROR_ZERO_RETURN:
            return "ResultCode(SSL_ERROR_ZERO_RETURN)";
        case SSL_ERROR_WANT_CONNECT:
            return "ResultCode(SSL_ERROR_WANT_CONNECT)";
        case SSL_ERROR_WANT_ACCEPT:
            return "ResultCode(SSL_ERROR_WANT_ACCEPT)";
        default:
            return nullptr;
    }
}

}  // namespace

CStringUtf8 queuedErrors()
{
    CStringUtf8 text(256);
    const char* file = nullptr;
    int line = 0;
    // Each call removes the oldest entry, so errors are listed in the order they occurred and the
    // queue is empty afterwards. With no entries the result is empty.
    while (unsigned long code = ERR_get_error_line(&file, &line))
    {
        // ERR_error_string_n cuts longer texts to this size and still ends them with a NUL, which
        // the length check below relies on.
        char description[256] = {};
        ERR_error_string_n(code, description, sizeof description);
        text.append(" ");
        // OpenSSL's texts are ASCII; anything else is not trusted to be UTF-8.
        text.append(CStringUtf8::isValidUtf8(description, std::char_traits<char>::length(description))
                        ? description
                        : "?");
        text.append(" file='");
        text.append(file != nullptr ? file : "");
        text.append("' line=");
        text << static_cast<std::int32_t>(line);
        text.append("\n");
    }
    return text;
}

CStringUtf8 errorText(const char* text)
{
    CStringUtf8 message(256);
    message.append("SSL ERRORS in operation: ");
    message.append(text);
    message.append("\n");
    message += queuedErrors();
    return message;
}

void throwError(const char* text)
{
    throw ENetException(errorText(text));
}

// Result -1 with SSL_ERROR_SSL for "SSL_read" gives "SSL_read failed. SSL IOReturnCode(-1)
// ResultCode(SSL_ERROR_SSL)", a line break and the queued errors. systemError is used just for
// SSL_ERROR_SYSCALL, where the cause lies in the system call.
CStringUtf8 ioErrorText(const char* name, std::int32_t result, std::int32_t errorClass, int systemError)
{
    CStringUtf8 message(256);
    message.append(name);
    message.append(" failed. SSL IOReturnCode(");
    message << result;
    message.append(") ");
    if (const char* text = classText(errorClass))
        message.append(text);
    else
    {
        message.append("ResultCode(");
        message << errorClass;
        message.append(")");
    }
    if (errorClass == SSL_ERROR_SYSCALL)
        message += system::osErrorText(systemError);
    message.append("\n");
    message += queuedErrors();
    return message;
}

// Runs its check once per process, however many threads call it; a SIGPIPE setting changed later
// is not looked at again.
void ignoreSigPipe()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       struct sigaction current = {};
                       // Replaces only the default action, which would end the process; a handler
                       // the program has already installed stays in place.
                       if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
                       {
                           struct sigaction ignore = {};
                           ignore.sa_handler = SIG_IGN;
                           sigemptyset(&ignore.sa_mask);
                           ::sigaction(SIGPIPE, &ignore, nullptr);
                       }
                   });
}

}  // namespace zad::base::net::ssl
