// The program's seat money dialogs under a table window: a buy-in range opens the real buy-in
// dialog over the window, whose close the window hears and reads; the window opens the real
// return-cash dialog and reads the amount taken back at its close; an uninstalled program
// leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <QtTest/QTest>

#include "app/game_options_holder.h"
#include "base/critical_section.h"
#include "client/program_seat_money_dialogs.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "tests/client/seat_dialogs_on_screen.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_window.h"

namespace
{

using namespace commontest;
using namespace seatdialogs;
using Poker::forms::CSeatCashChoice;
using Poker::forms::CSeatCashDialog;
using Poker::forms::ISeatMoneyDialogs;
using zad::base::CStringUtf8;

// Both the model's player id and the drawn seat's id take this value, so the window can tell the
// seat as the player's own.
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kTable = 31;
constexpr std::uint32_t kSeat = 3;

using Window = CommonTestWindow<WidgetsEnd>;

// Pumps the event loop in slices of up to 10 ms until the condition holds or 3 seconds pass, so a
// failing test reports false and does not hang. The condition is asked once more at the end, so it
// must be cheap and free of side effects, and one that came true in the last slice still counts.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

CSeatCashDialog* shownBuyIn()
{
    return shown<CSeatCashDialog>();
}

// Builds the range as the room would send it: message 192 inside a notification that takes the
// message over by move. Amounts are in hundredths, so 3000 stands for 30.00. The holders are
// typed, and the two amounts are 64-bit while the validity in seconds is a plain unsigned int.
std::unique_ptr<Poker::cdm::CNotification> buyInRange(std::int64_t min, std::int64_t max)
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 192);
    message->valueHolder<long long>("minAmount").setValue(min);
    message->valueHolder<long long>("maxAmount").setValue(max);
    message->valueHolder<unsigned int>("secondsRangeValid").setValue(60);
    auto notification = std::make_unique<Poker::cdm::CNotification>(1);
    notification->setMessage(std::move(message));
    return notification;
}

// The program's dialogs, recording the choices the window reads.
class RecordingDialogs : public Poker::main::CProgramSeatMoneyDialogs
{
public:
    using CProgramSeatMoneyDialogs::CProgramSeatMoneyDialogs;
    // Lets the real dialogs do the reading and stores only what was read successfully. A refused
    // read leaves no entry, so an empty list means that the window has not obtained a choice.
    bool seatCashChoice(Poker::gui::IPokerDialog* dialog, CSeatCashChoice& choice) override
    {
        const bool read = CProgramSeatMoneyDialogs::seatCashChoice(dialog, choice);
        if (read)
            choices.push_back(choice);
        return read;
    }
    // The same recording for the money taken back; a refused read adds nothing, which lets a test
    // compare the whole list.
    bool returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount) override
    {
        const bool read = CProgramSeatMoneyDialogs::returnCashAmount(dialog, amount);
        if (read)
            returned.push_back(amount);
        return read;
    }
    std::vector<CSeatCashChoice> choices;
    std::vector<std::int64_t> returned;
};

class ProgramSeatMoneyDialogsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is filled under its own lock. The
            // inner block ends the lock before the rest of the set-up runs.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        model.playerState().setPlayerId(kMe);
        // In hundredths of the table's money type 'R': 500.00. The last test reads this same 50000
        // back as the dialog's available balance.
        model.playerState().setBalance('R', 50000);
        Poker::CCurrencyInfo currency;
        currency.setId(1);
        currency.setMt('R');
        currency.setName("Euro");
        currency.setPrec(2);
        currency.setPrecShow(2);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        model.currencies().updateCurrency(currency);
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = kTable;
        permanent.m_name = "Riverside";
        permanent.m_moneyType = 'R';
        permanent.m_gameType = 'H';
        permanent.m_potType = 'U';
        permanent.m_blinds = {50, 100};
        model.tables().setTablePermanent(kTable, permanent);
        // This range differs on purpose from the 3000 to 8000 that the buy-in tests send, so a
        // dialog showing 3000 and 8000 must have taken them from the message and not from the
        // table cache. The minimum of 2000 is what the return-cash test counts with.
        model.tables().setBuyInRange(kTable, 2000, 10000);
        // Only a pointer is handed over; the fixture keeps the object, and TearDown installs null
        // before the fixture's members go.
        ISeatMoneyDialogs::install(&dialogs);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave its dialog on screen, so both kinds
        // are closed here. The dialogs stand over the table window and therefore have to go before
        // it does.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<CSeatCashDialog*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ||
                dynamic_cast<Poker::forms::CSeatReturnCashDialog*>(Poker::scl::IWindow::fromObject(widget)) !=
                    nullptr)
                widget->close();
        QCoreApplication::processEvents();
        // Processing events does not by itself guarantee that objects waiting for deleteLater are
        // destroyed; sending the deferred deletes explicitly removes the closed dialogs before the
        // window is reset below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        ISeatMoneyDialogs::install(nullptr);
    }

    // The window of the table with the player's seat drawn: reserved, or taken with that cash.
    Window& open(std::uint32_t flags = 0, std::int64_t seatCash = -1)
    {
        Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        info.m_id = kTable;
        info.m_flags = flags;
        window = std::make_unique<Window>(&model, info, &holder, CommonWindowOptions{});
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->seats[kSeat].id = kMe;
        // The default of -1 gives a reserved seat with no cash and leaves clientIdx as the state
        // made it. Zero or more gives a taken seat: open(0x400, 5000) clears the reserved flag,
        // puts 5000 on seat 3 and makes it the client's seat. A cash of 0 therefore still means a
        // taken seat.
        state->seats[kSeat].flags = seatCash < 0 ? Poker::CBaseSeat::kReserved : 0;
        state->seats[kSeat].cash = seatCash < 0 ? 0 : seatCash;
        if (seatCash >= 0)
            state->clientIdx = kSeat;
        state->tableId = window->tableKey();
        // The qualified call picks the gameData() of ITableDialogBase, whatever the window's other
        // classes declare under that name.
        window->Poker::gui::ITableDialogBase::gameData()->setGameState(state);
        window->chosenSeat = kSeat;
        QCoreApplication::processEvents();
        return *window;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CGameOptionsHolder application;
    // Declared after the model and the options because it is built from both; members are
    // destroyed in reverse order, so it also goes before them. There is no feed here, hence the
    // null: the tests hand the range to the window themselves.
    RecordingDialogs dialogs{&model, nullptr, application};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

TEST_F(ProgramSeatMoneyDialogsTest, ABuyInRangeOpensTheBuyInDialogWhoseCloseTheWindowReads)
{
    Window& table = open();
    table.onBuyInRange(*buyInRange(3000, 8000));
    CSeatCashDialog* dialog = shownBuyIn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), Poker::forms::SeatCashMode::SitDown);
    EXPECT_EQ(dialog->tableId(), kTable);
    EXPECT_EQ(dialog->seatCashRange().minAmount, 3000);
    EXPECT_EQ(dialog->seatCashRange().maxAmount, 8000);
    EXPECT_TRUE(table.m_cashDialogPending);
    // A second range while the dialog is open opens no other.
    table.onBuyInRange(*buyInRange(3000, 8000));
    // Counts visible dialogs only, since a closed one may stay among the top-level widgets until
    // its deferred delete runs.
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        open += dynamic_cast<CSeatCashDialog*>(Poker::scl::IWindow::fromObject(widget)) != nullptr &&
                        widget->isVisible()
                    ? 1
                    : 0;
    EXPECT_EQ(open, 1);

    grab(*dialog, "program_seat_cash");
    // Typed in whole units and read in hundredths: "45" becomes 4500, which lies inside the range
    // of 3000 to 8000.
    type(dialog->moneyEdit(), "45");
    dialog->okButton()->click();
    // The window heard the close and read the amount typed: the buy-in is no longer pending.
    EXPECT_TRUE(spinUntil([&] { return !table.m_cashDialogPending; }));
    EXPECT_TRUE(spinUntil([] { return shownBuyIn() == nullptr; }));
    // Has to be an assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(dialogs.choices.empty());
    EXPECT_EQ(dialogs.choices.back().amount, 4500);
    EXPECT_FALSE(dialogs.choices.back().useConversion);
}

TEST_F(ProgramSeatMoneyDialogsTest, TheChoiceAndTheAmountAreReadOnlyFromTheirOwnDialogs)
{
    Window& table = open();
    table.onBuyInRange(*buyInRange(3000, 8000));
    CSeatCashDialog* buyIn = shownBuyIn();
    ASSERT_NE(buyIn, nullptr);
    // A start value that no read would give, so the check after the refused call shows that the
    // output was left untouched. The 77 below does the same for the choice.
    std::int64_t amount = -1;
    EXPECT_FALSE(dialogs.returnCashAmount(buyIn, amount));
    EXPECT_EQ(amount, -1);
    // Made directly and not through the window, so the window does not track it and the test
    // deletes it itself.
    auto* returnCash = new Poker::forms::CSeatReturnCashDialog(&model, nullptr, &table, kTable);
    CSeatCashChoice choice;
    choice.amount = 77;
    EXPECT_FALSE(dialogs.seatCashChoice(returnCash, choice));
    EXPECT_EQ(choice.amount, 77);
    EXPECT_TRUE(dialogs.returnCashAmount(returnCash, amount));
    // Nothing was typed, yet the read succeeds: the amount moves from -1 to 0, which tells "no
    // money" apart from "not this kind of dialog".
    EXPECT_EQ(amount, 0);
    delete returnCash;
    EXPECT_FALSE(dialogs.returnCashAmount(returnCash, amount));
    EXPECT_FALSE(dialogs.seatCashChoice(nullptr, choice));
}

TEST_F(ProgramSeatMoneyDialogsTest, TheReturnCashDialogOpensOverTheWindowWhichReadsTheAmountAtItsClose)
{
    // Seated with 5,000 at a table that lets money go back, whose minimum buy-in is 2,000.
    Poker::CTablePlayerInfo row;
    row.m_playerId = kMe;
    row.m_seatIdx = kSeat;
    row.m_cash = 5000;
    // The model's list of seated players gets the same 5000 as the drawn seat, so that both
    // sources of the seat's cash agree.
    model.tables().setSeatedPlayers(kTable, {row});
    Window& table = open(0x400, 5000);
    ASSERT_TRUE(table.canReturnMoney());
    Poker::gui::IPokerDialog* made = openReturnCash(table);
    ASSERT_NE(made, nullptr);
    // While the dialog is open the window reports that money cannot be returned, which keeps a
    // second one from being offered.
    EXPECT_FALSE(table.canReturnMoney());
    auto* dialog = shown<Poker::forms::CSeatReturnCashDialog>();
    ASSERT_EQ(dialog, made);
    EXPECT_EQ(dialog->tableId(), kTable);
    // What may be taken back is the cash above the minimum buy-in: 5000 - 2000 = 3000. The 12
    // typed below is 1200 and fits within it.
    EXPECT_EQ(dialog->availableAmount(), 3000);

    grab(*dialog, "program_seat_return_cash");
    type(dialog->moneyEdit(), "12");
    dialog->okButton()->click();
    EXPECT_TRUE(spinUntil([&] { return !table.m_returnCashDialogOpen; }));
    EXPECT_TRUE(spinUntil([] { return shown<Poker::forms::CSeatReturnCashDialog>() == nullptr; }));
    // Comparing the whole list also proves that the window read the amount exactly once.
    EXPECT_EQ(dialogs.returned, std::vector<std::int64_t>{1200});
}

// The program installs its dialogs before its manager makes the data model: a dialog reads the
// model there is when it opens, with the table's stakes and the player's balance.
TEST_F(ProgramSeatMoneyDialogsTest, ADialogReadsTheDataModelMadeAfterTheDialogsWereInstalled)
{
    Poker::cdm::CClientDataModel* current = nullptr;
    // The first function captures the variable by reference, so it gives null now and the model
    // once that is assigned below. Capturing by value would freeze the null.
    RecordingDialogs late{{[&current] { return current; }, [] { return nullptr; }}, application};
    // Takes the place of the fixture's dialogs, so the window's reads are recorded in this
    // object's lists.
    ISeatMoneyDialogs::install(&late);
    current = &model;
    Window& table = open();
    table.onBuyInRange(*buyInRange(3000, 8000));
    CSeatCashDialog* dialog = shownBuyIn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rules().availableBalance(), 50000);
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    dialog->okButton()->click();
    EXPECT_TRUE(spinUntil([&] { return !table.m_cashDialogPending; }));
    ASSERT_FALSE(late.choices.empty());
    // Nothing was typed, so the amount is the one the dialog opened with: the minimum of the range
    // sent, 3000, and not the table's own 2000.
    EXPECT_EQ(late.choices.back().amount, 3000);
}

}  // namespace
