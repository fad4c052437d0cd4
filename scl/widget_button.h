#pragma once

#include <cstdint>

#include "scl/button_impl.h"
#include "scl/widget_control.h"

class QPushButton;

namespace Poker::scl
{

class QtImageButton;

// The button of the Qt Widgets back end, over a QtImageButton that paints the skin's pictures.
class CWidgetButton : public CButtonImpl<CWidgetControl>
{
public:
    CWidgetButton(IButtonEvents* events, bool earlyClick, bool adjustWidth);
    ~CWidgetButton() override;

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id,
                const CFontDescription* altFont, const CFontDescription* hoverFont) override;
    bool isDown() const override;
    void setDown(bool down) override;
    bool isCheckable() const override;
    void setCheckable(bool checkable) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool autoRepeat() const override;
    void setAutoRepeat(bool repeat) override;
    void click() override;

    // The caption's state as the painting shows it: alternate for any state row but 0 and the
    // hover row, hovered for the hover row (style 0x08, row 2). A button without pictures takes
    // the rows its style word announces.
    bool isAltState() const override;
    bool isHovered() const override;
    // Also brings the widget's font and its style-sheet colour to the state font when the state
    // changed (pointer in or out, press, release, enabling).
    void invalidate() override;

    void detach() override;
    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QPushButton* button() const;
    QtImageButton* imageButton() const;

protected:
    void restyle() override;

private:
    CButtonLook currentLook() const;

    // The state font the widget was last given.
    ButtonFont m_styledFont = ButtonFont::Normal;
};

}  // namespace Poker::scl
