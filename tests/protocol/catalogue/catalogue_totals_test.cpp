#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/value_as_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_catalogue_totals_test
{

namespace
{

using cattest::Bytes;
using Poker::CFieldDescriptor;
using Poker::CMessage;
using Poker::CMessageDescriptor;
using Poker::CMessageFactory;

// Every registered descriptor, in type order.
std::vector<const CMessageDescriptor*> registered()
{
    std::vector<const CMessageDescriptor*> messages;
    for (std::uint32_t type = 0; type <= 0xFFFF; ++type)
    {
        if (const CMessageDescriptor* message = CMessageFactory::instance().findDescriptor(type))
            messages.push_back(message);
    }
    return messages;
}

// The kind of a field as the protocol counts them.
std::string kindOf(const CFieldDescriptor& field)
{
    using namespace Poker;
    using zad::base::CStringUtf8;
    if (dynamic_cast<const CPasswordStringDescriptor*>(&field) != nullptr)
        return "password";
    if (dynamic_cast<const CValueFieldDescriptor<unsigned int>*>(&field) != nullptr)
        return "uint";
    if (dynamic_cast<const CValueFieldDescriptor<int>*>(&field) != nullptr)
        return "int";
    if (dynamic_cast<const CValueAsFieldDescriptor<int, char>*>(&field) != nullptr)
        return "int as byte";
    if (dynamic_cast<const CValueAsFieldDescriptor<bool, char>*>(&field) != nullptr)
        return "bool";
    if (dynamic_cast<const CValueFieldDescriptor<long long>*>(&field) != nullptr)
        return "amount";
    if (dynamic_cast<const CValueFieldDescriptor<double>*>(&field) != nullptr)
        return "double";
    // Texts holding secrets are text fields that print masked.
    if (dynamic_cast<const CValueFieldDescriptor<CStringUtf8>*>(&field) != nullptr)
        return "text";
    const std::string typeName = field.typeName();
    if (typeName == "IntList" || typeName == "UIntList" || typeName == "FundsList" || typeName == "StringList" ||
        typeName == "CClientSeatList" || typeName == "CCardsSet")
        return typeName;
    // A list holder prints its element count first.
    const std::string text = cattest::str(field.newHolder()->toString(0));
    return text.rfind("array[", 0) == 0 ? "record list" : "record";
}

TEST(CatalogueTotals, MatchTheProtocol)
{
    const std::vector<const CMessageDescriptor*> messages = registered();
    EXPECT_EQ(messages.size(), 689u);

    const std::set<std::uint32_t> unused = {70,  74,  77,  147, 148, 149, 150, 208, 209, 226, 233, 238, 301, 302, 303,
                                            305, 306, 372, 373, 374, 375, 376, 377, 378, 379, 380, 392, 393, 396};
    ASSERT_EQ(unused.size(), 29u);
    std::set<std::uint32_t> types;
    for (const CMessageDescriptor* message : messages)
        types.insert(message->type());
    std::set<std::uint32_t> expectedTypes;
    for (std::uint32_t type = 0; type <= 717; ++type)
    {
        if (unused.count(type) == 0)
            expectedTypes.insert(type);
    }
    EXPECT_EQ(types, expectedTypes);

    std::size_t fields = 0;
    std::size_t withoutFields = 0;
    std::size_t atVersion0 = 0;
    std::size_t versioned = 0;
    std::size_t removed = 0;
    std::size_t nonZeroDefaults = 0;
    std::size_t described = 0;
    std::uint32_t lowestGate = 0xFFFFFFFFu;
    std::uint32_t highestGate = 0;
    std::map<std::string, std::size_t> kinds;
    for (const CMessageDescriptor* message : messages)
    {
        if (message->fields().empty())
            ++withoutFields;
        for (const CFieldDescriptor* field : message->fields())
        {
            ++fields;
            ++kinds[kindOf(*field)];
            if (field->threshold() == 0)
            {
                ++atVersion0;
            }
            else
            {
                ++versioned;
                lowestGate = std::min(lowestGate, field->threshold());
                highestGate = std::max(highestGate, field->threshold());
            }
            if (field->isRemoved())
                ++removed;
            if (field->description() != nullptr && field->description()[0] != '\0')
                ++described;
            const std::string wire = cattest::wireAndDefault(*field);
            const std::string byDefault = wire.substr(wire.find('|') + 1);
            if (byDefault != "0" && byDefault != "" && byDefault != "-")
                ++nonZeroDefaults;
        }
    }
    EXPECT_EQ(fields, 2360u);
    EXPECT_EQ(withoutFields, 41u);
    EXPECT_EQ(atVersion0, 2284u);
    EXPECT_EQ(versioned, 76u);
    EXPECT_EQ(removed, 9u);
    EXPECT_EQ(lowestGate, 186u);
    EXPECT_EQ(highestGate, 248u);
    EXPECT_EQ(nonZeroDefaults, 15u);
    EXPECT_EQ(described, 11u);

    const std::map<std::string, std::size_t> expectedKinds = {
        {"uint", 1078},       {"text", 430},          {"bool", 189},      {"int as byte", 136},
        {"amount", 134},      {"int", 123},           {"record list", 141}, {"record", 62},
        {"UIntList", 25},     {"IntList", 13},        {"password", 10},   {"double", 9},
        {"CCardsSet", 4},     {"StringList", 3},      {"FundsList", 2},   {"CClientSeatList", 1},
    };
    EXPECT_EQ(kinds, expectedKinds);
}

// The versions at which some field of the catalogue starts or stops travelling, the one below
// each, 0 (not negotiated yet) and the client's own.
std::set<std::uint32_t> catalogueVersions()
{
    std::set<std::uint32_t> versions = {0, 248};
    for (const CMessageDescriptor* message : registered())
    {
        for (const CFieldDescriptor* field : message->fields())
        {
            if (field->threshold() != 0)
            {
                versions.insert(field->threshold());
                versions.insert(field->threshold() - 1);
            }
        }
    }
    return versions;
}

// A default message of every type, at every version where some field of the catalogue changes,
// writes exactly what it announces, reads back to the same bytes and prints.
TEST(CatalogueTotals, EveryTypeRoundTripsAtEveryGate)
{
    initValueTextConverters();
    const std::set<std::uint32_t> versions = catalogueVersions();
    EXPECT_GT(versions.size(), 20u);
    for (const CMessageDescriptor* descriptor : registered())
    {
        const std::unique_ptr<CMessage> message = cattest::create(descriptor->type());
        for (const std::uint32_t version : versions)
        {
            SCOPED_TRACE("type " + std::to_string(descriptor->type()) + " at " + std::to_string(version));
            bool fits = false;
            const Bytes bytes = cattest::bytesOf(*message, version, &fits);
            ASSERT_TRUE(fits) << "size() differs from the bytes written";
            std::string error;
            const std::unique_ptr<CMessage> copy = cattest::readBack(bytes, bytes.size(), version, &error);
            ASSERT_NE(copy, nullptr) << error;
            EXPECT_EQ(copy->type(), descriptor->type());
            EXPECT_EQ(cattest::bytesOf(*copy, version), bytes);
            EXPECT_NO_THROW(copy->toString(version));
        }
    }
}

}  // namespace

}  // namespace zad_catalogue_totals_test
