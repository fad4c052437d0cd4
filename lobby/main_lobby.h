#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "gui/banner_container.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/rating_images.h"
#include "gui/v_layout.h"
#include "lobby/lobby_modes.h"
#include "lobby/main_lobby_records.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button_group.h"
#include "scl/check_box.h"
#include "scl/edit.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "scl/menu_events.h"
#include "scl/image.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/status_bar.h"
#include "scl/web/widget_banner.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_menu.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_static.h"
#include "utils/indexed_table_list.h"
#include "utils/indexed_tournament_list.h"
#include "utils/skinned/code_icons_map.h"
#include "utils/skinned/table_player_rows.h"

class QWidget;

namespace Poker::cc
{
class CCountryIcons;
}

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::utils
{
class TTFilter;
}

namespace Poker
{
class CGrantTicketInfo;
}

namespace Poker::cdm
{
class CCurrencyExchangeRateInfoEx;
}

namespace Poker::forms
{
class CToggledControlsBarPanel;
class CLobbyBinder;
class ITablePreviewContainerPanel;
}

namespace Poker::forms
{

// The desktop client's main window: the lobby with its table and tournament lists, tab rows,
// filters, player information, banners, chat and side panels, on Qt Widgets only. The program
// builds exactly one as a local object of its main function (runMainLobby), creates its window,
// runs the event loop and destroys it afterwards. Its layout comes from the skin node
// "/mainlobby"; every control is a member held by value that gets a window only when the set-up
// binds it to a skin node, so a control the skin does not describe stays windowless. Dialogs the
// lobby opens register in its own dialogs holder. GUI thread only.
//
// Members are grouped and named the way the skin names the controls (m_chk check boxes, m_btn
// buttons, m_lbl texts, m_st pictures, m_grid lists, m_grp layout groups, m_idx game-type group
// indexes, m_clr colour words).
class CMainLobby : public Poker::gui::CWidgetPokerDialog,
                   public Poker::gui::CPokerDialogsHolder,
                   public Poker::gui::CBannerContainer,
                   public Poker::scl::IButtonEvents,
                   public Poker::scl::ICheckBoxEvents,
                   public Poker::scl::IGridEvents,
                   public Poker::scl::IEditEvents,
                   public Poker::scl::IRichEditEvents,
                   public Poker::scl::IBannerEvents,
                   public Poker::scl::IStaticEvents
{
public:
    static constexpr const char* kSkinNode = "/mainlobby";
    // The keys of the game-type tab bar's toggled bars, entered empty at construction.
    static constexpr std::array<std::int32_t, 5> kGameTypeBarKeys = {-1, 1, 4, 12, 23};

    // Windowless: no control bound, no timer, the notification sink not subscribed, the lobby in
    // no dialogs holder; only the live-dialog set knows it. Asks the installed panel makers for
    // its side panels (lobby_panel_factories.h); an exception of one unwinds what was built. The
    // model and the pump outlive the lobby.
    CMainLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    // Releases what the lobby owns outright (its side panels, game-type tab items, controls); the
    // panels made through the dialog framework were destroyed when the lobby closed. Clears the
    // application object's main dialog while it still names the lobby.
    ~CMainLobby() override;
    CMainLobby(const CMainLobby&) = delete;
    CMainLobby& operator=(const CMainLobby&) = delete;

    // Closing the window tears the lobby down (closeForm, main_lobby_window_events.cpp).
    void onClose(std::int32_t result) override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kSkinNode; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    // The casino games page's category callback: selects, among the casino category tabs, the
    // first whose tag value (the text before the first "|", "all" read as "-1") equals the
    // categories, read the same way. Nothing when no tab has it.
    void selectCasinoCategory(const zad::base::CStringUtf8& categories);
    // ---- The casino lobby (main_lobby_casino.cpp) ----
    // The casino category tabs: ids from kFirstCasinoCategoryId, at most kMaxCasinoCategoryTabs,
    // one per category the application object holds, each placed from
    // "/casino_category_tabs/tab<n>" (1, 2, ...); tag "alias|name". Remade when the categories
    // change, or always with `force` (a set-up).
    static constexpr std::int32_t kFirstCasinoCategoryId = 12950;
    static constexpr std::int32_t kMaxCasinoCategoryTabs = 16;
    void rebuildCasinoCategoryTabs(bool force);
    // A category tab picked: selected, its category handed to the casino games page.
    void pickCasinoCategory(Poker::scl::IButton* button);
    // Shows or hides the category tabs and the casino games page (raised over the list area).
    void showCasinoLobby(bool show);
    // Asks the data model for the list of the shown view (the list refresh and the Spin&Go
    // panel's request). Nothing while no view is shown.
    virtual void requestShownList(bool tables, bool details);

    // Binds every control of the lobby to the current skin's "/mainlobby" node, at the dialog's
    // initialisation and again at each skin reload (main_lobby_setup.cpp). The stretches run in
    // a fixed order; a node that an unguarded binding needs ends the run with the skin reader's
    // error, the controls bound so far keeping their windows.
    void setupControls() override;

    // IButtonEvents, ICheckBoxEvents: the lobby's controls report here once the set-up binds them.
    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // IStaticEvents: the clickable player-information statics.
    void onClick(Poker::scl::IStatic* label) override;
    // IGridEvents: the lists show the rows of the lobby's list data (main_lobby_grids.cpp). Every
    // callback looks at the grid's kind first; a row outside the view gives the defaults (no
    // text, nothing done), so server data never makes a callback throw.
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    zad::base::CStringUtf8 getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                          const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    // An empty view sorts the records themselves.
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    // Only the "control" column of the lists with shared row buttons takes clicks.
    void onCellClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                     const Poker::scl::CPoint& pointInCell) override;
    // Posted as a click of the go-to (or tournament-lobby) button, never run inside the grid.
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    void onRefreshBegin(Poker::scl::CGrid& grid) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    bool wantsMouseTracking(Poker::scl::CGrid& grid) override;
    // Names, labels and texts of the rows come from the server and show as they stand; only the
    // row buttons' text of the "control" column is markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    // ---- Lobby modes (main_lobby_modes.cpp) ----
    // The poker lobby is shown while the lobby-type group is empty or its first slot (poker) is
    // selected; the promo lobby while the poker lobby is not and the sixth slot (promo) is.
    bool isPokerLobbyShown() const;
    bool isPromoLobbyShown() const;
    // The casino lobby: the second slot (casino) selected.
    bool isCasinoLobbyShown() const;
    // The sports-book lobby: the third slot (sports book) selected.
    bool isSportsBookLobbyShown() const;
    // The mode the tab selections give now (the tournaments tab with "sng" chosen is Sit&Go).
    std::int32_t computeLobbyMode() const;
    std::int32_t lobbyMode() const { return m_currentView; }
    bool isCashMode(std::int32_t mode) const { return isCashModeKind(mode, isPokerLobbyShown()); }
    bool isTournamentMode(std::int32_t mode) const { return isTournamentModeKind(mode, isPokerLobbyShown()); }
    bool isListMode(std::int32_t mode) const { return isListModeKind(mode, isPokerLobbyShown()); }
    bool isListMode() const { return isListMode(m_currentView); }
    // The mode equals the position while the poker lobby is shown.
    bool isModeAt(std::int32_t mode, std::int32_t position) const
    {
        return isPokerLobbyShown() && mode == position;
    }
    bool isChineseOpenFaceMode(std::int32_t mode) const
    {
        return isPokerLobbyShown() && mode >= LobbyMode::FirstOpenFace && mode <= LobbyMode::LastOpenFace;
    }
    // Cumulative: Sit&Go holds for every tournament mode above 35, Spin&Go above 36 and so on;
    // callers test the highest first.
    bool isSitAndGoMode(std::int32_t mode) const { return mode > LobbyMode::Tournaments && isTournamentMode(mode); }
    bool isSpinAndGoMode(std::int32_t mode) const { return mode > LobbyMode::SitAndGo && isTournamentMode(mode); }
    bool isMyTournamentsMode(std::int32_t mode) const
    {
        return mode > LobbyMode::SpinAndGo && isTournamentMode(mode);
    }
    bool isLuckyHandMode(std::int32_t mode) const
    {
        return mode > LobbyMode::MyTournaments && isTournamentMode(mode);
    }
    // The grid of the mode's list (a grid the skin did not bind may be answered).
    Poker::scl::CGrid& gridForMode(std::int32_t mode);
    // The filter model of the mode with the lobby's tabs and boxes written into it; null while
    // the poker lobby is not shown, without a mode and for the promo and rewards modes
    // (main_lobby_lists.cpp).
    Poker::utils::TTFilter* filterForMode(std::int32_t mode);
    // The banner type of the current mode ("cash", "mtt", "sng" ...); empty without a mode.
    zad::base::CStringUtf8 bannerTypeForMode() const;
    // Recomputes the mode from the tabs and rebuilds the window around it. Entering a mode
    // empties the lists and details, stops timers 2000 and 2001, asks for the new list and
    // starts 2001; re-applying the same mode keeps the lists and timers.
    void switchLobbyMode();

    // ---- Lists (main_lobby_lists.cpp) ----
    // Fills the table list from the tables cache (game type `gameType`, 0 for all) and trims it
    // to the current mode, then filters and sorts it.
    void fillTablesList(std::int32_t gameType);
    void resetTabCounts(std::int32_t gameType);
    void removeTablesOfGameType(std::int32_t gameType);
    // Shares the money-type choice of `filter` with the other cash-table filters: each that
    // differs takes it and is saved; 64 is posted when a shown panel edits one of them.
    void propagateMoneyTypeFilter(Poker::utils::TTFilter* filter);
    void refreshTournamentDetails(bool resort);

    // The fourteen player-information statics whose clicks reach the lobby, in declaration order.
    std::vector<Poker::scl::CWidgetStatic*> playerInfoStatics();
    // Every tab button of the lobby's tab rows, and every other button, in declaration order.
    std::vector<const Poker::scl::CWidgetButton*> tabButtons() const;
    std::vector<const Poker::scl::CWidgetButton*> plainButtons() const;

    // CPokerDialogsHolder: a row panel that closes by itself leaves its map and is deleted by a
    // deferred call once the event that closed it is handled.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

protected:
    // The layout's pass is done; the controls tagged to follow it move by the shift.
    virtual void onLayoutDone(Poker::gui::CVLayout& layout, std::int32_t shift);

    // ---- Panels the lobby makes (main_lobby_panels.cpp) ----
    // Each factory answers a new panel for createPanel, or null: null when its maker is not
    // installed (lobby_panel_factories.h) and, for the checked ones, when the skin lacks the
    // panel's own node (the panel is deleted). Node paths are the lobby's node followed by the
    // panel's element.
    Poker::gui::IPokerPanel* makeJackpotContainerPanel();        // checked
    Poker::gui::IPokerPanel* makeCustomTextMessagePanel(const zad::base::CStringUtf8& tag,
                                                        std::int32_t messageKind);  // checked
    Poker::gui::IPokerPanel* makeCashierButtonPanel();           // checked
    Poker::gui::IPokerPanel* makeLanguageButtonPanel();          // checked
    Poker::gui::IPokerPanel* makeInfoButtonPanel();
    Poker::gui::IPokerPanel* makeMoreMenuPanel();
    Poker::gui::IPokerPanel* makeWalletPanel();
    // `node` below the lobby's ("/gametype_banner[type=3]").
    Poker::gui::IPokerPanel* makeGameTypeBannerPanel(const zad::base::CStringUtf8& node);
    Poker::gui::IPokerPanel* makeTablePreviewContainer();
    // The row buttons shared by every row of the lists of a kind (no holder, id 0) and those of
    // one row (the lobby's holder); their row selection acts on `grid`.
    Poker::gui::IPokerPanel* makeTablesListBuiltInPanel(Poker::scl::CGrid& grid);
    Poker::gui::IPokerPanel* makeTableRowPanel(std::uint32_t tableId, Poker::scl::CGrid& grid);
    Poker::gui::IPokerPanel* makeTournamentsListBuiltInPanel(Poker::scl::CGrid& grid);
    Poker::gui::IPokerPanel* makeTournamentRowPanel(std::uint32_t tournamentId, Poker::scl::CGrid& grid);
    // A factory that takes the ready panel out of the slot and answers it.
    static PanelFactory handOver(Poker::gui::IPokerPanel*& slot);

    // The "control" column actions of the table and tournament lists: the shared row panel of
    // the kind is made, unless the run made it already, for the list that asks first.
    void ensureTablesListBuiltInPanel(Poker::scl::CGrid& grid);
    void ensureTournamentsListBuiltInPanel(Poker::scl::CGrid& grid);

    // A row panel acts on its table or tournament: the row showing it is selected in `grid`
    // (the grid reports nothing) and onSelChange told. An id not listed, or the row already
    // selected, changes nothing.
    void selectTableRow(Poker::scl::CGrid& grid, std::uint32_t tableId);
    void selectTournamentRow(Poker::scl::CGrid& grid, std::uint32_t tournamentId);
    // A filter bar changed its model: the use-filter box follows it, the cash filters share its
    // money type, and the list is shown again.
    virtual void onFilterEdited(Poker::utils::TTFilter* filter);

    // ---- Mode switch helpers (main_lobby_modes.cpp) ----
    // Shows the mode's filter panel and hides the other five.
    void showFilterPanelForMode(std::int32_t mode);
    void updateGameTypeBanner(bool scaled);
    // Tells the game-type banner the room's jackpot, when one is known.
    void pushJackpotToBanner();
    void requestListForMode(bool onlyWhenConnected, bool withPlayNowChildTables);
    void startListRefreshTimer();
    // Fills the game-type group with its 56 member buttons in position order (once) and
    // remembers the special positions.
    void fillGameTypeGroup();
    // The labels and filter controls of a mode's kind.
    void showModeLabels(std::int32_t mode);
    // The comment's caption beside the tournament lists, shown only while "/comment" says something.
    void showCommentCaption(bool tournament);
    // Whether the tournament details panel draws its own name and line labels (it has no list):
    // the selected table's labels, which share that place, then stay hidden in tournament mode.
    bool tournamentDetailsDrawOwnLabels();
    // Hands the mode's filter and game types to its panel and the use-filter box.
    void applyModeFilterPanel(std::int32_t mode);
    // What the tab counts and the list refresh do (their own part of the lobby); here the
    // hooks the list population calls.
    virtual void countTableForTabs(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle& style);
    virtual void updateGameTypeTabCounts();
    // Filters the shown list again with its mode's filter model and sorts it.
    virtual void refreshList();
    // Shown lists that the tab captions count (the skin defines "dlg.mainlobby.btn-gt.count").
    bool tabCountsShown();
    // The grid's kind by its control id.
    LobbyGridKind gridKind(const Poker::scl::CGrid& grid) const;
    // The shared row buttons' cell point: the cursor relative to the cell, (-1, -1) outside.
    Poker::scl::CPoint controlCellPoint(Poker::scl::CGrid& grid, std::int32_t row);
    // The grids of each kind, in their fixed order.
    std::vector<Poker::scl::CGrid*> tableGrids();
    std::vector<Poker::scl::CGrid*> tournamentGrids();
    // A combined filter bar folded or unfolded: the layout takes the rectangles again and lays
    // the rows out.
    void onFilterPanelSizeChanged();
    // Close (when the window is there) and delete every row panel; the map is emptied first, so
    // the panels' own unregistration finds nothing to dispose of again.
    void destroyTableRowPanels();
    void destroyTournamentRowPanels();
    // Forgets the take-seat buttons; the buttons are not touched.
    void clearTakeSeatButtons() { m_takeSeatButtons.clear(); }

    // ---- Filter panels and placement (main_lobby_filter_panels.cpp) ----
    // Replaces the panel of one filter slot: the combined variant when it is made and the skin
    // has its node, else the plain one under the same test, else none. A bar lying inside the
    // filter background becomes its child.
    void rebuildFilterPanel(Poker::gui::IPokerPanel*& slot, const PanelFactory& combined, const PanelFactory& plain);
    // Shows or hides a filter panel and keeps the layout's filter row in step: a row is made
    // above the tables list for a shown panel, and removed with its last entry.
    void showFilterPanel(Poker::gui::IPokerPanel* panel, bool show);
    // Deletes a slot's panel after taking its window out of the filter row, which would otherwise
    // keep a pointer to a window that is gone.
    void dropFilterPanel(Poker::gui::IPokerPanel*& slot);
    // Takes the window out of the filter row; the row goes with its last entry.
    void leaveFilterRow(const Poker::scl::IWindow* window);
    // Places a side panel from its node below the menu bar. A skin error closes the panel with
    // -1 and goes no further; any other error closes it, relays the lobby out when
    // `relayoutAfter` and goes on to the caller.
    void placeSidePanel(Poker::gui::IPokerPanel* panel, bool relayoutAfter);
    // Places an embedded panel again from its node. A skin error leaves it where it was; any
    // other error relays the lobby out when `relayoutAfter` and goes on to the caller.
    void placePanel(Poker::gui::IPokerPanel* panel, bool relayoutAfter);
    // Moves ("T") or resizes ("H") a control outside the layout by `shiftAmount`, as its tag asks.
    void shiftTaggedControl(Poker::scl::IWindow* window, std::int32_t shiftAmount);

    // The stretches of the set-up in the order it runs them. The first steps answer whether the
    // run is a repeated one (the layout already held a group).
    bool setupFirstSteps();
    void setupFilterRow();                  // main_lobby_setup_filters.cpp
    void setupLobbyLists();
    void setupStatistics();
    void setupTypeTabs();                   // main_lobby_setup_tabs.cpp
    void setupGroupActivityAndTopButtons();
    void setupLobbyTypeTabsAndPanels();
    void setupGameTypeTabBar();
    void setupPrivateTypeAndActionButtons();
    void setupPlayerInformation();
    void setupLastSteps(bool repeated);
    // Makes the six filter panels again in their slots.
    void createFilterPanels();

    // ---- Player area (main_lobby_player.cpp, main_lobby_player_info.cpp) ----
    // The stretches of the player area's set-up, in the order it runs them.
    void setupLoginButtons(const CLobbyBinder& bind);
    void setupPlayerDetails(const CLobbyBinder& bind);
    void setupMoneyLabels(const CLobbyBinder& bind);
    void setupMoneyControls(const CLobbyBinder& bind);
    void setupBalanceLines(const CLobbyBinder& bind);
    // The rating text colours of "/rating_colors", entry r-1 for rating r; none without the node.
    void loadRatingColors();
    // The money controls' amounts from the player's balances, and their visibility for the login
    // state (the preferred currency alone, with custom moneys, when the options say so).
    void updateMoneyControlValues();
    void updateMoneyControlsVisibility();
    // The player's own downloaded picture into `picture`; true when the default avatar stood in.
    bool loadOwnAvatar(Poker::scl::CImage& picture);
    // Scales, masks and marks (initials, country flag) the picture and shows it as the avatar.
    void setAvatarImage(const Poker::scl::CImage& picture, bool defaultUsed);
    // The logged-in part of the refresh; the balance lines of the filtered money type.
    void showLoggedInPlayer(Poker::cdm::CClientDataModel& model);
    void showLoggedOutPlayer();
    void updateFilteredBalances(Poker::cdm::CClientDataModel& model);
    void updateRatingDisplay(std::int32_t rating);

    // ---- Game-type tab bar and layout rows (main_lobby_game_tab_bar.cpp, main_lobby_layout_rows.cpp) ----
    // A line of the bar choice: the tab codes whose rows go into the bar of `key` (the closing 0
    // included; only the first entries are searched) and the codes that go in as further tabs.
    struct CGameTypeBarLine
    {
        std::vector<std::int32_t> mainCodes;
        std::vector<std::int32_t> moreCodes;
        std::int32_t key = 0;
    };
    // What the line a row belongs to gives it: codes, the bar (null when the lobby has none of
    // that key) and whether the bar showed its main tabs before the run (true when not known).
    struct CGameTypeBarChoice
    {
        std::vector<std::int32_t> mainCodes;
        std::vector<std::int32_t> moreCodes;
        CToggledControlsBarPanel* bar = nullptr;
        bool collapsed = true;
    };
    // Bar key to "the bar was collapsed", for one run of the set-up.
    using GameTypeBarStates = std::map<std::int32_t, bool>;
    // Creates, refreshes (remembers its state, forgets its controls) or destroys the bar of `key`
    // as the skin has the node below the lobby's (`always`: taken as present).
    void setupGameTypeBar(const zad::base::CStringUtf8& relativeNode, std::int32_t key, bool always,
                          GameTypeBarStates& states);
    // Whether the row whose smallest tab code is `smallestCode` belongs to `line`; only then is
    // `choice` written.
    bool chooseGameTypeBar(const CGameTypeBarLine& line, std::int32_t smallestCode, const GameTypeBarStates& states,
                           CGameTypeBarChoice& choice);
    // The bar of a key, null when there is none.
    CToggledControlsBarPanel* gameTypeBar(std::int32_t key);
    CGameTypeTabItem* findGameTypeItemById(std::int32_t id) const;
    bool isSelectedGameTypeTab(const Poker::scl::IWindow* button) const;
    // The tab's caption: its text, followed by the count of its position (or of the position of
    // the tab it stands for) when the skin asks for counts and that position is a cash mode other
    // than fast fold.
    zad::base::CStringUtf8 gameTypeTabCaption(const CGameTypeTabItem& item);
    // The nineteen groups of the lobby's rows below the tab rows, in their fixed order.
    void registerLayoutGroups();
    // Shows and hides the rows for the selected game-type tab (its control id) and the rows it
    // names, then lays the lobby out. No list, or an empty one, changes nothing.
    void applyGameTypeRows(std::int32_t selectedTabId, const std::vector<std::int32_t>* rows);

    // Set-up routines (main_lobby_setup_routines.cpp).
    // Finds the list's "control" column: none, nothing happens; the last column keeps its own
    // width (the header's last section stops stretching); then the action runs with the list.
    void setupControlColumn(Poker::scl::CGrid& grid, std::function<void(Poker::scl::CGrid&)> panelAction);
    // The colour word of an attribute of a node below the lobby's ("table-label/img", no leading
    // "/"); false, the colour untouched, when the node is missing or the attribute absent or empty.
    bool readLobbyColor(const zad::base::CStringUtf8& relativePath, const zad::base::CStringUtf8& attribute,
                        std::uint32_t& colour);
    // A tab bound only while the skin has its node ("/scheduled_type_tabs/all"): without it the
    // tab loses a window made under an earlier skin.
    void bindRemovableTab(std::int32_t id, const zad::base::CStringUtf8& relativePath, const char* textKey,
                          Poker::scl::IButton& button);
    // A fixed layout entry (no stretch, moves with the rows) for a button that has a window.
    static void appendFixedEntry(Poker::gui::CVLayoutItems& entries, Poker::scl::IButton& button);
    // The control's tag takes the "auto-adjust" attribute of its node (empty without one); "T"
    // in it moves the control with the layout's rows, "H" changes its height with them.
    void applyAutoAdjustTag(const zad::base::CStringUtf8& relativePath, Poker::scl::IWindow& control);

    // Values and headers.
    zad::base::CStringUtf8 m_oauthProviderName;
    Poker::scl::CWidgetMenu m_menuBar{true, zad::base::CStringUtf8()};
    Poker::scl::CWidgetStatic m_lblTableName{nullptr};
    Poker::scl::CWidgetStatic m_lblTableInfo{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentName{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentInfo{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentGtdInfo{nullptr};

    // Filter row and action buttons.
    Poker::scl::CWidgetCheckBox m_chkHideFull{this};
    Poker::scl::CWidgetCheckBox m_chkHideEmpty{this};
    Poker::scl::CWidgetCheckBox m_chkShowReg{this};
    Poker::scl::CWidgetCheckBox m_chkHidePlayMoney{this};
    Poker::scl::CWidgetCheckBox m_chkUseFilter{this};
    // The tables' filter was last made for the fast-fold list with its bar shown, which uses the
    // filter whatever the use-filter box says.
    bool m_tablesFilterForcedByFastFold = false;
    Poker::scl::CWidgetButton m_btnFilter{this, false, false};
    Poker::scl::CWidgetEdit m_edtNameFilter{this, false};
    Poker::scl::CWidgetStatic m_stFilterBackground{nullptr};
    Poker::scl::CWidgetButton m_btnPlayMoney{this, false, false};
    Poker::scl::CWidgetButton m_btnCustMoney1{this, false, false};
    Poker::scl::CWidgetButton m_btnCreateTable{this, false, false};
    Poker::scl::CWidgetButton m_btnMyTournaments{this, false, false};
    Poker::scl::CWidgetButton m_btnSupport{this, false, false};

    // Statistics, connection state and clock.
    Poker::scl::CWidgetStatic m_lblTables{nullptr};
    Poker::scl::CWidgetStatic m_lblCapTables{nullptr};
    Poker::scl::CWidgetStatic m_lblTablesNonEmpty{nullptr};
    Poker::scl::CWidgetStatic m_lblCapTablesNonEmpty{nullptr};
    Poker::scl::CWidgetStatic m_lblOnline{nullptr};
    Poker::scl::CWidgetStatic m_lblCapOnline{nullptr};
    Poker::scl::CWidgetStatic m_lblSeated{nullptr};
    Poker::scl::CWidgetStatic m_lblCapSeated{nullptr};
    Poker::scl::CWidgetStatic m_lblCapTime{nullptr};
    Poker::scl::CWidgetStatic m_lblTime{nullptr};
    Poker::scl::CWidgetStatic m_lblSessions{nullptr};
    Poker::scl::CWidgetStatic m_lblCapSessions{nullptr};
    Poker::scl::CWidgetStatic m_stConnectionState{nullptr};

    // List captions.
    Poker::scl::CWidgetStatic m_lblTablesList{nullptr};
    Poker::scl::CWidgetStatic m_lblTableDetails{nullptr};
    Poker::scl::CWidgetStatic m_lblAnnouncements{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentsList{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentDetails{nullptr};
    Poker::scl::CWidgetStatic m_lblTournamentAnnouncements{nullptr};

    Poker::scl::CStatusBar m_statusBar;

    // Tab rows: the buttons of a row, then its group. The first button flag is set for them all.
    Poker::scl::CWidgetButton m_btnLobbyTypePoker{this, true, false};
    Poker::scl::CWidgetButton m_btnLobbyType2{this, true, false};
    Poker::scl::CWidgetButton m_btnLobbyType3{this, true, false};
    Poker::scl::CWidgetButton m_btnLobbyType4{this, true, false};
    Poker::scl::CWidgetButton m_btnLobbyType5{this, true, false};
    Poker::scl::CWidgetButton m_btnLobbyTypePromo{this, true, false};
    Poker::scl::CButtonGroup m_lobbyTypeTabs;

    Poker::scl::CWidgetButton m_btnPrivateTypeAll{this, true, false};
    Poker::scl::CWidgetButton m_btnPrivateTypePrivate{this, true, false};
    Poker::scl::CWidgetButton m_btnPrivateTypeFree{this, true, false};
    Poker::scl::CButtonGroup m_privateTypeTabs;

    Poker::scl::CWidgetButton m_btnGtAll{this, true, false};
    Poker::scl::CWidgetButton m_btnGtMixed{this, true, false};
    Poker::scl::CWidgetButton m_btnGtHoldem{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmahaFamily{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmaha{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmahaHl{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmaha5{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmaha5Hl{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmaha6{this, true, false};
    Poker::scl::CWidgetButton m_btnGtOmaha6Hl{this, true, false};
    Poker::scl::CWidgetButton m_btnGtCourchevel{this, true, false};
    Poker::scl::CWidgetButton m_btnGtStudFamily{this, true, false};
    Poker::scl::CWidgetButton m_btnGtStud7{this, true, false};
    Poker::scl::CWidgetButton m_btnGtStud7Hl{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRazz{this, true, false};
    Poker::scl::CWidgetButton m_btnGtDrawFamily{this, true, false};
    Poker::scl::CWidgetButton m_btnGt27td{this, true, false};
    Poker::scl::CWidgetButton m_btnGtBadugi{this, true, false};
    Poker::scl::CWidgetButton m_btnGtBadeucy{this, true, false};
    Poker::scl::CWidgetButton m_btnGtBadacey{this, true, false};
    Poker::scl::CWidgetButton m_btnGt7ADraw{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChinese{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseF{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseU{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseI{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseL{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseM{this, true, false};
    Poker::scl::CWidgetButton m_btnGtPineapple{this, true, false};
    Poker::scl::CWidgetButton m_btnGtSixPlus{this, true, false};
    Poker::scl::CWidgetButton m_btnGtShortDeck{this, true, false};
    Poker::scl::CWidgetButton m_btnGtTurkish{this, true, false};
    Poker::scl::CWidgetButton m_btnGtExtra40{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRapid{this, true, false};
    Poker::scl::CWidgetButton m_btnGtSitNGo{this, true, false};
    Poker::scl::CWidgetButton m_btnGtSpins{this, true, false};
    Poker::scl::CWidgetButton m_btnGtTourn{this, true, false};
    Poker::scl::CWidgetButton m_btnGtLuckyHand{this, true, false};
    Poker::scl::CWidgetButton m_btnGtExtra54{this, true, false};
    Poker::scl::CWidgetButton m_btnGtMyTourns{this, true, false};
    Poker::scl::CWidgetButton m_btnGtPromo{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRewards{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRummyPoints{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRummyDeals{this, true, false};
    Poker::scl::CWidgetButton m_btnGtRummyPool{this, true, false};
    Poker::scl::CWidgetButton m_btnOmahaMenu{this, true, false};
    Poker::scl::CWidgetButton m_btnGtExtra55{this, true, false};
    Poker::scl::CWidgetButton m_btnGtTelesina{this, true, false};
    Poker::scl::CWidgetButton m_btnGtTelesinaVela{this, true, false};
    Poker::scl::CWidgetButton m_btnGt7ATelesina{this, true, false};
    Poker::scl::CWidgetButton m_btnGt7ATelesinaVela{this, true, false};
    Poker::scl::CWidgetButton m_btnCashGamesMenu{this, true, false};
    Poker::scl::CWidgetButton m_btnGtExtra50{this, true, false};
    Poker::scl::CWidgetButton m_btnStudMenu{this, true, false};
    Poker::scl::CWidgetButton m_btnGtChineseFamily{this, true, false};
    Poker::scl::CWidgetButton m_btnLowballMenu{this, true, false};
    Poker::scl::CWidgetButton m_btnGtExtra53{this, true, false};
    Poker::scl::CButtonGroup m_gameTypeTabs;
    // The toggled controls bars of the game-type tab bar by key, made and destroyed through the
    // dialog framework.
    std::map<std::int32_t, Poker::gui::IPokerPanel*> m_gameTypeBars;
    std::vector<CWebButtonEntry> m_webButtons;

    Poker::scl::CWidgetButton m_btnMoneyTypePlay{this, true, false};
    Poker::scl::CWidgetButton m_btnMoneyTypeReal{this, true, false};
    Poker::scl::CWidgetButton m_btnMoneyTypeJqx{this, true, false};
    Poker::scl::CWidgetButton m_btnMoneyTypeAll{this, true, false};
    Poker::scl::CButtonGroup m_moneyTypeTabs;

    Poker::scl::CWidgetButton m_btnPotTypeFixed{this, true, false};
    Poker::scl::CWidgetButton m_btnPotTypePotLimit{this, true, false};
    Poker::scl::CWidgetButton m_btnPotTypeUnlimited{this, true, false};
    Poker::scl::CWidgetButton m_btnPotTypeAll{this, true, false};
    Poker::scl::CButtonGroup m_potTypeTabs;

    Poker::scl::CWidgetButton m_btnScheduledTypeAll{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeRegular{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeFreeroll{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeSatellite{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeSpecial{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeSng{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypeMultiFlightQualifying{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledTypePrivate{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledCompleted{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledRunning{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledInADay{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledInAHour{this, true, false};
    Poker::scl::CWidgetButton m_btnScheduledLateReg{this, true, false};
    Poker::scl::CButtonGroup m_scheduledTypeTabs;

    Poker::scl::CWidgetButton m_btnSngTypeAll{this, true, false};
    Poker::scl::CWidgetButton m_btnSngTypeSingleTable{this, true, false};
    Poker::scl::CWidgetButton m_btnSngTypeMultipleTables{this, true, false};
    Poker::scl::CWidgetButton m_btnSngTypeHeadsUp{this, true, false};
    Poker::scl::CWidgetButton m_btnSngTypeSatellite{this, true, false};
    Poker::scl::CWidgetButton m_btnSngTypeSpecial{this, true, false};
    Poker::scl::CButtonGroup m_sngTypeTabs;
    // The casino category buttons, owned, and their group; filled by the handlers.
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_casinoCategoryButtons;
    Poker::scl::CButtonGroup m_casinoCategoryTabs;

    Poker::scl::CWidgetButton m_btnSpecialTournTypeAll{this, true, false};
    Poker::scl::CWidgetButton m_btnSpecialTournTypeProDuel{this, true, false};
    Poker::scl::CWidgetButton m_btnSpecialTournTypeZorvic{this, true, false};
    Poker::scl::CButtonGroup m_specialTournTypeTabs;

    Poker::scl::CWidgetButton m_btnStakesAll{this, true, false};
    Poker::scl::CWidgetButton m_btnStakesHigh{this, true, false};
    Poker::scl::CWidgetButton m_btnStakesMedium{this, true, false};
    Poker::scl::CWidgetButton m_btnStakesLow{this, true, false};
    Poker::scl::CWidgetButton m_btnStakesMicro{this, true, false};
    Poker::scl::CButtonGroup m_stakesTabs;

    Poker::scl::CWidgetButton m_btnGroupActivityAll{this, true, false};
    Poker::scl::CWidgetButton m_btnGroupActivity1{this, true, false};
    Poker::scl::CWidgetButton m_btnGroupActivity2{this, true, false};
    Poker::scl::CWidgetButton m_btnGroupActivity3{this, true, false};
    Poker::scl::CWidgetButton m_btnGroupActivity4{this, true, false};
    Poker::scl::CButtonGroup m_groupActivityTabs;

    // Context, account and service buttons.
    Poker::scl::CWidgetButton m_btnGoto{this, false, false};
    Poker::scl::CWidgetButton m_btnGotoTournamentLobby{this, false, false};
    Poker::scl::CWidgetButton m_btnWaitList{this, false, false};
    Poker::scl::CWidgetButton m_btnRegisterForTournament{this, false, false};
    Poker::scl::CWidgetButton m_btnUnregisterFromTournament{this, false, false};
    Poker::scl::CWidgetButton m_btnReentryForTournament{this, false, false};
    Poker::scl::CWidgetButton m_btnMySpinTournament{this, false, false};
    Poker::scl::CWidgetButton m_btnSpinAndGoRules{this, false, false};
    Poker::scl::CWidgetButton m_btnCashier{this, false, false};
    Poker::scl::CWidgetButton m_btnLogin{this, false, false};
    Poker::scl::CWidgetButton m_btnOAuthLogin{this, false, false};
    Poker::scl::CWidgetButton m_btnLogout{this, false, false};
    Poker::scl::CWidgetButton m_btnSignUpOAuth{this, false, false};
    Poker::scl::CWidgetButton m_btnAfterLogin{this, false, false};
    Poker::scl::CWidgetButton m_btnSupportChat{this, false, false};
    Poker::scl::CWidgetButton m_btnChat{this, false, false};
    Poker::scl::CWidgetButton m_btnRefreshExternalBalance{this, false, false};
    Poker::scl::CWidgetButton m_btnBonusInfo{this, false, false};
    Poker::scl::CWidgetButton m_btnWebPromotions{this, false, false};

    // Banners and jackpot.
    Poker::scl::CWidgetBanner m_bannerInfo;
    Poker::scl::CWidgetBanner m_banner1;
    Poker::scl::CWidgetBanner m_banner2;
    Poker::scl::CWidgetBanner m_banner3;
    Poker::scl::CWidgetBanner m_banner4;
    Poker::scl::CWidgetStatic m_stJackpotBackground{nullptr};
    Poker::scl::CWidgetStatic m_lblJackpot{nullptr};

    // Player information.
    Poker::scl::CWidgetStatic m_stPlayerAvatar{nullptr};
    Poker::scl::CWidgetStatic m_stPlayerInfoImage{nullptr};
    Poker::scl::CImage m_imgPlayerInfoDefault;
    Poker::scl::CWidgetStatic m_stAvatarMask{nullptr};
    Poker::scl::CWidgetStatic m_lblRating{nullptr};
    Poker::scl::CWidgetStatic m_stRatingImage{nullptr};
    Poker::gui::CRatingImages m_ratingImages;
    Poker::scl::CWidgetStatic m_lblPlayerNick{nullptr};
    Poker::scl::CWidgetStatic m_lblLevel{nullptr};
    Poker::scl::CWidgetStatic m_lblPlayMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblRealMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblCustomMoney1{nullptr};
    Poker::scl::CWidgetStatic m_lblCustomMoney2{nullptr};
    Poker::scl::CWidgetStatic m_lblCapRating{nullptr};
    Poker::scl::CWidgetStatic m_lblCapLevel{nullptr};
    Poker::scl::CWidgetStatic m_stLevelImage{nullptr};
    Poker::scl::CWidgetStatic m_lblCapPlayMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblCapRealMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblCapCustomMoney1{nullptr};
    Poker::scl::CWidgetStatic m_lblCapCustomMoney2{nullptr};
    std::vector<std::unique_ptr<CMoneyControlItem>> m_moneyControls;
    Poker::scl::CWidgetStatic m_lblCapFilteredMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblFilteredMoney{nullptr};
    Poker::scl::CWidgetStatic m_lblCapBalanceTotal{nullptr};
    Poker::scl::CWidgetStatic m_lblBalanceTotal{nullptr};
    Poker::scl::CWidgetStatic m_lblCapBalanceInGame{nullptr};
    Poker::scl::CWidgetStatic m_lblBalanceInGame{nullptr};
    Poker::scl::CWidgetStatic m_lblCapBalanceAvailable{nullptr};
    Poker::scl::CWidgetStatic m_lblBalanceAvailable{nullptr};
    Poker::utils::CCodeIconsMap m_levelIcons;
    bool m_noMoneyControls = false;  // set by the set-up before any use
    Poker::scl::CWidgetStatic m_lblCapComment{nullptr};
    Poker::scl::CWidgetStatic m_lblComment{nullptr};

    // Chat and the selected tournament's area.
    Poker::scl::CWidgetRichEdit m_chatWindow{this};
    Poker::scl::CWidgetStatic m_stSelectedTournamentInfoBackground{nullptr};
    // A static without a receiver, so that a row of them can be one array.
    struct CPlainStatic : Poker::scl::CWidgetStatic
    {
        CPlainStatic() : Poker::scl::CWidgetStatic(nullptr) {}
    };
    static constexpr std::size_t kSelectedTournamentCaptions = 24;
    std::array<CPlainStatic, kSelectedTournamentCaptions> m_selectedTournamentCaptions;

    // Server state.
    Poker::scl::CWidgetStatic m_lblLobbyServerState{nullptr};
    Poker::scl::CWidgetStatic m_lblGameServerState{nullptr};
    Poker::scl::CWidgetStatic m_stLobbyServerGood{nullptr};
    Poker::scl::CWidgetStatic m_stLobbyServerBad{nullptr};
    Poker::scl::CWidgetStatic m_stLobbyServerUnknown{nullptr};
    Poker::scl::CWidgetStatic m_stGameServerGood{nullptr};
    Poker::scl::CWidgetStatic m_stGameServerBad{nullptr};
    Poker::scl::CWidgetStatic m_stGameServerUnknown{nullptr};

    // Lists.
    Poker::scl::CGrid m_gridGameTables{this};
    Poker::scl::CGrid m_gridChineseTables{this};
    Poker::scl::CGrid m_gridOpenFaceTables{this};
    Poker::scl::CGrid m_gridTableInfo{this};
    Poker::scl::CGrid m_gridTablesExtra{this};
    Poker::scl::CGrid m_gridPlayers{this};
    Poker::scl::CGrid m_gridAllTables{this};
    Poker::scl::CGrid m_gridMixedTables{this};
    Poker::scl::CGrid m_gridRummyTables{this};
    Poker::scl::CGrid m_gridTournaments{this};
    Poker::scl::CGrid m_gridSitAndGo{this};
    Poker::scl::CGrid m_gridSpinAndGo{this};
    Poker::scl::CGrid m_gridLuckyHand{this};
    Poker::scl::CGrid m_gridMyTournaments{this};

    // Top buttons.
    Poker::scl::CWidgetButton m_btnOffers{this, false, false};
    Poker::scl::CWidgetButton m_btnWallet{this, false, false};
    Poker::scl::CWidgetButton m_btnSettings{this, false, false};
    Poker::scl::CWidgetButton m_btnNotifications{this, false, false};
    Poker::scl::CWidgetButton m_btnMore{this, false, false};

    // The side panels the lobby owns outright, from the installed makers; null when a maker is
    // not installed. The Spin&Go panel asks for the shown list again through the lobby.
    std::unique_ptr<Poker::gui::IPokerPanel> m_spinAndGoPanel;
    std::unique_ptr<Poker::gui::IPokerPanel> m_promotionsPanel;
    std::unique_ptr<Poker::gui::IPokerPanel> m_rewardsPanel;
    std::unique_ptr<Poker::gui::IPokerPanel> m_casinoGamesPanel;
    std::unique_ptr<Poker::gui::IPokerPanel> m_sportsBookPanel;
    std::unique_ptr<Poker::gui::IPokerPanel> m_promoBannerPanel;

    // Panels made and destroyed through the dialog framework (createPanel, destroyPanel) by the
    // set-up and the handlers; never deleted by the destructor.
    static constexpr std::size_t kFilterPanelSlots = 6;  // tables, tournaments, Chinese, Sit&Go x2, rapid
    std::array<Poker::gui::IPokerPanel*, kFilterPanelSlots> m_filterPanels{};
    Poker::gui::IPokerPanel* m_cashierPanel = nullptr;
    Poker::gui::IPokerPanel* m_languageButtonPanel = nullptr;
    Poker::gui::IPokerPanel* m_infoButtonPanel = nullptr;
    Poker::gui::IPokerPanel* m_customTextMessagePanel = nullptr;
    Poker::gui::IPokerPanel* m_gameTypeBannerPanel = nullptr;
    zad::base::CStringUtf8 m_gameTypeBannerType;  // the banner node's type, "common" for the shared one
    // The room's jackpot in decimal as the last lobby statistics gave it; empty before any.
    zad::base::CStringUtf8 m_jackpotAmount;
    Poker::gui::IPokerPanel* m_selectedTournamentInfoPanel = nullptr;
    Poker::gui::IPokerPanel* m_walletPanel = nullptr;
    Poker::gui::IPokerPanel* m_moreMenuPanel = nullptr;
    Poker::gui::IPokerPanel* m_lobbyTypePanel = nullptr;
    Poker::gui::IPokerPanel* m_jackpotContainerPanel = nullptr;
    Poker::gui::IPokerPanel* m_tablePreviewContainer = nullptr;
    Poker::gui::IPokerPanel* m_tablesListBuiltInPanel = nullptr;
    Poker::gui::IPokerPanel* m_tournamentsListBuiltInPanel = nullptr;

    // Row panels and take-seat buttons; the handlers close and delete what these point to.
    std::unordered_map<std::uint32_t, Poker::gui::IPokerPanel*> m_tableRowPanels;
    std::unordered_map<std::uint32_t, Poker::gui::IPokerPanel*> m_tournamentRowPanels;
    bool m_hasTakeSeatButton = false;
    std::unordered_map<std::int32_t, Poker::scl::IButton*> m_takeSeatButtons{8};
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_takeSeatButtonsOwned;
    // A changed table waits for its deferred rebuild of the player list.
    bool m_playerListDirty = false;
    // The table list whose refresh is under way: the row the grid keeps by its number is taken
    // back to the selected table's row once the rows are read again (rowKeptByRefresh).
    Poker::scl::CGrid* m_refreshingTables = nullptr;
    // A refresh that no longer lists the selected table selects the row that took its place
    // (a closed table's) instead of clearing the selection.
    bool m_keepRowOfLostTable = false;

    // Layout.
    Poker::gui::CVLayout m_layout{
        [this](Poker::gui::CVLayout& layout, std::int32_t shift) { onLayoutDone(layout, shift); }};
    std::int32_t m_grpPotTypeTabs = 0;
    std::int32_t m_grpScheduledTypeTabs = 0;
    std::int32_t m_grpSngTypeTabs = 0;
    std::int32_t m_grpSpecialTournTypeTabs = 0;
    std::int32_t m_grpStakesTabs = 0;
    std::int32_t m_grpGroupActivityTabs = 0;
    std::int32_t m_grpFilterRow = 0;
    std::int32_t m_grpGameTablesList = 0;
    std::int32_t m_grpChineseTablesList = 0;
    std::int32_t m_grpOpenFaceTablesList = 0;
    std::int32_t m_grpAllTablesList = 0;
    std::int32_t m_grpMixedTablesList = 0;
    std::int32_t m_grpRummyTablesList = 0;
    std::int32_t m_grpRapidTablesList = 0;
    std::int32_t m_grpTournamentsList = 0;
    std::int32_t m_grpSitAndGoList = 0;
    std::int32_t m_grpSpinAndGoList = 0;
    std::int32_t m_grpMyTournamentsList = 0;
    std::int32_t m_grpSpinAndGoPanel = 0;
    std::int32_t m_grpTopTabRow = 0;
    std::int32_t m_grpCashTabRow = 0;
    std::int32_t m_grpPromoBanner = 0;
    // The promotions and rewards pages of the game-type tabs of those names.
    std::int32_t m_grpPromotionsPage = 0;
    std::int32_t m_grpRewardsPage = 0;
    // The sports-book page of the lobby-type tab of that name.
    std::int32_t m_grpSportsBookPage = 0;
    // Empty: it stands for the casino lobby, whose tabs and page keep their skin places.
    std::int32_t m_grpCasinoPanel = 0;
    std::vector<std::int32_t> m_layoutGroupIds;
    std::vector<std::unique_ptr<CGameTypeTabItem>> m_gameTypeItems;

    // List colours (colour words, 0 none).
    std::uint32_t m_clrActivatedItem = 0;
    std::uint32_t m_clrActivatedItemBg = 0;
    std::uint32_t m_clrHighStakesItem = 0;
    std::uint32_t m_clrHighStakesItemBg = 0;
    std::uint32_t m_clrUserTournamentItem = 0;
    std::uint32_t m_clrUserTournamentItemBg = 0;
    std::uint32_t m_clrStartDateShortPeriod = 0;
    std::uint32_t m_clrStartDateLateReg = 0;
    std::uint32_t m_clrStartDateNoLateReg = 0;

    // Selection, timers and working values.
    std::vector<Poker::CTournamentPrizeDistribution> m_prizeDistribution;
    // Table counts per game-type tab index, by game type (main_lobby_tab_counts.cpp).
    LobbyTabCounts m_tabCounts{8};
    std::int32_t m_timerSelectionRefresh = 2000;
    std::int32_t m_timerListRefresh = 2001;
    std::int32_t m_timerClock = 2002;
    std::int32_t m_timerLobbyStats = 2003;
    std::int32_t m_tablesListPeriod = 30000;        // ms, while a table view is shown
    std::int32_t m_tournamentsListPeriod = 600000;  // ms, while a tournament view is shown
    std::int32_t m_lobbyStatsPeriod = 30000;        // ms
    std::int32_t m_currentView = -1;                // a group index of m_gameTypeTabs; -1 none
    Poker::CTournamentInfoEx m_selectedTournament;
    bool m_listRefreshArmed = false;
    std::int32_t m_selectedTournamentId = 0;  // the row last handled, table or tournament; 0 none
    std::int32_t m_ticketRequestTournamentId = 0;
    std::int32_t m_ticketRequestContext = 0;
    std::int64_t m_shownLobbyAmount = 0;
    bool m_playMoneyHighlight = true;
    std::uint32_t m_playMoneyTextColor = 0;
    bool m_serverStateReady = false;
    bool m_cashierOnlyForAuthorized = false;
    bool m_showMoneyControlsUnauthorized = false;

    // List data and pictures.
    Poker::CIndexedTableList m_tableList;
    Poker::CIndexedTournamentList m_tournamentList;
    std::map<std::uint32_t, Poker::CTournamentInfoEx> m_tournamentDetails;
    std::vector<Poker::utils::CTablePlayerInfoEx> m_playerRows;
    std::vector<std::uint32_t> m_ratingColors;
    std::unique_ptr<Poker::cc::CCountryIcons> m_countryIcons;
    LabelStyle m_tableLabelStyle;
    LabelStyle m_tournamentLabelStyle;
    std::unordered_map<zad::base::CStringUtf8, Poker::scl::CImage> m_tableLabelImageCache;
    std::unordered_map<zad::base::CStringUtf8, Poker::scl::CImage> m_tournamentLabelImageCache;

    // Game-type tab indexes (group positions in m_gameTypeTabs), -1 until the set-up finds them.
    std::int32_t m_idxAll = -1;
    std::int32_t m_idxOmahaFamily = -1;
    std::int32_t m_idxOmahaMenu = -1;
    std::int32_t m_idxStudFamily = -1;
    std::int32_t m_idxStudMenu = -1;
    std::int32_t m_idxChineseFamily = -1;
    std::int32_t m_idxDrawFamily = -1;
    std::int32_t m_idxLowballMenu = -1;
    std::int32_t m_idxCashGamesMenu = -1;
    std::int32_t m_idxExtra50 = -1;
    std::int32_t m_idxExtra40 = -1;
    std::int32_t m_idxRapid = -1;
    std::int32_t m_idxPromo = -1;
    std::int32_t m_idxRewards = -1;
    std::int32_t m_idxMixed = -1;
    std::int32_t m_idxExtra53 = -1;
    std::int32_t m_idxExtra53Menu = -1;
    std::int32_t m_idxExtra54 = -1;
    std::int32_t m_idxExtra55 = -1;
    std::int32_t m_idxSpins = -1;

    // ---- Game-type selection (main_lobby_game_types.cpp) ----
public:
    // Selects the tab of `tabId` (a menu: the leaf it remembers), marks the menus above it, keeps
    // the menus' remembered leaves, folds or unfolds its bar at once, stores the leaf under
    // "Lobby/GameType" and shows the rows of the choice. An id of no tab removes the key and
    // selects the tab of `fallbackId`. Outside the poker lobby only the rows change.
    void selectGameTypeTab(std::int32_t tabId, std::int32_t fallbackId);
    void saveGameType(std::int32_t tabId);
    // The scheduled-tournament and Sit&Go kinds: the rows, the mode and the stored choice.
    void selectScheduledType(std::int32_t tabId);
    void selectSitAndGoType(std::int32_t tabId);
    // A game-type tab clicked; a click on the selected tab does nothing.
    void onGameTypeTabClick(std::int32_t tabId);

    // ---- List filter controls (main_lobby_filters.cpp) ----
    // IEditEvents: the name filter filters the list on every change.
    void onChange(Poker::scl::IEdit* edit) override;
    // The use-filter box ticked or unticked; without a criterion the mode's dialog opens instead.
    void applyUseFilter();
    // Runs the filter dialog of the current list mode (lobby_panel_factories.h) over the lobby.
    void showFilterDialog();

protected:
    // ---- Tab counts (main_lobby_tab_counts.cpp) ----
    // The position whose filter decides for the tab at `tabIndex`: the remembered leaf of a menu
    // when it is in the group, otherwise the tab itself.
    std::int32_t countingTabIndex(std::int32_t tabIndex) const;
    // Counts the table under `tabIndex` when the filter of `filterIndex` accepts it.
    void countTableUnderTab(std::int32_t tabIndex, std::int32_t filterIndex, const Poker::CTableInfo& table,
                            const Poker::utils::CSkinTextStyle& style);
    // Whether the table may be counted for the position (fast-fold tables only at fast fold).
    bool tableCountsForTab(const Poker::CTableInfo& table, std::int32_t position) const;
    // The sum of the position's counts, saturated.
    std::uint32_t tabCount(std::int32_t position) const;
    // Counts the cached tables again when the captions show counts.
    void recountTabs();

    // The filter of each position a pass counts with, asked once per pass.
    std::unordered_map<std::int32_t, Poker::utils::TTFilter*> m_countFilters;
    // ---- Notifications, selection summary, list repair and tournament list updates ----
    // (main_lobby_notifications.cpp, main_lobby_selection.cpp, main_lobby_tournament_updates.cpp,
    // main_lobby_list_repair.cpp)
public:
    // A grid's selection moved: the summary beside the lists follows it.
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    // Records the table or tournament at `row` of `grid` (negative: none) as the selected one,
    // writes its summary and arms the selection timer. The same table again changes nothing;
    // the same tournament again only when `force`. Other grids only expire the refresh clock.
    void applyListSelection(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t previousRow, bool force);
    // A table list re-sorted or read again keeps its selected row by number: the selection goes
    // to the row of the selected table instead, or none when the list no longer shows it. A row
    // the grid did not keep (a sort chosen in the header clears it) stays unselected.
    std::int32_t rowKeptByRefresh(Poker::scl::CGrid& grid, std::int32_t keptRow);
    // Refills the tournament list of a tournament mode from the tournaments cache, keeping the
    // selected tournament selected.
    void rebuildTournamentList();
    // Takes one tournament's fresh details into the list; the selected one shows its comment.
    void onTournamentInfoUpdated(const Poker::CTournamentInfoEx& info);
    // The summary lines of a selected table or tournament, in the current display currency.
    zad::base::CStringUtf8 tableStakesLine(const Poker::CTableInfo& table);
    zad::base::CStringUtf8 tournamentInfoLine(const Poker::CTournamentInfo& tournament);
    zad::base::CStringUtf8 tournamentGuaranteedLine(const Poker::CTournamentInfo& tournament);

protected:
    // The lobby's reactions by notification code, then the dialog's own while the window lives.
    // Runs inside the dialog's catching boundary: an exception ends that notification's handling.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;
    void onLobbyChat(const Poker::cdm::CNotification& notification);
    void onClientConfigured(const Poker::cdm::CNotification& notification);
    void onPlayerLoginChanged();
    void onLobbyCustomText(const Poker::cdm::CNotification& notification);
    // List repair on server events.
    void onConnectionLost(const Poker::cdm::CNotification& notification);
    void onLobbyTournamentInfo(const Poker::cdm::CNotification& notification);
    void onServerDown(const Poker::cdm::CNotification& notification);
    void onTableClosed(const Poker::cdm::CNotification& notification);
    void onPlayerTableChanged(const Poker::cdm::CNotification& notification);
    void onGrantTicketList(const Poker::cdm::CNotification& notification);
    void onRequestReply(const Poker::cdm::CNotification& notification);
    void onTablesList(const Poker::cdm::CNotification& notification);
    // The tournament the summary and the details belong to is the selected one; the lobby keeps
    // `m_selectedTournamentId` as the id of the row last handled, table or tournament.
    std::uint32_t selectedObjectId() const { return static_cast<std::uint32_t>(m_selectedTournamentId); }
    // Refreshes a grid that has a window (re-sorts and re-reads its rows).
    static void refreshGrid(Poker::scl::CGrid& grid);

    // Reactions that belong to other parts of the lobby (player area, tournament panel, menus,
    // registration); nothing until those parts fill them.
    virtual void updatePlayerInfo();
    virtual void reloadOwnAvatar();
    virtual void onTournamentPrizeDistribution(const Poker::cdm::CNotification& notification);
    // Refills the display-currency sub-menu: "none" and one item per display currency, the
    // data model's choice checked (main_lobby_menu_commands_options.cpp).
    virtual void rebuildDisplayCurrencyMenu();
    virtual void setupCountryFlags();
    virtual void registerEntries(const Poker::CTournamentInfoEx& tournament,
                                 const std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t entryCount,
                                 bool useRate, const Poker::cdm::CCurrencyExchangeRateInfoEx& rate);
public:
    // ---- Statistics, timers and connection states (main_lobby_statistics.cpp,
    // main_lobby_timers.cpp, main_lobby_connection_states.cpp) ----
    // The four lobby timers: 2002 shows the server's time of day (and advances the selected
    // tournament's count-downs), 2003 asks for the lobby state, 2000 asks for the selected row's
    // details, 2001 asks for the shown list again. Other ids go to the dialog's own handling.
    void onTimer(Poker::scl::CTimer* timer) override;
    // The dialog's start-up (the framework's, which runs the set-up), then the refresh intervals,
    // the clock started every second and shown at once, the country flags of the player list
    // and the connection states.
    void initDialog() override;
    // Stops the four timers, the clock first; the list refresh is no longer armed.
    void stopLobbyTimers();
    // The form's bars: the menu bar's height and, while it has a window, the status bar's.
    std::int32_t extraHeight() const override;
    // The list and statistics intervals from the mini-configuration (seconds, default 30, spread
    // at random by the configuration); starts 2003 when it is not there, restarts an armed 2001.
    void applyRefreshIntervals();
    // The room's figures from the data model's lobby state, as unsigned decimals; before the
    // client configuration the counts are emptied instead and the jackpot keeps its text.
    virtual void updateLobbyStatistics();
    void clearLobbyStatistics();
    // What a lobby state reply does here: the figures shown, then 2003 armed again.
    void onLobbyStateArrived();
    // Shows one of the six server-state pictures and hides the other two of its connection;
    // any other control (or none) hides the three game-server pictures.
    void showServerStateImage(const Poker::scl::IWindow* image);
    // The lobby and game server states in the status bar and the skin's state controls, from
    // the data model's records; `notification` is the connection notification that changed
    // them, or null (a mode switch). A connection that came back asks for the list again.
    void showConnectionStates(const Poker::cdm::CNotification* notification);
    // A game server's error (the text in "tag", its game types in the values): shown in the
    // status bar and a warning box only when it concerns the list on screen.
    void onGameServerError(const Poker::cdm::CNotification& notification);

protected:
    // The texts of one connection for a state: false for the states that change nothing
    // (2, above 6, below 0).
    bool showConnectionState(const char* item, const zad::base::CStringUtf8& label, std::int32_t state,
                             Poker::scl::CWidgetStatic& text, Poker::scl::CWidgetStatic& good,
                             Poker::scl::CWidgetStatic& bad, Poker::scl::CWidgetStatic& unknown);
    // Binds the two server-state texts and six pictures; the state controls count as present
    // once all eight are bound.
    void setupServerStateControls();
    // Puts the status bar with its "lobbyserver" and "gameserver" items under the main window,
    // once; a form that is not a main window has none.
    void setupStatusBar();
    // The selected tournament's panel and the selected table's player rows (their own part of
    // the lobby); here the hooks the timers call.
    virtual void updateTournamentInfoPanel();
    virtual void refreshPlayerList(bool reload);
    // Hides the table preview and its stakes line: a mode without a table list shows no table.
    void hideTablePreview();
    // The live preview container, or none.
    ITablePreviewContainerPanel* tablePreview();
    // The room changed the listed table: its rows are read again from the model once the event
    // loop's turn is over, once however many changes the turn brought. A refresh in between
    // takes the pending one along.
    void markPlayerListDirty();

public:
    // ---- Tab rows, top buttons and the button dispatch (main_lobby_tabs.cpp, main_lobby_buttons.cpp) ----
    // A lobby-type tab clicked: the poker lobby comes back with the game-type tab it showed
    // before, the promo lobby shows its banner; the choice is not stored.
    void selectLobbyType(std::int32_t tabId);
    // The custom-money button toggles its selected look, which the list filter reads.
    void toggleCustomMoneyFilter();
    // The application object's lobby chat window, made on first use.
    void showLobbyChat();
    // The wallet and more-menu pop-ups: shown when there is none, hidden when there is one. The
    // wallet needs a logged-in player.
    void toggleWalletPanel();
    void toggleMoreMenuPanel();
    // Asks the application object for the login dialog; nothing is done after it.
    void login();

protected:
    // The language button panel (when the client speaks more than one language) and the info
    // button panel, made anew from the skin.
    void setupLanguageAndInfoPanels();
    void bindButtonWithAlternativeText(std::int32_t id, const char* relativePath, std::uint32_t flags,
                                       const char* textKey, Poker::scl::IButton& button);
    // Before every click: the language and info pop-ups close, and the more-menu unless its own
    // button was clicked.
    void hidePopUps(std::int32_t clickedId);
    // A tab of a row whose choice is stored: the selected tab again does nothing; another is
    // selected, the lists filtered again and its control id stored under the key.
    void selectStoredTab(Poker::scl::CButtonGroup& group, std::int32_t tabId, const char* key);
    // Runs the action now when the player is logged in; otherwise asks for the login and keeps
    // the action to run once the login succeeds (a cancelled login keeps nothing).
    void runLoggedIn(std::function<void()> action);
    // The information box of a button with no action of its own.
    virtual void showButtonText(Poker::scl::IButton* button);
    // The "Not implemented yet!" warning of the notifications button.
    virtual void showNotImplemented();

    // Actions that belong to other parts of the lobby (opening the selected row, the wait list,
    // tournament registration, web pages, the dialogs the menus open too, logging out); nothing
    // until those parts fill them.
    virtual void openWebButtonPage(std::int32_t id);
    virtual void openSelected();
    virtual void toggleWaitList();
    virtual void togglePlayMoneyHighlight();
    virtual void registerForSelectedTournament();
    virtual void unregisterFromSelectedTournament();
    virtual void reenterSelectedTournament();
    virtual void createTable(std::int32_t context);
    virtual void openSpinAndGoRules();
    virtual void showMySpinTournaments();
    virtual void openOffers();
    virtual void showSettings();
    virtual void takeSeatFromList(const zad::base::CStringUtf8& tag);
    virtual void showOnlineSupport();
    virtual void showBonusesInfo();
    virtual void showWebPromotions();
    virtual void openCashier();
    virtual void logout();
    virtual void showMyTournaments();
    virtual void showSupport();
    // The OAuth dialog on its node ("/oauth-login" to sign in, "/create-new-oauth-account" to
    // make an account) with the skin's provider name.
    virtual void showOAuthDialog(const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& providerName,
                                 bool createAccount);

    // ---- Opening the selected row, the wait list and seats (main_lobby_open_rows.cpp) ----
    // Return (or the keypad's Enter) opens the selected row when the mode's grid has the focus and
    // is swallowed otherwise; Escape closes the pop-ups and, without language and info panels,
    // ends there. Held modifiers or an inactive lobby leave the key to the dialog.
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override;
    // The table in the mode grid's selected row; null without a list mode, a selection or a row.
    const Poker::CTableInfo* selectedTableRecord();
    // Leaves the table's wait list when the cache lists the logged-in player there, joins it
    // with the password otherwise.
    void joinOrLeaveWaitList(const Poker::CTableInfo& table, const zad::base::CStringUtf8& password);
    // Opens the cached table's window and takes the seat there when it is still free (255: no
    // seat). A table the cache no longer holds, or a window that did not open, ends it silently.
    void takeSeatAtTable(std::uint32_t tableId, std::uint32_t seatIndex);

    // ---- The selected table's players (main_lobby_table_players.cpp) ----
    // The player grid's cells and order, and its Take Seat buttons after a refresh.
    zad::base::CStringUtf8 playerCellText(std::int32_t row, const zad::base::CStringUtf8& column);
    zad::base::CStringUtf8 playerCellToolTip(std::int32_t row, const zad::base::CStringUtf8& column);
    void sortPlayerRows(const zad::base::CStringUtf8& column, bool ascending);
    void addTakeSeatButtons(Poker::scl::CGrid& grid);
    // The table's money type for the cash cells: the selected row's, else the cached table's.
    std::int32_t playerListMoneyType();
    bool isEmptySeatRow(std::int32_t row) const;

public:
    // ---- Row colours and fonts (main_lobby_open_rows_style.cpp) ----
    // IGridEvents: asked per cell while a list paints.
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    std::uint32_t getCellBackgroundColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                         std::uint32_t defaultColor) override;
    Poker::scl::CFontDescription getCellFont(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                             const Poker::scl::CFontDescription& defaultFont) override;
    // IGridEvents, row icons, labels and flags (main_lobby_row_icons.cpp): the pictures a cell
    // shows, by list kind and column: a table's or a tournament's icons in the "icons" column
    // (else beside the name), the label of a styled row in "style", a player's flag in
    // "country-flag". Made anew on every call; names the skin lacks draw nothing.
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    // Draws the row label into a "style" cell's "label" picture; other pictures stay as they are.
    void adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column,
                        Poker::scl::CGridCellData& icon) override;

protected:
    // A window of the table is registered (any entry of a fast-fold table).
    bool isTableWindowOpen(const Poker::CTableInfo& table);
    bool isRegisteredTournament(const Poker::CTournamentInfo& tournament);
    // No "style" column, and the whole row or, with an "icons" column, the "tournament" cell.
    bool tournamentStyleApplies(Poker::scl::CGrid& grid, std::int32_t column) const;
    // The row panels' own font for the "control" cells (null: the default font).
    const Poker::scl::CFontDescription* tableRowButtonFont();
    const Poker::scl::CFontDescription* tournamentRowButtonFont();

    // ---- Row icons, labels and flags (main_lobby_row_icons.cpp) ----
    // The speed class of a level time in seconds: 1 up to 180, 2 up to 300, 3 up to 480, 4 up to
    // 720, 5 up to 900, 6 above.
    static std::uint32_t speedClass(std::uint32_t levelSeconds);
    // Draws the style's label text on the label picture, recoloured to the style's background
    // (one recolouring per colour, kept in `cache`); false without a text or a picture.
    static bool renderRowLabel(const LabelStyle& label, const Poker::utils::CSkinTextStyle& style,
                               Poker::scl::CImage& image,
                               std::unordered_map<zad::base::CStringUtf8, Poker::scl::CImage>& cache);
    std::vector<Poker::scl::CGridCellData> tableIcons(const Poker::CTableInfo& table) const;
    std::vector<Poker::scl::CGridCellData> tournamentIcons(const Poker::CTournamentInfo& tournament);
    // The labels drawn so far, by list kind, colour and text: a repaint draws none again. Emptied
    // at each set-up and when it reaches its bound.
    std::unordered_map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>> m_drawnRowLabels;
public:
    // ---- Menu bar, menu commands and caption (main_lobby_menu.cpp, main_lobby_menu_caption.cpp) ----
    // Empties the menu bar and builds it again from the lobby's menu layout; the skin's menu
    // style and the main window's bar follow.
    void buildMenus();
    // The localisation key of a command id ("dlg.mainlobby.menu." and a word); empty for none.
    static zad::base::CStringUtf8 menuTextKey(std::int32_t id);
    // A command of the lobby's menus, its sub-menus or a direct call (no menu, a temporary item).
    void onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id) override;
    // The framework's caption, then at most one full pass per 500 ms: the window title, the
    // login and account buttons and the menu items' states.
    void updateCaption() override;
    const Poker::scl::IMenu& menuBar() const noexcept { return m_menuBar; }

protected:
    // The menu builder's three steps; they add to the menu the last appendTopMenu opened.
    void appendTopMenu(std::int32_t id);
    Poker::scl::IMenuItem* appendMenuItem(std::int32_t id);
    Poker::scl::IMenuItem* appendShortcutItem(std::int32_t id, const zad::base::CStringUtf8& keys,
                                              bool applicationWide);
    // A sub-menu of the current menu with one item per language, checked by `isChecked(code)`.
    void appendLanguageMenu(std::int32_t id, const char* titleKey, std::int32_t firstId,
                            const std::function<bool(const zad::base::CStringUtf8&)>& isChecked);
    // The enabled and checked states of the menu items from the client's state.
    void updateMenuStates(bool connected, bool online);
    // Puts the menu bar over the main window (the controls move down by its height).
    virtual void installMenuBar();
    // The caption pass's list-dependent steps (main_lobby_menu_caption_buttons.cpp): the go-to,
    // wait-list and registration buttons and the use-filter box for the list shown, the list
    // captions, the connection picture, the balance labels' pointing hand and the my-Spin&Go button.
    void updateContextButtons(bool connected, bool online);
    void updateTableListButtons(bool connected, bool online);
    void updateTournamentListButtons(bool online);
    void updateListCaption();
    void updateConnectionPicture();
    void updateBalanceCursors();
    void updateMySpinButton();
    // The lobby shows content without lists: the promo lobby, or the promo or rewards tab.
    bool isContentWithoutLists() const;
    // The filter model whose criteria the use-filter box offers for a view.
    Poker::utils::TTFilter& useFilterModelOfView(std::int32_t view) const;

    // ---- The menu commands' actions (main_lobby_menu_commands*.cpp) ----
    // The commands that run a dialog modally, open a web page or raise a window of its own.
    void runDialogCommand(std::int32_t id);
    // The lobby's own form, the owner of the dialogs its commands run.
    Poker::scl::IForm* lobbyForm();
    // Runs a dialog modally over the lobby's form and deletes it afterwards; 0 without one.
    std::int32_t runModalDialog(std::unique_ptr<Poker::scl::IForm> dialog);
    // Change password, address or e-mail: the request goes out only when the dialog confirmed.
    void runAccountChange(std::int32_t id);
    // Find tournament: the skin's window, else the plain dialog whose accepted id opens that
    // tournament's lobby.
    void findTournament();
    // Stores one option (the item's state after the player's click) and hands it to the
    // application object; ids that are not option commands do nothing.
    void applyOptionCommand(std::int32_t id, bool checked);
    // The application language of the language list's entry id - 41000, once the menu command
    // has returned; nothing when it is the language in use or no longer in the list.
    void applyApplicationLanguage(std::int32_t id);
    // The notification language of entry id - 42000: sent to the room only when it changes.
    void applyNotificationLanguage(std::int32_t id);
    // The system (40164) or info (40165) notification switch, sent to the room.
    void applyNotificationSwitch(std::int32_t id, bool checked);
    // The display currency of the bar's item with that id (40214 none, 43000 + i a currency).
    void selectDisplayCurrency(std::int32_t id);
    // The checked state of the bar's item of a command: its state after the player's click.
    bool menuItemChecked(std::int32_t id) const;

    // The lobby's dialog launchers that the menu commands and buttons lead to; `id` is the
    // command, used to run the launcher again after a login it asked for. Nothing until the
    // launchers' own part of the lobby fills them.
    virtual void showHandByNumber(std::int32_t id);
    virtual void showHandsHistory(std::int32_t id);
    virtual void findPlayer(std::int32_t id);
    virtual void showGameResults(std::int32_t id);
    virtual void showAvatarManager();
    virtual void showHandsHistoryOptions();
    virtual void showConnectionState();
    virtual void showQuickSeatingAndAutoRebuy();
    virtual void showRatesSlider();
    virtual void showResponsibleGaming();
    virtual void showAccountInformation();
    // The action of a command once its source is checked: closing, log in and out, the cashier,
    // table creation, my tournaments, support, settings, arranging the table windows and the
    // account and game-rules pages; other ids do nothing yet.
    virtual void runMenuCommand(std::int32_t id);

    Poker::scl::IMenu* m_currentMenu = nullptr;
    // The reporting item's checked state of the command being run (the bar's item for a direct
    // call without one): the state the player's click gave a check item.
    bool m_commandItemChecked = false;

    // ---- The selected tournament's area (main_lobby_tournament_panel.cpp) ----
    // Binds the area's statics and buttons from the skin, or makes the embedded details panel
    // when the skin has its node (the area's own controls then lose their windows). A required
    // node the skin lacks ends the set-up with the skin reader's error.
    void setupTournamentInfoPanel();
    // The area's captions and values, in set-up order; every static of the area.
    Poker::scl::CWidgetStatic& tournamentPanelCell(std::size_t index);
    std::vector<Poker::scl::CWidgetStatic*> tournamentPanelStatics();
    void destroyTournamentPanelControls();
    // The player's Spin&Go tournaments dialog, made on first use (main_lobby_registration.cpp).
    std::unique_ptr<Poker::gui::IPokerDialog> m_mySpinTournamentsDialog;

public:
    // ---- Banners, captions and web buttons (main_lobby_banners.cpp) ----
    // The container's banners are placed from the skin and then given their pages.
    void applyBannerSkin(Poker::scl::IForm* form, std::int32_t id, const zad::base::CStringUtf8& path,
                         Poker::scl::IBanner* banner) override;
    // The web buttons' control ids, one per number from 0.
    static constexpr std::int32_t kFirstWebButtonId = 12851;
    static constexpr std::int32_t kLastWebButtonId = 12861;

    // ---- End of the set-up, reload and show (main_lobby_setup_end.cpp) ----
    // The skin again on the window, with the tab choices, the lobby-type tabs' visibility and
    // the play-money look carried across; row panels and the more-menu do not survive it.
    void reloadSkin(bool relayout) override;
    // Shows the lobby unless `keepHidden`; a shown lobby's status bar has no size grip.
    void showAfterSetup(bool keepHidden);

protected:
    // The set-up stretches after the player area: banners, jackpot, list colours and chat view;
    // then (after the selected tournament's area) captions, the text message panel and the web
    // buttons.
    void setupBannersAndChat();
    void readListColors();
    void setupCaptionsAndWebButtons();
    void setupWebButtons();
    // "Lobby/GameType" on the first set-up, falling back to the top row's first tab.
    void restoreStoredGameType();

    // ---- Start-up (main_lobby_init.cpp) ----
    // A tab for every row the set-up left without a selection, the money type by the room's
    // default.
    void applyDefaultTabs();

    // ---- Web pages (main_lobby_web_pages.cpp) ----
    bool isPlayerLoggedIn();
    // The client configuration's address of the key; empty when not configured.
    zad::base::CStringUtf8 configuredUrl(const char* key);
    void openBrowserPage(const zad::base::CStringUtf8& url);
    // The key's page in a web-page dialog on `node`, or the not-configured warning.
    void openDialogPage(const char* key, const char* node);

    // ---- Launchers (main_lobby_launchers.cpp) ----
    // True with a logged-in player; otherwise asks for the login and, when one was started,
    // keeps `again` (the launcher's own call) as the pending action that runs once the player is in.
    bool loggedInOrLogin(std::function<void()> again);
    // The form's widget, the parent of the plain dialogs (null without one).
    QWidget* lobbyWidget() const;
    // A single window the launchers keep beside the lobby: its top-level window made when it has
    // none, then brought to the front.
    static void showSingleWindow(Poker::scl::IForm* form, bool createWindow);
    // The hand-number dialog of the skin's "/search-hand" node; false when it could not be built.
    bool runSkinHandByNumber();

public:
    // ---- Close and logout (main_lobby_close.cpp) ----
    // True lets the close or the logout go on: a registering tournament of the player offers the
    // unregister dialog (its result 1 goes on); otherwise, when asked, the close question.
    bool confirmCloseOrLogout(bool askCloseQuestion, bool isLogout);

    // ---- Window events and closing (main_lobby_window_events.cpp) ----
    // A negative code closes without a question; while a table asks its leave question nothing
    // closes and the repeated close skips the lobby's question; a confirmed close stores the lobby
    // chat's visibility and closes every other dialog first.
    bool canClose(std::int32_t result) override;
    // The close was allowed: no main dialog, timers stopped, lists emptied, every panel closed
    // once, the base's close, and for the main dialog the end of the event loop.
    void closeForm(std::int32_t code);
    // Activation stops the task-bar flash; any change closes the pop-ups.
    void formActivated(bool active, bool isActiveForm) override;
    // Outside a frame drag the rows take their places again and are laid out.
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override;
    // A frame drag closes the more-menu; its end lays the rows out.
    bool beginGeometryChange(const Poker::scl::CPosition& current) override;
    bool endGeometryChange(const Poker::scl::CPosition& rect, bool sizeChanged) override;
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;
    void onMenuAboutToShow(Poker::scl::IMenu* menu) override;
    // A banner page that asks to close: 10955 ends the application, 10956 asks for a login while
    // none has been shown.
    void onCloseRequested(Poker::scl::IBanner* banner) override;
    bool playMoneyHighlighted() const noexcept { return m_playMoneyHighlight; }

protected:
    // The close pass: the layout rows are not laid out while their panels go. True when the
    // lobby was the application's main dialog.
    bool tearDownLobby();
    // Ends the application's event loop (QCoreApplication::quit).
    virtual void quitApplication();
    bool m_lobbyClosing = false;
};

// The number of places some prize row pays among the first `registered` places; overlapping
// rows count a place once.
std::uint32_t countPaidPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows, std::uint32_t registered);

}  // namespace Poker::forms
