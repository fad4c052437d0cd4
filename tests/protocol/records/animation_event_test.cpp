/*
 * Pins down how an animation event is written, read and printed, and which members take part for
 * each event type and protocol version. Most tests fill an event, compare its bytes or text with
 * values built by hand, and read the bytes into a second event. Two conditions shape the result:
 * extra funds travel from version 197 on, and the type decides whether the mnemonics or the table
 * message follow the seat. The rest covers the marks derived from type and mnemonic, members that
 * stay local, and streams cut short.
 */
#include "protocol/records/animation_event.h"

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/core/protocol_version.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_animation_event_test
{

namespace
{

using Poker::CAnimationEvent;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class AnimationEvent : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the converters are ready
    // when toString() turns a type into a key such as at.none.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(AnimationEvent, DefaultEventAtBothSidesOfTheExtraFundsGate)
{
    const CAnimationEvent event;
    // The four bytes are type, action, funds and seat. Version 197 puts the extra funds between
    // funds and seat, so a reader using the wrong version would take one field for another.
    EXPECT_EQ(bytesOf(event, 196), hex({0x00, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(bytesOf(event, 197), hex({0x00, 0x00, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(str(event.toString(196)),
              "CAnimationEvent( type=at.none, action=0, funds=0, seatIdx=255 highCMnemo= lowCMnemo= tableMessage= )");
    EXPECT_EQ(str(event.toString(197)), "CAnimationEvent( type=at.none, action=0, funds=0, extraFunds=0, seatIdx=255 "
                                        "highCMnemo= lowCMnemo= tableMessage= )");
}

// Every type of event, filled, at 196 and at 197: the mnemonics travel only for 7, 9, 10 and 12,
// the table message only for 15; a reader of the same version takes exactly the bytes written.
TEST_F(AnimationEvent, EveryTypeAtBothVersions)
{
    for (std::int32_t type = 0; type <= 39; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        CAnimationEvent event(type);
        event.m_action = -2;
        event.m_funds = 20;
        event.m_extraFunds = 1;
        event.m_seatIdx = 3;
        event.m_highCMnemoU = "H";
        event.m_lowCMnemoU = "L";
        event.m_highCMnemoL = "h";
        event.m_lowCMnemoL = "l";
        event.m_tableMessage = "m";
        const bool mnemonics = type == 7 || type == 9 || type == 10 || type == 12;
        const bool message = type == 15;
        // Each number takes one byte here, and -2 is written as 0xFE.
        const Bytes head = hex({type, 0xFE, 0x14});
        for (const std::uint32_t version : {196u, 197u})
        {
            Bytes expected = head;
            if (version >= 197)
                expected.push_back(0x01);
            expected.push_back(0x03);
            if (mnemonics)
            {
                // The order is fixed: the upper pair first, then the lower pair, high before low
                // in both. Each one-letter string takes three bytes, so a type 7 event has 4 + 12
                // = 16 bytes at version 196 and 17 at 197.
                for (const char letter : {'H', 'L', 'h', 'l'})
                    expected.insert(expected.end(), {0x01, 0x00, static_cast<std::uint8_t>(letter)});
            }
            if (message)
                expected.insert(expected.end(), {0x01, 0x00, 'm'});
            const Bytes bytes = bytesOf(event, version);
            EXPECT_EQ(bytes, expected) << "at " << version;

            // A fresh event is used for each read, so a field that did not travel shows its
            // default: extra funds are 0 at 196, and the strings are empty for the types that do
            // not carry them.
            CAnimationEvent copy;
            readAll(copy, bytes, version);
            EXPECT_EQ(copy.m_type, type);
            EXPECT_EQ(copy.m_action, -2);
            EXPECT_EQ(copy.m_funds, 20);
            EXPECT_EQ(copy.m_extraFunds, version >= 197 ? 1 : 0);
            EXPECT_EQ(copy.m_seatIdx, 3u);
            EXPECT_EQ(str(copy.m_lowCMnemoL), mnemonics ? "l" : "");
            EXPECT_EQ(str(copy.m_tableMessage), message ? "m" : "");

            const std::string text = str(event.toString(version));
            EXPECT_EQ(text.find("extraFunds=1") != std::string::npos, version >= 197) << text;
            // Comparing two booleans checks both directions: the text must be there for the types
            // that carry mnemonics and must be absent for the others.
            EXPECT_EQ(text.find(" highCMnemoU=H lowCMnemoU=L highCMnemoL=h lowCMnemoL=l") != std::string::npos,
                      mnemonics)
                << text;
            // The other types print a short pair with nothing after the equals signs, although all
            // four mnemonics are filled in this event.
            EXPECT_EQ(text.find(" highCMnemo= lowCMnemo=") != std::string::npos, !mnemonics) << text;
            EXPECT_EQ(text.find(" tableMessage=/m )") != std::string::npos, message) << text;
        }
    }
}

TEST_F(AnimationEvent, TextNamesTheTypeByItsKey)
{
    struct Case
    {
        std::int32_t type;
        const char* key;
    };
    // The types 34 and -5 have no key of their own and print as default, so an unknown number does
    // not make the text fail.
    const Case cases[] = {{7, "at.pot-to-player"}, {15, "at.table-message"}, {39, "at.insurance.lost-favor"},
                          {34, "default"}, {-5, "default"}};
    for (const Case& c : cases)
    {
        const std::string text = str(CAnimationEvent(c.type).toString(248));
        // The match is tied to the start of the text, and the comma after the key keeps a longer
        // key from passing.
        EXPECT_EQ(text.rfind(std::string("CAnimationEvent( type=") + c.key + ", ", 0), 0u) << text;
    }
}

// Mnemonics that the server does not send for a type keep what the reader's event held.
TEST_F(AnimationEvent, ReaderKeepsMnemonicsOfOtherTypes)
{
    CAnimationEvent event;
    event.m_highCMnemoU = "kept";
    // Type 3 arrives with seat 2 and no strings after it. Reading does not clear the event first,
    // so whoever reuses one for several reads still finds the old mnemonics in it.
    readAll(event, hex({0x03, 0x00, 0x00, 0x00, 0x02}), 248);
    EXPECT_EQ(event.m_type, 3);
    EXPECT_EQ(str(event.m_highCMnemoU), "kept");
}

TEST_F(AnimationEvent, TableMessageSurvivesAWireCopy)
{
    CAnimationEvent event(CAnimationEvent::kTableMessage);
    event.m_tableMessage = "Dealer: new hand";
    const Bytes bytes = bytesOf(event, Poker::kNewestProtocolVersion);
    CAnimationEvent copy;
    readAll(copy, bytes, Poker::kNewestProtocolVersion);
    EXPECT_EQ(str(copy.m_tableMessage), "Dealer: new hand");
    // The computed size must agree with the number of bytes really written, here with a string of
    // more than one letter.
    EXPECT_EQ(copy.size(Poker::kNewestProtocolVersion), bytes.size());
}

TEST_F(AnimationEvent, UncalledBetAndTimeOutMarks)
{
    struct Case
    {
        std::int32_t type;
        const char* mnemonic;
        bool uncalled;
        bool timeOut;
    };
    // Both marks need the right type and the exact text. UB counts for 7 and 12 but not for 9, and
    // TO counts for 9 but not for 7 or 10. Lower case or an extra letter, as in UBX, gives no
    // mark.
    const Case cases[] = {
        {7, "UB", true, false},  {12, "UB", true, false}, {9, "UB", false, false}, {7, "TO", false, false},
        {9, "TO", false, true}, {10, "TO", false, false}, {9, "to", false, false}, {7, "UBX", false, false},
    };
    for (const Case& c : cases)
    {
        CAnimationEvent event(c.type);
        event.m_highCMnemoU = c.mnemonic;
        EXPECT_EQ(event.isUncalledBet(), c.uncalled) << c.type << " " << c.mnemonic;
        EXPECT_EQ(event.isTimeOutAction(), c.timeOut) << c.type << " " << c.mnemonic;
    }
}

TEST_F(AnimationEvent, ClientMembersStayOffTheWireAndAreCopied)
{
    CAnimationEvent event(4);
    event.m_params = {1, -2, 3};
    event.m_tableMessageParam = "p";
    event.m_attachment = std::make_shared<int>(5);
    // An event of the same type without these members must give the same bytes, and the next line
    // asks the same of the text.
    EXPECT_EQ(bytesOf(event, 248), bytesOf(CAnimationEvent(4), 248));
    EXPECT_EQ(str(event.toString(248)), str(CAnimationEvent(4).toString(248)));

    const CAnimationEvent copy = event;
    EXPECT_EQ(copy.m_params, event.m_params);
    EXPECT_EQ(copy.m_attachment, event.m_attachment);
    // Copying an event shares the attachment instead of duplicating it: the two owners are the
    // event and its copy, so a change made through one is seen through the other.
    EXPECT_EQ(event.m_attachment.use_count(), 2);
}

TEST_F(AnimationEvent, TruncatedEventFailsTheStream)
{
    // Type 9 carries mnemonics, so the cuts fall inside the strings as well as among the leading
    // numbers. Each shorter length, zero included, must be reported by the stream after read()
    // returns.
    CAnimationEvent event(9);
    event.m_highCMnemoU = "TO";
    const Bytes bytes = bytesOf(event, 248);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CAnimationEvent copy;
        Poker::CInStream in(bytes.data(), length, 248);
        copy.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_animation_event_test
