#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One account transaction as reported to a listener (TransactionsNotificationCallback). No
// field depends on the protocol version.
class CTransactionNotificationInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTransactionNotificationInfo( transactionType=... paramTournamentId=...)": keys separated
    // by single spaces.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t m_transactionType = 0;
    std::int32_t m_transactionSubType = 0;
    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_externalId;
    zad::base::CStringUtf8 m_externalSystemCode;
    std::int64_t m_amount = 0;
    zad::base::CStringUtf8 m_createdStamp;
    std::uint32_t m_paramTableId = 0;
    std::uint32_t m_paramTournamentId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
