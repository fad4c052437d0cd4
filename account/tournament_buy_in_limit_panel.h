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

// The tournament page of the responsible gaming dialog (node "/tournament-buy-in-limit-panel"):
// per money type, no limit, a limit or a ban on the buy-ins of scheduled tournaments (limit
// operation 4) and of Sit&Go tournaments (operation 5). GUI thread.
class CTournamentBuyInLimitPanel : public CResponsibleGamingDialogPage,
                                   public Poker::scl::ICheckBoxEvents,
                                   public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kLimitsOnId = 11001;
    static constexpr std::int32_t kScheduledNoLimitId = 11002;
    static constexpr std::int32_t kScheduledSetLimitId = 11003;
    static constexpr std::int32_t kScheduledBanId = 11004;
    static constexpr std::int32_t kScheduledAmountId = 11005;
    static constexpr std::int32_t kSngNoLimitId = 11006;
    static constexpr std::int32_t kSngSetLimitId = 11007;
    static constexpr std::int32_t kSngBanId = 11008;
    static constexpr std::int32_t kSngAmountId = 11009;

    // One money type's edits; the amounts in currency units.
    struct Record
    {
        double scheduledAmount = 0.0;
        double sngAmount = 0.0;
        bool limitsOn = false;
        bool scheduledNoLimit = true;
        bool scheduledSetLimit = false;
        bool scheduledBan = false;
        bool sngNoLimit = true;
        bool sngSetLimit = false;
        bool sngBan = false;
    };

    CTournamentBuyInLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               std::int32_t moneyType, const zad::base::CStringUtf8& nodePath);
    ~CTournamentBuyInLimitPanel() override;

    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.responsible-gaming.tournament-buy-in-limit."; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void updateCaption() override;
    // Unreadable amounts, and amounts past the money range, are reported on their edit.
    bool exchangeDialogData(bool save) override;
    bool setMoneyType(std::int32_t moneyType) override;
    bool hasChanges() const override;
    std::int32_t applyChanges() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onChange(Poker::scl::IEdit* edit) override;

    const std::unordered_map<std::int32_t, Record>& edits() const noexcept { return m_edits; }
    Poker::scl::CWidgetCheckBox* check(std::int32_t id) const;
    Poker::scl::CWidgetEdit* amountEdit(std::int32_t id) const;

private:
    Record& record() { return m_edits[moneyType()]; }
    // Reads one amount edit into `units`; false after reporting it.
    bool readAmount(Poker::scl::CWidgetEdit& edit, double& units);

    std::unique_ptr<Poker::scl::CWidgetStatic> m_scheduledLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_sngLabel;
    // The check box and the six radios, in id order (11001 to 11004, 11006 to 11008).
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_checks[7];
    std::unique_ptr<Poker::scl::CWidgetEdit> m_scheduledAmount;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_sngAmount;
    std::unordered_map<std::int32_t, Record> m_edits{8};
};

}  // namespace Poker::forms
