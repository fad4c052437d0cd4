/*
 * Checks what freshly constructed records look like on the wire and as text, driven by one table
 * of cases. A case holds a factory, a protocol version, the expected byte count and, optionally,
 * the expected text. The loop builds a record, serialises it at that version, compares size and
 * text, then reads the bytes into a second record and serialises that again. The same version has
 * to be used for writing, text and reading, because the layout depends on it.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/batch_transaction_item.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/spin_tournament_bank_info.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "protocol/records/transaction_notification_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_union_and_transaction_defaults_test
{

namespace
{

using namespace recordtest;

class UnionAndTransactionDefaults : public ::testing::Test
{
protected:
    // Runs once, before the first case of the suite, so the value-to-text converters are set up
    // before toString writes entries such as potType=pt.fixed.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The default record of each kind: its bytes at a version and its whole text at that version.
TEST_F(UnionAndTransactionDefaults, BytesAndTexts)
{
    // The 201 and 202 pairs pin down a version boundary. From 201 to 202 the summary grows from 27
    // to 29 bytes and the row from 31 to 33, while the text gains sumInsuranceFee and
    // sumInsuranceClaimback: two zero fields, two more bytes.
    const struct
    {
        const char* name;
        // A factory rather than a ready record, because the loop needs two independent instances
        // per case. Returning the base pointer lets unrelated record types share one table.
        std::function<std::unique_ptr<Poker::ISerializable>()> make;
        std::uint32_t version;
        std::size_t bytes;
        // Null means that the text is not compared; the union record at 250 uses this to check
        // just that its size is still 78 bytes.
        const char* text;
    } cases[] = {
        {"union", [] { return std::make_unique<Poker::CClubUnionInfo>(); }, 1, 78,
         "ClubUnionInfo( id=0, name=, createdStamp=0000-00-00 00:00:00, unionOwnerClubId=0, "
         "gamePermissionSchema=85, archived=0, searchId=0, maxClubsPerUnion=0, tableCreationComissionPart=0, "
         "tournamentCreationComissionPart=0, groupActivityId=0, unionPlayerId=0, maxRoleForUnionMembers=88, "
         "allowClubPurchaseChipsInUnion=88, allowTransferFromUnionToClub=88, useSeparateJackpotBank=0, "
         "badBeatJackpot=0, brenmoorBoardJackpot=0, smartJackpot=0, badBeatBrenmoorBoardJackpot=0, "
         "jackpotAutoTopUp=0, balanceListSize=0 )"},
        {"union at 250", [] { return std::make_unique<Poker::CClubUnionInfo>(); }, 250, 78, nullptr},
        {"tbt summary 202", [] { return std::make_unique<Poker::CTbtHistoryInfoForTable>(); }, 202, 29,
         "CTbtHistoryInfoForTable( tableId=0, tableName=, gameType=default, lowBet=0, highBet=0, "
         "sumToTable=0, "
         "sumFromTable=0, resumeStamp=, playTimeLimit=0, playersInfoSize=0, potType=pt.fixed, "
         "moneyType=mt.unknown, endedStamp=, sumRake=0, maxPot=0, sumInsuranceFee=0, sumInsuranceClaimback=0 "
         ")"},
        {"tbt summary 201", [] { return std::make_unique<Poker::CTbtHistoryInfoForTable>(); }, 201, 27,
         "CTbtHistoryInfoForTable( tableId=0, tableName=, gameType=default, lowBet=0, highBet=0, "
         "sumToTable=0, "
         "sumFromTable=0, resumeStamp=, playTimeLimit=0, playersInfoSize=0, potType=pt.fixed, "
         "moneyType=mt.unknown, endedStamp=, sumRake=0, maxPot=0 )"},
        {"tbt row 202", [] { return std::make_unique<Poker::CTbtHistoryPlayerInfoForTable>(); }, 202, 33,
         "CClubPlayerHandHistoryPlayerInfo(playerId=0, playerEntryIdx=0, playerNick=, toTable=0, "
         "fromTable=0, "
         "startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, leaveMethod=_, "
         "leaveAmount=0, maxPot=0, sumOnTable=0, sumInsuranceFee=0, sumInsuranceClaimback=0)"},
        {"tbt row 201", [] { return std::make_unique<Poker::CTbtHistoryPlayerInfoForTable>(); }, 201, 31,
         "CClubPlayerHandHistoryPlayerInfo(playerId=0, playerEntryIdx=0, playerNick=, toTable=0, "
         "fromTable=0, "
         "startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, leaveMethod=_, "
         "leaveAmount=0, maxPot=0, sumOnTable=0)"},
        {"batch item", [] { return std::make_unique<Poker::CBatchTransactionItem>(); }, 250, 20,
         "CBatchTransactionItem( playerId=0, moneyType=80, amount=0, subtype=0, notes=, isReverse=0, "
         "isResultSuccess=0, resultText=, resultTransactionId=0)"},
        {"notification", [] { return std::make_unique<Poker::CTransactionNotificationInfo>(); }, 250, 27,
         "CTransactionNotificationInfo( transactionType=0 transactionSubType=0 playerId=0 externalId= "
         "externalSystemCode= amount=0 createdStamp= paramTableId=0 paramTournamentId=0)"},
        {"bank", [] { return std::make_unique<Poker::CSpinTournamentBankInfo>(); }, 250, 17,
         "CSpinTournamentBankInfo( id=0, moneyType=95, prizeTable=Default, pool=0, poolUpperLimit=0, "
         "autoTopUp=0)"},
    };
    for (const auto& c : cases)
    {
        // Names the case in failure messages, since the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        const auto record = c.make();
        const Bytes bytes = bytesOf(*record, c.version);
        EXPECT_EQ(bytes.size(), c.bytes);
        if (c.text != nullptr)
        {
            EXPECT_EQ(str(record->toString(c.version)), c.text);
        }

        // The default bytes read back into a fresh record give the same bytes.
        const auto back = c.make();
        // Comparing the bytes again, rather than the records, needs no equality operator on the
        // record types.
        readAll(*back, bytes, c.version);
        EXPECT_EQ(bytesOf(*back, c.version), bytes);
    }
}

}  // namespace

}  // namespace zad_union_and_transaction_defaults_test
