/*
 * Checks how CNotificationSink sorts a notification and which calls it makes on its target window
 * and on the application's host. A test builds a notification, usually a reply with a result code,
 * tag and requester, and deliver() carries it through the model's queue, one pump pass and the
 * posted GUI events, all on the test's thread. Target and RecordingHost write down each call as
 * text, and tests compare those lists exactly, order included. The target's mask decides which
 * predicates and handlers are left to it; the sink uses its own for the rest. Configuration,
 * strings, logging and the installed host belong to the whole process, so the fixture sets them up
 * and puts them back.
 */
#include "services/notification_sink.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QMessageBox>
#include <QObject>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "scl/widget_form.h"
#include "scl/window.h"
#include "services/notification_sink_host.h"
#include "tests/support/captured_reports.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_notification_sink_test
{

namespace
{

using Poker::CMessageFactory;
using Poker::cc::CNotificationSink;
using Poker::cc::CNotificationSinkBase;
using Poker::cc::INotificationSinkHost;
using Poker::cc::IQueuedNotificationSink;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;
using Calls = std::vector<std::string>;

QCoreApplication& application()
{
    return zad::test::application();
}

namespace logging = zad::base::logging;

// Appender type "notification_sink_buffer" (this file's own name: the logging manager's types are
// the whole process's): a buffer appender whose text the test reads.
logging::CBufferAppender* g_buffer = nullptr;

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        // The caller gets ownership; g_buffer borrows the pointer and is replaced when a new
        // configuration creates another appender.
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

// What the sink's category logged since the fixture began; the buffer hands its text over once.
std::string g_logged;

// Every line of the sink's category goes to the buffer while a test runs: what other tests of the
// process configured, or left configured, does not change what these tests read.
void captureSinkLines()
{
    // The factory is registered on the first call in the process only. The configuration below is
    // applied for each test, since other tests may have replaced it.
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("notification_sink_buffer",
                                                             std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='main' level='info'><appender name='main' type='console'/>"
                               "<appender name='b' type='notification_sink_buffer'/>"
                               "<logger prefix='CC.NotificationSinkBase' appenders='b' level='debug'/></logging>"));
    logging::CLoggingManager::instance().configure(document.root());
    // Text collected by an earlier test is dropped here, so that counts start from this test's
    // configuration.
    g_logged.clear();
}

// Lines of the category with exactly this text; tests compare counts before and after. A logger
// first made after the fixture's configuration waits in the start-up buffer for the next one.
std::size_t linesLogged(const std::string& text)
{
    // take() empties the buffer, so its text is added to g_logged; otherwise a second count in the
    // same test would miss the lines already read by the first.
    if (g_buffer != nullptr)
        g_logged += g_buffer->take().c_str();
    const std::string all = g_logged + logging::CLoggingManager::instance().startupText().c_str();
    // The category in front and the newline behind make the text match as a whole: a search for
    // "Table is full 1" does not count a line ending in "Table is full 11".
    const std::string needle = "[CC.NotificationSinkBase] " + text + "\n";
    std::size_t count = 0;
    for (std::size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
        ++count;
    return count;
}

// The application manager's side, recorded.
class RecordingHost : public INotificationSinkHost
{
public:
    // The host's calls become short strings in one list, so a test checks kind, text, caption and
    // order with a single comparison. The requesting sink and the last flag of the box calls are
    // not recorded.
    void setBusyCursor(IQueuedNotificationSink*, bool on) override { calls.push_back(on ? "busy on" : "busy off"); }
    void showInformationBox(const CStringUtf8& text, const CStringUtf8& caption, bool) override
    {
        calls.push_back(std::string("info ") + text.c_str() + "|" + caption.c_str());
    }
    void showErrorMessageBox(const CStringUtf8& text, const CStringUtf8& caption, bool) override
    {
        calls.push_back(std::string("error ") + text.c_str() + "|" + caption.c_str());
    }
    void reportAnalyticsException(const CStringUtf8& text, bool fatal) override
    {
        // The suffix appears only for a fatal report, so an expected "analytics Wait" also states
        // that the report was not fatal.
        calls.push_back(std::string("analytics ") + text.c_str() + (fatal ? " fatal" : ""));
    }
    Calls calls;
};

// A target that records the operations the sink calls on it; `hook` runs inside every call.
class Target : public IQueuedNotificationSink
{
public:
    // One bit per optional operation. An operation whose bit is missing is not asked of the
    // target: the sink answers or handles it itself. General notifications and the pending-action
    // calls come without a bit.
    std::uint32_t mask = 0;
    bool pendingAction = false;
    // The answer of isRequestFailed(). It has an effect only while kIsRequestFailed is in the
    // mask, because the sink does not ask otherwise.
    bool failEverything = false;
    Calls calls;
    std::function<void(const std::string&)> hook;

    // Recorded as "general". It closes the list of an ordinary dispatch, so its absence shows that
    // a dispatch ended early or that the sink kept the notification to itself.
    void handleNotification(const CNotification&) override { record("general"); }
    std::uint32_t getHandledMask() const override { return mask; }
    bool isRequestFailed(const CNotification&) override { return failEverything; }
    void onRequestFailed(const CNotification&) override { record("onRequestFailed"); }
    void onLoginFailed(const CNotification&) override { record("onLoginFailed"); }
    void onLoginFailedActivationRequired(const CNotification&) override { record("onActivationRequired"); }
    void onLoginFailedTfaRequired(const CNotification&) override { record("onTfaRequired"); }
    void onLoginFailedPasswordResetRequired(const CNotification&) override { record("onPasswordResetRequired"); }
    void onLoginFailedPasswordValidityExpired(const CNotification&) override { record("onPasswordExpired"); }
    void onLoginFailedRegistrationRequired(const CNotification&) override { record("onRegistrationRequired"); }
    void onAuthorizationRequired(const CNotification&) override { record("onAuthorizationRequired"); }
    void onRequestPending(const CNotification&) override { record("onRequestPending"); }
    void setRequestsPending(bool pending) override { record(pending ? "requestsPending 1" : "requestsPending 0"); }
    void showServerError(const CNotification&) override { record("showServerError"); }
    void onSessionLost() override { record("onSessionLost"); }
    bool hasPendingAction() override { return pendingAction; }
    void runPendingAction() override { record("runPendingAction"); }
    void dropPendingAction() override { record("dropPendingAction"); }

    // Hands over the calls and leaves the list empty, so each check covers just what happened
    // since the previous one.
    Calls take()
    {
        Calls taken;
        taken.swap(calls);
        return taken;
    }

private:
    void record(const std::string& call)
    {
        // The call is written down before the hook runs, because a hook may destroy the sink or
        // the window and the record must show the call that did so.
        calls.push_back(call);
        if (hook)
            hook(call);
    }
};

// Handler bits only. The predicates stay with the sink, and kShowServerError and
// kSetRequestsPending are left out, so lists expected with this mask hold no "showServerError" or
// "requestsPending" entries; tests that want those add the bits.
constexpr std::uint32_t kAllHandlers =
    IQueuedNotificationSink::kOnRequestFailed | IQueuedNotificationSink::kOnLoginFailed |
    IQueuedNotificationSink::kOnLoginFailedActivationRequired | IQueuedNotificationSink::kOnLoginFailedTfaRequired |
    IQueuedNotificationSink::kOnLoginFailedPasswordResetRequired |
    IQueuedNotificationSink::kOnLoginFailedPasswordValidityExpired |
    IQueuedNotificationSink::kOnLoginFailedRegistrationRequired | IQueuedNotificationSink::kOnAuthorizationRequired |
    IQueuedNotificationSink::kOnRequestPending;

// A dialog-like target: a control-library window bound to a Qt object.
class WindowTarget : public Target, public Poker::scl::IWindow
{
public:
    // The tie to the QObject is what the window test needs: destroying that object stands for the
    // window's end, while this C++ object and its recorded calls stay readable.
    explicit WindowTarget(QObject* object) : IWindow(object, false) {}

    // This and the following overrides exist to make the class concrete. They return fixed answers
    // and change nothing, so a test must not expect geometry, focus or visibility set on this
    // window to be kept.
    void getText(CStringUtf8& out) const override { out = CStringUtf8(); }
    void setText(const CStringUtf8&) override {}
    bool isAltState() const override { return false; }
    bool isHovered() const override { return false; }
    Poker::scl::CPosition clientRect() const override { return Poker::scl::CPosition(); }
    Poker::scl::CPosition windowRect() const override { return Poker::scl::CPosition(); }
    void setWindowRect(const Poker::scl::CPosition&) override {}
    void setMinimumSize(const Poker::scl::CSize&) override {}
    Poker::scl::WindowKind kind() const override { return Poker::scl::WindowKindWidgets; }
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}
    bool hasFocus() const override { return false; }
    bool isTabStop() const override { return false; }
    void setTabStop(bool) override {}
    void setFocus() override {}
    bool isTopLevel() const override { return true; }
    IWindow* parentWindow(bool) const override { return nullptr; }
    void setParentWindow(IWindow*) override {}
    QCursor cursor() const override { return QCursor(); }
    void setCursor(const QCursor&) override {}
    void unsetCursor() override {}
    bool isVisible() const override { return true; }
    bool isHidden() const override { return false; }
    bool isModal() const override { return false; }
    bool isActiveWindow() const override { return false; }
    bool isFullScreen() const override { return false; }
    Poker::scl::CPosition nativeFrameRect() const override { return Poker::scl::CPosition(); }
    Poker::scl::CPoint mapFromGlobal(const Poker::scl::CPoint& point) const override { return point; }
    Poker::scl::CPoint mapToGlobal(const Poker::scl::CPoint& point) const override { return point; }
    CStringUtf8 styleSheet() const override { return CStringUtf8(); }
    bool isAncestorOf(const IWindow*) const override { return false; }
    bool close() override { return true; }
    void update() override {}
    void lockUpdates(bool) override {}
    bool grab(Poker::scl::CImage&, const Poker::scl::CPoint&) override { return false; }
    void setWindowModality(bool, bool) override {}
    void invalidate() override {}
    Poker::scl::CSize minimumSize() const override { return Poker::scl::CSize(); }
    void showWindow(bool) override {}
    void applyFont(const QFont&) override {}
    void applyText() override {}
    void applyTextColor() override {}
    void refresh() override {}
    void lower() override {}
    void raise() override {}
    void stackUnder(IWindow*) override {}
    using IWindow::setMinimumSize;
};

// A form target: its failures show in a box of its own.
class FormTarget : public Target, public Poker::scl::CWidgetForm
{
};

// Whom a reply names as its requester. The first three count as the sink's own requests, Other is
// a valid address that belongs to neither sink nor target, and None is null.
enum class Requester
{
    Target,
    SinkInterface,
    SinkObject,
    Other,
    None,
};

class NotificationSinkTest : public ::testing::Test
{
protected:
    NotificationSinkTest()
    {
        // The order matters: the application comes before any Qt object, configuration and logging
        // are reset before the sink can read or write them, and the host is installed before the
        // sink that reports to it.
        application();
        resetConfiguration();
        captureSinkLines();
        model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get(), false);
        pump->release();
        // The test runs the worker's side itself.
        model->setExternalWorker(nullptr);
        INotificationSinkHost::install(&host);
        // The last argument turns on the counting of busy notifications; the busy test builds a
        // second sink with false to compare.
        sink = std::make_unique<CNotificationSink>(model.get(), pump.get(), true);
        sink->setSink(&target);
    }
    ~NotificationSinkTest() override
    {
        // The sink goes first, as it holds pointers to both pump and model. The host is a member
        // of this fixture, so it is uninstalled before it is destroyed, and the pump goes before
        // the model it was built on.
        sink.reset();
        INotificationSinkHost::install(nullptr);
        pump.reset();
        model.reset();
        QCoreApplication::processEvents();
        resetConfiguration();
        logging::CLoggingManager::instance().setDefaults();
    }

    // The configuration's switches off and the global strings empty, so that texts show their keys,
    // whatever an earlier test of the process left there.
    static void resetConfiguration()
    {
        Poker::common::CPokerConfiguration::instance()->setPhoneNumberLogonPrefix(QString());
        Poker::common::CPokerConfiguration::instance()->setUseGoogleAnalytics(false);
        auto& holder = ::CStringBundle::globalInstance();
        // The global bundle is shared by the whole process, so it is cleared under its own lock,
        // held to the end of the function. With no strings a caption shows as its key, such as
        // "common-string.server".
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }

    void* requester(Requester who)
    {
        switch (who)
        {
            case Requester::Target:
                // Requesters are compared as bare addresses. With several base classes the same
                // object can have a different address for each base, so the cast to the right base
                // has to come before the conversion to void*.
                return static_cast<IQueuedNotificationSink*>(&target);
            case Requester::SinkInterface:
                return static_cast<IQueuedNotificationSink*>(sink.get());
            case Requester::SinkObject:
                return static_cast<QObject*>(sink.get());
            case Requester::Other:
                return &host;
            case Requester::None:
                break;
        }
        return nullptr;
    }

    // A reply carrying a Result (or another message type, or none).
    std::unique_ptr<CNotification> reply(std::int32_t code, const char* tag = "lobby", Requester who = Requester::Target,
                                         std::uint32_t requestType = 0, const char* text = "Refused",
                                         std::uint32_t messageType = 1)
    {
        return replyTo(requester(who), code, tag, requestType, text, messageType);
    }
    static std::unique_ptr<CNotification> replyTo(void* who, std::int32_t code, const char* tag,
                                                  std::uint32_t requestType = 0, const char* text = "Refused",
                                                  std::uint32_t messageType = 1,
                                                  std::int32_t type = Poker::cdm::NTRequestReply)
    {
        // Builds the notification from its parts. Message type 1 is a Result and gets the code and
        // text; 0 attaches no message; another type is attached without them, so with type 9 the
        // code given is ignored.
        auto notification = std::make_unique<CNotification>(type, who);
        notification->setTag(tag);
        if (messageType != 0)
        {
            auto message = CMessageFactory::instance().createMessage(nullptr, messageType);
            if (messageType == 1)
            {
                message->valueHolder<int>("resultCode").setValue(code);
                message->valueHolder<CStringUtf8>("text").setValue(text);
            }
            notification->setMessage(std::move(message));
        }
        // Request type 0 attaches no request. Otherwise an empty message of that type stands for
        // the request being answered, enough for rules that look at its type.
        if (requestType != 0)
            notification->setRequest(CMessageFactory::instance().createMessage(nullptr, requestType));
        return notification;
    }

    // Queued for the sink by the worker's side, then dispatched on this (the GUI) thread, with
    // the zero-delay calls that the dispatch scheduled.
    void deliver(std::unique_ptr<CNotification> notification)
    {
        model->notifications().push(std::move(notification));
        // One worker pass on the test's own thread moves the notification to the sink's queue and
        // posts the call, so the result does not depend on the timing of a second thread.
        pump->work();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    RecordingHost host;
    Target target;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::unique_ptr<CNotificationSink> sink;
};

TEST_F(NotificationSinkTest, RepliesReachTheHandlerOfTheFirstMatchingPredicate)
{
    // One reply per row. code, tag, who and requestType describe the reply, phonePrefix is the
    // configured logon prefix while it is dispatched, and expected is the complete list of calls
    // on the target.
    struct Case
    {
        std::int32_t code;
        const char* tag;
        Requester who;
        std::uint32_t requestType;
        const char* phonePrefix;
        Calls expected;
    };
    // A reply that matches no predicate is not lost: it still reaches the general handler.
    const Calls none{"general"};
    // Neighbouring rows change one input to show what a match needs. Code 3 with tag "lobby" is a
    // failed login, but not with tag "game" or with prefix "+44". Code 1 is a failed request, but
    // not for requests 163 and 191 or a foreign requester. Code 8 matches with either tag, prefix
    // or not.
    const Case cases[] = {
        {1, "game", Requester::Target, 0, "", {"onRequestFailed", "general"}},
        {1, "game", Requester::Target, 11, "", {"onRequestFailed", "general"}},
        {1, "game", Requester::Target, 163, "", none},  // UnreserveSeat
        {1, "game", Requester::Target, 191, "", none},  // TableSitDownBuyInRangeRequest
        {1, "game", Requester::SinkInterface, 0, "", {"onRequestFailed", "general"}},
        {1, "game", Requester::SinkObject, 0, "", {"onRequestFailed", "general"}},
        {1, "game", Requester::Other, 0, "", none},
        {1, "game", Requester::None, 0, "", none},
        {3, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onLoginFailed", "general"}},
        {11, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onLoginFailed", "general"}},
        {3, "lobby", Requester::Target, 0, "+44", none},
        {11, "lobby", Requester::Target, 0, "+44", none},
        {3, "game", Requester::Target, 0, "", none},
        {7, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onActivationRequired", "general"}},
        {7, "game", Requester::Target, 0, "", none},
        {10, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onTfaRequired", "general"}},
        {14, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onPasswordResetRequired", "general"}},
        {15, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onPasswordExpired", "general"}},
        {16, "lobby", Requester::Target, 0, "", {"dropPendingAction", "onRegistrationRequired", "general"}},
        {16, "lobby", Requester::Other, 0, "", none},
        {4, "lobby", Requester::Target, 0, "", {"onAuthorizationRequired", "general"}},
        {4, "game", Requester::Target, 0, "", none},
        {4, "lobby", Requester::Target, 5, "", none},  // the answer to a Logout: logged out
        {4, "lobby", Requester::Target, 9, "", {"onAuthorizationRequired", "general"}},
        {8, "game", Requester::Target, 0, "", {"onRequestPending", "general"}},
        {8, "lobby", Requester::Target, 0, "+44", {"onRequestPending", "general"}},
        {0, "lobby", Requester::Target, 0, "", none},
        {2, "lobby", Requester::Target, 0, "", none},
    };
    target.mask = kAllHandlers;
    // With an action pending, the rows show which failures drop it: the login failures do so
    // before their handler runs, while codes 1, 4 and 8 leave it alone.
    target.pendingAction = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " tag " << c.tag << " requester "
                                        << static_cast<int>(c.who) << " request " << c.requestType << " prefix '"
                                        << c.phonePrefix << "'");
        Poker::common::CPokerConfiguration::instance()->setPhoneNumberLogonPrefix(QString(c.phonePrefix));
        // Code 4 is handled once per login. Without clearing the flag, the second row that expects
        // onAuthorizationRequired would see only "general".
        model->sessionFlags().clearAuthorizationHandled();
        deliver(reply(c.code, c.tag, c.who, c.requestType));
        EXPECT_EQ(target.take(), c.expected);
    }
}

TEST_F(NotificationSinkTest, RepliesWithoutAResultOrWithoutItsFieldsMatchNothing)
{
    // All handlers are announced, so a list with only "general" means that no predicate matched,
    // not that a handler was missing from the mask.
    target.mask = kAllHandlers;
    deliver(reply(1, "game", Requester::Target, 0, "", 0));    // no message
    EXPECT_EQ(target.take(), Calls({"general"}));
    deliver(reply(1, "game", Requester::Target, 0, "", 9));    // a SelectTable
    EXPECT_EQ(target.take(), Calls({"general"}));
    // A notification other than a reply, even with a failed Result, is no reply.
    deliver(replyTo(requester(Requester::Target), 1, "game", 0, "Refused", 1, Poker::cdm::NTMessageReceived));
    EXPECT_EQ(target.take(), Calls({"general"}));
}

TEST_F(NotificationSinkTest, TargetPredicatesAnsweredOnlyWhenAnnouncedAndAnUnansweredExpiryBitTakesNothing)
{
    // Announcing the expired-password predicate without answering it must leave a plain failure
    // to the failure handler.
    target.mask = kAllHandlers | IQueuedNotificationSink::kIsLoginFailedPasswordValidityExpired;
    deliver(reply(1, "lobby"));
    EXPECT_EQ(target.take(), Calls({"onRequestFailed", "general"}));
    deliver(reply(0, "lobby"));
    EXPECT_EQ(target.take(), Calls({"general"})) << "a success is no expired password";
    // The target announces the predicate but does not override it, so the inherited answer is used
    // and code 15 is not taken as an expired password. Without that bit the sink's own predicate
    // accepts the same code, as the table test shows.
    deliver(reply(15, "lobby"));
    EXPECT_EQ(target.take(), Calls({"general"})) << "the target's own predicate says no";

    // A target that claims every reply as a failure, once it announces its predicate.
    target.failEverything = true;
    // failEverything is already set, but the bit is not, so the target is not asked and the
    // success with code 0 passes as general. Once the bit is added, the same reply goes to
    // onRequestFailed.
    deliver(reply(0, "game"));
    EXPECT_EQ(target.take(), Calls({"general"}));
    target.mask |= IQueuedNotificationSink::kIsRequestFailed;
    deliver(reply(0, "game"));
    EXPECT_EQ(target.take(), Calls({"onRequestFailed", "general"}));
}

TEST_F(NotificationSinkTest, AuthorizationRequiredReachesTheHandlerOncePerLogin)
{
    target.mask = kAllHandlers;
    deliver(reply(4));
    // Both replies arrive before the calls are read: the first gives the handler and the general
    // call, the second only the general one. Clearing the flag below arms the handler again.
    deliver(reply(4));
    EXPECT_EQ(target.take(), Calls({"onAuthorizationRequired", "general", "general"}));
    model->sessionFlags().clearAuthorizationHandled();
    deliver(reply(4));
    EXPECT_EQ(target.take(), Calls({"onAuthorizationRequired", "general"}));
}

TEST_F(NotificationSinkTest, BusyNotificationsOfOwnRequestsCountAndSwitchTheCursor)
{
    const auto busy = [&](std::int32_t type, Requester who) {
        deliver(std::make_unique<CNotification>(type, requester(who)));
    };
    busy(Poker::cdm::NTBusyBegin, Requester::Target);
    busy(Poker::cdm::NTBusyBegin, Requester::SinkObject);
    // Requests made through the target and through the sink object add up to 2. The foreign end
    // and begin that follow change nothing, and two ends of its own bring the count back to 0.
    EXPECT_EQ(sink->busyCount(), 2);
    busy(Poker::cdm::NTBusyEnd, Requester::Other);
    busy(Poker::cdm::NTBusyBegin, Requester::Other);
    EXPECT_EQ(sink->busyCount(), 2);
    busy(Poker::cdm::NTBusyEnd, Requester::Target);
    busy(Poker::cdm::NTBusyEnd, Requester::Target);
    // The cursor changes only at the edges, from 0 to 1 and from 1 to 0. The second begin and the
    // first of the two ends cause no call.
    EXPECT_EQ(host.calls, Calls({"busy on", "busy off"}));
    EXPECT_EQ(sink->busyCount(), 0);
    busy(Poker::cdm::NTBusyEnd, Requester::Target);
    EXPECT_EQ(sink->busyCount(), 0) << "an extra end keeps the count at 0";
    // Shows that the extra end left no debt: the count goes from 0 to 1 and the cursor is switched
    // on. A count of -1 would only have come back to 0.
    busy(Poker::cdm::NTBusyBegin, Requester::Target);
    EXPECT_EQ(sink->busyCount(), 1);
    EXPECT_EQ(host.calls.back(), "busy on");
    EXPECT_TRUE(target.take().empty()) << "busy notifications end at the sink";

    // A sink that does not track busy changes nothing.
    host.calls.clear();
    CNotificationSink quiet(model.get(), pump.get(), false);
    Target other;
    quiet.setSink(&other);
    // The fixture's sink listens on the same pump, but the requester is the other target, so it
    // does not count this either. An empty host list therefore speaks for both sinks.
    deliver(std::make_unique<CNotification>(Poker::cdm::NTBusyBegin, static_cast<IQueuedNotificationSink*>(&other)));
    EXPECT_EQ(quiet.busyCount(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(NotificationSinkTest, ServerErrorIsLoggedReportedAndShownUnlessTheTableOrClubListsShowIt)
{
    struct Case
    {
        std::uint32_t requestType;
        bool shown;
    };
    // For these request types the box is suppressed, except for 0 and 9. The log line, the report
    // and lastErrorText() are expected in each row, so only the last column differs.
    const Case cases[] = {{0, true},    {9, true},    {11, false}, {14, false},
                          {161, false}, {508, false}, {560, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requestType);
        zad::test::CapturedReports reports;
        host.calls.clear();
        // The request type makes the text unique per row, so the line count before and after
        // concerns this row's failure alone.
        const std::string text = "Table is full " + std::to_string(c.requestType);
        const std::size_t before = linesLogged("common-string.server: " + text);
        // The mask is 0 here, so the sink's own failure handler runs, and its box goes to the
        // host.
        deliver(reply(1, "game", Requester::Target, c.requestType, text.c_str()));
        EXPECT_EQ(linesLogged("common-string.server: " + text), before + 1);
        // The capture is made anew for each row, so exactly one event must come from this reply.
        const auto events = reports.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].get("message")->asString(), "Server error");
        EXPECT_EQ(events[0].get("level")->asString(), "error");
        ASSERT_NE(events[0].get("extra"), nullptr);
        ASSERT_NE(events[0].get("extra")->get("Error message"), nullptr);
        EXPECT_EQ(events[0].get("extra")->get("Error message")->asString(), text);
        EXPECT_EQ(host.calls, c.shown ? Calls({"error " + text + "|common-string.server"}) : Calls());
        EXPECT_EQ(sink->lastErrorText(), CStringUtf8(text.c_str()));
    }
}

TEST_F(NotificationSinkTest, TimeOutTextIsNeverShownAndTwoQuickFailuresShowTheNewer)
{
    zad::test::CapturedReports reports;
    deliver(reply(1, "game", Requester::Target, 0, "error-message.request-timeout-expired"));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(reports.events().size(), 1u) << "still reported";

    // Both failures are queued before the GUI thread runs. The box is shown by a later call and
    // not inside the handler, so one box appears, with the text of the second failure.
    model->notifications().push(reply(1, "game", Requester::Target, 0, "first"));
    model->notifications().push(reply(1, "game", Requester::Target, 0, "second"));
    pump->work();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(host.calls, Calls({"error second|common-string.server"}));
}

TEST_F(NotificationSinkTest, PendingReplyGoesToTheManagersInformationBoxAndFailuresToAnalytics)
{
    // The fixture switches analytics off, so it has to be turned on after the constructor has run.
    Poker::common::CPokerConfiguration::instance()->setUseGoogleAnalytics(true);
    deliver(reply(8, "game", Requester::Target, 0, "Wait"));
    EXPECT_EQ(host.calls, Calls({"info Wait|common-string.server", "analytics Wait"}));
    host.calls.clear();
    // Request type 14 is one of those whose box is suppressed. The analytics report is independent
    // of the box and is still made.
    deliver(reply(1, "game", Requester::Target, 14, "Gone"));
    EXPECT_EQ(host.calls, Calls({"analytics Gone"}));

    // A target that shows errors itself gets both.
    host.calls.clear();
    // Throws away the general calls of the two replies above, so that the next comparison starts
    // empty.
    target.take();
    // No handler bit is set, so the sink's own handlers still run for codes 8 and 1, but both pass
    // the display to the target. The host then gets only the analytics calls.
    target.mask = IQueuedNotificationSink::kShowServerError;
    deliver(reply(8, "game", Requester::Target, 0, "Wait"));
    deliver(reply(1, "game", Requester::Target, 0, "Gone"));
    EXPECT_EQ(target.take(), Calls({"showServerError", "general", "showServerError", "general"}));
    EXPECT_EQ(host.calls, Calls({"analytics Wait", "analytics Gone"}));
}

TEST_F(NotificationSinkTest, ADetachedSinkReceivesNothingOfWhatWasQueued)
{
    const std::string warning = "CNotificationSinkBase::handleCdmNotification() called with detached sink, ignored.";
    const std::size_t before = linesLogged(warning);
    for (int i = 0; i < 3; ++i)
        model->notifications().push(std::make_unique<CNotification>(Poker::cdm::NTTableChanged));
    // The pass posts three calls, and the sink is detached before the GUI thread runs them. This
    // is the state a window leaves when it closes with notifications still under way.
    pump->work();
    sink->detachSink();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(target.take().empty());
    // Detaching took the calls queued for it away too: none reaches the detached sink.
    EXPECT_EQ(linesLogged(warning), before);
    EXPECT_FALSE(sink->isAttached());

    // Attached again, it gets what comes from then on.
    sink->setSink(&target);
    // Nothing from the three earlier notifications comes back after attaching again: one new
    // notification gives exactly one general call.
    deliver(std::make_unique<CNotification>(Poker::cdm::NTTableChanged));
    EXPECT_EQ(target.take(), Calls({"general"}));
}

TEST_F(NotificationSinkTest, ASinkDestroyedWithQueuedCallsAndATargetThatDestroysItsSinkAreSafe)
{
    for (int i = 0; i < 2; ++i)
        model->notifications().push(reply(1, "game"));
    pump->work();
    // Set after the worker pass, yet it counts for both replies: the mask is read when the GUI
    // thread dispatches, not when the pump queues.
    target.mask = kAllHandlers;
    // The dialog closes inside its failure handler, destroying its sink.
    target.hook = [&](const std::string& call) {
        // The sink is destroyed inside its own dispatch. After the hook returns it must not go on
        // to the general call, and the second queued reply must not be dispatched, so a single
        // entry is expected.
        if (call == "onRequestFailed")
            sink.reset();
    };
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(target.take(), Calls({"onRequestFailed"}));
    deliver(reply(1, "game"));
    EXPECT_TRUE(target.take().empty());
}

TEST_F(NotificationSinkTest, AWindowDestroyedInsideAHandlerGetsNoGeneralCall)
{
    auto object = std::make_unique<QObject>();
    WindowTarget window(object.get());
    // With kSetRequestsPending added, the window is told that requests are no longer pending
    // before the failure handler runs, hence "requestsPending 0" at the front of both lists.
    window.mask = kAllHandlers | IQueuedNotificationSink::kSetRequestsPending;
    sink->setSink(&window);
    // The address of the interface part, the same one setSink() receives. The window has several
    // bases, so converting the window pointer straight to void* could give an address the sink
    // does not know as its target.
    void* const self = static_cast<IQueuedNotificationSink*>(&window);
    // First the ordinary case with the object alive, to show that the general call does come. The
    // second run differs only in the hook.
    deliver(replyTo(self, 1, "game"));
    EXPECT_EQ(window.take(), Calls({"requestsPending 0", "onRequestFailed", "general"}));

    window.hook = [&](const std::string& call) {
        // Ends the window's QObject in the middle of the dispatch. The sink has to notice this
        // after the handler returns and leave out the general call.
        if (call == "onRequestFailed")
            object.reset();
    };
    deliver(replyTo(self, 1, "game"));
    EXPECT_EQ(window.take(), Calls({"requestsPending 0", "onRequestFailed"}));
    // The window is a local of this test, while the sink lives until the fixture's destructor, so
    // the pointer to the window has to be taken back first.
    sink->detachSink();
}

TEST_F(NotificationSinkTest, PredicatesAndHandlersAnswerByName)
{
    target.mask = kAllHandlers;
    const auto failure = reply(1, "game");
    const CNotification* ntf = failure.get();
    bool failed = false;
    // The slot is looked up by its signature as text, so the argument type is written with its
    // full namespaces; a mismatch makes invokeMethod() return false. A direct connection is needed
    // for the return value to be filled in.
    ASSERT_TRUE(QMetaObject::invokeMethod(sink.get(), "isRequestFailed", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, failed), Q_ARG(const Poker::cdm::CNotification*, ntf)));
    // The sink answers for itself here: kIsRequestFailed is not in the mask, so its own predicate
    // sees code 1 from its target as a failure. The same reply is no failed login.
    EXPECT_TRUE(failed);
    ASSERT_TRUE(QMetaObject::invokeMethod(sink.get(), "isLoginFailed", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, failed), Q_ARG(const Poker::cdm::CNotification*, ntf)));
    EXPECT_FALSE(failed);
    const CNotification* none = nullptr;
    // failed may still hold an earlier answer, but a successful call overwrites it. A null
    // notification counts as no failure.
    ASSERT_TRUE(QMetaObject::invokeMethod(sink.get(), "isRequestFailed", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, failed), Q_ARG(const Poker::cdm::CNotification*, none)));
    EXPECT_FALSE(failed);
    // The sink's own failure handler shows the text in the manager's box after the call.
    ASSERT_TRUE(QMetaObject::invokeMethod(sink.get(), "onRequestFailed", Qt::DirectConnection,
                                          Q_ARG(const Poker::cdm::CNotification*, ntf)));
    // The mask announces kOnRequestFailed, but a call by name runs the sink's own handler. It only
    // schedules the box, so the posted events must run before the host has the call.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(host.calls, Calls({"error Refused|common-string.server"}));
}

TEST_F(NotificationSinkTest, PlayerAndLobbyNotificationsRunThePendingActionOrEndTheSession)
{
    struct Case
    {
        std::int32_t type;
        bool loggedIn;
        const char* account;
        std::int32_t intParam;
        const char* tag;
        bool notifyOnLogout;
        bool notifyOnLobbyDisconnect;
        Calls expected;
    };
    // A pending action runs when a logged-in player has an account name, or when player details
    // arrive with intParam 1. The session ends on a logout or a lobby disconnect, each only if its
    // own switch is on; the rows with the other switch set show that the two are not mixed up.
    const Case cases[] = {
        {Poker::cdm::NTPlayerChanged, true, "alice", 0, "", false, false, {"runPendingAction", "general"}},
        {Poker::cdm::NTPlayerChanged, true, "", 0, "", true, false, {"general"}},
        {Poker::cdm::NTPlayerChanged, false, "", 0, "", true, false, {"onSessionLost", "general"}},
        {Poker::cdm::NTPlayerChanged, false, "", 0, "", false, true, {"general"}},
        {Poker::cdm::NTPlayerDetails, true, "alice", 1, "", false, false, {"runPendingAction", "general"}},
        {Poker::cdm::NTPlayerDetails, true, "alice", 0, "", false, false, {"general"}},
        {Poker::cdm::NTPlayerDetails, false, "alice", 1, "", false, false, {"general"}},
        {Poker::cdm::NTDisconnected, true, "alice", 0, "lobby", false, true, {"onSessionLost", "general"}},
        {Poker::cdm::NTDisconnected, true, "alice", 0, "game", false, true, {"general"}},
        {Poker::cdm::NTDisconnected, true, "alice", 0, "lobby", true, false, {"general"}},
    };
    target.pendingAction = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " logged in " << c.loggedIn << " account '"
                                        << c.account << "' tag " << c.tag);
        // Login state and account are put in place first, because the sink reads them from the
        // model while it dispatches. All inputs are set for every row, so nothing carries over
        // from the row before.
        model->loginState().setLoggedIn(c.loggedIn);
        Poker::cdm::CUserAccountInfo account;
        account.nickName = c.account;
        model->playerState().setAccountInfo(account);
        sink->notifyOnLogout = c.notifyOnLogout;
        sink->notifyOnLobbyDisconnect = c.notifyOnLobbyDisconnect;
        auto notification = std::make_unique<CNotification>(c.type);
        notification->setIntParam(c.intParam);
        notification->setTag(c.tag);
        deliver(std::move(notification));
        EXPECT_EQ(target.take(), c.expected);
    }
}

}  // namespace

namespace
{

TEST_F(NotificationSinkTest, AFormTargetShowsTheFailureInANonBlockingBoxOfItsOwn)
{
    FormTarget form;
    // The form gets a real, shown top-level widget, so that the failure box can belong to it and
    // appear among the application's top-level widgets.
    form.createTopLevel(nullptr);
    form.showWindow(true);
    sink->setSink(&form);
    // The markup in the text is deliberate: the box must show the tags as they are. That is why
    // both the text and the plain-text format are checked further down.
    deliver(replyTo(static_cast<IQueuedNotificationSink*>(&form), 1, "game", 0, "<i>Table is full</i>"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.calls.empty()) << "not the manager's box";
    QMessageBox* box = nullptr;
    // The box is found from outside, by type and visibility, as the test has no pointer to it. The
    // assertion after the loop stops the test before a null box is used.
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate != nullptr && candidate->isVisible())
            box = candidate;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("<i>Table is full</i>"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("common-string.server"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_TRUE(form.hasMessageBoxes());
    // Reaching this line already shows that the box did not block delivery. The click closes it,
    // and the events are processed before the form is asked whether a box is left.
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.hasMessageBoxes());
    // Points the sink back at the fixture's target before the local form is destroyed, since the
    // sink outlives it.
    sink->setSink(&target);
}

}  // namespace

}  // namespace zad_notification_sink_test
