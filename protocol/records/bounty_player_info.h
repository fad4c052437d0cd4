#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player of a bounty tournament (bountyPlayersList); the client only carries and prints it.
// Always 12 bytes on the wire.
class CBountyPlayerInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CBountyPlayerInfo( playerId=..., tournamentId=... )": the id travels but is not printed.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_playerId = 0;
    std::uint32_t m_tournamentId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
