/*
 * Implements the part of a rich text control that doesn't depend on the back end: creation by
 * kind, the icon store, forwarding of changes, links and menu requests to an optional receiver,
 * and plain-text copies. Copying goes from the cursor's HTML through toPlainText to
 * plainTextFromHtml, whose steps depend on their order: tags are removed before entities are
 * decoded.
 */
#include "scl/rich_edit.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "config/desktop/desktop_utils.h"
#include "config/qt_text.h"
#include "scl/quick_rich_edit.h"
#include "scl/widget_rich_edit.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

IRichEditEvents::~IRichEditEvents() = default;

bool IRichEditEvents::onLinkClicked(IRichEdit* edit, const CStringUtf8& link)
{
    (void)edit;
    (void)link;
    return false;
}

void IRichEditEvents::onChange(IRichEdit* edit)
{
    (void)edit;
}

void IRichEditEvents::onContextMenu(IRichEdit* edit, const CPoint& globalPos, const CPoint& localPos)
{
    (void)edit;
    (void)globalPos;
    (void)localPos;
}

IRichEdit* IRichEdit::createInstance(std::int32_t kind, IRichEditEvents* events)
{
    if (kind == WindowKindWidgets)
        return new CWidgetRichEdit(events);
    if (kind == WindowKindQuick)
        return new CQuickRichEdit(events);
    return nullptr;
}

IRichEdit::~IRichEdit()
{
    m_events = nullptr;
}

void IRichEdit::addIcon(const CStringUtf8& name, const CImage& image)
{
    m_icons[name] = image;
}

void IRichEdit::applyLineBackground()
{
    nextLineOdd = !nextLineOdd;
}

const CImage* IRichEdit::icon(const CStringUtf8& name) const
{
    const auto found = m_icons.find(name);
    // Map entries don't move, so the pointer stays valid while other icons are added. Storing the
    // same name again changes the image behind it.
    return found != m_icons.end() ? &found->second : nullptr;
}

void IRichEdit::setBackgroundColor(std::uint32_t colour)
{
    // The colour is kept even when there is no valid window to restyle yet.
    m_backgroundColor = colour;
    IWindow* w = richEditWindow();
    if (w != nullptr && w->isValid())
        w->applyTextColor();
}

void IRichEdit::onTextChanged()
{
    // checkTextColor still runs on this object after the callback, so a receiver must not destroy
    // the edit inside onChange.
    if (m_events != nullptr)
        m_events->onChange(this);
    checkTextColor();
}

void IRichEdit::onContextMenuRequested(const CPoint& globalPos, const CPoint& localPos)
{
    if (m_events != nullptr)
        m_events->onContextMenu(this, globalPos, localPos);
}

void IRichEdit::onLinkActivated(const CStringUtf8& url)
{
    if (m_events != nullptr && m_events->onLinkClicked(this, url))
        return;
    // Chat links come from other players: only http and https leave for the browser.
    openExternalUrl(url);
}

QString IRichEdit::plainTextFromHtml(const QString& html)
{
    const QString imageTag = QStringLiteral("<img");
    const QString source = QStringLiteral("src=\"");
    QString s = html;

    // A missing body tag gives -1 and a leading one gives 0; in both cases there is nothing to cut
    // in front.
    const int body = s.indexOf(QLatin1String("<body"));
    if (body > 0)
        s.remove(0, body);
    const int bodyEnd = s.indexOf(QLatin1String("</body>"));
    if (bodyEnd >= 0)
        s.truncate(bodyEnd);

    // Every tag goes but the pictures'. A "<" without its ">" ends each step: the document's
    // own HTML never has one.
    int at = 0;
    // After a removal the position stays, since the following text has moved up to it. A kept
    // picture tag is stepped over, or the loop would find it again forever.
    while ((at = s.indexOf(QLatin1Char('<'), at)) >= 0)
    {
        const int close = s.indexOf(QLatin1Char('>'), at);
        if (close < 0)
            break;
        if (s.midRef(at, imageTag.size()) == imageTag)
            at = close + 1;
        else
            s.remove(at, close - at + 1);
    }

    // A picture tag keeps its source, the icon's name, and loses the rest.
    at = 0;
    while ((at = s.indexOf(QLatin1Char('<'), at)) >= 0)
    {
        const int close = s.indexOf(QLatin1Char('>'), at);
        if (close < 0)
            break;
        // The search can run on into a later picture, so a source found beyond this tag's end
        // doesn't count and the whole tag goes.
        const int name = s.indexOf(source, at);
        if (name < 0 || name > close)
            s.remove(at, close - at + 1);
        else
            s.remove(at, name + source.size() - at);
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        at = 0;
        // A picture named smile has by now been cut to its name, a quote and the remaining
        // attributes. Removing from that quote through the closing bracket leaves just smile.
        // Quotes in the text itself are still entities here and survive.
        while ((at = s.indexOf(QLatin1Char('"'), at)) >= 0)
        {
            const int close = s.indexOf(QLatin1Char('>'), at);
            if (close < 0)
                break;
            s.remove(at, close - at + 1);
        }
        s.remove(source);
    }

    s.replace(QLatin1String("<br />"), QLatin1String("\n"));
    int first = 0;
    // Line breaks go at both ends and stay inside. For text made only of breaks, the second loop
    // stops at first and the result is empty.
    while (first < s.size() && s.at(first) == QLatin1Char('\n'))
        ++first;
    int last = s.size();
    while (last > first && s.at(last - 1) == QLatin1Char('\n'))
        --last;
    s = s.mid(first, last - first);

    // "&amp;" last, so that a typed "&apos;" (written "&amp;apos;") stays as typed.
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Decoding waits until the tags are gone: a typed "1 < 2 > 0", decoded earlier, would lose its
    // middle as a tag.
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

void IRichEdit::toPlainText(CStringUtf8& out, const QTextCursor& cursor)
{
    QString html;
    // A cursor with neither a selection nor a document leaves the HTML empty, so the output is
    // overwritten with an empty text.
    if (cursor.hasSelection())
        html = cursor.selection().toHtml();
    else if (const QTextDocument* document = cursor.document())
        html = document->toHtml();
    out = Poker::common::fromQString(plainTextFromHtml(html));
}

}  // namespace Poker::scl
