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

// Table 31 and player 10011 in the cases below begin with these same digits, so a reading that
// matched just the start of a number would take their lines for this player's.
constexpr int kTable = 3;
const QString kPlayer = "1001";

// The lines go in order into one fresh reading, and ranOut is what chipsRanOut() must give after
// the last of them, not after each.
struct RanOutCase
{
    const char* name;
    QStringList lines;
    bool ranOut;
};

TEST(TableReading, TheChipsRunOutOnlyWithAHandEndedAtNoStack)
{
    // The all-in of 2000 with stack 0 stands in won and lost hands alike, so the answer has to
    // rest on the line that ends the hand: 4000 or 600 left is false, 0 is true. The first case
    // has the clock and the room's name before the table and the others start at the table, so the
    // reading must find its text in either form.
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
        // A reading keeps state between lines, so a new one per case stops a hand lost in one case
        // from answering for the next.
        CTableReading reading(kTable, kPlayer);
        for (const QString& line : c.lines) reading.read(line);
        // A later hand's end replaces an earlier one: stack 0 after hand 7 and then 90 after hand
        // 8 gives false.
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
    // The hand's end was already told by the player's own line with the stack, so the table's
    // closing line is Other and handsEnded() stays at 1 below.
    EXPECT_EQ(reading.read("table 3: hand 41 over"), Line::Other);
    EXPECT_FALSE(reading.chipsRanOut());
    EXPECT_EQ(reading.handsEnded(), 1);
    EXPECT_EQ(reading.read("table 3: player 10011 ends hand 42 with stack 90"), Line::Other);
    EXPECT_EQ(reading.handsEnded(), 1) << "another player's hand";
}

// When matches is false the loop goes on before reading the last three fields, so their values in
// those cases are fillers.
struct ActionCase
{
    const char* line;
    bool matches;
    const char* kind;
    long long chips;
    int cards;
};

TEST(TableReading, ActionLinesTellTheKindTheChipsAndTheCardsDrawn)
{
    // Kinds are not always the log's own words: "draws" gives draw, "laid the rows" gives rows,
    // fouled or not. A draw puts its number in cards and leaves chips at 0, a bet of 4 does the
    // reverse. The line "to draw" is a turn, not an action, and must not match.
    const ActionCase cases[] = {
        {"12:00:01 local room: table 3: player 1001 bet 4, stack 196", true, "bet", 4, 0},
        {"table 3: player 1001 raise 12, stack 184", true, "raise", 12, 0},
        {"table 3: player 1001 check 0, stack 184", true, "check", 0, 0},
        {"table 3: player 1001 draws 2 cards", true, "draw", 0, 2},
        {"table 3: player 1001 draws 1 card", true, "draw", 0, 1},
        {"table 3: player 1001 stands pat", true, "stand pat", 0, 0},
        {"table 3: player 1001 laid the rows", true, "rows", 0, 0},
        {"table 3: player 1001 laid the rows (fouled)", true, "rows", 0, 0},
        {"table 3: player 10011 draws 2 cards", false, "", 0, 0},
        {"table 31: player 1001 stands pat", false, "", 0, 0},
        {"table 3: player 1001 to draw", false, "", 0, 0},
    };
    const CTableReading reading(kTable, kPlayer);
    for (const ActionCase& c : cases)
    {
        const QRegularExpressionMatch m = reading.actionPattern().match(c.line);
        ASSERT_EQ(m.hasMatch(), c.matches) << c.line;
        if (!c.matches)
            continue;
        EXPECT_EQ(CTableReading::actionKind(m), c.kind) << c.line;
        EXPECT_EQ(CTableReading::actionChips(m), c.chips) << c.line;
        EXPECT_EQ(CTableReading::actionCards(m), c.cards) << c.line;
    }
}

TEST(TableReading, ADrawTurnHasNothingToCallAndTheNextBettingTurnIsNoDraw)
{
    CTableReading reading(kTable, kPlayer);
    EXPECT_EQ(reading.read("table 3: player 1001 to act, 20 to call"), Line::Turn);
    EXPECT_FALSE(reading.drawTurn());
    EXPECT_EQ(reading.read("table 3: player 1001 to draw"), Line::Turn);
    EXPECT_TRUE(reading.drawTurn());
    // The 20 to call of the turn before must be cleared, as a draw line carries no amount that
    // would overwrite it.
    EXPECT_EQ(reading.toCall(), 0);
    EXPECT_TRUE(reading.turnPattern().match("table 3: player 1001 to draw").hasMatch());
    // The draw flag changes with this player's turns alone, so the betting turn of 1002 in between
    // leaves it set.
    EXPECT_EQ(reading.read("table 3: player 1002 to act, 10 to call"), Line::Other);
    EXPECT_TRUE(reading.drawTurn()) << "another player's turn";
    EXPECT_EQ(reading.read("table 3: player 1001 to act, 10 to call"), Line::Turn);
    EXPECT_FALSE(reading.drawTurn());
    EXPECT_EQ(reading.toCall(), 10);
}

TEST(TableReading, ARefusalAtTheTableIsToldWhateverItsConnection)
{
    CTableReading reading(kTable, kPlayer);
    // Refusal lines name a connection and no player, so the table is what selects them:
    // connections 0 and 2 both count at table 3, and table 31 does not.
    EXPECT_EQ(reading.read("table 3: connection 0 plays action 9 (refused: a raise moves 4 .. 4)"), Line::Refused);
    EXPECT_EQ(reading.read("table 3: connection 2 plays action 8 (refused: not your turn)"), Line::Refused);
    EXPECT_EQ(reading.read("table 3: connection 0 plays action 9"), Line::Other);
    EXPECT_EQ(reading.read("table 31: connection 0 plays action 9 (refused: cannot raise)"), Line::Other);
}

TEST(TableReading, ShowdownsCountTheHandsThePlayerShowedDownAtThisTable)
{
    CTableReading reading(kTable, kPlayer);
    EXPECT_EQ(reading.read("table 3: player 1001 shows down in hand 41"), Line::Showdown);
    EXPECT_EQ(reading.read("table 3: player 1002 shows down in hand 41"), Line::Other);
    EXPECT_EQ(reading.read("table 4: player 1001 shows down in hand 42"), Line::Other);
    EXPECT_EQ(reading.showdowns(), 1);
}

TEST(TableReading, AChineseHandIsShownDownWhenTheHandThePlayerLaidItsRowsInIsScored)
{
    CTableReading reading(kTable, kPlayer);
    EXPECT_EQ(reading.read("table 3: hand 80001 starts, 3 players"), Line::HandStart);
    // A scored line names no player, so the reading has to remember whether this player laid rows
    // in the hand; here none were laid and it counts nothing.
    EXPECT_EQ(reading.read("table 3: hand 80001 scored"), Line::Other) << "a hand the player had no rows in";
    EXPECT_EQ(reading.read("table 3: hand 80002 starts, 4 players"), Line::HandStart);
    EXPECT_EQ(reading.read("table 3: player 1001 to arrange"), Line::Turn);
    EXPECT_FALSE(reading.drawTurn());
    EXPECT_EQ(reading.read("table 3: player 1001 laid the rows (fouled)"), Line::Action);
    // The same hand number at another table: the number alone must not be enough to count it.
    EXPECT_EQ(reading.read("table 4: hand 80002 scored"), Line::Other) << "another table's";
    EXPECT_EQ(reading.showdowns(), 0);
    EXPECT_EQ(reading.read("table 3: hand 80002 scored"), Line::Showdown);
    EXPECT_EQ(reading.showdowns(), 1);
    EXPECT_EQ(reading.read("table 3: arrangement refused: the rows hold 12 cards"), Line::Refused);
}

}  // namespace
}  // namespace zad::playcheck
