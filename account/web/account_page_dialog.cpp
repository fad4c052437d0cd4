/*
 * Makes the account dialog on the back end that its skin node asks for, and runs it modally over
 * an owner. The choice needs a dialog to read the skin through, so a Qt Widgets one is built first
 * and given up if the node wants Qt Quick. The modal run holds the dialog in a local pointer,
 * which destroys it once the run returns.
 */
#include "account/web/account_page_dialog.h"

#include "account/web/account_page_dialog_impl.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/window_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

IAccountPageDialog::IAccountPageDialog(std::int32_t kind, const CStringUtf8& parentNodeName)
    : m_closeButton(Poker::scl::IButton::createInstance(kind, this, false, false)), m_parentNodeName(parentNodeName)
{
}

IAccountPageDialog::~IAccountPageDialog() = default;

CStringUtf8 IAccountPageDialog::dialogNodeName()
{
    return Poker::cc::isPhoneIdiom() ? "/account-dialog_xphone" : "/account-dialog";
}

void IAccountPageDialog::onClick(Poker::scl::IButton*)
{
}

std::unique_ptr<IAccountPageDialog> IAccountPageDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                                       Poker::cc::INotificationFeed* pump,
                                                                       Poker::gui::IPokerDialog*,
                                                                       const CStringUtf8& nodePrefix)
{
    // This dialog's loader and node name serve the lookup below; Qt Widgets is also the default
    // passed to it.
    auto widgets = std::make_unique<CAccountDialogImpl<CWidgetBanneredDialog>>(model, pump, nodePrefix);
    if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets;
    // Destroyed before the Qt Quick dialog is built, so the two do not exist side by side.
    widgets.reset();
    return std::make_unique<CAccountDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>>(model, pump,
                                                                                                    nodePrefix);
}

void runAccountPageDialog(Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder*, Poker::scl::IForm* owner)
{
    zad::base::callGuarded("runAccountPageDialog", [&] {
        Poker::cc::INotificationFeed* pump = nullptr;
        // An owner that is null or not a poker dialog leaves the feed null, and the dialog is made
        // with that.
        if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(owner))
            pump = dialog->sink().pump();
        // The dialog switches auto-delete off in its constructor, so this pointer is its one
        // owner.
        std::unique_ptr<IAccountPageDialog> made = IAccountPageDialog::createInstance(model, pump, nullptr, CStringUtf8());
        if (Poker::scl::IForm* form = made->form())
            form->runModal(owner, true);
    });
}

}  // namespace Poker::forms
