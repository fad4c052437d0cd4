/*
 * Implements the code panel and the dialog around it once each, as templates over a Widgets or
 * Quick base class. The dialog's setupControls creates the panel; typing in the panel's edit leads
 * through onChange to updateCaption, which decides whether Login is enabled, and login() hands
 * name, password, code and kind to the application object. The panel does not wait for an answer
 * there: a later notification that finds the player logged in calls finish(1), and Cancel calls
 * finish(0). finish() passes the matching button to the dialog, whose onClick posts the close with
 * that button's id.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <exception>

#include "account/login_support.h"
#include "account/login_tfa_code.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"

namespace Poker::forms
{

namespace tfacode
{
constexpr std::uint32_t kPlainFlags = 0;
constexpr std::uint32_t kButtonFlags = 11;
constexpr std::int32_t kPlayerChanged = 15;
constexpr std::uint32_t kLoginRequest = 4;
constexpr std::uint32_t kRegisterRequest = 36;
constexpr std::int32_t kLobbyRequests = 1;

}  // namespace tfacode

// The code panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CLoginTfaCodePanelImpl : public B, public ILoginTfaCodePanel
{
public:
    CLoginTfaCodePanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source, bool table,
                           const zad::base::CStringUtf8& node)
        : B(model, source, nullptr, false), ILoginTfaCodePanel(table, node)
    {
        // The child controls must come from the same back end as the panel itself, so its kind
        // selects each of them. They report to this object, which therefore has to outlive them.
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        m_typeLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_infoLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_captionLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_codeEdit.reset(Poker::scl::IEdit::createInstance(kind, static_cast<Poker::scl::IEditEvents*>(this), false));
        m_login.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_cancel.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    }
    ~CLoginTfaCodePanelImpl() override
    {
        // The window goes while the controls still exist: after this body the ILoginTfaCodePanel
        // part, which owns them, is destroyed before B.
        if (B::isValid())
            B::destroyWindow();
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        // A node given by the creator wins, as when the code dialog passes its own node plus
        // "/tfa-code-panel". The const_cast is there because this const method needs the loader
        // through a non-const object.
        if (!panelNodeName.empty())
            return panelNodeName;
        return loginsupport::chooseNode(const_cast<CLoginTfaCodePanelImpl*>(this)->getResLoader(), "/login_tfacode",
                                        isTable);
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.login.tfa-caption"); }

    void initDialog() override
    {
        // The details are taken before the base set-up because setupControls puts tfaType and
        // tfaInfo into the labels. Without an application object the type stays '_', for which
        // tfaTypeKey gives the "unknown" text.
        if (Poker::cc::CAppManager* app = loginsupport::appManager())
            app->takeTfaDetails(tfaType, tfaInfo);
        B::initDialog();
        exchangeDialogData(false);
        if (isLive(m_codeEdit->editWindow()))
            m_codeEdit->editWindow()->setFocus();
    }

    void setupControls() override
    {
        B::setupControls();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        loader.applyStaticProperties(this, -1, node + "/st-tfa-type", tfacode::kPlainFlags,
                                     B::getString(tfaTypeKey(tfaType)), *m_typeLabel);
        loader.applyStaticProperties(this, -1, node + "/st-tfa-info", tfacode::kPlainFlags, tfaInfo + "\n",
                                     *m_infoLabel);
        // The caption label and the Cancel button are optional: each is set up only if
        // controlHasSkinNode accepts its node. The other controls are set up unconditionally.
        if (B::controlHasSkinNode("/st-tfa-cap", m_captionLabel->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/st-tfa-cap", tfacode::kPlainFlags,
                                         B::getString("dlg.login.st-tfa-cap"), *m_captionLabel);
        loader.applyEditProperties(this, kCodeId, node + "/e-tfa", tfacode::kPlainFlags, zad::base::CStringUtf8(),
                                   *m_codeEdit);
        m_codeEdit->setPlaceholderText(B::getString("dlg.login.tfa-edit-placeholder"));
        // The id given here is what onClick compares and what the surrounding dialog returns as
        // its result, so kLoginId has to stay 1 to mean a completed login.
        loader.applyButtonProperties(this, kLoginId, node + "/btn-login", tfacode::kButtonFlags,
                                     zad::base::CStringUtf8(), *m_login,
                                     B::stringOr("dlg.login.btn-tfa-login", B::getString("common-string.button.login")),
                                     true);
        if (B::controlHasSkinNode("/btn-cancel", m_cancel->buttonWindow()))
            loader.applyButtonProperties(
                this, kCancelId, node + "/btn-cancel", tfacode::kButtonFlags, zad::base::CStringUtf8(), *m_cancel,
                B::stringOr("dlg.login.btn-tfa-cancel", B::getString("common-string.button.cancel")), true);
    }

    void updateCaption() override
    {
        B::updateCaption();
        // Login stays disabled unless the lobby is connected, the player is not yet logged in,
        // neither a login nor a register request is pending, and the edit holds text. A missing
        // data model also leaves it disabled.
        bool enabled = false;
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        if (model != nullptr && model->lobbyServer().isConnected() && !loginsupport::isLoggedIn(model) &&
            !model->isRequestPending(tfacode::kLoginRequest, tfacode::kLobbyRequests) &&
            !model->isRequestPending(tfacode::kRegisterRequest, tfacode::kLobbyRequests))
        {
            // Copies the edit into tfaCode first, so that the test below sees what is typed now
            // and not what the last exchange left.
            exchangeDialogData(true);
            enabled = !tfaCode.empty();
        }
        if (isLive(m_login->buttonWindow()))
            m_login->buttonWindow()->setEnabled(enabled);
    }

    bool exchangeDialogData(bool save) override
    {
        // False means that the panel has no valid window. If only the edit is not live, the result
        // is still true and tfaCode keeps its previous value.
        if (!B::isValid())
            return false;
        Poker::scl::IWindow* edit = m_codeEdit->editWindow();
        if (isLive(edit))
        {
            if (save)
                tfaCode = edit->text();
            else
                edit->setText(tfaCode);
        }
        return true;
    }

    void onChange(Poker::scl::IEdit* edit) override
    {
        zad::base::callGuarded("CLoginTfaCodePanelImpl::onChange", [&] {
            if (edit == m_codeEdit.get())
                refresh();
        });
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CLoginTfaCodePanelImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            // The choice rests on the control id and not on the button pointer; a click with any
            // other id does nothing.
            if (window->controlId() == kCancelId)
                finish(0);
            else if (window->controlId() == kLoginId)
                login();
        });
    }

    // A Login of this form that the room refused for want of a second factor goes to the
    // application object's two-factor step (the code panel, the code dialog or the code mode).
    std::uint32_t getHandledMask() const override
    {
        // The base mask is kept and one bit added, so that the notifications B already handles
        // still arrive beside the refused login.
        return B::getHandledMask() | Poker::cc::IQueuedNotificationSink::kOnLoginFailedTfaRequired;
    }
    void onLoginFailedTfaRequired(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("CLoginTfaCodePanelImpl::onLoginFailedTfaRequired", [&] {
            if (Poker::cc::CAppManager* app = loginsupport::appManager())
                app->onTwoFactorStep(notification);
        });
    }

    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (!B::isValid())
            return;
        zad::base::callGuarded("CLoginTfaCodePanelImpl::handleNotification", [&] {
            // The notification type alone is not enough: the panel finishes only if the data model
            // also says that the player is logged in.
            if (notification.type() == tfacode::kPlayerChanged && loginsupport::isLoggedIn(B::sink().dataModel()))
                finish(1);
        });
        // finish(1) calls into the parent, which may take this window down, so validity is tested
        // again before the base class sees the notification.
        if (B::isValid())
            B::handleNotification(notification);
    }

private:
    static bool isLive(const Poker::scl::IWindow* window) { return window != nullptr && window->isValid(); }

    // The enabled state follows at once (the refresh clock's expiry runs updateCaption).
    void refresh()
    {
        B::expireRefreshClock();
        updateCaption();
    }

    void login()
    {
        // Reads the edit again, so the code sent is the one on screen even if no refresh has run
        // since the last key.
        exchangeDialogData(true);
        if (tfaCode.empty())
        {
            Poker::scl::IWindow* edit = m_codeEdit->editWindow();
            if (!isLive(edit))
                return;
            B::showWarning(B::getString("error-message.dialog-data.empty-value"), getCaptionText());
            // The edit is looked up and tested afresh because its window may have gone while the
            // warning was shown.
            if (isLive(m_codeEdit->editWindow()))
                m_codeEdit->editWindow()->setFocus();
            return;
        }
        zad::base::CStringUtf8 name;
        zad::base::CStringUtf8 secret;
        // Name and password come from the data model, since this panel has no fields for them;
        // only the code and its kind are its own.
        loginsupport::currentCredentials(B::sink().dataModel(), name, secret);
        if (Poker::cc::CAppManager* app = loginsupport::appManager())
            app->login(name, secret, tfaCode, tfaType, static_cast<Poker::gui::IPokerDialog*>(this));
        // Recomputes the button at once: if the login request is pending by now, updateCaption
        // disables Login and a second click cannot send the code again.
        refresh();
    }

    void finish(std::int32_t result)
    {
        // A panel without a valid window has no parent to tell, so finish() then does nothing.
        Poker::scl::IWindow* parent = B::isValid() ? B::parentWindow(false) : nullptr;
        if (auto* receiver = dynamic_cast<Poker::scl::IButtonEvents*>(parent))
        {
            // A direct parent that takes button events, such as the code dialog, gets the button
            // itself and turns it into a result. Login carries id 1. Cancel carries 0, and the
            // dialog also reads a button without a valid window as 0, so a skin without a Cancel
            // node still gives 0.
            receiver->onClick(result == 1 ? m_login.get() : m_cancel.get());
            return;
        }
        Poker::gui::IPokerDialog* outer = nullptr;
        // For any other parent the walk goes to the top and keeps the last dialog it meets. With
        // the panel in dialog A and A inside dialog C, outer ends as C, and C is closed with the
        // result.
        for (Poker::scl::IWindow* window = parent; window != nullptr; window = window->parentWindow(false))
        {
            if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(window))
                outer = dialog;
        }
        if (outer != nullptr)
            outer->postClose(result);
    }
};

// The code dialog on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog.
template <typename B>
class CLoginTfaCodeDialogImpl : public B, public ILoginTfaCodeDialog
{
public:
    CLoginTfaCodeDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source, bool table)
        : B(model, source, nullptr, true), ILoginTfaCodeDialog(table)
    {
        // The creator owns this object and deletes it, so closing the window must not delete it as
        // well.
        B::setAutoDelete(false);
        cancelButton.reset(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(B::kind()),
                                                               static_cast<Poker::scl::IButtonEvents*>(this), false,
                                                               false));
    }
    ~CLoginTfaCodeDialogImpl() override
    {
        // The window goes first, then the panel if codePanel still names one, both while the B
        // part that provides destroyPanel is intact.
        if (B::isValid())
            B::destroyWindow();
        if (codePanel != nullptr)
            B::destroyPanel(codePanel);
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return loginsupport::chooseNode(const_cast<CLoginTfaCodeDialogImpl*>(this)->getResLoader(), "/login_tfacode",
                                        isTable);
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        // The title follows the embedded panel while there is one; the dialog's own string serves
        // only without it.
        if (codePanel != nullptr)
            return codePanel->panelDialog()->getCaptionText();
        return B::getString("dlg.login.tfa.caption");
    }

    void initDialog() override
    {
        try
        {
            B::initDialog();
            // Without its panel the dialog has no code to ask for: it ends as a failed build
            // does, with the box shown before it goes.
            if (codePanel == nullptr && B::isValid())
                throw std::runtime_error("dlg.login.unexpected-error");
        }
        catch (const std::exception& error)
        {
            zad::base::callGuarded("CLoginTfaCodeDialogImpl::initDialog", [&] {
                // The exception's text is used as a string key, which is why the throw above
                // carries a key and not a sentence. Closing with 0 gives the caller the same
                // result as a cancel.
                B::showError(B::getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
                if (B::isValid())
                    B::close(0);
            });
        }
    }

    void setupControls() override
    {
        // On a repeated set-up the previous panel goes before its successor is made, so that two
        // panels never compete for the single registration.
        if (codePanel != nullptr)
            B::destroyPanel(codePanel);
        B::setupControls();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        codePanel = B::createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                // The panel is made with the dialog's own kind, because a Widgets dialog needs a
                // Widgets panel and a Quick dialog a Quick one. Any kind but 0 and 1 yields null,
                // which initDialog then reports as an error.
                return createLoginTfaCodePanel(static_cast<std::int32_t>(B::kind()), B::sink().dataModel(),
                                               B::sink().pump(), isTable, node + "/tfa-code-panel");
            },
            false, false);
        if (codePanel != nullptr)
            codePanel->panelWindow()->showWindow(true);
        if (B::controlHasSkinNode("/btn-cancel", cancelButton->buttonWindow()))
            B::getResLoader().applyButtonProperties(
                this, ILoginTfaCodePanel::kCancelId, node + "/btn-cancel", tfacode::kButtonFlags,
                zad::base::CStringUtf8(), *cancelButton,
                B::stringOr("dlg.login.btn-tfa-cancel", B::getString("common-string.button.cancel")), true);
        // This comes after the panel's creation because getCaptionText takes the title from the
        // panel once it exists.
        B::setText(getCaptionText());
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CLoginTfaCodeDialogImpl::onClose", [&] {
            // The panel is taken down before the base class handles the close, while the dialog
            // around it is still there.
            if (codePanel != nullptr)
                B::destroyPanel(codePanel);
        });
        B::onClose(result);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CLoginTfaCodeDialogImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            // The clicked button's id becomes the dialog's result: 1 from the panel's Login, 0
            // from either Cancel. A null button or one without a valid window counts as 0, so it
            // can never pass for a login.
            const std::int32_t id = window != nullptr && window->isValid() ? window->controlId() : 0;
            B::postClose(id);
        });
    }
};

}  // namespace Poker::forms
