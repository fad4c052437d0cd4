// The whole intake of one received message on the worker thread: the frame's bytes read into a
// message, notification 9, the dispatch to its handler and the handler's own work and
// notifications, drained as the pump drains them. Bars: a nine-seat GameState in 150 us at most;
// a TablesList of 5,000 tables and a TournamentsList of 2,000 tournaments within 20 ms each.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"

namespace
{

using Poker::cdm::CClientDataModel;
using Poker::cdm::CServerCB;

constexpr std::uint32_t kGameStateType = 22;
constexpr std::uint32_t kTablesListType = 24;
constexpr std::uint32_t kGetTablesListType = 15;
constexpr std::uint32_t kTournamentsListType = 54;
// Used both for writing the frames and for reading them, as the two ends have to agree on the
// version.
constexpr std::uint32_t kProtocolVersion = 248;
constexpr std::uint32_t kTable = 77;
// A hand's worth of states per game record.
constexpr std::uint32_t kStatesPerGame = 30;

// The frame a server sends for the message.
std::vector<std::uint8_t> frameOf(const Poker::CMessage& message)
{
    Poker::CMemoryBufferedFakeSocket socket;
    Poker::CRawDistiler framer;
    framer.setProtocolVersion(kProtocolVersion);
    framer.send(socket, message);
    // One send may leave bytes waiting, so it flushes until none are left; otherwise the frame
    // could be cut short.
    while (framer.hasPendingWrite())
        framer.flush(socket);
    const auto& out = socket.output();
    // Copied out, because the socket and its buffer end with this function.
    return std::vector<std::uint8_t>(out.readPtr(), out.readPtr() + out.unreadSize());
}

// Reads the frame back as the connection does.
class Intake
{
public:
    Intake() { m_framer.setProtocolVersion(kProtocolVersion); }
    // Puts the whole frame into the socket's input and reads one message from it. Callers use the
    // result without testing it, so the frame must be complete. Socket and framer are members and
    // live from one read to the next, as on an open connection.
    std::unique_ptr<Poker::CMessage> read(const std::vector<std::uint8_t>& frame)
    {
        m_socket.input().append(frame.data(), frame.size());
        return m_framer.read(m_socket, nullptr);
    }

private:
    Poker::CMemoryBufferedFakeSocket m_socket;
    Poker::CRawDistiler m_framer;
};

// Empties the queue and returns how many notifications were in it, which also gives the benchmarks
// a result to keep.
std::size_t drain(CClientDataModel& model)
{
    std::size_t count = 0;
    while (model.notifications().take())
        ++count;
    return count;
}

std::unique_ptr<Poker::CMessage> gameState(std::uint32_t gameId)
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kGameStateType);
    // A reference into the message: what is written to the state below goes straight into the
    // field that will be sent.
    Poker::CClientGameState& state = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
    // Gives the state its nine seats before the loop writes to them by index.
    state = Poker::CClientGameState(9);
    state.tableId = kTable;
    state.gameId = gameId;
    for (std::uint32_t i = 0; i < 9; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 100000 + i;
        seat.flags = Poker::CBaseSeat::kChanged | Poker::CBaseSeat::kInHand;
        seat.cash = 1234567 + i;
        seat.bet = 2000;
        seat.cards.assign({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 20)});
        seat.nk = "player_nick_long";
        seat.dn = "Display Name";
    }
    state.desk.addBoardCard(51);
    state.desk.addBoardCard(45);
    state.desk.addBoardCard(22);
    state.desk.addFundsToPot(50000);
    auto& events =
        message->holderAs<Poker::CVecHolder<Poker::CAnimationEvent, Poker::CSerializer<Poker::ISerializable>>>("events");
    // Six events of type 3, one for each of the seats 0 to 5.
    for (std::uint32_t i = 0; i < 6; ++i)
    {
        Poker::CAnimationEvent event(3);
        event.m_seatIdx = i % 9;
        event.m_funds = 2000;
        events.append(event);
    }
    return message;
}

void BM_GameStateIntake(benchmark::State& state)
{
    CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    CServerCB server(model, "game");
    Intake intake;
    const std::vector<std::uint32_t> gameTypes = {'H'};
    std::vector<std::vector<std::uint8_t>> frames;
    // The frames of games 1 to 64 are built beforehand, so that writing them is not part of the
    // measured intake.
    for (std::uint32_t game = 1; game <= 64; ++game) frames.push_back(frameOf(*gameState(game)));
    std::uint64_t sent = 0;
    std::size_t notifications = 0;
    for (auto _ : state)
    {
        // Thirty messages in a row use the same frame: messages 0 to 29 are game 1 and 30 to 59
        // game 2. After 64 times 30, or 1,920 messages, it comes back to game 1.
        const auto message = intake.read(frames[(sent / kStatesPerGame) % frames.size()]);
        ++sent;
        // Announced before it is dispatched, so the message's own notification is queued ahead of
        // those its handler makes.
        model.announceReceived(0, "game", gameTypes, *message);
        model.gameDispatcher().dispatchMessage(server, *message);
        // Drained on every turn, within the measured time, so the queue never carries over into
        // the next message.
        notifications += drain(model);
    }
    // 9 and the step's 23 at least, per message: a handler that failed would show fewer.
    state.counters["notifications"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kAvgIterations);
    // Game 1 is the one asked about because its frame comes first, so it has states however few
    // turns are run.
    state.counters["steps"] = static_cast<double>(model.games().stepCount(1));
    // The server is declared after the model and so is destroyed before it; the requests still
    // pending are dropped while both exist.
    model.gameDispatcher().clearPendingRequests();
}
BENCHMARK(BM_GameStateIntake)->Unit(benchmark::kMicrosecond);

void BM_TablesListIntake(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    CServerCB server(model, "game");
    Intake intake;
    auto reply = Poker::CMessageFactory::instance().createMessage(nullptr, kTablesListType);
    auto& tables = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables");
    for (std::uint32_t id = 1; id <= count; ++id)
    {
        Poker::CTableInfo info;
        info.m_id = id;
        info.m_gameType = 'H';
        info.m_name = "Table";
        // Spreads the tables over servers 1 to 4: table 1 is on server 2, table 3 on server 4 and
        // table 4 on server 1.
        info.m_gameServerId = 1 + id % 4;
        info.m_cash = {100, 2000, 700};
        tables.append(info);
    }
    const std::vector<std::uint8_t> frame = frameOf(*reply);
    // The handler is called directly with the request it answers. No request is registered with a
    // dispatcher here, so one is made by hand, for the same game type as the tables.
    auto request = Poker::CMessageFactory::instance().createMessage(nullptr, kGetTablesListType);
    request->valueHolder<int>("gameType").setValue('H');
    const std::vector<std::uint32_t> gameTypes = {'H'};
    for (auto _ : state)
    {
        const auto message = intake.read(frame);
        model.announceReceived(0, "game", gameTypes, *message);
        // The model is kept between turns, so only the first turn meets a fresh one. The later
        // turns apply the same list over what is already there.
        Poker::cdm::handlers::onTablesListReply(model, server, *request, *message, nullptr);
        benchmark::DoNotOptimize(drain(model));
    }
    state.SetComplexityN(count);
}
// The library runs the two ends of the range and the powers of two between them: 1,250, 2,048,
// 4,096 and 5,000 tables. The linear fit is made over these four.
BENCHMARK(BM_TablesListIntake)->RangeMultiplier(2)->Range(1250, 5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TournamentsListIntake(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Intake intake;
    auto list = Poker::CMessageFactory::instance().createMessage(nullptr, kTournamentsListType);
    // A reference to the list inside the message, so the records appended below are what frameOf
    // writes.
    auto& tournaments = list->holderAs<Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder>("tournaments");
    for (std::uint32_t id = 1; id <= count; ++id)
    {
        Poker::CTournamentInfo record;
        record.m_id = id;
        record.m_state = 'G';
        record.m_name = "Sunday";
        record.m_colorMark = "12#FF8800";
        tournaments.append(record);
    }
    const std::vector<std::uint8_t> frame = frameOf(*list);
    // Left empty: this list is announced for no game type, unlike the tables above.
    const std::vector<std::uint32_t> gameTypes;
    for (auto _ : state)
    {
        const auto message = intake.read(frame);
        model.announceReceived(0, "lobby", gameTypes, *message);
        // Goes through the lobby dispatcher with the model's own lobby server, so finding the
        // handler by message type is measured too, which the tables benchmark leaves out.
        model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *message);
        benchmark::DoNotOptimize(drain(model));
    }
    state.SetComplexityN(count);
}
// Runs 500, 512, 1,024 and 2,000 tournaments.
BENCHMARK(BM_TournamentsListIntake)->RangeMultiplier(2)->Range(500, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
