#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "services/favorite_tables.h"
#include "services/settings.h"
#include "user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_favorite_tables_test
{

using Poker::cc::CFavoriteTables;
using zad::base::CStringUtf8;

namespace
{

using FavoriteTablesTest = UserStoreTest;

TEST_F(FavoriteTablesTest, LoadKeepsWholeUnsignedNumbersOnly)
{
    struct Row
    {
        const char* text;
        std::set<std::uint32_t> ids;
        const char* asText;
    };
    const Row rows[] = {
        {"5;x;7;", {5, 7}, "5;7"}, {"12a;-3;;9", {9}, "9"},
        {" 8", {8}, "8"},          {"4294967295;4294967296;99999999999", {4294967295u}, "4294967295"},
        {"0", {0}, "0"},           {"7;5;7", {5, 7}, "5;7"},
        {"3 ;0x10;1e2", {}, ""},   {";;;", {}, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        CFavoriteTables favorites;
        favorites.add(99);
        favorites.load(row.text);
        EXPECT_EQ(favorites.ids(), row.ids);
        EXPECT_EQ(favorites.toText(), CStringUtf8(row.asText));
    }
}

TEST_F(FavoriteTablesTest, TextIsAscendingWithoutTrailingSeparator)
{
    CFavoriteTables favorites;
    EXPECT_EQ(favorites.toText(), CStringUtf8());
    favorites.add(7);
    favorites.add(5);
    EXPECT_EQ(favorites.toText(), CStringUtf8("5;7"));
    EXPECT_TRUE(favorites.contains(5));
    EXPECT_FALSE(favorites.contains(6));

    favorites.add(0);
    EXPECT_EQ(favorites.toText(), CStringUtf8("5;7"));
    EXPECT_FALSE(favorites.contains(0));

    favorites.remove(5);
    favorites.remove(1234);
    EXPECT_EQ(favorites.toText(), CStringUtf8("7"));
}

TEST_F(FavoriteTablesTest, EmptyTextFallsBackToTheStoredCopy)
{
    CFavoriteTables favorites;
    favorites.load("");
    EXPECT_TRUE(favorites.ids().empty());

    Poker::cc::CSettings().setString("FavoriteTable", "30;10;junk");
    favorites.load("");
    EXPECT_EQ(favorites.ids(), (std::set<std::uint32_t>{10, 30}));
    // A text of its own wins over the stored copy.
    favorites.load("4");
    EXPECT_EQ(favorites.ids(), (std::set<std::uint32_t>{4}));
}

}  // namespace

}  // namespace zad_favorite_tables_test
