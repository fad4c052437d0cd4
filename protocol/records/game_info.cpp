/*
 * Carries one finished game between its fields and the wire, and renders it as one line of text. A
 * single template names the fields in wire order; writing, reading and sizing each run it with
 * their own walker, so the three agree on order and width. Writing also checks the card lists
 * first, and the text is built separately, in an order of its own.
 */
#include "protocol/records/game_info.h"

#include "base/exception.h"
#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// The largest count one unsigned byte can hold: a list of 255 codes is written, one of 256 is
// refused.
constexpr std::size_t kMaxCards = 255;

// Shared by the three walkers; Cards is deduced as const when writing or sizing. A list of two
// codes takes three bytes: the count 2, then one byte for each code.
template <class Walker, class Cards>
void walkCards(Walker& w, Cards& cards)
{
    w.list(ECountKind::u8, cards, [](auto& walker, auto& code) { walker.chr(code); });
}

}  // namespace

// The order of these calls is the wire format. Moving or inserting one changes the layout for the
// peer as well, so both ends have to change together.
template <class Self, class Walker>
void CGameInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.u32(self.m_tabId);
    w.u32(self.m_ffRealTabId);
    w.str(self.m_gameStart);
    w.str(self.m_gameEnd);
    w.i64c(self.m_rake);
    walkCards(w, self.m_cards1);
    walkCards(w, self.m_cards2);
    walkCards(w, self.m_cards3);
    w.chr(self.m_gameType);
    w.chr(self.m_potType);
    // This share and the cap after it travel but do not appear in toString.
    w.f64(self.m_rakePart);
    w.i64c(self.m_rakeCap);
}

void CGameInfo::write(COutStream& out) const
{
    // The count is one byte: a longer list cannot be told to the peer.
    if (m_cards1.size() > kMaxCards || m_cards2.size() > kMaxCards || m_cards3.size() > kMaxCards)
        throw zad::base::ELogicError("vector size too long");
    // Reached only when all three lists fit, so an over-long third list cannot leave the first
    // fields behind in the stream.
    CRecordWriter w(out);
    walk(*this, w);
}

void CGameInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CGameInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CGameInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CGameInfo");
    text.append("( id=");
    text << m_id;
    text.append(", tabId=");
    text << m_tabId;
    text.append(", ffRealTabId=");
    text << m_ffRealTabId;
    text.append(", gameType=");
    // The type letters are printed as converter keys rather than as numbers.
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", potType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", rake=");
    text += formatMoney(m_rake, -1, true, true, false, '_');
    text.append(", ");
    text += cardsText(m_cards1);
    text.append(", ");
    text += cardsText(m_cards2);
    text.append(", ");
    text += cardsText(m_cards3);
    text.append(", [");
    text += m_gameStart;
    text.append(" - ");
    text += m_gameEnd;
    text.append("]");
    text.append(" )");
    return text;
}

}  // namespace Poker
