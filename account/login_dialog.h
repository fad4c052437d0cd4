#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/image.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CSkinLS;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
}

namespace Poker::qz
{
class CAccessTokenProvider;
class WebApiLoginHelper;
}  // namespace Poker::qz

namespace Poker::forms
{

// The login dialog: user name and password (or, in two-factor mode, the code the room sent),
// social sign-in, the password-restore and registration links and, when the login is the
// client's first window, the lobby connection's state. Its Login button hands the credentials to
// the application object; the dialog ends with 1 only once the data model reports the player
// logged in. At most one exists: loginDialog() names it. The login drivers (utils/skinned) create
// it through the program's login windows and run it modally. GUI thread only.
class ILoginDialog : public Poker::scl::IButtonEvents,
                     public Poker::scl::ICheckBoxEvents,
                     public Poker::scl::IHyperLinkEvents,
                     public Poker::scl::IEditEvents
{
public:
    // Control ids.
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kLoginId = 3;
    static constexpr std::int32_t kForgotId = 1002;
    static constexpr std::int32_t kSignUpId = 1003;
    static constexpr std::int32_t kUserNameId = 1004;
    static constexpr std::int32_t kPasswordId = 1005;
    static constexpr std::int32_t kTfaCodeId = 1006;
    static constexpr std::int32_t kRememberId = 1007;
    static constexpr std::int32_t kGoogleId = 1010;
    static constexpr std::int32_t kFacebookId = 1011;
    static constexpr std::int32_t kOAuthId = 1012;
    static constexpr std::int32_t kShowPasswordId = 1013;

    // The fields start from the data model's current login name and password (none without a
    // model); the dialog becomes loginDialog().
    ILoginDialog(Poker::cdm::CClientDataModel* model, bool isTable, bool tfaMode);
    ~ILoginDialog() override;
    ILoginDialog(const ILoginDialog&) = delete;
    ILoginDialog& operator=(const ILoginDialog&) = delete;
    // A button's click; labels report theirs through the static events.
    using Poker::scl::IButtonEvents::onClick;
    using Poker::scl::IHyperLinkEvents::onClick;

    // The dialog and form parts of the object.
    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;
    // Copies the controls into the fields (save) or the fields into the controls; false once the
    // window is gone.
    virtual bool exchangeFields(bool save) = 0;
    // Two-factor mode from now on: the fields refilled from the data model, the name and password
    // rows disabled, the code row unfolded and focused. Nothing when already in it.
    virtual void switchToTfa() = 0;

    zad::base::CStringUtf8 userName;
    zad::base::CStringUtf8 password;
    zad::base::CStringUtf8 tfaCode;
    bool rememberPassword = false;
    zad::base::CStringUtf8 skinNodeName;
    bool serverReady = true;
    bool tfaMode = false;
    bool registering = false;
    zad::base::CStringUtf8 oauthProviderName;
    zad::base::CStringUtf8 socialProfileInfo;

    // The controls, null until made; a control whose node the skin lacks has no window.
    Poker::scl::IStatic* userNameLabel() const noexcept { return m_userNameLabel.get(); }
    Poker::scl::IStatic* passwordLabel() const noexcept { return m_passwordLabel.get(); }
    Poker::scl::IEdit* userNameEdit() const noexcept { return m_userNameEdit.get(); }
    Poker::scl::IEdit* passwordEdit() const noexcept { return m_passwordEdit.get(); }
    Poker::scl::ICheckBox* showPasswordCheck() const noexcept { return m_showPassword.get(); }
    Poker::scl::IStatic* tfaLabel() const noexcept { return m_tfaLabel.get(); }
    Poker::scl::IEdit* tfaEdit() const noexcept { return m_tfaEdit.get(); }
    Poker::scl::ICheckBox* rememberCheck() const noexcept { return m_remember.get(); }
    Poker::scl::IButton* loginButton() const noexcept { return m_login.get(); }
    Poker::scl::IButton* cancelButton() const noexcept { return m_cancel.get(); }
    Poker::scl::IHyperLink* forgotLink() const noexcept { return m_forgotLink.get(); }
    Poker::scl::IButton* forgotButton() const noexcept { return m_forgotButton.get(); }
    Poker::scl::IHyperLink* signUpLink() const noexcept { return m_signUpLink.get(); }
    Poker::scl::IButton* signUpButton() const noexcept { return m_signUpButton.get(); }
    Poker::scl::IStatic* lobbyStatusImage() const noexcept { return m_statusImage.get(); }
    Poker::scl::IStatic* lobbyStatusLabel() const noexcept { return m_statusLabel.get(); }
    Poker::scl::IButton* googleButton() const noexcept { return m_google.get(); }
    Poker::scl::IButton* facebookButton() const noexcept { return m_facebook.get(); }
    Poker::scl::IButton* oauthButton() const noexcept { return m_oauth.get(); }
    Poker::qz::CAccessTokenProvider* accessTokenProvider() const noexcept { return m_accessTokenProvider.get(); }
    Poker::qz::WebApiLoginHelper* webApiLoginHelper() const noexcept { return m_webApiLoginHelper.get(); }
    const std::map<zad::base::CStringUtf8, Poker::scl::CImage>& statusImages() const noexcept
    {
        return m_statusImages;
    }
    Poker::gui::IPokerPanel* languagePanel() const noexcept { return m_languagePanel; }

protected:
    std::unique_ptr<Poker::scl::IStatic> m_userNameLabel;
    std::unique_ptr<Poker::scl::IStatic> m_passwordLabel;
    std::unique_ptr<Poker::scl::IEdit> m_userNameEdit;
    std::unique_ptr<Poker::scl::IEdit> m_passwordEdit;
    std::unique_ptr<Poker::scl::ICheckBox> m_showPassword;
    std::unique_ptr<Poker::scl::IStatic> m_tfaLabel;
    std::unique_ptr<Poker::scl::IEdit> m_tfaEdit;
    std::unique_ptr<Poker::scl::ICheckBox> m_remember;
    std::unique_ptr<Poker::scl::IButton> m_login;
    std::unique_ptr<Poker::scl::IButton> m_cancel;
    std::unique_ptr<Poker::scl::IHyperLink> m_forgotLink;
    std::unique_ptr<Poker::scl::IButton> m_forgotButton;
    std::unique_ptr<Poker::scl::IHyperLink> m_signUpLink;
    std::unique_ptr<Poker::scl::IButton> m_signUpButton;
    std::unique_ptr<Poker::scl::IStatic> m_statusImage;
    std::unique_ptr<Poker::scl::IStatic> m_statusLabel;
    std::unique_ptr<Poker::scl::IButton> m_google;
    std::unique_ptr<Poker::scl::IButton> m_facebook;
    std::unique_ptr<Poker::scl::IButton> m_oauth;
    std::map<zad::base::CStringUtf8, Poker::scl::CImage> m_statusImages;
    Poker::gui::IPokerPanel* m_languagePanel = nullptr;
    std::unique_ptr<Poker::qz::CAccessTokenProvider> m_accessTokenProvider;
    std::unique_ptr<Poker::qz::WebApiLoginHelper> m_webApiLoginHelper;
};

// The live login dialog, or null.
ILoginDialog* loginDialog();

// The Qt Widgets dialog, or the Qt Quick one when its skin node's "windowType" (else the
// client's default back end) says so. Owned by the caller; made without a dialogs holder.
ILoginDialog* createLoginDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source,
                                bool isTable, bool tfaMode);
// False without a login dialog; otherwise brings it to the front and answers true.
bool isLoginDialogOpen();
// The open dialog, when there is one, goes into two-factor mode (ILoginDialog::switchToTfa).
void switchLoginDialogToTfa();
// The open dialog's user name becomes the text and its edit shows it.
void setLoginDialogUserName(const zad::base::CStringUtf8& name);

// Makes the language button panel of the dialog (its back end, model, source and node); a panel
// whose own node the skin lacks is deleted by the dialog. None is installed until the options
// windows exist: the dialog then shows no language chooser.
using LanguagePanelFactory = std::function<Poker::gui::IPokerPanel*(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* source,
    const zad::base::CStringUtf8& node)>;
void setLanguagePanelFactory(LanguagePanelFactory factory);
const LanguagePanelFactory& languagePanelFactory();

// The user-name edit's placeholder: the union text of the allowed kinds of login name ("%1"
// becomes the nick, e-mail and phone texts the strings have, joined by "dlg.login.delimiter" or
// "/"), or "dlg.login.name-edit-placeholder" when the strings have no union text.
zad::base::CStringUtf8 loginNamePlaceholder(const Poker::gui::CSkinLS& strings, bool nick, bool email, bool phone);

// What the lobby's connection state shows in the status row: the label and picture keys and
// whether the dialog must wait for the server's configuration again. `change` is false for the
// states that leave the row as it is (2 and anything outside 0-6).
struct LobbyStatusLook
{
    bool change = false;
    const char* labelKey = "";
    const char* pictureKey = "";
    bool waitForConfiguration = false;
};
LobbyStatusLook lobbyStatusLook(std::int32_t state);

}  // namespace Poker::forms
