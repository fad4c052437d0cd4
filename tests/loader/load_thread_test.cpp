/*
 * Runs the update engine from end to end against a local TLS server and checks what it leaves on
 * disk, what it asked of the server and what it told the notifier. A test fills an UpdateTree,
 * publishes it with serve(), replaces single routes where an answer must be late or wrong, and
 * then calls runEngine(). The engine works on a second thread while the test thread turns events,
 * and its results are read after the worker has been joined. Throughout, a finish of 5 means
 * success, 6 a failure with a text, and 7 a cancelled run or a newer major version. Runs within
 * one test share the fixture's recorder, so reset() goes between them.
 */
#include "loader/load_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "services/network_client.h"
#include "tests/support/captured_log.h"
#include "tests/support/http_server.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_certs.h"
#include "tests/support/update_tree.h"
#include "tests/support/test_application.h"

// POSIX leaves it to the program to declare this variable; posix_spawn() below hands it on to the
// child.
extern char** environ;

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_load_thread_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::UpdateTree;

// What the window would hear, from whichever thread it comes.
class Recorder : public IUpdateProgressNotifier
{
public:
    // One callback carries two kinds of report. A step of the whole run has no text, slot 0, count
    // 0 and a maximum of 8; everything else is taken as the report of one download slot, whose
    // value and maximum are not kept.
    void onProgress(int state, const CStringUtf8& text, int slot, int count, int value, int maximum) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (count == 0 && text.empty() && slot == 0 && maximum == 8)
            steps.emplace_back(state, value);
        else
            slotReports.emplace_back(state, text.c_str(), slot, count);
    }
    void onFinished(int result, const CStringUtf8& text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        finishes.emplace_back(result, text.c_str());
    }
    // Declines, so a run that asks ends with its failure instead of trying again. The counter lets
    // a test tell whether the question was put at all.
    bool askRetry() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++retryQuestions;
        return false;
    }
    void onFileCount(int count) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fileCounts.push_back(count);
    }
    void onFileDone(const CStringUtf8& name, int done, int count) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        filesDone.emplace_back(name.c_str(), done, count);
    }

    // Clears only what the notifier heard. The server's request log and the installed files carry
    // over to the next run.
    void reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        steps.clear();
        finishes.clear();
        fileCounts.clear();
        filesDone.clear();
        slotReports.clear();
        retryQuestions = 0;
    }

    // State and value of each step of the whole run. The tests read these vectors without taking
    // the lock, which relies on runEngine() having joined the worker first.
    std::vector<std::pair<int, int>> steps;
    std::vector<std::pair<int, std::string>> finishes;
    std::vector<int> fileCounts;
    // Name, files done so far and the total, in the order reported.
    std::vector<std::tuple<std::string, int, int>> filesDone;
    // Progress of download slotReports: state, display name, slot, slotReports in use.
    std::vector<std::tuple<int, std::string, int, int>> slotReports;
    int retryQuestions = 0;

private:
    std::mutex m_mutex;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes, unsigned mode = 0644)
{
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are out before the
    // mode is set. The explicit chmod makes the mode independent of the umask and of a file that
    // was already there.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

// Keeps the permission bits and drops the file type. A path that cannot be read gives 0, which
// equals none of the modes expected below.
unsigned modeOf(const std::string& path)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// The texts of the default skin's client strings ("key:=text" lines), which the loader's window
// and engine read: every failure below is checked as the player reads it.
std::map<std::string, std::string> defaultSkinTexts()
{
    std::map<std::string, std::string> texts;
    std::ifstream in(ZAD_DEFAULT_CLIENT_STRINGS, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        // getline() leaves the carriage return of a CRLF line, which would otherwise end up in the
        // text and break the exact comparisons.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Splits at the first ":=", so a text may contain the same two characters again. Lines
        // without a separator are skipped, and for a repeated key emplace() keeps the first text.
        const std::size_t separator = line.find(":=");
        if (separator != std::string::npos)
            texts.emplace(line.substr(0, separator), line.substr(separator + 2));
    }
    return texts;
}

class LoadThreadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        // The trailing slash matters: the paths below are built by plain concatenation.
        m_root = m_dir.path().toStdString() + "/";
        fs::create_directories(content());
        fs::create_directories(application());
        // Blanks around the answer are deliberate here: a run pinging this route must still
        // succeed.
        m_server.route("/ping", HttpAnswer::respond(200, " OK:0:Success "));
    }

    std::string appData() const { return m_root + "data/"; }
    std::string content() const { return m_root + "data/content/"; }
    std::string application() const { return m_root + "app/"; }

    CUpdateEngineSettings settings() const
    {
        CUpdateEngineSettings result;
        result.folders = UpdateFolders{CStringUtf8(appData().c_str()), CStringUtf8(content().c_str()),
                                       CStringUtf8(application().c_str())};
        // The key belongs to m_tree. A test that serves a tree of its own has to put that tree's
        // key here, or the signature check fails before anything else is tried.
        result.publicKey = m_tree.publicKey();
        result.maxParallelDownloads = 5;
        // Read from disk once for the whole program. Being static, the map needs no capture below,
        // so the settings can outlive this call.
        static const std::map<std::string, std::string> texts = defaultSkinTexts();
        // An unknown key comes back as itself. The text then has the form that looksLikeKey()
        // recognises, so a string missing from the skin shows up as a failed check.
        result.localise = [](const std::string& key)
        {
            const auto found = texts.find(key);
            return found == texts.end() ? key : found->second;
        };
        return result;
    }

    // Runs the engine on a worker thread while this one runs the client's events.
    void runEngine(const CUpdateEngineSettings& engineSettings, const std::string& updateAddress,
                   const std::string& pingAddress = std::string(),
                   const std::function<void(CLoadThread&)>& during = nullptr)
    {
        // The engine lives on this stack frame and the worker uses it by reference, so every way
        // out of this function has to pass the join below.
        CLoadThread engine(m_client, engineSettings, &m_recorder);
        engine.setAddresses(updateAddress, pingAddress);
        bool done = false;
        std::mutex mutex;
        std::thread worker(
            [&]
            {
                engine.run();
                std::lock_guard<std::mutex> lock(mutex);
                done = true;
            });
        // Runs on the test thread, so the callback must turn events itself, by spinUntil(), for
        // the engine to make progress. An ASSERT that fails inside it returns only from the
        // callback, and the worker is still joined.
        if (during)
            during(engine);
        const bool ended = zad::test::spinUntil(
            [&]
            {
                std::lock_guard<std::mutex> lock(mutex);
                return done;
            },
            60000);
        // A run that hangs for a minute is cancelled so that the test can end; the EXPECT on ended
        // still reports it.
        if (!ended)
            engine.cancel();
        // Keeps the events turning until a cancelled engine has left run(). Joining straight away
        // would block the thread on which the client's events run. After a normal end the
        // condition already holds and this returns at once.
        zad::test::spinUntil(
            [&]
            {
                std::lock_guard<std::mutex> lock(mutex);
                return done;
            },
            60000);
        worker.join();
        EXPECT_TRUE(ended);
        // Copied here because the engine is destroyed when this function returns.
        m_lastRetryable = engine.lastFailureRetryable();
    }

    void runEngine() { runEngine(settings(), m_server.url("/")); }

    // Every file below the root with its bytes and mode.
    std::map<std::string, std::string> snapshot() const
    {
        // Bytes and mode share one string, the mode in decimal: a 0644 file holding "news" becomes
        // "news|420". Comparing two snapshots thus finds changed, added and removed files, but not
        // an empty folder left behind.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_root))
        {
            if (!entry.is_directory())
                files[entry.path().string()] =
                    readFile(entry.path().string()) + "|" + std::to_string(modeOf(entry.path().string()));
        }
        return files;
    }

    // An installed tree of an earlier run: its list, a program and a content file.
    void installOldTree(int serial = 5)
    {
        // The installed serial is what an arriving list is measured against: with 5 here, a list
        // with serial 6 is newer. The entry poker=1 makes any other number for that file in the
        // new list an update.
        writeFile(content() + "Loader.ini", "[Version]\nMajor=3\nSerial=" + std::to_string(serial) +
                                                "\n[Content]\nLoader.ini=1\nold.txt=1\n[App]\npoker=1\n");
        writeFile(content() + "old.txt", "old content");
        writeFile(application() + "poker", "old program", 0755);
    }

    std::pair<int, std::string> lastFinish() const
    {
        // With no finish recorded it gives -1, a value no test expects, instead of calling back()
        // on an empty vector.
        return m_recorder.finishes.empty() ? std::make_pair(-1, std::string()) : m_recorder.finishes.back();
    }

    QTemporaryDir m_dir;
    std::string m_root;
    UpdateTree m_tree;
    // Every path without a route of its own answers 404, so a file that was never published fails
    // like one missing from the server.
    HttpServer m_server{HttpAnswer::respond(404, ""),
                        zad::test::HttpTls{zad::test::certText("server-with-key.pem")}};
    CNetworkClient m_client{
        QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem")))};
    Recorder m_recorder;
    // Whether the last run's failure was one that trying again can mend.
    bool m_lastRetryable = false;
};

// A text that has the form of a string key ("dlg.loader-main.failed", "error-message.x"), which
// no player should read: lower-case words joined by dots, one of them with a hyphen.
bool looksLikeKey(const std::string& text)
{
    // Finds dotted lower-case words at the start of the text or after a blank, bracket or quote.
    // "dlg.loader-main.failed" matches, while "Loader.ini" does not because of its capital.
    static const std::regex key("(^|[\\s(\"'])[a-z][a-z0-9]*(-[a-z0-9]+)*(\\.[a-z0-9]+(-[a-z0-9]+)*)+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
    {
        // A plain file name such as "old.txt" also matches the pattern; only a match that contains
        // a hyphen counts as a key.
        if (it->str().find('-') != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(LoadThreadTest, RunFetchesVerifiesAndInstallsEverything)
{
    m_tree.setVersion("Version", "Major", 3);
    m_tree.setVersion("Version", "Serial", 6);
    m_tree.addFile("Content", "skins\\base\\res.xml", 4, "<res/>");
    m_tree.addFile("App", "poker", 7, "new program", 0755);
    // The name is written with a backslash as in the list; on disk and in the request it must
    // appear as lib/libzad.so. Its mode is left to the default, checked below as 0644.
    m_tree.addFile("App-Linux", "lib\\libzad.so", 2, std::string(300000, 'z'));
    m_tree.addZip("App", "pack.zip", 3,
                  {{"pack/a.txt", "alpha"}, {"pack/sub/b.txt", std::string(5000, 'b')}});
    m_tree.serve(m_server);
    installOldTree();
    // The old list also named the settings file; a file of the player's own no list named.
    writeFile(content() + "Loader.ini",
              "[Version]\nMajor=3\nSerial=5\n[Content]\nLoader.ini=1\nold.txt=1\n"
              "Client.ini=1\n[App]\npoker=1\n");
    // The old list names this file and the new one does not, exactly as with old.txt. Yet old.txt
    // must go and these settings must stay.
    writeFile(content() + "Client.ini", "[Settings]\nlocale=de\n");
    writeFile(content() + "mine.txt", "the player's");

    // Taken in whole seconds before the run, as the lower bound for the time the list request
    // carries.
    const std::int64_t before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    zad::test::CapturedLog log;
    runEngine(settings(), m_server.url("/"), m_server.url("/ping"));

    // Every file is renamed in before the list that names it.
    std::string logged;
    // Log lines may come in several pieces, so they are gathered until the list's name appears or
    // five seconds have passed.
    zad::test::spinUntil(
        [&]
        {
            logged += log.take();
            return logged.find("Loader.ini") != std::string::npos;
        },
        5000);
    std::vector<std::string> installed;
    // "Installed " is ten characters long, so the path starts at at + 10 and runs to the end of
    // the line.
    for (std::size_t at = logged.find("Installed "); at != std::string::npos;
         at = logged.find("Installed ", at + 1))
        installed.push_back(logged.substr(at + 10, logged.find('\n', at) - at - 10));
    // Six renames: res.xml, poker, libzad.so, the two files out of the package, and the list. The
    // package itself is not among them.
    ASSERT_EQ(installed.size(), 6u) << logged;
    EXPECT_EQ(installed.back(), content() + "Loader.ini");

    // The value climbs by one from 0 to 8 while the state moves from 1 to 4. The first pair
    // belongs to the ping: a run without a ping address starts at {2, 1}.
    const std::vector<std::pair<int, int>> steps = {{1, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4},
                                                    {2, 5}, {3, 6}, {4, 7}, {4, 8}};
    EXPECT_EQ(m_recorder.steps, steps);
    // With a ping address an accepted ping is reported as 1 before the final 5. A rejected one
    // gives a single 6, as the next test shows.
    const std::vector<std::pair<int, std::string>> finishes = {{1, ""}, {5, ""}};
    EXPECT_EQ(m_recorder.finishes, finishes);
    // The installed list names "Loader.ini" with the same number: it is not counted.
    EXPECT_EQ(m_recorder.fileCounts, std::vector<int>{4});
    // The package counts as one file here, whatever number of entries it holds: res.xml, poker,
    // libzad.so and pack.zip make four.
    ASSERT_EQ(m_recorder.filesDone.size(), 4u);
    EXPECT_EQ(std::get<1>(m_recorder.filesDone.back()), 4);
    EXPECT_EQ(m_recorder.retryQuestions, 0);

    EXPECT_EQ(readFile(content() + "skins/base/res.xml"), "<res/>");
    EXPECT_EQ(readFile(application() + "poker"), "new program");
    EXPECT_EQ(modeOf(application() + "poker"), 0755u);
    EXPECT_EQ(readFile(application() + "lib/libzad.so"), std::string(300000, 'z'));
    EXPECT_EQ(modeOf(application() + "lib/libzad.so"), 0644u);
    EXPECT_EQ(readFile(application() + "pack/a.txt"), "alpha");
    EXPECT_EQ(readFile(application() + "pack/sub/b.txt"), std::string(5000, 'b'));
    // Neither the package nor its temporary download stays once its entries are in place.
    EXPECT_FALSE(fs::exists(application() + "pack.zip"));
    EXPECT_FALSE(fs::exists(application() + "pack.zip.tmp"));
    EXPECT_EQ(readFile(content() + "Loader.ini"), m_tree.list());
    EXPECT_FALSE(fs::exists(content() + "Loader.ini.tmp"));
    EXPECT_FALSE(fs::exists(content() + "old.txt")) << "the new list drops it";
    EXPECT_EQ(readFile(content() + "Client.ini"), "[Settings]\nlocale=de\n");
    EXPECT_EQ(readFile(content() + "mine.txt"), "the player's");
    EXPECT_FALSE(fs::exists(appData() + "update.filelist"));

    // The list and its signature carry the time; every file its own number, a "\" sent as "/".
    const auto list = m_server.requests("/content/Loader.ini");
    ASSERT_EQ(list.size(), 1u);
    const std::string query = list[0].target.substr(list[0].target.find('?'));
    // "?version=" is nine characters long, so the number starts at index 9.
    EXPECT_GE(std::stoll(query.substr(9)), before);
    // The signature is asked for with the very same number as the list, not with a time taken
    // anew.
    EXPECT_EQ(m_server.requests("/content/Loader.ini.sig").at(0).target, "/content/Loader.ini.sig" + query);
    EXPECT_EQ(m_server.requests("/content/skins/base/res.xml").at(0).target,
              "/content/skins/base/res.xml?version=4");
    EXPECT_EQ(m_server.requests("/lib/libzad.so").at(0).target, "/lib/libzad.so?version=2");
    EXPECT_EQ(m_server.requests("/poker").at(0).header("Cache-Control"), "max-age=0");

    // A second run finds everything in place: only the list is fetched, no file count.
    m_recorder.reset();
    runEngine();
    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
    EXPECT_TRUE(m_recorder.fileCounts.empty());
    // The server counts requests over both runs, so one request for poker means the second run did
    // not fetch it, and two for the list mean one in each run.
    EXPECT_EQ(m_server.requests("/poker").size(), 1u);
    EXPECT_EQ(m_server.requests("/content/Loader.ini").size(), 2u);
}

TEST_F(LoadThreadTest, RejectedPingEndsTheRunBeforeTheList)
{
    m_tree.serve(m_server);
    // Starts like an accepted answer but is not one: a prefix of "ok" must not be enough.
    m_server.route("/ping", HttpAnswer::respond(200, "okay"));
    runEngine(settings(), m_server.url("/"), m_server.url("/ping"));
    EXPECT_EQ(m_recorder.finishes,
              (std::vector<std::pair<int, std::string>>{{6, "The operation failed."}}));
    EXPECT_TRUE(m_server.requests("/content/Loader.ini").empty());
    // A failed ping puts the retry question once, and the recorder's refusal ends the run.
    EXPECT_EQ(m_recorder.retryQuestions, 1);

    // An answer is read to 64 KiB at most, however it would end.
    m_recorder.reset();
    // Two letters and 70 KiB of blanks make 71,682 bytes, over the limit of 65,536.
    m_server.route("/ping", HttpAnswer::respond(200, "OK" + std::string(70 * 1024, ' ')));
    runEngine(settings(), m_server.url("/"), m_server.url("/ping"));
    EXPECT_EQ(lastFinish().first, 6);
    EXPECT_TRUE(m_server.requests("/content/Loader.ini").empty());

    // A missing ping address shows its status, the address taken out of any text.
    m_recorder.reset();
    m_server.route("/ping", HttpAnswer::respond(404, "no"));
    runEngine(settings(), m_server.url("/"), m_server.url("/ping"));
    EXPECT_EQ(lastFinish(), std::make_pair(6, std::string("The update server refused ping (HTTP 404).")));

    // No ping address: no state-1 report at all.
    m_recorder.reset();
    // The tree has been published since the start of the test, so without the ping this run goes
    // through to the end.
    runEngine();
    ASSERT_FALSE(m_recorder.steps.empty());
    EXPECT_EQ(m_recorder.steps.front(), std::make_pair(2, 1));
    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
}

TEST_F(LoadThreadTest, NoMoreThanFiveDownloadsAtOnce)
{
    for (int i = 1; i <= 7; ++i)
        m_tree.addFile("Content", "f" + std::to_string(i) + ".bin", i, "file " + std::to_string(i));
    m_tree.serve(m_server);
    for (int i = 1; i <= 7; ++i)
    {
        const std::string path = "/content/f" + std::to_string(i) + ".bin";
        // Replaces the immediate answers that serve() set up. A late answer is held until
        // releaseLate(), so each download keeps its place in the pool while requests are counted.
        m_server.route(path, HttpAnswer::late(200, "file " + std::to_string(i)));
    }
    // Counts the requests that have arrived, not the answers, so a download that is being held is
    // included.
    const auto fileRequests = [&]
    {
        std::size_t count = 0;
        for (int i = 1; i <= 7; ++i)
            count += m_server.requests("/content/f" + std::to_string(i) + ".bin").size();
        return count;
    };
    runEngine(settings(), m_server.url("/"), std::string(),
              [&](CLoadThread&)
              {
                  ASSERT_TRUE(zad::test::spinUntil([&] { return fileRequests() == 5; }, 20000));
                  // The pool is full: nothing more starts while all five are held.
                  zad::test::spinUntil([] { return false; }, 500);
                  EXPECT_EQ(fileRequests(), 5u);
                  // One answer frees one place, and only one.
                  m_server.releaseLate("/content/f1.bin");
                  ASSERT_TRUE(zad::test::spinUntil([&] { return fileRequests() == 6; }, 20000));
                  zad::test::spinUntil([] { return false; }, 500);
                  EXPECT_EQ(fileRequests(), 6u);
                  // New routes come before the release. The seventh file has not been asked for
                  // yet; were its route still late, its request could arrive after releaseLate()
                  // and be held with nobody left to free it.
                  for (int i = 2; i <= 7; ++i)
                      m_server.route("/content/f" + std::to_string(i) + ".bin",
                                     HttpAnswer::respond(200, "file " + std::to_string(i)));
                  m_server.releaseLate();
              });
    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
    // Seven files and the list itself, which counts here because no installed list names it with
    // the same number.
    EXPECT_EQ(m_recorder.fileCounts, std::vector<int>{8});
    ASSERT_EQ(m_recorder.filesDone.size(), 7u);
    // Seven reports for a count of eight: the number done has to rise each time and end at 8, so
    // one of the numbers passes without a report of its own.
    int previous = 0;
    for (const auto& [name, done, count] : m_recorder.filesDone)
    {
        EXPECT_EQ(count, 8);
        EXPECT_GT(done, previous) << name;
        previous = done;
    }
    EXPECT_EQ(previous, 8);
    ASSERT_FALSE(m_recorder.slotReports.empty());
    for (const auto& [state, name, slot, count] : m_recorder.slotReports)
    {
        EXPECT_EQ(state, 3);
        EXPECT_EQ(name.substr(0, 1), "f") << "shown without its folder";
        // Slots are numbered from 0, so with at most five in use the highest slot is 4.
        EXPECT_LT(slot, count);
        EXPECT_LE(count, 5);
    }
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(readFile(content() + "f" + std::to_string(i) + ".bin"), "file " + std::to_string(i));
}

TEST_F(LoadThreadTest, CancelEndsAStalledListOrFileWithinOnePoll)
{
    for (const bool stallList : {true, false})
    {
        SCOPED_TRACE(stallList ? "list" : "file");
        m_recorder.reset();
        // A tree for each pass, published on the shared server. In the second pass this also puts
        // the list's route, stalled in the first, back to a real answer.
        UpdateTree tree;
        tree.addFile("Content", "big.bin", 1, std::string(100, 'b'));
        tree.serve(m_server);
        const std::string stalled = stallList ? "/content/Loader.ini" : "/content/big.bin";
        // Must follow serve(), which would otherwise put the normal answer back on this path.
        m_server.route(stalled, HttpAnswer::never());
        const std::size_t before = m_server.requests(stalled).size();
        CUpdateEngineSettings engineSettings = settings();
        // settings() holds the key of m_tree, but the list is signed by the local tree.
        engineSettings.publicKey = tree.publicKey();
        const auto snapshotBefore = snapshot();
        std::chrono::steady_clock::time_point cancelled;
        std::chrono::steady_clock::time_point ended;
        runEngine(engineSettings, m_server.url("/"), std::string(),
                  [&](CLoadThread& engine)
                  {
                      ASSERT_TRUE(zad::test::spinUntil(
                          [&] { return m_server.requests(stalled).size() > before; }, 20000));
                      // The clock starts only once the server has the request, so the engine is
                      // known to be waiting for an answer that will never come. The end is
                      // measured in here too, before the polling and joining in runEngine() can
                      // add to it.
                      cancelled = std::chrono::steady_clock::now();
                      engine.cancel();
                      zad::test::spinUntil([&] { return !engine.isRunning(); }, 20000);
                      ended = std::chrono::steady_clock::now();
                  });
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - cancelled).count(), 1000);
        EXPECT_EQ(lastFinish(), std::make_pair(7, std::string()));
        // A cancelled run ends with 7 and no text, and does not ask whether to try again.
        EXPECT_EQ(m_recorder.retryQuestions, 0);
        EXPECT_EQ(snapshot(), snapshotBefore) << "no temporary file stays";
    }
}

TEST_F(LoadThreadTest, NewerMajorVersionAsksToInstallWithoutRetry)
{
    installOldTree();
    // The installed list says Major=3, so 4 is a program the engine does not install as an update.
    // It ends with 7 and a question in the text.
    m_tree.setVersion("Version", "Major", 4);
    m_tree.serve(m_server);
    runEngine();
    // The bare key appears because localise returns a key it does not know unchanged; the second
    // run supplies a text and shows that %1 is filled in.
    EXPECT_EQ(lastFinish(), std::make_pair(7, std::string("common-string.ask-install-new-version")));
    EXPECT_EQ(m_recorder.retryQuestions, 0);

    m_recorder.reset();
    CUpdateEngineSettings engineSettings = settings();
    engineSettings.localise = [](const std::string& key)
    { return key == "common-string.ask-install-new-version" ? std::string("Install %1 now?") : key; };
    runEngine(engineSettings, m_server.url("/"));
    EXPECT_EQ(lastFinish(), std::make_pair(7, std::string("Install Vantor Poker now?")));
}

// Bad answers of every kind: the run fails with a text and the installed tree stays byte for byte.
TEST_F(LoadThreadTest, BadInputLeavesTheInstallationAsItWas)
{
    const struct Case
    {
        const char* what;
        // Runs after the tree is filled and the server is up, but before the engine starts. It has
        // to publish the tree or the list itself, and may change the key, the limits or the
        // address.
        std::function<void(UpdateTree&, HttpServer&, CUpdateEngineSettings&, std::string& address)> prepare;
        // The exact text expected. An empty one stands for wording left open: the text must still
        // be there, and free of addresses, folders and string keys.
        std::string text;
        int installedSerial;
    } cases[] = {
        {"wrong hash",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // Just as long as the signed "new program", eleven bytes each, so the size agrees and
             // only the hash can tell them apart.
             tree.tamper("App", "poker", "new-program");
             tree.serve(server);
         },
         "The download of poker does not match its signed hash and size", 5},
        {"oversized body",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // Twenty bytes where eleven are signed.
             tree.tamper("App", "poker", "new program and more");
             tree.serve(server);
         },
         "", 5},
        {"empty body",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.tamper("App", "poker", "");
             tree.serve(server);
         },
         "", 5},
        {"wrong signature",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.serve(server);
             // Set after serve() so that it replaces the true signature; the list itself stays as
             // it was.
             server.route("/content/Loader.ini.sig", HttpAnswer::respond(200, std::string(64, '\0')));
         },
         "The update list's signature does not verify.", 5},
        {"another key",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings& settings, std::string&)
         {
             tree.serve(server);
             // The list and its signature belong together, but the engine is given the key of an
             // unrelated tree.
             settings.publicKey = UpdateTree().publicKey();
         },
         "The update list's signature does not verify.", 5},
        {"no signature",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.serve(server);
             server.route("/content/Loader.ini.sig", HttpAnswer::respond(404, ""));
         },
         "The update server refused content/Loader.ini.sig (HTTP 404).", 5},
        {"older list",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // The installed serial for this case is 7, against 4 in the list.
             tree.setVersion("Version", "Serial", 4);
             tree.serve(server);
         },
         "The update list is older than the installed one.", 7},
        {"http address",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string& address)
         {
             tree.serve(server);
             // The same server and port under another scheme. Unlike a service that is not
             // reached, this must not offer a retry.
             address = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
         },
         "", 5},
        {"redirect to http",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.serve(server);
             // The expected text names the 301 itself, which shows that the redirect is treated as
             // a refusal and not followed.
             server.route(
                 "/content/Loader.ini",
                 HttpAnswer::respond(301, "", {{"Location", "http://127.0.0.1:1/content/Loader.ini"}}));
         },
         "The update server refused Loader.ini (HTTP 301).", 5},
        {"a list whose head never ends",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.serve(server);
             server.route("/content/Loader.ini", HttpAnswer::endlessHead());
         },
         "The update server sent more than allowed for Loader.ini.", 5},
        {"hostile name",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // The entry is unsigned as well, yet the text complains of the folder: the name is
             // judged before the missing signature, compared with the case "unsigned file" below.
             tree.addUnsignedEntry("App", "..\\..\\evil", 1);
             tree.serve(server);
         },
         "The update list names a file outside its folder: ..\\..\\evil", 5},
        {"package beyond the compression limit",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // Four MiB of one repeated byte shrink to a tiny package, so the ratio is far beyond
             // that of ordinary files.
             tree.addZip("App", "bomb.zip", 1, {{"bomb/zeros", std::string(4 << 20, '\0')}});
             tree.serve(server);
         },
         "", 5},
        {"control byte in a name",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // The raw byte must not reach the text: the player reads the four characters \x07 in
             // its place.
             tree.addUnsignedEntry("App", "bell\x07", 1);
             tree.serve(server);
         },
         "The update list names a file outside its folder: bell\\x07", 5},
        {"unsigned file",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             tree.addUnsignedEntry("App", "extra", 1);
             tree.serve(server);
         },
         "The update list does not sign extra.", 5},
        {"hostile zip entry",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // The first entry is harmless and comes before the bad one. The snapshot check
             // requires that it does not stay either, so one bad entry refuses the whole package.
             tree.addZip("App", "pack.zip", 1, {{"pack/ok.txt", "ok"}, {"../../escape.txt", "evil"}});
             tree.serve(server);
         },
         "", 5},
        {"over the ceiling",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings& settings, std::string&)
         {
             tree.serve(server);
             // The two files of the tree, "new program" and "fresh", come to 16 bytes.
             settings.maxTotalBytes = 5;
         },
         "The update is larger than 5 bytes.", 5},
        {"no content",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // Signed with the right key, so the signature holds and the refusal rests on the list
             // having no [Content] section.
             const std::string list = "[Version]\nMajor=3\nSerial=9\n[App]\npoker=9\n";
             server.route("/content/Loader.ini", HttpAnswer::respond(200, list));
             server.route("/content/Loader.ini.sig", HttpAnswer::respond(200, tree.sign(list)));
         },
         "The update server's answer is not a valid update list.", 5},
        {"malformed signed line",
         [](UpdateTree& tree, HttpServer& server, CUpdateEngineSettings&, std::string&)
         {
             // The list is signed again with the extra line in it. A valid signature does not
             // excuse a line that cannot be read.
             const std::string list = tree.list() + "App/poker=zz 1 644\n";
             server.route("/content/Loader.ini", HttpAnswer::respond(200, list));
             server.route("/content/Loader.ini.sig", HttpAnswer::respond(200, tree.sign(list)));
         },
         "", 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Written again for every case, with the serial the case needs, and before the snapshot
        // that the end of the loop compares with.
        installOldTree(c.installedSerial);
        const auto before = snapshot();
        // Tree and server are made anew for each case, so a tampered file or a replaced route does
        // not reach the next one. By default the list is good and newer than the installed one;
        // prepare() spoils one thing.
        UpdateTree tree;
        tree.setVersion("Version", "Major", 3);
        tree.setVersion("Version", "Serial", 6);
        tree.addFile("App", "poker", 2, "new program", 0755);
        tree.addFile("Content", "fresh.txt", 1, "fresh");
        HttpServer server(HttpAnswer::respond(404, ""),
                          zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
        CUpdateEngineSettings engineSettings = settings();
        // Set before prepare(), which may replace it with a key that does not fit.
        engineSettings.publicKey = tree.publicKey();
        std::string address = server.url("/");
        c.prepare(tree, server, engineSettings, address);
        m_recorder.reset();
        runEngine(engineSettings, address);
        ASSERT_EQ(m_recorder.finishes.size(), 1u);
        EXPECT_EQ(m_recorder.finishes[0].first, 6) << m_recorder.finishes[0].second;
        EXPECT_FALSE(m_recorder.finishes[0].second.empty());
        if (!c.text.empty())
        {
            EXPECT_EQ(m_recorder.finishes[0].second, c.text);
        }
        EXPECT_EQ(m_recorder.finishes[0].second.find(address), std::string::npos)
            << "the address is left out";
        EXPECT_EQ(m_recorder.finishes[0].second.find(m_root), std::string::npos) << "no folder of the player's";
        EXPECT_FALSE(looksLikeKey(m_recorder.finishes[0].second)) << m_recorder.finishes[0].second;
        EXPECT_FALSE(m_lastRetryable) << "the same answer comes again: no retry is offered";
        EXPECT_EQ(snapshot(), before);
    }
}

// Only a service that was not reached, or was too busy to answer, is worth another try.
TEST_F(LoadThreadTest, OnlyAnUnreachedServiceOffersARetry)
{
    const zad::test::RefusingPort refusing;
    const struct Case
    {
        const char* what;
        std::function<std::string(HttpServer&)> prepare;
        // When empty, only the opening words are checked, because the reason in the brackets is
        // left open.
        std::string text;
        bool retryable;
    } cases[] = {
        {"no server",
         [&refusing](HttpServer&) { return refusing.url("/"); },
         "The update server cannot be reached (Connection refused).", true},
        {"busy",
         [this](HttpServer& server)
         {
             m_tree.serve(server);
             server.route("/content/Loader.ini", HttpAnswer::respond(503, ""));
             return server.url("/");
         },
         "The update server is busy (HTTP 503).", true},
        {"reset in the body",
         [this](HttpServer& server)
         {
             m_tree.serve(server);
             // The connection breaks after the head and a first piece of the list. This counts as
             // a service not reached, not as a bad list, and so can be tried again.
             server.route("/content/Loader.ini", HttpAnswer::resetAfter(200, "[Version]\n"));
             return server.url("/");
         },
         "", true},
        {"not found",
         [this](HttpServer& server)
         {
             // A 404 is a definite answer: asking again would bring the same, so no retry is
             // offered, unlike with 503.
             m_tree.serve(server);
             server.route("/content/Loader.ini", HttpAnswer::respond(404, ""));
             return server.url("/");
         },
         "The update server refused Loader.ini (HTTP 404).", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HttpServer server(HttpAnswer::respond(404, ""), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
        const std::string address = c.prepare(server);
        m_recorder.reset();
        runEngine(settings(), address);
        ASSERT_EQ(m_recorder.finishes.size(), 1u);
        EXPECT_EQ(m_recorder.finishes[0].first, 6);
        if (!c.text.empty())
            EXPECT_EQ(m_recorder.finishes[0].second, c.text);
        else
            EXPECT_EQ(m_recorder.finishes[0].second.rfind("The update server cannot be reached (", 0), 0u)
                << m_recorder.finishes[0].second;
        EXPECT_FALSE(looksLikeKey(m_recorder.finishes[0].second)) << m_recorder.finishes[0].second;
        EXPECT_EQ(m_lastRetryable, c.retryable);
    }
}

// A link standing at a download's temporary name (planted, or left by anything else) is removed,
// never written through: the server's bytes stay inside the installation, before any check.
TEST_F(LoadThreadTest, ALinkAtADownloadsTemporaryNameIsNeverWrittenThrough)
{
    const std::string outside = m_root + "outside/";
    fs::create_directories(outside);
    writeFile(outside + "victim", "keep");
    writeFile(outside + "second-name", "keep too");
    m_tree.addFile("App", "poker", 2, "new program", 0755);
    m_tree.addFile("Content", "news.txt", 1, "news");
    m_tree.addZip("App", "pack.zip", 1, {{"pack/readme.txt", "packed"}, {"pack/other.txt", "other"}});
    m_tree.serve(m_server);
    // This link leads to an existing file, which would be overwritten. The next two lead to names
    // that do not exist, where writing through would create a file outside.
    fs::create_symlink(outside + "victim", application() + "poker.tmp.downloading");
    fs::create_symlink(outside + "list", content() + "Loader.ini.tmp.downloading");
    fs::create_symlink(outside + "news", content() + "news.txt.tmp.downloading");
    // A package's entries are staged beside their places: a link and a second name of a file
    // outside stand there.
    fs::create_directories(application() + "pack");
    fs::create_symlink(outside + "packed", application() + "pack/readme.txt.staged");
    // A hard link is no symbolic link and looks like an ordinary file. Truncating it in place
    // would change second-name too, so the name has to be removed before the staged file is
    // written.
    fs::create_hard_link(outside + "second-name", application() + "pack/other.txt.staged");

    runEngine();
    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
    EXPECT_EQ(readFile(outside + "victim"), "keep");
    EXPECT_EQ(readFile(outside + "second-name"), "keep too");
    // symlink_status() looks at the name itself without following it, so this proves that nothing
    // was created there at all.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside + "packed")));
    EXPECT_EQ(readFile(application() + "pack/readme.txt"), "packed");
    EXPECT_EQ(readFile(application() + "pack/other.txt"), "other");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside + "list")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside + "news")));
    EXPECT_EQ(readFile(application() + "poker"), "new program");
    EXPECT_EQ(readFile(content() + "news.txt"), "news");
    EXPECT_EQ(readFile(content() + "Loader.ini"), m_tree.list());
    // Renaming a planted link into place would leave the right bytes readable through a link, so
    // the installed names themselves are checked.
    for (const std::string& installed : {application() + "poker", content() + "news.txt", content() + "Loader.ini"})
        EXPECT_FALSE(fs::is_symlink(installed)) << installed;
    for (const auto& entry : fs::recursive_directory_iterator(m_root))
        EXPECT_EQ(entry.path().string().find(".downloading"), std::string::npos) << entry.path();
}

// An update's file takes the moment it arrived, not the server's date: the installation's own
// copies, judged by their dates at the next start, never pass for newer.
TEST_F(LoadThreadTest, AnUpdatesFileKeepsTheMomentItArrived)
{
    m_tree.addFile("Content", "news.txt", 1, "news");
    m_tree.serve(m_server);
    // Only the date differs from what serve() published; the bytes still fit the signed hash and
    // the file is accepted.
    m_server.route("/content/news.txt",
                   HttpAnswer::respond(200, "news", {{"Last-Modified", "Mon, 01 Jan 1990 00:00:00 GMT"}}));
    // An hour's margin covers differences between the clock and the file system's time stamps, and
    // is still far later than the server's date.
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
    runEngine();
    ASSERT_EQ(lastFinish(), std::make_pair(5, std::string()));
    EXPECT_GT(fs::last_write_time(content() + "news.txt"), before);
}

TEST_F(LoadThreadTest, NoSymbolicLinkIsFollowed)
{
    const std::string outside = m_root + "outside/";
    fs::create_directories(outside);
    // The folder in which the new library belongs is itself a link, so a plain write to
    // lib/libzad.so would land in outside.
    fs::create_directory_symlink(outside, application() + "lib");
    m_tree.addFile("App", "lib\\libzad.so", 1, "library");
    m_tree.serve(m_server);
    runEngine();
    ASSERT_EQ(m_recorder.finishes.size(), 1u);
    EXPECT_EQ(m_recorder.finishes[0].first, 6);
    EXPECT_NE(m_recorder.finishes[0].second.find("symbolic link"), std::string::npos)
        << m_recorder.finishes[0].second;
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(m_server.requests("/lib/libzad.so").empty()) << "refused before it is fetched";
}

TEST_F(LoadThreadTest, RunningProgramIsReplaced)
{
    const std::string program = application() + "poker";
    // A real executable is needed, because Linux refuses to open a running program for writing.
    // The update can succeed only by putting a new file in its place.
    fs::copy_file("/bin/sleep", program);
    ::chmod(program.c_str(), 0755);
    // This installed list has no [Version] section at all, and the update must go ahead all the
    // same.
    writeFile(content() + "Loader.ini", "[Content]\nLoader.ini=1\n[App]\npoker=1\n");
    pid_t pid = 0;
    char arg0[] = "poker";
    // Thirty seconds of sleep, meant to outlast the update so that the program is still running
    // when it is replaced.
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);

    m_tree.addFile("App", "poker", 2, "#!/bin/sh\necho new\n", 0755);
    m_tree.serve(m_server);
    runEngine();

    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
    EXPECT_EQ(readFile(program), "#!/bin/sh\necho new\n");
    EXPECT_EQ(modeOf(program), 0755u);
    // Signal 0 delivers nothing and only asks whether the process exists. The child is then killed
    // and waited for, so that it does not outlive the test.
    EXPECT_EQ(::kill(pid, 0), 0) << "the old program runs on";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST_F(LoadThreadTest, FailedRenameHalfwayRollsBack)
{
    installOldTree();
    writeFile(application() + "a", "old a");
    writeFile(application() + "b", "old b");
    // A folder in the place of "c": its rename fails after "a" and "b" are in.
    writeFile(application() + "c/inside", "kept");
    const auto before = snapshot();
    m_tree.setVersion("Version", "Major", 3);
    // Newer than the installed serial 5 and of the same major version, so the run gets past the
    // list checks and fails at the rename.
    m_tree.setVersion("Version", "Serial", 6);
    m_tree.addFile("App", "a", 2, "new a");
    m_tree.addFile("App", "b", 2, "new b");
    m_tree.addFile("App", "c", 2, "new c");
    m_tree.addFile("App", "poker", 2, "new program");
    m_tree.serve(m_server);
    runEngine();
    ASSERT_EQ(m_recorder.finishes.size(), 1u);
    EXPECT_EQ(m_recorder.finishes[0].first, 6);
    // The file is named as the list names it, without the player's folders.
    EXPECT_EQ(m_recorder.finishes[0].second.rfind("Cannot install c: ", 0), 0u) << m_recorder.finishes[0].second;
    // The system's reason after the colon is left open, but it must not bring the full path into
    // the text.
    EXPECT_EQ(m_recorder.finishes[0].second.find(m_root), std::string::npos) << m_recorder.finishes[0].second;
    EXPECT_EQ(snapshot(), before) << "a and b back, Loader.ini untouched, nothing staged left";
}

TEST_F(LoadThreadTest, PendingEntriesCountOnlyWhenSigned)
{
    // Left by an earlier run: one matches the signed list exactly, one does not.
    writeFile(appData() + "update.filelist", "[App]\nkept=3\nforeign=1\n");
    // These bytes equal what the tree signs for kept below, so the leftover can be used as it is.
    writeFile(application() + "kept.tmp", "kept bytes");
    // Named by the pending list but absent from the signed one, so it must never be installed
    // under its final name.
    writeFile(application() + "foreign.tmp", "foreign bytes");
    writeFile(content() + "Loader.ini", "[Content]\nLoader.ini=1\n[App]\nkept=3\n");
    writeFile(application() + "kept", "older kept");
    m_tree.addFile("App", "kept", 3, "kept bytes");
    m_tree.serve(m_server);
    // The installed list says "kept" is current and on disk: it is not fetched again.
    runEngine();
    EXPECT_EQ(lastFinish(), std::make_pair(5, std::string()));
    EXPECT_TRUE(m_server.requests("/kept").empty());
    // The file held "older kept" and the server was not asked for it, so these bytes can only have
    // come from kept.tmp.
    EXPECT_EQ(readFile(application() + "kept"), "kept bytes");
    EXPECT_FALSE(fs::exists(application() + "foreign"));
    EXPECT_FALSE(fs::exists(appData() + "update.filelist"));
}

}  // namespace
}  // namespace zad_load_thread_test

}  // namespace Poker::cc
