/*
 * Holds one choice, m_chosen, in seconds, with -1 for no limit. It starts from the application
 * object's current limit, the controls show it, and both event handlers rewrite it from the tick
 * or the selected row and notify the dialog. hasChanges compares it with the current limit, and
 * applyChanges hands it over and turns the single number that comes back into a message for the
 * player.
 */
#include "account/session_duration_limit_panel.h"

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "gui/res_loader.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
// The row is also the number in the text keys list.item0 to list.item4, and setupControls loops
// over exactly these five. The 0 of the first row becomes -1 in the handlers.
constexpr std::int32_t kDurations[] = {0, 3600, 7200, 10800, 21600};
}  // namespace

CSessionDurationLimitPanel::CSessionDurationLimitPanel(Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump, const CStringUtf8& nodePath)
    : CResponsibleGamingDialogPage(model, pump, nodePath)
{
    m_check = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    m_combo = std::make_unique<Poker::scl::CWidgetComboBox>(static_cast<Poker::scl::IComboBoxEvents*>(this));
    m_chosen = useResponsibleGaming() ? currentLimit() : -1;
}

CSessionDurationLimitPanel::~CSessionDurationLimitPanel() = default;

// Without an application object the answer is -1, the same value as no choice, so the two compare
// equal.
std::int32_t CSessionDurationLimitPanel::currentLimit()
{
    Poker::cc::CAppManager* manager = app();
    return manager != nullptr ? manager->sessionDurationLimit() : -1;
}

CStringUtf8 CSessionDurationLimitPanel::getCaptionText() const
{
    return getString("dlg.responsible-gaming.session-duration-limit.caption");
}

void CSessionDurationLimitPanel::setupControls()
{
    CResponsibleGamingDialogPage::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (loader.hasNode(node + "/chk-limit"))
        loader.applyCheckBoxProperties(this, -1, node + "/chk-limit", 0,
                                       getString("dlg.responsible-gaming.session-duration-limit.chk-limit"), *m_check);
    if (loader.hasNode(node + "/cmb-limit"))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-limit", 0, *m_combo);
    // The controls are laid out even without responsible gaming, but the list then stays empty.
    if (!useResponsibleGaming())
        return;
    if (m_combo->isValid())
    {
        m_combo->clear();
        std::int32_t selected = 0;
        for (std::int32_t row = 0; row < 5; ++row)
        {
            m_combo->addItem(
                getString(zad::base::strFormat(CStringUtf8("dlg.responsible-gaming.session-duration-limit.list.item%1"),
                                               row)),
                kDurations[row]);
            // A limit of 7200 selects row 2; one that is not among the rows, or -1, leaves row 0
            // selected.
            if (kDurations[row] == m_chosen)
                selected = row;
        }
        m_combo->setCurrentIndex(selected);
    }
    if (m_check->isValid())
        m_check->setChecked(m_chosen > 0, false);
}

void CSessionDurationLimitPanel::updateCaption()
{
    CResponsibleGamingDialogPage::updateCaption();
    // A skin without the check box leaves the combo box disabled, since no tick can ask for a
    // limit.
    if (m_combo->isValid())
        m_combo->setEnabled(m_check->isValid() && m_check->isChecked());
}

void CSessionDurationLimitPanel::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded("CSessionDurationLimitPanel::onCheck", [&] {
        if (box != m_check.get())
            return;
        // Unticking, or ticking with no row selected, ends with this value. Ticking while row 2 is
        // selected gives 7200, and row 0 gives -1 again.
        m_chosen = -1;
        if (m_check->isChecked() && m_combo->isValid() && m_combo->currentIndex() >= 0)
        {
            const std::int64_t seconds = m_combo->itemData(m_combo->currentIndex());
            m_chosen = seconds > 0 && seconds <= INT32_MAX ? static_cast<std::int32_t>(seconds) : -1;
        }
        updateCaption();
        notifyOwner();
    });
}

void CSessionDurationLimitPanel::onSelChange(Poker::scl::IComboBox* combo, std::int32_t index)
{
    zad::base::callGuarded("CSessionDurationLimitPanel::onSelChange", [&] {
        if (combo != m_combo.get())
            return;
        const std::int64_t seconds = index >= 0 ? m_combo->itemData(index) : 0;
        // Item data has 64 bits, so the range is checked before the cast; the 0 of the first row,
        // or of no selection, becomes -1.
        m_chosen = seconds > 0 && seconds <= INT32_MAX ? static_cast<std::int32_t>(seconds) : -1;
        notifyOwner();
    });
}

bool CSessionDurationLimitPanel::hasChanges() const
{
    // The current limit is asked for on each call, so a limit that changed while the dialog is
    // open is taken into account.
    return useResponsibleGaming() && currentLimit() != m_chosen;
}

std::int32_t CSessionDurationLimitPanel::applyChanges()
{
    if (CResponsibleGamingDialogPage::applyChanges() < 0)
        return -1;
    Poker::cc::CAppManager* manager = app();
    if (!useResponsibleGaming())
        return 0;
    // The answer is a code and a time in one number: 0 is done, a positive value up to
    // kAlreadyScheduled is the seconds of a scheduled change, a larger one carries that constant
    // as an offset, and a negative one is a refusal with its seconds negated.
    const std::int32_t result = manager != nullptr
                                    ? manager->changeSessionDurationLimit(m_chosen, manager->sessionDurationManager())
                                    : Poker::cc::CCoreAppManager::kSessionLimitUnavailable;
    const CStringUtf8 caption = getCaptionText();
    const auto period = [this](std::int32_t seconds) {
        return Poker::utils::formatDateTimePeriod(*this, seconds, false);
    };
    // Tested before the ranges below, so that this special value is never shown as a number of
    // seconds.
    if (result == Poker::cc::CCoreAppManager::kSessionLimitUnavailable)
    {
        // Logged out, or a program without session limits: nothing was changed.
        showWarning(getString("error-message.operation-failed"), caption);
        return -1;
    }
    if (result == 0)
    {
        showInformation(getString("dlg.responsible-gaming.request-processed"), caption);
        return 0;
    }
    if (result > 0 && result <= kAlreadyScheduled)
    {
        // Returns 0 like the other handled cases: the player has been told here, and the dialog
        // has no request to count.
        showInformation(
            getStringWithArg("dlg.responsible-gaming.session-duration-limit.change-scheduled", period(result)), caption);
        return 0;
    }
    if (result > kAlreadyScheduled)
    {
        // Taking the offset off leaves the seconds: kAlreadyScheduled + 3600 is shown as a period
        // of 3600.
        showWarning(getStringWithArg("dlg.responsible-gaming.session-duration-limit.change-already-scheduled",
                                     period(result - kAlreadyScheduled)),
                    caption);
        return 0;
    }
    // Only negative answers are left, so -7200 is shown as 7200 seconds, and the page reports a
    // refusal.
    showWarning(getStringWithArg("dlg.responsible-gaming.session-duration-limit.cannot-change", period(-result)),
                caption);
    return -1;
}

}  // namespace Poker::forms
