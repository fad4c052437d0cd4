/*
 * Runs the tournament details panel over a complete application object that is logged in to a
 * scripted room on the local machine, so prize, confirm and registration messages really travel
 * between client and room. The tests log in first, write a tournament straight into the
 * application's tournaments cache, build the panel and then select the tournament with
 * setTournament(). Replies are handed on while pumpUntil() works the notification pump, so a test
 * waits with it before it looks at the panel. The fixture sends settings and working directories
 * to a temporary directory and takes down panel, host and application in that order.
 */
#include "lobby/shell/main_lobby_tournament_details_panel.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/critical_section.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_tournament_details_panel_room_test
{

namespace
{

using namespace shelltest;
using Poker::CTournamentInfoEx;
using Poker::forms::CMainLobbyTournamentDetailsPanel;
using Poker::gui::CWidgetPokerDialog;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using P = CMainLobbyTournamentDetailsPanel;

constexpr std::uint32_t kShown = 77;
constexpr std::uint32_t kOther = 78;

class DetailsHost : public HostDialog<CWidgetPokerDialog>
{
public:
    using HostDialog<CWidgetPokerDialog>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tournament_details_host"; }
};

// Counts the clicks the panel passes on, so a test can show that a button was handled inside the
// panel.
class Owner : public Poker::scl::IButtonEvents
{
public:
    void onClick(Poker::scl::IButton*) override { ++clicks; }
    int clicks = 0;
};

// The panel over the application object whose data model talks to the scripted room.
class TournamentDetailsRoomTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // Set ahead of the base set-up so that it is already in force while that runs.
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is shared by the whole process, so the previous value is kept for
        // TearDown() to put back.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        ASSERT_TRUE(m_dir.isValid());
        // Qt applies a path to QSettings objects created afterwards, so both calls have to come
        // before the application is built. Each format has its own path; setting one does not
        // redirect the other.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(&helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                       m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
    }
    // The panel points into the application and sits in the host, so it goes first, then the host,
    // then the application. The isAlive() check covers a panel that has already been destroyed by
    // the time this runs.
    void TearDown() override
    {
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            delete m_panel;
        m_panel = nullptr;
        m_host.reset();
        // Carries out deletions postponed with deleteLater() now, while the application object
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Has to happen here and not in the destructor: m_dir is declared after app, so the
        // directory would be removed before the application that works in it.
        app.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    // The tests fill and query this model, because it is the one the panel is built over.
    Poker::cdm::CClientDataModel& appModel() { return *app->dataModel(); }

    // Works the pump once before each check of done, so a condition that depends on a reply can
    // become true while waiting. The limit is five seconds unless the caller gives another.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }

    // Shows a new host and creates the panel in it. The pointer returned does not own the panel:
    // m_panel keeps it for TearDown(), and a test that wants a second panel has to delete the
    // first and reset the host itself.
    P* panel()
    {
        m_host = std::make_unique<DetailsHost>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
        using Panel = Skinned<P>;
        m_panel = m_host->createPanel(
            m_host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Panel(skin(), &appModel(), app->notificationPump(), &owner, CStringUtf8());
            },
            false, false);
        if (m_panel == nullptr)
            return nullptr;
        m_panel->panelWindow()->showWindow(true);
        return dynamic_cast<P*>(m_panel);
    }

    // Writes the record and its entries into the cache under the cache's lock, marked as having
    // details, as if the room had sent them. A panel that already shows the tournament needs
    // setTournament() or an update call afterwards.
    void put(const CTournamentInfoEx& record, const std::vector<Poker::CPlayerInTournamentInfo>& entries = {})
    {
        Poker::cdm::CTournamentsCache& cache = appModel().tournaments();
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& entry = cache.findOrCreateTournament(record.m_id);
        entry.record = record;
        entry.hasDetails = true;
        entry.players = entries;
        // Without this a second put() for the same tournament would append its rows to the old
        // ones. One player may have several entries: three rows with the same id end up as one key
        // with three rows.
        entry.playersById.clear();
        for (const Poker::CPlayerInTournamentInfo& row : entries)
            entry.playersById[row.m_id].push_back(row);
    }

    // Logs alice in at the room; false when the room did not answer.
    bool logInAtRoom(GameRoom& room)
    {
        appModel().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        if (!pumpUntil([&] { return appModel().loginState().isConfigured(); }))
            return false;
        // Sent once the connection is configured; the wait above returns false early if the room
        // does not get that far.
        appModel().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return pumpUntil([&] { return appModel().loginState().isLoggedIn(); });
    }

    static CTournamentInfoEx tournament(std::uint32_t id, std::int32_t state, std::uint32_t registered)
    {
        CTournamentInfoEx record;
        record.m_id = id;
        record.m_name = "Sunday Major";
        record.m_state = state;
        record.m_tournamentType = 'S';
        record.m_moneyType = 'R';
        // The second number is the count of registered players, which caps the paid places.
        record.m_plrs = {registered, registered, 0};
        return record;
    }

    zad::test::IdleAppManagerHelper helper;
    Owner owner;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<DetailsHost> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
    bool m_simpleSocket = false;

private:
    QTemporaryDir m_dir;
};

// The room pays every place for the shown tournament and two places for any other.
std::unique_ptr<Poker::CMessage> prizeTable(const RoomMessage& request)
{
    auto reply = GameRoom::create("TournamentPrizeDistributionResponse");
    // Ties the reply to the request it answers.
    reply->uintHolder("srcMsgId").setValue(request.message->id());
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = 1;
    // 4294967295 is the largest 32-bit unsigned value. Counting such a range place by place would
    // take over four billion steps, and a 32-bit counter compared with <= would never get past the
    // end.
    row.m_placeTo = request.field("tournamentId") == std::to_string(kShown) ? 4294967295u : 2u;
    row.m_mainPrizeAmount = 1000;
    reply->holderAs<Rows>("distributionTable").append(row);
    return reply;
}

TEST_F(TournamentDetailsRoomTest, OnlyTheShownTournamentsPrizeTableCountsAndTheWidestRangeIsCountedFast)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    room.addRule(RoomRule::on("TournamentPrizeDistributionRequest").withReply(prizeTable));
    RoomScript script(room, http);
    script.installLogin();
    ASSERT_TRUE(logInAtRoom(room)) << room.lastMessagesText();
    put(tournament(kShown, 'G', 3));
    put(tournament(kOther, 'G', 30));
    P* made = panel();
    ASSERT_NE(made, nullptr);
    made->setTournament(kShown);

    // The lobby asks, on its own timer, for the selected tournament's prizes; every sink hears
    // the replies.
    app->requestTournamentPrizes(kOther, nullptr);
    ASSERT_TRUE(room.waitFor("lobby", "TournamentPrizeDistributionRequest", {}, 3000)) << room.lastMessagesText();
    // Waits until the cache holds the other tournament's table. After that an empty table in the
    // panel means the reply was ignored, not that it is still on its way.
    ASSERT_TRUE(pumpUntil([&] { return !appModel().tournaments().getPrizeDistribution(kOther).empty(); }))
        << room.lastMessagesText();
    EXPECT_TRUE(made->prizeDistribution().empty()) << "another tournament's table";

    app->requestTournamentPrizes(kShown, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !made->prizeDistribution().empty(); })) << room.lastMessagesText();
    // Times the update alone, without the wait for the reply, so the limit below measures the
    // counting of places.
    const auto started = std::chrono::steady_clock::now();
    made->updateDetails();
    const auto spent = std::chrono::steady_clock::now() - started;
    auto* places = dynamic_cast<Poker::scl::IWindow*>(made->label(P::kPaidPlaces));
    EXPECT_EQ(str(places->text()), "3") << "places 1 to 4294967295 with three registered";
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 500);
}

TEST_F(TournamentDetailsRoomTest, TakeSeatConfirmsEveryEntryInPlayWithoutATable)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    RoomScript script(room, http);
    script.installLogin();
    ASSERT_TRUE(logInAtRoom(room)) << room.lastMessagesText();
    // The entries below carry the id the room gave at login, which makes them the player's own.
    const std::uint32_t player = appModel().playerState().getPlayerId();
    ASSERT_NE(player, 0u);
    CTournamentInfoEx record = tournament(kShown, 'R', 40);
    record.m_gameServerId = script.gameServers().front().id;
    record.m_playerRegistered = 1;
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    for (std::uint32_t index : {0u, 1u, 2u})
    {
        Poker::CPlayerInTournamentInfo entry;
        entry.m_id = player;
        entry.m_tournamentId = kShown;
        entry.m_plEntryIdx = index;
        // Entry 1 went out at level 3; -1 stands for an entry still in play, so entries 0 and 2
        // are left to confirm.
        entry.m_outLevel = index == 1 ? 3 : -1;
        entries.push_back(entry);
    }
    put(record, entries);
    P* made = panel();
    ASSERT_NE(made, nullptr);
    made->setTournament(kShown);
    made->onClick(made->button(P::kTakeSeat));
    const auto ofShown = [](const RoomMessage& m) { return m.field("tournamentId") == std::to_string(kShown); };
    std::vector<std::string> confirmed;
    // One wait for each confirmation expected; the order in which they come is checked as well.
    for (int i = 0; i < 2; ++i)
    {
        const zad::test::RoomWait sent = room.waitFor("", "TournamentConfirm", ofShown, 5000);
        ASSERT_TRUE(sent) << sent.failure << "\n" << room.lastMessagesText();
        confirmed.push_back(sent.message->field("playerEntryIdx"));
    }
    EXPECT_EQ(confirmed, (std::vector<std::string>{"0", "2"})) << "entry 1 is out";
    // A third confirmation, for the entry that is out, would turn up within this time.
    EXPECT_EQ(room.expectNone("", "TournamentConfirm", ofShown, 300), "");
    EXPECT_EQ(owner.clicks, 0) << "take seat is the panel's own";
}

TEST_F(TournamentDetailsRoomTest, APendingRegistrationOrUnregistrationDisablesItsButton)
{
    struct Case
    {
        const char* request;
        bool registered;
        P::Button button;
    };
    // Each round has its own room, login and panel, since the held answer leaves a request
    // pending.
    for (const Case& c : {Case{"RegisterInTournament", false, P::kRegister},
                          Case{"UnregisterInTournament", true, P::kUnregister}})
    {
        GameRoom room({RoomScript::lobbyServer(), {"game1"}});
        zad::test::HttpServer http;
        // The answer waits: the request stays pending.
        room.addRule(RoomRule::on(c.request).withResult(zad::test::RoomResult{0, -1, ""}).hold());
        RoomScript script(room, http);
        script.installLogin();
        ASSERT_TRUE(logInAtRoom(room)) << room.lastMessagesText();
        CTournamentInfoEx record = tournament(kShown, 'G', 5);
        // Decides which of the two buttons the panel shows, so the button under test is visible
        // and enabled before the request.
        record.m_playerRegistered = c.registered ? 1 : 0;
        put(record);
        P* made = panel();
        ASSERT_NE(made, nullptr);
        made->setTournament(kShown);
        auto* button = dynamic_cast<Poker::scl::IWindow*>(made->button(c.button));
        // Makes sure that the disabled state found later comes from the pending request and was
        // not there from the start.
        ASSERT_TRUE(button->isEnabled()) << c.request;
        if (c.registered)
            appModel().requestUnregisterInTournament(kShown, 0, nullptr);
        else
            appModel().requestRegisterInTournament(kShown, 0, CStringUtf8(), 0, nullptr, false, 0, 0, 0, 0);
        // The request has to be under way before the buttons are worked out again.
        ASSERT_TRUE(room.waitFor("lobby", c.request, {}, 3000)) << room.lastMessagesText();
        made->updateButtons();
        EXPECT_FALSE(button->isEnabled()) << c.request << " is under way";
        EXPECT_FALSE(button->isHidden()) << c.request;
        // The panel goes before its host, and m_panel is cleared so that the next panel() call and
        // TearDown() start without a dangling pointer.
        delete m_panel;
        m_panel = nullptr;
        m_host.reset();
    }
}

}  // namespace

}  // namespace zad_main_lobby_tournament_details_panel_room_test
