/*
 * Starts a full client against a scripted game room and HTTP server, logs it in, and checks which
 * requests arrive and in what order. The fixture writes the room's port into the client's settings
 * file, starts the manager, waits for its configuration and then logs in. Tests read the room's
 * message list, the manager's recorded state or the notes file, running the event loop until the
 * expected effect shows. The room and the HTTP server belong to the test, while script and manager
 * belong to the fixture. Rules for the room and preset settings must be in place before the client
 * starts.
 */
#include "tests/app/core_reactions_fixture.h"

#include <algorithm>

#include "app/notification_pump_base.h"
#include "services/session_duration_host.h"
#include "services/session_duration_manager.h"

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_login_room_test
{

namespace
{

using namespace coretest;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::HttpTls;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

// The first option's key and value of a CustomOptionsQuery.
std::pair<std::string, std::string> firstOption(const RoomMessage& m)
{
    // Reads the first option only. An empty list gives two empty strings, which match no key the
    // tests look for. Callers check the message type first, since the field belongs to the option
    // query.
    const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
    if (list.empty())
        return {};
    return {str(list[0].m_key), str(list[0].m_value)};
}

// A client started against the scripted room and logged in as alice (1001), the lobby's
// messages in the order the room received them.
class CoreLoginRoomTest : public CoreReactionsTest
{
protected:
    // Returns once the client has logged in and sent its tournament request. The caller keeps the
    // room and the HTTP server alive for as long as the client runs.
    void startAgainst(GameRoom& room, HttpServer& http, RoomScriptOptions options = {})
    {
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        // Written before the manager starts, so that the client finds the room's lobby port and
        // connects to the local machine without web sockets.
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) +
                                              "\nEnableWebSockets=false\n");
        manager = std::make_unique<RecordingManager>(utf8(appDir), home.path() + "/run");
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        manager->setAppManagerHelper(&helper);
        ASSERT_TRUE(manager->startApp(false, 1));
        // The program's first window releases the pump; here the test does.
        manager->notificationPump()->release();
        {
            // The per-user store is the program's once the manager has started.
            Poker::cc::CSettings settings;
            // Written after the start, when the store is the client's own, and before the login,
            // whose requests are built from these values.
            for (const auto& preset : presetSettings)
                settings.setString(CStringUtf8(preset.first.c_str()), CStringUtf8(preset.second.c_str()));
        }
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        // The login must wait until the client has its configuration; if that does not come in
        // time, the room's last messages are printed.
        ASSERT_TRUE(spinUntil([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
        model->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        // The tournament request comes last in the order the first test checks, so once it is
        // there the login's earlier requests have arrived too.
        ASSERT_TRUE(spinUntil([&] { return has(room, "GetPlayerTournaments"); })) << room.lastMessagesText();
    }

    // Looks at lobby messages only; the same type sent to another server does not count.
    static bool has(const GameRoom& room, const std::string& type)
    {
        for (const RoomMessage& m : room.messages())
            if (m.server == "lobby" && m.typeName == type)
                return true;
        return false;
    }

    // "type" or "type:key=value" for the option queries, in arrival order, from the login on.
    static std::vector<std::string> lobbyRequestsAfterLogin(const GameRoom& room)
    {
        // Turns the room's messages into short strings that can be compared. Messages before the
        // login and those to other servers are left out, and the login itself only opens the list.
        // An insert of the sub rate, for instance, becomes "I:PlayerCustomSubRate=5".
        std::vector<std::string> seen;
        bool loggedIn = false;
        for (const RoomMessage& m : room.messages())
        {
            if (m.server != "lobby")
                continue;
            // Sets the flag without adding an entry, so the result starts with the first request
            // after the login.
            if (m.typeName == "Login")
                loggedIn = true;
            else if (!loggedIn)
                continue;
            else if (m.typeName == "CustomOptionsQuery" && m.field("operation") == std::to_string('I'))
            {
                // The operation field holds the character's number as text, so 'I' is compared as
                // "73". An option query with another operation falls through and is listed under
                // its plain type name.
                const auto option = firstOption(m);
                // The note's XML is checked apart.
                seen.push_back("I:" + option.first + (option.first.rfind("player_note_", 0) == 0 ? "" : "=" + option.second));
            }
            else if (m.typeName == "GetPlayerTablesByPlayerId")
                seen.push_back(m.typeName + (m.field("playerId") == "1001" ? "" : ":" + m.field("playerId")));
            else
                seen.push_back(m.typeName);
        }
        return seen;
    }

    // Gives the first position of the item, or the list's size when it is absent. Callers compare
    // with the size before they rely on the order.
    static std::size_t indexOf(const std::vector<std::string>& list, const std::string& item)
    {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
    }

    void TearDown() override
    {
        // Some tests have already stopped and released their client, and then only the script and
        // the base class are left to clear.
        if (manager)
        {
            Poker::cc::CSettings settings;
            // Removed while the manager still exists, so that the keys go from the same store they
            // were written to.
            for (const auto& preset : presetSettings)
                settings.remove(CStringUtf8(preset.first.c_str()));
            manager->stopApp();
        }
        manager.reset();
        script.reset();
        CoreReactionsTest::TearDown();
    }

    std::unique_ptr<RoomScript> script;
    // Key and value pairs a test fills in before startAgainst(); TearDown removes the same keys.
    std::vector<std::pair<std::string, std::string>> presetSettings;
};

// Covers the whole run of requests after a login with an old notes file, a stored sub rate and
// stored backlights.
TEST_F(CoreLoginRoomTest, TheLoginSendsTheSessionRequestsAndAConfirmedNoteUploadDeletesTheFile)
{
    writeFile(dataDir + "PlayerNotes.xml", R"(<notes><n id="5" nick="bob" note="calls light" modified="m"/></notes>)");
    // The backlight list mixes one good entry with broken ones. Entry 7 holds 2164195328, which is
    // 0x80FF0000, and is sent as "#800000FF": the leading 80 stays and the FF moves to the lowest
    // byte. Entry 9 has no colour and must not be sent.
    presetSettings = {{"PlayerSubRate_1001", "5"},
                      {"PlayerSpecificOptions/1001/AvatarsBacklight", "7,2164195328;junk;9;8,x"}};
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    // Answers each option query with code 0. The file is deleted only on such a confirmation, so
    // the wait below depends on this rule.
    room.addRule(RoomRule::on("CustomOptionsQuery").withResult(RoomResult{0, -1, ""}));
    HttpServer http;
    startAgainst(room, http);
    ASSERT_TRUE(spinUntil([&] { return !QFileInfo::exists(dataDir + "PlayerNotes.xml"); }))
        << "the confirmed upload deletes the old notes file";
    EXPECT_FALSE(manager->playerNotes().hasFile());

    const std::vector<std::string> seen = lobbyRequestsAfterLogin(room);
    std::string text;
    for (const std::string& item : seen)
        text += item + " ";
    // The lobby state, the notes, the sub rate and the backlights, then the options list, the
    // balance, the tables and the tournaments.
    const std::vector<std::string> order = {"GetLobbyState",
                                            "I:player_note_5",
                                            "I:PlayerCustomSubRate=5",
                                            "I:player_avatar_backlight_7=#800000FF",
                                            "GetFullPlayerOptionsList",
                                            "GetBalance",
                                            "GetPlayerTablesByPlayerId",
                                            "GetPlayerTournaments"};
    // Checks the relative order only, so other requests may lie between two of these.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        // An absent entry would get the list's size as its index and pass the comparison below as
        // "later", so presence is checked first.
        ASSERT_LT(indexOf(seen, order[i]), seen.size()) << order[i] << " missing in " << text;
        if (i > 0)
        {
            EXPECT_LT(indexOf(seen, order[i - 1]), indexOf(seen, order[i])) << text;
        }
    }
    for (const std::string& item : seen)
        EXPECT_EQ(item.find("player_avatar_backlight_9"), std::string::npos) << item;
    EXPECT_EQ(manager->playerCustomSubRate(), 5);

    // The note travels as its XML element.
    for (const RoomMessage& m : room.messages())
    {
        if (m.typeName != "CustomOptionsQuery" || firstOption(m).first != "player_note_5")
            continue;
        {
            // The value is parsed back into a note, so the test depends on its content and not on
            // how the XML is written.
            Poker::cc::CPlayerNote sent;
            sent.readXmlText(CStringUtf8(firstOption(m).second.c_str()));
            EXPECT_EQ(str(sent.note()), "calls light");
            EXPECT_EQ(str(sent.nick()), "bob");
        }
    }
}

// The counterpart to the confirmed upload: the room answers with code 1, and both the file and the
// manager's notes must stay.
TEST_F(CoreLoginRoomTest, ARefusedNoteUploadKeepsTheFileForTheNextLogin)
{
    writeFile(dataDir + "PlayerNotes.xml", R"(<notes><n id="5" nick="bob" note="calls light"/></notes>)");
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("CustomOptionsQuery").withResult(RoomResult{1, -1, "no"}));
    HttpServer http;
    startAgainst(room, http);
    ASSERT_TRUE(spinUntil([&] {
        const auto seen = lobbyRequestsAfterLogin(room);
        return std::find(seen.begin(), seen.end(), "I:player_note_5") != seen.end();
    }));
    // The request has reached the room, but the refusal still has to travel back. The absence of a
    // deletion means something only after the client has had time to handle it.
    spin(300);
    EXPECT_TRUE(QFileInfo::exists(dataDir + "PlayerNotes.xml"));
    EXPECT_TRUE(manager->playerNotes().hasFile());
}

TEST_F(CoreLoginRoomTest, TheClockWarningComesFromTheRoomsConfiguration)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    // Well above the 900 s threshold (the boundary itself is in the reaction table): the room's time
    // has whole seconds, so the offset the client measures can be a second short of the shift.
    options.clockShiftSeconds = 960;
    startAgainst(room, http, options);
    // The text is the fixture's "Clock off by %1" with the measured seconds filled in, which is
    // why two neighbouring values are accepted.
    ASSERT_TRUE(spinUntil([&] {
        return std::any_of(manager->boxes.begin(), manager->boxes.end(), [](const Box& box) {
            return box.text == "Clock off by 960" || box.text == "Clock off by 959";
        });
    }));
}

// The session-duration manager's host: no windows.
class NoWindowsHost : public Poker::cc::ISessionDurationHost
{
public:
    std::vector<CTableWindow> openTableWindows() override { return {}; }
    void closeTableWindow(void*) override {}
    void* mainWindow() override { return nullptr; }
    // Returns the key as the text, so no string table is needed.
    CStringUtf8 mainWindowText(const CStringUtf8& key) override { return key; }
    CStringUtf8 formatPeriod(std::int32_t) override { return CStringUtf8(); }
    void showInformation(const CStringUtf8&) override {}
};

// An unreadable start time counts as none: the manager starts a session now and stores that time
// on the server.
TEST_F(CoreLoginRoomTest, ASessionWithoutAStartStoresTheCurrentOneOnTheServer)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startAgainst(room, http);
    // The common fixture switches responsible gaming off for every test and restores the earlier
    // value afterwards, so it is switched on here.
    CPokerConfiguration::instance()->setUseResponsibleGaming(true);
    NoWindowsHost host;
    Poker::cc::CSessionDurationManager sessions(manager->dataModel(), &host);
    Poker::CPlayerOptionInfo junk;
    junk.m_key = CStringUtf8("SessionStartingTime");
    junk.m_value = CStringUtf8("not a time");
    manager->applySessionOptions({junk}, &sessions);
    // The login sends option queries of its own, so the wait filters by key and not just by
    // message type.
    const zad::test::RoomWait stored = room.waitFor(
        "lobby", "CustomOptionsQuery",
        [](const RoomMessage& m) { return firstOption(m).first == "SessionStartingTime"; }, 5000);
    ASSERT_TRUE(stored) << room.lastMessagesText();
    EXPECT_EQ(stored.message->field("operation"), std::to_string('I'));
    // The stored value must be the very start the running session uses, or a later login would
    // count from another time.
    EXPECT_EQ(firstOption(*stored.message).second, str(sessions.sessionStartingTime()));
    EXPECT_TRUE(sessions.isRunning());
    // Ended here, while the host and the client's data model still exist.
    sessions.stop();
}

TEST_F(CoreLoginRoomTest, ASelfExclusionGoesInWholeHours)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startAgainst(room, http);
    CPokerConfiguration::instance()->setUseResponsibleGaming(true);
    // 5399 seconds is one second short of an hour and a half, and it goes out as the value 1.
    ASSERT_TRUE(manager->changeSelfExclusion(CCoreAppManager::LimitChange{true, 'R', 5399, nullptr}));
    const zad::test::RoomWait sent = room.waitFor("lobby", "ClientChangePlayerLimits", {}, 5000);
    ASSERT_TRUE(sent) << room.lastMessagesText();
    EXPECT_EQ(sent.message->field("operation"), "1");
    EXPECT_EQ(sent.message->field("value"), "1");
    EXPECT_EQ(sent.message->field("active"), "1");
    // The money type travels as a number, so 'R' is expected as "82".
    EXPECT_EQ(sent.message->field("moneyType"), std::to_string('R'));
}

TEST_F(CoreLoginRoomTest, TheAddressResolverReportGoesOnlyOverHttps)
{
    // Each round has its own room, HTTP server and client; the scheme of the server is what
    // differs between them.
    for (const bool tls : {true, false})
    {
        SCOPED_TRACE(tls ? "https" : "http");
        GameRoom room({RoomScript::lobbyServer(), {"game1"}});
        // The secure server gets a certificate and key, while the plain one is built with its
        // defaults. Both offer the same route, so a missing request in the second round is the
        // client's choice.
        std::unique_ptr<HttpServer> http =
            tls ? std::make_unique<HttpServer>(HttpAnswer::respond(200, "OK"),
                                               HttpTls{zad::test::certText("server-with-key.pem")})
                : std::make_unique<HttpServer>();
        http->route("/resolve", HttpAnswer::respond(200, "OK"));
        startAgainst(room, *http);
        CNotification report(Poker::cdm::NTAddressResolver);
        report.setTag(CStringUtf8("session-token"));
        // Two reports with the parameters 1 and 0 make two requests, one for each server name
        // expected below.
        report.setIntParam(1);
        manager->handleNotification(report);
        report.setIntParam(0);
        manager->handleNotification(report);
        if (tls)
        {
            ASSERT_TRUE(spinUntil([&] { return http->requests("/resolve").size() == 2; }))
                << str(manager->dataModel()->miniConfig().httpEndpointUrl(CStringUtf8("AddressResolverURL"))) << " "
                << http->requests().size() << " " << http->faults().size();
            const auto requests = http->requests("/resolve");
            EXPECT_EQ(requests[0].method, "POST");
            // The notification's tag travels as the request's "auth" part.
            EXPECT_EQ(requests[0].part("auth").body, "session-token");
            EXPECT_EQ(requests[0].part("channel").body, "clients");
            std::vector<std::string> servers{requests[0].part("server").body, requests[1].part("server").body};
            // The two requests may arrive in either order, so the names are sorted before they are
            // compared.
            std::sort(servers.begin(), servers.end());
            EXPECT_EQ(servers, (std::vector<std::string>{"GS", "LS"}));
        }
        else
        {
            // A request that must not come can be ruled out only after some time; half a second is
            // given here.
            spin(500);
            EXPECT_TRUE(http->requests("/resolve").empty());
        }
        // The client has to end inside the round, because the room and the HTTP server it talks to
        // are destroyed with it. TearDown then finds no manager and skips its own stop.
        manager->stopApp();
        manager.reset();
        script.reset();
    }
}

}  // namespace

// Stops the client while a timer, a downloader and a retry are all active, and checks that each is
// gone together with the data model.
TEST_F(CoreLoginRoomTest, StoppingALoggedInClientEndsItsServicesBeforeTheRequestorAndDropsAPendingRetry)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    // The common fixture does not keep this period, so the test restores it itself; the phone
    // prefix set below is covered by the fixture.
    const quint32 savedPeriod = config->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes();
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startAgainst(room, http);
    config->setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(5);
    config->setPhoneNumberLogonPrefix(QStringLiteral("+49"));
    manager->startExchangeRateTimer();
    ASSERT_TRUE(manager->exchangeRateTimerRunning());
    // Asking for the service makes sure that it exists when the client stops.
    ASSERT_NE(manager->getClubPurchasingService(), nullptr);
    ASSERT_NE(manager->avatarDownloader(), nullptr);
    // A digits-only name refused: its retry is due on the next pass of the event loop.
    manager->dataModel()->loginState().setLoginName(CStringUtf8("15551234"));
    manager->onLoginFailed(*reply(message("Login"), result(3, "wrong"), nullptr));
    ASSERT_EQ(str(manager->pendingPhoneLoginName()), "+4915551234");

    // Called with no turn of the event loop after the refusal, so the retry is still waiting when
    // the stop begins.
    manager->stopApp();
    EXPECT_FALSE(manager->exchangeRateTimerRunning());
    EXPECT_EQ(manager->avatarDownloader(), nullptr);
    EXPECT_TRUE(manager->pendingPhoneLoginName().empty());
    EXPECT_EQ(manager->dataModel(), nullptr);
    spin(50);  // the dropped retry never runs against the gone data model
    config->setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(savedPeriod);
    // Released here so that TearDown does not stop the same client a second time.
    manager.reset();
}

}  // namespace zad_core_login_room_test
