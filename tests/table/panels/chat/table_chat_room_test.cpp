// The table chat panel where its rows come from and its text goes: a data model connected to a
// scripted game server on loopback, the panel over a window on both back ends, the room's Chat
// messages taken from the data model's queue as the notification pump gives them, and the typed
// text's Chat request read back at the room.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/connection.h"
#include "datamodel/server_cb.h"
#include "datamodel/tables_cache.h"
#include "protocol/records/server_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/table/panels/chat/table_chat_test_owner.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_chat_room_test
{

namespace
{

using namespace pickertest;
using namespace chatpaneltest;
using Poker::cdm::CServerAddress;
using Poker::cdm::CServerRef;
using Poker::forms::ITableChatPanel;
using zad::test::GameRoom;
using zad::test::RoomWait;

constexpr int kWaitMs = 3000;

bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

template <typename T>
class TableChatRoomTest : public cdmtest::ConnectionFixture
{
protected:
    using Panel = RecordingChatPanel<typename T::Panel>;

    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        guard.config()->setEnableSimpleSocket(true);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        skins().loadSkin(skinFolder(zad::test::testSkinContentPath(), "table/base"));
        room = std::make_unique<GameRoom>(std::vector<zad::test::RoomServerOptions>{{"lobby"}, {"game1"}});
        room->addRule(
            zad::test::RoomRule::on("Login").at("game1").withResult(zad::test::RoomResult{2, -1, "5"}));
        // The first text is refused, the next ones taken.
        room->addRule(
            zad::test::RoomRule::on("Chat").at("game1").withResult(zad::test::RoomResult{2, -1, ""}).once());
        room->addRule(
            zad::test::RoomRule::on("Chat").at("game1").withResult(zad::test::RoomResult{0, -1, ""}));
        model.playerState().setPlayerId(5);
        model.loginState().setLoggedIn(true);
        openGameServer();
        helper = tableHelper(&model, 3);
        owner = std::make_unique<ChatOwner>(skins(), helper.get());
        host = std::make_unique<ChatHost<typename T::Host>>(&model, skins());
        ASSERT_TRUE(host->open());
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel*
            { return new Panel(&model, nullptr, host.get(), *owner, CStringUtf8(), nullptr, 0); },
            true, true);
        ASSERT_NE(placed, nullptr);
        placed->showPanel();
        settle();
        panel = dynamic_cast<Panel*>(placed->panelDialog());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        host.reset();
        owner.reset();
        helper.reset();
        servers.clear();
        room.reset();
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
    }
    static Poker::gui::CTableSkinsManager& skins()
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    }

    void openGameServer()
    {
        const CServerAddress address("127.0.0.1", room->port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        model.serverInfoList().update(info, "game", address);
        CServerRef server = model.gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        ASSERT_TRUE(eventually(
            [&]
            {
                Poker::cdm::CConnection* connection = server->getConnection();
                return connection != nullptr && connection->protocolVersion() == 248;
            }));
        servers.push_back(server);
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = kTable;
        permanent.m_moneyType = 'R';
        model.tables().setTablePermanent(kTable, permanent);
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        model.tables().setTableState(kTable, state);
    }
    // What the notification pump does for the panel: every queued notification to it.
    void pump()
    {
        while (std::unique_ptr<Poker::cdm::CNotification> notification = model.notifications().take())
        {
            if (Poker::gui::IPokerPanel::isAlive(placed))
                placed->panelDialog()->handleNotification(*notification);
        }
    }
    std::string inputText()
    {
        CStringUtf8 text;
        panel->input()->plainText(text);
        return str(text);
    }
    // Types the text and sends it; the room's Chat request.
    RoomWait send(const char* text)
    {
        dynamic_cast<Poker::scl::IWindow*>(panel->input())->setEnabled(true);
        panel->input()->setHtml(text);
        panel->onClick(panel->sendButton());
        return room->waitFor("game1", "Chat", {}, kWaitMs);
    }

    std::unique_ptr<GameRoom> room;
    std::vector<CServerRef> servers;
    std::unique_ptr<Poker::gui::CGameDataHelper> helper;
    std::unique_ptr<ChatOwner> owner;
    std::unique_ptr<ChatHost<typename T::Host>> host;
    Poker::gui::IPokerPanel* placed = nullptr;
    Panel* panel = nullptr;
};

TYPED_TEST_SUITE(TableChatRoomTest, ChatBackends);

// Chat for this table and entry, another table and another entry, with a blocked author and
// hostile texts: only this table's and entry's rows reach the view, in order and as they were
// sent, the blocked author's left out.
TYPED_TEST(TableChatRoomTest, OnlyThisTablesRowsReachTheViewInOrder)
{
    this->owner->blocks.setPlayerChatBlocked(13, true);
    const char* const hostile[] = {"say \"hi\" 'there'", "back\\slash", "line\nbreak", "\"); x(); //",
                                   "<img src=x onerror=alert(1)>"};
    this->room->push("game1", chatMessage(kTable + 1, kEntry, {{11, "Ann", "other table"}}));
    this->room->push("game1", chatMessage(kTable, kEntry + 1, {{11, "Ann", "other entry"}}));
    this->room->push("game1", chatMessage(kTable, kEntry,
                                          {{11, "Ann", hostile[0]},
                                           {13, "Blocked", "not shown"},
                                           {0, "Dealer", hostile[1]},
                                           {12, "Bob", hostile[2]}}));
    this->room->push("game1",
                     chatMessage(kTable, kEntry, {{12, "Bob", hostile[3]}, {11, "Ann", hostile[4]}}));
    const std::vector<std::string> expected(std::begin(hostile), std::end(hostile));
    EXPECT_TRUE(eventually(
        [&]
        {
            this->pump();
            return this->panel->shown.size() >= expected.size();
        }))
        << this->panel->shown.size();
    EXPECT_EQ(this->panel->shown, expected);
    EXPECT_EQ(this->panel->shownCount(), expected.size());
}

// The typed text goes as this table's Chat request for the player's entry; the room's Result 2
// keeps the text in the input, Result 0 clears it.
TYPED_TEST(TableChatRoomTest, TheTypedTextIsSentAndOnlyResultZeroClearsTheInput)
{
    RoomWait chat = this->send("first try");
    ASSERT_TRUE(chat) << this->room->lastMessagesText();
    EXPECT_EQ(chat.message->field("tableId"), std::to_string(kTable));
    EXPECT_EQ(chat.message->field("playerEntryIdx"), std::to_string(kEntry));
    const ChatList& rows = chat.message->message->holderAs<ChatList>("chatMessage");
    ASSERT_EQ(rows.count(), 1u);
    EXPECT_EQ(str(rows.at(0).m_message), "first try");
    // Result 2: kept.
    EXPECT_FALSE(eventually(
        [&]
        {
            this->pump();
            return this->inputText() != "first try";
        },
        800));
    EXPECT_EQ(this->inputText(), "first try");

    chat = this->send("second try");
    ASSERT_TRUE(chat) << this->room->lastMessagesText();
    EXPECT_TRUE(eventually(
        [&]
        {
            this->pump();
            return this->inputText().empty();
        }))
        << this->inputText();
}

}  // namespace

}  // namespace zad_table_chat_room_test
