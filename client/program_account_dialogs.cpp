#include "client/program_account_dialogs.h"

#include <QWidget>

#include <memory>

#include "account/account_information_dialog.h"
#include "account/activate_account_dialog.h"
#include "account/change_address_dialog.h"
#include "account/change_email_dialog.h"
#include "account/change_password_dialog.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/poker_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/form.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::main
{

namespace
{

using zad::base::CStringUtf8;

// The change-password dialog as the openers' account dialog: the passwords of the panel.
class CPasswordAccountDialog : public Poker::forms::IAccountDialog
{
public:
    explicit CPasswordAccountDialog(Poker::forms::IChangePasswordDialog* dialog) : m_dialog(dialog) {}

    std::int32_t runModal(Poker::scl::IForm* owner) override
    {
        return m_dialog->form()->runModal(owner, true);
    }
    Poker::forms::CAccountChange collected() const override
    {
        Poker::forms::CAccountChange change;
        if (Poker::forms::IChangePasswordPanel* panel = m_dialog->passwordPanel())
        {
            change.oldPassword = panel->currentPassword;
            change.newPassword = panel->newPassword;
        }
        return change;
    }

private:
    std::unique_ptr<Poker::forms::IChangePasswordDialog> m_dialog;
};

// The change-address dialog as the openers' account dialog: its eight values.
class CAddressAccountDialog : public Poker::forms::IAccountDialog
{
public:
    explicit CAddressAccountDialog(Poker::forms::IChangeAddressDialog* dialog) : m_dialog(dialog) {}

    std::int32_t runModal(Poker::scl::IForm* owner) override
    {
        return m_dialog->form()->runModal(owner, true);
    }
    Poker::forms::CAccountChange collected() const override
    {
        const Poker::forms::CMailingAddress& values = m_dialog->values;
        Poker::forms::CAccountChange change;
        change.firstName = values.firstName;
        change.lastName = values.lastName;
        change.address = values.address;
        change.city = values.city;
        change.zipCode = values.zipCode;
        change.countryId = values.countryId;
        change.state = values.state;
        change.phoneNumber = values.phoneNumber;
        return change;
    }

private:
    std::unique_ptr<Poker::forms::IChangeAddressDialog> m_dialog;
};

// The change-e-mail dialog as the openers' account dialog: the entered address.
class CEmailAccountDialog : public Poker::forms::IAccountDialog
{
public:
    explicit CEmailAccountDialog(Poker::forms::IChangeEmailDialog* dialog) : m_dialog(dialog) {}

    std::int32_t runModal(Poker::scl::IForm* owner) override
    {
        return m_dialog->form()->runModal(owner, true);
    }
    Poker::forms::CAccountChange collected() const override
    {
        Poker::forms::CAccountChange change;
        change.eMail = m_dialog->email;
        return change;
    }

private:
    std::unique_ptr<Poker::forms::IChangeEmailDialog> m_dialog;
};

}  // namespace

Poker::forms::AccountDialogFactory programAccountDialogFactory()
{
    return [](Poker::forms::AccountDialogKind dialog, std::int32_t, Poker::cdm::CClientDataModel* model,
              Poker::cc::INotificationFeed* pump) -> std::unique_ptr<Poker::forms::IAccountDialog> {
        switch (dialog)
        {
        case Poker::forms::AccountDialogKind::ChangePassword:
            return std::make_unique<CPasswordAccountDialog>(
                Poker::forms::createChangePasswordDialog(model, pump, false, CStringUtf8()));
        case Poker::forms::AccountDialogKind::ChangeAddress:
            return std::make_unique<CAddressAccountDialog>(Poker::forms::createChangeAddressDialog(model, pump));
        case Poker::forms::AccountDialogKind::ChangeEmail:
            return std::make_unique<CEmailAccountDialog>(Poker::forms::createChangeEmailDialog(model, pump));
        }
        return nullptr;
    };
}

void runExpiredPasswordChange(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::gui::IPokerDialog* parent, const CStringUtf8& login, void* requester)
{
    std::unique_ptr<Poker::forms::IChangePasswordDialog> dialog(
        Poker::forms::createChangePasswordDialog(model, pump, true, login));
    if (dialog->form()->runModal(dynamic_cast<Poker::scl::IForm*>(parent), true) != 1 || model == nullptr)
        return;
    Poker::forms::IChangePasswordPanel* panel = dialog->passwordPanel();
    if (panel == nullptr)
        return;
    const CStringUtf8 oldPassword = panel->currentPassword;
    const CStringUtf8 newPassword = panel->newPassword;
    dialog.reset();
    model->requestChangePassword(oldPassword, newPassword, requester);
}

void runAccountActivation(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          Poker::gui::IPokerDialog* parent)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(parent);
    QWidget* parentWidget = window != nullptr && window->kind() == Poker::scl::WindowKindWidgets
                                ? qobject_cast<QWidget*>(window->object())
                                : nullptr;
    CStringUtf8 nick;
    CStringUtf8 password;
    if (model != nullptr)
    {
        nick = model->loginState().loginName();
        password = model->loginState().password();
    }
    Poker::forms::CActivateAccountDialog form(model, pump, nick, password, parentWidget);
    form.exec();
}

void addAccountInformationMaker(Poker::forms::CLobbyPanelFactories& factories)
{
    factories.accountInformation = [](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                      Poker::gui::CPokerDialogsHolder*, std::uint32_t playerId, std::int32_t avatar,
                                      const zad::base::CStringUtf8& levelName,
                                      const zad::base::CStringUtf8& fullName) -> Poker::scl::IForm* {
        Poker::forms::IAccountInformationDialog* dialog =
            Poker::forms::showAccountInformationDialog(model, pump, playerId, avatar, levelName, fullName);
        return dialog != nullptr ? dialog->form() : nullptr;
    };
}

}  // namespace Poker::main
