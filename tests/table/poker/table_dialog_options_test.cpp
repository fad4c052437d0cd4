// The poker table window's options at an open table, on both back ends over the test skin: the
// boxes an option moves, the options ignored without bet presets, the funds display with its
// deferred skin reload, the Chinese-poker sort order, the mouse wheel on the stake slider, the
// automatic top-up over a sequence of game states and the option marks of the context menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>

#include "app/bet_presets.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/run_it_twice_offer.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/window.h"
#include "table/common/seat_money_dialogs.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_options_test
{

namespace
{

using Poker::forms::ITableDialog;
using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

using pokertabletest::live;
using pokertabletest::shown;
using pokertabletest::textOf;

// What the stake controls were asked.
struct StakeLog
{
    std::vector<std::pair<std::int64_t, std::int64_t>> amounts;
    int syncs = 0;
    int up = 0;
    int down = 0;
    int presetsDirty = 0;
};

class RecordingStake : public pokertabletest::StakeControlsStandIn
{
public:
    explicit RecordingStake(StakeLog& log) : m_log(log) {}
    void setAmountText(std::int64_t amount, std::int64_t bet) override { m_log.amounts.emplace_back(amount, bet); }
    void syncSliderToAmount() override { ++m_log.syncs; }
    void stepSliderUp(std::int32_t n) override { m_log.up += n; }
    void stepSliderDown(std::int32_t n) override { m_log.down += n; }
    void markPresetsDirty() override { ++m_log.presetsDirty; }

private:
    StakeLog& m_log;
};

// The real window; what it does outside itself is counted: flashes, the seat cash dialog it asks
// for, skin reloads (the count outlives the window).
template <typename B>
class OptionsWindow : public B
{
public:
    using Base = B;
    using B::B;
    void flash(bool on) override
    {
        if (on)
            ++flashes;
    }
    void getMoney() override { ++moneyDialogs; }
    void updateTableControls() override
    {
        ++controlPasses;
        B::updateTableControls();
    }
    void reloadSkin(bool relayout) override
    {
        ++*reloads;
        B::reloadSkin(relayout);
    }

    int flashes = 0;
    int moneyDialogs = 0;
    int controlPasses = 0;
    std::shared_ptr<int> reloads = std::make_shared<int>(0);
};

struct WidgetsEnd
{
    using Window = OptionsWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = OptionsWindow<Poker::forms::CQuickTableDialog>;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// A seat of the state: flags, stack, bet.
struct SeatSpec
{
    std::uint32_t flags = 0x2;
    std::int64_t cash = 1000;
    std::int64_t bet = 0;
    std::uint32_t flags2 = 0;
};

template <typename End>
class PokerTableOptionsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void TearDown() override { config()->setUseChangeCashButtons(presetsSwitch); }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    std::unique_ptr<Window> open(std::int32_t gameType = 'H', std::uint32_t tour = 0, std::uint32_t flags = 0)
    {
        // Chinese-poker tables are drawn on "/table" and its controls.
        if (Poker::gui::CGameDataHelper::isChineseGameType(gameType) && chineseSkin == nullptr)
            chineseSkin = std::make_unique<pokertabletest::SkinWithout>("table_chinese");
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_tour = tour;
        info.m_flags |= flags;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        window->stakeControls = std::make_unique<RecordingStake>(stake);
        return window;
    }
    // A state of the window's table: the client at seat 0 (255: watching) with the seat given,
    // raise offered or not.
    void setState(Window& window, std::int32_t tableState, std::uint32_t gameId, std::uint32_t client = 0,
                  SeatSpec seat = {}, bool raise = true, std::int32_t gameType = 0)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = gameId;
        state->roundN = 1;
        state->gameType = gameType != 0 ? gameType : window.gameData()->tableInfo().m_gameType;
        state->tableState = tableState;
        state->clientIdx = client;
        state->minRaiseFunds = 80;
        state->stepFunds = 40;
        if (raise)
            state->available = {1, 3, 9};
        state->seats[0].id = 42;
        state->seats[0].flags = seat.flags;
        state->seats[0].flags2 = seat.flags2;
        state->seats[0].cash = seat.cash;
        state->seats[0].bet = seat.bet;
        state->seats[3].id = 43;
        state->seats[3].flags = 0x2;
        state->seats[3].cash = 500;
        window.gameData()->setGameState(state);
    }
    static void runDeferred()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    std::unique_ptr<pokertabletest::SkinWithout> chineseSkin;
    std::uint32_t id = 5000;
    StakeLog stake;
    bool presetsSwitch = config()->useChangeCashButtons();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableOptionsTest, BothEnds, EndNames);

// Each option that moves a box moves it without the box's receiver: the box shows the stored
// value, hidden or not.
TYPED_TEST(PokerTableOptionsTest, OptionsMoveTheirBoxes)
{
    auto window = this->open();
    ASSERT_TRUE(window->isValid());
    this->setState(*window, 0, 10, 255);
    struct Row
    {
        const char* name;
        void (Poker::gui::CGameOptionsHolder::*set)(bool);
        Poker::scl::ICheckBox* box;
    };
    const Row rows[] = {
        {"muck", &Poker::gui::CGameOptionsHolder::setMuckLosingHand, window->m_chkMuck.get()},
        {"blinds", &Poker::gui::CGameOptionsHolder::setAutoPostBlinds, window->m_chkBlind.get()},
        {"ante", &Poker::gui::CGameOptionsHolder::setAutoPostAnte, window->m_chkAnte.get()},
        {"run it twice", &Poker::gui::CGameOptionsHolder::setRunItTwice, window->m_chkRunItTwice.get()},
    };
    Poker::gui::CGameOptionsHolder& options = *window;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(live(row.box));
        // The start state may hide the box: it is moved all the same.
        for (bool value : {true, false, true})
        {
            (options.*row.set)(value);
            EXPECT_EQ(row.box->isChecked(), value);
        }
    }
    // The bank-up box only where the skin has it.
    if (live(window->m_chkBankUp.get()))
    {
        options.setBankUp(true);
        EXPECT_TRUE(window->m_chkBankUp->isChecked());
    }
}

// Without the bet preset configuration the wheel, slider and preset options are not stored at
// all; with it they are, the presets marked for the next update of the buttons.
TYPED_TEST(PokerTableOptionsTest, SliderAndPresetOptionsNeedTheBetPresetConfiguration)
{
    auto window = this->open();
    Poker::gui::CGameOptionsHolder& options = *window;
    Poker::gui::CBetPresets presets;
    presets.m_percents[0] = 77;
    for (bool configured : {false, true})
    {
        SCOPED_TRACE(configured);
        this->config()->setUseChangeCashButtons(configured);
        const bool wheel = options.getActivateWheelEventForRatesSlider();
        const bool step = options.getRatesSliderWheelStepEqualBB();
        const bool buttons = options.getShowRatesSliderButtons();
        options.setActivateWheelEventForRatesSlider(!wheel);
        options.setRatesSliderWheelStepEqualBB(!step);
        options.setShowRatesSliderButtons(!buttons);
        options.setBetPresets(presets);
        EXPECT_EQ(options.getActivateWheelEventForRatesSlider(), configured ? !wheel : wheel);
        EXPECT_EQ(options.getRatesSliderWheelStepEqualBB(), configured ? !step : step);
        EXPECT_EQ(options.getShowRatesSliderButtons(), configured ? !buttons : buttons);
        EXPECT_EQ(options.getBetPresets().m_percents[0] == 77, configured);
        EXPECT_EQ(this->stake.presetsDirty, configured ? 1 : 0);
    }
}

// The funds display: the same value does nothing; an option of the other table kind is only
// stored; at the table's own kind a seated client's cash edit shows MINR (raise offered) or STEP
// plus the seat's bet, and one deferred skin reload follows (watching: the reload only).
TYPED_TEST(PokerTableOptionsTest, TheFundsDisplayRule)
{
    struct Row
    {
        bool tournamentTable;
        bool tournamentOption;
        bool seated;
        bool raise;
        bool sameValue;
        std::vector<std::pair<std::int64_t, std::int64_t>> written;
        int reloads;
    };
    const Row rows[] = {
        {false, false, true, true, false, {{80, 20}}, 1},  {false, false, true, false, false, {{40, 20}}, 1},
        {false, false, false, true, false, {}, 1},         {false, false, true, true, true, {}, 0},
        {false, true, true, true, false, {}, 0},           {true, false, true, true, false, {}, 0},
        {true, true, true, true, false, {{80, 20}}, 1},    {true, true, false, true, false, {}, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.tournamentTable ? "tournament" : "cash") + " table, " +
                     (row.tournamentOption ? "tournament" : "cash") + " option, " +
                     (row.seated ? "seated" : "watching") + (row.raise ? "" : ", no raise") +
                     (row.sameValue ? ", same value" : ""));
        auto window = this->open('H', row.tournamentTable ? 77 : 0);
        this->setState(*window, 1, 10, row.seated ? 0 : 255, SeatSpec{0x2, 1000, 20}, row.raise);
        this->runDeferred();
        this->stake = StakeLog();
        *window->reloads = 0;
        Poker::gui::CGameOptionsHolder& options = *window;
        const bool now = row.tournamentOption ? options.getConvertTournamentTableFundsToBB()
                                              : options.getConvertTableFundsToBB();
        const bool value = row.sameValue ? now : !now;
        if (row.tournamentOption)
            options.setConvertTournamentTableFundsToBB(value);
        else
            options.setConvertTableFundsToBB(value);
        EXPECT_EQ(row.tournamentOption ? options.getConvertTournamentTableFundsToBB()
                                       : options.getConvertTableFundsToBB(),
                  value);
        EXPECT_EQ(this->stake.amounts, row.written);
        EXPECT_EQ(this->stake.syncs, row.written.empty() ? 0 : 1);
        EXPECT_EQ(*window->reloads, 0) << "the reload waits for the event loop";
        this->runDeferred();
        EXPECT_EQ(*window->reloads, row.reloads);
    }
}

// The posted reload goes with the window: deleted first, nothing reloads.
TYPED_TEST(PokerTableOptionsTest, TheDeferredReloadIsDroppedWithTheWindow)
{
    auto window = this->open();
    this->runDeferred();
    std::shared_ptr<int> reloads = window->reloads;
    *reloads = 0;
    window->setConvertTableFundsToBB(!window->getConvertTableFundsToBB());
    window.reset();
    this->runDeferred();
    EXPECT_EQ(*reloads, 0);
}

// The sort order at a Chinese-poker table checks the one box of its order and names it in the
// toggle button; an unknown order checks no box and shows "none".
TYPED_TEST(PokerTableOptionsTest, TheSortOrderChecksItsBoxAndNamesIt)
{
    auto window = this->open('F');
    this->setState(*window, 1, 10);
    ASSERT_TRUE(live(window->m_btnToggleSortCards.get()));
    struct Row
    {
        std::int32_t order;
        bool none, suit, value;
        const char* caption;
    };
    const Row rows[] = {
        {1, false, true, false, "Order: by suit"},
        {2, false, false, true, "Order: by value"},
        {0, true, false, false, "Order: none"},
        {3, false, false, false, "Order: none"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.order);
        window->setChinesePocketCardsSortOrder(row.order);
        EXPECT_EQ(window->chinesePocketCardsSortOrder(), row.order);
        EXPECT_EQ(window->m_chkSortCardsNone->isChecked(), row.none);
        EXPECT_EQ(window->m_chkSortCardsSuit->isChecked(), row.suit);
        EXPECT_EQ(window->m_chkSortCardsValue->isChecked(), row.value);
        EXPECT_EQ(textOf(window->m_btnToggleSortCards.get()), row.caption);
        if (auto* graphics = window->graphicsData())
        {
            EXPECT_EQ(graphics->cardOrderMode, row.order);
        }
    }

    // At Hold'em the order is stored and nothing else moves.
    auto holdem = this->open('H');
    this->setState(*holdem, 1, 10);
    const std::string before = textOf(holdem->m_btnToggleSortCards.get());
    holdem->setChinesePocketCardsSortOrder(1);
    EXPECT_EQ(holdem->chinesePocketCardsSortOrder(), 1);
    EXPECT_EQ(textOf(holdem->m_btnToggleSortCards.get()), before);
    if (live(holdem->m_chkSortCardsSuit.get()))
    {
        EXPECT_FALSE(holdem->m_chkSortCardsSuit->isChecked());
    }
}

// One slider step per wheel event while the slider shows, the presets are configured and the
// option is on; otherwise the event goes on to the window.
TYPED_TEST(PokerTableOptionsTest, TheWheelMovesTheStakeSliderOneStepAnEvent)
{
    auto window = this->open();
    auto* slider = static_cast<pokertabletest::StakeControlsStandIn*>(window->stakeControls.get());
    struct Row
    {
        bool configured, option, sliderShown;
        std::int32_t delta;
        bool consumed;
        int up, down;
    };
    const Row rows[] = {
        {true, true, true, 120, true, 1, 0},   {true, true, true, -240, true, 0, 1},
        {true, true, true, 0, false, 0, 0},    {true, false, true, 120, false, 0, 0},
        {false, true, true, 120, false, 0, 0}, {true, true, false, 120, false, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.delta) + (row.configured ? " configured" : "") + (row.option ? " on" : "") +
                     (row.sliderShown ? " shown" : ""));
        this->config()->setUseChangeCashButtons(true);
        window->setActivateWheelEventForRatesSlider(row.option);
        this->config()->setUseChangeCashButtons(row.configured);
        slider->shown = row.sliderShown;
        this->stake = StakeLog();
        EXPECT_EQ(window->onMouseWheel(Poker::scl::CPoint{10, 10}, row.delta), row.consumed);
        EXPECT_EQ(this->stake.up, row.up);
        EXPECT_EQ(this->stake.down, row.down);
    }
}

// The top-up over a sequence of states: short between hands schedules one flash and one seat
// cash dialog; later passes schedule nothing until a later game shows the seat in the hand with
// money; during a hand and without a seat nothing is scheduled.
TYPED_TEST(PokerTableOptionsTest, TheTopUpComesOncePerShortage)
{
    auto window = this->open();
    constexpr std::int64_t kThreshold = 9;
    struct Step
    {
        const char* what;
        std::int32_t tableState;
        std::uint32_t gameId;
        std::uint32_t client;
        SeatSpec seat;
        int flashes;  // totals after the step
        int dialogs;
        std::uint32_t pending;
    };
    const Step steps[] = {
        {"watching", 0, 10, 255, {0x2, 5, 0}, 0, 0, 0},
        {"short during a hand", 1, 10, 0, {0x2, 5, 4}, 0, 0, 0},
        {"short between hands", 3, 10, 0, {0x2, 5, 4}, 1, 1, 10},
        {"the same shortage again", 0, 10, 0, {0x2, 5, 0}, 1, 1, 10},
        {"the same hand's end again", 3, 10, 0, {0x2, 5, 4}, 1, 1, 10},
        {"and once more", 3, 10, 0, {0x2, 5, 4}, 1, 1, 10},
        {"the next hand, money not there", 1, 11, 0, {0x2, 0, 0}, 1, 1, 10},
        {"the next hand with money", 1, 11, 0, {0x2, 200, 10}, 1, 1, 0},
        {"enough between hands", 0, 11, 0, {0x0, 200, 0}, 1, 1, 0},
        {"short again", 0, 12, 0, {0x0, 9, 0}, 2, 2, 12},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        this->setState(*window, step.tableState, step.gameId, step.client, step.seat);
        window->checkLowStack(kThreshold);
        this->runDeferred();
        EXPECT_EQ(window->flashes, step.flashes);
        EXPECT_EQ(window->moneyDialogs, step.dialogs);
        EXPECT_EQ(window->m_topUpGameId, step.pending);
    }
}

// What stops a top-up: a refused sit-down, a seat awaiting confirmation, the seat's second flag,
// a pending seat cash dialog; a short Chinese stack below the small blind tops up above the
// threshold.
TYPED_TEST(PokerTableOptionsTest, WhatHoldsBackOrForcesATopUp)
{
    struct Row
    {
        const char* what;
        std::int32_t game;
        SeatSpec seat;
        bool refused;
        bool cashAwaited;
        bool scheduled;
    };
    const Row rows[] = {
        {"short", 'H', {0x0, 5, 0}, false, false, true},
        {"refused sit-down", 'H', {0x0, 5, 0}, true, false, false},
        {"awaiting confirmation", 'H', {0x2000000, 5, 0}, false, false, false},
        {"second flag", 'H', {0x0, 5, 0, 0x100}, false, false, false},
        {"cash dialog closed, cash awaited", 'H', {0x0, 5, 0}, false, true, false},
        {"Chinese short stack above the threshold", 'F', {0x4000000, 0, 50}, false, false, true},
        {"Chinese stack without its flag", 'F', {0x0, 0, 50}, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto window = this->open(row.game);
        this->setState(*window, 0, 30, 0, row.seat);
        window->m_sitDownFailed = row.refused;
        window->m_seatCashAwaited = row.cashAwaited;
        window->checkLowStack(9);
        this->runDeferred();
        EXPECT_EQ(window->moneyDialogs, row.scheduled ? 1 : 0);
        EXPECT_EQ(window->flashes, row.scheduled ? 1 : 0);
        // Money on the seat ends the wait for the seat cash.
        if (row.cashAwaited)
        {
            EXPECT_FALSE(window->m_seatCashAwaited);
        }
    }
}

// The add-money dialog's answer as the program's dialogs give it: the one dialog named closes with
// 40 to add; no other dialog is made.
class AddFortyDialogs : public Poker::forms::ISeatMoneyDialogs
{
public:
    explicit AddFortyDialogs(Poker::gui::IPokerDialog* dialog) : m_dialog(dialog) { install(this); }
    ~AddFortyDialogs() override { install(nullptr); }
    AddFortyDialogs(const AddFortyDialogs&) = delete;
    AddFortyDialogs& operator=(const AddFortyDialogs&) = delete;

    Poker::gui::IPokerDialog* openSeatCash(Poker::forms::ITableDialogCommon&, std::uint32_t, std::uint32_t,
                                           const Poker::forms::CSeatBuyInRange&, bool) override
    {
        return nullptr;
    }
    bool seatCashChoice(Poker::gui::IPokerDialog* dialog, Poker::forms::CSeatCashChoice& choice) override
    {
        if (dialog != m_dialog)
            return false;
        choice.amount = 40;
        return true;
    }
    bool returnCashAmount(Poker::gui::IPokerDialog*, std::int64_t&) override { return false; }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfoPermanent&, PasswordDone) override {}
    void openCashier(Poker::gui::IPokerDialog*, std::int32_t, const CStringUtf8&) override {}

private:
    Poker::gui::IPokerDialog* m_dialog;
};

// A bust at the hand's end brings the add-money dialog; its OK with money sends the SitDown, whose
// answer ends the top-up. A state that comes before the money shows on the seat (the hand's end
// again) opens no second dialog for the shortage the first answered; once the money is there, a
// later bust is offered again.
TYPED_TEST(PokerTableOptionsTest, TheAddMoneyDialogsOkOpensNoSecondOneBeforeTheMoneyShows)
{
    auto window = this->open();
    // Stands for the add-money dialog: a live dialog of the room's, only told apart by its address.
    auto dialog = this->open();
    AddFortyDialogs dialogs(dialog.get());
    this->setState(*window, 3, 40, 0, SeatSpec{0x0, 0, 0});
    window->checkLowStack(0);
    this->runDeferred();
    ASSERT_EQ(window->moneyDialogs, 1);
    window->m_cashDialogPending = true;  // as the add-money dialog leaves the window while it is open
    static_cast<Poker::forms::ITableDialogCommon&>(*window).unregisterPokerDialog(dialog.get(), CStringUtf8("cash"), 1);
    EXPECT_FALSE(window->m_cashDialogPending);
    window->onSitDownAnswered(0);
    ASSERT_EQ(window->m_topUpGameId, 0u);

    this->setState(*window, 3, 40, 0, SeatSpec{0x0, 0, 0});
    window->checkLowStack(0);
    this->runDeferred();
    EXPECT_EQ(window->moneyDialogs, 1) << "a second add-money dialog before the money showed";

    this->setState(*window, 0, 40, 0, SeatSpec{0x0, 40, 0});
    window->checkLowStack(0);
    EXPECT_FALSE(window->m_seatCashAwaited);
    EXPECT_FALSE(window->m_seatCashDialogClosed);
    this->setState(*window, 3, 41, 0, SeatSpec{0x0, 0, 0});
    window->checkLowStack(0);
    this->runDeferred();
    EXPECT_EQ(window->moneyDialogs, 2) << "the next bust was not offered";
}

// The room's answer to a SitDown while a top-up is pending: code 6 checks the seat again with its
// stack (still pending: nothing new); any other code drops the pending top-up, so that the next
// shortage schedules again.
TYPED_TEST(PokerTableOptionsTest, ASitDownAnswerKeepsOrDropsThePendingTopUp)
{
    auto window = this->open();
    this->setState(*window, 0, 40, 0, SeatSpec{0x0, 5, 0});
    window->checkLowStack(9);
    this->runDeferred();
    ASSERT_EQ(window->m_topUpGameId, 40u);
    window->onSitDownAnswered(6);
    this->runDeferred();
    EXPECT_EQ(window->m_topUpGameId, 40u);
    EXPECT_EQ(window->moneyDialogs, 1);
    window->onSitDownAnswered(1);
    EXPECT_EQ(window->m_topUpGameId, 0u);
    window->checkLowStack(9);
    this->runDeferred();
    EXPECT_EQ(window->moneyDialogs, 2);
    // Without a pending top-up an answer changes nothing.
    window->m_topUpGameId = 0;
    window->onSitDownAnswered(6);
    this->runDeferred();
    EXPECT_EQ(window->moneyDialogs, 2);
}

// The option entries of the context menu follow the window's options; run-it-twice and bank-up
// are disabled without a seat.
TYPED_TEST(PokerTableOptionsTest, TheContextMenuMarksTheOptions)
{
    auto window = this->open();
    ASSERT_NE(window->m_menu, nullptr);
    Poker::scl::IMenu& menu = *window->m_menu;
    const std::int32_t ids[] = {40113, 40116, 40152, 40153, 40209};
    for (std::int32_t menuId : ids)
        menu.appendItem(Poker::scl::IMenuItem::createInstance(menu.kind(), CStringUtf8("entry"), menuId, CStringUtf8(),
                                                              false));
    for (bool seated : {false, true})
    {
        SCOPED_TRACE(seated ? "seated" : "watching");
        this->setState(*window, 0, 50, seated ? 0 : 255);
        window->Poker::gui::CGameOptionsHolder::setMuckLosingHand(true);
        window->Poker::gui::CGameOptionsHolder::setRunItTwice(seated);
        window->Poker::gui::CGameOptionsHolder::setBankUp(true);
        window->Poker::gui::CGameOptionsHolder::setAutoPostBlinds(!seated);
        window->Poker::gui::CGameOptionsHolder::setAutoPostAnte(seated);
        window->updateContextMenu(Poker::scl::CPoint{0, 0});
        EXPECT_TRUE(menu.findItem(40113)->isChecked());
        EXPECT_EQ(menu.findItem(40152)->isChecked(), seated);
        EXPECT_TRUE(menu.findItem(40153)->isChecked());
        EXPECT_EQ(menu.findItem(40116)->isChecked(), !seated);
        EXPECT_EQ(menu.findItem(40209)->isChecked(), seated);
        EXPECT_EQ(menu.findItem(40152)->isEnabled(), seated);
        EXPECT_EQ(menu.findItem(40153)->isEnabled(), seated);
    }
}

// The leaved cards option reaches the drawing data at open-face tables; fold as fast fold lays
// the action controls out again at fast-fold tables only.
TYPED_TEST(PokerTableOptionsTest, LeavedCardsAndFastFoldReachTheTable)
{
    auto chinese = this->open('F');
    this->setState(*chinese, 1, 10);
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(chinese->graphicsData());
    ASSERT_NE(graphics, nullptr);
    for (int value : {0, 2, 1})
    {
        chinese->setChineseLeavedCardsDisplayOption(value);
        EXPECT_EQ(chinese->chineseLeavedCardsDisplayOption(), value);
        EXPECT_EQ(graphics->showLeavedCards, value);
    }
    for (bool fastFold : {false, true})
    {
        SCOPED_TRACE(fastFold ? "fast fold" : "plain");
        auto window = this->open('H', 0, fastFold ? 0x100 : 0);
        window->controlPasses = 0;
        window->setUseFoldAsFastFold(!window->getUseFoldAsFastFold());
        EXPECT_EQ(window->controlPasses, fastFold ? 1 : 0);
    }
}

// A run-it-twice offer is read from its field; a field of another kind is a logic error that
// names the field.
TYPED_TEST(PokerTableOptionsTest, ARunItTwiceOfferIsReadFromItsField)
{
    std::unique_ptr<Poker::CMessage> message = Poker::CMessageFactory::instance().createMessage(nullptr, 674);
    ASSERT_NE(message, nullptr);
    message->holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").value().m_pot = 4321;
    EXPECT_EQ(ITableDialog::runItTwiceOfferField(*message, "offer").m_pot, 4321);
    try
    {
        (void)ITableDialog::runItTwiceOfferField(*message, "tableId");
        ADD_FAILURE() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("Wrong holder type:"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("tableId"), std::string::npos) << error.what();
    }
}

template <typename B>
using PanelBase = std::conditional_t<std::is_same_v<B, Poker::forms::CWidgetTableDialog>, Poker::gui::CWidgetPokerPanel,
                                     Poker::gui::CQuickPokerPanel>;

// An insurance mini panel that is never shown: only its kind counts.
template <typename Window>
class MiniPanelStandIn : public PanelBase<typename Window::Base>, public Poker::forms::IInsuranceMiniPanel
{
public:
    explicit MiniPanelStandIn(Poker::gui::CPokerDialogsHolder* holder)
        : PanelBase<typename Window::Base>(nullptr, nullptr, holder, true),
          Poker::forms::IInsuranceMiniPanel(nullptr, Poker::CInsuranceOffer())
    {
    }
    using Poker::forms::IInsuranceMiniPanel::onClick;
    CStringUtf8 getSkinNodeName() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogId() const override { return "/insurance-stand-in"; }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
};

// At an insurance table an open insurance mini panel holds the animations back; otherwise, and at
// other tables, the "Animation" option decides.
TYPED_TEST(PokerTableOptionsTest, AnOpenInsurancePanelHoldsTheAnimationsBack)
{
    const Poker::CAnimationEvent event;
    for (bool insuranceTable : {true, false})
    {
        SCOPED_TRACE(insuranceTable ? "insurance table" : "plain table");
        auto window = this->open('H', 0, insuranceTable ? ITableDialog::kInsuranceTableFlag : 0);
        for (bool option : {true, false})
        {
            window->Poker::gui::CGameOptionsHolder::setAnimation(option);
            EXPECT_EQ(window->checkAnimationNeeded(event), window->getAnimation());
        }
        window->Poker::gui::CGameOptionsHolder::setAnimation(true);
        MiniPanelStandIn<typename TestFixture::Window> mini(&this->holder);
        window->m_panels.push_back(&mini);
        EXPECT_EQ(window->checkAnimationNeeded(event), !insuranceTable && window->getAnimation());
        window->m_panels.pop_back();
    }
}

// The automatic discard box stores its choice in the window's option (which the command
// sent reads), ticked and unticked.
TYPED_TEST(PokerTableOptionsTest, TheAutoDiscardBoxStoresItsChoice)
{
    auto window = this->open('J');
    this->setState(*window, 1, 10);
    Poker::scl::ICheckBox* box = window->m_chkAutoDiscard.get();
    if (!live(box))
        GTEST_SKIP() << "the test skin has no automatic discard box";
    for (bool checked : {true, false})
    {
        box->setChecked(checked, false);
        EXPECT_TRUE(window->onWindowCheckBox(box));
        EXPECT_EQ(window->getAutoDiscard(), checked);
    }
}

}  // namespace

}  // namespace zad_table_dialog_options_test
