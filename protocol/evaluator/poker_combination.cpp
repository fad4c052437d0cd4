#include "protocol/evaluator/poker_combination.h"

#include <algorithm>
#include <atomic>

#include "base/exception.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "protocol/evaluator/combination_cards.h"

namespace Poker
{

using namespace combination;

namespace
{

bool isGameOf(std::int32_t gameType, std::initializer_list<std::int32_t> types)
{
    return std::find(types.begin(), types.end(), gameType) != types.end();
}

// One rules record per game type and stakes pair, built on first use and kept for the process:
// a record never changes, and building one costs many times more than classifying a hand. A
// game type the rules do not know is built, and reported, on every use as before.
using CachedParameters = std::atomic<const std::shared_ptr<const CGameParameters>*>;

std::shared_ptr<const CGameParameters> cachedParameters(CachedParameters (&cache)[256], std::int32_t gameType,
                                                        std::int64_t lowStake, std::int64_t highStake)
{
    const bool cacheable = gameType >= 0 && gameType < 256;
    if (cacheable)
    {
        // The kept record lives as long as the process: hand out a pointer without an owner,
        // so that copying a combination costs no reference counting.
        if (const std::shared_ptr<const CGameParameters>* kept = cache[gameType].load(std::memory_order_acquire))
            return std::shared_ptr<const CGameParameters>(std::shared_ptr<const CGameParameters>(), kept->get());
    }
    auto made = std::make_shared<const CGameParameters>(gameType, 'F', lowStake, highStake, 0);
    // count() is 2 exactly when the rules accepted the game type.
    if (cacheable && made->count() == 2)
    {
        auto* kept = new std::shared_ptr<const CGameParameters>(made);
        const std::shared_ptr<const CGameParameters>* expected = nullptr;
        if (!cache[gameType].compare_exchange_strong(expected, kept, std::memory_order_acq_rel))
            delete kept;
    }
    return made;
}

std::shared_ptr<const CGameParameters> parametersFor(std::int32_t gameType)
{
    // Pot type 'F' and no stakes: only the game's structure matters here. An unknown game type
    // is reported by the parameters themselves and keeps its letter.
    static CachedParameters cache[256];
    return cachedParameters(cache, gameType, 0, 0);
}

// The rules of another game type for a low half played by them, as CGameParameters::forGameType
// builds them.
std::shared_ptr<const CGameParameters> ruleParametersFor(std::int32_t gameType)
{
    static CachedParameters cache[256];
    return cachedParameters(cache, gameType, 100, 200);
}

// The named deuce-to-seven lows, ranks from the highest card down.
struct CNamedLow
{
    std::int8_t ranks[CPokerCombination::kCardCount];
    std::int32_t kind;
};

constexpr CNamedLow kNamedLows[] = {
    {{5, 3, 2, 1, 0}, -111}, {{5, 4, 2, 1, 0}, -110}, {{5, 4, 3, 1, 0}, -109}, {{5, 4, 3, 2, 0}, -108},
    {{6, 3, 2, 1, 0}, -107}, {{6, 4, 2, 1, 0}, -106}, {{6, 4, 3, 1, 0}, -105}, {{6, 4, 3, 2, 0}, -104},
    {{6, 4, 3, 2, 1}, -103}, {{6, 5, 2, 1, 0}, -102}, {{6, 5, 3, 1, 0}, -101}, {{6, 5, 3, 2, 0}, -100},
    {{6, 5, 3, 2, 1}, -99},  {{6, 5, 4, 1, 0}, -98},  {{6, 5, 4, 2, 0}, -97},  {{6, 5, 4, 2, 1}, -96},
    {{6, 5, 4, 3, 0}, -95},  {{6, 5, 4, 3, 1}, -94},  {{7, 3, 2, 1, 0}, -93},
};

}  // namespace

CPokerCombination::CPokerCombination(std::int32_t gameType, std::int32_t lowestCard)
    : m_parameters(parametersFor(gameType)), m_gameType(gameType), m_lowestCard(lowestCard)
{
    applyGameTypeRules();
}

CPokerCombination::CPokerCombination(std::int32_t gameType, std::int32_t lowestCard,
                                     const std::vector<std::int32_t>& cards, bool forHigh)
    : m_parameters(parametersFor(gameType)), m_gameType(gameType), m_lowHalf(!forHigh), m_lowestCard(lowestCard)
{
    applyGameTypeRules();
    setCards(cards, kHighCard);
    if (forHigh)
        evaluateForHigh();
    else
        evaluateForLow();
}

namespace
{

// The kind order, suit order and deck start of every game type of one byte, read once: every
// hand the evaluator builds starts from them.
struct CTypeRules
{
    std::int8_t kindOrder = 0;
    std::int8_t suitOrder = 0;
    std::int8_t lowestCard = 0;
};

constexpr bool isTypeOf(std::int32_t type, const char* types)
{
    for (; *types != 0; ++types)
        if (type == static_cast<unsigned char>(*types))
            return true;
    return false;
}

// '\\' and '`' are the two telesina games.
constexpr CTypeRules typeRules(std::int32_t type)
{
    CTypeRules rules;
    if (isTypeOf(type, "6K"))
        rules.kindOrder = 1;
    else if (isTypeOf(type, "ZQ_a\\`"))
        rules.kindOrder = 2;
    if (type == 'K')
        rules.suitOrder = 1;
    else if (isTypeOf(type, "_a\\`"))
        rules.suitOrder = 2;
    if (isTypeOf(type, "6ZK\\_"))
        rules.lowestCard = 16;
    else if (type == 'Q')
        rules.lowestCard = 20;
    return rules;
}

struct CTypeRulesTable
{
    CTypeRules of[256] = {};
    constexpr CTypeRulesTable()
    {
        for (int type = 0; type < 256; ++type) of[type] = typeRules(type);
    }
};

constexpr CTypeRulesTable kTypeRules;

}  // namespace

void CPokerCombination::applyGameTypeRules()
{
    const std::int32_t type = m_gameType;
    const CTypeRules rules = type >= 0 && type < 256 ? kTypeRules.of[type] : typeRules(type);
    m_kindOrder = rules.kindOrder;
    m_suitOrder = rules.suitOrder;
    // Short decks start at the six (code 16) or at the seven (code 20).
    if (m_lowestCard == 0)
        m_lowestCard = rules.lowestCard;
}

std::int32_t CPokerCombination::card(int index) const
{
    return index >= 0 && index < kCardCount ? m_cards[static_cast<std::size_t>(index)] : -1;
}

int CPokerCombination::ruleForHalf(int half) const
{
    return m_parameters->ruleForHalf(half);
}

bool CPokerCombination::isAceLow(int half) const
{
    return m_parameters->usesAceLow(half != 0);
}

bool CPokerCombination::isDeuceToSeven(int half) const
{
    return m_parameters->usesDeuceToSevenLow(half);
}

bool CPokerCombination::isLowballGame() const
{
    return isGameOf(m_gameType, {'R', 'D', '^', 'B', 'E', 'C'});
}

int CPokerCombination::highCardCount() const
{
    return ruleForHalf(0) == 'B' ? 4 : 5;
}

int CPokerCombination::lowCardCount() const
{
    if (!isGameOf(m_gameType, {'P', 'G', ']', 'T', 'E', 'C'}))
        return 0;
    return ruleForHalf(1) == 'B' ? 4 : 5;
}

void CPokerCombination::setCards(const std::vector<std::int32_t>& cards, std::int32_t kind)
{
    const int highCount = highCardCount();
    const int lowCount = lowCardCount();
    const std::size_t limit = static_cast<std::size_t>(m_lowHalf ? lowCount : highCount);
    if (cards.size() > limit)
    {
        zad::base::CStringUtf8 text("Combination size must be not more than ");
        zad::base::intToString(text, highCount);
        if (highCount != lowCount)
        {
            text.append(" for high combination or ");
            zad::base::intToString(text, lowCount);
            text.append(" for low combination");
        }
        throw zad::base::ELogicError(text);
    }
    // Descending, signed: missing cards (-1) go last. At most five cards: insertion.
    std::array<std::int32_t, kCardCount> sorted{{-1, -1, -1, -1, -1}};
    std::size_t filled = 0;
    for (std::int32_t code : cards)
    {
        std::size_t i = filled++;
        for (; i > 0 && sorted[i - 1] < code; --i)
            sorted[i] = sorted[i - 1];
        sorted[i] = code;
    }
    m_cards = sorted;
    m_kind = kind;
}

bool CPokerCombination::isFlush() const
{
    if (!isPresent(m_cards[4]))
        return false;
    const int suit = suitOf(m_cards[0]);
    for (std::int32_t code : m_cards)
    {
        if (suitOf(code) != suit)
            return false;
    }
    return true;
}

bool CPokerCombination::isStraight() const
{
    for (std::int32_t code : m_cards)
    {
        if (!isPresent(code))
            return false;
    }
    bool descending = true;
    for (int i = 1; i < kCardCount && descending; ++i)
        descending = rankOf(m_cards[static_cast<std::size_t>(i)]) == rankOf(m_cards[static_cast<std::size_t>(i - 1)]) - 1;
    if (descending)
        return true;
    if (rankOf(m_cards[0]) != kAceRank || isDeuceToSeven(half()))
        return false;
    // The ace plays low below a five, or below the first rank of a short deck.
    const int r1 = rankOf(m_cards[1]);
    const int r2 = rankOf(m_cards[2]);
    const int r3 = rankOf(m_cards[3]);
    const int r4 = rankOf(m_cards[4]);
    if (r1 == 3 && r2 == 2 && r3 == 1 && r4 == 0)
        return true;
    const int lowest = rankOf(m_lowestCard);
    return r1 == lowest + 3 && r2 == lowest + 2 && r3 == lowest + 1 && r4 == lowest;
}

int CPokerCombination::rankCount(int rank) const
{
    int count = 0;
    for (std::int32_t code : m_cards)
    {
        if (isPresent(code) && rankOf(code) == rank)
            ++count;
    }
    return count;
}

int CPokerCombination::firstPairIndex() const
{
    for (int i = 0; i < kCardCount - 1; ++i)
    {
        const std::int32_t code = m_cards[static_cast<std::size_t>(i)];
        if (isPresent(code) && rankOf(code) == rankOf(m_cards[static_cast<std::size_t>(i + 1)]))
            return i;
    }
    return -1;
}

int CPokerCombination::secondPairIndex() const
{
    const int first = firstPairIndex();
    if (first < 0)
        return -1;
    for (int j = first + 2; j < kCardCount - 1; ++j)
    {
        const std::int32_t code = m_cards[static_cast<std::size_t>(j)];
        if (isPresent(code) && rankOf(code) == rankOf(m_cards[static_cast<std::size_t>(j + 1)]))
            return j;
    }
    return -1;
}

int CPokerCombination::firstPairRank() const
{
    const int index = firstPairIndex();
    return index < 0 ? -1 : rankOf(m_cards[static_cast<std::size_t>(index)]);
}

int CPokerCombination::secondPairRank() const
{
    const int index = secondPairIndex();
    return index < 0 ? -1 : rankOf(m_cards[static_cast<std::size_t>(index)]);
}

void CPokerCombination::evaluateForHigh(std::int32_t requestedKind)
{
    m_kind = kHighCard;
    m_lowHalf = false;
    const int rule = ruleForHalf(0);
    const bool badugi = rule == 'B';
    const bool aceToFive = rule == 'R';
    const auto tested = [requestedKind](std::int32_t kind) { return requestedKind == 0 || requestedKind == kind; };

    const bool thirdPresent = isPresent(m_cards[2]);
    const int thirdRankCount = thirdPresent ? rankCount(rankOf(m_cards[2])) : 0;

    if (tested(kRoyalFlush) && !aceToFive && !badugi && isStraight() && isFlush() &&
        rankOf(m_cards[0]) == kAceRank && rankOf(m_cards[1]) == kAceRank - 1)
        m_kind = kRoyalFlush;
    else if (tested(kStraightFlush) && !aceToFive && !badugi && isStraight() && isFlush())
        m_kind = kStraightFlush;
    else if (tested(kFourOfAKind) && !badugi && thirdRankCount == 4)
        m_kind = kFourOfAKind;
    else if (tested(kFullHouse) && !badugi && thirdRankCount == 3 && secondPairIndex() >= 0)
        m_kind = kFullHouse;
    else if (tested(kFlush) && !aceToFive && !badugi && isFlush())
        m_kind = kFlush;
    else if (tested(kStraight) && !aceToFive && !badugi && isStraight())
        m_kind = kStraight;
    else if (tested(kThreeOfAKind) && !badugi && thirdRankCount == 3)
        m_kind = kThreeOfAKind;
    else if (tested(kTwoPair) && !badugi && secondPairIndex() >= 0)
        m_kind = kTwoPair;
    else if (tested(kOnePair) && !badugi && firstPairIndex() >= 0)
        m_kind = kOnePair;

    if (m_kind != kHighCard || !isLowballGame())
        return;
    if (aceToFive)
    {
        // Five-four-three-deuce-ace: the ace sorts first. Fewer than five cards are no wheel
        // yet, however low they are.
        const int top = rankOf(m_cards[0]) == kAceRank ? rankOf(m_cards[1]) : rankOf(m_cards[0]);
        if (top == 3 && isPresent(m_cards[4]))
            m_kind = kWheel;
    }
    else if (rule == 'D' || rule == '^')
    {
        for (const CNamedLow& low : kNamedLows)
        {
            bool match = true;
            for (int i = 0; i < kCardCount && match; ++i)
                match = rankOf(m_cards[static_cast<std::size_t>(i)]) == low.ranks[i];
            if (match)
            {
                m_kind = low.kind;
                break;
            }
        }
    }
    else if (badugi)
    {
        evaluateBadugi();
    }
}

void CPokerCombination::evaluateBadugi()
{
    constexpr int kBadugiCards = 4;
    const bool aceLow = isAceLow(half());

    int count = 0;
    while (count < kBadugiCards && isPresent(m_cards[static_cast<std::size_t>(count)]))
        ++count;

    // Aces that play low are taken last, the first ace read in the very last place.
    std::int32_t order[kBadugiCards] = {-1, -1, -1, -1};
    int front = 0;
    int back = count - 1;
    for (int i = 0; i < count; ++i)
    {
        const std::int32_t code = m_cards[static_cast<std::size_t>(i)];
        if (aceLow && rankOf(code) == kAceRank)
            order[back--] = code;
        else
            order[front++] = code;
    }

    // Every way to keep the cards apart by rank and suit: a card that clashes with a group
    // leaves the group as it is and starts a copy without the clashing card, which the same pass
    // visits later. Each copy is smaller than its source, so the list stays short.
    std::vector<std::vector<std::int32_t>> groups(1);
    for (int c = 0; c < count; ++c)
    {
        const std::int32_t code = order[c];
        for (std::size_t g = 0; g < groups.size(); ++g)
        {
            if (groups[g].empty())
            {
                groups[g].push_back(code);
                continue;
            }
            const std::vector<std::int32_t>& group = groups[g];
            std::ptrdiff_t conflict = -1;
            if (rankOf(group.back()) == rankOf(code))
            {
                conflict = static_cast<std::ptrdiff_t>(group.size()) - 1;
            }
            else
            {
                for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(group.size()) - 1; k >= 0; --k)
                {
                    if (suitOf(group[static_cast<std::size_t>(k)]) == suitOf(code))
                    {
                        conflict = k;
                        break;
                    }
                }
            }
            if (conflict < 0)
            {
                groups[g].push_back(code);
                continue;
            }
            std::vector<std::int32_t> copy = group;
            copy.erase(copy.begin() + conflict);
            groups.push_back(std::move(copy));
        }
    }

    const auto kindOfSize = [](std::size_t size) -> std::int32_t {
        switch (size)
        {
        case 4:
            return kFourCardBadugi;
        case 3:
            return kThreeCardBadugi;
        case 2:
            return kTwoCardBadugi;
        case 1:
            return kOneCardBadugi;
        default:
            return kHighCard;
        }
    };
    const auto lowRank = [aceLow](std::int32_t code) {
        const int rank = rankOf(code);
        return aceLow && rank == kAceRank ? -2 : rank;
    };

    std::int32_t bestKind = kHighCard;
    std::size_t best = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        const std::int32_t kind = kindOfSize(groups[g].size());
        if (kind < bestKind)
        {
            bestKind = kind;
            best = g;
        }
        else if (kind == bestKind && g != best)
        {
            const std::vector<std::int32_t>& a = groups[g];
            const std::vector<std::int32_t>& b = groups[best];
            for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            {
                const int ra = lowRank(a[i]);
                const int rb = lowRank(b[i]);
                if (ra != rb)
                {
                    if (ra < rb)
                        best = g;
                    break;
                }
            }
        }
    }

    m_kind = bestKind;
    m_cards.fill(-1);
    std::copy(groups[best].begin(), groups[best].end(), m_cards.begin());
}

void CPokerCombination::evaluateForLow()
{
    m_lowHalf = true;
    if (!isLowballGame())
    {
        // Eight or better: the ace counts low.
        if (firstPairIndex() >= 0)
        {
            m_kind = kHighCard;
            return;
        }
        const int top = rankOf(m_cards[0]) == kAceRank ? rankOf(m_cards[1]) : rankOf(m_cards[0]);
        switch (top)
        {
        case 3:
            m_kind = kFiveLow;
            break;
        case 4:
            m_kind = kSixLow;
            break;
        case 5:
            m_kind = kSevenLow;
            break;
        case 6:
            m_kind = kEightLow;
            break;
        default:
            m_kind = kHighCard;
            break;
        }
        return;
    }
    const int rule = ruleForHalf(1);
    if (rule == m_gameType)
    {
        // A lowball game without a second half.
        m_kind = kHighCard;
        return;
    }
    // The low half plays the high rules of another lowball game: deuce-to-seven for 'E',
    // ace-to-five for 'C'. Kind order, suit order and lowest card stay this game's.
    const std::shared_ptr<const CGameParameters> own = m_parameters;
    const std::int32_t ownType = m_gameType;
    m_parameters = ruleParametersFor(rule);
    m_gameType = rule;
    evaluateForHigh();
    m_parameters = own;
    m_gameType = ownType;
    m_lowHalf = true;
}

}  // namespace Poker
