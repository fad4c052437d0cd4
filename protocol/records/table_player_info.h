#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player of a table as the lobby and the table's player lists show it: nick, money at the
// table, rating, avatar, entries, seat, names and, from 243, stickers. Rows travel in vectors.
class CTablePlayerInfo : public ISerializable
{
public:
    static constexpr std::uint32_t kNotSeated = 255;

    CTablePlayerInfo() = default;
    CTablePlayerInfo(const CTablePlayerInfo&) = default;
    CTablePlayerInfo(CTablePlayerInfo&&) = default;
    CTablePlayerInfo& operator=(const CTablePlayerInfo&) = default;
    CTablePlayerInfo& operator=(CTablePlayerInfo&&) = default;
    ~CTablePlayerInfo() override = default;

    void write(COutStream& out) const override;
    // From a peer older than 243 the stickers are not read and keep what they held; a sticker
    // count adds ids one at a time while the stream holds.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTablePlayerInfo( " + fieldsToString(version) + " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "playerId=..., playerNick=..., ..."; the stickers from 243 on.
    virtual zad::base::CStringUtf8 fieldsToString(std::uint32_t version) const;

    // Whether playerEntryIdx names one of the player's entries.
    bool entryIndexBelowCount() const { return m_playerEntryIdx < m_entryCnt; }

    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::int64_t m_cash = 0;
    std::uint32_t m_playerRate = 0;
    std::uint32_t m_playerAvatar = 0;  // varu
    std::uint32_t m_playerLevel = 0;   // varu
    bool m_pro = false;
    std::int32_t m_proColor = 0xFF0000;  // 0xRRGGBB
    zad::base::CStringUtf8 m_displayName;
    std::uint32_t m_playerCountryId = 0;
    std::uint32_t m_entryCnt = 1;       // u8
    std::uint32_t m_extraEntryIdx = 1;  // u8
    bool m_bounty = false;
    std::int64_t m_bntyKnockoutReward = 0;
    std::uint32_t m_playerEntryIdx = 0;     // u8
    std::int32_t m_entryState = 0;          // char
    std::uint32_t m_leavedEntriesMask = 0;  // u8
    std::uint32_t m_seatIdx = kNotSeated;   // u8
    bool m_isSeatReserved = false;
    zad::base::CStringUtf8 m_playerName;
    zad::base::CStringUtf8 m_playerFamilyName;
    zad::base::CStringUtf8 m_tag2;
    zad::base::CStringUtf8 m_lastPlayerActivity{"0000-00-00 00:00:00"};
    bool m_isRabbitHuntingPurchased = false;
    std::vector<std::uint32_t> m_stickers;  // since 243

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// A table player row with the chat-disabled mark.
class CTablePlayerInfoEx : public CTablePlayerInfo
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // The row's text, then ", chatDisabled=true|false".
    zad::base::CStringUtf8 fieldsToString(std::uint32_t version) const override;

    bool m_chatDisabled = false;
};

// A club table's player row: the player's club role and agent, and the club's money figures
// for that player, with the club balance per money type.
class CClubTablePlayerInfoEx : public CTablePlayerInfoEx
{
public:
    static constexpr std::uint32_t kNoRole = 'X';

    void write(COutStream& out) const override;
    // The balances are emptied and read entry by entry while the stream holds; a money type
    // that comes twice keeps the later amount.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // The Ex text, then the club fields of that version and ", balanceListSize=N" followed, when
    // N is not 0, by a line per balance: "[i] (<money type key>, <amount>)".
    zad::base::CStringUtf8 fieldsToString(std::uint32_t version) const override;

    std::uint32_t m_clubPlayerRole = kNoRole;       // u8, a letter code
    std::uint32_t m_clubPlayerAgentType = kNoRole;  // u8, since 247
    std::uint32_t m_clubAgentPlayerId = 0;
    zad::base::CStringUtf8 m_clubAgentPlayerNick;
    bool m_clubCanApproveMemberRequests = false;
    bool m_clubAccessToAllGames = false;  // since 247
    std::int64_t m_clubSumToTable = 0;
    std::int64_t m_clubSumCommission = 0;
    std::int64_t m_clubSumFromTable = 0;
    std::int64_t m_clubSumRake = 0;
    zad::base::CStringUtf8 m_clubLastLogin{"0000-00-00 00:00:00"};
    std::uint32_t m_clubSumGames = 0;
    std::uint32_t m_clubSumHands = 0;
    std::int64_t m_clubSumResult = 0;        // since 195
    std::int64_t m_clubSumFee = 0;           // since 195
    std::int64_t m_clubSumOnTable = 0;       // since 198
    std::int64_t m_clubSumInTournament = 0;  // since 198
    // Amount per money-type letter.
    std::unordered_map<std::int32_t, std::int64_t> m_balances;

private:
    template <class Self, class Walker>
    static void walkClub(Self& self, Walker& w);
};

}  // namespace Poker
