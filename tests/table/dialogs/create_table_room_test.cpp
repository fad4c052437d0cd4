// The private table form against a scripted lobby on loopback: what CreateTable carries, and
// what the form does with the lobby's Result.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/notification_pump.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_info.h"
#include "services/notification_sink.h"
#include "table/dialogs/create_table_dialog.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_create_table_room_test
{

namespace
{

using Poker::forms::CCreateTableDialog;
using zad::base::CStringUtf8;
using zad::test::fieldIs;
using zad::test::GameRoom;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;

// Upper limit in milliseconds for one wait, used both for the room's waitFor and as the default of
// spinUntil. A wait ends as soon as its condition holds, so a passing run does not spend this
// time.
constexpr int kWaitMs = 5000;

// Captures the texts the dialog would show in message boxes. Warnings and informations go into the
// same list in the order shown, so comparing boxes with a one-element vector also proves that no
// other box came up, but it does not tell which kind it was.
class RecordingForm : public CCreateTableDialog
{
public:
    using CCreateTableDialog::CCreateTableDialog;
    std::vector<std::string> boxes;

protected:
    void showWarning(const QString& text) override { boxes.push_back(text.toStdString()); }
    void showInformation(const QString& text) override { boxes.push_back(text.toStdString()); }
};

// Runs the Qt event loop on the calling thread until done() holds. The condition is tested before
// the clock, so one that is already true returns at once without handling an event. False means
// the time ran out, and callers assert on it.
bool spinUntil(const std::function<bool()>& done, int milliseconds = kWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        // processEvents returns early when nothing is pending, so the short sleep below keeps the
        // loop from using a whole core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class CreateTableRoomTest : public cdmtest::ConnectionFixture
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, hence the statics.
        // The instance check matters because another suite in the same program may have created
        // the application already, and Qt allows one at a time.
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    // The switch is set in the constructor so that it is in force before SetUp opens the
    // connection.
    CreateTableRoomTest() { guard.config()->setEnableSimpleSocket(true); }

    void SetUp() override
    {
        initValueTextConverters();
        {
            // The inner block releases the bundle's lock before the rest of the setup runs. The
            // bundle is shared by the whole process, so it is cleared first and then holds just
            // the one text that the acceptance test expects in a box.
            CStringBundleHolder& holder = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(holder.lock);
            holder.bundle.clear();
            holder.bundle.parse({"dlg.modify-table.msg-success:=The table is open"});
        }
        Poker::utils::setFormatterModel(&model);
        pump = std::make_unique<Poker::cc::CNotificationPump>(&model, false);
        pump->release();
        // Both rules stand before connectToLobby, so these requests find an answer however early
        // they arrive.
        room.addRule(RoomRule::on("GetCurrencyList").withResult({0, -1, ""}));
        room.addRule(RoomRule::on("GetTablesList").withResult({0, -1, ""}));
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // The room can see the connection before the model does, so the model's side is polled as
        // well, for at most 500 x 10 ms = 5 s.
        for (int i = 0; i < 500 && !model.lobbyServer().isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isConnected());
        model.lobbyServer().setOpened(true);
        model.lobbyServer().flushPending();
    }
    void TearDown() override
    {
        // The model goes away with the fixture after TearDown, so the pointer handed out in SetUp
        // is withdrawn here and cannot outlast it.
        Poker::utils::setFormatterModel(nullptr);
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }

    // Fills the form and presses OK.
    static void submit(CCreateTableDialog& form, const char* name, const char* password)
    {
        // The widgets are looked up by object name; renaming one in the dialog makes findChild
        // return null and the test crash here. The password goes into both fields so that they
        // match.
        form.findChild<QLineEdit*>("m_edTableName")->setText(QString::fromUtf8(name));
        form.findChild<QLineEdit*>("m_edPassword")->setText(QString::fromUtf8(password));
        form.findChild<QLineEdit*>("m_edPasswordConfirm")->setText(QString::fromUtf8(password));
        // click() runs the connected slots before it returns, so whatever the form does on OK
        // directly is visible to the caller as soon as submit returns.
        form.findChild<QPushButton*>("m_btnOk")->click();
    }

    std::size_t count(const std::string& type) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == type ? 1 : 0;
        return n;
    }

    // Only a lobby is scripted. The pump is declared after the room and is therefore destroyed
    // before it.
    GameRoom room{{RoomScript::lobbyServer()}};
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
};

TEST_F(CreateTableRoomTest, CreateTableCarriesTheFormAndResultZeroAcceptsIt)
{
    room.addRule(RoomRule::on("CreateTable").withResult({0, -1, ""}));
    // The log is captured from before the form exists until take() at the end. The text sought
    // there contains 72, the character code of 'H', the game type the form was opened with.
    zad::test::CapturedLog log;
    RecordingForm form(&model, pump.get(), 'H', nullptr);
    form.findChild<QComboBox*>("m_cmbMaxPlayers")->setCurrentIndex(0);
    submit(form, "Friday friends", "s3cret");

    const zad::test::RoomWait created = room.waitFor("lobby", "CreateTable", {}, kWaitMs);
    // This must be an assertion that stops the test, since the lines below dereference
    // created.message.
    ASSERT_TRUE(created) << room.lastMessagesText();
    EXPECT_EQ(created.message->message->valueHolder<CStringUtf8>("password").value(), "s3cret");
    const Poker::CTableInfo info =
        created.message->message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
    // The test sets just the name, the password and the first player count, which gives 6 seats.
    // The game type follows from the 'H' given to the constructor, and the other values are what
    // the form sends when left alone.
    EXPECT_EQ(info.m_id, 0u);
    EXPECT_EQ(info.m_gameType, 'H');
    EXPECT_EQ(info.m_name, CStringUtf8("Friday friends"));
    EXPECT_EQ(info.m_blinds[0], 10000);
    EXPECT_EQ(info.m_blinds[1], 20000);
    EXPECT_EQ(info.m_seats, 6u);
    EXPECT_EQ(info.m_speed, 5u);
    EXPECT_EQ(info.m_potType, 'U');
    EXPECT_EQ(info.m_balancedMode, '_');
    // 0xA is binary 1010, so bits 1 and 3 must both be clear; the other flag bits are not checked.
    EXPECT_EQ(info.m_flags & 0xAu, 0u);

    // A QDialog's result starts as Rejected, so this wait cannot succeed before the form has
    // accepted.
    ASSERT_TRUE(spinUntil([&] { return form.result() == QDialog::Accepted; })) << room.lastMessagesText();
    EXPECT_EQ(form.boxes, std::vector<std::string>{"The table is open"});
    // The list comes from the application server, which this room has not: the attempt is logged.
    EXPECT_NE(log.take().find("requestTablesList( 72"), std::string::npos) << "the lobby's tab is refreshed";
}

TEST_F(CreateTableRoomTest, ATableOfAnotherGameAsksForNoList)
{
    room.addRule(RoomRule::on("CreateTable").withResult({0, -1, ""}));
    RecordingForm form(&model, pump.get(), 'H', nullptr);
    QComboBox* games = form.findChild<QComboBox*>("m_cmbGameType");
    // The item data are the game letters as int, so the lookup value must be an int too. findData
    // gives -1 for a missing entry, and setCurrentIndex(-1) would leave the box with no selection.
    games->setCurrentIndex(games->findData(QVariant(static_cast<int>('O'))));
    // Capturing starts after the form is built, so a list request made during construction would
    // not count against the check at the end.
    zad::test::CapturedLog log;
    submit(form, "Omaha night", "s3cret");
    // Acceptance is awaited first, because the missing log line proves something only once the
    // Result has been handled.
    ASSERT_TRUE(spinUntil([&] { return form.result() == QDialog::Accepted; })) << room.lastMessagesText();
    const zad::test::RoomWait created = room.waitFor("lobby", "CreateTable", {}, kWaitMs);
    ASSERT_TRUE(created);
    // The form was opened with 'H', so 'O' here shows that the chosen entry decides the type sent.
    EXPECT_EQ(
        created.message->message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value().m_gameType,
        'O');
    EXPECT_EQ(log.take().find("requestTablesList"), std::string::npos);
}

TEST_F(CreateTableRoomTest, ResultOneShowsTheServersTextAndGivesOkBack)
{
    room.addRule(RoomRule::on("CreateTable").withResult({1, -1, "That name is taken"}));
    RecordingForm form(&model, pump.get(), 'H', nullptr);
    QPushButton* ok = form.findChild<QPushButton*>("m_btnOk");
    submit(form, "Friday friends", "s3cret");
    // No Qt events run between the click and this check. Without it, the wait below would also
    // pass if the button had never been disabled.
    ASSERT_FALSE(ok->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return ok->isEnabled(); })) << room.lastMessagesText();
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The refusal text is read from the form's sink, not from boxes.
    EXPECT_EQ(form.sink().lastErrorText(), CStringUtf8("That name is taken"));
}

}  // namespace

}  // namespace zad_create_table_room_test
