// Every rule record writes itself in the grammar it reads: reading back what write wrote gives
// an equal record and the same text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/allin_or_fold_table_cash_config.h"
#include "config/chinese_table_cash_table_config.h"
#include "config/client_add_money_limist_config.h"
#include "config/club_money_table_config.h"
#include "config/club_table_auto_resume_config.h"
#include "config/club_transfer_options_config.h"
#include "config/custom_options_config.h"
#include "config/fixed_rake_config.h"
#include "config/insurance_odds.h"
#include "config/insurance_players_config.h"
#include "config/insurance_slider_steps_config.h"
#include "config/mixed_games_config.h"
#include "config/operation_failed_exception.h"
#include "config/table_cash_table_config.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rule_config_round_trip_test
{

using namespace Poker;
using ruletest::configureFrom;
using ruletest::written;

namespace
{

// The same overloads compare two records through their public getters. They have to stand above
// roundTrip: a template looks up a plain call where it is defined and, after that, only in the
// namespaces of the argument types, and this namespace is not one of those.
bool same(const CClubMoneyTableConfig& a, const CClubMoneyTableConfig& b)
{
    return a.entries() == b.entries() && a.clubToMoney() == b.clubToMoney() &&
           a.moneyToClub() == b.moneyToClub();
}

bool same(const CClubTransferOptionsConfig& a, const CClubTransferOptionsConfig& b)
{
    return a.options() == b.options();
}

bool same(const CClubTableAutoResumeConfig& a, const CClubTableAutoResumeConfig& b)
{
    return a.ranges() == b.ranges();
}

// The default rates are compared with a plain ==, so the written text must carry enough digits to
// give back the identical number, as for the 1e-05 in the table cash sample. Entries must agree in
// number and order.
bool same(const CTableCashConfig& a, const CTableCashConfig& b)
{
    return a.name() == b.name() && a.defaultMinRate() == b.defaultMinRate() &&
           a.defaultMaxRate() == b.defaultMaxRate() && a.entries() == b.entries();
}

bool same(const CChineseTableCashConfig& a, const CChineseTableCashConfig& b)
{
    return a.name() == b.name() && a.defaultMinUnits() == b.defaultMinUnits() &&
           a.defaultMaxUnits() == b.defaultMaxUnits() && a.entries() == b.entries();
}

// Compares two item tables position by position, so equal items in another order count as
// different. The item overloads of same must be declared above this template, since the call
// inside it would not find ones added further down.
template <class Table>
bool sameItems(const Table& a, const Table& b)
{
    // Equal sizes make each index of a valid for b in the loop below.
    if (a.items().size() != b.items().size())
        return false;
    for (std::size_t i = 0; i < a.items().size(); ++i)
    {
        if (!same(a.items()[i], b.items()[i]))
            return false;
    }
    return true;
}

bool same(const CTableCashTableConfig& a, const CTableCashTableConfig& b)
{
    return sameItems(a, b);
}

bool same(const CChineseTableCashTableConfig& a, const CChineseTableCashTableConfig& b)
{
    return sameItems(a, b);
}

bool same(const CAllinOrFoldTableCashConfig& a, const CAllinOrFoldTableCashConfig& b)
{
    return a.defaultRate() == b.defaultRate() && a.entries() == b.entries();
}

// Compares the two fields of each mixed game directly. Order counts: a game list is compared with
// the one at the same position.
bool same(const CMixedGamesConfig& a, const CMixedGamesConfig& b)
{
    if (a.mixedGames().size() != b.mixedGames().size())
        return false;
    for (std::size_t i = 0; i < a.mixedGames().size(); ++i)
    {
        if (a.mixedGames()[i].name != b.mixedGames()[i].name ||
            a.mixedGames()[i].games != b.mixedGames()[i].games)
            return false;
    }
    return true;
}

bool same(const CInsuranceOdds& a, const CInsuranceOdds& b)
{
    return a.tables() == b.tables();
}

bool same(const CInsurancePlayersConfig& a, const CInsurancePlayersConfig& b)
{
    return a.entries() == b.entries();
}

bool same(const CInsuranceSliderStepsConfig& a, const CInsuranceSliderStepsConfig& b)
{
    return a.items() == b.items();
}

bool same(const CClientAddMoneyLimistConfig& a, const CClientAddMoneyLimistConfig& b)
{
    return a.limits() == b.limits();
}

// Besides the stored lists, each skin is looked up by its name in both records, so what skin()
// answers is compared too.
bool same(const CCustomOptionsConfig& a, const CCustomOptionsConfig& b)
{
    if (a.options() != b.options() || a.skins().size() != b.skins().size())
        return false;
    for (std::size_t i = 0; i < a.skins().size(); ++i)
    {
        const CCustomOptionsSkin& skinA = a.skins()[i];
        const CCustomOptionsSkin& skinB = b.skins()[i];
        if (skinA.name != skinB.name || skinA.options != skinB.options)
            return false;
        const auto setA = a.skin(skinA.name);
        const auto setB = b.skin(skinB.name);
        // A lookup may come back empty, so both results are tested before either is dereferenced;
        // the || stops at the first one that fails.
        if (!setA || !setB || setA->options() != setB->options())
            return false;
    }
    return true;
}

// Rake and cap entries are two separate lists. How the two kinds are mixed in the text is not
// compared, which is why the sample may put its cap entry before its rake entry.
bool same(const CFixedRakeConfig& a, const CFixedRakeConfig& b)
{
    return a.defaultRakePart() == b.defaultRakePart() && a.defaultCapPart() == b.defaultCapPart() &&
           a.rakeEntries() == b.rakeEntries() && a.capEntries() == b.capEntries();
}

// Writes the record (at its defaults, or read from `sample`), reads the text into a new record
// and compares.
template <class Record>
std::function<void()> roundTrip(const char* element, std::string sample = std::string())
{
    // The lambda runs after roundTrip has returned, so it keeps its own copy of sample. Of element
    // it copies only the pointer, which must therefore outlive the lambda, as a string literal
    // does.
    return [element, sample]
    {
        Record original;
        // An empty sample means that configure is not called and the record keeps the state its
        // constructor gave it.
        if (!sample.empty())
            configureFrom(original, sample);
        const std::string text = written(original, element);
        // A new record, so nothing can pass from original to back except through the text.
        Record back;
        configureFrom(back, text);
        // The two checks complement each other. This one finds a value that was lost in writing,
        // where both texts could still agree; the text comparison finds a difference in anything
        // that same does not look at.
        EXPECT_TRUE(same(original, back)) << text;
        EXPECT_EQ(written(back, element), text);
    };
}

class RuleConfigRoundTrip : public ruletest::RuleTest
{
};

TEST_F(RuleConfigRoundTrip, EveryRecordReadsBackWhatItWrites)
{
    struct Case
    {
        const char* name;
        // One function type for the runs of all the record types, so that they fit into one array.
        std::function<void()> run;
    };
    // The samples lean on edge values: 4294967295 is the largest 32-bit unsigned number, and
    // bb-from and bb-to span the whole signed 64-bit range. The B option holds escaped angle
    // brackets, which write has to escape again. The two cash tables run only from samples,
    // because a table without items writes an element that configure refuses; their item records
    // cover the defaults instead. Root tags such as t or a need not match the element name, as
    // configure is handed the root element itself.
    const Case cases[] = {
        {"club money defaults", roundTrip<CClubMoneyTableConfig>("club-money-table")},
        {"club money",
         roundTrip<CClubMoneyTableConfig>(
             "club-money-table",
             R"(<t><club-money-entry money-type="mt.money-20" club-money-type="cmt.club-chips" )"
             R"(club-creation="false" club-creation-amount="4294967295" union-creation="true" )"
             R"(union-creation-amount="0"/></t>)")},
        {"transfer defaults", roundTrip<CClubTransferOptionsConfig>("club-transfer-options")},
        {"transfer", roundTrip<CClubTransferOptionsConfig>(
                         "club-transfer-options",
                         R"(<t><option-entry option-type="cto.option-20" direction="ctd.claimback"/>)"
                         R"(<option-entry option-type="cto.option-20" direction="ctd.transfer"/>)"
                         R"(<option-entry option-type="cto.unknown" direction="ctd.unknown"/></t>)")},
        {"auto-resume defaults", roundTrip<CClubTableAutoResumeConfig>("club-table-auto-resume-num-players")},
        {"auto-resume", roundTrip<CClubTableAutoResumeConfig>(
                            "club-table-auto-resume-num-players",
                            R"(<a><players from="5" to="9"><resume value="4294967295"/></players>)"
                            R"(<players from="2" to="2"/></a>)")},
        {"table cash item defaults", roundTrip<CTableCashConfig>("table-cash-item")},
        {"table cash",
         roundTrip<CTableCashTableConfig>(
             "table-cash-table",
             R"(<t><table-cash-item default-min-rate="20" default-max-rate="100" name="Fast">)"
             R"(<cash-entry pot-type="pt.unlimited" bb-from="-9223372036854775808" )"
             R"(bb-to="9223372036854775807" min-rate="0.1" max-rate="123.456789"/></table-cash-item>)"
             R"(<table-cash-item default-min-rate="1e-05" default-max-rate="-1"/></t>)")},
        {"chinese item defaults", roundTrip<CChineseTableCashConfig>("chinese-table-cash-item")},
        {"chinese table cash",
         roundTrip<CChineseTableCashTableConfig>(
             "chinese-table-cash-table",
             R"(<t><chinese-table-cash-item default-min-units="80" default-max-units="-1">)"
             R"(<cash-entry unit-cost-from="1" unit-cost-to="10" min-units="50" )"
             R"(max-units="500"/></chinese-table-cash-item></t>)")},
        {"all-in-or-fold defaults", roundTrip<CAllinOrFoldTableCashConfig>("allin-or-fold")},
        {"all-in-or-fold", roundTrip<CAllinOrFoldTableCashConfig>(
                               "allin-or-fold", R"(<a default-rate="12.5"><cash-entry pot-type="pt.none" )"
                                                R"(bb-from="1" bb-to="2" rate="0.3333333333333"/></a>)")},
        {"mixed games defaults", roundTrip<CMixedGamesConfig>("mixed-games")},
        {"mixed games",
         roundTrip<CMixedGamesConfig>(
             "mixed-games",
             R"(<m><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.fixed"/>)"
             R"(<game type="gt.omaha" pot-type="pt.unlimited" allin-or-fold="true" straddle="true" )"
             R"(num-restraddle="4294967295" run-it-twice="rit.always-ask"/></mixed-game>)"
             R"(<mixed-game name=""/></m>)")},
        {"insurance odds defaults", roundTrip<CInsuranceOdds>("insurance-odds")},
        {"insurance odds",
         roundTrip<CInsuranceOdds>(
             "insurance-odds",
             R"(<o><odds game-type="gt.holdem" allin-or-fold="true"><item outs="1" odds="0.1"/>)"
             R"(<item outs="20" odds="31.25"/></odds><odds game-type="gt.omaha"/></o>)")},
        {"insurance players defaults", roundTrip<CInsurancePlayersConfig>("insurance-players")},
        {"insurance players",
         roundTrip<CInsurancePlayersConfig>(
             "insurance-players", R"(<p><players num="9"><property-uint name="MaxAllowedPots" value="3"/>)"
                                  R"(</players></p>)")},
        {"slider steps defaults", roundTrip<CInsuranceSliderStepsConfig>("insurance-slider-steps")},
        {"slider steps", roundTrip<CInsuranceSliderStepsConfig>(
                             "insurance-slider-steps", R"(<s><item min="-5" max="5" step="1"/></s>)")},
        {"add money defaults", roundTrip<CClientAddMoneyLimistConfig>("client-add-money-limits")},
        {"add money",
         roundTrip<CClientAddMoneyLimistConfig>(
             "client-add-money-limits",
             R"(<l><item money-type="mt.money-19" amount-from="0" amount-limit="1" amount-step="2" )"
             R"(use-time-limitation="true"/></l>)")},
        {"custom options defaults", roundTrip<CCustomOptionsConfig>("custom-options")},
        {"custom options with two skins",
         roundTrip<CCustomOptionsConfig>(
             "custom-options",
             R"(<c><option name="A" value="1" endpoint="lobby" use-in-client="true"/><option name="B" value="&lt;2&gt;"/>)"
             R"(<skin name="Dark"><option name="B" value="3"/></skin>)"
             R"(<skin name="light"><option name="C" value="4" x="y"/></skin></c>)")},
        {"fixed rake defaults", roundTrip<CFixedRakeConfig>("fixed-rake")},
        {"fixed rake",
         roundTrip<CFixedRakeConfig>(
             "fixed-rake", R"(<f default-rake-part="0.035" default-cap-part="2.5">)"
                           R"(<cap-entry low-bet-min="1" low-bet-max="2" cap-part="0.5"/>)"
                           R"(<rake-entry players-min="2" players-max="4294967295" rake-part="0.1"/></f>)")},
    };
    for (const Case& c : cases)
    {
        // A failed check reports a line inside the shared lambda, which is the same for every
        // case; the trace adds the name that tells them apart.
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// Shows why the cash tables have no defaults case in the round trip above: writing an empty table
// works, but reading the result back raises an exception.
TEST_F(RuleConfigRoundTrip, EmptyTablesWriteNothingThatReadsBack)
{
    // A table holds no items until the server sends some, and an element without a "Default"
    // item is refused.
    CTableCashTableConfig table;
    EXPECT_EQ(written(table, "table-cash-table"), "<table-cash-table/>");
    CTableCashTableConfig back;
    // The write has already succeeded on the line above for the same table, so the exception
    // expected here comes from configure.
    EXPECT_THROW(configureFrom(back, written(table, "table-cash-table")), OperationFailedException);
    CChineseTableCashTableConfig chinese;
    // One record can serve as both source and target, because written returns a finished string
    // before configureFrom starts to read.
    EXPECT_THROW(configureFrom(chinese, written(chinese, "chinese-table-cash-table")),
                 OperationFailedException);
}

}  // namespace

}  // namespace zad_rule_config_round_trip_test
