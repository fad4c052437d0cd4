// Reading a player's hand history at protocol version 248: one HandsHistory message with 10,000
// rows (the most a list field takes). Bar: under 20 ms per message (a release build).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/vector_field_descriptor.h"

namespace
{

// Measures decoding of one large hand-history message from memory. messageBytes() fills a message
// through the factory and serialises it once, outside the timing. readHandsHistory() then decodes
// the same bytes in each iteration and checks the row count. Writer and reader must use the same
// kVersion, as it is passed to the size, the output stream and the input stream.
constexpr std::uint32_t kHandsHistory = 139;
constexpr std::uint32_t kVersion = 248;
constexpr std::uint32_t kRows = 10000;

using RowsHolder = Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder;

std::vector<char> messageBytes()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kHandsHistory);
    message->uintHolder("srcMsgId").setValue(42);
    auto& rows = message->holderAs<RowsHolder>("recs");
    for (std::uint32_t i = 0; i < kRows; ++i)
    {
        Poker::CHandHistoryRec r;
        r.m_gameId = 7000000 + i;
        // Spreads the rows over fifty tables, ids 300 to 349.
        r.m_tableId = 300 + i % 50;
        r.m_tableName = "Table Oak Grove";
        r.m_gameStart = "2024-06-01 18:00:00";
        r.m_gameEnd = "2024-06-01 18:02:31";
        r.m_result = "+1250";
        r.m_playerPot = 400 + i;
        r.m_tablePot = 2400 + i;
        r.m_replayReady = true;
        r.m_tableCards.assign({51, 34, 0, 17, 12});
        r.m_handCards.assign({48, 49});
        r.m_gameType = 'H';
        r.m_potType = 'U';
        r.m_moneyType = 'R';
        r.m_blinds = {50, 100};
        r.m_tableFlags = 3;
        r.m_winners = {"player_one", "player_two"};
        rows.append(r);
    }
    // The size can be taken only once all rows are appended, and for the version that is then
    // written, because it fixes the room the stream has.
    std::vector<char> bytes(message->size(kVersion));
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    message->write(out);
    return bytes;
}

void readHandsHistory(benchmark::State& state)
{
    const std::vector<char> bytes = messageBytes();
    for (auto _ : state)
    {
        // Reading advances the stream, so each iteration starts a new one at the first byte.
        Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
        auto message = Poker::CMessageFactory::instance().readMessage(nullptr, in);
        // The failure flag is tested first, so the message is looked into only after a successful
        // read.
        if (in.failed() || message->holderAs<RowsHolder>("recs").count() != kRows)
            state.SkipWithError("the hand rows did not read back");
        benchmark::DoNotOptimize(message);
    }
    // Gives throughput in bytes: iterations times the length of the one encoded message.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(readHandsHistory)->Unit(benchmark::kMillisecond);

}  // namespace
