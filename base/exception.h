#pragma once

#include <cstdint>
#include <exception>

#include "base/string_utf8.h"

namespace zad::base
{

// Root of every exception of the system: a UTF-8 message that what() returns.
// Thrown by value, caught by reference.
class EException : public std::exception
{
public:
    explicit EException(const CStringUtf8& message);
    // The C text goes through the checked constructor of CStringUtf8.
    explicit EException(const char* message);
    EException(const EException&) = default;
    EException& operator=(const EException&) = default;
    ~EException() override;

    const char* what() const noexcept override;
    virtual const CStringUtf8& message() const noexcept;

private:
    CStringUtf8 m_message;
};

// Broken rules of the program's own data (bad date-time texts, protocol errors).
class ELogicError : public EException
{
public:
    using EException::EException;
};

// Bad arguments (radix, range bounds, date-time arguments).
class EInvalidArgument : public ELogicError
{
public:
    using ELogicError::ELogicError;
};

// A version that does not fit.
class EIncorrectVersionError : public EException
{
public:
    using EException::EException;
};

// A failed operating-system call.
class EOSError : public EException
{
public:
    using EException::EException;
};

// Text-to-number conversion failures.
class EConversionException : public EException
{
public:
    using EException::EException;
};

// Base of the encoding errors of CStringUtf8.
class EEncodingException : public EException
{
public:
    using EException::EException;
};

class EAnsiEncodingException : public EEncodingException
{
public:
    EAnsiEncodingException();
};

class EInternalEncodingException : public EEncodingException
{
public:
    EInternalEncodingException();
};

class EUcs2EncodingException : public EEncodingException
{
public:
    EUcs2EncodingException();
};

class EUcs4EncodingException : public EEncodingException
{
public:
    EUcs4EncodingException();
};

class EUtf8EncodingException : public EEncodingException
{
public:
    EUtf8EncodingException();
};

// Raises EOSError for the calling thread's last system error (errno): message + ": " + osErrorText.
// Call it right after the failing call, before anything else can change errno.
[[noreturn]] void throwOSError(const CStringUtf8& message);
[[noreturn]] void throwOSError(const CStringUtf8& message, std::int32_t code);

namespace system
{
// "[errorCode=" + code + "] " + the system's description of the code ("no description" when it has none).
CStringUtf8 osErrorText(std::int32_t code);
}  // namespace system

namespace net
{
// Network errors.
class ENetException : public EOSError
{
public:
    using EOSError::EOSError;
};

// Network error with a status value; the message is the text followed by osErrorText(status).
class ENetStatusException : public ENetException
{
public:
    ENetStatusException(const CStringUtf8& text, std::int32_t status);
    ENetStatusException(const char* text, std::int32_t status);

    std::int32_t status() const noexcept { return m_status; }

private:
    std::int32_t m_status;
};
}  // namespace net

namespace xml
{
// XML parse and writer errors.
class EXmlException : public EException
{
public:
    using EException::EException;
};

// An XML handle without a node was used: "Access to Null Xml Node".
class EXmlNullNode : public EXmlException
{
public:
    EXmlNullNode();
};

class EAttributeNotFound : public EXmlException
{
public:
    using EXmlException::EXmlException;
};

class EElementNotFound : public EXmlException
{
public:
    using EXmlException::EXmlException;
};

class EXmlPathError : public EXmlException
{
public:
    using EXmlException::EXmlException;
};
}  // namespace xml

namespace logging
{
// Logging configuration and use.
class ELoggingException : public EException
{
public:
    using EException::EException;
};
}  // namespace logging

namespace config
{
// Configuration errors.
class EConfigException : public EException
{
public:
    using EException::EException;
};

// Initialiser failures.
class EInitException : public EException
{
public:
    using EException::EException;
};
}  // namespace config

}  // namespace zad::base
