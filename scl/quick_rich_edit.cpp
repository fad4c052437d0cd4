/*
 * Drives a QML text area that sits inside a flickable: simple state goes through the items'
 * properties and invoked methods, formatted insertion through a QTextCursor on the text area's
 * document. Appended text follows one path: beginAppend() notes the selection and scroll offset
 * and moves to the end, insertPiece() parses the HTML in a separate document and inserts the
 * result, and endAppend() scrolls down or brings the reader's place back. Inserting through the
 * cursor happens with the text area's signals blocked, so updateContentSize() is called by hand.
 * Without a text area, setters do nothing and getters return a default.
 */
#include "scl/quick_rich_edit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QSignalBlocker>
#include <QString>
#include <QTextBlockFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/edit_context_menu.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/qt_quick_rich_edit.h"
#include "scl/rich_text_table.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// The one mapping from icon name to resource URL, used for registering, matching and inserting
// alike. If these differed, a registered icon would not be found again.
QUrl quickRichEditIconUrl(const CStringUtf8& name)
{
    return QUrl(toQString(name));
}

// Markup is read into this document, which loads nothing: a registered icon answers with its
// picture, any other image with an empty placeholder, a style sheet with nothing. The text area's
// own document would load whatever an image names (a local file, or a remote address through the
// QML engine), so the names that are no registered icon never reach it.
class CMarkupReader : public QTextDocument
{
public:
    explicit CMarkupReader(const std::map<CStringUtf8, CImage>& icons) : m_icons(icons) {}

    bool isIcon(const QUrl& url) const { return iconImage(url) != nullptr; }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        if (const CImage* icon = iconImage(name))
            return icon->pixmap().toImage();
        QImage placeholder(1, 1, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; zero is fully transparent in this format.
        placeholder.fill(0);
        return placeholder;
    }

private:
    const CImage* iconImage(const QUrl& url) const
    {
        for (const auto& entry : m_icons)
        {
            // Names are compared as parsed URLs, because the name from the markup arrives as one
            // too.
            if (quickRichEditIconUrl(entry.first) == url)
                return &entry.second;
        }
        return nullptr;
    }

    // Held by reference, so the map must outlive the reader; readMarkup() keeps the reader on its
    // stack and the map is its caller's.
    const std::map<CStringUtf8, CImage>& m_icons;
};

// The markup as a fragment that names no picture but registered icons.
QTextDocumentFragment readMarkup(const QString& html, const QTextDocument& target,
                                 const std::map<CStringUtf8, CImage>& icons)
{
    CMarkupReader reader(icons);
    // The markup has to be read under the target's font and style sheet, or it would be laid out
    // by the defaults of a bare document.
    reader.setDefaultFont(target.defaultFont());
    reader.setDefaultStyleSheet(target.defaultStyleSheet());
    QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(html, &reader);
    // A fragment offers no way to walk its pieces, so it is put into the reader, whose blocks can
    // be walked.
    QTextCursor cursor(&reader);
    cursor.insertFragment(fragment);
    // Positions from the end, so that each removal leaves the others in place.
    std::vector<std::pair<int, int>> foreign;
    for (QTextBlock block = reader.begin(); block.isValid(); block = block.next())
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment piece = it.fragment();
            if (!piece.isValid() || !piece.charFormat().isImageFormat())
                continue;
            // Equal pictures in a row can share one text fragment with one character each, so the
            // length is kept along with the position.
            if (!reader.isIcon(QUrl(piece.charFormat().toImageFormat().name())))
                foreign.emplace_back(piece.position(), piece.length());
        }
    }
    if (foreign.empty())
        return fragment;
    // With pictures at 3 and 10, removing the one at 10 first leaves 3 valid; the other way round,
    // the second would have moved to 9.
    for (auto it = foreign.rbegin(); it != foreign.rend(); ++it)
    {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.select(QTextCursor::Document);
    return cursor.selection();
}

// Bold is a weight above 74.
constexpr int kQuickRichEditBoldWeight = 74;

// An HTML text without tags as it is written: spaces kept, line feeds as breaks. HTML would
// fold runs of spaces and drop them at the ends of a line, so every space that is not a single
// one between two visible characters becomes a non-breaking one. The single spaces between
// words stay ordinary: the text wraps there, and a long line never wraps inside a word.
QString keepSpacesAndLines(const QString& text)
{
    QString html;
    html.reserve(text.size() + text.size() / 4);
    const auto visible = [](QChar c) { return c != QLatin1Char(' ') && c != QLatin1Char('\n'); };
    // Neighbours are looked up in the source text, not in the output. With two spaces between "a"
    // and "b", each space has the other as neighbour, so both become non-breaking; in "a b" the
    // space stays ordinary. Other characters pass through unescaped, so text that must not act as
    // markup has to be escaped before it comes here.
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            html += QStringLiteral("<br>");
        else if (c != QLatin1Char(' '))
            html += c;
        else if (i > 0 && i + 1 < text.size() && visible(text.at(i - 1)) && visible(text.at(i + 1)))
            html += c;
        else
            html += QStringLiteral("&nbsp;");
    }
    return html;
}

// A plain text (another player's chat line) as HTML that shows exactly that text: markup
// characters escaped first, so that nothing in it becomes live markup.
QString plainAsHtml(const QString& text)
{
    // Escaping second would turn the added breaks and non-breaking spaces into visible characters.
    return keepSpacesAndLines(text.toHtmlEscaped());
}

// Blocks the item's signals for one operation.
class CBlocker
{
public:
    // The earlier state is remembered rather than assumed to be unblocked, so blockers can nest:
    // the inner one hands back a still blocked object. A null object is accepted and leaves
    // nothing to restore.
    explicit CBlocker(QObject* object)
        : m_object(object), m_was(object != nullptr && object->blockSignals(true))
    {
    }
    ~CBlocker()
    {
        if (m_object != nullptr)
            m_object->blockSignals(m_was);
    }
    CBlocker(const CBlocker&) = delete;
    CBlocker& operator=(const CBlocker&) = delete;

private:
    // A guarded pointer, so the destructor skips an object that was deleted during the operation.
    QPointer<QObject> m_object;
    bool m_was;
};

}  // namespace

CQuickRichEdit::CQuickRichEdit(IRichEditEvents* events) : CRichEditImpl<CQuickControl>(events) {}

CQuickRichEdit::~CQuickRichEdit()
{
    // The menu was created with this control as its target, so it goes first, while the control is
    // still whole.
    m_menu.reset();
    if (textArea() != nullptr)
        deselect();
}

// Looked up on each call instead of being cached, so it gives null before create() and after a
// failed one, and the methods built on it fall back to their defaults.
QtQuickRichEdit* CQuickRichEdit::quickHelper() const
{
    return qobject_cast<QtQuickRichEdit*>(helper());
}

QQuickItem* CQuickRichEdit::textArea() const
{
    const QtQuickRichEdit* h = quickHelper();
    return h != nullptr ? h->textArea() : nullptr;
}

// The helper's own item is the scrolling root around the text area. Scroll offsets and view size
// are read here; text, cursor and selection belong to textArea().
QObject* CQuickRichEdit::flickable() const
{
    const QtQuickRichEdit* h = quickHelper();
    return h != nullptr ? h->item() : nullptr;
}

void CQuickRichEdit::callTextArea(const char* method)
{
    // A direct connection runs the method before this call returns, so code after it sees the
    // result. Only methods without arguments can be called this way.
    if (QQuickItem* area = textArea())
        QMetaObject::invokeMethod(area, method, Qt::DirectConnection);
}

void CQuickRichEdit::updateContentSize()
{
    if (QtQuickRichEdit* h = quickHelper())
        h->updateContentSize();
}

// Limits a position to the text: with a length of 10, -1 becomes 0 and 25 becomes 10. The length
// itself is allowed, as the place after the last character.
std::int32_t CQuickRichEdit::clampPosition(std::int32_t position) const
{
    return std::clamp<std::int32_t>(position, 0, length());
}

void CQuickRichEdit::getText(CStringUtf8& out, std::int32_t start, std::int32_t end) const
{
    QQuickItem* area = textArea();
    // Emptied before the check, so that a caller does not go on with old text when there is no
    // text area.
    out = CStringUtf8();
    if (area == nullptr)
        return;
    QString text;
    // A return value can only be collected through a direct call; a queued one would have nothing
    // to return yet.
    QMetaObject::invokeMethod(area, "getText", Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                              Q_ARG(int, clampPosition(start)), Q_ARG(int, clampPosition(end)));
    out = fromQString(text);
}

void CQuickRichEdit::getHtml(CStringUtf8& out) const
{
    QQuickItem* area = textArea();
    out = CStringUtf8();
    if (area == nullptr)
        return;
    QString html;
    QMetaObject::invokeMethod(area, "getFormattedText", Qt::DirectConnection, Q_RETURN_ARG(QString, html),
                              Q_ARG(int, 0), Q_ARG(int, length()));
    out = fromQString(html);
}

void CQuickRichEdit::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                            const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    (void)text;  // The skin sets the content with setHtml afterwards.
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickRichEdit>(this);
    QtQuickRichEdit* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        // Dropping the helper again makes quickHelper() null, which leaves the control in the same
        // state as before create().
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    QQuickItem* area = created->textArea();
    // Read before any text is added, because appendFormat() colours plain text with it.
    m_textColor = colourWord(area->property("color").value<QColor>());
    area->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(position.hAnchor)));
    area->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(position.vAnchor)));
    setOpenLinks(false);
    setSelectableByMouse(true);
    createCommon(position, font);
    // The control is found from its text area too.
    area->setProperty("sclObjAddress", created->item()->property("sclObjAddress"));
    // With an empty base URL a relative image name is looked up as written, so an icon is found
    // under the name it was registered with; any other base would be joined to the name first.
    if (QTextDocument* doc = created->document())
        doc->setBaseUrl(QUrl());
    // Icons added before the document existed were only stored; now they are registered with it.
    reloadIcons();
    restoreRichState();
}

void CQuickRichEdit::addIcon(const CStringUtf8& name, const CImage& image)
{
    // Stored first, because registerIcon() reads the picture back from the store.
    IRichEdit::addIcon(name, image);
    registerIcon(name);
}

// The result tells whether the icon is known, not whether a document holds it: without a document
// the answer is still true, and create() registers the icon later through reloadIcons().
bool CQuickRichEdit::registerIcon(const CStringUtf8& name)
{
    const CImage* stored = icon(name);
    if (stored == nullptr)
        return false;
    QtQuickRichEdit* h = quickHelper();
    QTextDocument* doc = h != nullptr ? h->document() : nullptr;
    if (doc == nullptr)
        return true;
    const QSignalBlocker blocker(doc);
    doc->addResource(QTextDocument::ImageResource, quickRichEditIconUrl(name), stored->pixmap().toImage());
    return true;
}

void CQuickRichEdit::applyLineBackground()
{
    QtQuickRichEdit* h = quickHelper();
    // The stripes are off only when both colours are zero; one of them set is enough to go on.
    if (h == nullptr || h->document() == nullptr || (m_oddLineColor == 0 && m_evenLineColor == 0))
        return;
    const CBlocker blocker(textArea());
    QTextCursor cursor = h->textCursor();
    QTextBlockFormat format;
    format.setBackground(QBrush(colourFromWord(nextLineOdd ? m_oddLineColor : m_evenLineColor)));
    // Merging changes only the background of the cursor's block and leaves its other settings,
    // such as alignment, in place.
    cursor.mergeBlockFormat(format);
    IRichEdit::applyLineBackground();
}

bool CQuickRichEdit::isBold() const
{
    const QQuickItem* area = textArea();
    return area != nullptr && area->property("font").value<QFont>().weight() > kQuickRichEditBoldWeight;
}

void CQuickRichEdit::setBold(bool bold)
{
    // Functions written in QML take their arguments as QVariant, unlike typed methods such as
    // select(), which are called with int. Bold letters are wider and may wrap differently, so the
    // content size is updated afterwards.
    if (QQuickItem* area = textArea())
        QMetaObject::invokeMethod(area, "setFontBold", Qt::DirectConnection, Q_ARG(QVariant, bold));
    updateContentSize();
}

bool CQuickRichEdit::isItalic() const
{
    const QQuickItem* area = textArea();
    return area != nullptr && area->property("font").value<QFont>().italic();
}

void CQuickRichEdit::setItalic(bool italic)
{
    if (QQuickItem* area = textArea())
        QMetaObject::invokeMethod(area, "setFontItalic", Qt::DirectConnection, Q_ARG(QVariant, italic));
    updateContentSize();
}

bool CQuickRichEdit::isUnderline() const
{
    const QQuickItem* area = textArea();
    return area != nullptr && area->property("font").value<QFont>().underline();
}

void CQuickRichEdit::setUnderline(bool underline)
{
    if (QQuickItem* area = textArea())
        QMetaObject::invokeMethod(area, "setFontUnderline", Qt::DirectConnection, Q_ARG(QVariant, underline));
    updateContentSize();
}

bool CQuickRichEdit::isReadOnly() const
{
    const QQuickItem* area = textArea();
    return area != nullptr && area->property("readOnly").toBool();
}

void CQuickRichEdit::setReadOnly(bool readOnly)
{
    if (QQuickItem* area = textArea())
        area->setProperty("readOnly", readOnly);
}

bool CQuickRichEdit::openLinks() const
{
    const QtQuickRichEdit* h = quickHelper();
    return h != nullptr && h->openLinks();
}

void CQuickRichEdit::setOpenLinks(bool open)
{
    if (QtQuickRichEdit* h = quickHelper())
        h->setOpenLinks(open);
}

std::int32_t CQuickRichEdit::cursorPosition() const
{
    const QQuickItem* area = textArea();
    return area != nullptr ? area->property("cursorPosition").toInt() : 0;
}

void CQuickRichEdit::setCursorPosition(std::int32_t position)
{
    if (QQuickItem* area = textArea())
        area->setProperty("cursorPosition", clampPosition(position));
}

void CQuickRichEdit::setHtml(const CStringUtf8& html)
{
    // Clearing also removes any selection, so the append that follows finds none and scrolls down:
    // a long text shows its end, not its beginning.
    clear();
    appendHtml(html);
}

bool CQuickRichEdit::setTableRows(const CStringUtf8& tableHtml)
{
    QtQuickRichEdit* h = quickHelper();
    QTextDocument* doc = h != nullptr ? h->document() : nullptr;
    if (doc == nullptr || textArea() == nullptr)
        return false;
    bool set = false;
    {
        const CBlocker blocker(textArea());
        // The qualified name picks the free function, which the member of the same name would
        // hide. The inner braces end the signal block before the content size is updated.
        set = Poker::scl::setTableRows(*doc, toQString(tableHtml));
    }
    if (set)
        updateContentSize();
    return set;
}

bool CQuickRichEdit::appendTableRows(const CStringUtf8& tableHtml, std::int32_t dropFirst)
{
    QtQuickRichEdit* h = quickHelper();
    QTextDocument* doc = h != nullptr ? h->document() : nullptr;
    if (doc == nullptr || textArea() == nullptr)
        return false;
    bool appended = false;
    {
        const CBlocker blocker(textArea());
        // Only a successful append changes the content size; on false it is left alone and the
        // caller learns that no rows were added.
        appended = Poker::scl::appendTableRows(*doc, toQString(tableHtml), dropFirst);
    }
    if (appended)
        updateContentSize();
    return appended;
}

void CQuickRichEdit::setSelectableByMouse(bool selectable)
{
    if (QQuickItem* area = textArea())
        area->setProperty("selectByMouse", selectable);
}

void CQuickRichEdit::setAutoUrl(bool autoUrl)
{
    (void)autoUrl;
}

void CQuickRichEdit::showVerticalScrollBar(bool show)
{
    // The first argument picks the bar: true for the vertical one, false for the horizontal one.
    if (QtQuickRichEdit* h = quickHelper())
        h->showScrollBar(true, show);
}

void CQuickRichEdit::showHorizontalScrollBar(bool show)
{
    if (QtQuickRichEdit* h = quickHelper())
        h->showScrollBar(false, show);
}

void CQuickRichEdit::selectTextColor(std::uint32_t index)
{
    // An index past the palette keeps the current colour: with three entries, 2 is the last that
    // has an effect.
    if (index < m_palette.size())
        setTextColor(m_palette[index]);
}

void CQuickRichEdit::setFontPointSize(double size, bool newTextOnly)
{
    QQuickItem* area = textArea();
    QtQuickRichEdit* h = quickHelper();
    // Written as a negation so that a NaN is refused too. A font sized in pixels reports a point
    // size of -1, so the call from clear() then changes nothing.
    if (area == nullptr || h == nullptr || !(size > 0))
        return;
    {
        const CBlocker blocker(area);
        QMetaObject::invokeMethod(area, "setFontPointSize", Qt::DirectConnection, Q_ARG(QVariant, size));
        QTextDocument* doc = h->document();
        if (!newTextOnly && doc != nullptr)
        {
            std::int32_t start = 0;
            std::int32_t count = 0;
            // The selection is put back after the document is reformatted. selection() gives a
            // start and a length while select() takes a start and an end, hence the sum.
            selection(start, count);
            QTextCursor whole(doc);
            whole.select(QTextCursor::Document);
            QTextCharFormat format;
            format.setFontPointSize(size);
            // Merging a format that holds only the size leaves the colour, weight and links of the
            // existing text as they are.
            whole.mergeCharFormat(format);
            select(start, start + count);
        }
    }
    updateContentSize();
}

void CQuickRichEdit::reloadIcons()
{
    for (const auto& entry : m_icons) registerIcon(entry.first);
}

void CQuickRichEdit::setDocumentMargin(double margin)
{
    QtQuickRichEdit* h = quickHelper();
    if (h == nullptr || h->document() == nullptr)
        return;
    h->document()->setDocumentMargin(margin);
    updateContentSize();
}

void CQuickRichEdit::toggleBusyStatus(bool busy)
{
    if (QObject* root = flickable())
        QMetaObject::invokeMethod(root, "toggleBusyStatus", Qt::DirectConnection, Q_ARG(QVariant, busy));
}

std::int32_t CQuickRichEdit::length() const
{
    const QQuickItem* area = textArea();
    return area != nullptr ? area->property("length").toInt() : 0;
}

void CQuickRichEdit::plainText(CStringUtf8& out) const
{
    const QtQuickRichEdit* h = quickHelper();
    out = CStringUtf8();
    if (h == nullptr || h->document() == nullptr)
        return;
    toPlainText(out, h->textCursor());
}

void CQuickRichEdit::insertText(std::int32_t position, const CStringUtf8& text)
{
    QtQuickRichEdit* h = quickHelper();
    if (h == nullptr || h->document() == nullptr)
        return;
    {
        const CBlocker blocker(textArea());
        QTextCursor cursor = h->textCursor();
        cursor.clearSelection();
        cursor.setPosition(clampPosition(position));
        // The text goes in as plain characters with the format found at the cursor. It does not
        // pass through insertPiece(), so tags in it show as typed and the control's colour is not
        // applied.
        cursor.insertText(toQString(text));
    }
    updateContentSize();
}

QTextCharFormat CQuickRichEdit::appendFormat(const QTextCursor& cursor) const
{
    QTextCharFormat format = cursor.charFormat();
    // After an icon the cursor reads the picture's format, which text must not take.
    if (format.isImageFormat())
        format = QTextCharFormat();
    if (const QQuickItem* area = textArea())
        format.setFont(area->property("font").value<QFont>());
    // Font and colour are set whatever the cursor stood on, so coloured markup at the end of the
    // text does not tint the plain text added after it.
    format.setForeground(colourFromWord(m_textColor));
    return format;
}

QTextCursor CQuickRichEdit::beginAppend(std::int32_t& selStart, std::int32_t& selLength, double& contentY)
{
    // A start of -1 tells endAppend() that nothing was selected.
    selStart = -1;
    selLength = 0;
    contentY = 0;
    QtQuickRichEdit* h = quickHelper();
    QTextCursor cursor = h != nullptr ? h->textCursor() : QTextCursor();
    // A null cursor means there is no document; the callers then return without reaching
    // endAppend().
    if (cursor.isNull())
        return cursor;
    if (cursor.hasSelection())
    {
        // A selection from 5 to 12 is kept as start 5 and length 7. The scroll offset is only
        // needed in this case, since without a selection the view goes to the bottom anyway.
        selStart = cursor.selectionStart();
        selLength = cursor.selectionEnd() - cursor.selectionStart();
        cursor.clearSelection();
        if (const QObject* root = flickable())
            contentY = root->property("contentY").toDouble();
    }
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void CQuickRichEdit::insertPiece(QTextCursor& cursor, const QString& html, bool markup,
                                 const QTextCharFormat& format)
{
    if (html.isEmpty())
        return;
    // Remembered so that the inserted range can be formatted afterwards: five characters inserted
    // at 20 give from = 20 and to = 25.
    const int from = cursor.position();
    if (const QTextDocument* doc = cursor.document())
        cursor.insertFragment(readMarkup(html, *doc, icons()));
    int to = cursor.position();
    // If the cursor did not move forward, the end of the document is taken as the end of the
    // piece, because pieces are appended there.
    if (to <= from)
    {
        cursor.movePosition(QTextCursor::End);
        to = cursor.position();
    }
    if (!markup)
    {
        // Plain text takes the control's font and colour; markup keeps its own.
        QTextCursor range(cursor.document());
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        // Set rather than merged, so that no formatting from the HTML reader remains. A second
        // cursor does the selecting, which keeps the caller's cursor free of a selection.
        range.setCharFormat(format);
    }
    // Leaves the cursor behind the piece, where the next piece or icon of the same append has to
    // go.
    cursor.setPosition(to);
}

bool CQuickRichEdit::insertIconAt(QTextCursor& cursor, const CStringUtf8& name)
{
    QTextDocument* doc = cursor.document();
    if (doc == nullptr)
        return false;
    const QUrl url = quickRichEditIconUrl(name);
    if (doc->resource(QTextDocument::ImageResource, url).isNull() && !registerIcon(name))
        return false;
    // registerIcon() returning true does not prove that this document holds the picture, so it is
    // looked up once more. On false nothing has been inserted.
    if (doc->resource(QTextDocument::ImageResource, url).isNull())
        return false;
    QTextImageFormat image;
    image.setName(url.toString());
    cursor.insertImage(image);
    return true;
}

void CQuickRichEdit::endAppend(std::int32_t selStart, std::int32_t selLength, double contentY)
{
    if (selStart < 0)
    {
        scrollToBottom();
        return;
    }
    // A reader scrolled back with a selection stays where they are: the view's offset from
    // before the append comes back with the selection.
    QPointer<QQuickItem> root(qobject_cast<QQuickItem*>(flickable()));
    QPointer<QtQuickRichEdit> helper(quickHelper());
    // A zero timer waits for the next turn of the event loop, after whatever the append has set
    // off in this one. The positions may be out of date by then, which select() covers by clamping
    // them.
    QTimer::singleShot(0,
                       [this, root, helper, selStart, selLength, contentY]
                       {
                           // The item may have gone, with its control, in the meantime; the helper lives no
                           // longer than the control.
                           if (root.isNull() || helper.isNull())
                               return;
                           select(selStart, selStart + selLength);
                           // Written last, so that the saved offset wins if selecting moves the
                           // view.
                           root->setProperty("contentY", contentY);
                       });
}

void CQuickRichEdit::appendText(const CStringUtf8& text)
{
    if (textArea() == nullptr)
        return;
    std::int32_t selStart = -1;
    std::int32_t selLength = 0;
    double contentY = 0;
    {
        const CBlocker blocker(textArea());
        QTextCursor cursor = beginAppend(selStart, selLength, contentY);
        if (cursor.isNull())
            return;
        // Taken before anything is inserted, while the cursor still stands on the old text.
        const QTextCharFormat format = appendFormat(cursor);
        if (!text.empty())
        {
            insertPiece(cursor, plainAsHtml(toQString(text)), false, format);
            updateContentSize();
        }
    }
    // Called after the inner block, when signals are live again. It is reached for an empty text
    // too, which therefore still scrolls the view down.
    endAppend(selStart, selLength, contentY);
}

void CQuickRichEdit::appendHtml(const CStringUtf8& html)
{
    if (textArea() == nullptr)
        return;
    std::int32_t selStart = -1;
    std::int32_t selLength = 0;
    double contentY = 0;
    {
        const CBlocker blocker(textArea());
        QTextCursor cursor = beginAppend(selStart, selLength, contentY);
        if (cursor.isNull())
            return;
        const QString text = toQString(html);
        // This decides who sets the look: markup keeps its own formats, other text takes the
        // control's. Neither path escapes anything, so character entities are decoded here, while
        // appendText() shows them as written.
        const bool markup = CControlText::isRichText(text);
        const QTextCharFormat format = appendFormat(cursor);
        if (!text.isEmpty())
        {
            // Markup as it stands; a text without tags keeps its spaces and lines and takes the
            // control's look.
            insertPiece(cursor, markup ? text : keepSpacesAndLines(text), markup, format);
            updateContentSize();
        }
    }
    endAppend(selStart, selLength, contentY);
}

void CQuickRichEdit::clear()
{
    QQuickItem* area = textArea();
    if (area == nullptr)
        return;
    {
        const CBlocker blocker(area);
        QMetaObject::invokeMethod(area, "clear", Qt::DirectConnection);
    }
    // Sets the control's point size again for what is written next; true, because no old text is
    // left to reformat.
    setFontPointSize(font().font().pointSizeF(), true);
    updateContentSize();
}

void CQuickRichEdit::clearDocument()
{
    clear();
}

void CQuickRichEdit::insertImage(std::int32_t position, const CStringUtf8& name)
{
    QtQuickRichEdit* h = quickHelper();
    if (h == nullptr || h->document() == nullptr)
        return;
    const CBlocker blocker(textArea());
    QTextCursor cursor = h->textCursor();
    cursor.clearSelection();
    cursor.setPosition(clampPosition(position));
    if (insertIconAt(cursor, name))
        updateContentSize();
}

void CQuickRichEdit::appendImage(const CStringUtf8& name)
{
    QtQuickRichEdit* h = quickHelper();
    if (h == nullptr || h->document() == nullptr)
        return;
    const CBlocker blocker(textArea());
    QTextCursor cursor = h->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    if (!insertIconAt(cursor, name))
        return;
    updateContentSize();
    // Unlike appendText(), this does not keep the reader's place: the view goes to the bottom even
    // when text is selected.
    scrollToBottom();
}

bool CQuickRichEdit::hasSelection() const
{
    std::int32_t start = 0;
    std::int32_t count = 0;
    selection(start, count);
    return count > 0;
}

// The second value is a length, not an end: a selection from 4 to 9 gives 4 and 5. Nothing
// selected gives a length of 0.
void CQuickRichEdit::selection(std::int32_t& start, std::int32_t& length) const
{
    const QQuickItem* area = textArea();
    start = area != nullptr ? area->property("selectionStart").toInt() : 0;
    length = area != nullptr ? area->property("selectionEnd").toInt() - start : 0;
}

void CQuickRichEdit::selectAll()
{
    callTextArea("selectAll");
}

void CQuickRichEdit::deselect()
{
    callTextArea("deselect");
}

void CQuickRichEdit::select(std::int32_t start, std::int32_t end)
{
    if (QQuickItem* area = textArea())
        QMetaObject::invokeMethod(area, "select", Qt::DirectConnection, Q_ARG(int, clampPosition(start)),
                                  Q_ARG(int, clampPosition(end)));
}

void CQuickRichEdit::replaceSelection(const CStringUtf8& text)
{
    QQuickItem* area = textArea();
    if (area == nullptr)
        return;
    std::int32_t start = 0;
    std::int32_t count = 0;
    selection(start, count);
    // Removing text from start onwards leaves start itself valid for the insertion. Without a
    // selection the removed range is empty and the text goes in at the cursor.
    QMetaObject::invokeMethod(area, "remove", Qt::DirectConnection, Q_ARG(int, start),
                              Q_ARG(int, start + count));
    insertText(start, text);
}

bool CQuickRichEdit::isScrolledToBottom() const
{
    const QObject* root = flickable();
    if (root == nullptr)
        return true;
    // Five pixels of tolerance: with content 500 high in a view of 200 the bottom is at 300, and
    // offsets from 295 count as reached. Content shorter than the view makes the right side
    // negative, so it counts as scrolled down.
    return root->property("contentY").toDouble() + 5 >=
           root->property("contentHeight").toDouble() - root->property("height").toDouble();
}

void CQuickRichEdit::saveScrollPosition()
{
    if (const QObject* root = flickable())
    {
        // Goes through 64 bits because converting a double directly to a type too small for it is
        // undefined; clampToInt() then limits the result. Fractions of a pixel are dropped.
        savedScrollX = clampToInt(static_cast<std::int64_t>(root->property("contentX").toDouble()));
        savedScrollY = clampToInt(static_cast<std::int64_t>(root->property("contentY").toDouble()));
    }
}

void CQuickRichEdit::restoreScrollPosition()
{
    QObject* root = flickable();
    if (root == nullptr)
        return;
    const auto largest = [root](const char* content, const char* view)
    {
        const double extent = root->property(content).toDouble() - root->property(view).toDouble();
        // Zero at least: content smaller than the view gives a negative extent, and std::clamp
        // requires an upper bound not below the lower one.
        return extent > 0 ? clampToInt(static_cast<std::int64_t>(extent)) : 0;
    };
    savedScrollX = std::clamp(savedScrollX, 0, largest("contentWidth", "width"));
    // The text may have become shorter since saving: a saved 400 with content 500 high in a view
    // of 200 is restored as 300. The limited value also replaces the saved one.
    savedScrollY = std::clamp(savedScrollY, 0, largest("contentHeight", "height"));
    root->setProperty("contentX", static_cast<double>(savedScrollX));
    root->setProperty("contentY", static_cast<double>(savedScrollY));
}

void CQuickRichEdit::scrollToTop()
{
    if (QObject* root = flickable())
        root->setProperty("contentY", 0.0);
}

void CQuickRichEdit::scrollToBottom()
{
    QObject* root = flickable();
    if (root == nullptr)
        return;
    const double bottom = root->property("contentHeight").toDouble() - root->property("height").toDouble();
    // Content that fits the view has no positive bottom, and the offset is left alone.
    if (bottom > 0)
        root->setProperty("contentY", bottom);
}

std::int32_t CQuickRichEdit::tableRowAt(const CPoint& point) const
{
    QQuickItem* area = textArea();
    const QtQuickRichEdit* h = quickHelper();
    if (area == nullptr || h == nullptr || h->document() == nullptr)
        return -1;
    int position = -1;
    // The point is taken in the text area's coordinates, not in those of the flickable around it.
    QMetaObject::invokeMethod(area, "positionAt", Qt::DirectConnection, Q_RETURN_ARG(int, position),
                              Q_ARG(qreal, point.x), Q_ARG(qreal, point.y));
    if (position < 0)
        return -1;
    QTextCursor cursor(h->document());
    // characterCount() includes the closing paragraph mark, so the last valid cursor position is
    // one less: ten characters give a count of 11 and a limit of 10, and an empty document gives
    // 0.
    cursor.setPosition(std::min(position, h->document()->characterCount() - 1));
    return Poker::scl::tableRowAt(cursor);
}

void CQuickRichEdit::onTextChanged()
{
    IRichEdit::onTextChanged();
    // A maxLength below 1 means no limit. m_cutting stops the cut from starting another one when
    // its own change is reported back here.
    if (textArea() == nullptr || m_cutting || maxLength < 1 || length() <= maxLength)
        return;
    // Typed or pasted text beyond the limit: the first characters stay, as plain text.
    CStringUtf8 kept;
    getText(kept, 0, maxLength);
    m_cutting = true;
    setText(kept);
    m_cutting = false;
    // Counted on the QString, because cursor positions are UTF-16 units and not the UTF-8 bytes of
    // the kept text.
    setCursorPosition(static_cast<std::int32_t>(toQString(kept).size()));
}

void CQuickRichEdit::checkTextColor()
{
    const QtQuickRichEdit* h = quickHelper();
    if (h == nullptr || h->document() == nullptr)
        return;
    const QTextCharFormat format = h->textCursor().charFormat();
    // Text in the colour of its own background could not be read. Only then is the colour changed,
    // to the first palette entry or, without a palette, to the font's colour if it has one.
    if (colourWord(format.background().color()) != m_textColor)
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

void CQuickRichEdit::appendTextWithImages(const CStringUtf8& text, const std::vector<CImageSpan>& spans)
{
    if (textArea() == nullptr)
        return;
    std::int32_t selStart = -1;
    std::int32_t selLength = 0;
    double contentY = 0;
    {
        const CBlocker blocker(textArea());
        QTextCursor cursor = beginAppend(selStart, selLength, contentY);
        if (cursor.isNull())
            return;
        const QTextCharFormat format = appendFormat(cursor);
        // Spans count whole code points. In UTF-16 a character outside the basic plane takes two
        // units and would shift every span after it.
        const QVector<uint> codePoints = toQString(text).toUcs4();
        const std::int64_t count = codePoints.size();
        // Covers from up to but not including to; an empty run between two adjoining icons inserts
        // nothing.
        const auto piece = [&](std::int64_t from, std::int64_t to)
        {
            if (to > from)
                insertPiece(cursor,
                            plainAsHtml(QString::fromUcs4(codePoints.constData() + from,
                                                          static_cast<int>(to - from))),
                            false, format);
        };
        std::int64_t at = 0;
        for (const CImageSpan& span : spans)
        {
            // Spans arrive in order; one that goes back, has no length or starts past the end is
            // left out, one that runs past the end is cut there.
            if (span.start < at || span.length < 0 || span.start > count)
                continue;
            // Added in 64 bits so that a large start and length cannot overflow. In a text of 10,
            // a span at 4 of length 2 gives the text 0 to 4, the icon, then the text from 6; one
            // at 8 of length 5 ends at 10.
            const std::int64_t end = std::min<std::int64_t>(std::int64_t{span.start} + span.length, count);
            piece(at, span.start);
            // The icon stands in place of the span's characters, which are not shown. A span of
            // length 0 adds an icon without replacing text.
            insertIconAt(cursor, span.name);
            at = end;
        }
        piece(at, count);
        updateContentSize();
        // Skipped when there is a selection, because setting the cursor position would clear it.
        if (selStart < 0)
        {
            cursor.movePosition(QTextCursor::End);
            if (QQuickItem* area = textArea())
                area->setProperty("cursorPosition", cursor.position());
        }
    }
    endAppend(selStart, selLength, contentY);
}

void CQuickRichEdit::getText(CStringUtf8& out) const
{
    getText(out, 0, length());
}

void CQuickRichEdit::setText(const CStringUtf8& text)
{
    clear();
    appendText(text);
}

bool CQuickRichEdit::hasFocus() const
{
    // Keyboard focus sits on the text area, not on the root item, so the focus and tab stop
    // methods all address it.
    const QQuickItem* area = textArea();
    return area != nullptr && area->hasActiveFocus();
}

bool CQuickRichEdit::isTabStop() const
{
    const QQuickItem* area = textArea();
    return area != nullptr && area->activeFocusOnTab();
}

void CQuickRichEdit::setTabStop(bool tabStop)
{
    if (QQuickItem* area = textArea())
        area->setActiveFocusOnTab(tabStop);
}

void CQuickRichEdit::setFocus()
{
    if (QQuickItem* area = textArea())
        area->forceActiveFocus(Qt::MouseFocusReason);
}

void CQuickRichEdit::applyFont(const QFont& font)
{
    CRichEditImpl<CQuickControl>::applyFont(font);
    // The text area has a font of its own, and appendFormat() reads it for plain text, so it has
    // to follow the control's font.
    if (QQuickItem* area = textArea())
        area->setProperty("font", font);
}

void CQuickRichEdit::applyTextColor()
{
    CRichEditImpl<CQuickControl>::applyTextColor();
    QQuickItem* area = textArea();
    if (area == nullptr)
        return;
    applyTextPaddings();
    // Copied after the base call, so the text area takes whatever colour that left on the root
    // item.
    if (QObject* root = flickable())
        area->setProperty("color", root->property("color"));
    if (QtQuickRichEdit* h = quickHelper())
        h->applyBackground();
    updateContentSize();
}

void CQuickRichEdit::refresh()
{
    CRichEditImpl<CQuickControl>::refresh();
    // A placement may have given the field another height: its paddings and content follow.
    if (textArea() == nullptr)
        return;
    // Paddings come first, so that the content size is updated with the new ones in place.
    applyTextPaddings();
    updateContentSize();
}

void CQuickRichEdit::applyTextPaddings()
{
    QQuickItem* area = textArea();
    const auto* root = qobject_cast<const QQuickItem*>(flickable());
    if (area == nullptr || root == nullptr)
        return;
    CSize space(0, 0);
    measureText(space, " ", 0, nullptr);
    const CMargins& margins = textMargins();
    // The default padding above and below is a quarter of a line, but no more than the field's
    // height leaves beside one line of its text, shared: in a field as low as a chat line the
    // text shows whole rather than scrolled half out of sight.
    const int lines = std::max(1, area->property("lineCount").toInt());
    const double line = area->property("contentHeight").toDouble() / lines;
    const double room = std::max(0.0, std::floor((root->height() - line) / 2));
    // With a line and a space both 16 high, a field of 60 leaves room for 22 and gets the quarter
    // line, 4; a field of 20 leaves only 2 and gets 2. A field lower than its line gets 0.
    const double vertical = std::min(static_cast<double>(space.height / 4), room);
    // A margin of 0 means that none was set, and the default applies: a third of a space's width
    // at the sides.
    area->setProperty("leftPadding", static_cast<double>(margins.left != 0 ? margins.left : space.width / 3));
    area->setProperty("topPadding", margins.top != 0 ? static_cast<double>(margins.top) : vertical);
    area->setProperty("rightPadding",
                      static_cast<double>(margins.right != 0 ? margins.right : space.width / 3));
    area->setProperty("bottomPadding", margins.bottom != 0 ? static_cast<double>(margins.bottom) : vertical);
}

void CQuickRichEdit::destroyWindow()
{
    // The menu and the selection go while the item still exists; the base call comes last because
    // it takes the window down.
    m_menu.reset();
    if (textArea() != nullptr)
        deselect();
    CRichEditImpl<CQuickControl>::destroyWindow();
}

bool CQuickRichEdit::showContextMenu(const CPoint& globalPoint, const CPoint& localPoint)
{
    if (textArea() == nullptr)
        return false;
    CPoint global = globalPoint;
    CPoint local = localPoint;
    placeEditContextMenu(*this, global, local);
    // With a custom menu the request is only passed on, and the built-in menu is not created.
    if (m_customContextMenu)
    {
        onContextMenuRequested(global, local);
        return true;
    }
    // Created on first use and kept; what is enabled is worked out again at each showing.
    if (!m_menu)
        m_menu = createEditContextMenu(kind(), this);
    if (!m_menu)
        return false;
    std::int32_t start = 0;
    std::int32_t selected = 0;
    selection(start, selected);
    const bool readOnly = isReadOnly();
    const std::int32_t total = length();
    CEditMenuEnabling enabling;
    enabling.copy = selected > 0;
    enabling.paste = !readOnly && textArea()->property("canPaste").toBool();
    // Depends on the whole text and not on the selection, because the delete command empties the
    // control.
    enabling.remove = !readOnly && total != 0;
    // Off when everything is already selected, and for an empty text, where 0 < 0 is false.
    enabling.selectAll = selected < total;
    enableEditContextMenu(*m_menu, enabling);
    m_menu->popup(global);
    return true;
}

void CQuickRichEdit::onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id)
{
    (void)item;
    // Commands of other menus are ignored. The null check matters on its own: before the first
    // showing m_menu is null too, and the two would compare equal.
    if (menu == nullptr || menu != m_menu.get())
        return;
    switch (id)
    {
        case EditMenuCopy:
            callTextArea("copy");
            break;
        case EditMenuPaste:
            callTextArea("paste");
            break;
        case EditMenuDelete:
            callTextArea("clear");
            break;
        case EditMenuSelectAll:
            callTextArea("selectAll");
            break;
        default:
            return;
    }
    updateContentSize();
}

}  // namespace Poker::scl
