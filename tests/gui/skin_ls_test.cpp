/*
 * Exercises a skin's text reader: string look-up, template filling, formats adapted to the locale,
 * and UTC times printed as local ones. The tests put strings in the reader's own holder or the
 * global one and compare the finished text. The global strings, the TZ variable and the default
 * QLocale also steer the results and belong to the whole process, so the fixture saves what it
 * must and restores it afterwards. Tests that depend on a locale set the default first, because
 * the formatting calls take none as an argument.
 */
#include "gui/skin_ls.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdlib>
#include <ctime>

#include "base/critical_section.h"
#include "gui/skins_manager.h"
#include "skin_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_ls_test
{

using namespace Poker::gui;
using zad::base::CStringUtf8;

namespace
{

// Copies by length, so a zero byte inside the value would show up in a comparison instead of
// ending it early.
std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// A skin's strings of its own, beside the global strings the test fills.
class TestSkinTexts : public CSkinLS
{
public:
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }
    mutable CStringBundleHolder m_holder;
};

// Sets suffix and strings under one hold of the lock, so no other holder of the lock sees the new
// suffix with the old strings.
void fill(CStringBundleHolder& holder, const char* suffix, const std::vector<CStringUtf8>& lines)
{
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = suffix;
    holder.bundle.parse(lines);
}

class SkinTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        m_savedSuffix = global.suffix;
        // A leftover suffix would change look-ups: with "ru" set, "dlg.a" yields the text of
        // "dlg.a.ru".
        global.suffix = "";
        global.bundle.clear();
        // Local time three hours ahead of UTC, whatever the machine says.
        m_savedTz = std::getenv("TZ") ? std::getenv("TZ") : "";
        // Kept apart from the saved text because an unset TZ and an empty one mean different
        // things to the C library. TearDown must unset the variable in the first case.
        m_hadTz = std::getenv("TZ") != nullptr;
        // POSIX zone strings count the offset from local time to UTC, so the minus sign puts the
        // zone ahead: 21:07 UTC is 00:07 the next day.
        setenv("TZ", "XYZ-3", 1);
        tzset();
        m_savedLocale = QLocale();
    }
    void TearDown() override
    {
        QLocale::setDefault(m_savedLocale);
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = m_savedSuffix;
        global.bundle.clear();
    }

    TestSkinTexts m_texts;
    CStringUtf8 m_savedSuffix;
    std::string m_savedTz;
    bool m_hadTz = false;
    QLocale m_savedLocale;
};

// Within a holder the entry with the suffix beats the plain one, and a key without such an entry
// uses its plain text. For an unknown key getString returns the key, so only hasString tells a
// missing text from one that equals its key.
TEST_F(SkinTexts, SkinThenGlobalThenKey)
{
    fill(CStringBundle::globalInstance(), "ru",
         {"both:=global both", "global.only:=global only", "dlg.a:=global a", "dlg.a.ru:=global a ru"});
    fill(m_texts.m_holder, "ru", {"both:=skin both", "skin.only:=skin only", "dlg.b:=skin b", "dlg.b.ru:=skin b ru"});
    struct Case
    {
        const char* key;
        const char* text;
        bool has;
    };
    const Case cases[] = {
        {"both", "skin both", true},          {"global.only", "global only", true},
        {"skin.only", "skin only", true},     {"nowhere", "nowhere", false},
        {"dlg.a", "global a ru", true},       {"dlg.b", "skin b ru", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(text(m_texts.getString(c.key)), c.text) << c.key;
        EXPECT_EQ(m_texts.hasString(c.key), c.has) << c.key;
    }
}

// "%" and a digit take the argument of that number, and "%%" prints one "%". Any other "%" is
// dropped and what follows it stays: "%a%b%1" with "z" gives "abz", and "%3" with only two
// arguments gives "3". A lone "%" at the end vanishes.
TEST_F(SkinTexts, TemplatesAreFilledByOneRule)
{
    fill(m_texts.m_holder, "",
         {"seat:=Seat %1 of %2", "pct:=100%%", "tail:=Done %", "three:=%1-%2-%3", "one:=Player %1", "odd:=%a%b%1",
          "mixed:=%1 of %2 at %3", "money:=%1 has %2"});
    EXPECT_EQ(text(m_texts.getStringWithArgs("seat", "3", "9")), "Seat 3 of 9");
    EXPECT_EQ(text(m_texts.getStringWithArg("pct", CStringUtf8("x"))), "100%");
    EXPECT_EQ(text(m_texts.getStringWithArg("tail", CStringUtf8("x"))), "Done ");
    EXPECT_EQ(text(m_texts.getStringWithArgs("three", "a", "b")), "a-b-3");
    EXPECT_EQ(text(m_texts.getStringWithArgs("three", "a", "b", "c")), "a-b-c");
    // The largest 32-bit unsigned value; passing through a signed int would print -1.
    EXPECT_EQ(text(m_texts.getStringWithArg("one", 4294967295u)), "Player 4294967295");
    EXPECT_EQ(text(m_texts.getStringWithArg<int>("one", -12)), "Player -12");
    EXPECT_EQ(text(m_texts.getStringWithArg("odd", CStringUtf8("z"))), "abz");
    EXPECT_EQ(text(m_texts.format2("seat", 2, 6)), "Seat 2 of 6");
    EXPECT_EQ(text(m_texts.getStringWithArgs("mixed", 1, 2, "home")), "1 of 2 at home");
    EXPECT_EQ(text(m_texts.formatText2("money", "Ann", -5)), "Ann has -5");
    // An argument is never rescanned; a missing key is its own template.
    EXPECT_EQ(text(m_texts.getStringWithArg("one", CStringUtf8("%2%"))), "Player %2%");
    EXPECT_EQ(text(m_texts.getStringWithArg("No %1 key", CStringUtf8("such"))), "No such key");
}

// The locale sets the order and the separators, while the request decides which fields appear and
// how the month is written. Beside a month name the German day is "d.", beside a numeric month
// "dd.", so "ddd d MM" becomes "ddd dd.MM". An empty request gives the locale's short date, and a
// request without a day comes back unchanged. The American "d/MMM" keeps the comma after the day.
TEST_F(SkinTexts, DateFormatsFollowTheLocale)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Country country;
        const char* requested;
        const char* adapted;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, "dd MMMM yyyy", "d. MMMM yyyy"},
        {QLocale::German, QLocale::Germany, "d/MMM", "d. MMM"},
        {QLocale::German, QLocale::Germany, "dd.MM.yyyy", "dd.MM.yyyy"},
        {QLocale::German, QLocale::Germany, "dddd d MMM", "dddd, d. MMM"},
        {QLocale::German, QLocale::Germany, "ddd d MM", "ddd dd.MM"},
        {QLocale::German, QLocale::Germany, "", "dd.MM.yy"},
        {QLocale::German, QLocale::Germany, "HH:mm", "HH:mm"},
        {QLocale::German, QLocale::Germany, "MMMM yyyy", "MMMM yyyy"},
        {QLocale::English, QLocale::UnitedStates, "dd MMMM yyyy", "MMMM d, yyyy"},
        {QLocale::English, QLocale::UnitedStates, "d/MMM", "MMM d,"},
        {QLocale::English, QLocale::UnitedStates, "dd/MM/yyyy", "MM/d/yyyy"},
        {QLocale::English, QLocale::UnitedStates, "", "M/d/yy"},
    };
    for (const Case& c : cases)
    {
        QLocale::setDefault(QLocale(c.language, c.country));
        EXPECT_EQ(adaptDateFormat(c.requested).toStdString(), c.adapted)
            << QLocale().name().toStdString() << " " << c.requested;
    }
}

// The locale chooses between 12 and 24 hours and the width of the hour; the request decides
// whether seconds appear. "hh:mm:ss" thus becomes "h:mm:ss AP" in American English, and an empty
// request gives the German format with seconds.
TEST_F(SkinTexts, TimeFormatsFollowTheLocale)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Country country;
        const char* requested;
        const char* adapted;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, "h:mm", "HH:mm"},
        {QLocale::German, QLocale::Germany, "h:mm:ss", "HH:mm:ss"},
        {QLocale::German, QLocale::Germany, "", "HH:mm:ss"},
        {QLocale::English, QLocale::UnitedStates, "HH:mm", "h:mm AP"},
        {QLocale::English, QLocale::UnitedStates, "hh:mm:ss", "h:mm:ss AP"},
    };
    for (const Case& c : cases)
    {
        QLocale::setDefault(QLocale(c.language, c.country));
        EXPECT_EQ(adaptTimeFormat(c.requested).toStdString(), c.adapted)
            << QLocale().name().toStdString() << " " << c.requested;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Each part is adapted on its own, then the two are joined by a space.
    EXPECT_EQ(joinDateTimeFormats("dd MMMM yyyy", "h:mm").toStdString(), "d. MMMM yyyy HH:mm");
}

TEST_F(SkinTexts, UtcTextsBecomeLocalTexts)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Asked from QLocale rather than spelled out, since month names, the short ones above all, can
    // differ between Qt versions.
    const QString march = QLocale().monthName(3, QLocale::LongFormat);
    const QString marchShort = QLocale().monthName(3, QLocale::ShortFormat);
    // 21:07 UTC on the 5th is 00:07 local on the 6th.
    const CStringUtf8 utc("2024-03-05 21:07:09");
    EXPECT_EQ(QString::fromStdString(text(m_texts.formatDateTime(utc, "dd MMMM yyyy"))), "6. " + march + " 2024");
    EXPECT_EQ(QString::fromStdString(text(m_texts.formatDateTimeWithFormats(utc, "dd.MM.yyyy", "h:mm"))),
              "06.03.2024 00:07");
    EXPECT_EQ(text(m_texts.formatTime(utc, "h:mm:ss")), "00:07:09");
    // With no special format in the strings, this is the day with the short month, then hours and
    // minutes.
    EXPECT_EQ(QString::fromStdString(text(m_texts.formatSpecialDateTime(utc))), "6. " + marchShort + " 00:07");
    EXPECT_EQ(text(m_texts.formatSpecialTime(utc)), "00:07");
    // A "T" between date and time is accepted as well as a space.
    EXPECT_EQ(text(m_texts.formatDateTime("2024-03-05T21:07:09", "dd.MM.yyyy")), "06.03.2024");

    // The trailing "," of an English day-and-month format is cut.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text(m_texts.formatDateTime(utc, "d/MMM")), "Mar 6");
    // Here the comma stays because the time follows it; it is cut only where it would end the
    // text.
    EXPECT_EQ(text(m_texts.formatSpecialDateTime(utc)), "Mar 6, 12:07 AM");
    EXPECT_EQ(text(m_texts.formatSpecialTime(utc)), "12:07 AM");

    // Wrong words, impossible fields, 30 February, a day-first order and a letter "l" among the
    // digits all fail to parse. Each formatter then returns its input unchanged, so the user still
    // sees something.
    const char* const unparsable[] = {"yesterday",           "2024-13-45 99:99:99", "2024-02-30 10:00:00",
                                      "05.03.2024 21:07:09", "2024-03-05 2l:07:09", "\xd0\xb4"};
    for (const char* input : unparsable)
    {
        EXPECT_EQ(text(m_texts.formatDateTime(input, "dd.MM.yyyy")), input);
        EXPECT_EQ(text(m_texts.formatDateTimeWithFormats(input, "dd.MM.yyyy", "h:mm")), input);
        EXPECT_EQ(text(m_texts.formatTime(input, "h:mm")), input);
        EXPECT_EQ(text(m_texts.formatSpecialDateTime(input)), input);
        EXPECT_EQ(text(m_texts.formatSpecialTime(input)), input);
    }
    // Both stand for no time at all. The zero date is no valid date either, so the special
    // formatters must tell it from unparsable input, which they would print as it is.
    for (const char* unset : {"", "0000-00-00 00:00:00"})
    {
        EXPECT_TRUE(m_texts.formatSpecialDateTime(unset).empty()) << unset;
        EXPECT_TRUE(m_texts.formatSpecialTime(unset).empty()) << unset;
    }
}

// The locale orders the fields and names the months; the digits of every number are the ASCII ones.
TEST_F(SkinTexts, NumbersInDateTimeTextsIgnoreTheLocalesDigits)
{
    const CStringUtf8 utc("2024-03-05 21:07:09");
    // This format from the skin is used as written, so one expected text holds for all three
    // locales.
    fill(m_texts.m_holder, "", {"common-format.date-time.special:=dd.MM.yyyy HH:mm:ss"});
    // Egyptian Arabic and Persian have digits of their own in Qt's locale data; German serves as
    // the plain case.
    const QLocale locales[] = {QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Persian, QLocale::Iran),
                               QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale& locale : locales)
    {
        QLocale::setDefault(locale);
        const std::string name = locale.name().toStdString();
        EXPECT_EQ(text(m_texts.formatSpecialDateTime(utc)), "06.03.2024 00:07:09") << name;
        const CStringUtf8 shown[] = {m_texts.formatDateTime(utc, "dd MMMM yyyy"),
                                     m_texts.formatDateTimeWithFormats(utc, "dd.MM.yyyy", "h:mm:ss"),
                                     m_texts.formatTime(utc, "h:mm:ss"), m_texts.formatSpecialTime(utc)};
        for (const CStringUtf8& one : shown)
        {
            const QString printed = QString::fromStdString(text(one));
            // Makes sure a number was printed at all. On a text without digits the loop below
            // would pass without checking anything.
            EXPECT_TRUE(printed.contains(QLatin1String("07")) || printed.contains(QLatin1String("2024")))
                << name << " " << text(one);
            // QChar::isDigit accepts the decimal digits of any script, so the range check is what
            // catches those that are not ASCII.
            for (const QChar c : printed)
                EXPECT_TRUE(!c.isDigit() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                    << name << " " << text(one);
        }
    }
}

// The local time is the zone's at that instant, and a new zone is seen without a restart.
TEST_F(SkinTexts, LocalTimeFollowsTheZoneAndItsSummerTime)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(text(m_texts.formatTime("2024-03-05 21:07:09", "h:mm:ss")), "00:07:09");
    // No tzset follows, so the formatter has to notice the new zone by itself. "+2" lies behind
    // UTC: 21:07:09 becomes 19:07:09.
    setenv("TZ", "XYZ+2", 1);
    EXPECT_EQ(text(m_texts.formatTime("2024-03-05 21:07:09", "h:mm:ss")), "19:07:09");
    // One hour ahead of UTC, two in summer, from the last Sunday of March to the last Sunday of
    // October. The change comes at 02:00 local time when no hour is given, so 00:59:59 UTC is
    // 01:59:59 and one second later it is 03:00:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    const std::pair<const char*, const char*> cases[] = {
        {"2024-01-15 12:00:00", "13:00:00"},
        {"2024-07-15 12:00:00", "14:00:00"},
        // Summer time begins on 31 March 2024 at 01:00 UTC.
        {"2024-03-31 00:59:59", "01:59:59"},
        {"2024-03-31 01:00:00", "03:00:00"},
        {"2024-03-31T01:00:00", "03:00:00"},
    };
    for (const auto& [utc, local] : cases)
        EXPECT_EQ(text(m_texts.formatTime(utc, "h:mm:ss")), local) << utc;
}

TEST_F(SkinTexts, SpecialFormatsAndMonthNamesFromTheSkin)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CStringUtf8 utc("2024-03-05 21:07:09");
    // Without a combined date-time format the special date and time formats are joined by a space.
    // The time is still adapted to the locale: German turns "h" into two digits, hence "00:07:09".
    fill(m_texts.m_holder, "",
         {"common-format.date.special:=dd.MM", "common-format.time.special:=h:mm:ss",
          "common-format.month.full.3:=M\xc3\xa4rzchen's"});
    EXPECT_EQ(text(m_texts.formatSpecialDateTime(utc)), "06.03 00:07:09");
    EXPECT_EQ(text(m_texts.formatSpecialTime(utc)), "00:07:09");
    // The skin's month name shares letters with the locale's: it is printed literally.
    EXPECT_EQ(text(m_texts.formatDateTime(utc, "dd MMMM yyyy")), "6. M\xc3\xa4rzchen's 2024");

    // A name in another script leaves the month to the locale.
    fill(m_texts.m_holder, "", {"common-format.month.full.3:=\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82",
                                "common-format.date-time.special:=dd.MM.yyyy hh:mm"});
    const QString march = QLocale().monthName(3, QLocale::LongFormat);
    EXPECT_EQ(QString::fromStdString(text(m_texts.formatDateTime(utc, "dd MMMM yyyy"))), "6. " + march + " 2024");
    // The combined format is used whole. "hh" without an AM/PM mark counts 24 hours, so midnight
    // prints as "00".
    EXPECT_EQ(text(m_texts.formatSpecialDateTime(utc)), "06.03.2024 00:07");
}

// The reader keeps no strings of its own but works on those of the manager it was given, which is
// declared first and so outlives it.
TEST_F(SkinTexts, ImplServesItsManagersStrings)
{
    CTableSkinsManager manager("SelectedTableSkin", "res.xml", nullptr);
    fill(manager.getSkinStrings(), "de", {"fold:=Fold", "fold.de:=Passen"});
    fill(CStringBundle::globalInstance(), "", {"call:=Call"});
    CSkinLSImpl texts(&manager);
    // Compares addresses, not contents: a copy would miss later changes in the manager.
    EXPECT_EQ(&texts.getSkinStrings(), &manager.getSkinStrings());
    EXPECT_EQ(text(texts.getString("fold")), "Passen");
    EXPECT_EQ(text(texts.getString("call")), "Call");
    // Dropping the language takes effect in the existing reader without refilling the strings:
    // "fold" now finds the plain entry instead of "fold.de".
    manager.setLanguage("");
    EXPECT_EQ(text(texts.getString("fold")), "Fold");
}

}  // namespace

}  // namespace zad_skin_ls_test
