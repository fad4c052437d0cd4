#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A sticker that one player puts on another at a table: the product, from when and for how long
// it shows, and whether it is active.
class CStickerInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "StickerInfo( id=..., active=0 )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_tableId = 0;
    std::uint32_t m_srcPlayerId = 0;
    std::uint32_t m_destPlayerId = 0;
    std::uint32_t m_stickerProductId = 0;
    zad::base::CStringUtf8 m_beginTimeStamp;  // date-time text
    std::int32_t m_showTimeSeconds = 0;
    bool m_active = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// The sticker as the servers' table-list cache holds it: the same wire form and text.
class CInterserverTableListCacheStickerInfo : public CStickerInfo
{
};

}  // namespace Poker
