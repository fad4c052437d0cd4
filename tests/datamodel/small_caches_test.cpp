#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "datamodel/small_caches.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_small_caches_test
{
namespace
{

using zad::base::CStringUtf8;

Poker::CCurrencyExchangeRateInfo rate(std::uint32_t from, std::uint32_t to, std::int64_t er,
                                      std::uint32_t prec)
{
    Poker::CCurrencyExchangeRateInfo info;
    info.setCf(from);
    info.setCt(to);
    info.setEr(er);
    info.setPrec(prec);
    return info;
}

TEST(ExchangeRatesCacheTest, RatesAreKeptByDirectedPair)
{
    CExchangeRatesCache cache;
    cache.setRate(rate(1, 2, 150000, 5));
    cache.setRate(rate(1, 3, 7, 0));
    cache.setRate(rate(1, 2, 160000, 5));  // replaces

    CCurrencyExchangeRateInfoEx out;
    ASSERT_TRUE(cache.getRate(1, 2, out));
    EXPECT_EQ(out.er(), 160000);
    EXPECT_EQ(out.rateText(), CStringUtf8("1.60000"));
    // Only the other way round: false and the output untouched.
    out.setEr(-1);
    EXPECT_FALSE(cache.getRate(2, 1, out));
    EXPECT_FALSE(cache.getRate(9, 2, out));
    EXPECT_EQ(out.er(), -1);
}

TEST(ExchangeRatesCacheTest, RateTextFollowsThePrecision)
{
    struct Case
    {
        std::int64_t er;
        std::uint32_t prec;
        const char* text;
    };
    const Case cases[] = {
        {7, 0, "7"},
        {150000, 5, "1.50000"},
        {123456789, 19, "123456789"},
        {-5, 40, "-5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCurrencyExchangeRateInfoEx(rate(1, 2, c.er, c.prec)).rateText(), CStringUtf8(c.text));
    }
}

Poker::CChatMessageInfo line(const char* time, std::uint32_t author, const char* text)
{
    Poker::CChatMessageInfo info;
    info.m_creationTime = time;
    info.m_authorId = author;
    info.m_message = text;
    return info;
}

TEST(ChatFloodControlTest, OlderOrRepeatedLinesAreDroppedAndOwnLinesAreNeverUnread)
{
    CChatFloodControl chat([] { return 7u; }, [](std::int32_t) { return true; });
    chat.addMessage(line("2024-01-01 10:00:00", 1, "hello"));
    chat.addMessage(line("2024-01-01 10:00:00", 1, "hello"));  // the same line again
    chat.addMessage(line("2024-01-01 09:59:59", 2, "late"));   // older than the last
    chat.addMessage(line("2024-01-01 10:00:00", 7, "mine"));   // same time, other text
    chat.addMessage(line("2024-01-01 10:00:05", 3, "later"));
    EXPECT_EQ(chat.messageCount(), 3u);
    EXPECT_EQ(chat.getCount(), 2u);
    EXPECT_EQ(chat.messageAt(1).m_message, CStringUtf8("mine"));
    EXPECT_EQ(chat.messageAt(3).m_message, CStringUtf8(""));
    EXPECT_EQ(chat.messagesFrom(0).size(), 3u);
    EXPECT_EQ(chat.messagesFrom(2).size(), 1u);
    EXPECT_TRUE(chat.messagesFrom(3).empty());
    chat.reset();
    EXPECT_EQ(chat.getCount(), 0u);
    EXPECT_EQ(chat.messageCount(), 3u);
}

TEST(ChatFloodControlTest, TheChatKeepsItsNewestThousandLines)
{
    CChatFloodControl chat([] { return 0u; }, [](std::int32_t) { return true; });
    for (int i = 0; i < 1005; ++i) chat.addMessage(line("2024-01-01 10:00:00", 1, std::to_string(i).c_str()));
    EXPECT_EQ(chat.messageCount(), CChatFloodControl::kMaxMessages);
    EXPECT_EQ(chat.messageAt(0).m_message, CStringUtf8("5"));
    EXPECT_EQ(chat.messageAt(999).m_message, CStringUtf8("1004"));

    // Positions count every line ever given: a reader finds what came after it.
    EXPECT_EQ(chat.droppedCount(), 5u);
    const CChatFloodControl::LinesSince since = chat.linesSince(1003);
    EXPECT_EQ(since.dropped, 5u);
    EXPECT_EQ(since.appended, 1005u);
    EXPECT_EQ(since.first, 1003u);
    ASSERT_EQ(since.lines.size(), 2u);
    EXPECT_EQ(since.lines[0].m_message, CStringUtf8("1003"));
    // A position already dropped starts at the oldest kept line; one at the end gives nothing.
    const CChatFloodControl::LinesSince gone = chat.linesSince(2);
    EXPECT_EQ(gone.first, 5u);
    EXPECT_EQ(gone.lines.size(), 1000u);
    EXPECT_EQ(gone.lines[0].m_message, CStringUtf8("5"));
    EXPECT_TRUE(chat.linesSince(1005).lines.empty());
    EXPECT_EQ(chat.linesSince(5000).first, 1005u);
}

TEST(ChatFloodControlTest, FourPostsWithinEightSecondsBlockFor900Seconds)
{
    zad::test::ManualClock clock;
    CChatFloodControl chat([] { return 0u; }, [](std::int32_t permission) { return permission == 91; });
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(chat.canPost());
        chat.recordPost();
        if (i < 3)
            clock.advance(2000);
    }
    EXPECT_FALSE(chat.canPost());
    EXPECT_EQ(chat.remainingBlockSeconds(), 900u);
    clock.advance(1);
    EXPECT_EQ(chat.remainingBlockSeconds(), 899u);
    clock.advance(898999);  // 899 s after the fourth
    EXPECT_EQ(chat.remainingBlockSeconds(), 1u);
    EXPECT_FALSE(chat.canPost());
    clock.advance(1);
    EXPECT_EQ(chat.remainingBlockSeconds(), 0u);
    EXPECT_TRUE(chat.canPost());
}

TEST(ChatFloodControlTest, PostsSpreadOverNineSecondsNeverBlock)
{
    zad::test::ManualClock clock;
    CChatFloodControl chat([] { return 0u; }, [](std::int32_t) { return true; });
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_TRUE(chat.canPost()) << i;
        chat.recordPost();
        clock.advance(3000);
    }
    EXPECT_EQ(chat.remainingBlockSeconds(), 0u);
}

TEST(ChatFloodControlTest, PostingNeedsTheChatPermission)
{
    CChatFloodControl chat([] { return 0u; }, [](std::int32_t permission) { return permission != 91; });
    EXPECT_FALSE(chat.canPost());
    EXPECT_EQ(chat.remainingBlockSeconds(), 0u);
}

TEST(PlayerTablesLookupsTest, AnswersFillTheirRequestAndMergePerPlayer)
{
    CPlayerTablesLookups lookups;
    lookups.addRequest(10);
    lookups.addRequest(11);
    lookups.setResult(10, 5, {{100, 0}, {100, 1}, {100, 0}, {200, 2}});
    lookups.setResult(11, 5, {{200, 3}, {300, 0}});
    lookups.setResult(99, 5, {{400, 0}});  // unknown request: nothing

    const CPlayerTablesEntry first = lookups.getRequestEntry(10);
    EXPECT_EQ(first.playerId, 5u);
    ASSERT_EQ(first.tables.size(), 2u);
    EXPECT_EQ(first.tables[0].entries, (std::vector<std::uint32_t>{0, 1}));

    const CPlayerTablesEntry merged = lookups.getPlayerTables(5);
    EXPECT_EQ(merged.requestId, 0u);
    ASSERT_EQ(merged.tables.size(), 3u);
    EXPECT_EQ(merged.tables[1].tableId, 200u);
    EXPECT_EQ(merged.tables[1].entries, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(merged.tables[2].tableId, 300u);

    const CPlayerTablesEntry none = lookups.getRequestEntry(99);
    EXPECT_EQ(none.playerId, 0u);
    EXPECT_TRUE(none.tables.empty());
    EXPECT_EQ(none.requestId, 0u);
}

TEST(TournamentSubscribersTest, TheKeyGoesWithItsLastRequester)
{
    CTournamentSubscribers subscribers;
    int a = 0;
    int b = 0;
    subscribers.add(7, &a);
    subscribers.add(7, &a);
    subscribers.add(7, &b);
    EXPECT_EQ(subscribers.requesters(7).size(), 2u);
    subscribers.remove(7, &a);
    EXPECT_TRUE(subscribers.contains(7));
    subscribers.remove(8, &b);  // another tournament: nothing
    subscribers.remove(7, &b);
    EXPECT_FALSE(subscribers.contains(7));
}

TEST(TournamentSubscribersTest, ARequestOnItsWayFollowsUntilItsReplyOrItsRequesterGoes)
{
    CTournamentSubscribers subscribers;
    int a = 0;
    int b = 0;
    subscribers.addPending(7, &a);
    subscribers.addPending(7, &b);
    EXPECT_TRUE(subscribers.followed(7));
    EXPECT_FALSE(subscribers.contains(7));
    subscribers.settle(7, &a, true);  // subscribed
    EXPECT_EQ(subscribers.requesters(7), (std::set<void*>{&a}));
    subscribers.remove(7, &a);
    EXPECT_TRUE(subscribers.followed(7));  // b's request is still on its way
    subscribers.remove(7, &b);
    subscribers.settle(7, &b, true);  // b gave it up meanwhile
    EXPECT_FALSE(subscribers.followed(7));
    subscribers.addPending(7, &a);
    subscribers.settle(7, &a, false);  // refused
    EXPECT_FALSE(subscribers.followed(7));
}

TEST(LobbySessionStateTest, SessionStartIsSetOnceAndResetClearsTheLobbyFigures)
{
    zad::test::ManualClock clock;
    CLobbySessionState state;
    EXPECT_EQ(state.sessionStart(), zad::base::zeroDateTime());
    state.setCounter(4);
    state.markSessionStarted();
    const CStringUtf8 start = state.sessionStart();
    EXPECT_NE(start, zad::base::zeroDateTime());
    EXPECT_EQ(state.counter(), 0u);
    clock.advance(5000);
    state.markSessionStarted();
    EXPECT_EQ(state.sessionStart(), start);

    EXPECT_FALSE(state.hasInitialBalance('R'));
    state.setInitialBalance('R', 1500);
    state.setInitialBalance('R', 1700);
    EXPECT_EQ(state.initialBalance('R'), 1700);

    CLobbyStats stats;
    stats.activePlayers = 120;
    stats.jackpots["badBeatJackpot"] = 99;
    stats.lobbyStatDetails.resize(2);
    const CStringUtf8 statsAt = zad::base::utcNowAsString();
    state.setLobbyStats(stats);
    state.setFlag(true);
    EXPECT_GE(state.lastLobbyUpdate(), statsAt);
    EXPECT_LE(state.lastLobbyUpdate(), zad::base::utcNowAsString());
    state.reset();
    EXPECT_FALSE(state.flag());
    EXPECT_EQ(state.lobbyStats().activePlayers, 0);
    EXPECT_TRUE(state.lobbyStats().jackpots.empty());
    EXPECT_TRUE(state.lobbyStats().lobbyStatDetails.empty());
    EXPECT_TRUE(state.isSessionStarted());
}

}  // namespace
}  // namespace Poker::cdm::zad_small_caches_test
