// The local room's tournaments (CLocalRoom::Impl, local_room_impl.h): the Sit&Go, the scheduled
// cup, the Spin&Go, the multi-table tournament, their lobby records, levels, rebuys and tickets.

#include "devtools/local_room/local_room_impl.h"

namespace zad::localroom
{

// Answers the room's tournament requests and moves its tournaments forward on a clock, queueing
// what clients must hear. Script records are the base of the lobby answers; the patch functions
// overwrite them with live counts, state and prizes, for the player who asks. Rule handlers, set
// up by the install functions, share the played tournaments, the multi-table tournament, sessions,
// balances and subscriber sets with the play functions, with one mutex guarding them. Helpers
// expect that mutex to be held already, except lobbyTournamentInfo, which takes it itself. A
// tournament step plays first, then reports starts, seats, finishes and levels in that order.
CLocalRoom::Impl::PlayedTournament* CLocalRoom::Impl::playedTournament(std::uint32_t id)
{
    for (PlayedTournament& each : played)
        if (each.id == id)
            return &each;
    return nullptr;
}

const CLocalRoom::Impl::PlayedTournament* CLocalRoom::Impl::playedTournament(std::uint32_t id) const
{
    // The cast is acceptable only while the non-const overload stays a pure search. If that
    // overload ever changes an entry, the const callers would change state through it.
    return const_cast<Impl*>(this)->playedTournament(id);
}

// Fills in the rebuy and add-on terms from the tournament's own configuration. A record whose id
// is not a played tournament, or whose tournament has zero rebuy levels, keeps what the script put
// there, so this can be called for every record.
void CLocalRoom::Impl::patchRebuys(Poker::CTournamentInfoEx& info) const
{
    const PlayedTournament* tournament = playedTournament(info.m_id);
    if (tournament == nullptr || tournament->play->config().rebuyLevels == 0)
        return;
    const SitAndGoConfig& config = tournament->play->config();
    info.m_numRebuyAllowed = config.rebuysAllowed;
    // The threshold and the amount bought are the same figure: with config.chips at 1500, the
    // record names 1500 as the highest stack for a rebuy and 1500 as the chips it brings.
    info.m_rebuyHiChipsAmountThreshold = config.chips;
    info.m_rebuyChipsAmount = config.chips;
    info.m_rebuyChipsCost = config.rebuyPrice;
    info.m_addonChipsAmount = config.addonChips;
    info.m_addonChipsCost = config.addonPrice;
    // These two counts belong to the whole tournament and not to the player who asks; the
    // per-player figures travel in the EntryStatus that statusOf builds.
    info.m_numberOfRebuyMade = tournament->play->rebuysMade();
    info.m_numberOfAddonMade = tournament->play->addonsMade();
}

// Takes the mutex itself, and a std::mutex cannot be taken twice by one thread, so callers must
// not hold it. Returns null when the script has no record for the id, which the handlers turn into
// a "no tournament" refusal.
std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::lobbyTournamentInfo(const RoomMessage& request, std::uint32_t id)
{
    auto info = script->lobbyTournamentInfo(request.id, id);
    if (!info)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    patchLobbyTournamentInfo(*info, id, playerOf(request));
    return info;
}

// Expects the mutex to be held. The asking player decides how the entry is shown; 0 stands for a
// connection nobody has logged in on.
void CLocalRoom::Impl::patchLobbyTournamentInfo(Poker::CMessage& info, std::uint32_t id, std::uint32_t asking) const
{
    auto& holder = info.holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info");
    // The record is a copy, so nothing below reaches the message until setValue writes it back. A
    // new patch has to go before that call or it is lost.
    Poker::CTournamentInfoEx record = holder.value();
    patchSitAndGo(record, asking);
    patchRebuys(record);
    patchSpinPrize(record);
    // A finished tournament's lobby says when it ended.
    if (const PlayedTournament* played = playedTournament(id); played != nullptr && !played->endUtc.empty())
        record.m_le = zad::base::CStringUtf8(played->endUtc.c_str());
    holder.setValue(record);
    // The tournament's table with the players it seats now and their stacks.
    using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
    auto& tables = info.holderAs<TableList>("tables");
    const PlayedTournament* played = playedTournament(id);
    // There is no table until the tournament has started. A null table leaves the script's table
    // rows as they are.
    const CCashTable* table = played != nullptr ? played->play->table() : nullptr;
    // Its entrants come with it: while it registers the clients who entered (the client takes
    // the list for who is registered, and drops a tournament whose list leaves its player
    // out), under way every entrant at the table it plays.
    if (played != nullptr)
        listSitAndGoPlayers(info, *played, asking);
    // Only the row whose id is the tournament's own table gets live figures; other rows keep the
    // script's values. Testing the table pointer first also guards the use of played, which is
    // non-null whenever table is.
    for (std::size_t i = 0; i < tables.count(); ++i)
        if (table != nullptr && tables.at(i).m_id == played->tableId)
        {
            tables.at(i).m_plrs = table->playerCount();
            tables.at(i).m_cash = table->stackSpread();
        }
}

// Queues a fresh lobby record for each subscriber. They cannot share one message, because the
// record depends on who receives it and each Outgoing owns its message.
void CLocalRoom::Impl::tellFollowers(const PlayedTournament& tournament, std::vector<std::pair<std::string, Outgoing>>& out)
{
    for (const int connection : tournament.subscribers)
    {
        // Request id 0 is used because no request is being answered. A null record ends the whole
        // loop, since the id is the same for every subscriber.
        auto info = script->lobbyTournamentInfo(0, tournament.id);
        if (!info)
            return;
        // Sessions are keyed by server and connection. A subscriber without a session still gets
        // its record, patched for player 0.
        const auto session = sessions.find({kGame, static_cast<std::size_t>(connection)});
        patchLobbyTournamentInfo(*info, tournament.id, session != sessions.end() ? session->second : 0);
        out.emplace_back(kGame, Outgoing{connection, std::move(info)});
    }
}

// Leaves every record but the Spin&Go's untouched, so callers apply it without checking the id
// first.
void CLocalRoom::Impl::patchSpinPrize(Poker::CTournamentInfoEx& info)
{
    if (info.m_id == kSpinId)
        info.m_spinTotalPrizeAmount = kSpinDrawnPrize;
}

// Enters the player and takes the buy-in as one step under the caller's lock. The balance changes
// only after the tournament has accepted the entry, so a refusal costs nothing.
RoomResult CLocalRoom::Impl::enterSpin(std::uint32_t player, const std::string& nick)
{
    PlayedTournament* spin = playedTournament(kSpinId);
    if (spin == nullptr)
        return {1, -1, "no Spin&Go"};
    const RoomResult answer = spin->play->enter(player, nick, roomNow);
    if (answer.code == 0)
        balances[player] -= spin->buyIn;
    return answer;
}

// Collects the tournaments the player is entered in as pairs of tournament id and entry index. The
// index is 0 throughout, the one value the rebuy and status rules accept. A player in the Spin&Go
// and the multi-table tournament gets {kSpinId, 0} and {kMultiTableId, 0}.
std::vector<std::pair<std::uint32_t, std::uint32_t>> CLocalRoom::Impl::entriesOf(std::uint32_t playerId) const
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const PlayedTournament& each : played)
        for (const SitAndGoEntrant& entrant : each.play->entrants())
            if (!entrant.scripted && entrant.playerId == playerId)
                out.emplace_back(each.id, 0);
    if (multi)
        for (const SitAndGoEntrant& entrant : multi->entrants())
            if (!entrant.scripted && entrant.playerId == playerId)
                out.emplace_back(kMultiTableId, 0);
    return out;
}

// Brings one list record up to date, whichever kind it is: the multi-table id goes to
// patchMultiTable, a played tournament is patched here, and an unknown id keeps the script's
// values. The list handlers rely on this and pass every row through.
void CLocalRoom::Impl::patchSitAndGo(Poker::CTournamentInfo& info, std::uint32_t asking) const
{
    if (info.m_id == kMultiTableId && multi)
    {
        patchMultiTable(info, asking);
        return;
    }
    const PlayedTournament* tournament = playedTournament(info.m_id);
    if (tournament == nullptr)
        return;
    const CSitAndGo& sitAndGo = *tournament->play;
    const auto entries = static_cast<std::uint32_t>(sitAndGo.entrants().size());
    // Once it plays, the first count is the players still in: those who finished are no
    // longer seated (the lobby's "Seated" and the table's "Players" follow it down).
    const CCashTable* table = sitAndGo.table();
    const auto finished = table != nullptr ? static_cast<std::uint32_t>(table->finishers().size()) : 0u;
    // With 9 entries and 2 finishers this gives {7, 9, 0}. The subtraction is unsigned, and the
    // min keeps it from wrapping to a huge count if there were ever more finishers than entries.
    info.m_plrs = {entries - std::min(entries, finished), entries, 0};
    // An empty startUtc means this tournament keeps no start time of its own, and the script's
    // value stays.
    if (!tournament->startUtc.empty())
        info.m_start = zad::base::CStringUtf8(tournament->startUtc.c_str());
    // A tournament that sells rebuys and an add-on says so in its flags ("Rb", "Ad"), which the
    // lists and details read ("Rebuys and add-ons: None" for the cup that sells both).
    const SitAndGoConfig& config = sitAndGo.config();
    // The flags are added to those the record already carries. The add-on flag depends on
    // rebuyLevels as well as on addonChips: with zero rebuy levels neither flag is set.
    if (config.rebuyLevels != 0)
        info.m_flags |= kRebuyFlag | (config.addonChips > 0 ? kAddonFlag : 0u);
    patchEntryAndState(info, sitAndGo.entrants(), sitAndGo.state(), asking);
}

// Steps the tournaments one after another in the order they are stored, so their messages are
// queued in that order too. The multi-table tournament is not among them; playMultiTable advances
// it.
void CLocalRoom::Impl::playTournaments(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
{
    for (PlayedTournament& each : played) playSitAndGo(each, now, out);
}

// Uses multi without a check, so the caller must know that it exists. The first count is the
// players left and the second all entrants: 18 entrants with 5 out read {13, 18, 0}.
void CLocalRoom::Impl::patchMultiTable(Poker::CTournamentInfo& info, std::uint32_t asking) const
{
    const auto& entrants = multi->entrants();
    info.m_plrs = {multi->playersLeft(), static_cast<std::uint32_t>(entrants.size()), 0};
    patchEntryAndState(info, entrants, multi->state(), asking);
}

// Rebuilds the message's table list. During registration the script's rows pass unchanged;
// afterwards a row stays only if a live table has its id, so three listed tables of which one has
// broken become two rows with current players and stacks.
void CLocalRoom::Impl::patchMultiTables(Poker::CMessage& message) const
{
    using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
    auto& holder = message.holderAs<TableList>("tables");
    std::vector<Poker::CTableInfo> rows;
    for (Poker::CTableInfo row : holder.values())
    {
        if (multi->state() != CMultiTableTournament::State::Registering)
        {
            const auto live = multi->liveTables();
            const auto table = std::find_if(live.begin(), live.end(),
                                            [&](const CCashTable* each) { return each->config().id == row.m_id; });
            // The table has broken or was never opened, so its row is left out of the list.
            if (table == live.end())
                continue;
            row.m_plrs = (*table)->playerCount();
            row.m_cash = (*table)->stackSpread();
        }
        rows.push_back(row);
    }
    holder.setValues(rows);
}

// Builds the lobby record of the multi-table tournament for one player, with 0 as the request id
// when it is sent unasked. Needs the mutex held and multi set, and returns null if the script has
// no record.
std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::multiLobbyInfo(std::uint32_t requestId, std::uint32_t asking) const
{
    auto info = script->lobbyTournamentInfo(requestId, kMultiTableId);
    if (!info)
        return nullptr;
    auto& holder = info->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info");
    Poker::CTournamentInfoEx record = holder.value();
    patchMultiTable(record, asking);
    // The record was patched as a copy and must be written back here, or the message would go out
    // with the script's counts.
    holder.setValue(record);
    patchMultiTables(*info);
    // Under way, its players come with it: the tournament lobby lists a table's seats from them.
    if (multi->state() != CMultiTableTournament::State::Registering)
        listMultiTablePlayers(*info, asking, 0, -1);
    return info;
}

// Sets up the rules that belong to the multi-table tournament alone. Several of these message
// types also have rules without a predicate in installTournamentLists and
// installTournamentAnswers, so the predicate is what ties a rule here to kMultiTableId. The
// handlers use multi unchecked.
void CLocalRoom::Impl::installMultiTable()
{
    const RoomPredicate named = [](const RoomMessage& request) {
        // The field test comes first so that the id is read only from a message that has one.
        return request.message->descriptor().hasField("tournamentId") &&
               request.message->uintHolder("tournamentId").value() == kMultiTableId;
    };
    using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
    // One handler serves both types. The captured pointer refers to a string literal, which lives
    // as long as the program, so the rule may keep it after the loop ends.
    for (const char* type : {"RegisterInTournament", "UnregisterInTournament"})
        room->addRule(RoomRule::on(type, named).withReplies(
            [this, type](const RoomMessage& request)
            {
                const bool registering = std::string(type) == "RegisterInTournament";
                RoomResult answer{0, -1, ""};
                std::unique_ptr<Poker::CMessage> details;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const std::uint32_t player = playerOf(request);
                    const std::string nick = loginNameLocked(player);
                    // The first refusal that applies wins, and multi is touched only if none does.
                    // The ticket field is read only when registering, because the test of
                    // registering stands before it.
                    if (player == 0)
                        answer = {1, -1, "log in first"};
                    else if (registering && request.message->uintHolder("grantTicketId").value() != 0)
                        answer = {1, -1, "no ticket is taken for this tournament"};
                    else
                        answer = registering ? multi->enter(player, nick) : multi->withdraw(player);
                    if (answer.code == 0)
                    {
                        // Entry and payment change under the same lock, so nobody can see one
                        // without the other. With a buy-in of 100, entering takes 100 from the
                        // balance and withdrawing gives it back; a refused request skips this.
                        balances[player] += registering ? -kMultiTableBuyIn : kMultiTableBuyIn;
                        // Fresh account details follow only a request made on the lobby server,
                        // and only when the player has a login name to look them up by. They are
                        // built here because detailsLocked needs the lock.
                        if (request.server == kLobby && !nick.empty())
                            details = detailsLocked(nick);
                    }
                }
                roomLog(std::string(type) + " " + std::to_string(kMultiTableId) +
                        (answer.code == 0 ? std::string() : " (refused: " + answer.text + ")"));
                Out out;
                // The result goes first, so the client has its answer before the changed account
                // details arrive.
                out.push_back(makeResult(request.id, answer));
                if (details)
                    out.push_back(std::move(details));
                return out;
            }));
    room->addRule(RoomRule::on("GetLobbyTournamentInfo", named).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            std::lock_guard<std::mutex> lock(mutex);
            out.push_back(multiLobbyInfo(request.id, playerOf(request)));
            return out;
        }));
    // Only the patching reads shared state, so the script's list is fetched before the lock is
    // taken.
    room->addRule(RoomRule::on("GetTournamentTables", named).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            auto tables = script->tournamentTables(request.id, kMultiTableId);
            std::lock_guard<std::mutex> lock(mutex);
            patchMultiTables(*tables);
            out.push_back(std::move(tables));
            return out;
        }));
    room->addRule(RoomRule::on("SubscribeTournament", named).at(kGame).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            std::lock_guard<std::mutex> lock(mutex);
            // The set holds a connection once, so subscribing twice does not double its messages.
            multiSubscribers.insert(static_cast<int>(request.connection));
            out.push_back(makeResult(request.id, {0, -1, ""}));
            // The result above already answered the request's id, so the lobby record goes out
            // with id 0, like the later updates playMultiTable sends.
            out.push_back(multiLobbyInfo(0, playerOf(request)));
            return out;
        }));
    room->addRule(RoomRule::on("UnsubscribeTournament", named).at(kGame).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            std::lock_guard<std::mutex> lock(mutex);
            multiSubscribers.erase(static_cast<int>(request.connection));
            // Forgetting the level along with the subscription lets a client that subscribes again
            // hear the current level at once; otherwise it would wait for the next one.
            multiToldOfLevel.erase(static_cast<int>(request.connection));
            out.push_back(makeResult(request.id, {0, -1, ""}));
            return out;
        }));
    room->addRule(RoomRule::on("TournamentPrizeDistributionRequest", named).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            out.push_back(prizeDistributionResponse(request.id, multi->config().prizes));
            return out;
        }));
    room->addRule(RoomRule::on("PlayerInTournamentStatusRequest", named).withReplies(
        [this](const RoomMessage& request)
        {
            Out out;
            const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
            RoomResult refusal{0, -1, ""};
            EntryStatus status;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (playerOf(request) == 0)
                    refusal = {1, -1, "log in first"};
                else if (entry != 0)
                    refusal = {1, -1, "no entry " + std::to_string(entry)};
                // Only the final table is filled in; the other fields keep the defaults of
                // EntryStatus. If a refusal was set above, the status is dropped.
                status.finalTableId = multi->finalTableId();
            }
            if (refusal.code != 0)
            {
                roomLog("PlayerInTournamentStatusRequest " + std::to_string(kMultiTableId) + " (refused: " +
                        refusal.text + ")");
                out.push_back(makeResult(request.id, refusal));
                return out;
            }
            out.push_back(playerStatusNotification(request.id, kMultiTableId, entry, status));
            return out;
        }));
}

// Queues the message that opens a table for a client of the multi-table tournament, at the start
// and after each move. It does nothing when the player has no game connection or the table has no
// stored info, so callers need not check.
void CLocalRoom::Impl::seatClient(std::uint32_t playerId, std::uint32_t tableId, std::vector<std::pair<std::string, Outgoing>>& out)
{
    const int connection = gameConnectionOf(playerId);
    const auto info = tableInfos.find(tableId);
    if (connection < 0 || info == tableInfos.end())
        return;
    auto seated = GameRoom::create("TournamentSeatedDown");
    seated->uintHolder("tournamentId").setValue(kMultiTableId);
    seated->uintHolder("playerEntryIdx").setValue(0);
    seated->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(info->second);
    out.emplace_back(kGame, Outgoing{connection, std::move(seated)});
}

// Appends a row for each entrant to a message that has a players list. It does not clear the list
// first. The message types differ, so ownPlayers and totalAmount are filled only where the
// descriptor has them.
void CLocalRoom::Impl::listSitAndGoPlayers(Poker::CMessage& players, const PlayedTournament& tournament, std::uint32_t asking) const
{
    using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    const bool withOwn = players.descriptor().hasField("ownPlayers");
    const CCashTable* table = tournament.play->table();
    std::size_t added = 0;
    // Every entrant, scripted or not: the tournament's players count them all.
    for (const SitAndGoEntrant& entrant : tournament.play->entrants())
    {
        Poker::CPlayerInTournamentInfo row;
        row.m_id = entrant.playerId;
        row.m_tournamentId = tournament.id;
        row.m_nick = entrant.nick.c_str();
        row.m_displayName = entrant.nick.c_str();
        row.m_plEntryIdx = 0;
        row.m_entryCnt = 1;
        row.m_participated = true;
        // Without a table the row carries only who entered. Table, chips and place have no meaning
        // before the start and keep their defaults.
        if (table != nullptr)
        {
            row.m_tableId = tournament.tableId;
            row.m_cash = table->entryChipsOf(entrant.playerId);
            for (const TournamentFinisher& out : table->finishers())
            {
                if (out.playerId != entrant.playerId)
                    continue;
                // Both ends of the place range get the same value, since each finisher holds a
                // single place.
                row.m_place = out.place;
                row.m_placeTo = out.place;
                row.m_mainPrizeAmount = out.prize;
                row.m_tableIdAtLeavingTournament = tournament.tableId;
                // The winner is placed but never out.
                if (out.place == 1)
                    continue;
                // A player who finished third keeps place 3 and the prize, has the table recorded
                // as the one left, and shows table 0 with no chips. The winner skipped this and
                // still shows the table and stack.
                row.m_tableId = 0;
                row.m_outLevel = static_cast<std::int32_t>(table->level());
                row.m_cash = 0;
            }
        }
        players.holderAs<Rows>("players").append(row);
        if (withOwn && entrant.playerId == asking)
            players.holderAs<Rows>("ownPlayers").append(row);
        ++added;
    }
    // The total is written only if a row was added, so a tournament without entrants leaves the
    // field as the message had it.
    if (added != 0 && players.descriptor().hasField("totalAmount"))
        zad::test::GameRoom::setField(players, "totalAmount",
                                      std::to_string(players.holderAs<Rows>("players").count()));
}

// Answers a request for one page of players. The total is that of all entrants and not of the
// page: 18 entrants asked for 10 at a time give 10 rows and a total of 18.
void CLocalRoom::Impl::listMultiTablePlayers(Poker::CMessage& players, const RoomMessage& request, int offset, int amount) const
{
    listMultiTablePlayers(players, playerOf(request), offset, amount);
    zad::test::GameRoom::setField(players, "totalAmount", std::to_string(multi->entrants().size()));
}

// Replaces the message's rows with the entrants from offset on, at most amount of them, where a
// negative amount means all the rest. The asking player's own row is added to ownPlayers even if
// it lies outside the page.
void CLocalRoom::Impl::listMultiTablePlayers(Poker::CMessage& players, std::uint32_t asking, int offset, int amount) const
{
    using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
    auto& rows = players.holderAs<Rows>("players");
    rows.clear();
    const bool withOwn = players.descriptor().hasField("ownPlayers");
    if (withOwn)
        players.holderAs<Rows>("ownPlayers").clear();
    const std::size_t total = multi->entrants().size();
    // With 18 entrants, offset 10 and amount 20, from is 10 and to is 10 + min(20, 8) = 18. An
    // offset past the end gives from = 18 and an empty page, and a negative offset counts as 0.
    const std::size_t from = offset <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(offset), total);
    // The amount is limited to what remains before it is added, so a very large amount can neither
    // run past the end nor overflow the sum.
    const std::size_t to =
        amount < 0 ? total : from + std::min<std::size_t>(static_cast<std::size_t>(amount), total - from);
    // The loop runs over all entrants and not just the page, because the asking player may stand
    // anywhere in the list.
    for (std::size_t i = 0; i < total; ++i)
    {
        const SitAndGoEntrant& entrant = multi->entrants()[i];
        Poker::CPlayerInTournamentInfo row;
        row.m_id = entrant.playerId;
        row.m_tournamentId = kMultiTableId;
        row.m_nick = entrant.nick.c_str();
        row.m_displayName = entrant.nick.c_str();
        row.m_entryCnt = 1;
        row.m_participated = true;
        // A table id of 0 means the entrant sits nowhere, and the row then keeps its default table
        // and chips.
        const std::uint32_t tableId = multi->tableOf(entrant.playerId);
        if (const CCashTable* table = tableId != 0 ? multi->table(tableId) : nullptr)
        {
            row.m_tableId = tableId;
            row.m_cash = table->entryChipsOf(entrant.playerId);
        }
        for (const MultiTableFinisher& out : multi->finishers())
        {
            if (out.player.playerId != entrant.playerId)
                continue;
            row.m_place = out.player.place;
            row.m_placeTo = out.player.place;
            row.m_mainPrizeAmount = out.player.prize;
            row.m_tableIdAtLeavingTournament = out.tableId;
            // The winner is placed but never out.
            if (out.player.place == 1)
                continue;
            // The max keeps the level from going negative while multiLevelTold is still below 0,
            // which is possible until a level has been announced.
            row.m_outLevel = static_cast<std::int32_t>(std::max<std::int64_t>(multiLevelTold, 0));
            row.m_cash = 0;
        }
        if (i >= from && i < to)
            rows.append(row);
        if (withOwn && entrant.playerId == asking && !entrant.scripted)
            players.holderAs<Rows>("ownPlayers").append(row);
    }
    // The offset sent back is the one used after clamping, so a request past the end learns where
    // its page really began.
    if (players.descriptor().hasField("offset"))
        zad::test::GameRoom::setField(players, "offset", std::to_string(from));
}

// Advances the multi-table tournament once and turns the step into messages. The queue order
// matters to clients: the start and first seats, the tables' own messages, the moves, closed
// tables, finishes, the final table, the lobby update and last the level.
void CLocalRoom::Impl::playMultiTable(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
{
    if (!multi)
        return;
    // The tournament knows players only by id, so it is given a function that finds their current
    // game connection, which is negative for a player who has none.
    MultiTableStep step = multi->advance(now, [this](std::uint32_t playerId) { return gameConnectionOf(playerId); });
    if (step.started)
    {
        auto started = script->lobbyTournamentInfo(0, kMultiTableId);
        Poker::CTournamentInfoEx info = started->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
        for (const SitAndGoEntrant& entrant : multi->entrants())
        {
            if (entrant.scripted)
                continue;
            // The same record is patched again for each client, which overwrites the entry shown
            // to the one before.
            patchMultiTable(info, entrant.playerId);
            // A player may hold sessions on several servers, and each of them is told of the
            // start.
            for (const auto& [session, player] : sessions)
            {
                if (player != entrant.playerId)
                    continue;
                out.emplace_back(session.first, Outgoing{static_cast<int>(session.second),
                                                         tournamentStarted(info, gameServerPort)});
            }
            // The seat is queued after the start messages, so the client knows the tournament runs
            // before a table of it opens.
            seatClient(entrant.playerId, multi->tableOf(entrant.playerId), out);
        }
    }
    for (Outgoing& message : step.out) out.emplace_back(kGame, std::move(message));
    // Scripted players have no client to seat, so only the moves of human players lead to a
    // message.
    for (const TableMove& move : step.moves)
        if (move.human)
            seatClient(move.playerId, move.toTable, out);
    for (const std::uint32_t broken : step.broken)
    {
        // Those who only watch a broken table are told it closed (its players went with
        // their moves); it no longer sends them anything.
        CCashTable* table = multi->table(broken);
        if (table == nullptr)
            continue;
        // The connections of players who were moved off this table. They have just been seated
        // elsewhere and must not be told that their tournament table closed.
        std::set<int> moved;
        for (const TableMove& move : step.moves)
            if (move.human && move.fromTable == broken)
                moved.insert(gameConnectionOf(move.playerId));
        // The loop walks a copy, because unwatch is called on the table inside it and would
        // disturb a list being iterated.
        const std::vector<int> watchers = table->watchers();
        for (const int watcher : watchers)
        {
            if (moved.count(watcher) != 0)
                continue;
            table->unwatch(watcher);
            auto closed = GameRoom::create("TableClosed");
            closed->uintHolder("tableId").setValue(broken);
            out.emplace_back(kGame, Outgoing{watcher, std::move(closed)});
        }
    }
    for (const MultiTableFinisher& finished : step.finished)
    {
        const TournamentFinisher& finisher = finished.player;
        const bool client = std::any_of(multi->entrants().begin(), multi->entrants().end(),
                                        [&](const SitAndGoEntrant& each)
                                        { return !each.scripted && each.playerId == finisher.playerId; });
        if (!client)
            continue;
        // The prize is booked before the connection is looked at, so a player who has disconnected
        // is still paid. Scripted finishers never reach this line.
        balances[finisher.playerId] += finisher.prize;
        if (finisher.prize > 0)
            tellBalance(finisher.playerId, out);
        if (finisher.connection < 0)
            continue;
        out.emplace_back(kGame,
                         Outgoing{finisher.connection, endOfTournament(kMultiTableId, finished.tableId, finisher)});
    }
    // The notice goes to clients who still sit at a table and are connected; scripted players and
    // those already out get -1 and are passed over.
    if (step.finalTable)
    {
        // The clients still in learn that their table is the final one.
        EntryStatus status;
        status.finalTableId = multi->finalTableId();
        for (const SitAndGoEntrant& entrant : multi->entrants())
        {
            const int connection = entrant.scripted || multi->tableOf(entrant.playerId) == 0
                                       ? -1
                                       : gameConnectionOf(entrant.playerId);
            if (connection >= 0)
                out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, kMultiTableId, 0, status)});
        }
    }
    // Subscribers get a new lobby record only after a step that changed who plays or where; a step
    // with nothing but ordinary table messages sends them none.
    if (step.started || !step.moves.empty() || !step.finished.empty() || !step.broken.empty())
        for (const int connection : multiSubscribers)
            out.emplace_back(kGame, Outgoing{connection, multiLobbyInfo(0, sessions.count({kGame, connection}) != 0
                                                                                ? sessions.at({kGame, connection})
                                                                                : 0)});
    tellMultiLevel(now, out);
}

// Tells every interested connection of the current blind level once. A client that starts to
// listen in the middle of a level is told on the next call, as it is not yet in multiToldOfLevel.
void CLocalRoom::Impl::tellMultiLevel(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
{
    if (multi->state() != CMultiTableTournament::State::Playing)
        return;
    const std::size_t level = multi->level(now);
    // A new level empties the set of those told, which makes the loop at the end reach all
    // listeners again.
    if (static_cast<std::int64_t>(level) != multiLevelTold)
    {
        multiLevelTold = static_cast<std::int64_t>(level);
        multiToldOfLevel.clear();
    }
    // The list may name a connection several times, for instance a player who also subscribed.
    // That does no harm, because the set below lets each through once.
    std::vector<int> listeners(multiSubscribers.begin(), multiSubscribers.end());
    for (const CCashTable* table : multi->liveTables())
        listeners.insert(listeners.end(), table->watchers().begin(), table->watchers().end());
    for (const SitAndGoEntrant& entrant : multi->entrants())
        if (!entrant.scripted && multi->tableOf(entrant.playerId) != 0)
            listeners.push_back(gameConnectionOf(entrant.playerId));
    const auto& levels = multi->config().levels;
    // On the last level there is no next one, so the same level is named twice: with 10 levels,
    // index 9 gives next = 9. The level list must not be empty, since size() - 1 would wrap.
    const std::size_t next = std::min(level + 1, levels.size() - 1);
    // The test for a negative connection comes before the insert, so a disconnected player is not
    // marked as told and hears the level after coming back.
    for (const int listener : listeners)
        if (listener >= 0 && multiToldOfLevel.insert(listener).second)
            out.emplace_back(kGame, Outgoing{listener, tournamentState(kMultiTableId, static_cast<std::int32_t>(level),
                                                                       levels[level].smallBlind, levels[next].smallBlind,
                                                                       multi->levelSecondsLeft(now))});
}

// Runs one step of a single-table tournament: start it if due, play the table, then report rebuy
// decisions, level, finishers and the end. The tournament record remembers what was already told,
// so repeated calls report only changes.
void CLocalRoom::Impl::playSitAndGo(PlayedTournament& tournament, Clock::time_point now,
                  std::vector<std::pair<std::string, Outgoing>>& out)
{
    CSitAndGo* sitAndGo = tournament.play.get();
    const std::uint32_t tournamentId = tournament.id;
    const std::uint32_t tableId = tournament.tableId;
    const auto connectionOf = [this](std::uint32_t playerId) { return gameConnectionOf(playerId); };
    if (sitAndGo->startIfDue(now, connectionOf))
    {
        // A tournament that keeps a start time gets the moment it really began; one with an empty
        // startUtc stays without. This precedes the patching below, which copies the time into the
        // record.
        if (!tournament.startUtc.empty())
            tournament.startUtc = zad::base::utcNowAsString().c_str();
        Poker::CTableInfo table = tableInfos[tableId];
        auto started = script->lobbyTournamentInfo(0, tournamentId);
        Poker::CTournamentInfoEx info =
            started->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
        patchRebuys(info);
        patchSpinPrize(info);
        for (const SitAndGoEntrant& entrant : sitAndGo->entrants())
        {
            if (entrant.scripted)
                continue;
            // Each entrant hears the start as its own: registered (its lists of its own
            // tournaments keep the tournament).
            patchSitAndGo(info, entrant.playerId);
            for (const auto& [session, player] : sessions)
            {
                if (player != entrant.playerId)
                    continue;
                // A Spin&Go's players learn the prizes it may have drawn before they sit down.
                if (tournamentId == kSpinId && session.first == kLobby)
                {
                    auto pools = GameRoom::create("SpinTournamentExtendedInfo");
                    pools->uintHolder("tournamentId").setValue(tournamentId);
                    std::vector<std::string> amounts;
                    for (std::int64_t amount : kSpinPrizePools)
                        amounts.push_back(std::to_string(amount));
                    GameRoom::setList(*pools, "allPossiblePrizePools", amounts);
                    out.emplace_back(session.first, Outgoing{static_cast<int>(session.second), std::move(pools)});
                }
                out.emplace_back(session.first, Outgoing{static_cast<int>(session.second),
                                                         tournamentStarted(info, gameServerPort)});
            }
            // A player with only a lobby session heard the start above but has no game connection
            // to open a table on, so the seat message is left out.
            const int connection = connectionOf(entrant.playerId);
            if (connection < 0)
                continue;
            auto seated = GameRoom::create("TournamentSeatedDown");
            seated->uintHolder("tournamentId").setValue(tournamentId);
            seated->uintHolder("playerEntryIdx").setValue(0);
            seated->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(table);
            out.emplace_back(kGame, Outgoing{connection, std::move(seated)});
        }
    }
    // No table means the tournament is still registering, and nothing below applies.
    CCashTable* table = sitAndGo->table();
    if (table == nullptr)
        return;
    for (auto& message : table->advance(now)) out.emplace_back(kGame, std::move(message));
    // An entry out of chips that may rebuy is told so, and told again once it decided.
    for (const SitAndGoEntrant& entrant : sitAndGo->entrants())
    {
        if (entrant.scripted)
            continue;
        const bool awaiting = table->awaitsRebuy(entrant.playerId);
        // Compares the table's answer with what the entrant was last told. Equal values, both
        // waiting or both not, mean no message; only a change in either direction updates the set
        // and goes out.
        if (awaiting == (tournament.awaitingRebuy.count(entrant.playerId) != 0))
            continue;
        if (awaiting)
            tournament.awaitingRebuy.insert(entrant.playerId);
        else
            tournament.awaitingRebuy.erase(entrant.playerId);
        const int connection = connectionOf(entrant.playerId);
        if (connection >= 0)
            out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, tournament.id, 0,
                                                                                    statusOf(tournament, entrant.playerId))});
    }
    tellSitAndGoLevel(tournament, *table, now, connectionOf, out);
    const auto& finishers = table->finishers();
    // Followers get one lobby update for the whole batch of new finishers, however many there are,
    // and it is queued ahead of the finishers' own messages.
    if (tournament.finishersTold < finishers.size())
        tellFollowers(tournament, out);
    // finishersTold counts the finishers already reported and is the index of the next: at 2 with
    // 4 finishers, entries 2 and 3 are handled and the count ends at 4.
    for (; tournament.finishersTold < finishers.size(); ++tournament.finishersTold)
    {
        const TournamentFinisher& finisher = finishers[tournament.finishersTold];
        if (finisher.connection < 0)
            continue;
        balances[finisher.playerId] += finisher.prize;
        if (finisher.prize > 0)
            tellBalance(finisher.playerId, out);
        out.emplace_back(kGame, Outgoing{finisher.connection, endOfTournament(tournamentId, tableId, finisher)});
    }
    // The last finishers were told of while the tournament still ran: its followers hear its
    // end too, or their lobbies show it running until their next list.
    const bool wasOver = sitAndGo->state() == CSitAndGo::State::Finished;
    // update may move the state to Finished. The state was read just before, so the block below
    // runs on the one step where that happens and not again on later ones.
    sitAndGo->update();
    if (!wasOver && sitAndGo->state() == CSitAndGo::State::Finished)
    {
        // The end time must be set before the followers are told, because patchLobbyTournamentInfo
        // copies it into their record.
        tournament.endUtc = zad::base::utcNowAsString().c_str();
        tellFollowers(tournament, out);
    }
}

// Announces the blind level of a single-table tournament. When the level changes, entrants,
// watchers and subscribers all hear it; between changes only watchers and subscribers not yet in
// toldOfLevel do. Once the table is over it sends nothing.
void CLocalRoom::Impl::tellSitAndGoLevel(PlayedTournament& tournament, const CCashTable& table, Clock::time_point now,
                       const std::function<int(std::uint32_t)>& connectionOf,
                       std::vector<std::pair<std::string, Outgoing>>& out)
{
    const CashTableConfig& config = table.config();
    const std::size_t level = table.level();
    if (table.over())
        return;
    const bool retell = static_cast<std::int64_t>(level) != tournament.levelTold;
    // Between levels only a connection that began watching the table (or following the
    // tournament) since is told.
    std::vector<int> watchers = table.watchers();
    watchers.insert(watchers.end(), tournament.subscribers.begin(), tournament.subscribers.end());
    // With no watchers at all all_of is true, so an unwatched table returns here too unless the
    // level changed.
    if (!retell && std::all_of(watchers.begin(), watchers.end(),
                                 [&](int watcher) { return tournament.toldOfLevel.count(watcher) != 0; }))
        return;
    // On the last level next stays at the same index, so its blind is given as the coming one. The
    // configuration needs at least one level, or size() - 1 would wrap.
    const std::size_t next = std::min(level + 1, config.levels.size() - 1);
    const std::int32_t seconds = table.levelSecondsLeft(now);
    const std::int32_t resume = table.breakSecondsLeft(now);
    // Builds a new message on each call because every Outgoing takes ownership of its own. The
    // times were read once above, so all who are told get the same figures.
    const auto state = [&]
    {
        return tournamentState(tournament.id, static_cast<std::int32_t>(level), config.levels[level].smallBlind,
                               config.levels[next].smallBlind, seconds, table.secondsToBreak(now), resume);
    };
    std::set<int>& told = tournament.toldOfLevel;
    if (retell)
    {
        tournament.levelTold = static_cast<std::int64_t>(level);
        told.clear();
    }
    for (const SitAndGoEntrant& entrant : tournament.play->entrants())
    {
        // Entrants are addressed only at a level change. The -1 covers scripted players, calls
        // without a change and players with no connection alike.
        const int connection = entrant.scripted || !retell ? -1 : connectionOf(entrant.playerId);
        if (connection < 0)
            continue;
        // The rebuy and add-on periods follow the levels: the entry's status comes with each.
        if (tournament.play->config().rebuyLevels != 0)
            out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, tournament.id, 0,
                                                                                    statusOf(tournament, entrant.playerId))});
        out.emplace_back(kGame, Outgoing{connection, state()});
        // Marking the entrant here keeps the watcher loop from sending the same level twice to a
        // player who also watches or follows the tournament.
        told.insert(connection);
    }
    // Those who watch the table see the level in its window too, and those who follow the
    // tournament in its lobby.
    for (const int watcher : watchers)
        if (told.insert(watcher).second)
            out.emplace_back(kGame, Outgoing{watcher, state()});
}

// Translates the tournament's offer for one player into the status sent to clients. The offer says
// what the player may buy now, how many rebuys were taken and whether a decision is awaited.
EntryStatus CLocalRoom::Impl::statusOf(const PlayedTournament& tournament, std::uint32_t player)
{
    const EntryOffer offer = tournament.play->offerFor(player);
    EntryStatus status;
    status.rebuyPeriod = offer.rebuyPeriod;
    status.addonPeriod = offer.addonPeriod;
    status.rebuyAllowed = offer.rebuyAllowed;
    status.addonAllowed = offer.addonAllowed;
    status.rebuysAllowed = offer.rebuysAllowed;
    status.rebuysTaken = offer.rebuysTaken;
    // A tournament of this kind plays at one table, so that table is also its final one.
    status.finalTableId = tournament.tableId;
    status.awaitingDecision = offer.awaitingDecision;
    return status;
}

// Sets up the purchase of rebuys and add-ons. A refused request gets the same RebuyNotification as
// a successful one, with success false and the reason as text, so the client can match it by
// srcMsgId and type.
void CLocalRoom::Impl::installRebuys()
{
    room->addRule(RoomRule::on("RebuyRequest").withReplies(
        [this](const RoomMessage& request)
        {
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
            const int kind = request.message->valueHolder<int>("type").value();
            RoomResult answer{0, -1, ""};
            {
                std::lock_guard<std::mutex> lock(mutex);
                const auto session = sessions.find({request.server, request.connection});
                PlayedTournament* tournament = playedTournament(id);
                if (tournament == nullptr)
                    answer = {1, -1, "no tournament " + std::to_string(id)};
                else if (session == sessions.end())
                    answer = {1, -1, "log in first"};
                else if (entry != 0)
                    answer = {1, -1, "no entry " + std::to_string(entry)};
                else
                {
                    // buy fills in the price through the reference. It is taken from the balance
                    // only on success and under the same lock, so chips and money change together.
                    std::int64_t price = 0;
                    answer = tournament->play->buy(session->second, static_cast<char>(kind), price);
                    if (answer.code == 0)
                        balances[session->second] -= price;
                }
            }
            if (answer.code != 0)
                roomLog("RebuyRequest " + std::to_string(id) + " (refused: " + answer.text + ")");
            auto message = GameRoom::create("RebuyNotification");
            message->uintHolder("srcMsgId").setValue(request.id);
            message->uintHolder("tournamentId").setValue(id);
            // The kind is sent back as the number that came in, although buy received it as a
            // char.
            GameRoom::setField(*message, "type", std::to_string(kind));
            message->valueHolder<bool>("success").setValue(answer.code == 0);
            message->valueHolder<zad::base::CStringUtf8>("text").setValue(answer.text.c_str());
            message->uintHolder("playerEntryIdx").setValue(entry);
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            out.push_back(std::move(message));
            return out;
        }));
}

// Returns an empty list for an id that is not played. The rules below take an empty list as "no
// tournament", so a played tournament must have at least one prize to be answered.
std::vector<std::int64_t> CLocalRoom::Impl::prizesOf(std::uint32_t tournamentId) const
{
    const PlayedTournament* tournament = playedTournament(tournamentId);
    return tournament != nullptr ? tournament->play->config().table.prizes : std::vector<std::int64_t>{};
}

void CLocalRoom::Impl::installTournamentAnswers()
{
    room->addRule(RoomRule::on("TournamentPrizeDistributionRequest").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            std::vector<std::int64_t> prizes;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The prizes are copied under the lock, so the reply can be built after it is
                // released.
                prizes = prizesOf(id);
            }
            if (prizes.empty())
            {
                roomLog("TournamentPrizeDistributionRequest " + std::to_string(id) + " (refused: no tournament)");
                out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                return out;
            }
            out.push_back(prizeDistributionResponse(request.id, prizes));
            return out;
        }));
    room->addRule(RoomRule::on("PlayerInTournamentStatusRequest").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
            RoomResult refusal{0, -1, ""};
            EntryStatus status;
            {
                std::lock_guard<std::mutex> lock(mutex);
                const auto session = sessions.find({request.server, request.connection});
                // This test also protects the dereference further down: a list with prizes means
                // playedTournament found the id, and the lock is held until the status is read.
                if (prizesOf(id).empty())
                    refusal = {1, -1, "no tournament " + std::to_string(id)};
                else if (session == sessions.end())
                    refusal = {1, -1, "log in first"};
                else if (entry != 0)
                    refusal = {1, -1, "no entry " + std::to_string(entry)};
                else
                {
                    const PlayedTournament& tournament = *playedTournament(id);
                    const auto& entrants = tournament.play->entrants();
                    const std::uint32_t player = session->second;
                    // A player without an entry (watching its table, or reading its lobby)
                    // is offered nothing: the client asks for every tournament it shows,
                    // and a refusal would be put before the player as an error.
                    if (std::none_of(entrants.begin(), entrants.end(), [player](const SitAndGoEntrant& each)
                                     { return !each.scripted && each.playerId == player; }))
                        roomLog("PlayerInTournamentStatusRequest " + std::to_string(id) + ": player " +
                                std::to_string(player) + " holds no entry, nothing offered");
                    else if (tournament.play->state() != CSitAndGo::State::Registering)
                    {
                        // Before the start this is not reached, and the client gets a status with
                        // the defaults of EntryStatus and no refusal.
                        status = statusOf(tournament, player);
                    }
                }
            }
            if (refusal.code != 0)
            {
                roomLog("PlayerInTournamentStatusRequest " + std::to_string(id) + " (refused: " + refusal.text + ")");
                out.push_back(makeResult(request.id, refusal));
                return out;
            }
            out.push_back(playerStatusNotification(request.id, id, entry, status));
            return out;
        }));
}

// Sets up entry to the Spin&Go, which clients ask for by buy-in and prize table and not by
// tournament id. The reply names the tournament they were put in.
void CLocalRoom::Impl::installSpinRegistration()
{
    room->addRule(RoomRule::on("RegisterInSpinTournamentsRequest").withReplies(
        [this](const RoomMessage& request)
        {
            // The buy-in is compared as text with the decimal form of kSpinBuyIn. If that were
            // 100, "100" would match while "0100" or an empty field would be refused.
            const std::string buyIn = request.field("buyInFrom");
            const std::string table = request.field("prizeTableName");
            RoomResult answer{0, -1, ""};
            std::unique_ptr<Poker::CMessage> details;
            {
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t player = playerOf(request);
                const std::string nick = loginNameLocked(player);
                if (player == 0)
                    answer = {1, -1, "log in first"};
                else if (buyIn != std::to_string(kSpinBuyIn) || table != kSpinPrizeTable)
                    answer = {1, -1, "no Spin&Go of that level"};
                else
                    answer = enterSpin(player, nick);
                if (answer.code == 0 && !nick.empty())
                    details = detailsLocked(nick);
            }
            roomLog("RegisterInSpinTournamentsRequest " + std::to_string(kSpinId) +
                    (answer.code == 0 ? std::string() : " (refused: " + answer.text + ")"));
            auto reply = GameRoom::create("RegisterInSpinTournamentsResponse");
            reply->uintHolder("srcMsgId").setValue(request.id);
            GameRoom::setField(*reply, "success", answer.code == 0 ? "1" : "0");
            GameRoom::setField(*reply, "text", answer.text);
            // The tournament list is filled only on success; a refusal carries just the flag and
            // the text.
            if (answer.code == 0)
                GameRoom::setList(*reply, "tournamentIdxs", {std::to_string(kSpinId)});
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            out.push_back(std::move(reply));
            if (details)
                out.push_back(std::move(details));
            return out;
        }));
}

// Sets up the three ticket requests: listing a player's tickets, finding the tournament a ticket
// is for, and turning a ticket into money.
void CLocalRoom::Impl::installGrantTickets()
{
    room->addRule(RoomRule::on("GrantTicketListRequest").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            std::lock_guard<std::mutex> lock(mutex);
            const std::uint32_t player = playerOf(request);
            if (player == 0)
            {
                roomLog("GrantTicketListRequest (refused: log in first)");
                out.push_back(makeResult(request.id, {1, -1, "log in first"}));
                return out;
            }
            auto reply = GameRoom::create("GrantTicketListResponse");
            reply->uintHolder("srcMsgId").setValue(request.id);
            auto& items = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items");
            // The current UTC time is passed along with the player, so the answer can depend on
            // the moment of asking.
            for (const Poker::CGrantTicketInfo& ticket : tickets.ticketsOf(player, zad::base::utcNowAsString().c_str()))
                items.append(ticket);
            out.push_back(std::move(reply));
            return out;
        }));
    room->addRule(RoomRule::on("GetTournamentsListForGrantTicket").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t ticket = request.message->uintHolder("grantTicketId").value();
            std::lock_guard<std::mutex> lock(mutex);
            const std::uint32_t player = playerOf(request);
            // A result of 0 means the player holds no such ticket, so 0 can never serve as the id
            // of a tournament a ticket leads to.
            const std::uint32_t tournament = tickets.tournamentOf(player, ticket);
            if (tournament == 0)
            {
                roomLog("GetTournamentsListForGrantTicket " + std::to_string(ticket) + " (refused: no such ticket)");
                out.push_back(makeResult(request.id, {1, -1, "no ticket " + std::to_string(ticket)}));
                return out;
            }
            auto reply = GameRoom::create("TournamentsListForGrantTicket");
            reply->uintHolder("srcMsgId").setValue(request.id);
            using List = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto& rows = reply->holderAs<List>("tournaments");
            const auto listed = script->tournamentsList(request.id, 0);
            const auto& all = listed->holderAs<List>("tournaments");
            for (std::size_t i = 0; i < all.count(); ++i)
            {
                // Keeps only the ticket's tournament out of the script's full list. If the list
                // does not have it, the client gets an empty list and no refusal.
                if (all.at(i).m_id != tournament)
                    continue;
                // The row is copied and patched for the asking player, so it shows the same live
                // counts and entry as the ordinary tournament list.
                Poker::CTournamentInfo record = all.at(i);
                patchSitAndGo(record, player);
                rows.append(record);
            }
            out.push_back(std::move(reply));
            return out;
        }));
    room->addRule(RoomRule::on("ConvertGrantTicketToMoney").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t ticket = request.message->uintHolder("grantTicketId").value();
            std::unique_ptr<Poker::CMessage> details;
            // Starts as the refusal for a player who is not logged in. redeem replaces it with its
            // own reason, or with an empty string on success, so an empty text means the ticket
            // was paid out.
            std::string refused = "log in first";
            {
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t player = playerOf(request);
                std::int64_t value = 0;
                if (player != 0)
                    refused = tickets.redeem(player, ticket, value);
                if (player != 0 && refused.empty())
                {
                    // redeem set the value when it accepted the ticket. Both happen under one
                    // lock, so the ticket and the balance change together.
                    balances[player] += value;
                    if (const std::string name = loginNameLocked(player); !name.empty())
                        details = detailsLocked(name);
                }
            }
            roomLog("ConvertGrantTicketToMoney " + std::to_string(ticket) +
                    (refused.empty() ? std::string() : " (refused: " + refused + ")"));
            out.push_back(makeResult(request.id, refused.empty() ? RoomResult{0, -1, ""} : RoomResult{1, -1, refused}));
            if (details)
                out.push_back(std::move(details));
            return out;
        }));
}

// Sets up the rules for lists, lobby records and subscriptions that carry no predicate. Each
// starts from the script's record and lays the live state over it.
void CLocalRoom::Impl::installTournamentLists()
{
    // The Sit&Go's state and entries as they stand; the rest as the script lists them.
    room->addRule(RoomRule::on("GetTournamentsList").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto list = script->tournamentsList(request.id, number<int>(request, "tournamentType"));
            using List = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto& rows = list->holderAs<List>("tournaments");
            std::lock_guard<std::mutex> lock(mutex);
            const std::uint32_t asking = playerOf(request);
            // Rows are patched in place. patchSitAndGo sorts out the kinds itself and leaves rows
            // of unplayed tournaments alone, so no filter is needed here.
            for (std::size_t i = 0; i < rows.count(); ++i) patchSitAndGo(rows.at(i), asking);
            out.push_back(std::move(list));
            return out;
        }));
    room->addRule(RoomRule::on("GetLobbyTournamentInfo").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            auto info = lobbyTournamentInfo(request, id);
            out.push_back(info ? std::move(info) : makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
            return out;
        }));
    // A client follows a running tournament on its game server, which it takes for the
    // tournament's own: the lobby information comes from there with its tables and players.
    room->addRule(RoomRule::on("SubscribeTournament").at(kGame).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            // Must run before the lock below is taken, because lobbyTournamentInfo locks the same
            // mutex itself and would deadlock inside it.
            auto info = lobbyTournamentInfo(request, id);
            if (!info)
            {
                roomLog("tournament subscription refused: no tournament " + std::to_string(id));
                out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                return out;
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The script may know a tournament that is not played here. The client then still
                // gets its confirmation and the record, but is not kept as a follower, since no
                // updates will come.
                if (PlayedTournament* tournament = playedTournament(id))
                    tournament->subscribers.insert(static_cast<int>(request.connection));
            }
            out.push_back(makeResult(request.id, {0, -1, ""}));
            out.push_back(std::move(info));
            return out;
        }));
    room->addRule(RoomRule::on("UnsubscribeTournament").at(kGame).withReplies(
        [this](const RoomMessage& request)
        {
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            std::lock_guard<std::mutex> lock(mutex);
            PlayedTournament* tournament = playedTournament(id);
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            // Stricter than subscribing: only a played tournament has a subscriber set to leave,
            // so an id known to the script alone is refused here.
            if (tournament == nullptr)
            {
                roomLog("tournament unsubscription refused: no tournament " + std::to_string(id));
                out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                return out;
            }
            tournament->subscribers.erase(static_cast<int>(request.connection));
            // Clears the level mark too, so that a client that follows the tournament again is
            // told the current level without waiting for the next.
            tournament->toldOfLevel.erase(static_cast<int>(request.connection));
            out.push_back(makeResult(request.id, {0, -1, ""}));
            return out;
        }));
}

}  // namespace zad::localroom
