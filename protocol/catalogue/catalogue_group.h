#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "protocol/catalogue/play_now_strategy_field_descriptor.h"
#include "protocol/catalogue/secret_text_field_descriptor.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/password_string_descriptor.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/core/serializer.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/core/value_as_field_descriptor.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/core/vector_field_descriptor.h"

// The message catalogue is data: each group of message types is a pair of constant tables (its
// messages, then the fields of all of them in order) in a source file of its own, which a loop
// registers. Included by the group files only.
namespace Poker
{
class CMessageFactory;
}

namespace Poker::catalogue
{

struct CFieldRow;
// Constructs the descriptor of one field row: the row's kind.
using FieldMaker = std::unique_ptr<CFieldDescriptor> (*)(const CFieldRow& row);

// One field: its kind, name, description, default (numbers and booleans; texts start empty)
// and version rule. Rows read as field(kInt, "resultCodeExt").byDefault(-1).since(233).
struct CFieldRow
{
    FieldMaker make = nullptr;
    const char* name = "";
    const char* description = "";
    long long number = 0;
    std::uint32_t version = 0;
    bool removed = false;

    constexpr CFieldRow describedAs(const char* text) const
    {
        CFieldRow row = *this;
        row.description = text;
        return row;
    }
    constexpr CFieldRow byDefault(long long value) const
    {
        CFieldRow row = *this;
        row.number = value;
        return row;
    }
    // Travels to peers of that version and later.
    constexpr CFieldRow since(std::uint32_t minVersion) const
    {
        CFieldRow row = *this;
        row.version = minVersion;
        return row;
    }
    // Dropped in that version: travels only to older peers.
    constexpr CFieldRow removedSince(std::uint32_t dropVersion) const
    {
        CFieldRow row = *this;
        row.version = dropVersion;
        row.removed = true;
        return row;
    }
    // A removed field is built for every version and then marked removed.
    constexpr std::uint32_t constructionVersion() const { return removed ? 0 : version; }
};

constexpr CFieldRow field(FieldMaker make, const char* name)
{
    CFieldRow row;
    row.make = make;
    row.name = name;
    return row;
}

// One message type; its fields are the next fieldCount rows of the group's field table.
struct CMessageRow
{
    std::uint32_t type;
    const char* name;
    std::uint32_t fieldCount;
};

template <std::size_t N>
constexpr std::size_t fieldTotal(const CMessageRow (&messages)[N])
{
    std::size_t total = 0;
    for (const CMessageRow& message : messages)
        total += message.fieldCount;
    return total;
}

// One group of the catalogue: its tables and the SHA-1 (hex) of its canonical listing, which
// the catalogue's tests recompute from the registered descriptors: per message "<type> <name>\n",
// per field "  <name>|<type name>|<wire>|<default>|<version>|<removed 0/1>|<description>\n",
// wire u32, i32, i8, bool8, ci64, f64 or str for the value kinds and "-" for the others, default
// the number (booleans 0/1), "" for texts and "-" for the others.
struct CCatalogueGroup
{
    const char* title;
    const CMessageRow* messages;
    std::size_t messageCount;
    const CFieldRow* fields;
    std::size_t fieldCount;
    const char* listingDigest;
};

// Registers the group's messages in table order; a type already registered raises the
// registry's error.
void registerGroup(CMessageFactory& factory, const CCatalogueGroup& group);
// Registers every group, in catalogue order: the catalogue this library hands to the registry.
void registerCatalogue(CMessageFactory& factory);

namespace detail
{
template <class T>
std::unique_ptr<CFieldDescriptor> makeValue(const CFieldRow& row)
{
    return std::make_unique<CValueFieldDescriptor<T>>(row.name, row.description, static_cast<T>(row.number),
                                                      row.constructionVersion());
}
template <class T>
std::unique_ptr<CFieldDescriptor> makeNarrowed(const CFieldRow& row)
{
    return std::make_unique<CValueAsFieldDescriptor<T, char>>(row.name, row.description,
                                                              static_cast<T>(row.number), row.constructionVersion());
}
inline std::unique_ptr<CFieldDescriptor> makeText(const CFieldRow& row)
{
    return std::make_unique<CValueFieldDescriptor<zad::base::CStringUtf8>>(row.name, row.description,
                                                                         zad::base::CStringUtf8(),
                                                                         row.constructionVersion());
}
inline std::unique_ptr<CFieldDescriptor> makeSecretText(const CFieldRow& row)
{
    return std::make_unique<CSecretTextFieldDescriptor>(row.name, row.description, zad::base::CStringUtf8(),
                                                        row.constructionVersion());
}
inline std::unique_ptr<CFieldDescriptor> makePlayNowStrategy(const CFieldRow& row)
{
    return std::make_unique<CPlayNowStrategyFieldDescriptor>(row.name, row.description, zad::base::CStringUtf8(),
                                                             row.constructionVersion());
}
inline std::unique_ptr<CFieldDescriptor> makePassword(const CFieldRow& row)
{
    return std::make_unique<CPasswordStringDescriptor>(row.name, row.description, row.constructionVersion());
}
template <class E, class S>
std::unique_ptr<CFieldDescriptor> makeList(const CFieldRow& row)
{
    return std::make_unique<CSimpleVectorFieldDescriptor<E, S>>(row.name, row.description,
                                                                row.constructionVersion());
}
template <class R>
std::unique_ptr<CFieldDescriptor> makeRecord(const CFieldRow& row)
{
    return std::make_unique<CSelfFieldDescriptor<R>>(row.name, row.description, row.constructionVersion());
}
template <class R>
std::unique_ptr<CFieldDescriptor> makeRecordList(const CFieldRow& row)
{
    return std::make_unique<CVectorFieldDescriptor<R>>(row.name, row.description, row.constructionVersion());
}
}  // namespace detail

// Field kinds: u32, i32, i32 sent as one byte, bool8, the compact amount, f64, text, a text
// holding a secret, a password; lists of i32, u32, amounts and texts; records embedded or listed.
inline constexpr FieldMaker kUInt = &detail::makeValue<unsigned int>;
inline constexpr FieldMaker kInt = &detail::makeValue<int>;
inline constexpr FieldMaker kIntAsByte = &detail::makeNarrowed<int>;
inline constexpr FieldMaker kBool = &detail::makeNarrowed<bool>;
inline constexpr FieldMaker kFunds = &detail::makeValue<long long>;
inline constexpr FieldMaker kDouble = &detail::makeValue<double>;
inline constexpr FieldMaker kText = &detail::makeText;
inline constexpr FieldMaker kSecretText = &detail::makeSecretText;
inline constexpr FieldMaker kPassword = &detail::makePassword;
// A text of ";"-separated pairs whose "Password" value prints as "***".
inline constexpr FieldMaker kPlayNowStrategy = &detail::makePlayNowStrategy;
inline constexpr FieldMaker kIntList = &detail::makeList<int, CListSpecificSerializer<int>>;
inline constexpr FieldMaker kUIntList = &detail::makeList<unsigned int, CListSpecificSerializer<unsigned int>>;
inline constexpr FieldMaker kFundsList = &detail::makeList<long long, CListSpecificSerializer<long long>>;
inline constexpr FieldMaker kStringList =
    &detail::makeList<zad::base::CStringUtf8, CSerializer<zad::base::CStringUtf8>>;
template <class R>
inline constexpr FieldMaker kRecord = &detail::makeRecord<R>;
template <class R>
inline constexpr FieldMaker kRecordList = &detail::makeRecordList<R>;

}  // namespace Poker::catalogue
