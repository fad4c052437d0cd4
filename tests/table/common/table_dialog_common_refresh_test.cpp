// The common refresh after a drawn game state: the seat rotation (chosen, favourite chair,
// tournament chair), the refresh of the seat controls, the card selection, the prize-sharing
// labels and the rabbit-hunting button, on both back ends over the test skin's "/table" node.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QWidget>

#include "app/manager/app_manager.h"
#include "datamodel/games_cache.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/desk.h"
#include "table/graphics/table_graphics_data_base.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_refresh_test
{
namespace
{

// Window whose refresh steps can be observed. Two updates only record their names, so the refresh
// order is visible without their effects, and two queries answer from plain fields that a test can
// set after opening.
template <typename End>
class RefreshWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    void updateStandUpButton() override { this->calls.push_back("updateStandUpButton"); }
    void updateSharePrizeLabels() override { this->calls.push_back("updateSharePrizeLabels"); }
    std::uint32_t defaultTournamentSeat() const override { return tournamentSeat; }
    bool hasRabbitHuntingProduct() const override { return product; }
    // No tournament chair by default, so the seats turn for a favourite chair alone unless a test
    // sets this.
    std::uint32_t tournamentSeat = Poker::forms::ITableDialogCommon::kNoSeat;
    bool product = false;
};

// Fixture with an application manager on a temporary directory, which supplies the favourite
// chairs. Its helpers feed a game state to a window and run the common refresh directly.
template <typename End>
class TableDialogCommonRefreshTest : public CommonWindowTest<End>
{
protected:
    using Window = RefreshWindow<End>;
    // The directory is checked first because the manager is built on its path; a failed assertion
    // here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, CStringUtf8(), runtime.path());
    }
    std::unique_ptr<Window> openRefresh(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        // The window keeps using the fixture's manager, which therefore has to outlive it. The
        // tests ensure this by holding the window in a local.
        window->setAppManager(app.get());
        // The seats turn at once, so that the drawing data shows the shift.
        window->graphicsData()->animateSeatShift = false;
        return window;
    }
    // A drawn state of the window's table: the client at `client` (255: not seated).
    static std::shared_ptr<Poker::CClientGameState> stateOf(const Poker::CTableInfo& info, std::uint32_t client,
                                                            std::int32_t tableState = 1)
    {
        auto state = std::make_shared<Poker::CClientGameState>();
        state->seats.resize(info.m_seats);
        state->tableState = tableState;
        state->tableId = info.m_id;
        state->clientIdx = client;
        return state;
    }
    // The state has to be in the game data before the refresh runs, since the refresh takes no
    // state as an argument.
    static void draw(Window& window, const std::shared_ptr<Poker::CClientGameState>& state)
    {
        window.gameData()->setGameState(state);
        window.onGameStateChanged(false, false);
    }
    static void seatAt(Window& window, const Poker::CTableInfo& info, std::uint32_t client)
    {
        draw(window, stateOf(info, client));
    }

    // Declared before the manager, so it is destroyed after it and the directory still exists
    // while the manager shuts down.
    QTemporaryDir runtime;
    std::unique_ptr<Poker::cc::CAppManager> app;
};

TYPED_TEST_SUITE(TableDialogCommonRefreshTest, BothEnds, EndNames);

// The shift is the wanted place minus the client's seat, wrapped to the number of seats. A
// rotation chosen by the player outranks the favourite chair until the player stands up.
TYPED_TEST(TableDialogCommonRefreshTest, TheFavouriteChairTurnsTheSeatsUntilThePlayerChoosesAndLeaves)
{
    const Poker::CTableInfo info = commonTable(401);
    // Favourite chairs are stored by table size, so the entry set for 10 seats applies only if
    // this table has 10.
    ASSERT_EQ(info.m_seats, 10u);
    auto window = this->openRefresh(info);
    ASSERT_TRUE(window->isValid());
    this->app->setFavoriteSeat(10, 4);
    auto shift = [&] { return window->graphicsData()->seatShift; };

    // Seated at 1: the favourite chair 4 is three places on.
    this->seatAt(*window, info, 1);
    EXPECT_EQ(shift(), 3);
    EXPECT_TRUE(window->m_seatRotationChosen);
    // The player turns the seats: the client's seat goes to 0's place and stays there.
    window->calls.clear();
    window->rotateSeatsTo(0);
    // Place 0 minus seat 1 is -1, which wraps to 9 at ten seats.
    EXPECT_EQ(shift(), 9);
    EXPECT_EQ(window->calls, std::vector<std::string>{"updateSeatCheckBoxes"});
    this->seatAt(*window, info, 1);
    // Drawing the same seat again must not bring back the favourite's shift of 3, because a
    // rotation is already marked as chosen.
    EXPECT_EQ(shift(), 9);
    // Standing up loses the rotation; on the next seat the favourite applies again.
    this->seatAt(*window, info, Poker::forms::ITableDialogCommon::kNoSeat);
    EXPECT_EQ(shift(), 0);
    EXPECT_FALSE(window->m_seatRotationChosen);
    this->seatAt(*window, info, 7);
    // Favourite 4 minus seat 7 is -3, which wraps to 7.
    EXPECT_EQ(shift(), 7);
    // A rotation asked while standing, or to a seat the table lacks, does nothing.
    this->seatAt(*window, info, Poker::forms::ITableDialogCommon::kNoSeat);
    window->rotateSeatsTo(3);
    EXPECT_EQ(shift(), 0);
    EXPECT_FALSE(window->m_seatRotationChosen);
    this->seatAt(*window, info, 2);
    // Seats run from 0 to 9, so 10 is the first one the table lacks. The shift stays at the
    // favourite's 4 - 2 = 2.
    window->rotateSeatsTo(10);
    EXPECT_EQ(shift(), 2);
}

// The order of choice is the favourite chair, then the chair the window names for tournaments,
// then no rotation. A chair outside the table counts as none.
TYPED_TEST(TableDialogCommonRefreshTest, WithoutAFavouriteATournamentTableUsesItsChair)
{
    struct Case
    {
        const char* name;
        std::uint32_t tournament;
        std::uint32_t favourite;
        std::uint32_t tournamentSeat;
        std::int32_t shift;
    };
    constexpr std::uint32_t kNone = Poker::forms::ITableDialogCommon::kNoSeat;
    // The client sits at 3 in every case, so chair 4 gives a shift of 1 and chair 6 a shift of 3.
    // The cash table is offered chair 4 as well, to show that only tournament tables use it.
    const Case cases[] = {
        {"cash table without a favourite", 0, kNone, 4, 0},
        {"tournament chair", 900, kNone, 4, 1},
        {"the favourite wins over the tournament chair", 900, 6, 4, 3},
        {"neither", 900, kNone, kNone, 0},
        {"a favourite the table lacks", 0, 12, kNone, 0},
    };
    std::uint32_t table = 410;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Poker::CTableInfo info = commonTable(++table, c.tournament);
        auto window = this->openRefresh(info);
        ASSERT_TRUE(window->isValid());
        window->tournamentSeat = c.tournamentSeat;
        // The manager is shared by all cases, so the favourite is set each time, and kNone clears
        // the one left by the case before.
        this->app->setFavoriteSeat(10, c.favourite);
        this->seatAt(*window, info, 3);
        EXPECT_EQ(window->graphicsData()->seatShift, c.shift);
        EXPECT_EQ(window->m_seatRotationChosen, c.shift != 0);
    }
}

// With the client's place fixed by the skin, neither the favourite chair nor a request by the
// player may turn the seats.
TYPED_TEST(TableDialogCommonRefreshTest, ASkinThatFixesTheClientsChairKeepsItsOwnRotation)
{
    const Poker::CTableInfo info = commonTable(420);
    auto window = this->openRefresh(info);
    ASSERT_TRUE(window->isValid());
    this->app->setFavoriteSeat(10, 4);
    window->graphicsData()->clientSeatId = 0;
    // A shift that neither path would produce: from seat 1 the favourite 4 would give 3, and
    // turning to 3 would give 2. An unchanged 5 therefore rules out both.
    window->graphicsData()->seatShift = 5;
    this->seatAt(*window, info, 1);
    window->rotateSeatsTo(3);
    EXPECT_EQ(window->graphicsData()->seatShift, 5);
    EXPECT_FALSE(window->m_seatRotationChosen);
}

// Checks the exact sequence of recorded updates for one drawn state, with the prize labels coming
// last and only at a tournament table.
TYPED_TEST(TableDialogCommonRefreshTest, EachStateRefreshesTheSeatControlsAndATournamentsPrizeLabels)
{
    for (const std::uint32_t tournament : {0u, 900u})
    {
        SCOPED_TRACE(tournament);
        const Poker::CTableInfo info = commonTable(430 + tournament, tournament);
        auto window = this->openRefresh(info);
        ASSERT_TRUE(window->isValid());
        // Opening the window may record updates of its own, so they are dropped before the state
        // is drawn.
        window->calls.clear();
        this->seatAt(*window, info, 2);
        std::vector<std::string> expected = {"UpdateAutoActionCheckboxes", "updateSeatCheckBoxes", "updateStandUpButton"};
        if (tournament != 0)
            expected.push_back("updateSharePrizeLabels");
        EXPECT_EQ(window->calls, expected);
    }
}

// Each refresh reduces the selection to cards the client still holds, and clears it altogether
// once the client is out of the hand or the hand has reached its show-down.
TYPED_TEST(TableDialogCommonRefreshTest, TheSelectionKeepsOnlyTheClientsCardsAndEmptiesBetweenHands)
{
    const Poker::CTableInfo info = commonTable(440);
    auto window = this->openRefresh(info);
    ASSERT_TRUE(window->isValid());
    Poker::gui::CTableGraphicsDataBase& drawing = *window->graphicsData();
    auto inHand = [&](std::int32_t tableState, std::uint32_t flags, std::vector<std::int32_t> cards)
    {
        auto state = this->stateOf(info, 2, tableState);
        state->seats[2].flags = flags;
        state->seats[2].cards.assign(cards);
        this->draw(*window, state);
    };
    // Starts from an empty selection, so cards kept by an earlier step do not slip into the next
    // one.
    auto select = [&](std::set<std::int32_t> cards)
    {
        drawing.clearSelectedCards();
        for (std::int32_t card : cards)
            drawing.selectCard(card);
    };
    const std::uint32_t dealt = Poker::CBaseSeat::kInHand;
    select({5, 9, 20});
    inHand(1, dealt, {5, 9, 31});
    // Of the selected 5, 9 and 20 the client holds only 5 and 9. Card 31 is held but was not
    // selected, and the refresh must not add it.
    EXPECT_EQ(drawing.selectedCardsSet(), (std::set<std::int32_t>{5, 9}));
    inHand(1, dealt, {5, 9, 31});
    EXPECT_EQ(drawing.selectedCardsSet(), (std::set<std::int32_t>{5, 9}));
    // In the hand but the hand is at its show-down: nothing stays selected.
    inHand(2, dealt, {5, 9, 31});
    EXPECT_TRUE(drawing.selectedCardsSet().empty());
    // Folded: out of the hand.
    select({5});
    // Card 5 is still among the client's cards, so only the folded flag can empty the selection
    // here.
    inHand(1, dealt | Poker::CBaseSeat::kFolded, {5, 9});
    EXPECT_TRUE(drawing.selectedCardsSet().empty());
}

// A desk whose rabbit-hunting mark is set, as the server sends it: the mark is the last byte.
Poker::CDesk huntedDesk()
{
    // Writes a desk with default values, changes one byte and reads the bytes back into a new
    // desk. The same 248 goes to the size, the writer and the reader, so the buffer fits and both
    // sides use one layout.
    const Poker::CDesk plain;
    std::vector<unsigned char> bytes(plain.size(248));
    Poker::COutStream out(bytes.data(), bytes.size(), 248);
    plain.write(out);
    bytes.back() = 1;
    Poker::CDesk hunted;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    hunted.read(in);
    return hunted;
}

// The button needs a seated client, pause type 'r' and a desk without the mark. On top of that,
// either the seat has flag 0x10, or the table has flag 0x20000 together with a price of 0 or more,
// or with a chosen product and fast purchase.
TEST(TableDialogCommonRabbitHunting, TheButtonNeedsTheBreakTheSeatAndAnOffer)
{
    using Poker::forms::CRabbitHuntingOffer;
    struct Case
    {
        const char* name;
        bool seated;
        std::int32_t pause;
        bool used;
        std::uint32_t seatFlags2;
        std::uint32_t tableFlags;
        std::int64_t price;
        bool product;
        bool fast;
        bool shown;
    };
    // The three refusals after the first row carry every kind of offer at once, so only the one
    // missing condition can hide the button. A price of 0 still counts as a price, while -1 means
    // none. 0xEF sets each bit of the low byte except 0x10.
    const Case cases[] = {
        {"the seat may hunt", true, 'r', false, 0x10, 0, -1, false, false, true},
        {"not seated", false, 'r', false, 0x10, 0x20000, 5, true, true, false},
        {"another pause", true, 'N', false, 0x10, 0x20000, 5, true, true, false},
        {"the break used up", true, 'r', true, 0x10, 0x20000, 5, true, true, false},
        {"the table at a price", true, 'r', false, 0, 0x20000, 5, false, false, true},
        {"the table free of charge", true, 'r', false, 0, 0x20000, 0, false, false, true},
        {"no price, the club product by fast purchase", true, 'r', false, 0, 0x20000, -1, true, true, true},
        {"no price, the product without fast purchase", true, 'r', false, 0, 0x20000, -1, true, false, false},
        {"no price, fast purchase without a product", true, 'r', false, 0, 0x20000, -1, false, true, false},
        {"a price at a table without the feature", true, 'r', false, 0, 0, 5, true, true, false},
        {"other second flags", true, 'r', false, 0xEF, 0, 5, false, false, false},
    };
    // The used-up case depends on this mark. If the patched byte were not the mark, that case
    // would no longer test what its name says.
    ASSERT_TRUE(huntedDesk().rh());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::CClientGameState loaded;
        loaded.seats.resize(6);
        // The unseated case leaves seat 2 with its flags, so the button has to be hidden by the
        // missing client and not by an empty seat.
        loaded.clientIdx = c.seated ? 2 : Poker::CClientGameStateBase::kNoSeat;
        loaded.tablePauseType = c.pause;
        loaded.seats[2].flags2 = c.seatFlags2;
        if (c.used)
            loaded.desk = huntedDesk();
        CRabbitHuntingOffer offer;
        offer.clientSeated = c.seated;
        offer.tableFlags = c.tableFlags;
        offer.price = c.price;
        offer.productChosen = c.product;
        offer.fastPurchasing = c.fast;
        EXPECT_EQ(Poker::forms::rabbitHuntingShown(loaded, offer), c.shown);
    }
}

// The pause type comes from the newest state cached for the table, while the seating follows the
// state being drawn. The drawn states here never set 'r', yet the button stays visible.
TYPED_TEST(TableDialogCommonRefreshTest, TheRabbitHuntingButtonFollowsTheTablesNewestState)
{
    Poker::CTableInfo info = commonTable(450);
    // The flag and the price form the table's own offer, so the button can show although no seat
    // flag is set.
    info.m_flags |= 0x20000;
    info.m_rabbitHuntingPrice = 100;
    CommonWindowOptions options;
    options.bind = {"m_btnRabbitHunting"};
    auto window = this->openRefresh(info, options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* button = Poker::forms::ITableDialogCommon::windowOf(window->m_btnRabbitHunting.get());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isValid());
    // Made visible by hand, so the next check can tell a button left alone from one that the
    // refresh has hidden.
    button->showWindow(true);
    // No state of the table yet: the button is left as it is.
    this->seatAt(*window, info, 2);
    EXPECT_FALSE(button->isHidden());

    auto newest = this->stateOf(info, 2);
    newest->gameId = 7001;
    newest->tablePauseType = 'r';
    // The game is listed under its table as well as stored with its state, so that the state can
    // be reached from the table's id.
    this->model.tables().addGame(info.m_id, newest->gameId, 0);
    this->model.games().addGameState({}, *newest);
    this->seatAt(*window, info, 2);
    EXPECT_FALSE(button->isHidden());
    // Standing: hidden.
    this->seatAt(*window, info, Poker::forms::ITableDialogCommon::kNoSeat);
    // The cached state still has the client at seat 2, so the button is hidden because of the
    // drawn state alone.
    EXPECT_TRUE(button->isHidden());
    this->seatAt(*window, info, 2);
    EXPECT_FALSE(button->isHidden());
    QCoreApplication::processEvents();
    // Only a window whose object is a QWidget can be grabbed this way; for any other the picture
    // is skipped and the test still passes.
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        tablewindowtest::keepPicture(widget->grab().toImage(), "table_rabbit_hunting_button");
}

}  // namespace

}  // namespace zad_table_dialog_common_refresh_test
}  // namespace commontest
