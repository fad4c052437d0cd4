#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/menu_events.h"

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::scl
{
class IMenu;
class IMenuItem;
}  // namespace Poker::scl

namespace Poker::forms
{

// What the layout menu asks of the application: the login, the arrangements of the open table
// windows and the saved layouts. The default one is the application manager's; tests put in their
// own. GUI thread.
class ITablesLayoutService
{
public:
    virtual ~ITablesLayoutService();
    virtual bool isPlayerLoggedIn() = 0;
    // True when a login was started and the caller should wait for it.
    virtual bool requestLogin(Poker::gui::IPokerDialog* owner) = 0;
    virtual void arrangeTablesTile() = 0;
    virtual void arrangeTablesCascade() = 0;
    virtual bool saveTablesLayout(const zad::base::CStringUtf8& name) = 0;
    virtual bool applyTablesLayout(const zad::base::CStringUtf8& name) = 0;
    // Forgets the arrangement when a table window has left its place.
    virtual void revalidateTablesLayout() = 0;
    virtual std::vector<zad::base::CStringUtf8> loadTablesLayouts() = 0;
    // 0 none, 1 tile, 2 cascade, 3 a saved layout.
    virtual std::int32_t tablesLayoutKind() = 0;
    virtual zad::base::CStringUtf8 currentTablesLayoutName() = 0;

    // The application manager's service (null-safe when there is none).
    static ITablesLayoutService& application();
};

// The two layout dialogs, run modally over the owner window: the name of a new layout (the
// result 1 with the name confirms it) and the management of the saved ones. Installed by the
// program with the options dialogs; without them saving and managing do nothing.
struct CTablesLayoutDialogs
{
    std::function<std::int32_t(Poker::gui::IPokerDialog& owner, zad::base::CStringUtf8& name)> askLayoutName;
    std::function<void(Poker::gui::IPokerDialog& owner)> manageLayouts;

    static void install(CTablesLayoutDialogs dialogs);
    static const CTablesLayoutDialogs& installed();
};

// The tables layout menu of a window: a button that opens the menu (tile, cascade, save, manage
// and up to seven saved layouts, rebuilt at each opening), and the tile and cascade buttons, all
// placed from the owner's skin node. Owned by the table window (and the casino game window); the
// arrangements themselves are the application's. GUI thread.
class CTableLayoutMenuContainer : public Poker::scl::IMenuEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kLayoutButtonId = 31690;
    static constexpr std::int32_t kTileButtonId = 31691;
    static constexpr std::int32_t kCascadeButtonId = 31692;
    static constexpr std::int32_t kTileItem = 40150;
    static constexpr std::int32_t kCascadeItem = 40151;
    static constexpr std::int32_t kSaveItem = 47686;
    static constexpr std::int32_t kManageItem = 47687;
    static constexpr std::int32_t kFirstLayoutItem = 47688;
    static constexpr std::int32_t kLastLayoutItem = 47694;
    static constexpr std::int32_t kMaxSavedLayouts = kLastLayoutItem - kFirstLayoutItem + 1;

    // Creates the menu and the three buttons for the owner's back end.
    explicit CTableLayoutMenuContainer(Poker::gui::IPokerDialog* owner,
                                       ITablesLayoutService* service = nullptr);
    ~CTableLayoutMenuContainer() override;
    CTableLayoutMenuContainer(const CTableLayoutMenuContainer&) = delete;
    CTableLayoutMenuContainer& operator=(const CTableLayoutMenuContainer&) = delete;

    // Places and labels the buttons from the owner's node; `chinese` takes the Chinese texts of
    // the global strings where they exist.
    void setupButtons(bool chinese);
    void onClick(Poker::scl::IButton* button) override;
    // Logged out: a login, and the menu once the owner's pending action runs; else the menu pops
    // up under the layout button, right edges aligned.
    void showMenu();
    void buildMenu();
    void onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id) override;
    void saveLayout();
    void manageLayouts();

    Poker::scl::IMenu* menu() const { return m_menu.get(); }
    Poker::scl::IButton* layoutButton() const { return m_btnLayout.get(); }
    Poker::scl::IButton* tileButton() const { return m_btnTile.get(); }
    Poker::scl::IButton* cascadeButton() const { return m_btnCascade.get(); }
    std::int32_t savedLayoutItemCount() const noexcept { return m_savedLayoutItemCount; }

private:
    ITablesLayoutService& service();
    void setupSideButtons(bool chinese);
    void post(std::function<void()> call);

    Poker::gui::IPokerDialog* m_owner;
    ITablesLayoutService* m_service;
    std::int32_t m_savedLayoutItemCount = 0;
    std::unique_ptr<Poker::scl::IMenu> m_menu;
    std::unique_ptr<Poker::scl::IButton> m_btnLayout;
    std::unique_ptr<Poker::scl::IButton> m_btnTile;
    std::unique_ptr<Poker::scl::IButton> m_btnCascade;
};

// The container for a window, or null when it cannot be made (logged).
std::unique_ptr<CTableLayoutMenuContainer> createTableLayoutMenuContainer(Poker::gui::IPokerDialog* owner);

}  // namespace Poker::forms
