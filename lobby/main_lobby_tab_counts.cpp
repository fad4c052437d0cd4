// The lobby's table counts for the game-type tab captions and the refresh of the shown list.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "utils/game_type_lists.h"
#include "utils/skin_text_style.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

zad::base::logging::CLogger g_tabCountsLogger("GUI.MainLobby.TabCounts");

// Bits tested in a table's m_flags. The list of special kinds in countTableForTabs pairs each bit
// with a mode, and the fast-fold bit also decides in tableCountsForTab which positions may take
// the table at all.
constexpr std::uint32_t kFlagPrivate = 1u << 0;
constexpr std::uint32_t kFlagFastFold = 1u << 8;
constexpr std::uint32_t kFlagAllIn = 1u << 10;
constexpr std::uint32_t kFlagRummy = 1u << 20;

// Tables with one of these letters fail tableCountsForTab for every position, so only the
// single-game loop at the end of countTableForTabs can count them.
bool tabCountsIsRummyGameType(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

bool holds(const std::vector<std::int32_t>& list, std::int32_t gameType)
{
    return std::find(list.begin(), list.end(), gameType) != list.end();
}

// The Chinese-poker letters, kept here: the game parameters' own test raises on unknown letters.
bool isChineseLetter(std::int32_t gameType)
{
    static constexpr std::array<std::int32_t, 6> kLetters = {'F', 'I', 'L', 'M', 'N', 'U'};
    return std::find(kLetters.begin(), kLetters.end(), gameType) != kLetters.end();
}

// Server text for a log line: control bytes as escapes.
CStringUtf8 printable(const CStringUtf8& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The cast to unsigned matters: where char is signed, a byte above 0x7F would be negative,
        // pass the test for control bytes and break up UTF-8 text that should go through
        // unchanged.
        const auto byte = static_cast<unsigned char>(text.c_str()[i]);
        // The backslash is escaped too, so an escape in the log cannot be confused with the same
        // characters in the name: a line feed becomes \x0A and a real backslash \x5C.
        if (byte < 0x20 || byte == 0x7F || byte == '\\')
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
        else
        {
            out += static_cast<char>(byte);
        }
    }
    // A zero byte in the input is already written out as \x00, so the C string does not end early.
    return CStringUtf8(out.c_str());
}

}  // namespace

// Adds up the per-game-type counts stored under one position. A position that nothing was counted
// for reads 0.
std::uint32_t CMainLobby::tabCount(std::int32_t position) const
{
    const auto counts = m_tabCounts.find(position);
    if (counts == m_tabCounts.end())
        return 0;
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t sum = 0;
    for (const auto& entry : counts->second)
        sum = entry.second > kMax - sum ? kMax : sum + entry.second;
    return sum;
}

// Maps a menu tab to the tab of its default button, whose filter then decides the count. An index
// outside the group, or a default button that is not in the group, gives the index back unchanged,
// so callers that go on to use buttonAt must check the range themselves.
std::int32_t CMainLobby::countingTabIndex(std::int32_t tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= m_gameTypeTabs.count())
        return tabIndex;
    const Poker::scl::IButton* button = m_gameTypeTabs.buttonAt(tabIndex);
    const auto item = std::find_if(m_gameTypeItems.begin(), m_gameTypeItems.end(),
                                   [button](const auto& it) { return it->button == button; });
    if (item != m_gameTypeItems.end() && (*item)->defaultButton != nullptr && (*item)->defaultButton != button)
    {
        const std::int32_t leaf = m_gameTypeTabs.indexOf((*item)->defaultButton);
        if (leaf >= 0)
            return leaf;
    }
    return tabIndex;
}

// Adds the table to the count stored under tabIndex if the filter of filterIndex accepts it. The
// two differ for menus, which store a count of their own but borrow the filter of the tab they
// stand for.
void CMainLobby::countTableUnderTab(std::int32_t tabIndex, std::int32_t filterIndex, const Poker::CTableInfo& table,
                                    const Poker::utils::CSkinTextStyle& style)
{
    // One filter per position and pass: the models are written from the tabs once, not per table.
    auto cached = m_countFilters.find(filterIndex);
    if (cached == m_countFilters.end())
    {
        Poker::utils::TTFilter* filter = filterForMode(filterIndex);
        if (filter != nullptr)
            filter->rebuildMinBuyInRanges();
        // A null filter is stored as well, so a position without one is looked up once per pass
        // and counts nothing.
        cached = m_countFilters.emplace(filterIndex, filter).first;
    }
    Poker::utils::TTFilter* filter = cached->second;
    if (filter == nullptr || !filter->matchText(table, style))
        return;
    // Only position 0 logs, so a table that counts under several tabs does not write a line for
    // each. The level is tested first to save building the text.
    if (tabIndex == 0 && g_tabCountsLogger.level() <= zad::base::logging::kLevelDebug)
    {
        const CStringUtf8 line = ::GameType.item(table.m_gameType).text + " " + printable(table.m_name);
        g_tabCountsLogger.log(zad::base::logging::kLevelDebug, line.c_str());
    }
    std::uint32_t& count = m_tabCounts[tabIndex][table.m_gameType];
    if (count != std::numeric_limits<std::uint32_t>::max())
        ++count;
}

// Expects a position already resolved by countingTabIndex. In the poker lobby the fast-fold
// position takes fast-fold tables alone and the others take the rest; outside it a fast-fold table
// passes for no position.
bool CMainLobby::tableCountsForTab(const Poker::CTableInfo& table, std::int32_t position) const
{
    if (tabCountsIsRummyGameType(table.m_gameType))
        return false;
    const bool fastFold = (table.m_flags & kFlagFastFold) != 0;
    if (isPokerLobbyShown() && position == LobbyMode::FastFold)
        return fastFold;
    return !fastFold;
}

// Adds to the running counts without remembering the table, so a second call for the same table
// counts it twice. recountTabs empties the counts before it starts a pass.
void CMainLobby::countTableForTabs(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle& style)
{
    if (!tabCountsShown() || !Poker::utils::isDisplayedGameType(table.m_gameType))
        return;
    const auto count = [&](std::int32_t key, std::int32_t filter) { countTableUnderTab(key, filter, table, style); };

    const std::int32_t all = countingTabIndex(LobbyMode::AllGames);
    if (tableCountsForTab(table, all))
    {
        count(LobbyMode::AllGames, all);
        count(LobbyMode::CashGamesMenu, all);
    }

    // The first kind that takes the table counts it for its own positions.
    const auto special = [&]() {
        struct CSpecial
        {
            std::int32_t mode;
            std::uint32_t flag;
        };
        static constexpr CSpecial kSpecials[] = {{LobbyMode::PrivateTables, kFlagPrivate},
                                                 {LobbyMode::FastFold, kFlagFastFold},
                                                 {LobbyMode::RummyTables, kFlagRummy},
                                                 {LobbyMode::AllInTables, kFlagAllIn}};
        // The order decides where a table with several flags goes. In the poker lobby, one with
        // the private and fast-fold bits (0x101) is refused by an ordinary private position and
        // goes on to the fast-fold one. A kind whose tab has no valid window is passed over, which
        // leaves the table to later kinds and the families.
        for (const CSpecial& s : kSpecials)
        {
            const std::int32_t leaf = countingTabIndex(s.mode);
            if (!tableCountsForTab(table, leaf) || (table.m_flags & s.flag) == 0)
                continue;
            if (leaf < 0 || leaf >= m_gameTypeTabs.count())
                continue;
            const Poker::scl::IButton* button = m_gameTypeTabs.buttonAt(leaf);
            const Poker::scl::IWindow* window =
                button != nullptr ? const_cast<Poker::scl::IButton*>(button)->buttonWindow() : nullptr;
            if (window == nullptr || !window->isValid())
                continue;
            count(s.mode, leaf);
            // The table is taken even if the tab's filter turned it down in count, so it does not
            // fall through to a family.
            return true;
        }
        return false;
    };
    // Unlike the special kinds, a family does not ask whether its tab has a window. A menu of -1
    // means that no menu shares the count.
    const auto family = [&](std::int32_t position, bool member, std::int32_t menu) {
        const std::int32_t leaf = countingTabIndex(position);
        if (!member || !tableCountsForTab(table, leaf))
            return false;
        count(position, leaf);
        if (menu >= 0)
            count(menu, leaf);
        return true;
    };
    const std::int32_t gameType = table.m_gameType;
    // The chain stops at the first family that takes the table, so a letter found in two lists
    // counts for the earlier one only.
    const bool matched =
        special() ||
        family(LobbyMode::StudAndDrawGames, holds(Poker::utils::nonFlopGameTypes(), gameType), -1) ||
        family(LobbyMode::OmahaGames, holds(Poker::utils::omahaGameTypes(), gameType), LobbyMode::OmahaMenu) ||
        family(LobbyMode::StudGames, holds(Poker::utils::studGameTypes(), gameType), LobbyMode::StudMenu) ||
        family(LobbyMode::ChineseGames, isChineseLetter(gameType), -1) ||
        family(LobbyMode::DrawGames, holds(*gameTypesOfFamily(GameTypeFamily::Draw), gameType), LobbyMode::LowballMenu) ||
        family(LobbyMode::Mixed, gameType == '#', -1) ||
        family(LobbyMode::Slot53, holds(Poker::utils::otherGameTypes(), gameType), -1);
    static_cast<void>(matched);

    // The single-game tab counts its own tables whichever kind took the table above: otherwise
    // the stud, draw and Omaha tabs, and the menus that show them, would always read 0.
    if (!isPokerLobbyShown())
        return;
    // The group may hold fewer buttons than there are modes: with 5 buttons the last position
    // tried is 4.
    const std::int32_t last = std::min(LobbyMode::LastGameType, m_gameTypeTabs.count() - 1);
    for (std::int32_t position = LobbyMode::FirstGameType; position <= last; ++position)
    {
        if (gameTypeOfMode(position) == gameType)
        {
            count(position, position);
            break;
        }
    }
}

void CMainLobby::updateGameTypeTabCounts()
{
    // The cached filters serve one pass. Dropping them even when counts are hidden makes the next
    // pass fetch them again and rebuild their buy-in ranges.
    m_countFilters.clear();
    if (!tabCountsShown())
        return;
    for (const auto& item : m_gameTypeItems)
    {
        std::int32_t position = m_gameTypeTabs.indexOf(item->button);
        if (position < 0)
            continue;
        if (item->defaultButton != nullptr && item->defaultButton != item->button)
        {
            const std::int32_t leaf = m_gameTypeTabs.indexOf(item->defaultButton);
            // The default button's position is used only for the mode test below; the caption is
            // still written on the item's own button.
            if (leaf >= 0)
                position = leaf;
        }
        if (!isCashMode(position) || position == LobbyMode::FastFold)
            continue;
        Poker::scl::IWindow* window = item->button->buttonWindow();
        if (window != nullptr && window->isValid())
            window->setText(gameTypeTabCaption(*item));
    }
}

// Counts from nothing, then writes the captions. Without a data model the captions are still
// rewritten, from empty counts.
void CMainLobby::recountTabs()
{
    if (!tabCountsShown())
        return;
    m_tabCounts.clear();
    m_countFilters.clear();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr)
    {
        for (const Poker::CTableInfo& table : model->tables().getCashTables(0))
            countTableForTabs(table, Poker::utils::CSkinTextStyle(table.m_style));
    }
    updateGameTypeTabCounts();
}

void CMainLobby::refreshList()
{
    const std::int32_t mode = m_currentView;
    if (!isPokerLobbyShown() || mode == LobbyMode::Promo || mode == LobbyMode::Rewards)
        return;
    Poker::scl::CGrid& grid = gridForMode(mode);
    if (grid.isValid())
        grid.clearSelection();
    // Reports the empty selection directly, and does so even when the grid has no window.
    onSelChange(grid, -1, -1);
    if (isTournamentMode(mode))
    {
        m_tournamentList.applyFilter(filterForMode(mode));
    }
    else
    {
        m_tableList.applyFilter(filterForMode(mode));
        // Comes after the filter is applied; tournament lists have no table counts to renew.
        recountTabs();
    }
    if (grid.isValid())
        grid.resort();
    updateLobbyStatistics();
}

}  // namespace Poker::forms
