#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The jackpot amounts of one finished game (GameDone's jackpotGameInfo). The client only
// carries it. Same wire form at every protocol version.
class CJackpotGameInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CJackpotGameInfo( tableId=7, gameId=9, jpp=0, jrp=0)"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::uint32_t m_gameId = 0;
    std::int64_t m_jpp = 0;
    std::int64_t m_jrp = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
