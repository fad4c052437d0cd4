#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A named group of server-side items of one type, listed by item id
// (EntityCollectionGroupsOperation). The client gives the codes no meaning of its own.
class CEntityCollectionGroupInfo : public ISerializable
{
public:
    explicit CEntityCollectionGroupInfo(std::uint32_t id = 0, std::uint32_t type = 0,
                                        const zad::base::CStringUtf8& name = zad::base::CStringUtf8(),
                                        bool system = false, const std::vector<std::uint32_t>& items = {});

    void write(COutStream& out) const override;
    // Appends the ids read to the items already held (a fresh group starts empty). The count is
    // a varint: the ids are read one by one while the stream holds.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CEntityCollectionGroupInfo( id=1, type=2, name=x, system=0, items[2]={5,6})".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_type = 0;  // varint
    zad::base::CStringUtf8 m_name;
    bool m_system = false;
    std::vector<std::uint32_t> m_items;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
