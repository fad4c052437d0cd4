/*
 * Drives the request dispatcher, which keeps each sent request until a reply, a time-out or a lost
 * connection ends it. A test registers a request, then hands in a message, moves the clock and
 * runs the time-out pass, or reports a connection state, and compares the recorded handler calls
 * with the queued notifications. Reading either list empties it, so leftovers are drained before
 * the step being measured. Most tests call a dispatcher directly, the time-out tests add a real
 * connection to a room, and the last group lets the model's worker do the dispatching. Requests
 * hold references to their server, so a server has to outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_request_dispatcher_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomServerOptions;

std::unique_ptr<CMessage> make(const std::string& type)
{
    return GameRoom::create(type);
}

// The reply is tied to its request only by srcMsgId. Numbers are handed over as text because
// setField takes strings for numeric fields too.
std::unique_ptr<CMessage> resultFor(std::uint32_t id, int code)
{
    auto reply = make("Result");
    GameRoom::setField(*reply, "srcMsgId", std::to_string(id));
    GameRoom::setField(*reply, "resultCode", std::to_string(code));
    return reply;
}

// A server message other than Result that names the request it answers.
std::string nonResultWithSource()
{
    return "PlayerTables";
}

class RequestDispatcherTest : public cdmtest::ConnectionFixture
{
protected:
    // A base constructor runs before the members of a derived fixture are built, so the socket
    // setting is in place before their rooms and servers exist.
    RequestDispatcherTest() { guard.config()->setEnableSimpleSocket(true); }

    // Handlers that write what ran into `events`, in order.
    CMessageHandler recordingHandler(const std::string& name)
    {
        // The handler captures the fixture itself, so it must not run after the fixture is gone.
        return {"test", [this, name](CClientDataModel&, CServerCB&, const CMessage&) { record(name); }};
    }
    CResponseHandler recordingResponse(const std::string& name)
    {
        return {"test", [this, name](CClientDataModel&, CServerCB&, const CMessage&, const CMessage& reply,
                                     void* requester)
                {
                    // Type 1 is Result, and resultCode is read only from that type; another reply
                    // is written down as "none". The word "requester" is added only when the
                    // pointer equals the fixture's tag, which shows that it came through
                    // unchanged.
                    const std::string code =
                        reply.type() == 1 ? std::to_string(reply.valueHolder<int>("resultCode").value())
                                          : "none";
                    record(name + " code=" + code + (requester == &requesterTag ? " requester" : ""));
                }};
    }
    void record(const std::string& event)
    {
        // The worker tests record from the model's thread while the test thread reads, so both
        // sides take this lock.
        std::lock_guard<std::mutex> lock(eventsMutex);
        events.push_back(event);
    }
    std::vector<std::string> takeEvents()
    {
        std::lock_guard<std::mutex> lock(eventsMutex);
        // Moving a std::vector into the returned one leaves the source empty, so the next call
        // sees only what was recorded since.
        return std::move(events);
    }

    // The notification types queued so far (taken out).
    std::vector<int> notificationTypes()
    {
        std::vector<int> types;
        for (const auto& notification : takeNotifications()) types.push_back(notification->type());
        return types;
    }

    std::mutex eventsMutex;
    std::vector<std::string> events;
    // Only the address matters: it serves as a recognisable requester pointer, and the value is
    // not read.
    int requesterTag = 0;
};

TEST_F(RequestDispatcherTest, TimeOutIsDrawnOncePerDispatcherBetween65And75Seconds)
{
    // The time-out is random, so one dispatcher could land in the range by luck. Both ends, 65 and
    // 75, are allowed values.
    for (int i = 0; i < 200; ++i)
    {
        CRequestDispatcher dispatcher(model);
        EXPECT_GE(dispatcher.timeoutSeconds(), 65);
        EXPECT_LE(dispatcher.timeoutSeconds(), 75);
    }
    EXPECT_GE(model.lobbyDispatcher().timeoutSeconds(), 65);
    EXPECT_LE(model.gameDispatcher().timeoutSeconds(), 75);
}

TEST_F(RequestDispatcherTest, SecondHandlerForATypeIsRefusedAndTheFirstStays)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    dispatcher.registerMessageHandler(1, recordingHandler("first"));
    dispatcher.registerResponseHandler(11, recordingResponse("first reply"));
    try
    {
        dispatcher.registerMessageHandler(1, recordingHandler("second"));
        // FAIL records the failure and returns from the test, so the catch block is reached only
        // by a real refusal.
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_STREQ(error.what(), "Overwrite message handler in dispatcher");
    }
    try
    {
        dispatcher.registerResponseHandler(11, recordingResponse("second reply"));
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_STREQ(error.what(), "Overwrite response handler in dispatcher");
    }
    // One round trip shows that both refusals left the first handlers in place. SitDown is type
    // 11, so the Result runs the type 1 message handler and then the type 11 response handler.
    auto request = make("SitDown");
    dispatcher.registerRequest(server, *request, nullptr);
    dispatcher.dispatchMessage(server, *resultFor(request->id(), 0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"first", "first reply code=0"}));
}

TEST_F(RequestDispatcherTest, DuplicateRequestIdIsRefusedAndChangesNothing)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    auto request = make("GetTablesList");
    dispatcher.registerRequest(server, *request, &requesterTag);
    // Registering takes one reference on the server and queues one busy begin; both are counted
    // again after the refusal.
    EXPECT_EQ(server.referrerCount(), 1u);
    try
    {
        dispatcher.registerRequest(server, *request, nullptr);
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Request already registered with id=" + std::to_string(request->id()));
    }
    // The refusal has to come before any side effect. A second reference would never be released,
    // and a second busy begin would have no matching end. The one queued carries the first call's
    // requester, not the null of the second.
    EXPECT_EQ(dispatcher.pendingCount(), 1u);
    EXPECT_EQ(server.referrerCount(), 1u);
    const auto queued = takeNotifications();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->type(), NTBusyBegin);
    EXPECT_EQ(queued[0]->requester(), &requesterTag);
}

// Lists asked for from the worker and the GUI thread at once: the look for a pending one and the
// record are one step, so one request of the type is registered whoever comes first.
TEST_F(RequestDispatcherTest, OnlyOneOfRacingRequestsOfATypeIsRegistered)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round)
    {
        // The messages are built before the threads start, so the threads compete only in the
        // registration itself.
        std::vector<std::unique_ptr<CMessage>> requests;
        for (int i = 0; i < kThreads; ++i) requests.push_back(make("GetCurrencyList"));
        std::atomic<int> ready{0};
        std::atomic<int> registered{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
        {
            // The index is captured by value because the loop changes it while the threads run.
            // Each thread counts itself in and spins until all eight are there, which makes the
            // registrations overlap instead of running one after another.
            threads.emplace_back(
                [&, i]
                {
                    ++ready;
                    while (ready.load() < kThreads) std::this_thread::yield();
                    if (dispatcher.registerRequestUnlessPending(server, *requests[static_cast<std::size_t>(i)],
                                                                &requesterTag))
                        ++registered;
                });
        }
        // The threads use messages and counters that live in this round, so they must be finished
        // before the results are read and the round ends.
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(registered.load(), 1) << "round " << round;
        EXPECT_EQ(dispatcher.pendingCount(), 1u) << "round " << round;
        // One busy begin, for the one registered.
        EXPECT_EQ(notificationTypes(), std::vector<int>{NTBusyBegin}) << "round " << round;
        // Without this the next round would find the old GetCurrencyList still pending and
        // register none. Clearing queues no notification, or the exact comparison in the next
        // round would see it.
        dispatcher.clearPendingRequests();
    }
    // Another type is not held back by a pending one; the same id still raises.
    auto currencies = make("GetCurrencyList");
    auto countries = make("GetCountries");
    EXPECT_TRUE(dispatcher.registerRequestUnlessPending(server, *currencies, nullptr));
    EXPECT_TRUE(dispatcher.registerRequestUnlessPending(server, *countries, nullptr));
    // This message has a new id and is turned away for its type alone. The plain registerRequest
    // below does not look at the type but raises on the repeated id. Neither attempt takes a
    // reference.
    EXPECT_FALSE(dispatcher.registerRequestUnlessPending(server, *make("GetCountries"), nullptr));
    EXPECT_EQ(dispatcher.pendingCount(), 2u);
    EXPECT_EQ(server.referrerCount(), 2u);
    EXPECT_THROW(dispatcher.registerRequest(server, *countries, nullptr), zad::base::ELogicError);
    EXPECT_EQ(server.referrerCount(), 2u);
}

TEST_F(RequestDispatcherTest, ReplyRunsTheMessageHandlerThenTheResponseHandlerThenNotifies)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    // The key and the game types are set so that they can be found again in the reply
    // notification, as its object id 77 and its ids H and O.
    server.setKey(77);
    server.setGameTypes({'H', 'O'});
    dispatcher.registerMessageHandler(1, recordingHandler("Result handler"));
    dispatcher.registerResponseHandler(15, recordingResponse("GetTablesList reply"));
    auto request = make("GetTablesList");
    dispatcher.registerRequest(server, *request, &requesterTag);
    // The caller's message may go (it is sent and deleted): the dispatcher holds its own copy.
    const std::uint32_t id = request->id();
    request.reset();
    takeNotifications();

    // The message handler is chosen by the type of the reply, 1, and the response handler by the
    // type of the request, 15. Code 3 is not a success, yet it completes the request just as 0
    // would.
    dispatcher.dispatchMessage(server, *resultFor(id, 3));
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"Result handler", "GetTablesList reply code=3 requester"}));
    const auto queued = takeNotifications();
    // Two notifications remain: the announcement of the reply, then the busy end that matches the
    // busy begin drained earlier. Both carry the requester given at registration.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->type(), NTRequestReply);
    EXPECT_EQ(queued[0]->tag(), CStringUtf8("game"));
    EXPECT_EQ(queued[0]->objectId(), 77u);
    EXPECT_EQ(queued[0]->ids(), (std::vector<std::uint32_t>{'H', 'O'}));
    EXPECT_EQ(queued[0]->requester(), &requesterTag);
    // The announcement carries the reply and the request together, and both can still be read
    // after the dispatcher has dropped the pending entry.
    ASSERT_NE(queued[0]->message(), nullptr);
    ASSERT_NE(queued[0]->request(), nullptr);
    EXPECT_EQ(queued[0]->message()->type(), 1u);
    EXPECT_EQ(queued[0]->request()->type(), 15u);
    EXPECT_EQ(queued[0]->request()->id(), id);
    EXPECT_EQ(queued[1]->type(), NTBusyEnd);
    EXPECT_EQ(queued[1]->requester(), &requesterTag);
    EXPECT_FALSE(dispatcher.hasPendingRequests());
    // Completing the request gives back the reference taken on the server when it was registered.
    EXPECT_EQ(server.referrerCount(), 0u);

    // A second answer to the same id (late, duplicated) only runs the message handler.
    dispatcher.dispatchMessage(server, *resultFor(id, 0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Result handler"}));
    EXPECT_TRUE(takeNotifications().empty());
}

TEST_F(RequestDispatcherTest, SitDownStaysPendingUntilAResult)
{
    const std::string other = nonResultWithSource();
    ASSERT_FALSE(other.empty());
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    dispatcher.registerResponseHandler(11, recordingResponse("SitDown reply"));
    auto sitDown = make("SitDown");
    dispatcher.registerRequest(server, *sitDown, nullptr);
    takeNotifications();

    // The notice names the request in srcMsgId, so it counts as an answer and reaches the response
    // handler. For SitDown that is not enough to complete it, because its type is not Result.
    auto notice = make(other);
    GameRoom::setField(*notice, "srcMsgId", std::to_string(sitDown->id()));
    dispatcher.dispatchMessage(server, *notice);
    // The handler saw it and the reply was announced, but the seat is not settled yet.
    EXPECT_EQ(notificationTypes(), (std::vector<int>{NTRequestReply}));
    EXPECT_EQ(dispatcher.pendingCount(), 1u);

    dispatcher.dispatchMessage(server, *resultFor(sitDown->id(), 0));
    // The Result is announced as a second reply, and only now does the busy end follow.
    EXPECT_EQ(notificationTypes(), (std::vector<int>{NTRequestReply, NTBusyEnd}));
    EXPECT_FALSE(dispatcher.hasPendingRequests());
    // The response handler ran twice for one request, so a SitDown handler must cope with a first
    // call that does not carry a Result.
    EXPECT_EQ(takeEvents().size(), 2u);
}

TEST_F(RequestDispatcherTest, HandlerExceptionsAreLoggedWithTheMessageAndSwallowed)
{
    // inResponse picks which of the two handlers throws, and standard picks between a
    // std::runtime_error and a plain int, which has no message to log.
    struct Case
    {
        const char* name;
        bool inResponse;
        bool standard;
        const char* expected;
    };
    const Case cases[] = {
        {"message handler, standard", false, true,
         " Exception std::runtime_error caught. Message: table gone"},
        {"message handler, other", false, false, " Unknown exception caught."},
        {"response handler, standard", true, true,
         " Exception std::runtime_error caught. Message: table gone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The server outlives the references its requests hold.
        CServerCB server(model, "game");
        CRequestDispatcher dispatcher(model);
        auto thrower = [standard = c.standard]
        {
            if (standard)
                throw std::runtime_error("table gone");
            throw 7;
        };
        // The reply is a Result to GetTablesList, so it passes both the type 1 message handler and
        // the type 15 response handler. Whichever one is set up here is reached.
        if (c.inResponse)
            dispatcher.registerResponseHandler(
                15, {"t", [thrower](CClientDataModel&, CServerCB&, const CMessage&, const CMessage&, void*)
                     { thrower(); }});
        else
            dispatcher.registerMessageHandler(
                1, {"t", [thrower](CClientDataModel&, CServerCB&, const CMessage&) { thrower(); }});
        auto request = make("GetTablesList");
        dispatcher.registerRequest(server, *request, nullptr);
        auto reply = resultFor(request->id(), 0);
        // The failing message is written to the log with its fields, so a text unique to the case
        // lets its own line be counted.
        GameRoom::setField(*reply, "text", "marker-" + std::string(c.name));
        // The log keeps growing across tests, so the check compares the count before and after
        // instead of expecting a fixed number.
        const std::size_t before =
            cdmtest::linesLogged("ClientDM.Dispatcher", std::string("marker-") + c.name, true);
        EXPECT_NO_THROW(dispatcher.dispatchMessage(server, *reply));
        EXPECT_EQ(cdmtest::linesLogged("ClientDM.Dispatcher", std::string("marker-") + c.name, true),
                  before + 1);
        EXPECT_EQ(cdmtest::linesLogged("ClientDM.Dispatcher", c.expected, true) > 0, true);
        EXPECT_EQ(cdmtest::levelOfLastLine("ClientDM.Dispatcher", std::string("marker-") + c.name, true),
                  "ERROR");
        // Nothing completed it: it stays and will time out.
        EXPECT_EQ(dispatcher.pendingCount(), 1u);
        takeNotifications();
    }
}

TEST_F(RequestDispatcherTest, QueriesFindPendingRequestsByTypeAndFields)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    auto sitDown = make("SitDown");
    GameRoom::setField(*sitDown, "tableId", "31");
    GameRoom::setField(*sitDown, "playerEntryIdx", "2");
    dispatcher.registerRequest(server, *sitDown, nullptr);
    // The ages reported below are in seconds while the clock moves in milliseconds: 1500 ms reads
    // back as 1.5.
    clock.advance(1500);

    // The starting -1 shows that a miss leaves the out parameter alone, so a caller may read it
    // only after a true result.
    double seconds = -1;
    EXPECT_FALSE(dispatcher.isRequestPending(15, seconds));
    EXPECT_EQ(seconds, -1);
    EXPECT_TRUE(dispatcher.isRequestPending(11, seconds));
    EXPECT_DOUBLE_EQ(seconds, 1.5);
    // Type and field value must both match: table 31 is found, while 32 is not, although a request
    // of the same type is pending.
    EXPECT_TRUE(dispatcher.findPendingRequest(11, 31, "tableId", seconds));
    EXPECT_FALSE(dispatcher.findPendingRequest(11, 32, "tableId", seconds));
    // A field the type lacks: the plain look-up raises, the by-field look-up skips.
    EXPECT_THROW(dispatcher.findPendingRequest(11, 31, "noSuchField", seconds), std::exception);
    EXPECT_FALSE(dispatcher.findPendingRequestByField(11, 31, "noSuchField", seconds));
    EXPECT_TRUE(dispatcher.findPendingTableRequest(11, 31, "tableId", 2, "playerEntryIdx", seconds));
    // The look-up by table and player entry treats a missing field as no match and does not raise.
    EXPECT_FALSE(dispatcher.findPendingTableRequest(11, 31, "tableId", 2, "noSuchField", seconds));
    // Table 31 and entry 2 are matched first, then one more named field. tableId doubles as that
    // field here, so the false result on the next line comes from entry 3 alone.
    EXPECT_TRUE(dispatcher.findPendingTableRequestWithField(11, 31, 2, "tableId", 31, seconds));
    EXPECT_FALSE(dispatcher.findPendingTableRequestWithField(11, 31, 3, "tableId", 31, seconds));
}

// The time-out pass on a hand-moved clock. The servers are connected to a room so that their
// last-received time is real; the dispatcher is the test's own (the model's worker never steps it).
class RequestTimeoutTest : public RequestDispatcherTest
{
protected:
    RequestTimeoutTest() : room({RoomServerOptions{"lobby"}}), server(model, "game"), dispatcher(model)
    {
        server.setAddress(CServerAddress("127.0.0.1", room.port("lobby")), false);
        // No worker serves this server, so the test thread has to drive the connection itself
        // through step.
        EXPECT_TRUE(step([&] { return server.isConnected(); }));
        EXPECT_TRUE(room.waitForConnections("lobby", 1));
        // ConnectionOpened is local, not read from the server.
        while (server.popReceived())
        {
        }
        takeNotifications();
        // The zero time means nothing has been heard yet. The silent-server test relies on
        // starting from that state.
        EXPECT_EQ(server.lastReceivedTime(), zad::base::zeroDateTime());
    }

    bool step(const std::function<bool()>& condition)
    {
        // The deadline uses real time because the test's own clock stands still until it is moved
        // by hand.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Each pass moves the connection on before looking at the condition, so the condition
            // is tested at least once after some work was done.
            server.processConnection();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Makes the server read one message from the room now.
    void hearFromServer()
    {
        room.push("lobby", make("NotifyFromServer"));
        // Taking the message out is the sign that it arrived. A failed ASSERT in a helper returns
        // from the helper only; the calling test goes on.
        ASSERT_TRUE(step([&] { return server.popReceived() != nullptr; }));
        ASSERT_NE(server.lastReceivedTime(), zad::base::zeroDateTime());
    }

    std::uint32_t sendRequest(const std::string& type)
    {
        auto request = make(type);
        // The request is registered but not put on the wire, so the room cannot answer it. The id
        // outlives the local message because the dispatcher works from its own copy.
        dispatcher.registerRequest(server, *request, &requesterTag);
        return request->id();
    }

    std::size_t reconnectLines() const
    {
        // This counts the whole log so far, so callers take a count before the step and compare
        // afterwards.
        return cdmtest::linesLogged("ClientDM.Dispatcher",
                                    "Before connection->reconnect() from checkRequests. server=", true);
    }

    GameRoom room;
    CServerCB server;  // outlives the references the dispatcher's requests hold
    CRequestDispatcher dispatcher;
};

TEST_F(RequestTimeoutTest, SilentServerFailsEveryPendingRequestInOnePassAndReconnectsOnce)
{
    const std::uint32_t first = sendRequest("GetTablesList");
    clock.advance(1000);
    const std::uint32_t second = sendRequest("GetTableState");
    takeNotifications();
    const std::size_t reconnectsBefore = reconnectLines();
    const std::size_t deniedBefore = cdmtest::linesLogged(
        "ClientDM.Dispatcher", "Request denied because other request timeout has been occurred before", true);

    // Exactly at the limit nothing happens; just past it the first expires and takes the second.
    clock.advance(static_cast<std::int64_t>(dispatcher.timeoutSeconds()) * 1000 - 1000);
    // With a time-out of 70 s the clock has now moved 1000 + 69000 ms: the first request is
    // exactly 70000 ms old and the second 69000. Expiry needs more than the limit, so both stay.
    dispatcher.checkRequests();
    EXPECT_EQ(dispatcher.pendingCount(), 2u);
    clock.advance(1);
    // At 70001 ms the first request expires. The second is only 69001 ms old, but nothing was ever
    // received from the server, so it is failed in the same pass instead of waiting for its own
    // limit.
    dispatcher.checkRequests();
    EXPECT_FALSE(dispatcher.hasPendingRequests());

    // The reconnect's own connection notifications aside.
    std::vector<std::unique_ptr<CNotification>> queued;
    for (auto& notification : takeNotifications())
        if (notification->type() == NTRequestReply || notification->type() == NTBusyEnd)
            queued.push_back(std::move(notification));
    // Each request yields a reply and a busy end, and the pairs come in the order of registration.
    ASSERT_EQ(queued.size(), 4u);
    const std::uint32_t order[] = {first, second};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const CNotification& reply = *queued[2 * i];
        EXPECT_EQ(reply.type(), NTRequestReply);
        EXPECT_EQ(reply.requester(), &requesterTag);
        ASSERT_NE(reply.message(), nullptr);
        // The dispatcher makes up a Result for a timed-out request. It names the request as a
        // server's answer would, so receivers handle it like any other reply; code 1 with extended
        // code -1 and the time-out text mark it as failed.
        const CMessage& result = *reply.message();
        EXPECT_EQ(result.uintHolder("srcMsgId").value(), order[i]);
        EXPECT_EQ(result.valueHolder<int>("resultCode").value(), 1);
        EXPECT_EQ(result.valueHolder<int>("resultCodeExt").value(), -1);
        EXPECT_EQ(result.valueHolder<CStringUtf8>("text").value(),
                  CStringBundle::getGlobalText("error-message.request-timeout-expired"));
        EXPECT_EQ(queued[2 * i + 1]->type(), NTBusyEnd);
    }
    // Two failed requests lead to a single reconnect, since both belong to the same connection.
    EXPECT_EQ(reconnectLines(), reconnectsBefore + 1);
    // Only the second request is logged as denied because of another one; the first expired by its
    // own age.
    EXPECT_EQ(
        cdmtest::linesLogged("ClientDM.Dispatcher",
                             "Request denied because other request timeout has been occurred before", true),
        deniedBefore + 1);
    EXPECT_GE(cdmtest::linesLogged("ClientDM.Dispatcher", ", no messages received yet", true), 1u);
}

TEST_F(RequestTimeoutTest, ServerHeardFromRecentlyFailsOnlyTheExpiredRequest)
{
    const std::uint32_t expiring = sendRequest("GetTablesList");
    const std::int64_t timeoutMs = static_cast<std::int64_t>(dispatcher.timeoutSeconds()) * 1000;
    // With a time-out of 70 s the first request is 60000 ms old when the server is heard. After
    // the 10001 ms below it is 70001 ms old and expires, while the second request and the last
    // sign of life are both only 10001 ms old.
    clock.advance(timeoutMs - 10000);
    hearFromServer();
    const std::uint32_t fresh = sendRequest("GetTableState");
    takeNotifications();
    const std::size_t reconnectsBefore = reconnectLines();

    clock.advance(10001);
    dispatcher.checkRequests();
    const auto queued = takeNotifications();
    // Two notifications mean one failed request. A server heard from within the limit is taken to
    // be alive, so the younger request is spared.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->type(), NTRequestReply);
    EXPECT_EQ(queued[0]->message()->uintHolder("srcMsgId").value(), expiring);
    EXPECT_EQ(queued[1]->type(), NTBusyEnd);
    double seconds = 0;
    // Type 14 is GetTableState, the request registered after the server was heard.
    EXPECT_TRUE(dispatcher.isRequestPending(14, seconds));
    EXPECT_EQ(dispatcher.pendingCount(), 1u);
    // One slow answer is no reason to drop a connection that still delivers messages.
    EXPECT_EQ(reconnectLines(), reconnectsBefore);
    (void)fresh;
}

TEST_F(RequestTimeoutTest, PingExpiresAfterTheKeepAliveIntervalWhenShorter)
{
    struct Case
    {
        std::int32_t keepAlive;
        bool keepAliveIsLimit;
    };
    // With up to a quarter added, 30 stays within 37.5 and 38 within 47.5, both below the smallest
    // time-out of 65. 200 lies above the largest, 75, so the dispatcher's own time-out takes over.
    for (const Case c : {Case{30, true}, Case{38, true}, Case{200, false}})
    {
        SCOPED_TRACE(c.keepAlive);
        model.setKeepAliveInterval(c.keepAlive);
        // The interval set is jittered up to a quarter more; the ping's limit is the jittered one.
        const std::int64_t limitMs = c.keepAliveIsLimit
                                         ? model.keepAliveSeconds() * 1000LL
                                         : static_cast<std::int64_t>(dispatcher.timeoutSeconds()) * 1000;
        // Each round starts with a server that was just heard from, whatever the clock did in the
        // round before.
        hearFromServer();
        auto ping = make("ClientPing");
        dispatcher.registerRequest(server, *ping, nullptr);
        EXPECT_TRUE(dispatcher.isPingPending(&server));
        // A null server does not stand for any server: the answer is false although a ping is
        // pending.
        EXPECT_FALSE(dispatcher.isPingPending(nullptr));
        // Exactly at the limit the ping is still pending; one millisecond more ends it. This is
        // the same strict comparison as for other requests.
        clock.advance(limitMs);
        dispatcher.checkRequests();
        EXPECT_TRUE(dispatcher.isPingPending(&server));
        clock.advance(1);
        dispatcher.checkRequests();
        EXPECT_FALSE(dispatcher.isPingPending(&server));
        takeNotifications();
    }
    model.setKeepAliveInterval(CClientDataModel::kDefaultKeepAliveSeconds);
}

TEST_F(RequestTimeoutTest, LateAnswerAfterTheTimeOutOnlyRunsTheMessageHandler)
{
    dispatcher.registerMessageHandler(1, recordingHandler("Result handler"));
    dispatcher.registerResponseHandler(15, recordingResponse("reply"));
    const std::uint32_t id = sendRequest("GetTablesList");
    clock.advance(static_cast<std::int64_t>(dispatcher.timeoutSeconds()) * 1000 + 1);
    dispatcher.checkRequests();
    // The made-up Result goes to the response handler with code 1 but not to the Result message
    // handler, which sees only messages handed to dispatchMessage.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"reply code=1 requester"}));
    takeNotifications();

    // The real answer no longer finds its request. The message handler still runs, so it must not
    // assume that a Result has a request waiting.
    dispatcher.dispatchMessage(server, *resultFor(id, 0));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Result handler"}));
    EXPECT_TRUE(takeNotifications().empty());
}

TEST_F(RequestDispatcherTest, ClosedConnectionDropsItsRequestsWithBusyEndOnly)
{
    const CServerAddress address("127.0.0.1", 4999);
    CServerCB game(model, "game");
    game.assignAddress(address);
    // Both servers share the tag and both requests share the type, so only the port can tell which
    // request belongs to the closed connection.
    CServerCB elsewhere(model, "game");
    elsewhere.assignAddress(CServerAddress("127.0.0.1", 5000));
    auto lost = make("GetTablesList");
    auto kept = make("GetTablesList");
    model.gameDispatcher().registerRequest(game, *lost, &requesterTag);
    model.gameDispatcher().registerRequest(elsewhere, *kept, nullptr);
    takeNotifications();

    struct Case
    {
        CServerAddress address;
        std::int32_t state;
        std::size_t remaining;
    };
    const Case cases[] = {
        {CServerAddress(), 6, 2},  // an empty address fails nothing
        {address, 4, 2},           // connected: nothing to drop
        {address, 6, 1},           // closed: its request goes
    };
    // The steps work on the same two requests, so each expected count includes what earlier steps
    // removed.
    for (const Case& c : cases)
    {
        model.onConnectionState(c.address, c.state);
        EXPECT_EQ(model.gameDispatcher().pendingCount(), c.remaining);
    }
    const auto queued = takeNotifications();
    // One notification for the three calls: the dropped request gets its busy end but no reply, so
    // a requester cannot count on an answer for every request.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->type(), NTBusyEnd);
    EXPECT_EQ(queued[0]->requester(), &requesterTag);
    // The unknown id 12345 is ignored. The other request has to go here because the model's
    // dispatcher outlives the local server that the request refers to.
    model.gameDispatcher().removeRequests({kept->id(), 12345});
    EXPECT_FALSE(model.gameDispatcher().hasPendingRequests());
    takeNotifications();
}

TEST_F(RequestDispatcherTest, AddressResolverIsToldOnlyWhenTheServiceIsConfigured)
{
    // The first half depends on a configuration without this address, so that is checked before
    // the call.
    ASSERT_TRUE(model.miniConfig().httpEndpointUrl("AddressResolverURL").empty());
    model.notifyAddressResolver(1, "auth text");
    EXPECT_TRUE(takeNotifications().empty());

    // A small configuration is enough to switch the service on: the option's value becomes the
    // endpoint address. After loading, the same call queues a notification where it queued none
    // before.
    zad::base::xml::CXmlDocument document;
    document.parse(
        "<mini-config><custom-options>"
        "<option name=\"AddressResolverURL\" value=\"https://resolver.example/r\"/>"
        "</custom-options><rate-table/></mini-config>");
    model.miniConfig().load(document.root());
    ASSERT_FALSE(model.miniConfig().httpEndpointUrl("AddressResolverURL").empty());
    model.notifyAddressResolver(0, "game auth");
    const auto queued = takeNotifications();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->type(), NTAddressResolver);
    // The number and the text given to the call travel unchanged in the notification.
    EXPECT_EQ(queued[0]->intParam(), 0);
    EXPECT_EQ(queued[0]->tag(), CStringUtf8("game auth"));
}

// What the games and tournaments caches tell a dispatcher, scripted.
class ScriptedCaches : public IDispatcherCaches
{
public:
    bool sitDownView(std::uint32_t tableId, std::uint32_t playerEntryIdx, CSitDownView& out) override
    {
        // Recording each question lets a test see that the dispatcher did not ask at all, which an
        // answer alone could not show.
        asked.emplace_back(tableId, playerEntryIdx);
        out = view;
        // The return value repeats the view's own flag, so the two cannot disagree in a test.
        return view.gameKnown;
    }
    void confirmTournamentEntry(std::uint32_t tournamentId, std::uint32_t playerEntryIdx) override
    {
        confirmed.emplace_back(tournamentId, playerEntryIdx);
    }

    // The test fills in the view; the two lists below collect the calls, each as a pair of table
    // or tournament id and player entry index.
    CSitDownView view;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> confirmed;
};

TEST_F(RequestDispatcherTest, SuccessfulSitDownPostsTheSeatAndConfirmationsReachTheTournaments)
{
    CServerCB server(model, "game");
    CRequestDispatcher dispatcher(model);
    ScriptedCaches caches;
    dispatcher.setCaches(&caches);
    caches.view.tableId = 31;
    caches.view.gameKnown = true;
    caches.view.seat = 4;  // the previous view has no client seat: a new seat

    struct Case
    {
        const char* name;
        int resultCode;
        bool seated;
    };
    const Case cases[] = {{"refused", 2, false}, {"accepted", 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list is emptied for each case, so a question from one case cannot be mistaken for
        // one from the next.
        caches.asked.clear();
        auto sitDown = make("SitDown");
        GameRoom::setField(*sitDown, "tableId", "31");
        GameRoom::setField(*sitDown, "playerEntryIdx", "2");
        dispatcher.registerRequest(server, *sitDown, nullptr);
        takeNotifications();
        dispatcher.dispatchMessage(server, *resultFor(sitDown->id(), c.resultCode));
        const auto queued = takeNotifications();
        // A refused SitDown gives the reply and the busy end. An accepted one puts the seated
        // notification in front of those two.
        ASSERT_EQ(queued.size(), c.seated ? 3u : 2u);
        if (!c.seated)
        {
            // With a non-zero code the caches are not consulted, even though the scripted view
            // would report a seat.
            EXPECT_TRUE(caches.asked.empty());
            continue;
        }
        // Table 31 and entry 2 come from the stored request, since the Result built here names
        // only the request id and the code.
        EXPECT_EQ(caches.asked, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{31, 2}}));
        EXPECT_EQ(queued[0]->type(), NTSeated);
        EXPECT_EQ(queued[0]->objectId(), 31u);
        EXPECT_EQ(queued[0]->intParam(), 4);
        // The seat number comes from the view and the player entry index from the request.
        EXPECT_EQ(queued[0]->uintParam(), 2u);
        // The request was registered with a null requester, so the pointer here is set by the
        // dispatcher and is not the one passed in.
        EXPECT_NE(queued[0]->requester(), nullptr);
        EXPECT_EQ(queued[1]->type(), NTRequestReply);
        EXPECT_EQ(queued[2]->type(), NTBusyEnd);
    }

    auto confirm = make("TournamentConfirm");
    GameRoom::setField(*confirm, "tournamentId", "900");
    GameRoom::setField(*confirm, "playerEntryIdx", "1");
    dispatcher.registerRequest(server, *confirm, nullptr);
    // A Result with code 0 is enough to report the entry: tournament 900 and entry 1 are read back
    // from the stored request.
    dispatcher.dispatchMessage(server, *resultFor(confirm->id(), 0));
    EXPECT_EQ(caches.confirmed, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{900, 1}}));
    takeNotifications();
}

// The decision behind notification 51 after a successful SitDown.
TEST(SitDownDecisionTest, NewSeatFollowsThePreviousViewsAndTheEarlierGame)
{
    struct Case
    {
        const char* name;
        CSitDownView view;
        bool seated;
        bool newSeat;
    };
    // Seat 255 means that the client has no seat, and flag 0x80 marks a seat being left. The same
    // two rules apply to the current, the previous and the earlier view.
    auto view = [](std::uint8_t seat, std::uint32_t flags, std::uint8_t previousSeat,
                   std::uint32_t previousFlags, std::int64_t chips)
    {
        CSitDownView v;
        v.gameKnown = true;
        v.seat = seat;
        v.seatFlags = flags;
        v.previousSeat = previousSeat;
        v.previousSeatFlags = previousFlags;
        v.previousChips = chips;
        return v;
    };
    // A view left at its defaults has no known game, which alone rules out a seat.
    CSitDownView unknown;
    // Same seat before and after with no chips: the previous view cannot settle the matter, so the
    // earlier game decides. The next two views are copies that each change one field.
    CSitDownView earlierSeated = view(2, 0, 2, 0, 0);
    earlierSeated.hasEarlierGame = true;
    earlierSeated.earlierGameKnown = true;
    earlierSeated.earlierSeat = 2;
    CSitDownView earlierLeft = earlierSeated;
    earlierLeft.earlierSeatFlags = 0x80;
    CSitDownView earlierUnknown = earlierSeated;
    earlierUnknown.earlierGameKnown = false;
    // The rows follow the order of the decision. Without a known game and a seat that is not being
    // left, nothing is seated. A previous view with no seat, or with one being left, makes the
    // seat new. Chips in the previous view make it an old one. With no chips the earlier game
    // counts: the seat is old if the client still sits there or that game is unknown, and new if
    // there was none or its seat was left.
    const Case cases[] = {
        {"game unknown", unknown, false, false},
        {"no client seat", view(255, 0, 255, 0, 0), false, false},
        {"seat leaving", view(2, 0x80, 255, 0, 0), false, false},
        {"previous view without seat", view(2, 0, 255, 0, 0), true, true},
        {"previous seat leaving", view(2, 0, 2, 0x80, 100), true, true},
        {"previous seat with chips", view(2, 0, 2, 0, 100), true, false},
        {"no chips, no earlier game", view(2, 0, 2, 0, 0), true, true},
        {"no chips, earlier game seated", earlierSeated, true, false},
        {"no chips, earlier game left", earlierLeft, true, true},
        {"no chips, earlier game unknown", earlierUnknown, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSitDownDecision decision = decideSitDown(c.view);
        EXPECT_EQ(decision.seated, c.seated);
        EXPECT_EQ(decision.newSeat, c.newSeat);
    }
}

// The dispatchers wired into the model's worker, against a room lobby.
class DispatcherWorkerTest : public RequestDispatcherTest
{
protected:
    DispatcherWorkerTest() : room({RoomServerOptions{"lobby"}})
    {
        // The observer is called on the model's worker with the name of each handler about to be
        // noted. It drains the queue first, so notifications already queued are written down ahead
        // of the name.
        model.lobbyDispatcher().setHandlerObserver(
            [this](const char* name)
            {
                // What the queue held when the handler ran tells whether 9 came first.
                for (int type : notificationTypes()) record("N" + std::to_string(type));
                record(name);
            });
    }
    // The observer captures this fixture while the model belongs to the base class and lives
    // longer, so it is taken out before the members it uses are destroyed.
    ~DispatcherWorkerTest() override { model.lobbyDispatcher().setHandlerObserver({}); }

    void openLobby()
    {
        // The greeting's currency list is answered, so that a test starts with nothing pending.
        room.addRule(RoomRule::on("GetCurrencyList").withResult({0, -1, ""}));
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(waitFor([&] { return model.lobbyServer().isConnected(); }));
        model.lobbyServer().setOpened(true);
        model.lobbyServer().flushPending();
        // The connection's own ConnectionOpened has gone through its handler.
        ASSERT_TRUE(waitFor(
            [&]
            {
                // The list is searched under the lock and left in place; taking the events here
                // would throw away the entry if it arrived together with others.
                std::lock_guard<std::mutex> lock(eventsMutex);
                return std::find(events.begin(), events.end(), "onConnectionOpened") != events.end();
            }));
        ASSERT_TRUE(waitFor([&] { return !model.lobbyDispatcher().hasPendingRequests(); }));
        // Both lists are cleared only after the waits above. Cleared earlier, a late greeting
        // event would turn up in the test's own recording.
        takeEvents();
        takeNotifications();
    }

    static bool waitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // The condition is only polled, since the model's worker moves the connection by
            // itself. A condition may run many times, so it must stand being repeated.
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    GameRoom room;
};

TEST_F(DispatcherWorkerTest, ReplyIsAnnouncedThenHandledThenCompleted)
{
    // The room needs its answer before the request is sent, so the rule is added before the lobby
    // is even opened.
    room.addRule(RoomRule::on("ChangePassword").withResult({0, -1, ""}));
    openLobby();
    takeNotifications();
    takeEvents();
    auto request = make("ChangePassword");
    // Registration comes before sending: the worker could otherwise receive the Result before the
    // dispatcher knows the request, and it would then be treated as an answer to nothing.
    model.lobbyDispatcher().registerRequest(model.lobbyServer(), *request, nullptr);
    model.lobbyServer().send(std::move(request));
    ASSERT_TRUE(waitFor([&] { return !model.lobbyDispatcher().hasPendingRequests(); }));
    const std::vector<std::string> seen = takeEvents();
    // N11 is the busy begin queued by the registration and N9 the reply announcement; both were
    // queued before the first handler ran. The lobby's Result handler then comes before the one
    // for the request type. The busy end is absent because it is queued after the last handler.
    const std::vector<std::string> expected = {"N11", "N9", "onLobbyResult", "onChangePasswordReply"};
    EXPECT_EQ(seen, expected);
}

TEST_F(DispatcherWorkerTest, NonResultAnswerKeepsSitDownPendingUntilTheResult)
{
    const std::string other = nonResultWithSource();
    // The rule keeps its own copy of the type name and takes the id from the SitDown that arrived,
    // so the answer points at the pending request.
    room.addRule(RoomRule::on("SitDown").withReplies(
        [other](const RoomMessage& sitDown)
        {
            std::vector<std::unique_ptr<CMessage>> replies;
            auto reply = GameRoom::create(other);
            GameRoom::setField(*reply, "srcMsgId", std::to_string(sitDown.id));
            replies.push_back(std::move(reply));
            return replies;
        }));
    openLobby();
    auto sitDown = make("SitDown");
    // The id is read now because the message is moved away by the send below and is needed again
    // for the final Result.
    const std::uint32_t id = sitDown->id();
    model.lobbyDispatcher().registerRequest(model.lobbyServer(), *sitDown, nullptr);
    model.lobbyServer().send(std::move(sitDown));
    ASSERT_TRUE(room.waitFor("lobby", "SitDown", {}, 5000));
    // Arrival in the room does not mean that the answer was handled. The reply notification does,
    // and each poll drains the queue until it appears.
    ASSERT_TRUE(waitFor(
        [&]
        {
            for (const auto& notification : takeNotifications())
                if (notification->type() == NTRequestReply)
                    return true;
            return false;
        }));
    double seconds = 0;
    // The answer has been announced by now, so a request still pending here is kept by the rule
    // for SitDown and not by a slow worker.
    EXPECT_TRUE(model.lobbyDispatcher().isRequestPending(11, seconds));

    room.push("lobby", resultFor(id, 0));
    EXPECT_TRUE(waitFor([&] { return !model.lobbyDispatcher().hasPendingRequests(); }));
}

TEST_F(DispatcherWorkerTest, KeepAlivePingsASilentLobbyOnceAndFailsItAfterTheInterval)
{
    // Leaving the ping without an answer is what lets it reach its time-out later in the test.
    room.addRule(RoomRule::on("ClientPing").never());
    model.setKeepAliveInterval(30);
    openLobby();
    // The greeting's answer was heard: the lobby falls silent for the interval first.
    clock.advance(model.keepAliveSeconds() * 1000LL + 1);
    // Keep-alive is switched on only after the clock has moved, so the first pass that looks at
    // the lobby already finds it silent for longer than the interval.
    model.setKeepAliveEnabled(true);
    ASSERT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000));
    // Pending: no second ping however many passes run.
    EXPECT_EQ(room.expectNone("lobby", "ClientPing", {}, 300), "");
    ASSERT_TRUE(waitFor([&] { return model.lobbyDispatcher().isPingPending(&model.lobbyServer()); }));

    // The line is matched by the ping's message type, 277, and counted beforehand because the log
    // is shared with other tests.
    const std::size_t timeouts =
        cdmtest::linesLogged("ClientDM.Dispatcher", "Request timeout MSG[t=277;", true);
    // An interval of 30, at most 37.5 with the added part, is shorter than the smallest time-out
    // of 65, so it is the ping's limit. One millisecond past it the worker's next pass fails the
    // ping.
    clock.advance(model.keepAliveSeconds() * 1000LL + 1);
    EXPECT_TRUE(waitFor(
        [&] {
            return cdmtest::linesLogged("ClientDM.Dispatcher", "Request timeout MSG[t=277;", true) ==
                   timeouts + 1;
        }));
    model.setKeepAliveEnabled(false);
    model.setKeepAliveInterval(CClientDataModel::kDefaultKeepAliveSeconds);
}

TEST_F(DispatcherWorkerTest, AnsweredPingIsNotRepeatedUntilTheLobbyFallsSilent)
{
    model.setKeepAliveInterval(30);
    openLobby();
    // The greeting's answer was heard: the lobby falls silent for the interval first.
    clock.advance(model.keepAliveSeconds() * 1000LL + 1);
    model.setKeepAliveEnabled(true);
    // Silent: pinged on the next pass; the room answers with a Result 0.
    ASSERT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000));
    // The answer completes the ping and also counts as a sign of life, so the silence is measured
    // afresh from here.
    ASSERT_TRUE(waitFor([&] { return !model.lobbyDispatcher().isPingPending(&model.lobbyServer()); }));
    // These 200 ms are real time. The hand-moved clock stands still, so no new silence builds up
    // however often the worker looks.
    EXPECT_EQ(room.expectNone("lobby", "ClientPing", {}, 200), "");
    // Exactly one interval is enough for the next ping, without the extra millisecond that a
    // time-out needs.
    clock.advance(model.keepAliveSeconds() * 1000LL);
    EXPECT_TRUE(room.waitFor("lobby", "ClientPing", {}, 5000));
    model.setKeepAliveEnabled(false);
    model.setKeepAliveInterval(CClientDataModel::kDefaultKeepAliveSeconds);
}

}  // namespace
}  // namespace Poker::cdm::zad_request_dispatcher_test
