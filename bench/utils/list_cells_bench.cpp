// The lobby lists' sorts and cell texts over 10,000 generated rows: sorting the cash tables by
// "stakes" and "players" (keys that compare numbers; bar: under 20 ms per sort), by "game-pot"
// and "start" and the tournaments by "start" (keys that build texts; bar: under 100 ms per
// sort), and the text of every column of every cash table once (bar: under 50 ms for all cells
// of the list). Release build.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "base/critical_section.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "services/favorite_tables.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/tables_list_sort_context.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournaments_list_sort_context.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::size_t kRows = 10000;

// A skin with the list's usual strings.
class BenchSkin : public Poker::gui::CSkinLS
{
public:
    BenchSkin()
    {
        // The bundle sits in a holder together with its lock, and is parsed with that lock held.
        // Each line is a key, ":=" and the text, where %1 and %2 mark the places of the values.
        zad::base::CCriticalSectionLock lock(m_strings.lock);
        m_strings.bundle.parse({
            "common-string.none-value:=-",
            "common-string.table-stakes-fmt:=%1/%2",
            "common-string.table-players-fmt:=%1/%2",
            "common-string.table-stakes-chinese-fmt-ext:=%1 per point",
            "common-string.table-stakes-ante-only-fmt:=%1 ante",
            "common-string.table-stakes-chinese-fmt:=%1/pt",
            "common-string.waiting-players:=%1 waiting",
            "common-string.table-buy-in-fmt:=%1 - %2",
            "common-string.table-game-pot-fmt:=%1 %2",
            "common-string.table-sub-type-straddle:=straddle",
            "common-string.table-sub-type-private:=private",
            "common-format.date-time-period:=%dd %dh %dm %ds",
            "common-format.date-time-period-no-days:=%dh %dm %ds",
            "common-format.date-time-period-no-hours:=%dm %ds",
            "common-format.date-time-period-no-mins:=%ds",
            "dlg.tournament-lobby.manual-start:=Manual",
        });
    }
    // The method is const but hands out a reference that can be changed, which is why m_strings is
    // mutable. The reference is valid only as long as the skin, so the benchmarks keep the skin
    // alive around their loops.
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }

private:
    mutable CStringBundleHolder m_strings;
};

Poker::cdm::CClientDataModel& benchModel()
{
    static std::unique_ptr<Poker::cdm::CClientDataModel> model = [] {
        static int argc = 1;
        // These have to outlive the lambda, because QCoreApplication refers to argc and argv for
        // as long as it exists. The application object itself is left alive until the process
        // ends.
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QCoreApplication(argc, argv);
        initValueTextConverters();
        auto made = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        for (const auto& [id, moneyType] : {std::make_pair(1u, 'R'), std::make_pair(2u, 'P')})
        {
            Poker::CCurrencyInfo info;
            info.setId(id);
            info.setMt(moneyType);
            // Both currencies get the same precision and the same "$%1" format, so money cells of
            // 'R' and 'P' rows take the same formatting settings.
            info.setPrec(2);
            info.setPrecShow(2);
            info.setFormat("$%1");
            info.setFlags(Poker::CCurrencyInfo::kActive);
            made->currencies().updateCurrency(info);
        }
        return made;
    }();
    // Repeated on each call, so the formatters read this model whichever benchmark asked for it
    // last. They get a plain pointer; the static above remains the owner.
    Poker::utils::setFormatterModel(model.get());
    return *model;
}

const std::vector<Poker::CTableInfo>& tables()
{
    // Built on the first call and shared by all the table benchmarks, which must leave the rows
    // unchanged. Filling them also writes to the model, so the rows and their buy-in ranges come
    // into being together.
    static const std::vector<Poker::CTableInfo> rows = [] {
        Poker::cdm::CClientDataModel& model = benchModel();
        std::mt19937 random(10000);
        // Gives a number from 0 to n - 1. n has to be at least 1: with 0 the unsigned n - 1 would
        // wrap to the largest value and the result could be any 32-bit number.
        const auto below = [&random](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); };
        const char games[] = "HHHOOPSNK#";
        const char pots[] = "FPU";
        std::vector<Poker::CTableInfo> made;
        for (std::size_t i = 0; i < kRows; ++i)
        {
            Poker::CTableInfo t;
            t.m_id = static_cast<std::uint32_t>(i + 1);
            t.m_name = CStringUtf8("Table ");
            t.m_name << below(3000);
            // The - 1 leaves out the closing zero of the literal, so one of ten characters is
            // drawn. Repeated letters weigh the draw: 'H' comes up about three times in ten, 'O'
            // twice.
            t.m_gameType = games[below(sizeof(games) - 1)];
            t.m_potType = pots[below(3)];
            t.m_moneyType = below(2) == 0 ? 'R' : 'P';
            // A power of two from 1 to 2,048. With only twelve different blinds in 10,000 rows,
            // the "stakes" sort meets a great many rows with equal stakes.
            const std::int64_t blind = std::int64_t{1} << below(12);
            t.m_blinds = {blind, blind * 2};
            t.m_seats = 2 + below(8);
            // Seats run from 2 to 9 and players from 0 up to the number of seats. The + 1 makes a
            // full table possible.
            t.m_plrs = below(t.m_seats + 1);
            t.m_cash = {blind * 40, blind * 200, blind * 100};
            t.m_handsPerHour = below(120);
            t.m_avgPot = blind * below(50);
            t.m_numAwaitingPlrs = static_cast<std::int32_t>(below(3));
            t.m_flags = below(4) == 0 ? Poker::CTableInfo::kFlagStraddle : 0;
            t.m_playTimeLimit = below(3) == 0 ? 7200 : 0;
            t.m_doneManualResume = below(5) == 0;
            // Stamps lie between 11:00:01 and 12:00:00 of one fixed day, so the data does not
            // depend on the clock. The cast comes before the minus sign, since negating the
            // unsigned draw would wrap to a huge number.
            t.m_resumeStamp = zad::base::addSeconds("2026-12-14 12:00:00", -static_cast<std::int32_t>(below(3600)));
            // The range is stored in the model's table cache under the row's id, using the same 40
            // and 200 blinds as m_cash; a blind of 2 gives 80 to 400. A row with another id would
            // not be tied to this range.
            model.tables().setBuyInRange(t.m_id, blind * 40, blind * 200);
            made.push_back(t);
        }
        return made;
    }();
    return rows;
}

const std::vector<Poker::CTournamentInfo>& tournaments()
{
    // Unlike tables(), this neither makes nor touches the data model, so a benchmark whose cells
    // need the model has to call benchModel() itself.
    static const std::vector<Poker::CTournamentInfo> rows = [] {
        std::mt19937 random(10001);
        const auto below = [&random](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); };
        const char types[] = "SSSGM";
        const char states[] = "AGSRRDC";
        std::vector<Poker::CTournamentInfo> made;
        for (std::size_t i = 0; i < kRows; ++i)
        {
            Poker::CTournamentInfo t;
            t.m_id = static_cast<std::uint32_t>(i + 1);
            t.m_name = CStringUtf8("Tournament ");
            t.m_name << below(3000);
            // 'S' fills three of the five places, so about 60 percent of the rows get it; in the
            // states below, 'R' has two places of seven.
            t.m_tournamentType = types[below(sizeof(types) - 1)];
            t.m_state = states[below(sizeof(states) - 1)];
            // The elements of a braced list are evaluated from left to right, so the order of the
            // two draws is fixed and the rows stay the same with every compiler that shares the
            // library's distribution.
            t.m_plrs = {below(100), below(200), 0};
            t.m_maxPl = 200;
            // Starts are spread over the seven days after the fixed moment, 0 to 604,799 seconds
            // later.
            t.m_start = zad::base::addSeconds("2026-12-14 12:00:00", static_cast<std::int32_t>(below(86400 * 7)));
            made.push_back(t);
        }
        return made;
    }();
    return rows;
}

void BM_SortTables(benchmark::State& state, const char* key)
{
    const BenchSkin skin;
    const std::vector<Poker::CTableInfo>& rows = tables();
    Poker::cc::CFavoriteTables favorites;
    // The four numbers all lie within the row ids of 1 to 10,000.
    favorites.load("5;50;500;5000");
    std::vector<const Poker::CTableInfo*> order;
    for (auto _ : state)
    {
        // The pointers are put back in row order before each pass, so no pass starts from the
        // sorted result of the one before. Only pointers are moved; the shared rows stay where
        // they are. The refill is kept out of the time.
        state.PauseTiming();
        order.clear();
        for (const Poker::CTableInfo& row : rows)
            order.push_back(&row);
        state.ResumeTiming();
        // Made inside the timed part, so the cost of setting up the context counts towards the
        // sort, as does anything it prepares for the key.
        const Poker::utils::CTablesListSortContext context(key, true, skin, &favorites);
        // std::sort needs a strict weak ordering: lessThan has to be false for two equal rows, or
        // the sort has undefined behaviour. The rows drawn above contain many equal keys, so this
        // case does occur.
        std::sort(order.begin(), order.end(), [&context](const Poker::CTableInfo* a, const Poker::CTableInfo* b) {
            return context.lessThan(*a, *b);
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK_CAPTURE(BM_SortTables, stakes, "stakes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTables, players, "players")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTables, game_pot, "game-pot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTables, start, "start")->Unit(benchmark::kMillisecond);

void BM_SortTournamentsByStart(benchmark::State& state)
{
    const BenchSkin skin;
    const std::vector<Poker::CTournamentInfo>& rows = tournaments();
    std::vector<const Poker::CTournamentInfo*> order;
    for (auto _ : state)
    {
        state.PauseTiming();
        order.clear();
        for (const Poker::CTournamentInfo& row : rows)
            order.push_back(&row);
        state.ResumeTiming();
        // The benchmark argument sets only the last flag, so arguments 0 and 1 time the same rows
        // with the flag off and on.
        const Poker::utils::CTournamentsListSortContext context(nullptr, "start", true, skin, state.range(0) != 0);
        std::sort(order.begin(), order.end(),
                  [&context](const Poker::CTournamentInfo* a, const Poker::CTournamentInfo* b) {
                      return context.lessThan(*a, *b);
                  });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_SortTournamentsByStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Twenty keys, which over 10,000 rows make 200,000 cells in one pass of BM_FormatAllTableCells.
// The item count follows the list, but the time per pass grows with every key added here.
const char* const kTableColumns[] = {"name",     "stakes",    "money",      "players",  "pot",       "speed",
                                     "hhr",      "avg-pot",   "min_cash",   "max_cash", "avg_cash",  "game",
                                     "waiting",  "buy-in",    "game-pot",   "start",    "time-to-end", "sub-type",
                                     "control",  "style"};

void BM_FormatAllTableCells(benchmark::State& state)
{
    const BenchSkin skin;
    const std::vector<Poker::CTableInfo>& rows = tables();
    // The keys are converted once, before the loop, so the time covers making the formatter and
    // the text and not building key strings.
    std::vector<CStringUtf8> keys(std::begin(kTableColumns), std::end(kTableColumns));
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        for (const Poker::CTableInfo& row : rows)
        {
            for (const CStringUtf8& key : keys)
                bytes += Poker::utils::CTableListCellFormatter(&row, key, skin).text().size();
        }
    }
    // The summed length is the only use made of the texts. Marking it as needed keeps the compiler
    // from treating the sum, and the work behind it, as dead.
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows * keys.size()));
}
BENCHMARK(BM_FormatAllTableCells)->Unit(benchmark::kMillisecond);

const char* const kTournamentColumns[] = {"tournamentId", "tournament", "state", "game-type", "speed",
                                          "prize",        "players",    "buy-in", "start",    "control"};

void BM_FormatAllTournamentCells(benchmark::State& state)
{
    // tournaments() installs no model, so it is done here, before the first cell is formatted.
    benchModel();
    const BenchSkin skin;
    const std::vector<Poker::CTournamentInfo>& rows = tournaments();
    std::vector<CStringUtf8> keys(std::begin(kTournamentColumns), std::end(kTournamentColumns));
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        for (const Poker::CTournamentInfo& row : rows)
        {
            // A formatter is made for a single cell and dropped after its text has been measured,
            // so its construction is part of the cost: 10 keys over 10,000 rows give 100,000 of
            // them in a pass.
            for (const CStringUtf8& key : keys)
                bytes += Poker::utils::CTournamentListCellFormatter(&row, key, skin).text().size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows * keys.size()));
}
BENCHMARK(BM_FormatAllTournamentCells)->Unit(benchmark::kMillisecond);

}  // namespace
