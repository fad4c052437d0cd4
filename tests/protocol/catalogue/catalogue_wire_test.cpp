#include <gtest/gtest.h>

#include <set>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/core/protocol_version.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_catalogue_wire_test
{

namespace
{

using cattest::Bytes;
using Poker::CMessage;

// One instance per catalogue group, so that the groups run in parallel.
class CatalogueWire : public ::testing::TestWithParam<std::size_t>
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }

    std::vector<std::uint32_t> groupTypes() const
    {
        std::vector<std::uint32_t> types;
        const Poker::catalogue::CCatalogueGroup& group = Poker::catalogue::group(GetParam());
        for (std::size_t m = 0; m < group.messageCount; ++m)
            types.push_back(group.messages[m].type);
        return types;
    }
};

// Version 0, 248 and the newest; each field's gate and the version below it; the gates of the
// records that default messages embed.
std::set<std::uint32_t> versionsFor(const CMessage& message)
{
    std::set<std::uint32_t> versions = {0, 196, 197, 245, 246, Poker::kClientProtocolVersion,
                                        Poker::kNewestProtocolVersion};
    for (const Poker::CFieldDescriptor* field : message.descriptor().fields())
    {
        if (field->threshold() != 0)
        {
            versions.insert(field->threshold());
            versions.insert(field->threshold() - 1);
        }
    }
    return versions;
}

// A default message of every type writes exactly size() bytes, reads back to the same bytes and
// prints; every shorter prefix of those bytes is refused.
TEST_P(CatalogueWire, DefaultMessagesRoundTripAndRefuseEveryPrefix)
{
    for (const std::uint32_t type : groupTypes())
    {
        const std::unique_ptr<CMessage> message = cattest::create(type);
        for (const std::uint32_t version : versionsFor(*message))
        {
            SCOPED_TRACE("type " + std::to_string(type) + " at version " + std::to_string(version));
            bool fits = false;
            const Bytes bytes = cattest::bytesOf(*message, version, &fits);
            ASSERT_TRUE(fits) << "size() differs from the bytes written";

            std::string error;
            const std::unique_ptr<CMessage> copy = cattest::readBack(bytes, bytes.size(), version, &error);
            ASSERT_NE(copy, nullptr) << error;
            EXPECT_EQ(copy->type(), type);
            EXPECT_EQ(copy->id(), message->id());
            EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, version)), cattest::hex(bytes));

            EXPECT_NO_THROW(message->toString(version));
            EXPECT_NO_THROW(copy->toString(version));

            for (std::size_t length = 0; length < bytes.size(); ++length)
                EXPECT_EQ(cattest::readBack(bytes, length, version), nullptr) << "prefix of " << length << " bytes";
        }
    }
}

// Every byte of a message body replaced, one at a time, by values that stress counts, lengths,
// letters and flags: the read either refuses or yields a message that writes what it announces
// and prints. Nothing crashes (the sanitizers watch).
TEST_P(CatalogueWire, GarbledBodiesNeverCrash)
{
    const std::uint8_t replacements[] = {0x00, 0x01, 0xFF};
    for (const std::uint32_t type : groupTypes())
    {
        const std::unique_ptr<CMessage> message = cattest::create(type);
        const std::uint32_t version = Poker::kClientProtocolVersion;
        const Bytes bytes = cattest::bytesOf(*message, version);
        for (std::size_t at = 6; at < bytes.size(); ++at)
        {
            for (const std::uint8_t replacement : replacements)
            {
                Bytes garbled = bytes;
                garbled[at] = replacement;
                const std::unique_ptr<CMessage> copy = cattest::readBack(garbled, garbled.size(), version);
                if (copy == nullptr)
                    continue;
                bool fits = false;
                cattest::bytesOf(*copy, version, &fits);
                EXPECT_TRUE(fits) << "type " << type << " byte " << at;
                EXPECT_NO_THROW(copy->toString(version)) << "type " << type << " byte " << at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, CatalogueWire,
                         ::testing::Range<std::size_t>(0, Poker::catalogue::groupCount()));

}  // namespace

}  // namespace zad_catalogue_wire_test
