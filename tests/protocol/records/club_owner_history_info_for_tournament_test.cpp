/*
 * Covers the tournament counterpart of the owner history: a summary with player rows, checked at
 * version 248. Filled records from player and summary are written, read into an object that
 * already holds other rows, written again and compared, and the printed text is matched literally.
 * The tournament type gets its own test because it sits at different places in the bytes and in
 * the text. The last two tests give the reader a false row count and shortened data, and expect
 * the stream to fail without large allocations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_owner_history_info_for_tournament_test
{

namespace
{

using namespace recordtest;
using Poker::CClubOwnerHistoryInfoForTournament;
using Poker::CClubOwnerHistoryPlayerInfoForTournament;

class ClubOwnerHistoryInfoForTournament : public ::testing::Test
{
protected:
    // Done once for the suite, since the texts compared below contain keys such as tt.scheduled
    // and mt.unknown.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The fields from commission to ticketPrice hold 1 to 14 in turn. With distinct values, two fields
// swapped in the reader or in the printer show up in the text comparison.
CClubOwnerHistoryPlayerInfoForTournament player(std::uint32_t id, const char* nick)
{
    CClubOwnerHistoryPlayerInfoForTournament row;
    row.m_playerId = id;
    row.m_playerNick = nick;
    row.m_avatarId = 3;
    row.m_displayName = "Display";
    row.m_finishedStamp = "2026-12-01 12:00:00";
    row.m_place = id;
    row.m_sumHands = 120;
    // Negative on purpose, so that a lost sign is noticed both in the field check and in the text.
    row.m_finishStack = -5;
    row.m_buyIn = 1000;
    row.m_commission = 1;
    row.m_entryFee = 2;
    row.m_bountyKnockoutValue = 3;
    row.m_numberAddon = 4;
    row.m_sumAddon = 5;
    row.m_sumAddonFee = 6;
    row.m_numberRebuy = 7;
    row.m_sumRebuy = 8;
    row.m_sumRebuyFee = 9;
    row.m_mainPrizeAmount = 10;
    row.m_secondPrizeAmount = 11;
    row.m_bountyPrizeAmount = 12;
    row.m_bountyKnockoutWinnerReward = 13;
    row.m_ticketPrice = 14;
    return row;
}

// The last summary field to print is m_sumTicketPrice, and its 77 marks where the row text begins
// in RowsRoundTripAndPrint. Fields not set here keep their defaults.
CClubOwnerHistoryInfoForTournament summary()
{
    CClubOwnerHistoryInfoForTournament t;
    t.m_tournamentId = 600;
    t.m_tournamentName = "Sunday";
    t.m_clubId = 9;
    t.m_clubName = "Nine";
    t.m_gameType = 'H';
    t.m_tourType = 'S';
    t.m_startedStamp = "2026-12-01 10:00:00";
    t.m_initialFunds = 3000;
    t.m_sumNumberAddon = 2;
    t.m_sumTicketPrice = 77;
    t.m_playersInfo = {player(1, "ann"), player(2, "bob")};
    return t;
}

// The tournament type is one byte that prints as its key, before the stamps.
TEST_F(ClubOwnerHistoryInfoForTournament, TournamentTypes)
{
    const struct
    {
        std::int32_t type;
        // The type is held as a 32-bit number but travels as one byte: -1 goes out as 0xFF and
        // must come back as -1, so the reader has to extend the sign. As it matches no known type,
        // it prints as "default".
        std::uint8_t byte;
        const char* key;
    } cases[] = {{'S', 'S', "tt.scheduled"}, {'G', 'G', "tt.sit-and-go"}, {'M', 'M', "tt.manual"}, {-1, 0xFF, "default"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        CClubOwnerHistoryInfoForTournament source;
        source.m_tourType = c.type;
        source.m_startedStamp = "2026-12-01 10:00:00";
        const Bytes bytes = bytesOf(source, 248);
        // Offset 38: 15 bytes of leading fields, 2 + 19 for the filled start stamp and 2 for the
        // empty end stamp. A start stamp of another length would move the type.
        EXPECT_EQ(bytes[15 + 21 + 2], c.byte);  // after both stamps
        CClubOwnerHistoryInfoForTournament read;
        read.m_tourType = 'M';
        readAll(read, bytes, 248);
        EXPECT_EQ(read.m_tourType, c.type);
        // In the text the type stands before the stamps, although on the wire it follows them.
        // Matching the neighbours as well as the key pins that order.
        EXPECT_NE(str(read.toString(248))
                      .find(std::string(", moneyType=mt.unknown, tourType=") + c.key +
                            ", startedStamp=2026-12-01 10:00:00, endedStamp=, initialFunds=0"),
                  std::string::npos);
    }
}

// Round trip and text of two rows, followed by a second read into the same object to show that an
// empty list clears it.
TEST_F(ClubOwnerHistoryInfoForTournament, RowsRoundTripAndPrint)
{
    const CClubOwnerHistoryInfoForTournament source = summary();
    const Bytes bytes = bytesOf(source, 248);
    CClubOwnerHistoryInfoForTournament read;
    // One row more than arrives, and with other ids, so rows that were kept or appended change the
    // size checked below.
    read.m_playersInfo = {player(5, "x"), player(6, "y"), player(7, "z")};
    readAll(read, bytes, 248);
    ASSERT_EQ(read.m_playersInfo.size(), 2u);
    EXPECT_EQ(str(read.m_playersInfo[1].m_playerNick), "bob");
    EXPECT_EQ(read.m_playersInfo[1].m_finishStack, -5);
    EXPECT_EQ(bytesOf(read, 248), bytes);

    const std::string text = str(read.toString(248));
    const std::string rows =
        ", sumTicketPrice=77\n"
        "[0] (CClubPlayerHandHistoryPlayerInfoForTournament(playerId=1, playerNick=ann, avatarId=3, "
        "displayName=Display, finishedStamp=2026-12-01 12:00:00, place=1, sumHands=120, finishStack=-5, "
        "buyIn=1000, commission=1, entryFee=2, bountyKnockoutValue=3, numberAddon=4, sumAddon=5, sumAddonFee=6, "
        "numberRebuy=7, sumRebuy=8, sumRebuyFee=9, mainPrizeAmount=10, secondPrizeAmount=11, "
        "bountyPrizeAmount=12, bountyKnockoutWinnerReward=13, ticketPrice=14))\n"
        "[1] (CClubPlayerHandHistoryPlayerInfoForTournament(playerId=2, playerNick=bob, avatarId=3, "
        "displayName=Display, finishedStamp=2026-12-01 12:00:00, place=2, sumHands=120, finishStack=-5, "
        "buyIn=1000, commission=1, entryFee=2, bountyKnockoutValue=3, numberAddon=4, sumAddon=5, sumAddonFee=6, "
        "numberRebuy=7, sumRebuy=8, sumRebuyFee=9, mainPrizeAmount=10, secondPrizeAmount=11, "
        "bountyPrizeAmount=12, bountyKnockoutWinnerReward=13, ticketPrice=14))\n"
        " )";
    ASSERT_GE(text.size(), rows.size());
    // Comparing the tail from the last summary field on proves that nothing is printed between the
    // summary and row 0, or after the final bracket.
    EXPECT_EQ(text.substr(text.size() - rows.size()), rows);
    // The row count is not printed here, while the table summary does print it.
    EXPECT_EQ(text.find("playersInfoSize"), std::string::npos);

    const Bytes empty = bytesOf(CClubOwnerHistoryInfoForTournament(), 248);
    // The object still holds two rows at this point, and a count of zero has to remove them.
    readAll(read, empty, 248);
    EXPECT_TRUE(read.m_playersInfo.empty());
}

// Announces 4,294,967,295 rows but supplies one complete row and part of another. The reader must
// keep the complete one and stop there.
TEST_F(ClubOwnerHistoryInfoForTournament, HugeRowCountIsRefusedQuickly)
{
    CClubOwnerHistoryInfoForTournament one = summary();
    one.m_playersInfo.resize(1);
    Bytes bytes = bytesOf(one, 248);
    // Counted from the end: the one row is last and its four-byte count stands directly before it.
    const std::size_t countAt = bytes.size() - one.m_playersInfo[0].size(248) - 4;
    ASSERT_EQ(bytes[countAt], 1);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[countAt + i] = 0xFF;
    // Zeros read as empty strings and zero amounts, so the smallest possible row is 44 bytes of
    // them. With 43 the second row is almost complete and still must not be kept.
    bytes.insert(bytes.end(), 43, 0x00);  // one byte short of a second row

    const auto started = std::chrono::steady_clock::now();
    CClubOwnerHistoryInfoForTournament read;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    read.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(read.m_playersInfo.size(), 1u);
    // The list may grow only as rows arrive; memory reserved from the count would show here as a
    // huge capacity.
    EXPECT_LT(read.m_playersInfo.capacity(), 16u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

// Tries each shorter length, so the cut falls inside numbers, strings, the count and both rows.
// The loop ends before the full length, at which the read would succeed.
TEST_F(ClubOwnerHistoryInfoForTournament, TruncatedSummariesFailTheStream)
{
    const Bytes bytes = bytesOf(summary(), 248);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubOwnerHistoryInfoForTournament read;
        Poker::CInStream in(bytes.data(), length, 248);
        read.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_club_owner_history_info_for_tournament_test
