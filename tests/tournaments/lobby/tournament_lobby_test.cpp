/*
 * Opens a tournament lobby window under many skins, tournament states and login states, and checks
 * what it shows, which timers it runs and what it asks for. A test chooses a skin with useSkin,
 * puts a tournament record into the data model with setTournament, logs in where the case needs
 * it, and then calls openLobby, because the window takes its start from all of these. Later
 * changes reach an open window through reloadSkin or updateCaption. Checks read the lobby's
 * controls directly, compare pixels of a grabbed picture, or, in the scripted room's test, look at
 * the messages that arrived there.
 */
#include "tests/tournaments/lobby/tournament_lobby_fixture.h"

#include <QColor>
#include <QHeaderView>
#include <QWidget>

#include <cstdlib>

#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/notification_types.h"
#include "gui/skin_color.h"
#include "protocol/records/player_in_tournament_info.h"
#include "scl/control.h"
#include "scl/qt_custom_header_view.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_test
{

namespace
{

using namespace lobbywindowtest;

using LobbyWindow = LobbyWindowFixture;

// Expected colours go through parseSkinColor too, so the tests compare packed values without
// fixing the channel order themselves.
std::uint32_t colour(const char* text)
{
    return Poker::gui::parseSkinColor(CStringUtf8(text));
}

TEST_F(LobbyWindow, TheCompleteSkinPlacesEveryControlWithItsIdsColoursAndSorts)
{
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_TRUE(lobby.boxes.empty());
    EXPECT_EQ(str(lobby.getSkinNodeName()), "/tournlobby");
    // The holder knows the lobby by its tournament's id written as text.
    EXPECT_EQ(holder.findPokerDialog("700", false), &lobby);

    // Every label of the node has its window; those the node leaves out have none.
    for (const char* node : CTournamentLobby::kLabelNodes)
    {
        // Asking the loader saves a second list of nodes here. The equality holds because this
        // skin is complete: a value label whose caption has no node is invalid although its own
        // node exists, as AValueLabelFollowsItsCaptionAlsoAcrossAReload checks.
        const bool inSkin = m_loader.hasNode(CStringUtf8("/tournlobby") + node);
        Poker::scl::IWindow* window = labelWindow(lobby, node);
        ASSERT_NE(window, nullptr) << node;
        EXPECT_EQ(window->isValid(), inSkin) << node;
    }
    EXPECT_EQ(str(labelWindow(lobby, "/lbl-entries-cap")->text()), "Entries:");
    EXPECT_EQ(str(labelWindow(lobby, "/lblcaptime")->text()), "Time:");
    EXPECT_EQ(str(buttonWindow(lobby, CTournamentLobby::kRegister)->text()), "Register");
    EXPECT_EQ(str(buttonWindow(lobby, CTournamentLobby::kClose)->text()), "Close");

    // These ids are more than labels: the colour maps checked further down use them as keys, 11703
    // for the players list and 117215 for the prizes list.
    const std::pair<Poker::scl::CGrid*, std::int32_t> lists[] = {
        {&lobby.tablesList, 11701},      {&lobby.detailsList, 11702}, {&lobby.playersList, 11703},
        {&lobby.satellitesList, 11724},  {&lobby.prizesList, 117215}, {&lobby.prizeDistributionList, 117216},
        {&lobby.infoList, 117217}};
    for (const auto& [list, id] : lists)
    {
        ASSERT_TRUE(list->isValid()) << id;
        EXPECT_EQ(list->controlId(), id);
    }
    EXPECT_FALSE(lobby.bountyPrizesList.isValid()) << "the node has no bounty list";
    // kButtonIds runs parallel to the Button enum, so a new button needs its id at the same index.
    for (std::size_t i = 0; i < CTournamentLobby::kButtonCount; ++i)
        EXPECT_EQ(buttonWindow(lobby, static_cast<CTournamentLobby::Button>(i))->controlId(), CTournamentLobby::kButtonIds[i]);

    // Colours only from attributes that give one.
    EXPECT_EQ(lobby.userItemColors, (std::unordered_map<std::int32_t, std::uint32_t>{{11703, colour("#2050C0")}}));
    // Comparing the whole map also shows that no other list received an entry, which a lookup of
    // one id would miss.
    EXPECT_EQ(lobby.inactiveItemColors, (std::unordered_map<std::int32_t, std::uint32_t>{{117215, colour("#808080")}}));
    // The details list keeps its colour in a field of its own; the exact comparison of
    // userItemColors above would fail if 11702 turned up there as well.
    EXPECT_EQ(lobby.detailsUserItemColor, colour("#2050C0"));
    EXPECT_EQ(lobby.activatedItemColor, colour("#00A0A0"));

    // The initial sorts; the tables, players and information lists keep none.
    EXPECT_EQ(str(lobby.detailsList.sortColumn()), "cash");
    // Columns of money start with the highest amount, while places and start times start with the
    // lowest.
    EXPECT_FALSE(lobby.detailsList.sortAscending());
    EXPECT_EQ(str(lobby.prizesList.sortColumn()), "prize");
    EXPECT_FALSE(lobby.prizesList.sortAscending());
    EXPECT_EQ(str(lobby.prizeDistributionList.sortColumn()), "place");
    EXPECT_TRUE(lobby.prizeDistributionList.sortAscending());
    EXPECT_EQ(str(lobby.satellitesList.sortColumn()), "start");
    EXPECT_TRUE(lobby.satellitesList.sortAscending());
    // A satellites list whose last column is "control" does not stretch it.
    ASSERT_NE(lobby.satellitesList.headerView(), nullptr);
    EXPECT_FALSE(lobby.satellitesList.headerView()->stretchLastSection());
    EXPECT_TRUE(lobby.prizesList.headerView()->stretchLastSection());
    EXPECT_TRUE(lobby.prizePoolImageOverlapsLabel);
    auto* info = dynamic_cast<Poker::scl::IControl*>(lobby.button(CTournamentLobby::kTournamentInfo));
    ASSERT_NE(info, nullptr);
    // The control dresses the text in the tip's colour.
    EXPECT_NE(str(info->toolTip()).find(">About this tournament<"), std::string::npos) << str(info->toolTip());
}

TEST_F(LobbyWindow, TheBountyPrizeListTakesThePrizeListsHeadersAndItsOwnColours)
{
    // The bounty list is added by replacing the prize list's node with both nodes. The text must
    // match the one in the skin, so a change to that node there has to be repeated here.
    const std::string prizes = R"(<lstprize><pos x="330" y="280" w="145" h="116"/>)";
    useSkin(replaced(skinText(), prizes,
                     R"(<lstprizebounty><pos x="10" y="274" w="300" h="60"/><col id="place" width="60"/>)"
                     R"(<col id="prize" width="85"/><user-item color="#102030"/><inactive-item color="#405060"/></lstprizebounty>)"
                     "\n    " + prizes));
    setTournament('R');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_TRUE(lobby.bountyPrizesList.isValid());
    EXPECT_EQ(lobby.bountyPrizesList.controlId(), 117218);
    // The bounty node's columns carry only an id and a width. The caption "Prize" therefore cannot
    // come from that node; it has to be the prize list's.
    ASSERT_EQ(lobby.bountyPrizesList.columns().size(), 2u);
    EXPECT_EQ(str(lobby.bountyPrizesList.columns()[1].caption), str(lobby.prizesList.columns()[1].caption));
    EXPECT_EQ(str(lobby.bountyPrizesList.columns()[1].caption), "Prize");
    EXPECT_EQ(str(lobby.bountyPrizesList.sortColumn()), "prize");
    EXPECT_FALSE(lobby.bountyPrizesList.sortAscending());
    // at() throws for a missing id, so a colour that was not stored fails the test as surely as a
    // wrong one.
    EXPECT_EQ(lobby.userItemColors.at(117218), colour("#102030"));
    EXPECT_EQ(lobby.inactiveItemColors.at(117218), colour("#405060"));
}

TEST_F(LobbyWindow, WithoutTheSatellitesListItsBackgroundCaptionAndCheckBoxHaveNoWindow)
{
    useSkin(without(skinText(), "lstsatellites"));
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_FALSE(lobby.satellitesList.isValid());
    EXPECT_FALSE(labelWindow(lobby, "/lstsatellites_bg")->isValid());
    EXPECT_FALSE(labelWindow(lobby, "/lblcapsatelliteslist")->isValid());
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(lobby.satellitesInRegistration.get())->isValid());
    // The initial sort is given only to a list that has a window; otherwise this would read
    // "start".
    EXPECT_TRUE(lobby.satellitesList.sortColumn().empty());

    // A satellites list with another last column keeps its stretching.
    useSkin(replaced(skinText(), R"(<col id="start" width="90"/><col id="control" width="60"/></lstsatellites>)",
                     R"(<col id="start" width="90"/></lstsatellites>)"));
    TestLobby& other = openLobby();
    ASSERT_TRUE(other.satellitesList.isValid());
    EXPECT_TRUE(other.satellitesList.headerView()->stretchLastSection());
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow*>(other.satellitesInRegistration.get())->isValid());
}

// A value label needs two nodes, its own and its caption's. The test walks one window through
// missing, present and missing again, so the rule has to be worked out anew at each reload and not
// just once at opening.
TEST_F(LobbyWindow, AValueLabelFollowsItsCaptionAlsoAcrossAReload)
{
    const std::string complete = skinText();
    const std::string noCaption = without(complete, "lbl-num-buyins-cap");
    useSkin(noCaption);
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_FALSE(labelWindow(lobby, "/lbl-num-buyins-val")->isValid()) << "its node is there, its caption's is not";
    // The entries pair still has both nodes, which shows that a missing caption takes away its own
    // value only and not the others.
    EXPECT_TRUE(labelWindow(lobby, "/lbl-entries-val")->isValid());

    // Reloaded into the complete skin, then into one without the caption again.
    useSkin(complete);
    lobby.reloadSkin(true);
    EXPECT_TRUE(labelWindow(lobby, "/lbl-num-buyins-val")->isValid());
    EXPECT_TRUE(labelWindow(lobby, "/lbl-num-buyins-cap")->isValid());
    // The way back is a separate case: the value's window exists by now and has to be taken away,
    // where the first opening merely had to leave it out.
    useSkin(noCaption);
    lobby.reloadSkin(true);
    EXPECT_FALSE(labelWindow(lobby, "/lbl-num-buyins-val")->isValid()) << "the value the previous skin showed is gone";
    EXPECT_FALSE(labelWindow(lobby, "/lbl-num-buyins-cap")->isValid());
}

TEST_F(LobbyWindow, ThePrizePoolPictureOverlapsByTheTopLeftCorners)
{
    const std::string overlap = R"(<lblprizepoolimg><pos x="430" y="32" w="32" h="16"/>)";
    struct Case
    {
        const char* name;
        std::string pos;
        bool overlaps;
    };
    // The cases spell out the rule: the two overlap when the top-left corner of either lies inside
    // the other. The label starts at (330, 28) and is 140 wide. A picture at x 430 counts, one
    // exactly at the label's corner counts, and one at x 470 = 330 + 140 does not, since the right
    // edge is outside. A picture at (320, 20) of 32 x 16 reaches x 351 and y 35 and so contains
    // the label's corner.
    const Case cases[] = {
        {"picture over the label's right part", overlap, true},
        {"picture's corner on the label's top-left", R"(<lblprizepoolimg><pos x="330" y="28" w="32" h="16"/>)", true},
        {"label's corner inside the picture", R"(<lblprizepoolimg><pos x="320" y="20" w="32" h="16"/>)", true},
        {"picture at the label's right edge", R"(<lblprizepoolimg><pos x="470" y="28" w="32" h="16"/>)", false},
        {"picture below the label", R"(<lblprizepoolimg><pos x="330" y="50" w="32" h="16"/>)", false},
        {"side by side", R"(<lblprizepoolimg><pos x="300" y="60" w="20" h="16"/>)", false},
    };
    for (const Case& c : cases)
    {
        // skinText() gives the complete skin whatever useSkin installed before, so each case
        // changes a fresh copy and the cases do not build on one another.
        useSkin(replaced(skinText(), overlap, c.pos));
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << c.name;
        EXPECT_EQ(lobby.prizePoolImageOverlapsLabel, c.overlaps) << c.name;
    }

    // A reload from an overlapping skin to one where they stand apart clears the flag; one
    // without the picture keeps it.
    useSkin(skinText());
    TestLobby& lobby = openLobby();
    EXPECT_TRUE(lobby.prizePoolImageOverlapsLabel);
    useSkin(replaced(skinText(), overlap, R"(<lblprizepoolimg><pos x="300" y="60" w="20" h="16"/>)"));
    lobby.reloadSkin(true);
    EXPECT_FALSE(lobby.prizePoolImageOverlapsLabel);
    // The flag has to be true again before the picture is removed. Left at false, a kept value
    // could not be told from a cleared one.
    useSkin(skinText());
    lobby.reloadSkin(true);
    EXPECT_TRUE(lobby.prizePoolImageOverlapsLabel);
    useSkin(without(skinText(), "lblprizepoolimg"));
    lobby.reloadSkin(true);
    EXPECT_TRUE(lobby.prizePoolImageOverlapsLabel) << "no picture: the flag keeps its value";
    EXPECT_FALSE(labelWindow(lobby, "/lblprizepoolimg")->isValid());
}

TEST_F(LobbyWindow, ASkinErrorShowsAWarningAndClosesWithoutTimersOrRequests)
{
    setTournament('R', 0);
    // A list, a button and a label, each of them required. Compare lstsatellites, whose absence
    // leaves the lobby valid.
    for (const char* missing : {"lsttables", "btn_cashier", "lbltime"})
    {
        useSkin(without(skinText(), missing));
        // The app's records outlast the single lobby, so they are emptied before each opening;
        // boxes and closes are kept by the lobby itself and start empty with it.
        app.lobbyInfoAsked.clear();
        app.prizesAsked.clear();
        TestLobby& lobby = openLobby();
        ASSERT_EQ(lobby.boxes.size(), 1u) << missing;
        // 2: a warning box.
        EXPECT_EQ(lobby.boxes.front().substr(0, 18), "2 | Vantor Poker |") << lobby.boxes.front();
        ASSERT_FALSE(lobby.closes.empty()) << missing;
        // A failed start closes with the same code, 0, as a lost lobby connection does.
        EXPECT_EQ(lobby.closes.front(), 0);
        EXPECT_EQ(lobby.timer(CTournamentLobby::kRefreshTimerId), nullptr);
        EXPECT_EQ(lobby.timer(CTournamentLobby::kClockTimerId), nullptr);
        EXPECT_TRUE(app.lobbyInfoAsked.empty()) << missing;
        EXPECT_TRUE(app.prizesAsked.empty()) << missing;
    }
}

TEST_F(LobbyWindow, StartUpRunsBothTimersFillsTheClockAndAsksOnceAReloadKeepsThem)
{
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    Poker::scl::CTimer* refresh = lobby.timer(CTournamentLobby::kRefreshTimerId);
    Poker::scl::CTimer* clock = lobby.timer(CTournamentLobby::kClockTimerId);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(clock, nullptr);
    // Only the range is fixed, 30 to 38 seconds with both ends allowed, so the test must not count
    // on one exact period.
    EXPECT_GE(lobby.refreshPeriodMs, 30000u);
    EXPECT_LE(lobby.refreshPeriodMs, 38000u);
    EXPECT_TRUE(refresh->isRepeat());
    EXPECT_TRUE(clock->isRepeat());
    EXPECT_FALSE(labelWindow(lobby, "/lbltime")->text().empty()) << "filled before the first tick";
    // The whole vectors are compared, so a second request for the same tournament would fail here
    // as well as a missing one.
    EXPECT_EQ(app.lobbyInfoAsked, std::vector<std::uint32_t>{kTournament});
    EXPECT_EQ(app.prizesAsked, std::vector<std::uint32_t>{kTournament});

    // A reload keeps the timers and asks nothing while the record stands.
    lobby.reloadSkin(true);
    // The same pointers as before show that the timer objects survive the reload and are not
    // stopped and made anew.
    EXPECT_EQ(lobby.timer(CTournamentLobby::kRefreshTimerId), refresh);
    EXPECT_EQ(lobby.timer(CTournamentLobby::kClockTimerId), clock);
    EXPECT_EQ(app.lobbyInfoAsked.size(), 1u);
    EXPECT_EQ(app.prizesAsked.size(), 1u);
    // The record changed: the prizes are asked for again, the lobby information is not.
    setTournament('S');
    lobby.reloadSkin(true);
    EXPECT_EQ(app.lobbyInfoAsked.size(), 1u);
    EXPECT_EQ(app.prizesAsked.size(), 2u);
}

TEST_F(LobbyWindow, TheFirstLobbyDisconnectClosesTheWindowWithZero)
{
    // The notifications below are handed out by pump->work(), so the pump has to be there first.
    usePump();
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_EQ(lobby.getHandledMask(), 5120u);

    // Both losses arrive as the same notification type and differ only in the tag, so the lobby
    // has to read the tag to tell its own server from a game server. The queue takes over
    // ownership of the notification.
    auto disconnect = [&](const char* tag) {
        auto lost = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTDisconnected);
        lost->setTag(tag);
        model->notifications().push(std::move(lost));
        pump->work();
    };
    disconnect("game1");
    // A condition that never holds makes spinUntil wait out the full 200 ms, which gives an
    // unwanted close time to show up.
    spinUntil([] { return false; }, 200);
    EXPECT_TRUE(seen.closes.empty()) << "a game server's loss leaves the lobby open";
    disconnect("lobby");
    // From here on the result is read from seen and not from the lobby: the close ends in the
    // window's deletion, after which the reference must not be used.
    ASSERT_TRUE(spinUntil([&] { return !seen.closes.empty(); }));
    EXPECT_EQ(seen.closes.front(), 0);
    // The framework's close path deletes it and takes it out of the holder.
    EXPECT_TRUE(spinUntil([&] { return !lobbyAlive(); }));
    EXPECT_EQ(holder.findPokerDialog("700", false), nullptr);
}

TEST_F(LobbyWindow, ActionButtonsCashierAndGoToFollowTheTournamentAndThePlayer)
{
    struct Case
    {
        const char* name;
        char state;
        std::uint32_t flags;
        bool configured;
        bool loggedIn;
        bool registered;
        bool reEntry;
        // False takes btn_reentry out of the skin. The lobby must then offer "take seat" and not
        // leave the player without a button.
        bool skinHasReEntry;
        // The text shownActions gives: the name of the visible action button, with " (disabled)"
        // added when it is dimmed, or "none".
        std::string shown;
        bool goToShown;
    };
    // Bits of the record's flags; the case names tell them apart as late registration, re-entry
    // and final flight.
    constexpr std::uint32_t kLr = 1u << 9;
    constexpr std::uint32_t kRe = 1u << 21;
    constexpr std::uint32_t kFm = 1u << 30;
    // The state decides first. 'G' offers register or unregister, 'A' only a disabled register,
    // 'D' and 'C' nothing, and they hide the go-to button too. In 'R' a registered player gets
    // "take seat" or "re-entry", another one "register" only during late registration. A final
    // flight disables the button in 'G' but removes it in 'R'. Without a configured connection the
    // player counts as logged out, so a registered one still sees "register".
    const Case cases[] = {
        {"registering, logged out", 'G', 0, true, false, false, false, true, "register", true},
        {"registering, final flight", 'G', kFm, true, true, false, false, true, "register (disabled)", true},
        {"registering, registered", 'G', 0, true, true, true, false, true, "unregister", true},
        {"registered but not configured", 'G', 0, false, true, true, false, true, "register", true},
        {"announced", 'A', 0, true, true, false, false, true, "register (disabled)", true},
        {"done", 'D', 0, true, true, true, false, true, "none", false},
        {"cancelled", 'C', 0, true, true, false, false, true, "none", false},
        {"late registration, final flight", 'R', kLr | kFm, true, true, false, false, true, "none", true},
        {"late registration", 'R', kLr, true, true, false, false, true, "register", true},
        {"running, registered", 'R', 0, true, true, true, false, true, "take seat", true},
        {"running, re-entry", 'R', kRe, true, true, true, true, true, "re-entry", true},
        {"running, re-entry, no node", 'R', kRe, true, true, true, true, false, "take seat", true},
        {"running, not registered", 'R', 0, true, true, false, false, true, "none", true},
    };
    const std::string complete = skinText();
    for (const Case& c : cases)
    {
        // SetUp is called by hand so that a registration or player status from one case does not
        // carry over into the next. The old lobby has to go before its surroundings are set up
        // again.
        dropLobby();
        SetUp();
        useSkin(c.skinHasReEntry ? complete : without(complete, "btn_reentry"));
        setTournament(c.state, c.flags);
        logIn(c.configured, c.loggedIn);
        if (c.registered)
        {
            // A registration takes three pieces in the model: the player's link to the tournament,
            // a row in the tournament's player list, and a status, which carries the personal
            // permission for re-entry.
            model->tournaments().addPlayerTournament(kSelf, kTournament);
            Poker::CPlayerInTournamentInfo entry;
            entry.m_id = kSelf;
            entry.m_tournamentId = kTournament;
            entry.m_nick = "me";
            model->tournaments().applyTournamentPlayers(kTournament, {entry});
            Poker::cdm::CPlayerTournamentStatus status;
            status.reEntryAllowedPersonal = c.reEntry;
            model->tournaments().setPlayerStatus(kTournament, 0, status);
        }
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << c.name;
        // Despite its name, updateCaption is what the tests call to bring the action buttons, and
        // not only the title, in line with the model.
        lobby.updateCaption();
        EXPECT_EQ(shownActions(lobby), c.shown) << c.name;
        Poker::scl::IWindow* goTo = buttonWindow(lobby, CTournamentLobby::kGoTo);
        EXPECT_EQ(!goTo->isHidden(), c.goToShown) << c.name;
        EXPECT_FALSE(goTo->isEnabled()) << c.name << ": no table is selected";
        // The cashier follows the connection alone: it is enabled for a player who is logged out
        // and for a tournament that is done or cancelled.
        EXPECT_EQ(buttonWindow(lobby, CTournamentLobby::kCashier)->isEnabled(), c.configured) << c.name;
    }
}

TEST_F(LobbyWindow, TheTitleIsSetOnlyWhenItChanges)
{
    setTournament('G');
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // Taken from the table so that the type's wording is not fixed here. This 'S' is a tournament
    // type and has nothing to do with the state 'S' that other tests give to setTournament.
    const std::string type = str(::TournamentType.item('S').text);
    EXPECT_EQ(str(lobby.text()), "Sunday Special (#700, " + type + ")");
    // Counted from here, so the test does not depend on how often the title was set while the
    // window opened.
    const int changes = lobby.titleChanges;
    lobby.updateCaption();
    lobby.updateCaption();
    EXPECT_EQ(lobby.titleChanges, changes);

    Poker::cdm::CUserAccountInfo account;
    account.nickName = "alice";
    model->playerState().setAccountInfo(account);
    logIn(true, true);
    lobby.updateCaption();
    lobby.updateCaption();
    EXPECT_EQ(str(lobby.text()), "Sunday Special (#700, " + type + ") - alice");
    // Two calls but one change: the first adds " - alice", the second finds the title already
    // right and leaves it alone.
    EXPECT_EQ(lobby.titleChanges, changes + 1);
    // Logged in without a configured connection counts as logged out.
    logIn(false, true);
    lobby.updateCaption();
    EXPECT_EQ(str(lobby.text()), "Sunday Special (#700, " + type + ")");
}

}  // namespace

namespace
{

using namespace lobbywindowtest;

// Gives a null image when the lobby's object is no widget. Its size then fails the caller's size
// check before any pixel is read.
QImage grabLobby(CTournamentLobby& lobby, const char* picture)
{
    auto* widget = qobject_cast<QWidget*>(lobby.object());
    if (widget == nullptr)
        return QImage();
    // Lets 100 ms pass before the grab, so that changes still waiting to be drawn get into the
    // picture.
    spinUntil([] { return false; }, 100);
    const QImage image = widget->grab().toImage();
    // Pictures are written only when ZAD_PICTURES names a folder; an ordinary run leaves no files
    // behind.
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + "/" + picture);
    return image;
}

// QColor::name() gives lower-case digits such as "#e8e0d0", hence toUpper() to match the literals
// in the tests.
QString at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).name().toUpper();
}

// Whether a pixel near that colour lies in the rectangle (text is drawn smoothed).
bool hasColourIn(const QImage& image, const QRect& rect, const QColor& wanted)
{
    // QRect's bottom() and right() are the last row and column inside, so <= is right: QRect(330,
    // 28, 95, 22) covers x 330 to 424. The rectangle has to lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by up to 23. For #1A7F3C, whose green is 127, that accepts
            // 104 to 150.
            if (std::abs(c.red() - wanted.red()) < 24 && std::abs(c.green() - wanted.green()) < 24 &&
                std::abs(c.blue() - wanted.blue()) < 24)
                return true;
        }
    return false;
}

TEST_F(LobbyWindowFixture, OnScreenTheOneActionButtonStandsAtItsPlaceWithTheSkinsColours)
{
    // The node's numbers: background #E8E0D0; action buttons at (110, 440) 90 x 28 with the
    // strip's normal face #B00000; the prize pool in #1A7F3C under its picture #D4A017 at
    // (430, 32); entry values in #A02020.
    setTournament('G');
    logIn(true, true);
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    labelWindow(lobby, "/lblprizepool")->setText("1 234");
    // The value gets a text although it is expected to stay hidden. With an empty label the later
    // search for #A02020 would find nothing even if the label were shown.
    labelWindow(lobby, "/lbl-entries-val")->setText("88");
    lobby.updateCaption();
    const QImage open = grabLobby(lobby, "tournament_lobby_registering.png");
    ASSERT_EQ(open.size(), QSize(640, 480));
    EXPECT_EQ(at(open, 320, 430), "#E8E0D0") << "the form's background";
    // The probes sit 4 pixels in from a button's top-left corner, so (110, 440) gives (114, 444).
    EXPECT_EQ(at(open, 114, 444), "#B00000") << "register, enabled";
    EXPECT_EQ(at(open, 214, 444), "#B00000") << "the cashier while the lobby is configured";
    EXPECT_NE(at(open, 14, 444), "#B00000") << "go to, dimmed: no table selected";
    // The picture overlaps the pool's label: it moves beside the label's 140 pixels, two thirds
    // of the label's 14 points (18 pixels) further: x 482.
    EXPECT_EQ(at(open, 490, 40), "#D4A017") << "the prize pool picture, beside its label";
    // Both probes follow from 330 + 140 + 12 = 482. The picture, 32 pixels wide, now covers x 482
    // to 513, so 490 hits it, while 444 lies in the skin's own place for it, 430 to 461.
    EXPECT_NE(at(open, 444, 40), "#D4A017") << "no longer over the label";
    EXPECT_TRUE(hasColourIn(open, QRect(330, 28, 95, 22), QColor("#1A7F3C"))) << "the prize pool's colour";
    EXPECT_FALSE(hasColourIn(open, QRect(565, 28, 65, 16), QColor("#A02020")))
        << "entries show only while the tournament runs or when it is done";
    EXPECT_FALSE(hasColourIn(open, QRect(565, 64, 65, 16), QColor("#A02020")));

    // Done: no action button at all, and no go-to button.
    setTournament('D');
    // The same window serves all three pictures, so a button shown a moment ago has to be hidden
    // again, which a newly opened lobby would not test.
    lobby.updateCaption();
    const QImage done = grabLobby(lobby, "tournament_lobby_done.png");
    EXPECT_EQ(at(done, 114, 444), "#E8E0D0") << "no action button";
    EXPECT_EQ(at(done, 14, 444), "#E8E0D0") << "no go-to button";
    // The connection is still configured, so the cashier stays bright even for a finished
    // tournament.
    EXPECT_EQ(at(done, 214, 444), "#B00000");

    // Announced, and the connection gone: a dimmed register button, a dimmed cashier.
    setTournament('A');
    logIn(false, false);
    lobby.updateCaption();
    const QImage announced = grabLobby(lobby, "tournament_lobby_announced.png");
    // The exact dimmed shade is not fixed. It must differ from the bright face and from the
    // background, and the cashier, which has the same face, must come out equal to it.
    const QString dimmed = at(announced, 114, 444);
    EXPECT_NE(dimmed, "#B00000");
    EXPECT_NE(dimmed, "#E8E0D0");
    EXPECT_EQ(at(announced, 214, 444), dimmed) << "the cashier dims alike";
}

}  // namespace

namespace
{

using namespace lobbywindowtest;
using zad::test::RoomScript;

// The lobby's start-up against the scripted room: the room's player logs in through the data
// model, the lobby opens on a tournament of the room's application server, and the room records
// what arrives.
class LobbyWindowRoom : public LobbyWindowFixture
{
protected:
    void SetUp() override
    {
        LobbyWindowFixture::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The setting belongs to one shared configuration object, so its old value is kept for
        // TearDown; otherwise later tests in the same process would run with the changed one.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        // With the id cleared, the 1001 checked after the login can only have come from the room.
        model->playerState().setPlayerId(0);
        app.model = model.get();
    }
    void TearDown() override
    {
        // The fixture is torn down first, so the socket setting stays in force until its objects
        // are done with it.
        LobbyWindowFixture::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    bool m_simpleSocket = false;
};

TEST_F(LobbyWindowRoom, StartUpAsksTheEntryStatusesTheStateCallsForTheInformationAndThePrizes)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTournament sunday;
    sunday.id = kTournament;
    sunday.name = "Sunday";
    options.tournaments = {sunday};
    // Answered, so that no prize request is left pending for the next lobby.
    room.addRule(zad::test::RoomRule::on("TournamentPrizeDistributionRequest").withResult(zad::test::RoomResult{0, -1, ""}));
    room.addRule(zad::test::RoomRule::on("PlayerInTournamentStatusRequest").withResult(zad::test::RoomResult{0, -1, ""}));
    RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    model->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    // The two waits keep the order: the login goes out only after the connection is configured. On
    // a time-out the room's last messages are printed to show how far it got.
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    model->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
    const std::uint32_t self = model->playerState().getPlayerId();
    ASSERT_EQ(self, 1001u);
    // The record has to name a server the script has announced, so that the lobby can find it and
    // hold it in serverRef.
    const std::uint32_t server = script.gameServers().front().id;

    // Field values are text, so the id is compared in its decimal form. A message without the
    // field does not match.
    auto isThisTournament = [](const zad::test::RoomMessage& message) {
        for (const auto& [name, value] : message.fields)
            if (name == "tournamentId")
                return value == std::to_string(kTournament);
        return false;
    };
    // The "?" stands for a missing field. It equals no entry index, so the comparison of the asked
    // entries fails and shows it.
    auto entryOf = [](const zad::test::RoomMessage& message) {
        for (const auto& [name, value] : message.fields)
            if (name == "playerEntryIdx")
                return value;
        return std::string("?");
    };

    struct Case
    {
        char state;
        std::uint32_t entries;
        std::vector<std::string> asked;  // the entries whose status is asked for
    };
    // Only 'R' and 'S' ask for statuses, one request per entry but at least one: no entries still
    // ask for entry 0, three ask for 0, 1 and 2. The other states ask for none, even when the
    // player has entries.
    const Case cases[] = {
        {'R', 0, {"0"}}, {'R', 3, {"0", "1", "2"}}, {'S', 1, {"0"}}, {'G', 2, {}}, {'A', 0, {}}, {'D', 1, {}},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::string("state ") + c.state + ", " + std::to_string(c.entries) + " entries";
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday";
        record.m_state = c.state;
        record.m_tournamentType = 'S';
        record.m_gameServerId = server;
        record.m_plrs = {c.entries, c.entries, 0};
        model->tournaments().applyTournamentInfoEx(record);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        // The rows share the player's id and differ only in m_plEntryIdx, which makes them
        // separate entries of one player.
        for (std::uint32_t i = 0; i < c.entries; ++i)
        {
            Poker::CPlayerInTournamentInfo entry;
            entry.m_id = self;
            entry.m_tournamentId = kTournament;
            entry.m_nick = "alice";
            entry.m_plEntryIdx = i;
            rows.push_back(entry);
        }
        // Applied for zero entries too, because the new rows replace those of the case before:
        // after three entries the next case has to count one. The check below makes sure of that
        // before the lobby opens and acts on the number.
        model->tournaments().applyTournamentPlayers(kTournament, rows);
        ASSERT_EQ(model->getPlayerTournamentNumber(kTournament), c.entries) << name;

        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << name;
        EXPECT_TRUE(static_cast<bool>(lobby.serverRef)) << name << ": the tournament's game server is held";
        EXPECT_TRUE(room.waitFor("lobby", "GetLobbyTournamentInfo", isThisTournament, 5000)) << name;
        EXPECT_TRUE(room.waitFor("lobby", "TournamentPrizeDistributionRequest", isThisTournament, 5000)) << name;
        std::vector<std::string> asked;
        for (std::size_t i = 0; i < c.asked.size(); ++i)
        {
            // Each waitFor takes the next matching message, so the loop collects the entries in
            // the order they arrived, and what is left over is caught by expectNone below. The
            // result is asserted before its message is read.
            const zad::test::RoomWait status =
                room.waitFor("game1", "PlayerInTournamentStatusRequest", isThisTournament, 5000);
            ASSERT_TRUE(status) << name << ": " << status.failure << "\n" << room.lastMessagesText();
            asked.push_back(entryOf(*status.message));
        }
        EXPECT_EQ(asked, c.asked) << name;
        // The 300 ms for stragglers are spent once, here. The two checks that follow look only at
        // what has arrived by then and need no wait of their own.
        EXPECT_EQ(room.expectNone("", "PlayerInTournamentStatusRequest", isThisTournament, 300), "") << name;
        EXPECT_EQ(room.expectNone("lobby", "GetLobbyTournamentInfo", isThisTournament, 0), "") << name;
        EXPECT_EQ(room.expectNone("lobby", "TournamentPrizeDistributionRequest", isThisTournament, 0), "") << name;
        dropLobby();
        // The replies reach nobody now; let them go by before the next case.
        spinUntil([] { return false; }, 300);
    }
}

}  // namespace

namespace
{

using namespace lobbywindowtest;

// Places count from zero and both ends are included: 0 to 0 is shown as "1", and 1 to 2 as "2 -
// 3".
Poker::CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::uint32_t to, std::int64_t main)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    row.m_mainPrizePercent = "0.0";
    return row;
}

TEST_F(LobbyWindowFixture, ThePrizeDistributionListShowsThePayingRowsInPlaceOrder)
{
    setTournament('G');
    {
        CTournamentInfoEx record = model->tournaments().getTournamentInfo(kTournament);
        record.m_prizeDistribution = 'F';
        model->tournaments().applyTournamentInfoEx(record);
    }
    // The largest 32-bit value marks an open end, shown as "last". It must not go through the
    // usual step of adding one, which would wrap it to 0.
    Poker::CTournamentPrizeDistribution special = prizeRow(3, 0xFFFFFFFFu, 0);
    special.m_specialPrize = true;
    Poker::CTournamentPrizeDistribution withSpecial = prizeRow(1, 2, 400);
    withSpecial.m_specialPrize = true;
    // Received out of order, with a row that pays nothing.
    model->tournaments().setPrizeDistribution(
        kTournament, {withSpecial, prizeRow(0, 0, 300), prizeRow(9, 9, 0), special}, {});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // Four rows went in. The one for place 9 has neither an amount nor a special prize and is left
    // out, while the row with a zero amount stays because of its special prize.
    ASSERT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 3);
    auto cell = [&](int row, const char* column) {
        return str(lobby.getCellText(lobby.prizeDistributionList, row, column));
    };
    // Expected amounts use the lobby's kind of formatting through the shared helper, so the test
    // does not depend on how the currency is written.
    auto money = [](std::int64_t amount) {
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, CTournamentInfoEx().m_moneyType, true, true,
                                                               false));
    };
    EXPECT_EQ(cell(0, "place"), "1");
    EXPECT_EQ(cell(0, "prize"), money(300));
    EXPECT_EQ(cell(1, "place"), "2 - 3");
    EXPECT_EQ(cell(1, "prize"), money(400) + " + Special prize");
    EXPECT_EQ(cell(2, "place"), "4 - last");
    EXPECT_EQ(cell(2, "prize"), "Special prize") << "the special prize alone, without a zero amount";
    EXPECT_EQ(cell(2, "other"), "");

    // The prize column sorts by amount and not by its text: 400, then 300, then the special prize
    // alone, which counts as 0. The cells are read right away, so the new order must apply at
    // once.
    lobby.prizeDistributionList.setSortColumn("prize", false);
    EXPECT_EQ(cell(0, "place"), "2 - 3");
    EXPECT_EQ(cell(1, "place"), "1");
    EXPECT_EQ(cell(2, "place"), "4 - last");
    lobby.prizeDistributionList.setSortColumn("place", true);

    // On screen: the rows' black text in the list's rectangle at (480, 280), 150 x 70.
    const QImage image = grabLobby(lobby, "tournament_lobby_prize_distribution.png");
    // Checked before the pixel searches, whose rectangles are given for a window of exactly this
    // size.
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_TRUE(hasColourIn(image, QRect(482, 300, 56, 30), QColor("#000000"))) << "the place column";
    EXPECT_TRUE(hasColourIn(image, QRect(542, 300, 86, 30), QColor("#000000"))) << "the prize column";
}

}  // namespace

}  // namespace zad_tournament_lobby_test
