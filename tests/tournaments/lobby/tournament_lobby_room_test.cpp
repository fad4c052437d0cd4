// The tournament lobby window's registrations at the scripted room through the program's own
// parts: the application object (its data model, pump and registration sequence), the real
// register dialog run modally over the window, and the requests checked where the room
// receives them.
#include "tournaments/lobby/tournament_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_combo_box.h"
#include "scl/window.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tournaments/registration/registration_app.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_room_test
{

namespace
{

using Poker::CTournamentInfoEx;
using Poker::forms::CTournamentLobby;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

constexpr std::uint32_t kTournament = 700;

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

Poker::CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int64_t amount, const char* expires)
{
    Poker::CGrantTicketInfo t;
    t.m_id = id;
    t.m_name = name;
    t.m_status = 'A';
    t.m_amount = amount;
    t.m_expirationDate = expires;
    t.m_moneyType = 'R';
    return t;
}

class LobbyRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        initValueTextConverters();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        manager->notificationPump()->release();
        lobbyApp = std::make_unique<Poker::forms::CAppManagerTournamentLobbyApp>(*manager);
        Poker::forms::setTournamentLobbyApp(lobbyApp.get());
        options = std::make_unique<Poker::forms::CGameOptionsRegistrationApp>(*manager);
        Poker::forms::setRegistrationApp(options.get());
    }
    void TearDown() override
    {
        if (lobby != nullptr && lobby->isValid())
            lobby->destroyWindow();
        lobby.reset();
        Poker::forms::setRegistrationApp(nullptr);
        Poker::forms::setTournamentLobbyApp(nullptr);
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The room answers the ticket list with these tickets, then the player logs in.
    void logIn(std::vector<Poker::CGrantTicketInfo> tickets)
    {
        room.addRule(RoomRule::on("GrantTicketListForTournamentRequest").withReply([tickets](const RoomMessage& m) {
            auto reply = GameRoom::create("GrantTicketListForTournamentResponse");
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& items = reply->holderAs<TicketList>("items");
            for (const Poker::CGrantTicketInfo& t : tickets)
                items.append(t);
            return reply;
        }));
        room.addRule(RoomRule::on("TournamentPrizeDistributionRequest").withResult(zad::test::RoomResult{0, -1, ""}));
        room.addRule(RoomRule::on("PlayerInTournamentStatusRequest").withResult(zad::test::RoomResult{0, -1, ""}));
        zad::test::RoomScriptOptions scriptOptions;
        scriptOptions.balances = {{'R', 500000}, {'P', 1000000}};
        script = std::make_unique<RoomScript>(room, http, std::move(scriptOptions));
        script->installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); })) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); })) << room.lastMessagesText();
        ASSERT_TRUE(spinUntil([&] { return !model().playerState().getBalances().empty(); }));
    }

    CTournamentLobby& open(const std::function<void(CTournamentInfoEx&)>& change)
    {
        CTournamentInfoEx r;
        r.m_id = kTournament;
        r.m_name = "Sunday Special";
        r.m_state = 'G';
        r.m_tournamentType = 'S';
        r.m_moneyType = 'R';
        r.m_buyIn = 1000;
        r.m_entryFee = 100;
        r.m_entryMethod = 'T';
        r.m_start = "2030-01-05 18:00:00";
        change(r);
        model().tournaments().applyTournamentInfoEx(r);
        lobby = std::make_unique<CTournamentLobby>(&model(), manager->notificationPump(), kTournament, nullptr);
        lobby->setAutoDelete(false);
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
        return *lobby;
    }

    std::vector<RoomMessage> registrations() const
    {
        std::vector<RoomMessage> found;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == "RegisterInTournament")
                found.push_back(m);
        return found;
    }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::forms::CAppManagerTournamentLobbyApp> lobbyApp;
    std::unique_ptr<Poker::forms::CGameOptionsRegistrationApp> options;
    std::unique_ptr<CTournamentLobby> lobby;
    bool simpleSocket = config()->enableSimpleSocket();
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
};

TEST_F(LobbyRoomTest, TheRegisterDialogWithThreeEntriesRegistersThemAtTheRoom)
{
    logIn({ticket(81, "Weekly pass", 900, "2030-01-01 00:00:00"), ticket(82, "Daily pass", 300, "2030-02-01 00:00:00")});
    options->setFastRegistration(true);
    // Several entries without re-entry always take the dialog.
    CTournamentLobby& window = open([](CTournamentInfoEx& r) { r.m_maxEntries = 4; });
    ASSERT_TRUE(window.isValid());
    bool answered = false;
    std::function<void()> drive = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = modal != nullptr ? dynamic_cast<Poker::forms::CRegisterForTournamentDialog*>(
                                              Poker::scl::IWindow::fromObject(modal))
                                        : nullptr;
        if (dialog == nullptr)
        {
            QTimer::singleShot(50, drive);
            return;
        }
        answered = true;
        if (!spinUntil([&] { return dialog->tickets().size() == 2 && dialog->registerButton()->isEnabled(); }, 8000) ||
            dialog->entriesCombo() == nullptr || !dialog->entriesCombo()->isValid())
        {
            dialog->close(0);
            return;
        }
        dialog->entriesCombo()->setCurrentIndex(2);
        dialog->registerButton()->click();
    };
    QTimer::singleShot(0, drive);
    window.registerClicked();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(spinUntil([&] { return registrations().size() == 3; })) << room.lastMessagesText();
    const std::vector<RoomMessage> sent = registrations();
    // The cheaper ticket pays the first entry; the third is paid with money.
    const char* tickets[] = {"82", "81", "0"};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].field("tournamentId"), "700");
        EXPECT_EQ(sent[i].field("playerEntryIdx"), std::to_string(i));
        EXPECT_EQ(sent[i].field("grantTicketId"), tickets[i]);
    }
}

TEST_F(LobbyRoomTest, TheFastPathPaysWithTheHeldTicketOrTheFirstOfTheList)
{
    logIn({ticket(91, "Pass", 300, "2030-02-01 00:00:00")});
    options->setFastRegistration(true);
    // A ticket handed over with the window pays without asking for the list.
    CTournamentLobby& window = open([](CTournamentInfoEx&) {});
    ASSERT_TRUE(window.isValid());
    window.grantTicketInfo = ticket(55, "Handed", 300, "2030-02-01 00:00:00");
    window.registerClicked();
    ASSERT_TRUE(spinUntil([&] { return registrations().size() == 1; })) << room.lastMessagesText();
    EXPECT_EQ(registrations()[0].field("grantTicketId"), "55");
    EXPECT_EQ(registrations()[0].field("playerEntryIdx"), "0");
    EXPECT_EQ(room.expectNone("lobby", "GrantTicketListForTournamentRequest", {}, 200), "");

    // Without one: the list first, then entry 0 with its first ticket.
    window.grantTicketInfo = Poker::CGrantTicketInfo();
    window.registerClicked();
    ASSERT_TRUE(room.waitFor("lobby", "GrantTicketListForTournamentRequest", zad::test::fieldIs("tournamentId", "700"),
                             5000))
        << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return registrations().size() == 2; })) << room.lastMessagesText();
    EXPECT_EQ(registrations()[1].field("grantTicketId"), "91");
    EXPECT_EQ(registrations()[1].field("playerEntryIdx"), "0");
    EXPECT_EQ(window.ticketListPending, 0u);
}

}  // namespace

}  // namespace zad_tournament_lobby_room_test
