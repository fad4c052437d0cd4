// The hand-history window's hot paths (release build): reading a HandsHistory answer of 5,000
// rows with 9 winners each (bar: 20 ms per message); sorting those rows by each column in both
// directions (bar: 10 ms per sort, 50 ms for "winners" and "hand_cards", whose orders build a
// text per comparison); composing a five-card "hand_cards" cell picture (bar: 0.2 ms).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bar_counters.h"
#include "bench/support/qt_application.h"
#include "history/hand_history_cells.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/hand_history_rec.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "utils/hand_history_comparator.h"

namespace
{

// The message id under which the factory creates the answer whose "recs" field holds the hand
// rows.
constexpr std::uint32_t kHandsHistory = 139;
constexpr std::uint32_t kVersion = 248;
constexpr std::uint32_t kRows = 5000;

using RowsHolder = Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder;

// Builds the same rows on every call, without randomness, so that runs can be compared and each
// sort starts from the same disorder.
std::vector<Poker::CHandHistoryRec> rows()
{
    std::vector<Poker::CHandHistoryRec> made;
    for (std::uint32_t i = 0; i < kRows; ++i)
    {
        Poker::CHandHistoryRec r;
        // Scattered keys, some repeated, so that the sorts meet ties and fall back.
        const std::uint32_t k = (i * 7919u) % kRows;
        // 7919 shares no factor with 5000, so k takes each value from 0 to 4999 exactly once and
        // game ids stay unique, while the fields built from a remainder of k repeat. For i = 1, k
        // is 2919: game 7002919, table 319, result 69.
        r.m_gameId = 7000000 + k;
        r.m_tableId = 300 + k % 50;
        r.m_tableName = ("Table " + std::to_string(k % 50)).c_str();
        r.m_gameStart = "2024-06-01 18:00:00";
        // The day runs from 10 to 29, so it has two digits in every row and is valid in June.
        r.m_gameEnd = ("2024-06-" + std::to_string(10 + k % 20) + " 18:02:31").c_str();
        // Results run from -150 to 149, so the column's order meets losses, zero and wins.
        r.m_result = (std::to_string(static_cast<int>(k % 300) - 150)).c_str();
        r.m_playerPot = 400 + k % 700;
        r.m_tablePot = 2400 + k;
        r.m_replayReady = true;
        r.m_tableCards.assign({51, 34, 0, 17, 12});
        // Both indices stay within 0 to 51: k = 2919 gives 7 and 4. The two can be equal, as for k
        // = 0, which does not matter to an order that only compares them.
        r.m_handCards.assign({static_cast<std::int32_t>(k % 52), static_cast<std::int32_t>((k / 52) % 52)});
        r.m_gameType = 'H';
        r.m_potType = 'U';
        r.m_moneyType = k % 3 == 0 ? 'P' : 'R';
        r.m_blinds = {50, 100};
        // Nine consecutive numbers modulo 40 never collide, so a row has nine different winners,
        // while the names recur across rows.
        for (int w = 0; w < 9; ++w) r.m_winners.push_back(("player_" + std::to_string((k + w) % 40)).c_str());
        made.push_back(std::move(r));
    }
    return made;
}

// Serialises one full answer. The size, the writer and the later reader all use kVersion, so the
// buffer is measured, filled and parsed in the same layout.
std::vector<char> messageBytes()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kHandsHistory);
    message->uintHolder("srcMsgId").setValue(42);
    message->holderAs<RowsHolder>("recs").setValues(rows());
    std::vector<char> bytes(message->size(kVersion));
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    message->write(out);
    return bytes;
}

// The bytes are made once, before the clock starts. Each iteration needs its own stream, because
// reading moves the stream's position to the end.
void BM_ReadHandsHistory(benchmark::State& state)
{
    const std::vector<char> bytes = messageBytes();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
        auto message = Poker::CMessageFactory::instance().readMessage(nullptr, in);
        // Checking the row count as well as the stream keeps a message that parsed short from
        // passing as a fast read.
        if (in.failed() || message->holderAs<RowsHolder>("recs").count() != kRows)
            state.SkipWithError("the hand rows did not read back");
        benchmark::DoNotOptimize(message);
    }
    zad::bench::reportBarUs(state, start, 20000);
}
BENCHMARK(BM_ReadHandsHistory)->Unit(benchmark::kMillisecond);

// The benchmark's first argument indexes this array, so its order decides which column each run
// sorts.
const char* const kColumns[] = {"game_id", "table_name", "game_stamp", "result", "hand_cards", "winners", "pot"};

// Sorts a fresh copy of the rows per iteration and keeps its own sum of sorting time, from which
// the counters are worked out; the library's pause and resume keep the copying out of its own
// figure too.
void BM_SortHands(benchmark::State& state)
{
    const char* column = kColumns[state.range(0)];
    const bool ascending = state.range(1) != 0;
    const std::string name(column);
    const double barUs = name == "winners" || name == "hand_cards" ? 50000 : 10000;
    const std::vector<Poker::CHandHistoryRec> source = rows();
    const auto order = Poker::utils::handHistoryOrder(column, ascending);
    std::chrono::steady_clock::duration sorting{};
    for (auto _ : state)
    {
        state.PauseTiming();
        // Without a new copy, every iteration after the first would sort a list already in order.
        std::vector<Poker::CHandHistoryRec> list = source;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::sort(list.begin(), list.end(), order);
        sorting += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(list.data());
    }
    // The floor of 1 avoids a division by zero when no iteration ran.
    const double us = std::chrono::duration<double, std::micro>(sorting).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = barUs;
    state.counters["meets_bar"] = us < barUs ? 1 : 0;
    state.SetLabel(name + (ascending ? " ascending" : " descending"));
}
// Seven columns in two directions make 14 runs. The first list must match the indices of kColumns:
// a column added there is not measured until its index is added here, and an index past the end
// would read outside the array.
BENCHMARK(BM_SortHands)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_HandCardsPicture(benchmark::State& state)
{
    // Pictures need the GUI side of Qt; an off-screen one will do.
    zad::bench::ensureApplication<QGuiApplication>("hand_history_bench");
    // The sheet is 560 by 224 pixels, so the 14 by 4 grid given to load() makes cells of 40 by 56.
    // A blank sheet is enough, as the cost measured is that of composing.
    QPixmap sheet(14 * 40, 4 * 56);
    sheet.fill(QColor(250, 250, 250));
    Poker::scl::CImage source;
    source.setPixmap(sheet);
    Poker::scl::CImageList cards;
    cards.load(source, 14, 4);
    // The four card indices lie within the sheet's 56 cells; the fifth entry is -1, which is no
    // cell index, so that case is part of the timing.
    const std::vector<std::int32_t> hand = {48, 45, 22, 3, -1};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        auto picture = Poker::forms::handCardsPicture(cards, hand, 24, 2);
        if (picture == nullptr)
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(picture);
    }
    zad::bench::reportBarUs(state, start, 200);
}
BENCHMARK(BM_HandCardsPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
