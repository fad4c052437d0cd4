#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// Amount per money-type letter ('_' unknown, 'T' tournament chips, the money slots). On the
// wire: a u32 count, then per entry the letter as one byte (read sign-extended) and the amount
// in the compact form, in the map's order.
using CMoneyBalances = std::map<std::int32_t, std::int64_t>;

// The map's wire form. The reader empties the map, then adds entry by entry while the stream
// holds (a received count never reserves memory); a money type that comes twice keeps the
// later amount.
void writeMoneyBalances(COutStream& out, const CMoneyBalances& balances);
void readMoneyBalances(CInStream& in, CMoneyBalances& balances);
std::uint32_t moneyBalancesSize(const CMoneyBalances& balances, std::uint32_t version);

// label + the entry count, then, when there are entries, a line feed and per entry
// "[i] (<money type key>, <money text>)" and a line feed.
void appendMoneyBalances(zad::base::CStringUtf8& text, const char* label, const CMoneyBalances& balances);

// One private club as the lobby shows it to a player (clubsList, clubUnionMembersList): the
// club's identity and owner, commissions, counts and limits, the receiving player's role, its
// union's totals for the whole time, this week and last week, the club's own sums and three
// balance maps.
class CClubInfo : public ISerializable
{
public:
    static constexpr std::uint8_t kNone = 'X';

    void write(COutStream& out) const override;
    // Every member is overwritten; a gated field that the version does not carry is reset
    // (amounts 0, playerAgentType 'X').
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubInfo( id=..., name=..., ... )"; the version decides which gated fields print (the
    // jackpot totals always do).
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_name;
    zad::base::CStringUtf8 m_createdStamp{"0000-00-00 00:00:00"};
    std::uint32_t m_groupActivityId = 0;
    std::uint32_t m_ownerPlayerId = 0;
    std::uint32_t m_clubPlayerId = 0;
    double m_tableBuyinCommission = 0.0;
    double m_tournamentBuyinCommission = 0.0;
    double m_transferCommission = 0.0;
    bool m_archived = false;
    std::uint32_t m_searchId = 0;
    std::uint32_t m_numberOfClubMembers = 0;
    std::uint32_t m_numberOfClubTables = 0;
    std::uint32_t m_numberOfClubAndUnionTables = 0;
    std::uint32_t m_numberOfClubTournaments = 0;
    std::uint32_t m_numberOfClubAndUnionTournaments = 0;
    std::uint32_t m_avatarId = 0;
    zad::base::CStringUtf8 m_ownerNick;
    std::uint32_t m_maxTablesPerClub = 0;
    std::uint32_t m_maxTournamentsPerClub = 0;
    zad::base::CStringUtf8 m_lastPlayerActivity;
    std::uint8_t m_playerRole = kNone;       // letter code
    std::uint8_t m_playerAgentType = kNone;  // letter code, since 247
    std::uint32_t m_unionId = 0;
    bool m_levelIsOn = false;
    std::uint32_t m_level = 0;
    zad::base::CStringUtf8 m_levelExpirationDate;

    // The union's totals: whole time, current week, last week.
    std::int64_t m_unionSumToTable = 0;
    std::int64_t m_unionSumCommission = 0;
    std::int64_t m_unionSumFromTable = 0;
    std::int64_t m_unionSumRake = 0;
    std::uint32_t m_unionSumGames = 0;
    std::uint32_t m_unionSumHands = 0;
    std::int64_t m_unionSumInsurance = 0;
    std::int64_t m_unionSumJackpot = 0;     // since 189
    std::int64_t m_unionSumJackpotFee = 0;  // since 189
    std::int64_t m_unionTrnClubEarnings = 0;

    std::int64_t m_unionWeekSumToTable = 0;
    std::int64_t m_unionWeekSumCommission = 0;
    std::int64_t m_unionWeekSumFromTable = 0;
    std::int64_t m_unionWeekSumRake = 0;
    std::uint32_t m_unionWeekSumGames = 0;
    std::uint32_t m_unionWeekSumHands = 0;
    std::int64_t m_unionWeekSumInsurance = 0;
    std::int64_t m_unionWeekSumJackpot = 0;     // since 189
    std::int64_t m_unionWeekSumJackpotFee = 0;  // since 189
    std::int64_t m_unionWeekTrnClubEarnings = 0;
    zad::base::CStringUtf8 m_unionWeekSumCheckStamp{"0000-00-00 00:00:00"};

    std::int64_t m_unionLastWeekSumToTable = 0;
    std::int64_t m_unionLastWeekSumCommission = 0;
    std::int64_t m_unionLastWeekSumFromTable = 0;
    std::int64_t m_unionLastWeekSumRake = 0;
    std::uint32_t m_unionLastWeekSumGames = 0;
    std::uint32_t m_unionLastWeekSumHands = 0;
    std::int64_t m_unionLastWeekSumInsurance = 0;
    std::int64_t m_unionLastWeekSumJackpot = 0;     // since 189
    std::int64_t m_unionLastWeekSumJackpotFee = 0;  // since 189
    std::int64_t m_unionLastWeekTrnClubEarnings = 0;
    zad::base::CStringUtf8 m_unionLastWeekSumCheckStamp{"0000-00-00 00:00:00"};

    std::int64_t m_sumOnTable = 0;
    std::int64_t m_sumInTournament = 0;     // since 198
    std::int64_t m_weekSumOnTable = 0;      // since 209
    std::int64_t m_lastWeekSumOnTable = 0;  // since 209

    CMoneyBalances m_balanceList;
    CMoneyBalances m_unionBalanceList;
    CMoneyBalances m_playerBalanceList;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
