// The pickers' requests where they go: a data model connected to a scripted game server on
// loopback, the special chat features picker opened over a window on both back ends, and the
// Chat requests read back at the room.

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
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/server_info.h"
#include "table/panels/chat/chat_picker_skin.h"
#include "table/panels/chat/fast_messages_panel.h"
#include "table/panels/chat/seat_emoji_panel.h"
#include "table/panels/chat/special_chat_features_panel.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"
#include "tests/table/window/table_dialog_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_pickers_room_test
{

namespace
{

using namespace pickertest;
using Poker::cdm::CServerAddress;
using Poker::cdm::CServerRef;
using Poker::forms::ISpecialChatFeaturesPanel;
using zad::test::GameRoom;
using zad::test::RoomWait;
using ChatList = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;

constexpr int kWaitMs = 3000;

// Polls the condition and handles Qt events between the looks, so work queued to this thread can
// go on while a test waits. The condition is called many times and has to bear that; one that
// takes something from a queue must keep its result outside itself.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents returns early when nothing is pending; without the sleep the loop would
        // spin at full load.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last look after the deadline catches what the final round of events brought about, and
    // gives even a deadline of 0 one check.
    return condition();
}

// Sets only the id and the text; the other fields keep what the record's constructor gives them.
Poker::CFastMessageInfo phrase(std::uint32_t id, const char* name)
{
    Poker::CFastMessageInfo info;
    info.m_id = id;
    info.m_message_name = name;
    return info;
}

// Joins a connected model, a scripted room and a host window for each test. The order matters:
// rules before the connection, connection and phrases before the host, and a picker only when a
// test calls open.
template <typename B>
class ChatPickersRoomTest : public cdmtest::ConnectionFixture
{
protected:
    // The application has to exist before any window is made and before eventually can process
    // events.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        guard.config()->setEnableSimpleSocket(true);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            skinFolder(zad::test::testSkinContentPath(), "table/base"));
        room = std::make_unique<GameRoom>(std::vector<zad::test::RoomServerOptions>{{"lobby"}, {"game1"}});
        // The rules stand before openGameServer connects, so that a request finds its answer
        // already scripted.
        room->addRule(zad::test::RoomRule::on("Login").at("game1").withResult(zad::test::RoomResult{2, -1, "5"}));
        room->addRule(zad::test::RoomRule::on("Chat").at("game1").withResult(zad::test::RoomResult{0, -1, ""}));
        model.playerState().setPlayerId(5);
        model.loginState().setLoggedIn(true);
        openGameServer();
        // The ids differ from the positions in the list, so a test can tell which of the two was
        // sent: position 3 holds id 21.
        model.setFastMessages({phrase(3, "gg"), phrase(5, "nh"), phrase(9, "ty"), phrase(21, "wp"), phrase(40, "bye")});
        host = std::make_unique<PickerHost<B>>(&model, Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr));
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        // The picker goes first, while its host and the helper it was given still exist; a test
        // may already have destroyed it, hence isAlive.
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        host.reset();
        // The server references held here are dropped before the room those servers are connected
        // to.
        servers.clear();
        room.reset();
    }

    // Makes game1 the server of the test table: registers its address, connects, waits until the
    // connection is ready and then enters the table in the tables cache. The ASSERT macros return
    // from the function they stand in, which is why it returns void.
    void openGameServer()
    {
        // The port is asked of the room, so the room must already exist.
        const CServerAddress address("127.0.0.1", room->port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        model.serverInfoList().update(info, "game", address);
        CServerRef server = model.gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        // Being connected is not enough to go on: the protocol version is waited for as well. The
        // connection may still be null during a poll, so it is tested each time.
        ASSERT_TRUE(eventually([&] {
            Poker::cdm::CConnection* connection = server->getConnection();
            return connection != nullptr && connection->protocolVersion() == 248;
        }));
        // Kept in the fixture so that the reference lasts beyond this method, until TearDown.
        servers.push_back(server);
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = kTable;
        permanent.m_moneyType = 'R';
        model.tables().setTablePermanent(kTable, permanent);
        Poker::CTableInfoState state;
        // The same id as the server info above; it ties the table to that server.
        state.m_gameServerId = 1;
        model.tables().setTableState(kTable, state);
    }

    // Creates the picker as a panel of the host, shows it and returns its interface, or null if it
    // was not made or its dialog is of another type. It replaces both helper and placed, so a
    // picker opened earlier has to be destroyed before the next call.
    ISpecialChatFeaturesPanel* open(std::uint32_t seat)
    {
        // The picker gets this as a raw pointer, so the helper lives in the fixture and not in
        // this method.
        helper = tableHelper(&model, seat);
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                // The host places panels, not pickers, so the new picker's panel part is handed
                // back; a failed creation is passed on as null.
                ISpecialChatFeaturesPanel* made = ISpecialChatFeaturesPanel::createInstance(
                    host->kind(), &model, nullptr, host.get(),
                    &Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader(),
                    helper.get(), kPrefix, host->input.get(), nullptr);
                return made != nullptr ? &made->pickerPanel() : nullptr;
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->panelWindow()->showWindow(true);
        settle();
        return dynamic_cast<ISpecialChatFeaturesPanel*>(placed->panelDialog());
    }
    // The one row of a Chat request the room received.
    static Poker::CChatMessageInfo row(const RoomWait& chat)
    {
        // Reads through the received message, so callers first assert that the wait succeeded.
        // EXPECT does not stop the method, so an empty list falls back to a default row instead of
        // being indexed.
        const ChatList& list = chat.message->message->holderAs<ChatList>("chatMessage");
        EXPECT_EQ(list.count(), 1u);
        return list.count() > 0 ? list.at(0) : Poker::CChatMessageInfo();
    }

    std::unique_ptr<GameRoom> room;
    std::vector<CServerRef> servers;
    std::unique_ptr<PickerHost<B>> host;
    // The helper of the picker opened last; a test can change its game state while that picker is
    // open.
    std::unique_ptr<Poker::gui::CGameDataHelper> helper;
    // Not owned: the host destroys it, and the pointer is not cleared when that happens.
    Poker::gui::IPokerPanel* placed = nullptr;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(ChatPickersRoomTest, Backends);

// A phrase tapped in the fast-messages tab: a Chat row of type 28 holding the phrase's id, for
// the table and the player's entry; the picker hides.
TYPED_TEST(ChatPickersRoomTest, ACannedMessageGoesAsAChatRowOfType28)
{
    ISpecialChatFeaturesPanel* picker = this->open(3);
    ASSERT_NE(picker, nullptr);
    picker->onClick(picker->fastMessagesTab());
    Poker::forms::IFastMessagesPanel* panel = picker->fastMessagesPanel();
    ASSERT_NE(panel, nullptr);
    // Which half of a cell was tapped is worked out from the bubble's size, so the tap has to wait
    // until the pictures are there.
    ASSERT_TRUE(eventually([&] { return panel->pairPictures().isValid(); }, 1000));
    // Row 1, the right bubble: phrase 3 of the list ordered by id, id 21.
    panel->onCellClick(panel->list(), 1, 0, Poker::scl::CPoint(20 + 150, 20));
    RoomWait chat = this->room->waitFor("game1", "Chat", {}, kWaitMs);
    ASSERT_TRUE(chat) << this->room->lastMessagesText();
    EXPECT_EQ(chat.message->field("tableId"), std::to_string(kTable));
    EXPECT_EQ(chat.message->field("playerEntryIdx"), std::to_string(kEntry));
    const Poker::CChatMessageInfo sent = this->row(chat);
    EXPECT_EQ(sent.m_messageType, 28);
    EXPECT_EQ(str(sent.m_message), "21");
    // Hiding is polled for, as it need not have happened by the time the room has the request.
    EXPECT_TRUE(eventually([&] { return this->placed->hiding; }, 1000));
}

// A seat emoji tapped while seated: a Chat row of type 29 holding the emoji's id.
TYPED_TEST(ChatPickersRoomTest, ASeatEmojiGoesAsAChatRowOfType29WhileSeated)
{
    ISpecialChatFeaturesPanel* picker = this->open(3);
    ASSERT_NE(picker, nullptr);
    picker->onClick(picker->emojiesTab());
    Poker::forms::ISeatEmojiPanel* panel = picker->seatEmojiPanel();
    ASSERT_NE(panel, nullptr);
    // Row 1, column 2: emoji 5, id 16.
    panel->onCellClick(panel->list(), 1, 2, Poker::scl::CPoint(40, 20));
    RoomWait chat = this->room->waitFor("game1", "Chat", {}, kWaitMs);
    ASSERT_TRUE(chat) << this->room->lastMessagesText();
    EXPECT_EQ(chat.message->field("tableId"), std::to_string(kTable));
    const Poker::CChatMessageInfo sent = this->row(chat);
    EXPECT_EQ(sent.m_messageType, 29);
    EXPECT_EQ(str(sent.m_message), "16");
    EXPECT_TRUE(eventually([&] { return this->placed->hiding; }, 1000));
    // The emoji past the picture's rows is posted all the same.
    this->host->destroyPanel(this->placed);
    // The first picker is already hidden after its choice, so the second tap needs a new one,
    // opened only once the old one is destroyed.
    picker = this->open(3);
    ASSERT_NE(picker, nullptr);
    picker->onClick(picker->emojiesTab());
    // With three columns, row 1, column 2 was emoji 1 * 3 + 2 = 5; row 2, column 0 is 2 * 3 + 0 =
    // 6, the one with id 17.
    picker->seatEmojiPanel()->onCellClick(picker->seatEmojiPanel()->list(), 2, 0, Poker::scl::CPoint(40, 20));
    chat = this->room->waitFor("game1", "Chat", {}, kWaitMs);
    ASSERT_TRUE(chat) << this->room->lastMessagesText();
    // The differing id also shows that this is the second request and not the first one read
    // again.
    EXPECT_EQ(str(this->row(chat).m_message), "17");
}

// Not seated (stood up with the picker open): nothing goes, the picker closes all the same.
TYPED_TEST(ChatPickersRoomTest, ATapWhileNotSeatedSendsNothingButCloses)
{
    ISpecialChatFeaturesPanel* picker = this->open(3);
    ASSERT_NE(picker, nullptr);
    picker->onClick(picker->emojiesTab());
    // The state is replaced on the helper the open picker already holds, so the tap has to go by
    // the seat at that moment, not by the one at opening. Here 255 stands in clientIdx for a
    // player without a seat.
    auto standing = std::make_shared<Poker::CClientGameState>(6);
    standing->clientIdx = 255;
    this->helper->setGameState(standing);
    Poker::forms::ISeatEmojiPanel* panel = picker->seatEmojiPanel();
    ASSERT_NE(panel, nullptr);
    panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(40, 20));
    // Waiting for the hiding first makes sure the tap has been dealt with before the absence of a
    // request is judged.
    EXPECT_TRUE(eventually([&] { return this->placed->hiding; }, 1000));
    // A passing run waits this time out in full, so it is much shorter than kWaitMs.
    EXPECT_FALSE(this->room->waitFor("game1", "Chat", {}, 400));
}

// What the table window does with a seat emoji row (its own work, standing in here): the sender's
// seat in the drawn state, the emoji of the row's id from the table skin's emoji set, drawn over
// that seat.
template <typename B>
bool showSeatEmoji(tablewindowtest::TestTableWindow<B>& window, Poker::gui::CResLoader& loader,
                   const Poker::CChatMessageInfo& row)
{
    // Rows of another type, rows without an author and a table without a state draw nothing; the
    // state is tested here because the next line reads through it.
    if (row.m_messageType != 29 || row.m_authorId == 0 || window.gameData()->gameState() == nullptr)
        return false;
    const std::uint32_t seat = window.gameData()->gameState()->seatIndexOfPlayer(row.m_authorId);
    // The sender may have no seat in the drawn state, and kNoSeat must not be used as an index
    // below.
    if (seat == Poker::CClientGameStateBase::kNoSeat)
        return false;
    // One skin node serves twice: it describes the picture matrix, and its child elements map
    // emoji ids to rows of that picture.
    const zad::base::xml::CXmlElem set = loader.findNode(CStringUtf8(kFeatures) + "/seat_emoji");
    Poker::scl::CImageList matrix;
    if (!loader.readImageMatrix(set, matrix))
        return false;
    for (const zad::base::xml::CXmlElem& element : Poker::forms::childElements(set))
    {
        std::int64_t index = 0;
        // The id is compared as text, while the picture row comes from imgIndex. The order counts:
        // parseDecimal has to succeed before index is checked against the range. An element with
        // no usable row is passed over and the search goes on.
        if (!element.hasAttribute("id") || element.attribute("id").value() != row.m_message ||
            !Poker::forms::parseDecimal(element.attribute("imgIndex").value(), index) || index < 0 ||
            index >= matrix.rows())
            continue;
        // Column 0 of the row found; the cast loses nothing, as index was just checked to be below
        // rows().
        window.data().seatEmojiImages[seat] = matrix.at(0, static_cast<std::int32_t>(index));
        window.scene()->redrawAll();
        return true;
    }
    return false;
}

// The emoji a player posted comes back from the room as a Chat row of type 29 and shows over
// that player's seat at the table.
TYPED_TEST(ChatPickersRoomTest, AnEchoedSeatEmojiShowsOverTheSendersSeat)
{
    // The table window works on the fixture's own model, the one whose connection receives what
    // the room pushes.
    tablewindowtest::PlayedTable<TypeParam> table(false, tablewindowtest::tableInfo(), &this->model);
    ASSERT_TRUE(table.opened);
    auto state = std::make_shared<Poker::CClientGameState>(zad::test::kLayoutSeats);
    state->tableId = tablewindowtest::kTable;
    // The same id as the author of the row pushed below; seat 3 is found through it.
    state->seats[3].id = 777;
    state->seats[3].nk = "Ann";
    table.window->gameData()->setGameState(state);
    const QPoint centre = zad::test::seatCentre(3);
    // A square of 24 by 24 with its top 70 above the seat's centre, so its middle lies at 70 - 12
    // = 58 above, the point whose colour is read before and after.
    const Poker::scl::CPosition place(centre.x() - 12, centre.y() - 70, 24, 24);
    // Both variants of the seat get the place, so the result does not depend on which one is
    // drawn.
    for (Poker::gui::CSeatPlaceVariant* variant : {&table.window->data().seats[3].own, &table.window->data().seats[3].others})
        variant->chinesePlaces[12] = place;
    table.window->scene()->redrawAll();
    const QImage before = zad::test::grabScene(*table.window->scene());
    const std::string under = colourAt(before, centre.x(), centre.y() - 58);

    auto chat = GameRoom::create("Chat");
    GameRoom::setField(*chat, "tableId", std::to_string(tablewindowtest::kTable));
    GameRoom::setField(*chat, "playerEntryIdx", "0");
    Poker::CChatMessageInfo row;
    row.m_authorId = 777;
    row.m_author = "Ann";
    row.m_messageType = 29;
    row.m_message = "14";
    chat->holderAs<ChatList>("chatMessage").append(row);
    this->room->push("game1", std::move(chat));

    Poker::gui::CResLoader& loader = Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    bool shown = false;
    // Each poll empties the notification queue. Taking removes a notification for good, so the
    // result is kept in shown, outside the condition.
    ASSERT_TRUE(eventually([&] {
        while (std::unique_ptr<Poker::cdm::CNotification> notification = this->model.notifications().take())
        {
            const Poker::CMessage* message = notification->message();
            // The message is tested for null before its descriptor is read; notifications that are
            // not Chat messages are dropped.
            if (notification->type() != 9 || message == nullptr || std::string(message->descriptor().name().c_str()) != "Chat")
                continue;
            if (message->valueHolder<unsigned int>("tableId").value() != tablewindowtest::kTable)
                continue;
            // The call stands before the "or", so every row is handled even after one has been
            // shown.
            for (const Poker::CChatMessageInfo& received : message->holderAs<ChatList>("chatMessage").values())
                shown = showSeatEmoji(*table.window, loader, received) || shown;
        }
        return shown;
    }));
    const QImage after = zad::test::grabScene(*table.window->scene());
    keepPicture(after, std::string("seat_emoji_echo_") + (table.window->kind() == 0 ? "widgets" : "quick"));
    // Emoji 14 is the fourth row of the picture.
    EXPECT_EQ(colourAt(after, centre.x(), centre.y() - 58), "#D0D020") << "before: " << under;
    // Had the point held this colour from the start, the check above would prove nothing.
    EXPECT_NE(under, "#D0D020");
}

}  // namespace

}  // namespace zad_chat_pickers_room_test
