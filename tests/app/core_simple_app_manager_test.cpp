/*
 * Starts the application's manager inside a temporary home and checks which steps run, what lands
 * on disk and how failures surface. The fixture points the data and settings folders, the program
 * folder and the guard's runtime folder into that home, so the user's own files stay out of it. A
 * recording subclass notes the order of the start steps and lets the real string, content and font
 * steps run. The later tests skip the full start and call the content copy directly, setting file
 * times, serials and links beforehand to see which side wins.
 */
#include "app/core_simple_app_manager.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_simple_app_manager_test
{

namespace
{

using Poker::cc::CCoreSimpleAppManager;
using Poker::cc::CSingleInstanceGuard;
using zad::base::CStringUtf8;

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// Creates the parent folders and replaces earlier text. Without a valid `modified` the file keeps
// the time of writing. The assertions here end this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& text, const QDateTime& modified = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // Buffered text has to reach the file before its time is set; a write on closing would move
    // the time to now again.
    file.flush();
    if (modified.isValid())
    {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

// A missing file gives a marker text, so it cannot be mistaken for an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sound, logging and skins are only noted, while strings, content and fonts go on to the real
// step. The name is noted before the real step runs, so a step that throws is still in the list as
// its last entry.
class RecordingManager : public CCoreSimpleAppManager
{
public:
    using CCoreSimpleAppManager::CCoreSimpleAppManager;
    std::vector<std::string> steps;
    void loadSoundSettings() override { steps.push_back("sound"); }
    void initLogging() override { steps.push_back("logging"); }
    void loadStrings() override
    {
        steps.push_back("strings");
        CCoreSimpleAppManager::loadStrings();
    }
    void installContent() override
    {
        steps.push_back("content");
        CCoreSimpleAppManager::installContent();
    }
    void loadFonts() override
    {
        steps.push_back("fonts");
        CCoreSimpleAppManager::loadFonts();
    }
    void loadSkins() override { steps.push_back("skins"); }
};

// A temporary home: data and settings folders, the program's folder with its installed content
// and a runtime folder for the guard.
class CoreSimpleAppManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(home.isValid());
        // The environment has to be in place before a test builds its manager, which takes its
        // data folder from it.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        // Both folder names end in a slash because file names are simply appended to them.
        appDir = home.path() + "/program/";
        installed = appDir + "content/";
        writeFile(installed + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        writeFile(installed + "strings.txt", "common-string.ask-install-new-version:=Please install %1\n");
        // The string bundle belongs to the whole process and is changed under its lock. The text's
        // %1 is filled in the test of the missing Loader.ini.
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "";
        holder.bundle.parse({"common-string.ask-install-new-version:=Please install %1"});
    }

    // Managers given the same runtime folder compete for the same guard, which the second-instance
    // check relies on.
    QString runtime() const { return home.path() + "/run"; }
    // Spelled out here independently of the manager; the first test compares it with
    // `appDataPath`, and the others build on it.
    QString dataPath() const { return home.path() + "/data/VantorPoker/Vantor Poker/"; }

    QTemporaryDir home;
    QString appDir;
    QString installed;
};

TEST_F(CoreSimpleAppManagerTest, StartRunsTheStepsInOrderAndCopiesTheContent)
{
    RecordingManager manager(utf8(appDir), runtime());
    EXPECT_EQ(manager.appDataPath(), utf8(dataPath()));
    EXPECT_EQ(Poker::cc::getTempImagePath(), utf8(dataPath() + "tmp-image.jpeg"));
    ASSERT_TRUE(manager.startApp(true, 1));
    EXPECT_EQ(manager.steps, (std::vector<std::string>{"sound", "logging", "strings", "content", "fonts", "skins"}));
    EXPECT_EQ(readFile(dataPath() + "content/Loader.ini"), readFile(installed + "Loader.ini"));
    // The start also leaves its revision in the settings, here those of the temporary home.
    EXPECT_EQ(QSettings().value("LastRunningRevision").toString(), QStringLiteral("158317"));

    // The running instance keeps a second manager out before it creates anything.
    QDir(home.path() + "/data").removeRecursively();
    // The first manager is still in scope and holds the guard. The data folder was removed just
    // before, so its absence at the end shows that the refused start did not create it anew.
    // Refusal is a false result, not an exception.
    RecordingManager second(utf8(appDir), runtime());
    EXPECT_FALSE(second.startApp(true, 1));
    EXPECT_TRUE(second.steps.empty());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/data"));
}

TEST_F(CoreSimpleAppManagerTest, TheDataFolderIsTheOwnersAlone)
{
    // Gives the permission bits alone. The check inside is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; if it fails, the mode reads as 0.
    const auto modeOf = [](const QString& path) {
        struct stat status = {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        return status.st_mode & 0777;
    };
    // Under this mask an ordinary new folder gets 0777 less 022, that is 0755. The parent folder
    // shows that value, so 0700 on the data folder can only come from the program itself.
    const mode_t savedMask = ::umask(022);
    {
        // The inner scope ends the manager, and with it the guard, so that the second start below
        // is let in.
        RecordingManager manager(utf8(appDir), runtime());
        EXPECT_TRUE(manager.startApp(true, 1));
    }
    // It takes the crash records and their archive when the program's folder cannot be written.
    // The folders above it are not the program's alone.
    EXPECT_EQ(modeOf(dataPath()), 0700u);
    EXPECT_EQ(modeOf(home.path() + "/data"), 0755u);
    const unsigned programMode = modeOf(appDir);

    // One that an older version left open to others is tightened at the next start; the
    // program's own folder is left as it is.
    ::chmod(QFile::encodeName(dataPath()).constData(), 0755);
    {
        RecordingManager manager(utf8(appDir), runtime());
        EXPECT_TRUE(manager.startApp(true, 1));
    }
    ::umask(savedMask);
    EXPECT_EQ(modeOf(dataPath()), 0700u);
    EXPECT_EQ(modeOf(appDir), programMode);
}

TEST_F(CoreSimpleAppManagerTest, FolderThatCannotBeCreatedStopsTheStart)
{
    // Making a folder below a plain file fails for any user, root included, which taking away
    // write permission would not ensure.
    writeFile(home.path() + "/blocker", "a file where a folder should be");
    RecordingManager manager(utf8(home.path() + "/blocker/program"), runtime());
    try
    {
        manager.startApp(false, 1);
        FAIL() << "no error";
    }
    catch (const zad::base::EOSError& error)
    {
        // `rfind` with position 0 looks at the start alone, so this asks for a prefix and leaves
        // the path and system text open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create ", 0), 0u) << error.what();
    }
    // The folder is created ahead of the first step, so a failure there leaves the list empty.
    EXPECT_TRUE(manager.steps.empty());
}

TEST_F(CoreSimpleAppManagerTest, MissingLoaderIniAsksForANewVersion)
{
    // The content folder is still empty at this point, so neither side has a Loader.ini.
    QFile::remove(installed + "Loader.ini");
    RecordingManager manager(utf8(appDir), runtime());
    try
    {
        manager.startApp(true, 1);
        FAIL() << "no error";
    }
    catch (const zad::base::EIncorrectVersionError& error)
    {
        EXPECT_STREQ(error.what(), "Please install Vantor Poker");
    }
    // The list ends with "content": the error comes after that step has begun and before fonts are
    // loaded.
    EXPECT_EQ(manager.steps, (std::vector<std::string>{"sound", "logging", "strings", "content"}));
}

TEST_F(CoreSimpleAppManagerTest, ContentCopyKeepsNewerFilesAndReplacesOlderOnes)
{
    // A fixed time in whole seconds, compared in seconds below, keeps the file system's time
    // precision out of the result.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1600000000);
    writeFile(installed + "newer-local.txt", "installed", base);
    writeFile(installed + "older-local.txt", "installed", base);
    writeFile(installed + "same-time.txt", "installed", base);
    writeFile(installed + "sub/missing.txt", "installed", base);
    RecordingManager manager(utf8(appDir), runtime());
    const QString content = dataPath() + "content/";
    writeFile(content + "newer-local.txt", "local", base.addSecs(60));
    writeFile(content + "older-local.txt", "local", base.addSecs(-60));
    writeFile(content + "same-time.txt", "local", base);
    // Stray pages directly in the data folder go, those below it stay.
    writeFile(dataPath() + "stray.HTML", "x");
    writeFile(dataPath() + "stray.Js", "x");
    writeFile(dataPath() + "keep.txt", "x");
    writeFile(dataPath() + "pages/inner.html", "x");
    writeFile(dataPath() + "fonts/cached.ttf", "x");

    manager.updateLocalContent();

    struct Case
    {
        const char* file;
        const char* text;
        QDateTime modified;
    };
    // A local file 60 seconds newer stays, one 60 seconds older is replaced, and at equal times
    // the local one stays: the installed file has to be strictly newer. What is copied also takes
    // over the installed file's time, so an unchanged file compares as equal at the next start.
    const Case cases[] = {
        {"newer-local.txt", "local", base.addSecs(60)},
        {"older-local.txt", "installed", base},
        {"same-time.txt", "local", base},
        {"sub/missing.txt", "installed", base},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(readFile(content + c.file), QByteArray(c.text));
        EXPECT_EQ(QFileInfo(content + c.file).lastModified().toSecsSinceEpoch(), c.modified.toSecsSinceEpoch());
    }
    // The ending is matched whatever its case, as .HTML and .Js show; keep.txt has another ending
    // and stays.
    EXPECT_FALSE(QFileInfo::exists(dataPath() + "stray.HTML"));
    EXPECT_FALSE(QFileInfo::exists(dataPath() + "stray.Js"));
    EXPECT_TRUE(QFileInfo::exists(dataPath() + "keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(dataPath() + "pages/inner.html"));
    EXPECT_FALSE(QFileInfo::exists(dataPath() + "fonts")) << "a new build drops the font cache";

    // The same build again keeps it.
    writeFile(dataPath() + "fonts/cached.ttf", "x");
    // The first call has used up the change of build, so this one leaves the font cache alone.
    manager.updateLocalContent();
    EXPECT_TRUE(QFileInfo::exists(dataPath() + "fonts/cached.ttf"));
}

// An update installed into the content folder is the content's version, whatever its files'
// dates: the copies that came with the program replace none of them, where both lists carry a
// serial and the content's is not the lower one; they still fill in what is missing, and a
// program installed later with a higher serial replaces the older content.
TEST_F(CoreSimpleAppManagerTest, AnInstalledUpdateIsNeverUndoneByTheProgramsOwnCopies)
{
    // A minute back, so that `later`, 30 seconds after it, still does not lie in the future.
    const QDateTime shipped = QDateTime::currentDateTime().addSecs(-60);
    const QDateTime past = QDateTime::fromSecsSinceEpoch(631152000);
    const QDateTime later = shipped.addSecs(30);
    // In the first three cases both lists have a serial and it alone decides: 2 against 1 keeps
    // content dated long ago, equal serials keep it too, and 3 against 2 replaces it although its
    // files are later. In the last two the content has no serial, so the file times decide.
    const struct Case
    {
        const char* what;
        const char* installedList;
        const char* contentList;
        QDateTime contentDate;
        const char* expected;
    } cases[] = {
        {"update newer than the program, dated in the past", "[Version]\nSerial=1\n", "[Version]\nSerial=2\n", past,
         "updated"},
        {"update of the program's serial", "[Version]\nSerial=2\n", "[Version]\nSerial=2\n", past, "updated"},
        {"program newer than the update, whose files are later", "[Version]\nSerial=3\n", "[Version]\nSerial=2\n",
         later, "shipped"},
        {"content without a serial: the later file wins", "[Version]\nSerial=1\n", "[Version]\n", later, "updated"},
        {"content without a serial: the earlier file goes", "[Version]\nSerial=1\n", "[Version]\n", past, "shipped"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString content = dataPath() + "content/";
        // The cases use the same paths, so the content of the one before has to go first.
        QDir(content).removeRecursively();
        writeFile(installed + "Loader.ini", c.installedList, shipped);
        writeFile(installed + "strings-extra.txt", "shipped", shipped);
        writeFile(installed + "sub/missing.txt", "shipped", shipped);
        writeFile(content + "Loader.ini", c.contentList, c.contentDate);
        writeFile(content + "strings-extra.txt", "updated", c.contentDate);
        RecordingManager manager(utf8(appDir), runtime());
        manager.updateLocalContent();
        EXPECT_EQ(readFile(content + "strings-extra.txt"), QByteArray(c.expected));
        // The list goes the same way as the files it describes; an old list beside new files would
        // give a wrong serial at the next comparison.
        EXPECT_EQ(readFile(content + "Loader.ini"),
                  QByteArray(std::string(c.expected) == "updated" ? c.contentList : c.installedList));
        EXPECT_EQ(readFile(content + "sub/missing.txt"), QByteArray("shipped"));
    }
}

TEST_F(CoreSimpleAppManagerTest, LinksInContentAreNeverFollowed)
{
    writeFile(home.path() + "/outside/secret.txt", "secret");
    // One link leads to a file and one to a folder, both outside the installed content; neither
    // may bring anything across.
    ASSERT_TRUE(QFile::link(home.path() + "/outside/secret.txt", installed + "linked.txt"));
    ASSERT_TRUE(QFile::link(home.path() + "/outside", installed + "linked-folder"));
    writeFile(installed + "plain.txt", "plain");
    RecordingManager manager(utf8(appDir), runtime());
    const QString content = dataPath() + "content/";
    // A link planted in the target is replaced, not written through.
    writeFile(home.path() + "/victim.txt", "victim");
    // The folder has to exist before a link can be planted in it. The victim was written after the
    // installed plain.txt, so by file times alone the target would not count as older.
    QDir().mkpath(content);
    ASSERT_TRUE(QFile::link(home.path() + "/victim.txt", content + "plain.txt"));

    manager.checkAndInstallFolder(utf8(installed), utf8(content));
    // `exists` looks through a link to its target, which is there, so a copied link would be
    // noticed as well as a copied file.
    EXPECT_FALSE(QFileInfo::exists(content + "linked.txt"));
    EXPECT_FALSE(QFileInfo::exists(content + "linked-folder"));
    EXPECT_FALSE(QFileInfo(content + "plain.txt").isSymLink());
    EXPECT_EQ(readFile(content + "plain.txt"), QByteArray("plain"));
    // The new text in plain.txt alone would not prove the replacement: writing through the link
    // would show the same text there. The untouched victim does.
    EXPECT_EQ(readFile(home.path() + "/victim.txt"), QByteArray("victim"));
}

}  // namespace

}  // namespace zad_core_simple_app_manager_test
