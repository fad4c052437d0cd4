#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/image.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_progress_rules.h"
#include "table/rummy/table_rummy_progress_tab.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The discarded cards tab of the rummy game progress panel: one line per occupied seat with the
// cards that seat put on the open deck in this game, drawn overlapping. A snapshot of the table's
// state when the tab was first opened; its creator deletes it. GUI thread.
class ITableRummyDiscardedCardsPanel : public ITableRummyProgressTab
{
public:
    static constexpr const char* kNode = "/table_rummy_discardedcards";

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* notificationPump,
                                                   Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                   ITableDialogRummy& owner, const zad::base::CStringUtf8& nodePrefix);

    ITableRummyDiscardedCardsPanel(ITableDialogRummy& owner, zad::base::CStringUtf8 nodePrefix);
    ~ITableRummyDiscardedCardsPanel() override;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                        Poker::scl::CTouchedListViewHeaderCellData& data) override;

    const std::vector<rummy::CDiscardRow>& rows() const { return m_rows; }
    const Poker::scl::CImage& rowImage(std::size_t row) const { return m_images.at(row); }

protected:
    void setupDiscardControls();
    // Rows from the table's state, their pictures, the list.
    void buildRows();

    std::vector<rummy::CDiscardRow> m_rows;
    std::vector<Poker::scl::CImage> m_images;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyDiscardedCardsPanelImpl : public CRummyProgressTabPanel<B, ITableRummyDiscardedCardsPanel>
{
public:
    using CRummyProgressTabPanel<B, ITableRummyDiscardedCardsPanel>::CRummyProgressTabPanel;

    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override
    {
        CRummyTablePanel<B>::setupControls();
        this->setupDiscardControls();
    }
    void initDialog() override;
};

}  // namespace Poker::forms
