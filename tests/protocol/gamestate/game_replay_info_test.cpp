/*
 * Exercises a recorded game: its id, its table and a list of snapshots, each holding a game state
 * and the animations that go with it. On the wire the id and table come first, then a four-byte
 * snapshot count, and each snapshot writes its state, a four-byte animation count and the
 * animations. The tests find positions in the bytes by adding up the size() of the parts, so they
 * depend on size() agreeing with what is written. Reading appends whole snapshots to those already
 * held.
 */
#include "protocol/gamestate/game_replay_info.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_replay_info_test
{

namespace
{

using namespace Poker;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::str;

// The funds differ between the two events built from this, which lets a test tell one from the
// other after reading.
CAnimationEvent animation(std::int32_t type, std::int64_t funds)
{
    CAnimationEvent event(type);
    event.m_funds = funds;
    event.m_extraFunds = 3;
    event.m_seatIdx = 1;
    return event;
}

// Two snapshots, the second without animations.
CGameReplayInfo twoSnapshots()
{
    CGameReplayInfo replay;
    replay.m_gameId = 4711;
    replay.m_tableInfo.m_id = 12;
    replay.m_tableInfo.m_name = "Replay table";
    CGameReplaySnapshot first;
    first.state = CClientGameState(2);
    first.state.gameId = 4711;
    first.state.tableId = 12;
    first.state.highCMnemo = "ab";
    first.animations.push_back(animation(CAnimationEvent::kPlayerAction, 50));
    first.animations.push_back(animation(CAnimationEvent::kPotToPlayer, 100));
    // With no animations here, the last four bytes of the message are this snapshot's zero count.
    // Two tests below rely on that.
    CGameReplaySnapshot second;
    second.state = CClientGameState(2);
    second.state.roundN = 3;
    replay.m_snapshots.push_back(first);
    replay.m_snapshots.push_back(second);
    return replay;
}

// Builds the text from the toString() of the nested records, so only the replay's own lines,
// counts and indexes are under test, and a change in a nested record's text doesn't break these
// tests.
std::string expectedText(const CGameReplayInfo& replay, std::uint32_t version)
{
    std::string text = "CGameReplayInfo( gameId=" + std::to_string(replay.m_gameId) + "\n";
    text += "tableInfo = " + str(replay.m_tableInfo.toString(version)) + "\n";
    text += "snapshots = array[" + std::to_string(replay.m_snapshots.size()) + "]\n";
    int i = 0;
    for (const auto& snapshot : replay.m_snapshots)
    {
        text += "[" + std::to_string(i++) + "] ======================>\n";
        text += str(snapshot.state.toString(version)) + "\n";
        text += "animations = array[" + std::to_string(snapshot.animations.size()) + "]\n";
        int j = 0;
        for (const auto& event : snapshot.animations)
            text += "    [" + std::to_string(j++) + "] => " + str(event.toString(version)) + "\n";
    }
    return text;
}

TEST(GameReplayInfoTest, RoundTripAtEachVersion)
{
    const CGameReplayInfo replay = twoSnapshots();
    for (std::uint32_t version : {190u, 205u, 248u})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = bytesOf(replay, version);  // checks size() against the bytes
        // gameId, the table, the count, then the first state and its two animations.
        const std::uint32_t tableSize = replay.m_tableInfo.size(version);
        // Keeps the iterators below within the buffer; after a failed ASSERT the test stops here.
        ASSERT_GT(bytes.size(), 8u + tableSize);
        // 4711 is 0x1267, written low byte first.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x67, 0x12, 0, 0}));
        // The snapshot count of 2, right after the id and the table.
        EXPECT_EQ(Bytes(bytes.begin() + 4 + tableSize, bytes.begin() + 8 + tableSize), (Bytes{2, 0, 0, 0}));
        // The second snapshot ends with its state and a zero animation count.
        EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0, 0, 0, 0}));

        CGameReplayInfo back;
        recordtest::readAll(back, bytes, version);
        // An ASSERT because front() and back() on an empty list would be undefined.
        ASSERT_EQ(back.m_snapshots.size(), 2u);
        EXPECT_EQ(back.m_gameId, 4711u);
        EXPECT_EQ(str(back.m_tableInfo.m_name), "Replay table");
        EXPECT_EQ(back.m_snapshots.front().animations.size(), 2u);
        EXPECT_EQ(back.m_snapshots.front().animations[1].m_funds, 100);
        EXPECT_EQ(str(back.m_snapshots.front().state.highCMnemo), "ab");
        EXPECT_TRUE(back.m_snapshots.back().animations.empty());
        EXPECT_EQ(back.m_snapshots.back().state.roundN, 3u);
        EXPECT_EQ(bytesOf(back, version), bytes);
        EXPECT_EQ(back.size(version), replay.size(version));
    }
}

TEST(GameReplayInfoTest, TextLineByLine)
{
    const CGameReplayInfo replay = twoSnapshots();
    const std::string text = str(replay.toString(248));
    EXPECT_EQ(text, expectedText(replay, 248));
    // The searched line is 22 characters long with its line break, so finding it at size - 22
    // means that nothing follows it.
    EXPECT_EQ(text.rfind("animations = array[0]\n"), text.size() - 22);
    // Animation indexes restart for the second snapshot's list; snapshot indexes run on.
    EXPECT_NE(text.find("\n[1] ======================>\n"), std::string::npos);
    EXPECT_NE(text.find("\n    [1] => CAnimationEvent("), std::string::npos);

    CGameReplayInfo empty;
    const std::string emptyText = str(empty.toString(248));
    EXPECT_EQ(emptyText, expectedText(empty, 248));
    EXPECT_EQ(emptyText.substr(emptyText.size() - 22), "\nsnapshots = array[0]\n");
    // The 8 bytes are the id and a zero snapshot count.
    EXPECT_EQ(bytesOf(empty, 248).size(), 8u + empty.m_tableInfo.size(248));

    // Copies are independent.
    CGameReplayInfo copy = replay;
    // Only the copy is edited. The source must keep its text, so the snapshots can't be shared
    // between the two.
    copy.m_snapshots.front().state.highCMnemo = "zz";
    EXPECT_EQ(str(replay.m_snapshots.front().state.highCMnemo), "ab");
}

TEST(GameReplayInfoTest, ReadAppendsAndShortStreams)
{
    const Bytes bytes = bytesOf(twoSnapshots(), 248);
    CGameReplayInfo twice;
    recordtest::readAll(twice, bytes, 248);
    // The second read adds its two snapshots to the first two. A caller that wants only the new
    // ones has to read into a fresh object.
    recordtest::readAll(twice, bytes, 248);
    EXPECT_EQ(twice.m_snapshots.size(), 4u);

    // A stream that ends right after the table gives no snapshots.
    CGameReplayInfo replay = twoSnapshots();
    // The stream ends exactly where the snapshot count would begin, so the id and the table can be
    // read in full.
    const std::size_t headerSize = 4 + replay.m_tableInfo.size(248);
    CGameReplayInfo cut;
    CInStream in(bytes.data(), headerSize, 248);
    cut.read(in);
    EXPECT_EQ(cut.m_gameId, 4711u);
    EXPECT_EQ(str(cut.m_tableInfo.m_name), "Replay table");
    EXPECT_TRUE(cut.m_snapshots.empty());
}

// Works on its own copy and overwrites four bytes from the given position, low byte first:
// 0x01020304 becomes 04 03 02 01. The position must leave room for all four.
Bytes withCount(Bytes bytes, std::size_t at, std::uint32_t count)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(count >> (8 * i));
    return bytes;
}

// Counts of 4,294,967,295 from a short message: refused quickly, with the snapshots that were
// whole kept and the one cut short dropped.
TEST(GameReplayInfoTest, HostileCounts)
{
    const CGameReplayInfo source = twoSnapshots();
    const Bytes bytes = bytesOf(source, 248);
    const std::size_t countAt = 4 + source.m_tableInfo.size(248);
    // The first snapshot starts at countAt + 4, so its animation count lies this many bytes
    // further on.
    const std::size_t firstStateSize = source.m_snapshots.front().state.size(248);

    struct Case
    {
        const char* what;
        Bytes bytes;
        std::size_t snapshots;
    };
    // The expected number is how many snapshots were complete when the data ran out. A huge
    // snapshot count still yields the two that are there. A huge animation count in the first
    // snapshot uses up the rest of the message, so not even that one is finished. In the last
    // snapshot it costs only that one and leaves 1.
    const Case cases[] = {
        {"snapshot count, nothing behind it", withCount(Bytes(bytes.begin(), bytes.begin() + countAt + 4), countAt,
                                                        0xFFFFFFFFu),
         0},
        {"snapshot count, two snapshots behind it", withCount(bytes, countAt, 0xFFFFFFFFu), 2},
        {"animation count of the first snapshot", withCount(bytes, countAt + 4 + firstStateSize, 0xFFFFFFFFu), 0},
        {"animation count of the last snapshot", withCount(bytes, bytes.size() - 4, 0xFFFFFFFFu), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A steady clock isn't moved by changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        CGameReplayInfo replay;
        CInStream in(c.bytes.data(), c.bytes.size(), 248);
        try
        {
            replay.read(in);
            EXPECT_TRUE(in.failed());
        }
        catch (const std::exception&)
        {
            // A nested record may refuse the bytes it was handed instead.
        }
        // Checked after either outcome, so an exception must leave the same snapshots behind as a
        // failed stream does.
        EXPECT_EQ(replay.m_snapshots.size(), c.snapshots);
        // A generous limit for such a short message. It is there to catch a reader that goes on
        // looping up to the count after the data has ended.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace

}  // namespace zad_game_replay_info_test
