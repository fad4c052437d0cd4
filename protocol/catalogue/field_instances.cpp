#include "protocol/catalogue/field_instances.h"

// Every descriptor and holder class of a message field, built here once; the type names come
// from CFieldTypeNames, so a record listed without its names does not build.
namespace Poker
{

template class CValueFieldDescriptor<unsigned int>;
template class CValueFieldDescriptor<int>;
template class CValueFieldDescriptor<long long>;
template class CValueFieldDescriptor<double>;
template class CValueFieldDescriptor<zad::base::CStringUtf8>;
template class CValueAsFieldDescriptor<int, char>;
template class CValueAsFieldDescriptor<bool, char>;
template class CVHolder<unsigned int>;
template class CVHolder<int>;
template class CVHolder<long long>;
template class CVHolder<double>;
template class CVHolder<zad::base::CStringUtf8>;
template class CVHolder<bool>;
template class CAsHolder<int, char>;
template class CAsHolder<bool, char>;

#define ZAD_BUILD_EMBEDDED_FIELD(R)       \
    template class CSelfFieldDescriptor<R>; \
    template class CSelfHolder<R>;
ZAD_EMBEDDED_FIELD_RECORDS(ZAD_BUILD_EMBEDDED_FIELD)
#undef ZAD_BUILD_EMBEDDED_FIELD

#define ZAD_BUILD_LISTED_FIELD(R)           \
    template class CVectorFieldDescriptor<R>; \
    template class CVecHolder<R, CSerializer<ISerializable>>;
ZAD_LISTED_FIELD_RECORDS(ZAD_BUILD_LISTED_FIELD)
#undef ZAD_BUILD_LISTED_FIELD

#define ZAD_BUILD_SIMPLE_LIST(E, S)                \
    template class CSimpleVectorFieldDescriptor<E, S>; \
    template class CVecHolder<E, S>;
ZAD_SIMPLE_FIELD_LISTS(ZAD_BUILD_SIMPLE_LIST)
#undef ZAD_BUILD_SIMPLE_LIST

}  // namespace Poker
