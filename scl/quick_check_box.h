#pragma once

#include <cstdint>

#include "scl/check_box_impl.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

class QtQuickControl;

// The check box of the Qt Quick back end, over a QML CheckBox or RadioButton item driven by a
// QtQuickCheckBox or a QtQuickRadioButton. Its state pictures use rows 0 and 1 only, and every
// click of the item notifies, also on a radio button that was checked already. A check box made
// hidden starts over a stand-in (CQuickControl); a radio button never does.
class CQuickCheckBox : public CCheckBoxImpl<CQuickControl>
{
public:
    explicit CQuickCheckBox(ICheckBoxEvents* events);
    ~CQuickCheckBox() override;

    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id,
                const CFontDescription* altFont) override;
    bool isDown() const override;
    bool isChecked() const override;
    void click() override;

    // Has pictures and shows row 1 (down or checked).
    bool isAltState() const override;
    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    // Colour, the caption's place from the text offset, then the state picture.
    void applyTextColor() override;

    // Re-applies the look of the other radio buttons under the same parent: QML unchecks them
    // without telling anyone.
    void refreshSiblingRadioButtons();

protected:
    void setCheckedSilently(bool checked) override;
    void repaintCheck() override;
    void applyRealLook(const QRectF& place) override;
};

}  // namespace Poker::scl
