#pragma once

#include <algorithm>
#include <cstdint>

#include <QString>

#include "base/string_utf8.h"
#include "config/desktop/desktop_utils.h"
#include "config/qt_text.h"
#include "scl/hyper_link.h"
#include "scl/quick_static.h"
#include "scl/widget_static.h"

namespace Poker::scl
{

// "rgba( r, g, b, a )" of a font colour.
QString linkColourText(const QColor& colour);

// Opens a link's web address in the desktop's browser; where none could be started, the link's
// form tells the player (a click that opens nothing would seem lost).
void openLinkInBrowser(IWindow& link, const zad::base::CStringUtf8& address);

// The link over a label back end `S` (CWidgetStatic or CQuickStatic): the label's text holds
// the whole HTML; the label's own create does nothing, a link is built only through
// IHyperLink::create.
template <typename S>
class CHyperLinkImpl : public IHyperLink, public S
{
public:
    explicit CHyperLinkImpl(IHyperLinkEvents* events) : S(nullptr)
    {
        this->setEvents(events);
        this->setRichText(true);
    }

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override
    {
        (void)parentForm;
        (void)position;
        (void)text;
        (void)font;
        (void)style;
        (void)id;
    }

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const zad::base::CStringUtf8& address, const CFontDescription& font,
                const CFontDescription& hoverFont, std::uint32_t style, std::int32_t id) override
    {
        S::create(parentForm, position, zad::base::CStringUtf8(), font, style | 0x0004u, id);
        if (!this->isValid())
            return;
        backEndSetup();
        this->setFont(font);
        this->setHoverFont(hoverFont);
        if (!text.empty() || !address.empty())
            setContent(text, address);
        this->setPosition(position);
    }

    zad::base::CStringUtf8 url() const override
    {
        QString text;
        QString address;
        parseLinkText(stored(), text, address);
        return Poker::common::fromQString(address);
    }

    void setUrl(const zad::base::CStringUtf8& address) override
    {
        zad::base::CStringUtf8 text;
        getText(text);
        setContent(text, address);
    }

    void setContent(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& address) override
    {
        S::setText(Poker::common::fromQString(buildLinkHtml(linkStyle(), toQ(text), toQ(address))));
    }

    void activate() override
    {
        auto* events = dynamic_cast<IHyperLinkEvents*>(this->events());
        if (events != nullptr && events->onHyperLinkClicked(this))
            return;
        // Only http and https leave for the browser; anything else is refused and logged there.
        openLinkInBrowser(*this, url());
    }

    void updateHoverState() override
    {
        this->applyFont(currentFont().font());
        this->applyTextColor();
        zad::base::CStringUtf8 text;
        getText(text);
        setContent(text, url());
    }

    void getText(zad::base::CStringUtf8& out) const override
    {
        QString text;
        QString address;
        parseLinkText(stored(), text, address);
        out = Poker::common::fromQString(text);
    }

    // Keeps the address.
    void setText(const zad::base::CStringUtf8& text) override { setContent(text, url()); }

    // The larger of the sizes in the normal and the hover font, so that hovering never resizes
    // the link.
    bool contentSize(CSize& size) override
    {
        zad::base::CStringUtf8 text;
        getText(text);
        const std::int32_t limit = this->currentPosition.widthGiven ? this->currentPosition.width : 0;
        CSize normal;
        CSize hover;
        this->measureText(normal, text, limit, &this->stateFont());
        this->measureText(hover, text, limit, &this->hoverFont());
        size = CSize(std::max(normal.width, hover.width), std::max(normal.height, hover.height));
        return true;
    }

    CStateList saveState(std::uint32_t style) override
    {
        const zad::base::CStringUtf8 address = this->isValid() ? url() : zad::base::CStringUtf8();
        CStateList state = S::saveState(style);
        if (!state.empty())
            state.template pushFront<zad::base::CStringUtf8>(address);
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        zad::base::CStringUtf8 address;
        if (!state.empty())
            address = state.template takeFront<zad::base::CStringUtf8>().value_or(zad::base::CStringUtf8());
        S::attachControl(object, id, state);
        if (!address.empty())
            setUrl(address);
    }

    // The declarations inside the anchor's style rule: the colour of the state's font, and no
    // underline unless that font is underlined.
    QString linkStyle() const
    {
        const CFontDescription& f = currentFont();
        QString style = backEndStyle(linkColourText(f.color()));
        if (!f.underline())
            style += QStringLiteral("text-decoration: none;");
        return style;
    }

protected:
    virtual QString backEndStyle(const QString& colour) const = 0;
    virtual void backEndSetup() = 0;

private:
    const CFontDescription& currentFont() const
    {
        return (this->stateFlags() & IControl::StateHovered) != 0 ? this->hoverFont() : this->font();
    }
    QString stored() const { return toQ(this->shownText()); }
    static QString toQ(const zad::base::CStringUtf8& text)
    {
        return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    }
};

// The Widgets link over a QtCustomLabel with its links reachable by mouse.
class CWidgetHyperLink : public CHyperLinkImpl<CWidgetStatic>
{
public:
    using CHyperLinkImpl<CWidgetStatic>::CHyperLinkImpl;

    // The link's own declarations, without a selector: they apply to the label itself.
    zad::base::CStringUtf8 buildStyleSheet() const override;

protected:
    QString backEndStyle(const QString& colour) const override;
    void backEndSetup() override;
};

// The Qt Quick link over a QML label in rich text.
class CQuickHyperLink : public CHyperLinkImpl<CQuickStatic>
{
public:
    using CHyperLinkImpl<CQuickStatic>::CHyperLinkImpl;

protected:
    QString backEndStyle(const QString& colour) const override;
    void backEndSetup() override;
};

}  // namespace Poker::scl
