/*
 * Drives the dialog that finds a tournament by its number, from the keys typed into its edit to
 * the lobby asked for once the answer arrives. The tests run the dialog modally and play the user
 * from timers that fire inside the modal loop. The fixture builds an application manager on a
 * temporary folder; its data model and pump feed the dialog, and a helper records the lobby
 * requests. One test also logs in to a scripted room on the loopback address, to see what OK
 * sends.
 */
#include "lobby/shell/find_tournament.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/critical_section.h"
#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_find_tournament_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CFindTournament;
using zad::test::RoomScript;

// The application's window maker: the tournament lobbies asked for.
class LobbyHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Records the request and makes no window, so the caller gets null.
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t registered,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        opened.emplace_back(tournamentId, registered);
        return nullptr;
    }
    // Tournament id and registered value of each request, in call order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;
};

using FindDialog = Skinned<CFindTournament>;

// A set-up that fails: its message is a text key.
class FailingFind : public FindDialog
{
public:
    using FindDialog::FindDialog;
    void setupControls() override { throw std::runtime_error("dlg.find-tournament.caption"); }
};

// Order matters at both ends: the settings paths and the skin are set before the application
// manager is made, and the manager goes before the base fixture is torn down.
class FindTournamentTest : public ShellTest
{
protected:
    void SetUp() override
    {
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is shared by the whole process, so the old value is kept for TearDown
        // to put back. It is read before the assertion below because TearDown runs even when SetUp
        // fails.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        ASSERT_TRUE(m_dir.isValid());
        // setPath affects only QSettings objects made later, so both calls must precede the
        // application manager.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(&helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                       m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
    }
    void TearDown() override
    {
        // Objects queued with deleteLater are deleted here, while the manager and its data model
        // still exist. Without this line they would outlive both.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }

    // Connects to the port the room opened for its lobby and hands on notifications until the
    // login state is configured. False means that five seconds passed without that, so the caller
    // must assert on the result.
    bool connect(zad::test::GameRoom& room)
    {
        appModel().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return appModel().loginState().isConfigured();
            },
            5000);
    }

    // Runs the dialog modally; `steps` runs once the dialog is up and must close it.
    static std::int32_t run(CFindTournament& dialog, const std::function<void()>& steps)
    {
        // A zero timer fires only once an event loop runs, so the steps start inside runModal's
        // loop. A failed ASSERT returns from `steps` alone, and without the close after it
        // runModal would never come back.
        QTimer::singleShot(0, [&] {
            steps();
            // A step that failed leaves the dialog open: it goes with -1.
            if (dialog.isValid() && dialog.isVisible())
                dialog.close(-1);
        });
        // The value the dialog was closed with: 0 from Cancel, 1 from the awaited notice, -1 when
        // the steps left it open.
        return dialog.runModal(nullptr, false);
    }

    // Goes from the edit to its window interface and from there to the Qt widget. Either cast can
    // give null, so the tests assert on the result before typing.
    static QLineEdit* lineOf(CFindTournament& dialog)
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog.idEdit());
        return window != nullptr ? qobject_cast<QLineEdit*>(window->object()) : nullptr;
    }

    // Makes the cache look as if the tournament's details had already arrived. The registered
    // value stored here is the one the lobby request must carry later.
    void putTournament(std::uint32_t id, std::int32_t registered)
    {
        Poker::cdm::CTournamentsCache& cache = appModel().tournaments();
        // Held until the function returns, because the entry is a reference into the cache and is
        // still being filled in after the lookup.
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& entry = cache.findOrCreateTournament(id);
        entry.record.m_id = id;
        entry.record.m_playerRegistered = registered;
        entry.hasDetails = true;
    }

    // Declared before the manager that gets its address: members are destroyed in reverse order,
    // so the helper outlives it.
    LobbyHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    bool m_simpleSocket = false;

private:
    // Holds the settings, program and run folders. It is removed with the fixture, after TearDown
    // has ended the application.
    QTemporaryDir m_dir;
};

TEST_F(FindTournamentTest, TheSkinPlacesTheControlsWithTheirTextsAndIds)
{
    FindDialog dialog(skin(), &appModel(), app->notificationPump());
    const std::int32_t result = run(dialog, [&] {
        EXPECT_EQ(str(dialog.text()), "Find tournament");
        auto* ok = dynamic_cast<Poker::scl::IWindow*>(&dialog.okButton());
        auto* cancel = dynamic_cast<Poker::scl::IWindow*>(&dialog.cancelButton());
        auto* info = dynamic_cast<Poker::scl::IWindow*>(&dialog.infoLabel());
        ASSERT_TRUE(ok->isValid() && cancel->isValid() && info->isValid());
        EXPECT_EQ(ok->controlId(), CFindTournament::kOkId);
        EXPECT_EQ(str(ok->text()), "OK");
        EXPECT_EQ(cancel->controlId(), CFindTournament::kCancelId);
        EXPECT_EQ(str(cancel->text()), "Cancel");
        EXPECT_EQ(str(info->text()), "Tournament number:");
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(&dialog.idEdit())->controlId(), CFindTournament::kIdEditId);
        // Without a Qt object the picture stays null, and the assertion below ends the steps
        // before any pixel is read.
        const QImage picture = dialog.formWindow()->object() != nullptr
                                   ? qobject_cast<QWidget*>(dialog.formWindow()->object())->grab().toImage()
                                   : QImage();
        keepPicture(picture, "find_tournament");
        ASSERT_FALSE(picture.isNull());
        // Single points stand for the whole picture: one on the OK button, one in the edit. They
        // are picture pixels, so moving these controls in the skin or grabbing at another scale
        // needs new coordinates.
        EXPECT_EQ(QColor(picture.pixel(94, 104)).red(), 0xB0) << "the OK button's strip";
        EXPECT_EQ(picture.pixel(12, 66), QColor("#FFFFFF").rgb()) << "the edit's white";
        dialog.onClick(&dialog.cancelButton());
    });
    // Cancel gives 0; -1 would mean that a failed assertion cut the steps short.
    EXPECT_EQ(result, 0);
}

TEST_F(FindTournamentTest, TypingKeepsTheLastValidNumber)
{
    FindDialog dialog(skin(), &appModel(), app->notificationPump());
    std::vector<std::pair<std::string, std::int32_t>> seen;
    run(dialog, [&] {
        QLineEdit* line = lineOf(dialog);
        ASSERT_NE(line, nullptr);
        struct Step
        {
            const char* typed;  // replaces the edit's text; empty clears it
            std::int32_t id;
        };
        // One dialog takes all the steps, so each starts from the id the last one left. "0042"
        // gives 42; an empty line and a lone "-" are no numbers and leave 42; "-17" then gives
        // -17. The largest signed 32-bit value must also survive clearing the line.
        for (const Step& step : {Step{"0042", 42}, Step{"", 42}, Step{"-", 42}, Step{"-17", -17},
                                 Step{"2147483647", 2147483647}, Step{"", 2147483647}})
        {
            line->clear();
            QTest::keyClicks(line, step.typed);
            seen.emplace_back(line->text().toStdString(), dialog.tournamentId());
            EXPECT_EQ(dialog.tournamentId(), step.id) << step.typed;
        }
        // The validator refuses what is no signed 32-bit number.
        line->clear();
        // The letters are refused key by key: "12" stays in the line and the id becomes 12, not
        // the 2147483647 left by the steps above.
        QTest::keyClicks(line, "12ab");
        EXPECT_EQ(line->text().toStdString(), "12");
        EXPECT_EQ(dialog.tournamentId(), 12);
        dialog.onClick(&dialog.cancelButton());
    });
}

TEST_F(FindTournamentTest, OkAsksForTheTypedTournamentAndItsNoticeOpensTheLobby)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    RoomScript script(room, http);
    script.installLogin();
    ASSERT_TRUE(connect(room)) << room.lastMessagesText();
    // Cached before either dialog opens; the 1 comes back in the lobby request checked at the end.
    putTournament(42, 1);

    // Nothing typed: OK asks for nothing but says what it wants (before, it did nothing at all);
    // Cancel closes with 0.
    {
        FindDialog dialog(skin(), &appModel(), app->notificationPump());
        std::vector<std::pair<std::string, std::string>> boxes;
        const std::int32_t result = run(dialog, [&] {
            QTest::mouseClick(qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow&>(dialog.okButton()).object()),
                              Qt::LeftButton);
            // That nothing is sent can only be shown by waiting: 300 ms without a request passes.
            EXPECT_FALSE(room.waitFor("lobby", "GetLobbyTournamentInfo", {}, 300).message) << "no tournament 0";
            // The message box takes the dialog's place as the active modal widget. If none appears
            // within two seconds the cast below gives null, `boxes` stays empty and the comparison
            // after the run fails.
            spinUntil([&] { return QApplication::activeModalWidget() != dialog.object(); }, 2000);
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            {
                boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
                box->done(0);
            }
            dialog.onClick(&dialog.cancelButton());
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(helper.opened.empty());
        EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{
                             {"Find tournament", "Type the number of the tournament to find."}}));
    }

    FindDialog dialog(skin(), &appModel(), app->notificationPump());
    // Starts false, so steps that end before the check fail the test too.
    bool openAfterOther = false;
    const std::int32_t result = run(dialog, [&] {
        QLineEdit* line = lineOf(dialog);
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, "0042");
        // OK sends the request and leaves the dialog up; the matching notice is what closes it,
        // with 1.
        dialog.onClick(&dialog.okButton());
        const zad::test::RoomWait asked = room.waitFor("lobby", "GetLobbyTournamentInfo", {}, 3000);
        ASSERT_TRUE(asked.message) << room.lastMessagesText();
        EXPECT_EQ(asked.message->message->valueHolder<unsigned int>("tournamentId").value(), 42u);
        // Another tournament's notice, and other notifications, leave the dialog open.
        dialog.handleNotification(Poker::cdm::CNotification(32, 43, nullptr));
        // This one has the right tournament but another first number, while the one before has the
        // right first number but another tournament. Only 32 together with 42 may close the
        // dialog.
        dialog.handleNotification(Poker::cdm::CNotification(3, 42, nullptr));
        openAfterOther = dialog.isVisible();
        dialog.handleNotification(Poker::cdm::CNotification(32, 42, nullptr));
    });
    EXPECT_TRUE(openAfterOther);
    EXPECT_EQ(result, 1);
    // Exactly one entry: neither of the other two notices asked for a lobby.
    EXPECT_EQ(helper.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{42, 1}}));
}

TEST_F(FindTournamentTest, AFailingSetUpShowsItsTextAsAKeyAndClosesWithZero)
{
    std::vector<std::pair<std::string, std::string>> boxes;
    QTimer answering;
    // The box blocks inside runModal, so its answer must come from a timer started beforehand. The
    // timer repeats because the moment the box appears is not known; a tick that finds no box does
    // nothing.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
        box->done(0);
    });
    answering.start(20);
    FailingFind dialog(skin(), &appModel(), app->notificationPump());
    // A failed set-up gives the same result as Cancel.
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    answering.stop();
    // One box only, and its text is what the thrown key stands for, not the key itself.
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{{"Vantor Poker", "Find tournament"}}));
}

}  // namespace

}  // namespace zad_find_tournament_test
