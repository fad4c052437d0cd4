/*
 * Checks how the app manager opens, counts, queries and closes casino, table and dialog windows,
 * registers the player in tournaments, shows context banners and logs out. The manager under test
 * calls out to a fake helper and fake window services, which write what they were asked into
 * string lists that the tests then compare. Most tests drive the manager directly; the
 * registration tests also connect its data model to a scripted room and read the messages that
 * arrive there. Answers from the room come later, so those tests pump the event loop while they
 * wait. The configuration and the string bundle are shared by the whole process, so tests that
 * switch configuration flags save the old values and put them back.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/notification_pump.h"
#include "app/reply_fields.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_ref.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "services/web_services_data_item.h"
#include "protocol/core/message.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/widget_form.h"
#include "services/geo_location_processor.h"
#include "services/table_window_key.h"
#include "tests/support/game_room.h"
#include "tests/app/manager/app_manager_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_casino_registration_test
{

namespace
{

using Poker::cc::CAppManager;
using Poker::cc::TableWindowKind;
using Poker::gui::IPokerDialog;
using zad::base::CStringUtf8;
using namespace managertest;

// Stands in for the helper the manager asks about lobbies, confirmations and dialogs. It opens no
// real dialog: a request becomes a line in `dialogs`, and the answers come from `lobbies` and
// `desktop`, which a test sets beforehand.
class Helper : public zad::test::IdleAppManagerHelper
{
public:
    void findTournamentLobbies(std::vector<IPokerDialog*>& found, std::uint32_t tournamentId,
                               Poker::gui::CPokerDialogsHolder*) override
    {
        // Indexing the map with an id that has no lobbies inserts an empty list, so an unknown
        // tournament adds nothing to `found`. What is already in `found` stays, because the
        // lobbies are appended.
        for (IPokerDialog* lobby : lobbies[tournamentId])
            found.push_back(lobby);
    }
    std::map<std::uint32_t, std::vector<IPokerDialog*>> lobbies;
    std::vector<std::string> dialogs;
    bool confirmTournamentRegistration(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                       const Poker::CTournamentInfo&, std::int32_t) override
    {
        // Agreeing at once keeps the confirmation out of the registration tests, so whether a
        // message goes out depends on the entries left, the password and the kind of client.
        return true;
    }
    void showNewAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*, IPokerDialog* parent,
                              const CStringUtf8& text1, const CStringUtf8&, const CStringUtf8&, const CStringUtf8&,
                              const CStringUtf8& text5, bool phone) override
    {
        // Only the first and fifth texts are kept, with a suffix for the phone flag and one for a
        // parent that is not null. For the texts "a" to "e" with the phone flag and a parent, the
        // line reads "account:a:e:phone:on".
        dialogs.push_back(std::string("account:") + text1.c_str() + ":" + text5.c_str() + (phone ? ":phone" : "") +
                          (parent != nullptr ? ":on" : ""));
    }
    void showTableCreationDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*, IPokerDialog* parent,
                                 std::int32_t context) override
    {
        dialogs.push_back("create-table:" + std::to_string(context) + (parent != nullptr ? ":on" : ""));
    }
    bool isDesktopApplication() override { return desktop; }
    bool desktop = true;
};

// Casino windows made on request, and a password dialog that answers at once or later.
class Services : public QuietTableWindowServices
{
public:
    // The ":on" suffix records only that some parent was given, not which one. A warning over the
    // main window reads "warning:caption:text:on", and without a parent the suffix is missing.
    void showWarning(IPokerDialog* parent, const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("warning:") + caption.c_str() + ":" + text.c_str() + (parent ? ":on" : ""));
    }
    IPokerDialog* createCasinoWindow(const CStringUtf8& gameId, const CStringUtf8& title, bool isDemo,
                                     Poker::gui::CPokerDialogsHolder* holder) override
    {
        // The request is written down before the decision to refuse it, so `created` counts
        // attempts and not windows. Tests that need the number of windows made look at `windows`
        // instead.
        created.push_back(std::string(gameId.c_str()) + ":" + title.c_str() + ":" + (isDemo ? "demo" : "real"));
        if (!makeCasinoWindows)
            return nullptr;
        // The window is owned here while the holder gets a plain pointer to it under the casino
        // key. It therefore has to stay in `windows` for as long as the holder can still reach it,
        // which is why tests unregister a game before they clear the list.
        windows.push_back(std::make_unique<FakeTableWindow>(holder, TableWindowKind{false, false, true, 0}, 0));
        holder->registerPokerDialog(windows.back().get(), Poker::cc::makeCasinoWindowKey(gameId));
        return windows.back().get();
    }
    IPokerDialog* createContextBanner(IPokerDialog* dialog, const CStringUtf8& url) override
    {
        // The label tells just two cases apart: "first" for the dialog put into `bannerNames`,
        // "second" for any other dialog. A test has to set `bannerNames[0]` before it asks for
        // banners, or a dialog that is not null is logged as "second".
        banners.push_back(std::string(url.c_str()) + ":" + (dialog == bannerNames[0] ? "first" : "second"));
        return nullptr;
    }
    IPokerDialog* bannerNames[1] = {nullptr};
    std::vector<std::string> banners;
    void askTournamentPassword(IPokerDialog* parent, const Poker::CTournamentInfo& tournament,
                               Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        // Nothing is answered here. The callback is stored, and the test plays the player by
        // calling `pendingPassword` with true and a password, or with false to cancel. A further
        // request replaces the stored callback, while the ids and parents add up in their lists.
        passwordAsked.push_back(tournament.m_id);
        passwordParents.push_back(parent);
        pendingPassword = std::move(done);
    }

    std::vector<std::string> boxes;
    std::vector<std::string> created;
    // Set to false, it makes the casino window request fail with null, which lets a test check
    // that the manager announces nothing for a window that was not made.
    bool makeCasinoWindows = true;
    std::vector<std::unique_ptr<FakeTableWindow>> windows;
    std::vector<std::uint32_t> passwordAsked;
    std::vector<IPokerDialog*> passwordParents;
    Poker::cc::ITableOpenSteps::PasswordDone pendingPassword;
};

// Base of the tests here: a recording manager working with the helper and the services above.
// Tests add fake windows with `addWindow`, which puts them into `extra`, or let the manager ask
// the services for casino windows.
class CasinoAndRegistrationTest : public TableWindowsTest<Helper, Services, RecordingManager>
{
protected:
    void TearDown() override
    {
        // The order matters. The manager holds plain pointers to the registered casino windows, so
        // it goes first, then the windows it pointed to, and the base fixture tears down what is
        // left.
        manager.reset();
        services.windows.clear();
        TableWindowsTest::TearDown();
    }
};

// Walks through the conditions one after another: a data model, a logged-in player and a game id
// that is not empty. The window is then found under "casino_" + id + "_t", shown once and
// announced with notice 67; unregistering it is announced with notice 68 and the same tag.
TEST_F(CasinoAndRegistrationTest, ACasinoGameOpensOncePerGameForALoggedInPlayer)
{
    // No data model, then no player: nothing opens.
    EXPECT_EQ(manager->openCasinoGame("slots", "Slots", false), nullptr);
    // The data model exists from here on, but nobody is logged in, so the next request still has
    // to return null. Both refusals must come before the services are asked, which the empty
    // `created` list proves.
    manager->initDataModel(false);
    ASSERT_NE(manager->dataModel(), nullptr);
    EXPECT_EQ(manager->openCasinoGame("slots", "Slots", false), nullptr);
    EXPECT_TRUE(services.created.empty());

    // Logging in lifts the last general condition, so the null for the empty game id that follows
    // can come only from the id itself.
    manager->dataModel()->loginState().setLoggedIn(true);
    // A page naming no game opens nothing.
    EXPECT_EQ(manager->openCasinoGame("", "Nothing", false), nullptr);
    IPokerDialog* game = manager->openCasinoGame("slots", "Slots", false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(services.created, std::vector<std::string>{"slots:Slots:real"});
    EXPECT_EQ(manager->findPokerDialog("casino_slots_t", false), game);
    ASSERT_EQ(services.windows.size(), 1u);
    EXPECT_EQ(services.windows[0]->shown, 1);
    EXPECT_EQ(manager->notices, std::vector<std::string>{"67 isCasino=1 tag=casino_slots_t"});
    EXPECT_EQ(manager->countOpenCasinoGames(), 1u);

    // Asked again: the open window takes the demo flag; nothing is made or announced.
    EXPECT_EQ(manager->openCasinoGame("slots", "Slots", true), game);
    // The second request asks for the demo while the window was made for real play. The flag is
    // passed on to the open window, and the counts of one creation and one notice show that the
    // request took no other path.
    EXPECT_EQ(services.windows[0]->demo, std::vector<bool>{true});
    EXPECT_EQ(services.created.size(), 1u);
    EXPECT_EQ(manager->notices.size(), 1u);

    // No window made: nothing announced.
    services.makeCasinoWindows = false;
    EXPECT_EQ(manager->openCasinoGame("roulette", "Roulette", false), nullptr);
    EXPECT_EQ(manager->notices.size(), 1u);

    // The window is taken out by hand with the key it was registered under. The closing notice
    // carries that same tag, so listeners can pair it with the opening one.
    manager->unregisterPokerDialog(game, "casino_slots_t", 7);
    EXPECT_EQ(manager->notices.back(), "68 isCasino=1 tag=casino_slots_t");
}

TEST_F(CasinoAndRegistrationTest, CasinoGamesShareTheWindowLimitWithCashTables)
{
    // One row sets up the open windows, the limit and the main window, and names the outcome. A
    // new game opens while casino windows plus cash tables are below the limit: 1 + 1 is below 3
    // and opens, 1 + 2 reaches 3 and is refused.
    struct Case
    {
        int casino;
        int cash;
        int tournament;
        std::int32_t limit;
        bool withMainWindow;
        bool opens;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {1, 1, 0, 3, true, true, {}},
        {1, 2, 0, 3, true, false, {"warning:Vantor Poker:At most 3:on"}},
        {3, 0, 0, 3, true, false, {"warning:Vantor Poker:At most 3:on"}},
        // Tournament tables do not count.
        {0, 2, 4, 3, true, true, {}},
        // Refused without a main window too, without a warning.
        {2, 1, 0, 3, false, false, {}},
        // The limit is compared unsigned: a negative one refuses nothing.
        {5, 5, 0, -1, true, true, {}},
    };
    // The player is logged in once for all rows, so a null result below can come only from the
    // window limit.
    manager->initDataModel(false);
    manager->dataModel()->loginState().setLoggedIn(true);
    FakeTableWindow lobby(nullptr, {}, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.casino) + "/" + std::to_string(c.cash) + "/" + std::to_string(c.limit));
        // The windows of the previous row are dropped before the new ones are added, otherwise
        // they would count towards the limit of this row.
        extra.clear();
        services.windows.clear();
        services.boxes.clear();
        // Cash and tournament tables share one running id, so the tags stay distinct. The row with
        // 2 cash and 4 tournament tables gets 100 and 101 for cash and 102 to 105 for the
        // tournament, and only the first two count against the limit of 3.
        std::uint32_t table = 100;
        for (int i = 0; i < c.casino; ++i)
            addWindow({false, false, true, 0}, 0, "casino_g" + std::to_string(i) + "_t");
        for (int i = 0; i < c.cash; ++i, ++table)
            addWindow({true, true, false, 0}, table, std::to_string(table) + "_e");
        for (int i = 0; i < c.tournament; ++i, ++table)
            addWindow({true, true, false, 900}, table, std::to_string(table) + "_e");
        // With a limit of -1 the ten windows of the last row are compared with the largest
        // unsigned value, so the game opens although five casino games and five tables are open
        // already.
        manager->setMaxTableDialogs(c.limit);
        manager->mainWindow = c.withMainWindow ? &lobby : nullptr;
        IPokerDialog* game = manager->openCasinoGame("poker-dice", "Dice", false);
        EXPECT_EQ(game != nullptr, c.opens);
        EXPECT_EQ(services.boxes, c.warnings);
        // The rows all ask for the same game. A window still registered under this tag would be
        // handed back as the open game in the next row, and the window itself is destroyed when
        // that row clears the list.
        if (game != nullptr)
            manager->unregisterPokerDialog(game, "casino_poker-dice_t", 7);
    }
}

// The questions about the open windows read the player's seat at live tables only: replays,
// casino games and seatless windows never count.
TEST_F(CasinoAndRegistrationTest, WindowQueriesReadTheSeatsOfLiveTablesOnly)
{
    // The state of one fake table window: whether the player sits there, the seat's flags and the
    // two boxes the window can show as ticked.
    struct Seat
    {
        bool seated;
        std::uint32_t flags;
        bool autoTicked;
        bool sitOutTicked;
    };
    // `busyOne` is the answer expected for `hasOpenTableDialogs(true)`, `busyTwo` the one for
    // `hasOpenTableDialogs(false)`. The flag 0x1 alone makes just the first true; in the row with
    // ticked boxes and flags of 0 both are true. An active seat at one table is enough for
    // `active`.
    struct Case
    {
        std::vector<Seat> seats;  // one live cash table each
        bool busyOne;
        bool busyTwo;
        bool sitOutTicked;
        bool active;
        bool playing;
    };
    const Case cases[] = {
        {{}, false, false, false, false, false},
        // Seated and playing: active, not busy.
        {{{true, 0, false, false}}, false, false, false, true, true},
        // Sitting out (bit 0) is busy and not active; a higher flag bit is neither.
        {{{true, 0x1, false, false}}, true, false, false, false, true},
        {{{true, 0x100, false, false}}, false, false, false, true, true},
        {{{true, 0, true, false}, {true, 0, false, true}}, true, true, true, true, true},
        // Boxes of a window without a seat count for nothing.
        {{{false, 0x1, true, true}, {true, 0x1, false, false}}, true, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seats.size());
        extra.clear();
        // A seated replay and casino window beside the tables: never asked.
        addWindow({true, false, false, 0}, 90, "90_p_e")->seated = true;
        addWindow({false, false, true, 0}, 0, "casino_x_t")->seated = true;
        std::uint32_t table = 10;
        for (const Seat& seat : c.seats)
        {
            FakeTableWindow* window = addWindow({true, true, false, 0}, table, std::to_string(table) + "_e");
            ++table;
            window->seated = seat.seated;
            window->seatFlags = seat.flags;
            window->autoTicked = seat.autoTicked;
            window->sitOutTicked = seat.sitOutTicked;
        }
        EXPECT_EQ(manager->hasOpenTableDialogs(true), c.busyOne);
        EXPECT_EQ(manager->hasOpenTableDialogs(false), c.busyTwo);
        EXPECT_EQ(manager->isSitOutTickedAnywhere(), c.sitOutTicked);
        EXPECT_EQ(manager->isActiveAtAnyTable(), c.active);
        EXPECT_EQ(manager->isPlayingAtAnyTable(), c.playing);

        // Ticking and clearing run once over the same windows, and a fake window logs the calls it
        // gets in order. A live table with a seat must show exactly "auto" then "clear"; the
        // replay, the casino window and tables without a seat must show nothing.
        manager->tickAutoOptionAtAllTables();
        manager->clearAutoOptionsAtAllTables();
        for (const auto& window : extra)
        {
            const bool liveSeated = window->m_kind.live && window->seated;
            const std::vector<std::string> expected =
                liveSeated ? std::vector<std::string>{"auto", "clear"} : std::vector<std::string>{};
            EXPECT_EQ(window->calls, expected);
        }
    }
}

// For tournament 500 the count is 3: tables 1 and 2, plus the one lobby the helper reports. Table
// 3 belongs to 501 and table 5 to no tournament. An id with neither tables nor lobbies gives 0.
TEST_F(CasinoAndRegistrationTest, ATournamentsWindowsAreItsTablesAndItsLobbies)
{
    addWindow({true, true, false, 500}, 1, "1_e");
    addWindow({true, true, false, 500}, 2, "2_e_1");
    addWindow({true, true, false, 501}, 3, "3_e");
    addWindow({true, false, false, 500}, 4, "4_p_e");  // a replay is no live table
    addWindow({true, true, false, 0}, 5, "5_e");
    FakeTableWindow lobby(nullptr, {}, 0);
    helper.lobbies[500] = {&lobby};
    EXPECT_EQ(manager->countDialogsFor(500), 3u);
    EXPECT_EQ(manager->countDialogsFor(501), 1u);
    EXPECT_EQ(manager->countDialogsFor(502), 0u);
}

TEST_F(CasinoAndRegistrationTest, TheLogoutClosesEveryTableReplayAndCasinoWindow)
{
    FakeTableWindow* live = addWindow({true, true, false, 0}, 1, "1_e");
    FakeTableWindow* tournament = addWindow({true, true, false, 77}, 2, "2_e");
    FakeTableWindow* replay = addWindow({true, false, false, 0}, 3, "3_p_e");
    FakeTableWindow* casino = addWindow({false, false, true, 0}, 0, "casino_x_t");
    // A plain window registered under "77", the id of the tournament whose table is open. It must
    // stay open, so the walk has to choose by the kind of window and not by its key or tournament.
    FakeTableWindow* lobby = addWindow({false, false, false, 0}, 0, "77");
    manager->closeAllTableWindows(7);
    // Comparing the whole list checks two things at once: the close code 7 is passed on, and a
    // window is closed once and not again.
    for (FakeTableWindow* window : {live, tournament, replay, casino})
        EXPECT_EQ(window->closedWith, std::vector<std::int32_t>{7});
    EXPECT_TRUE(lobby->closedWith.empty());
}

// With neither a parent nor a main dialog the calls do nothing, and the request for a new account
// is not remembered either. With a main dialog set, a null parent is replaced by it, which the
// ":on" suffix in the log shows.
TEST_F(CasinoAndRegistrationTest, AccountAndTableCreationDialogsNeedAParent)
{
    manager->openNewAccountDialog(nullptr, "a", "b", "c", "d", "e", true);
    manager->openCreateTableDialog(nullptr, 3);
    EXPECT_TRUE(helper.dialogs.empty());
    EXPECT_FALSE(manager->newAccountRequested());

    FakeTableWindow lobby(nullptr, {}, 0);
    manager->setMainDialog(&lobby);
    manager->openNewAccountDialog(nullptr, "a", "b", "c", "d", "e", true);
    manager->openCreateTableDialog(nullptr, 3);
    EXPECT_EQ(helper.dialogs, (std::vector<std::string>{"account:a:e:phone:on", "create-table:3:on"}));
    EXPECT_TRUE(manager->newAccountRequested());
    // The lobby is a local object and the manager lives until the teardown, so the manager has to
    // let go of the pointer before the test returns.
    manager->setMainDialog(nullptr);
}

// A Widgets dialog that leaves the holder when it closes, as a dialog's window does, unless it
// refuses to close.
class ClosingFormDialog : public Poker::scl::CWidgetForm, public IPokerDialog
{
public:
    ClosingFormDialog(CAppManager* manager, const char* key, bool refuses = false)
        : IPokerDialog(nullptr, nullptr, manager, false), m_manager(manager), m_key(key), m_refuses(refuses)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/form"; }
    CStringUtf8 getDialogId() const override { return m_key; }
    void close(std::int32_t result) override
    {
        // The code is recorded before the dialog decides whether to leave, so a refusal still
        // shows up as an attempt. The key given to `unregisterPokerDialog` is the one from the
        // constructor, so a test has to register the dialog under that same key.
        closedWith.push_back(result);
        if (!m_refuses)
            m_manager->unregisterPokerDialog(this, m_key, result);
    }
    std::vector<std::int32_t> closedWith;

private:
    CAppManager* m_manager;
    CStringUtf8 m_key;
    bool m_refuses;
};

// With nothing open the call succeeds at once. It returns true when the dialogs have all gone, and
// false as soon as one is still there after being asked to close.
TEST_F(CasinoAndRegistrationTest, ClosingAllDialogsStopsAtOneThatStays)
{
    EXPECT_TRUE(manager->closeAllDialogs());
    ClosingFormDialog first(manager.get(), "a");
    ClosingFormDialog second(manager.get(), "b");
    manager->registerPokerDialog(&first, "a");
    manager->registerPokerDialog(&second, "b");
    EXPECT_TRUE(manager->closeAllDialogs());
    EXPECT_EQ(first.closedWith, std::vector<std::int32_t>{7});
    EXPECT_EQ(second.closedWith, std::vector<std::int32_t>{7});
    EXPECT_EQ(manager->dialogCount(), 0u);

    // One that stays open ends the walk; a dialog without a form cannot close at all.
    ClosingFormDialog stays(manager.get(), "c", true);
    ClosingFormDialog later(manager.get(), "d");
    manager->registerPokerDialog(&stays, "c");
    manager->registerPokerDialog(&later, "d");
    EXPECT_FALSE(manager->closeAllDialogs());
    EXPECT_EQ(stays.closedWith, std::vector<std::int32_t>{7});
    // An empty list proves that the walk ended at the dialog that stayed: "d" was not even asked,
    // in contrast to `closeWindowsLeftOpen`, which goes on past a refusal.
    EXPECT_TRUE(later.closedWith.empty());
    // Both dialogs are still registered and are local objects, so they are taken out by hand. It
    // also leaves the window added next as the only one, so the final false is due to that window
    // alone.
    manager->unregisterPokerDialog(&stays, "c", 0);
    manager->unregisterPokerDialog(&later, "d", 0);
    addWindow({false, false, false, 0}, 0, "e");
    EXPECT_FALSE(manager->closeAllDialogs());
}

// The stop closes the windows still registered but the main dialog, each once, as all close
// (code 7): one that stays open neither stops the others nor is asked again.
TEST_F(CasinoAndRegistrationTest, TheStopClosesTheWindowsLeftOpenButTheMainDialog)
{
    manager->closeWindowsLeftOpen();  // none: nothing
    ClosingFormDialog lobby(manager.get(), "lobby");
    ClosingFormDialog first(manager.get(), "a");
    ClosingFormDialog stays(manager.get(), "b", true);
    ClosingFormDialog last(manager.get(), "c");
    // Registering under the dialog's own id matters, because `close` unregisters with that id. The
    // lobby goes through the same registration, so being the main dialog is the only thing that
    // spares it.
    for (ClosingFormDialog* dialog : {&lobby, &first, &stays, &last})
        manager->registerPokerDialog(dialog, dialog->getDialogId());
    manager->setMainDialog(&lobby);
    manager->closeWindowsLeftOpen();
    EXPECT_TRUE(lobby.closedWith.empty());
    EXPECT_EQ(first.closedWith, std::vector<std::int32_t>{7});
    EXPECT_EQ(stays.closedWith, std::vector<std::int32_t>{7});
    EXPECT_EQ(last.closedWith, std::vector<std::int32_t>{7});
    const std::vector<IPokerDialog*> left = manager->registeredDialogs();
    // The dialogs are compared as a set because their order does not matter here. Two remain: the
    // lobby, which was not asked, and the one that refused.
    EXPECT_EQ(std::set<IPokerDialog*>(left.begin(), left.end()), (std::set<IPokerDialog*>{&lobby, &stays}));
    manager->setMainDialog(nullptr);
    manager->unregisterPokerDialog(&lobby, "lobby", 0);
    manager->unregisterPokerDialog(&stays, "b", 0);
}

// Follows one chat dialog through its life. The first call that names it makes its window and
// remembers it, a call with null then reaches the remembered one, and unregistering it makes the
// manager forget it.
TEST_F(CasinoAndRegistrationTest, TheLobbyChatIsRememberedMadeOnceAndForgottenWhenItCloses)
{
    manager->showLobbyChatDialog(nullptr);  // none yet: nothing
    ClosingFormDialog chat(manager.get(), "chat");
    manager->registerPokerDialog(&chat, "chat");
    ASSERT_FALSE(chat.isValid());
    manager->showLobbyChatDialog(&chat);
    ASSERT_TRUE(chat.isValid());
    QObject* made = chat.object();
    // Shown again from the lobby: the same window.
    manager->showLobbyChatDialog(nullptr);
    EXPECT_EQ(chat.object(), made);

    // Closed: forgotten, so a later call makes no window for it again.
    manager->unregisterPokerDialog(&chat, "chat", 7);
    // With the window destroyed, `isValid` turns into a probe: if the manager still remembered the
    // dialog, the next call would make a window again and the last check would fail.
    chat.destroyWindow();
    ASSERT_FALSE(chat.isValid());
    manager->showLobbyChatDialog(nullptr);
    EXPECT_FALSE(chat.isValid());
}

// A Widgets dialog with a skin of its own.
class SkinnedFormDialog : public Poker::scl::CWidgetForm, public IPokerDialog
{
public:
    // Writes the description to res.xml in the given folder and loads it before the constructor
    // returns. Several dialogs can share a folder, because the next one replaces the file only
    // after the earlier one has loaded it. The provider is declared before the loader, so it
    // exists when the loader receives its address.
    SkinnedFormDialog(const CStringUtf8& folder, const char* description)
        : IPokerDialog(nullptr, nullptr, nullptr, false), m_loader(&m_provider, nullptr)
    {
        m_provider.setRoot(folder);
        QFile file(QString::fromUtf8(Poker::gui::joinPaths(folder, "res.xml").c_str()));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(description);
        // Closing the file first writes out what is still buffered, so the loader that follows
        // reads the complete description.
        file.close();
        m_loader.load(Poker::gui::joinPaths(folder, "res.xml"));
    }
    // Names the page of the skin that belongs to this dialog, the `lobby` element under `skin`.
    // The tests put the `context-banner` element with its address there.
    CStringUtf8 getSkinNodeName() const override { return "/lobby"; }
    CStringUtf8 getDialogId() const override { return "lobby"; }
    Poker::gui::CResLoader& getResLoader() override { return m_loader; }

private:
    Poker::gui::CResFSDataProviderWithNLS m_provider;
    Poker::gui::CResLoader m_loader;
};

// Each banner place shows one context banner a run: the first place the page's address holds.
TEST_F(CasinoAndRegistrationTest, AContextBannerShowsForTheFirstUnusedPlaceTheSkinsPageHolds)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool saved = config->useContextBanners();
    // The places the web API answered, those with active banners.
    Poker::cc::CWebServicesDataItem answer;
    Poker::cc::CWebServicesDataItem& items = answer.children["data"].children["items"];
    // The entry with an empty code has to be dropped, which leaves three places. The banner
    // address used below ends in "lobby-top", so it contains both "lobby-top" and "lobby" but not
    // "cashier": two dialogs get a banner, and a third finds no unused place that fits.
    const char* places[] = {"cashier", "", "lobby-top", "lobby"};
    int index = 0;
    for (const char* place : places)
    {
        // The entries are children keyed by their position written as text, "0" to "3", in the
        // shape the manager expects of a list in the web answer.
        Poker::cc::CWebServicesDataItem& entry = items.children[CStringUtf8::fromUInt32(index++)];
        entry.children["code"] = Poker::cc::CWebServicesDataItem(place);
        entry.children["attributes"].children["has-active-banners"] = Poker::cc::CWebServicesDataItem("true");
        if (*place == 0)
            entry.children["attributes"].children["code"] = Poker::cc::CWebServicesDataItem("");
    }
    manager->webServiceRequestFinished(CAppManager::kBannerPlacesRequest, 1, true, answer);
    ASSERT_EQ(manager->bannerPlaces().size(), 3u);

    const CStringUtf8 folder = utf8(home.path());
    SkinnedFormDialog plain(folder, "<skin><lobby/></skin>");
    plain.createTopLevel(nullptr);
    const char* withBanner = R"(<skin><lobby><context-banner url="https://banners.test/lobby-top"/></lobby></skin>)";
    SkinnedFormDialog first(folder, withBanner);
    SkinnedFormDialog second(folder, withBanner);
    SkinnedFormDialog third(folder, withBanner);
    SkinnedFormDialog unshown(folder, withBanner);

    // Switched off, a window not made yet or a skin without the page: nothing.
    config->setUseContextBanners(false);
    // The first dialog has its window and a page with a banner, so here only the switch holds the
    // banner back. These quiet calls must not use up a place either, since the two places are
    // still needed below.
    first.createTopLevel(nullptr);
    manager->showContextBanner(&first);
    config->setUseContextBanners(true);
    manager->showContextBanner(&unshown);
    manager->showContextBanner(&plain);
    EXPECT_TRUE(services.banners.empty());

    second.createTopLevel(nullptr);
    third.createTopLevel(nullptr);
    services.bannerNames[0] = &first;
    manager->showContextBanner(&first);
    manager->showContextBanner(&second);
    manager->showContextBanner(&third);
    // The address is the one from the skin with "/params" added, the same for both dialogs,
    // because the place decides only whether a banner is shown. Three calls leave two lines, so
    // the third dialog got none.
    EXPECT_EQ(services.banners, (std::vector<std::string>{"https://banners.test/lobby-top/params:first",
                                                          "https://banners.test/lobby-top/params:second"}));
    config->setUseContextBanners(saved);
}

// Counts the position sources asked for; it has none, so every start asks again.
class CountingPositionSources : public Poker::cc::IPositionSourceFactory
{
public:
    explicit CountingPositionSources(int& asked) : m_asked(asked) {}
    QGeoPositionInfoSource* createDefaultSource(QObject*) override
    {
        // Asking for the default source is what counts as a start of the detection. Returning null
        // with an empty list of sources leaves the manager without a position, so one start cannot
        // hide the next.
        ++m_asked;
        return nullptr;
    }
    QStringList availableSources() override { return {}; }
    QGeoPositionInfoSource* createSource(const QString&, QObject*) override { return nullptr; }

private:
    int& m_asked;
};

// A table of the 'E' restriction starts the location detection as its window opens, when the room
// reports positions and starts them at table opening; through the lobby's gate too.
TEST_F(CasinoAndRegistrationTest, ARestrictedTableStartsTheLocationDetectionAsItOpens)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool savedReporting = config->useGeoLocationReporting();
    const bool savedAtTable = config->useGeoLocationStartAtTableOpen();
    int asked = 0;
    manager->setPositionSourceFactory(std::make_unique<CountingPositionSources>(asked));
    manager->initDataModel(false);
    // The three conditions must hold together: reporting on, starting at table opening on, and the
    // mode 'E'. The first row meets them all, and the other rows break one each.
    struct Case
    {
        bool reporting;
        bool atTableOpen;
        std::int32_t gpsMode;
        int starts;
    };
    const Case cases[] = {
        {true, true, 'E', 1},
        {true, true, '_', 0},
        {false, true, 'E', 0},
        {true, false, 'E', 0},
    };
    std::uint32_t id = 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.reporting) + std::to_string(c.atTableOpen) + static_cast<char>(c.gpsMode));
        config->setUseGeoLocationReporting(c.reporting);
        config->setUseGeoLocationStartAtTableOpen(c.atTableOpen);
        Poker::CTableInfo table;
        // Both ways of opening get an id of their own, 41 and 42 in the first row, so the second
        // call cannot find the window of the first one already open. The counter is set back
        // before each call, so each way has to start the detection by itself.
        table.m_id = ++id;
        table.m_gpsRestrictionMode = c.gpsMode;
        asked = 0;
        manager->openTableWindow(table, 0, true);
        EXPECT_EQ(asked, c.starts);
        // The lobby's way: the opening goes ahead and starts it before the table is selected.
        table.m_id = ++id;
        asked = 0;
        manager->openTable(table, 0, nullptr, false);
        EXPECT_EQ(asked, c.starts);
    }
    config->setUseGeoLocationReporting(savedReporting);
    config->setUseGeoLocationStartAtTableOpen(savedAtTable);
}

// The manager's data model connected to a scripted lobby by hand, as the login would leave it.
class RegistrationRoomTest : public CasinoAndRegistrationTest
{
protected:
    static constexpr int kWaitMs = 3000;
    static constexpr std::uint32_t kPlayer = 4242;

    void SetUp() override
    {
        CasinoAndRegistrationTest::SetUp();
        // The switch is set before the data model is made and the room connected, so that the
        // connection is made with it on. The teardown puts back the value saved when the fixture
        // was constructed.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        // The game server's greeting runs on the model's thread and may find the player logged in
        // already (set below): its login then holds the table commands until the room answers it.
        room.addRule(zad::test::RoomRule::on("Login")
                         .at("game1")
                         .withResult(zad::test::RoomResult{2, -1, std::to_string(kPlayer)}));
        // The returned reference is kept for the whole test and released at the start of the
        // teardown, before the manager and its data model go away.
        gameServer = connectToRoom(model, room, eventually);
        ASSERT_TRUE(gameServer) << room.lastMessagesText();
        // Table commands go once the connection speaks the room's protocol version.
        ASSERT_TRUE(eventually([&] {
            Poker::cdm::CConnection* connection = gameServer->getConnection();
            return connection != nullptr && connection->protocolVersion() == 248;
        }));
        // The player is set up by hand after the connection stands. The id is the one that the
        // tournament entries and table seats below use, so the manager recognises them as the
        // player's own.
        model.playerState().setPlayerId(kPlayer);
        model.loginState().setLoggedIn(true);
    }
    void TearDown() override
    {
        gameServer = Poker::cdm::CServerRef();
        CasinoAndRegistrationTest::TearDown();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    static bool eventually(const std::function<bool()>& condition)
    {
        // Polls in steps of 10 ms, so 3000 ms gives 300 rounds. Events are pumped before each
        // check, because answers from the room may reach this thread as queued events. The time
        // the events and the condition take comes on top, so the limit is a rough one.
        for (int i = 0; i < kWaitMs / 10; ++i)
        {
            QCoreApplication::processEvents();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A last check after the final sleep, so a condition that became true during that sleep is
        // not reported as a failure.
        return condition();
    }
    // For cases where nothing is supposed to happen, so there is no condition to wait for. It
    // pumps events for about the given time, which gives an unwanted effect the chance to show up
    // before the test looks.
    static void settle(int ms)
    {
        for (int i = 0; i < ms / 10; ++i)
        {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // A tournament with the player's entries already registered.
    void describeTournament(std::uint32_t id, std::uint32_t flags, std::uint32_t maxEntries, std::uint32_t entries,
                            std::int32_t state = 'A', std::uint32_t club = 0)
    {
        Poker::CTournamentInfo tournament;
        tournament.m_id = id;
        tournament.m_name = "Sunday";
        tournament.m_flags = flags;
        tournament.m_maxEntries = maxEntries;
        tournament.m_state = state;
        tournament.m_club = club;
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.tournaments().applyTournamentInfo(tournament);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        // Entries are numbered from 0, so two existing entries take 0 and 1 and the next one to
        // register is 2. With no entries the list is empty. Calling this again for the same id
        // applies a new list, which the late registration test uses to show the new entry.
        for (std::uint32_t entry = 0; entry < entries; ++entry)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = kPlayer;
            row.m_tournamentId = id;
            row.m_plEntryIdx = entry;
            row.m_tableId = 0xFFFFFFFFu;
            rows.push_back(row);
        }
        model.tournaments().applyTournamentPlayers(id, rows);
    }
    // Waits for a registration of this one tournament to arrive at the lobby. Filtering by id
    // keeps a message from another case out of the result, which is why the tests give every case
    // a fresh id.
    zad::test::RoomWait registration(std::uint32_t id, int waitMs = kWaitMs)
    {
        return room.waitFor("lobby", "RegisterInTournament", zad::test::fieldIs("tournamentId", std::to_string(id)),
                            waitMs);
    }

    // Read while the fixture is being constructed, which is before `SetUp` turns the setting on,
    // so it holds the value to restore.
    bool simpleSocket = config()->enableSimpleSocket();
    // A table of the game server, with the players seated at it.
    void describeTable(std::uint32_t id, std::uint32_t tournamentId, const std::vector<std::uint32_t>& players)
    {
        // Fills the three parts the cache keeps for a table: the lasting data with its tournament,
        // the state naming the game server, and the seated players. A tournament id of 0 makes it
        // a cash table.
        Poker::CTableInfoPermanent permanent;
        permanent.m_id = id;
        permanent.m_tour = tournamentId;
        permanent.m_seats = 6;
        manager->dataModel()->tables().setTablePermanent(id, permanent);
        Poker::CTableInfoState state;
        state.m_gameServerId = 1;
        manager->dataModel()->tables().setTableState(id, state);
        std::vector<Poker::CTablePlayerInfo> rows;
        for (std::uint32_t player : players)
        {
            Poker::CTablePlayerInfo row;
            row.m_playerId = player;
            rows.push_back(row);
        }
        manager->dataModel()->tables().setSeatedPlayers(id, rows);
    }

    // Two scripted servers: registrations are expected at "lobby", commands for tables at "game1".
    // The reference is declared after the room and is therefore destroyed before it.
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}, zad::test::RoomServerOptions{"game1"}}};
    Poker::cdm::CServerRef gameServer;
};

// Sitting out everywhere is for cash tables where the player is seated: the box is ticked and the
// sit-out command goes to the table's server for the window's entry.
TEST_F(RegistrationRoomTest, SittingOutEverywhereSendsTheCommandForSeatedCashTablesOnly)
{
    // Four windows, of which one qualifies. At table 22 the player only watches, table 23 belongs
    // to tournament 500, and the replay shows table 21 but is not live. The last two claim a seat,
    // so the seat alone must not be enough.
    describeTable(21, 0, {kPlayer, 77});
    describeTable(22, 0, {77});
    describeTable(23, 500, {kPlayer});
    FakeTableWindow* cash = addWindow({true, true, false, 0}, 21, "21_e_2");
    // The entry has to reach the message as `playerEntryIdx`, since the player can have several
    // windows at one table, told apart by the entry.
    cash->m_entry = 2;
    cash->seated = true;
    FakeTableWindow* watched = addWindow({true, true, false, 0}, 22, "22_e");
    FakeTableWindow* tournament = addWindow({true, true, false, 500}, 23, "23_e");
    tournament->seated = true;
    FakeTableWindow* replay = addWindow({true, false, false, 0}, 21, "21_p_e");
    replay->seated = true;

    manager->sitOutAtAllTables();
    const zad::test::RoomWait sent = room.waitFor("game1", "PlayerCommand", zad::test::fieldIs("command", "19"), kWaitMs);
    ASSERT_TRUE(sent) << room.lastMessagesText();
    EXPECT_EQ(sent.message->field("tableId"), "21");
    EXPECT_EQ(sent.message->field("playerEntryIdx"), "2");
    // The first command has been seen by now, so a short wait without another one shows that the
    // other windows sent nothing.
    EXPECT_EQ(room.expectNone("game1", "PlayerCommand", {}, 200), "");
    EXPECT_EQ(cash->calls, std::vector<std::string>{"sit-out"});
    EXPECT_TRUE(watched->calls.empty());
    EXPECT_TRUE(tournament->calls.empty());
    EXPECT_TRUE(replay->calls.empty());

    // The tables whose cached players hold the player, each once.
    addWindow({true, true, false, 0}, 21, "21_e_3");
    EXPECT_EQ(manager->tablesWithPlayer(false), std::vector<std::uint32_t>{21});
    std::vector<std::uint32_t> all = manager->tablesWithPlayer(true);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::uint32_t>{21, 23}));

    // Logged out: nothing is sent, no table is reported.
    manager->dataModel()->loginState().setLoggedIn(false);
    manager->sitOutAtAllTables();
    EXPECT_EQ(room.expectNone("game1", "PlayerCommand", {}, 200), "");
    EXPECT_TRUE(manager->tablesWithPlayer(true).empty());
}

TEST_F(RegistrationRoomTest, TheNextEntryIsRegisteredWhileEntriesAreLeft)
{
    struct Case
    {
        // The index sent equals the number of entries the player already has, as long as that is
        // below the maximum. With 2 of 3 entries used index 2 goes out; with 2 of 2 nothing is
        // sent.
        std::uint32_t maxEntries;
        std::uint32_t entries;
        std::uint32_t club;  // the club listing the tournament, 0 for none
        const char* entrySent;  // null: nothing sent
        const char* clubSent;
    };
    const Case cases[] = {
        {1, 0, 0, "0", "0"},
        {3, 2, 0, "2", "0"},
        {2, 2, 0, nullptr, nullptr},
        {1, 0, 31, "0", "31"},
    };
    std::uint32_t id = 600;
    for (const Case& c : cases)
    {
        ++id;
        SCOPED_TRACE(id);
        describeTournament(id, 0, c.maxEntries, c.entries, 'A', c.club);
        // The club is known from two sides here: the tournament names it, and the club's own list
        // contains the tournament. The registration then carries that club, 31, as the paying one
        // instead of 0.
        if (c.club != 0)
            manager->dataModel()->clubs().setClubTournaments(c.club, {id}, {});
        manager->registerInTournament(id, kPlayer, nullptr);
        if (c.entrySent == nullptr)
        {
            EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 200), "");
            continue;
        }
        const zad::test::RoomWait sent = registration(id);
        ASSERT_TRUE(sent) << room.lastMessagesText();
        EXPECT_EQ(sent.message->field("playerEntryIdx"), c.entrySent);
        EXPECT_EQ(sent.message->field("paymentClubId"), c.clubSent);
        EXPECT_EQ(sent.message->field("grantTicketId"), "0");
        EXPECT_EQ(sent.message->field("useCurrencyConversion"), "0");
        // The password is read from the message itself and not with `field`, because the room's
        // text form masks it and could not show what was really sent.
        EXPECT_EQ(Poker::cc::textField(*sent.message->message, "password"), "");
    }
    // An unknown tournament registers nothing.
    manager->registerInTournament(999, kPlayer, nullptr);
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 200), "");
}

// A player whose own currency is not the tournament's and whose balance falls short pays through
// the rate the data model offers.
TEST_F(RegistrationRoomTest, APaymentInThePlayersCurrencyCarriesTheOfferedRate)
{
    Poker::cdm::CClientDataModel& model = *manager->dataModel();
    // Builds an active real-money currency. The two differ in id and money type: 1 is the player's
    // preferred currency, 2 the one of the tournament.
    const auto currency = [](std::uint32_t id, int moneyType) {
        Poker::CCurrencyInfo info;
        info.setId(id);
        info.setMt(moneyType);
        info.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney);
        info.setPrec(2);
        return info;
    };
    model.currencies().updateCurrency(currency(1, 'R'));
    model.currencies().updateCurrency(currency(2, 'E'));
    // The rate leads from currency 1 to currency 2, from what the player holds to what the
    // tournament costs. It is expected in the message exactly as stored, the whole number 90000
    // beside its precision of 5, without any rounding on the way.
    Poker::CCurrencyExchangeRateInfo rate;
    rate.setCf(1);
    rate.setCt(2);
    rate.setEr(90000);
    rate.setPrec(5);
    model.exchangeRates().setRate(rate);
    model.playerState().setBalance('E', 1000);
    Poker::cdm::CUserAccountInfo account;
    account.preferedCurrencyId = 1;
    model.playerState().setAccountInfo(account);

    Poker::CTournamentInfo tournament;
    tournament.m_id = 650;
    tournament.m_moneyType = 'E';
    // Buy-in and fee come to 900 + 101 = 1001, one more than the balance of 1000 in the
    // tournament's currency. That smallest possible shortfall is what makes the registration use
    // the conversion, and it shows that the fee is counted too.
    tournament.m_buyIn = 900;
    tournament.m_entryFee = 101;
    model.tournaments().applyTournamentInfo(tournament);
    manager->registerInTournament(650, kPlayer, nullptr);
    const zad::test::RoomWait sent = registration(650);
    ASSERT_TRUE(sent) << room.lastMessagesText();
    EXPECT_EQ(sent.message->field("useCurrencyConversion"), "1");
    EXPECT_EQ(sent.message->field("srcCurrencyId"), "1");
    EXPECT_EQ(sent.message->field("acceptedExchangeRate"), "90000");
    EXPECT_EQ(sent.message->field("acceptedPrecision"), "5");
}

TEST_F(RegistrationRoomTest, AProtectedTournamentRegistersWithTheTypedPasswordOnly)
{
    // The second lowest flag bit marks a tournament that needs a password. The manager then asks
    // the services before it sends anything, with the requesting window as the parent of the
    // dialog.
    constexpr std::uint32_t kProtected = 1u << 1;
    FakeTableWindow requester(nullptr, {}, 0);
    describeTournament(701, kProtected, 1, 0);
    manager->registerInTournament(701, kPlayer, &requester);
    ASSERT_EQ(services.passwordAsked, std::vector<std::uint32_t>{701});
    EXPECT_EQ(services.passwordParents, std::vector<IPokerDialog*>{&requester});
    ASSERT_TRUE(services.pendingPassword);
    // Nothing goes before the answer; a cancelled dialog sends nothing.
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 150), "");
    services.pendingPassword(false, CStringUtf8());
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 150), "");

    // The cancelled attempt leaves nothing behind, so the same tournament can be tried again. This
    // call stores a new callback, and answering it with true sends the registration.
    manager->registerInTournament(701, kPlayer, &requester);
    services.pendingPassword(true, "s3cret");
    const zad::test::RoomWait sent = registration(701);
    ASSERT_TRUE(sent) << room.lastMessagesText();
    EXPECT_EQ(Poker::cc::textField(*sent.message->message, "password"), "s3cret");
    // The room's text form masks it.
    EXPECT_EQ(sent.message->field("password"), "***");

    // A helper that does not allow registering from this client: nothing is sent.
    helper.desktop = false;
    // This tournament has no password and a free entry, and the player is logged in, so only the
    // helper's answer about the client can stop the registration.
    describeTournament(702, 0, 1, 0);
    manager->registerInTournament(702, kPlayer, nullptr);
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 200), "");
}

// Without the table services nothing can ask a protected tournament's password: the player is told,
// and nothing is sent.
TEST_F(RegistrationRoomTest, AProtectedTournamentWithoutAPasswordDialogTellsThePlayer)
{
    {
        // The bundle is shared by the whole process and guarded by its own lock. The inner block
        // releases the lock before the manager runs and looks up the text.
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("error-message.operation-failed", "Failed");
    }
    constexpr std::uint32_t kProtected = 1u << 1;
    describeTournament(703, kProtected, 1, 0);
    // Taking the services away leaves the manager without anyone to ask for the password. It has
    // to notice that and show the error, and must not send a registration without a password.
    manager->setTableWindowServices(nullptr);
    manager->boxes.clear();
    manager->registerInTournament(703, kPlayer, nullptr);
    EXPECT_EQ(manager->boxes, std::vector<std::string>{"error:Vantor Poker:Failed"});
    EXPECT_EQ(room.expectNone("lobby", "RegisterInTournament", {}, 200), "");
}

// A registration the lobby accepts for a tournament that seats or runs already leaves it waiting
// for the play-now question, which the tournament's next players update asks.
TEST_F(RegistrationRoomTest, AnAcceptedLateRegistrationAsksAtTheNextPlayersUpdate)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("dlg.messagebox-caption.tournament-start", "Start");
        strings.bundle.addEntry("confirmation-message.tournament.play-registered", "%1 #%2 paid");
    }
    struct Case
    {
        // The combination decides: the room must accept the registration, shown by result code 0,
        // and the tournament must be in state 'R' or 'S'. With state 'A', or with result code 1,
        // nothing is left waiting.
        std::int32_t state;
        int resultCode;
        bool pending;
    };
    const Case cases[] = {
        {'R', 0, true},
        {'S', 0, true},
        // Registered before the start: the server's own confirmation comes at the start.
        {'A', 0, false},
        // Refused: nothing waits.
        {'R', 1, false},
    };
    manager->notificationPump()->release();
    std::uint32_t id = 800;
    for (const Case& c : cases)
    {
        ++id;
        SCOPED_TRACE(id);
        manager->boxes.clear();
        // The answer has to be scripted before the registration is sent, since the room may reply
        // at once. It is tied to this tournament and used one time, so it cannot answer a later
        // case.
        room.addRule(zad::test::RoomRule::on("RegisterInTournament", zad::test::fieldIs("tournamentId", std::to_string(id)))
                         .withResult({c.resultCode, -1, ""})
                         .once());
        describeTournament(id, 0, 1, 0, c.state);
        manager->registerInTournament(id, kPlayer, nullptr);
        ASSERT_TRUE(registration(id)) << room.lastMessagesText();
        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        // First waits until the request is no longer pending, which means the room's answer has
        // been processed. The mark for the question may be set a little later, so it is waited for
        // separately; where none is expected, the pause gives a wrong one time to appear.
        ASSERT_TRUE(eventually([&] { return !model.isRequestPendingFor(45, id, "tournamentId", 0); }));
        if (c.pending)
            ASSERT_TRUE(eventually([&] { return manager->hasPendingTournamentStart(id); }));
        else
            settle(300);
        EXPECT_EQ(manager->hasPendingTournamentStart(id), c.pending);
        if (!c.pending)
            continue;

        // The players update that follows shows the new entry: the question is asked once.
        describeTournament(id, 0, 1, 1, c.state);
        // Handled directly and not through the pump, so the question is already recorded when the
        // call returns. The text's "%1" takes the tournament's name and "%2" its id, giving
        // "Sunday #801 paid" in the first case. Asking clears the mark.
        manager->handleNotification(Poker::cdm::CNotification(54, id));
        EXPECT_EQ(manager->boxes, std::vector<std::string>{"question:Start:Sunday #" + std::to_string(id) + " paid"});
        EXPECT_FALSE(manager->hasPendingTournamentStart(id));
    }
}

// The banner places the web API answers, each with active banners.
void answerBannerPlaces(CAppManager& manager, const std::vector<const char*>& places)
{
    // Builds the answer in the tree the manager reads: data, then items, then one child per place
    // under its position as text. It is delivered as a finished and successful request, so the
    // places are known when this returns.
    Poker::cc::CWebServicesDataItem answer;
    Poker::cc::CWebServicesDataItem& items = answer.children["data"].children["items"];
    int index = 0;
    for (const char* place : places)
    {
        Poker::cc::CWebServicesDataItem& entry = items.children[CStringUtf8::fromUInt32(index++)];
        entry.children["code"] = Poker::cc::CWebServicesDataItem(place);
        entry.children["attributes"].children["has-active-banners"] = Poker::cc::CWebServicesDataItem("true");
    }
    manager.webServiceRequestFinished(CAppManager::kBannerPlacesRequest, 1, true, answer);
}

// Lets the event loop run the dialogs' deferred calls.
void runPendingEvents()
{
    // Runs for a fixed 50 ms and not for a single pass, so a call that is posted while another one
    // runs is handled as well. It waits for no condition, so it also serves checks that nothing
    // happens.
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The player's details show the main dialog's context banner once the event loop runs, only for
// a logged-in player with a main dialog and the banners switched on; a place serves once.
TEST_F(CasinoAndRegistrationTest, PlayerDetailsShowTheMainDialogsContextBannerLater)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool saved = config->useContextBanners();
    manager->initDataModel(false);
    answerBannerPlaces(*manager, {"cashier", "lobby-top", "tables"});
    ASSERT_EQ(manager->bannerPlaces().size(), 3u);
    SkinnedFormDialog lobby(utf8(home.path()),
                            R"(<skin><lobby><context-banner url="https://banners.test/lobby-top"/></lobby></skin>)");
    // The window is made up front, because a dialog without one gets no banner and the quiet cases
    // would then pass for the wrong reason.
    lobby.createTopLevel(nullptr);
    services.bannerNames[0] = &lobby;
    const Poker::cdm::CNotification details(Poker::cdm::NTPlayerDetails);

    struct Case
    {
        const char* what;
        bool loggedIn;
        bool mainDialog;
        bool banners;
    };
    // Each row breaks one condition and keeps the other two, so a row that fails names the missing
    // check. None of them may use up the place or leave a deferred call behind, or the checks
    // after the loop would fail.
    const Case quiet[] = {
        {"not logged in", false, true, true},
        {"no main dialog", true, false, true},
        {"banners off", true, true, false},
    };
    for (const Case& c : quiet)
    {
        SCOPED_TRACE(c.what);
        manager->dataModel()->loginState().setLoggedIn(c.loggedIn);
        manager->setMainDialog(c.mainDialog ? &lobby : nullptr);
        config->setUseContextBanners(c.banners);
        manager->handleNotification(details);
        runPendingEvents();
        EXPECT_TRUE(services.banners.empty());
    }

    manager->dataModel()->loginState().setLoggedIn(true);
    manager->setMainDialog(&lobby);
    config->setUseContextBanners(true);
    manager->handleNotification(details);
    // Not from inside the notification: the lobby's deferred call shows it.
    EXPECT_TRUE(services.banners.empty());
    runPendingEvents();
    EXPECT_EQ(services.banners, std::vector<std::string>{"https://banners.test/lobby-top/params:first"});
    // Later details find the place used.
    manager->handleNotification(details);
    runPendingEvents();
    // Two places are still unused, "cashier" and "tables", but neither occurs in the lobby's
    // banner address. With "lobby-top" taken, the count therefore stays at 1.
    EXPECT_EQ(services.banners.size(), 1u);

    manager->setMainDialog(nullptr);
    config->setUseContextBanners(saved);
}

// Answers the next visible Qt box with `button` and keeps what it showed; stops polling when it
// goes out of scope, also when no box showed.
class BoxAnswerer
{
public:
    // Has to exist before the call that opens the box, because that call blocks until the box is
    // answered. The box's own event loop delivers the timer, which looks for a visible message box
    // every 5 ms. The box must offer the given button, since `button` returns null for one it does
    // not have.
    explicit BoxAnswerer(QMessageBox::StandardButton button, std::function<void()> before = {})
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, button, before] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible())
                    continue;
                // The timer stops before anything else happens, so events that run during `before`
                // or the click cannot start a second answer. Title, text and parent are copied
                // first, as the box may be gone after the click.
                m_timer.stop();
                shown = std::string(box->windowTitle().toStdString()) + ":" + box->text().toStdString();
                parent = box->parentWidget();
                // Runs while the question is still open and just before it is answered, so a test
                // can change the state the caller will find when it continues.
                if (before)
                    before();
                box->button(button)->click();
                return;
            }
        });
        m_timer.start();
    }
    std::string shown;
    QWidget* parent = nullptr;

private:
    // The timer is a member, so the connection ends together with the object that the lambda
    // points to, and no tick can arrive after the answerer is gone.
    QTimer m_timer;
};

// Logging out with a table in play asks first, modally, over the given dialog or the main one
// (on a box of its own without either); only yes closes the tables and logs out.
TEST_F(CasinoAndRegistrationTest, LogoutWithATableInPlayAsksFirstAndGoesOnOnlyForYes)
{
    {
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("dlg.messagebox-caption.logout", "Log out");
        strings.bundle.addEntry("confirmation-message.logout", "Leave your tables?");
    }
    manager->initDataModel(false);
    ClosingFormDialog lobby(manager.get(), "lobby");
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);

    // A row says what the player does and which of three effects follow: a question, its place
    // over the lobby, and the logout. Where no question is expected the answer is No, so one that
    // showed up by mistake would also make the logout fail.
    struct Case
    {
        const char* what;
        bool seated;
        bool mainDialog;
        QMessageBox::StandardButton answer;
        bool loggedOutMeanwhile;
        bool asked;
        bool onLobby;
        bool loggedOut;
    };
    const Case cases[] = {
        {"no table in play: no question", false, true, QMessageBox::No, false, false, false, true},
        {"yes without a main dialog", true, false, QMessageBox::Yes, false, true, false, true},
        {"yes over the lobby", true, true, QMessageBox::Yes, false, true, true, true},
        {"no over the lobby", true, true, QMessageBox::No, false, true, true, false},
        // Dropped by the server while the question was open: nothing is left to log out.
        {"logged out meanwhile", true, true, QMessageBox::Yes, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new table window for every row, so `closedWith` holds only what this logout did.
        extra.clear();
        FakeTableWindow* table = addWindow({true, true, false, 0}, 10, "10_e");
        table->seated = c.seated;
        manager->setMainDialog(c.mainDialog ? &lobby : nullptr);
        Poker::cdm::CLoginState& login = manager->dataModel()->loginState();
        login.setLoggedIn(true);
        // The name serves as a marker: after a logout it must no longer be there, and after a
        // refusal or a dropped login it must still be "alice".
        login.setLoginName("alice");
        bool result = false;
        std::string shown;
        QWidget* parent = nullptr;
        {
            // The inner block ends the polling before the checks, also when no box came up. The
            // result and the recorded texts are copied out because the answerer is destroyed at
            // its end.
            BoxAnswerer answerer(c.answer, [&] {
                if (c.loggedOutMeanwhile)
                    login.setLoggedIn(false);
            });
            result = manager->logout(nullptr, true);
            shown = answerer.shown;
            parent = answerer.parent;
        }
        EXPECT_EQ(shown, c.asked ? "Log out:Leave your tables?" : "");
        if (c.asked)
        {
            // The box may hang on any widget inside the lobby, so the top-level window of its
            // parent is compared with the lobby's own. Without a main dialog the expected answer
            // is false, whether the box has no parent or a different one.
            EXPECT_EQ(parent != nullptr && parent->window() == qobject_cast<QWidget*>(lobby.object()), c.onLobby);
        }
        EXPECT_EQ(result, c.loggedOut);
        // The tables close with code 7 only when the logout goes through. If the login was lost
        // while the question was open, even a yes must leave them alone and return false.
        EXPECT_EQ(table->closedWith, c.loggedOut ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
        // The data model's logout drops the stored credentials.
        EXPECT_EQ(login.loginName() == CStringUtf8("alice"), !c.loggedOut);
    }
    manager->setMainDialog(nullptr);
}

}  // namespace

namespace
{

// The sign-out runs when a player-changed notification carries both the identity provider and the
// access token. If either parameter is missing, the callback must not be called.
TEST_F(CasinoAndRegistrationTest, ALogoutAfterASocialSignInSignsOutOfTheSocialAccount)
{
    std::vector<std::string> signedOut;
    manager->setSocialSignOut([&signedOut](IPokerDialog*, const zad::base::CStringUtf8& provider,
                                           const zad::base::CStringUtf8& token) {
        signedOut.push_back(std::string(provider.c_str()) + ":" + token.c_str());
    });
    struct Case
    {
        const char* provider;  // null: the parameter is missing
        const char* token;
        bool signsOut;
    };
    for (const Case& c : {Case{"google", "tok", true}, Case{nullptr, "tok", false}, Case{"google", nullptr, false}})
    {
        signedOut.clear();
        Poker::cdm::CNotification changed(Poker::cdm::NTPlayerChanged);
        // A null leaves the parameter out altogether and does not set it to an empty text, so the
        // manager meets a notification that really lacks it.
        if (c.provider != nullptr)
            changed.setParam("oauth_identity_provider", c.provider);
        if (c.token != nullptr)
            changed.setParam("oauth_access_token", c.token);
        manager->handleNotification(changed);
        EXPECT_EQ(signedOut, c.signsOut ? std::vector<std::string>{"google:tok"} : std::vector<std::string>{});
    }
    // The callback refers to the local list, so it is removed before the test ends. The same
    // complete notification is then sent again to show that the manager copes with having no
    // callback.
    manager->setSocialSignOut(nullptr);
    Poker::cdm::CNotification changed(Poker::cdm::NTPlayerChanged);
    changed.setParam("oauth_identity_provider", "google");
    changed.setParam("oauth_access_token", "tok");
    manager->handleNotification(changed);
}

}  // namespace

}  // namespace zad_app_manager_casino_registration_test
