/*
 * Holds the part of the touch list that does not depend on a back end: the named cell and header
 * layouts, the options, and the arithmetic that places cells in rows. Layouts are looked up by
 * name, created on demand, and scaled from a saved design copy, so saveDesign has to precede
 * applyResizer. Before a cell is shown, prepareCellData turns its layout into default contents.
 * The owner's counts pass through the bounded functions, which also cope with a null receiver.
 * Option changes end in refreshRows(-1), and only once the list window is valid.
 */
#include "scl/touched_list_view.h"

#include <algorithm>

#include "scl/colour_word.h"
#include "scl/int_clamp.h"
#include "scl/resizer.h"
#include "scl/quick_touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

const char* const kCellItemNames[] = {"leftImage", "leftText", "leftSubText", "rightImage", "rightText", "rightSubText"};
const char* const kHeaderItemNames[] = {"text", "rightImage", "rightText", "rightSubText"};

// Linear search where the first match wins. The decltype return gives a const pointer for a const
// vector. The pointer goes into the vector itself, so appending an item may invalidate it.
template <typename Items>
auto findItem(Items& items, const CStringUtf8& name) -> decltype(&items.front())
{
    for (auto& item : items)
    {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// A replacement overwrites the whole item, including its font, pictures and design position;
// nothing of the old one is merged.
template <typename Layout>
void setLayoutItem(Layout& layout, const CTouchedListViewItemLayout& item)
{
    if (item.name.empty())
        return;
    if (CTouchedListViewItemLayout* existing = findItem(layout.items, item.name))
        *existing = item;
    else
        layout.items.push_back(item);
}

// Scaling starts from the design position and design point size, never from the last result, so
// repeated resizes do not accumulate rounding. Position and font carry separate policies, hence
// the second setPolicy; the resizer is left with the last item's font policy.
void scaleItems(std::vector<CTouchedListViewItemLayout>& items, CResizer& resizer, bool alt)
{
    for (CTouchedListViewItemLayout& item : items)
    {
        resizer.setPolicy(alt ? item.altResizePolicy : item.resizePolicy);
        item.position = item.designPosition;
        resizer.scaleRect(item.position);
        resizer.setPolicy(alt ? item.font.altResizePolicy() : item.font.resizePolicy());
        item.font.setPointSize(resizer.scaleFontSize(item.font.designPointSize()));
    }
}

CTouchedListViewSubCell defaultCellLayout(const CStringUtf8& name)
{
    CTouchedListViewSubCell layout;
    layout.name = name;
    for (const char* itemName : kCellItemNames)
    {
        CTouchedListViewItemLayout item;
        item.name = CStringUtf8(itemName);
        layout.items.push_back(item);
    }
    return layout;
}

CTouchedListViewHeaderSubCell defaultHeaderLayout(const CStringUtf8& name)
{
    CTouchedListViewHeaderSubCell layout;
    layout.name = name;
    for (const char* itemName : kHeaderItemNames)
    {
        CTouchedListViewItemLayout item;
        item.name = CStringUtf8(itemName);
        layout.items.push_back(item);
    }
    return layout;
}

// Requires a non-empty `layouts`, because front() is used unchecked. On a new list, asking for "a"
// renames the unnamed first layout and keeps its items, then asking for "b" appends a default
// layout. From then on the empty name yields "a".
template <typename Layouts, typename Make>
auto& lookUpOrAdd(Layouts& layouts, const CStringUtf8& name, Make make)
{
    for (auto& layout : layouts)
    {
        if (layout.name == name)
            return layout;
    }
    if (name.empty())
        return layouts.front();
    if (layouts.front().name.empty())
    {
        layouts.front().name = name;
        return layouts.front();
    }
    // Appending may reallocate the vector, so references handed out by earlier calls must not be
    // kept across a lookup that can add.
    layouts.push_back(make(name));
    return layouts.back();
}

}  // namespace

// The standard items exist from the start, so item() finds them even before a layout is applied.
// prepareCellData later replaces them with the layout's own items, and a name the layout lacks
// then gives null.
CTouchedListViewCellData::CTouchedListViewCellData()
{
    for (const char* name : kCellItemNames)
    {
        CTouchedListViewCellItem item;
        item.name = CStringUtf8(name);
        items.push_back(item);
    }
}

CTouchedListViewCellItem* CTouchedListViewCellData::item(const CStringUtf8& name)
{
    return findItem(items, name);
}

CTouchedListViewHeaderCellData::CTouchedListViewHeaderCellData()
{
    for (const char* name : kHeaderItemNames)
    {
        CTouchedListViewCellItem item;
        item.name = CStringUtf8(name);
        items.push_back(item);
    }
}

CTouchedListViewCellItem* CTouchedListViewHeaderCellData::item(const CStringUtf8& name)
{
    return findItem(items, name);
}

CTouchedListViewItemLayout* CTouchedListViewSubCell::item(const CStringUtf8& itemName)
{
    return findItem(items, itemName);
}

void CTouchedListViewSubCell::setItem(const CTouchedListViewItemLayout& item)
{
    setLayoutItem(*this, item);
}

// Can be repeated for every new scale, since size, centre and items are all recomputed from their
// design values.
void CTouchedListViewSubCell::applyResizer(CResizer& resizer, bool alt)
{
    resizer.setPolicy(alt ? altResizePolicy : resizePolicy);
    size = designSize;
    resizer.scaleSize(size);
    // Only the exact pair (-666, -666) means "centre of the cell" and must stay unscaled, or it
    // would turn into an ordinary point. A centre such as (-666, 10) is scaled.
    if (designWidgetCenter.x != -666 || designWidgetCenter.y != -666)
    {
        widgetCenter = designWidgetCenter;
        resizer.scalePoint(widgetCenter);
    }
    scaleItems(items, resizer, alt);
}

// Takes the current geometry as the unscaled reference. Calling it after applyResizer would make
// the scaled values the new design, and the next scaling would be applied on top of them. Fonts
// are not touched here.
void CTouchedListViewSubCell::saveDesign()
{
    designSize = size;
    designWidgetCenter = widgetCenter;
    for (CTouchedListViewItemLayout& item : items)
        item.designPosition = item.position;
}

CTouchedListViewItemLayout* CTouchedListViewHeaderSubCell::item(const CStringUtf8& itemName)
{
    return findItem(items, itemName);
}

void CTouchedListViewHeaderSubCell::setItem(const CTouchedListViewItemLayout& item)
{
    setLayoutItem(*this, item);
}

// Same scheme as for a cell, without a widget centre.
void CTouchedListViewHeaderSubCell::applyResizer(CResizer& resizer, bool alt)
{
    resizer.setPolicy(alt ? altResizePolicy : resizePolicy);
    size = designSize;
    resizer.scaleSize(size);
    scaleItems(items, resizer, alt);
}

void CTouchedListViewHeaderSubCell::saveDesign()
{
    designSize = size;
    for (CTouchedListViewItemLayout& item : items)
        item.designPosition = item.position;
}

ITouchedListViewEvents::~ITouchedListViewEvents() = default;

std::int32_t ITouchedListViewEvents::getSubCellCount(ITouchedListView*)
{
    return 1;
}

// An empty name leads findCellLayout to the unnamed layout, or to the first one when all are
// named.
CStringUtf8 ITouchedListViewEvents::getCellLayoutName(ITouchedListView*, std::int32_t, std::int32_t)
{
    return CStringUtf8();
}

void ITouchedListViewEvents::fillCell(ITouchedListView*, std::int32_t, std::int32_t, bool, CTouchedListViewCellData&) {}
void ITouchedListViewEvents::onSelChange(ITouchedListView*, std::int32_t, std::int32_t) {}
void ITouchedListViewEvents::onCellClick(ITouchedListView*, std::int32_t, std::int32_t, const CPoint&) {}

bool ITouchedListViewEvents::onCellTapAndHold(ITouchedListView*, std::int32_t, std::int32_t, const CPoint&)
{
    return false;
}

bool ITouchedListViewEvents::hasHeader(ITouchedListView*)
{
    return false;
}

CStringUtf8 ITouchedListViewEvents::getHeaderCellLayoutName(ITouchedListView*, std::int32_t)
{
    return CStringUtf8();
}

void ITouchedListViewEvents::fillHeaderCell(ITouchedListView*, std::int32_t, CTouchedListViewHeaderCellData&) {}
void ITouchedListViewEvents::onHeaderCellClick(ITouchedListView*, std::int32_t) {}
void ITouchedListViewEvents::onRefreshBegin(ITouchedListView*) {}
void ITouchedListViewEvents::onRefreshEnd(ITouchedListView*) {}
void ITouchedListViewEvents::onPullToRefresh(ITouchedListView*) {}

ITouchedListView* ITouchedListView::createInstance(std::int32_t kind, ITouchedListViewEvents* events, bool showScrollBar)
{
    if (kind == 0)
        return new CWidgetTouchedListView(events, showScrollBar);
    if (kind == 1)
        return new CQuickTouchedListView(events, showScrollBar);
    return nullptr;
}

void ITouchedListView::setInsets(std::int32_t top, std::int32_t bottom)
{
    m_topInset = top;
    m_bottomInset = bottom;
    refresh();
}

// Seeds both tables with one unnamed layout. The lookups rely on this: they fall back to front()
// without checking for an empty vector.
ITouchedListView::ITouchedListView(ITouchedListViewEvents* events, bool showScrollBar)
    : m_events(events), m_showScrollBar(showScrollBar)
{
    m_cellLayouts.push_back(defaultCellLayout(CStringUtf8()));
    m_headerLayouts.push_back(defaultHeaderLayout(CStringUtf8()));
}

ITouchedListView::~ITouchedListView() = default;

void ITouchedListView::unloadImages()
{
    CControlBitmap::unloadImages();
    unloadBackground();
}

void ITouchedListView::reloadImages()
{
    CControlBitmap::reloadImages();
    loadBackground();
}

// A list object exists before its window does; until the window is valid, option setters just
// store their value.
bool ITouchedListView::isCreated() const
{
    const IWindow* window = listWindow();
    return window != nullptr && window->isValid();
}

void ITouchedListView::setShowScrollBar(bool show)
{
    if (show == m_showScrollBar)
        return;
    m_showScrollBar = show;
    if (isCreated())
        refreshRows(-1);
}

void ITouchedListView::setHorizontal(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    if (isCreated())
        refreshRows(-1);
}

// The indices are stored unchecked. The position is updated first because the content size may
// come from the chosen background picture, and the background is refreshed after that. The cast
// gives null for a missing window or one that is not a control, and the position step is then
// skipped.
void ITouchedListView::setBackgroundCell(std::int32_t column, std::int32_t row)
{
    m_backgroundColumn = column;
    m_backgroundRow = row;
    if (auto* control = dynamic_cast<IControl*>(listWindow()))
        control->updatePosition();
    updateBackground();
}

void ITouchedListView::refresh()
{
    if (isCreated())
        refreshRows(-1);
}

CTouchedListViewSubCell& ITouchedListView::cellLayout(const CStringUtf8& name)
{
    return lookUpOrAdd(m_cellLayouts, name, defaultCellLayout);
}

// Read-only counterpart of cellLayout: an unknown name neither renames nor appends, so references
// to layouts stay valid.
const CTouchedListViewSubCell& ITouchedListView::findCellLayout(const CStringUtf8& name) const
{
    for (const CTouchedListViewSubCell& layout : m_cellLayouts)
    {
        if (layout.name == name)
            return layout;
    }
    return m_cellLayouts.front();
}

bool ITouchedListView::hasCellLayout(const CStringUtf8& name) const
{
    return std::any_of(m_cellLayouts.begin(), m_cellLayouts.end(),
                       [&](const CTouchedListViewSubCell& layout) { return layout.name == name; });
}

std::vector<CStringUtf8> ITouchedListView::cellLayoutNames() const
{
    std::vector<CStringUtf8> names;
    for (const CTouchedListViewSubCell& layout : m_cellLayouts)
        names.push_back(layout.name);
    return names;
}

CTouchedListViewHeaderSubCell& ITouchedListView::headerCellLayout(const CStringUtf8& name)
{
    return lookUpOrAdd(m_headerLayouts, name, defaultHeaderLayout);
}

const CTouchedListViewHeaderSubCell& ITouchedListView::findHeaderCellLayout(const CStringUtf8& name) const
{
    for (const CTouchedListViewHeaderSubCell& layout : m_headerLayouts)
    {
        if (layout.name == name)
            return layout;
    }
    return m_headerLayouts.front();
}

std::int32_t ITouchedListView::boundedCellCount()
{
    if (m_events == nullptr)
        return 0;
    return std::max(0, m_events->getCellCount(this));
}

// At least 1 even without a receiver, so the result can be used as a divisor.
std::int32_t ITouchedListView::boundedSubCellCount()
{
    if (m_events == nullptr)
        return 1;
    return std::max(1, m_events->getSubCellCount(this));
}

// Rebuilds the items and the background colour only; the background picture, `extra` and `control`
// keep what the caller had in them.
void ITouchedListView::prepareCellData(const CTouchedListViewSubCell& layout, bool selected,
                                       CTouchedListViewCellData& data)
{
    data.items.clear();
    // The top byte of the colour word is its opacity: 0x00FF0000 counts as unset and each item
    // keeps its font colour, while 0xFFFF0000 overrides them all.
    const bool selectedColour = selected && (layout.selectedTextColor >> 24) != 0;
    for (const CTouchedListViewItemLayout& itemLayout : layout.items)
    {
        CTouchedListViewCellItem item;
        item.name = itemLayout.name;
        item.color = selectedColour ? layout.selectedTextColor : colourWord(itemLayout.font.color());
        if (!itemLayout.images.isEmpty())
        {
            // A picture grid with a single row serves both states, so a selected cell stays on row
            // 0 instead of reading past the grid.
            const std::int32_t row = selected && itemLayout.images.rows() > 1 ? 1 : 0;
            item.image = itemLayout.images.at(0, row);
        }
        item.text = itemLayout.text;
        data.items.push_back(std::move(item));
    }
    data.backgroundColor = selected ? layout.selectedBackgroundColor : layout.backgroundColor;
}

void ITouchedListView::prepareHeaderCellData(const CTouchedListViewHeaderSubCell& layout,
                                             CTouchedListViewHeaderCellData& data)
{
    data.items.clear();
    for (const CTouchedListViewItemLayout& itemLayout : layout.items)
    {
        CTouchedListViewCellItem item;
        item.name = itemLayout.name;
        item.color = colourWord(itemLayout.font.color());
        if (!itemLayout.images.isEmpty())
            item.image = itemLayout.images.at(0, 0);
        item.text = itemLayout.text;
        data.items.push_back(std::move(item));
    }
    data.backgroundColor = layout.backgroundColor;
}

// Rounds up: 7 cells at 3 per row give (7 + 2) / 3 = 3 rows. The sum is 64-bit because a count
// near the int32 maximum would overflow, and a `perRow` below 1 is treated as 1.
std::int32_t rowCountOf(std::int32_t count, std::int32_t perRow)
{
    if (count <= 0)
        return 0;
    const std::int64_t n = std::max(1, perRow);
    return static_cast<std::int32_t>((std::int64_t{count} + n - 1) / n);
}

// With a template of 200, 3 per row and 500 available, the share is 166: columns 0 and 1 get 166
// and column 2 gets 500 - 332 = 168, so no pixels are lost to the division. With a template of 150
// every column stays at 150.
std::int32_t touchedCellWidth(std::int32_t templateWidth, std::int32_t column, std::int32_t perRow,
                              std::int32_t availableWidth, bool horizontal)
{
    if (perRow <= 1 || horizontal)
        return templateWidth;
    const std::int32_t share = availableWidth / perRow;
    if (share >= templateWidth)
        return templateWidth;
    if (column < perRow - 1)
        return share;
    return clampToInt(std::int64_t{availableWidth} - std::int64_t{column} * share);
}

// The last column's width is passed separately because it may carry the remainder. For 3 cells of
// 100 in a content width of 400, `rest` is 100: anchor 1 puts them at 50, 150 and 250, anchor 2 at
// 100, 200 and 300. Any other non-zero anchor acts like 2. A row wider than the content makes
// `rest` negative and shifts the cells left.
std::int32_t touchedCellX(std::int32_t column, std::int32_t perRow, std::int32_t firstWidth, std::int32_t lastWidth,
                          std::int32_t contentWidth, std::int32_t anchor)
{
    std::int64_t x = std::int64_t{column} * firstWidth;
    if (perRow > 1 && anchor != 0)
    {
        const std::int64_t rest = std::int64_t{contentWidth} - lastWidth - std::int64_t{firstWidth} * (perRow - 1);
        x += anchor == 1 ? rest / 2 : rest;
    }
    return clampToInt(x);
}

}  // namespace Poker::scl
