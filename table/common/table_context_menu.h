#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IMenu;
class IMenuItem;
}  // namespace Poker::scl

namespace Poker::forms
{

// The context menu of a table window (poker and rummy): what it holds is fixed by table-wide
// facts when the window sets its controls up, what is enabled, checked and which seat each
// player entry acts on is set each time it opens. The window collects the facts and the state;
// these functions only write the menu, so that both read as tables. GUI thread only.

// Command ids of the menu's entries.
namespace TableMenuCommand
{
constexpr std::int32_t kAnimation = 40103;
constexpr std::int32_t kSound = 40104;
constexpr std::int32_t kBetAmounts = 40112;
constexpr std::int32_t kAutoOpenTable = 40117;
constexpr std::int32_t kBetOnEnter = 40145;
constexpr std::int32_t kDealerChatOff = 40174;
constexpr std::int32_t kCashier = 40211;
constexpr std::int32_t kGetMoney = 41673;
constexpr std::int32_t kRebuy = 41674;
constexpr std::int32_t kChangeAvatar = 41675;
constexpr std::int32_t kPlayerNote = 41676;
constexpr std::int32_t kReplay = 41677;
constexpr std::int32_t kSitDownHere = 41678;
constexpr std::int32_t kFavoriteSeat = 41679;
constexpr std::int32_t kSitOutAll = 41682;
constexpr std::int32_t kSitInAll = 41683;
constexpr std::int32_t kAboutStatistics = 41684;
constexpr std::int32_t kDisableStatistics = 41685;
constexpr std::int32_t kHideAvatar = 41695;
constexpr std::int32_t kBacklight = 41696;
constexpr std::int32_t kBacklightOff = 41697;
constexpr std::int32_t kBacklightChoose = 41707;
constexpr std::int32_t kHidePopupChat = 41708;
constexpr std::int32_t kBlockChat = 41709;
constexpr std::int32_t kReportChat = 41710;
constexpr std::int32_t kSitOutNextBigBlindAll = 41711;
constexpr std::int32_t kReturnMoney = 41713;
constexpr std::int32_t kAutoStraddle = 41714;
constexpr std::int32_t kRebuyDouble = 41720;
constexpr std::int32_t kCountAndExit = 41722;
// Colour n (1 to 12) of the avatar backlight is kBacklightColorBase + n.
constexpr std::int32_t kBacklightColorBase = 42100;
constexpr std::int32_t kBacklightColors = 12;
}  // namespace TableMenuCommand

// The table-wide facts the menu's structure follows.
struct CTableMenuFacts
{
    // A tournament table offers rebuys (with their prices), a cash table the sit-out at the
    // next big blind on all tables.
    bool tournament = false;
    zad::base::CStringUtf8 rebuyPrice;
    zad::base::CStringUtf8 doubleRebuyPrice;
    // The table description's flag word: straddle (0x20), rapid (0x100), all-in-or-fold (0x400),
    // time-based (0x200000).
    std::uint32_t tableFlags = 0;
    // The drawn position the layout keeps for the client's own seat; negative: none.
    std::int32_t clientChair = -1;
    // Pop-up chat bubbles are drawn at the table.
    bool chatPopups = true;
    // The main lobby's menu has the bet-amounts command.
    bool betAmountsCommand = true;
};

// The text of a key: true with `text` set when the skin or the application has it.
using MenuTextLookup = std::function<bool(const zad::base::CStringUtf8& key, zad::base::CStringUtf8& text)>;

// Empties the menu and fills it from the facts; every entry enabled and unchecked. Entries whose
// key is missing show the key, except the optional ones (colours, auto-straddle, double rebuy),
// which are left out. `kind` is the window's back end.
void buildTableContextMenu(Poker::scl::IMenu& menu, std::int32_t kind, const CTableMenuFacts& facts,
                           const MenuTextLookup& lookup);

// What the menu shows when it opens over one point of the table.
struct CContextMenuState
{
    bool canGetMoney = false;
    bool canReturnMoney = false;
    bool canRebuy = false;
    bool canRebuyDouble = false;
    bool animation = false;
    bool sound = false;
    bool autoOpenTable = false;
    bool sitOutAllTables = false;
    bool sitInAllTables = false;
    bool dealerChatDisabled = false;
    bool loggedIn = false;
    bool clientSeated = false;
    bool mayChangeAvatar = false;
    // The table has no seat actions (flag 0x40), plays Chinese poker, is time-based.
    bool noSeatActions = false;
    bool chinese = false;
    bool timeBased = false;
    bool standUpPending = false;
    // The drawn position under the point (255: none) and its seat index.
    std::uint32_t position = 255;
    std::uint32_t seat = 255;
    // The seat's facts: someone sits there, it is the client's own, the player has an avatar.
    bool occupied = false;
    bool ownSeat = false;
    bool hasAvatar = false;
    // The client's favourite position for tables of this size is the one under the point.
    bool favorite = false;
    // The player's flags in the application's table options.
    bool avatarHidden = false;
    bool chatBlocked = false;
    bool popupsHidden = false;
    bool reportLocked = false;
    // The player's backlight colour (when set) and its command (-1: none), and the colour of
    // each colour command.
    bool hasBacklight = false;
    std::uint32_t backlightColor = 0;
    std::int32_t backlightCommand = -1;
    std::map<std::int32_t, std::uint32_t> colors;

    // Another player's seat: a position was found, someone sits there and it is not the client's.
    bool playerSeat() const { return position != 255 && occupied && !ownSeat; }
};

// Sets every entry's state for an opening; nothing for an empty menu. Over an empty spot of the
// table every player entry ends disabled and unchecked.
void applyContextMenuState(Poker::scl::IMenu& menu, const CContextMenuState& state);

}  // namespace Poker::forms
