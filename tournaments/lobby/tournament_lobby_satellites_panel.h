#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "scl/static.h"
#include "utils/indexed_tournament_list.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The satellites tab of the tournament lobby: the satellites the data model knows for the
// tournament (announced, registering, seating or running; not removed, not banned, not the
// tournament itself) in the tournament list's columns (list 12001), a caption that counts them,
// and a double click that opens a satellite's lobby. While tickets can enter the tournament
// ('T', 'B') and it is announced or registering, it asks the lobby server for the satellites,
// one request at a time. The tabbed panel creates it with its node followed by
// "/satellites_panel". Kind 0 builds the Qt Widgets tab, kind 1 the Qt Quick one, any other kind
// null. GUI thread.
class ITournamentLobbySatellitesPanel : public Poker::scl::IGridEvents
{
public:
    static constexpr std::int32_t kSatellitesListId = 12001;
    static constexpr std::uint32_t kSatellitesRequest = 361;
    static constexpr std::int32_t kTournamentChanged = 32;
    static constexpr std::int32_t kTournamentListChanged = 36;
    static constexpr std::int32_t kSatellitesReceived = 37;
    static constexpr std::int32_t kPlayersChanged = 54;
    // Attribute bits of a tournament that keep it out of the list (removed, banned).
    static constexpr std::uint32_t kHiddenFlags = 4 | 8;

    static ITournamentLobbySatellitesPanel* createInstance(std::int32_t kind,
                                                           Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           std::uint32_t tournamentId,
                                                           const zad::base::CStringUtf8& nodeName);

    ITournamentLobbySatellitesPanel(std::uint32_t id, const zad::base::CStringUtf8& node);
    ~ITournamentLobbySatellitesPanel() override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // The node given at creation, else "/tournamentsatellitespanel" ("_xphone" on phones).
    zad::base::CStringUtf8 satellitesNodeName() const;
    void refreshSatellites();
    void requestSatellites();

    // Poker::scl::IGridEvents: the satellite list only.
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // Satellite rows hold the room's names: none is drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    Poker::CIndexedTournamentList satellites;
    std::unique_ptr<Poker::scl::IStatic> background;
    std::unique_ptr<Poker::scl::IStatic> caption;
    Poker::scl::CGrid satellitesList{this};

protected:
    void setupSatellitesControls();
    void handleSatellitesNotification(const Poker::cdm::CNotification& notification);
    void releaseList();
};

// The tab on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbySatellitesPanelImpl : public B, public ITournamentLobbySatellitesPanel
{
public:
    CTournamentLobbySatellitesPanelImpl(Poker::cdm::CClientDataModel* model,
                                        Poker::cc::INotificationFeed* pump, std::uint32_t id,
                                        const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbySatellitesPanel(id, node)
    {
        background.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        caption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
    }
    // The list's window asks this tab for rows while it goes: it goes while the tab is whole.
    ~CTournamentLobbySatellitesPanelImpl() override { releaseList(); }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return satellitesNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return satellitesNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        refreshSatellites();
        requestSatellites();
    }
    void setupControls() override
    {
        B::setupControls();
        setupSatellitesControls();
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbySatellitesPanel::handleNotification",
                               [&] { handleSatellitesNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
