#include <gtest/gtest.h>

#include <set>

#include "protocol/catalogue/catalogue_groups.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_catalogue_listing_test
{

namespace
{

using Poker::CMessageFactory;
using Poker::catalogue::CCatalogueGroup;

class CatalogueGroupListing : public ::testing::TestWithParam<std::size_t>
{
};

// Each group's listing, rebuilt from what the registry holds, matches the digest taken from the
// protocol's own field tables when the group was generated.
TEST_P(CatalogueGroupListing, MatchesItsSourceTable)
{
    const CCatalogueGroup& group = Poker::catalogue::group(GetParam());
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest)
        << "group \"" << group.title << "\" differs from its table; it lists as:\n"
        << listing;
}

INSTANTIATE_TEST_SUITE_P(Groups, CatalogueGroupListing,
                         ::testing::Range<std::size_t>(0, Poker::catalogue::groupCount()));

// The registry holds exactly the types of the groups, each once, and a name registered twice
// finds the later type.
TEST(CatalogueListing, RegistryHoldsExactlyTheGroupsTypes)
{
    const CMessageFactory& factory = CMessageFactory::instance();
    std::set<std::uint32_t> types;
    for (std::size_t g = 0; g < Poker::catalogue::groupCount(); ++g)
    {
        const CCatalogueGroup& group = Poker::catalogue::group(g);
        for (std::size_t m = 0; m < group.messageCount; ++m)
        {
            EXPECT_TRUE(types.insert(group.messages[m].type).second) << "type " << group.messages[m].type;
            const Poker::CMessageDescriptor* message = factory.findDescriptor(group.messages[m].type);
            ASSERT_NE(message, nullptr) << group.messages[m].name;
            EXPECT_EQ(cattest::str(message->name()), group.messages[m].name);
            EXPECT_EQ(message->fields().size(), group.messages[m].fieldCount);
        }
    }
    std::size_t registered = 0;
    for (std::uint32_t type = 0; type <= 0xFFFF; ++type)
    {
        if (factory.findDescriptor(type) != nullptr)
        {
            ++registered;
            EXPECT_EQ(types.count(type), 1u) << "type " << type << " is registered outside the groups";
        }
    }
    EXPECT_EQ(registered, types.size());
}

// The listing digest is sensitive to what a reviewer would check: one changed default, version,
// wire form or description gives another digest.
TEST(CatalogueListing, DigestChangesWithAnyColumn)
{
    const CCatalogueGroup& group = Poker::catalogue::group(0);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    const std::string edits[][2] = {
        {"resultCodeExt|int|i32|-1|233|0|", "resultCodeExt|int|i32|0|233|0|"},
        {"resultCode|int|i8|0|0|0|", "resultCode|int|i32|0|0|0|"},
        {"playerCommands|UIntList|-|-|229|0|", "playerCommands|UIntList|-|-|228|0|"},
        {"funds for unlimited games", "funds"},
    };
    for (const auto& edit : edits)
    {
        const std::size_t at = listing.find(edit[0]);
        ASSERT_NE(at, std::string::npos) << edit[0];
        std::string changed = listing;
        changed.replace(at, edit[0].size(), edit[1]);
        EXPECT_NE(cattest::sha1Hex(changed), group.listingDigest) << edit[1];
    }
}

}  // namespace

}  // namespace zad_catalogue_listing_test
