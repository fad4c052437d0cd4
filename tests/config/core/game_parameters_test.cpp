/*
 * Pins what CGameParameters derives from a one-letter game type: card counts, round list, stakes,
 * draw rounds and family membership. forGameType() is enough for the fixed structure, while the
 * constructor, initBy() and initByConvertedStakes() also take a pot type, two stakes and an ante.
 * initBy() throws on bad input; the constructor catches the same errors, logs and reports them,
 * and leaves an object that can still be queried. The tables stream the game letter or stakes into
 * failure messages, since many rows share one assertion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "config/core/game_parameters.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_parameters_test
{

using Poker::CGameParameters;

namespace
{

std::string faceUpText(const CGameParameters& p)
{
    std::string text;
    for (const bool up : p.faceUpFlags())
        text += up ? 'U' : 'd';
    return text;
}

std::vector<std::string> roundKeys(const CGameParameters& p)
{
    std::vector<std::string> keys;
    for (const auto& key : p.rounds())
        keys.emplace_back(key.c_str());
    return keys;
}

struct StructureCase
{
    int gameType;
    int board, flop, beforeFlop, boardUsable, hole, dealtAtStart, discarded;
    int top, middle, bottom;
    int holeUsable;
    const char* faceUp;  // one letter per dealing position: U up, d down
    int roundCount;
    int closingRound;
    bool hasRounds;
    int maxPlayers;
};

// Patterns for hands dealt wholly face down. The digits give the number of positions and must
// match the string length, because the comparison is exact.
const char* const kDown2 = "dd";
const char* const kDown4 = "dddd";
const char* const kDown5 = "ddddd";
const char* const kDown13 = "ddddddddddddd";

TEST(GameParametersTest, CardStructureOfEveryGameType)
{
    // 'J' keeps two hole cards but is dealt three and discards one, so its pattern has three
    // letters. 'I', 'L' and 'M' have patterns longer than their thirteen hole cards, so
    // faceUpFlags() must not be taken to have holeCards() entries. 'G' and 'Y' share five hole and
    // five board cards, yet 'Y' has one board card before the flop and a limit of 9 players
    // instead of 8.
    const StructureCase cases[] = {
        {'6', 5, 3, 0, 5, 2, 2, 0, 0, 0, 0, 2, kDown2, 7, 5, true, 23},
        {'H', 5, 3, 0, 5, 2, 2, 0, 0, 0, 0, 2, kDown2, 7, 5, true, 23},
        {'Z', 5, 3, 0, 5, 2, 2, 0, 0, 0, 0, 2, kDown2, 7, 5, true, 23},
        {'J', 5, 3, 0, 5, 2, 3, 1, 0, 0, 0, 2, "ddd", 7, 5, true, 15},
        {'O', 5, 3, 0, 3, 4, 4, 0, 0, 0, 0, 2, kDown4, 7, 5, true, 11},
        {'P', 5, 3, 0, 3, 4, 4, 0, 0, 0, 0, 2, kDown4, 7, 5, true, 11},
        {'G', 5, 3, 0, 3, 5, 5, 0, 0, 0, 0, 2, kDown5, 7, 5, true, 8},
        {'X', 5, 3, 0, 3, 5, 5, 0, 0, 0, 0, 2, kDown5, 7, 5, true, 8},
        {'[', 5, 3, 0, 3, 6, 6, 0, 0, 0, 0, 2, "dddddd", 7, 5, true, 7},
        {']', 5, 3, 0, 3, 6, 6, 0, 0, 0, 0, 2, "dddddd", 7, 5, true, 7},
        {'Y', 5, 3, 1, 3, 5, 5, 0, 0, 0, 0, 2, kDown5, 7, 5, true, 9},
        {'R', 0, 0, 0, 1, 7, 3, 0, 0, 0, 0, 7, "ddUUUUd", 8, 6, false, 8},
        {'S', 0, 0, 0, 1, 7, 3, 0, 0, 0, 0, 7, "ddUUUUd", 8, 6, false, 8},
        {'T', 0, 0, 0, 1, 7, 3, 0, 0, 0, 0, 7, "ddUUUUd", 8, 6, false, 8},
        {'C', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 10, 8, true, 6},
        {'D', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 10, 8, true, 6},
        {'E', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 10, 8, true, 6},
        {'K', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 5, 4, true, 6},
        {'Q', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 5, 4, true, 6},
        {'^', 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, kDown5, 10, 8, true, 6},
        {'B', 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 4, kDown4, 10, 8, true, 6},
        {'\\', 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 5, "dUUUU", 7, 6, true, 6},
        {'`', 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 5, "dUUUU", 7, 6, true, 6},
        {'_', 1, 0, 0, 1, 5, 2, 0, 0, 0, 0, 5, "dUUUU", 7, 6, true, 6},
        {'a', 1, 0, 0, 1, 5, 2, 0, 0, 0, 0, 5, "dUUUU", 7, 6, true, 6},
        {'F', 0, 0, 0, 0, 13, 5, 0, 3, 5, 5, 5, "UUUUUUUUUUUUU", 11, 9, true, 4},
        {'U', 0, 0, 0, 0, 13, 5, 0, 3, 5, 5, 5, "UUUUUUUUUUUUU", 5, 3, true, 4},
        {'N', 0, 0, 0, 0, 13, 13, 0, 3, 5, 5, 5, kDown13, 3, 1, true, 4},
        {'I', 0, 0, 0, 0, 13, 5, 1, 3, 5, 5, 5, "UUUUUddddddddd", 7, 5, true, 3},
        {'L', 0, 0, 0, 0, 13, 5, 1, 3, 5, 5, 5, "UUUUUdddddddddd", 7, 5, true, 3},
        {'M', 0, 0, 0, 0, 13, 5, 1, 3, 5, 5, 5, "UUUUUdddddddddddd", 7, 5, true, 3},
        {'A', 0, 0, 0, 0, 13, 13, 0, 0, 0, 0, 13, kDown13, 0, 0, true, 6},
        {'V', 0, 0, 0, 0, 13, 13, 0, 0, 0, 0, 13, kDown13, 0, 0, true, 6},
        {'W', 0, 0, 0, 0, 13, 13, 0, 0, 0, 0, 13, kDown13, 0, 0, true, 6},
        {'#', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, false, 0},
    };
    for (const StructureCase& c : cases)
    {
        const CGameParameters p = CGameParameters::forGameType(c.gameType);
        const std::string name(1, static_cast<char>(c.gameType));
        EXPECT_EQ(p.gameType(), c.gameType) << name;
        EXPECT_EQ(p.count(), 2) << name;
        EXPECT_EQ(p.boardCards(), c.board) << name;
        EXPECT_EQ(p.flopCards(), c.flop) << name;
        EXPECT_EQ(p.boardCardsBeforeFlop(), c.beforeFlop) << name;
        EXPECT_EQ(p.maxBoardCardsUsable(), c.boardUsable) << name;
        EXPECT_EQ(p.holeCards(), c.hole) << name;
        EXPECT_EQ(p.cardsDealtAtStart(), c.dealtAtStart) << name;
        EXPECT_EQ(p.cardsDiscarded(), c.discarded) << name;
        EXPECT_EQ(p.rowSize(0), c.top) << name;
        EXPECT_EQ(p.rowSize(1), c.middle) << name;
        EXPECT_EQ(p.rowSize(2), c.bottom) << name;
        EXPECT_EQ(p.maxHoleCardsUsable(), c.holeUsable) << name;
        EXPECT_EQ(faceUpText(p), c.faceUp) << name;
        EXPECT_EQ(static_cast<int>(p.rounds().size()), c.roundCount) << name;
        // The index counts from 0 and is not tied to one round: 5 is the show-down in the list of
        // 'H', while 4 is the finished round in the list of 'Q'.
        EXPECT_EQ(p.closingRoundIndex(), c.closingRound) << name;
        // This is not the same as a non-empty round list: 'S' has eight keys and expects false,
        // 'A' has none and expects true.
        EXPECT_EQ(p.hasRounds(), c.hasRounds) << name;
        EXPECT_EQ(p.maxPlayers(), c.maxPlayers) << name;
    }
}

TEST(GameParametersTest, RoundLists)
{
    using Keys = std::vector<std::string>;
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('H')),
              (Keys{"round-name.blinds", "round-name.bring-in", "round-name.flop", "round-name.turn", "round-name.river",
                    "round-name.show-down", "round-name.finished"}));
    // The draws stand at indexes 2, 4 and 6, the same positions that DrawHelpers expects from
    // isDrawRound().
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('D')),
              (Keys{"round-name.blinds", "round-name.bring-in", "round-name.draw1", "round-name.flop",
                    "round-name.draw2", "round-name.turn", "round-name.draw3", "round-name.river",
                    "round-name.show-down", "round-name.finished"}));
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('Q')),
              (Keys{"round-name.bring-in", "round-name.draw1", "round-name.river", "round-name.show-down",
                    "round-name.finished"}));
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('_')),
              (Keys{"round-name.ante", "round-name.flop", "round-name.third-street", "round-name.fourth-street",
                    "round-name.fifth-street", "round-name.show-down", "round-name.finished"}));
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('S')),
              (Keys{"round-name.ante", "round-name.bring-in", "round-name.fourth-street", "round-name.fifth-street",
                    "round-name.sixth-street", "round-name.seventh-street", "round-name.show-down",
                    "round-name.finished"}));
    // The turn key stands three times in a row, so a key does not identify a round here; the index
    // does.
    EXPECT_EQ(roundKeys(CGameParameters::forGameType('U')),
              (Keys{"round-name.turn", "round-name.turn", "round-name.turn", "round-name.show-down",
                    "round-name.finished"}));
}

TEST(GameParametersTest, Stakes)
{
    struct Case
    {
        int gameType;
        int potType;
        std::int64_t low, high, ante;
        std::int64_t smallBlind, bigBlind, smallBet, bigBet, expectedAnte, bringIn;
    };
    const Case cases[] = {
        {'H', 'U', 1, 2, 0, 1, 2, 2, 2, 0, 0},
        {'H', 'F', 100, 200, 0, 50, 100, 100, 200, 0, 0},
        {'H', 'F', 1, 1, 0, 1, 1, 1, 1, 0, 0},
        {'H', 'P', 0, 0, 5, 0, 0, 0, 0, 5, 0},
        {'O', 'U', 10, 20, -3, 10, 20, 20, 20, 0, 0},
        {'S', 'F', 10, 20, 0, 0, 0, 10, 20, 2, 5},
        {'S', 'F', 6, 6, 0, 0, 0, 3, 6, 1, 1},
        {'S', 'F', 6, 6, 7, 0, 0, 3, 6, 7, 1},
        {'N', 'O', 10, 20, 5, 0, 0, 10, 10, 0, 0},
        {'F', 'W', 30, 30, 0, 0, 0, 30, 30, 0, 0},
        {'A', 'U', 40, 80, 9, 40, 40, 40, 40, 0, 0},
        {'#', 'U', 40, 80, 9, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CGameParameters p(c.gameType, c.potType, c.low, c.high, c.ante);
        const std::string name = std::string(1, static_cast<char>(c.gameType)) + static_cast<char>(c.potType) + " " +
                                 std::to_string(c.low) + "/" + std::to_string(c.high);
        // Under 'F' the stakes are the bets, and the blinds come from the lower one: 100/200 gives
        // 50 and 100. For 1/1 half would round down to 0, but the small blind stays at 1. Under
        // 'U' the stakes of 'H' are the blinds themselves, while 'A' takes the lower stake for
        // both, 40 and 40.
        EXPECT_EQ(p.smallBlind(), c.smallBlind) << name;
        EXPECT_EQ(p.bigBlind(), c.bigBlind) << name;
        // In the 'U' rows 'H' and 'O' use the higher stake for both bets, so 10/20 gives 20 and
        // 20, whereas 'N' and 'A' use the lower one. 'S' with equal stakes of 6/6 gets 3 and 6,
        // which keeps the two bets apart.
        EXPECT_EQ(p.smallBet(), c.smallBet) << name;
        EXPECT_EQ(p.bigBet(), c.bigBet) << name;
        // A negative ante counts as none, so -3 becomes 0. For 'S' a zero ante is replaced by one
        // derived from the stakes, 2 at 10/20, but a given 7 is kept. 'N' and 'A' drop the ante
        // they are given.
        EXPECT_EQ(p.ante(), c.expectedAnte) << name;
        // In the 'S' rows this is half the small bet, rounded down: 10 gives 5 and 3 gives 1,
        // whatever the ante.
        EXPECT_EQ(p.bringIn(), c.bringIn) << name;
    }
}

TEST(GameParametersTest, ConvertedStakes)
{
    CGameParameters p = CGameParameters::forGameType('H');
    p.initByConvertedStakes('H', 'F', 50, 100, 0, false, true);  // lobby stakes doubled
    EXPECT_EQ(p.smallBet(), 100);
    EXPECT_EQ(p.bigBet(), 200);
    // With the same flags the direction depends on the pot type: 'F' was doubled above, 'U' is
    // halved here. The object is reused, so each call has to replace the results of the one
    // before.
    p.initByConvertedStakes('H', 'U', 2, 4, 0, false, true);  // halved
    EXPECT_EQ(p.smallBlind(), 1);
    EXPECT_EQ(p.bigBlind(), 2);
    // Integer division drops the remainder, so 81 / 4 gives 20.
    p.initByConvertedStakes('H', 'P', 40, 81, 0, true, false);  // quarter blinds
    EXPECT_EQ(p.smallBlind(), 10);
    EXPECT_EQ(p.bigBlind(), 20);
    p.initByConvertedStakes('S', 'P', 40, 80, 0, true, false);  // not a blinds game: unchanged
    EXPECT_EQ(p.smallBet(), 80);
    // Doubling huge received stakes saturates instead of overflowing.
    p.initByConvertedStakes('H', 'F', INT64_MAX / 2 + 1, INT64_MAX, 0, false, true);
    // INT64_MAX / 2 + 1 is 2^62, the first value whose double no longer fits. A stake that wrapped
    // to a negative number would be refused as a small blind that is not positive.
    EXPECT_EQ(p.bigBet(), INT64_MAX);
}

TEST(GameParametersTest, InitByRejectsBadInput)
{
    struct Case
    {
        int gameType;
        std::int64_t low, high;
        const char* message;
    };
    // A type that is not printable ASCII appears escaped in the message: 0 as a backslash and a
    // zero, 0xE9 as its hexadecimal form.
    const Case cases[] = {
        {'H', 300, 200, "Small blind is greater than big blind"},
        {'H', -1, 2, "Not positive small blind"},
        {'1', 1, 2, "Unknown game type: 1"},
        {0, 1, 2, "Unknown game type: \\0"},
        {0xE9, 1, 2, "Unknown game type: \\xE9"},
    };
    for (const Case& c : cases)
    {
        CGameParameters p = CGameParameters::forGameType('H');
        try
        {
            p.initBy(c.gameType, 'U', c.low, c.high, 0);
            // Records the failure without leaving the loop, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "no error for " << c.message;
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Zero is the boundary: -1 above is refused, a low stake of 0 is accepted.
    CGameParameters zeroLow = CGameParameters::forGameType('H');
    EXPECT_NO_THROW(zeroLow.initBy('H', 'U', 0, 2, 0));
}

TEST(GameParametersTest, ConstructorLogsAndReportsErrors)
{
    // Reporting is a process-wide setting, so events left by earlier tests are cleared before the
    // two objects are built, and the setting is turned off again afterwards. The events are copied
    // out before the second clearing.
    auto& settings = zad::base::logging::CEventReportSettings::instance();
    settings.setEnabled(true);
    zad::base::logging::reporter::clearCapturedEvents();
    testing::internal::CaptureStderr();

    const CGameParameters unknown('1', 'U', 1, 2, 0);
    const CGameParameters badStakes('H', 'U', 300, 200, 0);

    const std::string errors = testing::internal::GetCapturedStderr();
    const auto events = zad::base::logging::reporter::capturedEvents();
    settings.setEnabled(false);
    zad::base::logging::reporter::clearCapturedEvents();

    EXPECT_EQ(unknown.maxPlayers(), 0);
    EXPECT_EQ(unknown.gameType(), '1');  // stored before the failure
    // Refused stakes leave the type at 0, whereas an unknown letter is kept, so gameType() alone
    // does not tell whether construction succeeded.
    EXPECT_EQ(badStakes.gameType(), 0);
    EXPECT_NE(errors.find("Exception caught in CGameParameters::initBy(): Unknown game type: 1"), std::string::npos);
    EXPECT_NE(errors.find("Exception caught in CGameParameters::initBy(): Small blind is greater than big blind"),
              std::string::npos);
    // ASSERT leaves the test when the count differs, which keeps events[0] valid. Each constructor
    // adds one event, and the first belongs to the unknown type.
    ASSERT_EQ(events.size(), 2u);
    const auto* message = events[0].get("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->asString(), "Exception caught in CGameParameters::initBy()");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->get("error"), nullptr);
    EXPECT_EQ(extra->get("error")->asString(), "Unknown game type: 1");
}

TEST(GameParametersTest, TheMixedGameSetUpKeepsItsLineUpBesideTheGamesFields)
{
    const Poker::CMixedGameSetup setup{true, true};
    const CGameParameters plain('O', 'P', 20, 40, 3);
    CGameParameters mixed('O', 'P', 20, 40, 3, setup);
    EXPECT_FALSE(plain.mixedGameSetup().has_value());
    ASSERT_TRUE(mixed.mixedGameSetup().has_value());
    EXPECT_TRUE(mixed.mixedGameSetup()->hasOpenFaceChinese);
    EXPECT_TRUE(mixed.mixedGameSetup()->tournamentTable);
    EXPECT_EQ(mixed.gameType(), plain.gameType());
    EXPECT_EQ(mixed.smallBlind(), plain.smallBlind());
    EXPECT_EQ(mixed.bigBlind(), plain.bigBlind());
    EXPECT_EQ(mixed.ante(), plain.ante());
    EXPECT_EQ(roundKeys(mixed), roundKeys(plain));

    // A plain rebuild forgets the line-up; a failed mixed one does not take it on.
    mixed.initBy('H', 'U', 1, 2, 0);
    EXPECT_FALSE(mixed.mixedGameSetup().has_value());
    // The plain rebuild above has emptied the line-up, so the check after this call shows that a
    // setup is not stored when the rebuild throws.
    EXPECT_THROW(mixed.initBy('1', 'U', 1, 2, 0, setup), zad::base::ELogicError);
    EXPECT_FALSE(mixed.mixedGameSetup().has_value());

    // The constructor catches a server's unknown game type as the plain one does.
    testing::internal::CaptureStderr();
    const CGameParameters unknown('1', 'U', 1, 2, 0, setup);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(unknown.maxPlayers(), 0);
    EXPECT_NE(errors.find("Exception caught in CGameParameters::initBy(): Unknown game type: 1"), std::string::npos);
}

TEST(GameParametersTest, DrawHelpers)
{
    const CGameParameters tripleDraw = CGameParameters::forGameType('D');
    // Indexed by round. A draw counts as left until its own round is over: round 2 is the first
    // draw and still gives 3, round 3 gives 2, and round 7, after the last draw, gives 0.
    const int expectedDraws[] = {3, 3, 3, 2, 2, 1, 1, 0};
    for (int round = 0; round < 8; ++round)
    {
        EXPECT_EQ(tripleDraw.drawsLeft(round), expectedDraws[round]) << round;
        EXPECT_EQ(tripleDraw.isDrawRound(round), round == 2 || round == 4 || round == 6) << round;
        // Pending lasts as long as drawsLeft() is above 0, but a false second argument overrides
        // that for each of these rounds.
        EXPECT_EQ(tripleDraw.isDrawPending(round, true), round <= 6) << round;
        EXPECT_FALSE(tripleDraw.isDrawPending(round, false)) << round;
    }
    // '^' has ten rounds like 'D' but a single draw, so the count falls to 0 at round 3.
    const CGameParameters singleDraw = CGameParameters::forGameType('^');
    EXPECT_EQ(singleDraw.drawsLeft(2), 1);
    EXPECT_EQ(singleDraw.drawsLeft(3), 0);
    EXPECT_TRUE(singleDraw.isDrawPending(2, true));
    EXPECT_FALSE(singleDraw.isDrawPending(3, true));
    const CGameParameters holdem = CGameParameters::forGameType('H');
    EXPECT_EQ(holdem.drawsLeft(0), 0);
    EXPECT_FALSE(holdem.isDrawRound(2));
    EXPECT_FALSE(holdem.isDrawPending(0, true));

    // The limit is not simply the hand size: 'K' and 'Q' both hold five cards, yet 'K' may change
    // 4 and 'Q' 5. 'J' has a limit of 1 although isDrawGame() excludes it.
    const std::pair<int, int> maxDraw[] = {{'J', 1}, {'K', 4}, {'E', 5}, {'B', 4}, {'D', 5}, {'Q', 5}, {'H', 0}, {'S', 0}};
    for (const auto& c : maxDraw)
        EXPECT_EQ(CGameParameters::forGameType(c.first).maxDrawCards(), c.second) << static_cast<char>(c.first);
}

TEST(GameParametersTest, Families)
{
    struct Case
    {
        const char* letters;
        bool (*test)(int);
    };
    // Families nest: "ILM" lies within "FILMU" and that within "FILMNU", the Telesina letters are
    // all stud letters, and the draw letters are all blinds letters. 'A' is not a blinds game here
    // even though Stakes expects blinds for it. The doubled backslash is one letter.
    const Case cases[] = {
        {"6BCDEGHJKOPQXYZ[]^", &CGameParameters::isBlindsGame},
        {"BCDEKQ^", &CGameParameters::isDrawGame},
        {"KQ", &CGameParameters::isSevenAceDrawGame},
        {"RST\\_`a", &CGameParameters::isStudGame},
        {"\\_`a", &CGameParameters::isTelesinaGame},
        {"FILMNU", &CGameParameters::isChineseGame},
        {"FILMU", &CGameParameters::isOpenFaceChineseGame},
        {"ILM", &CGameParameters::isPineappleChinese},
        {"AVW", &CGameParameters::isRummyGame},
    };
    for (const Case& c : cases)
    {
        // Trying each byte value also catches letters a family accepts by mistake, so a new game
        // type has to be added to the strings of its families.
        for (int letter = 0; letter < 256; ++letter)
        {
            const bool member = letter != 0 && std::string(c.letters).find(static_cast<char>(letter)) != std::string::npos;
            EXPECT_EQ(c.test(letter), member) << c.letters << " " << letter;
        }
    }
}

TEST(GameParametersTest, RulesPerHalf)
{
    const auto rules = [](int gameType) { return CGameParameters::forGameType(gameType); };
    // The result is itself a game type letter. 'E' and 'C' follow a different rule in each half,
    // while 'O' returns its own letter.
    EXPECT_EQ(rules('E').ruleForHalf(0), 'B');
    EXPECT_EQ(rules('E').ruleForHalf(1), 'D');
    EXPECT_EQ(rules('C').ruleForHalf(0), 'B');
    EXPECT_EQ(rules('C').ruleForHalf(1), 'R');
    EXPECT_EQ(rules('O').ruleForHalf(1), 'O');
    EXPECT_TRUE(rules('D').usesDeuceToSevenLow(0));
    EXPECT_TRUE(rules('^').usesDeuceToSevenLow(0));
    // Agrees with ruleForHalf(): 'E' follows 'B' in half 0 and 'D' in half 1, so just half 1 uses
    // this low.
    EXPECT_FALSE(rules('E').usesDeuceToSevenLow(0));
    EXPECT_TRUE(rules('E').usesDeuceToSevenLow(1));
    EXPECT_FALSE(rules('H').usesDeuceToSevenLow(1));
    for (const int gameType : {'B', 'C', 'R'})
    {
        EXPECT_TRUE(rules(gameType).usesAceLow(false));
        EXPECT_TRUE(rules(gameType).usesAceLow(true));
    }
    // For these types the argument decides, whereas the three above use the ace low either way and
    // 'H' does not even with true.
    for (const int gameType : {'G', 'P', 'T', ']'})
    {
        EXPECT_FALSE(rules(gameType).usesAceLow(false));
        EXPECT_TRUE(rules(gameType).usesAceLow(true));
    }
    EXPECT_FALSE(rules('H').usesAceLow(true));
}

}  // namespace

}  // namespace zad_game_parameters_test
