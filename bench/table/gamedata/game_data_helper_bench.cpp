// The poker game data helper recomputes the combinations on every drawn step: setGameState of
// a ten-seat Hold'em show-down and of a six-seat Omaha hi-lo show-down on two boards. Bar: well
// under 1 ms each (a release build); a drawn step has one 60 Hz frame, 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"

namespace
{

using Poker::CClientGameState;

// "As", "Td": rank times four plus the suit (clubs, diamonds, hearts, spades).
std::vector<std::int32_t> cards(const std::vector<std::string>& texts)
{
    // The position in the string is the rank, from 0 for "2" to 12 for "A". So "2c" becomes 0,
    // "Td" 8 * 4 + 1 = 33 and "As" 12 * 4 + 3 = 51.
    static const std::string kRanks = "23456789TJQKA";
    static const std::string kSuits = "cdhs";
    std::vector<std::int32_t> out;
    // Each text needs a rank in the first place and a suit in the second, spelt as in the strings
    // above. For another character find returns npos, and the result is a meaningless number, not
    // an error.
    for (const auto& t : texts)
        out.push_back(static_cast<std::int32_t>(kRanks.find(t[0]) * 4 + kSuits.find(t[1])));
    return out;
}

std::shared_ptr<const CClientGameState> showdown(std::int32_t gameType, const std::vector<std::vector<std::string>>& hands,
                                                 const std::vector<std::string>& board,
                                                 const std::vector<std::string>& secondBoard)
{
    // The number of hands decides the number of seats, so every seat is occupied and takes part in
    // the show-down.
    auto state = std::make_shared<CClientGameState>(hands.size());
    state->gameType = gameType;
    state->tableState = 2;
    state->clientIdx = 0;
    for (std::size_t i = 0; i < hands.size(); ++i)
    {
        state->seats[i].id = static_cast<std::uint32_t>(i + 1);
        state->seats[i].flags = Poker::CBaseSeat::kInHand;
        state->seats[i].cards.assign(cards(hands[i]));
    }
    // A game on one board passes an empty second list.
    state->desk.setBoards(cards(board), cards(secondBoard));
    return state;
}

void run(benchmark::State& bench, std::int32_t gameType, std::shared_ptr<const CClientGameState> state)
{
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Poker::CTableInfoPermanent table;
    table.m_id = 1;
    table.m_gameType = gameType;
    // Taken from the state so that the table and the state agree on the seats. The game type is
    // passed separately and must be the one given to showdown.
    table.m_seats = static_cast<std::uint32_t>(state->seats.size());
    // The helper is given the model's address, so it is declared after the model and destroyed
    // before it.
    Poker::gui::CGameDataHelper helper(table, 0, &model, false, false);
    for (auto _ : bench)
    {
        helper.setGameState(state);
        // An empty first entry means that no hand was evaluated, so the run is reported as an
        // error instead of as a very good time.
        if (helper.bestHigh().front().isEmpty())
            bench.SkipWithError("no best combination");
        benchmark::DoNotOptimize(helper.seatHigh().data());
    }
}

void BM_HoldemTenSeatShowdown(benchmark::State& bench)
{
    // All 25 cards differ. Seat index 1 has the best hand, three kings, from Kc Kd and the Ks on
    // the board. Seven cards give 21 five-card hands, so ten seats have 210.
    run(bench, 'H',
        showdown('H',
                 {{"As", "Ad"}, {"Kc", "Kd"}, {"Qh", "Qs"}, {"Jc", "Td"}, {"9s", "9h"}, {"8c", "7c"}, {"6d", "6s"},
                  {"5h", "4h"}, {"3c", "3s"}, {"2d", "Ah"}},
                 {"Ks", "Jh", "Tc", "7d", "2c"}, {}));
}
BENCHMARK(BM_HoldemTenSeatShowdown)->Unit(benchmark::kMicrosecond);

void BM_OmahaHiLoSixSeatsTwoBoards(benchmark::State& bench)
{
    // Omaha takes two of four hole cards and three of five board cards, 6 * 10 = 60 hands for a
    // seat on one board and 720 for six seats on two. Each board has three ranks of eight or lower
    // (2, 5, 8 and 3, 6, 7), so a low hand is possible on both.
    run(bench, 'P',
        showdown('P',
                 {{"As", "2s", "Kd", "Qd"}, {"3c", "4c", "Jh", "Js"}, {"Ah", "3h", "Tc", "9c"},
                  {"5d", "6d", "7s", "8s"}, {"Kc", "Kh", "2h", "4h"}, {"Qs", "Qc", "Ts", "9s"}},
                 {"2c", "5h", "8h", "Kd", "Td"}, {"3d", "6c", "7c", "Jd", "Tc"}));
}
BENCHMARK(BM_OmahaHiLoSixSeatsTwoBoards)->Unit(benchmark::kMicrosecond);

}  // namespace
