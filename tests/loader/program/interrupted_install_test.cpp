// An installation killed at each point of its commit, then the client's start and the loader's:
// the client never runs while the installation may be mixed, and after the loader's start the
// installation is the old version or the new one, whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client_start.h"
#include "app/core_app_manager.h"
#include "loader/program/simple_app_manager.h"
#include "loader/signed_file_list.h"
#include "loader/update_installer.h"
#include "loader/update_signature.h"
#include "services/update_file_list.h"
#include "services/update_journal.h"
#include "tests/support/update_tree.h"
#include "tests/support/test_application.h"

// A process of these tests may be told to die at the n-th rename or unlink it makes (counted
// from 1): the client's own install is killed after each of its steps that way, whatever code
// takes them. Only a child process of a test sets it.
namespace zad_interrupted_install_test
{
std::atomic<int> g_killAtStep{0};
std::atomic<int> g_steps{0};

void stepTaken()
{
    if (g_killAtStep > 0 && ++g_steps == g_killAtStep)
        ::kill(::getpid(), SIGKILL);
}
}  // namespace zad_interrupted_install_test

extern "C" int rename(const char* from, const char* to)
{
    using Real = int (*)(const char*, const char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    zad_interrupted_install_test::stepTaken();
    return result;
}

extern "C" int unlink(const char* path)
{
    using Real = int (*)(const char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "unlink"));
    const int result = real(path);
    zad_interrupted_install_test::stepTaken();
    return result;
}

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_interrupted_install_test
{

namespace
{

namespace fs = std::filesystem;
using Poker::cc::CUpdateInstaller;
using Poker::cc::CUpdateJournal;
using zad::base::CStringUtf8;
using Step = CUpdateInstaller::CommitStep;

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
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

std::string s(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs body in a child process that ends on a SIGKILL at the stopAt-th point the installer
// reports (counted from 0), or with 0 when it gets past them all. Answers the points it reached.
int runKilledAt(int stopAt, const std::function<void(CUpdateInstaller&)>& body, CUpdateInstaller& installer)
{
    int reached = 0;
    installer.setCommitObserver(
        [&](Step, const std::string&)
        {
            if (reached++ == stopAt)
                ::kill(::getpid(), SIGKILL);
        });
    const pid_t child = ::fork();
    if (child == 0)
    {
        try
        {
            body(installer);
        }
        catch (...)
        {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    installer.setCommitObserver(nullptr);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return SIGKILL;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InterruptedInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(m_home.isValid());
        m_saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        m_runtime = m_home.path() + "/run";
        fs::create_directories(m_runtime.toStdString());
        ::chmod(m_runtime.toUtf8().constData(), 0700);
        m_program = m_home.path().toStdString() + "/program/";
        m_loader = std::make_unique<Poker::cc::CSimpleAppManager>(CStringUtf8(m_program.c_str()), m_runtime);
        m_folders = Poker::cc::UpdateFolders{m_loader->appDataPath(), m_loader->contentPath(),
                                             m_loader->applicationDirPath()};
        fs::create_directories(content());
        fs::create_directories(application());

        m_tree.setVersion("Version", "Major", 3);
        m_tree.setVersion("Version", "Serial", 6);
        m_tree.addFile("Content", "skins/base/res.xml", 2, "new res");
        m_tree.addFile("App", "poker", 2, "new program", 0755);
        m_tree.addFile("App", "lib/libzad.so", 2, "new lib");
        m_tree.addZip("App", "pack.zip", 2, {{"pack/a.txt", "new a"}, {"pack/b.txt", "new b"}});
        std::string error;
        ASSERT_TRUE(m_signed.read(m_tree.list(), 100, error)) << error;
    }

    void TearDown() override { qputenv("XDG_DATA_HOME", m_saved); }

    std::string appData() const { return s(m_folders.appData); }
    std::string content() const { return s(m_folders.content); }
    std::string application() const { return s(m_folders.application); }

    // The installed files, by path, in the old version and in the new.
    std::map<std::string, std::string> version(bool fresh) const
    {
        return {{content() + "Loader.ini",
                 fresh ? m_tree.list()
                       : std::string(
                             "[Version]\nMajor=3\nSerial=5\n[Content]\nLoader.ini=1\nskins/base/res.xml=1\n"
                             "skins/base/old.xml=1\n")},
                {content() + "skins/base/res.xml", fresh ? "new res" : "old res"},
                // Listed by the old version only: the new one deletes it.
                {content() + "skins/base/old.xml", fresh ? "<none>" : "old only"},
                {application() + "poker", fresh ? "new program" : "old program"},
                {application() + "lib/libzad.so", fresh ? "new lib" : "old lib"},
                {application() + "pack/a.txt", fresh ? "new a" : "old a"},
                {application() + "pack/b.txt", fresh ? "new b" : "old b"}};
    }

    // The old version installed, the new one fetched beside it.
    void prepare()
    {
        fs::remove_all(content());
        fs::remove_all(application());
        fs::remove(CUpdateJournal::pathIn(appData()));
        for (const auto& [path, bytes] : version(false)) writeFile(path, bytes, path.find("poker") != std::string::npos ? 0755 : 0644);
        writeFile(content() + "Loader.ini.tmp", m_tree.list());
        writeFile(content() + "skins/base/res.xml.tmp", m_tree.bytes("Content", "skins/base/res.xml"));
        for (const char* name : {"poker", "lib/libzad.so", "pack.zip"})
            writeFile(application() + name + ".tmp", m_tree.bytes("App", name));
    }

    void install(CUpdateInstaller& installer) const
    {
        // What the loader's run deletes: the old list's content files the new one lacks.
        Poker::cc::UpdateSectionMap local;
        Poker::cc::UpdateSectionMap remote;
        Poker::cc::UpdateSectionMap versions;
        Poker::cc::CUpdateFileList::readUpdateFileList(CStringUtf8((content() + "Loader.ini").c_str()), local,
                                                       versions);
        Poker::cc::CUpdateFileList::readUpdateFileList(CStringUtf8((content() + "Loader.ini.tmp").c_str()),
                                                       remote, versions);
        Poker::cc::UpdateSectionMap toFetch;
        toFetch[CStringUtf8("Content")].emplace(CStringUtf8("Loader.ini"), 1);
        toFetch[CStringUtf8("Content")].emplace(CStringUtf8("skins/base/res.xml"), 2);
        for (const char* name : {"poker", "lib/libzad.so", "pack.zip"})
            toFetch[CStringUtf8("App")].emplace(CStringUtf8(name), 2);
        installer.install(toFetch, m_signed, Poker::cc::CUpdateSignature::sha256(m_tree.list()),
                          installer.staleContent(local, remote));
    }

    // Which version every installed file is of: "old", "new" or "mixed".
    std::string installed() const
    {
        int fresh = 0;
        int old = 0;
        const auto now = version(true);
        const auto before = version(false);
        for (const auto& [path, bytes] : now)
        {
            const std::string found = readFile(path);
            fresh += found == bytes;
            old += found == before.at(path);
        }
        if (fresh == static_cast<int>(now.size()))
            return "new";
        return old == static_cast<int>(now.size()) ? "old" : "mixed";
    }

    std::vector<std::string> leftOver(const char* suffix) const
    {
        std::vector<std::string> found;
        for (const std::string& folder : {content(), application()})
        {
            for (const auto& entry : fs::recursive_directory_iterator(folder))
            {
                const std::string path = entry.path().string();
                if (path.size() > std::strlen(suffix) && path.compare(path.size() - std::strlen(suffix),
                                                                       std::string::npos, suffix) == 0)
                    found.push_back(path);
            }
        }
        return found;
    }

    // The client's own start over the installation, its steps recorded.
    std::pair<Poker::cc::ClientStartResult, std::vector<std::string>> startTheClient()
    {
        Poker::cc::CCoreAppManager client(CStringUtf8(m_program.c_str()), m_runtime);
        std::vector<std::string> steps;
        Poker::cc::ClientStartSteps recorded;
        recorded.installCrashHandler = [&](const CStringUtf8&, const CStringUtf8&) { steps.push_back("crash handler"); };
        recorded.setRestartOnCrash = [&](bool on) { steps.push_back(on ? "restart 1" : "restart 0"); };
        recorded.rotateLogs = [&](const CStringUtf8&) { steps.push_back("rotate"); };
        recorded.offerCrashUpload = [&](int, const char* const*, const CStringUtf8&, const CStringUtf8&)
        { steps.push_back("upload"); };
        recorded.findLaunchToken = [&](int, const char* const*, bool, Poker::cc::CCoreAppManager&)
        {
            steps.push_back("token");
            return false;
        };
        recorded.startLoader = [&](Poker::cc::CCoreAppManager&) { steps.push_back("loader"); };
        const char* arguments[] = {"VantorPoker", "-s=token"};
        const Poker::cc::ClientStartResult result = Poker::cc::startClient(client, 2, arguments, recorded);
        return {result, steps};
    }

    QTemporaryDir m_home;
    QByteArray m_saved;
    QString m_runtime;
    std::string m_program;
    std::unique_ptr<Poker::cc::CSimpleAppManager> m_loader;
    Poker::cc::UpdateFolders m_folders;
    zad::test::UpdateTree m_tree;
    Poker::cc::CSignedFileList m_signed;
};

TEST_F(InterruptedInstallTest, AKillAtEachPointOfTheCommitLeavesTheOldVersionOrTheNewAfterTheLoadersStart)
{
    // Six renames: the library, the package's two entries, the program, the skin file, the list;
    // then the file the new list no longer names goes.
    const std::vector<Step> points = {Step::kStaged,        Step::kJournalWritten, Step::kRenamed,
                                      Step::kRenamed,       Step::kRenamed,        Step::kRenamed,
                                      Step::kRenamed,       Step::kRenamed,        Step::kRemoved,
                                      Step::kFoldersSynced, Step::kJournalRemoved, Step::kDone};
    {
        prepare();
        std::vector<Step> reported;
        CUpdateInstaller installer(m_folders);
        installer.setCommitObserver([&](Step step, const std::string&) { reported.push_back(step); });
        install(installer);
        ASSERT_EQ(reported, points) << "the table below covers every point";
    }
    for (int stopAt = 0; stopAt <= static_cast<int>(points.size()); ++stopAt)
    {
        SCOPED_TRACE("killed at point " + std::to_string(stopAt));
        prepare();
        CUpdateInstaller installer(m_folders);
        const int ended = runKilledAt(stopAt, [this](CUpdateInstaller& in) { install(in); }, installer);
        const bool killed = stopAt < static_cast<int>(points.size());
        ASSERT_EQ(ended, killed ? SIGKILL : 0);
        // The journal stands from its writing to its removal, and only then may files be mixed.
        const bool journal = stopAt >= 1 && stopAt <= 9;
        EXPECT_EQ(CUpdateJournal::stands(appData()), journal);
        if (!journal)
        {
            EXPECT_EQ(installed(), stopAt == 0 ? "old" : "new");
        }

        // Without a journal the client would start as ever (tests/app).
        if (journal)
        {
            const auto [result, steps] = startTheClient();
            EXPECT_EQ(result, Poker::cc::ClientStartResult::InstallUnfinished);
            EXPECT_EQ(steps, (std::vector<std::string>{"crash handler", "restart 0", "loader"}))
                << "nothing of the installation is read";
        }

        m_loader->finishInterruptedInstall();
        EXPECT_FALSE(CUpdateJournal::stands(appData()));
        EXPECT_EQ(installed(), stopAt == 0 ? "old" : "new");
        EXPECT_TRUE(leftOver(".replaced").empty());
        if (stopAt != 0)
        {
            EXPECT_TRUE(leftOver(".staged").empty());
            EXPECT_EQ(readFile(application() + "poker"), "new program");
            struct stat status = {};
            ASSERT_EQ(::stat((application() + "poker").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0755u) << "the program stays runnable";
        }
    }
}

TEST_F(InterruptedInstallTest, TheLoadersFinishKilledOnItsWayIsFinishedByTheNextStart)
{
    // The commit is killed after two of its renames; the finish after each of its own points.
    const int afterTwoRenames = 3;
    for (int stopAt = 0; stopAt <= 8; ++stopAt)
    {
        SCOPED_TRACE("the finish killed at point " + std::to_string(stopAt));
        prepare();
        CUpdateInstaller installer(m_folders);
        ASSERT_EQ(runKilledAt(afterTwoRenames, [this](CUpdateInstaller& in) { install(in); }, installer), SIGKILL);
        ASSERT_EQ(installed(), "mixed");
        const int ended =
            runKilledAt(stopAt, [](CUpdateInstaller& in) { in.finishInterruptedCommit(); }, installer);
        EXPECT_EQ(ended, stopAt < 8 ? SIGKILL : 0);
        // The finish's points: four renames, the stale file deleted, the folders synced (the second
        // names gone), the journal removed, the end.
        EXPECT_EQ(CUpdateJournal::stands(appData()), stopAt <= 5);
        if (CUpdateJournal::stands(appData()))
        {
            EXPECT_EQ(startTheClient().first, Poker::cc::ClientStartResult::InstallUnfinished);
        }
        m_loader->finishInterruptedInstall();
        EXPECT_FALSE(CUpdateJournal::stands(appData()));
        EXPECT_EQ(installed(), "new");
        EXPECT_TRUE(leftOver(".replaced").empty());
    }
}

// The client's own install of pending files ("update.filelist", as an earlier loader left it)
// killed after each of its renames and deletions: the next start (the client, which starts the
// loader while the journal stands, the loader's finish, then the client's own install again)
// leaves the new version whole. It once renamed file after file with no journal, and a kill in a
// package left its entries part old and part new for good.
TEST_F(InterruptedInstallTest, AKillAtEachStepOfTheClientsOwnInstallIsHealedByTheNextStart)
{
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> files = {
        {application() + "poker", {"old program", "new program"}},
        {application() + "lib/libzad.so", {"old lib", "new lib"}},
        {application() + "pack/a.txt", {"old a", "new a"}},
        {application() + "pack/b.txt", {"old b", "new b"}},
        {content() + "skins/base/res.xml", {"old res", "new res"}},
    };
    const auto prepareClient = [&]
    {
        fs::remove_all(content());
        fs::remove_all(application());
        fs::remove(CUpdateJournal::pathIn(appData()));
        for (const auto& [path, bytes] : files) writeFile(path, bytes.first, 0644);
        writeFile(content() + "skins/base/res.xml.tmp", "new res");
        writeFile(application() + "poker.tmp", "new program");
        writeFile(application() + "lib/libzad.so.tmp", "new lib");
        writeFile(application() + "pack.zip.tmp",
                  zad::test::UpdateTree::zip({{"pack/a.txt", "new a"}, {"pack/b.txt", "new b"}}));
        writeFile(appData() + "update.filelist",
                  "[App]\npoker=2\nlib/libzad.so=2\npack.zip=2\n[Content]\nskins/base/res.xml=2\n");
    };
    const auto clientInstall = [this]
    { Poker::cc::CUpdateFileList(m_folders, [](std::int64_t) {}).processUpdateFileList(); };
    const auto fresh = [&]
    {
        std::string found;
        for (const auto& [path, bytes] : files)
        {
            const std::string now = readFile(path);
            found += now == bytes.second ? "new " : now == bytes.first ? "old " : "<" + now + "> ";
        }
        return found;
    };
    const std::string allNew = "new new new new new ";

    // The steps of a whole install, counted in a child that is not stopped.
    prepareClient();
    const auto countSteps = [&]
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            g_killAtStep = 1 << 30;
            clientInstall();
            ::_exit(g_steps < (1 << 8) ? g_steps.load() : 255);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int steps = countSteps();
    ASSERT_GT(steps, 5);
    ASSERT_EQ(fresh(), allNew);

    for (int stopAt = 1; stopAt <= steps; ++stopAt)
    {
        SCOPED_TRACE("killed at step " + std::to_string(stopAt) + " of " + std::to_string(steps));
        prepareClient();
        const pid_t child = ::fork();
        if (child == 0)
        {
            g_killAtStep = stopAt;
            clientInstall();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The next start: while a journal stands the client starts the loader, which finishes it.
        if (CUpdateJournal::stands(appData()))
        {
            EXPECT_EQ(startTheClient().first, Poker::cc::ClientStartResult::InstallUnfinished);
            m_loader->finishInterruptedInstall();
        }
        clientInstall();
        EXPECT_FALSE(CUpdateJournal::stands(appData()));
        EXPECT_EQ(fresh(), allNew);
        EXPECT_TRUE(leftOver(".staged").empty());
        EXPECT_TRUE(leftOver(".unpacking").empty());
        EXPECT_TRUE(leftOver(".replaced").empty());
    }
}

}  // namespace

}  // namespace zad_interrupted_install_test
