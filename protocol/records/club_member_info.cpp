#include "protocol/records/club_member_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kTotalsSince = 193;
constexpr std::uint32_t kNetSince = 195;

// The table sums travel to peers of versions 193 and 194 only.
bool carriesTableSums(std::uint32_t version)
{
    return version >= kTotalsSince && version < kNetSince;
}

}  // namespace

template <class Self, class Walker>
void CClubMemberInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_playerId);
    if (w.since(kTotalsSince))
    {
        w.u32(self.m_totalGames);
        w.u32(self.m_totalHands);
        w.i64c(self.m_totalRake);
    }
    else
    {
        w.oldPeer(self.m_totalGames, 0);
        w.oldPeer(self.m_totalHands, 0);
        w.oldPeer(self.m_totalRake, 0);
    }
    if (carriesTableSums(w.version()))
    {
        w.i64c(self.m_totalSumFromTable);
        w.i64c(self.m_totalSumToTable);
    }
    if (w.since(kNetSince))
    {
        w.i64c(self.m_totalSumResult);
        w.i64c(self.m_totalFee);
    }
    else
    {
        w.oldPeer(self.m_totalSumResult, 0);
        w.oldPeer(self.m_totalFee, 0);
    }
}

void CClubMemberInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubMemberInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubMemberInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubMemberInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("ClubMemberInfo( ");
    text.append("playerId=");
    text << m_playerId;
    if (version >= kTotalsSince)
    {
        text.append("totalGames=");
        text << m_totalGames;
        text.append("totalHands=");
        text << m_totalHands;
        text.append("totalRake=");
        text << m_totalRake;
        if (carriesTableSums(version))
        {
            text.append("totalSumFromTable=");
            text << m_totalSumFromTable;
            text.append("totalSumToTable=");
            text << m_totalSumToTable;
        }
    }
    if (version >= kNetSince)
    {
        text.append("totalSumResult=");
        text << m_totalSumResult;
        text.append("totalFee=");
        text << m_totalFee;
    }
    text.append(" )");
    return text;
}

}  // namespace Poker
