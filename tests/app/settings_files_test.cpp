/*
 * Checks how the client picks its language, reads its string bundle and registers fonts, working
 * on real files in a temporary folder. The chosen language lives as a suffix in the process-wide
 * string bundle, so loading and saving meet in that one shared value. The fixture clears it before
 * and after a test; without that, one test's language would leak into the next. The ini files are
 * read back through QSettings, independently of the code that wrote them.
 */
#include "app/settings_files.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_settings_files_test
{

namespace
{

using namespace Poker::cc;
using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

void setSuffix(const char* suffix)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    holder.suffix = suffix;
}

// The copy to return is made before the lock is released, so the caller holds a value of its own.
CStringUtf8 suffix()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    return holder.suffix;
}

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

TEST(Locale, ChoosingTheStringsLanguage)
{
    struct Case
    {
        const char* stored;
        const char* current;
        const char* expected;
    };
    // English is the empty code, so "en" clears a current "de", as blank input does. An
    // unrecognised "xx" keeps the current "de" but not "nl", which gives "".
    const Case cases[] = {
        {"ka", "", "ge"},        {"RU", "", "ru"},          {"russian", "", "ru"}, {" de ", "", "de"},
        {"\tzh\r\n", "", "zh"},  {"en", "de", ""},          {"EN", "de", ""},      {"", "de", ""},
        {"   ", "de", ""},       {"xx", "de", "de"},        {"xx", "nl", ""},      {"xx", "", ""},
        {"ge", "", "ge"},        {"kartuli", "", "ge"},     {"\xC3\xA9t\xC3\xA9", "it", "it"},
    };
    const std::vector<CStringUtf8> codes = defaultLanguageCodes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("stored '") + c.stored + "' current '" + c.current + "'");
        EXPECT_EQ(chooseLocale(c.stored, codes, c.current), c.expected);
    }
    // The table's own spelling is kept.
    EXPECT_EQ(chooseLocale("pt", {"", "PT"}, ""), "PT");
}

class SettingsFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setSuffix("");
    }
    void TearDown() override { setSuffix(""); }

    CStringUtf8 path(const char* name) const { return utf8(folder.path() + "/" + name); }
    CStringUtf8 contentFolder() const { return utf8(folder.path() + "/"); }

    void write(const char* name, const QByteArray& text) const
    {
        // The file closes when the function returns, so the text is on disk before a loader opens
        // it.
        QFile file(folder.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsFilesTest, MissingClientIniGivesEnglishAndSavingStoresTheEmptyCode)
{
    // Starts from "de" so that the empty suffix expected below can come only from the load, not
    // from SetUp.
    setSuffix("de");
    loadLocale(path("Client.ini"), defaultLanguageCodes());
    EXPECT_EQ(suffix(), "");
    saveLocale(path("Client.ini"));
    QSettings ini(folder.path() + "/Client.ini", QSettings::IniFormat);
    // An absent key would also read as an empty string, so its presence is checked separately.
    EXPECT_TRUE(ini.contains("Settings/locale"));
    EXPECT_EQ(ini.value("Settings/locale").toString(), QString());
}

TEST_F(SettingsFilesTest, LocaleRoundTripsThroughClientIni)
{
    write("Client.ini", "[Settings]\nlocale=KA\n[Connection]\nLobbyAddress=example.test\n");
    loadLocale(path("Client.ini"), defaultLanguageCodes());
    EXPECT_EQ(suffix(), "ge");
    // Changed in memory alone: the "es" found in the file afterwards shows that saving takes the
    // bundle's suffix.
    setSuffix("es");
    saveLocale(path("Client.ini"));
    QSettings ini(folder.path() + "/Client.ini", QSettings::IniFormat);
    EXPECT_EQ(ini.value("Settings/locale").toString(), QStringLiteral("es"));
    EXPECT_EQ(ini.value("Connection/LobbyAddress").toString(), QStringLiteral("example.test"))
        << "other keys stay";
    // The test stores no port, so 20001 is the default handed to value().
    EXPECT_EQ(ini.value(kLobbyClientPortKey, kDefaultLobbyClientPort).toUInt(), 20001u);
}

TEST_F(SettingsFilesTest, LoadStringsReadsTheBundleThenTheLanguage)
{
    // With the suffix "ru" the lookup of "hello" takes the "hello.ru" line, and "%1" becomes
    // "Ann".
    write("strings.txt", "hello:=Hello %1\nhello.ru:=Privet %1\n");
    write("Client.ini", "[Settings]\nlocale=ru\n");
    loadStrings(contentFolder(), defaultLanguageCodes());
    EXPECT_EQ(suffix(), "ru");
    EXPECT_EQ((CStringBundle::getGlobalTextWithArgs<CStringUtf8>("hello", CStringUtf8("Ann"))), "Privet Ann");
}

TEST_F(SettingsFilesTest, MissingStringsFileIsAnError)
{
    EXPECT_ANY_THROW(loadStrings(contentFolder(), defaultLanguageCodes()));
}

TEST_F(SettingsFilesTest, FontsBelowTheFolderAreRegisteredAndBadOnesSkipped)
{
    // Qt's font database needs a QGuiApplication to exist first.
    zad::test::application();

    ASSERT_TRUE(QDir(folder.path()).mkpath("fonts/sub"));
    write("fonts/broken.ttf", "not a font");
    const QString system = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    // Without this system font the test still checks that the broken file is skipped, and expects
    // an empty list.
    const bool haveFont = QFile::exists(system);
    if (haveFont)
    {
        ASSERT_TRUE(QFile::copy(system, folder.path() + "/fonts/sub/serif.ttf"));
    }

    const auto loaded = loadFonts(QString(folder.path() + "/fonts").toUtf8().constData());
    ASSERT_EQ(loaded.size(), haveFont ? 1u : 0u);
    if (haveFont)
    {
        EXPECT_GE(loaded[0].first, 0);
        EXPECT_EQ(loaded[0].second, utf8(folder.path() + "/fonts/sub/serif.ttf"));
    }
    EXPECT_TRUE(loadFonts(":/no-such-fonts").empty());
}

}  // namespace

}  // namespace zad_settings_files_test
