/*
 * Asks a yes-or-no question over a table window and turns the answer into one request to the data
 * model. open() builds the dialog, hands ownership to the window and shows it; initDialog() enters
 * the window in the owner's list of boxes, and onClose() or the destructor takes it out again. The
 * owner can go away first, so ownerForm() is asked afresh before each use of that list. The result
 * codes 1 and 0 link the buttons, onClick() and onClose().
 */
#include "table/dialogs/question_dialog.h"

#include <QObject>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "services/queued_notification_sink.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

constexpr const char* kBaseNode = "/addon_with_not_enough_money";
constexpr const char* kVerticalSuffix = "_vertical";
constexpr const char* kPhoneSuffix = "_xphone";
constexpr std::uint32_t kQuestionDialogButtonStyle = 3;
constexpr std::int32_t kQuestionDialogPortrait = 1;
}  // namespace

// A phone skin with only "_vertical" and no "_vertical_xphone" fails the first test in portrait,
// so the name stays at the base node and may still gain "_xphone". The upright layout is thus not
// picked on a phone without its phone variant.
CStringUtf8 CQuestionDialog::skinNodeFor(bool phone, bool portrait,
                                         const std::function<bool(const CStringUtf8&)>& hasNode)
{
    CStringUtf8 name = kBaseNode;
    const CStringUtf8 suffix = phone ? CStringUtf8(kPhoneSuffix) : CStringUtf8();
    if (portrait && hasNode(name + kVerticalSuffix + suffix))
        name = name + kVerticalSuffix;
    if (!suffix.empty() && hasNode(name + suffix))
        name = name + suffix;
    return name;
}

CQuestionDialog* CQuestionDialog::open(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                       std::uint32_t tournamentId, std::uint32_t entryIndex,
                                       Poker::gui::IPokerDialog* owner)
{
    auto dialog = std::make_unique<CQuestionDialog>(dataModel, pump, tournamentId, entryIndex, owner);
    dialog->createDialog(dialog->ownerForm());
    // The unique_ptr still owns the dialog here, so this return destroys it.
    if (!dialog->isValid())
        return nullptr;
    dialog->setWindowModality(false, false);
    dialog->showWindow(true);
    // Closed, it deletes itself.
    return dialog.release();
}

CQuestionDialog::CQuestionDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                 std::uint32_t tournamentId, std::uint32_t entryIndex,
                                 Poker::gui::IPokerDialog* owner)
    : CWidgetPokerDialog(dataModel, pump, nullptr, true),
      m_tournamentId(tournamentId),
      m_entryIndex(entryIndex),
      m_owner(owner),
      m_comment(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

CQuestionDialog::~CQuestionDialog()
{
    // A question that never closed (its window failed) leaves no stale entry behind.
    if (Poker::scl::IForm* form = ownerForm(); form != nullptr && m_registeredBox != nullptr)
        form->unregisterMessageBox(m_registeredBox);
}

// The liveness test has to come before the dynamic_cast, which reads the object itself. The result
// is also null when a living owner is not a form.
Poker::scl::IForm* CQuestionDialog::ownerForm() const
{
    if (m_owner == nullptr || !Poker::gui::IPokerDialog::isAlive(m_owner))
        return nullptr;
    return dynamic_cast<Poker::scl::IForm*>(m_owner);
}

CStringUtf8 CQuestionDialog::getSkinNodeName() const
{
    const Poker::gui::CResLoader& loader = const_cast<CQuestionDialog*>(this)->getResLoader();
    return skinNodeFor(Poker::cc::isPhoneIdiom(), Poker::cc::getScreenOrientation() == kQuestionDialogPortrait,
                       [&loader](const CStringUtf8& node) { return loader.hasNode(node); });
}

void CQuestionDialog::initDialog()
{
    if (Poker::scl::IForm* form = ownerForm(); form != nullptr && isValid())
    {
        // The pointer is kept so that exactly the registered object is unregistered later,
        // whatever state the window is in by then.
        m_registeredBox = object();
        form->registerMessageBox(m_registeredBox);
    }
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

void CQuestionDialog::setupControls()
{
    // The base sets up first, then the node name is resolved once so that all controls come from
    // the same skin variant. Ids 1 and 0 on the buttons equal the results onClose() acts on.
    CWidgetPokerDialog::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.addon-with-not-enough-money.caption"));
    loader.applyStaticProperties(this, kCommentId, node + "/label-comment", 0, CStringUtf8(), *m_comment);
    m_comment->setText(getString("dlg.addon-with-not-enough-money.lbl-comment"));
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kQuestionDialogButtonStyle, getString("common-string.button.ok"),
                                 *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kQuestionDialogButtonStyle,
                                 getString("common-string.button.cancel"), *m_cancelButton, CStringUtf8(), true);
}

void CQuestionDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CQuestionDialog::onClose", [&] {
        if (Poker::scl::IForm* form = ownerForm(); form != nullptr && m_registeredBox != nullptr)
            form->unregisterMessageBox(m_registeredBox);
        // Cleared so the destructor does not unregister the box a second time.
        m_registeredBox = nullptr;
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // The table window asks: its sink hears the answer.
        void* requester = m_owner != nullptr ? static_cast<Poker::cc::IQueuedNotificationSink*>(m_owner) : nullptr;
        // This leaves only the lambda: without a model no answer is sent, yet the base class still
        // gets its onClose().
        if (model == nullptr)
            return;
        // A result other than 1 or 0 sends nothing to the model.
        if (result == 1)
            model->requestRebuy(m_tournamentId, m_entryIndex, kAddOnType, requester);
        else if (result == 0)
            model->requestTournamentPlayerCommand(m_tournamentId, m_entryIndex, kDeclineAddOnCommand, requester);
    });
    CWidgetPokerDialog::onClose(result);
}

void CQuestionDialog::onClick(Poker::scl::IButton* button)
{
    // OK and Cancel end a dialog window themselves; this is for a window that does not wire them.
    if (button != nullptr && button == static_cast<Poker::scl::IButton*>(m_okButton.get()))
        postClose(1);
    else if (button != nullptr && button == static_cast<Poker::scl::IButton*>(m_cancelButton.get()))
        postClose(0);
}

}  // namespace Poker::forms
