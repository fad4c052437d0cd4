/*
 * Asks the player to confirm joining a table and gives up when a countdown runs out. confirm()
 * runs the dialog modally and reports true only for result 1, handing back the password if the
 * table needs one. initDialog() builds the controls and then calls updateCaption(), which writes
 * the table's values and starts the timer once. From there either a button or countdownTick()
 * posts the close, and close() stops the timer.
 */
#include "lobby/shell/play_now_confirm_dialog.h"

#include <cmath>
#include <utility>

#include "app/ui_idiom.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
// Name of the mini config option that overrides kDefaultCountdownSeconds; its value is in seconds.
constexpr const char* kCountdownOption = "PlayNowConfirmTimer";
constexpr std::uint32_t kPlayNowConfirmDialogButtonFlags = 3;
}  // namespace

bool CPlayNowConfirmDialog::confirm(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                    CStringUtf8& password)
{
    // Cleared before anything can fail, so a cancelled or timed-out run never leaves the caller
    // with an old password.
    password = CStringUtf8();
    auto dialog = std::make_unique<CPlayNowConfirmDialog>(model, pump, table);
    // This run owns the dialog: the framework must not delete it when it closes.
    dialog->setAutoDelete(false);
    // The parent is tested for being alive before the cast; a parent that is gone or is not a form
    // means the dialog runs without an owner.
    Poker::scl::IForm* owner =
        Poker::gui::IPokerDialog::isAlive(parent) ? dynamic_cast<Poker::scl::IForm*>(parent) : nullptr;
    // Cancel, the countdown's 0 and any other result count as a refusal.
    if (dialog->runModal(owner, true) != 1)
        return false;
    // For a table without the password flag the output stays empty, whatever the edit holds.
    if ((table.m_flags & kPasswordFlag) != 0)
        password = dialog->password();
    return true;
}

// Creates the control objects only; their windows come from setupControls(). The start time set
// here is provisional, as updateCaption() takes it again when the countdown begins.
CPlayNowConfirmDialog::CPlayNowConfirmDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             const Poker::CTableInfoPermanent& table)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_table(table),
      m_confirm(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_message(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_nameCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_nameValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_playersCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_playersValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_pointCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_pointValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_countdown(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_passwordCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_passwordEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, true)),
      m_countdownStartMs(zad::base::clock::monotonicMs())
{
    // The table's name comes from the server, or from the player who made a private table.
    m_nameValue->setPlainTextOnly(true);
}

CPlayNowConfirmDialog::~CPlayNowConfirmDialog() = default;

CStringUtf8 CPlayNowConfirmDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/playnow-confirm_xphone" : "/playnow-confirm";
}

void CPlayNowConfirmDialog::initDialog()
{
    // A skin that cannot build the dialog: the error box, then the dialog closes as cancelled
    // instead of waiting without values and countdown.
    bool built = false;
    // `built` turns true only if the base set-up returns normally, so it tells a finished dialog
    // from one whose error was reported. The window is tested as well, because it may be gone by
    // then.
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    // Opens the gate in updateCaption(). An earlier call to that method during set-up writes no
    // values and does not start the countdown; setting this sooner would start it on a half-built
    // dialog.
    m_filled = true;
    updateCaption();
}

void CPlayNowConfirmDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.play-now-confirm.caption"));
    const CStringUtf8 none;
    loader.applyStaticProperties(this, -1, node + "/st-msg", 0, getString("dlg.play-now-confirm.msg"), *m_message);
    loader.applyStaticProperties(this, -1, node + "/st-name", 0, getString("dlg.play-now-confirm.name"),
                                 *m_nameCaption);
    // The value fields and the countdown start with empty text: updateCaption() fills the values,
    // and the first timer tick writes the countdown.
    loader.applyStaticProperties(this, -1, node + "/st-name-val", 0, none, *m_nameValue);
    loader.applyStaticProperties(this, -1, node + "/st-players", 0, getString("dlg.play-now-confirm.players"),
                                 *m_playersCaption);
    loader.applyStaticProperties(this, -1, node + "/st-players-val", 0, none, *m_playersValue);
    loader.applyStaticProperties(this, -1, node + "/st-point-value", 0, getString("dlg.play-now-confirm.point-value"),
                                 *m_pointCaption);
    loader.applyStaticProperties(this, -1, node + "/st-point-value-val", 0, none, *m_pointValue);
    loader.applyStaticProperties(this, -1, node + "/st-countdown-msg", 0, none, *m_countdown);
    // The password controls and the cancel button are set up only if controlHasSkinNode() says so.
    // This is why later code checks for validity, or for the child's id, before using the password
    // controls.
    if (controlHasSkinNode("/st-password", m_passwordCaption.get()))
        loader.applyStaticProperties(this, -1, node + "/st-password", 0, getString("dlg.play-now-confirm.password"),
                                     *m_passwordCaption);
    if (controlHasSkinNode("/ed-password", m_passwordEdit.get()))
        loader.applyEditProperties(this, kPasswordId, node + "/ed-password", 0, none, *m_passwordEdit);
    loader.applyButtonProperties(this, kConfirmId, node + "/btn-confirm", kPlayNowConfirmDialogButtonFlags,
                                 getString("dlg.play-now-confirm.btn-confirm"), *m_confirm, none, true);
    if (controlHasSkinNode("/btn-cancel", m_cancel.get()))
        loader.applyButtonProperties(this, kCancelId, node + "/btn-cancel", kPlayNowConfirmDialogButtonFlags,
                                     getString("common-string.button.close"), *m_cancel, none, true);
}

void CPlayNowConfirmDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    // The framework also calls this around every notification: the values may be written again,
    // but the countdown starts once, when the dialog has been filled.
    if (!m_filled || !isValid())
        return;
    if (m_nameValue->isValid())
        m_nameValue->setText(m_table.m_name);
    if (m_playersValue->isValid())
        m_playersValue->setText(zad::base::strFormat<unsigned>("%1", m_table.m_seats));
    if (m_pointValue->isValid())
        m_pointValue->setText(Poker::utils::moneyText(m_table.m_blinds[0], m_table.m_moneyType));
    // One flag shows or hides caption and edit together, the same flag that confirm() tests before
    // returning the password.
    const bool asksPassword = (m_table.m_flags & kPasswordFlag) != 0;
    if (m_passwordCaption->isValid())
        m_passwordCaption->showWindow(asksPassword);
    if (m_passwordEdit->isValid())
        m_passwordEdit->showWindow(asksPassword);
    if (m_countdownStarted)
        return;
    // Set before the timer starts, so repeated caption updates can neither restart nor extend the
    // countdown.
    m_countdownStarted = true;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    m_countdownSeconds = model != nullptr
                             ? model->miniConfig().customOptionUInt(kCountdownOption, kDefaultCountdownSeconds)
                             : kDefaultCountdownSeconds;
    setTimer(kCountdownTimerId, kCountdownIntervalMs, true);
    // Replaces the constructor's time, so that building the dialog does not use up the player's
    // seconds.
    m_countdownStartMs = zad::base::clock::monotonicMs();
}

// Only the countdown's own timer is handled here; the base class must still get the others.
void CPlayNowConfirmDialog::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kCountdownTimerId)
    {
        zad::base::callGuarded("CPlayNowConfirmDialog::onTimer", [this] { countdownTick(); });
        return;
    }
    CWidgetPokerDialog::onTimer(timer);
}

void CPlayNowConfirmDialog::countdownTick()
{
    // Signed 64-bit seconds on the monotonic clock: a late tick gives a negative count, never a
    // wrapped one.
    const std::int64_t elapsedMs = zad::base::clock::monotonicMs() - m_countdownStartMs;
    // Time left comes from the clock, not from counting ticks, so a delayed tick skips numbers
    // instead of lengthening the wait. With 30 seconds, 1000 ms elapsed gives 29 and 29500 ms
    // gives 0.5, which llround takes up to 1; at 29501 ms the result is 0 and the dialog closes. A
    // tick at 32000 ms gives -2 and closes it too.
    const std::int64_t left = std::llround(static_cast<double>(m_countdownSeconds) - static_cast<double>(elapsedMs) / 1000.0);
    if (left <= 0)
    {
        // Stopped before the close is posted, so another tick cannot post a second one.
        killTimer(kCountdownTimerId);
        postClose(0);
        return;
    }
    // `left` is at least 1 here, so the cast to unsigned cannot turn a negative count into a huge
    // one.
    if (m_countdown->isValid())
        m_countdown->setText(zad::base::strFormat<unsigned>(getString("dlg.play-now-confirm.countdown-msg"),
                                                            static_cast<unsigned>(left)));
}

// Copies the password from the edit to the member when `save` is true, and the other way
// otherwise. If the dialog or the edit has no window it changes nothing and still returns true, so
// a missing field does not count as an error.
bool CPlayNowConfirmDialog::exchangeDialogData(bool save)
{
    if (!isValid() || findChildById(kPasswordId) == nullptr)
        return true;
    if (save)
        m_password = m_passwordEdit->text();
    else
        m_passwordEdit->setText(m_password);
    return true;
}

void CPlayNowConfirmDialog::close(std::int32_t result)
{
    // Closing by a route other than the countdown would otherwise leave the timer running while
    // the dialog shuts down.
    killTimer(kCountdownTimerId);
    CWidgetPokerDialog::close(result);
}

void CPlayNowConfirmDialog::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    // A null button, or one without a window, is treated as id -1 instead of being dereferenced.
    const std::int32_t id = window != nullptr ? window->controlId() : -1;
    if (id == kConfirmId)
    {
        // The caller reads the password right after the run.
        exchangeDialogData(true);
        // The button's id doubles as the close result, and confirm() accepts only 1, so the two
        // have to agree.
        postClose(kConfirmId);
    }
    else if (id == kCancelId)
    {
        postClose(kCancelId);
    }
}

// Typing and focus changes have no effect of their own: the text is read as a whole on confirm,
// and entering a password does not prolong the countdown.
void CPlayNowConfirmDialog::onChange(Poker::scl::IEdit*) {}
void CPlayNowConfirmDialog::onSetFocus(Poker::scl::IEdit*) {}
void CPlayNowConfirmDialog::onKillFocus(Poker::scl::IEdit*) {}

}  // namespace Poker::forms
