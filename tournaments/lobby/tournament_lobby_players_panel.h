#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "scl/static.h"
#include "scl/timer.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The players tab of the tournament lobby: the registered players before the tournament runs,
// the results (places, chips, prizes) while it runs and after, with bounties in knock-out
// tournaments. Selecting a row asks, after 500 ms, for that player's tables (the tables tab then
// selects the player's table); a double click opens the player's table of this tournament. The
// tabbed panel creates it with its node followed by "/players_panel" and owns it. GUI thread.
class ITournamentLobbyPlayersPanel : public Poker::scl::IGridEvents
{
public:
    static constexpr std::int32_t kRegisteredListId = 11701;
    static constexpr std::int32_t kResultsListId = 11702;
    static constexpr std::int32_t kBountyListId = 11703;
    static constexpr int kSelectionTimerId = 1002;
    static constexpr int kSelectionPauseMs = 500;
    // The default row colours, #FF6A36 and #AAA6A3, as the grid's colour words (red in the low byte).
    static constexpr std::uint32_t kDefaultUserColor = 0xFF366AFF;
    static constexpr std::uint32_t kDefaultInactiveColor = 0xFFA3A6AA;

    // Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. The
    // caller owns the panel.
    static ITournamentLobbyPlayersPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                                        const zad::base::CStringUtf8& nodeName);

    ITournamentLobbyPlayersPanel(std::uint32_t tournamentId, const zad::base::CStringUtf8& nodeName);
    ~ITournamentLobbyPlayersPanel() override;

    // The panel's dialog and window (the instance itself).
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // Copies the player list of the tournament, shows the list of the mode, re-sorts it and
    // writes the caption.
    void updatePlayersList();

    // The modes, read from the tournament record as it is now.
    bool hasPrizeWinners() const;
    bool isResultsMode() const;
    bool isBountyResultsMode() const;

    // Poker::scl::IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    // The three lists sort by their columns.
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // Player lists hold the room's names: none is drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    zad::base::CStringUtf8 getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                          const zad::base::CStringUtf8& column) override;

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    // In the order of the last sort.
    std::vector<Poker::CPlayerInTournamentInfo> players;
    bool openOnReply = false;
    std::uint32_t pendingRequestId = 0;
    std::uint32_t requestedEntryIndex = 0;
    // 0 and 0: nothing selected.
    std::uint32_t selectedPlayerId = 0;
    std::uint32_t selectedEntryIndex = 0;
    std::unique_ptr<Poker::scl::IStatic> caption;
    Poker::scl::CGrid registeredList{this};
    Poker::scl::CGrid resultsList{this};
    Poker::scl::CGrid bountyList{this};
    // Colour words of the user's row and of players out, by list id, as the skin gives them.
    std::map<std::int32_t, std::uint32_t> userRowColors;
    std::map<std::int32_t, std::uint32_t> inactiveRowColors;

protected:
    // The parts the back-end instances run from their overrides.
    void releaseLists();
    zad::base::CStringUtf8 playersNodeName() const;
    void setupPlayersControls();
    void registerListImages();
    // True when the timer was the panel's own.
    bool onPanelTimer(int id);
    void handlePlayersNotification(const Poker::cdm::CNotification& notification);

private:
    Poker::cdm::CClientDataModel* model();
    Poker::CTournamentInfoEx tournament();
    bool isOwnList(const Poker::scl::CGrid& grid) const;
    bool hasPrizeWinners(const Poker::CTournamentInfoEx& record) const;
    bool isResultsMode(const Poker::CTournamentInfoEx& record) const;
    bool isBountyResultsMode(const Poker::CTournamentInfoEx& record) const;
    bool bountyListInUse(const Poker::CTournamentInfoEx& record) const;
    void updateListsVisibility(const Poker::CTournamentInfoEx& record);
    void updateCaptionText(const Poker::CTournamentInfoEx& record);
    const Poker::CPlayerInTournamentInfo* playerAt(std::int32_t row) const;
    zad::base::CStringUtf8 playerCellText(const Poker::CPlayerInTournamentInfo& player, std::int32_t row,
                                          const zad::base::CStringUtf8& column);
    zad::base::CStringUtf8 prizeCellText(const Poker::CTournamentInfoEx& record,
                                         const Poker::CPlayerInTournamentInfo& player, std::int32_t row,
                                         const zad::base::CStringUtf8& column);
    std::int64_t currentBounty(const Poker::CTournamentInfoEx& record,
                               const Poker::CPlayerInTournamentInfo& player) const;
    bool isMarked(std::uint32_t playerId) const;
    void requestSelectedPlayerTables(bool open);
    void openSelectedPlayerTable(const Poker::cdm::CNotification& notification);
    bool useDisplayName();

    // Backlight marks read once when the images are registered.
    std::map<std::uint32_t, std::uint32_t> m_marks;
    // The standings positions of the rows, computed once per refresh.
    std::vector<std::uint32_t> m_ranks;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyPlayersPanelImpl : public B, public ITournamentLobbyPlayersPanel
{
public:
    CTournamentLobbyPlayersPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     std::uint32_t id, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbyPlayersPanel(id, node)
    {
        caption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
    }
    // The lists' windows ask this panel for rows while they go: they go while it is whole.
    ~CTournamentLobbyPlayersPanelImpl() override { releaseLists(); }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return playersNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return playersNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        registerListImages();
        updatePlayersList();
    }
    void setupControls() override
    {
        B::setupControls();
        setupPlayersControls();
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && onPanelTimer(timer->id()))
            return;
        B::onTimer(timer);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        handlePlayersNotification(notification);
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
