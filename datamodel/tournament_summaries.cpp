// Read-only views of a tournament from the logged-in player's side, for the table windows and
// the tournament panels, and the seat lists of a tournament's tables rebuilt from its players.

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <unordered_map>

#include "base/clock.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

namespace
{

constexpr char kBlindsGameLetters[] = "HOPD^BECXG[]YJ6ZKQ";
constexpr char kChinesePokerLetters[] = "NFUILM";

bool isOneOf(std::int32_t letter, const char* letters)
{
    // strchr also matches the terminating zero, so letter 0, the answer for an unknown game, must
    // be refused before the search. The upper bound keeps the cast to char from folding a larger
    // number onto a listed letter.
    return letter > 0 && letter < 128 && std::strchr(letters, static_cast<char>(letter)) != nullptr;
}

// The game letter the game parameters give for the type and pot; 0 for a game they do not know.
std::int32_t gameLetter(std::int32_t gameType, std::int32_t potType)
{
    // An unknown type and pot pair is reported by an exception. Turning it into 0 lets the summary
    // go on with both game kinds false.
    try
    {
        return Poker::CGameParameters::forGameAndPotType(gameType, potType).gameType();
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t toInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The cache counts entries for a player it is told; here that is the logged-in one.
std::uint32_t CClientDataModel::getPlayerTournamentNumber(std::uint32_t tournamentId) const
{
    return m_tournamentsCache.getPlayerTournamentNumber(tournamentId, currentPlayerId());
}

// Builds the summary from several cache reads, each of which takes the cache lock on its own and
// returns a copy. The record, level block, prizes and players are therefore separate snapshots,
// and no lock is held while they are worked on.
CPlayerTournamentSummary CClientDataModel::getPlayerTournamentStatus(std::uint32_t tournamentId,
                                                                     std::uint32_t playerEntryIdx) const
{
    CPlayerTournamentSummary summary;
    const CTournamentInfoEx record = m_tournamentsCache.getTournamentInfo(tournamentId);
    // An uncached tournament comes back as a default record, recognised by its id. Id 0 is refused
    // separately, as it could match such a record.
    if (record.m_id != tournamentId || tournamentId == 0)
        return summary;

    const std::int32_t letter = gameLetter(record.m_gameType, record.m_potType);
    summary.isBlindsGame =
        isOneOf(letter, kBlindsGameLetters) && record.m_gameAnteType != 'D' && record.m_gameType != 'K';
    summary.isChinesePoker = isOneOf(letter, kChinesePokerLetters);
    summary.isInPlay = record.m_state == 'S' || record.m_state == 'R';
    summary.isRegistered = record.m_playerRegistered != 0;

    // Decided by the record's own registration mark, before the entries below can set
    // isRegistered. In the other case 120 entries with 45 knocked out leave 75; both sides are
    // widened first, so the difference may go negative without wrapping.
    if (summary.isRegistered && record.m_state == 'R')
        summary.playersLeft = toInt32(record.m_plrs[0]);
    else
        summary.playersLeft =
            toInt32(static_cast<std::int64_t>(record.m_plrs[1]) - static_cast<std::int64_t>(record.m_numPlayersKicked));
    summary.totalEntries = toInt32(record.m_plrs[1]);

    if (summary.isInPlay)
    {
        const CTournamentStateBlock block = m_tournamentsCache.getTournamentStateBlock(tournamentId);
        summary.currentLevel = block.level;
        summary.currentBlind = block.currentBlind;
        summary.bigBlind = block.currentBigBlind;
        summary.currentAnte = block.currentAnte;
        summary.nextBlind = block.nextBlind;
        summary.nextBigBlind = block.nextBigBlind;
        summary.nextAnte = block.nextAnte;
        // A block without a level time leaves levelSecondsLeft at its default.
        if (block.levelTime > 0)
        {
            summary.levelSecondsLeft = block.levelTime;
            // With bit 0 ("Br") set the level clock stands still and the server's figure holds.
            if ((record.m_flags & 1u) == 0)
            {
                // A level of 600 seconds received at time 1000 has 510 left at time 1090; past the
                // end it stays at 0.
                const std::int64_t left = static_cast<std::int64_t>(block.levelTime) + block.receivedAt -
                                          zad::base::clock::utcNowSeconds();
                summary.levelSecondsLeft = toInt32(std::max<std::int64_t>(left, 0));
            }
        }
    }
    // Prizes are also counted in state 'D', when the level figures above are no longer filled in.
    if (summary.isInPlay || record.m_state == 'D')
    {
        const std::size_t paid =
            CTournamentsCache::getPaidPlaces(m_tournamentsCache.getPrizeDistribution(tournamentId)).size();
        summary.paidPlaces = toInt32(static_cast<std::int64_t>(paid));
    }

    const std::uint32_t ownId = currentPlayerId();
    std::vector<CPlayerInTournamentInfo> entries = m_tournamentsCache.getTournamentPlayers(tournamentId);
    // The ranking must come before the loop, because a player's place is taken from the position
    // in the ranked list, starting at 1.
    rankTournamentEntries(record, entries);
    std::int32_t position = 0;
    for (const CPlayerInTournamentInfo& entry : entries)
    {
        ++position;
        // Chip figures cover only entries with place -1, counted here as playing; the others still
        // advance the position.
        if (entry.m_place == -1)
        {
            // Saturating: a server's chip counts cannot wrap the sum.
            if (entry.m_cash > 0 && summary.totalChips > std::numeric_limits<std::int64_t>::max() - entry.m_cash)
                summary.totalChips = std::numeric_limits<std::int64_t>::max();
            else if (entry.m_cash < 0 &&
                     summary.totalChips < std::numeric_limits<std::int64_t>::min() - entry.m_cash)
                summary.totalChips = std::numeric_limits<std::int64_t>::min();
            else
                summary.totalChips += entry.m_cash;
            ++summary.playingEntries;
            summary.minChips = std::min(summary.minChips, entry.m_cash);
            summary.maxChips = std::max(summary.maxChips, entry.m_cash);
        }
        // Both the player and the entry index must match, since one player may hold several
        // entries. Finding the row marks the player as registered even when the record does not
        // say so.
        if (entry.m_id == ownId && entry.m_plEntryIdx == playerEntryIdx)
        {
            summary.isRegistered = true;
            summary.isEntryOut = entry.m_outLevel != -1;
            summary.playerPlace = position;
        }
    }
    // After one playing entry the minimum cannot exceed the maximum, so this applies only when
    // nobody is playing and the starting values are still crossed.
    if (summary.minChips > summary.maxChips)
        summary.minChips = summary.maxChips;
    // Whole-number division drops the rest: 10000 chips over 3 entries give 3333. The test avoids
    // dividing by zero when no entry is playing.
    summary.averageChips = summary.playingEntries == 0 ? 0 : summary.totalChips / summary.playingEntries;
    return summary;
}

// Groups the cached players by table and hands each table its new seat list. Only tables with at
// least one cached player are passed on, so a table nobody sits at any more is not touched here.
void CClientDataModel::refreshTournamentTablePlayers(std::uint32_t tournamentId)
{
    const std::vector<CPlayerInTournamentInfo> entries = m_tournamentsCache.getTournamentPlayers(tournamentId);
    std::map<std::uint32_t, std::vector<CTablePlayerInfo>> tables;
    for (const CPlayerInTournamentInfo& entry : entries)
    {
        // Table id 0 means the entry has no seat.
        if (entry.m_tableId == 0)
            continue;
        CTablePlayerInfo row;
        row.m_playerId = entry.m_id;
        row.m_playerEntryIdx = entry.m_plEntryIdx;
        row.m_playerNick = entry.m_nick;
        row.m_cash = entry.m_cash;
        row.m_playerRate = entry.m_playerRate;
        row.m_playerAvatar = entry.m_avatar;
        row.m_playerLevel = entry.m_level;
        row.m_pro = entry.m_pro;
        row.m_proColor = static_cast<std::int32_t>(entry.m_proColor);
        row.m_displayName = entry.m_displayName;
        row.m_playerCountryId = entry.m_playerCountryId;
        row.m_entryCnt = entry.m_entryCnt;
        row.m_bounty = entry.m_bounty;
        row.m_bntyKnockoutReward = entry.m_bntyKnockoutReward;
        tables[entry.m_tableId].push_back(std::move(row));
    }
    for (auto& table : tables)
    {
        // A seated player keeps the avatar the table already shows.
        std::unordered_map<std::uint32_t, std::uint32_t> avatars;
        // The current seats must be read before setSeatedPlayers replaces them. Avatars are looked
        // up by player, not by entry; when a player is seated twice the first seat counts.
        for (const CTablePlayerInfo& seat : m_tables.getTablePlayerList(table.first))
            avatars.emplace(seat.m_playerId, seat.m_playerAvatar);
        for (CTablePlayerInfo& row : table.second)
        {
            // Players new to the table keep the avatar from the tournament row.
            auto found = avatars.find(row.m_playerId);
            if (found != avatars.end())
                row.m_playerAvatar = found->second;
        }
        m_tables.setSeatedPlayers(table.first, table.second);
    }
}

}  // namespace Poker::cdm
