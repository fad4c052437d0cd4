// The tournament list of a tournament mode rebuilt from a tournaments cache of 5,000
// generated tournaments, as each tournaments-list notification does (bar: 20 ms). Release
// build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_application.h"
#include "bench/support/room_currency.h"
#include "datamodel/client_data_model.h"
#include "lobby/lobby_modes.h"
#include "lobby/main_lobby.h"
#include "protocol/records/tournament_info.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTournaments = 5000;

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_lobby_main_lobby_tournament_list",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

class BenchLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_currentView;
    using CMainLobby::m_tournamentList;
};

// Scheduled, manual and sit-and-go tournaments of several game types and states; one in ten
// carries a row style, one in seven pays spin prizes.
struct Fixture
{
    Fixture()
    {
        application();
        // The room's default money is real money: the lists show the tournaments in it.
        zad::bench::addDefaultDollar(model);
        static const char kGameTypes[] = {'H', 'O', 'P', 'X', 'S', 'D', 'B'};
        static const char kTypes[] = {'S', 'S', 'M', 'S', 'G'};
        static const char kStates[] = {'A', 'R', 'S', 'G'};
        std::vector<Poker::CTournamentInfo> list;
        for (std::uint32_t id = 1; id <= kTournaments; ++id)
        {
            Poker::CTournamentInfo tournament;
            tournament.m_id = id;
            tournament.m_name = CStringUtf8(("Tournament " + std::to_string((id * 7919u) % kTournaments)).c_str());
            tournament.m_gameType = kGameTypes[id % sizeof kGameTypes];
            tournament.m_tournamentType = kTypes[id % sizeof kTypes];
            tournament.m_state = kStates[id % sizeof kStates];
            tournament.m_moneyType = (id % 2) == 0 ? 'R' : 'P';
            tournament.m_buyIn = 100 * static_cast<std::int64_t>(1 + id % 50);
            tournament.m_entryFee = tournament.m_buyIn / 10;
            tournament.m_maxPl = 9 + id % 1000;
            tournament.m_plrs = {id % 500, id % 300, 0};
            tournament.m_start = CStringUtf8(("2026-12-" + std::to_string(10 + id % 20) + " 18:00:00").c_str());
            if (id % 7 == 0)
                tournament.m_prizeDistribution = 'P';
            if (id % 10 == 0)
                tournament.m_style = CStringUtf8(R"({"background-color":"#FFEEDD","is-bold":true,"label":"Hot"})");
            list.push_back(tournament);
        }
        model.tournaments().applyTournamentsList(list, 0, {});
        // The player (no login: id 0) plays in every one of them.
        std::vector<std::uint32_t> ids;
        for (const Poker::CTournamentInfo& tournament : list)
            ids.push_back(tournament.m_id);
        model.tournaments().setPlayerTournaments(model.currentPlayerId(), ids);
        lobby = std::make_unique<BenchLobby>(&model, nullptr);
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<BenchLobby> lobby;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void rebuild(benchmark::State& state, std::int32_t mode)
{
    BenchLobby& lobby = *fixture().lobby;
    lobby.m_currentView = mode;
    for (auto _ : state)
    {
        lobby.rebuildTournamentList();
        benchmark::DoNotOptimize(lobby.m_tournamentList.view().data());
    }
    state.counters["listed"] = static_cast<double>(lobby.m_tournamentList.view().size());
}

void BM_RebuildTournaments(benchmark::State& state)
{
    rebuild(state, Poker::forms::LobbyMode::Tournaments);
}
BENCHMARK(BM_RebuildTournaments)->Unit(benchmark::kMillisecond);

// The player's tournaments: every cached one, as far as the filter's money shows it.
void BM_RebuildMyTournaments(benchmark::State& state)
{
    rebuild(state, Poker::forms::LobbyMode::MyTournaments);
}
BENCHMARK(BM_RebuildMyTournaments)->Unit(benchmark::kMillisecond);

}  // namespace
