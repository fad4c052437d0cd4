/*
 * Keeps the two boards, the pot and the rake of a table and turns them into bytes, a byte count or
 * text. One template, walk, fixes the field order; write, read and size each run it with their own
 * walker, so the three cannot drift apart. The money methods check their argument before they
 * touch the pot, which leaves a refused move without effect.
 */
#include "protocol/gamestate/desk.h"

#include "base/exception.h"
#include "protocol/gamestate/gamestate_text.h"
#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;
using zad::base::ELogicError;

namespace Poker
{

namespace
{

// A board's count travels in one byte.
void checkBoardLength(const std::vector<std::int32_t>& board)
{
    // 255 cards still fit the count byte; 256 would wrap to 0 and the reader would take the card
    // bytes for the next fields.
    if (board.size() > 0xFF)
        throw ELogicError("vector size too long");
}

}  // namespace

CDesk::CDesk()
{
    m_board.reserve(5);
    m_secondBoard.reserve(5);
}

template <class Self, class Walker>
void CDesk::walk(Self& self, Walker& w)
{
    // Compiled only for writing and sizing: a count read from one byte cannot exceed 255.
    if constexpr (!Walker::kReading)
        checkBoardLength(self.m_board);
    w.list(ECountKind::u8, self.m_board, [](auto& walker, auto& code) { walker.chr(code); });
    if constexpr (!Walker::kReading)
        checkBoardLength(self.m_secondBoard);
    w.list(ECountKind::u8, self.m_secondBoard, [](auto& walker, auto& code) { walker.chr(code); });
    w.i64c(self.m_pot);
    w.i64c(self.m_rake);
    w.boolean(self.m_rh);
}

void CDesk::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CDesk::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CDesk::size(std::uint32_t version) const
{
    // Sized as written, so a board too long to send raises here as well.
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CDesk::toString(std::uint32_t) const
{
    CStringUtf8 text("CDesk(");
    text += cardsText(m_board);
    text.append(", ");
    text += cardsText(m_secondBoard);
    text.append(" pot = ");
    gamestate::appendMoney(text, m_pot);
    text.append(", rake = ");
    gamestate::appendMoney(text, m_rake);
    text.append(m_rh ? ", rh = 1)" : ", rh = 0)");
    return text;
}

void CDesk::addFundsToPot(std::int64_t funds)
{
    if (funds < 0)
        throw ELogicError("CDesk::addFundsToPot funds < 0");
    m_pot = saturatingAdd(m_pot, funds);
}

std::int64_t CDesk::moveFundsFromPot(std::int64_t funds)
{
    if (funds < 0)
        throw ELogicError("CDesk::moveFundsFromPot funds < 0");
    // With a pot of 150, a request for 150 leaves 0 and returns 150, while 151 raises; callers
    // that may ask for too much must cap the amount first.
    if (funds > m_pot)
        throw ELogicError("CDesk::moveFundsFromPot funds > m_pot");
    m_pot -= funds;
    return funds;
}

void CDesk::addRake(std::int64_t funds)
{
    m_rake = saturatingAdd(m_rake, funds);
}

void CDesk::addBoardCard(std::int32_t code)
{
    // No length check here: an overlong board is refused only when the desk is sized or written.
    m_board.push_back(code);
}

void CDesk::addSecondBoardCard(std::int32_t code)
{
    m_secondBoard.push_back(code);
}

void CDesk::setBoards(const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& secondBoard)
{
    m_board = board;
    m_secondBoard = secondBoard;
}

}  // namespace Poker
