#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

class CCardsSet;
class CGameParameters;

// One evaluated poker hand of at most five cards, for one game type and one half of the pot
// (high, or the low half of a split-pot game). The table windows, the hand-history writer and
// the Chinese-poker panels classify, order, describe and show hands with it; the server's
// mnemonic texts of the own seat's hands are read back into it. A plain value.
//
// Cards are card codes (rank = code >> 2, suit = code & 3, -1 a missing card), held in
// descending order of code with missing cards last; only the badugi classification stores the
// chosen badugi in its own order. Ranks here are plain numbers that are compared and never
// used as an index, so any code a peer sends is safe.
class CPokerCombination
{
public:
    static constexpr int kCardCount = 5;

    // Kind codes; lower codes are lows (a lower code is the better low).
    enum Kind : std::int32_t
    {
        kRoyalFlush = 9,
        kStraightFlush = 8,
        kFourOfAKind = 7,
        kFullHouse = 6,
        kFlush = 5,
        kStraight = 4,
        kThreeOfAKind = 3,
        kTwoPair = 2,
        kOnePair = 1,
        kHighCard = 0,
        kEightLow = -1,
        kSevenLow = -2,
        kSixLow = -3,
        kFiveLow = -4,
        kWheel = -79,
        kOneCardBadugi = -86,
        kTwoCardBadugi = -87,
        kThreeCardBadugi = -88,
        kFourCardBadugi = -89,
        kWorstNamedDeuceToSeven = -93,
        kBestNamedDeuceToSeven = -111,
    };

    // An empty combination of the high half. A lowest card of 0 lets the game type choose the
    // start of its deck.
    explicit CPokerCombination(std::int32_t gameType, std::int32_t lowestCard = 0);
    // Stores the cards and classifies them for the high half or the low half. More cards than
    // the half takes raise zad::base::ELogicError.
    CPokerCombination(std::int32_t gameType, std::int32_t lowestCard, const std::vector<std::int32_t>& cards,
                      bool forHigh);
    CPokerCombination(const CPokerCombination&) = default;
    CPokerCombination(CPokerCombination&&) noexcept = default;
    CPokerCombination& operator=(const CPokerCombination&) = default;
    CPokerCombination& operator=(CPokerCombination&&) noexcept = default;
    ~CPokerCombination() = default;

    // Stores the cards sorted and the kind as given, without classifying. More cards than the
    // half takes raise zad::base::ELogicError "Combination size must be not more than ..." and
    // change nothing.
    void setCards(const std::vector<std::int32_t>& cards, std::int32_t kind);
    // Classifies the stored cards for the high half; a requested kind other than 0 tests only
    // that kind.
    void evaluateForHigh(std::int32_t requestedKind = 0);
    void evaluateForLow();

    bool isFlush() const;
    bool isStraight() const;
    int rankCount(int rank) const;
    // Card indexes of pairs of adjacent equal ranks; -1 when none.
    int firstPairIndex() const;
    int secondPairIndex() const;
    int firstPairRank() const;
    int secondPairRank() const;

    // Rules of the game type (half 0 high, 1 low).
    int highCardCount() const;
    int lowCardCount() const;
    bool isLowballGame() const;
    int ruleForHalf(int half) const;
    bool isAceLow(int half) const;
    bool isDeuceToSeven(int half) const;

    // Sign only. High half: positive when this is the better hand; low half: negative when this
    // is the better (lower) low. Different game types or kind orders raise
    // zad::base::ELogicError.
    int compare(const CPokerCombination& other) const;
    int compareRanks(const CPokerCombination& other) const;
    int compareLowRanks(const CPokerCombination& other) const;
    // The suit tie-break of two hands of one kind: +1, -1 or 0.
    int compareSameKind(const CPokerCombination& other) const;

    // "a full house, Kings full of Fives", "high card Five", ...
    zad::base::CStringUtf8 description() const;
    // The one-character mnemonic of a kind ('0' for a code without one) and back (0 for a
    // character without a kind).
    static char mnemonicLetter(std::int32_t kind);
    static std::int32_t kindFromMnemonicLetter(int letter);
    // A combination from the server's mnemonic text ("A.51,47,43,39,35.H.H"); a text that is
    // malformed gives the empty combination of 'H'. More cards than the half takes raise
    // zad::base::ELogicError.
    static CPokerCombination fromMnemonic(const zad::base::CStringUtf8& text);

    bool containsCard(std::int32_t card) const;
    // The cards that the half plays, missing ones included.
    std::vector<std::int32_t> cardsOfHalf() const;
    // cardsOfHalf with the cards that make the kind in front.
    std::vector<std::int32_t> winningCardsOrder() const;
    // Only the cards that make the kind.
    CCardsSet combinationCards() const;
    // The present cards in display order; an ace that plays low shows last.
    std::vector<std::int32_t> displayCards() const;

    std::int32_t gameType() const { return m_gameType; }
    const CGameParameters& gameParameters() const { return *m_parameters; }
    std::int32_t kind() const { return m_kind; }
    const std::array<std::int32_t, kCardCount>& cards() const { return m_cards; }
    std::int32_t card(int index) const;
    bool isLowHalf() const { return m_lowHalf; }
    int half() const { return m_lowHalf ? 1 : 0; }
    std::int32_t kindOrder() const { return m_kindOrder; }
    std::int32_t suitOrder() const { return m_suitOrder; }
    std::int32_t lowestCard() const { return m_lowestCard; }
    // Kind 0 without cards: no combination at all, worse than any other of its half.
    bool isEmpty() const { return m_kind == kHighCard && m_cards[0] == -1; }

private:
    friend class CHandEvaluator;
    // Tests reach states that the game rules never produce (two kind orders of one game type).
    friend struct CombinationTestAccess;

    void applyGameTypeRules();
    void evaluateBadugi();
    int rankCountedLow(int index) const;
    int straightTopRank(const CPokerCombination& c) const;
    int compareEqualKinds(const CPokerCombination& other) const;

    // Shared between copies: the rules record never changes after construction, and a copy per
    // candidate hand would cost the evaluator an allocation each.
    std::shared_ptr<const CGameParameters> m_parameters;
    std::int32_t m_gameType = 0;
    std::int32_t m_kind = kHighCard;
    std::array<std::int32_t, kCardCount> m_cards{{-1, -1, -1, -1, -1}};
    bool m_lowHalf = false;
    std::int32_t m_kindOrder = 0;
    std::int32_t m_suitOrder = 0;
    std::int32_t m_lowestCard = 0;
};

}  // namespace Poker
