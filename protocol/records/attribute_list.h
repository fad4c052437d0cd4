#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

class CInStream;
class COutStream;
class CRecordWriter;
class CRecordBlockWriter;
class CRecordReader;
class CRecordSizer;

// The open list of text attributes (key, value) that lobby records carry besides their fixed
// fields. Kept in the order received or built; keys may repeat. Wire form: varu count, then
// key and value of each attribute as protocol strings. The record that holds the list decides
// from which protocol version it travels.
class CAttributeList
{
public:
    using Attribute = std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>;

    void write(COutStream& out) const;
    // Replaces the list. Invalid UTF-8 raises EUtf8EncodingException; a short stream ends the
    // list with what was read whole.
    void read(CInStream& in);
    std::uint32_t size() const;
    // "[a:1,b:2]"
    zad::base::CStringUtf8 listText() const;
    // "attributes=" + listText()
    zad::base::CStringUtf8 toString() const;

    const std::vector<Attribute>& attributes() const { return m_attributes; }
    std::vector<Attribute>& attributes() { return m_attributes; }
    void add(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& value)
    {
        m_attributes.emplace_back(key, value);
    }
    bool empty() const { return m_attributes.empty(); }

    // Same pairs in the same order.
    bool operator==(const CAttributeList& other) const { return m_attributes == other.m_attributes; }
    bool operator!=(const CAttributeList& other) const { return !(*this == other); }

private:
    std::vector<Attribute> m_attributes;
};

// The list as one field of a record that walks its fields (record_wire.h).
void walkAttributeList(const CAttributeList& list, CRecordWriter& w);
void walkAttributeList(const CAttributeList& list, CRecordBlockWriter& w);
void walkAttributeList(CAttributeList& list, CRecordReader& r);
void walkAttributeList(const CAttributeList& list, CRecordSizer& s);

// The base of the lobby records that carry an attribute list (table and tournament records).
class CAttributesMixin
{
public:
    const CAttributeList& attributeList() const { return m_attributeList; }
    CAttributeList& attributeList() { return m_attributeList; }

protected:
    CAttributeList m_attributeList;
};

}  // namespace Poker
