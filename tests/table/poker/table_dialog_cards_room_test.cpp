// The client's Chinese-poker arrangement at the scripted room, in the poker table window on both
// back ends: cards placed by the mouse reach the room as the card selection command (34) with the
// rows' card positions, -1 between the rows; while the client's play action waits for the room's
// answer, presses select nothing; at Pineapple with the automatic discard ticked, the card picked
// goes at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_cards_room_test
{

namespace
{

using commontest::eventually;
using Poker::gui::CTableGraphicsData;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 731;
constexpr std::uint32_t kPineapple = 732;
constexpr std::uint32_t kVersion = 248;
constexpr std::int32_t kChinesePlay = 21;
using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialog;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// An open-face Chinese table ('N', 13 cards at once) on the room's game server.
zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = kVersion;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Rows";
    table.gameType = 'N';
    // The test skin's table layout.
    table.seats = zad::test::kLayoutSeats;
    table.server = "game1";
    zad::test::ScriptTable pineapple = table;
    pineapple.id = kPineapple;
    pineapple.name = "Pineapple";
    pineapple.gameType = 'J';
    options.tables = {table, pineapple};
    return options;
}

zad::test::RoomServerOptions gameServer()
{
    zad::test::RoomServerOptions options{"game1"};
    options.protocolVersion = kVersion;
    return options;
}

template <typename End>
class PokerTableCardsRoomTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [this] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
    }
    // The window watching the table.
    void watch(std::uint32_t table, std::int32_t gameType)
    {
        model.requestTablesList(gameType, true, nullptr);
        ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(table).m_id == table; }))
            << room.lastMessagesText(10);
        const Poker::CTableInfo info = model.tables().getTableInfo(table);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        model.requestSubscribeTable(table, 0, "", nullptr);
        ASSERT_TRUE(eventually([&] { return script.watchers(table).size() == 1; })) << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The client at seat 0 is dealt its 13 cards; the window draws them in its hand.
    void deal()
    {
        watch(kTable, 'N');
        if (HasFatalFailure())
            return;
        auto state = std::make_shared<Poker::CClientGameState>(zad::test::kLayoutSeats);
        state->tableId = kTable;
        state->gameId = 900;
        state->roundN = 1;
        state->gameType = 'N';
        state->tableState = 1;
        state->clientIdx = 0;
        state->activeIdx = 0;
        state->seats[0].id = 1001;
        state->seats[0].flags = 0x2;
        state->seats[0].cash = 1000;
        state->seats[0].cards.assign({0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48});
        state->seats[3].id = 12;
        state->seats[3].flags = 0x2;
        state->seats[3].cash = 1000;
        window->gameData()->setGameState(state);
        graphics()->onClientCardsChanged();
        window->refreshOwnCards();
        QCoreApplication::processEvents();
    }
    CTableGraphicsData* graphics() { return dynamic_cast<CTableGraphicsData*>(window->tableGraphicsData()); }
    QPoint handPoint(std::int32_t code)
    {
        const QPoint at =
            pokertabletest::handCardPoint(*graphics(), code, zad::test::kTableWidth, zad::test::kTableHeight);
        EXPECT_NE(at, QPoint(-100, -100)) << "card " << code << " is not in the hand";
        return at;
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, at, at, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window->object(), &event);
        QCoreApplication::processEvents();
    }
    void doubleClick(QPoint at)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // The card lists of the card selection commands the room read, once a later request of the
    // window's model has arrived (everything sent before it has too).
    std::vector<std::vector<int>> selections(std::uint32_t table = kTable)
    {
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        EXPECT_TRUE(eventually([&] { return count("GetTablesList") > lists; })) << room.lastMessagesText(10);
        std::vector<std::vector<int>> out;
        for (const zad::test::RoomMessage& message : room.messages())
        {
            if (message.typeName != "PlayerCommand" || message.field("command") != "34")
                continue;
            EXPECT_EQ(message.server, "game1");
            if (message.field("tableId") != std::to_string(table))
                continue;
            out.push_back(message.message->holderAs<IntList>("cardIndexes").values());
        }
        return out;
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(kVersion), gameServer()}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
    // The Chinese-poker table is drawn on "/table" and its controls.
    pokertabletest::SkinWithout chineseOnTheTableNode{"table_chinese"};
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableCardsRoomTest, Ends, EndNames);

// Two double clicks place two cards in the back row: the room reads the arrangement after each,
// the card positions row after row with -1 after the front and the middle rows.
TYPED_TEST(PokerTableCardsRoomTest, PlacedCardsReachTheRoomAsTheCardSelection)
{
    this->deal();
    ASSERT_FALSE(this->HasFatalFailure());
    ASSERT_TRUE(this->window->cardArrangementOn);
    this->doubleClick(this->handPoint(16));
    this->doubleClick(this->handPoint(4));
    ASSERT_EQ(this->graphics()->rows[CTableGraphicsData::kBackRow], (std::vector<std::int32_t>{4, 16}));
    EXPECT_EQ(this->selections(), (std::vector<std::vector<int>>{{-1, -1, 4}, {-1, -1, 1, 4}}));
}

// While the client's play action waits for the room's answer, a press on a hand card selects
// nothing; the room's answer is not needed for the cards already placed to stay.
TYPED_TEST(PokerTableCardsRoomTest, APendingPlayActionHoldsTheSelectionBack)
{
    this->deal();
    ASSERT_FALSE(this->HasFatalFailure());
    const QPoint card = this->handPoint(8);
    this->send(QEvent::MouseButtonPress, card, Qt::LeftButton);
    this->send(QEvent::MouseButtonRelease, card, Qt::NoButton);
    ASSERT_TRUE(this->graphics()->isCardSelected(8));
    this->send(QEvent::MouseButtonPress, card, Qt::LeftButton);
    this->send(QEvent::MouseButtonRelease, card, Qt::NoButton);
    ASSERT_FALSE(this->graphics()->isCardSelected(8));
    this->model.requestPlayAction(kTable, 0, kChinesePlay, 0, {}, nullptr);
    ASSERT_TRUE(eventually(
        [this] { return this->model.isTableEntryRequestPending(Poker::forms::ITableDialog::kPlayActionRequestType, kTable, 0); }));
    this->send(QEvent::MouseButtonPress, card, Qt::LeftButton);
    this->send(QEvent::MouseButtonRelease, card, Qt::NoButton);
    EXPECT_FALSE(this->graphics()->isCardSelected(8));
}

// Pineapple with the automatic discard ticked: the card the press picks goes to the room at once
// as the card to throw away (its position among the client's three cards); the next pick replaces
// it.
TYPED_TEST(PokerTableCardsRoomTest, APickWithAutomaticDiscardGoesAtOnce)
{
    this->watch(kPineapple, 'J');
    ASSERT_FALSE(this->HasFatalFailure());
    auto& window = *this->window;
    window.setAutoDiscard(true);
    ASSERT_TRUE(Poker::forms::ITableDialogCommon::isLive(window.m_chkAutoDiscard.get()));
    window.m_chkAutoDiscard->setChecked(true, false);
    auto state = std::make_shared<Poker::CClientGameState>(zad::test::kLayoutSeats);
    state->tableId = kPineapple;
    state->gameId = 901;
    state->roundN = 1;
    state->gameType = 'J';
    state->tableState = 1;
    state->clientIdx = 0;
    state->seats[0].id = 1001;
    state->seats[0].flags = 0x2;
    state->seats[0].cash = 1000;
    state->seats[0].cards.assign({4, 9, 14});
    state->seats[3].id = 12;
    state->seats[3].flags = 0x2;
    state->seats[3].cash = 1000;
    state->seats[3].cards.assign({-1, -1, -1});
    window.gameData()->setGameState(state);
    QCoreApplication::processEvents();
    // Ticking the option sends what is picked so far (nothing).
    const std::size_t before = this->selections(kPineapple).size();
    for (std::int32_t position : {2, 0})
    {
        const QRect card = window.tableGraphicsData()->cardRect(0, position);
        ASSERT_FALSE(card.isEmpty());
        const QPoint at(card.left() + 2, card.center().y());
        this->send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        this->send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    EXPECT_EQ(window.tableGraphicsData()->selectedCardsSet(), (std::set<std::int32_t>{4}));
    const std::vector<std::vector<int>> sent = this->selections(kPineapple);
    ASSERT_GE(sent.size(), before);
    EXPECT_EQ(std::vector<std::vector<int>>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
              (std::vector<std::vector<int>>{{2}, {0}}));
}

}  // namespace

}  // namespace zad_table_dialog_cards_room_test
