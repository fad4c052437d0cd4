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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devtools/local_room/invitation_service.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"
#include "tests/support/test_certs.h"

namespace zad::localroom
{
namespace
{

struct Answer
{
    int status = 0;
    std::string body;
    bool tlsFailed = false;
};

// Sends one request verified against the test authority and waits for its end.
Answer send(const std::string& url, bool post)
{
    std::optional<QCoreApplication> app;
    int argc = 0;
    if (QCoreApplication::instance() == nullptr)
        app.emplace(argc, nullptr);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem"))));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = nullptr;
    if (post)
    {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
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
        form->setParent(reply);
    }
    else
        reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll().toStdString();
    answer.tlsFailed = reply->error() == QNetworkReply::SslHandshakeFailedError;
    delete reply;
    return answer;
}

TEST(LocalRoomInvitationServiceTest, TakesAnInvitationOverHttpsAndAnswersSuccess)
{
    CInvitationService service(zad::test::certText("server-with-key.pem"));
    ASSERT_EQ(service.url().rfind("https://127.0.0.1:", 0), 0u) << service.url();
    const Answer posted = send(service.url(), true);
    EXPECT_FALSE(posted.tlsFailed);
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "OK:0:SUCCESS");
    EXPECT_EQ(service.invitations(), 1u);
    // Only a POST to its own path is an invitation.
    EXPECT_EQ(send(service.url(), false).status, 404);
    EXPECT_EQ(send(service.url() + "/more", true).status, 404);
}

TEST(LocalRoomPlayerSearchTest, APlayerIsFoundByLoginNameAtNoTable)
{
    zad::test::GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    installPlayerSearch(room, [](const std::string& nick) { return nick == "alice" ? 100001u : 0u; });
    zad::test::RoomClient client(room.port("lobby"));
    for (const auto& [nick, id] : {std::pair<const char*, std::uint32_t>{"alice", 100001u}, {"nobody", 0u}})
    {
        auto ask = zad::test::GameRoom::create("GetPlayerTablesByNick");
        zad::test::GameRoom::setField(*ask, "nick", nick);
        client.send(*ask);
        std::unique_ptr<Poker::CMessage> reply = client.expect("PlayerTables");
        ASSERT_NE(reply, nullptr) << nick;
        EXPECT_EQ(reply->uintHolder("playerId").value(), id) << nick;
        EXPECT_EQ(reply->uintHolder("srcMsgId").value(), ask->id()) << nick;
        EXPECT_EQ(zad::test::GameRoom::listLength(*reply, "tables"), 0u);
    }
}

}  // namespace
}  // namespace zad::localroom
