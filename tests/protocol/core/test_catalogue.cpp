/*
 * Builds four message descriptors for the factory, numbered by the header's constants, and
 * implements the record that some of their fields carry. Control starts at the bottom: a
 * namespace-scope constant hands registerTestCatalogue to the factory as a callback, and that
 * function registers the types one after another. The record's write, read and size share one
 * field order and one version threshold, 233, so a change to one of them has to be made in the
 * other two.
 */
#include "tests/protocol/core/test_catalogue.h"

#include <memory>

#include "protocol/core/in_stream.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/core/serializer.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/core/value_as_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/core/var_int_serializer.h"
#include "protocol/core/vector_field_descriptor.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace test
{

// The order id, name, amount is the wire format, because read takes the values back by position.
void CTestRecord::write(COutStream& out) const
{
    CVarUIntMSBSerializer<unsigned int>::instance().write(out, m_id);
    CSerializer<CStringUtf8>::instance().write(out, m_name);
    CSerializer<long long>::instance().writeVersioned(out, m_amount, 233);
}

// For a stream older than version 233 the amount becomes kOldPeerAmount, 7, which differs from the
// member's default of 1, so a test can tell "filled in for an old peer" from "never read".
void CTestRecord::read(CInStream& in)
{
    CVarUIntMSBSerializer<unsigned int>::instance().read(in, m_id);
    CSerializer<CStringUtf8>::instance().read(in, m_name);
    CSerializer<long long>::instance().readVersioned(in, m_amount, kOldPeerAmount, 233);
}

// Has to agree with what write produces for the same version: at 232 the sum covers the id and the
// name, at 233 the amount joins it.
std::uint32_t CTestRecord::size(std::uint32_t version) const
{
    return CVarUIntMSBSerializer<unsigned int>::instance().size(m_id, version) +
           CSerializer<CStringUtf8>::instance().size(m_name, version) +
           (version >= 233 ? CSerializer<long long>::instance().size(m_amount, version) : 0);
}

// The version is ignored, so the amount appears in the text even for versions whose wire form
// leaves it out.
CStringUtf8 CTestRecord::toString(std::uint32_t /*version*/) const
{
    CStringUtf8 text("id=");
    text << m_id;
    text.append(" name=");
    text += m_name;
    text.append(" amount=");
    // On platforms where std::int64_t is long, long long is a distinct type; the cast settles
    // which one is inserted.
    text << static_cast<std::int64_t>(m_amount);
    return text;
}

}  // namespace test

namespace
{

using IntList = CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>;
using UIntList = CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>;
using FundsList = CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>;
using StringList = CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>;

void registerResult(CMessageFactory& factory)
{
    CFieldDescriptor* fields[] = {
        new CValueFieldDescriptor<unsigned int>("srcMsgId", "", 0, 0),
        new CValueAsFieldDescriptor<int, char>("resultCode", "", 0, 0),
        new CValueFieldDescriptor<int>("resultCodeExt", "", -1, 233),
        new CValueFieldDescriptor<CStringUtf8>("text", "", CStringUtf8(), 0),
    };
    // The literal 4 has to equal the number of entries in fields, so a new entry means changing
    // both.
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kResultType, "Result", 4, fields));
}

// The version ranges overlap on purpose of coverage: at version 210, for example, "since186",
// "ratio" and "flagRemoved220" apply, while "removed204" has already gone and "record217" and
// "since233" have not yet arrived.
void registerGated(CMessageFactory& factory)
{
    CFieldDescriptor* fields[] = {
        new CValueFieldDescriptor<unsigned int>("tableId", "", 5, 0),
        new CValueFieldDescriptor<int>("since233", "", -2, 233),
        (new CValueFieldDescriptor<int>("removed204", "", 9, 186))->setRemovedSince(204),
        new CValueFieldDescriptor<CStringUtf8>("since186", "", "old", 186),
        new CValueFieldDescriptor<long long>("amount240", "", 100, 240),
        new FundsList("amounts248", "", 248),
        new CSelfFieldDescriptor<test::CTestRecord>("record217", "", 217),
        new CVectorFieldDescriptor<test::CTestRecord>("records", "", 0),
        (new CValueAsFieldDescriptor<bool, char>("flagRemoved220", "", true, 0))->setRemovedSince(220),
        new CPasswordStringDescriptor("password", "", 0),
        new CValueFieldDescriptor<double>("ratio", "", 0.5, 200),
    };
    // The count is computed from the array, so entries can be added or dropped without touching
    // this call.
    factory.registerMessage(
        std::make_unique<CMessageDescriptor>(test::kGatedType, "Gated", sizeof fields / sizeof fields[0], fields));
}

// Forty fields cycling through the kinds a large reply carries.
void registerBig(CMessageFactory& factory)
{
    // The array is sized by kBigFieldCount, so raising that constant without adding names would
    // leave null pointers at the end.
    static const char* const kNames[test::kBigFieldCount] = {
        "f00", "f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09", "f10", "f11", "f12", "f13",
        "f14", "f15", "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24", "f25", "f26", "f27",
        "f28", "f29", "f30", "f31", "f32", "f33", "f34", "f35", "f36", "f37", "f38", "f39"};
    CFieldDescriptor* fields[test::kBigFieldCount];
    for (std::uint32_t i = 0; i < test::kBigFieldCount; ++i)
    {
        const char* name = kNames[i];
        // The last digit of the index picks the kind, so each kind occurs four times: f06, f16,
        // f26 and f36 are string lists starting at version 200, and f08, f18, f28 and f38 are
        // record vectors starting at 233.
        switch (i % 10)
        {
        case 0: fields[i] = new CValueFieldDescriptor<unsigned int>(name, "", 0, 0); break;
        case 1: fields[i] = new CValueFieldDescriptor<int>(name, "", 0, 0); break;
        case 2: fields[i] = new CValueFieldDescriptor<CStringUtf8>(name, "", CStringUtf8(), 0); break;
        case 3: fields[i] = new CValueFieldDescriptor<long long>(name, "", 0, 0); break;
        case 4: fields[i] = new CValueAsFieldDescriptor<bool, char>(name, "", false, 0); break;
        case 5: fields[i] = new IntList(name, "", 0); break;
        case 6: fields[i] = new StringList(name, "", 200); break;
        case 7: fields[i] = new CSelfFieldDescriptor<test::CTestRecord>(name, "", 0); break;
        case 8: fields[i] = new CVectorFieldDescriptor<test::CTestRecord>(name, "", 233); break;
        default: fields[i] = new UIntList(name, "", 0); break;
        }
    }
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kBigType, "Big", test::kBigFieldCount, fields));
}

void registerTestCatalogue(CMessageFactory& factory)
{
    registerResult(factory);
    factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kPingType, "Ping"));
    registerGated(factory);
    registerBig(factory);
}

// Initialising this constant is what makes the addCatalogue call, so no test has to register the
// types by hand. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool g_added = CMessageFactory::addCatalogue(&registerTestCatalogue);

}  // namespace

}  // namespace Poker
