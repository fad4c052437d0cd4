// The tournament information dialog on the test skin's "/tourninfo" with the application object
// of the program: its labels, level, prize and future prize rows, the rebuy row's colours, the
// notifications it reads, and the trophies asked from the web API and fetched over https from a
// loopback server (pictures made by the test).
#include "tournaments/lobby/tournament_info_dialog.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "scl/qt_custom_table_view.h"
#include "tests/scl/grid_shown_text.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/levels_config.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "scl/window.h"
#include <QApplication>
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_info_dialog_test
{

namespace
{

using Dialog = Poker::forms::CTournamentInfoDialog;
using Poker::CTournamentInfoEx;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
using FutureRows = Poker::CVectorFieldDescriptor<Poker::CTournamentFuturePrizeDistribution>::Holder;

// The number is also written out in texts the tests compare, such as "info 700" and
// "/api/tournaments/700/trophies", so they change together.
constexpr std::uint32_t kTournament = 700;
// Without this bit no level row is coloured, even with a time limit set, and the rebuy label reads
// "No rebuys".
constexpr std::uint32_t kRebuys = 1u << 12;

// Copies by size, so the text is not cut at a zero byte.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs the event loop until `done` holds and tells whether it did. The condition is tested before
// the clock, so one that already holds succeeds even with a limit of 0 ms.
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

// Saved under $ZAD_PICTURES for a look.
void keepPicture(const QImage& picture, const QString& name)
{
    // The name is joined to the folder without a separator: "pics" would give
    // "picstourninfo-rebuy.png" beside the folder, and "pics/" a file in it.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

// The condition never holds, so this always runs for the whole time. It is used to let painting
// finish or to give unwanted requests time to show up.
void spinFor(int milliseconds)
{
    spinUntil([] { return false; }, milliseconds);
}

// A PNG of one colour.
std::string png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The copy goes by length, so the zero bytes inside a PNG are kept.
    return bytes.toStdString();
}

// What the dialog asks of the application object.
class InfoApp : public Poker::forms::ITournamentLobbyApp
{
public:
    std::map<std::uint32_t, std::uint32_t> avatarBacklights() const override { return {}; }
    bool findPlayerNote(std::uint32_t, CStringUtf8&, CStringUtf8&) const override { return false; }
    Poker::cc::CCountryIcons* countryIcons() override { return nullptr; }
    bool openTable(const Poker::CTableInfo&, std::uint32_t, Poker::gui::IPokerDialog*, bool) override { return false; }
    bool isTableWindowOpen(const Poker::CTableInfo&) override { return false; }
    std::vector<Poker::CPlayerInTournamentInfo> playerEntries(std::uint32_t, std::uint32_t) const override
    {
        return {};
    }
    // Notes the call and answers nothing. Prize rows therefore reach the dialog only when a test
    // calls deliverPrizes().
    void requestTournamentLobbyInfo(std::uint32_t id, void* requester) override
    {
        asked.push_back("info " + std::to_string(id));
        requesters.push_back(requester);
    }
    void requestTournamentPrizes(std::uint32_t id, void* requester) override
    {
        asked.push_back("prizes " + std::to_string(id));
        requesters.push_back(requester);
    }
    // One entry for each call, in the order of the calls; `requesters` grows in step with it.
    std::vector<std::string> asked;
    std::vector<void*> requesters;
};

// Each test runs against a real application manager and data model, with a TLS server on the
// loopback address as the web API. A test sets the level table and server routes first, then calls
// open(), and works with the one dialog the fixture owns.
class InfoDialogTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A failed ASSERT in the base's SetUp returns only from that function, so the failure has
        // to be looked for here before going on.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        initValueTextConverters();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
        // Started before the configuration is written, because the configuration contains the
        // server's address. Any path a test has not routed gets a 404.
        http = std::make_unique<HttpServer>(HttpAnswer::respond(404, ""),
                                            zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        // The manager is given the test authority's certificate so that it can accept the
        // server's, and a client certificate of its own.
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        // model() dereferences this pointer without a check, so SetUp stops here if there is none.
        ASSERT_NE(manager->dataModel(), nullptr);
        zad::base::xml::CXmlDocument document;
        // Points the option "webApiUrl" at the test server, so the trophies request of the dialog
        // arrives there.
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"webApiUrl\" value=\"" +
                                    http->url("/api/") +
                                    "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        model().miniConfig().load(document.root());
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is changed under its lock. The
            // braces end the lock right after the load.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        {
            CStringBundleHolder& skin = Poker::gui::CClientSkinsManager::instance().getSkinStrings();
            zad::base::CCriticalSectionLock lock(skin.lock);
            // A caption with four places, so the tournament's name comes first and is followed by
            // a comma, which the label test looks for.
            skin.bundle.addEntry("dlg.tournament-lobby.info-tourn-caption", "%1, %2, %3, %4");
        }
        // Only the address is registered, so TearDown has to take it back before the fixture is
        // destroyed.
        Poker::forms::setTournamentLobbyApp(&app);
    }
    // The dialog goes before the manager, because it was given the manager's data model and
    // notification pump. The server goes last, after everything that could still ask it for
    // something.
    void TearDown() override
    {
        Poker::forms::setTournamentLobbyApp(nullptr);
        dialog.reset();
        manager.reset();
        http.reset();
        // Carries out deletions still waiting in the event queue, so that no window of this test
        // lives on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // A "Default" level table of `count` levels, small blinds 10, 20, 30 ...
    void setLevelTable(std::uint32_t count)
    {
        Poker::CLevelsConfig levels;
        Poker::LevelTable table;
        table.name = "Default";
        for (std::uint32_t i = 0; i < count; ++i)
            table.levels.push_back(Poker::LevelStakes{10 * (i + 1), 0});
        levels.m_tables = {table};
        // Replaces the level tables in the configuration. A dialog already open keeps the rows it
        // has, so this is called before open().
        model().miniConfig().setRules(Poker::CPrizeConfig(), levels);
    }

    // A complete record for tournament 700, with `change` applied last so that it can override any
    // field. The default level time of 600 seconds is what the rebuy tests count with.
    static CTournamentInfoEx record(const std::function<void(CTournamentInfoEx&)>& change = {})
    {
        CTournamentInfoEx r;
        r.m_id = kTournament;
        r.m_name = "Sunday";
        r.m_state = 'A';
        r.m_tournamentType = 'S';
        r.m_moneyType = 'R';
        r.m_gameType = 'H';
        r.m_buyIn = 1000;
        r.m_entryFee = 100;
        r.m_lvlTime = 600;
        r.m_minPlrs = 2;
        r.m_maxPl = 90;
        r.m_tblSize = 9;
        r.m_start = "2030-01-05 18:00:00";
        // Calling an empty std::function throws, and record() without an argument passes one.
        if (change)
            change(r);
        return r;
    }

    // The record goes into the cache as well as to the dialog, as it would be in the program when
    // notifications refer to it by id.
    Dialog& open(const CTournamentInfoEx& r)
    {
        model().tournaments().applyTournamentInfoEx(r);
        // The new dialog is constructed before the assignment destroys the former one. A reference
        // returned by an earlier call is dangling afterwards.
        dialog = std::make_unique<Dialog>(&model(), manager->notificationPump(), r);
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return *dialog;
    }

    std::string labelText(const char* node)
    {
        Poker::scl::IStatic* control = dialog->label(node);
        if (control == nullptr || control->staticWindow() == nullptr || !control->staticWindow()->isValid())
            return "<none>";
        return str(control->staticWindow()->text());
    }

    // The reply of the prize distribution request, as asked by `requester`.
    void deliverPrizes(void* requester, const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                       const std::vector<Poker::CTournamentFuturePrizeDistribution>& future, bool notDistribution = false)
    {
        // Puts together what a finished request looks like: the request with the tournament's id,
        // the reply, and the one who asked. The dialog takes or ignores the reply by its
        // requester.
        Poker::cdm::CNotification note(Poker::cdm::NTRequestReply, 0u);
        auto request = zad::test::GameRoom::create("TournamentPrizeDistributionRequest");
        request->uintHolder("tournamentId").setValue(kTournament);
        // A failure answer holds no distribution: reading it throws.
        auto reply = zad::test::GameRoom::create(notDistribution ? "Result" : "TournamentPrizeDistributionResponse");
        if (!notDistribution)
        {
            for (const auto& row : rows)
                reply->holderAs<PrizeRows>("distributionTable").append(row);
            for (const auto& row : future)
                reply->holderAs<FutureRows>("futurePrizeDistributionTable").append(row);
        }
        note.setRequest(std::move(request));
        note.setMessage(std::move(reply));
        note.setRequester(requester);
        // Called directly and not through the pump, so the lists can be checked as soon as this
        // returns.
        dialog->handleNotification(note);
    }
    // The pointer has to be converted to the sink base before it becomes void*. With several bases
    // the address of that part may differ from the dialog's own, and the requester is compared by
    // address.
    void* self() { return static_cast<Poker::cc::IQueuedNotificationSink*>(dialog.get()); }

    // The manager is constructed with a pointer to this, so it is declared first and destroyed
    // after it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<HttpServer> http;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Dialog> dialog;
    InfoApp app;
};

// Places count from 0, so from 2 to 4 is shown as "3 - 5". The share is fixed at "10.0" and
// appears after the amount as "(10.0%)".
Poker::CTournamentPrizeDistribution prize(std::uint32_t from, std::uint32_t to, std::int64_t main,
                                          bool special = false)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    row.m_mainPrizePercent = "10.0";
    row.m_specialPrize = special;
    return row;
}

// The bounds go in as they are, including pairs that are no proper range; the dialog decides how
// to show them.
Poker::CTournamentFuturePrizeDistribution future(std::uint32_t from, std::uint32_t to, std::uint32_t places)
{
    Poker::CTournamentFuturePrizeDistribution row;
    row.m_playersFrom = from;
    row.m_playersTo = to;
    row.m_numPrizePlaces = places;
    return row;
}

// With levels of 600 seconds, a limit of 1200 ends exactly with the second level, so row 1 is
// marked, counting from 0. A limit of 1500 ends halfway through the third level and marks row 2.
// Without a limit, the flag or a level time there is no such row, and a level time of 0 must not
// be divided by.
TEST_F(InfoDialogTest, TheRebuyColourMarksTheLastLevelThatTakesRebuys)
{
    setLevelTable(6);
    struct Case
    {
        const char* name;
        std::uint32_t flags;
        std::uint32_t levelTime;
        std::uint32_t limit;
        int row;  // -1: none
    };
    const Case cases[] = {
        {"1200 s", kRebuys, 600, 1200, 1},      {"1500 s", kRebuys, 600, 1500, 2},
        {"no limit", kRebuys, 600, 0, -1},      {"no Rb", 0, 600, 1200, -1},
        {"no level time", kRebuys, 0, 1200, -1},
    };
    for (const Case& c : cases)
    {
        Dialog& d = open(record([&](CTournamentInfoEx& r) {
            r.m_flags = c.flags;
            r.m_lvlTime = c.levelTime;
            r.m_rebuyTimeLimit = c.limit;
        }));
        ASSERT_TRUE(d.isValid()) << c.name;
        ASSERT_EQ(d.getRowCount(d.levelsList()), 6) << c.name;
        // The colour is read from the skin in every case, also in those where no row uses it.
        EXPECT_EQ(d.rebuyTextColor(), 0xFFFFFFFFu);
        int coloured = -1;
        for (int row = 0; row < 6; ++row)
        {
            // The last argument is the default colour, which comes back for a row without its own.
            // Any result other than 1 therefore means the row is coloured.
            const bool text = d.getCellTextColor(d.levelsList(), row, 0, 1) != 1;
            const bool back = d.getCellBackgroundColor(d.levelsList(), row, 3, 1) != 1;
            // Text and background have to be coloured in the same rows; the two calls look at
            // columns 0 and 3, so the mark is not tied to one column.
            EXPECT_EQ(text, back) << c.name << " row " << row;
            if (text)
            {
                // A second coloured row would find this already set and fail.
                EXPECT_EQ(coloured, -1) << c.name;
                coloured = row;
            }
        }
        EXPECT_EQ(coloured, c.row) << c.name;
    }

    // The row on screen: the level list's second row on the skin's red.
    Dialog& d = open(record([](CTournamentInfoEx& r) {
        r.m_flags = kRebuys;
        r.m_rebuyTimeLimit = 1200;
    }));
    // Gives the window time to lay out and paint before it is grabbed.
    spinFor(100);
    auto* window = qobject_cast<QWidget*>(d.object());
    ASSERT_NE(window, nullptr);
    const QImage whole = window->grab().toImage();
    keepPicture(whole, "tourninfo-rebuy");
    QTableView* view = d.levelsList().tableView();
    ASSERT_NE(view, nullptr);
    const QImage shot = view->viewport()->grab().toImage();
    // Looks at one pixel near the left edge, halfway down the row. The limits are loose, so any
    // clear red passes, whatever its exact shade in the skin.
    auto redAt = [&](int row) {
        const int y = view->rowViewportPosition(row) + view->rowHeight(row) / 2;
        const QColor c = shot.pixelColor(2, y);
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    EXPECT_FALSE(redAt(0));
    // The limit of 1200 and the record's level time of 600 mark the second row, as in the first
    // case above.
    EXPECT_TRUE(redAt(1));
    EXPECT_FALSE(redAt(2));

    // Without "lst_level/rebuy-item" nothing is coloured: the skin's node is read each time.
}

// Follows one dialog from opening through changes. Labels are read again from the cached record
// when a notification names this tournament, while the level rows stay as they were when it
// opened.
TEST_F(InfoDialogTest, LabelsFollowTheRecordAndItsChangesButLevelsDoNot)
{
    setLevelTable(3);
    Dialog& d = open(record([](CTournamentInfoEx& r) {
        r.m_flags = kRebuys | (1u << 14);
        r.m_rebuyChipsCost = 500;
        r.m_rebuyChipsAmount = 3000;
        r.m_rebuyFee = 50;
        r.m_addonChipsCost = 700;
        r.m_addonChipsAmount = 5000;
        r.m_lateRegistrationTimeLimit = 0;
        r.m_startFunds = 1500;
    }));
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(str(d.text()), "Tournament information");
    EXPECT_EQ(labelText("/st_tournament_info"), "About this tournament");
    EXPECT_EQ(labelText("/label_minplayers_value"), "2 players");
    EXPECT_EQ(labelText("/label_maxplayers_value"), "90 players");
    EXPECT_EQ(labelText("/label_table_size_value"), "9 players");
    EXPECT_EQ(labelText("/label_late_registration"), "No late registration");
    EXPECT_EQ(labelText("/label_playing_time_value"), "none");
    // The expected amounts come from the program's own formatter, so the checks are about which
    // amount and currency a label shows, not about how numbers are written.
    const std::string cost = str(Poker::utils::formatAmountInCurrentCurrency(500, 'R', true, true, false));
    const std::string fee = str(Poker::utils::formatAmountInCurrentCurrency(50, 'R', true, true, false));
    const std::string chips = str(Poker::utils::formatAmountInCurrentCurrency(3000, 'T', true, true, false));
    // The fee form: its own key with the title, cost, fee and chips.
    EXPECT_EQ(labelText("/label_rebuy"), "Rebuy %1 for %2 chips; " + cost + " + " + fee + " for " + chips + " chips");
    // A title without "%1": "title: cost".
    EXPECT_EQ(labelText("/label_addon"),
              "Add-on: " + str(Poker::utils::formatAmountInCurrentCurrency(700, 'R', true, true, false)));
    EXPECT_EQ(labelText("/label_starting_chips_value"),
              str(Poker::utils::formatAmountInCurrentCurrency(1500, 'T', true, true, false)));
    const std::string buyIn = str(Poker::utils::tournamentInfoBuyInText(d.record()));
    EXPECT_EQ(labelText("/label_buyin_value"), buyIn);
    EXPECT_EQ(labelText("/label_tournament_info"), "Entry: " + buyIn);
    EXPECT_EQ(labelText("/label_gametype_value"), "Hold'em");
    // Only the beginning is compared: rfind with position 0 matches nowhere else.
    EXPECT_EQ(labelText("/lblinfotournname").rfind("Sunday, ", 0), 0u) << labelText("/lblinfotournname");
    // The hidden values' parts go into the information line.
    d.label("/label_gametype_value")->staticWindow()->setVisible(false);
    // Hiding a label does not change the information line by itself, so the update is called. With
    // both labels visible the line has the buy-in, with the game hidden it has the game, and with
    // both hidden it has both.
    d.updateInfoText();
    EXPECT_EQ(labelText("/label_tournament_info"), "Entry: " + str(Poker::utils::tournamentGameText(d.record())));
    d.label("/label_buyin_value")->staticWindow()->setVisible(false);
    d.updateInfoText();
    EXPECT_EQ(labelText("/label_tournament_info"),
              "Entry: " + str(Poker::utils::tournamentInfoGameAndBuyInText(d.record())));
    // Opening asks for the lobby information and the prizes once each, in this order.
    EXPECT_EQ(app.asked, (std::vector<std::string>{"info 700", "prizes 700"}));
    EXPECT_EQ(app.requesters.front(), self());
    ASSERT_EQ(d.levelRows().size(), 3u);

    // Another tournament's change touches nothing; its own refreshes the labels, not the levels.
    setLevelTable(5);
    // This record has no rebuy flag, so after its own notification the rebuy label has to turn to
    // "No rebuys" as well.
    CTournamentInfoEx changed = record([](CTournamentInfoEx& r) {
        r.m_maxPl = 45;
        r.m_lateRegistrationTimeLimit = 600;
    });
    changed.m_id = kTournament + 1;
    model().tournaments().applyTournamentInfoEx(changed);
    // The cache now holds tournament 701 with 45 players. The dialog has to compare the id in the
    // notification with its own, and keeps its 90.
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentChanged, kTournament + 1));
    EXPECT_EQ(labelText("/label_maxplayers_value"), "90 players");
    changed.m_id = kTournament;
    // The cache is changed before the notification is sent, because the notification carries only
    // a type and an id and the dialog reads the values from the cache.
    model().tournaments().applyTournamentInfoEx(changed);
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentChanged, kTournament));
    EXPECT_EQ(labelText("/label_maxplayers_value"), "45 players");
    EXPECT_EQ(labelText("/label_late_registration"),
              "Late registration for " + str(Poker::utils::formatDateTimePeriod(d, 600, false)));
    EXPECT_EQ(labelText("/label_rebuy"), "No rebuys");
    // The configuration has five levels by now, but the rows are still the three read at opening.
    EXPECT_EQ(d.levelRows().size(), 3u);
}

// The room's description of a special prize is shown as the text it is, markup and all.
TEST_F(InfoDialogTest, AMarkedUpPrizeDescriptionIsShownAsItsText)
{
    setLevelTable(2);
    Dialog& d = open(record([](CTournamentInfoEx& r) { r.m_specialPrizeDescription = gridtest::kMarkedUpName; }));
    ASSERT_TRUE(d.isValid());
    // A special prize with an amount of 0 shows the description alone, with no amount in front of
    // it.
    deliverPrizes(self(), {prize(0, 0, 0, true)}, {});
    ASSERT_EQ(d.prizeRows().size(), 1u);
    EXPECT_TRUE(gridtest::shownLiterally(d.prizesList(), 0, "prize", gridtest::kMarkedUpName));
}

// Covers who may fill the lists, which rows are left out, how cells are put together and how each
// column sorts. The amounts and places are chosen so that every row shows a different form of the
// cell.
TEST_F(InfoDialogTest, PrizeRowsCellsAndSorting)
{
    setLevelTable(2);
    Dialog& d = open(record([](CTournamentInfoEx& r) {
        r.m_gameType = 'K';
        r.m_specialPrizeDescription = "A watch";
    }));
    ASSERT_TRUE(d.isValid());
    // 'K' shows the lower stake alone.
    EXPECT_EQ(str(d.getCellText(d.levelsList(), 0, "bets")),
              str(Poker::utils::formatAmountInCurrentCurrency(10, 'T', true, true, false)));

    const Poker::CTournamentPrizeDistribution rows[] = {
        prize(0, 0, 5000), prize(1, 1, 0, true), prize(2, 4, 1000, true), prize(5, 9, 0),
    };
    const std::vector<Poker::CTournamentFuturePrizeDistribution> futures = {
        future(0, 6, 1), future(10, 5, 3), future(10, std::numeric_limits<std::uint32_t>::max(), 2)};
    // Another requester's reply does nothing.
    deliverPrizes(&app, {rows[0]}, futures);
    EXPECT_TRUE(d.prizeRows().empty());
    // A reply without the fields leaves the lists as they were.
    deliverPrizes(self(), {rows[0]}, futures, true);
    EXPECT_TRUE(d.prizeRows().empty());
    EXPECT_TRUE(d.futurePrizeRows().empty());

    deliverPrizes(self(), {rows[0], rows[1], rows[2], rows[3]}, futures);
    // Four rows were sent. The one for places 6 to 10 has neither an amount nor a special prize
    // and is dropped.
    ASSERT_EQ(d.prizeRows().size(), 3u) << "the row without a prize is not listed";
    d.prizesList().setSortColumn("place", true);
    EXPECT_EQ(str(d.getCellText(d.prizesList(), 1, "prize")), "A watch");
    // With both kinds of prize the cell joins the amount, the share in brackets and the
    // description.
    EXPECT_EQ(str(d.getCellText(d.prizesList(), 2, "prize")),
              str(Poker::utils::formatAmountInCurrentCurrency(1000, 'R', true, true, false)) + " (10.0%) + A watch");
    EXPECT_EQ(str(d.getCellText(d.prizesList(), 2, "place")), "3 - 5");

    // "trophy" leaves the rows in their order.
    d.sortRows(d.prizesList(), "prize", true);
    // A copy, since the next sort works on the dialog's own rows.
    const std::vector<Poker::CTournamentPrizeDistribution> before = d.prizeRows();
    d.sortRows(d.prizesList(), "trophy", false);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(d.prizeRows()[i].m_placeFrom, before[i].m_placeFrom);

    // The future rows: "2 - 6", "10", "10 - max", sorted by entrants descending.
    d.sortRows(d.futurePrizesList(), "entrants", true);
    // A lower bound of 0 is shown as 2, an upper bound below the lower one, here 10 and 5, leaves
    // the single number "10", and the largest unsigned value is shown as "max".
    EXPECT_EQ(str(d.getCellText(d.futurePrizesList(), 0, "entrants")), "2 - 6");
    EXPECT_EQ(str(d.getCellText(d.futurePrizesList(), 1, "entrants")), "10");
    EXPECT_EQ(str(d.getCellText(d.futurePrizesList(), 2, "entrants")), "10 - max");
    EXPECT_EQ(str(d.getCellText(d.futurePrizesList(), 0, "prize-places")), "1");
    // Equal places order by entrants the other way: places 1, 2, 3 ascending.
    d.sortRows(d.futurePrizesList(), "prize-places", true);
    EXPECT_EQ(d.futurePrizeRows()[0].m_numPrizePlaces, 1u);
    EXPECT_EQ(d.futurePrizeRows()[2].m_numPrizePlaces, 3u);

    // Without a description the skin's special prize text stands.
    Dialog& plain = open(record());
    // deliverPrizes() sends to the dialog opened last, which is now `plain`. The earlier reference
    // `d` must not be used from here on.
    deliverPrizes(self(), {rows[1]}, {});
    EXPECT_EQ(str(plain.getCellText(plain.prizesList(), 0, "prize")), "Special prize");
}

// ---- Trophies

class TrophiesTest : public InfoDialogTest
{
protected:
    // The web API's trophies reply, naming places and addresses.
    static std::string trophies(const std::vector<std::pair<int, std::string>>& items)
    {
        std::string json = "{\"data\":[";
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (i > 0)
                json += ",";
            json += "{\"type\":\"tournament-trophy\",\"attributes\":{\"place\":" + std::to_string(items[i].first) +
                    ",\"trophy\":\"" + items[i].second + "\"}}";
        }
        // Two entries the dialog has to pass over: one of another type and one without attributes.
        // They begin with a comma, so `items` must not be empty.
        json += ",{\"type\":\"other\",\"attributes\":{\"place\":3,\"trophy\":\"x\"}},{\"type\":\"tournament-trophy\"}]}";
        return json;
    }
    std::vector<std::string> imageRequests() const
    {
        std::vector<std::string> targets;
        // Counts only picture requests, so the request for the trophies list does not disturb the
        // comparisons.
        for (const zad::test::HttpRequest& r : http->requests())
            if (r.target.rfind("/img/", 0) == 0)
                targets.push_back(r.target);
        return targets;
    }
};

// Six trophies lead to four downloads: the silver address is listed twice but fetched once, and
// the plain http address is not fetched. Only two of the four answers become pictures, as one is
// text and one is 5000 pixels wide.
TEST_F(TrophiesTest, EachAddressIsFetchedOnceInTurnAndDrawnAtIconHeight)
{
    setLevelTable(1);
    http->route("/img/gold.png", HttpAnswer::respond(200, png(40, 40, QColor(0, 200, 0))));
    http->route("/img/silver.png", HttpAnswer::respond(200, png(60, 30, QColor(0, 0, 200))));
    http->route("/img/text.png", HttpAnswer::respond(200, "not a picture"));
    http->route("/img/huge.png", HttpAnswer::respond(200, png(5000, 2, QColor(200, 0, 0))));
    http->route("/api/tournaments/700/trophies",
                HttpAnswer::respond(200, trophies({{1, http->url("/img/gold.png")},
                                                   {1, http->url("/img/silver.png")},
                                                   {2, http->url("/img/silver.png")},
                                                   {3, http->url("/img/text.png")},
                                                   {4, http->url("/img/huge.png")},
                                                   {5, "http://127.0.0.1:1/img/plain.png"}}),
                                   {{"Content-Type", "application/json"}}));
    // Opening starts the request for the trophies, so the routes are in place before this.
    Dialog& d = open(record());
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(d.iconHeight(), 20);
    ASSERT_TRUE(spinUntil([&] { return d.trophyImages().size() == 2 && imageRequests().size() == 4; }))
        << http->requests().size();
    // Waits a little longer than needed, so that a repeated or unwanted request would have arrived
    // before the exact lists are compared.
    spinFor(200);
    // Place 1 keeps its first address; the http address is never asked.
    EXPECT_EQ(str(d.trophyPlaces().at(1)), http->url("/img/gold.png"));
    EXPECT_EQ(d.trophyPlaces().count(5), 0u);
    EXPECT_EQ(imageRequests(), (std::vector<std::string>{"/img/gold.png", "/img/silver.png", "/img/text.png",
                                                          "/img/huge.png"}));
    const auto api = http->requests("/api/tournaments/700/trophies");
    ASSERT_EQ(api.size(), 1u);

    // Rows 1 to 3 show the trophy of place 1, scaled to 20 high.
    deliverPrizes(self(), {prize(0, 2, 5000), prize(3, 3, 1000), prize(4, 4, 500)}, {});
    d.prizesList().setSortColumn("place", true);
    // The first row covers three places, of which place 1 has the gold picture of 40 by 40. At an
    // icon height of 20 it becomes 20 by 20, keeping its proportions.
    const auto icons = d.getCellIcons(d.prizesList(), 0, "trophy");
    ASSERT_EQ(icons.size(), 1u);
    Poker::scl::CGridCellData icon = icons[0];
    d.adjustCellIcon(d.prizesList(), 0, "trophy", icon);
    ASSERT_NE(icon.image, nullptr);
    EXPECT_EQ(icon.image->width(), 20);
    EXPECT_EQ(icon.image->height(), 20);
    // The text and the oversized picture stay without an image.
    Poker::scl::CGridCellData text = d.getCellIcons(d.prizesList(), 1, "trophy").at(0);
    // This row is place 3 counted from 0, so it takes the trophy of place 4, the oversized
    // picture.
    d.adjustCellIcon(d.prizesList(), 1, "trophy", text);
    EXPECT_EQ(text.image, nullptr);
    EXPECT_TRUE(d.getCellIcons(d.prizesList(), 0, "prize").empty());

    // On screen: 20 rows of green in the first row's trophy cell.
    d.prizesList().resort();
    spinFor(100);
    auto* window = qobject_cast<QWidget*>(d.object());
    keepPicture(window->grab().toImage(), "tourninfo-trophies");
    QTableView* view = d.prizesList().tableView();
    const QImage shot = view->viewport()->grab().toImage();
    const int column = d.prizesList().columnIndex("trophy");
    const int left = view->columnViewportPosition(column);
    // Counts the pixel lines of the row that have green in them. Exactly 20 shows that the picture
    // is drawn at icon height and neither cut nor stretched to the row.
    int greenRows = 0;
    for (int y = view->rowViewportPosition(0); y < view->rowViewportPosition(0) + view->rowHeight(0); ++y)
    {
        bool green = false;
        // The column may reach beyond the visible part, and a pixel outside the image must not be
        // read, so the scan stops at the image's width.
        for (int x = left; x < left + view->columnWidth(column) && x < shot.width(); ++x)
        {
            const QColor c = shot.pixelColor(x, y);
            green = green || (c.green() > 150 && c.red() < 60 && c.blue() < 60);
        }
        greenRows += green ? 1 : 0;
    }
    EXPECT_EQ(greenRows, 20);
}

TEST_F(TrophiesTest, ADialogDestroyedMidDownloadHearsNothingAndManyAddressesAreBounded)
{
    setLevelTable(1);
    std::vector<std::pair<int, std::string>> many;
    // Every place and every address is different, so none is dropped as a duplicate and only the
    // limit can shorten the list.
    for (int i = 0; i < 100; ++i)
        many.emplace_back(i + 1, http->url("/img/t" + std::to_string(i) + ".png"));
    // The answers are held back for a minute, which keeps the first download under way until the
    // test releases it.
    http->routePrefix("/img/", HttpAnswer::late(200, png(10, 10, Qt::green), 60000));
    http->route("/api/tournaments/700/trophies", HttpAnswer::respond(200, trophies(many)));
    Dialog& d = open(record());
    ASSERT_TRUE(d.isValid());
    // One request although many addresses are waiting: the next download starts only after the one
    // before it has ended.
    ASSERT_TRUE(spinUntil([&] { return imageRequests().size() == 1; }));
    EXPECT_EQ(d.trophyPlaces().size(), Dialog::kMaxTrophyAddresses);
    // Destroyed with its first picture on the way: the download is cancelled, nothing reaches it.
    dialog.reset();
    http->releaseLate();
    spinFor(300);
    // Still one: after the dialog is gone, the released answer does not start the next download.
    EXPECT_EQ(imageRequests().size(), 1u);

    // Without a trophy column nothing is asked: the future list has none.
    EXPECT_EQ(http->requests("/api/tournaments/700/trophies").size(), 1u);
}

}  // namespace

namespace
{

// The lobby window's information button runs the dialog modally over the window with the
// cached record.
TEST_F(InfoDialogTest, TheLobbysInformationButtonRunsTheDialogModally)
{
    setLevelTable(2);
    // The window is given only the tournament's id, so 33 players in the dialog shows that the
    // record came from the cache.
    model().tournaments().applyTournamentInfoEx(record([](CTournamentInfoEx& r) { r.m_maxPl = 33; }));
    auto* lobby = new Poker::forms::CTournamentLobby(&model(), manager->notificationPump(), kTournament, nullptr);
    // The unique_ptr below owns the window, so it must not delete itself when it is closed.
    lobby->setAutoDelete(false);
    std::unique_ptr<Poker::forms::CTournamentLobby> owned(lobby);
    lobby->createTopLevel(nullptr);
    lobby->showWindow(true);
    ASSERT_TRUE(lobby->isValid());
    std::string seen;
    // Set before the click, because the click returns only after the modal dialog has closed. The
    // timer fires inside the dialog's own event loop, reads the texts and closes it.
    QTimer::singleShot(200, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        seen = modal->windowTitle().toStdString();
        // The title alone could belong to another window, so the widget is traced back to its
        // window object and its type checked. Any other modal window is closed too, so the click
        // can return.
        if (auto* shown = dynamic_cast<Dialog*>(Poker::scl::IWindow::fromObject(modal)))
        {
            seen += " / " + str(shown->label("/label_maxplayers_value")->staticWindow()->text());
            shown->close(0);
        }
        else
            modal->close();
    });
    // Blocks until the timer has closed the dialog; `seen` is complete when it returns.
    lobby->onClick(lobby->button(Poker::forms::CTournamentLobby::kTournamentInfo));
    EXPECT_EQ(seen, "Tournament information / 33 players");
    EXPECT_TRUE(lobby->isValid());
    lobby->destroyWindow();
}

}  // namespace

namespace
{

// Skins that leave things out or say odd things.
TEST_F(InfoDialogTest, SkinVariantsWithoutTheRebuyItemANegativeIconHeightOrThePrizeList)
{
    setLevelTable(4);
    const std::string res = "skins/client/base/res.xml";
    // Loads the changed skin into the shared manager, where it stays until another skin is loaded.
    auto useCopy = [](const zad::test::TestSkinCopy& copy) {
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    };
    const auto rebuys = [](CTournamentInfoEx& r) {
        r.m_flags = kRebuys;
        r.m_rebuyTimeLimit = 1200;
    };

    // Without "lst_level/rebuy-item" no row is coloured; a negative icon height counts 0.
    {
        zad::test::TestSkinCopy copy;
        zad::test::dropSkinNode(copy, res, "/tourninfo/lst_level/rebuy-item");
        // The first column becomes the trophy column, with a negative height.
        zad::test::setSkinAttribute(copy, res, "/tourninfo/lst_prize/col", "id", "trophy");
        zad::test::setSkinAttribute(copy, res, "/tourninfo/lst_prize/col", "icons-height", "-5");
        useCopy(copy);
        Dialog& d = open(record(rebuys));
        ASSERT_TRUE(d.isValid());
        // Without the node the colour is 0, and the cells below give back the default of 1 they
        // were asked with.
        EXPECT_EQ(d.rebuyTextColor(), 0u);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(d.getCellTextColor(d.levelsList(), row, 0, 1), 1u) << row;
        EXPECT_EQ(d.iconHeight(), 0);
        // Destroyed inside the block, while the copy of the skin it was built from still exists.
        dialog.reset();
    }

    // Without "/lst_prize" the warning box tells the skin's text and the dialog ends with 0.
    {
        zad::test::TestSkinCopy copy;
        zad::test::dropSkinNode(copy, res, "/tourninfo/lst_prize");
        useCopy(copy);
        std::string box;
        // Set before the dialog is created, since the warning box appears within createTopLevel
        // and holds it up until the box is closed.
        QTimer::singleShot(100, [&] {
            if (QWidget* modal = QApplication::activeModalWidget())
            {
                box = modal->windowTitle().toStdString();
                modal->close();
            }
        });
        model().tournaments().applyTournamentInfoEx(record());
        // The dialog of the first block has already made its requests; without this they would be
        // taken for requests of the one that failed.
        app.asked.clear();
        // The steps of open() without showing the window, because the dialog is already invalid
        // when createTopLevel returns.
        dialog = std::make_unique<Dialog>(&model(), manager->notificationPump(), record());
        dialog->createTopLevel(nullptr);
        EXPECT_EQ(box, "Vantor Poker");
        EXPECT_FALSE(dialog->isValid());
        EXPECT_TRUE(app.asked.empty()) << "nothing is asked of a dialog that could not be built";
        dialog.reset();
    }
    // Loads the ordinary test skin again, so that the shared manager does not keep the one from a
    // copy whose scope has ended.
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

}  // namespace

}  // namespace zad_tournament_info_dialog_test
