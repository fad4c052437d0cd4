#pragma once

#include <cstdint>

#include "scl/button_impl.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

class QtQuickButton;

// The button of the Qt Quick back end, over a QML Button item driven by a QtQuickButton; one
// made hidden starts over a stand-in (CQuickControl).
class CQuickButton : public CButtonImpl<CQuickControl>
{
public:
    CQuickButton(IButtonEvents* events, bool earlyClick, bool adjustWidth);
    ~CQuickButton() override;

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id,
                const CFontDescription* altFont, const CFontDescription* hoverFont) override;
    // "pressed" of the item; setDown writes "down".
    bool isDown() const override;
    void setDown(bool down) override;
    bool isCheckable() const override;
    void setCheckable(bool checkable) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool autoRepeat() const override;
    void setAutoRepeat(bool repeat) override;
    // Emits the item's "clicked" when the button is enabled.
    void click() override;

    // Not hovered and showing a row other than 0.
    bool isAltState() const override;
    // Has a hover row and shows it.
    bool isHovered() const override;
    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    // Colour, paddings (5 px each side when no margins are set and the button is wider than 10),
    // capitals, caption alignment, then the pictures.
    void applyTextColor() override;

    QtQuickButton* quickButton() const;

protected:
    void restyle() override;
    void applyRealLook(const QRectF& place) override;
};

}  // namespace Poker::scl
