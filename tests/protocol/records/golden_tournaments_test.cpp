// Golden wire forms and texts of the tournament records (tickets, lobby statistics, prize
// distributions, exchange rates, shoot-out rounds, tournament history, bounties and seating):
// every field set to a value of its own, the bytes written out from the field tables below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/bounty_knockout_info.h"
#include "protocol/records/bounty_player_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/lobby_stat_detail.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/prize_config.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_group_activity_assignement_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_player_seated_down.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/tournament_shootout_round_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_tournaments_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// A tournament with every field set, also the base part of the extended record.
void fillTournament(Poker::CTournamentInfo& r)
{
    // In this record most string suffixes and the thousands of an amount give the field's place in
    // the wire table, counting the retired rows too. "Name3" is the third row, -6007 (buyIn) the
    // sixth, "GrantT29" the twenty-ninth and 80007 the eightieth. When two fields of one type get
    // swapped, the wrong value in the failure therefore tells which row it came from. Keep the
    // scheme when adding fields, and never reuse a value.
    r.m_id = 268501507;
    // Stored as a character with the value 1, not the digit '1', and matched by a chr row. The
    // expected text has no place for it, so the wire row alone guards this field.
    r.m_updateFlag = 1;
    r.m_name = CStringUtf8("Name3");
    r.m_state = 'B';
    r.m_start = CStringUtf8("2026-06-06 10:05:00");
    // The negative amount proves that the sign survives the trip, while the entry fee next to it
    // covers a positive one. Neither of the two shows up in the expected text, which goes from the
    // start time straight to the table size, so a mistake in them is seen in the bytes alone.
    r.m_buyIn = -6007;
    r.m_entryFee = 7007;
    // The slots are filled in wire order, which is 1, 2, 0 and not 0, 1, 2. The text prints them
    // by index instead, as plrs=1011110/1008888/269029915. Slot 2 is also gated at 224, so for
    // older versions slot 0 directly follows slot 1.
    r.m_plrs[1] = 1008888;
    r.m_plrs[2] = 269029915;
    r.m_plrs[0] = 1011110;
    r.m_gameType = 'C';
    r.m_moneyType = 'E';
    // 200 does not fit a signed byte, so a reader or writer that treats this field as signed would
    // give -56 instead. The field is missing from the text, as are m_carried25 and m_carried26.
    r.m_carried13 = 200;
    r.m_potType = 'G';
    r.m_tournamentType = 'J';
    r.m_maxPl = 1017776;
    // In hex this is 0x10112233, four different bytes, so a swapped byte order or a shortened
    // write cannot give the same result. The text never shows the flags as a number; it ends with
    // a bracketed row of short marks instead.
    r.m_flags = 269558323;
    // This row has the highest gate in the table, 245. A version below that goes straight from the
    // flags to the guaranteed prize pool.
    r.m_flags2 = 1019998;
    // Missing from the expected text, so the amount row is what pins both its value and its
    // position after the second flags word.
    r.m_guaranteedPrizePool = 19007;
    r.m_tblSize = 1022220;
    r.m_numPlayersWithTickets = 269822527;
    r.m_numPlayersNotParticipated = 1024442;
    r.m_numPlayersKicked = 269954629;
    // The text shows this character by its code, prizeDistribution=75 for 'K', and does the same
    // for the entry method, 78 for 'N'. Most of the other character fields print as letters, such
    // as state=B, so the style has to be looked up for each field before the expected text is
    // edited.
    r.m_prizeDistribution = 'K';
    r.m_carried25 = 'L';
    r.m_carried26 = 1028886;
    // A boolean row takes a label and no value, and the fields matched by such rows are all set to
    // true here. Leaving one at false would make the record disagree with its row.
    r.m_playerRegistered = 1;
    r.m_playerReEntryPossible = 1;
    r.m_grantTicketTName = CStringUtf8("GrantT29");
    r.m_entryMethod = 'N';
    r.m_colorMark = CStringUtf8("ColorM31");
    r.m_grantTicketTId = 1035552;
    r.m_lvlTime = 270615139;
    // Gated at 192, the lowest gate in this table. Below that version the style string follows the
    // level time directly.
    r.m_postAddonLvlTime = 1037774;
    r.m_style = CStringUtf8("Style35");
    r.m_bntyUseKnockout = 1;
    r.m_bntyKnockoutValue = 37007;
    r.m_bntyUseProgressiveKnockout = 1;
    // 0.375 is 3/8 and has an exact binary form, so the eight bytes and the printed 0.375 can both
    // be compared without rounding. A value such as 0.1 would make the comparison depend on how
    // the number is rounded.
    r.m_bntyProgressiveKnockoutPart = 0.375;
    r.m_bntyUseBounty = 1;
    r.m_bntyBountyValue = 41007;
    r.m_bntyUseBountyPro = 1;
    r.m_bntyBountyProValue = 43007;
    r.m_bntyMoneyType = 'Q';
    r.m_maxEntries = 271407751;
    r.m_entryUnionNumPlayers = 1051106;
    r.m_fastFoldOccupancy = 271539853;
    r.m_fastFoldMinPlayers = 1053328;
    r.m_fastFoldFinalStageNumPlayers = 271671955;
    r.m_reEntryTimeLimit = 1055550;
    // These four re-entry fields, two switches each followed by its amount, enter the wire
    // together at version 221. They are set as switch and amount pairs so that a mix-up between
    // the buy-in and the fee shows: 52007 against -54007.
    r.m_useSeparateBuyInForReEntry = true;
    r.m_reEntryBuyIn = 52007;
    r.m_useSeparateEntryFeeForReEntry = true;
    r.m_reEntryEntryFee = -54007;
    r.m_gameServerId = 272068261;
    // Given out of order on purpose: the wire rows and the text both list 7 before 300, so the
    // record has to deliver the ids in ascending order whatever order they were put in. The text
    // reads groupActivities=7,300, which is two ids and not one number. 300 is also too large for
    // a single byte.
    r.m_groupActivities = {300, 7};
    r.m_mixedGameTypeName = CStringUtf8("MixedG57");
    r.m_ipRestrictionMode = 'R';
    r.m_gpsRestrictionMode = 'U';
    r.m_chineseContinuousPlay = 'V';
    // Its gate is 239, while the neighbours on both sides have none. For an older version the
    // bytes close up, and the club owner confirmation comes right after the Chinese continuous
    // play character.
    r.m_handForHandMode = 'W';
    r.m_needClubOwnerConfirm = true;
    r.m_club = 272596669;
    r.m_clubBuyinCommission = 64007;
    r.m_playingTimeLimit = 272728771;
    r.m_gameAnteType = 'X';
    // Start of the multi-phase block. Its rows are gated at 194, apart from the final tournament
    // id and the final date, which come in at 234. The two retired lists between these rows are
    // not fields of this filler, since they are expected to be written empty.
    r.m_mphTemplateTournamentId = 272860873;
    r.m_mphPeriodBetweenSubphases = 272992975;
    r.m_mphPhaseNumber = 1077770;
    r.m_mphSubphaseNumber = 273125077;
    r.m_mphNumSubphases = 1079992;
    r.m_mphLimitNumLevels = 273257179;
    // This id and the date after it take over at 234, the version in which the two empty lists of
    // the same block stop being sent. Version 233 therefore has the lists and not these two, and
    // version 234 has these two and not the lists.
    r.m_mphFinalTournamentId = 273389281;
    r.m_mphSubphasesFinalDate = CStringUtf8("2026-05-21 10:16:00");
    // The table name has two places on the wire. From version 215 it is sent here in the base
    // part; before that it is sent much later, among the fields of the extended record. The same
    // "PrizeT77" is expected in both places, so changing it here means changing both rows.
    r.m_prizeTableName = CStringUtf8("PrizeT77");
    // The three token prize fields arrive together at version 242, so a reader of an older version
    // finds the attribute count directly after the prize table name.
    r.m_tokenPrizeMoneyType = 'Y';
    r.m_tokenPrizeAmount = 79007;
    r.m_tokenPrizeTicketPrice = 80007;
    // One pair gives a count of 1, then the key, then the value, all gated at 217. The text shows
    // the pair as attributes=[colour:gold]. Below 217 even the count is absent, so nothing marks
    // the list as empty.
    r.attributeList().add(CStringUtf8("colour"), CStringUtf8("gold"));
}

// Expected wire rows for the values of fillTournament, in the order the bytes are written. The
// function returns a fresh table each time because three cases build on it: the plain tournament,
// the extended one and the cache form. A change here moves the bytes of all three.
Table tournamentFields()
{
    // The order of the rows is the wire format itself, so a new field goes where the record writes
    // it and not where it reads well. gate(n) marks a row present from version n on, and
    // retiredIn(n) one that is gone from version n. At version 220, for example, the attributes
    // (217) are present, but the re-entry prices (221) and plrs[2] (224) are not. No single
    // version has every row, since the retired lists end at 234 and flags2 begins at 245.
    return {
        u32("id", 268501507),
        chr("update flag", 1),
        str("name", "Name3"),
        chr("state", 'B'),
        str("start", "2026-06-06 10:05:00"),
        amount("buyIn", -6007),
        amount("entryFee", 7007),
        u32("plrs[1] entries", 1008888),
        u32("plrs[2] reEntries", 269029915).gate(224),
        u32("plrs[0]", 1011110),
        chr("GT", 'C'),
        chr("MT", 'E'),
        u8("row13", 200),
        chr("PT", 'G'),
        chr("TT", 'J'),
        u32("maxPl", 1017776),
        u32("flags", 269558323),
        u32("flags2", 1019998).gate(245),
        amount("guaranteedPrizePool", 19007),
        u32("tblSize", 1022220),
        u32("numPlayersWithTickets", 269822527),
        u32("numPlayersNotParticipated", 1024442),
        u32("numPlayersKicked", 269954629),
        chr("prizeDistribution", 'K'),
        chr("row25", 'L'),
        u32("row26", 1028886),
        boolean("playerRegistered"),
        boolean("playerReEntryPossible"),
        str("grantTicketTName", "GrantT29"),
        chr("entryMethod", 'N'),
        str("colorMark", "ColorM31"),
        u32("grantTicketTId", 1035552),
        u32("lvlTime", 270615139),
        u32("postAddonLvlTime", 1037774).gate(192),
        str("style", "Style35"),
        boolean("bnty_useKnockout"),
        amount("bnty_knockoutValue", 37007),
        boolean("bnty_useProgressiveKnockout"),
        f64("bnty_progressiveKnockoutPart", 0.375),
        boolean("bnty_useBounty"),
        amount("bnty_bountyValue", 41007),
        boolean("bnty_useBountyPro"),
        amount("bnty_bountyProValue", 43007),
        chr("bnty_MoneyType", 'Q'),
        u32("maxEntries", 271407751),
        u32("entryUnionNumPlayers", 1051106),
        u32("fastFoldOccupancy", 271539853),
        u32("fastFoldMinPlayers", 1053328),
        u32("fastFoldFinalStageNumPlayers", 271671955),
        u32("reEntryTimeLimit", 1055550),
        boolean("useSeparateBuyInForReEntry").gate(221),
        amount("reEntryBuyIn", 52007).gate(221),
        boolean("useSeparateEntryFeeForReEntry").gate(221),
        amount("reEntryEntryFee", -54007).gate(221),
        u32("gameServerId", 272068261),
        count("groupActivities", Form::varu, 2),
        varu("groupActivities[0]", 7),
        varu("groupActivities[1]", 300),
        str("mixedGameTypeName", "MixedG57"),
        chr("ipRestrictionMode", 'R'),
        chr("gpsRestrictionMode", 'U'),
        chr("chineseContinuousPlay", 'V'),
        chr("handForHandMode", 'W').gate(239),
        boolean("needClubOwnerConfirm"),
        u32("club", 272596669),
        amount("clubBuyinCommission", 64007),
        u32("playingTimeLimit", 272728771),
        chr("gameAnteType", 'X'),
        u32("mphTemplateTournamentId", 272860873).gate(194),
        count("retired68", Form::u32, 0).gate(194).retiredIn(234),
        u32("mphPeriodBetweenSubphases", 272992975).gate(194),
        u32("mphPhaseNumber", 1077770).gate(194),
        u32("mphSubphaseNumber", 273125077).gate(194),
        u32("mphNumSubphases", 1079992).gate(194),
        u32("mphLimitNumLevels", 273257179).gate(194),
        count("retired74", Form::u32, 0).gate(194).retiredIn(234),
        u32("mphFinalTournamentId", 273389281).gate(234),
        str("mphSubphasesFinalDate", "2026-05-21 10:16:00").gate(234),
        str("prizeTableName", "PrizeT77").gate(215),
        chr("tokenPrizeMoneyType", 'Y').gate(242),
        amount("tokenPrizeAmount", 79007).gate(242),
        amount("tokenPrizeTicketPrice", 80007).gate(242),
        count("attributes", Form::varu, 1).gate(217),
        str("attributes[0].key", "colour").gate(217),
        str("attributes[0].value", "gold").gate(217),
    };
}

// An extended tournament: the tournament above and the fields of play, also the base of the
// servers' cache form.
void fillTournamentEx(Poker::CTournamentInfoEx& r)
{
    // The base part has to be filled here because the extended table starts with the base rows.
    // The call works on the same object through its base class, so the fields set below are added
    // to it and nothing is overwritten.
    fillTournament(r);
    // From here the numbering of the values starts again at 101 for the first extended field:
    // "Le102" is the second row, -108007 the eighth and "Tag122" the twenty-second. It keeps the
    // values apart from those of the base part, so a base field that lands in an extended place is
    // noticed.
    r.m_lvl = 111;
    r.m_le = CStringUtf8("Le102");
    r.m_seatTime = 1114433;
    r.m_playTime = 275277928;
    r.m_brTime = 1116655;
    r.m_regPeriod = 275409514;
    r.m_minPlrs = 1118877;
    r.m_startFunds = -108007;
    r.m_regDate = CStringUtf8("2026-02-26 10:49:00");
    // Gated at 244, so versions before that go from the registration date straight to
    // m_carriedEx11. The two dates differ in day and minute, which tells a missing row from a
    // swapped one.
    r.m_sngCancelDate = CStringUtf8("2026-03-27 10:50:00");
    // The run of m_carriedEx fields from here to 20 does not appear in the expected text, which
    // jumps from the cancel date to the later lstBegDate. The wire rows are their sole check, so
    // types and widths matter most here.
    r.m_carriedEx11 = 1123321;
    // A two-byte field: 2456 is 0x0998, whose bytes differ, so both the width and the byte order
    // are checked. Stored in one byte it would be cut to 0x98, or 152.
    r.m_carriedEx12 = 2456;
    r.m_carriedEx13 = 1125543;
    // Sent in the variable-length unsigned form. 314 is above 255, so it cannot pass through a
    // single byte unnoticed.
    r.m_carriedEx14 = 314;
    r.m_carriedEx15 = 'a';
    r.m_carriedEx16 = 116007;
    r.m_carriedEx17 = 1129987;
    // Gated at 237, unlike the carried fields around it. Below that version m_carriedEx19 follows
    // m_carriedEx17.
    r.m_carriedEx18 = 276199030;
    r.m_carriedEx19 = CStringUtf8("Carrie119");
    r.m_carriedEx20 = 'b';
    r.m_requirePlayerTag = 1;
    r.m_tag = CStringUtf8("Tag122");
    // The wire has this amount and the count after it, while the text prints neither number and
    // shows a single levelChange=67 in their place. Whoever changes these two values has to check
    // that part of the text as well.
    r.m_levelChangeAmount = -123007;
    r.m_levelChangeCount = 276593788;
    r.m_numRebuyAllowed = 1138875;
    r.m_rebuyTimeLimit = 276725374;
    r.m_rebuyHiChipsAmountThreshold = 127007;
    r.m_rebuyChipsAmount = 128007;
    r.m_rebuyChipsCost = -129007;
    r.m_addonTimeLimit = 276988546;
    r.m_addonChipsAmount = 131007;
    r.m_addonChipsCost = -132007;
    r.m_extraBuyIn = 133007;
    r.m_virtualPrizePool = 134007;
    r.m_numberOfRebuyMade = 1149985;
    r.m_numberOfAddonMade = 277383304;
    r.m_lateRegistrationTimeLimit = 1152207;
    // Printed by its code, ticketDistribution=99 for 'c', while the shared prize type and the
    // playing timeout prize type a few lines further down print as the letters d and e.
    r.m_ticketDistribution = 'c';
    r.m_ticketPrice = 139007;
    // Before version 215 the prize table name sits between the ticket price and this description.
    // The name is set in the base part, so there is no line for it here even though the extended
    // table has a row for it.
    r.m_specialPrizeDescription = CStringUtf8("Specia141");
    r.m_sharedPrizeType = 'd';
    r.m_playingTimeoutPrizeType = 'e';
    r.m_ownerId = 277909648;
    r.m_ownerGuaranteedPrizeTransactionId = 1161095;
    r.m_ownerPrize2TransactionId = 278041234;
    r.m_finishLRAfterFPLT = 1;
    r.m_finishLRAfterBubble = 1;
    r.m_templateTournamentId = 1165539;
    r.m_lstBegDate = CStringUtf8("2026-07-11 10:30:00");
    // The durations go out as signed 32-bit numbers, unlike the unsigned times set earlier.
    // Negative values are used because a positive one would look the same in both forms and would
    // not show a wrong type.
    r.m_lstEndDuration = -2167761;
    r.m_lstCancelDuration = -2168872;
    r.m_shadowCopyPrizePool = -153007;
    r.m_spinTotalPrizeAmount = 154007;
    // Another signed 32-bit field, so a negative index must come through the wire and the text
    // unchanged, as -2172205.
    r.m_spinSelectedPrizeItemIndex = -2172205;
    r.m_rebuyFee = -156007;
    r.m_addonFee = 157007;
    // The text prints this name early, right after the ticket price, although on the wire it comes
    // after the add-on fee. Text order and wire order are separate facts and have to be kept up
    // separately.
    r.m_levelTableName = CStringUtf8("LevelT158");
    r.m_bountyPrizePool = -159007;
    // The wire order is cards, deals, decks, as set here; the text puts the number of decks first.
    r.m_rummyCardsOnHand = 278962336;
    r.m_rummyNumDeals = 1178871;
    r.m_numDecks = 279093922;
    // A variable-length value with no gate, the last row that is sent for every version. The eight
    // fields set below it are all gated at 223.
    r.m_shootoutRoundNumber = 363;
    // The cash figures, the table count and the places form one block gated at 223. Below that
    // version the extended record ends with the shoot-out round number, and the cache form goes on
    // from there with its own dates.
    r.m_minCash = 164007;
    r.m_maxCash = -165007;
    r.m_avgCash = 166007;
    r.m_numTables = 367;
    // The places use the signed variable-length form, the sole use of it in these tables. Negative
    // values are needed here, since a positive place would not prove that the sign is encoded. The
    // text joins the two slots as playerPlace=-318/-319.
    r.m_playerPlace[0] = -318;
    r.m_playerPlace[1] = -319;
    r.m_playerExpectedPlace = -320;
    // Unsigned again, directly after three signed variable-length values. Picking the wrong one of
    // the two forms for it would change the bytes.
    r.m_playerEntryCnt = 371;
}

// Expected wire rows for fillTournamentEx, used by the extended tournament and, with four more
// rows, by the cache form.
Table tournamentExFields()
{
    // The sum puts the base rows first, because the record writes its base part before its own
    // fields. The later prize table name row is the old place of the base field: at version 214 it
    // is sent here and not in the base part, at 215 the other way round. Gated rows such as that
    // of sngCancelDate simply drop out, and the rows after them move up.
    return tournamentFields() + Table{
                                    u8("lvl", 111),
                                    str("le", "Le102"),
                                    u32("seatTime", 1114433),
                                    u32("playTime", 275277928),
                                    u32("brTime", 1116655),
                                    u32("regPeriod", 275409514),
                                    u32("minPlrs", 1118877),
                                    amount("startFunds", -108007),
                                    str("regDate", "2026-02-26 10:49:00"),
                                    str("sngCancelDate", "2026-03-27 10:50:00").gate(244),
                                    u32("carriedEx11", 1123321),
                                    u16("carriedEx12", 2456),
                                    u32("carriedEx13", 1125543),
                                    varu("carriedEx14", 314),
                                    chr("carriedEx15", 'a'),
                                    amount("carriedEx16", 116007),
                                    u32("carriedEx17", 1129987),
                                    u32("carriedEx18", 276199030).gate(237),
                                    str("carriedEx19", "Carrie119"),
                                    chr("carriedEx20", 'b'),
                                    boolean("requirePlayerTag"),
                                    str("tag", "Tag122"),
                                    amount("levelChangeAmount", -123007),
                                    u32("levelChangeCount", 276593788),
                                    u32("numRebuyAllowed", 1138875),
                                    u32("rebuyTimeLimit", 276725374),
                                    amount("rebuyHiChipsAmountThreshold", 127007),
                                    amount("rebuyChipsAmount", 128007),
                                    amount("rebuyChipsCost", -129007),
                                    u32("addonTimeLimit", 276988546),
                                    amount("addonChipsAmount", 131007),
                                    amount("addonChipsCost", -132007),
                                    amount("extraBuyIn", 133007),
                                    amount("virtualPrizePool", 134007),
                                    u32("numberOfRebuyMade", 1149985),
                                    u32("numberOfAddonMade", 277383304),
                                    u32("lateRegistrationTimeLimit", 1152207),
                                    chr("ticketDistribution", 'c'),
                                    amount("ticketPrice", 139007),
                                    str("prizeTableName (before 215)", "PrizeT77").retiredIn(215).again(),
                                    str("specialPrizeDescription", "Specia141"),
                                    chr("sharedPrizeType", 'd'),
                                    chr("playingTimeoutPrizeType", 'e'),
                                    u32("ownerId", 277909648),
                                    u32("ownerGuaranteedPrizeTransactionId", 1161095),
                                    u32("ownerPrize2TransactionId", 278041234),
                                    boolean("finishLRAfterFPLT"),
                                    boolean("finishLRAfterBubble"),
                                    u32("templateTournamentId", 1165539),
                                    str("lstBegDate", "2026-07-11 10:30:00"),
                                    i32("lstEndDuration", -2167761),
                                    i32("lstCancelDuration", -2168872),
                                    amount("shadowCopyPrizePool", -153007),
                                    amount("spinTotalPrizeAmount", 154007),
                                    i32("spinSelectedPrizeItemIndex", -2172205),
                                    amount("rebuyFee", -156007),
                                    amount("addonFee", 157007),
                                    str("levelTableName", "LevelT158"),
                                    amount("bountyPrizePool", -159007),
                                    u32("rummyCardsOnHand", 278962336),
                                    u32("rummyNumDeals", 1178871),
                                    u32("numDecks", 279093922),
                                    varu("shootoutRoundNumber", 363),
                                    amount("minCash", 164007).gate(223),
                                    amount("maxCash", -165007).gate(223),
                                    amount("avgCash", 166007).gate(223),
                                    varu("numTables", 367).gate(223),
                                    vars("playerPlace[0]", -318).gate(223),
                                    vars("playerPlace[1]", -319).gate(223),
                                    vars("playerExpectedPlace", -320).gate(223),
                                    varu("playerEntryCnt", 371).gate(223),
                                };
}

// A shoot-out table with one player, also checked on their own and inside a round.
void fillShootoutPlayer(Poker::CTournamentShootoutRoundPlayerInfo& r)
{
    // The four bytes 21 22 23 24 all differ, so a reversed order is visible at once. The text
    // prints the id in decimal, 555885348, which has to be worked out anew when the hex value
    // changes.
    r.m_pid = 0x21222324;
    r.m_idx = 4;
    // Negative, to check the sign of the amount in a record that is also nested two levels deep
    // inside a round.
    r.m_cash = -15000;
    r.m_status = 9;
}

// The prefix goes in front of each label and does not affect the bytes. With "" the first row is
// "pid", inside a table it is "players[0].pid", and inside a round "tables[0].players[0].pid", so
// a failure names the exact element.
Table shootoutPlayerFields(const std::string& at)
{
    return {
        u32(at + "pid", 0x21222324),
        u8(at + "idx", 4),
        amount(at + "cash", -15000),
        u8(at + "status", 9),
    };
}

void fillShootoutTable(Poker::CTournamentShootoutRoundTableInfo& r)
{
    // Printed in decimal as 825373492. Its bytes, 31 to 34, share none with those of the player
    // id, so a table id read in the place of a player id stands out.
    r.m_tableId = 0x31323334;
    // Batch and count are two separate variable-length values on the wire, but the text joins them
    // as batch=130/7. 130 is above 127, so it does not fit in seven bits.
    r.m_batch = 130;
    r.m_batchCount = 7;
    r.m_started = CStringUtf8("2026-02-03 04:05:06");
    r.m_ended = CStringUtf8("2026-02-03 05:06:07");
    // The list has to be given its size before the element is filled, since indexing does not make
    // it grow. The same number is written out in the players count row; adding a second player
    // means changing that count, adding its rows and extending the text.
    r.m_players.resize(1);
    fillShootoutPlayer(r.m_players[0]);
}

// Rows for fillShootoutTable. The player rows are joined on after the count, with the prefix
// passed down and extended, so the player layout is written in one place for all three shoot-out
// cases.
Table shootoutTableFields(const std::string& at)
{
    // The count comes straight before the elements and in the variable-length form. Other records
    // in this test, such as the level and prize configurations, write their counts as fixed 32-bit
    // numbers, so the form cannot be taken over from one record to another.
    return Table{
               u32(at + "tableId", 0x31323334),
               varu(at + "batch", 130),
               varu(at + "batchCount", 7),
               str(at + "started", "2026-02-03 04:05:06"),
               str(at + "ended", "2026-02-03 05:06:07"),
               count(at + "players", Form::varu, 1),
           } +
           shootoutPlayerFields(at + "players[0].");
}

// The converters are global, so whatever ran earlier in the same program could have changed them
// and with them the expected texts. The test framework calls SetUp before each test of this
// fixture, which makes the texts independent of the order of the tests.
class GoldenTournaments : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

// Each case joins a record type, a label for failures, a function that fills the record, the
// expected rows and mostly an expected text. Adding a field to a record therefore takes three
// edits: the filler, the row in its wire position and the text.
TEST_F(GoldenTournaments, WireAndText)
{
    // The two forms are checked on their own terms: the rows cover what is sent, the text what is
    // printed, and each has parts the other lacks. The text also shows fields that older versions
    // do not send. Where the text is left out, as for the short player form, the case gives rows
    // alone.
    expectGolden({
        of<Poker::CLevelsConfig>(
            "CLevelsConfig",
            [](Poker::CLevelsConfig& r) {
                // One table named "Turbo" with two levels, each a small blind and an ante: 25 with
                // 2, then 50 with 5. The levels go out pair by pair, not all blinds first. The
                // text gives the number of tables alone, so the names and levels are checked
                // through the bytes.
                r.m_tables = {{CStringUtf8("Turbo"), {{25, 2}, {50, 5}}}};
            },
            {
                count("tables", Form::u32, 1),
                str("tables[0].name", "Turbo"),
                count("tables[0].levels", Form::u32, 2),
                amount("tables[0].levels[0].smallBlind", 25),
                amount("tables[0].levels[0].ante", 2),
                amount("tables[0].levels[1].smallBlind", 50),
                amount("tables[0].levels[1].ante", 5),
            },
            "CLevelsConfig( numberOfLevelTables=1)"),
        of<Poker::CPrizeConfig>(
            "CPrizeConfig",
            [](Poker::CPrizeConfig& r)
            {
                // The scheme is built up on its own and then put into the record under its name.
                // On the wire the name comes first, followed by the types, the place ranges, the
                // size ranges and the shares; the text puts the types last and leaves the shares
                // out.
                Poker::PrizeScheme scheme;
                scheme.tournamentTypes = {3, 7};
                // The second range ends at the largest unsigned 32-bit number, which must go out
                // as four bytes of FF and not be taken for -1 or cut short. The ranges touch
                // without overlapping: 0 to 1, then from 2 upwards.
                scheme.placeRanges = {{0, 1}, {2, 0xFFFFFFFFu}};
                scheme.sizeRanges = {{5, 9}};
                // One inner list for the single size range, holding one share for each of the two
                // place ranges, so the shapes fit together. The outer and inner counts are both
                // written. 0.5 and 0.125 are powers of two and so have exact eight-byte forms.
                scheme.shares = {{0.5, 0.125}};
                // The name is stored twice, as the key here and in the list of names on the next
                // line. The wire has it once, in front of its scheme.
                r.m_schemes = {{CStringUtf8("Mine"), scheme}};
                // This list has no row of its own in the expected bytes. It has to be filled along
                // with the schemes so that the record is consistent, and its entries must be
                // spelled like the keys above.
                r.m_schemeNames = {CStringUtf8("Mine")};
            },
            {
                count("schemes", Form::u32, 1),
                str("schemes[0].name", "Mine"),
                count("tournamentTypes", Form::u32, 2),
                u32("tournamentTypes[0]", 3),
                u32("tournamentTypes[1]", 7),
                count("placeRanges", Form::u32, 2),
                u32("placeRanges[0].from", 0),
                u32("placeRanges[0].to", 1),
                u32("placeRanges[1].from", 2),
                u32("placeRanges[1].to", 0xFFFFFFFF),
                count("sizeRanges", Form::u32, 1),
                u32("sizeRanges[0].from", 5),
                u32("sizeRanges[0].to", 9),
                count("shares", Form::u32, 1),
                count("shares[0]", Form::u32, 2),
                f64("shares[0][0]", 0.5),
                f64("shares[0][1]", 0.125),
            },
            "CPrizeConfig((Mine placeRanges=2, sizeRanges=1, tournamentTypes=2))"),
        of<Poker::CInterserverTournamentsCacheTournamentInfoEx>(
            "CInterserverTournamentsCacheTournamentInfoEx",
            [](Poker::CInterserverTournamentsCacheTournamentInfoEx& r)
            {
                // The cache record extends the extended tournament, so one call fills both
                // inherited layers. The four dates below are what this type adds, and their rows
                // are joined on after the extended ones.
                fillTournamentEx(r);
                // The four stamps lie in 2025, while the dates of the inherited part lie in 2026,
                // so an original date cannot be mistaken for a current one. In the text their
                // labels have a space before the equals sign, "originalStartDate =", which is part
                // of the exact string.
                r.m_originalStartDate = CStringUtf8("2025-01-01 01:01:01");
                r.m_originalCreatedStamp = CStringUtf8("2025-02-02 02:02:02");
                r.m_originalStartedStamp = CStringUtf8("2025-03-03 03:03:03");
                r.m_originalEndedStamp = CStringUtf8("2025-04-04 04:04:04");
            },
            tournamentExFields() +
                Table{
                    str("originalStartDate", "2025-01-01 01:01:01"),
                    str("originalCreatedStamp", "2025-02-02 02:02:02"),
                    str("originalStartedStamp", "2025-03-03 03:03:03"),
                    str("originalEndedStamp", "2025-04-04 04:04:04"),
                },
            "CInterserverTournamentsCacheTournamentInfoEx( id=268501507 name=Name3 state=B "
            "plrs=1011110/1008888/269029915 gameServerId=272068261 numPlayersWithTickets=269822527 "
            "numPlayersNotParticipated=1024442 numPlayersKicked=269954629 TT=J GT=C PT=G MT=E maxPl=1017776 "
            "start=2026-06-06 10:05:00 tblSize=1022220 prizeDistribution=75 playerRegistered=1 "
            "playerReEntryPossible=1 grantTicketTName=GrantT29 entryMethod=78 colorMark=ColorM31 "
            "grantTicketTId=1035552 lvlTime=270615139 postAddonLvlTime=1037774 style=Style35 "
            "bnty_useKnockout=1 "
            "bnty_knockoutValue=37007 bnty_useProgressiveKnockout=1 bnty_progressiveKnockoutPart=0.375 "
            "bnty_useBounty=1 bnty_bountyValue=41007 bnty_useBountyPro=1 bnty_bountyProValue=43007 "
            "bnty_MoneyType=Q maxEntries=271407751 entryUnionNumPlayers=1051106 fastFoldOccupancy=271539853 "
            "fastFoldMinPlayers=1053328 fastFoldFinalStageNumPlayers=271671955 reEntryTimeLimit=1055550 "
            "useSeparateBuyInForReEntry=1 reEntryBuyIn=52007 useSeparateEntryFeeForReEntry=1 "
            "reEntryEntryFee=-54007 mixedGameTypeName=MixedG57 ipRestrictionMode=R gpsRestrictionMode=U "
            "chineseContinuousPlay=V handForHandMode=W needClubOwnerConfirm=1 club=272596669 "
            "clubBuyinCommission=64007 playingTimeLimit=272728771 gameAnteType=X "
            "mphTemplateTournamentId=272860873 mphPeriodBetweenSubphases=272992975 mphPhaseNumber=1077770 "
            "mphSubphaseNumber=273125077 mphNumSubphases=1079992 mphLimitNumLevels=273257179 "
            "mphFinalTournamentId=273389281 mphSubphasesFinalDate=2026-05-21 10:16:00 "
            "prizeTableName=PrizeT77 "
            "tokenPrizeMoneyType=Y tokenPrizeAmount=79007 tokenPrizeTicketPrice=80007 groupActivities=7,300 "
            "attributes=[colour:gold] [PrBr__AcAp____R2_Lr____] lvl=111 le=Le102 seatTime=1114433 "
            "playTime=275277928 brTime=1116655 regPeriod=275409514 minPlrs=1118877 startFunds=-108007 "
            "regDate=2026-02-26 10:49:00 sngCancelDate=2026-03-27 10:50:00 lstBegDate=2026-07-11 10:30:00 "
            "lstEndDuration=-2167761 lstCancelDuration=-2168872 tag=Tag122 requirePlayerTag=1 levelChange=67 "
            "numRebuyAllowed=1138875 rebuyTimeLimit=276725374 rebuyHiChipsAmountThreshold=127007 "
            "rebuyChipsAmount=128007 rebuyChipsCost=-129007 addonTimeLimit=276988546 addonChipsAmount=131007 "
            "addonChipsCost=-132007 extraBuyIn=133007 virtualPrizePool=134007 numberOfRebuyMade=1149985 "
            "numberOfAddonMade=277383304 lateRegistrationTimeLimit=1152207 ticketDistribution=99 "
            "ticketPrice=139007 levelTableName=LevelT158 specialPrizeDescription=Specia141 sharedPrizeType=d "
            "playingTimeoutPrizeType=e ownerId=277909648 "
            "ownerGuaranteedPrizeTransactionId=1161095 ownerPrize2TransactionId=278041234 "
            "finishLRAfterFPLT=1 "
            "finishLRAfterBubble=1 templateTournamentId=1165539 shadowCopyPrizePool=-153007 "
            "spinTotalPrizeAmount=154007 spinSelectedPrizeItemIndex=-2172205 rebuyFee=-156007 "
            "addonFee=157007 "
            "bountyPrizePool=-159007 numDecks=279093922 rummyCardsOnHand=278962336 rummyNumDeals=1178871 "
            "shootoutRoundNumber=363 minCash=164007 maxCash=-165007 avgCash=166007 numTables=367 "
            "playerPlace=-318/-319 playerExpectedPlace=-320 "
            "playerEntryCnt=371 originalStartDate =2025-01-01 01:01:01 originalCreatedStamp =2025-02-02 "
            "02:02:02 originalStartedStamp =2025-03-03 03:03:03 originalEndedStamp =2025-04-04 04:04:04 )"),
        of<Poker::CPlayerInTournamentInfo>(
            "CPlayerInTournamentInfo",
            [](Poker::CPlayerInTournamentInfo& r)
            {
                // The leading word is on the wire but not in the text, which begins with the id.
                // The same holds for the update kind further down.
                r.m_headerWord = 268567042;
                r.m_id = 1003333;
                r.m_tournamentId = 268698628;
                r.m_plEntryIdx = 15;
                r.m_entryCnt = 16;
                // The kind decides how much is sent. With 1 the full record follows, from the nick
                // to the last funds field; with 2, as in the short case below, the bytes stop
                // right here.
                r.m_updateKind = 1;
                r.m_nick = CStringUtf8("Nick8");
                r.m_level = 209;
                // The text prints this character by its code, outLevel=66, but the gender later in
                // the same record as the letter C.
                r.m_outLevel = 'B';
                r.m_cash = 11007;
                // The places are two bytes wide here, while the prize distribution record uses
                // four bytes for them. 1156 is 0x0484, too large for one byte, so the width is
                // checked.
                r.m_place = 1156;
                r.m_placeTo = 1169;
                r.m_participated = true;
                r.m_playerRate = 1016665;
                r.m_tableId = 269488144;
                r.m_mainPrizeAmount = 17007;
                r.m_secondPrizeAmount = -18007;
                r.m_extraBuyIn = 19007;
                r.m_rebuyFee = 20007;
                r.m_addonFee = -21007;
                r.m_numberRebuy = 269882902;
                r.m_numberAddon = 1025553;
                r.m_expectedPlace = 1312;
                r.m_expectedPlaceTo = 1325;
                r.m_withTicket = true;
                // The text prints this flag as the word true, while the other flags of the record
                // print as 1.
                r.m_pro = true;
                r.m_proColor = 270277660;
                r.m_satelliteId = 1032219;
                r.m_displayName = CStringUtf8("Displa30");
                r.m_playerCountryId = 1034441;
                r.m_playerName = CStringUtf8("Player32");
                r.m_playerFamilyName = CStringUtf8("Player33");
                r.m_tag2 = CStringUtf8("Tag234");
                r.m_tableIdAtLeavingTournament = 1038885;
                r.m_wonTicket = true;
                r.m_avatar = 237;
                r.m_gender = 'C';
                r.m_entryFeeTransactionId = 1043329;
                r.m_secondEntryFeeTransactionId = 271067176;
                r.m_wonGrantTicket = true;
                // Gated at 242, between two flags without a gate. Older versions go from the grant
                // ticket flag straight to the bounty flag; since both are plain flags, a wrong
                // gate would shift every later value by one place.
                r.m_wonTokenPrize = true;
                r.m_bounty = true;
                // The label in the text has a hyphen, tournament-knockout=1, as do the labels for
                // the rabbit hunting flag and the shoot-out round. The other labels follow the
                // field names.
                r.m_tournamentKnockout = true;
                r.m_bntyKnockoutReward = -45007;
                r.m_bntyPrize = 46007;
                r.m_isRabbitHuntingPurchased = true;
                r.m_shootoutRound = 248;
                // The tail of the record grew in two steps: this amount and the win flag are sent
                // from version 194, the initial funds from 238. A version below 194 ends with the
                // shoot-out round, and one from 194 to 237 ends with the win flag.
                r.m_endingFunds = 49007;
                r.m_subphaseWin = true;
                r.m_initialFundsForShow = -51007;
            },
            {
                u32("headerWord", 268567042),
                u32("id", 1003333),
                u32("tournamentId", 268698628),
                u8("plEntryIdx", 15),
                u8("entryCnt", 16),
                chr("updateKind", 1),
                str("nick", "Nick8"),
                varu("level", 209),
                chr("outLevel", 'B'),
                amount("cash", 11007),
                u16("place", 1156),
                u16("placeTo", 1169),
                boolean("participated"),
                u32("playerRate", 1016665),
                u32("tableId", 269488144),
                amount("mainPrizeAmount", 17007),
                amount("secondPrizeAmount", -18007),
                amount("extraBuyIn", 19007),
                amount("rebuyFee", 20007),
                amount("addonFee", -21007),
                u32("numberRebuy", 269882902),
                u32("numberAddon", 1025553),
                u16("expectedPlace", 1312),
                u16("expectedPlaceTo", 1325),
                boolean("withTicket"),
                boolean("pro"),
                u32("proColor", 270277660),
                u32("satelliteId", 1032219),
                str("displayName", "Displa30"),
                u32("playerCountryId", 1034441),
                str("playerName", "Player32"),
                str("playerFamilyName", "Player33"),
                str("tag2", "Tag234"),
                u32("tableIdAtLeavingTournament", 1038885),
                boolean("wonTicket"),
                varu("avatar", 237),
                chr("gender", 'C'),
                u32("entryFeeTransactionId", 1043329),
                u32("secondEntryFeeTransactionId", 271067176),
                boolean("wonGrantTicket"),
                boolean("wonTokenPrize").gate(242),
                boolean("bounty"),
                boolean("tournament-knockout"),
                amount("bntyKnockoutReward", -45007),
                amount("bntyPrize", 46007),
                boolean("is-rabbit-hunting-purchased"),
                varu("shootout-round", 248),
                amount("endingFunds", 49007).gate(194),
                boolean("subphaseWin").gate(194),
                amount("initialFundsForShow", -51007).gate(238),
            },
            "CPlayerInTournamentInfo( id=1003333, tournamentId=268698628, plEntryIdx=15, entryCnt=16, "
            "nick=Nick8, level=209, outLevel=66, cash=11007, place=1156, placeTo=1169, participated=1, "
            "playerRate=1016665, tableId=269488144, mainPrizeAmount=17007, secondPrizeAmount=-18007, "
            "extraBuyIn=19007, rebuyFee=20007, addonFee=-21007, numberRebuy=269882902, numberAddon=1025553, "
            "expectedPlace=1312, expectedPlaceTo=1325, withTicket=1, pro=true, proColor=270277660, "
            "satelliteId=1032219, displayName=Displa30, playerCountryId=1034441, playerName=Player32, "
            "playerFamilyName=Player33, tag2=Tag234, tableIdAtLeavingTournament=1038885, wonTicket=1, "
            "avatar=237, gender=C, entryFeeTransactionId=1043329, secondEntryFeeTransactionId=271067176, "
            "wonGrantTicket=1, wonTokenPrize=1, bounty=1, tournament-knockout=1, bntyKnockoutReward=-45007, "
            "bntyPrize=46007, is-rabbit-hunting-purchased=1, shootout-round=248, endingFunds=49007, "
            "subphaseWin=1, initialFundsForShow=-51007 )"),
        // The short form ends after the update kind.
        of<Poker::CPlayerInTournamentInfo>("CPlayerInTournamentInfo (short)",
                                           [](Poker::CPlayerInTournamentInfo& r)
                                           {
                                               // The three words use the byte runs 0A to 0D, 1A to
                                               // 1D and 2A to 2D. Each byte of the short form can
                                               // thus be traced to its word and its place in it.
                                               r.m_headerWord = 0x0A0B0C0D;
                                               r.m_id = 0x1A1B1C1D;
                                               r.m_tournamentId = 0x2A2B2C2D;
                                               r.m_plEntryIdx = 3;
                                               r.m_entryCnt = 4;
                                               // Kind 2 picks the short form, which has the ids,
                                               // the entry index and the entry count but none of
                                               // the player's data.
                                               r.m_updateKind = 2;
                                               // Set although no row expects it: if the writer went
                                               // on past the update kind, this string would show up
                                               // as extra bytes. An empty nick would make the case
                                               // prove less.
                                               r.m_nick = CStringUtf8("not sent");
                                           },
                                           {
                                               u32("headerWord", 0x0A0B0C0D),
                                               u32("id", 0x1A1B1C1D),
                                               u32("tournamentId", 0x2A2B2C2D),
                                               u8("plEntryIdx", 3),
                                               u8("entryCnt", 4),
                                               chr("updateKind", 2),
                                           }),
        of<Poker::CTournamentInfoEx>(
            "CTournamentInfoEx", fillTournamentEx, tournamentExFields(),
            "CTournamentInfoEx( id=268501507 name=Name3 state=B plrs=1011110/1008888/269029915 "
            "gameServerId=272068261 numPlayersWithTickets=269822527 numPlayersNotParticipated=1024442 "
            "numPlayersKicked=269954629 TT=J GT=C PT=G MT=E maxPl=1017776 start=2026-06-06 10:05:00 "
            "tblSize=1022220 prizeDistribution=75 playerRegistered=1 playerReEntryPossible=1 "
            "grantTicketTName=GrantT29 entryMethod=78 colorMark=ColorM31 grantTicketTId=1035552 "
            "lvlTime=270615139 postAddonLvlTime=1037774 style=Style35 bnty_useKnockout=1 "
            "bnty_knockoutValue=37007 bnty_useProgressiveKnockout=1 bnty_progressiveKnockoutPart=0.375 "
            "bnty_useBounty=1 bnty_bountyValue=41007 bnty_useBountyPro=1 bnty_bountyProValue=43007 "
            "bnty_MoneyType=Q maxEntries=271407751 entryUnionNumPlayers=1051106 fastFoldOccupancy=271539853 "
            "fastFoldMinPlayers=1053328 fastFoldFinalStageNumPlayers=271671955 reEntryTimeLimit=1055550 "
            "useSeparateBuyInForReEntry=1 reEntryBuyIn=52007 useSeparateEntryFeeForReEntry=1 "
            "reEntryEntryFee=-54007 mixedGameTypeName=MixedG57 ipRestrictionMode=R gpsRestrictionMode=U "
            "chineseContinuousPlay=V handForHandMode=W needClubOwnerConfirm=1 club=272596669 "
            "clubBuyinCommission=64007 playingTimeLimit=272728771 gameAnteType=X "
            "mphTemplateTournamentId=272860873 mphPeriodBetweenSubphases=272992975 mphPhaseNumber=1077770 "
            "mphSubphaseNumber=273125077 mphNumSubphases=1079992 mphLimitNumLevels=273257179 "
            "mphFinalTournamentId=273389281 mphSubphasesFinalDate=2026-05-21 10:16:00 "
            "prizeTableName=PrizeT77 "
            "tokenPrizeMoneyType=Y tokenPrizeAmount=79007 tokenPrizeTicketPrice=80007 groupActivities=7,300 "
            "attributes=[colour:gold] [PrBr__AcAp____R2_Lr____] lvl=111 le=Le102 seatTime=1114433 "
            "playTime=275277928 brTime=1116655 regPeriod=275409514 minPlrs=1118877 startFunds=-108007 "
            "regDate=2026-02-26 10:49:00 sngCancelDate=2026-03-27 10:50:00 lstBegDate=2026-07-11 10:30:00 "
            "lstEndDuration=-2167761 lstCancelDuration=-2168872 tag=Tag122 requirePlayerTag=1 levelChange=67 "
            "numRebuyAllowed=1138875 rebuyTimeLimit=276725374 rebuyHiChipsAmountThreshold=127007 "
            "rebuyChipsAmount=128007 rebuyChipsCost=-129007 addonTimeLimit=276988546 addonChipsAmount=131007 "
            "addonChipsCost=-132007 extraBuyIn=133007 virtualPrizePool=134007 numberOfRebuyMade=1149985 "
            "numberOfAddonMade=277383304 lateRegistrationTimeLimit=1152207 ticketDistribution=99 "
            "ticketPrice=139007 levelTableName=LevelT158 specialPrizeDescription=Specia141 sharedPrizeType=d "
            "playingTimeoutPrizeType=e ownerId=277909648 "
            "ownerGuaranteedPrizeTransactionId=1161095 ownerPrize2TransactionId=278041234 "
            "finishLRAfterFPLT=1 "
            "finishLRAfterBubble=1 templateTournamentId=1165539 shadowCopyPrizePool=-153007 "
            "spinTotalPrizeAmount=154007 spinSelectedPrizeItemIndex=-2172205 rebuyFee=-156007 "
            "addonFee=157007 "
            "bountyPrizePool=-159007 numDecks=279093922 rummyCardsOnHand=278962336 rummyNumDeals=1178871 "
            "shootoutRoundNumber=363 minCash=164007 maxCash=-165007 avgCash=166007 numTables=367 "
            "playerPlace=-318/-319 playerExpectedPlace=-320 playerEntryCnt=371 )"),
        of<Poker::CTournamentInfo>(
            "CTournamentInfo", fillTournament, tournamentFields(),
            "CTournamentInfo( id=268501507 name=Name3 state=B plrs=1011110/1008888/269029915 "
            "gameServerId=272068261 numPlayersWithTickets=269822527 numPlayersNotParticipated=1024442 "
            "numPlayersKicked=269954629 TT=J GT=C PT=G MT=E maxPl=1017776 start=2026-06-06 10:05:00 "
            "tblSize=1022220 prizeDistribution=75 playerRegistered=1 playerReEntryPossible=1 "
            "grantTicketTName=GrantT29 entryMethod=78 colorMark=ColorM31 grantTicketTId=1035552 "
            "lvlTime=270615139 postAddonLvlTime=1037774 style=Style35 bnty_useKnockout=1 "
            "bnty_knockoutValue=37007 bnty_useProgressiveKnockout=1 bnty_progressiveKnockoutPart=0.375 "
            "bnty_useBounty=1 bnty_bountyValue=41007 bnty_useBountyPro=1 bnty_bountyProValue=43007 "
            "bnty_MoneyType=Q maxEntries=271407751 entryUnionNumPlayers=1051106 fastFoldOccupancy=271539853 "
            "fastFoldMinPlayers=1053328 fastFoldFinalStageNumPlayers=271671955 reEntryTimeLimit=1055550 "
            "useSeparateBuyInForReEntry=1 reEntryBuyIn=52007 useSeparateEntryFeeForReEntry=1 "
            "reEntryEntryFee=-54007 mixedGameTypeName=MixedG57 ipRestrictionMode=R gpsRestrictionMode=U "
            "chineseContinuousPlay=V handForHandMode=W needClubOwnerConfirm=1 club=272596669 "
            "clubBuyinCommission=64007 playingTimeLimit=272728771 gameAnteType=X "
            "mphTemplateTournamentId=272860873 mphPeriodBetweenSubphases=272992975 mphPhaseNumber=1077770 "
            "mphSubphaseNumber=273125077 mphNumSubphases=1079992 mphLimitNumLevels=273257179 "
            "mphFinalTournamentId=273389281 mphSubphasesFinalDate=2026-05-21 10:16:00 "
            "prizeTableName=PrizeT77 "
            "tokenPrizeMoneyType=Y tokenPrizeAmount=79007 tokenPrizeTicketPrice=80007 groupActivities=7,300 "
            "attributes=[colour:gold] [PrBr__AcAp____R2_Lr____] )"),
        of<Poker::CTournamentShootoutRoundPlayerInfo>("CTournamentShootoutRoundPlayerInfo",
                                                      fillShootoutPlayer, shootoutPlayerFields(""),
                                                      "Player {pid=555885348,idx=4,cash=-15000,status=9}"),
        of<Poker::CTournamentShootoutRoundTableInfo>(
            "CTournamentShootoutRoundTableInfo", fillShootoutTable, shootoutTableFields(""),
            "Table {tableId=825373492, batch=130/7, started=2026-02-03 04:05:06, ended=2026-02-03 05:06:07, "
            "players=[Player {pid=555885348,idx=4,cash=-15000,status=9} ]}"),
        of<Poker::CTournamentShootoutRoundInfo>(
            "CTournamentShootoutRoundInfo",
            [](Poker::CTournamentShootoutRoundInfo& r)
            {
                // Kind 1 sends the whole round with its tables. The kind comes first on the wire,
                // before the id, whereas the player record has it after its ids. It is not part of
                // the text.
                r.m_updateKind = 1;
                r.m_roundId = 0x0A0B0C0D;
                r.m_tournamentId = 0x1A1B1C1D;
                r.m_roundNum = 3;
                r.m_roundTime = 600;
                r.m_numPlayers = 18;
                // The number of tables in the round is a value of its own and is not taken from
                // the list below, which holds one table. The wire has both, 2 here and a count of
                // 1 before the list, and the text prints numTables=2 above a single entry.
                r.m_numTables = 2;
                r.m_numWinners = 5;
                // Sized first, so that the next line has an element to fill. The text numbers the
                // tables from one, so the element at index 0 appears as "[1] Table", while the row
                // labels say "tables[0].".
                r.m_tables.resize(1);
                fillShootoutTable(r.m_tables[0]);
            },
            Table{
                chr("updateKind", 1),
                u32("roundId", 0x0A0B0C0D),
                u32("tournamentId", 0x1A1B1C1D),
                varu("roundNum", 3),
                varu("roundTime", 600),
                varu("numPlayers", 18),
                varu("numTables", 2),
                varu("numWinners", 5),
                count("tables", Form::varu, 1),
            } + shootoutTableFields("tables[0]."),
            "CTournamentShootoutRoundInfo(roundId=168496141 tournamentId=437984285 roundNum=3 roundTime=600, "
            "numPlayers=18, numTables=2, numWinners=5\n        tables=[\n        [1] Table "
            "{tableId=825373492, "
            "batch=130/7, started=2026-02-03 04:05:06, ended=2026-02-03 05:06:07, "
            "players=[Player {pid=555885348,idx=4,cash=-15000,status=9} ]}\n])"),
        // An unchanged round sends its kind and id only.
        of<Poker::CTournamentShootoutRoundInfo>(
            "CTournamentShootoutRoundInfo (unchanged)",
            [](Poker::CTournamentShootoutRoundInfo& r)
            {
                // With kind 2 the record ends after the round id, which is shorter than the short
                // player form: not even the tournament id is sent. The text follows suit and
                // closes with [UNCHANGED].
                r.m_updateKind = 2;
                r.m_roundId = 0x0A0B0C0D;
                // The tournament id and the round number are filled in to prove that they are
                // dropped. Neither has a row, and neither appears in the text.
                r.m_tournamentId = 0x1A1B1C1D;
                r.m_roundNum = 3;
            },
            {
                chr("updateKind", 2),
                u32("roundId", 0x0A0B0C0D),
            },
            "CTournamentShootoutRoundInfo(roundId=168496141 [UNCHANGED])"),
        of<Poker::CGrantTicketInfo>(
            "CGrantTicketInfo",
            [](Poker::CGrantTicketInfo& r)
            {
                r.m_id = 268567042;
                r.m_name = CStringUtf8("Name3");
                // Both character fields print by code in this record, status=65 and moneyType=66,
                // although the bounty knockout record prints its money type as a letter.
                r.m_status = 'A';
                r.m_expirationDate = CStringUtf8("2026-06-06 10:05:00");
                // A negative amount, so the sign is checked in the bytes and in the text, where it
                // reads amount=-6007.
                r.m_amount = -6007;
                r.m_moneyType = 'B';
                r.m_isConvertible = true;
            },
            {
                u32("id", 268567042),
                str("name", "Name3"),
                chr("status", 'A'),
                str("expirationDate", "2026-06-06 10:05:00"),
                amount("amount", -6007),
                chr("moneyType", 'B'),
                boolean("isConvertible"),
            },
            "CGrantTicketInfo( id=268567042, name=Name3, status=65, expirationDate=2026-06-06 10:05:00, "
            "amount=-6007, moneyType=66, isConvertible=1 )"),
        of<Poker::CLobbyStatDetail>(
            "CLobbyStatDetail",
            [](Poker::CLobbyStatDetail& r)
            {
                // Two single characters, printed by code as dt=65 and mt=66, in front of three
                // 32-bit counters. The characters are next to each other and differ, so a swap of
                // the two is caught.
                r.m_dt = 'A';
                r.m_mt = 'B';
                r.m_nTables = 268698628;
                r.m_nPlayers = 1005555;
                // The three counters have the same type and no gates, so their different values
                // are what tells them apart. The row and text labels are spelled with an
                // underscore, as in n_countries.
                r.m_nCountries = 268830214;
            },
            {
                chr("dt", 'A'),
                chr("mt", 'B'),
                u32("n_tables", 268698628),
                u32("n_players", 1005555),
                u32("n_countries", 268830214),
            },
            "CLobbyStatDetail( dt=65 mt=66 n_tables=268698628 n_players=1005555 n_countries=268830214 )"),
        of<Poker::CTournamentPrizeDistribution>(
            "CTournamentPrizeDistribution",
            [](Poker::CTournamentPrizeDistribution& r)
            {
                r.m_placeFrom = 268567042;
                r.m_placeTo = 1003333;
                r.m_mainPrizeAmount = 4007;
                // The percentages are strings on the wire, so any text is carried as it is and
                // "MainPr5" need not look like a number. In the text it appears unchanged after
                // mainPrizePercent=.
                r.m_mainPrizePercent = CStringUtf8("MainPr5");
                r.m_secondPrizeAmount = -6007;
                r.m_secondPrizePercent = CStringUtf8("Second7");
                r.m_satteliteTicket = true;
                r.m_specialPrize = true;
                r.m_payed = true;
                r.m_fiftyFiftyPrizePer100Chips = 11007;
                // The last row without a gate. 212 is sent in the variable-length form and, being
                // above 127, does not fit in seven bits.
                r.m_shootoutRound = 212;
                // The two token flags came in at different versions, 237 and 242. A version of
                // 240, for example, sends this one and ends there, and a version below 237 ends
                // with the shoot-out round.
                r.m_secondPrizeHasToken = true;
                r.m_tokenPrize = true;
            },
            {
                u32("placeFrom", 268567042),
                u32("placeTo", 1003333),
                amount("mainPrizeAmount", 4007),
                str("mainPrizePercent", "MainPr5"),
                amount("secondPrizeAmount", -6007),
                str("secondPrizePercent", "Second7"),
                boolean("satteliteTicket"),
                boolean("specialPrize"),
                boolean("payed"),
                amount("fiftyFiftyPrizePer100Chips", 11007),
                varu("shootoutRound", 212),
                boolean("secondPrizeHasToken").gate(237),
                boolean("tokenPrize").gate(242),
            },
            "CTournamentPrizeDistribution( placeFrom=268567042 placeTo=1003333 mainPrizeAmount=4007 "
            "mainPrizePercent=MainPr5 secondPrizeAmount=-6007 secondPrizePercent=Second7 satteliteTicket=1 "
            "specialPrize=1 payed=1 fiftyFiftyPrizePer100Chips=11007 shootoutRound=212 secondPrizeHasToken=1 "
            "tokenPrize=1 )"),
        of<Poker::CCurrencyExchangeRateInfo>(
            "CCurrencyExchangeRateInfo",
            [](Poker::CCurrencyExchangeRateInfo& r)
            {
                // This record is filled through setters, not through its fields as the others are.
                // Its text also starts with "CurrencyExchangeRateInfo", without the leading C of
                // the type name.
                r.setId(268567042);
                r.setCf(1003333);
                r.setCt(268698628);
                // The two money types are sent as single characters but printed as names: 'A'
                // becomes mt.money-18 and 'B' becomes mt.money-19. Both are used so that a swap of
                // source and target shows in the text as well as in the bytes.
                r.setMtf('A');
                r.setMtt('B');
                // The rate is carried in the amount form, not as a floating-point number, and is
                // printed as the plain 7007. The precision is a separate 32-bit field that comes
                // last, and the printed rate is not scaled by it.
                r.setEr(7007);
                r.setCdt(CStringUtf8("2026-09-09 10:08:00"));
                r.setPrec(1009999);
            },
            {
                u32("id", 268567042),
                u32("cf", 1003333),
                u32("ct", 268698628),
                chr("mtf", 'A'),
                chr("mtt", 'B'),
                amount("er", 7007),
                str("cdt", "2026-09-09 10:08:00"),
                u32("prec", 1009999),
            },
            "CurrencyExchangeRateInfo( id=268567042, cf=1003333, ct=268698628, mtf=mt.money-18, "
            "mtt=mt.money-19, "
            "er=7007, cdt=2026-09-09 10:08:00, prec=1009999 )"),
        of<Poker::CHistoryPlayerInTournamentRec>(
            "CHistoryPlayerInTournamentRec",
            [](Poker::CHistoryPlayerInTournamentRec& r)
            {
                r.m_tournamentId = 268567042;
                r.m_startDate = CStringUtf8("2026-04-04 10:03:00");
                r.m_tournamentName = CStringUtf8("Tourna4");
                // The three character fields print by code, 65, 66 and 67. The second money type
                // belongs to the second prize and is sent right before its amount, not beside the
                // first money type.
                r.m_tournamentType = 'A';
                r.m_moneyType = 'B';
                r.m_totalBuyIn = 7007;
                r.m_mainPrizeAmount = 8007;
                r.m_secondPrizeMoneyType = 'C';
                r.m_secondPrizeAmount = 10007;
                // The places are signed 32-bit numbers here, whereas the player record has them
                // unsigned and two bytes wide. The negative values fix that difference: read as
                // unsigned, -2012221 would turn into a number above four thousand million.
                r.m_placeFrom = -2012221;
                r.m_placeTo = -2013332;
                // In this text a comma follows each value, the last one included, so it ends in
                // "isTicket=1,)" and has no spaces between the fields.
                r.m_isTicket = true;
            },
            {
                u32("tournamentId", 268567042),
                str("startDate", "2026-04-04 10:03:00"),
                str("tournamentName", "Tourna4"),
                chr("tournamentType", 'A'),
                chr("moneyType", 'B'),
                amount("totalBuyIn", 7007),
                amount("mainPrizeAmount", 8007),
                chr("secondPrizeMoneyType", 'C'),
                amount("secondPrizeAmount", 10007),
                i32("placeFrom", -2012221),
                i32("placeTo", -2013332),
                boolean("isTicket"),
            },
            "CHistoryPlayerInTournamentRec(tournamentId=268567042,startDate=2026-04-04 "
            "10:03:00,tournamentName=Tourna4,tournamentType=65,moneyType=66,totalBuyIn=7007,mainPrizeAmount="
            "8007,secondPrizeMoneyType=67,secondPrizeAmount=10007,placeFrom=-2012221,placeTo=-2013332,"
            "isTicket=1,)"),
        of<Poker::CTournamentFuturePrizeDistribution>(
            "CTournamentFuturePrizeDistribution",
            [](Poker::CTournamentFuturePrizeDistribution& r)
            {
                // Five unsigned 32-bit values in a row without gates, so the order of the rows is
                // all that separates them. The text uses the same style as the history record,
                // with a comma after the last value too.
                r.m_playersFrom = 268567042;
                r.m_playersTo = 1003333;
                r.m_numPrizePlaces = 268698628;
                r.m_numTicketPlacesFrom = 1005555;
                r.m_numTicketPlacesTo = 268830214;
            },
            {
                u32("playersFrom", 268567042),
                u32("playersTo", 1003333),
                u32("numPrizePlaces", 268698628),
                u32("numTicketPlacesFrom", 1005555),
                u32("numTicketPlacesTo", 268830214),
            },
            "CTournamentFuturePrizeDistribution(playersFrom=268567042,playersTo=1003333,numPrizePlaces="
            "268698628,numTicketPlacesFrom=1005555,numTicketPlacesTo=268830214,)"),
        of<Poker::CBountyPlayerInfo>(
            "CBountyPlayerInfo",
            [](Poker::CBountyPlayerInfo& r)
            {
                // The id is sent first but left out of the text, which starts with the player id.
                // A wrong id is therefore caught by the wire row alone.
                r.m_id = 268567042;
                r.m_playerId = 1003333;
                r.m_tournamentId = 268698628;
            },
            {
                u32("id", 268567042),
                u32("playerId", 1003333),
                u32("tournamentId", 268698628),
            },
            "CBountyPlayerInfo( playerId=1003333, tournamentId=268698628 )"),
        of<Poker::CBountyKnockoutInfo>(
            "CBountyKnockoutInfo",
            [](Poker::CBountyKnockoutInfo& r)
            {
                // As in the bounty player record, the id is on the wire and not in the text.
                r.m_id = 268567042;
                r.m_tournamentId = 1003333;
                r.m_tableId = 268698628;
                r.m_winnerPlayerId = 1005555;
                // The entry indexes are one byte wide and stand directly after the player id they
                // belong to. 16 and 18 differ, so a mix-up of the two players shows in the indexes
                // as well as in the ids.
                r.m_winnerPlayerEntryIdx = 16;
                r.m_looserPlayerId = 1007777;
                r.m_looserPlayerEntryIdx = 18;
                // Printed as a letter, prizeKind=A, and so is the money type, moneyType=B. The
                // ticket record prints 66 for the same 'B'.
                r.m_prizeKind = 'A';
                r.m_prizeFunds = 10007;
                r.m_moneyType = 'B';
            },
            {
                u32("id", 268567042),
                u32("tournamentId", 1003333),
                u32("tableId", 268698628),
                u32("winnerPlayerId", 1005555),
                u8("winnerPlayerEntryIdx", 16),
                u32("looserPlayerId", 1007777),
                u8("looserPlayerEntryIdx", 18),
                chr("prizeKind", 'A'),
                amount("prizeFunds", 10007),
                chr("moneyType", 'B'),
            },
            "CBountyKnockoutInfo( tournamentId=1003333, tableId=268698628, winnerPlayerId=1005555, "
            "winnerPlayerEntryIdx=16, looserPlayerId=1007777, looserPlayerEntryIdx=18, prizeKind=A, "
            "prizeFunds=10007, moneyType=B )"),
        of<Poker::CTournamentPlayerSeatedDown>(
            "CTournamentPlayerSeatedDown",
            [](Poker::CTournamentPlayerSeatedDown& r)
            {
                // The table comes before the player, the other way round from what the record's
                // name suggests. Two 32-bit ids and one byte make nine bytes of fields in all.
                r.m_tableId = 268567042;
                r.m_playerId = 1003333;
                r.m_playerEntryIdx = 14;
            },
            {
                u32("tableId", 268567042),
                u32("playerId", 1003333),
                u8("playerEntryIdx", 14),
            },
            "CTournamentPlayerSeatedDown( tableId=268567042 playerId=1003333 playerEntryIdx=14 )"),
        of<Poker::CTournamentGroupActivityAssignementInfo>(
            "CTournamentGroupActivityAssignementInfo",
            [](Poker::CTournamentGroupActivityAssignementInfo& r)
            {
                // The record's own id comes first, then the two ids it links. The three have the
                // same width, so different values are needed to catch a swap.
                r.m_id = 268567042;
                r.m_tournamentId = 1003333;
                r.m_groupActivityId = 268698628;
                // The flag is set to true to match its row, and the text prints it as archived=1.
                r.m_archived = true;
            },
            {
                u32("id", 268567042),
                u32("tournamentId", 1003333),
                u32("groupActivityId", 268698628),
                boolean("archived"),
            },
            "CTournamentGroupActivityAssignementInfo( id=268567042, tournamentId=1003333, "
            "groupActivityId=268698628, archived=1 )"),
    });
}

}  // namespace

}  // namespace zad_golden_tournaments_test
