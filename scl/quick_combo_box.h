#pragma once

#include <cstdint>

#include "scl/combo_box_impl.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

class QtQuickComboBox;

// The combo box of the Qt Quick back end, over a QML ComboBox driven by a QtQuickComboBox that
// holds the items. Items have no icons here, and the skin's style sheet means nothing; a
// re-created box keeps its items, current index and editable flag.
class CQuickComboBox : public CComboBoxImpl<CQuickControl>
{
public:
    explicit CQuickComboBox(IComboBoxEvents* events);
    ~CQuickComboBox() override;

    void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    std::int32_t count() const override;
    std::int32_t currentIndex() const override;
    void setCurrentIndex(std::int32_t index) override;
    zad::base::CStringUtf8 itemText(std::int32_t index) const override;
    void setItemText(std::int32_t index, const zad::base::CStringUtf8& text) override;
    std::int64_t itemData(std::int32_t index) const override;
    void setItemData(std::int32_t index, std::int64_t data) override;
    CImage itemImage(std::int32_t index) const override;
    void setItemImage(std::int32_t index, const CImage& image) override;
    void addItem(const zad::base::CStringUtf8& text, std::int64_t data) override;
    void removeItem(std::int32_t index) override;
    void setMaxVisibleItems(std::int32_t count) override;
    void clear() override;
    bool isEditable() const override;
    void setEditable(bool editable) override;
    void setStyleSheet(const zad::base::CStringUtf8& sheet) override;

    // The current text.
    void getText(zad::base::CStringUtf8& out) const override;
    // Selects the item of that text; else an editable box shows it as its edit text.
    void setText(const zad::base::CStringUtf8& text) override;
    // The colour, then the text item's margins, alignment and colour, then the state picture.
    void applyTextColor() override;

    QtQuickComboBox* quickHelper() const;
};

}  // namespace Poker::scl
