// The seat-level part of the table window base: nick, action, status, money, stack-in-blinds,
// bounty and score texts, the fading of action texts, the turn countdown, the seat hit test and
// the avatars with their frames and flags.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core_app_manager.h"
#include "base/logging/call_guarded.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/avatars.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/window.h"
#include "services/settings.h"
#include "services/skinned/country_icons.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"
#include "utils/skinned/text_rules.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

// The seat texts and pictures are written into the drawing data first, and the scene draws from
// there when it exists. Texts and time bars also wait while the scene animates; avatar redraws do
// not. An action text takes the place of the nick and ages in the game data helper's per-seat
// entries until the action timer, a refresh or a status change removes it and restores the nick.
// The turn timer drives the countdown, moves the active seat to its time bank and ends the turn
// display. Seat indices come from the game state, while positions index the drawing data's seat
// records, so code that uses both has to convert between them.
constexpr std::uint32_t kBaseSeatsSittingOut = 0x1;
constexpr std::uint32_t kInHand = 0x2;
// Both bits together mean disconnected; one of them alone does not.
constexpr std::uint32_t kBaseSeatsDisconnectedBits = 0x20000000u | 0x100u;
constexpr std::uint32_t kReadyKnown = 0x2000000;
constexpr std::uint32_t kReady = 0x4000000;
constexpr std::uint32_t kUsesTimeBank = 0x40000000;
constexpr std::uint32_t kBaseSeatsAnonymousTable = 0x40;
// Tested against the table record's flags. The 0x100 in the disconnected mask above is a seat
// flag, so the equal values must not be mixed up.
constexpr std::uint32_t kBaseSeatsFastFoldTable = 0x100;
constexpr std::int32_t kRummyDiscard = 31;
constexpr std::int32_t kCheck = 2;

bool baseSeatsIsDisconnected(std::uint32_t flags)
{
    // Comparing with the whole mask is what demands both bits: flags of 0x100 alone give 0x100,
    // which differs from 0x20000100, so the seat counts as connected.
    return (flags & kBaseSeatsDisconnectedBits) == kBaseSeatsDisconnectedBits;
}

// Actions that also label the seat's bet.
bool labelsBet(std::int32_t action)
{
    // Consulted by showSeatAction only. An action missing here still shows its own text but leaves
    // the bet label as it was.
    switch (action)
    {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
    case 20: case 24: case 25: case 26: case 28:
        return true;
    default:
        return false;
    }
}

// Actions whose text stays for the rest of the hand.
bool staysDuringHand(std::int32_t action)
{
    // Consulted by refreshSeatActionText, where an unforced refresh keeps these texts as long as
    // the table state is not 0. The lifetime check in updateActionTexts does not look at this
    // list.
    switch (action)
    {
    case 1: case 4: case 5: case 6: case 7: case 14: case 17: case 25:
        return true;
    default:
        return false;
    }
}

std::uint32_t colourOf(const scl::CFontDescription& font)
{
    return font.color().rgba();
}

}  // namespace

CStringUtf8 ITableDialogBase::displayedName(const Poker::CClientSeat& seat) const
{
    // A line break in the name becomes a space, so the nick stays on one line. The initials drawn
    // on an avatar are taken from this same text.
    std::string name = Poker::utils::displayedPlayerName(seat.nk, seat.dn).c_str();
    std::replace(name.begin(), name.end(), '\n', ' ');
    return CStringUtf8(name.c_str());
}

void ITableDialogBase::restoreNick(std::int32_t seat)
{
    // Undoes the blanking done by showPlayerAction. A seat without a player gets an empty text, so
    // calling this for a seat that has just been vacated is fine.
    const CClientGameStateBase* state = drawnState();
    if (m_graphicsData == nullptr || state == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    m_graphicsData->setSeatText(ESeatText::Nick, seat, s.hasPlayer() ? displayedName(s) : CStringUtf8());
}

std::int64_t ITableDialogBase::smallestChipAmount() const
{
    // The result is the threshold below which a stack is shown as all-in or as no cash instead of
    // as an amount. A result of 1 means that only a stack of zero or less falls under it.
    if (m_gameData == nullptr)
        return 1;
    const CTableInfoPermanent& table = m_gameData->tableInfo();
    const CClientGameStateBase* state = drawnState();
    // The drawn state's game type wins over the table record's, which serves only while there is
    // no state.
    const std::int32_t gameType = state != nullptr ? state->gameType : table.m_gameType;
    // Tournament, fast-fold and Chinese tables count in single units, whatever the currency
    // displays.
    if (table.m_tour != 0 || (table.m_flags & kBaseSeatsFastFoldTable) != 0 ||
        Poker::CGameParameters::isChineseGame(gameType))
        return 1;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    if (model == nullptr)
        return 1;
    // The smallest amount the currency shows: 10 to the digits it leaves out.
    const Poker::CCurrencyInfo currency = model->currencies().currencyByMoneyType(table.m_moneyType);
    // An unknown currency, or one that shows all its digits, hides nothing, so the smallest unit
    // is already visible.
    if (currency.id() == 0 || currency.precShow() >= currency.prec())
        return 1;
    std::int64_t amount = 1;
    // With a precision of 2 and 0 digits shown the loop runs twice and gives 100, so a stack of 99
    // counts as nothing to show. The bound on amount ends the loop before a multiplication could
    // overflow.
    for (std::int32_t d = currency.precShow(); d < currency.prec() && amount <= INT64_MAX / 10; ++d)
        amount *= 10;
    return amount;
}

// ---- Action texts ----

void ITableDialogBase::showSeatAction(std::int32_t seat, std::int32_t action)
{
    if (m_graphicsData == nullptr)
        return;
    // Action 0 stands for no action and clears the text without a lookup in the action table.
    const CStringUtf8 text = action == 0 ? CStringUtf8() : ::PlayerAction.item(action).text;
    m_graphicsData->setSeatTextAndValue(ESeatCodedText::Action, seat, action, text);
    const CClientGameStateBase* state = drawnState();
    // An empty text ends here, so clearing an action leaves the bet label standing. The label is
    // removed separately, by refreshSeats with clearLabels or by updateSeatGraphics for an empty
    // seat.
    if (text.empty() || state == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    if ((s.flags & kBaseSeatsSittingOut) != 0 || baseSeatsIsDisconnected(s.flags))
        return;
    // A check by a player in the hand whose stack is below the smallest shown amount keeps its
    // action text but does not label the bet.
    if ((s.flags & kInHand) != 0 && s.cash < smallestChipAmount() && action == kCheck)
        return;
    if (labelsBet(action))
        m_graphicsData->setSeatTextAndValue(ESeatCodedText::ActionLabel, seat, action, text);
}

void ITableDialogBase::showPlayerAction(const CClientGameStateBase& state, const CAnimationEvent& event)
{
    (void)state;
    if (event.m_seatIdx == kNoSeat || m_gameData == nullptr)
        return;
    // Records the action in the helper and then shows it. The second member of the entry is the
    // text's age in milliseconds, so a new action on the same seat starts its lifetime again from
    // 0.
    auto show = [&](std::uint32_t seat, std::int32_t action) {
        CGameDataHelperBase::SeatActionText* entry = m_gameData->seatActionText(seat);
        if (entry == nullptr)
            return;
        *entry = {action, 0};
        // A discard is recorded but changes neither the action text nor the nick.
        if (action == kRummyDiscard)
            return;
        showSeatAction(static_cast<std::int32_t>(seat), action);
        // The nick is blanked while an action text stands; restoreNick has to follow whenever that
        // text is cleared for a seated player.
        if (action != 0 && m_graphicsData != nullptr)
            m_graphicsData->setSeatText(ESeatText::Nick, static_cast<std::int32_t>(seat), CStringUtf8());
    };
    // The event's own seat goes first, so a merged action for the same seat replaces it.
    show(event.m_seatIdx, event.m_action);
    // Merged actions: action, seat, funds, timed out.
    const std::vector<std::int64_t>& p = event.m_params;
    // Takes whole groups of four only: with 6 parameters the group at 0 is used and the last two
    // values are ignored. The funds and timed-out members are not read here.
    for (std::size_t i = 0; i + 4 <= p.size(); i += 4)
    {
        // The values are 64 bits wide, so both are checked before they are narrowed. Seats 0 to
        // 254 pass; a group outside the ranges is skipped and the following ones are still
        // handled.
        if (p[i + 1] >= 0 && p[i + 1] < 255 && p[i] >= INT32_MIN && p[i] <= INT32_MAX)
            show(static_cast<std::uint32_t>(p[i + 1]), static_cast<std::int32_t>(p[i]));
    }
    if (event.m_action == kRummyDiscard)
        return;
    startTableTimer(kActionTextsTimer, kActionTextsTickMs, true);
    // While this is set, updateSeatStatus leaves the action texts to the timer and does not clear
    // them itself.
    m_actionTextsActive = true;
    // One sound is played for the event's main action; the merged actions add none.
    if (getSound())
        playTableActionSound(event.m_action);
}

bool ITableDialogBase::refreshSeatActionText(const CClientGameStateBase& state, std::int32_t seat, bool force)
{
    // With animation switched off nothing is cleared here, not even by a forced refresh.
    if (!getAnimation() || m_gameData == nullptr || seat < 0)
        return false;
    CGameDataHelperBase::SeatActionText* entry = m_gameData->seatActionText(static_cast<std::uint32_t>(seat));
    if (entry == nullptr || entry->first == 0)
        return false;
    // In table state 0 every action text may go. In other states an unforced refresh spares the
    // actions that stay during the hand.
    if (!force && state.tableState != 0 && staysDuringHand(entry->first))
        return false;
    *entry = {0, 0};
    // The entry is reset before the text is cleared and the nick restored, so the helper and the
    // drawing data agree by the time the scene draws the seat.
    showSeatAction(seat, 0);
    restoreNick(seat);
    if (m_scene != nullptr && !sceneAnimating())
        m_scene->drawSeatTexts(seat, true);
    // True means that a text was removed, which refreshSeats uses to decide on one redraw at the
    // end.
    return true;
}

void ITableDialogBase::updateActionTexts()
{
    // Nothing is left to age, so the timer must not keep running.
    if (m_gameData == nullptr || m_gameData->seatActionTexts().empty())
    {
        stopTableTimer(kActionTextsTimer);
        m_actionTextsActive = false;
    }
    else
    {
        bool goOn = false;
        std::vector<CGameDataHelperBase::SeatActionText>& entries = m_gameData->seatActionTexts();
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            if (entries[i].first == 0)
                continue;
            // The age grows by the tick length and not by a measured time, so the timer must run
            // at kActionTextsTickMs for the lifetime to be right. The text goes on the first tick
            // at which its age reaches kActionTextLifeMs.
            entries[i].second += kActionTextsTickMs;
            if (entries[i].second < kActionTextLifeMs)
            {
                goOn = true;
                continue;
            }
            const std::int32_t seat = static_cast<std::int32_t>(i);
            entries[i] = {0, 0};
            showSeatAction(seat, 0);
            restoreNick(seat);
            if (m_scene != nullptr && !sceneAnimating())
                m_scene->drawSeatTexts(seat, true);
        }
        // goOn is set by any text still within its lifetime, so the timer stops in the same tick
        // that removes the last one. The next showPlayerAction starts it again.
        if (!goOn)
        {
            stopTableTimer(kActionTextsTimer);
            m_actionTextsActive = false;
        }
    }
    // Runs on every tick, including one in which no text expired.
    if (m_scene != nullptr && !sceneAnimating())
        m_scene->drawAllSeatActions(false);
}

void ITableDialogBase::refreshSeats(bool force, bool clearLabels)
{
    if (m_gameData == nullptr || m_graphicsData == nullptr)
        return;
    std::shared_ptr<CClientGameStateBase> copy;
    const CClientGameStateBase* drawn = drawnState();
    // A live table reads a fresh state from the helper. A replay, or a live table whose load
    // fails, works on a clone of the drawn state, so the loop below goes over a copy it holds
    // itself.
    if (m_gameData->isReplay() || !m_gameData->loadGameState(copy) || copy == nullptr)
        copy = drawn != nullptr ? drawn->clone() : nullptr;
    if (copy == nullptr)
        return;
    // Without force, the refresh is limited to table states 0 and 1; in any other state texts and
    // labels stay untouched.
    if (!force && copy->tableState != 0 && copy->tableState != 1)
        return;
    bool cleared = false;
    for (std::size_t i = 0; i < copy->seats.size(); ++i)
    {
        const std::int32_t seat = static_cast<std::int32_t>(i);
        // The call stands left of the operator on purpose: with the operands swapped,
        // short-circuiting would skip the remaining seats once one had been cleared.
        cleared = refreshSeatActionText(*copy, seat, force) || cleared;
        if (clearLabels && m_graphicsData->seatCodedText(ESeatCodedText::ActionLabel, seat).code != 0)
        {
            m_graphicsData->setSeatTextAndValue(ESeatCodedText::ActionLabel, seat, 0, CStringUtf8());
            cleared = true;
        }
    }
    if (cleared && m_scene != nullptr && !sceneAnimating())
        m_scene->drawAllSeatActions(true);
}

// ---- Seat texts read from the state ----

void ITableDialogBase::updateSeatStatus(std::int32_t seat)
{
    const CClientGameStateBase* state = drawnState();
    if (m_graphicsData == nullptr || state == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    IPokerDialog* dialog = tableDialog();
    auto skinText = [dialog](const char* key) { return dialog != nullptr ? dialog->getString(key) : CStringUtf8(); };
    CTableGraphicsDataBase& data = *m_graphicsData;
    CStringUtf8 status;
    // Absence takes precedence over readiness and actions: the action text gives way to the nick,
    // and the reason appears as the status.
    if (baseSeatsIsDisconnected(s.flags) || (s.flags & kBaseSeatsSittingOut) != 0)
    {
        data.setSeatTextAndValue(ESeatCodedText::Action, seat, 0, CStringUtf8());
        restoreNick(seat);
        // The disconnected text is used at tournament tables only. Elsewhere a disconnected player
        // is shown as sitting out.
        status = baseSeatsIsDisconnected(s.flags) && m_gameData->isTournamentTable()
                     ? skinText("dlg.table.tablegraphics.player.disconnected-text")
                     : skinText("dlg.table.tablegraphics.player.sitting-out-text");
    }
    else if ((s.flags & kReadyKnown) != 0)
    {
        // The ready bit counts only when the ready-known bit is set. Without that bit the seat
        // falls through to the last branch and shows no status.
        status = (s.flags & kReady) != 0 ? skinText("dlg.table.tablegraphics.player.ready-to-play")
                                         : skinText("dlg.table.tablegraphics.player.not-ready-to-play");
    }
    else
    {
        CGameDataHelperBase::SeatActionText* entry = m_gameData->seatActionText(static_cast<std::uint32_t>(seat));
        // Clears an action text that no running timer would remove. The active seat is spared, and
        // so is every seat while the timer still ages the texts.
        if (!m_actionTextsActive && entry != nullptr && entry->first != 0 &&
            static_cast<std::uint32_t>(seat) != state->activeIdx)
        {
            *entry = {0, 0};
            showSeatAction(seat, 0);
            restoreNick(seat);
        }
    }
    // Also reached with an empty status, which removes a text left from an earlier state.
    data.setSeatText(ESeatText::Status, seat, status);
}

void ITableDialogBase::updateSeatGraphics(std::int32_t seat, const CClientSeat& seatRecord, bool isClientSeat,
                                          const CSeatGraphicsData& seatGraphics,
                                          const CSeatTemplateGraphicsData& seatTemplate)
{
    (void)seatGraphics;
    // Only the drawing data is filled here; the caller has to see to the redraw.
    if (m_graphicsData == nullptr || m_gameData == nullptr)
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    const CGameDataHelperBase& helper = *m_gameData;
    const CTableInfoPermanent& table = helper.tableInfo();
    const CSeatTemplateVariant& variant = isClientSeat ? seatTemplate.own : seatTemplate.others;
    const CClientGameStateBase* state = drawnState();
    const std::int32_t gameType = state != nullptr ? state->gameType : table.m_gameType;
    IPokerDialog* dialog = tableDialog();
    if (seatRecord.hasPlayer())
    {
        const std::int64_t stack = seatRecord.cash;
        // The same threshold as for the bet label, so an amount that would be displayed as zero is
        // replaced by the all-in or no-cash text.
        if (stack >= smallestChipAmount())
        {
            data.setSeatColouredText(ESeatColouredText::Money, seat,
                                     formatTableFunds(stack, table, helper.bigBlind(), true));
            data.setSeatTextColour(ESeatColouredText::Money, seat, colourOf(variant.moneyTextFont));
            const std::int64_t big = helper.bigBlind();
            // The check for a big blind above 0 also protects the division below.
            if (CGameParameters::isBlindsGame(gameType) && helper.isTournamentTable() && big > 0 &&
                !isFundsInBigBlindsApplicable(table))
            {
                // Halves away from zero: 2.5 big blinds show as 3.
                const double blinds = std::round(static_cast<double>(stack) / static_cast<double>(big));
                // The cast to an integer keeps decimals out of the text: 1500 chips at a big blind
                // of 600 give 2.5, rounded to 3 and written as 3 rather than 3.000000.
                const std::string number = std::to_string(static_cast<long long>(blinds));
                CStringUtf8 text(number.c_str());
                CStringUtf8 format;
                // A skin without this string shows the bare number.
                if (dialog != nullptr && dialog->findString("dlg.table.stack-in-blinds", format))
                {
                    std::string t = format.c_str();
                    const std::size_t at = t.find("%1");
                    // Only the first placeholder is replaced: a format of "%1 BB" with 3 gives "3
                    // BB". A format without the placeholder is shown as it stands.
                    if (at != std::string::npos)
                        t.replace(at, 2, number);
                    text = CStringUtf8(t.c_str());
                }
                data.setSeatColouredText(ESeatColouredText::StackInBlinds, seat, text);
                data.setSeatTextColour(ESeatColouredText::StackInBlinds, seat,
                                       colourOf(variant.playerStackInBlindsFont));
            }
        }
        else
        {
            // Nothing left while in the hand means all-in; outside the hand it means no cash.
            // Chinese games have no all-in, so they take the no-cash text in both cases.
            const bool allIn =
                !Poker::CGameParameters::isChineseGame(gameType) && (seatRecord.flags & kInHand) != 0;
            if (dialog != nullptr)
                data.setSeatColouredText(ESeatColouredText::Money, seat,
                                         allIn ? data.allInText(*dialog) : data.noCashText(*dialog));
            data.setSeatTextColour(ESeatColouredText::Money, seat, allIn ? data.allInTextColor : data.noCashTextColor);
            data.setSeatColouredText(ESeatColouredText::StackInBlinds, seat, CStringUtf8());
            data.setSeatTextColour(ESeatColouredText::StackInBlinds, seat, 0);
        }
        // A player without a bounty gets an empty text, which removes one shown for the seat's
        // previous player.
        data.setSeatText(ESeatText::Bounty, seat,
                         helper.hasBounty(seatRecord.id) ? helper.bountyText(seatRecord.id) : CStringUtf8());
        if (Poker::CGameParameters::isChineseGame(gameType))
        {
            data.setSeatColouredText(ESeatColouredText::ChineseScore, seat,
                                     CStringUtf8(std::to_string(seatRecord.points).c_str()));
            data.setSeatTextColour(ESeatColouredText::ChineseScore, seat, colourOf(variant.moneyTextFont));
        }
        return;
    }
    // From here on the seat is empty, and what its last player left in these texts is cleared.
    data.setSeatColouredText(ESeatColouredText::Money, seat, CStringUtf8());
    data.setSeatColouredText(ESeatColouredText::StackInBlinds, seat, CStringUtf8());
    data.setSeatTextColour(ESeatColouredText::StackInBlinds, seat, 0);
    data.setSeatText(ESeatText::Bounty, seat, CStringUtf8());
    // The helper's entry is reset together with the text; otherwise the action timer would go on
    // ageing an action of a player who has left.
    if (CGameDataHelperBase::SeatActionText* entry = m_gameData->seatActionText(static_cast<std::uint32_t>(seat));
        entry != nullptr && entry->first != 0)
    {
        *entry = {0, 0};
        showSeatAction(seat, 0);
    }
    data.setSeatTextAndValue(ESeatCodedText::ActionLabel, seat, 0, CStringUtf8());
    if (Poker::CGameParameters::isChineseGame(gameType))
        data.setSeatColouredText(ESeatColouredText::ChineseScore, seat, CStringUtf8());
}

// ---- Turn countdown ----

void ITableDialogBase::onTurnTimerTick()
{
    if (m_gameData == nullptr || m_graphicsData == nullptr)
        return;
    CGameDataHelperBase& helper = *m_gameData;
    // Has to come before the remaining time is read below, which would otherwise be the value of
    // an earlier tick.
    helper.updateTurnCountdown();
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    const std::int32_t remaining = helper.remainingTurnMs(*state, kNoSeat);
    // The application is told the remaining time only while it is the client's own turn.
    if (m_app != nullptr && state->activeIdx != kNoSeat && helper.isClientSeat(state->activeIdx))
        m_app->setTableTurnTime(tableId(), remaining);
    // The active index can name no seat, so everything that indexes the seats with it depends on
    // this check.
    const bool activeValid = state->activeIdx < state->seats.size();
    // Time has run out, but the state has a time bank and the active seat may use it, so the turn
    // continues instead of ending.
    if (remaining <= 0 && state->secTimeBank != 0 && activeValid &&
        (state->seats[state->activeIdx].flags & kUsesTimeBank) != 0)
    {
        // The seat goes on with its time bank.
        helper.makeGameStateUnique()->startTimeBank();
        // The state that follows the current step gets the time bank too, so moving on to it does
        // not drop the time bank again.
        if (helper.stepStateAfter() != nullptr)
            helper.makeStepEndUnique()->startTimeBank();
        onDrawingGameStateChanged(false);
        // Leaves before the block below, which would stop the timers and report the turn as over.
        return;
    }
    if (remaining <= 0)
    {
        // Both turn timers stop and the countdown is set to zero before onTurnTimeOver runs, so
        // the handler finds the turn already finished.
        stopTableTimer(kTurnTimer);
        stopTableTimer(kTimeBarTimer);
        m_graphicsData->timeBarShown = false;
        helper.setTurnRemainingMs(0);
        helper.startTurnClock();
        helper.setTurnDurationMs(0);
        onTurnTimeOver();
    }
    // The countdown and the end of the turn above do not depend on the scene; only the drawing
    // below is skipped.
    if (m_scene == nullptr || sceneAnimating())
        return;
    if (remaining > 0)
    {
        // Flips on each tick, so the active seat's images alternate between two looks while time
        // remains.
        m_graphicsData->timeBarShown = !m_graphicsData->timeBarShown;
        if (activeValid)
            m_scene->drawSeatImages(static_cast<int>(state->activeIdx), true);
    }
    // When the turn is over, or no valid seat is active, all seats are redrawn so that none keeps
    // the look of the active one.
    if (remaining <= 0 || !activeValid)
        m_scene->drawAllSeatImages(true);
    m_scene->drawSeatTimeBars();
    m_scene->drawCommonTimeBar();
}

void ITableDialogBase::onTimeBarTick()
{
    if (m_gameData == nullptr)
        return;
    // Refreshes the countdown for the bars only. The switch to the time bank and the end of the
    // turn are left to onTurnTimerTick.
    m_gameData->updateTurnCountdown();
    if (m_scene != nullptr && !sceneAnimating())
    {
        m_scene->drawSeatTimeBars();
        m_scene->drawCommonTimeBar();
    }
}

// ---- Hit tests ----

std::uint32_t ITableDialogBase::seatAtPoint(QPoint point) const
{
    // The result is a position in the drawing data, not a seat index of the state; kNoSeat means
    // that nothing was hit. Positions are tried in ascending order, so where seats overlap the
    // lower one wins.
    if (m_scene == nullptr || m_graphicsData == nullptr)
        return kNoSeat;
    const QPoint p = m_scene->mapFromDialog(point);
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return kNoSeat;
    const CTableGraphicsDataBase& data = *m_graphicsData;
    const bool clientSeated = state->clientIdx != kNoSeat;
    // The smaller of the two counts bounds the loop, so a seat count larger than the list of
    // records cannot lead past its end.
    const std::int32_t positions = std::min<std::int32_t>(data.seatCount(), static_cast<std::int32_t>(data.seats.size()));
    for (std::int32_t position = 0; position < positions; ++position)
    {
        const std::int32_t seat = data.viewSeatIndex(position);
        if (seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
            continue;
        const CSeatGraphicsData& record = data.seats[static_cast<std::size_t>(position)];
        const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
        if (s.hasPlayer())
        {
            const CSeatPlaceVariant& places =
                static_cast<std::uint32_t>(seat) == state->clientIdx ? record.own : record.others;
            // Any of three areas counts as the seat: its own rectangle, the avatar and the hidden
            // cards. Places that the skin leaves null are passed over.
            for (const scl::CPosition* rect : {static_cast<const scl::CPosition*>(&record), &places.avatar,
                                               &places.hiddenCards})
                if (!rect->isNull() && rect->contains(p))
                    return static_cast<std::uint32_t>(position);
            continue;
        }
        const CSeatTemplateGraphicsData& tpl = data.seatTemplate(record.templateId);
        const scl::CImage& bg = clientSeated ? tpl.emptySeatAlt : tpl.emptySeat;
        // The clickable area of an empty seat is its picture placed at the record's corner: a
        // record at (100, 50) with an 80 by 60 picture covers 80 by 60 from that point. Without a
        // picture the record's own rectangle is used.
        const scl::CPosition emptySeat =
            bg.isNull() ? static_cast<const scl::CPosition&>(record)
                        : scl::CPosition(record.left(), record.top(), bg.width(), bg.height());
        if (!emptySeat.isNull() && emptySeat.contains(p))
            return static_cast<std::uint32_t>(position);
        const scl::CGraphicsText& label = clientSeated ? tpl.emptySeatTextAlt : tpl.emptySeatText;
        const scl::CPosition& lp = label.currentPosition;
        // The label's place is relative to the seat, so it is moved by the record's corner: a
        // label at (10, 20) in a seat at (100, 50) is tested at (110, 70).
        const scl::CPosition labelRect(record.left() + lp.left(), record.top() + lp.top(), lp.width, lp.height);
        if (labelRect.width > 0 && labelRect.height > 0 && labelRect.contains(p))
            return static_cast<std::uint32_t>(position);
    }
    return kNoSeat;
}

QPoint ITableDialogBase::sceneToTablePoint(QPoint point) const
{
    if (m_scene == nullptr)
        return point;
    // Two conversions: from dialog to scene, then relative to the table background's corner. A
    // scene point (300, 200) with the background at (20, 40) gives (280, 160). Without drawing
    // data the scene point is returned.
    const QPoint p = m_scene->mapFromDialog(point);
    if (m_graphicsData == nullptr)
        return p;
    const scl::CImageWithPoint& background = m_graphicsData->tableImages[0];
    return QPoint(p.x() - background.x, p.y() - background.y);
}

// ---- Avatars ----

void ITableDialogBase::applyAvatarFrame(scl::CImage& image, bool isClientSeat, std::int32_t seat) const
{
    if (m_graphicsData == nullptr)
        return;
    const CSeatGraphicsData* record = m_graphicsData->seatRecordOf(seat);
    if (record == nullptr)
        return;
    const CSeatTemplateGraphicsData& tpl = m_graphicsData->seatTemplate(record->templateId);
    const scl::CImage& frame = isClientSeat ? tpl.own.avatarFrame : tpl.others.avatarFrame;
    // A skin without a frame, or a missing avatar, leaves the image as it is.
    if (frame.isNull() || image.isNull())
        return;
    // The result is composed into a separate image because the source is still being read, and it
    // replaces the avatar afterwards.
    scl::CImage framed;
    image.compose(frame, framed);
    image = framed;
}

bool ITableDialogBase::drawSeatFlag(std::int32_t seat, scl::CImage& image) const
{
    // False tells the caller that nothing was drawn, so it can drop its blank canvas.
    if (!getDisplayFlagOnAvatar() || m_countryIcons == nullptr || m_gameData == nullptr)
        return false;
    const CClientGameStateBase* state = drawnState();
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    IPokerDialog* dialog = tableDialog();
    if (state == nullptr || model == nullptr || dialog == nullptr || seat < 0 ||
        static_cast<std::size_t>(seat) >= state->seats.size())
        return false;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const Poker::CCountryInfo country = model->countries().getCountryInfo(s.playerCountryId);
    const std::shared_ptr<scl::CImage> icon = m_countryIcons->getIcon(country.m_isoCode);
    if (icon == nullptr || icon->isNull())
        return false;
    const bool own = static_cast<std::uint32_t>(seat) == state->clientIdx;
    // The skin node gives the flag's place by avatar size, with a separate entry for the client's
    // own seat: a skin node "table" leads to "table/tablegraphics/avatars/own-avatar-min-size"
    // there.
    const CStringUtf8 path = CStringUtf8((std::string(dialog->getSkinNodeName().c_str()) + "/tablegraphics/avatars/" +
                                          (own ? "own-avatar-min-size" : "avatar-min-size"))
                                             .c_str());
    drawAvatarFlag(image, *icon, path, dialog->getResLoader());
    return true;
}

void ITableDialogBase::fillAvatar(std::int32_t seat, const CClientSeat& s, bool hidingRules, scl::CImage& avatar)
{
    IPokerDialog* dialog = tableDialog();
    if (dialog == nullptr || m_gameData == nullptr)
        return;
    CResLoader& skin = dialog->getResLoader();
    const bool own = m_gameData->isClientSeat(static_cast<std::uint32_t>(seat));
    bool hidden = false;
    if (hidingRules)
    {
        Poker::cc::CSettings settings;
        // Any one of the three conditions hides the picture: the user's setting, an anonymous
        // table, or the choice made for this player. The client's own seat is exempt from the
        // table's rule only.
        hidden = settings.getBool("HideAvatars", false) ||
                 ((m_gameData->tableInfo().m_flags & kBaseSeatsAnonymousTable) != 0 && !own) ||
                 masterOptions().isPlayerAvatarHidden(s.id);
    }
    // A picture that cannot be had, or a skin without avatars, gives the default avatar or none;
    // nothing is reported.
    try
    {
        bool initials = true;
        // A hidden picture is replaced by the default avatar. The initials stay on unless the
        // player's own picture was loaded, so they mark default and failed pictures alike.
        if (!hidden && s.avt != 0)
            initials = !loadPlayerAvatar(s.avt, avatar, skin);
        else
            loadDefaultAvatar(avatar, skin);
        const CStringUtf8 node =
            CStringUtf8((std::string(dialog->getSkinNodeName().c_str()) + "/tablegraphics").c_str());
        // The order matters: the picture is fitted to the skin's size before the frame is laid
        // over it, and the initials come last so the frame does not cover them.
        if (!avatar.isNull())
            fitAvatarToSkin(avatar, own, node, skin);
        applyAvatarFrame(avatar, own, seat);
        if (initials && !avatar.isNull())
            drawNickAbbreviation(avatar, displayedName(s), node, skin);
    }
    catch (const std::exception&)
    {
        // A picture obtained before the failure is kept, even if its frame or initials are
        // missing.
        if (avatar.isNull())
            avatar = scl::CImage();
    }
}

void ITableDialogBase::fillFlag(std::int32_t seat, const scl::CImage& avatar, scl::CImage& flag) const
{
    flag = scl::CImage();
    if (!getDisplayFlagOnAvatar() || avatar.isNull())
        return;
    // The flag is drawn on a canvas of the avatar's size and kept apart from the avatar, so the
    // two line up when drawn at the same place.
    scl::CImage canvas(avatar.width(), avatar.height());
    try
    {
        // The canvas is replaced by a null image, since a blank one would still count as a
        // picture.
        if (!drawSeatFlag(seat, canvas))
            canvas = scl::CImage();
    }
    catch (const std::exception&)
    {
        // A skin without the flag's place draws no flag.
        canvas = scl::CImage();
    }
    flag = canvas;
}

void ITableDialogBase::updateSeatAvatar(std::int32_t seat, bool redraw)
{
    const CClientGameStateBase* state = drawnState();
    if (m_graphicsData == nullptr || state == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    // The records are ordered by position, so the seat index has to be converted; a seat that is
    // not drawn gives no usable position.
    const std::int32_t position = m_graphicsData->drawnPosition(seat);
    if (position < 0 || static_cast<std::size_t>(position) >= m_graphicsData->seats.size())
        return;
    CSeatGraphicsData& record = m_graphicsData->seats[static_cast<std::size_t>(position)];
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    if (s.hasPlayer())
    {
        scl::CImage avatar;
        fillAvatar(seat, s, true, avatar);
        scl::CImage flag;
        fillFlag(seat, avatar, flag);
        record.pictureA = avatar;
        record.pictureB = flag;
    }
    else
    {
        // Both pictures are dropped, so an empty seat does not keep the last player's avatar or
        // flag.
        record.pictureA = scl::CImage();
        record.pictureB = scl::CImage();
    }
    if (redraw && m_scene != nullptr)
        m_scene->drawAllSeatAvatars(true);
}

void ITableDialogBase::updateAllSeatAvatars(bool relayout)
{
    IPokerDialog* dialog = tableDialog();
    Poker::scl::IWindow* window = tableWindow();
    // Decided once, so that the size update before the loop and the relayout after it either both
    // run or both do not.
    const bool layout = relayout && dialog != nullptr && window != nullptr && window->isValid();
    if (layout)
        dialog->updateScreenSizes(window);
    // Redrawing is off for the single seats, because one redraw per seat would repeat the drawing
    // of all avatars.
    if (const CClientGameStateBase* state = drawnState())
        for (std::size_t i = 0; i < state->seats.size(); ++i)
            updateSeatAvatar(static_cast<std::int32_t>(i), false);
    if (layout)
        dialog->relayout(window);
}

void ITableDialogBase::onAvatarLoaded(std::uint32_t playerId)
{
    const CClientGameStateBase* state = drawnState();
    IPokerDialog* dialog = tableDialog();
    Poker::scl::IWindow* window = tableWindow();
    if (state == nullptr || m_graphicsData == nullptr)
        return;
    for (std::size_t i = 0; i < state->seats.size(); ++i)
    {
        const CClientSeat& s = state->seats[i];
        // The argument is matched against the seat's avt, not its id. The loop continues after a
        // match, so every seat using that picture is updated.
        if (!s.hasPlayer() || s.avt != playerId)
            continue;
        const std::int32_t seat = static_cast<std::int32_t>(i);
        const std::int32_t position = m_graphicsData->drawnPosition(seat);
        if (position < 0 || static_cast<std::size_t>(position) >= m_graphicsData->seats.size())
            continue;
        // The screen sizes are brought up to date before the avatar is fitted, and the relayout
        // follows once the pictures are in the record.
        if (dialog != nullptr && window != nullptr && window->isValid())
            dialog->updateScreenSizes(window);
        CSeatGraphicsData& record = m_graphicsData->seats[static_cast<std::size_t>(position)];
        scl::CImage avatar;
        fillAvatar(seat, s, false, avatar);
        scl::CImage flag;
        fillFlag(seat, avatar, flag);
        record.pictureA = avatar;
        record.pictureB = flag;
        if (dialog != nullptr && window != nullptr && window->isValid())
            dialog->relayout(window);
        if (m_scene != nullptr)
            m_scene->drawAllSeatAvatars(true);
    }
}

void ITableDialogBase::reloadSeatAvatar(std::int32_t seat, bool notify)
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    IPokerDialog* dialog = tableDialog();
    Poker::scl::IWindow* window = tableWindow();
    const bool layout = dialog != nullptr && window != nullptr && window->isValid();
    if (layout)
        dialog->updateScreenSizes(window);
    updateSeatAvatar(seat, true);
    if (layout)
        dialog->relayout(window);
    // The state is fetched again because the update and relayout above may have replaced it; the
    // earlier pointer and its bounds check no longer count.
    state = drawnState();
    if (m_gameData == nullptr || m_gameData->isReplay() || state == nullptr ||
        static_cast<std::size_t>(seat) >= state->seats.size())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    if (!s.hasPlayer())
        return;
    // At an anonymous table the pictures of other players are not requested: the id becomes 0 and
    // the method ends before the request.
    const bool hiddenByTable = (m_gameData->tableInfo().m_flags & kBaseSeatsAnonymousTable) != 0 &&
                               !m_gameData->isClientSeat(static_cast<std::uint32_t>(seat));
    const std::uint32_t avatarId = hiddenByTable ? 0 : s.avt;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    if (avatarId == 0 || model == nullptr)
        return;
    // The request goes through the data model's notification queue, which takes ownership of the
    // note. It carries the avatar id as its object and the notify choice as 1 or 0.
    auto note = std::make_unique<Poker::cdm::CNotification>(kAvatarRequestNotification);
    note->setObjectId(avatarId);
    note->setIntParam(notify ? 1 : 0);
    model->notifications().push(std::move(note));
}

}  // namespace Poker::gui
