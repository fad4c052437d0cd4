/*
 * Runs one fixed field sequence through a writer, a reader or a sizer, so the bytes sent, the
 * bytes taken and the announced size follow the same list.
 */
#include "protocol/records/referal_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// Self is deduced as const from write and size and as non-const from read, so one body serves both
// directions. The order of the calls is the wire order.
template <class Self, class Walker>
void CReferalInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_rrplr);
    w.u32(self.m_rlplr);
    w.u32(self.m_iplr);
    w.str(self.m_rrplrn);
    w.str(self.m_rlplnr);
}

void CReferalInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CReferalInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CReferalInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CReferalInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CReferalInfo( ");
    // fieldsToString is virtual, so a derived class can change the fields shown and keep this
    // frame.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CReferalInfo::fieldsToString() const
{
    CStringUtf8 text(96);
    text.append("rrplr=");
    text << m_rrplr;
    text.append(", rlplr=");
    text << m_rlplr;
    text.append(", rrplrn=");
    text += m_rrplrn;
    text.append(", rlplnr=");
    text += m_rlplnr;
    text.append(", iplr=");
    text << m_iplr;
    return text;
}

}  // namespace Poker
