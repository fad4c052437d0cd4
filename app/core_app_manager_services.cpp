#include "app/core_app_manager.h"

#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"

// The core manager's strings, its event interfaces and the services it starts with it.
namespace Poker::cc
{

void CCoreAppManager::loadStrings()
{
    CCoreSimpleAppManager::loadStrings();
    // Texts the converters hand out (game types, actions...) follow the loaded language.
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

CGeoLocationProcessor* CCoreAppManager::getGeoLocationProcessor()
{
    if (!m_geoLocation)
    {
        CWebServicesRequestor* requestor = getWebServicesRequestor();
        if (requestor == nullptr)
            return nullptr;
        m_geoLocation = std::make_unique<CGeoLocationProcessor>(requestor, std::move(m_positionSourceFactory));
    }
    return m_geoLocation.get();
}

void CCoreAppManager::startLocationServices()
{
    if (!usesGeoLocation())
        return;
    if (CGeoLocationProcessor* processor = getGeoLocationProcessor())
        processor->addListener(this);
}

void CCoreAppManager::stopServices() noexcept
{
    // The processor first: it stops its position source and leaves the requestor.
    m_geoLocation.reset();
    m_webServicesRequestor.reset();
}

}  // namespace Poker::cc
