// The tournament block of a table window: the level, the blinds of this level and the next, the
// level, break, play and late registration countdowns, the player's rebuy and add-on state and the
// prize-sharing labels.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_info_text_builder.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The tournament's flag bits the block reads.
constexpr std::uint32_t kLateRegistrationFlag = 0x200;
constexpr std::uint32_t kRebuyFlag = 0x1000;
constexpr std::uint32_t kTournamentDoubleRebuyFlag = 0x2000;
constexpr std::uint32_t kAddonFlag = 0x4000;
// The seat's flag of a player ready to share the prize, and of a seat that cannot share.
constexpr std::uint32_t kReadyToShareSeatFlag = 0x08000000;
constexpr std::uint32_t kNoShareSeatFlag = 0x1;
// Countdowns show from five minutes before their end.
constexpr std::int32_t kCountdownWindowSeconds = 300;
// The level labels carry seconds, hence one tick a second. The status timer needs no more than one
// tick a minute.
constexpr std::int32_t kLevelLabelsMs = 1000;
constexpr std::int32_t kTournamentStatusMs = 60000;

// The view does not own its characters, so the string has to outlive it.
std::string_view tournamentViewOf(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

// Takes at most three arguments and ignores further ones. The views point into the caller's
// temporary strings, which live until the call ends, and the result is a string of its own.
CStringUtf8 fill(const CStringUtf8& format, std::initializer_list<CStringUtf8> args)
{
    std::string_view views[3];
    std::size_t n = 0;
    for (const CStringUtf8& arg : args)
        if (n < 3)
            views[n++] = tournamentViewOf(arg);
    return zad::base::substituteArgs(format, views, n);
}

// Uses the fixed type 'T', whereas the shared prize is written in the tournament's own money type.
CStringUtf8 tournamentChips(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

// Returns null for a control whose window is absent or no longer valid. The helpers below go
// through it, so labels missing from a skin are passed over without a check at the call.
Poker::scl::IWindow* liveWindow(Poker::scl::CControlBitmap* control)
{
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
    return window != nullptr && window->isValid() ? window : nullptr;
}

void tournamentSetShown(Poker::scl::CControlBitmap* control, bool shown)
{
    if (Poker::scl::IWindow* window = liveWindow(control))
        window->setVisible(shown);
}

bool tournamentIsShown(Poker::scl::CControlBitmap* control)
{
    Poker::scl::IWindow* window = liveWindow(control);
    return window != nullptr && !window->isHidden();
}

// The break's title stands beside a bare time only. Within five minutes of the break its value
// is the whole countdown text ("Break in 1m 16s"), the text its title reads without the time:
// the two side by side read "Break in Break in 1m 16s". Nor does the title stand alone once its
// value is hidden.
void tournamentFollowBreakValue(Poker::scl::CControlBitmap* title, Poker::scl::CControlBitmap* value)
{
    Poker::scl::IWindow* titleWindow = liveWindow(title);
    Poker::scl::IWindow* valueWindow = liveWindow(value);
    if (titleWindow == nullptr || valueWindow == nullptr || titleWindow->isHidden())
        return;
    CStringUtf8 titleText;
    CStringUtf8 valueText;
    titleWindow->getText(titleText);
    valueWindow->getText(valueText);
    const std::string_view caption(titleText.c_str(), titleText.size());
    const std::string_view shown(valueText.c_str(), valueText.size());
    // An empty caption must be excluded, because every text begins with an empty one and the title
    // would count as carried. A value shorter than the caption simply compares as different.
    const bool carried = !caption.empty() && shown.substr(0, caption.size()) == caption;
    // This step only hides. The title comes back when updateLevelLabels shows it again during a
    // running level with a break ahead.
    if (valueWindow->isHidden() || carried)
        titleWindow->setVisible(false);
}

void setLabel(Poker::scl::IStatic* label, const CStringUtf8& text)
{
    if (Poker::scl::IWindow* window = liveWindow(label))
    {
        // Amounts and counts only, but a skin text may look like markup: shown as it stands.
        label->setPlainTextOnly(true);
        window->setText(text);
    }
}

// The comparisons are strict, so areas that merely touch do not count: one ending at 100 and
// another starting at 100 share no point here.
bool intersects(const Poker::scl::CPosition& a, const Poker::scl::CPosition& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

const Poker::gui::CSkinLS& dialogSkin(const Poker::gui::IPokerDialog& dialog)
{
    return dialog;
}

}  // namespace

// Decides the wording in tournamentStakesText both with and without an ante, so a letter added
// here changes both texts.
bool isChineseGameType(std::int32_t gameType)
{
    switch (gameType)
    {
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'N':
        case 'U':
            return true;
        default:
            return false;
    }
}

// The ante is tested first, then the game type. Stakes of 100, 200 and 25 read as blinds with all
// three amounts. With an ante of 0 the same game shows 100 and 200, and a game of type 'K' shows
// just 100. An ante type 'D' matters only while the ante is above zero.
CStringUtf8 tournamentStakesText(const Poker::gui::CSkinLS& skin, std::int32_t gameType, std::int32_t anteType,
                                 const CLevelStakes& stakes)
{
    const bool chinese = isChineseGameType(gameType);
    const CStringUtf8 first = tournamentChips(stakes.first);
    if (stakes.ante > 0)
    {
        const CStringUtf8 ante = tournamentChips(stakes.ante);
        // Formats in two steps: the unit cost becomes a text of its own, which is then the first
        // argument of the text with the ante.
        if (chinese)
            return fill(skin.getString("common-string.tournament.unit-cost-ante-fmt"),
                        {fill(skin.getString("common-string.table-stakes-chinese-fmt-ext"), {first}), ante});
        if (anteType == 'D' || gameType == 'K')
            return fill(skin.getString("common-string.tournament.stakes-ante-only-fmt"), {first, ante});
        return fill(skin.getString("common-string.tournament.blinds-fmt"), {first, tournamentChips(stakes.second), ante});
    }
    if (chinese)
        return fill(skin.getString("common-string.table-stakes-chinese-fmt-ext"), {first});
    if (gameType == 'K')
        return fill(skin.getString("common-string.tournament.stakes-ante-only-no-ante-fmt"), {first});
    return fill(skin.getString("common-string.tournament.blinds-no-ante-fmt"), {first, tournamentChips(stakes.second)});
}

// With a stamp of 1000 and 600 seconds to run, the result is 510 at time 1090, the full 600 at
// time 990 and 0 at time 1700. The answer comes from the stamp and not from counting ticks, so a
// late or lost tick causes no drift.
std::int32_t stateSecondsLeft(std::int64_t stamp, std::int64_t seconds, std::int64_t now)
{
    // A stamp ahead of this clock has not started counting yet.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - stamp);
    // The length is brought into the range of a 32-bit value first, which makes the final cast
    // lossless. A negative length counts as 0.
    const std::int64_t left = std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()) - elapsed;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, left));
}

// Brings the timer into the wanted state and does nothing if it is there already. Starting a
// running timer again on each tick would keep pushing its next tick back.
template <typename B>
void CTableDialogCommonImpl<B>::keepTableTimer(std::int32_t id, std::int32_t ms, bool run)
{
    const Poker::scl::CTimer* timer = this->timer(id);
    const bool running = timer != nullptr && timer->isRunning();
    if (run && !running)
        this->startTableTimer(id, ms, true);
    else if (!run && timer != nullptr)
        this->stopTableTimer(id);
}

// One pass over the block: it sets the timer, writes the texts, sets what is visible and then
// hands over to the play, break, rebuy and prize methods. A table outside a tournament skips all
// that and only has its information text rebuilt.
template <typename B>
void CTableDialogCommonImpl<B>::updateLevelLabels()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const std::uint32_t tour = helper->tableInfo().m_tour;
    if (tour != 0 && model != nullptr)
    {
        const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tour);
        const Poker::cdm::CTournamentStateBlock block = model->tournaments().getTournamentStateBlock(tour);
        const Poker::CClientGameStateBase* state = helper->gameState().get();
        // A table without a state yet counts as not paused, so its level countdown can already
        // run.
        const std::int32_t pause = state != nullptr ? state->tablePauseType : Poker::CClientGameStateBase::kNoPause;
        const bool countdown = block.level != -1 && pause == Poker::CClientGameStateBase::kNoPause &&
                               (tournament.m_state == 'S' || tournament.m_state == 'R');
        // Once nothing counts down the timer stops itself here, and a later call of this method
        // from elsewhere has to start it again.
        keepTableTimer(kLevelLabelsTimer, kLevelLabelsMs, countdown);

        const std::int64_t now = zad::base::clock::utcNowSeconds();
        const std::int32_t gameType = helper->gameParameters().gameType();
        const std::int32_t anteType = helper->tableInfo().m_gameAnteType;
        // The stored level starts at 0, so level 4 is shown as 5. The value -1, which means no
        // level, is shown as 0. The sum is done in 64 bits to rule out an overflow.
        setLabel(m_lblLevel.get(), CStringUtf8(std::to_string(std::max<std::int64_t>(0, std::int64_t{block.level} + 1)).c_str()));
        const CStringUtf8 next = tournamentStakesText(
            *this, gameType, anteType, CLevelStakes{block.nextBlind, block.nextBigBlind, block.nextAnte});
        setLabel(m_lblCurBlind.get(),
                 tournamentStakesText(dialogSkin(*this), gameType, anteType,
                                      CLevelStakes{block.currentBlind, block.currentBigBlind, block.currentAnte}));
        const CStringUtf8 levelTime =
            Poker::utils::formatDuration(stateSecondsLeft(block.receivedAt, block.levelTime, now), dialogSkin(*this));
        CStringUtf8 nextWithTime;
        // A skin that has the combined text gets the next stakes together with the time to them.
        // Otherwise the stakes stand alone, and the time is still written to its own label below.
        setLabel(m_lblNextBlind.get(),
                 this->findString("common-string.tournament.next-level-blinds-with-time", nextWithTime)
                     ? fill(nextWithTime, {next, levelTime})
                     : next);
        setLabel(m_lblLevelTime.get(), levelTime);
        setLabel(m_lblBreakTime.get(),
                 Poker::utils::formatDuration(stateSecondsLeft(block.receivedAt, block.breakTime, now), dialogSkin(*this)));
        if (liveWindow(m_lblTournamentPlayersNum.get()) != nullptr)
            setLabel(m_lblTournamentPlayersNum.get(),
                     zad::base::strFormat(this->getString("common-string.table-players-fmt"),
                                          static_cast<unsigned>(tournament.m_plrs[0]),
                                          static_cast<unsigned>(tournament.m_plrs[1])));

        // Values and their titles are listed together so that a paused or finished level does not
        // leave a title without its value.
        Poker::scl::CControlBitmap* const counted[] = {
            m_lblLevel.get(),      m_lblCurBlind.get(),      m_lblNextBlind.get(),      m_lblLevelTime.get(),
            m_lblLevelTitle.get(), m_lblCurBlindTitle.get(), m_lblNextBlindTitle.get(), m_lblLevelTimeTitle.get()};
        for (Poker::scl::CControlBitmap* control : counted) tournamentSetShown(control, countdown);
        // The players stay shown with their caption when nothing counts down (a finished
        // tournament's table read "Players" with no value beside it).
        tournamentSetShown(m_lblTournamentPlayersNumTitle.get(), true);
        tournamentSetShown(m_lblTournamentPlayersNum.get(), true);
        // Tells whether the skin has the label, not whether the tournament has late registration.
        const bool hasLateRegistration = liveWindow(m_lblLateRegistrationTime.get()) != nullptr;
        // On a skin with the late registration label and no countdown, the break labels are left
        // alone here, because the branch below settles them.
        if (countdown || hasLateRegistration)
        {
            if (countdown)
            {
                // A tournament with no break ahead sends no break time: nothing to count down.
                const bool breakAhead = block.breakTime > 0;
                tournamentSetShown(m_lblBreakTime.get(), breakAhead);
                tournamentSetShown(m_lblBreakTimeTitle.get(), breakAhead);
            }
        }
        else
        {
            tournamentSetShown(m_lblBreakTime.get(), false);
            tournamentSetShown(m_lblBreakTimeTitle.get(), false);
        }

        // Skins with a play time or late registration label let updatePlayAndBreakTitles choose
        // between the countdowns, and it calls the prize and rebuy updates itself where they are
        // due. Other skins have no such choice to make and get both updates directly.
        if (liveWindow(m_lblPlayTime.get()) != nullptr || hasLateRegistration)
        {
            keepTableTimer(kLevelLabelsTimer, kLevelLabelsMs, countdown);
            if (!countdown && pause != Poker::CClientGameStateBase::kNoPause)
            {
                tournamentSetShown(m_lblBreakTime.get(), false);
                tournamentSetShown(m_lblLateRegistrationTime.get(), false);
            }
            updatePlayAndBreakTitles();
            // Has to follow updatePlayAndBreakTitles, which sets the text and visibility of the
            // value that the title is compared with.
            tournamentFollowBreakValue(m_lblBreakTimeTitle.get(), m_lblBreakTime.get());
        }
        else
        {
            updateSharePrizeLabels();
            updateRebuyInfo();
        }
    }
    if (m_infoWriter != nullptr)
        m_infoWriter->build();
}

// Shows at most one of three countdowns in the shared space: the break (d), late registration (l)
// or the rebuy period (o), all in seconds. The nearest one within its last 300 seconds is taken.
// With d = 200, l = 120 and o = 0, late registration shows, and the break takes over once l has
// reached 0.
template <typename B>
void CTableDialogCommonImpl<B>::updatePlayAndBreakTitles()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour == 0)
        return;
    const std::uint32_t tour = helper->tableInfo().m_tour;
    const Poker::cdm::CPlayerTournamentStatus status = model->tournaments().getPlayerStatus(tour, helper->playerEntryIdx());
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tour);
    const Poker::cdm::CTournamentStateBlock block = model->tournaments().getTournamentStateBlock(tour);
    const std::int64_t now = zad::base::clock::utcNowSeconds();

    const std::int32_t d = stateSecondsLeft(block.receivedAt, block.breakTime, now);
    const bool breakOver = d < 1;
    // All three conditions are needed. If one fails l is 0, which the comparisons below read as no
    // late registration at all.
    const bool lateRegistration = (tournament.m_flags & kLateRegistrationFlag) != 0 &&
                                  tournament.m_tournamentType == 'S' && tournament.m_regPeriod != 0;
    const std::int32_t l =
        lateRegistration ? Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(status) : 0;
    const std::int32_t o =
        (tournament.m_flags & kRebuyFlag) != 0 ? Poker::cdm::CTournamentsCache::remainingRebuySeconds(status) : 0;

    if (liveWindow(m_lblPlayTime.get()) != nullptr)
    {
        // Tests the length the server sent, not the seconds left, so a play time that has run down
        // stays visible with 0 seconds.
        if (block.playTime < 1)
        {
            if (tournamentIsShown(m_lblPlayTime.get()))
                tournamentSetShown(m_lblPlayTime.get(), false);
        }
        else
        {
            setCountdownText(m_lblPlayTime.get(), "dlg.table.play-time-title",
                             stateSecondsLeft(block.receivedAt, block.playTime, now));
            tournamentSetShown(m_lblPlayTime.get(), true);
        }
    }
    // A paused table shows neither the break nor late registration countdown, nor does the table
    // of a tournament that no longer runs (finished or cancelled: its last state block still
    // holds the break it had ahead).
    const Poker::CClientGameStateBase* state = helper->gameState().get();
    const bool running = tournament.m_state == 'S' || tournament.m_state == 'R';
    if (!running || (state != nullptr && state->tablePauseType != Poker::CClientGameStateBase::kNoPause))
    {
        tournamentSetShown(m_lblBreakTime.get(), false);
        tournamentSetShown(m_lblLateRegistrationTime.get(), false);
        updateSharePrizeLabels();
        return;
    }
    // The rebuy countdown wins when it ends first.
    if (o > 0 && o <= kCountdownWindowSeconds && (d >= o || breakOver) && (l == 0 || l >= o))
    {
        // With o = 90, d = 240 and l = 0 the rebuy countdown is the nearest. The two labels must
        // be hidden before updateRebuyInfo runs, because it hides those rebuy controls that lie
        // under a visible break or late registration label.
        tournamentSetShown(m_lblBreakTime.get(), false);
        tournamentSetShown(m_lblLateRegistrationTime.get(), false);
        updateRebuyInfo();
        updateSharePrizeLabels();
        return;
    }
    const auto showBreak = [&]
    {
        setCountdownText(m_lblBreakTime.get(), "dlg.table.break-time-title", d);
        tournamentSetShown(m_lblBreakTime.get(), true);
        tournamentSetShown(m_lblLateRegistrationTime.get(), false);
    };
    const auto showLateRegistration = [&]
    {
        if (liveWindow(m_lblLateRegistrationTime.get()) != nullptr)
        {
            setCountdownText(m_lblLateRegistrationTime.get(), "dlg.table.late-registration-time-title", l);
            tournamentSetShown(m_lblLateRegistrationTime.get(), true);
        }
        tournamentSetShown(m_lblBreakTime.get(), false);
    };
    bool shownOne = false;
    bool lateRegistrationStep = false;
    if (!breakOver && d <= kCountdownWindowSeconds)
    {
        // A tie goes to the break: with d and l both at 150 this test fails and the break is
        // shown, provided no rebuy period ends sooner.
        if (l != 0 && l < d)
            lateRegistrationStep = true;
        else if (o == 0 || o >= d)
        {
            showBreak();
            shownOne = true;
        }
    }
    if (!shownOne && (lateRegistrationStep || l != 0))
    {
        // The countdown has to be the nearest of those still running. With the break 2000 seconds
        // away and l = 200 it shows, and with l = 400 it waits for its last 300 seconds.
        if (l <= kCountdownWindowSeconds && (d >= l || breakOver) && (o == 0 || o >= l))
        {
            showLateRegistration();
            shownOne = true;
        }
    }
    if (!shownOne)
    {
        // All three have run out. Whichever label is still visible is written one last time with 0
        // and stays where it is, instead of vanishing on the final tick.
        if (o <= 0 && breakOver && l <= 0)
        {
            if (!tournamentIsShown(m_lblBreakTime.get()))
            {
                if (tournamentIsShown(m_lblLateRegistrationTime.get()))
                    setCountdownText(m_lblLateRegistrationTime.get(), "dlg.table.late-registration-time-title", l);
                else if (tournamentIsShown(m_lblRebuyTimer.get()))
                    setLabel(m_lblRebuyTimer.get(), Poker::utils::formatDuration(o, dialogSkin(*this)));
            }
            else
            {
                setCountdownText(m_lblBreakTime.get(), "dlg.table.break-time-title", d);
            }
            updateSharePrizeLabels();
            return;
        }
        // Something is still counting but is not yet close to its end, for example a break 1800
        // seconds away with nothing else running.
        tournamentSetShown(m_lblBreakTime.get(), false);
        tournamentSetShown(m_lblLateRegistrationTime.get(), false);
    }
    // Reached with a break or late registration countdown on view, or with none near its end. In
    // both cases the rebuy time gives up its place.
    tournamentSetShown(m_lblRebuyTimerTitle.get(), false);
    tournamentSetShown(m_lblRebuyTimer.get(), false);
    updateSharePrizeLabels();
}

// Works from two separate conditions: the player's right to rebuy governs the number and the time,
// while the automatic check boxes also need a logged-in client with a seat. A tournament without
// the rebuy flag returns early and leaves these controls unchanged.
template <typename B>
void CTableDialogCommonImpl<B>::updateRebuyInfo()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour == 0)
        return;
    const std::uint32_t tour = helper->tableInfo().m_tour;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tour);
    if ((tournament.m_flags & kRebuyFlag) == 0)
        return;
    const Poker::cdm::CPlayerTournamentStatus status = model->tournaments().getPlayerStatus(tour, helper->playerEntryIdx());
    const Poker::CClientGameStateBase* state = helper->gameState().get();
    const bool seated = model->loginState().isLoggedIn() && state != nullptr && state->clientIdx != kNoSeat;
    const bool allowed = status.rebuyAllowedPersonal;

    // A limit of 0 has no number to show, so the skin's own text stands in for it. With a limit,
    // the player's remaining count is written.
    if (allowed)
        setLabel(m_lblRebuyNumber.get(),
                 tournament.m_numRebuyAllowed != 0
                     ? CStringUtf8(std::to_string(status.numberOfRebuyAllowed).c_str())
                     : this->getString("dlg.tournament-lobby.lbl-rebuy-number-value"));
    tournamentSetShown(m_lblRebuyNumberTitle.get(), allowed);
    tournamentSetShown(m_lblRebuyNumber.get(), allowed);
    tournamentSetShown(m_chkAutoRebuy.get(), allowed && seated);
    // With a limit of 5, a player with two rebuys left sees the double box and one with a single
    // rebuy left does not. Without a limit, the count is not asked.
    tournamentSetShown(m_chkAutoRebuy2x.get(), (tournament.m_flags & kTournamentDoubleRebuyFlag) != 0 && allowed && seated &&
                                         (tournament.m_numRebuyAllowed == 0 || status.numberOfRebuyAllowed > 1));
    const std::int32_t rebuyLeft = Poker::cdm::CTournamentsCache::remainingRebuySeconds(status);
    if (allowed)
    {
        setLabel(m_lblRebuyTimerTitle.get(), this->getString("dlg.table.lbl-rebuy-time-left"));
        setLabel(m_lblRebuyTimer.get(), Poker::utils::formatDuration(rebuyLeft, dialogSkin(*this)));
    }
    // Above 300 seconds the visibility is left as it was, although the text has already been
    // brought up to date. A period that is over gives 0 and also passes this test.
    if (rebuyLeft <= kCountdownWindowSeconds)
    {
        tournamentSetShown(m_lblRebuyTimerTitle.get(), allowed);
        tournamentSetShown(m_lblRebuyTimer.get(), allowed);
    }
    // During the rebuy period a seat is enough for the box. In the add-on period the player must
    // also be entitled to the add-on.
    if ((tournament.m_flags & kAddonFlag) != 0)
        tournamentSetShown(m_chkAutoAddon.get(), seated && (status.isRebuyPeriodActive ||
                                                  (status.isAddonPeriodActive && status.addonAllowedPersonal)));
    if (tournament.m_state != 'R' && tournament.m_state != 'S')
    {
        keepTableTimer(kTournamentStatusTimer, kTournamentStatusMs, false);
        m_rebuyTimerRunning = false;
    }
    else if (!m_rebuyTimerRunning)
    {
        // This method can run every second through the level labels timer, so the flag makes sure
        // the one-minute timer is started once. Restarted each time, it would not reach its first
        // tick.
        this->startTableTimer(kTournamentStatusTimer, kTournamentStatusMs, true);
        m_rebuyTimerRunning = true;
    }
    // The rebuy group gives way to a break or late registration countdown drawn over it.
    Poker::scl::CControlBitmap* const group[] = {m_lblRebuyNumberTitle.get(), m_lblRebuyNumber.get(),
                                                  m_chkAutoRebuy.get(),        m_chkAutoRebuy2x.get(),
                                                  m_lblRebuyTimerTitle.get(),  m_lblRebuyTimer.get(),
                                                  m_chkAutoAddon.get()};
    // This has to stay at the end, after the steps above have shown the group's controls. A
    // control is hidden only when its area overlaps that of a visible countdown, so a skin that
    // places them apart keeps both.
    for (Poker::scl::CControlBitmap* countdown : {static_cast<Poker::scl::CControlBitmap*>(m_lblLateRegistrationTime.get()),
                                                  static_cast<Poker::scl::CControlBitmap*>(m_lblBreakTime.get())})
    {
        if (!tournamentIsShown(countdown))
            continue;
        // The visibility test just before guarantees a live window, and the same holds for the
        // controls in the inner loop.
        const Poker::scl::CPosition area = liveWindow(countdown)->windowRect();
        for (Poker::scl::CControlBitmap* control : group)
            if (tournamentIsShown(control) && intersects(liveWindow(control)->windowRect(), area))
                tournamentSetShown(control, false);
    }
}

// The check box decides whether the skin has this block at all. Without it nothing below runs,
// including the update of the automatic action check boxes at the end.
template <typename B>
void CTableDialogCommonImpl<B>::updateSharePrizeLabels()
{
    if (liveWindow(m_chkSharePrize.get()) == nullptr)
        return;
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    Poker::cdm::CPlayerTournamentStatus status;
    Poker::CTournamentInfoEx tournament;
    if (helper != nullptr && model != nullptr && helper->tableInfo().m_tour != 0)
    {
        status = model->tournaments().getPlayerStatus(helper->tableInfo().m_tour, helper->playerEntryIdx());
        tournament = model->tournaments().getTournamentInfo(helper->tableInfo().m_tour);
    }
    // The range test must come before the seat is read, since a client without a seat has no entry
    // in the list. The block also goes away in table state 1 while the client's own seat is the
    // active one.
    bool canShare = status.sharedPrizeAvaliable && state != nullptr && state->clientIdx < state->seats.size() &&
                    (state->seats[state->clientIdx].flags & kNoShareSeatFlag) == 0 &&
                    !(state->tableState == 1 && state->activeIdx == state->clientIdx);
    // The prize block gives way to the rebuy and add-on slots, so what refreshTournamentSlots last
    // showed affects the result here.
    const bool show = canShare && !tournamentIsShown(m_btnRebuyAddon1.get()) && !tournamentIsShown(m_btnRebuyAddon2.get()) &&
                      !tournamentIsShown(m_btnRebuyAddon3.get());
    for (Poker::scl::CControlBitmap* control :
         {static_cast<Poker::scl::CControlBitmap*>(m_chkSharePrize.get()),
          static_cast<Poker::scl::CControlBitmap*>(m_lblSharePrizeComment.get()),
          static_cast<Poker::scl::CControlBitmap*>(m_lblSharePrize.get()),
          static_cast<Poker::scl::CControlBitmap*>(m_lblReadyToSharePrizeComment.get()),
          static_cast<Poker::scl::CControlBitmap*>(m_lblReadyToSharePrize.get())})
        tournamentSetShown(control, show);
    if (show)
    {
        unsigned ready = 0;
        // Counts over all seats, while the total beside it takes the occupied ones: three marked
        // seats at a table of five players give 3 and 5. The state cannot be null here, because
        // canShare has already required it.
        for (const auto& seat : state->seats) ready += (seat.flags & kReadyToShareSeatFlag) != 0 ? 1u : 0u;
        setLabel(m_lblReadyToSharePrize.get(),
                 zad::base::strFormat(this->getString("dlg.table.stat-ready-to-share-prize"), ready,
                                      static_cast<unsigned>(state->numOccupiedSeats())));
        setLabel(m_lblSharePrize.get(), Poker::utils::formatAmountInCurrentCurrency(
                                            status.sharedPrizeAmount, tournament.m_moneyType, true, true, false));
    }
    else
    {
        // The hidden labels are emptied as well, so an old amount is not left in them for the next
        // time they show.
        setLabel(m_lblReadyToSharePrize.get(), CStringUtf8());
        setLabel(m_lblSharePrize.get(), CStringUtf8());
    }
    UpdateAutoActionCheckboxes();
}

// The free functions above need no entry here, since only the template's members have to be
// instantiated for the two dialog bases.
#define ZAD_TABLE_COMMON_TOURNAMENT(B)                                                  \
    template void CTableDialogCommonImpl<B>::keepTableTimer(std::int32_t, std::int32_t, bool); \
    template void CTableDialogCommonImpl<B>::updateLevelLabels();                        \
    template void CTableDialogCommonImpl<B>::updatePlayAndBreakTitles();                 \
    template void CTableDialogCommonImpl<B>::updateRebuyInfo();                          \
    template void CTableDialogCommonImpl<B>::updateSharePrizeLabels();
ZAD_TABLE_COMMON_TOURNAMENT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_TOURNAMENT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_TOURNAMENT

}  // namespace Poker::forms
