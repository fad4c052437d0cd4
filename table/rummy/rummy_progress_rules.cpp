/*
 * Turns the rummy game state into plain display data and keeps nothing between calls. Discards
 * become one row per seated player, and a pile's size becomes card positions in a strip.
 * scoreBoardOf builds the board that scoreBoardEliminated reads line by line, while
 * scoreBoardLayoutSeats finds the layout size that forms part of the names from
 * scoreBoardColumnItem.
 */
#include "table/rummy/rummy_progress_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms::rummy
{

std::vector<CDiscardRow> discardRowsOf(const Poker::CRummyClientGameState& state)
{
    std::vector<CDiscardRow> rows;
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        const Poker::CClientSeat& seat = state.seats[i];
        if (!seat.hasPlayer())
            continue;
        CDiscardRow row;
        row.name = Poker::utils::displayedPlayerName(seat.nk, seat.dn);
        // Cards keep their openDeck order; a player without discards still gets an empty row.
        for (const auto& [card, from] : state.openDeck)
            if (from == i)
                row.cards.push_back(card);
        rows.push_back(std::move(row));
    }
    return rows;
}

CDiscardStrip discardStripOf(std::size_t count, std::int32_t width, std::int32_t height, std::int32_t referenceWidth,
                             std::int32_t referenceHeight)
{
    CDiscardStrip strip;
    if (referenceHeight <= 0 || referenceWidth <= 0 || height <= 0 || width <= 0)
        return strip;
    strip.cardWidth = static_cast<double>(height) * (static_cast<double>(referenceWidth) / referenceHeight);
    // Cards sit edge to edge until they must overlap: 5 cards of width 50 in a strip of 200 step
    // by 37.5, so the last starts at 150 and ends at 200. A single card skips the division by
    // zero.
    const double step =
        count > 1 ? std::min(strip.cardWidth, (static_cast<double>(width) - strip.cardWidth) / (count - 1)) : 0.0;
    double x = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A pile too long for the strip keeps its cards inside it.
        strip.lefts.push_back(static_cast<std::int32_t>(std::max(0.0, x)));
        x += step;
    }
    return strip;
}

CScoreBoard scoreBoardOf(const Poker::CRummyClientGameState& state)
{
    CScoreBoard board;
    board.lines = state.handResults;
    for (const auto& entry : state.seatsAtBatchStart)
        board.seats.push_back(entry.first);
    std::sort(board.seats.begin(), board.seats.end());
    Poker::CRummyHandResults totals(0);
    for (const Poker::CRummyHandResults& hand : state.handResults)
        for (const auto& [seat, result] : hand.m_results)
        {
            // A seat's first result is copied whole; later hands add only won, summed in 64 bits
            // and clamped so it cannot wrap.
            auto found = totals.m_results.find(seat);
            if (found == totals.m_results.end())
                totals.m_results.emplace(seat, result);
            else
                found->second.won = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(std::int64_t{found->second.won} + result.won, INT32_MIN, INT32_MAX));
        }
    // Totals go last, so hand indexes match handResults; without hands this is the only line.
    board.lines.push_back(std::move(totals));
    return board;
}

zad::base::CStringUtf8 scoreBoardColumnItem(std::size_t column, std::int32_t layoutSeats)
{
    return zad::base::CStringUtf8(
        ("seat" + std::to_string(column + 1) + "of" + std::to_string(layoutSeats)).c_str());
}

std::int32_t scoreBoardLayoutSeats(std::size_t seats, std::int32_t maxPlayers,
                                   const std::function<bool(const zad::base::CStringUtf8&)>& hasItem)
{
    // A table never has more seats than this; the search stays short whatever the game says.
    constexpr std::int32_t kMostSeats = 255;
    const std::int32_t last = std::min(maxPlayers, kMostSeats);
    // The smallest fitting layout wins: 3 seats with layouts for 2, 4 and 6 give 4.
    for (std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(seats, kMostSeats)); n <= last; ++n)
        if (hasItem(zad::base::CStringUtf8(("seat1of" + std::to_string(n)).c_str())))
            return n;
    return 0;
}

bool scoreBoardEliminated(const CScoreBoard& board, std::size_t line, std::uint32_t seat)
{
    if (line >= board.lines.size() || board.lines[line].m_results.count(seat) != 0)
        return false;
    for (std::size_t earlier = 0; earlier < line; ++earlier)
        if (board.lines[earlier].resultForSeat(seat).lostBatch)
            return true;
    return false;
}

}  // namespace Poker::forms::rummy
