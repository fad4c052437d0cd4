// The local room's tournament invitation service (https, the room's certificate) and its answer
// to the player search.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "devtools/local_room/invitation_service.h"
#include "devtools/local_room/local_room.h"
#include "devtools/local_room/rummy_room.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"
#include "tests/support/test_certs.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_invitation_service_test
{
namespace
{

using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;

// Exercises the service and the room from the client's side: HTTP requests over Qt's network
// classes for the invitations, protocol messages for the player search. One helper reduces an HTTP
// exchange to plain values, so the first test compares a status and a body and handles no Qt
// object. The search is tried first against a scripted lookup, then against a whole room, where a
// nickname taken from a table's state or known beforehand is asked for on the lobby port. Each
// test builds its own service or room, so no state passes between them.
struct Answer
{
    int status = 0;
    std::string body;
    // Tells a refused certificate from a plain lack of response, since both leave the status at 0.
    bool tlsFailed = false;
};

// Sends one request verified against the test authority and waits for its end.
Answer send(const std::string& url, bool post)
{
    // Qt's networking needs an application object, and a process may hold only one, so it is made
    // just when none exists. Declared before the manager, it is also destroyed after it.
    std::optional<QCoreApplication> app;
    int argc = 0;
    if (QCoreApplication::instance() == nullptr)
        app.emplace(argc, nullptr);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // This replaces the default authorities instead of adding to them, so a certificate signed by
    // any other authority fails the handshake.
    tls.setCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem"))));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = nullptr;
    if (post)
    {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // The first element spells out the pair type so that the list's type can be deduced; the
        // bare braces after it convert to the same type.
        for (const auto& [name, value] : {std::pair<const char*, const char*>{"PlayerID", "77"},
                                          {"TournamentID", "502"},
                                          {"TournamentName", "Sunday Cup"},
                                          {"auth", "secret-token"},
                                          {"channel", "clients"}})
        {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QString::fromLatin1("form-data; name=\"%1\"").arg(QLatin1String(name)));
            part.setBody(value);
            form->append(part);
        }
        reply = manager.post(request, form);
        // The form is read while the request is being sent, so it must live as long as the reply.
        // As the reply's child it is freed by the delete below.
        form->setParent(reply);
    }
    else
        reply = manager.get(request);
    QEventLoop loop;
    // Connecting after the request was started loses nothing, because the reply makes its progress
    // in the event loop, which runs only from exec().
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Bounds the wait to ten seconds. A server that sends nothing by then shows as status 0 with
    // tlsFailed still false, so the caller's status check fails instead of the test hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    // Without an HTTP response the attribute is an invalid QVariant, which toInt() turns into 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll().toStdString();
    answer.tlsFailed = reply->error() == QNetworkReply::SslHandshakeFailedError;
    delete reply;
    return answer;
}

TEST(LocalRoomInvitationServiceTest, TakesAnInvitationOverHttpsAndAnswersSuccess)
{
    CInvitationService service(zad::test::certText("server-with-key.pem"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // on a match, npos otherwise. The port is left open.
    ASSERT_EQ(service.url().rfind("https://127.0.0.1:", 0), 0u) << service.url();
    const Answer posted = send(service.url(), true);
    EXPECT_FALSE(posted.tlsFailed);
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "OK:0:SUCCESS");
    EXPECT_EQ(service.invitations(), 1u);
    // Only a POST to its own path is an invitation.
    EXPECT_EQ(send(service.url(), false).status, 404);
    // The form is the same one that was accepted above, so only the longer path can account for
    // the 404.
    EXPECT_EQ(send(service.url() + "/more", true).status, 404);
}

// The search answers the player the room knows by that name with the tables it sits at, an
// entry index per table; a stranger is nobody at no table.
TEST(LocalRoomPlayerSearchTest, APlayerIsFoundWithTheTablesItSitsAt)
{
    zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    // Stands in for the room's own lookup. A name it does not know returns the untouched
    // FoundPlayer, which the "nobody" case expects to arrive as player 0 with no tables.
    installPlayerSearch(room, [](const std::string& nick) {
        FoundPlayer found;
        if (nick == "alice")
        {
            found.playerId = 100001;
            for (const std::uint32_t id : {102u, 122u})
            {
                Poker::CTableInfo table;
                table.m_id = id;
                table.m_gameType = id == 122 ? '#' : 'H';
                found.tables.push_back(table);
            }
        }
        else if (nick == "bob")
            found.playerId = 100002;
        return found;
    });
    zad::test::RoomClient client(room.port("lobby"));
    struct Case
    {
        const char* nick;
        std::uint32_t player;
        std::vector<std::uint32_t> tables;
    };
    // "bob" and "nobody" both have no tables; only the player id tells a known player at no table
    // from an unknown name.
    const Case cases[] = {{"alice", 100001u, {102u, 122u}}, {"bob", 100002u, {}}, {"nobody", 0u, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nick);
        auto ask = zad::test::GameRoom::create("GetPlayerTablesByNick");
        zad::test::GameRoom::setField(*ask, "nick", c.nick);
        client.send(*ask);
        std::unique_ptr<Poker::CMessage> reply = client.expect("PlayerTables");
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->uintHolder("playerId").value(), c.player);
        // The reply carries the id of the request it answers, so it is tied to this question and
        // not to an earlier pass of the loop.
        EXPECT_EQ(reply->uintHolder("srcMsgId").value(), ask->id());
        std::vector<std::uint32_t> tables;
        for (const Poker::CTableInfo& table : reply->holderAs<TableList>("tables").values()) tables.push_back(table.m_id);
        // Comparing whole vectors checks the order too: for "alice" 102 must come before 122.
        EXPECT_EQ(tables, c.tables);
        EXPECT_EQ(zad::test::GameRoom::listLength(*reply, "playerEntryIdxs"), c.tables.size());
    }
}

// In the room, a scripted player of the mixed table is found by its nickname in any case, at that
// table; a client logged in but seated nowhere is found at no table.
TEST(LocalRoomPlayerSearchTest, TheRoomFindsTheMixedTableByOneOfItsPlayers)
{
    LocalRoomOptions options;
    options.tls = false;
    options.seed = 3;
    CLocalRoom room(options);
    zad::test::RoomClient game(room.gamePort());
    auto ask = zad::test::GameRoom::create("GetTableState");
    zad::test::GameRoom::setField(*ask, "tableId", "122");
    game.send(*ask);
    std::unique_ptr<Poker::CMessage> state = game.expect("TableState");
    ASSERT_NE(state, nullptr);
    using Seats = Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto seats = state->holderAs<Seats>("seats").values();
    // Stops here on an empty list, since front() below would be undefined.
    ASSERT_FALSE(seats.empty());
    std::string nick = seats.front().m_playerNick.c_str();
    // The cast to unsigned char is needed because toupper() is undefined for negative values,
    // which a plain char can hold.
    for (char& c : nick) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    zad::test::RoomClient lobby(room.lobbyPort());
    auto login = zad::test::GameRoom::create("Login");
    zad::test::GameRoom::setField(*login, "login", "seeker");
    lobby.send(*login);
    // The lobby greets with its version first.
    std::unique_ptr<Poker::CMessage> answer;
    // Skips whatever precedes the login's Result. The loop also ends when next() gives null, which
    // the assertion after it tells from success.
    while ((answer = lobby.next(10000)) && std::string(answer->descriptor().name().c_str()) != "Result")
    {
    }
    ASSERT_NE(answer, nullptr);
    // Table 0 stands for "seated nowhere". The list is built after the login was answered, so the
    // room can already give an id for "seeker".
    for (const auto& [name, player, table] :
         {std::tuple<std::string, std::uint32_t, std::uint32_t>{nick, seats.front().m_playerId, 122u},
          {"seeker", room.playerId("seeker"), 0u}})
    {
        SCOPED_TRACE(name);
        auto search = zad::test::GameRoom::create("GetPlayerTablesByNick");
        zad::test::GameRoom::setField(*search, "nick", name);
        lobby.send(*search);
        std::unique_ptr<Poker::CMessage> reply = lobby.expect("PlayerTables");
        ASSERT_NE(reply, nullptr);
        // Guards the expectation itself: an unknown name is answered with 0, so an expected id of
        // 0 would let a failed search pass.
        EXPECT_NE(player, 0u);
        EXPECT_EQ(reply->uintHolder("playerId").value(), player);
        const auto tables = reply->holderAs<TableList>("tables").values();
        if (table == 0)
        {
            EXPECT_TRUE(tables.empty());
            // There is no table to inspect, and front() on the empty list would be undefined.
            continue;
        }
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables.front().m_id, table);
        EXPECT_EQ(tables.front().m_gameType, '#');
        // The player count in the search result must agree with the seats listed in the state read
        // on the game port.
        EXPECT_EQ(tables.front().m_plrs, seats.size());
    }
}

// A scripted player of a rummy table is found by its nickname, at the rummy table it sits at (the
// points table's second seat, "Meera", sits there alone of the rummy tables' first three).
TEST(LocalRoomPlayerSearchTest, TheRoomFindsARummyTableByOneOfItsPlayers)
{
    LocalRoomOptions options;
    options.tls = false;
    options.seed = 3;
    CLocalRoom room(options);
    zad::test::RoomClient lobby(room.lobbyPort());
    auto login = zad::test::GameRoom::create("Login");
    zad::test::GameRoom::setField(*login, "login", "seeker");
    lobby.send(*login);
    std::unique_ptr<Poker::CMessage> answer;
    while ((answer = lobby.next(10000)) && std::string(answer->descriptor().name().c_str()) != "Result")
    {
    }
    ASSERT_NE(answer, nullptr);
    auto search = zad::test::GameRoom::create("GetPlayerTablesByNick");
    // Written in lower case although the seat's name is "Meera", so the match must ignore case
    // here too.
    zad::test::GameRoom::setField(*search, "nick", "meera");
    lobby.send(*search);
    std::unique_ptr<Poker::CMessage> reply = lobby.expect("PlayerTables");
    ASSERT_NE(reply, nullptr);
    // The scripted player's id is not known beforehand, so the test asks only that it is not the 0
    // of an unknown name.
    EXPECT_NE(reply->uintHolder("playerId").value(), 0u);
    const auto tables = reply->holderAs<TableList>("tables").values();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables.front().m_id, CRummyRoom::kPointsTable);
    EXPECT_EQ(tables.front().m_gameType, 'A');
    EXPECT_EQ(tables.front().m_plrs, 2u);
}

}  // namespace
}  // namespace zad_invitation_service_test

}  // namespace zad::localroom
