/*
 * Connects the application manager to the web services, the lobby requests of the data model and
 * the analytics reports. Web requests go out through listenedRequestor(), which first attaches the
 * manager's own sink, and their answers come back through webServiceRequestFinished(), which fills
 * the banner places and the casino categories. Lobby requests pass mayAskLobby() before they reach
 * the data model. The purchasing service is created on first use, and releaseModelServices() drops
 * it together with the sink registration. A missing data model or requestor makes a call do
 * nothing; it is not an error.
 */
#include <exception>
#include <string>

#include "app/core_app_manager.h"
#include "app/manager_web_events.h"
#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "services/avatar_downloader.h"
#include "services/club_purchasing_service.h"
#include "services/geo_location_processor.h"
#include "services/google_analytics.h"
#include "services/web_services_data_item.h"
#include "services/web_services_requestor.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kGetLobbyTournamentInfo = 48;
constexpr std::uint32_t kGetTournamentPrizeDistribution = 195;
constexpr std::int32_t kLobbyDispatcher = 1;
constexpr std::uint32_t kDefaultTournamentTablesInterval = 30;

void servicesLogAt(std::int32_t level, const std::string& text)
{
    logging::CLogger& logger = managerLogger();
    // The logger's own level is the threshold: a text goes through when its level is equal or
    // higher. Callers have built the text by then, so a filtered message still costs its
    // formatting.
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

// A web API request that could not start: logged and reported with the error text.
void reportWebApiError(const char* what, const CStringUtf8& error)
{
    servicesLogAt(logging::kLevelError, std::string(what) + " Web API error: " + error.c_str());
    logging::CEventReport report(logging::reporter::kLevelError);
    // The message holds only the fixed text, and the varying error goes into a field of its own,
    // so that failures of one kind of request share one message.
    report.message() = CStringUtf8(what);
    logging::addCrashReportField(report, CStringUtf8("WebAPiError"), error);
}

bool isTrueText(const CStringUtf8& text)
{
    // Only these two spellings count as true; "yes" or an empty text is false.
    return text == CStringUtf8("1") || text == CStringUtf8("true");
}

}  // namespace

void CCoreAppManager::releaseModelServices() noexcept
{
    // The purchasing service was built on the data model and the requestor, so it goes before the
    // link to the requestor is cut. getClubPurchasingService() builds a new one when it is next
    // asked.
    m_geoLocation.reset();
    m_clubPurchasing.reset();
    // The remembered pointer is only compared until it proves to be the requestor still owned
    // here. Had that one been replaced, m_listenedRequestor could point to a destroyed object, and
    // calling it would be undefined.
    if (m_listenedRequestor != nullptr && m_listenedRequestor == m_webServicesRequestor.get())
        m_listenedRequestor->removeEventsSink(m_webEvents.get());
    // Cleared in either case, so that the next listenedRequestor() attaches the sink again. The
    // sink object itself stays in m_webEvents for reuse.
    m_listenedRequestor = nullptr;
    m_avatarDownloader.reset();
}

// Returns the current requestor with the manager's sink attached, or null when there is none.
// Requests whose answers webServiceRequestFinished() must handle have to be sent through the
// pointer from here.
CWebServicesRequestor* CCoreAppManager::listenedRequestor()
{
    CWebServicesRequestor* requestor = getWebServicesRequestor();
    if (requestor == nullptr)
        return nullptr;
    // One sink serves the manager throughout; its callback captures this and forwards the answers.
    if (!m_webEvents)
        m_webEvents = std::make_unique<CManagerWebEvents>(
            [this](int type, int requestId, bool ok, const CWebServicesDataItem& result) {
                webServiceRequestFinished(type, requestId, ok, result);
            });
    // Compared by address, so repeated calls with the same requestor add the sink once. Without
    // this check each request would register it again.
    if (m_listenedRequestor != requestor)
    {
        requestor->addEventsSink(m_webEvents.get());
        m_listenedRequestor = requestor;
    }
    return requestor;
}

void CCoreAppManager::requestCasinoGameCategories()
{
    CWebServicesRequestor* requestor = listenedRequestor();
    if (requestor == nullptr)
        return;
    // The first member of the result is 0 when the request could not start, and the second then
    // holds the error text. A failure after the start arrives later through the sink, with ok
    // false.
    const auto sent = requestor->sendRequest(kCasinoCategoriesRequest, 0, 0);
    if (sent.first == 0)
        reportWebApiError("Error requesting Casino Game Categories.", sent.second);
}

void CCoreAppManager::requestBannerPlaces()
{
    // Banner places are asked for once, because their answer is appended to m_bannerPlaces without
    // clearing it: a second answer would list the same codes twice.
    if (m_bannerPlacesRequested)
        return;
    CWebServicesRequestor* requestor = listenedRequestor();
    if (requestor == nullptr)
        return;
    const auto sent = requestor->sendRequest(kBannerPlacesRequest, 0, 0);
    // The flag is set when the request has started, not when it is answered. A request that could
    // not start leaves it false, so the next call tries again.
    if (sent.first == 0)
        reportWebApiError("Error request for banner places.", sent.second);
    else
        m_bannerPlacesRequested = true;
}

// Receives the answers for both kinds of request and tells them apart by type; other types are
// only logged. The early returns come before a list is touched, so a failed answer or one without
// "data" keeps what was there.
void CCoreAppManager::webServiceRequestFinished(int type, int requestId, bool ok, const CWebServicesDataItem& result)
{
    servicesLogAt(logging::kLevelInfo, "Web Service request finished. Type: " + std::to_string(type) +
                                   ", ID: " + std::to_string(requestId) + ", succeeded: " + (ok ? "yes" : "no"));
    if (!ok)
        return;
    const CWebServicesDataItem* data = result.find(CStringUtf8("data"));
    if (data == nullptr)
        return;
    if (type == kBannerPlacesRequest)
    {
        const CWebServicesDataItem* items = data->find(CStringUtf8("items"));
        if (items == nullptr)
            return;
        for (const auto& entry : items->children)
        {
            // A place counts only if its attributes report active banners; an entry without
            // attributes is skipped.
            const CWebServicesDataItem* attributes = entry.second.find(CStringUtf8("attributes"));
            if (attributes == nullptr || !attributes->getBool(CStringUtf8("has-active-banners")))
                continue;
            // The entry's own code has priority, and the one among the attributes is the fallback.
            // A place with neither is left out.
            CStringUtf8 code = entry.second.getString(CStringUtf8("code"));
            if (code.empty())
                code = attributes->getString(CStringUtf8("code"));
            if (!code.empty())
                m_bannerPlaces.push_back(code);
        }
    }
    else if (type == kCasinoCategoriesRequest)
    {
        // Unlike the banner places, the categories are replaced as a whole, so asking again leaves
        // no duplicates.
        m_casinoCategories.clear();
        bool hasAll = false;
        for (const auto& entry : data->children)
        {
            const CWebServicesDataItem& category = entry.second;
            if (category.getString(CStringUtf8("type")) != CStringUtf8("game-category"))
                continue;
            // A category without "is-active" counts as active; only a present value other than "1"
            // or "true" hides it.
            const CWebServicesDataItem* active = category.find(CStringUtf8("is-active"));
            if (active != nullptr && !isTrueText(active->value))
                continue;
            const CWebServicesDataItem* attributes = category.find(CStringUtf8("attributes"));
            if (attributes == nullptr)
                continue;
            const CStringUtf8 alias = attributes->getString(CStringUtf8("alias"));
            const CStringUtf8 name = attributes->getString(CStringUtf8("name"));
            if (alias.empty() || name.empty())
                continue;
            // Reached only by categories that passed the checks above, so an inactive or nameless
            // "all" does not count and the default one is added below.
            hasAll = hasAll || alias == CStringUtf8("all");
            m_casinoCategories.emplace_back(alias, name);
        }
        // The list ends up with an "all" category in any case. If the server sends "slots" and
        // "table", the result is "all", "slots", "table"; an "all" sent by the server keeps its
        // own position.
        if (!hasAll)
            m_casinoCategories.insert(m_casinoCategories.begin(), {CStringUtf8("all"), CStringUtf8("All")});
        if (dataModel() != nullptr)
            dataModel()->notifications().post(kCasinoCategoriesNotification);
    }
}

CClubPurchasingService* CCoreAppManager::getClubPurchasingService()
{
    // Creation waits until both the data model and the requestor exist. Until then the result is
    // null, and a later call tries again. The manager keeps ownership of the service it returns.
    if (!m_clubPurchasing && dataModel() != nullptr)
    {
        CWebServicesRequestor* requestor = getWebServicesRequestor();
        if (requestor != nullptr)
            m_clubPurchasing = std::make_unique<CClubPurchasingService>(dataModel(), requestor, getNetworkClient());
    }
    return m_clubPurchasing.get();
}

void CCoreAppManager::login(const CStringUtf8& name, const CStringUtf8& password, const CStringUtf8& tfaCode,
                            std::int32_t tfaType, void* requester)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    // A login while already logged in is ignored, so the running session is not disturbed.
    if (model != nullptr && !model->loginState().isLoggedIn())
        model->login(name, password, tfaCode, tfaType, requester);
}

void CCoreAppManager::postLocalNotification(const TextPairs& parameters)
{
    if (parameters.empty() || dataModel() == nullptr)
        return;
    auto notification = std::make_unique<Poker::cdm::CNotification>(kLocalNotification);
    for (const auto& parameter : parameters)
        notification->setParam(parameter.first, parameter.second);
    // Ownership moves to the notification queue; the object must not be used here afterwards.
    dataModel()->notifications().push(std::move(notification));
}

namespace
{

// Whether a lobby request of that type for the tournament may go: none pending, and the lobby
// has configured the client; any time when the server asks for no refresh pause.
bool mayAskLobby(Poker::cdm::CClientDataModel& model, std::uint32_t type, std::uint32_t tournamentId)
{
    std::uint32_t interval = kDefaultTournamentTablesInterval;
    try
    {
        // Only zero or not zero matters here: 5 and 30 lead to the same checks, and no time is
        // measured. If reading the option throws, the default of 30 keeps the checks in force.
        interval = model.miniConfig().customOptionUInt(CStringUtf8("TournamentTablesUpdateInterval"),
                                                       kDefaultTournamentTablesInterval);
    }
    catch (const std::exception&)
    {
        interval = kDefaultTournamentTablesInterval;
    }
    // Zero skips the configured check as well as the pending check.
    if (interval == 0)
        return true;
    // Pending requests are matched by type and tournament together. While a request of type 48 for
    // tournament 7 is open, another of type 48 for 7 is refused, but one of type 195 for 7 may go.
    return model.loginState().isConfigured() &&
           !model.isRequestPendingFor(type, tournamentId, "tournamentId", kLobbyDispatcher);
}

}  // namespace

// A refused request is dropped silently, and the requester is not told; the same holds for
// requestTournamentPrizes().
void CCoreAppManager::requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model != nullptr && mayAskLobby(*model, kGetLobbyTournamentInfo, tournamentId))
        model->requestLobbyTournamentInfo(tournamentId, requester);
}

void CCoreAppManager::requestTournamentPrizes(std::uint32_t tournamentId, void* requester)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model != nullptr && mayAskLobby(*model, kGetTournamentPrizeDistribution, tournamentId))
        model->requestTournamentPrizeDistribution(tournamentId, requester);
}

void CCoreAppManager::fillTournamentData(std::uint32_t tournamentId, std::uint32_t playerId,
                                         std::vector<Poker::CPlayerInTournamentInfo>& out) const
{
    // Without a data model the output vector is left as the caller passed it.
    if (Poker::cdm::CClientDataModel* model = dataModel())
        model->tournaments().getPlayerEntries(tournamentId, playerId, out);
}

// The event is sent under m_analyticsUserId, so this report and the ones below need a logged-in
// player as well as an analytics object; otherwise they do nothing.
void CCoreAppManager::reportCashierClick()
{
    if (m_analytics && dataModel() != nullptr && dataModel()->loginState().isLoggedIn())
        m_analytics->reportCashierClick(m_analyticsUserId);
}

void CCoreAppManager::reportChatSent()
{
    if (m_analytics && dataModel() != nullptr && dataModel()->loginState().isLoggedIn())
        m_analytics->reportChatSent(m_analyticsUserId);
}

void CCoreAppManager::reportOpenAccountClick()
{
    if (m_analytics && dataModel() != nullptr && dataModel()->loginState().isLoggedIn())
        m_analytics->reportOpenAccountClick(m_analyticsUserId);
}

void CCoreAppManager::reportSitToTableClick()
{
    if (m_analytics && dataModel() != nullptr && dataModel()->loginState().isLoggedIn())
        m_analytics->reportSitToTable(m_analyticsUserId);
}

void CCoreAppManager::reportScreenView(const CStringUtf8& screenName)
{
    if (m_analytics && dataModel() != nullptr && dataModel()->loginState().isLoggedIn())
        m_analytics->reportScreenView(m_analyticsUserId, screenName);
}

}  // namespace Poker::cc
