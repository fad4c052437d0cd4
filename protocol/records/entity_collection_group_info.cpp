/*
 * Serializes, measures and prints a named group of item ids. One walk template fixes the field
 * order, and write, read and size run it with a writer, a reader or a sizer, so the three stay in
 * step when a field changes. Reading differs in the id list alone, which it fills one id at a
 * time. The text form is built separately and needs its own edit for a new field.
 */
#include "protocol/records/entity_collection_group_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

CEntityCollectionGroupInfo::CEntityCollectionGroupInfo(std::uint32_t id, std::uint32_t type, const CStringUtf8& name,
                                                       bool system, const std::vector<std::uint32_t>& items)
    : m_id(id), m_type(type), m_name(name), m_system(system), m_items(items)
{
}

template <class Self, class Walker>
void CEntityCollectionGroupInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.varu(self.m_type);
    w.str(self.m_name);
    w.boolean(self.m_system);
    // Decided at compile time: write and size pass a const group, for which the push_back below
    // would not compile.
    if constexpr (Walker::kReading)
    {
        // The ids go after those already held; a short stream ends the loop, whatever the count.
        std::uint32_t count = 0;
        w.varu(count);
        for (std::uint32_t i = 0; i < count && !w.failed(); ++i)
        {
            std::uint32_t item = 0;
            w.u32(item);
            // A failed read gives no usable id, so it is dropped. With a count of 5 and three
            // whole ids in the stream, those three stay in the list.
            if (w.failed())
                break;
            self.m_items.push_back(item);
        }
    }
    else
    {
        w.list(ECountKind::varu, self.m_items, [](auto& walker, const std::uint32_t& item) { walker.u32(item); });
    }
}

void CEntityCollectionGroupInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CEntityCollectionGroupInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CEntityCollectionGroupInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CEntityCollectionGroupInfo::toString(std::uint32_t) const
{
    // Eleven per id covers the ten digits of 4294967295 and a comma.
    CStringUtf8 text(128 + 11 * m_items.size());
    text.append("CEntityCollectionGroupInfo( id=");
    text << m_id;
    text.append(", type=");
    text << m_type;
    text.append(", name=");
    text += m_name;
    text.append(", system=");
    appendBool10(text, m_system);
    text.append(", items[");
    text << static_cast<std::uint64_t>(m_items.size());
    text.append("]={");
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        if (i != 0)
            text.append(",");
        text << m_items[i];
    }
    text.append("})");
    return text;
}

}  // namespace Poker
