/*
 * Tests the Qt Quick rich text control by building it in a real window, driving it through its
 * interface and simulated keys and clicks, and reading the outcome from the QTextDocument and the
 * QML properties underneath. The fixture holds one 400 x 300 window with a form around it;
 * makeEdit places a control there, and small helpers reach its text area, root item and document.
 * Selection, scrolling and layout partly settle in the event loop, so many tests process events
 * before they look. The clipboard is shared by the whole process, so the context menu test fills
 * it before relying on it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QImage>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scl/edit.h"
#include "scl/edit_context_menu.h"
#include "scl/font_description.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/qt_quick_rich_edit.h"
#include "scl/quick_edit.h"
#include "scl/quick_rich_edit.h"
#include "scl/quick_window.h"
#include "tests/support/http_server.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_rich_edit_test
{
namespace
{

using zad::base::CStringUtf8;

// Ties the rectangle to both size flags, so that a test can't pass a size and forget to mark it as
// given.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Counts the reports and keeps the last menu position. It has to outlive the control it is passed
// to, so the tests declare it first.
class CRecordingEvents : public IRichEditEvents
{
public:
    void onChange(IRichEdit*) override { ++changes; }
    void onContextMenu(IRichEdit*, const CPoint& global, const CPoint& local) override
    {
        ++menus;
        lastLocal = local;
        lastGlobal = global;
    }
    int changes = 0;
    int menus = 0;
    CPoint lastLocal;
    CPoint lastGlobal;
};

class QuickRichEdits : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // A constructor can't use ASSERT, which returns from the function, so a window that isn't
    // exposed is noted and the test still runs.
    QuickRichEdits()
    {
        // Away from the screen's origin, so that mixing up window and screen coordinates can show.
        window.setPosition(50, 40);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A menu left open by a test that stopped early would still be the active popup in the next
    // one. The deferred deletions run here while the window exists, as members are destroyed after
    // this body.
    ~QuickRichEdits() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the control through the public factory, as a caller would, and hands it back as the
    // concrete class so that tests can reach its inner parts. The font is blue at 10 points, and
    // events may be null.
    std::unique_ptr<CQuickRichEdit> makeEdit(IRichEditEvents* events,
                                             const CPosition& at = given(10, 10, 200, 80))
    {
        std::unique_ptr<IRichEdit> edit(IRichEdit::createInstance(WindowKindQuick, events));
        CFontDescription font;
        font.setPointSize(10);
        font.setColor(QColor(0, 0, 255));
        edit->create(&form, at, "", font, 0, 9);
        auto* quick = dynamic_cast<CQuickRichEdit*>(edit.get());
        EXPECT_NE(quick, nullptr);
        // Ownership passes from the interface pointer to the returned one. Without the release
        // both would delete the same object.
        edit.release();
        return std::unique_ptr<CQuickRichEdit>(quick);
    }

    static QQuickItem* areaOf(CQuickRichEdit& edit) { return edit.quickHelper()->textArea(); }
    static QObject* rootOf(CQuickRichEdit& edit) { return edit.quickHelper()->item(); }
    static QTextDocument* documentOf(CQuickRichEdit& edit) { return edit.quickHelper()->document(); }

    // Activates the window first, because an item gets the keyboard focus just in an active
    // window. A failed ASSERT leaves this helper alone, not the calling test.
    void focus(CQuickRichEdit& edit)
    {
        window.requestActivate();
        edit.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit.hasFocus());
    }

    // Reads the text with unbreakable spaces turned into plain ones, so texts compare as they were
    // written. Tests that care about the difference look at toRawText() instead.
    static std::string plainOf(CQuickRichEdit& edit)
    {
        return documentOf(edit)->toPlainText().replace(QChar(0x00A0), QLatin1Char(' ')).toStdString();
    }

    // Declared before the form that wraps it: members go in reverse order, so the form is gone
    // before the window is.
    QQuickWindow window;
    CQuickWindow form{&window, false};
};

TEST_F(QuickRichEdits, PlainTextIsShownAsWrittenInTheControlsLook)
{
    auto edit = makeEdit(nullptr);
    ASSERT_TRUE(edit->isValid());
    edit->setTextColor(0xFF00FF00u);  // green
    edit->appendText("a<b>x</b> & c");
    EXPECT_EQ(plainOf(*edit), "a<b>x</b> & c");
    QTextCursor cursor(documentOf(*edit));
    // charFormat() describes the character before the cursor, so position 2 reads the "<" in
    // "a<b>". Markup taken as such would have removed that character and made the x bold.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 255, 0));
    EXPECT_LE(cursor.charFormat().fontWeight(), QFont::Normal);
    // A single space between words stays a place to wrap; runs of spaces and spaces at the ends
    // of a line are kept as unbreakable ones, which HTML does not fold away.
    edit->clear();
    edit->appendText("  two  spaces \nand one ");
    EXPECT_EQ(plainOf(*edit), "  two  spaces \nand one ");
    const QString raw = documentOf(*edit)->toRawText();
    // Two spaces in front, two between the words, one before the line feed and one at the end make
    // six. The one in "and one" is single and inside the line, so it stays plain.
    EXPECT_EQ(raw.count(QChar(0x00A0)), 6) << raw.toStdString();
    EXPECT_TRUE(raw.contains(QStringLiteral("and one"))) << raw.toStdString();
}

// A function's static is made on first use and lives on after the test, so the plain handler
// function below can reach it. It has to be cleared before each capture.
std::vector<std::string>& capturedMessages()
{
    static std::vector<std::string> lines;
    return lines;
}

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedMessages().push_back(text.toStdString());
}

// A chat log in a narrow control: lines ended by a line feed stay apart, a long line wraps
// between words only, and a change of the font size (as a relayout makes) warns about nothing.
TEST_F(QuickRichEdits, LinesStayApartAndWrapBetweenWords)
{
    auto edit = makeEdit(nullptr, given(10, 10, 120, 200));
    edit->appendText("first line\n");
    edit->appendText("a rather long second line of words\n");
    edit->appendText("third");
    QCoreApplication::processEvents();
    EXPECT_EQ(plainOf(*edit), "first line\na rather long second line of words\nthird");
    const QString text = documentOf(*edit)->toPlainText();
    int lines = 0;
    // Walks the lines as laid out, not as written. A layout line's start counts from its own
    // block, so the block's position is added to get an index into the whole text.
    for (QTextBlock block = documentOf(*edit)->begin(); block.isValid(); block = block.next())
    {
        QTextLayout* layout = block.layout();
        ASSERT_NE(layout, nullptr);
        for (int i = 0; i < layout->lineCount(); ++i)
        {
            ++lines;
            const int start = block.position() + layout->lineAt(i).textStart();
            // Each line starts the text, follows a line break or follows a space.
            if (start == 0)
                continue;
            const QChar before = text.at(start - 1);
            // Besides the plain space and the line feed, 0x2028 is Unicode's line separator, which
            // a text document uses for a break inside a block.
            EXPECT_TRUE(before == QLatin1Char(' ') || before == QLatin1Char('\n') || before == QChar(0x2028))
                << "a line starts inside a word at " << start << ": " << text.mid(start, 8).toStdString();
        }
    }
    // Three lines of text, the long one wrapped at least once.
    EXPECT_GE(lines, 4);

    capturedMessages().clear();
    // The handler is in place just for the two size changes, so messages from elsewhere in the
    // test don't count.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    edit->setFontPointSize(12, false);
    edit->setFontPointSize(9, true);
    qInstallMessageHandler(previous);
    for (const std::string& line : capturedMessages())
        EXPECT_EQ(line.find("point size"), std::string::npos) << line;
    // The last size wins: 9 points are 9 * 96 / 72 = 12 pixels at 96 dots per inch. pixelSize() is
    // -1 for a font set in points, so this also shows that the control sets its size in pixels.
    EXPECT_EQ(areaOf(*edit)->property("font").value<QFont>().pixelSize(), 12);
}

TEST_F(QuickRichEdits, MarkupKeepsItsOwnFormatting)
{
    auto edit = makeEdit(nullptr);
    edit->appendHtml("<b>raise</b> <span style=\"color:#ff0000\">now</span>");
    EXPECT_EQ(plainOf(*edit), "raise now");
    QTextCursor cursor(documentOf(*edit));
    cursor.setPosition(2);
    EXPECT_GT(cursor.charFormat().fontWeight(), QFont::Normal);
    // In "raise now" the character before position 8 is the "o" of the coloured word, and the one
    // before position 2 above lies in the bold one.
    cursor.setPosition(8);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));

    // HTML without tags keeps its entities and spaces and takes the control's look.
    edit->clear();
    // Unlike appendText, appendHtml decodes entities even when the text has no tag, so "&lt;" is
    // shown as one character.
    edit->appendHtml("5 &lt; 7");
    EXPECT_EQ(plainOf(*edit), "5 < 7");

    // setHtml replaces the content and still renders markup.
    edit->setHtml("<i>fold</i>");
    EXPECT_EQ(plainOf(*edit), "fold");
    // Made anew, because replacing the content does not leave the old cursor at a useful position.
    cursor = QTextCursor(documentOf(*edit));
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
}

TEST_F(QuickRichEdits, AppendingKeepsTheUsersSelectionAndScroll)
{
    auto edit = makeEdit(nullptr);
    // Thirty lines are far more than a control 80 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 30; ++i) edit->appendText(("line " + std::to_string(i) + "\n").c_str());
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->isScrolledToBottom());
    QObject* root = rootOf(*edit);
    // select takes a start and an end, while selection gives a start and a length: 5 to 9 comes
    // back as 5 and 4.
    edit->select(5, 9);
    // Moves the view off the bottom by hand, as a user reading older lines would. The append must
    // not pull it down while a selection stands.
    root->setProperty("contentY", 40.0);
    edit->appendText("a player says hello\n");
    QCoreApplication::processEvents();
    std::int32_t start = 0;
    std::int32_t length = 0;
    edit->selection(start, length);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(length, 4);
    EXPECT_DOUBLE_EQ(root->property("contentY").toDouble(), 40.0);
    EXPECT_NE(plainOf(*edit).find("a player says hello"), std::string::npos);

    // Without a selection the view ends at the bottom.
    edit->deselect();
    edit->appendText("another line\n");
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->isScrolledToBottom());
}

// Appending while text is selected leaves work on the selection for the event loop. The control is
// destroyed before that work runs, and processEvents then delivers it; the test passes if this
// does not crash.
TEST_F(QuickRichEdits, ADeferredSelectionFindsItsItemGone)
{
    auto edit = makeEdit(nullptr);
    edit->appendText("one two three");
    edit->select(0, 3);
    edit->appendText(" four");
    edit.reset();
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST_F(QuickRichEdits, KeysTabCutAndReturn)
{
    auto edit = makeEdit(nullptr);
    // Gives the Tab key at the end of the test somewhere to take the focus.
    std::unique_ptr<IEdit> next(IEdit::createInstance(WindowKindQuick, nullptr, false));
    next->create(&form, given(10, 200, 100, 30), "", CFontDescription(), 0, 10);
    edit->appendText("chips");
    focus(*edit);

    edit->selectAll();
    // Both key combinations for cutting have to leave the text alone, although the whole of it is
    // selected.
    QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(plainOf(*edit), "chips");
    edit->selectAll();
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(plainOf(*edit), "chips");

    edit->setCursorPosition(edit->length());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(plainOf(*edit), "chips");
    edit->setAcceptsReturn(true);
    QTest::keyClick(&window, Qt::Key_Return);
    // Five letters and the line break make six. Before setAcceptsReturn the same key added
    // nothing.
    EXPECT_EQ(edit->length(), 6);

    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_FALSE(documentOf(*edit)->toPlainText().contains(QLatin1Char('\t')));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(next->editWindow()->hasFocus());
}

TEST_F(QuickRichEdits, OnlyTheFocusedUsersChangesAreReported)
{
    CRecordingEvents events;
    auto chat = makeEdit(&events);
    std::unique_ptr<IEdit> input(IEdit::createInstance(WindowKindQuick, nullptr, false));
    input->create(&form, given(10, 200, 100, 30), "", CFontDescription(), 0, 10);
    window.requestActivate();
    // The rule depends on who has the focus, so another field takes it first and the chat is
    // checked not to have it. The counter is then reset, as building the control may already have
    // reported something.
    input->editWindow()->setFocus();
    qobject_cast<QQuickItem*>(input->editWindow()->object())->forceActiveFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(chat->hasFocus());
    events.changes = 0;
    chat->appendText("dealer: new hand\n");
    chat->appendHtml("<b>seat 3</b> wins");
    EXPECT_EQ(events.changes, 0);

    focus(*chat);
    QTest::keyClick(&window, Qt::Key_Q);
    // One key may lead to more than one report, so the check asks for at least one.
    EXPECT_GE(events.changes, 1);
}

TEST_F(QuickRichEdits, CopiedIconsArriveAsTheirNames)
{
    auto edit = makeEdit(nullptr);
    QPixmap spade(12, 12);
    spade.fill(Qt::black);
    CImage icon;
    icon.setPixmap(spade);
    // Three bytes in UTF-8 but a single character, so the name takes as much room in the text as
    // the icon it stands for.
    const std::string name = "\xE2\x99\xA0";  // one character
    edit->addIcon(name.c_str(), icon);
    edit->appendText("a");
    edit->appendImage(name.c_str());
    edit->appendText("b c");
    // The icon counts as one character: "a", the icon, "b", a space and "c" make five.
    EXPECT_EQ(edit->length(), 5);
    focus(*edit);
    edit->selectAll();
    // In the document an icon is just a placeholder character. Copying has to put the icon's name
    // in its place, or the pasted text would lose it.
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "a" + name + "b c");

    // Text of another length (another program's copy) stays as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("something else"));
}

TEST_F(QuickRichEdits, ContextMenuOfTheRichEdit)
{
    struct Case
    {
        bool readOnly;
        bool select;
        const char* expected;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    // The digits run from Copy to Select all. Copy needs a selection, Select all is off once
    // everything is selected, and the two between them need a control that can be edited. So a
    // read-only control with nothing selected gives "0001".
    for (const Case& c : {Case{false, false, "0111"}, Case{false, true, "1110"}, Case{true, true, "1000"},
                          Case{true, false, "0001"}})
    {
        auto edit = makeEdit(nullptr);
        edit->appendText("pot");
        edit->setReadOnly(c.readOnly);
        if (c.select)
            edit->selectAll();
        // The position lies outside the control, so the menu is expected at the control's top left
        // corner and not at the point passed in.
        EXPECT_TRUE(edit->showContextMenu(CPoint(-5, -5), CPoint(-5, -5)));
        IMenu* menu = edit->contextMenu();
        ASSERT_NE(menu, nullptr);
        std::string enabled;
        // Walks the ids as numbers, so the commands have to stay consecutive and in this order for
        // the expected strings to fit.
        for (std::int32_t id = EditMenuCopy; id <= EditMenuSelectAll; ++id)
            enabled += menu->findItem(id)->isEnabled() ? '1' : '0';
        EXPECT_EQ(enabled, c.expected) << c.readOnly << c.select;
        EXPECT_EQ(QApplication::activePopupWidget(), menu->qmenu());
        const CPoint corner = edit->mapToGlobal(CPoint(0, 0));
        EXPECT_EQ(menu->qmenu()->pos(), QPoint(corner.x, corner.y));
        // Closed before the next round, which checks that its own menu is the active popup.
        menu->qmenu()->close();
    }
}

TEST_F(QuickRichEdits, MenuCommandsAndCustomMenus)
{
    CRecordingEvents events;
    auto edit = makeEdit(&events);
    edit->appendText("river card");
    edit->showContextMenu(CPoint(100, 100), CPoint(5, 5));
    IMenu* menu = edit->contextMenu();
    ASSERT_NE(menu, nullptr);
    // Closing the popup does not end the menu object: its commands are run directly afterwards.
    // Their order matters, since Copy and Delete work on the selection that Select all has made.
    menu->qmenu()->close();
    EXPECT_TRUE(menu->executeCommand(EditMenuSelectAll));
    EXPECT_TRUE(edit->hasSelection());
    EXPECT_TRUE(menu->executeCommand(EditMenuCopy));
    // Spaces stay plain spaces.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("river card"));
    EXPECT_TRUE(menu->executeCommand(EditMenuDelete));
    EXPECT_EQ(edit->length(), 0);

    edit->setCustomContextMenu(true);
    // (500, 500) lies outside the 200 x 80 control. The owner gets (0, 0), the control's origin,
    // and not the nearest point on its edge; and with a custom menu no popup of the control's own
    // opens.
    edit->showContextMenu(CPoint(300, 300), CPoint(500, 500));
    EXPECT_EQ(events.menus, 1);
    EXPECT_EQ(events.lastLocal.x, 0);
    EXPECT_EQ(events.lastLocal.y, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(QuickRichEdits, RichStateSurvivesReCreation)
{
    auto edit = makeEdit(nullptr);
    edit->setHtml("<b>big</b> blind");
    edit->setItalic(true);
    edit->setCursorPosition(3);
    // A second create on a living control, with no text and a default font. The content with its
    // formatting, the italic setting and the cursor have to come over from the first one.
    edit->create(&form, given(10, 10, 200, 80), "", CFontDescription(), 0, 9);
    ASSERT_TRUE(edit->isValid());
    EXPECT_EQ(plainOf(*edit), "big blind");
    EXPECT_TRUE(edit->isItalic());
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTextCursor cursor(documentOf(*edit));
    cursor.setPosition(2);
    EXPECT_GT(cursor.charFormat().fontWeight(), QFont::Normal);
}

TEST_F(QuickRichEdits, RestoredScrollIsLimitedToTheContent)
{
    auto edit = makeEdit(nullptr);
    for (int i = 0; i < 40; ++i) edit->appendText(("row " + std::to_string(i) + "\n").c_str());
    edit->scrollToBottom();
    edit->saveScrollPosition();
    EXPECT_GT(edit->savedScrollY, 0);
    edit->clear();
    edit->appendText("short");
    edit->restoreScrollPosition();
    // The saved position belongs to forty rows and points far beyond the one short line. Restoring
    // brings it down to what the content allows and writes the limited value back to the field.
    EXPECT_EQ(edit->savedScrollY, 0);
    EXPECT_DOUBLE_EQ(rootOf(*edit)->property("contentY").toDouble(), 0.0);
}

TEST_F(QuickRichEdits, IconsInTextsAndBadSpans)
{
    auto edit = makeEdit(nullptr);
    QPixmap chip(10, 10);
    chip.fill(Qt::red);
    CImage icon;
    icon.setPixmap(chip);
    edit->addIcon("chip", icon);
    // "xx" becomes the icon; a span going back, one of negative length and one past the end
    // are skipped; the last one is cut at the end.
    edit->appendTextWithImages("ab xx cd yy",
                               {CImageSpan{3, 2, "chip"}, CImageSpan{1, 1, "chip"}, CImageSpan{6, -1, "chip"},
                                CImageSpan{40, 1, "chip"}, CImageSpan{9, 9, "chip"}});
    const QString raw = documentOf(*edit)->toRawText();
    EXPECT_EQ(raw.count(QChar::ObjectReplacementCharacter), 2) << raw.toStdString();
    EXPECT_EQ(edit->length(), 9);
    // A name that is neither stored nor a resource inserts nothing.
    edit->appendImage("missing");
    edit->insertImage(0, "missing");
    EXPECT_EQ(edit->length(), 9);
    edit->insertImage(0, "chip");
    EXPECT_EQ(edit->length(), 10);
    // The control is found from its text area too.
    EXPECT_EQ(IWindow::fromObject(areaOf(*edit)), static_cast<IWindow*>(edit.get()));
}

// Markup may come from the server or another player: an image it names is neither fetched nor
// read from disk; only the control's own icons show.
TEST_F(QuickRichEdits, ImagesInMarkupLoadNothingButTheControlsIcons)
{
    zad::test::HttpServer server;
    const QString remote = QString::fromStdString(server.url("/seat.png"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString local = dir.filePath(QStringLiteral("seat.png"));
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(local));

    // A plain text area fetches the remote picture: the check below can see a request.
    {
        QQmlEngine plain;
        QQmlComponent component(&plain);
        component.setData("import QtQuick 2.12\nTextEdit { textFormat: TextEdit.RichText }", QUrl());
        // Declared after the engine and so destroyed before it, since an item may not outlive the
        // engine that made it.
        std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(text, nullptr);
        text->setParentItem(window.contentItem());
        text->setProperty("text", QStringLiteral("<img src=\"%1\">").arg(remote));
        // Waits up to 50 times 20 ms, one second in all, and stops as soon as the request arrives.
        for (int i = 0; i < 50 && server.requests().empty(); ++i)
            QTest::qWait(20);
        ASSERT_EQ(server.requests().size(), 1u);
    }

    auto edit = makeEdit(nullptr);
    QPixmap chip(10, 10);
    chip.fill(Qt::green);
    CImage icon;
    icon.setPixmap(chip);
    edit->addIcon("chip", icon);
    // Tries the remote picture as an image and as a table background, and the local one as a file
    // URL and as a bare path. The control's own icon stands among them to show that images as such
    // still work.
    const QString markup = QStringLiteral("<b>a</b><img src=\"%1\"><img src=\"file://%2\"><img src=\"%2\">"
                                          "<img src=\"chip\"><table background=\"%1\"><tr><td>b</td></tr></table>")
                               .arg(remote, local);
    // Both ways in are tried. setHtml replaces what appendHtml added, which is why one icon is
    // left in the document at the end.
    edit->appendHtml(markup.toUtf8().constData());
    edit->setHtml(markup.toUtf8().constData());
    QTest::qWait(300);
    CImage shot;
    CQuickWindow content(window.contentItem(), false);
    EXPECT_TRUE(content.grab(shot, CPoint(0, 0)));
    // Still the one request made by the plain text area above, so the control has asked the server
    // for nothing during the wait and the drawing.
    EXPECT_EQ(server.requests().size(), 1u);

    // The text and the icon stay; the foreign pictures are gone.
    const QString raw = documentOf(*edit)->toRawText();
    EXPECT_EQ(raw.count(QChar::ObjectReplacementCharacter), 1) << raw.toStdString();
    EXPECT_TRUE(raw.contains(QLatin1Char('a')));
    EXPECT_TRUE(raw.contains(QLatin1Char('b')));
    const QImage picture = shot.pixmap().toImage();
    // The icon is green and the local picture is solid red, so a red pixel would mean that the
    // picture was read from disk and drawn.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_NE(picture.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
}

// The fourth key goes beyond the limit and its letter is dropped. The cursor has to stay behind
// the third one, as putting the shortened text back could otherwise move it.
TEST_F(QuickRichEdits, TypedTextBeyondTheLimitIsCut)
{
    CRecordingEvents events;
    auto edit = makeEdit(&events);
    edit->maxLength = 3;
    focus(*edit);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D}) QTest::keyClick(&window, key);
    EXPECT_EQ(plainOf(*edit), "abc");
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(QuickRichEdits, LinksReachTheOwnerOnlyWhenFollowed)
{
    class CLinks : public IRichEditEvents
    {
    public:
        bool onLinkClicked(IRichEdit*, const CStringUtf8& link) override
        {
            links.push_back(std::string(link.c_str(), link.size()));
            return true;
        }
        std::vector<std::string> links;
    } events;
    auto edit = makeEdit(&events);
    focus(*edit);
    QtQuickRichEdit* helper = edit->quickHelper();
    // Called directly, in place of a click on a link. With links switched off, the helper must not
    // pass the address to the owner.
    helper->onLinkActivated(QVariant(QStringLiteral("https://example.org/table?id=1")));
    EXPECT_TRUE(events.links.empty());
    edit->setOpenLinks(true);
    helper->onLinkActivated(QVariant(QStringLiteral("https://example.org/table?id=1")));
    ASSERT_EQ(events.links.size(), 1U);
    EXPECT_EQ(events.links[0], "https://example.org/table?id=1");
}

TEST_F(QuickRichEdits, FontSizeRowShadingAndTableRows)
{
    auto edit = makeEdit(nullptr);
    edit->appendText("seat one");
    edit->select(0, 4);
    // A size of 0 is not a usable font size; the call comes first to show that it does not disturb
    // the one after it.
    edit->setFontPointSize(0, false);
    edit->setFontPointSize(17, false);
    QTextCursor cursor(documentOf(*edit));
    cursor.setPosition(6);
    // Position 6 lies outside the selected first four characters, so the size applies to the whole
    // text and not to the selection, which is left as it was.
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 17.0);
    std::int32_t start = 0;
    std::int32_t length = 0;
    edit->selection(start, length);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 4);

    // The colour's lowest byte is red: 0xFF0000FF comes out as QColor(255, 0, 0) below.
    edit->setOddLineColor(0xFF0000FFu);
    edit->setEvenLineColor(0xFF00FF00u);
    EXPECT_TRUE(edit->nextLineOdd);
    // Shades the current line and flips the flag, so that odd and even colours take turns from one
    // call to the next.
    edit->applyLineBackground();
    EXPECT_FALSE(edit->nextLineOdd);
    EXPECT_EQ(documentOf(*edit)->firstBlock().blockFormat().background().color(), QColor(255, 0, 0));

    edit->setHtml("<table><tr><td>r0</td></tr><tr><td>r1</td></tr></table>");
    QCoreApplication::processEvents();
    const int r1 = documentOf(*edit)->find(QStringLiteral("r1")).selectionStart();
    ASSERT_GE(r1, 0);
    QRectF where;
    // Asks the text area where a character is drawn and uses the centre of that rectangle, so the
    // test does not depend on font metrics or cell spacing.
    QMetaObject::invokeMethod(areaOf(*edit), "positionToRectangle", Qt::DirectConnection,
                              Q_RETURN_ARG(QRectF, where), Q_ARG(int, r1 + 1));
    EXPECT_EQ(
        edit->tableRowAt(CPoint(static_cast<int>(where.center().x()), static_cast<int>(where.center().y()))),
        1);
    // Inside the control but not on a row of the small table, which gives -1.
    EXPECT_EQ(edit->tableRowAt(CPoint(190, 75)), -1);
}

// The chat log's rows, a table each: appended and dropped in place, the result as the whole
// table set at once would be.
TEST_F(QuickRichEdits, TableRowsAppendAndDropInPlace)
{
    const auto row = [](const char* text, const char* colour) {
        return std::string("<tr><td width=\"30%\" align=\"right\" style=\"color:#0000FF\">n:</td><td width=\"70%\" "
                           "align=\"left\" style=\"color:") +
               colour + "\">" + text + "</td></tr>\n";
    };
    const std::string header = "<table width=\"100%\" cellspacing=\"5\">\n";
    auto edit = makeEdit(nullptr);
    EXPECT_FALSE(edit->appendTableRows(CStringUtf8((header + row("r0", "#00C000") + "</table>").c_str()), 0))
        << "no table yet";
    edit->appendText("kept");
    // Markup without a table is refused, and the text that was there has to survive the refusal.
    EXPECT_FALSE(edit->setTableRows("<p>no table</p>"));
    EXPECT_EQ(documentOf(*edit)->toPlainText(), QStringLiteral("kept"));
    // The closing table tag is missing here and the rows are still accepted; the text that stood
    // before is replaced.
    EXPECT_TRUE(edit->setTableRows(CStringUtf8((header + row("r0", "#00C000") + row("r1", "#332211")).c_str())));
    EXPECT_FALSE(documentOf(*edit)->toPlainText().contains(QStringLiteral("kept")));
    const CStringUtf8 twoRows(
        (header + row("r2", "#123456") + row("&lt;b&gt;r3&lt;/b&gt;", "#00C000") + "</table>").c_str());
    EXPECT_FALSE(edit->appendTableRows("<table><tr><td>one column</td></tr></table>", 0));
    // The second argument is the number of rows to drop from the top. Two rows plus two new ones
    // make four, so dropping four would leave none and the call is refused. The count of "r" below
    // shows that neither refused call changed the table.
    EXPECT_FALSE(edit->appendTableRows(twoRows, 4)) << "the table keeps a row";
    EXPECT_EQ(documentOf(*edit)->toPlainText().count(QStringLiteral("r")), 2);
    // Two rows are added and the first one goes, which leaves r1, r2 and r3.
    EXPECT_TRUE(edit->appendTableRows(twoRows, 1));
    EXPECT_EQ(documentOf(*edit)->availableUndoSteps(), 0) << "rows of the log are nothing to undo";
    EXPECT_TRUE(documentOf(*edit)->isUndoRedoEnabled());

    auto whole = makeEdit(nullptr);
    whole->setTableRows(CStringUtf8(
        (header + row("r1", "#332211") + row("r2", "#123456") + row("&lt;b&gt;r3&lt;/b&gt;", "#00C000")).c_str()));
    EXPECT_EQ(documentOf(*edit)->toPlainText(), documentOf(*whole)->toPlainText());
    // Comparing the HTML covers widths, alignment and colours too, which the plain text would not
    // show.
    EXPECT_EQ(documentOf(*edit)->toHtml(), documentOf(*whole)->toHtml());
    QCoreApplication::processEvents();
    const int r3 = documentOf(*edit)->find(QStringLiteral("r3")).selectionStart();
    ASSERT_GE(r3, 0);
    QRectF where;
    QMetaObject::invokeMethod(areaOf(*edit), "positionToRectangle", Qt::DirectConnection,
                              Q_RETURN_ARG(QRectF, where), Q_ARG(int, r3 + 1));
    EXPECT_EQ(
        edit->tableRowAt(CPoint(static_cast<int>(where.center().x()), static_cast<int>(where.center().y()))),
        2);
}

TEST_F(QuickRichEdits, BusyOverlayAndScrollBars)
{
    auto edit = makeEdit(nullptr);
    QObject* root = rootOf(*edit);
    auto* busy = root->findChild<QObject*>(QStringLiteral("busyIndicator"));
    auto* overlay = root->findChild<QObject*>(QStringLiteral("overlappingRectangle"));
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(busy->property("running").toBool());
    edit->toggleBusyStatus(true);
    EXPECT_TRUE(busy->property("running").toBool());
    EXPECT_TRUE(overlay->property("visible").toBool());
    edit->toggleBusyStatus(false);
    EXPECT_FALSE(overlay->property("visible").toBool());

    // ScrollBar.AlwaysOn is 2, ScrollBar.AsNeeded 0.
    QObject* bar = nullptr;
    // The scroll bar's type is made by QML and has no C++ class to cast to, so it is found by its
    // class name and orientation.
    for (QObject* child : root->findChildren<QObject*>())
    {
        if (QString::fromLatin1(child->metaObject()->className()).contains(QLatin1String("ScrollBar")) &&
            child->property("orientation").toInt() == Qt::Vertical)
            bar = child;
    }
    ASSERT_NE(bar, nullptr);
    edit->showVerticalScrollBar(true);
    EXPECT_EQ(bar->property("policy").toInt(), 2);
    edit->showVerticalScrollBar(false);
    EXPECT_EQ(bar->property("policy").toInt(), 0);
}

// A field as low as the table's chat line (the default table skin's 248 x 18 at 9 points): its
// one line shows whole, with no bar to scroll it by, and a click anywhere on it (the lower half
// too, where a bar with nothing to scroll lay unseen) gives it the keyboard focus.
TEST_F(QuickRichEdits, ALowFieldShowsItsLineWholeAndTakesTheFocusWhereverClicked)
{
    // Built by hand because makeEdit fixes the font at 10 points, and this case needs 9.
    std::unique_ptr<IRichEdit> made(IRichEdit::createInstance(WindowKindQuick, nullptr));
    CFontDescription font;
    font.setPointSize(9);
    made->create(&form, given(10, 200, 248, 18), "", font, 0, 9);
    std::unique_ptr<CQuickRichEdit> edit(dynamic_cast<CQuickRichEdit*>(made.release()));
    ASSERT_NE(edit, nullptr);
    edit->setReadOnly(false);
    QQuickItem* area = areaOf(*edit);
    auto* root = qobject_cast<QQuickItem*>(rootOf(*edit));
    ASSERT_NE(root, nullptr);
    ASSERT_DOUBLE_EQ(root->height(), 18.0);
    // The line is whole when the text's height and both paddings fit into the control. It is a
    // lambda because it is checked again after text is added and after the height changes.
    const auto lineFits = [&]
    {
        return area->property("contentHeight").toDouble() + area->property("topPadding").toDouble() +
                   area->property("bottomPadding").toDouble() <=
               root->height();
    };
    EXPECT_TRUE(lineFits()) << "content " << area->property("contentHeight").toDouble() << ", paddings "
                            << area->property("topPadding").toDouble() << " and "
                            << area->property("bottomPadding").toDouble();
    edit->appendText("good luck all");
    EXPECT_TRUE(lineFits());
    EXPECT_DOUBLE_EQ(area->height(), 18.0);
    EXPECT_DOUBLE_EQ(root->property("contentY").toDouble(), 0.0);
    // A placement of another height keeps the line whole.
    edit->setWindowRect(given(10, 200, 248, 16));
    EXPECT_TRUE(lineFits());
    edit->setWindowRect(given(10, 200, 248, 18));
    for (QObject* child : root->findChildren<QObject*>())
    {
        if (QString::fromLatin1(child->metaObject()->className()).contains(QLatin1String("ScrollBar")))
            EXPECT_FALSE(child->property("visible").toBool()) << "a bar over a line that fits";
    }

    // Another control of the window (a table's button) holds the focus before each click.
    QQuickItem other(window.contentItem());
    // Offsets within the 248 x 18 control: near the left edge, the middle, the lower half and the
    // right end. With the control's corner added, (4, 3) becomes (14, 203) in the window.
    const QPoint places[] = {{4, 3}, {124, 9}, {124, 15}, {244, 16}};
    for (const QPoint& place : places)
    {
        SCOPED_TRACE(testing::Message() << "click at " << place.x() << "," << place.y());
        // Takes the focus away before each click; otherwise the first click would make the later
        // checks pass by itself.
        other.forceActiveFocus();
        ASSERT_FALSE(edit->hasFocus());
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 200) + place);
        EXPECT_TRUE(edit->hasFocus());
    }
}

}  // namespace
}  // namespace zad_quick_rich_edit_test

}  // namespace Poker::scl
