#include "client/program_registration.h"

#include "account/login_dialog.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "web/new_account_html_dialog.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

namespace
{

std::unique_ptr<Poker::scl::IForm> makeDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                              const CStringUtf8& loginName, const CStringUtf8& password,
                                              bool passCredentials, Poker::forms::INewAccountHTMLDialog*& dialog)
{
    std::unique_ptr<Poker::forms::INewAccountHTMLDialog> made(
        Poker::forms::createNewAccountHTMLDialog(model, pump, loginName, password, passCredentials));
    auto* form = dynamic_cast<Poker::scl::IForm*>(made.get());
    if (form == nullptr)
        return nullptr;
    dialog = made.release();
    form->setAutoDelete(false);
    return std::unique_ptr<Poker::scl::IForm>(form);
}

}  // namespace

std::unique_ptr<Poker::scl::IForm> makeNewAccountDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump)
{
    Poker::forms::INewAccountHTMLDialog* dialog = nullptr;
    return makeDialog(model, pump, CStringUtf8(), CStringUtf8(), false, dialog);
}

void runNewAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::IPokerDialog* parent, const CStringUtf8& loginName, const CStringUtf8& password,
                         const CStringUtf8& identityProvider, const CStringUtf8& accessToken,
                         const CStringUtf8& defaultValues, bool passCredentials)
{
    Poker::forms::INewAccountHTMLDialog* dialog = nullptr;
    std::unique_ptr<Poker::scl::IForm> form = makeDialog(model, pump, loginName, password, passCredentials, dialog);
    if (!form)
        return;
    dialog->setSignInData(identityProvider, accessToken, defaultValues);
    form->runModal(dynamic_cast<Poker::scl::IForm*>(parent), true);
}

void installRegistrationWindows()
{
    Poker::forms::setLoginNameSetter(&Poker::forms::setLoginDialogUserName);
}

void removeRegistrationWindows()
{
    Poker::forms::setLoginNameSetter(nullptr);
}

}  // namespace Poker::main
