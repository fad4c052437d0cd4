/*
 * Picks the template instantiation that matches the requested back end, so that callers work
 * through the plain interface and need not include the implementation header with its window base
 * classes.
 */
#include "lobby/dialogs/scrollable_content_container_panel.h"

#include "lobby/dialogs/scrollable_content_container_panel_impl.h"

namespace Poker::forms
{

IScrollableContentContainerPanel* IScrollableContentContainerPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    const zad::base::CStringUtf8& nodeName)
{
    if (kind == 0)
        return new CScrollableContentContainerPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, nodeName);
    if (kind == 1)
        return new CScrollableContentContainerPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, nodeName);
    return nullptr;
}

}  // namespace Poker::forms
