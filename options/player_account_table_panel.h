#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "options/player_account_panel_base.h"
#include "scl/check_box.h"
#include "scl/static.h"

namespace Poker::gui
{
class ITableDialogBase;
}

namespace Poker::scl
{
class IMenu;
}

namespace Poker::forms
{

// The table options page of the phone account menu: the table window's seat controls and some
// entries of its context menu in one list. Every control carries its counterpart's control id: a
// click goes to the counterpart and closes the menu, a check box change is passed on and keeps it
// open, and every caption refresh copies the counterparts' states back. Only the tournament
// funds-in-big-blinds box sets an option itself, and the no-straddle box, which nothing of the
// window mirrors, sets the window's no-straddle option. The logic is here;
// CPlayerAccountTablePanelImpl joins it to a page base. GUI thread.
class IPlayerAccountTablePanel : public Poker::scl::ICheckBoxEvents
{
public:
    // Control ids: the counterparts' own.
    static constexpr std::int32_t kBackId = 11613;
    static constexpr std::int32_t kBackAnywhereId = 41683;
    static constexpr std::int32_t kSitOutNextBbAnywhereId = 41711;
    static constexpr std::int32_t kSitOutNextHandAnywhereId = 41682;
    static constexpr std::int32_t kAddMoneyId = 41673;
    static constexpr std::int32_t kTableBackAnywhereId = 11724;
    static constexpr std::int32_t kSitOutNextBbId = 11725;
    static constexpr std::int32_t kSitOutId = 11602;
    static constexpr std::int32_t kMuckId = 11620;
    static constexpr std::int32_t kAutoOpenTableId = 40117;
    static constexpr std::int32_t kNoStraddleId = 11761;
    static constexpr std::int32_t kAutoRebuyId = 11660;
    static constexpr std::int32_t kAutoRebuy2xId = 11661;
    static constexpr std::int32_t kAutoAddonId = 11662;
    static constexpr std::int32_t kFundsInBbId = 40221;

    // A label and its check box.
    struct Row
    {
        std::unique_ptr<Poker::scl::IStatic> label;
        std::unique_ptr<Poker::scl::ICheckBox> box;
    };

    IPlayerAccountTablePanel(Poker::gui::ITableDialogBase* table, Poker::scl::IMenu* tableMenu)
        : m_table(table), m_tableMenu(tableMenu)
    {
    }
    ~IPlayerAccountTablePanel() override;
    IPlayerAccountTablePanel(const IPlayerAccountTablePanel&) = delete;
    IPlayerAccountTablePanel& operator=(const IPlayerAccountTablePanel&) = delete;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    Poker::gui::ITableDialogBase* table() const noexcept { return m_table; }
    Poker::scl::IMenu* tableMenu() const noexcept { return m_tableMenu; }
    bool isTournamentTable() const;

    std::unique_ptr<Poker::scl::IButton> addMoneyButton;
    std::unique_ptr<Poker::scl::IButton> backButton;
    std::unique_ptr<Poker::scl::IButton> backAnywhereButton;
    std::unique_ptr<Poker::scl::IButton> sitOutNextBbAnywhereButton;
    std::unique_ptr<Poker::scl::IButton> sitOutNextHandAnywhereButton;
    Row sitOutNextBbRow;
    Row sitOutRow;
    Row muckRow;
    Row noStraddleRow;
    Row autoRebuyRow;
    Row autoRebuy2xRow;
    Row autoAddonRow;
    Row autoOpenTableRow;
    // Made only with the configuration's funds-in-big-blinds switch.
    Row fundsInBbRow;

protected:
    virtual Poker::gui::IPokerDialog& tablePage() = 0;
    virtual INavigationControllerPanel* tableNavigation() = 0;

    void createTableControls(std::int32_t kind, Poker::scl::IButtonEvents* buttonEvents);
    void destroyTableControls();
    void setupTableControls(const zad::base::CStringUtf8& prefix);
    void refreshTableControls();
    // True when the button was one of the page's table controls.
    bool handleTableClick(Poker::scl::IButton* button);
    // The node of the settings page the table's menu pushes.
    zad::base::CStringUtf8 tableSettingsNode() const;
    // Runs `open` with the table window's screen sizes on the page's skin reader.
    void withTableSizes(const std::function<void()>& open);

private:
    bool m_fundsInBb = false;
    Poker::gui::ITableDialogBase* m_table;
    Poker::scl::IMenu* m_tableMenu;
};

// The page on a page base: Base is CPlayerAccountPanelBaseImpl of a panel back end.
template <typename Base>
class CPlayerAccountTablePanelImpl : public Base, public IPlayerAccountTablePanel
{
public:
    CPlayerAccountTablePanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 INavigationControllerPanel* navigation, Poker::gui::ITableDialogBase* table,
                                 Poker::scl::IMenu* tableMenu)
        : Base(model, pump, navigation), IPlayerAccountTablePanel(table, tableMenu)
    {
        createTableControls(Base::kind(), this);
    }
    ~CPlayerAccountTablePanelImpl() override
    {
        zad::base::callGuarded("CPlayerAccountTablePanelImpl::~CPlayerAccountTablePanelImpl",
                               [&] { destroyTableControls(); });
    }

    // "/player_account_table_panel", "_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 controlsNodePrefix() const override;
    void setupControls() override
    {
        Base::setupControls();
        setupTableControls(controlsNodePrefix());
    }
    void updateCaption() override
    {
        Base::updateCaption();
        zad::base::callGuarded("CPlayerAccountTablePanelImpl::updateCaption", [&] { refreshTableControls(); });
    }
    void onClick(Poker::scl::IButton* button) override
    {
        bool handled = false;
        zad::base::callGuarded("CPlayerAccountTablePanelImpl::onClick", [&] { handled = handleTableClick(button); });
        if (!handled)
            Base::onClick(button);
    }
    void openSettingsPage(Poker::gui::CGameOptionsHolder* options) override;

protected:
    Poker::gui::IPokerDialog& tablePage() override { return *this; }
    INavigationControllerPanel* tableNavigation() override { return Base::navigation(); }
    zad::base::CStringUtf8 settingsPageNode() override { return tableSettingsNode(); }
};

// The page for the table window's back end (kind 0 Qt Widgets, 1 Qt Quick); null for any other.
Poker::gui::IPokerPanel* createPlayerAccountTablePanel(INavigationControllerPanel* navigation,
                                                       Poker::gui::ITableDialogBase* table,
                                                       Poker::scl::IMenu* tableMenu);

}  // namespace Poker::forms
