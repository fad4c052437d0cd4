/*
 * Turns card, hand and mode codes into string keys and looks those keys up in the global strings.
 * Suits and values index small word tables, hand kinds are searched in a key table because they
 * are sparse and partly negative, and modes go through a converter that also supplies a fallback
 * text. Suit and value indexes past the tables give an empty text, whereas a hand kind absent from
 * its table gets the text of the unknown key.
 */
#include "utils/card_texts.h"

#include <cstddef>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "protocol/evaluator/poker_combination.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kSuitWords[] = {"clubs", "diamonds", "hearts", "spades"};
// The position is the card value, so the order is fixed: index 8 is "10" and index 12 is "A".
constexpr const char* kValueWords[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "Joker"};

struct CombinationKey
{
    std::int32_t kind;
    const char* key;
    // The kinds that need a pair; no hand under the razz rule.
    bool paired;
};

constexpr CombinationKey kCombinationKeys[] = {
    {9, "card.comb.royal-flush", false},
    {8, "card.comb.straight-flush", false},
    {7, "card.comb.four-of-kind", true},
    {6, "card.comb.full-house", true},
    {5, "card.comb.flush", false},
    {4, "card.comb.straight", false},
    {3, "card.comb.three-of-kind", true},
    {2, "card.comb.two-pairs", true},
    {1, "card.comb.pair", true},
    {0, "card.comb.none", false},
    {-1, "card.comb.eight-high", false},
    {-2, "card.comb.seven-high", false},
    {-3, "card.comb.six-high", false},
    {-4, "card.comb.five-high", false},
    {-79, "card.comb.razz.wheel", false},
    {-86, "card.comb.badugi.one-card", false},
    {-87, "card.comb.badugi.two-card", false},
    {-88, "card.comb.badugi.three-card", false},
    {-89, "card.comb.badugi.badugi", false},
    {-93, "card.comb.27td.nine-perfect", false},
    {-94, "card.comb.27td.rough-eighty-seven", false},
    {-95, "card.comb.27td.noname17", false},
    {-96, "card.comb.27td.noname16", false},
    {-97, "card.comb.27td.noname15", false},
    {-98, "card.comb.27td.noname14", false},
    {-99, "card.comb.27td.noname13", false},
    {-100, "card.comb.27td.average-eight", false},
    {-101, "card.comb.27td.noname11", false},
    {-102, "card.comb.27td.seven-smooth", false},
    {-103, "card.comb.27td.rough-eighty-six", false},
    {-104, "card.comb.27td.noname8", false},
    {-105, "card.comb.27td.noname7", false},
    {-106, "card.comb.27td.noname6", false},
    {-107, "card.comb.27td.eight-perfect", false},
    {-108, "card.comb.27td.noname4", false},
    {-109, "card.comb.27td.noname3", false},
    {-110, "card.comb.27td.noname2", false},
    {-111, "card.comb.27td.seven-perfect", false},
};

constexpr const char* kUnknownCombinationKey = "card.comb.unknown";
constexpr const char* kRunItTwicePrefix = "rit.";
constexpr const char* kRunItTwiceTextPrefix = "common-string.run-it-twice-mode.";

}  // namespace

CStringUtf8 suitName(std::uint32_t suit)
{
    // The index is unsigned, so a negative code converted to it becomes huge and is rejected here
    // too.
    if (suit >= std::size(kSuitWords))
        return CStringUtf8();
    CStringUtf8 key("card.suit.");
    key += kSuitWords[suit];
    return CStringBundle::getGlobalText(key);
}

CStringUtf8 cardValueName(std::uint32_t value)
{
    if (value >= std::size(kValueWords))
        return CStringUtf8();
    CStringUtf8 key("card.value.");
    key += kValueWords[value];
    return CStringBundle::getGlobalText(key);
}

CStringUtf8 combinationName(const Poker::CPokerCombination& combination)
{
    const std::int32_t kind = combination.kind();
    for (const CombinationKey& entry : kCombinationKeys)
    {
        if (entry.kind != kind)
            continue;
        // The rule is asked for the half being named, and only for the paired kinds: a flush (5)
        // keeps its name under 'R', while a pair (1) gives an empty text.
        if (entry.paired && combination.ruleForHalf(combination.half()) == 'R')
            return CStringUtf8();
        return CStringBundle::getGlobalText(entry.key);
    }
    return CStringBundle::getGlobalText(kUnknownCombinationKey);
}

CStringUtf8 runItTwiceModeText(std::int32_t mode)
{
    const CValueTextConverterItem item = ::CRunItTwiceMode.item(mode);
    CStringUtf8 key(kRunItTwiceTextPrefix);
    // The 4 below is the length of "rit." and has to change with that prefix. A key "rit.x"
    // becomes "common-string.run-it-twice-mode.x"; a key without the prefix is appended whole.
    if (item.key.startsWith(kRunItTwicePrefix))
        key.append(item.key.c_str() + 4);
    else
        key += item.key;
    // The check is needed because looking up an absent key returns the key itself, which would
    // then be shown instead of the item's text.
    if (hasString(key))
        return CStringBundle::getGlobalText(key);
    return item.text;
}

}  // namespace Poker::utils
