#include "base/system/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/base/system/temp_folder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::system::zad_paths_test
{
namespace
{

using PathsTest = zad::test::TempFolderTest;

TEST(SplitPath, SplitsAtTheLastSeparatorOfEitherKind)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* fileName;  // "unchanged" when the output is left as it was
    };
    const Case cases[] = {
        {"C:\\logs\\log.txt", "C:\\logs", "log.txt"},
        {"C:\\logs\\archive", "C:\\logs\\archive", "unchanged"},
        {"log.txt", "", "log.txt"},
        {"/var/log/client.log", "/var/log", "client.log"},
        {"logs/log%1.txt", "logs", "log%1.txt"},
        {"a/b\\c.txt", "a/b", "c.txt"},
        {"a\\b/c.txt", "a\\b", "c.txt"},
        {"dir.d/file", "dir.d/file", "unchanged"},
        {"./logs", "./logs", "unchanged"},
        {".hidden", ".hidden", "unchanged"},
        {"~", "~", "unchanged"},
        {"logs", "", "logs"},
        {"/", "/", "unchanged"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CStringUtf8 fileName("unchanged");
        EXPECT_EQ(splitPath(CStringUtf8(c.path), fileName), c.folder);
        EXPECT_EQ(fileName, c.fileName);
    }
}

TEST(Paths, SeparatorAndModuleFolder)
{
    EXPECT_EQ(pathSeparator(), "/");
    char target[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", target, sizeof target - 1), 0);
    const std::string exe(target);
    EXPECT_EQ(moduleFolder(), exe.substr(0, exe.rfind('/')).c_str());
}

TEST_F(PathsTest, TellsFoldersFromFiles)
{
    writeFile("file.txt", "x");
    EXPECT_TRUE(directoryExists(CStringUtf8(m_folder.c_str())));
    EXPECT_FALSE(directoryExists(CStringUtf8(path("file.txt").c_str())));
    EXPECT_FALSE(directoryExists(CStringUtf8(path("missing").c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8()));
    EXPECT_TRUE(isDirectory(CStringUtf8(m_folder.c_str()), CStringUtf8("/.")));
    EXPECT_FALSE(isDirectory(CStringUtf8(m_folder.c_str()), CStringUtf8("/file.txt")));
    EXPECT_FALSE(isDirectory(CStringUtf8(), CStringUtf8()));
}

TEST_F(PathsTest, CreatesEveryMissingFolder)
{
    const std::string deep = path("a/b/c");
    EXPECT_TRUE(createDirectories(CStringUtf8(deep.c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8(path("a").c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8(path("a/b").c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8(deep.c_str())));
    // Existing folders, a trailing separator and the empty path are fine.
    EXPECT_TRUE(createDirectories(CStringUtf8((deep + "/d/").c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8((deep + "/d").c_str())));
    EXPECT_TRUE(createDirectories(CStringUtf8()));
    // The backslash is part of a name here.
    EXPECT_TRUE(createDirectories(CStringUtf8(path("x\\y").c_str())));
    EXPECT_TRUE(directoryExists(CStringUtf8(path("x\\y").c_str())));

    writeFile("file", "x");
    EXPECT_FALSE(createDirectories(CStringUtf8(path("file/sub").c_str())));
    EXPECT_FALSE(createDirectories(CStringUtf8(path("file").c_str())));
}

TEST_F(PathsTest, PrivateFoldersAreTheOwnersAlone)
{
    const auto u = [](const std::string& text) { return CStringUtf8(text.c_str()); };
    const auto modeOf = [](const std::string& file) {
        struct stat status = {};
        EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
        return status.st_mode & 0777;
    };
    const mode_t savedMask = ::umask(022);
    EXPECT_TRUE(createPrivateDirectory(u(path("a/b") + "/")));
    // The folders above take the umask's mode; the folder itself is the owner's alone.
    EXPECT_EQ(modeOf(path("a")), 0755u);
    EXPECT_EQ(modeOf(path("a/b")), 0700u);
    // One that exists is left as it is by creating, and made the owner's alone by tightening.
    ::chmod(path("a/b").c_str(), 0755);
    EXPECT_TRUE(createPrivateDirectory(u(path("a/b"))));
    EXPECT_EQ(modeOf(path("a/b")), 0755u);
    EXPECT_TRUE(tightenPrivateDirectory(u(path("a/b") + "/")));
    EXPECT_EQ(modeOf(path("a/b")), 0700u);
    EXPECT_TRUE(tightenPrivateDirectory(u(path("a/b"))));
    // A umask that takes the owner's bits too does not make a folder the owner cannot use.
    ::umask(0277);
    EXPECT_TRUE(createPrivateDirectory(u(path("c"))));
    ::umask(savedMask);
    EXPECT_EQ(modeOf(path("c")), 0700u);

    // A link is not followed, and a file or a missing path is no folder.
    ASSERT_EQ(::symlink(path("a").c_str(), path("link").c_str()), 0);
    EXPECT_FALSE(tightenPrivateDirectory(u(path("link"))));
    EXPECT_FALSE(tightenPrivateDirectory(u(path("link") + "/")));
    EXPECT_EQ(modeOf(path("a")), 0755u);
    writeFile("file", "x");
    EXPECT_FALSE(createPrivateDirectory(u(path("file"))));
    EXPECT_FALSE(createPrivateDirectory(u(path("file/sub"))));
    EXPECT_FALSE(tightenPrivateDirectory(u(path("file"))));
    EXPECT_FALSE(tightenPrivateDirectory(u(path("missing"))));
}

TEST(Paths, MakesDotPathsAbsolute)
{
    char current[4096] = {};
    ASSERT_NE(::getcwd(current, sizeof current), nullptr);
    EXPECT_EQ(makeAbsolute(CStringUtf8("./logs")), (std::string(current) + "/./logs").c_str());
    EXPECT_EQ(makeAbsolute(CStringUtf8("../logs")), (std::string(current) + "/../logs").c_str());
    EXPECT_EQ(makeAbsolute(CStringUtf8("logs")), "logs");
    EXPECT_EQ(makeAbsolute(CStringUtf8("/var/logs")), "/var/logs");
    EXPECT_EQ(makeAbsolute(CStringUtf8()), "");
}

}  // namespace
}  // namespace zad::base::system::zad_paths_test
