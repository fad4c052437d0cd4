#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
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
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

// The change of the account's e-mail address (skin node "/change_email", "_xphone" on phones):
// the current address in an edit, checked when the player confirms; it sends nothing itself. Its
// opener (the lobby's command, the main menu's account page) runs it modally and, on 1, sends
// ChangeEMail with `email`. change_email_dialog_impl.h puts it on either back end. GUI thread.
class IChangeEmailDialog : public Poker::scl::IButtonEvents, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kNewEmailId = 10601;
    static constexpr std::int32_t kNewEmailLabelId = 10602;
    static constexpr std::int32_t kEmailLimit = 128;

    IChangeEmailDialog() = default;
    ~IChangeEmailDialog() override;
    IChangeEmailDialog(const IChangeEmailDialog&) = delete;
    IChangeEmailDialog& operator=(const IChangeEmailDialog&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;

    void onClick(Poker::scl::IButton*) override {}
    void onChange(Poker::scl::IEdit*) override {}

    // The current address at construction; after a run with 1 the entered one.
    zad::base::CStringUtf8 email;

    std::unique_ptr<Poker::scl::IButton> okButton;
    std::unique_ptr<Poker::scl::IButton> cancelButton;
    std::unique_ptr<Poker::scl::IStatic> newEmailLabel;
    std::unique_ptr<Poker::scl::IEdit> newEmailEdit;
};

// Why a confirmed address is refused.
enum class EmailRefusal
{
    None,
    Required,   // "dlg.new-account.msg-required-field" with "dlg.new-account.msg-email"
    Incorrect,  // "dlg.new-account.msg-incorrect-email"
};

// The check of a confirmed address: an empty one passes only when the room asks for the minimum
// fields and not for the address; a non-empty one must be a valid address of at most 128
// characters (a longer stored one is never sent cut).
EmailRefusal checkNewEmail(const zad::base::CStringUtf8& email, bool minimumFields, bool requireEmail);

// "/change_email_xphone" on the phone idiom, else "/change_email".
zad::base::CStringUtf8 changeEmailNodeName();

// The dialog on the back end its skin node asks for ("windowType", else the application's
// default); the caller owns it.
IChangeEmailDialog* createChangeEmailDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);

}  // namespace Poker::forms
