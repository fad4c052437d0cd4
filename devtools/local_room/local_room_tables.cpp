// The local room's tables at its game server (CLocalRoom::Impl, local_room_impl.h): the cash,
// Chinese, play-now and created tables, their chat and history.

#include "devtools/local_room/local_room_impl.h"

namespace zad::localroom
{

// Resolves the request's tableId in three places, in this order: the cash tables, the played
// tournaments, then the multi-table tournament. Returns null when none of them has the id. The
// pointer is borrowed, so it is used while the mutex that guards these containers is held, as
// onTable and the history rule do. Chinese tables are not searched here, which is why onTable
// looks them up before it calls this.
CCashTable* CLocalRoom::Impl::table(const RoomMessage& request)
{
    const std::uint32_t id = request.message->uintHolder("tableId").value();
    const auto found = tables.find(id);
    if (found != tables.end())
        return found->second.get();
    for (PlayedTournament& each : played)
        if (each.tableId == id)
            return each.play->table();
    if (multi)
        return multi->table(id);
    return nullptr;
}

// Tells whether a tournament table has ended: a sit-and-go's table once its state is Finished, a
// multi-table tournament's table once it has dropped out of liveTables. If the tournament knows
// tables 1, 2 and 3 and lists 1 and 3 as live, table 2 is closed. A cash table's id and an unknown
// id both give false, so table() still decides what happens to them.
bool CLocalRoom::Impl::closedTable(std::uint32_t id) const
{
    for (const PlayedTournament& each : played)
        if (each.tableId == id)
            return each.play->state() == CSitAndGo::State::Finished;
    // This test has to come before the live list is searched: none_of is true for an id the
    // tournament has never had, and such an id would then be reported as closed.
    if (!multi || multi->table(id) == nullptr)
        return false;
    const auto live = multi->liveTables();
    return std::none_of(live.begin(), live.end(), [id](const CCashTable* each) { return each->config().id == id; });
}

// Marks the row of the one protected table, so the lobby shows it as needing a password. The flag
// is OR-ed in, which keeps the row's other flags. Rows with id 0 are passed over, so a
// protectedTable of 0 protects nothing.
void CLocalRoom::Impl::patchAccess(Poker::CTableInfo& info) const
{
    if (info.m_id != 0 && info.m_id == options.protectedTable)
        info.m_flags |= kPasswordFlag;
}

// Builds the extra lobby row for the play-now table as a changed copy of that table's stored info,
// which itself stays as it was. Gives nullopt when the option is 0 or when the table has no stored
// info, and the list then gets no such row.
std::optional<Poker::CTableInfo> CLocalRoom::Impl::playNowRow() const
{
    if (options.playNowTable == 0)
        return std::nullopt;
    const auto info = tableInfos.find(options.playNowTable);
    if (info == tableInfos.end())
        return std::nullopt;
    Poker::CTableInfo row = info->second;
    // The shifted id keeps this row apart from the table's ordinary row in the same list. With
    // table 12 and an offset of, say, 1000 the row is 1012, and installPlayNowTable compares the
    // strategy's template with the same sum, so the two places must use one formula.
    row.m_id = options.playNowTable + kPlayNowRowOffset;
    row.m_balancedMode = kPlayNowMode;
    row.m_name = row.m_name + zad::base::CStringUtf8(" (play now)");
    return row;
}

void CLocalRoom::Impl::installPlayNowTable()
{
    // The condition of the rule below: the request's strategy must name the shifted id that
    // playNowRow gave the lobby. The test for 0 matters because otherwise a template equal to the
    // bare offset would match while no play-now table is configured.
    const auto named = [this](const RoomMessage& request)
    {
        const std::string strategy =
            request.message->valueHolder<zad::base::CStringUtf8>("strategy").value().c_str();
        return options.playNowTable != 0 &&
               zad::localroom::playNowTemplateOf(strategy) == options.playNowTable + kPlayNowRowOffset;
    };
    room->addRule(RoomRule::on("ClientPlayNowRequest", named).at(kGame).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto answer = GameRoom::create("ClientPlayNowResponse");
            answer->uintHolder("srcMsgId").setValue(request.id);
            // Held until the handler returns, because the three iterators taken next are still
            // used when the offer is filled in.
            std::lock_guard<std::mutex> lock(mutex);
            const auto player = gamePlayers.find(request.connection);
            const auto found = tables.find(options.playNowTable);
            const auto info = tableInfos.find(options.playNowTable);
            // -1 means that no seat is held. The search loop, the log line and the success field
            // all go by this sign, and 0 is a valid seat.
            std::int32_t seat = -1;
            std::string refusal = "log in first";
            if (player != gamePlayers.end() && found != tables.end() && info != tableInfos.end())
            {
                refusal = "No seat is free at " + found->second->config().name + ".";
                // Asks for the seats from 0 upwards and stops at the first one the table lets this
                // connection reserve. With seats 0 and 1 refused, it holds seat 2. The seat is
                // merely reserved here: the player takes it with a later SitDown, for which the
                // answer below offers the table's minimum buy-in.
                for (std::uint32_t i = 0; i < found->second->config().seats && seat < 0; ++i)
                    if (found->second->reserve(static_cast<int>(request.connection), static_cast<std::int32_t>(i),
                                               player->second.first, player->second.second).code == 0)
                        seat = static_cast<std::int32_t>(i);
            }
            roomLog("play now at table " + std::to_string(options.playNowTable) + ": " +
                    (seat >= 0 ? "seat " + std::to_string(seat) + " held" : "refused: " + refusal));
            GameRoom::setField(*answer, "success", seat >= 0 ? "1" : "0");
            if (seat < 0)
                answer->valueHolder<zad::base::CStringUtf8>("text").setValue(refusal.c_str());
            else
            {
                // A seat of 0 or more means that player, table and info were all found, so the
                // iterators can be dereferenced here. The offer carries the table's real id, not
                // the shifted one of the lobby row, since the requests that follow are looked up
                // in tables by that id.
                Poker::CTableSeat offered;
                offered.m_tableId = options.playNowTable;
                offered.m_tableMT = 'P';
                offered.m_buyInAmount = found->second->minBuyIn();
                offered.m_seatIdx = static_cast<std::uint32_t>(seat);
                offered.m_serverId = info->second.m_gameServerId;
                answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats")
                    .setValues({offered});
                answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables")
                    .setValues({info->second});
            }
            out.push_back(std::move(answer));
            return out;
        }));
}

// Gives nullopt when the request may go on and a ready refusal when it may not. Only opening,
// subscribing, sitting down and joining the wait list ask for the password; other messages for the
// protected table, such as GetTableState or LeaveTable, pass without it. Table id 0 is treated as
// unprotected even when the option is 0 as well.
std::optional<RoomResult> CLocalRoom::Impl::passwordRefusal(const std::string& type, std::uint32_t tableId,
                                          const RoomMessage& request) const
{
    if (tableId == 0 || tableId != options.protectedTable)
        return std::nullopt;
    if (type != "SelectTable" && type != "SubscribeTable" && type != "SitDown" && type != "JoinWaitList")
        return std::nullopt;
    const zad::base::CStringUtf8& given = request.message->valueHolder<zad::base::CStringUtf8>("password").value();
    // The string is built with its explicit size, so the whole of the given text is compared and
    // not just the part before a zero byte. The match is exact, case included.
    if (std::string(given.c_str(), given.size()) == options.tablePassword)
        return std::nullopt;
    return RoomResult{1, -1, "The password of this table is wrong."};
}

// Registers one message type at the game server and puts the shared steps in front of its handler:
// the password, the Chinese tables, closed tables, the table lookup. The handler runs with the
// mutex already held, so it must not lock it again; std::mutex is not recursive. The type is kept
// as a bare pointer, so it has to outlive the rule, as the string literals passed in this file do.
void CLocalRoom::Impl::onTable(const char* type,
             std::function<std::vector<std::unique_ptr<Poker::CMessage>>(CCashTable&, const RoomMessage&)> answer)
{
    // These two requests alone are turned away from a closed table. Others, such as GetTableState
    // or LeaveTable, still reach the table after its tournament has ended.
    const bool watching = std::string(type) == "SelectTable" || std::string(type) == "SubscribeTable";
    room->addRule(RoomRule::on(type).at(kGame).withReplies(
        [this, answer, type, watching](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            try
            {
                // The guard lives inside the try block, so when a handler throws, the mutex is
                // already free by the time the catch block logs and answers.
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t id = request.message->uintHolder("tableId").value();
                if (const std::optional<RoomResult> refused = passwordRefusal(type, id, request))
                {
                    roomLog(std::string(type) + " at table " + std::to_string(id) + " refused: " + refused->text);
                    out.push_back(makeResult(request.id, *refused));
                    return out;
                }
                // Chinese tables are a type of their own that the registered handler cannot take,
                // so their requests branch off here and answer is not called for them.
                const auto chinese = chineseTables.find(id);
                if (chinese != chineseTables.end())
                    return answerChinese(type, *chinese->second, request);
                CCashTable* found = watching && closedTable(id) ? nullptr : table(request);
                if (found != nullptr)
                    return answer(*found, request);
                out.push_back(makeResult(request.id, {1, -1, "no such table"}));
            }
            catch (const std::exception& error)
            {
                roomLog(std::string(type) + " refused: " + error.what());
                // Whatever was collected before the exception is dropped, so the client gets
                // exactly one result for a request that failed.
                out.clear();
                out.push_back(makeResult(request.id, {1, -1, "bad request"}));
            }
            return out;
        }));
}

// Answers for a Chinese table all the message types that onTable registers, by comparing the
// type's name. It is called under onTable's lock and after the password check. The first branches
// build replies of their own and return; the later ones just set the result that is sent at the
// end.
std::vector<std::unique_ptr<Poker::CMessage>> CLocalRoom::Impl::answerChinese(const std::string& type,
                                                            zad::localroom::CChineseTable& table,
                                                            const RoomMessage& request)
{
    std::vector<std::unique_ptr<Poker::CMessage>> out;
    const int connection = static_cast<int>(request.connection);
    // Success unless a branch says otherwise. UnreserveSeat leaves it so, and so do types without
    // a branch here, such as PlayerCommand or GoToAway: they are answered with code 0 and change
    // nothing at the table.
    RoomResult answer{0, -1, ""};
    if (type == "Chat")
        return tableChat(table.config().id, table.watchers(), request);
    if (type == "SelectTable" || type == "SubscribeTable")
    {
        if (type == "SelectTable")
        {
            auto message = GameRoom::create("GoToTable");
            message->uintHolder("srcMsgId").setValue(request.id);
            message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(
                tableInfos[table.config().id]);
            // 255 stands for no offered seat, as in the SelectTable handler of the cash tables.
            // Chinese tables refuse JoinWaitList, so no seat is ever offered through it.
            GameRoom::setField(*message, "seatIdx", "255");
            out.push_back(std::move(message));
        }
        else
            out.push_back(makeResult(request.id, answer));
        // From here on the connection is among the table's watchers, which tableChat demands of
        // anyone who posts. The message that watch returns goes after the GoToTable or the result,
        // so the client has its answer before the state of the table.
        out.push_back(table.watch(connection));
        return out;
    }
    if (type == "GetTableState")
    {
        out.push_back(table.tableState(request.id));
        return out;
    }
    if (type == "TableSitDownBuyInRangeRequest")
    {
        auto message = GameRoom::create("SitDownBuyInRangeResponse");
        message->uintHolder("srcMsgId").setValue(request.id);
        GameRoom::setField(*message, "minAmount", std::to_string(table.minBuyIn()));
        GameRoom::setField(*message, "maxAmount", std::to_string(table.maxBuyIn()));
        GameRoom::setField(*message, "secondsRangeValid", "60");
        out.push_back(std::move(message));
        return out;
    }
    // May be end() when the connection has not logged in at the game server. ReserveSeat then goes
    // on with player 0 and an empty name, while SitDown is refused.
    const auto player = gamePlayers.find(request.connection);
    if (type == "LeaveTable" || type == "LeaveTableWithoutUnsubsribe")
    {
        // Both messages give up the seat, and the client sees the result of standUp. LeaveTable
        // also ends the watching; the other one keeps the connection among the watchers, so it
        // still gets the table's chat.
        answer = table.standUp(connection);
        if (type == "LeaveTable")
            table.unwatch(connection);
    }
    else if (type == "ReserveSeat")
        answer = table.reserve(connection, number<int>(request, "seatIdx"),
                               player != gamePlayers.end() ? player->second.first : 0,
                               player != gamePlayers.end() ? player->second.second : std::string());
    else if (type == "UnreserveSeat")
        table.unreserve(connection);
    else if (type == "JoinWaitList")
        answer = {1, -1, "this table keeps no wait list"};
    else if (type == "SitDown")
        answer = player == gamePlayers.end()
                     ? RoomResult{1, -1, "log in first"}
                     : table.sitDown(connection, player->second.first, player->second.second,
                                     number<int>(request, "seatIdx"), number<long long>(request, "cash"));
    else if (type == "PlayEx")
    {
        // The rows name thirteen cards and two breaks; a longer list is refused unread.
        const auto& indexes =
            request.message->holderAs<Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>>("cardIndexes");
        std::vector<std::int32_t> laid;
        if (indexes.count() > 15)
            answer = {1, -1, "too many cards in the rows"};
        else
        {
            // Copied after the count is checked, so an overlong list costs no work. The order is
            // kept, since the list describes how the cards are laid out in rows.
            for (std::size_t i = 0; i < indexes.count(); ++i) laid.push_back(indexes.at(i));
            answer = table.play(connection, number<int>(request, "action"), laid);
        }
    }
    // The table logs its refused arrangements itself.
    if (answer.code != 0 && type != "PlayEx")
        roomLog(type + " at table " + std::to_string(table.config().id) + " refused: " + answer.text);
    out.push_back(makeResult(request.id, answer));
    return out;
}

// Passes one line of chat on to the followers of a table, for cash and Chinese tables alike. The
// poster must be logged in at the game server, be among the followers, and send exactly one line
// no longer than kLongestChatLine. The poster gets the line and the result as direct replies; the
// others get theirs through queued. It takes no lock, as its callers already hold the mutex.
std::vector<std::unique_ptr<Poker::CMessage>> CLocalRoom::Impl::tableChat(std::uint32_t tableId, const std::vector<int>& followers,
                                                        const RoomMessage& request)
{
    using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
    std::vector<std::unique_ptr<Poker::CMessage>> out;
    const int poster = static_cast<int>(request.connection);
    const auto player = gamePlayers.find(request.connection);
    if (player == gamePlayers.end())
    {
        out.push_back(makeResult(request.id, {1, -1, "log in first"}));
        return out;
    }
    if (std::find(followers.begin(), followers.end(), poster) == followers.end())
    {
        out.push_back(makeResult(request.id, {1, -1, "not at this table"}));
        return out;
    }
    const auto& posted = request.message->holderAs<Lines>("chatMessage");
    // The count is tested first, and the short circuit keeps at(0) from being read on an empty
    // list. Zero lines and two lines are refused alike; a line of exactly the longest length
    // passes.
    if (posted.count() != 1 || posted.at(0).m_message.size() > kLongestChatLine)
    {
        out.push_back(makeResult(request.id, {1, -1, "one line of chat at a time"}));
        return out;
    }
    // Works on a copy of the posted line and overwrites the author's id, the name and the time
    // with what the room knows, so whatever the client put in these fields is not passed on. The
    // remaining fields go out as they were posted.
    Poker::CChatMessageInfo line = posted.at(0);
    line.m_authorId = player->second.first;
    const std::string& author = player->second.second;
    line.m_author = zad::base::CStringUtf8(author.c_str(), author.size());
    line.m_creationTime = zad::base::utcNowAsString();
    auto chat = GameRoom::create("Chat");
    chat->uintHolder("tableId").setValue(tableId);
    chat->valueHolder<bool>("history").setValue(false);
    chat->uintHolder("playerEntryIdx").setValue(request.message->uintHolder("playerEntryIdx").value());
    chat->holderAs<Lines>("chatMessage").append(line);
    // Every other follower gets a clone of its own. With followers 4, 7 and 9 and poster 7, clones
    // are queued for 4 and 9. This must happen before the original is moved into the replies
    // below, as there would be nothing left to clone.
    for (const int follower : followers)
        if (follower != poster)
            queued.emplace_back(kGame, Outgoing{follower, chat->clone()});
    // A table's first line creates its counter at 0 and makes it 1. Refused posts have returned
    // earlier and are not counted.
    ++tableChatLines[tableId];
    roomLog("table " + std::to_string(tableId) + ": chat of player " + std::to_string(line.m_authorId));
    out.push_back(std::move(chat));
    out.push_back(makeResult(request.id, {0, -1, ""}));
    return out;
}

// Takes the creation of tables at the lobby. The lock is taken inside createTable and not here,
// because a second lock on the same thread would hang or worse. An exception turns into a single
// refusal, as in onTable.
void CLocalRoom::Impl::installTableCreation()
{
    room->addRule(RoomRule::on("CreateTable").at(kLobby).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            try
            {
                out.push_back(makeResult(request.id, createTable(request)));
            }
            catch (const std::exception& error)
            {
                roomLog(std::string("CreateTable refused: ") + error.what());
                out.clear();
                out.push_back(makeResult(request.id, {1, -1, "bad request"}));
            }
            return out;
        }));
}

// Creates a cash table from the client's description. The checks run in the order login, contents,
// the player's own limit, the room's limit, and all of them come before an id is drawn, so a
// refused request uses up no id and leaves the maps untouched. On success the text of the result
// is the new table's id.
RoomResult CLocalRoom::Impl::createTable(const RoomMessage& request)
{
    const Poker::CTableInfo asked =
        request.message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
    const zad::base::CStringUtf8 password =
        request.message->valueHolder<zad::base::CStringUtf8>("password").value();
    std::lock_guard<std::mutex> lock(mutex);
    const auto player = lobbyPlayers.find(request.connection);
    if (player == lobbyPlayers.end())
        return {1, -1, "log in first"};
    // An empty string means that the description is accepted; any other text goes to the log and
    // back to the client as it is.
    const std::string refusal = zad::localroom::tableCreationRefusal(asked, password);
    if (!refusal.empty())
    {
        roomLog("CreateTable of player " + std::to_string(player->second) + " refused: " + refusal);
        return {1, -1, refusal};
    }
    // createdTables maps a table's id to its creator, so a player's tables are found by counting
    // values, not by key. The limit is the number allowed: with a limit of 3, a player who has 2
    // may create one more and is refused after that.
    const std::size_t own = static_cast<std::size_t>(
        std::count_if(createdTables.begin(), createdTables.end(),
                      [&player](const auto& created) { return created.second == player->second; }));
    if (own >= kCreatedTablesPerPlayer)
        return {1, -1, "You have created " + std::to_string(kCreatedTablesPerPlayer) + " tables already."};
    if (createdTables.size() >= kCreatedTablesInRoom)
        return {1, -1, "The room has no room for more tables."};

    CashTableConfig config;
    // Drawn under the mutex, so two requests at the same time cannot get the same id.
    config.id = nextCreatedTable++;
    config.name = std::string(asked.m_name.c_str(), asked.m_name.size());
    config.gameType = static_cast<char>(asked.m_gameType);
    config.potType = static_cast<char>(asked.m_potType);
    config.smallBlind = asked.m_blinds[0];
    config.bigBlind = asked.m_blinds[1];
    config.seats = asked.m_seats;
    // Integer division leaves at least half of the seats free for clients: 9 seats get 4 scripted
    // players, 6 get 3, and 2 get 1.
    config.scriptedPlayers = asked.m_seats / 2;
    // One hundred big blinds for each scripted player: a big blind of 20 gives a stack of 2000.
    config.scriptedStack = config.bigBlind * 100;
    config.allInPercent = 3;
    config.stepMs = options.stepMs;
    config.handPauseMs = options.handPauseMs;
    config.turnTimeoutMs = options.turnTimeoutMs;
    // The id is added to the seed, so tables created in one run get different seeds, while the
    // same starting seed and the same order of creation give the same ones again.
    auto table = std::make_unique<CCashTable>(config, createdSeed + config.id);

    // The row under which the lobby lists the new table. The game server, the flags and the chat
    // mode come from a model table, because the client's description is not used for them. When
    // the model has no stored info, these three keep their default values and the table is created
    // all the same.
    Poker::CTableInfo listed;
    const auto model = tableInfos.find(kCreatedTableModel);
    if (model != tableInfos.end())
    {
        listed.m_gameServerId = model->second.m_gameServerId;
        listed.m_flags = model->second.m_flags;
        listed.m_watchersWriteToChatMode = model->second.m_watchersWriteToChatMode;
    }
    listed.m_id = config.id;
    listed.m_name = asked.m_name;
    listed.m_gameType = asked.m_gameType;
    listed.m_potType = asked.m_potType;
    listed.m_moneyType = 'P';
    listed.m_blinds = asked.m_blinds;
    listed.m_seats = asked.m_seats;
    listed.m_speed = asked.m_speed;
    // The player count and the buy-in range are read from the table itself, so this has to happen
    // before the table is moved into the map below.
    listed.m_plrs = table->playerCount();
    listed.m_cash = {table->minBuyIn(), table->maxBuyIn(), 0};
    // Stored before keepHands, which is given the map's entry, and keepHands in turn comes before
    // the move that empties the local pointer.
    tableInfos[config.id] = listed;
    table->keepHands(&script->handArchive(), tableInfos[config.id]);
    tables.emplace(config.id, std::move(table));
    // Adds the creator last. The three maps share the id: requests find the table in tables, its
    // row is in tableInfos, and the lobby's list walks createdTables and needs an entry in both of
    // the others.
    createdTables.emplace(config.id, player->second);
    roomLog("table " + std::to_string(config.id) + " \"" + config.name + "\": game " +
            std::string(1, config.gameType) + ", limit " + std::string(1, config.potType) + ", " +
            std::to_string(config.seats) + " seats, created by player " + std::to_string(player->second));
    return {0, -1, std::to_string(config.id)};
}

// Answers a request for a table's history at the lobby. An unknown table is not refused: the reply
// then simply has no rows. As the lookup goes through table(), tournament tables are covered as
// well as cash tables.
void CLocalRoom::Impl::installTableHistory()
{
    using HistoryRows = Poker::CVecHolder<Poker::CTbtHistoryInfoForTable, Poker::CSerializer<Poker::ISerializable>>;
    room->addRule(RoomRule::on("GetTbtTablesHistory").at(kLobby).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto message = GameRoom::create("TbtTablesHistory");
            message->uintHolder("srcMsgId").setValue(request.id);
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (CCashTable* found = table(request))
                {
                    Poker::CTbtHistoryInfoForTable record = found->history();
                    // The resume stamp is taken from the lobby's row of the table. When there is
                    // no such row, the record keeps the value that history() gave it.
                    const auto info = tableInfos.find(record.m_tableId);
                    if (info != tableInfos.end())
                        record.m_resumeStamp = info->second.m_resumeStamp;
                    message->holderAs<HistoryRows>("tables").append(record);
                }
            }
            out.push_back(std::move(message));
            return out;
        }));
}

// Registers the lobby's lists and balances and then the messages of a table. The two kinds differ
// in locking: handlers added straight to the room lock the mutex themselves, while those given to
// onTable run with it already held. Most of the handlers capture this, so the object has to
// outlive the rules it registers.
void CLocalRoom::Impl::installTables()
{
    // The lobby's list counts the players seated now, the client's own seat included, and
    // those on a full table's wait list.
    room->addRule(RoomRule::on("GetTablesList").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto list = script->tablesList(request.id, number<int>(request, "gameType"));
            using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
            // A reference into the message itself: changing a row changes the reply. It must not
            // be used after the list is moved out at the end, which is why the log line with the
            // count comes first.
            auto& rows = list->holderAs<TableList>("tables");
            std::lock_guard<std::mutex> lock(mutex);
            // Brings the script's rows up to date. The Chinese count is written last, so it stands
            // for a Chinese table whatever the earlier steps put there. Rows appended after this
            // loop do not pass through it, so the created tables fill in their live counts
            // themselves.
            for (std::size_t i = 0; i < rows.count(); ++i)
            {
                const auto found = tables.find(rows.at(i).m_id);
                if (found != tables.end())
                {
                    rows.at(i).m_plrs = found->second->playerCount();
                    rows.at(i).m_numAwaitingPlrs = static_cast<std::int32_t>(found->second->waitingPlayers().size());
                }
                rummy->patch(rows.at(i));
                patchAccess(rows.at(i));
                const auto chinese = chineseTables.find(rows.at(i).m_id);
                if (chinese != chineseTables.end())
                    rows.at(i).m_plrs = chinese->second->playerCount();
            }
            // The tables players created are listed with the room's own, of their game type.
            const int gameType = number<int>(request, "gameType");
            // A game type of 0 in the request means every type; any other number must equal the
            // row's own. The created tables below follow the same rule.
            if (const std::optional<Poker::CTableInfo> row = playNowRow())
                if (gameType == 0 || row->m_gameType == gameType)
                    rows.append(*row);
            for (const auto& [id, creator] : createdTables)
            {
                const auto info = tableInfos.find(id);
                const auto found = tables.find(id);
                if (info == tableInfos.end() || found == tables.end() ||
                    (gameType != 0 && info->second.m_gameType != gameType))
                    continue;
                // A copy, so the live numbers go into this reply while the stored info stays as it
                // was created.
                Poker::CTableInfo row = info->second;
                row.m_plrs = found->second->playerCount();
                row.m_numAwaitingPlrs = static_cast<std::int32_t>(found->second->waitingPlayers().size());
                rows.append(row);
            }
            roomLog("tables list of game type " + std::to_string(number<int>(request, "gameType")) + ": " +
                    std::to_string(rows.count()) + " tables");
            out.push_back(std::move(list));
            return out;
        }));
    // A fresh player sits nowhere at the start: the list of the player's tables is empty.
    room->addRule(RoomRule::on("GetPlayerTablesByPlayerId").withReplies(
        [](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto tables = GameRoom::create("PlayerTables");
            tables->uintHolder("srcMsgId").setValue(request.id);
            tables->uintHolder("playerId").setValue(request.message->uintHolder("playerId").value());
            out.push_back(std::move(tables));
            return out;
        }));
    // The balance comes in the player's details, with what the player paid and won; no
    // tournament entries are listed.
    room->addRule(RoomRule::on("GetBalance").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            {
                std::lock_guard<std::mutex> lock(mutex);
                const auto player = lobbyPlayers.find(request.connection);
                // This rule is not bound to one server, but lobbyPlayers is keyed by the lobby's
                // connection numbers, and a connection of another server could carry the same
                // number. Outside the lobby, or without a login, the client therefore gets the
                // bare result and no details.
                if (request.server == kLobby && player != lobbyPlayers.end())
                    for (const auto& [login, known] : playerIds)
                        if (known == player->second)
                            out.push_back(detailsLocked(login));
            }
            out.push_back(makeResult(request.id, {0, -1, ""}));
            return out;
        }));
    // The balance of the asked money type with the chips the player has on the cash tables
    // (play money): the money in play of the wallet.
    room->addRule(RoomRule::on("GetPlayerBalanceWithTableStacks").at(kLobby).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const int moneyType = request.message->valueHolder<int>("moneyType").value();
            std::lock_guard<std::mutex> lock(mutex);
            const auto player = lobbyPlayers.find(request.connection);
            if (player == lobbyPlayers.end())
            {
                out.push_back(makeResult(request.id, {1, -1, "log in first"}));
                return out;
            }
            std::int64_t stacks = 0;
            // Adds up the player's chips over the cash tables; tournament and Chinese tables are
            // not in this map. A negative answer counts as 0, so that it cannot lower the sum:
            // 500, -1 and 300 make 800.
            for (const auto& [id, table] : tables)
                stacks += std::max<std::int64_t>(0, table->chipsOf(player->second));
            std::int64_t balance = 0;
            for (const auto& [login, known] : playerIds)
                if (known == player->second)
                {
                    using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
                    // The balance is read out of the same details message that GetBalance sends,
                    // so the two replies agree. It stays 0 when the list has no entry of the asked
                    // money type. The message is kept in a local because cash refers into it.
                    const auto details = detailsLocked(login);
                    const auto& cash = details->holderAs<CashList>("cashInfoList");
                    for (std::size_t i = 0; i < cash.count(); ++i)
                        if (cash.at(i).m_mt == moneyType)
                            balance = cash.at(i).m_ma;
                }
            auto reply = GameRoom::create("PlayerBalanceWithTableStacks");
            reply->uintHolder("srcMsgId").setValue(request.id);
            reply->valueHolder<long long>("balance").setValue(balance);
            // The chips at these tables are play money, so a request for another money type gets 0
            // here. The list below carries the play-money entry in either case.
            reply->valueHolder<long long>("tableStacks").setValue(moneyType == 'P' ? stacks : 0);
            using StackList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
            Poker::CCashInfo inPlay;
            inPlay.m_mt = 'P';
            inPlay.m_ma = stacks;
            reply->holderAs<StackList>("cashInfoList").append(inPlay);
            out.push_back(std::move(reply));
            return out;
        }));
    // The tournaments the asked player (else the asking one) has entered.
    room->addRule(RoomRule::on("GetPlayerTournaments").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            std::uint32_t player = request.message->uintHolder("playerId").value();
            std::vector<std::string> ids;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // A player id of 0 means the one who asks. This is resolved before the entries are
                // read, and the reply then names the resolved id, not 0.
                if (player == 0)
                    player = playerOf(request);
                for (const auto& [id, entry] : entriesOf(player))
                    ids.push_back(std::to_string(id));
            }
            auto reply = zad::test::GameRoom::create("PlayerTournaments");
            reply->uintHolder("srcMsgId").setValue(request.id);
            reply->uintHolder("playerId").setValue(player);
            zad::test::GameRoom::setList(*reply, "tournaments", ids);
            out.push_back(std::move(reply));
            return out;
        }));
    // A played tournament's players: the script's, with the client entrants and their entries.
    room->addRule(RoomRule::on("GetTournamentPlayers").withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t id = request.message->uintHolder("tournamentId").value();
            // The page asked for; unreadable numbers ask for every player.
            int offset = 0;
            int amount = -1;
            // stoi throws on text that does not start with a number and on one too large, before
            // anything is assigned, so the variable keeps its default. An offset of "20" with an
            // empty amount gives 20 and -1; an unreadable offset leaves both defaults, as the
            // amount is then not read at all.
            try
            {
                offset = std::stoi(request.field("offset"));
                amount = std::stoi(request.field("amount"));
            }
            catch (const std::exception&)
            {
            }
            // Null when the script has no tournament with this id, so it is tested before anything
            // is added to it. The list is built before the lock is taken; just the live entrants
            // need the lock.
            auto players = script->tournamentPlayers(request.id, id, offset, amount);
            if (!players)
            {
                out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                return out;
            }
            using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
            std::lock_guard<std::mutex> lock(mutex);
            // Null when the id is not a played sit-and-go. What follows depends on the state:
            // entrants are added while registration is open, a started tournament is listed from
            // its play, and any other tournament keeps the script's list unchanged.
            const PlayedTournament* tournament = playedTournament(id);
            // The entries of a tournament still taking them.
            const std::vector<SitAndGoEntrant>* registering = nullptr;
            if (tournament != nullptr && tournament->play->state() == CSitAndGo::State::Registering)
                registering = &tournament->play->entrants();
            if (id == kMultiTableId && multi && multi->state() == CMultiTableTournament::State::Registering)
                registering = &multi->entrants();
            if (id == kMultiTableId && multi && multi->state() != CMultiTableTournament::State::Registering)
                listMultiTablePlayers(*players, request, offset, amount);
            if (registering != nullptr)
            {
                const std::uint32_t asking = playerOf(request);
                std::size_t added = 0;
                // Each entrant becomes a row after those of the script. The asking player's rows
                // are repeated in ownPlayers, so a player who is entered more than once gets one
                // there for each entry.
                for (const SitAndGoEntrant& entrant : *registering)
                {
                    Poker::CPlayerInTournamentInfo row;
                    row.m_id = entrant.playerId;
                    row.m_nick = entrant.nick.c_str();
                    row.m_plEntryIdx = 0;
                    players->holderAs<Rows>("players").append(row);
                    if (entrant.playerId == asking)
                        players->holderAs<Rows>("ownPlayers").append(row);
                    ++added;
                }
                // The total has to follow the added rows: 5 from the script and 2 entrants make 7.
                // Without entrants the script's own total is left alone.
                if (added != 0)
                    zad::test::GameRoom::setField(
                        *players, "totalAmount",
                        std::to_string(players->holderAs<Rows>("players").count()));
            }
            else if (tournament != nullptr)
                listSitAndGoPlayers(*players, *tournament, playerOf(request));
            out.push_back(std::move(players));
            return out;
        }));
    installPlayerOptions();
    using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
    // Wraps a result into the list of replies. The message is pushed because a vector of
    // unique_ptr cannot be filled from a braced list, which would need copies. The lambda captures
    // nothing, so the handlers below can hold copies of it.
    const auto result = [](const RoomMessage& request, const RoomResult& value)
    {
        Out out;
        out.push_back(makeResult(request.id, value));
        return out;
    };
    onTable("SelectTable",
            [this](CCashTable& table, const RoomMessage& request)
            {
                // Makes the connection a watcher and returns the hand in progress, or null when
                // there is none to show. It is held back until the GoToTable has been added, so
                // the client is sent to the table before it gets the hand.
                std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                auto message = GameRoom::create("GoToTable");
                message->uintHolder("srcMsgId").setValue(request.id);
                message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(
                    tableInfos[table.config().id]);
                // A player taking the seat the wait list offers is sent to it.
                const std::int32_t offered = table.offeredSeat(static_cast<int>(request.connection));
                // Seat 0 is a valid offer, hence the test for 0 or more. A negative number means
                // that nothing is offered and goes out as 255.
                GameRoom::setField(*message, "seatIdx", offered >= 0 ? std::to_string(offered) : "255");
                Out out;
                out.push_back(std::move(message));
                // A table opened in the middle of a hand shows that hand at once.
                if (handSoFar)
                    out.push_back(std::move(handSoFar));
                return out;
            });
    onTable("SubscribeTable",
            [result](CCashTable& table, const RoomMessage& request)
            {
                // The same start of watching as in SelectTable, but answered with a plain result
                // instead of a GoToTable. The result goes first and the hand in progress after it.
                std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                Out out = result(request, {0, -1, ""});
                if (handSoFar)
                    out.push_back(std::move(handSoFar));
                return out;
            });
    onTable("Chat",
            [this](CCashTable& table, const RoomMessage& request)
            { return tableChat(table.config().id, table.watchers(), request); });
    // Also answered for a table whose tournament is over, because onTable turns away only the two
    // watching requests there.
    onTable("GetTableState",
            [](CCashTable& table, const RoomMessage& request)
            {
                Out out;
                out.push_back(table.tableState(request.id));
                return out;
            });
    onTable("LeaveTable",
            [result](CCashTable& table, const RoomMessage& request)
            {
                // The result of standUp is not looked at, and the client is told 0 in either case,
                // so a connection that merely watches can leave as well.
                table.standUp(static_cast<int>(request.connection));
                table.unwatch(static_cast<int>(request.connection));
                return result(request, {0, -1, ""});
            });
    // The seat's options (wait for the big blind, blinds, muck, automatic top-up, ...): taken
    // and answered; the room's own simple rules play the hands.
    // Commands 17 and 18 answer the run-it-twice offer the table made (yes, no), when one waits.
    onTable("PlayerCommand",
            [result](CCashTable& table, const RoomMessage& request)
            {
                const std::int32_t command = number<std::int32_t>(request, "command");
                // Both commands lead to one call, and the flag tells yes from no. All other
                // commands change nothing and still get code 0.
                if (command == kRunItTwiceYes || command == kRunItTwiceNo)
                    table.answerRunItTwice(static_cast<int>(request.connection), command == kRunItTwiceYes);
                return result(request, {0, -1, ""});
            });
    // The favourite's answer to the insurance offer: the premium (0 passes) and the outs it covers.
    onTable("InsuranceDecision",
            [result](CCashTable& table, const RoomMessage& request)
            {
                using Outs = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
                const auto& listed = request.message->holderAs<Outs>("outs");
                // A deck has 52 cards, so a longer list cannot be a list of outs. The count is
                // checked before the list is copied.
                if (listed.count() > 52)
                    return result(request, {1, -1, "too many outs"});
                std::vector<std::int32_t> outs;
                for (std::size_t i = 0; i < listed.count(); ++i)
                {
                    // Cards are numbered 0 to 51 and the values are unsigned, so one comparison
                    // covers the whole range and the cast below cannot overflow. A single bad
                    // number refuses the whole decision before the table hears of it.
                    if (listed.at(i) > 51)
                        return result(request, {1, -1, "no such card"});
                    outs.push_back(static_cast<std::int32_t>(listed.at(i)));
                }
                return result(request, table.decideInsurance(static_cast<int>(request.connection),
                                                             number<std::uint32_t>(request, "potIdx"),
                                                             number<long long>(request, "insuranceAmount"), outs));
            });
    onTable("LeaveTableWithoutUnsubsribe",
            [result](CCashTable& table, const RoomMessage& request)
            {
                // 'N' leaves the chips on the time-based table's books, anything else settles.
                const char method = request.field("tbtLeaveMethod") == std::to_string('N') ? 'N' : 'C';
                const int connection = static_cast<int>(request.connection);
                // Remembered before standUp, since afterwards one could not tell a seat just given
                // up from one that was never held. The state is sent only when the seat was held
                // before and is free now; a watcher without a seat gets the result alone.
                const bool held = table.holdsSeat(connection);
                Out out = result(request, table.standUp(connection, method));
                // The seat given up between hands shows free at once, as the seat taken shows taken.
                if (held && !table.holdsSeat(connection))
                    if (std::unique_ptr<Poker::CMessage> shown = table.standingState(connection))
                        out.push_back(std::move(shown));
                return out;
            });
    // Sitting out and back: answered, and between two hands the seat shown as it is now.
    for (const char* away : {"GoToAway", "ReturnFromAway"})
        onTable(away,
                [result](CCashTable& table, const RoomMessage& request)
                {
                    const int connection = static_cast<int>(request.connection);
                    // One handler serves both messages, and the name in the request decides the
                    // direction: true sits the player out, false brings him back.
                    const RoomResult done = table.sitOut(connection, request.typeName == "GoToAway");
                    if (done.code != 0)
                        roomLog(request.typeName + " at table " + std::to_string(table.config().id) +
                                " refused: " + done.text);
                    Out out = result(request, done);
                    // A refused request shows no new state. Even after a success awayState may
                    // return null, and then the result is the only reply.
                    if (done.code == 0)
                        if (std::unique_ptr<Poker::CMessage> shown = table.awayState(connection))
                            out.push_back(std::move(shown));
                    return out;
                });
    onTable("ReserveSeat",
            [this, result](CCashTable& table, const RoomMessage& request)
            {
                // The seat shows its player to the reserving connection; the SitDown asks for the login.
                const auto player = gamePlayers.find(request.connection);
                // Guards the iterator, which must not be read when the connection has not logged
                // in. The reservation is then made with id 0 and an empty name.
                const bool known = player != gamePlayers.end();
                return result(request, table.reserve(static_cast<int>(request.connection),
                                                     number<int>(request, "seatIdx"),
                                                     known ? player->second.first : 0,
                                                     known ? player->second.second : std::string()));
            });
    onTable("UnreserveSeat",
            [result](CCashTable& table, const RoomMessage& request)
            {
                // Answered with code 0 whether or not the connection had a seat reserved.
                table.unreserve(static_cast<int>(request.connection));
                return result(request, {0, -1, ""});
            });
    onTable("JoinWaitList",
            [this, result](CCashTable& table, const RoomMessage& request)
            {
                const int connection = static_cast<int>(request.connection);
                // One message both joins and leaves, as its join field says. Leaving is handled
                // before the login check, because the table needs just the connection for it,
                // while joining needs the player's id and name.
                if (!request.message->valueHolder<bool>("join").value())
                    return result(request, table.leaveWaitList(connection));
                const auto player = gamePlayers.find(request.connection);
                if (player == gamePlayers.end())
                    return result(request, {1, -1, "log in first"});
                const RoomResult joined = table.joinWaitList(connection, player->second.first, player->second.second);
                if (joined.code != 0)
                    roomLog("table " + std::to_string(table.config().id) + ": wait list refused to player " +
                            std::to_string(player->second.first) + ": " + joined.text);
                return result(request, joined);
            });
    onTable("TableSitDownBuyInRangeRequest",
            [](CCashTable& table, const RoomMessage& request)
            {
                // answerChinese builds the same reply for Chinese tables, so a change to these
                // fields has to be made in both places.
                auto message = GameRoom::create("SitDownBuyInRangeResponse");
                message->uintHolder("srcMsgId").setValue(request.id);
                GameRoom::setField(*message, "minAmount", std::to_string(table.minBuyIn()));
                GameRoom::setField(*message, "maxAmount", std::to_string(table.maxBuyIn()));
                GameRoom::setField(*message, "secondsRangeValid", "60");
                Out out;
                out.push_back(std::move(message));
                return out;
            });
    onTable("SitDown",
            [this, result](CCashTable& table, const RoomMessage& request)
            {
                // The id and name come from the login at the game server, not from the request. A
                // protected table's password has already been checked in onTable, before this
                // handler runs.
                const auto player = gamePlayers.find(request.connection);
                if (player == gamePlayers.end())
                    return result(request, {1, -1, "log in first"});
                const RoomResult sat = table.sitDown(static_cast<int>(request.connection), player->second.first,
                                                     player->second.second, number<int>(request, "seatIdx"),
                                                     number<long long>(request, "cash"));
                if (sat.code != 0)
                    roomLog("SitDown at table " + std::to_string(table.config().id) + " refused: " + sat.text);
                // The result goes first and the seated state after it, so the client knows that it
                // has the seat before it is shown. A refused SitDown gets the result alone.
                Out out = result(request, sat);
                // The player sees himself seated at once: between two hands no state would
                // come until the next one, and the table would show his seat free meanwhile.
                if (sat.code == 0)
                    if (std::unique_ptr<Poker::CMessage> shown = table.seatedState(static_cast<int>(request.connection)))
                        out.push_back(std::move(shown));
                return out;
            });
    onTable("PlayEx",
            [result](CCashTable& table, const RoomMessage& request)
            {
                const int action = number<int>(request, "action");
                // A draw names the cards it gives up; a hand holds a few, so a longer list is
                // refused without reading it.
                const auto& indexes =
                    request.message->holderAs<Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>>(
                        "cardIndexes");
                std::vector<std::int32_t> discards;
                // Seven cards pass and eight are refused before the table is asked. The limit of
                // 15 in answerChinese is for the same field of the same message, which there holds
                // whole rows.
                if (indexes.count() > 7)
                    return result(request, {1, -1, "too many cards to discard"});
                for (std::size_t i = 0; i < indexes.count(); ++i) discards.push_back(indexes.at(i));
                const RoomResult played = table.play(static_cast<int>(request.connection), action,
                                                     number<long long>(request, "funds"), discards);
                // Logs accepted and refused actions alike, unlike most handlers here, which log
                // refusals or nothing; the log thus holds the course of play as the clients sent
                // it.
                roomLog("table " + std::to_string(table.config().id) + ": connection " +
                        std::to_string(request.connection) + " plays action " + std::to_string(action) +
                        (played.code == 0 ? "" : " (refused: " + played.text + ")"));
                return result(request, played);
            });
}

}  // namespace zad::localroom
