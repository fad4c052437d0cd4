#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// An ordered list of card codes, optionally cut into consecutive parts (the Chinese-poker rows
// front, middle and back; part 0 is the first cards). Card code: -1 unknown, 0 to 51 rank
// (code >> 2) and suit (code & 3), 52 to 55 the joker. Travels as a record of its own:
// u8 card count, one signed byte per card, u8 part count, one byte per part size.
//
// Part sizes come from the peer and from callers unchecked and may sum past the cards or be
// negative: every operation that turns them into positions keeps to the card list.
class CCardsSet : public ISerializable
{
public:
    // How the parts were last made; not on the wire, not printed.
    enum Arrangement : std::int32_t
    {
        kArrangementNone = 0,
        kArrangementByCard = 1,
        kArrangementByIndexes = 2,
    };

    CCardsSet() = default;
    explicit CCardsSet(const std::vector<std::int32_t>& cards) : m_cards(cards) {}
    CCardsSet(const CCardsSet& other) = default;
    // Takes both lists, leaving the source's empty; copies the arrangement.
    CCardsSet(CCardsSet&& other) noexcept;
    CCardsSet& operator=(const CCardsSet& other) = default;
    CCardsSet& operator=(CCardsSet&& other) noexcept;
    ~CCardsSet() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CCardsSet( " + cardsSetText(*this, false) + ")"; the same at every version.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    const std::vector<std::int32_t>& cards() const { return m_cards; }
    const std::vector<std::int32_t>& parts() const { return m_parts; }
    std::int32_t arrangement() const { return m_arrangement; }
    std::size_t cardCount() const { return m_cards.size(); }

    // Empties the parts, then takes a copy of the codes.
    void assign(const std::vector<std::int32_t>& cards);
    // Empties cards and parts; the arrangement stays.
    void clear();
    void appendCards(const std::vector<std::int32_t>& cards);
    void resize(std::size_t count, std::int32_t fill);
    bool contains(std::int32_t code) const;
    // The codes other than -1, in order.
    std::vector<std::int32_t> knownCards() const;

    void addPart(std::int32_t size);
    std::size_t partCount() const { return m_parts.size(); }
    // Raises std::out_of_range for an index not below partCount().
    std::int32_t partSize(std::size_t index) const;
    std::int32_t partSizeOrZero(std::int32_t index) const;
    // Sum of the sizes of the first three parts.
    std::int32_t arrangedCount() const;
    // The cards of one part (empty for an index not below partCount()).
    std::vector<std::int32_t> partCards(std::size_t index) const;
    // The cards from arrangedCount() to the end.
    std::vector<std::int32_t> restCards() const;
    // 1 to 3 parts whose sizes do not sum to 0.
    bool hasParts() const;

    // Removes the card at the position and shrinks the part that held it; returns that part's
    // index, or partCount() when the card lay in no part. A position not below the card count
    // raises std::out_of_range.
    std::size_t removeAt(std::size_t position);
    // Moves the card at the position to the end of part 0, 1 or 2 (three parts are made first).
    // A position or part index out of range raises std::out_of_range.
    void moveCardToPart(std::size_t position, std::size_t part);
    // Sets the size of part 0, 1 or 2 (three parts are made first); another index raises
    // std::out_of_range.
    void setPartSize(std::size_t part, std::int32_t size);
    // Rebuilds cards and parts from positions; a negative entry starts a new part, unlisted
    // cards end up in a last part of their own. Raises ELogicError
    // "Card index [%1]=%2 is out of range %3" or "Cards sizes after split not equals"; the cards
    // are then unchanged.
    void splitByIndexes(const std::vector<std::int32_t>& indexes);

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
    void makeThreeParts();

    std::vector<std::int32_t> m_cards;
    std::int32_t m_arrangement = kArrangementNone;
    std::vector<std::int32_t> m_parts;
};

}  // namespace Poker
