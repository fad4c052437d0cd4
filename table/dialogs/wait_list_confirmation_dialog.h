#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CTimer;
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The confirmation of a seat the server holds for the player from a table's wait list: the
// table's name, the seconds left, Yes and No (Qt Widgets only, shown without modality). Its
// answer is notification 63 to the data model's queue (table id, seat, tag "OK" for Yes), posted
// exactly once whatever ends it: Yes, No, the close box, or the countdown running out more than
// the time-out after the dialog was made. The countdown reads the monotonic clock. GUI thread.
class CWaitListConfirmationDialog : public Poker::gui::CWidgetPokerDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kAnswerNotification = 63;
    static constexpr std::int32_t kInfoId = 12525;
    static constexpr std::int32_t kTimeLeftId = 12526;
    static constexpr int kTimerId = 1;
    static constexpr int kTimerIntervalMs = 1000;

    // Makes the dialog and shows it without modality; null when its window could not be made (the
    // seat is then declined and the dialog is gone). The answer's requester is `answerRequester`
    // (the application manager's sink).
    static CWaitListConfirmationDialog* open(Poker::cdm::CClientDataModel* dataModel,
                                             Poker::cc::INotificationFeed* pump, std::int32_t timeoutSeconds,
                                             std::uint32_t tableId, std::int32_t seatIndex, void* answerRequester);

    // Takes the start time.
    CWaitListConfirmationDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                std::int32_t timeoutSeconds, std::uint32_t tableId, std::int32_t seatIndex,
                                void* answerRequester = nullptr);
    ~CWaitListConfirmationDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void onClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    // Shows the seconds left, or declines once more than the time-out has passed.
    void updateTimeLeft();

    Poker::scl::CWidgetStatic* captionLabel() const noexcept { return m_captionLabel.get(); }
    Poker::scl::CWidgetStatic* infoLabel() const noexcept { return m_infoLabel.get(); }
    Poker::scl::CWidgetStatic* timeLeftLabel() const noexcept { return m_timeLeftLabel.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }

private:
    // Notification 63 with the answer, once.
    void postAnswer(std::int32_t result);

    std::int32_t m_timeout;
    std::uint32_t m_tableId;
    std::int32_t m_seatIndex;
    std::int64_t m_startMs;
    void* m_answerRequester;
    bool m_answered = false;
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_captionLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_infoLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_timeLeftLabel;
};

}  // namespace Poker::forms
