// The tournament block of the table window's common class on both back ends: the stakes texts,
// the level labels and their countdown on the manual clock, the play, break, late registration and
// rebuy countdowns, the rebuy boxes and the prize-sharing labels, and a picture of the block.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "base/critical_section.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_tournament_test
{

namespace
{

using namespace commontest;
using Poker::forms::CLevelStakes;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kTable = 116;
constexpr std::uint32_t kTournament = 9001;

const std::set<std::string> kBlock = {
    "m_lblLevelTitle",  "m_lblLevel",         "m_lblCurBlindTitle",           "m_lblCurBlind",
    "m_lblNextBlindTitle", "m_lblNextBlind",  "m_lblLevelTimeTitle",          "m_lblLevelTime",
    "m_lblBreakTimeTitle", "m_lblBreakTime",  "m_lblTournamentPlayersNumTitle", "m_lblTournamentPlayersNum",
    "m_chkAutoRebuy",   "m_chkAutoRebuy2x",   "m_chkAutoAddon",               "m_lblRebuyTimerTitle",
    "m_lblRebuyTimer",  "m_lblRebuyNumberTitle", "m_lblRebuyNumber",          "m_chkSharePrize",
    "m_lblSharePrizeComment", "m_lblSharePrize", "m_lblReadyToSharePrizeComment", "m_lblReadyToSharePrize"};

template <typename End>
class TournamentBlockTest : public CommonWindowTest<End>
{
protected:
    using Window = CommonTestWindow<End>;

    // The block with or without the play time and late registration labels.
    std::unique_ptr<Window> openBlock(bool withPlayTime, std::set<std::string> extra = {})
    {
        CommonWindowOptions options;
        options.bind = kBlock;
        if (withPlayTime)
        {
            options.bind.insert("m_lblPlayTime");
            options.bind.insert("m_lblLateRegistrationTime");
        }
        options.bind.insert(extra.begin(), extra.end());
        auto window = this->open(commonTable(kTable, kTournament), options);
        this->model.loginState().setLoggedIn(true);
        return window;
    }
    void setTournament(std::uint32_t flags, std::int32_t state = 'R', std::uint32_t rebuys = 0)
    {
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kTournament).record;
        record.m_flags = flags;
        record.m_state = state;
        record.m_numRebuyAllowed = rebuys;
        record.m_plrs = {37, 120, 0};
        record.m_moneyType = 'T';
    }
    // Level 3 (index 2) of 100/200 ante 25, next 150/300 ante 50, seconds from now.
    void setBlock(std::int32_t level, std::int32_t levelTime, std::int32_t breakTime, std::int32_t playTime = 0)
    {
        Poker::cdm::CTournamentStateBlock block;
        block.level = level;
        block.currentBlind = 100;
        block.currentBigBlind = 200;
        block.currentAnte = 25;
        block.nextBlind = 150;
        block.nextBigBlind = 300;
        block.nextAnte = 50;
        block.levelTime = levelTime;
        block.breakTime = breakTime;
        block.playTime = playTime;
        block.receivedAt = this->clock.utcSeconds();
        this->model.tournaments().setTournamentStateBlock(kTournament, block);
    }
    void setStatus(bool rebuy, std::int32_t rebuySeconds, std::uint32_t left = 3)
    {
        Poker::cdm::CPlayerTournamentStatus status;
        status.tournamentId = kTournament;
        status.rebuyAllowedPersonal = rebuy;
        status.isRebuyPeriodActive = rebuy;
        status.numberOfRebuyAllowed = left;
        status.secondsToRebuyPeriodEnd = rebuySeconds;
        status.receivedAt = this->clock.utcSeconds();
        this->model.tournaments().setPlayerStatus(kTournament, 0, status);
    }
    // The client at seat 2; the pause letter of the table.
    static void seat(Window& window, std::int32_t pause = 'N', std::uint32_t readyFlags = 0)
    {
        Poker::gui::CGameDataHelperBase* helper = window.Poker::gui::ITableDialogBase::gameData();
        auto state = std::make_shared<Poker::CClientGameState>(helper->tableInfo().m_seats);
        state->seats[1].id = 77;
        state->seats[1].flags = readyFlags;
        state->seats[2].id = 1001;
        state->clientIdx = 2;
        state->tablePauseType = pause;
        state->tableId = window.tableKey();
        helper->setGameState(state);
    }
    static std::string text(Poker::scl::CControlBitmap* control)
    {
        CStringUtf8 out;
        if (Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control))
            window->getText(out);
        return out.c_str();
    }
    static bool shown(Poker::scl::CControlBitmap* control)
    {
        Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
        return window != nullptr && !window->isHidden();
    }
    static bool running(Window& window, std::int32_t id)
    {
        const Poker::scl::CTimer* timer = window.timerOf(id);
        return timer != nullptr && timer->isRunning();
    }
};
TYPED_TEST_SUITE(TournamentBlockTest, BothEnds, EndNames);

TYPED_TEST(TournamentBlockTest, StakesTextByGameTypeAnteTypeAndAnte)
{
    auto window = this->openBlock(false);
    ASSERT_TRUE(window->isValid());
    const Poker::gui::IPokerDialog& skin = *window;
    struct Case
    {
        std::int32_t gameType;
        std::int32_t anteType;
        CLevelStakes stakes;
        const char* expected;
    };
    const Case cases[] = {
        // With an ante: Chinese, ante only ('D' or 'K'), blinds.
        {'F', '_', {40, 0, 5}, "40 a point, ante 5"},
        {'H', 'D', {40, 80, 5}, "40 ante 5"},
        {'K', '_', {40, 80, 5}, "40 ante 5"},
        {'H', '_', {40, 80, 5}, "40/80 ante 5"},
        // Without: Chinese, 'K', blinds; the ante type alone does not pick the ante-only text.
        {'U', '_', {40, 0, 0}, "40 a point"},
        {'K', '_', {40, 80, 0}, "Ante 40"},
        {'H', 'D', {40, 80, 0}, "40/80"},
        {'H', '_', {40, 80, -5}, "40/80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Poker::forms::tournamentStakesText(skin, c.gameType, c.anteType, c.stakes).c_str()),
                  c.expected)
            << char(c.gameType) << " " << char(c.anteType) << " " << c.stakes.ante;
}

TYPED_TEST(TournamentBlockTest, LevelLabelsCountDownOnTimer9079AndStopWithoutALevel)
{
    this->setTournament(0, 'R');
    this->setBlock(2, 125, 3700);
    auto window = this->openBlock(false);
    ASSERT_TRUE(window->isValid());
    this->seat(*window);
    window->updateLevelLabels();
    EXPECT_EQ(this->text(window->m_lblLevel.get()), "3");
    EXPECT_EQ(this->text(window->m_lblCurBlind.get()), "100/200 ante 25");
    EXPECT_EQ(this->text(window->m_lblNextBlind.get()), "150/300 ante 50");
    EXPECT_EQ(this->text(window->m_lblTournamentPlayersNum.get()), "37 of 120");
    const std::string atStart = this->text(window->m_lblLevelTime.get());
    EXPECT_TRUE(this->running(*window, ITableDialogCommon::kLevelLabelsTimer));
    EXPECT_EQ(window->timerOf(ITableDialogCommon::kLevelLabelsTimer)->intervalMs(), 1000);
    for (const char* member : {"m_lblLevel", "m_lblCurBlind", "m_lblNextBlind", "m_lblLevelTime", "m_lblBreakTime",
                               "m_lblLevelTitle", "m_lblTournamentPlayersNumTitle"})
        EXPECT_TRUE(this->shown(window->controlNamed(member))) << member;

    // The timer's tick counts down from the stamp; the seconds never go below 0.
    this->clock.advance(5000);
    EXPECT_TRUE(window->onCommonTimer(ITableDialogCommon::kLevelLabelsTimer));
    const std::string later = this->text(window->m_lblLevelTime.get());
    EXPECT_NE(later, atStart);
    this->clock.advance(200000);
    window->updateLevelLabels();
    const std::string ended = this->text(window->m_lblLevelTime.get());
    this->clock.advance(60000);
    window->updateLevelLabels();
    EXPECT_EQ(this->text(window->m_lblLevelTime.get()), ended);

    // No break ahead (no break time sent): the level counts down, no break label shows.
    this->setBlock(2, 125, 0);
    window->updateLevelLabels();
    EXPECT_TRUE(this->shown(window->m_lblLevelTime.get()));
    EXPECT_FALSE(this->shown(window->m_lblBreakTime.get()));
    EXPECT_FALSE(this->shown(window->m_lblBreakTimeTitle.get()));

    // No level: "/level" reads 0, the timer stops and the level labels hide; without the late
    // registration label the break labels go too. The players stay, caption and value.
    this->setBlock(-1, 100, 100);
    window->updateLevelLabels();
    EXPECT_EQ(this->text(window->m_lblLevel.get()), "0");
    EXPECT_FALSE(this->running(*window, ITableDialogCommon::kLevelLabelsTimer));
    for (const char* member : {"m_lblLevel", "m_lblCurBlind", "m_lblNextBlind", "m_lblLevelTime",
                               "m_lblLevelTitle", "m_lblBreakTime", "m_lblBreakTimeTitle"})
        EXPECT_FALSE(this->shown(window->controlNamed(member))) << member;
    EXPECT_TRUE(this->shown(window->m_lblTournamentPlayersNumTitle.get()));
    EXPECT_TRUE(this->shown(window->m_lblTournamentPlayersNum.get())) << "a \"Players\" caption with no value";
    EXPECT_EQ(this->text(window->m_lblTournamentPlayersNum.get()), "37 of 120");
}

TYPED_TEST(TournamentBlockTest, APausedTableStopsTheCountdownAndWithPlayTimeHidesTheBreak)
{
    for (const bool withPlayTime : {false, true})
    {
        SCOPED_TRACE(withPlayTime);
        this->setTournament(0, 'R');
        this->setBlock(2, 125, 200, 900);
        auto window = this->openBlock(withPlayTime);
        ASSERT_TRUE(window->isValid());
        this->seat(*window);
        window->updateLevelLabels();
        if (withPlayTime)
        {
            // The break within five minutes shows with its title; play time with its own.
            EXPECT_TRUE(this->shown(window->m_lblPlayTime.get()));
            EXPECT_EQ(this->text(window->m_lblPlayTime.get()).rfind("Play time ", 0), 0u);
            EXPECT_EQ(this->text(window->m_lblBreakTime.get()).rfind("Break in", 0), 0u);
            EXPECT_TRUE(this->shown(window->m_lblBreakTime.get()));
        }
        this->seat(*window, 'B');
        window->updateLevelLabels();
        EXPECT_FALSE(this->running(*window, ITableDialogCommon::kLevelLabelsTimer));
        EXPECT_FALSE(this->shown(window->m_lblBreakTime.get()));
        if (withPlayTime)
        {
            EXPECT_FALSE(this->shown(window->m_lblLateRegistrationTime.get()));
        }
    }
}

TYPED_TEST(TournamentBlockTest, TheCountdownThatEndsFirstWithinFiveMinutesShows)
{
    struct Case
    {
        std::int32_t rebuySeconds;
        std::int32_t breakSeconds;
        bool rebuyShown;
        bool breakShown;
    };
    const Case cases[] = {
        {200, 250, true, false},
        {400, 250, false, true},
        {250, 250, true, false},
        {0, 250, false, true},
        {200, 400, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rebuySeconds) + " " + std::to_string(c.breakSeconds));
        this->setTournament(0x1000, 'R');
        this->setBlock(2, 125, c.breakSeconds, 900);
        this->setStatus(c.rebuySeconds > 0, c.rebuySeconds);
        auto window = this->openBlock(true);
        ASSERT_TRUE(window->isValid());
        this->seat(*window);
        window->updateLevelLabels();
        EXPECT_EQ(this->shown(window->m_lblRebuyTimer.get()), c.rebuyShown);
        EXPECT_EQ(this->shown(window->m_lblBreakTime.get()), c.breakShown);
    }
}

// The break's title and value side by side read the break once: its title beside a bare time,
// and, within five minutes of the break, the value's whole countdown text alone (the two read
// "Break in Break in 1m 16s" at a Sit&Go's table); a hidden value takes its title with it.
TYPED_TEST(TournamentBlockTest, TheBreakReadsItsTitleOnce)
{
    struct Case
    {
        bool withPlayTime;  // the block with the play time and late registration labels
        std::int32_t breakSeconds;
        bool valueShown;
        bool titleShown;
        const char* valueStart;
    };
    const Case cases[] = {
        {true, 76, true, false, "Break in "},
        {true, 300, true, false, "Break in "},
        {true, 900, false, false, ""},
        {false, 76, true, true, ""},
        {false, 900, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.withPlayTime) + " " + std::to_string(c.breakSeconds));
        this->setTournament(0, 'R');
        this->setBlock(2, 125, c.breakSeconds, c.withPlayTime ? 3600 : 0);
        auto window = this->openBlock(c.withPlayTime);
        ASSERT_TRUE(window->isValid());
        // The title as the skin's binding gives it: the countdown's text without its time.
        ITableDialogCommon::windowOf(window->m_lblBreakTimeTitle.get())->setText("Break in");
        this->seat(*window);
        for (int second = 0; second < 2; ++second)
        {
            // Again a second later, on the level labels' timer.
            this->clock.advance(second * 1000);
            window->updateLevelLabels();
            EXPECT_EQ(this->shown(window->m_lblBreakTime.get()), c.valueShown);
            EXPECT_EQ(this->shown(window->m_lblBreakTimeTitle.get()), c.titleShown);
            if (!c.valueShown)
                continue;
            const std::string value = this->text(window->m_lblBreakTime.get());
            EXPECT_EQ(value.rfind(c.valueStart, 0), 0u) << value;
            const std::string read =
                (c.titleShown ? this->text(window->m_lblBreakTimeTitle.get()) + " " : std::string()) + value;
            EXPECT_NE(read.find("Break in"), std::string::npos) << read;
            EXPECT_EQ(read.find("Break in"), read.rfind("Break in")) << read;
        }
    }
}

TYPED_TEST(TournamentBlockTest, RebuyLabelsBoxesAndTheMinuteTimer)
{
    this->setTournament(0x1000 | 0x2000 | 0x4000, 'R', 5);
    this->setBlock(2, 125, 3700);
    this->setStatus(true, 250, 3);
    auto window = this->openBlock(false);
    ASSERT_TRUE(window->isValid());
    this->seat(*window);
    window->updateRebuyInfo();
    EXPECT_EQ(this->text(window->m_lblRebuyNumber.get()), "3");
    EXPECT_TRUE(this->shown(window->m_lblRebuyNumberTitle.get()));
    EXPECT_TRUE(this->shown(window->m_chkAutoRebuy.get()));
    EXPECT_TRUE(this->shown(window->m_chkAutoRebuy2x.get()));
    EXPECT_TRUE(this->shown(window->m_chkAutoAddon.get()));
    EXPECT_EQ(this->text(window->m_lblRebuyTimerTitle.get()), "Rebuys end in");
    EXPECT_TRUE(this->shown(window->m_lblRebuyTimer.get()));
    EXPECT_TRUE(this->running(*window, ITableDialogCommon::kTournamentStatusTimer));
    EXPECT_EQ(window->timerOf(ITableDialogCommon::kTournamentStatusTimer)->intervalMs(), 60000);
    EXPECT_TRUE(window->m_rebuyTimerRunning);

    // One rebuy left: no double rebuy box, even where the tournament has double rebuys.
    this->setStatus(true, 250, 1);
    window->updateRebuyInfo();
    EXPECT_FALSE(this->shown(window->m_chkAutoRebuy2x.get()));
    EXPECT_TRUE(this->shown(window->m_chkAutoRebuy.get()));

    // No rebuy for the player: the group goes; a finished tournament stops the timer.
    this->setStatus(false, 250, 1);
    this->setTournament(0x1000 | 0x2000 | 0x4000, 'F', 5);
    window->updateRebuyInfo();
    for (const char* member : {"m_lblRebuyNumber", "m_lblRebuyNumberTitle", "m_chkAutoRebuy", "m_lblRebuyTimer"})
        EXPECT_FALSE(this->shown(window->controlNamed(member))) << member;
    EXPECT_FALSE(this->running(*window, ITableDialogCommon::kTournamentStatusTimer));
    EXPECT_FALSE(window->m_rebuyTimerRunning);
}

TYPED_TEST(TournamentBlockTest, RebuyControlsUnderAShownBreakCountdownHide)
{
    this->setTournament(0x1000, 'R');
    this->setBlock(2, 125, 3700);
    this->setStatus(true, 250, 3);
    auto window = this->openBlock(false);
    ASSERT_TRUE(window->isValid());
    this->seat(*window);
    Poker::scl::IWindow* breakLabel = ITableDialogCommon::windowOf(window->m_lblBreakTime.get());
    Poker::scl::IWindow* rebuyNumber = ITableDialogCommon::windowOf(window->m_lblRebuyNumber.get());
    breakLabel->setVisible(true);
    // Drawn over the rebuy count: it hides; the rebuy countdown elsewhere stays.
    breakLabel->setWindowRect(rebuyNumber->windowRect());
    window->updateRebuyInfo();
    EXPECT_FALSE(this->shown(window->m_lblRebuyNumber.get()));
    EXPECT_TRUE(this->shown(window->m_lblRebuyTimer.get()));
}

TYPED_TEST(TournamentBlockTest, SharePrizeLabelsWhileThePlayerMayShare)
{
    this->setTournament(0, 'R');
    this->setBlock(2, 125, 3700);
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    status.sharedPrizeAvaliable = true;
    status.sharedPrizeAmount = 12345;
    this->model.tournaments().setPlayerStatus(kTournament, 0, status);
    auto window = this->openBlock(false, {"m_btnRebuyAddon1"});
    ASSERT_TRUE(window->isValid());
    this->seat(*window, 'N', 0x08000000);
    ITableDialogCommon::windowOf(window->m_btnRebuyAddon1.get())->setVisible(false);
    window->calls.clear();
    window->updateSharePrizeLabels();
    EXPECT_TRUE(this->shown(window->m_chkSharePrize.get()));
    EXPECT_EQ(this->text(window->m_lblReadyToSharePrize.get()), "1 of 2 ready");
    EXPECT_FALSE(this->text(window->m_lblSharePrize.get()).empty());
    EXPECT_EQ(window->calls.back(), "UpdateAutoActionCheckboxes");

    // A rebuy button on the table holds the labels back and clears their texts.
    ITableDialogCommon::windowOf(window->m_btnRebuyAddon1.get())->setVisible(true);
    window->updateSharePrizeLabels();
    EXPECT_FALSE(this->shown(window->m_chkSharePrize.get()));
    EXPECT_TRUE(this->text(window->m_lblReadyToSharePrize.get()).empty());
}

TYPED_TEST(TournamentBlockTest, PictureOfTheBlockAtItsSkinPlaces)
{
    this->setTournament(0x1000, 'R');
    this->setBlock(2, 125, 250);
    this->setStatus(true, 1000, 3);
    auto window = this->openBlock(true);
    ASSERT_TRUE(window->isValid());
    this->seat(*window);
    window->updateLevelLabels();
    // The skin's places of the level and current blinds labels.
    const Poker::scl::CPosition level = ITableDialogCommon::windowOf(window->m_lblCurBlind.get())->windowRect();
    EXPECT_EQ(level.left(), 10);
    EXPECT_EQ(level.top(), 406);
    const QImage picture = grabWindowPicture(*window);
    ASSERT_FALSE(picture.isNull());
    const QString path = QString("/tmp/tournament_block_%1.png").arg(TypeParam::kName);
    if (qEnvironmentVariableIsSet("ZAD_KEEP_GRABS"))
        picture.save(path);
    // Some light text pixels inside the current blinds label.
    int light = 0;
    for (int y = level.top(); y < level.bottom() && y < picture.height(); ++y)
        for (int x = level.left(); x < level.right() && x < picture.width(); ++x)
            light += qGray(picture.pixel(x, y)) > 180 ? 1 : 0;
    EXPECT_GT(light, 0);
}

}  // namespace

}  // namespace zad_table_dialog_common_tournament_test
