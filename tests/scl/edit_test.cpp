/*
 * Checks the Qt widget edit field: its input modes and validators, change and focus events,
 * hot-key capture, value hints, recreation, alignment, style sheet and background picture. The
 * Edits fixture supplies a form and makeEdit(), and most checks compare the text read through the
 * window interface with the state of the QLineEdit underneath. Tables of cases cover the
 * validators, the decimal point and the hot keys, with a new edit for each row. FocusedEdits adds
 * a shown, active window with two fields, since moving a value into the placeholder depends on
 * real focus changes.
 */
#include "scl/edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QValidator>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/qt_text.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_custom_line_edit.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_edit_test
{
namespace
{

using zad::base::CStringUtf8;

// The horizontal anchor can be chosen here because DigitsFieldAlignment needs a centred field.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t hAnchor = 0)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    p.hAnchor = hAnchor;
    return p;
}

std::string text(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// Reads through the window interface and not from the QLineEdit, so a test sees the text that a
// caller of the edit would get.
std::string textOf(IWindow& window)
{
    CStringUtf8 out;
    window.getText(out);
    return text(out);
}

// Plain counters, which a test may set back to zero to leave out events from its preparation.
class CCountingEvents : public IEditEvents
{
public:
    void onChange(IEdit*) override { ++changes; }
    void onSetFocus(IEdit*) override { ++focusIns; }
    void onKillFocus(IEdit*) override { ++focusOuts; }
    int changes = 0;
    int focusIns = 0;
    int focusOuts = 0;
};

// Separators as a currency's configuration gives them; amounts formatted with two decimals.
class CTestFormatter : public IEditCurrencyFormatter
{
public:
    CTestFormatter(const char* group, const char* decimal) : m_group(group), m_decimal(decimal) {}
    CStringUtf8 groupSeparator() const override { return m_group; }
    CStringUtf8 decimalSeparator() const override { return m_decimal; }
    CStringUtf8 toPlainNumber(const CStringUtf8& value) const override { return value; }
    // Appends the decimals without reading the number, so "75" becomes "75.00". The text "0" plays
    // the part of an unreadable amount and gives an empty result.
    CStringUtf8 formatAmount(const CStringUtf8& value) const override
    {
        if (value == CStringUtf8("0"))
            return CStringUtf8();
        CStringUtf8 out(value);
        out += CStringUtf8(".00");
        return out;
    }

private:
    CStringUtf8 m_group;
    CStringUtf8 m_decimal;
};

class Edits : public testing::Test
{
protected:
    // The application object must exist before the fixture's QWidget member is constructed.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    Edits() { parent.resize(400, 200); }
    // Carries out deletions the edits have posted while parent still exists; members are destroyed
    // after this body.
    ~Edits() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Creates an edit with no text and control id 7, which the recreation test reads back. The
    // edit must go before form does.
    std::unique_ptr<CWidgetEdit> makeEdit(IEditEvents* events = nullptr, const CPosition& pos = given(10, 10, 120, 24))
    {
        auto edit = std::make_unique<CWidgetEdit>(events, false);
        edit->create(&form, pos, CStringUtf8(), CFontDescription(), 0, 7);
        return edit;
    }

    QWidget parent;
    CWidgetWindow form{&parent, false};
};

TEST_F(Edits, FactoryMakesWidgetsEditsOnly)
{
    std::unique_ptr<IEdit> widgets(IEdit::createInstance(WindowKindWidgets, nullptr, true));
    // The dynamic cast fails on null too, so this covers a factory that returns nothing.
    ASSERT_NE(dynamic_cast<CWidgetEdit*>(widgets.get()), nullptr);
    EXPECT_TRUE(widgets->passwordMode());
    // A window kind the factory does not know gives null, so there is nothing to delete here.
    EXPECT_EQ(IEdit::createInstance(7, nullptr, false), nullptr);
}

// Each mode's validator on the texts a player types or pastes.
TEST_F(Edits, ValidatorTable)
{
    using State = QValidator::State;
    constexpr State A = QValidator::Acceptable;
    constexpr State I = QValidator::Intermediate;
    constexpr State X = QValidator::Invalid;
    // The formatters are declared ahead of the lambdas that capture them by reference, and they
    // outlive the edits built in the loop.
    CTestFormatter spacePoint(" ", ".");
    CTestFormatter letterS("s", ".");
    // A closing bracket and a single backslash, both special inside a regular expression's
    // character class. The rows expect them to be taken literally, so "1]234\5" is accepted and
    // the letter in "1]2a" is not.
    CTestFormatter bracket("]", "\\");
    const std::function<void(IEdit&)> int1to100 = [](IEdit& e) { e.setIntValidator(true, "en", 1, 100); };
    // The full int range with an empty locale name; the rows try both ends of it.
    const std::function<void(IEdit&)> intAny = [](IEdit& e) { e.setIntValidator(true, "", INT_MIN, INT_MAX); };
    const std::function<void(IEdit&)> decEn = [](IEdit& e) { e.setDoubleValidator(true, "en", 2); };
    const std::function<void(IEdit&)> decDe = [](IEdit& e) { e.setDoubleValidator(true, "de", 2); };
    const std::function<void(IEdit&)> digits2 = [&](IEdit& e) { e.setDigitsValidator(true, "en", &spacePoint, 2); };
    const std::function<void(IEdit&)> digits0 = [&](IEdit& e) { e.setDigitsValidator(true, "en", &spacePoint, 0); };
    const std::function<void(IEdit&)> digitsS = [&](IEdit& e) { e.setDigitsValidator(true, "en", &letterS, 2); };
    const std::function<void(IEdit&)> digitsB = [&](IEdit& e) { e.setDigitsValidator(true, "en", &bracket, 2); };
    const std::function<void(IEdit&)> digitsNone = [](IEdit& e) { e.setDigitsValidator(true, "en", nullptr, 2); };
    const std::function<void(IEdit&)> email = [](IEdit& e) { e.setEmailValidator(true, "en"); };
    const std::function<void(IEdit&)> hotKey = [](IEdit& e) { e.setHotKeyMode(true, IEdit::HotKeyLetters); };
    // Invalid text is refused while typing, whereas Intermediate text may still be typed because
    // it could become valid. With 1 to 100, "0" and "101" are Intermediate, as they have no more
    // digits than 100, but "1000" has one too many. A minus sign is Invalid when the range has no
    // negative numbers. The integer and decimal modes refuse group separators; digits mode accepts
    // just those of its formatter, so "1 234.56" passes and "1,234.56" does not. With no decimals
    // allowed, the decimal separator is refused too.
    const struct
    {
        const char* name;
        // Points to one of the lambdas above, so rows with the same setup share it without
        // copying.
        const std::function<void(IEdit&)>* setup;
        std::int32_t mode;
        const char* input;
        State state;
    } cases[] = {
        {"int 1..100", &int1to100, IEdit::ModeInteger, "1", A},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "100", A},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "57", A},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "0", I},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "101", I},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "1000", X},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "-5", X},
        {"int 1..100", &int1to100, IEdit::ModeInteger, "5a", X},
        {"int any", &intAny, IEdit::ModeInteger, "-2147483648", A},
        {"int any", &intAny, IEdit::ModeInteger, "2147483647", A},
        {"int any", &intAny, IEdit::ModeInteger, "0", A},
        {"int any", &intAny, IEdit::ModeInteger, "1,000", X},
        {"decimal en", &decEn, IEdit::ModeDecimal, "12.50", A},
        {"decimal en", &decEn, IEdit::ModeDecimal, "12.505", X},
        {"decimal en", &decEn, IEdit::ModeDecimal, "1,234.50", X},
        {"decimal de", &decDe, IEdit::ModeDecimal, "12,50", A},
        {"decimal de", &decDe, IEdit::ModeDecimal, "1.234,50", X},
        {"digits ' ' '.' 2", &digits2, IEdit::ModeDigits, "1 234.56", A},
        {"digits ' ' '.' 2", &digits2, IEdit::ModeDigits, "1,234.56", X},
        {"digits ' ' '.' 2", &digits2, IEdit::ModeDigits, "", A},
        {"digits ' ' '.' 0", &digits0, IEdit::ModeDigits, "1 234", A},
        {"digits ' ' '.' 0", &digits0, IEdit::ModeDigits, "1 234.56", X},
        // A letter separator is that letter, not a class (\s would let spaces through).
        {"digits 's'", &digitsS, IEdit::ModeDigits, "1s234.5", A},
        {"digits 's'", &digitsS, IEdit::ModeDigits, "1 234", X},
        {"digits ']' '\\'", &digitsB, IEdit::ModeDigits, "1]234\\5", A},
        {"digits ']' '\\'", &digitsB, IEdit::ModeDigits, "1]2a", X},
        {"digits without formatter", &digitsNone, IEdit::ModeDigits, "1234", A},
        {"digits without formatter", &digitsNone, IEdit::ModeDigits, "1 234", X},
        {"email", &email, IEdit::ModeEmail, "john.doe+poker@mail.example.com", A},
        {"email", &email, IEdit::ModeEmail, "jo@example.de", A},
        // An ending of five letters is no address yet, as the form's check refuses it.
        {"email", &email, IEdit::ModeEmail, "jo@example.poke", A},
        {"email", &email, IEdit::ModeEmail, "jo@example.poker", I},
        {"email", &email, IEdit::ModeEmail, "jo@example", I},
        {"email", &email, IEdit::ModeEmail, "jo@example.c", I},
        {"email", &email, IEdit::ModeEmail, "jo doe@example.com", X},
        {"hot key", &hotKey, IEdit::ModeHotKey, "A", A},
        {"hot key", &hotKey, IEdit::ModeHotKey, "PgDown", A},
        {"hot key", &hotKey, IEdit::ModeHotKey, "Ctrl+A", X},
        {"hot key", &hotKey, IEdit::ModeHotKey, "5", X},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " '" << c.input << "'");
        // The edit is never created on a window, so this also shows that a mode can be set and its
        // validator used before a QLineEdit exists.
        CWidgetEdit edit(nullptr, false);
        (*c.setup)(edit);
        EXPECT_EQ(edit.inputMode(), c.mode);
        // Stops the test here, because the validator is dereferenced below.
        ASSERT_NE(edit.validator(), nullptr);
        QString input = QString::fromUtf8(c.input);
        // validate() takes the text and the cursor position by reference and may change them, so
        // both have to be variables. The cursor stands at the end, as after typing.
        int pos = input.size();
        EXPECT_EQ(edit.validator()->validate(input, pos), c.state);
    }
}

TEST_F(Edits, ModesSwitchOffAndMasks)
{
    auto edit = makeEdit();
    edit->setIntValidator(true, "en", 1, 100);
    // The line must hold the very validator object the edit reports, not another one with equal
    // settings.
    EXPECT_EQ(edit->lineEdit()->validator(), edit->validator());
    edit->setIntValidator(false, "en", 1, 100);
    EXPECT_EQ(edit->inputMode(), IEdit::ModeText);
    EXPECT_EQ(edit->validator(), nullptr);
    // Switching off has to take the validator away from the line as well, or the old range would
    // go on limiting plain text.
    EXPECT_EQ(edit->lineEdit()->validator(), nullptr);
    edit->setInputMask("999");
    EXPECT_EQ(edit->inputMode(), IEdit::ModeInputMask);
    // Qt adds a semicolon and the blank character to the mask it returns, so the first three
    // characters are compared.
    EXPECT_EQ(edit->lineEdit()->inputMask().left(3), QStringLiteral("999"));
    edit->setInputMask("");
    EXPECT_EQ(edit->inputMode(), IEdit::ModeText);
    // Typed text meets the validator on the widget itself.
    edit->setIntValidator(true, "en", INT_MIN, INT_MAX);
    edit->lineEdit()->setFocus();
    // The letters are refused one by one while the digits between them get through, which leaves
    // 42.
    QTest::keyClicks(edit->lineEdit(), "x4y2");
    EXPECT_EQ(textOf(*edit), "42");
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // Pasting has to meet the validator like typing does; none of "abc" is taken and the text
    // stays 42.
    edit->lineEdit()->paste();
    EXPECT_EQ(textOf(*edit), "42");
}

TEST_F(Edits, ProgrammaticTextTakesTheLocaleDecimalPoint)
{
    // Each point or comma that is not the locale's decimal sign is replaced by it, and nothing is
    // removed. In German "1,234.50" therefore becomes "1,234,50", which the decimal validator
    // would not accept: text set by the program is converted but not refused. An empty locale name
    // gives a decimal point.
    const struct
    {
        const char* locale;
        const char* input;
        const char* shown;
    } cases[] = {
        {"de", "12.50", "12,50"},  {"de", "1250", "1250"},         {"de", "1,234.50", "1,234,50"},
        {"en", "12,50", "12.50"},  {"en", "1.234,50", "1.234.50"}, {"", "7,5", "7.5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        auto edit = makeEdit();
        edit->setDoubleValidator(true, c.locale, 2);
        edit->setText(c.input);
        EXPECT_EQ(textOf(*edit), c.shown);
    }
    // Other modes keep the text as given.
    auto plain = makeEdit();
    plain->setText("12.50");
    EXPECT_EQ(textOf(*plain), "12.50");
}

TEST_F(Edits, OnlyTypingAndClearReportChanges)
{
    // Declared before the edit, so the receiver is still there while the edit is destroyed.
    CCountingEvents events;
    auto edit = makeEdit(&events);
    edit->setText("abc");
    edit->appendText("def");
    edit->setPlaceholderText("hint");
    edit->setReadOnly(true);
    edit->setReadOnly(false);
    edit->selectAll();
    edit->deselect();
    // None of the calls above came from the user, so the count is still zero although the text
    // changed twice.
    EXPECT_EQ(events.changes, 0);
    EXPECT_EQ(textOf(*edit), "abcdef");
    edit->lineEdit()->setFocus();
    // Moves the cursor behind the text without selecting it, so the typed letter is appended and
    // does not replace anything.
    edit->lineEdit()->end(false);
    QTest::keyClick(edit->lineEdit(), Qt::Key_G);
    EXPECT_EQ(events.changes, 1);
    EXPECT_EQ(textOf(*edit), "abcdefg");
    edit->clear();
    // clear() is the one call of the program here that counts as a change, unlike setText().
    EXPECT_EQ(events.changes, 2);
    EXPECT_EQ(textOf(*edit), "");
}

// Key presses in hot-key mode: each leaves the key's name or nothing.
TEST_F(Edits, HotKeyTable)
{
    // The line holds "old" before each key press. An empty result therefore means the press was
    // taken and wiped the line, while "old" means it was ignored, as with the key unknown to Qt.
    // The classes decide which keys leave a name: A appears under 0x02 but leaves an empty line
    // under 0x04. Ctrl with A leaves an empty line even under 0x02.
    const struct
    {
        std::int32_t classes;
        // False takes the validator off the edit, so that a name with a modifier, such as
        // Shift+F5, can stay in the line.
        bool validator;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    } cases[] = {
        {0x02, true, Qt::Key_5, Qt::NoModifier, ""},
        {0x02, true, Qt::Key_A, Qt::NoModifier, "A"},
        {0x02, true, Qt::Key_A, Qt::ControlModifier, ""},
        {0x04, true, Qt::Key_A, Qt::NoModifier, ""},
        {0x12, true, Qt::Key_Plus, Qt::NoModifier, "+"},
        {0x02, true, Qt::Key_Minus, Qt::NoModifier, ""},
        {0x1A, true, Qt::Key_Left, Qt::NoModifier, "Left"},
        {0x02, true, Qt::Key_Up, Qt::NoModifier, ""},
        {0x02, true, Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
        {0x01, true, Qt::Key_Delete, Qt::NoModifier, "Del"},
        {0x20, true, Qt::Key_Shift, Qt::NoModifier, "Shift"},
        {0x02, true, Qt::Key_Shift, Qt::NoModifier, ""},
        // The validator takes single key names only.
        {0x20, true, Qt::Key_F5, Qt::ShiftModifier, ""},
        {0x20, false, Qt::Key_F5, Qt::ShiftModifier, "Shift+F5"},
        {0x01, true, Qt::Key_Backspace, Qt::NoModifier, ""},
        {0x3F, false, Qt::Key_Backspace, Qt::NoModifier, ""},
        {0x02, false, Qt::Key_Escape, Qt::NoModifier, ""},
        {0x01, false, Qt::Key_Escape, Qt::NoModifier, "Esc"},
        // A keypad key counts as unmodified.
        {0x02, false, Qt::Key_Slash, Qt::KeypadModifier, "/"},
        {0x02, false, Qt::Key_Slash, Qt::ControlModifier, ""},
        {0x02, true, Qt::Key_unknown, Qt::NoModifier, "old"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "classes " << c.classes << " key " << c.key << " modifiers "
                                        << static_cast<int>(c.modifiers));
        CCountingEvents events;
        auto edit = makeEdit(&events);
        edit->setHotKeyMode(true, c.classes);
        // Switching off the email validator removes the validator that is set but does not end
        // hot-key mode, as the next check confirms. The mode and its validator are thus separate
        // states.
        if (!c.validator)
            edit->setEmailValidator(false, "");
        EXPECT_TRUE(edit->hotKeyMode());
        // "old" is no key name, yet it goes in, because text set by the program is not held back
        // by the validator.
        edit->setText("old");
        // QTest has no key click for a key Qt does not know.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // sendEvent() returns after the line has handled the key, so the result can be read at
        // once.
        QApplication::sendEvent(edit->lineEdit(), &press);
        EXPECT_EQ(textOf(*edit), c.shown);
        // Replacing "old" counts as a change even when the new text is empty; an ignored key must
        // report nothing. The text is compared as std::string because comparing two char pointers
        // would compare addresses.
        EXPECT_EQ(events.changes > 0, std::string(c.shown) != "old");
    }
    // Classes 0 leave the line its own handling.
    auto typing = makeEdit();
    // With no class chosen, and the validator removed below, the keys type letters as in a normal
    // field.
    typing->setHotKeyMode(true, 0);
    typing->setEmailValidator(false, "");
    QTest::keyClicks(typing->lineEdit(), "ab");
    EXPECT_EQ(textOf(*typing), "ab");
}

// Qt gives a widget the keyboard focus just in an active window, so this fixture shows the parent
// and waits for it. Each test starts with the focus in second and the counters at zero, so
// focusing first is its first counted event.
class FocusedEdits : public Edits
{
protected:
    FocusedEdits()
    {
        first = makeEdit(&events, given(10, 10, 120, 24));
        // Gets no receiver, so the counters tell about first alone.
        second = makeEdit(nullptr, given(10, 50, 120, 24));
        parent.show();
        QApplication::setActiveWindow(&parent);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&parent));
        // The window gave the first field the focus when it became active.
        focus(*second);
        // Clears what activation and the move to second have counted.
        events.focusIns = 0;
        events.focusOuts = 0;
    }

    // Moves the focus and lets waiting events run before checking it. ASSERT_TRUE leaves just this
    // helper, so after a failure the calling test goes on. With the tab reason QLineEdit selects
    // its text, so typing replaces what is there.
    void focus(CWidgetEdit& edit)
    {
        edit.lineEdit()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit.lineEdit()->hasFocus());
    }

    // Declared before the fields, so it outlives them. The fields in turn are destroyed before the
    // destructor of Edits runs, which then carries out their posted deletions.
    CCountingEvents events;
    std::unique_ptr<CWidgetEdit> first;
    std::unique_ptr<CWidgetEdit> second;
};

TEST_F(FocusedEdits, ValueHintMovesTheValueIntoThePlaceholder)
{
    first->valueHint = true;
    first->setPlaceholderText("Amount");
    first->setText("50");
    focus(*first);
    // On focus the value 50 leaves the line and takes the place of the prompt "Amount". Leaving
    // without typing reverses both steps.
    EXPECT_EQ(textOf(*first), "");
    EXPECT_EQ(text(first->placeholderText()), "50");
    EXPECT_EQ(events.focusIns, 1);
    focus(*second);
    EXPECT_EQ(textOf(*first), "50");
    EXPECT_EQ(text(first->placeholderText()), "Amount");
    EXPECT_EQ(events.focusOuts, 1);
    // Moving the value to the placeholder and back is the edit's own work, so it must not look
    // like a change by the user.
    EXPECT_EQ(events.changes, 0);

    // A typed value stays as typed outside digits mode.
    focus(*first);
    QTest::keyClicks(first->lineEdit(), "75");
    focus(*second);
    EXPECT_EQ(textOf(*first), "75");
    EXPECT_EQ(text(first->placeholderText()), "Amount");
}

TEST_F(FocusedEdits, ValueHintReformatsDigits)
{
    CTestFormatter formatter(" ", ".");
    first->setDigitsValidator(true, "en", &formatter, 2);
    first->valueHint = true;
    // Already in the formatter's form, so it can be shown as the hint while the field has the
    // focus.
    first->setText("50.00");
    focus(*first);
    QTest::keyClicks(first->lineEdit(), "75");
    focus(*second);
    // In digits mode the typed text goes through the formatter when the focus leaves, so 75
    // becomes 75.00.
    EXPECT_EQ(textOf(*first), "75.00");
    EXPECT_EQ(text(first->placeholderText()), "");
    // A text the formatter cannot read gives the value from before.
    focus(*first);
    // The test formatter returns an empty text for "0". The edit then falls back to the value it
    // held when the focus came, 75.00, and not to an empty line.
    QTest::keyClicks(first->lineEdit(), "0");
    focus(*second);
    EXPECT_EQ(textOf(*first), "75.00");
}

TEST_F(FocusedEdits, EmptyFieldKeepsItsPrompt)
{
    // With no value to move, the prompt must survive the round trip and not be replaced by an
    // empty hint.
    first->valueHint = true;
    first->setPlaceholderText("Amount");
    focus(*first);
    focus(*second);
    EXPECT_EQ(textOf(*first), "");
    EXPECT_EQ(text(first->placeholderText()), "Amount");
}

TEST_F(Edits, RecreationKeepsStateAndValidator)
{
    auto edit = makeEdit();
    // Read before any setter, so this is the limit a new edit starts with.
    EXPECT_EQ(edit->maxLength(), IEdit::kDefaultMaxLength);
    edit->setIntValidator(true, "en", 0, 999999);
    edit->setText("123456");
    edit->setMaxLength(20);
    // Selects three characters from index 1, which are "234".
    edit->setSelection(1, 3);
    edit->setEnabled(false);
    QLineEdit* old = edit->lineEdit();
    // Creating again passes an empty text and makes a new QLineEdit. The text, selection, length
    // limit and enabled state must come from the old line and win over the empty argument.
    edit->create(&form, given(10, 10, 120, 24), CStringUtf8(), CFontDescription(), 0, 7);
    ASSERT_NE(edit->lineEdit(), nullptr);
    // Compares the two addresses; the old line must not be used any more.
    EXPECT_NE(edit->lineEdit(), old);
    EXPECT_EQ(textOf(*edit), "123456");
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectionLength(), 3);
    EXPECT_EQ(edit->maxLength(), 20);
    EXPECT_FALSE(edit->isEnabled());
    // The validator belongs to the edit's state and has to be attached to the new line, or the
    // range would no longer apply to typing.
    EXPECT_EQ(edit->lineEdit()->validator(), edit->validator());
    EXPECT_EQ(edit->controlId(), 7);
}

TEST_F(Edits, PasswordModeAndFrame)
{
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowKindWidgets, nullptr, true));
    edit->create(&form, given(0, 0, 100, 20), "secret-key", CFontDescription(), 0, 1);
    // The cast is valid because the factory makes a CWidgetEdit for this window kind. The pointer
    // stays usable below, since switching password mode works on the same line without recreating
    // it.
    auto* line = static_cast<CWidgetEdit*>(edit.get())->lineEdit();
    ASSERT_NE(line, nullptr);
    // Password echo hides what is displayed, while text() still returns the real characters, so
    // the text can be checked below.
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(line->hasFrame());
    // An unknown key shows as itself.
    EXPECT_EQ(line->text(), QStringLiteral("secret-key"));
    edit->setPasswordMode(false);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

TEST_F(Edits, DigitsFieldAlignment)
{
    auto edit = makeEdit(nullptr, given(10, 10, 120, 24, CPosition::kAnchorCentre));
    // The anchor sets the horizontal part; the top alignment stays the same in each mode tested
    // here.
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    EXPECT_EQ(edit->lineEdit()->alignment(), centred);
    CTestFormatter formatter(" ", ".");
    edit->setDigitsValidator(true, "en", &formatter, 2);
    // Digits mode overrides the field's own anchor with right alignment, and switching it off must
    // bring the centred one back.
    EXPECT_EQ(edit->lineEdit()->alignment(), Qt::AlignRight | Qt::AlignTop);
    edit->setDigitsValidator(false, "en", nullptr, 0);
    EXPECT_EQ(edit->lineEdit()->alignment(), centred);
    // Back in text mode no keyboard hint may be left over from the digits mode.
    EXPECT_EQ(edit->lineEdit()->inputMethodHints(), Qt::ImhNone);
    edit->setDoubleValidator(true, "en", 2);
    EXPECT_EQ(edit->lineEdit()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
    edit->setIntValidator(true, "en", 0, 10);
    EXPECT_EQ(edit->lineEdit()->inputMethodHints(), Qt::ImhPreferNumbers);
}

TEST_F(Edits, StyleSheetBackgrounds)
{
    CFontDescription font;
    font.setColor(QColor(10, 20, 30, 255));
    auto edit = makeEdit();
    edit->setFont(font);
    const QString name = edit->lineEdit()->objectName();
    // The disabled rule repeats the colour with an alpha of 0x90, which is 144/255 or about 0.565.
    // It is formatted with 13 digits because the sheets are compared as text.
    const QString disabled = QStringLiteral(" #") + name + QStringLiteral(":disabled { color: rgba( 10, 20, 30, ") +
                             QString::number(0x90 / 255.0, 'g', 13) + QStringLiteral(" ); }");
    // The sheet is tied to the line's object name, so it styles this one widget. Without a
    // background colour set, no background entry appears.
    EXPECT_EQ(edit->lineEdit()->styleSheet(),
              QStringLiteral("*#") + name + QStringLiteral(" { color: rgba( 10, 20, 30, 1 ); }") + disabled);
    // The highest byte is alpha and the next one is blue, with red in the lowest. 0x80FF0000 is
    // therefore blue at 128/255, about half transparent.
    edit->setBackgroundColor(0x80FF0000u);
    EXPECT_TRUE(edit->lineEdit()->styleSheet().contains(
        QStringLiteral("background-color: rgba( 0, 0, 255, ") + QString::number(0x80 / 255.0, 'g', 13) +
        QStringLiteral(" ); }")));

    // Inside a combo box the line lets the box show through; inside another window it does not.
    CWidgetComboBox box(nullptr);
    box.create(&form, given(0, 0, 80, 20), font, 0, 2);
    CWidgetEdit inner(nullptr, false);
    inner.create(&box, given(0, 0, 50, 20), CStringUtf8(), font, 0, 2);
    EXPECT_TRUE(inner.lineEdit()->styleSheet().contains(QStringLiteral("background-color: transparent; }")));
    QComboBox plainBox(&parent);
    // Its Qt widget is a QComboBox, but the window around it is not a CWidgetComboBox. The
    // transparent background must depend on the latter, so this edit gets no background entry.
    CWidgetWindow plainWindow(&plainBox, false);
    CWidgetEdit other(nullptr, false);
    other.create(&plainWindow, given(0, 0, 50, 20), CStringUtf8(), font, 0, 2);
    EXPECT_FALSE(other.lineEdit()->styleSheet().contains(QStringLiteral("background-color")));
}

TEST_F(Edits, BackgroundPictureIsDimmedWhenDisabled)
{
    QPixmap pixmap(40, 20);
    pixmap.fill(QColor(200, 0, 0));
    CImage picture;
    picture.setPixmap(pixmap);
    CWidgetEdit edit(nullptr, false);
    // This form of create() takes a background picture as well, with the same size as the field.
    edit.create(&form, given(0, 0, 40, 20), CStringUtf8(), CFontDescription(), picture, 0, 3);
    // The line itself must paint no background, or it would cover the picture.
    EXPECT_TRUE(edit.lineEdit()->styleSheet().contains(QStringLiteral("background-color: transparent; }")));
    // Enabled, the picture is drawn opaque, so its exact colour can be expected. The pixel lies
    // close to the corner of the empty field.
    QImage shown = edit.lineEdit()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(200, 0, 0));
    edit.setEnabled(false);
    QImage dimmed(40, 20, QImage::Format_ARGB32);
    dimmed.fill(Qt::transparent);
    // Drawn onto a transparent image without the window background, so the alpha of the picture
    // itself can be read; over an opaque background it would be lost.
    edit.lineEdit()->render(&dimmed, QPoint(), QRegion(), QWidget::DrawChildren);
    // 144 is the same 0x90 that the style sheet uses for disabled text, with a margin of 2 for
    // rounding.
    EXPECT_NEAR(qAlpha(dimmed.pixel(2, 2)), 144, 2);
}

}  // namespace
}  // namespace zad_edit_test

}  // namespace Poker::scl
