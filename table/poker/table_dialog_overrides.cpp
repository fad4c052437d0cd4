// Where the poker table changes the common table logic's rules: the seat options carried to the
// next table window, the leave question of Chinese-poker batches, when the table counts as idle,
// the sit-down's player commands, the table events of this entry and the insurance panel kept
// over a skin reload.

#include <cstdint>
#include <vector>

#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/table_event.h"
#include "scl/check_box.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/insurance/insurance_full_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Used by the leave question: a seat with this flag does not count as playing a batch.
constexpr std::uint32_t kSeatAllIn = 0x8;
// A Chinese-poker seat that waits to confirm playing, and one short of chips for the next batch.
constexpr std::uint32_t kOverridesSeatConfirmAwaited = 0x2000000;
// The leave question before a batch needs this bit and the confirm bit together; one of them alone
// is not enough.
constexpr std::uint32_t kOverridesSeatShortChineseStack = 0x4000000;
// Pineapple Hold'em discards after the flop: the hand is not over while it can.
constexpr std::int32_t kPineapple = 'J';

bool overridesLive(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

// A box that does not exist leaves the field as it was, so the value already in the options is not
// overwritten with false.
void readBox(Poker::scl::ICheckBox* box, bool& field)
{
    if (overridesLive(box))
        field = box->isChecked();
}

// Checked without a click: the restored state is the room's already.
bool setBox(Poker::scl::ICheckBox* box, bool checked)
{
    if (!overridesLive(box))
        return false;
    box->setChecked(checked, false);
    return true;
}

// A missing box reads as unchecked, so callers cannot tell it from one that is switched off.
bool checked(Poker::scl::ICheckBox* box)
{
    return overridesLive(box) && box->isChecked();
}

}  // namespace

// The base fills in its part first, then each existing box writes its own field.
// restoreSeatOptions has to cover the same fields, or an option would be lost on the way to the
// next window.
template <typename B>
void CTableDialogImpl<B>::saveSeatOptions(CTableSeatOptions& options)
{
    B::saveSeatOptions(options);
    readBox(m_chkSitOutNextBigBlind.get(), options.sitOutNextBigBlind);
    readBox(m_chkAnte.get(), options.ante);
    readBox(m_chkBlind.get(), options.blind);
    readBox(m_chkWaitBigBlind.get(), options.waitBigBlind);
    readBox(m_chkMuck.get(), options.muckLosingHand);
    readBox(m_chkRunItTwice.get(), options.runItTwice);
    readBox(m_chkBankUp.get(), options.bankUp);
    readBox(m_chkCheckFold.get(), options.checkFold);
    readBox(m_chkFold.get(), options.fold);
    readBox(m_chkCheckCallAny.get(), options.checkCallAny);
    readBox(m_chkCheckCall.get(), options.checkCall);
    readBox(m_chkBetRaiseAny.get(), options.betRaiseAny);
    readBox(m_chkBetRaise.get(), options.betRaise);
    readBox(m_chkStandPat.get(), options.standPat);
    readBox(m_chkStraddle.get(), options.straddle);
    readBox(m_chkAutoDiscard.get(), options.autoDiscard);
}

// Puts the saved choices back after the base has restored its own. Most boxes are only set
// quietly; muck, run-it-twice and straddle also reach further than the box.
template <typename B>
void CTableDialogImpl<B>::restoreSeatOptions(const CTableSeatOptions& options)
{
    B::restoreSeatOptions(options);
    setBox(m_chkSitOutNextBigBlind.get(), options.sitOutNextBigBlind);
    setBox(m_chkAnte.get(), options.ante);
    setBox(m_chkBlind.get(), options.blind);
    setBox(m_chkWaitBigBlind.get(), options.waitBigBlind);
    // These two are the window's options: their setters move the box and tell the room.
    if (overridesLive(m_chkMuck.get()))
        setMuckLosingHand(options.muckLosingHand);
    // The setter is called only if the box exists, because it would otherwise store an option that
    // this table does not offer. It must not be replaced by setBox, which would leave the stored
    // option behind.
    if (overridesLive(m_chkRunItTwice.get()))
        setRunItTwice(options.runItTwice);
    setBox(m_chkBankUp.get(), options.bankUp);
    setBox(m_chkCheckFold.get(), options.checkFold);
    setBox(m_chkFold.get(), options.fold);
    setBox(m_chkCheckCallAny.get(), options.checkCallAny);
    setBox(m_chkCheckCall.get(), options.checkCall);
    setBox(m_chkBetRaiseAny.get(), options.betRaiseAny);
    setBox(m_chkBetRaise.get(), options.betRaise);
    setBox(m_chkStandPat.get(), options.standPat);
    // The box is set before sendStraddle, which gets no value, and a table without the box sends
    // nothing.
    if (setBox(m_chkStraddle.get(), options.straddle))
        sendStraddle();
    setBox(m_chkAutoDiscard.get(), options.autoDiscard);
}

// Chooses between the common leave question and the one for a running Chinese batch. Each doubtful
// case, such as another state type, another game or no seat, falls back to the common one.
template <typename B>
CStringUtf8 CTableDialogImpl<B>::confirmLeave()
{
    const auto* state = dynamic_cast<const Poker::CClientGameState*>(currentGameState());
    if (state == nullptr || !Poker::gui::CGameDataHelper::isChineseGameType(gameType()))
        return B::confirmLeave();
    // Without a seat nobody asks; the common question is the sound answer then.
    const Poker::CClientSeat* seat = clientSeatOf(*state);
    if (seat == nullptr)
        return B::confirmLeave();
    const std::uint32_t dealInBatch = state->chineseBatchIndex;
    const std::uint32_t batchSize = state->chineseBatchCount;
    bool batchRunning = false;
    // The batch can still be open while deals remain or while the table state is 0 or 1. Deal 2 of
    // 5 qualifies in any table state; deal 5 of 5 at state 3 does not, and the common question is
    // used.
    if (dealInBatch < batchSize || state->tableState <= 1)
    {
        // A deal number of 0 means that the batch has not begun, so a seat counts as playing from
        // deal 1 on, and only while it is in the hand and not all in.
        const bool playing = (seat->flags & kSeatInHand) != 0 && (seat->flags & kSeatAllIn) == 0 && dealInBatch > 0;
        const std::uint32_t waiting = kOverridesSeatConfirmAwaited | kOverridesSeatShortChineseStack;
        // Comparing with the whole mask requires both bits. With only the confirm bit set, the
        // masked value differs from the mask and the batch does not count as about to start.
        const bool aboutToStart = dealInBatch == 0 && state->tableState == 0 && (seat->flags & waiting) == waiting;
        batchRunning = playing || aboutToStart;
    }
    if (!batchRunning)
        return B::confirmLeave();
    return this->getString("confirmation-message.table.leave-chinese");
}

// The base can settle that the table is idle, but its "no" is examined further by the rules of the
// game: cards in hand for Chinese games, draws left for the others.
template <typename B>
bool CTableDialogImpl<B>::isNotPlayingState() const
{
    if (B::isNotPlayingState())
        return true;
    if (Poker::gui::CGameDataHelper::isChineseGameType(gameType()))
    {
        const auto* graphics = dynamic_cast<const Poker::gui::CTableGraphicsData*>(this->graphicsData());
        // Without graphics data no hand cards can be shown, which counts as idle.
        return graphics == nullptr || !graphics->hasHandCards();
    }
    const auto* helper = dynamic_cast<const Poker::gui::CGameDataHelper*>(this->gameData());
    // A missing helper or game state counts as no draws left. The state is tested before drawsLeft
    // is asked.
    const bool drawsLeft = helper != nullptr && helper->gameState() != nullptr && helper->drawsLeft() != 0;
    return !drawsLeft && gameType() != kPineapple;
}

// Lists the player commands that match the boxes. Chinese games have none. Elsewhere the first
// three are present in fixed order, as on or off: with only the blinds box checked the list is
// kAutoPostBlindsOn, kAutoAnteOff, kWaitBigBlindOff.
template <typename B>
std::vector<std::int32_t> CTableDialogImpl<B>::autoOptionCodes() const
{
    if (Poker::gui::CGameDataHelper::isChineseGameType(gameType()))
        return {};
    std::vector<std::int32_t> codes{
        checked(m_chkBlind.get()) ? kAutoPostBlindsOn : kAutoPostBlindsOff,
        checked(m_chkAnte.get()) ? kAutoAnteOn : kAutoAnteOff,
        checked(m_chkWaitBigBlind.get()) ? kWaitBigBlindOn : kWaitBigBlindOff,
    };
    // Unlike the three above, a missing insurance box adds no code at all instead of the off code.
    if ((tableFlags() & kInsuranceTableFlag) != 0 && overridesLive(this->m_chkInsurance.get()))
        codes.push_back(this->m_chkInsurance->isChecked() ? kInsuranceOn : kInsuranceOff);
    return codes;
}

template <typename B>
void CTableDialogImpl<B>::onTableEvent(const Poker::CMessage& message)
{
    // A wrong holder throws here, before anything of the window is touched.
    const Poker::CTableEvent& event = message.holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
    // An event is handled only if both the table id and the player's entry match. The same table
    // under another entry is ignored, and so is any event that arrives before there is game data.
    const Poker::gui::CGameDataHelperBase* helper = this->gameData();
    if (helper == nullptr || event.m_tableId != helper->tableInfo().m_id ||
        event.m_playerEntryIdx != helper->playerEntryIdx())
        return;
    B::onTableEvent(message);
}

// Insurance panels are not reattached but shown anew from their offer and selection; every other
// panel is left to the base.
template <typename B>
bool CTableDialogImpl<B>::reattachPanel(Poker::gui::IPokerPanel* panel)
{
    const auto* mini = dynamic_cast<const IInsuranceMiniPanel*>(panel);
    if (mini == nullptr)
        return B::reattachPanel(panel);
    // The new panel counts down what is left of the room's time, not a fresh timeout.
    const Poker::CInsuranceOffer offer = mini->offerWithRemainingTime();
    // Offer and selection are held in local copies, so showing the new panel does not depend on
    // the old one.
    const CInsuranceSelection selection = mini->selection();
    // The full panel is tested for only after the mini cast has succeeded, so a panel has to be
    // both to be shown again in full.
    const bool full = dynamic_cast<const IInsuranceFullPanel*>(panel) != nullptr;
    showInsuranceOffer(offer, full, selection);
    return false;
}

// Both back ends need these instantiations, since the bodies above are not visible to other
// sources.
#define ZAD_POKER_TABLE_OVERRIDES(B)                                                           \
    template void CTableDialogImpl<B>::saveSeatOptions(CTableSeatOptions&);                    \
    template void CTableDialogImpl<B>::restoreSeatOptions(const CTableSeatOptions&);           \
    template CStringUtf8 CTableDialogImpl<B>::confirmLeave();                                  \
    template bool CTableDialogImpl<B>::isNotPlayingState() const;                              \
    template std::vector<std::int32_t> CTableDialogImpl<B>::autoOptionCodes() const;           \
    template void CTableDialogImpl<B>::onTableEvent(const Poker::CMessage&);                   \
    template bool CTableDialogImpl<B>::reattachPanel(Poker::gui::IPokerPanel*);

ZAD_POKER_TABLE_OVERRIDES(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_OVERRIDES(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_OVERRIDES

}  // namespace Poker::forms
