#pragma once

#include <cstdint>
#include <vector>

namespace zad::localroom
{

// What one seat put into the hand so far, and whether it still plays for the pot (not folded).
struct PotContribution
{
    std::uint32_t seat = 0;
    std::int64_t amount = 0;
    bool live = true;
};

// One pot of a hand: its chips and the seats that play for it, in the order the contributions
// were listed (from the button's left, the order odd chips go in).
struct Pot
{
    std::int64_t amount = 0;
    std::vector<std::uint32_t> eligible;
};

// The main pot (first) and the side pots of a hand. A pot ends at each amount a live seat put in:
// a seat all in for less plays only for the chips matched up to its own amount. Folded seats'
// chips stay in the pots they reached; chips above the largest live amount (a folded seat that
// put in more than anyone left) go to the last pot. Pots are never empty; none for no chips.
std::vector<Pot> makePots(const std::vector<PotContribution>& contributions);

// The part of the largest contribution that nobody matched (folded seats count), which goes back
// to its seat before the pots are made: the seat and the amount, 0 when every chip was matched.
struct Uncalled
{
    std::uint32_t seat = 0;
    std::int64_t amount = 0;
};
Uncalled uncalledBet(const std::vector<PotContribution>& contributions);

// An amount split into `count` shares: the odd chips go one each to the first shares. Empty for
// a count of 0.
std::vector<std::int64_t> splitEvenly(std::int64_t amount, std::size_t count);

}  // namespace zad::localroom
