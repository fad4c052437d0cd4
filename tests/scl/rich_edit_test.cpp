/*
 * Exercises CWidgetRichEdit, a rich text edit built around a QTextBrowser, by calling its
 * interface and then inspecting the browser's document, clipboard contents, style sheet or painted
 * pixels. Pictures are registered under a name with addIcon(); the document holds each as one
 * character, and plain text shows the name in its place. Small recorders stand in for the
 * surroundings: one for the owner's events, one for keys passed to the parent and one for links
 * handed to the desktop. Calling create() again replaces the browser, and two tests fix which
 * state survives that.
 */
#include "scl/rich_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/qt_text.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_custom_rich_edit.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rich_edit_test
{
namespace
{

using zad::base::CStringUtf8;

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Takes the length from size(), so a zero byte inside the text would not cut the result short.
std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// A QPixmap needs the application object, so this can be called only after the suite has been set
// up.
CImage filled(const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// The document's plain text with every picture as "#".
std::string shownText(const CWidgetRichEdit& edit)
{
    // A picture is a single object replacement character in the document, so the "#" keeps the
    // later positions in place.
    QString text = edit.browser()->document()->toPlainText();
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char('#'));
    return text.toStdString();
}

// Counts what the edit reports and, through handleLinks, plays an owner that does or does not deal
// with links itself.
class CRecordingEvents : public IRichEditEvents
{
public:
    // The answer decides the link's further way: true means the owner has dealt with it, false
    // lets it go on to the desktop.
    bool onLinkClicked(IRichEdit*, const CStringUtf8& link) override
    {
        links.push_back(str(link));
        return handleLinks;
    }
    void onChange(IRichEdit*) override { ++changes; }
    void onContextMenu(IRichEdit*, const CPoint&, const CPoint& local) override
    {
        ++menus;
        lastMenu = local;
    }
    bool handleLinks = false;
    std::vector<std::string> links;
    int changes = 0;
    int menus = 0;
    CPoint lastMenu;
};

// Receives the keys the edit leaves to its parent.
class CKeyParent : public QWidget
{
public:
    int returns = 0;

protected:
    // The base class is not called, so the key counts as handled here and travels no further up.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return)
            ++returns;
    }
};

// Records the addresses handed to the desktop's browser.
class CUrlSink : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay a slot
    // called "open" that takes a QUrl.
    void open(const QUrl& url) { opened.push_back(url); }
};

class RichEdits : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    RichEdits() { parent.resize(400, 300); }
    // URL handlers are registered for the whole process, while the sink is local to one test. The
    // registration is dropped here so that later tests do not inherit it. Deferred deletions then
    // run while parent and form still exist.
    ~RichEdits() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The edit is created on the fixture's form and handed to the test, so it goes before the form
    // does. The font colour set here is the one InvisibleTextColourIsReset expects to come back.
    std::unique_ptr<CWidgetRichEdit> makeEdit(IRichEditEvents* events = nullptr)
    {
        auto edit = std::make_unique<CWidgetRichEdit>(events);
        CFontDescription font;
        font.setColor(QColor(20, 30, 40));
        edit->create(&form, given(10, 10, 200, 100), CStringUtf8(), font, 0, 4);
        return edit;
    }

    // Declared before form, which points to it: members are built in this order and destroyed in
    // the reverse one.
    CKeyParent parent;
    CWidgetWindow form{&parent, false};
};

TEST_F(RichEdits, FactoryMakesWidgetsEditsOnly)
{
    // The factory returns a plain pointer that the caller owns. An unknown kind gives null.
    std::unique_ptr<IRichEdit> widgets(IRichEdit::createInstance(WindowKindWidgets, nullptr));
    EXPECT_NE(dynamic_cast<CWidgetRichEdit*>(widgets.get()), nullptr);
    EXPECT_EQ(IRichEdit::createInstance(5, nullptr), nullptr);
}

TEST_F(RichEdits, TextWithImagesReplacesTheSpans)
{
    auto edit = makeEdit();
    edit->addIcon("smile", filled(Qt::red, 8));
    // The span starts at character 3 and covers 2, which is exactly the ":)" in "Hi :) all".
    edit->appendTextWithImages("Hi :) all", {{3, 2, "smile"}});
    EXPECT_EQ(shownText(*edit), "Hi # all");
    CStringUtf8 html;
    edit->getHtml(html);
    EXPECT_NE(str(html).find("<img src=\"smile\""), std::string::npos);
    CStringUtf8 plain;
    edit->plainText(plain);
    EXPECT_EQ(str(plain), "Hi smile all");
    EXPECT_EQ(edit->cursorPosition(), edit->length());
}

// Spans out of order, overlapping, past the end or naming no icon.
TEST_F(RichEdits, ImageSpanTable)
{
    // Spans are taken in the given order, and one that starts before the end of the previous one
    // is dropped: after {4, 1} the span {1, 1} is lost. A length beyond the text is cut, position
    // 6 of 6 still appends, and 7 or a negative length is ignored. An unknown icon removes its
    // text but leaves no picture, so "bc" vanishes.
    const struct
    {
        const char* text;
        std::vector<CImageSpan> spans;
        const char* shown;
    } cases[] = {
        {"abcdef", {}, "abcdef"},
        {"abcdef", {{1, 2, "smile"}}, "a#def"},
        {"abcdef", {{1, 2, "smile"}, {2, 1, "smile"}}, "a#def"},
        {"abcdef", {{4, 1, "smile"}, {1, 1, "smile"}}, "abcd#f"},
        {"abcdef", {{5, 10, "smile"}}, "abcde#"},
        {"abcdef", {{6, 0, "smile"}}, "abcdef#"},
        {"abcdef", {{7, 1, "smile"}}, "abcdef"},
        {"abcdef", {{1, -1, "smile"}}, "abcdef"},
        {"abcdef", {{1, 2, "unknown"}}, "adef"},
        // Spans count code points, not bytes.
        {"\xC3\xA9:)\xC3\xBC", {{1, 2, "smile"}}, "\xC3\xA9#\xC3\xBC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.spans.size());
        auto edit = makeEdit();
        edit->addIcon("smile", filled(Qt::red, 8));
        edit->appendTextWithImages(c.text, c.spans);
        EXPECT_EQ(shownText(*edit), c.shown);
    }
}

TEST_F(RichEdits, ImagesByName)
{
    auto edit = makeEdit();
    // Nothing is registered under this name yet, so the call adds neither a picture nor the name
    // as text.
    edit->appendImage("smile");
    EXPECT_EQ(edit->length(), 0);
    edit->addIcon("smile", filled(Qt::red, 8));
    edit->appendText("ab");
    // Position 1 lies between the letters, which turns "ab" into "a#b".
    edit->insertImage(1, "smile");
    edit->appendImage("smile");
    // Text after a picture is text, not another picture.
    edit->appendText("c");
    EXPECT_EQ(shownText(*edit), "a#b#c");
    CStringUtf8 plain;
    edit->plainText(plain);
    EXPECT_EQ(str(plain), "asmilebsmilec");
    const QVariant picture =
        edit->browser()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("smile")));
    EXPECT_EQ(picture.value<QPixmap>().size(), QSize(8, 8));
}

// A picture name in HTML that is no registered icon never loads a file.
TEST_F(RichEdits, DocumentServesOnlyRegisteredIcons)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.png"));
    // At 30 pixels wide, the picture would be recognised by its size if it were loaded.
    // QTextBrowser by itself does read local files named in HTML.
    QImage big(30, 30, QImage::Format_ARGB32);
    big.fill(Qt::green);
    ASSERT_TRUE(big.save(path));
    auto edit = makeEdit();
    const QString fileUrl = QUrl::fromLocalFile(path).toString();
    edit->setHtml(Poker::common::fromQString(QStringLiteral("<p>x<img src=\"") + fileUrl +
                                             QStringLiteral("\"><img src=\"") + path + QStringLiteral("\"></p>")));
    QTextDocument* document = edit->browser()->document();
    // Both spellings of the same file are tried, the file URL and the bare path.
    for (const QString& name : {fileUrl, path})
    {
        const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(name));
        // Allows an empty result of width 0 as well as a one-pixel placeholder.
        EXPECT_LE(loaded.value<QImage>().width(), 1) << name.toStdString();
    }
    edit->addIcon("smile", filled(Qt::red, 8));
    edit->setHtml("<p><img src=\"smile\"></p>");
    EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("smile"))).value<QPixmap>().width(),
              8);
}

TEST_F(RichEdits, PlainTextTable)
{
    // Entities are decoded in one pass, so "&amp;apos;" becomes "&apos;" and not an apostrophe,
    // and "&nbsp;" stays as written. The head is dropped, paragraphs are joined by a line break,
    // and empty paragraphs at the end vanish.
    const struct
    {
        const char* html;
        const char* plain;
    } cases[] = {
        {"<html><head><style>p {}</style></head><body style=\"x\">\n<p>a</p>\n<p>b</p></body></html>", "a\nb"},
        {"<body><p>a<img src=\"smile\" width=\"8\" />b</p></body>", "asmileb"},
        {"<body><p>&lt;tag&gt; &quot;q&quot; &amp;apos; &amp;amp;</p></body>", "<tag> \"q\" &apos; &amp;"},
        {"<body><p>x&apos;s &nbsp;</p></body>", "x's &nbsp;"},
        {"<body>\n<p>a</p>\n<p><br /></p>\n<p><br /></p></body>", "a"},
        {"a &lt; b", "a < b"},
        // Unclosed markers end the conversion where they stand.
        {"<body><p>a</p>b<c", "ab<c"},
        {"<body><p>a</p><img src=\"x", "a<img x"},
        {"<body><p>a\"b</p>", "a\"b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IRichEdit::plainTextFromHtml(QString::fromUtf8(c.html)).toStdString(), c.plain) << c.html;
}

TEST_F(RichEdits, PlainTextOfTypedTextAndSelections)
{
    auto edit = makeEdit();
    edit->addIcon("smile", filled(Qt::red, 8));
    // Appended text is literal: markup characters and "&apos;" have to come back unchanged. It
    // fills positions 0 to 10, the picture takes 11 and "y" takes 12.
    edit->appendText("x<&>\"&apos;");
    edit->appendImage("smile");
    edit->appendText("y");
    edit->appendText("\n\n");
    CStringUtf8 plain;
    edit->plainText(plain);
    EXPECT_EQ(str(plain), "x<&>\"&apos;smiley");
    // select() takes a start and an end, while selection() reports a start and a count: 13 - 10 =
    // 3. With a selection, plainText() returns just that part.
    edit->select(10, 13);
    ASSERT_TRUE(edit->hasSelection());
    edit->plainText(plain);
    EXPECT_EQ(str(plain), ";smiley");
    std::int32_t start = 0;
    std::int32_t count = 0;
    edit->selection(start, count);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(count, 3);
}

TEST_F(RichEdits, CopiesPlainTextAndPastesPlainTextOnly)
{
    auto edit = makeEdit();
    // An edit starts out read-only, and pasting needs it editable.
    edit->setReadOnly(false);
    edit->addIcon("smile", filled(Qt::red, 8));
    edit->appendText("a");
    edit->appendImage("smile");
    edit->appendText("b");
    edit->selectAll();
    edit->browser()->copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The HTML form must not reach the clipboard at all; the picture travels as its name.
    EXPECT_EQ(copied->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(copied->text(), QStringLiteral("asmileb"));

    edit->clear();
    auto* htmlOnly = new QMimeData;
    htmlOnly->setHtml(QStringLiteral("<b>bold</b>"));
    // The clipboard takes ownership of the QMimeData, which is why it is never deleted here.
    QApplication::clipboard()->setMimeData(htmlOnly);
    edit->browser()->paste();
    // Without a plain text form there is nothing to paste, so the edit stays empty.
    EXPECT_EQ(edit->length(), 0);
    auto* both = new QMimeData;
    both->setHtml(QStringLiteral("<b>bold</b><img src=\"smile\">"));
    both->setText(QStringLiteral("plain"));
    QApplication::clipboard()->setMimeData(both);
    edit->browser()->paste();
    EXPECT_EQ(shownText(*edit), "plain");
    CStringUtf8 html;
    edit->getHtml(html);
    // This is how the document's HTML marks bold text, as the recreation test shows by finding it.
    EXPECT_EQ(str(html).find("font-weight:600"), std::string::npos);
}

TEST_F(RichEdits, PasteBeyondTheMaximumIsCut)
{
    CRecordingEvents events;
    auto edit = makeEdit(&events);
    edit->setReadOnly(false);
    edit->maxLength = 10;
    edit->setHtml("<b>ab</b>");
    edit->setCursorPosition(2);
    // Two characters are present and ten arrive, so only eight fit under the maximum of 10:
    // "cdefghij".
    QApplication::clipboard()->setText(QStringLiteral("cdefghijkl"));
    edit->browser()->paste();
    EXPECT_EQ(shownText(*edit), "abcdefghij");
    EXPECT_EQ(edit->cursorPosition(), 10);
    EXPECT_EQ(events.changes, 2);
    CStringUtf8 html;
    edit->getHtml(html);
    // The search covers the whole document, so even the "ab" that was bold before the paste has
    // become plain.
    EXPECT_EQ(str(html).find("font-weight:600"), std::string::npos);
    // Appends of the program are not cut and not reported.
    edit->appendText("xyz");
    EXPECT_EQ(edit->length(), 13);
    EXPECT_EQ(events.changes, 2);
}

TEST_F(RichEdits, RowsAreShadedAlternately)
{
    auto edit = makeEdit();
    // These colours are packed as alpha, blue, green, red from the highest byte down, so
    // 0xFF0000FF is red and 0xFFFF0000 is blue.
    edit->setOddLineColor(0xFF0000FFu);
    edit->setEvenLineColor(0xFFFF0000u);
    for (const char* line : {"one", "\ntwo", "\nthree"})
    {
        // The leading line break opens a new block, and the call after it shades that block. Each
        // call also flips nextLineOdd, which after three lines is false.
        edit->appendText(line);
        edit->applyLineBackground();
    }
    QTextDocument* document = edit->browser()->document();
    ASSERT_EQ(document->blockCount(), 3);
    const QColor expected[] = {Qt::red, Qt::blue, Qt::red};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(document->findBlockByNumber(i).blockFormat().background().color(), expected[i]) << i;
    EXPECT_FALSE(edit->nextLineOdd);
    CStringUtf8 html;
    edit->getHtml(html);
    EXPECT_NE(str(html).find("background-color:#ff0000"), std::string::npos);
    // On screen: three lines, one under the other, in alternating colours.
    parent.show();
    QApplication::processEvents();
    const QImage shot = edit->browser()->viewport()->grab().toImage();
    // Holds one entry per change of colour down the column. Pixels of any other colour, such as
    // parts of letters, are skipped.
    std::vector<QRgb> bands;
    for (int y = 0; y < shot.height(); ++y)
    {
        // Masks the alpha byte away so that only the colour is compared.
        const QRgb seen = shot.pixel(150, y) & 0xFFFFFFu;
        if ((seen == 0xFF0000u || seen == 0x0000FFu) && (bands.empty() || bands.back() != seen))
            bands.push_back(seen);
    }
    EXPECT_EQ(bands, (std::vector<QRgb>{0xFF0000u, 0x0000FFu, 0xFF0000u}));

    auto plain = makeEdit();
    plain->appendText("one");
    plain->applyLineBackground();
    // Without line colours the call sets no background and does not flip the flag either.
    EXPECT_TRUE(plain->nextLineOdd);
    EXPECT_FALSE(plain->browser()->document()->firstBlock().blockFormat().hasProperty(QTextFormat::BackgroundBrush));
}

TEST_F(RichEdits, FontSizes)
{
    auto edit = makeEdit();
    edit->appendText("abc");
    const qreal before = edit->browser()->fontPointSize();
    // Zero and negative sizes are ignored.
    edit->setFontPointSize(0, false);
    edit->setFontPointSize(-3, false);
    EXPECT_EQ(edit->browser()->fontPointSize(), before);
    edit->select(0, 1);
    edit->setFontPointSize(21, false);
    EXPECT_EQ(edit->browser()->fontPointSize(), 21);
    QTextCursor last(edit->browser()->document());
    // A cursor reports the format of the character before it, so position 3 reads the "c". Only
    // "a" was selected, yet "c" has the new size too: the call reached the whole text and left the
    // selection alone.
    last.setPosition(3);
    EXPECT_EQ(last.charFormat().fontPointSize(), 21);
    std::int32_t start = 0;
    std::int32_t count = 0;
    edit->selection(start, count);
    EXPECT_EQ(count, 1);
    // A new font keeps the user's selection.
    edit->select(1, 3);
    CFontDescription font;
    edit->setFont(font);
    edit->selection(start, count);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(count, 2);
}

TEST_F(RichEdits, BackgroundPictureIsDimmedWhenDisabled)
{
    // Built by hand because the picture has to be loaded before create(), which makeEdit() would
    // already have called.
    CWidgetRichEdit edit(nullptr);
    ASSERT_TRUE(edit.images().load(filled(QColor(200, 0, 0), 40), 1, 1));
    edit.create(&form, given(0, 0, 40, 40), CStringUtf8(), CFontDescription(), 0, 3);
    const QImage shown = edit.browser()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(200, 0, 0));
    edit.setEnabled(false);
    QImage dimmed(40, 40, QImage::Format_ARGB32);
    dimmed.fill(Qt::transparent);
    // Drawing only the children onto a transparent image keeps the window background out, so the
    // remaining alpha shows how strongly the picture was painted: about 144 of 255.
    edit.browser()->render(&dimmed, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NEAR(qAlpha(dimmed.pixel(2, 2)), 144, 2);
}

TEST_F(RichEdits, ReturnGoesToTheParentUnlessAccepted)
{
    auto edit = makeEdit();
    edit->setReadOnly(false);
    edit->appendText("a");
    // By default Return adds no line and passes to the parent; once accepted, it splits the block
    // and the parent's count stays at 1.
    QTest::keyClick(edit->browser(), Qt::Key_Return);
    EXPECT_EQ(parent.returns, 1);
    EXPECT_EQ(edit->browser()->document()->blockCount(), 1);
    edit->setAcceptsReturn(true);
    QTest::keyClick(edit->browser(), Qt::Key_Return);
    EXPECT_EQ(parent.returns, 1);
    EXPECT_EQ(edit->browser()->document()->blockCount(), 2);
}

TEST_F(RichEdits, RecreationKeepsTheRichStateOfAnEditableEdit)
{
    // The window is shown and events are run further down so that the text is laid out. Before
    // that the scroll bar has no range, and the value 40 would be clamped.
    parent.show();
    auto edit = makeEdit();
    edit->setReadOnly(false);
    edit->addIcon("smile", filled(Qt::red, 8));
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("<p>line %1</p>").arg(i);
    edit->setHtml(Poker::common::fromQString(QStringLiteral("<p><b>bold</b><img src=\"smile\"></p>") + lines));
    edit->setItalic(true);
    edit->setOpenLinks(true);
    edit->setCursorPosition(3);
    QCoreApplication::processEvents();
    QScrollBar* bar = edit->browser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);
    // Kept only to compare addresses; it must not be used after the second create().
    QTextBrowser* old = edit->browser();

    CFontDescription font;
    edit->create(&form, given(10, 10, 200, 100), CStringUtf8(), font, 0, 4);
    ASSERT_NE(edit->browser(), old);
    // Events run once more before the state is read, so that the new browser is laid out too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->openLinks());
    EXPECT_TRUE(edit->isItalic());
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(edit->browser()->verticalScrollBar()->value(), 40);
    CStringUtf8 html;
    edit->getHtml(html);
    EXPECT_NE(str(html).find("font-weight:600"), std::string::npos);
    EXPECT_EQ(shownText(*edit).substr(0, 5), "bold#");
}

TEST_F(RichEdits, RecreationKeepsOnlyThePlainTextOfAReadOnlyEdit)
{
    auto edit = makeEdit();
    edit->appendHtml("<b>news</b>");
    ASSERT_TRUE(edit->isReadOnly());
    // The edit is still read-only, so only "news" is carried over and the bold is lost.
    edit->create(&form, given(10, 10, 200, 100), CStringUtf8(), CFontDescription(), 0, 4);
    EXPECT_EQ(shownText(*edit), "news");
    CStringUtf8 html;
    edit->getHtml(html);
    EXPECT_EQ(str(html).find("font-weight:600"), std::string::npos);
}

TEST_F(RichEdits, LinksGoToTheOwnerThenTheBrowser)
{
    CUrlSink sink;
    // Takes the place of the desktop's browser for https links, so that the test opens nothing
    // outside.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "open");
    CRecordingEvents events;
    auto edit = makeEdit(&events);
    events.handleLinks = true;
    edit->onLinkActivated("https://chat.example/a");
    EXPECT_TRUE(sink.opened.empty());
    events.handleLinks = false;
    edit->onLinkActivated("https://chat.example/b");
    ASSERT_EQ(sink.opened.size(), 1u);
    EXPECT_EQ(sink.opened[0], QUrl(QStringLiteral("https://chat.example/b")));
    // The owner was asked both times, even for the link that then went on to the desktop.
    EXPECT_EQ(events.links, (std::vector<std::string>{"https://chat.example/a", "https://chat.example/b"}));

    // A click on a link of the text takes the same road.
    parent.show();
    edit->setHtml("<p><a href=\"https://chat.example/c\">link</a></p>");
    QCoreApplication::processEvents();
    // Position 2 lies inside the word "link", and the rectangle of the cursor there gives a point
    // to click. The click goes to the viewport, which is the widget that receives a scroll area's
    // mouse events.
    QTextCursor inside(edit->browser()->document());
    inside.setPosition(2);
    const QPoint at = edit->browser()->cursorRect(inside).center();
    QTest::mouseClick(edit->browser()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(events.links.size(), 3u);
    EXPECT_EQ(events.links[2], "https://chat.example/c");
    EXPECT_EQ(sink.opened.size(), 2u);
}

TEST_F(RichEdits, ContextMenuRequestsGoToTheOwnerWhenAsked)
{
    CRecordingEvents events;
    auto edit = makeEdit(&events);
    EXPECT_EQ(edit->browser()->contextMenuPolicy(), Qt::DefaultContextMenu);
    edit->setCustomContextMenu(true);
    // Sent to the viewport, since that is where such requests arrive; the owner has to get the
    // same local position, 5 and 6.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 6));
    QApplication::sendEvent(edit->browser()->viewport(), &request);
    EXPECT_EQ(events.menus, 1);
    EXPECT_EQ(events.lastMenu.x, 5);
    EXPECT_EQ(events.lastMenu.y, 6);
}

TEST_F(RichEdits, ScrollingAndCursor)
{
    auto edit = makeEdit();
    edit->appendText("short");
    edit->setCursorPosition(0);
    // Scrolling down also moves the cursor, from 0 to the end at 5.
    edit->scrollToBottom();
    EXPECT_EQ(edit->cursorPosition(), 5);
    edit->setCursorPosition(99);
    EXPECT_EQ(edit->cursorPosition(), 5);
    // Positions outside the text are clamped: -4 inserts at the start, as 99 ended at 5 above, and
    // the 400 below reads as far as the text goes.
    edit->insertText(-4, "<");
    EXPECT_EQ(shownText(*edit), "<short");
    CStringUtf8 part;
    edit->getText(part, 1, 400);
    EXPECT_EQ(str(part), "short");
    EXPECT_TRUE(edit->isScrolledToBottom());
}

// Text in the colour of its own background would be invisible.
TEST_F(RichEdits, InvisibleTextColourIsReset)
{
    auto edit = makeEdit();
    // The same colour as QColor(20, 30, 40) in makeEdit(), with blue 0x28 = 40 first and red 0x14
    // = 20 last.
    const std::uint32_t fontColour = 0xFF281E14u;
    EXPECT_EQ(edit->textColor(), fontColour);
    edit->browser()->setTextBackgroundColor(Qt::red);
    edit->setTextColor(0xFF00FF00u);
    edit->checkTextColor();
    EXPECT_EQ(edit->textColor(), 0xFF00FF00u);
    // Red on the red text background: the check falls back to the font's colour, while the green
    // before it was left alone.
    edit->setTextColor(0xFF0000FFu);
    edit->checkTextColor();
    EXPECT_EQ(edit->textColor(), fontColour);

    edit->addTextColor(0xFF00FF00u);
    // Index 3 is beyond the single colour added, so the font's colour is chosen.
    edit->selectTextColor(3);
    EXPECT_EQ(edit->textColor(), fontColour);
    edit->browser()->setTextBackgroundColor(Qt::blue);
    edit->setTextColor(0xFFFF0000u);
    edit->checkTextColor();
    // Blue on blue is reset again, but now that a colour has been added the result is that green
    // and not the font's colour.
    EXPECT_EQ(edit->textColor(), 0xFF00FF00u);
}

TEST_F(RichEdits, StyleSheet)
{
    auto edit = makeEdit();
    // The arguments run left, top, right, bottom, while the style sheet lists left, right, top,
    // bottom. The object name in the selector keeps the rule off the browser's child widgets.
    edit->setTextMargins(1, 2, 3, 4);
    const QString name = edit->browser()->objectName();
    EXPECT_EQ(edit->browser()->styleSheet(),
              QStringLiteral("*#") + name +
                  QStringLiteral(" { background-color: transparent; border: none; margin-left: 1px; margin-right: 3px; "
                                 "margin-top: 2px; margin-bottom: 4px; }"));
    // Unpacked from the lowest byte up: 0x99 = 153 red, 0x66 = 102 green, 0x33 = 51 blue, and
    // alpha 0xFF is written as 1.
    edit->setBackgroundColor(0xFF336699u);
    EXPECT_TRUE(edit->browser()->styleSheet().contains(QStringLiteral("{ background-color: rgba( 153, 102, 51, 1 );")));
}

}  // namespace
}  // namespace zad_rich_edit_test

}  // namespace Poker::scl

#include "rich_edit_test.moc"
