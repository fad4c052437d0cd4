/*
 * Runs one list control over either of two widgets, a graphics view or a hosted QML list. The mode
 * flag matters only when create() picks the widget; after that each operation finds its target by
 * casting object(), so at most one of view() and quickList() is non-null. Without a widget both
 * are null and the operations on them do nothing. Changing mode on a live control destroys the
 * widget and creates the other kind with the same parent, place, font, style and id.
 */
#include "scl/widget_touched_list_view.h"

#include <QPointer>
#include <QWidget>

#include "scl/qt_quick_list_view.h"
#include "scl/qt_touched_list_view.h"

namespace Poker::scl
{

CWidgetTouchedListView::CWidgetTouchedListView(ITouchedListViewEvents* events, bool showScrollBar)
    : CTouchedListViewImpl<CWidgetControl>(events, showScrollBar)
{
}

// Called here, while this class's members still exist; left to a base destructor, the override
// below would no longer be reached.
CWidgetTouchedListView::~CWidgetTouchedListView()
{
    // The view reads its owner while it goes.
    destroyWindow();
}

void CWidgetTouchedListView::destroyWindow()
{
    // The pointer is taken before the base call, after which object() may not give it. QPointer
    // turns null if the base has already deleted the widget, and deleting null does nothing, so
    // there is no double delete.
    const QPointer<QObject> retired = object();
    CTouchedListViewImpl<CWidgetControl>::destroyWindow();
    delete retired.data();
}

QtTouchedListView* CWidgetTouchedListView::view() const
{
    return qobject_cast<QtTouchedListView*>(object());
}

QtQuickListViewWidget* CWidgetTouchedListView::quickWidget() const
{
    return qobject_cast<QtQuickListViewWidget*>(object());
}

// Null both in graphics-view mode and before creation, which is why callers test it first and then
// fall through to view().
QtQuickListView* CWidgetTouchedListView::quickList() const
{
    const QtQuickListViewWidget* host = quickWidget();
    return host != nullptr ? host->listView() : nullptr;
}

void CWidgetTouchedListView::setQuickListMode(bool quick)
{
    if (quick == m_quickListMode)
        return;
    // Set before the validity check: without a widget the flag alone is enough, as the next
    // create() reads it. With one, create() below must already see the new mode.
    m_quickListMode = quick;
    if (!isValid())
        return;
    // Everything create() needs is copied out before destroyWindow(), since the old widget is gone
    // by the time it is used. If the QML list then fails to load, the control is left without a
    // widget.
    IWindow* parent = parentWindow(true);
    const CPosition position = currentPosition;
    const CFontDescription currentFont = font();
    const std::uint32_t style = styleWord();
    const std::int32_t id = controlId();
    destroyWindow();
    create(parent, position, currentFont, style, id);
}

void CWidgetTouchedListView::setUsePullToRefresh(bool use)
{
    // The base keeps the flag in both modes; only a live QML list goes on to receive it as a
    // property and reload its rows.
    ITouchedListView::setUsePullToRefresh(use);
    QtQuickListView* quick = quickList();
    if (quick == nullptr || !isValid())
        return;
    if (QObject* listView = quick->listViewItem())
        listView->setProperty("usePullToRefresh", use);
    refreshRows(-1);
}

void CWidgetTouchedListView::create(IWindow* parent, const CPosition& position, const CFontDescription& font,
                                    std::uint32_t style, std::int32_t id)
{
    // The state is taken before either widget is made, and attachControl() hands it to the one
    // chosen.
    CStateList state = saveState(style);
    QWidget* parentWidget = parent != nullptr ? qobject_cast<QWidget*>(parent->object()) : nullptr;
    if (m_quickListMode)
    {
        auto* quick = new QtQuickListViewWidget(this, parentWidget);
        // Tested before attachControl(), so a host without a list never becomes this control's
        // widget.
        if (!quick->hasList())
        {
            // The QML list did not load: no widget, every operation stays inert.
            delete quick;
            return;
        }
        attachControl(quick, id, state);
        createCommon(position, font);
        return;
    }
    auto* created = new QtTouchedListView(this, parentWidget);
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    attachControl(created, id, state);
    createCommon(position, font);
}

// Gives -1 when there is no widget, the same value that clearSelection() sends to the QML list for
// no selection.
std::int32_t CWidgetTouchedListView::selectedIndex() const
{
    if (const QtQuickListView* quick = quickList())
        return quick->selectedIndex();
    const QtTouchedListView* v = view();
    return v != nullptr ? v->selectedIndex() : -1;
}

void CWidgetTouchedListView::setSelectedIndex(std::int32_t index)
{
    if (QtQuickListView* quick = quickList())
    {
        quick->setSelectedIndex(index);
        return;
    }
    if (QtTouchedListView* v = view())
        v->setSelectedIndex(index);
}

void CWidgetTouchedListView::clearSelection()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->setSelectedIndex(-1);
        return;
    }
    if (QtTouchedListView* v = view())
        v->clearSelection();
}

void CWidgetTouchedListView::clearSelectionAnimated(std::int32_t postSelectedIndex)
{
    if (QtQuickListView* quick = quickList())
    {
        quick->clearSelectionAnimated(postSelectedIndex);
        return;
    }
    if (QtTouchedListView* v = view())
        v->clearSelectionAnimated(postSelectedIndex);
}

void CWidgetTouchedListView::clearSelectionDelayed()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->clearSelectionDelayed();
        return;
    }
    if (QtTouchedListView* v = view())
        v->clearSelectionDelayed();
}

void CWidgetTouchedListView::scrollToTop()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->scrollToTop();
        return;
    }
    if (QtTouchedListView* v = view())
        v->scrollToTop();
}

// The index counts only for the graphics view: refreshRows(3) passes 3 to it, but the QML list
// reloads whole whatever the index.
void CWidgetTouchedListView::refreshRows(std::int32_t index)
{
    if (QtQuickListView* quick = quickList())
    {
        quick->reload();
        return;
    }
    if (QtTouchedListView* v = view())
        v->refreshRows(index);
}

// The QML list has no separate load step, so loading and updating its background are the same
// call.
void CWidgetTouchedListView::loadBackground()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->updateBackground();
        return;
    }
    if (QtTouchedListView* v = view())
        v->createBackground();
}

void CWidgetTouchedListView::unloadBackground()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->clearBackground();
        return;
    }
    if (QtTouchedListView* v = view())
        v->removeBackground();
}

void CWidgetTouchedListView::updateBackground()
{
    if (QtQuickListView* quick = quickList())
    {
        quick->updateBackground();
        return;
    }
    if (QtTouchedListView* v = view())
        v->updateBackground();
}

// There is no early return between the two branches, here or in invalidate(), because at most one
// pointer is set. The QML list refreshes its visible rows for both calls, while the graphics view
// has its scene invalidated here and updated in invalidate().
void CWidgetTouchedListView::update()
{
    CTouchedListViewImpl<CWidgetControl>::update();
    if (QtQuickListView* quick = quickList())
        quick->refreshVisibleRows();
    if (QtTouchedListView* v = view())
        v->invalidateScene();
}

void CWidgetTouchedListView::invalidate()
{
    CTouchedListViewImpl<CWidgetControl>::invalidate();
    if (QtQuickListView* quick = quickList())
        quick->refreshVisibleRows();
    if (QtTouchedListView* v = view())
        v->updateScene();
}

}  // namespace Poker::scl
