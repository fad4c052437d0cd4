/*
 * Makes plain bannered dialogs and panels and hands them out as IBanneredFormBase pointers. A
 * dialog's back end is read from the skin, which takes a finished dialog to ask; a panel's back
 * end is simply an argument.
 */
#include <memory>

#include "gui/res_loader.h"
#include "scl/window_kind.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

IBanneredFormBase* createBanneredDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                        const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                                        Poker::scl::IBannerEvents* eventsReceiver,
                                        const zad::base::CStringUtf8& widgetType,
                                        Poker::gui::CPokerDialogsHolder* holder)
{
    // The window type is looked up through a dialog's own resource loader, so a Qt Widgets dialog
    // is made first. The smart pointer deletes it should the lookup throw.
    auto widgets =
        std::make_unique<CWidgetBanneredDialog>(model, pump, skinNodeName, url, eventsReceiver, widgetType, holder);
    if (Poker::gui::getWindowType(widgets->getResLoader(), skinNodeName, Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    // The trial dialog goes before the Qt Quick one is made; otherwise two dialogs for the same
    // node would exist at once on one model, feed and holder.
    widgets.reset();
    return new CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, skinNodeName, url, eventsReceiver,
                                                                  widgetType, holder);
}

IBanneredFormBase* createBanneredPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNodeName,
                                       bool hideOnCloseRequest, Poker::gui::CPokerDialogsHolder* holder,
                                       const zad::base::CStringUtf8& url, Poker::scl::IBannerEvents* eventsReceiver,
                                       const zad::base::CStringUtf8& widgetType)
{
    // The caller has already chosen the back end, so no trial object is made. The result must be
    // tested for null before use.
    switch (kind)
    {
    case Poker::scl::WindowKindWidgets:
        return new CWidgetBanneredPanel(model, pump, skinNodeName, hideOnCloseRequest, holder, url, eventsReceiver,
                                        widgetType);
    case Poker::scl::WindowKindQuick:
        return new CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, skinNodeName, hideOnCloseRequest,
                                                                    holder, url, eventsReceiver, widgetType);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
