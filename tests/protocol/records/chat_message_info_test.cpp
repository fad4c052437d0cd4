/*
 * Fixes the byte layout, the printed text and the equality of a chat line, using one sample whose
 * fields all differ from the defaults. The sample is written, compared with literal bytes, read
 * back and compared field by field through the equality operator. That makes the equality test a
 * support for the round trip: a field left out of the operator would let a lost value pass unseen.
 */
#include "protocol/records/chat_message_info.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_message_info_test
{

namespace
{

using Poker::CChatMessageInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

CChatMessageInfo sampleLine()
{
    CChatMessageInfo line;
    line.m_level = -2;
    line.m_creationTime = "2024-05-01 10:11:12";
    line.m_authorId = 0x01020304;
    line.m_author = "Ann";
    line.m_message = "gl";
    line.m_messageType = -3;
    line.m_color = "red";
    return line;
}

TEST(ChatMessageInfo, DefaultIsNineBytesAndTheTextsLengths)
{
    const CChatMessageInfo line;
    // Nine bytes of fixed fields (level 4, author id 4, message type 1) plus four two-byte text
    // lengths make 17. The 1 at offset 14 is the default message type.
    EXPECT_EQ(bytesOf(line, 0), hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(line.m_messageType, 1);
}

TEST(ChatMessageInfo, WireOrderAndRoundTrip)
{
    const CChatMessageInfo line = sampleLine();
    const Bytes bytes = bytesOf(line, 248);
    // Numbers go out low byte first: -2 is FE FF FF FF and the author id is 4, 3, 2, 1. The
    // message comes before its type here, while the printed text shows the type first.
    const Bytes expected = hex({0xFE, 0xFF, 0xFF, 0xFF, 19, 0,   '2', '0', '2', '4', '-', '0', '5', '-', '0', '1', ' ',
                                '1',  '0',  ':',  '1',  '1', ':', '1', '2', 4,   3,   2,   1,   3,   0,   'A', 'n',
                                'n',  2,    0,    'g',  'l', 0xFD, 3,  0,   'r', 'e', 'd'});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 9u + (19 + 2) + (3 + 2) + (2 + 2) + (3 + 2));

    CChatMessageInfo copy;
    readAll(copy, bytes, 248);
    EXPECT_EQ(copy, line);
    EXPECT_EQ(copy.m_messageType, -3);  // the character is sign-extended
}

TEST(ChatMessageInfo, Text)
{
    EXPECT_EQ(str(sampleLine().toString(248)),
              "CChatMessageInfo( level=-2, creationTime=2024-05-01 10:11:12, authorId=16909060, author=Ann, "
              "messageType=-3, message=gl, m-color=red)");
}

TEST(ChatMessageInfo, EqualityComparesEveryField)
{
    const CChatMessageInfo base = sampleLine();
    // Each entry changes one field to a value that the sample does not have. A new field needs an
    // entry here, or its absence from the comparison goes unnoticed.
    const std::function<void(CChatMessageInfo&)> changes[] = {
        [](CChatMessageInfo& l) { l.m_level = 0; },          [](CChatMessageInfo& l) { l.m_creationTime = ""; },
        [](CChatMessageInfo& l) { l.m_authorId = 0; },       [](CChatMessageInfo& l) { l.m_author = "Bob"; },
        [](CChatMessageInfo& l) { l.m_message = "gg"; },     [](CChatMessageInfo& l) { l.m_messageType = 1; },
        [](CChatMessageInfo& l) { l.m_color = "blue"; },
    };
    for (const auto& change : changes)
    {
        CChatMessageInfo other = base;
        change(other);
        EXPECT_NE(other, base);
    }
    // Two lines built separately must be equal, which shows that the differences above come from
    // the changes alone.
    EXPECT_EQ(sampleLine(), base);
}

TEST(ChatMessageInfo, TruncatedLineFailsTheStream)
{
    const Bytes bytes = bytesOf(sampleLine(), 248);
    // Stops one byte short of the full length. The colour text comes last, so even one missing
    // byte cuts a field and must fail the stream.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CChatMessageInfo line;
        Poker::CInStream in(bytes.data(), length, 248);
        line.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_chat_message_info_test
