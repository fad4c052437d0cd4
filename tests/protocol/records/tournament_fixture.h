/*
 * Builds the tournament records and the expected results for version-gate tests. A full record is
 * written at a given version and read into a record filled with other values; the result must
 * equal the full record after applyOldPeerBase or applyOldPeerEx has put in what that version
 * cannot carry. expectGates runs this at a gate and one version below it. A new gated field
 * therefore needs a value in both fill functions, a branch in the old-peer function and a
 * GateCase.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/protocol/records/record_test_util.h"

// Tournament records with every field away from its default, and other records whose values
// a read must replace, shared by the tournament record tests.
namespace tournamenttest
{

inline void fillBase(Poker::CTournamentInfo& t)
{
    // Four different bytes with the top bit set, so a wrong byte order or a signed conversion
    // changes the value.
    t.m_id = 0xA1B2C3D4u;
    // Contains a two-byte character, so its length in bytes differs from its length in characters.
    t.m_name = "Sunday \xC3\xA9vent";
    t.m_state = 'R';
    t.m_start = "2024-06-01 18:00:00";
    t.m_buyIn = 1000;
    t.m_entryFee = 100;
    // The third number is sent only from version 224 on; older peers leave it at 0.
    t.m_plrs = {40, 37, 5};
    t.m_gameType = 'O';
    t.m_moneyType = 'R';
    t.m_carried13 = 8;
    t.m_potType = 'P';
    t.m_tournamentType = 'M';
    t.m_maxPl = 90;
    // Bits at both ends of the word; bit 31 is lost or turns negative if the flags pass through a
    // narrower or signed type.
    t.m_flags = (1u << 1) | (1u << 9) | (1u << 31);
    t.m_flags2 = 1;
    t.m_guaranteedPrizePool = 50000;
    t.m_tblSize = 9;
    t.m_numPlayersWithTickets = 3;
    t.m_numPlayersNotParticipated = 2;
    t.m_numPlayersKicked = 1;
    t.m_prizeDistribution = 'S';
    t.m_carried25 = 'Q';
    t.m_carried26 = 77;
    t.m_playerRegistered = 1;
    t.m_playerReEntryPossible = 1;
    t.m_grantTicketTName = "ticket";
    t.m_entryMethod = 'T';
    t.m_colorMark = "red";
    t.m_grantTicketTId = 12;
    t.m_lvlTime = 600;
    t.m_postAddonLvlTime = 420;
    t.m_style = "{\"label\":\"hot\"}";
    t.m_bntyUseKnockout = 1;
    t.m_bntyKnockoutValue = 250;
    t.m_bntyUseProgressiveKnockout = 1;
    t.m_bntyProgressiveKnockoutPart = 0.5;
    t.m_bntyUseBounty = 1;
    t.m_bntyBountyValue = 300;
    t.m_bntyUseBountyPro = 1;
    t.m_bntyBountyProValue = 400;
    t.m_bntyMoneyType = 'R';
    t.m_maxEntries = 3;
    t.m_entryUnionNumPlayers = 27;
    t.m_fastFoldOccupancy = 11;
    t.m_fastFoldMinPlayers = 4;
    t.m_fastFoldFinalStageNumPlayers = 9;
    t.m_reEntryTimeLimit = 3600;
    t.m_useSeparateBuyInForReEntry = true;
    // The amounts 500 and 7 take three bytes and one byte on the wire, which the size counted at
    // gate 221 depends on.
    t.m_reEntryBuyIn = 500;
    t.m_useSeparateEntryFeeForReEntry = true;
    t.m_reEntryEntryFee = 7;
    t.m_gameServerId = 0x5EC0DE01u;
    // The values need one, two and three bytes, so a list element narrowed to 8 or 16 bits would
    // be caught.
    t.m_groupActivities = {3, 300, 70000};
    t.m_mixedGameTypeName = "HORSE";
    t.m_ipRestrictionMode = 'I';
    t.m_gpsRestrictionMode = 'G';
    t.m_chineseContinuousPlay = 'C';
    t.m_handForHandMode = 'H';
    t.m_needClubOwnerConfirm = true;
    t.m_club = 44;
    // Equality skips this field, so expectSameRecord compares it separately.
    t.m_clubBuyinCommission = 20;
    t.m_playingTimeLimit = 7200;
    t.m_gameAnteType = 'B';
    // A different repeated digit for each of these fields makes two swapped ones visible.
    t.m_mphTemplateTournamentId = 0x11111111u;
    t.m_mphPeriodBetweenSubphases = 0x22222222u;
    t.m_mphPhaseNumber = 0x33333333u;
    t.m_mphSubphaseNumber = 0x44444444u;
    t.m_mphNumSubphases = 0x55555555u;
    t.m_mphLimitNumLevels = 0x66666666u;
    t.m_mphFinalTournamentId = 0x77777777u;
    t.m_mphSubphasesFinalDate = "2024-06-01 12:00:00";
    t.m_prizeTableName = "Sunday";
    t.m_tokenPrizeMoneyType = 'f';
    t.m_tokenPrizeAmount = 2500;
    t.m_tokenPrizeTicketPrice = 11;
    // One pair of one-letter texts: a count byte and two texts of 2 + 1 bytes are the 7 bytes
    // gained at gate 217.
    t.attributeList().add("k", "v");
}

inline void fillEx(Poker::CTournamentInfoEx& t)
{
    // The lobby part is filled first, so an extended record passes the same lobby checks as a
    // plain one.
    fillBase(t);
    t.m_lvl = 4;
    t.m_le = "le";
    t.m_seatTime = 91;
    t.m_playTime = 1801;
    t.m_brTime = 241;
    t.m_regPeriod = 5;
    t.m_minPlrs = 3;
    t.m_startFunds = 1500;
    t.m_regDate = "2024-05-30 10:00:00";
    t.m_sngCancelDate = "2024-06-02 10:00:00";
    t.m_carriedEx11 = 111;
    t.m_carriedEx12 = 0xBEEF;
    t.m_carriedEx13 = 113;
    t.m_carriedEx14 = 1400;
    t.m_carriedEx15 = 'R';
    // Negative here and in lstEndDuration below, so reading either as unsigned would show.
    t.m_carriedEx16 = -16;
    t.m_carriedEx17 = 117;
    t.m_carriedEx18 = 118;
    t.m_carriedEx19 = "c19";
    t.m_carriedEx20 = 'Z';
    t.m_requirePlayerTag = 1;
    t.m_tag = "vip";
    t.m_levelChangeAmount = 5;
    t.m_levelChangeCount = 2;
    t.m_numRebuyAllowed = 2;
    t.m_rebuyTimeLimit = 60;
    t.m_rebuyHiChipsAmountThreshold = 1500;
    t.m_rebuyChipsAmount = 1500;
    t.m_rebuyChipsCost = 1000;
    t.m_addonTimeLimit = 90;
    t.m_addonChipsAmount = 3000;
    t.m_addonChipsCost = 1000;
    t.m_extraBuyIn = 250;
    t.m_virtualPrizePool = 99;
    t.m_numberOfRebuyMade = 6;
    t.m_numberOfAddonMade = 7;
    t.m_lateRegistrationTimeLimit = 1200;
    t.m_ticketDistribution = 'X';
    t.m_ticketPrice = 1100;
    t.m_specialPrizeDescription = "car";
    t.m_sharedPrizeType = 'I';
    t.m_playingTimeoutPrizeType = 'E';
    t.m_ownerId = 8;
    t.m_ownerGuaranteedPrizeTransactionId = 9;
    t.m_ownerPrize2TransactionId = 10;
    t.m_finishLRAfterFPLT = 0;
    t.m_finishLRAfterBubble = 1;
    t.m_templateTournamentId = 13;
    t.m_lstBegDate = "2024-06-01 17:00:00";
    t.m_lstEndDuration = -30;
    t.m_lstCancelDuration = 45;
    t.m_shadowCopyPrizePool = 4444;
    t.m_spinTotalPrizeAmount = 5555;
    t.m_spinSelectedPrizeItemIndex = 2;
    t.m_rebuyFee = 100;
    t.m_addonFee = 100;
    t.m_levelTableName = "Turbo";
    t.m_bountyPrizePool = 6000;
    t.m_rummyCardsOnHand = 10;
    t.m_rummyNumDeals = 2;
    t.m_numDecks = 2;
    // Above 255, so a one-byte field could not hold it.
    t.m_shootoutRoundNumber = 300;
    // The sizes at gate 223 depend on these amounts: 100 and 9000 take three bytes each and 30
    // takes one.
    t.m_minCash = 100;
    t.m_maxCash = 9000;
    t.m_avgCash = 30;
    t.m_numTables = 3;
    // Two different places, so a swap of the two array slots is noticed.
    t.m_playerPlace[0] = 2;
    t.m_playerPlace[1] = 5;
    t.m_playerExpectedPlace = 4;
    t.m_playerEntryCnt = 2;
}

inline Poker::CTournamentInfo fullBase()
{
    Poker::CTournamentInfo t;
    fillBase(t);
    return t;
}

inline Poker::CTournamentInfoEx fullEx()
{
    Poker::CTournamentInfoEx t;
    fillEx(t);
    return t;
}

// Values a reader must replace: every gated field differs from both the full record and the
// old-peer value.
inline void fillOther(Poker::CTournamentInfo& t)
{
    t.m_id = 1;
    t.m_name = "other";
    t.m_plrs = {9, 9, 9};
    t.m_flags2 = 9;
    t.m_postAddonLvlTime = 9;
    // A switch has just two values. True equals the full record but differs from the false an
    // older peer implies, so this shows whether the reader resets it.
    t.m_useSeparateBuyInForReEntry = true;
    t.m_reEntryBuyIn = 9;
    t.m_useSeparateEntryFeeForReEntry = true;
    t.m_reEntryEntryFee = 9;
    t.m_groupActivities = {9};
    t.m_handForHandMode = 'Q';
    t.m_mphTemplateTournamentId = 9;
    t.m_mphPeriodBetweenSubphases = 9;
    t.m_mphPhaseNumber = 9;
    t.m_mphSubphaseNumber = 9;
    t.m_mphNumSubphases = 9;
    t.m_mphLimitNumLevels = 9;
    t.m_mphFinalTournamentId = 9;
    t.m_mphSubphasesFinalDate = "other date";
    t.m_prizeTableName = "other table";
    t.m_tokenPrizeMoneyType = 'Q';
    t.m_tokenPrizeAmount = 9;
    t.m_tokenPrizeTicketPrice = 9;
    // The key differs from the full record's, which tells kept attributes from replaced ones:
    // below 217 this pair must survive, from 217 on it must be gone.
    t.attributeList().add("kept", "yes");
}

inline void fillOtherEx(Poker::CTournamentInfoEx& t)
{
    // Sets the lobby fields too, since an extended read has to replace both parts.
    fillOther(t);
    t.m_sngCancelDate = "other cancel";
    t.m_carriedEx18 = 9;
    t.m_minCash = 9;
    t.m_maxCash = 9;
    t.m_avgCash = 9;
    t.m_numTables = 9;
    t.m_playerPlace[0] = 9;
    t.m_playerPlace[1] = 9;
    t.m_playerExpectedPlace = 9;
    t.m_playerEntryCnt = 9;
}

// What a reader of `version` holds after reading the full record written at that version over
// the other record: the old-peer values below each gate, the kept attributes below 217.
inline void applyOldPeerBase(Poker::CTournamentInfo& t, std::uint32_t version)
{
    if (version < 192)
        t.m_postAddonLvlTime = 0;
    if (version < 194)
    {
        t.m_mphTemplateTournamentId = 0;
        t.m_mphPeriodBetweenSubphases = 0;
        t.m_mphPhaseNumber = 0;
        t.m_mphSubphaseNumber = 0;
        t.m_mphNumSubphases = 0;
        t.m_mphLimitNumLevels = 0;
    }
    if (version < 215)
        t.m_prizeTableName = "Default";
    if (version < 217)
    {
        // The reader leaves the attribute list alone below 217, so the expected list comes from a
        // fresh copy of the record that was read over.
        Poker::CTournamentInfo other;
        fillOther(other);
        t.attributeList() = other.attributeList();
    }
    if (version < 221)
    {
        t.m_useSeparateBuyInForReEntry = false;
        t.m_reEntryBuyIn = 0;
        t.m_useSeparateEntryFeeForReEntry = false;
        t.m_reEntryEntryFee = 0;
    }
    if (version < 224)
        t.m_plrs[2] = 0;
    if (version < 234)
    {
        t.m_mphFinalTournamentId = 0;
        t.m_mphSubphasesFinalDate = "";
    }
    if (version < 239)
        t.m_handForHandMode = '_';
    // The unset value of this mode is an underscore, not a zero byte; the token money type below
    // follows the same rule.
    if (version < 242)
    {
        t.m_tokenPrizeMoneyType = '_';
        t.m_tokenPrizeAmount = 0;
        t.m_tokenPrizeTicketPrice = 0;
    }
    if (version < 245)
        t.m_flags2 = 0;
}

inline void applyOldPeerEx(Poker::CTournamentInfoEx& t, std::uint32_t version)
{
    // Has to come first: below 215 it sets the name to "Default", which the next step replaces
    // with the name carried by the extended part.
    applyOldPeerBase(t, version);
    // Older peers send the prize table's name in the extended part.
    if (version < 215)
        t.m_prizeTableName = "Sunday";
    if (version < 223)
    {
        t.m_minCash = 0;
        t.m_maxCash = 0;
        t.m_avgCash = 0;
        t.m_numTables = 0;
        // Places use -1 for not known, while the cash amounts and counts fall back to 0.
        t.m_playerPlace[0] = -1;
        t.m_playerPlace[1] = -1;
        t.m_playerExpectedPlace = -1;
        t.m_playerEntryCnt = 0;
    }
    if (version < 237)
        t.m_carriedEx18 = 0;
    if (version < 244)
        t.m_sngCancelDate = "";
}

// Equal records, and the two fields equality leaves out.
template <class R>
void expectSameRecord(const R& actual, const R& expected, std::uint32_t version)
{
    EXPECT_TRUE(actual == expected) << "version " << version << "\n"
                                    << recordtest::str(actual.toString(version)) << "\n"
                                    << recordtest::str(expected.toString(version));
    EXPECT_EQ(actual.m_updateFlag, expected.m_updateFlag) << version;
    EXPECT_EQ(actual.m_clubBuyinCommission, expected.m_clubBuyinCommission) << version;
}

// A version gate with the bytes the record gains at it (the full record's values).
struct GateCase
{
    std::uint32_t gate;
    // Net growth in bytes for the full record's values; 0 when a field only moves, and bytes
    // dropped at the same gate are subtracted. Changing a value in the fill functions can change
    // it.
    std::uint32_t gained;
};

// At each gate and one below: the size grows by the bytes named, and the bytes read into a
// record holding other values give the full record as a peer of that version sends it.
template <class R, class FillOther, class ApplyOldPeer>
void expectGates(std::initializer_list<GateCase> cases, const R& full, FillOther fillOther,
                 ApplyOldPeer applyOldPeer)
{
    for (const GateCase& c : cases)
    {
        // Subtracting one from the gate needs a gate of at least 1. If the record shrank, the
        // unsigned difference would wrap and fail the check.
        EXPECT_EQ(full.size(c.gate) - full.size(c.gate - 1), c.gained) << "gate " << c.gate;
        for (std::uint32_t version : {c.gate - 1, c.gate})
        {
            const recordtest::Bytes bytes = recordtest::bytesOf(full, version);
            // A new target for each version, so nothing read at the lower version can hide a field
            // that the higher one misses.
            R back;
            fillOther(back);
            recordtest::readAll(back, bytes, version);
            // Starts from what was written and removes what this version lacks, instead of
            // starting from the bytes, so the expectation does not depend on the reader.
            R expected = full;
            applyOldPeer(expected, version);
            expectSameRecord(back, expected, version);
        }
    }
}

}  // namespace tournamenttest
