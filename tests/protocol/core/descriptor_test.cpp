/*
 * Checks how a message descriptor resolves field names, reports bad ones, gives a message its
 * holders and owns its fields. Most tests fetch a descriptor from the shared factory by a type
 * number of the test catalogue and look fields up by name; the last one builds a descriptor by
 * hand.
 */
#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/value_field_descriptor.h"
#include "tests/protocol/core/test_catalogue.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_descriptor_test
{
namespace
{

// Pass only types that the test catalogue registers, since the pointer is dereferenced to give the
// reference. The descriptor belongs to the factory, so callers must not delete it.
const CMessageDescriptor& descriptorOf(std::uint32_t type)
{
    const CMessageDescriptor* descriptor = CMessageFactory::instance().findDescriptor(type);
    EXPECT_NE(descriptor, nullptr);
    return *descriptor;
}

// Turns the outcome of a lookup into text, so that one comparison covers both that it raised and
// what it said. A successful lookup gives "no error"; an exception other than ELogicError escapes
// and fails the test.
std::string errorOf(const CMessageDescriptor& descriptor, const char* name)
{
    try
    {
        descriptor.fieldIndex(name);
    }
    catch (const zad::base::ELogicError& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(CoreDescriptors, FieldIndexByExactName)
{
    const CMessageDescriptor& result = descriptorOf(test::kResultType);
    EXPECT_EQ(result.type(), 1u);
    EXPECT_EQ(result.name(), "Result");
    EXPECT_EQ(result.fieldIndex("srcMsgId"), 0u);
    EXPECT_EQ(result.fieldIndex("resultCode"), 1u);
    EXPECT_EQ(result.fieldIndex("text"), 3u);
    EXPECT_EQ(descriptorOf(test::kBigType).fieldIndex("f39"), 39u);
}

TEST(CoreDescriptors, UnknownAndDeletedNames)
{
    const CMessageDescriptor& result = descriptorOf(test::kResultType);
    // The match is exact: a different case, a missing last letter, an extra letter and an empty
    // name are all unknown.
    EXPECT_EQ(errorOf(result, "SrcMsgId"), "ERROR: unknown field: Result.SrcMsgId");
    EXPECT_EQ(errorOf(result, "srcMsgI"), "ERROR: unknown field: Result.srcMsgI");
    EXPECT_EQ(errorOf(result, "srcMsgIdx"), "ERROR: unknown field: Result.srcMsgIdx");
    EXPECT_EQ(errorOf(result, ""), "ERROR: unknown field: Result.");
    EXPECT_FALSE(result.hasField("SrcMsgId"));

    const CMessageDescriptor& gated = descriptorOf(test::kGatedType);
    // A removed field still counts as present for hasField, while fieldIndex refuses it with a
    // message different from that for an unknown name.
    EXPECT_TRUE(gated.hasField("removed204"));
    EXPECT_EQ(errorOf(gated, "removed204"), "ERROR: deleted field: Gated.removed204");
    EXPECT_EQ(errorOf(gated, "flagRemoved220"), "ERROR: deleted field: Gated.flagRemoved220");
}

TEST(CoreDescriptors, HoldersFollowTheFieldOrder)
{
    const CMessageDescriptor& result = descriptorOf(test::kResultType);
    CMessage message(&result, nullptr);
    ASSERT_EQ(message.holderCount(), 4u);
    EXPECT_EQ(result.fields()[2]->threshold(), 233u);
    EXPECT_STREQ(result.fields()[3]->typeName(), "string");
    EXPECT_EQ(message.holder(2).threshold(), 233u);

    CMessage ping(&descriptorOf(test::kPingType), nullptr);
    EXPECT_EQ(ping.holderCount(), 0u);
}

TEST(CoreDescriptors, OwnsAndDeletesItsFields)
{
    // The fields are created with new and not deleted here, because the descriptor takes them
    // over. setRemovedSince returns the field, which lets it be chained inside the array.
    CFieldDescriptor* fields[] = {new CValueFieldDescriptor<int>("a", "", 0, 0),
                                  (new CValueFieldDescriptor<int>("b", "desc", 0, 190))->setRemovedSince(210)};
    CMessageDescriptor descriptor(77, "Owned", 2, fields);
    EXPECT_STREQ(descriptor.fields()[1]->description(), "desc");
    EXPECT_TRUE(descriptor.fields()[1]->isRemoved());
    // Removal replaces the threshold: 190 was the first version with the field, 210 is the first
    // without it.
    EXPECT_EQ(descriptor.fields()[1]->threshold(), 210u);
    EXPECT_EQ(descriptor.fieldIndex("a"), 0u);
}

}  // namespace
}  // namespace Poker::zad_descriptor_test
