#include "app/core_app_manager.h"

#include <QTimer>

#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "services/avatar_downloader.h"
#include "services/club_purchasing_service.h"
#include "services/google_analytics.h"

// The core manager's strings, its event interfaces and the services it starts with it.
namespace Poker::cc
{

void CCoreAppManager::loadStrings()
{
    CCoreSimpleAppManager::loadStrings();
    // The converters start from their built-in tables (the server's texts and the currency list
    // arrive again after the login); their texts then follow the loaded language.
    initValueTextConverters();
    refreshValueTextConverterTexts();
}

namespace
{

bool usesGeoLocation()
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    return config->useGeoLocationCheckForLogin() || config->useGeoLocationReporting();
}

}  // namespace

void CCoreAppManager::startLocationServices()
{
    if (!usesGeoLocation())
        return;
    // The positions go to the manager's own listener (core_geo_location.cpp); the manager itself
    // hears the checks for the program's reactions. A new run reports its first position at once.
    if (CGeoLocationProcessor* processor = getGeoLocationProcessor())
        processor->addListener(this);
    m_lastGeoReportMs = -1;
}

void CCoreAppManager::stopServices() noexcept
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (config->useGoogleAnalytics() && m_analytics)
    {
        zad::base::callGuarded("CCoreAppManager::stopApp analytics", [this] {
            // The session's end joins the pending hits, which go while the HTTP client is there.
            Poker::cdm::CClientDataModel* model = dataModel();
            if (model != nullptr && model->loginState().isLoggedIn())
                m_analytics->reportSessionEnd(m_analyticsUserId);
            m_analytics->flush();
        });
    }
    if (m_exchangeRateTimer)
        m_exchangeRateTimer->stop();
    m_exchangeRateTimer.reset();
    // The processor stops its position source and leaves the requestor.
    m_geoLocation.reset();
    // The purchasing service, the manager's requestor listener and the avatar downloader use
    // the requestor: they go first.
    releaseModelServices();
    m_webServicesRequestor.reset();
    // A pending phone-number retry (and the delayed notices) die with their context.
    m_reactionContext.reset();
    m_phoneRetryName.clear();
    m_phoneRetryRequester = nullptr;
    m_avatarDownloader.reset();
    m_avatarsFolder.clear();
}

}  // namespace Poker::cc
