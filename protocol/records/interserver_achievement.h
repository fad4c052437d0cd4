#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A player's achievement as the servers pass it on (InterserverAchievements). The client only
// carries it. Same wire form at every protocol version.
class CInterserverAchievement : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CInterserverAchievement( command=0, playerId=0, type=0, value=0, stamp=, tableId=0 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t m_command = 0;
    std::uint32_t m_playerId = 0;
    std::int32_t m_type = 0;
    std::int64_t m_value = 0;
    zad::base::CStringUtf8 m_stamp;
    std::uint32_t m_tableId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
