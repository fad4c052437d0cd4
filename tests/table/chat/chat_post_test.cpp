// A typed chat message goes to the table's game server: the room on loopback receives it with
// its brackets turned into mark-up and the player's colour, and the chat controls wait for the
// answer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_options_holder.h"
#include "config/poker_configuration.h"
#include "datamodel/connection.h"
#include "datamodel/server_cb.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/server_info.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/chat/chat_web_processor.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/table/chat/chat_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_post_test
{

namespace
{

using Poker::cdm::CServerAddress;
using Poker::cdm::CServerRef;
using Poker::utils::CChatWebProcessor;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomWait;
using ChatList = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;

// Drives one table helper, one processor and one input control over a shared data model, against a
// GameRoom that answers on loopback. The fixture connects the game server and enters table 70 in
// the model; the test then posts a message and reads back the fields the room received. Login data
// and the room's rule are set before the server is opened, because the login runs during that
// opening. Configuration, application names and the settings path are process-wide, so the
// destructor puts them back.
constexpr int kWaitMs = 3000;
constexpr std::uint32_t kTable = 70;

// Polls every 5 ms on the steady clock, so a change of the wall clock cannot shorten or stretch
// the wait. The condition is tested once more after the deadline, which counts a state reached
// during the last sleep.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

class ChatPostTest : public cdmtest::ConnectionFixture
{
protected:
    static void SetUpTestSuite() { chattest::ensureWidgetsApp(); }

    ChatPostTest()
    {
        guard.config()->setEnableSimpleSocket(true);
        m_savedColourOnServer = guard.config()->savePlayerChatColorOnServer();
        // The chat settings are read from a store of the test's own.
        m_savedOrganisation = QCoreApplication::organizationName();
        m_savedApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("ZadTests");
        QCoreApplication::setApplicationName("TableChat");
        // QSettings applies a path only to objects created after this call, so it has to precede
        // the first processor.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }
    ~ChatPostTest() override
    {
        guard.config()->setSavePlayerChatColorOnServer(m_savedColourOnServer);
        // QSettings has no getter for the path, so the previous one cannot be saved; the generic
        // configuration folder is set instead. The temporary folder still exists here, as members
        // go after the destructor's body.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCoreApplication::setOrganizationName(m_savedOrganisation);
        QCoreApplication::setApplicationName(m_savedApplication);
        m_servers.clear();
    }

    // Returns void because the ASSERT macros need it; a failed one leaves this method and not the
    // test that called it.
    void openGameServer(GameRoom& room)
    {
        const CServerAddress address("127.0.0.1", room.port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        model.serverInfoList().update(info, "game", address);
        CServerRef server = model.gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        // A connected socket is not enough to go on: this second wait also needs the agreed
        // protocol version. The connection may still be null while polling, hence the check before
        // it is used.
        ASSERT_TRUE(eventually(
            [&]
            {
                Poker::cdm::CConnection* connection = server->getConnection();
                return connection != nullptr && connection->protocolVersion() == 248;
            }));
        m_servers.push_back(server);
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = kTable;
        permanent.m_moneyType = 'R';
        model.tables().setTablePermanent(kTable, permanent);
        Poker::CTableInfoState state;
        // Server id 1 is the id given to the address above; through it a message for table 70
        // finds this connection.
        state.m_gameServerId = 1;
        model.tables().setTableState(kTable, state);
    }

    QTemporaryDir m_folder;
    bool m_savedColourOnServer = false;
    QString m_savedOrganisation;
    QString m_savedApplication;
    std::vector<CServerRef> m_servers;
};

TEST_F(ChatPostTest, ATypedMessageReachesTheTableServerAndHoldsTheControlsUntilAnswered)
{
    GameRoom room({{"lobby"}, {"game1"}});
    // Logged in: the game server's greeting logs in, and table commands wait for its answer.
    room.addRule(zad::test::RoomRule::on("Login").at("game1").withResult(zad::test::RoomResult{2, -1, "5"}));
    model.playerState().setPlayerId(5);
    model.loginState().setLoggedIn(true);
    openGameServer(room);
    guard.config()->setSavePlayerChatColorOnServer(true);

    Poker::CTableInfoPermanent description;
    description.m_id = kTable;
    description.m_seats = 6;
    description.m_moneyType = 'R';
    // The entry index 2 given here is the one expected back in the message's playerEntryIdx field.
    Poker::gui::CGameDataHelperBase table(description, 2, &model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->seats[0].id = 11;
    state->seats[0].nk = "Bob";
    // The client takes seat 0. A seated, logged-in client with nothing pending may chat, which the
    // mayChat() check below relies on.
    state->clientIdx = 0;
    table.setGameState(state);
    Poker::gui::CGameOptionsHolder options;
    // The number holds alpha, blue, green and red from the top byte down, while the text sent has
    // red before blue: 0x80332211 goes out as #80112233.
    options.setPlayerChatColor(0x80332211u);
    Poker::utils::ChatFontRegistry fonts;
    std::vector<std::uint32_t> colours;
    CChatWebProcessor::RowBackgrounds backgrounds{0, 0};
    CChatWebProcessor::ImageMap images;
    CChatWebProcessor processor(nullptr, &table, &options, fonts, colours, backgrounds, images, images, false);
    EXPECT_TRUE(processor.mayChat());

    std::unique_ptr<Poker::scl::IRichEdit> input(Poker::scl::IRichEdit::createInstance(0, nullptr));
    input->create(nullptr, Poker::scl::CPosition(0, 0, 100, 20), "[b]hi[/b] Bob \"quoted\"",
                  Poker::scl::CFontDescription(), 0, 3);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(input.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(processor.postTypedMessage(input.get(), nullptr));
    EXPECT_FALSE(window->isEnabled());

    RoomWait chat = room.waitFor("game1", "Chat", {}, kWaitMs);
    ASSERT_TRUE(chat) << room.lastMessagesText();
    EXPECT_EQ(chat.message->field("tableId"), "70");
    EXPECT_EQ(chat.message->field("playerEntryIdx"), "2");
    const ChatList& list = chat.message->message->holderAs<ChatList>("chatMessage");
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.at(0).m_messageType, 1);
    EXPECT_EQ(list.at(0).m_message, CStringUtf8("<b>hi</b> Bob \"quoted\""));
    EXPECT_EQ(list.at(0).m_color, CStringUtf8("#80112233"));

    // The message waits for its answer: no second one meanwhile.
    EXPECT_FALSE(processor.mayChat());
    // Enabled by hand first, so that the check after the update shows updateChatControls()
    // disabling it and not the state left by the post.
    window->setEnabled(true);
    processor.updateChatControls(dynamic_cast<Poker::scl::IControl*>(input.get()), nullptr, nullptr, nullptr);
    EXPECT_FALSE(window->isEnabled());

    // Without the colour kept on the server no colour goes.
    guard.config()->setSavePlayerChatColorOnServer(false);
    window->setEnabled(true);
    window->setText("plain");
    // This post is accepted with the first message still unanswered: a pending message shows in
    // mayChat() and in the disabled controls, not in the result here.
    ASSERT_TRUE(processor.postTypedMessage(input.get(), nullptr));
    chat = room.waitFor("game1", "Chat", {}, kWaitMs);
    ASSERT_TRUE(chat) << room.lastMessagesText();
    // The empty colour also tells this message from the first; reading the first one again would
    // give #80112233 and fail.
    EXPECT_EQ(chat.message->message->holderAs<ChatList>("chatMessage").at(0).m_color, CStringUtf8(""));
    // The window pointer is a view of the object that input owns, so it is used while input is
    // still alive.
    window->destroyWindow();
}

}  // namespace

}  // namespace zad_chat_post_test
