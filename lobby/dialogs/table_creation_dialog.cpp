#include "lobby/dialogs/table_creation_dialog.h"

#include "app/manager/manager_log.h"
#include "gui/poker_dialog.h"
#include "lobby/dialogs/table_creation_dialog_impl.h"

namespace Poker::forms
{

namespace
{

// The desktop client draws its dialogs with Qt Widgets unless a node asks for Qt Quick.
constexpr std::int32_t kTableCreationDialogDefaultWindowKind = 0;

}  // namespace

ITableCreationDialog::~ITableCreationDialog() = default;

ITableCreationDialog* ITableCreationDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump, std::int32_t gameType,
                                                           std::int32_t reserved)
{
    (void)reserved;
    auto widgets = std::make_unique<CTableCreationDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump, gameType);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), kTableCreationDialogDefaultWindowKind);
    // The form inside exists on Qt Widgets only, and a Qt Quick window cannot hold it (it would
    // come up as a window of its own): a skin that asks for Qt Quick gets the Widgets dialog.
    if (kind == 1)
        Poker::cc::managerlog::logWarning("CTableCreationDialog: \"windowType\" quick is not offered; the dialog uses Qt Widgets");
    return widgets.release();
}

}  // namespace Poker::forms
