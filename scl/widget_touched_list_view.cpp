#include "scl/widget_touched_list_view.h"

#include <QWidget>

#include "scl/qt_touched_list_view.h"

namespace Poker::scl
{

CWidgetTouchedListView::CWidgetTouchedListView(ITouchedListViewEvents* events, bool showScrollBar)
    : CTouchedListViewImpl<CWidgetControl>(events, showScrollBar)
{
}

CWidgetTouchedListView::~CWidgetTouchedListView()
{
    // The view reads its owner while it goes.
    destroyWindow();
}

QtTouchedListView* CWidgetTouchedListView::view() const
{
    return qobject_cast<QtTouchedListView*>(object());
}

void CWidgetTouchedListView::create(IWindow* parent, const CPosition& position, const CFontDescription& font,
                                    std::uint32_t style, std::int32_t id)
{
    CStateList state = saveState(style);
    QWidget* parentWidget = parent != nullptr ? qobject_cast<QWidget*>(parent->object()) : nullptr;
    auto* created = new QtTouchedListView(this, parentWidget);
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    attachControl(created, id, state);
    createCommon(position, font);
}

std::int32_t CWidgetTouchedListView::selectedIndex() const
{
    const QtTouchedListView* v = view();
    return v != nullptr ? v->selectedIndex() : -1;
}

void CWidgetTouchedListView::setSelectedIndex(std::int32_t index)
{
    if (QtTouchedListView* v = view())
        v->setSelectedIndex(index);
}

void CWidgetTouchedListView::clearSelection()
{
    if (QtTouchedListView* v = view())
        v->clearSelection();
}

void CWidgetTouchedListView::clearSelectionAnimated(std::int32_t postSelectedIndex)
{
    if (QtTouchedListView* v = view())
        v->clearSelectionAnimated(postSelectedIndex);
}

void CWidgetTouchedListView::clearSelectionDelayed()
{
    if (QtTouchedListView* v = view())
        v->clearSelectionDelayed();
}

void CWidgetTouchedListView::scrollToTop()
{
    if (QtTouchedListView* v = view())
        v->scrollToTop();
}

void CWidgetTouchedListView::refreshRows(std::int32_t index)
{
    if (QtTouchedListView* v = view())
        v->refreshRows(index);
}

void CWidgetTouchedListView::loadBackground()
{
    if (QtTouchedListView* v = view())
        v->createBackground();
}

void CWidgetTouchedListView::unloadBackground()
{
    if (QtTouchedListView* v = view())
        v->removeBackground();
}

void CWidgetTouchedListView::updateBackground()
{
    if (QtTouchedListView* v = view())
        v->updateBackground();
}

void CWidgetTouchedListView::update()
{
    CTouchedListViewImpl<CWidgetControl>::update();
    if (QtTouchedListView* v = view())
        v->invalidateScene();
}

void CWidgetTouchedListView::invalidate()
{
    CTouchedListViewImpl<CWidgetControl>::invalidate();
    if (QtTouchedListView* v = view())
        v->updateScene();
}

}  // namespace Poker::scl
