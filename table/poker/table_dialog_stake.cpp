// The poker window's stake controls and bet preset buttons: the amount editor with its slider
// (inside the window, or as a panel of its own where the skin has one) and the preset buttons on
// the table, made from the stake controls library and served from the window's game data and
// options.
#include "table/poker/table_dialog_stake.h"

#include "config/poker_configuration.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

std::unique_ptr<ITableStakePanel> ITableDialog::createStakeControls(std::int32_t mode)
{
    if (pokerDialog() == nullptr || gameDataHelper() == nullptr || (mode != 0 && mode != 1))
        return nullptr;
    auto made = std::make_unique<CTableStakeControls>(*this, mode == 1);
    if (!made->valid())
        return nullptr;
    return made;
}

std::unique_ptr<ITableBetPresetGroup> ITableDialog::createBetPresetGroup()
{
    if (pokerDialog() == nullptr || gameDataHelper() == nullptr)
        return nullptr;
    return std::make_unique<CTableBetPresets>(*this);
}

template <typename B>
void CTableDialogImpl<B>::hideActionButtons()
{
    B::hideActionButtons();
    if (stakeControls != nullptr)
        stakeControls->closeControls();
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (config != nullptr && config->useChangeCashButtons() && config->useChangeCashButtonsOnTable() &&
        betPresetButtons != nullptr && betPresetButtons->isShown())
        betPresetButtons->hideButtons();
}

template void CTableDialogImpl<CWidgetTableDialogCommon>::hideActionButtons();
template void CTableDialogImpl<CQuickTableDialogCommon>::hideActionButtons();

}  // namespace Poker::forms
