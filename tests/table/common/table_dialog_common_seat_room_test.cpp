// Taking a seat at the scripted room: what the table window sends for a free seat, the player's
// own reserved seat, another player's seat and a second entry's seat; the lobby's any-seat call;
// the buy-in, quick seating and the money dialogs' requests; the round trips to a seat the room
// gives, with the room keeping its seats and the window hearing its answers through the pump.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/manager/table_window.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/common/seat_money_dialogs.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/seat_room_fixture.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_seat_room_test
{

namespace
{

using namespace seatroom;
using Poker::forms::CSeatBuyInRange;
using Poker::forms::CSeatCashChoice;
using Poker::forms::ISeatMoneyDialogs;
using Poker::forms::ITableDialogCommon;

using TableDialogCommonSeatRoomTest = SeatRoomTest;

// The buy-in dialog and the password question as stand-ins answering what the test chose.
class StandInDialogs : public ISeatMoneyDialogs
{
public:
    // Construction installs the object as the money dialogs and destruction installs null, so a
    // test creates it before a window has to open a dialog and keeps it alive until the last one
    // is answered.
    StandInDialogs() { install(this); }
    ~StandInDialogs() override { install(nullptr); }
    // The dialog is just the address of an int member cast to the interface type. It serves for
    // identity comparison, so calling a method through it would be undefined behaviour. Two
    // separate members give the buy-in and the return dialog different addresses.
    Poker::gui::IPokerDialog* buyIn() { return reinterpret_cast<Poker::gui::IPokerDialog*>(&m_buyInToken); }
    Poker::gui::IPokerDialog* returnCash()
    {
        return reinterpret_cast<Poker::gui::IPokerDialog*>(&m_returnToken);
    }
    // The call returns at once with the token and shows nothing. The dialog counts as open until
    // the test itself calls unregisterPokerDialog with that token and a result.
    Poker::gui::IPokerDialog* openSeatCash(ITableDialogCommon&, std::uint32_t, std::uint32_t,
                                           const CSeatBuyInRange&, bool) override
    {
        ++opened;
        return buyIn();
    }
    // The amount is read when the dialog closes, not when it opens, so a test may set choice after
    // the opening. The output is filled even for a foreign dialog; the return value tells whether
    // it counts.
    bool seatCashChoice(Poker::gui::IPokerDialog* dialog, CSeatCashChoice& out) override
    {
        out = choice;
        return dialog == buyIn();
    }
    bool returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount) override
    {
        amount = returned;
        return dialog == returnCash();
    }
    // The answer is given inside the call, before askTablePassword returns, so the seating that
    // waits for the password goes on synchronously and needs no event loop turn.
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfoPermanent&,
                          PasswordDone done) override
    {
        done(true, "hunter2");
    }
    void openCashier(Poker::gui::IPokerDialog*, std::int32_t, const zad::base::CStringUtf8&) override {}

    int opened = 0;
    CSeatCashChoice choice;
    std::int64_t returned = 0;

private:
    int m_buyInToken = 0;
    int m_returnToken = 0;
};


// The drawn state of a window: six seats, the players given as (seat, id, flags), the client's seat.
void draw(Window& window, const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>& players,
          std::uint32_t clientIdx = 255)
{
    // The state is built locally and handed to the window without a message from the room, so a
    // test fixes exactly what takeSeat will see.
    auto state = std::make_shared<Poker::CClientGameState>(6);
    for (const auto& [seat, id, flags] : players)
    {
        state->seats[seat].id = id;
        state->seats[seat].flags = flags;
        // Chips follow from the flags: a seat with flags 0 counts as bought in and gets 500, while
        // a seat with 0x80 is reserved and has 0. So {3, kMe, 0} is the player's seat with 500
        // chips.
        state->seats[seat].cash = flags == 0 ? 500 : 0;
    }
    // The default 255 means that the client sits nowhere, even when one of the drawn seats carries
    // the player's id. The add-money and return cases have to pass the seat explicitly.
    state->clientIdx = clientIdx;
    // The state carries the window's own table key, which marks it as a state of this table.
    state->tableId = window.tableKey();
    window.Poker::gui::ITableDialogBase::gameData()->setGameState(state);
}


// Case number i plays at table kFirstTable + i, in a window of its own. All clicks come first, one
// settle follows, and the messages are then sorted out by table, so the cases do not disturb each
// other.
TEST_F(TableDialogCommonSeatRoomTest, EachSeatSendsWhatItsKindAsksFor)
{
    // The first sit-down of the player's entries accepted a conversion that their seats keep.
    Poker::cdm::CSeatConversionTerms kept;
    kept.useCurrencyConversion = true;
    kept.srcCurrencyId = 2;
    kept.acceptedExchangeRate = 777;
    kept.acceptedPrecision = 3;
    // The offsets 4 and 5 are the positions of the two second-entry cases with a reserved seat in
    // the table below. A case inserted before them moves them to other tables, and these offsets
    // have to move along.
    model.tables().setConversionTerms(kFirstTable + 4, kept);
    model.tables().setConversionTerms(kFirstTable + 5, kept);
    // One field list serves every case, in the order in which the expected texts name the fields.
    // ReserveSeat shows seatIdx alone, and SitDown shows all four.
    const std::vector<std::string> fields = {"seatIdx", "playerEntryIdx", "cash", "acceptedExchangeRate"};
    const struct
    {
        const char* name;
        std::uint32_t flags;
        std::uint32_t entry;
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> players;
        std::uint32_t seat;
        // An empty list is a real expectation: the click must send nothing. For the second entry
        // the kept rate 777 is sent at the ordinary table, while the rapid table sends 100000 in
        // spite of the same kept terms.
        std::vector<std::string> sent;
    } cases[] = {
        {"a free seat", 0, 0, {{0, 77, 0}}, 2, {"ReserveSeat seatIdx=2"}},
        {"the own reserved seat",
         0,
         0,
         {{3, kMe, 0x80}},
         3,
         {"TableSitDownBuyInRangeRequest playerEntryIdx=0"}},
        {"the own seat, bought in", 0, 0, {{3, kMe, 0}}, 3, {}},
        {"another player's seat", 0, 0, {{3, 77, 0x80}}, 3, {}},
        {"a second entry's reserved seat",
         0,
         1,
         {{4, kMe, 0x80}},
         4,
         {"SitDown seatIdx=4 playerEntryIdx=1 cash=0 acceptedExchangeRate=777"}},
        {"a second entry's seat at a rapid table",
         0x100,
         1,
         {{4, kMe, 0x80}},
         4,
         {"SitDown seatIdx=4 playerEntryIdx=1 cash=0 acceptedExchangeRate=100000"}},
        {"a free seat for a second entry", 0, 1, {}, 2, {}},
    };
    std::uint32_t table = kFirstTable;
    for (const auto& c : cases)
    {
        Window& window = open(table, c.flags, c.entry);
        // The players have to be drawn before the click, because takeSeat picks its request from
        // the drawn seat: free, reserved for the player, bought in, or someone else's.
        draw(window, c.players);
        static_cast<Poker::cc::ITableWindow&>(window).takeSeat(c.seat, 0);
        ++table;
    }
    // Several cases expect silence, which cannot be waited for directly. Settling first gives an
    // unwanted message the time to arrive and fail the comparison.
    settle();
    table = kFirstTable;
    for (const auto& c : cases)
        EXPECT_EQ(sentFor(table++, fields), c.sent) << c.name << "\n" << room.lastMessagesText(20);
}

TEST_F(TableDialogCommonSeatRoomTest, TheLobbysAnySeatReservesTheLowestFreeSeatOnce)
{
    Window& window = open(kFirstTable);
    // Seats 0, 1 and 3 are occupied, so the lowest free seat is 2 and not the first one after the
    // last player.
    draw(window, {{0, 77, 0}, {1, 78, 0}, {3, 79, 0}});
    // As the lobby row's play reaches an open window.
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(255, 0);
    ASSERT_TRUE(eventually([this] { return count("ReserveSeat") > 0; })) << room.lastMessagesText(10);
    // The wait above ends with the first reservation. A second one would arrive later, so the test
    // settles before it compares the complete list.
    settle();
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx"}), std::vector<std::string>{"ReserveSeat seatIdx=2"});
    // The player's own seat, reserved and held from an earlier connection, is taken again rather
    // than another one.
    Window& held = open(kFirstTable + 1);
    // The seat flags 0x180 combine 0x80 with 0x100. Seats 1, 2, 3 and 5 are free and seat 1 is
    // lower than 4, so a plain search for a free seat would send ReserveSeat here.
    draw(held, {{0, 77, 0}, {4, kMe, 0x180}});
    static_cast<Poker::cc::ITableWindow&>(held).takeSeat(255, 0);
    ASSERT_TRUE(eventually([this] { return count("TableSitDownBuyInRangeRequest") > 0; }))
        << room.lastMessagesText(10);
    settle();
    EXPECT_EQ(sentFor(kFirstTable + 1, {"seatIdx"}),
              std::vector<std::string>{"TableSitDownBuyInRangeRequest"});
    // A full table sends nothing.
    Window& full = open(kFirstTable + 2);
    draw(full, {{0, 70, 0}, {1, 71, 0}, {2, 72, 0}, {3, 73, 0}, {4, 74, 0}, {5, 75, 0}});
    static_cast<Poker::cc::ITableWindow&>(full).takeSeat(255, 0);
    // There is no message to wait for, so the event loop turns a few times to let work posted by
    // the call run before the silence is checked.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    settle();
    EXPECT_TRUE(sentFor(kFirstTable + 2, {"seatIdx"}).empty());
}

TEST_F(TableDialogCommonSeatRoomTest, TheBuyInAndTheMoneyDialogsSendTheirRequests)
{
    // The object must exist before the first range arrives, since onBuyInRange opens the buy-in
    // through whatever dialogs are installed.
    StandInDialogs dialogs;
    const std::vector<std::string> fields = {"seatIdx", "playerEntryIdx", "cash", "password", "amount"};
    auto range = [](std::int64_t min, std::int64_t max)
    {
        // The message is made through the factory by its type number, 192, and then given the two
        // limits. onBuyInRange takes its range from such a message.
        auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 192);
        message->valueHolder<long long>("minAmount").setValue(min);
        message->valueHolder<long long>("maxAmount").setValue(max);
        return message;
    };
    // The range is passed to the window directly instead of being requested from the room, so each
    // case starts at the point where the reply has come in.
    auto reply = [&](std::int64_t min, std::int64_t max)
    {
        auto notification = std::make_unique<Poker::cdm::CNotification>(1);
        notification->setMessage(range(min, max));
        return notification;
    };
    // Quick seating 40 bb into 50..100 bb at a password table: 50 bb with the password.
    Window& quick = open(kFirstTable, 0x1);
    draw(quick, {{2, kMe, 0x80}});
    // No seat is clicked in this test, so the chosen seat is set by hand as a click would leave
    // it.
    quick.chosenSeat = 2;
    quick.setQuickSeatingEnabled(true);
    quick.setQuickSeatingAmountInBb(40);
    // With a big blind of 200 the wish is 40 * 200 = 8000. The range runs from 10000 to 20000, so
    // the amount is raised and SitDown carries cash=10000.
    quick.onBuyInRange(*reply(50 * 200, 100 * 200));
    // The buy-in dialog answers OK with 4200.
    Window& buyIn = open(kFirstTable + 1);
    draw(buyIn, {{3, kMe, 0x80}});
    buyIn.chosenSeat = 3;
    buyIn.onBuyInRange(*reply(1000, 9000));
    // Exactly one opening also shows that the quick window before it sat down without a dialog.
    ASSERT_EQ(dialogs.opened, 1);
    dialogs.choice.amount = 4200;
    // The test closes the dialog itself: the name tells which dialog ended, result 1 is OK and 2
    // is cancel. The window asks the dialogs object for the amount during this call.
    buyIn.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    // Cancelled: the reservation goes.
    Window& cancelled = open(kFirstTable + 2);
    draw(cancelled, {{3, kMe, 0x80}});
    cancelled.chosenSeat = 3;
    cancelled.onBuyInRange(*reply(1000, 9000));
    cancelled.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 2);
    // Money added to a taken seat.
    Window& added = open(kFirstTable + 3);
    draw(added, {{1, kMe, 0}}, 1);
    added.m_cashDialogPending = true;
    // A pending cash dialog without a pending sit-down means that money is added to a seat the
    // player already has. The request is still a SitDown, with the added 800 as its cash and not
    // the new total of 1300.
    added.m_sitDownPending = false;
    dialogs.choice.amount = 800;
    added.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    // Money taken back at a table that allows it.
    Window& back = open(kFirstTable + 4, 0x400);
    draw(back, {{1, kMe, 0}}, 1);
    // The return dialog has a flag of its own, set by hand here because the test does not go
    // through the opening. The amount comes from returnCashAmount.
    back.m_returnCashDialogOpen = true;
    dialogs.returned = 300;
    back.unregisterPokerDialog(dialogs.returnCash(), "/seat_return_cash", 1);
    settle();
    ASSERT_TRUE(eventually([this] { return count("TableMoneyReturn") > 0; })) << room.lastMessagesText(10);

    // The text masks a password that was sent as *** and leaves the field empty where none was
    // given, so the lines below tell a password table from an open one.
    EXPECT_EQ(sentFor(kFirstTable, fields),
              std::vector<std::string>{"SitDown seatIdx=2 playerEntryIdx=0 cash=10000 password=***"});
    // The buy-in's automatic top-up choice goes to the server after the seat (PlayerCommand).
    EXPECT_EQ(sentFor(kFirstTable + 1, fields),
              (std::vector<std::string>{"SitDown seatIdx=3 playerEntryIdx=0 cash=4200 password=",
                                        "PlayerCommand playerEntryIdx=0"}));
    EXPECT_EQ(sentFor(kFirstTable + 2, fields), std::vector<std::string>{"UnreserveSeat"});
    EXPECT_EQ(sentFor(kFirstTable + 3, fields),
              (std::vector<std::string>{"SitDown seatIdx=1 playerEntryIdx=0 cash=800 password=",
                                        "PlayerCommand playerEntryIdx=0"}));
    EXPECT_EQ(sentFor(kFirstTable + 4, fields), std::vector<std::string>{"TableMoneyReturn amount=300"});
}

// The dialogs are a member of the derived class, so they are installed after the base fixture is
// constructed and removed before its members are destroyed.
class SeatRoundTripTest : public SeatRoundTripFixture
{
protected:
    StandInDialogs dialogs;
};

TEST_F(SeatRoundTripTest, AFreeSeatIsReservedBoughtInAndTaken)
{
    Window& window = watch(kFirstTable);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(2, 0);
    // The room's reservation asks for the range, and the range opens the buy-in.
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 1; })) << room.lastMessagesText(10);
    EXPECT_TRUE(window.m_cashDialogPending);
    // The reservation alone already makes seat 2 the client's seat in the drawn state, before any
    // chips are on it.
    EXPECT_EQ(drawn(window).clientIdx, 2u);
    dialogs.choice.amount = 150;
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    EXPECT_TRUE(seatedAt(window, 2, 150)) << room.lastMessagesText(10);
    // Both sides are compared: the window's drawn seat above and the room's own record here. The
    // 150 lies inside the room's range of 40 to 200.
    EXPECT_EQ(script.seats(kFirstTable)[2].cash, 150);
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx", "cash"}),
              (std::vector<std::string>{"ReserveSeat seatIdx=2", "TableSitDownBuyInRangeRequest",
                                        "SitDown seatIdx=2 cash=150", "PlayerCommand"}));
    // Seated: another click on the own seat asks nothing.
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(2, 0);
    settle();
    // The first pass sent one ReserveSeat and one range request, so a sum of 2 after settling
    // means that the second click added neither.
    EXPECT_EQ(count("ReserveSeat") + count("TableSitDownBuyInRangeRequest"), 2u);
}

TEST_F(SeatRoundTripTest, TheOwnReservedSeatIsBoughtInAndAnothersSeatIsLeftAlone)
{
    // The seat record holds id, name, cash, flags and entry. The seats are set before the window
    // starts to watch the table, so its first state already contains them.
    script.setSeat(kFirstTable, 4, {kMe, "alice", 0, 0x80, 0});
    script.setSeat(kFirstTable, 1, {77, "bob", 900, 0, 0});
    Window& window = watch(kFirstTable);
    // The other player's seat is clicked first. If that click sent anything, it would stand at the
    // front of the list compared at the end.
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(1, 0);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(4, 0);
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 1; })) << room.lastMessagesText(10);
    dialogs.choice.amount = 200;
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    EXPECT_TRUE(seatedAt(window, 4, 200)) << room.lastMessagesText(10);
    EXPECT_EQ(drawn(window).seats[1].id, 77u);
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx", "cash"}),
              (std::vector<std::string>{"TableSitDownBuyInRangeRequest", "SitDown seatIdx=4 cash=200",
                                        "PlayerCommand"}));
}

TEST_F(SeatRoundTripTest, ASecondEntryTakesItsHeldSeatBackWithItsChips)
{
    // The same player has two entries at this table: entry 0 sits at seat 3 with 700 chips, and
    // entry 1 has seat 5 held with 450. The window is opened for entry 1.
    script.setSeat(kFirstTable, 3, {kMe, "alice", 700, 0, 0});
    script.setSeat(kFirstTable, 5, {kMe, "alice", 450, 0x80, 1});
    Window& window = watch(kFirstTable, 0, 1);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(5, 0);
    EXPECT_TRUE(seatedAt(window, 5, 450)) << room.lastMessagesText(10);
    // No range and no dialog are involved: the SitDown goes out with cash=0, and the 450 chips
    // come from the room's held seat.
    EXPECT_EQ(dialogs.opened, 0);
    EXPECT_EQ(sentFor(kFirstTable, {"seatIdx", "playerEntryIdx", "cash"}),
              std::vector<std::string>{"SitDown seatIdx=5 playerEntryIdx=1 cash=0"});
}

// A fast-fold re-entry the window asked for buys its held seat in afresh: the range, then the
// buy-in dialog; the remembered re-entry is used up. Another entry's re-entry leaves the seat to
// be taken back as before.
TEST_F(SeatRoundTripTest, AFastFoldReEntryBuysInAfreshAndUsesTheRememberedPairUp)
{
    script.setSeat(kFirstTable, 5, {kMe, "alice", 0, 0x80, 1});
    Window& window = watch(kFirstTable, 0x100, 1);
    model.fastFoldReentryTableId = kFirstTable;
    // The remembered re-entry is a pair of table and entry, and both have to fit the window for
    // the fresh buy-in. Here they do, with entry 1 in a window for entry 1.
    model.fastFoldReentryEntry = 1;
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(5, 0);
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 1; })) << room.lastMessagesText(10);
    // Both halves of the pair go back to 0, so a later click on the seat is no longer treated as a
    // re-entry.
    EXPECT_EQ(model.fastFoldReentryTableId, 0u);
    EXPECT_EQ(model.fastFoldReentryEntry, 0u);
    EXPECT_EQ(sentFor(kFirstTable, {"playerEntryIdx"}),
              std::vector<std::string>{"TableSitDownBuyInRangeRequest playerEntryIdx=1"});

    script.setSeat(kFirstTable + 1, 4, {kMe, "alice", 300, 0x80, 1});
    Window& other = watch(kFirstTable + 1, 0x100, 1);
    model.fastFoldReentryTableId = kFirstTable + 1;
    // The table fits but the entry does not: 2 is remembered and the window plays entry 1. So the
    // held 300 chips are taken back with a plain SitDown.
    model.fastFoldReentryEntry = 2;
    static_cast<Poker::cc::ITableWindow&>(other).takeSeat(4, 0);
    EXPECT_TRUE(seatedAt(other, 4, 300)) << room.lastMessagesText(10);
    // The count still stands at 1 from the first half, and the pair that was not used keeps its
    // entry.
    EXPECT_EQ(dialogs.opened, 1);
    EXPECT_EQ(model.fastFoldReentryEntry, 2u);
    EXPECT_EQ(sentFor(kFirstTable + 1, {"seatIdx", "playerEntryIdx"}),
              std::vector<std::string>{"SitDown seatIdx=4 playerEntryIdx=1"});
}

TEST_F(SeatRoundTripTest, ACancelledBuyInAtARapidTableGivesTheSeatBackAndClosesTheWindow)
{
    Window& window = watch(kFirstTable + 10, 0x100);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(0, 0);
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 1; })) << room.lastMessagesText(10);
    // Result 2 cancels. At a rapid table this has two effects, checked in turn below: the
    // reservation goes back to the room, and the window closes.
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 2);
    // The room frees the seat, and the window shows it free again.
    ASSERT_TRUE(eventually([&] { return drawn(window).clientIdx == 255 && drawn(window).seats[0].id == 0; }))
        << room.lastMessagesText(10);
    EXPECT_EQ(script.seats(kFirstTable + 10)[0].playerId, 0u);
    EXPECT_FALSE(window.m_sitDownPending);
    // The rapid table's window closes (with 7, which the closed window no longer holds).
    EXPECT_TRUE(eventually([&] { return !window.isValid(); }));
}

TEST_F(SeatRoundTripTest, ARefusedSitDownAsksAgainWithTheDialogEvenWithQuickSeating)
{
    Window& window = watch(kFirstTable);
    window.setQuickSeatingEnabled(true);
    window.setQuickSeatingAmountInBb(50);
    // The flag is set before the click, so the range opens the dialog although quick seating is on
    // and could have sat down with 50 bb.
    window.m_sitDownFailed = true;
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(1, 0);
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 1; })) << room.lastMessagesText(10);
    // Below the room's minimum of 40: refused, the range again, the dialog again.
    dialogs.choice.amount = 10;
    // The flag starts clear, so the second dialog must come from the room's refusal of 10. The
    // refusal sets it and the opening of the dialog clears it, which is why it reads false
    // afterwards.
    window.m_sitDownFailed = false;
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    ASSERT_TRUE(eventually([&] { return dialogs.opened == 2; })) << room.lastMessagesText(10);
    EXPECT_FALSE(window.m_sitDownFailed);
    ASSERT_FALSE(window.boxes.empty());
    EXPECT_NE(window.boxes.back().find("The buy-in must lie between 40 and 200."), std::string::npos)
        << window.boxes.back();
    // Exactly the minimum of 40 is accepted, so the lower limit is inclusive.
    dialogs.choice.amount = 40;
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    EXPECT_TRUE(seatedAt(window, 1, 40)) << room.lastMessagesText(10);
}

TEST_F(SeatRoundTripTest, MoneyAddedAndTakenBackMovesTheSeatsChips)
{
    script.setSeat(kFirstTable + 11, 2, {kMe, "alice", 120, 0, 0});
    Window& window = watch(kFirstTable + 11, 0x400);
    // The window must have heard of the seat with its 120 chips before money is added, because
    // adding needs a client that is seated in the drawn state.
    ASSERT_TRUE(seatedAt(window, 2, 120));
    window.m_cashDialogPending = true;
    window.m_sitDownPending = false;
    dialogs.choice.amount = 60;
    window.unregisterPokerDialog(dialogs.buyIn(), "/seat_cash", 1);
    // The amounts are changes and not new totals: 120 + 60 gives 180 here, and taking back 100
    // leaves 80 below.
    ASSERT_TRUE(seatedAt(window, 2, 180)) << room.lastMessagesText(10);
    window.m_returnCashDialogOpen = true;
    dialogs.returned = 100;
    window.unregisterPokerDialog(dialogs.returnCash(), "/seat_return_cash", 1);
    EXPECT_TRUE(seatedAt(window, 2, 80)) << room.lastMessagesText(10);
}

}  // namespace

}  // namespace zad_table_dialog_common_seat_room_test
