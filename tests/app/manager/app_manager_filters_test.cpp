#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_manager_helper.h"
#include "app/lobby_filter_money_types.h"
#include "app/manager/app_manager.h"
#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/user_account_info.h"
#include "datamodel/server_ref.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/currency_info.h"
#include "services/settings.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "app/notification_pump_base.h"
#include "tests/support/game_room.h"
#include "tests/app/stand_in_money_type_filter.h"
#include "tests/app/manager/app_manager_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_filters_test
{

namespace
{

using Poker::cc::CAppManager;
using Poker::cc::IMoneyTypeFilter;
using Poker::cc::LobbyMoneyTypeFilters;
using Poker::cdm::CNotification;
using Poker::common::CPokerConfiguration;
using zad::base::CStringUtf8;
using Info = Poker::CCurrencyInfo;
using namespace managertest;
using zad::test::StandInFilter;

// The user-interface side: one money type may be forbidden; the registration page is counted.
class FilterHelper : public zad::test::IdleAppManagerHelper
{
public:
    // With forbidden left at 0 nothing is refused, because no money type used in these tests has
    // the value 0.
    bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel*, std::int32_t moneyType) override
    {
        return moneyType != forbidden;
    }
    void showRegistrationCompletionPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        Poker::gui::IPokerDialog*) override
    {
        // The count is what shows that handling player details reached the registration step, even
        // when no filter is registered.
        ++registrationPages;
    }

    int forbidden = 0;
    int registrationPages = 0;
};

// Compared as a whole vector, so a test that expects these wants one of each, in this order, and
// no repeats.
const std::vector<std::int32_t> kAllFilterNotifications{64, 65, 66};

class AppManagerFiltersTest : public AppManagerHomeTest, public zad::test::StandInLobbyFilters
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so the failure has to be
        // looked for here before a manager is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        makeManager();
    }
    // A fresh manager and data model: the currency cache only ever adds or replaces currencies.
    void makeManager()
    {
        // Destroys the old manager before the new one is constructed. A plain assignment would
        // construct the new one first, and two managers would be alive on the same helper and
        // paths for a moment. Filters registered with the old manager are gone too, so the caller
        // registers them again.
        manager.reset();
        manager = std::make_unique<CAppManager>(&helper, programPath(), runPath());
        // Has to come before any use of model(), which dereferences the data model pointer without
        // a check.
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
    }
    void TearDown() override
    {
        // The manager goes first, so that it is no longer there when the configuration changes
        // back under it.
        manager.reset();
        config()->setUseClubsParadigm(clubs);
        config()->setUsePreferredMoneyTypeAsDisplay(preferredAsDisplay);
    }

    static CPokerConfiguration* config() { return CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The active flag is added to whatever the caller passes, so the tests' flags need to name
    // just the creation rights and the kind of money. Using an id again replaces that currency
    // instead of adding another.
    void addCurrency(std::uint32_t id, char moneyType, std::uint32_t flags)
    {
        Info info;
        info.setId(id);
        info.setMt(moneyType);
        info.setFlags(flags | Info::kActive);
        model().currencies().updateCurrency(info);
    }
    // Writes the account and login state straight into the data model and delivers no player
    // details. The test sends that notification itself, once the filters are registered. The
    // account is in place before the login flag goes up.
    void logIn(std::uint32_t preferredCurrency, std::int32_t registrationSteps = 0)
    {
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "player";
        account.preferedCurrencyId = preferredCurrency;
        account.numRemainingRegistrationSteps = registrationSteps;
        model().playerState().setAccountInfo(account);
        model().loginState().setLoggedIn(true);
    }
    // The server's configuration: its club money table inside a document the loader takes.
    void configureClubs(const std::string& clubMoneyTable)
    {
        zad::base::xml::CXmlDocument document;
        // An empty clubMoneyTable gives a configuration without that element, which is how a test
        // asks for the built-in club pairs.
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + clubMoneyTable + "</mini-config>")
                                       .c_str()));
        model().miniConfig().load(document.root());
    }

    // The notifications as the data model's handlers make them: the first details of a login
    // carry 1, later ones (balances) 0 or a tag; a currency list has no parameters.
    static std::unique_ptr<CNotification> playerDetails(std::int32_t first, const char* tag = "")
    {
        auto notification = std::make_unique<CNotification>(Poker::cdm::NTPlayerDetails);
        notification->setIntParam(first);
        // Without a tag the notification keeps the one it was constructed with; setTag is not
        // called with an empty text.
        if (*tag != '\0')
            notification->setTag(CStringUtf8(tag));
        return notification;
    }
    static std::unique_ptr<CNotification> currencyList()
    {
        return std::make_unique<CNotification>(Poker::cdm::NTCurrencyList);
    }

    void setAll(bool selected, int moneyType)
    {
        // Assigns into the existing elements, so filters already registered by address stay the
        // same objects. Each also starts again with its notified count at 0.
        for (StandInFilter& f : table)
            f = StandInFilter(selected, moneyType);
        for (StandInFilter& f : tournament)
            f = StandInFilter(selected, moneyType);
    }
    // The filter notifications 64, 65, 66 posted since the last call, in order.
    std::vector<std::int32_t> filterNotifications()
    {
        std::vector<std::int32_t> types;
        // Empties the whole queue: notifications of other types are taken and dropped. A call
        // whose result is ignored therefore serves to clear what the set-up posted before the step
        // under test.
        while (auto notification = model().notifications().take())
            if (notification->type() >= 64 && notification->type() <= 66)
                types.push_back(notification->type());
        return types;
    }

    // The seven filters (three of tables, four of tournaments) set as `before`, the currency list
    // read: the filters read as `after`, their notifications posted or not.
    void expectCurrencyListTurns(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                 bool posted)
    {
        for (std::size_t i = 0; i < 7; ++i)
        {
            // Indexes 0 to 2 are the tables and 3 to 6 the tournaments, the order states() uses.
            // Index 5, for example, is tournament[2], the Spin&Go filter.
            StandInFilter& f = i < 3 ? table[i] : tournament[i - 3];
            // Reads the texts that states() writes: the second character tells "on" from "off" and
            // the last one is the money type, so "off:X" gives an unselected filter on X. The
            // fresh object also restarts the notified count, which lets a caller expect exactly 1
            // after each case.
            f = StandInFilter(before[i][1] == 'n', before[i].back());
        }
        // Clears what earlier steps left in the queue, so that the comparison below sees just what
        // this currency list caused.
        filterNotifications();
        manager->handleNotification(*currencyList());
        EXPECT_EQ(states(), after);
        EXPECT_EQ(filterNotifications(), posted ? kAllFilterNotifications : std::vector<std::int32_t>{});
    }

    // Declared before the manager, which is given its address: members are destroyed in reverse
    // order, so the helper outlives the manager even when TearDown has not run.
    FilterHelper helper;
    std::unique_ptr<CAppManager> manager;
    // These two initializers run when the fixture is constructed, before SetUp and the test body,
    // and so hold the values from before the test's changes.
    bool clubs = config()->useClubsParadigm();
    bool preferredAsDisplay = config()->usePreferredMoneyTypeAsDisplay();
};

TEST_F(AppManagerFiltersTest, TheFirstDetailsOfALoginSelectThePreferredCurrencyInTheRegisteredFilters)
{
    config()->setUsePreferredMoneyTypeAsDisplay(true);
    // R may make tournaments but not tables, while P may make both. With R preferred, the four
    // tournament filters should move to R and the three table filters should keep P.
    addCurrency(1, 'R', Info::kAllowTournamentCreation | Info::kRealMoney);
    addCurrency(2, 'P', Info::kAllowTableCreation | Info::kAllowTournamentCreation);
    logIn(1);
    manager->setLobbyMoneyTypeFilters(filters());
    // Drops anything posted by the set-up, so the list checked after the details belongs to the
    // details alone.
    filterNotifications();

    manager->handleNotification(*playerDetails(1));
    // Only tournaments may be made with the preferred currency.
    EXPECT_EQ(states(), (std::vector<std::string>{"on:P", "on:P", "off:P", "on:R", "on:R", "on:R", "on:R"}));
    EXPECT_EQ(filterNotifications(), kAllFilterNotifications);
    // The core's reaction ran after it: the display currency follows the preferred one.
    EXPECT_EQ(model().getDisplayMoneyType(), 'R');

    // Balance updates of the same login leave the player's later choice alone.
    tournament[0].type = 'P';
    // Both forms of a later update are tried, tagged and untagged. Each carries 0 as its first
    // parameter, and that 0 is what separates them from the first details of a login.
    manager->handleNotification(*playerDetails(0, "tableStacks"));
    manager->handleNotification(*playerDetails(0));
    EXPECT_EQ(tournament[0].state(), "on:P");
    EXPECT_TRUE(filterNotifications().empty());
}

TEST_F(AppManagerFiltersTest, DetailsTouchNoFilterWhileLoggedOutOrWithoutRegisteredFilters)
{
    addCurrency(1, 'R', Info::kAllowTableCreation | Info::kAllowTournamentCreation);
    // The account is filled by hand because logIn would also raise the login flag. One remaining
    // registration step is what should bring up the registration page once the player is logged
    // in.
    Poker::cdm::CUserAccountInfo account;
    account.preferedCurrencyId = 1;
    account.numRemainingRegistrationSteps = 1;
    model().playerState().setAccountInfo(account);
    manager->setLobbyMoneyTypeFilters(filters());

    // Logged out: nothing at all.
    manager->handleNotification(*playerDetails(1));
    EXPECT_EQ(states(), (std::vector<std::string>{"on:P", "on:P", "off:P", "on:P", "on:P", "on:P", "on:P"}));
    EXPECT_EQ(helper.registrationPages, 0);

    // The lobby took its filters away: the registration page still opens.
    manager->setLobbyMoneyTypeFilters(LobbyMoneyTypeFilters{});
    model().loginState().setLoggedIn(true);
    manager->handleNotification(*playerDetails(1));
    EXPECT_EQ(states(), (std::vector<std::string>{"on:P", "on:P", "off:P", "on:P", "on:P", "on:P", "on:P"}));
    EXPECT_EQ(helper.registrationPages, 1);
    // The queue has not been read since the test began, so this covers the logged-out details and
    // those without filters together.
    EXPECT_TRUE(filterNotifications().empty());
}

// For each case the model gets a set of currencies, the filters get their starting states, and a
// currency list notification is handled. A filter whose money type can no longer make its kind of
// game moves to that kind's default, or to '_' with its selection off when there is none.
TEST_F(AppManagerFiltersTest, ACurrencyListRepairsTheRegisteredFilters)
{
    struct Case
    {
        const char* what;
        // The currencies after the list: money type and creation flags.
        std::vector<std::pair<char, std::uint32_t>> currencies;
        int forbidden;
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool posted;
    };
    constexpr std::uint32_t kTables = Info::kAllowTableCreation;
    constexpr std::uint32_t kTours = Info::kAllowTournamentCreation;
    // In the third case R makes tournaments and S makes tables. A table filter at "off:X" becomes
    // "off:S", keeping its selection off, and a tournament filter at "on:X" becomes "on:R". A
    // filter on '_' stays as it is, since that stands for no particular money type. Posting
    // depends on a selected filter having changed: the last case moves all seven from X to R, yet
    // posts nothing.
    const Case cases[] = {
        {"still allowed: nothing changes",
         {{'P', kTables | kTours}},
         0,
         {"on:P", "on:P", "off:P", "on:P", "on:P", "on:P", "on:P"},
         {"on:P", "on:P", "off:P", "on:P", "on:P", "on:P", "on:P"},
         false},
        {"no money type makes tables: the table filters' selection goes off",
         {{'R', kTours}},
         0,
         {"on:X", "on:X", "off:X", "on:R", "on:R", "on:R", "on:R"},
         {"off:_", "off:_", "off:_", "on:R", "on:R", "on:R", "on:R"},
         true},
        {"a vanished money type takes each kind's default",
         {{'R', kTours}, {'S', kTables}},
         0,
         {"on:X", "off:X", "on:_", "on:X", "on:R", "off:X", "on:X"},
         {"on:S", "off:S", "on:_", "on:R", "on:R", "off:R", "on:R"},
         true},
        {"a money type the interface forbids is no default",
         {{'R', kTables | kTours}, {'S', kTables | kTours}},
         'R',
         {"on:X", "on:X", "on:X", "on:X", "on:X", "on:X", "on:X"},
         {"on:S", "on:S", "on:S", "on:S", "on:S", "on:S", "on:S"},
         true},
        {"only unselected filters change: the lists are not told",
         {{'R', kTables | kTours}},
         0,
         {"off:X", "off:X", "off:X", "off:X", "off:X", "off:X", "off:X"},
         {"off:R", "off:R", "off:R", "off:R", "off:R", "off:R", "off:R"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        makeManager();
        manager->setLobbyMoneyTypeFilters(filters());
        // Ids can start from 1 in each case because makeManager has just given an empty currency
        // cache.
        std::uint32_t id = 1;
        for (const auto& [moneyType, flags] : c.currencies)
            addCurrency(id++, moneyType, flags);
        // The helper lives through all the cases, so the value is set every time; a 0 lifts the
        // ban of the case before.
        helper.forbidden = c.forbidden;
        expectCurrencyListTurns(c.before, c.after, c.posted);
    }

    // Taken away by the lobby, the filters are no longer touched.
    manager->setLobbyMoneyTypeFilters(LobbyMoneyTypeFilters{});
    // The last case left R as the one currency, able to make both kinds of game. A filter still
    // registered would therefore turn from X to R and be notified.
    setAll(true, 'X');
    manager->handleNotification(*currencyList());
    EXPECT_EQ(table[0].state(), "on:X");
    EXPECT_EQ(table[0].notified, 0);
}

// With clubs on, six filters follow the money type paired with the club chips and become selected,
// while Spin&Go is repaired by the ordinary tournament rule. One manager serves all the cases, so
// each configuration loaded has to replace the pairs of the one before.
TEST_F(AppManagerFiltersTest, WithClubsTheFiltersTakeTheClubChipsMoneyTypeAndSpinAndGoIsRepaired)
{
    config()->setUseClubsParadigm(true);
    // The server's club money table: each money type with the club money type standing for it.
    const auto clubTable = [](const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::string text = "<club-money-table>";
        for (const auto& [moneyType, clubMoneyType] : pairs)
            text += "<club-money-entry money-type=\"" + moneyType + "\" club-money-type=\"" + clubMoneyType +
                    "\" club-creation=\"true\" club-creation-amount=\"100\" union-creation=\"false\" "
                    "union-creation-amount=\"0\"/>";
        return text + "</club-money-table>";
    };
    struct Case
    {
        const char* what;
        // The club money table of the server's configuration ("" leaves the built-in pairs).
        std::string clubMoneyTable;
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool posted;
    };
    // In the first case "cmt.chips" is paired with "mt.money-01", which reads as R, so six filters
    // become "on:R", even the unselected ones. The tournament filters take R although it may not
    // make tournaments: the pairing decides, not the creation flags. In the last case those six
    // are already right, but Spin&Go stands on S, which makes tables only, so it moves to P and
    // the notifications are posted.
    const Case cases[] = {
        {"chips stand for Money 1",
         clubTable({{"mt.money-01", "cmt.chips"}, {"mt.money-17", "cmt.diamonds"}}),
         {"on:P", "off:P", "on:R", "on:P", "off:P", "on:P", "on:P"},
         // Spin&Go keeps P, which still makes tournaments; every other filter takes R, selected.
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:P", "on:R"},
         true},
        {"filters already on the chips' money type: no change recorded, the selection goes on",
         clubTable({{"mt.money-01", "cmt.chips"}}),
         {"on:R", "off:R", "on:R", "on:R", "on:R", "on:P", "off:R"},
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:P", "on:R"},
         false},
        {"chips paired with no money type switch the selections off",
         clubTable({{"mt.unknown", "cmt.chips"}}),
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:P", "on:R"},
         {"off:_", "off:_", "off:_", "off:_", "off:_", "on:P", "off:_"},
         true},
        {"without a club money table the built-in pair gives Money 18",
         "",
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:P", "on:R"},
         {"on:A", "on:A", "on:A", "on:A", "on:A", "on:P", "on:A"},
         true},
        {"Spin&Go on a money type that makes no tournaments takes the tournament default",
         clubTable({{"mt.money-01", "cmt.chips"}}),
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:S", "on:R"},
         {"on:R", "on:R", "on:R", "on:R", "on:R", "on:P", "on:R"},
         true},
    };
    // The texts the club money table is read with; taken back afterwards.
    struct Converters
    {
        // Gives the table's texts their one-character values: "mt.money-01" becomes R, "cmt.chips"
        // becomes C and "mt.unknown" becomes '_'. That last one is why the chips paired with it
        // switch the selections off. They must be installed before configureClubs loads a table.
        Converters()
        {
            ::MoneyType.setItems({{'_', "mt.unknown", "Unknown", "%1"},
                                  {'R', "mt.money-01", "Money 1", "%1"},
                                  {'P', "mt.money-17", "Money 17", "%1"}});
            ::ClubMoneyType.setItems({{'D', "cmt.diamonds", "Diamonds", "%1"}, {'C', "cmt.chips", "Chips", "%1"}});
        }
        // The converters are global, so they are emptied however the test ends and later tests do
        // not see these texts.
        ~Converters()
        {
            ::MoneyType.setItems({});
            ::ClubMoneyType.setItems({});
        }
    } converters;
    // Just P may make tournaments, which makes it the tournament default. R and S make tables
    // only, so Spin&Go can rest on neither of them.
    addCurrency(1, 'R', Info::kAllowTableCreation | Info::kRealMoney);
    addCurrency(2, 'P', Info::kAllowTableCreation | Info::kAllowTournamentCreation);
    addCurrency(3, 'S', Info::kAllowTableCreation);
    manager->setLobbyMoneyTypeFilters(filters());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Loaded before the notification, since the pairs are looked up when the currency list is
        // handled.
        configureClubs(c.clubMoneyTable);
        expectCurrencyListTurns(c.before, c.after, c.posted);
        // Every club-paired filter was told, changed or not.
        EXPECT_EQ(table[0].notified, 1);
    }
}

// The lobby server's currency list goes through the data model, whose notification the pump
// delivers to the application object.
TEST_F(AppManagerFiltersTest, TheLobbysCurrencyListReachesTheRegisteredFilters)
{
    const bool simpleSocket = config()->enableSimpleSocket();
    config()->setEnableSimpleSocket(true);
    // The fixture does not keep the socket setting, so this object puts it back. A destructor does
    // it because a failing ASSERT returns from the middle of the test.
    struct Restore
    {
        bool simpleSocket;
        ~Restore()
        {
            CPokerConfiguration::instance()->setEnableSimpleSocket(simpleSocket);
            // The data model installs the list's money types as the global texts.
            ::MoneyType.setItems({});
        }
    } restore{simpleSocket};
    const auto eventually = [](const std::function<bool()>& condition) {
        // Tries about 300 times with 10 ms between, so roughly three seconds before giving up.
        // Events are processed in each round because the client's connection and notifications
        // need this thread's event loop; sleeping alone would let nothing arrive.
        for (int i = 0; i < 300; ++i)
        {
            QCoreApplication::processEvents();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look, for a condition that came true during the final sleep.
        return condition();
    };

    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}}};
    Poker::cdm::CClientDataModel& lobbyModel = model();
    lobbyModel.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(eventually([&] { return lobbyModel.lobbyServer().isConnected(); }));
    // The client's connect can end before the room's thread has taken the connection.
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    lobbyModel.lobbyServer().setOpened(true);
    lobbyModel.lobbyServer().flushPending();
    manager->notificationPump()->release();
    // Registered before the list is pushed; a list handled earlier would find no filters to
    // change, and the wait below would run out.
    manager->setLobbyMoneyTypeFilters(filters());
    // X is in none of the currencies sent, so each of the seven filters has to move.
    setAll(true, 'X');

    auto list = zad::test::GameRoom::create("CurrencyList");
    // A reference into the record itself, so the currencies appended below travel with the
    // message. It must not be used after the record is moved into push.
    auto& currencies = list->holderAs<Poker::CVecHolder<Info, Poker::CSerializer<Poker::ISerializable>>>("currencies");
    for (const auto& [id, moneyType, flags] :
         {std::make_tuple(1u, 'R', Info::kAllowTableCreation | Info::kRealMoney),
          std::make_tuple(2u, 'P', Info::kAllowTournamentCreation | Info::kPlayMoney)})
    {
        Info currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setAlias(moneyType == 'R' ? "mt.money-01" : "mt.money-17");
        currency.setFormat("%1");
        currency.setFlags(flags | Info::kActive);
        currencies.append(currency);
    }
    room.push("lobby", std::move(list));
    // Waits for the filter to be told, not for a given state. A wrong money type then fails in the
    // comparison below, which prints all seven states, instead of as a bare timeout.
    ASSERT_TRUE(eventually([&] { return tournament[3].notified > 0; }));
    // R makes tables only and P tournaments only, so the three tables take R and the four
    // tournaments P.
    EXPECT_EQ(states(), (std::vector<std::string>{"on:R", "on:R", "on:R", "on:P", "on:P", "on:P", "on:P"}));
}

}  // namespace

namespace
{

// The lobby's own seven filters, registered instead of the stand-ins, kept in a per-test store.
class AppManagerLobbyFiltersTest : public AppManagerFiltersTest
{
protected:
    void SetUp() override
    {
        AppManagerFiltersTest::SetUp();
        if (HasFatalFailure())
            return;
        // QSettings applies a new path just to objects made after the call, so the filter
        // instances are reset afterwards and read this test's store when they are next fetched. Qt
        // ignores the path for the native format on Windows and macOS.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");
        Poker::utils::resetFilterInstancesForTests();
    }
    void TearDown() override
    {
        // The instances are dropped while the path still points at the test's store, before the
        // usual location is put back for whatever runs next.
        Poker::utils::resetFilterInstancesForTests();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        AppManagerFiltersTest::TearDown();
    }
    // Each filter as "on:R"/"off:_", in the order of LobbyMoneyTypeFilters.
    static std::vector<std::string> realStates(const LobbyMoneyTypeFilters& all)
    {
        std::vector<std::string> list;
        for (IMoneyTypeFilter* f : {all.tables[0], all.tables[1], all.tables[2], all.tournaments, all.sitAndGo,
                                    all.spinAndGo, all.playerTournaments})
            list.push_back(std::string(f->isMoneyTypeSelected() ? "on:" : "off:") + static_cast<char>(f->moneyType()));
        return list;
    }
};

TEST_F(AppManagerLobbyFiltersTest, TheLobbysCurrencyListAndFirstDetailsSetTheRealFiltersMoneyTypes)
{
    const bool simpleSocket = config()->enableSimpleSocket();
    config()->setEnableSimpleSocket(true);
    // Put back by the fixture's TearDown, unlike the socket setting, which needs the local object
    // below.
    config()->setUsePreferredMoneyTypeAsDisplay(true);
    struct Restore
    {
        bool simpleSocket;
        ~Restore()
        {
            CPokerConfiguration::instance()->setEnableSimpleSocket(simpleSocket);
            ::MoneyType.setItems({});
        }
    } restore{simpleSocket};
    const auto eventually = [](const std::function<bool()>& condition) {
        for (int i = 0; i < 300; ++i)
        {
            QCoreApplication::processEvents();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    };
    // Every list kept a money type the server no longer has.
    {
        // Written before the filters are first fetched, because they take their starting values
        // from the store. The list "Tables", for example, gets X under "Filters/Tables/MoneyType"
        // and true under "Filters/Tables/UseMoneyType". The inner block ends the settings object
        // before the filters read.
        Poker::cc::CSettings settings;
        for (const char* list : {"Tables", "ChineseTables", "ChineseOFTables", "Tournaments", "SitAndGoTournaments",
                                 "SpinAndGoTournaments", "PlayerTournaments"})
        {
            settings.setInt(CStringUtf8("Filters/") + list + "/MoneyType", 'X');
            settings.setBool(CStringUtf8("Filters/") + list + "/UseMoneyType", true);
        }
    }
    const LobbyMoneyTypeFilters real = Poker::utils::lobbyMoneyTypeFilters();
    int told = 0;
    // The real filters have no notified count, so a listener on the tournaments filter tells the
    // test when to look. It captures told by reference and must not be called once the test body
    // has ended.
    Poker::utils::TTFilterTournaments::instance().addChangeListener([&] { ++told; });
    // Proves that the stored values were read; otherwise the later changes could not be told from
    // the filters' own defaults.
    ASSERT_EQ(realStates(real), std::vector<std::string>(7, "on:X"));

    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}}};
    Poker::cdm::CClientDataModel& lobbyModel = model();
    lobbyModel.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(eventually([&] { return lobbyModel.lobbyServer().isConnected(); }));
    lobbyModel.lobbyServer().setOpened(true);
    lobbyModel.lobbyServer().flushPending();
    manager->notificationPump()->release();
    manager->setLobbyMoneyTypeFilters(real);

    auto list = zad::test::GameRoom::create("CurrencyList");
    auto& currencies = list->holderAs<Poker::CVecHolder<Info, Poker::CSerializer<Poker::ISerializable>>>("currencies");
    for (const auto& [id, moneyType, flags] :
         {std::make_tuple(1u, 'R', Info::kAllowTableCreation | Info::kRealMoney),
          std::make_tuple(2u, 'P', Info::kAllowTournamentCreation | Info::kPlayMoney),
          std::make_tuple(3u, 'S', Info::kAllowTableCreation | Info::kAllowTournamentCreation | Info::kCustomMoney)})
    {
        Info currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setAlias(moneyType == 'R' ? "mt.money-01" : moneyType == 'P' ? "mt.money-17" : "mt.money-02");
        currency.setFormat("%1");
        currency.setFlags(flags | Info::kActive);
        currencies.append(currency);
    }
    room.push("lobby", std::move(list));
    ASSERT_TRUE(eventually([&] { return told > 0; }));
    // S may make both kinds of game, yet the defaults are R for tables and P for tournaments. That
    // leaves S free to show the effect of the preferred currency in the next step.
    EXPECT_EQ(realStates(real), (std::vector<std::string>{"on:R", "on:R", "on:R", "on:P", "on:P", "on:P", "on:P"}));

    // The first details of the login: the preferred currency makes tables and tournaments.
    lobbyModel.loginState().setLoggedIn(true);
    // Set back to 0 so that the next wait needs a new change and is not satisfied by the currency
    // list's. The login flag is already up, since details handled while logged out change no
    // filter.
    told = 0;
    auto details = zad::test::GameRoom::create("UserDetails");
    zad::test::GameRoom::setField(*details, "nickName", "player");
    // Fields are set as text; 3 is the id given to S in the list above, so the preferred currency
    // can be found in the cache.
    zad::test::GameRoom::setField(*details, "preferedCurrencyId", "3");
    room.push("lobby", std::move(details));
    ASSERT_TRUE(eventually([&] { return told > 0; }));
    EXPECT_EQ(realStates(real), (std::vector<std::string>{"on:S", "on:S", "on:S", "on:S", "on:S", "on:S", "on:S"}));

    // Saved, the choice is what the next run's filters read.
    for (IMoneyTypeFilter* f : {real.tables[0], real.tables[1], real.tables[2], real.tournaments, real.sitAndGo,
                                real.spinAndGo, real.playerTournaments})
        dynamic_cast<Poker::utils::TTFilter&>(*f).save();
    // The registration is withdrawn before the instances are reset, so the manager does not keep
    // pointers to the old ones. The filters are then fetched anew instead of read through real,
    // and S can reach them just through the store.
    manager->setLobbyMoneyTypeFilters(LobbyMoneyTypeFilters{});
    Poker::utils::resetFilterInstancesForTests();
    EXPECT_EQ(realStates(Poker::utils::lobbyMoneyTypeFilters()), std::vector<std::string>(7, "on:S"));
}

}  // namespace

}  // namespace zad_app_manager_filters_test
