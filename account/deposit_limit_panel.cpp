#include "account/deposit_limit_panel.h"

#include <exception>
#include <string>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/number_text.h"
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
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const auto label = [&](std::int32_t id, const char* name, const char* key, Poker::scl::CWidgetStatic& made) {
        if (loader.hasNode(node + name))
            loader.applyStaticProperties(this, id, node + name, 0, key != nullptr ? getString(key) : CStringUtf8(),
                                         made);
    };
    label(-1, "/lbl-current-limit", "dlg.responsible-gaming.deposit-limit.lbl-current-limit", *m_currentCaption);
    label(kCurrentLimitId, "/lbl-current-limit-value", nullptr, *m_currentValue);
    label(-1, "/lbl-new-limit", "dlg.responsible-gaming.deposit-limit.lbl-new-limit", *m_newCaption);
    if (loader.hasNode(node + "/edt-new-limit-value"))
    {
        loader.applyEditProperties(this, kNewLimitId, node + "/edt-new-limit-value", 0, CStringUtf8(), *m_newLimit);
        m_newLimit->setDoubleValidator(true, languageName(), 2);
    }
    if (loader.hasNode(node + "/chk-limit"))
        loader.applyCheckBoxProperties(this, kBanId, node + "/chk-limit", 0,
                                       getString("dlg.responsible-gaming.deposit-limit.chk-limit"), *m_ban);
    if (isValid())
    {
        exchangeDialogData(false);
        updateCaption();
    }
}

bool CDepositLimitPanel::setMoneyType(std::int32_t type)
{
    if (type != moneyType() && isValid())
        exchangeDialogData(true);
    if (!CResponsibleGamingDialogPage::setMoneyType(type))
        return false;
    Record& edits = record();
    if (useResponsibleGaming())
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(type);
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
    if (isValid())
    {
        exchangeDialogData(false);
        updateCaption();
    }
    return true;
}

bool CDepositLimitPanel::readNewLimit(bool report)
{
    auto* edit = dynamic_cast<Poker::scl::CWidgetEdit*>(findChildById(kNewLimitId));
    if (edit == nullptr)
        return true;
    try
    {
        const double read = Poker::scl::strToFloat(std::string(edit->text().c_str()));
        std::int64_t amount = 0;
        if (unitsToAmount(moneyType(), read, amount))
        {
            record().newLimit = read;
            return true;
        }
        if (read > 0)
        {
            if (report)
                reportAmountTooLarge(kNewLimitId);
            return false;
        }
    }
    catch (const std::exception&)
    {
    }
    if (report)
        reportInvalidValue(kNewLimitId);
    return false;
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
    zad::base::callGuarded("CDepositLimitPanel::onCheck", [this] {
        if (!m_ban->isValid())
            return;
        record().ban = m_ban->isChecked();
        if (!record().ban)
            readNewLimit(false);
        updateCaption();
        notifyOwner();
    });
}

void CDepositLimitPanel::onChange(Poker::scl::IEdit*)
{
    zad::base::callGuarded("CDepositLimitPanel::onChange", [this] {
        if (!m_ban->isValid())
            return;
        // While typing, a text that does not read yet waits for Send to be reported.
        record().ban = m_ban->isChecked();
        if (!record().ban)
            readNewLimit(false);
        updateCaption();
        notifyOwner();
    });
}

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
    if (CResponsibleGamingDialogPage::applyChanges() < 0)
        return -1;
    Poker::cc::CAppManager* manager = app();
    if (!useResponsibleGaming() || manager == nullptr)
        return 0;
    void* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
    std::int32_t sent = 0;
    for (const auto& entry : m_edits)
    {
        const Record& r = entry.second;
        const std::int64_t amount = unitsToAmountOrMax(entry.first, r.newLimit);
        Poker::cc::CCoreAppManager::LimitChange change{r.ban || amount > 0, entry.first, 0, requester};
        if (change.active && !r.ban)
            change.value = amount;
        if (manager->changeWeeklyDepositLimit(change))
            ++sent;
    }
    return sent;
}

}  // namespace Poker::forms
