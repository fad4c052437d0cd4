/*
 * Handles the notifications the application object reacts to itself, and holds the helpers behind
 * those reactions. getHandledMask adds their bits to the core's, and handleNotification runs the
 * own reaction before passing the notification on to the tables and the core. A tournament start
 * takes several steps: addPendingTournamentStart remembers it, a changed player entry makes
 * onTournamentStarting ask the player, and a Yes leads to confirmTournamentStart. The rest keeps
 * the avatar files and the country icons current and decides on the portrait layout.
 */
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <exception>

#include <QFile>

#include <QtGlobal>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/table_windows.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "app/ui_idiom.h"
#include "config/client_utils.h"
#include "gui/avatars.h"
#include "scl/image.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/window.h"
#include "services/skinned/country_icons.h"
#include "services/skinned/sound_provider.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::cc
{

namespace
{

// Notification types the application object reacts to itself.
constexpr std::int32_t kScreenChanged = 5;
constexpr std::int32_t kTournamentConfirmation = 35;
// Tournaments of this type never open their lobby on a confirmation.
constexpr std::int32_t kNoLobbyTournamentType = 80;
constexpr std::int32_t kCustomSoundsChanged = 77;
// The player's tournament entries changed: a pending tournament start is asked about.
constexpr std::int32_t kPlayerTournamentEntryChanged = 54;
// A player entry that no table seats yet.
// The answer code of a question's Yes button.
constexpr std::int32_t kAnswerYes = 5;
// An entry whose m_tableId holds this value has no table yet; confirmTournamentStart confirms such
// entries only.
constexpr std::uint32_t kNoEntryTable = 0xFFFFFFFFu;
constexpr std::int32_t kCountriesChanged = 81;
// A player's avatar could not be downloaded or read.
constexpr std::int32_t kAvatarFailed = 60;
// Bits 6, 7, 14, 16, 18 and 20 of the sink's mask.
constexpr std::uint32_t kApplicationMask = 0x1540c0;

}  // namespace

std::uint32_t CAppManager::getHandledMask() const
{
    // The core's bits must stay in, because handleNotification hands every notification on to the
    // core as well.
    return CCoreAppManager::getHandledMask() | kApplicationMask;
}

void CAppManager::handleNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kScreenChanged:
        // Only parameter 0 drops the icons. The next getCountryIcons call builds them anew, as it
        // does after a change of the countries.
        if (notification.intParam() == 0)
            m_countryIcons.reset();
        break;
    case kTournamentConfirmation:
        confirmTournament(notification.objectId(), notification.uintParam());
        break;
    case kPlayerTournamentEntryChanged:
        onTournamentStarting(notification.objectId());
        break;
    case Poker::cdm::NTRequestReply:
        onTournamentRegistrationReply(notification);
        break;
    case kCustomSoundsChanged:
        CSoundProvider::instance().reloadCustomSounds();
        break;
    case kCountriesChanged:
        m_countryIcons.reset();
        break;
    case Poker::cdm::NTPlayerDetails:
        onNTPlayerDetails(notification);
        break;
    case Poker::cdm::NTCurrencyList:
        onNTCurrencyList(notification);
        break;
    case kAvatarFailed:
        onOwnAvatarFailed(notification.objectId());
        break;
    case Poker::cdm::NTPlayerChanged:
        // A logout after a social sign-in names the account: the player leaves it too.
        if (m_socialSignOut && notification.params().count("oauth_access_token") != 0 &&
            notification.params().count("oauth_identity_provider") != 0)
            m_socialSignOut(mainDialog(), notification.param("oauth_identity_provider"),
                            notification.param("oauth_access_token"));
        break;
    default:
        break;
    }
    // No case above returns, so the table handling and the core see every notification, including
    // those already handled here. A case that returned early would cut them off.
    handleTableNotification(notification);
    CCoreAppManager::handleNotification(notification);
}

// Sends the confirmation for one entry of a tournament, first opening the tournament's lobby when
// entry is 0, the type allows it and the player's setting does not forbid it. A tournament that
// comes back with id 0 is unknown, and nothing is sent.
void CAppManager::confirmTournament(std::uint32_t tournamentId, std::uint32_t entry)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (tournament.m_id == 0)
        return;
    // Cast to the sink type before it becomes void*: with several base classes the sink's address
    // may differ from that of the object, and a void* cannot be adjusted afterwards. The same goes
    // for the lobby below.
    void* requester = static_cast<IQueuedNotificationSink*>(this);
    if (!getDontOpenTournLobbyOnStart() && tournament.m_tournamentType != kNoLobbyTournamentType && entry == 0 &&
        m_helper != nullptr)
    {
        // The tournament's lobby hears the answer when it opens.
        if (Poker::gui::IPokerDialog* lobby =
                m_helper->openTournamentLobby(model, notificationPump(), tournamentId, 0, this))
            requester = static_cast<IQueuedNotificationSink*>(lobby);
    }
    // A request that fails is only logged, so that handleNotification goes on to the tables and
    // the core.
    try
    {
        model->requestTournamentConfirm(tournamentId, entry, requester);
    }
    catch (const std::exception& error)
    {
        qWarning("CAppManager: the tournament confirmation was not sent: %s", error.what());
    }
}

// Remembers a tournament by its id. Id 0 is ignored, and a second call for the same id replaces
// the earlier data.
void CAppManager::addPendingTournamentStart(const Poker::CTournamentInfoEx& tournament)
{
    if (tournament.m_id != 0)
        m_pendingTournamentStarts[tournament.m_id] = tournament;
}

bool CAppManager::hasPendingTournamentStart(std::uint32_t tournamentId) const
{
    return m_pendingTournamentStarts.count(tournamentId) != 0;
}

// Asks the player about a remembered tournament start. Entry changes of tournaments that are not
// remembered end at the first check.
void CAppManager::onTournamentStarting(std::uint32_t tournamentId)
{
    const auto pending = m_pendingTournamentStarts.find(tournamentId);
    if (pending == m_pendingTournamentStarts.end())
        return;
    // Copied because the erase below destroys the stored one. Erasing before the question means
    // that further entry changes do not ask again; the start is also forgotten when no model or no
    // entry is found.
    const Poker::CTournamentInfoEx tournament = pending->second;
    m_pendingTournamentStarts.erase(pending);
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    fillTournamentData(tournamentId, model->currentPlayerId(), entries);
    // Without an entry of the current player there is nothing to confirm; the check also protects
    // the front() below.
    if (entries.empty())
        return;

    TournamentStartEntry question;
    question.name = Poker::utils::tournamentDisplayName(tournament);
    question.tournamentId = tournamentId;
    question.count = model->getPlayerTournamentNumber(tournamentId);
    question.ticket = entries.front().m_withTicket;
    question.buyIn =
        Poker::utils::formatAmountInCurrentCurrency(tournament.m_buyIn, tournament.m_moneyType, true, true, false);
    question.currency = ::MoneyType.item(tournament.m_moneyType).text;
    const zad::base::CStringUtf8 text = tournamentStartQuestion(question);
    const zad::base::CStringUtf8 caption = CStringBundle::getGlobalText(kTournamentStartCaptionKey);
    // Only the id is kept for the answer, which may come much later; confirmTournamentStart reads
    // the entries afresh. A No sends nothing.
    MessageCallback answer = [this, tournamentId](bool yes) {
        if (yes)
            confirmTournamentStart(tournamentId);
    };
    // Asked over the tournament's own lobby when one is open, else over the main dialog.
    auto* lobby = dynamic_cast<Poker::scl::IForm*>(findPokerDialog(makeTournamentLobbyKey(tournamentId), false));
    if (lobby != nullptr)
    {
        lobby->bringToFront(false);
        // The form answers with a code, while showQuestionMessage already delivers a bool, so the
        // comparison with Yes is needed on this path only.
        lobby->askQuestionAsync(text, caption, [answer](std::int32_t result, bool) { answer(result == kAnswerYes); });
        return;
    }
    showQuestionMessage(text, caption, std::move(answer), true);
}

// Confirms the current player's entries that have no table yet. The tournament's lobby becomes the
// requester if it can be opened, otherwise the application object stays it.
void CAppManager::confirmTournamentStart(std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    void* requester = static_cast<IQueuedNotificationSink*>(this);
    if (Poker::gui::IPokerDialog* lobby = openTournamentLobby(tournamentId, 1))
        requester = static_cast<IQueuedNotificationSink*>(lobby);
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    fillTournamentData(tournamentId, model->currentPlayerId(), entries);
    for (const Poker::CPlayerInTournamentInfo& entry : entries)
    {
        // Of two entries, one with table 12 and one with 0xFFFFFFFF, only the second is confirmed.
        if (entry.m_tableId != kNoEntryTable)
            continue;
        // The try stands inside the loop, so that one failed request does not stop the remaining
        // entries.
        try
        {
            model->requestTournamentConfirm(tournamentId, entry.m_plEntryIdx, requester);
        }
        catch (const std::exception& error)
        {
            qWarning("CAppManager: the tournament start was not confirmed: %s", error.what());
        }
    }
}

// Acts for the logged-in player's own picture only. The test for 0 keeps an unset id from matching
// a current player id that is 0 too.
void CAppManager::onOwnAvatarFailed(std::uint32_t playerId)
{
    const Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn() || playerId == 0 || playerId != model->currentPlayerId())
        return;
    dropPlayerAvatar(playerId);
}

// Deletes the player's avatar file and then the cached images made from it. Without a store or a
// path it does nothing, and a file that is already gone does no harm.
void CAppManager::dropPlayerAvatar(std::uint32_t playerId)
{
    Poker::gui::IAvatarStore* store = Poker::gui::avatarStore();
    if (store == nullptr)
        return;
    zad::base::CStringUtf8 path;
    try
    {
        path = store->createDirectoryPath(::avatarFileName(playerId), false);
    }
    catch (const std::exception& error)
    {
        qWarning("CAppManager: no avatar path: %s", error.what());
        return;
    }
    if (path.empty())
        return;
    QFile::remove(QString::fromUtf8(path.c_str(), static_cast<int>(path.size())));
    // The cache would otherwise keep showing the broken picture.
    Poker::scl::CImage::dropCachedImages(path);
}

// Builds the icons on first use and answers null as long as there is no data model. The object
// belongs to the manager and is destroyed on a screen or country change, so callers should ask
// again rather than keep the pointer.
CCountryIcons* CAppManager::getCountryIcons()
{
    if (!m_countryIcons && dataModel() != nullptr)
    {
        m_countryIcons = std::make_unique<CCountryIcons>(Poker::gui::CClientSkinsManager::instance().getResLoader(),
                                                         "/country-flags", dataModel()->countries());
    }
    return m_countryIcons.get();
}

bool CAppManager::isPortraitLayout() const
{
    const bool base = CCoreAppManager::isPortraitLayout();
    // An override, or a core answer of true, is final. The checks below can only turn the core's
    // false into true, when the main window is visible, has the screen's orientation and is the
    // one in use.
    if (layoutOverride() != 0 || base)
        return base;
    auto* form = dynamic_cast<Poker::scl::IForm*>(mainDialog());
    if (form == nullptr)
        return false;
    Poker::scl::IWindow* window = form->formWindow();
    if (window == nullptr || !window->isValid() || window->isHidden())
        return false;
    if (form->orientation() != getScreenOrientation())
        return false;
    QObject* object = window->object();
    // For a widget, the active window must be the one that holds the form; a separate dialog in
    // front of it is a window of its own and gives false.
    if (auto* widget = qobject_cast<QWidget*>(object))
    {
        QWidget* active = QApplication::activeWindow();
        return active != nullptr && (active == widget || active->window() == widget->window());
    }
    if (auto* quick = qobject_cast<QWindow*>(object))
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        // Climbs to the outermost owner, so that focus in a popup or dialog opened over the main
        // window still counts as the main window's.
        while (focus != nullptr && focus->transientParent() != nullptr)
            focus = focus->transientParent();
        return focus != nullptr && focus == quick;
    }
    return false;
}

}  // namespace Poker::cc
