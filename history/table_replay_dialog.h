#pragma once

#include <cstdint>

#include "gui/poker_dialogs_holder.h"
#include "scl/check_box.h"
#include "scl/track_bar.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class IWindow;
}

namespace Poker::forms
{

// The delay between two states of a played-back hand, shared by every replay window of the
// process (GUI thread only): 1000 ms at start, set by any window's speed slider and read each
// time a window waits.
std::int32_t replayStepDelayMs();
void setReplayStepDelayMs(std::int32_t delayMs);
// The delay of a speed slider position (0 to 3: 1500, 1000, 750, 500 ms); -1 for another one.
std::int32_t replayDelayForSpeed(std::int32_t position);

// The replay part of the hand replay window: one finished hand of a table shown again on the
// table scene, played back state by state with its animations, paused, stopped, stepped, and
// exchanged for the table's previous or next hand. The application object makes the window
// (`createInstance`), registers and shows it and asks it for a hand (`prepareReplay`): every
// way of opening a replay goes through CAppManager::openReplay, or through
// openOrRequestReplay (replay_opening.h) when the hand may still have to be asked for. The
// window is the dialogs holder of the panels it opens. GUI thread only.
class ITableReplayDialog : public Poker::gui::CPokerDialogsHolder,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::ITrackBarEvents
{
public:
    // Control ids of the window's own controls.
    static constexpr std::int32_t kCaptionId = -1;
    static constexpr std::int32_t kViewLobbyId = 11612;
    static constexpr std::int32_t kOpenTableId = 11613;
    static constexpr std::int32_t kSelectGameId = 11652;
    static constexpr std::int32_t kPlayId = 12001;
    static constexpr std::int32_t kPauseId = 12002;
    static constexpr std::int32_t kStopId = 12003;
    static constexpr std::int32_t kPreviousHandId = 12004;
    static constexpr std::int32_t kNextHandId = 12005;
    static constexpr std::int32_t kPreviousStateId = 12006;
    static constexpr std::int32_t kNextStateId = 12007;
    static constexpr std::int32_t kSpeedId = 12008;
    static constexpr std::int32_t kRepeatId = 12009;
    static constexpr std::int32_t kStepByStepId = 11629;
    // The table view's hand links, which ask for the previous hand here.
    static constexpr std::int32_t kHandLinkId = 11623;
    static constexpr std::int32_t kLastHandLinkId = 11696;
    // The playback timer: armed once per wait between two states.
    static constexpr std::int32_t kPlaybackTimer = 12543;

    // A replay window for the table (a copy of the cached record) and the player's entry, on the
    // back end its skin node asks for ("windowType", Qt Quick by default); not yet built from
    // the skin, shown or registered: the caller builds its form, which registers it with
    // `holder`. Null when it cannot be made.
    static ITableReplayDialog* createInstance(Poker::cdm::CClientDataModel* dataModel,
                                              Poker::cc::INotificationFeed* notificationSource,
                                              const Poker::CTableInfo& table, std::uint32_t entryKey,
                                              Poker::gui::CPokerDialogsHolder* holder);

    ~ITableReplayDialog() override;

    // Shows the hand stopped on its first finished state (or its last state), with its own
    // stakes; leaves playback as it is (its callers set it).
    virtual void prepareReplay(std::uint32_t gameId) = 0;

    // What the player sees of the playback: running, and whether the next play starts the hand
    // from its beginning.
    virtual bool isPlaying() const = 0;
    virtual bool isRestartPending() const = 0;
    // One of the window's own controls by its control id; null when the skin has no place for
    // it (or for another id).
    virtual Poker::scl::IWindow* replayControl(std::int32_t id) const = 0;

    // The step-by-step box is read when a state ends.
    void onCheck(Poker::scl::ICheckBox* checkBox) override { (void)checkBox; }

protected:
    ITableReplayDialog() = default;
};

}  // namespace Poker::forms
