#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lobby/filters/filter_combined_panel_base.h"

namespace Poker::forms
{

// The expandable filter bar of the cash-table list: the combined bar's game types and stakes,
// and two lists of its own that fold with them: the table sizes the server allows (with an any
// row once there are two or more) and the hide-full and hide-empty options. The sizes follow the
// rules configuration (notification 13); the lists repaint when a cash-table filter changed (64,
// 66). Qt Widgets only; GUI thread.
class CTablesFilterCombinedPanel : public CFilterCombinedPanelBase
{
public:
    static constexpr std::int32_t kTableSizeListId = 11001;
    static constexpr std::int32_t kHideOptionsListId = 11002;

    CTablesFilterCombinedPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               FilterChanged onFilterChanged, SizeChanged onSizeChanged);
    ~CTablesFilterCombinedPanel() override;

    // "/tables_filter_combined_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void updateFromFilter() override;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    // The seat count a row of the size list stands for (0 the any row); -1 past the end.
    std::int64_t tableSizeOfRow(std::int32_t row) const;
    const std::vector<std::uint32_t>& tableSizes() const noexcept { return m_tableSizes; }
    Poker::scl::CWidgetStatic* tableSizeCaption() const noexcept { return m_sizeCaption.get(); }
    Poker::scl::CWidgetTouchedListView* tableSizeList() const noexcept { return m_sizeList.get(); }
    Poker::scl::CWidgetStatic* hideOptionsCaption() const noexcept { return m_hideCaption.get(); }
    Poker::scl::CWidgetTouchedListView* hideOptionsList() const noexcept { return m_hideList.get(); }

protected:
    // 13 reads the sizes again; 13, 64 and 66 repaint the lists.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void readTableSizes();
    std::int32_t tableSizeRowCount() const;

    std::vector<std::uint32_t> m_tableSizes;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_sizeCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_sizeList;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_hideCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_hideList;
};

}  // namespace Poker::forms
