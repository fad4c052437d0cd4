/*
 * Checks how a CAppManager opens, seats, moves, replaces and closes table windows, with fakes that
 * record calls instead of showing windows. The fixtures build on each other: the first joins a
 * recording manager to a fake helper and fake services, the next adds a data model with known
 * tables, and later ones add play-now answers, a tournament or a scripted room. Tests hand
 * notifications straight to the manager or push messages through the room, then compare the
 * recorded windows, seats, notices and boxes. Cached tables must be in place before the
 * notification that reads them, and pushed messages need the event loop to run.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QGeoPositionInfoSource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/notification_pump.h"
#include "app/table_hot_keys.h"
#include "app/table_open_gate.h"
#include "config/poker_configuration.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_ref.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/table_info.h"
#include "services/geo_location_processor.h"
#include "services/table_window_key.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info.h"
#include "datamodel/games_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/table_seat.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "tests/support/captured_reports.h"
#include "tests/support/game_room.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "scl/widget_form.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_tables_test
{

namespace
{

using Poker::cc::CAppManager;
using Poker::cc::TableWindowKind;
using Poker::gui::IPokerDialog;
using zad::base::CStringUtf8;
using namespace managertest;

// The user-interface helper: a table opening makes a fake window registered under its key.
class FakeHelper : public zad::test::IdleAppManagerHelper
{
public:
    // The call is counted before any return, so tablesOpened also counts openings for which
    // makeWindows is false. The window's entry comes from nextEntry and not from an argument, so a
    // test that opens a table for another entry has to set nextEntry first, or the window is
    // registered under the wrong key.
    IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                            const Poker::CTableInfo& table, const void*, Poker::gui::CPokerDialogsHolder* holder) override
    {
        ++tablesOpened;
        if (onOpenTable)
            onOpenTable();
        if (!makeWindows)
            return nullptr;
        // A table with flag F has the entry in its window key, so table 10 gives "10_e_0" and
        // "10_e_1" for two entries. Without the flag the entry is left out and table 7 is plain
        // "7_e".
        const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        auto window = std::make_unique<FakeTableWindow>(holder, TableWindowKind{true, true, false, table.m_tour},
                                                        table.m_id, nextEntry);
        // The holder is given a raw pointer while `windows` owns the object. Moving the unique_ptr
        // into the vector, or growing the vector later, does not move the window itself, so the
        // registered pointer and the returned one stay valid until the vector is cleared.
        holder->registerPokerDialog(window.get(), Poker::gui::makeTableWindowKey(entryKeyed, table.m_id, false, nextEntry));
        windows.push_back(std::move(window));
        return windows.back().get();
    }
    // The request is recorded and no window is made, so tests count opened lobbies through
    // `lobbies`. A lobby that has to be found as open is supplied separately through openLobbies.
    IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                      std::uint32_t tournamentId, std::uint32_t, Poker::gui::CPokerDialogsHolder*) override
    {
        lobbies.push_back(tournamentId);
        return nullptr;
    }
    std::vector<std::uint32_t> lobbies;
    void findTournamentLobbies(std::vector<IPokerDialog*>& found, std::uint32_t tournamentId,
                               Poker::gui::CPokerDialogsHolder*) override
    {
        lobbiesSearched.push_back(tournamentId);
        found.insert(found.end(), openLobbies.begin(), openLobbies.end());
    }
    // The lobbies the search finds, whatever the tournament.
    std::vector<IPokerDialog*> openLobbies;
    std::vector<std::uint32_t> lobbiesSearched;
    void openCashier(Poker::cdm::CClientDataModel*) override { ++cashierOpened; }
    int cashierOpened = 0;

    std::vector<std::unique_ptr<FakeTableWindow>> windows;
    std::uint32_t nextEntry = 0;
    bool makeWindows = true;
    int tablesOpened = 0;
    // Called from inside openTable before the window exists, which lets a test look at state that
    // holds only while an opening is under way.
    std::function<void()> onOpenTable;
};

// Message boxes become lines of the form "kind:caption:text" in one vector, so a test sees their
// order and their number as well as their words. The answers to prompts come from plain fields
// that a test sets beforehand; left alone, both the play-now prompt and the password prompt
// refuse.
class FakeServices : public QuietTableWindowServices
{
public:
    bool tableSkinSizes(QSize& design, QSize& screen) override
    {
        design = QSize(600, 450);
        screen = QSize(800, 600);
        return true;
    }
    void showInformation(const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("info:") + caption.c_str() + ":" + text.c_str());
    }
    void showWarning(IPokerDialog*, const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("warning:") + caption.c_str() + ":" + text.c_str());
    }
    // The password is handed over even when the answer is a refusal, so a caller has to look at
    // the returned value before using it.
    bool confirmPlayNow(IPokerDialog*, const Poker::CTableInfo&, CStringUtf8& password) override
    {
        password = playNowPassword;
        return playNowConfirmed;
    }
    // The answer is given before this function returns, so openTable has its final result when it
    // comes back and the test needs no event loop here. An empty tablePassword stands for a player
    // who cancelled the prompt.
    void askTablePassword(IPokerDialog*, const Poker::CTableInfo&, Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        done(!tablePassword.empty(), tablePassword);
    }
    bool playNowConfirmed = false;
    CStringUtf8 playNowPassword;
    CStringUtf8 tablePassword;
    // The ending ":on" is added when the error has a window to appear on. It is how tests tell an
    // error shown on an open table or replay from one shown with no table window.
    void showError(IPokerDialog* on, const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("error:") + caption.c_str() + ":" + text.c_str() + (on != nullptr ? ":on" : ""));
    }
    // A replay window differs from a live one in two ways that other code counts on: the second
    // flag of its kind is false, and its key has the replay form, "12_p_e" for table 12. Both a
    // live window and a replay of one table can therefore be registered together.
    IPokerDialog* createReplayWindow(const Poker::CTableInfo& table, std::uint32_t entry,
                                     Poker::gui::CPokerDialogsHolder* holder) override
    {
        replays.push_back(std::make_unique<FakeTableWindow>(holder, TableWindowKind{true, false, false, table.m_tour},
                                                            table.m_id, entry));
        holder->registerPokerDialog(replays.back().get(), Poker::gui::makeTableWindowKey(false, table.m_id, true, entry));
        return replays.back().get();
    }
    void showWaitListConfirmation(std::int32_t timeout, std::uint32_t tableId, std::int32_t seat) override
    {
        boxes.push_back("wait-list:" + std::to_string(timeout) + ":" + std::to_string(tableId) + ":" +
                        std::to_string(seat));
    }
    void showTournamentPrize(IPokerDialog*, const CStringUtf8& text) override
    {
        boxes.push_back(std::string("prize:") + text.c_str());
    }
    std::vector<std::string> boxes;
    std::vector<std::unique_ptr<FakeTableWindow>> replays;
};

// The shared recording manager with what the table tests watch besides.
class TablesManager : public RecordingManager
{
public:
    using RecordingManager::RecordingManager;

    // The key is recorded in any case, but it is passed on to the real manager only with
    // passThrough set. The room fixture sets it, because there the notification pump must learn
    // that the window is open before it lets the table's events through.
    void noteTableWindowOpened(const CStringUtf8& key) override
    {
        openedKeys.push_back(key.c_str());
        if (passThrough)
            CAppManager::noteTableWindowOpened(key);
    }
    // The event types of the TableEvents the pump delivered, in order.
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        // Many notifications built by these tests have only a type and an id, so the message can
        // be null and is tested before its type is read. The event type is recorded before the
        // notification is passed on, so the list shows the order of delivery even if the handling
        // changes something.
        const Poker::CMessage* message = notification.message();
        if (message != nullptr && message->type() == Poker::cdm::CClientDataModel::kTableEventType)
            tableEvents.push_back(message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value().m_eventType);
        CAppManager::handleNotification(notification);
    }
    std::vector<std::int32_t> tableEvents;
    // With askLobbyForDetails false the request stops here and nothing is sent to the lobby. The
    // recorded ids are then enough to show which tournaments the manager wanted and how often.
    void requestTournamentDetailsForReopen(std::uint32_t tournamentId) override
    {
        detailsAsked.push_back(tournamentId);
        if (askLobbyForDetails)
            CAppManager::requestTournamentDetailsForReopen(tournamentId);
    }
    bool askLobbyForDetails = false;
    std::vector<std::uint32_t> detailsAsked;
    void showInformationMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback,
                                bool) override
    {
        boxes.push_back(std::string("info:") + caption.c_str() + ":" + text.c_str());
    }
    // The button's text goes into the recorded line in brackets, and its action is kept in
    // furtherButton. A test can then press the button later by calling that function, as the
    // player would.
    void showErrorMessageWithButton(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& button,
                                    std::function<void()> onButton, bool) override
    {
        boxes.push_back(std::string("error:") + caption.c_str() + ":" + text.c_str() + " [" + button.c_str() + "]");
        furtherButton = std::move(onButton);
    }
    std::function<void()> furtherButton;
    void openLocationSettings() override { ++locationSettingsOpened; }
    int locationSettingsOpened = 0;

    std::vector<std::string> openedKeys;
};

class AppManagerTablesTest : public TableWindowsTest<FakeHelper, FakeServices, TablesManager>
{
protected:
    void SetUp() override
    {
        TableWindowsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The replay refusal takes its text from the global bundle. A known text is entered under
        // the bundle's lock so that the expected boxes can be written out in full.
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("error-message.replay.invalid-info", "No such hand");
    }
    // The manager has raw pointers to the registered windows, while the helper and the services
    // own them. It is therefore destroyed first, the two window lists follow, and the base fixture
    // comes last because it still owns what the others use.
    void TearDown() override
    {
        manager.reset();
        helper.windows.clear();
        services.replays.clear();
        TableWindowsTest::TearDown();
    }

    // Tour 0 makes a cash table and any other number makes the table part of that tournament,
    // which is why table(8, 55) further down takes no seat. The fields not set here keep the
    // defaults of CTableInfo.
    static Poker::CTableInfo table(std::uint32_t id, std::uint32_t tour = 0, std::uint32_t flags = 0)
    {
        Poker::CTableInfo info;
        info.m_id = id;
        info.m_tour = tour;
        info.m_flags = flags;
        return info;
    }
};

TEST_F(AppManagerTablesTest, ANewTableWindowIsShownAnnouncedAndSeated)
{
    // The option flags are passed by pointer, so a caller can also give none. The value only has
    // to be recognisable again in the window's optionFlags.
    const std::uint32_t flags = 0x2A;
    IPokerDialog* dialog = manager->openTableWindow(table(7), 0, true, 3, nullptr, &flags);
    ASSERT_NE(dialog, nullptr);
    auto* window = helper.windows.at(0).get();
    EXPECT_EQ(window->shown, 1);
    EXPECT_EQ(window->optionFlags, std::vector<std::uint32_t>{0x2A});
    EXPECT_EQ(window->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{3, 0}}));
    // Notice 67 announces an opened window, with the table as objectId and the entry as uintParam.
    // The key noted for the pump is recorded apart from it, since the two are separate steps of
    // the opening.
    EXPECT_EQ(manager->notices, std::vector<std::string>{"67 objectId=7 uintParam=0"});
    EXPECT_EQ(manager->openedKeys, std::vector<std::string>{"7_e"});

    // Open already: raised and returned, nothing else.
    EXPECT_EQ(manager->openTableWindow(table(7), 0, true, 4), dialog);
    // The second call asked for seat 4, but the window's list still has its one seat from the
    // first call. Reopening must not seat the player again, announce the window again or count as
    // a new opening.
    EXPECT_EQ(helper.tablesOpened, 1);
    EXPECT_EQ(window->shown, 1);
    EXPECT_EQ(window->seats.size(), 1u);
    EXPECT_EQ(manager->notices.size(), 1u);
    EXPECT_EQ(manager->openedKeys.size(), 1u);
}

TEST_F(AppManagerTablesTest, TournamentTablesAndSeat255TakeNoSeatAndEntriesGetWindowsOfTheirOwn)
{
    // Table 8 belongs to tournament 55, so the seat 2 given with it is dropped. Table 9 is a cash
    // table and stays without a seat because kNoSeat is passed.
    manager->openTableWindow(table(8, 55), 0, true, 2);
    manager->openTableWindow(table(9), 0, true, CAppManager::kNoSeat);
    ASSERT_EQ(helper.windows.size(), 2u);
    EXPECT_TRUE(helper.windows[0]->seats.empty());
    EXPECT_TRUE(helper.windows[1]->seats.empty());

    const auto fastFold = table(10, 0, Poker::CTableInfoPermanent::kFlagF);
    // The fake makes its key from nextEntry, so it is kept equal to the entry argument of the call
    // that follows. Otherwise the second opening would be registered under the first one's key.
    helper.nextEntry = 0;
    IPokerDialog* first = manager->openTableWindow(fastFold, 0, true);
    helper.nextEntry = 1;
    IPokerDialog* second = manager->openTableWindow(fastFold, 1, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->findPokerDialog("10_e_0", false), first);
    EXPECT_EQ(manager->findPokerDialog("10_e_1", false), second);
    EXPECT_EQ(manager->notices.back(), "67 objectId=10 uintParam=1");
}

TEST_F(AppManagerTablesTest, AHelperThatMakesNoWindowAnnouncesNothing)
{
    // The helper refuses, so there is no window to announce and no notice 67. The null result must
    // come back to the caller instead of being used for seating or showing.
    helper.makeWindows = false;
    EXPECT_EQ(manager->openTableWindow(table(7), 0, true, 3), nullptr);
    EXPECT_TRUE(manager->notices.empty());
    // The pump is told all the same: held table events of the key then go.
    EXPECT_EQ(manager->openedKeys, std::vector<std::string>{"7_e"});
}

TEST_F(AppManagerTablesTest, CasinoAndCashTablesShareTheLimitTournamentTablesDoNot)
{
    addWindow({false, false, true, 0}, 0, "casino_1_t");
    addWindow({false, false, true, 0}, 0, "casino_2_t");
    addWindow({true, true, false, 0}, 11, "11_e");
    addWindow({true, true, false, 0}, 12, "12_e");
    addWindow({true, true, false, 77}, 13, "13_e");
    addWindow({true, false, false, 0}, 14, "14_e_p");
    // Windows 13 and 14 have to be left out of the cash count: 13 belongs to tournament 77, and 14
    // is a replay, as the false second flag of its kind says. That leaves tables 11 and 12.
    EXPECT_EQ(manager->countOpenCasinoGames(), 2u);
    EXPECT_EQ(manager->countOpenCashTables(), 2u);
    EXPECT_EQ(manager->countTableDialogs(false), 5u);
    EXPECT_EQ(manager->countTableDialogs(true), 3u);

    FakeTableWindow parent(nullptr, {}, 0, 0);
    manager->mainWindow = &parent;
    manager->setMaxTableDialogs(4);
    // Two casino windows and two cash tables already make the four allowed. The table is marked as
    // waiting beforehand so that the refusal can be seen to take the mark away; a mark left behind
    // would still stand for an opening that is not coming.
    manager->addWaitingTable(20);
    EXPECT_FALSE(manager->openTable(table(20), 0, nullptr, false));
    EXPECT_EQ(services.boxes, std::vector<std::string>{"warning:Vantor Poker:At most 4"});
    EXPECT_FALSE(manager->isWaitingTable(20));
    EXPECT_EQ(helper.tablesOpened, 0);

    // An open window of the table comes forward before any limit.
    services.boxes.clear();
    // The result is false here as well, because no new opening was started. What separates this
    // case from the refusal above is that no box appeared.
    EXPECT_FALSE(manager->openTable(table(11), 0, nullptr, false));
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(AppManagerTablesTest, ClosingWindowsIsAnnounced)
{
    FakeTableWindow* live = addWindow({true, true, false, 0}, 11, "11_e_2");
    // The entry is set by hand because closing reads it from the window: it comes back as
    // uintParam=2 in the first notice, not from the "2" in the key.
    live->m_entry = 2;
    FakeTableWindow* replay = addWindow({true, false, false, 0}, 12, "12_p_e");
    FakeTableWindow* casino = addWindow({false, false, true, 0}, 0, "casino_5_t");
    FakeTableWindow lobby(manager.get(), {false, false, false, 0}, 0, 0);
    manager->registerPokerDialog(&lobby, "900");

    manager->unregisterPokerDialog(live, "11_e_2", 7);
    manager->unregisterPokerDialog(replay, "12_p_e", 7);
    manager->unregisterPokerDialog(casino, "casino_5_t", 7);
    manager->unregisterPokerDialog(&lobby, "900", 7);
    // Notice 68 has three forms. A live table gives its id and entry, a replay adds isReplay=1,
    // and a casino window, which has no table id, is named by its key in the tag. The lobby window
    // belongs to none of these kinds and closes without a notice.
    EXPECT_EQ(manager->notices, (std::vector<std::string>{"68 objectId=11 uintParam=2",
                                                          "68 isReplay=1 objectId=12 uintParam=0",
                                                          "68 isCasino=1 tag=casino_5_t"}));
    EXPECT_EQ(manager->dialogCount(), 0u);
}

TEST_F(AppManagerTablesTest, NewWindowsJoinTheCascadeAndAMovedWindowBreaksItOnClose)
{
    manager->openTableWindow(table(1), 0, true);
    manager->openTableWindow(table(2), 0, true);
    // The cascade is arranged with two windows open, so it starts with two places. The mode must
    // be a cascade before the third opening, or the new window would have nothing to join.
    manager->arrangeTablesCascade();
    ASSERT_EQ(manager->tableLayouts().mode(), Poker::cc::CTableLayouts::kCascadeLayout);
    ASSERT_EQ(manager->tableLayouts().layoutRects().size(), 2u);

    // A third window arranges the cascade again with three places.
    manager->openTableWindow(table(3), 0, true);
    EXPECT_EQ(manager->tableLayouts().layoutRects().size(), 3u);
    EXPECT_EQ(helper.windows[2]->m_rect, manager->tableLayouts().layoutRects()[2]);

    // A shift of two pixels is enough to take the first window off the rectangle the cascade gave
    // it. Closing the third window then finds a window out of place, and the manager gives up the
    // layout instead of pulling the window back.
    helper.windows[0]->m_rect.translate(2, 0);
    manager->unregisterPokerDialog(helper.windows[2].get(), "3_e", 7);
    EXPECT_EQ(manager->tableLayouts().mode(), Poker::cc::CTableLayouts::kNoLayout);
}

TEST_F(AppManagerTablesTest, ReplaysNeedACachedTableAndAHand)
{
    // Without a data model there is no cache to find the table in, so the call returns null. The
    // same call is repeated after initDataModel, where the model exists but table 12 is not in it
    // yet.
    EXPECT_EQ(manager->openReplay(12, 0, 5), nullptr);
    manager->initDataModel(false);
    ASSERT_NE(manager->dataModel(), nullptr);
    EXPECT_EQ(manager->openReplay(12, 0, 5), nullptr);
    {
        // The block ends the lock before openReplay is called, since that call reads the same
        // cache. Setting the flags to 0 is enough to make both tables known.
        auto& cache = manager->dataModel()->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        cache.findOrCreateTable(12).permanent.m_flags = 0;
        cache.findOrCreateTable(13).permanent.m_flags = 0;
    }
    EXPECT_TRUE(services.replays.empty());

    // Hand 0 is not accepted as a hand. With no replay window open the error has no ":on" ending,
    // unlike the same mistake further down, when the window of table 12 is there to show it.
    EXPECT_EQ(manager->openReplay(12, 0, 0), nullptr);
    EXPECT_EQ(services.boxes, std::vector<std::string>{"error:Vantor Poker:No such hand"});
    EXPECT_TRUE(services.replays.empty());

    IPokerDialog* replay = manager->openReplay(12, 0, 5);
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(services.replays.size(), 1u);
    EXPECT_EQ(manager->findPokerDialog("12_p_e", false), replay);
    EXPECT_EQ(services.replays[0]->shown, 1);
    // The open replay window replays the next hand itself; a bad hand is reported on it.
    EXPECT_EQ(manager->openReplay(12, 0, 6), replay);
    // Both hands are in the list of one window: hand 5 from the call that made it and hand 6 from
    // the call that found it. The number of replay windows stays at one.
    EXPECT_EQ(services.replays[0]->hands, (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(manager->openReplay(12, 0, 0), nullptr);
    EXPECT_EQ(services.boxes.back(), "error:Vantor Poker:No such hand:on");
    EXPECT_EQ(services.replays.size(), 1u);
    // Outside the single-replay mode replays are not announced when they open.
    EXPECT_TRUE(manager->notices.empty());
}

TEST_F(AppManagerTablesTest, TheSingleReplayModeKeepsOneReplayAndAnnouncesIt)
{
    manager->initDataModel(false);
    {
        auto& cache = manager->dataModel()->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        cache.findOrCreateTable(12).permanent.m_flags = 0;
        cache.findOrCreateTable(13).permanent.m_flags = 0;
    }
    manager->setSingleReplayMode(true);
    ASSERT_NE(manager->openReplay(12, 0, 5), nullptr);
    ASSERT_NE(manager->openReplay(13, 0, 7), nullptr);
    ASSERT_EQ(services.replays.size(), 2u);
    // Opening the replay of table 13 asks the first window to close, with result 0. The fake only
    // records the request, so both windows are still in the list and can be told apart by
    // closedWith.
    EXPECT_EQ(services.replays[0]->closedWith, std::vector<std::int32_t>{0});
    EXPECT_TRUE(services.replays[1]->closedWith.empty());
    // In this mode a replay is announced with notice 67 like a live table, marked with isReplay=1.
    // The key recorded through noteTableWindowOpened is not part of this check.
    EXPECT_EQ(manager->notices, (std::vector<std::string>{"67 isReplay=1 objectId=12 uintParam=0",
                                                          "67 isReplay=1 objectId=13 uintParam=0"}));
}

// Frame colours: active table, the first other table waiting for the player, the rest of the
// queue; compared by table id, so a second entry at the active table shares its colour.
TEST_F(AppManagerTablesTest, TableFramesMarkTheActiveTheNextAndTheOtherWaitingTables)
{
    const TableWindowKind live{true, true, false, 0};
    FakeTableWindow* active = addWindow(live, 1, "1_e");
    FakeTableWindow* secondEntry = addWindow(live, 1, "1_e1");
    FakeTableWindow* first = addWindow(live, 2, "2_e");
    FakeTableWindow* second = addWindow(live, 3, "3_e");
    FakeTableWindow* idle = addWindow(live, 4, "4_e");
    FakeTableWindow* casino = addWindow(TableWindowKind{false, false, true, 0}, 0, "casino_5_t");

    Poker::gui::CTableHotKeys keys;
    // Three different colours are used so that a window's last colour shows which role the manager
    // gave it. A colour of 0 means that the frame is off.
    keys.m_useColoredFrames = true;
    keys.m_activeFrameColor = 0xff0000ffu;
    keys.m_nextFrameColor = 0xff00ff00u;
    keys.m_insistentFrameColor = 0xffff0000u;
    // The qualified name calls the version of CGameOptionsHolder directly, without virtual
    // dispatch to an override further down.
    manager->Poker::gui::CGameOptionsHolder::setTableHotKeys(keys);

    manager->setActiveTable(active, true);
    // The active table in the queue is not "next": the first other one is.
    manager->setTableActionPending(secondEntry, 1);
    manager->setTableActionPending(first, 1);
    manager->setTableActionPending(second, 2);
    // A window that was never given a colour yields 0xdead. It can then not be mistaken for one
    // whose frame was switched off, which yields 0.
    const auto last = [](const FakeTableWindow* window) {
        return window->frameColors.empty() ? 0xdeadu : window->frameColors.back();
    };
    // The queue holds tables 1, 2 and 3 in that order. Table 1 is active, so its two windows keep
    // the active colour; table 2 is the first other one and gets the next colour; table 3 gets the
    // colour for the rest. Table 4 is not waiting, so its frame is off.
    EXPECT_EQ(last(active), 0xff0000ffu);
    EXPECT_EQ(last(secondEntry), 0xff0000ffu);
    EXPECT_EQ(last(first), 0xff00ff00u);
    EXPECT_EQ(last(second), 0xffff0000u);
    EXPECT_EQ(last(idle), 0u);
    EXPECT_TRUE(casino->frameColors.empty());

    // The next table acted: the one after it moves up; no active table leaves its windows bare.
    manager->setTableActionPending(first, 0);
    // With table 2 out of the queue, tables 1 and 3 remain. Table 1 is still active, so table 3
    // becomes the next one.
    EXPECT_EQ(last(first), 0u);
    EXPECT_EQ(last(second), 0xff00ff00u);
    manager->setActiveTable(active, false);
    EXPECT_EQ(last(active), 0xff00ff00u);  // its second entry is now the first waiting table
    EXPECT_EQ(last(second), 0xffff0000u);

    // A closed window left in the queue counts for nothing.
    extra.erase(std::find_if(extra.begin(), extra.end(), [&](const auto& w) { return w.get() == secondEntry; }));
    // Erasing the fake reports nothing to the queue, so the frames have to be worked out again by
    // an explicit call. Table 1 no longer has a waiting window, and table 3 moves up to the next
    // colour once more.
    manager->updateTableFrames();
    EXPECT_EQ(last(active), 0u);
    EXPECT_EQ(last(second), 0xff00ff00u);

    // Switch off: every table window loses its frame.
    keys.m_useColoredFrames = false;
    manager->Poker::gui::CGameOptionsHolder::setTableHotKeys(keys);
    manager->setActiveTable(second, true);
    for (const FakeTableWindow* window : {active, first, second, idle})
        EXPECT_EQ(last(window), 0u);
}

class AppManagerSeatingTest : public AppManagerTablesTest
{
protected:
    // Tables 21, 22 and 23 are known to the cache with six seats, so seats 0 to 5 are valid for
    // them. Table 23 belongs to tournament 500; the other two are cash tables. Tests that need an
    // unknown table use an id outside this set, such as 99.
    void SetUp() override
    {
        AppManagerTablesTest::SetUp();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        auto& cache = manager->dataModel()->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        for (std::uint32_t id : {21u, 22u, 23u})
        {
            auto& entry = cache.findOrCreateTable(id);
            entry.permanent.m_flags = 0;
            entry.permanent.m_seats = 6;
        }
        cache.findOrCreateTable(23).permanent.m_tour = 500;
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock stringsLock(strings.lock);
        strings.bundle.addEntry("error-message.too-many-open-tables-tournament", "%1: at most %2");
    }

    // Builds notice 19, with the offered seat as the signed parameter and the entry as the
    // unsigned one. Two seat values are special: 255 offers no seat, and -666 stands for a notice
    // without seat handling, where a remembered seat is left alone too.
    static std::unique_ptr<Poker::cdm::CNotification> goToTable(std::uint32_t table, std::int32_t seat,
                                                                 std::uint32_t entry = 0)
    {
        auto notification = std::make_unique<Poker::cdm::CNotification>(19, table);
        notification->setIntParam(seat);
        notification->setUIntParam(entry);
        return notification;
    }
    // The search runs over the windows the helper made, in the order of their making. A window
    // that was asked to close, or was unregistered, is still found here until the test clears the
    // list, which is why tests can inspect a replaced window.
    FakeTableWindow* windowOf(std::uint32_t table)
    {
        for (auto& window : helper.windows)
            if (window->m_tableId == table)
                return window.get();
        return nullptr;
    }
};

TEST_F(AppManagerSeatingTest, GoToTableOpensWithTheOfferedSeatWithinTheTablesBounds)
{
    struct Case
    {
        std::int32_t seat;
        bool pending;
        std::vector<std::pair<std::uint32_t, std::int32_t>> seats;
        bool pendingAfter;
    };
    const Case cases[] = {
        {2, false, {{2, 0}}, false},
        // The remembered seat is taken too, with the confirmation.
        {2, true, {{2, 0}, {4, 1}}, false},
        // Out of bounds: no seat from the offer.
        {9, false, {}, false},
        {-1, true, {{4, 1}}, false},
        // Without seat handling: no seat, the remembered one stays.
        {-666, true, {}, true},
    };
    // Each round needs table 21 to open anew. The window is unregistered at the end of a round and
    // destroyed at the start of the next, in that order, so the manager is never left with a
    // pointer to a destroyed window.
    for (const Case& c : cases)
    {
        helper.windows.clear();
        manager->clearPendingSeats();
        if (c.pending)
            manager->setPendingSeat(21, 4);
        manager->onNTGoToTable(*goToTable(21, c.seat));
        FakeTableWindow* window = windowOf(21);
        ASSERT_NE(window, nullptr) << c.seat;
        // The order within the list matters as well as the content: in the second case the offered
        // seat 2 comes first with a 0, then the remembered seat 4 with a 1. The second number is
        // what marks the remembered seat.
        EXPECT_EQ(window->seats, c.seats) << c.seat;
        EXPECT_EQ(manager->hasPendingSeat(21), c.pendingAfter) << c.seat;
        manager->unregisterPokerDialog(window, "21_e", 7);
    }
}

TEST_F(AppManagerSeatingTest, AnUnknownTableOpensNothing)
{
    // Table 99 is not in the cache, so there is no description to open a window from, and neither
    // a window nor a notice may come of it.
    manager->onNTGoToTable(*goToTable(99, 1));
    EXPECT_TRUE(helper.windows.empty());
    EXPECT_TRUE(manager->notices.empty());
}

TEST_F(AppManagerSeatingTest, UnknownTablesAndSeatsOutOfBoundsAreReported)
{
    struct Case
    {
        std::int32_t type;
        std::uint32_t table;
        std::int32_t seat;
        const char* message;  // null: no report
        const char* key;
        const char* value;
    };
    // The tables have six seats, so 6 is the first seat too high and 5 the last good one. The
    // unknown tables differ in id and in handler, which shows that each of the two handlers
    // reports under its own name.
    const Case cases[] = {
        {19, 99, 1, "onNTGoToTable:: Table not found", "tableId", "99"},
        {38, 98, 0, "onNTTournamentSitDown:: Table not found", "tableId", "98"},
        {19, 21, 6, "seatIdx is wrong", "seatIdx", "6"},
        {19, 21, -1, "seatIdx is wrong", "seatIdx", "-1"},
        // No seat asked for, no seat taken, or a seat the table has: nothing to report.
        {19, 21, -666, nullptr, nullptr, nullptr},
        {19, 21, 255, nullptr, nullptr, nullptr},
        {19, 21, 5, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // The capture is made anew for each case and ends with it, so the count of events below
        // concerns the one notification handled in between.
        zad::test::CapturedReports reports;
        auto notification = std::make_unique<Poker::cdm::CNotification>(c.type, c.table);
        notification->setIntParam(c.seat);
        if (c.type == 19)
            manager->onNTGoToTable(*notification);
        else
            manager->onNTTournamentSitDown(*notification);
        const auto events = reports.events();
        if (c.message == nullptr)
        {
            EXPECT_TRUE(events.empty()) << c.seat;
            // The cases without a report end here; the lines after this read events[0], which
            // would not exist for them.
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << c.message << " " << c.seat;
        EXPECT_EQ(events[0].get("message")->asString(), c.message);
        EXPECT_EQ(events[0].get("level")->asString(), "error");
        const auto* extra = events[0].get("extra");
        ASSERT_NE(extra, nullptr);
        ASSERT_NE(extra->get(c.key), nullptr) << c.key;
        EXPECT_EQ(extra->get(c.key)->asString(), c.value);
    }
    // The unknown tables opened nothing; the known one opened once.
    ASSERT_EQ(helper.windows.size(), 1u);
    EXPECT_EQ(helper.windows[0]->m_tableId, 21u);
}

TEST_F(AppManagerSeatingTest, TheLimitStopsNewWindowsButNotOpenOnes)
{
    manager->setMaxTableDialogs(1);
    // The first table uses up the limit of one. Seat 255 keeps seating out of the picture.
    manager->onNTGoToTable(*goToTable(21, 255));
    ASSERT_EQ(helper.windows.size(), 1u);
    // The same table again: its window is there, the limit does not apply.
    manager->onNTGoToTable(*goToTable(21, 3));
    EXPECT_EQ(helper.windows.size(), 1u);
    EXPECT_TRUE(services.boxes.empty());

    manager->onNTGoToTable(*goToTable(22, 3));
    EXPECT_EQ(helper.windows.size(), 1u);
    // The box is an error without ":on", although a table window is open: that window belongs to
    // another table than the refused one.
    EXPECT_EQ(services.boxes, std::vector<std::string>{"error:Vantor Poker:At most 1"});
}

TEST_F(AppManagerSeatingTest, TournamentTablesRecordTheEntrysTableAndTakeNoSeat)
{
    // The first notice comes while no player is known. The window still opens, but the entry's
    // table cannot be recorded for anybody, which the failed lookup below shows.
    manager->onNTGoToTable(*goToTable(23, 2, 1));
    FakeTableWindow* window = windowOf(23);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->seats.empty());
    std::uint32_t table = 0;
    // Without a player nothing is recorded.
    EXPECT_FALSE(manager->tournamentEntryTable(500, 1, table));

    manager->dataModel()->playerState().setPlayerId(4242);
    // The window is open by now, so this notice makes no new one, yet it records the pair.
    // Recording therefore does not depend on a window being created. Only entry 1 gets a table;
    // asking for entry 0 still fails.
    manager->onNTGoToTable(*goToTable(23, 2, 1));
    ASSERT_TRUE(manager->tournamentEntryTable(500, 1, table));
    EXPECT_EQ(table, 23u);
    EXPECT_FALSE(manager->tournamentEntryTable(500, 0, table));
}

TEST_F(AppManagerSeatingTest, TablesListTakesRememberedSeatsOfOpenWindows)
{
    manager->onNTGoToTable(*goToTable(21, 255));
    ASSERT_NE(windowOf(21), nullptr);
    manager->setPendingSeat(21, 5);
    manager->setPendingSeat(99, 1);
    // The list notice goes through the remembered seats. Table 21 has an open window, so seat 5 is
    // taken and forgotten. The pair ends in 0 here, whereas the same kind of remembered seat is
    // taken with a 1 when it is a go-to-table that finds it.
    manager->onNTTablesList();
    EXPECT_EQ(windowOf(21)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{5, 0}}));
    EXPECT_FALSE(manager->hasPendingSeat(21));
    // Still unknown to the lobby: kept for the next list.
    EXPECT_TRUE(manager->hasPendingSeat(99));
}

class AppManagerPlayNowTest : public AppManagerSeatingTest
{
protected:
    // Builds the notification of a play-now answer, with both the reply and the request it belongs
    // to, because the handler reads fields of both. Each pair in `seats` is a table and a seat
    // offered there. Without a requester the manager itself is the one who asked.
    std::unique_ptr<Poker::cdm::CNotification> answer(bool success, bool lowCash, bool withSitdown,
                                                      const std::vector<std::pair<std::uint32_t, std::uint32_t>>& seats,
                                                      void* requester = nullptr)
    {
        auto request = zad::test::GameRoom::create("ClientPlayNowRequest");
        zad::test::GameRoom::setField(*request, "strategy", "TemplateTableId=21;GameTypes=gt.holdem;SortBy=x");
        zad::test::GameRoom::setField(*request, "withSitdown", withSitdown ? "1" : "0");
        auto reply = zad::test::GameRoom::create("ClientPlayNowResponse");
        zad::test::GameRoom::setField(*reply, "success", success ? "1" : "0");
        zad::test::GameRoom::setField(*reply, "isLowCash", lowCash ? "1" : "0");
        zad::test::GameRoom::setField(*reply, "text", "Not enough chips");
        auto& list = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats");
        for (const auto& [table, seat] : seats)
        {
            Poker::CTableSeat offer;
            offer.m_tableId = table;
            offer.m_seatIdx = seat;
            list.append(offer);
        }
        // The cast picks the address of the manager's IQueuedNotificationSink part, which can
        // differ from the address of the whole object. Once stored as a plain void pointer it can
        // no longer be adjusted, so the type has to be chosen here for a comparison of addresses
        // to succeed.
        auto notification = std::make_unique<Poker::cdm::CNotification>(
            10, requester != nullptr ? requester : static_cast<Poker::cc::IQueuedNotificationSink*>(manager.get()));
        notification->setMessage(std::move(reply));
        notification->setRequest(std::move(request));
        return notification;
    }
};

TEST_F(AppManagerPlayNowTest, ARefusalIsShownAndLowCashOffersTheCashier)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("common-string.server", "Server");
    }
    // An ordinary refusal is a warning with the server's text under the server caption. With low
    // cash the same text becomes a question, since the player then has something to decide.
    manager->onPlayNowReply(*answer(false, false, false, {}));
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"warning:Server:Not enough chips"});

    manager->boxes.clear();
    manager->onPlayNowReply(*answer(false, true, false, {}));
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"question:Server:Not enough chips"});
    ASSERT_TRUE(manager->question);
    // The recorded question can be answered more than once. No is tried first, so that the cashier
    // opened after Yes can be put down to that answer alone.
    manager->question(false);
    EXPECT_EQ(helper.cashierOpened, 0);
    manager->question(true);
    EXPECT_EQ(helper.cashierOpened, 1);

    // Another window's play-now is none of the manager's business.
    manager->boxes.clear();
    // The variable serves only for its address, which differs from the manager's and so stands for
    // another requester.
    int other = 0;
    manager->onPlayNowReply(*answer(false, false, false, {}, &other));
    EXPECT_TRUE(manager->boxes.empty());
}

TEST_F(AppManagerPlayNowTest, OfferedSeatsAreTakenRememberedOrWaitForTheTablesList)
{
    manager->onNTGoToTable(*goToTable(21, 255));
    ASSERT_NE(windowOf(21), nullptr);
    struct Case
    {
        bool withSitdown;
        // The seat expected at table 99 once its window is there: a real seat appears as {1, 1},
        // while 255 means that the window ends up without one. In both rounds the remembered seat
        // must be gone afterwards.
        std::int32_t remembered;
    };
    // The second answer finds table 99 known: its table is opened at once, the seat remembered.
    for (const Case& c : {Case{false, 1}, Case{true, 255}})
    {
        manager->clearPendingSeats();
        // The window of table 21 lives through both rounds, so its recorded seats are emptied to
        // make the comparison see this answer's seat alone.
        windowOf(21)->seats.clear();
        manager->onPlayNowReply(*answer(true, false, c.withSitdown, {{21, 3}, {99, 1}}));
        EXPECT_EQ(windowOf(21)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{3, 0}}));
        EXPECT_FALSE(manager->hasPendingSeat(21));
        EXPECT_TRUE(manager->hasPendingSeat(99));
        // Once the list makes table 99 known and its window opens, the remembered seat is taken.
        {
            auto& cache = manager->dataModel()->tables();
            zad::base::CCriticalSectionLock lock(cache.lock());
            cache.findOrCreateTable(99).permanent.m_seats = 6;
        }
        manager->onNTGoToTable(*goToTable(99, 255));
        ASSERT_NE(windowOf(99), nullptr);
        const std::vector<std::pair<std::uint32_t, std::int32_t>> expected =
            c.remembered == 255 ? std::vector<std::pair<std::uint32_t, std::int32_t>>{}
                                : std::vector<std::pair<std::uint32_t, std::int32_t>>{{1, 1}};
        EXPECT_EQ(windowOf(99)->seats, expected) << c.withSitdown;
        EXPECT_FALSE(manager->hasPendingSeat(99));
        // The window is unregistered while it still exists, then erased from the list. It is at
        // index 1, because table 21 was opened first and stays at index 0 for the next round.
        manager->unregisterPokerDialog(windowOf(99), "99_e", 7);
        helper.windows.erase(helper.windows.begin() + 1);
    }
    EXPECT_TRUE(manager->boxes.empty());
}

TEST_F(AppManagerSeatingTest, ARefusedSelectTableClosesTheTableAndItsWaitingWindow)
{
    manager->onNTGoToTable(*goToTable(21, 255));
    // This window has the plain key "21" and no table kind. It stands for the window shown while
    // the selection is waiting, next to the table's own window "21_e".
    FakeTableWindow* waiting = addWindow({}, 21, "21");
    struct Case
    {
        const char* request;
        int resultCode;
        bool closes;
    };
    // A refused SubscribeTable and a successful SelectTable must close nothing. The one closing
    // case comes last, since closedWith keeps its entries from round to round and the earlier
    // cases expect it to be empty.
    for (const Case& c : {Case{"SubscribeTable", 5, false}, Case{"SelectTable", 0, false}, Case{"SelectTable", 5, true}})
    {
        auto request = zad::test::GameRoom::create(c.request);
        zad::test::GameRoom::setField(*request, "tableId", "21");
        zad::test::GameRoom::setField(*request, "playerEntryIdx", "0");
        auto reply = zad::test::GameRoom::create("Result");
        zad::test::GameRoom::setField(*reply, "resultCode", std::to_string(c.resultCode));
        Poker::cdm::CNotification notification(10);
        notification.setMessage(std::move(reply));
        notification.setRequest(std::move(request));
        manager->onSelectTableReply(notification);
        // The two windows are closed with different results, -1 for the table and 7 for the
        // waiting window, so a mix-up between them would show.
        EXPECT_EQ(windowOf(21)->closedWith, c.closes ? std::vector<std::int32_t>{-1} : std::vector<std::int32_t>{})
            << c.request << c.resultCode;
        EXPECT_EQ(waiting->closedWith, c.closes ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
    }
}

// The player closes a table's window while its selection waits: the room's late answer comes to
// the application twice, as the table's notice and as the selection's reply, in either order as
// the notification pump hands them out; either way no window opens again, and the table opens
// when the player asks once more.
TEST_F(AppManagerSeatingTest, ALateAnswerForAClosedWindowOpensNothingWhicheverHalfComesFirst)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    std::uint32_t messageId = 0;
    for (const bool replyFirst : {false, true})
    {
        SCOPED_TRACE(replyFirst ? "reply first" : "notice first");
        // The selection is made through the model, so that closing the window below happens while
        // a SelectTable of table 21, entry 0, is still pending. The assertion after it makes sure
        // that this starting point is real.
        model.requestSelectTable(21, 0, CStringUtf8(), nullptr);
        ASSERT_TRUE(model.isTableEntryRequestPending(9, 21, 0));
        FakeTableWindow* closed = addWindow({true, true, false, 0}, 21, "21_e");
        manager->unregisterPokerDialog(closed, "21_e", 0);
        // The answer is in: nothing of the table is pending any more.
        model.gameDispatcher().clearPendingRequests();
        const int opened = helper.tablesOpened;

        auto notice = goToTable(21, 255);
        // Every notice gets a message id of its own: 1 for the late one and 2 for the new one in
        // the first round, then 3 and 4. The manager can thus tell the late answer from a later
        // request of the player, although table, seat and entry are the same.
        notice->setUIntValue("srcMsgId", ++messageId);
        auto request = zad::test::GameRoom::create("SelectTable");
        zad::test::GameRoom::setField(*request, "tableId", "21");
        zad::test::GameRoom::setField(*request, "playerEntryIdx", "0");
        auto answer = zad::test::GameRoom::create("GoToTable");
        Poker::CTableInfo info;
        info.m_id = 21;
        // The reply half names table 21 through its info record, and the request it answers names
        // the table and the entry. Together they describe the same selection as the notice.
        answer->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(info);
        Poker::cdm::CNotification reply(10);
        reply.setMessage(std::move(answer));
        reply.setRequest(std::move(request));
        // One of the two calls runs before the notice and the other after it, so exactly one reply
        // is handled per round, in the order the round is about.
        if (replyFirst)
            manager->onSelectTableReply(reply);
        manager->onNTGoToTable(*notice);
        if (!replyFirst)
            manager->onSelectTableReply(reply);
        // The count is compared with the one taken just before, because the count grows by one per
        // round. Looking up the key as well makes sure that no window was registered by another
        // way.
        EXPECT_EQ(helper.tablesOpened, opened);
        EXPECT_EQ(manager->findPokerDialog("21_e", false), nullptr);

        auto again = goToTable(21, 255);
        again->setUIntValue("srcMsgId", ++messageId);
        manager->onNTGoToTable(*again);
        EXPECT_EQ(helper.tablesOpened, opened + 1);
        Poker::gui::IPokerDialog* reopened = manager->findPokerDialog("21_e", false);
        ASSERT_NE(reopened, nullptr);
        manager->unregisterPokerDialog(reopened, "21_e", 0);
    }
}

TEST_F(AppManagerSeatingTest, AHeldWaitListSeatIsTakenOrAskedFor)
{
    // Notice 21 has the seat as its signed parameter, while entry and timeout travel as text. The
    // timeout is only passed through to the prompt for the player.
    auto reserved = [](std::uint32_t table, std::int32_t seat) {
        auto notification = std::make_unique<Poker::cdm::CNotification>(21, table);
        notification->setIntParam(seat);
        notification->setParam("playerEntryIdx", "0");
        notification->setParam("timeout", "30");
        return notification;
    };
    manager->onNTGoToTable(*goToTable(21, 255));
    manager->setPendingSeat(21, 2);
    manager->setPendingSeat(22, 2);
    // Seat 2 was remembered for table 21, but the seat now held is 4. The held one is taken, and
    // the remembered one is dropped, so it cannot be taken later on top of it.
    manager->onNTSeatReserved(*reserved(21, 4));
    EXPECT_EQ(windowOf(21)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{4, 1}}));
    EXPECT_FALSE(manager->hasPendingSeat(21));
    EXPECT_TRUE(services.boxes.empty());

    // Table 22 has no window, so the player is asked first; the box shows the timeout, the table
    // and the seat in that order. The remembered seat goes here too.
    manager->onNTSeatReserved(*reserved(22, 3));
    EXPECT_FALSE(manager->hasPendingSeat(22));
    EXPECT_EQ(services.boxes, std::vector<std::string>{"wait-list:30:22:3"});
}

// A reserved seat the table does not have is reported; the player hears of it on the open window,
// and a table without a window is offered without a seat.
TEST_F(AppManagerSeatingTest, AReservedSeatOutsideTheTableIsReportedAndNotTaken)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("error-message.operation-failed", "Failed");
    }
    auto reserved = [](std::uint32_t table, std::int32_t seat) {
        auto notification = std::make_unique<Poker::cdm::CNotification>(21, table);
        notification->setIntParam(seat);
        notification->setParam("playerEntryIdx", "0");
        notification->setParam("timeout", "30");
        return notification;
    };
    manager->onNTGoToTable(*goToTable(21, 255));
    // The table has seats 0 to 5. The list holds the first number above them, one far above and
    // one below zero, so both ends of the range test are covered.
    for (std::int32_t seat : {6, 40, -1})
    {
        SCOPED_TRACE(seat);
        services.boxes.clear();
        zad::test::CapturedReports reports;
        manager->onNTSeatReserved(*reserved(21, seat));
        // The window stays empty for the whole loop: none of the three seats may reach it, while
        // the player sees the error on that window each time.
        EXPECT_TRUE(windowOf(21)->seats.empty());
        EXPECT_EQ(services.boxes, std::vector<std::string>{"error:Vantor Poker:Failed:on"});
        const auto events = reports.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].get("message")->asString(), "seatIdx is wrong");
        ASSERT_NE(events[0].get("extra"), nullptr);
        EXPECT_EQ(events[0].get("extra")->get("seatIdx")->asString(), std::to_string(seat));
    }

    services.boxes.clear();
    // Seat 7 does not exist at table 22, so the prompt goes out with 255, the value for no
    // particular seat, instead of passing the bad number on.
    manager->onNTSeatReserved(*reserved(22, 7));
    EXPECT_EQ(services.boxes, std::vector<std::string>{"wait-list:30:22:255"});

    // Notice 63 is the player's answer to such a prompt. The tag "OK" accepts it, and seat 5, the
    // last valid one, is then taken at the open window with a 0 as second number.
    auto answer = std::make_unique<Poker::cdm::CNotification>(63, 21);
    answer->setIntParam(5);
    answer->setTag("OK");
    manager->onNTWaitListAnswer(*answer);
    EXPECT_EQ(windowOf(21)->seats.back(), (std::pair<std::uint32_t, std::int32_t>{5, 0}));
}

// The lobby as a form whose activity the test decides; its flashes are recorded.
class FlashingLobby : public Poker::scl::CWidgetForm, public IPokerDialog
{
public:
    // The dialog registers with the holder it is given, here the manager, while the form part
    // supplies the real window. Whether it counts as active is answered from the `active` field
    // and not by the window system, so the result does not depend on what has the focus on the
    // machine.
    explicit FlashingLobby(Poker::gui::CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/form"; }
    CStringUtf8 getDialogId() const override { return "lobby"; }
    bool isActiveWindow() const override { return active; }
    void flash(bool on) override { flashes.push_back(on); }
    bool active = false;
    std::vector<bool> flashes;
};

TEST_F(AppManagerSeatingTest, AHeldSeatAskedForFlashesTheMainWindowUnlessItIsActive)
{
    {
        auto& cache = manager->dataModel()->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        // Table 24 differs from the others by flag F. It has to be known with valid seats, or the
        // missing prompt could be blamed on an unknown table.
        auto& fastFold = cache.findOrCreateTable(24).permanent;
        fastFold.m_flags = Poker::CTableInfoPermanent::kFlagF;
        fastFold.m_seats = 6;
    }
    auto reserved = [](std::uint32_t table) {
        auto notification = std::make_unique<Poker::cdm::CNotification>(21, table);
        notification->setIntParam(2);
        notification->setParam("playerEntryIdx", "0");
        notification->setParam("timeout", "20");
        return notification;
    };
    FlashingLobby lobby(manager.get());
    lobby.createTopLevel(nullptr);
    manager->setMainDialog(&lobby);
    manager->onNTGoToTable(*goToTable(21, 255));
    struct Case
    {
        std::uint32_t table;
        bool active;
        std::vector<bool> flashes;
        // The number of prompts expected. It is checked next to the flashes because the third and
        // fourth case must stay quiet in both respects, whereas the second still asks but does not
        // flash.
        std::size_t asked;
    };
    const Case cases[] = {
        {22, false, {true}, 1},
        {22, true, {}, 1},
        // A fast-fold table's seat is not asked for, nor is an open window's: nothing to flash for.
        {24, false, {}, 0},
        {21, false, {}, 0},
    };
    for (const Case& c : cases)
    {
        // Lobby and services live through the loop, so their records are emptied before each
        // notice.
        lobby.flashes.clear();
        services.boxes.clear();
        lobby.active = c.active;
        manager->onNTSeatReserved(*reserved(c.table));
        EXPECT_EQ(lobby.flashes, c.flashes) << c.table << " " << c.active;
        EXPECT_EQ(services.boxes.size(), c.asked) << c.table << " " << c.active;
    }
    // The lobby is a local object and ends with the test, but the manager lives until TearDown, so
    // the pointer is taken back first.
    manager->setMainDialog(nullptr);
}

TEST_F(AppManagerSeatingTest, ThePlayersTablesReopenAfterLogin)
{
    auto* model = manager->dataModel();
    {
        auto& cache = model->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        auto& tagged = cache.findOrCreateTable(22).permanent;
        // Table 22 asks for a player tag that this player's account does not have, which is why
        // its selection must not appear below. The spaces around the tag are there to be trimmed.
        tagged.m_requirePlayerTag = true;
        tagged.m_tag = " VIP ";
    }
    model->playerTables().addRequest(77);
    // Each pair is a table and an entry. The list mixes a plain cash table, a tagged one, two
    // entries at tournament table 23 and table 98, which the cache does not know.
    model->playerTables().setResult(77, 4242, {{21, 0}, {22, 0}, {23, 1}, {23, 2}, {98, 0}});

    // Another request's answer changes nothing.
    manager->setPendingPlayerTablesRequest(76);
    manager->onNTPlayerTablesInfo(Poker::cdm::CNotification(50, 77u));
    EXPECT_TRUE(manager->detailsAsked.empty());

    manager->setPendingPlayerTablesRequest(77);
    manager->onNTPlayerTablesInfo(Poker::cdm::CNotification(50, 77u));
    // The tournament's details are asked once for both entries.
    EXPECT_EQ(manager->detailsAsked, std::vector<std::uint32_t>{500});
    // The cash table is selected again; the tagged one is not the player's.
    EXPECT_TRUE(model->isRequestPendingFor(9, 21, "tableId", 0));
    EXPECT_FALSE(model->isRequestPendingFor(9, 22, "tableId", 0));

    // Its details: running, so its lobby and both entries' tables open.
    Poker::CTournamentInfo tournament;
    tournament.m_id = 500;
    tournament.m_state = 'R';
    tournament.m_tournamentType = 'S';
    model->tournaments().applyTournamentInfo(tournament);
    // The fake takes the entry of its windows from here; the entries waiting for tournament 500
    // are 1 and 2.
    helper.nextEntry = 1;
    manager->onNTTournamentDetails(Poker::cdm::CNotification(32, 500u));
    EXPECT_EQ(helper.lobbies, std::vector<std::uint32_t>{500});
    ASSERT_NE(windowOf(23), nullptr);
    // Taken out of the list: a second notice opens nothing more.
    const std::size_t windows = helper.windows.size();
    manager->onNTTournamentDetails(Poker::cdm::CNotification(32, 500u));
    EXPECT_EQ(helper.windows.size(), windows);
    EXPECT_EQ(helper.lobbies.size(), 1u);
}

TEST_F(AppManagerSeatingTest, AfterLoginCashTablesReopenWithinTheTagTheLimitAndNoPendingSelection)
{
    auto* model = manager->dataModel();
    Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    // The leading space and the small letters are deliberate: the match against "VIP " succeeds
    // only after trimming and without regard to case, and "VIPS" must still fail.
    account.tag = " vip";
    model->playerState().setAccountInfo(account);
    struct Case
    {
        std::uint32_t limit;
        const char* tag;  // the third table's required tag
        bool firstPending;  // a SelectTable of the first table is on its way already
        std::vector<bool> selected;
    };
    // The limit counts new selections in list order. With a limit of 2 the first two tables use it
    // up and the third is left, although its tag fits. With a limit of 1 and the first table
    // already pending, the one place goes to the second table. A limit of 0 allows none at all.
    const Case cases[] = {
        // Trimmed and case-blind, the player's tag matches.
        {10, "VIP ", false, {true, true, true}},
        {10, "VIPS", false, {true, true, false}},
        {2, "VIP", false, {true, true, false}},
        // A table being selected is not selected again and takes no room within the limit.
        {1, "VIP", true, {true, true, false}},
        {0, "VIP", false, {false, false, false}},
    };
    // Request and table ids move on from case to case: tables 100 to 102, then 103 to 105, and so
    // on. Selections made in one case stay pending in the model, so reused tables would look
    // selected in the next.
    std::uint32_t request = 90;
    std::uint32_t next = 100;
    for (const Case& c : cases)
    {
        const std::uint32_t first = next;
        next += 3;
        {
            auto& cache = model->tables();
            zad::base::CCriticalSectionLock lock(cache.lock());
            for (std::uint32_t id = first; id < first + 3; ++id)
                cache.findOrCreateTable(id).permanent.m_seats = 6;
            auto& tagged = cache.findOrCreateTable(first + 2).permanent;
            tagged.m_requirePlayerTag = true;
            tagged.m_tag = c.tag;
        }
        // Sent before the list is handled, so the manager finds the selection on its way. It is
        // then reported as pending although the manager itself did not ask for it.
        if (c.firstPending)
            model->requestSelectTable(first, 0, CStringUtf8(), nullptr);
        manager->setMaxTableDialogs(c.limit);
        model->playerTables().addRequest(++request);
        model->playerTables().setResult(request, 4242, {{first, 0}, {first + 1, 0}, {first + 2, 0}});
        manager->setPendingPlayerTablesRequest(request);
        manager->onNTPlayerTablesInfo(Poker::cdm::CNotification(50, request));
        for (std::uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(model->isRequestPendingFor(9, first + i, "tableId", 0), c.selected[i])
                << "limit " << c.limit << " tag " << c.tag << " table " << i;
    }
}

TEST_F(AppManagerSeatingTest, TheTablesAnswerToTheLoginsRequestReopensTablesAndALogoutForgetsTheSession)
{
    auto* model = manager->dataModel();
    model->playerState().setPlayerId(4242);
    // Notice 15 has no content of its own in this test; the login state in the model decides
    // whether it means a login or a logout. The state is therefore set before each notice.
    model->loginState().setLoggedIn(true);
    manager->handleNotification(Poker::cdm::CNotification(15));
    // The id is chosen by the manager while it handles the login, so the answer must be stored
    // under the id read back here. An id of 0 means that nothing was asked.
    const std::uint32_t request = manager->pendingPlayerTablesRequestId();
    ASSERT_NE(request, 0u);
    model->playerTables().setResult(request, 4242, {{21, 0}, {23, 1}});
    manager->handleNotification(Poker::cdm::CNotification(50, request));
    EXPECT_TRUE(model->isRequestPendingFor(9, 21, "tableId", 0));
    EXPECT_EQ(manager->detailsAsked, std::vector<std::uint32_t>{500});

    manager->setPendingSeat(22, 1);
    // Start-up's test notice is no logout.
    model->loginState().setLoggedIn(false);
    // The player counts as logged out at this point, but the tag "fake" keeps the notice from
    // being taken as a logout, and the remembered seat survives it.
    auto fake = std::make_unique<Poker::cdm::CNotification>(15);
    fake->setTag("fake");
    manager->handleNotification(*fake);
    EXPECT_TRUE(manager->hasPendingSeat(22));

    manager->handleNotification(Poker::cdm::CNotification(15));
    EXPECT_FALSE(manager->hasPendingSeat(22));
    EXPECT_EQ(manager->pendingPlayerTablesRequestId(), 0u);
    // The tournament's tables kept for its details are gone too.
    Poker::CTournamentInfo tournament;
    tournament.m_id = 500;
    tournament.m_state = 'R';
    model->tournaments().applyTournamentInfo(tournament);
    // Tournament 500 now has details and is running, which would have opened the lobby and table
    // 23 before the logout. Nothing opens, so the waiting entry of table 23 was forgotten with the
    // session.
    manager->onNTTournamentDetails(Poker::cdm::CNotification(32, 500u));
    EXPECT_EQ(windowOf(23), nullptr);
    EXPECT_TRUE(helper.lobbies.empty());
}

TEST_F(AppManagerSeatingTest, ATournamentTableAfterLoginAsksTheLobbyForItsTournamentOnce)
{
    auto* model = manager->dataModel();
    model->loginState().setConfigured(true);
    // Lets the request through to the real manager, so the pending request itself can be checked
    // and not just the recorded call.
    manager->askLobbyForDetails = true;
    model->playerTables().addRequest(79);
    // Two entries sit at the same tournament table. Both lead to tournament 500, yet its details
    // may be asked for once only.
    model->playerTables().setResult(79, 4242, {{23, 0}, {23, 1}});
    manager->setPendingPlayerTablesRequest(79);
    ASSERT_FALSE(model->isRequestPendingFor(48, 500, "tournamentId", 1));
    manager->onNTPlayerTablesInfo(Poker::cdm::CNotification(50, 79u));
    EXPECT_EQ(manager->detailsAsked, std::vector<std::uint32_t>{500});
    EXPECT_TRUE(model->isRequestPendingFor(48, 500, "tournamentId", 1));
}

TEST_F(AppManagerSeatingTest, ASpinAndGoOrAFinishedTournamentOpensNoLobby)
{
    auto* model = manager->dataModel();
    struct Case
    {
        std::int32_t state;
        std::int32_t type;
        bool lobby;
        bool table;
    };
    // The first case, type P in state S, opens the table but no lobby. The second is a finished
    // tournament and opens neither. The third, type G, opens both, which shows that the missing
    // lobby of the first comes from the type and not from the state.
    for (const Case& c : {Case{'S', 'P', false, true}, Case{'F', 'S', false, false}, Case{'S', 'G', true, true}})
    {
        helper.lobbies.clear();
        helper.windows.clear();
        // All rounds use request 78 and tournament 500, so whatever the round before left waiting
        // is dropped first.
        manager->forgetSeatsAtLogout();
        model->playerTables().addRequest(78);
        model->playerTables().setResult(78, 4242, {{23, 0}});
        manager->setPendingPlayerTablesRequest(78);
        manager->onNTPlayerTablesInfo(Poker::cdm::CNotification(50, 78u));
        Poker::CTournamentInfo tournament;
        tournament.m_id = 500;
        tournament.m_state = c.state;
        tournament.m_tournamentType = c.type;
        model->tournaments().applyTournamentInfo(tournament);
        manager->onNTTournamentDetails(Poker::cdm::CNotification(32, 500u));
        EXPECT_EQ(!helper.lobbies.empty(), c.lobby) << static_cast<char>(c.state) << static_cast<char>(c.type);
        EXPECT_EQ(windowOf(23) != nullptr, c.table) << static_cast<char>(c.state) << static_cast<char>(c.type);
        // Unregistered while the window still exists; the next round destroys it when it clears
        // the list.
        if (FakeTableWindow* window = windowOf(23))
            manager->unregisterPokerDialog(window, "23_e", 7);
    }
}

class AppManagerSitDownTest : public AppManagerSeatingTest
{
protected:
    // Adds tournament 600, running, with tables 31, 32 and 33 of nine seats. Table 33 has flag F,
    // so its window key contains the entry, and that is what the re-entry tests at one table
    // depend on. The tournament has to be in the cache because the sit-down reads it.
    void SetUp() override
    {
        AppManagerSeatingTest::SetUp();
        auto* model = manager->dataModel();
        {
            auto& cache = model->tables();
            zad::base::CCriticalSectionLock lock(cache.lock());
            for (std::uint32_t id : {31u, 32u, 33u})
            {
                auto& entry = cache.findOrCreateTable(id);
                entry.permanent.m_flags = id == 33 ? Poker::CTableInfoPermanent::kFlagF : 0;
                entry.permanent.m_seats = 9;
                entry.permanent.m_tour = 600;
            }
        }
        Poker::CTournamentInfo tournament;
        tournament.m_id = 600;
        tournament.m_name = "Sunday";
        tournament.m_state = 'R';
        tournament.m_flags = 0x200000;
        tournament.m_reEntryTimeLimit = 60;
        model->tournaments().applyTournamentInfo(tournament);
    }

    // Builds notice 38, a tournament sit-down. Unlike the go-to-table notice it has no seat here,
    // only the table and the entry.
    static std::unique_ptr<Poker::cdm::CNotification> sitDown(std::uint32_t table, std::uint32_t entry)
    {
        auto notification = std::make_unique<Poker::cdm::CNotification>(38, table);
        notification->setUIntParam(entry);
        return notification;
    }
    // Turns a failed lookup into 0, which no table here uses as its id, so the tests can compare
    // one number instead of a result and an output value.
    std::uint32_t entryTable(std::uint32_t entry) const
    {
        std::uint32_t table = 0;
        return manager->tournamentEntryTable(600, entry, table) ? table : 0;
    }
};

TEST_F(AppManagerSitDownTest, ATableMoveKeepsOneWindowOnTheOldPlace)
{
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    FakeTableWindow* first = windowOf(31);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->seats.empty());
    EXPECT_EQ(entryTable(0), 31u);
    // The window is moved to a place of its own choosing. The new window must take exactly this
    // rectangle, so it cannot have come from a default.
    first->m_rect = QRect(40, 50, 640, 480);

    manager->onNTTournamentSitDown(*sitDown(32, 0));
    FakeTableWindow* second = windowOf(32);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_rect, QRect(40, 50, 640, 480));
    // The old window is asked to close with -1, and its leave command is not suppressed: the
    // server still has to hear that the player left table 31. The entry now points to table 32.
    EXPECT_EQ(first->closedWith, std::vector<std::int32_t>{-1});
    EXPECT_EQ(first->leaveSuppressed, std::vector<bool>{false});
    EXPECT_EQ(entryTable(0), 32u);
}

// A seat-options record as the names of its ticked fields and the extra box's id.
std::string seatOptionsText(const Poker::cc::CTableSeatOptions& options)
{
    // The result lists the ticked names in the order of the table below, then the extra box's id,
    // such as "sitOut sound extra=5". Since all the listed fields take part, a wrongly ticked box
    // changes the text too.
    std::string text;
    const std::pair<const char*, bool> fields[] = {
        {"dealerChat", options.dealerChat},     {"sitOutNextBigBlind", options.sitOutNextBigBlind},
        {"sitOut", options.sitOut},             {"ante", options.ante},
        {"blind", options.blind},               {"waitBigBlind", options.waitBigBlind},
        {"muckLosingHand", options.muckLosingHand}, {"runItTwice", options.runItTwice},
        {"bankUp", options.bankUp},             {"checkFold", options.checkFold},
        {"fold", options.fold},                 {"checkCallAny", options.checkCallAny},
        {"checkCall", options.checkCall},       {"betRaiseAny", options.betRaiseAny},
        {"betRaise", options.betRaise},         {"standPat", options.standPat},
        {"autoRebuy", options.autoRebuy},       {"autoRebuy2x", options.autoRebuy2x},
        {"autoAddon", options.autoAddon},       {"sound", options.sound},
        {"sharePrize", options.sharePrize},     {"straddle", options.straddle},
        {"autoDiscard", options.autoDiscard},   {"autoDrop", options.autoDrop},
    };
    for (const auto& [name, ticked] : fields)
        if (ticked)
            text += std::string(name) + " ";
    return text + "extra=" + std::to_string(options.extraCheckBoxId);
}

TEST_F(AppManagerSitDownTest, ATableMoveCarriesTheLeftWindowsSeatOptionsToTheNewWindow)
{
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    FakeTableWindow* first = windowOf(31);
    ASSERT_NE(first, nullptr);
    // The first window of the tournament starts with its own boxes.
    EXPECT_TRUE(first->restoredSeatOptions.empty());
    // The ticked fields are spread over the record, and the extra id is an unusual number, so a
    // field lost in the copying would show in the text compared below.
    first->ownSeatOptions.sitOut = true;
    first->ownSeatOptions.autoRebuy2x = true;
    first->ownSeatOptions.sound = true;
    first->ownSeatOptions.straddle = true;
    first->ownSeatOptions.autoDrop = true;
    first->ownSeatOptions.extraCheckBoxId = 11781;

    manager->onNTTournamentSitDown(*sitDown(32, 0));
    FakeTableWindow* second = windowOf(32);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->restoredSeatOptions.size(), 1u);
    EXPECT_EQ(seatOptionsText(second->restoredSeatOptions.front()), "sitOut autoRebuy2x sound straddle autoDrop extra=11781");
    // The old window is asked once for its options and is given none itself. The record goes one
    // way, from the window left to the window opened.
    EXPECT_EQ(first->calls, std::vector<std::string>{"save-seat-options"});
    EXPECT_TRUE(first->restoredSeatOptions.empty());
    EXPECT_EQ(first->closedWith, std::vector<std::int32_t>{-1});

    // The next move, once the first window has gone, carries the second window's boxes.
    manager->unregisterPokerDialog(first, "31_e", -1);
    second->ownSeatOptions.dealerChat = true;
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    ASSERT_EQ(helper.windows.size(), 3u);
    FakeTableWindow* third = helper.windows.back().get();
    ASSERT_EQ(third->restoredSeatOptions.size(), 1u);
    // The fake stores the options it was given apart from its own. The third window therefore gets
    // just the box ticked on the second, with 0 as the extra id, and nothing that came from the
    // first.
    EXPECT_EQ(seatOptionsText(third->restoredSeatOptions.front()), "dealerChat extra=0");
}

TEST_F(AppManagerSitDownTest, OnlyAWindowOpenedForTheMoveTakesTheSeatOptions)
{
    struct Case
    {
        const char* name;
        std::function<void()> steps;
        // The windows made, and whether any of them was given a record.
        std::size_t windows;
    };
    // The steps of the cases run later, inside the loop, and share this lambda by reference, so it
    // has to outlive the list of cases.
    const auto sit = [this](std::uint32_t table, std::uint32_t entry) {
        manager->onNTTournamentSitDown(*sitDown(table, entry));
    };
    const Case cases[] = {
        {"the tournament's first table", [&] { sit(31, 0); }, 1},
        {"the window left was closed by the player",
         [&] {
             sit(31, 0);
             manager->unregisterPokerDialog(windowOf(31), "31_e", 7);
             sit(32, 0);
         },
         2},
        // A reconnection: the open window is the new table's window and keeps its boxes.
        {"seated again at the table whose window is open",
         [&] {
             sit(31, 0);
             sit(31, 0);
         },
         1},
        {"a re-entry at the same table",
         [&] {
             sit(33, 0);
             helper.nextEntry = 1;
             sit(33, 1);
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Windows left by the case before are unregistered with an empty key and then destroyed.
        // The entry number goes back to 0, because the last case raises it to 1.
        for (const auto& window : helper.windows)
            manager->unregisterPokerDialog(window.get(), "", 7);
        helper.windows.clear();
        helper.nextEntry = 0;
        c.steps();
        EXPECT_EQ(helper.windows.size(), c.windows);
        // No window made in the case may have been given a record, neither the one left nor the
        // one opened. In the second case two windows exist, but the first was already gone when
        // the player was seated at table 32, so there was nothing to carry over.
        for (const auto& window : helper.windows)
            EXPECT_TRUE(window->restoredSeatOptions.empty()) << window->m_tableId;
    }
}

TEST_F(AppManagerSitDownTest, AReentryAtTheSameTableSwitchesAndRekeysTheWindow)
{
    helper.nextEntry = 0;
    manager->onNTTournamentSitDown(*sitDown(33, 0));
    FakeTableWindow* window = windowOf(33);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(manager->findPokerDialog("33_e_0", false), window);

    // Entry 1 is seated where entry 0 still has its window. The window is not replaced but told to
    // switch, and it is then registered under "33_e_1"; the lookup of "33_e_0" must fail, or later
    // notices for the old entry would find it.
    manager->onNTTournamentSitDown(*sitDown(33, 1));
    EXPECT_EQ(helper.windows.size(), 1u);
    EXPECT_EQ(window->switchedTo, std::vector<std::uint32_t>{1});
    EXPECT_TRUE(window->closedWith.empty());
    EXPECT_EQ(manager->findPokerDialog("33_e_1", false), window);
    EXPECT_EQ(manager->findPokerDialog("33_e_0", false), nullptr);
    // One pair per entry: the busted entry is gone.
    EXPECT_EQ(entryTable(1), 33u);
    EXPECT_EQ(entryTable(0), 0u);
}

TEST_F(AppManagerSitDownTest, AReentryAtAnotherTableReplacesTheWindow)
{
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    FakeTableWindow* first = windowOf(31);
    ASSERT_NE(first, nullptr);
    // Set for the window of table 32, which is opened for entry 1. This is a new window, in
    // contrast to a re-entry at the same table.
    helper.nextEntry = 1;
    manager->onNTTournamentSitDown(*sitDown(32, 1));
    ASSERT_NE(windowOf(32), nullptr);
    // The window of entry 0 is closed although the new sit-down is for entry 1, and the pair of
    // entry 0 disappears with it. A busted entry thus leaves neither a window nor a record.
    EXPECT_EQ(first->closedWith, std::vector<std::int32_t>{-1});
    EXPECT_EQ(entryTable(1), 32u);
    EXPECT_EQ(entryTable(0), 0u);
}

TEST_F(AppManagerSitDownTest, AReplacedWindowMakesRoomWithinTheLimit)
{
    // One cash table fills the limit of one.
    manager->setMaxTableDialogs(1);
    manager->onNTGoToTable(*goToTable(21, 255));
    // There is no window of the tournament to replace, so this one would be the second and the
    // limit refuses it.
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    EXPECT_EQ(windowOf(31), nullptr);
    // In the tournament's words, as the strings have them.
    EXPECT_EQ(services.boxes, std::vector<std::string>{"error:Vantor Poker:Sunday: at most 1"});
    // A qualifying flight is named as the lobby names it.
    {
        // The stored tournament is copied, changed and applied again, so its name and its other
        // fields stay as they were. The subphase counts from 0: number 0 of 2 is shown as "Phase 1
        // of 2".
        Poker::CTournamentInfo flight = manager->dataModel()->tournaments().getTournamentInfo(600);
        flight.m_mphTemplateTournamentId = 9;
        flight.m_mphSubphaseNumber = 0;
        flight.m_mphNumSubphases = 2;
        manager->dataModel()->tournaments().applyTournamentInfo(flight);
        services.boxes.clear();
        manager->onNTTournamentSitDown(*sitDown(31, 0));
        EXPECT_EQ(services.boxes, std::vector<std::string>{"error:Vantor Poker:Sunday - Phase 1 of 2: at most 1"});
    }

    // With a window to replace, the move goes ahead.
    manager->setMaxTableDialogs(2);
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    ASSERT_NE(windowOf(31), nullptr);
    // Two windows are open when the limit drops to one. The move to table 32 is still allowed
    // because table 31 gives up its window; counting it as an additional window would strand the
    // player.
    manager->setMaxTableDialogs(1);
    manager->onNTTournamentSitDown(*sitDown(32, 0));
    EXPECT_NE(windowOf(32), nullptr);
    EXPECT_EQ(windowOf(31)->closedWith, std::vector<std::int32_t>{-1});
}

TEST_F(AppManagerSitDownTest, ALateRegistrationResultGoesToTheEntrysWindowElseABox)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("common-string.gameserver", "Game server");
    }
    // Makes the late result message for one entry, with or without a prize. The text is the same
    // for both, so the prefix in the record is what tells which way the message took.
    const auto result = [](std::uint32_t entry, bool prize) {
        auto message = zad::test::GameRoom::create("TournamentResultAfterLateRegistrationFinished");
        zad::test::GameRoom::setField(*message, "tournamentId", "600");
        zad::test::GameRoom::setField(*message, "playerEntryIdx", std::to_string(entry));
        zad::test::GameRoom::setField(*message, "withPrize", prize ? "1" : "0");
        zad::test::GameRoom::setField(*message, "text", "12th place");
        auto notification = std::make_unique<Poker::cdm::CNotification>(9);
        notification->setMessage(std::move(message));
        return notification;
    };
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    ASSERT_NE(windowOf(31), nullptr);
    manager->onTournamentResultMessage(*result(0, true));
    manager->onTournamentResultMessage(*result(0, false));
    EXPECT_EQ(windowOf(31)->results, (std::vector<std::string>{"prize:12th place", "result:12th place"}));

    // No window of that entry: a box, the skinned one for a prize.
    manager->onTournamentResultMessage(*result(3, false));
    manager->onTournamentResultMessage(*result(3, true));
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"info:Game server:12th place"});
    EXPECT_EQ(services.boxes, std::vector<std::string>{"prize:12th place"});
    EXPECT_EQ(windowOf(31)->results.size(), 2u);
}

TEST_F(AppManagerSitDownTest, ASpinAndGoWindowWithoutItsLobbyShowsThePrizePools)
{
    auto* model = manager->dataModel();
    {
        auto& cache = model->tables();
        zad::base::CCriticalSectionLock lock(cache.lock());
        auto& other = cache.findOrCreateTable(34).permanent;
        other.m_seats = 3;
        other.m_tour = 601;
    }
    auto pools = zad::test::GameRoom::create("SpinTournamentExtendedInfo");
    zad::test::GameRoom::setField(*pools, "tournamentId", "600");
    zad::test::GameRoom::setList(*pools, "allPossiblePrizePools", {"100", "250"});
    Poker::cdm::CNotification extended(9);
    extended.setMessage(std::move(pools));
    // The pools arrive before any window is open, so the manager has to keep them under the
    // tournament's id until a sit-down can use them.
    manager->handleNotification(extended);
    ASSERT_EQ(manager->spinPrizePools().count(600u), 1u);
    FakeTableWindow* lobby = addWindow({}, 0, "600");

    struct Case
    {
        std::uint32_t table;
        std::int32_t type;
        bool lobbyOpen;
        // One inner list for each time the window was given pools. An empty outer list means that
        // it was never told, while {{}} means that it was told once, with no pools in the list.
        std::vector<std::vector<std::int64_t>> given;
        // Most cases leave this at 'T'. With 'P' a tournament of type G is treated like type P,
        // but type S is not.
        std::int32_t distribution = 'T';
    };
    const Case cases[] = {
        {31, 'P', false, {{100, 250}}},
        // The lobby's Spin&Go: a Sit&Go whose prize is drawn.
        {31, 'G', false, {{100, 250}}, 'P'},
        // The lobby shows them; another kind of tournament has none.
        {31, 'P', true, {}},
        {31, 'S', false, {}},
        {31, 'G', false, {}},
        {31, 'S', false, {}, 'P'},
        // None received yet: the window learns that the list is empty.
        {34, 'P', false, {{}}},
    };
    // The player closes the windows between the cases.
    const auto closeAll = [this] {
        for (const auto& window : helper.windows)
            manager->unregisterPokerDialog(window.get(), "", 0);
        helper.windows.clear();
    };
    for (const Case& c : cases)
    {
        closeAll();
        // Table 34 belongs to tournament 601, which the fixture did not put in the cache, so the
        // id is written into the record before it is applied. For the other table the stored
        // record of 600 is changed and stored again.
        Poker::CTournamentInfo tournament = model->tournaments().getTournamentInfo(c.table == 34 ? 601 : 600);
        tournament.m_id = c.table == 34 ? 601 : 600;
        tournament.m_tournamentType = c.type;
        tournament.m_prizeDistribution = c.distribution;
        model->tournaments().applyTournamentInfo(tournament);
        // The manager finds open lobbies by asking the helper, so this list decides whether a
        // lobby is there. The window object itself exists throughout the test.
        helper.openLobbies = c.lobbyOpen ? std::vector<IPokerDialog*>{lobby} : std::vector<IPokerDialog*>{};
        manager->onNTTournamentSitDown(*sitDown(c.table, 0));
        FakeTableWindow* window = windowOf(c.table);
        ASSERT_NE(window, nullptr) << c.table << " " << static_cast<char>(c.type);
        EXPECT_EQ(window->prizePools, c.given) << c.table << " " << static_cast<char>(c.type) << " " << c.lobbyOpen;
    }
    // A table move of the Spin&Go: the new window takes the old one's place, not the pools.
    helper.openLobbies.clear();
    closeAll();
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    ASSERT_NE(windowOf(31), nullptr);
    manager->onNTTournamentSitDown(*sitDown(32, 0));
    ASSERT_NE(windowOf(32), nullptr);
    // The window of table 32 replaces that of table 31, and a window opened for a move is not
    // given the pools at all, so its list is empty rather than holding an empty list.
    EXPECT_TRUE(windowOf(32)->prizePools.empty());
}

// Points to the appender made last by the factory below. The logging side owns the object; this
// pointer is just the test's way of reading the buffer.
zad::base::logging::CBufferAppender* g_sitDownLog = nullptr;

class SitDownLogFactory : public zad::base::logging::IAppenderFactory
{
public:
    std::unique_ptr<zad::base::logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                                          const CStringUtf8& baseFolder) override
    {
        // The address is kept before ownership passes to the caller. Returning the unique_ptr does
        // not move the appender itself, so the kept pointer goes on pointing to it.
        auto appender = std::make_unique<zad::base::logging::CBufferAppender>(name, level, baseFolder);
        g_sitDownLog = appender.get();
        return appender;
    }
};

TEST_F(AppManagerSitDownTest, EachStepOfASitDownIsLogged)
{
    // Once per process: the test may run again in the same process.
    static const bool registered = [] {
        zad::base::logging::CLoggingManager::instance().registerFactory("sitdown-buffer",
                                                                      std::make_unique<SitDownLogFactory>());
        return true;
    }();
    static_cast<void>(registered);
    zad::base::xml::CXmlDocument document;
    // The logger's prefix sends the manager's messages to the buffer from level info upwards.
    // Configuring creates the appender through the factory, which is why the global pointer is
    // checked right after it.
    document.parse(CStringUtf8("<logging appenders='b' level='debug'><appender name='b' type='sitdown-buffer'/>"
                               "<logger prefix='CC.CoreSimpleAppManager' appenders='b' level='info'/></logging>"));
    zad::base::logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_sitDownLog, nullptr);
    // Empties the buffer, so the text taken later holds only what was logged by the sit-downs that
    // follow.
    g_sitDownLog->take();

    manager->onNTTournamentSitDown(*sitDown(31, 0));
    manager->onNTTournamentSitDown(*sitDown(32, 0));
    // Four sit-downs follow one another: a first table, a table move, a re-entry at another table
    // and a re-entry at the same one. The fake needs entry 1 from here on, since table 33 has the
    // entry in its key.
    helper.nextEntry = 1;
    manager->onNTTournamentSitDown(*sitDown(33, 1));
    manager->onNTTournamentSitDown(*sitDown(33, 2));
    const CStringUtf8 taken = g_sitDownLog->take();
    const std::string log(taken.c_str(), taken.size());
    const char* const expected[] = {
        "onNTTournamentSitDown: showTableDlg [2], 31_e",
        "onNTTournamentSitDown: previous table exist 31",
        "onNTTournamentSitDown: previous table dialog exist 31_e",
        "onNTTournamentSitDown: showTableDlg [1], 32_e",
        "onNTTournamentSitDown: previous table close [need leave table command] 31_e",
        // Entry 1 re-enters from table 32 at table 33; entry 2 from there at the same table.
        "onNTTournamentSitDown: previous table exist 32",
        "onNTTournamentSitDown: previous table close [need leave table command] 32_e",
        "onNTTournamentSitDown: previous table exist 33 [reentry same table]",
        "onNTTournamentSitDown: previous table dialog exist 33_e_1",
        "onNTTournamentSitDown: previous table reentry 33_e_1, 33_e_2",
    };
    // Each line is searched for from where the one before it was found. That checks the order
    // while other log lines may stand in between. After a miss the position stays, so the
    // remaining lines are still checked.
    std::size_t from = 0;
    for (const char* line : expected)
    {
        const std::size_t at = log.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log;
        if (at != std::string::npos)
            from = at;
    }
}

TEST_F(AppManagerSitDownTest, TheManagersNotificationsReachTheTableReactions)
{
    // The same builders as before are used, but the notices go through handleNotification. What is
    // checked here is that the type numbers lead to the right reactions, which other tests call
    // directly.
    manager->handleNotification(*goToTable(21, 3));
    ASSERT_NE(windowOf(21), nullptr);
    EXPECT_EQ(windowOf(21)->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{3, 0}}));
    manager->handleNotification(*sitDown(31, 0));
    EXPECT_NE(windowOf(31), nullptr);

    // A replay asked for by a window: the table in the tag, the hand as the object.
    auto replay = std::make_unique<Poker::cdm::CNotification>(82, 5u);
    // The tag is text and has to be read as a number. "21" names a known table, whereas "x21"
    // further down is not a number and must not be taken for table 21.
    replay->setTag("21");
    manager->handleNotification(*replay);
    ASSERT_EQ(services.replays.size(), 1u);
    // It starts with the seats where the table has them, at once.
    EXPECT_EQ(services.replays[0]->seatShifts, (std::vector<std::pair<std::int32_t, bool>>{{0, false}}));
    auto junk = std::make_unique<Poker::cdm::CNotification>(82, 5u);
    junk->setTag("x21");
    manager->handleNotification(*junk);
    EXPECT_EQ(services.replays.size(), 1u);
}

}  // namespace

// The manager's own data model logged in to a scripted room by hand: its lobby and one game
// server opened the way the login would, the tables described the way the lobby lists would.
std::unique_ptr<Poker::cdm::CNotification> tournamentSitDown(std::uint32_t table)
{
    // Notice 38 for entry 0, as a free function, because the room fixture does not derive from the
    // one that has the sitDown builder.
    auto notification = std::make_unique<Poker::cdm::CNotification>(38, table);
    notification->setUIntParam(0);
    return notification;
}

class AppManagerRoomTest : public AppManagerTablesTest
{
protected:
    static constexpr int kWaitMs = 3000;

    // The socket choice is made before the data model, since the connections are opened through
    // that model. passThrough goes on so that the pump really learns of opened windows. Tables 21
    // and 22 are described after the connection stands; 22 is the private one.
    void SetUp() override
    {
        AppManagerTablesTest::SetUp();
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        gameServer = connectToRoom(model, room, eventually);
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        // Play-now goes to the application server: the game server is one too.
        gameServer->setAppServer(true);
        describeTable(21, 0);
        describeTable(22, Poker::CTableInfoPermanent::kFlagPrivate);
    }
    // The server reference is let go before the base TearDown destroys the manager and its data
    // model. The socket setting belongs to the whole process, so it is put back to what it was.
    void TearDown() override
    {
        gameServer = Poker::cdm::CServerRef();
        AppManagerTablesTest::TearDown();
        config()->setEnableSimpleSocket(simpleSocket);
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // Waits in steps of 10 ms, 300 of them for the 3000 ms allowed, and looks once more at the
    // end. The event loop is not run here, so it suits conditions that other threads bring about.
    static bool eventually(const std::function<bool()>& condition)
    {
        for (int i = 0; i < kWaitMs / 10; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
    // Runs the event loop until the condition holds, false after `ms`; `eachPass` runs after every
    // pass of the loop.
    static bool pumpUntil(const std::function<bool()>& condition, int ms = kWaitMs,
                          const std::function<void()>& eachPass = {})
    {
        // Events are handled before the condition is looked at, and eachPass comes in between, so
        // that a condition can depend on what eachPass has just done. With a condition that is
        // never true this simply runs the loop for the given time.
        for (int i = 0; i < ms / 10; ++i)
        {
            QCoreApplication::processEvents();
            if (eachPass)
                eachPass();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Permanent data and state are stored separately, as the lobby sends them. The state names
    // game server 1, which is what sends the requests for this table to "game1" in the room.
    // Calling it again for a known table replaces its flags.
    void describeTable(std::uint32_t id, std::uint32_t flags)
    {
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = id;
        permanent.m_flags = flags;
        permanent.m_seats = 6;
        permanent.m_moneyType = 'R';
        manager->dataModel()->tables().setTablePermanent(id, permanent);
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        manager->dataModel()->tables().setTableState(id, state);
    }
    Poker::CTableInfo cached(std::uint32_t id) { return manager->dataModel()->tables().getTableInfo(id); }

    // Initialised when the fixture object is constructed, which is before SetUp changes the
    // setting, so it holds the value that TearDown has to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CServerRef gameServer;
};

TEST_F(AppManagerRoomTest, OpeningATableSelectsItAtItsServerAndOpensTheWindowAtOnceForGoToTable)
{
    // The opening has two effects that are checked separately: SelectTable reaches the game server
    // for entry 0 with an empty password, and the window is there without waiting for an answer.
    // No seat is taken, as the player only looks at the table.
    ASSERT_TRUE(manager->openTable(cached(21), 0, nullptr, true));
    const zad::test::RoomWait select =
        room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "21"), kWaitMs);
    ASSERT_TRUE(select) << room.lastMessagesText();
    EXPECT_EQ(select.message->field("playerEntryIdx"), "0");
    EXPECT_EQ(select.message->field("password"), "");
    ASSERT_EQ(helper.windows.size(), 1u);
    EXPECT_EQ(helper.windows[0]->shown, 1);
    EXPECT_TRUE(helper.windows[0]->seats.empty());
    EXPECT_EQ(manager->notices, std::vector<std::string>{"67 objectId=21 uintParam=0"});
    // The pump now lets the table's events through to the window.
    auto* pump = dynamic_cast<Poker::cc::CNotificationPump*>(manager->notificationPump());
    ASSERT_NE(pump, nullptr);
    EXPECT_TRUE(pump->isTableWindowOpened("21_e"));

    // Opened again, the window comes forward and nothing more is asked.
    EXPECT_FALSE(manager->openTable(cached(21), 0, nullptr, true));
    // An empty result means that no further SelectTable arrived within 200 ms. The false returned
    // above does not prove that by itself, because it only says that no opening was started.
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 200), "");
    EXPECT_EQ(helper.windows.size(), 1u);
}

TEST_F(AppManagerRoomTest, TheTablesServerStaysReferencedUntilItsWindowIsOpen)
{
    const std::size_t before = gameServer->referrerCount();
    std::size_t whileOpening = 0;
    // The hook reads the count from inside the helper, after the opening has taken hold of the
    // server and before the window exists. Without that hold, the server could be let go while the
    // window is still being made.
    helper.onOpenTable = [&] { whileOpening = gameServer->referrerCount(); };
    ASSERT_TRUE(manager->openTable(cached(21), 0, nullptr, true));
    // The hook refers to local variables of this test, so it is removed before it could be called
    // again.
    helper.onOpenTable = nullptr;
    ASSERT_EQ(helper.windows.size(), 1u);
    EXPECT_GT(whileOpening, before);
    // Let go once the window is open: the opening itself keeps nothing.
    EXPECT_EQ(gameServer->referrerCount(), whileOpening - 1);
}

TEST_F(AppManagerRoomTest, APrivateTableIsSelectedWithItsPasswordAndItsWindowWaitsForTheServer)
{
    // Refused at the password, nothing reaches the room.
    EXPECT_FALSE(manager->openTable(cached(22), 0, nullptr, true));
    EXPECT_EQ(room.expectNone("game1", "SelectTable", {}, 200), "");

    // With a password in place the prompt accepts. In the attempt before, the empty field counted
    // as a cancelled prompt, and not even a SelectTable was sent.
    services.tablePassword = "secret";
    ASSERT_TRUE(manager->openTable(cached(22), 0, nullptr, true));
    const zad::test::RoomWait select =
        room.waitFor("game1", "SelectTable", zad::test::fieldIs("tableId", "22"), kWaitMs);
    ASSERT_TRUE(select) << room.lastMessagesText();
    // The room shows the field masked, so this proves that a password went along, not which one.
    // For the table without a password the same field was empty.
    EXPECT_EQ(select.message->field("password"), "***");
    // A password table opens its window on the server's go-to-table, not before.
    EXPECT_TRUE(helper.windows.empty());
    EXPECT_TRUE(manager->notices.empty());
}

TEST_F(AppManagerRoomTest, PlayNowSendsTheStrategyOfTheTemplateTableToTheApplicationServer)
{
    struct Case
    {
        std::uint32_t flags;
        const char* password;
        bool sent;
        const char* strategy;
    };
    // The 82 in the strategy is the character code of 'R', the money type describeTable gives the
    // table. A password is added at the end as another field separated by ";", which is why a
    // password that contains a ";" itself has to be refused.
    const Case cases[] = {
        {0, "", true, "TemplateTableId=21;PossibleMoneyTypes=82;PlayerCash=0;SortBy=seated4-bankroll"},
        // The password is sent only for a password table.
        {0, "ignored", true, "TemplateTableId=21;PossibleMoneyTypes=82;PlayerCash=0;SortBy=seated4-bankroll"},
        {Poker::CTableInfoPermanent::kFlagPrivate, "pw",
         true, "TemplateTableId=21;PossibleMoneyTypes=82;PlayerCash=0;SortBy=seated4-bankroll;Password=pw"},
        // A ";" would add fields of its own: nothing is sent.
        {Poker::CTableInfoPermanent::kFlagPrivate, "a;SortBy=x", false, ""},
    };
    services.playNowConfirmed = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.password);
        describeTable(21, c.flags);
        Poker::CTableInfo table = cached(21);
        // This mode makes openTable go the way of play-now instead of selecting the table. It is
        // set on the copy alone, so the cached table stays an ordinary one.
        table.m_balancedMode = Poker::cc::CTableOpenGate::kPlayNowMode;
        services.playNowPassword = c.password;
        EXPECT_EQ(manager->openTable(table, 0, nullptr, false), c.sent);
        if (!c.sent)
        {
            // The refused case checks that nothing was sent and goes on to the next, since there
            // is no request whose fields could be compared.
            EXPECT_EQ(room.expectNone("game1", "ClientPlayNowRequest", {}, 200), "");
            continue;
        }
        const zad::test::RoomWait request = room.waitFor("game1", "ClientPlayNowRequest", {}, kWaitMs);
        ASSERT_TRUE(request) << room.lastMessagesText();
        EXPECT_EQ(request.message->field("strategy"), c.strategy);
        EXPECT_EQ(request.message->field("withSitdown"), "0");
    }
    EXPECT_TRUE(helper.windows.empty());
}

TEST_F(AppManagerRoomTest, TheServersGoToTableAndPlayNowAnswerReachTheManager)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("common-string.server", "Server");
    }
    // Tests whose room messages have to reach the manager release the pump first and then run the
    // event loop; the messages are delivered from there and not from within the push.
    manager->notificationPump()->release();
    const auto untilQuiet = [](const std::function<bool()>& condition) { return pumpUntil(condition); };

    // The game server sends the player to table 21 with seat 2 offered.
    auto goTo = zad::test::GameRoom::create("GoToTable");
    // A reference into the message's own record, so that assigning to it fills the message. It
    // must not be used after the message is moved into the room.
    Poker::CTableInfo& info = goTo->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
    info = cached(21);
    zad::test::GameRoom::setField(*goTo, "seatIdx", "2");
    room.push("game1", std::move(goTo));
    ASSERT_TRUE(untilQuiet([this] { return !helper.windows.empty(); }));
    EXPECT_EQ(helper.windows[0]->m_tableId, 21u);
    EXPECT_EQ(helper.windows[0]->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{2, 0}}));
    EXPECT_EQ(manager->openedKeys, std::vector<std::string>{"21_e"});

    // The application server refuses play-now for want of money: the cashier is offered.
    room.addRule(zad::test::RoomRule::on("ClientPlayNowRequest")
                     .withReply([](const zad::test::RoomMessage& request) {
                         auto reply = zad::test::GameRoom::create("ClientPlayNowResponse");
                         // The reply names the message it answers, which lets the model match it
                         // with the pending request and the manager recognise it as its own
                         // play-now. The rule is good for one request.
                         zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(request.id));
                         zad::test::GameRoom::setField(*reply, "success", "0");
                         zad::test::GameRoom::setField(*reply, "isLowCash", "1");
                         zad::test::GameRoom::setField(*reply, "text", "Not enough chips");
                         return reply;
                     })
                     .once());
    services.playNowConfirmed = true;
    Poker::CTableInfo table = cached(22);
    table.m_balancedMode = Poker::cc::CTableOpenGate::kPlayNowMode;
    ASSERT_TRUE(manager->openTable(table, 0, nullptr, false));
    ASSERT_TRUE(untilQuiet([this] { return !manager->boxes.empty(); })) << room.lastMessagesText();
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"question:Server:Not enough chips"});
    ASSERT_TRUE(manager->question);
    manager->question(true);
    EXPECT_EQ(helper.cashierOpened, 1);
}

TEST_F(AppManagerRoomTest, TableEventsWaitForTheirWindowAndComeOutInOrderOnceItOpens)
{
    manager->notificationPump()->release();
    // The mark is put into the event type, so the recorded numbers show which event came out when.
    // The marks 5, 9 and 6 are pushed in that order for tables 21, 22 and 21.
    const auto pushEvent = [this](std::uint32_t tableId, std::int32_t mark) {
        auto message = zad::test::GameRoom::create("TableEvent");
        Poker::CTableEvent& event = message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
        event.m_tableId = tableId;
        event.m_eventType = mark;
        room.push("game1", std::move(message));
    };

    // The server talks about table 21 before its window exists: the events wait; table 22 has no
    // window either and its event waits as well.
    pushEvent(21, 5);
    pushEvent(22, 9);
    pushEvent(21, 6);
    // Here a timeout is the expected result: for 300 ms no event may come out, though all three
    // have been sent.
    EXPECT_FALSE(pumpUntil([this] { return !manager->tableEvents.empty(); }, 300));

    ASSERT_TRUE(manager->openTable(cached(21), 0, nullptr, true));
    ASSERT_EQ(helper.windows.size(), 1u);
    ASSERT_TRUE(pumpUntil([this] { return manager->tableEvents.size() >= 2; }, kWaitMs));
    // A later event of the open window comes after the held ones.
    pushEvent(21, 7);
    ASSERT_TRUE(pumpUntil([this] { return manager->tableEvents.size() >= 3; }, kWaitMs));
    // Keeps the loop running for another 200 ms with a condition that stays false, so a repeated
    // event or the one held for table 22 would have time to appear and spoil the list.
    pumpUntil([] { return false; }, 200);
    EXPECT_EQ(manager->tableEvents, (std::vector<std::int32_t>{5, 6, 7}));
}

TEST_F(AppManagerSeatingTest, AFailedLocationCheckForTheLoginLogsOutAndTellsWhyOnTheLobby)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // The configuration is shared by the whole process, so both switches are remembered here and
    // put back at the end.
    const bool savedCheck = config->useGeoLocationCheckForLogin();
    const bool savedStart = config->useGeoLocationStartAtLogin();
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        // The "%1" takes the text found under the region's or the error's own key, so
        // "geo.region.xx" comes out as "Not from Atlantis".
        strings.bundle.addEntry("error-message.incorrect-location-for-login", "Not from %1");
        strings.bundle.addEntry("error-message.error-checking-location-for-login", "No location: %1");
        strings.bundle.addEntry("geo.region.xx", "Atlantis");
        strings.bundle.addEntry("geo.error.denied", "access denied");
    }
    FakeTableWindow lobby(nullptr, TableWindowKind{}, 0, 0);  // not a table window: logout keeps it
    manager->setMainDialog(&lobby);
    struct Case
    {
        bool check;
        bool startAtLogin;
        bool loggedIn;
        bool validRegion;
        bool error;  // an error instead of a check's answer
        const char* box;  // empty: none
    };
    // Two rules are covered. A bad region logs out only with the check for the login switched on
    // and a player logged in. An error is told if either switch is on, again only to a player who
    // is logged in.
    for (const Case& c : {
             Case{true, false, true, false, false, "warning:Vantor Poker:Not from Atlantis"},
             Case{true, false, true, true, false, ""},
             Case{false, true, true, false, false, ""},  // only the check for the login refuses
             Case{true, false, false, false, false, ""},  // nobody to log out
             Case{true, false, true, false, true, "error:Vantor Poker:No location: access denied"},
             Case{false, true, true, false, true, "error:Vantor Poker:No location: access denied"},
             Case{false, false, true, false, true, ""},
             Case{true, false, false, false, true, ""},
         })
    {
        SCOPED_TRACE(std::string(c.box) + (c.error ? " error" : " check"));
        config->setUseGeoLocationCheckForLogin(c.check);
        config->setUseGeoLocationStartAtLogin(c.startAtLogin);
        manager->dataModel()->loginState().setLoggedIn(c.loggedIn);
        manager->boxes.clear();
        if (c.error)
            manager->onGeoLocationError(nullptr, CStringUtf8("geo.error.denied"), true);
        else
            manager->onRegionChecked(nullptr, 1.0, 2.0, c.validRegion, CStringUtf8("geo.region.xx"));
        EXPECT_TRUE(manager->boxes.empty());  // the lobby tells it later
        // Waits about 100 ms at most, in 20 steps of 5 ms, and stops at the first box. The cases
        // without a box use the whole time, which gives a wrong box the chance to show up.
        for (int i = 0; i < 20 && manager->boxes.empty(); ++i)
        {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (*c.box)
            EXPECT_EQ(manager->boxes, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(manager->boxes.empty());
    }
    // The main dialog is a local object, so the manager must let go of it before the test ends.
    manager->setMainDialog(nullptr);
    config->setUseGeoLocationCheckForLogin(savedCheck);
    config->setUseGeoLocationStartAtLogin(savedStart);
}

// A position source that reports what the test tells it.
class StubPositionSource : public QGeoPositionInfoSource
{
public:
    // All the calls that would start a real search do nothing. The test sends a position itself by
    // emitting the source's signal, so no position service is involved.
    explicit StubPositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
};

class StubPositionFactory : public Poker::cc::IPositionSourceFactory
{
public:
    // The raw pointer is kept for the test and the same object is returned to the caller; this
    // factory does not delete it.
    QGeoPositionInfoSource* createDefaultSource(QObject* parent) override
    {
        source = new StubPositionSource(parent);
        return source;
    }
    QStringList availableSources() override { return {}; }
    QGeoPositionInfoSource* createSource(const QString&, QObject*) override { return nullptr; }
    StubPositionSource* source = nullptr;
};

TEST_F(AppManagerSeatingTest, ARefusedLocationAccessOffersTheSettingsAndALocatedPlayerHearsNoLateError)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedCheck = config->useGeoLocationCheckForLogin();
    const bool savedStart = config->useGeoLocationStartAtLogin();
    auto& strings = CStringBundle::globalInstance();
    // A copy of the whole bundle, because the test needs to take the text "Settings" out again and
    // does that by putting the old bundle back.
    CStringBundle savedStrings;
    {
        zad::base::CCriticalSectionLock lock(strings.lock);
        savedStrings = strings.bundle;
        strings.bundle.addEntry("error-message.error-checking-location-for-login", "No location: %1");
        strings.bundle.addEntry("geo.error.denied", "access denied");
    }
    FakeTableWindow lobby(nullptr, TableWindowKind{}, 0, 0);
    manager->setMainDialog(&lobby);
    // Only the start at login: the processor then needs no web service.
    config->setUseGeoLocationCheckForLogin(false);
    config->setUseGeoLocationStartAtLogin(true);
    const auto heard = [this] {
        for (int i = 0; i < 20 && manager->boxes.empty(); ++i)
        {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return manager->boxes;
    };
    struct Case
    {
        bool settingsText;
        bool accessDenied;
        const char* box;
    };
    // The button needs two things at once: a text for it in the bundle and an error that says
    // access was denied. Each of the other two cases lacks one of them and gets the plain error
    // without an action.
    for (const Case& c : {Case{true, true, "error:Vantor Poker:No location: access denied [Settings]"},
                          Case{true, false, "error:Vantor Poker:No location: access denied"},
                          Case{false, true, "error:Vantor Poker:No location: access denied"}})
    {
        SCOPED_TRACE(c.box);
        if (c.settingsText)
        {
            zad::base::CCriticalSectionLock lock(strings.lock);
            strings.bundle.addEntry("common-string.button.settings", "Settings");
        }
        manager->dataModel()->loginState().setLoggedIn(true);
        manager->boxes.clear();
        manager->furtherButton = nullptr;
        manager->locationSettingsOpened = 0;
        manager->onGeoLocationError(nullptr, CStringUtf8("geo.error.denied"), c.accessDenied);
        EXPECT_EQ(heard(), std::vector<std::string>{c.box});
        EXPECT_EQ(static_cast<bool>(manager->furtherButton), c.settingsText && c.accessDenied);
        if (manager->furtherButton)
        {
            manager->furtherButton();
            EXPECT_EQ(manager->locationSettingsOpened, 1);
        }
        // The saved bundle removes the button's text, then the two texts the next round needs are
        // added again. That is how the third case runs without a text for the button although the
        // first two had one.
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle = savedStrings;
        strings.bundle.addEntry("error-message.error-checking-location-for-login", "No location: %1");
        strings.bundle.addEntry("geo.error.denied", "access denied");
    }

    // A processor that has its position: its late error neither logs out nor shows anything.
    Poker::cc::CGeoLocationProcessor processor(nullptr, std::make_unique<StubPositionFactory>());
    // The detection has to be started before source() is looked at. The position emitted next is
    // dated now and valid, and the assertion after it makes sure the processor took it.
    processor.startLocationDetection();
    ASSERT_NE(processor.source(), nullptr);
    emit processor.source()->positionUpdated(
        QGeoPositionInfo(QGeoCoordinate(48.1, 11.6), QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(processor.isPositionReceived());
    manager->dataModel()->loginState().setLoggedIn(true);
    manager->boxes.clear();
    // Unlike the calls above, this one names its processor, and that processor already has a
    // position. The player stays logged in and sees no box, even though the switches and the login
    // are the same as before.
    manager->onGeoLocationError(&processor, CStringUtf8("geo.error.denied"), true);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(manager->dataModel()->loginState().isLoggedIn());
    processor.stopLocationDetection(true);

    manager->dataModel()->loginState().setLoggedIn(false);
    manager->setMainDialog(nullptr);
    {
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle = savedStrings;
    }
    config->setUseGeoLocationCheckForLogin(savedCheck);
    config->setUseGeoLocationStartAtLogin(savedStart);
}

// The seat the entry held at the table in its last game state decides what the sit-down asks: a
// seat kept through a lost connection is reconnected and the window left sends no leave command,
// an away player returns, a plain seat asks nothing more.
TEST_F(AppManagerRoomTest, ATournamentSitDownResumesTheSeatTheGameStateShows)
{
    struct Case
    {
        std::uint32_t flags;
        bool withPrevious;
        const char* expected;  // the request the game server gets, "" for none
        bool suppressed;       // the previous window leaves without the leave command
    };
    // Flag 0x100 leads to SitDown and suppresses the old window's leave command; 0x1 alone leads
    // to ReturnFromAway. With both, as in 0x101, SitDown wins and nothing else is sent. With
    // neither, no request goes out.
    const Case cases[] = {
        // First: no window of the tournament is open yet.
        {0x100, false, "SitDown", false},
        {0x100, true, "SitDown", true},
        {0x101, true, "SitDown", true},
        {0x1, true, "ReturnFromAway", false},
        {0x0, true, "", false},
    };
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.playerState().setPlayerId(4242);
    Poker::CTournamentInfo tournament;
    tournament.m_id = 700;
    tournament.m_state = 'R';
    tournament.m_gameServerId = 1;
    model.tournaments().applyTournamentInfo(tournament);
    std::uint32_t tableId = 40;
    std::uint32_t gameId = 9000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // Every case has two tables of its own, 41 and 42 for the first one. Requests already
        // received by the room would otherwise be matched against a later case.
        const std::uint32_t oldTable = ++tableId;
        const std::uint32_t newTable = ++tableId;
        for (std::uint32_t id : {oldTable, newTable})
        {
            describeTable(id, 0);
            // describeTable does not set the tournament, so the stored record is read back, given
            // its tour and stored again. Without that the sit-down would not find the table in
            // tournament 700.
            Poker::CTableInfoPermanent permanent = model.tables().getTablePermanent(id);
            permanent.m_tour = 700;
            model.tables().setTablePermanent(id, permanent);
        }
        FakeTableWindow* previous = nullptr;
        if (c.withPrevious)
        {
            // Seats the player at the old table first, which gives the entry a window that the
            // second sit-down has to replace. No game state exists for that table, so no seat is
            // resumed there.
            manager->onNTTournamentSitDown(*tournamentSitDown(oldTable));
            ASSERT_FALSE(helper.windows.empty());
            previous = helper.windows.back().get();
        }
        // A six-seat game at the new table. Seat 1 has another player and seat 3 the player 4242
        // with the flags of the case, so a correct request names seat 3 and not the first occupied
        // one.
        Poker::CClientGameState state(6);
        state.gameType = 'H';
        state.gameId = ++gameId;
        state.tableId = newTable;
        state.tableState = 1;
        state.seats[1].id = 77;
        state.seats[3].id = 4242;
        state.seats[3].flags = c.flags;
        // The game is made known to the table before its state is stored, so the sit-down can get
        // from the table to its last game.
        model.tables().addGame(newTable, state.gameId, 0);
        model.games().addGameState({}, state);

        manager->onNTTournamentSitDown(*tournamentSitDown(newTable));
        const std::string table = std::to_string(newTable);
        if (std::string(c.expected) == "SitDown")
        {
            const zad::test::RoomWait sent =
                room.waitFor("game1", "SitDown", zad::test::fieldIs("tableId", table), kWaitMs);
            ASSERT_TRUE(sent) << room.lastMessagesText();
            EXPECT_EQ(sent.message->field("seatIdx"), "3");
        }
        else if (std::string(c.expected) == "ReturnFromAway")
        {
            ASSERT_TRUE(room.waitFor("game1", "ReturnFromAway", zad::test::fieldIs("tableId", table), kWaitMs))
                << room.lastMessagesText();
        }
        // Both absences are checked with a short wait of 100 ms: a case that expects one request
        // must not send the other, and the last case must send neither.
        if (std::string(c.expected) != "SitDown")
        {
            EXPECT_EQ(room.expectNone("game1", "SitDown", zad::test::fieldIs("tableId", table), 100), "");
        }
        if (std::string(c.expected) != "ReturnFromAway")
        {
            EXPECT_EQ(room.expectNone("game1", "ReturnFromAway", zad::test::fieldIs("tableId", table), 100), "");
        }
        if (previous != nullptr)
        {
            EXPECT_EQ(previous->closedWith, std::vector<std::int32_t>{-1});
            EXPECT_EQ(previous->leaveSuppressed, std::vector<bool>{c.suppressed});
        }
    }
}

// The room seats the player's entries of a re-entry tournament: a table move, a re-entry at another
// table and one at the same table; then a cash table and two held seats. Closed windows unregister
// as the real ones do.
TEST_F(AppManagerRoomTest, TheRoomsSitDownsLeaveOneWindowPerEntryAndHeldSeatsReachTheirTables)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.playerState().setPlayerId(4242);
    Poker::CTournamentInfo tournament;
    tournament.m_id = 800;
    tournament.m_state = 'R';
    tournament.m_gameServerId = 1;
    tournament.m_flags = 0x200000;
    tournament.m_reEntryTimeLimit = 60;
    model.tournaments().applyTournamentInfo(tournament);
    for (std::uint32_t id : {51u, 52u})
    {
        describeTable(id, 0);
        Poker::CTableInfoPermanent permanent = model.tables().getTablePermanent(id);
        permanent.m_tour = 800;
        model.tables().setTablePermanent(id, permanent);
    }
    manager->notificationPump()->release();
    // Remembers the windows already reported as gone. insert tells whether a window is new to the
    // set, so each closed window is unregistered once although the loop looks at it after every
    // pass.
    std::set<FakeTableWindow*> gone;
    const auto closeClosed = [&] {
        for (const auto& window : helper.windows)
        {
            if (!window->closedWith.empty() && gone.insert(window.get()).second)
                manager->unregisterPokerDialog(window.get(), "", window->closedWith.back());
        }
    };
    const auto untilQuiet = [&](const std::function<bool()>& condition) {
        return pumpUntil(condition, kWaitMs, closeClosed);
    };
    // Pushes the room's own message for a tournament seat, with the table's cached record inside.
    // The manager is not called directly here; the message has to travel through the connection,
    // the model and the pump.
    const auto seatedDown = [this](std::uint32_t table, std::uint32_t entry) {
        auto message = zad::test::GameRoom::create("TournamentSeatedDown");
        zad::test::GameRoom::setField(*message, "tournamentId", "800");
        zad::test::GameRoom::setField(*message, "playerEntryIdx", std::to_string(entry));
        message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value() = cached(table);
        room.push("game1", std::move(message));
    };
    // Reads the windows back from the manager and not from the helper's list, which also keeps the
    // replaced ones. The result is a pair of table and entry for each registered window of
    // tournament 800.
    const auto tournamentWindows = [this] {
        std::vector<IPokerDialog*> found;
        manager->findPokerDialogs(found, Poker::cc::TableDialogFilter{false, 800, true, false});
        std::vector<std::pair<std::uint32_t, std::uint32_t>> tables;
        for (IPokerDialog* dialog : found)
        {
            auto* window = dynamic_cast<FakeTableWindow*>(dialog);
            if (window != nullptr)
                tables.push_back({window->m_tableId, window->m_entry});
        }
        return tables;
    };
    const auto entryTable = [this](std::uint32_t entry) {
        std::uint32_t table = 0;
        return manager->tournamentEntryTable(800, entry, table) ? table : 0;
    };

    seatedDown(51, 0);
    ASSERT_TRUE(untilQuiet([&] { return tournamentWindows().size() == 1; })) << room.lastMessagesText();
    helper.windows.back()->m_rect = QRect(10, 20, 640, 480);
    // A table move: the new window takes the old one's place.
    seatedDown(52, 0);
    // For a moment both windows are registered, until closeClosed reports the old one. The wait
    // therefore asks for the new pair and for a single window together.
    ASSERT_TRUE(untilQuiet([&] { return entryTable(0) == 52 && tournamentWindows().size() == 1; }));
    EXPECT_EQ(tournamentWindows(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{52, 0}}));
    EXPECT_EQ(helper.windows.back()->m_rect, QRect(10, 20, 640, 480));
    // Entry 0 busts and entry 1 is seated at another table: its window replaces entry 0's.
    helper.nextEntry = 1;
    seatedDown(51, 1);
    ASSERT_TRUE(untilQuiet([&] { return entryTable(1) == 51 && tournamentWindows().size() == 1; }));
    EXPECT_EQ(tournamentWindows(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{51, 1}}));
    const std::size_t made = helper.windows.size();
    // Entry 2 at the same table: the window follows the new entry.
    seatedDown(51, 2);
    // The number of windows would be one before and after, so it cannot serve as the sign to wait
    // for. The pair of entry 2 appears only when the seat message has been handled.
    ASSERT_TRUE(untilQuiet([&] { return entryTable(2) == 51; }));
    EXPECT_EQ(helper.windows.size(), made);
    EXPECT_EQ(tournamentWindows(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{51, 2}}));
    // No stale pair of a busted entry.
    EXPECT_EQ(entryTable(0), 0u);
    EXPECT_EQ(entryTable(1), 0u);
    // Each table was subscribed for its entry.
    EXPECT_TRUE(room.waitFor("game1", "SubscribeTable", zad::test::fieldIs("tableId", "52"), kWaitMs))
        << room.lastMessagesText();

    // A cash table the room sends the player to, then a seat held there and one at a table without
    // a window: the first is taken with the confirmation, the second asked for.
    auto goTo = zad::test::GameRoom::create("GoToTable");
    goTo->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value() = cached(21);
    zad::test::GameRoom::setField(*goTo, "seatIdx", "255");
    room.push("game1", std::move(goTo));
    ASSERT_TRUE(untilQuiet([this] { return manager->findPokerDialog("21_e", false) != nullptr; }));
    // The two reservations differ in the table alone. Table 21 is pushed first, so when the box
    // for table 22 has appeared, the message for table 21 has already been through.
    for (const char* table : {"21", "22"})
    {
        auto reserved = zad::test::GameRoom::create("SeatReserved");
        zad::test::GameRoom::setField(*reserved, "tableId", table);
        zad::test::GameRoom::setField(*reserved, "seatIdx", "4");
        zad::test::GameRoom::setField(*reserved, "timeout", "15");
        room.push("game1", std::move(reserved));
    }
    ASSERT_TRUE(untilQuiet([this] { return !services.boxes.empty(); }));
    EXPECT_EQ(services.boxes, std::vector<std::string>{"wait-list:15:22:4"});
    auto* cash = dynamic_cast<FakeTableWindow*>(manager->findPokerDialog("21_e", false));
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->seats, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{4, 1}}));
}

// A tournament the player entered asks, at its first start notice only, whether to play now: the
// text follows the entry's ticket and the number of entries; yes opens the lobby and asks a seat
// for every entry that no table seats yet.
TEST_F(AppManagerRoomTest, ATournamentStartAsksOnceAndConfirmsTheEntriesWithoutATable)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("dlg.messagebox-caption.tournament-start", "Start");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered-with-ticket", "%1 #%2 ticket");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered", "%1 #%2 paid");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered-multy-entry-with-ticket",
                                "%1 #%2 ticket x%3");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered-multy-entry", "%1 #%2 paid x%3");
    }
    // Stands in a player's row for an entry that no table seats yet. Entries with this value are
    // the ones to be confirmed after a yes.
    constexpr std::uint32_t kNoTable = 0xFFFFFFFFu;
    struct Case
    {
        std::vector<std::uint32_t> entryTables;  // by entry index
        bool ticket;
        bool yes;
        const char* question;
        std::vector<std::string> confirmed;  // the entries asked for, in order
    };
    // In the first case entries 0 and 2 have no table while entry 1 sits at table 55, so the text
    // counts three entries but only "0" and "2" are confirmed. The "%1" left in the question is
    // filled with the tournament's id in the loop.
    const Case cases[] = {
        {{kNoTable, 55, kNoTable}, true, true, "question:Start:Sunday #%1 ticket x3", {"0", "2"}},
        {{kNoTable}, false, true, "question:Start:Sunday #%1 paid", {"0"}},
        {{kNoTable}, true, true, "question:Start:Sunday #%1 ticket", {"0"}},
        {{55, kNoTable}, false, false, "question:Start:Sunday #%1 paid x2", {}},
    };
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    model.playerState().setPlayerId(4242);
    std::uint32_t tournamentId = 700;
    for (const Case& c : cases)
    {
        const std::uint32_t id = ++tournamentId;
        SCOPED_TRACE(id);
        Poker::CTournamentInfo tournament;
        tournament.m_id = id;
        tournament.m_name = "Sunday";
        tournament.m_state = 'S';
        tournament.m_gameServerId = 1;
        model.tournaments().applyTournamentInfo(tournament);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t entry = 0; entry < c.entryTables.size(); ++entry)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = 4242;
            row.m_tournamentId = id;
            row.m_plEntryIdx = entry;
            row.m_tableId = c.entryTables[entry];
            row.m_withTicket = c.ticket;
            rows.push_back(row);
        }
        // A row of another player, also without a table. If it were counted, the text would say
        // one entry more, and a single entry would get the wording for several.
        Poker::CPlayerInTournamentInfo other;
        other.m_id = 77;
        other.m_tournamentId = id;
        other.m_tableId = kNoTable;
        rows.push_back(other);
        model.tournaments().applyTournamentPlayers(id, rows);

        // Not waiting for its start: the notice asks nothing.
        manager->handleNotification(Poker::cdm::CNotification(54, id));
        EXPECT_TRUE(manager->boxes.empty());

        // Marks the tournament as waiting for its start, the one thing that was missing when the
        // same notice was ignored before. Handling the notice takes the mark away again.
        manager->addPendingTournamentStart(model.tournaments().getTournamentInfo(id));
        manager->handleNotification(Poker::cdm::CNotification(54, id));
        EXPECT_FALSE(manager->hasPendingTournamentStart(id));
        std::string expected = c.question;
        expected.replace(expected.find("%1"), 2, std::to_string(id));
        EXPECT_EQ(manager->boxes, std::vector<std::string>{expected});
        // A second notice finds nothing pending.
        manager->handleNotification(Poker::cdm::CNotification(54, id));
        EXPECT_EQ(manager->boxes.size(), 1u);
        ASSERT_TRUE(manager->question);

        helper.lobbies.clear();
        // The question is answered after the second notice, so that notice came while the question
        // was still open and yet added no box.
        manager->question(c.yes);
        manager->question = {};
        manager->boxes.clear();
        EXPECT_EQ(helper.lobbies, c.yes ? std::vector<std::uint32_t>{id} : std::vector<std::uint32_t>{});
        const std::string tournamentText = std::to_string(id);
        for (const std::string& entry : c.confirmed)
        {
            const zad::test::RoomWait sent = room.waitFor(
                "game1", "TournamentConfirm",
                [&](const zad::test::RoomMessage& message) {
                    return message.field("tournamentId") == tournamentText && message.field("playerEntryIdx") == entry;
                },
                kWaitMs);
            ASSERT_TRUE(sent) << entry << room.lastMessagesText();
        }
        // Looks for a confirmation that should not exist: one for this tournament with an entry
        // outside the expected list. Messages of other tournaments are passed over, and with an
        // empty list any confirmation counts as wrong.
        EXPECT_EQ(room.expectNone("game1", "TournamentConfirm",
                                  [&](const zad::test::RoomMessage& message) {
                                      if (message.field("tournamentId") != tournamentText)
                                          return false;
                                      for (const std::string& entry : c.confirmed)
                                          if (message.field("playerEntryIdx") == entry)
                                              return false;
                                      return true;
                                  },
                                  100),
                  "");
    }
}

// The start question names a qualifying flight as the lobby does and shows the buy-in in the
// player's display money type.
TEST_F(AppManagerRoomTest, TheTournamentStartQuestionNamesTheFlightAndShowsTheDisplayMoney)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("dlg.messagebox-caption.tournament-start", "Start");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered", "%1 #%2 paid %3");
    }
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // Buy-ins in 'M', shown in 'E' at two for one.
    for (const auto& [id, moneyType, format] : {std::tuple<std::uint32_t, int, const char*>{1, 'M', "M%1"},
                                                 std::tuple<std::uint32_t, int, const char*>{2, 'E', "E%1"}})
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setFormat(format);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        model.currencies().updateCurrency(currency);
    }
    Poker::CCurrencyExchangeRateInfo rate;
    rate.setCf(1);
    rate.setCt(2);
    rate.setMtf('M');
    rate.setMtt('E');
    // The rate is a whole number with five decimal places: 200000 / 10^5 = 2. A buy-in of 10 in
    // 'M' is therefore shown as 20 in 'E', and the format "E%1" makes it "E20".
    rate.setEr(200000);
    rate.setPrec(5);
    model.exchangeRates().setRate(rate);
    model.setDisplayMoneyType('E');
    model.playerState().setPlayerId(4242);

    const std::uint32_t id = 801;
    Poker::CTournamentInfo tournament;
    tournament.m_id = id;
    tournament.m_name = "Sunday";
    tournament.m_state = 'S';
    tournament.m_gameServerId = 1;
    tournament.m_moneyType = 'M';
    tournament.m_buyIn = 10;
    tournament.m_mphTemplateTournamentId = 9;
    // The subphase counts from 0, so number 1 of 3 appears as "Phase 2 of 3" in the question.
    tournament.m_mphSubphaseNumber = 1;
    tournament.m_mphNumSubphases = 3;
    model.tournaments().applyTournamentInfo(tournament);
    Poker::CPlayerInTournamentInfo row;
    row.m_id = 4242;
    row.m_tournamentId = id;
    row.m_tableId = 0xFFFFFFFFu;
    model.tournaments().applyTournamentPlayers(id, {row});

    manager->addPendingTournamentStart(model.tournaments().getTournamentInfo(id));
    manager->handleNotification(Poker::cdm::CNotification(54, id));
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"question:Start:Sunday - Phase 2 of 3 #801 paid E20"});
    ASSERT_TRUE(manager->question);
    manager->question(false);
    manager->question = {};
    manager->boxes.clear();
    // Puts the display money type to '_' again so that the model does not go on converting to 'E'.
    model.setDisplayMoneyType('_');
}

TEST_F(AppManagerSeatingTest, TournamentDataIsThePlayersEntriesFromTheCache)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // Rows 0 and 2 belong to player 4242 with entries 0 and 1; row 1 is another player's and must
    // be left out of the result.
    std::vector<Poker::CPlayerInTournamentInfo> rows(3);
    rows[0].m_id = 4242;
    rows[0].m_plEntryIdx = 0;
    rows[1].m_id = 77;
    rows[2].m_id = 4242;
    rows[2].m_plEntryIdx = 1;
    model.tournaments().applyTournamentPlayers(800, rows);
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    manager->fillTournamentData(800, 4242, entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_id, 4242u);
    EXPECT_EQ(entries[1].m_id, 4242u);
    // An unknown player or tournament leaves the list alone.
    manager->fillTournamentData(800, 5, entries);
    // The size is still 2 although the same list was passed in again. A lookup that finds nothing
    // neither empties the list nor adds to it, so a caller that needs a fresh result has to start
    // with an empty list.
    EXPECT_EQ(entries.size(), 2u);
    manager->fillTournamentData(801, 4242, entries);
    EXPECT_EQ(entries.size(), 2u);
}

// The room seats an entry again at the table whose window is open (a reconnection after a short
// drop): that window is the entry's window and stays, with its pair.
TEST_F(AppManagerSitDownTest, ASitDownAgainAtTheOpenTableKeepsItsWindow)
{
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    FakeTableWindow* window = windowOf(31);
    ASSERT_NE(window, nullptr);
    // The window found for the entry is at the very table the room names. Treating this as a move
    // would close it as the previous window and leave the player without one.
    manager->onNTTournamentSitDown(*sitDown(31, 0));
    EXPECT_EQ(helper.windows.size(), 1u);
    EXPECT_TRUE(window->closedWith.empty());
    EXPECT_EQ(manager->findPokerDialog("31_e", false), window);
    EXPECT_EQ(entryTable(0), 31u);
}

}  // namespace zad_app_manager_tables_test
