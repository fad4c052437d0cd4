/*
 * Pins down what newly built club history records look like, both as hex bytes on the wire and as
 * printed text, at chosen protocol versions. A single table holds the expected pair for each
 * record, and one loop builds the record through a factory, encodes it, prints it, then decodes
 * the bytes into a second new record and encodes that again. The helpers build expected hex as
 * text with a leading space before each byte, so pieces can be joined with plus. Records whose
 * layout depends on the version appear twice, once on each side of the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_financial_history_info.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/club_player_history_info.h"
#include "protocol/records/club_player_of_agent_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_history_defaults_test
{

namespace
{

using namespace recordtest;

// n zero bytes as hex text, with a separating space in front when n > 0.
std::string zeros(int n)
{
    std::string text;
    // Each byte brings its own leading space, so the result can follow other hex text directly but
    // cannot begin an expected string. That is why the rows open with a literal 00 and count one
    // zero fewer here: "00" + zeros(21) stands for 22 zero bytes. A count of 0 gives an empty
    // string.
    for (int i = 0; i < n; ++i)
        text += " 00";
    return text;
}

// The wire form of the default stamp text 0000-00-00 00:00:00. Strings carry a two-byte length,
// low byte first, so 13 00 means 19 characters; then come the ASCII codes, 30 for a zero, 2D for a
// dash, 20 for the space and 3A for a colon. It starts with a space, like zeros().
std::string stampBytes()
{
    return " 13 00 30 30 30 30 2D 30 30 2D 30 30 20 30 30 3A 30 30 3A 30 30";
}

class ClubHistoryDefaults : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the converters are set up before a record
    // is turned into text.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Every record of the club histories, new: its bytes, size and text at a version.
TEST_F(ClubHistoryDefaults, BytesAndTexts)
{
    struct Case
    {
        // Goes into the failure trace, so a mismatch in the shared loop can be traced to its row.
        const char* what;
        // A factory rather than a finished record, because the loop needs two separate new
        // instances of the same type.
        std::function<std::unique_ptr<Poker::ISerializable>()> make;
        // Used for writing, reading and printing alike, so the bytes and the text of a row always
        // describe the same version.
        std::uint32_t version;
        std::string bytes;  // hex, without the leading space
        std::string text;
    };
    // Only the type of the tag matters: the argument's value is dropped, and the returned lambda
    // captures nothing because decltype does not evaluate tag. Each later call therefore allocates
    // a new record of that type, owned by the caller through the base interface.
    const auto make = [](auto tag) {
        return [] { return std::unique_ptr<Poker::ISerializable>(new decltype(tag)()); };
    };
    // Starts with the bare value 0 because agentHead ends its literal with "sumToTable=". Together
    // they print eleven figures.
    const std::string agentFigures = "0, sumCommission=0, sumFromTable=0, sumRake=0, sumGames=0, sumHands=0, "
                                     "sumInsurance=0, sumJackpot=0, sumJackpotFee=0, trnClubResult=0, trnClubFee=0";
    const std::string weekFigures =
        ", weekSumToTable=0, weekSumCommission=0, weekSumFromTable=0, weekSumRake=0, weekSumGames=0, "
        "weekSumHands=0, weekSumInsurance=0, weekSumJackpot=0, weekSumJackpotFee=0, weekTrnClubResult=0, "
        "weekTrnClubFee=0, weekCheckStamp=0000-00-00 00:00:00";
    const std::string lastWeekFigures =
        ", lastWeekSumToTable=0, lastWeekSumCommission=0, lastWeekSumFromTable=0, lastWeekSumRake=0, "
        "lastWeekSumGames=0, lastWeekSumHands=0, lastWeekSumInsurance=0, lastWeekSumJackpot=0, "
        "lastWeekSumJackpotFee=0, lastWeekTrnClubResult=0, lastWeekTrnClubFee=0, "
        "lastWeekCheckStamp=0000-00-00 00:00:00, sumOnTable=0";
    // The part of the text common to both agent rows. It has no closing bracket, so that version
    // 197 can close it at once and version 209 can add its extra fields first.
    const std::string agentHead = "ClubPlayerOfAgentInfo( agentPlayerId=0, playerId=0, sumToTable=" + agentFigures +
                                  weekFigures + lastWeekFigures;
    // One group of eleven figures in 17 zero bytes, which fits two four-byte counters and nine
    // amounts that take one byte each when zero. The same group occurs three times: overall, week
    // and last week.
    const std::string agentFiguresBytes = zeros(17);
    // Two four-byte ids come first, then the overall figures with no stamp, then the week and last
    // week figures, each followed by its check stamp. The final byte is sumOnTable. In all that is
    // 4 + 4 + 17 + 17 + 21 + 17 + 21 + 1 = 102 bytes.
    const std::string agentBytes =
        "00 00 00 00" + zeros(4) + agentFiguresBytes + agentFiguresBytes + stampBytes() + agentFiguresBytes +
        stampBytes() + zeros(1);

    // Not all defaults are zero: 5F is the letter '_' for an unknown money type, 58 is 'X', 46 is
    // 'F' for pt.fixed, and a place of -1 is FF FF FF FF. In the first row the last 36 zeros are
    // three players of 12 bytes each. The paired rows show what a version adds: one byte for
    // sumOnTable at 201, four for sumIsVpip at 219, and 11 for the agent's player by 209, where
    // each empty string still costs its two length bytes.
    const Case cases[] = {
        {"club money movement", make(Poker::CClubFinancialHistoryInfo{}), 248,
         "00 00 00 00 5F 5F 00 00 00 00 58" + zeros(36),
         "CClubFinancialHistoryInfo( transactionStamp=, amount=0, commission=0, moneyType=mt.unknown, "
         "transactionType=mtt.unknown, transactionSubtype=0, transferOption=X, fromPlayerId=0, fromPlayerNick=, "
         "fromPlayerAvatarId=0, fromPlayerDisplayName=, toPlayerId=0, toPlayerNick=, toPlayerAvatarId=0, "
         "toPlayerDisplayName=, initPlayerId=0, initPlayerNick=, initPlayerAvatarId=0, initPlayerDisplayName="},
        {"union money movement", make(Poker::CClubUnionFinancialHistoryInfo{}), 248, "00 00 00 5F 5F" + zeros(22),
         "CClubUnionFinancialHistoryInfo( transactionStamp=, amount=0, moneyType=mt.unknown, "
         "transactionType=mtt.unknown, transactionSubtype=0, toClubId=0, toClubName=, initPlayerId=0, "
         "initPlayerNick=, initPlayerAvatarId=0, initPlayerDisplayName="},
        {"player at a table", make(Poker::CClubPlayerHistoryInfoForTable{}), 248, "00" + zeros(21) + " 46 5F 00",
         "CClubPlayerHistoryInfoForTable( tableId=0, tableName=, clubId=0, clubName=, gameType=default, lowBet=0, "
         "highBet=0, startedStamp=, endedStamp=, toTable=0, commission=0, fromTable=0, potType=pt.fixed, "
         "moneyType=mt.unknown, sumRake=0)"},
        {"player in a tournament", make(Poker::CClubPlayerHistoryInfoForTournament{}), 248,
         "00" + zeros(12) + " 46" + zeros(5) + " 5F FF FF FF FF FF" + zeros(12),
         "CClubPlayerHistoryInfoForTournament( tournamentId=0, tournamentName=, clubId=0, clubName=, "
         "gameType=default, potType=pt.fixed, startedStamp=, endedStamp=, buyin=0, moneyType=mt.unknown, "
         "place=-1, tournamentType=-1, entryFee=0, sumRebuyFee=0, sumAddonFee=0, commission=0, "
         "mainPrizeAmount=0, secondPrizeAmount=0, bountyPrizeAmount=0, bountyKnockoutWinnerReward=0, "
         "ticketPrice=0, sumAddon=0, sumRebuy=0, bountyKnockoutValue=0)"},
        {"owner table summary at 200", make(Poker::CClubOwnerHistoryInfoForTable{}), 200,
         "00" + zeros(23) + " 46 5F" + zeros(9),
         "CClubOwnerHistoryInfoForTable( tableId=0, tableName=, clubId=0, clubName=, gameType=default, lowBet=0, "
         "highBet=0, sumToTable=0, sumFromTable=0, sumCommission=0, resumeStamp=, playTimeLimit=0, "
         "playersInfoSize=0, potType=pt.fixed, moneyType=mt.unknown, endedStamp=, sumRake=0, sumInsurance=0, "
         "sumBuyIn=0 )"},
        {"owner table summary at 201", make(Poker::CClubOwnerHistoryInfoForTable{}), 201,
         "00" + zeros(23) + " 46 5F" + zeros(10),
         "CClubOwnerHistoryInfoForTable( tableId=0, tableName=, clubId=0, clubName=, gameType=default, lowBet=0, "
         "highBet=0, sumToTable=0, sumFromTable=0, sumCommission=0, resumeStamp=, playTimeLimit=0, "
         "playersInfoSize=0, potType=pt.fixed, moneyType=mt.unknown, endedStamp=, sumRake=0, sumInsurance=0, "
         "sumBuyIn=0, sumOnTable=0 )"},
        {"owner table player at 218", make(Poker::CClubOwnerHistoryPlayerInfoForTable{}), 218, "00" + zeros(26),
         "CClubPlayerHandHistoryPlayerInfoForTable(playerId=0, playerNick=, toTable=0, commission=0, fromTable=0, "
         "startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, sumIns=0, sumOnTable=0, "
         "sumBuyIn=0)"},
        {"owner table player at 219", make(Poker::CClubOwnerHistoryPlayerInfoForTable{}), 219, "00" + zeros(30),
         "CClubPlayerHandHistoryPlayerInfoForTable(playerId=0, playerNick=, toTable=0, commission=0, fromTable=0, "
         "startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, sumIns=0, sumOnTable=0, "
         "sumBuyIn=0, sumIsVpip=0)"},
        {"owner tournament summary", make(Poker::CClubOwnerHistoryInfoForTournament{}), 248,
         "00" + zeros(12) + " 46 5F" + zeros(4) + " FF" + zeros(26),
         "CClubOwnerHistoryInfoForTournament( tournamentId=0, tournamentName=, clubId=0, clubName=, "
         "gameType=default, potType=pt.fixed, moneyType=mt.unknown, tourType=default, startedStamp=, endedStamp=, "
         "initialFunds=0, sumBuyIn=0, sumCommission=0, sumEntryFee=0, sumBountyKnockoutValue=0, sumNumberAddon=0, "
         "sumAddon=0, sumAddonFee=0, sumNumberRebuy=0, sumRebuy=0, sumRebuyFee=0, sumMainPrizeAmount=0, "
         "sumSecondPrizeAmount=0, sumBountyPrizeAmount=0, sumBountyKnockoutWinnerReward=0, sumTicketPrice=0 )"},
        {"owner tournament player", make(Poker::CClubOwnerHistoryPlayerInfoForTournament{}), 248, "00" + zeros(43),
         "CClubPlayerHandHistoryPlayerInfoForTournament(playerId=0, playerNick=, avatarId=0, displayName=, "
         "finishedStamp=, place=0, sumHands=0, finishStack=0, buyIn=0, commission=0, entryFee=0, "
         "bountyKnockoutValue=0, numberAddon=0, sumAddon=0, sumAddonFee=0, numberRebuy=0, sumRebuy=0, "
         "sumRebuyFee=0, mainPrizeAmount=0, secondPrizeAmount=0, bountyPrizeAmount=0, "
         "bountyKnockoutWinnerReward=0, ticketPrice=0)"},
        {"agent's player at 197", make(Poker::CClubPlayerOfAgentInfo{}), 197, agentBytes, agentHead + " )"},
        {"agent's player at 209", make(Poker::CClubPlayerOfAgentInfo{}), 209,
         agentBytes + zeros(1) + " 00 00" + zeros(4) + " 00 00" + zeros(2),
         agentHead +
             ", sumInTournament=0, lastLogin=, lastLoginSessionId=0, lastActivity=, weekSumOnTable=0, "
             "lastWeekSumOnTable=0 )"},
    };
    // The checks are EXPECT, not ASSERT, so one wrong row does not hide the results of the rows
    // after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto record = c.make();
        EXPECT_EQ(hexText(bytesOf(*record, c.version)), c.bytes);
        // The comparison is exact, so the printed name, the spacing and the form of the closing
        // bracket are part of the expectation.
        EXPECT_EQ(str(record->toString(c.version)), c.text);
        // What a new record writes reads back to the same bytes.
        const auto copy = c.make();
        // The target is also new, so the check is that decoding the default bytes leaves a record
        // that still encodes to them.
        readAll(*copy, bytesOf(*record, c.version), c.version);
        EXPECT_EQ(hexText(bytesOf(*copy, c.version)), c.bytes);
    }
}

}  // namespace

}  // namespace zad_club_history_defaults_test
