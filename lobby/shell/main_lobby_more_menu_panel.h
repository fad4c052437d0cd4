#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/touched_list_view.h"

namespace Poker::scl
{
class IMenuEvents;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The main lobby's pop-up menu of further commands: a touch list of two-factor settings, hands
// history, game results, personal statistics, my tournaments, support, log in and log out, the
// client's version line and a cancel button. Choosing an enabled row hides the panel and hands
// the command to the owner's onMenuCommand as if it came from the lobby's menu; the statistics
// row opens the configured page instead. Rows are rebuilt after set-up and on every player
// change (15, 16). Qt Widgets only, its list in the Qt Quick list mode; GUI thread.
class CMainLobbyMoreMenuPanel : public Poker::gui::CWidgetPokerPanel,
                                public Poker::scl::ITouchedListViewEvents,
                                public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kTwoFactorSettings = 40199;
    static constexpr std::int32_t kHandsHistory = 40118;
    static constexpr std::int32_t kGameResults = 40222;
    static constexpr std::int32_t kStatistics = 40122;
    static constexpr std::int32_t kMyTournaments = 40148;
    static constexpr std::int32_t kSupport = 40155;
    static constexpr std::int32_t kLogin = 40101;
    static constexpr std::int32_t kLogout = 40111;
    // The text colour of a disabled row keeps the template's colour at this alpha.
    static constexpr std::uint32_t kDisabledAlpha = 0x90;

    // One shown command: what its cell shows, what a tap does, and whether it may be chosen.
    struct MenuItemHandler
    {
        std::int32_t code = 0;
        std::function<void(const MenuItemHandler&, Poker::scl::CTouchedListViewCellData&)> fillCell;
        std::function<void(const MenuItemHandler&)> action;
        bool enabled = false;
    };

    // An empty node is "/mainlobby_more_menu" ("_xphone" on phones). The listener is borrowed
    // and outlives the panel.
    CMainLobbyMoreMenuPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, Poker::scl::IMenuEvents* listener,
                            const zad::base::CStringUtf8& node);
    ~CMainLobbyMoreMenuPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    zad::base::CStringUtf8 getDialogId() const override { return m_node; }
    void initDialog() override;
    void setupControls() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // A press outside the "/st_text_bg" label hides the panel.
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;

    // Rebuilds the rows from the connection, login and pending requests, and refreshes the list.
    void fillMenu();

    // ITouchedListViewEvents
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    // The row's action runs once control is back in the event loop.
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    // IButtonEvents: the cancel button hides the panel.
    void onClick(Poker::scl::IButton* button) override;

    const std::vector<MenuItemHandler>& rows() const noexcept { return m_rows; }
    Poker::scl::ITouchedListView& list() const { return *m_list; }
    Poker::scl::IStatic& versionLabel() const { return *m_version; }
    Poker::scl::IStatic& textBackground() const { return *m_textBackground; }
    Poker::scl::IButton& cancelButton() const { return *m_cancel; }

private:
    void addRow(std::int32_t code, const char* key, bool enabled);
    void runCommand(std::int32_t code);
    void openStatistics();

    Poker::scl::IMenuEvents* m_listener;
    zad::base::CStringUtf8 m_node;
    std::vector<MenuItemHandler> m_rows;
    std::unique_ptr<Poker::scl::IStatic> m_textBackground;
    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    std::unique_ptr<Poker::scl::IStatic> m_version;
    std::unique_ptr<Poker::scl::IButton> m_cancel;
};

}  // namespace Poker::forms
