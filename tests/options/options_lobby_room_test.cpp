// The options dialog as the program opens it: the application manager as the options'
// application, the lobby's ways in (the lobby chat's options button, the lobby's options command)
// through the installed opener, a player logged in at the scripted room.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "datamodel/user_account_info.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "options/chat_settings_panel.h"
#include "options/language_selection_panel.h"
#include "options/options_application.h"
#include "options/options_dialog.h"
#include "options/options_opener.h"
#include "options/table_settings_panel.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_lobby_room_test
{

namespace
{

using Poker::forms::CChatSettingsPanel;
using Poker::forms::COptionsDialog;
using Poker::forms::CTableSettingsPanel;
using zad::base::CStringUtf8;
using zad::test::RoomScript;

// Runs the real application manager against a scripted room, with its files in a temporary folder.
// The helper and the manager are declared before the room and the folder, so member destruction
// alone would take the folder and the room first. TearDown therefore resets the options and the
// manager itself, while both are still there.
class OptionsLobbyRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once. googletest then skips the test body but still
        // calls TearDown, which can find the options and the manager null.
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_options_options_lobby_room", m_dir);
        // The manager gets the helper's address, so the helper is declared above it and outlives
        // it. Its program and run folders both lie in this test's own temporary folder.
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        options = std::make_unique<Poker::forms::CAppManagerOptionsApplication>(*app);
        // What is installed here and on the next line are plain pointers to objects the fixture
        // owns. TearDown replaces both with null before those objects go.
        Poker::forms::setOptionsApplication(options.get());
        Poker::forms::setOptionsDialogOpener(&opener);
    }
    void TearDown() override
    {
        // Only the test that opens the lobby chat sets this pointer, so it is null in the others.
        // The window check skips a chat whose window is already gone.
        if (chat != nullptr && chat->chatForm().formWindow()->isValid())
            chat->chatForm().close(0);
        Poker::forms::destroyOptionsDialog();
        // Objects given to deleteLater are destroyed now rather than in some later event loop
        // turn, when the manager and its data model would no longer exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setOptionsDialogOpener(nullptr);
        Poker::forms::setOptionsApplication(nullptr);
        // The options object was built over *app, so it goes before the manager does.
        options.reset();
        app.reset();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    // Runs the program by hand until the condition holds. The condition is tested before the
    // clock, so one that is already true returns without pumping, and one that turns true in the
    // last turn still counts. On a timeout it returns false and leaves the reporting to the
    // caller.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done())
        {
            if (timer.elapsed() > milliseconds)
                return false;
            // Each turn gives the notification pump its work first and then lets Qt deliver events
            // for up to 10 ms, so a condition may depend on either.
            app->notificationPump()->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Saves a picture of the open dialog for a person to look at, and does nothing unless
    // ZAD_PICTURES names a folder. The name has to carry its extension, from which Qt picks the
    // image format.
    static void keep(const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_PICTURES");
        COptionsDialog* dialog = COptionsDialog::instance();
        if (!folder.isEmpty() && dialog != nullptr)
            qobject_cast<QWidget*>(dialog->object())->grab().save(QString::fromUtf8(folder) + "/" + name);
    }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<Poker::forms::CAppManagerOptionsApplication> options;
    Poker::forms::COptionsDialogOpener opener;
    Poker::forms::ILobbyChatDialog* chat = nullptr;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer()}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

TEST_F(OptionsLobbyRoomTest, TheLobbysWaysInShowTheChatAndTableSettingsPagesOfTheApplication)
{
    // The lobby chat's permission, so that its options button is offered.
    zad::test::RoomScriptOptions room;
    room.permissions = {1, 2, 5, 91};
    RoomScript script(m_room, m_http, room);
    script.installLogin();
    // The login below waits until the login state reports itself configured, which happens while
    // the pump runs.
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();

    // The room's levels arrived with the login; the player is put at the one that allows chat and
    // its colours.
    ASSERT_TRUE(pumpUntil([&] { return model().getPlayerLevelInfoById(3).m_id == 3; }));
    // This is a copy, so the changed level reaches the model only through setAccountInfo.
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.playerLevel = 3;
    model().playerState().setAccountInfo(account);

    // The lobby chat's options button: the dialog opens at the chat page.
    chat = Poker::forms::ILobbyChatDialog::createInstance(app->dataModel(), app->notificationPump(), nullptr, nullptr,
                                                          nullptr, 2, CStringUtf8());
    chat->chatForm().createTopLevel(nullptr);
    chat->chatForm().formWindow()->showWindow(true);
    ASSERT_TRUE(pumpUntil([this] { return chat->optionsButton()->buttonWindow()->isEnabled(); }));
    chat->optionsButton()->click();
    // The result is not looked at, because the null check two lines below reports a dialog that
    // never came.
    pumpUntil([] { return COptionsDialog::instance() != nullptr; }, 1000);
    COptionsDialog* dialog = COptionsDialog::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->tabs().selectedId(), COptionsDialog::kChatSettingsId);
    // The cast gives null both for a page that was not made and for one of another class, so the
    // one assertion covers both.
    auto* chatPage = dynamic_cast<CChatSettingsPanel*>(dialog->page(COptionsDialog::kChatSettingsId));
    ASSERT_NE(chatPage, nullptr);
    EXPECT_TRUE(chatPage->isVisible());
    EXPECT_TRUE(chatPage->colorList(CChatSettingsPanel::kPlayer).isEnabled());
    keep("options_lobby_chat_page.png");
    // A picked size goes to the program's own settings store at once.
    Poker::scl::CWidgetComboBox& sizes = chatPage->sizeList(CChatSettingsPanel::kDealer);
    ASSERT_EQ(sizes.count(), 7);
    sizes.setCurrentIndex(5);
    // The test calls the page's handler itself, with the index just set. Index 5, the sixth of the
    // seven sizes, is stored as 18.0; the fallback of 0 in the read makes a missing key fail.
    chatPage->onSelChange(&sizes, 5);
    EXPECT_DOUBLE_EQ(options->openSettings()->getDouble("Settings/Chat/Dealer/TextSize", 0), 18.0);

    // The lobby's options command: the table settings, filled from the application's options.
    Poker::forms::optionsDialogOpener()->showOptionsDialog(0);
    // Asked for again, so that the checks look at whichever dialog is current after this opening.
    dialog = COptionsDialog::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tabs().selectedId(), COptionsDialog::kTableSettingsId);
    auto* tablePage = dynamic_cast<CTableSettingsPanel*>(dialog->page(COptionsDialog::kTableSettingsId));
    ASSERT_NE(tablePage, nullptr);
    EXPECT_TRUE(tablePage->isVisible());
    keep("options_lobby_table_page.png");
    Poker::scl::CWidgetCheckBox* muck = tablePage->checkBox(1);
    ASSERT_TRUE(muck->isValid());
    // The starting value is read rather than assumed, so the test holds with either default: if it
    // is true, OK must leave false, and the other way round.
    const bool before = app->getMuckLosingHand();
    EXPECT_EQ(muck->isChecked(), before);
    // The room-kept rows are offered to the logged-in player.
    EXPECT_TRUE(tablePage->checkBox(12)->isEnabled());
    muck->setChecked(!before, true);
    dialog->onClick(dialog->button(COptionsDialog::kOkId));
    pumpUntil([] { return COptionsDialog::instance() == nullptr; }, 2000);
    EXPECT_EQ(app->getMuckLosingHand(), !before);
    // The fallback is the old value, so a key that was never written fails here instead of passing
    // by chance.
    EXPECT_EQ(options->openSettings()->getBool("MuckLosingHand", before), !before);
}

}  // namespace

namespace
{

// OK with the system, special capabilities and tournaments pages made and nothing changed: the
// room hears the account's notification choice (its empty language as "en"), and the keys stored
// on every OK are written.
TEST_F(OptionsLobbyRoomTest, AnUntouchedOkSendsTheNotificationChoiceAndWritesTheKeysStoredAlways)
{
    RoomScript script(m_room, m_http);
    script.installLogin();
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.notificationLang = CStringUtf8();
    // The two switches get opposite values, so a message that swapped them would be noticed below.
    account.sendSystemNotifications = false;
    account.sendInfoNotifications = true;
    model().playerState().setAccountInfo(account);

    COptionsDialog* dialog = Poker::forms::showOptionsDialog(0);
    ASSERT_NE(dialog, nullptr);
    for (std::int32_t tab : {COptionsDialog::kSystemSettingsId, COptionsDialog::kSpecialCapabilitiesId,
                             COptionsDialog::kTournamentSettingsId})
    {
        // A page is made when its tab is pressed, and OK asks only pages that were made. The
        // assertion after it makes sure that each of the three takes part.
        dialog->onClick(dialog->button(tab));
        ASSERT_NE(dialog->page(tab), nullptr) << tab;
        keep((std::to_string(tab) + "_options_page.png").c_str());
    }
    dialog->onClick(dialog->button(COptionsDialog::kOkId));
    pumpUntil([] { return COptionsDialog::instance() == nullptr; }, 2000);

    const zad::test::RoomWait sent = m_room.waitFor("lobby", "ChangeNotificationDetails", {}, 3000);
    ASSERT_TRUE(sent) << sent.failure << m_room.lastMessagesText();
    // On a failure: the account's switches as the client now has them, and every message the room
    // heard, with the connection it came on.
    const Poker::cdm::CUserAccountInfo now = model().playerState().getAccountInfo();
    const std::string heard = std::string("account info ") + (now.sendInfoNotifications ? "1" : "0") + " system " +
                              (now.sendSystemNotifications ? "1" : "0") + "; message " + sent.message->summary() +
                              " of:" + m_room.lastMessagesText(60);
    EXPECT_EQ(sent.message->field("notificationLang"), "en") << heard;
    EXPECT_EQ(sent.message->field("sendSystemNotifications"), "0") << heard;
    EXPECT_EQ(sent.message->field("sendInfoNotifications"), "1") << heard;
    // Opened after the wait for the dialog to close, so it can show what OK wrote. Only the
    // presence of the keys is checked, since no option was changed.
    std::unique_ptr<Poker::cc::CSettings> stored = options->openSettings();
    EXPECT_TRUE(stored->contains("DontConfirmFold"));
    EXPECT_TRUE(stored->contains("DontOpenTournLobbyOnStart"));
}

}  // namespace

namespace
{

// A language switch tells the room only for a logged-in player whose account names another
// notification language; English goes as "en".
TEST_F(OptionsLobbyRoomTest, ALanguageSwitchReachesTheRoomOnlyForAPlayerWithAnotherNotificationLanguage)
{
    RoomScript script(m_room, m_http);
    script.installLogin();
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
    // Collects the language of each such message the room has heard so far, oldest first. Nothing
    // is cleared between calls, so both checks for an empty list have to come before the switch
    // that does send.
    const auto sentLanguages = [this] {
        std::vector<std::string> languages;
        for (const zad::test::RoomMessage& message : m_room.messages())
        {
            if (message.typeName == "ChangeNotificationDetails")
                languages.push_back(message.field("notificationLang"));
        }
        return languages;
    };
    const auto choose = [&](const char* code) {
        Poker::forms::ILanguageSelectionPanel::applyLanguage(CStringUtf8(code), &model(), nullptr);
        // The condition never holds, so this is a plain wait of 300 ms with the pump running.
        // Without it an empty list could merely mean that a message had not arrived yet.
        pumpUntil([] { return false; }, 300);
    };

    choose("de");
    EXPECT_TRUE(sentLanguages().empty()) << "logged out";

    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.notificationLang = CStringUtf8("de");
    // The switches are the reverse of those in the test above, so between them the two tests see
    // each switch sent both as 0 and as 1.
    account.sendInfoNotifications = false;
    account.sendSystemNotifications = true;
    model().playerState().setAccountInfo(account);
    choose("de");
    EXPECT_TRUE(sentLanguages().empty()) << "the account's language already";
    // The account still names "de", so this choice counts as another language and is sent.
    choose("");
    const zad::test::RoomWait sent = m_room.waitFor("lobby", "ChangeNotificationDetails", {}, 3000);
    ASSERT_TRUE(sent) << sent.failure;
    EXPECT_EQ(sent.message->field("notificationLang"), "en");
    EXPECT_EQ(sent.message->field("sendInfoNotifications"), "0");
    EXPECT_EQ(sent.message->field("sendSystemNotifications"), "1");
    // The "en" is only what the room is told; the program's own current language stays empty.
    EXPECT_TRUE(Poker::forms::ILanguageSelectionPanel::currentLanguage().empty());
}

}  // namespace

}  // namespace zad_options_lobby_room_test
