// The seat option boxes' show conditions and the pre-action test of the poker window.
#include <memory>

#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper.h"
#include "table/poker/table_dialog.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

namespace
{

// Dealer-ante tables and game type 'K' post no blinds or ante of their own.
bool isAnteOnlyTable(const Poker::CTableInfoPermanent& table)
{
    return table.m_gameAnteType == 'D' || table.m_gameType == 'K';
}

bool canAct(const Poker::gui::CGameDataHelperBase* data, const Poker::CClientGameStateBase& state)
{
    return data != nullptr && data->canClientActIn(state);
}

}  // namespace

bool ITableDialog::canShowAnte(bool hide) const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (data == nullptr || isTournamentTable() || seat == nullptr || (seat->flags & kSeatAway) != 0)
        return false;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    if (!Poker::CGameParameters::isStudGame(table.m_gameType) && (table.m_ante <= 0 || isAnteOnlyTable(table)))
        return false;
    if (!hide || (seat->flags & kSeatInHand) == 0)
        return true;
    if (!canAct(data, *state) && isAnteChecked() && state->roundN == 0 && (seat->flags & kSeatFlagBlindDue) == 0)
        return true;
    return state->tableState == 0 || state->tableState == 3;
}

bool ITableDialog::canShowPostBlinds(bool hide) const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (data == nullptr || isTournamentTable() || seat == nullptr || (seat->flags & kSeatAway) != 0)
        return false;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    if (Poker::CGameParameters::isStudGame(table.m_gameType) ||
        Poker::gui::CGameDataHelper::isChineseGameType(table.m_gameType) || isAnteOnlyTable(table))
        return false;
    if (!hide)
        return true;
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    const bool autoPost = base != nullptr && base->getAutoPostBlinds();
    const bool busy = canAct(data, *state) || !autoPost || state->roundN != 0 || (seat->flags & kSeatFlagBlindDue) != 0;
    if ((seat->flags & kSeatInHand) != 0 && busy && state->tableState != 0 && state->tableState != 3)
        return false;
    return !canPreselectActions();
}

bool ITableDialog::canShowStraddle() const
{
    if (straddleSwitch() || !canUseStraddle())
        return false;
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (seat == nullptr || (seat->flags & kSeatAway) != 0)
        return false;
    if ((seat->flags & kSeatInHand) != 0 && canAct(gameDataHelper(), *state))
        return state->tableState == 0 || state->tableState == 3;
    return true;
}

bool ITableDialog::canPreselectActions() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    std::shared_ptr<Poker::CClientGameStateBase> state;
    if (data == nullptr || !latestGameState(state))
        return false;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    if (state->roundN == 0 && !isAnteOnlyTable(table))
        return false;
    if (Poker::CGameParameters::isBlindsGame(table.m_gameType) && state->minCardsInHand() == 0)
        return false;
    const Poker::CClientSeat* seat = clientSeatOf(*state);
    if (seat == nullptr || state->tableState != 1 || (seat->flags & kSeatInHand) == 0 ||
        (state->flags & Poker::CClientGameStateBase::kFlagA) == 0)
        return false;
    const std::int64_t blind = preselectBlindAmount();
    if (seatHasLessThan(*seat, blind) || state->allInGameSeatsHaveOneCard())
        return false;
    if (data->dataModel() != nullptr &&
        data->dataModel()->isTableEntryRequestPending(kPlayActionRequestType, table.m_id, data->playerEntryIdx()))
        return false;
    if (const auto* common = dynamic_cast<const ITableDialogCommon*>(this))
    {
        for (const std::unique_ptr<Poker::gui::IActionButton>& button : common->m_actionButtons)
        {
            const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button.get());
            if (window != nullptr && !window->isHidden())
                return false;
        }
    }
    const std::size_t inHand = state->numSeatsInGame();
    const std::size_t short_ = state->countInHandBelow(blind);
    return !(allInSwitch() && inHand > 0 && short_ + 1 >= inHand);
}

std::int64_t ITableDialog::preselectBlindAmount() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    return data != nullptr ? data->tableInfo().m_blinds[1] : 0;
}

}  // namespace Poker::forms
