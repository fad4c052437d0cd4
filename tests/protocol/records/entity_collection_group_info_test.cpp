/*
 * Pins the bytes and texts of three small records: a group with a list of item ids, a permission
 * entry and a translated name. Types, counts and permission numbers travel seven bits to a byte,
 * low bits first, with the top bit set while more follow; ids take four bytes. Reading a group
 * appends to the items already there, so a caller who reuses one and wants just the new items must
 * clear the list first.
 */
#include "protocol/records/entity_collection_group_info.h"

#include <gtest/gtest.h>

#include "protocol/records/entity_collection_permission_info.h"
#include "protocol/records/name_translation.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_entity_collection_group_info_test
{

namespace
{

using namespace Poker;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(EntityCollectionRecordsTest, GroupWithManyItems)
{
    std::vector<std::uint32_t> items;
    // 130 items are more than seven bits can count, so the count takes two bytes: 130 = 2 + 1 *
    // 128 gives 82 01.
    for (std::uint32_t i = 0; i < 130; ++i)
        items.push_back(1000 + i);
    const CEntityCollectionGroupInfo group(5, 200, "", true, items);
    const Bytes bytes = bytesOf(group, 248);
    // id, type C8 01, empty name, system, count 82 01, then 130 ids.
    ASSERT_EQ(bytes.size(), 4u + 2 + 2 + 1 + 2 + 520);
    // The type 200 = 72 + 1 * 128 gives C8 01; the first id, 1000, is 0x3E8 and is stored low byte
    // first.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 11), hex({0xC8, 0x01, 0x00, 0x00, 0x01, 0x82, 0x01}));
    EXPECT_EQ(Bytes(bytes.begin() + 11, bytes.begin() + 15), hex({0xE8, 0x03, 0x00, 0x00}));

    CEntityCollectionGroupInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_items, items);
    EXPECT_EQ(back.m_type, 200u);
    EXPECT_TRUE(back.m_system);
}

TEST(EntityCollectionRecordsTest, BytesAndTexts)
{
    const CEntityCollectionGroupInfo empty;
    EXPECT_EQ(bytesOf(empty, 0), hex({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(str(empty.toString(0)), "CEntityCollectionGroupInfo( id=0, type=0, name=, system=0, items[0]={})");

    const CEntityCollectionGroupInfo group(1, 2, "x", false, {5, 6});
    EXPECT_EQ(bytesOf(group, 248), hex({1, 0, 0, 0, 2, 1, 0, 'x', 0, 2, 5, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_EQ(str(group.toString(248)), "CEntityCollectionGroupInfo( id=1, type=2, name=x, system=0, items[2]={5,6})");

    const CEntityCollectionPermissionInfo permission(1, 2, 3, 4, 127, true);
    EXPECT_EQ(bytesOf(permission, 248), hex({1, 2, 0, 0, 0, 3, 4, 0, 0, 0, 127, 1}));
    EXPECT_EQ(str(permission.toString(248)),
              "CEntityCollectionPermissionInfo( subjectType=1, subjectId=2, type=3, itemId=4, permission=127, "
              "allow=1)");
    const CEntityCollectionPermissionInfo wide(128, 0, 300, 0, 0x10000, false);
    // Nine bytes are fixed (two ids and the flag); 128 and 300 need two bytes, and 0x10000 needs
    // 17 bits and so three.
    EXPECT_EQ(bytesOf(wide, 248).size(), 9u + 2 + 2 + 3);
    CEntityCollectionPermissionInfo wideBack;
    // Set to true so that the false read from the wire has to replace it.
    wideBack.m_allow = true;
    readAll(wideBack, bytesOf(wide, 248), 248);
    EXPECT_EQ(str(wideBack.toString(0)), str(wide.toString(0)));

    CNameTranslation name;
    name.m_skin = "s";
    name.m_lang = "de";
    name.m_text = "Say \"hi\"";
    const Bytes nameBytes = bytesOf(name, 248);
    EXPECT_EQ(nameBytes.size(), 3u + 4 + 10);
    // Quotes inside the text are printed as they are, without escapes.
    EXPECT_EQ(str(name.toString(248)), "CNameTranslation( skin = s, lang = de, text = \"Say \"hi\"\" )");
    CNameTranslation nameBack;
    readAll(nameBack, nameBytes, 248);
    EXPECT_EQ(str(nameBack.toString(0)), str(name.toString(0)));
    EXPECT_EQ(str(CNameTranslation().toString(0)), "CNameTranslation( skin = , lang = , text = \"\" )");
}

// Reading into a group that already holds items appends; the other fields are replaced.
TEST(EntityCollectionRecordsTest, ReadAppendsItems)
{
    const Bytes bytes = bytesOf(CEntityCollectionGroupInfo(9, 1, "new", false, {7, 8}), 248);
    CEntityCollectionGroupInfo group(1, 1, "old", true, {3});
    readAll(group, bytes, 248);
    EXPECT_EQ(group.m_items, (std::vector<std::uint32_t>{3, 7, 8}));
    EXPECT_EQ(group.m_id, 9u);
    EXPECT_EQ(str(group.m_name), "new");
    EXPECT_FALSE(group.m_system);
    readAll(group, bytes, 248);
    // The list is now 3, 7, 8, 7, 8.
    EXPECT_EQ(group.m_items.size(), 5u);
}

// A count of 4,294,967,295 with two ids behind it: the ids that are there are kept, the stream
// fails, and nothing was sized by the count.
TEST(EntityCollectionRecordsTest, HostileItemCount)
{
    // After the count come the ids 7 and 8 and a lone byte 9, too short for a third id.
    const Bytes bytes = hex({1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 7, 0, 0, 0, 8, 0, 0, 0, 9});
    CEntityCollectionGroupInfo group;
    CInStream in(bytes.data(), bytes.size(), 248);
    group.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(group.m_items, (std::vector<std::uint32_t>{7, 8}));
    // Reserving by the claimed count would ask for about 16 GiB; the small capacity shows that the
    // list grew with the ids read.
    EXPECT_LT(group.m_items.capacity(), 64u);
}

}  // namespace

}  // namespace zad_entity_collection_group_info_test
