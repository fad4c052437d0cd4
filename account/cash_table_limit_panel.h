#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "account/responsible_gaming_dialog_page.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The cash-table page of the responsible gaming dialog (node "/cash-table-limit-panel"): the
// highest low bet of the cash tables the player may sit at, chosen from the room's list of low
// bets, per money type (limit operation 3). GUI thread.
class CCashTableLimitPanel : public CResponsibleGamingDialogPage,
                             public Poker::scl::IComboBoxEvents,
                             public Poker::scl::ICheckBoxEvents
{
public:
    CCashTableLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         std::int32_t moneyType, const zad::base::CStringUtf8& nodePath);
    ~CCashTableLimitPanel() override;

    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.responsible-gaming.cash-table-limit."; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void updateCaption() override;
    bool setMoneyType(std::int32_t moneyType) override;
    bool hasChanges() const override;
    std::int32_t applyChanges() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    Poker::scl::CWidgetCheckBox* limitCheck() const noexcept { return m_check.get(); }
    Poker::scl::CWidgetComboBox* limitCombo() const noexcept { return m_combo.get(); }
    // The chosen low bet of each money type shown (0: no limit).
    const std::unordered_map<std::int32_t, std::int64_t>& edits() const noexcept { return m_edits; }

private:
    void fillLimitList();
    std::int64_t& edit() { return m_edits[moneyType()]; }

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_check;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_caption;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_combo;
    std::unordered_map<std::int32_t, std::int64_t> m_edits{8};
};

}  // namespace Poker::forms
