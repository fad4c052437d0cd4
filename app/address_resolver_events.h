#pragma once

#include "services/network_client.h"

namespace Poker::cc
{

// The answers to the manager's address-resolver reports: only logged (the report is a hint for
// the room's routing; nothing waits for it).
class CAddressResolverEvents : public INetworkClientEvents
{
public:
    virtual ~CAddressResolverEvents() = default;
    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;
    bool isSuccessfulAnswer(CNetworkClient*, CNetworkRequest*, const zad::base::CStringUtf8&) override
    {
        return true;
    }
    int finished = 0;
    int failed = 0;
};

}  // namespace Poker::cc
