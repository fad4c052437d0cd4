/*
 * Turns a game letter into the numbers a table deals and bets by, and finds the seat that opens
 * the betting in a stud hand. The letter first picks one of three ways of dealing, then the game's
 * parameters and the evaluator fill in the limits, and the dealing last decides rounds and seats.
 * The seat functions keep no state between calls. One returns an index into `upCards`, the other
 * an entry of `seats`, so their results are not interchangeable.
 */
#include "devtools/local_room/game_rules.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/core/game_parameters.h"
#include "protocol/evaluator/poker_combination.h"

namespace zad::localroom
{

GameRules gameRules(char gameType)
{
    GameRules rules;
    rules.gameType = gameType;
    switch (gameType)
    {
    case 'H':
    case 'O':
    case 'P':
    case 'X':
    case 'G':
    case '[':
    case ']':
    case '6':
    case 'Z':
        rules.dealing = GameRules::Dealing::Board;
        break;
    case 'S':
    case 'T':
    case 'R':
        rules.dealing = GameRules::Dealing::Stud;
        break;
    case 'D':
    case 'B':
    case 'Q':
    case '^':
        rules.dealing = GameRules::Dealing::Draw;
        break;
    default:
        // Thrown before the parameter lookup below, so an unlisted letter never reaches it.
        throw std::invalid_argument(std::string("the local room deals no game '") + gameType + "'");
    }
    const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(gameType);
    rules.ownLimit = static_cast<std::uint32_t>(parameters.maxHoleCardsUsable());
    rules.boardLimit = static_cast<std::uint32_t>(parameters.maxBoardCardsUsable());
    rules.highLow = parameters.usesAceLow(true) && !parameters.usesAceLow(false);
    rules.lowball = Poker::CPokerCombination(gameType).isLowballGame();
    rules.firstCard = Poker::CPokerCombination(gameType).lowestCard();
    rules.holeCards = static_cast<std::uint32_t>(parameters.cardsDealtAtStart());
    // Card codes end at 51, so a deck starting at code 16 would have 36 cards.
    const auto deck = static_cast<std::uint32_t>(52 - rules.firstCard);
    switch (rules.dealing)
    {
    case GameRules::Dealing::Board:
        rules.bettingRounds = 4;
        // Five cards stay back for the board: with 52 cards and five hole cards, 47 / 5 seats
        // nine; with four, 47 / 4 gives 11, cut to ten.
        rules.maxSeats = std::min<std::uint32_t>(10, (deck - 5) / rules.holeCards);
        break;
    case GameRules::Dealing::Stud:
        // Replaces the count taken from the parameters. The seats are reckoned from the full seven
        // cards instead: 52 / 7 gives seven.
        rules.holeCards = 3;
        rules.bettingRounds = 5;
        rules.maxSeats = deck / 7;
        break;
    case GameRules::Dealing::Draw:
        rules.draws = Poker::CGameParameters::isTripleDrawGame(gameType) ? 3 : 1;
        rules.bettingRounds = rules.draws + 1;
        rules.maxSeats = 6;
        break;
    }
    return rules;
}

namespace
{

std::int32_t rankOf(std::int32_t code)
{
    return code >> 2;
}

}  // namespace

std::uint32_t bringInSeat(const GameRules& rules, const std::vector<std::int32_t>& upCards)
{
    // Razz: the highest card brings it in, the ace counting low; otherwise the lowest card.
    const auto worse = [&](std::int32_t a, std::int32_t b)
    {
        if (rules.lowball)
        {
            // Rank 12 is the ace; as -1 it falls below rank 0, so against an ace a king (rank 11)
            // brings it in.
            const std::int32_t ra = rankOf(a) == 12 ? -1 : rankOf(a);
            const std::int32_t rb = rankOf(b) == 12 ? -1 : rankOf(b);
            return ra != rb ? ra > rb : (a & 3) > (b & 3);
        }
        return rankOf(a) != rankOf(b) ? rankOf(a) < rankOf(b) : (a & 3) < (b & 3);
    };
    // The list's size stands for "no seat yet", since no index can equal it.
    std::uint32_t seat = static_cast<std::uint32_t>(upCards.size());
    for (std::uint32_t s = 0; s < upCards.size(); ++s)
    {
        if (upCards[s] < 0)
            continue;
        if (seat == upCards.size() || worse(upCards[s], upCards[seat]))
            seat = s;
    }
    if (seat == upCards.size())
        throw std::invalid_argument("nobody shows a card to bring in");
    return seat;
}

std::uint32_t firstToActOnBoard(const GameRules& rules, const std::vector<std::uint32_t>& seats,
                                const std::vector<std::vector<std::int32_t>>& upCards)
{
    if (seats.empty() || seats.size() != upCards.size())
        throw std::invalid_argument("no seat to act first");
    // The up cards ranked as a hand of their own: a pair beats high cards, and so on.
    const char type = rules.gameType == 'R' ? 'R' : 'S';
    // Stays 0 when no list holds a card, which makes the first seat the answer.
    std::size_t best = 0;
    std::optional<Poker::CPokerCombination> top;
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        if (upCards[i].empty())
            continue;
        std::vector<std::int32_t> shown(upCards[i].begin(),
                                        upCards[i].begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                                 upCards[i].size(), 5)));
        Poker::CPokerCombination hand(type, 0, shown, true);
        // Strictly better only, so equal hands leave the earlier seat in place; the order of
        // `seats` decides ties.
        if (!top || hand.compare(*top) > 0)
        {
            top = hand;
            best = i;
        }
    }
    return seats[best];
}

}  // namespace zad::localroom
