// The program's seat money dialogs at the scripted room: the room's reservation brings the range
// that opens the real buy-in dialog over the table window; its OK sends the SitDown whose fields
// the room reads back and the room's seat shows in the window, its Cancel gives the seat back;
// the real return-cash dialog's OK sends the money back and the seat's chips go down; a player
// with no play chips buys in at a play-chip table from the own dollars, at the room's rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <QtTest/QTest>

#include "app/game_options_holder.h"
#include "base/critical_section.h"
#include "client/program_seat_money_dialogs.h"
#include "config/core/string_bundle.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "tests/client/seat_dialogs_on_screen.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/seat_room_fixture.h"

namespace
{

// The messages but the seat boxes' PlayerCommand states.
std::vector<std::string> withoutPlayerCommands(std::vector<std::string> sent)
{
    sent.erase(std::remove(sent.begin(), sent.end(), std::string("PlayerCommand")), sent.end());
    return sent;
}

using namespace seatroom;
using namespace seatdialogs;
using Poker::forms::CSeatCashDialog;
using Poker::forms::CSeatReturnCashDialog;
using zad::base::CStringUtf8;

class ProgramSeatMoneyRoomTest : public SeatRoundTripFixture
{
protected:
    using SeatRoundTripFixture::SeatRoundTripFixture;
    void SetUp() override
    {
        SeatRoundTripFixture::SetUp();
        if (HasFatalFailure())
            return;
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        // The stakes the dialogs read of the tables: the room's buy-in range.
        for (std::uint32_t i = 0; i < kTables; ++i) model.tables().setBuyInRange(kFirstTable + i, 40, 200);
        dialogs = std::make_unique<Poker::main::CProgramSeatMoneyDialogs>(&model, feed, application);
        Poker::forms::ISeatMoneyDialogs::install(dialogs.get());
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(widget);
            if (dynamic_cast<CSeatCashDialog*>(window) != nullptr ||
                dynamic_cast<CSeatReturnCashDialog*>(window) != nullptr)
                widget->close();
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::ISeatMoneyDialogs::install(nullptr);
        SeatRoundTripFixture::TearDown();
        dialogs.reset();
    }

    Poker::gui::CGameOptionsHolder application;
    std::unique_ptr<Poker::main::CProgramSeatMoneyDialogs> dialogs;
};

TEST_F(ProgramSeatMoneyRoomTest, TheReservationOpensTheBuyInDialogWhoseOkSeatsThePlayer)
{
    Window& window = watch(kFirstTable);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(2, 0);
    ASSERT_TRUE(eventually([] { return shown<CSeatCashDialog>() != nullptr; })) << room.lastMessagesText(10);
    CSeatCashDialog* dialog = shown<CSeatCashDialog>();
    EXPECT_EQ(dialog->mode(), Poker::forms::SeatCashMode::SitDown);
    EXPECT_EQ(dialog->seatCashRange().minAmount, 40);
    EXPECT_EQ(dialog->seatCashRange().maxAmount, 200);
    type(dialog->moneyEdit(), "1.5");
    dialog->okButton()->click();
    EXPECT_TRUE(seatedAt(window, 2, 150)) << room.lastMessagesText(10);
    EXPECT_FALSE(window.m_cashDialogPending);
    // The seat's boxes send their states once seated (PlayerCommand): the seating is what counts here.
    EXPECT_EQ(withoutPlayerCommands(sentFor(kFirstTable, {"seatIdx", "cash", "useCurrencyConversion", "srcCurrencyId",
                                                          "acceptedExchangeRate", "acceptedPrecision"})),
              (std::vector<std::string>{"ReserveSeat seatIdx=2", "TableSitDownBuyInRangeRequest",
                                        "SitDown seatIdx=2 cash=150 useCurrencyConversion=0 srcCurrencyId=0 "
                                        "acceptedExchangeRate=100000 acceptedPrecision=5"}));
}

TEST_F(ProgramSeatMoneyRoomTest, TheBuyInDialogsCancelGivesTheSeatBack)
{
    Window& window = watch(kFirstTable + 1);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(3, 0);
    ASSERT_TRUE(eventually([] { return shown<CSeatCashDialog>() != nullptr; })) << room.lastMessagesText(10);
    shown<CSeatCashDialog>()->cancelButton()->click();
    ASSERT_TRUE(eventually([&] { return drawn(window).clientIdx == 255 && drawn(window).seats[3].id == 0; }))
        << room.lastMessagesText(10);
    EXPECT_EQ(script.seats(kFirstTable + 1)[3].playerId, 0u);
    EXPECT_EQ(sentFor(kFirstTable + 1, {"seatIdx"}),
              (std::vector<std::string>{"ReserveSeat seatIdx=3", "TableSitDownBuyInRangeRequest", "UnreserveSeat"}));
}

TEST_F(ProgramSeatMoneyRoomTest, TheReturnCashDialogsOkTakesTheMoneyOffTheSeat)
{
    script.setSeat(kFirstTable + 11, 2, {kMe, "alice", 120, 0, 0});
    Window& window = watch(kFirstTable + 11, 0x400);
    ASSERT_TRUE(seatedAt(window, 2, 120));
    ASSERT_TRUE(eventually([&] { return window.canReturnMoney(); }));
    ASSERT_NE(openReturnCash(window), nullptr);
    CSeatReturnCashDialog* dialog = shown<CSeatReturnCashDialog>();
    ASSERT_NE(dialog, nullptr);
    // Above the minimum buy-in of 40.
    EXPECT_TRUE(eventually([&] { return dialog->availableAmount() == 80; })) << dialog->availableAmount();
    type(dialog->moneyEdit(), "0.5");
    dialog->okButton()->click();
    EXPECT_TRUE(seatedAt(window, 2, 70)) << room.lastMessagesText(10);
    EXPECT_FALSE(window.m_returnCashDialogOpen);
    EXPECT_EQ(sentFor(kFirstTable + 11, {"playerId", "amount"}),
              std::vector<std::string>{"TableMoneyReturn playerId=1001 amount=50"});
}

// The player holds dollars only; the tables play for play chips, which the room's rate gives at
// 25 a cent.
zad::test::RoomScriptOptions playChipOptions()
{
    zad::test::RoomScriptOptions options = scriptOptions();
    options.balances = {{'R', 150000}, {'P', 0}};
    for (auto& table : options.tables) table.moneyType = 'P';
    return options;
}

class ProgramSeatMoneyConversionRoomTest : public ProgramSeatMoneyRoomTest
{
protected:
    ProgramSeatMoneyConversionRoomTest() : ProgramSeatMoneyRoomTest(playChipOptions()) {}
};

TEST_F(ProgramSeatMoneyConversionRoomTest, TheBuyInIsPaidFromTheOwnCurrencyAtTheRoomsRate)
{
    Window& window = watch(kFirstTable + 2);
    static_cast<Poker::cc::ITableWindow&>(window).takeSeat(1, 0);
    ASSERT_TRUE(eventually([] { return shown<CSeatCashDialog>() != nullptr; })) << room.lastMessagesText(10);
    CSeatCashDialog* dialog = shown<CSeatCashDialog>();
    // The dialog asks the room for the rates as it opens.
    ASSERT_TRUE(eventually([&] { return dialog->useConversion(); })) << room.lastMessagesText(10);
    grab(*dialog, "program_seat_cash_converted");
    type(dialog->moneyEdit(), "120");
    dialog->okButton()->click();
    EXPECT_TRUE(seatedAt(window, 1, 120)) << room.lastMessagesText(10);
    EXPECT_EQ(withoutPlayerCommands(sentFor(kFirstTable + 2, {"cash", "useCurrencyConversion", "srcCurrencyId",
                                                              "acceptedExchangeRate", "acceptedPrecision"}))
                  .back(),
              "SitDown cash=120 useCurrencyConversion=1 srcCurrencyId=1 acceptedExchangeRate=2500000 "
              "acceptedPrecision=5");
}

}  // namespace
