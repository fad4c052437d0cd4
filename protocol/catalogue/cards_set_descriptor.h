#pragma once

#include <memory>

#include "protocol/catalogue/catalogue_group.h"
#include "protocol/core/self_field_descriptor.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

// An embedded card set field (a board, a hand): new holders start with an empty set.
// The catalogue's kRecord<CCardsSet> rows build this descriptor.
class CCardsSetDescriptor : public CSelfFieldDescriptor<CCardsSet>
{
public:
    using CSelfFieldDescriptor<CCardsSet>::CSelfFieldDescriptor;
};

namespace catalogue::detail
{
template <>
inline std::unique_ptr<CFieldDescriptor> makeRecord<CCardsSet>(const CFieldRow& row)
{
    return std::make_unique<CCardsSetDescriptor>(row.name, row.description, row.constructionVersion());
}
}  // namespace catalogue::detail

}  // namespace Poker
