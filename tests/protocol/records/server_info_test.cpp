/*
 * Tests the server record's bytes, text and game type lookup, using one filled server as the
 * common input. Its web socket URI travels only from version 246 on, so the round trip runs on
 * both sides of that version. The game types come last in the record, which lets a test replace
 * the tail with a false count.
 */
#include "protocol/records/server_info.h"

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_server_info_test
{

namespace
{

using Poker::CServerInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Fills the converters once, before the first test of the suite asks for a record's text.
class ServerInfoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

CServerInfo fullServer()
{
    CServerInfo s;
    s.m_id = 2;
    s.m_slot = "s1";
    s.m_terminating = true;
    s.m_isAppServer = false;
    s.m_upTime = 3600;
    s.m_host = "gs2.example";
    s.m_port = 7001;
    s.m_wsURI = "wss://gs2/ws";
    s.m_gameTypes = {'H', 'O'};
    return s;
}

TEST_F(ServerInfoTest, WsUriFrom246)
{
    const CServerInfo s = fullServer();
    // The URI adds a two-byte length and its 12 characters.
    EXPECT_EQ(s.size(246) - s.size(245), 2u + 12u);
    for (std::uint32_t version : {185u, 245u, 246u, 248u})
    {
        CServerInfo back;
        // Reading must replace old contents. Before 246 the URI is absent from the bytes and has
        // to end up empty, not "held"; the three old letters must give way to the two received.
        back.m_wsURI = "held";
        back.m_gameTypes = {'Z', 'Z', 'Z'};
        readAll(back, bytesOf(s, version), version);
        EXPECT_EQ(str(back.m_wsURI), version >= 246 ? "wss://gs2/ws" : "") << version;
        EXPECT_EQ(back.m_gameTypes, (std::vector<std::int32_t>{'H', 'O'}));
        EXPECT_EQ(back.m_port, 7001u);
    }
    // The game types end the record: a u32 count and one byte per letter.
    const Bytes bytes = bytesOf(s, 248);
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), hex({2, 0, 0, 0, 'H', 'O'}));
}

TEST_F(ServerInfoTest, Text)
{
    EXPECT_EQ(str(fullServer().toString(248)),
              "CServerInfo( id=2, slot=s1, terminating=yes, upTime=3600, isAppServer=no, host=gs2.example, "
              "port=7001, wsURI=wss://gs2/ws, gameTypes=gt.holdem,gt.omaha )");
    EXPECT_EQ(str(CServerInfo().toString(248)),
              "CServerInfo( id=0, slot=, terminating=no, upTime=0, isAppServer=no, host=, port=0, wsURI=, "
              "gameTypes= )");
}

TEST_F(ServerInfoTest, HasGameType)
{
    const CServerInfo s = fullServer();
    EXPECT_TRUE(s.hasGameType('H'));
    EXPECT_TRUE(s.hasGameType('O'));
    EXPECT_FALSE(s.hasGameType('P'));
    EXPECT_FALSE(CServerInfo().hasGameType('H'));
}

TEST_F(ServerInfoTest, HugeGameTypeCountAddsWhatArrives)
{
    Bytes bytes = bytesOf(fullServer(), 248);
    // Count 0xFFFFFFFF, then three letters and the end of the data.
    bytes.resize(bytes.size() - 6);
    // The six bytes dropped above were the old count and both letters. The new count promises far
    // more than the three letters that follow, so the stream fails but those letters are kept.
    for (int b : {0xFF, 0xFF, 0xFF, 0xFF, int{'H'}, 0xE9, int{'O'}})
        bytes.push_back(static_cast<std::uint8_t>(b));
    CServerInfo back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    back.read(in);
    // As a signed byte 0xE9 is 233 - 256 = -23.
    EXPECT_TRUE(in.failed());
    // Letters read sign-extended, in the order received.
    EXPECT_EQ(back.m_gameTypes, (std::vector<std::int32_t>{'H', -23, 'O'}));
    // The text must also cope with a value such as -23, which is no ordinary letter.
    EXPECT_NO_THROW(back.toString(248));
}

}  // namespace

}  // namespace zad_server_info_test
