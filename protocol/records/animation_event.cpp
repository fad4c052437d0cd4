/*
 * Puts one animation step on the wire and into log text. The walk serves writer, reader and sizer
 * alike, and which optional texts it handles hangs on the event type, which it therefore handles
 * first; the log text makes the same choices. The two marker tests at the end read a mnemonic
 * field as a flag.
 */
#include "protocol/records/animation_event.h"

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Wire form and log text both ask this, so a type added here changes the bytes exchanged.
bool CAnimationEvent::hasMnemonics(std::int32_t type) noexcept
{
    return type == kPotToPlayer || type == kPlayerAction || type == kPlayerWin || type == kPotToCash;
}

template <class Self, class Walker>
void CAnimationEvent::walk(Self& self, Walker& w)
{
    w.chr(self.m_type);
    w.chr(self.m_action);
    w.i64c(self.m_funds);
    // Peers before 197 don't carry this field, so the version has to agree on both sides or
    // everything after it shifts.
    if (w.since(kExtraFundsSince))
        w.i64c(self.m_extraFunds);
    else
        w.oldPeer(self.m_extraFunds, 0);
    w.u8(self.m_seatIdx);
    if (hasMnemonics(self.m_type))
    {
        w.str(self.m_highCMnemoU);
        w.str(self.m_lowCMnemoU);
        w.str(self.m_highCMnemoL);
        w.str(self.m_lowCMnemoL);
    }
    // The message itself travels, so that a copy made through the wire keeps it.
    if (self.m_type == kTableMessage)
        w.str(self.m_tableMessage);
}

void CAnimationEvent::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CAnimationEvent::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CAnimationEvent::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CAnimationEvent::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CAnimationEvent( type=");
    appendConverterKey(text, ::AnimationType, m_type);
    text.append(", action=");
    text << m_action;
    text.append(", funds=");
    text << m_funds;
    if (version >= kExtraFundsSince)
    {
        text.append(", extraFunds=");
        text << m_extraFunds;
    }
    text.append(", seatIdx=");
    text << m_seatIdx;
    if (hasMnemonics(m_type))
    {
        text.append(" highCMnemoU=");
        text += m_highCMnemoU;
        text.append(" lowCMnemoU=");
        text += m_lowCMnemoU;
        text.append(" highCMnemoL=");
        text += m_highCMnemoL;
        text.append(" lowCMnemoL=");
        text += m_lowCMnemoL;
    }
    else
    {
        text.append(" highCMnemo= lowCMnemo=");
    }
    text.append(" tableMessage=");
    if (m_type == kTableMessage)
    {
        text.append("/");
        text += m_tableMessage;
    }
    text.append(" )");
    return text;
}

bool CAnimationEvent::isUncalledBet() const
{
    // The type is checked too, because read leaves old mnemonics in place for types without them:
    // a reused event could still hold "UB" from an earlier step. A player win marked "UB" doesn't
    // count.
    return (m_type == kPotToPlayer || m_type == kPotToCash) && m_highCMnemoU == "UB";
}

bool CAnimationEvent::isTimeOutAction() const
{
    return m_type == kPlayerAction && m_highCMnemoU == "TO";
}

}  // namespace Poker
