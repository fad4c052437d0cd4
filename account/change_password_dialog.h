#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"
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
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

class IChangePasswordPanel;

// The change-password dialog: a skinned modal shell that owns OK and Cancel and embeds the
// password panel. It only collects: its opener runs it, reads the panel's current and new
// passwords after a run that ended with 1, sends ChangePassword itself and deletes the dialog.
// GUI thread only.
class IChangePasswordDialog : public Poker::scl::IButtonEvents,
                              public Poker::scl::IEditEvents,
                              public Poker::scl::ICheckBoxEvents
{
public:
    IChangePasswordDialog() = default;
    ~IChangePasswordDialog() override;
    IChangePasswordDialog(const IChangePasswordDialog&) = delete;
    IChangePasswordDialog& operator=(const IChangePasswordDialog&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;
    // The embedded panel's side (null while the panel does not exist).
    virtual IChangePasswordPanel* passwordPanel() = 0;

    std::unique_ptr<Poker::scl::IButton> okButton;
    std::unique_ptr<Poker::scl::IButton> cancelButton;
    // The embedded panel while it exists (owned through the dialog framework).
    Poker::gui::IPokerPanel* panel = nullptr;
};

// The panel of the change-password dialog: the user id shown, the three password edits with
// their show-password boxes, and the check of what was typed. GUI thread only.
class IChangePasswordPanel : public Poker::scl::IButtonEvents,
                             public Poker::scl::IEditEvents,
                             public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kUserIdId = 10701;
    static constexpr std::int32_t kNewPasswordId = 10702;
    static constexpr std::int32_t kCurrentPasswordId = 10703;
    static constexpr std::int32_t kConfirmPasswordId = 10704;
    static constexpr std::int32_t kUserIdLabelId = 10705;
    static constexpr std::int32_t kNewPasswordLabelId = 10706;
    static constexpr std::int32_t kCurrentPasswordLabelId = 10707;
    static constexpr std::int32_t kConfirmPasswordLabelId = 10708;
    static constexpr std::int32_t kShowCurrentId = 10709;
    static constexpr std::int32_t kShowNewId = 10710;
    static constexpr std::int32_t kShowConfirmId = 10711;

    explicit IChangePasswordPanel(bool expired) : isExpired(expired) {}
    ~IChangePasswordPanel() override;
    IChangePasswordPanel(const IChangePasswordPanel&) = delete;
    IChangePasswordPanel& operator=(const IChangePasswordPanel&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;
    // Runs the checks on the fields; the first failing one shows its warning and answers false.
    virtual bool validatePasswords() = 0;

    zad::base::CStringUtf8 userId;
    // Secrets: never logged nor printed.
    zad::base::CStringUtf8 currentPassword;
    zad::base::CStringUtf8 newPassword;
    zad::base::CStringUtf8 confirmPassword;
    bool isExpired = false;

    std::unique_ptr<Poker::scl::IStatic> userIdLabel;
    std::unique_ptr<Poker::scl::IStatic> currentPasswordLabel;
    std::unique_ptr<Poker::scl::IStatic> newPasswordLabel;
    std::unique_ptr<Poker::scl::IStatic> confirmPasswordLabel;
    std::unique_ptr<Poker::scl::IEdit> userIdEdit;
    std::unique_ptr<Poker::scl::IEdit> currentPasswordEdit;
    std::unique_ptr<Poker::scl::IEdit> newPasswordEdit;
    std::unique_ptr<Poker::scl::IEdit> confirmPasswordEdit;
    std::unique_ptr<Poker::scl::ICheckBox> showCurrentBox;
    std::unique_ptr<Poker::scl::ICheckBox> showNewBox;
    std::unique_ptr<Poker::scl::ICheckBox> showConfirmBox;
};

// What a player typed into the panel and what it is held against.
struct CPasswordChoice
{
    zad::base::CStringUtf8 userId;
    zad::base::CStringUtf8 currentPassword;
    zad::base::CStringUtf8 newPassword;
    zad::base::CStringUtf8 confirmPassword;
    std::uint32_t minLength = 5;
};

// The string key of the first rule the choice breaks, in the order the player is told them
// (current password given, long enough, not the user id, confirmed, not the current one); null
// when it keeps them all.
const char* brokenPasswordRule(const CPasswordChoice& choice);

// Number of code points of a UTF-8 text (continuation bytes not counted).
std::size_t codePointCount(const zad::base::CStringUtf8& text);

// "/change_expired_password" or "/change_password", with "_xphone" on the phone idiom.
zad::base::CStringUtf8 changePasswordNodeName(bool isExpired);

// The Qt Widgets dialog, or the Qt Quick one when its node's "windowType" (else the client's
// default back end) says so. Owned by the caller; made without a dialogs holder.
IChangePasswordDialog* createChangePasswordDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                  bool isExpired, const zad::base::CStringUtf8& defaultUserId);
// Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one, any other null.
Poker::gui::IPokerPanel* createChangePasswordPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, bool isExpired,
                                                   const zad::base::CStringUtf8& defaultUserId, bool hasPanelNode);

}  // namespace Poker::forms
