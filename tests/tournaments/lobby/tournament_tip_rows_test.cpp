/*
 * Checks the rebuy row, the add-on row and the price-with-fee text of the lobby tip as exact
 * strings. A small skin is parsed from plain string lines, a tournament record is filled with
 * fixed amounts, and both go to the functions under test. Expected amounts pass through the same
 * currency formatter, so the checks cover which template is chosen and what fills it, not how
 * money is written. Value converters are set up before each test, ahead of the parsing and
 * formatting that follow.
 */
#include "tournaments/lobby/tournament_tip_rows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/skin_ls.h"
#include "protocol/records/tournament_info_ex.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_tip_rows_test
{

namespace
{

using Poker::CTournamentInfoEx;
using zad::base::CStringUtf8;

constexpr std::uint32_t kRb = Poker::forms::kRebuysFlag;
constexpr std::uint32_t kR2 = Poker::forms::kDoubleRebuyFlag;
constexpr std::uint32_t kAd = Poker::forms::kAddonFlag;

std::string str(const CStringUtf8& text)
{
    // The size is passed along, so the copy does not stop at an embedded zero byte.
    return std::string(text.c_str(), text.size());
}

std::string money(std::int64_t amount, std::int32_t type)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false));
}

class Texts : public Poker::gui::CSkinLS
{
public:
    explicit Texts(const std::vector<std::string>& lines)
    {
        // The bundle parses one vector of CStringUtf8, so the plain strings are converted first
        // and handed over in a single call.
        std::vector<CStringUtf8> parsed;
        for (const std::string& line : lines)
            parsed.emplace_back(line.c_str());
        m_holder.bundle.parse(parsed);
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because the const getSkinStrings hands out a non-const reference to it.
    mutable CStringBundleHolder m_holder;
};

// The keys every skin has; the optional ones are added per case.
const std::vector<std::string> kBaseKeys = {
    "common-format.date-time-period:=%dd %dh %dm %ds",
    "common-format.date-time-period-no-days:=%dh %dm %ds",
    "common-format.date-time-period-no-hours:=%dm %ds",
    "common-format.date-time-period-no-mins:=%ds",
    "dlg.tournament-lobby.lbl-rebuy-tip-row:=[plain %1|%2|%3|%4]",
    "dlg.tournament-lobby.lbl-tip-unlimited:=unlimited",
    "dlg.tournament-lobby.lbl-tourn-money:=%1 chips",
    "dlg.tournament-lobby.lbl-rebuy2x-allowed-tip-row:=[double]",
    "dlg.tournament-lobby.lbl-addon-tip-row:=[addon %1|%2]",
    "dlg.tournament-lobby.lbl-addon-disallowed-tip-row:=[no addon]",
};
// Each optional template opens with its own word, so the expected string shows which key was
// picked, not only that some row came out.
constexpr char kOne[] = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-one:=[one %1|%2|%3|%4]";
constexpr char kMul[] = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-mul:=[mul %1|%2|%3|%4]";
constexpr char kUnl[] = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-unl:=[unl %1|%2|%3|%4]";
constexpr char kFee[] = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row:=%1 + %2 fee";

class TournamentTipRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initValueTextConverters();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }

    // The four amounts all differ, so a rebuy value shown in the add-on row, or chips shown as a
    // cost, fails the comparison. The id must stay equal to the 900 given to the table helper.
    static CTournamentInfoEx record(std::uint32_t flags, std::uint32_t rebuys, std::int64_t rebuyFee,
                                    std::int64_t addonFee)
    {
        CTournamentInfoEx t;
        t.m_id = 900;
        t.m_moneyType = 'R';
        t.m_flags = flags;
        t.m_numRebuyAllowed = rebuys;
        // In seconds: 1800 is 30 minutes, which the format without hours writes as "30m 0s", zero
        // seconds included.
        t.m_rebuyTimeLimit = 1800;
        t.m_rebuyChipsAmount = 5000;
        t.m_rebuyChipsCost = 1000;
        t.m_rebuyFee = rebuyFee;
        t.m_addonChipsAmount = 8000;
        t.m_addonChipsCost = 2000;
        t.m_addonFee = addonFee;
        return t;
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(TournamentTipRows, RowsFollowTheFlagsTheCountTheFeesAndTheSkinsKeys)
{
    const std::string rebuyChips = money(5000, 'T') + " chips";
    const std::string addonChips = money(8000, 'T') + " chips";
    const std::string rebuyCost = money(1000, 'R');
    const std::string addonCost = money(2000, 'R');
    const std::string withRebuyFee = rebuyCost + " + " + money(100, 'R') + " fee";
    const std::string withAddonFee = addonCost + " + " + money(300, 'R') + " fee";
    const std::string period = "30m 0s";
    // Builds the tail shared by the rebuy templates, closing bracket included, so a case adds just
    // the opening such as "[mul ". A count of "3" gives "30m 0s|3|", then the chips, a bar, the
    // cost and "]".
    auto args = [&](const std::string& count, const std::string& cost) {
        return period + "|" + count + "|" + rebuyChips + "|" + cost + "]";
    };

    struct Case
    {
        const char* name;
        std::vector<const char*> optional;
        std::uint32_t flags;
        std::uint32_t rebuys;
        std::int64_t rebuyFee;
        std::int64_t addonFee;
        std::string rebuy;
        std::string addon;
    };
    // Without the rebuy flag both rows are empty, even with the add-on flag set. One rebuy takes
    // the "one" key, else "mul", else the plain row; three rebuys skip "one"; zero means unlimited
    // and falls back to plain, not to "mul". A fee shows when it is not zero and the skin has the
    // fee key. The double rebuy text is appended to the rebuy row.
    const Case cases[] = {
        {"no rebuys", {kOne, kMul, kUnl, kFee}, 0, 1, 100, 300, "", ""},
        {"no rebuys, add-on flag", {kOne, kMul, kUnl, kFee}, kAd | kR2, 3, 100, 300, "", ""},
        {"one, every key", {kOne, kMul, kUnl, kFee}, kRb, 1, 0, 0, "[one " + args("1", rebuyCost), "[no addon]"},
        {"one, only the mul key", {kMul}, kRb, 1, 0, 0, "[mul " + args("1", rebuyCost), "[no addon]"},
        {"one, no new key", {}, kRb, 1, 0, 0, "[plain " + args("1", rebuyCost), "[no addon]"},
        {"three, every key", {kOne, kMul, kUnl}, kRb, 3, 0, 0, "[mul " + args("3", rebuyCost), "[no addon]"},
        {"three, only the one key", {kOne}, kRb, 3, 0, 0, "[plain " + args("3", rebuyCost), "[no addon]"},
        {"unlimited, its key", {kOne, kMul, kUnl}, kRb, 0, 0, 0, "[unl " + args("unlimited", rebuyCost), "[no addon]"},
        {"unlimited, no key", {kOne, kMul}, kRb, 0, 0, 0, "[plain " + args("unlimited", rebuyCost), "[no addon]"},
        {"fees with the fee key", {kFee}, kRb | kAd, 2, 100, 300, "[plain " + args("2", withRebuyFee),
         "[addon " + addonChips + "|" + withAddonFee + "]"},
        {"fees without the fee key", {}, kRb | kAd, 2, 100, 300, "[plain " + args("2", rebuyCost),
         "[addon " + addonChips + "|" + addonCost + "]"},
        {"fee 0 with the fee key", {kFee}, kRb | kAd, 2, 0, 0, "[plain " + args("2", rebuyCost),
         "[addon " + addonChips + "|" + addonCost + "]"},
        {"double rebuy", {kMul}, kRb | kR2, 2, 0, 0, "[mul " + args("2", rebuyCost) + "[double]", "[no addon]"},
    };
    for (const Case& c : cases)
    {
        // Copied afresh for each case, so an optional key of one case cannot leak into the next.
        std::vector<std::string> lines = kBaseKeys;
        for (const char* line : c.optional)
            lines.emplace_back(line);
        const Texts texts(lines);
        const Poker::utils::CTournamentInfoTableHelper rows(texts, *model, 900);
        const CTournamentInfoEx t = record(c.flags, c.rebuys, c.rebuyFee, c.addonFee);
        EXPECT_EQ(str(Poker::forms::rebuyTipRow(texts, rows, t)), c.rebuy) << c.name;
        EXPECT_EQ(str(Poker::forms::addonTipRow(texts, t)), c.addon) << c.name;
    }
}

TEST_F(TournamentTipRows, TheCostTakesTheFeeOnlyWhenThereIsOneAndTheSkinSaysHow)
{
    std::vector<std::string> lines = kBaseKeys;
    lines.emplace_back(kFee);
    const Texts withKey(lines);
    const Texts withoutKey(kBaseKeys);
    // Only the money type is set, since the price and the fee are passed as arguments.
    CTournamentInfoEx t;
    t.m_moneyType = 'P';
    // A zero fee leaves the bare price although the key is there; without the key below, a fee of
    // 50 is left out of the text.
    EXPECT_EQ(str(Poker::forms::costWithFeeText(withKey, t, 1500, 0)), money(1500, 'P'));
    EXPECT_EQ(str(Poker::forms::costWithFeeText(withKey, t, 1500, 50)), money(1500, 'P') + " + " + money(50, 'P') + " fee");
    EXPECT_EQ(str(Poker::forms::costWithFeeText(withoutKey, t, 1500, 50)), money(1500, 'P'));
    // A negative fee from the server is still a fee.
    EXPECT_EQ(str(Poker::forms::costWithFeeText(withKey, t, 0, -5)), money(0, 'P') + " + " + money(-5, 'P') + " fee");
}

}  // namespace

}  // namespace zad_tournament_tip_rows_test
