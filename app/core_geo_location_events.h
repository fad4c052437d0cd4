#pragma once

#include "app/core_app_manager.h"
#include "services/geo_location_processor.h"

namespace Poker::cc
{

// The manager's ear on the geo-location processor: positions go to geoPositionUpdated.
class CManagerGeoEvents : public IGeoLocationProcessorEvents
{
public:
    explicit CManagerGeoEvents(CCoreAppManager& manager) : m_manager(manager) {}
    virtual ~CManagerGeoEvents() = default;
    void onPositionChanged(CGeoLocationProcessor*, double latitude, double longitude) override
    {
        m_manager.geoPositionUpdated(latitude, longitude);
    }

private:
    CCoreAppManager& m_manager;
};

}  // namespace Poker::cc
