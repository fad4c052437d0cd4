#include "protocol/records/club_info.h"

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kJackpotSince = 189;
constexpr std::uint32_t kTournamentSumSince = 198;
constexpr std::uint32_t kWeekOnTableSince = 209;
constexpr std::uint32_t kAgentTypeSince = 247;

// An amount that the peer's version does not carry: left out on the wire, 0 after a read.
template <class Self, class Walker>
void gatedAmount(Self& amount, Walker& w, std::uint32_t since)
{
    if (w.since(since))
        w.i64c(amount);
    else
        w.oldPeer(amount, 0);
}

void put(CStringUtf8& text, const char* label, std::uint32_t value)
{
    text.append(label);
    text << value;
}

void put(CStringUtf8& text, const char* label, std::int64_t value)
{
    text.append(label);
    text << value;
}

void put(CStringUtf8& text, const char* label, double value)
{
    text.append(label);
    text += CStringUtf8::fromDouble(value);
}

void put(CStringUtf8& text, const char* label, bool value)
{
    text.append(label);
    appendBool10(text, value);
}

void put(CStringUtf8& text, const char* label, const CStringUtf8& value)
{
    text.append(label);
    text += value;
}

// A letter code as the decimal number of its byte ('X' prints 88).
void putClubLetter(CStringUtf8& text, const char* label, std::uint8_t value)
{
    text.append(label);
    text << static_cast<std::uint32_t>(value);
}

}  // namespace

void writeMoneyBalances(COutStream& out, const CMoneyBalances& balances)
{
    CRecordWriter w(out);
    walkMoneyBalances(balances, w);
}

void readMoneyBalances(CInStream& in, CMoneyBalances& balances)
{
    CRecordReader r(in);
    walkMoneyBalances(balances, r);
}

std::uint32_t moneyBalancesSize(const CMoneyBalances& balances, std::uint32_t version)
{
    CRecordSizer s(version);
    walkMoneyBalances(balances, s);
    return s.total();
}

void appendMoneyBalances(CStringUtf8& text, const char* label, const CMoneyBalances& balances)
{
    put(text, label, static_cast<std::uint32_t>(balances.size()));
    if (balances.empty())
        return;
    text.append("\n");
    std::uint32_t position = 0;
    for (const auto& balance : balances)
    {
        put(text, "[", position++);
        text.append("] (");
        appendConverterKey(text, ::MoneyType, balance.first);
        text.append(", ");
        text += formatMoney(balance.second, balance.first, true, true, false, '_');
        text.append(")\n");
    }
}

template <class Self, class Walker>
void CClubInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_name);
    w.str(self.m_createdStamp);
    w.u32(self.m_groupActivityId);
    w.u32(self.m_ownerPlayerId);
    w.u32(self.m_clubPlayerId);
    w.f64(self.m_tableBuyinCommission);
    w.f64(self.m_tournamentBuyinCommission);
    w.f64(self.m_transferCommission);
    w.boolean(self.m_archived);
    w.u32(self.m_searchId);
    w.u32(self.m_numberOfClubMembers);
    w.u32(self.m_numberOfClubTables);
    w.u32(self.m_numberOfClubAndUnionTables);
    w.u32(self.m_numberOfClubTournaments);
    w.u32(self.m_numberOfClubAndUnionTournaments);
    w.u32(self.m_avatarId);
    w.str(self.m_ownerNick);
    w.u32(self.m_maxTablesPerClub);
    w.u32(self.m_maxTournamentsPerClub);
    w.str(self.m_lastPlayerActivity);
    w.u8(self.m_playerRole);
    if (w.since(kAgentTypeSince))
        w.u8(self.m_playerAgentType);
    else
        w.oldPeer(self.m_playerAgentType, kNone);
    w.u32(self.m_unionId);
    w.boolean(self.m_levelIsOn);
    w.u32(self.m_level);
    w.str(self.m_levelExpirationDate);

    w.i64c(self.m_unionSumToTable);
    w.i64c(self.m_unionSumCommission);
    w.i64c(self.m_unionSumFromTable);
    w.i64c(self.m_unionSumRake);
    w.u32(self.m_unionSumGames);
    w.u32(self.m_unionSumHands);
    w.i64c(self.m_unionSumInsurance);
    gatedAmount(self.m_unionSumJackpot, w, kJackpotSince);
    gatedAmount(self.m_unionSumJackpotFee, w, kJackpotSince);
    w.i64c(self.m_unionTrnClubEarnings);

    w.i64c(self.m_unionWeekSumToTable);
    w.i64c(self.m_unionWeekSumCommission);
    w.i64c(self.m_unionWeekSumFromTable);
    w.i64c(self.m_unionWeekSumRake);
    w.u32(self.m_unionWeekSumGames);
    w.u32(self.m_unionWeekSumHands);
    w.i64c(self.m_unionWeekSumInsurance);
    gatedAmount(self.m_unionWeekSumJackpot, w, kJackpotSince);
    gatedAmount(self.m_unionWeekSumJackpotFee, w, kJackpotSince);
    w.i64c(self.m_unionWeekTrnClubEarnings);
    w.str(self.m_unionWeekSumCheckStamp);

    w.i64c(self.m_unionLastWeekSumToTable);
    w.i64c(self.m_unionLastWeekSumCommission);
    w.i64c(self.m_unionLastWeekSumFromTable);
    w.i64c(self.m_unionLastWeekSumRake);
    w.u32(self.m_unionLastWeekSumGames);
    w.u32(self.m_unionLastWeekSumHands);
    w.i64c(self.m_unionLastWeekSumInsurance);
    gatedAmount(self.m_unionLastWeekSumJackpot, w, kJackpotSince);
    gatedAmount(self.m_unionLastWeekSumJackpotFee, w, kJackpotSince);
    w.i64c(self.m_unionLastWeekTrnClubEarnings);
    w.str(self.m_unionLastWeekSumCheckStamp);

    w.i64c(self.m_sumOnTable);
    gatedAmount(self.m_sumInTournament, w, kTournamentSumSince);
    gatedAmount(self.m_weekSumOnTable, w, kWeekOnTableSince);
    gatedAmount(self.m_lastWeekSumOnTable, w, kWeekOnTableSince);

    walkMoneyBalances(self.m_balanceList, w);
    walkMoneyBalances(self.m_unionBalanceList, w);
    walkMoneyBalances(self.m_playerBalanceList, w);
}

void CClubInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CClubInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CClubInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CClubInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(2048);
    text.append("ClubInfo( ");
    put(text, "id=", m_id);
    put(text, ", name=", m_name);
    put(text, ", createdStamp=", m_createdStamp);
    put(text, ", groupActivityId=", m_groupActivityId);
    put(text, ", ownerPlayerId=", m_ownerPlayerId);
    put(text, ", clubPlayerId=", m_clubPlayerId);
    put(text, ", tableBuyinCommission=", m_tableBuyinCommission);
    put(text, ", tournamentBuyinCommission=", m_tournamentBuyinCommission);
    put(text, ", transferCommission=", m_transferCommission);
    put(text, ", archived=", m_archived);
    put(text, ", searchId=", m_searchId);
    put(text, ", numberOfClubMembers=", m_numberOfClubMembers);
    put(text, ", numberOfClubTables=", m_numberOfClubTables);
    put(text, ", numberOfClubAndUnionTables=", m_numberOfClubAndUnionTables);
    put(text, ", numberOfClubTournaments=", m_numberOfClubTournaments);
    put(text, ", numberOfClubAndUnionTournaments=", m_numberOfClubAndUnionTournaments);
    put(text, ", avatarId=", m_avatarId);
    put(text, ", ownerNick=", m_ownerNick);
    put(text, ", maxTablesPerClub=", m_maxTablesPerClub);
    put(text, ", maxTournamentsPerClub=", m_maxTournamentsPerClub);
    put(text, ", lastPlayerActivity=", m_lastPlayerActivity);
    putClubLetter(text, ", playerRole=", m_playerRole);
    if (version >= kAgentTypeSince)
        putClubLetter(text, ", playerAgentType=", m_playerAgentType);
    put(text, ", unionId=", m_unionId);
    put(text, ", levelIsOn=", m_levelIsOn);
    put(text, ", level=", m_level);
    put(text, ", levelExpirationDate=", m_levelExpirationDate);

    put(text, ", unionSumToTable=", m_unionSumToTable);
    put(text, ", unionSumCommission=", m_unionSumCommission);
    put(text, ", unionSumFromTable=", m_unionSumFromTable);
    put(text, ", unionSumRake=", m_unionSumRake);
    put(text, ", unionSumGames=", m_unionSumGames);
    put(text, ", unionSumHands=", m_unionSumHands);
    put(text, ", unionSumInsurance=", m_unionSumInsurance);
    put(text, ", unionSumJackpot=", m_unionSumJackpot);
    put(text, ", unionSumJackpotFee=", m_unionSumJackpotFee);
    put(text, ", unionTrnClubEarnings=", m_unionTrnClubEarnings);

    put(text, ", unionWeekSumToTable=", m_unionWeekSumToTable);
    put(text, ", unionWeekSumCommission=", m_unionWeekSumCommission);
    put(text, ", unionWeekSumFromTable=", m_unionWeekSumFromTable);
    put(text, ", unionWeekSumRake=", m_unionWeekSumRake);
    put(text, ", unionWeekSumGames=", m_unionWeekSumGames);
    put(text, ", unionWeekSumHands=", m_unionWeekSumHands);
    put(text, ", unionWeekSumInsurance=", m_unionWeekSumInsurance);
    put(text, ", unionWeekSumJackpot=", m_unionWeekSumJackpot);
    put(text, ", unionWeekSumJackpotFee=", m_unionWeekSumJackpotFee);
    put(text, ", unionWeekTrnClubEarnings=", m_unionWeekTrnClubEarnings);
    put(text, ", unionWeekSumCheckStamp=", m_unionWeekSumCheckStamp);

    put(text, ", unionLastWeekSumToTable=", m_unionLastWeekSumToTable);
    put(text, ", unionLastWeekSumCommission=", m_unionLastWeekSumCommission);
    put(text, ", unionLastWeekSumFromTable=", m_unionLastWeekSumFromTable);
    put(text, ", unionLastWeekSumRake=", m_unionLastWeekSumRake);
    put(text, ", unionLastWeekSumGames=", m_unionLastWeekSumGames);
    put(text, ", unionLastWeekSumHands=", m_unionLastWeekSumHands);
    put(text, ", unionLastWeekSumInsurance=", m_unionLastWeekSumInsurance);
    put(text, ", unionLastWeekSumJackpot=", m_unionLastWeekSumJackpot);
    put(text, ", unionLastWeekSumJackpotFee=", m_unionLastWeekSumJackpotFee);
    put(text, ", unionLastWeekTrnClubEarnings=", m_unionLastWeekTrnClubEarnings);
    put(text, ", unionLastWeekSumCheckStamp=", m_unionLastWeekSumCheckStamp);

    put(text, ", sumOnTable=", m_sumOnTable);
    if (version >= kTournamentSumSince)
        put(text, ", sumInTournament=", m_sumInTournament);
    if (version >= kWeekOnTableSince)
    {
        put(text, ", weekSumOnTable=", m_weekSumOnTable);
        put(text, ", lastWeekSumOnTable=", m_lastWeekSumOnTable);
    }

    appendMoneyBalances(text, ", balanceListSize=", m_balanceList);
    appendMoneyBalances(text, ", unionBalanceListSize=", m_unionBalanceList);
    appendMoneyBalances(text, ", playerBalanceListSize=", m_playerBalanceList);
    text.append(" )");
    return text;
}

}  // namespace Poker
