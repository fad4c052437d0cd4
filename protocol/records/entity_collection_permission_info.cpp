/*
 * Writes, reads, measures and prints one permission entry. The three wire operations go through
 * the same walk, each with its own walker, so order and encodings are stated once and apply to all
 * of them. The text form lists the fields by hand and does not depend on the version.
 */
#include "protocol/records/entity_collection_permission_info.h"

#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

CEntityCollectionPermissionInfo::CEntityCollectionPermissionInfo(std::uint32_t subjectType, std::uint32_t subjectId,
                                                                 std::uint32_t type, std::uint32_t itemId,
                                                                 std::uint32_t permission, bool allow)
    : m_subjectType(subjectType),
      m_subjectId(subjectId),
      m_type(type),
      m_itemId(itemId),
      m_permission(permission),
      m_allow(allow)
{
}

// The order of these calls is the wire layout: the two ids go through u32, the codes as varints.
// Moving a call or changing its encoding shifts what the other side reads from there on. Self is
// deduced as const for write and size and as mutable for read.
template <class Self, class Walker>
void CEntityCollectionPermissionInfo::walk(Self& self, Walker& w)
{
    w.varu(self.m_subjectType);
    w.u32(self.m_subjectId);
    w.varu(self.m_type);
    w.u32(self.m_itemId);
    w.varu(self.m_permission);
    w.boolean(self.m_allow);
}

void CEntityCollectionPermissionInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CEntityCollectionPermissionInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CEntityCollectionPermissionInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CEntityCollectionPermissionInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(160);
    text.append("CEntityCollectionPermissionInfo( subjectType=");
    text << m_subjectType;
    text.append(", subjectId=");
    text << m_subjectId;
    text.append(", type=");
    text << m_type;
    text.append(", itemId=");
    text << m_itemId;
    text.append(", permission=");
    text << m_permission;
    text.append(", allow=");
    // Printed as a digit: allow=1 for a grant, allow=0 for a denial.
    appendBool10(text, m_allow);
    text.append(")");
    return text;
}

}  // namespace Poker
