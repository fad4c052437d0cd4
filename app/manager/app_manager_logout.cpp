#include <cstdint>
#include <memory>

#include "app/manager/app_manager.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "scl/widget_form.h"
#include "scl/window.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// The data model's logout request.
constexpr std::uint32_t kLogoutRequest = 5;

}  // namespace

bool CAppManager::confirmLogout(Poker::gui::IPokerDialog* dialog)
{
    Poker::scl::IForm* form = nullptr;
    if (dialog != nullptr && Poker::gui::IPokerDialog::isAlive(dialog))
    {
        form = dynamic_cast<Poker::scl::IForm*>(dialog);
        const Poker::scl::IWindow* window = form != nullptr ? form->formWindow() : nullptr;
        if (window == nullptr || !window->isValid())
            form = nullptr;
    }
    // Without a window of the dialog a form of our own carries the box, without an owner.
    std::unique_ptr<Poker::scl::IForm> temporary;
    if (form == nullptr)
    {
        temporary = std::make_unique<Poker::scl::CWidgetForm>();
        form = temporary.get();
    }
    else
    {
        form->bringToFront(false);
    }
    const bool yes = form->askQuestion(CStringBundle::getGlobalText(CStringUtf8("confirmation-message.logout")),
                                       CStringBundle::getGlobalText(CStringUtf8("dlg.messagebox-caption.logout")));
    if (!yes)
        return false;
    // The question ran its own event loop: the connection may have dropped the player, or another
    // window logged out, while it was open. Then there is nothing left to log out.
    Poker::cdm::CClientDataModel* model = dataModel();
    return model != nullptr && model->loginState().isLoggedIn() && !model->isRequestPending(kLogoutRequest, 1);
}

}  // namespace Poker::cc
