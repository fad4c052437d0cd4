/*
 * Keeps an ordered card list and, beside it, a list of part sizes. Where a part begins is not
 * stored but found by summing the sizes before it, so changing one size shifts every later part.
 * removeAt and moveCardToPart keep the two lists in step, while appendCards, resize, addPart and
 * setPartSize change one list and leave the other alone. Sums are taken in 64 bits and clipped to
 * the card list before they are used as positions.
 */
#include "protocol/records/cards_set.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "base/exception.h"
#include "base/str_format.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{
namespace
{

// Card positions [begin, begin + count) clipped to the card list.
std::vector<std::int32_t> cardsInRange(const std::vector<std::int32_t>& cards, std::int64_t begin,
                                       std::int64_t count)
{
    const std::int64_t total = static_cast<std::int64_t>(cards.size());
    const std::int64_t from = std::clamp<std::int64_t>(begin, 0, total);
    // Using from as the lower bound keeps the end from falling before the start. With 5 cards,
    // begin 3 and count 4 give positions 3 and 4; begin -2 and count 4 give positions 0 and 1.
    const std::int64_t to = std::clamp<std::int64_t>(begin + std::max<std::int64_t>(count, 0), from, total);
    return std::vector<std::int32_t>(cards.begin() + from, cards.begin() + to);
}

}  // namespace

CCardsSet::CCardsSet(CCardsSet&& other) noexcept
    : m_cards(std::move(other.m_cards)), m_arrangement(other.m_arrangement), m_parts(std::move(other.m_parts))
{
    other.m_cards.clear();
    other.m_parts.clear();
}

CCardsSet& CCardsSet::operator=(CCardsSet&& other) noexcept
{
    // On a self-move the clears below would empty the very lists that should be kept.
    if (this != &other)
    {
        m_cards = std::move(other.m_cards);
        m_parts = std::move(other.m_parts);
        m_arrangement = other.m_arrangement;
        // A vector that was moved from by assignment is valid but its content is unspecified, so
        // the clear is what makes it empty.
        other.m_cards.clear();
        other.m_parts.clear();
    }
    return *this;
}

// The same at every protocol version. Counts say at most 255; a longer list sends its first 255.
template <class Self, class Walker>
void CCardsSet::walk(Self& self, Walker& w)
{
    w.list(ECountKind::u8, self.m_cards, [](auto& walker, auto& code) { walker.chr(code); });
    w.list(ECountKind::u8, self.m_parts, [](auto& walker, auto& size) { walker.u8(size); });
}

void CCardsSet::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

// The walk does not visit m_arrangement, so a set that is read into keeps the arrangement it had.
void CCardsSet::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCardsSet::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

zad::base::CStringUtf8 CCardsSet::toString(std::uint32_t) const
{
    zad::base::CStringUtf8 text("CCardsSet( ");
    text += cardsSetText(*this, false);
    text.append(")");
    return text;
}

void CCardsSet::assign(const std::vector<std::int32_t>& cards)
{
    m_parts.clear();
    // cards() hands out a reference to m_cards, so a caller can pass the set's own list; then just
    // the parts go.
    if (&cards != &m_cards)
        m_cards = cards;
}

void CCardsSet::clear()
{
    m_cards.clear();
    m_parts.clear();
}

void CCardsSet::appendCards(const std::vector<std::int32_t>& cards)
{
    if (&cards == &m_cards)
    {
        // A vector may not insert a range of its own elements: growing can reallocate and leave
        // the source iterators dangling. The copy avoids that.
        const std::vector<std::int32_t> copy(cards);
        m_cards.insert(m_cards.end(), copy.begin(), copy.end());
        return;
    }
    m_cards.insert(m_cards.end(), cards.begin(), cards.end());
}

// Cards are added or dropped at the end and fill is used for added ones alone. Part sizes stay, so
// after shrinking they can sum past the cards.
void CCardsSet::resize(std::size_t count, std::int32_t fill)
{
    m_cards.resize(count, fill);
}

bool CCardsSet::contains(std::int32_t code) const
{
    return std::find(m_cards.begin(), m_cards.end(), code) != m_cards.end();
}

std::vector<std::int32_t> CCardsSet::knownCards() const
{
    std::vector<std::int32_t> known;
    for (std::int32_t code : m_cards)
    {
        if (code != -1)
            known.push_back(code);
    }
    return known;
}

void CCardsSet::addPart(std::int32_t size)
{
    m_parts.push_back(size);
}

std::int32_t CCardsSet::partSize(std::size_t index) const
{
    return m_parts.at(index);
}

// Gives 0 for a part that does not exist, which lets cardsSetText print three rows for a set with
// fewer parts.
std::int32_t CCardsSet::partSizeOrZero(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_parts.size()))
        return 0;
    return m_parts[static_cast<std::size_t>(index)];
}

std::int32_t CCardsSet::arrangedCount() const
{
    // Parts after the third do not count: sizes 3, 5, 5, 2 give 13, and restCards then starts at
    // position 13.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < m_parts.size() && i < 3; ++i)
        sum += m_parts[i];
    // Three sizes of at most 32 bits each cannot leave this range by much; keep it in int32.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::vector<std::int32_t> CCardsSet::partCards(std::size_t index) const
{
    if (index >= m_parts.size())
        return {};
    // With sizes 3, 5, 5, part 1 starts at 3 and covers positions 3 to 7.
    std::int64_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start += m_parts[i];
    return cardsInRange(m_cards, start, m_parts[index]);
}

std::vector<std::int32_t> CCardsSet::restCards() const
{
    const std::int64_t start = arrangedCount();
    // If the sizes sum past the cards, the count is negative and is taken as 0, so the result is
    // empty.
    return cardsInRange(m_cards, start, static_cast<std::int64_t>(m_cards.size()) - start);
}

// Decides whether cardsSetText prints rows: sizes 0, 0, 0 do not qualify, and neither do four or
// more parts.
bool CCardsSet::hasParts() const
{
    if (m_parts.empty() || m_parts.size() > 3)
        return false;
    std::int64_t sum = 0;
    for (std::int32_t size : m_parts)
        sum += size;
    return sum != 0;
}

std::size_t CCardsSet::removeAt(std::size_t position)
{
    if (position >= m_cards.size())
        throw std::out_of_range("CCardsSet::removeAt: position out of range");
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(position));
    // The sum is the end of part i, and the first end beyond the position marks the part holding
    // the card. With sizes 3, 5, 5 and position 4 the sums run 3, 8, so part 1 shrinks to 4 and 1
    // is returned.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
    {
        sum += m_parts[i];
        if (sum > static_cast<std::int64_t>(position))
        {
            --m_parts[i];
            return i;
        }
    }
    return m_parts.size();
}

// Pads with empty parts or drops those after the third; no card moves.
void CCardsSet::makeThreeParts()
{
    if (m_parts.size() != 3)
        m_parts.resize(3, 0);
}

void CCardsSet::moveCardToPart(std::size_t position, std::size_t part)
{
    if (part > 2)
        throw std::out_of_range("CCardsSet::moveCardToPart: part out of range");
    m_arrangement = kArrangementByCard;
    makeThreeParts();
    // The card is copied before removeAt erases it, and at() rejects a bad position before any
    // card has moved.
    const std::int32_t card = m_cards.at(position);
    removeAt(position);
    // Summed after the removal, because that may have shrunk a part at or before the target. With
    // sizes 3, 5, 5, moving card 0 to part 1 leaves 2, 5, 5, inserts at 7 and ends with 2, 6, 5.
    std::int64_t insertAt = 0;
    for (std::size_t i = 0; i <= part; ++i)
        insertAt += m_parts[i];
    insertAt = std::clamp<std::int64_t>(insertAt, 0, static_cast<std::int64_t>(m_cards.size()));
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(insertAt), card);
    // Raised last: counted earlier, the new card would push insertAt one place too far.
    ++m_parts[part];
}

// Moves no card and leaves the other sizes alone, so later parts shift: with 3, 5, 5, setting part
// 0 to 4 makes part 1 start at position 4.
void CCardsSet::setPartSize(std::size_t part, std::int32_t size)
{
    if (part > 2)
        throw std::out_of_range("CCardsSet::setPartSize: part out of range");
    m_arrangement = kArrangementByCard;
    makeThreeParts();
    m_parts[part] = size;
}

// For cards A B C D, the indexes 2, 0, -1, 1 give the order C A B D with sizes 2, 1, 1; D was not
// listed and forms the last part.
void CCardsSet::splitByIndexes(const std::vector<std::int32_t>& indexes)
{
    m_arrangement = kArrangementByIndexes;
    m_parts.clear();
    // The loop counts into m_parts.back(), so one part has to exist before the first index.
    m_parts.push_back(0);

    // The new order is gathered apart from m_cards, so each index refers to the old positions
    // throughout.
    const std::size_t count = m_cards.size();
    std::vector<std::int32_t> arranged;
    std::vector<bool> used(count, false);
    for (std::size_t place = 0; place < indexes.size(); ++place)
    {
        const std::int32_t index = indexes[place];
        if (index < 0)
        {
            m_parts.push_back(0);
            continue;
        }
        if (static_cast<std::size_t>(index) >= count)
        {
            throw zad::base::ELogicError(zad::base::strFormat<unsigned, int, unsigned>(
                "Card index [%1]=%2 is out of range %3", static_cast<unsigned>(place), index,
                static_cast<unsigned>(count)));
        }
        arranged.push_back(m_cards[static_cast<std::size_t>(index)]);
        used[static_cast<std::size_t>(index)] = true;
        ++m_parts.back();
    }

    if (std::find(used.begin(), used.end(), false) != used.end())
    {
        // A negative entry at the end has already opened an empty part, which is then used for the
        // unlisted cards.
        if (m_parts.back() != 0)
            m_parts.push_back(0);
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!used[i])
            {
                arranged.push_back(m_cards[i]);
                ++m_parts.back();
            }
        }
    }

    // Leading, trailing or repeated negative entries leave empty parts: with two cards, -1, 0, -1,
    // -1, 1 gives 0, 1, 0, 1, reduced here to 1, 1.
    m_parts.erase(std::remove(m_parts.begin(), m_parts.end(), 0), m_parts.end());

    // Each position has been placed at least once by now, so a differing size means a repeated
    // index: with three cards, 0, 0 gathers four.
    if (arranged.size() != count)
        throw zad::base::ELogicError("Cards sizes after split not equals");
    m_cards = std::move(arranged);
}

}  // namespace Poker
