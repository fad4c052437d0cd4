#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <QPointer>

#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"
#include "scl/window.h"
#include "table/common/table_context_menu.h"
#include "table/common/table_dialog_common.h"
#include "table/window/table_dialog_base_impl.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::forms
{

// What the control table says of one control of the common logic: the member, its kind, its
// skin node and the id the binding gives it. The skin binding walks it; tests compare the
// controls of a window with it.
enum class CommonControlKind
{
    Button,
    TabButton,
    Static,
    RichEdit,
    CheckBox,
    ComboBox,
    ListView,
};

struct CCommonControlRow
{
    const char* member;
    CommonControlKind kind;
    const char* node;
    std::int32_t id;
};

// The rows of table_dialog_common_controls.h, in its order.
const std::vector<CCommonControlRow>& commonControlTable();

// The table window on one back end: the table window base over a Widgets or Qt Quick dialog
// joined to the common logic. It creates the common controls with the back end's factories
// (the window's kind) and their receivers, sets the window up (options, tournament or table
// information, first game state, chat, timer 8364), adds the statistics, information writer,
// server handle and chat format to each new game data, and takes the window out of the
// foreground queue when its native window goes. It keeps no data of its own. The poker and
// rummy windows derive from it; CWidgetTableDialogCommon names the Widgets instance. Both
// instances compile one source (table_dialog_common_impl.cpp). GUI thread only.
template <typename B>
class CTableDialogCommonImpl : public B, public ITableDialogCommon
{
public:
    // The notifications the window's handlers take (the sink's mask).
    static constexpr std::uint32_t kHandledMask = 0x228;
    // The connection check: every second from the end of initDialog.
    static constexpr std::int32_t kConnectionCheckTimer = 8364;
    static constexpr std::int32_t kConnectionCheckMs = 1000;
    // The table chat tab of the chat tab group.
    static constexpr std::int32_t kTableChatTabId = 11765;
    // The table record's flag of tables without points to return.
    static constexpr std::uint32_t kNoReturnPointsFlag = 0x400;
    static constexpr std::uint32_t kClubUnionFlag = 0x10000;
    // The table record's flag of tables that offer all-in insurance.
    static constexpr std::uint32_t kInsuranceFlag = 0x4000;

    // The table window base's arguments; the table record goes to the common logic too.
    CTableDialogCommonImpl(Poker::cdm::CClientDataModel* model,
                           Poker::cc::INotificationFeed* notificationSource,
                           const Poker::CTableInfo& tableInfo,
                           Poker::gui::CPokerDialogsHolder* dialogsHolder);
    ~CTableDialogCommonImpl() override;

    // The table window base's game data is the chat view's too.
    using Poker::gui::ITableDialogBase::gameData;

    // Out of the foreground queue and the native window destroyed, only while it exists.
    void destroyWindow() override;
    std::uint32_t getHandledMask() const override { return kHandledMask; }
    void initDialog() override;
    // The chat page's timer, the connection check and the common timers before the base's.
    void onTimer(Poker::scl::CTimer* timer) override;
    // The base's game data, then a new statistics processor and information writer (the old
    // ones freed first), the server handle, the anti-bot clock and the chat line format.
    void createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                        bool isReplay) override;
    // The statistics processor and the information writer built again on the new helper.
    void onGameDataReplaced() override;

    // The blinds line of the window title and of the game information: "%1" the current blinds
    // title, "%2" the current blinds, "%3" the next blinds title, "%4" the next blinds.
    zad::base::CStringUtf8 blindLevelsText(const zad::base::CStringUtf8& format,
                                           const zad::base::CStringUtf8& currentLabel,
                                           const zad::base::CStringUtf8& nextLabel) const override;
    // The table's information text with the tournament's level, level time, break time and
    // blinds appended (the skin's "dlg.table-game.info-fmt" of five title-and-value pairs, else a
    // level line and a blinds line); unchanged at a cash table or while the level title is hidden.
    zad::base::CStringUtf8 appendGameInfo(const zad::base::CStringUtf8& text) const;
    // No animation while an insurance mini panel is open at a table with insurance (flag bit
    // 14); otherwise the "Animation" option as the table window base has it.
    bool getAnimation() const override;

    // Binds every common control to its node in the current skin: on the first build and on
    // every re-application. Throws the skin loader's XML errors, ELogicError when the skin has
    // no action button and EInvalidArgument for an unknown action key
    // (table_dialog_common_binding.cpp).
    void setupControls() override;
    // The skin again through the table window base, then what the binding reset: the chat
    // panel, the statistics and information texts, the open panels and the selected tab.
    void reloadSkin(bool relayout) override;

    // The application or the lobby seats the player: flag 1 is the player's own reserved seat
    // (table_dialog_common_seat.cpp).
    void takeSeat(std::uint32_t seatIndex, std::int32_t flag) override;

    // The table window base this window is built on.
    using TableBase = B;
    // Action buttons: at most this many, ids from kFirstActionButtonId + 1.
    static constexpr std::int32_t kMaxActionButtons = 36;
    static constexpr std::int32_t kFirstActionButtonId = 11800;
    // The client's turn: each offered action on the first idle button that holds it (captioned
    // with the action's text, "&" doubled, one line feed), the turn sound unless `silent` and
    // the window brought forward or flashed when anything changed, the other buttons hidden;
    // then the pre-action boxes hidden and the rows closed (after the unlock while the form is
    // locked). Nothing while a PlayEx request is pending (table_dialog_common_refresh.cpp).
    void SetActionControls(bool silent) override;
    // After each drawn game state: outside a hand the window leaves the foreground queue, stops
    // flashing and drops its card selection; in a hand the anti-bot watch runs.
    void onGameStateChanged() override;
    // 60 whole seconds in a hand without the turn (monotonic clock) post showAntiBotCode once
    // with the attempts left, unless a code was accepted in this process, a check is open or
    // none are left; the room's switch ("AntibotEnabled") off, only the attempts go.
    void watchAntiBot();
    // The check, modal over the window, attempt index 3 - attempts; then the attempts and the
    // clock as its answer says, only while the window lives.
    virtual void showAntiBotCode(std::int32_t attempts);
    // The common refresh after a drawn state; the form without arguments is the skin reload's
    // (no redraw).
    void onGameStateChanged(bool redraw, bool gameStarted) override;
    // Turns the drawn seats so that the client sits at the seat's place (animated) and keeps it
    // that way until the client stands up; nothing while the client has no seat or the skin
    // fixes the client's chair.
    void rotateSeatsTo(std::uint32_t seat) override;
    // The rotation a drawn state asks for: the player's chosen one kept, else the favourite
    // chair of the table's size, else the tournament's chair, else none.
    void keepSeatRotation(const Poker::CClientGameStateBase& state);
    // The rabbit-hunting button after the table's newest state; left alone when it cannot be
    // loaded.
    void updateRabbitHuntingButton(const Poker::CClientGameStateBase& drawn);
    // The selection loses the cards that are no longer the client's; all of it between hands.
    void dropStaleSelectedCards(const Poker::CClientGameStateBase& drawn);
    // The application's count of sitting-out windows reads the common logic's box.
    bool isSitOutTicked() const override { return ITableDialogCommon::isSitOutTicked(); }

    // ---- Notifications and replies (table_dialog_common_notifications.cpp) ----
    // The common logic's routing under the window's liveness guard, then the table window base.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // The sink's members the mask names: result code 4 of the window's own requests, failed
    // replies (onFailedReply) and replies with result code 8 (onNoticeReply).
    bool isAuthorizationRequired(const Poker::cdm::CNotification& notification) override;
    void onRequestFailed(const Poker::cdm::CNotification& notification) override;
    void onRequestPending(const Poker::cdm::CNotification& notification) override;
    void onServerMessage(const Poker::cdm::CNotification& notification) override;
    void onChatSent(const Poker::cdm::CNotification& reply) override;
    void onClubTableDestroyed(const Poker::cdm::CNotification& reply) override;
    void onFailedReply(const Poker::cdm::CNotification& reply) override;
    void onNoticeReply(const Poker::cdm::CNotification& reply) override;
    void onTableTextMessage(const Poker::cdm::CNotification& notification) override;
    void showCustomTextMessage(const Poker::cdm::CNotification& notification) override;
    // The window's dealer-chat option, passed on to its chat selector or table chat panel.
    void setDisableDealerChatMessages(bool value) override;
    // The server text's panel from the program's forms (table_forms.h), on this window's skin.
    Poker::gui::IPokerPanel* createCustomTextMessagePanel(const Poker::cdm::CNotification& notification) override;
    void onSeatTaken(const Poker::cdm::CNotification& notification) override;
    // The common body of a taken seat: for this table and entry (cash tables, the seat taken on
    // a request) the welcome panel when the skin has one; the caption refreshed.
    void showWelcomePanel(const Poker::cdm::CNotification& notification);
    // The welcome panel of the window's back end, on the table's skin.
    Poker::gui::IPokerPanel* createWelcomePanel() override;

    // ---- Server messages at the table (table_dialog_common_messages.cpp) ----
    void onChatMessage(const Poker::CMessage& message) override;
    void onServerNotice(const Poker::CMessage& message) override;
    void onTableEvent(const Poker::CMessage& message) override;
    void onTableInfo(const Poker::CMessage& message) override;
    void onGameStateRefresh() override;
    void clearActionControls() override;
    void leaveIfSessionLimitReached() override;
    void onTableClosed() override;

    // ---- Window events and closing (table_dialog_common_events.cpp) ----
    // Asks before a seated player's table closes; false keeps the window.
    bool canClose(std::int32_t result) override;
    // Leaves the table (and the tournament with its last window), drops the panels and brings a
    // lobby forward, then the table window base's close.
    void onClose(std::int32_t result) override;
    // The hand links 11623 and 11696 open the replay of the table.
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;
    void setLeaveSuppressed(bool suppressed) override { m_skipLeaveOnClose = suppressed; }
    // The application moved the player's tournament seat to this table under another entry.
    void switchEntry(std::uint32_t entryIndex) override { onTournamentTableChanged(entryIndex); }
    // The application carries the seat options between a tournament player's windows through
    // its window interface; the common logic's versions answer it (a window with boxes of its
    // own overrides both at once).
    void saveSeatOptions(CTableSeatOptions& options) override { ITableDialogCommon::saveSeatOptions(options); }
    void restoreSeatOptions(const CTableSeatOptions& options) override
    {
        ITableDialogCommon::restoreSeatOptions(options);
    }
    // Activated: the chat edit takes the focus it was promised, the flashing stops and the
    // table becomes the application's active table; then the table window base's handling, and
    // a note waiting for its save timer is saved at once.
    void formActivated(bool activated, bool active) override;
    // The form's own handling first (Qt Quick), then the table menu prepared for the point.
    bool onContextMenu(const Poker::scl::CPoint& globalPos, const Poker::scl::CPoint& pos, bool byMouse) override;

    // The notification handled by the common logic's rows, inside the catching boundary by the
    // caller; true when a row took it.
    bool dispatchCommonNotification(const Poker::cdm::CNotification& notification);
    // The layer's liveness guard: `own` runs while the window's object lives, `next` only while it
    // still does afterwards and `own` did not fail. The poker window's layer takes it too.
    template <typename Own, typename Next>
    void runNotificationLayer(const char* where, Own&& own, Next&& next)
    {
        if (!B::isValid())
            return;
        const QPointer<QObject> guard = B::object();
        if (guard.isNull())
            return;
        const bool ok = zad::base::callGuarded(commonLogger(), where, std::forward<Own>(own));
        if (!ok || guard.isNull() || Poker::scl::IWindow::fromObject(guard.data()) != this)
            return;
        next();
    }
    // Ends the table after the closed-table box: the play-time notice of a timed table, the boxes
    // closed, the window closed with -1; nothing once the window is gone.
    void closeTableAfterNotice();
    // The closed-table box and timer, unless a prize box holds the end back.
    void showTableClosedNotice();
    // A chat line over its author's seat or at the dealer; the new-message mark of the chat
    // button while the chat panel is closed.
    void showChatPopup(const Poker::CChatMessageInfo& line, bool playerLine, bool ownLine, bool showDealer);
    void markNewChatMessage();
    // The application object the window belongs to; null in a window without one.
    Poker::cc::CAppManager* appObject() const;
    // canClose and onClose inside the catching boundary.
    bool askBeforeClose(std::int32_t result);
    void leaveOnClose();
    // Closes the seat's buy-in and return-cash dialogs unanswered.
    void closeMoneyDialogs();
    // The hand the hand links replay: the replay key of the game data, else the game shown.
    std::uint32_t replayHandId() const;

    // ---- The table menu and the player menu (table_dialog_common_menus.cpp) ----
    // Timers 10001 + seat: the five minutes after a chat report in which that seat's player
    // cannot be reported again.
    static constexpr std::int32_t kReportTimerBase = 10001;
    static constexpr std::int32_t kReportLockMs = 300000;
    static constexpr std::uint32_t kReportLockSeats = 10;
    using B::onClick;
    // The window's one click dispatcher: open table menus, fast messages and emoticons panels
    // hidden first, then the operation of the button's id; action buttons run their action
    // later, ids it does not know go to the table window base (table_dialog_common_clicks.cpp).
    void onClick(Poker::scl::IButton* button) override;
    // The table menu under "/popupmenu" or "/popupsettingsmenu": an open one is hidden instead.
    void showTableMenu() override;
    void showPopupSettingsMenu() override;
    // An open player menu is hidden; else, on a table with seat actions, the menu of the seat's
    // player when the skin has its node.
    void showPlayerMenu(std::uint32_t seat) override;
    // Posts the seat player's recent chat to the support address, locks reporting that seat for
    // five minutes and tells the player so.
    void reportPlayerChat(std::uint32_t seat) override;
    // True while a report on the seat's player locks another one.
    bool isReportLocked(std::uint32_t seat) const;
    bool onCommonTimer(std::int32_t timerId) override;
    // The report's answer: the busy cursor goes.
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // ---- Clicks and the buttons' operations (table_dialog_common_clicks.cpp) ----
    // The click of one button by its control id, inside the catching boundary of onClick; false
    // for an id that belongs to the table window base.
    bool dispatchClick(Poker::scl::IButton* button, std::int32_t id);
    // An action (0: none) runs with the fold confirmation; none refreshes the seat boxes and
    // hides the action buttons.
    void onActionButton(std::int32_t action) override;
    // Nothing while ReturnFromAway is pending; "/btnbackanywhere" sits in at every table, any
    // other button sends ReturnFromAway for this table.
    void onBackButton(std::int32_t id) override;
    // The add-money dialog of the seat (mode 1), or the warning that no money may be added now.
    void getMoney() override;
    void toggleCombinationsHelp() override;
    // The ranking of hands over the window, on the table's skin and card pictures.
    Poker::gui::IPokerPanel* createCombinationsHelpPanel() override;
    // A non-modal box saying that the casino is not there yet.
    void showCasino() override;
    // Logs in first; an open account panel is hidden, else one is made for this window's size.
    void showAccountPanel() override;
    // ---- Control events: chat tabs, notes, panels (table_dialog_common_clicks_controls.cpp) ----
    // A player chosen in "/cmb_players": the note editor shows that player's note.
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;
    void onPopupWillShow(Poker::scl::IComboBox* comboBox) override;
    // Typing in "/note_window" (re)starts the note-save timer 9083.
    void onChange(Poker::scl::IRichEdit* edit) override;
    // A custom text message panel is placed from the skin again and kept; others are not.
    bool reattachPanel(Poker::gui::IPokerPanel* panel) override;

    // ---- Check boxes and tournament commands (table_dialog_common_commands.cpp) ----
    void onCheckBox(Poker::scl::ICheckBox* box) override;
    void onAutoRebuyChecked() override;
    void onAutoRebuy2xChecked() override;
    void onAutoAddonChecked() override;
    void onSharePrizeChecked() override;
    // A tournament table registers the client in its tournament.
    void joinGame() override;
    // Flips the chat block of the seat's player (by player id).
    void toggleBlockPlayerChat(std::uint32_t seat) override;
    // The room's statistics page ("AboutStatisticsURL") in the browser, http or https only.
    void openAboutStatistics() override;
    // Asks whether to disband the club table; the answers follow onDisbandClubTableAnswer.
    void confirmDisbandClubTable() override;

    // ---- Sitting out, sitting in, standing up (table_dialog_common_commands_seat.cpp) ----
    void sitOut() override;
    void sitIn() override;
    // "/chksitout" ticked: applySitOut.
    void onCheckBoxClicked(Poker::scl::ICheckBox* box) override;
    void requestSitOutNow() override;
    void sitOutAllTables() override;
    void sitInAllTables() override;
    // Asks before standing up (not at a Chinese-poker table); Yes stands up while the button is
    // still enabled.
    void confirmStandUp(std::int32_t leaveMethod) override;
    void updateStandUpButton() override;

    // ---- Rebuy, add-on, leave and money (table_dialog_common_commands_rebuy.cpp) ----
    void onRebuyAddonButton(Poker::scl::IButton* button) override;
    void rebuy() override;
    void rebuyDouble() override;
    void returnMoney() override;

    // ---- Timers, the connection watch and the periodic refresh (table_dialog_common_timers*.cpp) ----
    // The caption of the time bank for that many seconds, from the skin's format.
    zad::base::CStringUtf8 formatTimeBankCaption(std::int64_t seconds) const;
    // Starts timer 1081 with the notice it shows.
    void startLevelNoticeTimer(const zad::base::CStringUtf8& text);
    // Notifications 2 and 3 for the table's game server (and the connection check's own): the
    // table subscribed again, or the own seat cleared and "dlg.table.disconnected" shown.
    void onGameServerConnected(const Poker::cdm::CNotification& notification) override;
    void onGameServerDisconnected(const Poker::cdm::CNotification& notification) override;
    // Notifications 24 and 25: the seats redrawn, "LastGameID" stored, timer 1079 kept only for a
    // logged-in player listed at a cash table.
    void onNewGameStarted(const Poker::cdm::CNotification& notification) override;
    void onNewRoundStarted(const Poker::cdm::CNotification& notification) override;
    // The table view base's caption on every call; the window's state-dependent controls at most
    // every 500 ms (table_dialog_common_timers_refresh.cpp).
    void updateCaption() override;
    // Its steps: every control, the wait-list row, the tournament slots, the club resume button.
    void refreshControls();
    void refreshWaitList(bool hasSeat);
    void refreshTournamentSlots();
    void refreshClubResume();
    // A drawn state whose client seat or number of taken seats differs from the last refresh's
    // refreshes the controls at once: the sit-down hint and the wait-list row follow the seats.
    void refreshOnSeatsChange();
    std::int64_t m_refreshedSeatsKey = -1;
    // The steps of the timers' handling.
    bool onTimeBankTimer();
    bool onTableDurationTimer();
    void onLevelNoticeTimer();
    void onTableClosedTimer();
    void onPopupInfoTimer();
    void hideSeatChatPopup(std::int32_t position);
    void clearSeatEmoji(std::int32_t position);
    // True when the notification names the table's game server and the window's table.
    bool isOwnServerNotification(const Poker::cdm::CNotification& notification) const;
    // The client no longer sits in the drawn state while the table's server is gone (a rummy
    // table keeps its seat).
    void forgetOwnSeat();

    // ---- The tournament block (table_dialog_common_tournament.cpp) ----
    // The level, the stakes of this level and the next, the countdowns and their titles (timer
    // 9079 runs while the level counts down), then the rebuy and prize-sharing labels; at every
    // table the information text is written again.
    void updateLevelLabels() override;
    // The play time, break and late registration countdowns: the one that ends first within five
    // minutes shows, the rebuy countdown before the others.
    void updatePlayAndBreakTitles();
    // The rebuy count, automatic rebuy and add-on boxes and the rebuy countdown of a tournament
    // with rebuys; timer 9081 asks for the player's status every minute while it runs.
    void updateRebuyInfo() override;
    // The prize-sharing box and labels while the player may share and no rebuy button shows.
    void updateSharePrizeLabels() override;
    // Starts the repeating timer when `run` and it is not running, else stops it.
    void keepTableTimer(std::int32_t id, std::int32_t ms, bool run);

    // ---- Tournament notices (table_dialog_common_tournament_notices.cpp) ----
    // A higher level than the last one announced starts the blinds notice of timer 1081; every
    // level is recorded as the last one.
    void onTournamentLevelChanged(const Poker::cdm::CNotification& notification) override;
    // Rebuy and add-on results for a seated player: the server's text in a box, then the rebuy or
    // add-on counted as done; an add-on refused for cause 78 opens the add-on question.
    void onRebuyNotification(const Poker::cdm::CNotification& notification) override;
    // The end of the player's tournament: its text stored and its box shown.
    void onPlayerEndTournament(const Poker::cdm::CNotification& notification) override;
    void onSpinRegistrationReply(const Poker::cdm::CNotification& reply) override;
    // The automatic rebuy and add-on boxes ticked or unticked as the server left them, and
    // enabled again.
    void onAutoRebuyState(const Poker::cdm::CNotification& notification) override;
    void onAutoRebuyReply(const Poker::cdm::CNotification& notification) override;
    void enableAutoRebuyBoxes();
    // The window's title, the caption of its information boxes.
    zad::base::CStringUtf8 windowCaptionText() const;

    // ---- Prize and tournament boxes (table_dialog_common_tournament_boxes.cpp) ----
    // The bounty box, unless the player switched it off ("BountyMsgBox").
    void showBountyMessage(const zad::base::CStringUtf8& text) override;
    void showPocketCardsPrize(const zad::base::CStringUtf8& data, bool tournament) override;
    // The end-of-tournament box with the text stored for it (used once); a special tournament's
    // table closes after it. Then the re-entry offer.
    void showTournamentSkinMessage() override;
    void showTournamentSkinMessageEx() override;
    // The shoot-out round box; the table closes after it.
    void showShootoutRoundWinner(const zad::base::CStringUtf8& text) override;
    // Posts askReentry while the player may enter the tournament again and is not being asked.
    void offerReentry() override;
    // The modal re-entry question: Yes registers again; a table closed meanwhile is closed after
    // the answer, while the window lives.
    void askReentry();
    // The skinned box of the node when the skin has it, else a plain information box.
    void showPrizeBox(const char* node, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption);
    // Timer 10080 stopped, the block refreshed, the boxes closed; false when the window went.
    bool clearForPrizeBox();
    void showTournamentEndBox(zad::base::CStringUtf8& text);
    // ---- The context menu and the player commands (table_dialog_common_menu*.cpp) ----
    // Empties m_menu and fills it from the table's facts (tournament, flags, the layout's client
    // chair, the skin's keys), styled from "/menu", the window receiving its commands.
    void buildPlayerContextMenu();
    // The state of every entry for the seat under the window point.
    void updateContextMenu(const Poker::scl::CPoint& point) override;
    // What updateContextMenu writes, read from the window, its game state and the application.
    CContextMenuState contextMenuState(const Poker::scl::CPoint& point);
    // A chosen entry of the table menu or the player menu: the command with the item's seat.
    void onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id) override;
    // The command's operation; the poker window takes its own ids first. False: not one of the
    // window's. A seat outside the game state is ignored.
    virtual bool runMenuCommand(std::int32_t id, std::uint32_t seat);
    void toggleHidePlayerPopupChat(std::uint32_t seat) override;
    void toggleHideAvatar(std::uint32_t seat) override;
    void showPlayerNote(std::uint32_t seat) override;
    void toggleFavoriteSeat(std::uint32_t position) override;
    void toggleTableOption(std::int32_t command) override;
    bool onSceneDoubleClick(const Poker::scl::CPoint& point) override;
    // The seat's player id when the seat exists in the drawn state and is taken; 0 otherwise.
    std::uint32_t seatPlayerId(std::uint32_t seat) const;
    // The seat index under the window point (kNoSeat for none), and its drawn position.
    std::uint32_t seatIndexAt(const Poker::scl::CPoint& point, std::uint32_t* position) const;
    // The notes tab on the seat's player, when "/note_window" exists.
    void openPlayerNote(std::uint32_t seat);

    // ---- Keyboard, mouse and the side panels (table_dialog_common_input*.cpp) ----
    // Keys before the dialog framework's: open side panels swallow them, then the hot keys,
    // then the scene's key hook.
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override;
    void bringToFront(bool force) override;
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;
    void onMouseUp(const Poker::scl::CPoint& pos, bool left, bool right) override;
    void onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton) override;
    void onMouseDoubleClick(const Poker::scl::CPoint& pos, bool left, bool right) override;
    // The steps of the handlers, inside their catching boundaries.
    enum class KeyOutcome
    {
        Swallowed,
        Handled,
        PassOn,
    };
    KeyOutcome handleKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text);
    void handleMousePress(const Poker::scl::CPoint& pos, bool left, bool right);
    void handleMouseRelease(const Poker::scl::CPoint& pos, bool left, bool right);
    void handleMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton);
    void handleDoubleClick(const Poker::scl::CPoint& pos, bool left);
    // Whether the focused control takes typing (an enabled, editable edit or rich edit).
    bool focusTakesTyping() const;
    // Whether an open window keeps this one from coming forward on hover.
    bool hoverActivationBlocked() const;
    // The pointing hand over the add-money area and over a seat the client may take.
    void updateCursorState(const Poker::scl::CPoint& point);
    void toggleChatPanel(bool recreate, bool notify, bool selector, std::int32_t tab) override;
    void toggleEmoticonsPanel() override;
    bool closeSceneOverlays(const Poker::scl::CPoint& point) override;
    void finishCardDrag(bool cancel, const Poker::scl::CPoint& point) override;
    void hideActionButtons() override;
    // A rebuy at a tournament table, the add-money dialog at a cash table.
    void addMoneyOrRebuy() override;
    // Ends the notice in "/popup-info" when the tag is empty or names it; a notice with another
    // tag stays.
    void clearPopupInfo(const zad::base::CStringUtf8& tag);
    // Stops the timer; a position other than 255 loses its chat pop-up.
    void hideChatBubble(std::int32_t timerId, std::int32_t position) override;
    // Stops timer 6354 and clears the dealer's pop-up.
    void hideDealerBubble() override;
    // "/btn-hide-mini-games" while the mini-games window is open to a logged-in player, else
    // "/btn-show-mini-games".
    void updateMiniGamesButtons() override;
    // ---- The slot machine, the chat panels and the mini-games window as they close
    // (table_dialog_common_seat_panels.cpp) ----
    void showSpinAndGoSlotMachine(const CSpinAndGoSlotMachineDraw& draw) override;
    // A Spin&Go table opened without its lobby: the machine covers the table and draws the
    // tournament's prize (the spin prize of its record) among the pools the server listed.
    void setSpinPrizePools(const std::vector<std::int64_t>& pools) override;
    // The slot machine of a Spin&Go table: the mark cleared and the table drawn again from its
    // skin; a chat selector's tab to the chat area and the chat buttons; a chat panel hidden (any
    // code but -1) kept among the open panels; the mini-games window forgotten.
    void onPanelClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result) override;
    // The show button (11771) makes the mini-games window for the table (the tournament at a
    // tournament table), logging in first; any other id closes it.
    void toggleMiniGames(std::int32_t id) override;
    Poker::gui::IPokerDialog* miniGamesDialog() const override;
    Poker::gui::IPokerDialog* m_miniGamesDialog = nullptr;
    // The window counts as seated: its own seat, and at a tournament table the tournament's
    // flag 0x1000.
    bool isSeatedForInput() const;

    // ---- The client's seat (table_dialog_common_presence.cpp) ----
    // The back buttons: both hidden without a connection or a seat (true), or while the seat is
    // not away or a ReturnFromAway is pending; once away, "/btnback" shown with the boxes closed,
    // the seat boxes refreshed, the action buttons hidden and the away sound, and
    // "/btnbackanywhere" shown while two windows are away or ticked to sit out.
    bool updateCommonBackButtons();
    void updateBackButtons() override;
    // After every game-state step: the back buttons, the sit-out or the pre-action boxes, the
    // preselected action, the seat boxes, then the action buttons of the client's turn (or none);
    // a focus in a typing input stays in one.
    void updateTableControls() override;
    // After a reconnection: SitDown again at the seat of the window's own entry that the server
    // marks disconnected, unless a sit-down was refused or one is pending.
    void reclaimSeat() override;
    // ---- Wait list, lobby, replay and club commands (table_dialog_common_waitlist.cpp) ----
    // At a cash table: login first (the join button's click runs again after it), the table
    // password where the table asks one, then JoinWaitList unless the player is listed.
    void joinWaitList() override;
    void joinWaitListWith(const zad::base::CStringUtf8& password);
    // At a cash table while the logged-in player is listed.
    void leaveWaitList() override;
    // The exit panel first when the skin has one and none is open (true: it shows); else the
    // tournament's lobby or the main lobby.
    bool showExitPanel();
    void goToLobby(bool straight) override;
    // The last finished hand: its replay at once when it is held whole (turned like this window),
    // else asked for; without one the played-games selector.
    void replayLastGame() override;
    void activateRabbitHunting() override;
    void resumeClubTable() override;
    // The club owner's buy-in confirmation flipped in a copy of the cached description, and sent.
    void updateClubTableInfo() override;
    // The tile and cascade hot keys arrange every table window (tiling first).
    bool onHotKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text,
                  std::int32_t nativeKey, const zad::base::CStringUtf8& sequence) override;

    // ---- The information area and the side panels (table_dialog_common_info.cpp) ----
    // The groups of the tab's controls shown, the others hidden (-1: every group and the chat
    // tools hidden); the chat buttons follow the chat tab or the chat panel; the unread labels.
    void onTabButtonClicked(std::int32_t id) override;
    bool isChatPanelShown() const;
    void onTabButtonPressed(Poker::scl::IButton* button) override;
    // The other seated players by shown name (byte order, then id) with their ids; the selection
    // kept by name, else the first player's note loaded. Nothing at an anonymous table (0x40).
    void fillPlayersComboBox() override;
    // A panel of the kind open: hidden (a hidden score board shown again); else made and shown.
    void toggleInfoAreaPanel(InfoAreaPanel kind);
    // The panel of a kind, not yet placed; the program's forms make them (null: none).
    virtual Poker::gui::IPokerPanel* createInfoAreaPanel(InfoAreaPanel kind);
    void showTableInfoPanel() override;
    void showTournamentInfoPanel() override;
    void showSpecialChatFeaturesPanel() override;
    void toggleScoreBoardPanel() override;
    // Logs in first; an open wallet panel is hidden, else one is made for this window's size.
    void showWalletPanel() override;
    // True while the player is logged in; otherwise the login is asked and, once given, `again`
    // runs (guarded, under `what`).
    bool loggedInOrAfterLogin(const char* what, void (CTableDialogCommonImpl::*again)());
    // A panel of the main dialog (this window without one) placed in this window at its size;
    // the main dialog's screen sizes come back afterwards.
    Poker::gui::IPokerPanel* createMainDialogPanel(
        const std::function<Poker::gui::IPokerPanel*(Poker::gui::IPokerDialog& owner)>& make);
    void showOptions() override;
    // The skin's "<key>.info-tip" as the button's tool tip, when the skin has it.
    void setInfoTip(Poker::scl::IButton* button, const zad::base::CStringUtf8& key);
    // "/popup-info" shows the text; timer 9080 hides it after `milliseconds` (0: stays). The
    // tagged form remembers the tag that clearPopupInfo matches.
    void showPopupInfo(const zad::base::CStringUtf8& text, std::int32_t milliseconds) override;
    void showPopupInfo(const zad::base::CStringUtf8& text, std::int32_t milliseconds, const zad::base::CStringUtf8& tag);
    // The emoji a player sent over the player's seat for 5 s (timer 9095 + seat); true when shown.
    void showSeatEmoji(const Poker::CChatMessageInfo& line) override;
    bool placeSeatEmoji(const Poker::CChatMessageInfo& line);
    // The player's place on the wait list, or the place a join would take.
    void updateWaitListLabel() override;
    // "/chatedit" through the chat sender; the refresh runs at once when it went.
    void sendChatMessage() override;
    void onExtraCheckBoxClicked(std::int32_t id) override;

    // ---- Hooks of the table window base (table_dialog_common_view_hooks.cpp) ----
    // "Sound" off mutes every sound of the program and unticks "/chk-sound" without its event.
    void setSound(bool value) override;
    // The automatic top-up as the player asks it, clamped to the table and the balance (cash
    // tables only), then enabled or disabled at the server while the client sits here.
    void setAmounts(bool enabled, std::int64_t minimumBb, std::int64_t amountBb) override;
    // The club pause and the timed table's pause texts.
    bool pauseInfoText(const Poker::CClientGameStateBase& state, zad::base::CStringUtf8& text) override;
    // Each drawn state: the common refresh, the back buttons (the other windows told by 75 when
    // "/btnback" came or went) and the low-stack check.
    void onDrawingGameStateChanged(bool gameStarted) override;
    // The turn's time ran out: the action buttons go.
    void onTurnTimeOver() override;
    // The tournament's record changed: the rebuy labels follow where the tournament has rebuys.
    void onTournamentChanged() override;
    // The per-player marks the player menu sets, and what the table shows of them at once: the
    // seat's avatar, its chat bubble (and the dealer's) and its backlight frame.
    using PlayerId = Poker::gui::CGameOptionsHolder::PlayerId;
    using Color = Poker::gui::CGameOptionsHolder::Color;
    void setPlayerAvatarHidden(PlayerId playerId, bool hidden) override;
    void setPlayerPopupChatHidden(PlayerId playerId, bool hidden) override;
    void setPlayerChatBlocked(PlayerId playerId, bool blocked) override;
    void setPlayerAvatarBacklight(PlayerId playerId, Color color) override;
    void removePlayerAvatarBacklight(PlayerId playerId) override;
    // The seat of the player in the drawn state (kNoSeat: not seated).
    std::uint32_t drawnSeatOfPlayer(std::uint32_t playerId) const;
    void hidePlayerChatBubble(std::uint32_t seat);
    void redrawSeatFrame(std::uint32_t playerId, std::uint32_t colour);

protected:
    // What initDialog adds once the base has built the window; inside the catching boundary.
    void setUpWindow();
    // Set-up steps (table_dialog_common_setup_steps.cpp): the application's table hot keys record
    // taken before the base's own set-up; the game-change handler run once the first drawn state
    // has a game.
    void takeGroupedOptions();
    void refreshDrawnGame();
    // Timer 8364; the connection display comes with the window's notifications.
    virtual void onConnectionCheck();
    void retryTakeAnySeatLater() override;

private:
    void createCommonControls();
    // The steps of setupControls (table_dialog_common_binding.cpp).
    void bindHeaderButtons();
    void bindChatAndInformation();
    void bindStatistics();
    void createActionButtons();
    void bindGameControls();
    void bindTabButtons();
    // The tables layout menu's buttons, with the Chinese texts at a Chinese-poker table.
    void bindTablesLayoutButtons();
    void readWindowOptions();
    void bindClubAutoResumeTitle();
    void bindClubAndExtras();
    void closeBinding();

    // The table menu or the settings menu under its node (table_dialog_common_menus.cpp).
    void openSkinMenu(const char* node);
    // Bit n: seat n's report timer runs.
    std::uint64_t m_reportLockedSeats = 0;
};

// What the rabbit-hunting button depends on beside the table's newest state: the table
// record's flag word and price, the window's club product and the room's fast-purchase switch.
struct CRabbitHuntingOffer
{
    bool clientSeated = false;
    std::uint32_t tableFlags = 0;
    std::int64_t price = 0;
    bool productChosen = false;
    bool fastPurchasing = false;
};
// True when the button is shown: the client seated, the state in the rabbit-hunting break ('r')
// that is not used up yet, and either the client's seat may hunt (second flag word 0x10) or the
// table offers it (flag 0x20000) at a price or through the club product.
bool rabbitHuntingShown(const Poker::CClientGameStateBase& loaded, const CRabbitHuntingOffer& offer);

// The automatic top-up after clamping: the amount raised to the table's smallest buy-in, cut to
// its largest (none when 0) and to the balance, all in whole big blinds; the minimum cut to the
// amount; in money the threshold is at least 1. Not valid for a big blind of 0.
struct CAutoRebuyTerms
{
    bool valid = false;
    std::int64_t minimumBb = 0;
    std::int64_t amountBb = 0;
    std::int64_t threshold = 0;
    std::int64_t amount = 0;
};
CAutoRebuyTerms clampAutoRebuy(std::int64_t minimumBb, std::int64_t amountBb, std::int64_t bigBlind,
                               std::int64_t minBuyIn, std::int64_t maxBuyIn, std::int64_t balance);

// The stakes of one tournament level: the first and second stake (the blinds, or the unit cost of
// Chinese poker) and the ante.
struct CLevelStakes
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t ante = 0;
};
// The Chinese-poker game type letters.
bool isChineseGameType(std::int32_t gameType);
// The stakes text of a tournament level at the table, in tournament chips, by the game type, the
// table's ante type letter and whether there is an ante.
zad::base::CStringUtf8 tournamentStakesText(const Poker::gui::CSkinLS& skin, std::int32_t gameType,
                                            std::int32_t anteType, const CLevelStakes& stakes);
// The seconds of a countdown stamped at `stamp` (UTC seconds) at `now`: never below 0, and a stamp
// ahead of now counts from now.
std::int32_t stateSecondsLeft(std::int64_t stamp, std::int64_t seconds, std::int64_t now);

// The notice of a raised level: the stakes text by the game type and ante, after its label.
zad::base::CStringUtf8 levelRaisedNotice(const Poker::gui::CSkinLS& skin, std::int32_t gameType,
                                         std::int32_t anteType, const CLevelStakes& stakes);
// The argument of the cash table's pocket-cards prize text: the plural text of a number of keys
// in that language, else the data inside the keys text.
zad::base::CStringUtf8 pocketCardsPrizeArgument(const Poker::gui::CSkinLS& skin, const zad::base::CStringUtf8& language,
                                                const zad::base::CStringUtf8& data);

// The Widgets instance by its own name; the Widgets poker and rummy windows derive from it.
class CWidgetTableDialogCommon
    : public CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>
{
public:
    using Base = CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>;
    CWidgetTableDialogCommon(Poker::cdm::CClientDataModel* model,
                             Poker::cc::INotificationFeed* notificationSource,
                             const Poker::CTableInfo& tableInfo,
                             Poker::gui::CPokerDialogsHolder* dialogsHolder);
    ~CWidgetTableDialogCommon() override;
};

using CQuickTableDialogCommon =
    CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>>;

extern template class CTableDialogCommonImpl<
    Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>;
extern template class CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>>;

}  // namespace Poker::forms
