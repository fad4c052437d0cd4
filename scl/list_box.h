#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/image_list.h"
#include "scl/list_box_events.h"
#include "scl/widget_control.h"

class QListWidget;
class QPixmap;

namespace Poker::scl
{

class QtCustomListBox;

// A single-selection list of text rows, each with a 64-bit value, on skinned row backgrounds
// (cell (0, 0) normal, cell (0, 1) selected) with optional icons. Qt Widgets only; forms create
// it directly. Row texts are shown as plain text.
class CListBox : public CWidgetControl
{
public:
    // The row height without row backgrounds.
    static constexpr std::int32_t kDefaultRowHeight = 30;

    explicit CListBox(IListBoxEvents* events);
    ~CListBox() override;
    CListBox(const CListBox&) = delete;
    CListBox& operator=(const CListBox&) = delete;

    void create(IWindow* parent, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id);

    void addItem(const zad::base::CStringUtf8& text, std::int64_t value);
    // No notification.
    void clear();
    std::int32_t count() const;
    std::int32_t currentRow() const;
    // The receiver hears of it.
    void setCurrentRow(std::int32_t row);
    // 0 for a row that does not exist.
    std::int64_t itemValue(std::int32_t row) const;
    // The row shows cell (iconIndex, 0) of the item images; std::out_of_range without that cell.
    void setItemIcon(std::int32_t row, std::int32_t iconIndex);
    // The position's size, with the window's height when the position's height is below 1.
    bool preferredSize(CSize& size) const;

    CStateList saveState(std::uint32_t style) override;
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    IListBoxEvents* events() const { return m_events; }
    QListWidget* listWidget() const;
    // The selection look of the widget: the current row on the selected background.
    void updateSelectionLook(std::int32_t current, std::int32_t previous);

    // The row height the skin gives: the item backgrounds' cell height, else kDefaultRowHeight.
    std::int32_t designRowHeight() const;
    // The rows as the form lays the list out (0: as designed); the rows there take it with the
    // item font as it is now, and their backgrounds are stretched to it.
    std::int32_t rowHeight() const;
    void setRowHeight(std::int32_t height);

    // Set by the skin loader.
    CImageList itemBackgrounds;
    CImageList itemImages;
    CFontDescription itemFont;
    CFontDescription selectedItemFont;
    bool transparentBackground = false;
    bool scrollBarOnLeft = false;
    bool noBorder = false;

private:
    using CRows = std::vector<std::pair<zad::base::CStringUtf8, std::int64_t>>;

    // Cell (0, row) of the item backgrounds at the row height, or an empty pixmap.
    QPixmap rowBackground(std::int32_t row) const;

    IListBoxEvents* m_events;
    std::int32_t m_rowHeight = 0;
};

}  // namespace Poker::scl
