#pragma once

#include <cstdint>

#include "scl/check_box_impl.h"
#include "scl/widget_control.h"

class QAbstractButton;

namespace Poker::scl
{

// The check box of the Qt Widgets back end, over a QtCustomCheckBox or a QtCustomRadioButton.
class CWidgetCheckBox : public CCheckBoxImpl<CWidgetControl>
{
public:
    explicit CWidgetCheckBox(ICheckBoxEvents* events);
    ~CWidgetCheckBox() override;

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id,
                const CFontDescription* altFont) override;
    bool isDown() const override;
    bool isChecked() const override;
    void click() override;

    void detach() override;
    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QAbstractButton* button() const;

protected:
    void setCheckedSilently(bool checked) override;
    void repaintCheck() override;

private:
    void detachWidget();
};

// Paints a Widgets check box or radio button: the state cell vertically centred at the left and
// the caption from the text offset, in the alternate font for rows other than 0.
void paintCheckControl(QWidget* widget, CWidgetCheckBox* owner, const QString& caption, const CCheckLook& look);

}  // namespace Poker::scl
