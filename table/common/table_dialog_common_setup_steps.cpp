// The two set-up steps of the table window around the base's own: the grouped table options and
// the first drawn game.

#include "app/game_options_holder.h"
#include "base/logging/call_guarded.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "table/common/table_dialog_common.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

template <typename B>
void CTableDialogCommonImpl<B>::takeGroupedOptions()
{
    // Through the window's own setter, so that what a window adds to it runs too. The record is
    // copied first: the master holder may be this window's own when no application is attached.
    const Poker::gui::CTableHotKeys keys = this->masterOptions().tableHotKeys();
    this->setTableHotKeys(keys);
}

template <typename B>
void CTableDialogCommonImpl<B>::refreshDrawnGame()
{
    if (Poker::gui::ITableDialogBase::gameData() == nullptr)
        return;
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state == nullptr || state->gameId == 0)
        return;
    this->onDrawingGameStateChanged(true);
}

#define ZAD_TABLE_COMMON_SETUP_STEPS(B)                            \
    template void CTableDialogCommonImpl<B>::takeGroupedOptions(); \
    template void CTableDialogCommonImpl<B>::refreshDrawnGame();

ZAD_TABLE_COMMON_SETUP_STEPS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_SETUP_STEPS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_SETUP_STEPS

}  // namespace Poker::forms
