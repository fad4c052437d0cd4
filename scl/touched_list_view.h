#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/size.h"

namespace Poker::scl
{

class CResizer;
class IWindow;
class ITouchedListView;

// One item a cell shows: a picture and a text in a colour (a colour word, 0 none).
struct CTouchedListViewCellItem
{
    zad::base::CStringUtf8 name;
    CImage image;
    zad::base::CStringUtf8 text;
    std::uint32_t color = 0;
};

// The contents of one cell, filled by the owner: "leftImage", "leftText", "leftSubText",
// "rightImage", "rightText", "rightSubText", a background and a control of the form embedded in
// the cell (not owned; null for none).
struct CTouchedListViewCellData
{
    CTouchedListViewCellData();
    // Null for an unknown name.
    CTouchedListViewCellItem* item(const zad::base::CStringUtf8& name);

    CImage background;
    std::uint32_t backgroundColor = 0;
    std::int32_t extra = 0;
    IWindow* control = nullptr;
    std::vector<CTouchedListViewCellItem> items;
};

// The contents of one header cell: "text", "rightImage", "rightText", "rightSubText".
struct CTouchedListViewHeaderCellData
{
    CTouchedListViewHeaderCellData();
    CTouchedListViewCellItem* item(const zad::base::CStringUtf8& name);

    CImage background;
    std::uint32_t backgroundColor = 0;
    std::vector<CTouchedListViewCellItem> items;
};

// One item of a cell layout: where its picture and text stand, the text's font (its colour is
// the text colour), upper-casing, pictures (row 1 for a selected cell) and a default text.
struct CTouchedListViewItemLayout
{
    zad::base::CStringUtf8 name;
    CPosition position;
    CFontDescription font;
    bool capitalize = false;
    CResizePolicy resizePolicy;
    CResizePolicy altResizePolicy;
    CImageList images;
    zad::base::CStringUtf8 text;
    CPosition designPosition;
};

// A named cell layout of the skin: size, background pictures (row 0 normal, row 1 the overlay of
// a selected cell; with two columns odd rows take column 1), colours and items.
struct CTouchedListViewSubCell
{
    // Null for an unknown name.
    CTouchedListViewItemLayout* item(const zad::base::CStringUtf8& name);
    // A named item replaces the item of that name or is appended; an unnamed one is ignored.
    void setItem(const CTouchedListViewItemLayout& item);
    void applyResizer(CResizer& resizer, bool alt);
    void saveDesign();

    zad::base::CStringUtf8 name;
    CSize size;
    CResizePolicy resizePolicy;
    CResizePolicy altResizePolicy;
    std::uint32_t selectedTextColor = 0;
    CImageList images;
    std::uint32_t backgroundColor = 0;
    std::uint32_t selectedBackgroundColor = 0;
    // (-666, -666) is the centre of the cell.
    CPoint widgetCenter{-666, -666};
    std::vector<CTouchedListViewItemLayout> items;
    CSize designSize;
    CPoint designWidgetCenter{-666, -666};
};

// A named header-cell layout: row 0 of its pictures normal, row 1 pressed.
struct CTouchedListViewHeaderSubCell
{
    CTouchedListViewItemLayout* item(const zad::base::CStringUtf8& name);
    void setItem(const CTouchedListViewItemLayout& item);
    void applyResizer(CResizer& resizer, bool alt);
    void saveDesign();

    zad::base::CStringUtf8 name;
    CSize size;
    CResizePolicy resizePolicy;
    CResizePolicy altResizePolicy;
    CImageList images;
    std::uint32_t backgroundColor = 0;
    std::vector<CTouchedListViewItemLayout> items;
    CSize designSize;
};

// The owner of a list: it keeps the data and answers the list's questions when the list
// rebuilds or paints; it hears of selections, clicks and refreshes. Every answer is bounded by
// the list: negative counts are 0, fewer than 1 cell per row is 1.
class ITouchedListViewEvents
{
public:
    virtual ~ITouchedListViewEvents();
    virtual std::int32_t getCellCount(ITouchedListView* list) = 0;
    virtual std::int32_t getSubCellCount(ITouchedListView* list);
    virtual zad::base::CStringUtf8 getCellLayoutName(ITouchedListView* list, std::int32_t row, std::int32_t subCell);
    virtual void fillCell(ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                          CTouchedListViewCellData& data);
    // (-1, -1) when the selection is cleared.
    virtual void onSelChange(ITouchedListView* list, std::int32_t row, std::int32_t subCell);
    virtual void onCellClick(ITouchedListView* list, std::int32_t row, std::int32_t subCell, const CPoint& point);
    virtual bool onCellTapAndHold(ITouchedListView* list, std::int32_t row, std::int32_t subCell, const CPoint& point);
    virtual bool hasHeader(ITouchedListView* list);
    virtual zad::base::CStringUtf8 getHeaderCellLayoutName(ITouchedListView* list, std::int32_t column);
    virtual void fillHeaderCell(ITouchedListView* list, std::int32_t column, CTouchedListViewHeaderCellData& data);
    virtual void onHeaderCellClick(ITouchedListView* list, std::int32_t column);
    virtual void onRefreshBegin(ITouchedListView* list);
    virtual void onRefreshEnd(ITouchedListView* list);
    virtual void onPullToRefresh(ITouchedListView* list);
};

// The finger-friendly list: a scrolled column (or, horizontal, row) of cells, each drawn from a
// named cell layout and filled on demand by the owner, which keeps all the data. The list owns
// its layouts (never empty: a new list has one unnamed cell layout with six items and one
// unnamed header layout with four) and its options; the back end shows and refreshes the cells.
class ITouchedListView : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets list; other kinds give null. The caller owns it and calls create.
    static ITouchedListView* createInstance(std::int32_t kind, ITouchedListViewEvents* events, bool showScrollBar);

    ITouchedListView(ITouchedListViewEvents* events, bool showScrollBar);
    ~ITouchedListView() override;

    void unloadImages() override;
    void reloadImages() override;
    // Changes refresh a created list.
    virtual void setShowScrollBar(bool show);
    virtual void setOvershootMode(std::int32_t mode) { m_overshootMode = mode; }
    virtual void setHorizontal(bool horizontal);
    virtual void setUsePullToRefresh(bool use) { m_usePullToRefresh = use; }
    // The list's integer option: its overshoot mode (2 at first); stored without a refresh.
    void setIntOption(std::int32_t value) { setOvershootMode(value); }
    // The content's top and bottom insets; a created list is laid out again.
    void setInsets(std::int32_t top, std::int32_t bottom);
    virtual void create(IWindow* parent, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                        std::int32_t id) = 0;
    virtual void setBackgroundCell(std::int32_t column, std::int32_t row);
    virtual std::int32_t selectedIndex() const = 0;
    virtual void setSelectedIndex(std::int32_t index) = 0;
    virtual void clearSelection() = 0;
    // Fades the selection out; a post-selected index is selected instead of reporting (-1, -1),
    // for this clearing only.
    virtual void clearSelectionAnimated(std::int32_t postSelectedIndex) = 0;
    // Answers -1 at once and clears 500 ms later.
    virtual void clearSelectionDelayed() = 0;
    virtual void scrollToTop() = 0;
    // Rebuilds the cells from the row (-1 all).
    virtual void refreshRows(std::int32_t index) = 0;
    virtual void loadBackground() = 0;
    virtual void unloadBackground() = 0;
    virtual void updateBackground() = 0;
    // The window side, or null.
    virtual IWindow* listWindow() const = 0;

    // refreshRows(-1) on a created list.
    void refresh();
    // The layout of that name; an unknown name renames the unnamed first layout or appends one;
    // the empty name is the first layout.
    CTouchedListViewSubCell& cellLayout(const zad::base::CStringUtf8& name);
    // The layout of that name, else the first; never adds.
    const CTouchedListViewSubCell& findCellLayout(const zad::base::CStringUtf8& name) const;
    bool hasCellLayout(const zad::base::CStringUtf8& name) const;
    std::vector<zad::base::CStringUtf8> cellLayoutNames() const;
    CTouchedListViewHeaderSubCell& headerCellLayout(const zad::base::CStringUtf8& name);
    const CTouchedListViewHeaderSubCell& findHeaderCellLayout(const zad::base::CStringUtf8& name) const;
    const std::vector<CTouchedListViewSubCell>& cellLayouts() const { return m_cellLayouts; }

    ITouchedListViewEvents* events() const noexcept { return m_events; }
    // A new receiver (null: none) for an owner that outlives its list's first receiver.
    void setEvents(ITouchedListViewEvents* events) noexcept { m_events = events; }
    bool showScrollBar() const noexcept { return m_showScrollBar; }
    std::int32_t overshootMode() const noexcept { return m_overshootMode; }
    bool isHorizontal() const noexcept { return m_horizontal; }
    bool usePullToRefresh() const noexcept { return m_usePullToRefresh; }
    std::int32_t topInset() const noexcept { return m_topInset; }
    std::int32_t bottomInset() const noexcept { return m_bottomInset; }
    std::int32_t backgroundColumn() const noexcept { return m_backgroundColumn; }
    std::int32_t backgroundRow() const noexcept { return m_backgroundRow; }

    // The owner's answers, bounded: a count below 0 is 0, fewer than 1 cell per row is 1.
    std::int32_t boundedCellCount();
    std::int32_t boundedSubCellCount();

    // Fills `data` as a cell of the layout shows before the owner fills it: one item per item
    // layout with its colour (the selected text colour when selected and not transparent), its
    // picture (row 1 when selected and present) and default text; the cell colour.
    static void prepareCellData(const CTouchedListViewSubCell& layout, bool selected, CTouchedListViewCellData& data);
    static void prepareHeaderCellData(const CTouchedListViewHeaderSubCell& layout, CTouchedListViewHeaderCellData& data);

protected:
    bool isCreated() const;

    ITouchedListViewEvents* m_events;
    std::int32_t m_backgroundColumn = 0;
    std::int32_t m_backgroundRow = 0;
    std::vector<CTouchedListViewSubCell> m_cellLayouts;
    std::vector<CTouchedListViewHeaderSubCell> m_headerLayouts;
    bool m_showScrollBar;
    std::int32_t m_overshootMode = 2;
    bool m_horizontal = false;
    bool m_usePullToRefresh = false;
    std::int32_t m_topInset = 0;
    std::int32_t m_bottomInset = 0;
};

// Row and sub-cell of a cell index with `perRow` cells per row (at least 1).
inline std::int32_t cellRow(std::int32_t index, std::int32_t perRow)
{
    return perRow > 0 ? index / perRow : 0;
}
inline std::int32_t cellColumn(std::int32_t index, std::int32_t perRow)
{
    return perRow > 0 ? index % perRow : index;
}
// Rows of `count` cells, the last one possibly short.
std::int32_t rowCountOf(std::int32_t count, std::int32_t perRow);

// The width of a cell in `column` of a row of `perRow` cells: the template width, or the equal
// share of the available width when the template is wider than the share (the last column takes
// the remainder).
std::int32_t touchedCellWidth(std::int32_t templateWidth, std::int32_t column, std::int32_t perRow,
                              std::int32_t availableWidth, bool horizontal);
// The x of a cell in `column`: its column's start, shifted by the anchor (1 centre, 2 right)
// within the content width.
std::int32_t touchedCellX(std::int32_t column, std::int32_t perRow, std::int32_t firstWidth, std::int32_t lastWidth,
                          std::int32_t contentWidth, std::int32_t anchor);

}  // namespace Poker::scl
