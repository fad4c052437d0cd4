#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_progress_rules.h"
#include "table/rummy/table_rummy_progress_tab.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The score board tab of the rummy game progress panel (deals and pool rummy): a line per hand of
// the batch with each seat's points won, then the totals; a column per seat of the batch, named
// from the seats at the batch's start, in the skin's layout for that many seats. A snapshot taken
// when the tab was first opened; its creator deletes it. GUI thread.
class ITableRummyScoreBoardPanel : public ITableRummyProgressTab
{
public:
    static constexpr const char* kNode = "/table_rummy_scoreboard";

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* notificationPump,
                                                   Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                   ITableDialogRummy& owner, const zad::base::CStringUtf8& nodePrefix);

    ITableRummyScoreBoardPanel(ITableDialogRummy& owner, zad::base::CStringUtf8 nodePrefix);
    ~ITableRummyScoreBoardPanel() override;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                        Poker::scl::CTouchedListViewHeaderCellData& data) override;

    const rummy::CScoreBoard& board() const { return m_board; }
    std::int32_t layoutSeats() const { return m_layoutSeats; }

protected:
    void setupScoreControls();
    // The lines of the table's state and the layout for its seats, then the list.
    void buildBoard();

    rummy::CScoreBoard m_board;
    std::int32_t m_layoutSeats = 0;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyScoreBoardPanelImpl : public CRummyProgressTabPanel<B, ITableRummyScoreBoardPanel>
{
public:
    using CRummyProgressTabPanel<B, ITableRummyScoreBoardPanel>::CRummyProgressTabPanel;

    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override
    {
        CRummyTablePanel<B>::setupControls();
        this->setupScoreControls();
    }
    void initDialog() override;
};

}  // namespace Poker::forms
