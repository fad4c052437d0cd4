#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

#include "app/manager/table_seat_options.h"
#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button_group.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"
#include "scl/point.h"
#include "scl/rich_edit.h"
#include "services/network_client.h"
#include "table/chat/chat_web_view_provider.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_dialog_common_controls.h"
#include "table/panels/chat/table_chat_owner.h"

namespace Poker
{
class CChatMessageInfo;
class CMessage;
class CTableInfo;
class CTablePlayerInfo;
}  // namespace Poker

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class IActionButton;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class CControlBitmap;
class IButton;
class IWindow;
class IMenu;
class IStatic;
class ITouchedListView;
}  // namespace Poker::scl

namespace Poker::utils
{
class CChatHistory;
class CLobbyChatView;
class CTableInfoTextBuilder;
class CTableStatProcessor;
}  // namespace Poker::utils

namespace zad::base::logging
{
class CLogger;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::forms
{

class CTableLayoutMenuContainer;
struct CSpinAndGoSlotMachineDraw;

// The seat options a tournament player carries from one table window to the next
// (app/manager/table_seat_options.h).
using CTableSeatOptions = Poker::cc::CTableSeatOptions;

// One entry of the players selector "/cmb_players": the player's name and number.
using PlayerEntry = std::pair<zad::base::CStringUtf8, std::uint32_t>;

// The common part of every table window, poker and rummy, on either back end: the state, the
// controls and the operations the two windows share. It is not a window by itself; the table
// window joins it to the table window base (CTableDialogCommonImpl) and reaches the dialog
// framework and the table window base by cross-casts of the same object. The controls are
// created by CTableDialogCommonImpl and deleted here in the reverse order of their declaration;
// the panels in m_panels are never owned. The application, the panels and the table window base
// drive the window through the operations below, in the order of the window's table of virtual
// operations; those that later parts of the window fill do nothing here. GUI thread only.
class ITableDialogCommon : public Poker::gui::CPokerDialogsHolder,
                           public Poker::utils::CChatWebViewProvider,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::IEditEvents,
                           public Poker::scl::IRichEditEvents,
                           public Poker::scl::IComboBoxEvents,
                           public Poker::cc::INetworkClientEvents,
                           public Poker::forms::ITableChatOwner
{
public:
    static constexpr std::uint32_t kNoSeat = 255;
    // The table record's flag bit of a time-based table, and the rake schema letter that makes
    // its leave method 'N'.
    static constexpr std::uint32_t kTimeBasedTableFlag = 0x200000;
    static constexpr std::int32_t kNoRakeLeaveSchema = 'W';
    static constexpr std::int32_t kAntiBotAttempts = 3;
    // The date-time text that stands for "not set".
    static constexpr const char* kNoTimeStamp = "0000-00-00 00:00:00";

    // The table's lobby record: its id and its leave method.
    explicit ITableDialogCommon(const Poker::CTableInfo& table);
    ~ITableDialogCommon() override;
    ITableDialogCommon(const ITableDialogCommon&) = delete;
    ITableDialogCommon& operator=(const ITableDialogCommon&) = delete;

    // ---- The operations, in slot order (the dialogs holder's come first) ----
    // A closing child dialog or panel: a panel leaves m_panels, then the registration goes.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    virtual void sitOut() {}
    virtual void sitIn() {}
    // The option boxes that have a window into the record (the others leave their fields) and
    // the id of the first extra box that exists; back from the record, the sound through the
    // window's option and the share-prize box with its command.
    virtual void saveSeatOptions(CTableSeatOptions& options);
    virtual void restoreSeatOptions(const CTableSeatOptions& options);
    virtual void showTournamentSkinMessageEx() {}
    virtual void showTournamentSkinMessage() {}
    // The text of the leave question (the caller asks it).
    virtual zad::base::CStringUtf8 confirmLeave();
    virtual void setupTableControls() {}
    virtual void finishCardDrag(bool cancel, const Poker::scl::CPoint& point)
    {
        (void)cancel;
        (void)point;
    }
    virtual void updateSeatCheckBoxes() = 0;
    virtual void updateBackButtons() {}
    virtual void updateTableControls() {}
    virtual bool performAutoAction() = 0;
    virtual void checkLowStack(std::int64_t amount) = 0;
    virtual void offerReentry() {}
    // Posted by the periodic refresh; empty in every table window.
    virtual void tournamentRefreshHook2() {}
    virtual void tournamentRefreshHook1() {}
    virtual void reclaimSeat() {}
    virtual void hideActionButtons() {}
    virtual void updateContextMenu(const Poker::scl::CPoint& point) { (void)point; }
    virtual void clearAutoActionCheckboxes() = 0;
    virtual void SetActionControls(bool relayout) { (void)relayout; }
    virtual void UpdateAutoActionCheckboxes() = 0;
    virtual void updateStandUpButton() {}
    // After initDialog has set up the game data; the poker window fills it.
    virtual void afterInitDialog() {}
    virtual void updateRebuyInfo() {}
    virtual void onTabButtonClicked(std::int32_t index) { (void)index; }
    virtual void onGameStateChanged() {}
    virtual void onCheckBoxClicked(Poker::scl::ICheckBox* box) { (void)box; }
    virtual bool reattachPanel(Poker::gui::IPokerPanel* panel)
    {
        (void)panel;
        return false;
    }
    virtual void showShootoutRoundWinner(const zad::base::CStringUtf8& text) { (void)text; }
    virtual void onCheckBox(Poker::scl::ICheckBox* box) { (void)box; }
    virtual void joinGame() {}
    virtual void sitDownAtPendingSeat(std::int64_t amount, const zad::base::CStringUtf8& password)
    {
        (void)amount;
        (void)password;
    }
    // True unless the current game state's table state is 1 (a hand running).
    virtual bool isNotPlayingState() const;
    // A sit-and-go ('G') with prize distribution 'P'.
    virtual bool isSpecialTournament() const;
    virtual std::vector<std::int32_t> autoOptionCodes() const { return {}; }
    virtual bool suppressesTurnSignal(const Poker::gui::IActionButton* button) const
    {
        (void)button;
        return false;
    }
    virtual void onChatMessage(const Poker::CMessage& message) { (void)message; }
    virtual void onServerNotice(const Poker::CMessage& message) { (void)message; }
    virtual void onTableEvent(const Poker::CMessage& message) { (void)message; }
    virtual void onTableInfo(const Poker::CMessage& message) { (void)message; }
    virtual void onGameStateRefresh() {}
    // Empty in every table window.
    virtual void reservedHook1() {}
    virtual void clearActionControls() {}
    virtual void leaveIfSessionLimitReached() {}
    virtual void onTableClosed() {}
    // True when the id is one of the common timers.
    virtual bool onCommonTimer(std::int32_t timerId)
    {
        (void)timerId;
        return false;
    }
    virtual void showTableMenu() {}
    virtual void showPopupSettingsMenu() {}
    virtual void showAccountPanel() {}
    virtual void showWalletPanel() {}
    virtual void showTournamentInfoPanel() {}
    virtual void showTableInfoPanel() {}
    virtual void toggleChatPanel(bool show, bool create, bool selector, std::int32_t tab)
    {
        (void)show;
        (void)create;
        (void)selector;
        (void)tab;
    }
    virtual void onActionButton(std::int32_t action) { (void)action; }
    virtual void onRebuyAddonButton(Poker::scl::IButton* button) { (void)button; }
    virtual void onBackButton(std::int32_t id) { (void)id; }
    virtual void goToLobby(bool home) { (void)home; }
    virtual void sendChatMessage() {}
    virtual void onSeatClicked(std::uint32_t seat);
    virtual void addMoneyOrRebuy() {}
    virtual void onTabButtonPressed(Poker::scl::IButton* button) { (void)button; }
    virtual void onExtraCheckBoxClicked(std::int32_t id) { (void)id; }
    virtual void replayLastGame() {}
    virtual void showCasino() {}
    virtual void toggleEmoticonsPanel() {}
    virtual void showSpecialChatFeaturesPanel() {}
    virtual void joinWaitList() {}
    virtual void leaveWaitList() {}
    virtual void confirmStandUp(std::int32_t leaveMethod) { (void)leaveMethod; }
    virtual void toggleCombinationsHelp() {}
    virtual void requestSitOutNow() {}
    virtual void activateRabbitHunting() {}
    virtual void showOptions() {}
    virtual void takeAnySeat(std::int32_t attempt);
    virtual void showPlayerMenu(std::uint32_t seat) { (void)seat; }
    virtual void resumeClubTable() {}
    virtual void updateActionButton(Poker::gui::IActionButton* button) = 0;
    virtual bool doPlayerAction(std::int32_t action, bool confirm, bool automatic) = 0;
    virtual void showPreActionCheckBoxes(bool show) = 0;
    // A check box only the derived window has; false lets onCheckBox have it.
    virtual bool onWindowCheckBox(Poker::scl::ICheckBox* box) = 0;
    virtual void onAutoRebuyChecked() {}
    virtual void onAutoRebuy2xChecked() {}
    virtual void onAutoAddonChecked() {}
    virtual void toggleDealerChat() {}
    virtual void onSharePrizeChecked() {}
    // The targets of the four extra check boxes: empty in every table window.
    virtual void onExtraCheckBox1() {}
    virtual void onExtraCheckBox2() {}
    virtual void onExtraCheckBox3() {}
    virtual void onExtraCheckBox4() {}
    virtual void toggleHidePlayerPopupChat(std::uint32_t seat) { (void)seat; }
    virtual void toggleBlockPlayerChat(std::uint32_t seat) { (void)seat; }
    virtual void reportPlayerChat(std::uint32_t seat) { (void)seat; }
    virtual void getMoney() {}
    virtual void rebuy() {}
    virtual void rebuyDouble() {}
    virtual void returnMoney() {}
    virtual void showAvatarManager() {}
    virtual void toggleHideAvatar(std::uint32_t seat) { (void)seat; }
    virtual void disableAvatarBacklight(std::uint32_t seat) { (void)seat; }
    virtual void chooseAvatarBacklight(std::uint32_t seat) { (void)seat; }
    virtual void showPlayerNote(std::uint32_t seat) { (void)seat; }
    virtual void sitOutAllTables() {}
    virtual void sitInAllTables() {}
    virtual void rotateSeatsTo(std::uint32_t seat) { (void)seat; }
    virtual void toggleFavoriteSeat(std::uint32_t seat) { (void)seat; }
    virtual void toggleTableOption(std::int32_t command) { (void)command; }
    virtual void openAboutStatistics() {}
    virtual void disableStatistics() {}
    virtual void updateClubTableInfo() {}
    virtual void confirmDisbandClubTable() {}
    // Called by "/btn-authorized-to-buyin"; empty in every table window.
    virtual void onAuthorizedToBuyIn() {}
    virtual void toggleClubTableMenuOption() {}
    virtual void openPlayerCashier(std::uint32_t seat);
    virtual void onSceneCardClick(const Poker::scl::CPoint& point) { (void)point; }
    virtual bool onSceneDoubleClick(const Poker::scl::CPoint& point)
    {
        (void)point;
        return false;
    }
    virtual bool onHotKey(std::int32_t key, std::int32_t modifiers)
    {
        (void)key;
        (void)modifiers;
        return false;
    }
    virtual bool onSceneKeyTyped(std::int32_t key)
    {
        (void)key;
        return false;
    }
    // A key the hot keys left, with its modifiers and typed text (true: handled, the key goes no
    // further); the common logic asks onSceneKeyTyped(key).
    virtual bool onSceneKeyTyped(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text)
    {
        (void)modifiers;
        (void)text;
        return onSceneKeyTyped(key);
    }
    virtual void onSceneMouseMove(const Poker::scl::CPoint& point) { (void)point; }
    virtual bool closeSceneOverlays(const Poker::scl::CPoint& point)
    {
        (void)point;
        return false;
    }
    virtual bool onSceneCardPress(const Poker::scl::CPoint& point)
    {
        (void)point;
        return false;
    }

    // ---- Receivers handed to the controls and the HTTP client ----
    // A check box click: the derived window's own boxes first, then onCheckBox; inside the
    // catching boundary.
    void onCheck(Poker::scl::ICheckBox* box) override;
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // ---- The chat view's sources: the window's game data and options ----
    const Poker::gui::CGameDataHelperBase* gameData() const override;
    const Poker::gui::CGameOptionsHolder* gameOptions() const override;

    // ---- Small operations that live with the class ----
    // The label shows the skin text of `key` with the duration of `seconds`: in place of "%1"
    // when the text has it, else appended. Nothing while the label is missing or invalid.
    void setCountdownText(Poker::scl::IStatic* label, const zad::base::CStringUtf8& key,
                          std::int32_t seconds);
    // The players selector's order: by name, byte-wise, then by number.
    static void sortPlayerEntries(std::vector<PlayerEntry>& entries);
    // The leave method of a table record: 'N' for a time-based table whose rake schema is 'W',
    // else 'C'.
    static std::int32_t leaveMethodOf(const Poker::CTableInfo& table);
    // A control's window (null for a null control); live: the window exists.
    static Poker::scl::IWindow* windowOf(Poker::scl::CControlBitmap* control);
    static bool isLive(Poker::scl::CControlBitmap* control);
    // Restarts the anti-bot clock at the monotonic clock's now.
    void resetAntiBotClock();

    std::uint32_t tableKey() const noexcept { return m_tableKey; }
    std::int32_t leaveMethod() const noexcept { return m_leaveMethod; }
    const std::vector<Poker::gui::IPokerPanel*>& panels() const noexcept { return m_panels; }
    // The chat panel factory: the chat selector panel when the skin has its node (m_chatSelectorMode),
    // else the table chat panel of the players' chat, both over this window's chat stores; not yet
    // placed. Null for a window kind without chat panels.
    Poker::gui::IPokerPanel* createChatPanel();
    // The factory toggleChatPanel creates the chat through, with the two values its callers pass
    // on (every caller today gives false and -1); the chat panels take no such values, so the
    // window's own factory makes createChatPanel()'s panel. A window may make another.
    virtual Poker::gui::IPokerPanel* chatPanelFactory(bool first, std::int32_t second);
    // ITableChatOwner: the window's table skin, orientation, game data, options, chat rows (the
    // chat view's) and unsent text; whose chat the player blocked stays the application object's.
    Poker::gui::CResLoader& chatResLoader() override;
    CStringBundleHolder& chatSkinStrings() override;
    std::int32_t chatLayoutOrientation() const override;
    Poker::gui::CGameDataHelperBase* chatGameData() override;
    Poker::gui::CGameOptionsHolder* chatGameOptions() override;
    Poker::utils::ChatHistory* chatHistory() override;
    zad::base::CStringUtf8* unsentChatText() override;
    // The statistics processor and the information writer of the current game data.
    Poker::utils::CTableStatProcessor* statProcessor() const noexcept { return m_statProcessor.get(); }
    Poker::utils::CTableInfoTextBuilder* infoWriter() const noexcept { return m_infoWriter.get(); }
    Poker::utils::CChatHistory* tableChatHistory() const noexcept { return m_tableChatHistory.get(); }
    // The lobby chat rendered into m_chatWindow with the skin's columns.
    Poker::utils::CLobbyChatView* chatHistoryView() const noexcept { return m_chatHistory.get(); }

    // The log category of the common logic ("Client.TableCommon").
    static zad::base::logging::CLogger& commonLogger();
    // The poker window's category ("Client.TableImpl").
    static zad::base::logging::CLogger& tableImplLogger();
    // The categories the table window module creates before main, in their order.
    static std::vector<const zad::base::logging::CLogger*> moduleLogCategories();

    // ---- Members ----
    Poker::cdm::CServerRef m_serverRef;
    bool m_hideCheckBoxesOnAction = false;
    bool m_hideTabsOnAction = false;
    bool m_infoTabActive = false;
    std::int32_t m_actionButtonAlignment = 1;
    bool m_cashDialogPending = false;
    bool m_tournamentOver = false;
    bool m_sitDownPending = false;
    bool m_addonDone = true;
    bool m_rebuyDone = true;
    bool m_seatRotationByUser = false;
    std::uint32_t chosenSeat = kNoSeat;
    std::int32_t m_preActionCallMode = 0;
    std::int32_t m_seatBoxState = 0;
    std::int64_t m_preActionMaxBet = 0;
    std::uint32_t m_topUpGameId = 0;
    bool m_reentryOfferQueued = false;
    std::int32_t m_antiBotAttempts = kAntiBotAttempts;
    // Monotonic milliseconds; 0 until the game data is made.
    std::int64_t m_antiBotClock = 0;
    bool m_rebuyTimerRunning = false;
    bool m_doubleClickFlag = false;
    bool m_placedByClickMark = false;
    bool m_seatCashAwaited = false;
    bool m_seatCashDialogClosed = false;
    bool m_initialising = false;
    zad::base::CStringUtf8 timeStamp{kNoTimeStamp};
    Poker::scl::CPoint m_leftPressPoint{-1, -1};
    Poker::scl::CPoint m_dragPoint{-1, -1};
    zad::base::CStringUtf8 m_tableDurationText;
    // The tables layout menu and its buttons, made with the window.
    std::unique_ptr<CTableLayoutMenuContainer> m_tableLayoutMenu;
    std::unique_ptr<Poker::scl::IMenu> m_menu;
    // The controls of table_dialog_common_controls.h, in its order.
#define ZAD_DECLARE_TABLE_COMMON_CONTROL(kind, member, node, id) std::unique_ptr<ControlType##kind> member;
    using ControlTypeButton = Poker::scl::IButton;
    using ControlTypeTabButton = Poker::scl::IButton;
    using ControlTypeStatic = Poker::scl::IStatic;
    using ControlTypeRichEdit = Poker::scl::IRichEdit;
    using ControlTypeCheckBox = Poker::scl::ICheckBox;
    using ControlTypeComboBox = Poker::scl::IComboBox;
    using ControlTypeListView = Poker::scl::ITouchedListView;
    ZAD_TABLE_COMMON_CONTROLS(ZAD_DECLARE_TABLE_COMMON_CONTROL)
#undef ZAD_DECLARE_TABLE_COMMON_CONTROL
    // Filled by the skin binding.
    Poker::scl::CButtonGroup m_chatTabGroup;
    Poker::scl::CButtonGroup m_infoTabGroup;
    std::vector<std::unique_ptr<Poker::gui::IActionButton>> m_actionButtons;
    // Open side panels, not owned: each leaves when it ends.
    std::vector<Poker::gui::IPokerPanel*> m_panels;
    zad::base::CStringUtf8 m_tournamentMessage;
    zad::base::CStringUtf8 m_tournamentMessageText;
    bool m_chatSelectorMode = false;
    // Set while the chat selector the window keeps hidden is not made yet: its first show makes
    // it as the hidden one would have been, on its first tab (toggleChatPanel).
    bool m_chatPanelDeferred = false;
    // The text the player typed in the chat panels and did not send, kept while the window lives.
    zad::base::CStringUtf8 m_unsentChatText;
    // The picture font of bank-up amounts ("/bank_up_characters").
    std::map<zad::base::CStringUtf8, Poker::scl::CImage> m_bankUpCharacters;
    // Turns the button's action keys into player actions; EInvalidArgument for a key that is
    // no player action.
    static void addActionsFromKeys(Poker::gui::IActionButton& button);
    std::int32_t m_unreadTableChatCount = 0;
    std::vector<std::int32_t> m_selectedCards;
    bool m_tableEnded = false;

    // ---- Taking a seat and the seat's money (table_dialog_common_seat.cpp) ----
    // The single-shot timer between the tries of takeAnySeat, and their count and spacing.
    static constexpr std::int32_t kTakeAnySeatTimer = 8371;
    static constexpr std::int32_t kTakeAnySeatTries = 100;
    static constexpr std::int32_t kTakeAnySeatRetryMs = 50;
    // The table record's flags the seat code reads.
    static constexpr std::uint32_t kPasswordTableFlag = 0x1;
    static constexpr std::uint32_t kRapidTableFlag = 0x100;
    // Sits down: 255 asks for any free seat (later, once the window runs its events); a free
    // seat is reserved (entry 0 only); the player's own reserved seat (or ownReserved) asks for
    // the buy-in range, or is taken again at once by the other entries. An index outside the
    // table is logged and reported.
    void takeSeat(std::uint32_t seat, bool ownReserved);
    // The buy-in range the server allows: checked against the player's money, then the buy-in.
    // Replies of other types do nothing.
    virtual void onBuyInRange(const Poker::cdm::CNotification& reply);
    // The buy-in step: the buy-in dialog, or the quick sit-down with the player's amount.
    void openSeatCashDialog(const CSeatBuyInRange& range, bool returnAfterLeave);
    // SitDown for the pending seat with the quick-seating amount and the table currency's rate.
    void quickSitDown(std::int64_t amount, const zad::base::CStringUtf8& password, bool returnAfterLeave);
    // SitDown for the pending seat (kind 1) with the terms given and the window's auto options.
    void sitDownAtPendingSeat(const CSeatSitDownTerms& terms);
    // The add-money and return-money checks of the menu and the buttons.
    bool canGetMoney() const;
    bool canReturnMoney() const;
    // Runs the login dialog; true when it started (the pending action then runs after it).
    virtual bool requestLogin();
    // The quick-seating amount: "QuickSeatingAmountInBb" times the big blind (saturated), into
    // the range (a negative maximum is no upper limit).
    static std::int64_t quickSeatingAmount(std::int64_t amountInBb, std::int64_t bigBlind,
                                           const CSeatBuyInRange& range);
    // The money the player can bring to the table, checked against the minimum, with the money
    // type it is counted in.
    CSeatMoneyCheck checkSeatMoney(const CSeatBuyInRange& range) const;
    bool m_returnCashDialogOpen = false;
    bool m_clubConfirmNeeded = false;
    bool m_clubCheckDone = false;
    // The try that the take-any-seat timer runs next.
    std::int32_t m_takeAnySeatAttempt = 0;
    // ---- Action button rows, game-state refresh, seat options and window queries ----
    // Closes the gaps that hidden action buttons leave in their skin rows: towards the left in
    // alignment mode 0, towards the right in mode 2; any other mode moves nothing. Every
    // button first goes back to its skin place; buttons without a current action stay there.
    void layoutActionButtons();
    // The window now follows another entry of its tournament table: open boxes closed, the
    // entry taken, add-on and rebuy counted as done.
    void onTournamentTableChanged(std::uint32_t entryIndex);
    // Timer 9083: the note typed for the players selector's player is stored; a changed note
    // posts notification 62 for that player.
    void saveNoteOnTimer();
    // The client's row of the table's player list (by the logged-in player id).
    bool getOwnPlayerInfo(Poker::CTablePlayerInfo& out) const;
    bool ownExtraEntryIndex(std::uint32_t& out) const;
    // The first entry below the entry count whose bit is set in the one-byte left-entries mask.
    bool ownFirstLeftEntry(std::uint32_t& out) const;
    // The action button with that control id, or the one whose current action that is; null
    // when none.
    Poker::gui::IActionButton* findActionButton(std::int32_t id) const;
    Poker::gui::IActionButton* findActionButtonByAction(std::int32_t action) const;
    // Call, ante, bring-in, both blinds, bet, raise, double bet and straddle.
    static bool isChipAction(std::int32_t action);
    // Seated with the away bit of the seat's flag word.
    bool isClientAway() const;
    bool isSitOutTicked() const;
    // An amount outside [lowest, highest] by less than one shown unit of the table's currency
    // becomes the bound; true when the amount may be sent. The static form takes the currency's
    // stored and shown decimals.
    bool snapAmountToRange(std::int64_t& amount, std::int64_t lowest, std::int64_t highest) const;
    static bool snapAmountToRange(std::int64_t& amount, std::int64_t lowest, std::int64_t highest,
                                  std::int32_t precision, std::int32_t shownPrecision);
    // Once a code was accepted in this process, no window asks for it again.
    static bool antiBotCodeAccepted() noexcept;
    static void setAntiBotCodeAccepted(bool accepted) noexcept;
    // False once the window is destroyed; a modal run inside a deferred call reads it after.
    struct CAliveToken
    {
        CAliveToken() = default;
        CAliveToken(const CAliveToken&) = delete;
        CAliveToken& operator=(const CAliveToken&) = delete;
        ~CAliveToken() { *flag = false; }
        std::shared_ptr<bool> flag = std::make_shared<bool>(true);
    };
    CAliveToken m_antiBotAlive;
    // After each drawn game state (the table window's drawing hook passes redraw and whether a
    // game started): the seat rotation, the seat boxes, the anti-bot watch, the selection, the
    // prize-sharing labels and the rabbit-hunting button.
    virtual void onGameStateChanged(bool redraw, bool gameStarted)
    {
        (void)redraw;
        (void)gameStarted;
    }
    // The chair a tournament table turns the client to when the player has no favourite one:
    // defaultTournamentSeatFor the table's seat count; kNoSeat: none.
    virtual std::uint32_t defaultTournamentSeat() const;
    // Chair 2 of six seats, 4 of nine; kNoSeat for any other count.
    static std::uint32_t defaultTournamentSeatFor(std::uint32_t seatCount);
    // The poker window keeps the club's rabbit-hunting product; true when it has one.
    virtual bool hasRabbitHuntingProduct() const { return false; }
    // Its product id (0: none).
    virtual std::uint32_t rabbitHuntingProductId() const { return 0; }
    // The side panels of the information area, one of each kind at a time.
    enum class InfoAreaPanel
    {
        TableInfo,
        TournamentInfo,
        SpecialChatFeatures,
        ScoreBoard,
    };
    static constexpr std::size_t kInfoAreaPanelKinds = 4;
    // Counted only while in m_panels.
    Poker::gui::IPokerPanel* m_infoAreaPanels[kInfoAreaPanelKinds] = {};
    Poker::gui::IPokerPanel* m_walletPanel = nullptr;
    // Shows or hides a control that has a live window; nothing otherwise.
    static void setControlVisible(Poker::scl::CControlBitmap* control, bool visible);
    // A control whose window exists and is visible.
    static bool isVisibleControl(Poker::scl::CControlBitmap* control);
    // Set when the drawn seats were turned for the player (by rotateSeatsTo or the favourite
    // chair); kept until the player leaves the seat.
    bool m_seatRotationChosen = false;
    // ---- The client's seat: back buttons, turn controls, reconnection
    // (table_dialog_common_presence.cpp) ----
    // The window's game server is known and connected.
    bool isServerConnected() const;
    // The chat panel's input (the selector's in selector mode, else the table chat's): whether
    // it has the focus, and giving it the focus when it is enabled and shown.
    bool chatInputHasFocus() const;
    bool focusChatInput();
    // The focus is in "/chatedit", "/note_window" or the chat panel's input.
    bool typingFocused() const;
    // The focus to the first of "/chatedit", "/note_window" (each enabled and shown) and the chat
    // panel's input that takes it.
    void restoreTypingFocus();
    // ---- Notifications, server messages and window events ----
    // (table_dialog_common_notifications.cpp, table_dialog_common_messages.cpp,
    // table_dialog_common_events.cpp)
    // Timers they start: a seat's chat pop-up (9085 plus the drawn position), the dealer's, and
    // the closed table's; the common timers stop them.
    static constexpr std::int32_t kSeatChatPopupTimer = 9085;
    static constexpr std::int32_t kDealerChatPopupTimer = 6354;
    static constexpr std::int32_t kTableClosedTimer = 10080;
    static constexpr std::int32_t kChatPopupMs = 5000;
    static constexpr std::int32_t kTableClosedMs = 5000;
    // The chat view reloads after this many lines, one and a half times the lines it keeps.
    static constexpr std::uint32_t kChatReloadLines = 1500;
    // The lobby chat tab of the chat tab group.
    static constexpr std::int32_t kLobbyChatTabId = 11766;
    // Server texts go to the log cut to this many bytes.
    static constexpr std::size_t kLoggedTextBytes = 256;

    // A server message for the window (notification 9), by the message's type.
    virtual void onServerMessage(const Poker::cdm::CNotification& notification) { (void)notification; }
    // Replies to the window's own requests.
    virtual void onChatSent(const Poker::cdm::CNotification& reply) { (void)reply; }
    virtual void onClubTableDestroyed(const Poker::cdm::CNotification& reply) { (void)reply; }
    // A failed reply to the window's request, and a reply with result code 8.
    virtual void onFailedReply(const Poker::cdm::CNotification& reply) { (void)reply; }
    virtual void onNoticeReply(const Poker::cdm::CNotification& reply) { (void)reply; }
    // The room's answer to this window's SitDown, by its result code (0: done); the poker window's
    // pending top-up takes it.
    virtual void onSitDownAnswered(std::int64_t resultCode) { (void)resultCode; }
    // A table text message (74) and a custom text message of the lobby (73).
    virtual void onTableTextMessage(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void showCustomTextMessage(const Poker::cdm::CNotification& notification) { (void)notification; }
    // The client took a seat (51): the welcome panel of a cash table.
    virtual void onSeatTaken(const Poker::cdm::CNotification& notification) { (void)notification; }
    // Handlers of the connection watch, the tournament notices and the new games; empty here.
    virtual void onGameServerConnected(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onGameServerDisconnected(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onSpinRegistrationReply(const Poker::cdm::CNotification& reply) { (void)reply; }
    virtual void onTournamentLevelChanged(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onAutoRebuyReply(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onAutoRebuyState(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onRebuyNotification(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onPlayerEndTournament(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onNewGameStarted(const Poker::cdm::CNotification& notification) { (void)notification; }
    virtual void onNewRoundStarted(const Poker::cdm::CNotification& notification) { (void)notification; }
    // What the window's labels, pop-ups and prize boxes show; empty here.
    virtual void updateWaitListLabel() {}
    virtual void updateSharePrizeLabels() {}
    virtual void showSeatEmoji(const Poker::CChatMessageInfo& line) { (void)line; }
    virtual void showBountyMessage(const zad::base::CStringUtf8& text) { (void)text; }
    virtual void showPopupInfo(const zad::base::CStringUtf8& text, std::int32_t milliseconds)
    {
        (void)text;
        (void)milliseconds;
    }
    virtual void showStakeControls(bool show) { (void)show; }
    virtual void showPocketCardsPrize(const zad::base::CStringUtf8& data, bool tournament)
    {
        (void)data;
        (void)tournament;
    }
    // The panels a notification opens: none until the panels exist.
    virtual Poker::gui::IPokerPanel* createCustomTextMessagePanel(const Poker::cdm::CNotification& notification)
    {
        (void)notification;
        return nullptr;
    }
    virtual Poker::gui::IPokerPanel* createWelcomePanel() { return nullptr; }
    // Typed access to a field of a received message: ELogicError "Wrong holder type:" + name for
    // a field of another kind.
    static bool messageBoolField(const Poker::CMessage& message, const char* name);
    static std::int64_t messageInt64Field(const Poker::CMessage& message, const char* name);

    // Closing: no leave request while set (the application leaves for the window), the leave
    // request's option, the table ended by its play time, the end of the table handled once.
    bool m_skipLeaveOnClose = false;
    bool m_leaveTableOption = false;
    bool m_closedByPlayTimeLimit = false;
    bool m_sitDownFailed = false;
    // The box of a refused sit-out (GoToAway) stands: a later refusal opens no other.
    bool m_awayRefusalShown = false;
    // A seat taken back after a lost connection: set once asked, until a game state shows the seat
    // back (an answered request clears the pending mark before the state catches up).
    bool m_reclaimAsked = false;
    bool m_reentryAsked = false;
    bool m_closedDuringReentry = false;
    bool m_prizeBoxShown = false;
    zad::base::CStringUtf8 m_sharePrizeText;
    zad::base::CStringUtf8 m_noSharePrizeText;
    // The end-of-tournament texts as the application hands them over: with a prize to share (held
    // while the window says so) or without.
    void deliverTournamentMessage(const zad::base::CStringUtf8& text);
    void deliverTournamentMessageNow(const zad::base::CStringUtf8& text);
    // True while the window holds the prize-sharing box back (the poker window's bank-up display).
    virtual bool holdsTournamentMessage() const { return false; }
    // Taken by the chat edit when the window is next activated.
    bool m_focusChatOnActivation = false;
    // The custom text message and welcome panels last opened: counted only while in m_panels.
    Poker::gui::IPokerPanel* m_customTextMessagePanel = nullptr;
    Poker::gui::IPokerPanel* m_welcomePanel = nullptr;

    // ---- Clicks, control events and the common commands (table_dialog_common_clicks*.cpp,
    // table_dialog_common_commands*.cpp) ----
    // The note is saved this long after the last change of "/note_window".
    static constexpr std::int32_t kNoteSaveTimer = 9083;
    static constexpr std::int32_t kNoteSaveMs = 5000;
    // Posted when the lobby chat is opened: every table window refreshes its unread labels.
    static constexpr std::int32_t kLobbyChatOpenedNotification = 95;
    // Pending requests (by type, for the table and entry) that hold a command back.
    static constexpr std::uint32_t kSitDownRequestType = 11;
    static constexpr std::uint32_t kGoToAwayRequestType = 16;
    static constexpr std::uint32_t kReturnFromAwayRequestType = 17;
    // The kinds of RebuyRequest.
    static constexpr std::int32_t kRebuyKind = 'R';
    static constexpr std::int32_t kDoubleRebuyKind = '2';
    static constexpr std::int32_t kAddonKind = 'A';
    // The answers of a box that does not wait: its first and its second button.
    static constexpr std::int32_t kAnswerFirst = 5;
    static constexpr std::int32_t kAnswerSecond = 6;
    // A seated tournament entry may rebuy (double), take the add-on; the entry record, the
    // seat and the chips threshold allow it and no SitDown is pending.
    bool canRebuy() const;
    bool canRebuyDouble() const;
    bool canAddon() const;
    // The sending steps: each checks its permission again; true when the request went.
    bool sendRebuyIfAllowed(std::int32_t kind);
    // "/chksitout" ticked, seated and not in the middle of a hand of its own: GoToAway (once
    // while one is pending); true when the away state is or will be asked for.
    bool applySitOut();
    // The stand-up itself: the leave method kept at a time-based table, the rabbit-hunting and
    // return-points buttons hidden, then the window closed (rapid table) or StandUp sent.
    void standUp(std::int32_t leaveMethod);
    // The chat area shows the table chat (11765) or the lobby chat (11766).
    void switchChatArea(std::int32_t id);
    // The panels that later parts of the window make (null: none). The poker and rummy windows
    // fill them.
    virtual Poker::gui::IPokerPanel* createCombinationsHelpPanel() { return nullptr; }
    virtual Poker::gui::IPokerPanel* createAccountPanel() { return nullptr; }
    // The panel a caller made and stored before it asks the framework to place it: handed over
    // once, the store cleared, so that the framework owns it.
    Poker::gui::IPokerPanel* takePreparedPanel();
    Poker::gui::IPokerPanel* m_preparedPanel = nullptr;
    // The combinations help and account panels last opened: counted only while in m_panels.
    Poker::gui::IPokerPanel* m_combinationsHelpPanel = nullptr;
    Poker::gui::IPokerPanel* m_accountPanel = nullptr;
    // Whether a panel of m_panels is one of those.
    bool isOpenPanel(Poker::gui::IPokerPanel* panel) const;
    // The custom text message panel is the one the window opened for a message.
    virtual bool isCustomTextMessagePanel(Poker::gui::IPokerPanel* panel) const
    {
        return panel != nullptr && panel == m_customTextMessagePanel;
    }
    // Targets of the click dispatcher that later parts of the window fill; empty here.
    virtual void toggleMiniGames(std::int32_t id) { (void)id; }
    virtual void toggleScoreBoardPanel() {}
    virtual void fillPlayersComboBox() {}
    // The answer to the disband question of a club table, and to the template question after it.
    void onDisbandClubTableAnswer(std::int32_t answer, std::uint32_t clubId, std::uint32_t tableId,
                                  std::uint32_t templateTableId);
    void onDisbandTemplateAnswer(std::int32_t answer, std::uint32_t clubId, std::uint32_t tableId,
                                 std::uint32_t templateTableId);
    // While the players selector fills the note editor, its changes start no save.
    bool m_fillingNote = false;

    // ---- Timers, the connection watch and the periodic refresh (table_dialog_common_timers*.cpp) ----
    // The table state asked again while a listed player sits at a cash table.
    static constexpr std::int32_t kTableStateTimer = 1079;
    static constexpr std::int32_t kTableStateMs = 15000;
    // The blinds notice of a new level: shown and put into the chat once, 3 s after the level.
    static constexpr std::int32_t kLevelNoticeTimer = 1081;
    static constexpr std::int32_t kLevelNoticeMs = 3000;
    static constexpr std::int32_t kLevelNoticeShowMs = 10000;
    // The time-bank countdown on m_timeBankButton.
    static constexpr std::int32_t kTimeBankTimer = 1082;
    static constexpr std::int32_t kTimeBankMs = 1000;
    // The table duration notice, five minutes before a timed table ends, shown for 3 s.
    static constexpr std::int32_t kTableDurationTimer = 1083;
    static constexpr std::int64_t kTableDurationNoticeSeconds = 300;
    static constexpr std::int32_t kTableDurationNoticeMs = 3000;
    static constexpr std::int32_t kLevelLabelsTimer = 9079;
    static constexpr std::int32_t kPopupInfoTimer = 9080;
    static constexpr std::int32_t kTournamentStatusTimer = 9081;
    static constexpr std::int32_t kSeatEmojiTimer = 9095;
    static constexpr std::int32_t kSeatTimerCount = 10;
    // After the closed-table notice, the boxes left are closed one at this interval.
    static constexpr std::int32_t kTableClosedNextMs = 100;
    // The periodic refresh runs its full pass at most this often.
    static constexpr std::int64_t kRefreshIntervalMs = 500;
    // The time-bank caption of "dlg.table.btn-time-bank-format": with fewer than two '%' the
    // seconds, else the minutes and the seconds left over; a negative count shows as 0. Only
    // integer conversions are filled (utils/integer_format.h).
    static zad::base::CStringUtf8 timeBankCaption(const zad::base::CStringUtf8& format, std::int64_t seconds);
    // The seconds a timed table has left at `serverNow` (the server's UTC time): the play time
    // of its cached description, less the time since the description's resume stamp when that is
    // set (a stamp ahead of the server's time counts as now). ELogicError for a stamp or a time
    // that is no date-time.
    static std::int64_t tableDurationLeft(const Poker::CTableInfo& table, const zad::base::CStringUtf8& serverNow);
    // The button whose caption timer 1082 counts down; the timer stops once it is no action
    // button of the window any more, or hidden.
    Poker::scl::IButton* m_timeBankButton = nullptr;
    // The tag of the notice in "/popup-info" (empty: none or untagged).
    zad::base::CStringUtf8 m_popupInfoTag;
    // The notice timer 1081 shows (the text it was started with).
    zad::base::CStringUtf8 m_levelNoticeText;
    // Set by the connection notifications of the table's game server and by the connection
    // check; both clear until the first of them.
    bool m_serverConnected = false;
    bool m_serverDisconnected = false;
    // The mini-games buttons, refreshed with the window's controls; empty until the mini-games
    // land.
    virtual void updateMiniGamesButtons() {}
    // The window's casino mini-games window, null while none is open.
    virtual Poker::gui::IPokerDialog* miniGamesDialog() const { return nullptr; }
    // The Spin&Go prize slot machine covers the table (true) or not: the game data's prize-draw
    // mark, which the table's drawing reads (the application sets it while the machine shows).
    void setSlotMachineShown(bool shown);
    // The slot machine of the table's prize draw made, kept among the open panels and shown, the
    // window brought to the front; nothing where the program has none.
    virtual void showSpinAndGoSlotMachine(const CSpinAndGoSlotMachineDraw& draw) { (void)draw; }
    // A closing panel or dialog the window looks after, told after it left m_panels and before
    // its registration goes: the slot machine, the chat panels, the mini-games window.
    virtual void onPanelClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result)
    {
        (void)dialog;
        (void)result;
    }
    // The chat pop-up of a drawn seat position (255: none) ended with its timer, and the
    // dealer's (timer 6354).
    virtual void hideChatBubble(std::int32_t timerId, std::int32_t position)
    {
        (void)timerId;
        (void)position;
    }
    virtual void hideDealerBubble() {}

    // ---- Keyboard, mouse, the context menu and the side panels (table_dialog_common_input*.cpp,
    // table_dialog_common_menu*.cpp) ----
    // The hot key of a key press with its sequence text ("Shift+Ctrl+F5"); true: handled. The
    // common logic hands it to onHotKey(key, modifiers).
    virtual bool onHotKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text,
                          std::int32_t nativeKey, const zad::base::CStringUtf8& sequence)
    {
        (void)text;
        (void)nativeKey;
        (void)sequence;
        return onHotKey(key, modifiers);
    }
    // The sequence text of a key: "Shift+", "Ctrl+", "Alt+", "Meta+" for the modifiers held, in
    // this order, then the name of the key's Windows virtual-key code (empty for none).
    static zad::base::CStringUtf8 hotKeySequenceText(std::int32_t qtKey, std::int32_t modifiers);
    // Whether an open side panel holds the point (or, with alsoDragStart, the drag start); a
    // collapsed panel's handle counts as part of it.
    bool hitOpenPanel(const Poker::scl::CPoint& point, bool alsoDragStart) const;
    // The pointer moved at least the platform's drag distance from the drag start on one axis.
    bool isDragDistanceReached(const Poker::scl::CPoint& point) const;
    // The chat's emoticons button and picker ("Settings/Chat/UseEmoticons", default on).
    static bool useEmoticons();
    // The drawing data's add-money area of the client's seat, and its lock; the table windows
    // that draw them answer.
    virtual bool inAddMoneyArea(const Poker::scl::CPoint& point) const
    {
        (void)point;
        return false;
    }
    virtual bool isDrawingLocked() const { return false; }
    // The emoticons picker for "/chatedit"; not yet placed.
    virtual Poker::gui::IPokerPanel* createEmoticonsPanel();
    // The panel a click outside it keeps open: the insurance mini panel.
    virtual bool isKeptOverlayPanel(Poker::gui::IPokerPanel* panel) const;
    // Pointer cursor over the table: 0 normal, 1 a free seat, 2 the add-money area.
    std::int32_t m_cursorState = 0;
    Poker::scl::CPoint m_rightPressPoint{-1, -1};
    // The seat click that is posted came from the right button.
    bool m_seatClickByRightButton = false;

protected:
    // The game data's statistics processor, information writer and chat history (replaced by
    // createGameData).
    std::unique_ptr<Poker::utils::CTableStatProcessor> m_statProcessor;
    std::unique_ptr<Poker::utils::CTableInfoTextBuilder> m_infoWriter;
    std::unique_ptr<Poker::utils::CChatHistory> m_tableChatHistory;
    // The lobby chat of m_chatWindow (created with the controls, its columns set by the binding).
    std::unique_ptr<Poker::utils::CLobbyChatView> m_chatHistory;

    // Steps of the set-up that the tournament labels, the account button and the chat labels
    // fill.
    void updateTournamentBlindsBlock(bool force);
    // The tournament block (the table window's; a cash table rewrites only its information text).
    virtual void updateLevelLabels() {}
    void updateAccountButton();
    // "%1" unread lines beside each shown chat button, only for a count above 0.
    void updateUnreadChatLabels();
    void updateBalanceLabel();
    // Starts the single-shot take-any-seat timer of the window (the table window base has it).
    virtual void retryTakeAnySeatLater() {}

    // The boxes that belong to the client's turn (the amount check, the fold question) go when
    // the turn ends: an answer meant for a past turn never acts on a later one, and no box of a
    // past turn holds the window. keepTurnBox takes the form's box shown since `before` (its
    // newest box before it showed one); closeTurnBoxes closes those still standing (their
    // answers are (0, false)); boxes of anything else stay.
    void keepTurnBox(QObject* before);
    void closeTurnBoxes();

private:
    std::uint32_t m_tableKey = 0;
    std::vector<QPointer<QObject>> m_turnBoxes;
    std::int32_t m_leaveMethod = 'C';

    // The money dialogs' results before the panels and the base unregistration see the close.
    void onMoneyDialogClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result);
    void onSeatCashDialogClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result);
    Poker::cdm::CClientDataModel* seatDataModel() const;
};

// A window that serves one table beside its table window (the table's game selector, its skins
// window): while one is shown, the table window does not come forward under the pointer. Those
// windows implement it; the table window looks for it among the top-level windows.
class ITableCompanionWindow
{
public:
    virtual ~ITableCompanionWindow() = default;
    // The table id the window belongs to.
    virtual std::uint32_t companionTableId() const = 0;
};

}  // namespace Poker::forms
