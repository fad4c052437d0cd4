#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "datamodel/server_address.h"
#include "datamodel/server_ref.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{

class CClientDataModel;
class CServerCB;

// A handler of one received message type: (data model, server it came from, message).
struct CMessageHandler
{
    const char* name = "";
    std::function<void(CClientDataModel&, CServerCB&, const CMessage&)> call;
};

// A handler of the replies to one request type: (data model, server, copy of the request, reply,
// requester).
struct CResponseHandler
{
    const char* name = "";
    std::function<void(CClientDataModel&, CServerCB&, const CMessage&, const CMessage&, void*)> call;
};

// What the games cache knows of the seat of a player entry at one table, for the reply to a
// successful SitDown. Filled by the games cache; the dispatcher only decides.
struct CSitDownView
{
    std::uint32_t tableId = 0;
    bool gameKnown = false;  // the games cache holds the table's newest game of that entry
    // The new view: the last step of that game.
    std::uint8_t seat = 255;
    std::uint32_t seatFlags = 0;
    // The previous view: the step before it (an empty state when the game has fewer than two).
    std::uint8_t previousSeat = 255;
    std::uint32_t previousSeatFlags = 0;
    std::int64_t previousChips = 0;
    // The game played before it for the same table and entry.
    bool hasEarlierGame = false;
    bool earlierGameKnown = false;
    std::uint8_t earlierSeat = 255;
    std::uint32_t earlierSeatFlags = 0;
};

// Where the dispatcher reads game records and reports tournament confirmations; the games and
// tournaments caches fill it. Without one, a successful SitDown posts nothing and a confirmation
// changes nothing.
class IDispatcherCaches
{
public:
    virtual ~IDispatcherCaches() = default;
    // The views of the newest game of that table for that player entry; false when none is known.
    virtual bool sitDownView(std::uint32_t tableId, std::uint32_t playerEntryIdx, CSitDownView& view) = 0;
    virtual void confirmTournamentEntry(std::uint32_t tournamentId, std::uint32_t playerEntryIdx) = 0;
};

// Routes the messages of one server kind (the lobby, or every game server) to the data model's
// handlers and keeps the requests sent and not yet answered. A received message runs the message
// handler of its type, then, when it carries "srcMsgId", completes that request (response handler,
// notification 10, then 12). Once per worker pass checkRequests fails the requests that waited
// longer than the dispatcher's time-out (65 to 75 s, drawn once) with a made-up failed Result, and
// has a server that looks dead reconnect. Every operation holds the dispatcher's re-entrant lock;
// handlers and notification pushes run under it.
class CRequestDispatcher : private zad::base::NoCopy
{
public:
    static constexpr std::uint32_t kResultType = 1;
    static constexpr std::uint32_t kSitDownType = 11;
    static constexpr std::uint32_t kTournamentConfirmType = 21;
    static constexpr std::uint32_t kClientPingType = 277;

    explicit CRequestDispatcher(CClientDataModel& owner);
    // Frees what is still pending, without notifications.
    ~CRequestDispatcher();

    // A second handler for a type raises ELogicError "Overwrite message handler in dispatcher"
    // ("... response handler ...") and keeps the first.
    void registerMessageHandler(std::uint32_t type, CMessageHandler handler);
    void registerResponseHandler(std::uint32_t type, CResponseHandler handler);
    // The registered handler's name, or null.
    const char* messageHandlerName(std::uint32_t type) const;
    const char* responseHandlerName(std::uint32_t type) const;

    // Records a request about to be sent (the caller keeps and sends its message): notification 11,
    // a copy, the time and the server. An id already pending raises ELogicError
    // "Request already registered with id=<id>".
    void registerRequest(CServerCB& server, const CMessage& message, void* requester);
    // The same unless a request of the message's type is pending (then false and nothing
    // happens). The look and the record are one step under the lock: two threads asking for the
    // same list at once register, and so send, one request.
    bool registerRequestUnlessPending(CServerCB& server, const CMessage& message, void* requester);
    // Hands a received message to its handlers; handler exceptions are logged and swallowed.
    void dispatchMessage(CServerCB& server, const CMessage& message);
    // The time-out pass.
    void checkRequests();
    // The end of a request: the response handler, notification 10, removal (a SitDown answered by
    // something other than a Result stays). An id not pending is ignored.
    void completeRequest(std::uint32_t messageId, CServerCB& server, const CMessage& reply);
    // Removes the pending ones among the ids, each with notification 12 only.
    void removeRequests(const std::vector<std::uint32_t>& ids);
    // The ids of the requests whose server's current address is that one.
    void collectRequestsForAddress(const CServerAddress& address, std::vector<std::uint32_t>& ids) const;
    bool isPingPending(const CServerCB* server) const;
    bool hasPendingRequests() const;
    std::size_t pendingCount() const;
    bool isRequestPending(std::uint32_t type, double& seconds) const;
    // The named field is looked up through the message: a request of the type without it raises
    // the message's error (findPendingRequest) or is skipped (findPendingRequestByField).
    bool findPendingRequest(std::uint32_t type, std::uint32_t value, const char* field,
                            double& seconds) const;
    bool findPendingRequestByField(std::uint32_t type, std::uint32_t value, const char* field,
                                   double& seconds) const;
    // The same for a text field; requests of the type without it are skipped.
    bool findPendingRequestByText(std::uint32_t type, const zad::base::CStringUtf8& value, const char* field,
                                  double& seconds) const;
    bool findPendingTableRequest(std::uint32_t type, std::uint32_t value1, const char* field1,
                                 std::uint32_t value2, const char* field2, double& seconds) const;
    bool findPendingTableRequestWithField(std::uint32_t type, std::uint32_t tableId,
                                          std::uint32_t playerEntryIdx, const char* field,
                                          std::uint32_t value, double& seconds) const;
    // Drops everything pending without notifications (shutdown, after the worker ended).
    void clearPendingRequests();

    std::int32_t timeoutSeconds() const noexcept { return m_timeoutSeconds; }
    void setCaches(IDispatcherCaches* caches);
    // Tests: told the name of every handler as it is about to run.
    void setHandlerObserver(std::function<void(const char* name)> observer);

private:
    struct CPendingRequest
    {
        std::int64_t ticks = 0;
        std::unique_ptr<CMessage> request;
        CServerRef server;
        void* requester = nullptr;
    };
    using PendingMap = std::unordered_map<std::uint32_t, CPendingRequest, CIdHash>;

    void removeRequest(PendingMap::iterator entry);
    bool isTypePending(std::uint32_t type, double& seconds) const;
    // Under the lock: refuses a duplicate id, then records, taking the reference and the copy.
    // The caller's reference outlives its lock, so a refusal drops it after the lock is released.
    void addPending(const CMessage& message, CServerRef& reference, std::unique_ptr<CMessage>& copy, void* requester);
    void onSitDownSucceeded(const CMessage& request);
    void notifyHandler(const char* name) const;

    mutable zad::base::CCriticalSection m_lock;
    std::int32_t m_timeoutSeconds;
    CClientDataModel& m_owner;
    std::unordered_map<std::uint32_t, CMessageHandler, CIdHash> m_messageHandlers;
    std::unordered_map<std::uint32_t, CResponseHandler, CIdHash> m_responseHandlers;
    PendingMap m_pending;
    IDispatcherCaches* m_caches = nullptr;
    std::function<void(const char*)> m_observer;
};

// Whether a successful SitDown shows the player seated (post notification 51), and whether the
// seat is new.
struct CSitDownDecision
{
    bool seated = false;
    bool newSeat = false;
};
CSitDownDecision decideSitDown(const CSitDownView& view);

}  // namespace Poker::cdm
