/*
 * Declares a menu item without data members of its own: makeAction supplies the QAction,
 * applySubMenu links it to the sub-menu, and the public calls work on that action.
 */
#pragma once

#include "scl/menu_item.h"

namespace Poker::scl
{

// The menu item over a QAction.
class CWidgetMenuItem : public IMenuItem
{
public:
    CWidgetMenuItem();
    ~CWidgetMenuItem() override;

    std::int32_t kind() const override { return 0; }
    bool isSeparator() const override;
    IMenu* parentMenu() const override;
    zad::base::CStringUtf8 text() const override;
    // The text "-" turns the item into a separator.
    void setText(const zad::base::CStringUtf8& text) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    std::int64_t data() const override;
    void setData(std::int64_t value) override;
    void setShortcut(const zad::base::CStringUtf8& keys, bool applicationWide) override;
    void setIcon(const CImage& image) override;

protected:
    // The action starts without a parent and gets one when the item is put into a menu.
    QAction* makeAction() override;
    void applySubMenu() override;
};

}  // namespace Poker::scl
