#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "table/common/table_dialog_common_impl.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker
{
class CRummyClientGameState;
}

namespace Poker::forms
{

// The rummy table window on one back end (B is CWidgetTableDialogCommon or
// CQuickTableDialogCommon): the common table window with the rummy helper, drawing data and
// scene, the rummy controls (sort, group, add-here, auto-drop, point and prize values, pool type,
// deals counter, practice hint), the client's play with his hand, the table messages of the rummy
// states and the removal from a cash table. Made by ITableDialogRummy::createInstance; both
// instances compile one source set (table_dialog_rummy_*.cpp). GUI thread only.
template <typename B>
class CTableDialogRummyImpl : public B, public ITableDialogRummy
{
public:
    // Timers: the pause countdown, the results countdown; the common window's message timer.
    static constexpr std::int32_t kPauseCountdownTimer = 1100;
    static constexpr std::int32_t kResultsCountdownTimer = 1101;
    static constexpr std::int32_t kMessageTimer = 9080;
    static constexpr std::int32_t kTimedHintMs = 2000;

    CTableDialogRummyImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* notificationSource,
                          const Poker::CTableInfo& tableInfo, Poker::gui::CPokerDialogsHolder* dialogsHolder);
    ~CTableDialogRummyImpl() override;
    // Keeps the panel the window made until the window goes (m_madePanels).
    void rememberPanel(Poker::gui::IPokerPanel* panel);

    Poker::gui::CGameDataHelperRummy* gameDataHelper() const override;
    Poker::gui::CTableGraphicsDataRummy* rummyGraphicsData() const override;
    Poker::gui::CTableQuickSceneRummy* rummyScene() const override;
    Poker::gui::IPokerDialog* ownerDialog() override { return this; }
    void sitBackIn() override;
    void setPracticePanelVariant(bool mini) override;
    void openCashier() override;
    // The drawn state as a rummy state, or null.
    const Poker::CRummyClientGameState* rummyState() const;

    // ---- The table view base: the rummy helper, drawing data and scene; the steps ----
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& info,
                                                                         std::uint32_t playerEntryIdx,
                                                                         bool isReplay) override;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override;
    // The client's hand follows the step (cleared while waiting for players), the deck and
    // finish-slot messages, the dropped seats' texts, the card buttons and the practice hint.
    void parseGraphicData(bool redraw) override;
    // Card moves to and from the decks and the finish slot sound "movecard" while animating.
    std::int32_t onGameEvent(const Poker::CAnimationEvent& event) override;
    // While a deal is under way, its card-to-player steps are not animated one by one.
    bool onAnimationEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) override;
    // A seat that sat down during the deal says that it waits for the next one.
    void updateSeatStatus(std::int32_t seat) override;

    // ---- Building, refreshing, closing ----
    // The common build, then the stored arrangement of the client's hand asked for (716).
    void initDialog() override;
    void reloadSkin(bool relayout) override;
    void setupTableControls() override;
    // The common refresh of the table controls, then the sort, group and add-here buttons.
    void updateTableControls() override;
    void onClose(std::int32_t result) override;
    void onTimer(Poker::scl::CTimer* timer) override;
    using B::onClick;
    void onClick(Poker::scl::IButton* button) override;
    // Removal from a cash table (234) and the stored arrangement (717), then the common handling.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onNewGameStarted(const Poker::cdm::CNotification& notification) override;
    void onNewRoundStarted(const Poker::cdm::CNotification& notification) override;

    // ---- The common logic's operations the rummy window gives ----
    // A closing results, game progress, practice points or sit-out panel is forgotten.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    // The sit-out panel instead of the sit-back button, when the skin has the panel.
    void updateBackButtons() override;
    void saveSeatOptions(CTableSeatOptions& options) override;
    void restoreSeatOptions(const CTableSeatOptions& options) override;
    zad::base::CStringUtf8 confirmLeave() override;
    void updateSeatCheckBoxes() override;
    bool performAutoAction() override;
    void checkLowStack(std::int64_t amount) override { (void)amount; }
    void clearAutoActionCheckboxes() override;
    void UpdateAutoActionCheckboxes() override;
    void onGameStateChanged(bool redraw, bool gameStarted) override;
    // The rummy window always closes after the tournament box.
    bool isSpecialTournament() const override { return true; }
    void updateActionButton(Poker::gui::IActionButton* button) override;
    bool doPlayerAction(std::int32_t action, bool confirm, bool automatic) override;
    void showPreActionCheckBoxes(bool show) override { (void)show; }
    bool onWindowCheckBox(Poker::scl::ICheckBox* box) override;
    void confirmStandUp(std::int32_t leaveMethod) override;
    // The buy-in of a rummy table is the cashier's.
    void onBuyInRange(const Poker::cdm::CNotification& reply) override;
    void onSceneCardClick(const Poker::scl::CPoint& point) override;
    void onSceneMouseMove(const Poker::scl::CPoint& point) override;
    bool onSceneCardPress(const Poker::scl::CPoint& point) override;
    // A window point in the scene's places, where the hand's cards and the decks are looked for.
    QPoint handPoint(const Poker::scl::CPoint& point) const;

    // ---- The rummy play (table_dialog_rummy_play.cpp) ----
    // Sends the hand's arrangement (161, command 34) when it differs from the one sent last.
    void syncCardArrangement();
    void updateCardButtons();
    void placeCardButtons(std::int32_t selectedCount);
    // The stored arrangement of a 717 reply.
    void restoreStoredCards(const Poker::CMessage& reply);
    // The client's seat takes part in the running hand.
    bool clientTakesPart() const;
    // The card buttons, redraws and arrangement after a change of the hand by the player.
    void afterHandChanged(bool refreshButtons);
    void redrawClientCards();

    // ---- States and messages (table_dialog_rummy_states.cpp) ----
    void showTableMessage(const zad::base::CStringUtf8& text, std::int32_t milliseconds, const char* key);
    void hideTableMessage(const char* key);
    void showResultsPanel();
    // The game progress panel: made when the window holds none, shown again when it was hidden.
    void showGameProgressPanel();
    void closeResultsPanel();
    void onPauseCountdown();
    void onResultsCountdown();
    zad::base::CStringUtf8 pauseText(std::int64_t seconds) const;
    zad::base::CStringUtf8 seatName(std::uint32_t seat) const;
    // Monotonic milliseconds at which the results countdown started.
    std::int64_t m_resultsCountdownStart = 0;
    // The key of the message the window showed last ("" for none).
    zad::base::CStringUtf8 m_messageKey;
    bool m_messageShown = false;
    // The client's cards may be clicked and dragged (set by the skin set-up).
    bool m_cardInteraction = false;
    // The window is closing: its panels are gone, and the steps its close still draws (the
    // animations it finishes) open none again.
    bool m_closing = false;

    // ---- Practice hints (table_dialog_rummy_states.cpp) and panels (table_dialog_rummy_panels.cpp) ----
    bool isPracticeTable() const;
    void updatePracticeHint();
    void showHint(std::int32_t kind, const zad::base::CStringUtf8& text);
    void showTimedHint(std::int32_t kind, const zad::base::CStringUtf8& text, std::int32_t durationMs);
    void clearHint();
    // The practice points panel: made and embedded when the skin has the variant's node;
    // shown while the client holds two cards or more, with the hand's marks and points.
    void createPracticePointsPanel(bool mini);
    void updatePracticePanel();

private:
    void createRummyControls();
    void sendPlayAction(std::int32_t action, const std::vector<std::int32_t>& cards);
};

using CWidgetTableDialogRummy = CTableDialogRummyImpl<CWidgetTableDialogCommon>;
using CQuickTableDialogRummy = CTableDialogRummyImpl<CQuickTableDialogCommon>;

extern template class CTableDialogRummyImpl<CWidgetTableDialogCommon>;
extern template class CTableDialogRummyImpl<CQuickTableDialogCommon>;

}  // namespace Poker::forms
