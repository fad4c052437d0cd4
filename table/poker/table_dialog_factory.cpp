// The poker table window's factory: the Widgets window is built first, since its game data
// chooses the skin node whose "windowType" decides the back end.

#include <memory>

#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/window_kind.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

ITableDialog* ITableDialog::createInstance(Poker::cdm::CClientDataModel* dataModel,
                                           Poker::cc::CNotificationPumpBase* notificationPump,
                                           const Poker::CTableInfo& tableInfo, std::uint32_t playerEntry,
                                           Poker::gui::CPokerDialogsHolder* dialogsHolder)
{
    Poker::cc::INotificationFeed* feed = notificationPump;
    // Each window is held by its ITableDialog part until it is handed out: an exception on the
    // way deletes what was built.
    std::unique_ptr<ITableDialog> widgets(new CWidgetTableDialog(dataModel, feed, tableInfo, dialogsHolder));
    auto* widgetWindow = static_cast<CWidgetTableDialog*>(widgets.get());
    widgetWindow->createGameData(tableInfo, playerEntry, false);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgetWindow->getResLoader(), widgetWindow->getSkinNodeName(),
                                  Poker::scl::WindowKindQuick);
    if (kind != Poker::scl::WindowKindQuick)
        return widgets.release();
    std::unique_ptr<ITableDialog> quick(new CQuickTableDialog(dataModel, feed, tableInfo, dialogsHolder));
    widgets.reset();
    static_cast<CQuickTableDialog*>(quick.get())->createGameData(tableInfo, playerEntry, false);
    return quick.release();
}

}  // namespace Poker::forms
