// The lobby chat window on the skin the program ships, logged in at the developers' local room
// (devtools/local_room) as a player meets it there: the room lets its players post, so the input
// is open, and it takes what the player types. The picture of the window is kept for a look
// (ZAD_KEEP_PICTURES).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/notification_pump_base.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "devtools/local_room/local_room.h"
#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "scl/form.h"
#include "protocol/records/chat_message_info.h"
#include "scl/button.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "utils/skinned/lobby_chat_view.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_chat_local_room_test
{

namespace
{

using dialogstest::str;
using Poker::forms::ILobbyChatDialog;
using zad::base::CStringUtf8;

constexpr int kWaitMs = 20000;

class LobbyChatLocalRoomTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The shipped skin and texts in place of the test skin's.
        const std::string content = ZAD_CLIENT_CONTENT "/";
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((content + "strings.txt").c_str()));
        }
        ILobbyChatDialog::savedInput() = CStringUtf8();
        zad::localroom::LocalRoomOptions options;
        options.tls = false;
        options.lobbyBanners = false;
        options.cashTablesDeal = false;
        room = std::make_unique<zad::localroom::CLocalRoom>(options);
        config()->setEnableSimpleSocket(true);
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->lobbyPort()));
    }
    void logIn()
    {
        model.login("chatter", "pa55word", "", '_', nullptr);
        ASSERT_TRUE(dialogstest::spinUntil([this] { return model.loginState().isLoggedIn(); }, kWaitMs));
        // The login's history of the lobby chat comes with the login.
        ASSERT_TRUE(dialogstest::spinUntil([this] { return model.chatFloodControl().messageCount() > 0; }, kWaitMs));
    }
    void openChat()
    {
        chat = ILobbyChatDialog::createInstance(&model, pump.get(), nullptr, nullptr, nullptr, 2, CStringUtf8());
        chat->chatForm().createTopLevel(nullptr);
        chat->chatForm().formWindow()->showWindow(true);
    }
    QWidget* input() const { return qobject_cast<QWidget*>(chat->chatInput()->richEditWindow()->object()); }
    void TearDown() override
    {
        if (chat != nullptr)
        {
            Poker::gui::IPokerDialog* dialog = &chat->chatDialog();
            if (chat->chatForm().formWindow()->isValid())
                chat->chatForm().close(0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            dialogstest::spinUntil([&] { return !Poker::gui::IPokerDialog::isAlive(dialog); }, 1000);
        }
        ILobbyChatDialog::savedInput() = CStringUtf8();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
        DialogsTest::TearDown();
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    static std::string plain(Poker::scl::IRichEdit* edit)
    {
        CStringUtf8 text;
        edit->plainText(text);
        return str(text);
    }

    bool simpleSocket = config()->enableSimpleSocket();
    std::unique_ptr<zad::localroom::CLocalRoom> room;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    ILobbyChatDialog* chat = nullptr;
};

TEST_F(LobbyChatLocalRoomTest, TheInputIsOpenToTheRoomsPlayerAndTakesTypedText)
{
    logIn();
    openChat();
    Poker::scl::IWindow* form = chat->chatForm().formWindow();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return chat->view()->rowCount() > 0; }, kWaitMs))
        << "the history is shown";

    QWidget* input = qobject_cast<QWidget*>(chat->chatInput()->richEditWindow()->object());
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(dialogstest::spinUntil([&] { return input->isEnabled(); }, kWaitMs))
        << "the input is open to a player of the room";
    input->activateWindow();
    input->setFocus();
    QTest::keyClicks(input, "Good luck at table two");
    EXPECT_EQ(plain(chat->chatInput()), "Good luck at table two") << "the input takes the typed text";
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
    {
        QWidget* window = qobject_cast<QWidget*>(form->object());
        window->grab().toImage().save(QString::fromUtf8(keep) + "/lobby_chat_local_room.png");
    }
}

// What a chat server does: the player's posted line comes back from the room with the player's
// name and shows under the lines the player found on logging in, and the input is emptied.
TEST_F(LobbyChatLocalRoomTest, APostedLineComesBackFromTheRoomAndShowsInTheView)
{
    logIn();
    openChat();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return chat->view()->rowCount() > 0; }, kWaitMs));
    const std::size_t before = model.chatFloodControl().messageCount();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return input()->isEnabled(); }, kWaitMs));
    input()->activateWindow();
    input()->setFocus();
    QTest::keyClicks(input(), "Who is in for the cup");
    auto* send = qobject_cast<QWidget*>(chat->sendButton()->buttonWindow()->object());
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);

    ASSERT_TRUE(dialogstest::spinUntil([&] { return model.chatFloodControl().messageCount() == before + 1; }, kWaitMs))
        << "the room's copy of the posted line was not taken";
    const Poker::CChatMessageInfo line = model.chatFloodControl().messageAt(before);
    EXPECT_EQ(str(line.m_message), "Who is in for the cup");
    EXPECT_EQ(str(line.m_author), "chatter");
    EXPECT_TRUE(dialogstest::spinUntil(
        [&] { return str(chat->view()->html()).find("Who is in for the cup") != std::string::npos; }, kWaitMs))
        << "the posted line is not shown";
    EXPECT_TRUE(dialogstest::spinUntil([&] { return plain(chat->chatInput()).empty(); }, kWaitMs))
        << "the input keeps the posted text";
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
    {
        QWidget* window = qobject_cast<QWidget*>(chat->chatForm().formWindow()->object());
        window->grab().toImage().save(QString::fromUtf8(keep) + "/lobby_chat_local_room_posted.png");
    }
}

// A window opened before the login (the lobby's chat stands while the player logs in) opens its
// input once the login, the player's level and its permissions have come, in whatever order.
TEST_F(LobbyChatLocalRoomTest, TheInputOpensWhenThePlayerLogsInWithTheWindowOpen)
{
    openChat();
    ASSERT_NE(input(), nullptr);
    EXPECT_FALSE(input()->isEnabled()) << "no one to post as yet";
    logIn();
    EXPECT_TRUE(dialogstest::spinUntil([&] { return input()->isEnabled(); }, kWaitMs))
        << "the input is open once the player has logged in";
}

}  // namespace

}  // namespace zad_lobby_chat_local_room_test
