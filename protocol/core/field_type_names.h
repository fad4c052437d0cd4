#pragma once

namespace zad::base
{
class CStringUtf8;
}

namespace Poker
{

// Type names that field descriptors report: kSingle for a single value or an embedded record,
// kList for a vector field. Every record type used in a message field specialises it next to
// its descriptor instances, e.g.
//   template <> struct CFieldTypeNames<CTableInfo> { static constexpr const char* kSingle = "CTableInfo";
//                                                     static constexpr const char* kList = "CTablesInfo"; };
template <typename T>
struct CFieldTypeNames;

template <>
struct CFieldTypeNames<int>
{
    static constexpr const char* kSingle = "int";
    static constexpr const char* kList = "IntList";
};

template <>
struct CFieldTypeNames<unsigned int>
{
    static constexpr const char* kSingle = "uint";
    static constexpr const char* kList = "UIntList";
};

template <>
struct CFieldTypeNames<long long>
{
    static constexpr const char* kSingle = "Funds";
    static constexpr const char* kList = "FundsList";
};

template <>
struct CFieldTypeNames<double>
{
    static constexpr const char* kSingle = "double";
};

template <>
struct CFieldTypeNames<bool>
{
    static constexpr const char* kSingle = "bool";
};

template <>
struct CFieldTypeNames<zad::base::CStringUtf8>
{
    static constexpr const char* kSingle = "string";
    static constexpr const char* kList = "StringList";
};

}  // namespace Poker
