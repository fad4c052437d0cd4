#pragma once

#include <cstdint>

#include "scl/touched_list_view_impl.h"
#include "scl/widget_control.h"

namespace Poker::scl
{

class QtTouchedListView;

// The list over Qt Widgets: a QtTouchedListView (a graphics view of cells) to which every list
// operation goes.
class CWidgetTouchedListView : public CTouchedListViewImpl<CWidgetControl>
{
public:
    CWidgetTouchedListView(ITouchedListViewEvents* events, bool showScrollBar);
    ~CWidgetTouchedListView() override;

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

    // The graphics view, or null before create.
    QtTouchedListView* view() const;
};

}  // namespace Poker::scl
