/*
 * Reads and writes floating-point numbers under different pairs of system locale and user
 * language. Reading tries several notations in turn and throws when none fits, while writing
 * follows the user's language alone. Both settings are global, so the fixture restores them after
 * each test.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "scl/number_text.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_number_text_test
{
namespace
{

// Sets the user's language and the system locale, and puts both back afterwards.
class NumberTextTest : public ::testing::Test
{
protected:
    void SetUp() override { setLanguage(""); }
    void TearDown() override
    {
        setLanguage("");
        QLocale::setDefault(QLocale::c());
    }
    static void setLanguage(const char* code)
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        // The language sits in a holder shared by the whole program, so it is changed under the
        // holder's lock, which is released on return.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = code;
    }
};

TEST_F(NumberTextTest, EmptyTextIsZero)
{
    QLocale::setDefault(QLocale(QStringLiteral("de")));
    setLanguage("de");
    EXPECT_EQ(strToFloat(""), 0.0);
}

TEST_F(NumberTextTest, ReadsTheSystemThenTheLanguageThenEnglish)
{
    struct Case
    {
        const char* system;
        const char* language;
        const char* text;
        double expected;
    };
    // In the fourth row "3.5" fails in German, where a dot separates thousands, and in French, so
    // English gives 3.5. In the last row the German dot groups and the comma is the decimal sign,
    // giving 1234.5.
    const Case cases[] = {
        {"de", "de", "1,5", 1.5},     // the system's notation
        {"C", "de", "2,25", 2.25},    // the user's language
        {"C", "en", "0.5", 0.5},      // the system's notation again
        {"de", "fr", "3.5", 3.5},     // English as the last resort
        {"C", "", "-12.75", -12.75},  // no language is English
        {"de_DE", "de", "1.234,5", 1234.5},
    };
    for (const Case& c : cases)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.system)));
        setLanguage(c.language);
        EXPECT_DOUBLE_EQ(strToFloat(c.text), c.expected) << c.system << " " << c.language << " " << c.text;
    }
}

TEST_F(NumberTextTest, BadTextsThrowTheConversionErrorQuotingTheText)
{
    QLocale::setDefault(QLocale(QStringLiteral("de")));
    setLanguage("de");
    // A single space is not an empty text, so it is an error and not zero. "1,5x" shows that a
    // valid start is not enough.
    for (const char* text : {"1.2.3", "abc", "1,5x", " "})
    {
        try
        {
            strToFloat(text);
            // Reached only if nothing was thrown; without it such a text would pass unnoticed.
            ADD_FAILURE() << text << " was read";
        }
        catch (const zad::base::EConversionException& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Conversion to float: '") + text + "' has bad format.");
        }
    }
}

TEST_F(NumberTextTest, FormatsInTheUsersLanguage)
{
    QLocale::setDefault(QLocale(QStringLiteral("de")));
    setLanguage("en");
    // Six significant digits are kept, so 1234567 is rounded and switches to exponent form.
    EXPECT_EQ(std::string(floatToStr(1234567.0).c_str()), "1.23457e+06");
    EXPECT_EQ(std::string(floatToStr(0.5).c_str()), "0.5");
    setLanguage("");
    EXPECT_EQ(std::string(floatToStr(0.5).c_str()), "0.5");
    // The system locale has been German throughout, yet the comma appears only now that the
    // language is German too.
    setLanguage("de");
    EXPECT_EQ(std::string(floatToStr(0.5).c_str()), "0,5");
}

}  // namespace
}  // namespace zad_number_text_test

}  // namespace Poker::scl
