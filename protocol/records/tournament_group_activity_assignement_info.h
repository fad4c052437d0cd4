#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The assignment of a tournament to a group activity (server-to-server tournament cache
// messages that the client only registers). Always 13 bytes on the wire.
class CTournamentGroupActivityAssignementInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentGroupActivityAssignementInfo( id=..., tournamentId=..., groupActivityId=...,
    // archived=0 )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_tournamentId = 0;
    std::uint32_t m_groupActivityId = 0;
    bool m_archived = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
