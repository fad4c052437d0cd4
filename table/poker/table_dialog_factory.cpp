// The poker table window's factory: the Widgets window is built first, since its game data
// chooses the skin node whose "windowType" decides the back end.

#include <functional>
#include <memory>
#include <utility>

#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/window_kind.h"
#include "table/poker/table_dialog_factory.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

namespace
{

std::function<void(TableDialogCreationStep)>& creationHook()
{
    static std::function<void(TableDialogCreationStep)> hook;
    return hook;
}

void stepDone(TableDialogCreationStep step)
{
    if (creationHook())
        creationHook()(step);
}

}  // namespace

void setTableDialogCreationHook(std::function<void(TableDialogCreationStep)> hook)
{
    creationHook() = std::move(hook);
}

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
    stepDone(TableDialogCreationStep::WidgetsBuilt);
    widgetWindow->createGameData(tableInfo, playerEntry, false);
    stepDone(TableDialogCreationStep::WidgetsGameData);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgetWindow->getResLoader(), widgetWindow->getSkinNodeName(),
                                  Poker::scl::WindowKindQuick);
    stepDone(TableDialogCreationStep::WindowType);
    if (kind != Poker::scl::WindowKindQuick)
        return widgets.release();
    std::unique_ptr<ITableDialog> quick(new CQuickTableDialog(dataModel, feed, tableInfo, dialogsHolder));
    stepDone(TableDialogCreationStep::QuickBuilt);
    widgets.reset();
    static_cast<CQuickTableDialog*>(quick.get())->createGameData(tableInfo, playerEntry, false);
    stepDone(TableDialogCreationStep::QuickGameData);
    return quick.release();
}

}  // namespace Poker::forms
