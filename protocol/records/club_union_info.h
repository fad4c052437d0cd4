#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/club_info.h"

namespace Poker
{

// One union of private clubs (ClubUnionUpdate, clubUnionList): its identity and owning club,
// permission and role settings, commission parts, jackpot settings and amounts, and its
// balances per money type. No field depends on the protocol version.
class CClubUnionInfo : public ISerializable
{
public:
    static constexpr std::uint8_t kNone = 'X';

    void write(COutStream& out) const override;
    // Every member is overwritten; a money type that comes twice keeps the later amount.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubUnionInfo( id=..., ..., balanceListSize=N" then the balances, " )"; letters print as
    // the number of their byte.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_name;
    zad::base::CStringUtf8 m_createdStamp{"0000-00-00 00:00:00"};
    std::uint32_t m_unionOwnerClubId = 0;
    std::uint8_t m_gamePermissionSchema = 'U';
    bool m_archived = false;
    std::uint32_t m_searchId = 0;
    std::uint32_t m_maxClubsPerUnion = 0;
    double m_tableCreationComissionPart = 0.0;
    double m_tournamentCreationComissionPart = 0.0;
    std::uint32_t m_groupActivityId = 0;
    std::uint32_t m_unionPlayerId = 0;
    std::uint8_t m_maxRoleForUnionMembers = kNone;
    std::uint8_t m_allowClubPurchaseChipsInUnion = kNone;
    std::uint8_t m_allowTransferFromUnionToClub = kNone;
    bool m_useSeparateJackpotBank = false;
    std::int64_t m_badBeatJackpot = 0;
    std::int64_t m_brenmoorBoardJackpot = 0;
    std::int64_t m_smartJackpot = 0;
    std::int64_t m_badBeatBrenmoorBoardJackpot = 0;
    bool m_jackpotAutoTopUp = false;
    CMoneyBalances m_balanceList;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
