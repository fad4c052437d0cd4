#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The short description of a player (PlayerInfoLightList): id, avatar, nickname. The real-money
// transfer confirmation names the receiving player by it.
class CPlayerInfoLight : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerInfoLight( id=..., avatar=..., nick=... )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_avatar = 0;  // varint
    zad::base::CStringUtf8 m_nick;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
