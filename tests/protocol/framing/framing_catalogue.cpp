#include "tests/protocol/framing/framing_catalogue.h"

#include <memory>

#include "protocol/core/in_stream.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace test
{

void CBlobRecord::write(COutStream& out) const
{
    const auto count = static_cast<std::uint32_t>(m_bytes.size());
    const std::uint8_t prefix[4] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                    static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    out.write(prefix, sizeof prefix);
    out.write(m_bytes.data(), m_bytes.size());
}

void CBlobRecord::read(CInStream& in)
{
    std::uint8_t prefix[4] = {};
    in.read(prefix, sizeof prefix);
    const std::uint32_t count = prefix[0] | (prefix[1] << 8) | (prefix[2] << 16) | (static_cast<std::uint32_t>(prefix[3]) << 24);
    // Only what is there: the count comes from the peer.
    const char* data = nullptr;
    const std::size_t got = in.readInPlace(data, count);
    m_bytes.assign(data != nullptr ? data : "", got);
}

std::uint32_t CBlobRecord::size(std::uint32_t /*version*/) const
{
    return static_cast<std::uint32_t>(4 + m_bytes.size() + m_sizeSkew);
}

CStringUtf8 CBlobRecord::toString(std::uint32_t /*version*/) const
{
    CStringUtf8 text("bytes=");
    text << m_bytes.size();
    return text;
}

}  // namespace test

namespace
{

void registerFramingCatalogue(CMessageFactory& factory)
{
    CFieldDescriptor* note[] = {
        new CValueFieldDescriptor<unsigned int>("id", "", 0, 0),
        new CValueFieldDescriptor<CStringUtf8>("text", "", CStringUtf8(), 0),
        new CValueFieldDescriptor<int>("since233", "", -1, 233),
    };
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kNoteType, "Note", 3, note));
    CFieldDescriptor* blob[] = {new CSelfFieldDescriptor<test::CBlobRecord>("blob", "", 0)};
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kBlobType, "Blob", 1, blob));
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kEmptyType, "Empty"));
}

[[maybe_unused]] const bool g_added = CMessageFactory::addCatalogue(&registerFramingCatalogue);

}  // namespace

}  // namespace Poker
