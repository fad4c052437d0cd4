#include "web/lobby_banner_panel.h"

#include <string>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CStringUtf8 bannerPagePlayerId(Poker::cdm::CClientDataModel* model)
{
    const auto* app = dynamic_cast<const Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (model == nullptr || !model->loginState().isLoggedIn() || (app != nullptr && app->socialSignIn()))
        return "0";
    return CStringUtf8(std::to_string(model->currentPlayerId()).c_str());
}

CStringUtf8 idiomNode(const CStringUtf8& owner, const char* name)
{
    CStringUtf8 node = owner;
    node.append(name);
    if (Poker::cc::isPhoneIdiom())
        node.append("_xphone");
    return node;
}

}  // namespace Poker::forms
