#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "table/rummy/rummy_table_panel.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_progress_rules.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The discarded cards tab of the rummy game progress panel: one line per occupied seat with the
// cards that seat put on the open deck in this game, drawn overlapping. A snapshot of the table's
// state when the tab was first opened; its creator deletes it. GUI thread.
class ITableRummyDiscardedCardsPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kNode = "/table_rummy_discardedcards";
    static constexpr std::int32_t kCloseId = 7;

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
    bool hasHeader(Poker::scl::ITouchedListView* list) override { return list == m_listView.get(); }
    void fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                        Poker::scl::CTouchedListViewHeaderCellData& data) override;
    void onClick(Poker::scl::IButton* button) override;

    const std::vector<rummy::CDiscardRow>& rows() const { return m_rows; }
    const Poker::scl::CImage& rowImage(std::size_t row) const { return m_images.at(row); }
    Poker::scl::ITouchedListView* listView() const { return m_listView.get(); }
    Poker::scl::IButton* closeButton() const { return m_closeButton.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const;
    void setupDiscardControls();
    // Rows from the table's state, their pictures, the list.
    void buildRows();

    ITableDialogRummy& m_owner;
    zad::base::CStringUtf8 m_nodePrefix;
    std::vector<rummy::CDiscardRow> m_rows;
    std::vector<Poker::scl::CImage> m_images;
    std::unique_ptr<Poker::scl::ITouchedListView> m_listView;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyDiscardedCardsPanelImpl : public CRummyTablePanel<B>, public ITableRummyDiscardedCardsPanel
{
public:
    CTableRummyDiscardedCardsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::CPokerDialogsHolder* holder, ITableDialogRummy& owner,
                                       const zad::base::CStringUtf8& nodePrefix);
    ~CTableRummyDiscardedCardsPanelImpl() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override
    {
        CRummyTablePanel<B>::setupControls();
        setupDiscardControls();
    }
    void initDialog() override;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
};

}  // namespace Poker::forms
