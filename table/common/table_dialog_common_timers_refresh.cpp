// The periodic refresh of the table window's state-dependent controls (updateCaption): the chat
// input and its buttons, the wait-list row, the take-seat button, the tournament action slots, the
// money, account and connection controls and the club controls.

#include <cstdint>

#include "datamodel/client_data_model.h"
#include "datamodel/clubs_cache.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/login_state.h"
#include "datamodel/tournaments_cache.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/chat/chat_web_processor.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Request types the refresh watches (a Login pending at either server holds the take-seat button).
constexpr std::uint32_t kJoinWaitListRequestType = 12;
constexpr std::uint32_t kTimersRefreshLoginRequestType = 4;
constexpr std::uint32_t kRandomSeatRequestType = 162;
constexpr std::uint32_t kTimersRefreshStandUpRequestType = 227;
constexpr std::uint32_t kResumeClubRequestType = 534;
// The table record's flags: a club-resumable table, and a union table not run by its club.
constexpr std::uint32_t kClubResumeFlag = 0x200000;
constexpr std::uint32_t kUnionTableFlag = 0x10000;
// Tested against the tournament's m_flags, unlike the two flags above, which are tested against
// the table's.
constexpr std::uint32_t kTimersRefreshDoubleRebuyFlag = 0x2000;
constexpr std::int32_t kNoPauseLetter = 'N';

// A control without a live window is skipped, which lets the refresh name controls that the
// current skin may not have.
void timersRefreshShow(Poker::scl::CControlBitmap* control, bool shown)
{
    if (ITableDialogCommon::isLive(control))
        ITableDialogCommon::windowOf(control)->setVisible(shown);
}

void enable(Poker::scl::CControlBitmap* control, bool enabled)
{
    if (ITableDialogCommon::isLive(control))
        ITableDialogCommon::windowOf(control)->setEnabled(enabled);
}

// A control without a live window reads as not shown. On a skin with no back buttons, the
// tournament slots are therefore free to appear.
bool timersRefreshIsShown(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) && !ITableDialogCommon::windowOf(control)->isHidden();
}

// One slot: caption and tag written whenever the slot's window exists, shown by `shown`.
void fillSlot(Poker::scl::IButton* slot, const CStringUtf8& caption, const char* tag, bool shown)
{
    if (!ITableDialogCommon::isLive(slot))
        return;
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(slot);
    window->setText(caption);
    // The same slot stands for different actions from one refresh to the next (slot 2 may be
    // leave, rebuy or rebuy2x), so the tag has to change together with the caption.
    window->setTag(CStringUtf8(tag));
    window->setVisible(shown);
}

// The client's seat and the number of taken seats, as one number.
std::int64_t seatsKey(const Poker::CClientGameStateBase& state)
{
    // Seat 3 with 6 seats taken gives 3 * 65536 + 6 = 196614. The seat is widened to 64 bits
    // before the shift, so a large value standing for no seat keeps its upper bits. The two parts
    // stay apart while the count is below 65536.
    return (std::int64_t{state.clientIdx} << 16) + static_cast<std::int64_t>(state.numOccupiedSeats());
}

}  // namespace

// The base version runs on each call, the refresh itself at most once per kRefreshIntervalMs. The
// clock restarts before the work, so a refresh that fails or returns early uses up its interval
// too and is not tried again on the very next call. Code that needs a refresh sooner expires the
// clock first.
template <typename B>
void CTableDialogCommonImpl<B>::updateCaption()
{
    B::updateCaption();
    if (this->millisecondsSinceRefresh() < kRefreshIntervalMs)
        return;
    this->restartRefreshClock();
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::updateCaption", [this] { refreshControls(); });
}

// The check of helper, game state and model at the top also covers refreshWaitList,
// refreshTournamentSlots and refreshClubResume, which use these pointers without testing them.
// Calling one of those from elsewhere needs the same check first.
template <typename B>
void CTableDialogCommonImpl<B>::refreshControls()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || helper->gameState() == nullptr || model == nullptr)
        return;
    const Poker::CClientGameStateBase& state = *helper->gameState();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool hasSeat = state.clientIdx != kNoSeat;
    // Differs from hasSeat by the login. The chat features and the stand-up button need both,
    // while the wait list and the take-seat button look at the seat alone.
    const bool seated = model->loginState().isLoggedIn() && hasSeat;
    // Remembers the seating this pass is about to show, which refreshOnSeatsChange compares with
    // later states.
    m_refreshedSeatsKey = seatsKey(state);

    // The chat input and its buttons follow the player's right to chat at the table.
    if (Poker::utils::CChatWebProcessor* chat = this->processor())
    {
        // The seated-only button is preferred, the general one is the fallback, and a skin with
        // neither passes null.
        Poker::scl::IButton* features = isLive(m_btnSpecialChatFeaturesSeatedOnly.get())
                                            ? m_btnSpecialChatFeaturesSeatedOnly.get()
                                            : (isLive(m_btnSpecialChatFeatures.get()) ? m_btnSpecialChatFeatures.get()
                                                                                      : nullptr);
        chat->updateChatControls(isLive(m_chatEdit.get()) ? dynamic_cast<Poker::scl::IControl*>(m_chatEdit.get())
                                                          : nullptr,
                                 nullptr, isLive(m_btnEmoticons.get()) ? m_btnEmoticons.get() : nullptr, features);
    }
    // The emoticons come back with the chat input only: another tab of the information area
    // hides both, and the refresh must not bring the button back over it.
    if (useEmoticons() && timersRefreshIsShown(m_chatEdit.get()))
        timersRefreshShow(m_btnEmoticons.get(), true);

    // Seated state.
    timersRefreshShow(m_btnSpecialChatFeaturesSeatedOnly.get(), seated);
    // Disabled while a stand-up request for this table and entry is still unanswered, so a second
    // click cannot send another one.
    enable(m_btnStandUp.get(),
           seated && !model->isTableEntryRequestPending(kTimersRefreshStandUpRequestType, table.m_id, helper->playerEntryIdx()));
    for (const auto& button : m_actionButtons)
        updateActionButton(button.get());

    refreshWaitList(hasSeat);

    // The take-seat button is bound only where the skin has it.
    const bool randomSeatBound = isLive(m_btnTakeRandomSeat.get());
    if (randomSeatBound)
    {
        // At a table of 9 seats with 8 taken, a client without a seat sees the button. When the
        // ninth is taken the button goes, and refreshWaitList then has the wait list to offer
        // instead.
        timersRefreshShow(m_btnTakeRandomSeat.get(), !hasSeat && state.numOccupiedSeats() < table.m_seats);
        enable(m_btnTakeRandomSeat.get(), !model->isTableRequestPending(kRandomSeatRequestType, table.m_id) &&
                                              !model->isRequestPending(kTimersRefreshLoginRequestType, 0));
    }

    // A table outside a tournament skips the slots entirely and leaves them as they are.
    if (table.m_tour != 0)
        refreshTournamentSlots();

    timersRefreshShow(m_btnAddMoney.get(), canGetMoney());
    // The account button waits for the room's client configuration.
    enable(m_btnAccount.get(), model->loginState().isConfigured());

    // Connection quality: level 0 (best) shows image row 4, level 4 row 0.
    if (isLive(m_lblConnectionState.get()))
    {
        const std::uint32_t level = model->connectionIndicator().level();
        // A level above 4 keeps the previous image. The test also stops the unsigned subtraction
        // from wrapping round.
        if (level <= 4)
            m_lblConnectionState->setImage(0, static_cast<std::int32_t>(4 - level));
        m_lblConnectionState->updateImage();
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(m_lblConnectionState.get()))
            control->updatePosition();
    }

    refreshClubResume();
    // Buy-ins that wait for the owner's answer at a club table: the notice shows and the button
    // that answers them is enabled.
    if (isLive(m_btnAuthorizedToBuyIn.get()))
    {
        const bool awaited = model->clubs().hasUnreviewedParticipationRequests(table.m_club, table.m_id);
        timersRefreshShow(m_lblAuthorizedToBuyInNotice.get(), awaited);
        enable(m_btnAuthorizedToBuyIn.get(), awaited);
    }
    updateMiniGamesButtons();
}

// Brings the refresh forward when the client's seat or the number of taken seats has changed. The
// clock must be expired first, or updateCaption would return at its interval test. One opponent
// replacing another leaves both numbers equal, so that change waits for the regular interval.
template <typename B>
void CTableDialogCommonImpl<B>::refreshOnSeatsChange()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || helper->gameState() == nullptr || seatsKey(*helper->gameState()) == m_refreshedSeatsKey)
        return;
    this->expireRefreshClock();
    this->updateCaption();
}

// All four results start as false and are applied together at the end, so whatever the chosen case
// does not name is hidden. In a tournament, or once the client has a seat, that means all four
// controls.
template <typename B>
void CTableDialogCommonImpl<B>::refreshWaitList(bool hasSeat)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    bool join = false;
    bool leave = false;
    bool stateLabel = false;
    bool hint = false;
    if (table.m_tour == 0 && !hasSeat)
    {
        // Unanswered requests are looked at before the cached lists, which may still show the
        // situation from before the request. A pending join already offers to leave, and a pending
        // request with join 0 already offers to join.
        const auto pending = [&](std::uint32_t joining)
        { return model->isRequestPendingForKeys(kJoinWaitListRequestType, table.m_id, "tableId", joining, "join", 2); };
        if (pending(1))
        {
            leave = stateLabel = true;
        }
        else if (pending(0))
        {
            join = stateLabel = true;
        }
        // A player waiting for a seat is listed at the table too: the window offers to leave the
        // wait list, as its own leave and join steps read it.
        else if (model->tables().isPlayerSeated(table.m_id, model->currentPlayerId()) ||
                 model->tables().isPlayerInWaitList(table.m_id, model->currentPlayerId()))
        {
            leave = stateLabel = true;
        }
        else if (helper->gameState()->numOccupiedSeats() != table.m_seats)
        {
            // With 7 of 9 seats taken, the hint shows only on a skin without the take-seat button,
            // which would invite to the same step. With 9 of 9 taken, the last case offers the
            // wait list.
            hint = !isLive(m_btnTakeRandomSeat.get());
        }
        else
        {
            join = stateLabel = true;
        }
    }
    timersRefreshShow(m_btnJoinWaitList.get(), join);
    timersRefreshShow(m_btnLeaveWaitList.get(), leave);
    timersRefreshShow(m_lblWaitListState.get(), stateLabel);
    timersRefreshShow(m_lblHintSitDown.get(), hint);
    // Asked after the visibility is set, so the text is worked out only for a label that exists
    // and is showing.
    if (timersRefreshIsShown(m_lblWaitListState.get()))
        updateWaitListLabel();
}

// The first matching case wins, so the order of the cases is part of the rule. Slots fill from the
// third towards the first: one action uses slot 3, two use slots 2 and 3, and three use all of
// them. Each case also hides the slots it leaves unused, since an earlier refresh may have shown
// them.
template <typename B>
void CTableDialogCommonImpl<B>::refreshTournamentSlots()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    this->postDeferredCall([this] { tournamentRefreshHook1(); }, true);
    this->postDeferredCall([this] { tournamentRefreshHook2(); }, true);

    // The slots show only while the back buttons are away.
    const bool backHidden = !timersRefreshIsShown(m_btnBack.get()) && !timersRefreshIsShown(m_btnBackAnywhere.get());
    const std::uint32_t tournamentId = helper->tableInfo().m_tour;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    const Poker::cdm::CPlayerTournamentStatus status =
        model->tournaments().getPlayerStatus(tournamentId, helper->playerEntryIdx());
    // A rebuy limit of 0 needs no count. With a limit, two rebuys must be left: a player with one
    // left gets the single rebuy, one with two left is offered the double as well.
    const bool doubleOffered = (tournament.m_flags & kTimersRefreshDoubleRebuyFlag) != 0 &&
                               (tournament.m_numRebuyAllowed == 0 || status.numberOfRebuyAllowed >= 2);
    const bool rebuyAllowed = canRebuy();
    const bool addonAllowed = canAddon();

    const CStringUtf8 leave = this->getString("dlg.table.btn-leave-tournament");
    // The captions are built by lambdas so that the price texts are made only for the case that is
    // chosen. They capture locals by reference and must not outlive this method.
    const auto rebuyCaption = [&](std::int64_t count, const char* key)
    { return this->getStringWithArg(key, Poker::utils::rebuyAddonFeeTipRows(tournament, *this, count)); };
    const auto addonCaption = [&]
    { return this->getStringWithArg("dlg.table.btn-addon", Poker::utils::addonPriceText(tournament, *this)); };
    Poker::scl::IButton* slot1 = m_btnRebuyAddon1.get();
    Poker::scl::IButton* slot2 = m_btnRebuyAddon2.get();
    Poker::scl::IButton* slot3 = m_btnRebuyAddon3.get();
    const std::int32_t pause = helper->gameState()->tablePauseType;
    bool threshold = false;
    if (rebuyAllowed && (tournament.m_state == 'S' || pause == 'R' || pause == 'Y'))
    {
        // This case comes before the pending decision on purpose of order: in tournament state
        // 'S', or in a pause 'R' or 'Y', a player awaiting a decision gets the plain rebuy alone,
        // with neither leave nor the double.
        timersRefreshShow(slot1, false);
        timersRefreshShow(slot2, false);
        fillSlot(slot3, rebuyCaption(1, "dlg.table.btn-rebuy"), "rebuy", backHidden);
    }
    else if (rebuyAllowed && status.awaitingPlayerRebuyAddonDecision && !doubleOffered)
    {
        timersRefreshShow(slot1, false);
        fillSlot(slot2, leave, "leave", backHidden);
        fillSlot(slot3, rebuyCaption(1, "dlg.table.btn-rebuy"), "rebuy", backHidden);
    }
    else if (rebuyAllowed && status.awaitingPlayerRebuyAddonDecision)
    {
        fillSlot(slot1, leave, "leave", backHidden);
        fillSlot(slot2, rebuyCaption(1, "dlg.table.btn-rebuy"), "rebuy", backHidden);
        fillSlot(slot3, rebuyCaption(2, "dlg.table.btn-rebuy-2x"), "rebuy2x", backHidden);
    }
    else if (addonAllowed && status.isAddonPeriodActive && status.rebuyAllowedPersonal && rebuyAllowed &&
             !doubleOffered)
    {
        timersRefreshShow(slot1, false);
        fillSlot(slot2, rebuyCaption(1, "dlg.table.btn-rebuy"), "rebuy", backHidden);
        fillSlot(slot3, addonCaption(), "addon", backHidden);
    }
    else if (addonAllowed && status.isAddonPeriodActive && status.rebuyAllowedPersonal && rebuyAllowed)
    {
        fillSlot(slot1, rebuyCaption(1, "dlg.table.btn-rebuy"), "rebuy", backHidden);
        fillSlot(slot2, rebuyCaption(2, "dlg.table.btn-rebuy-2x"), "rebuy2x", backHidden);
        fillSlot(slot3, addonCaption(), "addon", backHidden);
    }
    else if (addonAllowed && status.isAddonPeriodActive)
    {
        // Reached when the add-on period is open but the rebuy is refused by canRebuy or by the
        // player's own status, so the add-on stands alone.
        timersRefreshShow(slot1, false);
        timersRefreshShow(slot2, false);
        fillSlot(slot3, addonCaption(), "addon", backHidden);
    }
    else
    {
        timersRefreshShow(slot1, false);
        timersRefreshShow(slot2, false);
        timersRefreshShow(slot3, false);
        // No slot has an action, yet a rebuy is possible in principle. For example, with state
        // 'R', no pause, no decision awaited and no add-on period, canRebuy alone brings up the
        // threshold button.
        threshold = rebuyAllowed;
    }
    timersRefreshShow(m_btnRebuyThreshold.get(), threshold);
    updateTournamentBlindsBlock(false);
}

// Returns without touching the button for a replay and for a table that is neither a club table
// nor flagged as resumable.
template <typename B>
void CTableDialogCommonImpl<B>::refreshClubResume()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (helper->isReplay() || !(table.m_isClubTable || (table.m_flags & kClubResumeFlag) != 0) ||
        !isLive(m_btnResumeClub.get()))
        return;
    bool candidate = false;
    // Outside a union, the club's manager or the table's creator may resume. Inside one, being the
    // table's creator does not count, and a manager at a table with the union flag depends on
    // isClubManagerTable alone.
    if (helper->clubUnionInfo().m_id == 0)
        candidate = helper->isClientClubManager() || helper->isTableCreator();
    else
        candidate = ((table.m_flags & kUnionTableFlag) == 0 && helper->isClientClubManager()) ||
                    helper->isClubManagerTable(true);
    bool shown = false;
    const Poker::CTableInfo cached = model->tables().getTableInfo(table.m_id);
    if (candidate)
    {
        // The table must be paused and not yet resumed, either by hand or by the number of
        // players. The pending request hides the button from the click until the answer arrives.
        shown = helper->gameState()->tablePauseType != kNoPauseLetter && !cached.m_doneAutoResumeByNumPlayers &&
                !cached.m_doneManualResume &&
                !model->isRequestPendingFor(kResumeClubRequestType, table.m_id, "tableId", 0);
    }
    timersRefreshShow(m_btnResumeClub.get(), shown);
    // The title follows the button only for a table with this mark, and otherwise keeps its
    // present visibility.
    if (cached.m_isAutoResumedByNumPlayers != 0)
        timersRefreshShow(m_lblClubAutoResumeTitle.get(), shown);
}

// As in the other sources of this class, a member defined here has to be listed to be linked from
// elsewhere.
#define ZAD_TABLE_COMMON_REFRESH(B)                                                                      \
    template void CTableDialogCommonImpl<B>::updateCaption();                                            \
    template void CTableDialogCommonImpl<B>::refreshOnSeatsChange();                                      \
    template void CTableDialogCommonImpl<B>::refreshControls();                                          \
    template void CTableDialogCommonImpl<B>::refreshWaitList(bool);                                      \
    template void CTableDialogCommonImpl<B>::refreshTournamentSlots();                                   \
    template void CTableDialogCommonImpl<B>::refreshClubResume();
ZAD_TABLE_COMMON_REFRESH(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_REFRESH(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_REFRESH

}  // namespace Poker::forms
