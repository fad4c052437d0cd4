#pragma once

#include <cstdint>
#include <vector>

// The permissions a subject holds by default on one kind of object, as codes of the global
// CPermissionConverter: kind 0 the system list, 2 and 12 the table list, 3 and 13 the
// tournament list, any other kind none. The data model seeds the logged-in player's set with
// kind 0.
namespace Poker
{

// The lists are built once and live to the end of the program; kinds that share a list get
// the very same object. Never fails.
const std::vector<std::int32_t>& defaultPermissions(std::uint32_t kind);

}  // namespace Poker
