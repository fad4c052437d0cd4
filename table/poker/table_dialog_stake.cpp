// The poker window's stake controls and bet preset buttons: the amount editor with its slider
// (inside the window, or as a panel of its own where the skin has one) and the preset buttons on
// the table, made from the stake controls library and served from the window's game data and
// options.
#include "table/poker/table_dialog_stake.h"

#include "base/logging/call_guarded.h"
#include "config/core/game_parameters.h"
#include "config/poker_configuration.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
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
    const auto hide = [](Poker::scl::IWindow* window)
    {
        if (window != nullptr && window->isValid())
            window->setVisible(false);
    };
    // The arrangement's own controls go with the turn; the seat boxes bring them back for the next.
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper != nullptr && Poker::gui::CGameDataHelper::isChineseGameType(helper->gameParameters().gameType()))
    {
        for (Poker::scl::ICheckBox* sort : {m_chkSortCardsNone.get(), m_chkSortCardsSuit.get(), m_chkSortCardsValue.get()})
            hide(ITableDialogCommon::windowOf(sort));
        for (Poker::scl::IButton* button :
             {m_btnClearFront.get(), m_btnClearMiddle.get(), m_btnClearBack.get(), m_btnToggleSortCards.get()})
            hide(ITableDialogCommon::windowOf(button));
    }
    hide(ITableDialogCommon::windowOf(m_lblDrawHint.get()));
}

template <typename B>
void CTableDialogImpl<B>::formActivated(bool activated, bool active)
{
    // Both promised: the chat edit's promise came later (promising the amount edit drops it).
    const bool chatPromised = this->m_focusChatOnActivation;
    B::formActivated(activated, active);
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::formActivated",
                           [&]
                           {
                               if (stakeControls == nullptr)
                                   return;
                               if (active)
                                   stakeControls->applyFocusLater(!chatPromised);
                               if (!activated)
                                   stakeControls->clearUserEdited();
                           });
}

template <typename B>
void CTableDialogImpl<B>::focusAmountLater()
{
    if (stakeControls == nullptr)
        return;
    stakeControls->focusInputLater();
    this->m_focusChatOnActivation = false;
}

#define ZAD_POKER_TABLE_STAKE(B)                                   \
    template void CTableDialogImpl<B>::hideActionButtons();        \
    template void CTableDialogImpl<B>::formActivated(bool, bool);  \
    template void CTableDialogImpl<B>::focusAmountLater();
ZAD_POKER_TABLE_STAKE(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_STAKE(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_STAKE

}  // namespace Poker::forms
