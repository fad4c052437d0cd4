#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lobby/filters/filter_combined_panel_base.h"

namespace Poker::forms
{

// The expandable filter bar of the tournament list: the combined bar's game types and buy-in
// classes, and two check lists of its own that fold with them: the tournament kinds (the
// skin's "self-declared-types" of the kind list, else the default eight) and the seven
// tournament states. A click edits the lobby's tournaments filter at once, saves it, posts
// notification 65 and reports it as a deferred call; the lists repaint on 13 and 65. Qt Widgets
// only; GUI thread.
class CTournamentsFilterCombinedPanel : public CFilterCombinedPanelBase
{
public:
    static constexpr std::int32_t kSubTypeListId = 11001;
    static constexpr std::int32_t kStateListId = 11002;

    CTournamentsFilterCombinedPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    FilterChanged onFilterChanged, SizeChanged onSizeChanged);
    ~CTournamentsFilterCombinedPanel() override;

    // "/tournaments_filter_combined_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void updateFromFilter() override;
    // The captions follow their lists.
    void onSectionToggled(bool collapsed) override;

    // True while the kind list has a window.
    bool hasScheduledTypeSelector() const override;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    // The kind each row of the kind list stands for (0 all).
    const std::vector<std::int32_t>& subTypes() const noexcept { return m_subTypes; }
    // The state letter of a row of the state list (0 all); -1 past the end.
    static std::int32_t stateOfRow(std::int32_t row);
    Poker::scl::CWidgetStatic* subTypeCaption() const noexcept { return m_subTypeCaption.get(); }
    Poker::scl::CWidgetTouchedListView* subTypeList() const noexcept { return m_subTypeList.get(); }
    Poker::scl::CWidgetStatic* stateCaption() const noexcept { return m_stateCaption.get(); }
    Poker::scl::CWidgetTouchedListView* stateList() const noexcept { return m_stateList.get(); }

protected:
    // 13 and 65 repaint the lists.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void readSubTypes();

    std::vector<std::int32_t> m_subTypes;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_subTypeCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_subTypeList;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stateCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_stateList;
};

}  // namespace Poker::forms
