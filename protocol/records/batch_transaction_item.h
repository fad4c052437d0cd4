#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One item of a batch of account transactions (BatchTransactionRequest), returned with its
// result fields filled in (BatchTransactionResponse). No field depends on the protocol version.
class CBatchTransactionItem : public ISerializable
{
public:
    void write(COutStream& out) const override;
    // A money type byte is sign-extended; invalid UTF-8 in a text raises the string reader's
    // exception, the fields before it keeping their new values.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CBatchTransactionItem( playerId=..., moneyType=80, ...)": the money type as the number
    // of its letter.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    std::int32_t m_moneyType = 'P';
    std::int64_t m_amount = 0;
    std::int32_t m_subtype = 0;
    zad::base::CStringUtf8 m_notes;
    bool m_isReverse = false;
    bool m_isResultSuccess = false;
    zad::base::CStringUtf8 m_resultText;
    std::uint32_t m_resultTransactionId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
