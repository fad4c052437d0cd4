#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "table/rummy/rummy_table_panel.h"
#include "scl/button.h"
#include "scl/button_group.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The rummy table's game so far, in tabs: discarded cards (14001), the results of the last deal
// (14002) and, at deals and pool tables, the score board (14003). Each tab's panel is made the
// first time its tab is chosen, under this panel's node, and kept; choosing another tab hides it.
// Its close button only hides this panel; closing its form destroys the three tab panels. Made
// by the rummy window from its game progress button. GUI thread.
class ITableRummyGameProgressPanel : public Poker::gui::CPokerDialogsHolder, public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kNode = "/table_rummy_gameprogress";
    static constexpr std::int32_t kCloseId = 7;

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other. The panel
    // registers with the window.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* notificationPump,
                                                   ITableDialogRummy& owner);

    explicit ITableRummyGameProgressPanel(ITableDialogRummy& owner);
    ~ITableRummyGameProgressPanel() override;

    void onClick(Poker::scl::IButton* button) override;
    // A tab panel that closes is forgotten: its tab makes a new one.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // The panel of a tab (14001, 14002, 14003), null while it has none.
    Poker::gui::IPokerPanel* tabPanel(std::int32_t tab) const;
    std::int32_t selectedTab() const { return m_tabs.selectedId(); }
    Poker::scl::IButton* tabButton(std::int32_t tab) const;
    Poker::scl::IButton* closeButton() const { return m_closeButton.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel* createTab(std::int32_t tab) = 0;
    void createControls(std::int32_t kind);
    void setupProgressControls();
    // The first tab the skin has, as if clicked.
    void openFirstTab();
    void destroyTabs();
    Poker::gui::IPokerPanel** tabField(std::int32_t tab);

    ITableDialogRummy& m_owner;
    Poker::gui::IPokerPanel* m_resultsPanel = nullptr;
    Poker::gui::IPokerPanel* m_discardedCardsPanel = nullptr;
    Poker::gui::IPokerPanel* m_scoreBoardPanel = nullptr;
    Poker::scl::CButtonGroup m_tabs;
    std::unique_ptr<Poker::scl::IButton> m_scoreBoardButton;
    std::unique_ptr<Poker::scl::IButton> m_discardedCardsButton;
    std::unique_ptr<Poker::scl::IButton> m_resultsButton;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyGameProgressPanelImpl : public CRummyTablePanel<B>, public ITableRummyGameProgressPanel
{
public:
    CTableRummyGameProgressPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::gui::CPokerDialogsHolder* holder, ITableDialogRummy& owner);
    ~CTableRummyGameProgressPanelImpl() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        CRummyTablePanel<B>::setupControls();
        setupProgressControls();
    }
    void initDialog() override;
    // The tab panels go first (discarded cards, results, score board), then the form.
    void onClose(std::int32_t result) override;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel* createTab(std::int32_t tab) override;
};

}  // namespace Poker::forms
