// The poker table window on the skin the program ships, seated at the developers' local room
// (devtools/local_room) as a player meets it there: its cash tables deal real hands with scripted
// players, and the window's own action buttons answer the client's turns. At the fixed-limit
// tables (limit Hold'em, seven-card stud) a bet and a raise clicked are taken by the room, no
// refusal box coming up; at the triple-draw table each draw offers Stand Pat and the draw button,
// the draws left count down, a stand pat and a draw of the cards picked on the table are taken.
// A watcher reads the dealer's lines in the table's chat and sees the line he posts come back; the
// dealer's pop-up shows each hand's start whole, clear of the six- and the nine-seat table's seats.
// The pictures of the draw turn are kept for a look (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QRect>
#include <QString>

#include "app/game_options_holder.h"
#include "app/notification_pump_base.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "devtools/local_room/local_room.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "scl/button.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_local_room_test
{

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;

constexpr std::uint32_t kHeadsUp = 101;      // "Heads Up Hold'em", two seats, one scripted
constexpr std::uint32_t kRiverside = 102;    // "Riverside", six seats, three scripted
constexpr std::uint32_t kFullRing = 105;     // "Full Ring Hold'em", nine seats, five scripted
constexpr std::uint32_t kLimitHoldem = 107;  // "Limit Hold'em Corner", six seats, three scripted
constexpr std::uint32_t kSevenStud = 114;    // "Seven Stud Street", seven seats, four scripted
constexpr std::uint32_t kTripleDraw = 117;   // "Triple Draw Lounge", six seats, three scripted
constexpr std::uint32_t kChinese = 123;      // the Chinese-poker table, four seats, three scripted
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kCall = 3;
constexpr std::int32_t kBet = 8;
constexpr std::int32_t kRaise = 9;
constexpr std::int32_t kDrawCards = 18;
constexpr std::int32_t kStandPat = 19;
constexpr std::uint32_t kPlayActionRequest = 307;

// The real window; the boxes it would show a player are kept instead.
template <typename B>
class LocalRoomWindow : public B
{
public:
    using B::B;
    void messageBoxAsync(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                         bool, Poker::scl::FormFinishedCallback, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
    }
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                            bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(text.c_str());
        return 1;
    }
    std::vector<std::string> boxes;
};

struct WidgetsEnd
{
    using Window = LocalRoomWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = LocalRoomWindow<Poker::forms::CQuickTableDialog>;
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

template <typename End>
class PokerTableLocalRoomTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadShippedSkinsOnce(ZAD_CLIENT_CONTENT "/"); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->lobbyPort()));
        model.login("limitplayer", "pa55word", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [this] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }, 20000));
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    static zad::localroom::LocalRoomOptions roomOptions()
    {
        zad::localroom::LocalRoomOptions options;
        options.tls = false;
        options.stepMs = 30;
        options.handPauseMs = 200;
        // The window answers each turn itself; a loaded, sanitized machine may take its time.
        options.turnTimeoutMs = 60000;
        options.seed = 29;
        options.lobbyBanners = false;
        return options;
    }

    // The window following the table of that game type, not seated.
    void watchAt(std::uint32_t tableId, char gameType)
    {
        model.requestTablesList(gameType, true, nullptr);
        ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(tableId).m_id == tableId; }));
        const Poker::CTableInfo info = model.tables().getTableInfo(tableId);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        this->tableId = tableId;
        model.requestSubscribeTable(tableId, 0, "", nullptr);
        ASSERT_TRUE(eventually([&] { return view().watchers == 1; }));
    }
    // The window following the table of that game type, the client seated at its last seat with
    // the most the table takes.
    void sitAt(std::uint32_t tableId, char gameType)
    {
        model.requestTablesList(gameType, true, nullptr);
        ASSERT_TRUE(eventually([&] { return model.tables().getTableInfo(tableId).m_id == tableId; }));
        const Poker::CTableInfo info = model.tables().getTableInfo(tableId);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        this->tableId = tableId;
        model.requestSubscribeTable(tableId, 0, "", nullptr);
        ASSERT_TRUE(eventually([&] { return view().watchers == 1; }));
        const std::int32_t seat = static_cast<std::int32_t>(info.m_seats) - 1;
        model.requestReserveSeat(tableId, seat, nullptr);
        model.requestSitDown(tableId, 1, seat, model.tables().getBuyInRange(tableId).second, "", false, 0, 0, 0, false,
                             0, {}, nullptr);
        ASSERT_TRUE(eventually([&] { return view().clientsSeated == 1; }));
    }
    zad::localroom::LocalTableView view() const
    {
        for (const zad::localroom::LocalTableView& each : room->tables())
            if (each.id == tableId)
                return each;
        return {};
    }
    const Poker::gui::CGameDataHelperBase* helper() const
    {
        return window->Poker::gui::ITableDialogBase::gameData();
    }
    // The window at the client's turn with its buttons laid out: the state's offered actions.
    bool atTurn()
    {
        window->moveToNextStep(false);
        const Poker::gui::CGameDataHelperBase* data = helper();
        if (data == nullptr || data->gameState() == nullptr || !data->canClientAct() || data->turnAnswered())
            return false;
        for (const std::int32_t action : data->clientGameState().available)
            if (button(action) != nullptr)
                return true;
        return false;
    }
    // The shown action button of that action.
    Poker::scl::IButton* button(std::int32_t action) const
    {
        for (const auto& each : window->m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(each.get());
            if (each->currentAction() == action && native != nullptr && native->buttonWindow()->isValid() &&
                !native->buttonWindow()->isHidden())
                return native;
        }
        return nullptr;
    }
    static std::string textOf(Poker::scl::IWindow* window)
    {
        CStringUtf8 text;
        if (window != nullptr)
            window->getText(text);
        return text.c_str();
    }
    std::string turnText() const
    {
        const Poker::gui::CGameDataHelperBase* data = helper();
        if (data == nullptr || data->gameState() == nullptr)
            return "no state";
        const auto& state = *data->gameState();
        std::string text = "game " + std::to_string(state.gameId) + " round " + std::to_string(state.roundN) +
                           " client " + std::to_string(state.clientIdx) + " active " +
                           std::to_string(state.activeIdx) + " actions";
        for (const std::int32_t action : data->clientGameState().available) text += " " + std::to_string(action);
        text += "; buttons";
        for (const auto& each : window->m_actionButtons) text += " " + std::to_string(each->currentAction());
        for (const std::string& box : window->boxes) text += "; box \"" + box + "\"";
        return text;
    }
    // A click on the action's button, taken by the room: its count of the client's actions grows,
    // the request is answered and no box came up.
    void clickTaken(std::int32_t action)
    {
        Poker::scl::IButton* shown = button(action);
        ASSERT_NE(shown, nullptr) << action << ": " << turnText();
        ASSERT_TRUE(shown->buttonWindow()->isEnabled()) << action << ": " << turnText();
        const std::size_t before = view().clientActions;
        shown->click();
        ASSERT_TRUE(eventually(
            [&]
            {
                return view().clientActions > before &&
                       !model.isTableEntryRequestPending(kPlayActionRequest, tableId, 0);
            }))
            << action << ": " << turnText();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->boxes.empty()) << action << ": " << turnText();
    }
    // The client's turns played until `done`, each by `choose` (or a call or check when it gives
    // 0); false when the turns stopped coming.
    bool playTurns(const std::function<bool()>& done, const std::function<std::int32_t()>& choose)
    {
        for (int turn = 0; turn < 80 && !done(); ++turn)
        {
            if (!eventually([this] { return atTurn(); }, 30000))
                return false;
            std::int32_t action = choose();
            if (action == 0)
                action = button(kCall) != nullptr ? kCall : kCheck;
            clickTaken(action);
            if (HasFatalFailure())
                return false;
        }
        return done();
    }

    bool simpleSocket = config()->enableSimpleSocket();
    std::unique_ptr<zad::localroom::CLocalRoom> room = std::make_unique<zad::localroom::CLocalRoom>(roomOptions());
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
    std::uint32_t tableId = 0;
};

using Ends = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableLocalRoomTest, Ends, EndNames);

// The heads-up table before its first hand, one scripted player waiting for a second: the
// window just opened draws him in his seat, as the lobby counts him, and a click on his seat asks
// the room for nothing.
TYPED_TEST(PokerTableLocalRoomTest, TheHeadsUpTableOpenedShowsThePlayerWaitingInHisSeat)
{
    this->watchAt(kHeadsUp, 'H');
    if (this->HasFatalFailure())
        return;
    ASSERT_EQ(this->view().handsCompleted, 0u);
    // The table's state tells the seats from the room; the window draws the drawn game state.
    std::uint32_t waiting = 0;
    ASSERT_TRUE(eventually(
        [&]
        {
            const auto state = this->helper()->gameState();
            if (state == nullptr || state->tableId != kHeadsUp || state->seats.size() != 2)
                return false;
            waiting = 0;
            for (std::uint32_t s = 0; s < 2; ++s)
                if (state->seats[s].hasPlayer())
                    ++waiting;
            return waiting == 1 && this->model.tables().getTablePlayerList(kHeadsUp).size() == 1;
        }))
        << "occupied seats drawn: " << waiting;
    const auto state = this->helper()->gameState();
    const std::uint32_t seat = state->seats[0].hasPlayer() ? 0 : 1;
    const std::vector<Poker::CTablePlayerInfo> rows = this->model.tables().getTablePlayerList(kHeadsUp);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(state->seats[seat].id, rows.front().m_playerId);
    EXPECT_EQ(std::string(state->seats[seat].nk.c_str()), std::string(rows.front().m_playerNick.c_str()));
    EXPECT_FALSE(this->helper()->canSitAt(seat));
    EXPECT_TRUE(this->helper()->canSitAt(1 - seat));
    const QImage picture = pokertabletest::grabTableWindow(*this->window);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_local_room_heads_up_" + TypeParam::kName + ".png");
    EXPECT_TRUE(this->window->boxes.empty());
}

// The table's chat as a watcher meets it: the dealer's lines of the hands come into the window's
// chat view, the input is open to him (the room lets its watchers write), and the line he posts
// comes back from the room into the view and into the chat he then expands, which opens on its
// player tab with its page, its input and the table's lines, also those from before it opened;
// expanded again after it was closed, it is the same chat.
TYPED_TEST(PokerTableLocalRoomTest, AWatcherReadsTheDealerAndSeesTheLineHePosted)
{
    this->watchAt(kRiverside, 'H');
    if (this->HasFatalFailure())
        return;
    auto& window = *this->window;
    using Provider = Poker::utils::CChatWebViewProvider;
    const auto hasLine = [](const Provider& view, std::uint32_t author, const std::string& part)
    {
        for (const Poker::CChatMessageInfo& line : view.history())
            if (line.m_authorId == author && std::string(line.m_message.c_str()).find(part) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(eventually([&] { return hasLine(window, 0, " begins"); }, 30000))
        << "no line of the dealer reached the table's chat";
    auto* view = dynamic_cast<Poker::scl::IWindow*>(window.webView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isValid()) << "the window has no chat view";
    EXPECT_FALSE(view->isHidden()) << "the chat tab hides the table's chat";
    EXPECT_FALSE(pokertabletest::shown(window.m_infoWindow.get()))
        << "the table's information text stands over the chat";

    ASSERT_TRUE(pokertabletest::live(window.m_chatEdit.get()));
    Poker::scl::IWindow* input = Poker::forms::ITableDialogCommon::windowOf(window.m_chatEdit.get());
    ASSERT_TRUE(eventually([&] { return input->isEnabled(); })) << "the chat input stays closed to a watcher";
    input->setText(CStringUtf8("Good luck at the river"));
    window.sendChatMessage();
    const std::uint32_t own = this->model.currentPlayerId();
    ASSERT_TRUE(eventually([&] { return hasLine(window, own, "Good luck at the river"); }))
        << "the posted line did not come back into the table's chat";
    EXPECT_TRUE(eventually(
        [&]
        {
            CStringUtf8 left;
            input->getText(left);
            return left.empty();
        }))
        << "the input keeps the posted text";

    // The expanded chat: its table tab's panel has its page and input and the table's lines. The
    // button that expands it is the one with the new-lines mark while lines came unseen.
    const auto expandButton = [&]() -> Poker::scl::IButton*
    {
        for (Poker::scl::IButton* button : {window.m_btnExpandChat.get(), window.m_btnExpandChatWithIndicator.get()})
            if (pokertabletest::shown(button))
                return button;
        return nullptr;
    };
    ASSERT_NE(expandButton(), nullptr) << "no button expands the chat";
    expandButton()->click();
    Poker::forms::ITableChatSelectorPanel* selector = nullptr;
    ASSERT_TRUE(eventually(
        [&]
        {
            for (Poker::gui::IPokerPanel* panel : window.m_panels)
                if (Poker::gui::IPokerPanel::isAlive(panel))
                    if (auto* found = dynamic_cast<Poker::forms::ITableChatSelectorPanel*>(panel))
                        selector = found;
            return selector != nullptr && selector->selectorPanel().panelWindow()->isVisible();
        }))
        << "the expand button opens no chat selector";
    EXPECT_TRUE(selector->tabs().isSelectedById(Poker::forms::ITableChatSelectorPanel::kTableTabId));
    EXPECT_EQ(selector->tableUnreadCount(), 0u);
    Poker::forms::ITableChatPanel* chat = selector->playerChat();
    ASSERT_NE(chat, nullptr) << "no chat selector with a table tab";
    auto* page = dynamic_cast<Poker::scl::IWindow*>(chat->webView());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isValid()) << "the expanded chat has no chat page";
    auto* chatInput = dynamic_cast<Poker::scl::IWindow*>(chat->input());
    ASSERT_NE(chatInput, nullptr);
    EXPECT_TRUE(chatInput->isValid()) << "the expanded chat has no input line";
    EXPECT_TRUE(hasLine(*chat, 0, " begins"));
    EXPECT_TRUE(hasLine(*chat, own, "Good luck at the river"));
    // As the watcher sees it: the chat expanded over the table, once it has slid in.
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
    {
        QElapsedTimer slide;
        slide.start();
        while (slide.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pokertabletest::grabTableWindow(window).save(QString::fromUtf8(keep) + "/poker_table_local_room_chat_" +
                                                     TypeParam::kName + ".png");
    }
    // Closed and expanded again, it is the same chat, shown again.
    ASSERT_NE(expandButton(), nullptr) << "the open chat hides the button that closes it";
    expandButton()->click();
    ASSERT_TRUE(eventually([&] { return !selector->selectorPanel().panelWindow()->isVisible(); }))
        << "the expand button leaves the chat open";
    ASSERT_NE(expandButton(), nullptr) << "no button expands the closed chat";
    expandButton()->click();
    ASSERT_TRUE(eventually([&] { return selector->selectorPanel().panelWindow()->isVisible(); }))
        << "the expand button does not open the chat again";
    std::size_t selectors = 0;
    for (Poker::gui::IPokerPanel* panel : window.m_panels)
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<Poker::forms::ITableChatSelectorPanel*>(panel))
            ++selectors;
    EXPECT_EQ(selectors, 1u);
    EXPECT_TRUE(window.boxes.empty());
}

// The dealer's pop-up as a watcher of the six- and of the nine-seat table meets it at each hand's
// start: the room's line ("Hand 7283 begins, 6 players.") is drawn whole, in the lines it takes,
// inside its pop-up, and the pop-up covers none of the table's seats nor a button of the window.
// It stood over the lower-left seat, the line cut to "Hand 7283 b...".
TYPED_TEST(PokerTableLocalRoomTest, TheDealersPopUpShowsTheHandsStartWholeBesideTheSeats)
{
    const auto quickItem = [](Poker::scl::IStatic* item) -> QQuickItem*
    {
        auto* control = dynamic_cast<Poker::scl::IWindow*>(item);
        return control != nullptr ? qobject_cast<QQuickItem*>(control->object()) : nullptr;
    };
    for (const std::uint32_t table : {kRiverside, kFullRing})
    {
        SCOPED_TRACE(table);
        this->watchAt(table, 'H');
        if (this->HasFatalFailure())
            return;
        auto& window = *this->window;
        Poker::gui::CTableQuickSceneBase* scene = window.scene();
        ASSERT_NE(scene, nullptr);
        QQuickItem* text = nullptr;
        QQuickItem* popup = nullptr;
        ASSERT_TRUE(eventually(
            [&]
            {
                text = quickItem(scene->tableItems()->item(CStringUtf8("dealerChatMsgPopupText")));
                popup = quickItem(scene->tableItems()->item(CStringUtf8("dealerChatMsgPopupImage")));
                return text != nullptr && popup != nullptr && text->property("text").toString().contains(" begins");
            },
            30000))
            << "no pop-up of the dealer with a hand's start";
        const QString shown = text->property("text").toString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" players."))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_FALSE(text->property("truncated").toBool()) << shown.toStdString();
        const QRect lines(QPointF(text->x(), text->y()).toPoint(),
                          QSizeF(text->property("contentWidth").toReal(), text->property("contentHeight").toReal())
                              .toSize());
        const QRect box = QRectF(popup->x(), popup->y(), popup->width(), popup->height()).toAlignedRect();
        EXPECT_TRUE(box.contains(lines)) << shown.toStdString() << ": lines " << lines.x() << "," << lines.y() << " "
                                         << lines.width() << "x" << lines.height() << " off the pop-up " << box.x()
                                         << "," << box.y() << " " << box.width() << "x" << box.height();
        const Poker::gui::CTableGraphicsDataBase& data = *window.graphicsData();
        EXPECT_TRUE(QRect(0, 0, data.width(), data.height()).contains(box));
        const std::size_t places = std::min(data.seats.size(), static_cast<std::size_t>(data.seatCount()));
        for (std::size_t position = 0; position < places; ++position)
        {
            const Poker::gui::CSeatGraphicsData& seat = data.seats[position];
            const QRect place(seat.left(), seat.top(), seat.width, seat.height);
            EXPECT_FALSE(place.intersects(box)) << "the pop-up covers the seat at " << place.x() << "," << place.y();
        }
        for (Poker::scl::IWindow* child : window.childWindows())
        {
            if (dynamic_cast<Poker::scl::IButton*>(child) == nullptr || !child->isValid() || child->isHidden())
                continue;
            const Poker::scl::CPosition r = child->windowRect();
            EXPECT_FALSE(QRect(r.x, r.y, r.width, r.height).intersects(box))
                << "the pop-up covers a button at " << r.x << "," << r.y;
        }
        const QImage picture = pokertabletest::grabTableWindow(window);
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            picture.save(QString::fromUtf8(keep) + "/poker_table_local_room_dealer_" + QString::number(data.seatCount()) +
                         "_" + TypeParam::kName + ".png");
        EXPECT_TRUE(window.boxes.empty());
    }
}

// At limit Hold'em and seven-card stud the window's bet and raise buttons are taken by the room:
// the client sends no amount of its own there, and the room moves the limit's size. The room's
// converters name the limit "FL", beside "NL" and "PL": captions and the buy-in read "FL Hold'em",
// not the bare letter of the built-in text ("F Hold'em", "Razz F").
TYPED_TEST(PokerTableLocalRoomTest, AtFixedLimitTheBetAndTheRaiseClickedAreTaken)
{
    EXPECT_EQ(std::string(::PotType.item('F').text.c_str()), "FL");
    EXPECT_EQ(std::string(::PotType.item('U').text.c_str()), "NL");
    struct Row
    {
        std::uint32_t table;
        char gameType;
    };
    for (const Row& row : {Row{kLimitHoldem, 'H'}, Row{kSevenStud, 'S'}})
    {
        SCOPED_TRACE(row.table);
        this->sitAt(row.table, row.gameType);
        if (this->HasFatalFailure())
            return;
        std::set<std::int32_t> clicked;
        const auto choose = [&]() -> std::int32_t
        {
            for (const std::int32_t action : {kBet, kRaise})
                if (clicked.count(action) == 0 && this->button(action) != nullptr)
                {
                    clicked.insert(action);
                    return action;
                }
            return 0;
        };
        EXPECT_TRUE(this->playTurns([&] { return clicked.size() == 2; }, choose)) << this->turnText();
        EXPECT_EQ(clicked, (std::set<std::int32_t>{kBet, kRaise}));
        this->window.reset();
        this->model.requestUnsubscribeTable(row.table, 0, 'C', nullptr);
    }
}

// At triple draw every draw turn shows Stand Pat, and the draw button once cards are picked on
// the table, captioned with their count; the draws left go 3, 2, 1. The client stands pat at the
// first draw, draws the two cards it picked at the second, and stands pat at the third.
TYPED_TEST(PokerTableLocalRoomTest, AtTripleDrawTheDrawsOfferStandPatAndTheDrawOfThePickedCards)
{
    this->sitAt(kTripleDraw, 'D');
    if (this->HasFatalFailure())
        return;
    std::vector<std::string> drawsLeft;  // the label at each draw turn of the hand played through
    std::uint32_t game = 0;
    bool pictured = false;
    const auto choose = [&]() -> std::int32_t
    {
        const auto& state = this->helper()->clientGameState();
        if (!state.isActionAvailable(kDrawCards))
            return 0;
        // A hand the scripted players ended early starts the count again.
        if (state.gameId != game)
        {
            game = state.gameId;
            drawsLeft.clear();
        }
        EXPECT_NE(this->button(kStandPat), nullptr) << this->turnText();
        drawsLeft.push_back(this->textOf(
            Poker::forms::ITableDialogCommon::windowOf(this->window->m_lblDrawsRemained.get())));
        Poker::gui::CTableGraphicsDataBase* drawing = this->window->tableGraphicsData();
        if (drawsLeft.size() != 2 || drawing == nullptr)
            return kStandPat;
        // The second draw: two cards picked by clicks on them, the draw button then shown.
        for (const std::int32_t position : {0, 1})
        {
            const QRect card = drawing->cardRect(static_cast<std::int32_t>(state.clientIdx), position);
            EXPECT_FALSE(card.isEmpty()) << this->turnText();
            // The left edge: the next card drawn over this one leaves it free.
            const QPoint at(card.left() + 2, card.center().y());
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            {
                QMouseEvent event(type, at, at, at, Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(this->window->object(), &event);
                QCoreApplication::processEvents();
            }
        }
        EXPECT_EQ(drawing->selectedCardsCount(), 2) << this->turnText();
        Poker::scl::IButton* draw = this->button(kDrawCards);
        EXPECT_NE(draw, nullptr) << this->turnText();
        if (draw != nullptr)
        {
            EXPECT_EQ(this->textOf(draw->buttonWindow()), "Draw 2\n");
        }
        if (!pictured)
        {
            pictured = true;
            const QImage picture = pokertabletest::grabTableWindow(*this->window);
            if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
                picture.save(QString::fromUtf8(keep) + "/poker_table_local_room_draw_" + TypeParam::kName + ".png");
        }
        return kDrawCards;
    };
    EXPECT_TRUE(this->playTurns([&] { return drawsLeft.size() == 3; }, choose)) << this->turnText();
    EXPECT_EQ(drawsLeft, (std::vector<std::string>{"3 draws left", "2 draws left", "1 draw left"}));
}

// The same picture, whatever its format.
bool samePicture(const Poker::scl::CImage& a, const QImage& b)
{
    return !a.isNull() && !b.isNull() &&
           a.pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Watching the Chinese-poker table while the scripted players lay their rows: the rows laid are
// face down to a watcher, and each is drawn with the card back the table's cards take, not the
// face sheet's joker beside it; every player's stack reads the chips the room gives him. The
// picture is kept for a look (ZAD_KEEP_PICTURES).
TYPED_TEST(PokerTableLocalRoomTest, AtTheChineseTableTheLaidRowsShowCardBacksAndTheStacksTheirChips)
{
    this->watchAt(kChinese, 'N');
    if (this->HasFatalFailure())
        return;
    // A hand being laid: a seat's rows are on the table, face down.
    std::uint32_t laid = 0;
    ASSERT_TRUE(eventually(
        [&]
        {
            this->window->moveToNextStep(false);
            const auto state = this->helper()->gameState();
            if (state == nullptr || state->tableId != kChinese || state->tableState != 1)
                return false;
            for (std::uint32_t s = 0; s < state->seats.size(); ++s)
            {
                const auto& cards = state->seats[s].cards.cards();
                if (state->seats[s].hasPlayer() && cards.size() == 13 &&
                    std::all_of(cards.begin(), cards.end(), [](std::int32_t c) { return c == -1; }))
                {
                    laid = s;
                    return true;
                }
            }
            return false;
        },
        30000))
        << this->turnText();
    QCoreApplication::processEvents();
    const QImage picture = pokertabletest::grabTableWindow(*this->window);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_local_room_chinese_" + TypeParam::kName + ".png");

    const Poker::gui::CTableGraphicsDataBase* drawing = this->window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    const Poker::scl::CImageList& faces = drawing->faces(false);
    ASSERT_GE(faces.columns(), 14);
    // The selected back skin's picture (the face sheet's last column is its joker).
    const QImage back(QStringLiteral(ZAD_CLIENT_CONTENT "/cards/back/base/back.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(samePicture(faces.at(13, 0), back)) << "seat " << laid;

    const auto state = this->helper()->gameState();
    for (std::uint32_t s = 0; s < state->seats.size(); ++s)
    {
        if (!state->seats[s].hasPlayer())
            continue;
        SCOPED_TRACE(s);
        EXPECT_GT(state->seats[s].cash, 0);
        const std::string money =
            drawing->seatColouredText(Poker::gui::ESeatColouredText::Money, static_cast<std::int32_t>(s)).text.c_str();
        EXPECT_EQ(money, std::to_string(state->seats[s].cash));
        // The hand's points stand beside the stack, not over it.
        const auto* poker = dynamic_cast<const Poker::gui::CTableGraphicsData*>(drawing);
        const Poker::gui::CSeatGraphicsData* record =
            poker != nullptr ? poker->seatRecordOf(static_cast<std::int32_t>(s)) : nullptr;
        ASSERT_NE(record, nullptr);
        for (const Poker::gui::CSeatPlaceVariant* variant : {&record->others, &record->own})
        {
            const auto rect = [](const Poker::scl::CPosition& p) { return QRect(p.left(), p.top(), p.width, p.height); };
            const auto at = variant->namedPlaces.find("money");
            ASSERT_NE(at, variant->namedPlaces.end());
            EXPECT_FALSE(rect(variant->chineseSpare).intersects(rect(at->second)))
                << "points " << variant->chineseSpare.left() << "," << variant->chineseSpare.top() << " money "
                << at->second.left() << "," << at->second.top();
        }
    }
    EXPECT_TRUE(this->window->boxes.empty());
}

// A full table's wait list as a player meets it at the local room. Once a second client fills
// the heads-up table, the window offers Join wait list; its click is taken by the room, and the
// window shows the player's place in the list and Leave wait list at once. When the second client stands up, the room holds
// the seat for the waiting player and tells him: his data takes him off the list, the held seat
// is refused to the one who left it and taken by the player it was offered to.
TYPED_TEST(PokerTableLocalRoomTest, AFullTablesWaitListTakesThePlayerAndOffersTheSeatThatComesFree)
{
    constexpr std::uint32_t kSitDownRequest = 11;
    constexpr std::int32_t kFreeSeat = 1;  // the scripted player sits at 0
    auto& model = this->model;
    this->watchAt(kHeadsUp, 'H');
    if (this->HasFatalFailure())
        return;
    auto& window = *this->window;
    using pokertabletest::shown;

    // A second client takes the free seat.
    Poker::cdm::CClientDataModel other{CStringUtf8(), CStringUtf8()};
    other.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", this->room->lobbyPort()));
    other.login("fullhouse", "pa55word", "", '_', nullptr);
    ASSERT_TRUE(eventually(
        [&] { return other.loginState().isLoggedIn() && other.gameServers().isAppServerConnected(); }, 20000));
    other.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(eventually([&] { return other.tables().getTableInfo(kHeadsUp).m_id == kHeadsUp; }));
    other.requestSubscribeTable(kHeadsUp, 0, "", nullptr);
    other.requestReserveSeat(kHeadsUp, kFreeSeat, nullptr);
    other.requestSitDown(kHeadsUp, 1, kFreeSeat, other.tables().getBuyInRange(kHeadsUp).second, "", false, 0, 0, 0,
                         false, 0, {}, nullptr);
    ASSERT_TRUE(eventually([&] { return this->view().clientsSeated == 1; }));
    ASSERT_TRUE(eventually([&] { return shown(window.m_btnJoinWaitList.get()); }))
        << "the full table offers no wait list";
    EXPECT_FALSE(shown(window.m_btnLeaveWaitList.get()));
    EXPECT_EQ(pokertabletest::textOf(window.m_lblWaitListState.get()), "Join as 1");
    auto* join = dynamic_cast<Poker::scl::IButton*>(window.m_btnJoinWaitList.get());
    ASSERT_NE(join, nullptr);
    join->click();
    const std::uint32_t me = model.currentPlayerId();
    ASSERT_TRUE(eventually([&] { return this->view().waiting == std::vector<std::uint32_t>{me}; }))
        << "the room did not take the player into the wait list";
    ASSERT_TRUE(eventually(
        [&]
        {
            return shown(window.m_btnLeaveWaitList.get()) && !shown(window.m_btnJoinWaitList.get()) &&
                   pokertabletest::textOf(window.m_lblWaitListState.get()) == "Wait list: 1 of 1";
        }))
        << "the window shows no place in the list: \"" << pokertabletest::textOf(window.m_lblWaitListState.get())
        << "\", leave " << shown(window.m_btnLeaveWaitList.get()) << ", join " << shown(window.m_btnJoinWaitList.get())
        << ", listed " << model.tables().getWaitList(kHeadsUp).size() << " of which me "
        << model.tables().isPlayerInWaitList(kHeadsUp, me);
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        pokertabletest::grabTableWindow(window).save(QString::fromUtf8(keep) + "/poker_table_local_room_wait_list_" +
                                                     TypeParam::kName + ".png");

    // The seat comes free: the room holds it for the waiting player and tells him.
    other.requestStandUpFromTable(kHeadsUp, 0, 'C', nullptr);
    ASSERT_TRUE(eventually([&] { return this->view().clientsSeated == 0 && this->view().waiting.empty(); }, 20000));
    ASSERT_TRUE(eventually([&] { return !model.tables().isPlayerInWaitList(kHeadsUp, me); }))
        << "the seat offer did not reach the waiting player";
    other.requestReserveSeat(kHeadsUp, kFreeSeat, nullptr);
    other.requestSitDown(kHeadsUp, 1, kFreeSeat, other.tables().getBuyInRange(kHeadsUp).second, "", false, 0, 0, 0,
                         false, 0, {}, nullptr);
    ASSERT_TRUE(eventually([&] { return !other.isTableRequestPending(kSitDownRequest, kHeadsUp); }));
    EXPECT_EQ(this->view().clientsSeated, 0u) << "the held seat went to another player";
    model.requestReserveSeat(kHeadsUp, kFreeSeat, nullptr);
    model.requestSitDown(kHeadsUp, 1, kFreeSeat, model.tables().getBuyInRange(kHeadsUp).second, "", false, 0, 0, 0,
                         false, 0, {}, nullptr);
    EXPECT_TRUE(eventually([&] { return this->view().clientsSeated == 1 && model.tables().isPlayerSeated(kHeadsUp, me); }))
        << "the player could not take the seat held for him";
    EXPECT_TRUE(window.boxes.empty());
}
}  // namespace

}  // namespace zad_table_dialog_local_room_test
