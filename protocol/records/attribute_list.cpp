/*
 * Carries the attribute list over the wire and into text. All wire forms go through
 * walkAttributes, whether the list is handled alone or as a field of a record, so the overloads
 * for the different walkers agree on the format.
 */
#include "protocol/records/attribute_list.h"

#include "protocol/records/attribute_list_wire.h"

namespace Poker
{

void CAttributeList::write(COutStream& out) const
{
    CRecordWriter w(out);
    walkAttributes(m_attributes, w);
}

void CAttributeList::read(CInStream& in)
{
    CRecordReader r(in);
    walkAttributes(m_attributes, r);
}

std::uint32_t CAttributeList::size() const
{
    // The walk never asks for a version, so 0 serves here.
    CRecordSizer s(0);
    walkAttributes(m_attributes, s);
    return s.total();
}

void walkAttributeList(const CAttributeList& list, CRecordWriter& w)
{
    list.write(w.stream());
}

void walkAttributeList(const CAttributeList& list, CRecordBlockWriter& w)
{
    walkAttributes(list.attributes(), w);
}

void walkAttributeList(CAttributeList& list, CRecordReader& r)
{
    // After a failure the list keeps its old content, because read would replace it.
    if (!r.failed())
        list.read(r.stream());
}

void walkAttributeList(const CAttributeList& list, CRecordSizer& s)
{
    s.addBytes(list.size());
}

zad::base::CStringUtf8 CAttributeList::listText() const
{
    zad::base::CStringUtf8 text("[");
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
    {
        if (i != 0)
            text.append(",");
        text += m_attributes[i].first;
        text.append(":");
        text += m_attributes[i].second;
    }
    text.append("]");
    return text;
}

zad::base::CStringUtf8 CAttributeList::toString() const
{
    zad::base::CStringUtf8 text("attributes=");
    text += listText();
    return text;
}

}  // namespace Poker
