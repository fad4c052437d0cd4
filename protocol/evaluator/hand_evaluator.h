#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/evaluator/card_range.h"
#include "protocol/evaluator/poker_combination.h"

namespace Poker
{

// The tables of five-card keys the ranked search reads (hand_evaluator.cpp).
class CFiveCardKeys;

// Finds the best combination that one player can make of own cards and board cards within the
// game's limits: the best high, the best low of split-pot games, and, for the Chinese-poker
// panel, every combination of one kind. The table window, the hand-history writer and the
// Chinese-poker panels build one per player and question; it keeps no shared state. One made
// once may evaluate deal after deal of its game type (setCards()): the rules are read once. The
// cards are taken where the caller holds them (CCardRange: a vector, part of an array).
class CHandEvaluator
{
public:
    static constexpr std::size_t kMaxCards = 18;
    // Hold'em's and stud's deal, which has tables of its own.
    static constexpr std::uint32_t kSevenCards = 7;

    // Own plus board cards above 18 raise zad::base::EInvalidArgument "Invalid cards sets for
    // evaluate.". A lowest card of 0 lets the game type choose.
    CHandEvaluator(std::int32_t gameType, CCardRange ownCards, CCardRange boardCards, std::uint32_t ownLimit,
                   std::uint32_t boardLimit, std::int32_t lowestCard);
    // An evaluator of the game's rules and no cards yet (as one given empty sets), for
    // setCards() or bestHighStrength(own, board). Cheap enough to make per hand: it takes what an
    // earlier evaluator of the game type read of the rules, or reads them at its first question.
    CHandEvaluator(std::int32_t gameType, std::uint32_t ownLimit, std::uint32_t boardLimit,
                   std::int32_t lowestCard) noexcept
        : m_gameType(gameType),
          m_ownLimit(ownLimit),
          m_boardLimit(boardLimit),
          m_lowestCard(lowestCard),
          m_sevenGame(sevenGameKnown(gameType, lowestCard)),
          // updateHoldemInPlace() of a new evaluator, from the arguments.
          m_holdemInPlace(m_sevenGame == 1 && ownLimit >= 2 && boardLimit >= 5)
    {
    }

    // Another deal for the same game type, limits, lowest card and requested kind; the same
    // check and exception as the constructor, which leave the evaluator unchanged.
    void setCards(CCardRange ownCards, CCardRange boardCards);

    CPokerCombination bestHigh();
    // The best high's strength alone, for loops that only compare hands (an equity count): of
    // two deals evaluated with the same game type, limits and lowest card, the greater number
    // is the better best high as bestHigh().compare() tells, equal where only the suits of
    // games that break ties by suit would part them. The five cards are not made. None where
    // the high is no ordinary five-card high (lowball, badugi, ace-to-five, a requested kind),
    // a card is no code of the deck or fewer than five cards play: compare bestHigh() there.
    std::optional<std::uint32_t> bestHighStrength();
    // The strength that setCards(ownCards, boardCards) then bestHighStrength() give, of cards
    // read where they are: the evaluator's own deal stays as it was. Seven distinct cards of a
    // full deck (an equity count's Hold'em hands) take one read of each card and one table
    // entry; others an evaluator of that deal. More than 18 cards raise as setCards() does.
    std::optional<std::uint32_t> bestHighStrength(CCardRange ownCards, CCardRange boardCards)
    {
        if (m_holdemInPlace && ownCards.size() == 2 && boardCards.size() == 5)
        {
            const std::uint32_t strength = holdemStrength(ownCards.data(), boardCards.data());
            if (strength != kNoStrength)
                return strength;
        }
        return strengthOfOtherDeal(ownCards, boardCards);
    }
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

    // Whether the tables of seven cards rank a game type's high on its own deck, as m_sevenGame
    // tells, read once per game type (the rules record never changes); 0 where not yet read or
    // the deck is another.
    static std::atomic<std::uint8_t> s_sevenGameOf[256];
    static std::uint8_t sevenGameKnown(std::int32_t gameType, std::int32_t lowestCard)
    {
        return lowestCard == 0 && gameType >= 0 && gameType < 256
                   ? s_sevenGameOf[gameType].load(std::memory_order_relaxed)
                   : std::uint8_t{0};
    }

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
    bool sevenCardsByTable();
    bool sevenCardsByTableOfRules();
    // Hold'em's two own and five board cards read in place (bestHighStrength(own, board)): the
    // best high's key, or kNoStrength where they are no seven distinct codes of the deck or the
    // tables are not made yet; no key reaches it (a key's top four bits hold its kind's place,
    // at most 9).
    static constexpr std::uint32_t kNoStrength = ~std::uint32_t{0};
    static std::uint32_t holdemStrength(const std::int32_t* own, const std::int32_t* board);
    std::optional<std::uint32_t> strengthOfOtherDeal(CCardRange ownCards, CCardRange boardCards);
    void updateHoldemInPlace()
    {
        m_holdemInPlace = m_sevenGame == 1 && m_requestedKind == 0 && m_rankKeys && m_ownLimit >= 2 && m_boardLimit >= 5;
    }
    // For the tests' and the benchmark's comparisons.
    void usePlainSearch()
    {
        m_rankKeys = false;
        updateHoldemInPlace();
    }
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
    // (the constructors take what an earlier evaluator of the game type's own deck read), 1 yes,
    // 2 no.
    std::uint8_t m_sevenGame;
    // Whether Hold'em's deal of two own and five board cards takes the tables of seven cards in
    // place: the game type's high is ranked by them on this deck, no kind is requested, the
    // ranked search is on and the limits take every five (updateHoldemInPlace()).
    bool m_holdemInPlace = false;
    std::optional<CPokerCombination> m_blank;
};

}  // namespace Poker
