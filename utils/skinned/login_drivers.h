#pragma once

#include <cstdint>
#include <memory>

#include "app/app_manager_helper.h"
#include "base/string_utf8.h"

namespace Poker::cc
{
class CCoreAppManager;
}

namespace Poker::utils
{

// The login dialog of the account windows as the login drivers fill and read it. The password and
// the two-factor code stay in memory: nothing here logs or prints them.
class ILoginDialog
{
public:
    virtual ~ILoginDialog() = default;
    virtual zad::base::CStringUtf8 userName() const = 0;
    virtual void setUserName(const zad::base::CStringUtf8& name) = 0;
    virtual zad::base::CStringUtf8 password() const = 0;
    virtual void setPassword(const zad::base::CStringUtf8& password) = 0;
    virtual zad::base::CStringUtf8 tfaCode() const = 0;
    virtual bool rememberPassword() const = 0;
    virtual void setRememberPassword(bool remember) = 0;
    // Runs modally over the window's form (null: over none); 1 when the player accepted.
    virtual std::int32_t runModal(Poker::gui::IPokerDialog* window) = 0;
};

// The separate two-factor code dialog.
class ILoginTfaCodeDialog
{
public:
    virtual ~ILoginTfaCodeDialog() = default;
    // Whether the client skin describes the dialog's own node.
    virtual bool hasOwnSkinNode() const = 0;
    virtual std::int32_t runModal(Poker::gui::IPokerDialog* window) = 0;
};

// The login windows of the account subsystem that the drivers reach: the program installs its own
// (through CLoginAppManagerHelper), tests small ones. GUI thread.
class ILoginWindows
{
public:
    virtual ~ILoginWindows() = default;
    // True when a login dialog exists; it is then brought forward.
    virtual bool isLoginDialogOpen() = 0;
    // A login dialog for the skin's window kind; the source is the notification feed it listens to.
    virtual std::unique_ptr<ILoginDialog> createLoginDialog(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::CNotificationPumpBase* source, bool tableLayout,
                                                            bool twoFactorMode) = 0;
    virtual bool isLoginTfaCodePanelOpen() = 0;
    // Raises and shows the open two-factor code panel with its code field focused and selected.
    virtual void activateLoginTfaCodePanel() = 0;
    virtual std::unique_ptr<ILoginTfaCodeDialog> createLoginTfaCodeDialog(Poker::cdm::CClientDataModel* model,
                                                                          Poker::cc::CNotificationPumpBase* source,
                                                                          bool tableLayout) = 0;
    // Puts the open login dialog into two-factor mode.
    virtual void switchLoginDialogToTfa() = 0;
};

// What the drivers work with: the application object (main window, login-offered flag, pending
// two-factor type, the login itself) and the login windows. Neither is owned.
struct LoginDriverContext
{
    Poker::cc::CCoreAppManager* app = nullptr;
    ILoginWindows* windows = nullptr;
};

// Whether a window asks for the table layout of the login dialogs: its skin node is exactly
// "/table" or "/table_xphone".
bool isTableLayoutWindow(const Poker::gui::IPokerDialog* window);

// The login dialog filled from the stored credentials and run modally over the window (the main
// window when null). Accepted: the credentials are stored (the password only when the player
// asked to remember it) and, unless a player is logged in, the login starts. False when a login
// dialog was open already (it is brought forward), when the dialog was cancelled, or without an
// application object or login windows.
bool showLoginDialog(const LoginDriverContext& context, Poker::cdm::CClientDataModel* dataModel,
                     Poker::cc::CNotificationPumpBase* source, Poker::gui::IPokerDialog* window);

// The two-factor code step: the open code panel brought forward, else the separate code dialog
// when the skin describes it, else the open login dialog switched to two-factor mode, else a new
// login dialog in two-factor mode whose acceptance logs in with the code and the pending type.
// True when a dialog was accepted.
bool showLoginTfaStep(const LoginDriverContext& context, Poker::cdm::CClientDataModel* dataModel,
                      Poker::cc::CNotificationPumpBase* source, Poker::gui::IPokerDialog* window);

// The user-interface helper's two login operations (the fourth and the tenth) forwarded to the
// drivers above; the program's helper derives from it and builds the other windows.
class CLoginAppManagerHelper : public Poker::cc::IAppManagerHelper
{
public:
    explicit CLoginAppManagerHelper(ILoginWindows& windows) : m_windows(windows) {}
    // The application object, set once it exists (it is built with its helper).
    void setApplication(Poker::cc::CCoreAppManager* app) noexcept { m_app = app; }

    bool showLoginDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                         Poker::gui::IPokerDialog* parent) final;
    bool showLoginTfaStep(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                          Poker::gui::IPokerDialog* parent) final;

protected:
    ILoginWindows& loginWindows() noexcept { return m_windows; }

private:
    ILoginWindows& m_windows;
    Poker::cc::CCoreAppManager* m_app = nullptr;
};

}  // namespace Poker::utils
