#include "loader/program/loader_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/launch_token.h"
#include "app/single_instance_guard.h"
#include "services/network_client.h"
#include "tests/support/http_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/update_tree.h"
#include "tests/support/test_application.h"

namespace Poker::forms
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_loader_controller_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::UpdateTree;

// The window as the controller sees it: what it shows and whether it closed.
class RecordingView : public ILoaderView
{
public:
    void setStatusText(const CStringUtf8& text) override { texts.emplace_back(text.c_str()); }
    void setProgressBar(int minimum, int maximum, int value) override { bars.push_back({minimum, maximum, value}); }
    void closeMessageBoxes() override { ++boxesClosed; }
    void closeWindow() override
    {
        ++closes;
        closedAfterMs = sinceStart.elapsed();
    }
    std::uint32_t nativeWindowId() const override { return 4242; }

    // Every text shown, for failure messages.
    std::string shown() const
    {
        std::string all;
        for (const std::string& text : texts)
            all += text + " / ";
        return all;
    }

    std::vector<std::string> texts;
    std::vector<std::vector<int>> bars;
    int boxesClosed = 0;
    int closes = 0;
    qint64 closedAfterMs = -1;
    QElapsedTimer sinceStart;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : "<none>";
}

class LoaderControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
        QCoreApplication::setOrganizationName("VantorPoker");
        QCoreApplication::setApplicationName("Vantor Poker");
    }

    void SetUp() override
    {
        m_root = m_dir.path().toStdString() + "/";
        fs::create_directories(content());
        fs::create_directories(application());
        m_tree.setVersion("Version", "Major", 3);
        m_tree.addFile("Content", "skins\\base\\res.xml", 4, "<res/>");
        m_tree.addFile("App", "poker", 7, "new program", 0755);
        // The installation an earlier run left.
        std::ofstream(content() + "Loader.ini") << "[Version]\nMajor=3\n[Content]\nLoader.ini=1\n";
        m_guard.open();
        ASSERT_FALSE(m_guard.alreadyRunning());
    }

    std::string content() const { return m_root + "data/content/"; }
    std::string application() const { return m_root + "app/"; }

    // Each server serves the tree; an entry's ping goes to "/ping" of its server.
    HttpServer& addServer(bool serveTree = true)
    {
        m_servers.push_back(std::make_unique<HttpServer>(
            HttpAnswer::respond(404, ""), zad::test::HttpTls{zad::test::certText("server-with-key.pem")}));
        if (serveTree)
            m_tree.serve(*m_servers.back());
        m_servers.back()->route("/ping", HttpAnswer::respond(200, "OK"));
        return *m_servers.back();
    }
    UpdateAddress entryOf(const HttpServer& server, bool ping = false) const
    {
        return UpdateAddress{CStringUtf8(server.url("/").c_str()),
                             ping ? CStringUtf8(server.url("/ping").c_str()) : CStringUtf8()};
    }

    void build()
    {
        LoaderRunSettings settings;
        settings.engine.folders = Poker::cc::UpdateFolders{CStringUtf8((m_root + "data/").c_str()),
                                                           CStringUtf8(content().c_str()),
                                                           CStringUtf8(application().c_str())};
        settings.engine.publicKey = m_tree.publicKey();
        settings.engine.maxParallelDownloads = 5;
        settings.engine.localise = [](const std::string& key)
        {
            static const std::map<std::string, std::string> engineTexts = {
                {"dlg.loader-main.error.refused", "Refused %1 (HTTP %2)."},
                {"dlg.loader-main.error.unreachable", "Unreachable (%1)."},
            };
            const auto found = engineTexts.find(key);
            return found == engineTexts.end() ? key : found->second;
        };
        settings.applicationDir = CStringUtf8(application().c_str());
        settings.webSite = CStringUtf8("https://site.example/");

        LoaderSeams seams;
        seams.ask = [this](const CStringUtf8& text)
        {
            questions.emplace_back(text.c_str());
            if (answers.empty())
                return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        };
        seams.askLater = [this](const CStringUtf8& text, std::function<void(bool)> answered)
        {
            questions.emplace_back(text.c_str());
            pendingAnswer = std::move(answered);
        };
        seams.warn = [this](const CStringUtf8& caption, const CStringUtf8& text)
        { warnings.push_back(std::string(caption.c_str()) + "|" + text.c_str()); };
        seams.tellFailure = [this](const CStringUtf8& text) { failures.emplace_back(text.c_str()); };
        seams.openUrl = [this](const CStringUtf8& address) { opened.emplace_back(address.c_str()); };
        seams.startDetached = [this](const QString& program, const QStringList& arguments)
        {
            // The guard is free while the client starts.
            Poker::cc::CSingleInstanceGuard probe(m_runtime.path());
            probe.open();
            guardFreeAtStart = !probe.alreadyRunning();
            started.push_back({program, arguments});
            return startSucceeds;
        };
        seams.loadAddresses = [this]
        {
            ++loads;
            return addressLists.size() > 1 ? addressLists[static_cast<std::size_t>(loads - 1) % addressLists.size()]
                                           : addressLists.front();
        };
        const std::map<std::string, std::string> strings = {
            {"dlg.loader-main.failed", "Failed: %1"},
            {"dlg.loader-main.retry", "Retry?"},
            {"dlg.loader-main.refused", "Refused."},
            {"dlg.loader-main.not-installed", "Not installed."},
            {"dlg.loader-main.contact-support", "Write to %1"},
            {"dlg.support.hl-email-text", "help@room.example"},
            {"dlg.loader-main.confirm-cancel", "Cancel the update?"},
            {"dlg.messagebox-caption.error", "Error"},
            {"error-message.operation-failed", "The operation failed."},
        };
        Poker::cc::CLoaderTexts texts(
            [strings](const CStringUtf8& key) -> std::optional<CStringUtf8>
            {
                const auto found = strings.find(key.c_str());
                return found == strings.end() ? std::nullopt : std::optional<CStringUtf8>(found->second.c_str());
            },
            false, true);
        view.sinceStart.start();
        controller = std::make_unique<CLoaderController>(m_client, m_guard, settings, seams, &view, texts);
    }

    // Starts the run and waits until the worker has left it and the window closed (or not).
    void runToEnd(int closes = 1)
    {
        controller->start();
        EXPECT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning() && view.closes >= closes; },
                                         60000));
        // Nothing more happens once the end is reached.
        zad::test::spinUntil([] { return false; }, 300);
    }

    std::vector<std::size_t> requestCounts() const
    {
        std::vector<std::size_t> counts;
        for (const auto& server : m_servers)
            counts.push_back(server->requests().size());
        return counts;
    }

    zad::test::TemporaryAppHome m_home;
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    std::string m_root;
    UpdateTree m_tree;
    std::vector<std::unique_ptr<HttpServer>> m_servers;
    Poker::cc::CNetworkClient m_client{
        QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem")))};
    Poker::cc::CSingleInstanceGuard m_guard{m_runtime.path()};
    RecordingView view;

    std::vector<std::vector<UpdateAddress>> addressLists;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::function<void(bool)> pendingAnswer;
    std::vector<std::string> warnings;
    std::vector<std::string> failures;
    std::vector<std::string> opened;
    std::vector<std::pair<QString, QStringList>> started;
    bool startSucceeds = true;
    bool guardFreeAtStart = false;
    int loads = 0;
    std::unique_ptr<CLoaderController> controller;
};

TEST_F(LoaderControllerTest, SuccessReleasesTheGuardStartsTheClientWithAFreshTokenAndCloses)
{
    HttpServer& server = addServer();
    addressLists = {{entryOf(server, true)}};
    build();
    runToEnd();

    EXPECT_EQ(readFile(application() + "poker"), "new program");
    ASSERT_EQ(started.size(), 1u) << view.shown();
    EXPECT_EQ(started[0].first, QString::fromStdString(application() + "VantorPoker"));
    ASSERT_EQ(started[0].second.size(), 1);
    const QString argument = started[0].second[0];
    ASSERT_TRUE(argument.startsWith("-s="));
    EXPECT_TRUE(Poker::cc::checkLaunchToken(CStringUtf8(argument.mid(3).toUtf8().constData())));
    EXPECT_TRUE(guardFreeAtStart);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(view.closes, 1);
    // Result, then the client 100 ms later and the close 100 ms after that.
    EXPECT_GE(view.closedAfterMs, 200);
    EXPECT_EQ(server.requests("/ping").size(), 1u);
}

TEST_F(LoaderControllerTest, AFailingEntryPassesToTheNextWithoutAQuestion)
{
    HttpServer& broken = addServer(false);
    HttpServer& good = addServer();
    addressLists = {{entryOf(broken), entryOf(good)}};
    build();
    runToEnd();

    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(controller->currentIndex(), 1u);
    EXPECT_EQ(loads, 1);
}

TEST_F(LoaderControllerTest, AFailedPingMovesOnByOneEntry)
{
    HttpServer& first = addServer(false);
    first.route("/ping", HttpAnswer::respond(200, "okay"));
    HttpServer& second = addServer();
    HttpServer& third = addServer();
    addressLists = {{entryOf(first, true), entryOf(second, true), entryOf(third, true)}};
    build();
    runToEnd();

    // The entry after the failed one gets its run; the third is never needed.
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(controller->currentIndex(), 1u);
    EXPECT_GE(second.requests("/ping").size(), 1u);
    EXPECT_EQ(third.requests().size(), 0u);
}

TEST_F(LoaderControllerTest, TheLastEntryRefusingTellsWhyOnceAndOffersNoOtherTry)
{
    HttpServer& broken = addServer(false);
    HttpServer& alsoBroken = addServer(false);
    addressLists = {{entryOf(broken), entryOf(alsoBroken)}};
    build();
    controller->start();
    ASSERT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 60000));
    zad::test::spinUntil([] { return false; }, 300);

    // Both entries answered 404: the same answer comes at every try, so nothing asks to try again.
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(
        failures,
        (std::vector<std::string>{"Refused.\nRefused Loader.ini (HTTP 404).\nWrite to help@room.example"}));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(broken.requests().size(), 1u);
    EXPECT_EQ(alsoBroken.requests().size(), 1u);
    EXPECT_EQ(controller->currentIndex(), 0u);
    // The window stays open on the failure.
    EXPECT_EQ(view.closes, 0);
    ASSERT_FALSE(view.texts.empty());
    EXPECT_EQ(view.texts.back(), "Failed: Refused Loader.ini (HTTP 404).\n");
    EXPECT_TRUE(started.empty());
}

TEST_F(LoaderControllerTest, TheLastUnreachableEntryAsksOnceAndYesReloadsFromTheFirst)
{
    const zad::test::RefusingPort gone;
    const zad::test::RefusingPort alsoGone;
    const UpdateAddress first{CStringUtf8(gone.url("/").c_str()), CStringUtf8()};
    const UpdateAddress second{CStringUtf8(alsoGone.url("/").c_str()), CStringUtf8()};
    addressLists = {{first, second}, {second, first}};
    answers = {true, false};
    build();
    controller->start();
    ASSERT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 60000));
    zad::test::spinUntil([] { return false; }, 300);

    // First list: both fail, one question, Yes; the reloaded list's entries fail, No.
    EXPECT_EQ(questions, (std::vector<std::string>{"Retry?", "Retry?"}));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(controller->currentIndex(), 0u);
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(LoaderControllerTest, AServiceThatCannotBeReachedAsksToTryAgain)
{
    const zad::test::RefusingPort gone;
    addressLists = {{UpdateAddress{CStringUtf8(gone.url("/").c_str()), CStringUtf8()}}};
    answers = {false};
    build();
    controller->start();
    ASSERT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 60000));
    zad::test::spinUntil([] { return false; }, 300);

    EXPECT_EQ(questions, (std::vector<std::string>{"Retry?"}));
    ASSERT_FALSE(view.texts.empty());
    EXPECT_EQ(view.texts.back(), "Failed: Unreachable (Connection refused).\n");
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(LoaderControllerTest, AFailureAfterTheDownloadBeganAsksAtOnce)
{
    m_tree.tamper("App", "poker", "other bytes");
    HttpServer& first = addServer();
    HttpServer& second = addServer();
    addressLists = {{entryOf(first), entryOf(second)}};
    answers = {false};
    build();
    controller->start();
    ASSERT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 60000));
    zad::test::spinUntil([] { return false; }, 200);

    // The download does not match its signed hash: refused at once, without the next entry.
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("Refused.\nThe download of poker does not match its signed hash and size", 0),
              0u)
        << failures[0];
    EXPECT_EQ(second.requests().size(), 0u);
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(LoaderControllerTest, AYesAfterAFailedDownloadOnALaterEntryStartsOverFromTheFirst)
{
    HttpServer& broken = addServer(false);
    HttpServer& cut = addServer();
    // The connection breaks in the download: another try may get through.
    cut.route(UpdateTree::urlPath("App", "poker"), HttpAnswer::reset());
    addressLists = {{entryOf(broken), entryOf(cut)}};
    answers = {true, false};
    build();
    controller->start();
    ASSERT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 60000));

    EXPECT_EQ(questions, (std::vector<std::string>{"Retry?", "Retry?"})) << view.shown();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(broken.requests().size(), 2u);
}

TEST_F(LoaderControllerTest, ANewerMajorVersionAsksAndYesOpensTheSite)
{
    m_tree.setVersion("Version", "Major", 9);
    for (bool yes : {true, false})
    {
        SCOPED_TRACE(yes);
        m_servers.clear();
        HttpServer& server = addServer();
        addressLists = {{entryOf(server)}};
        answers = {yes};
        questions.clear();
        opened.clear();
        view.closes = 0;
        build();
        runToEnd();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], "common-string.ask-install-new-version");
        EXPECT_EQ(opened, yes ? std::vector<std::string>{"https://site.example/"} : std::vector<std::string>{});
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(view.closes, 1);
        controller.reset();
    }
}

TEST_F(LoaderControllerTest, CancelAnsweredNoGoesOnAndYesClosesWithoutTheClient)
{
    HttpServer& server = addServer();
    server.route(UpdateTree::urlPath("App", "poker"), HttpAnswer::late(200, "new program", -1));
    addressLists = {{entryOf(server)}};
    build();
    controller->start();
    // The client's requests run on this thread: wait with its events turning.
    ASSERT_TRUE(zad::test::spinUntil(
        [&] { return !server.requests(UpdateTree::urlPath("App", "poker")).empty(); }, 30000));

    EXPECT_FALSE(controller->queryClose(7));
    ASSERT_TRUE(pendingAnswer);
    pendingAnswer(false);
    zad::test::spinUntil([] { return false; }, 300);
    EXPECT_TRUE(controller->workerRunning());
    EXPECT_EQ(view.closes, 0);

    EXPECT_FALSE(controller->queryClose(7));
    pendingAnswer(true);
    ASSERT_TRUE(zad::test::spinUntil([&] { return view.closes == 1; }, 5000));
    EXPECT_TRUE(zad::test::spinUntil([&] { return !controller->workerRunning(); }, 5000));
    EXPECT_EQ(questions, (std::vector<std::string>{"Cancel the update?", "Cancel the update?"}));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(readFile(application() + "poker"), "<none>");
    EXPECT_TRUE(controller->queryClose(-1));
}

TEST_F(LoaderControllerTest, AFailedClientStartWarnsRetakesTheGuardAndCloses)
{
    HttpServer& server = addServer();
    addressLists = {{entryOf(server)}};
    startSucceeds = false;
    build();
    runToEnd();

    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Error|The operation failed."}));
    EXPECT_EQ(view.closes, 1);
    Poker::cc::CSingleInstanceGuard other(m_runtime.path());
    other.open();
    EXPECT_TRUE(other.alreadyRunning());
    EXPECT_EQ(other.windowId(), 4242u);
}

}  // namespace
}  // namespace zad_loader_controller_test

}  // namespace Poker::forms
