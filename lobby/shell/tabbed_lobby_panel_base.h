#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// What the tabbed base saves of its visible state on top of the framework's record: the
// selected tab's position and each content panel's own record.
struct CTabbedPanelSavedState
{
    std::int32_t selectedIndex = -1;
    std::vector<std::pair<Poker::gui::IPokerPanel*, std::deque<bool>>> panels;
};

// The base of lobby panels that show one content panel at a time under a row of tab buttons
// (the tournament lobby's combined panel). It owns the tab bar's background ("/tabbar-bg"), the
// group of tab buttons and the content panels created so far: a tab's content is made the first
// time the tab is chosen and kept, hidden, while another tab shows. The concrete panel makes the
// buttons and each tab's content. All of its logic is here; CTabbedLobbyPanelBaseImpl joins it
// to a back end. GUI thread only.
class ITabbedLobbyPanelBase : public Poker::scl::IButtonEvents
{
public:
    ITabbedLobbyPanelBase() = default;
    virtual ~ITabbedLobbyPanelBase();
    ITabbedLobbyPanelBase(const ITabbedLobbyPanelBase&) = delete;
    ITabbedLobbyPanelBase& operator=(const ITabbedLobbyPanelBase&) = delete;

    // A tab button's click selects its tab; any other button is ignored.
    void onClick(Poker::scl::IButton* button) override;

    virtual void setOwner(void* owner) { m_owner = owner; }
    virtual void setTag(std::int32_t tag) { m_tag = tag; }
    // Shows the tab of the button id, creating its content on first use.
    virtual void selectTab(std::int32_t buttonId);
    // The key the tab's content is listed under: the button id itself by default.
    virtual std::int32_t tabKey(std::int32_t buttonId) { return buttonId; }
    // Creates (or, on a reload, re-configures) the tab buttons and fills tabButtons in order.
    virtual void createTabButtons() = 0;
    // The button selected when no tab was selected before.
    virtual Poker::scl::IButton* defaultTabButton() = 0;
    // The content panel of a tab, or null when it has none.
    virtual Poker::gui::IPokerPanel* createTabContent(std::int32_t buttonId) = 0;
    // Runs once after a tab's content was created and listed.
    virtual void onTabPanelCreated(std::int32_t buttonId, Poker::gui::IPokerPanel* panel);

    // Hides the windows of the listed panels of the other current tabs.
    void hideOtherTabPanels(std::int32_t key);
    // Places the content panel inside this panel, under the tab bar, and lists it; null when the
    // framework could not make it.
    Poker::gui::IPokerPanel* createTabPanel(std::int32_t key, Poker::gui::IPokerPanel* content);
    Poker::scl::IButton* findTabButton(std::int32_t buttonId) const;

    void* owner() const noexcept { return m_owner; }
    std::int32_t tag() const noexcept { return m_tag; }
    Poker::scl::IStatic* tabBarBackground() const noexcept { return m_background.get(); }
    const Poker::scl::CButtonGroup& tabGroup() const noexcept { return m_group; }
    const std::vector<std::unique_ptr<Poker::scl::IButton>>& buttons() const noexcept { return tabButtons; }
    const std::vector<std::pair<std::int32_t, Poker::gui::IPokerPanel*>>& tabPanels() const noexcept
    {
        return m_panels;
    }
    // The listed content panel of a key, or null.
    Poker::gui::IPokerPanel* tabPanel(std::int32_t key) const;

    // Saving and restoring the visible state beside the framework's record of the panel itself
    // (the back end's pushVisibility and popVisibility): the selected tab and each content
    // panel's own record, taken back first in, first out as the framework takes its own.
    void pushTabState(std::deque<CTabbedPanelSavedState>& saved);
    void popTabState(std::deque<CTabbedPanelSavedState>& saved);

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    Poker::scl::IWindow& form() { return *panel().panelWindow(); }

    // What the back end's overrides run.
    void createBackground(std::int32_t kind);
    void setupTabs();
    void closeTabPanels();
    void deleteTabPanels();

    // What pushVisibility saved of the tabs, waiting for its popVisibility.
    std::deque<CTabbedPanelSavedState> m_savedTabStates;

    // Filled by createTabButtons, in display order; the first is the first tab.
    std::vector<std::unique_ptr<Poker::scl::IButton>> tabButtons;

private:
    void clickAt(std::int32_t index);

    void* m_owner = nullptr;
    std::int32_t m_tag = 0;
    std::unique_ptr<Poker::scl::IStatic> m_background;
    Poker::scl::CButtonGroup m_group;
    std::vector<std::pair<std::int32_t, Poker::gui::IPokerPanel*>> m_panels;
};

// The base on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTabbedLobbyPanelBaseImpl : public B, public ITabbedLobbyPanelBase
{
public:
    CTabbedLobbyPanelBaseImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::gui::CPokerDialogsHolder* holder)
        : B(model, pump, holder, true)
    {
        createBackground(B::kind());
    }
    ~CTabbedLobbyPanelBaseImpl() override { deleteTabPanels(); }

    void setupControls() override
    {
        B::setupControls();
        setupTabs();
    }
    void close(std::int32_t result) override
    {
        zad::base::callGuarded("ITabbedLobbyPanelBase::close", [&] { closeTabPanels(); });
        B::close(result);
    }
    void pushVisibility(std::deque<bool>& list) override
    {
        B::pushVisibility(list);
        zad::base::callGuarded("ITabbedLobbyPanelBase::pushVisibility", [&] { pushTabState(m_savedTabStates); });
    }
    void popVisibility(std::deque<bool>& list) override
    {
        zad::base::callGuarded("ITabbedLobbyPanelBase::popVisibility", [&] { popTabState(m_savedTabStates); });
        B::popVisibility(list);
    }
    using B::close;
    using ITabbedLobbyPanelBase::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
};

}  // namespace Poker::forms
