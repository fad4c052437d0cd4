#pragma once

#include <cstdint>
#include <string>

#include "base/string_utf8.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/serializable.h"

// A small message catalogue for the framers' tests and benchmarks.
namespace Poker::test
{

// "Note": id (u32), text (str), since233 (i32, travels from version 233 on).
constexpr std::uint32_t kNoteType = 1;
// "Blob": one CBlobRecord; its body is 10 bytes plus the blob, so any body size can be made.
constexpr std::uint32_t kBlobType = 2;
// "Empty": the 6-byte head only.
constexpr std::uint32_t kEmptyType = 3;
// Type, id and blob count in front of the blob's bytes.
constexpr std::uint32_t kBlobOverhead = 10;

// A u32 count (little-endian) and that many bytes. `sizeSkew` makes size() lie, for the
// framer's checks of what a message really wrote.
class CBlobRecord : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::string m_bytes;
    int m_sizeSkew = 0;
};

}  // namespace Poker::test

namespace Poker
{
template <>
struct CFieldTypeNames<test::CBlobRecord>
{
    static constexpr const char* kSingle = "CBlobRecord";
    static constexpr const char* kList = "CBlobRecordList";
};
}  // namespace Poker
