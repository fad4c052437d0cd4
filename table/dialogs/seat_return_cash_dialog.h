#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/currency_info.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/track_bar.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
class CWidgetTrackBar;
}  // namespace Poker::scl

namespace Poker::utils
{
class CEditControlCurrencyFormatter;
}

namespace Poker::forms
{

// The dialog in which a seated player takes money off the table back to the account: any amount
// of the table money above the table's minimum buy-in. The table window opens it modeless and is
// its dialogs holder; after result 1 it reads `amount` and sends the money return (nothing for
// 0). Qt Widgets only. GUI thread.
class CSeatReturnCashDialog : public Poker::gui::CWidgetPokerDialog,
                              public Poker::scl::IButtonEvents,
                              public Poker::scl::IEditEvents,
                              public Poker::scl::ITrackBarEvents
{
public:
    static constexpr std::int32_t kMoneyEditId = 11401;
    static constexpr std::int32_t kGameTypeId = 11403;
    static constexpr std::int32_t kBalanceId = 11404;
    static constexpr std::int32_t kBalanceValueId = 11405;
    static constexpr std::int32_t kNotEnoughMoneyId = 11406;
    static constexpr std::int32_t kBlindsId = 11407;
    static constexpr std::int32_t kSliderId = 11408;
    static constexpr std::int32_t kCommentId = 11409;

    CSeatReturnCashDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                          Poker::gui::CPokerDialogsHolder* tableWindow, std::uint32_t tableId);
    ~CSeatReturnCashDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    bool canClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;
    void onChange(Poker::scl::IEdit* edit) override;
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;

    // Own cash above the table's minimum buy-in, else 0.
    std::int64_t availableAmount() const;
    // The amount chosen when the dialog was accepted; 0 until then.
    std::int64_t amount() const noexcept { return m_amount; }
    std::uint32_t tableId() const noexcept { return m_tableId; }
    const Poker::CCurrencyInfo& tableCurrency() const noexcept { return m_tableCurrency; }
    bool hasFormatter() const noexcept { return m_formatter != nullptr; }

    Poker::scl::CWidgetEdit* moneyEdit() const noexcept { return m_moneyEdit.get(); }
    Poker::scl::CWidgetTrackBar* slider() const noexcept { return m_slider.get(); }
    Poker::scl::CWidgetStatic* blindsLabel() const noexcept { return m_blinds.get(); }
    Poker::scl::CWidgetStatic* gameTypeLabel() const noexcept { return m_gameType.get(); }
    Poker::scl::CWidgetStatic* balanceValueLabel() const noexcept { return m_balanceValue.get(); }
    Poker::scl::CWidgetStatic* notEnoughMoneyLabel() const noexcept { return m_notEnoughMoney.get(); }
    Poker::scl::CWidgetStatic* commentLabel() const noexcept { return m_comment.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }

private:
    void updateAmountControls();
    void updateState();
    void setAmount(std::int64_t amount, bool moveSlider);
    // The typed amount in the table money type; false (reported when asked) when it does not read.
    bool readMoneyEdit(std::int64_t& amount, bool report);
    zad::base::CStringUtf8 moneyText(std::int64_t amount) const;

    std::uint32_t m_tableId;
    std::int64_t m_amount = 0;
    Poker::CCurrencyInfo m_tableCurrency;
    std::unique_ptr<Poker::utils::CEditControlCurrencyFormatter> m_formatter;
    // The edit shows the amount as its placeholder while it has the focus.
    bool m_placeholderMode = true;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_blinds;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_comment;
    std::unique_ptr<Poker::scl::CWidgetTrackBar> m_slider;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balance;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balanceValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notEnoughMoney;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_moneyEdit;
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
};

}  // namespace Poker::forms
