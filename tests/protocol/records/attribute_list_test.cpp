/*
 * Checks the byte form, the text form and the equality of an attribute list by building lists from
 * literal pairs, writing them to a buffer and reading the bytes back. The write helper also holds
 * size() to the number of bytes really produced, so each test that calls it checks that as well.
 * The last test starts from raw bytes and separates two kinds of failure: data that ends early
 * marks the stream as failed, while a malformed text throws.
 */
#include "protocol/records/attribute_list.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_attribute_list_test
{

namespace
{

using Poker::CAttributeList;
using recordtest::Bytes;
using recordtest::hex;
using recordtest::str;

Bytes write(const CAttributeList& list)
{
    // The 16 spare bytes let a list that writes more than size() claims show up as a count
    // mismatch below, instead of being stopped by the end of the buffer.
    Bytes buffer(list.size() + 16);
    Poker::COutStream out(buffer.data(), buffer.size(), 248);
    list.write(out);
    EXPECT_EQ(out.bytesWritten(), list.size());
    buffer.resize(out.bytesWritten());
    return buffer;
}

CAttributeList make(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CAttributeList list;
    for (const auto& p : pairs)
        list.add(p.first, p.second);
    return list;
}

TEST(AttributeList, WireFormAndText)
{
    struct Case
    {
        CAttributeList list;
        Bytes bytes;
        const char* text;
    };
    // The count comes first, then the key and value of each pair, each behind a two-byte length,
    // low byte first. Two one-letter pairs take 1 + 2 * (3 + 3) = 13 bytes. A repeated key stays
    // in the list as a second pair.
    const Case cases[] = {
        {CAttributeList(), hex({0x00}), "attributes=[]"},
        {make({{"a", "1"}, {"b", "2"}}),
         hex({0x02, 0x01, 0x00, 'a', 0x01, 0x00, '1', 0x01, 0x00, 'b', 0x01, 0x00, '2'}), "attributes=[a:1,b:2]"},
        {make({{"k", ""}, {"k", "v"}}), hex({0x02, 0x01, 0x00, 'k', 0x00, 0x00, 0x01, 0x00, 'k', 0x01, 0x00, 'v'}),
         "attributes=[k:,k:v]"},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(write(k.list), k.bytes);
        EXPECT_EQ(str(k.list.toString()), k.text);
        // Starts with a pair of its own, so the comparison also proves that reading replaces the
        // old content.
        CAttributeList back = make({{"old", "value"}});
        Poker::CInStream in(k.bytes.data(), k.bytes.size(), 248);
        back.read(in);
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(back, k.list);
    }
    EXPECT_EQ(make({{"a", "1"}, {"b", "2"}}).size(), 13u);
    EXPECT_EQ(str(make({{"a", "1"}}).listText()), "[a:1]");
}

TEST(AttributeList, CountNeedsMoreThanOneByte)
{
    CAttributeList list;
    for (int i = 0; i < 130; ++i)
        list.add("k", "v");
    const Bytes bytes = write(list);
    ASSERT_EQ(bytes.size(), 2u + 130u * 6u);
    // 130 does not fit seven bits: its low seven bits, 2, go out with the continuation bit as
    // 0x82, then 130 >> 7 = 1.
    EXPECT_EQ(bytes[0], 0x82);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(AttributeList, OrderMattersForEquality)
{
    EXPECT_NE(make({{"a", "1"}, {"b", "2"}}), make({{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(make({{"a", "1"}, {"b", "2"}}), make({{"a", "1"}, {"b", "2"}}));
    EXPECT_NE(make({{"a", "1"}}), make({{"a", "2"}}));
    CAttributeList copy;
    copy = make({{"x", "y"}});
    EXPECT_EQ(copy, make({{"x", "y"}}));
}

TEST(AttributeList, BadInputFromThePeer)
{
    // A count far beyond the data: one pair, then the stream fails; nothing is reserved by it.
    const Bytes huge = hex({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x01, 0x00, 'a', 0x01, 0x00, '1'});
    CAttributeList list;
    Poker::CInStream in(huge.data(), huge.size(), 248);
    list.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(list, make({{"a", "1"}}));

    // A varint that does not end within the data.
    const Bytes unended = hex({0x80, 0x80});
    Poker::CInStream in2(unended.data(), unended.size(), 248);
    // The list still holds a:1 from the read above; it must end empty although not even the count
    // could be read.
    list.read(in2);
    EXPECT_TRUE(in2.failed());
    EXPECT_TRUE(list.empty());

    const Bytes badUtf8 = hex({0x01, 0x01, 0x00, 0xE9, 0x01, 0x00, 'v'});
    Poker::CInStream in3(badUtf8.data(), badUtf8.size(), 248);
    EXPECT_THROW(list.read(in3), zad::base::EUtf8EncodingException);
}

}  // namespace

}  // namespace zad_attribute_list_test
