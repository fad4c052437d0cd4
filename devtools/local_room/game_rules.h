#pragma once

#include <cstdint>
#include <vector>

namespace zad::localroom
{

// How a hand of one game type is dealt and bet, as the local room's cash tables play it: taken
// from the game's parameters (card counts, the deck's first card, blinds or antes and bring-in)
// and the hand evaluator's limits.
struct GameRules
{
    enum class Dealing
    {
        Board,  // hole cards and a board of five (Hold'em, Omaha, short deck)
        Stud,   // seven cards each, the third to sixth face up; antes and a bring-in
        Draw,   // five (badugi four) cards each, changed in draw rounds between the bets
    };
    char gameType = 'H';
    Dealing dealing = Dealing::Board;
    std::uint32_t holeCards = 2;   // dealt to each player at the start (stud: the first three)
    std::uint32_t ownLimit = 2;    // the most own cards a hand may use
    std::uint32_t boardLimit = 5;  // the most board cards a hand may use
    bool highLow = false;          // the pot splits between the best high and the best low
    bool lowball = false;          // the lowest hand wins (razz, deuce-to-seven, badugi)
    std::int32_t firstCard = 0;    // the lowest card code of the deck (short decks start higher)
    std::uint32_t bettingRounds = 4;
    std::uint32_t draws = 0;       // draw rounds, one after each betting round but the last
    std::uint32_t maxSeats = 10;   // the most players the deck deals to
};

// The rules of a game type letter; std::invalid_argument for a game the room does not deal.
GameRules gameRules(char gameType);

// The seat of a stud hand that posts the bring-in: the lowest up card (razz: the highest), ties
// broken by suit (clubs lowest). `upCards` holds each seat's up card, -1 for seats out of the hand.
std::uint32_t bringInSeat(const GameRules& rules, const std::vector<std::int32_t>& upCards);

// The seat of a stud hand that bets first on the fourth street and later: the best hand of up
// cards showing (razz: the lowest), ties to the first seat from the button's left. `upCards` per
// seat in that order; empty lists are seats out of the hand.
std::uint32_t firstToActOnBoard(const GameRules& rules, const std::vector<std::uint32_t>& seats,
                                const std::vector<std::vector<std::int32_t>>& upCards);

}  // namespace zad::localroom
