#pragma once

#include <functional>

#include "services/web_services_requestor.h"

namespace Poker::cc
{

// The manager's ear on its web API requestor: finished requests go to the callback.
class CManagerWebEvents : public IWebServicesRequestorEvents
{
public:
    using Finished = std::function<void(int type, int requestId, bool ok, const CWebServicesDataItem& result)>;
    explicit CManagerWebEvents(Finished finished) : m_finished(std::move(finished)) {}
    virtual ~CManagerWebEvents() = default;
    void webServiceRequestDidFinish(CWebServicesRequestor*, int type, int requestId, bool ok,
                                    const CWebServicesDataItem& result) override
    {
        m_finished(type, requestId, ok, result);
    }

private:
    Finished m_finished;
};

}  // namespace Poker::cc
