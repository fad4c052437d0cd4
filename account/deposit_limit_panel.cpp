/*
 * Keeps one editable record per money type (new limit, ban flag, text of the current limit) and
 * moves it between the stored player limits, the controls and the application manager. Switching
 * the money type loads the stored weekly limit into that type's record. A tick or keystroke then
 * writes the controls back into the record and lets the owner know. The change check and the
 * sending work from the records alone, so they also cover money types that are not on screen.
 */
#include "account/deposit_limit_panel.h"

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CDepositLimitPanel::CDepositLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       std::int32_t moneyType, const CStringUtf8& nodePath)
    : CResponsibleGamingDialogPage(model, pump, nodePath)
{
    m_edits.max_load_factor(1.0f);
    m_currentCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_currentValue = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_newCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_newLimit = std::make_unique<Poker::scl::CWidgetEdit>(static_cast<Poker::scl::IEditEvents*>(this), false);
    m_ban = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    // During construction this virtual call runs this class's version, and it comes after the
    // controls exist because it ends by showing the record in them.
    setMoneyType(moneyType);
}

CDepositLimitPanel::~CDepositLimitPanel() = default;

CStringUtf8 CDepositLimitPanel::getCaptionText() const
{
    return getString("dlg.responsible-gaming.deposit-limit.caption");
}

void CDepositLimitPanel::setupControls()
{
    CResponsibleGamingDialogPage::setupControls();
    applyPageLabel(-1, "/lbl-current-limit", "dlg.responsible-gaming.deposit-limit.lbl-current-limit",
                   *m_currentCaption);
    applyPageLabel(kCurrentLimitId, "/lbl-current-limit-value", nullptr, *m_currentValue);
    applyPageLabel(-1, "/lbl-new-limit", "dlg.responsible-gaming.deposit-limit.lbl-new-limit", *m_newCaption);
    applyAmountEdit(kNewLimitId, "/edt-new-limit-value", *m_newLimit);
    applyPageCheckBox(kBanId, "/chk-limit", 0, "dlg.responsible-gaming.deposit-limit.chk-limit", *m_ban);
    showEdits();
}

bool CDepositLimitPanel::setMoneyType(std::int32_t type)
{
    // The switch comes first because record() looks up moneyType(); a refused switch leaves the
    // records untouched.
    if (!switchMoneyType(type))
        return false;
    Record& edits = record();
    if (useResponsibleGaming())
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(type);
        // Three stored states: active with an amount is a limit, active with a zero amount is a
        // ban, inactive is no limit. An active 500 fills the edit and the current text, while an
        // active 0 only ticks the ban.
        if (stored.m_weeklyDepositLimitActive && stored.m_weeklyDepositLimitAmount > 0)
        {
            edits.ban = false;
            edits.newLimit = amountToUnits(type, stored.m_weeklyDepositLimitAmount);
            edits.currentText = moneyText(type, stored.m_weeklyDepositLimitAmount);
        }
        else if (stored.m_weeklyDepositLimitActive)
        {
            edits.ban = true;
            edits.currentText = getString("dlg.responsible-gaming.deposit-limit.lbl-current-limit-val-ban");
        }
        else
            edits.currentText = getString("dlg.responsible-gaming.deposit-limit.lbl-current-limit-val-none");
    }
    showEdits();
    return true;
}

bool CDepositLimitPanel::readNewLimit(bool report)
{
    auto* edit = dynamic_cast<Poker::scl::CWidgetEdit*>(findChildById(kNewLimitId));
    // Without an amount edit in the window there is nothing to read, so the record's amount stands
    // and the result is success.
    return edit == nullptr || readUnits(*edit, record().newLimit, report);
}

bool CDepositLimitPanel::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    Record& edits = record();
    if (!save)
    {
        if (auto* label = dynamic_cast<Poker::scl::CWidgetStatic*>(findChildById(kCurrentLimitId)))
            label->setText(edits.currentText);
    }
    if (auto* box = dynamic_cast<Poker::scl::CWidgetCheckBox*>(findChildById(kBanId)))
    {
        if (save)
            edits.ban = box->isChecked();
        else
            box->setChecked(edits.ban, false);
    }
    // A ban needs no amount, so whatever the edit holds, even unreadable text, cannot hold up the
    // save.
    if (save && edits.ban)
        return true;
    if (!save)
    {
        if (auto* edit = dynamic_cast<Poker::scl::CWidgetEdit*>(findChildById(kNewLimitId)))
            edit->setText(unitsText(edits.newLimit));
        return true;
    }
    return readNewLimit(true);
}

void CDepositLimitPanel::updateCaption()
{
    CResponsibleGamingDialogPage::updateCaption();
    if (m_newLimit->isValid())
        m_newLimit->setEnabled(!record().ban);
}

void CDepositLimitPanel::onCheck(Poker::scl::ICheckBox*)
{
    followControls("CDepositLimitPanel::onCheck");
}

void CDepositLimitPanel::onChange(Poker::scl::IEdit*)
{
    followControls("CDepositLimitPanel::onChange");
}

void CDepositLimitPanel::followControls(const char* where)
{
    zad::base::callGuarded(where, [this] {
        // Until the check box is valid its state says nothing, and reading it would overwrite the
        // ban loaded from the stored limits.
        if (!m_ban->isValid())
            return;
        // While typing, a text that does not read yet waits for Send to be reported.
        record().ban = m_ban->isChecked();
        if (!record().ban)
            readNewLimit(false);
        // Must follow the write to the record: updateCaption() enables the amount edit from
        // record().ban, not from the check box.
        updateCaption();
        notifyOwner();
    });
}

// Compares each record with its stored limit in stored money amounts, not currency units. With a
// stored limit of 500, an entered 500 is no change, 300 is one, and a tick of the ban is one
// because a stored ban has amount 0. Clearing both the ban and the amount shows up as a difference
// in the active flag.
bool CDepositLimitPanel::hasChanges() const
{
    if (!useResponsibleGaming())
        return false;
    for (const auto& entry : m_edits)
    {
        const Record& r = entry.second;
        const Poker::CPlayerLimitsInfo s = storedLimits(entry.first);
        const std::int64_t amount = unitsToAmountOrMax(entry.first, r.newLimit);
        const bool active = r.ban || amount > 0;
        if (active != s.m_weeklyDepositLimitActive)
            return true;
        if (!active)
            continue;
        if (!r.ban && amount != s.m_weeklyDepositLimitAmount)
            return true;
        if (r.ban && s.m_weeklyDepositLimitAmount > 0)
            return true;
    }
    return false;
}

std::int32_t CDepositLimitPanel::applyChanges()
{
    // Each record becomes one request: a ban is active with value 0, an amount is active with that
    // value, and neither is inactive with value 0, which lifts the limit. The result counts the
    // requests for which the manager returned true.
    return sendLimitChanges([this](Poker::cc::CAppManager& manager, void* requester) {
        std::int32_t sent = 0;
        for (const auto& entry : m_edits)
        {
            const Record& r = entry.second;
            const std::int64_t amount = unitsToAmountOrMax(entry.first, r.newLimit);
            Poker::cc::CCoreAppManager::LimitChange change{r.ban || amount > 0, entry.first, 0, requester};
            if (change.active && !r.ban)
                change.value = amount;
            if (manager.changeWeeklyDepositLimit(change))
                ++sent;
        }
        return sent;
    });
}

}  // namespace Poker::forms
