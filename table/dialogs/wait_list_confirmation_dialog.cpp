/*
 * Asks the player to take a reserved seat within a time limit and sends the answer as a
 * notification through the data model. A repeating timer recomputes the seconds left and closes
 * the dialog with 0 when they run out. Buttons, time-out and failed initialisation all close it
 * with a result, and onClose turns that result into the answer. The m_answered flag keeps it to
 * one answer per dialog.
 */
#include "table/dialogs/wait_list_confirmation_dialog.h"

#include <exception>
#include <utility>

#include "app/ui_idiom.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

constexpr const char* kWaitListConfirmationDialogProductName = "Vantor Poker";
constexpr std::uint32_t kWaitListConfirmationDialogButtonStyle = 3;
}  // namespace

// Returns the shown dialog, or null when its window could not be created. Until it is shown, the
// unique_ptr owns it and destroys it on the failure path; afterwards the caller gets a pointer it
// must not delete.
CWaitListConfirmationDialog* CWaitListConfirmationDialog::open(Poker::cdm::CClientDataModel* dataModel,
                                                               Poker::cc::INotificationFeed* pump,
                                                               std::int32_t timeoutSeconds, std::uint32_t tableId,
                                                               std::int32_t seatIndex, void* answerRequester)
{
    auto dialog = std::make_unique<CWaitListConfirmationDialog>(dataModel, pump, timeoutSeconds, tableId, seatIndex,
                                                                answerRequester);
    dialog->createDialog(nullptr);
    if (!dialog->isValid())
    {
        // Nobody can answer: the seat is declined, as when the dialog closes by itself.
        dialog->postAnswer(0);
        return nullptr;
    }
    dialog->setWindowModality(false, false);
    dialog->showWindow(true);
    // Closed, it deletes itself.
    return dialog.release();
}

// The clock starts here and not when the window appears, so the time taken to build the window
// counts against the limit.
CWaitListConfirmationDialog::CWaitListConfirmationDialog(Poker::cdm::CClientDataModel* dataModel,
                                                         Poker::cc::INotificationFeed* pump,
                                                         std::int32_t timeoutSeconds, std::uint32_t tableId,
                                                         std::int32_t seatIndex, void* answerRequester)
    : CWidgetPokerDialog(dataModel, pump, nullptr, true),
      m_timeout(timeoutSeconds),
      m_tableId(tableId),
      m_seatIndex(seatIndex),
      m_startMs(zad::base::clock::monotonicMs()),
      m_answerRequester(answerRequester),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_captionLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_infoLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_timeLeftLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    // The table's name comes from the server, or from the player who opened a private table.
    m_infoLabel->setPlainTextOnly(true);
}

CWaitListConfirmationDialog::~CWaitListConfirmationDialog() = default;

CStringUtf8 CWaitListConfirmationDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/wait_list_confirmation_xphone" : "/wait_list_confirmation";
}

// After a failed base initialisation the player gets a warning and the dialog closes with 0, which
// declines the seat. In that case no timer is started.
void CWaitListConfirmationDialog::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded("CWaitListConfirmationDialog::initDialog", [&] {
            showWarning(getString(CStringUtf8(error.what())), kWaitListConfirmationDialogProductName);
            if (isValid())
                close(0);
        });
        return;
    }
    if (!isValid())
        return;
    // Fills in the label before the first tick. This call can already close the dialog if the time
    // has run out, hence the second validity check before the timer starts.
    updateTimeLeft();
    if (isValid())
        setTimer(kTimerId, kTimerIntervalMs, true);
}

void CWaitListConfirmationDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 caption = getString("dlg.wait-list-confirmation.seat-reserved.caption");
    setText(caption);
    // The caption label is optional: a skin without this node shows the text only as the window
    // title.
    if (loader.hasNode(node + "/label_caption"))
        loader.applyStaticProperties(this, -1, node + "/label_caption", 0, caption, *m_captionLabel);
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // An unknown table keeps the description's default name.
    const Poker::CTableInfo table = model != nullptr ? model->tables().getTableInfo(m_tableId) : Poker::CTableInfo();
    loader.applyStaticProperties(
        this, kInfoId, node + "/label_info", 0,
        zad::base::strFormat(getString("dlg.wait-list-confirmation.seat-reserved.lbl-info"), table.m_name),
        *m_infoLabel);
    // Left empty here, as updateTimeLeft writes the text.
    loader.applyStaticProperties(this, kTimeLeftId, node + "/label_timeout", 0, CStringUtf8(), *m_timeLeftLabel);
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kWaitListConfirmationDialogButtonStyle,
                                 getString("dlg.wait-list-confirmation.btn-yes"), *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kWaitListConfirmationDialogButtonStyle,
                                 getString("dlg.wait-list-confirmation.btn-no"), *m_cancelButton, CStringUtf8(), true);
}

void CWaitListConfirmationDialog::onTimer(Poker::scl::CTimer* timer)
{
    // Only the countdown timer is handled here; others go on to the base class.
    if (timer != nullptr && timer->id() == kTimerId)
    {
        zad::base::callGuarded("CWaitListConfirmationDialog::onTimer", [this] { updateTimeLeft(); });
        return;
    }
    CWidgetPokerDialog::onTimer(timer);
}

// Works out the rest from the start time instead of counting ticks, so late or lost ticks do not
// lengthen the limit.
void CWaitListConfirmationDialog::updateTimeLeft()
{
    // Whole seconds since the dialog was made, on the monotonic clock (a changed wall clock moves
    // nothing); 64-bit, so no time-out overflows.
    const std::int64_t elapsed = (zad::base::clock::monotonicMs() - m_startMs) / 1000;
    const std::int64_t left = std::int64_t{m_timeout} - elapsed;
    // Zero still counts as time left. With a limit of 30, the label shows 0 from 30000 ms on, and
    // the dialog closes at the first tick from 31000 ms, when the rest is -1.
    if (left < 0)
    {
        // Stopped before closing, so no further tick arrives for a dialog that is going away.
        killTimer(kTimerId);
        close(0);
        return;
    }
    if (m_timeLeftLabel->isValid())
        m_timeLeftLabel->setText(zad::base::strFormat(getString("dlg.wait-list-confirmation.time"),
                                                      static_cast<int>(left)));
}

void CWaitListConfirmationDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CWaitListConfirmationDialog::onClose", [&] {
        // Needed for the buttons too, which close the dialog while the countdown is still running.
        killTimer(kTimerId);
        // Sent before the base class handles the close, while the dialog, which deletes itself
        // once closed, still has its members.
        postAnswer(result);
    });
    CWidgetPokerDialog::onClose(result);
}

// Posts the close instead of closing directly, so the button's handler returns first. The result 1
// leads to an accepted seat, 0 to a declined one.
void CWaitListConfirmationDialog::onClick(Poker::scl::IButton* button)
{
    if (button != nullptr && button == static_cast<Poker::scl::IButton*>(m_okButton.get()))
        postClose(1);
    else if (button != nullptr && button == static_cast<Poker::scl::IButton*>(m_cancelButton.get()))
        postClose(0);
}

// Both open and onClose come here, and the first call decides; later ones are ignored whatever
// their result.
void CWaitListConfirmationDialog::postAnswer(std::int32_t result)
{
    if (m_answered)
        return;
    // Set before the model is looked up, so an answer that finds no model is dropped and not tried
    // again.
    m_answered = true;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    auto answer = std::make_unique<Poker::cdm::CNotification>(kAnswerNotification, m_tableId, m_answerRequester);
    // The receiver gets the table id, the seat index and the requester pointer, which this class
    // only passes on.
    answer->setIntParam(m_seatIndex);
    // Only result 1 adds the tag; any other result sends the same notification without it, which
    // stands for declining.
    if (result == 1)
        answer->setTag("OK");
    model->notifications().push(std::move(answer));
}

}  // namespace Poker::forms
