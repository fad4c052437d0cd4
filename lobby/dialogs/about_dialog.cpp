#include "lobby/dialogs/about_dialog.h"

#include <memory>

#include "gui/poker_dialog.h"
#include "lobby/dialogs/about_dialog_impl.h"

namespace Poker::forms
{

namespace
{
// The desktop client draws its dialogs with Qt Widgets unless a node asks for Qt Quick.
constexpr std::int32_t kAboutDialogDefaultWindowKind = 0;
}  // namespace

IAboutDialog::~IAboutDialog() = default;

IAboutDialog* IAboutDialog::createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    auto widgets = std::make_unique<CAboutDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), kAboutDialogDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    widgets.reset();
    return new CAboutDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump);
}

}  // namespace Poker::forms
