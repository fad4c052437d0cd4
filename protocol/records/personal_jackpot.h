#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player's share of an awarded jackpot (JackpotAwarded and the servers' jackpot messages):
// the player, the amount, the bank, three letters and the winning combination. The client only
// carries it. Same wire form at every protocol version.
class CPersonalJackpot : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPersonalJackpot( playerId=..., amount=<money text>, ..., jackpotType=_, ... )": a zero
    // letter prints "\0", a byte above 127 an escape such as "\xE9".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    std::uint32_t m_playerEntryIdx = 0;  // one byte on the wire
    zad::base::CStringUtf8 m_playerNickOrDisplayName;
    std::int64_t m_amount = 0;
    std::uint32_t m_jackpotBankId = 0;
    char m_jackpotType = '_';
    char m_jackpotMoneyType = '_';
    char m_jackpotPlayerType = '_';
    zad::base::CStringUtf8 m_combination;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
