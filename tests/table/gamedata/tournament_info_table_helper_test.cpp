// The value texts of the tournament information rows: three fixture tournaments on a manual clock
// with a server clock offset, and the same records with unknown and unparsable fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/date_time.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/test_application.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_info_table_helper_test
{

namespace
{

using Poker::CTournamentInfoEx;
using Poker::utils::CTournamentInfoTableHelper;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 700;
constexpr std::uint32_t kOwnId = 1001;
constexpr std::int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr std::int64_t kOffset = 120;      // the server's clock runs two minutes behind

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// The date-time `seconds` after the local now.
CStringUtf8 at(std::int32_t seconds)
{
    return zad::base::addSeconds(zad::base::utcNowAsString(), seconds);
}

// Reverses the order of the rank column: a stand-in for the lobby's.
class ReverseRank : public Poker::utils::ITournamentRankOrder
{
public:
    void sortByRank(const CTournamentInfoEx&,
                    std::vector<Poker::CPlayerInTournamentInfo>& entries) const override
    {
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.m_id > b.m_id; });
    }
};

class TournamentInfoValuesTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        // The process's application, of the executable's kind, before the formatter fixture
        // would make a core one.
        zad::test::application();
        FormatterTest::SetUp();
        zad::base::clock::setUtcClockForTests([] { return kNow; });
        model->playerState().setPlayerId(kOwnId);
        model->miniConfig().setServerClockOffset(kOffset);
        Poker::utils::setFormatterModel(model.get());
        setGlobalStrings({
            "dlg.tournament-lobby.info-table-helper.date-time-td-format:=d t",
            "dlg.tournament-lobby.lbl-tourn-money:=%1 chips",
            "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row:=%1+%2",
            "dlg.tournament-lobby.lbl-rebuy-row-formatter:=rebuy %1 for %2",
            "dlg.tournament-lobby.lbl-addon-row-formatter:=addon %1 for %2",
            "common-string.tournament.blinds:=Blinds",
            "common-string.tournament.stakes:=Stakes",
        });
    }
    void TearDown() override
    {
        zad::base::clock::setUtcClockForTests({});
        FormatterTest::TearDown();
    }

    void store(const CTournamentInfoEx& record)
    {
        model->tournaments().applyTournamentInfoEx(record);
        helper.refresh();
    }

    std::string value(std::int32_t kind) { return text(helper.valueFor(kind)); }
    std::string period(std::int32_t seconds, bool wrap = false)
    {
        return text(Poker::utils::formatDateTimePeriod(texts, seconds, wrap));
    }
    static std::string chips(std::int64_t amount) { return text(Poker::utils::moneyText(amount, 'T')); }
    static std::string money(std::int64_t amount, std::int32_t type)
    {
        return text(Poker::utils::moneyText(amount, type));
    }

    static CTournamentInfoEx base(std::int32_t state)
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = state;
        record.m_tournamentType = 'S';
        record.m_gameType = 'H';
        record.m_moneyType = 'P';
        return record;
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    formattertest::TestSkin texts{{
        "common-string.none-value:=none",
        "dlg.tournament-lobby.lbl-registration-running:=Registering",
        "dlg.tournament-lobby.sitandgo-tournament-start:=When %1 sit",
        "dlg.tournament-lobby.manual-start:=Manual",
        "dlg.tournament-lobby.lbl-break-time-val:=Break %1",
        "dlg.tournament-lobby.lbl-is-on-break:=On break for %1",
        "dlg.tournament-lobby.lbl-rebuy-addon-allowed:=R+A",
        "dlg.tournament-lobby.lbl-rebuy-allowed:=R",
        "dlg.tournament-lobby.lbl-rebuy-addon-disallowed:=No R/A",
        "dlg.tournament-lobby.lbl-tourn-money:=%1 for %2",
        "dlg.tournament-lobby.lbl-next-level-info-val:=in %1: %2",
        "dlg.tournament-lobby.lbl-entrants-val-full:=%1 at %2 (%3 left) %4%",
        "dlg.tournament-lobby.lbl-entrants-val:=%1 entrants",
        "dlg.tournament-lobby.lbl-stacks-val:=%1/%2/%3",
        "dlg.tournament-lobby.lbl-entry-method.money-only:=Money",
        "dlg.tournament-lobby.lbl-rebuy-number-value:=Unlimited",
        "dlg.tournament-lobby.lbl-addon-available.yes:=%1 for %2",
        "dlg.tournament-lobby.lbl-addon-available.no:=No add-on",
        "dlg.tournament-lobby.allowed:=Allowed",
        "dlg.tournament-lobby.lbl-timed-tourney.yes:=Timed %1",
        "dlg.tournament-lobby.lbl-bounty-pool-value:=Bounty %1",
        "dlg.tournament-lobby.lbl-progressive-knockout-value:=PKO %1",
        "dlg.tournament-lobby.lbl-max-re-entries-value:=%1 re-entries",
        "dlg.tournament-lobby.lbl-re-entry-info-value:=%1 gives %2, %3 times",
        "common-string.tournament.blinds-no-ante-fmt:=%1/%2",
        "common-string.tournament.blinds-fmt:=%1/%2 ante %3",
        "common-string.tournament.stakes-ante-only-fmt:=%1 ante %2",
    }};
    CTournamentInfoTableHelper helper{texts, *model, kTournament};
};

TEST_F(TournamentInfoValuesTest, AnnouncedTournamentCountsDownOnTheServerClock)
{
    CTournamentInfoEx record = base('A');
    record.m_start = at(7200);
    record.m_regDate = at(3600);
    record.m_maxPl = 90;
    record.m_minPlrs = 4;
    record.m_lvlTime = 90;
    record.m_entryMethod = 'M';
    store(record);

    // The server's now is two minutes behind the local one: two more minutes to wait.
    EXPECT_EQ(value(2), period(3600 + kOffset));
    EXPECT_EQ(value(5), period(7200 + kOffset));
    EXPECT_EQ(value(1), text(helper.dateTimeText(record.m_regDate)));
    EXPECT_EQ(value(14), "4");
    EXPECT_EQ(value(15), "90");
    EXPECT_EQ(value(23), "none");
    EXPECT_EQ(value(24), "none");
    EXPECT_EQ(value(28), "Money");
    EXPECT_EQ(value(29), period(60));  // 90 s cut down to whole minutes
    EXPECT_EQ(text(helper.periodText(60, false, true)), period(60));
    EXPECT_EQ(value(16), "No R/A");
    EXPECT_EQ(value(38), "-");
    EXPECT_EQ(value(39), "none");
    EXPECT_EQ(value(44), "");
    EXPECT_EQ(value(45), "No add-on");
    EXPECT_EQ(value(46), "none");
    EXPECT_EQ(value(0), "");
    EXPECT_EQ(value(49), "");

    record.m_state = 'G';
    store(record);
    EXPECT_EQ(value(1), "Registering");
    EXPECT_EQ(value(2), "Registering");
}

TEST_F(TournamentInfoValuesTest, RunningTournamentWithRebuyAddonAndReEntries)
{
    CTournamentInfoEx record = base('R');
    record.m_start = at(-600);
    record.m_flags = 0x1000 | 0x4000 | 0x200000 | 0x80000;
    record.m_plrs = {40, 55, 7};
    record.m_numRebuyAllowed = 0;
    record.m_rebuyTimeLimit = 3600;
    record.m_numberOfRebuyMade = 12;
    record.m_numberOfAddonMade = 3;
    record.m_rebuyChipsCost = 500;
    record.m_rebuyFee = 50;
    record.m_rebuyChipsAmount = 1500;
    record.m_addonChipsCost = 1000;
    record.m_addonFee = 0;
    record.m_addonChipsAmount = 3000;
    record.m_maxEntries = 3;
    record.m_reEntryBuyIn = 900;
    record.m_reEntryEntryFee = 100;
    record.m_startFunds = 2000;
    record.m_playingTimeLimit = 7200;
    record.m_seatTime = 60;
    model->setPlayingSecondsPerHour(3300);
    model->tournaments().applyTournamentInfoEx(record);
    Poker::cdm::CTournamentStateBlock block;
    block.level = 2;
    block.currentBlind = 50;
    block.currentBigBlind = 100;
    block.currentAnte = 10;
    block.nextBlind = 100;
    block.nextBigBlind = 200;
    block.levelTime = 300;
    block.breakTime = 900;
    block.receivedAt = kNow - 100;
    model->tournaments().setTournamentStateBlock(kTournament, block);
    store(record);

    EXPECT_EQ(value(10), period(-(600 - kOffset)));
    EXPECT_EQ(value(12), "Break " + period(300));
    EXPECT_EQ(value(13), period(800, true));
    EXPECT_EQ(value(16), "R+A");
    EXPECT_EQ(value(18), "Blinds " + chips(50) + "/" + chips(100) + " ante " + chips(10));
    EXPECT_EQ(value(19), "in " + period(200) + ": Blinds " + chips(100) + "/" + chips(200));
    EXPECT_EQ(value(23), "55");
    EXPECT_EQ(value(24), "40");
    EXPECT_EQ(value(30), "Unlimited");
    EXPECT_EQ(value(32), period(3600));
    EXPECT_EQ(value(33), "12");
    EXPECT_EQ(value(34), chips(3000) + " for " + money(1000, 'P'));
    EXPECT_EQ(value(37), "3");
    EXPECT_EQ(value(38), "Timed " + period(7200));
    EXPECT_EQ(value(39), period(7260 - 600 + kOffset));
    EXPECT_EQ(value(42),
              "rebuy " + money(500, 'P') + "+" + money(50, 'P') + " for " + chips(1500) + " chips");
    EXPECT_EQ(value(43), "Allowed");
    EXPECT_EQ(value(44), "addon " + money(1000, 'P') + " for " + chips(3000) + " chips");
    EXPECT_EQ(value(45), "Allowed");
    EXPECT_EQ(value(46), "2 re-entries");
    EXPECT_EQ(value(47), money(1000, 'P') + " gives " + chips(2000) + ", 2 times");
    EXPECT_EQ(value(48), "7");

    // During a break the next level's count-down stands at the level time.
    record.m_flags |= 0x1;
    block.resumeTime = 400;
    model->tournaments().setTournamentStateBlock(kTournament, block);
    store(record);
    EXPECT_EQ(value(19), "in " + period(300) + ": Blinds " + chips(100) + "/" + chips(200));
    EXPECT_EQ(value(13), "On break for " + period(300));

    // Without entries the re-entry count reads 0, never 4294967295.
    record.m_maxEntries = 0;
    store(record);
    EXPECT_EQ(value(46), "0 re-entries");
    EXPECT_EQ(value(47), money(1000, 'P') + " gives " + chips(2000) + ", 0 times");
}

TEST_F(TournamentInfoValuesTest, StacksComeFromTheTournamentTables)
{
    const std::vector<std::array<std::int64_t, 3>> stacks = {
        {100, 900, 400}, {50, 700, 300}, {200, 1000, 500}};
    std::vector<std::uint32_t> ids;
    for (std::size_t index = 0; index < stacks.size(); ++index)
    {
        const std::uint32_t id = 9000 + static_cast<std::uint32_t>(index);
        Poker::CTableInfoPermanent table;
        table.m_id = id;
        model->tables().setTablePermanent(id, table);
        model->tables().setStackStats(id, stacks[index][0], stacks[index][1], stacks[index][2]);
        ids.push_back(id);
    }
    ids.push_back(9999);  // a table the data model does not know
    CTournamentInfoEx record = base('R');
    record.m_plrs = {30, 32, 0};
    model->tournaments().applyTournamentInfoEx(record);
    model->tournaments().setTournamentTables(kTournament, ids);
    store(record);
    EXPECT_EQ(value(22), chips(1000) + "/" + chips(400) + "/" + chips(50));
    EXPECT_EQ(value(21),
              "32 at 4 (30 left) 4");  // the placeholder rule: "%4" gives "4", a final "%" vanishes

    record.m_state = 'D';
    store(record);
    EXPECT_EQ(value(22), "none");
    EXPECT_EQ(value(21), "32 entrants");
}

TEST_F(TournamentInfoValuesTest, DoneTournamentWithBountiesAndThePlayersPlace)
{
    CTournamentInfoEx record = base('D');
    record.m_start = at(-7200);
    record.m_le = at(-60);
    record.m_plrs = {0, 3, 0};
    record.m_numPlayersKicked = 1;
    record.m_bntyUseKnockout = 1;
    record.m_bntyKnockoutValue = 250;
    record.m_bntyMoneyType = 'P';
    record.m_buyIn = 1000;
    record.m_entryFee = 100;
    record.m_startFunds = 5000;
    model->tournaments().applyTournamentInfoEx(record);
    std::vector<Poker::CPlayerInTournamentInfo> players(3);
    for (std::size_t index = 0; index < players.size(); ++index)
    {
        players[index].m_id = kOwnId - 1 + static_cast<std::uint32_t>(index);
        players[index].m_tournamentId = kTournament;
    }
    model->tournaments().applyTournamentPlayers(kTournament, players);
    ReverseRank rank;
    CTournamentInfoTableHelper ranked{texts, *model, kTournament, &rank};
    ranked.refresh();
    store(record);

    // A finished tournament's running time is wrapped; the player is second of 3 − 1 kicked.
    EXPECT_EQ(text(ranked.valueFor(10)), period(-(7200 - kOffset), true));
    EXPECT_EQ(text(ranked.valueFor(20)), "2/2");
    EXPECT_EQ(value(17), chips(5000) + " for " + money(1100, 'P') + " + " + money(250, 'P'));
    EXPECT_EQ(value(40), "Bounty " + money(250, 'P'));
    EXPECT_EQ(value(41), "PKO " + money(250, 'P'));
    EXPECT_EQ(value(24), "none");
    EXPECT_EQ(value(12), "none");
    EXPECT_EQ(value(7), text(helper.dateTimeText(record.m_start)));
    EXPECT_EQ(value(8), text(helper.dateTimeText(record.m_le)));
    EXPECT_EQ(value(9), value(8));
    EXPECT_EQ(value(11), period(-(60 - kOffset), true));
}

TEST_F(TournamentInfoValuesTest, StartTextsByTournamentType)
{
    setGlobalStrings({"dlg.tournament-lobby.info-table-helper.date-time-td-format:=d t",
                      "dlg.tournament-lobby.start-date:=%1 (%2)"});
    texts.set({"dlg.tournament-lobby.sitandgo-tournament:=SNG", "dlg.tournament-lobby.manual-start:=Manual",
               "dlg.tournament-lobby.sitandgo-tournament-start:=When %1 sit",
               "common-string.none-value:=none"});
    CTournamentInfoEx record = base('A');
    record.m_start = at(600);
    record.m_maxPl = 9;
    record.m_tblSize = 9;
    store(record);
    EXPECT_EQ(value(4), text(helper.dateTimeText(record.m_start)) + " (" + period(600 + kOffset) + ")");
    EXPECT_EQ(value(6), "When 9 sit");
    EXPECT_EQ(value(25), "9");
    EXPECT_FALSE(value(26).empty());
    record.m_tournamentType = 'G';
    store(record);
    EXPECT_EQ(value(4), "SNG");
    EXPECT_EQ(value(5), "none");
    record.m_tournamentType = 'M';
    store(record);
    EXPECT_EQ(value(4), "Manual");
    EXPECT_EQ(value(31), "none");
    EXPECT_EQ(value(35), "none");
    EXPECT_EQ(value(36), "none");
}

TEST_F(TournamentInfoValuesTest, UnknownAndUnparsableFieldsGiveEmptyValues)
{
    CTournamentInfoEx record = base('R');
    record.m_start = "2023-13-45 99:99:99";
    record.m_le = "0000-00-00 00:00:00";
    record.m_regDate = "garbage";
    record.m_playingTimeLimit = 0xffffffffu;
    record.m_flags = 0xffffffffu;
    record.m_maxEntries = 0;
    record.m_startFunds = -1;
    record.m_buyIn = std::numeric_limits<std::int64_t>::max();
    record.m_entryFee = std::numeric_limits<std::int64_t>::max();
    record.m_lvlTime = 0xffffffffu;
    store(record);
    for (std::int32_t kind = -1; kind <= 50; ++kind) EXPECT_NO_THROW(helper.valueFor(kind)) << kind;
    EXPECT_EQ(value(5), "");
    EXPECT_EQ(value(10), "");
    EXPECT_EQ(value(11), "");
    EXPECT_EQ(value(39), "");
    EXPECT_EQ(value(46), "0 re-entries");
    EXPECT_EQ(value(17).find(money(std::numeric_limits<std::int64_t>::max(), 'P')) != std::string::npos,
              true);
}

// ---- Rows ----

struct LayoutCase
{
    std::int32_t state;
    std::int32_t type;
    std::uint32_t flags;
    std::uint32_t lateLimit;
    std::int32_t startIn;  // seconds on the server's clock
    std::int32_t layout;
};

TEST_F(TournamentInfoValuesTest, LayoutKindFollowsStateTypeAndStart)
{
    const LayoutCase cases[] = {
        {'A', 'S', 0, 0, 21600, 2},   {'A', 'S', 0, 0, 21601, 1},   {'A', 'S', 0, 0, -50, 2},
        {'A', 'G', 0, 0, 100, 5},     {'A', 'M', 0, 0, 100, 1},     {'G', 'G', 0, 0, 100, 5},
        {'G', 'S', 0, 600, 100, 4},   {'G', 'S', 0, 0, 100, 3},     {'G', 'M', 0, 600, 100, 3},
        {'S', 'G', 0x200, 600, 0, 7}, {'R', 'S', 0x200, 600, 0, 6}, {'S', 'S', 0x200, 600, 0, 6},
        {'R', 'S', 0, 600, 0, 7},     {'R', 'S', 0x200, 0, 0, 7},   {'D', 'G', 0, 0, 0, 8},
        {'C', 'S', 0, 0, 0, 9},       {'U', 'S', 0, 0, 0, 10},      {'X', 'S', 0, 0, 0, 0},
    };
    for (const LayoutCase& item : cases)
    {
        CTournamentInfoEx record = base(item.state);
        record.m_tournamentType = item.type;
        record.m_flags = item.flags;
        record.m_lateRegistrationTimeLimit = item.lateLimit;
        record.m_start = at(item.startIn - static_cast<std::int32_t>(kOffset));
        model->tournaments().applyTournamentInfoEx(record);
        CTournamentInfoTableHelper fresh{texts, *model, kTournament};
        fresh.refresh();
        EXPECT_EQ(fresh.layoutKind(), item.layout)
            << char(item.state) << char(item.type) << " " << item.flags << " " << item.startIn;
        EXPECT_EQ(fresh.rowCount() == 0, item.layout == 0);
    }
}

TEST_F(TournamentInfoValuesTest, RowsOfADoneTournamentAndTheirLabels)
{
    texts.set({
        "dlg.tournament-lobby.lbl-bounty-pool:=Bounty pool",
        "dlg.tournament-lobby.lbl-progressive-knockout:=PKO",
        "dlg.tournament-lobby.lbl-tournament-started-at:=Started",
        "dlg.tournament-lobby.lbl-finished-at:=Finished",
        "dlg.tournament-lobby.lbl-level-info:=Level %1",
        "dlg.tournament-lobby.lbl-prize-pool:=Prize",
        "dlg.tournament-lobby.multiflight-prize-pool-note:=From the final",
    });
    CTournamentInfoEx record = base('D');
    record.m_start = at(-3600);
    record.m_le = at(-60);
    record.m_bntyUseKnockout = 1;
    record.m_bntyUseProgressiveKnockout = 1;
    record.m_mphTemplateTournamentId = 5;
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    ASSERT_EQ(helper.rowCount(), 6);
    const std::int32_t mains[] = {7, 20, 21, 8, 40, 41};
    for (int index = 0; index < 6; ++index) EXPECT_EQ(helper.rowType(index), mains[index]) << index;
    EXPECT_EQ(helper.rowIndexOf(10), 0);
    EXPECT_EQ(helper.rowIndexOf(11), 3);
    EXPECT_EQ(helper.rowIndexOf(22), -1);
    EXPECT_EQ(text(helper.rowLabel(0).first), "Started");
    EXPECT_EQ(text(helper.rowValue(0).first), text(helper.dateTimeText(record.m_start)));
    EXPECT_EQ(text(helper.rowValue(0).second), period(-(3600 - kOffset), true));
    EXPECT_EQ(text(helper.rowLabel(3).first), "Finished");
    EXPECT_EQ(text(helper.labelFor(18).first), "Level 1");
    EXPECT_EQ(text(helper.labelFor(27).second), "From the final");
    EXPECT_EQ(text(helper.labelFor(49).first), "");
    EXPECT_EQ(helper.rowType(6), 0);
    EXPECT_EQ(text(helper.rowValue(6).first), "");
    EXPECT_THROW(helper.rowType(-1), std::out_of_range);

    // A tournament the data model forgot keeps its rows but shows none.
    CTournamentInfoTableHelper other{texts, *model, kTournament + 1};
    other.refresh();
    EXPECT_EQ(other.rowCount(), 0);
}

TEST_F(TournamentInfoValuesTest, RebuyRowsDependOnTheSkinAndUnchangedRecordsKeepTheirRows)
{
    const std::vector<CStringUtf8> full = {
        "dlg.tournament-lobby.lbl-rebuy:=Rebuy",
        "dlg.tournament-lobby.lbl-rebuy-row-formatter:=x",
        "dlg.tournament-lobby.lbl-addon:=Add-on",
        "dlg.tournament-lobby.lbl-addon-row-formatter:=y",
        "dlg.tournament-lobby.lbl-addon-available-in:=In",
        "dlg.tournament-lobby.lbl-max-re-entries-value:=%1",
        "dlg.tournament-lobby.lbl-timed-tourney:=Timed",
        "dlg.tournament-lobby.lbl-timed-tourney-ends:=Ends",
    };
    texts.set(full);
    setGlobalStrings({});  // the skin texts fall back to the global ones
    CTournamentInfoEx record = base('R');
    record.m_flags = 0x4000;
    record.m_playingTimeLimit = 3600;
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    EXPECT_EQ(helper.layoutKind(), 7);
    const std::int32_t running[] = {10, 13, 18, 19, 20, 21, 22, 43, 45, 36, 46, 38, 39};
    ASSERT_EQ(helper.rowCount(), 13);
    for (int index = 0; index < 13; ++index) EXPECT_EQ(helper.rowType(index), running[index]) << index;
    EXPECT_EQ(helper.rowIndexOf(42), 7);

    // Without the add-on formatter: one rebuy-and-add-on row, but only once the record changes.
    std::vector<CStringUtf8> partial(full.begin(), full.end());
    partial.erase(partial.begin() + 3);
    texts.set(partial);
    helper.refresh();
    EXPECT_EQ(helper.rowType(7), 43);
    record.m_maxPl = 99;
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    EXPECT_EQ(helper.rowType(7), 16);
    EXPECT_EQ(helper.rowType(8), 36);
}

TEST_F(TournamentInfoValuesTest, LateRegistrationCountsDownInTheRunningLayout)
{
    texts.set({
        "common-string.none-value:=none",
        "dlg.tournament-lobby.lbl-late-registration-finish:=Closes in %1",
        "dlg.tournament-lobby.lbl-late-registration-availability:=Open for %1",
    });
    CTournamentInfoEx record = base('R');
    record.m_flags = 0x200;
    record.m_lateRegistrationTimeLimit = 1800;
    record.m_seatTime = 60;
    record.m_start = at(-1000);
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    ASSERT_EQ(helper.layoutKind(), 6);
    // 1800 + 60 − 1000 = 860 s on the local clock, cut down to 840.
    EXPECT_EQ(value(3), "Closes in " + period(840));

    record.m_start = at(-2000);
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    EXPECT_EQ(value(3), "none");

    record.m_state = 'G';
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    EXPECT_EQ(value(3), "Open for " + period(1800));

    record.m_flags = 0;
    model->tournaments().applyTournamentInfoEx(record);
    helper.refresh();
    EXPECT_EQ(value(3), period(1800));
}

TEST_F(TournamentInfoValuesTest, AddonCountDownPrizesAndPrices)
{
    CTournamentInfoEx final = base('A');
    final.m_id = kTournament + 1;
    final.m_tournamentType = 'G';
    final.m_spinTotalPrizeAmount = 5000;
    model->tournaments().applyTournamentInfoEx(final);
    CTournamentInfoEx record = base('R');
    record.m_flags = 0x1000 | 0x4000;
    record.m_mphTemplateTournamentId = 3;
    record.m_mphFinalTournamentId = kTournament + 1;
    record.m_rebuyChipsCost = 100;
    record.m_addonChipsCost = 200;
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    status.secondsToRebuyPeriodEnd = 500;
    status.receivedAt = kNow - 100;
    model->tournaments().setPlayerStatus(kTournament, 0, status);
    store(record);

    const CStringUtf8 prize = Poker::utils::spinAndGoPrizeText(final);
    EXPECT_EQ(value(27), prize.empty() ? "none" : text(prize));
    EXPECT_EQ(value(31), text(Poker::utils::rebuyTipRow(record, "dlg.tournament-lobby.lbl-rebuy-price-value",
                                                        texts, 1)));
    EXPECT_EQ(value(35),
              text(Poker::utils::addonTipRow(record, "dlg.tournament-lobby.lbl-addon-price-value", texts)));
    EXPECT_EQ(value(36), period(400));
    record.m_flags |= 0x1;  // on a break the figure stands as received
    store(record);
    EXPECT_EQ(value(36), period(500));
}

}  // namespace

}  // namespace zad_tournament_info_table_helper_test
