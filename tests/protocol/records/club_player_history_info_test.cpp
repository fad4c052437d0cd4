/*
 * Tests the two history rows of a single club player, one for tables and one for tournaments.
 * Values are written at version 248, read into a fresh or deliberately misfilled row, and compared
 * by field, by bytes and by text. The helper after picks one value out of the printed text, so a
 * test can check a field without repeating the whole line. Special care goes to the tournament
 * type, which is narrowed to a signed byte on the wire and prints as a number, not as a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_player_history_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_player_history_info_test
{

namespace
{

using namespace recordtest;
using Poker::CClubPlayerHistoryInfoForTable;
using Poker::CClubPlayerHistoryInfoForTournament;

class ClubPlayerHistoryInfo : public ::testing::Test
{
protected:
    // Runs once, before the tests look up ::PotType and ::GameType items or print rows with their
    // keys.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Returns the text between a key and the next comma or closing bracket. Callers pass the key with
// its leading ", " and its "=", so a longer field name with the same ending does not match. A
// value that itself contains a comma or a bracket would come back shortened.
std::string after(const std::string& text, const std::string& key)
{
    const auto start = text.find(key);
    // A readable marker instead of an empty string: the failed comparison then names the key, and
    // an absent field cannot pass for an empty value.
    if (start == std::string::npos)
        return "<" + key + " missing>";
    const auto end = text.find_first_of(",)", start + key.size());
    return text.substr(start + key.size(), end - start - key.size());
}

// The tournament type and the place travel as one byte and four: a type above 127 reads back
// negative, a missing place is -1 and a place of 0 prints 0.
TEST_F(ClubPlayerHistoryInfo, TournamentTypeAndPlace)
{
    const struct
    {
        std::int32_t type;
        std::int32_t place;
        // What remains after the trip through one signed byte: 200 is 0xC8, which reads as 200 -
        // 256 = -56. 127 is the largest value that comes back unchanged.
        std::int32_t typeRead;
        const char* typeText;
        const char* placeText;
    } cases[] = {
        {-1, -1, -1, "-1", "-1"}, {200, 0, -56, "-56", "0"}, {'S', 3, 'S', "83", "3"}, {127, 1, 127, "127", "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typeText);
        CClubPlayerHistoryInfoForTournament source;
        source.m_tournamentType = c.type;
        source.m_place = c.place;
        const Bytes bytes = bytesOf(source, 248);
        // The same size for each case, because the type takes one byte and the place four,
        // whatever their values.
        ASSERT_EQ(bytes.size(), 37u);
        CClubPlayerHistoryInfoForTournament row;
        // 99 occurs in none of the cases, so a field the reader skipped would be seen.
        row.m_place = 99;
        row.m_tournamentType = 99;
        readAll(row, bytes, 248);
        EXPECT_EQ(row.m_tournamentType, c.typeRead);
        EXPECT_EQ(row.m_place, c.place);
        const std::string text = str(row.toString(248));
        EXPECT_EQ(after(text, ", tournamentType="), c.typeText);
        EXPECT_EQ(after(text, ", place="), c.placeText);
    }
}

// Fills both kinds of row and compares them after the trip by bytes and by text. The bytes also
// cover fields that the partial text checks leave out.
TEST_F(ClubPlayerHistoryInfo, FilledRowsRoundTrip)
{
    CClubPlayerHistoryInfoForTable table;
    // Above the signed 32-bit maximum of 2147483647, so the id has to stay unsigned in the reader
    // and in the text.
    table.m_tableId = 4000000000u;
    table.m_tableName = "Club NL";
    table.m_clubId = 9;
    table.m_clubName = "Nine";
    table.m_gameType = 'H';
    table.m_lowBet = 50;
    table.m_highBet = 100;
    table.m_startedStamp = "2026-12-01 10:00:00";
    table.m_endedStamp = "2026-12-01 11:00:00";
    table.m_toTable = 10000;
    table.m_commission = 30;
    table.m_fromTable = 12500;
    table.m_potType = 'P';
    table.m_moneyType = 'T';
    // A negative sum shows that the sign survives and prints.
    table.m_sumRake = -4;
    const Bytes tableBytes = bytesOf(table, 248);
    CClubPlayerHistoryInfoForTable tableRow;
    readAll(tableRow, tableBytes, 248);
    EXPECT_EQ(bytesOf(tableRow, 248), tableBytes);
    EXPECT_EQ(str(tableRow.toString(248)),
              "CClubPlayerHistoryInfoForTable( tableId=4000000000, tableName=Club NL, clubId=9, clubName=Nine, "
              "gameType=gt.holdem, lowBet=50, highBet=100, startedStamp=2026-12-01 10:00:00, "
              "endedStamp=2026-12-01 11:00:00, toTable=10000, commission=30, fromTable=12500, potType=" +
                  str(::PotType.item('P').key) + ", moneyType=mt.tour, sumRake=-4)");

    CClubPlayerHistoryInfoForTournament tour;
    tour.m_tournamentId = 8;
    tour.m_tournamentName = "Sunday";
    tour.m_gameType = 'O';
    tour.m_buyin = 1000;
    tour.m_place = 2;
    tour.m_tournamentType = 'G';
    tour.m_entryFee = 100;
    // From here on the amounts count up in the order in which they print, so two exchanged fields
    // would break the sequence in the expected text.
    tour.m_sumRebuyFee = 1;
    tour.m_sumAddonFee = 2;
    tour.m_commission = 3;
    tour.m_mainPrizeAmount = 4;
    tour.m_secondPrizeAmount = 5;
    tour.m_bountyPrizeAmount = 6;
    tour.m_bountyKnockoutWinnerReward = 7;
    tour.m_ticketPrice = 8;
    tour.m_sumAddon = 9;
    tour.m_sumRebuy = 10;
    tour.m_bountyKnockoutValue = -11;
    const Bytes tourBytes = bytesOf(tour, 248);
    CClubPlayerHistoryInfoForTournament tourRow;
    readAll(tourRow, tourBytes, 248);
    EXPECT_EQ(bytesOf(tourRow, 248), tourBytes);
    const std::string text = str(tourRow.toString(248));
    // Takes everything from the place to the end, which also pins the closing bracket without a
    // space before it. If the key were not found, substr would throw for the npos position.
    EXPECT_EQ(text.substr(text.find(", place=")),
              ", place=2, tournamentType=71, entryFee=100, sumRebuyFee=1, sumAddonFee=2, commission=3, "
              "mainPrizeAmount=4, secondPrizeAmount=5, bountyPrizeAmount=6, bountyKnockoutWinnerReward=7, "
              "ticketPrice=8, sumAddon=9, sumRebuy=10, bountyKnockoutValue=-11)");
    EXPECT_EQ(after(text, ", gameType="), str(::GameType.item('O').key));
}

// Each length short of the full record must fail the stream, including zero. The tournament name
// is set so that some of the cuts fall inside the characters of a string.
TEST_F(ClubPlayerHistoryInfo, TruncatedRowsFailTheStream)
{
    CClubPlayerHistoryInfoForTournament tour;
    tour.m_tournamentName = "Sunday";
    const Bytes bytes = bytesOf(tour, 248);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubPlayerHistoryInfoForTournament row;
        Poker::CInStream in(bytes.data(), length, 248);
        row.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_club_player_history_info_test
