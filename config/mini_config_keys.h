#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "config/mini_config_values.h"

class CValueTextConverter;

// The keys of the client settings document and the members they fill, one table per element
// kind, as the loader walks them. Counts, amounts and numbers share "property-uint" and
// "property-float"; lists use the "-list" elements.
namespace MiniConfigKeys
{

template <class T>
struct CKey
{
    const char* key;
    T CMiniConfigValues::*member;
};

// A list key; `sorted` lists are stored in ascending order, `alwaysReplace` lists replace the
// live list even when the document leaves them empty (the others keep it then).
template <class T>
struct CListKey
{
    const char* key;
    std::vector<T> CMiniConfigValues::*member;
    bool sorted;
    bool alwaysReplace;
};

struct CEnumListKey
{
    const char* key;
    std::vector<std::int32_t> CMiniConfigValues::*member;
    const CValueTextConverter* converter;
    bool alwaysReplace;
};

template <class T>
struct CTable
{
    const T* rows;
    std::size_t size;
    const T* begin() const { return rows; }
    const T* end() const { return rows + size; }
};

// "property-bool".
CTable<CKey<bool>> flags();
// "property-uint", 32-bit unsigned.
CTable<CKey<std::uint32_t>> counts();
// "property-uint", 64-bit signed.
CTable<CKey<std::int64_t>> amounts();
// "property-float".
CTable<CKey<double>> numbers();
// "property-str", apart from ClientTitle and JackpotMoneyType, which the loader reads itself.
CTable<CKey<zad::base::CStringUtf8>> texts();
// "property-uint-list", 32-bit unsigned.
CTable<CListKey<std::uint32_t>> countLists();
// "property-uint-list", 64-bit signed.
CTable<CListKey<std::int64_t>> amountLists();
// "property-float-list".
CTable<CListKey<double>> numberLists();
// "property-str-list".
CTable<CListKey<zad::base::CStringUtf8>> textLists();
// "property-enum-list".
CTable<CEnumListKey> enumLists();

}  // namespace MiniConfigKeys
