/*
 * Checks the starting values of a CMiniConfig, what loading an XML document changes, the lookups
 * that work on the loaded lists, and what a second thread sees while loads run. The scalar
 * settings live in four tables that pair a document key with a member and its default; one test
 * compares a fresh store with the tables, and another builds a document from them and reads every
 * member back. The remaining tests load small hand-written documents or set the program
 * configuration and then build a store. Documents loaded here begin with kRequired, and settings
 * made through program() come before the store they should affect is constructed.
 */
#include "config/mini_config.h"

#include <gtest/gtest.h>

#include <QList>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/config/mini_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_mini_config_test
{

using minitest::document;
using minitest::kRequired;
using minitest::load;
using zad::base::CStringUtf8;
using V = CMiniConfigValues;

namespace
{

// One scalar setting as the tests see it. T ties the member's type to the type of the expected
// default, so a row that names a member of another type does not compile.
template <class T>
struct Row
{
    // Used in two ways: as the name attribute when a document is generated, and as the text of a
    // failed check, which would otherwise not say which row of the loop went wrong.
    const char* key;
    // A pointer to data member rather than a value, so the same row can be applied to any store
    // through get(row.member).
    T CMiniConfigValues::*member;
    // Besides being the expected starting value, it decides for flags what the generated document
    // says: a default of true is written as "false" and the reverse.
    T byDefault;
};

// A row here puts a flag under both the defaults test and the test that loads every key. A flag
// without a row is checked by neither, so a new one should be added here with its key spelled as
// in the document.
const Row<bool> kFlags[] = {
    {"RegistrationRequireMinimumFields", &V::RegistrationRequireMinimumFields, false},
    {"RegistrationRequireEmail", &V::RegistrationRequireEmail, false},
    {"EnableGuests", &V::EnableGuests, true},
    {"RequireAccountActivation", &V::RequireAccountActivation, false},
    {"AntibotEnabled", &V::AntibotEnabled, true},
    {"UseNickAsLoginAtAuthentication", &V::UseNickAsLoginAtAuthentication, true},
    {"UseEmailAsLoginAtAuthentication", &V::UseEmailAsLoginAtAuthentication, false},
    {"UsePhoneAsLoginAtAuthentication", &V::UsePhoneAsLoginAtAuthentication, false},
    {"UseDisplayNameInsteadOfNickInClient", &V::UseDisplayNameInsteadOfNickInClient, false},
    {"AllowOnlyAlphanumericCharactersInPlayerName", &V::AllowOnlyAlphanumericCharactersInPlayerName, true},
    {"EnableChatBot", &V::EnableChatBot, false},
    {"EnableXMLExtensionInChat", &V::EnableXMLExtensionInChat, false},
    {"AllowPlayersToChatAtTableTheyLeftTournamentAt", &V::AllowPlayersToChatAtTableTheyLeftTournamentAt,
     false},
    {"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable",
     &V::AllowPlayersNotRegisteredInTournamentToChatAtAnyTable, false},
    {"DisablePopUpChatMessages", &V::DisablePopUpChatMessages, false},
    {"DisableDealerChatMessages", &V::DisableDealerChatMessages, false},
    {"Animation", &V::Animation, true},
    {"Sounds", &V::Sounds, true},
    {"DisplayBetAmounts", &V::DisplayBetAmounts, true},
    {"ShowTableOnYourTurn", &V::ShowTableOnYourTurn, true},
    {"BetRaiseUsingEnterKey", &V::BetRaiseUsingEnterKey, true},
    {"DisableStatistics", &V::DisableStatistics, false},
    {"DontOpenTournLobbyOnStart", &V::DontOpenTournLobbyOnStart, false},
    {"AutoMuckCards", &V::AutoMuckCards, false},
    {"AutoPostBlinds", &V::AutoPostBlinds, false},
    {"AutoPostAnte", &V::AutoPostAnte, false},
    {"WaitBBActionEnabled", &V::WaitBBActionEnabled, true},
    {"WaitBBCheckedByDefault", &V::WaitBBCheckedByDefault, true},
    {"RunItTwice", &V::RunItTwice, false},
    {"BankUp", &V::BankUp, false},
    {"HideOtherPlayersBankUp", &V::HideOtherPlayersBankUp, false},
    {"AutoStraddle", &V::AutoStraddle, false},
    {"AcceptStraddleIsDefaultAutoAct", &V::AcceptStraddleIsDefaultAutoAct, false},
    {"IsInsuranceActiveByDefault", &V::IsInsuranceActiveByDefault, false},
    {"EnableSubInsurance", &V::EnableSubInsurance, false},
    {"AutoplayForLastNotAllinPlayer", &V::AutoplayForLastNotAllinPlayer, false},
    {"AutoplayForAllinPlayers", &V::AutoplayForAllinPlayers, false},
    {"AllInOrFoldAutoBuyIn", &V::AllInOrFoldAutoBuyIn, false},
    {"UseRabbitHuntingFastPurchasing", &V::UseRabbitHuntingFastPurchasing, false},
    {"HideRakeAtTable", &V::HideRakeAtTable, false},
    {"UseTournamentDigitGroupSeparator", &V::UseTournamentDigitGroupSeparator, false},
    {"PrefereTicketWithNearExpirationDate", &V::PrefereTicketWithNearExpirationDate, false},
    {"EnableRunningTournamentCancelling", &V::EnableRunningTournamentCancelling, false},
    {"P2PMoneyTranferRecipientBalanceChangeImmediately", &V::P2PMoneyTranferRecipientBalanceChangeImmediately,
     false},
    {"P2PTransferFeeEnabled", &V::P2PTransferFeeEnabled, false},
    {"P2PMoneyTransferOnlyForVerifiedPlayer", &V::P2PMoneyTransferOnlyForVerifiedPlayer, true},
    {"UseBalancePartitioningBetweenClubs", &V::UseBalancePartitioningBetweenClubs, false},
    {"UseClubsUnions", &V::UseClubsUnions, false},
    {"UseClubsLevels", &V::UseClubsLevels, false},
    {"UseClubsChipsPurchaseWindowInsteadShop", &V::UseClubsChipsPurchaseWindowInsteadShop, false},
    {"UsePrivateGamesInUnion", &V::UsePrivateGamesInUnion, false},
    {"AllowClubPurchaseChipsInUnion", &V::AllowClubPurchaseChipsInUnion, false},
    {"ForceUseWinnersOnlyRakeSchemeForClubs", &V::ForceUseWinnersOnlyRakeSchemeForClubs, false},
    {"ResetBalanceForUnionMemberClubs", &V::ResetBalanceForUnionMemberClubs, false},
    {"UseClubPurchaseTablePlayTime", &V::UseClubPurchaseTablePlayTime, false},
    {"AllowClubPurchaseTablePlayTimeInUnion", &V::AllowClubPurchaseTablePlayTimeInUnion, false},
    {"UseInfiniteUnionBalance", &V::UseInfiniteUnionBalance, false},
    {"AllowTransferFromUnionToClub", &V::AllowTransferFromUnionToClub, false},
    {"UseSeparateJackpotBankForUnion", &V::UseSeparateJackpotBankForUnion, false},
    {"AllowJackpotOnlyWithUnionSeparateJackpotBank", &V::AllowJackpotOnlyWithUnionSeparateJackpotBank, false},
    {"ClubEnableKnockoutAsPartOfBuyIn", &V::ClubEnableKnockoutAsPartOfBuyIn, false},
    {"ClubTableDefaultRunItTwiceEnabled", &V::ClubTableDefaultRunItTwiceEnabled, false},
    {"ClubTableDefaultInsuranceEnabled", &V::ClubTableDefaultInsuranceEnabled, false},
    {"ClubTableDefaultRequireBuyInConfirmationEnabled", &V::ClubTableDefaultRequireBuyInConfirmationEnabled,
     false},
    {"ClubTableDefaultGPSRestrictionEnabled", &V::ClubTableDefaultGPSRestrictionEnabled, false},
    {"ClubTableDefaultIPRestrictionEnabled", &V::ClubTableDefaultIPRestrictionEnabled, false},
    {"ClubTableDefaultAnonymousEnabled", &V::ClubTableDefaultAnonymousEnabled, false},
    {"ClubTableDefaultStraddleEnabled", &V::ClubTableDefaultStraddleEnabled, false},
    {"ClubTableDefaultAllInOrFoldEnabled", &V::ClubTableDefaultAllInOrFoldEnabled, false},
    {"ClubTableDefaultAutoOpenEnabled", &V::ClubTableDefaultAutoOpenEnabled, false},
    {"ClubTableDefaultAutoStartEnabled", &V::ClubTableDefaultAutoStartEnabled, false},
    {"ClubSnGDefaultAuthorizeToRegisterEnabled", &V::ClubSnGDefaultAuthorizeToRegisterEnabled, false},
    {"ClubSnGDefaultGPSRestrictionEnabled", &V::ClubSnGDefaultGPSRestrictionEnabled, false},
    {"ClubSnGDefaultIPRestrictionEnabled", &V::ClubSnGDefaultIPRestrictionEnabled, false},
    {"ClubMTTDefaultAuthorizeToRegisterEnabled", &V::ClubMTTDefaultAuthorizeToRegisterEnabled, false},
    {"ClubMTTDefaultGPSRestrictionEnabled", &V::ClubMTTDefaultGPSRestrictionEnabled, false},
    {"ClubMTTDefaultIPRestrictionEnabled", &V::ClubMTTDefaultIPRestrictionEnabled, false},
};

// Row order matters only in that the every-key test numbers the rows as it walks them, once when
// writing and once when checking, so inserting a row needs no other edit. The password defaults of
// 20 and 5 are also relied on by the threaded test, which expects the maximum to be four times the
// minimum even before the first load.
const Row<std::uint32_t> kCounts[] = {
    {"ClientAutoLogoutTimeout", &V::ClientAutoLogoutTimeout, 900},
    {"TmpDisconnectTimeout", &V::TmpDisconnectTimeout, 30},
    {"SynchronizedBreakInSeconds", &V::SynchronizedBreakInSeconds, 0},
    {"ReservedSeatTimeout", &V::ReservedSeatTimeout, 0},
    {"TableChatHistoryLastSeconds", &V::TableChatHistoryLastSeconds, 1800},
    {"MaxPasswordLength", &V::MaxPasswordLength, 20},
    {"MinPasswordLength", &V::MinPasswordLength, 5},
    {"MaxNicknameLength", &V::MaxNicknameLength, 16},
    {"MinNicknameLength", &V::MinNicknameLength, 4},
    {"MaxNameLength", &V::MaxNameLength, 60},
    {"MinNameLength", &V::MinNameLength, 6},
    {"MaxBonusCodeLength", &V::MaxBonusCodeLength, 100},
    {"MaxDbLongStrLength", &V::MaxDbLongStrLength, 4095},
    {"MaxPlayersInList", &V::MaxPlayersInList, 5000},
    {"MaxChatStringLength", &V::MaxChatStringLength, 127},
    {"RunItTwiceAskModeMaxOuts", &V::RunItTwiceAskModeMaxOuts, 16},
    {"TimeToShowMandatoryInsuranceInSeconds", &V::TimeToShowMandatoryInsuranceInSeconds, 0},
    {"MinimalClubLevelForPurchaseTablePlayTime", &V::MinimalClubLevelForPurchaseTablePlayTime, 3},
    {"ClubMaxAllowedTablesCreatedByTemplate", &V::ClubMaxAllowedTablesCreatedByTemplate, 1},
    {"ClubTableDefaultGameDurationSeconds", &V::ClubTableDefaultGameDurationSeconds, 0},
    {"ClubTableDefaultAutoStartNumPlayers", &V::ClubTableDefaultAutoStartNumPlayers, 2},
    {"ClubTournamentDefaultPlayTimeSeconds", &V::ClubTournamentDefaultPlayTimeSeconds, 3300},
    {"ClubTournamentDefaultBreakTimeSeconds", &V::ClubTournamentDefaultBreakTimeSeconds, 300},
};

// Kept apart from the counts because these members are 64 bits wide. The document still carries
// them as property-uint, so the width has to come from the member and not from the element name.
const Row<std::int64_t> kAmounts[] = {
    {"P2PTransferFeeMaxFunds", &V::P2PTransferFeeMaxFunds, 0},
    {"DefaultClubsJackpotMinBankToEnable", &V::DefaultClubsJackpotMinBankToEnable, 0},
};

// These defaults are compared with plain equality. That works because 0.0, 15.0 and 0.5 are all
// exact in binary.
const Row<double> kNumbers[] = {
    {"P2PTransferFeePart", &V::P2PTransferFeePart, 0.0},
    {"ClubMaxAnteValueInBB", &V::ClubMaxAnteValueInBB, 15.0},
    {"ClubTournamentDefaultProgressiveKnockoutPart", &V::ClubTournamentDefaultProgressiveKnockoutPart, 0.5},
};

using Counts = std::vector<std::uint32_t>;
using Amounts = std::vector<std::int64_t>;

// Adds nothing to the shared fixture; it only gives the tests here a suite name of their own.
class MiniConfigStore : public minitest::MiniConfigTest
{
};

// Covers a store that has loaded nothing, so a failure here points at the initial values and not
// at the document reader.
TEST_F(MiniConfigStore, ScalarsStartAtTheirDefaults)
{
    const CMiniConfig config;
    for (const auto& row : kFlags) EXPECT_EQ(config.get(row.member), row.byDefault) << row.key;
    for (const auto& row : kCounts) EXPECT_EQ(config.get(row.member), row.byDefault) << row.key;
    for (const auto& row : kAmounts) EXPECT_EQ(config.get(row.member), row.byDefault) << row.key;
    for (const auto& row : kNumbers) EXPECT_EQ(config.get(row.member), row.byDefault) << row.key;
    EXPECT_EQ(config.get(&V::ClientTitle), "");
    EXPECT_EQ(config.get(&V::AvatarUrl), "");
    // Settings with a fixed set of choices are held as single letters, although the document
    // spells them as dotted names.
    EXPECT_EQ(config.get(&V::JackpotMoneyType), 'R');
    EXPECT_EQ(config.get(&V::PrizeDistribution), 'T');
    EXPECT_EQ(config.get(&V::ChineseOpenFaceScoringMethod), 'O');
    EXPECT_EQ(config.previousAuthentication(), "");
    EXPECT_EQ(config.serverClockOffset(), 0);
    // Compares the characters; EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ(kClientName, "VantorPoker");
}

// Vector equality checks order as well as content, so these expectations also fix the sequence in
// which the choices are held.
TEST_F(MiniConfigStore, FixedListsStartAtTheirDefaults)
{
    // The result goes into an object of its own, so it stays valid after the temporary store is
    // destroyed at the end of this statement.
    const CMiniConfigValues values = CMiniConfig().values();
    EXPECT_EQ(values.TableAllowedSeats, Counts({6}));
    EXPECT_EQ(values.TableAllowedSpeeds, Counts({5}));
    EXPECT_EQ(values.TableAllowedLowBets, Amounts({10000}));
    // Zero stands last, so this default list is not in ascending order and must not be sorted to
    // match the others.
    EXPECT_EQ(values.ClubTournamentAllowedRebuyTimes, Counts({1, 2, 3, 0}));
    EXPECT_EQ(values.ClubTournamentAllowedAddonMultiplier, (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
    // The parts are held as text, so "1/4" has to match character for character; an equal number
    // such as 0.25 is not what is stored.
    EXPECT_EQ(values.ClubTournamentBountyKnockoutParts, (std::vector<CStringUtf8>{"1/4", "1/2"}));
    EXPECT_EQ(values.TableAllowedRummyPointsEntryFee, Amounts({80, 160, 400, 800}));
    EXPECT_EQ(values.TableAllowedRummyDealsEntryFee, Amounts({50, 100, 150, 200, 300, 500}));
    EXPECT_EQ(values.TableAllowedRummyPoolEntryFee, Amounts({50, 100, 150, 200, 300, 500}));
    EXPECT_EQ(values.TableAllowedPracticeRummyPointsEntryFee, Amounts({80, 160, 400, 800}));
    EXPECT_EQ(values.TableAllowedPracticeRummyDealsEntryFee, Amounts({50, 100, 150, 200, 300, 500}));
    EXPECT_EQ(values.TableAllowedPracticeRummyPoolEntryFee, Amounts({50, 100, 150, 200, 300, 500}));
    EXPECT_EQ(values.TableAllowedChineseUnits, Amounts({10000}));
    // The letters are stored as their integer codes, for example 79 for 'O' in ASCII, which is why
    // the element type is a 32-bit integer.
    EXPECT_EQ(values.AllowedChineseScoringMethods, (std::vector<std::int32_t>{'O', 'T', 'W'}));
    EXPECT_EQ(values.TableAllowedVPIPHands, Counts({100, 300, 500}));
    // 0.3, 0.4 and 0.45 have no exact binary form. Equality holds when the store has the double
    // nearest to each literal; a computed value such as 0.1 * 3 would differ in its last bit and
    // fail.
    EXPECT_EQ(values.TableAllowedVPIP, (std::vector<double>{0.25, 0.3, 0.4, 0.45}));
    EXPECT_EQ(values.TableAllowedGameTypesForVPIP, (std::vector<std::int32_t>{'H', 'O'}));
    // Tables and option sets have no built-in content, so code that uses a store before its first
    // load has to cope with empty ones.
    EXPECT_TRUE(values.rateTable.empty());
    EXPECT_TRUE(values.spinPrizeTables.empty());
    EXPECT_TRUE(values.vpipLimits.empty());
    EXPECT_TRUE(values.reservedEndpoints.empty());
    EXPECT_TRUE(values.endpointTypes.empty());
    EXPECT_TRUE(values.customOptions.options().empty());
    EXPECT_TRUE(values.tableCashTable.items().empty());
    EXPECT_TRUE(values.mixedGames.mixedGames().empty());
    EXPECT_TRUE(values.insuranceSliderSteps.items().empty());
}

// The lists that the program configuration decides, with and without the club rules.
TEST_F(MiniConfigStore, ProgramConfigurationDecidesTheMarkedLists)
{
    // The club lists are filled for both cases below. The first case therefore shows that filling
    // them has no effect while the club switch is off. The numbers differ from the built-in lists,
    // so the source of each result can be told from its content.
    program().setClubTableAllowedBuyInsInBb({70, 80});
    program().setClubGameAllowedPlayTimeSeconds({60});
    program().setClubTournamentAllowedBuyIns({11, 12});
    program().setClubTournamentAllowedChips({13});
    program().setClubTournamentAllowedLevelTimeSeconds({14, 15});
    program().setClubTournamentAllowedLevelsBeforeBreak({16});
    program().setClubTournamentAllowedMaxPlayers({3, 30});
    // Unlike the lists above, this one counts when the club rules are off: the first case expects
    // {2, 4, 6} from here, while its other lists are built in. With the rules on, {3, 30} takes
    // its place.
    program().setTournamentAllowedMaxPlayers({2, 4, 6});

    // Seven expected lists serve nine members: levelTime is checked against both the normal and
    // the post-addon level times, and maxPlayers against both tournament and SnG player limits.
    struct Case
    {
        bool clubs;
        Counts buyInsInBb, playTime;
        Amounts buyIns, chips;
        Counts levelTime, levelsBeforeBreak, maxPlayers;
    };
    const Case cases[] = {
        {false,
         {50, 100, 150, 200},
         {3600, 7200, 10800, 14400},
         {100, 200, 500},
         {1000, 2000, 5000},
         {180, 300, 480, 600},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {2, 4, 6}},
        {true, {70, 80}, {60}, {11, 12}, {13}, {14, 15}, {16}, {3, 30}},
    };
    for (const Case& c : cases)
    {
        program().setUseClubsParadigm(c.clubs);
        // Each case builds a new store after the switch is set. What an already built store does
        // when the switch changes is not covered by this test.
        const CMiniConfigValues values = CMiniConfig().values();
        EXPECT_EQ(values.TableAllowedBuyInsInBB, c.buyInsInBb) << c.clubs;
        EXPECT_EQ(values.TableAllowedPlayTimeSeconds, c.playTime) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedBuyIns, c.buyIns) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedStartingChips, c.chips) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedLevelTimeSeconds, c.levelTime) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedPostAddonLevelTimeSeconds, c.levelTime) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedLevelsBeforeBreak, c.levelsBeforeBreak) << c.clubs;
        EXPECT_EQ(values.TournamentAllowedMaxPlayers, c.maxPlayers) << c.clubs;
        EXPECT_EQ(values.TournamentSnGAllowedMaxPlayers, c.maxPlayers) << c.clubs;
        // The club rules do not touch the fixed lists.
        EXPECT_EQ(values.TableAllowedSeats, Counts({6})) << c.clubs;
    }
}

// With the fixed caption on, the title is present before any load and the server's value is
// ignored. With it off, the title starts empty and takes the server's value.
TEST_F(MiniConfigStore, HardcodedCaptionFixesTheTitleAgainstTheServer)
{
    const std::string body =
        std::string(kRequired) + R"(<property-str name="ClientTitle" value="Server Room"/>)";
    struct Case
    {
        bool hardcoded;
        const char* before;
        const char* after;
    };
    // The same document is loaded in both cases, so the switch alone explains the different titles
    // afterwards.
    for (const Case& c : {Case{false, "", "Server Room"}, Case{true, "Vantor Poker", "Vantor Poker"}})
    {
        // Must come before the store is built, because the title is already checked before the
        // load.
        program().setUseHardcodedAppCaption(c.hardcoded);
        CMiniConfig config;
        EXPECT_EQ(config.get(&V::ClientTitle), c.before);
        load(config, document(body));
        EXPECT_EQ(config.get(&V::ClientTitle), c.after);
    }
}

// Every key reaches its own member: a document that changes each one.
TEST_F(MiniConfigStore, EveryKeyIsReadIntoItsMember)
{
    std::string body = kRequired;
    // Runs on through counts, amounts and numbers without a reset, so no two of those settings get
    // the same number and a value that lands in the wrong member is noticed. The 23 counts get
    // 1001 to 1023, the two amounts 5000000024 and 5000000025, and the three numbers 26.25 to
    // 28.25.
    int n = 0;
    // Each flag is written as the opposite of its default. Writing the default would let the test
    // pass even if the key were never read.
    for (const auto& row : kFlags)
        body += std::string("<property-bool name=\"") + row.key + "\" value=\"" +
                (row.byDefault ? "false" : "true") + "\"/>";
    for (const auto& row : kCounts)
        body += std::string("<property-uint name=\"") + row.key + "\" value=\"" + std::to_string(1000 + ++n) +
                "\"/>";
    // Five billion is above the 32-bit limit of 4294967295, so an amount cut to 32 bits on its way
    // through the reader would fail the check.
    for (const auto& row : kAmounts)
        body += std::string("<property-uint name=\"") + row.key + "\" value=\"" +
                std::to_string(5000000000LL + ++n) + "\"/>";
    // A fraction of .25 is exact in binary, so the parsed value can be compared with plain
    // equality, and dropping the fraction would show.
    for (const auto& row : kNumbers)
        body += std::string("<property-float name=\"") + row.key + "\" value=\"" + std::to_string(++n) +
                ".25\"/>";
    // These have their own names for the choices and turn into letters when read: "mt.money-17"
    // becomes 'P', "td.fifty-fifty" 'F' and "pt.scoring-2-6" 'W'. All three differ from the
    // defaults 'R', 'T' and 'O'. The money type is a property-str, the other two are
    // property-enum.
    body += R"(<property-str name="AvatarUrl" value="https://a.example/av/"/>)"
            R"(<property-str name="JackpotMoneyType" value="mt.money-17"/>)"
            R"(<property-enum name="PrizeDistribution" value="td.fifty-fifty"/>)"
            R"(<property-enum name="ChineseOpenFaceScoringMethod" value="pt.scoring-2-6"/>)";

    CMiniConfig config;
    load(config, document(body));
    // The checks have to count from the same start and walk the tables in the same order as the
    // writing loops, or every expected number is off.
    n = 0;
    for (const auto& row : kFlags) EXPECT_EQ(config.get(row.member), !row.byDefault) << row.key;
    for (const auto& row : kCounts) EXPECT_EQ(config.get(row.member), 1000u + ++n) << row.key;
    for (const auto& row : kAmounts) EXPECT_EQ(config.get(row.member), 5000000000LL + ++n) << row.key;
    for (const auto& row : kNumbers) EXPECT_EQ(config.get(row.member), ++n + 0.25) << row.key;
    EXPECT_EQ(config.get(&V::AvatarUrl), "https://a.example/av/");
    EXPECT_EQ(config.get(&V::JackpotMoneyType), 'P');
    EXPECT_EQ(config.get(&V::PrizeDistribution), 'F');
    EXPECT_EQ(config.get(&V::ChineseOpenFaceScoringMethod), 'W');
}

TEST_F(MiniConfigStore, AllowedStakesByGameFamily)
{
    // Each list holds one number of its own from 1 to 8, so the returned amount tells which list
    // was chosen. For example, 'V' gives 5 for real play and 6 for practice.
    CMiniConfig config;
    load(config, document(std::string(kRequired) + R"(
        <property-uint-list name="TableAllowedLowBets"><item value="1"/></property-uint-list>
        <property-uint-list name="TableAllowedChineseUnits"><item value="2"/></property-uint-list>
        <property-uint-list name="TableAllowedRummyPointsEntryFee"><item value="3"/></property-uint-list>
        <property-uint-list name="TableAllowedPracticeRummyPointsEntryFee"><item value="4"/></property-uint-list>
        <property-uint-list name="TableAllowedRummyDealsEntryFee"><item value="5"/></property-uint-list>
        <property-uint-list name="TableAllowedPracticeRummyDealsEntryFee"><item value="6"/></property-uint-list>
        <property-uint-list name="TableAllowedRummyPoolEntryFee"><item value="7"/></property-uint-list>
        <property-uint-list name="TableAllowedPracticeRummyPoolEntryFee"><item value="8"/></property-uint-list>)"));
    struct Case
    {
        int gameType;
        std::int64_t real;
        std::int64_t practice;
    };
    // Only 'A', 'V' and 'W' have separate practice lists; for the other letters the practice
    // argument changes nothing.
    const Case cases[] = {{'H', 1, 1},
                          {'O', 1, 1},
                          {'S', 1, 1},
                          {'F', 2, 2},
                          {'I', 2, 2},
                          {'L', 2, 2},
                          {'M', 2, 2},
                          {'N', 2, 2},
                          {'U', 2, 2},
                          {'A', 3, 4},
                          {'V', 5, 6},
                          {'W', 7, 8},
                          // An unknown letter gets the low bets after its logged error.
                          {'!', 1, 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(config.allowedStakesForGameType(c.gameType, false), Amounts({c.real})) << char(c.gameType);
        EXPECT_EQ(config.allowedStakesForGameType(c.gameType, true), Amounts({c.practice}))
            << char(c.gameType);
    }
}

// The lookup filters the server's list by how many players the game can seat, and the limit itself
// would be allowed.
TEST_F(MiniConfigStore, AllowedSeatsStopAtTheGamesMostSeats)
{
    CMiniConfig config;
    // The seats are given out of order on purpose: 12, 2, 10, 6, 9. The expected lists are
    // ascending, so the order of the document must not show through.
    load(config, document(std::string(kRequired) + R"(<property-uint-list name="TableAllowedSeats">
        <item value="12"/><item value="2"/><item value="10"/><item value="6"/><item value="9"/>
        </property-uint-list>)"));
    struct Case
    {
        int gameType;
        Counts seats;
    };
    // With a limit of 8, 'S' keeps 2 and 6 and loses 9, 10 and 12; with 11, 'O' loses only 12. An
    // unknown letter gives an empty list here, whereas the stakes lookup falls back to the low
    // bets.
    const Case cases[] = {
        {'O', {2, 6, 9, 10}},      // Omaha seats at most 11
        {'H', {2, 6, 9, 10, 12}},  // Hold'em 23
        {'S', {2, 6}},             // Stud 8
        {'N', {2}},                // Chinese poker 4
        {0, {2, 6, 9, 10, 12}},    // no game type: every choice
        {'#', {2, 6, 9, 10, 12}},  // mixed: every choice
        {'!', {}},                 // unknown: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(config.allowedSeatsForGameType(c.gameType), c.seats) << char(c.gameType);
}

TEST_F(MiniConfigStore, ChineseScoringMethodsFollowTheServersList)
{
    CMiniConfig config;
    // Before a load the built-in list of 'O', 'T' and 'W' applies, so 'T' is allowed and 'U' is
    // not.
    EXPECT_TRUE(config.isChineseScoringMethodAllowed('T'));
    EXPECT_TRUE(config.isChineseScoringMethodAllowed('O'));
    EXPECT_FALSE(config.isChineseScoringMethodAllowed('U'));
    load(config, document(std::string(kRequired) + R"(<property-enum-list name="AllowedChineseScoringMethods">
        <item value="pt.scoring-1-6"/><item value="pt.scoring-2-6"/></property-enum-list>)"));
    // The loaded list replaces the built-in one instead of adding to it: the document names two
    // methods, which become 'O' and 'W', so 'T' is no longer allowed.
    EXPECT_FALSE(config.isChineseScoringMethodAllowed('T'));
    EXPECT_TRUE(config.isChineseScoringMethodAllowed('O'));
    EXPECT_TRUE(config.isChineseScoringMethodAllowed('W'));
}

TEST_F(MiniConfigStore, SpinPrizeMultiplierByExactName)
{
    CMiniConfig config;
    // "Spin5" appears twice with different multipliers to fix what happens to a duplicate: the
    // later entry wins, giving 500 and not 100.
    load(config, document(std::string(kRequired) + R"(<spin-prize-tables>
        <spin-prize-table name="Spin5" max-multiplier="100"/>
        <spin-prize-table name="Spin10" max-multiplier="1000"/>
        <spin-prize-table name="Spin5" max-multiplier="500"/></spin-prize-tables>)"));
    EXPECT_EQ(config.spinPrizeMaxMultiplier("Spin5"), 500u);
    EXPECT_EQ(config.spinPrizeMaxMultiplier("Spin10"), 1000u);
    // Names are matched with their case, and a name that is not found, the empty one included,
    // gives 0 instead of an error. Callers have to treat 0 as "no such table".
    EXPECT_EQ(config.spinPrizeMaxMultiplier("spin5"), 0u);
    EXPECT_EQ(config.spinPrizeMaxMultiplier(""), 0u);
}

TEST_F(MiniConfigStore, MembersTheDocumentNeverSetsSurviveLoads)
{
    CMiniConfig config;
    // Set before the load on purpose: a load that swapped in a completely fresh set of members
    // would lose these, and the checks after it would fail.
    config.setPreviousAuthentication("auth-123");
    config.setServerClockOffset(-42);
    // The tournament rules start as the built-in ones and come from RulesConfig, never the
    // document.
    EXPECT_EQ(config.prizeConfig().m_schemes.count(CStringUtf8("Default")), 1u);
    Poker::CPrizeConfig prizes;
    // The schemes and the list of their names are separate containers, so both are emptied and
    // both get "Top3"; changing one alone would leave them disagreeing.
    prizes.m_schemes.clear();
    prizes.m_schemeNames.clear();
    prizes.m_schemes[CStringUtf8("Top3")] = Poker::PrizeScheme();
    prizes.m_schemeNames.push_back(CStringUtf8("Top3"));
    Poker::CLevelsConfig levels;
    levels.m_tables.push_back(Poker::LevelTable{CStringUtf8("Turbo"), {Poker::LevelStakes{10, 0}}});
    config.setRules(prizes, levels);
    // A document with nothing beyond the required part, so whatever is still there afterwards was
    // left alone by the load itself.
    load(config, document(kRequired));
    EXPECT_EQ(config.previousAuthentication(), "auth-123");
    EXPECT_EQ(config.serverClockOffset(), -42);
    EXPECT_EQ(config.prizeConfig().m_schemeNames, std::vector<CStringUtf8>{CStringUtf8("Top3")});
    EXPECT_EQ(config.levelsConfig().levelsForTable("Turbo").size(), 1u);
}

// A load replaces two values together; a reader never sees one new and one old.
TEST_F(MiniConfigStore, ReadersNeverSeeAHalfLoadedStore)
{
    // In both documents the maximum is four times the minimum: 20 and 5 here, 40 and 10 in the
    // other. A mix such as 40 with 5 or 20 with 10 breaks the ratio, so the reader can spot it
    // without knowing which document is current.
    const std::string first =
        document(std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value="20"/>)"
                                          R"(<property-uint name="MinPasswordLength" value="5"/>)");
    const std::string second =
        document(std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value="40"/>)"
                                          R"(<property-uint name="MinPasswordLength" value="10"/>)");
    // Both documents are parsed once, before the reader starts, so the loop below spends its time
    // on loads and not on parsing text.
    ruletest::Xml firstXml(first);
    ruletest::Xml secondXml(second);
    CMiniConfig config;
    // The reader captures these and the store by reference, so they must outlive it; the join
    // further down ensures that. Mismatches are counted in an atomic and checked on the test's own
    // thread.
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> reads{0};

    std::thread reader(
        [&]
        {
            while (!done.load())
            {
                // First way to read consistently: one call takes all values together, so no lock
                // is needed around it.
                const CMiniConfigValues values = config.values();
                std::uint32_t maxLength = 0;
                std::uint32_t minLength = 0;
                {
                    // Second way: two separate get calls belong together only while the store's
                    // critical section is held across both. Without it, a load could finish
                    // between them and give 20 with 10. The braces release the lock before the
                    // comparison, so the writer is not held up longer than needed.
                    zad::base::CCriticalSectionLock lock(config.criticalSection());
                    maxLength = config.get(&V::MaxPasswordLength);
                    minLength = config.get(&V::MinPasswordLength);
                }
                if (values.MaxPasswordLength != values.MinPasswordLength * 4 || maxLength != minLength * 4)
                    ++mixed;
                ++reads;
            }
        });
    // Starts with the second document, because the first one equals the defaults of 20 and 5 and
    // loading it into a new store would change nothing. From then on every load changes both
    // values.
    for (int i = 0; i < 100; ++i) config.load((i % 2 == 0 ? secondXml : firstXml).root());
    // Has to be set before the join, since the reader's loop ends only on this flag and the join
    // would otherwise wait forever.
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0);
    // Zero mismatches mean something only if the reader completed at least one pass.
    EXPECT_GT(reads.load(), 0);
}

}  // namespace

}  // namespace zad_mini_config_test
