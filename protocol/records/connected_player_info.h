#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A connected player with the address of the connection (PlayersOnline); the client only
// carries and prints it.
class CConnectedPlayerInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CConnectedPlayerInfo( id=..., nick=..., ip=... )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_nick;
    zad::base::CStringUtf8 m_ip;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
