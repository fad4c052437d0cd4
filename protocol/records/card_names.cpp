/*
 * Turns suit and rank numbers into words by table lookup; a number past the end of its table gives
 * empty text.
 */
#include "protocol/records/card_names.h"

namespace Poker
{
namespace
{

const char* const kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};
const char* const kSuitLetters[] = {"c", "d", "h", "s"};
const char* const kRankNames[] = {"Deuce", "Three", "Four", "Five", "Six",   "Seven", "Eight",
                                  "Nine",  "Ten",   "Jack", "Queen", "King", "Ace"};
// One entry longer than kRankNames: index 13 exists here alone, so rankText(13) gives "Joker"
// where rankName(13) is empty.
const char* const kRankTexts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "Joker"};

// N comes from the array itself, so the bound follows the table. A negative number converted to
// the unsigned index becomes huge and fails the same test.
template <std::size_t N>
const char* pick(const char* const (&table)[N], std::uint32_t index)
{
    return index < N ? table[index] : "";
}

}  // namespace

zad::base::CStringUtf8 suitName(std::uint32_t suit)
{
    return pick(kSuitNames, suit);
}

zad::base::CStringUtf8 suitLetter(std::uint32_t suit)
{
    return pick(kSuitLetters, suit);
}

zad::base::CStringUtf8 rankName(std::uint32_t rank)
{
    return pick(kRankNames, rank);
}

zad::base::CStringUtf8 rankNamePlural(std::uint32_t rank)
{
    zad::base::CStringUtf8 name = rankName(rank);
    // Without this return an unknown rank would come back as a bare "s".
    if (name.empty())
        return name;
    // "Six" is the one rank whose plural takes "es".
    name.append(rank == 4 ? "es" : "s");
    return name;
}

zad::base::CStringUtf8 rankText(std::uint32_t rank)
{
    return pick(kRankTexts, rank);
}

}  // namespace Poker
