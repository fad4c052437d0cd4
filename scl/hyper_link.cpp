/*
 * Builds the HTML of a link label and reads the text and address back out of it. That HTML is the
 * only store of both, so changing the text, the address or the hover state parses the old HTML and
 * builds it again; parseLinkText has to understand what buildLinkHtml writes. A click goes to the
 * form first and to the browser only if the form declines it. The Widgets and Qt Quick links share
 * this path and differ in style and label setup.
 */
#include "scl/hyper_link.h"

#include <QColor>
#include <QLabel>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include "config/desktop/desktop_utils.h"
#include "scl/control_impl.h"
#include "scl/form.h"
#include "scl/hyper_link_impl.h"
#include "utils/css_color.h"

namespace Poker::scl
{

namespace
{

QString& fallbackAddress()
{
    static QString address;
    return address;
}

}  // namespace

// Declining by default lets activate() go on to the browser.
bool IHyperLinkEvents::onHyperLinkClicked(IHyperLink* link)
{
    (void)link;
    return false;
}

IHyperLink* IHyperLink::createInstance(std::int32_t kind, IHyperLinkEvents* events)
{
    return createControlInstance<IHyperLink, CWidgetHyperLink, CQuickHyperLink>(kind, events);
}

// Links already built keep the address in their HTML; the new value counts from the next
// buildLinkHtml call.
void IHyperLink::setInvalidAddressFallback(const QString& address)
{
    fallbackAddress() = address;
}

QString IHyperLink::invalidAddressFallback()
{
    return fallbackAddress();
}

IHyperLink::~IHyperLink() = default;

void parseLinkText(const QString& html, QString& text, QString& address)
{
    text.clear();
    address.clear();
    QTextDocument document;
    document.setHtml(html);
    // The break below leaves only the inner loop; the filled text ends this one, so the first
    // anchor wins.
    for (QTextBlock block = document.begin(); block.isValid() && text.isEmpty(); block = block.next())
    {
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor())
            {
                address = fragment.charFormat().anchorHref();
                // Takes the whole block, not just the anchor: "See <a>here</a>" gives "See here".
                text = block.text();
                break;
            }
        }
    }
    if (text.isEmpty())
        text = html;
}

QString buildLinkHtml(const QString& style, const QString& text, const QString& address)
{
    const QString rule = QStringLiteral("<style type=text/css>a { %1 }</style>").arg(style);
    QString target = address;
    if (target.isEmpty())
    {
        QString shown;
        QString href;
        parseLinkText(text, shown, href);
        // The text brings its own anchor, so it is kept unescaped and only gains the style rule.
        if (!href.isEmpty())
            return rule + text;
        target = text;
    }
    QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid())
        url = QUrl(IHyperLink::invalidAddressFallback(), QUrl::TolerantMode);
    // Escaping comes before the spaces are replaced, or the "&" of each "&nbsp;" would be escaped
    // too: "A & B" becomes "A&nbsp;&amp;&nbsp;B".
    QString shown = (text.isEmpty() ? address : text).toHtmlEscaped();
    if (shown.contains(QLatin1Char(' ')))
    {
        const bool trailing = shown.endsWith(QLatin1Char(' '));
        shown = shown.split(QLatin1Char(' '), Qt::KeepEmptyParts).join(QStringLiteral("&nbsp;"));
        if (trailing)
            shown += QStringLiteral("&nbsp;");
    }
    // Arguments go in whole: a "%" in a text or an address is never read as a placeholder.
    return rule + QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded) + QStringLiteral("\">") + shown +
           QStringLiteral("</a>");
}

void openLinkInBrowser(IWindow& link, const zad::base::CStringUtf8& address)
{
    if (openExternalUrl(address) != BrowserOpening::NoBrowser)
        return;
    IForm* form = IForm::fromWindow(link.rootWindow(false));
    if (form != nullptr && form->formWindow() != nullptr && form->formWindow()->isValid())
        form->showWarningAsync(browserNotStartedText(address), browserNotStartedCaption(), nullptr);
}

QString linkColourText(const QColor& colour)
{
    // Red goes in the lowest byte: 255, 128, 0 with alpha 255 gives 0xFF0080FF. The casts come
    // first because 255 << 24 does not fit a signed int.
    const std::uint32_t word = static_cast<std::uint32_t>(colour.red()) |
                               (static_cast<std::uint32_t>(colour.green()) << 8) |
                               (static_cast<std::uint32_t>(colour.blue()) << 16) |
                               (static_cast<std::uint32_t>(colour.alpha()) << 24);
    const zad::base::CStringUtf8 css = Poker::utils::cssColor(word, true);
    return QString::fromUtf8(css.c_str(), static_cast<int>(css.size()));
}

QString CWidgetHyperLink::backEndStyle(const QString& colour) const
{
    return QStringLiteral("background-color: transparent;color: %1;").arg(colour);
}

// Same declarations as in the anchor's rule, so label and anchor follow the same state font.
zad::base::CStringUtf8 CWidgetHyperLink::buildStyleSheet() const
{
    return Poker::common::fromQString(linkStyle());
}

void CWidgetHyperLink::backEndSetup()
{
    QLabel* l = label();
    if (l == nullptr)
        return;
    l->setAlignment(toQtAlignment(currentPosition.hAnchor, currentPosition.vAnchor));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    l->setTextFormat(Qt::RichText);
    // QLabel would otherwise open the address itself, bypassing onHyperLinkClicked and the warning
    // in openLinkInBrowser.
    l->setOpenExternalLinks(false);
}

QString CQuickHyperLink::backEndStyle(const QString& colour) const
{
    return QStringLiteral("color: %1;").arg(colour);
}

void CQuickHyperLink::backEndSetup()
{
    if (QObject* o = object())
        o->setProperty("textFormat", 1);
}

}  // namespace Poker::scl
