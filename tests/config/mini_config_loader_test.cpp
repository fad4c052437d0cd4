/*
 * Checks how a whole mini config document is loaded, and above all what a load keeps, resets or
 * refuses. A test usually loads kChanged to move values off their defaults, loads a second
 * document, and compares the values with a copy taken between the two. Missing properties cause
 * warnings and take defaults or keep old lists. Bad numbers, missing attributes and missing
 * required elements end the load with an exception and leave the store as it was. Some nested
 * tables and rule records absorb their own XML errors, so that reading continues.
 */
#include "config/mini_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "config/operation_failed_exception.h"
#include "tests/config/mini_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_mini_config_loader_test
{

using minitest::document;
using minitest::kRequired;
using minitest::load;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using zad::base::CStringUtf8;
using V = CMiniConfigValues;

namespace
{

using Counts = std::vector<std::uint32_t>;
using Amounts = std::vector<std::int64_t>;
using Numbers = std::vector<double>;
using Letters = std::vector<std::int32_t>;
using Texts = std::vector<CStringUtf8>;

// Item texts go in unchecked, so a test can pass a bad number such as "-1". No items gives a list
// element that is present but empty, which the loader treats differently from a missing one.
std::string uintList(const char* key, const std::vector<const char*>& items)
{
    std::string text = std::string("<property-uint-list name=\"") + key + "\">";
    for (const char* item : items) text += std::string("<item value=\"") + item + "\"/>";
    return text + "</property-uint-list>";
}

// A document that moves many values away from their defaults, so that a test can see whether a
// later load kept or replaced them.
const std::string kChanged = document(
    std::string(R"(<custom-options><option name="Lobby" value="/l" endpoint="lobby"/></custom-options>)"
                R"(<rate-table><rate-item level="1" amount-from="0" name="Fish"/></rate-table>)"
                R"(<property-bool name="EnableGuests" value="false"/>)"
                R"(<property-uint name="MaxPasswordLength" value="33"/>)"
                R"(<property-str name="AvatarUrl" value="https://avatars.example/a"/>)"
                R"(<property-enum-list name="AllowedChineseScoringMethods"><item value="pt.scoring-2-4"/>)"
                R"(</property-enum-list>)"
                R"(<property-enum-list name="TableAllowedGameTypesForVPIP"><item value="gt.razz"/>)"
                R"(</property-enum-list>)"
                R"(<property-str-list name="ClubTournamentBountyKnockoutParts"><item value="1/3"/>)"
                R"(</property-str-list>)"
                R"(<property-float-list name="TableAllowedVPIP"><item value="0.5"/></property-float-list>)"
                R"(<spin-prize-tables><spin-prize-table name="S" max-multiplier="10"/></spin-prize-tables>)"
                R"(<vpip-limits><range name="r" bb-from="1" bb-to="2"/></vpip-limits>)"
                R"(<reserved-endpoints-win><endpoint value="https://u.example"/></reserved-endpoints-win>)"
                R"(<reserved-endpoints><endpoints type="lobby"><endpoint value="l.example"/></endpoints>)"
                R"(</reserved-endpoints>)"
                R"(<insurance-slider-steps><item min="0" max="10" step="1"/></insurance-slider-steps>)"
                R"(<mixed-games><mixed-game name="M"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
                R"(</mixed-game></mixed-games>)") +
    uintList("TableAllowedSeats", {"9"}) + uintList("TableAllowedSpeeds", {"3"}) +
    uintList("TableAllowedLowBets", {"7"}) + uintList("TournamentAllowedBuyIns", {"300", "100"}) +
    uintList("TableAllowedChineseUnits", {"5"}) + uintList("ClubTournamentAllowedRebuyTimes", {"4"}));

class MiniConfigLoader : public minitest::MiniConfigTest
{
};

TEST_F(MiniConfigLoader, EmptyRootWarnsThenIsRefusedForLackOfCustomOptions)
{
    CMiniConfig config;
    load(config, kChanged);
    // values() is held here as a copy, so the refused load below cannot change what the results
    // are compared with.
    const CMiniConfigValues before = config.values();

    // The mark is set after the first load, so warnings from kChanged do not count.
    const auto mark = logMark();
    // The exception is for the missing custom-options element. The properties are looked up before
    // it, which is why the log already holds their warnings when the load is refused.
    EXPECT_THROW(load(config, "<mini-config/>"), zad::base::xml::EElementNotFound);
    const std::string log = logSince(mark);
    // One prefix for each kind of value that was looked up and not found. The first also pins the
    // text of the XML error that follows the method name.
    for (const char* warning :
         {"CMiniConfig::loadBoolValue CXmlElem: Child node property-bool", "CMiniConfig::loadUIntValue ",
          "CMiniConfig::loadFundsValue ", "CMiniConfig::loadFloatValue ", "CMiniConfig::loadStrValue ",
          "CMiniConfig::loadVector ", "CMiniConfig::loadEnumListValue "})
    {
        EXPECT_NE(log.find(warning), std::string::npos) << warning << "\n" << log;
    }
    // The warnings name the property that was missing, not just the kind of value.
    EXPECT_NE(log.find("EnableGuests"), std::string::npos);
    EXPECT_NE(log.find("TableAllowedSeats"), std::string::npos);
    EXPECT_NE(log.find("\n-WARN :"), std::string::npos);

    const CMiniConfigValues after = config.values();
    // false and 33 come from kChanged, while the defaults are true and 20. The defaults read for
    // the missing properties therefore never reached the store.
    EXPECT_FALSE(after.EnableGuests);
    EXPECT_EQ(after.MaxPasswordLength, 33u);
    EXPECT_EQ(after.TableAllowedSeats, before.TableAllowedSeats);
    EXPECT_EQ(after.rateTable, before.rateTable);
    EXPECT_EQ(after.endpointTypes, before.endpointTypes);
}

TEST_F(MiniConfigLoader, OnlyTheRequiredElementsResetsAllButTheKeptLists)
{
    CMiniConfig config;
    load(config, kChanged);
    // The second load names none of the properties that kChanged set, so what is left of them
    // afterwards was kept on purpose by the loader.
    load(config, document(kRequired));
    const CMiniConfigValues values = config.values();

    // Scalars and the always-copied lists.
    EXPECT_TRUE(values.EnableGuests);
    // kChanged had set 33, so the default was written again even though the document says nothing
    // about it.
    EXPECT_EQ(values.MaxPasswordLength, 20u);
    // An empty address stays empty and does not turn into a lone slash.
    EXPECT_EQ(values.AvatarUrl, "");
    EXPECT_TRUE(values.TableAllowedSeats.empty());
    EXPECT_TRUE(values.TableAllowedSpeeds.empty());
    EXPECT_TRUE(values.TableAllowedLowBets.empty());
    // This list is copied even when missing, but what it then gets is its default of three letters
    // and not an empty list.
    EXPECT_EQ(values.AllowedChineseScoringMethods, Letters({'O', 'T', 'W'}));
    // A missing letter list reads as its default, which is not empty, so it replaces.
    EXPECT_EQ(values.TableAllowedGameTypesForVPIP, Letters({'H', 'O'}));
    // Lists kept from the last load.
    EXPECT_EQ(values.TournamentAllowedBuyIns, Amounts({100, 300}));
    // A list of this group is replaced when the new one has items. With none read, the values of
    // the last load stay.
    EXPECT_EQ(values.TableAllowedChineseUnits, Amounts({5}));
    EXPECT_EQ(values.ClubTournamentAllowedRebuyTimes, Counts({4}));
    EXPECT_EQ(values.ClubTournamentBountyKnockoutParts, Texts({"1/3"}));
    EXPECT_EQ(values.TableAllowedVPIP, Numbers({0.5}));
    // Tables, endpoints and rule records start over.
    EXPECT_TRUE(values.rateTable.empty());
    EXPECT_TRUE(values.spinPrizeTables.empty());
    EXPECT_TRUE(values.vpipLimits.empty());
    EXPECT_TRUE(values.reservedEndpoints.empty());
    EXPECT_TRUE(values.endpointTypes.empty());
    // The lobby option and the lobby endpoint type of kChanged are both gone. Neither is carried
    // over, so a service URL cannot mix an old option with new endpoints.
    EXPECT_TRUE(values.customOptions.options().empty());
    EXPECT_TRUE(values.insuranceSliderSteps.items().empty());
    EXPECT_TRUE(values.mixedGames.mixedGames().empty());
}

TEST_F(MiniConfigLoader, FlagIsTrueOnlyForLowerCaseTrue)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // EnableGuests is true by default, so its false rows show that another text is stored as false
    // and not ignored in favour of the default. An empty text counts as false too.
    for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"1", false},
                          Case{"", false}, Case{"yes", false}})
    {
        CMiniConfig config;
        load(config,
             document(std::string(kRequired) + R"(<property-bool name="EnableGuests" value=")" + c.text +
                      R"("/><property-bool name="AutoMuckCards" value=")" + c.text + R"("/>)"));
        EXPECT_EQ(config.get(&V::EnableGuests), c.expected) << c.text;
        EXPECT_EQ(config.get(&V::AutoMuckCards), c.expected) << c.text;
    }
}

// Bad documents are refused whole: the store keeps everything and the error reaches the caller.
TEST_F(MiniConfigLoader, BadInputAbandonsTheLoad)
{
    // Tells which family of exception reached the caller, because callers can tell a bad number
    // from bad structure by type.
    enum class Error
    {
        Conversion,
        Xml,
        OperationFailed
    };
    struct Case
    {
        std::string body;
        Error error;
    };
    const std::string rates = "<rate-table/>";
    const std::string options = "<custom-options/>";
    // The limits are tested one step outside: 4294967296 is 2 to the power 32, and
    // 9223372036854775808 is 2 to the power 63, one above the largest signed 64-bit amount. Note
    // the difference between a missing property, which is just a warning, and a property without
    // its value attribute, which ends the load. Bad numbers inside the small tables and mixed
    // games also end it, although a missing attribute there is absorbed.
    const Case cases[] = {
        {std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value="-3"/>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value="4294967296"/>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value="12a"/>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<property-uint name="MaxPasswordLength" value=""/>)", Error::Conversion},
        {std::string(kRequired) +
             R"(<property-uint name="P2PTransferFeeMaxFunds" value="9223372036854775808"/>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<property-float name="P2PTransferFeePart" value="half"/>)",
         Error::Conversion},
        {std::string(kRequired) + uintList("TableAllowedSeats", {"2", "-1"}), Error::Conversion},
        {std::string(kRequired) + R"(<property-float-list name="TableAllowedVPIP"><item value="x"/>)"
                                  R"(</property-float-list>)",
         Error::Conversion},
        {options + R"(<rate-table><rate-item level="x" amount-from="0" name="n"/></rate-table>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<spin-prize-tables><spin-prize-table name="S" max-multiplier="-1"/>)"
                                  R"(</spin-prize-tables>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<vpip-limits><range name="r" bb-from="a" bb-to="2"/></vpip-limits>)",
         Error::Conversion},
        // A mixed game whose number does not convert passes the rule records' guard.
        {std::string(kRequired) +
             R"(<mixed-games><mixed-game name="M"><game type="gt.holdem" )"
             R"(pot-type="pt.unlimited" straddle="true" num-restraddle="-1"/></mixed-game>)"
             R"(</mixed-games>)",
         Error::Conversion},
        {std::string(kRequired) + R"(<property-bool name="EnableGuests"/>)", Error::Xml},
        {std::string(kRequired) + R"(<property-str name="AvatarUrl"/>)", Error::Xml},
        {std::string(kRequired) +
             R"(<property-uint-list name="TableAllowedSeats"><item/></property-uint-list>)",
         Error::Xml},
        {std::string(kRequired) + R"(<property-enum-list name="TableAllowedGameTypesForVPIP"><item/>)"
                                  R"(</property-enum-list>)",
         Error::Xml},
        {rates, Error::Xml},
        {options, Error::Xml},
        {options + R"(<rate-table><rate-item level="1" name="n"/></rate-table>)", Error::Xml},
        {std::string(kRequired) + "<table-cash-table/>", Error::OperationFailed},
    };
    for (const Case& c : cases)
    {
        // A new store for each row, filled with known values, so that one row's result cannot hide
        // behind another's.
        CMiniConfig config;
        load(config, kChanged);
        const CMiniConfigValues before = config.values();
        // This start value equals a real outcome, so it means nothing by itself; thrown tells
        // whether an exception came at all.
        Error raised = Error::Conversion;
        bool thrown = false;
        try
        {
            load(config, document(c.body));
        }
        catch (const zad::base::EConversionException&)
        {
            thrown = true;
            raised = Error::Conversion;
        }
        catch (const zad::base::xml::EXmlException&)
        {
            thrown = true;
            raised = Error::Xml;
        }
        catch (const Poker::OperationFailedException&)
        {
            thrown = true;
            raised = Error::OperationFailed;
        }
        // Without this check a load that wrongly succeeds would pass the rows that expect
        // Conversion, because raised starts with that value. It is an ASSERT because the
        // comparisons after it make no sense when nothing was thrown.
        ASSERT_TRUE(thrown) << c.body;
        EXPECT_EQ(raised, c.error) << c.body;

        // The bad element stands at different places in these documents, some after values that
        // were read well. The fields compared here come from scalars, lists, tables and rule
        // records, so a load that stored part of its work would be seen.
        const CMiniConfigValues after = config.values();
        EXPECT_EQ(after.MaxPasswordLength, before.MaxPasswordLength) << c.body;
        EXPECT_EQ(after.EnableGuests, before.EnableGuests) << c.body;
        EXPECT_EQ(after.TableAllowedSeats, before.TableAllowedSeats) << c.body;
        EXPECT_EQ(after.rateTable, before.rateTable) << c.body;
        EXPECT_EQ(after.spinPrizeTables, before.spinPrizeTables) << c.body;
        // kChanged has one mixed game and one slider step. A record that was reset would show 0
        // here, and one that was appended to could show more.
        EXPECT_EQ(after.mixedGames.mixedGames().size(), 1u) << c.body;
        EXPECT_EQ(after.insuranceSliderSteps.items().size(), 1u) << c.body;
        // The lock was released: another load goes through.
        load(config, document(kRequired));
        // The store held 33 from kChanged, so 20 proves that this load both ran and was stored.
        EXPECT_EQ(config.get(&V::MaxPasswordLength), 20u) << c.body;
    }
}

TEST_F(MiniConfigLoader, ListsAreSortedExceptRebuyTimesAndTexts)
{
    CMiniConfig config;
    // The same three numbers go into three lists, so a difference in the results comes from the
    // list and not from the input.
    load(config,
         document(std::string(kRequired) + uintList("TableAllowedSeats", {"9", "2", "6"}) +
                  uintList("ClubTournamentAllowedRebuyTimes", {"9", "2", "6"}) +
                  uintList("TournamentAllowedLevelsBeforeBreak", {"9", "2", "6"}) +
                  uintList("TournamentAllowedBuyIns", {"5000000000", "-1", "7"}) +
                  R"(<property-float-list name="ClubTournamentAllowedAddonMultiplier"><item value="2.5"/>)"
                  R"(<item value="0.5"/></property-float-list>)"
                  R"(<property-str-list name="ClubTournamentBountyKnockoutParts"><item value="b"/>)"
                  R"(<item value="a"/><other value="z"/></property-str-list>)"
                  R"(<property-enum-list name="TableAllowedGameTypesForVPIP"><item value="gt.razz"/>)"
                  R"(<item value="gt.holdem"/><item value="gt.nonexistent"/></property-enum-list>)"));
    const CMiniConfigValues values = config.values();
    EXPECT_EQ(values.TableAllowedSeats, Counts({2, 6, 9}));
    // The rebuy times keep document order, while the other two lists with the same input come out
    // as 2, 6, 9.
    EXPECT_EQ(values.ClubTournamentAllowedRebuyTimes, Counts({9, 2, 6}));
    EXPECT_EQ(values.TournamentAllowedLevelsBeforeBreak, Counts({2, 6, 9}));
    // Amounts are signed and 64 bits wide: -1 is accepted and sorts first, and 5000000000 would
    // not fit in 32 bits.
    EXPECT_EQ(values.TournamentAllowedBuyIns, Amounts({-1, 7, 5000000000}));
    EXPECT_EQ(values.ClubTournamentAllowedAddonMultiplier, Numbers({0.5, 2.5}));
    // Texts keep their order, b before a, and the child that is not an item is skipped.
    EXPECT_EQ(values.ClubTournamentBountyKnockoutParts, Texts({"b", "a"}));
    // The letters keep document order too; sorted they would read 0, H, R. An unknown key is not
    // an error: it takes its place in the list as 0.
    EXPECT_EQ(values.TableAllowedGameTypesForVPIP, Letters({'R', 'H', 0}));
}

TEST_F(MiniConfigLoader, EmptyListElementEmptiesOnlyTheAlwaysCopiedLists)
{
    CMiniConfig config;
    load(config, kChanged);
    // All four lists are present without items, which is not the same as leaving them out.
    load(config, document(std::string(kRequired) + uintList("TableAllowedSeats", {}) +
                          uintList("TournamentAllowedBuyIns", {}) +
                          R"(<property-enum-list name="AllowedChineseScoringMethods"/>)"
                          R"(<property-enum-list name="TableAllowedGameTypesForVPIP"/>)"));
    const CMiniConfigValues values = config.values();
    EXPECT_TRUE(values.TableAllowedSeats.empty());
    // An empty element has no more effect than a missing one here: the buy-ins of the last load
    // stay, in the sorted order they were stored in.
    EXPECT_EQ(values.TournamentAllowedBuyIns, Amounts({100, 300}));
    // For this list the two cases differ: an empty element empties it, and a missing one gives its
    // default letters.
    EXPECT_TRUE(values.AllowedChineseScoringMethods.empty());
    // Nothing was read, so the R from kChanged stays. Had the element been missing, the default H
    // and O would have replaced it.
    EXPECT_EQ(values.TableAllowedGameTypesForVPIP, Letters({'R'}));
}

TEST_F(MiniConfigLoader, AvatarUrlEndsInASlash)
{
    struct Case
    {
        const char* value;
        const char* expected;
    };
    // The slash is added when it is missing and not doubled when it is there. An empty address is
    // left alone.
    for (const Case& c : {Case{"https://a.example/av", "https://a.example/av/"},
                          Case{"https://a.example/av/", "https://a.example/av/"}, Case{"", ""}})
    {
        CMiniConfig config;
        load(config, document(std::string(kRequired) + R"(<property-str name="AvatarUrl" value=")" + c.value +
                              R"("/>)"));
        EXPECT_EQ(config.get(&V::AvatarUrl), c.expected) << c.value;
        // These documents configure no avatar service, so avatarUrl() falls through to the stored
        // property and both ways of reading agree.
        EXPECT_EQ(config.avatarUrl(), c.expected) << c.value;
    }
}

TEST_F(MiniConfigLoader, XmlErrorsInsideRuleRecordsAndSmallTablesAreAbsorbed)
{
    CMiniConfig config;
    const auto mark = logMark();
    // Each of the four blocks has one entry that lacks an attribute: game B its pot type, S2 its
    // multiplier, a range its name, and the second slider item its end and step. The password
    // length stands last to show that reading goes on.
    load(config,
         document(std::string(kRequired) +
                  R"(<mixed-games><mixed-game name="A"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
                  R"(</mixed-game><mixed-game name="B"><game type="gt.holdem"/></mixed-game></mixed-games>)"
                  R"(<spin-prize-tables><spin-prize-table name="S1" max-multiplier="5"/>)"
                  R"(<spin-prize-table name="S2"/><spin-prize-table name="S3" max-multiplier="7"/>)"
                  R"(</spin-prize-tables>)"
                  R"(<vpip-limits><range name="r1" bb-from="1" bb-to="2"/><range bb-from="3" bb-to="4"/>)"
                  R"(</vpip-limits>)"
                  R"(<insurance-slider-steps><item min="0" max="10" step="1"/><item min="11"/>)"
                  R"(</insurance-slider-steps>)"
                  R"(<property-uint name="MaxPasswordLength" value="44"/>)"));
    const CMiniConfigValues values = config.values();
    // This has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(values.mixedGames.mixedGames().size(), 1u);
    EXPECT_EQ(values.mixedGames.mixedGames()[0].name, "A");
    // The error ends the reading of this table but not the load. S1 was read before it and stays;
    // S3 is valid but comes after it and is not read.
    EXPECT_EQ(values.spinPrizeTables, (std::map<CStringUtf8, std::uint32_t>{{"S1", 5}}));
    EXPECT_EQ(values.vpipLimits, (std::vector<CVpipLimit>{{"r1", 1, 2}}));
    EXPECT_EQ(values.insuranceSliderSteps.items().size(), 1u);
    // The value comes from the document and not from the default 20, so the four absorbed errors
    // did not stop the load.
    EXPECT_EQ(values.MaxPasswordLength, 44u);
    // The guards log nothing of their own.
    EXPECT_EQ(occurrences(logSince(mark), "mixed-games"), 0);
}

TEST_F(MiniConfigLoader, RuleRecordsStartFreshOnEveryLoad)
{
    const std::string text =
        document(std::string(kRequired) + R"(<insurance-slider-steps><item min="0" max="10" step="1"/>)"
                                          R"(<item min="11" max="20" step="2"/></insurance-slider-steps>)");
    CMiniConfig config;
    load(config, text);
    // Slider steps append when read again, so loading into the old record would give 4 items. The
    // loader has to begin with a new record each time to end with 2.
    load(config, text);
    EXPECT_EQ(config.get(&V::insuranceSliderSteps).items().size(), 2u);
    // 15 lies in the second range, from 11 to 20, so both items arrived intact.
    EXPECT_EQ(config.get(&V::insuranceSliderSteps).step(15), 2);
}

TEST_F(MiniConfigLoader, TwoLoadsKeepAListTheSecondOmits)
{
    CMiniConfig config;
    load(config, document(std::string(kRequired) + uintList("TournamentAllowedBuyIns", {"250", "50"}) +
                          uintList("TableAllowedSeats", {"4"})));
    load(config, document(std::string(kRequired) + uintList("TableAllowedSeats", {"8"})));
    // The second document has no buy-ins, so the first list stays, already sorted from 250, 50.
    EXPECT_EQ(config.get(&V::TournamentAllowedBuyIns), Amounts({50, 250}));
    // A list that the second document does name is replaced, not merged: the 4 is gone.
    EXPECT_EQ(config.get(&V::TableAllowedSeats), Counts({8}));
}

TEST_F(MiniConfigLoader, LettersFromConverterKeys)
{
    // The three letters are held as character codes, so 'R' compares with a 32-bit number, and 0
    // stands for a key that was not recognised.
    struct Case
    {
        std::string body;
        std::int32_t jackpot;
        std::int32_t prize;
        std::int32_t scoring;
    };
    // The first row gives the defaults R, T and O. In the last row both enumerations are present
    // without a value attribute and still read as their defaults, where a flag or a text in that
    // state would end the load. An unknown money type gives 0, but an empty one counts as not set.
    const Case cases[] = {
        {"", 'R', 'T', 'O'},
        {R"(<property-str name="JackpotMoneyType" value="mt.money-17"/>)"
         R"(<property-enum name="PrizeDistribution" value="td.winner-takes-all"/>)"
         R"(<property-enum name="ChineseOpenFaceScoringMethod" value="pt.scoring-2-4"/>)",
         'P', 'W', 'T'},
        // An empty money type keeps the default; unknown keys give 0.
        {R"(<property-str name="JackpotMoneyType" value=""/>)"
         R"(<property-enum name="PrizeDistribution" value="td.bogus"/>)"
         R"(<property-enum name="ChineseOpenFaceScoringMethod" value="pt.bogus"/>)",
         'R', 0, 0},
        {R"(<property-str name="JackpotMoneyType" value="mt.bogus"/>)"
         R"(<property-enum name="PrizeDistribution"/><property-enum name="ChineseOpenFaceScoringMethod"/>)",
         0, 'T', 'O'},
    };
    for (const Case& c : cases)
    {
        CMiniConfig config;
        const auto mark = logMark();
        load(config, document(std::string(kRequired) + c.body));
        EXPECT_EQ(config.get(&V::JackpotMoneyType), c.jackpot) << c.body;
        EXPECT_EQ(config.get(&V::PrizeDistribution), c.prize) << c.body;
        EXPECT_EQ(config.get(&V::ChineseOpenFaceScoringMethod), c.scoring) << c.body;
        // The two enumerations are never warned about.
        const std::string log = logSince(mark);
        // This holds for every row, including the first, where both elements are missing, and the
        // third, where their keys are unknown. Other missing values do leave warnings in the same
        // log.
        EXPECT_EQ(log.find("PrizeDistribution"), std::string::npos) << log;
        EXPECT_EQ(log.find("ChineseOpenFaceScoringMethod"), std::string::npos) << log;
    }
}

TEST_F(MiniConfigLoader, ReservedEndpointsPreferThisPlatformsList)
{
    struct Case
    {
        std::string body;
        Texts expected;
        // How many of the two element names were looked up without success.
        int warnings;
    };
    // When the win list exists the common one is not read, so c does not appear. Without it the
    // common list is used at the cost of one warning, and with neither there are two. The
    // addresses come out sorted, and a child that is not an endpoint is skipped.
    const Case cases[] = {
        {R"(<reserved-endpoints-win><endpoint value="https://b"/><endpoint value="https://a"/>)"
         R"(<other value="https://z"/></reserved-endpoints-win>)"
         R"(<reserved-endpoints><endpoint value="https://c"/></reserved-endpoints>)",
         {"https://a", "https://b"},
         0},
        {R"(<reserved-endpoints><endpoint value="https://d"/><endpoint value="https://c"/></reserved-endpoints>)",
         {"https://c", "https://d"},
         1},
        {"", {}, 2},
    };
    for (const Case& c : cases)
    {
        CMiniConfig config;
        const auto mark = logMark();
        load(config, document(std::string(kRequired) + c.body));
        EXPECT_EQ(config.get(&V::reservedEndpoints), c.expected) << c.body;
        const std::string log = logSince(mark);
        // The searched text is also the beginning of the warning for reserved-endpoints-win, so
        // both lookups are counted. Naming loadVector leaves out the message that
        // loadHttpEndpoints writes about the same element.
        EXPECT_EQ(occurrences(log, "CMiniConfig::loadVector CXmlElem: Child node reserved-endpoints"),
                  c.warnings)
            << log;
    }
}

TEST_F(MiniConfigLoader, RateTableInDocumentOrder)
{
    CMiniConfig config;
    load(config,
         document(R"(<custom-options/><rate-table><rate-item level="2" amount-from="500" name="Shark"/>)"
                  R"(<note/><rate-item level="1" amount-from="-5" name="Fish"/></rate-table>)"));
    // Rows are level, lowest amount and name. Level 2 stays in front of level 1 because the table
    // is not sorted, the note between them is skipped, and a negative amount is accepted.
    EXPECT_EQ(config.get(&V::rateTable), (std::vector<CRateTableItem>{{2, 500, "Shark"}, {1, -5, "Fish"}}));
}

}  // namespace

}  // namespace zad_mini_config_loader_test
