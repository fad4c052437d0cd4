/*
 * Keeps a record per money type of whether the player wants a self-exclusion and for how many
 * seconds, and turns the active records into requests to the application object. Taking a money
 * type loads its stored limits into its record and refills the combo box; after that the check box
 * and the combo box write into the record of the shown type and notify the dialog. hasChanges
 * compares the records with the stored limits. applyChanges goes over them twice, first for the
 * confirmation text, then, once the player agreed, to send.
 */
#include "account/self_restriction_panel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cmath>
#include <exception>
#include <string>

#include "app/manager/app_manager.h"
#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kWeek = 604800;
constexpr std::int64_t kMonth = 2592000;       // a nominal month of the list
// As long as the shortest calendar month, so that real months round to the right count: 31 days
// give 1.11 and 92 days give 3.29, hence 1 and 3.
constexpr std::int64_t kSummaryMonth = 2419200;  // 28 days
constexpr std::int64_t kThreeWeeks = 1814400;
// The row is also the number in the text keys list.item0 to list.item5, so the order must match
// the texts, and fillPeriodList loops over exactly these six. The last two rows stand for 1 and 3
// calendar months and are recomputed from a date there.
constexpr std::int64_t kPeriods[] = {0, kDay, kWeek, 2 * kWeek, kMonth, 3 * kMonth};

std::int64_t abs64(std::int64_t value)
{
    return value < 0 ? -value : value;
}

}  // namespace

CSelfRestrictionPanel::CSelfRestrictionPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             std::int32_t moneyType, const CStringUtf8& nodePath)
    : CResponsibleGamingDialogPage(model, pump, nodePath)
{
    m_edits.max_load_factor(1.0f);
    m_check = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    m_combo = std::make_unique<Poker::scl::CWidgetComboBox>(static_cast<Poker::scl::IComboBoxEvents*>(this));
    m_warning = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    // No window exists yet, so this loads the record only; setupControls fills the list later.
    setMoneyType(moneyType);
}

CSelfRestrictionPanel::~CSelfRestrictionPanel() = default;

CStringUtf8 CSelfRestrictionPanel::getCaptionText() const
{
    return getString("dlg.responsible-gaming.self-restriction.caption");
}

bool CSelfRestrictionPanel::calendarMonthsSeconds(const CStringUtf8& baseDate, std::int32_t months,
                                                  std::int64_t& seconds)
{
    if (baseDate.size() < 10)
        return false;
    // Only the first ten characters are parsed, so a time after the date is ignored; the size
    // check keeps the read inside the text.
    const QDate start = QDate::fromString(QString::fromLatin1(baseDate.c_str(), 10), QStringLiteral("yyyy-MM-dd"));
    if (!start.isValid())
        return false;
    // addMonths stops at the end of a shorter month: 2024-01-31 plus 1 month is 2024-02-29, which
    // gives 29 days or 2505600 seconds.
    const QDate end = start.addMonths(months);
    if (!end.isValid())
        return false;
    // Both ends are local midnights, so a daylight saving change between them moves the result off
    // a whole number of days.
    const QDateTime from(start, QTime(0, 0), Qt::LocalTime);
    const QDateTime to(end, QTime(0, 0), Qt::LocalTime);
    seconds = from.secsTo(to);
    return true;
}

void CSelfRestrictionPanel::summaryCount(std::int64_t period, const char*& key, std::int64_t& count)
{
    // Two weeks are exactly half of 28 days and llround takes them up to 1, so it is the test
    // against three weeks that keeps 14 and 21 days in the weeks branch.
    const std::int64_t months = std::llround(static_cast<double>(period) / static_cast<double>(kSummaryMonth));
    if (period > kThreeWeeks && months > 0)
    {
        key = "dlg.responsible-gaming.self-restriction.confirmation.number-of-months";
        count = months;
        return;
    }
    if (period / kWeek > 0)
    {
        key = "dlg.responsible-gaming.self-restriction.confirmation.number-of-weeks";
        count = period / kWeek;
        return;
    }
    key = "dlg.responsible-gaming.self-restriction.confirmation.number-of-days";
    count = period / kDay;
}

std::int64_t CSelfRestrictionPanel::storedPeriod(const Poker::CPlayerLimitsInfo& limits)
{
    if (!limits.m_selfExcludeActive)
        return 0;
    try
    {
        return zad::base::timeDiff64(limits.m_selfExcludeEndDate, limits.m_selfExcludeStartDate);
    }
    catch (const std::exception&)
    {
        // Dates the server sent that do not read: no period to compare with or show.
        return 0;
    }
}

void CSelfRestrictionPanel::setupControls()
{
    CResponsibleGamingDialogPage::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (loader.hasNode(node + "/chk-limit"))
        loader.applyCheckBoxProperties(this, kCheckId, node + "/chk-limit", 0,
                                       getString("dlg.responsible-gaming.self-restriction.chk-limit"), *m_check);
    // The combo box and the label are reached through their members and need no id; the check box
    // has one because exchangeDialogData looks it up by kCheckId.
    if (loader.hasNode(node + "/cmb-limit"))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-limit", 0, *m_combo);
    if (loader.hasNode(node + "/lbl-warning"))
        loader.applyStaticProperties(this, -1, node + "/lbl-warning", 0,
                                     getString("dlg.responsible-gaming.self-restriction.lbl-warning"), *m_warning);
    // Comes last because the list is filled only into a combo box that already has its window.
    fillPeriodList();
}

bool CSelfRestrictionPanel::setMoneyType(std::int32_t type)
{
    // The tick has to be saved before the base takes the new type: record() goes by moneyType()
    // and would otherwise put it under the wrong one.
    if (type != moneyType() && isValid())
        exchangeDialogData(true);
    if (!CResponsibleGamingDialogPage::setMoneyType(type))
        return false;
    if (useResponsibleGaming())
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(type);
        Record& edits = record();
        edits.active = stored.m_selfExcludeActive;
        // Without an active stored exclusion the record keeps its period, which is 0 for a new
        // one.
        if (edits.active)
            edits.period = storedPeriod(stored);
    }
    fillPeriodList();
    return true;
}

void CSelfRestrictionPanel::fillPeriodList()
{
    if (!isValid())
        return;
    exchangeDialogData(false);
    if (m_combo->isValid())
    {
        m_combo->clear();
        std::int32_t selected = 0;
        if (useResponsibleGaming())
        {
            const Poker::CPlayerLimitsInfo stored = storedLimits(moneyType());
            // Months of a running exclusion are counted from its own start, so that the row values
            // compare with its stored length; without one they are counted from now.
            const CStringUtf8 base = stored.m_selfExcludeActive ? stored.m_selfExcludeStartDate
                                                                : zad::base::utcNowAsString64();
            const Record& edits = record();
            for (std::int32_t row = 0; row < 6; ++row)
            {
                const std::int64_t nominal = kPeriods[row];
                std::int64_t value = nominal;
                bool chosen = false;
                if (nominal < kMonth)
                    chosen = stored.m_selfExcludeActive && edits.period == value;
                else
                {
                    const auto months = static_cast<std::int32_t>(std::llround(static_cast<double>(nominal) / kMonth));
                    // The day count of a month varies, so a week of difference still matches. A
                    // stored 30 days (2592000) against a 31-day month (2678400) differs by 86400
                    // and selects the row. If the base date does not read, the nominal length is
                    // offered.
                    if (calendarMonthsSeconds(base, months, value))
                        chosen = stored.m_selfExcludeActive && abs64(edits.period - value) <= kWeek;
                    else
                        value = nominal;
                }
                // The seconds travel as the item's data, and onSelChange takes the period from
                // there without computing it again.
                m_combo->addItem(
                    getString(zad::base::strFormat(CStringUtf8("dlg.responsible-gaming.self-restriction.list.item%1"),
                                                   row)),
                    value);
                if (chosen)
                    selected = row;
            }
        }
        if (m_combo->count() > 0)
            m_combo->setCurrentIndex(selected);
    }
    updateCaption();
}

void CSelfRestrictionPanel::updateCaption()
{
    CResponsibleGamingDialogPage::updateCaption();
    // Set after the base's pass, which enables the controls, so that the record's tick decides in
    // the end.
    if (m_combo->isValid())
        m_combo->setEnabled(record().active);
}

// Moves only the tick between the record and the check box; the period reaches the record through
// onSelChange. A skin without the check box leaves the record as it is.
bool CSelfRestrictionPanel::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    if (auto* box = dynamic_cast<Poker::scl::CWidgetCheckBox*>(findChildById(kCheckId)))
    {
        if (save)
            record().active = box->isChecked();
        else
            box->setChecked(record().active, false);
    }
    return true;
}

void CSelfRestrictionPanel::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CSelfRestrictionPanel::onCheck", [this] {
        // The record must hold the new tick first: updateCaption reads it for the combo box, and
        // the dialog's re-evaluation relies on hasChanges, which reads it too.
        exchangeDialogData(true);
        updateCaption();
        notifyOwner();
    });
}

void CSelfRestrictionPanel::onSelChange(Poker::scl::IComboBox* combo, std::int32_t index)
{
    zad::base::callGuarded("CSelfRestrictionPanel::onSelChange", [&] {
        if (combo != m_combo.get() || index < 0 || index >= m_combo->count())
            return;
        record().period = m_combo->itemData(index);
        notifyOwner();
    });
}

bool CSelfRestrictionPanel::hasChanges() const
{
    if (!useResponsibleGaming())
        return false;
    for (const auto& entry : m_edits)
    {
        const Poker::CPlayerLimitsInfo stored = storedLimits(entry.first);
        if (entry.second.active != stored.m_selfExcludeActive)
            return true;
        // The period counts only while the exclusion is active, so a leftover period in an
        // inactive record is no change.
        if (entry.second.active && entry.second.period != storedPeriod(stored))
            return true;
    }
    return false;
}

std::int32_t CSelfRestrictionPanel::applyChanges()
{
    if (CResponsibleGamingDialogPage::applyChanges() < 0)
        return -1;
    Poker::cc::CAppManager* manager = app();
    if (!useResponsibleGaming() || manager == nullptr)
        return 0;
    CStringUtf8 summary;
    const CStringUtf8 language = ::getLanguageCode();
    for (auto& entry : m_edits)
    {
        Record& r = entry.second;
        if (!r.active)
            continue;
        // The first row has the value 0 and means no period was chosen. Clearing the flag here
        // also keeps the record out of the sending loop below.
        if (r.period <= 0)
        {
            r.active = false;
            continue;
        }
        const char* key = nullptr;
        std::int64_t count = 0;
        summaryCount(r.period, key, count);
        // The plural form and the number in the text both come from this clamped 32-bit count, so
        // they agree.
        const auto shown = static_cast<std::int32_t>(count > INT32_MAX ? INT32_MAX : count);
        const CStringUtf8 text = getString(Poker::utils::pluralEnding(CStringUtf8(key), language, shown));
        const CStringUtf8 currency =
            manager->dataModel() != nullptr ? manager->dataModel()->currencies().currencyByMoneyType(entry.first).name()
                                            : CStringUtf8();
        if (!summary.empty())
            summary += "\n";
        summary += zad::base::strFormat(text, CStringUtf8(std::to_string(shown).c_str()), currency);
    }
    if (summary.empty())
        return 0;
    // Declining counts as a refusal, not as zero requests; nothing has been sent by then and the
    // records stay for another try.
    if (!askQuestion(getStringWithArg("dlg.responsible-gaming.self-restriction.confirmation", summary),
                     getCaptionText()))
        return -1;
    // The class has several bases, and a void pointer is not adjusted when cast back. The address
    // must therefore be that of the IQueuedNotificationSink part, and code that restores it has to
    // use the same type.
    void* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
    std::int32_t sent = 0;
    // Active records have a positive period by now. Only accepted requests are counted.
    for (const auto& entry : m_edits)
    {
        if (!entry.second.active)
            continue;
        if (manager->changeSelfExclusion({true, entry.first, entry.second.period, requester}))
            ++sent;
    }
    return sent;
}

}  // namespace Poker::forms
