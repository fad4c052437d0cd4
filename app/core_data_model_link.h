#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

// The data-model operations the core manager drives beyond the model's constructors, in one
// place: the session's authentication text, the display money type, the hands-history export
// switch, the closing announcement, the client version and the server pings. CCoreDataModelLink
// forwards to the model; a test passes its own to see what the manager asks.
class ICoreDataModelLink
{
public:
    virtual ~ICoreDataModelLink() = default;

    // Into the server-sent configuration (under its lock) and the model's own copy.
    virtual void setSessionAuth(Poker::cdm::CClientDataModel& model, const zad::base::CStringUtf8& token) = 0;
    virtual zad::base::CStringUtf8 sessionAuth(const Poker::cdm::CClientDataModel& model) = 0;
    // Sets it and answers the model's resulting display money type.
    virtual std::int32_t setDisplayMoneyType(Poker::cdm::CClientDataModel& model, std::int32_t moneyType) = 0;
    virtual void setHandHistoryOptions(Poker::cdm::CClientDataModel& model, bool enabled,
                                       const zad::base::CStringUtf8& folder, std::int32_t days) = 0;
    // Tells the lobby the application is being closed; the requester receives the reply.
    virtual void requestAppWillBeClosed(Poker::cdm::CClientDataModel& model, void* requester) = 0;
    // The lobby's start-up messages again (ClientVersion with the language...).
    virtual void resendClientVersion(Poker::cdm::CClientDataModel& model) = 0;
    // The servers' pings on, with the interval when it is above 0.
    virtual void enableServerPings(Poker::cdm::CClientDataModel& model, std::int32_t intervalSeconds) = 0;
};

// The link over the model. What it last set is kept here too (displayMoneyType, handHistory*),
// so that a test sees what the manager asked without reaching into the model.
class CCoreDataModelLink : public ICoreDataModelLink
{
public:
    void setSessionAuth(Poker::cdm::CClientDataModel& model, const zad::base::CStringUtf8& token) override;
    zad::base::CStringUtf8 sessionAuth(const Poker::cdm::CClientDataModel& model) override;
    std::int32_t setDisplayMoneyType(Poker::cdm::CClientDataModel& model, std::int32_t moneyType) override;
    void setHandHistoryOptions(Poker::cdm::CClientDataModel& model, bool enabled,
                               const zad::base::CStringUtf8& folder, std::int32_t days) override;
    void requestAppWillBeClosed(Poker::cdm::CClientDataModel& model, void* requester) override;
    void resendClientVersion(Poker::cdm::CClientDataModel& model) override;
    void enableServerPings(Poker::cdm::CClientDataModel& model, std::int32_t intervalSeconds) override;

    std::int32_t displayMoneyType = '_';
    bool handHistoryEnabled = false;
    zad::base::CStringUtf8 handHistoryFolder;
    std::int32_t handHistoryDays = -1;
};

}  // namespace Poker::cc
