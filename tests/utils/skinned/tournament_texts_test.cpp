/*
 * Checks the display texts built from a tournament record: names, speeds, games, buy-ins, lobby
 * lines, knockout rewards, prizes and rebuy rows. Tests fill a record, supply skin strings with
 * "%1"-style placeholders, and compare the whole resulting text, so separators and leading spaces
 * count as well as amounts. The strings arrive by three routes: the client skin, the global
 * strings, or a TestSkin handed to the function under test. The fixture registers currencies whose
 * patterns carry a letter, which lets an expected text show which money type an amount was
 * formatted with. That currency source is reached through a global holder, so it is installed
 * before each test and removed after it.
 */
#include "utils/skinned/tournament_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/core/value_text_converters.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tests/protocol/records/test_currency_source.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_texts_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::TestSkin;
using namespace Poker::utils;

// The saturation cases start from this value: adding a fee or a knockout to it must leave it
// unchanged instead of wrapping to a negative amount.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Money types whose texts tell them apart: the buy-in's 'M', the fee's 'F', the bounties' 'K',
// the second prize's 'S' and tournament chips.
class TournamentTextsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        // The last argument is the text pattern, so an amount of 10 in 'M' reads "M10" and 3000 in
        // 'T' reads "3000T".
        source.addCurrency('M', 0, 0, "", '_', "M%1");
        source.addCurrency('F', 0, 0, "", '_', "F%1");
        source.addCurrency('K', 0, 0, "", '_', "K%1");
        source.addCurrency('S', 0, 0, "", '_', "S%1");
        source.addCurrency('T', 0, 0, "", '_', "%1T");
        // The holder receives a plain pointer to a member of this fixture, so it is valid only
        // while the fixture lives; TearDown has to undo this.
        CCurrencySourceHolder::setSource(&source);
    }
    void TearDown() override
    {
        // Reset before the fixture and its source are destroyed, or the global holder would keep a
        // dangling pointer into the next test.
        CCurrencySourceHolder::setSource(nullptr);
        FormatterTest::TearDown();
    }

    // Builds the common starting record with a different money type for buy-in, fee, bounty and
    // second prize. A text that formats an amount with the wrong field's type then shows the wrong
    // letter. Tests that need amounts merged set two of these types equal afterwards.
    static Poker::CTournamentInfoEx tournament(std::int64_t buyIn, std::int64_t fee)
    {
        Poker::CTournamentInfoEx t;
        t.m_id = 77;
        t.m_name = "Sunday";
        t.m_moneyType = 'M';
        t.m_carried25 = 'F';
        t.m_bntyMoneyType = 'K';
        t.m_carriedEx15 = 'S';
        t.m_buyIn = buyIn;
        t.m_entryFee = fee;
        t.m_potType = 'P';
        t.m_gameType = 'H';
        return t;
    }
    // Sets the switch and the value together, because a value alone has no effect: in BuyInTexts a
    // record with value 5 and the switch off still counts as a freeroll.
    static void knockout(Poker::CTournamentInfo& t, std::int64_t value)
    {
        t.m_bntyUseKnockout = 1;
        t.m_bntyKnockoutValue = value;
    }

    // A member rather than a local, so that it outlives the test body and is still there when
    // TearDown detaches it.
    CTestCurrencySource source;
};

TEST_F(TournamentTextsTest, DisplayNames)
{
    Poker::CTournamentInfoEx t = tournament(0, 0);
    EXPECT_EQ(tournamentDisplayName(t), "Sunday");
    t.m_mphTemplateTournamentId = 5;
    // The stored subphase counts from zero while the text counts from one, so 0 is shown as "Phase
    // 1".
    t.m_mphSubphaseNumber = 0;
    t.m_mphNumSubphases = 3;
    EXPECT_EQ(tournamentDisplayName(t), "Sunday - Phase 1 of 3");
    // The addition of one must be done in more than 32 bits: 4294967295 becomes 4294967296, where
    // a 32-bit sum would wrap to 0.
    t.m_mphSubphaseNumber = 4294967295u;
    EXPECT_EQ(tournamentDisplayName(t), "Sunday - Phase 4294967296 of 3");
    t.m_mphSubphaseNumber = 1;
    // Bit 30 marks the final. It takes precedence over the phase numbers, which are still set to 1
    // and 3 here but do not appear.
    t.m_flags = 1u << 30;
    EXPECT_EQ(tournamentDisplayName(t), "Sunday - Final");

    // Without these strings the built-in English forms above are used; with them the skin decides
    // the whole text. The qualifying form gets the name as %1, the one-based phase (1 + 1 = 2) as
    // %2 and the number of phases as %3.
    setClientSkinStrings({"common-string.tournament.multi-flight-final:=%1 (final day)",
                          "common-string.tournament.multi-flight-qualifying:=%1, day %2/%3 %4"});
    EXPECT_EQ(tournamentDisplayName(t), "Sunday (final day)");
    t.m_flags = 0;
    EXPECT_EQ(tournamentDisplayName(t), "Sunday, day 2/3 4");
}

TEST_F(TournamentTextsTest, SpeedClasses)
{
    // Each class includes its upper limit, so the cases come in pairs around it: 180 is still
    // class 1 and 181 is class 2. The limits are 180, 300, 480, 720 and 900; whatever lies above
    // 900 is class 6, up to the largest 32-bit value.
    const struct
    {
        std::uint32_t levelTime;
        const char* speed;
    } cases[] = {{0, "1"},   {180, "1"}, {181, "2"}, {300, "2"}, {301, "3"}, {480, "3"},    {481, "4"},
                 {720, "4"}, {721, "5"}, {900, "5"}, {901, "6"}, {4294967295u, "6"}};
    // Only class 6 gets a string. For the other classes the expected text is the key itself, which
    // also proves that the key was built with the right number.
    setGlobalStrings({"common-string.tournament-speed-6:=Slow"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.levelTime);
        Poker::CTournamentInfo t;
        t.m_lvlTime = c.levelTime;
        EXPECT_EQ(tournamentSpeedNumber(t), c.speed);
        EXPECT_EQ(tournamentSpeedText(t), std::string(c.speed) == "6"
                                              ? CStringUtf8("Slow")
                                              : CStringUtf8(("common-string.tournament-speed-" + std::string(c.speed)).c_str()));
    }
}

TEST_F(TournamentTextsTest, GameTexts)
{
    // These texts start with a space because they are appended to the game name without a
    // separator.
    setClientSkinStrings({"dlg.tournament-lobby.info-tourn-game.rapid:= rapid",
                          "dlg.tournament-lobby.info-tourn-game.multi-entry:= x%1",
                          "dlg.tournament-lobby.info-tourn-game.re-entry:= re-entry %1"});
    // The pot type's and game type's names, then the texts of the skin.
    const auto game = [](std::int32_t potType, std::int32_t gameType, const char* tail) {
        CStringUtf8 text;
        if (potType != 0)
        {
            text += ::PotType.item(potType).text;
            text.append(" ");
        }
        text += ::GameType.item(gameType).text;
        text.append(tail);
        return text;
    };
    Poker::CTournamentInfoEx t = tournament(0, 0);
    EXPECT_EQ(tournamentGameText(t), game('P', 'H', ""));
    // Bit 20 adds the rapid text. An entry limit of 3 without bit 21 adds the multi-entry text
    // with the limit itself, " x3".
    t.m_flags = 1u << 20;
    t.m_maxEntries = 3;
    EXPECT_EQ(tournamentGameText(t), game('P', 'H', " rapid x3"));
    // Bit 21 turns the entry limit into re-entries, which do not count the first entry: a limit of
    // 3 gives "re-entry 2".
    t.m_flags = (1u << 20) | (1u << 21);
    EXPECT_EQ(tournamentGameText(t), game('P', 'H', " rapid re-entry 2"));
    t.m_flags = 1u << 21;
    // With a limit of 0 the subtraction of the first entry must stop at 0 and not go below it or
    // wrap.
    t.m_maxEntries = 0;
    EXPECT_EQ(tournamentGameText(t), game('P', 'H', " re-entry 0"));
    // Open-face games name no pot type; Chinese poker keeps it.
    t.m_flags = 0;
    // A limit of one entry adds no text, so only the names remain to be compared below.
    t.m_maxEntries = 1;
    t.m_gameType = 'F';
    EXPECT_EQ(tournamentGameText(t), game(0, 'F', ""));
    t.m_gameType = 'N';
    EXPECT_EQ(tournamentGameText(t), game('P', 'N', ""));
}

TEST_F(TournamentTextsTest, BuyInTexts)
{
    // Selects which fee pattern the skin of a case contains: one with "%1" and "%2" under the
    // caller's prefix, one with "%1" alone, one only under the general lobby key, or none.
    enum Pattern
    {
        kPlus,
        kSum,
        kFallbackPlus,
        kNone
    };
    // The cases follow the order of precedence: tickets only, then freeroll, then knockout, then
    // fee, then the bare buy-in. A pattern with "%1" alone gets the sum in the buy-in's money
    // type, 10 + 1 + 5 = "M16". Without a pattern, a knockout tournament still lists its parts,
    // while a plain fee is summed to "M11".
    const struct
    {
        const char* name;
        std::int32_t entryMethod;
        std::int64_t buyIn;
        std::int64_t fee;
        bool useKnockout;
        std::int64_t knockout;
        Pattern pattern;
        const char* expected;
    } cases[] = {
        {"tickets only", 'T', 10, 1, true, 5, kPlus, "ticket"},
        {"freeroll", 'M', 0, 0, false, 0, kPlus, "free"},
        {"freeroll, knockout of 0", 'M', 0, 0, true, 0, kPlus, "free"},
        {"freeroll, knockout off", 'M', 0, 0, false, 5, kPlus, "free"},
        {"negative knockout", 'M', 0, 0, true, -5, kPlus, ""},
        {"knockout, parts", 'B', 10, 1, true, 5, kPlus, "[M10 + F1 + K5]"},
        {"knockout, no fee", 'M', 10, 0, true, 5, kPlus, "[M10 + K5]"},
        {"knockout, summed", 'M', 10, 1, true, 5, kSum, "[M16]"},
        {"knockout, no pattern", 'M', 10, 1, true, 5, kNone, "[M10 + F1 + K5]"},
        {"knockout, saturated", 'M', kMax, kMax, true, kMax, kSum, "[M9223372036854775807]"},
        {"fee, parts", 'M', 10, 1, false, 0, kPlus, "[M10 + F1]"},
        {"fee, summed", 'M', 10, 1, false, 0, kSum, "[M11]"},
        {"fee, fallback with plus", 'M', 10, 1, false, 0, kFallbackPlus, "[M10 + F1]"},
        {"fee, no pattern at all", 'M', 10, 1, false, 0, kNone, "[M11]"},
        {"fee, saturated", 'M', kMax, 2, false, 0, kSum, "[M9223372036854775807]"},
        {"buy-in only", 'M', 10, 0, false, 0, kPlus, "[M10]"},
        {"fee only", 'M', 0, 1, false, 0, kPlus, "[M0 + F1]"},
        {"nothing, fee unset", 'M', 0, -1, false, 0, kPlus, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The brackets make the outer buy-in pattern visible in the result. The ticket and
        // freeroll texts are expected without them, since they replace the whole text.
        std::vector<CStringUtf8> lines{"p.buy-in:=[%1]", "p.buy-in-ticket:=ticket", "p.freeroll:=free"};
        if (c.pattern == kPlus)
            lines.push_back("p.buy-in-entry-fee:=%1 + %2");
        if (c.pattern == kSum)
            lines.push_back("p.buy-in-entry-fee:=%1");
        // This pattern has no spaces around its plus, yet the expected text is "[M10 + F1]". The
        // fallback only decides that the parts are shown apart; its own layout is not used.
        if (c.pattern == kFallbackPlus)
            lines.push_back("dlg.tournament-lobby.info-tourn-buy-in-entry-fee:=%1+%2");
        const TestSkin skin(lines);
        Poker::CTournamentInfoEx t = tournament(c.buyIn, c.fee);
        t.m_entryMethod = c.entryMethod;
        t.m_bntyUseKnockout = c.useKnockout ? 1 : 0;
        t.m_bntyKnockoutValue = c.knockout;
        EXPECT_EQ(buyInText(t, skin, "p."), c.expected);
    }
    // The information dialog's form reads the client skin.
    setClientSkinStrings({"dlg.tournament-info.buy-in:=Buy-in %1", "dlg.tournament-info.buy-in-entry-fee:=%1"});
    EXPECT_EQ(tournamentInfoBuyInText(tournament(10, 1)), "Buy-in M11");
    CStringUtf8 expected = ::PotType.item('P').text;
    expected.append(" ");
    expected += ::GameType.item('H').text;
    expected.append("; Buy-in M11");
    EXPECT_EQ(tournamentInfoGameAndBuyInText(tournament(10, 1)), expected);
}

TEST_F(TournamentTextsTest, LobbyLines)
{
    const CStringUtf8 holdem = ::GameType.item('H').text;
    const CStringUtf8 pot = ::PotType.item('P').text;
    // Composes start, optional pot type, game type and end, with one space after the start. A
    // start that itself ends in a space therefore gives two spaces, which is what the line with an
    // empty buy-in looks like.
    const auto line = [&](const char* start, bool withPot, const char* end = "") {
        CStringUtf8 text(start);
        text.append(" ");
        if (withPot)
        {
            text += pot;
            text.append(" ");
        }
        text += holdem;
        text.append(end);
        return text;
    };
    setClientSkinStrings({"common-string.freeroll-for-tournament-lobby:=Freeroll",
                          "common-string.play-money-shortcut:= (play)",
                          "common-string.guaranteed-for-tournament-lobby:=%1 GTD",
                          "dlg.tournament-lobby.info-tourn-buy-in-entry-fee:=%1 + %2"});
    Poker::CTournamentInfoEx t = tournament(0, 0);
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: Freeroll", true));
    t.m_buyIn = 10;
    t.m_entryFee = 1;
    // The guaranteed pool is formatted in the tournament's own money type and added at the end
    // after a comma; once it is 0, the comma goes as well.
    t.m_guaranteedPrizePool = 500;
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: M10 + F1", true, ", M500 GTD"));
    t.m_entryFee = 0;
    t.m_guaranteedPrizePool = 0;
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: M10", true));
    // A fee without a buy-in is shown alone as "F3" here, unlike buyInText, which gives "M0 + F1"
    // for the same kind of record.
    t.m_buyIn = 0;
    t.m_entryFee = 3;
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: F3", true));
    // A knockout value alone is no freeroll, and shows nothing without the short form.
    t.m_entryFee = 0;
    knockout(t, 4);
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: ", true));
    // The short form takes the three amounts, the knockout in the total.
    setClientSkinStrings({"dlg.tournament-lobby.info-tourn-buy-in-entry-fee.short:=%1+%2=%3",
                          "common-string.play-money-shortcut:= (play)"});
    t.m_buyIn = 10;
    t.m_entryFee = 1;
    EXPECT_EQ(tournamentLobbyInfoText(t), line("Sunday: M10+F1=M15", true));
    // Play money is marked; open-face, mixed and rummy games name no pot type.
    t.m_moneyType = 'P';
    t.m_gameType = 'N';
    CStringUtf8 chinese("Sunday (play): 10+F1=15 ");
    chinese += pot;
    chinese.append(" ");
    chinese += ::GameType.item('N').text;
    EXPECT_EQ(tournamentLobbyInfoText(t), chinese);
    // Iterating a std::string visits just the nine letters; a range loop over the literal would
    // also visit its terminating null.
    for (const char gameType : std::string("FUILM#VAW"))
    {
        SCOPED_TRACE(gameType);
        t.m_gameType = gameType;
        CStringUtf8 expected("Sunday (play): 10+F1=15 ");
        expected += ::GameType.item(gameType).text;
        EXPECT_EQ(tournamentLobbyInfoText(t), expected);
    }
}

TEST_F(TournamentTextsTest, KnockoutRewards)
{
    setClientSkinStrings({"dlg.tournament-lobby.info-tourn-knockout-reward-common:=Rewards:",
                          "dlg.tournament-lobby.info-tourn-knockout-any-reward:=KO %1",
                          "dlg.tournament-lobby.info-tourn-knockout-prog-any-reward:=PKO %1 (%2%%)",
                          "dlg.tournament-lobby.info-tourn-knockout-bounty-reward:=bounty %1",
                          "dlg.tournament-lobby.info-tourn-knockout-bounty-pro-reward:=pro %1"});
    Poker::CTournamentInfoEx t = tournament(10, 1);
    // Without any reward the heading is left out even when it is asked for, and only the line
    // break remains.
    EXPECT_EQ(knockoutRewardText(t, true), "\n");
    knockout(t, 5);
    EXPECT_EQ(knockoutRewardText(t, true), "Rewards: KO K5\n");
    // The flag controls just the heading. The space before the first reward belongs to the reward
    // part and stays.
    EXPECT_EQ(knockoutRewardText(t, false), " KO K5\n");
    t.m_bntyUseProgressiveKnockout = 1;
    // The progressive part is stored as a fraction and shown as a percentage: 0.125 gives 12.5.
    // The doubled percent sign in the pattern yields a single one.
    t.m_bntyProgressiveKnockoutPart = 0.125;
    EXPECT_EQ(knockoutRewardText(t, false), " PKO K5 (12.5%)\n");
    // A fraction with no finite decimal form keeps many digits; it is not rounded to a whole
    // percent.
    t.m_bntyProgressiveKnockoutPart = 1.0 / 3;
    EXPECT_EQ(knockoutRewardText(t, false), " PKO K5 (33.33333333333%)\n");
    t.m_bntyUseProgressiveKnockout = 0;
    t.m_bntyUseBountyPro = 1;
    t.m_bntyBountyProValue = 7;
    EXPECT_EQ(knockoutRewardText(t, false), " KO K5, pro K7\n");
    // The order is fixed as knockout, bounty, bounty pro, whichever was switched on first. The
    // comma appears only between rewards, so switching the earlier ones off below leaves no stray
    // separator.
    t.m_bntyUseBounty = 1;
    t.m_bntyBountyValue = 6;
    EXPECT_EQ(knockoutRewardText(t, false), " KO K5, bounty K6, pro K7\n");
    t.m_bntyUseKnockout = 0;
    EXPECT_EQ(knockoutRewardText(t, false), " bounty K6, pro K7\n");
    t.m_bntyUseBounty = 0;
    EXPECT_EQ(knockoutRewardText(t, false), " pro K7\n");
}

TEST_F(TournamentTextsTest, PaidPlaces)
{
    const TestSkin skin({"common-string.none-value:=none"});
    // The result is the highest end place among the ranges that pay something. The range 1 to 3
    // has a prize, so the answer is 3; the range 4 to 9 has no amount set and must not raise it to
    // 9.
    Poker::CTournamentPrizeDistribution first;
    first.m_placeFrom = 1;
    first.m_placeTo = 3;
    first.m_mainPrizeAmount = 100;
    Poker::CTournamentPrizeDistribution unpaid;
    unpaid.m_placeFrom = 4;
    unpaid.m_placeTo = 9;
    EXPECT_EQ(placesPaidText({first, unpaid}, skin), "3");
    EXPECT_EQ(placesPaidText({unpaid}, skin), "none");
    EXPECT_EQ(placesPaidText({}, skin), "none");
}

TEST_F(TournamentTextsTest, SpinAndGoAndPrizePools)
{
    setGlobalStrings({"pokerformatter.spin-and-go-prize-pool-undefined:=?"});
    Poker::CTournamentInfoEx t = tournament(10, 1);
    t.m_prizeDistribution = 'P';
    t.m_spinTotalPrizeAmount = 0;
    t.m_carriedEx15 = 'S';
    t.m_carriedEx16 = 0;
    // Nothing to show: "0" for the Spin&Go, the undefined text while the drawn pool is 0.
    EXPECT_EQ(spinAndGoPrizeText(t), "?");
    EXPECT_EQ(prizePoolText(t), "?");
    // With 'T' the main amount no longer comes from the drawn pool, so the undefined text
    // disappears: one function falls back to "0", the other to an empty text.
    t.m_prizeDistribution = 'T';
    t.m_guaranteedPrizePool = 0;
    EXPECT_EQ(spinAndGoPrizeText(t), "0");
    EXPECT_EQ(prizePoolText(t), "");

    t.m_prizeDistribution = 'P';
    t.m_spinTotalPrizeAmount = 500;
    t.m_carriedEx16 = 20;
    knockout(t, 5);
    // The bounty pool appears only in the Spin&Go text; the prize pool text ends after the second
    // prize.
    t.m_bountyPrizePool = 30;
    // The bounty pool keeps its own money type, unconverted.
    EXPECT_EQ(spinAndGoPrizeText(t), "M500 + S20 + K30");
    EXPECT_EQ(prizePoolText(t), "M500 + S20");
    // Parts in the tournament's money type join the main amount.
    t.m_carriedEx15 = 'M';
    t.m_bntyMoneyType = 'M';
    EXPECT_EQ(spinAndGoPrizeText(t), "M550");
    EXPECT_EQ(prizePoolText(t), "M520");
    // A drawn pool still 0 with merged parts: the undefined text, then the merged amount.
    t.m_spinTotalPrizeAmount = 0;
    EXPECT_EQ(spinAndGoPrizeText(t), "? + M50");
    // Switching the knockout off removes the bounty pool of 30 from the sum although its field is
    // still set, so only the 20 remains.
    t.m_bntyUseKnockout = 0;
    EXPECT_EQ(spinAndGoPrizeText(t), "? + M20");
}

TEST_F(TournamentTextsTest, PlayerPrizes)
{
    setGlobalStrings({"pokerformatter.ticket:=ticket %1", "pokerformatter.token:=token %1",
                      "pokerformatter.special-prize:=special"});
    Poker::CTournamentInfoEx t = tournament(10, 1);
    t.m_ticketPrice = 50;
    t.m_tokenPrizeMoneyType = 'K';
    t.m_tokenPrizeAmount = 8;
    Poker::CPlayerInTournamentInfo player;
    player.m_place = 2;
    EXPECT_EQ(playerPrizeText(t, player), "");
    // The ticket comes first, then the main prize, then the second prize in its own money type.
    player.m_wonTicket = true;
    player.m_mainPrizeAmount = 100;
    player.m_secondPrizeAmount = 7;
    EXPECT_EQ(playerPrizeText(t, player), "ticket M50 + M100 + S7");
    // A named ticket replaces the generic text together with its price.
    t.m_grantTicketTName = "Monday";
    EXPECT_EQ(playerPrizeText(t, player), "Monday + M100 + S7");
    player.m_wonTicket = false;
    player.m_wonTokenPrize = true;
    // Once the second prize shares the tournament's money type it joins the main prize, 100 + 7 =
    // 107. The token stays a separate part in its own type.
    t.m_carriedEx15 = 'M';
    EXPECT_EQ(playerPrizeText(t, player), "token K8 + M107");
    player.m_wonTokenPrize = false;
    player.m_mainPrizeAmount = 0;
    player.m_secondPrizeAmount = 0;
    // Bit 8 alone is not enough for the special prize text: a player who already has place 2 gets
    // nothing, and the text appears only for place 0.
    t.m_flags = 1u << 8;
    EXPECT_EQ(playerPrizeText(t, player), "");
    player.m_place = 0;
    EXPECT_EQ(playerPrizeText(t, player), "special");
}

TEST_F(TournamentTextsTest, RebuyAndAddonRows)
{
    Poker::CTournamentInfoEx t = tournament(10, 1);
    t.m_addonChipsAmount = 3000;
    t.m_addonChipsCost = 10;
    t.m_addonFee = 1;
    t.m_rebuyChipsAmount = 2000;
    t.m_rebuyChipsCost = 10;
    t.m_rebuyFee = 2;
    // This skin has no fee pattern, so the fees are dropped. The "%3" in the row has no value to
    // take and stays in the text as it is.
    const TestSkin bare({"row:=%1 for %2 %3"});
    EXPECT_EQ(addonPriceText(t, bare), "M10");
    EXPECT_EQ(rebuyAddonFeeTipRows(t, bare, 3), "M30");
    EXPECT_EQ(addonTipRow(t, "row", bare), "3000T for M10 %3");
    EXPECT_EQ(rebuyTipRow(t, "row", bare, 3), "6000T for M30 %3");

    const TestSkin withFee({"row:=%1 for %2 %3 %3", "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row:=%1+%2"});
    EXPECT_EQ(addonPriceText(t, withFee), "M10+M1");
    // Three rebuys multiply the cost, 3 x 10 = 30, but not the fee, which stays at 2. The fee is
    // shown in the tournament's money type 'M', not in the fee's 'F'.
    EXPECT_EQ(rebuyAddonFeeTipRows(t, withFee, 3), "M30+M2");
    EXPECT_EQ(addonTipRow(t, "row", withFee), "3000T for M10+M1 %3 %3");
    // The rebuy's own fee row: apart with "%2", else the total (the fee counted once).
    const TestSkin rebuyApart({"dlg.tournament-lobby.lbl-rebuy-fee-tip-row:=%1 & %2",
                               "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row:=%1+%2"});
    EXPECT_EQ(rebuyAddonFeeTipRows(t, rebuyApart, 3), "M30 & M2");
    const TestSkin rebuyTotal({"dlg.tournament-lobby.lbl-rebuy-fee-tip-row:=total %1"});
    EXPECT_EQ(rebuyAddonFeeTipRows(t, rebuyTotal, 3), "total M32");
    // A fee of 0 bypasses the fee patterns, so the word "total" is gone too.
    t.m_rebuyFee = 0;
    EXPECT_EQ(rebuyAddonFeeTipRows(t, rebuyTotal, 3), "M30");
    t.m_addonFee = 0;
    EXPECT_EQ(addonPriceText(t, withFee), "M10");
    // Counts from outside do not overflow the amounts.
    EXPECT_EQ(rebuyTipRow(t, "row", bare, std::numeric_limits<std::int64_t>::max()),
              "9223372036854775807T for M9223372036854775807 %3");
}

}  // namespace

}  // namespace zad_tournament_texts_test
