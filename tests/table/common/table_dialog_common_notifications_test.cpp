// The table window's notifications and replies over the common class: which notification or
// reply reaches which operation, the chat lines, the end of the table, failed replies and the
// close question, on both back ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include "config/poker_configuration.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_event.h"
#include "scl/font_description.h"
#include "scl/hyper_link.h"
#include "scl/position.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/notification_sink_host.h"
#include "table/chat/chat_history.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_notifications_test
{

namespace
{

using namespace commontest;
using Poker::CMessage;
using Poker::cdm::CNotification;

// Builds protocol messages by catalogue number, wraps them as notifications and hands them to a
// table window, then checks what the window did: recorded calls, boxes, timers, flags and whether
// it is still valid. Routing tests use a window whose operations only record their names, so they
// show where a notification goes and not what it causes. Most other tests use the plain harness
// window and let the real reactions run. Recorded calls pile up in one list shared with the
// framework layer, so that list is cleared before each step that is checked.
constexpr std::uint32_t kTable = 116;
// Differs from the table id, so a notification matched against the wrong one of the two shows up:
// type 39 with the table's id has to reach nothing.
constexpr std::uint32_t kTournament = 9001;

// Creates an empty message of a catalogue type, owned by the caller. The tests use 0 for chat, 1
// for a result, 26 for a table event, 32 for a server notice, 62 for a closed table and 89 for the
// server going down.
std::unique_ptr<CMessage> messageOf(std::uint32_t type)
{
    return Poker::CMessageFactory::instance().createMessage(nullptr, type);
}

// An object id of 0 means that none is set. The requester is compared as a bare address, so
// callers have to pass the same base class pointer that the window uses for itself.
std::unique_ptr<CNotification> note(std::int32_t type, std::uint32_t objectId = 0, void* requester = nullptr)
{
    auto n = std::make_unique<CNotification>(type);
    if (objectId != 0)
        n->setObjectId(objectId);
    n->setRequester(requester);
    return n;
}

// A reply of the type to a request of that catalogue type.
std::unique_ptr<CNotification> replyTo(std::uint32_t requestType, void* requester, std::int32_t resultCode = 0)
{
    // Type 10 is a reply. It carries the request, whose type decides the handler, and a result
    // message with the code and text; the code 0 used by default is a success.
    auto n = note(10, 0, requester);
    n->setRequest(messageOf(requestType));
    auto result = messageOf(1);
    result->valueHolder<int>("resultCode").setValue(resultCode);
    result->valueHolder<zad::base::CStringUtf8>("text").setValue("refused here");
    n->setMessage(std::move(result));
    return n;
}

// One chat line; the tests use author 0 for the dealer and the admin, and type 29 for a seat emoji
// instead of ordinary text.
Poker::CChatMessageInfo line(std::uint32_t author, const char* name, const char* text, std::int32_t type = 1)
{
    Poker::CChatMessageInfo info;
    info.m_authorId = author;
    info.m_author = name;
    info.m_message = text;
    info.m_messageType = type;
    info.m_creationTime = "2026-12-15 10:00:00";
    return info;
}

// Builds the bare message that onChatMessage takes. Table 0 stands for the lobby chat, and entry 0
// is the one the windows here belong to.
std::unique_ptr<CMessage> chat(std::uint32_t table, const std::vector<Poker::CChatMessageInfo>& lines,
                               bool history = false, std::uint32_t entry = 0)
{
    auto message = messageOf(0);
    message->uintHolder("tableId").setValue(table);
    message->uintHolder("playerEntryIdx").setValue(entry);
    message->valueHolder<bool>("history").setValue(history);
    // A reference to the list inside the message, so appending fills the message itself.
    auto& list = message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage");
    for (const auto& l : lines)
        list.append(l);
    return message;
}

// Type 9 wraps a message from the server and takes ownership of it, so a test that sends the same
// content twice has to build it twice.
std::unique_ptr<CNotification> serverMessage(std::unique_ptr<CMessage> message, const char* tag = "")
{
    auto n = note(9);
    n->setMessage(std::move(message));
    // An empty tag is left unset rather than stored as an empty value.
    if (*tag != 0)
        n->setTag(tag);
    return n;
}

// The harness window with every routed operation recorded, and the framework's dispatch (the
// last layer) too.
template <typename End>
class RoutingWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    using N = const CNotification&;
// The recorded text is the operation's own name, and override makes the build fail if a signature
// changes. The body replaces the real reaction, so nothing that reaction would call gets into the
// list.
#define ZAD_RECORD(name) \
    void name(N) override { this->calls.push_back(#name); }
    ZAD_RECORD(onGameServerConnected)
    ZAD_RECORD(onGameServerDisconnected)
    ZAD_RECORD(onServerMessage)
    ZAD_RECORD(onChatSent)
    ZAD_RECORD(onBuyInRange)
    ZAD_RECORD(onSpinRegistrationReply)
    ZAD_RECORD(onClubTableDestroyed)
    ZAD_RECORD(onTournamentLevelChanged)
    ZAD_RECORD(onAutoRebuyReply)
    ZAD_RECORD(onAutoRebuyState)
    ZAD_RECORD(onRebuyNotification)
    ZAD_RECORD(onPlayerEndTournament)
    ZAD_RECORD(onNewGameStarted)
    ZAD_RECORD(onNewRoundStarted)
    ZAD_RECORD(showCustomTextMessage)
    ZAD_RECORD(onSeatTaken)
    ZAD_RECORD(onTableTextMessage)
#undef ZAD_RECORD
    void updateWaitListLabel() override { this->calls.push_back("updateWaitListLabel"); }
    // The operations from here on take no notification, so the macro does not fit them; they
    // record in the same way and also leave out the real work.
    void updateSharePrizeLabels() override { this->calls.push_back("updateSharePrizeLabels"); }
    void updateRebuyInfo() override { this->calls.push_back("updateRebuyInfo"); }
    void updateTableControls() override { this->calls.push_back("updateTableControls"); }
    void onGameStateRefresh() override { this->calls.push_back("onGameStateRefresh"); }
    void reservedHook1() override { this->calls.push_back("reservedHook1"); }
    void clearActionControls() override { this->calls.push_back("clearActionControls"); }
    void leaveIfSessionLimitReached() override { this->calls.push_back("leaveIfSessionLimitReached"); }
    void updateBackButtons() override { this->calls.push_back("updateBackButtons"); }
    void reclaimSeat() override { this->calls.push_back("reclaimSeat"); }

protected:
    // Unlike the other overrides this one still runs the real dispatch. It records first, so the
    // entry shows that the chain got this far.
    void dispatchNotification(const CNotification& notification) override
    {
        this->calls.push_back("framework " + std::to_string(notification.type()));
        CommonTestWindow<End>::dispatchNotification(notification);
    }
};

// Fixture for both back ends; openRouting gives a window with recording operations, while the
// inherited open gives the harness window with its real reactions.
template <typename End>
class NotificationsTest : public CommonWindowTest<End>
{
protected:
    using Routing = RoutingWindow<End>;
    std::unique_ptr<Routing> openRouting(const Poker::CTableInfo& info)
    {
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Routing>(&this->model, info, &this->holder);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        // Opening the window already runs some of the recorded operations, and their entries would
        // mix with those of the first notification.
        window->calls.clear();
        return window;
    }
    // What the common logic reached for the notification (the framework's own layer left out).
    template <typename W>
    static std::vector<std::string> reached(W& window, const CNotification& n)
    {
        // Cleared on each call, so afterwards window.calls holds this one notification's entries,
        // the framework's included, and a test can still look at them.
        window.calls.clear();
        window.handleNotification(n);
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the text, so "framework 23" is
        // dropped while every operation's name stays.
        for (const auto& call : window.calls)
            if (call.rfind("framework", 0) != 0)
                out.push_back(call);
        return out;
    }
};
TYPED_TEST_SUITE(NotificationsTest, BothEnds, EndNames);

TYPED_TEST(NotificationsTest, EachNotificationReachesItsOperationOnlyForThisWindow)
{
    auto window = this->openRouting(commonTable(kTable, kTournament));
    ASSERT_TRUE(window->isValid());
    // The window has several base classes, and the address can differ between them. The cast picks
    // the dialog base, whose address the window compares with the requester.
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    // Types 24 to 31 count only when they come from the window's own step cursor. The const_cast
    // is needed just because a requester is a plain void pointer; nothing is written through it.
    void* cursor = const_cast<Poker::cdm::CGameCursor*>(&window->gameData()->stepCursor());
    // Its address serves as a requester that is neither the window nor its cursor.
    int other = 0;
    struct Row
    {
        std::int32_t type;
        std::uint32_t objectId;
        void* requester;
        std::vector<std::string> expected;
    };
    // Each row names type, object id, requester and the expected calls in order. Empty rows are
    // the near misses: a wrong table, a wrong tournament or a foreign requester. Type 75 works the
    // other way round, as it reacts to another table's id and not to the window's own, and the
    // unknown type 1000 reaches the framework alone.
    const std::vector<Row> rows = {
        {2, 0, nullptr, {"onGameServerConnected"}},
        {3, 0, nullptr, {"onGameServerDisconnected"}},
        {39, kTournament, nullptr, {"onTournamentLevelChanged"}},
        {39, kTable, nullptr, {}},
        // A game event at a tournament table refreshes the tournament block first.
        // The drawn state runs the common refresh, the back buttons and the low-stack check.
        {23, kTable, nullptr, {"updateSharePrizeLabels", "updateRebuyInfo", "reclaimSeat", "UpdateAutoActionCheckboxes",
                               "updateSeatCheckBoxes", "updateSharePrizeLabels", "updateBackButtons", "checkLowStack 0"}},
        {17, kTable, nullptr, {"updateWaitListLabel"}},
        {17, kTable + 1, nullptr, {}},
        {40, kTournament, nullptr, {"updateSharePrizeLabels", "updateRebuyInfo"}},
        {44, kTournament, nullptr, {"onAutoRebuyReply"}},
        {45, kTournament, nullptr, {"onAutoRebuyState"}},
        {42, kTournament, nullptr, {"onRebuyNotification"}},
        {43, kTournament, nullptr, {"onRebuyNotification"}},
        {57, kTournament, nullptr, {"onRebuyNotification"}},
        {57, 1, nullptr, {}},
        {108, kTable, nullptr, {"onPlayerEndTournament"}},
        {24, kTable, cursor, {"onNewGameStarted"}},
        {25, kTable, cursor, {"onNewRoundStarted"}},
        {24, kTable, &other, {}},
        {26, kTable, cursor, {"updateTableControls"}},
        {28, kTable, cursor, {"onGameStateRefresh"}},
        {28, kTable, &other, {}},
        {28, kTable + 1, cursor, {}},
        {29, kTable, cursor, {"reservedHook1"}},
        {30, kTable, cursor, {"clearActionControls"}},
        {31, kTable, cursor, {"leaveIfSessionLimitReached"}},
        {67, 0, nullptr, {"updateBackButtons"}},
        {68, 0, nullptr, {"updateBackButtons"}},
        {75, kTable + 1, nullptr, {"updateBackButtons"}},
        {75, kTable, nullptr, {}},
        {73, 0, nullptr, {"showCustomTextMessage"}},
        {74, kTable, nullptr, {"onTableTextMessage"}},
        {51, kTable, self, {"onSeatTaken"}},
        {14, 0, nullptr, {"afterInitDialog"}},
        {9, 0, nullptr, {"onServerMessage"}},
        {1000, kTable, nullptr, {}},
    };
    // The rows run one after another on the same window, so a failing row can also point to state
    // left by an earlier one.
    for (const Row& row : rows)
    {
        auto n = note(row.type, row.objectId, row.requester);
        // A server message is routed together with the message it carries, so this type alone
        // needs one; an empty chat message will do.
        if (row.type == 9)
            n->setMessage(messageOf(0));
        EXPECT_EQ(this->reached(*window, *n), row.expected) << "type " << row.type << " object " << row.objectId;
        // The lower layers always follow.
        ASSERT_FALSE(window->calls.empty());
        // Rows that expect no operation are covered as well: their notification still has to get
        // to the framework.
        EXPECT_EQ(window->calls.back(), "framework " + std::to_string(row.type)) << row.type;
    }
}

TYPED_TEST(NotificationsTest, RepliesGoToTheirHandlerOnlyForTheWindowsOwnRequests)
{
    auto window = this->openRouting(commonTable(kTable, kTournament));
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    int other = 0;
    // All replies here carry code 0. Types 11 and 14 reach no operation in that case; how 11
    // behaves when refused with code 6 is tested further down.
    const struct
    {
        std::uint32_t requestType;
        void* requester;
        std::vector<std::string> expected;
    } rows[] = {
        {191, self, {"onBuyInRange"}},
        {0, self, {"onChatSent"}},
        {0, &other, {}},
        {364, self, {"onSpinRegistrationReply"}},
        {307, self, {"updateTableControls"}},
        {506, self, {"onClubTableDestroyed"}},
        {11, self, {}},
        {14, self, {}},
    };
    for (const auto& row : rows)
    {
        auto n = replyTo(row.requestType, row.requester);
        EXPECT_EQ(this->reached(*window, *n), row.expected) << row.requestType;
    }
    // A seat reservation answered: the time of the reservation.
    window->timeStamp = Poker::forms::ITableDialogCommon::kNoTimeStamp;
    // The returned list is ignored, since a reservation reply shows only in the time stamp, which
    // goes from kNoTimeStamp to a real value.
    this->reached(*window, *replyTo(162, self));
    EXPECT_NE(window->timeStamp, Poker::forms::ITableDialogCommon::kNoTimeStamp);
    // Reset, so that a reply meant for another requester would be noticed if it set the time
    // again.
    window->timeStamp = Poker::forms::ITableDialogCommon::kNoTimeStamp;
    this->reached(*window, *replyTo(162, &other));
    EXPECT_EQ(window->timeStamp, Poker::forms::ITableDialogCommon::kNoTimeStamp);
}

// A reaction that destroys the window: the lower layers do not run for that notification.
template <typename End>
class DestroyingWindow : public RoutingWindow<End>
{
public:
    using RoutingWindow<End>::RoutingWindow;
    // Destroys the window but not the C++ object, which the test's unique_ptr still owns; that is
    // why the test can go on reading the calls.
    void onGameServerConnected(const CNotification&) override
    {
        this->calls.push_back("destroy");
        this->destroyWindow();
    }
};

TYPED_TEST(NotificationsTest, AReactionThatDestroysTheWindowEndsTheChain)
{
    // The steps of openRouting are repeated by hand, because that helper creates its own window
    // type.
    const Poker::CTableInfo info = commonTable(kTable);
    this->model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<DestroyingWindow<TypeParam>>(&this->model, info, &this->holder);
    window->setAnimation(false);
    zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    QCoreApplication::processEvents();
    window->calls.clear();
    window->handleNotification(*note(2));
    // Without the early end of the chain, "framework 2" would follow as a second entry.
    EXPECT_EQ(window->calls, std::vector<std::string>{"destroy"});
    // Gone: nothing at all.
    window->calls.clear();
    // The object still exists but its window is gone, so this notification must not even reach the
    // framework.
    window->handleNotification(*note(3));
    EXPECT_TRUE(window->calls.empty());
}

TYPED_TEST(NotificationsTest, ServerMessagesGoByTypeTagAndEntry)
{
    auto window = this->open(commonTable(kTable));
    // A notice: shown unless it is the lobby's.
    auto notice = messageOf(32);
    // Both notices carry the same text, so only the tag, "lobby" or "game1", can decide whether a
    // box appears.
    notice->valueHolder<zad::base::CStringUtf8>("message").setValue("Maintenance <b>soon</b>");
    window->handleNotification(*serverMessage(std::move(notice), "lobby"));
    EXPECT_TRUE(window->boxes.empty());
    notice = messageOf(32);
    notice->valueHolder<zad::base::CStringUtf8>("message").setValue("Maintenance <b>soon</b>");
    window->handleNotification(*serverMessage(std::move(notice), "game1"));
    ASSERT_EQ(window->boxes.size(), 1u);
    // The markup arrives in the box unchanged.
    EXPECT_NE(window->boxes[0].find("Maintenance <b>soon</b>"), std::string::npos) << window->boxes[0];
    // A raw string key in the box would mean that its caption was not looked up.
    EXPECT_EQ(window->boxes[0].find("common-string.gameserver"), std::string::npos) << window->boxes[0];
    // An empty notice shows nothing.
    window->handleNotification(*serverMessage(messageOf(32)));
    // The count is still the one box from before.
    EXPECT_EQ(window->boxes.size(), 1u);
}

TYPED_TEST(NotificationsTest, TableClosedWaitsForAnOpenPrizeBoxAndComesOnce)
{
    auto window = this->open(commonTable(kTable));
    // Builds a new notification on each call, because each one owns its message.
    auto closed = [&]
    {
        auto message = messageOf(62);
        message->uintHolder("tableId").setValue(kTable);
        return serverMessage(std::move(message));
    };
    window->m_prizeBoxShown = true;
    window->handleNotification(*closed());
    // The table counts as ended at once, although neither the notice nor the timer comes while the
    // prize box is open.
    EXPECT_TRUE(window->m_tableEnded);
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_EQ(window->timerOf(Poker::forms::ITableDialogCommon::kTableClosedTimer), nullptr);
    window->m_prizeBoxShown = false;
    window->handleNotification(*closed());
    // The prize box is gone by now, so it is the ended flag alone that stops the second message
    // from showing a notice.
    EXPECT_TRUE(window->boxes.empty());
    // The table already ended: the server going down leaves the closing to the prize box.
    window->handleNotification(*serverMessage(messageOf(89)));
    // A close that was merely posted would take effect here, so the window is checked after the
    // events and not before.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isValid());
}

TYPED_TEST(NotificationsTest, TableClosedShowsTheNoticeStartsTheTimerAndCloses)
{
    auto window = this->open(commonTable(kTable));
    window->asyncAnswer = 1;
    auto message = messageOf(62);
    // First the neighbouring table's id: the message arrives but must not end this table.
    message->uintHolder("tableId").setValue(kTable + 1);
    window->handleNotification(*serverMessage(std::move(message)));
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_FALSE(window->m_tableEnded);

    message = messageOf(62);
    message->uintHolder("tableId").setValue(kTable);
    // Besides ending the table, this field has to be remembered as the reason for the closing.
    message->valueHolder<bool>("byPlayTimeLimit").setValue(true);
    window->handleNotification(*serverMessage(std::move(message)));
    EXPECT_TRUE(window->m_closedByPlayTimeLimit);
    ASSERT_EQ(window->boxes.size(), 1u);
    // The notice has to hold the looked-up text; finding the key itself would mean that the lookup
    // failed.
    EXPECT_EQ(window->boxes[0].find("info-message.table.closed"), std::string::npos) << window->boxes[0];
    // Looked up before any events are pumped, while the window is still there to own the timer.
    ASSERT_NE(window->timerOf(Poker::forms::ITableDialogCommon::kTableClosedTimer), nullptr);
    // The closing takes some turns of the event loop. The loop stops as soon as the window is
    // invalid and gives up after 20 passes.
    for (int i = 0; i < 20 && window->isValid(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->isValid());
}

TYPED_TEST(NotificationsTest, ServerDownClosesAtOnce)
{
    auto window = this->open(commonTable(kTable));
    // The table has not ended before in this test; with the ended flag set, the same message
    // leaves the window open.
    window->handleNotification(*serverMessage(messageOf(89)));
    for (int i = 0; i < 20 && window->isValid(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->isValid());
}

TYPED_TEST(NotificationsTest, TableEventsEndTheTableOnceAndOnlyForThisEntry)
{
    // Types 1 and 21 end the table, and 21 also marks the play time limit as the reason. The other
    // rows each break one condition: entry 1 instead of 0, the next table's id, or the types 5 and
    // 99, which do not end a table.
    const struct
    {
        std::uint32_t table;
        std::uint32_t entry;
        std::int32_t type;
        bool ends;
        bool byPlayTime;
    } rows[] = {
        {kTable, 0, 1, true, false},  {kTable, 0, 21, true, true}, {kTable, 1, 1, false, false},
        {kTable + 1, 0, 21, false, false}, {kTable, 0, 5, false, false}, {kTable, 0, 99, false, false},
    };
    for (const auto& row : rows)
    {
        // A new window for each row, because an ended table stays ended and would hide the result
        // of the next row.
        auto window = this->open(commonTable(kTable));
        window->asyncAnswer = 0;
        auto message = messageOf(26);
        // The event record lies inside the message; the reference lets its fields be filled in
        // place.
        auto& event = message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
        event.m_tableId = row.table;
        event.m_playerEntryIdx = row.entry;
        event.m_eventType = row.type;
        window->handleNotification(*serverMessage(std::move(message)));
        EXPECT_EQ(window->m_tableEnded, row.ends) << row.type;
        EXPECT_EQ(window->m_closedByPlayTimeLimit, row.byPlayTime) << row.type;
        EXPECT_EQ(window->boxes.size(), row.ends ? 1u : 0u) << row.type;
        // While a re-entry question is open the end waits for its answer.
        window->m_tableEnded = false;
        // The ended flag was just reset by hand, since rows that ended the table would otherwise
        // stop onTableClosed before it looks at the question.
        window->m_reentryAsked = true;
        window->onTableClosed();
        EXPECT_FALSE(window->m_tableEnded);
        // The closing is not lost: this flag keeps it until the question is answered.
        EXPECT_TRUE(window->m_closedDuringReentry);
    }
}

TYPED_TEST(NotificationsTest, ChatLinesAreShownCountedAndPoppedUp)
{
    CommonWindowOptions options;
    // Both tab buttons have to exist as real controls, because the tab group below is built from
    // them.
    options.bind = {"m_btnExpandLobbyChat", "m_btnExpandTableChat"};
    auto window = this->open(commonTable(kTable), options);
    this->model.loginState().setLoggedIn(true);
    // The group is rebuilt from these two buttons alone, and the assertion after it makes sure the
    // lobby tab is selected; the unread count below depends on that.
    window->m_chatTabGroup.clear();
    window->m_chatTabGroup.addButtons({window->m_btnExpandLobbyChat.get(), window->m_btnExpandTableChat.get()});
    window->m_chatTabGroup.selectById(Poker::forms::ITableDialogCommon::kLobbyChatTabId);
    ASSERT_EQ(window->m_chatTabGroup.selectedId(), Poker::forms::ITableDialogCommon::kLobbyChatTabId);
    window->setPlayerChatBlocked(77, true);
    // Opening the window may already have put lines into the history, so later checks count from
    // here.
    const std::size_t before = window->history().size();
    window->onChatMessage(*chat(kTable, {line(5, "bob", "hello"), line(0, "ADMIN_PRIVATE", "admin says"),
                                         line(0, "Dealer", "bob wins"), line(77, "spam", "buy now")}));
    // Admin and player lines count as unread while the lobby tab is selected; the server's not.
    EXPECT_EQ(window->m_unreadTableChatCount, 3);
    // The blocked author's line is kept for reports but not shown.
    EXPECT_EQ(window->history().size(), before + 3);
    // A second, separate history that holds two of the four lines, the blocked author's among
    // them.
    EXPECT_EQ(window->tableChatHistory()->messageCount(), 2u);
    // The dealer pop-up of the server and admin lines.
    EXPECT_NE(window->timerOf(Poker::forms::ITableDialogCommon::kDealerChatPopupTimer), nullptr);

    // Another entry's or another table's chat changes nothing.
    window->onChatMessage(*chat(kTable, {line(5, "bob", "x")}, false, 1));
    // The first message has the right table but entry 1, this one the right entry but the next
    // table; either mismatch is enough to drop the chat.
    window->onChatMessage(*chat(kTable + 1, {line(5, "bob", "x")}));
    EXPECT_EQ(window->history().size(), before + 3);
    // The lobby chat: only the lobby's unread count goes.
    window->onChatMessage(*chat(0, {line(5, "bob", "lobby line")}));
    EXPECT_EQ(window->history().size(), before + 3);
    // A lobby line must not raise the table's count, which stays at 3 from the first message.
    EXPECT_EQ(window->m_unreadTableChatCount, 3);
}

TYPED_TEST(NotificationsTest, HistoryLinesPopUpNothingAndSeatEmojisAreNoLines)
{
    auto window = this->open(commonTable(kTable));
    const std::size_t before = window->history().size();
    // Two lines go in and one is added: the text of the dealer counts, while type 29 is an emoji
    // for the seat. The history flag is what keeps the dealer's line from popping up.
    window->onChatMessage(*chat(kTable, {line(0, "Dealer", "old"), line(5, "bob", ":)", 29)}, true));
    EXPECT_EQ(window->history().size(), before + 1);
    EXPECT_EQ(window->timerOf(Poker::forms::ITableDialogCommon::kDealerChatPopupTimer), nullptr);
}

TYPED_TEST(NotificationsTest, TheChatViewReloadsAfterFifteenHundredLinesOnlyWhenIdle)
{
    // With table state 2 the reload has to wait, with state 3 it may happen at once; all else is
    // the same in both rounds.
    for (const std::int32_t state : {2, 3})
    {
        auto window = this->open(commonTable(kTable));
        auto game = std::make_shared<Poker::CClientGameState>(10);
        game->tableState = state;
        window->gameData()->setGameState(game);
        std::vector<Poker::CChatMessageInfo> lines;
        // One line short of the 1500 that cause a reload, so the next single line is the one that
        // reaches the limit.
        for (int i = 0; i < 1499; ++i)
            lines.push_back(line(0, "Dealer", "line"));
        window->onChatMessage(*chat(kTable, lines, true));
        // Two counts drift apart here: the kept lines are cut to kMaxHistory, while the page still
        // shows all 1499.
        EXPECT_EQ(window->history().size(), Poker::utils::CChatWebViewProvider::kMaxHistory);
        EXPECT_EQ(window->shownCount(), 1499u);
        window->onChatMessage(*chat(kTable, {line(0, "Dealer", "last")}, true));
        if (state == 2)
        {
            // The reload is only noted, so the page keeps all 1500 lines for now.
            EXPECT_TRUE(window->isRebuildPending()) << state;
            EXPECT_EQ(window->shownCount(), 1500u);
        }
        else
        {
            // Reloaded: from the kept lines, or at the page's load when it still loads.
            EXPECT_TRUE(window->shownCount() == 1000u || window->isRebuildPending()) << window->shownCount();
        }
    }
}

TYPED_TEST(NotificationsTest, AFieldOfTheWrongKindEndsTheOperation)
{
    auto window = this->open(commonTable(kTable));
    auto message = messageOf(0);
    // tableId is an unsigned number and history a bool, so each getter is tried on a field of the
    // other kind. Both have to throw rather than convert.
    EXPECT_THROW(Poker::forms::ITableDialogCommon::messageBoolField(*message, "tableId"), zad::base::ELogicError);
    EXPECT_THROW(Poker::forms::ITableDialogCommon::messageInt64Field(*message, "history"), zad::base::ELogicError);
    // EXPECT_THROW does not give access to the exception, so the same call is made once more to
    // read its text, which names the field.
    try
    {
        Poker::forms::ITableDialogCommon::messageInt64Field(*message, "history");
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_EQ(std::string(e.what()), "Wrong holder type:history");
    }
    // The counterpart to the failures above: a getter of the matching kind returns the value that
    // was set.
    message->valueHolder<bool>("history").setValue(true);
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::messageBoolField(*message, "history"));
    // Through the chain: caught at the boundary, the window stays.
    auto bad = serverMessage(messageOf(62));
    window->handleNotification(*bad);
    EXPECT_TRUE(window->isValid());
}

// The analytics host of the sinks, recording.
class RecordingHost : public Poker::cc::INotificationSinkHost
{
public:
    // Only the analytics report matters here; the other calls of the interface are accepted and
    // dropped.
    void setBusyCursor(Poker::cc::IQueuedNotificationSink*, bool) override {}
    void showInformationBox(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, bool) override {}
    void showErrorMessageBox(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, bool) override {}
    void reportAnalyticsException(const zad::base::CStringUtf8& text, bool) override { reports.push_back(text.c_str()); }
    std::vector<std::string> reports;
};

TYPED_TEST(NotificationsTest, FailedRepliesShowTheirErrorUnlessSilent)
{
    RecordingHost host;
    // The installed host is shared by the whole process and the recording one lives on this test's
    // stack, so the earlier host has to be put back before the test ends.
    Poker::cc::INotificationSinkHost* previous = Poker::cc::INotificationSinkHost::installed();
    Poker::cc::INotificationSinkHost::install(&host);
    auto* configuration = Poker::common::CPokerConfiguration::instance();
    // The configuration is a shared instance too, so its setting is remembered and restored at the
    // end.
    const bool analytics = configuration->useGoogleAnalytics();
    configuration->setUseGoogleAnalytics(true);

    auto window = this->open(commonTable(kTable));
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    // A player command that fails silently is still reported.
    auto command = replyTo(161, self, 1);
    // replyTo attaches a request without a command, so it is replaced by one with command 12,
    // whose failure shows no box.
    auto request = messageOf(161);
    request->valueHolder<int>("command").setValue(12);
    command->setRequest(std::move(request));
    window->onRequestFailed(*command);
    EXPECT_TRUE(window->boxes.empty());
    ASSERT_EQ(host.reports.size(), 1u);
    // The report joins the server's text and the name of the request that failed.
    EXPECT_EQ(host.reports[0], "refused here, requestMessage->type - PlayerCommand");
    // Another command shows its error.
    window->onRequestFailed(*replyTo(161, self, 1));
    // The same request type without command 12 does show its box, so the silence belongs to the
    // command and not to the type.
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("refused here"), std::string::npos);
    // A refused seat.
    window->onRequestFailed(*replyTo(11, self, 6));
    // Code 6 on request 11 is a refused seat: it sets the flag and adds the second box.
    EXPECT_TRUE(window->m_sitDownFailed);
    EXPECT_EQ(window->boxes.size(), 2u);
    // A reply with code 8 informs.
    window->onRequestPending(*replyTo(20, self, 8));
    // The third box in all; the pending handler shows one as well.
    EXPECT_EQ(window->boxes.size(), 3u);
    EXPECT_TRUE(window->isAuthorizationRequired(*replyTo(20, self, 4)));
    // Code 4 asks for authorization only if the request was the window's own; the host's address
    // serves as a foreign requester.
    EXPECT_FALSE(window->isAuthorizationRequired(*replyTo(20, &host, 4)));

    configuration->setUseGoogleAnalytics(analytics);
    // Done while the recording host still exists, so the shared pointer is not left pointing at a
    // dead object.
    Poker::cc::INotificationSinkHost::install(previous);
}

TYPED_TEST(NotificationsTest, ASeatRefusedAtATournamentTableShowsTheError)
{
    auto window = this->open(commonTable(kTable, kTournament));
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    // The handler is called directly, so this covers only the reaction; how the reply gets there
    // is the subject of the next test.
    window->onRequestFailed(*replyTo(11, self, 6));
    EXPECT_TRUE(window->m_sitDownFailed);
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("refused here"), std::string::npos);
}

// The sink hands only code 1 to the failure handler; a seat refused with 6 gets there through the
// window's own routing, unless a top-up waits for that answer.
TYPED_TEST(NotificationsTest, ASeatRefusedWithSixReachesTheFailureHandler)
{
    auto window = this->open(commonTable(kTable, kTournament));
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    // A top-up in progress, marked by a game id other than 0, claims the answer to the seat
    // request, so the refusal must neither set the flag nor show a box.
    window->m_topUpGameId = 700;
    window->handleNotification(*replyTo(11, self, 6));
    EXPECT_FALSE(window->m_sitDownFailed);
    EXPECT_TRUE(window->boxes.empty());
    // The identical reply is sent again with only the top-up gone, so the different outcome comes
    // from that field.
    window->m_topUpGameId = 0;
    window->handleNotification(*replyTo(11, self, 6));
    EXPECT_TRUE(window->m_sitDownFailed);
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("refused here"), std::string::npos);
    // Another window's seat, or an answer other than 6, is not this window's failure.
    int other = 0;
    // The flag stays set after a refusal, so it is cleared by hand to notice if one of the next
    // two replies sets it.
    window->m_sitDownFailed = false;
    window->handleNotification(*replyTo(11, &other, 6));
    window->handleNotification(*replyTo(11, self, 0));
    EXPECT_FALSE(window->m_sitDownFailed);
    // Still the one box from the real refusal.
    EXPECT_EQ(window->boxes.size(), 1u);
}

TYPED_TEST(NotificationsTest, TheCloseQuestionIsAskedOnlyOfASeatedPlayer)
{
    auto window = this->open(commonTable(kTable));
    // A watcher, reason 7 and -1: no question.
    EXPECT_TRUE(window->canClose(0));
    auto game = std::make_shared<Poker::CClientGameState>(10);
    // Having a seat of its own turns the client from a watcher into a player who has to be asked.
    game->clientIdx = 2;
    window->gameData()->setGameState(game);
    EXPECT_TRUE(window->canClose(7));
    EXPECT_TRUE(window->canClose(-1));
    EXPECT_TRUE(window->boxes.empty());
    // The harness answers the box with this value straight away, so canClose returns the player's
    // decision.
    window->boxAnswer = QMessageBox::No;
    EXPECT_FALSE(window->canClose(0));
    ASSERT_EQ(window->boxes.size(), 1u);
    window->boxAnswer = QMessageBox::Yes;
    EXPECT_TRUE(window->canClose(0));
    // Asked a second time: an earlier No is not remembered.
    EXPECT_EQ(window->boxes.size(), 2u);
}

TYPED_TEST(NotificationsTest, OnlyTheHandLinksOpenTheReplay)
{
    auto window = this->open(commonTable(kTable));
    // 11623 and 11696 are the two hand links; 11624 shows that a neighbouring id does not pass,
    // and 0 stands for a link with no id.
    for (const std::int32_t id : {11623, 11696, 11624, 0})
    {
        // Created for the window but owned by this pointer, so each link is gone at the end of its
        // round, before the window.
        std::unique_ptr<Poker::scl::IHyperLink> link(Poker::scl::IHyperLink::createInstance(TypeParam::kKind, window.get()));
        ASSERT_NE(link, nullptr);
        link->create(static_cast<Poker::scl::IWindow*>(window.get()), Poker::scl::CPosition(10, 10, 40, 12),
                     CStringUtf8("#12"), CStringUtf8(), Poker::scl::CFontDescription(), Poker::scl::CFontDescription(),
                     0, 4);
        // The link interface is not itself the window interface, so the id is set through a
        // dynamic_cast on the same object.
        dynamic_cast<Poker::scl::IWindow*>(link.get())->setControlId(id);
        EXPECT_EQ(window->onHyperLinkClicked(link.get()), id == 11623 || id == 11696) << id;
    }
}

TYPED_TEST(NotificationsTest, ActivationGivesTheChatEditItsPromisedFocusAndAnEmptyMenuShowsNothing)
{
    auto window = this->open(commonTable(kTable));
    window->m_focusChatOnActivation = true;
    // Losing activation must not use up the promise; only the activation that follows clears it.
    window->formActivated(false, false);
    EXPECT_TRUE(window->m_focusChatOnActivation);
    window->formActivated(true, true);
    EXPECT_FALSE(window->m_focusChatOnActivation);
    // No menu has any entries here, so the call reports that nothing was shown.
    EXPECT_FALSE(window->onContextMenu(Poker::scl::CPoint(5, 5), Poker::scl::CPoint(5, 5), true));
}

TYPED_TEST(NotificationsTest, ATimedTableClosedByItsPlayTimeTellsTheApplication)
{
    for (const bool timed : {true, false})
    {
        Poker::CTableInfo info = commonTable(kTable);
        // The bit 0x200000 makes the table a timed one; the second round leaves it out and is
        // otherwise identical.
        info.m_flags = timed ? 0x200000u : 0u;
        auto window = this->open(info);
        // Empties the queue of whatever opening the window has posted, so the notices collected
        // below come from the closing alone.
        while (this->model.notifications().take())
        {
        }
        auto message = messageOf(26);
        auto& event = message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
        event.m_tableId = kTable;
        event.m_eventType = 21;
        window->handleNotification(*serverMessage(std::move(message)));
        // The player sees the box in both rounds; the timed flag only decides about the notice to
        // the application.
        ASSERT_EQ(window->boxes.size(), 1u);
        std::vector<std::string> notices;
        // take hands out one notification at a time and null once the queue is empty. Types other
        // than 100 are dropped.
        while (auto n = this->model.notifications().take())
            if (n->type() == 100)
                notices.push_back(n->param("tableId").c_str());
        // The id travels as text, so table 116 arrives as "116".
        EXPECT_EQ(notices, timed ? std::vector<std::string>{"116"} : std::vector<std::string>{}) << timed;
    }
}

TYPED_TEST(NotificationsTest, TheAccountButtonNamesThePlayerOrAsksForALogin)
{
    CommonWindowOptions options;
    options.bind = {"m_btnAccount"};
    auto window = this->open(commonTable(kTable), options);
    auto text = [&]
    {
        CStringUtf8 shown;
        // The text is read from the control itself and not from a stored caption.
        Poker::forms::ITableDialogCommon::windowOf(window->m_btnAccount.get())->getText(shown);
        return std::string(shown.c_str());
    };
    this->model.loginState().setLoggedIn(false);
    // Type 15 makes the window look at the login state again; with nobody logged in the button
    // asks for a login.
    window->handleNotification(*note(15));
    EXPECT_EQ(text(), "Log in");
    // The same notification leaves the attempt counter at its full value.
    EXPECT_EQ(window->m_antiBotAttempts, Poker::forms::ITableDialogCommon::kAntiBotAttempts);
}

// The custom text message panel's factory, recorded.
template <typename End>
class CustomTextWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    // Notes the request and returns null, so a test can tell that a panel was wanted without one
    // being built.
    Poker::gui::IPokerPanel* createCustomTextMessagePanel(const CNotification& notification) override
    {
        asked.push_back(notification.tag().c_str());
        return nullptr;
    }
    std::vector<std::string> asked;
};

TYPED_TEST(NotificationsTest, ACustomTextMessageForATableOrTournamentShowsOnlyThere)
{
    const Poker::CTableInfo info = commonTable(kTable, kTournament);
    this->model.tables().setTablePermanent(info.m_id, info);
    // Neither shown nor given a host: the operation is called directly and needs nothing on
    // screen.
    CustomTextWindow<TypeParam> window(&this->model, info, &this->holder);
    // With the bit 0x20000 set the message is bound to a table: object id 0 or 116 shows it, 117
    // does not. Without the bit the object id is ignored, so 117 shows it too. A tournament id has
    // to equal the window's own 9001.
    const struct
    {
        std::int32_t intParam;
        std::uint32_t objectId;
        const char* tournament;
        bool shown;
    } rows[] = {
        {0x20000 | 30, 0, nullptr, true},      {0x20000 | 30, kTable, nullptr, true},
        {0x20000 | 30, kTable + 1, nullptr, false}, {30, kTable + 1, nullptr, true},
        {30, 0, "9001", true},                 {30, 0, "9002", false},
    };
    for (const auto& row : rows)
    {
        window.asked.clear();
        auto n = note(73, row.objectId);
        n->setIntParam(row.intParam);
        n->setTag("Welcome");
        // Left unset when the row names no tournament, since an empty value would not be the same
        // as a missing one.
        if (row.tournament != nullptr)
            n->setParam("tournamentId", row.tournament);
        window.showCustomTextMessage(*n);
        EXPECT_EQ(window.asked.size(), row.shown ? 1u : 0u) << row.intParam << " " << row.objectId;
    }
    // The factory returned null each time, and the window must not have put that into its panel
    // list.
    EXPECT_TRUE(window.panels().empty());
}

TYPED_TEST(NotificationsTest, AnotherPlayersLineMarksTheChatButtonWhileTheChatPanelIsClosed)
{
    CommonWindowOptions options;
    options.bind = {"m_btnExpandChat", "m_btnExpandChatWithIndicator"};
    auto window = this->open(commonTable(kTable), options);
    this->model.loginState().setLoggedIn(true);
    // The two buttons stand for one place on the table: the plain one and the one with the mark,
    // of which one is shown at a time.
    auto* plain = Poker::forms::ITableDialogCommon::windowOf(window->m_btnExpandChat.get());
    auto* marked = Poker::forms::ITableDialogCommon::windowOf(window->m_btnExpandChatWithIndicator.get());
    ASSERT_TRUE(plain != nullptr && plain->isValid() && marked != nullptr && marked->isValid());
    // Sets a known start, so the swap checked at the end has to come from bob's line.
    plain->setVisible(true);
    marked->setVisible(false);
    // The dealer's lines raise no mark.
    window->onChatMessage(*chat(kTable, {line(0, "Dealer", "bob wins")}));
    EXPECT_TRUE(marked->tag().empty());
    window->onChatMessage(*chat(kTable, {line(5, "bob", "hi")}));
    // The tag records that the mark is on; the visibility of both buttons has to agree with it.
    EXPECT_EQ(marked->tag(), "V");
    EXPECT_FALSE(marked->isHidden());
    EXPECT_TRUE(plain->isHidden());
}

TYPED_TEST(NotificationsTest, APlayersLinePopsUpOverTheSeatAndTheDealersAtTheDealer)
{
    auto window = this->open(commonTable(kTable));
    auto state = std::make_shared<Poker::CClientGameState>(10);
    // The seat is found through the author's id: player 5 sits on seat 4, so bob's line belongs
    // there.
    state->seats[4].id = 5;
    state->seats[4].nk = "bob";
    window->gameData()->setGameState(state);
    window->parseGraphicData(true);
    window->onChatMessage(*chat(kTable, {line(5, "bob", "nice hand"), line(0, "Dealer", "bob wins 40")}));
    // Seat pop-ups have one timer per seat, numbered from the base id, so seat 4 uses the base
    // plus 4.
    const std::int32_t seatTimer = Poker::forms::ITableDialogCommon::kSeatChatPopupTimer + 4;
    ASSERT_NE(window->timerOf(seatTimer), nullptr);
    EXPECT_TRUE(window->timerOf(seatTimer)->isRunning());
    ASSERT_NE(window->timerOf(Poker::forms::ITableDialogCommon::kDealerChatPopupTimer), nullptr);
    // A player without a seat gets no pop-up.
    window->onChatMessage(*chat(kTable, {line(6, "eve", "hello")}));
    // Covers the nine other seats. Seat 4 is left out because its timer from bob's line may still
    // be running.
    for (int seat = 0; seat < 10; ++seat)
    {
        if (seat != 4)
        {
            EXPECT_EQ(window->timerOf(Poker::forms::ITableDialogCommon::kSeatChatPopupTimer + seat), nullptr) << seat;
        }
    }
    QCoreApplication::processEvents();
    // Keeps a picture per back end for viewing and checks nothing; if the window's object is no
    // widget, the step is skipped.
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        tablewindowtest::keepPicture(widget->grab().toImage(), std::string("table_chat_popups_") + TypeParam::kName);
}

}  // namespace

}  // namespace zad_table_dialog_common_notifications_test
