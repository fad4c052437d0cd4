/*
 * Checks whole messages: the type and id at the head, the fields that follow, the text forms,
 * typed access by name, cloning and reading back through the factory. Tests build a message with a
 * fixed id, fill it through its holders, write it at a protocol version and let readMessage create
 * a second one from the bytes. The fill functions give fields values other than their defaults, so
 * that a lost field shows up. The same messages are then used at many versions and cut short at
 * many positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "protocol/core/as_holder.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/message_origin.h"
#include "protocol/core/password_string_holder.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "tests/protocol/core/test_catalogue.h"
#include "tests/protocol/core/wire_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_message_test
{
namespace
{

using test::Bytes;
using test::hex;
using zad::base::CStringUtf8;

using IntVec = CVecHolder<int, CListSpecificSerializer<int>>;
using UIntVec = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
using FundsVec = CVecHolder<long long, CListSpecificSerializer<long long>>;
using StringVec = CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>;
using RecordVec = CVecHolder<test::CTestRecord, CSerializer<ISerializable>>;

// Apart from 0 and the largest value, these are pairs around a change, such as 232 and 233 or 203
// and 204, so that both sides of a gate are tried. Add such a pair when the test catalogue gets a
// new threshold.
const std::uint32_t kVersions[] = {0,   185, 186, 199, 200, 203, 204, 216, 217,
                                   219, 220, 232, 233, 239, 240, 247, 248, 0xFFFFFFFFu};

CMessageFactory& registry()
{
    return CMessageFactory::instance();
}

// Fixes the id so that the expected bytes and texts are known in advance. The type must be
// registered, and an origin passed in belongs to the caller and must outlive the message, as it is
// kept by pointer.
std::unique_ptr<CMessage> messageWithId(std::uint32_t type, std::uint32_t id, CMessageOrigin* origin = nullptr)
{
    return std::make_unique<CMessage>(registry().findDescriptor(type), origin, id);
}

// Leaves resultCodeExt at its default -1 and text empty, which the expected bytes and texts of
// several tests rely on.
std::unique_ptr<CMessage> filledResult()
{
    auto message = messageWithId(test::kResultType, 17);
    message->uintHolder("srcMsgId").setValue(5);
    message->valueHolder<int>("resultCode").setValue(2);
    return message;
}

// At 232 the size is 2 for the type, 4 for the id, 4 for srcMsgId, 1 for the narrowed resultCode
// and 2 for the length of the empty text, 13 in all. From 233 the four bytes of resultCodeExt come
// in before the text and make it 17.
TEST(CoreMessage, ResultIs13BytesAt232And17At233)
{
    const auto message = filledResult();
    EXPECT_EQ(message->size(232), 13u);
    EXPECT_EQ(message->size(233), 17u);
    EXPECT_EQ(hex(test::written(*message, 232)), "01 00 11 00 00 00 05 00 00 00 02 00 00");
    EXPECT_EQ(hex(test::written(*message, 233)), "01 00 11 00 00 00 05 00 00 00 02 FF FF FF FF 00 00");
}

TEST(CoreMessage, AMessageWithoutFieldsIsItsHead)
{
    const auto ping = messageWithId(test::kPingType, 0x01020304);
    EXPECT_EQ(ping->size(248), 6u);
    // The type takes two bytes and the id four, both lowest byte first, so 0x01020304 appears as
    // 04 03 02 01.
    EXPECT_EQ(hex(test::written(*ping, 248)), "02 00 04 03 02 01");
}

TEST(CoreMessage, Texts)
{
    const auto message = filledResult();
    // The size shown is the one for the version passed in, so the same message prints 17 at 233
    // and 13 at 232.
    EXPECT_EQ(message->shortText(233), "MSG[t=1;id=17;size=17]");
    EXPECT_EQ(message->toString(233),
              "MESSAGE Result[id=17 size=17]\n"
              "  srcMsgId=[unsigned int] 5\n"
              "  resultCode=[int] 2\n"
              "  resultCodeExt=[int] -1\n"
              "  text=");

    // Gives 3 as the first id through the base constructor and 9 as the second through the
    // override; they appear as sid and srid.
    struct Origin : CMessageOrigin
    {
        Origin() : CMessageOrigin(3) {}
        std::uint32_t secondId() const override { return 9; }
    } origin;
    const auto withOrigin = messageWithId(test::kResultType, 17, &origin);
    EXPECT_EQ(withOrigin->shortText(232), "MSG[t=1;id=17;size=13;sid=3]");
    // The first 41 characters end right after size=13, so the comparison covers the head without
    // its closing bracket or the fields.
    EXPECT_EQ(withOrigin->toString(232).left(41), "MESSAGE Result[id=17 sid=3 srid=9 size=13");

    CMessageOrigin plain(4);
    // An origin that does not override secondId prints its sid but no srid.
    EXPECT_EQ(messageWithId(test::kPingType, 1, &plain)->toString(248), "MESSAGE Ping[id=1 sid=4 size=6]");
}

TEST(CoreMessage, PasswordsStayOutOfTexts)
{
    auto message = messageWithId(test::kGatedType, 1);
    message->holderAs<CPasswordStringHolder>("password").setValue("hunter2");
    // Copied into a std::string because the searches below use its find and npos.
    const std::string text = message->toString(248).c_str();
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_NE(text.find("password=***"), std::string::npos);
}

// Asks for the field as an int holder and returns the error text, or "no error" when that type
// fits. Passing a name that does not exist or was removed gives the lookup error instead, as the
// name is resolved before the type is checked.
std::string typedAccessError(CMessage& message, const char* name)
{
    try
    {
        message.valueHolder<int>(name);
    }
    catch (const zad::base::ELogicError& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(CoreMessage, TypedAccessChecksTheHolderType)
{
    auto result = filledResult();
    // srcMsgId holds an unsigned int, which is a different holder type even though it has the same
    // width.
    EXPECT_EQ(typedAccessError(*result, "srcMsgId"), "Wrong holder type:srcMsgId");
    EXPECT_EQ(typedAccessError(*result, "text"), "Wrong holder type:text");
    EXPECT_EQ(typedAccessError(*result, "resultCode"), "no error");  // a narrowed int is an int holder
    EXPECT_EQ(typedAccessError(*result, "nope"), "ERROR: unknown field: Result.nope");

    auto gated = messageWithId(test::kGatedType, 1);
    EXPECT_EQ(typedAccessError(*gated, "removed204"), "ERROR: deleted field: Gated.removed204");
    // The element type and serializer are part of the holder type, so a vector of records cannot
    // be taken as a vector of ints.
    EXPECT_THROW(gated->holderAs<IntVec>("records"), zad::base::ELogicError);
    EXPECT_NO_THROW(gated->holderAs<RecordVec>("records"));
    EXPECT_NO_THROW(gated->holderAs<CSelfHolder<test::CTestRecord>>("record217"));
    const CMessage& constGated = *gated;
    // Reads through the const access; 5 is the default of tableId, as nothing was set.
    EXPECT_EQ(constGated.uintHolder("tableId").value(), 5u);
}

// Fills every field of a message with a value other than its default.
void fillGated(CMessage& message)
{
    // Live fields are reached by name, so these lines do not depend on the order of the catalogue.
    message.uintHolder("tableId").setValue(1234);
    message.valueHolder<int>("since233").setValue(-77);
    message.valueHolder<CStringUtf8>("since186").setValue("new \xC3\xA9");
    message.valueHolder<long long>("amount240").setValue(-1000000);
    message.holderAs<FundsVec>("amounts248").setValues({5, -5, 100, 1LL << 40});
    message.holderAs<CSelfHolder<test::CTestRecord>>("record217").setValue(test::CTestRecord(300, "rec", 64));
    message.holderAs<RecordVec>("records").append(test::CTestRecord(1, "one", -1));
    message.holderAs<RecordVec>("records").append(test::CTestRecord(2, "two", 2));
    message.holderAs<CPasswordStringHolder>("password").setValue("pw");
    message.valueHolder<double>("ratio").setValue(0.25);
    // The removed fields are set through their holders: they still travel to old peers.
    static_cast<CVHolder<int>&>(message.holder(2)).setValue(-9);
    // Index access is needed here because a lookup by name raises the deleted-field error. The
    // casts are not checked at run time, so indexes 2 and 8 must stay an int and a bool field in
    // the test catalogue.
    static_cast<CVHolder<bool>&>(message.holder(8)).setValue(false);
}

// Relies on the big message repeating the same ten field types in order, so that i % 10 tells the
// holder type; field 25, for example, is a vector of ints. The casts are unchecked, so a change to
// that order must be made here as well.
void fillBig(CMessage& message)
{
    for (std::size_t i = 0; i < message.holderCount(); ++i)
    {
        const auto n = static_cast<int>(i);
        CHolder& holder = message.holder(i);
        switch (i % 10)
        {
        case 0: static_cast<CVHolder<unsigned int>&>(holder).setValue(1000u * i); break;
        case 1: static_cast<CVHolder<int>&>(holder).setValue(-n); break;
        case 2: static_cast<CVHolder<CStringUtf8>&>(holder).setValue("text \xC3\xA9\xC3\xA9 field"); break;
        // The shift is taken modulo 40 to stay inside a long long. Field 13 gets -(1 << 13) =
        // -8192, and larger indexes give amounts that take different numbers of bytes.
        case 3: static_cast<CVHolder<long long>&>(holder).setValue(-(1LL << (i % 40))); break;
        case 4: static_cast<CVHolder<bool>&>(holder).setValue(true); break;
        case 5: static_cast<IntVec&>(holder).setValues({n, -n, 7}); break;
        // Mixes a plain, a multi-byte and an empty string, since the length on the wire counts
        // bytes and not characters.
        case 6: static_cast<StringVec&>(holder).setValues({CStringUtf8("a"), CStringUtf8("\xC3\xA9"), CStringUtf8()}); break;
        case 7: static_cast<CSelfHolder<test::CTestRecord>&>(holder).setValue(test::CTestRecord(i, "embedded", 1000)); break;
        case 8:
            static_cast<RecordVec&>(holder).setValues({test::CTestRecord(1, "x", 1), test::CTestRecord(200, "yy", -300)});
            break;
        default: static_cast<UIntVec&>(holder).setValues({1u, 2u}); break;
        }
    }
}

// Texts of each field, for comparing messages field by field.
std::vector<std::string> fieldTexts(const CMessage& message, std::uint32_t version)
{
    // The position in the result equals the field index. Passwords are masked in these texts, so
    // two different nonempty ones would compare as equal.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < message.holderCount(); ++i)
        texts.emplace_back(message.holder(i).toString(version).c_str());
    return texts;
}

// For four message types and all the listed versions, size must predict the written length
// exactly, and reading must consume the same number of bytes. Code that relies on size would
// otherwise disagree with write.
TEST(CoreMessage, SizeEqualsBytesWrittenAndReadsBackAtEveryVersion)
{
    for (std::uint32_t type : {test::kResultType, test::kGatedType, test::kBigType, test::kPingType})
    {
        // The id has its top bit set, so a reader that treated it as signed or dropped a byte
        // would not return the same value.
        auto message = messageWithId(type, 0xABCDEF01u);
        if (type == test::kGatedType)
            fillGated(*message);
        if (type == test::kBigType)
            fillBig(*message);
        if (type == test::kResultType)
            message->valueHolder<int>("resultCodeExt").setValue(12);
        // An untouched message of the same type supplies the expected texts for fields that do not
        // travel at the version under test.
        const auto defaults = messageWithId(type, 0);

        for (std::uint32_t version : kVersions)
        {
            SCOPED_TRACE("type " + std::to_string(type) + " version " + std::to_string(version));
            const Bytes bytes = test::written(*message, version);
            EXPECT_EQ(message->size(version), bytes.size());

            CInStream in(bytes.data(), bytes.size(), version);
            const auto back = registry().readMessage(nullptr, in);
            ASSERT_NE(back, nullptr);
            EXPECT_FALSE(in.failed());
            EXPECT_EQ(in.bytesRead(), bytes.size());
            EXPECT_EQ(back->type(), type);
            EXPECT_EQ(back->id(), 0xABCDEF01u);
            for (std::size_t i = 0; i < message->holderCount(); ++i)
            {
                // A travelling field reads back what was written (records gate their own fields);
                // the others keep their defaults.
                if (message->holder(i).travels(version))
                    EXPECT_EQ(test::written(back->holder(i), version), test::written(message->holder(i), version))
                        << "field " << i;
                else
                    EXPECT_EQ(back->holder(i).toString(version), defaults->holder(i).toString(version)) << "field " << i;
                // Fields that were skipped also count as set after a read, so isSet cannot tell
                // whether a value came from the peer.
                EXPECT_TRUE(back->holder(i).isSet()) << "field " << i;
            }
        }
    }
}

TEST(CoreMessage, GatedFieldsKeepTheirDefaultsFromOldPeers)
{
    auto message = messageWithId(test::kResultType, 3);
    message->valueHolder<int>("resultCodeExt").setValue(55);
    // The value 55 is set but not written at 232, so the receiver has to fall back to -1, the
    // default of its own descriptor.
    const Bytes old = test::written(*message, 232);
    CInStream in(old.data(), old.size(), 232);
    const auto back = registry().readMessage(nullptr, in);
    EXPECT_EQ(back->valueHolder<int>("resultCodeExt").value(), -1);
    EXPECT_TRUE(back->valueHolder<int>("resultCodeExt").isSet());

    auto gated = messageWithId(test::kGatedType, 3);
    fillGated(*gated);
    EXPECT_EQ(gated->holder(2).size(203), 4u);  // removed at 204: only older peers get it
    EXPECT_EQ(gated->holder(2).size(204), 0u);
    EXPECT_EQ(gated->holder(2).size(0xFFFFFFFFu), 0u);
}

// Cuts the bytes at each length from 0 to one less than the whole and reads them back. The
// versions include 203, where the fields removed at 204 still travel, and 232, just below a gate
// at 233.
TEST(CoreMessage, TruncatedAtEveryBytePositionFailsCleanly)
{
    for (std::uint32_t version : {248u, 232u, 203u})
    {
        auto message = messageWithId(test::kBigType, 5);
        fillBig(*message);
        auto gated = messageWithId(test::kGatedType, 6);
        fillGated(*gated);
        for (const CMessage* source : {message.get(), gated.get()})
        {
            const Bytes bytes = test::written(*source, version);
            for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            {
                SCOPED_TRACE("version " + std::to_string(version) + " cut at " + std::to_string(cut));
                // The stream gets the cut length, while the block behind it stays whole, so only
                // the stream's own limit stops the reading.
                CInStream in(bytes.data(), cut, version);
                try
                {
                    const auto back = registry().readMessage(nullptr, in);
                    // From two bytes on the type is known, so a message comes back and the stream
                    // reports the failure. Callers therefore have to check failed and not just the
                    // returned pointer.
                    EXPECT_TRUE(in.failed());
                    EXPECT_LE(in.bytesRead(), cut);
                    // A broken length or count must not inflate the message. The margin of 64
                    // allows for fields left at defaults that take more bytes than the source's
                    // values.
                    EXPECT_LE(back->size(version), source->size(version) + 64);  // texts and values stay sane
                    // The result is dropped: the point is that a half-read message can still be
                    // printed without raising.
                    back->toString(version);
                }
                catch (const zad::base::ELogicError& e)
                {
                    EXPECT_LT(cut, 2u) << e.what();  // only a missing type is an error of its own
                }
            }
        }
    }
}

// Cloning is checked on a message that came from the wire, with the clone compared by text, by
// field and by bytes. The bytes are the strictest check, as they must equal the block first
// received.
TEST(CoreMessage, CloneOfAReceivedMessageEqualsItFieldByField)
{
    auto message = messageWithId(test::kBigType, 4242);
    fillBig(*message);
    const Bytes bytes = test::written(*message, 248);
    CInStream in(bytes.data(), bytes.size(), 248);
    const auto received = registry().readMessage(nullptr, in);

    const auto copy = received->clone();
    EXPECT_EQ(copy->type(), received->type());
    EXPECT_EQ(copy->id(), 4242u);
    EXPECT_EQ(copy->origin(), received->origin());
    EXPECT_EQ(fieldTexts(*copy, 248), fieldTexts(*received, 248));
    EXPECT_EQ(copy->toString(248), received->toString(248));
    EXPECT_EQ(test::written(*copy, 248), bytes);
    for (std::size_t i = 0; i < copy->holderCount(); ++i)
        EXPECT_TRUE(copy->holder(i).isSet()) << i;
}

// A clone does not take over removed fields. The source holds -9 and false at indexes 2 and 8, but
// the copy has the defaults 9 and true, so at versions below 204 the clone can send other bytes
// than its source.
TEST(CoreMessage, CloneKeepsDefaultsOfRemovedFields)
{
    CMessageOrigin origin(8);
    auto message = messageWithId(test::kGatedType, 12, &origin);
    fillGated(*message);
    const auto copy = message->clone();
    // The clone points to the same origin object, so the origin must outlive both messages.
    EXPECT_EQ(copy->origin(), &origin);
    EXPECT_EQ(static_cast<const CVHolder<int>&>(copy->holder(2)).value(), 9);
    EXPECT_TRUE(static_cast<const CVHolder<bool>&>(copy->holder(8)).value());
    EXPECT_EQ(copy->uintHolder("tableId").value(), 1234u);
    EXPECT_EQ(copy->holderAs<RecordVec>("records").count(), 2u);
}

// Follows the normal path, with createMessage supplying the id. The expected id is therefore read
// from the message and not written as a number.
TEST(CoreMessage, CreatedByTypeFilledByNameAndReadBack)
{
    auto message = registry().createMessage(nullptr, test::kResultType);
    message->uintHolder("srcMsgId").setValue(77);
    message->valueHolder<CStringUtf8>("text").setValue("done");
    const Bytes bytes = test::written(*message, 248);
    EXPECT_EQ(bytes.size(), message->size(248));

    CInStream in(bytes.data(), bytes.size(), 248);
    const auto back = registry().readMessage(nullptr, in);
    EXPECT_EQ(back->id(), message->id());
    EXPECT_EQ(back->uintHolder("srcMsgId").value(), 77u);
    EXPECT_EQ(back->valueHolder<CStringUtf8>("text").value(), "done");
}

}  // namespace
}  // namespace Poker::zad_message_test
