// The table window base on both dialog bases: a minimal window over the ten-seat layout walks a
// recorded hand (tests/fixtures/hands) through its step pipeline, animated on the manual clock or
// in one call, and its seat texts, timers, seat shift, hit tests and the seat-count change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include "app/core_app_manager.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "scl/timer.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"
#include "table/window/table_dialog_base.h"
#include "tests/support/captured_log.h"
#include "tests/support/captured_reports.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/scene/table_scene_test_table.h"
#include "tests/table/window/table_dialog_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_base_test
{

namespace
{

using namespace tablewindowtest;
using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::ESeatCodedText;
using Poker::gui::ESeatText;
using Poker::gui::ITableDialogBase;
using zad::base::CStringUtf8;

class TableDialogBaseTest : public testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

template <typename F>
void onBothBases(bool quick, F body)
{
    if (quick)
        body(static_cast<Poker::gui::CQuickPokerDialog*>(nullptr));
    else
        body(static_cast<Poker::gui::CWidgetPokerDialog*>(nullptr));
}

// The recorded hand played with animation on (stepped on the manual clock) and off (one call
// walks every step): the same final drawing data, items, picture and sounds.
TEST_P(TableDialogBaseTest, AHandPlayedWithAndWithoutAnimationEndsAlike)
{
    const auto states = recordedHand("holdem_ten_seats_allin.hand");
    ASSERT_GT(states.size(), 20u);
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        std::vector<std::string> texts[2];
        std::vector<std::string> dumps[2];
        std::vector<std::int32_t> sounds[2];
        QImage grabs[2];
        std::int64_t pots[2] = {-1, -1};
        for (int animated = 0; animated < 2; ++animated)
        {
            zad::test::ManualClock clock;
            zad::test::CSteppedAnimationDriver driver(clock);
            driver.install();
            {
                PlayedTable<B> t(animated == 1);
                ASSERT_TRUE(t.opened);
                const std::size_t half = states.size() / 2;
                t.receive(states, 0, half);
                if (animated == 1)
                {
                    // The first step animates; the rest follow as each animation ends. The data
                    // model records the rest of the hand meanwhile: a call while the scene
                    // animates leaves the walk where it is.
                    EXPECT_TRUE(t.window->scene()->animationRunning());
                    const Poker::cdm::CGameCursor cursor = t.window->gameData()->stepCursor();
                    EXPECT_TRUE(t.window->gameData()->inStep());
                    t.receive(states, half, states.size());
                    EXPECT_EQ(t.window->gameData()->stepCursor().stepIdx, cursor.stepIdx);
                    EXPECT_EQ(t.window->gameData()->stepCursor().eventIdx, cursor.eventIdx);
                    EXPECT_GE(t.runToIdle(&clock), 0);
                }
                else
                {
                    EXPECT_FALSE(t.window->scene()->animationRunning());
                    EXPECT_EQ(t.window->scene()->currentGroup(), nullptr);
                    t.receive(states, half, states.size());
                    EXPECT_FALSE(t.window->scene()->animationRunning());
                }
                // Nothing newer: a further call changes nothing.
                t.window->moveToNextStep(true);
                EXPECT_GE(t.runToIdle(&clock), 0);
                // The action texts of the last actions fade on their timer in both.
                for (int tick = 0; tick < 10 && t.window->actionTextsActive(); ++tick)
                    t.window->onTableTimer(ITableDialogBase::kActionTextsTimer);
                EXPECT_FALSE(t.window->actionTextsActive());
                const CClientGameStateBase& last = *t.window->gameData()->gameState();
                EXPECT_EQ(last.tableState, 3);
                EXPECT_EQ(last.seats[0].cash, 1310);
                texts[animated] = t.seatTexts();
                dumps[animated] = t.holderDump();
                sounds[animated] = t.window->playedSounds();
                pots[animated] = last.desk.pot();
                grabs[animated] = zad::test::grabScene(*t.window->scene());
                keepPicture(grabs[animated], std::string("table_dialog_base_final_") + (animated ? "animated_" : "instant_") +
                                                 backEnd());
            }
            driver.uninstall();
        }
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_EQ(dumps[0], dumps[1]);
        EXPECT_EQ(pots[0], pots[1]);
        // The actions and the congratulation sound in both; the card, chip and turn moves only
        // with their animation.
        auto played = [](const std::vector<std::int32_t>& ids, bool moves) {
            std::vector<std::int32_t> out;
            for (std::int32_t id : ids)
                if ((id >= Poker::cc::kActionSoundBase || id == Poker::cc::kSoundCongratulation) != moves)
                    out.push_back(id);
            return out;
        };
        EXPECT_EQ(played(sounds[0], false), played(sounds[1], false));
        EXPECT_EQ(played(sounds[0], true), std::vector<std::int32_t>());
        // Blinds, fold, call, call, check, bet, all-in, fold, call, then the client's win.
        const std::vector<std::int32_t> expected{
            Poker::cc::kActionSoundBase + 6, Poker::cc::kActionSoundBase + 7, Poker::cc::kActionSoundBase + 1, Poker::cc::kActionSoundBase + 3, Poker::cc::kActionSoundBase + 3,
            Poker::cc::kActionSoundBase + 2, Poker::cc::kActionSoundBase + 8, Poker::cc::kActionSoundBase + 28,
            Poker::cc::kActionSoundBase + 1, Poker::cc::kActionSoundBase + 3, Poker::cc::kSoundCongratulation};
        EXPECT_EQ(played(sounds[1], false), expected);
        EXPECT_FALSE(played(sounds[1], true).empty());
        EXPECT_EQ(texts[0][0], "0 nick=me money=1310 action= status=");
        EXPECT_EQ(texts[0][3], "3 nick=cy money=All-in action= status=");
        EXPECT_TRUE(zad::test::imagesNear(grabs[1], grabs[0], std::string("table_dialog_base_final_") + backEnd(), 8,
                                          grabs[0].width() * grabs[0].height() / 200));
    });
}


// The index of the first state after `from` whose events hold one of that type (and action,
// when given); the size when none.
std::size_t stateWith(const std::vector<RecordedState>& states, std::int32_t type, std::int32_t action = -1,
                      std::size_t from = 0)
{
    for (std::size_t i = from; i < states.size(); ++i)
        for (const CAnimationEvent& e : states[i].events)
            if (e.m_type == type && (action < 0 || e.m_action == action))
                return i;
    return states.size();
}

QPoint itemCentre(Poker::gui::CSceneItemsHolder* holder, const char* name, int index = -1)
{
    if (holder == nullptr)
        return QPoint(-1, -1);
    Poker::scl::IStatic* item = index < 0 ? holder->item(CStringUtf8(name)) : holder->item(CStringUtf8(name), index);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    auto* quick = window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
    if (quick == nullptr || !quick->isVisible())
        return QPoint(-1, -1);
    return QPoint(static_cast<int>(quick->x() + quick->width() / 2), static_cast<int>(quick->y() + quick->height() / 2));
}

// The hand stepped on the manual clock as it arrives, grabbed after the deal, the flop, the
// all-in and the pot paid: cards, chips and pots where the drawing data places them.
TEST_P(TableDialogBaseTest, GrabsOfTheHandShowCardsChipsAndPotsInPlace)
{
    const auto states = recordedHand("holdem_ten_seats_allin.hand");
    const std::size_t dealt = stateWith(states, CAnimationEvent::kChangeActive);
    const std::size_t flop = stateWith(states, CAnimationEvent::kCardToTable);
    std::size_t allIn = flop;
    while (allIn < states.size() && states[allIn].state->seats[3].cash != 0)
        ++allIn;
    ++allIn;
    const std::size_t paid = stateWith(states, CAnimationEvent::kPotToPlayer) + 1;
    ASSERT_LT(paid, states.size() + 1);
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        zad::test::ManualClock clock;
        zad::test::CSteppedAnimationDriver driver(clock);
        driver.install();
        {
            PlayedTable<B> t(true);
            ASSERT_TRUE(t.opened);
            Poker::gui::CTableGraphicsData& d = t.window->data();
            Poker::gui::CTableQuickSceneBase& scene = *t.window->scene();
            const QImage felt = zad::test::grabScene(scene);
            std::size_t from = 0;
            auto playTo = [&](std::size_t to, const char* name) {
                t.receive(states, from, to);
                from = to;
                EXPECT_GE(t.runToIdle(&clock), 0) << name;
                const QImage grab = zad::test::grabScene(scene);
                keepPicture(grab, std::string("table_dialog_base_") + name + "_" + backEnd());
                return grab;
            };
            // Hidden cards at seat 3 where the layout puts them; the client's own cards shown.
            const QImage deal = playTo(dealt, "deal");
            const QImage back = d.hiddenCardImage().pixmap().toImage();
            const QPoint backMiddle(back.width() / 2, back.height() / 2);
            // The seat's picture covers the cards but for their top.
            const QPoint backTop(back.width() / 2, 4);
            EXPECT_TRUE(zad::test::pixelNear(deal, d.hiddenCardPoint(3, 0) + backTop, back.pixelColor(backTop), 24));
            EXPECT_NE(scene.seatItems(0)->item(CStringUtf8("playersShownCards"), 0), nullptr);
            // The blinds in front of seats 0 and 3 as chips.
            for (int seat : {0, 3})
            {
                const QPoint chips = itemCentre(scene.seatItems(seat), "playersChipImage");
                ASSERT_NE(chips, QPoint(-1, -1)) << seat;
                EXPECT_FALSE(zad::test::pixelNear(deal, chips, felt.pixelColor(chips), 4)) << seat;
            }

            // Three board cards in a row, each drawn over the felt; the pot collected.
            const QImage flopGrab = playTo(flop + 1, "flop");
            int lastX = -1;
            for (int k = 0; k < 3; ++k)
            {
                const QPoint card = itemCentre(scene.tableItems(), "tableCardImages", k);
                ASSERT_NE(card, QPoint(-1, -1)) << k;
                EXPECT_GT(card.x(), lastX) << k;
                lastX = card.x();
                EXPECT_FALSE(zad::test::pixelNear(flopGrab, card, felt.pixelColor(card), 4)) << k;
            }
            EXPECT_EQ(d.seatColouredText(Poker::gui::ESeatColouredText::Money, 3).text, "290");

            // The all-in: seat 3 has no chips left and shows the all-in text, its bet in front.
            const QImage allInGrab = playTo(allIn, "allin");
            EXPECT_EQ(d.seatColouredText(Poker::gui::ESeatColouredText::Money, 3).text, "All-in");
            const QPoint bet = itemCentre(scene.seatItems(3), "playersChipImage");
            ASSERT_NE(bet, QPoint(-1, -1));
            EXPECT_FALSE(zad::test::pixelNear(allInGrab, bet, felt.pixelColor(bet), 4));

            // The pot paid to the client: no chips left in the pot, the stack grown.
            const QImage paidGrab = playTo(paid, "pot_to_player");
            EXPECT_EQ(t.window->gameData()->gameState()->seats[0].cash, 1310);
            EXPECT_EQ(itemCentre(scene.tableItems(), "potsChipImages", 0), QPoint(-1, -1));
            EXPECT_FALSE(paidGrab.isNull());
        }
        driver.uninstall();
    });
}

std::size_t reportsWith(const zad::test::CapturedReports& reports, const std::string& text)
{
    std::size_t n = 0;
    for (const auto& event : reports.events())
        if (const auto* message = event.get("message"); message != nullptr && message->asString() == text)
            ++n;
    return n;
}

// The drawn state of a window that has walked the whole hand without animation.
template <typename B>
std::unique_ptr<PlayedTable<B>> playedHand()
{
    auto t = std::make_unique<PlayedTable<B>>(false);
    const auto states = recordedHand("holdem_ten_seats_allin.hand");
    t->receive(states, 0, states.size());
    return t;
}

// The lobby's description changes to six seats mid-hand: nothing is drawn on ten seat records,
// each drawing call reports once, and a deferred skin reload rebuilds the window while the old
// helper stays alive for the drawing data and the scene that still point at it.
TEST_P(TableDialogBaseTest, ASeatCountChangeIsNeverDrawnAndRebuildsTheWindow)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        ASSERT_TRUE(t->opened);
        TestTableWindow<B>& w = *t->window;
        zad::test::CapturedReports reports;
        const std::vector<std::string> before = t->seatTexts();

        t->model.tables().setTablePermanent(kTable, tableInfo(6));
        w.gameData()->assignTableInfo(tableInfo(6));
        CClientGameState six(6);
        six.tableId = kTable;
        six.gameId = 7002;
        six.tableState = 1;
        six.gameType = 'H';
        six.seats[1].id = 201;
        six.seats[1].nk = "six";
        six.seats[1].cash = 500;
        six.seats[1].flags = 0x2;
        CAnimationEvent turn(CAnimationEvent::kChangeActive);
        turn.m_seatIdx = 1;
        t->model.processGameState(six, {turn});
        w.moveToNextStep(true);

        EXPECT_EQ(w.gameData()->gameState()->seats.size(), 6u);
        EXPECT_EQ(w.data().seatCount(), 10);
        EXPECT_EQ(t->seatTexts(), before);
        EXPECT_GE(reportsWith(reports, "ITableDialogBase::parseGraphicData: number of seats mismatch, skip!"), 1u);
        EXPECT_EQ(reportsWith(reports, "ITableDialogBase::onDrawingGameStateChanged: number of seats mismatch, "
                                       "re-create dialog!"),
                  1u);
        // One call, one report.
        const std::size_t parses = reportsWith(reports, "ITableDialogBase::parseGraphicData: number of seats mismatch, skip!");
        w.parseGraphicData(true);
        EXPECT_EQ(reportsWith(reports, "ITableDialogBase::parseGraphicData: number of seats mismatch, skip!"), parses + 1);
        const std::size_t animations =
            reportsWith(reports, "ITableDialogBase::prepareAnimation: number of seats mismatch, skip!");
        EXPECT_GE(animations, 1u);
        const CAnimationEvent anything(CAnimationEvent::kCardToTable);
        w.prepareAnimation(anything);
        EXPECT_EQ(reportsWith(reports, "ITableDialogBase::prepareAnimation: number of seats mismatch, skip!"),
                  animations + 1);

        // The old helper lives on for drawing data and scene until the rebuild.
        EXPECT_EQ(w.retiredHelperCount(), 1u);
        EXPECT_NE(w.data().helper(), w.gameData());
        EXPECT_EQ(w.reloads, 0);
        EXPECT_FALSE(w.scene()->animationRunning());
        EXPECT_EQ(w.timer(ITableDialogBase::kTurnTimer), nullptr);
        // The scene may still draw from the old helper.
        w.scene()->showWinnerPopups(false);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.reloads, 1);
        EXPECT_EQ(w.retiredHelperCount(), 0u);
        EXPECT_EQ(w.data().seatCount(), 6);
        w.moveToNextStep(false);
        EXPECT_EQ(w.data().seatText(ESeatText::Nick, 1), "six");
    });
}

// A replay whose record ends in table state 0 after the hand: the end of the record is drawn and
// the walk returns.
TEST_P(TableDialogBaseTest, AReplayEndingInTableStateZeroReturns)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        PlayedTable<B> t(false);
        ASSERT_TRUE(t.opened);
        auto states = recordedHand("holdem_ten_seats_allin.hand");
        RecordedState cleared;
        cleared.state = std::make_shared<CClientGameState>(*states.back().state);
        cleared.state->tableState = 0;
        states.push_back(cleared);
        for (const RecordedState& each : states)
            t.model.processGameState(*each.state, each.events);
        t.window->createGameData(tableInfo(), 0, true);
        t.window->build();
        t.window->gameData()->resetCursorToGame(states[0].state->gameId);
        // The first walk stops at the hand's end; the next one reaches the end of the record.
        auto tableState = [&t] {
            const auto& state = t.window->gameData()->gameState();
            return state != nullptr ? state->tableState : -1;
        };
        for (int call = 0; call < 3 && tableState() != 0; ++call)
            t.window->moveToNextStep(false);
        ASSERT_NE(t.window->gameData()->gameState(), nullptr);
        EXPECT_EQ(t.window->gameData()->gameState()->tableState, 0);
        EXPECT_FALSE(t.window->gameData()->inStep());
    });
}

// The timers driven directly: an action text lives five ticks, the turn countdown switches to the
// time bank, the congratulation goes when its timer fires.
TEST_P(TableDialogBaseTest, TimersEndActionTextsSwitchToTheTimeBankAndClearTheCongratulation)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        TestTableWindow<B>& w = *t->window;
        Poker::gui::CTableGraphicsData& d = w.data();
        const CClientGameStateBase& state = *w.gameData()->gameState();

        CAnimationEvent call(CAnimationEvent::kPlayerAction);
        call.m_seatIdx = 3;
        call.m_action = 3;
        call.m_params = {9, 8, 10, 0};  // a raise at seat 8 merged into the event
        w.showPlayerAction(state, call);
        EXPECT_TRUE(w.actionTextsActive());
        EXPECT_NE(w.timer(ITableDialogBase::kActionTextsTimer), nullptr);
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 3).code, 3);
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 8).code, 9);
        EXPECT_EQ(d.seatText(ESeatText::Nick, 3), "");
        for (int tick = 1; tick <= 4; ++tick)
        {
            EXPECT_TRUE(w.onTableTimer(ITableDialogBase::kActionTextsTimer));
            EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 3).code, 3) << tick;
        }
        w.onTableTimer(ITableDialogBase::kActionTextsTimer);
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 3).code, 0);
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 8).code, 0);
        EXPECT_EQ(d.seatText(ESeatText::Nick, 3), "cy");
        EXPECT_EQ(d.seatText(ESeatText::Nick, 8), "hal");
        EXPECT_FALSE(w.actionTextsActive());
        EXPECT_EQ(w.timer(ITableDialogBase::kActionTextsTimer), nullptr);

        // Seat 5 on turn with no time left but a time bank it uses.
        auto onTurn = std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(state));
        onTurn->tableState = 1;
        onTurn->activeIdx = 5;
        onTurn->secPerMove = 15;
        onTurn->secRemains = 0;
        onTurn->secTimeBank = 30;
        onTurn->seats[5].flags |= 0x40000000u;
        w.gameData()->setGameState(onTurn);
        w.onDrawingGameStateChanged(false);
        EXPECT_EQ(w.gameData()->turnRemainingMs(), 0);
        w.onTurnTimerTick();
        EXPECT_EQ(w.gameData()->gameState()->secTimeBank, 0u);
        EXPECT_EQ(w.gameData()->turnDurationMs(), 30000);
        EXPECT_TRUE(d.timeBarShown);
        EXPECT_NE(w.timer(ITableDialogBase::kTurnTimer), nullptr);
        EXPECT_NE(w.timer(ITableDialogBase::kTimeBarTimer), nullptr);

        // The client wins: the congratulation stays until timer 76937 fires.
        CAnimationEvent win(CAnimationEvent::kPlayerWin);
        win.m_seatIdx = 0;
        win.m_funds = 610;
        EXPECT_FALSE(w.onAnimationEvent(*w.gameData()->gameState(), win));
        EXPECT_EQ(w.gameData()->congratulationAmount(), 610);
        ASSERT_NE(w.timer(ITableDialogBase::kCongratulationTimer), nullptr);
        EXPECT_TRUE(w.onTableTimer(ITableDialogBase::kCongratulationTimer));
        EXPECT_EQ(w.gameData()->congratulationAmount(), 0);
        EXPECT_FALSE(w.onTableTimer(12345));
    });
}

// The client's win is congratulated until its timer fires or the next hand is drawn, whichever
// comes first.
TEST_P(TableDialogBaseTest, TheNextHandEndsThePreviousHandsCongratulation)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        TestTableWindow<B>& w = *t->window;
        ASSERT_GT(w.gameData()->congratulationAmount(), 0);
        w.scene()->redrawAll();
        EXPECT_NE(w.scene()->tableItems()->item("congratulationText"), nullptr);
        keepPicture(zad::test::grabScene(*w.scene()), std::string("table_dialog_base_congratulated_") + backEnd());

        CClientGameState next(dynamic_cast<const CClientGameState&>(*w.gameData()->gameState()));
        next.gameId += 1;
        next.tableState = 1;
        CAnimationEvent turn(CAnimationEvent::kChangeActive);
        turn.m_seatIdx = 3;
        t->model.processGameState(next, {turn});
        w.moveToNextStep(false);
        ASSERT_EQ(w.gameData()->stepCursor().gameId, next.gameId);
        EXPECT_EQ(w.gameData()->congratulationAmount(), 0);
        EXPECT_EQ(w.scene()->tableItems()->item("congratulationText"), nullptr);
        EXPECT_EQ(w.scene()->tableItems()->item("congratulationImage"), nullptr);
        keepPicture(zad::test::grabScene(*w.scene()), std::string("table_dialog_base_next_hand_") + backEnd());
    });
}

// Highlight and mark events set and clear the seat flags, the event's own pair first.
TEST_P(TableDialogBaseTest, HighlightAndMarkEventsSetAndClearSeatFlags)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        TestTableWindow<B>& w = *t->window;
        const CClientGameStateBase& state = *w.gameData()->gameState();
        CAnimationEvent highlight(20);
        highlight.m_seatIdx = 3;
        highlight.m_action = 1;
        highlight.m_params = {5, 1, 3, 0, 255, 1, -4, 1};  // seat 3 cleared again after its own pair
        EXPECT_TRUE(w.onAnimationEvent(state, highlight));
        EXPECT_FALSE(w.data().seats[3].highlighted);
        EXPECT_TRUE(w.data().seats[5].highlighted);
        CAnimationEvent mark(21);
        mark.m_seatIdx = 8;
        mark.m_action = 1;
        EXPECT_TRUE(w.onAnimationEvent(state, mark));
        EXPECT_TRUE(w.data().seats[8].marked);
        mark.m_action = 0;
        w.onAnimationEvent(state, mark);
        EXPECT_FALSE(w.data().seats[8].marked);
        // An event of no known type and one for seat 255 pass through the pipeline.
        CAnimationEvent unknown(77);
        unknown.m_seatIdx = 255;
        EXPECT_FALSE(w.onAnimationEvent(state, unknown));
        EXPECT_EQ(w.onGameEvent(unknown), 0);
        CAnimationEvent action(CAnimationEvent::kPlayerAction);
        action.m_seatIdx = 255;
        EXPECT_EQ(w.onGameEvent(action), 0);
    });
}

// seatAtPoint: an occupied seat by its rectangle, an empty seat by the empty-seat picture of the
// client's situation (85 wide while the client has no seat, 86 while the client sits).
TEST_P(TableDialogBaseTest, SeatAtPointFindsOccupiedAndEmptySeats)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        TestTableWindow<B>& w = *t->window;
        const Poker::gui::CSeatGraphicsData& occupied = w.data().seats[3];
        EXPECT_EQ(w.seatAtPoint(occupied.center()), 3u);
        const Poker::gui::CSeatGraphicsData& empty = w.data().seats[4];
        const QPoint edge(empty.left() + scenetest::kEmptySeatWidth, empty.top() + 30);
        // The client sits at seat 0.
        EXPECT_EQ(w.seatAtPoint(edge), 4u);
        auto away = std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(*w.gameData()->gameState()));
        away->clientIdx = 255;
        w.gameData()->setGameState(away);
        EXPECT_EQ(w.seatAtPoint(edge), 255u);
        EXPECT_EQ(w.seatAtPoint(QPoint(empty.left() + 2, empty.top() + 2)), 4u);
        EXPECT_EQ(w.seatAtPoint(QPoint(-50, -50)), 255u);
    });
}

TEST(TableDialogBaseRules, SeatShiftKeepsTheClientAtTheFixedPosition)
{
    struct Case
    {
        std::int32_t fixed;
        std::uint32_t client;
        std::uint32_t flags;
        bool animate;
        std::int32_t shift;
    };
    const Case cases[] = {
        {0, 3, 0, false, 7},     // seat 3 drawn at 0 of 10
        {5, 3, 0, true, 2},      // animated, kept at the fixed place
        {5, 3, 0x80, true, 0},   // the client's seat is not kept fixed while animated
        {5, 3, 0x80, false, 2},  // not animated: the flag does not count
        {4, 255, 0, false, 0},   // no client seat
        {9, 9, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ITableDialogBase::computeSeatShift(c.fixed, c.client, c.flags, c.animate, 10), c.shift)
            << c.fixed << " " << c.client << " " << c.flags << " " << c.animate;
}

TEST(TableDialogBaseRules, CombinationTextsJoinIntoOneStatic)
{
    const CStringUtf8 format("%1 | %2%%");
    struct Case
    {
        const char* high;
        const char* low;
        const CStringUtf8* format;
        const char* joined;
    };
    const Case cases[] = {
        {"Flush", "8 low", nullptr, "Flush / 8 low"},
        {"", "8 low", nullptr, "8 low"},
        {"Two\npair", "8 low", nullptr, "Two pair / 8 low\n"},
        {"Flush", "8\nlow", nullptr, "Flush / 8 low\n"},
        {"Flush", "8 low", &format, "Flush | 8 low%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ITableDialogBase::joinCombinationTexts(c.high, c.low, c.format), c.joined) << c.joined;
}

// A step that server data breaks (an index out of range) is logged, reported and skipped; the
// walk goes on behind it on the next call.
TEST_P(TableDialogBaseTest, AStepBrokenByServerDataIsReportedAndSkipped)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        PlayedTable<B> t(false);
        ASSERT_TRUE(t.opened);
        const auto states = recordedHand("holdem_ten_seats_allin.hand");
        int steps = 0;
        t.window->beforeStep = [&] {
            if (++steps == 3)
                throw std::out_of_range("seat 42");
        };
        zad::test::CapturedLog log("error");
        zad::test::CapturedReports reports;
        t.receive(states, 0, states.size());
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(t.window->gameData()->inStep());
        const std::string text = log.take();
        EXPECT_NE(text.find("ITableDialogBase::moveToNextStep Exception std::out_of_range caught. Message: seat 42"),
                  std::string::npos)
            << text;
        EXPECT_EQ(reportsWith(reports, "Exception caught"), 1u);
        t.window->moveToNextStep(false);
        EXPECT_GT(steps, 3);
        EXPECT_EQ(t.window->gameData()->gameState()->tableState, 3);
        EXPECT_EQ(t.window->gameData()->gameState()->seats[0].cash, 1310);
    });
}

// The seat texts read from a drawn state: status of absent players, the all-in and no-cash texts,
// the stack in big blinds at a tournament, and which action texts stay during a hand.
TEST_P(TableDialogBaseTest, SeatTextsFollowTheSeatsState)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        struct Case
        {
            const char* name;
            std::uint32_t tournament;
            std::int32_t gameType;
            std::uint32_t flags;
            std::int64_t cash;
            const char* status;
            const char* money;
            const char* blinds;
        };
        const Case cases[] = {
            {"cash, disconnected", 0, 'H', 0x2 | 0x20000100u, 500, "Sitting out", "500", ""},
            {"tournament, disconnected", 77, 'H', 0x2 | 0x20000100u, 500, "Disconnected", "500", "50"},
            {"sitting out", 0, 'H', 0x1, 500, "Sitting out", "500", ""},
            {"no chips in the hand", 0, 'H', 0x2, 0, "", "All-in", ""},
            {"no chips, out of the hand", 0, 'H', 0, 0, "", "No cash", ""},
            {"no chips, open-face game", 0, 'F', 0x2, 0, "", "No cash", ""},
            {"2.5 big blinds", 77, 'H', 0x2, 25, "", "25", "3"},
            {"2.4 big blinds", 77, 'H', 0x2, 24, "", "24", "2"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Poker::CTableInfo info = tableInfo();
            info.m_tour = c.tournament;
            info.m_gameType = c.gameType;
            PlayedTable<B> t(false, info);
            auto state = std::make_shared<CClientGameState>(zad::test::kLayoutSeats);
            state->tableId = kTable;
            state->gameType = c.gameType;
            state->tableState = 1;
            state->clientIdx = 255;
            Poker::CClientSeat& s = state->seats[3];
            s.id = 103;
            s.nk = "cy";
            s.flags = c.flags;
            s.cash = c.cash;
            t.window->gameData()->setGameState(state);
            t.window->parseGraphicData(true);
            Poker::gui::CTableGraphicsData& d = t.window->data();
            EXPECT_EQ(std::string(d.seatText(ESeatText::Status, 3).c_str()), c.status);
            EXPECT_EQ(std::string(d.seatColouredText(Poker::gui::ESeatColouredText::Money, 3).text.c_str()), c.money);
            EXPECT_EQ(std::string(d.seatColouredText(Poker::gui::ESeatColouredText::StackInBlinds, 3).text.c_str()),
                      c.blinds);
            EXPECT_EQ(std::string(d.seatText(ESeatText::Nick, 3).c_str()), "cy");
        }
    });
}

TEST_P(TableDialogBaseTest, HandActionTextsStayUntilForced)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        PlayedTable<B> t(true);
        auto state = std::make_shared<CClientGameState>(zad::test::kLayoutSeats);
        state->tableId = kTable;
        state->tableState = 1;
        for (std::uint32_t seat : {3u, 5u})
        {
            state->seats[seat].id = 100 + seat;
            state->seats[seat].nk = seat == 3 ? "cy" : "ed";
            state->seats[seat].cash = 500;
            state->seats[seat].flags = 0x2;
        }
        t.window->gameData()->setGameState(state);
        Poker::gui::CTableGraphicsData& d = t.window->data();
        struct Case
        {
            std::int32_t action;
            std::int32_t tableState;
            bool force;
            bool cleared;
        };
        // Fold, ante, bring-in, blinds, wait for the big blind, fold and show, straddle stay
        // while a hand runs; a call does not; forcing or no hand clears them all.
        const Case cases[] = {{1, 1, false, false}, {4, 1, false, false}, {5, 1, false, false},
                              {6, 1, false, false}, {7, 1, false, false}, {14, 1, false, false},
                              {17, 1, false, false}, {25, 1, false, false}, {3, 1, false, true},
                              {1, 1, true, true},    {1, 0, false, true},   {25, 0, false, true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.action) + " in state " + std::to_string(c.tableState));
            CAnimationEvent event(CAnimationEvent::kPlayerAction);
            event.m_seatIdx = 3;
            event.m_action = c.action;
            t.window->showPlayerAction(*state, event);
            EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 3).code, c.action);
            CClientGameState probe = *state;
            probe.tableState = c.tableState;
            EXPECT_EQ(t.window->refreshSeatActionText(probe, 3, c.force), c.cleared);
            EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 3).code, c.cleared ? 0 : c.action);
            EXPECT_EQ(std::string(d.seatText(ESeatText::Nick, 3).c_str()), c.cleared ? "cy" : "");
            t.window->refreshSeatActionText(probe, 3, true);
        }
        // Without animation the texts stay for their timer.
        t.window->setAnimation(false);
        CAnimationEvent call(CAnimationEvent::kPlayerAction);
        call.m_seatIdx = 5;
        call.m_action = 3;
        t.window->showPlayerAction(*state, call);
        EXPECT_FALSE(t.window->refreshSeatActionText(*state, 5, true));
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 5).code, 3);
        // A bet labels the seat's chips; a check of a player without chips does not.
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::ActionLabel, 5).code, 3);
    });
}

// A fixed client position turns the table itself; a free one follows the player's choice.
TEST_P(TableDialogBaseTest, SeatShiftFollowsTheFixedPositionOrThePlayersChoice)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        auto t = playedHand<B>();
        TestTableWindow<B>& w = *t->window;
        Poker::gui::CTableGraphicsData& d = w.data();
        const CClientGameStateBase& state = *w.gameData()->gameState();
        ASSERT_EQ(state.clientIdx, 0u);
        // No fixed position: the state does not move the seats; the player does.
        EXPECT_FALSE(w.updateSeatShift(state, false));
        w.setSeatShift(3, false);
        EXPECT_EQ(d.seatShift, 3);
        EXPECT_EQ(d.drawnPosition(8), 1);
        EXPECT_EQ(std::string(d.seatColouredText(Poker::gui::ESeatColouredText::Money, 8).text.c_str()), "790");
        w.setSeatShift(-1, false);
        EXPECT_EQ(d.seatShift, 9);
        // The client kept at position 4: the player's choice does nothing.
        d.clientSeatId = 4;
        w.setSeatShift(2, false);
        EXPECT_EQ(d.seatShift, 9);
        EXPECT_TRUE(w.updateSeatShift(state, false));
        EXPECT_EQ(d.seatShift, 4);
        EXPECT_EQ(d.drawnPosition(0), 4);
        EXPECT_FALSE(w.updateSeatShift(state, false));
        // Animated, the scene turns the table and applies the shift at its end.
        d.clientSeatId = 6;
        EXPECT_TRUE(w.updateSeatShift(state, true));
        EXPECT_EQ(w.scene()->pendingSeatShift(), 6);
        w.finishAnimations(true);
    });
}

// A minimised window does not animate: every step is taken at once.
TEST_P(TableDialogBaseTest, AMinimisedWindowDoesNotAnimate)
{
    onBothBases(GetParam(), [&](auto* base) {
        using B = std::remove_pointer_t<decltype(base)>;
        PlayedTable<B> t(true);
        ASSERT_TRUE(t.opened);
        EXPECT_TRUE(t.window->getAnimation());
        Poker::scl::IWindow* top = t.window->formWindow();
        if (auto* widget = qobject_cast<QWidget*>(top->object()))
            widget->setWindowState(Qt::WindowMinimized);
        else if (auto* quick = qobject_cast<QWindow*>(top->object()))
            quick->setWindowStates(Qt::WindowMinimized);
        ASSERT_TRUE(t.window->isMinimized());
        EXPECT_FALSE(t.window->getAnimation());
        const auto states = recordedHand("holdem_ten_seats_allin.hand");
        t.receive(states, 0, states.size());
        EXPECT_FALSE(t.window->scene()->animationRunning());
        EXPECT_EQ(t.window->gameData()->gameState()->tableState, 3);
    });
}

INSTANTIATE_TEST_SUITE_P(BothBases, TableDialogBaseTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_dialog_base_test
