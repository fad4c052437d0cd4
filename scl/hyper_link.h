#pragma once

#include <cstdint>

#include <QString>

#include "base/string_utf8.h"
#include "scl/static.h"

namespace Poker::scl
{

class CFontDescription;
class IHyperLink;
class IWindow;
class CPosition;

// What a hyperlink reports to its form besides the label's events.
class IHyperLinkEvents : public IStaticEvents
{
public:
    // True when the form handled the click; otherwise the address opens in the browser.
    virtual bool onHyperLinkClicked(IHyperLink* link);
};

// A one-line link on a form: a label whose text is an HTML anchor built from a visible text and
// a web address, coloured and underlined by its fonts (the hover font while the pointer is over
// it). The address is not stored apart: it is read back out of the label's text.
class IHyperLink
{
public:
    // Kind 0 makes a Widgets link, kind 1 a Qt Quick one; any other kind gives null. The
    // receiver is the label's events receiver.
    static IHyperLink* createInstance(std::int32_t kind, IHyperLinkEvents* events);

    // Where an address that does not parse as a URL leads instead: empty by default, and then
    // such a link opens nothing (the refusal is logged when it is clicked).
    static void setInvalidAddressFallback(const QString& address);
    static QString invalidAddressFallback();

    virtual ~IHyperLink();

    virtual zad::base::CStringUtf8 url() const = 0;
    // Keeps the visible text.
    virtual void setUrl(const zad::base::CStringUtf8& address) = 0;
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const zad::base::CStringUtf8& address, const CFontDescription& font,
                        const CFontDescription& hoverFont, std::uint32_t style, std::int32_t id) = 0;
    // Builds the anchor: an empty address takes the text's own link, or the text as address.
    virtual void setContent(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& address) = 0;
    // The user clicked the link.
    virtual void activate() = 0;
    // The pointer entered or left: the font of the state, and the link's colour with it.
    virtual void updateHoverState() = 0;
};

// The visible text and the address of the first anchor of an HTML text; without an anchor the
// text itself and an empty address.
void parseLinkText(const QString& html, QString& text, QString& address);

// The label text of a link: the style rule of the anchor, then the anchor with the fully
// encoded address and the escaped text, its spaces made unbreakable.
QString buildLinkHtml(const QString& style, const QString& text, const QString& address);

}  // namespace Poker::scl
