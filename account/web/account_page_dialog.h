#pragma once

#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

// The account dialog: the room's account page in a bannered dialog with a close button (control
// id 0, which ends a modal run with 0). The wallet's account button runs it modally over the
// wallet and deletes it. GUI thread only.
class IAccountPageDialog : public Poker::scl::IButtonEvents
{
public:
    // Its close button is made for the dialog's back end.
    explicit IAccountPageDialog(std::int32_t kind, const zad::base::CStringUtf8& parentNodeName);
    ~IAccountPageDialog() override;
    IAccountPageDialog(const IAccountPageDialog&) = delete;
    IAccountPageDialog& operator=(const IAccountPageDialog&) = delete;

    // The Qt Widgets dialog, or the Qt Quick one when the node's "windowType" says "quick" (no
    // Qt Widgets dialog is left then). The table window, when given, is the dialog's owner of
    // its skin (not used by the room's page); the node prefix goes before the dialog's node.
    // The caller owns the dialog.
    static std::unique_ptr<IAccountPageDialog> createInstance(Poker::cdm::CClientDataModel* model,
                                                              Poker::cc::INotificationFeed* pump,
                                                              Poker::gui::IPokerDialog* table,
                                                              const zad::base::CStringUtf8& nodePrefix);
    // "/account-dialog", "/account-dialog_xphone" on phones.
    static zad::base::CStringUtf8 dialogNodeName();

    // The dialog's form (to run it), or null.
    virtual Poker::scl::IForm* form() = 0;
    // IButtonEvents: the close button ends the run through its control id; nothing else.
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::IButton& closeButton() const { return *m_closeButton; }
    const zad::base::CStringUtf8& parentNodeName() const noexcept { return m_parentNodeName; }

private:
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    zad::base::CStringUtf8 m_parentNodeName;
};

// Runs the account dialog over the owner and deletes it: what the program installs behind the
// wallet's account button.
void runAccountPageDialog(Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder* holder,
                          Poker::scl::IForm* owner);

}  // namespace Poker::forms
