#pragma once

#include <cstdint>

#include "scl/touched_list_view_impl.h"
#include "scl/widget_control.h"

namespace Poker::scl
{

class QtQuickListView;
class QtQuickListViewWidget;
class QtTouchedListView;

// The list over Qt Widgets: a QtTouchedListView (a graphics view of cells) to which every list
// operation goes.
class CWidgetTouchedListView : public CTouchedListViewImpl<CWidgetControl>
{
public:
    CWidgetTouchedListView(ITouchedListViewEvents* events, bool showScrollBar);
    ~CWidgetTouchedListView() override;

    // The view reads its owner while it goes: it is deleted at once, with its owner still whole.
    void destroyWindow() override;

    void create(IWindow* parent, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    std::int32_t selectedIndex() const override;
    void setSelectedIndex(std::int32_t index) override;
    void clearSelection() override;
    void clearSelectionAnimated(std::int32_t postSelectedIndex) override;
    void clearSelectionDelayed() override;
    void scrollToTop() override;
    void refreshRows(std::int32_t index) override;
    void loadBackground() override;
    void unloadBackground() override;
    void updateBackground() override;
    void update() override;
    void invalidate() override;
    // In quick-list mode the pull-to-refresh flag also reaches the QML list.
    void setUsePullToRefresh(bool use) override;

    // Shows the list as the QML list in a QQuickWidget (true) or as the graphics view (false);
    // a created control is made again in place with its layouts, options and owner.
    void setQuickListMode(bool quick);
    bool quickListMode() const noexcept { return m_quickListMode; }

    // The graphics view, or null before create and in quick-list mode.
    QtTouchedListView* view() const;
    // The QML list's host and driver in quick-list mode, or null.
    QtQuickListViewWidget* quickWidget() const;
    QtQuickListView* quickList() const;

private:
    bool m_quickListMode = false;
};

}  // namespace Poker::scl
