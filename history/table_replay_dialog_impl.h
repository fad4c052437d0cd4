#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/games_cache.h"
#include "gui/poker_dialog_bases.h"
#include "history/table_replay_dialog.h"
#include "table/window/table_dialog_base_impl.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::scl
{
class IButton;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The hand replay window over the table window base of one back end (B is
// CTableDialogBaseImpl<CWidgetPokerDialog> or CTableDialogBaseImpl<CQuickPokerDialog>): the
// poker table's helper in replay mode, drawing data and scene; the playback buttons, slider and
// step-by-step box under the table node's "/replay"; the playback timer; its answers to the step
// loop's stops. Both back ends compile table_replay_dialog_impl.cpp. GUI thread only.
template <typename B>
class CTableReplayDialogImpl : public B, public ITableReplayDialog
{
public:
    CTableReplayDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* notificationSource,
                           const Poker::CTableInfo& table, Poker::gui::CPokerDialogsHolder* holder);
    ~CTableReplayDialogImpl() override;

    // ---- IPokerDialog ----
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    // The form closes: playback stops and the live table (or the lobby) comes to the front.
    void onClose(std::int32_t result) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    // ---- Options ----
    bool getLockTableOrientation() const override;
    void setChineseLeavedCardsDisplayOption(int value) override;

    // ---- Table window base ----
    void createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                        bool isReplay) override;
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& tableInfo,
                                                                          std::uint32_t playerEntryIdx,
                                                                          bool isReplay) override;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override;
    zad::base::CStringUtf8 getBackgroundName() const override;
    // The loop stops at every state and stays with its hand.
    bool pausesAtEndState() const override { return true; }
    bool followsLatestGame() const override { return false; }
    void onStoppedAtEndState() override;
    void onLastStepReached() override;
    void onDrawingGameStateChanged(bool gameStarted) override;
    void onSeatHovered(std::int32_t seat, QPoint point) override;

    // ---- Controls ----
    using Poker::gui::ITableDialogBase::onClick;
    void onClick(Poker::scl::IButton* button) override;
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;

    // ---- ITableReplayDialog and the application's view of the window ----
    void prepareReplay(std::uint32_t gameId) override;
    bool isPlaying() const override { return m_playing; }
    bool isRestartPending() const override { return m_restartPending; }
    Poker::scl::IWindow* replayControl(std::int32_t id) const override;

    // The player's commands, as the controls run them.
    void play();
    void pause();
    void stop();
    void moveToHand(bool next);
    void moveToState(bool next);
    void viewLobby();
    void openTable();
    void selectGame();

private:
    void createReplayControls();
    void setUpReplayControls();
    void updateButtons();
    void prepare(std::uint32_t gameId);
    void playbackTick();
    void armPlaybackTimer();
    void stopPlaybackTimer();
    void applyRotationOrRedraw();
    std::uint32_t drawnGameId() const;
    bool previousStateEnabled(std::uint32_t gameId);
    bool nextStateEnabled(std::uint32_t gameId) const;
    Poker::cc::CAppManager* appObject() const;
    void* requester();

    bool m_playing = false;
    bool m_restartPending = true;
    bool m_timerArmed = false;
    // Set while initDialog places the slider, whose move then changes no delay.
    bool m_placingSlider = false;
    // Where the first finished state of a game is, walked once per game.
    std::uint32_t m_firstStateGame = 0;
    Poker::cdm::CGameCursor m_firstStateCursor;

    std::unique_ptr<Poker::scl::IStatic> m_caption;
    std::unique_ptr<Poker::scl::IButton> m_btnViewLobby;
    std::unique_ptr<Poker::scl::IButton> m_btnOpenTable;
    std::unique_ptr<Poker::scl::IButton> m_btnSelectGame;
    std::unique_ptr<Poker::scl::IButton> m_btnPlay;
    std::unique_ptr<Poker::scl::IButton> m_btnRepeat;
    std::unique_ptr<Poker::scl::IButton> m_btnPause;
    std::unique_ptr<Poker::scl::IButton> m_btnStop;
    std::unique_ptr<Poker::scl::IButton> m_btnPreviousHand;
    std::unique_ptr<Poker::scl::IButton> m_btnNextHand;
    std::unique_ptr<Poker::scl::IButton> m_btnPreviousState;
    std::unique_ptr<Poker::scl::IButton> m_btnNextState;
    std::unique_ptr<Poker::scl::ICheckBox> m_chkStepByStep;
    std::unique_ptr<Poker::scl::ITrackBar> m_sliderSpeed;
};

using CWidgetTableReplayDialog =
    CTableReplayDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>;
using CQuickTableReplayDialog =
    CTableReplayDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>>;

}  // namespace Poker::forms
