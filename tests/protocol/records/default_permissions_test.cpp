/*
 * Checks which permission codes belong to a kind, by key name and for one kind also by number, and
 * that repeated calls hand out the same list object.
 */
#include "protocol/records/default_permissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/core/value_text_converters.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_default_permissions_test
{

namespace
{

using Poker::defaultPermissions;

TEST(DefaultPermissionsTest, ListsByKind)
{
    // The keys below come from CPermissionConverter, so the converters are set up before the first
    // lookup.
    initValueTextConverters();
    // Kinds 1, 4, 11 and 14 lie next to the known ones, and the largest value is far outside;
    // these give an empty list, not an error.
    const struct
    {
        std::uint32_t kind;
        std::vector<std::string> keys;
    } cases[] = {
        {0,
         {"system.table.create", "system.table.create.private", "system.table.create.permanent",
          "system.table.create.balance", "system.table.create.manual", "system.tournament.create",
          "system.tournament.create.manual", "system.tournament.cancel", "system.tournament.update",
          "system.lobbychat.send"}},
        {2, {"table.show.inlist", "table.select", "table.sitdown", "table.chat.send"}},
        {12, {"table.show.inlist", "table.select", "table.sitdown", "table.chat.send"}},
        {3,
         {"tournament.show.inlist", "tournament.register", "tournament.unregister", "tournament.view.lobby",
          "tournament.select.tables"}},
        {13,
         {"tournament.show.inlist", "tournament.register", "tournament.unregister", "tournament.view.lobby",
          "tournament.select.tables"}},
        {1, {}},
        {4, {}},
        {11, {}},
        {14, {}},
        {0xFFFFFFFFu, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> keys;
        for (std::int32_t code : defaultPermissions(c.kind))
            keys.push_back(recordtest::str(CPermissionConverter.item(code).key));
        EXPECT_EQ(keys, c.keys) << "kind " << c.kind;
    }
    // The key check alone would still pass if a code changed in both the list and the converter,
    // so the numbers are pinned too.
    EXPECT_EQ(defaultPermissions(0), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 31, 33, 34, 35, 91}));
    // Kinds that share a list share the object.
    EXPECT_EQ(&defaultPermissions(12), &defaultPermissions(2));
    EXPECT_EQ(&defaultPermissions(13), &defaultPermissions(3));
    // A second call gives back the same object, so the list is not rebuilt for each caller.
    EXPECT_EQ(&defaultPermissions(0), &defaultPermissions(0));
}

}  // namespace

}  // namespace zad_default_permissions_test
