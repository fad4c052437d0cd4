/*
 * Checks the settings class on its two kinds of storage: the per-user store that the default
 * constructor opens, and an INI file given by path. Tests write through one object and read back
 * through the same one, through another, with plain QSettings or from the file's text. Where the
 * file itself is examined, the writing object sits in an inner scope, because its end is what
 * completes the write. The base fixture supplies the temporary folder, the path of the user store
 * and the conversion of paths to UTF-8.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <string>

#include "services/settings.h"
#include "user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_settings_test
{

using Poker::cc::CSettings;
using zad::base::CStringUtf8;

namespace
{

class SettingsTest : public UserStoreTest
{
protected:
    // A separate file inside the test's folder, used where a test names its INI file itself.
    QString iniPath() const { return m_folder.path() + "/Client.ini"; }

    void writeFile(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::string readFile(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty text, so the searches for expected lines
        // then fail.
        if (!file.open(QIODevice::ReadOnly))
            return std::string();
        return file.readAll().toStdString();
    }
};

TEST_F(SettingsTest, TheUserStoreIsTheOwnersAloneWhateverTheUmask)
{
    const auto modeOf = [](const QString& path) {
        struct stat status = {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        // Keeps the permission bits and drops the file type that st_mode also carries. The status
        // starts zeroed, so a failed stat gives mode 0 and not garbage.
        return status.st_mode & 0777;
    };
    const QString folder = QFileInfo(userStoreFile()).absolutePath();
    // With a mask of 022, files would normally come out as 0644 and folders as 0755. The stricter
    // modes below must therefore come from the settings code. The mask belongs to the whole
    // process, so the old one is put back before the last checks.
    const mode_t savedMask = ::umask(022);
    {
        CSettings settings;
        settings.setString("UserNick", "nick");
    }
    EXPECT_EQ(modeOf(userStoreFile()), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);

    // Left open by an older version: tightened by the next write, and the values stay.
    ::chmod(QFile::encodeName(userStoreFile()).constData(), 0644);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    {
        const CSettings reader;
        EXPECT_EQ(modeOf(userStoreFile()), 0644u);  // reading changes nothing
    }
    {
        CSettings settings;
        // No such key exists. Even a removal that changes no value counts as a write and tightens
        // the file and the folder.
        settings.remove("Other");
    }
    ::umask(savedMask);
    EXPECT_EQ(modeOf(userStoreFile()), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_STREQ(CSettings().getString("UserNick", "").c_str(), "nick");
}

TEST_F(SettingsTest, UserStoreKeepsTypedValuesInTheNamedIniFile)
{
    {
        // Values that a narrower or signed path would spoil: 4000000000 does not fit a signed
        // 32-bit integer, the stamp is the lowest 64-bit value, and the nick has characters
        // outside ASCII.
        CSettings settings;
        settings.setBool("Sound", true);
        settings.setInt("Lobby/GameType", -7);
        settings.setUInt("LastGameID", 4000000000u);
        settings.setInt64("PlayerSpecificOptions/Stamp", std::numeric_limits<std::int64_t>::min());
        settings.setDouble("Sounds/MasterVolume", 0.625);
        settings.setString("UserNick", "Zoë ♠ 10");
    }
    // A new object reads what the first one wrote, through the file Qt keeps for the application.
    EXPECT_TRUE(QFileInfo::exists(userStoreFile()));
    const CSettings settings;
    EXPECT_TRUE(settings.getBool("Sound", false));
    EXPECT_EQ(settings.getInt("Lobby/GameType", 0), -7);
    EXPECT_EQ(settings.getUInt("LastGameID", 0), 4000000000u);
    EXPECT_EQ(settings.getInt64("PlayerSpecificOptions/Stamp", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_DOUBLE_EQ(settings.getDouble("Sounds/MasterVolume", 0), 0.625);
    EXPECT_EQ(settings.getString("UserNick", ""), CStringUtf8("Zoë ♠ 10"));
    EXPECT_TRUE(settings.contains("Lobby/GameType"));
    EXPECT_EQ(settings.getValue("Lobby/GameType").toInt(), -7);

    // Plain QSettings must read the same text, which shows that the key and the string are stored
    // in Qt's ordinary form.
    QSettings raw(userStoreFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("UserNick").toString(), QString::fromUtf8("Zoë ♠ 10"));
}

TEST_F(SettingsTest, AbsentKeysGiveTheDefaults)
{
    const CSettings settings;
    EXPECT_FALSE(settings.contains("Missing"));
    EXPECT_TRUE(settings.getBool("Missing", true));
    EXPECT_EQ(settings.getInt("Missing", -5), -5);
    EXPECT_EQ(settings.getUInt("Missing", 9u), 9u);
    // The default needs more than 32 bits, so a cut to int on the way would show.
    EXPECT_EQ(settings.getInt64("Missing", 1LL << 40), 1LL << 40);
    EXPECT_DOUBLE_EQ(settings.getDouble("Missing", 2.5), 2.5);
    EXPECT_EQ(settings.getString("Missing", "fallback"), CStringUtf8("fallback"));
    // getBytes() takes no default; an absent key gives an empty array.
    EXPECT_TRUE(settings.getBytes("Missing").isEmpty());
    EXPECT_EQ(settings.getValue("Missing", QVariant(17)).toInt(), 17);
    EXPECT_FALSE(settings.getValue("Missing").isValid());
}

// The user may edit the file: values that do not convert read as the type's zero value, never
// as the default and never as an exception.
TEST_F(SettingsTest, ValuesThatDoNotConvertReadAsZero)
{
    // Qt maps the [General] section to keys without a group, which is why they are read below as
    // plain "Junk" or "Huge".
    writeFile(iniPath(),
              "[General]\n"
              "Junk=12abc\n"
              "Huge=99999999999999999999999\n"
              "Negative=-3\n"
              "Word=abc\n"
              "Empty=\n"
              "Number=42\n"
              "Fraction=1.5\n"
              "Zero=0\n"
              "False=false\n");
    const CSettings settings(utf8(iniPath()));

    struct Row
    {
        const char* key;
        std::int32_t asInt;
        std::uint32_t asUInt;
        std::int64_t asInt64;
        double asDouble;
    };
    // Each number type converts by its own rules. "Huge" overflows the integers and gives 0 but
    // fits a double as 1e23; -3 gives 0 as unsigned; 1.5 gives 0 as an integer and is not rounded.
    // "12abc" gives 0, not its leading 12.
    const Row rows[] = {
        {"Junk", 0, 0, 0, 0.0},     {"Huge", 0, 0, 0, 1e23}, {"Negative", -3, 0, -3, -3.0},
        {"Word", 0, 0, 0, 0.0},     {"Empty", 0, 0, 0, 0.0}, {"Number", 42, 42, 42, 42.0},
        {"Fraction", 0, 0, 0, 1.5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(settings.contains(row.key));
        // The default 77 appears nowhere in the table, so a getter that fell back to it would be
        // caught.
        EXPECT_EQ(settings.getInt(row.key, 77), row.asInt);
        EXPECT_EQ(settings.getUInt(row.key, 77), row.asUInt);
        EXPECT_EQ(settings.getInt64(row.key, 77), row.asInt64);
        EXPECT_DOUBLE_EQ(settings.getDouble(row.key, 77), row.asDouble);
    }
    // Booleans follow Qt's text rule: only an empty text, "0" and "false" are false.
    EXPECT_FALSE(settings.getBool("Empty", true));
    // The default is the opposite of the expected result here too, so the value must come from the
    // file.
    EXPECT_FALSE(settings.getBool("Zero", true));
    EXPECT_FALSE(settings.getBool("False", true));
    EXPECT_TRUE(settings.getBool("Number", false));
    // A key that is present with an empty value counts as set, so the default is not used.
    EXPECT_EQ(settings.getString("Empty", "default"), CStringUtf8());
    EXPECT_EQ(settings.getString("Number", ""), CStringUtf8("42"));
}

TEST_F(SettingsTest, RemoveTakesTheWholeSubtree)
{
    CSettings settings;
    settings.setDouble("Sounds/MasterVolume", 0.5);
    settings.setString("Sounds/Custom/Fold", "fold.wav");
    settings.setString("Sounds/Custom/Deep/Check", "check.wav");
    // The next two keys are near misses: one merely begins with the same letters, the other has
    // the name at a deeper level. Removal goes by whole path segments from the root, so both stay.
    settings.setString("SoundsOther", "kept");
    settings.setString("Lobby/Sounds", "kept too");

    settings.remove("Sounds");

    EXPECT_FALSE(settings.contains("Sounds/MasterVolume"));
    EXPECT_FALSE(settings.contains("Sounds/Custom/Fold"));
    EXPECT_FALSE(settings.contains("Sounds/Custom/Deep/Check"));
    EXPECT_EQ(settings.getString("SoundsOther", ""), CStringUtf8("kept"));
    EXPECT_EQ(settings.getString("Lobby/Sounds", ""), CStringUtf8("kept too"));

    // A key without children is removed by its full path in the same way.
    settings.remove("Lobby/Sounds");
    EXPECT_FALSE(settings.contains("Lobby/Sounds"));
}

TEST_F(SettingsTest, IniFileIsWrittenWhenTheObjectGoesAway)
{
    {
        CSettings settings(utf8(iniPath()));
        settings.setBool("Connection/EnableWebSockets", true);
        settings.setString("Settings/locale", "de");
    }
    const std::string text = readFile(iniPath());
    // The part of the key before the slash becomes the section, the rest the name within it.
    EXPECT_NE(text.find("[Connection]"), std::string::npos) << text;
    EXPECT_NE(text.find("EnableWebSockets=true"), std::string::npos) << text;
    EXPECT_NE(text.find("locale=de"), std::string::npos) << text;
    // The INI file is not the per-user store.
    EXPECT_FALSE(CSettings().contains("Settings/locale"));
}

TEST_F(SettingsTest, BytesKeepTheirLengthOrStopAtTheNul)
{
    CSettings settings;
    const char data[] = {'a', 0, 'b', '\xff', 0};
    // The length of 4 takes in the NUL at index 1 and the byte 0xff, and leaves out the last NUL.
    // Both kept bytes would be lost or altered if the data were handled as text.
    settings.setBytes("Explicit", data, 4);
    // A length of -1 means up to the first NUL, so "hidden" is not stored.
    settings.setBytes("UpToNul", "plain\0hidden", -1);
    // A length of zero still creates the key, with an empty value.
    settings.setBytes("Empty", data, 0);
    // A null pointer is stored as empty bytes and the length of 5 is ignored.
    settings.setBytes("Null", nullptr, 5);

    EXPECT_EQ(settings.getBytes("Explicit"), QByteArray(data, 4));
    EXPECT_EQ(settings.getBytes("UpToNul"), QByteArray("plain"));
    EXPECT_TRUE(settings.contains("Empty"));
    EXPECT_TRUE(settings.getBytes("Empty").isEmpty());
    EXPECT_TRUE(settings.getBytes("Null").isEmpty());

    // Bytes survive the trip through the file.
    const CSettings reread;
    EXPECT_EQ(reread.getBytes("Explicit"), QByteArray(data, 4));
}

}  // namespace

}  // namespace zad_settings_test
