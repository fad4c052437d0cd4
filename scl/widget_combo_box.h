#pragma once

#include <cstdint>
#include <memory>

#include "scl/combo_box_impl.h"
#include "scl/edit.h"
#include "scl/widget_control.h"

class QComboBox;

namespace Poker::scl
{

class CWidgetEdit;
class QtCustomComboBox;

// The combo box of the Qt Widgets back end, over a QtCustomComboBox. Every item operation blocks
// the box's signals, so only the user's picks are reported. The editable line is a CWidgetEdit
// of its own whose events this control receives and ignores. A re-created box keeps its items
// and current index but is no longer editable.
class CWidgetComboBox : public CComboBoxImpl<CWidgetControl>, public IEditEvents
{
public:
    explicit CWidgetComboBox(IComboBoxEvents* events);
    ~CWidgetComboBox() override;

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
    // Replaces the line by a new one (true) or drops it (false).
    void setEditable(bool editable) override;
    void setStyleSheet(const zad::base::CStringUtf8& sheet) override;

    // The current item's text.
    void getText(zad::base::CStringUtf8& out) const override;
    // Selects the item of exactly that text (case counts); else an editable box shows the text in
    // its line; else nothing changes.
    void setText(const zad::base::CStringUtf8& text) override;
    // The line goes before the box, which would otherwise keep a pointer to it.
    void destroyWindow() override;
    // The skin's own sheet, else the popup colours and the item height.
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QComboBox* comboBox() const;
    // The editable line's control, or null.
    CWidgetEdit* lineEditControl() const { return m_edit.get(); }

private:
    QtCustomComboBox* customComboBox() const;
    void dropLineEdit();

    zad::base::CStringUtf8 m_customStyleSheet;
    std::unique_ptr<CWidgetEdit> m_edit;
};

}  // namespace Poker::scl
