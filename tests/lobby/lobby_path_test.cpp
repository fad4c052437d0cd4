// The lobby end to end: the scripted room's lists reach the real lobby through the data model and
// the application object as the client's main routine starts them, over TLS with raw frames and
// with WebSocket. The player logs in with the lobby's button, picks tabs, filters and sorts,
// opens a table in the real poker window and a tournament's lobby, joins a wait list, and closes
// the lobby, which closes the table and ends the loop. Pictures are checked against the colours
// the test skin's pictures were made with.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QAbstractButton>
#include <QDesktopServices>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <vector>

#include "app/lobby_filter_money_types.h"
#include "protocol/records/currency_info.h"
#include "services/web_services_data_item.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/small_caches.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"
#include "scl/grid.h"
#include "scl/timer.h"
#include "utils/tt_filter.h"
#include "scl/widget_button.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/lobby_path_fixture.h"
#include "scl/widget_static.h"
#include "tournaments/dialogs/my_tournaments_dialogs.h"
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"
#include "tournaments/registration/registration_app.h"
#include "tournaments/registration/spin_and_go_panel.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/self_holder.h"
#include "scl/form.h"
#include "tests/lobby/stand_in_banner.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_path_test
{

namespace
{

using lobbypath::str;
using lobbypath::widgetOf;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::ScriptTable;
using zad::test::ScriptTournament;

// The room's cash tables.
constexpr std::uint32_t kRiverside = 101;   // Hold'em NL 1/2
constexpr std::uint32_t kHighRoller = 102;  // Hold'em NL 50/100
constexpr std::uint32_t kOmaha = 103;       // Omaha PL
constexpr std::uint32_t kStud = 104;        // Stud fixed limit
constexpr std::uint32_t kPool = 105;        // Hold'em fast fold
constexpr std::uint32_t kLocked = 106;      // Hold'em, password
constexpr std::uint32_t kFull = 107;        // Hold'em, every seat taken
constexpr std::uint32_t kClub = 108;        // Hold'em, a club's
// Its tournaments.
constexpr std::uint32_t kSunday = 201;   // scheduled, registering
constexpr std::uint32_t kNightly = 202;  // scheduled, running
constexpr std::uint32_t kTurbo = 203;    // Sit&Go
constexpr std::uint32_t kSpin = 204;     // Spin&Go
constexpr std::uint32_t kSpinLow = 205;  // Spin&Go, a cheaper level with a larger prize table

constexpr std::uint32_t kJoinWaitListType = 12;
constexpr std::int32_t kTableOpened = 67;

class PathLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::getCellTextColor;
    using CMainLobby::m_lblPlayerNick;
    using CMainLobby::gridForMode;
    using CMainLobby::m_timerListRefresh;
    using CMainLobby::timer;
    using CMainLobby::filterForMode;
    using CMainLobby::m_btnGoto;
    using CMainLobby::m_infoButtonPanel;
    using CMainLobby::m_languageButtonPanel;
    using CMainLobby::m_tablePreviewContainer;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtSpins;
    using CMainLobby::m_gridSpinAndGo;
    using CMainLobby::m_spinAndGoPanel;
    using CMainLobby::m_stConnectionState;
    using CMainLobby::m_stPlayerAvatar;
    using CMainLobby::m_webButtons;
    using CMainLobby::updateConnectionPicture;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnPotTypeAll;
    using CMainLobby::m_btnGotoTournamentLobby;
    using CMainLobby::m_selectedTournamentInfoPanel;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_lblCapComment;
    using CMainLobby::m_lblComment;
    using CMainLobby::m_btnLogin;
    using CMainLobby::m_lblOnline;
    using CMainLobby::m_lblSeated;
    using CMainLobby::m_lblTableInfo;
    using CMainLobby::m_lblTableName;
    using CMainLobby::m_lblTables;
    using CMainLobby::m_stGameServerGood;
    using CMainLobby::m_stLobbyServerGood;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_btnScheduledTypeSng;
    using CMainLobby::m_btnStakesAll;
    using CMainLobby::m_btnStakesHigh;
    using CMainLobby::m_btnWaitList;
    using CMainLobby::m_chkHideFull;
    using CMainLobby::m_clrActivatedItem;
    using CMainLobby::m_currentView;
    using CMainLobby::m_edtNameFilter;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tournamentList;
    using CMainLobby::selectedObjectId;
    using CMainLobby::showMyTournaments;
    using CMainLobby::logout;
};

zad::test::RoomScriptOptions roomLists()
{
    zad::test::RoomScriptOptions options;
    const auto table = [](std::uint32_t id, const char* name, char game, char pot, std::int64_t small,
                          std::int64_t big, std::uint32_t seats, std::uint32_t players)
    {
        ScriptTable t;
        t.id = id;
        t.name = name;
        t.gameType = game;
        t.potType = pot;
        t.smallBlind = small;
        t.bigBlind = big;
        t.seats = seats;
        t.players = players;
        return t;
    };
    options.tables = {
        table(kRiverside, "Riverside", 'H', 'U', 1, 2, 6, 3),
        table(kHighRoller, "High Roller", 'H', 'U', 5000, 10000, 6, 2),
        table(kOmaha, "Omaha Point", 'O', 'P', 1, 2, 6, 1),
        table(kStud, "Stud Alley", 'S', 'F', 2, 4, 8, 0),
        table(kPool, "Rush Pool", 'H', 'U', 1, 2, 6, 4),
        table(kLocked, "Locked Den", 'H', 'U', 1, 2, 6, 0),
        table(kFull, "Full House", 'H', 'U', 1, 2, 6, 6),
        table(kClub, "Club Night", 'H', 'U', 1, 2, 9, 2),
    };
    for (ScriptTable& t : options.tables)
    {
        if (t.id == kPool)
            t.flags |= Poker::CTableInfoPermanent::kFlagF;
        if (t.id == kLocked)
            t.flags |= Poker::CTableInfoPermanent::kFlagPrivate;
        if (t.id == kClub)
            t.clubId = 7;
    }
    const auto tournament = [](std::uint32_t id, const char* name, char type, char state, char prizes,
                               std::uint32_t maxPlayers, std::uint32_t registered)
    {
        ScriptTournament t;
        t.id = id;
        t.name = name;
        t.tournamentType = type;
        t.state = state;
        t.prizeDistribution = prizes;
        t.maxPlayers = maxPlayers;
        t.registered = registered;
        return t;
    };
    options.tournaments = {
        tournament(kSunday, "Sunday Major", 'S', 'G', 'T', 500, 2),
        tournament(kNightly, "Nightly Deep", 'S', 'R', 'T', 200, 3),
        tournament(kTurbo, "Turbo SnG", 'G', 'G', 'T', 6, 1),
        tournament(kSpin, "Spin Three", 'G', 'G', 'P', 3, 1),
        tournament(kSpinLow, "Spin Low", 'G', 'A', 'P', 3, 0),
    };
    options.tournaments[0].players = {{2001, "bob", 10000, -1, 0, 0, 0}, {2002, "carol", 10000, -1, 0, 0, 0}};
    options.tournaments[1].players = {{2003, "dave", 25000, -1, 0, 0, 0}, {2004, "erin", 5000, -1, 0, 0, 0},
                                      {2005, "frank", 0, 3, 0, 0, 0}};
    options.tournaments[3].tableSize = 3;
    options.tournaments[3].prizeTableName = "Spin3";
    options.tournaments[4].tableSize = 3;
    options.tournaments[4].buyIn = 200;
    options.tournaments[4].entryFee = 20;
    options.tournaments[4].prizeTableName = "Jackpot";
    options.spinPrizeTables = {{"Spin3", 10}, {"Jackpot", 1000}};
    // Every request the connection indicator times gets its answer.
    options.answerAnnouncements = true;
    options.lobbyStateFields = {{"tablesEffective", "8"}, {"sessionsEffective", "57"},
                                {"playingPlayersEffective", "21"}};
    options.activePlayers = 57;
    options.activeTables = 8;
    options.activeTournaments = 4;
    options.lobbyChat = {{2001, "bob", "good luck all"}, {2002, "carol", "<b>gl</b>"}};
    return options;
}

// The ids of the rows a list shows, in their order.
template <class List>
std::vector<std::uint32_t> shownIds(const List& list)
{
    std::vector<std::uint32_t> ids;
    for (std::size_t row = 0; row < list.view().size(); ++row) ids.push_back(list.at(row).m_id);
    return ids;
}

// The row that shows the record with this id; -1 when none does.
template <class List>
std::int32_t rowOf(const List& list, std::uint32_t id)
{
    const std::vector<std::uint32_t> ids = shownIds(list);
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<std::int32_t>(found - ids.begin());
}

std::vector<std::uint32_t> sorted(std::vector<std::uint32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The colours the test skin's picture was made with, where the manifest samples it (a lobby
// picture by its name, any other by its path below the content folder).
std::vector<Poker::skingen::SamplePoint> manifestSamples(const std::string& picture)
{
    std::ifstream in(zad::test::testSkinManifestPath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string path =
        picture.find('/') == std::string::npos ? "skins/client/base/img/lobby/" + picture : picture;
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(text.str()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    ADD_FAILURE() << "no picture " << picture << " in the manifest";
    return {};
}

// The colour of the band of a strip picture that holds the row `y` of the picture.
QRgb stripColour(const std::string& picture, int y)
{
    const auto samples = manifestSamples(picture);
    const Poker::skingen::SamplePoint* nearest = nullptr;
    for (const auto& point : samples)
    {
        if (nearest == nullptr || std::abs(point.y - y) < std::abs(nearest->y - y))
            nearest = &point;
    }
    return nearest != nullptr ? nearest->colour : 0;
}

bool near(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The lobby's picture as the player sees it.
QImage grabLobby(CMainLobby& lobby)
{
    QWidget* form = widgetOf(&lobby);
    return form != nullptr ? form->grab().toImage() : QImage();
}

// A control's centre in the lobby's picture.
QPoint centreIn(CMainLobby& lobby, const Poker::scl::IWindow* control)
{
    QWidget* widget = widgetOf(control);
    QWidget* form = widgetOf(&lobby);
    if (widget == nullptr || form == nullptr)
        return QPoint(-1, -1);
    return widget->mapTo(form, widget->rect().center());
}

// The grid's table view, for clicks the way the player makes them.
QAbstractItemView* viewOf(Poker::scl::CGrid& grid)
{
    QWidget* widget = widgetOf(&grid);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view;
    return widget != nullptr ? widget->findChild<QAbstractItemView*>() : nullptr;
}

void click(Poker::scl::CWidgetButton& button)
{
    QWidget* widget = widgetOf(&button);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The selected tournament's lobby opens from the button the player sees: the tournament details
// panel's, where the program's panel makers give the lobby one, else the lobby's own.
template <typename Lobby>
void goToTournamentLobby(Lobby& l)
{
    using Details = Poker::forms::CMainLobbyTournamentDetailsPanel;
    if (auto* details = dynamic_cast<Details*>(l.m_selectedTournamentInfoPanel))
    {
        for (const Details::Button which : {Details::kLobby, Details::kLobbyAlt})
        {
            auto* button = dynamic_cast<Poker::scl::CWidgetButton*>(details->button(which));
            QWidget* widget = button != nullptr ? widgetOf(button) : nullptr;
            if (widget != nullptr && widget->isVisible())
            {
                click(*button);
                return;
            }
        }
        FAIL() << "the tournament details panel shows no lobby button";
    }
    click(l.m_btnGotoTournamentLobby.isValid() ? l.m_btnGotoTournamentLobby : l.m_btnGoto);
}

// The player's fast registration: no registration dialog before a Spin&Go registration.
class FastRegistration final : public Poker::forms::IRegistrationApp
{
public:
    FastRegistration() { Poker::forms::setRegistrationApp(this); }
    ~FastRegistration() override { Poker::forms::setRegistrationApp(nullptr); }
    bool fastRegistration() const override { return true; }
    void setFastRegistration(bool) override {}
    bool openCashier(Poker::gui::IPokerDialog*) override { return false; }
};

// The room's answer to a Spin&Go registration: registered in these tournaments.
std::unique_ptr<Poker::CMessage> spinRegistered(std::uint32_t requestId, const std::vector<unsigned int>& ids)
{
    auto reply = zad::test::GameRoom::create("RegisterInSpinTournamentsResponse");
    reply->uintHolder("srcMsgId").setValue(requestId);
    zad::test::GameRoom::setField(*reply, "success", "1");
    using IdList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    reply->holderAs<IdList>("tournamentIdxs").setValues(ids);
    return reply;
}

class LobbyPathTest : public lobbypath::LobbyPathFixture<PathLobby>
{
protected:
    std::size_t countOf(const char* typeName) const
    {
        std::size_t count = 0;
        for (const zad::test::RoomMessage& m : room.messages()) count += m.typeName == typeName ? 1 : 0;
        return count;
    }
    bool roomGot(const char* typeName, std::uint32_t tableId)
    {
        return pumpUntil(
            [&]
            {
                for (const zad::test::RoomMessage& m : room.messages())
                {
                    if (m.typeName == typeName && m.field("tableId") == std::to_string(tableId))
                        return true;
                }
                return false;
            });
    }
    // The lobby clicks its own login button once the room has configured the client; the small
    // login dialog logs "alice" in, and the cash list comes.
    void awaitLogin(PathLobby& l)
    {
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << room.lastMessagesText();
        EXPECT_EQ(loginWindows.runs, 1);
        EXPECT_TRUE(l.m_btnLogin.isValid());
        ASSERT_TRUE(pumpUntil([&] { return model().tables().getTableInfo(kClub).m_id == kClub; }))
            << room.lastMessagesText();
    }
    void selectRow(PathLobby&, Poker::scl::CGrid& grid, std::int32_t row)
    {
        settle();
        QAbstractItemView* view = viewOf(grid);
        ASSERT_NE(view, nullptr);
        ASSERT_GE(row, 0);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.selectedRow(), row);
    }

    // Until the room has had nothing new from the client for a while: the lobby's start-up
    // requests and their answers are through.
    void settle()
    {
        std::size_t seen = room.messages().size();
        QElapsedTimer quiet;
        quiet.start();
        pumpUntil(
            [&]
            {
                const std::size_t now = room.messages().size();
                if (now != seen)
                {
                    seen = now;
                    quiet.restart();
                }
                return quiet.elapsed() > 600;
            });
    }

    void closeAsTheProgramOrders(const std::function<void(PathLobby&)>& close);

    // The web API's banner place "lobby-top", with active banners.
    void offerBannerPlace()
    {
        Poker::cc::CWebServicesDataItem places;
        Poker::cc::CWebServicesDataItem& place = places.children["data"].children["items"].children["0"];
        place.children["code"] = Poker::cc::CWebServicesDataItem("lobby-top");
        place.children["attributes"].children["has-active-banners"] = Poker::cc::CWebServicesDataItem("true");
        manager->webServiceRequestFinished(Poker::cc::CAppManager::kBannerPlacesRequest, 1, true, places);
    }

    zad::test::GameRoom room{roomServers()};
    zad::test::HttpServer http;
};

// The whole path: the lists in the tabs, a double click opening the real poker window, the wait
// list, the pictures, the boxes on the lobby, and the close that takes the table window with it.
TEST_P(LobbyPathTest, TheRoomsListsReachTheLobbyATableOpensAndClosingTheLobbyEndsTheClient)
{
    room.addRule(RoomRule::on("JoinWaitList").withResult(RoomResult{0, -1, ""}));
    RoomScript script(room, http, roomLists());
    bool tableWindowGone = false;
    Poker::gui::IPokerDialog* tableWindow = nullptr;
    afterLoop = [&]
    {
        // The lobby went with the loop: no main dialog, an empty filter set.
        EXPECT_EQ(manager->mainDialog(), nullptr);
        const Poker::cc::LobbyMoneyTypeFilters& filters = manager->lobbyMoneyTypeFilters();
        for (const Poker::cc::IMoneyTypeFilter* each : filters.tables) EXPECT_EQ(each, nullptr);
        EXPECT_EQ(filters.tournaments, nullptr);
        EXPECT_EQ(filters.sitAndGo, nullptr);
        EXPECT_EQ(filters.spinAndGo, nullptr);
        EXPECT_EQ(filters.playerTournaments, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tableWindowGone = tableWindow != nullptr && !Poker::gui::IPokerDialog::isAlive(tableWindow) &&
                          manager->findPokerDialog(CStringUtf8("101_e"), false) == nullptr;
    };
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            // The lobby chat and the room's figures came with the login.
            EXPECT_TRUE(pumpUntil([&] { return model().chatFloodControl().messageCount() == 2; }));

            // Hold'em: only hold'em tables, the fast-fold pool not among them; the club table
            // among its game type's.
            click(l.m_btnGtHoldem);
            ASSERT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kClub) >= 0; })) << room.lastMessagesText();
            EXPECT_EQ(sorted(shownIds(l.m_tableList)),
                      (std::vector<std::uint32_t>{kRiverside, kHighRoller, kLocked, kFull, kClub}));

            // Every game: each cash table but the fast-fold pool, of the chosen limit.
            click(l.m_btnGtAll);
            ASSERT_TRUE(pumpUntil([&] { return l.m_currentView == 0 && l.m_tableList.rowOfTable(kClub) >= 0; }));
            EXPECT_EQ(sorted(shownIds(l.m_tableList)),
                      (std::vector<std::uint32_t>{kRiverside, kHighRoller, kLocked, kFull, kClub}));
            click(l.m_btnPotTypeAll);
            EXPECT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kStud) >= 0; }));
            EXPECT_EQ(sorted(shownIds(l.m_tableList)),
                      (std::vector<std::uint32_t>{kRiverside, kHighRoller, kOmaha, kStud, kLocked, kFull, kClub}));

            click(l.m_btnGtHoldem);
            ASSERT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kRiverside) >= 0 &&
                                               l.m_tableList.rowOfTable(kStud) < 0; }));
            Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);

            // The selection stays on its table when the room's list comes again.
            selectRow(l, grid, l.m_tableList.rowOfTable(kFull));
            if (HasFatalFailure())
                return;
            EXPECT_EQ(l.selectedObjectId(), kFull);
            // The summary beside the lists: the table's name and its stakes, no raw text key.
            EXPECT_EQ(str(l.m_lblTableName.text()), "Full House");
            EXPECT_EQ(str(l.m_lblTableInfo.text()).rfind("dlg.", 0), std::string::npos) << str(l.m_lblTableInfo.text());
            // The list's refresh timer asks the room again; its answer rebuilds the rows.
            const std::size_t asked = countOf("GetTablesList");
            Poker::scl::CTimer* refresh = l.timer(l.m_timerListRefresh);
            ASSERT_NE(refresh, nullptr);
            refresh->fire();
            ASSERT_TRUE(pumpUntil([&] { return countOf("GetTablesList") > asked; })) << room.lastMessagesText();
            settle();
            EXPECT_EQ(grid.selectedRow(), l.m_tableList.rowOfTable(kFull));

            // The full table's wait-list button joins its list.
            l.onClick(&l.m_btnWaitList);
            ASSERT_TRUE(roomGot("JoinWaitList", kFull)) << room.lastMessagesText();

            // The selected row in the selection colour; the selected tab in its selected look.
            {
                const QImage picture = grabLobby(l);
                if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                    picture.save(QString::fromUtf8(folder) + "/lobby_path.png");
                QAbstractItemView* view = viewOf(grid);
                ASSERT_NE(view, nullptr);
                const QRect cell = view->visualRect(view->model()->index(grid.selectedRow(), 1));
                const QPoint inRow = view->viewport()->mapTo(widgetOf(&l), cell.topLeft() + QPoint(2, 2));
                EXPECT_TRUE(near(picture.pixel(inRow), qRgb(0xE0, 0xE0, 0x40))) << std::hex << picture.pixel(inRow);
                QWidget* tab = widgetOf(&l.m_btnGtHoldem);
                const QPoint tabPoint = tab->mapTo(widgetOf(&l), QPoint(3, 3));
                // The tab picture's middle band is its selected face.
                EXPECT_TRUE(near(picture.pixel(tabPoint), stripColour("gtype_tab.png", 36)))
                    << std::hex << picture.pixel(tabPoint);
                // Both connections good.
                const QPoint lobbyState = centreIn(l, &l.m_stLobbyServerGood);
                const QPoint gameState = centreIn(l, &l.m_stGameServerGood);
                EXPECT_TRUE(near(picture.pixel(lobbyState), stripColour("state_lobby_good.png", 8)))
                    << std::hex << picture.pixel(lobbyState);
                EXPECT_TRUE(near(picture.pixel(gameState), stripColour("state_game_good.png", 8)))
                    << std::hex << picture.pixel(gameState);
            }

            // A double click on a hold'em row opens the real poker window through the application
            // object: the table selected at the room, the opening announced, the row activated.
            const std::int32_t row = l.m_tableList.rowOfTable(kRiverside);
            QAbstractItemView* view = viewOf(grid);
            ASSERT_NE(view, nullptr);
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            // A double click as the window system sends it: press, release, then the second press as
            // a double click and its release.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            ASSERT_TRUE(roomGot("SelectTable", kRiverside)) << room.lastMessagesText();
            ASSERT_TRUE(pumpUntil([&] { return manager->findPokerDialog(CStringUtf8("101_e"), false) != nullptr; }));
            tableWindow = manager->findPokerDialog(CStringUtf8("101_e"), false);
            EXPECT_NE(std::find(manager->notices.begin(), manager->notices.end(), kTableOpened),
                      manager->notices.end());
            EXPECT_EQ(l.getCellTextColor(grid, l.m_tableList.rowOfTable(kRiverside), 0, 0xFF102030u),
                      l.m_clrActivatedItem);

            // A box for the main window sits on the lobby.
            manager->showWarningMessage(CStringUtf8("Your location could not be checked."), CStringUtf8("Location"),
                                        nullptr, true);
            QMessageBox* box = nullptr;
            pumpUntil(
                [&]
                {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible())
                            box = b;
                    for (QMessageBox* b : widgetOf(&l)->findChildren<QMessageBox*>())
                        if (b->isVisible())
                            box = b;
                    return box != nullptr;
                },
                3000);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), widgetOf(&l));
            box->button(QMessageBox::Ok)->click();
            QCoreApplication::processEvents();

            // Closing the lobby closes the table window, which leaves the table at the room.
            closeAsPlayer(l);
            EXPECT_TRUE(roomGot("LeaveTable", kRiverside)) << room.lastMessagesText();
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(tableWindowGone);
    EXPECT_EQ(loginWindows.runs, 1);
}

// The player closes a table's window before the room has answered its selection: the late
// go-to-table answer opens no window again, and the table opens once more when the player asks.
TEST_P(LobbyPathTest, ALateGoToTableForAClosedTableWindowOpensNoWindow)
{
    // The first selection's answer waits until the test lets it go.
    struct Held
    {
        std::mutex lock;
        Poker::CTableInfo info;
    };
    const auto held = std::make_shared<Held>();
    room.addRule(RoomRule::on("SelectTable")
                     .withReply(
                         [held](const zad::test::RoomMessage& request)
                         {
                             auto answer = zad::test::GameRoom::create("GoToTable");
                             answer->uintHolder("srcMsgId").setValue(request.id);
                             std::lock_guard<std::mutex> guard(held->lock);
                             answer->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(held->info);
                             zad::test::GameRoom::setField(*answer, "seatIdx", "255");
                             return answer;
                         })
                     .once()
                     .hold());
    RoomScript script(room, http, roomLists());
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            click(l.m_btnGtHoldem);
            ASSERT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kRiverside) >= 0; }))
                << room.lastMessagesText();
            {
                std::lock_guard<std::mutex> guard(held->lock);
                held->info = model().tables().getTableInfo(kRiverside);
            }
            Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
            const CStringUtf8 key("101_e");
            selectRow(l, grid, l.m_tableList.rowOfTable(kRiverside));
            if (HasFatalFailure())
                return;
            l.onClick(&l.m_btnGoto);
            ASSERT_TRUE(roomGot("SelectTable", kRiverside)) << room.lastMessagesText();
            ASSERT_TRUE(pumpUntil([&] { return manager->findPokerDialog(key, false) != nullptr; }));

            auto* form = dynamic_cast<Poker::scl::IForm*>(manager->findPokerDialog(key, false));
            ASSERT_NE(form, nullptr);
            form->close(0);
            ASSERT_TRUE(pumpUntil([&] { return manager->findPokerDialog(key, false) == nullptr; }));
            EXPECT_TRUE(roomGot("LeaveTable", kRiverside)) << room.lastMessagesText();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            room.releaseHeld();
            ASSERT_TRUE(pumpUntil([&] { return !model().isTableEntryRequestPending(9, kRiverside, 0); }))
                << room.lastMessagesText();
            settle();
            EXPECT_EQ(manager->findPokerDialog(key, false), nullptr) << room.lastMessagesText();

            // Asked again, the table opens as ever.
            const std::size_t selections = countOf("SelectTable");
            l.onClick(&l.m_btnGoto);
            EXPECT_TRUE(pumpUntil([&] { return countOf("SelectTable") > selections; })) << room.lastMessagesText();
            EXPECT_TRUE(pumpUntil([&] { return manager->findPokerDialog(key, false) != nullptr; }));
            settle();
            EXPECT_NE(manager->findPokerDialog(key, false), nullptr);
        });
    EXPECT_EQ(result, 0);
}

// A close the program orders (the lobby's close with -1, or a banner page's quit) ends the
// client without a question; the windows the lobby does not own, a table and a tournament's lobby,
// close when the application object stops, while the data model they use is still there: the table
// is left at the room and nothing stays registered.
void LobbyPathTest::closeAsTheProgramOrders(const std::function<void(PathLobby&)>& close)
{
    RoomScript script(room, http, roomLists());
    Poker::gui::IPokerDialog* tableWindow = nullptr;
    Poker::gui::IPokerDialog* tournamentLobby = nullptr;
    std::vector<const Poker::gui::IPokerPanel*> lobbyPanels;
    std::size_t leftAfterStop = 1;
    stopped = [&] { leftAfterStop = manager->dialogCount(); };
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(manager->openTable(model().tables().getTableInfo(kRiverside), 0, nullptr, false));
            ASSERT_TRUE(pumpUntil([&] { return manager->findPokerDialog(CStringUtf8("101_e"), false) != nullptr; }))
                << room.lastMessagesText();
            tableWindow = manager->findPokerDialog(CStringUtf8("101_e"), false);

            click(l.m_btnGtTourn);
            ASSERT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kSunday) >= 0; }));
            selectRow(l, l.gridForMode(l.m_currentView), rowOf(l.m_tournamentList, kSunday));
            if (HasFatalFailure())
                return;
            goToTournamentLobby(l);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(pumpUntil([&] { return manager->findPokerDialog(CStringUtf8("201"), false) != nullptr; }))
                << room.lastMessagesText();
            tournamentLobby = manager->findPokerDialog(CStringUtf8("201"), false);
            lobbyPanels = {l.m_languageButtonPanel, l.m_infoButtonPanel, l.m_tablePreviewContainer};

            // No question: the loop ends by itself.
            close(l);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(leftAfterStop, 0u);
    // The lobby's own panels go with it, however the close came.
    for (const Poker::gui::IPokerPanel* panel : lobbyPanels)
    {
        EXPECT_NE(panel, nullptr);
        EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(panel));
    }
    EXPECT_NE(tableWindow, nullptr);
    EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(tableWindow));
    EXPECT_NE(tournamentLobby, nullptr);
    EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(tournamentLobby));
    EXPECT_TRUE(lobbypath::spinUntil([&] { return countOf("LeaveTable") == 1; })) << room.lastMessagesText();
}

TEST_P(LobbyPathTest, TheLobbysCloseOrderedByTheProgramTakesTheOtherWindowsAlong)
{
    closeAsTheProgramOrders([](PathLobby& l) { l.close(-1); });
}

TEST_P(LobbyPathTest, ABannersQuitTakesTheOtherWindowsAlong)
{
    closeAsTheProgramOrders(
        [](PathLobby& l)
        {
            zad::test::StandInBanner quit(&l, 10955);
            l.onCloseRequested(&quit);
        });
}

// A Sit&Go chosen in the list: the details panel beside it offers what the list's record of the
// tournament says (Register and Lobby while it registers) from the selection on, and keeps those
// buttons when the room's details of it come. A press on the lobby button before the details and
// its release after them open the tournament's lobby: the panel once waited for the details,
// showed "Open lobby" alone until then and put "Lobby" in its place as they came, and the click
// under way was lost.
TEST_P(LobbyPathTest, TheDetailsPanelsButtonsStandFromTheSelectionAndAClickAsTheDetailsComeIsKept)
{
    RoomScript script(room, http, roomLists());
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            using Details = Poker::forms::CMainLobbyTournamentDetailsPanel;
            auto* details = dynamic_cast<Details*>(l.m_selectedTournamentInfoPanel);
            ASSERT_NE(details, nullptr) << "the program's makers give the lobby the details panel";
            const auto widget = [&](Details::Button which) -> QWidget*
            {
                auto* button = dynamic_cast<Poker::scl::CWidgetButton*>(details->button(which));
                return button != nullptr ? widgetOf(button) : nullptr;
            };
            const auto visible = [&](Details::Button which)
            {
                QWidget* shown = widget(which);
                return shown != nullptr && shown->isVisible();
            };
            ASSERT_NE(widget(Details::kLobbyAlt), nullptr) << "the skin gives the panel its second lobby button";
            click(l.m_btnGtSitNGo);
            ASSERT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kTurbo) >= 0; })) << room.lastMessagesText();
            settle();
            selectRow(l, l.gridForMode(l.m_currentView), rowOf(l.m_tournamentList, kTurbo));
            if (HasFatalFailure())
                return;
            ASSERT_EQ(l.m_selectedTournament.m_id, 0u) << "the room's details came with the selection";
            EXPECT_TRUE(visible(Details::kRegister));
            EXPECT_TRUE(visible(Details::kLobby));
            EXPECT_FALSE(visible(Details::kLobbyAlt));

            // The player presses the lobby button shown, and lets go once the details are in.
            QWidget* pressed = visible(Details::kLobby) ? widget(Details::kLobby) : widget(Details::kLobbyAlt);
            ASSERT_NE(pressed, nullptr);
            ASSERT_TRUE(pressed->isVisible()) << "no lobby button shown";
            QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
            ASSERT_TRUE(pumpUntil([&] { return l.m_selectedTournament.m_id == kTurbo; })) << room.lastMessagesText();
            EXPECT_TRUE(visible(Details::kRegister));
            EXPECT_TRUE(visible(Details::kLobby));
            EXPECT_FALSE(visible(Details::kLobbyAlt));
            QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
            EXPECT_TRUE(pumpUntil([&] { return manager->findPokerDialog(CStringUtf8("203"), false) != nullptr; }))
                << "the click was lost\n" << room.lastMessagesText();
        });
    EXPECT_EQ(result, 0);
}

// The comment's caption beside the tournament lists stands beside the selected tournament's
// comment only: shown with the room's comment of the one chosen, gone for a tournament without
// one and with none chosen, also on the next tab (it named an empty place on every tournament
// tab).
TEST_P(LobbyPathTest, TheCommentCaptionStandsOnlyBesideASelectedTournamentsComment)
{
    zad::test::RoomScriptOptions options = roomLists();
    options.tournaments[0].comment = "Bring a friend";
    RoomScript script(room, http, options);
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            const auto shown = [](Poker::scl::CWidgetStatic& label)
            {
                QWidget* widget = widgetOf(&label);
                return widget != nullptr && widget->isVisible();
            };
            ASSERT_TRUE(l.m_lblCapComment.isValid());
            EXPECT_EQ(str(l.m_lblCapComment.text()), "Comment");
            click(l.m_btnGtTourn);
            ASSERT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kNightly) >= 0; })) << room.lastMessagesText();
            settle();
            EXPECT_FALSE(shown(l.m_lblCapComment)) << "no tournament chosen";

            selectRow(l, l.gridForMode(l.m_currentView), rowOf(l.m_tournamentList, kSunday));
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(pumpUntil([&] { return str(l.m_lblComment.text()) == "Bring a friend\n"; }))
                << room.lastMessagesText();
            EXPECT_TRUE(shown(l.m_lblCapComment));
            EXPECT_TRUE(shown(l.m_lblComment));

            selectRow(l, l.gridForMode(l.m_currentView), rowOf(l.m_tournamentList, kNightly));
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(pumpUntil([&] { return l.m_selectedTournament.m_id == kNightly; })) << room.lastMessagesText();
            EXPECT_EQ(str(l.m_lblComment.text()), "\n");
            EXPECT_FALSE(shown(l.m_lblCapComment)) << "a tournament without a comment";

            selectRow(l, l.gridForMode(l.m_currentView), rowOf(l.m_tournamentList, kSunday));
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(pumpUntil([&] { return shown(l.m_lblCapComment); })) << room.lastMessagesText();
            click(l.m_btnGtSitNGo);
            EXPECT_FALSE(shown(l.m_lblCapComment)) << "another tab, nothing chosen there";
        });
    EXPECT_EQ(result, 0);
}

// The room sends the login's details before the login's answer, and the client has taken them in
// before that answer comes: once the login is through, the lobby shows the player with the avatar
// and the application object asks for the lobby's context banner once, as for details after the
// login.
TEST_P(LobbyPathTest, TheLoginsDetailsBeforeItsAnswerReachTheLobbyOnceTheLoginIsThrough)
{
    RoomScript script(room, http, roomLists());
    // Taken before the script's own login rule: the details and the rest, the answer held back.
    room.addRule(RoomRule::on("Login")
                     .at("lobby")
                     .withReplies(
                         [&script](const zad::test::RoomMessage&)
                         {
                             std::vector<std::unique_ptr<Poker::CMessage>> out;
                             out.push_back(script.userDetails());
                             out.push_back(script.permissions());
                             out.push_back(script.playerLevels());
                             return out;
                         })
                     .once());
    zad::test::addSkinChildren(skinCopy(), "skins/client/base/res.xml", "/mainlobby",
                               R"(<context-banner url="https://127.0.0.1/lobby-top"/>)");
    Poker::common::CPokerConfiguration::instance()->setUseContextBanners(true);

    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            offerBannerPlace();

            // The details are in and every window has had its notifications; no answer yet.
            ASSERT_TRUE(pumpUntil([&] { return str(model().playerState().getAccountInfo().nickName) == "alice"; }))
                << room.lastMessagesText();
            settle();
            ASSERT_FALSE(model().loginState().isLoggedIn());
            EXPECT_TRUE(services->banners.empty());
            std::uint32_t loginId = 0;
            for (const zad::test::RoomMessage& m : room.messages())
                if (m.server == "lobby" && m.typeName == "Login")
                    loginId = m.id;
            ASSERT_NE(loginId, 0u);
            auto answer = zad::test::GameRoom::create("Result");
            zad::test::GameRoom::setField(*answer, "srcMsgId", std::to_string(loginId));
            zad::test::GameRoom::setField(*answer, "resultCode", "2");
            zad::test::GameRoom::setField(*answer, "text", "1001");
            room.push("lobby", std::move(answer));
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            settle();

            EXPECT_NE(str(l.m_lblPlayerNick.text()).find("alice"), std::string::npos) << str(l.m_lblPlayerNick.text());
            QWidget* avatar = widgetOf(&l.m_stPlayerAvatar);
            ASSERT_NE(avatar, nullptr);
            EXPECT_TRUE(avatar->isVisible());
            ASSERT_EQ(services->banners.size(), 1u);
            EXPECT_EQ(services->banners[0].first, static_cast<Poker::gui::IPokerDialog*>(&l));
            EXPECT_EQ(services->banners[0].second, "https://127.0.0.1/lobby-top/params");
        });
    EXPECT_EQ(result, 0);
}

// Through the lobby and the program's makers: My tournaments opens one window and brings the same
// one back; a player registered in a registering tournament is offered the unregister list before
// a logout, with the logout's texts, whose No keeps the player logged in.
TEST_P(LobbyPathTest, MyTournamentsOpensOneListAndALogoutWhileRegisteredOffersTheUnregisterList)
{
    zad::test::RoomScriptOptions options = roomLists();
    options.tournaments[0].playerRegistered = true;
    options.tournaments[0].players.push_back({1001, "alice", 10000, -1, 0, 0, 0});
    RoomScript script(room, http, options);
    // The unregister list, once its Yes is enabled: No to the logout, Yes to the lobby's close
    // at the end.
    std::vector<std::string> shown;
    bool yes = false;
    // Each list is answered once: a click closes it only once the event loop has run, and a
    // second tick before that would answer it again.
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout,
                     [&]
                     {
                         auto* open = Poker::forms::IUnregisterFromTournamentsDialog::current();
                         if (open == nullptr)
                             answered = false;
                         auto* panel = open != nullptr
                                           ? dynamic_cast<Poker::forms::CUnregisterFromTournamentsPanel*>(open->panel())
                                           : nullptr;
                         if (answered || panel == nullptr || !panel->yesButton().isEnabled() || panel->rowCount() == 0)
                             return;
                         answered = true;
                         shown.push_back(str(panel->confirmation().text()) + " | " +
                                         std::to_string(panel->list().at(0).m_id));
                         (yes ? panel->yesButton() : panel->noButton()).click();
                     });
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            settle();
            l.showMyTournaments();
            Poker::forms::IMyTournamentsDialog* list = Poker::forms::IMyTournamentsDialog::current();
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(pumpUntil([&] { return list->panel() != nullptr && list->panel()->rowCount() == 1; }))
                << room.lastMessagesText();
            EXPECT_EQ(list->panel()->list().at(0).m_id, kSunday);
            l.showMyTournaments();
            EXPECT_EQ(Poker::forms::IMyTournamentsDialog::current(), list) << "one window, brought back";
            dynamic_cast<Poker::scl::IForm*>(list)->close(0);
            ASSERT_TRUE(pumpUntil([] { return Poker::forms::IMyTournamentsDialog::current() == nullptr; }));

            answer.start(20);
            l.logout();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], "Log out while registered? | " + std::to_string(kSunday));
            settle();
            EXPECT_EQ(countOf("Logout"), 0u) << "No keeps the player";
            EXPECT_TRUE(model().loginState().isLoggedIn());
            yes = true;
        });
    answer.stop();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Close while registered? | " + std::to_string(kSunday));
}

// The filters narrow the cash list: stakes "high", the name filter and hide-full; each click on a
// header turns the order. The tournaments tab lists the scheduled tournaments, its "sng" type the
// Sit&Go without the Spin&Go, and go-to on a tournament row opens that tournament's lobby. The
// room's figures stand under the lists.
TEST_P(LobbyPathTest, FiltersSortingTournamentTabsAndTheRoomsFigures)
{
    RoomScript script(room, http, roomLists());
    room.addRule(zad::test::RoomRule::on("RegisterInSpinTournamentsRequest")
                     .withReply([](const zad::test::RoomMessage& request)
                                { return spinRegistered(request.id, {kSpin, kSpinLow}); }));
    FastRegistration fast;
    Poker::gui::IPokerDialog* tournamentLobby = nullptr;
    afterLoop = [&]
    {
        // The lobby's close took the tournament's lobby with it.
        EXPECT_EQ(manager->findPokerDialog(CStringUtf8("201"), false), nullptr);
        EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(tournamentLobby));
    };
    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            click(l.m_btnGtHoldem);
            ASSERT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kClub) >= 0; }));
            settle();
            const std::vector<std::uint32_t> holdem{kRiverside, kHighRoller, kLocked, kFull, kClub};
            ASSERT_EQ(sorted(shownIds(l.m_tableList)), holdem);

            // The room's figures.
            EXPECT_TRUE(pumpUntil([&] { return str(l.m_lblTables.text()) == "8"; })) << str(l.m_lblTables.text());
            EXPECT_EQ(str(l.m_lblOnline.text()), "57");
            EXPECT_EQ(str(l.m_lblSeated.text()), "21");

            // Stakes: only the high roller's blinds count as high. (The test skin shows the stakes row
            // in the tournament modes only: its handler is driven here.)
            l.onClick(&l.m_btnStakesHigh);
            EXPECT_TRUE(pumpUntil([&] { return shownIds(l.m_tableList) == std::vector<std::uint32_t>{kHighRoller}; }))
                << ::testing::PrintToString(shownIds(l.m_tableList));
            l.onClick(&l.m_btnStakesAll);
            EXPECT_TRUE(pumpUntil([&] { return sorted(shownIds(l.m_tableList)) == holdem; }));

            // Hide full: the full table goes.
            QWidget* hideFull = widgetOf(&l.m_chkHideFull);
            ASSERT_NE(hideFull, nullptr);
            QTest::mouseClick(hideFull, Qt::LeftButton, Qt::NoModifier, QPoint(4, hideFull->height() / 2));
            EXPECT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kFull) < 0; }))
                << ::testing::PrintToString(shownIds(l.m_tableList));
            EXPECT_EQ(sorted(shownIds(l.m_tableList)),
                      (std::vector<std::uint32_t>{kRiverside, kHighRoller, kLocked, kClub}));
            QTest::mouseClick(hideFull, Qt::LeftButton, Qt::NoModifier, QPoint(4, hideFull->height() / 2));
            EXPECT_TRUE(pumpUntil([&] { return l.m_tableList.rowOfTable(kFull) >= 0; }));

            // Clicks on the name header (the grid's own, above its rows) turn the order each
            // time; the list starts by name, rising, and shows the order it keeps.
            Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
            auto* table = qobject_cast<QTableView*>(viewOf(grid));
            ASSERT_NE(table, nullptr);
            QHeaderView* header = table->horizontalHeader();
            ASSERT_NE(header, nullptr);
            const int nameSection = grid.columnIndex(CStringUtf8("name"));
            ASSERT_GE(nameSection, 0);
            const auto names = [&]
            {
                std::vector<std::string> out;
                for (std::size_t row = 0; row < l.m_tableList.view().size(); ++row)
                {
                    out.push_back(str(l.m_tableList.at(row).m_name));
                    // The drawn row says the same.
                    const QModelIndex cell = table->model()->index(static_cast<int>(row), nameSection);
                    EXPECT_EQ(table->model()->data(cell).toString().toStdString(), out.back());
                }
                return out;
            };
            const std::vector<std::string> ascending{"Club Night", "Full House", "High Roller", "Locked Den",
                                                     "Riverside"};
            const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
            EXPECT_EQ(str(grid.sortColumn()), "name");
            EXPECT_EQ(names(), ascending);
            const QPoint onName(header->sectionViewportPosition(nameSection) + 10, header->height() / 2);
            for (const std::vector<std::string>* expected : {&descending, &ascending, &descending})
            {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onName);
                QCoreApplication::processEvents();
                EXPECT_EQ(names(), *expected);
                EXPECT_EQ(grid.sortAscending(), expected == &ascending);
                EXPECT_EQ(header->sortIndicatorSection(), nameSection);
            }

            // Tournaments: the scheduled ones; the Sit&Go type shows the Sit&Go, not the Spin&Go.
            click(l.m_btnGtTourn);
            ASSERT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kSunday) >= 0; })) << room.lastMessagesText();
            settle();
            EXPECT_EQ(sorted(shownIds(l.m_tournamentList)), (std::vector<std::uint32_t>{kSunday, kNightly}));
            click(l.m_btnScheduledTypeSng);
            EXPECT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kTurbo) >= 0; }))
                << ::testing::PrintToString(shownIds(l.m_tournamentList));
            EXPECT_EQ(shownIds(l.m_tournamentList), (std::vector<std::uint32_t>{kTurbo}));

            // The Spin&Go reaches the lobby's Spin&Go panel instead: the room's two levels, the
            // cheaper first, on the places the skin gives three rows, each with its total buy-in
            // and its top prize (the total times its prize table's largest multiplier); the first
            // one chosen.
            auto* spins = dynamic_cast<Poker::forms::CSpinAndGoPanel*>(l.m_spinAndGoPanel.get());
            ASSERT_NE(spins, nullptr);
            ASSERT_TRUE(spins->isValid());
            EXPECT_EQ(widgetOf(spins)->parentWidget(), widgetOf(&l));
            ASSERT_TRUE(pumpUntil([&] { return spins->rows().size() == 2; })) << spins->rows().size();
            const struct
            {
                const char* prizeTable;
                const char* buyIn;
                const char* prize;
                int checkY;
            } levels[] = {{"Jackpot", "$2.20", "$2200", 10}, {"Spin3", "$11", "$110", 40}};
            for (std::size_t i = 0; i < std::size(levels); ++i)
            {
                SCOPED_TRACE(levels[i].prizeTable);
                const Poker::forms::CSpinAndGoRow& row = *spins->rows()[i];
                EXPECT_EQ(str(row.kind.prizeTableName), levels[i].prizeTable);
                EXPECT_EQ(str(row.buyIn->text()), levels[i].buyIn);
                EXPECT_EQ(str(row.prize->text()), levels[i].prize);
                EXPECT_EQ(row.check->isChecked(), i == 0);
                ASSERT_NE(widgetOf(row.check.get()), nullptr);
                EXPECT_EQ(widgetOf(row.check.get())->y(), levels[i].checkY);
            }
            {
                QWidget* panel = widgetOf(spins);
                const QImage picture = panel->grab().toImage();
                if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                    picture.save(QString::fromUtf8(folder) + "/lobby_path_spin_and_go.png");
            }

            // Two games of the dearer level: one request at the room, for the level's total
            // buy-in, its prize table and the number of games; the room's answer is shown. (No
            // tab of the lobby shows the panel's row: its handlers are driven here.)
            QTest::mouseClick(widgetOf(spins->rows()[1]->prize.get()), Qt::LeftButton);
            EXPECT_TRUE(spins->rows()[1]->check->isChecked());
            EXPECT_FALSE(spins->rows()[0]->check->isChecked());
            spins->onClick(spins->incrementButton());
            EXPECT_EQ(str(spins->numberOfGamesEdit()->text()), "2");
            std::string shown;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout,
                             [&]
                             {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
                                     {
                                         shown = box->text().toStdString();
                                         box->button(QMessageBox::Ok)->click();
                                     }
                             });
            answer.start(20);
            spins->onClick(spins->registerButton());
            EXPECT_TRUE(pumpUntil([&] { return !shown.empty(); })) << room.lastMessagesText();
            answer.stop();
            EXPECT_EQ(shown, "You are registered in 2 tournaments.");
            ASSERT_EQ(countOf("RegisterInSpinTournamentsRequest"), 1u);
            for (const zad::test::RoomMessage& m : room.messages())
            {
                if (m.typeName != "RegisterInSpinTournamentsRequest")
                    continue;
                EXPECT_EQ(m.field("buyInFrom"), "1100");
                EXPECT_EQ(m.field("buyInTo"), "1100");
                EXPECT_EQ(m.field("numberOfTournaments"), "2");
                EXPECT_EQ(m.field("prizeTableName"), "Spin3");
                EXPECT_EQ(m.field("moneyType"), std::to_string('R'));
            }
            click(l.m_btnScheduledTypeAll);
            EXPECT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kSunday) >= 0; }));

            // The name filter narrows the tournaments by name.
            l.m_edtNameFilter.setText(CStringUtf8("Sun"));
            l.onChange(&l.m_edtNameFilter);
            EXPECT_TRUE(pumpUntil([&] { return shownIds(l.m_tournamentList) == std::vector<std::uint32_t>{kSunday}; }))
                << ::testing::PrintToString(shownIds(l.m_tournamentList));
            l.m_edtNameFilter.setText(CStringUtf8());
            l.onChange(&l.m_edtNameFilter);
            EXPECT_TRUE(pumpUntil([&] { return rowOf(l.m_tournamentList, kNightly) >= 0; }));

            // Go-to on a tournament row opens its lobby.
            Poker::scl::CGrid& tournaments = l.gridForMode(l.m_currentView);
            selectRow(l, tournaments, rowOf(l.m_tournamentList, kSunday));
            if (HasFatalFailure())
                return;
            goToTournamentLobby(l);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(pumpUntil([&] { return manager->findPokerDialog(CStringUtf8("201"), false) != nullptr; }))
                << room.lastMessagesText();
            tournamentLobby = manager->findPokerDialog(CStringUtf8("201"), false);
        });
    EXPECT_EQ(result, 0);
}

// Records the pages handed to the desktop.
class DesktopPages : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// The room's pages of the lobby's web buttons: one on the room's own host, one elsewhere.
constexpr const char* kRoomPage = "https://127.0.0.1/promotions";
constexpr const char* kPartnerPage = "https://partner.example.org/promotions";

// The rest of the lobby's part in the path: no Spin&Go panel, the connection picture and the
// composed avatar, a CurrencyList that repairs the registered filters, the lobby's context
// banner asked for once, and the web buttons' pages, which carry the session only to the room's
// own host.
TEST_P(LobbyPathTest, PlayerAreaPicturesCurrencyListContextBannerAndWebPages)
{
    // The room's mini-config names the two pages.
    QFile fixture(QStringLiteral(ZAD_ROOM_FIXTURES_DIR "/mini-config.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    xml.replace("<custom-options>", QByteArray("<custom-options>\n    <option name=\"RoomPageURL\" value=\"") +
                                        kRoomPage + "\" use-in-client=\"true\"/>\n    <option name=\"PartnerPageURL\" value=\"" +
                                        kPartnerPage + "\" use-in-client=\"true\"/>");
    const QString miniConfig = homePath() + "/mini-config.xml";
    lobbypath::writeFile(miniConfig, xml);
    zad::test::RoomScriptOptions options = roomLists();
    options.miniConfigTemplate = miniConfig.toStdString();
    RoomScript script(room, http, options);

    // The lobby's skin: its context banner's page and two web buttons.
    const std::string res = "skins/client/base/res.xml";
    zad::test::addSkinChildren(skinCopy(), res, "/mainlobby",
                               R"(<context-banner url="https://127.0.0.1/lobby-top"/>)"
                               R"(<web-buttons>)"
                               R"(<button num="0" url-key="RoomPageURL"><pos x="620" y="5" w="60" h="20"/><img src="action_button.png"/></button>)"
                               R"(<button num="1" url-key="PartnerPageURL"><pos x="690" y="5" w="60" h="20"/><img src="action_button.png"/></button>)"
                               R"(</web-buttons>)");
    Poker::common::CPokerConfiguration::instance()->setUseContextBanners(true);

    const int result = runPath(
        room, script,
        [&](PathLobby& l)
        {
            // The web API's banner places as they come before the login (its https leg is the
            // web services' own tests').
            offerBannerPlace();
            ASSERT_EQ(manager->bannerPlaces().size(), 1u);
            EXPECT_FALSE(model().loginState().isLoggedIn());
            awaitLogin(l);
            if (HasFatalFailure())
                return;
            settle();

            // Player details while logged in ask for the lobby's banner (the login's own details,
            // which the room sends before the login's answer, are announced after it); later
            // details find its place used.
            room.push("lobby", script.userDetails());
            EXPECT_TRUE(pumpUntil([&] { return !services->banners.empty(); }, 5000))
                << "nick " << str(model().playerState().getAccountInfo().nickName) << " main "
                << (manager->mainDialog() == &l) << "\n" << room.lastMessagesText();
            room.push("lobby", script.userDetails());
            settle();
            ASSERT_EQ(services->banners.size(), 1u);
            EXPECT_EQ(services->banners[0].first, static_cast<Poker::gui::IPokerDialog*>(&l));
            EXPECT_EQ(services->banners[0].second, "https://127.0.0.1/lobby-top/params");

            // The Spin&Go panel is the lobby's own; the lobby's tab bar makes no Spin&Go tab, so
            // no tab selects the Spin&Go list.
            EXPECT_NE(l.m_spinAndGoPanel, nullptr);
            EXPECT_FALSE(l.m_btnGtSpins.isValid());

            // The pictures of the player area: the connection picture in the strip's row for
            // level 0 (row 4), the room answering every request the indicator times at once,
            // and the composed avatar: the default avatar's colour inside, the mask's cut corner
            // see-through onto the lobby's background.
            {
                ASSERT_TRUE(pumpUntil([&] { return model().connectionIndicator().level() == 0; }))
                    << "level " << model().connectionIndicator().level();
                l.updateConnectionPicture();
                const QImage picture = grabLobby(l);
                if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                    picture.save(QString::fromUtf8(folder) + "/lobby_path_player.png");
                const QPoint connection = centreIn(l, &l.m_stConnectionState);
                EXPECT_TRUE(near(picture.pixel(connection), stripColour("connection_strip.png", 4 * 16 + 8)))
                    << std::hex << picture.pixel(connection) << std::dec << " level "
                    << model().connectionIndicator().level();
                QWidget* avatar = widgetOf(&l.m_stPlayerAvatar);
                ASSERT_NE(avatar, nullptr);
                EXPECT_TRUE(avatar->isVisible());
                const auto avatarColour = manifestSamples("skins/client/base/img/readers/icon.png");
                ASSERT_FALSE(avatarColour.empty());
                const QPoint inside = avatar->mapTo(widgetOf(&l), QPoint(34, 6));
                const QPoint corner = avatar->mapTo(widgetOf(&l), QPoint(0, 0));
                EXPECT_TRUE(near(picture.pixel(inside), avatarColour[0].colour)) << std::hex << picture.pixel(inside);
                EXPECT_FALSE(near(picture.pixel(corner), avatarColour[0].colour)) << std::hex << picture.pixel(corner);
            }

            // The room's new CurrencyList takes table creation from play money: a registered
            // filter on play money goes back to a money type the room still allows.
            Poker::cc::IMoneyTypeFilter* tables = nullptr;
            for (Poker::cc::IMoneyTypeFilter* each : manager->lobbyMoneyTypeFilters().tables)
                if (each != nullptr && tables == nullptr)
                    tables = each;
            ASSERT_NE(tables, nullptr);
            tables->setMoneyTypeSelection(true, 'P');
            std::vector<zad::test::ScriptCurrency> currencies = script.options().currencies;
            for (zad::test::ScriptCurrency& currency : currencies)
                if (currency.moneyType == 'P')
                    currency.withoutFlags = Poker::CCurrencyInfo::kAllowTableCreation;
            room.push("lobby", script.currencyList(currencies));
            EXPECT_TRUE(pumpUntil([&] { return tables->moneyType() == 'R'; })) << tables->moneyType();
            EXPECT_TRUE(tables->isMoneyTypeSelected());

            // The web buttons open in the desktop's browser, which never gets the session.
            ASSERT_EQ(l.m_webButtons.size(), 2u);
            const std::string token = script.options().auth;
            ASSERT_FALSE(token.empty());
            const struct
            {
                std::size_t button;
                const char* page;
            } pages[] = {{0, kRoomPage}, {1, kPartnerPage}};
            for (const auto& c : pages)
            {
                SCOPED_TRACE(c.page);
                DesktopPages opened;
                QDesktopServices::setUrlHandler("https", &opened, "open");
                QWidget* button = widgetOf(l.m_webButtons[c.button].button->buttonWindow());
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(button->isVisible());
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
                pumpUntil([&] { return !opened.urls.empty(); }, 3000);
                QDesktopServices::unsetUrlHandler("https");
                ASSERT_EQ(opened.urls.size(), 1u);
                const QUrl expected(QString::fromUtf8(c.page));
                EXPECT_EQ(opened.urls[0].host(), expected.host());
                EXPECT_EQ(opened.urls[0].path(), expected.path());
                EXPECT_FALSE(QUrlQuery(opened.urls[0]).hasQueryItem("auth"));
                EXPECT_EQ(opened.urls[0].toString().toStdString().find(token), std::string::npos);
            }
            // Still the one banner.
            EXPECT_LE(services->banners.size(), 1u);
        });
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LobbyPathTest,
                         testing::Values(lobbypath::Transport::TlsRaw, lobbypath::Transport::TlsWebSocket),
                         [](const testing::TestParamInfo<lobbypath::Transport>& info)
                         { return info.param == lobbypath::Transport::TlsRaw ? "TlsRaw" : "WebSocket"; });

}  // namespace

}  // namespace zad_lobby_path_test

#include "lobby_path_test.moc"
