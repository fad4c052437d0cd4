/*
 * Makes the connection-lost panel for one of two back ends and registers that maker with the
 * dialogs, which receive the result as an IPokerPanel.
 */
#include "gui/disconnect_panel.h"

namespace Poker::forms
{

IDisconnectPanel::~IDisconnectPanel() = default;

IDisconnectPanel* createDisconnectPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                        Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& node)
{
    switch (kind)
    {
    case 0:
        return new CDisconnectPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, nullptr, node);
    case 1:
        return new CDisconnectPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, nullptr, node);
    default:
        return nullptr;
    }
}

void installDisconnectPanelFactory()
{
    Poker::gui::IPokerDialog::setDisconnectPanelFactory(
        [](std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
           const zad::base::CStringUtf8& node) -> Poker::gui::IPokerPanel* {
            // The panel has several bases, so the pointer is converted at run time. dynamic_cast
            // turns null into null, so an unknown kind reaches the dialogs as null.
            return dynamic_cast<Poker::gui::IPokerPanel*>(createDisconnectPanel(kind, model, pump, node));
        });
}

}  // namespace Poker::forms
