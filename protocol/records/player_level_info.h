#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player level: its place in the ladder, name, the cash amount that reaches it and three
// permissions (PlayerLevels, PlayerLevelOperation). Same wire form at every protocol version.
class CPlayerLevelInfo : public ISerializable
{
public:
    static constexpr std::uint32_t kAllowUseChat = 1u << 0;
    static constexpr std::uint32_t kAllowChangeChatColor = 1u << 1;
    static constexpr std::uint32_t kAllowChangeAvatar = 1u << 2;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerLevelInfo( id = 1, order=2, name = Gold, minCashAmount = 5, allowUseChat = 1, ... )";
    // further permission bits travel but do not print.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_order = 0;
    std::uint32_t m_permissionFlags = 0;
    std::int64_t m_minCashAmount = 0;
    zad::base::CStringUtf8 m_name;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
