/*
 * Checks path joining, language-tagged file names, the file-system resource providers and the
 * process-wide caches of file answers. The fixture gives a test its own temporary folder, files
 * are written into it, and a provider rooted there is asked for sizes, bytes or pictures. A
 * GlobalLanguage object decides for its scope which language variant the NLS provider picks. The
 * cache switch is a counter shared by the whole process, so the fixture empties the caches on both
 * sides of a test and takes back the enables left open.
 */
#include "gui/res_data_provider.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "scl/image.h"
#include "scl/size.h"
#include "skin_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_data_provider_test
{

using namespace Poker::gui;
using skin_test::GlobalLanguage;
using skin_test::utf8;
using skin_test::writeFile;
using zad::base::CStringUtf8;

namespace
{

class ResDataProvider : public testing::Test
{
protected:
    static void SetUpTestSuite() { skin_test::ensureGuiApp(); }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works in a folder that
        // could not be made.
        ASSERT_TRUE(m_dir.isValid());
        // Leave the process-wide caches off and empty, whatever a test did before.
        clearFileExistsCaches();
        Poker::scl::CImage::clearImageCaches();
    }
    void TearDown() override
    {
        // Takes back the enables still open, so the shared counter ends where it began:
        // CachesFollowTheirCounter leaves one and the loop runs once. The loop can only disable,
        // so a test that goes below zero has to enable again itself.
        while (m_enabled-- > 0)
            setFileExistsCacheEnabled(false);
        clearFileExistsCaches();
        Poker::scl::CImage::clearImageCaches();
    }

    // Tests switch the caches through this pair and not directly, because TearDown relies on
    // m_enabled for the number of open enables.
    void enableCaches()
    {
        setFileExistsCacheEnabled(true);
        ++m_enabled;
    }
    void disableCaches()
    {
        setFileExistsCacheEnabled(false);
        --m_enabled;
    }

    CStringUtf8 root() const { return utf8(m_dir.path()); }
    // Creates the folders first, since saving an image does not. The assertion leaves only this
    // helper: the test is marked failed, but its body goes on.
    void writePng(const QString& relative, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QDir().mkpath(QFileInfo(m_dir.path() + "/" + relative).absolutePath());
        ASSERT_TRUE(image.save(m_dir.path() + "/" + relative, "PNG"));
    }

    QTemporaryDir m_dir;
    int m_enabled = 0;
};

TEST(JoinPaths, SeparatorsAreJoinedOnceAndWrittenForward)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // A slash is added only if neither side brings one and the folder is not empty. If both bring
    // one, both stay: the second row gives "skins/base//img/a.png". An empty name still gets the
    // slash, as in "skins/client/".
    const Case cases[] = {
        {"skins/base", "img/a.png", "skins/base/img/a.png"},
        {"skins\\base\\", "\\img\\a.png", "skins/base//img/a.png"},
        {"skins/base/", "img/a.png", "skins/base/img/a.png"},
        {"skins/base", "/img/a.png", "skins/base/img/a.png"},
        {"", "img\\a.png", "img/a.png"},
        {"skins/client", "", "skins/client/"},
        {"", "", ""},
        {"C:\\Data\\content", "skins", "C:/Data/content/skins"},
        {"skins/\xc3\xa9t\xc3\xa9", "a.png", "skins/\xc3\xa9t\xc3\xa9/a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(joinPaths(c.folder, c.name).c_str()), c.joined) << c.folder << " + " << c.name;

    // Without a root the path is still written with forward slashes, like the rows with an empty
    // folder.
    CResFSDataProvider provider;
    EXPECT_EQ(std::string(provider.fullPath("a\\b.png").c_str()), "a/b.png");
    provider.setRoot("skins/base");
    EXPECT_EQ(std::string(provider.root().c_str()), "skins/base");
    EXPECT_EQ(std::string(provider.fullPath("img/a.png").c_str()), "skins/base/img/a.png");
}

TEST(TaggedNames, FileAndNodeVariants)
{
    struct Case
    {
        const char* path;
        const char* tag;
        const char* tagged;
    };
    // The tag goes before the last dot of the name, so "c.tar.gz" becomes "c.tar.fr.gz"; a name
    // without a dot gets it at the end, and an empty tag changes nothing.
    const Case cases[] = {
        {"img/bg.png", "ru", "img/bg.ru.png"},
        {"res.xml", "de", "res.de.xml"},
        {"strings", "de", "strings.de"},
        {"a.b/c.tar.gz", "fr", "a.b/c.tar.fr.gz"},
        {"img/bg.png", "", "img/bg.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(taggedFileName(c.path, c.tag).c_str()), c.tagged) << c.path;

    // Made before any language is set and used under two, so the tag must be looked up at the call
    // and not at construction.
    CNLSTagProvider tags;
    {
        GlobalLanguage language("ru");
        EXPECT_EQ(std::string(tags.taggedName("money").c_str()), "money.ru");
        EXPECT_EQ(std::string(tags.taggedName("btn_ok").c_str()), "btn_ok.ru");
    }
    GlobalLanguage none("");
    EXPECT_EQ(std::string(tags.taggedName("btn_ok").c_str()), "btn_ok");
}

TEST_F(ResDataProvider, FileSizeIsMinusOneForMissingAndEmptyFiles)
{
    writeFile(m_dir.path(), "empty.txt", QByteArray());
    writeFile(m_dir.path(), "five.txt", "12345");
    QDir().mkpath(m_dir.path() + "/folder");
    CResFSDataProvider provider;
    provider.setRoot(root());
    // A size of -1 covers missing files, empty files and folders alike, so a caller cannot tell
    // them apart by it.
    EXPECT_EQ(provider.fileSize("five.txt"), 5);
    EXPECT_EQ(provider.fileSize("empty.txt"), -1);
    EXPECT_EQ(provider.fileSize("missing.txt"), -1);
    EXPECT_EQ(provider.fileSize("folder"), -1);
}

TEST_F(ResDataProvider, ReadFileFillsTheWholeFileOrFails)
{
    QByteArray big(200000, 'x');
    // The odd last byte shows that the read reached the end and did not just size the buffer.
    big[199999] = 'y';
    writeFile(m_dir.path(), "big.bin", big);
    CResFSDataProvider provider;
    provider.setRoot(root());
    std::vector<char> buffer;
    ASSERT_TRUE(provider.readFile("big.bin", buffer));
    ASSERT_EQ(buffer.size(), 200000u);
    EXPECT_EQ(buffer.back(), 'y');
    EXPECT_FALSE(provider.readFile("missing.bin", buffer));
}

TEST_F(ResDataProvider, LanguageVariantIsReadBeforeThePlainFile)
{
    writeFile(m_dir.path(), "res.xml", "plain");
    writeFile(m_dir.path(), "res.de.xml", "deutsch!");
    CResFSDataProviderWithNLS provider;
    provider.setRoot(root());
    struct Case
    {
        const char* tag;
        std::int32_t size;
        const char* text;
    };
    // The two files differ in length, so 8 or 5 tells which one was measured. Size and content
    // must come from the same file, also when "fr" has no variant and falls back.
    const Case cases[] = {{"de", 8, "deutsch!"}, {"fr", 5, "plain"}, {"", 5, "plain"}};
    for (const Case& c : cases)
    {
        GlobalLanguage language(c.tag);
        EXPECT_EQ(provider.fileSize("res.xml"), c.size) << c.tag;
        std::vector<char> buffer;
        ASSERT_TRUE(provider.readFile("res.xml", buffer)) << c.tag;
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.text) << c.tag;
    }
    GlobalLanguage language("de");
    EXPECT_EQ(provider.fileSize("missing.xml"), -1);
}

TEST_F(ResDataProvider, ImagesPreferTheLanguageVariant)
{
    writePng("img/a.png", 4, 3);
    writePng("img/a.fr.png", 6, 5);
    CResFSDataProviderWithNLS provider;
    provider.setRoot(root());
    Poker::scl::CSize size;
    {
        GlobalLanguage language("fr");
        ASSERT_TRUE(provider.imageSize("img/a.png", size));
        EXPECT_EQ(size, Poker::scl::CSize(6, 5));
        Poker::scl::CImage image;
        ASSERT_TRUE(provider.loadImage("img/a.png", image));
        EXPECT_EQ(image.size(), Poker::scl::CSize(6, 5));
    }
    GlobalLanguage language("ru");
    ASSERT_TRUE(provider.imageSize("img/a.png", size));
    EXPECT_EQ(size, Poker::scl::CSize(4, 3));
    Poker::scl::CImage image;
    ASSERT_TRUE(provider.loadImage("img/a.png", image));
    EXPECT_EQ(image.size(), Poker::scl::CSize(4, 3));

    EXPECT_FALSE(provider.imageSize("img/missing.png", size));
    // The size held 4 x 3 from the call before: a failed query overwrites it with zeros.
    EXPECT_EQ(size, Poker::scl::CSize(0, 0));
    Poker::scl::CImage untouched;
    EXPECT_FALSE(provider.loadImage("img/missing.png", untouched));
    EXPECT_TRUE(untouched.isNull());
}

TEST_F(ResDataProvider, ImageWithoutReadableSizeHasNoSize)
{
    writeFile(m_dir.path(), "broken.png", "not a picture at all");
    CResFSDataProvider provider;
    provider.setRoot(root());
    Poker::scl::CSize size(9, 9);
    EXPECT_FALSE(provider.imageSize("broken.png", size));
    Poker::scl::CImage image;
    EXPECT_FALSE(provider.loadImage("broken.png", image));
}

TEST_F(ResDataProvider, CachesFollowTheirCounter)
{
    const CStringUtf8 file = joinPaths(root(), "late.txt");
    const CStringUtf8 folder = joinPaths(root(), "late");

    // Off: every answer comes from the disk.
    EXPECT_FALSE(fileExists(file));
    writeFile(m_dir.path(), "late.txt", "x");
    EXPECT_TRUE(fileExists(file));
    QFile::remove(m_dir.path() + "/late.txt");

    // 0 -> 1: caching starts, and a negative answer is kept.
    enableCaches();
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(dirExists(folder));
    writeFile(m_dir.path(), "late.txt", "x");
    QDir().mkpath(m_dir.path() + "/late");
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(dirExists(folder));

    // 1 -> 2 and back to 1 keep the answers.
    enableCaches();
    EXPECT_FALSE(fileExists(file));
    disableCaches();
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(dirExists(folder));

    // Emptying shows the new files; the fresh answers are cached again.
    clearFileExistsCaches();
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(dirExists(folder));
    QFile::remove(m_dir.path() + "/late.txt");
    EXPECT_TRUE(fileExists(file));

    // 1 -> 0 empties and stops.
    disableCaches();
    EXPECT_FALSE(fileExists(file));
    writeFile(m_dir.path(), "late.txt", "x");
    EXPECT_TRUE(fileExists(file));

    // Going back above 0 starts from empty caches.
    enableCaches();
    EXPECT_TRUE(fileExists(file));
    // The path names a file, so the folder question gets its own answer and not the cached yes of
    // the file question.
    EXPECT_FALSE(dirExists(joinPaths(root(), "late.txt")));
}

TEST_F(ResDataProvider, CounterBelowZeroNeedsAsManyEnablesToStart)
{
    const CStringUtf8 file = joinPaths(root(), "f.txt");
    // The counter goes 0, -1, 0. If it stopped at zero, the enable would reach 1, the first "no"
    // would be cached, and the last check would still see no file.
    disableCaches();
    enableCaches();  // back to 0: still off
    EXPECT_FALSE(fileExists(file));
    writeFile(m_dir.path(), "f.txt", "x");
    EXPECT_TRUE(fileExists(file));
}

}  // namespace

}  // namespace zad_res_data_provider_test
