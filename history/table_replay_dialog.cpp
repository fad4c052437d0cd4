// The replay window's factory, the process-wide playback delay and the opening of a hand.

#include "history/table_replay_dialog.h"

#include <memory>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "history/replay_opening.h"
#include "history/table_replay_dialog_impl.h"
#include "protocol/records/table_info.h"
#include "scl/window_kind.h"

namespace Poker::forms
{

namespace
{

// Chooses and builds the replay window, holds the one playback delay that replay windows share,
// and opens a hand or asks for its record first. Speed positions are turned into milliseconds
// here, while windows store and read the delay through the two accessors. The delay is a plain
// variable without a lock, so reads and writes must stay on one thread.
std::int32_t g_replayStepDelayMs = 1000;

}  // namespace

std::int32_t replayStepDelayMs()
{
    return g_replayStepDelayMs;
}

void setReplayStepDelayMs(std::int32_t delayMs)
{
    g_replayStepDelayMs = delayMs;
}

std::int32_t replayDelayForSpeed(std::int32_t position)
{
    switch (position)
    {
        // Position 1 gives 1000 ms, the value g_replayStepDelayMs starts with, so an untouched
        // delay and a slider placed at 1 agree.
        case 0:
            return 1500;
        case 1:
            return 1000;
        case 2:
            return 750;
        case 3:
            return 500;
        default:
            return -1;
    }
}

ITableReplayDialog::~ITableReplayDialog() = default;

ITableReplayDialog* ITableReplayDialog::createInstance(Poker::cdm::CClientDataModel* dataModel,
                                                       Poker::cc::INotificationFeed* notificationSource,
                                                       const Poker::CTableInfo& table, std::uint32_t entryKey,
                                                       Poker::gui::CPokerDialogsHolder* holder)
{
    // The Widgets window first: its game data chooses the skin node whose "windowType" decides
    // the back end.
    auto widgets = std::make_unique<CWidgetTableReplayDialog>(dataModel, notificationSource, table, holder);
    // The final false has no effect: the replay window's createGameData ignores it and hands true
    // to its base.
    widgets->createGameData(table, entryKey, false);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), Poker::scl::WindowKindQuick);
    if (kind != Poker::scl::WindowKindQuick)
        return widgets.release();
    auto quick = std::make_unique<CQuickTableReplayDialog>(dataModel, notificationSource, table, holder);
    widgets.reset();
    quick->createGameData(table, entryKey, false);
    // The raw pointer carries ownership to the caller; until this release an exception would still
    // free the window.
    return quick.release();
}

Poker::gui::IPokerDialog* openOrRequestReplay(Poker::cc::CAppManager& app, void* requester, std::uint32_t tableId,
                                              std::uint32_t entryKey, std::uint32_t gameId, std::int32_t seatShift)
{
    Poker::cdm::CClientDataModel* model = app.dataModel();
    if (model == nullptr || gameId == 0)
        return nullptr;
    if (model->games().hasNoStartedState(gameId))
    {
        // The null returned after this means the hand was asked for and nothing is open yet.
        model->requestGameReplay(gameId, requester);
        return nullptr;
    }
    Poker::gui::IPokerDialog* replay = app.openReplay(tableId, entryKey, gameId);
    // Casting a null replay gives null, so a hand that did not open skips the seat shift and null
    // is returned.
    if (auto* window = dynamic_cast<Poker::cc::ITableWindow*>(replay))
        window->setSeatShift(seatShift, false);
    return replay;
}

}  // namespace Poker::forms
