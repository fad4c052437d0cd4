#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// Grants or denies one permission to a subject on a server-side item
// (EntityCollectionPermissionsOperation). The client gives the codes no meaning of its own.
class CEntityCollectionPermissionInfo : public ISerializable
{
public:
    explicit CEntityCollectionPermissionInfo(std::uint32_t subjectType = 0, std::uint32_t subjectId = 0,
                                             std::uint32_t type = 0, std::uint32_t itemId = 0,
                                             std::uint32_t permission = 0, bool allow = false);

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CEntityCollectionPermissionInfo( subjectType=..., ..., allow=0)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_subjectType = 0;  // varint
    std::uint32_t m_subjectId = 0;
    std::uint32_t m_type = 0;  // varint
    std::uint32_t m_itemId = 0;
    std::uint32_t m_permission = 0;  // varint
    bool m_allow = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
