/*
 * Puts a touch list behind the toolkit's window interface and passes its operations on to a
 * QtQuickListView driver. create() makes that driver, hands it to the helper slot and attaches the
 * QML item it built; later calls find it again through listController(), so no second pointer is
 * stored here. Selection, scrolling and background calls go straight through. refreshRows()
 * reloads the list, while update() and invalidate() run the base first and then refresh just the
 * visible rows.
 */
#include "scl/quick_touched_list_view.h"

#include <memory>

#include <QQuickItem>

#include "scl/qt_quick_list_view.h"

namespace Poker::scl
{

CQuickTouchedListView::CQuickTouchedListView(ITouchedListViewEvents* events, bool showScrollBar)
    : CTouchedListViewImpl<CQuickControl>(events, showScrollBar)
{
}

CQuickTouchedListView::~CQuickTouchedListView()
{
    // The driver reads its owner while it goes.
    destroyWindow();
}

// Null while no helper is set or the helper is of another type, so callers test the result before
// use.
QtQuickListView* CQuickTouchedListView::listController() const
{
    return qobject_cast<QtQuickListView*>(helper());
}

void CQuickTouchedListView::create(IWindow* parent, const CPosition& position, const CFontDescription& font,
                                   std::uint32_t style, std::int32_t id)
{
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickListView>(this, this);
    // Borrowed: the helper slot owns the driver from the next line on, and this pointer is good
    // only until setHelper() replaces it.
    QtQuickListView* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parent != nullptr ? parent->object() : nullptr))
    {
        // Without an item the driver is dropped too, so listController() is null again and the
        // control stays unbound.
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    createCommon(position, font);
}

void CQuickTouchedListView::setUsePullToRefresh(bool use)
{
    // The base gets the flag even when there is no item; only the property write and the reload
    // below need one.
    ITouchedListView::setUsePullToRefresh(use);
    QtQuickListView* controller = listController();
    if (!isValid() || controller == nullptr)
        return;
    if (QQuickItem* listView = controller->listViewItem())
        listView->setProperty("usePullToRefresh", use);
    refreshRows(-1);
}

std::int32_t CQuickTouchedListView::selectedIndex() const
{
    const QtQuickListView* controller = listController();
    return isValid() && controller != nullptr ? controller->selectedIndex() : -1;
}

void CQuickTouchedListView::setSelectedIndex(std::int32_t index)
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->setSelectedIndex(index);
}

void CQuickTouchedListView::clearSelection()
{
    // -1 is also what selectedIndex() answers without a valid list, so callers meet one value for
    // "no row".
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->setSelectedIndex(-1);
}

void CQuickTouchedListView::clearSelectionAnimated(std::int32_t postSelectedIndex)
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->clearSelectionAnimated(postSelectedIndex);
}

void CQuickTouchedListView::clearSelectionDelayed()
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->clearSelectionDelayed();
}

void CQuickTouchedListView::scrollToTop()
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->scrollToTop();
}

void CQuickTouchedListView::refreshRows(std::int32_t)
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->reload();
}

void CQuickTouchedListView::loadBackground()
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->updateBackground();
}

void CQuickTouchedListView::unloadBackground()
{
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->clearBackground();
}

void CQuickTouchedListView::updateBackground()
{
    loadBackground();
}

void CQuickTouchedListView::update()
{
    // The rows are refreshed after the base, and not through refreshRows(), which would reload the
    // list on each update.
    CTouchedListViewImpl<CQuickControl>::update();
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->refreshVisibleRows();
}

void CQuickTouchedListView::invalidate()
{
    CTouchedListViewImpl<CQuickControl>::invalidate();
    if (QtQuickListView* controller = listController(); controller != nullptr && isValid())
        controller->refreshVisibleRows();
}

}  // namespace Poker::scl
