#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The middle of the table in a client game state: the board (and the second board of a hand
// run twice), the pot and the rake so far. The table window draws it; the game-state steps move
// money through it, and it refuses a move that would make the pot negative.
// Wire form: u8 count and one char per card of each board, i64c pot, i64c rake, bool rh.
class CDesk : public ISerializable
{
public:
    CDesk();

    // Raises ELogicError "vector size too long" for a board of 256 cards or more; the first board
    // is checked before anything is written, the second after the first board's bytes.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CDesk({As Kd 7h}, {} pot = 150, rake = 5, rh = 0)"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Raises ELogicError "CDesk::addFundsToPot funds < 0" for a negative amount.
    void addFundsToPot(std::int64_t funds);
    // Takes the amount out of the pot and returns it. Raises ELogicError
    // "CDesk::moveFundsFromPot funds < 0" or "CDesk::moveFundsFromPot funds > m_pot"; the pot is
    // then unchanged.
    std::int64_t moveFundsFromPot(std::int64_t funds);
    // Unchecked: a negative amount lowers the rake.
    void addRake(std::int64_t funds);
    void addBoardCard(std::int32_t code);
    void addSecondBoardCard(std::int32_t code);

    const std::vector<std::int32_t>& board() const { return m_board; }
    const std::vector<std::int32_t>& secondBoard() const { return m_secondBoard; }
    std::int64_t pot() const { return m_pot; }
    std::int64_t rake() const { return m_rake; }
    // The rabbit-hunting mark of the board.
    bool rh() const { return m_rh; }

    // For the steps that empty the pot or take the boards of the state they lead to.
    void clearPot() { m_pot = 0; }
    void setBoards(const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& secondBoard);

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);

    std::vector<std::int32_t> m_board;
    std::vector<std::int32_t> m_secondBoard;
    std::int64_t m_pot = 0;
    std::int64_t m_rake = 0;
    bool m_rh = false;
};

}  // namespace Poker
