/*
 * Keeps one Record of edits per money type in m_edits and moves it between three places: the
 * stored limits, the widgets and the change requests. setMoneyType loads a record from the stored
 * limits, and exchangeDialogData copies it to the widgets or back. onCheck and onChange pull the
 * player's input into the current record, then refresh the controls through updateCaption and call
 * notifyOwner. hasChanges and applyChanges walk the whole map, so edits made under a money type
 * that is no longer shown still count and are still sent.
 */
#include "account/tournament_buy_in_limit_panel.h"

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Carried by the first radio of each three (the two no-limit rows); the other two radios of each
// three carry kInGroup.
constexpr std::uint32_t kNewGroup = 8192;
constexpr std::uint32_t kInGroup = 256;
// In currency units. loadLimit uses it to tell a real limit from a ban.
constexpr double kSmallestLimit = 0.01;

// What setupControls needs to apply one check box or radio, plus the id that ties it to its Record
// flag through flagOf.
struct CheckRow
{
    std::int32_t id;
    const char* node;
    const char* key;
    std::uint32_t flags;
};

// The row index is also the index into m_checks, both in setupControls and in check(), so a row
// that is added or moved must keep the two arrays in step.
const CheckRow kChecks[7] = {
    {CTournamentBuyInLimitPanel::kLimitsOnId, "/chk-limit", "dlg.responsible-gaming.tournament-buy-in-limit.chk-limit", 0},
    {CTournamentBuyInLimitPanel::kScheduledNoLimitId, "/chk-scheduled-no-limit",
     "dlg.responsible-gaming.tournament-buy-in-limit.chk-scheduled-no-limit", kNewGroup},
    {CTournamentBuyInLimitPanel::kScheduledSetLimitId, "/chk-scheduled-set-limit",
     "dlg.responsible-gaming.tournament-buy-in-limit.chk-scheduled-set-limit", kInGroup},
    {CTournamentBuyInLimitPanel::kScheduledBanId, "/chk-scheduled-ban",
     "dlg.responsible-gaming.tournament-buy-in-limit.chk-scheduled-ban", kInGroup},
    {CTournamentBuyInLimitPanel::kSngNoLimitId, "/chk-sng-no-limit",
     "dlg.responsible-gaming.tournament-buy-in-limit.chk-sng-no-limit", kNewGroup},
    {CTournamentBuyInLimitPanel::kSngSetLimitId, "/chk-sng-set-limit",
     "dlg.responsible-gaming.tournament-buy-in-limit.chk-sng-set-limit", kInGroup},
    {CTournamentBuyInLimitPanel::kSngBanId, "/chk-sng-ban", "dlg.responsible-gaming.tournament-buy-in-limit.chk-sng-ban",
     kInGroup},
};

// Maps a control id to its field in the record. The default branch serves kSngBanId, so pass only
// ids taken from kChecks: another id would land on sngBan too.
bool* flagOf(CTournamentBuyInLimitPanel::Record& record, std::int32_t id)
{
    switch (id)
    {
    case CTournamentBuyInLimitPanel::kLimitsOnId:
        return &record.limitsOn;
    case CTournamentBuyInLimitPanel::kScheduledNoLimitId:
        return &record.scheduledNoLimit;
    case CTournamentBuyInLimitPanel::kScheduledSetLimitId:
        return &record.scheduledSetLimit;
    case CTournamentBuyInLimitPanel::kScheduledBanId:
        return &record.scheduledBan;
    case CTournamentBuyInLimitPanel::kSngNoLimitId:
        return &record.sngNoLimit;
    case CTournamentBuyInLimitPanel::kSngSetLimitId:
        return &record.sngSetLimit;
    default:
        return &record.sngBan;
    }
}

// A stored active limit: ban below one hundredth of a unit, else a limit of that amount.
void loadLimit(std::int32_t moneyType, std::int64_t stored, double& amount, bool& noLimit, bool& setLimit, bool& ban)
{
    amount = CResponsibleGamingDialogPage::amountToUnits(moneyType, stored);
    noLimit = false;
    // An active limit is one or the other: 25.0 units gives setLimit true and ban false, while 0.0
    // gives setLimit false and ban true. A ban is sent by applyChanges as an active limit with
    // value 0, so it reads back here as a ban.
    setLimit = amount >= kSmallestLimit;
    ban = !setLimit;
}

}  // namespace

CTournamentBuyInLimitPanel::CTournamentBuyInLimitPanel(Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump, std::int32_t moneyType,
                                                       const CStringUtf8& nodePath)
    : CResponsibleGamingDialogPage(model, pump, nodePath)
{
    m_edits.max_load_factor(1.0f);
    m_scheduledLabel = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_sngLabel = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    for (auto& made : m_checks)
        made = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    m_scheduledAmount = std::make_unique<Poker::scl::CWidgetEdit>(static_cast<Poker::scl::IEditEvents*>(this), false);
    m_sngAmount = std::make_unique<Poker::scl::CWidgetEdit>(static_cast<Poker::scl::IEditEvents*>(this), false);
    // Comes last because the record it loads is shown through the widgets made above. Called from
    // a constructor, it runs this class's setMoneyType, not one of a further derived class.
    setMoneyType(moneyType);
}

CTournamentBuyInLimitPanel::~CTournamentBuyInLimitPanel() = default;

CStringUtf8 CTournamentBuyInLimitPanel::getCaptionText() const
{
    return getString("dlg.responsible-gaming.tournament-buy-in-limit.caption");
}

// Null for an id that is not in kChecks, including the ids of the two amount edits.
Poker::scl::CWidgetCheckBox* CTournamentBuyInLimitPanel::check(std::int32_t id) const
{
    for (std::size_t i = 0; i < 7; ++i)
    {
        if (kChecks[i].id == id)
            return m_checks[i].get();
    }
    return nullptr;
}

Poker::scl::CWidgetEdit* CTournamentBuyInLimitPanel::amountEdit(std::int32_t id) const
{
    if (id == kScheduledAmountId)
        return m_scheduledAmount.get();
    if (id == kSngAmountId)
        return m_sngAmount.get();
    return nullptr;
}

void CTournamentBuyInLimitPanel::setupControls()
{
    CResponsibleGamingDialogPage::setupControls();
    const auto applyCheck = [&](std::size_t index) {
        const CheckRow& row = kChecks[index];
        applyPageCheckBox(row.id, row.node, row.flags, row.key, *m_checks[index]);
    };
    applyCheck(0);
    applyPageLabel(-1, "/lbl-scheduled-limit", "dlg.responsible-gaming.tournament-buy-in-limit.lbl-scheduled-limit",
                   *m_scheduledLabel);
    applyPageLabel(-1, "/lbl-sng-limit", "dlg.responsible-gaming.tournament-buy-in-limit.lbl-sng-limit", *m_sngLabel);
    applyCheck(1);
    applyCheck(2);
    applyAmountEdit(kScheduledAmountId, "/edt-scheduled-limit-value", *m_scheduledAmount);
    applyCheck(3);
    applyCheck(4);
    applyCheck(5);
    applyAmountEdit(kSngAmountId, "/edt-sng-limit-value", *m_sngAmount);
    applyCheck(6);
    // Runs once each control has been applied.
    showEdits();
}

// Passing true makes readUnits report a bad text on the edit; onChange passes false to stay silent
// while the player types.
bool CTournamentBuyInLimitPanel::readAmount(Poker::scl::CWidgetEdit& edit, double& units)
{
    return readUnits(edit, units, true);
}

// With save true the widgets are copied into the current record, otherwise the record into the
// widgets. It returns false when there is no window or when a needed amount does not read. The
// flags are handled before the amounts, because they decide which amounts are needed.
bool CTournamentBuyInLimitPanel::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    Record& edits = record();
    for (std::size_t i = 0; i < 7; ++i)
    {
        auto* box = dynamic_cast<Poker::scl::CWidgetCheckBox*>(findChildById(kChecks[i].id));
        // A control that is not in the window is passed over and its flag keeps its value.
        if (box == nullptr)
            continue;
        bool* flag = flagOf(edits, kChecks[i].id);
        if (save)
            *flag = box->isChecked();
        else
            box->setChecked(*flag, false);
    }
    const auto amount = [&](std::int32_t id, bool setLimit, double& units) {
        auto* edit = dynamic_cast<Poker::scl::CWidgetEdit*>(findChildById(id));
        if (edit == nullptr)
            return true;
        if (!save)
        {
            edit->setText(unitsText(units));
            return true;
        }
        // An amount counts only while limits are on and its set-limit radio is chosen. Otherwise
        // the text is ignored, so leftover text under a ban or no limit cannot block the save, and
        // the record keeps its earlier amount.
        if (!(edits.limitsOn && setLimit))
            return true;
        return readAmount(*edit, units);
    };
    // A scheduled amount that fails ends the save here, before the Sit&Go amount is read.
    if (!amount(kScheduledAmountId, edits.scheduledSetLimit, edits.scheduledAmount))
        return false;
    return amount(kSngAmountId, edits.sngSetLimit, edits.sngAmount);
}

bool CTournamentBuyInLimitPanel::setMoneyType(std::int32_t type)
{
    if (!switchMoneyType(type))
        return false;
    Record& edits = record();
    if (useResponsibleGaming())
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(type);
        // An inactive stored limit leaves the record's fields alone; in a new record these default
        // to no limit.
        if (stored.m_mttBuyinLimitActive)
            loadLimit(type, stored.m_mttBuyinLimitAmount, edits.scheduledAmount, edits.scheduledNoLimit,
                      edits.scheduledSetLimit, edits.scheduledBan);
        if (stored.m_sngBuyinLimitActive)
            loadLimit(type, stored.m_sngBuyinLimitAmount, edits.sngAmount, edits.sngNoLimit, edits.sngSetLimit,
                      edits.sngBan);
    }
    // The main check box is not stored but derived: it is off only when both kinds have no limit.
    // With a scheduled limit of 25 and no Sit&Go limit it is !(false && true), so on.
    edits.limitsOn = !(edits.scheduledNoLimit && edits.sngNoLimit);
    showEdits();
    return true;
}

void CTournamentBuyInLimitPanel::updateCaption()
{
    CResponsibleGamingDialogPage::updateCaption();
    const Record& edits = record();
    // Two separate rules apply: an amount edit is visible only while its set-limit radio is
    // chosen, and limitsOn enables or greys the controls listed below. The two no-limit radios are
    // not in that list.
    if (m_scheduledAmount->isValid())
        m_scheduledAmount->showWindow(edits.scheduledSetLimit);
    if (m_sngAmount->isValid())
        m_sngAmount->showWindow(edits.sngSetLimit);
    for (Poker::scl::IWindow* window :
         {static_cast<Poker::scl::IWindow*>(check(kScheduledSetLimitId)),
          static_cast<Poker::scl::IWindow*>(m_scheduledAmount.get()),
          static_cast<Poker::scl::IWindow*>(check(kScheduledBanId)),
          static_cast<Poker::scl::IWindow*>(check(kSngSetLimitId)), static_cast<Poker::scl::IWindow*>(m_sngAmount.get()),
          static_cast<Poker::scl::IWindow*>(check(kSngBanId))})
    {
        if (window->isValid())
            window->setEnabled(edits.limitsOn);
    }
}

void CTournamentBuyInLimitPanel::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CTournamentBuyInLimitPanel::onCheck", [this] {
        if (!isValid())
            return;
        // The result can be ignored here: the flags are stored before an amount can fail, and the
        // flags are what the code below uses.
        exchangeDialogData(true);
        Record& edits = record();
        // Clearing the main check box puts both groups back to no limit, and the record is written
        // back so the radios show it. The amounts stay in the record. When both groups already
        // have no limit there is nothing to rewrite.
        if (!edits.limitsOn && (!edits.scheduledNoLimit || !edits.sngNoLimit))
        {
            edits.scheduledNoLimit = edits.sngNoLimit = true;
            edits.scheduledSetLimit = edits.scheduledBan = false;
            edits.sngSetLimit = edits.sngBan = false;
            exchangeDialogData(false);
        }
        updateCaption();
        notifyOwner();
    });
}

void CTournamentBuyInLimitPanel::onChange(Poker::scl::IEdit*)
{
    zad::base::callGuarded("CTournamentBuyInLimitPanel::onChange", [this] {
        if (!isValid())
            return;
        // A text that does not read stays for Send to report; the other fields still update.
        Record& edits = record();
        // Reads the flags itself instead of calling exchangeDialogData(true), which would report a
        // half-typed amount at each keystroke.
        for (std::size_t i = 0; i < 7; ++i)
        {
            if (auto* box = dynamic_cast<Poker::scl::CWidgetCheckBox*>(findChildById(kChecks[i].id)))
                *flagOf(edits, kChecks[i].id) = box->isChecked();
        }
        // The result of readUnits is dropped, so a bad scheduled amount does not keep the Sit&Go
        // amount from being read.
        const auto quiet = [&](Poker::scl::CWidgetEdit& edit, bool setLimit, double& units) {
            if (edit.isValid() && edits.limitsOn && setLimit)
                readUnits(edit, units, false);
        };
        quiet(*m_scheduledAmount, edits.scheduledSetLimit, edits.scheduledAmount);
        quiet(*m_sngAmount, edits.sngSetLimit, edits.sngAmount);
        updateCaption();
        notifyOwner();
    });
}

bool CTournamentBuyInLimitPanel::hasChanges() const
{
    if (!useResponsibleGaming())
        return false;
    for (const auto& entry : m_edits)
    {
        const Record& r = entry.second;
        const Poker::CPlayerLimitsInfo s = storedLimits(entry.first);
        // Compares on/off state first: a limit is active when limits are on and the kind is not
        // set to no limit. Turning limits on while both kinds stay at no limit is therefore no
        // change.
        if ((r.limitsOn && !r.scheduledNoLimit) != s.m_mttBuyinLimitActive)
            return true;
        if ((r.limitsOn && !r.sngNoLimit) != s.m_sngBuyinLimitActive)
            return true;
        if (!r.limitsOn)
            continue;
        // Compared as stored integer amounts, after the same conversion applyChanges uses, so a
        // change shows up here only if the value to be sent differs.
        if (r.scheduledSetLimit && unitsToAmountOrMax(entry.first, r.scheduledAmount) != s.m_mttBuyinLimitAmount)
            return true;
        // A stored amount of 0 already is a ban, so only a positive one makes choosing the ban a
        // change.
        if (r.scheduledBan && s.m_mttBuyinLimitAmount > 0)
            return true;
        if (r.sngSetLimit && unitsToAmountOrMax(entry.first, r.sngAmount) != s.m_sngBuyinLimitAmount)
            return true;
        if (r.sngBan && s.m_sngBuyinLimitAmount > 0)
            return true;
    }
    return false;
}

// Sends two requests for each money type in m_edits, whether or not that type changed, and hands
// sendLimitChanges the number of requests the manager accepted.
std::int32_t CTournamentBuyInLimitPanel::applyChanges()
{
    return sendLimitChanges([this](Poker::cc::CAppManager& manager, void* requester) {
        std::int32_t sent = 0;
        for (const auto& entry : m_edits)
        {
            const Record& r = entry.second;
            // The value starts at 0 and is filled in only for a set limit. No limit goes out as
            // inactive with 0, a ban as active with 0, and a limit of 25 units as active with the
            // converted amount.
            Poker::cc::CCoreAppManager::LimitChange scheduled{r.limitsOn && !r.scheduledNoLimit, entry.first, 0,
                                                              requester};
            if (scheduled.active && r.scheduledSetLimit)
                scheduled.value = unitsToAmountOrMax(entry.first, r.scheduledAmount);
            if (manager.changeMttBuyinLimit(scheduled))
                ++sent;
            Poker::cc::CCoreAppManager::LimitChange sng{r.limitsOn && !r.sngNoLimit, entry.first, 0, requester};
            if (sng.active && r.sngSetLimit)
                sng.value = unitsToAmountOrMax(entry.first, r.sngAmount);
            if (manager.changeSngBuyinLimit(sng))
                ++sent;
        }
        return sent;
    });
}

}  // namespace Poker::forms
