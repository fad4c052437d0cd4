#include "app/upload_reply.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <string>

#include "tests/support/http_server.h"
#include "tests/support/test_application.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_upload_reply_test
{
namespace
{

using zad::test::HttpAnswer;
using zad::test::HttpServer;

class UploadReplyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // Posts a three-part form like the crash upload, lets checkUploadReply judge the reply and
    // returns the loop's exit code.
    int upload(HttpServer& server, int overrideCursors = 1)
    {
        for (int i = 0; i < overrideCursors; ++i)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        QEventLoop loop;
        int checks = 0;
        QObject::connect(&manager, &QNetworkAccessManager::finished, [&](QNetworkReply* reply) {
            ++checks;
            checkUploadReply(*reply, loop);
            reply->deleteLater();
        });

        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const std::pair<const char*, QByteArray> fields[] = {
            {"form-data; name=\"version\"", "8.1.1.10"},
            {"form-data; name=\"hash\"", "abc123"},
            {"form-data; name=\"file\"; filename=\"dump.zip\"", QByteArray("PK\x03\x04\x00zip", 8)},
        };
        for (const auto& [disposition, body] : fields)
        {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant(disposition));
            part.setBody(body);
            form->append(part);
        }
        QNetworkReply* reply = manager.post(QNetworkRequest(QUrl(QString::fromStdString(server.url("/crash")))), form);
        form->setParent(reply);
        const int result = loop.exec();
        EXPECT_EQ(checks, 1);
        return result;
    }
};

TEST_F(UploadReplyTest, PassesOnlyStatus200WithTheSuccessText)
{
    struct Case
    {
        const char* label;
        HttpAnswer answer;
        int expected;
    };
    const Case cases[] = {
        {"capitals", HttpAnswer::respond(200, "OK:0:SUCCESS"), 1},
        {"lower case", HttpAnswer::respond(200, "ok:0:success"), 1},
        {"mixed case", HttpAnswer::respond(200, "Ok:0:Success"), 1},
        {"trailing line feed", HttpAnswer::respond(200, "ok:0:success\n"), 0},
        {"trailing blank", HttpAnswer::respond(200, "ok:0:success "), 0},
        {"zero byte and more", HttpAnswer::respond(200, std::string("ok:0:success\0x", 14)), 0},
        {"other text", HttpAnswer::respond(200, "ok:1:failure"), 0},
        {"empty body", HttpAnswer::respond(200, ""), 0},
        {"not UTF-8", HttpAnswer::respond(200, "ok:0:succ\xE9ss"), 0},
        {"201", HttpAnswer::respond(201, "ok:0:success"), 0},
        {"302", HttpAnswer::respond(302, "ok:0:success", {{"Location", "/elsewhere"}}), 0},
        {"500", HttpAnswer::respond(500, "ok:0:success"), 0},
        {"reset", HttpAnswer::reset(), 0},
        {"network error after the text", HttpAnswer::resetAfter(200, "ok:0:success"), 0},
        {"late", HttpAnswer::late(200, "OK:0:SUCCESS", 50), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        HttpServer server(c.answer);
        EXPECT_EQ(upload(server), c.expected);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Qt sends a request again once when the connection was reset before any answer.
        EXPECT_GE(server.requests().size(), 1u);
    }
}

TEST_F(UploadReplyTest, RestoresTheCursorOnce)
{
    HttpServer server(HttpAnswer::respond(200, "ok:0:success"));
    EXPECT_EQ(upload(server, 2), 1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(UploadReplyTest, TheServerRecordsTheForm)
{
    HttpServer server(HttpAnswer::late(200, "ok:0:success"));
    // The answer waits until the test lets it go, once the whole request has arrived.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!server.requests().empty())
        {
            poll.stop();
            server.releaseLate();
        }
    });
    poll.start(5);
    EXPECT_EQ(upload(server), 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/crash");
    const auto parts = requests[0].multipartParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "version");
    EXPECT_EQ(parts[0].body, "8.1.1.10");
    EXPECT_EQ(parts[1].name, "hash");
    EXPECT_EQ(parts[1].body, "abc123");
    EXPECT_EQ(parts[2].name, "file");
    EXPECT_EQ(parts[2].fileName, "dump.zip");
    EXPECT_EQ(parts[2].body, std::string("PK\x03\x04\x00zip", 8));
}

}  // namespace
}  // namespace zad_upload_reply_test

}  // namespace Poker::cc
