/*
 * Checks what is shown for players: language names, rating cells and names, and avatars with their
 * fallback, fitting, nick letter and flag. The picture checks let the code fill or draw into a
 * CImage, then read its size and single pixels back against the test skin's values. The avatar
 * store, the UI idiom and the C locale outlive a single call, so the fixture or the test that
 * changes them sets them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <clocale>
#include <string>
#include <vector>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/avatars.h"
#include "gui/language_names.h"
#include "gui/rating_images.h"
#include "gui/res_data_provider.h"
#include "gui/skin_ls.h"
#include "scl/image.h"
#include "services/avatar_cache_folder.h"
#include "skin_test_support.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_avatars_test
{

using namespace Poker::gui;
using Poker::scl::CImage;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

// Converting to ARGB32 gives plain, not premultiplied, colour values whatever format the pixmap
// had, so the exact qRed and qAlpha checks hold.
QImage pixels(const CImage& picture)
{
    return picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// ---- Languages ----

TEST(LanguageNames, TwelveRowsInMenuOrder)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"language.english", ""},     {"language.russian", "ru"}, {"language.georgian", "ge"},
        {"language.czech", "cz"},     {"language.deutsch", "de"}, {"language.spainish", "es"},
        {"language.italian", "it"},   {"language.portuguese", "pt"}, {"language.malay", "ms"},
        {"language.china", "zh"},     {"language.persian", "fa"}, {"language.turkish", "tr"},
    };
    for (int round = 0; round < 2; ++round)
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : languageNames())
            rows.emplace_back(text(row.first), text(row.second));
        EXPECT_EQ(rows, expected);
    }
    EXPECT_EQ(&languageNames(), &languageNames());
}

// ---- Ratings ----

class Texts : public CSkinLS
{
public:
    explicit Texts(const std::vector<CStringUtf8>& lines)
    {
        zad::base::CCriticalSectionLock lock(m_holder.lock);
        m_holder.bundle.parse(lines);
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    mutable CStringBundleHolder m_holder;
};

class Avatars : public skin_test::ClientSkinTest
{
protected:
    void TearDown() override
    {
        // The stores are locals of the tests and are gone by now, so the shared pointer is cleared
        // before anything else can follow it.
        setAvatarStore(nullptr);
        ClientSkinTest::TearDown();
    }
};

TEST_F(Avatars, RatingPicturesAndNames)
{
    CRatingImages ratings;
    EXPECT_EQ(ratings.imageFor(1, -1), nullptr) << "no grid yet";
    ASSERT_TRUE(ratings.loadImages(m_loader, "/ratings"));
    // Cells of the 2 x 3 grid, row by row: 0x10, 0x20 / 0x30, 0x40 / 0x50, 0x60 in red.
    const struct
    {
        std::uint32_t rating;
        std::int32_t sub;
        int red;  // 0: no picture
    } cases[] = {
        {1, 0, 0x10},  {1, 1, 0x20}, {2, 0, 0x30}, {3, 1, 0x60}, {9, 0, 0x50},  {2, 7, 0x40},
        {1, -1, 0x10}, {2, -1, 0x20}, {3, -1, 0x30}, {6, -1, 0x60}, {7, -1, 0x50}, {4000000000u, -1, 0x60},
        {0, 0, 0},     {0, -1, 0},
    };
    // With a sub-rating the rating picks the row and the sub-rating the column, both held to the
    // grid: 9, 0 is the last row's first cell, 0x50. With -1 the rating counts cells row by row,
    // and past the end the last row repeats: 7 is its first cell, 0x50, and 4000000000, being
    // even, its second, 0x60. That rating would not fit a signed 32-bit integer.
    for (const auto& c : cases)
    {
        const CImage* cell = ratings.imageFor(c.rating, c.sub);
        if (c.red == 0)
        {
            EXPECT_EQ(cell, nullptr) << c.rating;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.rating << "/" << c.sub;
        EXPECT_EQ(qRed(pixels(*cell).pixel(5, 5)), c.red) << c.rating << "/" << c.sub;
    }

    // The gap at rating_3 ends the loading, so Gold is not reached and rating 4 has an empty name.
    // In the sub-rating text both %1 take the name and %% becomes one percent sign: Silver gives
    // "Silver (Silver) 100%", and the empty name gives " () 100%".
    const Texts texts({"common-value.rating_1:=Bronze", "common-value.rating_2:=Silver",
                       "common-value.rating_4:=Gold", "common-value.subrating_1:=%1 (%1) 100%%"});
    ratings.loadNames(texts);
    EXPECT_EQ(ratings.names().size(), 3u) << "the first unknown key ends the names";
    const struct
    {
        std::uint32_t rating;
        std::int32_t sub;
        bool withTexts;
        const char* expected;
    } names[] = {
        {1, -1, true, "Bronze"},        {2, 1, true, "Silver (Silver) 100%"}, {2, 1, false, "Silver"},
        {2, 2, true, "Silver"},         {4, -1, true, ""},                    {4, 1, true, " () 100%"},
        {0, -1, true, ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(text(ratings.ratingText(n.rating, n.sub, n.withTexts ? &texts : nullptr)), n.expected)
            << n.rating << "/" << n.sub;
}

// ---- Avatars ----

class FixedStore : public IAvatarStore
{
public:
    // Notes the path asked for, then throws or gives the fixed answer. The expectation on
    // mustExist runs in each call, so a caller passing false fails the test.
    CStringUtf8 createDirectoryPath(const CStringUtf8& relative, bool mustExist) override
    {
        asked.push_back(text(relative));
        EXPECT_TRUE(mustExist);
        if (fail)
            throw zad::base::EOSError("Cannot create directory - /avatars/123");
        return answer;
    }
    std::vector<std::string> asked;
    CStringUtf8 answer;
    bool fail = false;
};

TEST_F(Avatars, PlayerPictureOrTheSkinDefault)
{
    FixedStore store;
    CImage picture(5, 5, 0xFF0000FFu);
    EXPECT_FALSE(loadPlayerAvatar(123456, picture, m_loader)) << "no store: the default";
    EXPECT_EQ(picture.width(), 16);

    setAvatarStore(&store);
    store.answer = joinPaths(m_root, "img/readers/strip3.png");
    EXPECT_TRUE(loadPlayerAvatar(123456, picture, m_loader));
    EXPECT_EQ(picture.height(), 60);
    // The folder is the last three digits of the player's number: 123456 gives 456. The single
    // entry also shows that one load asks the store once.
    EXPECT_EQ(store.asked, (std::vector<std::string>{"456/123456.png"}));

    store.answer = "";
    EXPECT_FALSE(loadPlayerAvatar(7, picture, m_loader));
    EXPECT_EQ(picture.width(), 16);
    EXPECT_EQ(qRed(pixels(picture).pixel(1, 1)), 0x12);

    store.answer = joinPaths(m_root, "img/not_an_image.png");
    EXPECT_FALSE(loadPlayerAvatar(7, picture, m_loader)) << "an unreadable download: the default";

    // A failing store is not treated like a missing picture: its exception reaches the caller.
    store.fail = true;
    EXPECT_THROW(loadPlayerAvatar(7, picture, m_loader), zad::base::EOSError);

    // Phones take their own avatars node.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(text(avatarsFolder(m_loader)), "avatars_xphone");
    loadDefaultAvatar(picture, m_loader);
    EXPECT_EQ(picture.width(), 20);
    Poker::cc::setUiIdiom(Poker::cc::kIdiomTablet);
    EXPECT_EQ(text(avatarsFolder(m_loader)), "avatars");
}

TEST_F(Avatars, StoreOverTheAvatarCacheFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Poker::cc::CAvatarCacheFolder cache(skin_test::utf8(folder.path()));
    CAvatarCacheStore store(cache);
    setAvatarStore(&store);
    EXPECT_EQ(avatarStore(), &store);
    CImage picture;
    EXPECT_FALSE(loadPlayerAvatar(123456, picture, m_loader)) << "nothing downloaded yet";
    EXPECT_TRUE(QDir(folder.path()).exists("456")) << "the player's sub-folder is made";
    // QFile::copy makes no folders, so this step works only because the failed load above has
    // already made 456.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(text(joinPaths(m_root, "img/readers/strip3.png"))),
                            folder.path() + "/456/123456.png"));
    EXPECT_TRUE(loadPlayerAvatar(123456, picture, m_loader));
    EXPECT_EQ(picture.height(), 60);
}

TEST_F(Avatars, FittingToTheSkinsBox)
{
    const struct
    {
        const char* path;
        bool own;
        int width;
        int height;
        int pictureWidth;
        int pictureHeight;
        int left;  // first opaque column
    } cases[] = {
        {"/avatar_cases/table", false, 120, 80, 60, 60, 0},   // proportions differ: a square
        {"/avatar_cases/table", false, 30, 30, 60, 60, 0},    // the same proportions: scaled
        {"/avatar_cases/lobby", false, 50, 50, 80, 60, 10},   // a square centred
        {"/avatar_cases/lobby", true, 50, 50, 80, 60, 10},    // no own box: the common one
        {"/avatar_cases/table", true, 80, 60, 40, 30, 0},     // own box
        {"/avatar_cases/none", false, 50, 10, 100, 20, 0},    // no node: 100 x 20
    };
    for (const auto& c : cases)
    {
        CImage picture(c.width, c.height, 0xFF00FF00u);
        fitAvatarToSkin(picture, c.own, c.path, m_loader);
        ASSERT_EQ(picture.width(), c.pictureWidth) << c.path;
        ASSERT_EQ(picture.height(), c.pictureHeight) << c.path;
        const QImage image = pixels(picture);
        EXPECT_EQ(qAlpha(image.pixel(c.left, c.pictureHeight / 2)), 255) << c.path;
        // In the lobby's 80 x 60 picture the square covers columns 10 to 69, so 9 and 70 must be
        // clear and 10 and 69 opaque. With left at 0 there are no margins, and column -1 would lie
        // outside the image.
        if (c.left > 0)
        {
            EXPECT_EQ(qAlpha(image.pixel(c.left - 1, c.pictureHeight / 2)), 0) << c.path;
            EXPECT_EQ(qAlpha(image.pixel(c.pictureWidth - c.left, c.pictureHeight / 2)), 0) << c.path;
            EXPECT_EQ(qAlpha(image.pixel(c.pictureWidth - c.left - 1, c.pictureHeight / 2)), 255) << c.path;
        }
    }
    CImage none;
    fitAvatarToSkin(none, false, "/avatar_cases/table", m_loader);
    EXPECT_TRUE(none.isNull());
}

TEST_F(Avatars, NickLettersByUnicodeClassesWhateverTheLocale)
{
    // Copied into a string because the text setlocale points to may be overwritten by the next
    // call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // The C locale's own character functions know no letters beyond ASCII, so the accented and
    // Cyrillic cases come out right only if letters are told by Unicode.
    std::setlocale(LC_ALL, "C");
    const struct
    {
        const char* nick;
        const char* letter;
    } cases[] = {
        {"_abc", "A"},
        {"", "?"},
        {"...", "."},
        {"__\xC3\xA9lise", "\xC3\x89"},            // é
        {"-\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98"},  // и
        {"*\xE7\x8E\x8B", "\xE7\x8E\x8B"},          // a letter without case
        {"__7up", "7"},
        {"\xC3\x9F", "SS"},                          // ß upper-cased in full
        {"\xF0\x9F\x98\x80x", "X"},                  // an emoji is no letter
    };
    // The first letter or digit is taken and upper-cased; with neither, the first character
    // stands, as for "...", and an empty nick gives a question mark. The result may be longer than
    // one character, as in the SS case.
    for (const auto& c : cases)
        EXPECT_EQ(text(nickAbbreviation(c.nick)), c.letter) << c.nick;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(Avatars, NickLetterIsDrawnInTheMiddle)
{
    CImage picture(60, 60, 0xFF000000u);
    drawNickAbbreviation(picture, "_mike", "", m_loader);
    const QImage image = pixels(picture);
    int white = 0;
    for (int y = 0; y < 60; ++y)
    {
        for (int x = 0; x < 60; ++x)
        {
            if (qRed(image.pixel(x, y)) > 200)
            {
                ++white;
                EXPECT_GT(x, 10);
                EXPECT_LT(x, 50);
            }
        }
    }
    // Guards the bounds checks in the loop: with nothing drawn they would never run and the test
    // would pass.
    EXPECT_GT(white, 20) << "the letter in the avatars node's white font";

    // Without the skin's switch nothing is drawn; without an avatars node it is an error.
    Poker::gui::CResFSDataProvider provider;
    provider.setRoot(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/dark").c_str()));
    CResLoader dark(&provider, nullptr);
    dark.load(joinPaths(provider.root(), "res.xml"));
    CImage other(60, 60, 0xFF000000u);
    EXPECT_THROW(drawNickAbbreviation(other, "mike", "", dark), zad::base::xml::EXmlNullNode);
}

TEST_F(Avatars, FlagAtTheBottomCentreOrInTheSkinsBox)
{
    // The colour's lowest byte is the red one: 0xFF0000FF is read back below with a qRed of 255,
    // while the avatar's 0xFF00FF00 has none.
    const CImage flag(20, 10, 0xFF0000FFu);
    struct Case
    {
        const char* path;
        int left;
        int top;
        int width;
        int height;
    };
    // In the first case half of 60 gives a width of 30, and 20 x 10 in proportion a height of 15,
    // so the flag starts at 30 - 30 = 0 and 60 - 15 = 45.
    const Case cases[] = {
        {"", 0, 45, 30, 15},                          // half the width, in proportion, ending at the centre
        {"/avatar_cases/unflagged", 0, 45, 30, 15},
        {"/avatar_cases/flagged", 5, 6, 10, 5},
        {"/avatar_cases/flag_height", 0, 0, 20, 10},
    };
    for (const Case& c : cases)
    {
        CImage avatar(60, 60, 0xFF00FF00u);
        drawAvatarFlag(avatar, flag, c.path, m_loader);
        const QImage image = pixels(avatar);
        // Two opposite corners inside the flag, one pixel just right of it and one just above pin
        // its place: for 10 x 5 at 5, 6 these are (5, 6), (14, 10), (15, 10) and (14, 5).
        for (const auto& [x, y, red] : std::vector<std::tuple<int, int, bool>>{
                 {c.left, c.top, true},
                 {c.left + c.width - 1, c.top + c.height - 1, true},
                 {c.left + c.width, c.top + c.height - 1, false},
                 {c.left + c.width - 1, c.top - 1, false}})
        {
            // A flag at the top edge has its pixel above at row -1, which is not in the picture
            // and cannot be read.
            if (x < 0 || y < 0 || x >= 60 || y >= 60)
                continue;
            EXPECT_EQ(qRed(image.pixel(x, y)) == 255, red) << c.path << " at " << x << "," << y;
        }
    }
}

}  // namespace

}  // namespace zad_avatars_test
