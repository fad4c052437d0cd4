#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/serializable.h"

// A small message catalogue for the protocol core's own tests and benchmarks: the Result
// message and a few types that exercise every field kind and version rule.
namespace Poker::test
{

constexpr std::uint32_t kResultType = 1;
// No fields: the message is its 6-byte head.
constexpr std::uint32_t kPingType = 2;
// Fields added and removed at various versions.
constexpr std::uint32_t kGatedType = 3;
// 40 fields of every kind: strings, amounts, vectors, records.
constexpr std::uint32_t kBigType = 4;
constexpr std::uint32_t kBigFieldCount = 40;

// A small payload record: an id as a varint, a name, and an amount since version 233
// (7 from older peers).
class CTestRecord : public ISerializable
{
public:
    static constexpr long long kOldPeerAmount = 7;

    CTestRecord() = default;
    CTestRecord(std::uint32_t id, const char* name, long long amount) : m_id(id), m_name(name), m_amount(amount) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    bool operator==(const CTestRecord& other) const
    {
        return m_id == other.m_id && m_name == other.m_name && m_amount == other.m_amount;
    }

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_name;
    long long m_amount = 1;
};

}  // namespace Poker::test

namespace Poker
{
template <>
struct CFieldTypeNames<test::CTestRecord>
{
    static constexpr const char* kSingle = "CTestRecord";
    static constexpr const char* kList = "CTestRecordList";
};
}  // namespace Poker
