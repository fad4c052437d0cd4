#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "utils/indexed_list.h"
#include "utils/skinned/table_player_rows.h"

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

// The tables tab of the tournament lobby: the tournament's tables and, below them, the players
// still in who sit at the selected table, with a go-to button that opens the selected table at
// the user's own entries there, else as an observer. A player-tables answer (the players tab asks
// for one when a player is selected) selects that player's table. The tabbed panel creates it
// with its node followed by "/tables_panel" and owns it. GUI thread.
class ITournamentLobbyTablesPanel : public Poker::scl::IGridEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kTablesListId = 11701;
    static constexpr std::int32_t kPlayersListId = 11702;
    static constexpr std::int32_t kGoToButtonId = 11703;
    static constexpr int kSelectionTimerId = 1002;
    static constexpr int kSelectionPauseMs = 500;
    static constexpr std::uint32_t kSelectTableRequest = 9;
    // The default row colours, #FF0000 and #FF6A36, as the grid's colour words (red in the low byte).
    static constexpr std::uint32_t kDefaultActivatedColor = 0xFF0000FF;
    static constexpr std::uint32_t kDefaultUserColor = 0xFF366AFF;

    // Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null.
    static ITournamentLobbyTablesPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                                       const zad::base::CStringUtf8& nodeName);

    ITournamentLobbyTablesPanel(std::uint32_t tournamentId, const zad::base::CStringUtf8& nodeName);
    ~ITournamentLobbyTablesPanel() override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // The tournament's tables in its order, then the grid re-sorted; the first tables to arrive
    // select row 0.
    void updateTablesList();
    // The selected table's players still in the tournament, with their tournament chips.
    void updateTablePlayers();
    // Notification 50: the named player's table of this tournament, selected without a report.
    void selectPlayerTable(std::uint32_t playerId);
    // The go-to button's state.
    void updateGoToButton();

    // Poker::scl::IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // The players list holds the room's names: it is not drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    zad::base::CStringUtf8 getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                          const zad::base::CStringUtf8& column) override;
    // Poker::scl::IButtonEvents: the go-to button.
    void onClick(Poker::scl::IButton* button) override;

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    Poker::CIndexedList<Poker::CTableInfo> tables;
    std::vector<Poker::utils::CTablePlayerInfoEx> players;
    std::uint32_t selectedTableId = 0;
    std::unique_ptr<Poker::scl::IStatic> tablesBackground;
    std::unique_ptr<Poker::scl::IStatic> tablesCaption;
    Poker::scl::CGrid tablesList{this};
    std::unique_ptr<Poker::scl::IStatic> playersBackground;
    std::unique_ptr<Poker::scl::IStatic> playersCaption;
    Poker::scl::CGrid playersList{this};
    std::unique_ptr<Poker::scl::IButton> goToButton;
    std::uint32_t activatedColor = kDefaultActivatedColor;
    std::uint32_t userColor = kDefaultUserColor;

protected:
    zad::base::CStringUtf8 tablesNodeName() const;
    void setupTablesControls();
    void registerListImages();
    void initTables();
    bool onPanelTimer(int id);
    void handleTablesNotification(const Poker::cdm::CNotification& notification);
    void releaseLists();

private:
    Poker::cdm::CClientDataModel* model();
    const Poker::CTableInfo* tableAt(std::int32_t row) const;
    const Poker::utils::CTablePlayerInfoEx* playerAt(std::int32_t row) const;
    bool listsTable(std::uint32_t tableId) const;
    void goToSelectedTable();

    std::map<std::uint32_t, std::uint32_t> m_marks;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyTablesPanelImpl : public B, public ITournamentLobbyTablesPanel
{
public:
    CTournamentLobbyTablesPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    std::uint32_t id, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbyTablesPanel(id, node)
    {
        tablesBackground.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        tablesCaption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        playersBackground.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        playersCaption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        goToButton.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }
    // The lists' windows ask this panel for rows while they go: they go while it is whole.
    ~CTournamentLobbyTablesPanelImpl() override { releaseLists(); }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return tablesNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return tablesNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        initTables();
    }
    void setupControls() override
    {
        B::setupControls();
        setupTablesControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        updateGoToButton();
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
        handleTablesNotification(notification);
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
