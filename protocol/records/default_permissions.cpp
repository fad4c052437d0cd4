#include "protocol/records/default_permissions.h"

#include "protocol/records/static_tables.h"

namespace Poker
{

const std::vector<std::int32_t>& defaultPermissions(std::uint32_t kind)
{
    // The id lists by kind are these very sets.
    return idSetForType(kind);
}

}  // namespace Poker
