/*
 * Checks the holders that carry single field values: when a field travels at a given protocol
 * version, its exact bytes, its size, its text and its "set" state. A holder is usually written
 * through test::written and compared as hex, and read through readAll, which wraps the bytes in a
 * CInStream of the same version. The vector tests also cover the length limit, data that ends
 * early and elements that raise. The last two tests start one step earlier, from the field
 * descriptors that create the holders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "base/exception.h"
#include "protocol/core/as_holder.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/password_string_holder.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/core/v_holder.h"
#include "protocol/core/value_as_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/core/test_catalogue.h"
#include "tests/protocol/core/wire_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_holder_test
{
namespace
{

using test::Bytes;
using test::hex;
using zad::base::CStringUtf8;

using IntVec = CVecHolder<int, CListSpecificSerializer<int>>;
using FundsVec = CVecHolder<long long, CListSpecificSerializer<long long>>;
using StringVec = CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>;
using RecordVec = CVecHolder<test::CTestRecord, CSerializer<ISerializable>>;

// Reads one holder from a byte block at the given version. It does not check that the block was
// used up or that the stream is still good, so tests that care about this build their own
// CInStream.
void readAll(CHolder& holder, const Bytes& bytes, std::uint32_t version = 248)
{
    CInStream in(bytes.data(), bytes.size(), version);
    holder.read(in);
}

// A live field travels when the version is at or above its threshold, a removed one only when the
// version is below it. With 233 live, 232 skips and 233 sends; with 204 removed, 203 sends and 204
// skips. Versions 0 and 0xFFFFFFFF test both ends of the range.
TEST(CoreHolders, VersionRule)
{
    struct Case
    {
        bool removed;
        std::uint32_t threshold;
        std::uint32_t version;
        bool travels;
    };
    const Case cases[] = {
        {false, 233, 232, false}, {false, 233, 233, true},         {false, 0, 0, true},
        {false, 186, 0, false},   {false, 248, 0xFFFFFFFFu, true}, {true, 204, 203, true},
        {true, 204, 204, false},  {true, 204, 0xFFFFFFFFu, false}, {true, 204, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.removed) + " " + std::to_string(c.threshold) + " " + std::to_string(c.version));
        // The default 3 differs from the 42 on the wire, so the value after the read tells whether
        // the bytes were used.
        CVHolder<int> holder(c.threshold, c.removed, 3);
        EXPECT_EQ(holder.travels(c.version), c.travels);
        EXPECT_EQ(test::written(holder, c.version).size(), c.travels ? 4u : 0u);
        EXPECT_EQ(holder.size(c.version), c.travels ? 4u : 0u);

        // An int travels as four bytes, lowest first, so 2A 00 00 00 is 42.
        const Bytes wire{0x2A, 0, 0, 0};
        CInStream in(wire.data(), wire.size(), c.version);
        holder.read(in);
        EXPECT_EQ(holder.value(), c.travels ? 42 : 3);
        // A field that does not travel must leave the stream where it was, or the fields after it
        // would be read from the wrong position.
        EXPECT_EQ(in.bytesRead(), c.travels ? 4u : 0u);
        EXPECT_TRUE(holder.isSet());  // set by the read even when nothing travelled
        EXPECT_EQ(holder.isRemoved(), c.removed);
    }
}

TEST(CoreHolders, GatedRecordAndVectorKeepTheirValues)
{
    CSelfHolder<test::CTestRecord> record(233, false);
    record.setValue(test::CTestRecord(1, "kept", 2));
    EXPECT_TRUE(test::written(record, 232).empty());
    EXPECT_EQ(record.size(232), 0u);
    // The bytes are there but must be ignored: at 232 the field with threshold 233 is skipped, and
    // the value set earlier stays.
    readAll(record, Bytes{0x05, 0x00, 0x00}, 232);
    EXPECT_TRUE(record.value() == test::CTestRecord(1, "kept", 2));

    IntVec vec(233, false);
    vec.append(4);
    EXPECT_TRUE(test::written(vec, 232).empty());
    // A count of zero would empty the vector if it were read; the element survives because the
    // field does not travel at 232.
    readAll(vec, Bytes{0x00, 0x00}, 232);
    EXPECT_EQ(vec.count(), 1u);
}

TEST(CoreHolders, UnsetFieldsTravelWithTheirDefault)
{
    // Being set is only a local mark. The default -1 is written as four FF bytes although setValue
    // was not called.
    CVHolder<int> holder(0, false, -1);
    EXPECT_FALSE(holder.isSet());
    EXPECT_EQ(hex(test::written(holder, 248)), "FF FF FF FF");
    holder.setValue(2);
    EXPECT_TRUE(holder.isSet());
}

// The value is kept as one type and travels as a narrower one. 300 is 0x12C, so only the low byte
// 2C goes out and comes back as 44, while -1 goes out as FF and comes back as -1 because the byte
// is read as signed.
TEST(CoreHolders, NarrowedHolders)
{
    CAsHolder<int, char> byte(0, false, 0);
    byte.setValue(300);
    EXPECT_EQ(hex(test::written(byte, 248)), "2C");
    EXPECT_EQ(byte.size(248), 1u);
    readAll(byte, Bytes{0x2C});
    EXPECT_EQ(byte.value(), 44);
    byte.setValue(-1);
    EXPECT_EQ(hex(test::written(byte, 248)), "FF");
    readAll(byte, Bytes{0xFF});
    EXPECT_EQ(byte.value(), -1);
    EXPECT_EQ(byte.toString(248), "[int] -1");

    CAsHolder<bool, char> flag(0, false, false);
    // A nonzero byte reads as true, and the holder then writes 01, not the 02 it received.
    readAll(flag, Bytes{0x02});
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(hex(test::written(flag, 248)), "01");
    EXPECT_EQ(flag.toString(248), "true");
}

TEST(CoreHolders, PasswordNeverShowsTheValue)
{
    struct Case
    {
        const char* value;
        const char* text;
    };
    // Length is hidden as well as content: one letter and six letters give the same three
    // asterisks. Only an empty password is distinguishable, as an empty text.
    const Case cases[] = {{"", ""}, {"a", "***"}, {"abc", "***"}, {"secret", "***"}, {"\xC3\xA9t\xC3\xA9", "***"}};
    for (const Case& c : cases)
    {
        CPasswordStringHolder holder(0, false);
        holder.setValue(c.value);
        EXPECT_EQ(holder.toString(248), c.text) << c.value;
    }
    CPasswordStringHolder holder(0, false);
    holder.setValue("pw");
    // Masking applies to the text only. The bytes hold the length 2 followed by the password
    // itself.
    EXPECT_EQ(hex(test::written(holder, 248)), "02 00 70 77");
}

// A new vector counts as set without a setValue call, unlike a single value, and reading an empty
// list keeps it so.
TEST(CoreHolders, EmptyVectorIsTwoZeroBytesAndSet)
{
    IntVec vec(0, false);
    EXPECT_EQ(hex(test::written(vec, 248)), "00 00");
    EXPECT_EQ(vec.size(248), 2u);
    EXPECT_TRUE(vec.isSet());
    readAll(vec, Bytes{0x00, 0x00});
    EXPECT_TRUE(vec.isSet());
    EXPECT_EQ(vec.count(), 0u);
    EXPECT_EQ(vec.toString(248), "array[ 0 ]");
}

TEST(CoreHolders, ScalarVectorForms)
{
    IntVec ints(0, false);
    ints.append(1);
    ints.append(-2);
    // The count takes two bytes, lowest first, and the elements follow in order. Two ints give 2 +
    // 2 * 4 = 10 bytes.
    EXPECT_EQ(hex(test::written(ints, 248)), "02 00 01 00 00 00 FE FF FF FF");
    EXPECT_EQ(ints.size(248), 10u);
    EXPECT_EQ(ints.toString(248), "array[ 2 ]\n      [0] => [int] 1\n      [1] => [int] -2");

    FundsVec funds(0, false);
    funds.setValues({5, -5, 100});
    // Amounts have no fixed width: 5 and -5 take one byte each and 100 takes three, so the size is
    // 2 + 1 + 1 + 3 = 7 and cannot be worked out from the count alone.
    EXPECT_EQ(hex(test::written(funds, 248)), "03 00 05 25 44 03 00");
    EXPECT_EQ(funds.size(248), 7u);
    FundsVec fundsBack(0, false);
    readAll(fundsBack, test::written(funds, 248));
    EXPECT_EQ(fundsBack.values(), funds.values());
    EXPECT_TRUE(fundsBack.isSet());

    StringVec strings(0, false);
    strings.append(CStringUtf8("ab"));
    strings.append(CStringUtf8());
    // Each string has its own two-byte length, so the empty one still costs two bytes: 2 + 4 + 2 =
    // 8.
    EXPECT_EQ(hex(test::written(strings, 248)), "02 00 02 00 61 62 00 00");
    EXPECT_EQ(strings.size(248), 8u);
}

TEST(CoreHolders, RecordVectorForm)
{
    RecordVec records(0, false);
    records.append(test::CTestRecord(1, "a", 5));
    records.append(test::CTestRecord(2, "", -5));
    // After the count, the first record is id 01, name 01 00 61 and amount 05; the second is id
    // 02, name 00 00 and amount 25.
    EXPECT_EQ(hex(test::written(records, 248)), "02 00 01 01 00 61 05 02 00 00 25");
    EXPECT_EQ(records.size(248), 11u);
    // The vector passes the version on to its elements. At 232 the records leave out their
    // amounts, one byte each here, which turns 11 bytes into 9.
    EXPECT_EQ(records.size(232), 9u);
    EXPECT_EQ(records.toString(248),
              "array[ 2 ]\n      [0] => id=1 name=a amount=5\n      [1] => id=2 name= amount=-5");

    RecordVec back(0, false);
    readAll(back, test::written(records, 248));
    ASSERT_EQ(back.count(), 2u);
    EXPECT_TRUE(back.at(1) == test::CTestRecord(2, "", -5));
    EXPECT_TRUE(back.isElementSet(0) && back.isElementSet(1));
}

// Builds a vector block whose count need not match its contents: two count bytes, lowest first,
// then elementBytes copies of fill. A count of 10000 is 0x2710 and becomes 10 27.
Bytes countThen(std::uint16_t count, std::size_t elementBytes, std::uint8_t fill)
{
    Bytes bytes(2 + elementBytes, fill);
    bytes[0] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(count >> 8);
    return bytes;
}

// Writes to and reads from the same std::stringstream instead of a byte block. The inner scope
// ends the writer and its source vector before the reader is made, so the strings can come only
// from the buffer.
TEST(CoreHolders, VectorsReadFromStandardStreams)
{
    std::stringstream buffer;
    {
        StringVec strings(0, false);
        strings.setValues({CStringUtf8("one"), CStringUtf8("two"), CStringUtf8("three")});
        COutStream out(buffer, 248);
        strings.write(out);
    }
    StringVec back(0, false);
    CInStream in(buffer, 248);
    back.read(in);
    EXPECT_FALSE(in.failed());
    ASSERT_EQ(back.count(), 3u);
    EXPECT_EQ(back.at(2), "three");
    EXPECT_TRUE(back.isSet());
}

// The limit itself is accepted: 10000 ints need 40000 bytes, and 10000 empty strings need only
// their 20000 length bytes.
TEST(CoreHolders, VectorLimitIsTenThousand)
{
    IntVec ints(0, false);
    readAll(ints, countThen(10000, 40000, 0x01));
    EXPECT_EQ(ints.count(), 10000u);
    EXPECT_TRUE(ints.isSet());

    StringVec strings(0, false);
    readAll(strings, countThen(10000, 20000, 0x00));
    EXPECT_EQ(strings.count(), 10000u);
}

// One element more than the limit is refused from the count alone, before the old elements are
// dropped. The block holds just 8 element bytes, so a reader that began with the elements would
// run out of data instead of raising this error.
TEST(CoreHolders, VectorCountAboveTheLimitRaisesBeforeAnyChange)
{
    const Bytes tooMany = countThen(10001, 8, 0x00);
    auto expectRaise = [&](CHolder& holder) {
        try
        {
            readAll(holder, tooMany);
            ADD_FAILURE() << "no error";
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized vector exceed");
        }
    };
    IntVec ints(0, false);
    ints.append(7);
    expectRaise(ints);
    // The 7 appended before the failed read must still be there; clearing the vector before
    // checking the count would break this.
    EXPECT_EQ(ints.values(), std::vector<int>{7});

    StringVec strings(0, false);
    expectRaise(strings);
    EXPECT_EQ(strings.count(), 0u);

    RecordVec records(0, false);
    records.append(test::CTestRecord(3, "r", 1));
    expectRaise(records);
    ASSERT_EQ(records.count(), 1u);
    EXPECT_TRUE(records.at(0) == test::CTestRecord(3, "r", 1));

    CVecHolder<long long, CListSpecificSerializer<long long>> funds(0, false);
    // The largest count that two bytes can hold is refused too, with no element data behind it.
    EXPECT_THROW(readAll(funds, countThen(0xFFFF, 0, 0)), zad::base::ELogicError);
}

// Running out of data raises nothing: the stream is marked as failed and reading stops. The second
// element is already in the vector when its read fails, so the count is 2, but it is not marked as
// set. The third is not added, and the vector as a whole is not set.
TEST(CoreHolders, VectorReadStopsWhenTheDataEnds)
{
    // Count 3 but one and a half elements.
    IntVec ints(0, false);
    const Bytes bytes{0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
    CInStream in(bytes.data(), bytes.size(), 248);
    ints.read(in);
    EXPECT_TRUE(in.failed());
    ASSERT_EQ(ints.count(), 2u);
    EXPECT_EQ(ints.at(0), 1);
    EXPECT_TRUE(ints.isElementSet(0));
    EXPECT_FALSE(ints.isElementSet(1));
    EXPECT_FALSE(ints.isSet());
}

// A read replaces and does not append: three old elements and one on the wire leave one.
TEST(CoreHolders, VectorReadReplacesTheElements)
{
    IntVec ints(0, false);
    ints.setValues({9, 9, 9});
    readAll(ints, Bytes{0x01, 0x00, 0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(ints.values(), std::vector<int>{5});
    EXPECT_TRUE(ints.isSet());
}

TEST(CoreHolders, VectorElementErrorsPropagate)
{
    StringVec strings(0, false);
    // The first string is the letter a, the second a single FF byte, which is not valid UTF-8. The
    // exception passes through the vector's read, leaving the good element and an unset second one
    // behind.
    EXPECT_THROW(readAll(strings, Bytes{0x02, 0x00, 0x01, 0x00, 'a', 0x01, 0x00, 0xFF}),
                 zad::base::EUtf8EncodingException);
    ASSERT_EQ(strings.count(), 2u);
    EXPECT_EQ(strings.at(0), "a");
    EXPECT_TRUE(strings.isElementSet(0));
    EXPECT_FALSE(strings.isElementSet(1));
}

// Checks for each kind of descriptor the type name it reports and the holder it creates, whose
// bytes show that the default was handed on. The narrowed int again turns 300 into 2C.
TEST(CoreHolders, DescriptorsMakeTheirHolders)
{
    using IntList = CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>;
    using UIntList = CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>;
    using FundsList = CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>;
    using StringList = CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>;

    struct Case
    {
        std::unique_ptr<CFieldDescriptor> descriptor;
        const char* typeName;
        std::string wire;  // of a new holder at 248
        bool set;          // an empty vector counts as set; a new value is not
    };
    // The descriptors are owned through unique_ptr, so the cases cannot be copied and the loop
    // below takes them by reference.
    Case cases[] = {
        {std::make_unique<CValueFieldDescriptor<unsigned int>>("a", "", 7u, 0), "uint", "07 00 00 00", false},
        {std::make_unique<CValueFieldDescriptor<int>>("a", "", -1, 0), "int", "FF FF FF FF", false},
        {std::make_unique<CValueAsFieldDescriptor<int, char>>("a", "", 300, 0), "int", "2C", false},
        {std::make_unique<CValueAsFieldDescriptor<bool, char>>("a", "", true, 0), "bool", "01", false},
        {std::make_unique<CValueFieldDescriptor<long long>>("a", "", 100LL, 0), "Funds", "44 03 00", false},
        {std::make_unique<CValueFieldDescriptor<double>>("a", "", 1.0, 0), "double", "00 00 00 00 00 00 F0 3F", false},
        {std::make_unique<CValueFieldDescriptor<CStringUtf8>>("a", "", CStringUtf8("x"), 0), "string", "01 00 78", false},
        {std::make_unique<CPasswordStringDescriptor>("a", "", 0), "PasswordString", "00 00", false},
        {std::make_unique<CSelfFieldDescriptor<test::CTestRecord>>("a", "", 0), "CTestRecord", "00 00 00 01", false},
        {std::make_unique<CVectorFieldDescriptor<test::CTestRecord>>("a", "", 0), "CTestRecordList", "00 00", true},
        {std::make_unique<IntList>("a", "", 0), "IntList", "00 00", true},
        {std::make_unique<UIntList>("a", "", 0), "UIntList", "00 00", true},
        {std::make_unique<FundsList>("a", "", 0), "FundsList", "00 00", true},
        {std::make_unique<StringList>("a", "", 0), "StringList", "00 00", true},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.typeName);
        EXPECT_STREQ(c.descriptor->typeName(), c.typeName);
        const std::unique_ptr<CHolder> holder = c.descriptor->newHolder();
        EXPECT_EQ(hex(test::written(*holder, 248)), c.wire);
        EXPECT_EQ(holder->isSet(), c.set);
        EXPECT_FALSE(holder->isRemoved());
    }
}

// Removal changes what the threshold means, from the first version with the field to the first
// without it. The 186 given at construction is overwritten by 204, so no lower bound remains.
TEST(CoreHolders, RemovedDescriptorMakesHoldersForOlderPeers)
{
    CValueFieldDescriptor<int> descriptor("gone", "", 4, 186);
    // It returns the same descriptor, which allows the call to be chained after new in a field
    // table.
    EXPECT_EQ(descriptor.setRemovedSince(204), &descriptor);
    EXPECT_TRUE(descriptor.isRemoved());
    EXPECT_EQ(descriptor.threshold(), 204u);
    const std::unique_ptr<CHolder> holder = descriptor.newHolder();
    EXPECT_TRUE(holder->isRemoved());
    EXPECT_EQ(holder->size(203), 4u);
    EXPECT_EQ(holder->size(204), 0u);
}

}  // namespace
}  // namespace Poker::zad_holder_test
