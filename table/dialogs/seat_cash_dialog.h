/*
 * Gathers the state and widgets of the buy-in dialog around one working amount, which the money
 * edit, the slider and the buttons all serve to choose. User input comes in through the scl event
 * interfaces, time through onTimer() and data model changes through dispatchNotification(); the
 * private refresh and update methods bring the controls back into line. rules() returns its result
 * by value, so a caller holds a snapshot and has to ask again after the state has moved on. The
 * host takes the outcome from the getters, which needs the dialog object to be still alive.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/small_caches.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/currency_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/track_bar.h"
#include "table/dialogs/seat_cash_rules.h"

namespace Poker::scl
{
// Forward declarations are enough here because the class holds these types through smart pointers
// or passes plain pointers. Code that creates a widget or calls into one needs the full type.
class CTimer;
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetHyperLink;
class CWidgetStatic;
class CWidgetTrackBar;
}  // namespace Poker::scl

namespace Poker::utils
{
class CEditControlCurrencyFormatter;
}

namespace Poker::forms
{

class ISeatCashHost;

// The dialog in which the player chooses how much money to bring to a cash table: for a seat the
// server reserved (SitDown, with the reserved range and its countdown) or added to a taken seat
// (AddCash). It shows the game, the balance, the stakes at the table, the exchange rate when the
// buy-in is converted from the account currency, the amount with its slider and preset buttons,
// and the quick seating and auto rebuy settings as a collapsible section. It sends no seat
// request: the table window (its host) reads the results after the close. Qt Widgets only. GUI
// thread.
class CSeatCashDialog : public Poker::gui::CWidgetPokerDialog,
                        public Poker::scl::IButtonEvents,
                        public Poker::scl::ICheckBoxEvents,
                        public Poker::scl::IHyperLinkEvents,
                        public Poker::scl::IEditEvents,
                        public Poker::scl::ITrackBarEvents
{
public:
    static constexpr std::int32_t kMoneyEditId = 11501;
    static constexpr std::int32_t kCashierLinkId = 11506;
    static constexpr std::int32_t kGameTypeId = 11510;
    static constexpr std::int32_t kBalanceId = 11515;
    static constexpr std::int32_t kBalanceValueId = 11516;
    static constexpr std::int32_t kCashierButtonId = 11523;
    static constexpr std::int32_t kNotEnoughMoneyId = 11524;
    static constexpr std::int32_t kTimeoutValueId = 11525;
    static constexpr std::int32_t kTimeoutCommentId = 11526;
    static constexpr std::int32_t kBlindsId = 11527;
    static constexpr std::int32_t kMinButtonId = 11528;
    static constexpr std::int32_t kMaxButtonId = 11531;
    static constexpr std::int32_t kSliderId = 11532;
    static constexpr std::int32_t kQuickSeatingId = 11533;
    static constexpr std::int32_t kAutoRebuyId = 11534;
    static constexpr std::int32_t kApplyToAllId = 11535;
    static constexpr std::int32_t kSettingsLinkId = 11539;
    // The ids from 11540 to 11551 are unused by the other constants, which leaves room for twelve
    // controls numbered upward from this base. A thirteenth would get 11540 + 12 = 11552, the
    // value of kShowBalanceId.
    static constexpr std::int32_t kIntermediateBaseId = 11540;
    static constexpr std::int32_t kShowBalanceId = 11552;
    // Timer 1 follows the reserved range, timer 2 the reserved seat.
    static constexpr int kRangeTimerId = 1;
    // Both timers report to the same onTimer(), so the two ids must stay different for the handler
    // to know which countdown has ticked.
    static constexpr int kSeatTimerId = 2;
    static constexpr int kTimerIntervalMs = 1000;
    static constexpr std::int32_t kCashierDepositPage = 2;

    // SitDown: the range that came with the reservation and the reservation's time text.
    CSeatCashDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                    ISeatCashHost& tableWindow, std::uint32_t tableId, std::int32_t playerEntryIdx,
                    const CSeatCashRange& range, SeatCashMode mode, const zad::base::CStringUtf8& reservedAt);
    // AddCash: no range; it counts from the construction time.
    CSeatCashDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                    ISeatCashHost& tableWindow, std::uint32_t tableId, std::int32_t playerEntryIdx,
                    SeatCashMode mode);
    // Has to be defined where the widget and formatter types are complete, because std::unique_ptr
    // deletes its object there. A default body in this header would not compile for the types that
    // are only forward declared.
    ~CSeatCashDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return "/seat_cash"; }
    zad::base::CStringUtf8 getCaptionText() const override;
    zad::base::CStringUtf8 getCaptionNodeName() const override { return "/lbl-caption"; }
    void initDialog() override;
    void setupControls() override;
    bool canClose(std::int32_t result) override;
    bool exchangeDialogData(bool save) override;
    void onClose(std::int32_t result) override;
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override;
    // One handler receives the fixed buttons and the intermediate ones alike, so the pointer
    // passed in is the only thing that tells which was pressed.
    void onClick(Poker::scl::IButton* button) override;
    // Four check boxes share this signature: the balance one and the three of the settings
    // section.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;
    // Shared by the money edit and the three edits of the settings section. The source must be
    // checked first, or a typed rebuy limit would be taken for a new buy-in.
    void onChange(Poker::scl::IEdit* edit) override;
    // The position is a 32-bit number while amounts are 64-bit. An amount of 3,000,000,000 does
    // not fit in value, whose largest is 2,147,483,647, so position and amount must not be treated
    // as interchangeable.
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    // The rules over what the dialog knows now.
    CSeatCashRules rules() const;

    // Results the table window reads after result 1.
    std::int64_t amount() const noexcept { return m_amount; }
    bool useConversion() const noexcept { return m_useConversion; }
    // Returns a reference into the dialog, so copy the rate if it is needed after the dialog is
    // gone. An object is returned even when no rate has arrived; rateKnown() tells the two cases
    // apart.
    const Poker::cdm::CCurrencyExchangeRateInfoEx& exchangeRate() const noexcept { return m_exchangeRate; }
    bool autoRebuyChecked() const;
    // Read from m_settings, not from the edit: text typed into minLimitEdit() counts here only
    // once it has been stored in the settings. The unit is also different from that of amount(),
    // so the two cannot be compared directly.
    std::int64_t autoRebuyMinLimitInBb() const noexcept { return m_settings.autoRebuyMinLimitInBb; }
    std::int64_t autoRebuyAmountInBb() const noexcept { return m_settings.autoRebuyAmountInBb; }
    SeatCashMode mode() const noexcept { return m_mode; }
    std::uint32_t tableId() const noexcept { return m_tableId; }
    std::int32_t playerEntryIdx() const noexcept { return m_playerEntryIdx; }
    // Only the SitDown constructor is given a range by its caller, so check mode() before reading
    // this as a reservation.
    const CSeatCashRange& seatCashRange() const noexcept { return m_range; }
    const zad::base::CStringUtf8& reservedAt() const noexcept { return m_reservedAt; }
    bool rateKnown() const noexcept { return m_rateKnown; }

    // This and the other widget getters lend a plain pointer: the dialog keeps ownership, so
    // callers must not delete it or keep it past the dialog's life. It is null as long as the
    // widget has not been created.
    Poker::scl::CWidgetEdit* moneyEdit() const noexcept { return m_moneyEdit.get(); }
    Poker::scl::CWidgetTrackBar* slider() const noexcept { return m_slider.get(); }
    Poker::scl::CWidgetStatic* gameTypeLabel() const noexcept { return m_gameType.get(); }
    Poker::scl::CWidgetStatic* balanceValueLabel() const noexcept { return m_balanceValue.get(); }
    Poker::scl::CWidgetStatic* blindsLabel() const noexcept { return m_blinds.get(); }
    Poker::scl::CWidgetStatic* notEnoughMoneyLabel() const noexcept { return m_notEnoughMoney.get(); }
    Poker::scl::CWidgetStatic* conversionLabel() const noexcept { return m_conversion.get(); }
    Poker::scl::CWidgetStatic* exchangeRateLabel() const noexcept { return m_exchangeRateValue.get(); }
    Poker::scl::CWidgetStatic* timeoutLabel() const noexcept { return m_timeout.get(); }
    Poker::scl::CWidgetStatic* timeoutValueLabel() const noexcept { return m_timeoutValue.get(); }
    Poker::scl::CWidgetStatic* seatTimeoutLabel() const noexcept { return m_seatTimeout.get(); }
    Poker::scl::CWidgetButton* minButton() const noexcept { return m_minButton.get(); }
    Poker::scl::CWidgetButton* maxButton() const noexcept { return m_maxButton.get(); }
    // The number of these buttons is not fixed by the class, unlike Min and Max, so callers must
    // cope with an empty vector. Copying an element shares ownership and can keep that button
    // alive longer than the dialog.
    const std::vector<std::shared_ptr<Poker::scl::CWidgetButton>>& intermediateButtons() const noexcept
    {
        return m_intermediateButtons;
    }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }
    Poker::scl::CWidgetCheckBox* quickSeatingBox() const noexcept { return m_quickSeating.get(); }
    Poker::scl::CWidgetCheckBox* autoRebuyBox() const noexcept { return m_autoRebuy.get(); }
    Poker::scl::CWidgetCheckBox* applyToAllBox() const noexcept { return m_applyToAll.get(); }
    Poker::scl::CWidgetEdit* quickSeatingEdit() const noexcept { return m_quickSeatingEdit.get(); }
    Poker::scl::CWidgetEdit* minLimitEdit() const noexcept { return m_minLimitEdit.get(); }
    Poker::scl::CWidgetEdit* rebuyAmountEdit() const noexcept { return m_rebuyAmountEdit.get(); }
    Poker::scl::CWidgetHyperLink* settingsLink() const noexcept { return m_settingsLink.get(); }
    Poker::scl::CWidgetHyperLink* cashierLink() const noexcept { return m_cashierLink.get(); }

protected:
    // The private handlers onGameStateChanged() and onCurrenciesChanged() take no argument, so
    // details of the notification do not reach them; they have to work from the state that is
    // current when they run.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    // This method and the update methods below take no arguments and return nothing. They depend
    // on state already held, so store a new value first and refresh afterwards, or the controls
    // show the old one.
    void refreshBalances();
    void updateAmountControls();
    void updateMessages();
    void updateCountdownLabel();
    void updateStakesSummary();
    // Separate from updateCountdownLabel() because the reserved seat and the reserved range run on
    // timers of their own and need not end together.
    void updateSeatCountdown();
    void onGameStateChanged();
    void onCurrenciesChanged();
    void openCashier();
    // moveSlider lets the caller decide whether the slider follows the new amount. A change that
    // began with the slider can pass false, so that the slider is not moved again in answer to its
    // own movement.
    void setAmount(std::int64_t amount, bool moveSlider);
    // The typed amount in the table money type; false (reported when asked) when it does not read.
    bool readMoneyEdit(std::int64_t& amount, bool report);
    zad::base::CStringUtf8 moneyText(std::int64_t amount) const;
    // The table's latest game state for the entry; null when there is none.
    std::shared_ptr<const Poker::CClientGameStateBase> latestGameState() const;
    // "ReservedSeatTimeout" of the server's configuration, in seconds.
    std::int64_t reservedSeatTimeout() const;
    void setupSettingsSection(const zad::base::CStringUtf8& node);

    // A reference, not an owner: the host must outlive the dialog. It is bound in the constructor
    // and cannot be changed later, which also rules out assigning one dialog to another.
    ISeatCashHost& m_host;
    std::uint32_t m_tableId;
    std::int32_t m_playerEntryIdx;
    // The value amount() hands to the host. It is 0 until an amount is set, and text in the money
    // edit has no effect on the result before it is stored here.
    std::int64_t m_amount = 0;
    CSeatCashRange m_range;
    zad::base::CStringUtf8 m_reservedAt;
    // Has no default, like m_tableId and m_playerEntryIdx, so both constructors must set it.
    // Members are initialised in the order they are declared, so the initialisers of m_range and
    // m_reservedAt run earlier and cannot rely on m_mode.
    SeatCashMode m_mode;
    CSeatCashSettings m_settings;
    // Kept apart from m_accountBalance because the account currency may differ from the table's.
    // The two numbers must not be added or compared without applying the exchange rate.
    std::int64_t m_directBalance = 0;
    Poker::CCurrencyInfo m_tableCurrency;
    std::int64_t m_accountBalance = 0;
    Poker::CCurrencyInfo m_accountCurrency;
    Poker::cdm::CCurrencyExchangeRateInfoEx m_exchangeRate;
    // A separate question from m_useConversion: this flag tells whether m_exchangeRate holds a
    // real rate, the other whether the buy-in is to be converted. Both start false, so a new
    // dialog claims neither.
    bool m_rateKnown = false;
    bool m_useConversion = false;
    bool m_placeholderMode = true;
    // Members are destroyed in reverse order of declaration, so unless it is released earlier the
    // formatter outlives the edits declared below it. Its destructor must then not touch them;
    // moving this line below the edits would reverse that.
    std::unique_ptr<Poker::utils::CEditControlCurrencyFormatter> m_formatter;
    std::vector<std::shared_ptr<Poker::scl::CWidgetButton>> m_intermediateButtons;

    // The widgets from here on are destroyed before the base class part of the dialog, so the base
    // destructor cannot count on them.
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_showBalance;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balance;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balanceValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_allStakes;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_allStakesValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_avgStake;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_avgStakeValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_conversion;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_exchangeRateCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_exchangeRateValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_blinds;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notEnoughMoney;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_moneyEdit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_timeout;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_timeoutValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_timeoutComment;
    std::unique_ptr<Poker::scl::CWidgetHyperLink> m_cashierLink;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cashierButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_minButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_maxButton;
    std::unique_ptr<Poker::scl::CWidgetTrackBar> m_slider;
    // The settings section.
    std::unique_ptr<Poker::scl::CWidgetStatic> m_quickSeatingDivider;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_autoRebuyDivider;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_quickSeating;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_autoRebuy;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_applyToAll;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_quickSeatingInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_autoRebuyInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_applyToAllInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_autoRebuyTextInfo;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_quickSeatingEdit;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_minLimitEdit;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_rebuyAmountEdit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_quickSeatingAmount;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_quickSeatingAmountBb;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_minLimit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_minLimitBb;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_rebuyAmount;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_rebuyAmountBb;
    std::unique_ptr<Poker::scl::CWidgetHyperLink> m_settingsLink;
    // Neither this button nor m_cancelButton has an id among the constants above, so those
    // constants cannot be used to recognise them in onClick().
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
    // A label of its own beside m_timeout and m_timeoutValue, so that the seat's countdown can be
    // shown without overwriting the range's.
    std::unique_ptr<Poker::scl::CWidgetStatic> m_seatTimeout;
};

}  // namespace Poker::forms
