#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class CViewStackController;
class IBanner;
class IForm;
}

namespace Poker::gui
{
class CGameOptionsHolder;
}

namespace Poker::utils
{
class TTFilter;
class TTFilterTournaments;
}

namespace Poker::forms
{

// One row of a menu page: what the list shows of it each time it draws the row, and what a tap
// does. Both are closures over the panel and whatever their page needs.
struct CMainMenuRow
{
    using FillCell = std::function<void(std::int32_t row, bool selected, Poker::scl::CTouchedListViewCellData& cell)>;
    using Activate = std::function<void(std::int32_t row, bool animated)>;

    FillCell fillCell;
    Activate onActivate;
    std::int32_t value = 0;
    zad::base::CStringUtf8 name;
};

// The list-shaped main menu of the touch layouts: one page of rows in a touch list, above it an
// optional information bar and label, an optional web banner and, on phones, a "show" button.
// Every page is a panel of its own; the pages of one menu share the host's view stack, on which
// rows push further pages (openPage) or beside which they show sub-panels (showSubPanel). The
// player-account panel creates it on the settings page. All of its logic is here;
// CMainMenuPanelImpl joins it to a back end. GUI thread only.
class IMainMenuPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    // The page numbers; the pages between the named ones are the filter option pages.
    enum MenuPage : std::int32_t
    {
        kHomePage = 0,
        kGamesPage = 4,
        kSettingsPage = 5,
        kAccountPage = 6,
        kContactPage = 7,
        kCashFilterPage = 10,
        kSitAndGoFilterPage = 12,
        kTournamentsFilterPage = 13,
        kGamesPageWide = 14,
        kGamesPageWider = 15,
        kNoRowsPage = 16,
        kHandsHistoryPage = 17,
        kStakesPage = 24,
        kDisplayCurrencyPage = 46,
        kLuckyHandFilterPage = 47,
        kLastPage = 53,
    };

    static constexpr std::int32_t kListId = 10701;
    static constexpr std::int32_t kBannerTimerId = 7001;
    static constexpr std::int32_t kBannerDelayMs = 500;
    static constexpr std::int32_t kShowButtonId = 1;
    static constexpr std::uint32_t kShowButtonFlags = 11;
    static constexpr std::uint32_t kBannerFlags = 64;

    // The notifications the pages answer.
    static constexpr std::int32_t kPlayerChanged = 15;
    static constexpr std::int32_t kPlayerDetails = 16;
    static constexpr std::int32_t kTablesList = 20;
    static constexpr std::int32_t kCashFilterChanged = 64;
    static constexpr std::int32_t kCashGameTypeChanged = 66;
    static constexpr std::int32_t kTableWindowsChanged = 68;
    static constexpr std::int32_t kCurrencyList = 79;
    static constexpr std::int32_t kHandsHistoryChanged = 107;
    // The request whose answer is the tables list.
    static constexpr std::uint32_t kGetTablesList = 15;

    // Kind 0 makes the Qt Widgets menu (its list the QML list in a widget), kind 1 the Qt Quick
    // one, any other kind null. The caller owns the panel and sets its view stack and content
    // area next. `options` may be null; an empty `node` keeps the default skin node.
    static IMainMenuPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                          Poker::cc::INotificationFeed* pump, MenuPage page,
                                          Poker::gui::CGameOptionsHolder* options, const zad::base::CStringUtf8& node);

    IMainMenuPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, MenuPage page,
                   Poker::gui::CGameOptionsHolder* options, const zad::base::CStringUtf8& node);
    ~IMainMenuPanel() override;

    // The host's view stack, shared by every page of the menu, and the area in which pages and
    // sub-panels are made; neither is owned.
    void setViewStack(Poker::scl::CViewStackController* stack) noexcept { viewStack = stack; }
    void setContentArea(Poker::scl::IWindow* area) noexcept { contentArea = area; }

    // The node of the page: "/mainmenu" ("_xphone" on phones) or the override, "_bannered" for
    // the filter and games pages where the skin has it.
    zad::base::CStringUtf8 skinNode() const;

    // The page shown on top afterwards: the top page itself when it already shows `target`,
    // else a new page pushed on the view stack; null when it could not be placed.
    Poker::gui::IPokerPanel* openPage(MenuPage target, const zad::base::CStringUtf8& titleKey,
                                      const zad::base::CStringUtf8& rightTitleKey, bool animated);
    // Shows another page in place; the rows follow at the next show or notification.
    void switchPage(MenuPage target);
    // Clears the rows and builds those of the current page.
    void buildRows();

    // Sub-panels made by row actions: pushed on phones, else kept pending beside the list until
    // presentPendingPanel hands them to the view stack. The menu owns both.
    void showSubPanel(Poker::gui::IPokerPanel* panel, const zad::base::CStringUtf8& rightTitle, bool animated,
                      const zad::base::CStringUtf8& title);
    void presentPendingPanel();
    // Closes the shown sub-panel when `window` is its window.
    void closeSubPanel(Poker::scl::IWindow* window);
    Poker::gui::IPokerPanel* pendingSubPanel() const noexcept { return m_pending; }
    // Null once the shown sub-panel's window is gone.
    Poker::gui::IPokerPanel* shownSubPanel() const;

    // The cash-table filter as the option pages change it, always on the current cash filter
    // (the one of the remembered cash game type). Each clears the list's selection at once;
    // when the filter changed it recomputes its active flag, saves it, refreshes the list and
    // posts the cash filter notification. A toggle with 0 empties its set (nothing when it is
    // empty already), otherwise removes a chosen value or adds another.
    void togglePotType(std::int32_t potType);
    // '_' for any money type.
    void setMoneyType(std::int32_t moneyType);
    // Stores the stake only when `changed` (the tapped row was not the chosen one); 0 is any.
    void setStakes(std::int64_t stake, bool changed);
    void toggleSeats(std::uint32_t seats);
    void toggleTableSpeed(std::uint32_t speed);

    // The values of the option lists; the pages put one row for any value before them
    // (hasAnyRow).
    std::vector<std::int32_t> gameTypes() const;
    // The seat counts of a cash game type: 2 and 3 for the Chinese games 'I', 'L' and 'M', 2 and
    // 4 for 'F', 'N' and 'U', else the server configuration's counts for that game type.
    std::vector<std::uint32_t> allowedSeats(std::int32_t gameType) const;
    bool hasAnyRow() const noexcept { return true; }
    // The cash table the current cash filter describes: the remembered cash game type, the
    // filter's money type, first pot type and stake as the small blind, twice it as the big one.
    Poker::CTableInfo cashTableTemplate() const;

    // The option rows of the cash game types, the limits and the players of the current cash
    // filter, appended to `rows`: first the any row, then one row per value.
    void buildGameTypeRows();
    void buildPotTypeRows();
    void buildSeatRows();

    // The rows of the home (0 to 3), games (4, 14, 15), account (6) and contact-us (7) pages
    // (main_menu_pages.cpp), and of the settings (5) and display-currency (46) pages
    // (main_menu_settings_pages.cpp); each appends to `rows`.
    void buildHomePage();
    void buildGamesPage();
    void buildAccountPage();
    void buildContactPage();
    void buildSettingsPage();
    void buildDisplayCurrencyPage();
    // The lobby filter pages (main_menu_filter_pages.cpp): the cash-games filter page (10, 11)
    // and its option pages (18 to 32), the Sit&Go (12), tournaments (13) and lucky-hand (47)
    // filter pages and their option pages (33 to 45, 48 to 53). False for any other page.
    bool buildFilterPage();
    // The money types the money-type pages offer, from the currency cache in its order: not '_'
    // or 'T', active, real money only for players outside the mobile application and other
    // money only for 'P', and allowing table (cash pages) or tournament creation.
    std::vector<std::int32_t> filterMoneyTypes(bool forTables) const;
    // Texts of option values: a game type (the menu's skin text, else the converter's), a
    // pot-type option 1 to 3, a stake or buy-in class, a Sit&Go type and a scheduled type (both
    // empty without a skin text), the tournament speed shown for a stored bound (empty when
    // none of the speeds reaches it).
    zad::base::CStringUtf8 gameTypeText(std::int32_t gameType);
    zad::base::CStringUtf8 potTypeOptionText(std::int32_t option, bool chinese);
    zad::base::CStringUtf8 stakeClassText(std::int32_t stakeClass);
    zad::base::CStringUtf8 sngTypeText(std::int32_t sngType);
    zad::base::CStringUtf8 scheduledTypeText(std::int32_t scheduledType);
    zad::base::CStringUtf8 tournamentSpeedText(std::uint32_t stored);
    // The level-time bounds the tournament speed pages offer: 180, 300, 480, 720, 900, -1.
    static const std::vector<std::uint32_t>& tournamentSpeeds();

    // One entry of the stakes page (24): the cash tables of one stake and size, the special
    // entry (stake 0, no size) gathering the tables without stakes.
    struct StakeEntry
    {
        std::int64_t stake = 0;
        std::uint32_t seats = 0;
        std::uint32_t players = 0;
    };
    // The stakes page's entries from the tables cache: the current cash game type's tables of the
    // cash filter's money type (and its first pot type when it has one).
    std::vector<StakeEntry> stakeEntries() const;
    // The page's money types, rebuilt with the page and when the currency list arrives.
    std::vector<std::int32_t> moneyTypes;

    // What the switch rows read: the table's holder given at creation, else the application's
    // options; null without either.
    Poker::gui::CGameOptionsHolder* effectiveOptionsHolder() const;
    // The account page: at once while logged in, else after a login that the menu starts.
    void openAccount();
    // The hands-history page from the games page's row, logging in first when needed.
    void openHandsHistory(std::int32_t row, bool animated);

    // ITouchedListViewEvents: only the panel's own list is answered.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* source) override;
    void fillCell(Poker::scl::ITouchedListView* source, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* source, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    // IButtonEvents: the show button does nothing here.
    void onClick(Poker::scl::IButton* button) override;

    MenuPage page;
    Poker::scl::CViewStackController* viewStack = nullptr;
    Poker::scl::IWindow* contentArea = nullptr;
    Poker::gui::CGameOptionsHolder* optionsHolder = nullptr;
    zad::base::CStringUtf8 nodeOverride;
    // The row whose sub-panel is shown; -1 none.
    std::int32_t keptRow = -1;
    std::int32_t bannerTimerId = kBannerTimerId;

    // The controls, owned; their windows come with the skin. The second button is not set up.
    std::unique_ptr<Poker::scl::IStatic> infoBar;
    std::unique_ptr<Poker::scl::IStatic> infoLabel;
    std::unique_ptr<Poker::scl::IButton> showButton;
    std::unique_ptr<Poker::scl::IBanner> banner;
    std::unique_ptr<Poker::scl::ITouchedListView> list;
    std::unique_ptr<Poker::scl::IButton> secondButton;

    Poker::scl::CImage disclosureImage;
    // Column 0: row 0 unchecked, row 1 checked.
    Poker::scl::CImageList checkImages;
    Poker::scl::CImage ellipsesImage;
    Poker::scl::CImage separatorImage;
    Poker::scl::CImage markedImage;

    std::vector<CMainMenuRow> rows;

protected:
    // The back end's dialog (the panel object itself).
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    Poker::scl::IWindow& window();

    // The rows of the current page, `rows` empty on entry. The page builders come with their
    // pages; until then every page of the catalogue has no rows.
    virtual void buildPageRows();

    // What the back end's slots run.
    void createControls(std::int32_t kind);
    // After the back end's initialisation: the requests of the money-type pages.
    virtual void initMenu();
    void reportInitError(const std::exception& error);
    void setupMenuControls();
    void updateMenuCaption();
    // False when the menu went away during the handling.
    bool handleMenuNotification(const Poker::cdm::CNotification& notification);
    bool handleMenuTimer(Poker::scl::CTimer* timer);
    void menuShown(bool show);
    void closeMenu();
    void destroyMenu();

private:
    // The texts of the pages' rows: a key's skin text, and its label (no trailing "...", no
    // mnemonic marker).
    zad::base::CStringUtf8 text(const char* key);
    zad::base::CStringUtf8 label(const char* key);
    // The row kinds of the pages.
    void addPageRow(const char* key, MenuPage target, bool alwaysAnimated);
    void addDialogRow(const char* key, std::function<void()> action, const char* name = "", bool deferred = true);
    void addPanelRow(const char* key, std::function<void(std::int32_t row, bool animated)> tap);
    void addSeparatorRow();
    void addLogoutRow(const char* key);
    void addGameRulesRow();
    void addSkinRow(const char* key, const char* name, bool cards);
    // The cell of a separator row whose picture the skin lacks: a line across the middle of the
    // cell's background.
    Poker::scl::CImage separatorLine() const;
    // The skin panels of the settings page; null when none is made.
    Poker::gui::IPokerPanel* makeSkinPanel(bool manager, bool cards, bool withStack);
    void showSkinPanel(bool manager, bool cards, std::int32_t row, bool animated);
    // The dialogs of the account page.
    void runAccountDialog(std::int32_t dialogKind);
    void runAccountWebDialog(std::int32_t dialogKind);
    void runAvatarManager();
    void showAboutBox();
    void showTwoFactorPanel(std::int32_t row, bool animated);
    Poker::scl::IForm* menuForm();

    // The option row of a value: its text, tick and tap.
    void addOptionRow(std::int32_t value, zad::base::CStringUtf8 text, std::function<bool()> selected,
                      std::function<void()> tap);
    // After a change of the current cash filter.
    void cashFilterChanged();
    // After a change of a Sit&Go, tournament or lucky-hand filter: active flag, save, refresh,
    // notification 65.
    void tournamentFilterChanged(Poker::utils::TTFilter& model);
    // The rows of the filter pages.
    void addNavigationRow(const zad::base::CStringUtf8& leftKey, std::function<zad::base::CStringUtf8()> rightText,
                          MenuPage target, const zad::base::CStringUtf8& titleKey);
    void addSwitchRow(const char* key, std::function<bool()> isOn, std::function<void()> flip,
                      std::function<void()> changed);
    void buildCashFilterPage();
    void buildCashOptionPage();
    void buildGameTypeLimitRows();
    void buildStakeLevelRows();
    void buildStakeEntryRows();
    void buildGroupActivityRows();
    void buildTableDescriptionRows();
    void buildTournamentFilterPage();
    void buildTournamentOptionPage();
    // Toggles the game type on the scratch set and moves the lobby to the result.
    void selectCashGameType(std::int32_t gameType);
    void post(std::int32_t type);

    Poker::cdm::CClientDataModel* m_model;
    Poker::cc::INotificationFeed* m_pump;
    bool m_setUp = false;
    // Owned; the pending one is not yet the stack's.
    Poker::gui::IPokerPanel* m_pending = nullptr;
    Poker::gui::IPokerPanel* m_shown = nullptr;
    // The shown sub-panel's window object: gone once its window is.
    QPointer<QObject> m_shownWindow;
};

// The menu on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CMainMenuPanelImpl : public B, public IMainMenuPanel
{
public:
    CMainMenuPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, MenuPage page,
                       Poker::gui::CGameOptionsHolder* options, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), IMainMenuPanel(model, pump, page, options, node)
    {
        createControls(B::kind());
    }
    ~CMainMenuPanelImpl() override
    {
        zad::base::callGuarded("IMainMenuPanel::~IMainMenuPanel", [&] {
            closeMenu();
            if (B::isValid())
                B::destroyWindow();
            destroyMenu();
        });
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return skinNode(); }
    void initDialog() override
    {
        try
        {
            B::initDialog();
            initMenu();
        }
        catch (const std::exception& error)
        {
            zad::base::callGuarded("IMainMenuPanel::initDialog", [&] { reportInitError(error); });
        }
    }
    void setupControls() override
    {
        B::setupControls();
        setupMenuControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("IMainMenuPanel::updateCaption", [&] { updateMenuCaption(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        bool handled = false;
        zad::base::callGuarded("IMainMenuPanel::onTimer", [&] { handled = handleMenuTimer(timer); });
        if (!handled)
            B::onTimer(timer);
    }
    void showWindow(bool show) override
    {
        B::showWindow(show);
        zad::base::callGuarded("IMainMenuPanel::showWindow", [&] { menuShown(show); });
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("IMainMenuPanel::onClose", [&] { closeMenu(); });
        B::onClose(result);
    }

    using IMainMenuPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        bool alive = true;
        zad::base::callGuarded("IMainMenuPanel::dispatchNotification",
                               [&] { alive = handleMenuNotification(notification); });
        if (alive && B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
