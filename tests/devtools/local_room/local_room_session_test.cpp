#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/game_record.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "datamodel/login_state.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info.h"
#include "config/core/value_text_converters.h"
#include "devtools/local_room/local_room.h"
#include "devtools/local_room/room_certificates.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_statistic_info.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/animation_event.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/test_certs.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_session_test
{
namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;

constexpr std::uint32_t kHeadsUp = 101;
constexpr std::uint32_t kMySeat = 1;  // the scripted player sits at 0
constexpr std::uint32_t kSitAndGo = 501;
constexpr std::uint32_t kSitAndGoTable = 9501;

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The game states the client received, as the application's pump would take them.
class StateRecorder : public Poker::cdm::IExternalWorker
{
public:
    struct State
    {
        std::uint32_t gameId = 0;
        std::uint32_t tableId = 0;
        std::int32_t tableState = 0;
        std::int64_t callFunds = 0;
        bool myTurn = false;  // a change-active event to the client's seat
        std::vector<CAnimationEvent> events;
    };

    explicit StateRecorder(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
            const Poker::CMessage* message = note->message();
            if (message == nullptr || message->descriptor().name() != zad::base::CStringUtf8("GameState"))
                continue;
            const auto& state = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
            State seen;
            seen.gameId = state.gameId;
            seen.tableId = state.tableId;
            seen.tableState = state.tableState;
            seen.callFunds = state.callFunds;
            seen.events =
                message->holderAs<Poker::CVecHolder<CAnimationEvent, Poker::CSerializer<Poker::ISerializable>>>("events")
                    .values();
            for (const CAnimationEvent& e : seen.events)
                seen.myTurn = seen.myTurn || (e.m_type == CAnimationEvent::kChangeActive && e.m_seatIdx == kMySeat);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_states.push_back(std::move(seen));
        }
    }
    std::vector<State> states() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }

private:
    Poker::cdm::CClientDataModel& m_model;
    mutable std::mutex m_mutex;
    std::vector<State> m_states;
};

// The tables the room seated the client at for a tournament (TournamentSeatedDown), as the
// application's pump would take them.
class SitDownRecorder : public Poker::cdm::IExternalWorker
{
public:
    explicit SitDownRecorder(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
            if (note->type() != Poker::cdm::NTTournamentSitDown)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tables.push_back(note->objectId());
        }
    }
    std::vector<std::uint32_t> tables() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_tables;
    }

private:
    Poker::cdm::CClientDataModel& m_model;
    mutable std::mutex m_mutex;
    std::vector<std::uint32_t> m_tables;
};

bool waitUntil(const std::function<bool()>& condition, int deadlineMs = 15000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// Standard error into a file for the test's life: the room's log.
class CapturedStderr
{
public:
    explicit CapturedStderr(std::string path) : m_path(std::move(path))
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }

private:
    std::string m_path;
    int m_saved = -1;
};

// Cash, bets and antes of every seat plus the pot, in a step of the model's record of the hand.
std::int64_t chipsOf(const CClientGameState& state)
{
    std::int64_t sum = state.desk.pot();
    for (const auto& seat : state.seats) sum += seat.cash + seat.bet + seat.ante;
    return sum;
}

class LocalRoomSessionTest : public ::testing::Test
{
protected:
    LocalRoomSessionTest()
    {
        char pattern[] = "/tmp/local_room_session_XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            folder = pattern;
    }
    ~LocalRoomSessionTest() override
    {
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }

    static LocalRoomOptions roomOptions(const std::string& data)
    {
        const RoomCertificates certificates = ensureRoomCertificates(data, ZAD_THROWAWAY_CERTS_DIR);
        LocalRoomOptions options;
        options.serverPem = certificates.serverPem;
        options.authorityPem = certificates.authorityPem;
        options.stepMs = 40;
        options.handPauseMs = 200;
        options.turnTimeoutMs = 1500;
        options.seed = 17;
        return options;
    }

    std::string folder;
    cdmtest::ConfigurationGuard guard;
};

// A blocking TLS request of a loopback address that trusts the one authority text and checks the
// address 127.0.0.1; the whole response, or "" when the handshake failed. The request's first line
// and headers end with `head`, then `body` follows.
std::string tlsRequest(const std::string& url, const std::string& authorityPem, const std::string& method,
                       const std::string& head, const std::string& body)
{
    const std::size_t hostEnd = url.find(':', 8);
    const std::size_t pathStart = url.find('/', 8);
    if (url.compare(0, 8, "https://") != 0 || hostEnd == std::string::npos || pathStart == std::string::npos)
        return std::string();
    const int port = std::stoi(url.substr(hostEnd + 1, pathStart - hostEnd - 1));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        BIO* pem = BIO_new_mem_buf(authorityPem.data(), static_cast<int>(authorityPem.size()));
        X509* authority = PEM_read_bio_X509(pem, nullptr, nullptr, nullptr);
        X509_STORE_add_cert(SSL_CTX_get_cert_store(context), authority);
        X509_free(authority);
        BIO_free(pem);
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        SSL* ssl = SSL_new(context);
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
        SSL_set_fd(ssl, fd);
        const std::string request =
            method + " " + url.substr(pathStart) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n" + body;
        if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0)
        {
            char block[4096];
            int count = 0;
            while ((count = SSL_read(ssl, block, sizeof block)) > 0)
                answer.append(block, static_cast<std::size_t>(count));
        }
        SSL_free(ssl);
        SSL_CTX_free(context);
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

std::string tlsGet(const std::string& url, const std::string& authorityPem)
{
    return tlsRequest(url, authorityPem, "GET", std::string(), std::string());
}

// The client's form post: "message", "auth" and "channel" as multipart parts.
std::string postSupportMessage(const std::string& url, const std::string& authorityPem, const std::string& message,
                               const std::string& auth)
{
    const std::string boundary = "zadboundary";
    std::string body;
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"message", message}, {"auth", auth},
                                      {"channel", "clients"}})
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    body += "--" + boundary + "--\r\n";
    const std::string head = "Content-Type: multipart/form-data; boundary=" + boundary +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    return tlsRequest(url, authorityPem, "POST", head, body);
}

// The support desk takes a message the client posts with the session's authorisation, and
// refuses one without it or without a text.
TEST_F(LocalRoomSessionTest, TheSupportDeskTakesAPostedMessageWithTheSessionsAuthorisation)
{
    ASSERT_FALSE(folder.empty());
    CLocalRoom room(roomOptions(folder + "/data"));
    const std::string authority = ensureRoomCertificates(folder + "/data", ZAD_THROWAWAY_CERTS_DIR).authorityPem;
    const std::string url = room.pageUrl("/support-message");
    const struct
    {
        const char* message;
        const char* auth;
        const char* status;
    } cases[] = {{"My chips are gone.", "room-auth-0001", "HTTP/1.1 200"},
                 {"My chips are gone.", "", "HTTP/1.1 400"},
                 {"", "room-auth-0001", "HTTP/1.1 400"}};
    for (const auto& c : cases)
    {
        const std::string answer = postSupportMessage(url, authority, c.message, c.auth);
        EXPECT_EQ(answer.compare(0, 12, c.status), 0) << c.message << "|" << c.auth << ": " << answer.substr(0, 40);
    }
    const std::string got = tlsGet(url, authority);
    EXPECT_EQ(got.compare(0, 12, "HTTP/1.1 400"), 0) << got.substr(0, 40);
}

// The room's web pages are served over TLS with its certificate: its own authority's clients
// read them, another authority's refuse the handshake.
TEST_F(LocalRoomSessionTest, ThePagesAreServedOverTlsWithTheRoomsCertificate)
{
    ASSERT_FALSE(folder.empty());
    CLocalRoom room(roomOptions(folder + "/data"));
    const std::string authority = ensureRoomCertificates(folder + "/data", ZAD_THROWAWAY_CERTS_DIR).authorityPem;
    for (const char* path : {"/restore-password", "/account/tfa-settings", "/account/register", "/game-rules", "/bonuses",
                             "/bridge", "/game-type", "/account/casino", "/web-promotions",
                             "/personal-statistics", "/deposit", "/withdrawal", "/account",
                             "/account/verification"})
    {
        const std::string url = room.pageUrl(path);
        EXPECT_EQ(url.compare(0, 18, "https://127.0.0.1:"), 0) << url;
        const std::string answer = tlsGet(url, authority);
        EXPECT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << path << ": " << answer.substr(0, 40);
        EXPECT_NE(answer.find("<html>"), std::string::npos) << path;
        // The client sends its news to any page it shows (the player's id after the login): the
        // page has a receiver, before the body ends.
        const std::string::size_type receiver = answer.find("var pokerWidgets");
        EXPECT_NE(receiver, std::string::npos) << path;
        EXPECT_LT(receiver, answer.rfind("</body>")) << path;
        EXPECT_EQ(tlsGet(url, zad::test::certText("unknown-ca.pem")), "") << path;
    }
    // Its services too (avatars, web API, address resolver, crash upload share one server).
    const std::string services = "https://127.0.0.1:" + std::to_string(room.httpPort()) + "/api";
    EXPECT_EQ(tlsGet(services, authority).compare(0, 9, "HTTP/1.1 "), 0);
    EXPECT_EQ(tlsGet(services, zad::test::certText("unknown-ca.pem")), "");
}

TEST_F(LocalRoomSessionTest, WithNoClientSeatedTablesPlayHandAfterHand)
{
    ASSERT_FALSE(folder.empty());
    CLocalRoom room(roomOptions(folder + "/data"));
    ASSERT_TRUE(waitUntil(
        [&]
        {
            const auto tables = room.tables();
            return std::all_of(tables.begin(), tables.end(),
                               [](const LocalTableView& t) { return t.id == kHeadsUp || t.handsCompleted >= 3; });
        },
        60000));
    std::set<std::pair<char, std::uint32_t>> kinds;
    for (const LocalTableView& table : room.tables())
    {
        kinds.emplace(table.gameType, table.seats);
        // The heads-up table waits for a client to play its scripted player.
        if (table.id == kHeadsUp)
        {
            EXPECT_EQ(table.handsCompleted, 0u);
        }
    }
    // Every game family the client plays: board games, stud and draw games, Hold'em at 2 to 10
    // seats, a mixed rotation, Chinese poker.
    EXPECT_EQ(kinds, (std::set<std::pair<char, std::uint32_t>>{
                         {'H', 2}, {'H', 6}, {'H', 9}, {'H', 10}, {'O', 6}, {'6', 9}, {'P', 6}, {'X', 6}, {'G', 6},
                         {'[', 6}, {']', 6}, {'Z', 6}, {'S', 7}, {'T', 7}, {'R', 7}, {'D', 6}, {'B', 6}, {'Q', 4},
                         {'^', 6}, {'#', 6}, {'N', 4}}));
}

TEST_F(LocalRoomSessionTest, AClientLogsInSitsDownAndPlaysThenTimesOut)
{
    ASSERT_FALSE(folder.empty());
    CapturedStderr log(folder + "/room.log");
    CLocalRoom room(roomOptions(folder + "/data"));
    // The program installs the converters' built-in tables at its start; the mini-config's mixed
    // games name their games by those keys.
    initValueTextConverters();

    guard.config()->setEnableSimpleSocket(false);
    guard.config()->setEnableWebSocketFrameDistiler(false);
    guard.config()->setCheckServerCertificate(true);
    const std::string certs = ZAD_THROWAWAY_CERTS_DIR;
    Poker::cdm::CClientDataModel model(zad::base::CStringUtf8(readText(certs + "/client.crt").c_str()),
                                       zad::base::CStringUtf8(readText(certs + "/ca.crt").c_str()));
    StateRecorder recorder(model);
    model.setExternalWorker(&recorder);
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.lobbyPort()));
    model.login("newcomer", "pa55word", "", '_', nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.loginState().isLoggedIn(); }));
    EXPECT_GT(model.currentPlayerId(), 100000u);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(model.appServerRef()); }));
    // The player stands at a level of the room's list, whose permissions let the avatar change
    // (the lobby's Avatar item stayed disabled without one).
    ASSERT_TRUE(waitUntil([&] { return model.getPlayerLevelInfo().m_id != 0; }));
    EXPECT_NE(model.getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeAvatar, 0u);

    // The lobby lists: cash tables of three game types, the Sit&Go and the scheduled tournament.
    for (const char type : {'H', 'O', '6'}) model.requestTablesList(type, true, nullptr);
    model.requestTournamentsList(0, nullptr);
    ASSERT_TRUE(waitUntil(
        [&]
        {
            for (const std::uint32_t id : {101u, 102u, 103u, 104u, 105u})
            {
                if (model.tables().getTableInfo(id).m_id != id)
                    return false;
            }
            return model.tournaments().getTournamentInfo(501).m_id == 501 &&
                   model.tournaments().getTournamentInfo(502).m_id == 502;
        }));
    // The tournament lobby lists a tournament's levels from the rules the room sent and the table
    // its information names: the blinds its table plays.
    model.requestLobbyTournamentInfo(501, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.tournaments().getTournamentInfo(501).m_levelTableName != "Default"; }));
    {
        const Poker::CLevelsConfig levels = model.miniConfig().levelsConfig();
        const Poker::CTournamentInfoEx sitAndGo = model.tournaments().getTournamentInfo(501);
        ASSERT_EQ(levels.levelCount(sitAndGo), 8u);
        EXPECT_EQ(levels.levelStakes(0, sitAndGo).smallBlind, 10);
        EXPECT_EQ(levels.levelStakes(7, sitAndGo).smallBlind, 200);
        // The room raises the levels by hands; the records tell how long a level's hands take at
        // the room's pace (a hand 0.2 s of pause and twelve steps of 0.04 s): six hands 4.08 s,
        // the scheduled tournament's eight 5.44 s.
        EXPECT_EQ(sitAndGo.m_lvlTime, 5u);
        EXPECT_EQ(model.tournaments().getTournamentInfo(502).m_lvlTime, 6u);
    }
    EXPECT_EQ(model.tables().getTableInfo(103).m_gameType, 'O');
    EXPECT_EQ(model.tables().getTableInfo(104).m_gameType, '6');
    EXPECT_EQ(model.tables().getTableInfo(kHeadsUp).m_moneyType, 'P');
    // No anti-bot code interrupts a developer's play unless the room is started with --antibot.
    EXPECT_FALSE(model.miniConfig().values().AntibotEnabled);
    // The pages the lobby opens in its own dialogs are the room's: its Promotions page among them,
    // and the support desk that the Help desk's and Contact us's Send posts to over https.
    for (const auto& [key, path] : {std::pair<const char*, const char*>{"WebPromotionsURL", "/web-promotions"},
                                    {"BonusesInfoURL", "/bonuses"}, {"DepositURL", "/deposit"},
                                    {"SupportMessageURL", "/support-message"}})
    {
        EXPECT_EQ(std::string(model.miniConfig().httpEndpointUrl(zad::base::CStringUtf8(key)).c_str()), room.pageUrl(path))
            << key;
    }
    // The mixed table is listed under its rotation's name, which the mini-config spells out.
    model.requestTablesList('#', true, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.tables().getTableInfo(122).m_id == 122; }));
    EXPECT_EQ(model.tables().getTableInfo(122).m_gameType, '#');
    EXPECT_EQ(std::string(model.tables().getTableInfo(122).m_mixedGameTypeName.c_str()), "HORSE");
    const auto rotation = model.miniConfig().values().mixedGames.games("HORSE");
    std::string games;
    for (const auto& game : rotation) games += {static_cast<char>(game.gameType), static_cast<char>(game.potType), ' '};
    EXPECT_EQ(games, "HF PF RF SF TF ");
    // A listed cash table's record carries the buy-in range the room seats it with (twenty to a
    // hundred big blinds; 40 to 200 points at ten chips a point at the Chinese table), which the
    // buy-in dialog and the lobby's columns read.
    using Range = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(model.tables().getBuyInRange(kHeadsUp), (Range{40, 200}));
    EXPECT_EQ(model.tables().getBuyInRange(122), (Range{400, 2000}));
    model.requestTablesList('N', true, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.tables().getTableInfo(123).m_id == 123; }));
    EXPECT_EQ(model.tables().getBuyInRange(123), (Range{400, 2000}));

    // A seat at the heads-up table: reserved, the buy-in range asked, seated.
    model.requestSelectTable(kHeadsUp, 0, "", nullptr);
    model.requestReserveSeat(kHeadsUp, kMySeat, nullptr);
    model.requestTableSitDownBuyInRange(kHeadsUp, 0, nullptr);
    model.requestSitDown(kHeadsUp, 1, kMySeat, 200, "", false, 0, 0, 0, false, 0, {}, nullptr);

    // The lobby's list counts the client among the heads-up table's players.
    EXPECT_EQ(model.tables().getTableInfo(kHeadsUp).m_plrs, 1u);
    ASSERT_TRUE(waitUntil(
        [&]
        {
            model.requestTablesList('H', true, nullptr);
            return waitUntil([&] { return model.tables().getTableInfo(kHeadsUp).m_plrs == 2; }, 500);
        }));

    // The first hand: the client acts at every turn. Later hands: it never acts, and the first
    // one where it faces a bet folds it at the time-out.
    std::uint32_t played = 0;
    std::uint32_t timedOut = 0;
    std::vector<std::int32_t> sent;
    std::size_t handled = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const auto states = recorder.states();
        for (; handled < states.size(); ++handled)
        {
            const auto& state = states[handled];
            if (state.tableId != kHeadsUp || !state.myTurn)
                continue;
            if (played == 0 || played == state.gameId)
            {
                played = state.gameId;
                const std::int32_t action = state.callFunds > 0 ? 3 : 2;
                sent.push_back(action);
                model.requestPlayAction(kHeadsUp, 0, action, state.callFunds, {}, nullptr);
            }
            else if (timedOut == 0 && state.callFunds > 0)
                timedOut = state.gameId;
            else if (state.gameId != timedOut)
                model.requestPlayAction(kHeadsUp, 0, 2, 0, {}, nullptr);
        }
        const auto over = [&](std::uint32_t game)
        {
            return game != 0 && std::any_of(states.begin(), states.end(), [&](const auto& s)
                                             { return s.gameId == game && s.tableState == 3; });
        };
        if (over(played) && over(timedOut))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(played, 0u) << readText(folder + "/room.log");
    ASSERT_NE(timedOut, 0u) << readText(folder + "/room.log");

    const auto actionsAt = [&](std::uint32_t game)
    {
        std::vector<std::int32_t> actions;
        for (const auto& state : recorder.states())
        {
            if (state.gameId != game)
                continue;
            for (const CAnimationEvent& e : state.events)
                if (e.m_type == CAnimationEvent::kPlayerAction && e.m_seatIdx == kMySeat && e.m_action != 6 &&
                    e.m_action != 7)
                    actions.push_back(e.m_action);
        }
        return actions;
    };
    EXPECT_EQ(actionsAt(played), sent) << "every PlayEx applied";
    EXPECT_EQ(actionsAt(timedOut), std::vector<std::int32_t>{1}) << "folded at the time-out";

    // The model's record of both hands: the chips at the table and in the pot add up at every step.
    for (const std::uint32_t game : {played, timedOut})
    {
        const auto steps = model.games().getSteps(game);
        ASSERT_FALSE(steps.empty());
        CClientGameState first;
        steps.front().getPokerGameState(first, false);
        for (const auto& step : steps)
        {
            CClientGameState state;
            step.getPokerGameState(state, false);
            EXPECT_EQ(chipsOf(state), chipsOf(first)) << "hand " << game;
        }
    }
    // The room kept the hands: the table's hand list marks the played hand replay-ready, and its
    // replay brings the hand again, to its end.
    model.requestTableHandsHistory(kHeadsUp, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.games().isReplayReady(played); }));
    model.requestGameReplay(played, nullptr);
    ASSERT_TRUE(waitUntil(
        [&]
        {
            const auto games = model.tables().getTableGames(kHeadsUp);
            return std::find(games.begin(), games.end(), std::make_pair(played, 0u)) != games.end();
        }));
    ASSERT_TRUE(waitUntil([&] { return model.games().stepCount(played) > 2; }));
    const auto last = model.games().lastState(played, false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->tableState, 3);
    model.setExternalWorker(nullptr);
    EXPECT_EQ(readText(folder + "/room.log").find("pa55word"), std::string::npos);
    EXPECT_NE(readText(folder + "/room.log").find("login of \"newcomer\""), std::string::npos);
}

// The table's player menu asks the room for a player's figures: the room answers from the hands
// its tables dealt, a row for the player's game with the hands dealt in and the shares of them in
// tenths of a percent; a player never dealt in gets no row.
TEST_F(LocalRoomSessionTest, APlayersStatisticsComeFromTheHandsTheRoomDealt)
{
    ASSERT_FALSE(folder.empty());
    CLocalRoom room(roomOptions(folder + "/data"));
    constexpr std::uint32_t kSixSeats = 102;
    std::uint32_t player = 0;
    ASSERT_TRUE(waitUntil(
        [&]
        {
            for (const LocalTableView& table : room.tables())
                if (table.id == kSixSeats && table.handsCompleted >= 4 && !table.scripted.empty())
                {
                    player = table.scripted.front();
                    return true;
                }
            return false;
        },
        60000));
    char game = 0;
    for (const LocalTableView& table : room.tables())
        if (table.id == kSixSeats)
            game = table.gameType;

    guard.config()->setEnableSimpleSocket(false);
    guard.config()->setEnableWebSocketFrameDistiler(false);
    guard.config()->setCheckServerCertificate(true);
    const std::string certs = ZAD_THROWAWAY_CERTS_DIR;
    Poker::cdm::CClientDataModel model(zad::base::CStringUtf8(readText(certs + "/client.crt").c_str()),
                                       zad::base::CStringUtf8(readText(certs + "/ca.crt").c_str()));
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.lobbyPort()));
    model.login("watcher", "pa55word", "", '_', nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.loginState().isLoggedIn(); }));

    using Rows = Poker::CVectorFieldDescriptor<Poker::CPlayerStatisticInfo>::Holder;
    const auto answerFor = [&](std::uint32_t asked, std::vector<Poker::CPlayerStatisticInfo>& rows) {
        model.requestPlayerStatistic(asked, kSixSeats, nullptr);
        return waitUntil(
            [&]
            {
                while (auto note = model.notifications().take())
                {
                    const Poker::CMessage* message = note->message();
                    if (message == nullptr || message->descriptor().name() != zad::base::CStringUtf8("PlayerStatisticResponse"))
                        continue;
                    rows = message->holderAs<Rows>("playerStatisticsByGameTypes").values();
                    return true;
                }
                return false;
            });
    };
    std::vector<Poker::CPlayerStatisticInfo> rows;
    ASSERT_TRUE(answerFor(player, rows)) << "no answer to the statistics request";
    ASSERT_EQ(rows.size(), 1u);
    const Poker::CPlayerStatisticInfo& row = rows.front();
    EXPECT_EQ(row.m_plr1, player);
    EXPECT_EQ(row.m_GT, game);
    EXPECT_EQ(row.m_statisticType, 'A');
    EXPECT_GE(row.m_numHands, 1u);
    for (const std::uint32_t share : {row.m_vpip, row.m_pfr, row.m_wtsd, row.m_wsd})
        EXPECT_LE(share, 1000u);
    EXPECT_LE(row.m_pfr, row.m_vpip);

    ASSERT_TRUE(answerFor(999999u, rows));
    EXPECT_TRUE(rows.empty());
}

// A client registered for the Sit&Go, as the lobby meets it when play starts: the room seats it
// at the Sit&Go's table, the start keeps the tournament among the client's own (its My
// tournaments list it while it plays), and the tournament's lobby information names the client's
// entry at that table, where the tournament lobby's Take seat goes.
TEST_F(LocalRoomSessionTest, ASitAndGoEntrantIsSeatedKeepsItsEntryAndIsListedAtItsTable)
{
    ASSERT_FALSE(folder.empty());
    CapturedStderr log(folder + "/room.log");
    LocalRoomOptions options = roomOptions(folder + "/data");
    options.sitAndGoFillMs = 300;
    CLocalRoom room(options);
    initValueTextConverters();

    guard.config()->setEnableSimpleSocket(false);
    guard.config()->setEnableWebSocketFrameDistiler(false);
    guard.config()->setCheckServerCertificate(true);
    const std::string certs = ZAD_THROWAWAY_CERTS_DIR;
    Poker::cdm::CClientDataModel model(zad::base::CStringUtf8(readText(certs + "/client.crt").c_str()),
                                       zad::base::CStringUtf8(readText(certs + "/ca.crt").c_str()));
    SitDownRecorder seated(model);
    model.setExternalWorker(&seated);
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.lobbyPort()));
    model.login("entrant", "pa55word", "", '_', nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.loginState().isLoggedIn() && static_cast<bool>(model.appServerRef()); }));
    const std::uint32_t self = model.currentPlayerId();
    model.requestTournamentsList(0, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model.tournaments().getTournamentInfo(kSitAndGo).m_id == kSitAndGo; }));

    model.requestRegisterInTournament(kSitAndGo, 0, "", 0, nullptr, false, 0, 0, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return seated.tables() == std::vector<std::uint32_t>{kSitAndGoTable}; }))
        << "the Sit&Go's start seats the client";
    ASSERT_TRUE(waitUntil([&] { return model.tournaments().getTournamentInfo(kSitAndGo).m_state == 'R'; }));
    const auto own = model.tournaments().getTournamentsOfPlayer(self);
    const auto listed = std::find_if(own.begin(), own.end(), [](const Poker::CTournamentInfo& t) { return t.m_id == kSitAndGo; });
    ASSERT_NE(listed, own.end());
    EXPECT_NE(listed->m_playerRegistered, 0) << "the start told the entrant it is not registered";

    // The tournament lobby follows the tournament at its game server; the client's entry plays
    // at the table.
    model.requestSubscribeTournament(kSitAndGo, nullptr);
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    EXPECT_TRUE(waitUntil(
        [&]
        {
            entries.clear();
            model.tournaments().getPlayerEntries(kSitAndGo, self, entries);
            return entries.size() == 1;
        }));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_plEntryIdx, 0u);
    EXPECT_EQ(entries[0].m_tableId, kSitAndGoTable);
    EXPECT_EQ(entries[0].m_outLevel, -1);
    EXPECT_GT(entries[0].m_cash, 0);
    model.setExternalWorker(nullptr);
}

// A full table's wait list is counted in the lobby's list of its game type, which the Waiting
// column reads: one client takes the heads-up table's free seat, a second joins its wait list and
// sees itself counted, and leaving takes the count back (the column stayed empty while the room
// kept the list).
TEST_F(LocalRoomSessionTest, AFullTablesWaitListIsCountedInTheLobbysList)
{
    ASSERT_FALSE(folder.empty());
    CapturedStderr log(folder + "/room.log");
    CLocalRoom room(roomOptions(folder + "/data"));
    initValueTextConverters();

    guard.config()->setEnableSimpleSocket(false);
    guard.config()->setEnableWebSocketFrameDistiler(false);
    guard.config()->setCheckServerCertificate(true);
    const std::string certs = ZAD_THROWAWAY_CERTS_DIR;
    const auto loggedIn = [&](const char* name)
    {
        auto model = std::make_unique<Poker::cdm::CClientDataModel>(
            zad::base::CStringUtf8(readText(certs + "/client.crt").c_str()),
            zad::base::CStringUtf8(readText(certs + "/ca.crt").c_str()));
        model->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.lobbyPort()));
        model->login(name, "pa55word", "", '_', nullptr);
        EXPECT_TRUE(waitUntil([&] { return model->loginState().isLoggedIn() && static_cast<bool>(model->appServerRef()); }))
            << name;
        return model;
    };
    auto sitter = loggedIn("sitter");
    auto waiter = loggedIn("waiter");
    ASSERT_TRUE(sitter->loginState().isLoggedIn() && waiter->loginState().isLoggedIn());
    const auto listedWaiting = [&](std::int32_t count)
    {
        return waitUntil(
            [&]
            {
                waiter->requestTablesList('H', true, nullptr);
                return waitUntil(
                    [&]
                    {
                        const Poker::CTableInfo table = waiter->tables().getTableInfo(kHeadsUp);
                        return table.m_id == kHeadsUp && table.m_numAwaitingPlrs == count;
                    },
                    500);
            });
    };
    ASSERT_TRUE(listedWaiting(0)) << "nobody waits at first";

    // The table's record tells the data model the game server that seats it.
    sitter->requestTablesList('H', true, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sitter->tables().getTableInfo(kHeadsUp).m_id == kHeadsUp; }));
    sitter->requestSelectTable(kHeadsUp, 0, "", nullptr);
    sitter->requestReserveSeat(kHeadsUp, kMySeat, nullptr);
    sitter->requestTableSitDownBuyInRange(kHeadsUp, 0, nullptr);
    sitter->requestSitDown(kHeadsUp, 1, kMySeat, 200, "", false, 0, 0, 0, false, 0, {}, nullptr);
    ASSERT_TRUE(waitUntil(
        [&]
        {
            const auto views = room.tables();
            return std::any_of(views.begin(), views.end(), [](const LocalTableView& view)
                               { return view.id == kHeadsUp && view.clientsSeated == 1; });
        }))
        << "the heads-up table is full\n" << readText(folder + "/room.log");

    waiter->requestSelectTable(kHeadsUp, 0, "", nullptr);
    waiter->requestJoinWaitList(kHeadsUp, "", nullptr);
    EXPECT_TRUE(listedWaiting(1)) << "the waiting client is counted";
    waiter->requestLeaveWaitList(kHeadsUp, nullptr);
    EXPECT_TRUE(listedWaiting(0)) << "leaving the list takes the count back";
}

// The game-type strip names each kind of tab the lobby tells it (by the lobby's codes) in its own
// words: a tournament, promotion or rewards tab is not called "tables" ("Play money mtt tables").
TEST_F(LocalRoomSessionTest, TheGameTypeStripNamesEachKindOfTabInItsOwnWords)
{
    ASSERT_FALSE(folder.empty());
    CLocalRoom room(roomOptions(folder + "/data"));
    const std::string authority = ensureRoomCertificates(folder + "/data", ZAD_THROWAWAY_CERTS_DIR).authorityPem;
    const std::string page = tlsGet(room.pageUrl("/game-type"), authority);
    ASSERT_EQ(page.compare(0, 15, "HTTP/1.1 200 OK"), 0) << page.substr(0, 40);
    // The words of the page's table of kinds, by code.
    std::map<std::string, std::string> words;
    const std::string::size_type from = page.find("var kinds = {");
    ASSERT_NE(from, std::string::npos) << "the strip has no words of its own for the kinds";
    std::istringstream entries(page.substr(from + 13, page.find("};", from) - from - 13));
    for (std::string entry; std::getline(entries, entry, ',');)
    {
        const std::string::size_type colon = entry.find(": '");
        if (colon != std::string::npos)
            words[entry.substr(entry.find_first_not_of(' '), colon - entry.find_first_not_of(' '))] =
                entry.substr(colon + 3, entry.rfind('\'') - colon - 3);
    }
    const struct
    {
        const char* code;
        bool tables;
    } kinds[] = {{"cash", true},     {"rapid", true},     {"chinese", true}, {"mtt", false},
                 {"sng", false},     {"spins", false},    {"mytourns", false}, {"luckyhand", false},
                 {"promo", false},   {"rewards", false}};
    for (const auto& kind : kinds)
    {
        ASSERT_EQ(words.count(kind.code), 1u) << kind.code;
        EXPECT_EQ(words[kind.code].find("tables") != std::string::npos, kind.tables)
            << kind.code << ": " << words[kind.code];
    }
    // The strip's own text around the kind says nothing of tables.
    EXPECT_EQ(page.find("</span> tables"), std::string::npos);
}

}  // namespace
}  // namespace zad_local_room_session_test

}  // namespace zad::localroom
