// A chat report at the loopback HTTP server: the parts in their order, the recent lines of the
// reported chat oldest first, nothing sent to a plain http address elsewhere, and a report that
// cannot be written sends nothing and locks nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "table/chat/chat_history.h"
#include "tests/support/http_server.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_report_test
{

namespace
{

using commontest::BothEnds;
using commontest::EndNames;
using zad::base::CStringUtf8;

// Files chat reports from a test table window, on both back ends, and looks at what the window
// shows and what a loopback HTTP server receives. SetUp() seats a player and gives the chat
// history a line format; each test then sets the support address with configure() and calls
// reportPlayerChat(2). Client and test share one thread, so settle() or arrived() has to run the
// client's events before a request or its answer can get through.
Poker::CChatMessageInfo line(const char* time, const char* author, const char* text)
{
    Poker::CChatMessageInfo info;
    info.m_creationTime = time;
    info.m_author = author;
    info.m_message = text;
    return info;
}

template <typename End>
class ReportTest : public commontest::CommonWindowTest<End>
{
protected:
    using Window = commontest::CommonTestWindow<End>;

    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, CStringUtf8(), runtime.path());
        window = this->open(commontest::commonTable(7201));
        window->setAppManager(app.get());
        auto state = std::make_shared<Poker::CClientGameState>(6);
        // The tests report number 2, this seat, and the report's first line names the nickname set
        // here.
        state->seats[2].id = 77;
        state->seats[2].nk = "mallory";
        // 255 matches none of the six seats (0 to 5), so the client itself has no seat at this
        // table.
        state->clientIdx = 255;
        state->tableId = window->tableKey();
        static_cast<Poker::gui::ITableDialogBase&>(*window).gameData()->setGameState(state);
        ASSERT_NE(window->tableChatHistory(), nullptr);
        // %1 takes the time, %2 the author and %3 the text, as in "[2023-11-14 22:13:10] mallory:
        // ten seconds".
        window->tableChatHistory()->setMessageFormat("[%1] %2: %3");
    }
    void TearDown() override
    {
        // The window goes first, while the application manager it was given is still alive;
        // settle() then runs any deletions that closing it has queued.
        window.reset();
        settle();
    }
    void configure(const std::string& url)
    {
        zad::base::xml::CXmlDocument document;
        // The address goes into the attribute unescaped, so it must hold no quote, ampersand or
        // angle bracket.
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"SupportMessageURL\" value=\"" + url +
                                    "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        this->model.miniConfig().load(document.root());
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::processEvents();
            // processEvents() leaves deleteLater() objects waiting when no event loop runs, so
            // they are flushed by hand; the repeated rounds also catch work that earlier rounds
            // queued.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The client runs on the event loop.
    static bool arrived(zad::test::HttpServer& server, int millis)
    {
        QElapsedTimer clock;
        clock.start();
        // Short waits alternate with settle(), because one long wait would block the thread that
        // has to send the request.
        while (!server.waitForRequests(1, 10) && clock.elapsed() < millis)
            settle();
        // A last look without waiting still counts a request that came in during the final
        // settle().
        return server.waitForRequests(1, 0);
    }
    Poker::scl::IWindow& form() { return *static_cast<Poker::scl::IWindow*>(window.get()); }

    // Members are destroyed in reverse order, so the directory outlasts the application manager
    // that was given its path.
    QTemporaryDir runtime;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<Window> window;
};
TYPED_TEST_SUITE(ReportTest, BothEnds, EndNames);

TYPED_TEST(ReportTest, TheReportCarriesTheRecentLinesOldestFirstToTheLoopbackServer)
{
    // The clock stands at 2023-11-14 22:13:20 UTC: lines 1000, 100 and 10 seconds old, and one
    // with per cent signs.
    Poker::utils::CChatHistory& history = *this->window->tableChatHistory();
    history.addMessage(line("2023-11-14 21:56:40", "mallory", "too old"));
    // The %1 inside the text must come out as typed and not be filled in with the time.
    history.addMessage(line("2023-11-14 22:11:40", "mallory", "100% %1 sure"));
    history.addMessage(line("2023-11-14 22:13:10", "mallory", "ten seconds"));
    zad::test::HttpServer server(zad::test::HttpAnswer::respond(200, "OK"));
    this->configure(server.url("/support"));

    this->window->reportPlayerChat(2);
    // Checked before the test runs any events, so the answer cannot have reset the cursor yet.
    EXPECT_EQ(this->form().cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(this->arrived(server, 10000));
    const zad::test::HttpRequest request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    std::vector<std::string> names;
    for (const zad::test::HttpPart& part : request.multipartParts())
        names.push_back(part.name);
    EXPECT_EQ(names, (std::vector<std::string>{"message", "auth", "channel"}));
    EXPECT_EQ(request.part("message").body, "Chat report on mallory\nFrom  about mallory:"
                                            "[2023-11-14 22:11:40] mallory: 100% %1 sure\n"
                                            "[2023-11-14 22:13:10] mallory: ten seconds\n");
    EXPECT_EQ(request.part("channel").body, "clients");
    // The box, the lock, and the normal cursor once the answer came.
    EXPECT_EQ(this->window->boxes.size(), 1u);
    EXPECT_TRUE(this->window->isReportLocked(2));
    QElapsedTimer clock;
    clock.start();
    // The time limit turns a missing answer into a failed check below instead of an endless loop.
    while (this->form().cursor().shape() == Qt::BusyCursor && clock.elapsed() < 10000)
        this->settle();
    EXPECT_NE(this->form().cursor().shape(), Qt::BusyCursor);
}

TYPED_TEST(ReportTest, APlainHttpAddressElsewhereGetsNothing)
{
    // A documentation address: nothing may try to reach it.
    this->configure("http://192.0.2.1:9/support");
    this->window->reportPlayerChat(2);
    // With no server to ask, the cursor is the evidence that no request began; the box and the
    // lock come all the same.
    EXPECT_NE(this->form().cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(this->window->boxes.size(), 1u);
    EXPECT_TRUE(this->window->isReportLocked(2));
    this->settle();
}

TYPED_TEST(ReportTest, AReportThatCannotBeWrittenSendsAndLocksNothing)
{
    zad::test::HttpServer server(zad::test::HttpAnswer::respond(200, "OK"));
    // The address is as good as in the first test, so the silence comes from the missing format
    // alone.
    this->configure(server.url("/support"));
    // No line format at all.
    this->window->tableChatHistory()->setMessageFormat(CStringUtf8());
    this->window->tableChatHistory()->addMessage(line("2023-11-14 22:13:10", "mallory", "hi"));
    EXPECT_THROW(this->window->reportPlayerChat(2), zad::base::ELogicError);
    // Nothing is expected here, so this wait runs its full 300 ms and is kept short.
    EXPECT_FALSE(this->arrived(server, 300));
    EXPECT_FALSE(this->window->isReportLocked(2));
    EXPECT_TRUE(this->window->boxes.empty());
}

}  // namespace

}  // namespace zad_table_dialog_common_report_test
