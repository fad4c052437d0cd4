#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CTimer;
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The confirmation of a seat found by play-now seating, shown modally by the application
// object before it opens a table in balanced mode 'P': the table's name, seats and first blind,
// the table password when the table asks for one, and a countdown ("PlayNowConfirmTimer"
// seconds, 10 by default) on the monotonic clock that closes it as cancelled. Results: 1
// confirmed (the typed password in password()), 0 cancelled, closed or timed out. Qt Widgets
// only; GUI thread.
class CPlayNowConfirmDialog : public Poker::gui::CWidgetPokerDialog,
                              public Poker::scl::IButtonEvents,
                              public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kConfirmId = 1;
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kPasswordId = 2001;
    static constexpr int kCountdownTimerId = 1000;
    static constexpr int kCountdownIntervalMs = 1000;
    static constexpr std::uint32_t kDefaultCountdownSeconds = 10;
    static constexpr std::uint32_t kPasswordFlag = 0x1;

    // Runs the dialog modally over `parent` (may be null); true when the player confirmed, with
    // the typed password in `password` for a table that asks for one (else empty).
    static bool confirm(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                        zad::base::CStringUtf8& password);

    CPlayNowConfirmDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const Poker::CTableInfoPermanent& table);
    ~CPlayNowConfirmDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    // Fills the values, starts the countdown and shows the password row for a password table.
    void updateCaption() override;
    void onTimer(Poker::scl::CTimer* timer) override;
    bool exchangeDialogData(bool save) override;
    void close(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;
    void onChange(Poker::scl::IEdit* edit) override;
    void onSetFocus(Poker::scl::IEdit* edit) override;
    void onKillFocus(Poker::scl::IEdit* edit) override;

    // One tick: the seconds left, or the end of the countdown.
    void countdownTick();

    const zad::base::CStringUtf8& password() const noexcept { return m_password; }
    std::uint32_t countdownSeconds() const noexcept { return m_countdownSeconds; }
    Poker::scl::CWidgetStatic* messageLabel() const noexcept { return m_message.get(); }
    Poker::scl::CWidgetStatic* nameValueLabel() const noexcept { return m_nameValue.get(); }
    Poker::scl::CWidgetStatic* playersValueLabel() const noexcept { return m_playersValue.get(); }
    Poker::scl::CWidgetStatic* pointValueLabel() const noexcept { return m_pointValue.get(); }
    Poker::scl::CWidgetStatic* countdownLabel() const noexcept { return m_countdown.get(); }
    Poker::scl::CWidgetStatic* passwordLabel() const noexcept { return m_passwordCaption.get(); }
    Poker::scl::CWidgetEdit* passwordEdit() const noexcept { return m_passwordEdit.get(); }
    Poker::scl::CWidgetButton* confirmButton() const noexcept { return m_confirm.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancel.get(); }

private:
    Poker::CTableInfoPermanent m_table;
    std::unique_ptr<Poker::scl::CWidgetButton> m_confirm;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_message;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_nameCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_nameValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_playersCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_playersValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_pointCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_pointValue;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_countdown;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_passwordCaption;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_passwordEdit;
    std::int64_t m_countdownStartMs;
    std::uint32_t m_countdownSeconds = kDefaultCountdownSeconds;
    zad::base::CStringUtf8 m_password;
    bool m_filled = false;
    bool m_countdownStarted = false;
};

}  // namespace Poker::forms
