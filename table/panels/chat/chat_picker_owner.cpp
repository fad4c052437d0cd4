/*
 * Opens the two chat pickers as panels inside the owner's dialog. Each function wraps the making
 * of its panel in a factory and passes it to placeAndShow(), which has the host create the panel
 * and then shows it. A null result from any stage is passed back to the caller.
 */
#include "table/panels/chat/chat_picker_owner.h"

#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "scl/window.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/special_chat_features_panel.h"

namespace Poker::forms
{

namespace
{

// The factories capture locals of the calling function by reference, so they must run before
// createPanel returns and must not be kept.
Poker::gui::IPokerPanel* placeAndShow(Poker::gui::IPokerDialog& host, const Poker::gui::IPokerDialog::PanelFactory& factory)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&host);
    if (window == nullptr || !window->isValid())
        return nullptr;
    Poker::gui::IPokerPanel* panel = host.createPanel(window, factory, true, true);
    if (panel != nullptr)
        panel->showPanel();
    return panel;
}

}  // namespace

Poker::gui::IPokerPanel* openEmoticonsPicker(IChatPickerOwner& owner)
{
    Poker::gui::IPokerDialog& host = owner.pickerHost();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&host);
    // The -1 does not reach createInstance: without a window placeAndShow() returns null before
    // the factory can run.
    const std::int32_t kind = window != nullptr ? window->kind() : -1;
    return placeAndShow(host, [&]() -> Poker::gui::IPokerPanel* {
        IEmoticonsPanel* panel = IEmoticonsPanel::createInstance(kind, host.sink().dataModel(), host.sink().pump(),
                                                                 owner.pickerHolder(), owner.pickerGameData(),
                                                                 owner.pickerNodePrefix(), owner.pickerChatInput(), false);
        return panel != nullptr ? &panel->pickerPanel() : nullptr;
    });
}

Poker::gui::IPokerPanel* openSpecialChatFeaturesPicker(IChatPickerOwner& owner, Poker::gui::IPokerPanel* parent)
{
    Poker::gui::IPokerDialog& host = owner.pickerHost();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&host);
    const std::int32_t kind = window != nullptr ? window->kind() : -1;
    // Unlike the emoticons picker, this one is also given the host's resource loader and the
    // parent panel, which may be null.
    return placeAndShow(host, [&]() -> Poker::gui::IPokerPanel* {
        ISpecialChatFeaturesPanel* panel = ISpecialChatFeaturesPanel::createInstance(
            kind, host.sink().dataModel(), host.sink().pump(), owner.pickerHolder(), &host.getResLoader(),
            owner.pickerGameData(), owner.pickerNodePrefix(), owner.pickerChatInput(), parent);
        return panel != nullptr ? &panel->pickerPanel() : nullptr;
    });
}

}  // namespace Poker::forms
