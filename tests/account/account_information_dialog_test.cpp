// The account information dialog on the test skin's "/account-information-dialog" with the
// application object of the program and the web API served over https from a loopback server:
// the profile requests and what their replies show, the status and favourite-hand posts, the
// avatar download, the trophies strip, the card picker beside the panel, and the rules the web
// side reads replies by.
#include "account/account_information_dialog.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "account/account_information_panel.h"
#include "account/deck_cards_panel.h"
#include "account/player_profile.h"
#include "account/tournament_trophies_panel.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/money_format.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/widget_form.h"
#include "scl/qt_view_stack_animator_base.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"
#include "services/service_address.h"
#include "services/web_services_data_item.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::forms::IAccountInformationDialog;
using Poker::forms::IAccountInformationPanel;
using Poker::forms::IDeckCardsPanel;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// The fixture gives this id to the player state, which makes it the signed-in player. Opening the
// dialog for it asks for "/api/users/me", while another id such as 77 is asked for as
// "/api/users/77/profile".
constexpr std::uint32_t kOwnId = 501;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Polls while running the event loop, because the client works on this thread and a plain sleep
// would keep its requests and replies from moving. The condition is tested ahead of the clock, so
// one that already holds returns true without processing an event. A timeout gives false, which
// the tests turn into a failure with ASSERT_TRUE.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The condition never holds, so the full time passes with events running. Tests use it ahead of
// checks that something did not happen, such as a second post, to give the unwanted event time to
// show itself.
void spinFor(int milliseconds)
{
    spinUntil([] { return false; }, milliseconds);
}

// Saved under $ZAD_PICTURES for a look.
void keepPicture(const QImage& picture, const QString& name)
{
    // The folder and the name are joined with nothing between them, so the variable's value has to
    // end in a slash. With the variable unset or empty nothing is written, and the tests' results
    // do not depend on it.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

// One flat colour in a lossless format: the middle pixel of the decoded picture is exactly the
// colour given here, so tests can compare colours for equality, also after the picture was scaled.
std::string png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The colour in the middle of a static's shown picture.
QColor middleOf(Poker::scl::IStatic* label)
{
    // A missing label, a label with no picture and a null picture all give an invalid QColor. That
    // compares unequal to the valid colours the tests expect, so a picture that is not there fails
    // the comparison instead of crashing it.
    if (label == nullptr || label->images().isEmpty())
        return QColor();
    const QImage image = label->images().at(0, 0).pixmap().toImage();
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

std::string textOf(IAccountInformationPanel& panel, const char* node)
{
    Poker::scl::IStatic* label = panel.label(node);
    if (label == nullptr || label->staticWindow() == nullptr || !label->staticWindow()->isValid())
        return "<none>";
    return str(label->staticWindow()->text());
}

Poker::CCountryInfo country(std::uint32_t id, const char* iso, const char* name)
{
    Poker::CCountryInfo info;
    info.m_id = id;
    info.m_isoCode = iso;
    info.m_name = name;
    return info;
}

// A profile reply of the web API with the given "attributes" members (JSON text).
std::string profileReply(const std::string& attributes)
{
    // The members are spliced in as raw text, so callers write the quotes and commas themselves.
    // That lets a test send values of the wrong kind, such as a count of "lots".
    return "{\"data\":{\"type\":\"users\",\"id\":\"1\",\"attributes\":{" + attributes + "}}}";
}

class AccountInformationTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base's SetUp leaves that function but not this one, so it is
        // asked for here before anything is built on the home folder and settings the base
        // prepared.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        initValueTextConverters();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-7");
        // Paths without a route get a 404. The server has to be started before the configuration
        // below is written, since the port it listens on becomes part of the web API's address.
        http = std::make_unique<HttpServer>(HttpAnswer::respond(404, ""),
                                            zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        // The web API's address reaches the client through a mini config, as an option usable in
        // the client. It ends in "/api/", and the requests of the tests arrive below that path,
        // for example at "/api/users/me".
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"webApiUrl\" value=\"" +
                                    http->url("/api/") +
                                    "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        model().miniConfig().load(document.root());
        const std::string content = zad::test::testSkinContentPath();
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
        Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            CStringUtf8((content + "skins/cards/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is loaded under its own lock. Its
            // strings are where titles such as "Favourite hand" come from.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((content + "strings.txt").c_str()));
        }
        model().playerState().setPlayerId(kOwnId);
        Poker::cdm::CUserAccountInfo account;
        // Country 5 is what a reply with country id 0 falls back to. Country 7 in the list below
        // is there to be found by its name.
        account.countryId = 5;
        model().playerState().setAccountInfo(account);
        model().countries().setCountries({country(5, "DE", "Germany"), country(7, "US", "United States")});
        // Pictures come from https servers; the loopback server stands for the room's own.
        Poker::cc::setPlainHttpAllowedForTests(0);
        // The routes common to the tests. A test that needs another profile replaces the route
        // before it calls open(), because the profile is requested as soon as the dialog's events
        // run.
        http->route("/api/users/me", HttpAnswer::respond(200, profileReply(fullProfile())));
        http->route("/api/users/me/status", HttpAnswer::respond(200, "{}"));
        http->route("/api/users/me/favorite-hand", HttpAnswer::respond(200, "{}"));
    }
    void TearDown() override
    {
        // A test that ends early at a failed ASSERT leaves its dialog open. It is deleted ahead of
        // the manager, because it was given the manager's data model and notification pump.
        if (IAccountInformationDialog* open = Poker::forms::openAccountInformationDialog())
            delete open->pokerDialog();
        manager.reset();
        http.reset();
        // Objects released with deleteLater() wait for an event loop that a test does not return
        // to, and processEvents() called from outside a loop leaves them alone. Sending the
        // deferred deletions by hand keeps them from reaching into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // This and the screen size are settings of the process, not of the fixture, so they are
        // put back for the tests that follow.
        Poker::cc::setPlainHttpAllowedForTests(-1);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    static std::string fullProfile()
    {
        // The values are picked for their edge cases: a status with tags, a hand with a blank
        // entry, an empty display name ahead of a nick, an empty jackpot and a country name that
        // disagrees with id 0. The money keys are character codes, 82 for 'R' and 80 for 'P'; the
        // entry under 84 is passed over in both amounts that have one, so the pot shows 123456 and
        // the tournament cash 250000.
        return "\"status\":\"<b>Bluffing</b> since 1999\",\"register-stamp\":\"2021-03-15T10:20:30Z\","
               "\"biggest-cash-game-pot-won\":{\"84\":\"500\",\"82\":\"123456\"},"
               "\"biggest-tournament-cash\":{\"84\":\"700\",\"80\":\"250000\"},"
               "\"biggest-jackpot-won\":{},"
               "\"favorite-hand\":\"12; ;33\",\"best-hand-ever\":\"48;44;40\","
               "\"displayName\":\"\",\"nick\":\"Lucky Ann\",\"country\":\"united states\",\"country-id\":0";
    }

    // Makes the dialog and shows it in a window of its own. While a dialog is open the same one
    // comes back whatever the arguments, so a test that calls this in a loop has to delete the
    // dialog at the end of each round.
    IAccountInformationDialog& open(std::uint32_t playerId = kOwnId, const char* name = "",
                                    const char* level = "Gold")
    {
        IAccountInformationDialog* made =
            Poker::forms::showAccountInformationDialog(&model(), manager->notificationPump(), playerId, 0, level, name);
        made->form()->createTopLevel(nullptr);
        made->form()->bringToFront(true);
        return *made;
    }

    IAccountInformationPanel& panelOf(IAccountInformationDialog& dialog)
    {
        IAccountInformationPanel* panel = dialog.accountPanel();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a reference.
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Waits until the panel took a reply over and nothing is under way.
    bool settled(IAccountInformationPanel& panel)
    {
        // Both fields are needed, since a post is tracked through the operation while the profile
        // request has its id. The check cannot tell which reply was taken: after a post, a test
        // first waits until the second profile request was counted and then calls this.
        return spinUntil([&] { return panel.pendingRequestId == 0 && panel.pendingOperation == 3; });
    }

    // The client runs on this thread: the requests leave while its events are processed.
    bool arrived(const std::string& route, std::size_t count)
    {
        // The count covers the requests to the route since the server was started, not since the
        // last call. A test that loops adds one to the number it read before acting.
        return spinUntil([&] { return http->requests(route).size() >= count; });
    }

    std::vector<zad::test::HttpRequest> posts(const std::string& route) const
    {
        std::vector<zad::test::HttpRequest> found;
        for (const zad::test::HttpRequest& r : http->requests(route))
            if (r.method == "POST")
                found.push_back(r);
        return found;
    }

    // Members are destroyed in reverse order, so the manager goes before the server it talks to
    // and before the helper whose address it holds. TearDown follows the same order.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<HttpServer> http;
    std::unique_ptr<managertest::RecordingManager> manager;
};

TEST_F(AccountInformationTest, TheOwnProfileIsAskedAsUsersMeAndItsMembersFillTheControls)
{
    IAccountInformationDialog& dialog = open(kOwnId);
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(arrived("/api/users/me", 1));
    ASSERT_TRUE(settled(panel));
    EXPECT_EQ(http->requests("/api/users/me")[0].method, "GET");

    // Expected amounts are formatted by the program's own formatMoney, which ties the test to the
    // chosen entry and kind and not to the look of the number. The empty jackpot object counts as
    // zero of kind 'R'.
    const struct
    {
        const char* node;
        std::string text;
    } cases[] = {
        // Players' words are shown as plain text.
        {"/st-player-status", "<b>Bluffing</b> since 1999"},
        {"/st-player-name", "Lucky Ann"},
        {"/st-joined-at-value", "March 2021"},
        {"/st-biggest-pot-win-value", str(::formatMoney(123456, 'R', true, true, false, 'R'))},
        {"/st-best-tournament-cash-value", str(::formatMoney(250000, 'P', true, true, false, 'P'))},
        {"/st-biggest-won-jeckpot-value", str(::formatMoney(0, 'R', true, true, false, 'R'))},
        {"/st-player-status-title", "Status"},
        {"/st-favorite-hand", "Favourite hand"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(panel, c.node), c.text) << c.node;
    // The blank entry in "12; ;33" is skipped and does not become a card 0 between the two.
    EXPECT_EQ(panel.profile.favoriteHand, (std::vector<std::int32_t>{12, 33}));
    EXPECT_EQ(panel.profile.bestHand, (std::vector<std::int32_t>{48, 44, 40}));

    // Cards of the card skin's sheet (column rank, row suit): 12 is rank 3 of suit 0, 33 rank 8
    // of suit 1; a best hand of three leaves the back in the fourth and fifth picture.
    EXPECT_EQ(middleOf(panel.label("/st-favorite-hand-card-1")), QColor("#402051"));
    EXPECT_EQ(middleOf(panel.label("/st-favorite-hand-card-2")), QColor("#906051"));
    // The colours of the test sheet name the cell: red is 16 times rank plus one, green is 32 plus
    // 64 times suit. Card 48 is rank 12 of suit 0, so red is 208 (D0) and green 32 (20). The back
    // has a colour outside this scheme.
    EXPECT_EQ(middleOf(panel.label("/st-best-hand-ever-1")), QColor("#D02051"));
    EXPECT_EQ(middleOf(panel.label("/st-best-hand-ever-4")), QColor("#3050A3"));
    EXPECT_EQ(middleOf(panel.label("/st-best-hand-ever-5")), QColor("#3050A3"));
    // Country id 0: the own account's (Germany, black), not the name's.
    EXPECT_EQ(panel.profile.countryId, 5u);
    EXPECT_EQ(middleOf(panel.label("/st-player-country-flag")), QColor(Qt::black));
    // The tooltip is markup, so the name is looked for between the tags around it. This catches a
    // name that is merely part of a longer text.
    EXPECT_NE(str(dynamic_cast<Poker::scl::IControl*>(panel.label("/st-player-country-flag"))->toolTip())
                  .find(">Germany<"),
              std::string::npos);
    // The level "Gold" of the opener: its level icon and its first loyalty entry.
    EXPECT_EQ(middleOf(panel.label("/level-image")), QColor("#FFD040"));
    EXPECT_EQ(middleOf(panel.label("/st-loyalty-icon")), QColor("#E0B020"));

    auto* window = dynamic_cast<Poker::scl::IWindow*>(dialog.pokerDialog());
    ASSERT_NE(window, nullptr);
    // The cast to QWidget gives null for a window that is not a widget, and then no picture is
    // taken.
    if (auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(dialog.pokerDialog())->object()))
        keepPicture(widget->grab().toImage(), "account-information");
}

TEST_F(AccountInformationTest, AnotherPlayersProfileIsAskedByIdAndAFlagIsFoundByNameInAnyCase)
{
    // Display name and nick are both empty, which leaves the first name. Country id 999 is not in
    // the list the fixture set, so the country is looked up by name, where "UNITED states" has to
    // match "United States".
    http->route("/api/users/77/profile",
                HttpAnswer::respond(200, profileReply("\"nick\":\"\",\"displayName\":\"\",\"first-name\":\"Bo\","
                                                      "\"country\":\"UNITED states\",\"country-id\":\"999\","
                                                      "\"favorite-hand\":\"7\"")));
    IAccountInformationDialog& dialog = open(77, "   ");
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(arrived("/api/users/77/profile", 1));
    ASSERT_TRUE(settled(panel));
    // Another player's dialog must not ask for the own profile as well.
    EXPECT_TRUE(http->requests("/api/users/me").empty());
    // A name of blanks from the opener counts as none; first name and the separating space.
    EXPECT_EQ(textOf(panel, "/st-player-name"), "Bo ");
    EXPECT_EQ(middleOf(panel.label("/st-player-country-flag")), QColor("#D00000"));
    EXPECT_NE(str(dynamic_cast<Poker::scl::IControl*>(panel.label("/st-player-country-flag"))->toolTip())
                  .find(">United States<"),
              std::string::npos);
    // One card: the card and the back; the right change button asks for nothing.
    // 7 is rank 1 of suit 3.
    EXPECT_EQ(middleOf(panel.label("/st-favorite-hand-card-1")), QColor("#20E051"));
    EXPECT_EQ(middleOf(panel.label("/st-favorite-hand-card-2")), QColor("#3050A3"));
    int asked = 0;
    // This callback takes over the choice of a card, so the test counts requests for a picker
    // without one being opened. The hand has a card at index 0 but none at index 1: the right
    // button leaves the count at 0 and the left one makes it 1.
    panel.setFavoriteHandCallback([&](std::int32_t, std::int32_t) { ++asked; });
    panel.onClick(panel.button(IAccountInformationPanel::kChangeRightCardId));
    EXPECT_EQ(asked, 0);
    panel.onClick(panel.button(IAccountInformationPanel::kChangeLeftCardId));
    EXPECT_EQ(asked, 1);
}

TEST_F(AccountInformationTest, MalformedRepliesLeaveMembersOutAndRepliesToOthersChangeNothing)
{
    // Each member is malformed in its own way, and the good status beside them still has to be
    // shown. A hand with a word in it is dropped whole, not cut down to 12; an amount with
    // trailing letters or a key that is not a number shows nothing; a date that cannot be read is
    // shown as it came; a trophy with an unreadable count stays in the list with 0.
    http->route("/api/users/me",
                HttpAnswer::respond(200, profileReply("\"status\":\"ok\",\"favorite-hand\":\"12;x\","
                                                      "\"biggest-cash-game-pot-won\":{\"82\":\"12abc\"},"
                                                      "\"biggest-tournament-cash\":{\"R\":\"5\"},"
                                                      "\"register-stamp\":\"yesterday\",\"country-id\":\"-3\","
                                                      "\"tournament-trophies\":[{\"trophy\":\"x\",\"count\":\"lots\"}]")));
    IAccountInformationDialog& dialog = open();
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(settled(panel));
    EXPECT_EQ(textOf(panel, "/st-player-status"), "ok");
    EXPECT_TRUE(panel.profile.favoriteHand.empty());
    EXPECT_EQ(textOf(panel, "/st-biggest-pot-win-value"), "");
    EXPECT_EQ(textOf(panel, "/st-best-tournament-cash-value"), "");
    EXPECT_EQ(textOf(panel, "/st-joined-at-value"), "yesterday");
    ASSERT_EQ(panel.profile.trophies.size(), 1u);
    EXPECT_EQ(panel.profile.trophies[0].count, 0);

    // A reply for another request id, a failed one and one without attributes change nothing.
    Poker::cc::CWebServicesDataItem other;
    other.children["data"].children["attributes"].children["status"].value = "other";
    // The id is set by hand so that replies can be handed in directly, with no server involved.
    // The order of the calls counts: the first two must leave 4242 pending, for a wrong id and for
    // a failure, and the third ends the wait.
    panel.pendingRequestId = 4242;
    panel.webServiceRequestDidFinish(nullptr, 37, 4243, true, other);
    panel.webServiceRequestDidFinish(nullptr, 37, 4242, false, other);
    EXPECT_EQ(panel.profile.status, CStringUtf8("ok"));
    EXPECT_EQ(panel.pendingRequestId, 4242u);
    // The right id and a success, but no attributes: the request is over, so the id is cleared,
    // and the profile keeps the values it had.
    panel.webServiceRequestDidFinish(nullptr, 37, 4242, true, Poker::cc::CWebServicesDataItem());
    EXPECT_EQ(panel.pendingRequestId, 0u);
    EXPECT_EQ(panel.profile.status, CStringUtf8("ok"));
}

// Follows one edit through its stages: the edit box replaces the label, applying shows the new
// text at once and posts it, and the profile asked for afterwards decides what stays.
TEST_F(AccountInformationTest, AStatusAppliedIsPostedWithTheClientIdAndTheProfileIsAskedAgain)
{
    IAccountInformationDialog& dialog = open();
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(settled(panel));
    Poker::scl::IWindow* edit = panel.statusEdit()->editWindow();
    ASSERT_TRUE(edit->isHidden());
    panel.onClick(panel.button(IAccountInformationPanel::kChangeStatusId));
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(panel.label("/st-player-status")->staticWindow()->isHidden());
    EXPECT_EQ(str(edit->text()), "<b>Bluffing</b> since 1999");
    // The ampersand would split the value in a form-encoded body. The test reads the status as a
    // part of its own and expects it unchanged.
    edit->setText("Folding & calling");
    panel.onClick(panel.button(IAccountInformationPanel::kApplyStatusId));
    // Shown at once; the change buttons wait for the post.
    EXPECT_EQ(textOf(panel, "/st-player-status"), "Folding & calling");
    EXPECT_TRUE(edit->isHidden());
    // No events are processed between the click and these checks, so they see the state while the
    // post is still on its way.
    EXPECT_EQ(panel.pendingOperation, IAccountInformationPanel::kPostingStatus);
    EXPECT_FALSE(panel.button(IAccountInformationPanel::kChangeStatusId)->buttonWindow()->isEnabled());
    EXPECT_TRUE(panel.button(IAccountInformationPanel::kApplyStatusId)->buttonWindow()->isValid());

    ASSERT_TRUE(arrived("/api/users/me/status", 1));
    // Two requests for the profile: the one from opening the dialog and the one that follows the
    // post. Waiting for the second keeps settled() below from being answered by the state before
    // it.
    ASSERT_TRUE(spinUntil([&] { return http->requests("/api/users/me").size() == 2; }));
    const zad::test::HttpRequest post = http->requests("/api/users/me/status")[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.part("status").body, "Folding & calling");
    // The client id travels in the query of the address, not in the body, hence the parse of the
    // request's target.
    const QUrlQuery query(QUrl(QString::fromStdString(post.target)));
    EXPECT_EQ(query.queryItemValue("clientId").toStdString(), "cid-7");
    ASSERT_TRUE(settled(panel));
    EXPECT_TRUE(panel.button(IAccountInformationPanel::kChangeStatusId)->buttonWindow()->isEnabled());
    // The server's status again.
    EXPECT_EQ(textOf(panel, "/st-player-status"), "<b>Bluffing</b> since 1999");
}

// Answers the message boxes as they come and writes each down as "title|text".
class Boxes
{
public:
    Boxes()
    {
        // A modal message box runs an event loop of its own and would hold the test until someone
        // answers it. The timer fires inside that loop too, so the box is found among the
        // top-level windows and closed from there. A box that was closed is no longer visible, so
        // the next tick does not write it down again.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
            {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (box == nullptr || !box->isVisible())
                    continue;
                seen.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(20);
    }
    std::vector<std::string> seen;

private:
    // Declared after the list it fills, so the timer is destroyed first and cannot fire into a
    // list that is gone.
    QTimer m_timer;
};

TEST_F(AccountInformationTest, AStatusTheRoomRefusesShowsItsAnswerAndAGoodOneShowsNoBox)
{
    // The length agrees with the number in the first case's answer, which is text the test
    // supplies and not something the client counts.
    const std::string tooLong(306, 's');
    struct Case
    {
        std::string status;
        int code;
        std::string answer;
        std::vector<std::string> boxes;
        std::string shownAfter;
    };
    // The details of an answer are joined by line breaks and an entry without one is skipped, so
    // three errors become "one" and "two". An answer that is not JSON gives the general failure
    // text, and the body itself is not shown.
    const std::vector<Case> cases{
        // The local room's refusal of a status over 200 bytes; the room keeps the old one.
        {tooLong, 400, "{\"errors\":[{\"detail\":\"a status line of 306 bytes\"}]}",
         {"Account information|a status line of 306 bytes"}, "<b>Bluffing</b> since 1999"},
        {"Folding & calling", 400, "{\"errors\":[{\"detail\":\"one\"},{\"title\":\"x\"},{\"detail\":\"two\"}]}",
         {"Account information|one\ntwo"}, "<b>Bluffing</b> since 1999"},
        {"Folding & calling", 500, "<html>down</html>", {"Account information|The operation failed."},
         "<b>Bluffing</b> since 1999"},
        // Taken: the room answers {} and the profile asked again has the new status.
        {"Folding & calling", 200, "{}", {}, "Folding & calling"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // What the server has after the post: the new status where it took it, otherwise the old
        // one. The profile asked for again shows this, so a refused text does not stay on the
        // label although it was shown when applied.
        const std::string kept = c.code == 200 ? c.status : std::string("<b>Bluffing</b> since 1999");
        // The round before left its short profile on this route, so the full one is put back
        // before the dialog opens and reads it.
        http->route("/api/users/me", HttpAnswer::respond(200, profileReply(fullProfile())));
        IAccountInformationDialog& dialog = open();
        IAccountInformationPanel& panel = panelOf(dialog);
        ASSERT_TRUE(settled(panel));
        // The server's log runs on through all rounds, so the counts are taken here and the waits
        // below ask for one more than these.
        const std::size_t asked = http->requests("/api/users/me").size();
        const std::size_t posted = http->requests("/api/users/me/status").size();
        http->queueAnswer("/api/users/me/status",
                          HttpAnswer::respond(c.code, c.answer, {{"Content-Type", "application/json"}}));
        // Changed after the first reply was taken and before the post, so only the request that
        // follows the post can receive it.
        http->route("/api/users/me", HttpAnswer::respond(200, profileReply("\"status\":\"" + kept + "\"")));
        // A new one in each round, so its list starts empty and is compared with this case's boxes
        // alone.
        Boxes boxes;
        panel.onClick(panel.button(IAccountInformationPanel::kChangeStatusId));
        panel.statusEdit()->editWindow()->setText(c.status.c_str());
        panel.onClick(panel.button(IAccountInformationPanel::kApplyStatusId));
        ASSERT_TRUE(arrived("/api/users/me/status", posted + 1));
        ASSERT_TRUE(spinUntil([&] { return http->requests("/api/users/me").size() == asked + 1; }));
        ASSERT_TRUE(settled(panel));
        // Long enough for many ticks of the 20 ms timer. Without it the last case, which expects
        // no box, could pass before a box had come up.
        spinFor(300);
        EXPECT_EQ(boxes.seen, c.boxes);
        EXPECT_EQ(textOf(panel, "/st-player-status"), c.shownAfter);
        // With the dialog gone, open() makes a new one in the next round instead of handing back
        // this one.
        delete dialog.pokerDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AccountInformationTest, TheDeckPanelsChoiceIsPostedAsTheFavouriteHandOnce)
{
    IAccountInformationDialog& dialog = open();
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(settled(panel));
    panel.onClick(panel.button(IAccountInformationPanel::kChangeRightCardId));
    auto* deck = dynamic_cast<IDeckCardsPanel*>(dialog.deckCardsPanel);
    ASSERT_NE(deck, nullptr);
    // The picker is told which card of the hand it is for, 0 the left and 1 the right, and starts
    // from the card now in that place, here 33.
    EXPECT_EQ(deck->contextValue, 1);
    EXPECT_EQ(deck->currentCard, 33);
    EXPECT_EQ(deck->getCellCount(deck->list.get()), 52);
    // The left button replaces the picker by one for the left card.
    panel.onClick(panel.button(IAccountInformationPanel::kChangeLeftCardId));
    // Looked up again, because the second click put another picker in the place of the first and
    // the old pointer must not be used.
    deck = dynamic_cast<IDeckCardsPanel*>(dialog.deckCardsPanel);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->contextValue, 0);
    EXPECT_EQ(deck->currentCard, 12);
    if (auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(dialog.pokerDialog())->object()))
    {
        spinFor(400);
        keepPicture(widget->grab().toImage(), "account-information-deck");
    }

    // Row 2, column 1: card 9 as the left card.
    deck->onCellClick(deck->list.get(), 2, 1, Poker::scl::CPoint(0, 0));
    // Row times four plus column gives 2 * 4 + 1 = 9. The picker closes itself on the choice, so
    // it is not touched from here on.
    ASSERT_TRUE(arrived("/api/users/me/favorite-hand", 1));
    // The post carries the whole hand: the new left card together with the right card that was
    // already there.
    EXPECT_EQ(http->requests("/api/users/me/favorite-hand")[0].part("cards").body, "9;33");
    // The picker closed itself (7) and was forgotten.
    ASSERT_TRUE(spinUntil([&] { return dialog.deckCardsPanel == nullptr; }));
    ASSERT_TRUE(settled(panel));
    // One request from opening and one after the post. The route still answers with the old hand,
    // so the profile holds 12 and 33 again and the checks below compare against 12.
    EXPECT_EQ(http->requests("/api/users/me").size(), 2u);

    // The same card again posts nothing.
    panel.setFavoriteHandCard(0, panel.profile.favoriteHand[0]);
    // A hand has the places 0 and 1, so place 5 is refused without a post.
    panel.setFavoriteHandCard(5, 3);
    spinFor(200);
    EXPECT_EQ(http->requests("/api/users/me/favorite-hand").size(), 1u);
}

// Separates two questions for every address: whether the client sends a request at all, and
// whether what comes back becomes the avatar.
TEST_F(AccountInformationTest, TheAvatarIsFetchedFromPublicHttpsAddressesWithinItsSize)
{
    // A loopback address, allowed because it is on the host of the web API itself. The "localhost"
    // case below reaches the same server by another host name and is refused.
    const std::string mine = http->url("/img/avatar.png");
    http->route("/img/avatar.png", HttpAnswer::respond(200, png(30, 30, QColor(0, 200, 0))));
    http->route("/img/text.png", HttpAnswer::respond(200, "not a picture"));
    // Three mebibytes, beyond what the client takes for an avatar. The request is expected, a
    // picture is not.
    http->route("/img/huge.png", HttpAnswer::respond(200, std::string(3 * 1024 * 1024, 'x')));
    const auto withAvatar = [&](const std::string& url) {
        return HttpAnswer::respond(200, profileReply("\"nick\":\"A\",\"avatar-url\":\"" + url + "\""));
    };
    const struct
    {
        std::string url;
        bool asked;
        bool decoded;
    } cases[] = {
        {mine, true, true},
        {http->url("/img/text.png"), true, false},
        {http->url("/img/huge.png"), true, false},
        // Not https, or a loopback host other than the room's.
        {"http://127.0.0.1:" + std::to_string(http->port()) + "/img/avatar.png", false, false},
        {"https://localhost:" + std::to_string(http->port()) + "/img/avatar.png", false, false},
    };
    for (const auto& c : cases)
    {
        http->queueAnswer("/api/users/me", withAvatar(c.url));
        // Marks where this round's requests begin in the server's log, so downloads of earlier
        // rounds are not counted.
        const std::size_t before = http->requests().size();
        IAccountInformationDialog& dialog = open();
        IAccountInformationPanel& panel = panelOf(dialog);
        ASSERT_TRUE(settled(panel)) << c.url;
        // settled() covers the profile request, not the picture that is fetched because of it. The
        // extra time lets that download finish, or lets an unwanted one show up.
        spinFor(100);
        bool asked = false;
        const std::vector<zad::test::HttpRequest> all = http->requests();
        // rfind with position 0 matches at the start of the path or not at all, so this is a test
        // for the prefix "/img/".
        for (std::size_t i = before; i < all.size(); ++i)
            asked = asked || all[i].path().rfind("/img/", 0) == 0;
        EXPECT_EQ(asked, c.asked) << c.url;
        EXPECT_EQ(!panel.avatar.isNull(), c.decoded) << c.url;
        // Without a picture the skin's default avatar is shown.
        EXPECT_EQ(middleOf(panel.label("/player-avatar")), c.decoded ? QColor(0, 200, 0) : QColor("#123456"))
            << c.url;
        delete dialog.pokerDialog();
    }
}

TEST_F(AccountInformationTest, TrophyPicturesAreFetchedOncePerAddressAndAFailureKeepsTheTemplate)
{
    http->route("/img/gold.png", HttpAnswer::respond(200, png(32, 32, QColor(250, 200, 0))));
    http->route("/img/silver.png", HttpAnswer::respond(404, ""));
    const std::string gold = http->url("/img/gold.png");
    const std::string silver = http->url("/img/silver.png");
    // The gold address appears twice and must be fetched once, with both cells showing the
    // picture. The counts come as a number and as a string, and both forms have to be read.
    http->route("/api/users/me",
                HttpAnswer::respond(
                    200, profileReply("\"nick\":\"T\",\"tournament-trophies\":[{\"trophy\":\"" + gold +
                                      "\",\"name\":\"Sunday <i>Major</i>\",\"count\":3},{\"trophy\":\"" + silver +
                                      "\",\"name\":\"Daily\",\"count\":\"1\"},{\"trophy\":\"" + gold +
                                      "\",\"name\":\"Weekly\",\"count\":2}]")));
    IAccountInformationDialog& dialog = open();
    IAccountInformationPanel& panel = panelOf(dialog);
    ASSERT_TRUE(settled(panel));
    auto* trophies = dynamic_cast<Poker::forms::ITournamentTrophiesPanel*>(panel.trophiesPanel);
    ASSERT_NE(trophies, nullptr);
    // Neither half is enough alone: nothing is pending before the downloads start, and the cache
    // may already hold gold while silver is still awaited.
    ASSERT_TRUE(spinUntil([&] { return trophies->pendingPictures.empty() && !trophies->pictureCache.empty(); }));
    spinFor(200);
    EXPECT_EQ(http->requests("/img/gold.png").size(), 1u);
    EXPECT_EQ(http->requests("/img/silver.png").size(), 1u);
    // The failed silver picture leaves no entry, so the cache holds gold alone.
    EXPECT_EQ(trophies->pictureCache.size(), 1u);
    ASSERT_EQ(trophies->getCellCount(trophies->list.get()), 3);

    const struct
    {
        int index;
        const char* name;
        const char* count;
        QColor picture;
    } cells[] = {{0, "Sunday <i>Major</i>", "3", QColor(250, 200, 0)},
                 {1, "Daily", "1", QColor("#806020")},
                 {2, "Weekly", "2", QColor(250, 200, 0)}};
    for (const auto& c : cells)
    {
        Poker::scl::CTouchedListViewCellData data;
        // The cell's data first takes the layout's own contents and fillCell then writes over
        // them. Where a trophy has no picture the layout's remains, which is the colour expected
        // for "Daily".
        Poker::scl::ITouchedListView::prepareCellData(trophies->list->findCellLayout(CStringUtf8()), false, data);
        trophies->fillCell(trophies->list.get(), 0, c.index, false, data);
        EXPECT_EQ(str(data.item("name")->text), c.name);
        EXPECT_EQ(str(data.item("count")->text), c.count);
        const QImage image = data.item("trophy")->image.pixmap().toImage();
        ASSERT_FALSE(image.isNull()) << c.index;
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.picture) << c.index;
    }

    // A new list while a download is under way: it is cancelled and the new list starts anew.
    http->route("/img/slow.png", HttpAnswer::late(200, png(8, 8, Qt::red), 60000));
    // The answer is held back for a minute, far beyond the waits here, so this download is
    // certainly still under way when the next list arrives.
    trophies->setTrophies({{CStringUtf8(http->url("/img/slow.png").c_str()), "S", 1}});
    ASSERT_TRUE(arrived("/img/slow.png", 1));
    trophies->setTrophies({{CStringUtf8(gold.c_str()), "G", 1}});
    EXPECT_TRUE(trophies->pictureCache.empty());
    ASSERT_TRUE(spinUntil([&] { return trophies->pictureCache.size() == 1; }));
    // The new list emptied the cache, so the gold picture is asked for a second time although it
    // had been fetched before.
    EXPECT_EQ(http->requests("/img/gold.png").size(), 2u);
    http->releaseLate();
    // An empty list asks for nothing.
    const std::size_t before = http->requests().size();
    trophies->setTrophies({});
    spinFor(100);
    EXPECT_EQ(http->requests().size(), before);
    EXPECT_EQ(trophies->getCellCount(trophies->list.get()), 0);
}

TEST_F(AccountInformationTest, OneDialogAtATimeWithTheOpenersTrimmedName)
{
    IAccountInformationDialog& first = open(kOwnId, "  Ann Smith ");
    EXPECT_EQ(str(first.playerName), "Ann Smith");
    // While a dialog is open a call for another player returns it unchanged: neither the id 77 nor
    // the empty name replaces what it was opened with.
    EXPECT_EQ(Poker::forms::showAccountInformationDialog(&model(), manager->notificationPump(), 77, 0, "", ""),
              &first);
    EXPECT_EQ(first.playerId, kOwnId);
    IAccountInformationPanel& panel = panelOf(first);
    ASSERT_TRUE(settled(panel));
    // The opener's name wins over the reply's.
    EXPECT_EQ(textOf(panel, "/st-player-name"), "Ann Smith");
    delete first.pokerDialog();
    // The record of the open dialog is cleared by its destruction itself. No events are processed
    // before this check.
    EXPECT_EQ(Poker::forms::openAccountInformationDialog(), nullptr);
}

// The avatar's pencil opens the avatar manager over the profile, shown for the player's own
// profile at a level that may change its avatar; the flag's pencil, with no choice of countries
// behind it, is never shown.
TEST_F(AccountInformationTest, TheAvatarPencilOpensTheAvatarManagerWhereTheAvatarMayChange)
{
    // Takes the place of the avatar manager. runModal notes its owner and returns at once, where a
    // real modal run would hold the test.
    struct Manager : Poker::scl::CWidgetForm
    {
        explicit Manager(std::vector<const Poker::scl::IForm*>& runs) : runs(runs) {}
        std::int32_t runModal(Poker::scl::IForm* owner, bool) override
        {
            runs.push_back(owner);
            return 0;
        }
        std::vector<const Poker::scl::IForm*>& runs;
    };
    std::vector<const Poker::scl::IForm*> runs;
    Poker::forms::CLobbyPanelFactories makers;
    makers.avatarManager = [&runs](Poker::forms::CLobbyPanelFactories::Model,
                                   Poker::forms::CLobbyPanelFactories::Pump,
                                   Poker::forms::CLobbyPanelFactories::Holder)
    { return Poker::forms::CLobbyPanelFactories::Form(new Manager(runs)); };
    // The factories are set for the whole process, and the maker refers to the local list of runs.
    // They are emptied at the end of the test so that no later dialog calls a maker whose list is
    // gone.
    Poker::forms::setLobbyPanelFactories(makers);
    constexpr std::uint32_t kMayChange = 3;
    constexpr std::uint32_t kMayNot = 4;
    Poker::CPlayerLevelInfo may;
    may.m_id = kMayChange;
    may.m_permissionFlags = Poker::CPlayerLevelInfo::kAllowChangeAvatar;
    Poker::CPlayerLevelInfo mayNot;
    mayNot.m_id = kMayNot;
    model().setPlayerLevels({may, mayNot});
    http->route("/api/users/77/profile", HttpAnswer::respond(200, profileReply(fullProfile())));
    // The pencil needs both the own profile and a level with the permission. Profile id 0 counts
    // as the own one. The last case has the permission but shows player 77, so the pencil stays
    // away.
    const struct
    {
        std::uint32_t profile;
        std::uint32_t level;
        bool pencil;
    } cases[] = {
        {kOwnId, kMayChange, true},
        {0, kMayChange, true},
        {kOwnId, kMayNot, false},
        {77, kMayChange, false},
    };
    // A button that is missing, has no valid window or is hidden counts as not shown alike, so the
    // test does not depend on how the panel leaves it out.
    const auto shown = [](Poker::scl::IButton* button)
    {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        return window != nullptr && window->isValid() && !window->isHidden();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.profile) + " at level " + std::to_string(c.level));
        // Read, changed and written back as a whole, so the account keeps its country. This comes
        // before open(), which makes the panel that shows or hides the pencil by this level.
        Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
        account.playerLevel = c.level;
        model().playerState().setAccountInfo(account);
        IAccountInformationDialog& dialog = open(c.profile);
        IAccountInformationPanel& panel = panelOf(dialog);
        ASSERT_TRUE(settled(panel));
        Poker::scl::IButton* avatar = panel.button(IAccountInformationPanel::kChangeAvatarId);
        EXPECT_EQ(shown(avatar), c.pencil);
        EXPECT_FALSE(shown(panel.button(IAccountInformationPanel::kChangeFlagId)));
        runs.clear();
        if (c.pencil)
        {
            ASSERT_TRUE(avatar->buttonWindow()->isEnabled());
            // Goes through the button itself, unlike the direct calls of onClick in the other
            // tests, so the way from the button to the panel is covered as well.
            avatar->click();
            ASSERT_EQ(runs.size(), 1u) << "the pencil opened no avatar manager";
            // The manager has to run with an owner, so that it opens over the profile and not on
            // its own.
            EXPECT_NE(runs.front(), nullptr);
        }
        delete dialog.pokerDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Poker::forms::setLobbyPanelFactories({});
}

// A card's picture: its cell of the card skin's sheet (column rank, row suit), -1 the back; a code
// outside the sheet leaves the picture as it was.
TEST_F(AccountInformationTest, DrawCardTakesTheSheetsCellTheBackOrLeavesThePicture)
{
    IAccountInformationPanel& panel = panelOf(open());
    ASSERT_TRUE(settled(panel));
    // Fourteen columns of four rows make the codes 0 to 55. That is four more than a deck of 52,
    // which is why 55 below still has a picture while 56 has none.
    ASSERT_EQ(panel.cardFaces.columns(), 14);
    ASSERT_EQ(panel.cardFaces.rows(), 4);
    Poker::scl::IStatic* label = panel.label("/st-best-hand-ever-1");
    ASSERT_NE(label, nullptr);
    // Code 9 is column 9 / 4 = 2 and row 9 % 4 = 1, so red is 48 (30) and green 96 (60). Code 56
    // would be column 14, one past the last, and shows what was there before. Among the negative
    // codes -1 alone means the back.
    const struct
    {
        std::int32_t code;
        const char* shown;  // after the code, with 12 drawn before it
    } cases[] = {
        {0, "#102051"},  {1, "#106051"},  {9, "#306051"},  {51, "#D0E051"}, {55, "#E0E051"},
        {-1, "#3050A3"}, {56, "#402051"}, {-2, "#402051"}, {-5, "#402051"},
    };
    for (const auto& c : cases)
    {
        // Card 12 is drawn first in every round, so a code that must change nothing is recognised
        // by the colour of card 12 and not by leftovers of the round before.
        panel.drawCard(12, *label);
        panel.drawCard(c.code, *label);
        EXPECT_EQ(middleOf(label), QColor(c.shown)) << c.code;
    }
}

// On Qt Quick the dialog reads the same profile into the same controls.
TEST_F(AccountInformationTest, TheQtQuickDialogShowsTheProfileToo)
{
    // Back end 1 is the Qt Quick one, as the window's kind confirms two lines below. It is made
    // without open(), which has no argument for the back end.
    IAccountInformationDialog* made = Poker::forms::showAccountInformationDialogOn(
        1, &model(), manager->notificationPump(), kOwnId, 0, "Gold", "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->form()->formWindow()->kind(), Poker::scl::WindowKindQuick);
    made->form()->createTopLevel(nullptr);
    made->form()->bringToFront(true);
    IAccountInformationPanel& panel = panelOf(*made);
    ASSERT_TRUE(settled(panel));
    EXPECT_EQ(textOf(panel, "/st-player-name"), "Lucky Ann");
    EXPECT_EQ(textOf(panel, "/st-joined-at-value"), "March 2021");
    EXPECT_EQ(panel.profile.favoriteHand, (std::vector<std::int32_t>{12, 33}));
    // The rule of one dialog holds across the back ends: asking for back end 0 returns the Quick
    // dialog, and the other arguments, a null pump among them, are not taken over.
    EXPECT_EQ(Poker::forms::showAccountInformationDialogOn(0, &model(), nullptr, 1, 0, "", ""), made);
}

// The card picker's mapping of cells to cards on both back ends, horizontal or not.
TEST_F(AccountInformationTest, DeckCellsMapToCardsOnBothBackEnds)
{
    // A card is rank * 4 + suit, with the row as rank and the sub cell as suit. Back end 0 swaps
    // the two when horizontal: 13 sub cells, and row 1, sub cell 2 gives 2 * 4 + 1 = 9. Back end 1
    // keeps the same mapping either way. Sub cell 4 and row 14 lie outside the sheet and give -1.
    const struct
    {
        std::int32_t kind;
        bool horizontal;
        std::int32_t subCells;
        std::int32_t row;
        std::int32_t subCell;
        std::int32_t card;
    } cases[] = {
        {0, false, 4, 2, 1, 9},   {0, true, 13, 1, 2, 9},  {1, false, 4, 2, 1, 9},
        {1, true, 4, 2, 1, 9},    {0, false, 4, 12, 3, 51}, {0, true, 13, 3, 12, 51},
        {0, false, 4, 0, 4, -1},  {0, false, 4, 14, 0, -1},
    };
    // The panels are not shown: a choice closes them through the (empty) view stack.
    Poker::scl::CViewStackController stack;
    for (const auto& c : cases)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> chosen;
        // The two numbers after the stack are the context, handed back with the choice, and the
        // card now selected. So a choice arrives as the card paired with 4, and card 9 is the one
        // that carries the mark.
        std::unique_ptr<Poker::gui::IPokerPanel> made(IDeckCardsPanel::createInstance(
            c.kind, &model(), manager->notificationPump(), nullptr, "/account-information-dialog", &stack, 4, 9,
            [&](std::int32_t card, std::int32_t context) { chosen.emplace_back(card, context); }));
        ASSERT_NE(made, nullptr);
        auto* deck = dynamic_cast<IDeckCardsPanel*>(made.get());
        // The picker's sheet lies the other way round from the panel's: four columns for the suits
        // and fourteen rows for the ranks, cells of 20 by 20 pixels. The fourteenth row is not
        // offered, so the count stays 52.
        ASSERT_TRUE(deck->cardImages.load(Poker::scl::CImage(80, 280, 0xFF336699u), 4, 14));
        deck->list->setHorizontal(c.horizontal);
        EXPECT_EQ(deck->getCellCount(deck->list.get()), 52) << c.kind << c.horizontal;
        EXPECT_EQ(deck->getSubCellCount(deck->list.get()), c.subCells) << c.kind << c.horizontal;
        EXPECT_EQ(deck->cardAt(c.row, c.subCell), c.card) << c.kind << c.horizontal << c.row << c.subCell;
        deck->onCellClick(deck->list.get(), c.row, c.subCell, Poker::scl::CPoint(0, 0));
        // A click outside the cards must not call back at all, not even with -1.
        if (c.card < 0)
            EXPECT_TRUE(chosen.empty());
        else
            EXPECT_EQ(chosen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{c.card, 4}}));
        // Only the current card keeps its mark.
        for (const auto& [row, sub, marked] : {std::tuple{2, 1, true}, std::tuple{2, 2, false}})
        {
            Poker::scl::CTouchedListViewCellData data;
            // The mark starts with a picture and the card without one. fillCell has to take the
            // mark away from the other cells and put a card picture into all of them, so both
            // directions can be seen.
            data.items.push_back({CStringUtf8("selected"), Poker::scl::CImage(4, 4, 0xFFFFFF00u), {}, 0});
            data.items.push_back({CStringUtf8("card"), Poker::scl::CImage(), {}, 0});
            // The pairs above are written as rank and suit, so they are turned round for the one
            // arrangement whose rows are suits.
            const bool swap = c.kind == 0 && c.horizontal;
            deck->fillCell(deck->list.get(), swap ? sub : row, swap ? row : sub, false, data);
            EXPECT_EQ(!data.item("selected")->image.isNull(), marked);
            EXPECT_FALSE(data.item("card")->image.isNull());
        }
    }
    // A grid wider than four columns offers its first four only.
    std::unique_ptr<Poker::gui::IPokerPanel> wide(IDeckCardsPanel::createInstance(
        0, &model(), manager->notificationPump(), nullptr, "/account-information-dialog", nullptr, 0, -1, nullptr));
    auto* deck = dynamic_cast<IDeckCardsPanel*>(wide.get());
    ASSERT_TRUE(deck->cardImages.load(Poker::scl::CImage(100, 280, 0xFF336699u), 5, 14));
    // The fifth column is not a card. The mapping also keeps counting by four: row 1, column 3 is
    // 1 * 4 + 3 = 7, where counting by the sheet's width would give 8.
    EXPECT_EQ(deck->cardAt(0, 4), -1);
    EXPECT_EQ(deck->cardAt(1, 3), 7);
    // A back end other than 0 and 1 gives null instead of a panel.
    EXPECT_EQ(IDeckCardsPanel::createInstance(2, &model(), nullptr, nullptr, "", nullptr, 0, 0, nullptr), nullptr);
}

TEST_F(AccountInformationTest, CardPicturePathsFollowTheCardSkinAndTheNode)
{
    Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
    // A path is made of the sub folder given, the name of the loaded card skin and the picture
    // named by the node's child. An unknown child or node gives an empty path, not a folder
    // without a file.
    const struct
    {
        const char* node;
        const char* child;
        const char* sub;
        std::string path;
    } cases[] = {
        {"/account-information-dialog/account-information-panel/cards/set", "img", "/face/",
         "../../../cards/face/base/second_set.png"},
        {"/account-information-dialog/account-information-panel/cards/set", "card_back_img", "/back/",
         "../../../cards/back/base/back.png"},
        {"/account-information-dialog/deck-cards-panel/cards/set", "img", "/face/",
         "../../../cards/face/base/deck_set.png"},
        // A relative picture takes the node's resource path.
        {"/account-information-dialog/btn-close", "img", "/face/", "../../../cards/face/base/img/readers/strip3.png"},
        {"/account-information-dialog/account-information-panel/cards/set", "none", "/face/", ""},
        {"/no-such-node", "img", "/face/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(Poker::forms::cardImagePath(loader, c.sub, c.node, c.child)), c.path) << c.node;
}

TEST(PlayerProfileRules, MembersOfRepliesPutArrayIndicesInOrderBeforeOtherNames)
{
    // Pairs that plain text order would get wrong are the point here. "01" and "1" have equal
    // value and fall back to text. "9a" and "" are not numbers and come after them. 4294967296
    // must stay behind 5, which a value cut to 32 bits, 0, would not. The bytes of "é" count as
    // unsigned, so C3 comes after "z".
    const Poker::cc::CWebServicesKeyLess less;
    // Numbers first, by value, then as text; other names byte by byte.
    const struct
    {
        const char* left;
        const char* right;
        bool before;
    } cases[] = {
        {"9", "10", true},   {"10", "9", false},  {"2", "10", true},  {"01", "1", true},
        {"1", "01", false},  {"a", "b", true},    {"10", "9a", true}, {"9a", "10", false},
        {"", "0", false},    {"0", "", true},     {"4294967296", "5", false},
        {"\xC3\xA9", "z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(less(c.left, c.right), c.before) << c.left << " " << c.right;
}

TEST(PlayerProfileRules, CardCodesMoneyMembersAndPictureAddresses)
{
    EXPECT_EQ(Poker::forms::parseCardCodes("12; ;33"), (std::vector<std::int32_t>{12, 33}));
    EXPECT_EQ(Poker::forms::parseCardCodes(""), std::vector<std::int32_t>{});
    // Blanks around a number are dropped, an empty last entry is skipped and a minus sign is
    // accepted. A word throws instead of being skipped, and the panel then leaves the hand empty,
    // as the test of malformed replies shows.
    EXPECT_EQ(Poker::forms::parseCardCodes(" -1 ;5;"), (std::vector<std::int32_t>{-1, 5}));
    EXPECT_ANY_THROW(Poker::forms::parseCardCodes("1;two"));
    // The text of a favourite hand takes the first two cards and ignores more. With fewer than two
    // there is no hand to post, so it is empty.
    EXPECT_EQ(str(Poker::forms::favoriteHandText({9, 33, 4})), "9;33");
    EXPECT_EQ(str(Poker::forms::favoriteHandText({9})), "");

    Poker::cc::CWebServicesDataItem attributes;
    attributes.children["two"].children["84"].value = "5";
    attributes.children["two"].children["80"].value = "700";
    // The bare index creates a member with no children. That reads as zero of kind 'R', while a
    // member that is absent gives an empty text.
    attributes.children["none"];
    attributes.children["own"].children["82"].value = "-15";
    attributes.children["own"].children["80"].value = "1";
    // The entry is chosen by its kind, not by its size or place: 80 goes before 84 here, and 82
    // goes before 80 in "own", although 80 sorts first there. Negative amounts are kept.
    EXPECT_EQ(Poker::forms::formatMoneyMember(attributes, "two"), ::formatMoney(700, 'P', true, true, false, 'P'));
    EXPECT_EQ(Poker::forms::formatMoneyMember(attributes, "none"), ::formatMoney(0, 'R', true, true, false, 'R'));
    EXPECT_EQ(Poker::forms::formatMoneyMember(attributes, "own"), ::formatMoney(-15, 'R', true, true, false, 'R'));
    EXPECT_EQ(str(Poker::forms::formatMoneyMember(attributes, "absent")), "");
    attributes.children["bad"].children["999"].value = "1";
    EXPECT_ANY_THROW(Poker::forms::formatMoneyMember(attributes, "bad"));

    // This test has no fixture to do it, so it sets the rule for plain http itself and puts it
    // back at the end.
    Poker::cc::setPlainHttpAllowedForTests(0);
    const char* room = "https://10.0.0.5:8443/api/";
    const struct
    {
        const char* url;
        bool fetched;
    } addresses[] = {
        {"https://cdn.example.com/a.png", true},    {"http://cdn.example.com/a.png", false},
        {"https://10.0.0.5/a.png", true},           {"https://10.0.0.6/a.png", false},
        {"https://127.0.0.1/a.png", false},         {"https://localhost/a.png", false},
        {"https://192.168.1.4/a.png", false},       {"https://172.20.0.1/a.png", false},
        {"https://169.254.1.1/a.png", false},       {"https://[::1]/a.png", false},
        {"https://[fd00::1]/a.png", false},         {"https://user:pw@cdn.example.com/a.png", false},
        {"ftp://cdn.example.com/a.png", false},     {"", false},
        {"https://8.8.8.8/a.png", true},
    };
    for (const auto& a : addresses)
        EXPECT_EQ(Poker::forms::isFetchablePictureAddress(a.url, room), a.fetched) << a.url;
    Poker::cc::setPlainHttpAllowedForTests(-1);
}

}  // namespace
