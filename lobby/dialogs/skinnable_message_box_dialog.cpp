/*
 * Shows a message box laid out by a skin node, either blocking with a yes or no as the answer or
 * non-blocking with a callback. Both static entry points build the box first, because its
 * constructor reads the remembered answer, and drop it unseen when that answer is set. Otherwise
 * setupControls fills the controls, exchangeDialogData moves the tick between the check box and
 * m_dontShowAgain, and onClose stores that field. The exchange must therefore come before onClose
 * for a new tick to be saved. The blocking run keeps ownership of the box, while the non-blocking
 * one gives it up to the framework.
 */
#include "lobby/dialogs/skinnable_message_box_dialog.h"

#include <exception>
#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "services/settings.h"

namespace Poker::forms
{

namespace
{
constexpr const char* kPhoneSuffix = "_xphone";

bool endsWith(const zad::base::CStringUtf8& text, const char* suffix)
{
    // The size test guards the subtraction, which would wrap for a text shorter than the suffix.
    // "/box_xphone" has 11 characters and the suffix 7, so the comparison starts at index 4.
    const std::string whole(text.c_str(), text.size());
    const std::string tail(suffix);
    return whole.size() >= tail.size() && whole.compare(whole.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// The check box and Cancel exist as objects even when the skin has no node for them; setupControls
// then leaves them unapplied. Their accessors thus return a pointer in either case.
CSkinnableMessageBoxDialog::CSkinnableMessageBoxDialog(Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       const zad::base::CStringUtf8& skinNode,
                                                       const zad::base::CStringUtf8& settingsKey,
                                                       const zad::base::CStringUtf8& text,
                                                       const zad::base::CStringUtf8& caption,
                                                       const zad::base::CStringUtf8& checkBoxText)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_message(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_checkBox(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_skinNode(skinNode),
      m_settingsKey(settingsKey),
      m_text(text),
      m_caption(caption),
      m_checkBoxText(checkBoxText)
{
    // A node that already carries the suffix is left alone, since showTournamentPrizeBox passes
    // such a name on phones and a second suffix would name a different node.
    if (!m_skinNode.empty() && Poker::cc::isPhoneIdiom() && !endsWith(m_skinNode, kPhoneSuffix) &&
        getResLoader().hasNode(m_skinNode + kPhoneSuffix))
        m_skinNode = m_skinNode + kPhoneSuffix;
    if (!m_settingsKey.empty())
    {
        const Poker::cc::CSettings settings;
        // A key that was never stored reads as false, so the box is shown.
        m_dontShowAgain = settings.getBool(m_settingsKey, false);
    }
}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// their full types to delete them.
CSkinnableMessageBoxDialog::~CSkinnableMessageBoxDialog() = default;

bool CSkinnableMessageBoxDialog::showModal(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNode,
                                           const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                           bool noActivate, const zad::base::CStringUtf8& settingsKey,
                                           const zad::base::CStringUtf8& checkBoxText)
{
    auto box = std::make_unique<CSkinnableMessageBoxDialog>(model, pump, skinNode, settingsKey, text, caption,
                                                            checkBoxText);
    // The flag is stored only on OK, which is why a remembered answer can stand for OK.
    if (box->m_dontShowAgain)
        return true;
    // This run owns the box: the framework must not delete it when it closes.
    box->setAutoDelete(false);
    // Only result 1 counts as agreement; Cancel and any other result give false.
    return box->runModal(owner, noActivate) == 1;
}

void CSkinnableMessageBoxDialog::showAsync(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNode,
                                           const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                           Poker::scl::FormFinishedCallback callback, bool noActivate,
                                           const zad::base::CStringUtf8& settingsKey,
                                           const zad::base::CStringUtf8& checkBoxText)
{
    auto box = std::make_unique<CSkinnableMessageBoxDialog>(model, pump, skinNode, settingsKey, text, caption,
                                                            checkBoxText);
    if (box->m_dontShowAgain)
    {
        // The unseen box is destroyed before the callback runs. The callback is called from inside
        // showAsync here, so the caller must be ready for it before this function returns.
        box.reset();
        if (callback)
            callback(1, true);
        return;
    }
    // From here the framework deletes the box once it has closed (or could not be made). It
    // does so after a finish callback only, so the box always has one.
    CSkinnableMessageBoxDialog* shown = box.release();
    // The pointer must not be used after this call, because the framework may already have deleted
    // the box.
    shown->showDialog(
        owner,
        [callback = std::move(callback)](std::int32_t result, bool checked) {
            if (callback)
                callback(result, checked);
        },
        noActivate);
}

void CSkinnableMessageBoxDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    // The caption is looked up as a string key, while the message and the check box text go to the
    // loader as the caller gave them.
    setText(getString(m_caption));
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyStaticProperties(this, kMessageId, m_skinNode + "/lbl-msg", 0, m_text, *m_message);
    if (loader.hasNode(m_skinNode + "/chk-dontshow"))
        loader.applyCheckBoxProperties(this, kCheckBoxId, m_skinNode + "/chk-dontshow", 0, m_checkBoxText,
                                       *m_checkBox);
    // OK is not optional, so there is no hasNode test as for Cancel and the check box. Its id 1
    // equals the result that showModal and onClose take as agreement.
    loader.applyButtonProperties(this, 1, m_skinNode + "/btn-ok", 0, getString("common-string.button.ok"), *m_ok,
                                 zad::base::CStringUtf8(), true);
    if (loader.hasNode(m_skinNode + "/btn-cancel"))
        loader.applyButtonProperties(this, 0, m_skinNode + "/btn-cancel", 0,
                                     getString("common-string.button.cancel"), *m_cancel, zad::base::CStringUtf8(),
                                     true);
}

void CSkinnableMessageBoxDialog::initDialog()
{
    // An exception from the base class, which covers a failed setup of the controls, must not
    // leave the player with a half-built box.
    try
    {
        CWidgetPokerDialog::initDialog();
        if (isValid() && m_ok->isValid())
            m_ok->setFocus();
    }
    catch (const std::exception& error)
    {
        // A box whose skin node lacks a control says so in a warning and answers 0.
        zad::base::callGuarded("CSkinnableMessageBoxDialog::initDialog", [&] {
            // The exception's text is passed through getString, so it can be a string key. The
            // guard keeps a failure of the warning itself from leaving the handler, and validity
            // is tested again because the box may have gone meanwhile.
            showWarning(getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
            if (isValid())
                close(0);
        });
    }
}

bool CSkinnableMessageBoxDialog::exchangeDialogData(bool save)
{
    Poker::scl::IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return false;
    // Searching by id finds nothing when the skin has no check box. That is no error: there is
    // nothing to exchange, and m_dontShowAgain keeps the value from the constructor.
    auto* box = dynamic_cast<Poker::scl::ICheckBox*>(window->findChildById(kCheckBoxId));
    if (box == nullptr)
        return true;
    if (save)
        m_dontShowAgain = box->isChecked();
    else
        box->setChecked(m_dontShowAgain, false);
    return true;
}

void CSkinnableMessageBoxDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CSkinnableMessageBoxDialog::onClose", [&] {
        // Cancel with the box ticked stores nothing, while OK with it clear stores false. The
        // guard lets the base class finish closing even if the store fails.
        if (result == 1 && !m_settingsKey.empty())
        {
            Poker::cc::CSettings settings;
            settings.setBool(m_settingsKey, m_dontShowAgain);
        }
    });
    CWidgetPokerDialog::onClose(result);
}

void CSkinnableMessageBoxDialog::onClick(Poker::scl::IButton* button)
{
    // OK and Cancel accept and reject the dialog themselves.
    static_cast<void>(button);
}

void CSkinnableMessageBoxDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    // The state is read from the control in exchangeDialogData, so a change needs no work here.
    static_cast<void>(checkBox);
}

void showTournamentPrizeBox(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& text)
{
    const zad::base::CStringUtf8 node = Poker::cc::isPhoneIdiom() ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox";
    // An owner that is null, dead or no form leaves form null, and the box is then shown without
    // an owner, model or feed.
    Poker::scl::IForm* form = owner != nullptr && Poker::gui::IPokerDialog::isAlive(owner)
                                  ? dynamic_cast<Poker::scl::IForm*>(owner)
                                  : nullptr;
    // Testing form is enough: it is non-null only if owner passed the alive test.
    Poker::cdm::CClientDataModel* model = form != nullptr ? owner->sink().dataModel() : nullptr;
    Poker::cc::INotificationFeed* pump = form != nullptr ? owner->sink().pump() : nullptr;
    // No settings key is given, so this box is never suppressed by a remembered answer. The null
    // callback is allowed because showAsync wraps it.
    CSkinnableMessageBoxDialog::showAsync(form, model, pump, node, text, "dlg.tourskinmsgbox.caption", nullptr, true);
}

}  // namespace Poker::forms
