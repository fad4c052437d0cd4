/*
 * Builds the message texts of the exception classes and turns operating-system error codes into
 * readable text. An exception gets its finished message at construction, so what() only hands out
 * a stored string. Both throwOSError overloads and ENetStatusException describe a code through
 * system::osErrorText, which puts the number in front even when the system has no words for it.
 */
#include "base/exception.h"

#include <cerrno>
#include <cstring>

namespace zad::base
{

EException::EException(const CStringUtf8& message) : m_message(message) {}

EException::EException(const char* message) : m_message(message) {}

EException::~EException() = default;

const char* EException::what() const noexcept
{
    // The pointer refers to m_message, so it must not be used after the exception object is gone.
    return m_message.c_str();
}

const CStringUtf8& EException::message() const noexcept
{
    return m_message;
}

EAnsiEncodingException::EAnsiEncodingException() : EEncodingException("CStringUtf8: ANSI encoding error.") {}

EInternalEncodingException::EInternalEncodingException()
    : EEncodingException("CStringUtf8: Internal encoding error.")
{
}

EUcs2EncodingException::EUcs2EncodingException() : EEncodingException("CStringUtf8: UCS-2 encoding error.") {}

EUcs4EncodingException::EUcs4EncodingException() : EEncodingException("CStringUtf8: UCS-4 encoding error.") {}

EUtf8EncodingException::EUtf8EncodingException() : EEncodingException("CStringUtf8: UTF-8 encoding error.") {}

namespace system
{

namespace
{
// The GNU strerror_r returns its text (maybe a static one); the XSI one fills the buffer.
[[maybe_unused]] const char* errorDescription(char* result, char*)
{
    return result;
}

[[maybe_unused]] const char* errorDescription(int result, char* buffer)
{
    return result == 0 ? buffer : nullptr;
}
}  // namespace

CStringUtf8 osErrorText(std::int32_t code)
{
    CStringUtf8 text(256);
    text.append("[errorCode=");
    text << code;
    text.append("] ");
    char buffer[256] = {};
    // The return type of strerror_r selects the errorDescription overload at compile time. On
    // Linux code 2 gives "[errorCode=2] No such file or directory".
    const char* description = errorDescription(strerror_r(code, buffer, sizeof buffer), buffer);
    // glibc names codes it does not know "Unknown error N".
    if (description == nullptr || *description == 0 || std::strncmp(description, "Unknown error", 13) == 0 ||
        !CStringUtf8::isValidUtf8(description, std::strlen(description)))
        text.append("no description");
    else
        text.append(description);
    return text;
}

}  // namespace system

void throwOSError(const CStringUtf8& message)
{
    // errno is read here, before the other overload builds any text, since that work could change
    // it.
    throwOSError(message, errno);
}

void throwOSError(const CStringUtf8& message, std::int32_t code)
{
    CStringUtf8 text(256);
    text += message;
    text.append(": ");
    text += system::osErrorText(code);
    throw EOSError(text);
}

namespace net
{

namespace
{
// Runs before m_status is set, because the base class needs the complete message. Nothing is put
// between the two parts: "x" and 2 give "x[errorCode=2] " and the description.
CStringUtf8 statusMessage(const CStringUtf8& text, std::int32_t status)
{
    CStringUtf8 message(256);
    message += text;
    message += system::osErrorText(status);
    return message;
}
}  // namespace

ENetStatusException::ENetStatusException(const CStringUtf8& text, std::int32_t status)
    : ENetException(statusMessage(text, status)), m_status(status)
{
}

ENetStatusException::ENetStatusException(const char* text, std::int32_t status)
    : ENetStatusException(CStringUtf8(text), status)
{
}

}  // namespace net

namespace xml
{
EXmlNullNode::EXmlNullNode() : EXmlException("Access to Null Xml Node") {}
}  // namespace xml

}  // namespace zad::base
