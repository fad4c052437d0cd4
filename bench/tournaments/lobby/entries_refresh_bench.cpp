// The entries panel's refresh over a running tournament of 10,000 entries, the user among them:
// the copy of the list, the user's standing, the re-entries and the paid places, as the panel
// does every second (bar: under 5 ms at 10,000). The panel is not built, so no row is drawn.
// Release build.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/support/qt_application.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tournaments/lobby/tournament_lobby_entries_info_panel.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 1;
constexpr std::uint32_t kSelf = 4242;

// The panel over strings of its own instead of the client skin's.
class BenchPanel : public Poker::forms::CTournamentLobbyEntriesInfoPanelImpl<Poker::gui::CWidgetPokerPanel>
{
public:
    using CTournamentLobbyEntriesInfoPanelImpl::CTournamentLobbyEntriesInfoPanelImpl;
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }

private:
    mutable CStringBundleHolder m_strings;
};

void fill(Poker::cdm::CClientDataModel& model, std::size_t count)
{
    std::mt19937 random(2024);
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    record.m_flags = 1u << 21;
    record.m_reEntryTimeLimit = 600;
    record.m_playerRegistered = 1;
    record.m_plrs = {static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count), 0};
    model.tournaments().applyTournamentInfoEx(record);
    std::vector<Poker::CPlayerInTournamentInfo> rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        Poker::CPlayerInTournamentInfo p;
        p.m_id = i == count / 2 ? kSelf : static_cast<std::uint32_t>(i + 1);
        p.m_tournamentId = kTournament;
        p.m_plEntryIdx = static_cast<std::uint32_t>(random() % 3 == 0 ? 1 : 0);
        p.m_nick = CStringUtf8(("player" + std::to_string(random() % (count / 3 + 1))).c_str());
        const bool out = random() % 5 == 0;
        p.m_outLevel = out ? 3 : -1;
        p.m_place = out ? static_cast<std::int32_t>(count - i) : -1;
        p.m_cash = out ? 0 : static_cast<std::int64_t>(random() % 100000);
        rows.push_back(p);
    }
    model.tournaments().applyTournamentPlayers(kTournament, rows);
    Poker::CTournamentPrizeDistribution paid;
    paid.m_placeFrom = 0;
    paid.m_placeTo = static_cast<std::uint32_t>(count / 10);
    paid.m_mainPrizePercent = "10.0";
    model.tournaments().setPrizeDistribution(kTournament, {paid}, {});
    model.playerState().setPlayerId(kSelf);
    model.loginState().setLoggedIn(true);
}

void entriesRefresh(benchmark::State& state)
{
    zad::bench::ensureApplication<QApplication>("bench_tournaments_lobby_entries_refresh");
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    fill(model, static_cast<std::size_t>(state.range(0)));
    BenchPanel panel(&model, nullptr, kTournament, CStringUtf8());
    for (auto _ : state) panel.refreshValues();
    benchmark::DoNotOptimize(panel.previousRank());
    if (panel.previousRank() <= 0)
        state.SkipWithError("the user was not ranked");
}
BENCHMARK(entriesRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
