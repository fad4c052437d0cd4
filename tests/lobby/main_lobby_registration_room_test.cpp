// Registration from the lobby against the scripted room: the register button after a login, for
// an entry already held, on the fast path (money or the player's tickets) and through the
// registration dialog (a stand-in here); the unregister button's question and requests; the
// re-entry button; the paid places from the room's prize distribution.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/register_tournament_entries.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_registration_room_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;

constexpr std::uint32_t kPlayer = 1001;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 u8(const std::string& text)
{
    return CStringUtf8(text.c_str());
}

using zad::test::spinUntil;

// The login dialog logs the room's player in.
class LoginHelper : public zad::test::IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return true;
    }
    Poker::cc::CAppManager* app = nullptr;
    int logins = 0;
};

// The lobby with its boxes answered by the test and the test's texts before the skin's.
class RegLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;

    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(caption) + " | " + str(text));
        return isQuestion ? (answerYes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok;
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        return strings != nullptr ? *strings : CMainLobby::getSkinStrings();
    }

    std::vector<std::string> boxes;
    bool answerYes = true;
    CStringBundleHolder* strings = nullptr;

    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnRegisterForTournament;
    using CMainLobby::m_btnReentryForTournament;
    using CMainLobby::m_btnUnregisterFromTournament;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_prizeDistribution;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_tournamentList;
    using CMainLobby::selectedObjectId;
    using CMainLobby::switchLobbyMode;
    using CMainLobby::selectGameTypeTab;
    using CMainLobby::timer;
    using CMainLobby::tournamentPanelCell;
};

Poker::CTournamentInfoEx tournament(std::uint32_t id, char entryMethod, std::uint32_t maxEntries,
                                    std::uint32_t flags = 0, char state = 'G')
{
    Poker::CTournamentInfoEx record;
    record.m_id = id;
    record.m_name = u8("Cup " + std::to_string(id));
    record.m_tournamentType = 'S';
    record.m_state = state;
    record.m_gameType = 'H';
    record.m_moneyType = 'R';
    record.m_buyIn = 1000;
    record.m_entryFee = 100;
    record.m_entryMethod = entryMethod;
    record.m_maxEntries = maxEntries;
    record.m_flags = flags;
    record.m_start = u8("2030-01-01 18:00:00");
    return record;
}

Poker::CGrantTicketInfo ticket(std::uint32_t id)
{
    Poker::CGrantTicketInfo t;
    t.m_id = id;
    return t;
}

class MainLobbyRegistrationRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_main_lobby_registration_room", m_dir);
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        {
            // The first text of a key wins: the test's template with every kind of placeholder.
            std::vector<CStringUtf8> lines{
                u8("dlg.tournament-lobby.msg-tournament-registration.already-registered:=In %1 (#%2) for %3, 100%% %x%")};
            std::ifstream file(zad::test::testSkinContentPath() + "skins/client/base/strings.txt");
            for (std::string line; std::getline(file, line);)
                lines.push_back(u8(line));
            zad::base::CCriticalSectionLock lock(m_strings.lock);
            m_strings.bundle.parse(lines);
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        helper.app = app.get();
        app->initDataModel(false);
        app->notificationPump()->release();
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }
    // Connected, logged in (logged out again when asked), the lobby on the tournaments list. The
    // room lists `listed` whatever type is asked for.
    void start(RoomScript& script, bool loggedIn = true)
    {
        m_room.addRule(RoomRule::on("GetTournamentsList").withReply([this](const RoomMessage& m) {
            using Records = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto reply = GameRoom::create("TournamentsList");
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& list = reply->holderAs<Records>("tournaments");
            for (const Poker::CTournamentInfo& record : listed)
                list.append(record);
            return reply;
        }));
        script.installLogin();
        script.installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isConfigured(); })) << m_room.lastMessagesText();
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn(); })) << m_room.lastMessagesText();
        // The login's first details set the filters to the player's currency, which refreshes the
        // lists and drops their selection: taken in before the lobby selects anything.
        ASSERT_TRUE(pumpUntil([&] { return app->playerDetailsSeen(); })) << m_room.lastMessagesText();
        lobby = std::make_unique<RegLobby>(app->dataModel(), app->notificationPump());
        lobby->strings = &m_strings;
        lobby->createTopLevel(nullptr);
        ASSERT_TRUE(lobby->isValid());
        lobby->setVisible(true);
        if (!lobby->m_btnGtTourn.isValid())
            lobby->m_btnGtTourn.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                       Poker::scl::CFontDescription(), 0x0B, 10849, nullptr, nullptr);
        // As the tab's click: its rows (the list among them) come before the mode.
        lobby->selectGameTypeTab(lobby->m_btnGtTourn.controlId(), 0);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtTourn);
        lobby->switchLobbyMode();
        ASSERT_TRUE(lobby->isTournamentMode(lobby->m_currentView));
        if (!loggedIn)
            model().loginState().setLoggedIn(false);
    }
    // The listed tournament's row, selected once the room's list shows it.
    void select(std::uint32_t tournamentId)
    {
        ASSERT_TRUE(pumpUntil([&] { return lobby->m_tournamentList.rowOfTournament(tournamentId) >= 0; }))
            << m_room.lastMessagesText();
        const std::int32_t row = lobby->m_tournamentList.rowOfTournament(tournamentId);
        Poker::scl::CGrid& grid = lobby->gridForMode(lobby->m_currentView);
        grid.selectRow(row);
        lobby->applyListSelection(grid, row, -1, true);
        ASSERT_EQ(lobby->selectedObjectId(), tournamentId);
    }
    // The lobby's form active and the focus away from the list.
    void focusElsewhere()
    {
        lobby->activate();
        QCoreApplication::processEvents();
        // The test skin's layout leaves the tournaments list hidden; a hidden list takes no focus.
        lobby->gridForMode(lobby->m_currentView).showWindow(true);
        // The caption pass may have hidden the register button (a registered player), which then
        // takes no focus: the list gives its focus up instead.
        lobby->m_btnRegisterForTournament.setFocus();
        if (auto* list = qobject_cast<QWidget*>(lobby->gridForMode(lobby->m_currentView).object()))
            list->clearFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(lobby->gridForMode(lobby->m_currentView).hasFocus());
        ASSERT_FALSE(listHasFocus());
    }
    // The list is its window's focus widget (the form may not be the active window offscreen
    // once it was brought to the front).
    bool listHasFocus()
    {
        QCoreApplication::processEvents();
        auto* grid = qobject_cast<QWidget*>(lobby->gridForMode(lobby->m_currentView).object());
        QWidget* focus = grid != nullptr ? grid->window()->focusWidget() : nullptr;
        return focus != nullptr && (focus == grid || grid->isAncestorOf(focus));
    }
    // The player holds `entries` entries of the tournament.
    void holdEntries(std::uint32_t tournamentId, std::uint32_t entries)
    {
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 0; i < entries; ++i)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = kPlayer;
            row.m_plEntryIdx = i;
            rows.push_back(row);
        }
        model().tournaments().applyTournamentPlayers(tournamentId, rows);
        model().tournaments().addPlayerTournament(kPlayer, tournamentId);
    }
    std::vector<RoomMessage> received(const char* typeName)
    {
        std::vector<RoomMessage> found;
        for (const RoomMessage& m : m_room.messages())
            if (m.typeName == typeName)
                found.push_back(m);
        return found;
    }
    // Waits until the room holds `count` messages of the type (a little longer for none).
    std::vector<RoomMessage> awaitReceived(const char* typeName, std::size_t count)
    {
        pumpUntil([&] { return received(typeName).size() >= count; }, count == 0 ? 300 : 5000);
        pumpUntil([] { return false; }, 100);
        return received(typeName);
    }
    static std::uint32_t field(const RoomMessage& m, const char* name) { return m.message->uintHolder(name).value(); }
    void installDialog(std::function<bool(Poker::forms::CTournamentEntryChoice&)> answer)
    {
        CLobbyPanelFactories factories;
        factories.registerForTournament = [this, answer](CLobbyPanelFactories::Model, CLobbyPanelFactories::Holder,
                                                         Poker::gui::IPokerDialog* owner,
                                                         const Poker::CTournamentInfoEx& record,
                                                         Poker::forms::CTournamentEntryChoice& choice) {
            dialogs.push_back(record.m_id);
            EXPECT_EQ(owner, static_cast<Poker::gui::IPokerDialog*>(lobby.get()));
            return answer(choice);
        };
        Poker::forms::setLobbyPanelFactories(factories);
    }

    LoginHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<RegLobby> lobby;
    std::vector<std::uint32_t> dialogs;
    std::vector<Poker::CTournamentInfo> listed;
    GameRoom m_room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    CStringBundleHolder m_strings;
    lobbytest::SavedSurroundings m_saved;
};

// Logged out: the button asks for the login and, once logged in, registers the same tournament
// (fast registration of a money-only single-entry tournament: no dialog, one entry, no ticket).
TEST_F(MainLobbyRegistrationRoomTest, RegisteringLoggedOutLogsInThenRegistersWithoutADialog)
{
    listed = {tournament(700, 'M', 1)};
    RoomScript script(m_room, m_http);
    start(script);
    // The option is the player's: stored while logged in, read again at the next login.
    app->savePlayerSpecificOption(true);
    model().loginState().setLoggedIn(false);
    installDialog([](Poker::forms::CTournamentEntryChoice&) { return false; });
    select(700);
    lobby->onClick(&lobby->m_btnRegisterForTournament);
    EXPECT_EQ(helper.logins, 1);
    const auto registrations = awaitReceived("RegisterInTournament", 1);
    ASSERT_EQ(registrations.size(), 1u) << m_room.lastMessagesText();
    EXPECT_EQ(field(registrations[0], "tournamentId"), 700u);
    EXPECT_EQ(field(registrations[0], "playerEntryIdx"), 0u);
    EXPECT_EQ(field(registrations[0], "grantTicketId"), 0u);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(received("GrantTicketListForTournamentRequest").empty());
}

// Fast registration of a tournament that takes tickets asks the room for the player's tickets
// first and registers with the first one when they arrive.
TEST_F(MainLobbyRegistrationRoomTest, FastRegistrationWithTicketsAsksForTheTicketsFirst)
{
    using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
    m_room.addRule(RoomRule::on("GrantTicketListForTournamentRequest").withReply([](const RoomMessage& m) {
        auto reply = GameRoom::create("GrantTicketListForTournamentResponse");
        reply->uintHolder("srcMsgId").setValue(m.message->id());
        reply->holderAs<TicketList>("items").append(ticket(81));
        return reply;
    }));
    // Several entries allowed, but the single-entry flag makes it a fast one.
    listed = {tournament(701, 'T', 3, 0x200000)};
    RoomScript script(m_room, m_http);
    start(script);
    app->savePlayerSpecificOption(true);
    installDialog([](Poker::forms::CTournamentEntryChoice&) { return false; });
    select(701);
    lobby->onClick(&lobby->m_btnRegisterForTournament);
    const auto asked = awaitReceived("GrantTicketListForTournamentRequest", 1);
    ASSERT_EQ(asked.size(), 1u) << m_room.lastMessagesText();
    EXPECT_EQ(field(asked[0], "tournamentId"), 701u);
    const auto registrations = awaitReceived("RegisterInTournament", 1);
    ASSERT_EQ(registrations.size(), 1u) << m_room.lastMessagesText();
    EXPECT_EQ(field(registrations[0], "tournamentId"), 701u);
    EXPECT_EQ(field(registrations[0], "playerEntryIdx"), 0u);
    EXPECT_EQ(field(registrations[0], "grantTicketId"), 81u);
    EXPECT_TRUE(dialogs.empty());
}

// The dialog's choice is registered entry by entry, the tickets paying the first entries; a
// cancelled dialog registers nothing and gives the list the focus back. Fast registration of a
// multi-entry tournament still goes through the dialog.
TEST_F(MainLobbyRegistrationRoomTest, TheDialogsChoiceRegistersEachEntryWithItsTicket)
{
    listed = {tournament(702, 'B', 3)};
    RoomScript script(m_room, m_http);
    start(script);
    bool register3 = false;
    installDialog([&](Poker::forms::CTournamentEntryChoice& choice) {
        if (!register3)
            return false;
        choice.entryCount = 3;
        choice.tickets = {ticket(81), ticket(82)};
        return true;
    });
    select(702);
    focusElsewhere();
    lobby->onClick(&lobby->m_btnRegisterForTournament);
    EXPECT_EQ(dialogs, std::vector<std::uint32_t>{702});
    EXPECT_TRUE(awaitReceived("RegisterInTournament", 0).empty());
    EXPECT_TRUE(listHasFocus());

    app->savePlayerSpecificOption(true);
    register3 = true;
    lobby->onClick(&lobby->m_btnRegisterForTournament);
    EXPECT_EQ(dialogs.size(), 2u);
    const auto registrations = awaitReceived("RegisterInTournament", 3);
    ASSERT_EQ(registrations.size(), 3u) << m_room.lastMessagesText();
    const std::uint32_t tickets[] = {81, 82, 0};
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(field(registrations[i], "tournamentId"), 702u);
        EXPECT_EQ(field(registrations[i], "playerEntryIdx"), i);
        EXPECT_EQ(field(registrations[i], "grantTicketId"), tickets[i]);
    }
}

// A player already registered gets the box with the template's placeholders filled: "%1" the
// name, "%2" the id, "%3" the buy-in, "%%" a single "%", another letter after "%" that letter.
TEST_F(MainLobbyRegistrationRoomTest, AnAlreadyRegisteredPlayerGetsTheBoxWithItsPlaceholdersFilled)
{
    listed = {tournament(703, 'M', 1)};
    RoomScript script(m_room, m_http);
    start(script);
    installDialog([](Poker::forms::CTournamentEntryChoice&) { return true; });
    select(703);
    holdEntries(703, 1);
    lobby->onClick(&lobby->m_btnRegisterForTournament);
    const std::string buyIn = str(Poker::utils::formatAmountInCurrentCurrency(1000, 'R', true, true, false));
    ASSERT_EQ(lobby->boxes.size(), 1u);
    EXPECT_EQ(lobby->boxes[0], "Registration | In Cup 703 (#703) for " + buyIn + ", 100% x");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(awaitReceived("RegisterInTournament", 0).empty());
}

// Unregistering three entries sends the highest first after a yes, nothing after a no; the
// entries never exceed the tournament's maximum; outside registration the button only refreshes.
TEST_F(MainLobbyRegistrationRoomTest, UnregisteringSendsEachEntryFromTheHighestAfterAYes)
{
    listed = {tournament(704, 'M', 3), tournament(705, 'M', 2), tournament(706, 'M', 3, 0, 'R')};
    RoomScript script(m_room, m_http);
    start(script);
    select(704);
    holdEntries(704, 3);

    lobby->answerYes = false;
    lobby->onClick(&lobby->m_btnUnregisterFromTournament);
    ASSERT_EQ(lobby->boxes.size(), 1u);
    EXPECT_EQ(lobby->boxes[0].rfind("Unregistering | ", 0), 0u) << lobby->boxes[0];
    EXPECT_TRUE(awaitReceived("UnregisterInTournament", 0).empty());

    lobby->answerYes = true;
    lobby->onClick(&lobby->m_btnUnregisterFromTournament);
    auto requests = awaitReceived("UnregisterInTournament", 3);
    ASSERT_EQ(requests.size(), 3u) << m_room.lastMessagesText();
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(field(requests[i], "tournamentId"), 704u);
        EXPECT_EQ(field(requests[i], "playerEntryIdx"), 2 - i);
    }

    // The cache holds more entries than the tournament allows: only the allowed ones go.
    select(705);
    holdEntries(705, 5);
    lobby->onClick(&lobby->m_btnUnregisterFromTournament);
    requests = awaitReceived("UnregisterInTournament", 5);
    ASSERT_EQ(requests.size(), 5u) << m_room.lastMessagesText();
    EXPECT_EQ(field(requests[3], "playerEntryIdx"), 1u);
    EXPECT_EQ(field(requests[4], "playerEntryIdx"), 0u);

    // Running: no question, nothing sent.
    select(706);
    holdEntries(706, 1);
    focusElsewhere();
    const std::size_t boxes = lobby->boxes.size();
    lobby->onClick(&lobby->m_btnUnregisterFromTournament);
    EXPECT_EQ(lobby->boxes.size(), boxes);
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(received("UnregisterInTournament").size(), 5u);
    EXPECT_TRUE(listHasFocus());
}

// Re-entry asks the application object to register the player's next entry.
TEST_F(MainLobbyRegistrationRoomTest, ReEntryRegistersTheNextEntry)
{
    listed = {tournament(707, 'M', 3, 1u << 21, 'R')};
    RoomScript script(m_room, m_http);
    start(script);
    select(707);
    holdEntries(707, 1);
    lobby->onClick(&lobby->m_btnReentryForTournament);
    const auto registrations = awaitReceived("RegisterInTournament", 1);
    ASSERT_EQ(registrations.size(), 1u) << m_room.lastMessagesText();
    EXPECT_EQ(field(registrations[0], "tournamentId"), 707u);
    EXPECT_EQ(field(registrations[0], "playerEntryIdx"), 1u);
}

// The selection pause asks the room for the prize distribution; its reply gives the paid places.
TEST_F(MainLobbyRegistrationRoomTest, TheRoomsPrizeDistributionGivesThePaidPlaces)
{
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    m_room.addRule(RoomRule::on("TournamentPrizeDistributionRequest").withReply([](const RoomMessage& m) {
        auto reply = GameRoom::create("TournamentPrizeDistributionResponse");
        reply->uintHolder("srcMsgId").setValue(m.message->id());
        auto& rows = reply->holderAs<Rows>("distributionTable");
        for (std::uint32_t place = 1; place <= 10; ++place)
        {
            Poker::CTournamentPrizeDistribution row;
            row.m_placeFrom = place;
            row.m_placeTo = place;
            row.m_mainPrizeAmount = place <= 8 ? 100 : 0;
            rows.append(row);
        }
        return reply;
    }));
    Poker::CTournamentInfoEx record = tournament(708, 'M', 1);
    record.m_plrs = {0, 6, 0};
    listed = {record};
    RoomScript script(m_room, m_http);
    start(script);
    select(708);
    lobby->m_selectedTournament = record;
    Poker::scl::CTimer* pause = lobby->timer(2000);
    ASSERT_NE(pause, nullptr);
    lobby->onTimer(pause);
    const auto asked = awaitReceived("TournamentPrizeDistributionRequest", 1);
    ASSERT_EQ(asked.size(), 1u) << m_room.lastMessagesText();
    EXPECT_EQ(field(asked[0], "tournamentId"), 708u);
    ASSERT_TRUE(pumpUntil([&] { return lobby->m_prizeDistribution.size() == 10; })) << m_room.lastMessagesText();
    // Six players registered: six of the eight paid places count.
    EXPECT_EQ(str(lobby->tournamentPanelCell(5).text()), "6");
}

}  // namespace

}  // namespace zad_main_lobby_registration_room_test
