#include "web/new_account_html_dialog.h"

#include <utility>

#include "app/ui_idiom.h"
#include "gui/poker_dialog_bases.h"
#include "scl/window_kind.h"
#include "services/stored_credentials.h"
#include "web/new_account_html_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

LoginNameSetter& loginNameSetter()
{
    static LoginNameSetter setter;
    return setter;
}

}  // namespace

INewAccountHTMLDialog* createNewAccountHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump, const CStringUtf8& loginName,
                                                  const CStringUtf8& password, bool passCredentials)
{
    const CStringUtf8 node = Poker::cc::isPhoneIdiom() ? CStringUtf8("/create-new-account_xphone")
                                                       : CStringUtf8("/create-new-account");
    auto widgets = std::make_unique<CNewAccountHTMLDialogImpl<CWidgetBanneredDialog>>(model, pump, node, loginName,
                                                                                       password, passCredentials);
    if (Poker::gui::getWindowType(widgets->getResLoader(), node, Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    widgets.reset();
    return new CNewAccountHTMLDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(
        model, pump, node, loginName, password, passCredentials);
}

void setLoginNameSetter(LoginNameSetter setter)
{
    loginNameSetter() = std::move(setter);
}

void putNameIntoLoginDialog(const CStringUtf8& name)
{
    if (const LoginNameSetter& setter = loginNameSetter())
        setter(name);
}

void storeNewAccountCredentials(const CStringUtf8& nick, const CStringUtf8& password)
{
    Poker::cc::CStoredCredentials credentials;
    credentials.load();
    credentials.m_nick = nick;
    credentials.m_password = password;
    credentials.m_saveUser = true;
    // Whether passwords are kept stays the player's own choice.
    credentials.m_saveAlphaCode = true;
    credentials.m_saveNumericCode = true;
    credentials.m_alphaCode.clear();
    credentials.m_numericCode.clear();
    credentials.m_guestNick.clear();
    credentials.m_guestPassword.clear();
    credentials.save();
}

}  // namespace Poker::forms
