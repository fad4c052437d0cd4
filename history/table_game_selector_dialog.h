#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "history/table_game_selector_data.h"
#include "scl/button.h"
#include "scl/grid_events.h"

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
}  // namespace Poker::scl

namespace Poker::forms
{

// The played-games selector dialog ("/tablegameselector", Qt Widgets only): the finished hands of
// one table the player can replay, newest first, in a sortable grid; Show (or a double click)
// opens the selected hand in the table's replay window, or asks the server for it. One dialog
// per process: `show` re-targets the open one. The live table's replay button and the replay
// window's select-game button open it. It deletes itself through its close path. GUI thread.
class CTableGameSelectorDialog : public Poker::gui::CWidgetPokerDialog,
                                 public Poker::scl::IGridEvents,
                                 public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kGridId = 11501;
    static constexpr std::int32_t kShowId = 1;
    static constexpr std::int32_t kCloseId = 0;
    static constexpr const char* kNode = "/tablegameselector";
    static constexpr const char* kHeaderPrefix = "dlg.table-game-selector.list-view.hdr.";

    // The single dialog for the table and entry, its list reloaded; built (and its top-level
    // window made, without an owner) when there is none. The caller brings it to the front.
    // Null when it cannot be made.
    static CTableGameSelectorDialog* show(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                          std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift);
    // The open dialog, or null.
    static CTableGameSelectorDialog* instance();

    CTableGameSelectorDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift);
    ~CTableGameSelectorDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void initDialog() override;
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // Show closes only with a row selected.
    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // Winners are other players' names: plain text in every cell.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    // Another table, entry and seat shift; the list reloaded and sorted as the grid shows it.
    void retarget(std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift);
    // Sorts the list by the grid's sort column and redraws it.
    void refresh();

    const CTableGameSelectorData& data() const noexcept { return m_data; }
    Poker::scl::CGrid* grid() const;
    Poker::scl::CWidgetButton* showButton() const noexcept { return m_show.get(); }

private:
    void requestHistory();
    void* requester();

    CTableGameSelectorData m_data;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CGrid> m_chineseGrid;
    std::unique_ptr<Poker::scl::CWidgetButton> m_show;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
    // The game of the row chosen when the dialog closes with Show.
    std::uint32_t m_chosenGame = 0;
};

}  // namespace Poker::forms
