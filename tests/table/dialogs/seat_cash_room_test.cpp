// The buy-in dialog's results as the table window sends them: a data model connected to a
// scripted room on loopback, the dialog accepted or cancelled, and the SitDown and UnreserveSeat
// fields read back at the room. The test stands for the table window's part (the reservation that
// opens the dialog and the requests after its close), which the table window takes over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_cash_host.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_cash_room_test
{

namespace
{

using Poker::forms::CSeatCashDialog;
using Poker::forms::CSeatCashRange;
using Poker::forms::SeatCashMode;
using zad::base::CStringUtf8;
using zad::test::RoomRule;

// The longest wait for a message at the room or for a change in the dialog, in milliseconds. A
// wait ends as soon as its condition holds, so a generous limit costs time only on failure.
constexpr int kWaitMs = 3000;
constexpr std::uint32_t kPlayer = 4242;
constexpr std::uint32_t kTable = 31;
// The seat is known only to the table window's part, which adds it to the SitDown request. The
// dialog is not told about it.
constexpr std::int32_t kSeat = 3;

// Handles events until the condition holds or the time is up, then returns whether it held. The
// network replies and the dialogs both depend on this loop running. The steady clock keeps the
// limit right if the system time is changed.
bool spinUntil(const std::function<bool()>& done, int milliseconds = kWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A short rest per round, so that the loop does not take a whole core while it waits for
        // the loopback connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Counts forms of type T among the top-level windows, hidden ones included.
template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

// The table window's part around the dialog: its holder and options, and on the close the
// request the dialog's results make (SitDown after OK, UnreserveSeat after anything else).
class TableWindowPart : public Poker::gui::CPokerDialogsHolder, public Poker::forms::ISeatCashHost
{
public:
    explicit TableWindowPart(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    // One object is both host and holder, so the dialog's close comes straight back to
    // unregisterPokerDialog below.
    Poker::gui::CPokerDialogsHolder* seatDialogsHolder() override { return this; }
    Poker::gui::CGameOptionsHolder& tableOptions() override { return m_table; }
    Poker::gui::CGameOptionsHolder& applicationOptions() override { return m_application; }
    void openCashierHTMLDialog(std::int32_t, const CStringUtf8&) override {}

    // Turns the dialog's result into the request to the room. This happens before the base class
    // is called, because amount, rate and conversion are read from the dialog.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                               std::int32_t result) override
    {
        // Dialogs of another kind, and a buy-in opened to add cash, pass through without a
        // request: they hold no reservation to use or to give back.
        if (auto* buyIn = dynamic_cast<CSeatCashDialog*>(dialog);
            buyIn != nullptr && buyIn->mode() == SeatCashMode::SitDown)
        {
            if (result == 1)
            {
                const auto& rate = buyIn->exchangeRate();
                // Without conversion the source currency is sent as 0. The rate and its precision
                // are sent either way, and the conversion flag tells whether they count.
                m_model.requestSitDown(kTable, 1, kSeat, buyIn->amount(), CStringUtf8(),
                                       buyIn->useConversion(), buyIn->useConversion() ? rate.cf() : 0,
                                       rate.er(), rate.prec(), false, 0, {}, nullptr);
            }
            else
                m_model.requestUnreserve(kTable, nullptr);
        }
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

private:
    Poker::cdm::CClientDataModel& m_model;
    Poker::gui::CGameOptionsHolder m_table;
    Poker::gui::CGameOptionsHolder m_application;
};

// Each test has its own scripted room with a lobby and one game server, and a model connected to
// both. SetUp returns only when the game server has seen the login and the connection has its
// protocol version, so a request made by a test can go out at once.
class SeatCashRoomTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The inner block ends the lock before the connection is made. The waits below run the
            // event loop, and the strings must not stay locked during that time.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        initValueTextConverters();
        // A process-wide setting that has to be in place before the first connection opens.
        // TearDown restores the former value.
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(true);
        model.playerState().setPlayerId(kPlayer);
        model.loginState().setLoggedIn(true);
        // The rules have to exist before connecting, as the logins arrive during the connection.
        // Both servers answer with the player's id.
        for (const char* server : {"lobby", "game1"})
            room.addRule(RoomRule::on("Login").at(server).withResult(
                zad::test::RoomResult{2, -1, std::to_string(kPlayer)}));
        // The lambda is needed because the default time limit of spinUntil is lost when the
        // function is passed on as a plain callable.
        gameServer = managertest::connectToRoom(
            model, room, [](const std::function<bool()>& done) { return spinUntil(done); });
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        ASSERT_TRUE(room.waitFor("game1", "Login", {}, kWaitMs)) << room.lastMessagesText();
        ASSERT_TRUE(spinUntil(
            [&]
            {
                // Fetched again on each round, since the connection may not exist yet when the
                // waiting starts.
                Poker::cdm::CConnection* connection = gameServer->getConnection();
                return connection != nullptr && connection->protocolVersion() == 248;
            }))
            << (gameServer->getConnection() != nullptr ? gameServer->getConnection()->protocolVersion() : 0);

        addCurrency(1, 'R', "Euro");
        addCurrency(3, 'D', "Dollar");
        Poker::CTableInfoPermanent permanent;
        permanent.m_name = "Riverside";
        permanent.m_moneyType = 'R';
        permanent.m_gameType = 'H';
        permanent.m_potType = 'U';
        permanent.m_blinds = {50, 100};
        model.tables().setTablePermanent(kTable, permanent);
        Poker::CTableInfoState state;
        // Assigns the table to game server 1. The tests then expect its requests at "game1" and
        // not at the lobby.
        state.m_gameServerId = 1;
        model.tables().setTableState(kTable, state);
        model.tables().setBuyInRange(kTable, 2000, 10000);
    }
    void TearDown() override
    {
        // Closing a dialog that is still open counts as a cancel and makes the window's part send
        // its request, so this comes before the server reference is released.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (dynamic_cast<CSeatCashDialog*>(Poker::scl::IWindow::fromObject(widget)) != nullptr)
                widget->close();
        }
        spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }, 500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gameServer = Poker::cdm::CServerRef();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    // Both currencies have two decimals, so an entered 45.5 stands for 4550.
    void addCurrency(std::uint32_t id, int moneyType, const char* name)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setName(name);
        currency.setPrec(2);
        currency.setPrecShow(2);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        model.currencies().updateCurrency(currency);
    }

    CSeatCashDialog* openSitDown()
    {
        auto* dialog = new CSeatCashDialog(&model, nullptr, window, kTable, 0,
                                           CSeatCashRange{2000, 10000, 60, zad::base::utcNowAsString()},
                                           SeatCashMode::SitDown, zad::base::utcNowAsString());
        dialog->createDialog(nullptr);
        if (!dialog->isValid())
            return nullptr;
        dialog->setWindowModality(false, false);
        dialog->showWindow(true);
        QCoreApplication::processEvents();
        return dialog;
    }

    // The members depend on each other in this order: the window's part refers to the model, and
    // the model is connected to the room. Destruction runs backwards, so each goes before the one
    // it uses.
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cdm::CServerRef gameServer;
    TableWindowPart window{model};

private:
    // Read when the fixture is constructed, which is before SetUp switches the setting on.
    bool m_simpleSocket = Poker::common::CPokerConfiguration::instance()->enableSimpleSocket();
};

TEST_F(SeatCashRoomTest, AcceptedBuyInPaidByConversionSendsItsSitDownFields)
{
    // The account is kept in Dollar and the table plays in Euro. 400 at a rate of 1.5 gives 600,
    // enough for any buy-in up to the maximum of 100.
    Poker::cdm::CUserAccountInfo account;
    account.preferedCurrencyId = 3;
    model.playerState().setAccountInfo(account);
    model.playerState().setBalance('D', 40000);
    Poker::CCurrencyExchangeRateInfo rate;
    rate.setCf(3);
    rate.setCt(1);
    rate.setEr(150000);
    rate.setPrec(5);
    model.exchangeRates().setRate(rate);
    CSeatCashDialog* dialog = openSitDown();
    ASSERT_NE(dialog, nullptr);
    // The dialog takes up the rate on this notification. Without it OK would stay disabled and no
    // SitDown would be sent.
    dialog->handleNotification(Poker::cdm::CNotification(80, std::uint32_t{0}));
    ASSERT_TRUE(dialog->useConversion());
    auto* line = qobject_cast<QLineEdit*>(dialog->moneyEdit()->object());
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, "45.5");
    dialog->okButton()->click();
    const zad::test::RoomWait sitDown =
        room.waitFor("game1", "SitDown", zad::test::fieldIs("tableId", "31"), kWaitMs);
    ASSERT_TRUE(sitDown) << room.lastMessagesText();
    const zad::test::RoomMessage& sent = *sitDown.message;
    // The cash is the typed 45.5 in the table's currency, not the converted Dollar amount. The
    // room gets the rate unscaled, as 150000 with 5 decimals.
    EXPECT_EQ(sent.field("cash"), "4550");
    EXPECT_EQ(sent.field("useCurrencyConversion"), "1");
    EXPECT_EQ(sent.field("srcCurrencyId"), "3");
    EXPECT_EQ(sent.field("acceptedExchangeRate"), "150000");
    EXPECT_EQ(sent.field("acceptedPrecision"), "5");
}

TEST_F(SeatCashRoomTest, CancelledBuyInGivesTheSeatBack)
{
    model.playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown();
    ASSERT_NE(dialog, nullptr);
    // Cancel closes the dialog with a result other than 1, which the window's part answers with a
    // request to unreserve.
    dialog->cancelButton()->click();
    const zad::test::RoomWait unreserve =
        room.waitFor("game1", "UnreserveSeat", zad::test::fieldIs("tableId", "31"), kWaitMs);
    ASSERT_TRUE(unreserve) << room.lastMessagesText();
    // Looked for after UnreserveSeat has arrived, so a SitDown sent before it would already be
    // found. The short wait is meant to run out and covers one that comes late.
    EXPECT_FALSE(room.waitFor("game1", "SitDown", {}, 100));
}

}  // namespace

}  // namespace zad_seat_cash_room_test
