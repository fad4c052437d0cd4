#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A player at a table who takes part in a jackpot draw (the servers' jackpot messages). Always
// 8 bytes on the wire.
class CJackpotCandidateInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CJackpotCandidateInfo( playerId=1, tableId=2 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    std::uint32_t m_tableId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
