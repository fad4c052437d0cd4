#pragma once

#include <cstdint>

#include "scl/quick_control.h"
#include "scl/touched_list_view_impl.h"

namespace Poker::scl
{

class QtQuickListView;

// The list over Qt Quick: its driver QtQuickListView makes the QML list item and does the work;
// every operation is inert while the window is not valid.
class CQuickTouchedListView : public CTouchedListViewImpl<CQuickControl>
{
public:
    CQuickTouchedListView(ITouchedListViewEvents* events, bool showScrollBar);
    ~CQuickTouchedListView() override;

    void setUsePullToRefresh(bool use) override;
    void create(IWindow* parent, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    std::int32_t selectedIndex() const override;
    void setSelectedIndex(std::int32_t index) override;
    void clearSelection() override;
    void clearSelectionAnimated(std::int32_t postSelectedIndex) override;
    void clearSelectionDelayed() override;
    void scrollToTop() override;
    // Every refresh is a full reload, whatever the row.
    void refreshRows(std::int32_t index) override;
    void loadBackground() override;
    void unloadBackground() override;
    void updateBackground() override;
    void update() override;
    void invalidate() override;

    // The driver, or null before a successful create.
    QtQuickListView* listController() const;
};

}  // namespace Poker::scl
