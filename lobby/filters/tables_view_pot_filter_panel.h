#pragma once

#include <cstdint>
#include <memory>

#include "lobby/filters/view_filter_panel_base.h"

namespace Poker::utils
{
class TTFilterTables;
}

namespace Poker::forms
{

// The pot-type part of the cash-table view-filter dialog over a tables filter's
// "PotTypeAdvancedOption": for the Chinese-poker games ('N' and the open-face letters 'F', 'U',
// 'I', 'L', 'M') the scoring radios (none, 1-6 'O', 2-4 'T', 2-6 'W'), for every other game the
// pot-type radios (any, fixed 'F', no limit 'U', pot limit 'P'). The radios shown are the ones
// that are checked and read back. Posts nothing; qt Widgets only; GUI thread.
class CTablesViewPotFilterPanel : public CViewFilterPanelBase
{
public:
    CTablesViewPotFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::utils::TTFilterTables* filter, std::int32_t gameType,
                              const zad::base::CStringUtf8& node);
    ~CTablesViewPotFilterPanel() override;

    static bool isChineseLetter(std::int32_t gameType);

    void initDialog() override;
    void setupControls() override;
    zad::base::CStringUtf8 captionKey() const override;
    void apply() override;

    // Any, fixed, no limit, pot limit.
    Poker::scl::CWidgetCheckBox& potRadio(std::size_t index) const { return *m_pot[index]; }
    // None, 1-6, 2-4, 2-6.
    Poker::scl::CWidgetCheckBox& scoringRadio(std::size_t index) const { return *m_scoring[index]; }

private:
    std::vector<CRadioChoice> usedChoices() const;

    Poker::utils::TTFilterTables* tablesFilter() const;

    std::int32_t m_gameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_label;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_pot[4];
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_scoring[4];
};

}  // namespace Poker::forms
