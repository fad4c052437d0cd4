#pragma once

#include <cstdint>
#include <memory>

#include "options/options_dialog_page.h"
#include "scl/button.h"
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

// The quick seating and auto-rebuy page of the options dialog (node
// "/options/quick-seating-and-auto-rebuy-panel", "/quick_seating_and_auto_rebuy_xphone" on phones):
// quick seating on or off with the big blinds to sit down with, and auto-rebuy on or off with the
// stack limit below which it rebuys and the amount it rebuys to. The options dialog offers it only
// to a logged-in player. Qt Widgets only.
class CQuickSeatingAndAutoRebuyDialog : public COptionsDialogPage,
                                        public Poker::scl::IButtonEvents,
                                        public Poker::scl::ICheckBoxEvents,
                                        public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kQuickSeatingId = 11533;
    static constexpr std::int32_t kAutoRebuyId = 11534;
    static constexpr std::int32_t kQuickSeatingAmountId = 11536;
    static constexpr std::int32_t kMinLimitId = 11537;
    static constexpr std::int32_t kAmountId = 11538;

    CQuickSeatingAndAutoRebuyDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    const zad::base::CStringUtf8& nodePath);
    ~CQuickSeatingAndAutoRebuyDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // The three edits in order; a text that is no whole number (an empty one too) is reported on
    // its edit and stops the exchange with false.
    bool exchangeDialogData(bool save) override;
    void updateCaption() override;
    bool validate(std::int32_t result) override;
    bool applyOptions() override;

    void onClick(Poker::scl::IButton*) override {}
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    std::int64_t quickSeatingAmount() const noexcept { return m_quickSeatingAmount; }
    std::int64_t minLimit() const noexcept { return m_minLimit; }
    std::int64_t amount() const noexcept { return m_amount; }
    Poker::scl::CWidgetCheckBox* quickSeatingCheck() const noexcept { return m_chkQuickSeating.get(); }
    Poker::scl::CWidgetCheckBox* autoRebuyCheck() const noexcept { return m_chkAutoRebuy.get(); }
    Poker::scl::CWidgetEdit* edit(std::int32_t id) const;

protected:
    void applyOnClose() override;

private:
    bool checked(const std::unique_ptr<Poker::scl::CWidgetCheckBox>& box) const;
    // Refuses with the warning of `key` and the focus on `edit`.
    bool refuse(const char* key, Poker::scl::CWidgetEdit& edit);
    void writeOptions();

    std::int64_t m_quickSeatingAmount = 0;
    std::int64_t m_minLimit = 0;
    std::int64_t m_amount = 0;

    std::unique_ptr<Poker::scl::CWidgetStatic> m_divider;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkQuickSeating;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkAutoRebuy;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stQuickSeatingInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAutoRebuyInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAutoRebuyTextInfo;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_edQuickSeatingAmount;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_edMinLimit;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_edAmount;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stQuickSeatingAmount;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stQuickSeatingAmountBb;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMinLimit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMinLimitBb;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAmount;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAmountBb;
};

}  // namespace Poker::forms
