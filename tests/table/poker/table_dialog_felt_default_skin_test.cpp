// The felt on the skin the program ships, on both back ends: a table window opened before the
// room's first state shows no free seat to click; the welcome panel of a seated player keeps clear
// of the window's top buttons and its caption; and with every seat betting at every seat count of
// Hold'em and triple draw, no seat's bet chips lie over a seat's cards, another seat's chips, the
// table's caption, the pot's figure or the draws counter. The pictures are kept for a look
// (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>

#include "config/core/game_parameters.h"
#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/animation_event.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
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
namespace zad_table_dialog_felt_default_skin_test
{

namespace
{

using zad::base::CStringUtf8;

// The notification the data model posts when the client has sat down at a table.
constexpr std::int32_t kSeatTakenNotification = 51;

std::string describe(const QRect& r)
{
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

QRect rectOf(const Poker::scl::IStatic* item)
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(item);
    if (window == nullptr || !window->isValid() || window->isHidden())
        return QRect();
    const Poker::scl::CPosition at = window->windowRect();
    return QRect(at.x, at.y, at.width, at.height);
}

template <typename End>
class PokerTableFeltTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadShippedSkinsOnce(ZAD_CLIENT_CONTENT "/"); }

    std::unique_ptr<Window> open(char game, std::uint32_t seats)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id, seats);
        info.m_gameType = game;
        info.m_name = "Felt Lounge";
        info.m_blinds = {5, 10};
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }

    // A hand of the game at every seat (the client at seat 0 when `clientSeated`), each seat with
    // its cards and a bet of `bet`, a pot of `pot`, in `round`; `seated` seats taken, from 0.
    void deal(Window& window, char game, std::uint32_t seats, std::uint32_t seated, bool clientSeated,
              std::int64_t bet, std::int64_t pot, std::int32_t round)
    {
        const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(game);
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        state->tableId = id;
        // A game of its own for each window: the data model keeps the record of every game.
        state->gameId = 90 + id;
        state->gameType = game;
        state->tableState = 2;
        state->roundN = round;
        state->clientIdx = clientSeated ? 0 : Poker::CClientGameStateBase::kNoSeat;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        for (std::uint32_t s = 0; s < seated && s < seats; ++s)
        {
            Poker::CClientSeat& record = state->seats[s];
            record.id = 60 + s;
            record.nk = CStringUtf8(("player" + std::to_string(s)).c_str());
            record.cash = 98765;
            record.bet = bet;
            record.flags = 0x2;
            std::vector<std::int32_t> cards;
            for (int k = 0; k < parameters.holeCards(); ++k)
                cards.push_back(clientSeated && s == 0 ? (k * 7 + 3) % 52 : -1);
            record.cards.assign(cards);
        }
        if (pot > 0)
        {
            state->desk.addFundsToPot(pot);
            state->sidePots.assign(1, pot);
        }
        for (const std::int32_t card : board)
            state->addBoardCard(card);
        state->tablePauseType = pauseType;
        settle(window);
        window.gameData()->setGameState(state);
        dynamic_cast<Poker::gui::ITableDialogBase&>(window).parseGraphicData(true);
        // As the window's walk ends a drawn state: the scene redrawn whole.
        if (window.scene() != nullptr)
            window.scene()->redrawAll();
        QCoreApplication::processEvents();
        settle(window);
    }

    static void settle(Window& window)
    {
        for (int wait = 0; wait < 150 && window.scene() != nullptr && window.scene()->animationRunning(); ++wait)
        {
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
    }

    static void close(Window& window)
    {
        dynamic_cast<Poker::cc::ITableWindow&>(window).closeTableWindow(-1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void keep(Window& window, const std::string& name)
    {
        if (const char* folder = std::getenv("ZAD_KEEP_PICTURES"))
            pokertabletest::grabTableWindow(window).save(QString::fromUtf8(folder) + "/felt_" +
                                                         QString::fromStdString(name) + "_" + End::kName + ".png");
    }

    // The rectangles of a seat's cards, in the table's coordinates.
    static std::vector<QRect> cardsOf(Window& window, int seat)
    {
        std::vector<QRect> rects;
        Poker::gui::CSceneItemsHolder* items = window.scene()->seatItems(seat);
        if (items == nullptr)
            return rects;
        for (const char* name : {"playersHiddenCards", "playersShownCards", "playersMixedCards"})
            for (std::int32_t k = 0; k < 10; ++k)
            {
                const QRect r = rectOf(items->item(CStringUtf8(name), k));
                if (!r.isEmpty())
                    rects.push_back(r);
            }
        return rects;
    }

    void checkBetsKeepClear(std::int64_t bet);

    // A showdown where every seat wins a share of the main pot, the client's among them, as the
    // room's step brings it through the data model, played with the player's animations to its end.
    void everySeatWins(Window& window, std::uint32_t seats)
    {
        this->deal(window, 'H', seats, seats, true, 0, 100 * seats, 4);
        ASSERT_NE(window.scene(), nullptr);
        const auto river = window.gameData()->gameState();
        ASSERT_NE(river, nullptr);
        // The hand's last step: every seat paid 100 from the main pot (four numbers an element
        // after the first: seat, amount, pot, uncalled), then the client's win.
        Poker::CAnimationEvent pay(Poker::CAnimationEvent::kPotToPlayer);
        pay.m_seatIdx = 0;
        pay.m_funds = 100;
        pay.m_action = 0;
        for (std::uint32_t s = 1; s < seats; ++s)
            pay.m_params.insert(pay.m_params.end(), {static_cast<std::int64_t>(s), 100, 0, 0});
        Poker::CAnimationEvent win(Poker::CAnimationEvent::kPlayerWin);
        win.m_seatIdx = 0;
        win.m_funds = 100;
        auto paid = std::make_shared<Poker::CClientGameState>(dynamic_cast<const Poker::CClientGameState&>(*river));
        paid->desk = Poker::CDesk();
        paid->sidePots.clear();
        for (const std::int32_t card : this->board)
            paid->addBoardCard(card);
        for (std::uint32_t s = 0; s < seats; ++s)
            paid->seats[s].cash += 100;
        // The river drawn from the room's record, then the step that pays, as it comes.
        this->model.processGameState(*river, {});
        window.gameData()->resetCursorToGame(river->gameId);
        window.moveToNextStep(true);
        // As the player's options have it: the pots fly, each with its popup.
        window.setAnimation(true);
        this->model.processGameState(*paid, {pay, win});
        window.moveToNextStep(true);
        for (int wait = 0; wait < 300 && (window.scene()->animationRunning() || window.scene()->currentGroup() != nullptr);
             ++wait)
        {
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    std::uint32_t id = 700;
    // The board cards deal() lays out, and the table's pause.
    std::vector<std::int32_t> board;
    std::int32_t pauseType = Poker::CClientGameStateBase::kNoPause;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using WindowEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableFeltTest, WindowEnds, pokertabletest::WindowEndNames);

// Until the room's first state is drawn the window knows nobody's seat: no seat reads "Sit here"
// and no click takes one. Once the state comes its free seats invite the player.
TYPED_TEST(PokerTableFeltTest, BeforeTheRoomsFirstStateNoSeatIsOfferedAsFree)
{
    auto window = this->open('H', 6);
    ASSERT_NE(window, nullptr);
    this->settle(*window);
    ASSERT_NE(window->scene(), nullptr);
    const std::string sitHere = "Sit here";
    const auto freeSeatTexts = [&] {
        int shown = 0;
        for (int seat = 0; seat < 6; ++seat)
        {
            Poker::gui::CSceneItemsHolder* items = window->scene()->seatItems(seat);
            auto* label = items != nullptr ? dynamic_cast<Poker::scl::IWindow*>(items->item(CStringUtf8("seatEmptyText")))
                                           : nullptr;
            if (label == nullptr || !label->isValid() || label->isHidden())
                continue;
            CStringUtf8 text;
            label->getText(text);
            shown += sitHere == text.c_str() ? 1 : 0;
        }
        return shown;
    };
    this->keep(*window, "before_state");
    EXPECT_EQ(freeSeatTexts(), 0);
    const Poker::gui::CGameDataHelperBase* helper = window->gameData();
    ASSERT_NE(helper, nullptr);
    for (std::uint32_t seat = 0; seat < 6; ++seat)
        EXPECT_FALSE(helper->canSitAt(seat)) << seat;

    this->deal(*window, 'H', 6, 2, false, 0, 0, 1);
    this->keep(*window, "first_state");
    EXPECT_EQ(freeSeatTexts(), 4);
    EXPECT_FALSE(helper->canSitAt(0));
    EXPECT_TRUE(helper->canSitAt(3));
    this->close(*window);
}

// The welcome panel the client's sit-down opens covers none of the top buttons and not the
// table's caption, at six and nine seats.
TYPED_TEST(PokerTableFeltTest, TheWelcomePanelKeepsClearOfTheTopButtonsAndTheCaption)
{
    for (const std::uint32_t seats : {6u, 9u})
    {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        auto window = this->open('H', seats);
        ASSERT_NE(window, nullptr);
        this->deal(*window, 'H', seats, 3, true, 0, 0, 1);
        Poker::cdm::CNotification seated(kSeatTakenNotification, this->id);
        seated.setUIntParam(0);
        seated.setRequester(static_cast<Poker::gui::IPokerDialog*>(window.get()));
        window->onSeatTaken(seated);
        QCoreApplication::processEvents();
        ASSERT_NE(window->m_welcomePanel, nullptr);
        const Poker::scl::IWindow* panelWindow = window->m_welcomePanel->panelWindow();
        ASSERT_NE(panelWindow, nullptr);
        const Poker::scl::CPosition p = panelWindow->windowRect();
        const QRect panel(p.x, p.y, p.width, p.height);
        ASSERT_FALSE(panel.isEmpty());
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
            EXPECT_FALSE(panel.intersects(place)) << "panel " << describe(panel) << " over a button at " << describe(place);
        }
        EXPECT_GT(buttons, 0);
        const Poker::gui::CTableGraphicsDataBase* data = window->tableGraphicsData();
        ASSERT_NE(data, nullptr);
        const Poker::scl::CPosition& t = data->tableTexts[0].currentPosition;
        const QRect caption(t.left(), t.top(), t.width, t.height);
        EXPECT_FALSE(panel.intersects(caption)) << "panel " << describe(panel) << " over the caption " << describe(caption);
        this->keep(*window, "welcome_" + std::to_string(seats));
        this->close(*window);
    }
}

// Every seat betting `bet`, at every seat count of Hold'em and triple draw: each seat's bet chips
// (the stack with its amount) lie over no seat's cards, no other seat's chips, not the felt's
// caption, the pot's figure or the draws counter.
template <typename End>
void PokerTableFeltTest<End>::checkBetsKeepClear(std::int64_t bet)
{
    for (const char game : {'H', 'C'})
    {
        const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(game);
        for (std::uint32_t seats = 2; seats <= 10; ++seats)
        {
            if (seats > static_cast<std::uint32_t>(parameters.maxPlayers()))
                continue;
            SCOPED_TRACE(std::string("game ") + game + ", " + std::to_string(seats) + " seats, bets of " +
                         std::to_string(bet));
            auto window = open(game, seats);
            ASSERT_NE(window, nullptr);
            deal(*window, game, seats, seats, true, bet, bet * seats, 1);
            ASSERT_NE(window->scene(), nullptr);
            std::vector<QRect> chips(seats);
            for (std::uint32_t s = 0; s < seats; ++s)
            {
                Poker::gui::CSceneItemsHolder* items = window->scene()->seatItems(static_cast<int>(s));
                ASSERT_NE(items, nullptr);
                chips[s] = rectOf(items->item(CStringUtf8("playersChipImage")));
                EXPECT_FALSE(chips[s].isEmpty()) << "seat " << s << " shows no bet";
            }
            std::vector<std::pair<std::string, QRect>> keepClear;
            for (std::uint32_t s = 0; s < seats; ++s)
                for (const QRect& card : cardsOf(*window, static_cast<int>(s)))
                    keepClear.emplace_back("seat " + std::to_string(s) + "'s cards", card);
            Poker::gui::CSceneItemsHolder* table = window->scene()->tableItems();
            ASSERT_NE(table, nullptr);
            for (const char* name : {"tableInfoText", "tableGameTypeText", "potSizeText", "potSizeCaptionText"})
            {
                const QRect r = rectOf(table->item(CStringUtf8(name)));
                if (!r.isEmpty())
                    keepClear.emplace_back(name, r);
            }
            if (Poker::CGameParameters::isDrawGame(game))
            {
                // Where the counter shows while the player waits for a draw (a seated, logged-in
                // client's): placed from the skin whether shown now or not.
                ASSERT_TRUE(pokertabletest::live(window->m_lblDrawsRemained.get()));
                const Poker::scl::CPosition at =
                    Poker::forms::ITableDialogCommon::windowOf(window->m_lblDrawsRemained.get())->windowRect();
                keepClear.emplace_back("draws counter", QRect(at.x, at.y, at.width, at.height));
            }
            for (std::uint32_t s = 0; s < seats; ++s)
            {
                if (chips[s].isEmpty())
                    continue;
                for (const auto& [what, place] : keepClear)
                    EXPECT_FALSE(chips[s].intersects(place))
                        << "seat " << s << "'s bet at " << describe(chips[s]) << " over " << what << " at "
                        << describe(place);
                for (std::uint32_t o = s + 1; o < seats; ++o)
                    EXPECT_FALSE(chips[s].intersects(chips[o]))
                        << "seat " << s << "'s bet at " << describe(chips[s]) << " over seat " << o << "'s at "
                        << describe(chips[o]);
            }
            keep(*window, "bets_" + std::to_string(bet) + "_" + game + "_" + std::to_string(seats));
            close(*window);
        }
    }
}

// The client's win, as the room's win event brings it: the congratulation over the felt with its
// title and the amount on a ground of its own, each inside the congratulation's picture.
TYPED_TEST(PokerTableFeltTest, TheClientsWinShowsTheCongratulationWithItsAmountInsideItsPicture)
{
    auto window = this->open('H', 2);
    ASSERT_NE(window, nullptr);
    this->deal(*window, 'H', 2, 2, true, 0, 80, 4);
    ASSERT_NE(window->scene(), nullptr);
    Poker::CAnimationEvent win(Poker::CAnimationEvent::kPlayerWin);
    win.m_seatIdx = 0;
    win.m_funds = 40;
    const Poker::CClientGameStateBase* state = window->gameData()->gameState().get();
    ASSERT_NE(state, nullptr);
    auto& base = dynamic_cast<Poker::gui::ITableDialogBase&>(*window);
    base.onAnimationEvent(*state, win);
    window->scene()->redrawAll();
    QCoreApplication::processEvents();
    this->keep(*window, "congratulation");

    Poker::gui::CSceneItemsHolder* table = window->scene()->tableItems();
    ASSERT_NE(table, nullptr);
    const QRect picture = rectOf(table->item(CStringUtf8("congratulationImage")));
    const QRect title = rectOf(table->item(CStringUtf8("congratulationText")));
    const QRect ground = rectOf(table->item(CStringUtf8("congratulationPotBgImage")));
    const QRect amount = rectOf(table->item(CStringUtf8("congratulationPotText")));
    ASSERT_FALSE(picture.isEmpty()) << "no congratulation";
    ASSERT_FALSE(title.isEmpty()) << "no title";
    ASSERT_FALSE(ground.isEmpty()) << "no ground under the amount";
    ASSERT_FALSE(amount.isEmpty()) << "no amount";
    // The window scales the skin's places, each rounded on its own: a pixel apart is inside.
    const auto inside = [](const QRect& outer, const QRect& inner) { return outer.adjusted(-1, -1, 1, 1).contains(inner); };
    EXPECT_TRUE(inside(picture, title)) << "title " << describe(title) << " out of " << describe(picture);
    EXPECT_TRUE(inside(picture, ground)) << "ground " << describe(ground) << " out of " << describe(picture);
    EXPECT_TRUE(inside(ground, amount)) << "amount " << describe(amount) << " off its ground " << describe(ground);
    CStringUtf8 shown;
    dynamic_cast<Poker::scl::IWindow*>(table->item(CStringUtf8("congratulationText")))->getText(shown);
    EXPECT_STREQ(shown.c_str(), "Congratulations!");
    dynamic_cast<Poker::scl::IWindow*>(table->item(CStringUtf8("congratulationPotText")))->getText(shown);
    EXPECT_STREQ(shown.c_str(), "40");
    this->close(*window);
}

// A showdown where every seat wins a share, the client's among them, as the room's step brings
// it through the data model: the pots go to each seat with its popup and the client's win shows
// the congratulation. At every seat count each popup, where it stops, lies over no other seat's
// popup and not over the board; the congratulation over neither, so that every winner reads its
// own.
TYPED_TEST(PokerTableFeltTest, TheWinnersPopupsAndTheCongratulationKeepClearOfEachOtherAndTheBoard)
{
    this->board = {12, 25, 38, 51, 7};
    for (std::uint32_t seats = 2; seats <= 10; ++seats)
    {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        auto window = this->open('H', seats);
        ASSERT_NE(window, nullptr);
        ASSERT_NO_FATAL_FAILURE(this->everySeatWins(*window, seats));
        this->keep(*window, "winners_" + std::to_string(seats));

        Poker::gui::CSceneItemsHolder* table = window->scene()->tableItems();
        ASSERT_NE(table, nullptr);
        const QRect congratulation = rectOf(table->item(CStringUtf8("congratulationImage")));
        EXPECT_FALSE(congratulation.isEmpty()) << "no congratulation";
        std::vector<QRect> cards;
        for (std::int32_t k = 0; k < 5; ++k)
        {
            const QRect card = rectOf(table->item(CStringUtf8("tableCardImages"), k));
            EXPECT_FALSE(card.isEmpty()) << "board card " << k << " not drawn";
            cards.push_back(card);
        }
        std::vector<QRect> popups(seats);
        for (std::uint32_t s = 0; s < seats; ++s)
        {
            Poker::gui::CSceneItemsHolder* items = window->scene()->seatItems(static_cast<int>(s));
            ASSERT_NE(items, nullptr);
            popups[s] = rectOf(items->item(CStringUtf8("winnerPopupImage")));
            EXPECT_FALSE(popups[s].isEmpty()) << "seat " << s << " shows no popup";
        }
        for (const QRect& card : cards)
            EXPECT_FALSE(congratulation.intersects(card))
                << "congratulation " << describe(congratulation) << " over a board card at " << describe(card);
        for (std::uint32_t s = 0; s < seats; ++s)
        {
            if (popups[s].isEmpty())
                continue;
            EXPECT_FALSE(congratulation.intersects(popups[s]))
                << "congratulation " << describe(congratulation) << " over seat " << s << "'s popup at "
                << describe(popups[s]);
            for (const QRect& card : cards)
                EXPECT_FALSE(popups[s].intersects(card))
                    << "seat " << s << "'s popup at " << describe(popups[s]) << " over a board card at " << describe(card);
            for (std::uint32_t o = s + 1; o < seats; ++o)
                EXPECT_FALSE(popups[s].intersects(popups[o]))
                    << "seat " << s << "'s popup at " << describe(popups[s]) << " over seat " << o << "'s at "
                    << describe(popups[o]);
        }
        this->close(*window);
    }
}

// At a hand's end the winners' pop-ups and the client's congratulation rise over the felt as
// framed boxes: across the left edge of each the felt, a rim and the box's inside, and its inside
// shaded from top to bottom. The skin drew them as plain blocks of one colour, orange rectangles
// passing over the felt.
TYPED_TEST(PokerTableFeltTest, AHandsEndPopupsAreFramedBoxesNotPlainBlocks)
{
    this->board = {12, 25, 38, 51, 7};
    auto window = this->open('H', 6);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(this->everySeatWins(*window, 6));
    this->keep(*window, "framed_popups");
    const QImage picture = pokertabletest::grabTableWindow(*window).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const double fit = static_cast<double>(picture.width()) / window->tableGraphicsData()->width();
    Poker::gui::CSceneItemsHolder* table = window->scene()->tableItems();
    Poker::gui::CSceneItemsHolder* client = window->scene()->seatItems(0);
    Poker::gui::CSceneItemsHolder* other = window->scene()->seatItems(3);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(client, nullptr);
    ASSERT_NE(other, nullptr);
    const struct
    {
        const char* what;
        QRect place;
    } boxes[] = {
        {"the client's winner pop-up", rectOf(client->item(CStringUtf8("winnerPopupImage")))},
        {"another winner's pop-up", rectOf(other->item(CStringUtf8("winnerPopupImage")))},
        {"the congratulation", rectOf(table->item(CStringUtf8("congratulationImage")))},
    };
    for (const auto& box : boxes)
    {
        ASSERT_FALSE(box.place.isEmpty()) << box.what << " not shown";
        const QRect drawn(static_cast<int>(box.place.x() * fit), static_cast<int>(box.place.y() * fit),
                          static_cast<int>(box.place.width() * fit), static_cast<int>(box.place.height() * fit));
        ASSERT_TRUE(picture.rect().contains(drawn.adjusted(-3, 0, 0, 0))) << box.what << " at " << describe(drawn);
        // Left of any text, on the middle row: a pixel at the edge unlike both the box's inside
        // and what lies left of the box (a plain block meets the felt with its own colour).
        const int middle = drawn.center().y();
        const QRgb inside = picture.pixel(drawn.left() + 5, middle);
        const QRgb under = picture.pixel(drawn.left() - 3, middle);
        const auto far = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 40;
        };
        bool rim = false;
        for (int x = drawn.left() - 1; x <= drawn.left() + 1; ++x)
            rim = rim || (far(picture.pixel(x, middle), inside) && far(picture.pixel(x, middle), under));
        EXPECT_TRUE(rim) << box.what << " at " << describe(drawn) << " has no rim";
        const int x = drawn.left() + 5;
        EXPECT_NE(picture.pixel(x, drawn.top() + 4), picture.pixel(x, drawn.bottom() - 4))
            << box.what << " at " << describe(drawn) << " is one flat colour";
    }
    this->close(*window);
}

// The table paused for an insurance offer at the turn, at every seat count of Hold'em: the
// pause's line stands clear of the board and of the pot.
TYPED_TEST(PokerTableFeltTest, ThePausesLineReadsClearOfTheBoardAndThePot)
{
    this->board = {12, 25, 38, 51};
    this->pauseType = 'I';
    for (std::uint32_t seats = 2; seats <= 10; ++seats)
    {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        auto window = this->open('H', seats);
        ASSERT_NE(window, nullptr);
        this->deal(*window, 'H', seats, seats, true, 0, 80, 3);
        ASSERT_NE(window->scene(), nullptr);
        window->updatePauseInfo();
        QCoreApplication::processEvents();
        this->keep(*window, "pause_" + std::to_string(seats));
        // The window's shown control that says the pause.
        const std::string said = "Insurance offer: the favourite decides";
        Poker::scl::IWindow* line = nullptr;
        std::vector<Poker::scl::IWindow*> walk = static_cast<Poker::scl::IWindow*>(window.get())->childWindows();
        for (std::size_t i = 0; i < walk.size() && line == nullptr; ++i)
        {
            CStringUtf8 text;
            walk[i]->getText(text);
            if (said == text.c_str() && walk[i]->isValid() && !walk[i]->isHidden())
                line = walk[i];
            for (Poker::scl::IWindow* child : walk[i]->childWindows())
                walk.push_back(child);
        }
        ASSERT_NE(line, nullptr) << "no shown line says the pause";
        const Poker::scl::CPosition at = line->windowRect();
        const QRect place(at.x, at.y, at.width, at.height);
        ASSERT_FALSE(place.isEmpty());
        Poker::gui::CSceneItemsHolder* table = window->scene()->tableItems();
        ASSERT_NE(table, nullptr);
        std::vector<std::pair<std::string, QRect>> keepClear;
        for (std::int32_t k = 0; k < 4; ++k)
            keepClear.emplace_back("board card " + std::to_string(k), rectOf(table->item(CStringUtf8("tableCardImages"), k)));
        for (const char* name : {"potSizeText", "potSizeCaptionText"})
            keepClear.emplace_back(name, rectOf(table->item(CStringUtf8(name))));
        for (const auto& [what, r] : keepClear)
        {
            EXPECT_FALSE(r.isEmpty()) << what << " not drawn";
            EXPECT_FALSE(place.intersects(r)) << "the pause's line at " << describe(place) << " over " << what << " at "
                                              << describe(r);
        }
        this->close(*window);
    }
}

// A call's few chips and a raise's column of a four-figure amount.
TYPED_TEST(PokerTableFeltTest, SmallBetsKeepClearOfCardsCaptionPotAndDrawsCounter)
{
    this->checkBetsKeepClear(30);
}

TYPED_TEST(PokerTableFeltTest, LargeBetsKeepClearOfCardsCaptionPotAndDrawsCounter)
{
    this->checkBetsKeepClear(1250);
}

}  // namespace

}  // namespace zad_table_dialog_felt_default_skin_test
