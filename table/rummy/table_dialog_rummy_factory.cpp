// The rummy table window's factory: the Widgets window is built first, since its game data
// chooses the skin node whose "windowType" decides the back end.

#include <memory>

#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/window_kind.h"
#include "table/rummy/table_dialog_rummy_impl.h"

namespace Poker::forms
{

ITableDialogRummy* ITableDialogRummy::createInstance(Poker::cdm::CClientDataModel* dataModel,
                                                     Poker::cc::CNotificationPumpBase* notificationPump,
                                                     const Poker::CTableInfo& table, std::uint32_t playerEntry,
                                                     Poker::gui::CPokerDialogsHolder* owner)
{
    (void)playerEntry;
    Poker::cc::INotificationFeed* feed = notificationPump;
    // Held by its rummy part until handed out: an exception on the way deletes what was built.
    std::unique_ptr<ITableDialogRummy> widgets(new CWidgetTableDialogRummy(dataModel, feed, table, owner));
    auto* widgetWindow = static_cast<CWidgetTableDialogRummy*>(widgets.get());
    widgetWindow->createGameData(table, 0, false);
    const std::int32_t kind = Poker::gui::getWindowType(widgetWindow->getResLoader(), widgetWindow->getSkinNodeName(),
                                                        Poker::scl::WindowKindQuick);
    if (kind != Poker::scl::WindowKindQuick)
        return widgets.release();
    std::unique_ptr<ITableDialogRummy> quick(new CQuickTableDialogRummy(dataModel, feed, table, owner));
    widgets.reset();
    static_cast<CQuickTableDialogRummy*>(quick.get())->createGameData(table, 0, false);
    return quick.release();
}

}  // namespace Poker::forms
