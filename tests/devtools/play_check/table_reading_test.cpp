// The play check's reading of the local room's log at one table, from lines as the room writes
// them (devtools/local_room/cash_table.cpp): an all-in leaves the action's stack at 0 whatever
// the hand then gives, so only the stack the player ends a hand with says the chips ran out.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "devtools/play_check/table_reading.h"

namespace zad::playcheck
{
namespace
{

using Line = CTableReading::Line;

constexpr int kTable = 3;
const QString kPlayer = "1001";

struct RanOutCase
{
    const char* name;
    QStringList lines;
    bool ranOut;
};

TEST(TableReading, TheChipsRunOutOnlyWithAHandEndedAtNoStack)
{
    const RanOutCase cases[] = {
        {"an all-in won",
         {"12:00:01 local room: table 3: hand 7 starts, 2 players",
          "12:00:02 local room: table 3: player 1001 allin 2000, stack 0",
          "12:00:03 local room: table 3: player 1001 ends hand 7 with stack 4000",
          "12:00:03 local room: table 3: hand 7 over"},
         false},
        {"an all-in whose hand goes on", {"table 3: hand 7 starts, 2 players", "table 3: player 1001 allin 2000, stack 0"},
         false},
        {"an all-in lost",
         {"table 3: hand 7 starts, 2 players", "table 3: player 1001 allin 2000, stack 0",
          "table 3: player 1001 ends hand 7 with stack 0", "table 3: hand 7 over"},
         true},
        {"an all-in of more chips than called, lost: the rest comes back",
         {"table 3: player 1001 allin 2000, stack 0", "table 3: player 1001 ends hand 7 with stack 600"},
         false},
        {"an all-in won after one lost",
         {"table 3: player 1001 ends hand 7 with stack 0", "table 3: player 1001 ends hand 8 with stack 90"}, false},
        {"another player's hand ended at no stack", {"table 3: player 10011 ends hand 7 with stack 0"}, false},
        {"the player's hand at another table", {"table 31: player 1001 ends hand 7 with stack 0"}, false},
    };
    for (const RanOutCase& c : cases)
    {
        CTableReading reading(kTable, kPlayer);
        for (const QString& line : c.lines) reading.read(line);
        EXPECT_EQ(reading.chipsRanOut(), c.ranOut) << c.name;
    }
}

TEST(TableReading, LinesTellTheHandTheTurnAndTheActions)
{
    CTableReading reading(kTable, kPlayer);
    EXPECT_EQ(reading.read("table 3: hand 41 starts, 6 players"), Line::HandStart);
    EXPECT_EQ(reading.hand(), "41");
    EXPECT_EQ(reading.read("table 2: hand 9 starts, 6 players"), Line::Other);
    EXPECT_EQ(reading.hand(), "41") << "another table's hand";
    EXPECT_EQ(reading.read("table 3: player 1001 to act, 150 to call"), Line::Turn);
    EXPECT_EQ(reading.toCall(), 150);
    EXPECT_EQ(reading.read("table 3: player 1002 to act, 0 to call"), Line::Other);
    EXPECT_EQ(reading.toCall(), 150) << "another player's turn";
    EXPECT_EQ(reading.read("table 3: player 1001 call 150, stack 1850"), Line::Action);
    EXPECT_TRUE(reading.actionPattern().match("table 3: player 1001 raise 300, stack 1550").hasMatch());
    EXPECT_EQ(reading.read("table 3: player 1001 timed out"), Line::TimedOut);
    EXPECT_EQ(reading.read("table 3: player 1001 ends hand 41 with stack 1550"), Line::HandEnd);
    EXPECT_EQ(reading.read("table 3: hand 41 over"), Line::Other);
    EXPECT_FALSE(reading.chipsRanOut());
}

}  // namespace
}  // namespace zad::playcheck
