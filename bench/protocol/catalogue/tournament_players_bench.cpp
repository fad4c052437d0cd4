// Reading a tournament's player list at protocol version 248: one TournamentPlayers message with
// 10,000 entries (the most a list field takes). Bar: under 20 ms per message (a release build).
#include <benchmark/benchmark.h>

#include <vector>

#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/vector_field_descriptor.h"

namespace
{

// Measures decoding of one large tournament player list from memory. The message is built and
// encoded once by messageBytes(), and the timed loop only reads it back and compares the entry
// count with kPlayers. The encoded bytes stay constant during the run, so every iteration does the
// same work. Size, writing and reading all use kVersion.
constexpr std::uint32_t kTournamentPlayers = 28;
constexpr std::uint32_t kVersion = 248;
constexpr std::uint32_t kPlayers = 10000;

using PlayersHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerInTournamentInfo>::Holder;

std::vector<char> messageBytes()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kTournamentPlayers);
    message->uintHolder("tournamentId").setValue(900);
    auto& players = message->holderAs<PlayersHolder>("players");
    for (std::uint32_t i = 0; i < kPlayers; ++i)
    {
        Poker::CPlayerInTournamentInfo p;
        p.m_id = 100000 + i;
        // Repeats the tournamentId set on the message itself, so the entries agree with their
        // list.
        p.m_tournamentId = 900;
        p.m_entryCnt = 1;
        p.m_nick = "player_nick_";
        p.m_displayName = "Player Display Name";
        p.m_playerName = "First";
        p.m_playerFamilyName = "Family";
        p.m_level = 12;
        p.m_cash = 15000 + i;
        p.m_place = static_cast<std::int32_t>(i + 1);
        p.m_playerRate = 1500;
        // Nine players to a table: entries 0 to 8 sit at 5000, 9 to 17 at 5001, and the last
        // entry, 9999, sits alone at 6111.
        p.m_tableId = 5000 + i / 9;
        // Only the first hundred places carry a prize, so the list mixes zero and non-zero
        // amounts.
        p.m_mainPrizeAmount = i < 100 ? 100000 : 0;
        p.m_playerCountryId = 33;
        p.m_avatar = 200;
        p.m_gender = 'M';
        p.m_initialFundsForShow = 15000;
        players.append(p);
    }
    // Allocated to the exact encoded size, which is known only after the last append.
    std::vector<char> bytes(message->size(kVersion));
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    message->write(out);
    return bytes;
}

void readTournamentPlayers(benchmark::State& state)
{
    const std::vector<char> bytes = messageBytes();
    for (auto _ : state)
    {
        // A new stream per iteration, since the previous one has been read to its end.
        Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
        auto message = Poker::CMessageFactory::instance().readMessage(nullptr, in);
        // Stops the benchmark with an error if decoding failed or lost entries, so a fast but
        // incomplete read is not reported as a result.
        if (in.failed() || message->holderAs<PlayersHolder>("players").count() != kPlayers)
            state.SkipWithError("the player list did not read back");
        benchmark::DoNotOptimize(message);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(readTournamentPlayers)->Unit(benchmark::kMillisecond);

}  // namespace
