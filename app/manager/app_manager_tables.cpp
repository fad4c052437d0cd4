/*
 * Opens, finds, counts and closes the client's table, casino and replay windows. openTable sends a
 * request through the gate, which calls back through a steps object and ends in
 * continueTableOpening; that asks the server and may go straight on to openTableWindow. Each
 * opening looks for a window by its key first, so a second request for the same key returns the
 * window already there. The lazily made TablesState holds what the openings share: the gate, the
 * waiting tables, the layouts, the services and the single replay window. unregisterPokerDialog
 * undoes this at closing and announces the closed window.
 */
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "app/manager/table_window.h"
#include "app/manager/table_window_of.h"
#include "app/manager/tables_state.h"
#include "app/notification_pump.h"
#include "app/settings_files.h"
#include "app/table_open_gate.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/tables_cache.h"
#include "services/geo_location_processor.h"
#include "services/table_window_key.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_ref.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "scl/position.h"
#include "scl/window.h"
#include "protocol/records/table_info.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
using Poker::gui::IPokerDialog;

namespace
{

constexpr const char* kPlayNowSortBy = "seated4-bankroll";
constexpr const char* kTablesProductName = "Vantor Poker";
// The request type unregisterPokerDialog asks the model about, to learn whether a table's
// selection is still unanswered when its window closes.
constexpr std::uint32_t kSelectTableRequest = 9;
constexpr std::chrono::milliseconds kPasswordWaitRound{20};

using managerlog::logWarning;

// Rummy tables seat the player with the play-now answer itself.
bool playsRummy(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

// Tables of the 'E' restriction make the location known as their window opens, when the room
// reports positions and starts detecting them at table opening.
bool startsLocationAtTableOpen(const Poker::CTableInfo& table)
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    return config->useGeoLocationReporting() && config->useGeoLocationStartAtTableOpen() &&
           table.m_gpsRestrictionMode == 'E';
}

void startLocationDetectionIfIdle(CAppManager& manager)
{
    if (CGeoLocationProcessor* processor = manager.getGeoLocationProcessor())
    {
        // A source that is already set means there is nothing to start. Both continueTableOpening
        // and openTableWindow come here for one table, so the second call usually finds the work
        // done.
        if (processor->source() == nullptr)
            processor->startLocationDetection();
    }
}

// The wait cursor for as long as a window is being made.
class WaitCursor
{
public:
    WaitCursor()
    {
        // Override cursors belong to QGuiApplication. The cast gives null with no application or a
        // plain QCoreApplication, and the cursor is then left alone.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        // Qt keeps override cursors on a stack, so each restore must match one set: a restore
        // without its own set would take away the cursor of an outer scope.
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time, so copying is ruled out.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

}  // namespace

std::vector<ILayoutTableWindow*> CAppLayoutHost::tableWindows()
{
    std::vector<IPokerDialog*> dialogs;
    TableDialogFilter filter;
    filter.includeCasinoGames = true;
    m_manager.findPokerDialogs(dialogs, filter);
    std::vector<ILayoutTableWindow*> windows;
    for (IPokerDialog* dialog : dialogs)
    {
        if (ITableWindow* window = tableWindowOf(dialog))
        {
            // A window may have no layout side; it is left out, so the result can be shorter than
            // the list of dialogs and holds no null.
            if (ILayoutTableWindow* layout = window->layoutWindow())
                windows.push_back(layout);
        }
    }
    return windows;
}

bool CAppLayoutHost::isPlayerLoggedIn() const
{
    return m_manager.dataModel() != nullptr && m_manager.dataModel()->loginState().isLoggedIn();
}

std::int32_t CAppLayoutHost::playerId() const
{
    // 0 stands for "no data model". The login state is not looked at here; isPlayerLoggedIn
    // answers that.
    return m_manager.dataModel() != nullptr ? static_cast<std::int32_t>(m_manager.dataModel()->currentPlayerId()) : 0;
}

std::vector<QRect> CAppLayoutHost::screenAreas() const
{
    std::vector<QRect> areas;
    // Without a GUI application there are no screens to ask about, and the caller gets an empty
    // list.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

QRect CAppLayoutHost::availableScreenRect() const
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool CAppLayoutHost::tableSkinSizes(QSize& design, QSize& screen)
{
    // Without services the answer is false and both sizes keep the values the caller passed in.
    return services != nullptr && services->tableSkinSizes(design, screen);
}

namespace
{

// The frame of a dialog's shown top-level window; empty for one not shown.
QRect appManagerTablesShownFrame(Poker::gui::IPokerDialog* dialog)
{
    // A null dialog is fine: the cast of null gives null, and the frame comes out empty like that
    // of a hidden window.
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    const Poker::scl::IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    if (window == nullptr || !window->isValid() || window->isHidden())
        return QRect();
    const Poker::scl::CPosition rect = window->windowRect();
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

QRect CAppLayoutHost::lobbyWindowRect() const
{
    return appManagerTablesShownFrame(m_manager.mainDialog());
}

std::vector<QRect> CAppLayoutHost::lobbyWindowRects() const
{
    std::vector<QRect> frames;
    // The main lobby comes first when it is shown, followed by the tournament lobbies. Hidden
    // windows add no empty rectangle, so the first entry can also be a tournament lobby.
    const QRect lobby = lobbyWindowRect();
    if (!lobby.isEmpty())
        frames.push_back(lobby);
    std::vector<IPokerDialog*> lobbies;
    if (m_manager.helper() != nullptr)
        m_manager.helper()->findTournamentLobbies(lobbies, 0, &m_manager);
    for (IPokerDialog* dialog : lobbies)
    {
        const QRect frame = appManagerTablesShownFrame(dialog);
        if (!frame.isEmpty())
            frames.push_back(frame);
    }
    return frames;
}

// What the gate asks, answered by the application object for one opening.
class CAppTableOpenSteps : public ITableOpenSteps
{
public:
    // Manager and state are held by reference and the parent as a plain pointer, so none of them
    // may go away while the steps are in use. openTable builds the object on its own stack for one
    // call of the gate.
    CAppTableOpenSteps(CAppManager& manager, TablesState& state, std::uint32_t entryIndex, IPokerDialog* parent,
                       bool goToTable, std::function<bool(const Poker::CTableInfo&, const CStringUtf8&)> open)
        : m_manager(manager), m_state(state), m_entryIndex(entryIndex), m_parent(parent), m_goToTable(goToTable),
          m_open(std::move(open))
    {
    }

    bool raiseTableWindow(const CStringUtf8& key) override { return m_manager.findPokerDialog(key, true) != nullptr; }
    CStringUtf8 playerTag() override
    {
        auto* model = m_manager.dataModel();
        return model != nullptr ? model->playerState().getAccountInfo().tag : CStringUtf8();
    }
    std::uint32_t countLimitedWindows() override
    {
        // The two counts don't overlap: the first counts casino games alone, the second leaves
        // them out. Two games and three cash tables make 5. openCasinoGame compares the same sum
        // with the limit.
        return m_manager.countOpenCasinoGames() + m_manager.countOpenCashTables();
    }
    std::int32_t maxTableDialogs() override { return m_manager.getMaxTableDialogs(); }
    void forgetWaitingTable(std::uint32_t tableId) override { m_state.waitingTables.erase(tableId); }
    bool hasParentDialog() override { return m_parent != nullptr; }
    void showInformation(const CStringUtf8& text, const CStringUtf8& caption) override
    {
        // The services, when set, show the message themselves; otherwise the manager's own message
        // box does. The other messages in this code choose the same way.
        if (m_state.services != nullptr)
            m_state.services->showInformation(text, caption);
        else
            m_manager.showInformationMessage(text, caption, CAppManager::MessageCallback(), true);
    }
    void showWarning(const CStringUtf8& text, const CStringUtf8& caption) override
    {
        if (m_state.services != nullptr)
            m_state.services->showWarning(m_parent, text, caption);
        else
            m_manager.showWarningMessage(text, caption, CAppManager::MessageCallback(), false);
    }
    bool confirmPlayNow(const Poker::CTableInfo& table, CStringUtf8& password) override
    {
        // Without services nobody can be asked, which counts as a refusal.
        return m_state.services != nullptr && m_state.services->confirmPlayNow(m_parent, table, password);
    }
    void askTablePassword(const Poker::CTableInfo& table, PasswordDone done) override
    {
        // The callback has to run in this case too: whoever waits for the password would otherwise
        // never get an answer. It is called before this method returns, with false and an empty
        // password.
        if (m_state.services == nullptr)
        {
            done(false, CStringUtf8());
            return;
        }
        m_state.services->askTablePassword(m_parent, table, std::move(done));
    }
    void waitRound() override
    {
        // Events are handled here so that an open password dialog can react while the caller
        // waits. Any handler may run inside this call, including one that closes windows, so
        // dialog pointers taken before it may be stale afterwards. The sleep keeps the waiting
        // loop from using a whole processor core.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(kPasswordWaitRound);
    }
    bool continueOpening(const Poker::CTableInfo& table, const CStringUtf8& password) override
    {
        return m_open(table, password);
    }

private:
    CAppManager& m_manager;
    TablesState& m_state;
    std::uint32_t m_entryIndex;
    IPokerDialog* m_parent;
    bool m_goToTable;
    std::function<bool(const Poker::CTableInfo&, const CStringUtf8&)> m_open;
};

TablesState& CAppManager::tables() const
{
    // Made at first use, also from const methods, which is why the constness is cast away. Later
    // calls return the same object.
    if (!m_tables)
        m_tables = std::make_shared<TablesState>(const_cast<CAppManager&>(*this));
    return *m_tables;
}

void CAppManager::setTableWindowServices(ITableWindowServices* services)
{
    // The layout host keeps its own copy of the pointer for the skin sizes, so both are set
    // together; otherwise it would go on using the previous services. Null is allowed and brings
    // the fallbacks into use.
    tables().services = services;
    tables().layoutHost.services = services;
}

ITableWindowServices* CAppManager::tableWindowServices() const
{
    return tables().services;
}

void CAppManager::setTableLayoutsSettingsPath(const CStringUtf8& path)
{
    tables().layoutsSettingsPath = path;
    // Dropped so that the next tableLayouts() builds the layouts from the new path. A reference
    // taken from tableLayouts() before this call is invalid afterwards.
    tables().layouts.reset();
}

CTableLayouts& CAppManager::tableLayouts()
{
    TablesState& state = tables();
    if (!state.layouts)
        state.layouts = std::make_unique<CTableLayouts>(state.layoutHost, state.layoutsSettingsPath);
    return *state.layouts;
}

void CAppManager::addWaitingTable(std::uint32_t tableId)
{
    tables().waitingTables.insert(tableId);
}

bool CAppManager::isWaitingTable(std::uint32_t tableId) const
{
    return tables().waitingTables.count(tableId) != 0;
}

void CAppManager::findPokerDialogs(std::vector<IPokerDialog*>& list, const TableDialogFilter& filter) const
{
    // Matches are added to what the list already holds, and the sort below then orders the whole
    // list. Dialogs that are no table windows are skipped, so callers may use tableWindowOf on a
    // result without a null check, as countOpenCasinoGames does.
    for (IPokerDialog* dialog : registeredDialogs())
    {
        ITableWindow* window = tableWindowOf(dialog);
        if (window != nullptr && filter.matches(window->tableWindowKind()))
            list.push_back(dialog);
    }
    sortByWindowOrder(list);
}

std::uint32_t CAppManager::countOpenCasinoGames() const
{
    std::vector<IPokerDialog*> list;
    TableDialogFilter filter{true, 0, true, true};
    findPokerDialogs(list, filter);
    std::uint32_t count = 0;
    // The filter lets casino games in alongside the tables, so the games have to be picked out
    // here by their kind.
    for (IPokerDialog* dialog : list)
        count += tableWindowOf(dialog)->tableWindowKind().casino ? 1 : 0;
    return count;
}

std::uint32_t CAppManager::countOpenCashTables() const
{
    std::vector<IPokerDialog*> list;
    findPokerDialogs(list, TableDialogFilter{false, 0, true, true});
    return static_cast<std::uint32_t>(list.size());
}

std::uint32_t CAppManager::countTableDialogs(bool withoutCasino) const
{
    std::vector<IPokerDialog*> list;
    // The filter's first flag means "with casino games", the opposite of the parameter, hence the
    // negation.
    findPokerDialogs(list, TableDialogFilter{!withoutCasino, 0, true, false});
    return static_cast<std::uint32_t>(list.size());
}

void CAppManager::placeNewTableInLayout(IPokerDialog* dialog)
{
    ITableWindow* window = tableWindowOf(dialog);
    if (window == nullptr || !TableDialogFilter{true, 0, false, false}.matches(window->tableWindowKind()))
        return;
    tableLayouts().placeNewTableInLayout(window->layoutWindow());
}

void CAppManager::checkLayoutIntact(IPokerDialog* leftOut)
{
    ITableWindow* window = tableWindowOf(leftOut);
    // The dialog passed in is the one to leave out of the check. For a dialog that is no table
    // window, null is passed and no window is left out.
    tableLayouts().checkLayoutIntact(window != nullptr ? window->layoutWindow() : nullptr);
}

void CAppManager::postTableNotification(std::unique_ptr<Poker::cdm::CNotification> notification)
{
    // Without a data model there is no queue, and the notification is destroyed with its pointer.
    if (dataModel() != nullptr)
        dataModel()->notifications().push(std::move(notification));
}

void CAppManager::noteTableWindowOpened(const CStringUtf8& key)
{
    // A missing pump, or one of another type, makes the cast null and the note is dropped.
    if (auto* pump = dynamic_cast<CNotificationPump*>(notificationPump()))
        pump->markTableWindowOpened(key);
}

bool CAppManager::openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, IPokerDialog* parent,
                            bool goToTable)
{
    // Settled before the steps are built, because both they and the callback below copy the
    // pointer.
    if (parent == nullptr)
        parent = defaultTableParent();
    TablesState& state = tables();
    CAppTableOpenSteps steps(*this, state, entryIndex, parent, goToTable,
                             [this, entryIndex, parent, goToTable](const Poker::CTableInfo& info,
                                                                    const CStringUtf8& password) {
                                 // Reached through continueOpening, once the gate lets the opening
                                 // go on. The entry index, parent and go-to-table choice are the
                                 // ones from the original call; table and password come from the
                                 // gate.
                                 return continueTableOpening(info, entryIndex, parent, goToTable, password);
                             });
    return state.gate.openTable(table, entryIndex, steps);
}

bool CAppManager::continueTableOpening(const Poker::CTableInfo& table, std::uint32_t entryIndex, IPokerDialog* parent,
                                       bool goToTable, const CStringUtf8& password)
{
    auto* model = dataModel();
    if (model == nullptr)
        return false;
    if (startsLocationAtTableOpen(table))
        startLocationDetectionIfIdle(*this);
    try
    {
        // A play-now request opens no window here. The answer goes to this object as the
        // notification sink, and true means that the request was sent, not that a seat was found.
        if (table.m_balancedMode == CTableOpenGate::kPlayNowMode)
        {
            const CStringUtf8 strategy =
                model->getPlayNowParameters(table.m_id, table.m_moneyType, kPlayNowSortBy, password);
            model->requestPlayNow(strategy, playsRummy(table.m_gameType),
                                  static_cast<IQueuedNotificationSink*>(this));
            return true;
        }
        // The table's game server stays referenced until its window is open: a server nobody
        // refers to counts as idle and may be dropped between the selection and the window.
        Poker::cdm::CServerRef tableServer;
        tableServer.attach(*model, table.m_id, 0);
        model->requestSelectTable(table.m_id, entryIndex, password, parent);
        const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        const bool asksPassword = (table.m_flags & Poker::CTableInfoPermanent::kFlagPrivate) != 0;
        // Sent to the table at once: its window opens without a seat, as the server's own
        // go-to-table with seat -666 would open it.
        if (goToTable && !asksPassword && !entryKeyed && table.m_gameType != '#')
            openTableWindow(table, entryIndex, true, kNoSeat);
        // True says that the selection was requested. Where the condition above fails, for example
        // at a table with a password, no window has been opened by this point.
        return true;
    }
    catch (const std::exception& error)
    {
        // The text never holds the password: the strategy is not part of the model's errors.
        logWarning(std::string("The table ") + std::to_string(table.m_id) + " was not opened: " + error.what());
        return false;
    }
}

IPokerDialog* CAppManager::openTableWindow(const Poker::CTableInfo& table, std::uint32_t entryIndex, bool activate,
                                           std::uint32_t seatIndex, const QRect* placement,
                                           const std::uint32_t* extra, std::int32_t mode)
{
    const CStringUtf8 key = CTableOpenGate::tableKey(table, entryIndex);
    // A window already open is returned as it is: placement, option flags and seat from this call
    // are not applied to it. It is brought forward if activate is set.
    if (IPokerDialog* open = findPokerDialog(key, activate))
        return open;
    if (startsLocationAtTableOpen(table))
        startLocationDetectionIfIdle(*this);
    IPokerDialog* dialog = nullptr;
    {
        // The inner block ends the wait cursor before the pump is told about the window.
        WaitCursor cursor;
        if (m_helper != nullptr)
        {
            // Lives on this stack frame, so the pointer passed below is valid during the helper's
            // call and no longer.
            const CTableOpenExtra opening{mode, entryIndex};
            m_helper->openTable(dataModel(), notificationPump(), table, &opening, this);
        }
        // The helper's call yields no dialog here, so the new window is looked up by its key. If
        // none is registered under exactly this key, the steps below are skipped and the caller
        // gets null.
        dialog = findPokerDialog(key, false);
        if (ITableWindow* window = tableWindowOf(dialog))
        {
            window->showTableWindow();
            // A given rectangle wins over the place beside the lobby. The layout step comes after
            // both, so a layout that moves the window has the last word on its position.
            if (placement != nullptr)
                window->setPlacement(*placement);
            else if (window->layoutWindow() != nullptr)
                tableLayouts().placeNewTableBesideLobby(window->layoutWindow());
            placeNewTableInLayout(dialog);
            if (extra != nullptr)
                window->setOptionFlags(*extra);
            postTableNotification(makeTableWindowNotification(Poker::cdm::NTTableWindowOpened, table.m_id,
                                                              entryIndex, false));
            // A seat is requested for a table outside a tournament and when the caller named one.
            // The go-to-table opening passes kNoSeat and so leaves the player standing.
            if (table.m_tour == 0 && seatIndex != kNoSeat)
                window->takeSeat(seatIndex, 0);
        }
    }
    // Done for the key whether or not a window came up, but not after the early return for one
    // that was already open.
    noteTableWindowOpened(key);
    return dialog;
}

IPokerDialog* CAppManager::openCasinoGame(const CStringUtf8& gameId, const CStringUtf8& title, bool isDemo)
{
    auto* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn() || gameId.empty())
        return nullptr;
    const CStringUtf8 key = makeCasinoWindowKey(gameId);
    if (IPokerDialog* open = findPokerDialog(key, true))
    {
        // The game is not opened twice; the existing window is raised and switched to the demo or
        // real mode asked for now.
        if (ITableWindow* window = tableWindowOf(open))
            window->setCasinoDemo(isDemo);
        return open;
    }
    TablesState& state = tables();
    // Compared unsigned: a negative limit from the settings refuses nothing.
    const std::uint32_t limit = static_cast<std::uint32_t>(getMaxTableDialogs());
    // With a limit of 4, three cash tables and one casino game give 3 + 1 = 4, and the next game
    // is refused. A limit of -1 becomes 4294967295 and is never reached in practice, while 0
    // refuses every new game.
    if (countOpenCasinoGames() + countOpenCashTables() >= limit)
    {
        // Refused even without a main dialog; the warning needs one.
        if (IPokerDialog* parent = defaultTableParent())
        {
            const CStringUtf8 text = CStringBundle::getGlobalTextWithArgs("error-message.too-many-open-tables", limit);
            if (state.services != nullptr)
                state.services->showWarning(parent, text, kTablesProductName);
            else
                showWarningMessage(text, kTablesProductName, MessageCallback(), true);
        }
        return nullptr;
    }
    WaitCursor cursor;
    if (state.services != nullptr)
        state.services->createCasinoWindow(gameId, title, isDemo, this);
    IPokerDialog* found = findPokerDialog(key, false);
    ITableWindow* window = tableWindowOf(found);
    // Without services, or when the game could not be made, nothing is registered under the key:
    // no placement, no notification, and null for the caller.
    if (window == nullptr)
        return nullptr;
    window->showTableWindow();
    placeNewTableInLayout(found);
    postTableNotification(makeCasinoWindowNotification(Poker::cdm::NTTableWindowOpened, key));
    return found;
}

void CAppManager::setSingleReplayMode(bool on)
{
    // Changes later openings alone. A replay window made while the mode is off is not remembered,
    // so the next replay does not close it.
    tables().singleReplayMode = on;
}

IPokerDialog* CAppManager::openReplay(std::uint32_t tableId, std::uint32_t entryIndex, std::uint32_t handId)
{
    auto* model = dataModel();
    if (model == nullptr)
        return nullptr;
    const Poker::CTableInfo record = model->tables().getTableInfo(tableId);
    // A record with id 0 is treated as an unknown table, and nothing is opened or reported.
    if (record.m_id == 0)
        return nullptr;
    TablesState& state = tables();
    const bool entryKeyed = (record.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
    const CStringUtf8 key = Poker::gui::makeTableWindowKey(entryKeyed, record.m_id, true, entryIndex);
    // Looked up before the hand is checked, so that an open replay is raised in any case and can
    // serve as parent of the error message below.
    IPokerDialog* open = findPokerDialog(key, true);
    if (handId == 0)
    {
        const CStringUtf8 text = CStringBundle::getGlobalText("error-message.replay.invalid-info");
        if (state.services != nullptr)
            state.services->showError(open != nullptr ? open : defaultTableParent(), text, kTablesProductName);
        else
            showErrorMessage(text, kTablesProductName, MessageCallback(), open == nullptr);
        return nullptr;
    }
    if (ITableWindow* window = tableWindowOf(open))
    {
        // The open window is reused for the new hand. This comes before the single replay
        // handling, which would otherwise close the very window that is wanted.
        window->prepareReplay(handId);
        return open;
    }
    WaitCursor cursor;
    if (state.singleReplayMode)
    {
        // The previous replay is closed before the new one is made, so the two don't stand side by
        // side. The pointer is cleared here as well, and does not depend on when the closed window
        // unregisters itself.
        if (ITableWindow* previous = tableWindowOf(state.singleReplayWindow))
            previous->closeTableWindow(0);
        state.singleReplayWindow = nullptr;
    }
    IPokerDialog* created =
        state.services != nullptr ? state.services->createReplayWindow(record, entryIndex, this) : nullptr;
    if (state.singleReplayMode)
        state.singleReplayWindow = created;
    IPokerDialog* found = findPokerDialog(key, false);
    ITableWindow* window = tableWindowOf(found);
    if (window == nullptr)
        return nullptr;
    window->showTableWindow();
    window->prepareReplay(handId);
    // The opening of a replay is announced in single replay mode alone; otherwise the window
    // appears without a notification.
    if (state.singleReplayMode)
        postTableNotification(makeTableWindowNotification(Poker::cdm::NTTableWindowOpened, record.m_id, entryIndex, true));
    return found;
}

IPokerDialog* CAppManager::openTournamentLobby(std::uint32_t tournamentId, std::uint32_t flag)
{
    if (m_helper == nullptr)
        return nullptr;
    return m_helper->openTournamentLobby(dataModel(), notificationPump(), tournamentId, flag, this);
}

void CAppManager::unregisterPokerDialog(IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result)
{
    // The window's kind, table and entry are read before the base class drops the dialog, while
    // the notification is posted after that. Whoever handles it no longer finds the closed window
    // among the registered ones.
    ITableWindow* window = tableWindowOf(dialog);
    std::unique_ptr<Poker::cdm::CNotification> closed;
    if (window != nullptr)
    {
        const TableWindowKind kind = window->tableWindowKind();
        if (kind.tableWindow)
        {
            closed = makeTableWindowNotification(Poker::cdm::NTTableWindowClosed, window->windowTableId(),
                                                 window->windowEntryIndex(), !kind.live);
            auto* model = dataModel();
            // A live window closed while its table selection is still unanswered is recorded under
            // its id, so that the late answer can be told from a wanted one.
            if (kind.live && model != nullptr &&
                model->isTableEntryRequestPending(kSelectTableRequest, window->windowTableId(),
                                                  window->windowEntryIndex()))
                tables().selectionsGivenUp.insert(std::string(id.c_str(), id.size()));
        }
        else if (kind.casino)
            closed = makeCasinoWindowNotification(Poker::cdm::NTTableWindowClosed, id);
        // The closing dialog is still registered at this point, so it has to be named as the one
        // to leave out.
        if (closed)
            checkLayoutIntact(dialog);
    }
    // The member is tested directly, because tables() would create the state just to compare a
    // pointer. Both this pointer and the lobby chat's are cleared so that neither outlives its
    // dialog.
    if (m_tables && dialog == m_tables->singleReplayWindow)
        m_tables->singleReplayWindow = nullptr;
    if (dialog == m_lobbyChatDialog)
        m_lobbyChatDialog = nullptr;
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    if (closed)
        postTableNotification(std::move(closed));
}

}  // namespace Poker::cc
