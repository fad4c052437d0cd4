#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "table/common/table_dialog_common_impl.h"
#include "table/panels/info/info_panel_owner.h"
#include "table/poker/table_dialog.h"

namespace Poker::forms
{

// The poker table window on one back end (B is CWidgetTableDialogCommon or
// CQuickTableDialogCommon): the common table window joined to the poker window's own controls
// and operations. Its constructor creates the 35 own controls unbound (the skin binds them when
// the framework builds the window); createGameData chooses the Chinese-poker and phone skin
// nodes; initDialog puts the seat option boxes into their start state; updateCaption refreshes
// at most every 500 ms. It answers the application object (Poker::cc::ITableWindow) for a poker
// table. Made by ITableDialog::createInstance, deleted through any of its parts with a virtual
// destructor. Both instances compile one source (table_dialog_impl.cpp). GUI thread only.
template <typename B>
class CTableDialogImpl : public B, public ITableDialog
{
public:
    // updateCaption runs at most once in this many milliseconds.
    static constexpr std::int64_t kRefreshMs = 500;

    CTableDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* notificationSource,
                     const Poker::CTableInfo& tableInfo, Poker::gui::CPokerDialogsHolder* dialogsHolder);
    ~CTableDialogImpl() override;

    // ---- The table view base's parts: the poker helper, drawing data and scene ----
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& info,
                                                                         std::uint32_t playerEntryIdx,
                                                                         bool isReplay) override;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override;
    // The common game data, then the Chinese-poker and phone skin nodes when the skin has them.
    void createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                        bool isReplay) override;

    // ---- Building, refreshing, timers ----
    void initDialog() override;
    void reloadSkin(bool relayout) override;
    // Nothing within 500 ms of the last refresh; then the common refresh and the poker controls.
    // Nothing at all while another table's game-state step passes the chain.
    void updateCaption() override;
    // The window's own layer (table_dialog_notify.cpp): the jackpot box and the room's insurance
    // and run-it-twice offers for the table; every notification then goes to the common window
    // while the window lives.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // The client took a seat at this table and entry: the automatic confirm and the automatic
    // straddle states go to the room before the common welcome.
    void onSeatTaken(const Poker::cdm::CNotification& notification) override;
    // After each drawn state: the common steps, then the combinations panel and the insurance
    // status.
    void onDrawingGameStateChanged(bool gameStarted) override;
    // Reading a step: the seats' combination texts first (not at Chinese-poker tables), then the
    // view base's reading.
    void parseGraphicData(bool redraw) override;
    // Timer 1080 ends the bank-up display; the others go to the common window.
    void onTimer(Poker::scl::CTimer* timer) override;
    // The poker window's own buttons; the others go to the common window.
    using B::onClick;
    void onClick(Poker::scl::IButton* button) override;
    // After the common binding of every skin load: the own controls, the return-points,
    // rabbit-hunting and insurance controls of the table, and the panels rebuilt for the skin
    // (table_dialog_controls.cpp, table_dialog_panels.cpp). Loader exceptions of the required
    // nodes pass to the caller and the steps after them do not run.
    void setupTableControls() override;
    // The sort, automatic confirm, insurance and straddle boxes; the bank-up box does nothing
    // here; the others go to the common window.
    void onCheckBox(Poker::scl::ICheckBox* box) override;
    // The common join, then at a fast-fold cash table the re-entry of the client's first left
    // entry (else its extra entry) while it is below the table's fast-fold entries.
    void joinGame() override;
    bool hasRabbitHuntingProduct() const override { return rabbitHuntingProduct != nullptr; }
    std::uint32_t rabbitHuntingProductId() const override;
    // ---- Avatar, statistics and club-table commands (table_dialog_commands.cpp) ----
    // The avatar manager, when the player's level allows changing the avatar.
    void showAvatarManager() override;
    // The colour dialog on the seat player's colour (opaque green without one): a choice is
    // stored opaque; the dialog's custom colours are written either way.
    void chooseAvatarBacklight(std::uint32_t seat) override;
    void disableAvatarBacklight(std::uint32_t seat) override;
    // This window's dealer chat only; nothing stored.
    void toggleDealerChat() override;
    // Only ever off: the setting and the application's option.
    void disableStatistics() override;
    // Entry 41721 of the context menu flips its mark and the club table's flag 0x8000, sent in a
    // copy of the cached description; nothing without the entry.
    void toggleClubTableMenuOption() override;
    // The seat's player id (0: none); a seat past the seat list is logged and reported in
    // `outOfRange`.
    std::uint32_t commandSeatPlayer(std::uint32_t seat, bool* outOfRange) const;
    // The table and tournament information panels over this window; the others as the common
    // logic makes them.
    Poker::gui::IPokerPanel* createInfoAreaPanel(typename B::InfoAreaPanel kind) override;
    // What the information panels read of this window; made with the first of them.
    std::unique_ptr<IInfoPanelOwner> m_infoPanelOwner;

    // ---- The common logic's operations the poker window gives ----
    // ---- The seat option and pre-action boxes (table_dialog_preaction.cpp) ----
    // The seat option boxes shown, hidden, ticked or unticked from the game state; the wait for
    // the big blind ticked on its first appearance when the room says so (sending its state).
    void updateSeatCheckBoxes() override;
    // On the client's turn: the action of a ticked pre-action box (bet or raise, call, check,
    // fold, ante, all in, at the least amount), else muck or hide, wait for the big blind or
    // stand pat; true when one was performed.
    bool performAutoAction() override;
    // The automatic top-up check with the threshold (table_dialog_options.cpp).
    void checkLowStack(std::int64_t amount) override;
    // The program's jackpot container on the window's table skin ("<node>/jackpot-container-panel"),
    // kept only when the skin has the node the panel reports.
    Poker::gui::IPokerPanel* createJackpotContainerPanel() override;
    // Unticks every pre-action box but stand pat.
    void clearAutoActionCheckboxes() override;
    // The pre-action boxes shown with their captions and amounts while the client may choose
    // ahead; a choice made against another largest bet unticked; never at Chinese-poker tables.
    void UpdateAutoActionCheckboxes() override;
    // The common back buttons; an away seat without them enables the wait for the big blind.
    void updateBackButtons() override;
    // The common return from away; unless a ReturnFromAway is then pending for the table and
    // entry, the sit-out at the next big blind is unticked and its state sent.
    void onBackButton(std::int32_t id) override;
    // Enabled by whether its action can be performed now (table_dialog_actions.cpp).
    void updateActionButton(Poker::gui::IActionButton* button) override;
    // The client's action to the room: the fold-on-check question, the amount of a bet or raise
    // checked against the bounds, the Chinese hand check, the card positions; then the window
    // tidied. False when the action was held back (table_dialog_actions.cpp).
    bool doPlayerAction(std::int32_t action, bool confirm, bool automatic) override;
    // The action buttons of the client's turn: one per offered action with its caption and
    // amount, the stake controls and bet presets set up, the player alerted on a changed pass,
    // unused buttons hidden and the rows compacted (table_dialog_action_buttons.cpp).
    void SetActionControls(bool quiet) override;
    // The common hiding, then the stake controls closed and the table's bet presets hidden
    // (table_dialog_stake.cpp).
    void hideActionButtons() override;
    // The common activation, then the amount edit takes the focus promised to it; a window that
    // goes inactive forgets that the player typed the amount (table_dialog_stake.cpp).
    void formActivated(bool activated, bool active) override;
    // The amount edit, not the chat edit, takes the focus when the window is next activated.
    void focusAmountLater();
    // The answer of the fold-on-check question: on Yes (5) the box's choice stored when it
    // changed, then the fold while the client can still act.
    void answerFoldQuestion(std::int32_t answer, bool dontAskAgain, bool automatic);
    // Nothing to show while an action button shows; hiding hides every pre-action box.
    void showPreActionCheckBoxes(bool show) override;
    // The seat option boxes flip their option or send their state; the pre-action boxes (only
    // while the client sits) keep one choice and the largest bet it was made against. False for
    // the others.
    bool onWindowCheckBox(Poker::scl::ICheckBox* box) override;

    // ---- What the application object asks of a poker table window ----
    void setOptionFlags(std::uint32_t flags) override { m_optionFlags = flags; }
    void switchEntry(std::uint32_t entryIndex) override;
    void showTournamentResult(const zad::base::CStringUtf8& text, bool withPrize) override;
    // The prize message waits for the end of the bank-up display (timer 1080).
    bool holdsTournamentMessage() const override { return this->timer(kBankUpDisplayTimer) != nullptr; }
    // "/chksitoutnextbb" ticked without its command: the application object sends it.
    void tickSitOut() override;
    // Sit out at the next big blind on (19) or off (20), through the box's click handler.
    void tickAutoOption() override;
    void clearAutoOptions() override;
    bool isAutoOptionTicked() const override { return isSitOutNextBigBlindChecked(); }

    // ---- The poker window's entries of the context menu (table_dialog_menu.cpp) ----
    // The common state, then the bet amounts, bet on Enter, the sit-out at the next big blind on
    // all tables and the auto-straddle.
    void updateContextMenu(const Poker::scl::CPoint& point) override;
    bool runMenuCommand(std::int32_t id, std::uint32_t seat) override;
    // "DisplayBetAmounts", "BetOnEnterPressed" and the auto-straddle; the others in common.
    void toggleTableOption(std::int32_t command) override;

    // ---- Option changes shown at once (table_dialog_options.cpp) ----
    // Each stores the option first (unless it is ignored without the bet preset
    // configuration), then moves its box, sends its player command or redraws.
    void setMuckLosingHand(bool value) override;
    void setAutoPostBlinds(bool value) override;
    void setAutoPostAnte(bool value) override;
    void setRunItTwice(bool value) override;
    void setBankUp(bool value) override;
    void setActivateWheelEventForRatesSlider(bool value) override;
    void setRatesSliderWheelStepEqualBB(bool value) override;
    void setShowRatesSliderButtons(bool value) override;
    void setBetPresets(const Poker::gui::CBetPresets& presets) override;
    void setConvertTableFundsToBB(bool value) override;
    void setConvertTournamentTableFundsToBB(bool value) override;
    void setChineseLeavedCardsDisplayOption(int value) override;
    void setChinesePocketCardsSortOrder(int value) override;
    void setUseFoldAsFastFold(bool value) override;
    void setAutoStraddle(bool on) override;
    void setAutoDiscard(bool value) override;
    // One stake slider step per wheel event (see stepStakeSliderOnWheel), else the form's own.
    bool onMouseWheel(const Poker::scl::CPoint& pos, std::int32_t delta) override;
    // The room's answer to this window's SitDown, for a pending top-up.
    void onSitDownAnswered(std::int64_t resultCode) override;
    // No animation while an insurance mini panel is open at an insurance table; otherwise the
    // window's "Animation" option.
    bool checkAnimationNeeded(const Poker::CAnimationEvent& event) override;

    // ---- Labels, seat buttons and draws (table_dialog_labels.cpp) ----
    // The jackpot label (after initDialog and on notification 14).
    void afterInitDialog() override;
    // "/chksitoutnextbb" unticked without its command, then the common sit-in.
    void sitIn() override;
    // Chinese poker has its own rule; the other games the common one.
    void updateStandUpButton() override;
    // The common refresh, then the draws and the Chinese results.
    void onGameStateChanged(bool redraw, bool gameStarted) override;
    // ---- The client's cards under the mouse and the keys (table_dialog_cards*.cpp,
    // table_dialog_keys*.cpp) ----
    // A press keeps the panel it falls on; elsewhere the panels close but the insurance mini and
    // run-it-twice panels, then the common pass.
    bool closeSceneOverlays(const Poker::scl::CPoint& point) override;
    // The player's note, then at a Chinese-poker table a hand card placed (back row first) or a
    // card of this deal taken back from its row.
    bool onSceneDoubleClick(const Poker::scl::CPoint& point) override;
    // Cards selected to draw, discard or show, or to place at a Chinese-poker table.
    bool onSceneCardPress(const Poker::scl::CPoint& point) override;
    // A card drag starts past the drag distance; a dragged card follows the pointer.
    void onSceneMouseMove(const Poker::scl::CPoint& point) override;
    // The dragged card dropped, else a click on a row places the selected or first hand card.
    void onSceneCardClick(const Poker::scl::CPoint& point) override;
    // The common end of a drag, then the cards drawn again.
    void finishCardDrag(bool cancel, const Poker::scl::CPoint& point) override;
    // The new cards of the rows, front to back, -1 after the front and middle rows.
    std::vector<std::int32_t> arrangedCardIndexes() const override;
    // The table-layout keys of the common logic, then the action keys of the settings.
    using B::onHotKey;
    bool onHotKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text, std::int32_t nativeKey,
                  const zad::base::CStringUtf8& sequence) override;
    // Digits into the bet amount, Enter for the chat or a bet, Escape ends a card drag.
    using B::onSceneKeyTyped;
    bool onSceneKeyTyped(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override;

    // ---- The common logic's rules the poker table changes (table_dialog_overrides.cpp) ----
    // The common boxes, then the poker window's own (muck and run it twice through the window's
    // options; the straddle state sent after its box is set).
    void saveSeatOptions(CTableSeatOptions& options) override;
    void restoreSeatOptions(const CTableSeatOptions& options) override;
    // "confirmation-message.table.leave-chinese" while a Chinese-poker batch the client plays in
    // is under way; else the common question.
    zad::base::CStringUtf8 confirmLeave() override;
    // The common answer, then: at Chinese-poker tables once the hand row is empty; at the others
    // unless the client still has draws or the game is Pineapple.
    bool isNotPlayingState() const override;
    // The sit-down's player commands: blinds, ante, wait for the big blind and, at insurance
    // tables with the box, insurance; none at Chinese-poker tables.
    std::vector<std::int32_t> autoOptionCodes() const override;
    // Only an event for this table and this entry reaches the common handling.
    void onTableEvent(const Poker::CMessage& message) override;
    // An insurance mini panel is replaced by a new panel for its offer (false: the old one goes);
    // the others as the common logic places them.
    bool reattachPanel(Poker::gui::IPokerPanel* panel) override;

    // ---- The view base and form steps the poker table adds to (table_dialog_overrides_view.cpp) ----
    // The open panels closed (the offers and server texts kept), then the common close check.
    bool canClose(std::int32_t result) override;
    // A real resize closes the open panels as a close does, the slot machine kept too.
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override;
    // The mini games window follows each move and size change; an applied rectangle resizes it.
    void onMove(const Poker::scl::CPoint& newPos, const Poker::scl::CPoint& oldPos) override;
    bool endGeometryChange(const Poker::scl::CPosition& rect, bool sizeChanged) override;
    // The newest open panel that may be hidden is hidden, else the exit panel shows; always true.
    bool onBackRequested() override;
    // Hovering the client's seat shows its kept cards' winner pop-up, another seat hides it.
    void onSeatHovered(std::int32_t seat, QPoint point) override;
    // The client's own action (not a time request) makes the stake controls forget the amount
    // they kept for the round.
    void showPlayerAction(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) override;
    // Before each step: a state for another seat count reloads the layout.
    void onBeforeStep() override;
    // The caption and table texts, then the insurance text at insurance tables.
    void updateTableCaption() override;
    // The Chinese combinations, jackpot container and insurance status panels go, in that order,
    // and a stake pop-up is closed (7); then the common close.
    void onClose(std::int32_t result) override;
    // Whether the panel closes on a close request (false) or on a resize (true).
    bool closesOnCloseOrResize(Poker::gui::IPokerPanel* panel, bool resize) const;
    void closeOpenPanels(bool resize);
    // A layout reload for another seat count is posted and has not run yet.
    bool m_layoutReloadPosted = false;

    std::uint32_t optionFlags() const noexcept { return m_optionFlags; }
    // The game whose marked cards the window keeps (0: none).
    std::uint32_t selectionGameId = 0;

protected:
    Poker::gui::CGameOptionsHolder* applicationOptions() override { return &this->masterOptions(); }
    // PlayEx for the window's table and entry, the window as requester.
    virtual void sendPlayAction(std::int32_t action, std::int64_t funds, const std::vector<std::int32_t>& cards);

private:
    // A pre-action box or the wait for the big blind clicked while the client sits.
    bool onPreActionCheckBox(Poker::scl::ICheckBox* box);
    // "/chkblind" shown or hidden, then the wait box and its label by the newest state.
    void updateWaitBigBlindBox(bool blindsShown);
    bool actionButtonShown() const;
    // "/chkcheckcall" ticked in that mode (1 check, 2 call, 3 call all in).
    bool isCheckCallMode(std::int32_t mode) const;
    void createOwnControls();
    // The skin set-up's steps.
    void setupRabbitHuntingButton(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root);
    void setupInsuranceStatusPanel(Poker::gui::CResLoader& loader);
    void setupJackpotDisplay(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root);
    void setupChinesePanels(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root);
    void setupStakeControls(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root);
    // A control whose node a skin lacked is destroyed for the window's life: a later skin with
    // the node does not bring it back.
    void destroyForGood(Poker::scl::CControlBitmap* control);
    bool isDestroyedForGood(const Poker::scl::CControlBitmap* control) const
    {
        return m_destroyedControls.count(control) != 0;
    }
    std::set<const Poker::scl::CControlBitmap*> m_destroyedControls;
    void applyStartStates();
    // The wait-for-the-big-blind help shows the text of that key; a skin reload (a language
    // switch) shows it again in the new language.
    void showWaitBigBlindHelp(const char* key);
    const char* m_waitBigBlindHelpKey = nullptr;
    // The window's own rows of the notification chain.
    void dispatchPokerNotification(const Poker::cdm::CNotification& notification);
    // The modal jackpot box over the window with the room's text.
    void showJackpotAwarded(const zad::base::CStringUtf8& text);
    // Set while another table's game-state step passes the lower layers: the caption stays.
    bool m_keepCaption = false;
    void refreshPokerControls();

    std::uint32_t m_optionFlags = 0;
};

using CWidgetTableDialog = CTableDialogImpl<CWidgetTableDialogCommon>;
using CQuickTableDialog = CTableDialogImpl<CQuickTableDialogCommon>;

extern template class CTableDialogImpl<CWidgetTableDialogCommon>;
extern template class CTableDialogImpl<CQuickTableDialogCommon>;

}  // namespace Poker::forms
