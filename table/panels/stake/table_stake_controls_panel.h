#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/static.h"
#include "table/panels/stake/stake_controls_owner.h"
#include "table/panels/stake/table_stake_controls_container.h"

namespace Poker::forms
{

// The object that owns a table window's stake controls and, where the skin puts them in a pop-up
// ("/stake_controls", phones and vertical tables), is that pop-up: the controls, OK (bet or
// raise), cancel and a text background. In embedded mode its form is never shown and the table
// window binds the controls on its own node. Its logic is here; CTableStakeControlsPanelImpl
// joins it to a back end. Created by the table window. GUI thread.
class ITableStakeControlsPanel : public Poker::scl::IButtonEvents
{
public:
    // The table window's action handler: true when the action went out and the panel may close.
    using ActionHandler = std::function<bool(std::int32_t& action)>;
    static constexpr std::int32_t kBet = 8;
    static constexpr std::int32_t kRaise = 9;
    static constexpr std::int32_t kLoginStateChanged = 15;

    // The owner's back end decides the variant (0 Widgets, 1 Quick); null for any other kind.
    static ITableStakeControlsPanel* create(bool inPanel, IStakeControlsOwner* owner, ActionHandler onAction);

    ITableStakeControlsPanel(bool inPanel, IStakeControlsOwner* owner, ActionHandler onAction);
    ~ITableStakeControlsPanel() override;

    // "/stake_controls", + "_vertical" in portrait when the skin has it, + "_xphone" on phones;
    // which variants the skin has.
    static zad::base::CStringUtf8 stakeControlsNodeName(const Poker::gui::CResLoader& loader, std::int32_t orientation,
                                                        bool phone, bool& plainExists, bool& verticalExists);

    // Shows the panel for an action (9 raise, 8 bet).
    void setAction(std::int32_t action);
    void closePanel();
    std::int32_t action() const noexcept { return m_action; }
    CTableStakeControlsContainer& stakeControls() { return *m_stakeControls; }
    Poker::scl::IButton* okButton() const { return m_btnOk.get(); }
    Poker::scl::IButton* cancelButton() const { return m_btnCancel.get(); }
    Poker::scl::IStatic* textBackground() const { return m_textBackground.get(); }

    // IButtonEvents.
    void onClick(Poker::scl::IButton* button) override;
    // Return or Enter without modifiers confirms; true when the key was used.
    bool handleStakeKey(std::int32_t key, std::int32_t modifiers);
    // A press at a point of the panel (its own coordinates) outside the text background closes it.
    void handlePress(const Poker::scl::CPoint& point);

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    virtual Poker::scl::IWindow* panelFormWindow() = 0;

    zad::base::CStringUtf8 skinNode() const;
    void setupStakeControls();
    void handleStakeNotification(const Poker::cdm::CNotification& notification);
    bool isPanelShown();

    IStakeControlsOwner* m_owner;
    std::int32_t m_action = 0;
    ActionHandler m_onAction;
    std::unique_ptr<CTableStakeControlsContainer> m_stakeControls;
    std::unique_ptr<Poker::scl::IStatic> m_textBackground;
    std::unique_ptr<Poker::scl::IButton> m_btnOk;
    std::unique_ptr<Poker::scl::IButton> m_btnCancel;
    std::int32_t m_orientation = 0;
    bool m_textBackgroundBound = false;
    bool m_shown = false;

private:
    bool confirm();
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableStakeControlsPanelImpl : public B, public ITableStakeControlsPanel
{
public:
    CTableStakeControlsPanelImpl(bool inPanel, IStakeControlsOwner* owner, ActionHandler onAction)
        : B(owner->stakeDataModel(), owner->stakeNotificationFeed(), owner->stakeDialogsHolder(), true),
          ITableStakeControlsPanel(inPanel, owner, std::move(onAction))
    {
    }
    ~CTableStakeControlsPanelImpl() override
    {
        m_btnCancel.reset();
        m_btnOk.reset();
        m_textBackground.reset();
        m_stakeControls.reset();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "stake_controls"; }
    zad::base::CStringUtf8 getCaptionText() const override { return this->getString("dlg.stake-controls.caption"); }
    Poker::gui::CResLoader& getResLoader() override { return m_owner->tableResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner->tableSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        zad::base::callGuarded("ITableStakeControlsPanel::setupControls", [&] { setupStakeControls(); });
    }
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override
    {
        bool used = false;
        zad::base::callGuarded("ITableStakeControlsPanel::onKeyPressed",
                               [&] { used = handleStakeKey(key, modifiers); });
        return used || B::onKeyPressed(key, modifiers, text);
    }

    // The form's press hook: both back ends report presses on the panel itself (the Qt Quick
    // panel item through its form's event watcher).
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        zad::base::callGuarded("ITableStakeControlsPanel::onMouseDown", [&] { handlePress(pos); });
        if (B::isValid())
            B::onMouseDown(pos, left, right);
    }

    using ITableStakeControlsPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    Poker::scl::IWindow* panelFormWindow() override { return B::isValid() ? this : nullptr; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("ITableStakeControlsPanel::handleNotification",
                                   [&] { handleStakeNotification(notification); });
        // Closing may have taken the window away.
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
