// The poker table window's rules over the common table logic and its view and form steps, on
// both back ends over the test skin: the seat options it saves and restores, the leave question
// of Chinese-poker batches, when the table is idle, the sit-down's commands, the menu's option
// toggles, table events of this entry, the insurance panel over a skin reload, timer 1080, the
// panels a close request, a resize or the back request closes, the winner pop-up of the seat
// under the pointer and the stake amount forgotten once the client's action is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QVariant>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/table_event.h"
#include "scl/check_box.h"
#include "scl/size.h"
#include "scl/timer.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/panels/exit/table_exit_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_overrides_test
{

namespace
{

using Poker::forms::ITableDialog;
using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

using pokertabletest::live;

// Stake controls that count the times they forgot their amount.
class ForgettingStake : public pokertabletest::StakeControlsStandIn
{
public:
    void clearRememberedAmount() override { ++forgotten; }
    int forgotten = 0;
};

// The real window; what it hands elsewhere is recorded: the timers that reach the common
// handling and the insurance offers it opens.
template <typename B>
class OverridesWindow : public B
{
public:
    using Base = B;
    using B::B;
    bool onCommonTimer(std::int32_t timerId) override
    {
        commonTimers.push_back(timerId);
        return B::onCommonTimer(timerId);
    }
    bool showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                            const Poker::forms::CInsuranceSelection& selection) override
    {
        (void)selection;
        offers.push_back({offer.m_favSeatIdx, full});
        return true;
    }

    std::vector<std::int32_t> commonTimers;
    std::vector<std::pair<std::uint32_t, bool>> offers;
};

template <typename B>
using PanelBase = std::conditional_t<std::is_same_v<B, Poker::forms::CWidgetTableDialog>, Poker::gui::CWidgetPokerPanel,
                                     Poker::gui::CQuickPokerPanel>;

// A panel that is never shown; a hide is counted.
template <typename B>
class PanelStandIn : public PanelBase<B>
{
public:
    explicit PanelStandIn(Poker::gui::CPokerDialogsHolder* holder) : PanelBase<B>(nullptr, nullptr, holder, true) {}
    CStringUtf8 getSkinNodeName() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogId() const override { return "/panel-stand-in"; }
    void hidePanel(std::int32_t result) override
    {
        (void)result;
        ++hides;
    }
    int hides = 0;
};

// A Spin&Go slot machine over the table.
template <typename B>
class SlotMachineStandIn : public PanelStandIn<B>, public Poker::forms::ISpinAndGoSlotMachinePanel
{
public:
    using PanelStandIn<B>::PanelStandIn;
    void start() override {}
    void stop() override {}
};

// A panel whose deletion is written to a log.
template <typename B>
class LoggedPanel : public PanelStandIn<B>
{
public:
    LoggedPanel(Poker::gui::CPokerDialogsHolder* holder, std::vector<std::string>& log, const char* name)
        : PanelStandIn<B>(holder), m_log(log), m_name(name)
    {
    }
    ~LoggedPanel() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

template <typename B>
class MiniPanelStandIn : public PanelStandIn<B>, public Poker::forms::IInsuranceMiniPanel
{
public:
    MiniPanelStandIn(Poker::gui::CPokerDialogsHolder* holder, const Poker::CInsuranceOffer& offer)
        : PanelStandIn<B>(holder), Poker::forms::IInsuranceMiniPanel(nullptr, offer)
    {
    }
    using Poker::forms::IInsuranceMiniPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
};

template <typename B>
class RunItTwiceStandIn : public PanelStandIn<B>, public Poker::forms::IRunItTwicePanel
{
public:
    explicit RunItTwiceStandIn(Poker::gui::CPokerDialogsHolder* holder)
        : PanelStandIn<B>(holder), Poker::forms::IRunItTwicePanel(nullptr, Poker::CRunItTwiceOffer())
    {
    }
    using Poker::forms::IRunItTwicePanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
};

struct WidgetsEnd
{
    using Window = OverridesWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr std::int32_t kKind = 0;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = OverridesWindow<Poker::forms::CQuickTableDialog>;
    static constexpr std::int32_t kKind = 1;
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

template <typename End>
class PokerTableOverridesTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite()
    {
        pokertabletest::loadAllTableSkins();
    }

    std::unique_ptr<Window> open(std::int32_t gameType = 'H', std::uint32_t flags = 0)
    {
        // Chinese-poker tables are drawn on "/table" and its controls.
        if (Poker::gui::CGameDataHelper::isChineseGameType(gameType) && chineseSkin == nullptr)
            chineseSkin = std::make_unique<pokertabletest::SkinWithout>("table_chinese");
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_flags |= flags;
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }
    // A state of the window's table with the client at seat 0 (255: watching) and another
    // player at seat 3.
    std::shared_ptr<Poker::CClientGameState> setState(Window& window, std::int32_t tableState,
                                                      std::uint32_t client = 0, std::uint32_t seatFlags = 0x2)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = 7;
        state->roundN = 1;
        state->gameType = window.gameData()->tableInfo().m_gameType;
        state->tableState = tableState;
        state->clientIdx = client;
        state->seats[0].id = 42;
        state->seats[0].flags = seatFlags;
        state->seats[0].cash = 1000;
        state->seats[3].id = 43;
        state->seats[3].flags = 0x2;
        state->seats[3].cash = 500;
        window.gameData()->setGameState(state);
        return state;
    }

    std::unique_ptr<pokertabletest::SkinWithout> chineseSkin;
    std::uint32_t id = 6100;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};
using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableOverridesTest, BothEnds, EndNames);

// ---- Seat options ----

// Every poker field saved from the boxes that exist and restored into another window; muck and
// run it twice go through the window's options; a field whose box a window lacks keeps the
// caller's value.
TYPED_TEST(PokerTableOverridesTest, SeatOptionsTravelBetweenWindowsBoxByBox)
{
    auto from = this->open();
    auto to = this->open();
    using Field = bool Poker::cc::CTableSeatOptions::*;
    const auto boxes = [](auto& window) {
        return std::vector<std::pair<Poker::scl::ICheckBox*, Field>>{
            {window.m_chkSitOutNextBigBlind.get(), &Poker::cc::CTableSeatOptions::sitOutNextBigBlind},
            {window.m_chkAnte.get(), &Poker::cc::CTableSeatOptions::ante},
            {window.m_chkBlind.get(), &Poker::cc::CTableSeatOptions::blind},
            {window.m_chkWaitBigBlind.get(), &Poker::cc::CTableSeatOptions::waitBigBlind},
            {window.m_chkBankUp.get(), &Poker::cc::CTableSeatOptions::bankUp},
            {window.m_chkCheckFold.get(), &Poker::cc::CTableSeatOptions::checkFold},
            {window.m_chkFold.get(), &Poker::cc::CTableSeatOptions::fold},
            {window.m_chkCheckCallAny.get(), &Poker::cc::CTableSeatOptions::checkCallAny},
            {window.m_chkCheckCall.get(), &Poker::cc::CTableSeatOptions::checkCall},
            {window.m_chkBetRaiseAny.get(), &Poker::cc::CTableSeatOptions::betRaiseAny},
            {window.m_chkBetRaise.get(), &Poker::cc::CTableSeatOptions::betRaise},
            {window.m_chkStandPat.get(), &Poker::cc::CTableSeatOptions::standPat},
            {window.m_chkStraddle.get(), &Poker::cc::CTableSeatOptions::straddle},
            {window.m_chkAutoDiscard.get(), &Poker::cc::CTableSeatOptions::autoDiscard},
        };
    };
    // Alternate ticks: two fields that traded places differ.
    bool tick = true;
    std::size_t liveBoxes = 0;
    for (const auto& [box, field] : boxes(*from))
    {
        (void)field;
        if (!live(box))
            continue;
        ++liveBoxes;
        box->setChecked(tick, false);
        tick = !tick;
    }
    ASSERT_GE(liveBoxes, 8u);
    ASSERT_TRUE(live(from->m_chkMuck.get()));
    ASSERT_TRUE(live(from->m_chkRunItTwice.get()));
    from->m_chkMuck->setChecked(!to->getMuckLosingHand(), false);
    from->m_chkRunItTwice->setChecked(!to->getRunItTwice(), false);

    Poker::cc::CTableSeatOptions options;
    from->saveSeatOptions(options);
    for (const auto& [box, field] : boxes(*from))
        if (live(box))
        {
            EXPECT_EQ(options.*field, box->isChecked());
        }
    EXPECT_EQ(options.muckLosingHand, from->m_chkMuck->isChecked());
    EXPECT_EQ(options.runItTwice, from->m_chkRunItTwice->isChecked());

    for (const auto& [box, field] : boxes(*to))
        if (live(box))
            box->setChecked(!(options.*field), false);
    to->restoreSeatOptions(options);
    const auto fromBoxes = boxes(*from);
    const auto toBoxes = boxes(*to);
    for (std::size_t i = 0; i < toBoxes.size(); ++i)
    {
        ASSERT_EQ(live(toBoxes[i].first), live(fromBoxes[i].first)) << i;
        if (live(toBoxes[i].first))
        {
            EXPECT_EQ(toBoxes[i].first->isChecked(), fromBoxes[i].first->isChecked()) << i;
        }
    }
    EXPECT_EQ(to->getMuckLosingHand(), options.muckLosingHand);
    EXPECT_EQ(to->getRunItTwice(), options.runItTwice);

    // A window without the boxes leaves the caller's fields as they were.
    auto chinese = this->open('N');
    Poker::cc::CTableSeatOptions untouched;
    untouched.sitOutNextBigBlind = true;
    ASSERT_FALSE(live(chinese->m_chkSitOutNextBigBlind.get()));
    chinese->saveSeatOptions(untouched);
    EXPECT_TRUE(untouched.sitOutNextBigBlind);
    chinese->restoreSeatOptions(options);
}

// ---- The leave question ----

TYPED_TEST(PokerTableOverridesTest, TheLeaveQuestionOfAChinesePokerBatch)
{
    const std::string chinese = "Leave in the middle of the batch?";
    const std::string common = "Do you want to leave the table?";
    constexpr std::uint32_t kInHand = 0x2;
    constexpr std::uint32_t kAllIn = 0x8;
    constexpr std::uint32_t kWaiting = 0x2000000 | 0x4000000;
    const struct
    {
        std::int32_t game;
        std::uint32_t dealInBatch;
        std::uint32_t batchSize;
        std::int32_t tableState;
        std::uint32_t client;
        std::uint32_t flags;
        bool chineseText;
    } rows[] = {
        {'N', 2, 4, 2, 0, kInHand, true},             // in the middle of the batch
        {'N', 4, 4, 2, 0, kInHand, false},            // after the batch
        {'N', 4, 4, 1, 0, kInHand, true},             // the batch's last hand still running
        {'N', 2, 4, 2, 0, kInHand | kAllIn, false},   // all in: nothing to lose by leaving
        {'N', 2, 4, 2, 0, 0, false},                  // not in the hand
        {'N', 0, 4, 0, 0, kWaiting, true},            // the batch about to start
        {'N', 0, 4, 0, 0, 0x2000000, false},          // only one of the two flags
        {'N', 0, 4, 2, 0, kWaiting, false},           // not at table state 0
        {'N', 2, 4, 2, 255, kInHand, false},          // no seat
        {'H', 2, 4, 2, 0, kInHand, false},            // not Chinese poker
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.game)) + " " + std::to_string(row.dealInBatch) + "/" +
                     std::to_string(row.batchSize) + " state " + std::to_string(row.tableState));
        auto window = this->open(row.game);
        auto state = this->setState(*window, row.tableState, row.client, row.flags);
        state->chineseBatchIndex = row.dealInBatch;
        state->chineseBatchCount = row.batchSize;
        EXPECT_EQ(window->confirmLeave().c_str(), row.chineseText ? chinese : common);
    }
}

// ---- Idle, sit-down commands ----

TYPED_TEST(PokerTableOverridesTest, WhenThePokerTableCountsAsIdle)
{
    // Outside a hand every table is idle.
    for (std::int32_t game : {'H', 'J', 'N'})
    {
        auto window = this->open(game);
        this->setState(*window, 0);
        EXPECT_TRUE(window->isNotPlayingState()) << char(game);
    }
    // In a hand: Hold'em is idle for the poker rules, Pineapple never.
    auto holdem = this->open('H');
    this->setState(*holdem, 1);
    EXPECT_TRUE(holdem->isNotPlayingState());
    auto pineapple = this->open('J');
    this->setState(*pineapple, 1);
    EXPECT_FALSE(pineapple->isNotPlayingState());
    // Chinese poker: idle once the hand row is empty.
    auto chinese = this->open('N');
    this->setState(*chinese, 1);
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(chinese->graphicsData());
    ASSERT_NE(graphics, nullptr);
    graphics->rows[Poker::gui::CTableGraphicsData::kHandRow] = {12};
    EXPECT_FALSE(chinese->isNotPlayingState());
    graphics->rows[Poker::gui::CTableGraphicsData::kHandRow].clear();
    EXPECT_TRUE(chinese->isNotPlayingState());
}

TYPED_TEST(PokerTableOverridesTest, TheSitDownSendsTheBoxesAsCommands)
{
    auto window = this->open('H');
    ASSERT_TRUE(live(window->m_chkBlind.get()));
    ASSERT_TRUE(live(window->m_chkAnte.get()));
    ASSERT_TRUE(live(window->m_chkWaitBigBlind.get()));
    window->m_chkBlind->setChecked(true, false);
    window->m_chkAnte->setChecked(false, false);
    window->m_chkWaitBigBlind->setChecked(true, false);
    EXPECT_EQ(window->autoOptionCodes(), (std::vector<std::int32_t>{10, 30, 2}));
    window->m_chkBlind->setChecked(false, false);
    window->m_chkAnte->setChecked(true, false);
    window->m_chkWaitBigBlind->setChecked(false, false);
    EXPECT_EQ(window->autoOptionCodes(), (std::vector<std::int32_t>{11, 29, 1}));

    // An insurance table with its box adds the fourth.
    auto insured = this->open('H', ITableDialog::kInsuranceTableFlag);
    if (live(insured->m_chkInsurance.get()))
    {
        for (bool on : {true, false})
        {
            insured->m_chkInsurance->setChecked(on, false);
            const std::vector<std::int32_t> codes = insured->autoOptionCodes();
            ASSERT_EQ(codes.size(), 4u);
            EXPECT_EQ(codes.back(), on ? 35 : 36);
        }
    }
    else
        ADD_FAILURE() << "the test skin has no insurance box";
    // None at Chinese-poker tables.
    auto chinese = this->open('N');
    EXPECT_TRUE(chinese->autoOptionCodes().empty());
}

// ---- Menu options ----

TYPED_TEST(PokerTableOverridesTest, MenuEntriesFlipTheirOptionsAndTwiceRestoresThem)
{
    auto window = this->open('H');
    auto& options = static_cast<Poker::gui::ITableDialogBase&>(*window);
    const struct
    {
        std::int32_t id;
        bool (Poker::gui::CGameOptionsHolder::*get)() const;
    } rows[] = {
        {40112, &Poker::gui::CGameOptionsHolder::getDisplayBetAmounts},
        {40113, &Poker::gui::CGameOptionsHolder::getMuckLosingHand},
        {40116, &Poker::gui::CGameOptionsHolder::getAutoPostBlinds},
        {40145, &Poker::gui::CGameOptionsHolder::getBetOnEnterPressed},
        {40152, &Poker::gui::CGameOptionsHolder::getRunItTwice},
        {40153, &Poker::gui::CGameOptionsHolder::getBankUp},
        {40209, &Poker::gui::CGameOptionsHolder::getAutoPostAnte},
        {41714, &Poker::gui::CGameOptionsHolder::getAutoStraddle},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        const bool before = (options.*row.get)();
        EXPECT_TRUE(window->runMenuCommand(row.id, ITableDialogCommon::kNoSeat));
        EXPECT_EQ((options.*row.get)(), !before);
        EXPECT_TRUE(window->runMenuCommand(row.id, ITableDialogCommon::kNoSeat));
        EXPECT_EQ((options.*row.get)(), before);
    }
}

// ---- Table events ----

TYPED_TEST(PokerTableOverridesTest, OnlyTheEventsOfThisTableAndEntryReachTheWindow)
{
    constexpr std::int32_t kEventSound = 6;
    auto window = this->open('H');
    const std::uint32_t table = window->gameData()->tableInfo().m_id;
    const struct
    {
        std::uint32_t table;
        std::uint32_t entry;
        bool heard;
    } rows[] = {{table, 0, true}, {table, 1, false}, {table + 1, 0, false}};
    for (const auto& row : rows)
    {
        window->clearPlayedSounds();
        std::unique_ptr<Poker::CMessage> message = Poker::CMessageFactory::instance().createMessage(nullptr, 26);
        ASSERT_NE(message, nullptr);
        auto& event = message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
        event.m_tableId = row.table;
        event.m_playerEntryIdx = row.entry;
        event.m_eventType = 2;
        window->onTableEvent(*message);
        const auto& sounds = window->playedSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kEventSound), row.heard ? 1 : 0)
            << row.table << " " << row.entry;
    }
    // A message whose event field is of another kind is refused before anything is done.
    std::unique_ptr<Poker::CMessage> other = Poker::CMessageFactory::instance().createMessage(nullptr, 674);
    ASSERT_NE(other, nullptr);
    EXPECT_THROW(window->onTableEvent(*other), std::exception);
}

// ---- Panels ----

// An insurance mini panel (or full panel) is replaced by a new one for its offer at a skin
// reload; other panels are left to the common logic.
TYPED_TEST(PokerTableOverridesTest, AnInsurancePanelIsReopenedFromItsOffer)
{
    using B = typename TestFixture::Window::Base;
    auto window = this->open('H', ITableDialog::kInsuranceTableFlag);
    Poker::CInsuranceOffer offer;
    offer.m_favSeatIdx = 3;
    auto* mini = new MiniPanelStandIn<B>(&this->holder, offer);
    EXPECT_FALSE(window->reattachPanel(mini));
    ASSERT_EQ(window->offers.size(), 1u);
    EXPECT_EQ(window->offers[0], (std::pair<std::uint32_t, bool>{3, false}));
    auto* other = new PanelStandIn<B>(&this->holder);
    EXPECT_FALSE(window->reattachPanel(other));
    EXPECT_EQ(window->offers.size(), 1u);
    delete mini;
    delete other;
}

// Which open panels a close request, a resize and the back request close or hide.
TYPED_TEST(PokerTableOverridesTest, CloseRequestsAndResizesCloseThePanelsOfTheirFilter)
{
    using B = typename TestFixture::Window::Base;
    enum Kind
    {
        Chat,
        Selector,
        Mini,
        RunItTwice,
        Text,
        SlotMachine,
        Other
    };
    const struct
    {
        const char* what;
        bool resize;
        bool selectorMode;
        std::set<Kind> closed;
    } rows[] = {
        {"close", false, false, {Chat}},
        {"resize", true, false, {Chat}},
        {"close, selector mode", false, true, {Chat, SlotMachine, Other}},
        {"resize, selector mode", true, true, {Chat, Other}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto window = this->open('H');
        window->m_chatSelectorMode = row.selectorMode;
        std::vector<std::pair<Kind, Poker::gui::IPokerPanel*>> panels;
        auto* chat = Poker::forms::ITableChatPanel::createInstance(TypeParam::kKind, &this->model, nullptr,
                                                                   &this->holder, *window, CStringUtf8(), nullptr, 0);
        auto* selector =
            Poker::forms::ITableChatSelectorPanel::createInstance(TypeParam::kKind, &this->model, nullptr, &this->holder, *window);
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(selector, nullptr);
        panels.push_back({Chat, dynamic_cast<Poker::gui::IPokerPanel*>(chat)});
        panels.push_back({Selector, dynamic_cast<Poker::gui::IPokerPanel*>(selector)});
        panels.push_back({Mini, new MiniPanelStandIn<B>(&this->holder, Poker::CInsuranceOffer())});
        panels.push_back({RunItTwice, new RunItTwiceStandIn<B>(&this->holder)});
        panels.push_back({Text, new PanelStandIn<B>(&this->holder)});
        panels.push_back({SlotMachine, new SlotMachineStandIn<B>(&this->holder)});
        panels.push_back({Other, new PanelStandIn<B>(&this->holder)});
        window->m_customTextMessagePanel = panels[Text].second;
        for (const auto& [kind, panel] : panels)
        {
            (void)kind;
            ASSERT_NE(panel, nullptr);
            window->m_panels.push_back(panel);
        }

        if (row.resize)
            window->formSizeChanged(Poker::scl::CSize{zad::test::kTableWidth, zad::test::kTableHeight},
                                    Poker::scl::CSize{zad::test::kTableWidth - 40, zad::test::kTableHeight - 30});
        else
            EXPECT_TRUE(window->canClose(0));  // nobody seated: no question

        for (const auto& [kind, panel] : panels)
        {
            const bool closed = row.closed.count(kind) != 0;
            EXPECT_EQ(Poker::gui::IPokerPanel::isAlive(panel), !closed) << kind;
            const bool listed =
                std::find(window->m_panels.begin(), window->m_panels.end(), panel) != window->m_panels.end();
            EXPECT_EQ(listed, !closed) << kind;
        }
        window->m_customTextMessagePanel = nullptr;
        for (const auto& [kind, panel] : panels)
        {
            (void)kind;
            if (Poker::gui::IPokerPanel::isAlive(panel))
                delete panel;
        }
        window->m_panels.clear();
    }
}

// The seat labels of the window's scene that carry a tool tip, and how many of them are covered.
std::pair<int, int> seatTipsCovered(QQuickItem* root)
{
    std::pair<int, int> counts{0, 0};
    std::vector<QQuickItem*> items{root};
    // Bounded by the scene's items: each is visited once.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        for (QQuickItem* child : items[i]->childItems())
            items.push_back(child);
        const QVariant covered = items[i]->property("toolTipCovered");
        if (!covered.isValid() || items[i]->property("toolTip").toString().isEmpty())
            continue;
        ++counts.first;
        counts.second += covered.toBool() ? 1 : 0;
    }
    return counts;
}

// A seat's tip that showed while a panel lay over the table stayed over the seat after the panel
// closed (the seat's mouse area never saw the pointer go): the panel's close covers every seat's
// tip until the pointer leaves the seat and comes back.
TYPED_TEST(PokerTableOverridesTest, APanelClosingOverTheSeatsCoversTheirToolTips)
{
    using B = typename TestFixture::Window::Base;
    auto window = this->open('H');
    this->setState(*window, 2);
    window->onGameStateChanged(false, false);
    QCoreApplication::processEvents();
    Poker::gui::CTableQuickSceneBase* scene = window->scene();
    ASSERT_NE(scene, nullptr);
    // The seats of the table's state drawn (none is drawn before the table has a state).
    scene->drawAllSeatImages(false);
    QQuickItem* root = scene->rootItem();
    ASSERT_NE(root, nullptr);
    // The seats' tips, as the pointer resting on a seat would have them shown.
    scene->updateSeatTooltip(0);
    scene->updateSeatTooltip(3);
    const auto before = seatTipsCovered(root);
    ASSERT_GT(before.first, 0) << "the seated players' labels carry their tips";
    EXPECT_EQ(before.second, 0);

    // A panel of the window closes: its close reaches the window's unregisterPokerDialog.
    auto panel = std::make_unique<PanelStandIn<B>>(&this->holder);
    window->m_panels.push_back(panel.get());
    window->unregisterPokerDialog(panel.get(), panel->getDialogId(), 0);
    EXPECT_EQ(std::find(window->m_panels.begin(), window->m_panels.end(), panel.get()), window->m_panels.end());
    const auto after = seatTipsCovered(root);
    EXPECT_EQ(after.second, after.first) << "tips left showing after the panel closed";
}

// The first size of a window, or the same size again, closes nothing.
TYPED_TEST(PokerTableOverridesTest, NoResizeClosesNoPanel)
{
    auto window = this->open('H');
    auto* chat = Poker::forms::ITableChatPanel::createInstance(TypeParam::kKind, &this->model, nullptr, &this->holder,
                                                               *window, CStringUtf8(), nullptr, 0);
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(chat);
    ASSERT_NE(panel, nullptr);
    window->m_panels.push_back(panel);
    const Poker::scl::CSize size{zad::test::kTableWidth, zad::test::kTableHeight};
    window->formSizeChanged(Poker::scl::CSize{0, 0}, size);
    window->formSizeChanged(size, size);
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(panel));
    window->m_panels.clear();
    delete panel;
}

TYPED_TEST(PokerTableOverridesTest, TheBackRequestHidesTheNewestPanelOrShowsTheExit)
{
    using B = typename TestFixture::Window::Base;
    const auto exitPanels = [](const auto& window) {
        return std::count_if(window.m_panels.begin(), window.m_panels.end(), [](Poker::gui::IPokerPanel* panel)
                             { return dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr; });
    };
    // The newest panel that may be hidden is hidden; a server text over it is passed by.
    {
        auto window = this->open('H');
        PanelStandIn<B> older(&this->holder);
        PanelStandIn<B> newer(&this->holder);
        PanelStandIn<B> text(&this->holder);
        window->m_panels = {&older, &newer, &text};
        window->m_customTextMessagePanel = &text;
        EXPECT_TRUE(window->onBackRequested());
        EXPECT_EQ(newer.hides, 1);
        EXPECT_EQ(older.hides + text.hides, 0);
        EXPECT_EQ(exitPanels(*window), 0);
        window->m_panels.clear();
        window->m_customTextMessagePanel = nullptr;
    }
    // Only a server text, or an offer waiting for its answer as the newest: the exit panel.
    for (int offerKind = 0; offerKind < 3; ++offerKind)
    {
        SCOPED_TRACE(offerKind);
        auto window = this->open('H');
        PanelStandIn<B> older(&this->holder);
        PanelStandIn<B> text(&this->holder);
        MiniPanelStandIn<B> mini(&this->holder, Poker::CInsuranceOffer());
        RunItTwiceStandIn<B> twice(&this->holder);
        window->m_customTextMessagePanel = &text;
        if (offerKind == 0)
            window->m_panels = {&text};
        else
            window->m_panels = {&older, offerKind == 1 ? static_cast<Poker::gui::IPokerPanel*>(&mini) : &twice, &text};
        EXPECT_TRUE(window->onBackRequested());
        EXPECT_EQ(older.hides + text.hides + mini.hides + twice.hides, 0);
        EXPECT_EQ(exitPanels(*window), 1);
        window->m_customTextMessagePanel = nullptr;
        std::vector<Poker::gui::IPokerPanel*> made;
        for (Poker::gui::IPokerPanel* panel : window->m_panels)
            if (dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr)
                made.push_back(panel);
        window->m_panels = made;
    }
}

// Closing the window deletes its Chinese combinations, jackpot and insurance status panels in
// that order, before the common close drops its listed panels.
TYPED_TEST(PokerTableOverridesTest, ClosingDeletesThePokerPanelsInOrder)
{
    using B = typename TestFixture::Window::Base;
    auto window = this->open('H');
    std::vector<std::string> deleted;
    window->insuranceStatusPanel = new LoggedPanel<B>(&this->holder, deleted, "insurance status");
    window->jackpotContainerPanel = new LoggedPanel<B>(&this->holder, deleted, "jackpot");
    window->chineseCombinationsPanel = new LoggedPanel<B>(&this->holder, deleted, "combinations");
    // A listed panel the close request keeps (no chat selector): the common close drops it.
    window->m_chatSelectorMode = false;
    auto* listed = new LoggedPanel<B>(&this->holder, deleted, "listed");
    window->m_panels.push_back(listed);
    window->closeTableWindow(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(deleted, (std::vector<std::string>{"combinations", "jackpot", "insurance status", "listed"}));
    EXPECT_EQ(window->insuranceStatusPanel, nullptr);
    EXPECT_EQ(window->jackpotContainerPanel, nullptr);
    EXPECT_EQ(window->chineseCombinationsPanel, nullptr);
}

// ---- Timer, hover, drawn actions ----

TYPED_TEST(PokerTableOverridesTest, TimerOfTheBankUpDisplayNeverReachesTheCommonHandling)
{
    auto window = this->open('H');
    Poker::scl::CTimer bankUp(window.get(), ITableDialog::kBankUpDisplayTimer);
    window->onTimer(&bankUp);
    EXPECT_TRUE(window->commonTimers.empty());
    Poker::scl::CTimer other(window.get(), 9083);
    window->onTimer(&other);
    EXPECT_EQ(window->commonTimers, std::vector<std::int32_t>{9083});
}

TYPED_TEST(PokerTableOverridesTest, HoveringTheClientsSeatShowsItsKeptCards)
{
    auto window = this->open('H');
    // Out of the hand with no cards but the ones kept from the last hand.
    auto state = this->setState(*window, 0, 0, 0);
    Poker::gui::CGameDataHelperBase* helper = window->gameData();
    const QPoint at(10, 10);

    // Another seat while nothing shows: nothing changes.
    window->onSeatHovered(3, at);
    EXPECT_FALSE(helper->clientSeatHovered());
    // The client's seat without kept cards: nothing to show.
    window->onSeatHovered(0, at);
    EXPECT_FALSE(helper->clientSeatHovered());
    state->seats[0].secondCards = Poker::CCardsSet({12, 25});
    window->onSeatHovered(0, at);
    EXPECT_TRUE(helper->clientSeatHovered());
    // Another seat that keeps no cards of its own hides it again.
    window->onSeatHovered(3, at);
    EXPECT_FALSE(helper->clientSeatHovered());
    // A seat outside the table changes nothing.
    window->onSeatHovered(0, at);
    window->onSeatHovered(40, at);
    EXPECT_FALSE(helper->clientSeatHovered());
}

TYPED_TEST(PokerTableOverridesTest, TheClientsDrawnActionForgetsTheRememberedAmount)
{
    auto window = this->open('H');
    auto stake = std::make_unique<ForgettingStake>();
    ForgettingStake* log = stake.get();
    window->stakeControls = std::move(stake);
    auto state = this->setState(*window, 1);
    const struct
    {
        std::uint32_t client;
        std::uint32_t seat;
        std::int32_t action;
        bool forgets;
    } rows[] = {
        {0, 0, 9, true},     // the client raised
        {0, 0, 15, false},   // the client asked for time
        {0, 3, 9, false},    // another player's raise
        {255, 255, 9, false} // watching
    };
    for (const auto& row : rows)
    {
        log->forgotten = 0;
        state->clientIdx = row.client;
        Poker::CAnimationEvent event;
        event.m_type = Poker::CAnimationEvent::kPlayerAction;
        event.m_seatIdx = row.seat;
        event.m_action = row.action;
        window->showPlayerAction(*state, event);
        EXPECT_EQ(log->forgotten, row.forgets ? 1 : 0) << row.client << " " << row.seat << " " << row.action;
    }
}

}  // namespace

}  // namespace zad_table_dialog_overrides_test
