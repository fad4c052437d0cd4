/*
 * Moves one player's figures under an agent to and from the wire and prints them as text. The same
 * block of figures occurs three times, for the total, the week and the last week, so one helper
 * walks a block and another prints it, and the record's walk and toString call each of them three
 * times. Fields added at later versions follow the blocks behind separate checks, which toString
 * repeats.
 */
#include "protocol/records/club_player_of_agent_info.h"

#include "base/date_time.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{
// Figures is deduced as const for writing and sizing and as plain for reading. A field added here
// appears three times in the record, and without a version check it would shift everything that
// follows for older peers.
template <class Figures, class Walker>
void walkFigures(Figures& f, Walker& w)
{
    w.i64c(f.sumToTable);
    w.i64c(f.sumCommission);
    w.i64c(f.sumFromTable);
    w.i64c(f.sumRake);
    w.u32(f.sumGames);
    w.u32(f.sumHands);
    w.i64c(f.sumInsurance);
    w.i64c(f.sumJackpot);
    w.i64c(f.sumJackpotFee);
    w.i64c(f.trnClubResult);
    w.i64c(f.trnClubFee);
}

// ", <prefix><Name>=<value>" for the eleven figures; the totals have no prefix ("sumToTable"),
// the weeks "week" and "lastWeek" with the name capitalised ("weekSumToTable").
void appendFigures(CStringUtf8& text, const CClubPlayerOfAgentInfo::CFigures& f, const char* prefix)
{
    // An empty prefix selects the lower-case names. With "week" the first label becomes ",
    // weekSumToTable=", with "" it is ", sumToTable=". The prefix must point to a terminated
    // string, as its first character is read at once.
    const bool bare = prefix[0] == '\0';
    const auto name = [&](const char* lower, const char* upper) {
        text.append(", ");
        text.append(prefix);
        text.append(bare ? lower : upper);
        text.append("=");
    };
    name("sumToTable", "SumToTable");
    text << f.sumToTable;
    name("sumCommission", "SumCommission");
    text << f.sumCommission;
    name("sumFromTable", "SumFromTable");
    text << f.sumFromTable;
    name("sumRake", "SumRake");
    text << f.sumRake;
    name("sumGames", "SumGames");
    text << f.sumGames;
    name("sumHands", "SumHands");
    text << f.sumHands;
    name("sumInsurance", "SumInsurance");
    text << f.sumInsurance;
    name("sumJackpot", "SumJackpot");
    text << f.sumJackpot;
    name("sumJackpotFee", "SumJackpotFee");
    text << f.sumJackpotFee;
    name("trnClubResult", "TrnClubResult");
    text << f.trnClubResult;
    name("trnClubFee", "TrnClubFee");
    text << f.trnClubFee;
}
}  // namespace

// Both check stamps start as the zero date instead of an empty text. m_lastLogin and
// m_lastActivity are not set here.
CClubPlayerOfAgentInfo::CClubPlayerOfAgentInfo()
    : m_weekCheckStamp(zad::base::zeroDateTime()), m_lastWeekCheckStamp(zad::base::zeroDateTime())
{
}

template <class Self, class Walker>
void CClubPlayerOfAgentInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_agentPlayerId);
    w.u32(self.m_playerId);
    walkFigures(self.m_total, w);
    walkFigures(self.m_week, w);
    // Each check stamp directly follows the block of its own week, so the blocks are not adjacent
    // on the wire.
    w.str(self.m_weekCheckStamp);
    walkFigures(self.m_lastWeek, w);
    w.str(self.m_lastWeekCheckStamp);
    w.i64c(self.m_sumOnTable);
    // The three version checks stand on their own, and each else branch gives the walker a default
    // for every field its if branch carries. A field missing from the else branch could keep an
    // old value when a record is reused for reading.
    if (w.since(kInTournamentVersion))
        w.i64c(self.m_sumInTournament);
    else
        w.oldPeer(self.m_sumInTournament, 0);
    if (w.since(kLastLoginVersion))
    {
        w.str(self.m_lastLogin);
        w.u32(self.m_lastLoginSessionId);
        w.str(self.m_lastActivity);
    }
    else
    {
        // An older peer's record reads as "not set", unlike a new record's empty texts.
        w.oldPeer(self.m_lastLogin, zad::base::zeroDateTime());
        w.oldPeer(self.m_lastLoginSessionId, 0);
        w.oldPeer(self.m_lastActivity, zad::base::zeroDateTime());
    }
    if (w.since(kWeekOnTableVersion))
    {
        w.i64c(self.m_weekSumOnTable);
        w.i64c(self.m_lastWeekSumOnTable);
    }
    else
    {
        w.oldPeer(self.m_weekSumOnTable, 0);
        w.oldPeer(self.m_lastWeekSumOnTable, 0);
    }
}

void CClubPlayerOfAgentInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubPlayerOfAgentInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubPlayerOfAgentInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubPlayerOfAgentInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(1024);
    text.append("ClubPlayerOfAgentInfo( agentPlayerId=");
    text << m_agentPlayerId;
    text.append(", playerId=");
    text << m_playerId;
    // The empty prefix marks the totals; the calls follow the order in walk, with each stamp after
    // its week.
    appendFigures(text, m_total, "");
    appendFigures(text, m_week, "week");
    text.append(", weekCheckStamp=");
    text += m_weekCheckStamp;
    appendFigures(text, m_lastWeek, "lastWeek");
    text.append(", lastWeekCheckStamp=");
    text += m_lastWeekCheckStamp;
    text.append(", sumOnTable=");
    text << m_sumOnTable;
    if (version >= kInTournamentVersion)
    {
        text.append(", sumInTournament=");
        text << m_sumInTournament;
    }
    if (version >= kLastLoginVersion)
    {
        text.append(", lastLogin=");
        text += m_lastLogin;
        text.append(", lastLoginSessionId=");
        text << m_lastLoginSessionId;
        text.append(", lastActivity=");
        text += m_lastActivity;
    }
    // The last optional group, under the same constant as in walk. For a lower version the text
    // goes straight to the closing parenthesis, even if the two sums are set.
    if (version >= kWeekOnTableVersion)
    {
        text.append(", weekSumOnTable=");
        text << m_weekSumOnTable;
        text.append(", lastWeekSumOnTable=");
        text << m_lastWeekSumOnTable;
    }
    text.append(" )");
    return text;
}

}  // namespace Poker
