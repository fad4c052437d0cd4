#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/image_list.h"
#include "scl/touched_list_view.h"

namespace Poker::scl
{
class CViewStackController;
}

namespace Poker::forms
{

// The main menu's list of card-face skins or table backgrounds: a picture per skin ("skin-images",
// column 1 the selected skin's where the grid has two) with a check mark ("item-checkbox"), as
// many cells to a line as the list's width holds. A pick applies at once to all tables: every
// manager of the kind loads it, it is stored, and notification 5 tells the windows; a table
// background also moves the lobby background to the same position (or the last one). The panel
// then closes (it stays on tablets), or, in a view stack, pops itself and applies once it has
// left. Both back ends; GUI thread.
class ISkinSelectionPanel : public Poker::scl::ITouchedListViewEvents
{
public:
    static constexpr std::int32_t kSkinsChanged = 5;
    static constexpr std::int32_t kLobbyBackgroundChanged = 1;
    static constexpr std::int32_t kTableBackgroundChanged = 3;
    static constexpr std::int32_t kCardFacesChanged = 5;

    ISkinSelectionPanel(bool tableFlag, bool cardsFlag, Poker::scl::CViewStackController* viewStack);
    ~ISkinSelectionPanel() override;

    // "/skin_" ["cards_"] "selection" ["_table"] "_panel" ["_xphone" on phones].
    static zad::base::CStringUtf8 nodeFor(bool tableFlag, bool cardsFlag);

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    // The list's width over the first cell template's; 1 before the list exists.
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    // The selected skin applied to all tables unless it is the current one already.
    void applySelection();
    // After a pick: pop the view stack, or apply and close (not on tablets).
    void onSelectionDone();

    std::int32_t selectedIndex() const noexcept { return m_selected; }
    bool listsCards() const noexcept { return m_cards; }
    Poker::scl::ITouchedListView* list() const noexcept { return m_list.get(); }
    const Poker::scl::CImageList& skinImages() const noexcept { return m_skinImages; }
    const Poker::scl::CImageList& checkImages() const noexcept { return m_checkImages; }
    Poker::scl::CViewStackController* viewStack() const noexcept { return m_viewStack; }

    virtual Poker::gui::IPokerDialog& selectionDialog() = 0;

protected:
    zad::base::CStringUtf8 nodeName() const { return nodeFor(m_table, m_cards); }
    void makeList(std::int32_t kind);
    void setupList();
    // The panel left its view stack: the pick applies.
    void removed(Poker::scl::IWindow* view);

private:
    // The position of a cell; -1 beyond the listed skins.
    std::int32_t position(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell);
    std::int32_t skinCount() const;

    bool m_table;
    bool m_cards;
    std::int32_t m_selected;
    Poker::scl::CViewStackController* m_viewStack;
    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    Poker::scl::CImageList m_skinImages;
    Poker::scl::CImageList m_checkImages;
};

// The list on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CSkinSelectionPanelImpl : public B, public ISkinSelectionPanel
{
public:
    CSkinSelectionPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool tableFlag,
                            bool cardsFlag, Poker::scl::CViewStackController* stack)
        : B(model, pump, nullptr, true), ISkinSelectionPanel(tableFlag, cardsFlag, stack)
    {
        // It closes itself after a pick; a view stack takes it over when it is pushed.
        B::setAutoDelete(true);
        makeList(static_cast<std::int32_t>(B::kind()));
        if (stack != nullptr)
            stack->addEventsHandler(this);
    }
    ~CSkinSelectionPanelImpl() override
    {
        if (viewStack() != nullptr)
            viewStack()->removeEventsHandler(this);
        B::killAllTimers();
    }

    Poker::gui::IPokerDialog& selectionDialog() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return nodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupList();
    }
    void initDialog() override
    {
        B::initDialog();
        if (list() != nullptr)
            list()->refresh();
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override
    {
        removed(view);
        B::viewDidDisappear(controller, view, animated);
    }
};

// The list of the back end (0 Qt Widgets, 1 Qt Quick; null for another), not yet built.
ISkinSelectionPanel* createSkinSelectionPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* pump, bool tableFlag, bool cardsFlag,
                                              Poker::scl::CViewStackController* viewStack);

}  // namespace Poker::forms
