// The room's kept player options on disk: written and read back whole, and a damaged or
// oversized file read as far as it is sound, never trusted beyond.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <QTemporaryDir>

#include "devtools/local_room/kept_player_options.h"

namespace zad::localroom
{
namespace zad_kept_player_options_test
{
namespace
{

// Checks CKeptPlayerOptions against real files in a temporary folder that each fixture test gets
// anew. The round trip saves with one object and reads with a second, so the values can only have
// come from disk. The damaged and oversized cases put a handmade file in place before the object
// under test is constructed.
class KeptPlayerOptionsTest : public ::testing::Test
{
protected:
    void write(const std::string& text) const
    {
        // Binary mode keeps the line ends as given. The stream closes on return, so the text is
        // complete before a reader opens it.
        std::ofstream out(folder + "/" + CKeptPlayerOptions::kFileName, std::ios::binary | std::ios::trunc);
        out << text;
    }

    QTemporaryDir home;
    // Must stay below home, which its initializer reads. An empty string means the folder could
    // not be made, which the tests assert against first.
    const std::string folder = home.isValid() ? home.path().toStdString() : std::string();
};

TEST_F(KeptPlayerOptionsTest, WhatIsSavedComesBackWithItsSeparatorsAndNothingOfAnEmptyLogin)
{
    ASSERT_FALSE(folder.empty());
    {
        CKeptPlayerOptions kept(folder);
        kept.options("alice")["Keys"] = "a\tb\nc%d\r";
        kept.options("")["Stray"] = "1";
        kept.setNotificationChoice("al%ce", {"de", true, false});
        ASSERT_TRUE(kept.save());
    }
    CKeptPlayerOptions again(folder);
    EXPECT_EQ(again.options("alice")["Keys"], "a\tb\nc%d\r");
    EXPECT_TRUE(again.options("").empty());
    const CKeptPlayerOptions::NotificationChoice* choice = again.notificationChoice("al%ce");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->language, "de");
    EXPECT_TRUE(choice->info);
    EXPECT_FALSE(choice->system);
    EXPECT_EQ(again.notificationChoice("alice"), nullptr);
}

TEST_F(KeptPlayerOptionsTest, UnsoundLinesAreSkippedAndTheSoundOnesKept)
{
    ASSERT_FALSE(folder.empty());
    // "%4" lacks a digit, "%zz" is not hexadecimal, and "%+1" would slip through a number parser
    // that accepts signs. "%25" is sound and gives "%".
    write("option\tbob\tGood\t1\n"
          "option\tbob\tShort\n"
          "option\tbob\tBadEscape\t%4\n"
          "option\tbob\tBadDigits\t%zz\n"
          "option\tbob\tSign\t%+1\n"
          "option\t\tNoLogin\t1\n"
          "notify\tbob\ten\t1\n"
          "other\tbob\tx\ty\n"
          "\n"
          "option\tbob\tLast\t%25\n");
    CKeptPlayerOptions kept(folder);
    const std::map<std::string, std::string> expected{{"Good", "1"}, {"Last", "%"}};
    EXPECT_EQ(kept.options("bob"), expected);
    EXPECT_EQ(kept.notificationChoice("bob"), nullptr);
}

TEST_F(KeptPlayerOptionsTest, AFileLargerThanTheBoundIsNotRead)
{
    ASSERT_FALSE(folder.empty());
    std::string text = "option\tbob\tGood\t1\n";
    // The padding alone reaches the bound, so the 18 bytes of the sound first line push the file
    // past it.
    text += std::string(static_cast<std::size_t>(CKeptPlayerOptions::kMaxFileBytes), 'x');
    write(text);
    CKeptPlayerOptions kept(folder);
    EXPECT_TRUE(kept.options("bob").empty());
}

TEST(KeptPlayerOptionsWithoutFolderTest, NothingIsWrittenAndSavingSucceeds)
{
    // Without a folder the options live only in this object.
    CKeptPlayerOptions kept("");
    kept.options("alice")["Keys"] = "1";
    EXPECT_TRUE(kept.save());
    EXPECT_EQ(kept.options("alice")["Keys"], "1");
}

}  // namespace
}  // namespace zad_kept_player_options_test
}  // namespace zad::localroom
