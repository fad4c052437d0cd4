#pragma once

// The attribute list's fields as a walk over any walker of record_wire.h: the one spelling of
// its wire form, for the list itself and for the records that walk it inside their own walk
// (a writer that stays inside one function keeps its place in registers).

#include "protocol/records/attribute_list.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

template <class Attributes, class Walker>
inline void walkAttributes(Attributes& list, Walker& w)
{
    w.list(ECountKind::varu, list, [](auto& walker, auto& attribute) {
        walker.str(attribute.first);
        walker.str(attribute.second);
    });
}

}  // namespace Poker
