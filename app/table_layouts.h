#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

// A table, replay or casino window as the layouts move it: its frame and client rectangles, the
// skin's minimum sizes, and the moves.
class ILayoutTableWindow
{
public:
    virtual ~ILayoutTableWindow() = default;
    // The frame rectangle on the desktop.
    virtual QRect windowRect() const = 0;
    virtual QRect clientRect() const = 0;
    virtual QSize minimumClientSize() const = 0;
    // The minimum client size plus the form's extra size.
    virtual QSize minimumWindowSize() const = 0;
    // A visible menu bar's height, else nothing.
    virtual QSize extraSize() const = 0;
    virtual void showNormal() = 0;
    // The frame rectangle to take.
    virtual void setRect(const QRect& rect) = 0;
    // Moves the native window to that screen (index into ITableLayoutHost::screenAreas) when it
    // stands on another.
    virtual void moveToScreen(int screen) = 0;
    virtual void raise() = 0;
    virtual void bringToFront() = 0;
};

// What the layouts need of the application: the open table windows, the player and the screens.
class ITableLayoutHost
{
public:
    virtual ~ITableLayoutHost() = default;
    // The table, replay and casino windows, in the stacking order of their top-level windows.
    virtual std::vector<ILayoutTableWindow*> tableWindows() = 0;
    virtual bool isPlayerLoggedIn() const = 0;
    // 0 without a player.
    virtual std::int32_t playerId() const = 0;
    // The available geometry of every screen, in the windowing system's order.
    virtual std::vector<QRect> screenAreas() const = 0;
    // The available rectangle of the screen a new window would go to.
    virtual QRect availableScreenRect() const = 0;
    // The table skin's design size and its size for this screen (a temporary table window lays
    // itself out to tell); false when no table window can be made.
    virtual bool tableSkinSizes(QSize& design, QSize& screen) = 0;
    // The lobby's frame on the desktop; empty without a shown lobby.
    virtual QRect lobbyWindowRect() const = 0;
    // The frames of the lobby windows that Tile keeps in view: the main lobby's and those of
    // the shown tournament lobbies.
    virtual std::vector<QRect> lobbyWindowRects() const
    {
        const QRect lobby = lobbyWindowRect();
        return lobby.isEmpty() ? std::vector<QRect>() : std::vector<QRect>{lobby};
    }
};

// How the player's table windows are arranged: tiled over the screens, cascaded, or put back on
// the rectangles of a layout saved under a name; new windows take a free rectangle of the current
// arrangement, and moving a window off it forgets the arrangement. Layouts live per player in
// the settings store under "PlayerSpecificOptions/<id>/TablesLayouts/". The application object
// owns one; GUI thread.
class CTableLayouts
{
public:
    enum TableLayoutMode : std::int32_t
    {
        kNoLayout = 0,
        kTileLayout = 1,
        kCascadeLayout = 2,
        kSavedLayout = 3,
    };
    static constexpr int kMaxSavedTables = 100;
    static constexpr const char* kTileLayoutName = "TileLayout";
    static constexpr const char* kCascadeLayoutName = "CascadeLayout";

    // An empty settings path means the per-user settings store.
    explicit CTableLayouts(ITableLayoutHost& host, zad::base::CStringUtf8 settingsPath = zad::base::CStringUtf8());

    // Tiles the windows over the screens, on the lobby's screen beside or below the lobby
    // (tileAreasBesideLobby), so that its menu, tabs and buttons stay in view.
    void arrangeTablesTile();
    void arrangeTablesCascade();
    // False (nothing written) without a player or for a name that is empty or holds "/" or "\":
    // the name becomes a group of the settings keys, and an empty one would remove every layout.
    bool saveTableLayout(const zad::base::CStringUtf8& name);
    // The same refusals as saving.
    bool loadTablePlacement(const zad::base::CStringUtf8& name);
    // The names of the player's saved layouts, each once, in the store's key order.
    std::vector<zad::base::CStringUtf8> loadTablesLayouts() const;
    // A window just shown: it takes a free rectangle of the arrangement, or tile and cascade start
    // again when the arrangement has fewer rectangles than windows.
    void placeNewTableInLayout(ILayoutTableWindow* window);
    // A window just shown at no remembered place, while no arrangement holds: it moves beside the
    // lobby where the screen has room (placeBesideLobby), a cascade step on from any table that
    // already stands there, so that it covers neither.
    void placeNewTableBesideLobby(ILayoutTableWindow* window);
    // Forgets the arrangement when a window other than `leftOut` stands on none of its rectangles.
    void checkLayoutIntact(const ILayoutTableWindow* leftOut);
    // At logout: an arrangement the player broke leaves an empty "CurrentLayout".
    void onLogoutLayouts();
    // After logout: no arrangement, no rectangles.
    void forgetLayout();
    // After login: the stored "CurrentLayout" arranges the open windows again.
    void applyCurrentLayout();

    static bool isValidLayoutName(const zad::base::CStringUtf8& name);

    TableLayoutMode mode() const noexcept { return m_mode; }
    const std::vector<QRect>& layoutRects() const noexcept { return m_rects; }
    const zad::base::CStringUtf8& currentLayoutName() const noexcept { return m_currentName; }

    // "PlayerSpecificOptions/<id>/TablesLayouts/" followed by the piece.
    zad::base::CStringUtf8 layoutKey(const zad::base::CStringUtf8& piece) const;

private:
    void start(TableLayoutMode mode, const zad::base::CStringUtf8& name, const char* stored);
    void writeCurrentLayout(const zad::base::CStringUtf8& value);

    ITableLayoutHost& m_host;
    zad::base::CStringUtf8 m_settingsPath;
    TableLayoutMode m_mode = kNoLayout;
    std::vector<QRect> m_rects;
    zad::base::CStringUtf8 m_currentName;
};

}  // namespace Poker::cc
