// The VIP status dialog at the scripted room, on the default skin: the level lines of the rate
// table with the month's last day, amounts out of 64-bit range, a table longer than the skin's
// line nodes or shorter than at the last opening, the information link, and the logout that
// closes it.
#include "account/vip_status_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/clock.h"
#include "base/date_time.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "scl/image_list.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_certs.h"
#include "utils/skinned/formatter_model.h"

namespace
{

using Poker::forms::CVipLevelLine;
using Poker::forms::CVipStatusDialog;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// Root of the client's content; the fixture loads the base skin and the string table from below
// it, so both must exist at the path compiled in.
const std::string kContent = ZAD_CLIENT_CONTENT;
// Largest 64-bit amount; multiplied by a factor of 100 it no longer fits, and with a factor of 1
// it just does.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// ---- The rules ----

TEST(VipLastDayOfMonth, AddsDaysUntilTheMonthChangesAndKeepsTheTime)
{
    // Each pair is the moment passed in and the answer expected. February appears twice because
    // its length varies: 28 days in 2026, 29 in the leap year 2028. The last pair sits at the edge
    // of a signed 32-bit time, which ends at 03:14:07 on 2038-01-19, so midnight of that day still
    // fits and midnight of the next does not.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-31 10:00:00", "2026-12-31 10:00:00"},  // the last day itself
        {"2027-01-01 10:00:00", "2027-01-31 10:00:00"},  // the first of a 31-day month
        {"2026-04-30 23:59:59", "2026-04-30 23:59:59"},
        {"2026-04-01 00:00:00", "2026-04-30 00:00:00"},
        {"2026-02-10 08:30:00", "2026-02-28 08:30:00"},
        {"2028-02-01 08:30:00", "2028-02-29 08:30:00"},
        // Past the 32-bit clock the next day has no date: the day itself answers.
        {"2038-01-19 00:00:00", "2038-01-19 00:00:00"},
    };
    for (const auto& [now, last] : cases)
        EXPECT_EQ(str(Poker::forms::vipLastDayOfMonth(CStringUtf8(now))), last) << now;
}

// Calls the rule directly with plain numbers, without a dialog or a room, so the limits of the
// arithmetic can be reached with values no login would bring.
TEST(VipLevelLine, TheRuleAndTheAmountWorkedOutIn128Bits)
{
    using Kind = CVipLevelLine::Kind;
    struct Case
    {
        CRateTableItem item;
        std::int32_t rate;
        // Balance in the currency's smallest units, whereas the item's amountFrom is in whole
        // units; factor converts between them, so 12000 with factor 100 stands for 120.00.
        std::int64_t balance;
        std::int64_t factor;
        Kind kind;
        bool hasAmount;
        std::int64_t amount;
    };
    // The rows pin down this order: an amountFrom of zero or less gives kInitial whatever the
    // level; otherwise a level up to and including the rate gives kPrevious with amountFrom *
    // factor, and a higher level gives kNext with amountFrom * factor - balance. Silver gives 500
    // * 100 = 50000, gold 2000 * 100 - 12000 = 188000. In the last row, 4000000000 read as a
    // signed 32-bit number would turn negative and wrongly count as reached.
    const Case cases[] = {
        // The worked example: levels from 0, 500 and 2000, a level-2 player holding 120.00.
        {{1, 0, "pr.bronze"}, 2, 12000, 100, Kind::kInitial, false, 0},
        {{2, 500, "pr.silver"}, 2, 12000, 100, Kind::kPrevious, true, 50000},
        {{3, 2000, "pr.gold"}, 2, 12000, 100, Kind::kNext, true, 188000},
        {{3, -5, "pr.gold"}, 0, 0, 100, Kind::kInitial, false, 0},
        // Already past the amount but not the level: a negative amount still to collect.
        {{3, 10, "pr.gold"}, 1, 5000, 100, Kind::kNext, true, -4000},
        // Out of 64 bits: no amount, never a saturated one.
        {{3, kMax, "pr.gold"}, 1, 0, 100, Kind::kNext, false, 0},
        {{3, kMax, "pr.gold"}, 5, 0, 100, Kind::kPrevious, false, 0},
        {{3, kMax, "pr.gold"}, 1, 0, 1, Kind::kNext, true, kMax},
        {{3, kMax, "pr.gold"}, 1, -1, 1, Kind::kNext, false, 0},
        {{3, kMax / 100, "pr.gold"}, 1, std::numeric_limits<std::int64_t>::min(), 100, Kind::kNext, false, 0},
        // A level beyond the signed rates is above every rate.
        {{4000000000u, 1, "x"}, std::numeric_limits<std::int32_t>::max(), 0, 100, Kind::kNext, true, 100},
    };
    for (const Case& c : cases)
    {
        const CVipLevelLine line = Poker::forms::vipLevelLine(c.item, c.rate, c.balance, c.factor);
        // Compared as integers so that a failure prints readable numbers for the kind.
        EXPECT_EQ(static_cast<int>(line.kind), static_cast<int>(c.kind)) << c.item.amountFrom;
        // Fatal on purpose: the amount is dereferenced below, which needs the optional to hold a
        // value.
        ASSERT_EQ(line.amount.has_value(), c.hasAmount) << c.item.amountFrom << " " << c.balance;
        if (c.hasAmount)
        {
            EXPECT_EQ(*line.amount, c.amount) << c.item.amountFrom;
        }
    }
}

// ---- At the scripted room ----

class Opened : public QObject
{
    Q_OBJECT
public slots:
    // Reached by its name through QDesktopServices::setUrlHandler, so it has to remain a slot
    // named "open" that takes one QUrl.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// Turns the table into the XML elements that configure() puts inside rate-table. Names go in as
// they are, without escaping, so a test's names must not contain quotes, ampersands or angle
// brackets.
std::string rateItems(const std::vector<CRateTableItem>& table)
{
    std::string items;
    for (const CRateTableItem& item : table)
        items += "<rate-item level=\"" + std::to_string(item.level) + "\" amount-from=\"" +
                 std::to_string(item.amountFrom) + "\" name=\"" + item.name.c_str() + "\"/>";
    return items;
}

// Brings up an application manager logged in at a scripted room, then lets a test choose table,
// clock and dialog. Besides its own members it changes process-wide state: the time zone,
// configuration, screen size, formatter model, test clock and level names. TearDown has to put
// these back so the next test does not inherit them.
class VipStatusRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure())
            return;
        // The month's last day is shown in local time: the test's days are UTC days.
        oldTz = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
        // Kept apart from the saved text because an unset TZ and an empty one are different
        // states, and TearDown restores whichever it was.
        hadTz = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library reread TZ; changing the variable alone may leave the earlier zone in
        // force.
        tzset();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        // model() dereferences this pointer, so nothing below may run without it.
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((kContent + "/skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((kContent + "/strings.txt").c_str()));
        }
        manager->notificationPump()->release();
        // The formatter keeps a bare pointer to the manager's data model, which is why TearDown
        // clears it before destroying the manager.
        Poker::utils::setFormatterModel(&model());

        RoomScriptOptions options;
        // Balances are in smallest units: with the two decimals given to currency 'A' below, 12000
        // is shown as 120 points.
        options.balances = {{'R', 150000}, {'P', 1000000}, {'A', 12000}};
        options.currencies.push_back({3, 'A', "mt.money-18", "VIP points", "VPT", 2, "%1"});
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // Each step of the login arrives asynchronously, so the events are run until the state is
        // seen or five seconds pass. The room's last messages are printed on failure to show how
        // far the exchange got.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        ASSERT_TRUE(spinUntil([&] { return model().playerState().getBalance('A') == 12000; }, 5000));
        // The precision is waited for as well as the balance: the texts and amounts expected later
        // depend on two decimals.
        ASSERT_TRUE(spinUntil([&] { return model().currencies().currencyByMoneyType('A').prec() == 2; }, 5000));
        // The player's details of the login are in: the level is the test's from here on.
        spinFor(200);
        // Level 2 makes Silver the current level. The list set next supplies the display names,
        // matched to the level by number and to a table item by its "pr." name.
        model().playerState().setPlayerRate(2);
        ::PlayerRate.setItems({{1, "pr.bronze", "Bronze"}, {2, "pr.silver", "Silver"}, {3, "pr.gold", "Gold"}});
    }
    void TearDown() override
    {
        // An empty function removes the fixed clock a test may have installed.
        zad::base::clock::setUtcClockForTests({});
        // The dialog goes first because it was given pointers to the manager's data model and
        // notification pump.
        dialog.reset();
        // Deletions queued with deleteLater wait for an event loop; running them here destroys
        // those objects while the manager still exists. The same call further down handles what
        // the later resets have queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::utils::setFormatterModel(nullptr);
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        ::PlayerRate.setItems({});
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // Valid from initDataModel() in SetUp until the manager is reset in TearDown.
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The room's configuration with this rate table and information address.
    void configure(const std::vector<CRateTableItem>& table, const std::string& infoUrl = std::string())
    {
        // With an empty address the option is left out altogether rather than written with an
        // empty value. Loading again replaces the earlier table, and a dialog that is already open
        // takes up the new one at its next refresh.
        std::string text = "<mini-config><custom-options>";
        if (!infoUrl.empty())
            text += "<option name=\"VIPStatusInfoURL\" value=\"" + infoUrl + "\" use-in-client=\"true\"/>";
        text += "</custom-options><rate-table>" + rateItems(table) + "</rate-table></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model().miniConfig().load(document.root());
    }

    static void setUtcNow(const char* dateTime)
    {
        std::tm fields = zad::base::parseDateTime(CStringUtf8(dateTime));
        // timegm reads the fields as UTC whatever the time zone, where mktime would read them as
        // local time.
        const std::int64_t seconds = static_cast<std::int64_t>(timegm(&fields));
        // The seconds are captured by value, so the clock stands still at this moment until it is
        // set again.
        zad::base::clock::setUtcClockForTests([seconds] { return seconds; });
    }

    // Table and clock should be set before the call, as the lines are made while the dialog opens.
    // The returned reference is good until the dialog member is reset or open() is called again.
    CVipStatusDialog& open()
    {
        auto* made = new CVipStatusDialog(&model(), manager->notificationPump());
        dialog.reset(made);
        // The unique_ptr owns the dialog; if the dialog also deleted itself on closing, it would
        // be destroyed twice.
        made->setAutoDelete(false);
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return *made;
    }

    static std::vector<std::string> lines(const CVipStatusDialog& d)
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < d.lineCount(); ++i)
            texts.push_back(str(d.lineInfo(i).text()));
        return texts;
    }

    const std::vector<CRateTableItem> kWorked{{1, 0, "pr.bronze"}, {2, 500, "pr.silver"}, {3, 2000, "pr.gold"}};

    // Declaration order matters, since members are destroyed in reverse: the script uses the room
    // and the HTTP server, and the manager holds the helper's address, so each user is declared
    // after what it uses.
    GameRoom room{{RoomScript::lobbyServer()}};
    HttpServer http;
    std::unique_ptr<RoomScript> script;
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::gui::IPokerDialog> dialog;
    // Read when the fixture is constructed, before SetUp switches the setting on, so TearDown can
    // restore the original value.
    bool simpleSocket = config()->enableSimpleSocket();
    std::string oldTz;
    bool hadTz = false;
};

TEST_F(VipStatusRoomTest, TheWorkedExampleWithTheMonthsLastDay)
{
    configure(kWorked);
    setUtcNow("2027-01-01 12:00:00");
    CVipStatusDialog& d = open();
    ASSERT_TRUE(d.isValid());
    // Amounts in the points' currency (two decimals, whole amounts without them).
    QWidget* widget = qobject_cast<QWidget*>(d.object());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle().toStdString(), "VIP status");
    EXPECT_EQ(str(d.currentLevel().text()), "Silver");
    EXPECT_EQ(str(d.monthAmount().text()), "120 points");
    // The date in the skin's day format ("d/MMM/yy", fitted to the locale).
    const std::string lastOfJanuary = str(d.formatDateTime(CStringUtf8("2027-01-31 12:00:00"), "d/MMM/yy"));
    // Guards the comparison below: were the formatted date empty or wrong, the same text would
    // appear on both sides and the lines would still match.
    EXPECT_NE(lastOfJanuary.find("31"), std::string::npos) << lastOfJanuary;
    // Silver equals the player's level and so counts as reached. Gold needs 2000 * 100 - 12000 =
    // 188000 smallest units, shown as 1880.
    EXPECT_EQ(lines(d), (std::vector<std::string>{"Every player starts at this level.", "Reached from 500 points.",
                                                  "Collect 1880 more points by " + lastOfJanuary +
                                                      " to reach Gold."}));
    // Each line shows its level's picture with the level's name; the current level's too.
    for (std::size_t i = 0; i < d.lineCount(); ++i)
    {
        EXPECT_TRUE(d.linePicture(i).images().isValid()) << i;
        const std::string name = std::vector<std::string>({"Bronze", "Silver", "Gold"})[i];
        // The angle brackets show that the name stands as an element's whole text in the tooltip's
        // markup, not merely somewhere within a longer word.
        EXPECT_NE(str(d.linePicture(i).toolTip()).find(">" + name + "<"), std::string::npos) << i;
    }
    EXPECT_NE(str(d.currentPicture().toolTip()).find(">Silver<"), std::string::npos);

    // On the month's last day that day; a new balance (16) and a new level show at once.
    setUtcNow("2026-12-31 12:00:00");
    model().playerState().setBalance('A', 25000);
    model().playerState().setPlayerRate(1);
    // Handed straight to the dialog instead of through the pump, so the texts can be checked right
    // after the call.
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerDetails));
    EXPECT_EQ(str(d.currentLevel().text()), "Bronze");
    EXPECT_EQ(str(d.monthAmount().text()), "250 points");
    const std::string lastOfDecember = str(d.formatDateTime(CStringUtf8("2026-12-31 12:00:00"), "d/MMM/yy"));
    // At level 1 both higher levels are still ahead: 50000 - 25000 leaves 250 points for Silver,
    // 200000 - 25000 leaves 1750 for Gold.
    EXPECT_EQ(lines(d), (std::vector<std::string>{"Every player starts at this level.",
                                                  "Collect 250 more points by " + lastOfDecember + " to reach Silver.",
                                                  "Collect 1750 more points by " + lastOfDecember + " to reach Gold."}));
    // A level beyond the skin's names shows the empty name.
    model().playerState().setPlayerRate(9);
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTGameOptionsChanged));
    EXPECT_EQ(str(d.currentLevel().text()), "");
}

TEST_F(VipStatusRoomTest, AmountsBeyond64BitsShowNoAmountAndAnUnknownNameTheDefaultText)
{
    // kMax times 100 does not fit in 64 bits, so the line has no amount and its text says "none".
    // The name "pr.unknown" has no translation here, and the part after the prefix is shown
    // instead.
    configure({{1, 0, "pr.bronze"}, {3, kMax, "pr.unknown"}});
    setUtcNow("2026-06-15 12:00:00");
    CVipStatusDialog& d = open();
    ASSERT_EQ(d.lineCount(), 2u);
    EXPECT_EQ(str(d.lineInfo(1).text()), "Collect none more points by " +
                                             str(d.formatDateTime(CStringUtf8("2026-06-30 12:00:00"), "d/MMM/yy")) +
                                             " to reach unknown.");
    // Raising the player to level 3 turns the same item from one to be reached into one already
    // reached, which tests the missing amount in the other sentence too.
    model().playerState().setPlayerRate(3);
    d.updateStatus();
    EXPECT_EQ(str(d.lineInfo(1).text()), "Reached from none points.");
}

TEST_F(VipStatusRoomTest, ItemsBeyondTheSkinsLineNodesGetNoLineAndAShorterTableRemovesLines)
{
    // The default skin has four line nodes: a table of thousands of items makes four lines.
    std::vector<CRateTableItem> many;
    for (std::uint32_t i = 1; i <= 3000; ++i)
        many.push_back({i, static_cast<std::int64_t>(i) * 100, "pr.gold"});
    configure(many);
    {
        CVipStatusDialog& d = open();
        ASSERT_TRUE(d.isValid());
        EXPECT_EQ(d.lineCount(), 4u);
        QWidget* widget = qobject_cast<QWidget*>(d.object());
        ASSERT_NE(widget, nullptr);
        // Counts child widgets as well as lines, so that widgets created for the other 2996 items
        // would be noticed even if lineCount() stayed at four.
        EXPECT_LT(widget->findChildren<QWidget*>().size(), 40);
        dialog.reset();
    }
    // A shorter table at the next opening: fewer lines, and the surplus statics are gone.
    configure({{1, 0, "pr.bronze"}, {2, 500, "pr.silver"}});
    CVipStatusDialog& d = open();
    ASSERT_EQ(d.lineCount(), 2u);
    // While open, a shorter table empties the surplus lines at the next refresh.
    configure({{1, 0, "pr.bronze"}});
    // The second line keeps its place with an empty text: a refresh does not lower the line count,
    // while a new opening does.
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerDetails));
    EXPECT_EQ(lines(d), (std::vector<std::string>{"Every player starts at this level.", ""}));
    // An empty table: no lines.
    dialog.reset();
    configure({});
    EXPECT_EQ(open().lineCount(), 0u);
}

TEST_F(VipStatusRoomTest, TheInformationLinkOpensOnlyWebAddresses)
{
    Opened opened;
    // Sends https addresses to the recorder instead of the system's browser. The file scheme is
    // caught as well, so that opening such an address would show up as a second entry.
    QDesktopServices::setUrlHandler("https", &opened, "open");
    QDesktopServices::setUrlHandler("file", &opened, "open");
    configure(kWorked, "https://room.example.com/vip");
    {
        CVipStatusDialog& d = open();
        EXPECT_TRUE(d.onHyperLinkClicked(&d.infoLink()));
        // Gives an opening that was queued rather than made at once time to reach the recorder.
        spinFor(50);
        ASSERT_EQ(opened.urls.size(), 1u);
        EXPECT_EQ(opened.urls[0].toString().toStdString(), "https://room.example.com/vip");
        // The dialog stays open.
        EXPECT_TRUE(d.isValid());
        dialog.reset();
    }
    configure(kWorked, "file:///etc/passwd");
    CVipStatusDialog& d = open();
    // The click still reports true for a file address; what shows the refusal is the unchanged
    // count of one at the end.
    EXPECT_TRUE(d.onHyperLinkClicked(&d.infoLink()));
    spinFor(50);
    // The recorder is a local object, so the handlers that point to it are removed before it goes
    // out of scope.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(opened.urls.size(), 1u);
}

TEST_F(VipStatusRoomTest, LoggingOutClosesTheModalRun)
{
    configure(kWorked);
    bool seen = false;
    // Has to be scheduled before the dialog runs, because runVipStatusDialog() blocks until the
    // dialog closes; the callback then fires inside its event loop. It notes whether the window is
    // visible before ending the session, so a dialog that never appeared cannot pass for one
    // closed by the logout.
    QTimer::singleShot(100, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            seen = seen || (widget->isVisible() && widget->windowTitle() == "VIP status");
        // The room ends the session (code 5): the player is logged out.
        auto ended = GameRoom::create("Result");
        ended->uintHolder("srcMsgId").setValue(0);
        ended->valueHolder<int>("resultCode").setValue(5);
        ended->valueHolder<int>("resultCodeExt").setValue(-1);
        room.push("lobby", std::move(ended));
    });
    // Ends the run by itself if the logout did not.
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    // Closing by window title is needed because the modal run gives the test no pointer to its
    // dialog. Without this a missed logout would hang the whole test program instead of failing
    // one test.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == "VIP status")
                widget->close();
    });
    // Eight seconds leave ample room after the push at 100 ms, so on a normal run the call below
    // returns long before the guard fires.
    guard.start(8000);
    Poker::forms::runVipStatusDialog(nullptr, &model(), manager->notificationPump());
    EXPECT_TRUE(seen);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(model().loginState().isLoggedIn());
}

}  // namespace

#include "vip_status_dialog_test.moc"
