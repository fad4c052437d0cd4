// The game data helper's questions about the table and its seats.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/money_format.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kGameDataHelperQueriesNoSeat = CClientGameStateBase::kNoSeat;
constexpr std::uint32_t kSitDownRequestType = 11;

// Times are computed in 64 bits and narrowed here. A value of 3000000000 becomes 2147483647, where
// a plain cast could turn it negative.
std::int32_t clampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A double truncated toward zero into 64 bits; NaN gives 0, values outside the range its ends.
std::int64_t truncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal is 2 to the power 63, one more than the largest 64-bit value, which a double
    // cannot hold exactly. Equality therefore has to count as too large, since casting it would be
    // undefined behaviour.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Seconds from a stored UTC date-time text to now; 0 for a text that cannot be read.
std::int64_t secondsSince(const CStringUtf8& stamp)
{
    try
    {
        return zad::base::timeDiff(zad::base::utcNowAsString(), stamp);
    }
    catch (const zad::base::EException&)
    {
        // Callers subtract this result from a time limit, so an unreadable stamp counts as just
        // received and does not end the countdown.
        return 0;
    }
}

// Server amounts: a sum past the range stays at its end.
std::int64_t helperQueriesSaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Addition can overflow only when both operands have the same sign, so the sign of b alone
    // tells which end was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return sum;
}

bool isManagerRole(std::uint32_t role)
{
    return role == 'O' || role == 'M';
}

}  // namespace

// Run this before indexing seats with an index from a state or a caller. In a 6-seat state, 5
// stays 5, while 6 and 255 both become 255, so one comparison covers every form of no seat.
std::uint32_t CGameDataHelperBase::checkedSeat(const CClientGameStateBase& state, std::uint32_t seat)
{
    return seat < state.seats.size() ? seat : kGameDataHelperQueriesNoSeat;
}

bool CGameDataHelperBase::isClientSeat(std::uint32_t seat) const
{
    // The first test matters when the client sits nowhere: clientIdx can then be the no-seat value
    // too, and the comparison alone would report a match.
    return seat != kGameDataHelperQueriesNoSeat && seat == m_gameState->clientIdx;
}

// The strict argument has no effect in this base version; it is there for overrides. A client with
// an invalid seat index is out of the hand, whatever the table state.
bool CGameDataHelperBase::isClientInHand(const CClientGameStateBase& state, bool /*strict*/) const
{
    const std::uint32_t client = checkedSeat(state, state.clientIdx);
    if (client == kGameDataHelperQueriesNoSeat || state.tableState < 1 || state.tableState > 3)
        return false;
    const std::uint32_t flags = state.seats[client].flags;
    return (flags & CBaseSeat::kInHand) != 0 && (flags & CBaseSeat::kSittingOut) == 0;
}

bool CGameDataHelperBase::isClientInCurrentHand(bool strict) const
{
    // Goes through the virtual method, so an override of isClientInHand also changes the answer
    // for the drawn state.
    return isClientInHand(*m_gameState, strict);
}

bool CGameDataHelperBase::canClientActIn(const CClientGameStateBase& state) const
{
    // By the last test the client is the active seat, so remainingTurnMs returns the helper's own
    // countdown and not a figure from the state passed in. The answer is therefore as fresh as the
    // latest updateTurnCountdown or setTurnRemainingMs.
    return isClientInHand(state, true) && state.clientIdx == state.activeIdx && !state.available.empty() &&
           remainingTurnMs(state, state.clientIdx) > 0;
}

bool CGameDataHelperBase::canClientAct() const
{
    return !m_turnAnswered && canClientActIn(*m_gameState);
}

bool CGameDataHelperBase::canSitAt(std::uint32_t seat) const
{
    const CClientGameStateBase& state = *m_gameState;
    // The window's own empty state before the room's first one knows no free seat.
    if (state.tableId == 0)
        return false;
    seat = checkedSeat(state, seat);
    // Refused for an index outside the table, for a client who already has a seat here, and for a
    // tournament table, where m_tour is not 0.
    if (seat == kGameDataHelperQueriesNoSeat || checkedSeat(state, state.clientIdx) != kGameDataHelperQueriesNoSeat || m_tableInfo.m_tour != 0)
        return false;
    const CClientSeat& place = state.seats[seat];
    // A seat with a player blocks sitting down unless that player is disconnected, in which case
    // it goes on to the request check below.
    if (place.hasPlayer() && (place.flags & CBaseSeat::kDisconnected) == 0)
        return false;
    // Keeps a second click from offering the seat while the first request is still open. Without a
    // data model no request can be pending.
    return m_dataModel == nullptr || !m_dataModel->isTableRequestPending(kSitDownRequestType, m_tableInfo.m_id);
}

CCardsSet CGameDataHelperBase::storedSeatCards(std::uint32_t seat) const
{
    seat = checkedSeat(*m_gameState, seat);
    return seat == kGameDataHelperQueriesNoSeat ? CCardsSet() : m_gameState->seats[seat].secondCards;
}

bool CGameDataHelperBase::isFinalTournamentTable() const
{
    if (m_tableInfo.m_tour == 0 || m_dataModel == nullptr)
        return false;
    // The status belongs to the player's entry, so the same player may get different answers for
    // two entries in one tournament.
    return m_dataModel->tournaments().getPlayerStatus(m_tableInfo.m_tour, m_playerEntryIdx).finalTournamentTableId ==
           m_tableInfo.m_id;
}

bool CGameDataHelperBase::isSharePrizeAvailable() const
{
    if (m_dataModel == nullptr ||
        !m_dataModel->tournaments().getPlayerStatus(m_tableInfo.m_tour, m_playerEntryIdx).sharedPrizeAvaliable)
        return false;
    const CClientGameStateBase& state = *m_gameState;
    const std::uint32_t client = checkedSeat(state, state.clientIdx);
    if (client == kGameDataHelperQueriesNoSeat || (state.seats[client].flags & CBaseSeat::kSittingOut) != 0)
        return false;
    // Not offered while the client has a decision to make. Unlike canClientActIn this does not
    // look at the time left, so an expired countdown does not bring the offer back by itself.
    return !(isClientInCurrentHand(true) && client == state.activeIdx && !state.available.empty());
}

std::int64_t CGameDataHelperBase::turnTimeMs() const
{
    // Widened before the multiplication, so that large server values do not overflow 32 bits.
    return static_cast<std::int64_t>(m_gameState->secPerMove) * 1000;
}

std::int32_t CGameDataHelperBase::remainingTurnMs(const CClientGameStateBase& state, std::uint32_t seat) const
{
    seat = checkedSeat(state, seat);
    // These cases use the countdown kept by updateTurnCountdown, which runs on the local monotonic
    // clock and does not go below 0.
    if (seat == kGameDataHelperQueriesNoSeat || state.activeIdx == kGameDataHelperQueriesNoSeat || seat == state.activeIdx)
        return m_turnRemainingMs;
    // Server figures: 64 bits, then clamped.
    const std::int64_t seconds = static_cast<std::int64_t>(state.secPerMove) -
                                 static_cast<std::int64_t>(state.seats[seat].spentSec) - secondsSince(state.receivedAt);
    return clampToInt(seconds * 1000);
}

std::int32_t CGameDataHelperBase::remainingTurnMs(std::uint32_t seat) const
{
    return remainingTurnMs(*m_gameState, seat);
}

void CGameDataHelperBase::startTurnClock()
{
    // The monotonic clock does not jump when the system time is changed. The duration is set
    // separately, and updateTurnCountdown needs both to be current.
    m_turnClockStartMs = zad::base::clock::monotonicMs();
}

void CGameDataHelperBase::updateTurnCountdown()
{
    // Worked out afresh from the start time, so late or irregular calls add no error. With a
    // duration of 15000, 4000 elapsed leaves 11000 and 16000 elapsed leaves 0.
    const std::int64_t elapsed = zad::base::clock::monotonicMs() - m_turnClockStartMs;
    m_turnRemainingMs = clampToInt(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_turnDurationMs) - elapsed));
}

void CGameDataHelperBase::startPauseClock()
{
    m_pauseStartTime = zad::base::clock::utcNowSeconds();
}

void CGameDataHelperBase::clearPauseClock()
{
    m_pauseStartTime = 0;
}

std::int32_t CGameDataHelperBase::remainingPauseSeconds() const
{
    // A pause of 60 seconds that started 15 seconds ago leaves 45. With the start at 0, meaning no
    // pause, the elapsed time is the whole time since the epoch, which brings the result down to 0
    // for ordinary pause lengths.
    const std::int64_t elapsed = zad::base::clock::utcNowSeconds() - m_pauseStartTime;
    return clampToInt(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_gameState->pausedSec) - elapsed));
}

std::int32_t CGameDataHelperBase::tableCountdownMs() const
{
    if (m_dataModel == nullptr)
        return 0;
    const cdm::CAwaitingRebuyInfo entry = m_dataModel->tournaments().getAwaitingRebuy(m_tableInfo.m_tour, m_tableInfo.m_id);
    // The entry counts only if it names this table; otherwise there is no countdown to show and
    // the result is 0.
    if (entry.tableId != m_tableInfo.m_id)
        return 0;
    return clampToInt(static_cast<std::int64_t>(entry.secondsLeft) * 1000);
}

std::int32_t CGameDataHelperBase::seatCountdownMs(std::uint32_t seat) const
{
    seat = checkedSeat(*m_gameState, seat);
    if (seat == kGameDataHelperQueriesNoSeat || m_dataModel == nullptr)
        return -1;
    const CClientSeat& place = m_gameState->seats[seat];
    const cdm::CAwaitingRebuyInfo entry = m_dataModel->tournaments().getAwaitingRebuy(m_tableInfo.m_tour, m_tableInfo.m_id);
    if (entry.tableId != m_tableInfo.m_id)
        return -1;
    // The player id is not enough, because one player may wait with several entries. The seat's
    // own entry index must be in that player's list too.
    const auto player = entry.waitingEntries.find(place.id);
    if (player == entry.waitingEntries.end() ||
        std::find(player->second.begin(), player->second.end(), place.pei) == player->second.end())
        return -1;
    // Without the time of receipt the age of secondsLeft is unknown, so no countdown is given.
    if (entry.receivedAt.empty())
        return -1;
    // With 20 seconds left on receipt 5 seconds ago the result is 15000; 25 seconds after receipt
    // it is -5000. Unclamped results are multiples of 1000, so a real countdown does not collide
    // with the -1 for none.
    const std::int64_t seconds = static_cast<std::int64_t>(entry.secondsLeft) - secondsSince(entry.receivedAt);
    return clampToInt(seconds * 1000);
}

// Picks the first positive value in a fixed order: the state block kept by this helper, the data
// model's block for the tournament, then the table's own parameters. A value of 0 means not known
// yet and passes on to the next source.
std::int64_t CGameDataHelperBase::blind(bool big) const
{
    const auto pick = [big](const cdm::CTournamentStateBlock& block) {
        return big ? block.currentBigBlind : block.currentBlind;
    };
    // A replay draws the blinds its hand was played at, at a cash table too.
    if (m_isReplay && pick(m_tournamentState) > 0)
        return pick(m_tournamentState);
    if (m_tableInfo.m_tour != 0)
    {
        if (pick(m_tournamentState) > 0)
            return pick(m_tournamentState);
        if (m_dataModel != nullptr)
        {
            // The fetched block is used for this answer and not stored, so the next call asks
            // again until setTournamentState supplies a positive blind.
            const std::int64_t fresh = pick(m_dataModel->tournaments().getTournamentStateBlock(m_tableInfo.m_tour));
            if (fresh > 0)
                return fresh;
        }
    }
    // Reached by cash tables outside a replay, and by tournament tables whose blinds are not known
    // from either block.
    return big ? m_gameParameters.bigBlind() : m_gameParameters.smallBlind();
}

std::int64_t CGameDataHelperBase::bigBlind() const
{
    return blind(true);
}

std::int64_t CGameDataHelperBase::smallBlind() const
{
    return blind(false);
}

bool CGameDataHelperBase::isTournamentTable() const
{
    return m_tableInfo.m_tour != 0;
}

CTournamentInfoEx CGameDataHelperBase::getTournamentInfo() const
{
    if (m_tableInfo.m_tour == 0 || m_dataModel == nullptr)
        return CTournamentInfoEx();
    return m_dataModel->tournaments().getTournamentInfo(m_tableInfo.m_tour);
}

std::uint32_t CGameDataHelperBase::clientPlayerId() const
{
    return m_dataModel != nullptr ? m_dataModel->currentPlayerId() : 0;
}

bool CGameDataHelperBase::isTableCreator() const
{
    // Applies to club tables alone. The login test comes before the id comparison, because without
    // a login the player id says nothing about who is at the client.
    return m_tableInfo.m_club != 0 && m_dataModel != nullptr && m_dataModel->loginState().isLoggedIn() &&
           clientPlayerId() == m_tableInfo.m_creatorId;
}

bool CGameDataHelperBase::isClientClubManager() const
{
    if (m_tableInfo.m_club == 0 || m_dataModel == nullptr || !m_dataModel->loginState().isLoggedIn())
        return false;
    const cdm::CClubsCache& clubs = m_dataModel->clubs();
    // Checks that the cache returned the very club that was asked for before its member role is
    // trusted to mean anything.
    if (clubs.getClubInfo(m_tableInfo.m_club).m_id != m_tableInfo.m_club)
        return false;
    return isManagerRole(clubs.getMemberRole(m_tableInfo.m_club, clientPlayerId()));
}

bool CGameDataHelperBase::isClubManagerTable(bool strict) const
{
    if (m_clubInfo.m_unionId == 0 || m_dataModel == nullptr)
        return false;
    const cdm::CClubsCache::UnionRoles roles = m_dataModel->clubs().getUnionRoles(m_tableInfo.m_club);
    // A manager role in the first place is enough whatever strict says. The second role depends on
    // it: with no manager role first, 'O' second and a schema other than 'M', the result is false
    // when strict and true otherwise.
    if (isManagerRole(roles.first))
        return true;
    if (strict && m_clubUnionInfo.m_gamePermissionSchema != 'M')
        return false;
    return isManagerRole(roles.second);
}

CTablePlayerInfo CGameDataHelperBase::tablePlayerInfo(std::uint32_t playerId) const
{
    if (playerId == 0 || m_dataModel == nullptr)
        return CTablePlayerInfo();
    // Stays 0 for a player who is not seated in the drawn state, so the list is then searched for
    // that player's entry 0.
    std::uint32_t entry = 0;
    for (const CClientSeat& seat : m_gameState->seats)
    {
        if (seat.id == playerId)
        {
            entry = seat.pei;
            break;
        }
    }
    for (const CTablePlayerInfo& row : m_dataModel->tables().getTablePlayerList(m_tableInfo.m_id))
    {
        // Both ids must match, since the list may hold several entries of one player. The row is
        // returned as a copy.
        if (row.m_playerId == playerId && row.m_playerEntryIdx == entry)
            return row;
    }
    return CTablePlayerInfo();
}

CCountryInfo CGameDataHelperBase::playerCountry(std::uint32_t playerId) const
{
    const CTablePlayerInfo player = tablePlayerInfo(playerId);
    // This test also guards the data model pointer used below: without a data model
    // tablePlayerInfo returns a default record, which is taken to have player id 0.
    if (player.m_playerId == 0)
        return CCountryInfo();
    return m_dataModel->countries().getCountryInfo(player.m_playerCountryId);
}

std::int64_t CGameDataHelperBase::bountyAmount(std::uint32_t playerId) const
{
    const CTablePlayerInfo player = tablePlayerInfo(playerId);
    if (player.m_playerId == 0)
        return 0;
    const CTournamentInfoEx tournament = getTournamentInfo();
    std::int64_t amount = 0;
    // Each part needs the player's mark and the tournament's switch together, while the knockout
    // reward below needs the switch alone. A bounty of 500, a pro bounty of 200 and a reward of
    // 300 add up to 1000.
    if (player.m_bounty && tournament.m_bntyUseBounty != 0)
        amount = helperQueriesSaturatingAdd(amount, tournament.m_bntyBountyValue);
    if (player.m_pro && tournament.m_bntyUseBountyPro != 0)
        amount = helperQueriesSaturatingAdd(amount, tournament.m_bntyBountyProValue);
    if (tournament.m_bntyUseKnockout != 0)
        amount = helperQueriesSaturatingAdd(amount, player.m_bntyKnockoutReward);
    return amount;
}

bool CGameDataHelperBase::hasBounty(std::uint32_t playerId) const
{
    const CTablePlayerInfo player = tablePlayerInfo(playerId);
    if (player.m_playerId == 0)
        return false;
    const CTournamentInfoEx tournament = getTournamentInfo();
    // A progressive knockout tournament counts for every player found in the list, with or without
    // a mark of their own.
    return (player.m_bounty && tournament.m_bntyUseBounty != 0) ||
           (player.m_pro && tournament.m_bntyUseBountyPro != 0) || tournament.m_bntyUseProgressiveKnockout != 0;
}

CStringUtf8 CGameDataHelperBase::bountyText(std::uint32_t playerId) const
{
    const CTablePlayerInfo player = tablePlayerInfo(playerId);
    if (player.m_playerId == 0)
        return CStringUtf8();
    const CTournamentInfoEx tournament = getTournamentInfo();
    const int moneyType = tournament.m_bntyMoneyType;
    // In the bounty's own money type: no conversion into the display money.
    const auto money = [moneyType](std::int64_t amount) { return formatMoney(amount, moneyType, true, true, false); };
    CStringUtf8 text;
    if (tournament.m_bntyUseProgressiveKnockout != 0)
    {
        const double reward = static_cast<double>(player.m_bntyKnockoutReward);
        const double part = tournament.m_bntyProgressiveKnockoutPart;
        // The reward is split into what is paid now and what stays on the player's head. For a
        // reward of 1000 and a part of 0.25 the two are 250 and 750.
        const std::int64_t now = truncateToInt64(reward * part);
        // Both shares are cut toward zero, so they may add up to less than the reward: 5 split at
        // 0.5 shows 2 and 2.
        const std::int64_t onHead = truncateToInt64(reward * (1.0 - part));
        text = CStringBundle::getGlobalTextWithArgs(CStringUtf8("dlg.table.tablegraphics.bounty-progressive-knockout-info"),
                                                    money(now), money(onHead));
    }
    // The fixed bounties are summed apart from the knockout reward, which has its own line above,
    // so this total can differ from bountyAmount.
    std::int64_t value = 0;
    if (player.m_bounty && tournament.m_bntyUseBounty != 0)
        value = tournament.m_bntyBountyValue;
    if (player.m_pro && tournament.m_bntyUseBountyPro != 0)
        value = helperQueriesSaturatingAdd(value, tournament.m_bntyBountyProValue);
    if (value > 0)
    {
        // The line break is added only between two lines, so a text with the fixed bounty alone
        // does not start with an empty line.
        if (!text.empty())
            text += "\n";
        text += CStringBundle::getGlobalTextWithArgs(CStringUtf8("dlg.table.tablegraphics.bounty-info"), money(value));
    }
    return text;
}

}  // namespace Poker::gui
