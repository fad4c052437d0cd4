// The poker window's steps around a drawn game state (the seats' combination texts before it is
// read, the panels after), on both back ends.

#include "base/logging/call_guarded.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/records/table_info.h"
#include "table/gamedata/game_data_helper.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

// The poker window wraps its own steps around those of whichever back end it derives from. After a
// drawing, the base handles the state first and then the combinations panel and the insurance
// status are brought up to date. Before a parse the order is reversed: the seats' combination
// texts are updated first, so that the base method runs with them in place.
template <typename B>
void CTableDialogImpl<B>::onDrawingGameStateChanged(bool gameStarted)
{
    B::onDrawingGameStateChanged(gameStarted);
    // Both refreshes share one guarded call, so an exception in the first also skips the second.
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onDrawingGameStateChanged",
                           [&]
                           {
                               refreshCombinationsPanel();
                               updateInsuranceStatus();
                           });
}

template <typename B>
void CTableDialogImpl<B>::parseGraphicData(bool redraw)
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    // Without game data, or in a Chinese game, the text update is left out, but the base parse
    // below still runs.
    if (data != nullptr && !Poker::gui::CGameDataHelper::isChineseGameType(data->tableInfo().m_gameType))
        zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::parseGraphicData",
                               [&] { updateCombinationTexts(); });
    B::parseGraphicData(redraw);
}

// The method bodies are visible only in this source file, so each back end needs its instantiation
// here for other sources to link.
#define ZAD_INSTANTIATE_POKER_TABLE_OFFERS(B)                                                          \
    template void CTableDialogImpl<B>::onDrawingGameStateChanged(bool);                                \
    template void CTableDialogImpl<B>::parseGraphicData(bool);
ZAD_INSTANTIATE_POKER_TABLE_OFFERS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_OFFERS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_OFFERS

}  // namespace Poker::forms
