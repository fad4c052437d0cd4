// The hand replay window: its controls, playback, state steps and the choice of the hand.

#include "history/table_replay_dialog_impl.h"

#include "history/table_layout_marks.h"

#include <utility>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "history/table_game_selector_dialog.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/hyper_link.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Drives the hand replay window on either back end: it builds the controls from the skin, walks
// the game data helper's cursor through a recorded hand and keeps the buttons in line with the
// result. Playback is a loop: a step runs, its end state arms the timer, and the tick asks for the
// next step until the last one is reached. The flags m_playing and m_restartPending hold the
// playback state, and updateButtons derives the Play, Pause, Stop and Repeat buttons from them.
// Code that changes them must therefore do so before its final updateCaption call, which also
// refreshes the buttons. Choosing another hand goes through prepare, which shows that hand's
// outcome, or through a request to the data model when the hand has no started state.
zad::base::logging::CLogger g_replayLogger("Client.TableReplay");

// The tableState from which a hand counts as over: prepare stops on exactly this value, and
// nextStateEnabled offers no further state from it upwards.
constexpr std::int32_t kHandOver = 3;
constexpr std::uint32_t kReplayDialogImplFastFoldTable = Poker::CTableInfoPermanent::kFlagF;
// The clientIdx of a state in which the player has no seat; viewLobby compares against it.
constexpr std::uint32_t kNoClientSeat = 255;

// Takes the control and its window separately because the control interfaces are reached as
// windows by a cast, which may fail. The result is null for a missing control, a failed cast or a
// window that is not valid, so callers need one null check.
Poker::scl::IWindow* windowOf(const void* control, Poker::scl::IWindow* window)
{
    return control != nullptr && window != nullptr && window->isValid() ? window : nullptr;
}

// The cast goes across from the control interface to IWindow, so it depends on the runtime type of
// the object. An empty pointer gives null as well.
template <typename C>
Poker::scl::IWindow* liveWindow(const std::unique_ptr<C>& control)
{
    return windowOf(control.get(), dynamic_cast<Poker::scl::IWindow*>(control.get()));
}

// Destroys the window only; the control object stays owned by its unique_ptr member. Code that
// uses such a member later must go through liveWindow rather than test the pointer.
void destroyControl(Poker::scl::IWindow* window)
{
    if (window != nullptr && window->isValid())
        window->destroyWindow();
}

// Calls setEnabled only on a real change, since updateButtons runs after every step and would
// otherwise set the same value again and again.
void enableControl(Poker::scl::IWindow* window, bool enabled)
{
    if (window != nullptr && window->isEnabled() != enabled)
        window->setEnabled(enabled);
}

void showControl(Poker::scl::IWindow* window, bool visible)
{
    // Equal values mean that a change is due: a hidden control (true) that should be visible
    // (true), or a shown one (false) that should be hidden (false).
    if (window != nullptr && window->isHidden() == visible)
        window->setVisible(visible);
}

}  // namespace

template <typename B>
CTableReplayDialogImpl<B>::CTableReplayDialogImpl(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* notificationSource,
                                                  const Poker::CTableInfo& table,
                                                  Poker::gui::CPokerDialogsHolder* holder)
    : B(model, notificationSource, table, holder)
{
    // The control objects must exist before the skin setup, which fills them in place. The game
    // data is built by a separate createGameData call after construction, when virtual calls reach
    // the overrides of this class.
    createReplayControls();
}

template <typename B>
CTableReplayDialogImpl<B>::~CTableReplayDialogImpl()
{
    // The scene holds Qt items of the window: it goes while the window's parts still exist.
    this->m_scene.reset();
}

template <typename B>
void CTableReplayDialogImpl<B>::createReplayControls()
{
    const std::int32_t kind = B::kind();
    // The cast names the way through ITableDialogBase to pick the IButtonEvents part that belongs
    // to the table dialog; the clicks of these buttons arrive in onClick through it.
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(static_cast<Poker::gui::ITableDialogBase*>(this));
    auto button = [&] { return std::unique_ptr<Poker::scl::IButton>(Poker::scl::IButton::createInstance(kind, buttons, false, false)); };
    // The caption gets no event receiver, as nothing here reacts to it.
    m_caption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_btnViewLobby = button();
    m_btnOpenTable = button();
    m_btnSelectGame = button();
    m_btnPlay = button();
    m_btnRepeat = button();
    m_btnPause = button();
    m_btnStop = button();
    m_btnPreviousHand = button();
    m_btnNextHand = button();
    m_btnPreviousState = button();
    m_btnNextState = button();
    m_chkStepByStep.reset(Poker::scl::ICheckBox::createInstance(kind, this));
    m_sliderSpeed.reset(Poker::scl::ITrackBar::createInstance(kind, this));
}

// ---- Building ----

template <typename B>
void CTableReplayDialogImpl<B>::createGameData(const Poker::CTableInfoPermanent& tableInfo,
                                               std::uint32_t playerEntryIdx, bool isReplay)
{
    (void)isReplay;
    // The base always gets true, whatever the caller passed, so this window cannot be set up as a
    // live table by mistake.
    B::createGameData(tableInfo, playerEntryIdx, true);
    // Must follow the base call, which builds the game data that is marked here.
    markTableLayout(Poker::gui::ITableDialogBase::gameData(), this->getResLoader());
}

template <typename B>
std::unique_ptr<Poker::gui::CGameDataHelperBase> CTableReplayDialogImpl<B>::createGameDataHelper(
    const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx, bool isReplay)
{
    (void)isReplay;
    // The concrete type matters: createGraphicsData casts the stored helper back to
    // CGameDataHelper and would pass on null if another type were returned here.
    return std::make_unique<Poker::gui::CGameDataHelper>(tableInfo, playerEntryIdx, B::sink().dataModel(), true,
                                                         false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableGraphicsDataBase> CTableReplayDialogImpl<B>::createGraphicsData()
{
    // Needs the game data to be in place already, because the drawing data is constructed on top
    // of that helper.
    return std::make_unique<Poker::gui::CTableGraphicsData>(
        dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData()), false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableQuickSceneBase> CTableReplayDialogImpl<B>::createScene()
{
    // Relies on createGraphicsData having made a CTableGraphicsData; for another type the cast
    // would hand the scene a null.
    return std::make_unique<Poker::gui::CTableQuickScene>(
        this, dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData()));
}

template <typename B>
CStringUtf8 CTableReplayDialogImpl<B>::getBackgroundName() const
{
    return "background-replay";
}

template <typename B>
void CTableReplayDialogImpl<B>::initDialog()
{
    B::initDialog();
    // The base may leave the window invalid, and then there are no controls to place.
    if (!B::isValid())
        return;
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::initDialog", [&] {
        if (Poker::scl::IWindow* slider = liveWindow(m_sliderSpeed))
        {
            (void)slider;
            // The delay stays what another window made it: the slider starts at 1 whatever it is.
            m_placingSlider = true;
            struct Done
            {
                bool& flag;
                // Clears the flag on every way out of the block, an exception included; a flag
                // left set would make the slider ignore the player for good.
                ~Done() { flag = false; }
            } done{m_placingSlider};
            m_sliderSpeed->setMinimum(0);
            // The range must match the positions that replayDelayForSpeed knows, 0 to 3; a higher
            // position would give -1 and be ignored.
            m_sliderSpeed->setMaximum(3);
            m_sliderSpeed->setSingleStep(1);
            m_sliderSpeed->setPageStep(1);
            m_sliderSpeed->setValue(1);
        }
        updateButtons();
    });
}

template <typename B>
void CTableReplayDialogImpl<B>::setupControls()
{
    B::setupControls();
    // Without game data the replay controls are left unbuilt, and replayControl and updateButtons
    // have to cope with that through liveWindow.
    if (Poker::gui::ITableDialogBase::gameData() == nullptr)
        return;
    setUpReplayControls();
}

template <typename B>
void CTableReplayDialogImpl<B>::setUpReplayControls()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    const CStringUtf8 node = this->getSkinNodeName();
    const CStringUtf8 none;
    // Paths given to this helper are relative to the window's skin node and start with a slash.
    auto exists = [&](const char* relative) { return loader.hasNode(node + relative); };
    // A tooltip is optional: for the key "dlg.table-replay.btn-play" the string
    // "dlg.table-replay.btn-play-tip" is looked up, and without it the button is left alone.
    auto tip = [&](Poker::scl::IButton* button, const char* key) {
        const CStringUtf8 tipKey = CStringUtf8(key) + "-tip";
        if (this->hasString(tipKey))
            button->buttonControl()->setToolTip(this->getString(tipKey));
    };
    // Navigation buttons always show their text; the playback buttons only with "useText".
    auto navigation = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const CStringUtf8& path,
                          const char* key) {
        Poker::scl::IButton* button = control.get();
        loader.setupButton(form, id, path, 0, this->getString(key), button, none, 1);
    };
    auto playback = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* relative,
                        const char* key) {
        Poker::scl::IButton* button = control.get();
        // The text argument stays empty and the string goes into the later argument instead, which
        // is where this differs from the navigation helper.
        loader.setupButton(form, id, node + relative, 0, none, button, this->getString(key), 1);
        tip(button, key);
    };
    auto required = [&](const char* relative, Poker::scl::IWindow* control) {
        return this->controlHasSkinNode(relative, control);
    };

    bool found = false;
    // Only the path is used for the caption; the found flag matters for the lobby button, so it is
    // reset before that lookup.
    const CStringUtf8 captionPath = this->controlNodePath("st_replay_game", &found);
    if (loader.hasNode(captionPath))
    {
        Poker::scl::IStatic* label = m_caption.get();
        loader.setupStatic(form, kCaptionId, captionPath, 0, this->getString("dlg.table.replay-game"), label);
    }
    else
    {
        // A control without a skin node is destroyed rather than left half built, so that
        // liveWindow and replayControl report it as absent.
        destroyControl(m_caption->staticWindow());
    }

    found = false;
    const CStringUtf8 lobbyPath = this->controlNodePath("btngoto", &found);
    if (loader.hasNode(lobbyPath))
    {
        navigation(m_btnViewLobby, kViewLobbyId, lobbyPath, "dlg.table.btn-view-lobby");
        // The node exists but the lookup did not report it as found, so the button is set up and
        // then kept hidden.
        if (!found)
            showControl(liveWindow(m_btnViewLobby), false);
    }
    else
    {
        destroyControl(dynamic_cast<Poker::scl::IWindow*>(m_btnViewLobby.get()));
    }
    if (required("/replay/btntable", dynamic_cast<Poker::scl::IWindow*>(m_btnOpenTable.get())))
        navigation(m_btnOpenTable, kOpenTableId, node + "/replay/btntable", "dlg.table.btn-open-table");
    if (required("/replay/btnselect", dynamic_cast<Poker::scl::IWindow*>(m_btnSelectGame.get())))
        navigation(m_btnSelectGame, kSelectGameId, node + "/replay/btnselect", "dlg.table.btn-select-game");

    // These five are set up without a check for their skin nodes, unlike the state, step, speed
    // and repeat controls around them, which a skin may omit.
    playback(m_btnPlay, kPlayId, "/replay/btnplay", "dlg.table-replay.btn-play");
    playback(m_btnPause, kPauseId, "/replay/btnpause", "dlg.table-replay.btn-pause");
    playback(m_btnStop, kStopId, "/replay/btnstop", "dlg.table-replay.btn-stop");
    playback(m_btnPreviousHand, kPreviousHandId, "/replay/btnprev", "dlg.table-replay.btn-prev");
    playback(m_btnNextHand, kNextHandId, "/replay/btnnext", "dlg.table-replay.btn-next");
    if (required("/replay/btnprevstate", dynamic_cast<Poker::scl::IWindow*>(m_btnPreviousState.get())))
        playback(m_btnPreviousState, kPreviousStateId, "/replay/btnprevstate", "dlg.table-replay.btn-prev-state");
    if (required("/replay/btnnextstate", dynamic_cast<Poker::scl::IWindow*>(m_btnNextState.get())))
        playback(m_btnNextState, kNextStateId, "/replay/btnnextstate", "dlg.table-replay.btn-next-state");
    if (required("/replay/chkpauseafterstep", dynamic_cast<Poker::scl::IWindow*>(m_chkStepByStep.get())))
    {
        Poker::scl::ICheckBox* box = m_chkStepByStep.get();
        loader.setupCheckBox(form, kStepByStepId, node + "/replay/chkpauseafterstep", 0,
                             this->getString("dlg.table-replay.step-by-step"), box);
    }
    if (exists("/replay/slider-speed"))
    {
        Poker::scl::ITrackBar* slider = m_sliderSpeed.get();
        loader.setupTrackBar(form, kSpeedId, node + "/replay/slider-speed", 0, slider);
    }
    // Without this node Repeat stays without a live window. updateButtons then leaves Play visible
    // when a restart is pending, and a click on Play starts the hand again, as both ids lead to
    // play().
    if (exists("/replay/btnrepeat"))
        playback(m_btnRepeat, kRepeatId, "/replay/btnrepeat", "dlg.table-replay.btn-repeat");
}

// ---- Caption and buttons ----

template <typename B>
void CTableReplayDialogImpl<B>::updateCaption()
{
    B::updateCaption();
    // The base call can end with no valid window, whose text could not be read back.
    if (!B::isValid())
        return;
    // The base has just set the table's own title: the replay's wraps it.
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    CStringUtf8 title;
    window->getText(title);
    // The text read back is the title the base has just written, so each call wraps it once.
    // Dropping the base call would wrap an already wrapped title again.
    const CStringUtf8 wrapped = this->getStringWithArg("dlg.table.window-caption.base-replay", title);
    if (wrapped != title)
        window->setText(wrapped);
    // Methods that change the playback state call updateCaption alone and rely on this line to
    // bring the buttons up to date.
    updateButtons();
}

// Goes by the state on the screen, not by the last hand asked for, and gives 0 while nothing is
// drawn; the button rules treat 0 as no hand.
template <typename B>
std::uint32_t CTableReplayDialogImpl<B>::drawnGameId() const
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    return state != nullptr ? state->gameId : 0;
}

template <typename B>
void CTableReplayDialogImpl<B>::updateButtons()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    const std::uint32_t gameId = drawnGameId();
    // A skin without the box counts as an unchecked box.
    const bool stepByStep = liveWindow(m_chkStepByStep) != nullptr && m_chkStepByStep->isChecked();

    Poker::scl::IWindow* play = liveWindow(m_btnPlay);
    Poker::scl::IWindow* pause = liveWindow(m_btnPause);
    Poker::scl::IWindow* repeat = liveWindow(m_btnRepeat);
    // Play needs a drawn hand and a stopped playback. It is enabled or disabled separately from
    // being shown, because Play and Pause take turns in one place.
    const bool playEnabled = gameId != 0 && !m_playing;
    enableControl(play, playEnabled);
    if (playEnabled)
        showControl(play, true);
    enableControl(pause, m_playing);
    // In step-by-step mode Pause stays hidden, since playback pauses by itself after each state.
    // While a state plays, the player then sees a disabled Play button; in normal mode they see
    // Pause.
    const bool showPause = m_playing && !stepByStep;
    showControl(pause, showPause);
    showControl(play, !showPause);
    // A pending restart means the hand already rests on its outcome, so Stop would have nothing to
    // do.
    enableControl(liveWindow(m_btnStop), !m_restartPending);

    if (helper != nullptr && model != nullptr)
    {
        const std::uint32_t table = helper->tableInfo().m_id;
        const std::uint32_t entry = helper->playerEntryIdx();
        const std::uint32_t first = model->tables().getFirstGameId(table, entry, true);
        const std::uint32_t last = model->tables().getLastGameId(table, entry, true);
        // The hand buttons compare with the ends of the table's list: with games 5, 6 and 7 and
        // game 5 drawn, Previous is disabled and Next enabled. An id of 0 means that no such game
        // is known.
        enableControl(liveWindow(m_btnPreviousHand), first != 0 && first != gameId);
        enableControl(liveWindow(m_btnNextHand), last != 0 && last != gameId);
    }
    if (Poker::scl::IWindow* previous = liveWindow(m_btnPreviousState))
        enableControl(previous, gameId != 0 && previousStateEnabled(gameId));
    if (Poker::scl::IWindow* next = liveWindow(m_btnNextState))
        enableControl(next, gameId != 0 && nextStateEnabled(gameId));
    // Runs after the Play and Pause rules because it overrides them: with a restart pending,
    // Repeat takes the place of Play. The else branch keeps Play hidden while Pause is shown.
    if (repeat != nullptr)
    {
        showControl(repeat, m_restartPending);
        if (m_restartPending)
            showControl(play, false);
        else if (!showPause)
            showControl(play, true);
    }
}

// Tells whether the cursor stands beyond the hand's first finished state, the earliest one that
// can be shown. It is not const because it stores that position per game.
template <typename B>
bool CTableReplayDialogImpl<B>::previousStateEnabled(std::uint32_t gameId)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
        return false;
    if (m_firstStateGame != gameId)
    {
        // The first finished state of the game, found once: the walk runs after every step.
        Poker::cdm::CGamesCache& games = model->games();
        // The walk uses a cursor of its own with notify off, so the helper's position, and with it
        // the picture, does not move.
        Poker::cdm::CGameCursor cursor = games.cursorAtStart(gameId, false);
        cursor.notify = false;
        Poker::cdm::CGameStateStep step;
        // Caps the walk in case the cursor never reports an end; a record of 10 steps allows 22
        // rounds.
        const std::size_t bound = games.stepCount(gameId) * 2 + 2;
        for (std::size_t i = 0; i < bound && games.nextStep(cursor, step, true); ++i)
        {
            const std::int32_t type = step.event.m_type;
            const bool marker = type == Poker::cdm::CGamesCache::kEndState || type == Poker::cdm::CGamesCache::kEndData;
            // An end marker whose state still has tableState 0 does not count, so the walk goes on
            // to the first one with a table state.
            if (marker && step.after != nullptr && step.after->tableState != 0)
                break;
            // The end of the data ends the walk even if no state qualified; the cursor then stands
            // at the end and Previous stays disabled.
            if (type == Poker::cdm::CGamesCache::kEndData)
                break;
        }
        m_firstStateGame = gameId;
        m_firstStateCursor = cursor;
    }
    const Poker::cdm::CGameCursor& now = helper->stepCursor();
    // Pairs compare by step first and by event second. If the first state ended at (1, 4), a
    // cursor at (1, 4) gives false and one at (2, 0) gives true.
    return std::make_pair(now.stepIdx, now.eventIdx) >
           std::make_pair(m_firstStateCursor.stepIdx, m_firstStateCursor.eventIdx);
}

template <typename B>
bool CTableReplayDialogImpl<B>::nextStateEnabled(std::uint32_t gameId) const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    const Poker::CClientGameStateBase* state = this->drawnState();
    // Once the hand is over there is nothing further to show, even if the record holds more steps.
    if (model == nullptr || state == nullptr || state->tableState >= kHandOver)
        return false;
    const Poker::cdm::CGameCursor last = model->games().cursorAtEnd(gameId, false);
    // The walk's cursor names the next step to show: while it is within the record a state is
    // still ahead.
    return last.gameId == gameId && helper->stepCursor().stepIdx <= last.stepIdx;
}

// ---- Preparation ----

template <typename B>
void CTableReplayDialogImpl<B>::prepareReplay(std::uint32_t gameId)
{
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::prepareReplay", [&] { prepare(gameId); });
}

// Rewinds to the hand and runs it forward without animation to its outcome. It leaves m_playing
// and m_restartPending alone but refreshes the buttons from them at the end, so stop and
// moveToHand set both flags first.
template <typename B>
void CTableReplayDialogImpl<B>::prepare(std::uint32_t gameId)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    // Running animations belong to the hand on the screen and must end before the cursor leaves
    // it.
    this->finishAnimations(true);
    helper->resetCursorToGame(gameId);
    // Opens on the first state in which the hand is over, or on its last state; a refused step
    // (no record, another seat count) ends the walk where it is.
    for (std::int32_t i = 0; i < Poker::gui::ITableDialogBase::kMaxStepsPerCall; ++i)
    {
        if (!helper->moveToNextStep())
            break;
        // Completes the step at once; without it the state tested below would not be the one this
        // step leads to.
        helper->finishStep();
        const Poker::CClientGameStateBase* state = this->drawnState();
        // A hand whose record never reaches the hand-over state is shown as far as it goes, up to
        // the end of its data.
        if ((state != nullptr && state->tableState == kHandOver) ||
            helper->step().event.m_type == Poker::cdm::CGamesCache::kEndData)
            break;
    }
    Poker::cdm::CClientDataModel* model = helper->dataModel();
    // The prize amounts come from the record of this hand, so they replace what an earlier hand
    // had set.
    if (model != nullptr)
        helper->setTournamentState(model->games().getInfo(gameId).prizeAmounts);
    // The hand is announced only when a state with a real game id was drawn; after a refused first
    // step the table text and replay id stay as they were.
    if (const Poker::CClientGameStateBase* state = this->drawnState(); state != nullptr && state->gameId != 0)
    {
        this->updateTableIdText();
        helper->setReplayGameId(state->gameId);
    }
    this->refreshSeats(true, true);
    applyRotationOrRedraw();
    // Comes last, because the state buttons are judged by the cursor position reached above.
    updateCaption();
}

template <typename B>
void CTableReplayDialogImpl<B>::applyRotationOrRedraw()
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    // A true result is taken to mean that the new seat shift has already brought the picture up to
    // date. The full redraw is for an unchanged shift or when no state is drawn.
    if (state == nullptr || !this->updateSeatShift(*state, true))
        this->parseGraphicData(true);
}

// ---- Playback ----

template <typename B>
void CTableReplayDialogImpl<B>::play()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    // Set before any step is made: onStoppedAtEndState arms the timer only while this is true, and
    // onDrawingGameStateChanged would otherwise clear the turn timer.
    m_playing = true;
    if (m_restartPending)
    {
        m_restartPending = false;
        // The id is read before the cursor is reset, so the hand being restarted is the one on the
        // screen.
        helper->resetCursorToGame(drawnGameId());
        // The hand's first state, from which the steps animate.
        if (helper->moveToNextStep())
            helper->finishStep();
        this->parseGraphicData(true);
    }
    updateCaption();
    this->refreshSeats(true, false);
    // Without a pending restart playback goes on from the present cursor, for instance after a
    // pause or a single step.
    this->moveToNextStep(true);
}

template <typename B>
void CTableReplayDialogImpl<B>::pause()
{
    // The timer and the flag go before the animations are finished. Should finishing them report
    // an end state, onStoppedAtEndState finds the replay stopped and starts no new wait.
    stopPlaybackTimer();
    m_playing = false;
    this->finishAnimations(false);
    updateCaption();
}

template <typename B>
void CTableReplayDialogImpl<B>::stop()
{
    stopPlaybackTimer();
    m_playing = false;
    m_restartPending = true;
    // Stop goes to the outcome of the hand rather than back to its beginning; the pending restart
    // makes the next play begin at the start.
    prepare(drawnGameId());
}

template <typename B>
void CTableReplayDialogImpl<B>::armPlaybackTimer()
{
    // The delay is read here, at the start of each wait, so a change made in another window takes
    // effect with this window's next wait.
    this->startTableTimer(kPlaybackTimer, replayStepDelayMs(), true);
    // Records that a wait is running, so that onValueChanged knows whether there is one to start
    // again. It must change together with the timer, which is why other code uses these two
    // methods.
    m_timerArmed = true;
}

template <typename B>
void CTableReplayDialogImpl<B>::stopPlaybackTimer()
{
    this->stopTableTimer(kPlaybackTimer);
    m_timerArmed = false;
}

template <typename B>
void CTableReplayDialogImpl<B>::playbackTick()
{
    this->moveToNextStep(true);
}

template <typename B>
void CTableReplayDialogImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    // Other timers, the table's turn timer among them, belong to the base.
    if (timer == nullptr || timer->id() != kPlaybackTimer)
    {
        B::onTimer(timer);
        return;
    }
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::onTimer", [&] {
        // The wait is ended before the step. The step can reach an end state and arm the next
        // wait, which a stop placed after it would cancel, and playback would halt.
        stopPlaybackTimer();
        playbackTick();
    });
}

// Joins two states of the playback: it either starts the wait for the next one or, in step-by-step
// mode, pauses. States reached while stopped, such as those of prepare, start no wait.
template <typename B>
void CTableReplayDialogImpl<B>::onStoppedAtEndState()
{
    if (!m_playing)
        return;
    if (liveWindow(m_chkStepByStep) != nullptr && m_chkStepByStep->isChecked())
        pause();
    else
        armPlaybackTimer();
}

template <typename B>
void CTableReplayDialogImpl<B>::onLastStepReached()
{
    stopPlaybackTimer();
    m_playing = false;
    // At the end of the record Repeat replaces Play, and the next play starts the hand over.
    m_restartPending = true;
    updateCaption();
}

template <typename B>
void CTableReplayDialogImpl<B>::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    // Ignores the changes that initDialog makes itself; only a move by the player may alter the
    // shared delay.
    if (trackBar != m_sliderSpeed.get() || m_placingSlider)
        return;
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::onValueChanged", [&] {
        const std::int32_t delay = replayDelayForSpeed(value);
        if (delay < 0)
            return;
        setReplayStepDelayMs(delay);
        // A wait under way starts again with the new delay.
        if (m_timerArmed)
        {
            stopPlaybackTimer();
            armPlaybackTimer();
        }
    });
}

// ---- Hands and states ----

template <typename B>
void CTableReplayDialogImpl<B>::moveToHand(bool next)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
        return;
    stopPlaybackTimer();
    m_playing = false;
    m_restartPending = true;
    const std::uint32_t table = helper->tableInfo().m_id;
    const std::uint32_t entry = helper->playerEntryIdx();
    const std::uint32_t drawn = drawnGameId();
    std::uint32_t current = drawn;
    std::uint32_t chosen = 0;
    // A list that names a game twice must not walk in circles: at most one step per game.
    const std::size_t bound = model->tables().getTableGames(table).size() + 1;
    for (std::size_t i = 0; i < bound; ++i)
    {
        const std::uint32_t candidate = next ? model->tables().getNextGameId(table, entry, current, true)
                                             : model->tables().getPreviousGameId(table, entry, current, true);
        // An id of 0 or the same id again means the list has no more games in this direction.
        if (candidate == 0 || candidate == current)
            break;
        const Poker::cdm::CGameRecordInfo info = model->games().getInfo(candidate);
        // A game without a record of its own is accepted, as it can be requested below. One with a
        // record is accepted only if its end time lies after its start. From game 7, a game 8 with
        // equal times is passed over and game 9 chosen.
        if (info.gameId != candidate || info.startTime < info.endTime)
        {
            chosen = candidate;
            break;
        }
        current = candidate;
    }
    if (chosen == 0)
        chosen = drawn;
    if (chosen != 0 && model->games().hasNoStartedState(chosen))
    {
        model->requestGameReplay(chosen, requester());
        // The old hand remains on the screen while the request runs; only the buttons change to
        // the stopped state.
        updateCaption();
        return;
    }
    prepare(chosen);
}

// Moves by one whole state, not by one record step, since a state can take several steps. It runs
// without animation and ends any playback first.
template <typename B>
void CTableReplayDialogImpl<B>::moveToState(bool next)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    if (m_playing)
    {
        stopPlaybackTimer();
        m_playing = false;
        // Ends the animated step in progress, so that the move starts from a completed position.
        this->finishAnimations(false);
        updateCaption();
    }
    auto move = [&] { return next ? helper->moveToNextStep() : helper->moveToPrevStep(); };
    // If the first move is refused, the picture is already right and the redraw is skipped.
    if (move())
    {
        for (std::int32_t i = 0; i < Poker::gui::ITableDialogBase::kMaxStepsPerCall; ++i)
        {
            helper->finishStep();
            const std::int32_t type = helper->step().event.m_type;
            // Both directions stop on the same markers, so going back and forth lands on the same
            // kind of position.
            if (type == Poker::cdm::CGamesCache::kEndState || type == Poker::cdm::CGamesCache::kEndData)
                break;
            if (!move())
                break;
        }
        applyRotationOrRedraw();
        if (this->m_scene != nullptr)
            this->m_scene->showWinnerPopups(true);
    }
    // This first call sets the Next state button from the new cursor. Its enabled state then
    // decides whether a restart is pending, and the second call shows that on Stop, Play and
    // Repeat.
    updateCaption();
    Poker::scl::IWindow* nextState = liveWindow(m_btnNextState);
    // On the last state the next play starts over; stepping back clears the flag, so play resumes
    // from there. Without a Next state button in the skin it is always false.
    m_restartPending = nextState != nullptr && !nextState->isEnabled();
    updateCaption();
}

// ---- Navigation ----

template <typename B>
Poker::cc::CAppManager* CTableReplayDialogImpl<B>::appObject() const
{
    // Tries the window's own manager first and the dialog services second; callers must still
    // expect null when neither is a CAppManager.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(this->appManager()))
        return app;
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

template <typename B>
void* CTableReplayDialogImpl<B>::requester()
{
    // The cast picks the IPokerDialog part before the type is lost in void*. With several base
    // classes another part could have another address, and a comparison with an IPokerDialog
    // pointer would fail.
    return static_cast<Poker::gui::IPokerDialog*>(this);
}

template <typename B>
void CTableReplayDialogImpl<B>::viewLobby()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cc::CAppManager* app = appObject();
    if (helper == nullptr || app == nullptr)
        return;
    // A non-zero m_tour leads to the tournament's lobby, and the second argument tells whether the
    // drawn state gives the player a seat. Other tables have the main window brought forward.
    if (helper->tableInfo().m_tour != 0)
    {
        const Poker::CClientGameStateBase* state = this->drawnState();
        const bool seated = state != nullptr && state->clientIdx != kNoClientSeat;
        app->openTournamentLobby(helper->tableInfo().m_tour, seated ? 1 : 0);
        return;
    }
    if (auto* lobby = dynamic_cast<Poker::scl::IForm*>(app->mainDialog()))
        lobby->bringToFront(true);
}

// Looks for the open window of the live table this hand was played at. It opens no table itself:
// when the table has no window, the main window comes to the front instead. onClose uses it too.
template <typename B>
void CTableReplayDialogImpl<B>::openTable()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cc::CAppManager* app = appObject();
    if (helper == nullptr || app == nullptr)
        return;
    const Poker::CTableInfoPermanent& info = helper->tableInfo();
    // The key must be made from the same parts as the live window's own key, the player's entry
    // included, or the lookup misses it.
    const CStringUtf8 key = Poker::gui::makeTableWindowKey((info.m_flags & kReplayDialogImplFastFoldTable) != 0, info.m_id, false,
                                                           helper->playerEntryIdx());
    if (app->findPokerDialog(key, true) != nullptr)
        return;
    if (auto* lobby = dynamic_cast<Poker::scl::IForm*>(app->mainDialog()))
        lobby->bringToFront(true);
}

template <typename B>
void CTableReplayDialogImpl<B>::selectGame()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    CTableGameSelectorDialog* selector =
        CTableGameSelectorDialog::show(helper->dataModel(), B::sink().pump(), helper->tableInfo().m_id,
                                       helper->playerEntryIdx(), drawing != nullptr ? drawing->seatShift : 0);
    if (selector != nullptr)
        selector->bringToFront(true);
}

// ---- Events ----

template <typename B>
void CTableReplayDialogImpl<B>::onClick(Poker::scl::IButton* button)
{
    auto* control = dynamic_cast<Poker::scl::IWindow*>(button);
    // A missing button gives -1, which no case uses, so it falls through to the base like the
    // table's own buttons.
    const std::int32_t id = control != nullptr ? control->controlId() : -1;
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::onClick", [&] {
        switch (id)
        {
            case kViewLobbyId:
                viewLobby();
                break;
            case kOpenTableId:
                openTable();
                break;
            case kSelectGameId:
                selectGame();
                break;
            case kPlayId:
            // Repeat and Play share one action, because m_restartPending tells play() whether to
            // start over.
            case kRepeatId:
                play();
                break;
            case kPauseId:
                pause();
                break;
            case kStopId:
                stop();
                break;
            case kPreviousHandId:
                moveToHand(false);
                break;
            case kNextHandId:
                moveToHand(true);
                break;
            case kPreviousStateId:
                moveToState(false);
                break;
            case kNextStateId:
                moveToState(true);
                break;
            default:
                B::onClick(button);
                break;
        }
    });
}

template <typename B>
bool CTableReplayDialogImpl<B>::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(link);
    const std::int32_t id = window != nullptr ? window->controlId() : 0;
    // Other links belong to the base; a missing link has id 0 and goes there as well.
    if (id != kHandLinkId && id != kLastHandLinkId)
        return B::onHyperLinkClicked(link);
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::onHyperLinkClicked",
                           [&] { moveToHand(false); });
    // The link counts as handled even when there was no earlier hand to show.
    return true;
}

template <typename B>
void CTableReplayDialogImpl<B>::onDrawingGameStateChanged(bool gameStarted)
{
    B::onDrawingGameStateChanged(gameStarted);
    // During playback the turn timer and time bar animate as recorded, so the clearing below is
    // for a stopped replay only.
    if (m_playing)
        return;
    // A stopped replay shows no running turn timer.
    this->stopTableTimer(Poker::gui::ITableDialogBase::kTurnTimer);
    if (Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData())
    {
        // Both times are cleared with the timer, so that a later redraw finds no remaining time to
        // show.
        helper->setTurnRemainingMs(0);
        helper->setTurnDurationMs(0);
    }
    if (this->m_graphicsData != nullptr)
        this->m_graphicsData->timeBarShown = false;
    // A scene in the middle of an animation is left alone, as redrawing parts of it would disturb
    // the movement.
    if (this->m_scene != nullptr && !this->sceneAnimating())
    {
        this->m_scene->showWinnerPopups(false);
        this->m_scene->drawTableInfo();
    }
}

template <typename B>
void CTableReplayDialogImpl<B>::onSeatHovered(std::int32_t seat, QPoint point)
{
    (void)point;
    // The mark is tested first on purpose: it is recorded even when the scene is missing or
    // animating, and only the redraw of the popups is skipped.
    if (markOwnSeatHovered(Poker::gui::ITableDialogBase::gameData(), this->drawnState(), seat) &&
        this->m_scene != nullptr && !this->sceneAnimating())
        this->m_scene->showWinnerPopups(false);
}

// Follows the live table's window while that is open, so the replay and the table it came from are
// locked alike; otherwise the master options decide.
template <typename B>
bool CTableReplayDialogImpl<B>::getLockTableOrientation() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::gui::CPokerDialogsHolder* holder = this->holder();
    if (helper != nullptr && holder != nullptr)
    {
        const Poker::CTableInfoPermanent& info = helper->tableInfo();
        const CStringUtf8 key = Poker::gui::makeTableWindowKey((info.m_flags & kReplayDialogImplFastFoldTable) != 0, info.m_id,
                                                               false, helper->playerEntryIdx());
        // A missing window and one that holds no game options both give null here and lead to the
        // master options.
        if (const auto* live = dynamic_cast<const Poker::gui::CGameOptionsHolder*>(holder->findPokerDialog(key, false)))
            return live->getLockTableOrientation();
    }
    return this->masterOptions().getLockTableOrientation();
}

template <typename B>
void CTableReplayDialogImpl<B>::setChineseLeavedCardsDisplayOption(int value)
{
    B::setChineseLeavedCardsDisplayOption(value);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // The base has already taken the value, so leaving here skips only the immediate redraw.
    if (helper == nullptr || this->m_scene == nullptr || this->sceneAnimating())
        return;
    const std::int32_t type = helper->tableInfo().m_gameType;
    // Only these five game types have their popups redrawn for this option.
    if (type == 'F' || type == 'I' || type == 'L' || type == 'M' || type == 'U')
        this->m_scene->showWinnerPopups(false);
}

template <typename B>
void CTableReplayDialogImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded(g_replayLogger, "CTableReplayDialogImpl::onClose", [&] {
        // Ends the wait before the window goes, so that no tick tries to step a closing replay.
        stopPlaybackTimer();
        m_playing = false;
        openTable();
    });
    // The base closes the window last, since openTable still needs the game data and the
    // application object.
    B::onClose(result);
}

template <typename B>
Poker::scl::IWindow* CTableReplayDialogImpl<B>::replayControl(std::int32_t id) const
{
    switch (id)
    {
        case kCaptionId:
            // The caption is reached through staticWindow(), not by a cast, and therefore repeats
            // the validity check of liveWindow.
            return m_caption != nullptr && m_caption->staticWindow()->isValid() ? m_caption->staticWindow() : nullptr;
        case kViewLobbyId:
            return liveWindow(m_btnViewLobby);
        case kOpenTableId:
            return liveWindow(m_btnOpenTable);
        case kSelectGameId:
            return liveWindow(m_btnSelectGame);
        case kPlayId:
            return liveWindow(m_btnPlay);
        case kPauseId:
            return liveWindow(m_btnPause);
        case kStopId:
            return liveWindow(m_btnStop);
        case kPreviousHandId:
            return liveWindow(m_btnPreviousHand);
        case kNextHandId:
            return liveWindow(m_btnNextHand);
        case kPreviousStateId:
            return liveWindow(m_btnPreviousState);
        case kNextStateId:
            return liveWindow(m_btnNextState);
        case kStepByStepId:
            return liveWindow(m_chkStepByStep);
        case kSpeedId:
            return liveWindow(m_sliderSpeed);
        case kRepeatId:
            return liveWindow(m_btnRepeat);
        default:
            return nullptr;
    }
}

// The member templates are defined in this source file, so both back ends must be instantiated
// here for other sources to link. A further back end needs its own line.
template class CTableReplayDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>;
template class CTableReplayDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>>;

}  // namespace Poker::forms
