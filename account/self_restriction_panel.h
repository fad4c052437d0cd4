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

// The freeze-gaming page of the responsible gaming dialog (node "/self-restriction-panel"): a
// self-exclusion from play for a chosen period per money type (limit operation 1), sent after
// the player confirmed a summary. The page starts or lengthens an exclusion, never ends one.
// GUI thread.
class CSelfRestrictionPanel : public CResponsibleGamingDialogPage,
                              public Poker::scl::IComboBoxEvents,
                              public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kCheckId = 12501;

    struct Record
    {
        // Seconds; 64 bits so that no stored pair of dates can wrap it.
        std::int64_t period = 0;
        bool active = false;
    };

    CSelfRestrictionPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          std::int32_t moneyType, const zad::base::CStringUtf8& nodePath);
    ~CSelfRestrictionPanel() override;

    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.responsible-gaming.self-restriction."; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void updateCaption() override;
    bool exchangeDialogData(bool save) override;
    bool setMoneyType(std::int32_t moneyType) override;
    bool hasChanges() const override;
    std::int32_t applyChanges() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    const std::unordered_map<std::int32_t, Record>& edits() const noexcept { return m_edits; }
    Poker::scl::CWidgetCheckBox* limitCheck() const noexcept { return m_check.get(); }
    Poker::scl::CWidgetComboBox* periodCombo() const noexcept { return m_combo.get(); }

    // Seconds from local midnight of the date that the text begins with ("YYYY-MM-DD") to local
    // midnight of the date `months` calendar months later (the month's last day when shorter);
    // false when the text holds no such date.
    static bool calendarMonthsSeconds(const zad::base::CStringUtf8& baseDate, std::int32_t months,
                                      std::int64_t& seconds);
    // The summary key of a period with its count: months (of 28 days) above 21 days, else whole
    // weeks, else whole days.
    static void summaryCount(std::int64_t period, const char*& key, std::int64_t& count);
    // The stored exclusion's length; 0 when inactive or when its dates do not read.
    static std::int64_t storedPeriod(const Poker::CPlayerLimitsInfo& limits);

private:
    Record& record() { return m_edits[moneyType()]; }
    void fillPeriodList();

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_check;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_combo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_warning;
    std::unordered_map<std::int32_t, Record> m_edits{8};
};

}  // namespace Poker::forms
