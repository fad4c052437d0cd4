#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/font_description.h"
#include "scl/grid_cell_data.h"
#include "scl/grid_events.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/widget_control.h"

class QHeaderView;

namespace Poker::scl
{

class CGradient;
class QtCustomHeaderView;
class QtCustomTableView;
class QtTableDataModel;

// The table control of the lobby's table and tournament lists and of the history lists: rows
// of cells under a header of named columns, selected a row at a time, sorted by a column. The
// grid keeps no rows: its model asks the owner (IGridEvents) for every count and cell when the
// view paints. Qt Widgets only: a QtCustomTableView with a QtCustomHeaderView, the model
// QtTableDataModel and the delegate QtCustomLabelForColumnItemDelegate.
//
// Cell, header and tool tip texts are table, tournament and player names: they are shown as
// plain text unless they carry markup, and markup loads nothing but the grid's own icons.
class CGrid : public CWidgetControl, public CControlBitmap
{
public:
    // The header height a re-creation keeps when there was no header.
    static constexpr std::int32_t kDefaultHeaderHeight = 24;

    explicit CGrid(IGridEvents* events);
    ~CGrid() override;
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void create(IWindow* parent, const CPosition& position, const CFontDescription& font,
                const CFontDescription& headerFont, std::uint32_t style, std::int32_t id);

    // Columns; names compare byte for byte.
    void addColumn(const zad::base::CStringUtf8& caption, const zad::base::CStringUtf8& name, std::int32_t width,
                   std::int32_t alignment, std::int32_t iconsAlignment, std::uint32_t textColor, bool bold);
    std::vector<zad::base::CStringUtf8> columnNames() const;
    std::int32_t columnIndex(const zad::base::CStringUtf8& name) const;
    // 2 for an unknown column.
    std::int32_t columnAlignment(const zad::base::CStringUtf8& name) const;
    // std::out_of_range past the end.
    std::int32_t columnWidth(std::int32_t index) const;
    bool setColumnCaption(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& caption);
    std::int32_t sectionSize(std::int32_t index) const;
    void setSectionSize(std::int32_t index, std::int32_t width);
    CPosition cellRect(std::int32_t row, const zad::base::CStringUtf8& column);
    const std::vector<CGridColumn>& columns() const { return m_columns; }
    // Drops every column and column background (a skin applied again adds them anew); a view
    // already made loses its columns too.
    void clearColumns();

    // Icons and column pictures.
    void addIcon(const CGridCellData& icon);
    void clearIcons();
    // A copy of the first icon of that name, or an empty one.
    CGridCellData icon(const zad::base::CStringUtf8& name) const;
    // The first icon of that name, or null; the view's look-up.
    const CGridCellData* findImage(const zad::base::CStringUtf8& name) const;
    void setColumnBackground(std::int32_t column, std::shared_ptr<CImage> image);
    std::shared_ptr<CImage> columnBackground(std::int32_t column) const;
    bool hasColumnBackgrounds() const { return !m_columnBackgrounds.empty(); }

    // Selection and sorting. Selections made here deliver no onSelChange.
    std::int32_t selectedRow() const;
    void selectRow(std::int32_t row);
    void clearSelection();
    void scrollToRow(std::int32_t row);
    void setSortColumn(const zad::base::CStringUtf8& name, bool ascending);
    void resort();
    void setSortIndicatorShown(bool shown);
    const zad::base::CStringUtf8& sortColumn() const { return m_sortColumn; }
    // The view's record of a sort the user chose; no sorting runs.
    void setSortState(const zad::base::CStringUtf8& name, bool ascending);
    bool sortAscending() const { return m_sortAscending; }

    // Header and rows.
    void setHeaderVisible(bool visible);
    void setHeaderFont(const CFontDescription& font);
    const CFontDescription& headerFont() const { return m_headerFont; }
    void setHeaderHeight(std::int32_t height);
    std::int32_t headerHeight() const { return m_headerHeight; }
    std::int32_t actualHeaderHeight() const;
    void setRowHeight(std::int32_t height);
    std::int32_t rowHeight() const { return m_rowHeight; }
    std::int32_t defaultRowHeight() const;
    void setDefaultRowHeight(std::int32_t height);
    void setHeaderTextPadding(std::int32_t padding);
    std::int32_t headerTextPadding() const { return m_headerTextPadding; }
    void setCellTextPadding(std::int32_t padding);
    std::int32_t cellTextPadding() const { return m_cellTextPadding; }
    void setSpaceBetweenIcons(std::int32_t space);
    std::int32_t spaceBetweenIcons() const { return m_spaceBetweenIcons; }
    void setSelectionColor(std::uint32_t colour);
    std::uint32_t selectionColor() const { return m_selectionColor; }
    void setSelectionTextColor(std::uint32_t colour);
    std::uint32_t selectionTextColor() const { return m_selectionTextColor; }
    void setRowBorderColor(std::uint32_t colour);
    std::uint32_t rowBorderColor() const { return m_rowBorderColor; }
    // Takes ownership; the previous gradient is deleted.
    void setHeaderGradient(CGradient* gradient);
    bool applyHeaderGradient();

    // The sheets of the header: padding with the background rule, and the gradient sheet.
    zad::base::CStringUtf8 headerPaddingStyleSheet() const;

    IGridEvents* events() const { return m_events; }
    QtCustomTableView* tableView() const;
    QtCustomHeaderView* headerView() const;
    QtTableDataModel* model() const { return m_model.get(); }

    // Control and window overrides.
    void updatePosition() override;
    bool contentSize(CSize& size) override;
    CStateList saveState(std::uint32_t style) override;
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override;
    void setFont(const CFontDescription& font) override;
    void destroyWindow() override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    // Set by the skin reader before create.
    CImage headerBackground;
    CImageList headerFaces;
    CImageList itemSeparators;
    CImageList sortImages;
    bool sectionSeparator = true;
    bool keepColumnsWidth = false;
    std::uint32_t backgroundColor = 0;
    bool hasBackgroundColor = false;
    std::uint32_t oddRowColor = 0;
    std::uint32_t evenRowColor = 0;
    bool hasOddRowColor = false;
    bool hasEvenRowColor = false;
    bool drawFocus = true;
    bool cellToolTips = true;

private:
    void applyHeaderHeight(std::int32_t height);
    void applyHeaderStyleSheet(const zad::base::CStringUtf8& sheet);

    std::vector<CGridColumn> m_columns;
    CFontDescription m_headerFont;
    zad::base::CStringUtf8 m_sortColumn;
    bool m_sortAscending = true;
    std::map<std::int32_t, std::shared_ptr<CImage>> m_columnBackgrounds;
    std::vector<CGridCellData> m_icons;
    std::int32_t m_spaceBetweenIcons = 0;
    std::int32_t m_headerTextPadding = 5;
    std::int32_t m_cellTextPadding = 5;
    std::unique_ptr<CGradient> m_headerGradient;
    std::uint32_t m_selectionColor = 0;
    std::uint32_t m_selectionTextColor = 0;
    std::uint32_t m_rowBorderColor = 0;
    IGridEvents* m_events = nullptr;
    std::int32_t m_headerHeight = 0;
    std::int32_t m_rowHeight = 0;
    std::unique_ptr<QtTableDataModel> m_model;
};

}  // namespace Poker::scl
