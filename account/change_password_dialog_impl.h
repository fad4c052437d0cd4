/*
 * Implements the change-password dialog and its panel as templates over the back end's base class,
 * so one body serves both Qt Widgets and Qt Quick. The dialog builds the panel while setting up
 * its controls, and the panel copies text between its edits and its string fields. On OK, canClose
 * first pulls the edits into the fields and then validates them; a broken rule shows a warning and
 * refuses the close. An accepted close reads the edits once more before the base closes, which
 * leaves the passwords in the panel's fields for the opener. Limits come from the data model's
 * configuration, or from default values when there is no model.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>

#include <QtGlobal>

#include "account/change_password_dialog.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

namespace changepwd
{
constexpr std::uint32_t kPlainFlags = 0;
// The buttons' look: the skin's pictures with the caption drawn over them.
constexpr std::uint32_t kButtonFlags = 3;

// Clamps before the sign changes: 0xFFFFFFFF would turn into -1 with a plain cast, but gives
// 2147483647 here.
inline std::int32_t editLimit(std::uint32_t length)
{
    return static_cast<std::int32_t>(std::min<std::uint32_t>(length, 0x7FFFFFFF));
}

// Controls whose skin node is absent are skipped in setupControls, so code that touches an edit's
// window asks this first.
inline bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}
}  // namespace changepwd

// The password panel on a back end: B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel.
template <typename B>
class CChangePasswordPanelImpl : public B, public IChangePasswordPanel
{
public:
    // Only creates the control objects and settles the user id. Ids, captions and skin properties
    // follow in setupControls.
    CChangePasswordPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool expired,
                             const zad::base::CStringUtf8& defaultUserId, bool panelNode)
        : B(model, pump, nullptr, false), IChangePasswordPanel(expired), hasPanelNode(panelNode)
    {
        if (model != nullptr)
        {
            const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
            userId = Poker::utils::displayedPlayerName(account.nickName, account.displayName);
        }
        // Reached with an empty id both when there is no model and when the account yields no name
        // to show.
        if (userId.empty())
            userId = defaultUserId;
        // The controls must be of the same back end as the panel's own window, so the kind comes
        // from the base and not from a parameter.
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
        auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
        userIdLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        currentPasswordLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        newPasswordLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        confirmPasswordLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        userIdEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, false));
        currentPasswordEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, true));
        newPasswordEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, true));
        confirmPasswordEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, true));
        showCurrentBox.reset(Poker::scl::ICheckBox::createInstance(kind, checks));
        showNewBox.reset(Poker::scl::ICheckBox::createInstance(kind, checks));
        showConfirmBox.reset(Poker::scl::ICheckBox::createInstance(kind, checks));
    }
    // Bases are destroyed in reverse order, so the controls held by IChangePasswordPanel die
    // before B does. Leaving the window to B's destructor would therefore be too late.
    ~CChangePasswordPanelImpl() override
    {
        // The window goes first: its controls still point into the members.
        if (B::isValid())
            B::destroyWindow();
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    // With a panel node the controls are looked up under, say, "/change_password/panel"; without
    // one they share the dialog's node "/change_password". Each control path in setupControls is
    // built on this result.
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        const zad::base::CStringUtf8 node = changePasswordNodeName(isExpired);
        return hasPanelNode ? node + "/panel" : node;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.change-password.caption"); }

    void setupControls() override
    {
        B::setupControls();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        using changepwd::kPlainFlags;
        // A control whose node the skin lacks is left out.
        const auto label = [&](std::int32_t id, const char* name, const char* key, Poker::scl::IStatic& control) {
            if (B::controlHasSkinNode(name, control.staticWindow()))
                loader.applyStaticProperties(this, id, node + name, kPlainFlags, B::getString(key), control);
        };
        const auto edit = [&](std::int32_t id, const char* name, Poker::scl::IEdit& control) {
            if (B::controlHasSkinNode(name, control.editWindow()))
                loader.applyEditProperties(this, id, node + name, kPlainFlags, zad::base::CStringUtf8(), control);
        };
        const auto box = [&](std::int32_t id, const char* name, const char* key, Poker::scl::ICheckBox& control) {
            // The box interface is cast across to its window side; the cast gives null, not an
            // error, if the object has none.
            if (B::controlHasSkinNode(name, dynamic_cast<Poker::scl::IWindow*>(&control)))
                loader.applyCheckBoxProperties(this, id, node + name, kPlainFlags, B::getString(key), control);
        };
        label(kUserIdLabelId, "/label_user_id", "dlg.change-password.lbl-user-id", *userIdLabel);
        label(kCurrentPasswordLabelId, "/label_current_password", "dlg.change-password.lbl-current-password",
              *currentPasswordLabel);
        label(kNewPasswordLabelId, "/label_new_password", "dlg.change-password.lbl-new-password", *newPasswordLabel);
        label(kConfirmPasswordLabelId, "/label_confirm_password", "dlg.change-password.lbl-confirm-password",
              *confirmPasswordLabel);
        edit(kUserIdId, "/user_id", *userIdEdit);
        edit(kCurrentPasswordId, "/current_password", *currentPasswordEdit);
        box(kShowCurrentId, "/chk_show_current_password", "dlg.new-account.chk-show-current-password",
            *showCurrentBox);
        edit(kNewPasswordId, "/new_password", *newPasswordEdit);
        box(kShowNewId, "/chk_show_new_password", "dlg.new-account.chk-show-new-password", *showNewBox);
        edit(kConfirmPasswordId, "/confirm_password", *confirmPasswordEdit);
        box(kShowConfirmId, "/chk_show_confirm_password", "dlg.new-account.chk-show-confirm-password",
            *showConfirmBox);
        // Taken after the edits have been applied, because the limits below are set only on edits
        // whose windows are live by then.
        const CMiniConfigValues limits = configValues();
        if (changepwd::isLive(userIdEdit->editWindow()))
        {
            userIdEdit->setMaxLength(changepwd::editLimit(limits.MaxNicknameLength));
            // The user id is for display only. It stays an edit, so exchangeDialogData handles it
            // like the password fields.
            userIdEdit->editWindow()->setEnabled(false);
        }
        // The new password and its confirmation share one maximum, so whatever fits the first also
        // fits the second. The current password edit gets no limit here.
        if (changepwd::isLive(newPasswordEdit->editWindow()))
            newPasswordEdit->setMaxLength(changepwd::editLimit(limits.MaxPasswordLength));
        if (changepwd::isLive(confirmPasswordEdit->editWindow()))
            confirmPasswordEdit->setMaxLength(changepwd::editLimit(limits.MaxPasswordLength));
    }

    void initDialog() override
    {
        B::initDialog();
        // The base start may leave no window behind; filling edits and setting the focus make
        // sense only when there is one.
        if (!B::isValid())
            return;
        // Pushes the fields into the edits, which is how the user id settled in the constructor
        // gets onto the screen.
        exchangeDialogData(false);
        // The user id edit is disabled, so typing starts at the first edit that takes input.
        if (changepwd::isLive(currentPasswordEdit->editWindow()))
            currentPasswordEdit->editWindow()->setFocus();
    }

    // Copies edits to fields when save is true, and fields to edits when it is false. An edit
    // without a live window is skipped in both directions, so its field keeps the value it had.
    // The answer is true even then; judging the content is left to validatePasswords.
    bool exchangeDialogData(bool save) override
    {
        const struct
        {
            Poker::scl::IEdit* edit;
            zad::base::CStringUtf8* field;
        } pairs[] = {{userIdEdit.get(), &userId},
                     {currentPasswordEdit.get(), &currentPassword},
                     {newPasswordEdit.get(), &newPassword},
                     {confirmPasswordEdit.get(), &confirmPassword}};
        for (const auto& pair : pairs)
        {
            Poker::scl::IWindow* window = pair.edit != nullptr ? pair.edit->editWindow() : nullptr;
            if (!changepwd::isLive(window))
                continue;
            // The user id is read back along with the passwords, so the rule against using it as a
            // password compares with the text the edit holds.
            if (save)
                *pair.field = window->text();
            else
                window->setText(*pair.field);
        }
        return true;
    }

    // Judges the string fields, not the edits. Callers must run exchangeDialogData(true) first, as
    // canClose does, or the check works on text from an earlier read.
    bool validatePasswords() override
    {
        CPasswordChoice choice;
        choice.userId = userId;
        choice.currentPassword = currentPassword;
        choice.newPassword = newPassword;
        choice.confirmPassword = confirmPassword;
        // Replaces the struct's default of 5 with the configured minimum, read anew on each check
        // so that a changed configuration counts at once.
        choice.minLength = configValues().MinPasswordLength;
        const char* broken = brokenPasswordRule(choice);
        if (broken == nullptr)
            return true;
        zad::base::CStringUtf8 text = B::getString(broken);
        // This is the one rule text that is formatted with a number. Comparing through string_view
        // compares the characters; comparing the two pointers would depend on how the literals are
        // stored.
        if (std::string_view(broken) == "dlg.change-password.need-long-password")
        {
            try
            {
                // The raw text is already in place before this call, so if formatting throws, the
                // assignment does not happen and the warning still has something to show.
                text = zad::base::strFormat(text, static_cast<unsigned>(choice.minLength));
            }
            catch (const std::exception&)
            {
                // A skin text that is no UTF-8 is shown as it stands.
            }
        }
        B::showWarning(text, B::getString("dlg.change-password.caption"));
        return false;
    }

    // The show-password boxes show their edit's text in clear while checked.
    void onCheck(Poker::scl::ICheckBox* box) override
    {
        zad::base::callGuarded("CChangePasswordPanelImpl::onCheck", [&] {
            // The box is matched by address to the edit it governs. A box that is none of the
            // three gives null, and nothing changes.
            Poker::scl::IEdit* edit = box == showCurrentBox.get()   ? currentPasswordEdit.get()
                                      : box == showNewBox.get()     ? newPasswordEdit.get()
                                      : box == showConfirmBox.get() ? confirmPasswordEdit.get()
                                                                    : nullptr;
            // The sense is inverted: a checked box means password mode off, an unchecked one means
            // password mode on.
            if (edit != nullptr && changepwd::isLive(edit->editWindow()))
                edit->setPasswordMode(!box->isChecked());
        });
    }
    void onClick(Poker::scl::IButton*) override {}

    bool hasPanelNode = false;

private:
    // Returns the values as a copy, so callers can keep them on the stack. A panel made without a
    // model gets default-constructed limits instead of failing.
    CMiniConfigValues configValues()
    {
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        return model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
    }
};

// The dialog shell on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog.
template <typename B>
class CChangePasswordDialogImpl : public B, public IChangePasswordDialog
{
public:
    // Creates the two buttons but not the panel: that needs the skin's nodes and is left to
    // setupControls. The expired flag and the default user id are stored for that later step.
    CChangePasswordDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool expired,
                              const zad::base::CStringUtf8& defaultUserId)
        : B(model, pump, nullptr, true), m_expired(expired), m_defaultUserId(defaultUserId)
    {
        // The opener owns the dialog and deletes it after its modal run.
        B::setAutoDelete(false);
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        okButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        cancelButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    }
    // The buttons are freed by their smart pointers, but the panel is a raw pointer and must be
    // handed back through B::destroyPanel. That has to happen in this destructor, while the base
    // part still exists.
    ~CChangePasswordDialogImpl() override
    {
        if (B::isValid())
            B::destroyWindow();
        if (panel != nullptr)
            B::destroyPanel(panel);
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }
    // The framework knows the panel as an IPokerPanel, so this casts across to the password side
    // of the same object. A null panel gives null, and the callers in this class test for it.
    IChangePasswordPanel* passwordPanel() override { return dynamic_cast<IChangePasswordPanel*>(panel); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return changePasswordNodeName(m_expired); }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    // The expired variant opens by itself after a login: its title says why.
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return B::getString(m_expired ? "dlg.change-password.caption-expired" : "dlg.change-password.caption");
    }

    void setupControls() override
    {
        // Set-up builds a fresh panel each time it runs, so one left from an earlier run has to go
        // before the pointer is overwritten.
        if (panel != nullptr)
            B::destroyPanel(panel);
        B::setupControls();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        // Whether the panel has its own skin node is decided here and passed on, since the panel's
        // getSkinNodeName depends on the answer.
        const bool panelNode = loader.hasNode(node + "/panel");
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        try
        {
            // The framework gets a factory to call instead of a finished panel. The references
            // captured by the lambda point to locals of this method, so it may be called only
            // during createPanel.
            panel = B::createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    return createChangePasswordPanel(kind, B::sink().dataModel(), B::sink().pump(), m_expired,
                                                     m_defaultUserId, panelNode);
                },
                false, false);
        }
        catch (const std::exception& error)
        {
            // A panel node the skin spoils is no panel: the run ends with -1 (initDialog).
            qWarning("CChangePasswordDialog: the panel of %s could not be made: %s", node.c_str(), error.what());
            panel = nullptr;
        }
        // Set before the panel is tested, so the window has its title even when set-up stops at
        // the next step.
        B::setText(getCaptionText());
        if (panel == nullptr)
            return;
        panel->panelWindow()->showWindow(true);
        // The id given to each button is also the result of the run: 1 for OK, 0 for Cancel.
        // canClose and onClose test for 1, so a changed OK id would close the dialog without
        // reading or checking the passwords.
        if (B::controlHasSkinNode("/btn_ok", okButton->buttonWindow()))
            loader.applyButtonProperties(this, 1, node + "/btn_ok", changepwd::kButtonFlags,
                                         B::getString("common-string.button.ok"), *okButton,
                                         zad::base::CStringUtf8(), true);
        if (B::controlHasSkinNode("/btn_cancel", cancelButton->buttonWindow()))
            loader.applyButtonProperties(this, 0, node + "/btn_cancel", changepwd::kButtonFlags,
                                         B::getString("common-string.button.cancel"), *cancelButton,
                                         zad::base::CStringUtf8(), true);
    }

    void initDialog() override
    {
        // A start the skin spoils shows its error and ends the run with 0.
        Poker::gui::guardedInitDialog(*this, [this] { B::initDialog(); });
        // Without its panel there is nothing to ask: the run ends with -1 and nothing is sent.
        if (panel == nullptr && B::isValid())
            B::postClose(-1);
    }

    // OK first reads the panel and runs its checks; a failed one keeps the dialog open.
    bool canClose(std::int32_t result) override
    {
        // Cancel's 0 and the -1 of a missing panel skip the password checks, so a user with
        // invalid input can still leave.
        if (result != 1)
            return B::canClose(result);
        IChangePasswordPanel* fields = passwordPanel();
        // Without a panel there is nothing to confirm, so OK is refused; the posted -1 still gets
        // through because it takes the branch above.
        if (fields == nullptr)
            return false;
        // The order matters: validatePasswords looks at the fields, and this call is what brings
        // the typed text into them.
        fields->form()->exchangeDialogData(true);
        if (!fields->validatePasswords())
            return false;
        return B::canClose(result);
    }

    // The last read comes before B::onClose, while the edits can still be asked for their text.
    // With any result but 1 the fields are not refreshed and may hold what a refused OK read
    // earlier, so they count only after a run that ended with 1.
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CChangePasswordDialogImpl::onClose", [&] {
            // The passwords stay readable for the opener after the run; the panel's window goes.
            if (IChangePasswordPanel* fields = passwordPanel(); fields != nullptr && result == 1)
                fields->form()->exchangeDialogData(true);
        });
        B::onClose(result);
    }

    // The framework's modal protocol takes the buttons' ids 1 and 0; the boxes are the panel's.
    void onClick(Poker::scl::IButton*) override {}
    // The panel's boxes are created with the panel as their listener; a check event that arrives
    // at the dialog instead is passed on to the same handler.
    void onCheck(Poker::scl::ICheckBox* box) override
    {
        if (IChangePasswordPanel* fields = passwordPanel())
            fields->onCheck(box);
    }

private:
    bool m_expired = false;
    // Kept as a member because the panel is built after the constructor has returned, and again on
    // each later set-up.
    zad::base::CStringUtf8 m_defaultUserId;
};

}  // namespace Poker::forms
