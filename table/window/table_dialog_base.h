#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPoint>

#include "app/game_options_holder.h"
#include "base/string_utf8.h"
#include "gui/banner_container.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/table_info.h"
#include "scl/banner.h"
#include "scl/button.h"
#include "scl/hyper_link.h"
#include "services/skinned/sound_provider.h"
#include "table/scene/table_quick_scene_events.h"

namespace Poker
{
class CClientGameStateBase;
class CClientSeat;
}  // namespace Poker

namespace Poker::cc
{
class CCoreAppManager;
class CCountryIcons;
}  // namespace Poker::cc

namespace Poker::scl
{
class CImage;
class IForm;
class IInfoTip;
class IStatic;
class IWindow;
}  // namespace Poker::scl

namespace zad::base::logging
{
class CLogger;
}

namespace Poker::gui
{

class CGameDataHelperBase;
class CTableGraphicsDataBase;
class CTableQuickSceneBase;
class IPokerDialog;
struct CSeatGraphicsData;
struct CSeatTemplateGraphicsData;

// The interface and shared logic of every table-like window (live table, rummy table, hand
// replay, table preview). It owns the game data helper, the drawing data, the scene and the
// eight window-level controls, and drives the drawing of the table's recorded game states one
// step at a time: the helper walks the record, each step is read into the drawing data, its
// event classified, its sound played and its animation handed to the scene; the scene calls back
// when the animation has ended and the window takes the next step.
//
// The class is mixed with a dialog base (CWidgetPokerDialog or CQuickPokerDialog) by the window
// implementation, which creates the controls, the drawing data and the scene and dispatches the
// timers 76935 to 76939 to onTableTimer. The dialog, its form and its window are reached through
// run-time casts of this object. GUI thread only.
class ITableDialogBase : public CGameOptionsHolder,
                         public CBannerContainer,
                         public Poker::cc::CTableSoundProvider,
                         public ITableQuickSceneEvents,
                         public Poker::scl::IButtonEvents,
                         public Poker::scl::IHyperLinkEvents
{
public:
    static constexpr std::uint32_t kNoSeat = 255;
    // Timers of the window's timer holder.
    static constexpr std::int32_t kActionTextsTimer = 76935;
    static constexpr std::int32_t kPauseTimer = 76936;
    static constexpr std::int32_t kCongratulationTimer = 76937;
    static constexpr std::int32_t kTurnTimer = 76938;
    static constexpr std::int32_t kTimeBarTimer = 76939;
    static constexpr std::int32_t kActionTextsTickMs = 500;
    static constexpr std::int32_t kActionTextLifeMs = 2500;
    static constexpr std::int32_t kCongratulationMs = 4000;
    static constexpr std::int32_t kTurnTickMs = 500;
    static constexpr std::int32_t kTimeBarTickMs = 50;
    static constexpr std::int32_t kSecondTimer = 76934;
    static constexpr std::int32_t kSeatTimeBarsTimer = 76940;
    static constexpr std::int32_t kSecondTickMs = 1000;
    static constexpr std::int32_t kPauseTickMs = 1000;
    static constexpr std::int32_t kSeatTimeBarsTickMs = 500;
    // Tip id of the info tip.
    static constexpr std::int32_t kInfoTipId = 11697;
    // Control ids of the window-level controls.
    static constexpr std::int32_t kOrientationButtonId = 11777;
    static constexpr std::int32_t kLeaveButtonId = 7;
    static constexpr std::int32_t kHighCombinationId = 11626;
    static constexpr std::int32_t kLowCombinationId = 11627;
    // Notification the window posts to have a player's avatar downloaded.
    static constexpr std::int32_t kAvatarRequestNotification = 58;
    // Steps one call of the step loop takes at most: a record that never ends still returns.
    static constexpr std::int32_t kMaxStepsPerCall = 100000;

    explicit ITableDialogBase(const Poker::CTableInfo& tableInfo);
    ~ITableDialogBase() override;
    ITableDialogBase(const ITableDialogBase&) = delete;
    ITableDialogBase& operator=(const ITableDialogBase&) = delete;

    // ---- Options ----
    // Animation only while the form is not minimised; sound only while it is the active form.
    bool getAnimation() const override;
    bool getSound() const override;
    void setDisplayBetAmounts(bool value) override;
    void setConvertTableFundsToBB(bool value) override;
    void setConvertTournamentTableFundsToBB(bool value) override;

    // The leave button closes the window later; the orientation button turns it on the next
    // deferred call.
    using Poker::scl::IHyperLinkEvents::onClick;
    void onClick(Poker::scl::IButton* button) override;

    // ---- Helper, drawing data, scene ----
    // Replaces the helper (the old one goes after the new one is stored) and sets the form's
    // orientation.
    virtual void createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                                bool isReplay);
    virtual std::unique_ptr<CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& tableInfo,
                                                                      std::uint32_t playerEntryIdx, bool isReplay);
    // The helper was replaced outside createGameData (a state of another seat count): what reads
    // the old one is built again on the new one.
    virtual void onGameDataReplaced() {}
    virtual std::unique_ptr<CTableGraphicsDataBase> createGraphicsData() = 0;
    virtual std::unique_ptr<CTableQuickSceneBase> createScene() = 0;
    // ---- Caption, table texts, pause (table_dialog_base_texts.cpp) ----
    // The caption, the drawing data's table information texts and the window title.
    virtual void updateTableCaption();
    // The game and limit part of the caption with the table's name.
    virtual zad::base::CStringUtf8 makeCaptionBase() const;
    virtual zad::base::CStringUtf8 decorateCaption(const zad::base::CStringUtf8& text) const { return text; }
    virtual zad::base::CStringUtf8 blindLevelsText(const zad::base::CStringUtf8& format,
                                                   const zad::base::CStringUtf8& currentLabel,
                                                   const zad::base::CStringUtf8& nextLabel) const
    {
        (void)format;
        (void)currentLabel;
        (void)nextLabel;
        return {};
    }
    // The skin name of the table background picture.
    virtual zad::base::CStringUtf8 getBackgroundName() const;
    // A derived window's own pause text; false hides the pause static. The base leaves the text
    // empty (the pause table's text is shown).
    virtual bool pauseInfoText(const Poker::CClientGameStateBase& state, zad::base::CStringUtf8& text)
    {
        (void)state;
        (void)text;
        return true;
    }
    zad::base::CStringUtf8 pauseText(std::int32_t pauseType, std::int32_t seconds) const;
    void showPauseInfo(const Poker::CClientGameStateBase& state);
    void updatePauseInfo();
    // Timer 76936.
    void updatePauseCountdown();
    void updateTableIdText();
    void placeInfoTip(Poker::scl::IInfoTip* infoTip);
    void hideInfoTip();
    void toggleInfoTip(const zad::base::CStringUtf8& text);
    // A control's node below the table's skin node; for a replay the "/replay" variant first,
    // `variantFound` (may be null) telling whether it was there.
    zad::base::CStringUtf8 controlNodePath(const zad::base::CStringUtf8& name, bool* variantFound) const;
    // Whether a pause type letter means that the table stands (fast-fold tables also run under
    // 'K' and 'F').
    static bool isPausedType(std::int32_t pauseType, bool fastFold);
    // The text of the pause static for the pause type and paused seconds: false when nothing is
    // to be shown ('r' without its string or with the rabbit hunt on).
    bool pauseTypeText(const Poker::CClientGameStateBase& state, zad::base::CStringUtf8& text, bool& countdown) const;

    // ---- The step pipeline ----
    // True when the event needs no scene animation.
    virtual bool onAnimationEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event);
    // Reads the drawn state into the drawing data; with redraw the scene draws it.
    virtual void parseGraphicData(bool redraw);
    virtual void prepareAnimation(const Poker::CAnimationEvent& event);
    // The sound id of the step's event (0: none).
    virtual std::int32_t onGameEvent(const Poker::CAnimationEvent& event);
    virtual bool checkAnimationNeeded(const Poker::CAnimationEvent& event) { (void)event; return getAnimation(); }
    virtual bool pausesAtEndState() const { return false; }
    virtual bool followsLatestGame() const { return true; }
    // Where a call of the step loop ended, told after the drawn state changed: at an end-state
    // step because pausesAtEndState asked for it, or at the end of the game (end-data, a refused
    // step, or a finished hand in a replay) without moving on to a later game.
    virtual void onStoppedAtEndState() {}
    virtual void onLastStepReached() {}
    // After a step: timers, seat shift, turn marks.
    virtual void onDrawingGameStateChanged(bool gameStarted);
    virtual void onTurnTimeOver() {}
    virtual void showPlayerAction(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event);
    virtual void onBeforeStep() {}
    virtual void updateSeatGraphics(std::int32_t seat, const Poker::CClientSeat& seatRecord, bool isClientSeat,
                                    const CSeatGraphicsData& seatGraphics, const CSeatTemplateGraphicsData& seatTemplate);
    virtual void onSeatHovered(std::int32_t seat, QPoint point) { (void)seat; (void)point; }
    virtual void onSecondTick() {}
    virtual void updateSeatStatus(std::int32_t seat);

    // The step loop: takes steps until one animates or the record holds nothing newer. While
    // the scene animates it only notes that the room is ahead of the picture; when the room's
    // latest state gives the client a turn, the running animation ends at once. The steps of a
    // live table with later ones waiting are drawn without their animations (their action
    // texts and sounds stay), so the picture catches up within one animation.
    void moveToNextStep(bool animate);
    void finishAnimations(bool clearActionTexts);
    void setSeatShift(std::int32_t shift, bool animate);
    bool updateSeatShift(const Poker::CClientGameStateBase& state, bool animate);
    void onTableSceneAnimationStarted(CTableQuickSceneBase* scene, int kind) override;
    void onTableSceneAnimationFinished(CTableQuickSceneBase* scene, int kind) override;
    bool isClientSeated() const;
    // The flag word of the client's seat in the drawn state; 0 without a seat.
    std::uint32_t clientSeatFlags() const;

    // ---- Seat texts, turn timer, avatars ----
    void showSeatAction(std::int32_t seat, std::int32_t action);
    bool refreshSeatActionText(const Poker::CClientGameStateBase& state, std::int32_t seat, bool force);
    void updateActionTexts();
    void refreshSeats(bool force, bool clearLabels);
    void onTurnTimerTick();
    void onTimeBarTick();
    // The drawn position under a window point, or 255.
    std::uint32_t seatAtPoint(QPoint point) const;
    QPoint sceneToTablePoint(QPoint point) const;
    void updateSeatAvatar(std::int32_t seat, bool redraw);
    void updateAllSeatAvatars(bool relayout);
    void onAvatarLoaded(std::uint32_t playerId);
    void reloadSeatAvatar(std::int32_t seat, bool notify);
    void applyAvatarFrame(Poker::scl::CImage& image, bool isClientSeat, std::int32_t seat) const;
    bool drawSeatFlag(std::int32_t seat, Poker::scl::CImage& image) const;
    // The smallest amount of chips the table moves: 1 for tournament, fast-fold and open-face
    // tables, else the smallest amount of the table's currency.
    std::int64_t smallestChipAmount() const;

    // The window's dispatch of its timers 76935 to 76939, each inside the catching boundary;
    // false for another timer.
    bool onTableTimer(std::int32_t timerId);

    // The application core: active table, turn times, the master copy of the table options.
    // Not owned; null: none of them.
    void setAppManager(Poker::cc::CCoreAppManager* app) noexcept { m_app = app; }
    Poker::cc::CCoreAppManager* appManager() const noexcept { return m_app; }
    // The country flags drawn on avatars; not owned, null: no flags.
    void setCountryIcons(const Poker::cc::CCountryIcons* icons) noexcept { m_countryIcons = icons; }

    // The joined combination text of a skin with one combination static: "%1 / %2" (or the
    // skin's format) of the two texts, their line feeds made blanks and one line feed added
    // after when there were any; the low text alone when the high one is empty.
    static zad::base::CStringUtf8 joinCombinationTexts(const zad::base::CStringUtf8& high,
                                                       const zad::base::CStringUtf8& low,
                                                       const zad::base::CStringUtf8* skinFormat);
    // The seat shift that keeps the client at the fixed position; see updateSeatShift.
    static std::int32_t computeSeatShift(std::int32_t fixedPosition, std::uint32_t clientIdx,
                                         std::uint32_t clientFlags, bool animateShift, std::int32_t seatCount);

    CGameDataHelperBase* gameData() const noexcept { return m_gameData.get(); }
    CTableGraphicsDataBase* graphicsData() const noexcept { return m_graphicsData.get(); }
    CTableQuickSceneBase* scene() const noexcept { return m_scene.get(); }
    bool actionTextsActive() const noexcept { return m_actionTextsActive; }
    bool isFinalTable() const noexcept { return m_isFinalTable; }
    void setFinalTable(bool on) noexcept { m_isFinalTable = on; }
    // Helpers replaced after a seat-count mismatch that drawing data, scene or a running
    // animation may still point at; released once a rebuild replaced both.
    std::size_t retiredHelperCount() const noexcept { return m_retiredHelpers.size(); }
    // The sound ids the window asked for, in order (0 left out); tests and the sound log read it.
    const std::vector<std::int32_t>& playedSounds() const noexcept { return m_playedSounds; }
    void clearPlayedSounds() { m_playedSounds.clear(); }

    static zad::base::logging::CLogger& logger();

protected:
    // Replaces the drawing data and then the scene (the old scene goes first); what the window
    // implementation does at each layout. A pending rebuild after a mismatch is complete then.
    void setGraphicsData(std::unique_ptr<CTableGraphicsDataBase> data);
    void setScene(std::unique_ptr<CTableQuickSceneBase> scene);
    // Plays the sound when the sound option allows it; 0 plays nothing.
    virtual void playTableSound(std::int32_t soundId);
    void playTableActionSound(std::int32_t action);

    IPokerDialog* tableDialog() const;
    Poker::scl::IForm* tableForm() const;
    Poker::scl::IWindow* tableWindow() const;
    bool sceneAnimating() const;
    void startTableTimer(std::int32_t id, std::int32_t ms, bool repeat);
    void stopTableTimer(std::int32_t id);
    // The check of every drawing operation: the drawn state's seats against the drawing data's.
    bool seatCountsMatch(const char* operation, const char* text);
    std::uint32_t tableId() const;
    const Poker::CClientGameStateBase* drawnState() const;
    zad::base::CStringUtf8 displayedName(const Poker::CClientSeat& seat) const;
    void restoreNick(std::int32_t seat);
    CGameOptionsHolder& masterOptions();
    const CGameOptionsHolder& masterOptions() const;
    void showCombinationStatic(Poker::scl::IStatic* label, const zad::base::CStringUtf8& text);
    void refreshPauseAfterStep();
    void fillAvatar(std::int32_t seat, const Poker::CClientSeat& s, bool hidingRules, Poker::scl::CImage& avatar);
    void fillFlag(std::int32_t seat, const Poker::scl::CImage& avatar, Poker::scl::CImage& flag) const;

    std::unique_ptr<CGameDataHelperBase> m_gameData;
    std::unique_ptr<CTableGraphicsDataBase> m_graphicsData;
    std::unique_ptr<CTableQuickSceneBase> m_scene;
    bool m_actionTextsActive = false;
    std::unique_ptr<Poker::scl::IButton> m_orientationButton;
    std::unique_ptr<Poker::scl::IButton> m_leaveButton;
    std::unique_ptr<Poker::scl::IStatic> m_highCombinationStatic;
    std::unique_ptr<Poker::scl::IStatic> m_lowCombinationStatic;
    std::unique_ptr<Poker::scl::IInfoTip> m_infoTip;
    std::unique_ptr<Poker::scl::IStatic> m_tableIdStatic;
    std::unique_ptr<Poker::scl::IStatic> m_pauseStatic;
    std::unique_ptr<Poker::scl::IStatic> m_durationStatic;
    bool m_isFinalTable = false;

private:
    void runStepLoop(bool animate);
    // A live table whose record holds steps after the one at the cursor (or a later game).
    bool liveStepsWaiting();
    // The room's latest state of the table gives the client a turn.
    bool clientTurnWaiting();

    Poker::cc::CCoreAppManager* m_app = nullptr;
    const Poker::cc::CCountryIcons* m_countryIcons = nullptr;
    std::vector<std::unique_ptr<CGameDataHelperBase>> m_retiredHelpers;
    std::vector<std::int32_t> m_playedSounds;
    // Re-entrance guard of the step loop: a callback of the scene inside a step starts no second
    // loop.
    bool m_inStepLoop = false;
    // Set when a step is asked for while the scene still animates the one before (the room plays
    // faster than the scene); cleared once the window draws a step with nothing behind it.
    bool m_catchingUp = false;
    // The step being drawn skips its animation: getAnimation answers false meanwhile.
    bool m_drawingInstantly = false;
};

}  // namespace Poker::gui
