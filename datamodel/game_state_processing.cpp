// The data model's part in game records: processing a received game state, the table figures
// built from the records and the view of a seat that a successful SitDown reads.

#include <algorithm>
#include <array>
#include <limits>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

namespace
{

// Stands for a client index that names no seat; it is tested before the index is used on the
// seats.
constexpr std::uint32_t kGameStateProcessingNoSeat = CClientGameStateBase::kNoSeat;
constexpr std::uint32_t kSitDownType = CRequestDispatcher::kSitDownType;

// What the dispatcher reads of the games cache when a SitDown succeeds.
class CGamesSitDownView : public IDispatcherCaches
{
public:
    explicit CGamesSitDownView(CClientDataModel& model) : m_model(model) {}

    bool sitDownView(std::uint32_t tableId, std::uint32_t playerEntryIdx, CSitDownView& view) override
    {
        // A table and entry without any game gives false and leaves the view as the dispatcher
        // passed it.
        const std::uint32_t gameId = m_model.tables().getLastGameId(tableId, playerEntryIdx, false);
        if (gameId == 0)
            return false;
        // An id of 0 means there is no earlier game; fillSitDownView then leaves the earlier
        // seat's fields alone.
        const std::uint32_t earlier = m_model.tables().getPreviousGameId(tableId, playerEntryIdx, gameId, false);
        m_model.games().fillSitDownView(gameId, earlier, view);
        // The tables cache may still list a game whose record has been evicted, so the answer
        // depends on the record and not on the id.
        return view.gameKnown;
    }

    void confirmTournamentEntry(std::uint32_t, std::uint32_t) override
    {
        // The tournaments cache answers confirmations; it installs its own view when it does.
    }

private:
    CClientDataModel& m_model;
};

// In these two states the lobby stacks follow the seats even for players in the hand, and the
// stack figures of the table may be refreshed.
bool endOfHandOrIdle(std::int32_t tableState)
{
    return tableState == 0 || tableState == 3;
}

// The nick is left out of the key on purpose of matching: a renamed player keeps the cached row,
// and processGameState reports the new nick as a change of players.
bool sameRowKey(const CTablePlayerInfo& a, const CTablePlayerInfo& b)
{
    return a.m_playerId == b.m_playerId && a.m_playerEntryIdx == b.m_playerEntryIdx &&
           a.entryIndexBelowCount() == b.entryIndexBelowCount();
}

}  // namespace

void CClientDataModel::constructGames()
{
    // The cache has to exist before the view and the callbacks below are installed, because both
    // reach it through this model.
    m_games = std::make_unique<CGamesCache>(this);
    m_gamesSitDownView = std::make_unique<CGamesSitDownView>(*this);
    // The dispatcher gets a plain pointer while m_gamesSitDownView keeps the ownership, so the
    // view must live as long as the dispatcher may ask it.
    m_gameDispatcher->setCaches(m_gamesSitDownView.get());
    m_tables.setGameReplayable([this](std::uint32_t gameId) { return m_games->isReplayReady(gameId); });
    // A tournament table plays its tournament's current level, not the blinds it was listed with.
    m_tables.setLiveStakes([this](const CTableInfoPermanent& table, std::array<std::int64_t, 2>& stakes) {
        // Returning false leaves the caller's stakes as they were, both for a table outside any
        // tournament and for a tournament whose big blind is not known yet.
        if (table.m_tour == 0)
            return false;
        const CTournamentStateBlock block = m_tournamentsCache.getTournamentStateBlock(table.m_tour);
        if (block.currentBigBlind <= 0)
            return false;
        stakes = {block.currentBlind, block.currentBigBlind};
        return true;
    });
}

void CClientDataModel::setHandHistoryWriter(HandHistoryWriter writer)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_handHistoryWriter = std::move(writer);
}

// The settings and the writer are copied under the lock and the writer runs after it is released,
// so a slow writer does not block the model. A writer replaced meanwhile may therefore still
// receive one more call.
void CClientDataModel::exportHandHistory(const CClientGameStateBase& state, const CTableInfoPermanent& description)
{
    HandHistoryWriter writer;
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        if (!m_handHistoryEnabled || m_handHistoryFolder.empty())
            return;
        writer = m_handHistoryWriter;
    }
    if (!writer)
        return;
    if (description.m_tour != 0)
    {
        const CTournamentInfoEx tournament = m_tournamentsCache.getTournamentInfo(description.m_tour);
        // The pointer refers to a local copy, so a writer must not keep it beyond the call; a null
        // pointer tells it that the table belongs to no tournament.
        writer(state, description, &tournament);
    }
    else
    {
        writer(state, description, nullptr);
    }
}

void CClientDataModel::setHistoryStarted(std::uint32_t gameId, const zad::base::CStringUtf8& text)
{
    m_games->setHistoryStarted(gameId, text);
}

void CClientDataModel::setHistoryDone(std::uint32_t gameId)
{
    m_games->setHistoryDone(gameId);
}

// Adds up the figures of the table's games from fromGameId on, where 0 takes them all. Ids are
// sorted and made unique first, since an id listed twice would count its hand twice: 7, 5, 7
// becomes 5, 7.
CTableSessionStats CClientDataModel::getTableStats(std::uint32_t tableId, std::uint32_t fromGameId) const
{
    std::vector<std::uint32_t> gameIds;
    for (const auto& game : m_tables.getTableGames(tableId))
    {
        if (fromGameId == 0 || game.first >= fromGameId)
            gameIds.push_back(game.first);
    }
    std::sort(gameIds.begin(), gameIds.end());
    gameIds.erase(std::unique(gameIds.begin(), gameIds.end()), gameIds.end());
    CTableSessionStats total;
    for (const std::uint32_t gameId : gameIds)
        total += m_games->getGameStats(gameId);
    return total;
}

// Takes one received state through the tables cache, the games cache and the lobby figures, then
// reports it. The order matters: what was known before is read first, the state is stored next,
// and the figures are built from the stored copy.
void CClientDataModel::processGameState(const CClientGameStateBase& received,
                                        const std::vector<CAnimationEvent>& events)
{
    const std::uint32_t tableId = received.tableId;
    const std::uint32_t entry = received.playerEntryIdx;

    // Read before addGame registers the received game, and the state before addGameState appends
    // to it; otherwise the comparison at the end would see the new state as its own predecessor.
    const std::uint32_t key = m_tables.getLastGameId(tableId, entry, false);
    std::shared_ptr<CClientGameStateBase> previous;
    const bool found = key != 0 && m_games->previousStateFor(key, previous);

    m_tables.addGame(tableId, received.gameId, entry);

    // A table not described yet gets a minimal description with its id and tournament. The local
    // copy is kept in step, because its flags and tournament are used further down.
    CTableInfoPermanent description = m_tables.getTablePermanent(tableId);
    bool describedNow = false;
    if (description.m_id == 0)
    {
        description.m_id = tableId;
        describedNow = true;
    }
    if (received.tournId != 0 && description.m_tour == 0)
    {
        description.m_tour = received.tournId;
        describedNow = true;
    }
    if (describedNow)
        m_tables.setTablePermanent(tableId, description);

    // The state must be stored before the reveal, which works on the stored steps; that way the
    // newest step gets the shown cards too.
    m_games->addGameState(events, received);
    m_games->revealMuckedCards(received.gameId);

    auto tableNotification = [tableId, entry](std::int32_t type) {
        auto notification = std::make_unique<CNotification>(type, tableId);
        notification->setUIntParam(entry);
        return notification;
    };
    m_notifications.push(tableNotification(NTGameEvent));

    // The stored state has its unchanged seats filled in (and names masked); the players list
    // and the figures read that one.
    std::shared_ptr<const CClientGameStateBase> stored = m_games->lastState(received.gameId, false);
    // The received state serves when nothing was stored, as for game id 0, which addGameState
    // ignores. The shared pointer above keeps the referenced state alive even if its record is
    // evicted.
    const CClientGameStateBase& state = stored && stored->gameId == received.gameId ? *stored : received;

    const bool fastFold = (description.m_flags & kFastFoldTableFlag) != 0;
    const CTableInfoState stateInfo = m_tables.getTableState(tableId);
    const std::size_t occupied = state.numOccupiedSeats();
    // A different head count is enough to report a change. With equal counts the row matching
    // below still finds it, for instance when one player left and another took a seat.
    bool playersChanged = !fastFold && occupied != stateInfo.m_plrs;

    std::vector<CTablePlayerInfo> cached = m_tables.getTablePlayerList(tableId);
    // Marks cached rows already taken, so two seats with equal keys cannot claim the same row, and
    // rows left over show who went away.
    std::vector<bool> matched(cached.size(), false);
    std::vector<CTablePlayerInfo> rows;
    const bool stacksMove = endOfHandOrIdle(state.tableState);
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        const CClientSeat& seat = state.seats[i];
        if (!seat.hasPlayer())
            continue;
        CTablePlayerInfo row;
        row.m_playerId = seat.id;
        row.m_playerEntryIdx = seat.pei;
        row.m_playerNick = seat.nk;
        row.m_displayName = seat.dn;
        row.m_cash = seat.cash;
        row.m_playerRate = seat.pr;
        row.m_playerLevel = seat.lvl;
        row.m_playerAvatar = seat.avt;
        row.m_entryCnt = seat.ec;
        row.m_pro = (seat.flags & CBaseSeat::kProfessional) != 0;
        row.m_seatIdx = static_cast<std::uint32_t>(i);
        const bool inHand = (seat.flags & CBaseSeat::kInHand) != 0;
        // The size of the list stands for "no match".
        std::size_t match = cached.size();
        for (std::size_t c = 0; c < cached.size(); ++c)
        {
            if (!matched[c] && sameRowKey(cached[c], row))
            {
                match = c;
                break;
            }
        }
        if (match == cached.size())
        {
            playersChanged = true;
            rows.push_back(row);
            continue;
        }
        matched[match] = true;
        // Starting from the cached row keeps what the lines below do not copy, such as the avatar
        // and the entry count.
        CTablePlayerInfo merged = cached[match];
        if (merged.m_playerNick != row.m_playerNick)
            playersChanged = true;
        merged.m_playerId = row.m_playerId;
        merged.m_playerNick = row.m_playerNick;
        merged.m_displayName = row.m_displayName;
        merged.m_playerRate = row.m_playerRate;
        merged.m_playerLevel = row.m_playerLevel;
        // Lobby stacks do not move during a hand.
        if (!inHand || stacksMove)
            merged.m_cash = row.m_cash;
        rows.push_back(merged);
    }
    // A cached row that no seat claimed belongs to a player who left.
    if (std::find(matched.begin(), matched.end(), false) != matched.end())
        playersChanged = true;
    if (fastFold)
        m_tables.mergeSeatedPlayers(tableId, rows);
    else
        m_tables.setSeatedPlayers(tableId, rows);

    // Fast-fold tables stop at the merged player list: a single state does not replace their rows,
    // and it brings neither stack figures, a change notification nor an exported hand.
    if (!fastFold)
    {
        const std::int64_t minStack = occupied == 0 ? 0 : state.minPlayerCash();
        const std::int64_t maxStack = occupied == 0 ? 0 : state.maxPlayerCash();
        // Mid-hand a changed stack alone causes no refresh. If the smallest stack falls from 500
        // to 450, the lobby learns it with table state 0 or 3, or when the players change.
        const bool refresh =
            playersChanged || (stacksMove && (minStack != stateInfo.m_cash[0] || maxStack != stateInfo.m_cash[1]));
        if (refresh)
        {
            if (stacksMove)
            {
                std::int64_t sum = 0;
                std::int64_t counted = 0;
                // Reserved seats count neither in the sum nor in the divisor: stacks of 300 and
                // 500 beside a reserved seat average 400. With no seat counted the average is 0,
                // which avoids a division by zero.
                for (const CClientSeat& seat : state.seats)
                {
                    if (!seat.hasPlayer() || (seat.flags & CBaseSeat::kReserved) != 0)
                        continue;
                    // Stacks are far below the range; the sum stops at its end all the same.
                    sum = seat.cash > 0 && sum > std::numeric_limits<std::int64_t>::max() - seat.cash
                              ? std::numeric_limits<std::int64_t>::max()
                              : sum + seat.cash;
                    ++counted;
                }
                m_tables.setStackStats(tableId, minStack, maxStack, counted == 0 ? 0 : sum / counted);
            }
            // Read afresh after setStackStats, since writing back the copy taken earlier could
            // undo the figures just stored.
            CTableInfoState info = m_tables.getTableState(tableId);
            info.m_plrs = static_cast<std::uint32_t>(occupied);
            m_tables.setTableState(tableId, info);
            m_notifications.push(tableNotification(NTTableChanged));
            // Players came or went: the server's table state brings their lobby rows (the
            // request is withheld while one for the table is pending, and logs its failures).
            if (playersChanged)
                requestTableState(tableId, nullptr);
        }

        exportHandHistory(state, description);
    }

    // Tells the client's own arrival at the table: a seat that is held and not merely reserved
    // now, but was not in the previous state. With no previous state the client counts as not
    // seated before.
    if (state.clientIdx != kGameStateProcessingNoSeat && state.clientIdx < state.seats.size() &&
        (state.seats[state.clientIdx].flags & CBaseSeat::kReserved) == 0)
    {
        const bool wasSeated = found && previous && previous->clientIdx != kGameStateProcessingNoSeat &&
                               previous->clientIdx < previous->seats.size() &&
                               (previous->seats[previous->clientIdx].flags & CBaseSeat::kReserved) == 0;
        double seconds = 0;
        // While a SitDown for the same table and entry is pending, no seated notification is
        // posted from here.
        const bool sitDownPending =
            m_gameDispatcher->findPendingTableRequest(kSitDownType, tableId, "tableId", entry, "playerEntryIdx", seconds);
        if (!wasSeated && !sitDownPending)
        {
            auto notification = std::make_unique<CNotification>(NTSeated, tableId, this);
            notification->setIntParam(static_cast<std::int32_t>(state.clientIdx));
            notification->setUIntParam(entry);
            m_notifications.push(std::move(notification));
        }
    }
}

}  // namespace Poker::cdm
