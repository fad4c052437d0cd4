#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "scl/edit.h"
#include "scl/edit_context_menu.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/quick_edit.h"
#include "scl/quick_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_edit_test
{
namespace
{

using zad::base::CStringUtf8;

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t ha = 0)
{
    CPosition p(x, y, w, h, ha, 1);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

class CCountingEvents : public IEditEvents
{
public:
    void onChange(IEdit*) override { ++changes; }
    int changes = 0;
};

// Sets texts into the global bundle for one test and empties it afterwards.
void setGlobalStrings(const std::vector<std::pair<const char*, const char*>>& entries)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    for (const auto& entry : entries) holder.bundle.addEntry(entry.first, entry.second);
}

class QuickEdits : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    QuickEdits()
    {
        setGlobalStrings({});
        window.setPosition(100, 80);
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~QuickEdits() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        setGlobalStrings({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<CQuickEdit> makeEdit(IEditEvents* events, bool password = false, std::int32_t hAnchor = 0,
                                         const char* text = "")
    {
        std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowKindQuick, events, password));
        edit->create(&form, given(10, 10, 200, 30, hAnchor), text, CFontDescription(), 0, 7);
        auto* quick = dynamic_cast<CQuickEdit*>(edit.get());
        EXPECT_NE(quick, nullptr);
        edit.release();
        return std::unique_ptr<CQuickEdit>(quick);
    }

    static QQuickItem* itemOf(CQuickEdit& edit) { return qobject_cast<QQuickItem*>(edit.object()); }

    void focus(CQuickEdit& edit)
    {
        window.requestActivate();
        itemOf(edit)->forceActiveFocus();
        QCoreApplication::processEvents();
    }

    static std::string textOf(const CQuickEdit& edit)
    {
        CStringUtf8 out;
        edit.getText(out);
        return str(out);
    }

    QQuickWindow window;
    CQuickWindow form{&window, false};
};

TEST_F(QuickEdits, ProgramTextIsQuietTypingNotifies)
{
    CCountingEvents events;
    auto edit = makeEdit(&events, false, 0, "start");
    ASSERT_TRUE(edit->isValid());
    EXPECT_EQ(textOf(*edit), "start");
    edit->setText("table 7");
    edit->appendText(" (6-max)");
    EXPECT_EQ(textOf(*edit), "table 7 (6-max)");
    EXPECT_EQ(events.changes, 0);

    focus(*edit);
    QTest::keyClick(&window, Qt::Key_End);
    QTest::keyClick(&window, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(textOf(*edit), "table 7 (6-max)x");
    EXPECT_EQ(events.changes, 1);
}

TEST_F(QuickEdits, PasswordShowsDotsFromCreation)
{
    auto edit = makeEdit(nullptr, true, 0, "secret");
    EXPECT_EQ(itemOf(*edit)->property("echoMode").toInt(), 2);
    EXPECT_NE(itemOf(*edit)->property("displayText").toString(), QStringLiteral("secret"));
    edit->setPasswordMode(false);
    EXPECT_EQ(itemOf(*edit)->property("echoMode").toInt(), 0);
    EXPECT_EQ(itemOf(*edit)->property("displayText").toString(), QStringLiteral("secret"));
}

TEST_F(QuickEdits, SelectionByStartAndLength)
{
    auto edit = makeEdit(nullptr, false, 0, "0123456789");
    edit->setSelection(2, 3);
    EXPECT_EQ(edit->selectionStart(), 2);
    EXPECT_EQ(edit->selectionLength(), 3);
    edit->setSelection(-1, 4);
    EXPECT_EQ(edit->selectionStart(), 2);
    EXPECT_EQ(edit->selectionLength(), 3);
    // The start is limited to the text; an end past it is refused and the selection stays.
    edit->setSelection(50, 3);
    EXPECT_EQ(edit->selectionStart(), 2);
    EXPECT_EQ(edit->selectionLength(), 3);
    edit->setSelection(50, 0);
    EXPECT_EQ(edit->selectionLength(), 0);
    edit->selectAll();
    EXPECT_EQ(edit->selectionLength(), 10);
    edit->deselect();
    EXPECT_EQ(edit->selectionLength(), 0);
}

TEST_F(QuickEdits, AmountsLineUpRightInACentredField)
{
    auto edit = makeEdit(nullptr, false, CPosition::kAnchorCentre);
    QQuickItem* item = itemOf(*edit);
    EXPECT_EQ(item->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignHCenter));
    edit->setDigitsValidator(true, "en", nullptr, 2);
    EXPECT_EQ(item->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignRight));
    EXPECT_NE(item->property("validator").value<QObject*>(), nullptr);
    edit->setIntValidator(true, "en", 0, 100);
    EXPECT_EQ(item->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignRight));
    EXPECT_EQ(item->property("inputMethodHints").toInt(), static_cast<int>(Qt::ImhPreferNumbers));
    edit->setIntValidator(false, "en", 0, 100);
    EXPECT_EQ(item->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignHCenter));
    EXPECT_EQ(item->property("validator").value<QObject*>(), nullptr);

    // A left-anchored field stays left in every mode.
    auto left = makeEdit(nullptr);
    left->setDigitsValidator(true, "en", nullptr, 2);
    EXPECT_EQ(itemOf(*left)->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignLeft));
}

TEST_F(QuickEdits, HotKeysFollowTheKeyClasses)
{
    struct Case
    {
        std::int32_t classes;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    const Case cases[] = {
        {IEdit::HotKeyLetters, Qt::Key_A, Qt::NoModifier, "A"},
        {IEdit::HotKeyDigits, Qt::Key_A, Qt::NoModifier, ""},
        {IEdit::HotKeyArrows, Qt::Key_Left, Qt::NoModifier, "Left"},
        {IEdit::HotKeyLetters, Qt::Key_Left, Qt::NoModifier, ""},
        {IEdit::HotKeyPlusMinus, Qt::Key_Minus, Qt::NoModifier, "-"},
        {IEdit::HotKeyLetters, Qt::Key_Escape, Qt::NoModifier, ""},
        {IEdit::HotKeyLetters, Qt::Key_Shift, Qt::ShiftModifier, ""},
        {IEdit::HotKeyModifiers, Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
        // A held modifier without the modifier class empties the field.
        {IEdit::HotKeyLetters, Qt::Key_B, Qt::ControlModifier, ""},
        // Captured names the pattern does not know are dropped again.
        {IEdit::HotKeyModifiers | IEdit::HotKeyLetters, Qt::Key_B, Qt::ControlModifier, ""},
        {IEdit::HotKeyAll, Qt::Key_Z, Qt::NoModifier, "Z"},
    };
    for (const Case& c : cases)
    {
        auto edit = makeEdit(nullptr);
        edit->setHotKeyMode(true, c.classes);
        edit->setText("Q");
        focus(*edit);
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(textOf(*edit), c.expected) << c.classes << " " << c.key;
    }
}

TEST_F(QuickEdits, WithoutHotKeyModeKeysReachTheField)
{
    auto edit = makeEdit(nullptr);
    focus(*edit);
    QTest::keyClick(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(textOf(*edit), "ab");
}

// The menu's Copy, Paste, Delete, Select All in that order, as '1' (enabled) or '0'.
std::string enabling(const IMenu& menu)
{
    std::string out;
    for (std::int32_t id = EditMenuCopy; id <= EditMenuSelectAll; ++id)
        out += menu.findItem(id) != nullptr && menu.findItem(id)->isEnabled() ? '1' : '0';
    return out;
}

TEST_F(QuickEdits, ContextMenuItemsAreEnabledByTheirRules)
{
    struct Case
    {
        const char* text;
        std::int32_t selStart;
        std::int32_t selLength;
        bool readOnly;
        bool clipboard;
        const char* expected;
    };
    const Case cases[] = {
        {"", 0, 0, false, false, "0000"},
        {"", 0, 0, false, true, "0100"},
        {"hand", 0, 0, false, true, "0111"},
        {"hand", 1, 2, false, false, "1011"},
        {"hand", 0, 4, false, true, "1110"},
        // Read-only: no Paste, no Delete.
        {"hand", 0, 2, true, true, "1001"},
    };
    for (const Case& c : cases)
    {
        if (c.clipboard)
            QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        else
            QGuiApplication::clipboard()->clear();
        auto edit = makeEdit(nullptr, false, 0, c.text);
        edit->setReadOnly(c.readOnly);
        edit->setSelection(c.selStart, c.selLength);
        EXPECT_TRUE(edit->showContextMenu(CPoint(150, 120), CPoint(5, 5)));
        ASSERT_NE(edit->contextMenu(), nullptr);
        EXPECT_EQ(enabling(*edit->contextMenu()), c.expected)
            << c.text << " " << c.selLength << " " << c.readOnly;
        ASSERT_NE(edit->contextMenu()->qmenu(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), edit->contextMenu()->qmenu());
        edit->contextMenu()->qmenu()->close();
    }
}

TEST_F(QuickEdits, ContextMenuTextsAndKeyboardPlacement)
{
    setGlobalStrings({{"common-string.menu.copy", "Kopieren"}, {"common-string.menu.select-all", "Alles"}});
    auto edit = makeEdit(nullptr, false, 0, "pot");
    // Outside the client rectangle: a keyboard request.
    edit->showContextMenu(CPoint(-1, -1), CPoint(-1, -1));
    IMenu* menu = edit->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 5U);
    EXPECT_EQ(str(menu->itemAt(0)->text()), "Kopieren");
    EXPECT_EQ(str(menu->itemAt(1)->text()), "Paste");
    EXPECT_EQ(str(menu->itemAt(2)->text()), "Delete");
    EXPECT_TRUE(menu->itemAt(3)->isSeparator());
    EXPECT_EQ(str(menu->itemAt(4)->text()), "Alles");
    const CPoint corner = edit->mapToGlobal(CPoint(0, 0));
    EXPECT_EQ(menu->qmenu()->pos(), QPoint(corner.x, corner.y));
    menu->qmenu()->close();
    // The menu is made once.
    edit->showContextMenu(CPoint(200, 100), CPoint(3, 3));
    EXPECT_EQ(edit->contextMenu(), menu);
    menu->qmenu()->close();
}

TEST_F(QuickEdits, MenuCommandsActOnTheField)
{
    QGuiApplication::clipboard()->clear();
    auto edit = makeEdit(nullptr, false, 0, "blinds");
    edit->showContextMenu(CPoint(150, 100), CPoint(5, 5));
    IMenu* menu = edit->contextMenu();
    ASSERT_NE(menu, nullptr);
    menu->qmenu()->close();
    EXPECT_TRUE(menu->executeCommand(EditMenuSelectAll));
    EXPECT_EQ(edit->selectionLength(), 6);
    EXPECT_TRUE(menu->executeCommand(EditMenuCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("blinds"));
    EXPECT_TRUE(menu->executeCommand(EditMenuDelete));
    EXPECT_EQ(textOf(*edit), "");
    EXPECT_TRUE(menu->executeCommand(EditMenuPaste));
    EXPECT_EQ(textOf(*edit), "blinds");
    // Another menu's commands are not this field's.
    std::unique_ptr<IMenu> other(IMenu::createInstance(WindowKindQuick, false));
    edit->selectAll();
    edit->onMenuCommand(other.get(), nullptr, EditMenuDelete);
    EXPECT_EQ(textOf(*edit), "blinds");
}

TEST_F(QuickEdits, ReCreationKeepsTextAndDropsTheMenu)
{
    auto edit = makeEdit(nullptr, false, 0, "river");
    edit->setMaxLength(20);
    edit->showContextMenu(CPoint(150, 100), CPoint(5, 5));
    ASSERT_NE(edit->contextMenu(), nullptr);
    edit->contextMenu()->qmenu()->close();
    edit->destroyWindow();
    EXPECT_EQ(edit->contextMenu(), nullptr);
    EXPECT_FALSE(edit->isValid());
    EXPECT_FALSE(edit->showContextMenu(CPoint(0, 0), CPoint(0, 0)));
    EXPECT_EQ(edit->contextMenu(), nullptr);
    edit->create(&form, given(10, 10, 200, 30), "turn", CFontDescription(), 0, 7);
    ASSERT_TRUE(edit->isValid());
    EXPECT_EQ(textOf(*edit), "turn");
}

TEST_F(QuickEdits, FocusAndClearReachTheOwner)
{
    class CFocusEvents : public CCountingEvents
    {
    public:
        void onSetFocus(IEdit*) override { ++focusIn; }
        void onKillFocus(IEdit*) override { ++focusOut; }
        int focusIn = 0;
        int focusOut = 0;
    } events;
    auto edit = makeEdit(&events, false, 0, "stake");
    auto other = makeEdit(nullptr);
    focus(*edit);
    EXPECT_EQ(events.focusIn, 1);
    focus(*other);
    EXPECT_EQ(events.focusOut, 1);
    edit->clear();
    EXPECT_EQ(textOf(*edit), "");
    EXPECT_EQ(events.changes, 1);
}

TEST_F(QuickEdits, DisabledFieldsAreDimmed)
{
    QPixmap strip(40, 20);
    strip.fill(Qt::gray);
    CImage picture;
    picture.setPixmap(strip);
    std::unique_ptr<IEdit> made(IEdit::createInstance(WindowKindQuick, nullptr, false));
    made->create(&form, given(10, 10, 200, 30), "", CFontDescription(), picture, 0, 7);
    auto* edit = dynamic_cast<CQuickEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_DOUBLE_EQ(itemOf(*edit)->opacity(), 1.0);
    edit->setEnabled(false);
    EXPECT_NEAR(itemOf(*edit)->opacity(), 144.0 / 255.0, 1e-6);
    QQuickItem* background = itemOf(*edit)->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->property("source").toUrl().toString().startsWith(QStringLiteral("image://")));
}

// The skin's "bgcolor" shows as the field's background, with or without a picture under it.
TEST_F(QuickEdits, TheBackgroundColourIsShown)
{
    QPixmap strip(40, 20);
    strip.fill(Qt::gray);
    CImage picture;
    picture.setPixmap(strip);
    std::unique_ptr<IEdit> plain(IEdit::createInstance(WindowKindQuick, nullptr, false));
    plain->setBackgroundColor(0xFF0000FFu);  // red, set before the item exists
    plain->create(&form, given(10, 10, 120, 30), "", CFontDescription(), 0, 7);
    std::unique_ptr<IEdit> pictured(IEdit::createInstance(WindowKindQuick, nullptr, false));
    pictured->create(&form, given(10, 60, 120, 30), "", CFontDescription(), picture, 0, 8);
    pictured->setBackgroundColor(0xFF00FF00u);  // green, set on the live item

    CQuickWindow content(window.contentItem(), false);
    CImage shot;
    ASSERT_TRUE(content.grab(shot, CPoint(0, 0)));
    const QImage image = shot.pixmap().toImage();
    EXPECT_EQ(image.pixelColor(110, 20).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(110, 68).rgb(), QColor(Qt::green).rgb());
    // Taking the colour away shows the picture again.
    pictured->setBackgroundColor(0);
    ASSERT_TRUE(content.grab(shot, CPoint(0, 0)));
    EXPECT_EQ(shot.pixmap().toImage().pixelColor(110, 68).rgb(), QColor(Qt::gray).rgb());
}

}  // namespace
}  // namespace zad_quick_edit_test

}  // namespace Poker::scl
