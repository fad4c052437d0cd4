// The client's cards under the mouse in the poker table window, on both back ends over the test
// skin: which press selects cards by game, round, draws and show mode; at Chinese-poker tables the
// cards placed by double click, by a click on a row and by drag and drop, with mouse sequences
// synthesised on the offscreen window, and the arrangement the window keeps to send.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_cards_test
{

namespace
{

using Poker::forms::ITableDialog;
using Poker::gui::CTableGraphicsData;
using zad::base::CStringUtf8;

// ---- Which press selects cards ----

TEST(PokerTableCardPress, TheGameTheRoundTheDrawsAndShowModeDecide)
{
    struct Case
    {
        const char* name;
        ITableDialog::CCardPressFacts facts;
        bool taken;
        bool showMode;
        std::int32_t limit;
    };
    const auto facts = [](std::int32_t game, std::int32_t hand, std::uint32_t round, std::int32_t draws,
                          std::int32_t held)
    {
        ITableDialog::CCardPressFacts f;
        f.gameType = game;
        f.handSize = hand;
        f.round = round;
        f.drawsLeft = draws;
        f.cardsHeld = held;
        return f;
    };
    const auto withShow = [](ITableDialog::CCardPressFacts f, bool text, bool action16, bool stateFlag = false)
    {
        f.showOffered = true;
        f.showText = text;
        f.action16Offered = action16;
        f.stateShowFlag = stateFlag;
        return f;
    };
    const auto chinese = [](std::uint32_t flags, bool on)
    {
        ITableDialog::CCardPressFacts f;
        f.gameType = 'N';
        f.handSize = 13;
        f.seatFlags = flags;
        f.arrangementOn = on;
        return f;
    };
    const Case cases[] = {
        {"triple draw, draw round 2 with draws left", facts('D', 5, 2, 3, 5), true, false, 5},
        {"triple draw, betting round 3 with draws left", facts('D', 5, 3, 2, 5), true, false, 5},
        {"triple draw, round 6 without draws left", facts('D', 5, 6, 0, 5), false, false, 5},
        {"triple draw past round 6", facts('D', 5, 7, 0, 5), false, false, 5},
        {"triple draw without cards", facts('D', 5, 2, 3, 0), false, false, 5},
        {"five-card triple draw 'E' picks five", facts('E', 5, 2, 3, 5), true, false, 5},
        {"single draw round 2", facts('Q', 5, 2, 1, 5), true, false, 5},
        {"single draw round 3", facts('Q', 5, 3, 0, 5), false, false, 5},
        {"badugi 'K' picks four", facts('K', 4, 2, 1, 4), true, false, 4},
        {"pineapple with its third card", facts('J', 2, 1, 0, 3), true, false, 1},
        {"pineapple after the discard", facts('J', 2, 3, 0, 2), false, false, 1},
        {"hold'em", facts('H', 2, 3, 0, 2), false, false, 0},
        {"hold'em show with the text", withShow(facts('H', 2, 9, 0, 2), true, true), true, true, 2},
        {"hold'em show without action 16", withShow(facts('H', 2, 9, 0, 2), true, false), false, true, 2},
        {"hold'em show with the state's show flag", withShow(facts('H', 2, 9, 0, 2), true, false, true), true, true,
         2},
        {"the state's show flag without the show action", [&] {
             ITableDialog::CCardPressFacts f = facts('H', 2, 9, 0, 2);
             f.stateShowFlag = true;
             return f;
         }(), false, false, 0},
        {"hold'em show without the text", withShow(facts('H', 2, 9, 0, 2), false, true), false, false, 0},
        {"draw game show past its draws", withShow(facts('D', 5, 8, 0, 5), true, false), false, true, 5},
        {"draw round offers show: drawing wins", withShow(facts('D', 5, 2, 3, 5), true, true), true, false, 5},
        {"chinese with the switch on", chinese(0x2, true), true, false, 0},
        {"chinese with seat flag 0x10000", chinese(0x10002, true), false, false, 0},
        {"chinese with the switch off", chinese(0x2, false), false, false, 0},
    };
    for (const Case& c : cases)
    {
        const ITableDialog::CCardPressRule rule = ITableDialog::cardPressRule(c.facts);
        EXPECT_EQ(rule.taken, c.taken) << c.name;
        EXPECT_EQ(rule.showMode, c.showMode) << c.name;
        EXPECT_EQ(rule.limit, c.limit) << c.name;
    }
}

// ---- The window ----

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialog;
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

// The platform's drag distance for the test: 4 pixels, so that 8 and 11 pixels are both past it.
class DragDistance
{
public:
    explicit DragDistance(int pixels) : m_saved(QGuiApplication::styleHints()->startDragDistance())
    {
        QGuiApplication::styleHints()->setStartDragDistance(pixels);
    }
    ~DragDistance() { QGuiApplication::styleHints()->setStartDragDistance(m_saved); }
    DragDistance(const DragDistance&) = delete;
    DragDistance& operator=(const DragDistance&) = delete;

private:
    int m_saved;
};

template <typename End>
class PokerTableCardsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    std::unique_ptr<Window> open(std::int32_t gameType)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        settle();
        return window;
    }
    // The client at seat 0 of a running hand holding `cards`; `rows` parts already confirmed
    // (empty: the first stage).
    void deal(Window& window, const std::vector<std::int32_t>& cards, const std::vector<std::int32_t>& parts = {},
              std::uint32_t seatFlags = 0x2, std::uint32_t round = 1)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = id;
        state->gameId = 501;
        state->roundN = round;
        state->gameType = window.gameData()->tableInfo().m_gameType;
        state->tableState = 1;
        state->clientIdx = 0;
        // The client's turn: its hand is being arranged.
        state->activeIdx = 0;
        state->seats[0].id = 42;
        state->seats[0].flags = seatFlags;
        state->seats[0].cash = 1000;
        state->seats[0].cards.assign(cards);
        for (std::int32_t part : parts) state->seats[0].cards.addPart(part);
        state->seats[3].id = 43;
        state->seats[3].flags = 0x2;
        state->seats[3].cash = 1000;
        state->seats[3].cards.assign({-1, -1, -1, -1, -1});
        window.gameData()->setGameState(state);
        graphics(window)->onClientCardsChanged();
        window.refreshOwnCards();
        settle();
    }
    static CTableGraphicsData* graphics(Window& window)
    {
        return dynamic_cast<CTableGraphicsData*>(window.tableGraphicsData());
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The middle of a hand card, and of a row's cell.
    static QPoint handPoint(Window& window, std::int32_t code)
    {
        const QPoint at =
            pokertabletest::handCardPoint(*graphics(window), code, zad::test::kTableWidth, zad::test::kTableHeight);
        EXPECT_NE(at, QPoint(-100, -100)) << "card " << code << " is not in the hand";
        return at;
    }
    static QPoint rowPoint(Window& window, std::int32_t row, std::int32_t cell)
    {
        const QRect rect = graphics(window)->rowRect(row);
        const int width = graphics(window)->faces(true).cellWidth();
        return QPoint(rect.left() + cell * width + width / 2, rect.center().y());
    }

    // ---- Mouse events as the form receives them: on the widget, or on the Qt Quick form's item
    // (whose filter turns them into the form's events); a double click is press, release,
    // double click, release ----
    static QObject* target(Window& window) { return window.object(); }
    static void send(Window& window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, at, at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target(window), &event);
        settle();
    }
    static void press(Window& window, QPoint at)
    {
        send(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    static void release(Window& window, QPoint at)
    {
        send(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    static void moveHeld(Window& window, QPoint at) { send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    static void moveFree(Window& window, QPoint at) { send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    static void click(Window& window, QPoint at)
    {
        press(window, at);
        release(window, at);
    }
    // The second click of a double click.
    static void secondClick(Window& window, QPoint at)
    {
        send(window, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(window, at);
    }
    static void doubleClick(Window& window, QPoint at)
    {
        click(window, at);
        secondClick(window, at);
    }
    static void key(Window& window, Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target(window), &event);
        settle();
    }
    static bool activate(Window& window) { return pokertabletest::activateTableWindow(window); }
    static std::vector<std::int32_t> row(Window& window, std::int32_t r)
    {
        return graphics(window)->rows[static_cast<std::size_t>(r)];
    }
    // The arrangement the window last sent (its record of the card selection).
    static std::vector<std::int32_t> sent(Window& window) { return window.m_selectedCards; }

    std::uint32_t id = 5100;
    // The Chinese-poker table is drawn on "/table" and its controls.
    pokertabletest::SkinWithout chineseOnTheTableNode{"table_chinese"};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableCardsTest, BothEnds, EndNames);

constexpr std::int32_t kFront = CTableGraphicsData::kFrontRow;
constexpr std::int32_t kMiddle = CTableGraphicsData::kMiddleRow;
constexpr std::int32_t kBack = CTableGraphicsData::kBackRow;
constexpr std::int32_t kHand = CTableGraphicsData::kHandRow;

const std::vector<std::int32_t> kThirteen{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48};

// A 13-card first deal: double clicks on hand cards fill the back row, then the middle row, then
// the front row; the release after each double click places nothing more; every change is kept
// as the arrangement sent, card positions row after row with -1 between the rows; a fourteenth
// double click has nothing to place. The placed card is drawn in its row cell.
TYPED_TEST(PokerTableCardsTest, DoubleClicksFillTheBackThenTheMiddleThenTheFrontRow)
{
    auto window = this->open('N');
    this->deal(*window, kThirteen);
    ASSERT_TRUE(window->cardArrangementOn);
    const std::vector<std::int32_t> expectedSizes[] = {
        {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 1, 5}, {0, 2, 5},
        {0, 3, 5}, {0, 4, 5}, {0, 5, 5}, {1, 5, 5}, {2, 5, 5}, {3, 5, 5},
    };
    const QRect firstCell(this->rowPoint(*window, kBack, 0) - QPoint(8, 12), QSize(16, 24));
    const QImage before = pokertabletest::grabTableWindow(*window).copy(firstCell);
    for (std::size_t k = 0; k < kThirteen.size(); ++k)
    {
        this->doubleClick(*window, this->handPoint(*window, kThirteen[k]));
        const std::vector<std::int32_t> sizes{static_cast<std::int32_t>(this->row(*window, kFront).size()),
                                              static_cast<std::int32_t>(this->row(*window, kMiddle).size()),
                                              static_cast<std::int32_t>(this->row(*window, kBack).size())};
        ASSERT_EQ(sizes, expectedSizes[k]) << "double click " << k;
        if (k == 4)
        {
            // A click on the full back row places nothing.
            this->moveFree(*window, QPoint(5, 300));
            this->click(*window, this->rowPoint(*window, kBack, 2));
            ASSERT_EQ(this->row(*window, kBack).size(), 5u);
            ASSERT_EQ(this->row(*window, kHand).size(), 8u);
        }
        if (k == 0)
        {
            EXPECT_EQ(this->sent(*window), (std::vector<std::int32_t>{-1, -1, 0}));
            // The card is drawn in the first cell of the back row; a loaded machine may draw the
            // scene a few frames late.
            QImage picture = pokertabletest::grabTableWindow(*window);
            QDeadlineTimer drawn(10000);
            while (!picture.isNull() && picture.copy(firstCell) == before && !drawn.hasExpired())
            {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(20);
                picture = pokertabletest::grabTableWindow(*window);
            }
            ASSERT_FALSE(picture.isNull());
            EXPECT_NE(picture.copy(firstCell), before);
            if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            {
                const QString name = QString::fromUtf8(keep) + "/poker_table_cards_" + TypeParam::kName;
                picture.save(name + ".png");
                const QRect rows = this->graphics(*window)->rowRect(kFront).united(this->graphics(*window)->rowRect(kBack));
                picture.copy(rows.adjusted(-10, -10, 10, 10)).scaled(rows.width() * 4, rows.height() * 4).save(name + "_rows.png");
            }
        }
    }
    EXPECT_EQ(this->sent(*window),
              (std::vector<std::int32_t>{10, 11, 12, -1, 5, 6, 7, 8, 9, -1, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(this->row(*window, kHand).empty());
    // The rows are full: a click on a row card takes nothing back, a double click on a card of this
    // deal does.
    this->click(*window, this->rowPoint(*window, kBack, 0));
    EXPECT_EQ(this->row(*window, kBack).size(), 5u);
    this->doubleClick(*window, this->rowPoint(*window, kFront, 0));
    EXPECT_EQ(this->row(*window, kHand), (std::vector<std::int32_t>{40}));
    EXPECT_EQ(this->sent(*window), (std::vector<std::int32_t>{11, 12, -1, 5, 6, 7, 8, 9, -1, 0, 1, 2, 3, 4}));
}

// After the first stage a row card the server confirmed stays; with one card to discard, two of
// three new cards may be placed (by double click, by a click on a row with or without a
// selection), the third stays in the hand.
TYPED_TEST(PokerTableCardsTest, LaterDealsKeepConfirmedCardsAndTheCardToDiscard)
{
    auto window = this->open('I');
    // Confirmed: front {0}, middle {4, 8}, back {12, 16}; dealt now: 20, 24, 28.
    this->deal(*window, {0, 4, 8, 12, 16, 20, 24, 28}, {1, 2, 2});
    ASSERT_EQ(this->row(*window, kHand), (std::vector<std::int32_t>{20, 24, 28}));
    // A confirmed card stays where the server has it.
    this->doubleClick(*window, this->rowPoint(*window, kMiddle, 0));
    EXPECT_EQ(this->row(*window, kMiddle), (std::vector<std::int32_t>{4, 8}));
    EXPECT_EQ(this->row(*window, kHand).size(), 3u);
    // A click on the front row places the first hand card; then a selected card goes to the
    // middle row; the third has no allowance left.
    this->click(*window, this->rowPoint(*window, kFront, 2));
    EXPECT_EQ(this->row(*window, kFront), (std::vector<std::int32_t>{0, 20}));
    this->moveFree(*window, QPoint(5, 300));
    this->click(*window, this->handPoint(*window, 28));
    EXPECT_TRUE(this->graphics(*window)->isCardSelected(28));
    this->click(*window, this->rowPoint(*window, kMiddle, 3));
    EXPECT_EQ(this->row(*window, kMiddle), (std::vector<std::int32_t>{4, 8, 28}));
    EXPECT_EQ(this->row(*window, kHand), (std::vector<std::int32_t>{24}));
    this->moveFree(*window, QPoint(5, 300));
    this->click(*window, this->rowPoint(*window, kBack, 3));
    this->doubleClick(*window, this->handPoint(*window, 24));
    EXPECT_EQ(this->row(*window, kHand), (std::vector<std::int32_t>{24}));
    EXPECT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{12, 16}));
    EXPECT_EQ(this->sent(*window), (std::vector<std::int32_t>{5, -1, 7, -1}));
}

// A click on a row that placed a card marks it: a double click within 10 pixels of the press
// that follows without a move is part of that click and places nothing; after a move it is a
// double click of its own. A click on a full row places nothing.
TYPED_TEST(PokerTableCardsTest, ARowClickSwallowsTheDoubleClickThatFollowsIt)
{
    auto window = this->open('F');
    this->deal(*window, {0, 4, 8, 12, 16});
    // The click on the free first cell places the first hand card there; the second click of a
    // double click on the same spot (now the placed card) is part of it: the card stays.
    const QPoint first = this->rowPoint(*window, kBack, 0);
    this->click(*window, first);
    ASSERT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(window->m_placedByClickMark);
    this->secondClick(*window, first + QPoint(6, 0));
    EXPECT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(window->m_placedByClickMark);
    // With a move in between the double click is one of its own: the card of this deal goes back.
    const QPoint second = this->rowPoint(*window, kBack, 1);
    this->click(*window, second);
    ASSERT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{0, 4}));
    this->moveFree(*window, second + QPoint(1, 0));
    this->secondClick(*window, second);
    EXPECT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{0}));
}

// A drag starts past the drag distance; a raised (selected) card only past 10 pixels. It drops
// into the row under the pointer; Escape in the active window ends a drag and the card stays.
TYPED_TEST(PokerTableCardsTest, ADragStartsPastTheDistanceAndDropsIntoARow)
{
    DragDistance fourPixels(4);
    auto window = this->open('F');
    this->deal(*window, {0, 4, 8, 12, 16});
    // The press raises the card it selects: 8 pixels, past the distance, is not enough for a
    // raised card, 11 is.
    QPoint at = this->handPoint(*window, 12);
    this->press(*window, at);
    ASSERT_TRUE(this->graphics(*window)->isCardSelected(12));
    this->moveHeld(*window, at + QPoint(0, -8));
    EXPECT_EQ(this->graphics(*window)->draggedCard, CTableGraphicsData::kNoCard);
    this->moveHeld(*window, at + QPoint(0, -11));
    EXPECT_EQ(this->graphics(*window)->draggedCard, 12);
    this->release(*window, this->rowPoint(*window, kBack, 0));
    ASSERT_EQ(this->row(*window, kBack), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(this->sent(*window), (std::vector<std::int32_t>{-1, -1, 3}));
    // A row card of this deal is dragged on to another row past the distance: 2 pixels is no
    // drag, 5 is.
    at = this->rowPoint(*window, kBack, 0);
    this->press(*window, at);
    this->moveHeld(*window, at + QPoint(2, 2));
    EXPECT_EQ(this->graphics(*window)->draggedCard, CTableGraphicsData::kNoCard);
    this->moveHeld(*window, at + QPoint(5, 2));
    EXPECT_EQ(this->graphics(*window)->draggedCard, 12);
    this->release(*window, this->rowPoint(*window, kFront, 0));
    EXPECT_EQ(this->row(*window, kFront), (std::vector<std::int32_t>{12}));
    EXPECT_TRUE(this->row(*window, kBack).empty());
    // Escape ends the drag where it is: the card stays in its row.
    at = this->rowPoint(*window, kFront, 0);
    this->press(*window, at);
    this->moveHeld(*window, at + QPoint(0, 30));
    ASSERT_EQ(this->graphics(*window)->draggedCard, 12);
    ASSERT_TRUE(this->activate(*window));
    this->key(*window, Qt::Key_Escape);
    EXPECT_EQ(this->graphics(*window)->draggedCard, CTableGraphicsData::kNoCard);
    EXPECT_EQ(this->row(*window, kFront), (std::vector<std::int32_t>{12}));
    this->release(*window, QPoint(5, 300));
    EXPECT_EQ(this->row(*window, kFront), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(this->row(*window, kHand), (std::vector<std::int32_t>{0, 4, 8, 16}));
    EXPECT_EQ(this->sent(*window), (std::vector<std::int32_t>{3, -1, -1}));
}

// Cards selected by presses in draw games and Pineapple, by the game, the round and the seat: the
// limit of the game, a single pick replaced by the next, a second press letting a card go; nothing
// while the client's seat is locked or every seat in the hand holds one card.
TYPED_TEST(PokerTableCardsTest, PressesSelectCardsWithinTheGamesLimit)
{
    struct Case
    {
        const char* name;
        std::int32_t game;
        std::uint32_t round;
        std::vector<std::int32_t> cards;
        std::uint32_t seatFlags;
        std::vector<std::size_t> presses;  // positions of the client's cards pressed in turn
        std::set<std::int32_t> selected;
    };
    const std::vector<std::int32_t> five{4, 9, 14, 19, 24};
    const Case cases[] = {
        {"triple draw: five picks", 'E', 2, five, 0x2, {0, 1, 2, 3, 4}, {4, 9, 14, 19, 24}},
        {"triple draw: a second press lets go", 'E', 2, five, 0x2, {0, 1, 0}, {9}},
        {"badugi before its draw: four at most", 'K', 1, {4, 9, 14, 19}, 0x2, {0, 1, 2, 3}, {4, 9, 14, 19}},
        {"badugi: a fifth pick is refused", 'K', 1, five, 0x2, {0, 1, 2, 3, 4}, {4, 9, 14, 19}},
        {"triple draw after the last draw", 'E', 7, five, 0x2, {0, 1}, {}},
        {"pineapple: the next pick replaces", 'J', 1, {4, 9, 14}, 0x2, {0, 2}, {14}},
        {"pineapple: the pick let go", 'J', 1, {4, 9, 14}, 0x2, {1, 1}, {}},
        {"pineapple after the discard", 'J', 3, {4, 9}, 0x2, {0}, {}},
        {"the seat is locked", 'E', 2, five, 0x10002, {0, 1}, {}},
        {"hold'em", 'H', 3, {4, 9}, 0x2, {0, 1}, {}},
    };
    for (const Case& c : cases)
    {
        auto window = this->open(c.game);
        this->deal(*window, c.cards, {}, c.seatFlags, c.round);
        Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
        for (std::size_t position : c.presses)
        {
            const QRect card = drawing->cardRect(0, static_cast<std::int32_t>(position));
            ASSERT_FALSE(card.isEmpty()) << c.name;
            // The left edge: a later card drawn over this one leaves it free.
            this->click(*window, QPoint(card.left() + 2, card.center().y()));
        }
        EXPECT_EQ(drawing->selectedCardsSet(), c.selected) << c.name;
    }
}

// Every seat in the hand holding one card: presses select nothing.
TYPED_TEST(PokerTableCardsTest, NoSelectionWhileEverySeatHoldsOneCard)
{
    auto window = this->open('E');
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableId = this->id;
    state->roundN = 2;
    state->gameType = 'E';
    state->tableState = 1;
    state->clientIdx = 0;
    state->seats[0].id = 42;
    state->seats[0].flags = 0x2;
    state->seats[0].cards.assign({4});
    window->gameData()->setGameState(state);
    const QRect card = window->tableGraphicsData()->cardRect(0, 0);
    ASSERT_FALSE(card.isEmpty());
    this->click(*window, card.center());
    EXPECT_TRUE(window->tableGraphicsData()->selectedCardsSet().empty());
}

// The turn's end takes the arrangement's controls (sort boxes, clear buttons, the sort toggle)
// off a Chinese-poker table and the draw hint off every table.
TYPED_TEST(PokerTableCardsTest, TheTurnsEndHidesTheArrangementControlsAndTheDrawHint)
{
    for (const std::int32_t game : {'N', 'D'})
    {
        auto window = this->open(game);
        const bool chinese = game == 'N';
        std::vector<Poker::scl::IWindow*> arrangement;
        for (Poker::scl::ICheckBox* box :
             {window->m_chkSortCardsNone.get(), window->m_chkSortCardsSuit.get(), window->m_chkSortCardsValue.get()})
            arrangement.push_back(dynamic_cast<Poker::scl::IWindow*>(box));
        for (Poker::scl::IButton* button : {window->m_btnClearFront.get(), window->m_btnClearMiddle.get(),
                                            window->m_btnClearBack.get(), window->m_btnToggleSortCards.get()})
            arrangement.push_back(dynamic_cast<Poker::scl::IWindow*>(button));
        auto* hint = dynamic_cast<Poker::scl::IWindow*>(window->m_lblDrawHint.get());
        ASSERT_TRUE(hint != nullptr && hint->isValid());
        hint->setVisible(true);
        for (Poker::scl::IWindow* control : arrangement)
        {
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->isValid(), chinese) << "bound at Chinese-poker tables only";
            if (control->isValid())
                control->setVisible(true);
        }
        window->hideActionButtons();
        EXPECT_TRUE(hint->isHidden()) << char(game);
        for (Poker::scl::IWindow* control : arrangement)
            if (control->isValid())
            {
                EXPECT_TRUE(control->isHidden()) << char(game);
            }
    }
}

// The table window as the insurance and run-it-twice panels see it: enough to make them.
class OfferPanelsOwner : public Poker::forms::IInsurancePanelOwner
{
public:
    OfferPanelsOwner(Poker::gui::ITableDialogBase& window, Poker::gui::IPokerDialog& dialog, std::int32_t kind)
        : m_window(window), m_dialog(dialog), m_kind(kind)
    {
    }
    std::int32_t insuranceWindowKind() const override { return m_kind; }
    Poker::cdm::CClientDataModel* insuranceDataModel() override { return m_dialog.sink().dataModel(); }
    Poker::cc::INotificationFeed* insuranceNotificationFeed() override { return nullptr; }
    Poker::gui::CPokerDialogsHolder* insuranceDialogsHolder() override { return &m_holder; }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override { return m_window.gameData(); }
    Poker::gui::CResLoader& tableResLoader() override { return m_dialog.getResLoader(); }
    CStringBundleHolder& tableSkinStrings() override { return m_dialog.getSkinStrings(); }
    const Poker::scl::CImageList& tableCardImages() override { return m_cards; }
    std::int32_t tableLayoutOrientation() const override { return 0; }
    std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> clubProductsOf(const CStringUtf8&) override
    {
        return {};
    }
    bool showInsuranceOffer(const Poker::CInsuranceOffer&, bool, const Poker::forms::CInsuranceSelection&) override
    {
        return false;
    }

private:
    Poker::gui::ITableDialogBase& m_window;
    Poker::gui::IPokerDialog& m_dialog;
    std::int32_t m_kind;
    Poker::gui::CPokerDialogsHolder m_holder;
    Poker::scl::CImageList m_cards;
};

// A press on an open panel keeps every panel and selects no card; a press elsewhere hides the
// run-it-twice panel, keeps the insurance mini panel, and while that one is open selects no card;
// without it the press selects the card under it.
TYPED_TEST(PokerTableCardsTest, APressClosesThePanelsItMissesButTheInsuranceMiniPanel)
{
    auto window = this->open('N');
    this->deal(*window, kThirteen);
    OfferPanelsOwner owner(*window, *window, window->kind());
    const auto place = [&](auto make) -> Poker::gui::IPokerPanel*
    {
        Poker::gui::IPokerPanel* made = window->createPanel(window.get(), make, false, false);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        window->m_panels.push_back(made);
        this->settle();
        return made;
    };
    const auto shown = [](Poker::gui::IPokerPanel* panel)
    {
        return Poker::gui::IPokerPanel::isAlive(panel) && panel->panelWindow() != nullptr &&
               panel->panelWindow()->isValid() && !panel->panelWindow()->isHidden();
    };
    Poker::CRunItTwiceOffer runTwice;
    runTwice.m_favSeatIdx = 3;
    runTwice.m_timeout = 30;
    Poker::gui::IPokerPanel* twice = place(
        [&]() -> Poker::gui::IPokerPanel*
        { return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::IRunItTwicePanel::createInstance(&owner, runTwice)); });
    ASSERT_NE(twice, nullptr);
    Poker::CInsuranceOffer insurance;
    insurance.m_timeout = 30;
    Poker::gui::IPokerPanel* mini = place(
        [&]() -> Poker::gui::IPokerPanel*
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::IInsuranceMiniPanel::createInstance(
                &owner, insurance, Poker::forms::CInsuranceSelection()));
        });
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(shown(twice));
    ASSERT_TRUE(shown(mini));
    const QPoint card = this->handPoint(*window, 16);
    const Poker::scl::CPosition onTwice = twice->panelWindow()->windowRect();
    ASSERT_FALSE(onTwice.width <= 0 || onTwice.height <= 0);
    for (Poker::gui::IPokerPanel* panel : {twice, mini})
    {
        const Poker::scl::CPosition rect = panel->panelWindow()->windowRect();
        ASSERT_FALSE(QRect(rect.x, rect.y, rect.width, rect.height).contains(card))
            << "a panel lies over the hand card";
    }
    // On the run-it-twice panel: both stay.
    this->click(*window, QPoint(onTwice.x + 2, onTwice.y + 2));
    EXPECT_TRUE(shown(twice));
    EXPECT_TRUE(shown(mini));
    // Elsewhere: the run-it-twice panel goes, the mini panel stays and takes the press.
    this->click(*window, card);
    EXPECT_FALSE(shown(twice) && !twice->hiding);
    EXPECT_TRUE(shown(mini));
    EXPECT_FALSE(this->graphics(*window)->isCardSelected(16));
    // Without the mini panel the press reaches the cards.
    window->m_panels.erase(std::remove(window->m_panels.begin(), window->m_panels.end(), mini), window->m_panels.end());
    mini->panelWindow()->setVisible(false);
    this->click(*window, card);
    EXPECT_TRUE(this->graphics(*window)->isCardSelected(16));
}

// A Spin&Go slot machine that counts how often its reel was stopped.
template <typename Window>
class SlotMachineStandIn
    : public std::conditional_t<std::is_same_v<Window, Poker::forms::CWidgetTableDialog>, Poker::gui::CWidgetPokerPanel,
                                Poker::gui::CQuickPokerPanel>,
      public Poker::forms::ISpinAndGoSlotMachinePanel
{
public:
    using Panel = std::conditional_t<std::is_same_v<Window, Poker::forms::CWidgetTableDialog>,
                                     Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;
    explicit SlotMachineStandIn(Poker::gui::CPokerDialogsHolder* holder) : Panel(nullptr, nullptr, holder, true) {}
    CStringUtf8 getSkinNodeName() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogId() const override { return "/slot-machine-stand-in"; }
    void start() override {}
    void stop() override { ++stops; }
    int stops = 0;
};

// A press on the slot machine keeps it turning; a press elsewhere stops its reel and hides it,
// and selects the card under it.
TYPED_TEST(PokerTableCardsTest, APressElsewhereStopsTheSlotMachineAndHidesIt)
{
    auto window = this->open('N');
    this->deal(*window, kThirteen);
    SlotMachineStandIn<typename TestFixture::Window>* slot = nullptr;
    Poker::gui::IPokerPanel* made = window->createPanel(
        window.get(),
        [&]() -> Poker::gui::IPokerPanel*
        {
            slot = new SlotMachineStandIn<typename TestFixture::Window>(window.get());
            return slot;
        },
        false, false);
    ASSERT_NE(made, nullptr);
    made->panelWindow()->showWindow(true);
    window->m_panels.push_back(made);
    this->settle();
    const Poker::scl::CPosition rect = made->panelWindow()->windowRect();
    const QPoint card = this->handPoint(*window, 16);
    ASSERT_FALSE(QRect(rect.x, rect.y, rect.width, rect.height).contains(card)) << "the machine lies over the card";
    this->click(*window, QPoint(rect.x + 2, rect.y + 2));
    EXPECT_EQ(slot->stops, 0);
    EXPECT_FALSE(slot->hiding);
    this->click(*window, card);
    // The window's pass and the common one may both stop it.
    EXPECT_GE(slot->stops, 1);
    EXPECT_TRUE(slot->hiding);
    EXPECT_TRUE(this->graphics(*window)->isCardSelected(16));
    window->m_panels.erase(std::remove(window->m_panels.begin(), window->m_panels.end(), made), window->m_panels.end());
    if (Poker::gui::IPokerDialog::isAlive(slot))
        delete slot;
}

}  // namespace

}  // namespace zad_table_dialog_cards_test
