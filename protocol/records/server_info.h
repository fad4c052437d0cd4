#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One game server of the room: where it listens (and, from 246, its WebSocket address),
// whether it is shutting down, and the game types it runs. The data model picks servers by
// game type from the list.
class CServerInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    // gameTypes: the old list is emptied, then letters are added one at a time while the
    // stream holds (a received count never reserves memory).
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CServerInfo( id=..., terminating=no, ..., gameTypes=<key>,<key> )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Whether the server runs that game type letter.
    bool hasGameType(std::int32_t gameType) const;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_slot;
    bool m_terminating = false;
    bool m_isAppServer = false;
    std::uint32_t m_upTime = 0;
    zad::base::CStringUtf8 m_host;
    std::uint32_t m_port = 0;
    zad::base::CStringUtf8 m_wsURI;  // since 246
    std::vector<std::int32_t> m_gameTypes;  // letters, in the order received

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
