#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/clock.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logging_manager.h"
#include "base/net/big_buffers_pool.h"
#include "base/net/simple_socket.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_holder.h"
#include "protocol/framing/distiler.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "tests/protocol/framing/framing_catalogue.h"
#include "tests/support/peer_script.h"
#include "tests/support/captured_reports.h"

namespace Poker::test
{

inline std::unique_ptr<CMessage> makeNote(std::uint32_t id, const char* text, int since233 = 7)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, kNoteType);
    message->valueHolder<unsigned int>("id").setValue(id);
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(zad::base::CStringUtf8(text));
    message->valueHolder<int>("since233").setValue(since233);
    return message;
}

// A Blob message with `count` bytes, so that its body is kBlobOverhead + count bytes.
inline std::unique_ptr<CMessage> makeBlob(std::size_t count, char fill = 'b')
{
    auto message = CMessageFactory::instance().createMessage(nullptr, kBlobType);
    message->holderAs<CSelfHolder<CBlobRecord>>("blob").value().m_bytes.assign(count, fill);
    return message;
}

inline const std::string& blobOf(const CMessage& message)
{
    return message.holderAs<CSelfHolder<CBlobRecord>>("blob").value().m_bytes;
}

inline std::string le32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// The message's body as the message itself writes it at that version.
inline std::string bodyOf(const CMessage& message, std::uint32_t version)
{
    std::string body(message.size(version), '\0');
    COutStream out(body.data(), body.size(), version);
    message.write(out);
    EXPECT_FALSE(out.failed());
    return body;
}

// A raw frame: the little-endian length, then the body.
inline std::string rawFrame(const std::string& body)
{
    return le32(static_cast<std::uint32_t>(body.size())) + body;
}

inline std::string rawFrameOf(const CMessage& message, std::uint32_t version)
{
    return rawFrame(bodyOf(message, version));
}

inline void feed(CMemoryBufferedFakeSocket& socket, const std::string& bytes)
{
    socket.input().append(bytes.data(), bytes.size());
}

inline std::string unread(const zad::base::net::CBigBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.readPtr()), buffer.unreadSize());
}

inline std::uint32_t poolInUse()
{
    return zad::base::net::CBigBuffersPool::instance().inUseCount();
}

// The monotonic clock of the code under test, moved by hand.
class FakeClock
{
public:
    FakeClock()
    {
        zad::base::clock::setMonotonicClockForTests([this] { return m_now.load(); });
    }
    ~FakeClock() { zad::base::clock::setMonotonicClockForTests({}); }
    void advance(std::int64_t millis) { m_now += millis; }

private:
    std::atomic<std::int64_t> m_now{5000000};
};

using zad::test::CapturedReports;

inline std::string extraOf(const zad::base::logging::reporter::CValue& event, const char* key)
{
    const auto* extras = event.get("extra");
    const auto* value = extras != nullptr ? extras->get(key) : nullptr;
    return value != nullptr ? value->asString() : "<missing>";
}

// How many lines of the category with exactly this text the start-up buffer holds (nothing
// configures logging in these tests).
inline std::size_t linesLogged(const std::string& category, const std::string& text)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    const std::string needle = "[" + category + "] " + text + "\n";
    std::size_t count = 0;
    for (std::size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
        ++count;
    return count;
}

// The level name ("WARN ", "ERROR", ...) of the last such line, or "missing".
inline std::string levelOfLastLine(const std::string& category, const std::string& text)
{
    const std::string all = zad::base::logging::CLoggingManager::instance().startupText().c_str();
    const std::size_t at = all.rfind("[" + category + "] " + text + "\n");
    if (at == std::string::npos)
        return "missing";
    const std::size_t start = all.rfind("\n\n-", at);
    const std::size_t level = start == std::string::npos ? 1 : start + 3;
    return all.substr(level, 5);
}

// A non-blocking plain socket connected to 127.0.0.1:port.
inline std::unique_ptr<zad::base::net::CSimpleSocket> connectLoopback(unsigned short port)
{
    auto socket = std::make_unique<zad::base::net::CSimpleSocket>(false);
    socket->setNonBlockMode(true);
    if (!socket->connect("127.0.0.1", port))
    {
        EXPECT_TRUE(zad::test::waitFor([&] { return socket->checkConnect(); }));
    }
    return socket;
}

// Calls read until it gives a message (real time: waits for bytes on loopback).
inline std::unique_ptr<CMessage> readMessage(IDistiler& framer, zad::base::net::ISocket& socket,
                                             int timeoutMillis = 10000)
{
    std::unique_ptr<CMessage> message;
    zad::test::waitFor([&] { return (message = framer.read(socket, nullptr)) != nullptr; }, timeoutMillis);
    return message;
}

// The message of the exception that `action` throws as T; fails the test when it throws nothing.
template <class T>
std::string messageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const T& e)
    {
        return e.what();
    }
    ADD_FAILURE() << "no exception was thrown";
    return {};
}

}  // namespace Poker::test
