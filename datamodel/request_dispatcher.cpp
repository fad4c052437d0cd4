#include "datamodel/request_dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/system/type_name.h"
#include "config/core/string_bundle.h"
#include "config/random_between.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_steps.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/protocol_version.h"
#include "protocol/core/v_holder.h"
#include "protocol/records/static_tables.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::size_t kRequestDispatcherInitialBuckets = 8;
constexpr std::uint8_t kRequestDispatcherNoSeat = 255;
constexpr std::uint32_t kSeatLeavingFlag = 0x80;

bool admits(std::int32_t level)
{
    return dispatcherLogger().level() <= level;
}

void log(std::int32_t level, const CStringUtf8& text)
{
    dispatcherLogger().log(static_cast<std::uint32_t>(level), text.c_str());
}

// A 32-bit number field, whichever integer holder the catalogue gave it. Absent fields raise the
// descriptor's error.
std::uint32_t numberField(const CMessage& message, const char* name)
{
    const CHolder& holder = message.holder(message.descriptor().fieldIndex(name));
    if (const auto* asUInt = dynamic_cast<const CVHolder<unsigned int>*>(&holder))
        return asUInt->value();
    if (const auto* asInt = dynamic_cast<const CVHolder<int>*>(&holder))
        return static_cast<std::uint32_t>(asInt->value());
    return message.uintHolder(name).value();  // raises "Wrong holder type:"
}

bool hasField(const CMessage& message, const char* name)
{
    return message.descriptor().hasField(name);
}

// "Exception during handling message:\n" + the message + the exception's type and text.
void logHandlerFailure(const CMessage& message, const std::exception* error) noexcept
{
    try
    {
        if (!admits(logging::kLevelError))
            return;
        CStringUtf8 text("Exception during handling message:\n");
        text += message.toString(kClientProtocolVersion);
        zad::base::system::appendCaught(text, error);
        log(logging::kLevelError, text);
    }
    catch (...)
    {
        // A failing log line must not reach the worker.
    }
}

bool isMarked(const std::vector<CServerRef>& dead, const CServerCB* server)
{
    return std::any_of(dead.begin(), dead.end(),
                       [server](const CServerRef& marked) { return marked.get() == server; });
}

double secondsSince(std::int64_t ticks)
{
    return static_cast<double>(Poker::clockTicks() - ticks) / Poker::clockTicksPerSecond();
}

}  // namespace

CSitDownDecision decideSitDown(const CSitDownView& view)
{
    CSitDownDecision decision;
    if (!view.gameKnown || view.seat == kRequestDispatcherNoSeat || (view.seatFlags & kSeatLeavingFlag) != 0)
        return decision;
    decision.seated = true;
    if (view.previousSeat == kRequestDispatcherNoSeat || (view.previousSeatFlags & kSeatLeavingFlag) != 0)
    {
        decision.newSeat = true;
    }
    else if (view.previousChips > 0)
    {
        decision.newSeat = false;
    }
    else if (!view.hasEarlierGame)
    {
        decision.newSeat = true;
    }
    else if (view.earlierGameKnown)
    {
        decision.newSeat = view.earlierSeat == kRequestDispatcherNoSeat || (view.earlierSeatFlags & kSeatLeavingFlag) != 0;
    }
    return decision;
}

CRequestDispatcher::CRequestDispatcher(CClientDataModel& owner)
    : m_timeoutSeconds(static_cast<std::int32_t>(randomBetween(65.0, 75.0))),
      m_owner(owner),
      m_pending(kRequestDispatcherInitialBuckets)
{
    m_pending.max_load_factor(1.0f);
}

CRequestDispatcher::~CRequestDispatcher() = default;

void CRequestDispatcher::registerMessageHandler(std::uint32_t type, CMessageHandler handler)
{
    CCriticalSectionLock lock(m_lock);
    if (m_messageHandlers.count(type) != 0)
        throw zad::base::ELogicError("Overwrite message handler in dispatcher");
    m_messageHandlers.emplace(type, std::move(handler));
}

void CRequestDispatcher::registerResponseHandler(std::uint32_t type, CResponseHandler handler)
{
    CCriticalSectionLock lock(m_lock);
    if (m_responseHandlers.count(type) != 0)
        throw zad::base::ELogicError("Overwrite response handler in dispatcher");
    m_responseHandlers.emplace(type, std::move(handler));
}

const char* CRequestDispatcher::messageHandlerName(std::uint32_t type) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_messageHandlers.find(type);
    return found == m_messageHandlers.end() ? nullptr : found->second.name;
}

const char* CRequestDispatcher::responseHandlerName(std::uint32_t type) const
{
    CCriticalSectionLock lock(m_lock);
    const auto found = m_responseHandlers.find(type);
    return found == m_responseHandlers.end() ? nullptr : found->second.name;
}

void CRequestDispatcher::registerRequest(CServerCB& server, const CMessage& message, void* requester)
{
    // The server's lock is taken here, before the dispatcher's: a thread holding the dispatcher's
    // lock never waits for a server lock that the worker may hold while it reports a loss.
    CServerRef reference(&server);
    auto copy = message.clone();
    CCriticalSectionLock lock(m_lock);
    addPending(message, reference, copy, requester);
}

bool CRequestDispatcher::registerRequestUnlessPending(CServerCB& server, const CMessage& message, void* requester)
{
    // The reference and the copy are made first, as registerRequest makes them.
    CServerRef reference(&server);
    auto copy = message.clone();
    CCriticalSectionLock lock(m_lock);
    double seconds = 0;
    if (isTypePending(message.type(), seconds))
        return false;
    addPending(message, reference, copy, requester);
    return true;
}

void CRequestDispatcher::addPending(const CMessage& message, CServerRef& reference, std::unique_ptr<CMessage>& copy,
                                    void* requester)
{
    if (m_pending.count(message.id()) != 0)
    {
        CStringUtf8 text("Request already registered with id=");
        text << message.id();
        throw zad::base::ELogicError(text);
    }
    m_owner.notifications().push(std::make_unique<CNotification>(NTBusyBegin, requester));
    CPendingRequest entry;
    entry.ticks = Poker::clockTicks();
    entry.request = std::move(copy);
    entry.server = std::move(reference);
    entry.requester = requester;
    m_pending.emplace(message.id(), std::move(entry));
}

void CRequestDispatcher::dispatchMessage(CServerCB& server, const CMessage& message)
{
    CCriticalSectionLock lock(m_lock);
    try
    {
        const auto handler = m_messageHandlers.find(message.type());
        if (handler != m_messageHandlers.end())
        {
            notifyHandler(handler->second.name);
            if (handler->second.call)
                handler->second.call(m_owner, server, message);
        }
        if (hasField(message, "srcMsgId"))
            completeRequest(numberField(message, "srcMsgId"), server, message);
    }
    catch (const std::exception& error)
    {
        logHandlerFailure(message, &error);
    }
    catch (...)
    {
        logHandlerFailure(message, nullptr);
    }
}

void CRequestDispatcher::completeRequest(std::uint32_t messageId, CServerCB& server, const CMessage& reply)
{
    CCriticalSectionLock lock(m_lock);
    auto entry = m_pending.find(messageId);
    if (entry == m_pending.end())
        return;
    const CMessage& request = *entry->second.request;
    void* const requester = entry->second.requester;
    const bool isResult = reply.type() == kResultType;
    if (isResult && static_cast<std::int32_t>(numberField(reply, "resultCode")) == 0)
    {
        if (request.type() == kSitDownType)
            onSitDownSucceeded(request);
        else if (request.type() == kTournamentConfirmType && m_caches != nullptr)
            m_caches->confirmTournamentEntry(numberField(request, "tournamentId"),
                                             numberField(request, "playerEntryIdx"));
    }
    const auto handler = m_responseHandlers.find(request.type());
    if (handler != m_responseHandlers.end())
    {
        notifyHandler(handler->second.name);
        if (handler->second.call)
            handler->second.call(m_owner, server, request, reply, requester);
    }
    // The handler may have registered or completed requests: find the entry again.
    entry = m_pending.find(messageId);
    if (entry == m_pending.end())
        return;
    auto notification = std::make_unique<CNotification>(NTRequestReply, requester);
    notification->setTag(server.getTag());
    notification->setObjectId(server.getKey());
    notification->setIds(server.getGameTypes());
    notification->setMessage(reply.clone());
    notification->setRequest(entry->second.request->clone());
    m_owner.notifications().push(std::move(notification));
    if (entry->second.request->type() == kSitDownType && !isResult)
        return;
    removeRequest(entry);
}

void CRequestDispatcher::onSitDownSucceeded(const CMessage& request)
{
    if (m_caches == nullptr)
        return;
    const std::uint32_t tableId = numberField(request, "tableId");
    const std::uint32_t entryIndex = numberField(request, "playerEntryIdx");
    CSitDownView view;
    view.tableId = tableId;
    if (!m_caches->sitDownView(tableId, entryIndex, view))
        view.gameKnown = false;
    const CSitDownDecision decision = decideSitDown(view);
    if (!decision.seated)
        return;
    auto notification =
        std::make_unique<CNotification>(NTSeated, view.tableId, decision.newSeat ? this : nullptr);
    notification->setIntParam(view.seat);
    notification->setUIntParam(entryIndex);
    m_owner.notifications().push(std::move(notification));
}

void CRequestDispatcher::removeRequest(PendingMap::iterator entry)
{
    void* const requester = entry->second.requester;
    m_pending.erase(entry);
    m_owner.notifications().push(std::make_unique<CNotification>(NTBusyEnd, requester));
}

void CRequestDispatcher::removeRequests(const std::vector<std::uint32_t>& ids)
{
    CCriticalSectionLock lock(m_lock);
    for (const std::uint32_t id : ids)
    {
        const auto entry = m_pending.find(id);
        if (entry != m_pending.end())
            removeRequest(entry);
    }
}

void CRequestDispatcher::checkRequests()
{
    CCriticalSectionLock lock(m_lock);
    if (m_pending.empty())
        return;
    const std::int64_t now = Poker::clockTicks();
    const double timeout = m_timeoutSeconds;
    const double pingLimit = std::min<double>(timeout, m_owner.keepAliveSeconds());
    std::vector<std::pair<std::uint32_t, CServerCB*>> failures;
    // Held so that the servers outlive the removal of their last request in this pass.
    std::vector<CServerRef> dead;
    CStringUtf8 nowText;
    for (const auto& [id, entry] : m_pending)
    {
        const double limit = entry.request->type() == kClientPingType ? pingLimit : timeout;
        const double waited = static_cast<double>(now - entry.ticks) / Poker::clockTicksPerSecond();
        if (!(waited > limit))
            continue;
        if (admits(logging::kLevelWarn))
            log(logging::kLevelWarn, "Request timeout " + entry.request->shortText(kClientProtocolVersion));
        CServerCB* server = entry.server.get();
        failures.emplace_back(id, server);
        if (isMarked(dead, server))
            continue;
        const CStringUtf8 last = server->lastReceivedTime();
        if (last == zad::base::zeroDateTime())
        {
            dead.emplace_back(server);
            if (admits(logging::kLevelWarn))
                log(logging::kLevelWarn,
                    "Timeouted server: " + server->toString() + ", no messages received yet");
            continue;
        }
        if (nowText.empty())
            nowText = zad::base::utcNowAsString();
        double silent = 0;
        try
        {
            silent = static_cast<double>(zad::base::timeDiffMs(nowText, last)) / 1000.0;
        }
        catch (const std::exception&)
        {
            silent = timeout;  // a time outside the range: heard from too long ago to tell
        }
        if (silent >= timeout)
        {
            dead.emplace_back(server);
            if (admits(logging::kLevelWarn))
            {
                char seconds[40];
                std::snprintf(seconds, sizeof seconds, "%0.13g", silent);
                log(logging::kLevelWarn, "Timeouted server: " + server->toString() + ", last msg received " +
                                             CStringUtf8(seconds) + " seconds ago");
            }
        }
    }
    if (!dead.empty())
    {
        for (const auto& [id, entry] : m_pending)
        {
            CServerCB* server = entry.server.get();
            if (!isMarked(dead, server))
                continue;
            const bool listed = std::any_of(failures.begin(), failures.end(),
                                            [id = id](const auto& failure) { return failure.first == id; });
            if (listed)
                continue;
            if (admits(logging::kLevelWarn))
                log(logging::kLevelWarn,
                    "Request denied because other request timeout has been occurred before\n" +
                        requests::loggableText(*entry.request, kClientProtocolVersion));
            failures.emplace_back(id, server);
        }
    }
    if (failures.empty())
        return;
    const CStringUtf8 text = CStringBundle::getGlobalText("error-message.request-timeout-expired");
    for (const auto& [id, server] : failures)
    {
        const auto entry = m_pending.find(id);
        if (entry == m_pending.end())
            continue;  // a handler of an earlier failure removed it
        auto reply = CMessageFactory::instance().createMessage(nullptr, kResultType);
        reply->uintHolder("srcMsgId").value() = id;
        reply->valueHolder<int>("resultCode").value() = 1;
        reply->valueHolder<int>("resultCodeExt").value() = -1;
        reply->valueHolder<CStringUtf8>("text").value() = text;
        completeRequest(id, *server, *reply);
    }
    for (const CServerRef& server : dead)
    {
        if (server->getConnection() == nullptr)
            continue;
        if (admits(logging::kLevelInfo))
            log(logging::kLevelInfo,
                "Before connection->reconnect() from checkRequests. server=" + server->toString());
        server->reconnect();
    }
}

void CRequestDispatcher::collectRequestsForAddress(const CServerAddress& address,
                                                   std::vector<std::uint32_t>& ids) const
{
    CCriticalSectionLock lock(m_lock);
    ids.clear();
    for (const auto& [id, entry] : m_pending)
        if (entry.server && entry.server->getAddress() == address)
            ids.push_back(id);
}

bool CRequestDispatcher::isPingPending(const CServerCB* server) const
{
    if (server == nullptr)
        return false;
    CCriticalSectionLock lock(m_lock);
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [server](const auto& pending) {
                           return pending.second.server.get() == server &&
                                  pending.second.request->type() == kClientPingType;
                       });
}

bool CRequestDispatcher::hasPendingRequests() const
{
    CCriticalSectionLock lock(m_lock);
    return !m_pending.empty();
}

std::size_t CRequestDispatcher::pendingCount() const
{
    CCriticalSectionLock lock(m_lock);
    return m_pending.size();
}

bool CRequestDispatcher::isRequestPending(std::uint32_t type, double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    return isTypePending(type, seconds);
}

bool CRequestDispatcher::isTypePending(std::uint32_t type, double& seconds) const
{
    for (const auto& [id, entry] : m_pending)
    {
        if (entry.request->type() == type)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

bool CRequestDispatcher::findPendingRequest(std::uint32_t type, std::uint32_t value, const char* field,
                                            double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_pending)
    {
        if (entry.request->type() == type && numberField(*entry.request, field) == value)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

bool CRequestDispatcher::findPendingRequestByField(std::uint32_t type, std::uint32_t value, const char* field,
                                                   double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_pending)
    {
        const CMessage& request = *entry.request;
        if (request.type() == type && hasField(request, field) && numberField(request, field) == value)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

bool CRequestDispatcher::findPendingRequestByText(std::uint32_t type, const CStringUtf8& value, const char* field,
                                                  double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_pending)
    {
        const CMessage& request = *entry.request;
        if (request.type() != type || !hasField(request, field))
            continue;
        const auto* text = dynamic_cast<const CVHolder<CStringUtf8>*>(
            &request.holder(request.descriptor().fieldIndex(field)));
        if (text != nullptr && text->value() == value)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

bool CRequestDispatcher::findPendingTableRequest(std::uint32_t type, std::uint32_t value1, const char* field1,
                                                 std::uint32_t value2, const char* field2,
                                                 double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_pending)
    {
        const CMessage& request = *entry.request;
        if (request.type() != type || numberField(request, field1) != value1)
            continue;
        if (hasField(request, field2) && numberField(request, field2) == value2)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

bool CRequestDispatcher::findPendingTableRequestWithField(std::uint32_t type, std::uint32_t tableId,
                                                          std::uint32_t playerEntryIdx, const char* field,
                                                          std::uint32_t value, double& seconds) const
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& [id, entry] : m_pending)
    {
        const CMessage& request = *entry.request;
        if (request.type() != type || numberField(request, "tableId") != tableId)
            continue;
        if (!hasField(request, "playerEntryIdx") || numberField(request, "playerEntryIdx") != playerEntryIdx)
            continue;
        if (hasField(request, field) && numberField(request, field) == value)
        {
            seconds = secondsSince(entry.ticks);
            return true;
        }
    }
    return false;
}

void CRequestDispatcher::clearPendingRequests()
{
    CCriticalSectionLock lock(m_lock);
    PendingMap empty(kRequestDispatcherInitialBuckets);
    empty.max_load_factor(1.0f);
    m_pending.swap(empty);
}

void CRequestDispatcher::setCaches(IDispatcherCaches* caches)
{
    CCriticalSectionLock lock(m_lock);
    m_caches = caches;
}

void CRequestDispatcher::setHandlerObserver(std::function<void(const char*)> observer)
{
    CCriticalSectionLock lock(m_lock);
    m_observer = std::move(observer);
}

void CRequestDispatcher::notifyHandler(const char* name) const
{
    if (m_observer)
        m_observer(name);
}

}  // namespace Poker::cdm
