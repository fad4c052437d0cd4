/*
 * Lets the player switch on a low-bet limit and pick its amount from the configured list, keeping
 * one edited amount per money type in m_edits. Choosing a money type loads its active stored limit
 * into that entry, and the list and check box are then filled from it. Control events write back
 * to the same entry and tell the owner. hasChanges compares the entries with the stored limits and
 * applyChanges turns them into requests. An amount of 0 means no limit throughout.
 */
#include "account/cash_table_limit_panel.h"

#include <vector>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CCashTableLimitPanel::CCashTableLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           std::int32_t moneyType, const CStringUtf8& nodePath)
    : CResponsibleGamingDialogPage(model, pump, nodePath)
{
    m_edits.max_load_factor(1.0f);
    m_check = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    m_caption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_combo = std::make_unique<Poker::scl::CWidgetComboBox>(static_cast<Poker::scl::IComboBoxEvents*>(this));
    // Comes after the controls are made, because the refill dereferences them once the window is
    // valid. Called from the constructor, it runs this class's version, never one of a derived
    // class.
    setMoneyType(moneyType);
}

CCashTableLimitPanel::~CCashTableLimitPanel() = default;

CStringUtf8 CCashTableLimitPanel::getCaptionText() const
{
    return getString("dlg.responsible-gaming.cash-table-limit.caption");
}

// A skin without one of these nodes leaves that control unset, so the other methods test isValid
// on each control before using it. The list is filled last, when the controls can take it.
void CCashTableLimitPanel::setupControls()
{
    CResponsibleGamingDialogPage::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (loader.hasNode(node + "/chk-limit"))
        loader.applyCheckBoxProperties(this, -1, node + "/chk-limit", 0,
                                       getString("dlg.responsible-gaming.cash-table-limit.chk-limit"), *m_check);
    if (loader.hasNode(node + "/lbl-limit-cap"))
        loader.applyStaticProperties(this, -1, node + "/lbl-limit-cap", 0,
                                     getString("dlg.responsible-gaming.cash-table-limit.lbl-limit-cap"), *m_caption);
    if (loader.hasNode(node + "/cmb-limit"))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-limit", 0, *m_combo);
    fillLimitList();
}

bool CCashTableLimitPanel::setMoneyType(std::int32_t moneyType)
{
    if (!CResponsibleGamingDialogPage::setMoneyType(moneyType))
        return false;
    if (useResponsibleGaming())
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(moneyType);
        if (stored.m_lowBetLimitNLPLActive)
            m_edits[moneyType] = stored.m_lowBetLimitNLPLAmount;
    }
    fillLimitList();
    return true;
}

void CCashTableLimitPanel::fillLimitList()
{
    if (!isValid())
        return;
    // edit() inserts a 0 entry for a money type not seen before, so this read also makes the type
    // part of hasChanges and applyChanges.
    const std::int64_t chosen = edit();
    if (m_combo->isValid())
    {
        m_combo->clear();
        m_combo->addItem(getString("dlg.responsible-gaming.cash-table-limit.list.all"), 0);
        std::vector<std::int64_t> lowBets;
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
            lowBets = model->miniConfig().get(&CMiniConfigValues::TableAllowedLowBets);
        std::int32_t selected = 0;
        const std::int32_t type = moneyType();
        // A low bet of 50 is listed with a high bet of 100 and carries 50 as its row data, the
        // value compared with the chosen amount. If 50 occurs twice, the first row is selected; an
        // amount not in the list leaves row 0 selected.
        for (std::int64_t lowBet : lowBets)
        {
            // Twice the low bet is the high bet; a configured amount past half the range has none.
            const std::int64_t high = lowBet > INT64_MAX / 2 || lowBet < INT64_MIN / 2 ? lowBet : lowBet * 2;
            m_combo->addItem(getStringWithArgs("dlg.responsible-gaming.cash-table-limit.list.item",
                                               moneyText(type, lowBet), moneyText(type, high),
                                               moneyText(type, lowBet)),
                             lowBet);
            if (chosen > 0 && chosen == lowBet && selected == 0)
                selected = m_combo->count() - 1;
        }
        m_combo->setCurrentIndex(selected);
    }
    if (m_check->isValid())
        m_check->setChecked(chosen > 0, false);
    updateCaption();
}

void CCashTableLimitPanel::updateCaption()
{
    CResponsibleGamingDialogPage::updateCaption();
    const bool on = m_check->isValid() && m_check->isChecked();
    if (m_caption->isValid())
        m_caption->setEnabled(on);
    if (m_combo->isValid())
        m_combo->setEnabled(on);
}

void CCashTableLimitPanel::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded("CCashTableLimitPanel::onCheck", [&] {
        if (box != m_check.get())
            return;
        // Clearing first covers an unticked box and a list with no selection. Ticking the box
        // takes the row still selected: a row with 200 gives a limit of 200, the first row gives
        // 0.
        std::int64_t& chosen = edit();
        chosen = 0;
        if (m_check->isChecked() && m_combo->isValid() && m_combo->currentIndex() >= 0)
        {
            chosen = m_combo->itemData(m_combo->currentIndex());
            if (chosen <= 0)
                chosen = 0;
        }
        updateCaption();
        notifyOwner();
    });
}

void CCashTableLimitPanel::onSelChange(Poker::scl::IComboBox* combo, std::int32_t index)
{
    zad::base::callGuarded("CCashTableLimitPanel::onSelChange", [&] {
        if (combo != m_combo.get())
            return;
        std::int64_t chosen = index >= 0 ? m_combo->itemData(index) : 0;
        edit() = chosen > 0 ? chosen : 0;
        notifyOwner();
    });
}

bool CCashTableLimitPanel::hasChanges() const
{
    if (!useResponsibleGaming())
        return false;
    for (const auto& entry : m_edits)
    {
        // With 200 stored and active, an entry of 200 is unchanged, 0 differs in the active flag
        // and 500 in the amount. An inactive stored limit counts as 0 whatever amount it holds.
        const Poker::CPlayerLimitsInfo stored = storedLimits(entry.first);
        const std::int64_t amount = stored.m_lowBetLimitNLPLActive ? stored.m_lowBetLimitNLPLAmount : 0;
        if ((entry.second > 0) != stored.m_lowBetLimitNLPLActive || entry.second != amount)
            return true;
    }
    return false;
}

// Returns -1 when the base fails, otherwise how many requests the manager answered with true; a
// non-negative result of the base is not added.
std::int32_t CCashTableLimitPanel::applyChanges()
{
    if (CResponsibleGamingDialogPage::applyChanges() < 0)
        return -1;
    Poker::cc::CAppManager* manager = app();
    if (!useResponsibleGaming() || manager == nullptr)
        return 0;
    std::int32_t sent = 0;
    for (const auto& entry : m_edits)
    {
        Poker::cc::CCoreAppManager::LimitChange change;
        change.active = entry.second > 0;
        change.moneyType = entry.first;
        change.value = entry.second > 0 ? entry.second : 0;
        // The cast goes through IPokerDialog to name the base that supplies the sink pointer.
        change.requester = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
        if (manager->changeNlplLowBetLimit(change))
            ++sent;
    }
    return sent;
}

}  // namespace Poker::forms
