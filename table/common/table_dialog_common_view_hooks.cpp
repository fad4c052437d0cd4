// What the table window base asks of the common logic as it draws and as its options change: the
// sound switch, the automatic top-up settings, the club and timed pause texts, and the work after
// each drawn state (the own seat while offline, back buttons, the chat reload held back in a hand,
// the other windows told, the low-stack check); the action buttons at the turn's time-out and the
// rebuy labels when the tournament's record changes.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "services/skinned/sound_provider.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Posted when a window's back button appeared or went: the other windows refresh theirs.
constexpr std::int32_t kBackButtonsNotification = 75;
// Tested against a seat's flags in pauseInfoText(). The club buy-in text needs this bit clear and
// also no chips in front of the seat.
constexpr std::uint32_t kClubSeatConfirmedFlag = 0x80;
// Compared as a number with the state's tablePauseType, so the character stands for its code, 65
// in ASCII.
constexpr std::int32_t kTimedPauseReason = 'A';
// The tournament offers rebuys.
constexpr std::uint32_t kTournamentRebuysFlag = 0x1000;

}  // namespace

// Turns a wish in big blinds into terms the table and the balance allow. With a big blind of 100,
// buy-ins from 2000 to 10000 and a balance of 5550, the limits are 20, 100 and 55 big blinds. A
// wish of 30 and 120 then gives an amount of 55 and a minimum of 30, in money 5500 and a threshold
// of 3000.
CAutoRebuyTerms clampAutoRebuy(std::int64_t minimumBb, std::int64_t amountBb, std::int64_t bigBlind,
                               std::int64_t minBuyIn, std::int64_t maxBuyIn, std::int64_t balance)
{
    // Everything below divides by the big blind, so zero or less leaves before that. The caller
    // has to look at valid before it uses any other field.
    CAutoRebuyTerms terms;
    if (bigBlind <= 0)
        return terms;
    terms.valid = true;
    const std::int64_t lower = std::max<std::int64_t>(minBuyIn, 0) / bigBlind;
    // A table without an upper buy-in limit puts no ceiling on the amount.
    const std::int64_t upper = maxBuyIn > 0 ? maxBuyIn / bigBlind : std::numeric_limits<std::int64_t>::max();
    // Whole big blinds only: 5550 at a blind of 100 counts as 55, so the amount never costs more
    // than the balance holds. A negative balance counts as nothing.
    const std::int64_t funds = std::max<std::int64_t>(balance, 0) / bigBlind;
    // The order decides which limit wins. The floor comes first and the two ceilings after it, so
    // a balance worth 15 big blinds beats a floor of 20 and the result is 15.
    std::int64_t amount = std::max(amountBb, lower);
    amount = std::min(amount, upper);
    amount = std::min(amount, funds);
    terms.amountBb = amount;
    // The trigger level can't lie above the amount it tops up to: a minimum of 80 with an amount
    // of 55 becomes 55. The outer maximum turns a negative wish into 0.
    terms.minimumBb = std::max<std::int64_t>(std::min(minimumBb, amount), 0);
    // In money, never past 64 bits, and at least the smallest unit.
    const auto times = [bigBlind](std::int64_t bb)
    {
        // Zero and below give 0, which leaves only positive factors for the overflow test. That
        // test divides instead of multiplying, since the product itself could already overflow a
        // signed integer.
        if (bb <= 0)
            return std::int64_t{0};
        return bb > std::numeric_limits<std::int64_t>::max() / bigBlind ? std::numeric_limits<std::int64_t>::max()
                                                                        : bb * bigBlind;
    };
    // A minimum of 0 big blinds still gives a threshold of 1. The amount has no such floor and is
    // 0 when the balance doesn't cover one big blind.
    terms.threshold = std::max<std::int64_t>(times(terms.minimumBb), 1);
    terms.amount = times(terms.amountBb);
    return terms;
}

template <typename B>
void CTableDialogCommonImpl<B>::setSound(bool value)
{
    // The base takes the new value first, then the sound provider, then the check box, so all
    // three agree afterwards.
    B::setSound(value);
    // The provider's switch has the opposite sense: sound on is passed as muted = false.
    Poker::cc::setSoundsMuted(!value);
    if (isLive(m_chkSound.get()))
        m_chkSound->setChecked(value, false);
}

// Clamps the player's wish, hands the result to the base in big blinds and, for a seated player,
// sends it to the server in money. Tournament tables, which have a nonzero m_tour, leave before
// anything is stored.
template <typename B>
void CTableDialogCommonImpl<B>::setAmounts(bool enabled, std::int64_t minimumBb, std::int64_t amountBb)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour != 0)
        return;
    // An id that differs from this table's key means the cache has no record for it, and the
    // helper's own description is used. The record is kept in a local because the reference below
    // may point into it until the method ends.
    const Poker::CTableInfo cached = model->tables().getTableInfo(tableKey());
    const Poker::CTableInfoPermanent& table = cached.m_id == tableKey() ? cached : helper->tableInfo();
    // The balance is the one in the table's own money type; funds of another type don't raise the
    // limit.
    const CAutoRebuyTerms terms =
        clampAutoRebuy(minimumBb, amountBb, helper->bigBlind(), table.m_minBuyinAmount, table.m_maxBuyinAmount,
                       model->playerState().getBalance(table.m_moneyType));
    if (!terms.valid)
        return;
    // The base gets the clamped figures, not the ones passed in, so what the window keeps matches
    // what is requested below.
    B::setAmounts(enabled, terms.minimumBb, terms.amountBb);
    // Before its first table state the window only takes the application's settings (the copy
    // at set-up): nothing goes to the server for a table the player may not even sit at.
    const auto drawn = helper->gameState();
    if (drawn == nullptr || drawn->tableId == 0)
        return;
    std::shared_ptr<Poker::CClientGameStateBase> loaded;
    // Only a state that was loaded and shows no own seat stops the request. If loading fails or
    // yields nothing, the player counts as seated and the request still goes out.
    const bool seated = !helper->loadGameState(loaded) || loaded == nullptr ||
                        loaded->clientIdx != Poker::CClientGameStateBase::kNoSeat;
    if (!seated)
        return;
    auto* self = static_cast<Poker::gui::IPokerDialog*>(this);
    // The switch is read back from the base after setAmounts() instead of using the argument.
    // Switching off sends no amounts.
    if (this->getAutoRebuyEnabled())
        model->requestTableAutoTopUpEnable(tableKey(), helper->playerEntryIdx(), terms.threshold, terms.amount, self);
    else
        model->requestTableAutoTopUpDisable(tableKey(), helper->playerEntryIdx(), self);
}

// Writes the text only where a case below applies; otherwise the caller's text stays as it came
// in. The result is true in every case but one: a club seat still waiting for its buy-in returns
// m_clubConfirmNeeded.
template <typename B>
bool CTableDialogCommonImpl<B>::pauseInfoText(const Poker::CClientGameStateBase& state, CStringUtf8& text)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->isReplay())
        return true;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const Poker::CTableInfo cached = model->tables().getTableInfo(tableKey());
    // A pause recorded in the cache, by either flag, keeps the general club and timed texts from
    // replacing the caller's text. A table the cache doesn't know counts as having no reason
    // given.
    const bool reasonGiven = cached.m_id == tableKey() && (cached.m_paused || cached.m_adminPaused);
    if (table.m_club != 0)
    {
        // The table's creator and the club's managers skip the buy-in text and go on to the
        // general club pause.
        if (!helper->isTableCreator() && !helper->isClubManagerTable(true))
        {
            // The index is checked against the seat list before it is used, which also covers a
            // player without a seat. Both other conditions must hold: a seat with the flag clear
            // but 500 in cash gets the general text.
            if (state.clientIdx < state.seats.size() && (state.seats[state.clientIdx].flags & kClubSeatConfirmedFlag) == 0 &&
                state.seats[state.clientIdx].cash <= 0)
            {
                // This text is set even when the cache gives a reason for the pause, since
                // reasonGiven is looked at only further down.
                text = this->getString("info-message.table.paused.club-wait-buy-in-confrimation");
                return m_clubConfirmNeeded;
            }
        }
        if (!reasonGiven)
            text = this->getString("info-message.table.paused.club-pause");
        return true;
    }
    // Club tables never get here, because their branch above returns in each case.
    if ((table.m_flags & kTimeBasedTableFlag) != 0 && state.tablePauseType == kTimedPauseReason && !reasonGiven)
        text = this->getString("info-message.table.paused.timed-based-pause");
    return true;
}

// The steps depend on their order: the own seat is dropped before anything reads it, the back
// button is sampled before the controls are updated, and the stack check and seat refresh work on
// the updated window.
template <typename B>
void CTableDialogCommonImpl<B>::onDrawingGameStateChanged(bool gameStarted)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onDrawingGameStateChanged",
                           [&]
                           {
                               // Only a window that saw its server go counts as offline: one
                               // that never had a connection (a replay of cached states) keeps
                               // the seat it draws.
                               if (m_serverDisconnected)
                                   forgetOwnSeat();
                               // The room moved the turn on (the player's time ran out, or the
                               // turn went elsewhere): its boxes go with it.
                               const Poker::gui::CGameDataHelperBase* turn = Poker::gui::ITableDialogBase::gameData();
                               // Without a drawn state there is no turn to judge, so open boxes
                               // are left alone.
                               if (turn != nullptr && turn->gameState() != nullptr && !turn->canClientAct())
                                   closeTurnBoxes();
                               // Has to be read before the next two calls, which may show or hide
                               // the button. The comparison further down would otherwise find no
                               // change.
                               const bool backWasHidden = !isVisibleControl(m_btnBack.get());
                               onGameStateChanged(true, gameStarted);
                               updateBackButtons();
                               // A chat reload held back during the hand runs once it is over.
                               const Poker::gui::CGameDataHelperBase* drawn = Poker::gui::ITableDialogBase::gameData();
                               const Poker::CClientGameStateBase* state =
                                   drawn != nullptr ? drawn->gameState().get() : nullptr;
                               // The pending mark belongs to the provider class and not to this
                               // window. With no state, or in any other table state, it stays set
                               // and a later draw tries again.
                               if (Poker::utils::CChatWebViewProvider::isRebuildPending() && state != nullptr &&
                                   (state->tableState == 0 || state->tableState == 3))
                                   Poker::utils::CChatWebViewProvider::rebuild();
                               // Both sides mean "hidden", so they differ only on a real change. A
                               // button hidden before and visible now compares true with false and
                               // is announced; a redraw that changes nothing stays quiet.
                               if (backWasHidden != !isVisibleControl(m_btnBack.get()))
                               {
                                   if (Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel())
                                       model->notifications().push(std::make_unique<Poker::cdm::CNotification>(
                                           kBackButtonsNotification, tableKey(), static_cast<Poker::gui::IPokerDialog*>(this)));
                               }
                               const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
                               Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
                               // The check gets one less than the model's threshold, so a
                               // threshold of 200 is passed on as 199.
                               if (helper != nullptr && model != nullptr)
                                   checkLowStack(model->getNoFundsThreshold(helper->tableInfo(), helper->tableInfo().m_gameType) - 1);
                               // Stands outside the test above, so the seats are refreshed even
                               // when the helper or the model is missing.
                               refreshOnSeatsChange();
                           });
}

// The base's own handling runs first and outside the guard; only the two steps of this class are
// wrapped.
template <typename B>
void CTableDialogCommonImpl<B>::onTurnTimeOver()
{
    B::onTurnTimeOver();
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onTurnTimeOver",
                           [&]
                           {
                               closeTurnBoxes();
                               hideActionButtons();
                           });
}

template <typename B>
void CTableDialogCommonImpl<B>::onTournamentChanged()
{
    B::onTournamentChanged();
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onTournamentChanged",
                           [&]
                           {
                               const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
                               Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
                               // A table without a tournament has no record to look up.
                               if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour == 0)
                                   return;
                               // An unknown tournament reads as a record without flags.
                               const Poker::CTournamentInfoEx tournament =
                                   model->tournaments().getTournamentInfo(helper->tableInfo().m_tour);
                               if ((tournament.m_flags & kTournamentRebuysFlag) != 0)
                                   updateRebuyInfo();
                           });
}

// Finds the seat in the state now on screen. No state, player id 0 and a player who isn't at the
// table all give kNoSeat, which callers must test before using the result as an index.
template <typename B>
std::uint32_t CTableDialogCommonImpl<B>::drawnSeatOfPlayer(std::uint32_t playerId) const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || helper->gameState() == nullptr || playerId == 0)
        return kNoSeat;
    const std::uint32_t seat = helper->gameState()->seatIndexOfPlayer(playerId);
    // Any index past the seat list is turned into kNoSeat, so callers need a single comparison and
    // no range check of their own.
    return seat < helper->gameState()->seats.size() ? seat : kNoSeat;
}

// The base receives the setting even when the player isn't seated here; the early return only
// skips the redraw. The sizes are updated before the avatar is reloaded, and the layout follows
// last.
template <typename B>
void CTableDialogCommonImpl<B>::setPlayerAvatarHidden(PlayerId playerId, bool hidden)
{
    B::setPlayerAvatarHidden(playerId, hidden);
    const std::uint32_t seat = drawnSeatOfPlayer(playerId);
    if (seat == kNoSeat)
        return;
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    this->updateScreenSizes(window);
    this->reloadSeatAvatar(static_cast<std::int32_t>(seat), false);
    this->relayout(window);
}

// Accepts kNoSeat and does nothing then, so callers can pass the result of drawnSeatOfPlayer()
// straight in. The seat index is translated to its drawn position first, because the popup is
// addressed by position on screen.
template <typename B>
void CTableDialogCommonImpl<B>::hidePlayerChatBubble(std::uint32_t seat)
{
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (seat != kNoSeat && drawing != nullptr)
        hideSeatChatPopup(drawing->drawnPosition(static_cast<std::int32_t>(seat)));
}

template <typename B>
void CTableDialogCommonImpl<B>::setPlayerPopupChatHidden(PlayerId playerId, bool hidden)
{
    B::setPlayerPopupChatHidden(playerId, hidden);
    // Showing the bubbles again only changes the setting; a bubble removed earlier isn't brought
    // back.
    if (!hidden)
        return;
    hidePlayerChatBubble(drawnSeatOfPlayer(playerId));
    // The dealer's bubble may quote the player too.
    this->stopTableTimer(kDealerChatPopupTimer);
    // The stored text is emptied before the scene draws, since drawing first would still use the
    // old words.
    if (Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData())
        drawing->setDealerPopupText(CStringUtf8());
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
        scene->drawDealerChatPopup();
}

// Blocking clears only the player's own bubble and leaves the dealer's as it is, unlike
// setPlayerPopupChatHidden().
template <typename B>
void CTableDialogCommonImpl<B>::setPlayerChatBlocked(PlayerId playerId, bool blocked)
{
    B::setPlayerChatBlocked(playerId, blocked);
    if (blocked)
        hidePlayerChatBubble(drawnSeatOfPlayer(playerId));
}

// Stores the colour in the graphics data and then has the scene draw that one seat. Without a
// scene the colour is still stored.
template <typename B>
void CTableDialogCommonImpl<B>::redrawSeatFrame(std::uint32_t playerId, std::uint32_t colour)
{
    const std::uint32_t seat = drawnSeatOfPlayer(playerId);
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (seat == kNoSeat || drawing == nullptr)
        return;
    drawing->setSeatFrameColour(static_cast<std::int32_t>(seat), colour);
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
        scene->drawSeat(static_cast<int>(seat), false);
}

template <typename B>
void CTableDialogCommonImpl<B>::setPlayerAvatarBacklight(PlayerId playerId, Color color)
{
    // The base gets the colour on anonymous tables as well; only the drawing is held back.
    B::setPlayerAvatarBacklight(playerId, color);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Anonymous tables show no player marks.
    if (helper != nullptr && (helper->tableInfo().m_flags & 0x40) == 0)
        redrawSeatFrame(playerId, color);
}

template <typename B>
void CTableDialogCommonImpl<B>::removePlayerAvatarBacklight(PlayerId playerId)
{
    B::removePlayerAvatarBacklight(playerId);
    // A colour of 0 takes the place of the mark. The anonymous flag needs no test here, as nothing
    // is being revealed.
    redrawSeatFrame(playerId, 0);
}

// A control without a window, or with one no longer valid, reads as hidden. The validity test has
// to come before the question about visibility.
bool ITableDialogCommon::isVisibleControl(Poker::scl::CControlBitmap* control)
{
    Poker::scl::IWindow* window = windowOf(control);
    return window != nullptr && window->isValid() && window->isVisible();
}

// The template bodies live in this source file, so other sources can link to them only through
// these explicit instantiations. A member added above that is used elsewhere needs its line here,
// with exactly the same signature.
#define ZAD_TABLE_COMMON_VIEW_HOOKS(B)                                                                   \
    template void CTableDialogCommonImpl<B>::setSound(bool);                                             \
    template void CTableDialogCommonImpl<B>::setAmounts(bool, std::int64_t, std::int64_t);               \
    template bool CTableDialogCommonImpl<B>::pauseInfoText(const Poker::CClientGameStateBase&, CStringUtf8&); \
    template void CTableDialogCommonImpl<B>::onDrawingGameStateChanged(bool);                            \
    template void CTableDialogCommonImpl<B>::onTurnTimeOver();                                           \
    template void CTableDialogCommonImpl<B>::onTournamentChanged();                                      \
    template std::uint32_t CTableDialogCommonImpl<B>::drawnSeatOfPlayer(std::uint32_t) const;            \
    template void CTableDialogCommonImpl<B>::setPlayerAvatarHidden(PlayerId, bool);                      \
    template void CTableDialogCommonImpl<B>::hidePlayerChatBubble(std::uint32_t);                        \
    template void CTableDialogCommonImpl<B>::setPlayerPopupChatHidden(PlayerId, bool);                   \
    template void CTableDialogCommonImpl<B>::setPlayerChatBlocked(PlayerId, bool);                       \
    template void CTableDialogCommonImpl<B>::redrawSeatFrame(std::uint32_t, std::uint32_t);              \
    template void CTableDialogCommonImpl<B>::setPlayerAvatarBacklight(PlayerId, Color);                  \
    template void CTableDialogCommonImpl<B>::removePlayerAvatarBacklight(PlayerId);

// One expansion for each window base the class is built on; a further base needs its own.
ZAD_TABLE_COMMON_VIEW_HOOKS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_VIEW_HOOKS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_VIEW_HOOKS

}  // namespace Poker::forms
