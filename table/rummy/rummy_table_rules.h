#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Poker
{
class CRummyClientGameState;
}

namespace Poker::forms::rummy
{

// The rummy table's own states, as the rummy game state carries them.
constexpr std::int32_t kStateWaiting = 0;
constexpr std::int32_t kStatePlaying = 2;
constexpr std::int32_t kStateDeclaring = 3;
constexpr std::int32_t kStateResults = 4;
constexpr std::int32_t kStatePause = 5;
constexpr std::int32_t kStateDealing = 6;

// The rummy player actions.
constexpr std::int32_t kActionDeclare = 30;
constexpr std::int32_t kActionDiscard = 31;
constexpr std::int32_t kActionDrop = 32;
constexpr std::int32_t kActionDrawOpen = 33;
constexpr std::int32_t kActionDrawClosed = 34;
constexpr std::int32_t kActionFinish = 35;
constexpr std::int32_t kActionTimeBank = 15;

// The player command that stores the hand's arrangement at the server.
constexpr std::int32_t kArrangementCommand = 34;

// Flag bits: the client's seat has declared (seat flags), a dead game (state flags), a practice
// table (table flags), the seat sits out (seat flags) and sits out rather than plays
// automatically (second seat flags).
constexpr std::uint32_t kDeclaredSeatFlag = 0x4;
constexpr std::uint32_t kDeadGameFlag = 0x10;
constexpr std::uint32_t kPracticeTableFlag = 0x100000;
constexpr std::uint32_t kSittingOutSeatFlag = 0x1;
constexpr std::uint32_t kSitOutStatusFlag = 0x80;

constexpr std::int32_t kMaxGroups = 6;
// A move must pass this many pixels in one direction, beside the platform's drag distance,
// before a card is dragged.
constexpr std::int32_t kDragSlackPx = 10;

// What the sort, group and add-here buttons show for the client's hand.
struct CCardButtonsInput
{
    bool seated = false;
    std::int32_t handSize = 0;
    std::int32_t rummyState = kStateWaiting;
    // Bit 2 of the client seat's flag word.
    bool declared = false;
    std::int32_t selected = 0;
    std::int32_t groups = 0;
    std::set<std::int32_t> selectedGroups;
};

struct CCardButtonsView
{
    bool sort = false;
    bool group = false;
    // The add-here buttons may show (and the buttons are placed over the groups).
    bool addHereAllowed = false;
    std::array<bool, kMaxGroups> addHere{};
};

CCardButtonsView cardButtonsView(const CCardButtonsInput& input);

// The rows of buttons of the given widths, each centred at the given x (the centres of the groups
// they stand over, left to right): row 0 where a button keeps `gap` pixels from the one before it
// in that row, else the next row up, so that the buttons over small neighbouring groups never lie
// over one another and each stays over its own group.
std::vector<std::int32_t> buttonRows(const std::vector<std::int32_t>& centres, const std::vector<std::int32_t>& widths,
                                     std::int32_t gap);

// Copies the template with each "%1" replaced by `first` and each "%2" by `second`, in decimal;
// a "%" followed by any other character is dropped and the character kept; a "%" at the end is
// dropped.
std::string formatTwoNumbers(const std::string& format, std::int64_t first, std::int64_t second);

// The stored arrangement of the server's reply as groups of card positions: each index from 0
// below `cardCount` takes that card, -1 closes the group when it holds a card; an index outside
// the hand, or a card named a second time, is left out.
std::vector<std::vector<std::int32_t>> storedGroups(std::int32_t cardCount, const std::vector<std::int32_t>& indexes);
// The same groups as a flat list with -1 between groups (empty when no card was named).
std::vector<std::int32_t> flattenGroups(const std::vector<std::vector<std::int32_t>>& groups);

// Whether a move from the press point by (dx, dy) starts a drag: the platform's distance
// reached in one direction and more than kDragSlackPx in one direction.
bool dragStarts(std::int64_t dx, std::int64_t dy, std::int32_t platformX, std::int32_t platformY);

// Which groups needed for a valid declaration the hand holds, from its counts of pure sequences,
// impure sequences and sets among its groups.
struct CPracticeMarks
{
    bool pureSequence = false;
    bool sequence = false;
    bool firstSet = false;
    bool secondSet = false;
    // Every group is valid.
    bool finish = false;
};
CPracticeMarks practiceMarks(std::int32_t pure, std::int32_t impure, std::int32_t sets, std::int32_t groups);
// The same from the drawing data's group kinds (0 invalid, 1 pure, 2 impure, 3 set).
CPracticeMarks practiceMarksOf(const std::vector<std::int32_t>& groupKinds);

// "101" for pool type 1, "201" for 2, empty otherwise.
const char* poolTypeText(std::int32_t poolType);

// The whole seconds left of the pause countdown: the pause seconds less the elapsed time,
// rounded to the nearest second.
std::int64_t pauseSecondsLeft(std::int64_t pauseSeconds, std::int64_t elapsedMs);
// The seconds left to the next game while results show, cut to whole seconds; negative or 0
// when the time is up.
std::int64_t resultSecondsLeft(std::int64_t pauseSeconds, std::int64_t elapsedMs, bool* timeUp);
// The duration of a message that shows for that many seconds, in milliseconds, kept within
// what a timer takes.
std::int32_t secondsToTimerMs(std::int64_t seconds);

// Dealer selection: at least one seat is in the hand and every seat in the hand holds exactly
// one card.
bool allInGameSeatsHaveOneCard(const Poker::CRummyClientGameState& state);
// The top card of the open deck was discarded by a seat and has the wild joker's rank: drawing
// it is refused.
bool openDeckTopIsWild(const Poker::CRummyClientGameState& state);
// Some seat holds a card but fewer than a full hand: the deal is still running.
bool dealInProgress(const Poker::CRummyClientGameState& state, std::uint32_t cardsPerHand);

// What the rummy window does with the sit-out panel: the common sit-back button (the skin has
// no panel), no panel (no connection, no seat, not sitting out, a return asked for, results
// open), or the panel shown.
enum class SitOutPanelStep
{
    Common,
    Remove,
    Show,
};
struct CSitOutInput
{
    bool available = false;
    bool connected = false;
    bool seated = false;
    bool sittingOut = false;
    bool returning = false;
    bool resultsOpen = false;
};
SitOutPanelStep sitOutPanelStep(const CSitOutInput& input);

// The sit-out panel's status text key for the client seat's second flag word.
const char* sitOutStatusKey(std::uint32_t flags2);

}  // namespace Poker::forms::rummy
