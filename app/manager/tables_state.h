#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/table_layouts.h"
#include "app/table_open_gate.h"
#include "base/string_utf8.h"

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::cc
{

class CAppManager;
class ITableWindow;
class ITableWindowServices;

// The layouts' view of the application: its table windows, the player and the screens.
class CAppLayoutHost : public ITableLayoutHost
{
public:
    explicit CAppLayoutHost(CAppManager& manager) : m_manager(manager) {}

    std::vector<ILayoutTableWindow*> tableWindows() override;
    bool isPlayerLoggedIn() const override;
    std::int32_t playerId() const override;
    std::vector<QRect> screenAreas() const override;
    QRect availableScreenRect() const override;
    bool tableSkinSizes(QSize& design, QSize& screen) override;
    QRect lobbyWindowRect() const override;
    std::vector<QRect> lobbyWindowRects() const override;

    ITableWindowServices* services = nullptr;

private:
    CAppManager& m_manager;
};

// The application object's state of its table windows, private to its table sources.
struct TablesState
{
    explicit TablesState(CAppManager& manager) : layoutHost(manager) {}

    CTableOpenGate gate;
    CAppLayoutHost layoutHost;
    std::unique_ptr<CTableLayouts> layouts;
    zad::base::CStringUtf8 layoutsSettingsPath;
    std::set<std::uint32_t> waitingTables;
    ITableWindowServices* services = nullptr;
    bool singleReplayMode = false;
    Poker::gui::IPokerDialog* singleReplayWindow = nullptr;

    // The keys of table windows the player closed while their SelectTable was unanswered: the
    // room's go-to-table answer opens them no more. Gone once no SelectTable of theirs is pending.
    std::set<std::string> selectionsGivenUp;
    // Seats to take once the table's window is open (255: open without a seat).
    std::map<std::uint32_t, std::int32_t> pendingSeats;
    // Per tournament and entry: the table the entry sits at and whether its key has the entry.
    using EntryTables = std::map<std::uint32_t, std::map<std::uint32_t, std::pair<std::uint32_t, bool>>>;
    EntryTables tournamentTableWindows;
    // The tournament tables found after login, until the tournament's details arrive.
    EntryTables tournamentTablesToReopen;
    // Banner places that have shown their context banner in this run.
    std::set<std::string> usedBannerPlaces;
};

}  // namespace Poker::cc
