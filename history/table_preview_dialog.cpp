// The table preview: its factory, the still picture, the live steps, the pointer and the seat a
// click takes.

#include "history/table_preview_dialog_impl.h"

#include "history/table_layout_marks.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QCursor>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/window_kind.h"
#include "services/table_window_key.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Draws a lobby table either as a still picture built from the lobby's player rows or as live
// steps of the game, and turns a click on a free seat into opening the table and sitting there. An
// open table window decides between the two: followTable asks isTableWindowOpen and goes to
// followLiveGame or rebuildFromLobby, and notifications for the table make the same choice again.
// Both paths share the game data helper, while m_live remembers which one drew last. The game data
// has to be created before initDialog or refresh can draw. Pointer handling maps a drawn place to
// a table seat before it reads any state.
zad::base::logging::CLogger g_previewLogger("Client.TablePreview");

// Seat indexes run from 0 to 254 at most, because a state holds no more than 255 seats, so 255 is
// free to mean "no seat".
constexpr std::uint32_t kNoSeat = 255;
// Read in two places that must agree: the key under which the table's window is looked up, and the
// check in takeSeatAt that stops before a particular seat is taken.
constexpr std::uint32_t kPreviewDialogFastFoldTable = Poker::CTableInfoPermanent::kFlagF;
// The most seats a table state holds (the wire gives the count in one byte).
constexpr std::uint32_t kMostSeats = 255;

// Game types are character codes, so they are compared with letters. Among the codes the preview
// handles, only these five have their popups redrawn when the leaved cards option changes.
bool isOpenFaceType(std::int32_t gameType)
{
    return gameType == 'F' || gameType == 'I' || gameType == 'L' || gameType == 'M' || gameType == 'U';
}

// A table the preview can draw: some seats, no more than a state holds, and a game the client
// knows.
bool isDrawableTable(const Poker::CTableInfo& table)
{
    // Zero seats leaves nothing to draw, and 256 or more would not fit a state: 255 passes, 256 is
    // refused.
    if (table.m_seats == 0 || table.m_seats > kMostSeats)
        return false;
    const std::int32_t type = table.m_gameType;
    // Four families of games are accepted, plus the single type '#', which is tested by its code.
    // Any other type makes createInstance return null.
    return Poker::CGameParameters::isBlindsGame(type) || Poker::CGameParameters::isStudGame(type) ||
           Poker::CGameParameters::isChineseGame(type) || Poker::CGameParameters::isRummyGame(type) || type == '#';
}

// The cast gives null when the application services are absent or of another class, so callers
// test the result before using it.
Poker::cc::CAppManager* applicationObject()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

// Refuses undrawable tables before anything is allocated, then picks the class for the back end.
// An unknown kind falls through both branches and returns null.
ITablePreviewDialog* ITablePreviewDialog::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                         Poker::cc::INotificationFeed* notificationSource,
                                                         const Poker::CTableInfo& table,
                                                         Poker::gui::CPokerDialogsHolder* holder)
{
    if (!isDrawableTable(table))
        return nullptr;
    std::unique_ptr<ITablePreviewDialog> made;
    if (kind == Poker::scl::WindowKindWidgets)
    {
        auto preview = std::make_unique<CWidgetTablePreviewDialog>(dataModel, notificationSource, table, holder);
        // Called on the finished object because a virtual call made from a base constructor would
        // not reach this class's createGameData and createGameDataHelper. The entry index is 0,
        // the same one refresh and the window key use.
        preview->createGameData(table, 0, false);
        made = std::move(preview);
    }
    else if (kind == Poker::scl::WindowKindQuick)
    {
        auto preview = std::make_unique<CQuickTablePreviewDialog>(dataModel, notificationSource, table, holder);
        preview->createGameData(table, 0, false);
        made = std::move(preview);
    }
    // Ownership leaves the smart pointer here, so the caller must destroy the preview. Until this
    // point an exception would still free it.
    return made.release();
}

template <typename B>
CTablePreviewDialogImpl<B>::CTablePreviewDialogImpl(Poker::cdm::CClientDataModel* model,
                                                    Poker::cc::INotificationFeed* notificationSource,
                                                    const Poker::CTableInfo& table,
                                                    Poker::gui::CPokerDialogsHolder* holder)
    : B(model, notificationSource, table, holder)
{
    // The container destroys its previews itself.
    B::setAutoDelete(false);
}

template <typename B>
CTablePreviewDialogImpl<B>::~CTablePreviewDialogImpl()
{
    // The scene holds Qt items of the window: it goes while the window's parts still exist.
    this->m_scene.reset();
    // The cursor is restored only if this preview changed it, and only while the window still
    // exists to take the call.
    if (m_pointingHand && B::isValid())
        B::unsetCursor();
}

// ---- Building ----

template <typename B>
void CTablePreviewDialogImpl<B>::createGameData(const Poker::CTableInfoPermanent& tableInfo,
                                                std::uint32_t playerEntryIdx, bool isReplay)
{
    // The base call comes first because it makes the game data that markTableLayout then works on.
    B::createGameData(tableInfo, playerEntryIdx, isReplay);
    markTableLayout(Poker::gui::ITableDialogBase::gameData(), this->getResLoader());
}

template <typename B>
std::unique_ptr<Poker::gui::CGameDataHelperBase> CTablePreviewDialogImpl<B>::createGameDataHelper(
    const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx, bool isReplay)
{
    (void)isReplay;
    // The isReplay argument has no effect on the helper: the same two flags are passed whatever
    // the caller asked for.
    return std::make_unique<Poker::gui::CGameDataHelper>(tableInfo, playerEntryIdx, B::sink().dataModel(), false,
                                                         true);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableGraphicsDataBase> CTablePreviewDialogImpl<B>::createGraphicsData()
{
    // The graphics data reads from the helper made in createGameDataHelper, so the cast relies on
    // that override having supplied a CGameDataHelper. Changing the type made there means changing
    // this too.
    return std::make_unique<Poker::gui::CTableGraphicsData>(
        dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData()), false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableQuickSceneBase> CTablePreviewDialogImpl<B>::createScene()
{
    // Depends on createGraphicsData in the same way: the scene is given the concrete graphics data
    // class made there.
    return std::make_unique<Poker::gui::CTableQuickScene>(
        this, dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData()));
}

template <typename B>
CStringUtf8 CTablePreviewDialogImpl<B>::makeCaptionBase() const
{
    const CStringUtf8 base = B::makeCaptionBase();
    CStringUtf8 format;
    // A string set without the preview format leaves the plain base caption. Otherwise the base
    // caption is inserted into the format.
    if (!this->findString("dlg.table.window-caption.base-preview", format))
        return base;
    return zad::base::strFormat(format, base);
}

template <typename B>
CStringUtf8 CTablePreviewDialogImpl<B>::getBackgroundName() const
{
    auto* self = const_cast<CTablePreviewDialogImpl<B>*>(this);
    // A skin may carry a separate picture for previews under the table's own skin node. Skins
    // without that node fall back to the table's normal background.
    if (self->getResLoader().hasNode(this->getSkinNodeName() + "/img[name=background-preview]"))
        return "background-preview";
    return B::getBackgroundName();
}

template <typename B>
void CTablePreviewDialogImpl<B>::setChineseLeavedCardsDisplayOption(int value)
{
    B::setChineseLeavedCardsDisplayOption(value);
    // The base has already stored the option. The redraw below is skipped while there is no game
    // data or scene yet, and while an animation runs, so the popups are not rebuilt in the middle
    // of it.
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || this->m_scene == nullptr || this->sceneAnimating())
        return;
    if (isOpenFaceType(helper->tableInfo().m_gameType))
        this->m_scene->showWinnerPopups(false);
}

template <typename B>
void CTablePreviewDialogImpl<B>::initDialog()
{
    B::initDialog();
    // The base may fail to build the window, and everything below needs a valid one.
    if (!B::isValid())
        return;
    zad::base::callGuarded(g_previewLogger, "CTablePreviewDialogImpl::initDialog", [&] {
        // Copies the player's current table options and per-player marks into the preview, so that
        // it hides the same avatars and chats as the application does. Without an application
        // object the options keep their defaults and the table is still drawn.
        if (Poker::cc::CAppManager* app = applicationObject())
        {
            const Poker::gui::CGameOptionsHolder& options = *app;
            this->setAnimation(options.getAnimation());
            this->setSound(options.getSound());
            this->setDisplayBetAmounts(options.getDisplayBetAmounts());
            this->setDisablePopUpChatMessages(options.getDisablePopUpChatMessages());
            for (std::uint32_t player : options.avatarHiddenPlayers())
                this->setPlayerAvatarHidden(player, true);
            for (std::uint32_t player : options.popupChatHiddenPlayers())
                this->setPlayerPopupChatHidden(player, true);
            for (std::uint32_t player : options.chatBlockedPlayers())
                this->setPlayerChatBlocked(player, true);
            for (const auto& mark : options.playerAvatarBacklights())
                this->setPlayerAvatarBacklight(mark.first, mark.second);
        }
        // Comes after the options so that the first picture is already drawn with them.
        followTable();
    });
}

// ---- What the preview draws ----

template <typename B>
void CTablePreviewDialogImpl<B>::followTable()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    // An open window means the room's game states are available, so the live game is preferred
    // over the lobby's rows.
    if (isTableWindowOpen())
    {
        followLiveGame();
        return;
    }
    rebuildFromLobby();
}

template <typename B>
void CTablePreviewDialogImpl<B>::followLiveGame()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    // Coming from the still picture, the walk starts at the room's latest state.
    if (!m_live)
        helper->resetCursorToLatest();
    // Set before the step, so the next queued state continues from the cursor instead of jumping
    // to the latest state again. rebuildFromLobby and a change of table clear it.
    m_live = true;
    this->moveToNextStep(true);
}

template <typename B>
void CTablePreviewDialogImpl<B>::rebuildFromLobby()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const Poker::CTableInfoPermanent& info = helper->tableInfo();
    Poker::cdm::CClientDataModel* model = helper->dataModel();
    // Without a data model the list is empty and the table is drawn with all its seats free.
    const std::vector<Poker::CTablePlayerInfo> rows =
        model != nullptr ? model->tables().getTablePlayerList(info.m_id) : std::vector<Poker::CTablePlayerInfo>();
    const std::uint32_t seats = std::min(info.m_seats, kMostSeats);
    // A fresh state is filled and handed over whole, so players from the previous picture cannot
    // remain in it.
    auto state = std::make_shared<Poker::CClientGameState>(seats);
    state->gameType = info.m_gameType;
    state->tableId = info.m_id;
    state->tournId = info.m_tour;
    state->potType = info.m_potType;
    state->playerEntryIdx = helper->playerEntryIdx();
    const std::uint32_t entry = helper->playerEntryIdx();
    // The rows come in seat order; a row fills the first seat at or after its own. A row of
    // another entry holds the walk there, and the walk never passes the seats or the rows. A
    // row without a player (some servers list every seat) fills nothing.
    std::vector<std::uint32_t> filled;
    std::size_t next = 0;
    // Example with 6 seats and rows for seats 1, 1 and 4: seat 0 waits, seat 1 takes the first
    // row, seat 2 takes the second, seat 3 waits and seat 4 takes the third. The filled list is
    // then 1, 2, 4.
    for (std::uint32_t seat = 0; seat < seats && next < rows.size(); ++seat)
    {
        while (next < rows.size() && rows[next].m_playerId == 0)
            ++next;
        if (next == rows.size())
            break;
        const Poker::CTablePlayerInfo& row = rows[next];
        if (row.m_seatIdx > seat || row.m_playerEntryIdx != entry)
            continue;
        state->seats[seat].fillFromTablePlayer(row);
        filled.push_back(seat);
        ++next;
    }
    if (model != nullptr)
    {
        // The seat's player data (the avatar) is loaded through the base's own handling of 27,
        // which the preview's step cursor names as its own.
        void* requester = const_cast<Poker::cdm::CGameCursor*>(&helper->stepCursor());
        // Uses the seats actually filled, not the seat numbers in the rows, since a duplicate row
        // may have landed on a later seat. The refresh has to name the place where the player is
        // drawn.
        for (std::uint32_t seat : filled)
        {
            auto notification = std::make_unique<Poker::cdm::CNotification>(kSeatPlayerRefresh, info.m_id, requester);
            notification->setIntParam(static_cast<std::int32_t>(seat));
            model->notifications().push(std::move(notification));
        }
    }
    // Marks the picture as still, so that a later followLiveGame starts again from the room's
    // latest state.
    m_live = false;
    // The order matters: the state is installed first, then the drawing data is computed from it,
    // and only then is the drawing told about the change.
    helper->setGameState(std::move(state));
    this->parseGraphicData(true);
    this->onDrawingGameStateChanged(true);
}

template <typename B>
bool CTablePreviewDialogImpl<B>::refresh(const Poker::CTableInfo& table)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return false;
    // A running animation belongs to the state being replaced, so it is finished before the table
    // data changes under it.
    if (this->m_scene != nullptr && this->sceneAnimating())
        this->finishAnimations(true);
    // Copied before updateTableInfo, which replaces the table information; afterwards the old id
    // could no longer be compared.
    const std::uint32_t before = helper->tableInfo().m_id;
    if (!helper->updateTableInfo(table, 0))
        return false;
    // Another table has its own game record, so the live walk must restart at its latest state.
    // Refreshing the same table keeps the walk where it is.
    if (before != table.m_id)
        m_live = false;
    followTable();
    this->updateTableCaption();
    return true;
}

template <typename B>
bool CTablePreviewDialogImpl<B>::isTableWindowOpen() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cc::CAppManager* app = applicationObject();
    if (helper == nullptr || app == nullptr)
        return false;
    const Poker::CTableInfoPermanent& info = helper->tableInfo();
    // The key must be built exactly as for the table's own window, including the flag and entry 0,
    // or an open window would not be found.
    const CStringUtf8 key =
        Poker::gui::makeTableWindowKey((info.m_flags & kPreviewDialogFastFoldTable) != 0, info.m_id, false, 0);
    return app->findPokerDialog(key, false) != nullptr;
}

template <typename B>
void CTablePreviewDialogImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!B::isValid())
        return;
    zad::base::callGuarded(g_previewLogger, "CTablePreviewDialogImpl::handleNotification", [&] {
        // Notifications about other tables do not touch the picture, and id 0 stands for having no
        // table. The return leaves only the guarded lambda, so the base below still receives the
        // notification.
        if (notification.objectId() != previewTableId() || previewTableId() == 0)
            return;
        switch (notification.type())
        {
            case kGameStateQueued:
                // A queued state is of use only while the window is open; otherwise the lobby's
                // rows remain the source of the picture.
                if (isTableWindowOpen())
                    followLiveGame();
                break;
            case kLobbyStateChanged:
            case kTableWindowClosed:
                // While the window is open the live game is drawn, and lobby rows must not
                // overwrite it. Once the window has closed, this returns the preview to the still
                // picture.
                if (!isTableWindowOpen())
                    rebuildFromLobby();
                break;
            default:
                break;
        }
    });
    // Checked again because the work above may have closed the window. The base also handles the
    // seat refreshes queued by rebuildFromLobby, which have no case in the switch.
    if (B::isValid())
        B::handleNotification(notification);
}

template <typename B>
std::uint32_t CTablePreviewDialogImpl<B>::playerEntryIndex() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // The getters here give 0 when there is no game data, so callers can ask at any time. For the
    // table id, handleNotification treats 0 as no table.
    return helper != nullptr ? helper->playerEntryIdx() : 0;
}

template <typename B>
std::uint32_t CTablePreviewDialogImpl<B>::previewTableId() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    return helper != nullptr ? helper->tableInfo().m_id : 0;
}

template <typename B>
std::int32_t CTablePreviewDialogImpl<B>::previewGameType() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    return helper != nullptr ? helper->tableInfo().m_gameType : 0;
}

template <typename B>
std::uint32_t CTablePreviewDialogImpl<B>::previewSeatCount() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    return helper != nullptr ? helper->tableInfo().m_seats : 0;
}

template <typename B>
void CTablePreviewDialogImpl<B>::onDrawingGameStateChanged(bool gameStarted)
{
    B::onDrawingGameStateChanged(gameStarted);
    // A mixed table moving to another game is drawn from that game's skin nodes.
    auto* helper = dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData());
    // The reload is posted because this method is reached from within a state change, for example
    // from rebuildFromLobby, and reloading the skin at once would rebuild the drawing under its
    // caller.
    if (helper != nullptr && helper->stepStateDuring() != nullptr && helper->updateGameForMixedTable())
        this->postDeferredCall([this] { this->onSkinReload(); }, true);
}

template <typename B>
void CTablePreviewDialogImpl<B>::onSeatHovered(std::int32_t seat, QPoint point)
{
    (void)point;
    // markOwnSeatHovered runs first and reports whether the popups need redrawing; the scene is
    // touched only then, and not during an animation.
    if (markOwnSeatHovered(Poker::gui::ITableDialogBase::gameData(), this->drawnState(), seat) &&
        this->m_scene != nullptr && !this->sceneAnimating())
        this->m_scene->showWinnerPopups(false);
}

// ---- Pointer ----

template <typename B>
std::uint32_t CTablePreviewDialogImpl<B>::tableSeatAt(QPoint point) const
{
    // The scene numbers seats by where they are drawn, while game states number them by table
    // seat. This converts one to the other, and a negative result becomes kNoSeat so that callers
    // have a single value to test.
    const std::uint32_t drawn = this->seatAtPoint(point);
    if (drawn == kNoSeat || this->m_graphicsData == nullptr)
        return kNoSeat;
    const std::int32_t seat = this->m_graphicsData->viewSeatIndex(static_cast<std::int32_t>(drawn));
    return seat < 0 ? kNoSeat : static_cast<std::uint32_t>(seat);
}

template <typename B>
void CTablePreviewDialogImpl<B>::onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton)
{
    B::onMouseMove(point, leftButton, rightButton);
    // Moving with a button held is part of a press or drag, so the cursor is left as it was.
    if (leftButton || rightButton)
        return;
    zad::base::callGuarded(g_previewLogger, "CTablePreviewDialogImpl::onMouseMove", [&] {
        const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
        const std::uint32_t seat = tableSeatAt(QPoint(point.x, point.y));
        const bool free = helper != nullptr && helper->gameState() != nullptr && seat != kNoSeat &&
                          helper->canSitAt(seat);
        // The cursor is changed only when the answer flips, which avoids setting it on each move
        // and keeps m_pointingHand in step with what is shown.
        if (free == m_pointingHand || !B::isValid())
            return;
        m_pointingHand = free;
        if (free)
            B::setCursor(QCursor(Qt::PointingHandCursor));
        else
            B::unsetCursor();
    });
}

template <typename B>
void CTablePreviewDialogImpl<B>::onMouseDown(const Poker::scl::CPoint& point, bool leftButton, bool rightButton)
{
    B::onMouseDown(point, leftButton, rightButton);
    // Each button keeps its own press point for onMouseUp. With both buttons reported, the right
    // one is recorded, matching the choice made on release.
    if (rightButton)
        m_rightPress = QPoint(point.x, point.y);
    else if (leftButton)
        m_leftPress = QPoint(point.x, point.y);
}

template <typename B>
void CTablePreviewDialogImpl<B>::onMouseUp(const Poker::scl::CPoint& point, bool leftButton, bool rightButton)
{
    B::onMouseUp(point, leftButton, rightButton);
    if (!leftButton && !rightButton)
        return;
    zad::base::callGuarded(g_previewLogger, "CTablePreviewDialogImpl::onMouseUp", [&] {
        const QPoint pressed = rightButton ? m_rightPress : m_leftPress;
        const std::uint32_t drawn = this->seatAtPoint(pressed);
        // Press and release must hit the same drawn seat: pressing on place 3 and letting go on
        // place 4 or on the empty table does nothing.
        if (drawn == kNoSeat || drawn != this->seatAtPoint(QPoint(point.x, point.y)))
            return;
        const std::uint32_t seat = tableSeatAt(pressed);
        const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
        const Poker::CClientGameStateBase* state = this->drawnState();
        // The index is checked against the drawn state because the seats vector is read with it
        // just below.
        if (seat == kNoSeat || helper == nullptr || state == nullptr || seat >= state->seats.size())
            return;
        Poker::cdm::CClientDataModel* model = helper->dataModel();
        // A click counts only if the client has no seat in the drawn state, the clicked seat is
        // empty and no log-in request is waiting for its answer.
        if (state->clientIdx != kNoSeat || state->seats[seat].hasPlayer() ||
            (model != nullptr && model->isRequestPending(kLoginRequest, 0)))
            return;
        // Posted so that opening windows or a log-in dialog starts after the mouse event has been
        // handled. Conditions may have changed by then, so takeSeatAt reads the log-in state and
        // the table afresh.
        this->postDeferredCall([this, seat] { takeSeatAt(seat); }, true);
    });
}

template <typename B>
void CTablePreviewDialogImpl<B>::takeSeatAt(std::uint32_t seat)
{
    zad::base::callGuarded(g_previewLogger, "CTablePreviewDialogImpl::takeSeatAt", [&] {
        const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
        Poker::cc::CAppManager* app = applicationObject();
        if (helper == nullptr || app == nullptr)
            return;
        Poker::cdm::CClientDataModel* model = helper->dataModel();
        if (model == nullptr)
            return;
        const std::uint32_t tableId = helper->tableInfo().m_id;
        // A player who is not logged in is asked to log in, and the same seat is kept as a pending
        // action. That action enters this method from the top, so the checks below run against the
        // data after log-in.
        if (!model->loginState().isLoggedIn())
        {
            if (app->requestLogin(this))
                this->setPendingAction([this, seat] { takeSeatAt(seat); });
            return;
        }
        const Poker::CTableInfo table = model->tables().getTableInfo(tableId);
        // A table that has left the cache does not come back with the requested id, and then
        // nothing is opened.
        if (table.m_id != tableId || tableId == 0)
            return;
        app->openTable(table, 0, this, true);
        const bool multiEntry = (table.m_flags & kPreviewDialogFastFoldTable) != 0;
        // The window is already open at this point. A flagged table stops here without choosing a
        // seat, and a pending reservation for the table prevents a second request.
        if (multiEntry || model->isTableRequestPending(kReserveSeatRequest, tableId))
            return;
        Poker::gui::IPokerDialog* opened =
            app->findPokerDialog(Poker::gui::makeTableWindowKey(false, tableId, false, 0), true);
        // The window is looked up after openTable because that call may have just created it. If
        // it is not found, or is not a table window, no seat is taken.
        auto* window = dynamic_cast<Poker::cc::ITableWindow*>(opened);
        if (window == nullptr || seat == kNoSeat)
            return;
        // A row without a player (some servers list every seat) leaves its seat free.
        for (const Poker::CTablePlayerInfo& row : model->tables().getTablePlayerList(tableId))
        {
            // The lobby's rows are read again here, since another player may have sat down between
            // the click and this call.
            if (row.m_playerId != 0 && row.m_seatIdx == seat)
                return;
        }
        window->takeSeat(seat, 0);
    });
}

// The member definitions are in this source file, so both back ends must be instantiated here;
// without these lines the other users of the two aliases would not link.
template class CTablePreviewDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerPanel>>;
template class CTablePreviewDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerPanel>>;

}  // namespace Poker::forms
