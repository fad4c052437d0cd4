/*
 * Runs the change-e-mail dialog on the back end given as B: it shows the account's address in one
 * edit and checks the entry when the player confirms. The address starts in `email`, goes into the
 * edit through exchangeDialogData and comes back the same way before validation. canClose holds
 * the dialog open until checkNewEmail accepts the entry, so an opener that sees the result 1 finds
 * an accepted address in `email`.
 */
#pragma once

#include <cstdint>

#include <QString>

#include "account/change_email_dialog.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"

namespace Poker::forms
{

// The change-e-mail dialog on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog.
template <typename B>
class CChangeEmailDialogImpl : public B, public IChangeEmailDialog
{
public:
    // The buttons' look: the skin's pictures with the caption drawn over them.
    static constexpr std::uint32_t kButtonFlags = 3;

    CChangeEmailDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : B(model, pump, nullptr, true)
    {
        // The opener owns the dialog and deletes it after its modal run.
        B::setAutoDelete(false);
        // Without a model the edit starts empty.
        if (model != nullptr)
            email = model->playerState().getAccountInfo().eMail;
        m_stored = email;
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        okButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        cancelButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        newEmailLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        newEmailEdit.reset(Poker::scl::IEdit::createInstance(kind, static_cast<Poker::scl::IEditEvents*>(this), false));
    }
    ~CChangeEmailDialogImpl() override
    {
        // Done here while the button, label and edit objects still exist; they are destroyed after
        // this body, before B.
        if (B::isValid())
            B::destroyWindow();
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return changeEmailNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.change-email.caption"); }

    void setupControls() override
    {
        B::setupControls();
        B::setText(getCaptionText());
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        loader.applyStaticProperties(this, kNewEmailLabelId, node + "/label_new_email", 0,
                                     B::getString("dlg.change-email.lbl-new-email"), *newEmailLabel);
        // exchangeDialogData finds the edit by this id, so the two places must use the same one.
        loader.applyEditProperties(this, kNewEmailId, node + "/new_email", 0, zad::base::CStringUtf8(), *newEmailEdit);
        newEmailEdit->setMaxLength(kEmailLimit);
        newEmailEdit->setEmailValidator(true, "en");
        loader.applyButtonProperties(this, 1, node + "/btn_ok", kButtonFlags, B::getString("common-string.button.ok"),
                                     *okButton, zad::base::CStringUtf8(), true);
        loader.applyButtonProperties(this, 0, node + "/btn_cancel", kButtonFlags,
                                     B::getString("common-string.button.cancel"), *cancelButton,
                                     zad::base::CStringUtf8(), true);
    }

    void initDialog() override
    {
        Poker::gui::guardedInitDialog(*this, [this] { B::initDialog(); });
        if (!B::isValid())
            return;
        // The address is written only after the base initialisation has left a valid window, since
        // exchangeDialogData does nothing without one.
        zad::base::callGuarded("CChangeEmailDialogImpl::initDialog", [this] {
            exchangeDialogData(false);
            if (Poker::scl::IWindow* edit = newEmailEdit->editWindow(); edit != nullptr && edit->isValid())
                edit->setFocus();
        });
    }

    bool exchangeDialogData(bool save) override
    {
        // If the dialog or the edit has no valid window, `email` is left as it is and the exchange
        // still reports success.
        Poker::scl::IWindow* edit = B::isValid() ? B::findChildById(kNewEmailId) : nullptr;
        if (edit == nullptr || !edit->isValid())
            return true;
        if (!save)
        {
            edit->setText(email);
            return true;
        }
        const zad::base::CStringUtf8 typed = edit->text();
        // A stored address past the edit's limit shows cut: confirmed unchanged it stays whole,
        // so that the check refuses it instead of sending the cut one.
        const QString stored = Poker::common::toQString(m_stored);
        // A stored address of 130 characters shows its first 128. If the edit still holds exactly
        // those, `email` gets all 130 back and checkNewEmail answers Incorrect. If the player has
        // changed even one character, the typed text counts.
        if (stored.size() > kEmailLimit && Poker::common::toQString(typed) == stored.left(kEmailLimit))
            email = m_stored;
        else
            email = typed;
        return true;
    }

    bool canClose(std::int32_t result) override
    {
        if (result != 1)
            return B::canClose(result);
        // validate checks `email`, so the edit must be read into it first. Any other result skips
        // both steps and leaves `email` untouched.
        exchangeDialogData(true);
        // Starts as false, so the dialog closes with 1 only if validate ran to its end and
        // answered true.
        bool accepted = false;
        zad::base::callGuarded("CChangeEmailDialogImpl::canClose", [&] { accepted = validate(); });
        return accepted && B::canClose(result);
    }

private:
    bool validate()
    {
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        // Without a model the default settings decide whether an empty address may pass.
        const CMiniConfigValues config = model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
        switch (checkNewEmail(email, config.RegistrationRequireMinimumFields, config.RegistrationRequireEmail))
        {
        case EmailRefusal::None:
            return true;
        case EmailRefusal::Required:
            B::showWarning(B::getStringWithArg("dlg.new-account.msg-required-field",
                                               B::getString("dlg.new-account.msg-email")),
                           getCaptionText());
            return false;
        case EmailRefusal::Incorrect:
            B::showWarning(B::getString("dlg.new-account.msg-incorrect-email"), getCaptionText());
            return false;
        }
        // Reached only by a value outside the three cases, which is treated as a refusal without a
        // warning.
        return false;
    }

    // The address as the account had it at construction. It stays unchanged, so a cut display can
    // be recognised on each confirmation.
    zad::base::CStringUtf8 m_stored;
};

}  // namespace Poker::forms
