// The wallet pop-up: which money lines show, the ticket list's rules, and the panel on both back
// ends over the application object logged in at the scripted room (its requests, its lines, its
// tickets, its pop-up behaviour), grabbed offscreen on the test and the default skin.
#include "account/wallet_panel.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "client/app_manager_helper.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/request_dispatcher.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/window.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::CGrantTicketInfo;
using Poker::forms::CWalletLineFacts;
using Poker::forms::IWalletPanel;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// Upper bound for a wait, not a delay: spin returns as soon as its condition holds, so the full 20
// seconds pass only when something fails to happen.
constexpr int kDeadlineMs = 20000;

// Built from pointer and length, so a zero byte inside the text would not cut the copy short.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// Runs the event loop on the calling thread until the condition holds or the time is up. The
// condition is tested before the clock, so one that already holds returns true without handling
// any events, and the last batch of events still gets its test before the deadline can fail the
// wait. Returns false on a timeout; callers that need the condition must assert the result.
bool spin(const std::function<bool()>& done, int milliseconds = kDeadlineMs)
{
    // The steady clock keeps the limit right if the system time is changed during a run.
    const auto start = std::chrono::steady_clock::now();
    while (!done())
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(milliseconds))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Gives the event loop a fixed time by waiting for a condition that cannot become true. The false
// that spin returns is expected here and dropped. It suits checks that something does not happen,
// where there is no condition to wait for.
void spinFor(int milliseconds)
{
    spin([] { return false; }, milliseconds);
}

// ---- Which money lines show ----

TEST(WalletLines, VisibilityFollowsDetailsMoneyKindPlayerAndPreferredCurrency)
{
    // One row of the truth table. The fields after the name are copied one to one into
    // CWalletLineFacts, and the name is printed when the row fails.
    struct Case
    {
        const char* name;
        bool details;
        bool real;
        bool custom;
        bool nonMobile;
        bool preferredOnly;
        std::int32_t preferred;
        std::int32_t moneyType;
        bool visible;
    };
    // The character '_' stands for no preferred money type. With the preferred-only option on, '_'
    // lets the R line through and stops the E line, while 'E' does the reverse. Play and custom
    // lines ignore that option, and the rule about mobile-app players still applies on top of it,
    // as the last row checks.
    const Case cases[] = {
        {"no details: nothing", false, false, false, true, false, '_', 'P', false},
        {"no details: no real money either", false, true, false, true, false, '_', 'R', false},
        {"play money for anyone", true, false, false, false, false, '_', 'P', true},
        {"real money for a desktop player", true, true, false, true, false, '_', 'R', true},
        {"real money hidden from a mobile-app player", true, true, false, false, false, '_', 'R', false},
        {"custom money hidden from a mobile-app player", true, false, true, false, false, '_', 'A', false},
        {"custom money for a desktop player", true, false, true, true, false, '_', 'A', true},
        {"preferred E: the E line", true, true, false, true, true, 'E', 'E', true},
        {"preferred E: not the R line", true, true, false, true, true, 'E', 'R', false},
        {"no preferred money type: the R line", true, true, false, true, true, '_', 'R', true},
        {"no preferred money type: not the E line", true, true, false, true, true, '_', 'E', false},
        {"preferred option leaves play money alone", true, false, false, true, true, 'E', 'P', true},
        {"preferred option leaves custom money alone", true, false, true, true, true, 'E', 'A', true},
        {"preferred line still hidden from a mobile-app player", true, true, false, false, true, 'E', 'E', false},
    };
    for (const Case& c : cases)
    {
        // A fresh object for each row, so no fact carries over from the row before.
        CWalletLineFacts facts;
        facts.detailsSeen = c.details;
        facts.realMoney = c.real;
        facts.customMoney = c.custom;
        facts.nonMobileAppPlayer = c.nonMobile;
        facts.preferredCurrencyOnly = c.preferredOnly;
        facts.preferredMoneyType = c.preferred;
        facts.moneyType = c.moneyType;
        EXPECT_EQ(Poker::forms::walletLineVisible(facts), c.visible) << c.name;
    }
}

// ---- Ticket replies ----

CGrantTicketInfo ticket(std::uint32_t id, std::int32_t status, const char* expiry, std::int64_t amount)
{
    // The name follows from the id, so ticket 13 is called "T13", which the cell text is later
    // checked against. The expiry is stored as given, which lets tests put in text that is no
    // date.
    CGrantTicketInfo t;
    t.m_id = id;
    t.m_name = ("T" + std::to_string(id)).c_str();
    t.m_status = status;
    t.m_expirationDate = expiry;
    t.m_amount = amount;
    t.m_moneyType = 'P';
    return t;
}

// Builds a reply that holds the tickets in the given order. It sets no srcMsgId: that is fine when
// the reply is handed straight to activeTickets, but a room rule must fill it in before sending.
std::unique_ptr<Poker::CMessage> ticketReply(const std::vector<CGrantTicketInfo>& tickets)
{
    auto reply = GameRoom::create("GrantTicketListResponse");
    // Taken by reference, so the appends below go into the message itself. The template argument
    // has to name the element type of the "items" field.
    auto& items = reply->holderAs<Poker::CVectorFieldDescriptor<CGrantTicketInfo>::Holder>("items");
    for (const CGrantTicketInfo& t : tickets)
        items.append(t);
    return reply;
}

// Reduces a list to its ids, so that one comparison checks both which tickets were kept and their
// order.
std::vector<std::uint32_t> ids(const std::vector<CGrantTicketInfo>& tickets)
{
    std::vector<std::uint32_t> out;
    for (const CGrantTicketInfo& t : tickets)
        out.push_back(t.m_id);
    return out;
}

TEST(WalletTickets, OnlyActiveTicketsSoonestFirstEqualExpiriesByAmount)
{
    // Tickets 1, 3, 4, 6, 7 and 9 have status 'A'; the lower-case 'a' of ticket 10 does not count.
    // Four of them share the expiry 2030-06-01 and go by amount: INT64_MIN (7), -5 (4), 900 (3),
    // INT64_MAX (6). Ticket 1 follows with 2031, then ticket 9 with its unreadable date. The two
    // extreme amounts would expose an ordering that subtracts one amount from the other, since
    // that overflows.
    const auto reply = ticketReply({
        ticket(1, 'A', "2031-05-01 10:00:00", 500),
        ticket(2, 'U', "2030-01-01 00:00:00", 1),
        ticket(3, 'A', "2030-06-01 10:00:00", 900),
        ticket(4, 'A', "2030-06-01 10:00:00", -5),
        ticket(5, 'E', "2029-01-01 00:00:00", 1),
        ticket(6, 'A', "2030-06-01 10:00:00", INT64_MAX),
        ticket(7, 'A', "2030-06-01 10:00:00", INT64_MIN),
        ticket(8, '?', "2030-06-01 10:00:00", 1),
        ticket(9, 'A', "not a date", 3),
        ticket(10, 'a', "2030-06-01 10:00:00", 1),
    });
    // "n" sorts after the digits as bytes.
    EXPECT_EQ(ids(Poker::forms::activeTickets(*reply)), (std::vector<std::uint32_t>{7, 4, 3, 6, 1, 9}));
}

TEST(WalletTickets, RepliesWithoutTicketsGiveNone)
{
    EXPECT_TRUE(Poker::forms::activeTickets(*ticketReply({})).empty());
    EXPECT_TRUE(Poker::forms::activeTickets(*ticketReply({ticket(1, 'U', "2030-01-01 00:00:00", 1)})).empty());
    // A refusal has no "items".
    EXPECT_TRUE(Poker::forms::activeTickets(*GameRoom::create("Result")).empty());
    // Long lists are read element by element.
    std::vector<CGrantTicketInfo> many;
    // Even ids are active, which leaves 1500 of 3000. All expire together, so the amount 3000 - i
    // decides: id 2998 has amount 2 and comes first, id 0 has amount 3000 and comes last. The
    // input is thus in the reverse of the expected order.
    for (std::uint32_t i = 0; i < 3000; ++i)
        many.push_back(ticket(i, i % 2 == 0 ? 'A' : 'X', "2030-01-01 00:00:00", 3000 - i));
    const std::vector<CGrantTicketInfo> kept = Poker::forms::activeTickets(*ticketReply(many));
    // An assert, not an expect, because front and back below may not be called on an empty vector.
    ASSERT_EQ(kept.size(), 1500u);
    EXPECT_EQ(kept.front().m_id, 2998u);
    EXPECT_EQ(kept.back().m_id, 0u);
}

TEST(WalletTickets, RowsAreTheTicketsThatFitTheList)
{
    struct Case
    {
        std::size_t count;
        std::int32_t height;
        std::int32_t cell;
        std::int32_t rows;
    };
    // The height divided by the cell is rounded to the nearest row: 250 / 100 gives 3, 240 / 100
    // gives 2 and 40 / 100 gives 0. The result is held at the number of tickets, so a huge height
    // with 5 tickets still gives 5. A cell height of zero or less gives no rows instead of a
    // division by zero.
    const Case cases[] = {
        {5, 300, 100, 3}, {2, 300, 100, 2}, {5, 250, 100, 3}, {5, 240, 100, 2}, {5, 300, 0, 0},
        {5, 300, -10, 0}, {0, 300, 100, 0}, {5, 0, 100, 0},   {5, 40, 100, 0},  {5, INT32_MAX, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::forms::walletTicketRows(c.count, c.height, c.cell), c.rows)
            << c.count << " tickets, " << c.height << "/" << c.cell;
}

// A skin with nothing but its strings, read from the test skin's client texts. It lets
// ticketTimeLeft be tested without an application object or a window.
class Strings : public Poker::gui::CSkinLS
{
public:
    Strings()
    {
        holder.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base/strings.txt").c_str()));
    }
    CStringBundleHolder& getSkinStrings() const override { return holder; }
    // Mutable because the const getter has to hand out a non-const reference.
    mutable CStringBundleHolder holder;
};

TEST(WalletTickets, TimeLeftIsTheSkinsPeriodAndNothingForAnUnreadableDate)
{
    const Strings skin;
    const CStringUtf8 now("2030-01-01 00:00:00");
    // The expiry lies one day, two hours, three minutes and four seconds after now, so each unit
    // has its own number and a swapped unit would show. The next line checks that units of zero
    // are left out: 30 seconds give "30s".
    EXPECT_EQ(str(Poker::forms::ticketTimeLeft(skin, "2030-01-02 02:03:04", now)), "1d 2h 3m 4s");
    EXPECT_EQ(str(Poker::forms::ticketTimeLeft(skin, "2030-01-01 00:00:30", now)), "30s");
    // Besides plain text and the empty string, two of these have the shape of a date but hold
    // impossible values: month 13 with hour 99, and all zeros. Each must give an empty text, not a
    // made-up period.
    for (const char* bad : {"not a date", "", "2030-13-45 99:99:99", "0000-00-00 00:00:00"})
        EXPECT_EQ(str(Poker::forms::ticketTimeLeft(skin, bad, now)), "") << bad;
    // Here the expiry is readable and the current time is the empty one, so both arguments have to
    // be checked.
    EXPECT_EQ(str(Poker::forms::ticketTimeLeft(skin, "2030-01-01 00:00:00", "")), "");
    // Beyond 2038 the period is read on 64-bit time and held at the longest period shown.
    EXPECT_FALSE(Poker::forms::ticketTimeLeft(skin, "2090-01-01 00:00:00", now).empty());
    EXPECT_FALSE(Poker::forms::ticketTimeLeft(skin, "9999-12-31 23:59:59", "1970-01-01 00:00:00").empty());
}

// ---- The panel at the scripted room ----

void copyTree(const QString& from, const QString& to)
{
    // Walks files only, so an empty directory is not recreated. Both paths must agree on a
    // trailing slash, because the part after the source prefix is joined to the target as it
    // stands. QFile::copy does not overwrite, so a file already at the target keeps its content.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

// Creates the directories on the way and replaces any content the file had, since opening with
// WriteOnly truncates it. A copied ini file can therefore be rewritten in place. It returns void
// because the ASSERT macro needs that, and a failed assert leaves this helper alone, not the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts the room's recorded lobby messages of one type. Login makes requests of its own, so tests
// take a count beforehand and compare the difference, not the total.
std::size_t lobbyCount(const GameRoom& room, const char* type)
{
    std::size_t count = 0;
    for (const RoomMessage& m : room.messages())
        if (m.server == "lobby" && m.typeName == type)
            ++count;
    return count;
}

// The window the panel sits in, on either back end.
template <typename B>
class Host : public B, public Poker::gui::CPokerDialogsHolder
{
public:
    // The bases are constructed before m_node, and overrides of this class are not reached from a
    // base constructor. The window is therefore made later with createTopLevel, when
    // getSkinNodeName can answer.
    explicit Host(const char* node) : B(nullptr, nullptr, nullptr, false), m_node(node) {}
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "wallet host"; }

private:
    CStringUtf8 m_node;
};

// A null label gives a null window, so a line without that label can be passed straight on to
// shown or text.
Poker::scl::IWindow* windowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

// Null, invalid and hidden all count as not shown. The order matters: the validity test needs a
// pointer, and visibility is asked of a valid window alone.
bool shown(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() && window->isVisible();
}

// Real money is in hundredths: 123456 is drawn as "[$1234.56]" and 4200 in play as "($42)". Play
// chips are whole, so 777000 is drawn as "777000 chips".
const std::int64_t kRealBalance = 123456;
const std::int64_t kPlayBalance = 777000;
const std::int64_t kRealInPlay = 4200;

// Runs each test once per back end; the parameter is 0 for widgets and 1 for Quick. SetUp prepares
// a private home and the process-wide settings, startLoggedIn brings the application up to a
// logged-in player, and openPanel shows the panel. They have to run in that order, because
// openPanel uses the manager that startLoggedIn makes.
class WalletRoomTest : public ::testing::TestWithParam<std::int32_t>
{
protected:
    void SetUp() override
    {
        // Static because QApplication keeps references to argc and argv for as long as it lives.
        // The object is made once and shared by the later tests in the process, so it is not
        // deleted here.
        static int argc = 1;
        static char name[] = "test_account_wallet";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        // Set before the application object exists, so that its data and settings land in this
        // test's temporary directory and not in the user's own. The content path below lies under
        // this data home and must keep matching it.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        content = home.path() + "/data/VantorPoker/Vantor Poker/content/";
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one object for the whole process, so its values are remembered here
        // and put back in TearDown. Otherwise they would leak into the next test.
        savedSimpleSocket = config->enableSimpleSocket();
        savedInitialLogin = config->requireDesktopInitialLogin();
        config->setEnableSimpleSocket(true);
        config->setRequireDesktopInitialLogin(false);
        savedIdiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed size keeps the layout independent of the screen the tests run on.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }

    void TearDown() override
    {
        // The order is from the inside out: the panel sits in the host and both use the manager's
        // data model, so they go before the manager. The helper's pointer is cleared before the
        // manager is stopped and destroyed, so it cannot be left dangling.
        closePanel();
        host.reset();
        if (manager)
        {
            helper.setAppManager(nullptr);
            manager->stopApp();
        }
        manager.reset();
        script.reset();
        // Objects given to deleteLater wait for an event loop to take them. Since no loop runs
        // after this, they are deleted here by force and do not live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        config->setEnableSimpleSocket(savedSimpleSocket);
        config->setRequireDesktopInitialLogin(savedInitialLogin);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(savedIdiom);
    }

    // A room whose player holds real money (some of it in play), play chips and three tickets,
    // one of them used up; logged in as alice.
    void startLoggedIn(GameRoom& room, HttpServer& http, const std::string& skinContent)
    {
        RoomScriptOptions options;
        options.balances = {{'R', kRealBalance}, {'P', kPlayBalance}};
        script = std::make_unique<RoomScript>(room, http, options);
        script->installLogin();
        // Tickets 11 and 13 are active and 13 expires a year sooner, so the panel must hold two
        // tickets with 13 first. Copying the request's id into srcMsgId is what ties the reply to
        // its request.
        room.addRule(RoomRule::on("GrantTicketListRequest").withReply([](const RoomMessage& request) {
            auto reply = ticketReply({ticket(11, 'A', "2099-01-01 00:00:00", 5000), ticket(12, 'U', "2099-01-01 00:00:00", 1),
                                      ticket(13, 'A', "2098-01-01 00:00:00", 250)});
            reply->uintHolder("srcMsgId").setValue(request.id);
            return reply;
        }));
        // Answers with two messages: the player details, which carry the balance, and then the
        // Result with the request's id. The details go first, so the new balance is on its way
        // before the request counts as answered.
        room.addRule(RoomRule::on("GetBalance").withReplies([this](const RoomMessage& request) {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            out.push_back(userDetails());
            auto result = GameRoom::create("Result");
            result->uintHolder("srcMsgId").setValue(request.id);
            out.push_back(std::move(result));
            return out;
        }));
        // The balance is read when the request arrives, so a change made by a test shows in every
        // later reply. Money in play exists for type 'R' alone; any other type gets the play
        // balance and zero.
        room.addRule(RoomRule::on("GetPlayerBalanceWithTableStacks").withReply([this](const RoomMessage& request) {
            auto reply = GameRoom::create("PlayerBalanceWithTableStacks");
            reply->uintHolder("srcMsgId").setValue(request.id);
            const int moneyType = request.message->valueHolder<int>("moneyType").value();
            reply->valueHolder<long long>("balance").setValue(moneyType == 'R' ? realBalance.load() : kPlayBalance);
            reply->valueHolder<long long>("tableStacks").setValue(moneyType == 'R' ? kRealInPlay : 0);
            return reply;
        }));
        copyTree(QString::fromStdString(skinContent), content);
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        // Written after the tree is copied, so it replaces the skin's own file. The lobby port
        // belongs to this run's room and can't be fixed in advance.
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) + "\nEnableWebSockets=false\n");
        manager = std::make_unique<Poker::cc::CAppManager>(&helper, utf8(appDir), home.path() + "/run");
        // The helper and the manager know each other: the manager got the helper's address on
        // construction, and the helper gets the manager here, before startApp can call on it.
        helper.setAppManager(manager.get());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(utf8(content + "skins/client/base"));
        {
            // The global strings are shared, so they are replaced under their lock. The braces
            // release it before the waits below, which run the event loop and with it code that
            // may want the same strings.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(utf8(content + "strings.txt"));
        }
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        // Login is sent once the state reports itself configured. The room's last messages are
        // printed on a timeout, to show how far the exchange got.
        ASSERT_TRUE(spin([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
        manager->login("alice", "secret", CStringUtf8(), '_', nullptr);
        // Being logged in is not enough: money lines stay hidden until the player's details have
        // been seen, so both are awaited.
        ASSERT_TRUE(spin([&] { return model->loginState().isLoggedIn() && manager->playerDetailsSeen(); }))
            << room.lastMessagesText();
    }

    // The script's details with the room's real-money balance as it stands now.
    std::unique_ptr<Poker::CMessage> userDetails() const
    {
        // Starts from the script's details and overwrites the 'R' entry in place; the other
        // currencies keep their scripted amounts. Both the GetBalance rule and a direct push use
        // it, which keeps the two in agreement.
        auto details = script->userDetails();
        using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& cash = details->holderAs<CashList>("cashInfoList");
        for (std::size_t i = 0; i < cash.count(); ++i)
            if (cash.at(i).m_mt == 'R')
                cash.at(i).m_ma = realBalance.load();
        return details;
    }

    // The panel on the parameter's back end in a shown host.
    IWalletPanel* openPanel(const CStringUtf8& node = CStringUtf8())
    {
        // The raw pointer is taken before the owner moves into host. Moving a unique_ptr does not
        // move the object, so it stays valid while host holds it.
        Poker::gui::IPokerDialog* dialog = nullptr;
        if (GetParam() == 0)
        {
            auto made = std::make_unique<Host<Poker::gui::CWidgetPokerDialog>>(hostNode);
            made->createTopLevel(nullptr);
            made->setFormRect(Poker::scl::CPosition(0, 0, 800, 600));
            made->showWindow(true);
            dialog = made.get();
            host = std::move(made);
        }
        else
        {
            auto made = std::make_unique<Host<Poker::gui::CQuickPokerDialog>>(hostNode);
            made->createTopLevel(nullptr);
            made->setFormRect(Poker::scl::CPosition(0, 0, 800, 600));
            made->showWindow(true);
            dialog = made.get();
            host = std::move(made);
        }
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(dialog);
        IWalletPanel* wallet = nullptr;
        // The callback makes the wallet and leaves its address in the local variable, so one
        // object is reached through two interfaces: IWalletPanel for the test and IPokerPanel for
        // showing and closing. If the cast or the creation fails, the panel is null and the caller
        // gets null too.
        panel = dialog->createPanel(
            dynamic_cast<Poker::scl::IWindow*>(dialog),
            [&]() -> Poker::gui::IPokerPanel* {
                wallet = Poker::forms::createWalletPanel(GetParam(), model, manager->notificationPump(), holder, nullptr,
                                                         node);
                return dynamic_cast<Poker::gui::IPokerPanel*>(wallet);
            },
            false, false);
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return nullptr;
        panel->showPanel();
        return wallet;
    }

    // May be called at any time and more than once, and TearDown does so after tests that have
    // already closed the panel. The isAlive check guards against deleting a panel that is already
    // gone, which a plain pointer can't tell.
    void closePanel()
    {
        if (panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel))
            delete panel;
        panel = nullptr;
    }

    // Tests liveness before touching the panel, because the pointer may outlast the object. A
    // panel that was destroyed and one that was merely hidden both read as not shown.
    bool panelShown() const
    {
        return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) && panel->panelWindow() != nullptr &&
               panel->panelWindow()->isValid() && panel->panelWindow()->isVisible();
    }

    // The host's native object tells the back end. A Quick window is given up to three seconds to
    // be exposed, and is grabbed even if that time runs out. An object of neither kind gives a
    // null image, which the caller has to check.
    QImage grabbed()
    {
        QObject* object = dynamic_cast<Poker::scl::IWindow*>(host.get())->object();
        if (auto* window = qobject_cast<QQuickWindow*>(object))
        {
            spin([window] { return window->isExposed(); }, 3000);
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->grab().toImage();
        return QImage();
    }

    // The rectangle of a control in the host's coordinates.
    QRect placeOf(Poker::scl::IWindow* control) const
    {
        // The control's rectangle is relative to the panel and the panel's to the host, so the
        // origins add up: a control at (10, 20) in a panel at (100, 50) is at (110, 70) in the
        // grabbed image.
        const Poker::scl::CPosition inPanel = control->windowRect();
        const Poker::scl::CPosition at = panel->panelWindow()->windowRect();
        return QRect(at.x + inPanel.x, at.y + inPanel.y, inPanel.width, inPanel.height);
    }

    // Pixels of the rectangle that differ from its first pixel's colour (text drawn on it).
    static int inkIn(const QImage& image, const QRect& rect)
    {
        // Clipped to the image first, so a control partly outside can't cause a read beyond it,
        // and one wholly outside counts as no ink.
        const QRect inside = rect.intersected(image.rect());
        if (inside.isEmpty())
            return 0;
        // The top-left pixel stands for the background, so the count makes sense where the text
        // does not reach that corner.
        const QRgb ground = image.pixel(inside.topLeft());
        int ink = 0;
        // Bounds are inclusive because QRect's bottom and right are the last pixels inside it.
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixel(x, y) != ground)
                    ++ink;
        return ink;
    }

    // Gives null when the wallet has no line of that money type. The row stays owned by the
    // wallet, so the pointer must not be used once the panel is closed.
    const Poker::forms::CWalletMoneyRow* row(IWalletPanel& wallet, std::int32_t type) const
    {
        for (const auto& each : wallet.moneyRows())
            if (each->moneyType == type)
                return each.get();
        return nullptr;
    }

    // Declared first and so destroyed last: the directory is still there while the members below,
    // the application among them, go away.
    QTemporaryDir home;
    QString appDir;
    QString content;
    Poker::main::CProgramLoginWindows loginWindows;
    // Declared after loginWindows, which it is built with, and before manager, which receives its
    // address. Reverse destruction then keeps each one alive as long as its user.
    Poker::main::CAppManagerHelper helper{loginWindows, Poker::main::AppManagerHelperWindows()};
    std::unique_ptr<Poker::cc::CAppManager> manager;
    std::unique_ptr<RoomScript> script;
    // The room's real-money balance: its details and its balance replies agree on it, so a reply
    // to a request made before a change cannot bring the old balance back after it.
    std::atomic<std::int64_t> realBalance{kRealBalance};
    std::unique_ptr<Poker::gui::IPokerDialog> host;
    // Not an owner. The panel may disappear on its own, so use goes through isAlive, as in
    // closePanel and panelShown.
    Poker::gui::IPokerPanel* panel = nullptr;
    // The test skin's plain host; the lobby's node on the default skin.
    const char* hostNode = "/wallet_host";
    bool savedSimpleSocket = false;
    bool savedInitialLogin = false;
    int savedIdiom = 0;
};

// A missing or invalid window gives a marker and not an empty string, so a check for empty text
// can't pass just because the label was never made.
std::string text(Poker::scl::IStatic* label)
{
    Poker::scl::IWindow* window = windowOf(label);
    return window != nullptr && window->isValid() ? str(window->text()) : std::string("<no window>");
}

// The first display asks once for the tickets, the balance and the currencies; the lines carry
// the room's balances and money in play, the tickets list the active ones; the labels are drawn.
TEST_P(WalletRoomTest, FirstDisplayAsksOnceAndShowsTheRoomsMoneyAndTickets)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startLoggedIn(room, http, zad::test::testSkinContentPath());
    // The login's own requests settle first.
    spinFor(1500);
    // Counted after the login has settled, so the differences below belong to the panel's first
    // display.
    const std::size_t tickets = lobbyCount(room, "GrantTicketListRequest");
    const std::size_t balances = lobbyCount(room, "GetBalance");
    const std::size_t currencies = lobbyCount(room, "GetCurrencyList");
    IWalletPanel* wallet = openPanel();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(spin([&] { return wallet->ticketCount() == 2; })) << room.lastMessagesText();
    // The tickets have arrived, but a second, unwanted request might still follow. This pause
    // gives it time to appear before the counts are compared.
    spinFor(300);
    EXPECT_EQ(lobbyCount(room, "GrantTicketListRequest"), tickets + 1);
    EXPECT_EQ(lobbyCount(room, "GetBalance"), balances + 1);
    // The data model skips the currency list while the login's is still pending.
    EXPECT_LE(lobbyCount(room, "GetCurrencyList"), currencies + 1);

    // The script's currencies are R and P: one line each, in-play only where the skin has it.
    ASSERT_EQ(wallet->moneyRows().size(), 2u);
    const Poker::forms::CWalletMoneyRow* real = row(*wallet, 'R');
    const Poker::forms::CWalletMoneyRow* play = row(*wallet, 'P');
    ASSERT_TRUE(real != nullptr && play != nullptr);
    // Money in play comes with a reply of its own, so it is awaited separately. Whole amounts lose
    // their decimals: 4200 gives "($42)", while 123456 keeps its cents.
    ASSERT_TRUE(spin([&] { return text(real->inPlayValue.get()) == "($42)"; })) << text(real->inPlayValue.get());
    EXPECT_EQ(text(real->caption.get()), "Real money");
    EXPECT_EQ(text(real->value.get()), "[$1234.56]");
    EXPECT_EQ(text(real->inPlayCaption.get()), "In play");
    // P has no caption key: the currency's name; and no in-play node.
    EXPECT_EQ(text(play->caption.get()), "Play chips");
    EXPECT_EQ(text(play->value.get()), "777000 chips");
    EXPECT_FALSE(windowOf(play->inPlayValue.get())->isValid());
    for (Poker::scl::IStatic* label : {real->caption.get(), real->value.get(), real->inPlayValue.get(), play->value.get()})
        EXPECT_TRUE(shown(windowOf(label)));

    // Active tickets only, the sooner first; the button counts them; the label of none is hidden.
    ASSERT_EQ(wallet->tickets().size(), 2u);
    // Ticket 13 expires in 2098 and ticket 11 in 2099, though the reply lists 11 first.
    EXPECT_EQ(wallet->tickets()[0].m_id, 13u);
    EXPECT_EQ(str(wallet->ticketsButton().buttonWindow()->text()), "Tickets: 2");
    EXPECT_FALSE(shown(windowOf(&wallet->noTicketsLabel())));
    EXPECT_TRUE(shown(wallet->ticketsList().listWindow()));
    Poker::scl::CTouchedListViewCellData cell;
    wallet->fillCell(&wallet->ticketsList(), 0, 0, false, cell);
    EXPECT_EQ(str(cell.item("leftText")->text), "T13 - 250");
    // The remaining time depends on the clock, so the fixed start alone is checked; rfind with
    // position 0 is a starts-with test.
    EXPECT_EQ(str(cell.item("leftSubText")->text).rfind("Left: ", 0), 0u) << str(cell.item("leftSubText")->text);
    EXPECT_FALSE(cell.item("leftImage")->image.isNull());
    // 120 / 40: three rows would fit, two tickets are held.
    EXPECT_EQ(wallet->getCellCount(&wallet->ticketsList()), 2);

    // Drawn: the value labels hold ink in their places.
    spinFor(200);
    const QImage image = grabbed();
    ASSERT_FALSE(image.isNull());
    // A label with no text drawn would be one flat colour and give 0. The small threshold proves
    // that something is drawn without depending on the font.
    EXPECT_GT(inkIn(image, placeOf(windowOf(real->value.get()))), 10);
    EXPECT_GT(inkIn(image, placeOf(windowOf(real->inPlayValue.get()))), 10);
    EXPECT_GT(inkIn(image, placeOf(windowOf(play->value.get()))), 10);
}

// Player details (16) and the currency list (79) redraw the lines from the player state.
TEST_P(WalletRoomTest, BalancesAreRedrawnOnDetailsAndCurrencyList)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startLoggedIn(room, http, zad::test::testSkinContentPath());
    IWalletPanel* wallet = openPanel();
    ASSERT_NE(wallet, nullptr);
    const Poker::forms::CWalletMoneyRow* real = row(*wallet, 'R');
    ASSERT_NE(real, nullptr);
    ASSERT_TRUE(spin([&] { return text(real->value.get()) == "[$1234.56]"; })) << text(real->value.get());

    Poker::cdm::CClientDataModel* model = manager->dataModel();
    // The room's balance changes and it sends the details. The panel's first display still has
    // balance requests on their way (the details themselves ask for the money in play): their
    // replies come after the push and tell the new balance too, as a real room's would.
    realBalance = 99;
    room.push("lobby", userDetails());
    EXPECT_TRUE(spin([&] { return text(real->value.get()) == "[$0.99]"; })) << text(real->value.get());

    // A currency list redraws too. The balance requests still on their way are answered first:
    // their replies, made before the change, would bring the old balance back under the redraw.
    const std::uint32_t balanceRequests[] = {GameRoom::create("GetBalance")->type(),
                                             GameRoom::create("GetPlayerBalanceWithTableStacks")->type()};
    // Waits until neither type is pending. The seconds argument is merely an output the call
    // requires and is not used.
    ASSERT_TRUE(spin([&] {
        double seconds = 0;
        for (const std::uint32_t type : balanceRequests)
            if (model->lobbyDispatcher().isRequestPending(type, seconds))
                return false;
        return true;
    })) << room.lastMessagesText();
    // Changes the player state directly while the room still says 99, so the new text can come
    // from a redraw alone and not from a reply.
    model->playerState().setBalance('R', 250000);
    // Handled by a direct call, and the text is checked right after without a wait: the redraw has
    // to finish inside the call. The amount 250000 gives "[$2500]".
    panel->panelDialog()->handleNotification(Poker::cdm::CNotification(79, 0, nullptr));
    EXPECT_EQ(text(real->value.get()), "[$2500]");
}

// A press beside the text background hides the panel, one on it does not; a logout hides it.
TEST_P(WalletRoomTest, PressesBesideTheTextBackgroundAndALogoutHideThePanel)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startLoggedIn(room, http, zad::test::testSkinContentPath());
    IWalletPanel* wallet = openPanel();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(spin([&] { return panelShown(); }));
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    ASSERT_NE(form, nullptr);
    const Poker::scl::CPosition background = windowOf(&wallet->textBackground())->windowRect();
    // Two presses inside the background, one 5 pixels from its top-left corner and one 2 pixels
    // from its right edge, so the edge itself is tested too. The pause after them lets a hide that
    // runs over several events show itself.
    form->onMouseDown(Poker::scl::CPoint(background.x + 5, background.y + 5), true, false);
    form->onMouseDown(Poker::scl::CPoint(background.x + background.width - 2, background.y + 40), false, true);
    spinFor(400);
    EXPECT_TRUE(panelShown());
    // Five pixels below the bottom edge but within its width, so the vertical bound alone decides.
    form->onMouseDown(Poker::scl::CPoint(background.x + 5, background.y + background.height + 5), true, false);
    EXPECT_TRUE(spin([&] { return !panelShown(); }));
    // Needed before openPanel runs again: that call replaces both the host and the panel pointer,
    // and the first panel must be gone before its host is.
    closePanel();

    wallet = openPanel();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(spin([&] { return panelShown(); }));
    // The state changes before the notification is delivered, because the notification itself
    // carries no data and the receiver has to look the state up.
    manager->dataModel()->loginState().setLoggedIn(false);
    panel->panelDialog()->handleNotification(Poker::cdm::CNotification(15, 0, nullptr));
    EXPECT_TRUE(spin([&] { return !panelShown(); }));
}

// Before the player's details every line is hidden and empty; the phone node is its own.
TEST_P(WalletRoomTest, LinesWaitForThePlayersDetails)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startLoggedIn(room, http, zad::test::testSkinContentPath());
    // A player change that finds nobody logged in clears the application's details flag.
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    // The order makes a state that is hard to reach otherwise: logged out, notified so that the
    // details flag is cleared, then logged in again without a notification. The player is then
    // logged in with no details seen.
    model->loginState().setLoggedIn(false);
    manager->handleNotification(Poker::cdm::CNotification(15, 0, nullptr));
    ASSERT_FALSE(manager->playerDetailsSeen());
    model->loginState().setLoggedIn(true);
    // Must come before openPanel, which is called without a node here, so the panel picks one by
    // the idiom when it is made. TearDown restores the old idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    IWalletPanel* wallet = openPanel();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(str(wallet->nodeName()), "/wallet_panel_xphone");
    ASSERT_FALSE(wallet->moneyRows().empty());
    for (const auto& each : wallet->moneyRows())
    {
        // The cast prints the money type as its letter, not as a number.
        EXPECT_FALSE(shown(windowOf(each->value.get()))) << static_cast<char>(each->moneyType);
        EXPECT_EQ(text(each->value.get()), "") << static_cast<char>(each->moneyType);
    }
}

// A window of the table skin: the owner whose skin the table's wallet reads.
class TableSkinOwner : public Host<Poker::gui::CWidgetPokerDialog>
{
public:
    // Loads the table skin into members of its own and leaves the global client skin alone. The
    // test can then tell which of the two the wallet reads.
    TableSkinOwner() : Host<Poker::gui::CWidgetPokerDialog>("/wallet_host")
    {
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/table/base").c_str());
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        m_strings.bundle.load(Poker::gui::joinPaths(root, "strings.txt"));
    }
    Poker::gui::CResLoader& getResLoader() override { return m_loader; }
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }

private:
    Poker::gui::CResFSDataProvider m_provider;
    // Takes the provider's address, so m_provider has to stay declared above it: it is then
    // constructed first and destroyed last.
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    mutable CStringBundleHolder m_strings;
};

// The table's wallet reads its node and texts from the table window's skin.
TEST_P(WalletRoomTest, TheTablesWalletReadsTheWindowsSkin)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startLoggedIn(room, http, zad::test::testSkinContentPath());
    // Declared before the wallet, so it outlives it. No window is created for it, since the test
    // asks it for skin data alone.
    TableSkinOwner owner;
    // The client skin lacks the node: only the owner's skin has it.
    ASSERT_FALSE(Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode("/wallet_table_panel"));
    // Here the holder is null and the owner is given, the reverse of openPanel. That is what makes
    // the wallet read the owner's skin.
    std::unique_ptr<IWalletPanel> wallet(Poker::forms::createWalletPanel(
        GetParam(), manager->dataModel(), manager->notificationPump(), nullptr, &owner, "/wallet_table_panel"));
    ASSERT_NE(wallet, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(wallet.get());
    // Compares addresses: the wallet must use the owner's own loader, not another one that happens
    // to hold the same nodes.
    EXPECT_EQ(&dialog->getResLoader(), &owner.getResLoader());
    EXPECT_EQ(str(dialog->getString("dlg.wallet-panel.btn-account")), "Account");
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/wallet_table_panel");
}

// The values 0 and 1 are both the choice in openPanel and the kind passed to the factory. The name
// function makes test names end in Widgets or Quick, not in a bare index.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, WalletRoomTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return info.param == 0 ? std::string("Widgets") : std::string("Quick");
                         });

TEST(WalletFactory, OnlyTheTwoBackEndsAreMade)
{
    // Tries the values just outside the valid 0 and 1, and one further off. An unknown kind must
    // give null before any of the null arguments is needed.
    for (const std::int32_t kind : {-1, 2, 7})
        EXPECT_EQ(Poker::forms::createWalletPanel(kind, nullptr, nullptr, nullptr, nullptr, CStringUtf8()), nullptr)
            << kind;
}

}  // namespace
