#include "base/exception.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_exception_test
{

using namespace zad::base;

TEST(Exceptions, MessagesAndCatchingByBase)
{
    EXPECT_STREQ(EException("").what(), "");
    EXPECT_STREQ(EException(CStringUtf8()).what(), "");
    EXPECT_EQ(ELogicError("x").message(), "x");

    try
    {
        throw EInvalidArgument("bad radix");
    }
    catch (const ELogicError& e)
    {
        EXPECT_STREQ(e.what(), "bad radix");
    }
    try
    {
        throw EInvalidArgument("bad radix");
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "bad radix");
    }
    EXPECT_THROW(throw net::ENetException("n"), EOSError);
    EXPECT_THROW(throw net::ENetStatusException("n", 1), net::ENetException);
    EXPECT_THROW(throw xml::EAttributeNotFound("a"), xml::EXmlException);
    EXPECT_THROW(throw xml::EXmlPathError("p"), EException);
    EXPECT_THROW(throw EUcs2EncodingException(), EEncodingException);
    EXPECT_THROW(throw config::EInitException("i"), EException);
}

TEST(Exceptions, FixedMessages)
{
    struct Case
    {
        std::unique_ptr<EException> e;
        const char* text;
    };
    Case cases[] = {
        {std::make_unique<EAnsiEncodingException>(), "CStringUtf8: ANSI encoding error."},
        {std::make_unique<EInternalEncodingException>(), "CStringUtf8: Internal encoding error."},
        {std::make_unique<EUcs2EncodingException>(), "CStringUtf8: UCS-2 encoding error."},
        {std::make_unique<EUcs4EncodingException>(), "CStringUtf8: UCS-4 encoding error."},
        {std::make_unique<EUtf8EncodingException>(), "CStringUtf8: UTF-8 encoding error."},
        {std::make_unique<xml::EXmlNullNode>(), "Access to Null Xml Node"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.e->what(), c.text);
        EXPECT_EQ(c.e->message(), c.text);
    }
}

TEST(Exceptions, CopiesOwnTheirMessage)
{
    std::unique_ptr<EConversionException> original =
        std::make_unique<EConversionException>(CStringUtf8(std::string(60, 'm').c_str()));
    const EConversionException copy(*original);
    original.reset();
    EXPECT_EQ(std::string(copy.what()), std::string(60, 'm'));
}

TEST(Exceptions, IllFormedMessageRaisesTheEncodingError)
{
    EXPECT_THROW(ELogicError("\xC3\x28"), EUtf8EncodingException);
}

TEST(Exceptions, OsErrorMessages)
{
    try
    {
        throwOSError("Open", 2);
    }
    catch (const EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()), std::string("Open: [errorCode=2] ") + std::strerror(2));
    }
    EXPECT_EQ(system::osErrorText(99999), "[errorCode=99999] no description");
    EXPECT_EQ(system::osErrorText(-5), "[errorCode=-5] no description");

    // The one-argument form takes the error of the failing call.
    const int fd = ::open("/nonexistent-folder/file", O_RDONLY);
    ASSERT_EQ(fd, -1);
    try
    {
        throwOSError("Open file");
    }
    catch (const EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()), std::string("Open file: [errorCode=2] ") + std::strerror(ENOENT));
    }

    const net::ENetStatusException status("CSimpleSocket::recv failed", 104);
    EXPECT_EQ(status.status(), 104);
    EXPECT_EQ(std::string(status.what()),
              std::string("CSimpleSocket::recv failed[errorCode=104] ") + std::strerror(104));
}

}  // namespace zad_exception_test
