// The table window's context menu as tables: which entries a table's facts give, in which order,
// and what each entry shows when the menu opens over a point of the table.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>

#include "scl/menu.h"
#include "scl/menu_item.h"
#include "table/common/table_context_menu.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_context_menu_test
{

namespace
{

using Poker::forms::CContextMenuState;
using Poker::forms::CTableMenuFacts;
using zad::base::CStringUtf8;

// Builds context menus from a table's facts and a stand-alone source of strings, then compares
// them with lists of item ids in which 0 marks a separator. The work has two stages: built() fills
// a menu through buildTableContextMenu, and opened() takes such a menu and runs
// applyContextMenuState over it, as happens when the menu opens over a seat. Entries are found by
// id in both stages, so a state test can ask only about entries that the chosen facts put into the
// menu. The facts decide which entries exist; the state decides only what is enabled, checked and
// carried as data.
constexpr std::int32_t kSeparator = 0;

// Menus are Qt Widgets menus.
class TableContextMenu : public testing::Test
{
protected:
    // The process's one application, made with the scene's settings that the other table tests
    // of this executable rely on.
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
};
using TableContextMenuState = TableContextMenu;

// The skin's strings: every key has the text "<key>" unless the test leaves it out.
struct Strings
{
    // Keys the lookup answers with false. Colour keys are not looked for here: they depend on the
    // colors set alone, so naming one in this set has no effect.
    std::set<std::string> missing;
    std::set<int> colors{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // The returned function keeps a pointer to this object and reads both sets at call time, so
    // the Strings must outlive every use of it. The calls here build the menu within the same
    // expression, which also keeps a default argument alive long enough.
    Poker::forms::MenuTextLookup lookup() const
    {
        return [this](const CStringUtf8& key, CStringUtf8& text)
        {
            const std::string name(key.c_str());
            const std::string colorPrefix = "dlg.table.context-menu.backlight-avatar.color-";
            if (name.rfind(colorPrefix, 0) == 0)
            {
                // The number after the prefix picks the colour: the key ending in color-5 gives 5
                // and succeeds only if 5 is in the set. The suffix must be numeric, since stoi
                // throws on anything else.
                if (colors.count(std::stoi(name.substr(colorPrefix.size()))) == 0)
                    return false;
            }
            else if (missing.count(name) != 0)
                return false;
            // The angle brackets tell a text that came from the lookup from the bare key, which
            // the builder shows when a key is missing.
            text = CStringUtf8(("<" + name + ">").c_str());
            return true;
        };
    }
};

// Flattens one level of the menu; a submenu appears only as the id of its opener. Separators
// become 0 whatever id they have, so adjacent separators and their places can be compared too.
std::vector<std::int32_t> idsOf(const Poker::scl::IMenu& menu)
{
    std::vector<std::int32_t> ids;
    for (const Poker::scl::IMenuItem* item : menu.items())
        ids.push_back(item->isSeparator() ? kSeparator : item->id());
    return ids;
}

std::unique_ptr<Poker::scl::IMenu> built(const CTableMenuFacts& facts, const Strings& strings = Strings())
{
    std::unique_ptr<Poker::scl::IMenu> menu(Poker::scl::IMenu::createInstance(0, false));
    Poker::forms::buildTableContextMenu(*menu, 0, facts, strings.lookup());
    return menu;
}

// Gets the colour submenu through its opener, 41696, because idsOf does not descend into submenus.
const Poker::scl::IMenu& backlightMenu(const Poker::scl::IMenu& menu)
{
    Poker::scl::IMenuItem* opener = menu.findItem(41696);
    EXPECT_NE(opener, nullptr);
    EXPECT_NE(opener->subMenu(), nullptr);
    return *opener->subMenu();
}

TEST_F(TableContextMenu, ACashTableHasEveryGeneralEntryInItsOrder)
{
    auto menu = built(CTableMenuFacts{});
    EXPECT_EQ(idsOf(*menu), (std::vector<std::int32_t>{41696, 41695, kSeparator, 41676, kSeparator, 41708, 40174,
                                                       41709, 41710, kSeparator, 41673, 41675, kSeparator, 41711,
                                                       41682, 41683, kSeparator, 41678, 41679, kSeparator, 41677,
                                                       kSeparator, 40103, 40104, 40112, 40117, 40145}));
    // A colour's id is 42100 plus its number, so color-1 to color-12 give 42101 to 42112. They sit
    // between the "no colour" entry 41697 and the closing entry 41707.
    EXPECT_EQ(idsOf(backlightMenu(*menu)),
              (std::vector<std::int32_t>{41697, kSeparator, 42101, 42102, 42103, 42104, 42105, 42106, 42107, 42108,
                                         42109, 42110, 42111, 42112, kSeparator, 41707}));
    EXPECT_STREQ(menu->findItem(41696)->text().c_str(), "<dlg.table.context-menu.backlight-avatar>");
    // Asked of the top menu although 42105 lives in the submenu: findItem searches submenus as
    // well, and the state helpers further down rely on that.
    EXPECT_STREQ(menu->findItem(42105)->text().c_str(), "<dlg.table.context-menu.backlight-avatar.color-5>");
    // Built enabled and unchecked.
    for (const Poker::scl::IMenuItem* item : menu->items())
        if (!item->isSeparator())
        {
            EXPECT_TRUE(item->isEnabled()) << item->id();
            EXPECT_FALSE(item->isChecked()) << item->id();
        }
}

// Each case is the cash table's list with a few facts changed, and the whole order is compared, so
// a misplaced separator fails as surely as a missing entry.
TEST_F(TableContextMenu, TheTableFactsAddAndRemoveEntries)
{
    struct Case
    {
        const char* name;
        CTableMenuFacts facts;
        std::set<std::string> missing;
        std::vector<std::int32_t> expected;
    };
    CTableMenuFacts tournament;
    tournament.tournament = true;
    tournament.rebuyPrice = "$5";
    tournament.doubleRebuyPrice = "$10";
    CTableMenuFacts straddle;
    // The two bits add one entry each: 0x20 gives 41714 ahead of 41673, and 0x400 gives 41713
    // after it. The case without the straddle key loses 41714 but keeps 41713.
    straddle.tableFlags = 0x20 | 0x400;
    CTableMenuFacts chair;
    // A client chair removes the pair 41678 and 41679, and so does the 0x100 flag below.
    chair.clientChair = 3;
    CTableMenuFacts rapid;
    rapid.tableFlags = 0x100;
    CTableMenuFacts timed;
    timed.tableFlags = 0x200000;
    CTableMenuFacts noPopups;
    noPopups.chatPopups = false;
    noPopups.betAmountsCommand = false;
    const std::vector<std::int32_t> head{41696, 41695, kSeparator, 41676, kSeparator, 41708, 40174, 41709, 41710,
                                         kSeparator};
    // This part and the tail begin with their own separator while the head ends with one. Leaving
    // the seat choice out therefore leaves no doubled separator behind.
    const std::vector<std::int32_t> seatChoice{kSeparator, 41678, 41679};
    const std::vector<std::int32_t> tail{kSeparator, 41677, kSeparator, 40103, 40104, 40112, 40117, 40145};
    auto join = [](std::initializer_list<std::vector<std::int32_t>> parts)
    {
        std::vector<std::int32_t> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The last case is written out in full because the entries it loses, 41708 and 40112, sit
    // inside the shared head and tail.
    const std::vector<Case> cases = {
        {"tournament", tournament, {},
         join({head, {41673, 41674, 41720, 41675, kSeparator, 41682, 41683}, seatChoice, tail})},
        {"tournament without the double rebuy key", tournament, {"dlg.table.context-menu.rebuy-2x"},
         join({head, {41673, 41674, 41675, kSeparator, 41682, 41683}, seatChoice, tail})},
        {"straddle and all-in-or-fold", straddle, {},
         join({head, {41714, 41673, 41713, 41675, kSeparator, 41711, 41682, 41683}, seatChoice, tail})},
        {"straddle without its key", straddle, {"dlg.table.context-menu.auto-straddle"},
         join({head, {41673, 41713, 41675, kSeparator, 41711, 41682, 41683}, seatChoice, tail})},
        {"client chair", chair, {}, join({head, {41673, 41675, kSeparator, 41711, 41682, 41683}, tail})},
        {"rapid", rapid, {}, join({head, {41673, 41675, kSeparator, 41711, 41682, 41683}, tail})},
        {"time-based", timed, {},
         join({head, {41673, 41675, kSeparator, 41711, 41682, 41683}, seatChoice, tail, {kSeparator, 41722}})},
        {"no pop-ups, no bet-amounts command", noPopups, {},
         {41696, 41695, kSeparator, 41676, kSeparator, 40174, 41709, 41710, kSeparator, 41673, 41675, kSeparator,
          41711, 41682, 41683, kSeparator, 41678, 41679, kSeparator, 41677, kSeparator, 40103, 40104, 40117, 40145}},
    };
    for (const Case& c : cases)
    {
        Strings strings;
        strings.missing = c.missing;
        auto menu = built(c.facts, strings);
        EXPECT_EQ(idsOf(*menu), c.expected) << c.name;
    }
}

TEST_F(TableContextMenu, RebuyEntriesCarryTheirPrices)
{
    CTableMenuFacts facts;
    facts.tournament = true;
    // The price itself contains "$1", so it must be put in as plain text; a substitution that
    // treats "$1" as a group reference would spoil the label.
    facts.rebuyPrice = "$5 + $1";
    facts.doubleRebuyPrice = "$10 + $1";
    std::unique_ptr<Poker::scl::IMenu> menu(Poker::scl::IMenu::createInstance(0, false));
    const Poker::forms::MenuTextLookup lookup = [](const CStringUtf8& key, CStringUtf8& text)
    {
        const std::string name(key.c_str());
        // The placeholder occurs twice to show that every occurrence is replaced, not just the
        // first.
        if (name == "dlg.table.context-menu.rebuy")
            text = "Rebuy (%1) %1";
        else if (name == "dlg.table.context-menu.rebuy-2x")
            text = "Rebuy 2x (%1)";
        else
            return false;
        return true;
    };
    Poker::forms::buildTableContextMenu(*menu, 0, facts, lookup);
    EXPECT_STREQ(menu->findItem(41674)->text().c_str(), "Rebuy ($5 + $1) $5 + $1");
    EXPECT_STREQ(menu->findItem(41720)->text().c_str(), "Rebuy 2x ($10 + $1)");
    // A missing key shows the key itself; the optional colours are left out.
    EXPECT_STREQ(menu->findItem(41673)->text().c_str(), "dlg.table.context-menu.get-money");
    // Both separators stay even with no colour between them, so the submenu shows two in a row.
    EXPECT_EQ(idsOf(backlightMenu(*menu)), (std::vector<std::int32_t>{41697, kSeparator, kSeparator, 41707}));
}

// The ids follow the colour numbers, not the positions in the submenu: with only 3 and 7 named,
// the entries are 42103 and 42107 rather than 42101 and 42102. A chosen command thus means the
// same colour under any skin.
TEST_F(TableContextMenu, OnlyTheColoursTheSkinNamesKeepTheirIds)
{
    Strings strings;
    strings.colors = {3, 7};
    auto menu = built(CTableMenuFacts{}, strings);
    EXPECT_EQ(idsOf(backlightMenu(*menu)),
              (std::vector<std::int32_t>{41697, kSeparator, 42103, 42107, kSeparator, 41707}));
    strings.colors.clear();
    menu = built(CTableMenuFacts{}, strings);
    EXPECT_EQ(idsOf(backlightMenu(*menu)), (std::vector<std::int32_t>{41697, kSeparator, kSeparator, 41707}));
}

TEST_F(TableContextMenu, BuildingAgainStartsFromAnEmptyMenu)
{
    std::unique_ptr<Poker::scl::IMenu> menu(Poker::scl::IMenu::createInstance(0, false));
    Strings strings;
    Poker::forms::buildTableContextMenu(*menu, 0, CTableMenuFacts{}, strings.lookup());
    const std::vector<std::int32_t> first = idsOf(*menu);
    // The same menu object is filled a second time. If the builder only appended, the list would
    // come out twice as long as the first.
    Poker::forms::buildTableContextMenu(*menu, 0, CTableMenuFacts{}, strings.lookup());
    EXPECT_EQ(idsOf(*menu), first);
}

// ---- The state of one opening ----

// The player entries the menu offers for the seat under the point.
const std::vector<std::int32_t> kPlayerEntries{41696, 41697, 41707, 41695, 41676, 41708, 41709, 41710,
                                               42101, 42106, 42112};

// Applies two states in turn to one menu, so the second must clear what the first set and not
// merely add its own checks. Seat 1 and position 1 differ from the values the tests use, which
// makes data left over from the first opening visible.
std::unique_ptr<Poker::scl::IMenu> opened(const CContextMenuState& state, CTableMenuFacts facts = {})
{
    auto menu = built(facts);
    // A previous opening over a player leaves checks behind.
    CContextMenuState before;
    before.position = 1;
    before.seat = 1;
    before.occupied = true;
    before.loggedIn = true;
    before.hasAvatar = true;
    before.avatarHidden = before.chatBlocked = before.popupsHidden = true;
    before.hasBacklight = true;
    before.backlightCommand = 42106;
    Poker::forms::applyContextMenuState(*menu, before);
    Poker::forms::applyContextMenuState(*menu, state);
    return menu;
}

// The id must belong to an entry that the facts put in the menu, because the found item is used
// without a null test. The same holds for checked() and data().
bool enabled(const Poker::scl::IMenu& menu, std::int32_t id)
{
    return menu.findItem(id)->isEnabled();
}
bool checked(const Poker::scl::IMenu& menu, std::int32_t id)
{
    return menu.findItem(id)->isChecked();
}
// Player entries carry the seat under the point, while 41678 and 41679 carry the position.
std::int64_t data(const Poker::scl::IMenu& menu, std::int32_t id)
{
    return menu.findItem(id)->data();
}

CContextMenuState overPlayer()
{
    CContextMenuState state;
    state.loggedIn = true;
    state.clientSeated = true;
    // Position and seat differ on purpose, so that a test can tell which of the two reached an
    // entry's data.
    state.position = 4;
    state.seat = 2;
    state.occupied = true;
    state.hasAvatar = true;
    return state;
}

// Covers two kinds of empty spot: a point with no position at all, and a free seat. Only the
// second can offer the seat choice.
TEST_F(TableContextMenuState, OverAnEmptySpotEveryPlayerEntryIsDisabledAndUnchecked)
{
    CContextMenuState nowhere;
    nowhere.loggedIn = true;
    nowhere.clientSeated = true;
    auto menu = opened(nowhere);
    for (std::int32_t id : kPlayerEntries)
    {
        EXPECT_FALSE(enabled(*menu, id)) << id;
        // This includes 41697, which is otherwise checked when a player has no colour: with no
        // player under the point, even that check must go.
        EXPECT_FALSE(checked(*menu, id)) << id;
    }
    // No position: no seat choice either.
    EXPECT_FALSE(enabled(*menu, 41678));
    EXPECT_FALSE(enabled(*menu, 41679));

    CContextMenuState emptySeat = nowhere;
    emptySeat.position = 3;
    emptySeat.seat = 5;
    menu = opened(emptySeat);
    for (std::int32_t id : kPlayerEntries)
        EXPECT_FALSE(enabled(*menu, id)) << id;
    // The seated client may sit down here or choose the chair.
    EXPECT_TRUE(enabled(*menu, 41678));
    EXPECT_TRUE(enabled(*menu, 41679));
    // The data is the position, 3, and not the seat, 5.
    EXPECT_EQ(data(*menu, 41678), 3);
    EXPECT_EQ(data(*menu, 41679), 3);
    // A free position is not enough: the seat choice also needs a seated client.
    emptySeat.clientSeated = false;
    menu = opened(emptySeat);
    EXPECT_FALSE(enabled(*menu, 41678));
    EXPECT_FALSE(enabled(*menu, 41679));
}

TEST_F(TableContextMenuState, TheSeatsAndTablesAsATable)
{
    struct Case
    {
        const char* name;
        CContextMenuState state;
        // Enabled entries among the per-seat ones, and their seat data.
        std::set<std::int32_t> enabledEntries;
    };
    CContextMenuState player = overPlayer();
    CContextMenuState own = overPlayer();
    own.ownSeat = true;
    CContextMenuState anonymous = overPlayer();
    anonymous.noSeatActions = true;
    CContextMenuState chinese = overPlayer();
    chinese.chinese = true;
    CContextMenuState locked = overPlayer();
    locked.reportLocked = true;
    CContextMenuState noAvatar = overPlayer();
    noAvatar.hasAvatar = false;
    CContextMenuState loggedOut = overPlayer();
    loggedOut.loggedIn = false;
    loggedOut.clientSeated = false;
    // Every id in this set is tested in each case, so an entry that is wrongly enabled fails just
    // like one that is wrongly disabled.
    const std::set<std::int32_t> all{41696, 41697, 41707, 41695, 41676, 41708, 41709, 41710, 42101,
                                     42106, 42112, 41678, 41679};
    const std::vector<Case> cases = {
        {"another player", player, all},
        {"own seat", own, {41678, 41679}},
        {"no seat actions", anonymous, {41708, 41709, 41710, 41678, 41679}},
        {"Chinese poker", chinese, {41696, 41697, 41707, 41695, 41676, 41708, 41709, 41710, 42101, 42106, 42112}},
        {"report locked", locked, {41696, 41697, 41707, 41695, 41676, 41708, 41709, 42101, 42106, 42112, 41678, 41679}},
        {"no avatar", noAvatar, {41696, 41697, 41707, 41676, 41708, 41709, 41710, 42101, 42106, 42112, 41678, 41679}},
        {"logged out", loggedOut, {41695, 41676, 41708, 41709, 41710}},
    };
    for (const Case& c : cases)
    {
        auto menu = opened(c.state);
        for (std::int32_t id : all)
        {
            EXPECT_EQ(enabled(*menu, id), c.enabledEntries.count(id) != 0) << c.name << " " << id;
            // The seat choice is left out because its data is the position, 4 here, whereas the
            // other enabled entries must hold the seat, 2.
            if (c.enabledEntries.count(id) != 0 && id != 41678 && id != 41679)
            {
                EXPECT_EQ(data(*menu, id), 2) << c.name << " " << id;
            }
        }
    }
}

TEST_F(TableContextMenuState, ChecksFollowThePlayerAndTheWindow)
{
    CContextMenuState state = overPlayer();
    state.avatarHidden = true;
    state.chatBlocked = true;
    state.popupsHidden = false;
    state.hasBacklight = true;
    state.backlightColor = 0xff0000ffu;
    state.backlightCommand = 42107;
    state.favorite = true;
    state.animation = true;
    state.dealerChatDisabled = true;
    auto menu = opened(state);
    EXPECT_TRUE(checked(*menu, 41695));
    EXPECT_TRUE(checked(*menu, 41709));
    // The earlier opening checked this entry and 42106, so both also prove that old checks are
    // removed.
    EXPECT_FALSE(checked(*menu, 41708));
    EXPECT_FALSE(checked(*menu, 41697));
    EXPECT_TRUE(checked(*menu, 42107));
    EXPECT_FALSE(checked(*menu, 42106));
    EXPECT_TRUE(checked(*menu, 41679));
    EXPECT_TRUE(checked(*menu, 40103));
    EXPECT_FALSE(checked(*menu, 40104));
    EXPECT_TRUE(checked(*menu, 40174));
    // Without a colour the "no colour" entry is checked.
    state.hasBacklight = false;
    // With no colour the command is -1, which matches no entry, so no colour stays checked.
    state.backlightCommand = -1;
    menu = opened(state);
    EXPECT_TRUE(checked(*menu, 41697));
    EXPECT_FALSE(checked(*menu, 42107));
}

TEST_F(TableContextMenuState, MoneyTablesAndCountAndExit)
{
    CContextMenuState state;
    state.canGetMoney = true;
    state.canRebuyDouble = true;
    state.sitInAllTables = true;
    CTableMenuFacts facts;
    facts.tournament = true;
    // These flags and the tournament fact are needed only so that the entries exist: 0x400 brings
    // 41713, 0x200000 brings 41722, and the tournament brings 41674 and 41720. Whether they are
    // enabled comes from the state.
    facts.tableFlags = 0x400 | 0x200000;
    auto menu = opened(state, facts);
    EXPECT_TRUE(enabled(*menu, 41673));
    EXPECT_FALSE(enabled(*menu, 41713));
    // The two rebuys are enabled separately: permission for the double one leaves the plain one
    // disabled.
    EXPECT_FALSE(enabled(*menu, 41674));
    EXPECT_TRUE(enabled(*menu, 41720));
    EXPECT_FALSE(enabled(*menu, 41682));
    EXPECT_TRUE(enabled(*menu, 41683));
    EXPECT_FALSE(enabled(*menu, 41675));

    struct Case
    {
        bool loggedIn;
        bool seated;
        bool pending;
        bool expected;
    };
    // The first row meets all three conditions: logged in, seated and no stand-up pending. Each
    // later row breaks exactly one of them, so each is shown to be required by itself.
    for (const Case& c : {Case{true, true, false, true}, Case{false, true, false, false},
                          Case{true, false, false, false}, Case{true, true, true, false}})
    {
        CContextMenuState exit;
        exit.timeBased = true;
        exit.loggedIn = c.loggedIn;
        exit.clientSeated = c.seated;
        exit.standUpPending = c.pending;
        menu = opened(exit, facts);
        EXPECT_EQ(enabled(*menu, 41722), c.expected) << c.loggedIn << c.seated << c.pending;
    }
}

TEST_F(TableContextMenuState, AnEmptyMenuStaysEmpty)
{
    std::unique_ptr<Poker::scl::IMenu> menu(Poker::scl::IMenu::createInstance(0, false));
    // Applying a state must skip entries the menu lacks and create none. Ordinary menus depend on
    // this too, since a cash table has no 41674, 41720 or 41722.
    Poker::forms::applyContextMenuState(*menu, overPlayer());
    EXPECT_TRUE(menu->isEmpty());
}

}  // namespace

}  // namespace zad_table_context_menu_test
