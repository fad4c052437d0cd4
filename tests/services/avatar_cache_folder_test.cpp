#include "services/avatar_cache_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_avatar_cache_folder_test
{

namespace
{

using Poker::cc::CAvatarCacheFolder;
using zad::base::CStringUtf8;

class AvatarCacheFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path().toStdString() + "/avatars";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_root)));
    }

    static bool isDir(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }
    static bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }
    static void touch(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
    std::string m_root;
};

TEST_F(AvatarCacheFolderTest, FolderMustExistAndGetsATrailingSlash)
{
    EXPECT_EQ(CAvatarCacheFolder(CStringUtf8(m_root.c_str())).folder(), (m_root + "/").c_str());
    EXPECT_EQ(CAvatarCacheFolder(CStringUtf8((m_root + "/").c_str())).folder(), (m_root + "/").c_str());

    const std::string missing = m_root + "/missing";
    try
    {
        CAvatarCacheFolder folder{CStringUtf8(missing.c_str())};
        FAIL() << "a missing folder was accepted";
    }
    catch (const zad::base::EOSError& error)
    {
        EXPECT_EQ(std::string(error.what()), "Directory doesn't exist - '" + missing + "'");
    }
    EXPECT_FALSE(exists(missing));
}

// Names without a folder part (or with one made only of dots) go to bucket CRC-32 >> 26; the
// expected CRC-32 values are zlib's.
TEST_F(AvatarCacheFolderTest, NamesWithoutFolderPartLandInTheirBucket)
{
    struct Case
    {
        const char* name;
        const char* bucket;
    };
    const Case cases[] = {
        {"a", "058"},          // 0xE8B7BE43
        {"abc", "013"},        // 0x352441C2
        {"123456789", "050"},  // 0xCBF43926
        {"x.png", "012"},      // 0x33345E9C
        {"./x.png", "000"},    // 0x010283DD: "." is no folder part
        {".../x.png", "055"},  // 0xDCA86158: nor is "..."
        {"picture.png", "024"},
    };
    CAvatarCacheFolder cache{CStringUtf8(m_root.c_str())};
    for (const Case& c : cases)
    {
        const std::string bucket = m_root + "/" + c.bucket;
        const std::string expected = bucket + "/" + c.name;
        EXPECT_EQ(CAvatarCacheFolder::bucketOf(c.name), c.bucket) << c.name;
        EXPECT_EQ(cache.filePath(c.name, false), expected.c_str()) << c.name;
        EXPECT_TRUE(isDir(bucket)) << c.name;
        // The same name always maps to the same place.
        EXPECT_EQ(cache.filePath(c.name, false), expected.c_str()) << c.name;
    }
}

TEST_F(AvatarCacheFolderTest, MustExistAnswersEmptyForAMissingFileButCreatesTheFolder)
{
    CAvatarCacheFolder cache{CStringUtf8(m_root.c_str())};
    EXPECT_EQ(cache.filePath("abc", true), "");
    EXPECT_TRUE(isDir(m_root + "/013"));
    touch(m_root + "/013/abc");
    EXPECT_EQ(cache.filePath("abc", true), (m_root + "/013/abc").c_str());

    // Avatar names carry their folder, created on demand.
    EXPECT_EQ(cache.filePath("567/1234567.png", true), "");
    EXPECT_TRUE(isDir(m_root + "/567"));
    EXPECT_EQ(cache.filePath("567/1234567.png", false), (m_root + "/567/1234567.png").c_str());
    touch(m_root + "/567/1234567.png");
    EXPECT_EQ(cache.filePath("567/1234567.png", true), (m_root + "/567/1234567.png").c_str());
    EXPECT_EQ(cache.filePath("skins/a/b.png", false), (m_root + "/skins/a/b.png").c_str());
    EXPECT_TRUE(isDir(m_root + "/skins/a"));
}

// "../../x" has no folder part once its dots are taken away and would be joined as
// "<bucket>/../../x", outside the cache; absolute names would be joined as they are.
TEST_F(AvatarCacheFolderTest, NamesThatLeaveTheFolderAreRefused)
{
    CAvatarCacheFolder cache{CStringUtf8(m_root.c_str())};
    const std::string outside = m_dir.path().toStdString() + "/x";
    touch(outside);
    for (const char* name : {"../../x", "../x", "..", "a/../../x", "567/../../x", "/etc/passwd", "//x", "a/.."})
    {
        EXPECT_EQ(cache.filePath(name, false), "") << name;
        EXPECT_EQ(cache.filePath(name, true), "") << name;
    }
    // Nothing was created for them: the cache still holds no folder.
    EXPECT_TRUE(QDir(QString::fromStdString(m_root)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Dots inside a name are no climbing.
    EXPECT_EQ(cache.filePath("a..b/c...png", false), (m_root + "/a..b/c...png").c_str());
}

TEST_F(AvatarCacheFolderTest, AFolderThatCannotBeCreatedThrows)
{
    CAvatarCacheFolder cache{CStringUtf8(m_root.c_str())};
    // A file where the bucket or the avatar folder should be (permissions do not stop root).
    touch(m_root + "/013");
    touch(m_root + "/567");
    struct Case
    {
        const char* name;
        std::string folder;
    };
    for (const Case& c : {Case{"abc", m_root + "/013"}, Case{"567/1234567.png", m_root + "/567"}})
    {
        try
        {
            cache.filePath(c.name, true);
            FAIL() << c.name;
        }
        catch (const zad::base::EOSError& error)
        {
            EXPECT_EQ(std::string(error.what()), "Cannot create directory - " + c.folder) << c.name;
        }
    }
}

}  // namespace

}  // namespace zad_avatar_cache_folder_test
