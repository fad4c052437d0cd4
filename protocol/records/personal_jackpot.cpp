/*
 * Moves one player's jackpot share through the protocol and prints it. A single walk defines the
 * layout for the writer, the reader and the sizer, while toString uses the shared money formatter
 * and a helper for the letter fields.
 */
#include "protocol/records/personal_jackpot.h"

#include "protocol/records/money_format.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// A letter field: itself, a zero byte as the two characters "\0", a byte above 127 as "\xE9".
void appendJackpotLetter(CStringUtf8& text, char letter)
{
    // Zero needs its own branch to be visible in the text. For the rest, the cast to unsigned char
    // keeps a byte such as 0xE9 at 233 where plain char may be signed and give -23.
    if (letter == '\0')
        text.append("\\0");
    else
        appendCode(text, static_cast<unsigned char>(letter));
}

}  // namespace

// The call order is the wire order and has no version tests, so a field added here changes the
// form for every peer.
template <class Self, class Walker>
void CPersonalJackpot::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    w.u8(self.m_playerEntryIdx);
    w.str(self.m_playerNickOrDisplayName);
    w.i64c(self.m_amount);
    w.u32(self.m_jackpotBankId);
    w.u8(self.m_jackpotType);
    w.u8(self.m_jackpotMoneyType);
    w.u8(self.m_jackpotPlayerType);
    w.str(self.m_combination);
}

void CPersonalJackpot::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CPersonalJackpot::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CPersonalJackpot::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CPersonalJackpot::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CPersonalJackpot");
    text.append("( playerId=");
    text << m_playerId;
    text.append(", playerEntryIdx=");
    text << m_playerEntryIdx;
    text.append(", playerNickOrDisplayName=");
    text += m_playerNickOrDisplayName;
    text.append(", amount=");
    // No currency is named here: -1 is passed as the money type, and '_' as the display type rules
    // out a conversion. The record's own jackpotMoneyType has no influence on this text.
    text += formatMoney(m_amount, -1, true, true, false, '_');
    text.append(", jackpotBankId=");
    text << m_jackpotBankId;
    text.append(", jackpotType=");
    appendJackpotLetter(text, m_jackpotType);
    text.append(", jackpotMoneyType=");
    appendJackpotLetter(text, m_jackpotMoneyType);
    text.append(", jackpotPlayerType=");
    appendJackpotLetter(text, m_jackpotPlayerType);
    text.append(", combination=");
    text += m_combination;
    text.append(" )");
    return text;
}

}  // namespace Poker
