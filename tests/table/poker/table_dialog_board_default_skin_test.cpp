// The board on the skin the program ships: for every game with community cards at 2, 6, 9 and 10
// seats on both back ends, the board's cards are drawn on the table's felt, centred where the
// skin's cards element places them, each card's face showing in the window's picture. A board larger than the game's, a board on a
// game without one and seats beyond the table draw what fits and nothing outside the window. The
// pictures are kept for a look (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>

#include "config/core/game_parameters.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_board_default_skin_test
{

namespace
{

using zad::base::CStringUtf8;

void loadDefaultSkin()
{
    pokertabletest::loadShippedSkinsOnce(ZAD_CLIENT_CONTENT "/");
}

// The share of the rectangle's pixels that differ between two pictures (what a drawn card
// changed), 0 for an empty rectangle.
double changedShare(const QImage& before, const QImage& after, const QRect& rect)
{
    const QRect inside = rect & before.rect() & after.rect();
    if (inside.isEmpty())
        return 0;
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return static_cast<double>(changed) / (inside.width() * inside.height());
}

// The felt check's windows are shared out over this many tests.
constexpr std::size_t kFeltParts = 4;

// The game types whose hands deal community cards, as the game parameters tell.
std::vector<char> gamesWithABoard()
{
    std::vector<char> games;
    for (const char letter : std::string("6BCDEGHJKOPQXYZ[]^RST\\_`a"))
    {
        const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(letter);
        if (parameters.boardCards() > 0)
            games.push_back(letter);
    }
    return games;
}

template <typename End>
class PokerTableBoardTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { loadDefaultSkin(); }

    std::unique_ptr<Window> open(char game, std::uint32_t seats)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id, seats);
        info.m_gameType = game;
        info.m_name = "Board";
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }

    // Two players in a hand of the game with `board` on the table, `stateSeats` seats in the
    // state; `beyond`, when given, names the turn's seat (and the button the next) past the table.
    void deal(Window& window, char game, std::uint32_t stateSeats, const std::vector<std::int32_t>& board,
              std::uint32_t beyond = Poker::CClientGameStateBase::kNoSeat)
    {
        auto state = std::make_shared<Poker::CClientGameState>(stateSeats);
        state->tableId = id;
        state->gameId = 70;
        state->gameType = game;
        state->tableState = 1;
        state->roundN = 2;
        state->clientIdx = Poker::CClientGameStateBase::kNoSeat;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        for (std::uint32_t s = 0; s < stateSeats; s += stateSeats - 1)
        {
            Poker::CClientSeat& record = state->seats[s];
            record.id = 60 + s;
            record.nk = CStringUtf8(("player" + std::to_string(s)).c_str());
            record.cash = 500;
            record.flags = 0x2;
            record.cards.assign({-1, -1});
        }
        for (const std::int32_t card : board)
            state->desk.addBoardCard(card);
        if (beyond != Poker::CClientGameStateBase::kNoSeat)
        {
            // The turn and the button at seats the table does not have.
            state->activeIdx = beyond;
            state->dealerIdx = beyond + 1;
        }
        // As the window's own walk does, a state is drawn once the scene has ended the previous
        // one's animation: a redraw asked while it runs is not made.
        settle(window);
        window.gameData()->setGameState(state);
        dynamic_cast<Poker::gui::ITableDialogBase&>(window).parseGraphicData(true);
        QCoreApplication::processEvents();
        settle(window);
    }

    // Waits, within a bound, for the scene's animation to end.
    static void settle(Window& window)
    {
        for (int wait = 0; wait < 150 && window.scene() != nullptr && window.scene()->animationRunning(); ++wait)
        {
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
    }

    // The felt: the table picture where the skin puts it.
    static QRect feltOf(Window& window)
    {
        const Poker::gui::CTableGraphicsDataBase* data = window.tableGraphicsData();
        const Poker::scl::CImageWithPoint& table = data->tableImages[3];
        return QRect(table.x, table.y, table.width(), table.height());
    }

    // The place of board card k in the table's coordinates; empty without the card.
    static QRect cardPlace(Window& window, int k)
    {
        const auto* card =
            dynamic_cast<const Poker::scl::IWindow*>(window.scene()->tableItems()->item(CStringUtf8("tableCardImages"), k));
        if (card == nullptr)
            return QRect();
        const Poker::scl::CPosition at = card->windowRect();
        return QRect(at.x, at.y, at.width, at.height);
    }

    static int boardItems(Window& window)
    {
        int items = 0;
        while (window.scene()->tableItems()->item(CStringUtf8("tableCardImages"), items) != nullptr)
            ++items;
        return items;
    }

    static void keep(const QImage& picture, const std::string& name)
    {
        if (const char* folder = std::getenv("ZAD_KEEP_PICTURES"))
            picture.save(QString::fromUtf8(folder) + "/board_" + QString::fromStdString(name) + "_" + End::kName +
                         ".png");
    }

    void checkBoardsOnTheFelt(std::size_t part);

    std::uint32_t id = 500;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using WindowEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableBoardTest, WindowEnds, pokertabletest::WindowEndNames);

// The board of each game with one, at each seat count it deals, lies on the felt. Every window is
// built and drawn twice: the windows (a game at a seat count) are checked in four parts, every
// fourth window in each, each part a test of its own, so that CTest's shards share them out.
template <typename End>
void PokerTableBoardTest<End>::checkBoardsOnTheFelt(std::size_t part)
{
    const std::vector<char> games = gamesWithABoard();
    ASSERT_FALSE(games.empty());
    std::size_t windowIndex = 0;
    for (const char game : games)
    {
        const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(game);
        for (const std::uint32_t seats : {2u, 6u, 9u, 10u})
        {
            if (seats > static_cast<std::uint32_t>(parameters.maxPlayers()))
                continue;
            if (windowIndex++ % kFeltParts != part)
                continue;
            SCOPED_TRACE(std::string("game ") + game + ", " + std::to_string(seats) + " seats");
            auto window = this->open(game, seats);
            ASSERT_NE(window, nullptr);
            this->deal(*window, game, seats, {});
            const QImage bare = pokertabletest::grabTableWindow(*window);
            std::vector<std::int32_t> board;
            for (int k = 0; k < parameters.boardCards(); ++k)
                board.push_back(k * 5 % 52);
            this->deal(*window, game, seats, board);
            QImage dealt = pokertabletest::grabTableWindow(*window);
            ASSERT_FALSE(dealt.isNull());
            ASSERT_EQ(bare.size(), dealt.size());
            EXPECT_EQ(this->boardItems(*window), parameters.boardCards());

            // Each card lies on the felt, in its middle band, and shows: most of its place in the
            // window's picture changed from the bare table's.
            const QRect felt = this->feltOf(*window);
            const double fit = static_cast<double>(dealt.width()) / window->tableGraphicsData()->width();
            const auto drawnPlace = [&](int k) {
                const QRect card = this->cardPlace(*window, k);
                return QRect(static_cast<int>(card.x() * fit), static_cast<int>(card.y() * fit),
                             static_cast<int>(card.width() * fit), static_cast<int>(card.height() * fit));
            };
            // The scene takes the state on its own steps: the board is waited for, within a bound.
            const auto boardShows = [&] {
                for (int k = 0; k < parameters.boardCards(); ++k)
                    if (changedShare(bare, dealt, drawnPlace(k)) <= 0.5)
                        return false;
                return true;
            };
            for (int wait = 0; wait < 100 && !boardShows(); ++wait)
            {
                QThread::msleep(20);
                QCoreApplication::processEvents();
                dealt = pokertabletest::grabTableWindow(*window);
            }
            QRect row;
            for (int k = 0; k < parameters.boardCards(); ++k)
            {
                const QRect card = this->cardPlace(*window, k);
                ASSERT_FALSE(card.isEmpty()) << k;
                row |= card;
                EXPECT_TRUE(felt.contains(card)) << k << " at " << card.x() << "," << card.y();
                EXPECT_GT(changedShare(bare, dealt, drawnPlace(k)), 0.5) << k << ": the card is covered";
            }
            EXPECT_LT(std::abs(row.center().x() - felt.center().x()), felt.width() / 8) << row.center().x();
            EXPECT_GT(row.top(), felt.top() + felt.height() / 8);
            if (game == 'H' && seats == 9)
                this->keep(dealt, "holdem_9");
            dynamic_cast<Poker::cc::ITableWindow&>(*window).closeTableWindow(-1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TYPED_TEST(PokerTableBoardTest, TheBoardLiesOnTheFeltOfEveryGameAndSeatCountPart1)
{
    this->checkBoardsOnTheFelt(0);
}

TYPED_TEST(PokerTableBoardTest, TheBoardLiesOnTheFeltOfEveryGameAndSeatCountPart2)
{
    this->checkBoardsOnTheFelt(1);
}

TYPED_TEST(PokerTableBoardTest, TheBoardLiesOnTheFeltOfEveryGameAndSeatCountPart3)
{
    this->checkBoardsOnTheFelt(2);
}

TYPED_TEST(PokerTableBoardTest, TheBoardLiesOnTheFeltOfEveryGameAndSeatCountPart4)
{
    this->checkBoardsOnTheFelt(3);
}

// Bad boards and seats: what fits is drawn, the rest only logged, and nothing leaves the window.
TYPED_TEST(PokerTableBoardTest, ABoardOrSeatsBeyondTheGameDrawWhatFits)
{
    struct Case
    {
        const char* name;
        char game;
        std::uint32_t stateSeats;
        std::vector<std::int32_t> board;
        std::uint32_t beyond;
        int drawn;  // board cards drawn
    };
    const std::uint32_t none = Poker::CClientGameStateBase::kNoSeat;
    const std::vector<Case> cases = {
        {"seven_cards", 'H', 9, {0, 5, 10, 15, 20, 25, 30}, none, 5},
        {"board_without_one", 'R', 7, {0, 5, 10, 15, 20}, none, 0},
        {"seat_beyond", 'H', 9, {0, 5, 10}, 11, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::uint32_t seats = c.game == 'R' ? 7 : 9;
        auto window = this->open(c.game, seats);
        ASSERT_NE(window, nullptr);
        this->deal(*window, c.game, seats, {});
        this->deal(*window, c.game, c.stateSeats, c.board, c.beyond);
        const QImage dealt = pokertabletest::grabTableWindow(*window);
        ASSERT_FALSE(dealt.isNull());
        EXPECT_EQ(this->boardItems(*window), c.drawn);
        // What is drawn lies on the felt, inside the window.
        for (int k = 0; k < c.drawn; ++k)
        {
            const QRect card = this->cardPlace(*window, k);
            EXPECT_TRUE(this->feltOf(*window).contains(card)) << k << " at " << card.x() << "," << card.y();
            EXPECT_GE(card.left(), 0);
            EXPECT_LE(card.right(), window->tableGraphicsData()->width());
        }
        this->keep(dealt, c.name);
        dynamic_cast<Poker::cc::ITableWindow&>(*window).closeTableWindow(-1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The caption (the table's name) and the button bar along the window's top keep clear of each
// other at the skin's design size and at 150 %: the caption's box, as the scene scales it, meets
// none of the bar's shown buttons.
TYPED_TEST(PokerTableBoardTest, TheCaptionKeepsClearOfTheButtonBar)
{
    Poker::CTableInfo info = tablewindowtest::tableOf(++this->id, 9);
    info.m_name = "Full Ring Hold'em";
    auto window = pokertabletest::openPokerWindow<typename TestFixture::Window>(this->model, this->holder, info);
    ASSERT_NE(window, nullptr);
    this->deal(*window, 'H', 9, {});
    for (const double scale : {1.0, 1.5})
    {
        SCOPED_TRACE(scale);
        if (scale != 1.0)
        {
            ASSERT_TRUE(zad::test::resizeHost(
                *window, QSize(static_cast<int>(zad::test::kTableWidth * scale),
                               static_cast<int>(zad::test::kTableHeight * scale))));
            dynamic_cast<Poker::gui::ITableDialogBase&>(*window).parseGraphicData(true);
            QCoreApplication::processEvents();
        }
        const Poker::gui::CTableGraphicsDataBase* data = window->tableGraphicsData();
        ASSERT_NE(data, nullptr);
        const Poker::scl::CPosition& text = data->tableTexts[0].currentPosition;
        const QImage picture = pokertabletest::grabTableWindow(*window);
        const double fit = data->width() > 0 ? static_cast<double>(picture.width()) / data->width() : 1.0;
        const QRect caption(static_cast<int>(text.left() * fit), static_cast<int>(text.top() * fit),
                            static_cast<int>(text.width * fit), static_cast<int>(text.height * fit));
        ASSERT_GT(caption.width(), 0);
        int buttons = 0;
        for (Poker::scl::CControlBitmap* button :
             {window->m_btnReplay.get(), window->m_btnTableInfo.get(), window->m_btnAccount.get(),
              window->m_btnGoto.get(), window->m_btnHome.get(), window->m_btnMenu.get(), window->m_btnSettings.get()})
        {
            if (!pokertabletest::shown(button))
                continue;
            ++buttons;
            const Poker::scl::CPosition at = Poker::forms::ITableDialogCommon::windowOf(button)->windowRect();
            const QRect place(at.x, at.y, at.width, at.height);
            EXPECT_FALSE(caption.intersects(place))
                << "caption " << caption.x() << "," << caption.y() << " " << caption.width() << "x"
                << caption.height() << " under a button at " << at.x << "," << at.y;
        }
        EXPECT_GT(buttons, 0);
        this->keep(picture, "caption_" + std::to_string(static_cast<int>(scale * 100)));
    }
    dynamic_cast<Poker::cc::ITableWindow&>(*window).closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

}  // namespace zad_table_dialog_board_default_skin_test
