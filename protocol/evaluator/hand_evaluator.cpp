#include "protocol/evaluator/hand_evaluator.h"

#include <utility>

#include "base/exception.h"

namespace Poker
{

CHandEvaluator::CHandEvaluator(std::int32_t gameType, const std::vector<std::int32_t>& ownCards,
                               const std::vector<std::int32_t>& boardCards, std::uint32_t ownLimit,
                               std::uint32_t boardLimit, std::int32_t lowestCard)
    : m_gameType(gameType), m_ownLimit(ownLimit), m_boardLimit(boardLimit), m_lowestCard(lowestCard)
{
    if (ownCards.size() > kMaxCards || boardCards.size() > kMaxCards - ownCards.size())
        throw zad::base::EInvalidArgument("Invalid cards sets for evaluate.");
    m_ownCount = static_cast<std::uint32_t>(ownCards.size());
    m_boardCount = static_cast<std::uint32_t>(boardCards.size());
    m_cardCount = m_ownCount + m_boardCount;
    std::size_t i = 0;
    for (std::int32_t code : ownCards)
        m_table[i++] = CEntry{code, kOwn};
    for (std::int32_t code : boardCards)
        m_table[i++] = CEntry{code, kBoard};
}

void CHandEvaluator::sortCards()
{
    for (std::uint32_t i = 0; i < m_cardCount; ++i)
    {
        std::uint32_t best = i;
        for (std::uint32_t j = i + 1; j < m_cardCount; ++j)
        {
            if (m_table[j].card > m_table[best].card)
                best = j;
        }
        if (best != i)
            std::swap(m_table[i], m_table[best]);
    }
}

CPokerCombination CHandEvaluator::bestHigh()
{
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::high, result.highCardCount(), CPokerCombination(m_gameType, m_lowestCard), result, nullptr};
    run(search);
    return result;
}

CPokerCombination CHandEvaluator::bestLow()
{
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::low, result.lowCardCount(), CPokerCombination(m_gameType, m_lowestCard), result, nullptr};
    run(search);
    return result;
}

std::vector<CPokerCombination> CHandEvaluator::allCombinationsOfKind(std::int32_t kind)
{
    m_requestedKind = kind;
    std::vector<CPokerCombination> list;
    CPokerCombination result(m_gameType, m_lowestCard);
    CSearch search{ESearch::allOfKind, result.highCardCount(), result, result, &list};
    run(search);
    return list;
}

void CHandEvaluator::run(CSearch& search)
{
    sortCards();
    m_firstCandidate = true;
    step(search, 0, 0, 0, 0);
}

void CHandEvaluator::step(CSearch& search, std::uint32_t ownUsed, std::uint32_t boardUsed, std::uint32_t next,
                          int placed)
{
    const bool ownLeft = ownUsed < m_ownLimit && ownUsed < m_ownCount;
    const bool boardLeft = boardUsed < m_boardLimit && boardUsed < m_boardCount;
    if (placed != search.target && placed < CPokerCombination::kCardCount && (ownLeft || boardLeft))
    {
        std::int32_t& place = search.work.m_cards[static_cast<std::size_t>(placed)];
        for (std::uint32_t i = next; i < m_cardCount; ++i)
        {
            const CEntry& entry = m_table[i];
            const bool own = entry.source == kOwn;
            if (own ? ownUsed == m_ownLimit : boardUsed == m_boardLimit)
                continue;
            place = entry.card;
            step(search, own ? ownUsed + 1 : ownUsed, own ? boardUsed : boardUsed + 1, i + 1, placed + 1);
            place = -1;
        }
        return;
    }
    offer(search);
}

void CHandEvaluator::offer(CSearch& search)
{
    CPokerCombination candidate = search.work;
    const bool first = m_firstCandidate;
    m_firstCandidate = false;
    switch (search.kind)
    {
    case ESearch::high:
        candidate.evaluateForHigh(m_requestedKind);
        if (first || candidate.compare(search.result) > 0)
            search.result = std::move(candidate);
        break;
    case ESearch::low:
        candidate.evaluateForLow();
        if (first || candidate.compare(search.result) < 0)
            search.result = std::move(candidate);
        break;
    case ESearch::allOfKind:
        candidate.evaluateForHigh(m_requestedKind);
        if (candidate.kind() == m_requestedKind)
            search.list->push_back(std::move(candidate));
        break;
    }
}

}  // namespace Poker
