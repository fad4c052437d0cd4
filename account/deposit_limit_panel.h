#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "account/responsible_gaming_dialog_page.h"
#include "scl/check_box.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The deposit page of the responsible gaming dialog (node "/deposit-limit-panel"): the current
// weekly deposit limit of the money type and a new one, or a ban on deposits (limit operation 6).
// GUI thread.
class CDepositLimitPanel : public CResponsibleGamingDialogPage,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kCurrentLimitId = 11501;
    static constexpr std::int32_t kBanId = 11502;
    static constexpr std::int32_t kNewLimitId = 11503;

    struct Record
    {
        double newLimit = 0.0;  // currency units
        zad::base::CStringUtf8 currentText;
        bool ban = false;
    };

    CDepositLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::int32_t moneyType,
                       const zad::base::CStringUtf8& nodePath);
    ~CDepositLimitPanel() override;

    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.responsible-gaming.deposit-limit."; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void updateCaption() override;
    // An unreadable amount, or one past the money range, is reported on the edit.
    bool exchangeDialogData(bool save) override;
    bool setMoneyType(std::int32_t moneyType) override;
    bool hasChanges() const override;
    std::int32_t applyChanges() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onChange(Poker::scl::IEdit* edit) override;

    const std::unordered_map<std::int32_t, Record>& edits() const noexcept { return m_edits; }
    Poker::scl::CWidgetCheckBox* banCheck() const noexcept { return m_ban.get(); }
    Poker::scl::CWidgetEdit* newLimitEdit() const noexcept { return m_newLimit.get(); }
    Poker::scl::CWidgetStatic* currentLimitLabel() const noexcept { return m_currentValue.get(); }

private:
    Record& record() { return m_edits[moneyType()]; }
    // The edit's amount in the record; false (quietly unless `report`) when it does not read.
    bool readNewLimit(bool report);
    // A tick or a keystroke: the ban and the amount that reads go into the record, the Send
    // button follows.
    void followControls(const char* where);

    std::unique_ptr<Poker::scl::CWidgetStatic> m_currentCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currentValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_newCaption;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_newLimit;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_ban;
    std::unordered_map<std::int32_t, Record> m_edits{8};
};

}  // namespace Poker::forms
