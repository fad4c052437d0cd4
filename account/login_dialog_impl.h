/*
 * Runs a modal login form on either of two widget back ends, offering name and password, a
 * second-factor code, or a browser sign-in through an access token provider. The constructor
 * creates the controls, setupControls ties them to skin nodes, and initDialog picks the focus and
 * connects the helper callbacks. Clicks and links meet in runControl; a login copies the edits
 * into the credential fields, checks them and hands them to the application object. The outcome
 * arrives as a notification in react, which ends the modal run once the player is logged in. The
 * flags serverReady, tfaMode and registering tie these steps together.
 */
#pragma once

#include <cstdint>
#include <exception>

#include "account/login_dialog.h"
#include "account/login_support.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "services/access_token_provider.h"
#include "services/web_api_login_helper.h"

namespace Poker::forms
{

namespace logindlg
{
// The loader's flags of the buttons, the buttons that stand in for a link, the links, and the
// statics, edits and check boxes.
constexpr std::uint32_t kButtonFlags = 9;
// As a bit set, 9 is 8 + 1, so a fallback button differs from the regular ones in lacking the bit
// of value 8.
constexpr std::uint32_t kFallbackButtonFlags = 1;
constexpr std::uint32_t kLinkFlags = 2;
constexpr std::uint32_t kPlainFlags = 0;
// Notifications the dialog reads.
constexpr std::int32_t kLobbyStateFirst = 1;
// The range is inclusive: types 1, 2 and 3 each refresh the lobby status line.
constexpr std::int32_t kLobbyStateLast = 3;
constexpr std::int32_t kServerConfigured = 6;
constexpr std::int32_t kReply = 10;
constexpr std::int32_t kPlayerChanged = 15;
// Compared with the type of the request message that a kReply notification carries, not with the
// notification's own type.
constexpr std::uint32_t kChangePasswordRequest = 39;
}  // namespace logindlg

// The login dialog on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog.
template <typename B>
class CLoginDialogImpl : public B, public ILoginDialog
{
public:
    CLoginDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source, bool isTable,
                     bool twoFactor)
        : B(model, source, nullptr, true), ILoginDialog(model, isTable, twoFactor)
    {
        // The login windows own the dialog and delete it after its modal run.
        B::setAutoDelete(false);
        // This prefix starts the node paths built in setupControls, so it has to be set before
        // that runs: "/login" gives "/login/btn_login", and the phone node gives
        // "/login_xphone/btn_login".
        skinNodeName = loginsupport::chooseNode(B::getResLoader(), "/login", isTable);
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        // The controls report back through four listener interfaces of this object; the casts
        // choose the matching base for each factory.
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
        auto* links = static_cast<Poker::scl::IHyperLinkEvents*>(this);
        auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
        m_userNameLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_passwordLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_userNameEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, false));
        m_passwordEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, true));
        m_showPassword.reset(Poker::scl::ICheckBox::createInstance(kind, checks));
        m_tfaLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_tfaEdit.reset(Poker::scl::IEdit::createInstance(kind, edits, false));
        m_remember.reset(Poker::scl::ICheckBox::createInstance(kind, checks));
        m_login.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_cancel.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        // Both a link and a button are created for the two web actions; setupLinkOrButton later
        // decides, from the skin, which of the pair is used.
        m_forgotLink.reset(Poker::scl::IHyperLink::createInstance(kind, links));
        m_forgotButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_signUpLink.reset(Poker::scl::IHyperLink::createInstance(kind, links));
        m_signUpButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        // The status controls exist under this condition alone. setupControls dereferences them
        // under the same condition, while updateLobbyStatus also tests the pointers.
        if (initialLoginRequired())
        {
            m_statusImage.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
            m_statusLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        }
        // Created whatever the configuration says, so updateCaption can ask for their windows
        // without a null test on the control; setupControls decides which of them are set up.
        m_google.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_facebook.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_oauth.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    }

    ~CLoginDialogImpl() override
    {
        // The window goes first: its controls still point into the members.
        if (B::isValid())
            B::destroyWindow();
        // Covers a dialog that is deleted with its language panel still in place, for instance one
        // that did not pass through onClose.
        if (m_languagePanel != nullptr)
            B::destroyPanel(m_languagePanel);
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNodeName; }
    // Using the skin node as the id gives the lobby form and the table form different ids whenever
    // chooseNode found different nodes for them.
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionNodeName() const override { return "/st_login"; }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.login.st-login"); }

    void initDialog() override
    {
        B::setBorderless();
        // On failure the user has been warned and a close with 0 requested, so the steps below,
        // which rely on built controls, are skipped.
        if (!initGuarded())
            return;
        Poker::cc::CAppManager* app = loginsupport::appManager();
        if (initialLoginRequired() && app != nullptr && app->mainDialog() == nullptr)
        {
            // The login is the client's first window: it stands for the running instance and
            // receives the notifications the pump held back until now.
            serverReady = false;
            // The dialog is made the main dialog before the pump is released, so the held
            // notifications find it in place. With serverReady cleared just above, Login stays
            // disabled until the server-configured notification (6) arrives.
            app->registerRunningInstance(loginsupport::nativeWindowId(B::object()));
            app->setMainDialog(this);
            loginsupport::releasePump(*app);
            m_firstWindow = true;
        }
        // Runs before updateCaption because it may clear serverReady, which updateCaption reads to
        // enable the Login button.
        updateLobbyStatus();
        updateCaption();
        if (tfaMode)
        {
            // In code mode the name and password edits are disabled, so the code edit is the one
            // to take the focus.
            if (isLive(m_tfaEdit->editWindow()))
                m_tfaEdit->editWindow()->setFocus();
        }
        else
        {
            collapseCodeRow();
            if (isLive(m_userNameEdit->editWindow()))
                m_userNameEdit->editWindow()->setFocus();
        }
        // Connected last, because the callbacks show message boxes and refresh the buttons, which
        // needs a finished form.
        connectHelpers();
    }

    void setupControls() override
    {
        B::setupControls();
        B::setText(B::getString("dlg.login.caption"));
        const zad::base::CStringUtf8 node = skinNodeName;
        Poker::gui::CResLoader& loader = B::getResLoader();
        using zad::base::CStringUtf8;
        // The labels, the show-password box and the code row are optional and tested for first.
        // The name and password edits and the Login and Cancel buttons are applied without a test,
        // so a skin is expected to define them.
        if (B::controlHasSkinNode("/st_user_id", m_userNameLabel->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/st_user_id", logindlg::kPlainFlags,
                                         B::getString("dlg.login.st-user-id"), *m_userNameLabel);
        if (B::controlHasSkinNode("/st_password", m_passwordLabel->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/st_password", logindlg::kPlainFlags,
                                         B::getString("dlg.login.st-password"), *m_passwordLabel);
        loader.applyEditProperties(this, kUserNameId, node + "/edt_username", logindlg::kPlainFlags, CStringUtf8(),
                                   *m_userNameEdit);
        // The hint depends on which kinds of login name the room accepts, so it is computed here
        // and not taken from a fixed string key.
        m_userNameEdit->setPlaceholderText(namePlaceholder());
        loader.applyEditProperties(this, kPasswordId, node + "/edt_password", logindlg::kPlainFlags, CStringUtf8(),
                                   *m_passwordEdit);
        m_passwordEdit->setPlaceholderText(B::getString("dlg.login.password-edit-placeholder"));
        if (B::controlHasSkinNode("/chk_show_password", checkWindow(*m_showPassword)))
            loader.applyCheckBoxProperties(this, kShowPasswordId, node + "/chk_show_password", logindlg::kPlainFlags,
                                           B::getString("dlg.login.chk-show-password"), *m_showPassword);
        if (B::controlHasSkinNode("/st_tfa", m_tfaLabel->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/st_tfa", logindlg::kPlainFlags,
                                         B::getString("dlg.login.st-tfa"), *m_tfaLabel);
        if (B::controlHasSkinNode("/edt_tfa", m_tfaEdit->editWindow()))
        {
            loader.applyEditProperties(this, kTfaCodeId, node + "/edt_tfa", logindlg::kPlainFlags, CStringUtf8(),
                                       *m_tfaEdit);
            m_tfaEdit->setPlaceholderText(B::getString("dlg.login.tfa-edit-placeholder"));
        }
        try
        {
            loader.applyCheckBoxProperties(this, kRememberId, node + "/chk_box", logindlg::kPlainFlags,
                                           B::getString("dlg.login.chk-remember"), *m_remember);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // A skin without the remember box: updateData skips it.
        }
        loader.applyButtonProperties(this, kLoginId, node + "/btn_login", logindlg::kButtonFlags,
                                     B::getString("common-string.button.login"), *m_login, CStringUtf8(), true);
        loader.applyButtonProperties(this, kCancelId, node + "/btn_cancel", logindlg::kButtonFlags,
                                     B::getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
        setupLinkOrButton(loader, kForgotId, "/lbl_forgot", "/btn_forgot", "dlg.login.lbl-forgot", *m_forgotLink,
                          *m_forgotButton);
        setupLinkOrButton(loader, kSignUpId, "/lbl_signup", "/btn_signup", "dlg.login.lbl-signup", *m_signUpLink,
                          *m_signUpButton);
        createLanguagePanel();
        if (initialLoginRequired())
        {
            loader.applyStaticProperties(this, -1, node + "/lobby-status-img", logindlg::kPlainFlags, CStringUtf8(),
                                         *m_statusImage);
            loader.applyStaticProperties(this, -1, node + "/lobby-status-label", logindlg::kPlainFlags,
                                         CStringUtf8(), *m_statusLabel);
            // Cleared first so that a repeated setup starts from an empty map. The file names
            // double as map keys, and updateLobbyStatus looks its picture up by them, so a new
            // picture key there needs an entry in this list.
            m_statusImages.clear();
            for (const char* name : {"bad", "good", "unknown"})
                loader.loadImage(node + "/server-status-images", m_statusImages[CStringUtf8(name)], name);
        }
        const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
        // Two conditions must hold: the feature is switched on and the skin has a place for the
        // button. updateCaption repeats the configuration test before it touches the button.
        if (configuration->googleOauthEnabled() && B::controlHasSkinNode("/btn_google", m_google->buttonWindow()))
            loader.applyButtonProperties(this, kGoogleId, node + "/btn_google", logindlg::kButtonFlags,
                                         B::getString("dlg.login.oauth-google"), *m_google, CStringUtf8(), true);
        if (configuration->facebookOauthEnabled() &&
            B::controlHasSkinNode("/btn_facebook", m_facebook->buttonWindow()))
            loader.applyButtonProperties(this, kFacebookId, node + "/btn_facebook", logindlg::kButtonFlags,
                                         B::getString("dlg.login.oauth-facebook"), *m_facebook, CStringUtf8(), true);
        if (B::controlHasSkinNode("/btn-oauth-login", m_oauth->buttonWindow()))
        {
            CStringUtf8 provider;
            // The skin names the provider for the generic sign-in button. The name is kept because
            // startSignIn passes it on when the button is clicked.
            if (loader.tryGetAttribute(node + "/btn-oauth-login", "provider-name", provider))
            {
                oauthProviderName = provider;
                loader.applyButtonProperties(this, kOAuthId, node + "/btn-oauth-login", logindlg::kButtonFlags,
                                             B::getString("dlg.login.btn-oauth-login"), *m_oauth, CStringUtf8(),
                                             true);
            }
            else
            {
                // Without a provider name a click would have nothing to request. Once the window
                // is destroyed, isLive fails for it and updateCaption passes over the button.
                if (isLive(m_oauth->buttonWindow()))
                    m_oauth->buttonWindow()->destroyWindow();
                B::showError("Provider name for OAuth2 isn't specified. OAuth login is disabled", "Error");
            }
        }
    }

    void updateCaption() override
    {
        B::updateCaption();
        // One value governs Login and the provider buttons, so two logins cannot be started side
        // by side from this form. A connected lobby (4) with serverReady still false gives false,
        // for example. Code that changes one of these inputs has to call updateCaption for the
        // buttons to follow.
        const bool enabled = loginsupport::loginPossible(B::sink().dataModel(), serverReady, m_webApiLoginHelper.get());
        setEnabledIfLive(m_login->buttonWindow(), enabled);
        const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
        if (configuration->googleOauthEnabled())
            setEnabledIfLive(m_google->buttonWindow(), enabled);
        if (configuration->facebookOauthEnabled())
            setEnabledIfLive(m_facebook->buttonWindow(), enabled);
        setEnabledIfLive(m_oauth->buttonWindow(), enabled);
        // The mode enables one group and disables the other: name and password while tfaMode is
        // false, the code row while it is true.
        setEnabledIfLive(m_userNameLabel->staticWindow(), !tfaMode);
        setEnabledIfLive(m_userNameEdit->editWindow(), !tfaMode);
        setEnabledIfLive(m_passwordLabel->staticWindow(), !tfaMode);
        setEnabledIfLive(m_passwordEdit->editWindow(), !tfaMode);
        setEnabledIfLive(m_tfaLabel->staticWindow(), tfaMode);
        setEnabledIfLive(m_tfaEdit->editWindow(), tfaMode);
    }

    // A Login of this form that the room refused for want of a second factor goes to the
    // application object's two-factor step (the code panel, the code dialog or the code mode).
    std::uint32_t getHandledMask() const override
    {
        // Added to the base's bits, not put in their place, so the notifications the base asks for
        // keep coming. The bit belongs with the handler below.
        return B::getHandledMask() | Poker::cc::IQueuedNotificationSink::kOnLoginFailedTfaRequired;
    }
    void onLoginFailedTfaRequired(const Poker::cdm::CNotification& notification) override
    {
        // The form does not change its own mode here. The application object chooses the step and
        // can come back through switchToTfa.
        zad::base::callGuarded("CLoginDialogImpl::onLoginFailedTfaRequired", [&] {
            if (Poker::cc::CAppManager* app = loginsupport::appManager())
                app->onTwoFactorStep(notification);
        });
    }

    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (!B::isValid())
            return;
        // react may end the modal run, so the window is tested again before the base gets the
        // notification.
        zad::base::callGuarded("CLoginDialogImpl::handleNotification", [&] { react(notification); });
        if (B::isValid())
            B::handleNotification(notification);
    }

    bool canClose(std::int32_t result) override
    {
        // Starts as true, so if validate ends without a result the decision is left to the base.
        // The base is asked only after the fields have passed.
        bool allowed = true;
        zad::base::callGuarded("CLoginDialogImpl::canClose", [&] { allowed = validate(result); });
        return allowed && B::canClose(result);
    }

    bool exchangeDialogData(bool save) override { return exchangeFields(save); }

    bool exchangeFields(bool save) override
    {
        // With save true the text goes from the controls to the fields, with false from the fields
        // to the controls. The result is true in both directions; empty input is dealt with in
        // validate, not here.
        exchangeEdit(*m_userNameEdit, userName, save);
        exchangeEdit(*m_passwordEdit, password, save);
        exchangeEdit(*m_tfaEdit, tfaCode, save);
        Poker::scl::IWindow* remember = checkWindow(*m_remember);
        // When the skin has no remember box, rememberPassword keeps the value it had.
        if (isLive(remember))
        {
            if (save)
                rememberPassword = m_remember->isChecked();
            else
                m_remember->setChecked(rememberPassword, false);
        }
        return true;
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CLoginDialogImpl::onClose", [&] {
            // The process-wide pointer is dropped first, so nobody finds a dialog that is already
            // being taken down.
            loginsupport::forgetLoginDialog(this);
            if (m_languagePanel != nullptr)
                B::destroyPanel(m_languagePanel);
            Poker::cc::CAppManager* app = loginsupport::appManager();
            // Undoes what initDialog did for a first window, but only while this dialog is still
            // the main one. If another window has taken over that role, the pump must keep running
            // for it.
            if (m_firstWindow && app != nullptr && app->mainDialog() == this)
            {
                // The pump is held before the main dialog is cleared, so no notification is let
                // through in between with no main dialog to receive it.
                loginsupport::holdPump(*app);
                app->setMainDialog(nullptr);
            }
            // Cleared so that a second close does not hold the pump again.
            m_firstWindow = false;
        });
        B::onClose(result);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CLoginDialogImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            // The action follows the control id, not the pointer, so a fallback button does the
            // same as the link it replaces.
            runControl(window->controlId());
        });
    }

    void onCheck(Poker::scl::ICheckBox* checkBox) override
    {
        zad::base::callGuarded("CLoginDialogImpl::onCheck", [&] {
            // Ticking the box shows the password: checked means password mode off. The remember
            // box also reports here but needs no reaction, since exchangeFields reads it when
            // saving.
            if (checkBox == m_showPassword.get() && isLive(m_passwordEdit->editWindow()))
                m_passwordEdit->setPasswordMode(!checkBox->isChecked());
        });
    }

    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override
    {
        // Links are recognised by pointer and mapped to the ids that their fallback buttons carry.
        zad::base::callGuarded("CLoginDialogImpl::onHyperLinkClicked", [&] {
            if (link == m_forgotLink.get())
                runControl(kForgotId);
            else if (link == m_signUpLink.get())
                runControl(kSignUpId);
        });
        return true;
    }

    void switchToTfa() override
    {
        // The switch goes one way: nothing in this class sets tfaMode back to false. A repeated
        // call returns here and so leaves a half-typed code alone.
        if (tfaMode)
            return;
        tfaMode = true;
        // Takes the name and password in use from the data model, so the next login sends them
        // together with the code. Before the window exists this is all that happens; initDialog
        // later sees tfaMode and starts in code mode.
        loginsupport::currentCredentials(B::sink().dataModel(), userName, password);
        if (!B::isValid())
            return;
        // Puts those credentials into the edits. login() reads the edits back even while they are
        // disabled, so without this step stale text would overwrite the fields.
        exchangeFields(false);
        B::expireRefreshClock();
        updateCaption();
        if (isLive(m_tfaEdit->editWindow()))
        {
            m_tfaEdit->setPlaceholderText(B::getString("dlg.login.tfa-edit-placeholder"));
            m_tfaEdit->editWindow()->setFocus();
        }
        // toggleSection flips the state, so it is called only for a folded row; on an open one it
        // would hide the code edit.
        if (!B::isSectionExpanded())
            B::toggleSection(false);
    }

private:
    static bool initialLoginRequired()
    {
        return Poker::common::CPokerConfiguration::instance()->requireDesktopInitialLogin();
    }
    // A control object can exist without a window, as when the skin leaves it out. This test is
    // what lets the other methods skip such controls.
    static bool isLive(const Poker::scl::IWindow* window) { return window != nullptr && window->isValid(); }
    static void setEnabledIfLive(Poker::scl::IWindow* window, bool enabled)
    {
        if (isLive(window))
            window->setEnabled(enabled);
    }
    static Poker::scl::IWindow* checkWindow(Poker::scl::ICheckBox& box)
    {
        // A cross-cast from the control interface to its window. It gives null when the object is
        // not a window, and isLive accepts null.
        return dynamic_cast<Poker::scl::IWindow*>(&box);
    }
    static Poker::scl::IWindow* linkWindow(Poker::scl::IHyperLink& link)
    {
        return dynamic_cast<Poker::scl::IWindow*>(&link);
    }
    static void exchangeEdit(Poker::scl::IEdit& edit, zad::base::CStringUtf8& field, bool save)
    {
        // Without a live window neither side is touched, so the field keeps its value.
        Poker::scl::IWindow* window = edit.editWindow();
        if (!isLive(window))
            return;
        if (save)
            field = window->text();
        else
            window->setText(field);
    }

    // The base build, its failure shown in a warning captioned with the dialog's caption and the
    // dialog closed with 0; false then.
    bool initGuarded()
    {
        // The text is only collected in the handlers and shown after them, so the message box does
        // not run while an exception is being handled.
        zad::base::CStringUtf8 failure;
        try
        {
            B::initDialog();
            return true;
        }
        catch (const std::exception& error)
        {
            // The exception's text is used as a string key, so code that throws during the build
            // can name a translated message.
            failure = B::getString(zad::base::CStringUtf8(error.what()));
        }
        catch (...)
        {
            failure = B::getString("dlg.login.unexpected-error");
        }
        zad::base::callGuarded("CLoginDialogImpl::initDialog", [&] {
            B::showWarning(failure, B::getString("dlg.login.caption"));
            // The window may have gone while the warning was open, hence the test before the
            // close.
            if (B::isValid())
                B::close(0);
        });
        return false;
    }

    zad::base::CStringUtf8 namePlaceholder() const
    {
        // Starting values for the call below, which may overwrite them: a nick is accepted, an
        // e-mail address and a phone number are not.
        bool nick = true;
        bool email = false;
        bool phone = false;
        loginsupport::allowedLoginKinds(const_cast<CLoginDialogImpl*>(this)->sink().dataModel(), nick, email, phone);
        return loginNamePlaceholder(*this, nick, email, phone);
    }

    void setupLinkOrButton(Poker::gui::CResLoader& loader, std::int32_t id, const char* linkNode,
                           const char* buttonNode, const char* key, Poker::scl::IHyperLink& link,
                           Poker::scl::IButton& button)
    {
        const zad::base::CStringUtf8 text = B::getString(key);
        try
        {
            // The link is tried first, and an XML error means the skin has no usable link node.
            // With the node "/login", a missing "/login/lbl_forgot" leads to "/login/btn_forgot"
            // under the same id and text, with flags 1 in place of 2. An error from the button
            // call is not caught here.
            loader.applyHyperLinkProperties(this, id, skinNodeName + linkNode, logindlg::kLinkFlags, text, link);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // A link window that was created before the error is removed, so that link and button
            // do not both stand on the form.
            if (isLive(linkWindow(link)))
                linkWindow(link)->destroyWindow();
            loader.applyButtonProperties(this, id, skinNodeName + buttonNode, logindlg::kFallbackButtonFlags, text,
                                         button, zad::base::CStringUtf8(), true);
        }
    }

    void createLanguagePanel()
    {
        // setupControls may run again, so a panel from an earlier run goes before a new one is
        // made.
        if (m_languagePanel != nullptr)
            B::destroyPanel(m_languagePanel);
        const LanguagePanelFactory& factory = languagePanelFactory();
        // Without a registered factory the form simply has no language panel.
        if (!factory)
            return;
        const zad::base::CStringUtf8 node = skinNodeName + "/language_button_panel";
        Poker::gui::IPokerPanel* made = B::createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                Poker::gui::IPokerPanel* panel =
                    factory(static_cast<std::int32_t>(B::kind()), B::sink().dataModel(), B::sink().pump(), node);
                // The node is tested after construction because the panel itself reports which
                // skin node it uses.
                if (panel != nullptr && !B::getResLoader().hasNode(panel->panelDialog()->getSkinNodeName()))
                {
                    // The panel has not been handed to the base yet, so it is deleted here;
                    // createPanel then receives null.
                    delete panel;
                    return nullptr;
                }
                return panel;
            },
            false, false);
        m_languagePanel = made;
        if (m_languagePanel != nullptr)
            m_languagePanel->panelWindow()->showWindow(true);
    }

    // The code row folds away while the dialog asks for name and password; the controls from
    // the remember box down move up into its place.
    void collapseCodeRow()
    {
        // Records whether at least one control of the code row is present; with none there is
        // nothing to fold.
        bool listed = false;
        if (isLive(m_tfaLabel->staticWindow()))
        {
            B::addSectionControl(m_tfaLabel->staticWindow());
            listed = true;
        }
        if (isLive(m_tfaEdit->editWindow()))
        {
            B::addSectionControl(m_tfaEdit->editWindow());
            listed = true;
        }
        // The remember box anchors the controls that move up. A skin with a code label but no
        // remember box gets this far with listed true, and the row then stays where it is.
        if (!listed || !isLive(checkWindow(*m_remember)))
            return;
        B::setSectionAnchor(checkWindow(*m_remember));
        if (B::isSectionExpanded())
            B::toggleSection(false);
    }

    void connectHelpers()
    {
        if (m_accessTokenProvider)
        {
            m_accessTokenProvider->setErrorCallback(
                [this](const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption) {
                    zad::base::callGuarded("CLoginDialogImpl provider error", [&] { B::showWarning(text, caption); });
                });
            // A token from the browser sign-in goes straight to the web login helper along with
            // the provider's name. The refresh afterwards lets the buttons reflect that the helper
            // is now busy.
            m_accessTokenProvider->setTokenCallback([this](const zad::base::CStringUtf8& token) {
                zad::base::callGuarded("CLoginDialogImpl access token", [&] {
                    if (m_webApiLoginHelper)
                        m_webApiLoginHelper->loginWithAccessToken(m_accessTokenProvider->identityProvider(), token);
                    updateCaption();
                });
            });
        }
        if (m_webApiLoginHelper)
        {
            // This helper passes the title first and the text second, while the provider above
            // passes the text first. The order is therefore swapped for showError, which takes the
            // text first.
            m_webApiLoginHelper->setErrorCallback(
                [this](const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text) {
                    zad::base::callGuarded("CLoginDialogImpl web login error", [&] {
                        B::showError(text, title);
                        updateCaption();
                    });
                });
            m_webApiLoginHelper->setProfileCallback([this](const zad::base::CStringUtf8& profile) {
                zad::base::callGuarded("CLoginDialogImpl registration required", [&] {
                    // Stored before the call because openRegistration reads the profile from this
                    // member. The registration dialog may outlast this one, hence the isAlive test
                    // before a member is used again.
                    socialProfileInfo = profile;
                    openRegistration(true, false);
                    // The helper is idle again: the buttons come back without waiting for the
                    // next notification.
                    if (Poker::gui::IPokerDialog::isAlive(this) && B::isValid())
                        updateCaption();
                });
            });
            m_webApiLoginHelper->setProfileErrorCallback(
                [this](const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text) {
                    zad::base::callGuarded("CLoginDialogImpl profile error", [&] {
                        B::showError(text, title);
                        updateCaption();
                    });
                });
        }
    }

    void runControl(std::int32_t id)
    {
        switch (id)
        {
        case kLoginId:
            login();
            break;
        case kCancelId:
            B::close(0);
            break;
        case kForgotId:
            loginsupport::openForgotPasswordPage(B::sink().dataModel(), this);
            break;
        case kSignUpId:
            // Runs after the click handler has returned, since registration can end this dialog.
            // The deferred calls that capture this pass true as the last argument; the one in
            // startSignIn, which does not capture it, passes false.
            B::postDeferredCall([this] { openRegistration(false, false); }, true);
            break;
        case kGoogleId:
        case kFacebookId:
        case kOAuthId:
            startSignIn(id);
            break;
        default:
            break;
        }
    }

    void login()
    {
        // The fields are filled first because validate checks them and not the edits.
        exchangeFields(true);
        // Asks whether a close with 1 would be allowed, without closing. The form stays open until
        // react hears that the player is logged in, so a refused login can be tried again.
        if (!canClose(1))
            return;
        if (Poker::cc::CAppManager* app = loginsupport::appManager())
            app->login(userName, password, tfaCode, app->tfaType(), static_cast<Poker::gui::IPokerDialog*>(this));
        updateCaption();
    }

    // Whether a close with the result may go ahead; the Login button asks with 1.
    bool validate(std::int32_t result)
    {
        // Results other than 1, such as 0 from Cancel, need no input. A player who is already
        // logged in passes too, so an empty field cannot block the close that follows a successful
        // login.
        if (result != 1 || loginsupport::isLoggedIn(B::sink().dataModel()))
            return true;
        // In code mode the code alone is checked; name and password were taken over by
        // switchToTfa.
        if (tfaMode)
        {
            if (!tfaCode.empty())
                return true;
            warnEmpty(m_tfaEdit.get());
            return false;
        }
        // The name is checked before the password, so with both empty there is one warning and the
        // focus lands on the name.
        if (userName.empty())
        {
            warnEmpty(m_userNameEdit.get());
            return false;
        }
        if (password.empty())
        {
            warnEmpty(m_passwordEdit.get());
            return false;
        }
        return true;
    }

    void warnEmpty(Poker::scl::IEdit* edit)
    {
        if (edit == nullptr || !isLive(edit->editWindow()))
            return;
        B::showWarning(B::getString("error-message.dialog-data.empty-value"), B::text());
        // Tested again because the window can disappear while the warning is open.
        if (isLive(edit->editWindow()))
            edit->editWindow()->setFocus();
    }

    void startSignIn(std::int32_t id)
    {
        // The browser opens after the click has finished; the dialog may be gone by then, the
        // provider it owns not.
        Poker::qz::CAccessTokenProvider* provider = m_accessTokenProvider.get();
        const zad::base::CStringUtf8 name = oauthProviderName;
        B::postDeferredCall(
            [provider, id, name] {
                if (provider == nullptr)
                    return;
                // Two providers have calls of their own; the remaining id, kOAuthId, uses the name
                // read from the skin.
                if (id == kGoogleId)
                    provider->loginWithGoogle();
                else if (id == kFacebookId)
                    provider->loginWithFacebook();
                else
                    provider->requestAccessToken(name);
            },
            false);
    }

    void openRegistration(bool useSocialAccount, bool flag)
    {
        zad::base::CStringUtf8 provider;
        zad::base::CStringUtf8 token;
        zad::base::CStringUtf8 profile;
        // For a plain sign-up the three strings stay empty; for a browser sign-in they carry the
        // provider, its token and the profile received.
        if (useSocialAccount && m_accessTokenProvider)
        {
            provider = m_accessTokenProvider->identityProvider();
            token = m_accessTokenProvider->accessToken();
            profile = socialProfileInfo;
        }
        // While this is set, react does not end the modal run on a player change, so this dialog
        // is not closed from under the registration opened on top of it.
        registering = true;
        Poker::cc::CAppManager* app = loginsupport::appManager();
        if (app != nullptr)
            app->openNewAccountDialog(this, userName, password, provider, token, profile, flag);
        // The dialog may have been deleted during registration. No member may be touched before
        // this test, and on this path registering is not reset because the object is gone.
        if (!Poker::gui::IPokerDialog::isAlive(this))
            return;
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        const bool loggedIn = loginsupport::isLoggedIn(model);
        // A login still pending counts as well: registration has then started one, and this form
        // has nothing left to ask.
        if (loggedIn || loginsupport::isLoginPending(model))
        {
            if (!initialLoginRequired())
                B::postClose(1);
            else
            {
                B::closeMessageBoxes();
                // Deferred so that the modal run ends after the current call has unwound and the
                // message boxes are closed.
                B::postDeferredCall([this] { B::endModal(1); }, true);
            }
        }
        registering = false;
        if (loginsupport::isLoggedIn(model))
        {
            // Registration may have produced new credentials, so the fields are reloaded from
            // storage and shown in the edits.
            loginsupport::storedCredentials(userName, password);
            exchangeFields(false);
            B::postDeferredCall([this] { B::endModal(1); }, true);
        }
    }

    void updateLobbyStatus()
    {
        if (!initialLoginRequired())
            return;
        const LobbyStatusLook look = lobbyStatusLook(loginsupport::lobbyState(B::sink().dataModel()));
        // Some lobby states leave the display as it is; then serverReady is not touched either.
        if (!look.change)
            return;
        // Readiness is withdrawn until the next server-configured notification, which keeps Login
        // disabled in the meantime.
        if (look.waitForConfiguration)
            serverReady = false;
        if (m_statusLabel && isLive(m_statusLabel->staticWindow()))
            m_statusLabel->staticWindow()->setText(B::getString("common-string.lobbyserver") + " " +
                                                   B::getString(look.labelKey));
        if (m_statusImage && isLive(m_statusImage->staticWindow()))
        {
            const auto found = m_statusImages.find(zad::base::CStringUtf8(look.pictureKey));
            // Emptied before loading so that the new picture is at index 0, the one selected
            // below. If the picture is missing or fails to load, the list stays empty and no image
            // is set.
            m_statusImage->images().clear();
            if (found != m_statusImages.end() && m_statusImage->images().load(found->second, 1, 1))
                m_statusImage->setImage(0, 0);
            m_statusImage->staticWindow()->update();
        }
    }

    void react(const Poker::cdm::CNotification& notification)
    {
        const std::int32_t type = notification.type();
        if (type >= logindlg::kLobbyStateFirst && type <= logindlg::kLobbyStateLast)
            updateLobbyStatus();
        else if (type == logindlg::kServerConfigured)
            serverReady = true;
        else if (type == logindlg::kReply)
        {
            const Poker::CMessage* request = notification.request();
            // A reply may come without a request, so the pointer is tested before its type is
            // read.
            if (request != nullptr && request->type() == logindlg::kChangePasswordRequest)
            {
                // After a reply to a password change the typed password is dropped from both the
                // field and the edit, so the user has to enter it again before the next login.
                password = zad::base::CStringUtf8();
                exchangeFields(false);
                updateCaption();
            }
        }
        else if (type == logindlg::kPlayerChanged)
        {
            // During a registration the close is left to openRegistration, which checks the login
            // state itself when the other dialog returns.
            if (loginsupport::isLoggedIn(B::sink().dataModel()) && !registering)
                B::endModal(1);
        }
    }

    // Set when this dialog registered itself as the first window and released the pump, so that
    // onClose takes back those steps for that dialog and no other.
    bool m_firstWindow = false;
};

}  // namespace Poker::forms
