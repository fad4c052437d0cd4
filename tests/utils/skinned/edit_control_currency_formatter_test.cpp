/*
 * Checks the formatter that sits between an amount field and the currency shown in it. It takes
 * its separators from the display currency or the user's language, strips typed text down to a
 * plain number, parses that into a value and writes the value back as a formatted amount. Whether
 * the field has the keyboard focus changes how parse reads a text, so some tests show a real
 * window and move the focus between two fields. The fixture supplies the window, the fields and a
 * data model whose display currency each test describes.
 */
#include "utils/skinned/edit_control_currency_formatter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "scl/font_description.h"
#include "scl/widget_edit.h"
#include "scl/widget_form.h"
#include "scl/widget_window.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_edit_control_currency_formatter_test
{

namespace
{

using formattertest::CStringUtf8;
using Poker::CCurrencyInfo;
using Poker::utils::CEditControlCurrencyFormatter;

constexpr std::uint32_t kSystemLocale = CCurrencyInfo::kUseSystemLocale;
// The id parse is expected to report on failure; the second field has another one, so a report for
// the wrong field would be noticed.
constexpr std::int32_t kFieldId = 7;

// A form that records the fields it was asked to report.
class CReportingForm : public Poker::scl::CWidgetForm
{
public:
    // Records the id instead of acting on it, so a test can compare the exact list of reports.
    void reportInvalidValue(std::int32_t controlId) override { reported.push_back(controlId); }
    std::vector<std::int32_t> reported;
};

Poker::scl::CPosition given(std::int32_t x, std::int32_t y)
{
    Poker::scl::CPosition position(x, y, 120, 24);
    // The position carries separate marks for whether its width and height were given, so they are
    // set along with the numbers.
    position.widthGiven = true;
    position.heightGiven = true;
    return position;
}

// Amounts in 'R' shown in the display money type 'R', whose separators and precision each test
// sets; two amount fields in a window, the process locale "C".
class CurrencyFormatterTest : public formattertest::FormatterTest
{
protected:
    // Before the fixture's widgets.
    static void SetUpTestSuite()
    {
        // The fixture's widgets are members, built before SetUp runs, and Qt allows no QWidget
        // without an application object. Creating it for the whole suite puts it ahead of the
        // first fixture.
        zad::test::application();
    }

    void SetUp() override
    {
        FormatterTest::SetUp();
        // A default-constructed QLocale is a copy of the current default, kept so that TearDown
        // can put it back. The fixed "C" locale makes results independent of the machine's
        // settings.
        m_processLocale = QLocale();
        QLocale::setDefault(QLocale::c());
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        model->setDisplayMoneyType('R');
        // The formatting functions use this registered pointer, so the model has to exist first.
        Poker::utils::setFormatterModel(model.get());
        parent.resize(300, 120);
        field = makeField(10);
        other = makeField(50);
    }
    void TearDown() override
    {
        // The fields go while the window and the model still exist.
        field.reset();
        other.reset();
        FormatterTest::TearDown();
        model.reset();
        QLocale::setDefault(m_processLocale);
        // Objects handed to deleteLater wait for an event loop, and none runs between tests.
        // Sending these events now deletes them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<Poker::scl::CWidgetEdit> makeField(std::int32_t y)
    {
        auto edit = std::make_unique<Poker::scl::CWidgetEdit>(nullptr, false);
        // The vertical position also picks the id: 10 makes the field under test, and another
        // value gives id 8.
        edit->create(&window, given(10, y), CStringUtf8(), Poker::scl::CFontDescription(), 0, y == 10 ? kFieldId : 8);
        return edit;
    }

    // The display currency 'R' as the server describes it, in the global strings' language.
    CCurrencyInfo useCurrency(std::int32_t prec, const char* decimal, const char* group, std::uint32_t flags,
                              const char* language)
    {
        CCurrencyInfo info;
        // The exchange rate in a later test refers to this id as well as to the money type.
        info.setId(1);
        info.setMt('R');
        info.setPrec(prec);
        // Stored and shown precision are the same here, so no digits are lost between typing and
        // showing.
        info.setPrecShow(prec);
        info.setDecimalSep(decimal);
        info.setDigitGroupSep(group);
        info.setDigitGroupType('A');
        info.setFlags(CCurrencyInfo::kActive | flags);
        // Registered under money type 'R', which SetUp chose for display; this is how a test
        // changes the separators in use.
        model->currencies().updateCurrency(info);
        // Sets the language in the global bundle, which all tests share, so each use has to name
        // the one it needs.
        formattertest::fillStrings(CStringBundle::globalInstance(), {}, language);
        return info;
    }

    std::unique_ptr<CEditControlCurrencyFormatter> formatter(std::int32_t prec, const char* decimal, const char* group,
                                                             std::uint32_t flags, const char* language)
    {
        const CCurrencyInfo info = useCurrency(prec, decimal, group, flags, language);
        // The formatter gets plain pointers to the field and the model. The tests hold it as a
        // local, so it is gone before TearDown destroys either.
        return std::make_unique<CEditControlCurrencyFormatter>(field.get(), model.get(), info);
    }

    void showWindow()
    {
        parent.show();
        // A widget gets the keyboard focus only in an active window, so the helper waits for
        // activation before a test calls focus. A failed ASSERT leaves this helper alone, not the
        // calling test.
        QApplication::setActiveWindow(&parent);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    static void focus(Poker::scl::CWidgetEdit& edit)
    {
        // With the Tab reason QLineEdit selects its whole text, so keys typed next replace what
        // was there.
        edit.lineEdit()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit.lineEdit()->hasFocus());
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    QWidget parent;
    // Declared after its parent widget and therefore destroyed before it.
    Poker::scl::CWidgetWindow window{&parent, false};
    std::unique_ptr<Poker::scl::CWidgetEdit> field;
    std::unique_ptr<Poker::scl::CWidgetEdit> other;

private:
    QLocale m_processLocale;
};

TEST_F(CurrencyFormatterTest, SeparatorsComeFromTheCurrencyOrTheLanguage)
{
    struct Case
    {
        const char* name;
        const char* decimal;
        const char* group;
        std::uint32_t flags;
        const char* language;
        const char* groupSeparator;
        const char* decimalSeparator;
    };
    // With the system locale flag the record's '#' and "'" must not appear, as the language
    // supplies both separators. A record without a decimal separator is the exception: it stays
    // without one, although the group separator still comes from the language.
    for (const Case& c : {
             Case{"the currency's own", ",", ".", 0, "en", ".", ","},
             Case{"language de", "#", "'", kSystemLocale, "de", ".", ","},
             Case{"language en", "#", "'", kSystemLocale, "en", ",", "."},
             Case{"no language is en", "#", "'", kSystemLocale, "", ",", "."},
             Case{"no decimal separator stays without one", "", "'", kSystemLocale, "de", ".", ""},
         })
    {
        SCOPED_TRACE(c.name);
        const auto f = formatter(2, c.decimal, c.group, c.flags, c.language);
        EXPECT_EQ(f->groupSeparator(), c.groupSeparator);
        EXPECT_EQ(f->decimalSeparator(), c.decimalSeparator);
    }
    // Without a display money type the amounts' own currency is shown.
    model->setDisplayMoneyType('_');
    CCurrencyInfo own;
    own.setMt('E');
    own.setDecimalSep("|");
    own.setDigitGroupSep("~");
    const CEditControlCurrencyFormatter f(field.get(), model.get(), own);
    EXPECT_EQ(f.groupSeparator(), "~");
    EXPECT_EQ(f.decimalSeparator(), "|");
}

TEST_F(CurrencyFormatterTest, PlainNumbers)
{
    struct Case
    {
        const char* name;
        std::int32_t prec;
        const char* decimal;
        const char* group;
        std::uint32_t flags;
        const char* language;
        const char* text;
        const char* plain;
    };
    // Groups are removed first, then the decimal separator becomes the language's point:
    // "1.234,50" turns into "1234.50" in English and "1234,50" in German. A fraction of zeros goes
    // together with its separator. With precision 0, or without a decimal separator, the comma has
    // no meaning and stays. A digit is not accepted as a separator, since removing it would change
    // the number. The multi-byte literals are split in two because a hex escape would otherwise
    // swallow the digits after it.
    for (const Case& c : {
             Case{"zero fraction dropped", 2, ",", ".", 0, "en", "1.234,00", "1234"},
             Case{"fraction kept with its zeros", 2, ",", ".", 0, "en", "1.234,50", "1234.50"},
             Case{"separator without digits", 2, ",", ".", 0, "en", "12,", "12"},
             Case{"no fraction", 2, ",", ".", 0, "en", "1.234", "1234"},
             Case{"empty", 2, ",", ".", 0, "en", "", ""},
             Case{"precision 0 only loses the groups", 0, ",", ".", 0, "en", "1.234,00", "1234,00"},
             Case{"precision 0, no zeros stripped", 0, ".", ",", 0, "en", "1,234.00", "1234.00"},
             Case{"language de keeps its comma", 2, ",", ".", 0, "de", "1.234,50", "1234,50"},
             Case{"language de, English separators", 2, ".", ",", 0, "de", "1,234.50", "1234,50"},
             Case{"language de, zero fraction", 2, ",", ".", 0, "de", "1.234,00", "1234"},
             Case{"system locale de", 2, "#", "'", kSystemLocale, "de", "1.234,00", "1234"},
             Case{"system locale en", 2, "#", "'", kSystemLocale, "en", "1,234.50", "1234.50"},
             Case{"no decimal separator", 2, "", ".", 0, "en", "1.234,00", "1234,00"},
             Case{"no group separator", 2, ",", "", 0, "en", "1 234,5", "1 234.5"},
             Case{"a digit as group separator eats no digit", 2, ",", "0", 0, "en", "1000,00", "1000"},
             Case{"a digit as decimal separator is no separator", 2, "5", ".", 0, "en", "1.235,5", "1235,5"},
             Case{"multi-byte group separator", 2, ",", "\xE2\x80\x99", 0, "en", "1\xE2\x80\x99" "234,50", "1234.50"},
             Case{"multi-byte decimal separator", 2, "\xD9\xAB", ".", 0, "en", "1.234\xD9\xAB" "00", "1234"},
             Case{"letters pass through", 2, ",", ".", 0, "en", "abc", "abc"},
         })
    {
        SCOPED_TRACE(c.name);
        // Built anew for each case, after the currency and the language have been changed.
        const auto f = formatter(c.prec, c.decimal, c.group, c.flags, c.language);
        EXPECT_EQ(f->toPlainNumber(c.text), c.plain);
    }
}

TEST_F(CurrencyFormatterTest, ParseReadsNumbersAndReportsTheField)
{
    const auto f = formatter(2, ",", ".", 0, "en");
    CReportingForm form;
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    // The limit is the amount in cents, which must fit in 64 bits: 9e16 gives 9e18, below about
    // 9.22e18, while 1e17 gives 1e19 and is refused. An empty text is a valid 0. "inf" and "nan"
    // are refused although common number parsers accept them.
    for (const Case& c : {
             Case{"1.234,5", true, 1234.5},
             Case{"", true, 0.0},
             Case{"-5", true, -5.0},
             Case{"90000000000000000", true, 9e16},
             Case{"abc", false, 0.0},
             Case{"1,2,3", false, 0.0},
             Case{"1.2.3,4,5", false, 0.0},
             Case{"100000000000000000", false, 0.0},  // 10^19 cents
             Case{"123456789012345678901234567890", false, 0.0},
             Case{"1e400", false, 0.0},
             Case{"inf", false, 0.0},
             Case{"nan", false, 0.0},
         })
    {
        SCOPED_TRACE(c.text);
        // The form serves all cases, so earlier reports must not reach the next comparison.
        form.reported.clear();
        // Starts at a value that no case expects. The failing cases expect 0.0, which shows that
        // parse writes the result on failure too.
        double value = -1.0;
        EXPECT_EQ(f->parse(c.text, value, &form), c.ok);
        EXPECT_EQ(value, c.value);
        // A failure must report the field once, and a success must report nothing.
        EXPECT_EQ(form.reported, c.ok ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{kFieldId});
        // Without a form the failure is only the result.
        value = -1.0;
        EXPECT_EQ(f->parse(c.text, value, nullptr), c.ok);
    }
}

TEST_F(CurrencyFormatterTest, WhileTheFieldHasTheFocusParseReadsTheRawText)
{
    const auto f = formatter(2, ",", ".", 0, "en");
    showWindow();
    focus(*field);
    double value = 0.0;
    // With the focus the separators are not translated, so the comma makes this text no number,
    // and the plain form with a point is the one accepted.
    EXPECT_FALSE(f->parse("1.234,5", value, nullptr));
    EXPECT_TRUE(f->parse("1234.5", value, nullptr));
    EXPECT_EQ(value, 1234.5);
    // Moving the focus away is the sole change; the text refused above now reads as 1234.5.
    focus(*other);
    EXPECT_TRUE(f->parse("1.234,5", value, nullptr));
    EXPECT_EQ(value, 1234.5);
}

TEST_F(CurrencyFormatterTest, AmountsAreRewrittenInTheDisplayCurrency)
{
    const auto f = formatter(2, ",", ".", 0, "en");
    // The text is parsed and written again: 1234.5 becomes 123450 cents and then "1.234,50". A
    // zero fraction is left out, and an empty text parses as 0 and so comes back as "0".
    EXPECT_EQ(f->formatAmount("1.234,5"), "1.234,50");
    EXPECT_EQ(f->formatAmount("1234,00"), "1.234");
    EXPECT_EQ(f->formatAmount("0,5"), "0,50");
    EXPECT_EQ(f->formatAmount(""), "0");
    // No amount: the text itself.
    EXPECT_EQ(f->formatAmount("abc"), "abc");
    EXPECT_EQ(f->formatAmount("123456789012345678901234567890"), "123456789012345678901234567890");

    // Amounts in 'E', typed and shown in 'R' at two 'R' for one 'E': the typed value goes through
    // the amount in 'E' and back.
    CCurrencyInfo euro;
    // Differs from the id 1 of 'R', so that the rate below can name the two currencies separately.
    euro.setId(2);
    euro.setMt('E');
    euro.setPrec(2);
    euro.setPrecShow(2);
    euro.setFlags(CCurrencyInfo::kActive);
    model->currencies().updateCurrency(euro);
    Poker::CCurrencyExchangeRateInfo rate;
    // The rate names both sides twice, by currency id and by money type, and the two must agree
    // with the records: 2 is 'E' and 1 is 'R'.
    rate.setCf(2);
    rate.setCt(1);
    rate.setMtf('E');
    rate.setMtt('R');
    // A rate of 2 with no decimals, that is 2.0.
    rate.setEr(2);
    rate.setPrec(0);
    model->exchangeRates().setRate(rate);
    const CEditControlCurrencyFormatter euros(field.get(), model.get(), euro);
    // The euro record sets no separators; these are those of the display currency 'R'.
    EXPECT_EQ(euros.groupSeparator(), ".");
    // The half cent rounds up before the way back, so 151 * 2 = 302 is shown, one more than was
    // typed.
    EXPECT_EQ(euros.formatAmount("3,01"), "3,02");  // 1.505 euros: 151 cents
}

// The field of a dialog: digits and the currency's separators pass its validator, and the typed
// text comes back as the formatted amount when the field loses the focus.
TEST_F(CurrencyFormatterTest, AWidgetsFieldShowsTheTypedAmountFormatted)
{
    const auto f = formatter(2, ",", ".", 0, "en");
    field->setDigitsValidator(true, "en", f.get(), 2);
    // The field reformats what was typed into a field that held a value (the value hint).
    field->valueHint = true;
    field->setText("50,00");
    showWindow();
    focus(*field);
    // The validator refuses the "x", so it never reaches the text. While the focus stays, the rest
    // is left just as typed.
    QTest::keyClicks(field->lineEdit(), "1.234,5x");
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("1.234,5"));
    // Losing the focus triggers the rewriting, which adds the missing second decimal.
    focus(*other);
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("1.234,50"));

    double value = 0.0;
    // The rewritten text must parse back to the same value, or each visit to the field would
    // change the amount.
    EXPECT_TRUE(f->parse("1.234,50", value, nullptr));
    EXPECT_EQ(value, 1234.5);
}

}  // namespace

}  // namespace zad_edit_control_currency_formatter_test
