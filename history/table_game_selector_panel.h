#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "history/table_game_selector_data.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{
class CGameDataHelperBase;
}

namespace Poker::forms
{

class INavigationControllerPanel;

// The played-games selector inside a table window, sized for touch: the table's finished hands
// of the player's entry that can be replayed, newest first, one two-line row each (hand number
// and times on the left, the pot or at Chinese-poker tables the units on the right, the player's
// cards below). A row click opens the hand in the table's replay window, or asks the server for
// it. Its node is the table skin's "/tablegameselector" ("_inner" inside a navigation
// controller), "_vertical" in portrait where the skin has it, "_chinese" and "_xphone" as the
// table asks. CTableGameSelectorPanelImpl puts it on a back end. GUI thread.
class ITableGameSelectorPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 0;
    static constexpr const char* kHeaderPrefix = "dlg.table-game-selector.list-view.hdr.";

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other. The table window
    // `owner` lends its skin, texts and data model; `hostNavigator` (may be null) is the
    // navigation panel the selector is pushed on; `tableHelper` names the table and the entry
    // and outlives the panel.
    static ITableGameSelectorPanel* createInstance(std::int32_t kind, Poker::gui::IPokerDialog& owner,
                                                   INavigationControllerPanel* hostNavigator, std::int32_t seatShift,
                                                   const Poker::gui::CGameDataHelperBase* tableHelper);

    ITableGameSelectorPanel(Poker::gui::IPokerDialog& owner, INavigationControllerPanel* hostNavigator,
                            std::int32_t seatShift, const Poker::gui::CGameDataHelperBase* tableHelper);
    ~ITableGameSelectorPanel() override;
    ITableGameSelectorPanel(const ITableGameSelectorPanel&) = delete;
    ITableGameSelectorPanel& operator=(const ITableGameSelectorPanel&) = delete;

    // The list sorted newest first and drawn again.
    void refreshList();
    // A row's item text: the header key's text, with a line feed and "%1" ("%1 - %2" for the
    // times) appended when it has no "%1", the values put in.
    zad::base::CStringUtf8 rowItemText(std::size_t row, const char* item);

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    void onClick(Poker::scl::IButton* button) override;

    const CTableGameSelectorData& data() const noexcept { return m_data; }
    bool chineseLayout() const noexcept { return m_chineseLayout; }
    INavigationControllerPanel* hostNavigator() const noexcept { return m_hostNavigator; }
    Poker::scl::ITouchedListView* list() const { return m_list.get(); }
    Poker::scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    Poker::scl::IButton* closeButton() const { return m_btnClose.get(); }
    // The game the last row click opened or asked for (0 before any).
    std::uint32_t chosenGame() const noexcept { return m_chosenGame; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    zad::base::CStringUtf8 skinNode() const;
    void createControls(std::int32_t kind);
    void readLayout();
    void setupSelectorControls();
    void openSelector();
    void onSelectorNotification(const Poker::cdm::CNotification& notification);
    // A press outside the text background hides the panel; true when handled.
    bool handlePress(const Poker::scl::CPoint& point);
    void* requester();

    Poker::gui::IPokerDialog& m_owner;
    CTableGameSelectorData m_data;
    INavigationControllerPanel* m_hostNavigator;
    const Poker::gui::CGameDataHelperBase* m_tableHelper;
    bool m_chineseLayout = false;
    std::uint32_t m_chosenGame = 0;
    std::unique_ptr<Poker::scl::IStatic> m_stTextBg;
    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    std::unique_ptr<Poker::scl::IButton> m_btnClose;

private:
    void openGame(std::uint32_t gameId);
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableGameSelectorPanelImpl : public B, public ITableGameSelectorPanel
{
public:
    CTableGameSelectorPanelImpl(Poker::gui::IPokerDialog& owner, INavigationControllerPanel* hostNavigator,
                                std::int32_t seatShift, const Poker::gui::CGameDataHelperBase* tableHelper)
        : B(owner.sink().dataModel(), owner.sink().pump(), dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner),
            true),
          ITableGameSelectorPanel(owner, hostNavigator, seatShift, tableHelper)
    {
        createControls(B::kind());
        readLayout();
    }
    ~CTableGameSelectorPanelImpl() override
    {
        m_btnClose.reset();
        m_list.reset();
        m_stTextBg.reset();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "tablegameselector"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table-game-selector.caption");
    }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupSelectorControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableGameSelectorPanel::initDialog", [&] { openSelector(); });
    }
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("ITableGameSelectorPanel::handleNotification",
                                   [&] { onSelectorNotification(notification); });
        B::handleNotification(notification);
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        bool handled = false;
        zad::base::callGuarded("ITableGameSelectorPanel::onMouseDown", [&] { handled = handlePress(point); });
        if (!handled)
            B::onMouseDown(point, left, right);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
};

}  // namespace Poker::forms
