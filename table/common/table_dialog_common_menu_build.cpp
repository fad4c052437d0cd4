// The table window's context menu: its entries from the table's facts, and their state for the
// point where it opens.

#include <string>

#include <QAction>

#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "table/common/table_context_menu.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace cmd = TableMenuCommand;

namespace
{

// Builds the context menu in one step and sets its state in another. The build clears the menu and
// appends entries chosen by the table's flags and facts, with texts that come from a lookup
// callback. The state step then runs on the finished menu, possibly many times, and enables, ticks
// and labels entries for one seat. The two meet through command ids: the state step finds each
// entry by id and passes over those the build left out. Seat entries also get a seat or position
// as item data, which the command handler reads back later.
constexpr std::uint32_t kStraddleFlag = 0x20;
constexpr std::uint32_t kRapidFlag = 0x100;
constexpr std::uint32_t kAllInOrFoldFlag = 0x400;
constexpr std::uint32_t kBuildTimeBasedFlag = 0x200000;
// Both the width and the height of the colour icons.
constexpr std::int32_t kSwatchSide = 16;

struct CEntryKey
{
    std::int32_t id;
    const char* key;
};

// Searched from top to bottom by id. The backlight colours are not listed because their keys are
// made from their numbers, and the sub-menu's opener takes its title directly.
constexpr CEntryKey kEntryKeys[] = {
    {cmd::kBacklightOff, "dlg.table.context-menu.backlight-avatar.disable"},
    {cmd::kBacklightChoose, "dlg.table.context-menu.backlight-avatar.choose"},
    {cmd::kHideAvatar, "dlg.table.context-menu.hide-avatar"},
    {cmd::kPlayerNote, "dlg.table.context-menu.player-note"},
    {cmd::kHidePopupChat, "dlg.table.context-menu.hide-player-popup-chat-messages"},
    {cmd::kDealerChatOff, "dlg.mainlobby.menu.options.disable-dealer-chat-messages"},
    {cmd::kBlockChat, "dlg.table.context-menu.block-player-chat-messages"},
    {cmd::kReportChat, "dlg.table.context-menu.report-player-chat-messages"},
    {cmd::kAutoStraddle, "dlg.table.context-menu.auto-straddle"},
    {cmd::kGetMoney, "dlg.table.context-menu.get-money"},
    {cmd::kReturnMoney, "dlg.table.context-menu.return-money"},
    {cmd::kRebuy, "dlg.table.context-menu.rebuy"},
    {cmd::kRebuyDouble, "dlg.table.context-menu.rebuy-2x"},
    {cmd::kChangeAvatar, "dlg.table.context-menu.change-avatar"},
    {cmd::kSitOutNextBigBlindAll, "dlg.table.context-menu.sit-out-at-next-bb-on-all-tables"},
    {cmd::kSitOutAll, "dlg.table.context-menu.sit-out-on-all-tables"},
    {cmd::kSitInAll, "dlg.table.context-menu.sit-in-on-all-tables"},
    {cmd::kSitDownHere, "dlg.table.context-menu.sit-down-here"},
    {cmd::kFavoriteSeat, "dlg.table.context-menu.favorite-seat"},
    {cmd::kReplay, "dlg.table.context-menu.replay"},
    {cmd::kAnimation, "dlg.mainlobby.menu.options.animation"},
    {cmd::kSound, "dlg.mainlobby.menu.options.sound"},
    {cmd::kBetAmounts, "dlg.mainlobby.menu.options.bet-amounts"},
    {cmd::kAutoOpenTable, "dlg.mainlobby.menu.options.auto-open-table"},
    {cmd::kBetOnEnter, "dlg.mainlobby.menu.options.bet-on-enter-pressed"},
    {cmd::kCountAndExit, "dlg.table.context-menu.count-and-exit"},
};

// The result is never null, so callers can build a string from it without a check; an id not in
// the table gives "".
const char* keyOf(std::int32_t id)
{
    for (const CEntryKey& entry : kEntryKeys)
        if (entry.id == id)
            return entry.key;
    return "";
}

// Number 3 gives the key ending in "color-3".
CStringUtf8 colorKey(std::int32_t number)
{
    return CStringUtf8(("dlg.table.context-menu.backlight-avatar.color-" + std::to_string(number)).c_str());
}

// Every "%1" of the text replaced by the argument.
CStringUtf8 withArgument(const CStringUtf8& text, const CStringUtf8& argument)
{
    std::string out(text.c_str());
    const std::string value(argument.c_str());
    // The search resumes behind the inserted value, so an argument that itself contains "%1" is
    // not expanded again and the loop ends. "%1 + %1" with the argument "5" becomes "5 + 5".
    for (std::size_t at = out.find("%1"); at != std::string::npos; at = out.find("%1", at + value.size()))
        out.replace(at, 2, value);
    return CStringUtf8(out.c_str());
}

// Joins the menu kind and the text lookup so that each entry needs just an id. It keeps a
// reference to the lookup, so a writer must not outlive the callback it was given.
class CMenuWriter
{
public:
    CMenuWriter(std::int32_t kind, const MenuTextLookup& lookup) : m_kind(kind), m_lookup(lookup) {}

    // The key's text, or the key itself.
    CStringUtf8 text(const CStringUtf8& key) const
    {
        // An unset lookup counts as a miss, so a missing text shows up in the menu as its raw key
        // instead of an empty line.
        CStringUtf8 found;
        return m_lookup && m_lookup(key, found) ? found : key;
    }
    // Tells whether the key has a text of its own, which text() hides by falling back to the key.
    // Entries that should vanish without a text ask here first. The output is written only on
    // success.
    bool has(const CStringUtf8& key, CStringUtf8* found = nullptr) const
    {
        CStringUtf8 text;
        const bool present = m_lookup && m_lookup(key, text);
        if (present && found != nullptr)
            *found = text;
        return present;
    }
    void append(Poker::scl::IMenu& menu, std::int32_t id, const CStringUtf8& text) const
    {
        menu.appendItem(Poker::scl::IMenuItem::createInstance(m_kind, text, id, CStringUtf8(), false));
    }
    void append(Poker::scl::IMenu& menu, std::int32_t id) const { append(menu, id, text(CStringUtf8(keyOf(id)))); }

private:
    std::int32_t m_kind;
    const MenuTextLookup& m_lookup;
};

// An entry the build left out is passed over, so the state step need not repeat the conditions
// under which entries were added. The two helpers below work the same way.
void setItem(Poker::scl::IMenu& menu, std::int32_t id, bool enabled)
{
    if (Poker::scl::IMenuItem* item = menu.findItem(id))
        item->setEnabled(enabled);
}

void checkItem(Poker::scl::IMenu& menu, std::int32_t id, bool checked)
{
    if (Poker::scl::IMenuItem* item = menu.findItem(id))
        item->setChecked(checked);
}

// The number is a seat for most entries but a drawn position for the sit-down and favourite
// entries.
void setData(Poker::scl::IMenu& menu, std::int32_t id, std::uint32_t seat)
{
    if (Poker::scl::IMenuItem* item = menu.findItem(id))
        item->setData(seat);
}

}  // namespace

// Can be called again on the same menu, since it starts by emptying it. Enabled and ticked states
// are not decided here; applyContextMenuState has to follow before the entries match a seat.
void buildTableContextMenu(Poker::scl::IMenu& menu, std::int32_t kind, const CTableMenuFacts& facts,
                           const MenuTextLookup& lookup)
{
    const CMenuWriter writer(kind, lookup);
    menu.clear();

    auto* backlight = Poker::scl::IMenu::createSubMenu(writer.text("dlg.table.context-menu.backlight-avatar"));
    writer.append(*backlight, cmd::kBacklightOff);
    backlight->appendSeparator();
    // Each colour keeps its id whatever numbers the skin offers.
    for (std::int32_t number = 1; number <= cmd::kBacklightColors; ++number)
    {
        CStringUtf8 text;
        if (writer.has(colorKey(number), &text))
            writer.append(*backlight, cmd::kBacklightColorBase + number, text);
    }
    backlight->appendSeparator();
    writer.append(*backlight, cmd::kBacklightChoose);
    Poker::scl::IMenuItem* opener = Poker::scl::IMenuItem::createSubMenuItem(backlight, CStringUtf8(), false);
    // Until an opener exists nothing else holds the sub-menu, so it must be deleted here when the
    // opener could not be made.
    if (opener == nullptr)
        delete backlight;
    else
    {
        opener->setId(cmd::kBacklight);
        menu.appendItem(opener);
    }

    writer.append(menu, cmd::kHideAvatar);
    menu.appendSeparator();
    writer.append(menu, cmd::kPlayerNote);
    menu.appendSeparator();
    if (facts.chatPopups)
        writer.append(menu, cmd::kHidePopupChat);
    writer.append(menu, cmd::kDealerChatOff);
    writer.append(menu, cmd::kBlockChat);
    writer.append(menu, cmd::kReportChat);
    menu.appendSeparator();

    // Two conditions: the table has the flag and the skin has the text. Most other entries would
    // show their key instead.
    if ((facts.tableFlags & kStraddleFlag) != 0 && writer.has(keyOf(cmd::kAutoStraddle)))
        writer.append(menu, cmd::kAutoStraddle);
    writer.append(menu, cmd::kGetMoney);
    if ((facts.tableFlags & kAllInOrFoldFlag) != 0)
        writer.append(menu, cmd::kReturnMoney);
    if (facts.tournament)
    {
        writer.append(menu, cmd::kRebuy, withArgument(writer.text(keyOf(cmd::kRebuy)), facts.rebuyPrice));
        // Unlike the plain rebuy above, the double one is dropped when its text is missing.
        CStringUtf8 doubleText;
        if (writer.has(keyOf(cmd::kRebuyDouble), &doubleText))
            writer.append(menu, cmd::kRebuyDouble, withArgument(doubleText, facts.doubleRebuyPrice));
    }
    writer.append(menu, cmd::kChangeAvatar);
    // Prevents two separators in a row, and the isEmpty test keeps back() away from an empty list.
    if (menu.isEmpty() || !menu.items().back()->isSeparator())
        menu.appendSeparator();

    if (!facts.tournament)
        writer.append(menu, cmd::kSitOutNextBigBlindAll);
    writer.append(menu, cmd::kSitOutAll);
    writer.append(menu, cmd::kSitInAll);
    if (facts.clientChair < 0 && (facts.tableFlags & kRapidFlag) == 0)
    {
        menu.appendSeparator();
        writer.append(menu, cmd::kSitDownHere);
        writer.append(menu, cmd::kFavoriteSeat);
    }
    menu.appendSeparator();
    writer.append(menu, cmd::kReplay);
    menu.appendSeparator();
    writer.append(menu, cmd::kAnimation);
    writer.append(menu, cmd::kSound);
    if (facts.betAmountsCommand)
        writer.append(menu, cmd::kBetAmounts);
    writer.append(menu, cmd::kAutoOpenTable);
    writer.append(menu, cmd::kBetOnEnter);
    // The same bit sets state.timeBased, which decides whether the state step touches this entry.
    if ((facts.tableFlags & kBuildTimeBasedFlag) != 0)
    {
        menu.appendSeparator();
        writer.append(menu, cmd::kCountAndExit);
    }
}

// The items live on between openings, so what was set for the previous seat has to be overwritten
// or switched off. That is why several ticks are cleared before they are set again.
void applyContextMenuState(Poker::scl::IMenu& menu, const CContextMenuState& state)
{
    if (menu.isEmpty())
        return;
    setItem(menu, cmd::kGetMoney, state.canGetMoney);
    setItem(menu, cmd::kReturnMoney, state.canReturnMoney);
    setItem(menu, cmd::kRebuy, state.canRebuy);
    setItem(menu, cmd::kRebuyDouble, state.canRebuyDouble);
    checkItem(menu, cmd::kAnimation, state.animation);
    checkItem(menu, cmd::kSound, state.sound);
    checkItem(menu, cmd::kAutoOpenTable, state.autoOpenTable);
    setItem(menu, cmd::kSitOutAll, state.sitOutAllTables);
    setItem(menu, cmd::kSitInAll, state.sitInAllTables);

    // Position 255 means that no seat was under the pointer. A position is the place where a seat
    // is drawn, while state.seat is its index in the game state.
    const bool found = state.position != 255;
    const bool playerSeat = state.playerSeat();
    const bool seatActions = !state.noSeatActions;

    // The note: any occupied seat but the client's.
    const bool note = found && state.occupied && !state.ownSeat && seatActions;
    setItem(menu, cmd::kPlayerNote, note);
    // When the note is disabled its data keeps the earlier seat, which does no harm as long as the
    // entry stays disabled.
    if (note)
        setData(menu, cmd::kPlayerNote, state.seat);
    setItem(menu, cmd::kCashier, false);

    // Sitting down here and the favourite chair: a seated client, a position, no Chinese poker.
    const bool chair = state.clientSeated && found && !state.chinese;
    // These entries carry the position, not the seat, because their commands turn the table by
    // drawn places. Chinese games get the data too but keep the entries disabled.
    if (state.clientSeated && found)
    {
        setData(menu, cmd::kSitDownHere, state.position);
        setData(menu, cmd::kFavoriteSeat, state.position);
    }
    setItem(menu, cmd::kSitDownHere, chair);
    setItem(menu, cmd::kFavoriteSeat, chair);
    checkItem(menu, cmd::kFavoriteSeat, chair && state.favorite);

    setItem(menu, cmd::kChangeAvatar, state.clientSeated && state.mayChangeAvatar);

    // The backlight sub-menu: its icon shows the player's colour.
    const bool backlight = playerSeat && seatActions && state.loggedIn;
    if (Poker::scl::IMenuItem* opener = menu.findItem(cmd::kBacklight))
    {
        // An empty image removes the swatch left by a player viewed earlier.
        opener->setIcon(backlight && state.hasBacklight
                            ? Poker::scl::CImage(kSwatchSide, kSwatchSide, state.backlightColor)
                            : Poker::scl::CImage());
        opener->setEnabled(backlight);
    }
    // Without a usable player the data becomes 255, so the seat of an earlier opening is not kept.
    for (std::int32_t id : {cmd::kBacklight, cmd::kBacklightOff, cmd::kBacklightChoose})
        setData(menu, id, backlight ? state.seat : 255);
    setItem(menu, cmd::kBacklightOff, backlight);
    setItem(menu, cmd::kBacklightChoose, backlight);
    // Ticked when the player has no stored colour, that is, when "off" is the current choice.
    checkItem(menu, cmd::kBacklightOff, backlight && !state.hasBacklight);
    for (std::int32_t number = 1; number <= cmd::kBacklightColors; ++number)
    {
        const std::int32_t id = cmd::kBacklightColorBase + number;
        Poker::scl::IMenuItem* item = menu.findItem(id);
        if (item == nullptr)
            continue;
        item->setEnabled(backlight);
        item->setChecked(backlight && state.backlightCommand == id);
        // A disabled colour keeps its old icon and data; both are written again the next time the
        // sub-menu is available.
        if (!backlight)
            continue;
        item->setData(state.seat);
        const auto colour = state.colors.find(id);
        item->setIcon(colour != state.colors.end() ? Poker::scl::CImage(kSwatchSide, kSwatchSide, colour->second)
                                                   : Poker::scl::CImage());
    }

    // Cleared first because the tick is set again only for a player whose avatar can be hidden.
    checkItem(menu, cmd::kHideAvatar, false);
    const bool avatar = playerSeat && seatActions && state.hasAvatar;
    setItem(menu, cmd::kHideAvatar, avatar);
    if (avatar)
    {
        setData(menu, cmd::kHideAvatar, state.seat);
        checkItem(menu, cmd::kHideAvatar, state.avatarHidden);
    }

    // The chat entries depend on playerSeat() without seatActions, so the flag that switches off
    // the note, backlight and avatar entries does not switch these off. Reporting also needs the
    // report not to be locked.
    checkItem(menu, cmd::kBlockChat, false);
    setItem(menu, cmd::kBlockChat, playerSeat);
    checkItem(menu, cmd::kHidePopupChat, false);
    setItem(menu, cmd::kHidePopupChat, playerSeat);
    setItem(menu, cmd::kReportChat, playerSeat && !state.reportLocked);
    if (playerSeat)
    {
        setData(menu, cmd::kBlockChat, state.seat);
        checkItem(menu, cmd::kBlockChat, state.chatBlocked);
        setData(menu, cmd::kHidePopupChat, state.seat);
        checkItem(menu, cmd::kHidePopupChat, state.popupsHidden);
        setData(menu, cmd::kReportChat, state.seat);
    }

    checkItem(menu, cmd::kDealerChatOff, state.dealerChatDisabled);
    if (state.timeBased)
        setItem(menu, cmd::kCountAndExit, state.loggedIn && state.clientSeated && !state.standUpPending);
}

}  // namespace Poker::forms
