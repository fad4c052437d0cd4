#include <cstdint>
#include <utility>

#include "app/core_app_manager.h"
#include "app/core_geo_location_events.h"
#include "base/clock.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "services/geo_location_processor.h"

namespace Poker::cc
{

CGeoLocationProcessor* CCoreAppManager::getGeoLocationProcessor()
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (m_geoLocation || (!config->useGeoLocationCheckForLogin() && !config->useGeoLocationReporting()))
        return m_geoLocation.get();
    CWebServicesRequestor* requestor = getWebServicesRequestor();
    if (requestor == nullptr)
        return nullptr;
    m_geoLocation = std::make_unique<CGeoLocationProcessor>(requestor, std::move(m_positionSourceFactory));
    if (!m_geoEvents)
        m_geoEvents = std::make_unique<CManagerGeoEvents>(*this);
    m_geoLocation->addListener(m_geoEvents.get());
    return m_geoLocation.get();
}

void CCoreAppManager::startGeoLocationIfIdle()
{
    if (CGeoLocationProcessor* processor = getGeoLocationProcessor())
        if (processor->source() == nullptr)
            processor->startLocationDetection();
}

bool CCoreAppManager::geoPositionUpdated(double latitude, double longitude)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    Poker::cdm::CClientDataModel* model = dataModel();
    if (!config->useGeoLocationReporting() || model == nullptr)
        return false;
    model->setGeoLocation(latitude, longitude);
    const std::int64_t interval = config->geoLocationReportingIntervalSeconds();
    const std::int64_t now = zad::base::clock::monotonicMs();
    const bool due = interval == 0 || m_lastGeoReportMs < 0 ||
                     static_cast<double>(now - m_lastGeoReportMs) / 1000.0 >= static_cast<double>(interval);
    if (!due)
        return false;
    if (interval > 0)
        m_lastGeoReportMs = now;
    model->requestSetDeviceGPSCoordinates(&model->lobbyServer());
    return true;
}

}  // namespace Poker::cc
