#pragma once

// Handler tests driven at each protocol version the client speaks: every message a test hands
// to a dispatcher first goes through the catalogue's writer and reader at the version of the
// test's parameter, as a server of that version would send it. A field that does not travel at
// that version reaches the handler at its default, as it does from a real server.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "tests/datamodel/connection_test_support.h"

namespace cdmtest
{

// The oldest version the client accepts and the newest it speaks.
constexpr std::uint32_t kOldestProtocol = 185;
constexpr std::uint32_t kNewestProtocol = 248;

inline const std::vector<std::uint32_t>& protocolVersions()
{
    static const std::vector<std::uint32_t> versions{kOldestProtocol, kNewestProtocol};
    return versions;
}

// The message as a peer of that version sends it and the client reads it: written, then read
// back by the catalogue; every byte written must be read.
inline std::unique_ptr<Poker::CMessage> throughWireAt(const Poker::CMessage& message, std::uint32_t version)
{
    std::stringstream bytes;
    {
        Poker::COutStream out(bytes, version);
        message.write(out);
        if (out.failed())
            throw std::runtime_error("message not written at version " + std::to_string(version));
    }
    const std::string written = bytes.str();
    Poker::CInStream in(written.data(), written.size(), version);
    auto received = Poker::CMessageFactory::instance().readMessage(nullptr, in);
    if (in.failed() || in.bytesRead() != written.size())
        throw std::runtime_error(std::string(message.descriptor().name().c_str()) + " does not read back at version " +
                                 std::to_string(version));
    return received;
}

// A handler fixture whose parameter is the protocol version of the messages it receives.
class VersionedHandlersFixture : public ConnectionFixture, public ::testing::WithParamInterface<std::uint32_t>
{
protected:
    std::uint32_t protocolVersion() const { return GetParam(); }
    bool oldestProtocol() const { return GetParam() == kOldestProtocol; }
    std::unique_ptr<Poker::CMessage> atVersion(const Poker::CMessage& message) const
    {
        return throughWireAt(message, GetParam());
    }
};

inline std::string protocolName(const ::testing::TestParamInfo<std::uint32_t>& info)
{
    return "protocol" + std::to_string(info.param);
}

}  // namespace cdmtest

// Runs the fixture's tests once per protocol version.
#define CDMTEST_AT_EACH_PROTOCOL(Fixture)                                                           \
    INSTANTIATE_TEST_SUITE_P(Protocols, Fixture, ::testing::ValuesIn(::cdmtest::protocolVersions()), \
                             ::cdmtest::protocolName)
