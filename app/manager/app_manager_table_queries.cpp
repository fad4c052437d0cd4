#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "app/manager/table_window.h"
#include "app/manager/table_window_of.h"
#include "app/manager/tables_state.h"
#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
using Poker::gui::IPokerDialog;

namespace
{

// The game command that sits the player out.
constexpr std::int32_t kSitOutCommand = 19;
// The result code every dialog closes with when all close.
constexpr std::int32_t kCloseCode = 7;
// Bit 0 of the own seat's flag word: the player sits out.
constexpr std::uint32_t kSittingOut = 0x1;

// Every live table window, in stacking order.
const TableDialogFilter kLiveTables{false, 0, true, false};

// Whether a live table window answers the question.
template <typename Question>
bool anyLiveTableWindow(const CAppManager& manager, Question question)
{
    std::vector<IPokerDialog*> windows;
    manager.findPokerDialogs(windows, kLiveTables);
    for (IPokerDialog* dialog : windows)
    {
        const ITableWindow* window = tableWindowOf(dialog);
        if (window != nullptr && question(*window))
            return true;
    }
    return false;
}

bool isBusy(const ITableWindow& window)
{
    return (window.ownSeatFlags() & kSittingOut) != 0 || window.isAutoOptionTicked() || window.isSitOutTicked();
}

}  // namespace

std::uint32_t CAppManager::countDialogsFor(std::uint32_t tournamentId) const
{
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, TableDialogFilter{false, tournamentId, true, false});
    std::vector<IPokerDialog*> lobbies;
    if (m_helper != nullptr)
        m_helper->findTournamentLobbies(lobbies, tournamentId, const_cast<CAppManager*>(this));
    return static_cast<std::uint32_t>(windows.size() + lobbies.size());
}

bool CAppManager::hasOpenTableDialogs(bool one) const
{
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, kLiveTables);
    std::uint32_t busy = 0;
    for (IPokerDialog* dialog : windows)
    {
        const ITableWindow* window = tableWindowOf(dialog);
        if (window != nullptr && window->isPlayerSeated() && isBusy(*window))
            ++busy;
    }
    return one ? busy >= 1 : busy >= 2;
}

bool CAppManager::isSitOutTickedAnywhere() const
{
    return anyLiveTableWindow(*this, [](const ITableWindow& window) { return window.isPlayerSeated() && window.isSitOutTicked(); });
}

bool CAppManager::isActiveAtAnyTable() const
{
    return anyLiveTableWindow(*this, [](const ITableWindow& window) { return window.isPlayerSeated() && (window.ownSeatFlags() & kSittingOut) == 0; });
}

void CAppManager::sitOutAtAllTables()
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
        return;
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, kLiveTables);
    for (IPokerDialog* dialog : windows)
    {
        ITableWindow* window = tableWindowOf(dialog);
        if (window == nullptr || !window->isPlayerSeated() || window->tableWindowKind().tournamentId != 0)
            continue;
        window->tickSitOut();
        try
        {
            model->requestPlayerGameCommand(window->windowTableId(), window->windowEntryIndex(), kSitOutCommand,
                                            static_cast<IQueuedNotificationSink*>(dialog));
        }
        catch (const std::exception& error)
        {
            managerlog::logWarning(std::string("The sit-out at table ") + std::to_string(window->windowTableId()) +
                                   " was not sent: " + error.what());
        }
    }
}

void CAppManager::tickAutoOptionAtAllTables()
{
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, kLiveTables);
    for (IPokerDialog* dialog : windows)
    {
        ITableWindow* window = tableWindowOf(dialog);
        if (window != nullptr && window->isPlayerSeated())
            window->tickAutoOption();
    }
}

void CAppManager::clearAutoOptionsAtAllTables()
{
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, kLiveTables);
    for (IPokerDialog* dialog : windows)
    {
        ITableWindow* window = tableWindowOf(dialog);
        if (window != nullptr && window->isPlayerSeated())
            window->clearAutoOptions();
    }
}

std::vector<std::uint32_t> CAppManager::tablesWithPlayer(bool withTournaments) const
{
    std::vector<std::uint32_t> tables;
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
        return tables;
    const std::uint32_t player = model->currentPlayerId();
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, kLiveTables);
    std::set<std::uint32_t> seen;
    for (IPokerDialog* dialog : windows)
    {
        const ITableWindow* window = tableWindowOf(dialog);
        if (window == nullptr || (!withTournaments && window->tableWindowKind().tournamentId != 0))
            continue;
        const std::uint32_t tableId = window->windowTableId();
        // Several entries at one table are one table.
        if (seen.insert(tableId).second && model->tables().isPlayerSeated(tableId, player))
            tables.push_back(tableId);
    }
    return tables;
}

bool CAppManager::isPlayingAtAnyTable() const
{
    return anyLiveTableWindow(*this, [](const ITableWindow& window) { return window.isPlayerSeated(); });
}

void CAppManager::closeAllTableWindows(std::int32_t closeCode)
{
    std::vector<IPokerDialog*> windows;
    findPokerDialogs(windows, TableDialogFilter{true, 0, false, false});
    // A closing window may close others (a tournament's tables): each is looked up alive again.
    for (IPokerDialog* dialog : windows)
    {
        if (ITableWindow* window = tableWindowOf(dialog))
            window->closeTableWindow(closeCode);
    }
}

void CAppManager::openNewAccountDialog(IPokerDialog* parent, const CStringUtf8& text1, const CStringUtf8& text2,
                                       const CStringUtf8& text3, const CStringUtf8& text4, const CStringUtf8& text5,
                                       bool phoneVariant)
{
    if (parent == nullptr)
        parent = mainDialog();
    if (parent == nullptr)
        return;
    m_newAccountRequested = true;
    if (m_helper != nullptr)
        m_helper->showNewAccountDialog(dataModel(), notificationPump(), parent, text1, text2, text3, text4, text5,
                                       phoneVariant);
}

void CAppManager::openCreateTableDialog(IPokerDialog* parent, std::int32_t context)
{
    if (parent == nullptr)
        parent = mainDialog();
    if (parent == nullptr || m_helper == nullptr)
        return;
    m_helper->showTableCreationDialog(dataModel(), notificationPump(), parent, context);
}

void CAppManager::showLobbyChatDialog(IPokerDialog* dialog)
{
    if (dialog != nullptr)
        m_lobbyChatDialog = dialog;
    if (m_lobbyChatDialog == nullptr || !IPokerDialog::isAlive(m_lobbyChatDialog))
    {
        m_lobbyChatDialog = nullptr;
        return;
    }
    auto* form = dynamic_cast<Poker::scl::IForm*>(m_lobbyChatDialog);
    if (form == nullptr)
        return;
    const Poker::scl::IWindow* window = form->formWindow();
    if (window == nullptr || !window->isValid())
        form->createTopLevel(nullptr);
    // The player opened it (its lobby button, or the lobby's start-up choice): it takes the
    // keyboard, so that Escape typed at once closes it; a chat raised behind the lobby's focus left
    // Escape to the lobby, and without a window manager nothing else closes it.
    form->bringToFront(true);
}

bool CAppManager::closeAllDialogs()
{
    while (dialogCount() != 0)
    {
        const std::size_t before = dialogCount();
        const std::vector<IPokerDialog*> dialogs = registeredDialogs();
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialogs.front()))
            form->close(kCloseCode);
        if (dialogCount() == before)
            return false;
    }
    return true;
}

void CAppManager::closeWindowsLeftOpen()
{
    // Each registered dialog but the main one is asked once, looked up again after every close
    // (a closing window may take others with it); the count bounds a close that opens windows.
    std::set<IPokerDialog*> asked;
    const std::size_t bound = 2 * dialogCount() + 16;
    for (std::size_t closes = 0; closes < bound; ++closes)
    {
        IPokerDialog* next = nullptr;
        for (IPokerDialog* dialog : registeredDialogs())
        {
            if (dialog != mainDialog() && asked.insert(dialog).second)
            {
                next = dialog;
                break;
            }
        }
        if (next == nullptr)
            break;
        zad::base::callGuarded("CAppManager::closeWindowsLeftOpen", [next] {
            if (auto* form = dynamic_cast<Poker::scl::IForm*>(next))
                form->close(kCloseCode);
        });
    }
    // Also when none was left registered: windows closed after the lobby's loop ended (the
    // cashier, closed with the lobby) were only handed to deleteLater, and a web page of theirs
    // still standing when the application ends outlives the web engine's profile, which takes
    // the process down.
    finishClosedWindows();
    if (dialogCount() > (mainDialog() != nullptr ? 1u : 0u))
        managerlog::logWarning("Windows stayed open when the client stopped: " + std::to_string(dialogCount()));
}

void CAppManager::finishClosedWindows()
{
    // Closed windows delete themselves from a zero timer once the event they closed in is
    // handled; outside the event loop they are given those passes here.
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass)
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void CAppManager::showContextBanner(IPokerDialog* dialog)
{
    if (!Poker::common::CPokerConfiguration::instance()->useContextBanners() || dialog == nullptr ||
        !IPokerDialog::isAlive(dialog))
        return;
    Poker::gui::CResLoader& loader = dialog->getResLoader();
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    const Poker::scl::IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    if (!loader.isLoaded() || window == nullptr || !window->isValid())
        return;
    CStringUtf8 node = dialog->getSkinNodeName();
    node.append("/context-banner");
    if (!loader.hasNode(node))
        return;
    CStringUtf8 url = loader.getAttribute(node, "url");
    if (url.empty())
        return;
    url.append("/params");
    TablesState& state = tables();
    for (const CStringUtf8& place : bannerPlaces())
    {
        // An empty place would match every page.
        if (place.empty() || state.usedBannerPlaces.count(place.c_str()) != 0 || url.find(place) >= url.end())
            continue;
        state.usedBannerPlaces.insert(place.c_str());
        IPokerDialog* banner = state.services != nullptr ? state.services->createContextBanner(dialog, url) : nullptr;
        if (auto* bannerForm = banner != nullptr ? dynamic_cast<Poker::scl::IForm*>(banner) : nullptr)
            bannerForm->bringToFront(false);
        return;
    }
}

}  // namespace Poker::cc
