/*
 * Turns recorded GameState messages into the replay, history, action and club-result answers a
 * scripted room gives. Data enters through record(), which files each snapshot under its table,
 * its game id and the player who saw it, with player 0 standing for the watchers. The query
 * methods walk the same map of tables under m_mutex, pick one view of a hand and fold its
 * snapshots into rows. The private helpers find() and digitsOf() take no lock, because their
 * callers already hold it. The answers that are messages get their lists set after the lock is
 * released.
 */
#include "tests/support/hand_archive.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "tests/support/game_room.h"

namespace zad::test
{

namespace
{

// A UTC time as the protocol writes date-times.
std::string utcText(std::time_t when)
{
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32] = {};
    // The layout is zero-padded and runs from year to second, so plain string comparison orders
    // two stamps in time. inPeriod() relies on this and on the first ten characters being the day.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

void HandArchive::record(const Poker::CTableInfo& table, const Poker::CMessage& message, std::uint32_t playerId)
{
    // Other message kinds lack the two holders read below, so the name is tested first.
    if (std::string(message.descriptor().name().c_str()) != "GameState")
        return;
    Poker::CGameReplaySnapshot snapshot;
    snapshot.state = message.holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
    snapshot.animations = message.holderAs<Poker::CVectorFieldDescriptor<Poker::CAnimationEvent>::Holder>("events").values();
    const std::uint32_t gameId = snapshot.state.gameId;
    // Game id 0 is taken as no hand. Kept, such states would all be gathered into one hand of the
    // table.
    if (gameId == 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::deque<Kept>& hands = m_tables[table.m_id];
    // The whole deque is searched, not just its newest hand, so a late message for an earlier hand
    // still joins that hand. If that hand was already dropped, the message starts it again as the
    // newest.
    auto found = std::find_if(hands.begin(), hands.end(), [gameId](const Kept& kept) { return kept.gameId == gameId; });
    if (found == hands.end())
    {
        Kept kept;
        kept.gameId = gameId;
        kept.table = table;
        // The time comes from the archive's own clock when the first message arrives, not from the
        // message.
        kept.began = std::time(nullptr);
        kept.start = utcText(static_cast<std::time_t>(kept.began));
        kept.end = utcText(static_cast<std::time_t>(kept.began + 1));
        // The hands before this one are complete: past the bound, the oldest hand of the watchers
        // alone goes.
        for (Kept& each : hands) each.over = true;
        // Counts a hand whose single view is the watchers'. A hand seen just by player 7 also has
        // one view, but not under key 0, so it does not match and stays.
        const auto watchedOnly = [](const Kept& each) { return each.views.size() == 1 && each.views.count(0) == 1; };
        // The count runs before the new hand is added: with a bound of 2 and two watched-only
        // hands kept, the older goes and the new one makes two again. The bound is at least 1, so
        // when the test holds there is a hand to find and erase() never gets end().
        if (static_cast<std::size_t>(std::count_if(hands.begin(), hands.end(), watchedOnly)) >= m_watchedHandsPerTable)
            hands.erase(std::find_if(hands.begin(), hands.end(), watchedOnly));
        hands.push_back(std::move(kept));
        while (hands.size() > kHandsPerTable)
            hands.pop_front();
        // Erasing from and adding to a deque invalidates its iterators, so the position is taken
        // again once the trimming is done.
        found = hands.end() - 1;
    }
    // A hand ends after it began, even one dealt within a second.
    found->end = utcText(std::max<std::time_t>(std::time(nullptr), static_cast<std::time_t>(found->began + 1)));
    // The mark is set and never cleared, so a further state of the same hand does not reopen it.
    if (snapshot.state.tableState == 3)
        found->over = true;
    // The snapshot is moved away last, since the table state above is still read from it. Each
    // viewer's snapshots stay in the order they were recorded.
    found->views[playerId].push_back(std::move(snapshot));
}

void HandArchive::setWatchedHandsPerTable(std::size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A bound of 0 would make the test in record() true with no watched-only hand present, and the
    // erase there would then be given end().
    m_watchedHandsPerTable = std::max<std::size_t>(count, 1);
}

void HandArchive::setPrecision(std::int32_t moneyType, std::int32_t digits)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The upper clamp keeps the power of ten in rowOf() within 64 bits. Digits are looked up when
    // an answer is made, so a change also shows in hands already kept.
    m_precisions[moneyType] = std::clamp<std::int32_t>(digits, 0, kMaxDigits);
}

std::int32_t HandArchive::digitsOf(std::int32_t moneyType) const
{
    // Uses find() because the method is const and operator[] would add an entry. A money type
    // without one gets 2 digits, so 1234 is written as 12.34.
    const auto found = m_precisions.find(moneyType);
    return found != m_precisions.end() ? found->second : 2;
}

// Searches the tables one by one. The pointer leads into a deque that record() may trim, so it is
// good just while the caller holds m_mutex; locking in here would deadlock, as the mutex is not
// recursive.
const HandArchive::Kept* HandArchive::find(std::uint32_t gameId) const
{
    for (const auto& table : m_tables)
        for (const Kept& kept : table.second)
            if (kept.gameId == gameId)
                return &kept;
    return nullptr;
}

std::unique_ptr<Poker::CMessage> HandArchive::gameReplay(std::uint32_t requestId, std::uint32_t gameId,
                                                         std::uint32_t playerId) const
{
    auto message = GameRoom::create("GameReplay");
    message->uintHolder("srcMsgId").setValue(requestId);
    Poker::CGameReplayInfo replay;
    // The game id is echoed even when the hand is not kept; the table info and the snapshots then
    // stay at their defaults.
    replay.m_gameId = gameId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const Kept* kept = find(gameId))
        {
            replay.m_tableInfo = kept->table;
            auto view = kept->views.find(playerId);
            // The choice goes from the player's own view to the watchers' and then to the first
            // one in the map, the lowest player id. With views for 5 and 9, a request by 7 gets
            // the view of 5. rowOf() and actions() stop at the watchers' view instead.
            if (playerId == 0 || view == kept->views.end())
                view = kept->views.find(0);
            if (view == kept->views.end())
                view = kept->views.begin();
            // The snapshots are copied under the lock, so the answer no longer depends on the kept
            // hand once the lock is gone.
            if (view != kept->views.end())
                replay.m_snapshots.assign(view->second.begin(), view->second.end());
        }
    }
    message->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").setValue(replay);
    return message;
}

// Fills the table's fields first, then folds the chosen view's snapshots in order into the cards,
// pots, winners and result. It reads the kept hand by reference, so the caller must hold the lock
// throughout.
Poker::CHandHistoryRec HandArchive::rowOf(const Kept& kept, std::uint32_t playerId, std::int32_t digits)
{
    Poker::CHandHistoryRec row;
    row.m_gameId = kept.gameId;
    row.m_tableId = kept.table.m_id;
    row.m_tableName = kept.table.m_name;
    row.m_gameStart = kept.start.c_str();
    row.m_gameEnd = kept.end.c_str();
    row.m_replayReady = true;
    row.m_gameType = kept.table.m_gameType;
    row.m_potType = kept.table.m_potType;
    row.m_moneyType = kept.table.m_moneyType;
    row.m_blinds = kept.table.m_blinds;
    row.m_tableFlags = kept.table.m_flags;
    // From the player's view: their own cards and result, the board, the winners and the pot
    // as the client counts it (the largest pot, less the uncalled bets that went back).
    auto view = kept.views.find(playerId);
    if (view == kept.views.end())
        view = kept.views.find(0);
    // With neither the player's nor the watchers' view, the row goes out with the table's fields
    // alone.
    if (view == kept.views.end())
        return row;
    // Tells that a stack was read at all, which a value of 0 in `first` could not, since a stack
    // may really be 0.
    bool seen = false;
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (const Poker::CGameReplaySnapshot& snapshot : view->second)
    {
        const Poker::CClientGameState& state = snapshot.state;
        for (const Poker::CAnimationEvent& e : snapshot.animations)
        {
            // The deduction is held between 0 and the pot counted so far. With a largest pot of
            // 300 and 100 uncalled, the player's pot becomes 200 while m_tablePot stays 300; with
            // 500 uncalled it would stop at 0.
            if (e.m_type == Poker::CAnimationEvent::kPotToPlayer && e.isUncalledBet())
                row.m_playerPot -= std::min(row.m_playerPot, std::max<std::int64_t>(e.m_funds, 0));
            // Events that belong to no seat carry an index past the seats, so the range is tested
            // before the seat is read.
            if (e.m_type == Poker::CAnimationEvent::kPlayerWin && e.m_seatIdx < state.seats.size())
            {
                const zad::base::CStringUtf8& name = state.seats[e.m_seatIdx].nk;
                // A player who wins several pots has one win event for each; the name is listed
                // once, in the order of first wins.
                if (!name.empty() && std::find(row.m_winners.begin(), row.m_winners.end(), name) == row.m_winners.end())
                    row.m_winners.push_back(name);
            }
        }
        row.m_playerPot = std::max(row.m_playerPot, state.desk.pot());
        row.m_tablePot = std::max(row.m_tablePot, state.desk.pot());
        // An empty board does not overwrite the cards of earlier snapshots, so a hand whose last
        // states clear the table still shows them.
        if (!state.desk.board().empty())
            row.m_tableCards.assign(state.desk.board());
        const std::uint32_t own = state.clientIdx;
        // For a watcher the client's seat index lies outside the seats, so no stack is read and
        // the row gets no result. States with table state 0 are passed over too.
        if (own < state.seats.size() && state.tableState != 0)
        {
            const Poker::CClientSeat& seat = state.seats[own];
            if (!seat.cards.cards().empty())
                row.m_handCards = seat.cards;
            // Chips in front of the player still count as theirs. From 1000, posting 20 leaves 980
            // + 20; once collected it is 980, and winning a pot of 40 gives 1020, so the result is
            // +20.
            last = seat.cash + seat.bet + seat.ante;
            if (!seen)
                first = last;
            seen = true;
        }
    }
    // The player's result: what the hand left them with against what they brought to it, in
    // the currency's units as the pot column shows amounts (hundredths of a dollar, whole play
    // chips).
    if (playerId != 0 && seen)
    {
        const std::int64_t net = last - first;
        // The size is negated as an unsigned number, because the lowest 64-bit value has no
        // positive counterpart in the signed type.
        const std::uint64_t size = net < 0 ? 0 - static_cast<std::uint64_t>(net) : static_cast<std::uint64_t>(net);
        std::uint64_t unit = 1;
        for (std::int32_t d = 0; d < digits; ++d) unit *= 10;
        // Zero gets no sign. The sign is written apart from the whole part, or a loss below one
        // unit, such as -0.05, would lose it.
        std::string text = std::string(net > 0 ? "+" : net < 0 ? "-" : "") + std::to_string(size / unit);
        if (digits > 0)
        {
            // Pads the fraction on the left: for -205 with 2 digits the parts are 2 and 5, giving
            // -2.05. The remainder is below 10 to the power of `digits`, so the count of zeros
            // cannot go negative.
            const std::string fraction = std::to_string(size % unit);
            text += "." + std::string(static_cast<std::size_t>(digits) - fraction.size(), '0') + fraction;
        }
        row.m_result = text.c_str();
    }
    return row;
}

std::vector<std::string> HandArchive::actions(std::uint32_t gameId, std::uint32_t playerId) const
{
    // The keys are the action codes of kPlayerAction events, the same numbers as in the enum of
    // hand_builder.cpp. A code without an entry is written as "acts".
    static const std::map<std::int32_t, const char*> kVerbs = {
        {1, "folds"},          {2, "checks"},        {3, "calls"},          {4, "posts the ante"},
        {5, "brings in"},      {6, "posts the small blind"}, {7, "posts the big blind"}, {8, "bets"},
        {9, "raises to"},      {10, "shows"},        {11, "mucks"},         {13, "sits out"},
        {18, "draws"},         {25, "straddles"},    {28, "goes all in with"}};
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Kept* kept = find(gameId);
    if (kept == nullptr)
        return lines;
    // Falls back on the watchers' view as rowOf() does, and gives no lines when that is missing
    // too.
    auto view = kept->views.find(playerId);
    if (view == kept->views.end())
        view = kept->views.find(0);
    if (view == kept->views.end())
        return lines;
    for (const Poker::CGameReplaySnapshot& snapshot : view->second)
    {
        const Poker::CClientGameState& state = snapshot.state;
        for (const Poker::CAnimationEvent& e : snapshot.animations)
        {
            if (e.m_seatIdx >= state.seats.size())
                continue;
            const std::string name(state.seats[e.m_seatIdx].nk.c_str());
            // Amounts are written as the raw numbers of the event, without the money type's
            // precision that rowOf() applies. Zero is left out, which gives "bob folds" and not
            // "bob folds 0".
            const std::string funds = e.m_funds > 0 ? " " + std::to_string(e.m_funds) : std::string();
            if (e.m_type == Poker::CAnimationEvent::kPlayerAction)
            {
                const auto verb = kVerbs.find(e.m_action);
                lines.push_back(name + " " + (verb != kVerbs.end() ? verb->second : "acts") + funds);
            }
            else if (e.m_type == Poker::CAnimationEvent::kPlayerWin)
                lines.push_back(name + " wins" + funds);
            else if (e.m_type == Poker::CAnimationEvent::kPotToPlayer && e.isUncalledBet())
                lines.push_back(name + " takes back the uncalled" + funds);
        }
    }
    return lines;
}

std::unique_ptr<Poker::CMessage> HandArchive::handsHistory(std::uint32_t requestId, std::uint32_t tableId,
                                                           std::uint32_t playerId) const
{
    auto message = GameRoom::create("HandsHistory");
    message->uintHolder("srcMsgId").setValue(requestId);
    std::vector<Poker::CHandHistoryRec> rows;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The tables come in the order of their ids and the hands of one table from oldest to
        // newest. Hands still in play are listed as well, since `over` is not tested here.
        for (const auto& [id, hands] : m_tables)
        {
            if (tableId != 0 && id != tableId)
                continue;
            for (const Kept& kept : hands)
            {
                Poker::CHandHistoryRec row = rowOf(kept, playerId, digitsOf(kept.table.m_moneyType));
                rows.push_back(std::move(row));
            }
        }
    }
    message->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").setValues(rows);
    return message;
}

namespace
{

// Within [from, the day of to]: texts of one form compare as times; an empty bound is open.
bool inPeriod(const std::string& stamp, const std::string& from, const std::string& to)
{
    // The lower bound is compared as a whole text. A bound with just the day sorts before the
    // times of that day, because a prefix compares as smaller, so it lets the entire day in.
    if (!from.empty() && stamp < from)
        return false;
    // Cutting both texts to ten characters makes the upper bound cover its day to the end: a bound
    // at 00:00:00 still admits a stamp of 23:59:59 on that day.
    return to.empty() || stamp.substr(0, 10) <= to.substr(0, 10);
}

}  // namespace

std::unique_ptr<Poker::CMessage> HandArchive::playerHandsHistory(std::uint32_t requestId, std::uint32_t playerId,
                                                                 std::uint32_t tournamentId, const std::string& dateFrom,
                                                                 const std::string& dateTo) const
{
    auto message = GameRoom::create("HandsHistory");
    message->uintHolder("srcMsgId").setValue(requestId);
    std::vector<Poker::CHandHistoryRec> rows;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Player 0 gets no rows, since that key is the watchers' view and no person's. Tournament
        // 0 matches the cash tables, whose m_tour is 0.
        for (const auto& table : m_tables)
            for (const Kept& kept : table.second)
                if (playerId != 0 && kept.over && kept.views.count(playerId) != 0 &&
                    kept.table.m_tour == tournamentId && inPeriod(kept.end, dateFrom, dateTo))
                {
                    Poker::CHandHistoryRec row = rowOf(kept, playerId, digitsOf(kept.table.m_moneyType));
                    row.m_tournamentId = kept.table.m_tour;
                    rows.push_back(std::move(row));
                }
    }
    // The rows were gathered table by table, so they are merged by their end. The sort is stable:
    // hands that ended in the same second keep their order of gathering.
    std::stable_sort(rows.begin(), rows.end(), [](const Poker::CHandHistoryRec& a, const Poker::CHandHistoryRec& b) {
        return std::string(a.m_gameEnd.c_str()) < std::string(b.m_gameEnd.c_str());
    });
    message->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").setValues(rows);
    return message;
}

std::unique_ptr<Poker::CMessage> HandArchive::playerTournaments(
    std::uint32_t requestId, std::uint32_t playerId, const std::string& dateFrom, const std::string& dateTo,
    const std::function<std::int32_t(std::uint32_t)>& kindOf) const
{
    auto message = GameRoom::create("HistoryPlayerInTournamentResponse");
    message->uintHolder("srcMsgId").setValue(requestId);
    std::map<std::uint32_t, Poker::CHistoryPlayerInTournamentRec> byId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& table : m_tables)
            for (const Kept& kept : table.second)
            {
                if (playerId == 0 || kept.table.m_tour == 0 || kept.views.count(playerId) == 0)
                    continue;
                auto [entry, added] = byId.try_emplace(kept.table.m_tour);
                Poker::CHistoryPlayerInTournamentRec& t = entry->second;
                // The earliest hand gives the tournament its name and start, whichever table the
                // walk meets first. A record just added has no start to compare with, hence the
                // test of `added`.
                if (added || kept.start < std::string(t.m_startDate.c_str()))
                {
                    t.m_tournamentId = kept.table.m_tour;
                    t.m_tournamentName = kept.table.m_name;
                    t.m_startDate = kept.start.c_str();
                    t.m_moneyType = kept.table.m_moneyType;
                }
            }
    }
    std::vector<Poker::CHistoryPlayerInTournamentRec> rows;
    for (auto& [id, t] : byId)
    {
        // The period is tested once the earliest start is known. Tested hand by hand, a tournament
        // begun before the period would slip in by one of its later hands.
        if (!inPeriod(std::string(t.m_startDate.c_str()), dateFrom, dateTo))
            continue;
        // An empty function would throw when called, so 'S' stands in for it. The call is made
        // after the lock is released, so kindOf may itself ask the archive.
        t.m_tournamentType = kindOf ? kindOf(id) : 'S';
        rows.push_back(t);
    }
    message->holderAs<Poker::CVectorFieldDescriptor<Poker::CHistoryPlayerInTournamentRec>::Holder>("items")
        .setValues(rows);
    return message;
}

namespace
{

// One player's figures over the hands of a table or tournament, in the order they first sat.
struct Sitting
{
    std::uint32_t id = 0;
    std::string nick;
    std::string displayName;
    std::uint32_t avatar = 0;
    // Set at the player's first hand and left alone after that, so chips added between hands do
    // not show here.
    std::int64_t brought = 0;
    // Overwritten by each further hand, so it ends as the stack after the last one.
    std::int64_t taken = 0;
    std::uint32_t hands = 0;
    std::string first;
    std::string last;
};

std::int64_t stackOf(const Poker::CClientSeat& seat)
{
    // Includes the bet and the ante in front, so that a first snapshot taken after a blind was
    // posted still gives the whole stack.
    return seat.cash + seat.bet + seat.ante;
}

// Adds a hand's players: its first snapshot gives the stacks brought, its last those kept.
void addHand(std::vector<Sitting>& players, const std::vector<Poker::CGameReplaySnapshot>& view,
             const std::string& start, const std::string& end)
{
    // front() and back() below need at least one snapshot.
    if (view.empty())
        return;
    for (const Poker::CClientSeat& seat : view.front().state.seats)
    {
        if (seat.id == 0)
            continue;
        // Players are matched by id and not by seat, so one who changes seats or tables keeps a
        // single entry.
        auto found = std::find_if(players.begin(), players.end(), [&](const Sitting& s) { return s.id == seat.id; });
        if (found == players.end())
        {
            Sitting s;
            s.id = seat.id;
            s.nick = seat.nk.c_str();
            s.displayName = seat.dn.c_str();
            s.avatar = seat.avt;
            s.brought = stackOf(seat);
            // A player missing from the hand's last snapshot keeps this value, the stack they
            // began with.
            s.taken = stackOf(seat);
            s.first = start;
            players.push_back(s);
            // push_back may move the vector's storage, so the iterator is taken again.
            found = players.end() - 1;
        }
        ++found->hands;
        found->last = end;
        for (const Poker::CClientSeat& after : view.back().state.seats)
        {
            if (after.id == seat.id)
                found->taken = stackOf(after);
        }
    }
}

}  // namespace

std::vector<Poker::CClubOwnerHistoryInfoForTable> HandArchive::clubTables(std::uint32_t playerId,
                                                                          const std::string& dateFrom,
                                                                          const std::string& dateTo, std::uint32_t id,
                                                                          bool withPlayers) const
{
    std::vector<Poker::CClubOwnerHistoryInfoForTable> out;
    if (playerId == 0)
        return out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [tableId, hands] : m_tables)
    {
        if (id != 0 && tableId != id)
            continue;
        Poker::CClubOwnerHistoryInfoForTable t;
        std::vector<Sitting> players;
        // The player's own view is noted hand by hand but judged after the loop: one such hand
        // brings in the whole table, with the hands the player did not sit in.
        bool played = false;
        for (const Kept& kept : hands)
        {
            if (kept.table.m_tour != 0 || !kept.over || !inPeriod(kept.end, dateFrom, dateTo))
                continue;
            played = played || kept.views.count(playerId) != 0;
            // One view is used per hand, so that a hand seen by several players is counted once.
            const auto view = kept.views.find(0) != kept.views.end() ? kept.views.find(0) : kept.views.begin();
            if (view == kept.views.end())
                continue;
            if (players.empty())
                t.m_resumeStamp = kept.start.c_str();
            addHand(players, view->second, kept.start, kept.end);
            // Rewritten by each counted hand, so the table's description and end are those of the
            // latest one, while m_resumeStamp keeps the start of the first.
            t.m_tableId = tableId;
            t.m_tableName = kept.table.m_name;
            t.m_gameType = kept.table.m_gameType;
            t.m_potType = kept.table.m_potType;
            t.m_moneyType = kept.table.m_moneyType;
            t.m_lowBet = kept.table.m_blinds[0];
            t.m_highBet = kept.table.m_blinds[1];
            t.m_endedStamp = kept.end.c_str();
        }
        if (!played)
            continue;
        t.m_clubId = kClubId;
        t.m_clubName = "Local club";
        for (const Sitting& s : players)
        {
            // The totals are summed before the test below, so they are the same with and without
            // the player rows.
            t.m_sumToTable += s.brought;
            t.m_sumFromTable += s.taken;
            t.m_sumBuyIn += s.brought;
            if (!withPlayers)
                continue;
            Poker::CClubOwnerHistoryPlayerInfoForTable row;
            row.m_playerId = s.id;
            row.m_playerNick = s.nick.c_str();
            row.m_displayName = s.displayName.c_str();
            row.m_avatarId = s.avatar;
            row.m_toTable = s.brought;
            row.m_fromTable = s.taken;
            row.m_sumBuyIn = s.brought;
            row.m_sumHands = s.hands;
            row.m_startedStamp = s.first.c_str();
            row.m_endedStamp = s.last.c_str();
            t.m_playersInfo.push_back(row);
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<Poker::CClubOwnerHistoryInfoForTournament> HandArchive::clubTournaments(
    std::uint32_t playerId, const std::string& dateFrom, const std::string& dateTo, std::uint32_t id,
    bool withPlayers, const std::function<std::int32_t(std::uint32_t)>& kindOf) const
{
    std::vector<Poker::CClubOwnerHistoryInfoForTournament> out;
    if (playerId == 0)
        return out;
    // A tournament's hands are spread over several tables, so its figures are gathered here by
    // tournament id before records are made.
    struct Gathered
    {
        Poker::CClubOwnerHistoryInfoForTournament record;
        std::vector<Sitting> players;
        bool played = false;
    };
    std::map<std::uint32_t, Gathered> byId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& table : m_tables)
            for (const Kept& kept : table.second)
            {
                const std::uint32_t tour = kept.table.m_tour;
                if (tour == 0 || (id != 0 && tour != id) || !kept.over || !inPeriod(kept.end, dateFrom, dateTo))
                    continue;
                const auto view = kept.views.find(0) != kept.views.end() ? kept.views.find(0) : kept.views.begin();
                if (view == kept.views.end())
                    continue;
                Gathered& g = byId[tour];
                g.played = g.played || kept.views.count(playerId) != 0;
                Poker::CClubOwnerHistoryInfoForTournament& t = g.record;
                // The tables are walked by id and not in time, so the earliest start and the
                // latest end have to be found by comparison.
                if (g.players.empty() || kept.start < std::string(t.m_startedStamp.c_str()))
                    t.m_startedStamp = kept.start.c_str();
                if (kept.end > std::string(t.m_endedStamp.c_str()))
                    t.m_endedStamp = kept.end.c_str();
                t.m_tournamentId = tour;
                t.m_tournamentName = kept.table.m_name;
                t.m_gameType = kept.table.m_gameType;
                t.m_potType = kept.table.m_potType;
                t.m_moneyType = kept.table.m_moneyType;
                addHand(g.players, view->second, kept.start, kept.end);
            }
    }
    for (auto& [tour, g] : byId)
    {
        if (!g.played)
            continue;
        Poker::CClubOwnerHistoryInfoForTournament& t = g.record;
        t.m_clubId = kClubId;
        t.m_clubName = "Local club";
        t.m_tourType = kindOf ? kindOf(tour) : 'S';
        // Ranks by finishing stack. Equal stacks keep the order in which the players were
        // gathered.
        std::stable_sort(g.players.begin(), g.players.end(),
                         [](const Sitting& a, const Sitting& b) { return a.taken > b.taken; });
        std::uint32_t place = 0;
        for (const Sitting& s : g.players)
        {
            t.m_initialFunds = std::max(t.m_initialFunds, s.brought);
            if (!withPlayers)
                continue;
            Poker::CClubOwnerHistoryPlayerInfoForTournament row;
            row.m_playerId = s.id;
            row.m_playerNick = s.nick.c_str();
            row.m_displayName = s.displayName.c_str();
            row.m_avatarId = s.avatar;
            // Places count from 0, so the largest stack gets place 0.
            row.m_place = place++;
            row.m_sumHands = s.hands;
            row.m_finishStack = s.taken;
            row.m_finishedStamp = s.last.c_str();
            t.m_playersInfo.push_back(row);
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::size_t HandArchive::handCount(std::uint32_t tableId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up with find(), so asking about an unknown table gives 0 and adds no empty table.
    const auto found = m_tables.find(tableId);
    return found != m_tables.end() ? found->second.size() : 0;
}

std::vector<std::uint32_t> HandArchive::gameIds(std::uint32_t tableId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint32_t> ids;
    const auto found = m_tables.find(tableId);
    if (found != m_tables.end())
        for (const Kept& kept : found->second)
            ids.push_back(kept.gameId);
    return ids;
}

}  // namespace zad::test
