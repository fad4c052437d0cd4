/*
 * Runs three rummy tables and connects them to a GameRoom's requests. install adds rules whose
 * handlers find the table a request names, call it and turn the outcome into reply messages;
 * advance collects what the tables send as time passes. Each table is also listed under a second
 * id, kPlayNowOffset lower, the play-now row through which players get their seats. m_mutex guards
 * the tables and the records setTableInfo stores; the records should be stored before clients open
 * a table, as they are part of the answer.
 */
#include "devtools/local_room/rummy_room.h"

#include <algorithm>
#include <stdexcept>

#include "devtools/local_room/refusal_text.h"
#include "devtools/local_room/room_log.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_seat.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"

namespace zad::localroom
{

namespace
{

using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;

constexpr std::int32_t kPlayNowMode = 'P';
constexpr std::int32_t kPoolOf101 = 1;
// The table record's flag of a practice table (its window shows the practice hints and points).
constexpr std::uint32_t kPracticeFlag = 0x100000;

// Each kind's table: its name and stake (the money a point costs, or the entry fee).
struct RummyKind
{
    std::uint32_t id;
    char gameType;
    const char* name;
    std::int64_t stake;
};
// The letter steers the settings made in the constructor and in patch: 'V' gets two seats and a
// batch of deals, 'A' a scripted stack counted in points.
constexpr RummyKind kKinds[] = {{CRummyRoom::kPointsTable, 'A', "Rummy Points Lounge", 1},
                                {CRummyRoom::kDealsTable, 'V', "Rummy Deals Best of 3", 50},
                                {CRummyRoom::kPoolTable, 'W', "Rummy Pool 101", 100}};
constexpr std::uint32_t kDealsPerBatch = 3;
constexpr std::int32_t kPoolLimit = 101;
// A client sits with this many stakes: five hands of 80 points, or five entry fees.
constexpr std::int64_t kSeatStakes = 5;

std::unique_ptr<Poker::CMessage> result(std::uint32_t requestId, const RoomResult& value)
{
    // srcMsgId ties the reply to its request. resultText words a refusal for display, so "bad
    // request" goes out as "Bad request."
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(value.code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(value.extendedCode));
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(resultText(value.code, value.text).c_str());
    return message;
}

std::uint32_t tableIdOf(const RoomMessage& request)
{
    // Lets a rule ask for the table of a message type that has no such field, without reaching for
    // a holder that is not there.
    if (!request.message->descriptor().hasField("tableId"))
        return 0;
    return request.message->uintHolder("tableId").value();
}

// The template table a play-now strategy names ("TemplateTableId=4101;..."); 0 for none.
std::uint32_t templateOf(const std::string& strategy)
{
    const std::string key = "TemplateTableId=";
    const std::size_t at = strategy.find(key);
    // The key counts only at the start or right after a semicolon, so a longer name that ends in
    // the same letters is not taken for it.
    if (at == std::string::npos || (at != 0 && strategy[at - 1] != ';'))
        return 0;
    std::uint64_t id = 0;
    for (std::size_t i = at + key.size(); i < strategy.size() && strategy[i] >= '0' && strategy[i] <= '9'; ++i)
    {
        // The limit is checked after each digit in 64 bits, so the number cannot wrap: 4294967296
        // gives 0 instead of a small id that might exist. A key with no digits behind it gives 0
        // as well.
        id = id * 10 + static_cast<std::uint64_t>(strategy[i] - '0');
        if (id > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<std::uint32_t>(id);
}

}  // namespace

std::uint32_t playNowTemplateOf(const std::string& strategy)
{
    return templateOf(strategy);
}

CRummyRoom::CRummyRoom(RummyRoomOptions options) : m_options(options)
{
    std::uint32_t n = 0;
    for (const RummyKind& kind : kKinds)
    {
        RummyTableConfig config;
        config.id = kind.id;
        config.name = kind.name;
        config.gameType = kind.gameType;
        // The 'V' table is a duel of one client and one scripted player; the others have six
        // seats, two of them for scripted players.
        config.seats = kind.gameType == 'V' ? 2 : 6;
        config.scriptedPlayers = kind.gameType == 'V' ? 1 : 2;
        config.stake = kind.stake;
        // Enough for fifty full losses: the points table gets 1 * 80 * 50 = 4000, the deals table
        // 50 * 50 = 2500 and the pool table 100 * 50 = 5000.
        config.scriptedStack = kind.gameType == 'A' ? kind.stake * 80 * 50 : kind.stake * 50;
        config.dealsPerBatch = kDealsPerBatch;
        config.poolLimit = kPoolLimit;
        config.splitFromDeal = m_options.splitFromDeal;
        config.stepMs = m_options.stepMs;
        config.handPauseMs = m_options.handPauseMs;
        config.turnTimeoutMs = m_options.turnTimeoutMs;
        config.answerMs = m_options.answerMs;
        config.splitAnswerMs = m_options.splitAnswerMs;
        config.scriptedTurnLimit = m_options.scriptedTurnLimit;
        config.resultsAgainMs = m_options.resultsAgainMs;
        config.resultsMs = m_options.resultsMs;
        // The tables get seeds 17, 34 and 51 above the given one, so they differ from each other
        // while the one option still fixes all of them.
        m_tables.emplace(kind.id, std::make_unique<CRummyTable>(config, m_options.seed + 17 * ++n));
    }
}

CRummyRoom::~CRummyRoom() = default;

std::vector<zad::test::ScriptTable> CRummyRoom::listed(const std::string& server) const
{
    std::vector<zad::test::ScriptTable> rows;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, table] : m_tables)
    {
        const RummyTableConfig& config = table->config();
        zad::test::ScriptTable row;
        row.id = id;
        row.name = config.name;
        row.gameType = config.gameType;
        // A rummy table's stakes are its point value or entry fee, twice.
        row.smallBlind = config.stake;
        row.bigBlind = config.stake;
        row.seats = config.seats;
        row.players = config.scriptedPlayers;
        row.moneyType = 'P';
        row.potType = 'U';
        row.server = server;
        row.minBuyIn = table->minimumStack();
        row.maxBuyIn = table->minimumStack() * kSeatStakes;
        // The play-now row is a copy with its own id, name and player count, listed just before
        // the table's row. patch, isRummyTable and install find the table again by adding
        // kPlayNowOffset, so a row's id must not coincide with the id of another table.
        zad::test::ScriptTable playNow = row;
        playNow.id = id - kPlayNowOffset;
        playNow.name = config.name + std::string(" - Play now");
        playNow.players = 0;
        rows.push_back(playNow);
        rows.push_back(row);
    }
    return rows;
}

void CRummyRoom::patch(Poker::CTableInfo& row) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The row may be either of a table's two rows, and both lead to the same table's settings. A
    // row that belongs to no rummy table is left untouched.
    const bool playNow = m_tables.count(row.m_id + kPlayNowOffset) != 0;
    const auto found = m_tables.find(playNow ? row.m_id + kPlayNowOffset : row.m_id);
    if (found == m_tables.end())
        return;
    const RummyTableConfig& config = found->second->config();
    if (playNow)
        row.m_balancedMode = kPlayNowMode;
    row.m_rummyCardsOnHand = 13;
    row.m_rummyNumDeals = config.gameType == 'V' ? config.dealsPerBatch : 1;
    row.m_rummyPoolType = kPoolOf101;
    // The table's current count replaces the one from listed, which counts the scripted players
    // only.
    row.m_plrs = playNow ? 0 : found->second->playerCount();
    if (m_options.practice)
        row.m_flags |= kPracticeFlag;
}

void CRummyRoom::setTableInfo(const Poker::CTableInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept for the tables' own ids only; records of play-now rows and of other games are ignored.
    // The stored record goes out with GoToTable and with the play-now answer.
    if (m_tables.count(info.m_id) != 0)
        m_infos[info.m_id] = info;
}

void CRummyRoom::setTurnTimeoutMs(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, table] : m_tables)
        table->setTurnTimeoutMs(ms);
}

void CRummyRoom::endQuestionTime()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, table] : m_tables)
        table->endQuestionTime();
}

// True for a table's own id and for its play-now row. It locks m_mutex, which one thread cannot
// lock twice, so code that already holds the mutex must use tableOf instead.
bool CRummyRoom::isRummyTable(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tables.count(id) != 0 || m_tables.count(id + kPlayNowOffset) != 0;
}

// Takes no lock: the caller must hold m_mutex, and keep it while using the pointer. A play-now id
// gives null unless kPlayNowOffset is added first.
CRummyTable* CRummyRoom::tableOf(std::uint32_t id)
{
    const auto found = m_tables.find(id);
    return found != m_tables.end() ? found->second.get() : nullptr;
}

// The rules added here keep a pointer to this object, so it must live for as long as the room may
// still handle requests with them.
void CRummyRoom::install(zad::test::GameRoom& room, const std::string& server, PlayerOf playerOf)
{
    // The play-now answer seats the player at the table of the row it names.
    room.addRule(
        RoomRule::on("ClientPlayNowRequest",
                     [this](const RoomMessage& request)
                     {
                         const std::string strategy =
                             request.message->valueHolder<zad::base::CStringUtf8>("strategy").value().c_str();
                         const std::uint32_t row = templateOf(strategy);
                         std::lock_guard<std::mutex> lock(m_mutex);
                         // A strategy that names no table, or one that is not a rummy table, does
                         // not match this rule.
                         return row != 0 && m_tables.count(row + kPlayNowOffset) != 0;
                     })
            .at(server)
            .withReplies(
                [this, playerOf](const RoomMessage& request)
                {
                    Out out;
                    auto answer = GameRoom::create("ClientPlayNowResponse");
                    answer->uintHolder("srcMsgId").setValue(request.id);
                    // playerOf is called before the lock is taken, so a callback that asks this
                    // object something does not block on m_mutex.
                    const std::pair<std::uint32_t, std::string> player = playerOf(request.connection);
                    const std::uint32_t row =
                        templateOf(request.message->valueHolder<zad::base::CStringUtf8>("strategy").value().c_str());
                    std::lock_guard<std::mutex> lock(m_mutex);
                    CRummyTable* table = tableOf(row + kPlayNowOffset);
                    // This refusal stands when the connection has no player (id 0). From here on a
                    // seat below 0 means refused, and decides the log line, the success field and
                    // whether a seat is sent.
                    std::pair<std::int32_t, RoomResult> seated{-1, {1, -1, "log in first"}};
                    if (player.first != 0 && table != nullptr)
                        seated = table->seatPlayer(static_cast<int>(request.connection), player.first, player.second,
                                                   table->minimumStack() * kSeatStakes);
                    roomLog("play now at rummy table " + std::to_string(row + kPlayNowOffset) + " for player " +
                            std::to_string(player.first) +
                            (seated.first >= 0 ? ": seat " + std::to_string(seated.first)
                                               : " refused: " + seated.second.text));
                    GameRoom::setField(*answer, "success", seated.first >= 0 ? "1" : "0");
                    answer->valueHolder<zad::base::CStringUtf8>("text").setValue(seated.second.text.c_str());
                    if (seated.first >= 0)
                    {
                        // The seat carries the table's own id, which lies kPlayNowOffset above the
                        // row the request named, and the same buy-in that seatPlayer was given.
                        Poker::CTableSeat seat;
                        seat.m_tableId = table->config().id;
                        seat.m_tableMT = 'P';
                        seat.m_buyInAmount = table->minimumStack() * kSeatStakes;
                        seat.m_seatIdx = static_cast<std::uint32_t>(seated.first);
                        seat.m_serverId = 1;
                        answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats")
                            .setValues({seat});
                        // The table's record goes along only if setTableInfo has stored one; the
                        // seat is sent either way.
                        const auto info = m_infos.find(table->config().id);
                        if (info != m_infos.end())
                            answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables")
                                .setValues({info->second});
                    }
                    out.push_back(std::move(answer));
                    return out;
                }));

    // The table requests, under the tables' lock; the play and the commands are logged.
    const auto onTable = [this, &room, server](const char* type,
                                               std::function<Out(CRummyTable&, const RoomMessage&)> answer)
    {
        room.addRule(RoomRule::on(type, [this](const RoomMessage& request) { return isRummyTable(tableIdOf(request)); })
                         .at(server)
                         .withReplies(
                             [this, answer, type](const RoomMessage& request)
                             {
                                 Out out;
                                 try
                                 {
                                     // Held until the answer is complete, so advance on another
                                     // thread cannot change the table between the call and its
                                     // reply. When an exception leaves the block the lock is
                                     // released before the catch logs.
                                     std::lock_guard<std::mutex> lock(m_mutex);
                                     // isRummyTable also lets play-now ids through, but tableOf
                                     // finds none of them, so such a request falls to the lines
                                     // below: an empty state for GetTableState, a refusal for the
                                     // rest.
                                     if (CRummyTable* table = tableOf(tableIdOf(request)))
                                         return answer(*table, request);
                                     // A play-now row seats nobody.
                                     if (request.typeName == "GetTableState")
                                     {
                                         auto empty = GameRoom::create("TableState");
                                         empty->uintHolder("srcMsgId").setValue(request.id);
                                         empty->uintHolder("tableId").setValue(tableIdOf(request));
                                         out.push_back(std::move(empty));
                                         return out;
                                     }
                                     out.push_back(result(request.id, {1, -1, "a play-now row has no table to open"}));
                                 }
                                 catch (const std::exception& error)
                                 {
                                     roomLog(std::string(type) + " at a rummy table refused: " + error.what());
                                     // Whatever had been gathered is dropped, so a request that
                                     // throws, for example over a field it lacks, is answered by
                                     // one refusal and nothing else.
                                     out.clear();
                                     out.push_back(result(request.id, {1, -1, "bad request"}));
                                 }
                                 return out;
                             }));
    };
    // The handlers below hold copies of this and of indexesOf, because they run after install has
    // returned and its locals are gone.
    const auto answered = [](const RoomMessage& request, const RoomResult& value)
    {
        Out out;
        out.push_back(result(request.id, value));
        return out;
    };
    const auto indexesOf = [](const RoomMessage& request)
    {
        // A hand holds fourteen cards at most, with a break between groups: a longer list is
        // taken no further than that.
        std::vector<std::int32_t> indexes;
        const auto& list = request.message->holderAs<IntList>("cardIndexes");
        for (std::size_t i = 0; i < list.count() && i < 32; ++i) indexes.push_back(list.at(i));
        if (list.count() > 32)
            indexes.push_back(-2);  // never a card: the list is refused
        return indexes;
    };
    onTable("SelectTable",
            [this](CRummyTable& table, const RoomMessage& request)
            {
                // watch registers the connection and may return a message on the game so far. That
                // message is sent after GoToTable, so the client is told of the table before it
                // gets the game on it.
                std::unique_ptr<Poker::CMessage> soFar = table.watch(static_cast<int>(request.connection));
                auto message = GameRoom::create("GoToTable");
                message->uintHolder("srcMsgId").setValue(request.id);
                // If setTableInfo has not been called for this table, the lookup creates a default
                // record and sends that.
                message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(m_infos[table.config().id]);
                GameRoom::setField(*message, "seatIdx", "255");
                Out out;
                out.push_back(std::move(message));
                if (soFar)
                    out.push_back(std::move(soFar));
                return out;
            });
    onTable("SubscribeTable",
            [answered](CRummyTable& table, const RoomMessage& request)
            {
                std::unique_ptr<Poker::CMessage> soFar = table.watch(static_cast<int>(request.connection));
                // The acceptance goes out first, then the message on the game so far, if there is
                // one.
                Out out = answered(request, {0, -1, ""});
                if (soFar)
                    out.push_back(std::move(soFar));
                return out;
            });
    onTable("GetTableState",
            [](CRummyTable& table, const RoomMessage& request)
            {
                Out out;
                out.push_back(table.tableState(request.id));
                return out;
            });
    for (const char* leave : {"LeaveTable", "LeaveTableWithoutUnsubsribe"})
        onTable(leave,
                [answered](CRummyTable& table, const RoomMessage& request)
                {
                    const int connection = static_cast<int>(request.connection);
                    table.standUp(connection);
                    // Both requests give up the seat, but only LeaveTable ends the watching; after
                    // the other one the connection stays a watcher of the table.
                    if (request.typeName == "LeaveTable")
                        table.unwatch(connection);
                    return answered(request, {0, -1, ""});
                });
    // Seats are given out by the play-now rule alone, so both requests are refused without
    // touching the table.
    for (const char* seat : {"ReserveSeat", "SitDown"})
        onTable(seat,
                [answered](CRummyTable&, const RoomMessage& request)
                { return answered(request, {1, -1, "a rummy table seats its players by play now"}); });
    onTable("PlayEx",
            [answered, indexesOf](CRummyTable& table, const RoomMessage& request)
            {
                const int action = request.message->valueHolder<int>("action").value();
                // The table itself decides whether the play is allowed. A refusal is an ordinary
                // result here, not an exception: it is logged with its reason and sent to the
                // client like an acceptance.
                const RoomResult played = table.play(static_cast<int>(request.connection), action, indexesOf(request));
                roomLog("rummy table " + std::to_string(table.config().id) + ": connection " +
                        std::to_string(request.connection) + " plays action " + std::to_string(action) +
                        (played.code == 0 ? "" : " (refused: " + played.text + ")"));
                return answered(request, played);
            });
    onTable("PlayerCommand",
            [answered, indexesOf](CRummyTable& table, const RoomMessage& request)
            {
                const int command = request.message->valueHolder<int>("command").value();
                // Commands take the same path as plays, with the card indexes read in the same way
                // and a refusal logged and sent.
                const RoomResult done =
                    table.command(static_cast<int>(request.connection), command, indexesOf(request));
                roomLog("rummy table " + std::to_string(table.config().id) + ": connection " +
                        std::to_string(request.connection) + " command " + std::to_string(command) +
                        (done.code == 0 ? "" : " (refused: " + done.text + ")"));
                return answered(request, done);
            });
    for (const char* away : {"GoToAway", "ReturnFromAway"})
        onTable(away,
                [answered](CRummyTable& table, const RoomMessage& request)
                {
                    // One handler serves both directions: true sits the player out, false brings
                    // the player back.
                    return answered(request, table.sitOut(static_cast<int>(request.connection),
                                                          request.typeName == "GoToAway"));
                });
    onTable("GetStoredOnTablePlayerCards",
            [answered](CRummyTable& table, const RoomMessage& request)
            {
                // Hand and arrangement come from one call under the lock, so no new deal can fall
                // between the cards and the indexes sent with them.
                const auto [hand, arrangement] = table.storedCards(static_cast<int>(request.connection));
                auto reply = GameRoom::create("StoredOnTablePlayerCards");
                reply->uintHolder("srcMsgId").setValue(request.id);
                reply->holderAs<Poker::CSelfHolder<Poker::CCardsSet>>("currentCards").setValue(Poker::CCardsSet(hand));
                reply->holderAs<IntList>("cardIndexes").setValues(arrangement);
                Out out;
                out.push_back(std::move(reply));
                // The Result follows the cards as a second message with the same srcMsgId.
                Out done = answered(request, {0, -1, ""});
                out.push_back(std::move(done.front()));
                return out;
            });
}

// Lets each table do what is due by now and moves its messages into one list, table by table, each
// table's in their own order. The caller has to deliver them, and to call this repeatedly for the
// games to go on.
std::vector<Outgoing> CRummyRoom::advance(Clock::time_point now)
{
    std::vector<Outgoing> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [id, table] : m_tables)
        for (Outgoing& message : table->advance(now)) out.push_back(std::move(message));
    return out;
}

void CRummyRoom::disconnected(int connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A connection may sit at or watch more than one table, so each of them is told.
    for (auto& [id, table] : m_tables) table->disconnected(connection);
}

std::vector<std::pair<std::uint32_t, RummyTableView>> CRummyRoom::tables() const
{
    std::vector<std::pair<std::uint32_t, RummyTableView>> out;
    // Held across the whole loop, so the views of the tables belong to the same moment.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, table] : m_tables) out.emplace_back(id, table->view());
    return out;
}

std::vector<CRummyRoom::SeatedPlayer> CRummyRoom::seatedPlayers() const
{
    std::vector<SeatedPlayer> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A player seated at two tables appears twice, once under each table's id.
    for (const auto& [id, table] : m_tables)
        for (const auto& [player, nick] : table->seatedPlayers()) out.push_back({id, player, nick});
    return out;
}

}  // namespace zad::localroom
