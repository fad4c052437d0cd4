#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/quick_static.h"
#include "scl/widget_static.h"

namespace Poker::scl
{

class IWindow;

// The tool tip palette's colours.
QColor toolTipTextColour();
QColor toolTipBaseColour();

// A small label in the colours of the system tool tip that a form places next to another
// control to explain it: centred one-line text (left-aligned when it has several lines) on a
// tool-tip panel, hidden until it is positioned.
class IInfoTip
{
public:
    // Kind 0 makes a Widgets tip, kind 1 a Qt Quick tip; any other kind gives null. The caller
    // owns it and calls create next.
    static IInfoTip* createInstance(std::int32_t kind);

    virtual ~IInfoTip();

    // Builds (or re-creates) the label hidden, in the tool tip's text colour whatever colour
    // the font carries, vertically centred.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id) = 0;
};

// The tip over a label back end `S` (CWidgetStatic or CQuickStatic).
template <typename S>
class CInfoTipImpl : public IInfoTip, public S
{
public:
    // Tool-tip panels grow by these around their text.
    static constexpr std::int32_t kExtraWidth = 14;
    static constexpr std::int32_t kExtraHeight = 10;

    CInfoTipImpl() : S(nullptr) {}

    using S::measureText;

    // Also the label's own create entry. The back end's margins follow in the final class.
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override
    {
        CFontDescription tipFont = font;
        tipFont.setColor(toolTipTextColour());
        S::create(parentForm, position, text, tipFont, style, id);
        this->designPosition.vAnchor = CPosition::kAnchorCentre;
        this->currentPosition.vAnchor = CPosition::kAnchorCentre;
        if (this->isValid())
            this->showWindow(false);
        applyTipMargins();
    }

    // A tip becomes visible when it is placed.
    void setPosition(const CPosition& position) override
    {
        this->currentPosition = position;
        this->designPosition = position;
        this->updatePosition();
        if (this->isValid())
            this->showWindow(true);
    }

    // One line is centred, several are left-aligned.
    void setText(const zad::base::CStringUtf8& text) override
    {
        S::setText(text);
        const bool multi = this->m_text.findChar('\n') != this->m_text.end();
        const std::int32_t anchor = multi ? CPosition::kAnchorStart : CPosition::kAnchorCentre;
        this->designPosition.hAnchor = anchor;
        this->currentPosition.hAnchor = anchor;
        if (this->isValid())
            this->invalidate();
    }

    void measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth, std::int32_t* lineCount,
                     const CFontDescription* font) const override
    {
        S::measureText(out, text, maxWidth, lineCount, font);
        out.width += kExtraWidth;
        out.height += kExtraHeight;
    }

protected:
    virtual void applyTipMargins() = 0;

};

// The Widgets tip: QtCustomLabel paints the tool-tip panel.
class CWidgetInfoTip : public CInfoTipImpl<CWidgetStatic>
{
protected:
    void applyTipMargins() override;
};

// The Qt Quick tip: the label item keeps only its coloured panel.
class CQuickInfoTip : public CInfoTipImpl<CQuickStatic>
{
protected:
    void applyTipMargins() override;
};

}  // namespace Poker::scl
