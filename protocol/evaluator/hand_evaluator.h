#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/evaluator/poker_combination.h"

namespace Poker
{

// The tables of five-card keys the ranked search reads (hand_evaluator.cpp).
class CFiveCardKeys;

// Finds the best combination that one player can make of own cards and board cards within the
// game's limits: the best high, the best low of split-pot games, and, for the Chinese-poker
// panel, every combination of one kind. The table window, the hand-history writer and the
// Chinese-poker panels build one per player and question; it keeps no shared state. One made
// once may evaluate deal after deal of its game type (setCards()): the rules are read once.
class CHandEvaluator
{
public:
    static constexpr std::size_t kMaxCards = 18;
    // Hold'em's and stud's deal, which has tables of its own.
    static constexpr std::uint32_t kSevenCards = 7;

    // Own plus board cards above 18 raise zad::base::EInvalidArgument "Invalid cards sets for
    // evaluate.". A lowest card of 0 lets the game type choose.
    CHandEvaluator(std::int32_t gameType, const std::vector<std::int32_t>& ownCards,
                   const std::vector<std::int32_t>& boardCards, std::uint32_t ownLimit, std::uint32_t boardLimit,
                   std::int32_t lowestCard);

    // Another deal for the same game type, limits, lowest card and requested kind; the same
    // check and exception as the constructor, which leave the evaluator unchanged.
    void setCards(const std::vector<std::int32_t>& ownCards, const std::vector<std::int32_t>& boardCards);

    CPokerCombination bestHigh();
    // The best high's strength alone, for loops that only compare hands (an equity count): of
    // two deals evaluated with the same game type, limits and lowest card, the greater number
    // is the better best high as bestHigh().compare() tells, equal where only the suits of
    // games that break ties by suit would part them. The five cards are not made. None where
    // the high is no ordinary five-card high (lowball, badugi, ace-to-five, a requested kind),
    // a card is no code of the deck or fewer than five cards play: compare bestHigh() there.
    std::optional<std::uint32_t> bestHighStrength();
    CPokerCombination bestLow();
    // Every combination of exactly that kind, in the order the search meets them. The kind stays
    // requested for later searches of this evaluator.
    std::vector<CPokerCombination> allCombinationsOfKind(std::int32_t kind);

private:
    enum class ESearch
    {
        high,
        low,
        allOfKind,
    };
    enum ESource : std::int32_t
    {
        kEmpty = 0,
        kOwn = 1,
        kBoard = 2,
    };
    // Plain data: only the first m_cardCount entries of the table are ever written or read, so
    // an evaluator does not clear the rest each time it is made.
    struct CEntry
    {
        std::int32_t card;
        std::int32_t source;
    };
    struct CSearch
    {
        ESearch kind;
        int target;
        CPokerCombination work;
        CPokerCombination& result;
        std::vector<CPokerCombination>* list;
    };

    // How a search ranks five cards before the full classification: a number that orders
    // hands as compare() orders them, up to the ties that compare() breaks by suit.
    enum class ERankKey
    {
        none,
        high,
        eightOrBetterLow,
    };

    // An empty result of the game type; the rules are read at the first search and kept.
    CPokerCombination blank();
    void sortCards();
    void run(CSearch& search);
    void step(CSearch& search, std::uint32_t ownUsed, std::uint32_t boardUsed, std::uint32_t next, int placed);
    void offer(CSearch& search);
    ERankKey rankKeyFor(const CSearch& search) const;
    void runByRankKey(CSearch& search, ERankKey key);
    bool mayHoldFlush() const;
    template <typename Remember>
    bool bestEightOrBetterLows(const CFiveCardKeys& table, Remember& remember) const;
    bool bestOfSevenAtOnce(CPokerCombination& result);
    void readSevenCards(const std::int32_t* own, const std::int32_t* board);
    template <int kOwn>
    void readSevenCards(const std::int32_t* own, const std::int32_t* board);
    bool sevenCardsByTable();
    bool sevenCardsByTableOfRules();
    std::optional<std::uint32_t> strengthOfBestHigh();
    bool bestOfSevenByKey(CPokerCombination& result, std::uint64_t sum, std::uint64_t all);
    bool bestHighAtOnce(CPokerCombination& result);
    bool fivesOfBestKey(CPokerCombination& result, std::uint64_t chosen, std::uint32_t bestKey, std::uint32_t bestRanks,
                        std::int32_t kind, int lowestRank);
    template <bool kSums, typename Visit>
    void forEachFive(Visit&& visit, const CFiveCardKeys* table = nullptr) const;
    void cardsAt(std::uint64_t places, std::int32_t* codes) const;

    // Tests compare the ranked search with the plain one.
    friend struct HandEvaluatorTestAccess;
    bool m_rankKeys = true;

    std::int32_t m_gameType;
    std::int32_t m_requestedKind = 0;
    std::uint32_t m_cardCount = 0;
    std::uint32_t m_ownLimit;
    std::uint32_t m_boardLimit;
    std::uint32_t m_ownCount = 0;
    std::uint32_t m_boardCount = 0;
    bool m_firstCandidate = true;
    // Set by sortCards(): every card a distinct code of the deck.
    bool m_distinctCodes = false;
    // Set by sortCards(): every card a code of the deck, maybe one twice.
    bool m_deckCodes = false;
    // The table is made from the dealt cards and put in sortCards()'s order by run(); setCards()
    // clears it.
    bool m_sorted = false;
    std::int32_t m_lowestCard;
    // The own cards, then the board's, as given (the first m_cardCount entries).
    std::array<std::int32_t, kMaxCards> m_dealt;
    std::array<CEntry, kMaxCards> m_table;
    // Set by setCards() for seven cards: their sum of terms and mask of codes (readSevenCards()),
    // and whether they are distinct codes of the deck whose every five is a candidate; false for
    // other counts.
    std::uint64_t m_sevenSum = 0;
    std::uint64_t m_sevenCodes = 0;
    bool m_sevenReady = false;
    // Whether the tables of seven cards rank this game type's high on this deck: 0 not yet read
    // (the constructor takes what an earlier evaluator of the game type's own deck read), 1 yes,
    // 2 no.
    std::uint8_t m_sevenGame;
    std::optional<CPokerCombination> m_blank;
};

}  // namespace Poker
