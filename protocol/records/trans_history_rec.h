#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One money transaction of the player's account, a row of Transactions, listed by the
// financial history dialog. Same wire form at every protocol version.
class CTransHistoryRec : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTransHistoryRec( transactionId=..., type=_, ..., ba=<money text>)": a kind from 256 up
    // as a number, below that its low byte as a letter ("\0" for zero, "\xE9" for a byte above
    // 127, negative kinds included).
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_transactionId = 0;
    zad::base::CStringUtf8 m_stamp;
    std::int32_t m_type = '_';  // a MoneyTransactionType letter below 256, a numeric kind from 256
    std::uint32_t m_subType = 0;
    std::int64_t m_amount = 0;
    zad::base::CStringUtf8 m_notes;
    std::int32_t m_moneyType = '_';  // one byte on the wire
    std::int64_t m_bb = 0;
    std::int64_t m_ba = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
