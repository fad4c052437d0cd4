#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The main lobby's corner block that opens the cashier: collapsed, a cashier button and an
// expand button; expanded, a wider cashier button, the real-money balance and a collapse
// button. It expands at login and collapses at logout by itself until the player switches it by
// hand; its cashier buttons work once the room's client configuration has arrived, and a click
// while logged out asks for a login and is carried out after it. Qt Widgets only, GUI thread.
class CCashierButtonPanel : public Poker::gui::CWidgetPokerPanel, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCashierId = 17001;
    static constexpr std::int32_t kCashierExpandedId = 17002;
    static constexpr std::int32_t kExpandId = 17003;
    static constexpr std::int32_t kCollapseId = 17004;

    CCashierButtonPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::CPokerDialogsHolder* holder = nullptr);
    ~CCashierButtonPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/cashier_button_panel"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    // The cashier buttons are enabled exactly when the client configuration has arrived.
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onClick(Poker::scl::IButton* button) override;

    void toggleExpanded();
    // The balance label from the real-money balance (empty while logged out).
    void updateBalance();

    bool expanded() const noexcept { return m_expanded; }
    bool toggledByPlayer() const noexcept { return m_toggledByPlayer; }
    Poker::scl::CWidgetButton& cashierButton() const { return *m_cashierButton; }
    Poker::scl::CWidgetButton& cashierButtonExpanded() const { return *m_cashierButtonExpanded; }
    Poker::scl::CWidgetButton& expandButton() const { return *m_expandButton; }
    Poker::scl::CWidgetButton& collapseButton() const { return *m_collapseButton; }
    Poker::scl::CWidgetStatic& balanceLabel() const { return *m_balanceLabel; }
    Poker::scl::CWidgetStatic& balanceBackground() const { return *m_balanceBackground; }
    Poker::scl::CWidgetStatic& balanceBackgroundExpanded() const { return *m_balanceBackgroundExpanded; }

private:
    void click(std::int32_t id);

    bool m_expanded = false;
    bool m_toggledByPlayer = false;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cashierButtonExpanded;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cashierButton;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balanceBackgroundExpanded;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balanceBackground;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_balanceLabel;
    std::unique_ptr<Poker::scl::CWidgetButton> m_expandButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_collapseButton;
};

}  // namespace Poker::forms
