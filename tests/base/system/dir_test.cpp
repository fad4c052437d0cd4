/*
 * Runs the directory iterator and file deletion against a temporary folder, collecting the names
 * of a walk to compare them with the expected set.
 */
#include "base/system/dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/system/paths.h"
#include "tests/base/system/temp_folder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::system::zad_dir_test
{
namespace
{

using DirTest = zad::test::TempFolderTest;

// A multiset, so an entry delivered twice is noticed.
std::multiset<std::string> namesIn(const CDir& dir)
{
    std::multiset<std::string> names;
    for (CDirIterator it = dir.begin(); it != dir.end(); it.next())
        names.insert(it.name().c_str());
    return names;
}

TEST_F(DirTest, WalksEveryEntry)
{
    const CDir dir(CStringUtf8(m_folder.c_str()));
    EXPECT_EQ(namesIn(dir), (std::multiset<std::string>{".", ".."}));

    writeFile("a.txt", "");
    // The backslash is an ordinary character in this name, not a separator.
    writeFile("b\\c", "");
    writeFile("caf\xC3\xA9", "");
    writeFile("bad\xE9", "");  // not UTF-8: skipped
    EXPECT_EQ(namesIn(dir), (std::multiset<std::string>{".", "..", "a.txt", "b\\c", "caf\xC3\xA9"}));

    CDirIterator it = dir.begin();
    CDirIterator copy = it;
    copy.next();
    // Copies share one search.
    it.next();
    // Each next() takes a further entry from the shared search. Independent copies would both
    // stand on the second entry.
    EXPECT_NE(it.name(), copy.name());
    // An empty name marks the end of the walk.
    while (!it.name().empty())
        it.next();
    EXPECT_TRUE(it == dir.end());
    EXPECT_TRUE(it == CDirIterator::end());
}

TEST_F(DirTest, MissingFoldersGiveTheEnd)
{
    EXPECT_TRUE(CDir(CStringUtf8(path("missing").c_str())).begin() == CDirIterator::end());
    writeFile("file", "");
    // A plain file in place of a folder gives an empty walk too, not an exception.
    EXPECT_TRUE(CDir(CStringUtf8(path("file").c_str())).begin() == CDirIterator::end());
}

TEST_F(DirTest, DeletesFilesQuietly)
{
    writeFile("old.txt", "x");
    const CDir dir(CStringUtf8(m_folder.c_str()));
    dir.deleteFile(CStringUtf8("old.txt"));
    // Deleting a name that does not exist raises nothing.
    dir.deleteFile(CStringUtf8("never-there.txt"));
    EXPECT_EQ(namesIn(dir), (std::multiset<std::string>{".", ".."}));
}

TEST(Dir, EmptyPathMeansTheProgramFolder)
{
    const std::multiset<std::string> names = namesIn(CDir());
    // The test program's own file identifies the folder.
    EXPECT_EQ(names.count("zad_base_system_tests"), 1u);
    EXPECT_EQ(namesIn(CDir(moduleFolder())), names);
}

}  // namespace
}  // namespace zad::base::system::zad_dir_test
