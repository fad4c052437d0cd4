#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::gui
{
class CPokerDialogsHolder;
}

namespace Poker::scl
{
class CTimer;
class INoisyGraphicsText;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The check that a person plays at a table: a random four-digit code drawn as a picture, to be
// typed within 15 seconds ("/anti-bot-code"). The table window runs it modally and counts the
// attempts; the dialog sends nothing. Its result is kCodeAccepted when the right code was typed
// in time and 0 otherwise; a failed third attempt (attempt index 2) also closes the table's
// window. While any instance exists, isAnyOpen() is true. Both back ends
// (CAntiBotCodeDialogImpl<B>). GUI thread only.
class CAntiBotCodeDialog : public Poker::scl::IButtonEvents, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kCodeAccepted = 5;
    static constexpr std::int32_t kInfoId = 11501;
    static constexpr std::int32_t kEditId = 11502;
    static constexpr std::int32_t kRefreshId = 11503;
    static constexpr std::int32_t kCodeId = 11504;
    // The countdown tick and the deferred check of a typed code.
    static constexpr std::int32_t kTickTimer = 8392;
    static constexpr std::int32_t kTickMs = 1000;
    static constexpr std::int32_t kCheckTimer = 8393;
    static constexpr std::int32_t kCheckMs = 200;
    static constexpr std::int64_t kTimeLimitMs = 15000;
    static constexpr std::int32_t kAttempts = 3;

    // Kind 0 makes the Widgets dialog, 1 the Qt Quick one; any other kind gives null. The
    // table's window is looked up in `tableWindows` (the application's holder) by its key, made
    // from the cached table record and `playerEntryIdx`.
    static std::unique_ptr<CAntiBotCodeDialog> create(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                      Poker::cc::INotificationFeed* pump,
                                                      Poker::gui::CPokerDialogsHolder* holder,
                                                      Poker::gui::CPokerDialogsHolder* tableWindows,
                                                      std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                      std::int32_t attemptIndex);
    // A new code, 1000 to 9999, from the system's random source.
    static std::uint32_t drawCode();
    // True while some anti-bot dialog exists in the process.
    static bool isAnyOpen() noexcept;

    CAntiBotCodeDialog(Poker::gui::CPokerDialogsHolder* tableWindows, std::uint32_t tableId,
                       std::uint32_t playerEntryIdx, std::int32_t attemptIndex);
    ~CAntiBotCodeDialog() override;
    CAntiBotCodeDialog(const CAntiBotCodeDialog&) = delete;
    CAntiBotCodeDialog& operator=(const CAntiBotCodeDialog&) = delete;

    // The dialog as a form and a dialog of the framework.
    virtual Poker::scl::IForm* form() = 0;
    virtual Poker::gui::IPokerDialog* dialog() = 0;
    virtual Poker::scl::IWindow* formWindow() = 0;
    // Runs the dialog modally over `owner`; its close result (0 when it could not be made).
    std::int32_t run(Poker::scl::IForm* owner);

    std::uint32_t code() const noexcept { return m_code; }
    std::uint32_t tableId() const noexcept { return m_tableId; }
    std::int32_t attemptIndex() const noexcept { return m_attemptIndex; }
    std::int64_t elapsedMs() const noexcept { return m_elapsedMs; }
    Poker::scl::IStatic* infoLabel() const noexcept { return m_lblInfo.get(); }
    Poker::scl::IEdit* codeEdit() const noexcept { return m_editCode.get(); }
    Poker::scl::IButton* okButton() const noexcept { return m_btnOk.get(); }
    Poker::scl::IButton* cancelButton() const noexcept { return m_btnCancel.get(); }
    Poker::scl::IButton* refreshButton() const noexcept { return m_btnRefresh.get(); }
    Poker::scl::INoisyGraphicsText* codePicture() const noexcept { return m_lblCode.get(); }
    Poker::scl::IStatic* codeLabel() const;

    // Timer 8392: the info line with the seconds left, or the close with 0 once the time is up.
    void tick();
    // Timer 8393: the typed code against the drawn one, byte for byte; closes with
    // kCodeAccepted, or shows an error box and keeps the dialog open.
    void checkTypedCode();
    // OK and Cancel close with 1 and 0; Refresh draws a new code and empties the edit.
    void onClick(Poker::scl::IButton* button) override;

protected:
    // The steps that do not depend on the back end; the dialog's own form and texts come
    // through dialog().
    void bindControls();
    void startCountdown();
    void newCode();
    // False for OK: the typed code is checked a moment later.
    bool mayClose(std::int32_t result);
    // The third failure closes the table's window as well.
    void closeTableOnLastFailure(std::int32_t result);
    bool onDialogTimer(Poker::scl::CTimer* timer);

    Poker::gui::CPokerDialogsHolder* m_tableWindows;
    std::uint32_t m_tableId;
    std::uint32_t m_playerEntryIdx;
    std::int32_t m_attemptIndex;
    std::uint32_t m_code = 0;
    std::int64_t m_elapsedMs = 0;
    std::int64_t m_startMs = 0;
    std::unique_ptr<Poker::scl::IStatic> m_lblInfo;
    std::unique_ptr<Poker::scl::IEdit> m_editCode;
    std::unique_ptr<Poker::scl::IButton> m_btnOk;
    std::unique_ptr<Poker::scl::IButton> m_btnCancel;
    std::unique_ptr<Poker::scl::IButton> m_btnRefresh;
    std::unique_ptr<Poker::scl::INoisyGraphicsText> m_lblCode;
};

// The dialog on a back end: B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog.
template <typename B>
class CAntiBotCodeDialogImpl : public B, public CAntiBotCodeDialog
{
public:
    CAntiBotCodeDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CPokerDialogsHolder* tableWindows,
                           std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t attemptIndex);
    ~CAntiBotCodeDialogImpl() override;

    Poker::scl::IForm* form() override { return this; }
    Poker::gui::IPokerDialog* dialog() override { return this; }
    Poker::scl::IWindow* formWindow() override { return this; }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/anti-bot-code"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    void initDialog() override;
    void onTimer(Poker::scl::CTimer* timer) override;

protected:
    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;
};

extern template class CAntiBotCodeDialogImpl<Poker::gui::CWidgetPokerDialog>;
extern template class CAntiBotCodeDialogImpl<Poker::gui::CQuickPokerDialog>;

}  // namespace Poker::forms
