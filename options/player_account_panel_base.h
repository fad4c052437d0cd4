#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::gui
{
class CGameOptionsHolder;
}

namespace Poker::forms
{

class INavigationControllerPanel;

// What every page of the phone account menu has: the player information panel at its top, a
// table-settings button that pushes the main menu's settings page on the menu's view stack, and
// a box with the text of any button no page handles. The logic is here; CPlayerAccountPanelBaseImpl
// joins it to a panel back end. The pages live on the navigation panel's view stack. GUI thread.
class IPlayerAccountPanelBase : public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kSettingsTitleKey = "dlg.main-menu-panel.home.settings";
    static constexpr const char* kBackKey = "common-string.button.back";

    explicit IPlayerAccountPanelBase(INavigationControllerPanel* navigation) : m_navigation(navigation) {}
    ~IPlayerAccountPanelBase() override;
    IPlayerAccountPanelBase(const IPlayerAccountPanelBase&) = delete;
    IPlayerAccountPanelBase& operator=(const IPlayerAccountPanelBase&) = delete;

    // The table-settings button opens the settings page once the click has returned; any other
    // button shows its own text in a box.
    void onClick(Poker::scl::IButton* button) override;
    // The skin node below the page's node that holds the page's own controls.
    virtual zad::base::CStringUtf8 controlsNodePrefix() const { return zad::base::CStringUtf8(); }
    // The main menu's settings page (options may be null) pushed on the menu's view stack.
    virtual void openSettingsPage(Poker::gui::CGameOptionsHolder* options) { openSettingsPageWith(options); }

    INavigationControllerPanel* navigation() const noexcept { return m_navigation; }
    // Null while the skin has no node for it.
    Poker::gui::IPokerPanel* userInfoPanel() const noexcept { return m_userInfoPanel; }
    Poker::scl::IButton* tableSettingsButton() const noexcept { return m_tableSettingsButton.get(); }

protected:
    // The page itself as a dialog of the framework.
    virtual Poker::gui::IPokerDialog& pageDialog() = 0;
    // The main menu's node for the settings page; empty for the menu's own.
    virtual zad::base::CStringUtf8 settingsPageNode() { return zad::base::CStringUtf8(); }

    void createAccountControls(std::int32_t kind);
    void setupAccountControls();
    void openSettingsPageWith(Poker::gui::CGameOptionsHolder* options);
    void closeAccountPanel();
    void destroyAccountControls();

private:
    INavigationControllerPanel* m_navigation;
    Poker::gui::IPokerPanel* m_userInfoPanel = nullptr;
    std::unique_ptr<Poker::scl::IButton> m_tableSettingsButton;
};

// A page of the account menu on a back end: B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel. The data model and pump are those of the table window that owns
// the menu; the page has no dialogs holder.
template <typename B>
class CPlayerAccountPanelBaseImpl : public B, public IPlayerAccountPanelBase
{
public:
    CPlayerAccountPanelBaseImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                INavigationControllerPanel* navigation)
        : B(model, pump, nullptr, true), IPlayerAccountPanelBase(navigation)
    {
        createAccountControls(B::kind());
    }
    ~CPlayerAccountPanelBaseImpl() override
    {
        zad::base::callGuarded("CPlayerAccountPanelBaseImpl::~CPlayerAccountPanelBaseImpl",
                               [&] { destroyAccountControls(); });
    }

    // "/player_account_panel", "_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupAccountControls();
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CPlayerAccountPanelBaseImpl::onClose", [&] { closeAccountPanel(); });
        B::onClose(result);
    }

protected:
    Poker::gui::IPokerDialog& pageDialog() override { return *this; }
};

}  // namespace Poker::forms
