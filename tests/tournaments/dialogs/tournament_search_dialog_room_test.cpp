// The plain find-a-tournament dialog: its fixed form and texts, the id the edit takes, and at the
// scripted room the description asked for on OK, which accepts the dialog only for the typed id.
#include "tournaments/dialogs/tournament_search_dialog.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "services/notification_sink.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/widget_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_search_dialog_room_test
{

namespace
{

using Poker::forms::CTournamentSearchDialog;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::ScriptTournament;

// Exercises the search dialog in three ways: by reading its widgets after construction, by feeding
// texts to its edit, and by running its modal loop against a scripted room. The fixture makes a
// manager with a data model; make() builds a dialog on them, connect() logs in to the room, and
// runWith() queues the test's steps before the loop starts. The texts and the simple-socket
// setting are shared by the whole process, so TearDown puts both back. Tests that need no answer
// from the room skip connect().
void loadStrings(const std::string& path)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    // Held over the clear and the load together, so code that takes the same lock finds the old
    // texts or the new ones and not the emptied bundle in between.
    zad::base::CCriticalSectionLock lock(global.lock);
    global.bundle.clear();
    // An empty path stops after the clear: the bundle then has no texts at all, which makes the
    // dialog use its built-in ones.
    if (!path.empty())
        global.bundle.load(CStringUtf8(path.c_str()));
}

class TournamentSearchTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base class returns only from the base SetUp, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        // model() dereferences this pointer without a check, so the setup ends here if there is
        // none.
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        loadStrings(zad::test::testSkinContentPath() + "strings.txt");
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        // The manager goes first, while the script and the room its model may be connected to
        // still exist.
        manager.reset();
        script.reset();
        config()->setEnableSimpleSocket(simpleSocket);
        // A test may have put other texts into the shared bundle; the next test finds the skin's
        // again.
        loadStrings(zad::test::testSkinContentPath() + "strings.txt");
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The ASSERTs return from this function only. After a failed login the calling test goes on,
    // with the failure recorded and the room's last messages in the output.
    void connect()
    {
        RoomScriptOptions options;
        // The room knows these two ids and no others, which is what makes 999 an unknown
        // tournament in a later test.
        for (std::uint32_t id : {123u, 456u})
        {
            ScriptTournament t;
            t.id = id;
            t.name = "Cup " + std::to_string(id);
            t.state = 'A';
            options.tournaments.push_back(t);
        }
        // The answers are installed before the client connects, so its first request already finds
        // a rule.
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
    }
    std::unique_ptr<CTournamentSearchDialog> make()
    {
        return std::make_unique<CTournamentSearchDialog>(&model(), manager->notificationPump(), nullptr);
    }
    // Ids of the description requests in the order the room received them, as text, so a test
    // checks both how many were sent and which.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> ids;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == "GetLobbyTournamentInfo")
                ids.push_back(m.field("tournamentId"));
        return ids;
    }
    // Runs the dialog with `steps` made once its loop runs; its result.
    int runWith(CTournamentSearchDialog& dialog, const std::function<void()>& steps)
    {
        // exec() blocks until the dialog is finished, so the steps are queued beforehand and run
        // as soon as its loop does. They must end by closing the dialog, or exec() does not
        // return.
        QTimer::singleShot(0, steps);
        return dialog.exec();
    }

    // Declared before the manager, which is given its address, so it is destroyed after it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    // Read while the fixture is constructed, before SetUp switches the setting on, so it holds the
    // value to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
};

TEST_F(TournamentSearchTest, TheFormIsFixedAndTakesTheBundlesTextsOnlyWhereItHasThem)
{
    // This bundle has the title and the label but no button texts. The second case therefore shows
    // that the fallback works text by text: "Find it" and "Number:" from the file, "Ok" and
    // "Cancel" built in.
    QTemporaryFile strings;
    ASSERT_TRUE(strings.open());
    strings.write("dlg.tournament-search.caption:=Find it\n"
                  "dlg.tournament-search.caption.tournament-id:=Number:\n");
    // Closing writes the buffered text out, so loading by name sees it; the file itself stays
    // until the QTemporaryFile is destroyed.
    strings.close();
    struct Case
    {
        std::string bundle;
        const char* title;
        const char* label;
        const char* ok;
        const char* cancel;
    };
    // The OK button tells the sources apart: "Ok" is the built-in text, "OK" the one in the skin's
    // strings.
    const Case cases[] = {
        {std::string(), "Find a Tournament", "Tournament ID:", "Ok", "Cancel"},
        {strings.fileName().toStdString(), "Find it", "Number:", "Ok", "Cancel"},
        {zad::test::testSkinContentPath() + "strings.txt", "Find a Tournament", "Tournament ID:", "OK", "Cancel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        // The bundle must be in place before make(), as the texts are checked straight after
        // construction, without showing the dialog.
        loadStrings(c.bundle);
        std::unique_ptr<CTournamentSearchDialog> dialog = make();
        EXPECT_EQ(dialog->objectName(), "CTournamentSearchDialog");
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.title);
        EXPECT_EQ(dialog->idLabel()->text().toStdString(), c.label);
        EXPECT_EQ(dialog->okButton()->text().toStdString(), c.ok);
        EXPECT_EQ(dialog->cancelButton()->text().toStdString(), c.cancel);
        // Designed at 96 dots per inch and scaled to the screen's, then fixed.
        const double x = Poker::utils::defaultBaseWidth() / 96.0;
        const double y = Poker::utils::defaultBaseHeight() / 96.0;
        // With a base of 96 the factors are 1 and the size is 227 by 102; with 144 they are 1.5,
        // which gives 340.5 rounded to 341, by 153.
        EXPECT_EQ(dialog->size(), QSize(qRound(227 * x), qRound(102 * y)));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(dialog->idEdit()->objectName(), "m_edTournamentId");
        // The label's whole text fits its place.
        EXPECT_LE(dialog->idLabel()->fontMetrics().horizontalAdvance(dialog->idLabel()->text()),
                  dialog->idLabel()->width());
        EXPECT_TRUE(dialog->okButton()->isDefault());
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        const QByteArray folder = qgetenv("ZAD_GALLERY_DIR");
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index and the pictures are numbered 0 to 2. Without the environment variable nothing is
        // saved.
        if (!folder.isEmpty())
            dialog->grab().save(QDir(QString::fromLocal8Bit(folder))
                                    .filePath(QStringLiteral("tournament_search_%1.png").arg(&c - cases)));
    }
}

TEST_F(TournamentSearchTest, TheEditOpensWithZeroSelectedAndTakesTenDigitsAtMost)
{
    std::unique_ptr<CTournamentSearchDialog> dialog = make();
    QLineEdit* edit = dialog->idEdit();
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->selectedText(), "0");
    EXPECT_EQ(dialog->tournamentId(), 0u);
    // Typing replaces the selection; letters and signs do not go in.
    QTest::keyClicks(edit, "1a2-b3+");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(dialog->tournamentId(), 123u);
    // Without the clear, the cursor would stand behind 123 and the next digits would be added to
    // it.
    edit->clear();
    QTest::keyClicks(edit, "123456789012");
    EXPECT_EQ(edit->text(), "1234567890");
}

TEST_F(TournamentSearchTest, TypedTextsGiveTheIdOrZeroNeverAWrappedNumber)
{
    // 4294967295 is the largest 32-bit id. The next number would be 0 after wrapping too, so the
    // cases that tell refusal from wrapping are 9999999999, which would wrap to 1410065407, and
    // 18446744073709551617, which would become 1.
    const struct
    {
        const char* text;
        std::uint32_t id;
    } cases[] = {
        {"", 0}, {"-1", 0}, {"+5", 0}, {" 7", 0}, {"00123", 123}, {"4294967295", 4294967295u},
        {"4294967296", 0}, {"9999999999", 0}, {"18446744073709551617", 0}, {"12x", 0},
    };
    std::unique_ptr<CTournamentSearchDialog> dialog = make();
    for (const auto& c : cases)
    {
        // The slot is called directly, because the edit itself would not let letters, signs or
        // twenty digits through to it.
        dialog->on_m_edTournamentId_textChanged(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->tournamentId(), c.id) << c.text;
    }
}

TEST_F(TournamentSearchTest, OkAsksForTheTypedTournamentAndItsDescriptionAccepts)
{
    connect();
    std::unique_ptr<CTournamentSearchDialog> dialog = make();
    // Filled inside the dialog's loop and compared after exec() has returned, when the dialog is
    // no longer visible.
    std::vector<std::string> openWhileAsked;
    const int result = runWith(*dialog, [&] {
        dialog->idEdit()->selectAll();
        QTest::keyClicks(dialog->idEdit(), "00123");
        // The description of another tournament leaves it open, its text selected again.
        model().requestLobbyTournamentInfo(456, nullptr);
        // The wait ends when the model's cache has 456; the 50 ms after it give the dialog time to
        // react to the same answer, so a wrong accept would show as "closed".
        spinUntil([&] { return model().tournaments().getTournamentInfo(456).m_id == 456; }, 3000);
        spinFor(50);
        openWhileAsked.push_back(dialog->isVisible() ? "open" : "closed");
        openWhileAsked.push_back(dialog->idEdit()->selectedText().toStdString());
        dialog->okButton()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog->tournamentId(), 123u);
    EXPECT_EQ(openWhileAsked, (std::vector<std::string>{"open", "00123"}));
    // 456 is the test's own request, 123 the one from the OK button: the typed "00123" goes out as
    // a number, without its zeros.
    EXPECT_EQ(asked(), (std::vector<std::string>{"456", "123"}));
}

TEST_F(TournamentSearchTest, AnUnknownTournamentLeavesTheDialogOpenWithTheRoomsError)
{
    connect();
    std::unique_ptr<CTournamentSearchDialog> dialog = make();
    bool stillOpen = false;
    const int result = runWith(*dialog, [&] {
        QTest::keyClicks(dialog->idEdit(), "999");
        dialog->okButton()->click();
        // If no error arrives, the wait runs out and the steps still reach Escape, so the loop
        // ends and the checks below report what was missing.
        spinUntil([&] { return !dialog->sink().lastErrorText().empty(); }, 3000);
        spinFor(50);
        // Noted before Escape, since the Rejected result alone would not tell whether the error
        // had already closed the dialog.
        stillOpen = dialog->isVisible();
        // Escape rejects.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(asked(), (std::vector<std::string>{"999"}));
    // The sink has the room's text for its box.
    EXPECT_EQ(dialogstest::str(dialog->sink().lastErrorText()), "no tournament 999");
}

TEST_F(TournamentSearchTest, CancelRejects)
{
    std::unique_ptr<CTournamentSearchDialog> dialog = make();
    // No room is connected here: cancelling needs no answer and must end the loop by itself.
    EXPECT_EQ(runWith(*dialog, [&] { dialog->cancelButton()->click(); }), QDialog::Rejected);
}

}  // namespace

}  // namespace zad_tournament_search_dialog_room_test
