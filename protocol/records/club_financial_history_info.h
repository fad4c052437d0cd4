#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One money movement in a club's history (ClubFinancialHistory's rows): amounts, money and
// transaction kind, transfer option and the three players concerned (from, to, initiator).
// The client only carries and prints it.
class CClubFinancialHistoryInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubFinancialHistoryInfo( transactionStamp=..., ..., initPlayerDisplayName=..." with no
    // closing parenthesis; letters print as converter keys.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    zad::base::CStringUtf8 m_transactionStamp;
    std::int64_t m_amount = 0;
    std::int64_t m_commission = 0;
    std::int32_t m_moneyType = '_';
    std::int32_t m_transactionType = '_';
    std::int32_t m_transactionSubtype = 0;
    char m_transferOption = 'X';
    std::uint32_t m_fromPlayerId = 0;
    zad::base::CStringUtf8 m_fromPlayerNick;
    std::uint32_t m_fromPlayerAvatarId = 0;
    zad::base::CStringUtf8 m_fromPlayerDisplayName;
    std::uint32_t m_toPlayerId = 0;
    zad::base::CStringUtf8 m_toPlayerNick;
    std::uint32_t m_toPlayerAvatarId = 0;
    zad::base::CStringUtf8 m_toPlayerDisplayName;
    std::uint32_t m_initPlayerId = 0;
    zad::base::CStringUtf8 m_initPlayerNick;
    std::uint32_t m_initPlayerAvatarId = 0;
    zad::base::CStringUtf8 m_initPlayerDisplayName;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// One money movement of a club union towards one of its clubs (ClubUnionFinancialHistory's
// rows), with the player who initiated it.
class CClubUnionFinancialHistoryInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CClubUnionFinancialHistoryInfo( transactionStamp=..., initPlayerDisplayName=..." with no
    // closing parenthesis.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    zad::base::CStringUtf8 m_transactionStamp;
    std::int64_t m_amount = 0;
    std::int32_t m_moneyType = '_';
    std::int32_t m_transactionType = '_';
    std::int32_t m_transactionSubtype = 0;
    std::uint32_t m_toClubId = 0;
    zad::base::CStringUtf8 m_toClubName;
    std::uint32_t m_initPlayerId = 0;
    zad::base::CStringUtf8 m_initPlayerNick;
    std::uint32_t m_initPlayerAvatarId = 0;
    zad::base::CStringUtf8 m_initPlayerDisplayName;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
