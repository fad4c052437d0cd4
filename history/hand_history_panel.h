#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/date_time_picker.h"
#include "scl/grid_cell_data.h"
#include "scl/grid_events.h"
#include "scl/image_list.h"

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetDateTimePicker;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

class CHandHistoryFilterCombinedPanel;
class IFilterPanel;

// The body of the hand-history window (Qt Widgets): the player's cash-table hands of a period,
// the scheduled and Sit&Go tournaments they played with the hands of a selected one, and View
// (report or tournament lobby), Replay and Close. Everything comes from the lobby through the
// data model's requests; the lists hold copies of the answers. Built by CHandHistoryDialog from
// its node ("/handshistory", or "/handshistory/handshistory-panel" when the skin has one).
// GUI thread.
class CHandHistoryPanel : public Poker::gui::CWidgetPokerPanel,
                          public Poker::gui::CPokerDialogsHolder,
                          public Poker::scl::IButtonEvents,
                          public Poker::scl::IGridEvents,
                          public Poker::scl::IDateTimePickerEvents
{
public:
    static constexpr const char* kNode = "/handshistory";
    enum ControlId : std::int32_t
    {
        kCashList = 13801,
        kScheduledList = 13802,
        kSitAndGoList = 13803,
        kTournamentHandsList = 13804,
        kCashTab = 13805,
        kScheduledTab = 13806,
        kSitAndGoTab = 13807,
        kView = 13809,
        kReplay = 13810,
        kDateFrom = 13811,
        kDateTo = 13812,
        kRequest = 13813,
        kClose = 0,
    };
    // The delayed request of the selected tournament's hands.
    static constexpr int kTournamentHandsTimer = 78348;
    static constexpr int kTournamentHandsDelayMs = 500;
    // The selected tournament's hands are asked for from ten years back.
    static constexpr std::int32_t kTournamentHandsSpanSeconds = 315360000;
    // The start picker opens 30 days back.
    static constexpr std::int32_t kDefaultPeriodSeconds = 2592000;

    // `closeHandler` receives the Close button's click (the hosting dialog), or null: the panel
    // then closes itself.
    CHandHistoryPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                      Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& nodeName,
                      Poker::scl::IButtonEvents* closeHandler);
    ~CHandHistoryPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    void initDialog() override;
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void reloadSkin(bool relayout) override;
    void onTimer(Poker::scl::CTimer* timer) override;
    void onClose(std::int32_t result) override;
    // A row panel that unregisters leaves its map and is deleted on the deferred-call turn.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    void onDateChanged(Poker::scl::IDateTimePicker* picker) override;

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // The hand cards drawn in their cell when the skin has a card sheet: one decoration
    // "hand_cards" (its text the cards' text), whose picture is composed as the cell paints.
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    void adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column,
                        Poker::scl::CGridCellData& icon) override;
    zad::base::CStringUtf8 getColumnToolTip(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column) override;
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;
    // The row panels of a hand list go before its rows are reset.
    void onRefreshBegin(Poker::scl::CGrid& grid) override;

    // The current tab (kCashTab, kScheduledTab, kSitAndGoTab), 0 before the first.
    std::int32_t currentTab() const;
    void switchTab(std::int32_t tab);
    // Asks for the current tab's rows over the pickers' period.
    void sendRequest();

    const std::vector<Poker::CHandHistoryRec>& shownCashHands() const noexcept { return m_shownCashHands; }
    const std::vector<Poker::CHistoryPlayerInTournamentRec>& allTournaments() const noexcept
    {
        return m_allTournaments;
    }
    const std::vector<Poker::CHistoryPlayerInTournamentRec>& scheduledTournaments() const noexcept
    {
        return m_scheduledTournaments;
    }
    const std::vector<Poker::CHistoryPlayerInTournamentRec>& sitAndGoTournaments() const noexcept
    {
        return m_sitAndGoTournaments;
    }
    const std::vector<Poker::CHandHistoryRec>& tournamentHands() const noexcept { return m_tournamentHands; }
    std::uint32_t selectedTournamentId() const noexcept { return m_selectedTournamentId; }
    Poker::scl::CGrid* grid(std::int32_t id) const;
    Poker::scl::CWidgetButton* button(std::int32_t id) const;
    Poker::scl::CWidgetDateTimePicker* picker(std::int32_t id) const;
    Poker::scl::CWidgetStatic* periodLabel(bool from) const;
    const Poker::scl::CImageList& cardImages() const noexcept { return m_cardImages; }
    // The Replay panel of the game in the hand list (kCashList or kTournamentHandsList), or null.
    Poker::gui::IPokerPanel* rowPanel(std::int32_t list, std::uint32_t gameId) const;
    // The filter bar above the cash hands, null when the skin has none.
    CHandHistoryFilterCombinedPanel* filterBar() const;

private:
    void* requester() { return static_cast<Poker::gui::IPokerDialog*>(this); }
    bool exists(const Poker::scl::IWindow* window) const;
    Poker::scl::CGrid* currentList() const;
    void setCashHands(const std::vector<Poker::CHandHistoryRec>& hands);
    void applyFilter();
    void makeFilterBar();
    void destroyFilterBar();
    // The bar folded or unfolded: the cash list follows its lower edge.
    void onFilterBarResized(IFilterPanel* bar);
    void setTournamentHands(const std::vector<Poker::CHandHistoryRec>& hands);
    void setTournaments(const std::vector<Poker::CHistoryPlayerInTournamentRec>& tournaments);
    // Re-sorts the list and selects its first row when it has rows and none is selected.
    void refillList(Poker::scl::CGrid& grid, std::size_t rows);
    void redraw(std::int32_t id);
    void tournamentSelected(std::int32_t row);
    void viewRow(std::int32_t row);
    void replayHand(const Poker::CHandHistoryRec& hand);
    bool replayable(const std::vector<Poker::CHandHistoryRec>& hands, std::int32_t list) const;
    const std::vector<Poker::CHistoryPlayerInTournamentRec>* currentTournaments() const;
    void stopTournamentHandsTimer();
    bool hasControlColumn(const Poker::scl::CGrid* grid) const;
    // Makes the row's Replay panel when its game has none and places a new one in the cell.
    void ensureRowPanel(Poker::scl::CGrid& grid, std::int32_t row);
    void destroyRowPanels(std::int32_t list);
    void replayFromRow(std::int32_t list, std::uint32_t gameId);
    const Poker::CHandHistoryRec* handAt(const Poker::scl::CGrid& grid, std::int32_t row) const;

    std::vector<Poker::CHandHistoryRec> m_allCashHands;
    std::vector<Poker::CHandHistoryRec> m_shownCashHands;
    std::vector<Poker::CHistoryPlayerInTournamentRec> m_allTournaments;
    std::vector<Poker::CHistoryPlayerInTournamentRec> m_scheduledTournaments;
    std::vector<Poker::CHistoryPlayerInTournamentRec> m_sitAndGoTournaments;
    std::uint32_t m_selectedTournamentId = 0;
    std::vector<Poker::CHandHistoryRec> m_tournamentHands;
    zad::base::CStringUtf8 m_lastDateFrom;
    zad::base::CStringUtf8 m_lastDateTo;
    zad::base::CStringUtf8 m_nodeName;
    Poker::scl::IButtonEvents* m_closeHandler;

    std::unique_ptr<Poker::scl::CWidgetButton> m_cashTab;
    std::unique_ptr<Poker::scl::CWidgetButton> m_scheduledTab;
    std::unique_ptr<Poker::scl::CWidgetButton> m_sitAndGoTab;
    Poker::scl::CButtonGroup m_tabGroup;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lblFrom;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lblTo;
    std::unique_ptr<Poker::scl::CWidgetDateTimePicker> m_pickerFrom;
    std::unique_ptr<Poker::scl::CWidgetDateTimePicker> m_pickerTo;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnRequest;
    std::unique_ptr<Poker::scl::CGrid> m_cashList;
    std::unique_ptr<Poker::scl::CGrid> m_scheduledList;
    std::unique_ptr<Poker::scl::CGrid> m_sitAndGoList;
    std::unique_ptr<Poker::scl::CGrid> m_tournamentHandsList;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnView;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnReplay;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnClose;
    Poker::scl::CImageList m_cardImages;
    std::unordered_map<std::uint32_t, Poker::gui::IPokerPanel*> m_cashRowPanels;
    std::unordered_map<std::uint32_t, Poker::gui::IPokerPanel*> m_tournamentRowPanels;
    Poker::gui::IPokerPanel* m_filterPanel = nullptr;
    CHandHistoryFilterCombinedPanel* m_filterBar = nullptr;
};

}  // namespace Poker::forms
