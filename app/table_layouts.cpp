/*
 * Arranges the open table windows as a tile, a cascade or a saved layout, and keeps the saved ones
 * in the player's settings. An arrangement begins with start, which sets the mode and stores it as
 * the current layout, then moves the windows and notes their places in m_rects. Those places
 * decide later where a new table goes and whether the player has moved a window away, which ends
 * the layout. The host supplies windows, screens and player; applyCurrentLayout brings the stored
 * arrangement back, and onLogoutLayouts clears it if it no longer holds.
 */
#include "app/table_layouts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/table_layout_geometry.h"
#include "services/settings.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

std::unique_ptr<CSettings> layoutsOpenSettings(const CStringUtf8& path)
{
    return path.empty() ? std::make_unique<CSettings>() : std::make_unique<CSettings>(path);
}

// Gives the piece below the layouts root: "Evening", 2 and "x" make "Evening/Table2/x". Saving and
// loading both build their keys here, so a change to the form would cut off layouts already
// stored.
CStringUtf8 tableKey(const CStringUtf8& name, std::size_t index, const char* side)
{
    CStringUtf8 piece = name;
    piece.append("/Table");
    piece << static_cast<std::uint32_t>(index);
    piece.appendAscii('/');
    piece.append(side);
    return piece;
}

}  // namespace

CTableLayouts::CTableLayouts(ITableLayoutHost& host, CStringUtf8 settingsPath)
    : m_host(host), m_settingsPath(std::move(settingsPath))
{
}

bool CTableLayouts::isValidLayoutName(const CStringUtf8& name)
{
    // A slash would split the name into further key parts: "a/b" would be stored as a group below
    // "a", and loadTablesLayouts would list just "a".
    if (name.empty() || name.findChar('/') != name.end() || name.findChar('\\') != name.end())
        return false;
    // The current layout's key lives beside the layouts, and tile and cascade are stored there by
    // these names: a layout so named would never be listed, or would give way to tile or cascade
    // at the next login.
    return name != "CurrentLayout" && name != kTileLayoutName && name != kCascadeLayoutName;
}

// The player id is asked from the host on each call, so the key follows whoever is the player at
// that moment. For player 7 and "Evening" it is "PlayerSpecificOptions/7/TablesLayouts/Evening".
CStringUtf8 CTableLayouts::layoutKey(const CStringUtf8& piece) const
{
    CStringUtf8 key("PlayerSpecificOptions/");
    key << m_host.playerId();
    key.append("/TablesLayouts/");
    key += piece;
    return key;
}

void CTableLayouts::writeCurrentLayout(const CStringUtf8& value)
{
    layoutsOpenSettings(m_settingsPath)->setString(layoutKey("CurrentLayout"), value);
}

// Drops the old places at once, so the caller has to fill m_rects anew. A non-null stored goes
// into the settings in place of the name: tile and cascade have no layout name of their own but
// must be recognised by applyCurrentLayout.
void CTableLayouts::start(TableLayoutMode mode, const CStringUtf8& name, const char* stored)
{
    m_mode = mode;
    m_rects.clear();
    m_currentName = name;
    writeCurrentLayout(stored != nullptr ? CStringUtf8(stored) : name);
}

void CTableLayouts::arrangeTablesTile()
{
    // Comes before the test for open windows, so the choice holds without any table: the first one
    // opened finds fewer places than windows and is tiled by placeNewTableInLayout.
    start(kTileLayout, CStringUtf8(), kTileLayoutName);
    const std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    if (windows.empty())
        return;
    ILayoutTableWindow* first = windows.front();
    const QRect frame = first->windowRect();
    const QRect client = first->clientRect();
    const TileWindowSizes sizes{first->minimumClientSize(), first->minimumWindowSize(),
                                QSize(frame.width() - client.width(), frame.height() - client.height()),
                                first->extraSize()};
    // The lobby stays in view, and so do the tournament lobbies opened beside it: the tables
    // fill the screen's free part beside or below them. The minimum outer size is the tile's own
    // (the skin's minimum window plus the frame).
    const QSize minOuter((sizes.minWindow.width() < 1 ? sizes.minClient.width() : sizes.minWindow.width())
                             + sizes.decoration.width(),
                         (sizes.minWindow.height() < 1 ? sizes.minClient.height() : sizes.minWindow.height())
                             + sizes.decoration.height());
    // The areas keep the number and order of the screens, so the index in a placement still names
    // the host's screen. The minimum outer size follows the same fallback as the cells in
    // tileTableWindows; if the two differed, a strip could be chosen that is too small for one
    // window.
    const std::vector<QRect> areas = tileAreasBesideLobby(m_host.screenAreas(), m_host.lobbyWindowRects(), minOuter);
    const auto placements = tileTableWindows(areas, sizes, static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < placements.size() && i < windows.size(); ++i)
    {
        ILayoutTableWindow* window = windows[i];
        window->showNormal();
        window->moveToScreen(placements[i].screen);
        window->setRect(placements[i].rect);
        window->raise();
        // The frame is read back instead of taking the rectangle asked for, because
        // checkLayoutIntact compares real frames with these places. A window that settled on
        // another size would otherwise look as if the player had moved it.
        m_rects.push_back(window->windowRect());
    }
}

void CTableLayouts::arrangeTablesCascade()
{
    start(kCascadeLayout, CStringUtf8(), kCascadeLayoutName);
    const std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    if (windows.empty())
        return;
    QSize design;
    QSize screen;
    // Without skin sizes the windows stay where they are. The mode remains cascade with no places,
    // so checkLayoutIntact has nothing to compare and the next new table tries again.
    if (!m_host.tableSkinSizes(design, screen))
        return;
    ILayoutTableWindow* first = windows.front();
    const QRect frame = first->windowRect();
    const QRect client = first->clientRect();
    const CascadeSizes sizes{design, screen, QSize(frame.width() - client.width(), frame.height() - client.height()),
                             first->extraSize()};
    const auto rects = cascadeTableWindows(m_host.availableScreenRect(), sizes, static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < rects.size() && i < windows.size(); ++i)
    {
        ILayoutTableWindow* window = windows[i];
        window->showNormal();
        window->setRect(rects[i]);
        window->bringToFront();
        m_rects.push_back(window->windowRect());
    }
}

bool CTableLayouts::saveTableLayout(const CStringUtf8& name)
{
    if (!m_host.isPlayerLoggedIn() || !isValidLayoutName(name))
        return false;
    start(kSavedLayout, name, nullptr);
    const std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    // With no table open the name becomes the current layout, while rectangles already stored
    // under it stay untouched.
    if (windows.empty())
        return true;
    auto settings = layoutsOpenSettings(m_settingsPath);
    // The old group must go first. Three tables saved over a layout of five would otherwise leave
    // Table3 and Table4 behind, and loading would take them for further places.
    settings->remove(layoutKey(name));
    for (std::size_t i = 0; i < windows.size(); ++i)
    {
        const QRect rect = windows[i]->windowRect();
        settings->setInt(layoutKey(tableKey(name, i, "x")), rect.x());
        settings->setInt(layoutKey(tableKey(name, i, "y")), rect.y());
        settings->setInt(layoutKey(tableKey(name, i, "w")), rect.width());
        settings->setInt(layoutKey(tableKey(name, i, "h")), rect.height());
        m_rects.push_back(rect);
    }
    return true;
}

// Reads Table0, Table1 and so on, and gives them to the windows in the host's order. With three
// places stored and two windows open, the third place is kept free in m_rects. The result is true
// even if nothing is stored under the name.
bool CTableLayouts::loadTablePlacement(const CStringUtf8& name)
{
    if (!m_host.isPlayerLoggedIn() || !isValidLayoutName(name))
        return false;
    start(kSavedLayout, name, nullptr);
    const std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    auto settings = layoutsOpenSettings(m_settingsPath);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxSavedTables); ++i)
    {
        const QRect rect(settings->getInt(layoutKey(tableKey(name, i, "x")), 0),
                         settings->getInt(layoutKey(tableKey(name, i, "y")), 0),
                         settings->getInt(layoutKey(tableKey(name, i, "w")), 0),
                         settings->getInt(layoutKey(tableKey(name, i, "h")), 0));
        // Missing keys read as 0, so a rectangle of four zeros marks the end of the layout. A
        // window at 0, 0 with a real size doesn't stop the loop. Tables stored after a gap are not
        // reached.
        if (rect.x() == 0 && rect.y() == 0 && rect.width() == 0 && rect.height() == 0)
            break;
        if (i < windows.size())
        {
            ILayoutTableWindow* window = windows[i];
            window->showNormal();
            window->setRect(rect);
            window->bringToFront();
            m_rects.push_back(window->windowRect());
        }
        else
        {
            // Free places for the windows opened later.
            m_rects.push_back(rect);
        }
    }
    return true;
}

// There is no separate list of names; they are gathered from the settings keys. Four saved tables
// make sixteen keys with the same fourth part, which is added once, in the order the keys arrive.
// Without a player the list is empty.
std::vector<CStringUtf8> CTableLayouts::loadTablesLayouts() const
{
    std::vector<CStringUtf8> names;
    if (!m_host.isPlayerLoggedIn())
        return names;
    CStringUtf8 playerText;
    playerText << m_host.playerId();
    for (const CStringUtf8& key : layoutsOpenSettings(m_settingsPath)->allKeys())
    {
        std::vector<CStringUtf8> parts;
        for (const CStringUtf8& part : key.split("/"))
            if (!part.trim().empty())
                parts.push_back(part.trim());
        // The length is tested first because the following tests index up to the fourth part.
        if (parts.size() < 4 || parts[0] != "PlayerSpecificOptions" || parts[1] != playerText
            || parts[2] != "TablesLayouts" || parts[3] == "CurrentLayout")
            continue;
        if (std::find(names.begin(), names.end(), parts[3]) == names.end())
            names.push_back(parts[3]);
    }
    return names;
}

void CTableLayouts::placeNewTableInLayout(ILayoutTableWindow* window)
{
    if (m_mode == kNoLayout || window == nullptr)
        return;
    std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        return;
    // The new window doesn't stand on a place yet, so it is left out; counted in, it would end the
    // layout by itself. The check may still end it because of another window, hence the second
    // look at the mode.
    checkLayoutIntact(window);
    if (m_mode == kNoLayout)
        return;
    // More windows than places: a fifth table on a tile of four has all five tiled again. A saved
    // layout has no rule for further places, so there the new window stays where it opened.
    if (m_rects.size() < windows.size())
    {
        if (m_mode == kTileLayout)
            arrangeTablesTile();
        else if (m_mode == kCascadeLayout)
            arrangeTablesCascade();
        return;
    }
    // The first place without a window is used. If tables stand on the first and third of three
    // places, the new one goes to the second.
    for (const QRect& rect : m_rects)
    {
        const bool taken = std::any_of(windows.begin(), windows.end(), [&rect](const ILayoutTableWindow* open) {
            return standsOn(open->windowRect(), rect);
        });
        if (!taken)
        {
            window->setRect(rect);
            return;
        }
    }
}

// The counterpart of placeNewTableInLayout for the time without a layout; the tests on the mode
// make sure that at most one of the two moves the window.
void CTableLayouts::placeNewTableBesideLobby(ILayoutTableWindow* window)
{
    if (m_mode != kNoLayout || window == nullptr)
        return;
    const QRect area = m_host.availableScreenRect();
    const QRect lobby = m_host.lobbyWindowRect();
    if (lobby.isEmpty())
        return;
    const std::vector<ILayoutTableWindow*> windows = m_host.tableWindows();
    // Every try starts from this first frame, with stacked alone adding the offset. If 1000, 50 is
    // taken, the next try is 1040, 90, as long as the area allows it.
    const QRect start = window->windowRect();
    // Bounded by the open windows: each step can clear at most one of them.
    for (std::size_t stacked = 0; stacked <= windows.size(); ++stacked)
    {
        const QRect rect = placeBesideLobby(area, lobby, start, static_cast<int>(stacked));
        // A table stands on the place when its frame's corner is within half a cascade step of
        // it: a window just shown has no frame yet, its size is its client area's, and a place
        // against the area's edge moves by that difference.
        const bool taken = std::any_of(windows.begin(), windows.end(), [&](const ILayoutTableWindow* open) {
            const QPoint corner = open->windowRect().topLeft();
            return open != window && std::abs(corner.x() - rect.x()) < kCascadeStep / 2 &&
                   std::abs(corner.y() - rect.y()) < kCascadeStep / 2;
        });
        // The last try is accepted even if taken. Near the area's edge the tries can repeat the
        // same point, so a free one isn't certain.
        if (!taken || stacked == windows.size())
        {
            if (rect != start)
                window->setRect(rect);
            return;
        }
    }
}

// A window may stand on any of the places, so two tables that swapped theirs leave the layout
// intact. A single window off all places ends it for all. With no places noted there is nothing to
// judge, and the mode stays.
void CTableLayouts::checkLayoutIntact(const ILayoutTableWindow* leftOut)
{
    if (m_rects.empty())
        return;
    for (const ILayoutTableWindow* window : m_host.tableWindows())
    {
        if (window == leftOut)
            continue;
        const QRect frame = window->windowRect();
        const bool onLayout =
            std::any_of(m_rects.begin(), m_rects.end(), [&frame](const QRect& rect) { return standsOn(frame, rect); });
        if (!onLayout)
        {
            forgetLayout();
            return;
        }
    }
}

// Has to run while the tables are open and the host still gives this player's id, since the key is
// built from it. The check comes first because it may clear the mode. An intact layout keeps the
// value start wrote; otherwise an empty one is stored and applyCurrentLayout does nothing.
void CTableLayouts::onLogoutLayouts()
{
    checkLayoutIntact(nullptr);
    if (m_mode == kNoLayout)
        writeCurrentLayout(CStringUtf8());
}

// Clears the state in memory alone. The stored current layout remains until onLogoutLayouts or the
// next start overwrites it.
void CTableLayouts::forgetLayout()
{
    m_mode = kNoLayout;
    m_rects.clear();
    m_currentName.clear();
}

// The two fixed names can be tested first because isValidLayoutName keeps players from using them.
// If the named layout has since been removed, loadTablePlacement finds four zeros at once and
// moves no window, yet the name stays current.
void CTableLayouts::applyCurrentLayout()
{
    const CStringUtf8 current = layoutsOpenSettings(m_settingsPath)->getString(layoutKey("CurrentLayout"), CStringUtf8());
    if (current == kTileLayoutName)
        arrangeTablesTile();
    else if (current == kCascadeLayoutName)
        arrangeTablesCascade();
    else if (!current.empty())
        loadTablePlacement(current);
}

}  // namespace Poker::cc
