/*
 * Runs a timed code check in a modal dialog, with the logic in a plain base class and a thin
 * template binding it to either window back end. Opening the dialog starts the clock, fills the
 * info line and draws a code. OK does not close at once: its close request is refused and a short
 * timer compares the typed text instead, posting a distinct result on a match. A tick timer ends
 * the dialog when time runs out. Every accepted close passes through onClose, which stops both
 * timers and, after a failed last attempt, closes the table's window too.
 */
#include "table/dialogs/anti_bot_code_dialog.h"

#include <atomic>
#include <exception>
#include <string>

#include <QRandomGenerator>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/control.h"
#include "scl/noisy_graphics_text_impl.h"
#include "scl/quick_static.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/widget_noisy_graphics_text.h"
#include "services/table_window_key.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// The number of anti-bot dialogs alive in the process.
std::atomic<int> g_antiBotDialogs{0};

// The table record's flag of a fast-fold table, whose window key carries the entry.
constexpr std::uint32_t kFastFoldTable = 0x100;

// Combines the noisy picture with a Qt Quick static, as the counterpart of
// CWidgetNoisyGraphicsText for the other back end.
class CQuickNoisyGraphicsText : public Poker::scl::CNoisyGraphicsTextImpl<Poker::scl::CQuickStatic>
{
};

// Cross-casts a control to its window side. The result is null for a null control, for one that is
// no window and for a window that is not valid, so callers test it before each use.
Poker::scl::IWindow* windowOf(Poker::scl::CControlBitmap* control)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(control);
    return window != nullptr && window->isValid() ? window : nullptr;
}

}  // namespace

std::unique_ptr<CAntiBotCodeDialog> CAntiBotCodeDialog::create(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                               Poker::cc::INotificationFeed* pump,
                                                               Poker::gui::CPokerDialogsHolder* holder,
                                                               Poker::gui::CPokerDialogsHolder* tableWindows,
                                                               std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                               std::int32_t attemptIndex)
{
    if (kind == 0)
        return std::make_unique<CAntiBotCodeDialogImpl<Poker::gui::CWidgetPokerDialog>>(
            model, pump, holder, tableWindows, tableId, playerEntryIdx, attemptIndex);
    if (kind == 1)
        return std::make_unique<CAntiBotCodeDialogImpl<Poker::gui::CQuickPokerDialog>>(
            model, pump, holder, tableWindows, tableId, playerEntryIdx, attemptIndex);
    return nullptr;
}

// The upper bound of bounded() is exclusive, so the largest code is 9999. Starting at 1000 keeps
// every code at four digits with no leading zero, so the drawn and the compared text are the same
// std::to_string output.
std::uint32_t CAntiBotCodeDialog::drawCode()
{
    // The system source: the code must not follow from the clock, and the C library's shared
    // generator stays untouched.
    return QRandomGenerator::system()->bounded(1000u, 10000u);
}

bool CAntiBotCodeDialog::isAnyOpen() noexcept
{
    return g_antiBotDialogs.load() > 0;
}

CAntiBotCodeDialog::CAntiBotCodeDialog(Poker::gui::CPokerDialogsHolder* tableWindows, std::uint32_t tableId,
                                       std::uint32_t playerEntryIdx, std::int32_t attemptIndex)
    : m_tableWindows(tableWindows), m_tableId(tableId), m_playerEntryIdx(playerEntryIdx), m_attemptIndex(attemptIndex)
{
    // Counted from construction to destruction, not from showing to closing: a dialog that was
    // made but never run counts as well.
    ++g_antiBotDialogs;
}

CAntiBotCodeDialog::~CAntiBotCodeDialog()
{
    --g_antiBotDialogs;
}

Poker::scl::IStatic* CAntiBotCodeDialog::codeLabel() const
{
    // The picture is held by its drawing interface, and its label side is reached by a cross-cast.
    // bindControls dereferences the result, so each class the constructor may put here has to be
    // an IStatic too.
    return dynamic_cast<Poker::scl::IStatic*>(m_lblCode.get());
}

std::int32_t CAntiBotCodeDialog::run(Poker::scl::IForm* owner)
{
    return form()->runModal(owner, true);
}

void CAntiBotCodeDialog::bindControls()
{
    Poker::gui::IPokerDialog* self = dialog();
    Poker::scl::IWindow* parent = formWindow();
    Poker::gui::CResLoader& loader = self->getResLoader();
    const CStringUtf8 node = self->getSkinNodeName();
    parent->setText(self->getString("dlg.anti-bot-code.caption"));
    // The ids 1 and 0 of OK and Cancel equal the results that onClick posts for them.
    loader.applyButtonProperties(parent, 1, node + "/button-ok", 0, self->getString("common-string.button.ok"),
                                 *m_btnOk, CStringUtf8(), true);
    loader.applyButtonProperties(parent, 0, node + "/button-cancel", 0,
                                 self->getString("common-string.button.cancel"), *m_btnCancel, CStringUtf8(), true);
    loader.applyButtonProperties(parent, kRefreshId, node + "/button-refresh", 0,
                                 self->getString("common-string.button.refresh"), *m_btnRefresh, CStringUtf8(), true);
    loader.applyEditProperties(parent, kEditId, node + "/edit-code", 0, CStringUtf8(), *m_editCode);
    loader.applyStaticProperties(parent, kInfoId, node + "/lbl-info", 0, CStringUtf8(), *m_lblInfo);
    Poker::scl::IStatic* code = codeLabel();
    loader.applyStaticProperties(parent, kCodeId, node + "/lbl-code", 0, CStringUtf8(), *code);
    // Done after the skin's properties are applied: the label's current font is read back and only
    // bold and italic are added to it.
    if (Poker::scl::IWindow* window = windowOf(code))
    {
        Poker::scl::CFontDescription font = window->font();
        font.setBold(true);
        font.setItalic(true);
        window->setFont(font);
    }
}

void CAntiBotCodeDialog::startCountdown()
{
    if (Poker::scl::IWindow* edit = windowOf(m_editCode.get()))
        edit->setFocus();
    // The start time has to be set before the first tick, which measures from it. Calling tick()
    // directly fills the info line now instead of one timer period later.
    m_startMs = zad::base::clock::monotonicMs();
    formWindow()->setTimer(kTickTimer, kTickMs, true);
    tick();
    newCode();
}

void CAntiBotCodeDialog::newCode()
{
    // The code is replaced even when there is no label to draw it on, so the previous one stops
    // matching in any case.
    m_code = drawCode();
    Poker::scl::IWindow* label = windowOf(codeLabel());
    if (label == nullptr)
        return;
    // Only the picture holds the code: the label's text is cleared once it is drawn.
    label->setText(CStringUtf8(std::to_string(m_code).c_str()));
    // Must stay between the two setText calls, since the picture is rendered from the label's
    // current text.
    m_lblCode->render();
    label->setText(CStringUtf8());
}

void CAntiBotCodeDialog::tick()
{
    const std::int64_t elapsed = zad::base::clock::monotonicMs() - m_startMs;
    m_elapsedMs = elapsed < 0 ? 0 : elapsed;
    // The limit is inclusive: exactly 15000 ms already closes. The timer is stopped first so that
    // no further tick posts a second close while this one is pending.
    if (m_elapsedMs >= kTimeLimitMs)
    {
        formWindow()->killTimer(kTickTimer);
        dialog()->postClose(0);
        return;
    }
    Poker::scl::IWindow* info = windowOf(m_lblInfo.get());
    if (info == nullptr)
        return;
    // Whole seconds, rounded down: 3200 ms elapsed gives (15000 - 3200) / 1000 = 11. The text also
    // gets the attempt counted from 1 and the attempts left after it: index 0 gives 1 and 2, index
    // 2 gives 3 and 0.
    const auto secondsLeft = static_cast<std::int32_t>((kTimeLimitMs - m_elapsedMs) / 1000);
    info->setText(Poker::scl::formatInts(dialog()->getString("dlg.anti-bot-code.lbl-info"), secondsLeft,
                                         m_attemptIndex + 1, kAttempts - 1 - m_attemptIndex, 0, 0));
}

void CAntiBotCodeDialog::checkTypedCode()
{
    // Makes the check run once per OK, and stops the timer before an error box can be shown.
    formWindow()->killTimer(kCheckTimer);
    CStringUtf8 typed;
    Poker::scl::IWindow* edit = windowOf(m_editCode.get());
    if (edit != nullptr)
        edit->getText(typed);
    // A missing edit leaves the typed text empty, which never equals a number's digits. Extra
    // characters, such as a leading space, also count as a mismatch.
    if (typed == CStringUtf8(std::to_string(m_code).c_str()))
    {
        dialog()->postClose(kCodeAccepted);
        return;
    }
    Poker::gui::IPokerDialog* self = dialog();
    // A wrong code uses up no attempt and draws no new code: the same picture stays valid and the
    // countdown goes on from the same start time.
    form()->showError(self->getString("dlg.anti-bot-code.error.invalid-code"),
                      self->getString("dlg.anti-bot-code.caption"));
    // The edit is looked up afresh, as its window may have changed state while the error was
    // shown.
    if (Poker::scl::IWindow* again = windowOf(m_editCode.get()))
        again->setFocus();
}

void CAntiBotCodeDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CAntiBotCodeDialog::onClick", [&] {
        if (button == nullptr)
            return;
        if (button == m_btnRefresh.get())
        {
            // A new code; the time limit keeps running.
            newCode();
            if (Poker::scl::IWindow* edit = windowOf(m_editCode.get()))
            {
                edit->setText(CStringUtf8());
                edit->setFocus();
            }
        }
        else if (button == m_btnOk.get())
            dialog()->postClose(1);
        else if (button == m_btnCancel.get())
            dialog()->postClose(0);
    });
}

bool CAntiBotCodeDialog::mayClose(std::int32_t result)
{
    // Only OK's result is held back. Cancel and timeout (0) and kCodeAccepted (5) pass, so the
    // close posted by checkTypedCode is not sent round again.
    if (result != 1)
        return true;
    formWindow()->setTimer(kCheckTimer, kCheckMs, true);
    return false;
}

void CAntiBotCodeDialog::closeTableOnLastFailure(std::int32_t result)
{
    // Cancel and timeout both count as failures here. Indexes 0 and 1 return, as 1 and 2 are below
    // 3; index 2 gives 3 and goes on.
    if (result == kCodeAccepted || m_attemptIndex + 1 < kAttempts)
        return;
    // With the index back at 0, a repeated call returns above, so the table's window is asked to
    // close only once.
    m_attemptIndex = 0;
    Poker::cdm::CClientDataModel* model = dialog()->sink().dataModel();
    if (model == nullptr || m_tableWindows == nullptr)
        return;
    const Poker::CTableInfo table = model->tables().getTableInfo(m_tableId);
    // The key must be built the same way as the one the table window is registered under. If no
    // window is found, nothing is left to close.
    const CStringUtf8 key =
        Poker::gui::makeTableWindowKey((table.m_flags & kFastFoldTable) != 0, m_tableId, false, m_playerEntryIdx);
    if (Poker::gui::IPokerDialog* window = m_tableWindows->findPokerDialog(key, false))
        window->postClose(-1);
}

bool CAntiBotCodeDialog::onDialogTimer(Poker::scl::CTimer* timer)
{
    if (timer == nullptr)
        return false;
    // Both own timers are reported as handled whatever their step did; other ids are left to the
    // back end's onTimer.
    if (timer->id() == kTickTimer)
    {
        zad::base::callGuarded("CAntiBotCodeDialog::tick", [this] { tick(); });
        return true;
    }
    if (timer->id() == kCheckTimer)
    {
        zad::base::callGuarded("CAntiBotCodeDialog::checkTypedCode", [this] { checkTypedCode(); });
        return true;
    }
    return false;
}

// B is constructed before the code dialog base and destroyed after it, so the controls owned by
// that base are released while the B part still exists.
template <typename B>
CAntiBotCodeDialogImpl<B>::CAntiBotCodeDialogImpl(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  Poker::gui::CPokerDialogsHolder* holder,
                                                  Poker::gui::CPokerDialogsHolder* tableWindows,
                                                  std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                  std::int32_t attemptIndex)
    : B(model, pump, holder, false), CAntiBotCodeDialog(tableWindows, tableId, playerEntryIdx, attemptIndex)
{
    const std::int32_t kind = B::kind();
    m_lblInfo.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_editCode.reset(Poker::scl::IEdit::createInstance(kind, this, false));
    m_btnOk.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnCancel.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnRefresh.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    if (kind == 0)
        m_lblCode = std::make_unique<Poker::scl::CWidgetNoisyGraphicsText>();
    else
        m_lblCode = std::make_unique<CQuickNoisyGraphicsText>();
}

template <typename B>
CAntiBotCodeDialogImpl<B>::~CAntiBotCodeDialogImpl()
{
    // Stops the timers while the controls that their handlers use still exist.
    B::killAllTimers();
}

template <typename B>
void CAntiBotCodeDialogImpl<B>::setupControls()
{
    B::setupControls();
    bindControls();
}

template <typename B>
void CAntiBotCodeDialogImpl<B>::initDialog()
{
    // The exception is noted and thrown on, so that the reporting wrapper still receives it while
    // this method learns of the failure. The countdown then starts only on a dialog that was
    // initialised and is valid.
    bool failed = false;
    this->initDialogReportingErrors([&] {
        try
        {
            B::initDialog();
        }
        catch (...)
        {
            failed = true;
            throw;
        }
    });
    if (failed || !B::isValid())
        return;
    zad::base::callGuarded("CAntiBotCodeDialog::initDialog", [this] { startCountdown(); });
}

template <typename B>
void CAntiBotCodeDialogImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    if (!onDialogTimer(timer))
        B::onTimer(timer);
}

template <typename B>
bool CAntiBotCodeDialogImpl<B>::canClose(std::int32_t result)
{
    // Starts as true, so if mayClose does not get to an answer, B::canClose alone decides.
    bool allowed = true;
    zad::base::callGuarded("CAntiBotCodeDialog::canClose", [&] { allowed = mayClose(result); });
    return allowed && B::canClose(result);
}

template <typename B>
void CAntiBotCodeDialogImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded("CAntiBotCodeDialog::onClose", [&] {
        // Both timers stop before anything else, so neither a tick nor a pending check runs on a
        // closing dialog. B::onClose stays outside the guarded block and follows it.
        B::killTimer(kTickTimer);
        B::killTimer(kCheckTimer);
        closeTableOnLastFailure(result);
    });
    B::onClose(result);
}

// The template bodies live in this source file, so each back end needs its instantiation here,
// matching the extern declarations in the header.
template class CAntiBotCodeDialogImpl<Poker::gui::CWidgetPokerDialog>;
template class CAntiBotCodeDialogImpl<Poker::gui::CQuickPokerDialog>;

}  // namespace Poker::forms
