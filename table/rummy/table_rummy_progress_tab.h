#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_table_panel.h"

namespace Poker::forms
{

class ITableDialogRummy;

// What the list tabs of the rummy game progress panel share (the discarded cards and the score
// board): the table window and skin prefix they belong to, a list and a Close button made on the
// panel's back end, the tab's skin node by orientation and layout, and the Close. A tab adds its
// rows and cells. GUI thread.
class ITableRummyProgressTab : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 7;

    bool hasHeader(Poker::scl::ITouchedListView* list) override { return list == m_listView.get(); }
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::ITouchedListView* listView() const { return m_listView.get(); }
    Poker::scl::IButton* closeButton() const { return m_closeButton.get(); }

protected:
    // `node` is the tab's skin node under the prefix ("/table_rummy_scoreboard").
    ITableRummyProgressTab(ITableDialogRummy& owner, zad::base::CStringUtf8 nodePrefix, const char* node);
    ~ITableRummyProgressTab() override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const;
    // The list and the Close button from the tab's node, the button in its skin state `closeState`.
    void setupTabControls(std::int32_t closeState);

    ITableDialogRummy& m_owner;
    zad::base::CStringUtf8 m_nodePrefix;
    std::unique_ptr<Poker::scl::ITouchedListView> m_listView;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;

private:
    const char* m_node;
};

// A tab on a back end (B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel) over its
// logic T, an ITableRummyProgressTab: the window's panel base, the controls made for B, the node.
template <typename B, typename T>
class CRummyProgressTabPanel : public CRummyTablePanel<B>, public T
{
public:
    CRummyProgressTabPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, ITableDialogRummy& owner,
                           const zad::base::CStringUtf8& nodePrefix)
        : CRummyTablePanel<B>(model, pump, holder, owner), T(owner, nodePrefix)
    {
        T::createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        auto* self = const_cast<CRummyProgressTabPanel*>(this);
        return T::skinNodeFor(self->getResLoader(), this->orientation());
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
};

}  // namespace Poker::forms
