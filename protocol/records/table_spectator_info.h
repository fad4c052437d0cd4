#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One spectator of a table: the player, avatar, names and last visit (TableSpectators,
// TableSpectatorNotify). Same wire form at every protocol version.
class CTableSpectatorInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTableSpectatorInfo( tableId=1, playerId=2, avatarId=3, nickName=..., lastVisitStamp=...)"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::uint32_t m_playerId = 0;
    std::uint32_t m_avatarId = 0;
    zad::base::CStringUtf8 m_nickName;
    zad::base::CStringUtf8 m_displayName;
    zad::base::CStringUtf8 m_lastVisitStamp;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
