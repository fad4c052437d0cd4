/*
 * Runs the avatar downloader from request to answer against a loopback HTTP server and a temporary
 * cache folder. A test queues NTAvatarRequired on the model, then alternates the pump's work()
 * with Qt event processing on the same thread until the two recording windows have heard
 * NTAvatarLoaded or NTAvatarFailed. Results are judged by what the windows heard, by the requests
 * the server logged and by the files in the cache folder. The fixture's objects are handed raw
 * pointers to each other, so the order in which SetUp builds them and TearDown drops them matters.
 */
#include "services/avatar_downloader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notification_pump.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "scl/image.h"
#include "services/avatar_cache_folder.h"
#include "services/network_client.h"
#include "services/service_address.h"
#include "services/notification_sink_base.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_avatar_downloader_test
{

namespace
{

using Poker::cc::CAvatarCacheFolder;
using Poker::cc::CAvatarDownloader;
using Poker::cc::CNetworkClient;
using Poker::cc::CNotificationSinkBase;
using Poker::cc::IQueuedNotificationSink;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// What a window hears of avatars.
struct Heard
{
    std::int32_t type;
    std::uint32_t playerId;
    // With NTAvatarFailed, the text that tells the user why.
    std::string tag;
};

// Keeps the two avatar outcomes in the order they arrive and drops other notification types, so
// that unrelated traffic can't upset the tests' size checks.
class Window : public IQueuedNotificationSink
{
public:
    void handleNotification(const CNotification& notification) override
    {
        if (notification.type() == Poker::cdm::NTAvatarLoaded || notification.type() == Poker::cdm::NTAvatarFailed)
            heard.push_back({notification.type(), notification.objectId(), notification.tag().c_str()});
    }
    std::uint32_t getHandledMask() const override { return 0; }

    std::vector<Heard> heard;
};

// Encodes a 4x3 picture of one colour in memory. Two colours give two different byte strings, so a
// test can tell the old picture from the new one by file content as well as by a pixel.
std::string pngOf(const QColor& colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled before it is encoded.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The size is passed because PNG data holds zero bytes, at which a plain C string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class AvatarDownloaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first fixture is built: pixmaps and event processing need an application
        // object.
        zad::test::application();
    }

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, which is fine with
        // members that are still null.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("avatars")));
        // The image caches outlive a single test, so a picture loaded earlier could otherwise turn
        // up in this one.
        Poker::scl::CImage::clearImageCaches();
        m_model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
        m_pump = std::make_unique<Poker::cc::CNotificationPump>(m_model.get(), false);
        m_pump->release();
        // The test runs the worker's side itself.
        m_model->setExternalWorker(nullptr);
        m_cache = std::make_unique<CAvatarCacheFolder>(CStringUtf8(m_dir.filePath("avatars").toUtf8().constData()));
        // The downloader gets raw pointers to all four, so they must exist by now and outlive it.
        // TearDown resets it before the pump and the model; the client and the cache folder go
        // later, with the fixture's members.
        m_downloader = std::make_unique<CAvatarDownloader>(m_model.get(), m_pump.get(), &m_client, m_cache.get());
        // The pairs hold pointers, so assigning through *sink fills the fixture's own members.
        // Both sinks sit on the same model and pump, which lets tests check that one answer
        // reaches both windows.
        for (auto& [window, sink] : {std::make_pair(&m_first, &m_firstSink), std::make_pair(&m_second, &m_secondSink)})
        {
            *sink = std::make_unique<CNotificationSinkBase>(m_model.get(), m_pump.get(), false);
            (*sink)->setSink(window);
        }
    }

    void TearDown() override
    {
        // Users go before what they point to: sinks and downloader first, then the pump, then the
        // model.
        m_firstSink.reset();
        m_secondSink.reset();
        m_downloader.reset();
        m_pump.reset();
        m_model.reset();
        // Handles what is still posted to this thread's event queue, so that it doesn't run in the
        // middle of the next test.
        QCoreApplication::processEvents();
        Poker::scl::CImage::clearImageCaches();
        // The string bundle is global. A text that one test adds would stay for the rest of the
        // process if it weren't cleared here, under the bundle's lock.
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }

    // The avatar service under "/pics" of the loopback server (no trailing slash).
    void configureAvatars()
    {
        // The option's endpoint "web" refers to the reserved endpoint list of that type, whose
        // single entry is the loopback server. With the value "/pics", requests then arrive at
        // paths such as /pics/avatars/5/5.png. The text is built at run time because it contains
        // the server's address.
        const std::string text =
            "<mini-config><custom-options><option name=\"AvatarURL\" value=\"/pics\" endpoint=\"web\"/>"
            "</custom-options><rate-table/><reserved-endpoints><endpoints type=\"web\"><endpoint value=\"" +
            m_server.url("") +
            "\"/></endpoints></reserved-endpoints></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        m_model->miniConfig().load(document.root());
    }

    // Plays the part of a window that needs a picture. This only queues the request, so
    // pumpUntil() or settle() must follow to get it worked off.
    void ask(std::uint32_t playerId, std::int32_t intParam)
    {
        auto notification = std::make_unique<CNotification>(Poker::cdm::NTAvatarRequired, playerId);
        notification->setIntParam(intParam);
        m_model->notifications().push(std::move(notification));
    }

    // Runs the worker's side and the GUI thread until the condition holds (real time: loopback).
    bool pumpUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
    {
        // Measures real time, so the wait still ends in a test where a ManualClock stands still.
        QElapsedTimer timer;
        timer.start();
        for (;;)
        {
            m_pump->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Checked after a full round and before the time limit: at least one round runs even
            // if the condition holds from the start, and success in the last round still counts.
            if (done())
                return true;
            if (timer.elapsed() > timeoutMillis)
                return false;
        }
    }
    // A few more rounds, for what must not happen.
    void settle()
    {
        // The limit is on rounds, not on time: an event pass takes about 5 ms at most and returns
        // sooner when nothing is pending, so the passes add up to about 100 ms at most.
        for (int i = 0; i < 20; ++i)
        {
            m_pump->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    // Builds the path by hand, without asking CAvatarCacheFolder, so the expected place is
    // independent of the code under test: "5/5.png" becomes <temporary folder>/avatars/5/5.png.
    std::string cached(const char* name) const { return m_dir.filePath("avatars/").toStdString() + name; }
    static std::string readFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        // The marker tells a file that can't be opened from an empty one, which gives "".
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    static void writeFile(const std::string& path, const std::string& content)
    {
        // Opening a QFile for writing doesn't create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    // Members are destroyed in reverse order, so the folder declared first is removed last, after
    // the client and the cache have gone. Likewise the windows are declared before the sinks that
    // point to them.
    QTemporaryDir m_dir;
    HttpServer m_server{HttpAnswer::respond(404, "")};
    CNetworkClient m_client;
    std::unique_ptr<CClientDataModel> m_model;
    std::unique_ptr<Poker::cc::CNotificationPump> m_pump;
    std::unique_ptr<CAvatarCacheFolder> m_cache;
    std::unique_ptr<CAvatarDownloader> m_downloader;
    Window m_first;
    Window m_second;
    std::unique_ptr<CNotificationSinkBase> m_firstSink;
    std::unique_ptr<CNotificationSinkBase> m_secondSink;
};

TEST_F(AvatarDownloaderTest, PlayerIdsMapToTheirAddressAndCacheFile)
{
    configureAvatars();
    struct Case
    {
        std::uint32_t playerId;
        const char* path;  // on the server, and under the cache folder without "/pics/avatars/"
    };
    // The folder is the player id modulo 1000, without leading zeros: 1234567 gives 567, 1000
    // gives 0 and 5 stays 5. The last id is the largest 32-bit value, which must not turn negative
    // on the way.
    const Case cases[] = {
        {1234567, "/pics/avatars/567/1234567.png"}, {5, "/pics/avatars/5/5.png"},
        {999, "/pics/avatars/999/999.png"},         {1000, "/pics/avatars/0/1000.png"},
        {4294967295u, "/pics/avatars/295/4294967295.png"},
    };
    const std::string body = pngOf(Qt::green);
    for (const Case& c : cases)
        m_server.route(c.path, HttpAnswer::respond(200, body, {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}));

    for (const Case& c : cases)
    {
        m_first.heard.clear();
        ask(c.playerId, 0);
        ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty(); })) << c.playerId;
        EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarLoaded) << c.playerId << " " << m_first.heard[0].tag;
        EXPECT_EQ(m_first.heard[0].playerId, c.playerId);
        EXPECT_EQ(m_server.requests(c.path).size(), 1u) << c.path;
        // Skips the 14 characters of "/pics/avatars/", so "/pics/avatars/567/1234567.png" is
        // looked up in the cache as "567/1234567.png".
        EXPECT_EQ(readFile(cached(c.path + std::string("/pics/avatars/").size())), body) << c.playerId;
        EXPECT_FALSE(m_downloader->isPending(c.playerId));
    }
    // Last-Modified set the file's time.
    EXPECT_EQ(QFileInfo(QString::fromStdString(cached("567/1234567.png"))).lastModified().toUTC().toSecsSinceEpoch(),
              1445412480);

    // Player 0 is nobody.
    const std::size_t before = m_server.requests().size();
    m_first.heard.clear();
    // Asked with 1, so a cached file can't be the reason why the server hears nothing. The cases
    // above already left requests there, hence the comparison with the earlier count.
    ask(0, 1);
    settle();
    EXPECT_TRUE(m_first.heard.empty());
    EXPECT_EQ(m_server.requests().size(), before);
}

TEST_F(AvatarDownloaderTest, FailuresAnswerWithTheHttpLayersText)
{
    configureAvatars();
    struct Case
    {
        std::uint32_t playerId;
        HttpAnswer answer;
        const char* tagContains;
    };
    // Player 13's answer starts as a 200 and then breaks off, so a good status alone must not
    // count as success. For 13 and 14 no particular text is expected.
    const Case cases[] = {
        {11, HttpAnswer::respond(404, "none"), "Not Found"},
        {12, HttpAnswer::respond(500, "oops"), "Internal Server Error"},
        {13, HttpAnswer::resetAfter(200, "PNG"), ""},
        {14, HttpAnswer::reset(), ""},
    };
    for (const Case& c : cases)
    {
        m_first.heard.clear();
        // Ids below 1000 are their own remainder, so folder and file share the number: 11 gives
        // 11/11.png.
        const std::string path = "/pics/avatars/" + std::to_string(c.playerId) + "/" + std::to_string(c.playerId) + ".png";
        m_server.route(path, c.answer);
        ask(c.playerId, 0);
        ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty(); })) << c.playerId;
        ASSERT_EQ(m_first.heard.size(), 1u);
        EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarFailed) << c.playerId;
        EXPECT_EQ(m_first.heard[0].playerId, c.playerId);
        EXPECT_FALSE(m_first.heard[0].tag.empty()) << c.playerId;
        // An empty tagContains is found at position 0 in any string, so for players 13 and 14 the
        // check above, that the tag isn't empty, is the one that counts.
        EXPECT_NE(m_first.heard[0].tag.find(c.tagContains), std::string::npos) << m_first.heard[0].tag;
        // Nothing half-written stays in the cache.
        const std::string file = cached((std::to_string(c.playerId) + "/" + std::to_string(c.playerId) + ".png").c_str());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file))) << c.playerId;
        EXPECT_FALSE(m_downloader->isPending(c.playerId));
    }
}

// The endless answer goes last: the test server may go on pouring it into the closed connection
// for a while on a loaded machine before it takes another request.
TEST_F(AvatarDownloaderTest, AnOversizedPictureFailsAndLeavesNothing)
{
    // Network time-outs follow this clock. While it stands still they can't fire, so it is the
    // size limit that ends the download.
    zad::test::ManualClock clock;
    configureAvatars();
    const std::string path = "/pics/avatars/21/21.png";
    const std::string file = cached("21/21.png");
    m_server.queueAnswer(path, HttpAnswer::endless(200));

    // Past 1 MiB the download is cut off.
    ask(21, 1);
    // Allows more than the default 10 s, because over 1 MiB has to come through in short event
    // passes.
    ASSERT_TRUE(pumpUntil([&] { return m_first.heard.size() == 1; }, 30000));
    EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarFailed);
    EXPECT_FALSE(m_downloader->isPending(21));
    EXPECT_EQ(readFile(file), "<missing>");
    // Both names are checked, so a partial picture left under either one would show.
    EXPECT_EQ(readFile(file + ".downloading"), "<missing>");
}

// A downloader that goes while a picture is still coming ends that download: the HTTP client
// calls back into nothing (AddressSanitizer would see it) and no window hears an answer.
TEST_F(AvatarDownloaderTest, ADownloaderGoneMidDownloadEndsItQuietly)
{
    configureAvatars();
    const std::string path = "/pics/avatars/21/21.png";
    // A server that holds the answer: an endless one could pass the size limit while a busy
    // machine settles, and end the download before the downloader goes.
    m_server.queueAnswer(path, HttpAnswer::never());
    ask(21, 1);
    // Waits until the server has the request, so that the download is really under way when the
    // downloader goes.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests(path).size() == 1; }));
    settle();
    ASSERT_TRUE(m_downloader->isPending(21));
    m_downloader.reset();
    // The client is still alive and its events run here, which is when a leftover callback into
    // the destroyed downloader would strike.
    settle();
    EXPECT_TRUE(m_first.heard.empty());
}

TEST_F(AvatarDownloaderTest, AStalledPictureFailsAndIsAskedForAgain)
{
    zad::test::ManualClock clock;
    configureAvatars();
    const std::string path = "/pics/avatars/21/21.png";
    const std::string file = cached("21/21.png");
    m_server.route(path, HttpAnswer::respond(200, "PNG bytes"));
    // The queued answer serves the first request only; the second one falls through to the route
    // above.
    m_server.queueAnswer(path, HttpAnswer::never());

    // A server that never answers holds the player's request for 30 s, no longer.
    ask(21, 1);
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests(path).size() == 1; }));
    settle();
    // Real time has passed but the manual clock hasn't moved, so the request must still be
    // waiting.
    EXPECT_TRUE(m_downloader->isPending(21));
    // Lets the whole idle time-out pass at once, without a real wait.
    clock.advance(CNetworkClient::kIdleTimeoutMs);
    ASSERT_TRUE(pumpUntil([&] { return m_first.heard.size() == 1; }));
    EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarFailed);
    EXPECT_EQ(m_first.heard[0].tag, "Operation timed out");
    EXPECT_FALSE(m_downloader->isPending(21));
    EXPECT_EQ(readFile(file + ".downloading"), "<missing>");

    // The player's picture is asked for again, and this time it comes.
    ask(21, 1);
    // The list wasn't cleared, so the second answer is entry 1.
    ASSERT_TRUE(pumpUntil([&] { return m_first.heard.size() == 2; }));
    EXPECT_EQ(m_first.heard[1].type, Poker::cdm::NTAvatarLoaded);
    // The body isn't a real PNG: the test relies on the downloader storing the bytes of a 200 as
    // they come.
    EXPECT_EQ(readFile(file), "PNG bytes");
    EXPECT_EQ(m_server.requests(path).size(), 2u);
}

TEST_F(AvatarDownloaderTest, AReleaseBuildRefusesAPlainHttpAvatarAddress)
{
    configureAvatars();
    Poker::cc::setPlainHttpAllowedForTests(0);
    ask(22, 1);
    // The outcome is kept and asserted only after the override is taken back. ASSERT_TRUE leaves
    // the function on failure, and the setting would then carry over into later tests.
    const bool heard = pumpUntil([&] { return m_first.heard.size() == 1; });
    Poker::cc::setPlainHttpAllowedForTests(-1);
    ASSERT_TRUE(heard);
    EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarFailed);
    EXPECT_EQ(m_first.heard[0].tag, "error-message.operation-failed");
    EXPECT_FALSE(m_downloader->isPending(22));
    // The refusal must come before anything is sent, not after an answer.
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(AvatarDownloaderTest, WithoutAnAvatarAddressTheAnswerSaysSo)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    {
        // The inner scope frees the lock before the pump runs, since looking up a text may need
        // the same lock.
        zad::base::CCriticalSectionLock lock(holder.lock);
        // The %1 is replaced by the setting's name, which gives the "No address for AvatarUrl."
        // expected below.
        holder.bundle.addEntry("error-message.url-not-configured", "No address for %1.");
    }
    // configureAvatars() is deliberately not called here, so the model has no avatar address.
    ask(77, 0);
    ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty() && !m_second.heard.empty(); }));
    for (const Window* window : {&m_first, &m_second})
    {
        ASSERT_EQ(window->heard.size(), 1u);
        EXPECT_EQ(window->heard[0].type, Poker::cdm::NTAvatarFailed);
        EXPECT_EQ(window->heard[0].playerId, 77u);
        EXPECT_EQ(window->heard[0].tag, "No address for AvatarUrl.");
    }
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(AvatarDownloaderTest, ACachedPictureIsAcceptedOrRevalidated)
{
    configureAvatars();
    const std::string path = "/pics/avatars/567/1234567.png";
    const std::string file = cached("567/1234567.png");
    const std::string old = pngOf(Qt::red);
    writeFile(file, old);

    // intParam 0: the cached file is enough, nothing goes on the wire.
    ask(1234567, 0);
    ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty(); }));
    EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarLoaded);
    // The answer has already come; the extra rounds give a request sent behind it time to reach
    // the server.
    settle();
    EXPECT_TRUE(m_server.requests().empty());

    // intParam 1: asked with If-Modified-Since; 304 keeps the old copy and still answers 59.
    m_first.heard.clear();
    m_server.route(path, HttpAnswer::respond(304, ""));
    ask(1234567, 1);
    ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty(); }));
    EXPECT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarLoaded) << m_first.heard[0].tag;
    ASSERT_EQ(m_server.requests(path).size(), 1u);
    // Only the header's presence is checked: the cached file was written moments ago, so its time
    // differs from run to run.
    EXPECT_FALSE(m_server.requests(path)[0].header("If-Modified-Since").empty());
    EXPECT_EQ(readFile(file), old);
}

// Two windows ask for one player while the server holds the first answer back: one request
// goes out, and each window hears the one answer once.
TEST_F(AvatarDownloaderTest, OneDownloadPerPlayerAnswersEveryWindow)
{
    configureAvatars();
    const std::string path = "/pics/avatars/567/1234567.png";
    const std::string body = pngOf(Qt::blue);
    m_server.route(path, HttpAnswer::late(200, body));
    ask(1234567, 0);
    // The first download must be in flight before the second request, or the two wouldn't overlap.
    ASSERT_TRUE(pumpUntil([&] { return m_server.requests(path).size() == 1; }));
    // Asks with 1, which on its own would go to the server, and still must join the running
    // download.
    ask(1234567, 1);
    settle();
    EXPECT_TRUE(m_downloader->isPending(1234567));
    EXPECT_TRUE(m_first.heard.empty());

    m_server.releaseLate(path);
    ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty() && !m_second.heard.empty(); }));
    // Both windows have heard by now; these rounds would bring out a second answer, which the size
    // checks below would catch.
    settle();
    for (const Window* window : {&m_first, &m_second})
    {
        ASSERT_EQ(window->heard.size(), 1u);
        EXPECT_EQ(window->heard[0].type, Poker::cdm::NTAvatarLoaded);
        EXPECT_EQ(window->heard[0].playerId, 1234567u);
    }
    EXPECT_EQ(m_server.requests(path).size(), 1u);
    EXPECT_EQ(readFile(cached("567/1234567.png")), body);
}

// A window that drew the old picture loads the new one once 59 arrives.
TEST_F(AvatarDownloaderTest, ANewPictureReplacesTheCachedImage)
{
    configureAvatars();
    const std::string path = "/pics/avatars/42/42.png";
    const std::string file = cached("42/42.png");
    writeFile(file, pngOf(Qt::red));

    Poker::scl::CImage before;
    // Loads the red picture first, so that the image cache can hold an entry for this path.
    ASSERT_TRUE(before.load(CStringUtf8(file.c_str())));
    EXPECT_EQ(before.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));

    m_server.route(path, HttpAnswer::respond(200, pngOf(Qt::blue)));
    // Needs 1 here: with 0 the red file on disk would be enough and the blue one would never be
    // fetched.
    ask(42, 1);
    ASSERT_TRUE(pumpUntil([&] { return !m_first.heard.empty(); }));
    ASSERT_EQ(m_first.heard[0].type, Poker::cdm::NTAvatarLoaded) << m_first.heard[0].tag;

    // Loaded from the same path while the old image is still alive. A cache entry that survived
    // the download would make this pixel red.
    Poker::scl::CImage after;
    ASSERT_TRUE(after.load(CStringUtf8(file.c_str())));
    EXPECT_EQ(after.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace

}  // namespace zad_avatar_downloader_test
