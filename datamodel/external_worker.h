#pragma once

namespace Poker::cdm
{

// Work that the data model's worker thread runs once per pass, after the connections and the
// time-outs: the application's notification pump, which moves queued notifications to the user
// interface. Registered with CClientDataModel::setExternalWorker.
class IExternalWorker
{
public:
    virtual ~IExternalWorker() = default;
    virtual void work() = 0;
};

}  // namespace Poker::cdm
