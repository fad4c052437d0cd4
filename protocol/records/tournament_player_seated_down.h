#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player seated at (or taken from) a tournament table (TournamentPlayersSeatedDownCallback
// and the server-to-server seating messages). Always 9 bytes on the wire.
class CTournamentPlayerSeatedDown : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentPlayerSeatedDown( tableId=0 playerId=0 playerEntryIdx=0 )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::uint32_t m_playerId = 0;
    std::uint32_t m_playerEntryIdx = 0;  // u8

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
