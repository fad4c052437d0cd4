/*
 * Lays out, checks and scores thirteen-card Chinese poker hands. Rows come either from
 * arrangeChinese, which picks them from the evaluator's best hands, or from rowsFromIndexes, which
 * reads a player's command; both give the front, middle and back order that the rest relies on.
 * scoreChinese then marks fouls, rates every row once and settles each pair of players so that one
 * side's gain is the other's loss.
 */
#include "devtools/local_room/chinese_scoring.h"

#include <algorithm>

#include "config/core/game_parameters.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/evaluator/poker_combination.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/cards_set.h"

namespace zad::localroom
{
namespace
{

// Given to both the evaluator and the game rules, so rows are rated and checked for fouls under
// the same game.
constexpr std::int32_t kGame = 'N';
// Indexed like ChineseRows; the sizes add up to kHandSize.
constexpr std::size_t kRowSizes[3] = {3, 5, 5};
constexpr std::size_t kHandSize = 13;

Poker::CPokerCombination bestOf(const std::vector<std::int32_t>& cards)
{
    return Poker::CHandEvaluator(kGame, cards, {}, 5, 0, 0).bestHigh();
}

bool rightSizes(const ChineseRows& rows)
{
    for (std::size_t r = 0; r < 3; ++r)
        if (rows[r].size() != kRowSizes[r])
            return false;
    return true;
}

// Reduces a comparison to -1, 0 or 1, so a row counts one point however large the compared value
// is.
int signOf(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

// Wrong sizes are a foul at once, so the rules check below only sees rows of 3, 5 and 5.
bool isChineseFoul(const ChineseRows& rows)
{
    if (!rightSizes(rows))
        return true;
    const Poker::CGameParameters rules = Poker::CGameParameters::forGameType(kGame);
    Poker::CCardsSet laid;
    for (const std::vector<std::int32_t>& row : rows)
    {
        // The cards go into one set, and each part's size marks where its row ends; the parts must
        // be added in the order front, middle, back.
        laid.appendCards(row);
        laid.addPart(static_cast<std::int32_t>(row.size()));
    }
    return !Poker::CClientGameState::isChineseArrangementValid(rules, {}, laid);
}

ChineseScore scoreChinese(const std::vector<std::pair<std::uint32_t, ChineseRows>>& hands)
{
    ChineseScore score;
    // Runs parallel to score.players: values[a][r] rates row r of player a. Fouled hands are rated
    // too, because their rows still get names.
    std::vector<std::vector<Poker::CPokerCombination>> values;
    for (const auto& [playerId, rows] : hands)
    {
        ChineseSeatScore seat;
        seat.playerId = playerId;
        seat.foul = isChineseFoul(rows);
        std::vector<Poker::CPokerCombination> rowValues;
        for (std::size_t r = 0; r < 3; ++r)
        {
            rowValues.push_back(bestOf(rows[r]));
            // The row's bar under its cards is as wide as the row: it names the kind ("a full
            // house", "high card Seven"), which the cards beside it complete, and not the whole
            // description ("a full house, Deuces full of Sevens"), which it would cut.
            const zad::base::CStringUtf8 name = rowValues[r].description();
            std::string text(name.c_str(), name.size());
            // A description without ", " is kept whole, as find then returns npos.
            seat.rowNames[r] = text.substr(0, text.find(", "));
        }
        values.push_back(rowValues);
        score.players.push_back(seat);
    }
    for (std::size_t a = 0; a < hands.size(); ++a)
    {
        for (std::size_t b = a + 1; b < hands.size(); ++b)
        {
            // These references stay valid because no player is added after the first loop.
            ChineseSeatScore& first = score.players[a];
            ChineseSeatScore& second = score.players[b];
            std::array<int, 3> rowResult{};  // from the first player's side
            // With one foul, all three rows go to the other hand, which also triggers the sweep:
            // -3 - 3 = -6 for the fouled one. With two fouls the results stay zero.
            if (first.foul != second.foul)
                rowResult.fill(first.foul ? -1 : 1);
            else if (!first.foul)
                for (std::size_t r = 0; r < 3; ++r) rowResult[r] = signOf(values[a][r].compare(values[b][r]));
            int rows = 0;
            for (std::size_t r = 0; r < 3; ++r)
            {
                first.rowPoints[r] += rowResult[r];
                second.rowPoints[r] -= rowResult[r];
                rows += rowResult[r];
            }
            int sweep = 0;
            // Only three wins or three losses make a sweep: two wins and a tie score 2, two wins
            // and a loss score 1, with no bonus.
            if (rows == 3 || rows == -3)
                sweep = rows > 0 ? kChineseSweepBonus : -kChineseSweepBonus;
            first.extraPoints += sweep;
            second.extraPoints -= sweep;
            score.pairs.push_back({first.playerId, second.playerId, rows + sweep});
        }
    }
    // Sweeping one opponent and losing by one point to another gives rows of 3 - 1 = 2 and extra
    // points of 3, so a total of 5.
    for (ChineseSeatScore& seat : score.players)
        seat.total = seat.rowPoints[0] + seat.rowPoints[1] + seat.rowPoints[2] + seat.extraPoints;
    return score;
}

// Cards are told apart by value, so the hand must hold each card once. Thirteen cards leave eight
// after the back and three after the middle.
ChineseRows arrangeChinese(const std::vector<std::int32_t>& hand)
{
    ChineseRows rows;
    std::vector<std::int32_t> left = hand;
    // Back, then middle: the best five of what is left; the front takes the rest.
    for (std::size_t r = 2; r >= 1; --r)
    {
        std::vector<std::int32_t> best;
        // Keeps only real cards still in left, each once, so no entry of the evaluator's answer
        // can put a card into two rows.
        for (const std::int32_t card : bestOf(left).cardsOfHalf())
            if (card >= 0 && std::find(left.begin(), left.end(), card) != left.end() &&
                std::find(best.begin(), best.end(), card) == best.end())
                best.push_back(card);
        // A hand short of five named cards is filled from the lowest cards left.
        std::vector<std::int32_t> rest;
        for (const std::int32_t card : left)
            if (std::find(best.begin(), best.end(), card) == best.end())
                rest.push_back(card);
        std::sort(rest.begin(), rest.end());
        while (best.size() < kRowSizes[r] && !rest.empty())
        {
            best.push_back(rest.front());
            rest.erase(rest.begin());
        }
        rows[r] = best;
        left = rest;
    }
    rows[0] = left;
    return rows;
}

// A filled error both stops the work and decides the result, so the caller has to pass it in
// empty. Rows are gathered in laid and copied out only on success.
bool rowsFromIndexes(const std::vector<std::int32_t>& hand, const std::vector<std::int32_t>& indexes,
                     ChineseRows& rows, std::string& error)
{
    rows = ChineseRows{};
    ChineseRows laid;
    std::vector<bool> used(hand.size(), false);
    std::size_t row = 0;
    if (hand.size() != kHandSize)
        error = "no hand dealt to arrange";
    else if (indexes.size() != kHandSize + 2)
        error = "an arrangement lays " + std::to_string(kHandSize) + " cards in three rows";
    for (std::size_t i = 0; i < indexes.size() && error.empty(); ++i)
    {
        const std::int32_t index = indexes[i];
        if (index == -1)
        {
            // A third separator is refused here, before row could index past the last row of laid.
            if (++row > 2)
                error = "more than three rows";
            continue;
        }
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (index < 0 || static_cast<std::size_t>(index) >= hand.size())
            error = "card index " + std::to_string(index) + " was not dealt";
        else if (used[static_cast<std::size_t>(index)])
            error = "card index " + std::to_string(index) + " laid twice";
        else
        {
            used[static_cast<std::size_t>(index)] = true;
            laid[row].push_back(hand[static_cast<std::size_t>(index)]);
        }
    }
    // Fifteen entries with at most two separators and no card repeated mean all thirteen cards are
    // laid, so only the split can still be wrong, such as 5, 5 and 3.
    if (error.empty() && !rightSizes(laid))
        error = "rows of " + std::to_string(laid[0].size()) + ", " + std::to_string(laid[1].size()) + " and " +
                std::to_string(laid[2].size()) + " cards, not 3, 5 and 5";
    if (!error.empty())
        return false;
    rows = laid;
    return true;
}

}  // namespace zad::localroom
