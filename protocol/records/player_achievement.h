#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// An achievement as the player sees it (AchievementPlayerNotify, PlayerAchievements). The
// client only carries it. Same wire form at every protocol version.
class CPlayerAchievement : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerAchievement( type=0, value=0, stamp= )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::int32_t m_type = 0;
    std::int64_t m_value = 0;
    zad::base::CStringUtf8 m_stamp;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
