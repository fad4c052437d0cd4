// The invitation of a player to a tournament at the scripted room: which cached tournaments are
// listed, the details asked half a second after a selection, the one stored invite, the
// confirmation, the multipart POST to the https service and its answers, the sending state and
// closing while sending, and the invitation opened from the real player search.
#include "tournaments/dialogs/invite_player_to_tournament_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/currency_info.h"
#include "scl/grid.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/formatter_model.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_invite_player_to_tournament_room_test
{

namespace
{

using Poker::forms::CInvitePlayerToTournamentDialog;
using Poker::gui::IPokerDialog;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::ScriptTournament;

// The player id that open() gives the dialog. It comes back as the PlayerID part of the POST, and
// it differs from the 77 of the player search test, so the two sources cannot be mixed up.
constexpr std::uint32_t kPlayerId = 4242;

// Gives an announced play-money tournament with a fixed start. Tests overwrite single fields
// afterwards, and the start text matters because one test expects it, formatted, in the
// confirmation.
ScriptTournament scripted(std::uint32_t id, const std::string& name, char state = 'A')
{
    ScriptTournament t;
    t.id = id;
    t.name = name;
    t.state = state;
    t.moneyType = 'P';
    t.start = "2030-01-01 18:00:00";
    return t;
}

// The money type is a letter passed as a number: 'P' gives "Chips" with kActive and kPlayMoney,
// while another value such as 'R' gives "Euro" with kActive alone.
Poker::CCurrencyInfo currency(std::uint32_t id, std::int32_t moneyType)
{
    Poker::CCurrencyInfo c;
    c.setId(id);
    c.setMt(moneyType);
    c.setName(moneyType == 'P' ? "Chips" : "Euro");
    c.setPrec(2);
    c.setPrecShow(2);
    c.setFlags(Poker::CCurrencyInfo::kActive | (moneyType == 'P' ? Poker::CCurrencyInfo::kPlayMoney : 0));
    return c;
}

// Answers the boxes over the dialogs as they come and writes each down as "title|text"; a
// question takes the next planned answer (Yes when none is left). Other windows go to `onWindow`.
class Boxes
{
public:
    // The boxes run inside the call under test, for example d.invite(), so the test cannot answer
    // them after that call. A timer still fires in the box's own event loop and looks for new
    // windows every 10 ms. As a member it ends with this object, and no tick can reach a destroyed
    // `this`.
    Boxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShown(); });
        m_timer.start(10);
    }
    void answerShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            // The "answered" property sits on the widget itself and is set before the callbacks
            // and the click. A window that is still visible at a later tick is therefore not
            // handled a second time.
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr)
            {
                // When `onWindow` returns false the window stays unmarked and is offered again at
                // the next tick. A test can thus wait for a dialog to reach some state before it
                // acts on it.
                if (onWindow && onWindow(widget))
                    widget->setProperty("answered", true);
                continue;
            }
            if (hold)
                continue;
            widget->setProperty("answered", true);
            // The text is noted before the click, so `seen` can grow while the code that opened
            // the box is still waiting for the answer.
            seen.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            // Only a box with a Yes button uses up a planned answer. With answers = {false} the
            // first question gets No, a notice with only OK leaves the queue alone, and the next
            // question gets Yes again.
            if (box->button(QMessageBox::Yes) != nullptr)
            {
                // The condition groups as (empty or front is true), so front() is never read from
                // an empty queue.
                answer = answers.empty() || answers.front() ? QMessageBox::Yes : QMessageBox::No;
                if (!answers.empty())
                    answers.pop_front();
            }
            // The box is still open here, so the dialog's code is suspended at its question.
            // Whatever `onBox` changes happens between the question and its answer.
            if (onBox)
                onBox(box->text().toStdString());
            if (QAbstractButton* button = box->button(answer))
                button->click();
        }
    }
    // Kept in the order of showing. After an invite entry 0 is normally the question and entry 1
    // the result or the warning, so tests clear the list before they count again.
    std::vector<std::string> seen;
    std::deque<bool> answers;
    // While set, boxes stay open.
    bool hold = false;
    // Runs inside a box's own run, before the box is answered.
    std::function<void(const std::string& text)> onBox;
    // A shown window that is no box; true when it was handled.
    std::function<bool(QWidget* widget)> onWindow;

private:
    QTimer m_timer;
};

// Runs the real dialog on a real data model against servers started by the test: the room for the
// lobby and a TLS server for the invitation. A test calls connect() first, which logs in, then
// open() or openWithDetails(), and then drives the dialog directly. Replies arrive only while the
// event loop runs, hence the spinning waits before most checks.
class InviteRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked for here before its results are used.
        if (HasFatalFailure())
            return;
        // Idiom and screen size are process-wide settings. Fixing them keeps the dialog from
        // depending on the machine's display, and TearDown sets the screen size back to 0 by 0.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        // Both ends take their files from one directory: the manager gets its client certificate
        // and the CA here, and the https server below gets its own certificate.
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        // The configuration is a singleton shared with other tests. The earlier value was read
        // into `simpleSocket` when the fixture was constructed, and TearDown writes it back.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The global bundle is loaded under its own lock. The extra block releases the lock
            // before the rest of the setup goes on.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        manager->notificationPump()->release();
        // The formatters keep this pointer globally, so TearDown has to clear it before the
        // manager and its model go away.
        Poker::utils::setFormatterModel(&model());
        model().currencies().updateCurrency(currency(1, 'R'));
        model().currencies().updateCurrency(currency(2, 'P'));
        // Success is the default answer, so a test that queues nothing sees "Invitation sent."
        // after a confirmed invite.
        https = std::make_unique<HttpServer>(HttpAnswer::respond(200, "OK:0:SUCCESS"),
                                             zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    }
    // The order follows who uses whom. The dialog goes first because it was given the model and
    // the notification pump, then the global pointers are cleared, then the manager goes, and only
    // after it the script and the https server it talked to.
    void TearDown() override
    {
        dialog.reset();
        // Objects given to deleteLater() are normally destroyed by a running event loop. Sending
        // the deferred deletes by hand destroys them now, while the manager still exists; the
        // second call below does the same for what the later resets leave behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setInvitePlayerDialogFactory(nullptr);
        Poker::utils::setFormatterModel(nullptr);
        manager.reset();
        script.reset();
        https.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // Valid only between initDataModel() in SetUp and manager.reset() in TearDown, since the
    // pointer is followed without a check.
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The room lists `tournaments`; "TournamentInvitationURL" is `serviceUrl` (none when empty).
    // `before` adds the test's own rules ahead of the script's.
    void connect(std::vector<ScriptTournament> tournaments, const std::string& serviceUrl,
                 const std::function<void()>& before = {})
    {
        RoomScriptOptions options;
        options.tournaments = std::move(tournaments);
        if (!serviceUrl.empty())
            options.pageOptions = {{"TournamentInvitationURL", serviceUrl}};
        // Created before `before` runs, because the tests' rules build their replies through
        // `script`.
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        if (before)
            before();
        script->installLogin();
        script->installLobbyLists();
        // Connecting and logging in are two steps: the login is sent only after the model reports
        // that it is configured. On a timeout the room's last messages are printed to show how far
        // the exchange came.
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
    }
    std::string serviceUrl() const { return https->url("/invite"); }
    // The room's names of the tournament types, the sit-and-go's with an ampersand.
    static void nameTournamentTypes()
    {
        // The values are the character codes of the type letters: 83 is 'S', 71 is 'G' and 77 is
        // 'M', so item('G') finds the second entry. The XML entity is decoded by the parser, and
        // the stored name is "Sit&Go" with one ampersand.
        zad::base::xml::CXmlDocument converters;
        converters.parse(CStringUtf8("<converters><converter name='TournamentType'>"
                                     "<item value='83' key='tt.scheduled' text='Scheduled'/>"
                                     "<item value='71' key='tt.sit-and-go' text='Sit&amp;Go'/>"
                                     "<item value='77' key='tt.manual' text='Manual'/></converter></converters>"));
        ::TournamentType.configureAll(converters.root());
    }
    // Spins until the service has `count` requests: the HTTP client works on this thread.
    bool posted(std::size_t count) const
    {
        // `count` is the total since the server started, not the number of new requests. A test
        // that posts repeatedly has to pass 1, then 2, and so on.
        return spinUntil([&] { return https->requests().size() >= count; }, 5000);
    }

    CInvitePlayerToTournamentDialog& open(const char* nick = "bob \xC3\xA9")
    {
        dialog = std::make_unique<CInvitePlayerToTournamentDialog>(&model(), manager->notificationPump(), kPlayerId,
                                                                   CStringUtf8(nick));
        // The unique_ptr owns the dialog. With auto-delete on, closing could destroy it a second
        // time.
        dialog->setAutoDelete(false);
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return *dialog;
    }
    // Opens the dialog and waits for its list and the first row's details.
    CInvitePlayerToTournamentDialog& openWithDetails(std::size_t rows)
    {
        // The details id is 0 until the reply is in, and the request itself goes out only half a
        // second after the selection. Once both waits are over, invite() can ask its question at
        // once instead of being kept for later.
        CInvitePlayerToTournamentDialog& d = open();
        EXPECT_TRUE(spinUntil([&] { return d.list().view().size() == rows; })) << room.lastMessagesText();
        EXPECT_TRUE(spinUntil([&] { return d.tournamentDetails().m_id != 0; })) << room.lastMessagesText();
        return d;
    }

    // Sorted by id, because the order of the rows in the view is the list's own matter. Expected
    // ids therefore have to be given in ascending order.
    std::vector<std::uint32_t> shownIds(const CInvitePlayerToTournamentDialog& d) const
    {
        std::vector<std::uint32_t> ids;
        for (std::size_t row = 0; row < d.list().view().size(); ++row)
            ids.push_back(d.list().at(row).m_id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::int32_t rowOf(const CInvitePlayerToTournamentDialog& d, std::uint32_t id) const
    {
        return d.list().rowOfTournament(id);
    }
    // Counts from the room's start, so repeated requests of one type add up.
    std::size_t heard(const char* type) const
    {
        const std::vector<RoomMessage> all = room.messages();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [type](const RoomMessage& m) { return m.typeName == type; }));
    }
    // Message fields are compared as text, hence the id is turned into a string. Counting per id
    // separates a repeated look-up from one for another row.
    std::size_t detailsAskedFor(std::uint32_t id) const
    {
        const std::vector<RoomMessage> all = room.messages();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [id](const RoomMessage& m) {
            return m.typeName == "GetLobbyTournamentInfo" && m.field("tournamentId") == std::to_string(id);
        }));
    }
    // Without an https address nothing is sent: the same warning as without an address, and the
    // session's token is not logged.
    void expectNothingSent(CInvitePlayerToTournamentDialog& d, const std::string& url)
    {
        // No answer is planned, so the question gets Yes and the warning comes second. Both have
        // been shown by the time invite() returns, which is why nothing spins before the count.
        Boxes boxes;
        zad::test::CapturedLog log("debug");
        d.invite();
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[1],
                  "Invite to a tournament|The page address \"TournamentInvitationURL\" is not configured.");
        EXPECT_FALSE(d.isSending());
        const std::string auth = str(manager->webStartParameters(CStringUtf8(url.c_str())).auth);
        // The token must not be empty for the next check to mean anything: an empty string is
        // found at position 0 of every text.
        EXPECT_FALSE(auth.empty());
        EXPECT_EQ(log.take().find(auth), std::string::npos);
    }
    static Qt::CursorShape cursorOf(CInvitePlayerToTournamentDialog& d)
    {
        return qobject_cast<QWidget*>(d.object())->cursor().shape();
    }
    // Writes a picture only when ZAD_GALLERY_DIR is set and changes no test result. The name joins
    // test and state, for example
    // "WhileSendingTheInviteIsDisabledAndASecondInviteWarns-sending.png".
    void saveGrab(Poker::scl::IWindow& window, const char* state)
    {
        auto* widget = qobject_cast<QWidget*>(window.object());
        const QByteArray folder = qgetenv("ZAD_GALLERY_DIR");
        if (widget == nullptr || folder.isEmpty())
            return;
        widget->grab().toImage().save(QDir(QString::fromLocal8Bit(folder)).filePath(
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + state +
            ".png"));
    }

    // The manager is given a pointer to this helper. Declared before it, the helper is destroyed
    // after it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    // Initialised while the fixture is constructed, which is before SetUp switches the setting on.
    bool simpleSocket = config()->enableSimpleSocket();
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    HttpServer http;
    std::unique_ptr<HttpServer> https;
    std::unique_ptr<RoomScript> script;
    std::unique_ptr<CInvitePlayerToTournamentDialog> dialog;
};

// ---- The list ----

TEST_F(InviteRoomTest, OnlyTournamentsThatTakeAnInvitationAreListed)
{
    struct Case
    {
        std::uint32_t id;
        char state;
        char type;
        std::uint32_t flags;
        char distribution;
        bool listed;
    };
    // 104 to 108 and 110 each change one field of 101, and 109 differs from 102 only in its prize
    // distribution, so a wrong row points at one condition. 110 shows that a set flag alone does
    // not exclude a tournament: bits 2 and 3 do, bit 1 does not.
    const Case cases[] = {
        {101, 'A', 'S', 0, 'T', true},          // announced, scheduled
        {102, 'G', 'G', 0, 'T', true},          // a registering sit-and-go
        {103, 'R', 'S', 1u << 9, 'T', true},    // running with late registration
        {104, 'D', 'S', 0, 'T', false},         // done
        {105, 'C', 'S', 0, 'T', false},         // cancelled
        {106, 'A', 'M', 0, 'T', false},         // manual
        {107, 'A', 'S', 1u << 2, 'T', false},   // "Re"
        {108, 'A', 'S', 1u << 3, 'T', false},   // "Ba"
        {109, 'G', 'G', 0, 'P', false},         // a Spin&Go's drawn prize
        {110, 'A', 'S', 1u << 1, 'T', true},    // another flag
    };
    std::vector<ScriptTournament> tournaments;
    std::vector<std::uint32_t> expected;
    for (const Case& c : cases)
    {
        ScriptTournament t = scripted(c.id, "Cup " + std::to_string(c.id), c.state);
        t.tournamentType = c.type;
        t.flags = c.flags;
        t.prizeDistribution = c.distribution;
        tournaments.push_back(t);
        if (c.listed)
            expected.push_back(c.id);
    }
    connect(tournaments, serviceUrl());
    CInvitePlayerToTournamentDialog& d = open();
    ASSERT_TRUE(spinUntil([&] { return !d.list().view().empty(); })) << room.lastMessagesText();
    // Lets a wrongly listed row that comes a little later still be seen. The wait has to stay well
    // below half a second, because the check further down expects that no details were asked for
    // yet.
    spinFor(50);
    EXPECT_EQ(shownIds(d), expected);
    EXPECT_GE(heard("GetTournamentsList"), 1u);
    // The same cases go straight to the predicate, without room or cache. If only the list is
    // wrong, the fault lies in the filling and not in the rule.
    for (const Case& c : cases)
    {
        Poker::CTournamentInfo record;
        record.m_id = c.id;
        record.m_state = c.state;
        record.m_tournamentType = c.type;
        record.m_flags = c.flags;
        record.m_prizeDistribution = c.distribution;
        EXPECT_EQ(CInvitePlayerToTournamentDialog::isInvitable(record), c.listed) << c.id;
    }
    // The first row is selected; its details are asked for half a second later, not before.
    EXPECT_EQ(d.selectedRow(), 0);
    const std::uint32_t first = d.list().at(0).m_id;
    EXPECT_EQ(detailsAskedFor(first), 0u);
    EXPECT_FALSE(d.inviteButton().isEnabled() && d.tournamentDetails().m_id != 0);
    ASSERT_TRUE(spinUntil([&] { return d.tournamentDetails().m_id == first; }, 3000)) << room.lastMessagesText();
    // Exactly one request: the delayed look-up ran once and the arriving details did not start
    // another.
    EXPECT_EQ(detailsAskedFor(first), 1u);
    EXPECT_TRUE(d.inviteButton().isEnabled());
    // The comment label ends with its line feed; an empty comment has no tool tip.
    EXPECT_EQ(str(d.commentStatic().text()), "\n");
    EXPECT_EQ(str(d.infoStatic().text()), "Invite bob \xC3\xA9 to:");
    saveGrab(d, "list");
}

// What survives a reload is the position, not the tournament. With three rows and index 2
// selected, an equal list keeps 2; when one tournament drops out, index 2 no longer exists and the
// last row, 1, is taken.
TEST_F(InviteRoomTest, AReloadKeepsTheSelectedRowIndexOrTakesTheLast)
{
    // Once told, the room lists one of them as done.
    std::uint32_t done = 0;
    connect({scripted(201, "A"), scripted(202, "B"), scripted(203, "C")}, serviceUrl(), [&] {
        room.addRule(RoomRule::on("GetTournamentsList").withReply([&](const RoomMessage& asked) {
            auto list = script->tournamentsList(asked.id, -1);
            // The rows are taken by reference, so the changed state goes out with this reply.
            // While `done` is 0 it matches none of the ids and the list stays complete.
            auto& rows = list->holderAs<Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder>("tournaments");
            for (std::size_t i = 0; i < rows.count(); ++i)
                if (rows.at(i).m_id == done)
                    rows.at(i).m_state = 'D';
            return list;
        }));
    });
    CInvitePlayerToTournamentDialog& d = open();
    ASSERT_TRUE(spinUntil([&] { return d.list().view().size() == 3; })) << room.lastMessagesText();
    // Selection and handler are called by hand, without a mouse event. The handler is what tells
    // the dialog about the new row.
    d.grid().selectRow(2);
    d.onSelChange(d.grid(), 2, 0);
    const std::uint32_t atTwo = d.list().at(2).m_id;
    d.refresh();
    ASSERT_TRUE(spinUntil([&] { return d.list().view().size() == 3; }));
    // The list has three rows before and after this reload, so the count alone does not tell the
    // two apart; the short spin gives the reply time to arrive.
    spinFor(30);
    EXPECT_EQ(d.selectedRow(), 2);
    ASSERT_TRUE(spinUntil([&] { return d.tournamentDetails().m_id == atTwo; })) << room.lastMessagesText();

    // The list grows shorter: the last row.
    done = atTwo;
    d.refresh();
    ASSERT_TRUE(spinUntil([&] { return d.list().view().size() == 2; }));
    spinFor(30);
    EXPECT_EQ(d.selectedRow(), 1);
}

// ---- Inviting ----

TEST_F(InviteRoomTest, AnInviteBeforeTheDetailsIsKeptOnceAndRunsWhenTheyArrive)
{
    // The room holds the details back until told.
    connect({scripted(301, "Slow Cup")}, serviceUrl(), [&] {
        room.addRule(RoomRule::on("GetLobbyTournamentInfo")
                         .withReply([&](const RoomMessage& asked) { return script->lobbyTournamentInfo(asked.id, 301); })
                         .hold());
    });
    Boxes boxes;
    // The question is answered No, so the test ends without a POST and can expect the https server
    // to have heard nothing.
    boxes.answers = {false};
    CInvitePlayerToTournamentDialog& d = open();
    ASSERT_TRUE(spinUntil([&] { return d.list().view().size() == 1; })) << room.lastMessagesText();
    // Right after the selection: the details are asked at once, the click kept.
    d.invite();
    EXPECT_TRUE(room.waitFor("lobby", "GetLobbyTournamentInfo", zad::test::fieldIs("tournamentId", "301"), 3000));
    // The click's look-up is the selection's: the rest asks nothing more once the details are in.
    EXPECT_EQ(d.timer(CInvitePlayerToTournamentDialog::kDetailsTimer), nullptr);
    // Two more attempts, by button and by double click, while the details are still missing.
    // Neither may ask the room again or add a second kept invite.
    d.invite();
    d.onCellDoubleClick(d.grid(), 0, 0);
    // Longer than the half second of the selection's delay, so a look-up still waiting on the
    // timer would show up as a second request.
    spinFor(700);
    EXPECT_EQ(detailsAskedFor(301), 1u);
    EXPECT_TRUE(boxes.seen.empty());

    // The details arrive: the kept invite asks once.
    room.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !boxes.seen.empty(); })) << room.lastMessagesText();
    // Time for a second question to appear, as it would if each of the three attempts had been
    // kept.
    spinFor(100);
    ASSERT_EQ(boxes.seen.size(), 1u);
    // The expected date goes through the dialog's own formatter, so the check does not depend on
    // how dates are set to be shown.
    EXPECT_EQ(boxes.seen[0], "Invite to a tournament|Invite bob \xC3\xA9 to Slow Cup (" +
                                 str(d.formatSpecialDateTime("2030-01-01 18:00:00")) + ")? \n");
    EXPECT_TRUE(https->requests().empty());
}

TEST_F(InviteRoomTest, ASitAndGoIsConfirmedWithItsTypeAndTheEscapedAmpersand)
{
    // State and type are separate fields that both use the letter 'G' here: registering, and
    // sit-and-go. For this type the question shows the type's name in the brackets where a
    // scheduled tournament shows its start.
    ScriptTournament sng = scripted(401, "Turbo", 'G');
    sng.tournamentType = 'G';
    connect({sng}, serviceUrl());
    nameTournamentTypes();
    // Makes sure the stored name has a single ampersand, so the doubled one in the box was added
    // on the way to the text.
    ASSERT_EQ(str(::TournamentType.item('G').text), "Sit&Go");
    CInvitePlayerToTournamentDialog& d = openWithDetails(1);
    Boxes boxes;
    boxes.answers = {false};
    d.invite();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], "Invite to a tournament|Invite bob \xC3\xA9 to Turbo (Sit&&Go)? \n");
}

TEST_F(InviteRoomTest, TheInvitationPostsTheTenPartsInOrder)
{
    // A name with a line break and quotes travels as one part's body.
    ScriptTournament cup = scripted(501, "Caf\xC3\xA9 \"Cup\"\r\nX-Injected: 1");
    // Differs from the start that scripted() gives, so the posted StartDate must come from this
    // tournament. It is posted in this raw form, not formatted as in the question.
    cup.start = "2031-02-03 04:05:06";
    connect({cup}, serviceUrl());
    nameTournamentTypes();
    CInvitePlayerToTournamentDialog& d = openWithDetails(1);
    Boxes boxes;
    zad::test::CapturedLog log("debug");
    d.invite();
    // The second box appears only after the service has answered, so this wait covers the whole
    // exchange.
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 2; }, 5000)) << testing::PrintToString(boxes.seen);
    ASSERT_TRUE(posted(1)) << testing::PrintToString(boxes.seen);
    EXPECT_EQ(boxes.seen[1], "Invite to a tournament|Invitation sent.");

    const zad::test::HttpRequest request = https->requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), "/invite");
    // The manager is asked again for the same address, so the comparison below needs it to give
    // the same token on both calls.
    const std::string auth = str(manager->webStartParameters(CStringUtf8(serviceUrl().c_str())).auth);
    ASSERT_FALSE(auth.empty());
    // A list of pairs rather than a map, so the order of the parts is compared too. The comment is
    // a lone line feed because the dialog's comment label ends with one even when there is no
    // comment.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PlayerID", std::to_string(kPlayerId)},
        {"TournamentID", "501"},
        {"TournamentName", "Caf\xC3\xA9 \"Cup\"\r\nX-Injected: 1"},
        {"TournamentType", "Scheduled"},
        {"TournamentSitAndGo", "0"},
        {"StartDate", "2031-02-03 04:05:06"},
        {"Comment", "\n"},
        {"lang", str(::getLanguageCode())},
        {"auth", auth},
        {"channel", "clients"},
    };
    std::vector<std::pair<std::string, std::string>> parts;
    for (const zad::test::HttpPart& part : request.multipartParts())
        parts.emplace_back(part.name, part.body);
    EXPECT_EQ(parts, expected);
    // Each part carries one header. If the line break in the name had ended up among the headers,
    // the "X-Injected" line would be counted as a second one.
    for (const zad::test::HttpPart& part : request.multipartParts())
        EXPECT_EQ(part.headers.size(), 1u) << part.name;
    // The session's token is never written down.
    EXPECT_EQ(log.take().find(auth), std::string::npos);
}

// One dialog goes through all answers in turn, so each case also shows that the form is ready for
// another invite after the success or failure before it.
TEST_F(InviteRoomTest, TheServiceAnswerDecidesTheBox)
{
    struct Case
    {
        HttpAnswer answer;
        std::string box;
        bool whole;  // the box says exactly this; else it begins with it
    };
    // Longer than what a box shows: of the 2000 characters the first 500 are expected.
    const std::string longAnswer(2000, 'x');
    // Letter case does not matter, but the rest has to match exactly: "OK:0:Success" counts as
    // sent, while "ok:0:success " with a trailing space does not. Other answers are quoted as they
    // came, markup included.
    const Case cases[] = {
        {HttpAnswer::respond(200, "ok:0:success"), "Invite to a tournament|Invitation sent.", true},
        {HttpAnswer::respond(200, "OK:0:Success"), "Invite to a tournament|Invitation sent.", true},
        {HttpAnswer::respond(200, "ok:0:success "), "Invite to a tournament|Invitation not sent: ok:0:success ", true},
        {HttpAnswer::respond(200, "<b>no</b>"), "Invite to a tournament|Invitation not sent: <b>no</b>", true},
        {HttpAnswer::respond(200, longAnswer),
         "Invite to a tournament|Invitation not sent: " + longAnswer.substr(0, 500), true},
        {HttpAnswer::respond(500, "oops"), "Invite to a tournament|Invitation not sent: Error transferring", false},
    };
    connect({scripted(601, "Cup")}, serviceUrl());
    CInvitePlayerToTournamentDialog& d = openWithDetails(1);
    Boxes boxes;
    std::size_t sent = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.box.substr(0, 80));
        boxes.seen.clear();
        https->queueAnswer("/invite", c.answer);
        d.invite();
        // The server keeps its earlier requests, so the expected total grows by one with each
        // case.
        ASSERT_TRUE(posted(++sent));
        // The result box and the end of sending need not come at the same moment. Waiting for both
        // keeps the next case from meeting a dialog that is still sending.
        ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 2 && !d.isSending(); }));
        // The error text for status 500 goes on after the expected words, so for that case only
        // the beginning is compared.
        EXPECT_EQ(c.whole ? boxes.seen[1] : boxes.seen[1].substr(0, c.box.size()), c.box);
        EXPECT_TRUE(d.inviteButton().isEnabled());
    }
}

TEST_F(InviteRoomTest, AnEmptyAddressSendsNothingAndWarns)
{
    // An empty address leaves the option out of the room's page options altogether.
    connect({scripted(701, "Cup")}, std::string());
    expectNothingSent(openWithDetails(1), std::string());
    EXPECT_TRUE(https->requests().empty());
}

TEST_F(InviteRoomTest, APlainHttpAddressSendsNothingAndWarns)
{
    // This server is running and would answer with success, so an empty request list shows that
    // the dialog itself held the invitation back.
    HttpServer plain(HttpAnswer::respond(200, "OK:0:SUCCESS"));
    connect({scripted(702, "Cup")}, plain.url("/invite"));
    expectNothingSent(openWithDetails(1), plain.url("/invite"));
    spinFor(100);
    EXPECT_TRUE(plain.requests().empty());
}

TEST_F(InviteRoomTest, WhileSendingTheInviteIsDisabledAndASecondInviteWarns)
{
    connect({scripted(801, "Cup")}, serviceUrl());
    CInvitePlayerToTournamentDialog& d = openWithDetails(1);
    // The request is received and counted, but its answer waits for releaseLate(). That holds the
    // dialog in the sending state for as long as the checks need.
    https->queueAnswer("/invite", HttpAnswer::late(200, "OK:0:SUCCESS"));
    Boxes boxes;
    d.invite();
    ASSERT_TRUE(posted(1));
    EXPECT_TRUE(d.isSending());
    EXPECT_FALSE(d.inviteButton().isEnabled());
    EXPECT_EQ(cursorOf(d), Qt::BusyCursor);
    saveGrab(d, "sending");
    // The double click of a row still reaches the invite: it warns.
    d.onCellDoubleClick(d.grid(), 0, 0);
    // The first box is the question of the first invite and the second is the warning, so the
    // repeated invite did not reach a question of its own.
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1], "Invite to a tournament|Still sending.");
    https->releaseLate("/invite");
    ASSERT_TRUE(spinUntil([&] { return !d.isSending(); }));
    EXPECT_TRUE(d.inviteButton().isEnabled());
    EXPECT_NE(cursorOf(d), Qt::BusyCursor);
    // Still one request after the release: the warned invite was dropped and not sent later.
    EXPECT_EQ(https->requests().size(), 1u);
}

TEST_F(InviteRoomTest, ClosingWhileSendingAsksAndCancels)
{
    connect({scripted(901, "Cup")}, serviceUrl());
    CInvitePlayerToTournamentDialog& d = openWithDetails(1);
    // The service stays silent for good, so sending can end only by being cancelled.
    https->setDefaultAnswer(HttpAnswer::never());
    https->route("/invite", HttpAnswer::never());
    Boxes boxes;
    d.invite();
    ASSERT_TRUE(posted(1));
    ASSERT_TRUE(d.isSending());

    // No: the form stays, the request goes on.
    boxes.seen.clear();
    boxes.answers = {false};
    EXPECT_FALSE(d.canClose(0));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], "Invite to a tournament|Stop sending and close?");
    EXPECT_TRUE(d.isSending());

    // Yes: cancelled, its failure shown, then the form may close.
    boxes.seen.clear();
    boxes.answers = {true};
    // The cancelling finishes inside canClose(): the question, the failure box and the end of
    // sending are all checked without spinning in between.
    EXPECT_TRUE(d.canClose(0));
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1].rfind("Invite to a tournament|Invitation not sent: ", 0), 0u) << boxes.seen[1];
    EXPECT_FALSE(d.isSending());
    EXPECT_NE(cursorOf(d), Qt::BusyCursor);

    // The close code -1 cancels without asking.
    boxes.seen.clear();
    d.invite();
    // Two in total, because the cancelled request had already reached the server and still counts.
    ASSERT_TRUE(posted(2));
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 1; }));
    ASSERT_TRUE(d.isSending());
    EXPECT_TRUE(d.canClose(-1));
    // The first box is the question of the new invite and the second is the failure, so closing
    // with -1 added no question.
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1].rfind("Invite to a tournament|Invitation not sent: ", 0), 0u) << boxes.seen[1];
    EXPECT_FALSE(d.isSending());
}

TEST_F(InviteRoomTest, TheConfirmedTournamentIsPostedEvenWhenTheListReloadsMeanwhile)
{
    connect({scripted(1001, "First"), scripted(1002, "Second")}, serviceUrl());
    CInvitePlayerToTournamentDialog& d = openWithDetails(2);
    // Remembered before the question opens, since the selection and the loaded details may change
    // while it is open.
    const std::uint32_t confirmed = d.tournamentDetails().m_id;
    Boxes boxes;
    // While the question is open the list reloads and another row becomes selected.
    boxes.onBox = [&](const std::string& text) {
        // Only the question begins with "Invite " and a space. The later "Invitation sent." does
        // not match, so the reload happens once.
        if (text.rfind("Invite ", 0) != 0)
            return;
        const std::int32_t other = d.selectedRow() == 0 ? 1 : 0;
        d.grid().selectRow(other);
        d.onSelChange(d.grid(), other, -1);
        d.refresh();
        // Runs the event loop inside the open question, so the reload can go through before Yes is
        // clicked.
        spinUntil([&] { return d.list().view().size() == 2; });
    };
    d.invite();
    ASSERT_TRUE(posted(1));
    EXPECT_EQ(https->requests()[0].part("TournamentID").body, std::to_string(confirmed));
}

// ---- From the player search ----

class SearchInvite : public Poker::forms::IInvitePlayerDialogFactory
{
public:
    // Stands between the search and the real dialog: it notes the owner and then runs the dialog
    // as usual, so the test covers the whole path and can still check who owns it.
    void runInvitePlayerDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                               Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                               const CStringUtf8& nick) override
    {
        owners.push_back(owner);
        Poker::forms::runInvitePlayerToTournamentDialog(owner, model, pump, playerId, nick);
    }
    std::vector<Poker::scl::IForm*> owners;
};

TEST_F(InviteRoomTest, ThePlayerSearchInvitesTheFoundPlayerWithTheSearchedNick)
{
    connect({scripted(1101, "Cup")}, serviceUrl());
    // Only the nick "bob" gives a player, with id 77; another nick gets 0. Finding 77 therefore
    // shows that the searched nick reached the room, and srcMsgId ties the reply to its request.
    room.addRule(RoomRule::on("GetPlayerTablesByNick").withReply([](const RoomMessage& asked) {
        auto reply = GameRoom::create("PlayerTables");
        GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
        GameRoom::setField(*reply, "playerId", asked.field("nick") == "bob" ? "77" : "0");
        GameRoom::setListLength(*reply, "tables", 0);
        return reply;
    }));
    SearchInvite factory;
    Poker::forms::setInvitePlayerDialogFactory(&factory);
    Poker::forms::CPlayerSearchDialog search(&model(), manager->notificationPump(), CStringUtf8());
    search.createTopLevel(nullptr);
    search.showWindow(true);
    search.search("bob");
    ASSERT_TRUE(spinUntil([&] { return search.foundPlayerId() == 77; })) << room.lastMessagesText();

    // The invitation runs over the search: the test posts an invitation from inside its run,
    // after the box timer's own turn (its boxes are answered by that timer).
    Boxes boxes;
    std::vector<std::string> seen;
    boxes.onWindow = [&](QWidget* widget) {
        // The search form is a visible top-level window too, and the cast filters it out. The
        // invitation itself is refused until its details are in, and the next ticks offer it
        // again.
        auto* invite = dynamic_cast<CInvitePlayerToTournamentDialog*>(Poker::scl::IWindow::fromObject(widget));
        if (invite == nullptr || invite->tournamentDetails().m_id == 0)
            return false;
        seen.push_back(std::to_string(invite->playerId()) + " " + str(invite->playerText()) + " | " +
                       str(invite->infoStatic().text()));
        QTimer::singleShot(0, [this, invite] {
            invite->invite();
            // Waits for the request and for the end of sending. Closing earlier would bring up the
            // question whether to stop sending.
            spinUntil([&] { return !https->requests().empty() && !invite->isSending(); }, 5000);
            invite->close(0);
        });
        return true;
    };
    // Returns only after the invitation has been closed from inside its own run, so the checks
    // below can follow directly.
    search.onClick(search.inviteButton());
    ASSERT_EQ(factory.owners.size(), 1u);
    EXPECT_EQ(factory.owners[0], static_cast<Poker::scl::IForm*>(&search));
    // One entry, because the window was accepted once. The id comes from the room's reply and the
    // nick from the search.
    EXPECT_EQ(seen, (std::vector<std::string>{"77 bob | Invite bob to:"}));
    ASSERT_EQ(https->requests().size(), 1u);
    // The found player's id is posted, not the fixture's kPlayerId.
    EXPECT_EQ(https->requests()[0].part("PlayerID").body, "77");
    search.close(0);
}

}  // namespace

}  // namespace zad_invite_player_to_tournament_room_test
