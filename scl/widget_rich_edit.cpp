/*
 * Shows and edits rich text in a QtCustomRichEdit, where the text, formats and selection live;
 * without that widget, getters give empty or zero results and setters leave the document alone.
 * Edits by the program mostly follow one path: block signals, change the document through a copy
 * of the text cursor, and set the cursor back where the view should follow. Positions given by
 * callers go through clampPosition. Icons are stored by name in the base and registered with the
 * document before they are inserted. onTextChanged holds the text to its maximum length.
 */
#include "scl/widget_rich_edit.h"

#include <algorithm>
#include <string>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QString>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/image.h"
#include "scl/qt_custom_rich_edit.h"
#include "scl/rich_text_table.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// The same text serves as the image name in insertIconAt. If the two differed, the document would
// not find the picture.
QUrl widgetRichEditIconUrl(const CStringUtf8& name)
{
    return QUrl(toQString(name));
}

// Bold is a weight above 74.
constexpr int kWidgetRichEditBoldWeight = 74;

}  // namespace

CWidgetRichEdit::CWidgetRichEdit(IRichEditEvents* events) : CRichEditImpl<CWidgetControl>(events) {}

// The Qt widget may be deleted later than this object, so it must forget its owner first.
CWidgetRichEdit::~CWidgetRichEdit()
{
    if (QtCustomRichEdit* e = customRichEdit())
        e->detachOwner();
}

QTextBrowser* CWidgetRichEdit::browser() const
{
    return qobject_cast<QTextBrowser*>(widget());
}

QtCustomRichEdit* CWidgetRichEdit::customRichEdit() const
{
    return qobject_cast<QtCustomRichEdit*>(widget());
}

// QTextCursor ignores a position outside the document, so it is brought into range here. In a text
// of 20 characters, -5 becomes 0 and 50 becomes 20, the place after the last character.
std::int32_t CWidgetRichEdit::clampPosition(std::int32_t position) const
{
    return std::clamp(position, 0, std::max(0, length()));
}

// The ends may come in either order, as the selection runs both ways. Paragraphs are separated by
// Qt's paragraph separator character and not by a newline, which onTextChanged has to convert.
void CWidgetRichEdit::getText(CStringUtf8& out, std::int32_t start, std::int32_t end) const
{
    out.clear();
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QTextCursor cursor(b->document());
    cursor.setPosition(clampPosition(start));
    cursor.setPosition(clampPosition(end), QTextCursor::KeepAnchor);
    out = fromQString(cursor.selectedText());
}

void CWidgetRichEdit::getHtml(CStringUtf8& out) const
{
    const QTextBrowser* b = browser();
    out = b != nullptr ? fromQString(b->document()->toHtml()) : CStringUtf8();
}

void CWidgetRichEdit::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                             const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomRichEdit(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    {
        // Setting up the widget must not be reported as a change of its content.
        const QSignalBlocker blocker(created);
        created->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
        created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        created->setTabChangesFocus(true);
        created->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The browser must not follow a link by itself; setOpenLinks can allow it later.
        created->setOpenLinks(false);
        created->setOpenExternalLinks(false);
    }
    createCommon(position, font);
    if (!text.empty())
    {
        const QSignalBlocker blocker(created);
        // QTextEdit::setText guesses between HTML and plain text, so markup is interpreted here.
        // This class's own setText takes the text as plain.
        created->setText(toQString(text));
    }
    restoreRichState();
}

void CWidgetRichEdit::addIcon(const CStringUtf8& name, const CImage& image)
{
    IRichEdit::addIcon(name, image);
    registerIcon(name);
}

// False means that the name is unknown. A known icon gives true even without a browser, in which
// case nothing is registered yet.
bool CWidgetRichEdit::registerIcon(const CStringUtf8& name)
{
    const CImage* stored = icon(name);
    if (stored == nullptr)
        return false;
    QTextBrowser* b = browser();
    if (b == nullptr)
        return true;
    QTextDocument* document = b->document();
    const QSignalBlocker blocker(document);
    document->addResource(QTextDocument::ImageResource, widgetRichEditIconUrl(name), stored->pixmap());
    return true;
}

// Colours the paragraph at the cursor. With both colours at 0 there are no stripes, and the base
// call is skipped as well.
void CWidgetRichEdit::applyLineBackground()
{
    QTextBrowser* b = browser();
    if (b == nullptr || (m_oddLineColor == 0 && m_evenLineColor == 0))
        return;
    QTextCursor cursor = b->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // The flag is read before the base call below, so the colour belongs to the current line.
    format.setBackground(QBrush(colourFromWord(nextLineOdd ? m_oddLineColor : m_evenLineColor)));
    cursor.setBlockFormat(format);
    IRichEdit::applyLineBackground();
}

std::uint32_t CWidgetRichEdit::textColor() const
{
    const QTextBrowser* b = browser();
    return b != nullptr ? colourWord(b->textColor()) : 0;
}

void CWidgetRichEdit::setTextColor(std::uint32_t colour)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    b->setTextColor(colourFromWord(colour));
}

bool CWidgetRichEdit::isBold() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->font().weight() > kWidgetRichEditBoldWeight;
}

void CWidgetRichEdit::setBold(bool bold)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    // The widget's font is changed and not the format at the cursor: appendFormat takes the font
    // from the widget, so the change shows in text appended later.
    QFont font = b->font();
    font.setBold(bold);
    b->setFont(font);
}

bool CWidgetRichEdit::isItalic() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->font().italic();
}

void CWidgetRichEdit::setItalic(bool italic)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QFont font = b->font();
    font.setItalic(italic);
    b->setFont(font);
}

bool CWidgetRichEdit::isUnderline() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->font().underline();
}

void CWidgetRichEdit::setUnderline(bool underline)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QFont font = b->font();
    font.setUnderline(underline);
    b->setFont(font);
}

bool CWidgetRichEdit::isReadOnly() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->isReadOnly();
}

void CWidgetRichEdit::setReadOnly(bool readOnly)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    b->setReadOnly(readOnly);
}

bool CWidgetRichEdit::openLinks() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->openLinks();
}

void CWidgetRichEdit::setOpenLinks(bool open)
{
    if (QTextBrowser* b = browser())
        b->setOpenLinks(open);
}

std::int32_t CWidgetRichEdit::cursorPosition() const
{
    const QTextBrowser* b = browser();
    return b != nullptr ? b->textCursor().position() : 0;
}

void CWidgetRichEdit::setCursorPosition(std::int32_t position)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QTextCursor cursor = b->textCursor();
    // Moving the position without keeping the anchor drops a selection.
    cursor.setPosition(clampPosition(position));
    b->setTextCursor(cursor);
}

void CWidgetRichEdit::setHtml(const CStringUtf8& html)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    b->setHtml(toQString(html));
}

bool CWidgetRichEdit::setTableRows(const CStringUtf8& tableHtml)
{
    QTextBrowser* b = browser();
    if (b == nullptr || b->document() == nullptr)
        return false;
    const QSignalBlocker blocker(b);
    // The qualified name is needed: inside the class the plain one would find this method and not
    // the function for documents.
    return Poker::scl::setTableRows(*b->document(), toQString(tableHtml));
}

bool CWidgetRichEdit::appendTableRows(const CStringUtf8& tableHtml, std::int32_t dropFirst)
{
    QTextBrowser* b = browser();
    if (b == nullptr || b->document() == nullptr)
        return false;
    const QSignalBlocker blocker(b);
    return Poker::scl::appendTableRows(*b->document(), toQString(tableHtml), dropFirst);
}

void CWidgetRichEdit::setSelectableByMouse(bool selectable)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    Qt::TextInteractionFlags flags = b->textInteractionFlags();
    // Changes this one flag and keeps the others, such as those for links.
    flags.setFlag(Qt::TextSelectableByMouse, selectable);
    b->setTextInteractionFlags(flags);
}

void CWidgetRichEdit::setAutoUrl(bool autoUrl)
{
    (void)autoUrl;
}

// The bar is either permanently on or off, never shown as needed. scrollToBottom has a separate
// way for when it is off.
void CWidgetRichEdit::showVerticalScrollBar(bool show)
{
    if (QTextBrowser* b = browser())
        b->setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CWidgetRichEdit::showHorizontalScrollBar(bool show)
{
    if (QTextBrowser* b = browser())
        b->setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CWidgetRichEdit::selectTextColor(std::uint32_t index)
{
    // An index outside the palette leaves the colour as it is.
    if (index < m_palette.size())
        setTextColor(m_palette[index]);
}

// Sets the size for text to come and, unless newTextOnly is set, for the text already there.
void CWidgetRichEdit::setFontPointSize(double size, bool newTextOnly)
{
    QTextBrowser* b = browser();
    // Written as a negated comparison so that a NaN is turned away too.
    if (b == nullptr || !(size > 0))
        return;
    const QSignalBlocker blocker(b);
    b->setFontPointSize(size);
    if (newTextOnly || b->document()->isEmpty())
        return;
    // On a cursor of its own, so the user's selection stays.
    QTextCursor whole(b->document());
    whole.select(QTextCursor::Document);
    // The format holds nothing but the size, so merging it keeps colours, weight and other
    // attributes.
    QTextCharFormat format;
    format.setFontPointSize(size);
    whole.mergeCharFormat(format);
}

void CWidgetRichEdit::reloadIcons()
{
    for (const auto& entry : m_icons)
        registerIcon(entry.first);
}

void CWidgetRichEdit::setDocumentMargin(double margin)
{
    if (QTextBrowser* b = browser())
        b->document()->setDocumentMargin(margin);
}

void CWidgetRichEdit::setCustomContextMenu(bool custom)
{
    if (QTextBrowser* b = browser())
        b->setContextMenuPolicy(custom ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

void CWidgetRichEdit::toggleBusyStatus(bool busy)
{
    if (QTextBrowser* b = browser())
        b->viewport()->setEnabled(busy);
}

// Qt counts the separator that ends the last paragraph: an empty document has 1 character and
// gives 0, "abc" has 4 and gives 3.
std::int32_t CWidgetRichEdit::length() const
{
    const QTextBrowser* b = browser();
    return b != nullptr ? std::max(0, b->document()->characterCount() - 1) : 0;
}

void CWidgetRichEdit::plainText(CStringUtf8& out) const
{
    const QTextBrowser* b = browser();
    if (b == nullptr)
    {
        out.clear();
        return;
    }
    toPlainText(out, b->textCursor());
}

void CWidgetRichEdit::insertText(std::int32_t position, const CStringUtf8& text)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    cursor.setPosition(clampPosition(position));
    // Without a format of its own the text takes the one found at the position, unlike in
    // appendText.
    cursor.insertText(toQString(text));
}

// Builds the format for appended text from the widget's font and current text colour, so it does
// not depend on what the last piece of the document looks like.
QTextCharFormat CWidgetRichEdit::appendFormat(const QTextCursor& cursor) const
{
    QTextCharFormat format = cursor.charFormat();
    // After an icon the cursor reads the picture's format, which text must not take.
    if (format.isImageFormat())
        format = QTextCharFormat();
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return format;
    QFont font = b->font();
    const std::int32_t dpi = screenLogicalDpiX();
    // A font sized in pixels is converted to points: 16 pixels at 96 dpi give 16 * 72 / 96 = 12
    // points. A font sized in points has a pixel size of -1 and is left alone.
    if (font.pixelSize() > 0 && dpi > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    format.setFont(font);
    format.setForeground(b->textColor());
    return format;
}

void CWidgetRichEdit::appendText(const CStringUtf8& text)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    // With nothing selected and the cursor at the end, the insertion cannot overwrite what the
    // user had selected.
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toQString(text), appendFormat(cursor));
    cursor.movePosition(QTextCursor::End);
    // Setting the cursor back makes the view follow to the new end; the user's selection is lost
    // by it.
    b->setTextCursor(cursor);
}

void CWidgetRichEdit::appendHtml(const CStringUtf8& html)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(toQString(html));
    cursor.movePosition(QTextCursor::End);
    b->setTextCursor(cursor);
}

void CWidgetRichEdit::clear()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    {
        const QSignalBlocker blocker(b);
        b->clear();
    }
    // Gives the control's font size to the text that comes next, outside the block above because
    // setFontPointSize blocks signals itself.
    setFontPointSize(font().pointSize(), true);
}

void CWidgetRichEdit::clearDocument()
{
    QTextBrowser* b = browser();
    if (b == nullptr || b->document() == nullptr)
        return;
    {
        const QSignalBlocker blocker(b->document());
        b->document()->setPlainText(QString());
    }
    // The document is empty by now, so setFontPointSize stops before its pass over the whole text
    // even though false is passed.
    setFontPointSize(font().pointSize(), false);
}

// An unknown name leaves document and cursor untouched; the name is not put in as text.
bool CWidgetRichEdit::insertIconAt(QTextCursor& cursor, const CStringUtf8& name)
{
    if (!registerIcon(name))
        return false;
    cursor.insertImage(toQString(name));
    return true;
}

void CWidgetRichEdit::insertImage(std::int32_t position, const CStringUtf8& name)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    cursor.setPosition(clampPosition(position));
    insertIconAt(cursor, name);
}

void CWidgetRichEdit::appendImage(const CStringUtf8& name)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    // Returning here leaves the browser's cursor and the user's selection as they were.
    if (!insertIconAt(cursor, name))
        return;
    cursor.movePosition(QTextCursor::End);
    b->setTextCursor(cursor);
}

bool CWidgetRichEdit::hasSelection() const
{
    const QTextBrowser* b = browser();
    return b != nullptr && b->textCursor().hasSelection();
}

// start is the lower end whichever way the selection was made: dragging from 8 back to 3 gives
// start 3 and length 5. Without a selection it is the cursor position, with length 0.
void CWidgetRichEdit::selection(std::int32_t& start, std::int32_t& length) const
{
    start = 0;
    length = 0;
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QTextCursor cursor = b->textCursor();
    start = cursor.selectionStart();
    length = cursor.selectionEnd() - cursor.selectionStart();
}

void CWidgetRichEdit::selectAll()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    b->selectAll();
}

void CWidgetRichEdit::deselect()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QTextCursor cursor = b->textCursor();
    // Leaving early avoids setting the cursor, which could scroll the view for nothing.
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    b->setTextCursor(cursor);
}

void CWidgetRichEdit::select(std::int32_t start, std::int32_t end)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QTextCursor cursor = b->textCursor();
    cursor.setPosition(clampPosition(start));
    // The cursor ends up at end, which may lie before start: select(10, 4) leaves it at 4, and
    // selection() reports start 4 and length 6.
    cursor.setPosition(clampPosition(end), QTextCursor::KeepAnchor);
    b->setTextCursor(cursor);
}

void CWidgetRichEdit::replaceSelection(const CStringUtf8& text)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    QTextCursor cursor = b->textCursor();
    // Inserting replaces the selected text; with no selection the text goes in at the cursor.
    cursor.insertText(toQString(text));
    b->setTextCursor(cursor);
}

bool CWidgetRichEdit::isScrolledToBottom() const
{
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return false;
    const QScrollBar* bar = b->verticalScrollBar();
    // A text too short to scroll has equal value and maximum, so it counts as being at the bottom.
    return bar->value() >= bar->maximum();
}

void CWidgetRichEdit::saveScrollPosition()
{
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    savedScrollX = b->horizontalScrollBar()->value();
    savedScrollY = b->verticalScrollBar()->value();
}

void CWidgetRichEdit::restoreScrollPosition()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    // A saved value beyond the present range, as after the text got shorter, is limited by the
    // scroll bar.
    b->horizontalScrollBar()->setValue(savedScrollX);
    b->verticalScrollBar()->setValue(savedScrollY);
}

void CWidgetRichEdit::scrollToTop()
{
    if (QTextBrowser* b = browser())
        b->verticalScrollBar()->setValue(b->verticalScrollBar()->minimum());
}

// Moves a visible bar directly, which keeps cursor and selection. Otherwise the cursor is sent to
// the end so that the view follows it, and a selection is dropped.
void CWidgetRichEdit::scrollToBottom()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    QScrollBar* bar = b->verticalScrollBar();
    if (bar->isVisible() && bar->minimum() < bar->maximum())
    {
        bar->setValue(bar->maximum());
        return;
    }
    QTextCursor cursor = b->textCursor();
    if (cursor.atEnd())
        return;
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    b->setTextCursor(cursor);
}

std::int32_t CWidgetRichEdit::tableRowAt(const CPoint& point) const
{
    const QTextBrowser* b = browser();
    if (b == nullptr)
        return -1;
    // The point is taken in the viewport's coordinates, as cursorForPosition expects.
    return Poker::scl::tableRowAt(b->cursorForPosition(QPoint(point.x, point.y)));
}

// The base call comes first, also for the change made by cutting. A limit below 1 means no limit.
// With a limit of 10, a text of 14 characters is cut to its first 10.
void CWidgetRichEdit::onTextChanged()
{
    IRichEdit::onTextChanged();
    QTextBrowser* b = browser();
    if (b == nullptr || m_cutting || maxLength < 1 || length() <= maxLength)
        return;
    // Typed or pasted text beyond the limit: the first characters stay, as plain text. The
    // replacement is reported as a change of its own.
    CStringUtf8 kept;
    getText(kept, 0, maxLength);
    QString text = toQString(kept);
    // The selected text carries Qt's separators, which become newlines. Pictures appear as a
    // placeholder character and are removed, so the result can be shorter than the limit.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    // Replacing the text may lead back into this method; the flag makes that inner call stop after
    // the base part.
    m_cutting = true;
    // On the document, so that the kept text takes no format of the cursor.
    b->document()->setPlainText(text);
    m_cutting = false;
    setCursorPosition(maxLength);
}

// Text in the colour of its background would be unreadable, so a colour is chosen again: the
// palette's first, or the font's own when there is no palette. Two unset brushes both read as
// black, so a cursor without colours counts as a match too.
void CWidgetRichEdit::checkTextColor()
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QTextCharFormat format = b->textCursor().charFormat();
    if (format.foreground().color() != format.background().color())
        return;
    if (m_palette.empty())
    {
        if (font().color().isValid())
            setTextColor(colourWord(font().color()));
    }
    else
    {
        selectTextColor(0);
    }
}

void CWidgetRichEdit::appendTextWithImages(const CStringUtf8& text, const std::vector<CImageSpan>& spans)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    // Spans count whole code points. A character outside the basic plane takes two units in a
    // QString but one here, so the text is cut in this form.
    const QVector<uint> codePoints = toQString(text).toUcs4();
    const std::int64_t count = codePoints.size();
    QTextCursor cursor = b->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    // Taken once before the loop, so the pieces look alike on both sides of an icon.
    const QTextCharFormat format = appendFormat(cursor);
    const auto piece = [&](std::int64_t from, std::int64_t to) {
        if (to > from)
            cursor.insertText(QString::fromUcs4(codePoints.constData() + from, static_cast<int>(to - from)), format);
    };
    std::int64_t at = 0;
    for (const CImageSpan& span : spans)
    {
        // Spans arrive in order; one that goes back, has no length or starts past the end is
        // left out, one that runs past the end is cut there.
        if (span.start < at || span.length < 0 || span.start > count)
            continue;
        // For "ab:)cd" and a span at 2 with length 2, the end is 4: "ab" goes in, then the icon,
        // and the last piece adds "cd".
        const std::int64_t end = std::min<std::int64_t>(std::int64_t{span.start} + span.length, count);
        piece(at, span.start);
        insertIconAt(cursor, span.name);
        // Moves on even when the icon is unknown, so the text under the span is left out either
        // way.
        at = end;
    }
    piece(at, count);
    cursor.movePosition(QTextCursor::End);
    b->setTextCursor(cursor);
}

// toPlainText turns paragraph ends into newlines, unlike the overload that takes a range.
void CWidgetRichEdit::getText(CStringUtf8& out) const
{
    const QTextBrowser* b = browser();
    out = b != nullptr ? fromQString(b->toPlainText()) : CStringUtf8();
}

void CWidgetRichEdit::setText(const CStringUtf8& text)
{
    QTextBrowser* b = browser();
    if (b == nullptr)
        return;
    const QSignalBlocker blocker(b);
    b->setPlainText(toQString(text));
}

void CWidgetRichEdit::detach()
{
    // Must come before the base detaches, as the widget is looked up through it.
    if (QtCustomRichEdit* e = customRichEdit())
        e->detachOwner();
    CWidgetControl::detach();
}

// Keeps just the selector of the base's sheet, everything before its first brace, and writes a new
// body. Declarations the base put inside its rule are dropped.
CStringUtf8 CWidgetRichEdit::buildStyleSheet() const
{
    if (browser() == nullptr)
        return CStringUtf8();
    const CStringUtf8 base = CWidgetControl::buildStyleSheet();
    std::string sheet(base.c_str(), base.size());
    const std::size_t brace = sheet.find('{');
    if (brace != std::string::npos)
        sheet.resize(brace);
    sheet += "{ ";
    // The top byte is the alpha: 0x00FFFFFF counts as transparent, while 0xFFFFFFFF is written out
    // as a colour.
    if ((m_backgroundColor >> 24) != 0)
    {
        const CStringUtf8 css = utils::cssColor(m_backgroundColor, true);
        sheet += "background-color: ";
        sheet.append(css.c_str(), css.size());
        sheet += ";";
    }
    else
    {
        sheet += "background-color: transparent;";
    }
    sheet += " border: none;";
    const CMargins& m = textMargins();
    sheet += " margin-left: " + std::to_string(m.left) + "px; margin-right: " + std::to_string(m.right) +
             "px; margin-top: " + std::to_string(m.top) + "px; margin-bottom: " + std::to_string(m.bottom) + "px; }";
    return CStringUtf8(sheet.data(), sheet.size());
}

}  // namespace Poker::scl
