/*
 * Checks a game type value that is read from the settings store on first use, kept in memory and
 * saved by a separate call. The tests change the store and the kept value separately, and reset
 * the kept one when the store has to be read again.
 */
#include "utils/skinned/tables_game_type.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tables_game_type_test
{

namespace
{

using namespace Poker::utils;

class TablesGameTypeTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        UserStoreTest::SetUp();
        resetTablesGameTypeForTests();
    }
    void TearDown() override
    {
        // The kept value would otherwise outlive the test and be seen by the next one.
        resetTablesGameTypeForTests();
        UserStoreTest::TearDown();
    }
};

TEST_F(TablesGameTypeTest, ReadOnceAndSaved)
{
    EXPECT_EQ(tablesGameType(), 0);
    EXPECT_FALSE(isTablesGameTypeHoldem());
    EXPECT_FALSE(isTablesGameTypeOmaha());
    EXPECT_FALSE(isTablesGameTypeChinese());

    {
        Poker::cc::CSettings settings;
        settings.setInt("Filters/TablesGameType", 'O');
    }
    // Kept for the run: a later change of the store is not seen.
    EXPECT_EQ(tablesGameType(), 0);
    resetTablesGameTypeForTests();
    EXPECT_EQ(tablesGameType(), 'O');
    EXPECT_TRUE(isTablesGameTypeOmaha());

    // The call returns a reference, so this changes the kept value and leaves the store alone
    // until the save.
    tablesGameType() = 'N';
    EXPECT_TRUE(isTablesGameTypeChinese());
    EXPECT_FALSE(isTablesGameTypeHoldem());
    saveTablesGameType();
    EXPECT_EQ(Poker::cc::CSettings().getInt("Filters/TablesGameType", 0), 'N');
    tablesGameType() = 'H';
    EXPECT_TRUE(isTablesGameTypeHoldem());
    EXPECT_EQ(Poker::cc::CSettings().getInt("Filters/TablesGameType", 0), 'N');
}

TEST_F(TablesGameTypeTest, AnEditedStoreValueIsTheCallersError)
{
    {
        Poker::cc::CSettings settings;
        settings.setString("Filters/TablesGameType", "not a number");
    }
    // Text that is no number reads as 0, and that 0 is kept as well, hence the reset.
    EXPECT_EQ(tablesGameType(), 0);
    resetTablesGameTypeForTests();
    {
        Poker::cc::CSettings settings;
        settings.setInt("Filters/TablesGameType", 1000);
    }
    // Reading 1000 does not throw, nor do these two checks; the third one does.
    EXPECT_FALSE(isTablesGameTypeHoldem());
    EXPECT_FALSE(isTablesGameTypeOmaha());
    EXPECT_THROW(isTablesGameTypeChinese(), zad::base::ELogicError);
}

}  // namespace

}  // namespace zad_tables_game_type_test
