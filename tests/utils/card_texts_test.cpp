/*
 * Checks the lookup of card, combination and run-it-twice texts against string tables that the
 * tests load themselves. The fixture puts lines of the form "key:=text" into the process-wide
 * bundle, a test calls the text functions, and TearDown empties the bundle again. A card or suit
 * key without a string comes back as the key itself, so most expectations can be read straight
 * from the key. Because the bundle is global, its suffix and strings have to be set before the
 * call being checked and must not leak into the next test.
 */
#include "utils/card_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "protocol/evaluator/poker_combination.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_card_texts_test
{

namespace
{

using zad::base::CStringUtf8;
using namespace Poker::utils;

// Global strings of the test's own (each text names its key), restored empty after.
class CardTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test in the fixture, so it is called repeatedly in one test run. The
        // run-it-twice texts expected without a loaded string, such as "Off", depend on the
        // converters.
        initValueTextConverters();
        setStrings({});
    }
    void TearDown() override { setStrings({}); }

    static void setStrings(const std::vector<CStringUtf8>& lines)
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        // The suffix is reset along with the strings because the language test sets it to "de";
        // left in place, it would change the lookups of later tests. Clearing before parsing keeps
        // strings of an earlier call out of the new set.
        holder.suffix = "";
        holder.bundle.clear();
        holder.bundle.parse(lines);
    }
};

TEST_F(CardTextsTest, SuitAndValueNames)
{
    setStrings({"card.suit.clubs:=Clubs", "card.suit.spades:=Spades", "card.value.10:=Ten",
                "card.value.Joker:=Joker!", "card.value.2:=Deuce"});
    // The array index is the suit number. Diamonds and hearts have no string loaded, so suits 1
    // and 2 must give their keys back.
    const char* suits[] = {"Clubs", "card.suit.diamonds", "card.suit.hearts", "Spades"};
    for (std::uint32_t suit = 0; suit < 4; ++suit)
        EXPECT_EQ(suitName(suit), suits[suit]) << suit;
    // One past the last suit and the largest unsigned value both give an empty text, not a key.
    EXPECT_EQ(suitName(4), "");
    EXPECT_EQ(suitName(0xFFFFFFFFu), "");

    // Card values count from the deuce: 0 is "2", 8 is "10", 9 to 12 are J, Q, K and A, and 13 is
    // the joker.
    const char* values[] = {"Deuce", "card.value.3", "card.value.4", "card.value.5", "card.value.6",
                            "card.value.7", "card.value.8", "card.value.9", "Ten", "card.value.J",
                            "card.value.Q", "card.value.K", "card.value.A", "Joker!"};
    for (std::uint32_t value = 0; value < 14; ++value)
        EXPECT_EQ(cardValueName(value), values[value]) << value;
    EXPECT_EQ(cardValueName(14), "");
    EXPECT_EQ(cardValueName(0xFFFFFFFFu), "");
}

Poker::CPokerCombination combination(std::int32_t gameType, std::int32_t kind, bool lowHalf = false)
{
    // The last argument is the opposite of lowHalf, so a call that leaves lowHalf out builds the
    // high half. The card list stays empty, since the kind is handed to setCards directly.
    Poker::CPokerCombination result(gameType, 0, {}, !lowHalf);
    result.setCards({}, kind);
    return result;
}

TEST_F(CardTextsTest, CombinationNamesByKind)
{
    const struct
    {
        std::int32_t kind;
        const char* key;
    } named[] = {
        {9, "card.comb.royal-flush"}, {8, "card.comb.straight-flush"}, {7, "card.comb.four-of-kind"},
        {6, "card.comb.full-house"}, {5, "card.comb.flush"}, {4, "card.comb.straight"},
        {3, "card.comb.three-of-kind"}, {2, "card.comb.two-pairs"}, {1, "card.comb.pair"},
        {0, "card.comb.none"}, {-1, "card.comb.eight-high"}, {-2, "card.comb.seven-high"},
        {-3, "card.comb.six-high"}, {-4, "card.comb.five-high"}, {-79, "card.comb.razz.wheel"},
        {-86, "card.comb.badugi.one-card"}, {-87, "card.comb.badugi.two-card"},
        {-88, "card.comb.badugi.three-card"}, {-89, "card.comb.badugi.badugi"},
        {-93, "card.comb.27td.nine-perfect"}, {-94, "card.comb.27td.rough-eighty-seven"},
        {-95, "card.comb.27td.noname17"}, {-96, "card.comb.27td.noname16"}, {-97, "card.comb.27td.noname15"},
        {-98, "card.comb.27td.noname14"}, {-99, "card.comb.27td.noname13"},
        {-100, "card.comb.27td.average-eight"}, {-101, "card.comb.27td.noname11"},
        {-102, "card.comb.27td.seven-smooth"}, {-103, "card.comb.27td.rough-eighty-six"},
        {-104, "card.comb.27td.noname8"}, {-105, "card.comb.27td.noname7"}, {-106, "card.comb.27td.noname6"},
        {-107, "card.comb.27td.eight-perfect"}, {-108, "card.comb.27td.noname4"},
        {-109, "card.comb.27td.noname3"}, {-110, "card.comb.27td.noname2"},
        {-111, "card.comb.27td.seven-perfect"},
        {-5, "card.comb.unknown"}, {-78, "card.comb.unknown"}, {-80, "card.comb.unknown"},
        {-85, "card.comb.unknown"}, {-90, "card.comb.unknown"}, {-92, "card.comb.unknown"},
        {-112, "card.comb.unknown"}, {10, "card.comb.unknown"},
    };
    // Each key gets its own name in angle brackets as its text, for example
    // "card.comb.pair:=<card.comb.pair>". The brackets tell a string that was really found from a
    // key returned for want of one.
    std::vector<CStringUtf8> lines;
    for (const auto& c : named)
    {
        CStringUtf8 line(c.key);
        line.append(":=<");
        line.append(c.key);
        line.append(">");
        lines.push_back(line);
    }
    setStrings(lines);
    for (const auto& c : named)
    {
        SCOPED_TRACE(c.kind);
        CStringUtf8 expected("<");
        expected.append(c.key);
        expected.append(">");
        EXPECT_EQ(combinationName(combination('H', c.kind)), expected);
        // Under the razz rule the paired kinds are no hand; the others keep their names.
        const bool paired = (c.kind >= 1 && c.kind <= 3) || c.kind == 6 || c.kind == 7;
        EXPECT_EQ(combinationName(combination('R', c.kind)), paired ? CStringUtf8() : expected);
        // Badacey ranks its low half by the razz rule and its high half by badugi.
        EXPECT_EQ(combinationName(combination('C', c.kind, true)), paired ? CStringUtf8() : expected);
        EXPECT_EQ(combinationName(combination('C', c.kind, false)), expected);
    }
}

TEST_F(CardTextsTest, RunItTwiceModeTextPrefersTheStrings)
{
    // Only two of the modes get a string. 'A' must therefore show the loaded text, while 'S', '_'
    // and 'P' fall back to built-in English texts.
    setStrings({"common-string.run-it-twice-mode.always-on:=Immer an",
                "common-string.run-it-twice-mode.default:=Unknown mode"});
    EXPECT_EQ(runItTwiceModeText('A'), "Immer an");
    EXPECT_EQ(runItTwiceModeText('S'), "Always ask");
    EXPECT_EQ(runItTwiceModeText('_'), "Off");
    EXPECT_EQ(runItTwiceModeText('P'), "Player decision");
    // An unknown letter takes the converter's default item, whose key has no "rit." to drop.
    EXPECT_EQ(runItTwiceModeText('Z'), "Unknown mode");
    // With the default item's string gone, the same unknown letter gives the built-in "unknown".
    setStrings({});
    EXPECT_EQ(runItTwiceModeText('Z'), "unknown");
}

TEST_F(CardTextsTest, LanguageVariantsAreFoundFirst)
{
    setStrings({"card.suit.hearts:=Hearts", "card.suit.hearts.de:=Herz"});
    {
        // The suffix is set after setStrings, which would reset it, and the inner block releases
        // the lock before suitName runs. With suffix "de" the key "card.suit.hearts.de" wins over
        // the plain one.
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "de";
    }
    EXPECT_EQ(suitName(2), "Herz");
}

}  // namespace

}  // namespace zad_card_texts_test
