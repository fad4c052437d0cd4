/*
 * Keeps one process-wide set of panel makers and forwards each create call to the matching one.
 * Calling an empty std::function would throw, so an unfilled slot is tested first and gives null.
 */
#include "table/panels/menu/skin_choice_panels.h"

#include <utility>

namespace Poker::forms
{

namespace
{

CSkinChoicePanelFactories& installed()
{
    // Built on the first call, so a static initialiser elsewhere can already install makers.
    static CSkinChoicePanelFactories factories;
    return factories;
}

}  // namespace

void setSkinChoicePanelFactories(CSkinChoicePanelFactories factories)
{
    installed() = std::move(factories);
}

const CSkinChoicePanelFactories& skinChoicePanelFactories()
{
    return installed();
}

Poker::gui::IPokerPanel* createSelectSkinPanel(const CSelectSkinPanelArgs& args)
{
    return installed().selectSkin ? installed().selectSkin(args) : nullptr;
}

Poker::gui::IPokerPanel* createTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args)
{
    return installed().tableSkinManager ? installed().tableSkinManager(args) : nullptr;
}

Poker::gui::IPokerPanel* createTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args)
{
    return installed().tableSkinPreview ? installed().tableSkinPreview(args) : nullptr;
}

}  // namespace Poker::forms
