// The table window's seat options, table change, note saving, the tournament stakes repair and
// the queries about the client's own row, its seat and the action buttons.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/core_app_manager.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/currency_source.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

constexpr std::int32_t kNoteTimer = 9083;
constexpr std::int32_t kPlayerNoteChanged = 62;
constexpr std::uint32_t kAwayFlag = 0x1;

// The game type letters whose tournament stakes are repaired.
bool repairsStakes(std::int32_t gameType)
{
    // The type is a character code, which is why the list also holds signs that follow Z in ASCII.
    // For any other code the reported stakes are kept as they are.
    switch (gameType)
    {
    case '6': case 'B': case 'C': case 'D': case 'E': case 'G': case 'H': case 'J': case 'O':
    case 'P': case 'Q': case 'X': case 'Y': case 'Z': case '[': case ']': case '^':
        return true;
    default:
        return false;
    }
}

void setBox(Poker::scl::ICheckBox* box, bool checked)
{
    if (ITableDialogCommon::isLive(box))
        box->setChecked(checked, false);
}

// A box the window does not have leaves the field as it was, so the caller's earlier value
// survives.
void readBox(Poker::scl::ICheckBox* box, bool& field)
{
    if (ITableDialogCommon::isLive(box))
        field = box->isChecked();
}

}  // namespace

void ITableDialogCommon::saveSeatOptions(CTableSeatOptions& options)
{
    readBox(m_chkDealerChat.get(), options.dealerChat);
    readBox(m_chkSitOut.get(), options.sitOut);
    readBox(m_chkAutoRebuy.get(), options.autoRebuy);
    readBox(m_chkAutoRebuy2x.get(), options.autoRebuy2x);
    readBox(m_chkAutoAddon.get(), options.autoAddon);
    readBox(m_chkSound.get(), options.sound);
    readBox(m_chkSharePrize.get(), options.sharePrize);
    // Zero means that no extra box was found. restoreSeatOptions subtracts the first control id
    // from it, gets a negative index and ticks nothing.
    options.extraCheckBoxId = 0;
    for (Poker::scl::ICheckBox* extra : {m_chkExtra1.get(), m_chkExtra2.get(), m_chkExtra3.get(), m_chkExtra4.get()})
    {
        if (isLive(extra))
        {
            options.extraCheckBoxId = windowOf(extra)->controlId();
            break;
        }
    }
}

void ITableDialogCommon::restoreSeatOptions(const CTableSeatOptions& options)
{
    setBox(m_chkDealerChat.get(), options.dealerChat);
    setBox(m_chkSitOut.get(), options.sitOut);
    setBox(m_chkAutoRebuy.get(), options.autoRebuy);
    setBox(m_chkAutoRebuy2x.get(), options.autoRebuy2x);
    setBox(m_chkAutoAddon.get(), options.autoAddon);
    // Sound is restored through the options holder instead of the box, but still just for a window
    // that has the box.
    if (isLive(m_chkSound.get()))
    {
        if (auto* holder = dynamic_cast<Poker::gui::CGameOptionsHolder*>(this))
            holder->setSound(options.sound);
    }
    if (isLive(m_chkSharePrize.get()))
    {
        // The handler is called by hand after the box is set, so that whatever depends on the
        // choice follows the restored value.
        m_chkSharePrize->setChecked(options.sharePrize, false);
        onSharePrizeChecked();
    }
    Poker::scl::ICheckBox* extras[] = {m_chkExtra1.get(), m_chkExtra2.get(), m_chkExtra3.get(), m_chkExtra4.get()};
    // The extra boxes have consecutive control ids from 11779, in the order of the array. An id of
    // 11781 gives index 2 and ticks m_chkExtra3; an id outside the four is ignored.
    const std::int32_t index = options.extraCheckBoxId - 11779;
    if (index >= 0 && index < 4)
        setBox(extras[index], true);
}

bool ITableDialogCommon::isNotPlayingState() const
{
    const Poker::gui::CGameDataHelperBase* data = gameData();
    // Missing data or a missing state counts as not playing, so a false result also tells the
    // caller that a state exists. Table state 1 is the one that counts as playing.
    return data == nullptr || data->gameState() == nullptr || data->gameState()->tableState != 1;
}

bool ITableDialogCommon::isSpecialTournament() const
{
    const Poker::gui::CGameDataHelperBase* data = gameData();
    // A table number of zero for the tournament marks a table outside tournaments, and the
    // tournament record is not asked for then.
    if (data == nullptr || data->tableInfo().m_tour == 0)
        return false;
    const Poker::CTournamentInfoEx tournament = data->getTournamentInfo();
    return tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution == 'P';
}

void ITableDialogCommon::onTournamentTableChanged(std::uint32_t entryIndex)
{
    // Boxes opened for the previous table would no longer fit the one the client was moved to.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(this))
        form->closeMessageBoxes();
    // Pending requests are looked up by the helper's entry index, so it has to name the new entry
    // before further requests are made or checked.
    if (auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this); base != nullptr && base->gameData())
        base->gameData()->setPlayerEntryIdx(entryIndex);
    // The re-entry marks start afresh at the new table, while the add-on and the rebuy begin as
    // already done.
    m_reentryAsked = false;
    m_closedDuringReentry = false;
    m_addonDone = true;
    m_rebuyDone = true;
}

void ITableDialogCommon::saveNoteOnTimer()
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(this);
    // A running timer is the sign that an edited note waits to be saved. Without one the call does
    // nothing, so it can be made at any time.
    if (window == nullptr || window->timer(kNoteTimer) == nullptr)
        return;
    // Stopped before the checks that follow, so one start of the timer leads to at most one
    // attempt to save.
    window->killTimer(kNoteTimer);
    if (!isLive(m_noteWindow.get()) || !isLive(m_cmbPlayers.get()))
        return;
    const std::int32_t index = m_cmbPlayers->currentIndex();
    // A negative index means that no player is selected, so there is nobody to attach the note to.
    if (index < 0)
        return;
    // Each item of the list carries the player's id as its data and the nick as its text; both go
    // with the note.
    const auto player = static_cast<std::uint32_t>(m_cmbPlayers->itemData(index));
    const CStringUtf8 nick = m_cmbPlayers->itemText(index);
    CStringUtf8 note;
    windowOf(m_noteWindow.get())->getText(note);
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    Poker::cc::CCoreAppManager* app = base != nullptr ? base->appManager() : nullptr;
    // Listeners are told about the note after it has been stored; a failed save sends no
    // notification.
    if (app == nullptr || !app->setPlayerNote(player, nick, note))
        return;
    const Poker::gui::CGameDataHelperBase* data = gameData();
    Poker::cdm::CClientDataModel* model = data != nullptr ? data->dataModel() : nullptr;
    if (model != nullptr)
        model->notifications().push(std::make_unique<Poker::cdm::CNotification>(kPlayerNoteChanged, player));
}

void ITableDialogCommon::updateTournamentBlindsBlock(bool force)
{
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    Poker::gui::CGameDataHelperBase* data = base != nullptr ? base->gameData() : nullptr;
    if (data == nullptr || data->tableInfo().m_tour == 0)
        return;
    Poker::cdm::CTournamentStateBlock block = data->tournamentState();
    // The block held by the helper is used again unless it was never received or the caller forces
    // a new look into the tournaments cache.
    if (block.receivedAt == 0 || force)
    {
        Poker::cdm::CClientDataModel* model = data->dataModel();
        // An unknown tournament gives a cleared block.
        block = model != nullptr ? model->tournaments().getTournamentStateBlock(data->tableInfo().m_tour)
                                 : Poker::cdm::CTournamentStateBlock();
    }
    // Taken before the repair below, which fills in stakes and would make a cleared block look
    // like a reported one.
    const bool reported = !block.isZero();
    const Poker::CGameParameters& parameters = data->gameParameters();
    // One missing value among the four is enough to start the repair, but stakes that are all
    // positive are never touched.
    if (repairsStakes(parameters.gameType()) && data->tableInfo().m_gameAnteType != 'D' &&
        !(block.currentBlind > 0 && block.currentBigBlind > 0 && block.nextBlind > 0 && block.nextBigBlind > 0))
    {
        // Missing current stakes come from the game parameters, and become 1 if those have none
        // either. The next stakes are then raised to at least the current ones. With parameters of
        // 10 and 20, an empty block becomes 10/20 now and 10/20 next; a block of 50/100 with no
        // next stakes gets 50/100 next.
        if (block.currentBlind <= 0)
            block.currentBlind = parameters.smallBlind();
        if (block.currentBigBlind <= 0)
            block.currentBigBlind = parameters.bigBlind();
        if (block.currentBlind <= 0)
            block.currentBlind = 1;
        if (block.currentBigBlind <= 0)
            block.currentBigBlind = 1;
        if (block.nextBlind < block.currentBlind)
            block.nextBlind = block.currentBlind;
        if (block.nextBigBlind < block.currentBigBlind)
            block.nextBigBlind = block.currentBigBlind;
    }
    // Stored even when it is cleared or repaired, so the helper holds what this pass worked out.
    data->setTournamentState(block);
    // Only a level the server reported counts as seen: a cleared block would make the first
    // real level read as a raise.
    if (data->currentLevel() < 0 && reported)
        data->setCurrentLevel(block.level);
}

// Finds the row by the player id in the cached list of this table; the first match is taken. On
// false the output is left untouched, which the two entry queries below pass on to their callers.
bool ITableDialogCommon::getOwnPlayerInfo(Poker::CTablePlayerInfo& out) const
{
    const Poker::gui::CGameDataHelperBase* data = gameData();
    Poker::cdm::CClientDataModel* model = data != nullptr ? data->dataModel() : nullptr;
    if (model == nullptr)
        return false;
    const std::uint32_t own = model->currentPlayerId();
    for (const Poker::CTablePlayerInfo& row : model->tables().getTablePlayerList(data->tableInfo().m_id))
    {
        if (row.m_playerId == own)
        {
            out = row;
            return true;
        }
    }
    return false;
}

bool ITableDialogCommon::ownExtraEntryIndex(std::uint32_t& out) const
{
    Poker::CTablePlayerInfo row;
    if (!getOwnPlayerInfo(row))
        return false;
    out = row.m_extraEntryIdx;
    return true;
}

// Gives the lowest entry whose bit is set in the mask. With three entries and a mask of binary
// 110, entry 0 is passed over and the result is 1. No row, no entries or no set bit gives false.
bool ITableDialogCommon::ownFirstLeftEntry(std::uint32_t& out) const
{
    Poker::CTablePlayerInfo row;
    if (!getOwnPlayerInfo(row) || row.m_entryCnt == 0)
        return false;
    // The mask is one byte: entries from 8 up never count as left.
    for (std::uint32_t i = 0; i < row.m_entryCnt && i < 8; ++i)
    {
        if ((row.m_leavedEntriesMask & 0xFFu & (1u << i)) != 0)
        {
            out = i;
            return true;
        }
    }
    return false;
}

// The returned pointer still belongs to m_actionButtons, so it must not be deleted or kept beyond
// the life of that list's element.
Poker::gui::IActionButton* ITableDialogCommon::findActionButton(std::int32_t id) const
{
    for (const std::unique_ptr<Poker::gui::IActionButton>& button : m_actionButtons)
    {
        // The control id belongs to the window behind the button, which is reached through the
        // other interface of the same object. A button without a window cannot be found.
        auto* control = dynamic_cast<Poker::scl::IButton*>(button.get());
        Poker::scl::IWindow* window = control != nullptr ? control->buttonWindow() : nullptr;
        if (window != nullptr && window->controlId() == id)
            return button.get();
    }
    return nullptr;
}

Poker::gui::IActionButton* ITableDialogCommon::findActionButtonByAction(std::int32_t action) const
{
    for (const std::unique_ptr<Poker::gui::IActionButton>& button : m_actionButtons)
    {
        // SetActionControls gives unused buttons the action 0, so a search for 0 finds an unused
        // button and a search for an offered action finds the one that shows it.
        if (button->currentAction() == action)
            return button.get();
    }
    return nullptr;
}

bool ITableDialogCommon::isChipAction(std::int32_t action)
{
    // Both ends of the range count: 3 and 9 are chip actions, 10 is not, and 24 and 25 are added
    // one by one.
    return (action >= 3 && action <= 9) || action == 24 || action == 25;
}

bool ITableDialogCommon::isClientAway() const
{
    const Poker::gui::CGameDataHelperBase* data = gameData();
    if (data == nullptr || data->gameState() == nullptr)
        return false;
    const Poker::CClientGameStateBase& state = *data->gameState();
    // The index comes with the state and may lie outside the seats; such a client is read as not
    // away.
    if (state.clientIdx == kNoSeat || state.clientIdx >= state.seats.size())
        return false;
    return (state.seats[state.clientIdx].flags & kAwayFlag) != 0;
}

bool ITableDialogCommon::isSitOutTicked() const
{
    // A window without the box answers the same as one with an empty box.
    return isLive(m_chkSitOut.get()) && m_chkSitOut->isChecked();
}

// Accepts an amount that misses the range by less than the smallest unit on display, and moves it
// to the nearer bound. False leaves the amount unchanged for the caller to reject.
bool ITableDialogCommon::snapAmountToRange(std::int64_t& amount, std::int64_t lowest, std::int64_t highest,
                                           std::int32_t precision, std::int32_t shownPrecision)
{
    if (amount >= lowest && amount <= highest)
        return true;
    const bool below = amount < lowest;
    const std::int64_t bound = below ? lowest : highest;
    // The distance in stored units, without overflow: both are signed 64-bit.
    const std::uint64_t distance = below ? static_cast<std::uint64_t>(lowest) - static_cast<std::uint64_t>(amount)
                                         : static_cast<std::uint64_t>(amount) - static_cast<std::uint64_t>(highest);
    // One shown unit is 10^(precision - shown) stored units; a finer display shows every unit.
    const std::int32_t hidden = precision - shownPrecision;
    // With precision 2 and 0 shown digits a unit is 100. Against a lowest of 1000, an amount of
    // 950 is 50 away, which is no whole unit, so it becomes 1000; 900 is exactly one unit away and
    // is refused.
    const std::uint64_t unit = hidden > 0 ? static_cast<std::uint64_t>(pow10Int64(hidden)) : 1u;
    if (distance / unit != 0)
        return false;
    amount = bound;
    return true;
}

bool ITableDialogCommon::snapAmountToRange(std::int64_t& amount, std::int64_t lowest, std::int64_t highest) const
{
    Poker::CCurrencyInfo currency;
    const Poker::gui::CGameDataHelperBase* data = gameData();
    // Without the currency's precision both are taken as 0, which makes the unit 1: an amount
    // outside the range is then refused, however near it is.
    if (data == nullptr || !CCurrencySourceHolder::getCurrencyInfo(currency, data->tableInfo().m_moneyType))
        return snapAmountToRange(amount, lowest, highest, 0, 0);
    return snapAmountToRange(amount, lowest, highest, currency.prec(), currency.precShow());
}

}  // namespace Poker::forms
