/*
 * Checks, row by row, that makeTableWindowKey() builds a window's key from the table id and fixed
 * letters.
 */
#include "services/table_window_key.h"

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_window_key_test
{

namespace
{

TEST(TableWindowKey, OrdinaryFastFoldAndReplayForms)
{
    struct Case
    {
        bool fastFold;
        std::uint32_t tableId;
        bool replay;
        std::uint32_t entry;
        const char* key;
    };
    // The entry number counts only with fast fold: entry 7 leaves no trace in "1234_p_e". The
    // largest id must print unsigned, as 4294967295 and not -1.
    const Case cases[] = {
        {false, 1234, false, 2, "1234_e"},      {true, 1234, false, 2, "1234_e_2"},
        {true, 1234, true, 2, "1234_p_e_2"},    {false, 1234, true, 7, "1234_p_e"},
        {true, 0, false, 0, "0_e_0"},           {true, 4294967295u, false, 255, "4294967295_e_255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::gui::makeTableWindowKey(c.fastFold, c.tableId, c.replay, c.entry), zad::base::CStringUtf8(c.key));
}

}  // namespace

}  // namespace zad_table_window_key_test
