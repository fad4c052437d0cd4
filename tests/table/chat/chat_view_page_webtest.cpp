// The chat page's script functions in a real page: the generated page with the compiled-in
// templates, its script file in the application-data folder, drawn offscreen.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "app/core_simple_app_manager.h"
#include "base/str_format.h"
#include "table/chat/chat_segment.h"
#include "table/chat/chat_view_resources.h"
#include "tests/support/http_server.h"

namespace
{

using zad::base::CStringUtf8;

// Page loads and script results arrive through the event loop, so waiting has to keep processing
// events instead of blocking. The condition is asked once more after the loop, so one that comes
// true right at the time limit still counts.
bool waitUntil(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
    {
        // Handles events for up to 20 ms; the short sleep after it keeps the loop from taking a
        // whole processor while nothing arrives.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Each test gets its own data folder, generated page and view, so rows and scroll positions never
// carry over. SetUp returns only once the page is loaded and its script functions exist.
class ChatViewPageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, so they have to
        // outlive this function.
        static int argc = 1;
        static char name[] = "test_table_chat_view_page";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() != nullptr)
            return;
        // The final 0 keeps a value that the environment already has. This and the shared-context
        // attribute come before the application is constructed, since Qt reads the attribute at
        // that point.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        new QApplication(argc, argv);
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Has to come before getAppDataPath, so that the script and the page land in the temporary
        // folder and not in the user's own data.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        const CStringUtf8 folder = Poker::cc::getAppDataPath();
        const QString dataFolder = QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size()));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        Poker::utils::loadChatViewTemplates();
        ASSERT_TRUE(QFile::exists(dataFolder + "ChatViewScript.js"));

        // 16 px text, margins 2/4/6/4, rows of two colours with 5 px side padding.
        const std::string_view bodyArgs[] = {"DejaVu Sans", "16", "normal", "2", "4", "6", "4"};
        // The arguments fill %1 to %7 in order: family, size, style, then the left, top, right and
        // bottom margins.
        const CStringUtf8 body = zad::base::substituteArgs(Poker::utils::chatViewBodyStyleTemplate(), bodyArgs, 7);
        // The first three values are the colour and side paddings of even rows, the last three
        // those of odd rows.
        const std::string_view rowArgs[] = {"rgb(255, 0, 0)", "5", "5", "rgb(0, 0, 255)", "5", "5"};
        const CStringUtf8 rows = zad::base::substituteArgs(Poker::utils::chatViewRowStyleTemplate(), rowArgs, 6);
        const std::string_view pageArgs[] = {"", std::string_view(body.c_str(), body.size()),
                                             std::string_view(rows.c_str(), rows.size()), ""};
        const CStringUtf8 page = zad::base::substituteArgs(Poker::utils::chatViewPageTemplate(), pageArgs, 4);
        // The page names its script by a relative path, so it must lie in the same folder as
        // ChatViewScript.js.
        const QString pagePath = dataFolder + "chat-test.html";
        QFile file(pagePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page.c_str(), static_cast<qint64>(page.size()));
        file.close();

        view.resize(300, 200);
        view.show();
        bool finished = false;
        bool ok = false;
        QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool success) {
            finished = true;
            ok = success;
        });
        view.load(QUrl::fromLocalFile(pagePath));
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        ASSERT_TRUE(ok);
        // A successful load does not prove that the script file was found and ran; the type of one
        // of its functions does.
        ASSERT_EQ(run("typeof addChatMessageItem").toString().toStdString(), "function");
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // Turns the asynchronous runJavaScript into a plain call by processing events until the
    // callback has stored the value. A script without a result gives an invalid QVariant, which
    // number reads as 0 and text as an empty string.
    QVariant run(const QString& script)
    {
        bool done = false;
        QVariant result;
        view.page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; })) << script.toStdString();
        return result;
    }
    int number(const QString& script) { return run(script).toInt(); }
    std::string text(const QString& script) { return run(script).toString().toStdString(); }

    int scrollTop() { return number("chatViewCurrentScrollPos()"); }
    int maxScroll() { return number("chatViewMaxScrollPos()"); }
    void addRows(int count)
    {
        run(QStringLiteral("for ( var i = 0; i < %1; ++i ) addChatMessageItem( 'row ' + i, i % 2 == 1, false );")
                .arg(count));
    }

    // Declared before view, so it is destroyed after it: the page's files stay on disk for as long
    // as the view exists.
    QTemporaryDir home;
    QWebEngineView view;
};

TEST_F(ChatViewPageTest, RowsTakeTheClassOfTheArgumentAndCount)
{
    EXPECT_EQ(number("addChatMessageItem( 'first', false, false )"), 1);
    EXPECT_EQ(number("addChatMessageItem( 'second', true, false )"), 2);
    EXPECT_EQ(number("addChatMessageItem( 'third', true, false )"), 3);
    // The second and third rows are both odd, which shows that the class comes from the argument
    // and not from the row's place. Each row's markup ends with a br.
    EXPECT_EQ(text("Array.prototype.map.call( chatViewMessagesParent().children,"
                   " function( e ) { return e.className + ':' + e.innerHTML; } ).join( '|' )"),
              "chatMessageItemEven:first<br>|chatMessageItemOdd:second<br>|chatMessageItemOdd:third<br>");
    EXPECT_EQ(text("getComputedStyle( chatViewMessagesParent().children[ 0 ] ).backgroundColor"), "rgb(255, 0, 0)");
    EXPECT_EQ(text("getComputedStyle( chatViewMessagesParent().children[ 1 ] ).backgroundColor"), "rgb(0, 0, 255)");
    EXPECT_EQ(text("getComputedStyle( chatViewMessagesParent() ).marginTop"), "4px");
    EXPECT_EQ(text("getComputedStyle( chatViewMessagesParent() ).marginLeft"), "2px");

    run("clearChatView()");
    // Counts childNodes and not children, so that leftover text nodes would be noticed too.
    EXPECT_EQ(number("chatViewMessagesParent().childNodes.length"), 0);
    EXPECT_EQ(number("addChatMessageItem( 'again', false, false )"), 1);
}

TEST_F(ChatViewPageTest, TheViewFollowsNewRowsOnlyFromTheBottom)
{
    // Content shorter than the view: scrolling to the bottom stays at 0.
    addRows(1);
    EXPECT_EQ(maxScroll(), 0);
    EXPECT_EQ(number("scrollChatViewToBottom()"), 0);

    // Rows added without managing the scrolling never move the view.
    addRows(40);
    // The steps below move 30 and 8 px up from the bottom; without enough room to scroll they
    // would be cut off at 0 and prove nothing.
    ASSERT_GT(maxScroll(), 100);
    EXPECT_EQ(scrollTop(), 0);
    EXPECT_EQ(number("scrollChatViewToBottom()"), maxScroll());

    // At the bottom a managed row scrolls to the new bottom.
    run("addChatMessageItem( 'at bottom', false, true )");
    EXPECT_EQ(scrollTop(), maxScroll());

    // Scrolled up by more than 10 px: the position stays.
    const int up = number("scrollChatViewToPosition( chatViewMaxScrollPos() - 30 )");
    run("addChatMessageItem( 'scrolled up', true, true )");
    EXPECT_EQ(scrollTop(), up);
    EXPECT_LT(scrollTop(), maxScroll());

    // Within 10 px of the bottom: the view goes to the bottom.
    number("scrollChatViewToPosition( chatViewMaxScrollPos() - 8 )");
    run("addChatMessageItem( 'near bottom', false, true )");
    EXPECT_EQ(scrollTop(), maxScroll());

    // An unmanaged row leaves a view at the bottom where it was.
    const int before = scrollTop();
    run("addChatMessageItem( 'unmanaged', false, false )");
    EXPECT_EQ(scrollTop(), before);
    EXPECT_LT(scrollTop(), maxScroll());
}

TEST_F(ChatViewPageTest, TheSelectionTextTurnsPicturesIntoTheirCodesAndRowEndsIntoLineFeeds)
{
    // A rebuild starts from a cleared page: the template's line break inside the container goes.
    run("clearChatView()");
    run("addChatMessageItem( 'Hello <img alt=\":)\" width=\"16\" height=\"16\"> world', false, false )");
    run("addChatMessageItem( '<b>second</b> row', true, false )");
    run("selectAllChatViewText()");
    // The br that closes each row becomes a line feed, so the last row ends with one as well.
    EXPECT_EQ(text("getChatViewSelection()"), "Hello :) world\nsecond row\n");

    // A part of the first row over the emoticon.
    run("var row = chatViewMessagesParent().children[ 0 ];"
        "var range = document.createRange();"
        "range.setStart( row.firstChild, 2 );"
        "range.setEnd( row.childNodes[ 2 ], 3 );"
        "window.getSelection().removeAllRanges();"
        "window.getSelection().addRange( range );");
    EXPECT_EQ(text("getChatViewSelection()"), "llo :) wo");

    run("window.getSelection().removeAllRanges()");
    EXPECT_EQ(text("getChatViewSelection()"), "");
}

TEST_F(ChatViewPageTest, OtherPlayersTextReachesThePageAsTextAndLoadsNothing)
{
    // Remote loads allowed here (the chat view keeps them off), so that a load would be seen.
    view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    zad::test::HttpServer server;
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // Every entry would leave a trace if it were taken as markup or script: a request to the
    // server, a changed title or an extra element.
    const std::string hostile[] = {
        "<img src=\"" + origin + "/img\" onerror=\"document.title='img'\">",
        "\"); document.title = 'string'; (\"",
        "</div><script src=\"" + origin + "/script\"></script>",
        "<iframe src='" + origin + "/frame'></iframe>\\",
        "<style>@import url(" + origin + "/css);</style>",
    };
    run("clearChatView()");
    for (const std::string& hostileText : hostile)
    {
        Poker::utils::CChatSegment segment;
        segment.text = CStringUtf8(hostileText.c_str(), hostileText.size());
        const CStringUtf8 html = Poker::utils::toHtml(segment);
        // Builds the call with the fragment inside a double-quoted string, the place its escapes
        // are made for.
        const QString call = QStringLiteral("addChatMessageItem( \"") +
                             QString::fromUtf8(html.c_str(), static_cast<int>(html.size())) +
                             QStringLiteral("\", false, true )");
        run(call);
        const int row = number("chatViewMessagesParent().children.length") - 1;
        // textContent leaves out tags and resolves entities, so it equals the original only if the
        // whole text was shown as text.
        EXPECT_EQ(text(QStringLiteral("chatViewMessagesParent().children[ %1 ].textContent").arg(row)), hostileText)
            << hostileText;
    }
    EXPECT_EQ(number("chatViewMessagesParent().children.length"), 5);
    EXPECT_EQ(number("chatViewMessagesParent().querySelectorAll( 'img, script, iframe, style' ).length"), 0);
    // The same markup put in by the page itself does load: the probe sees a load when there is one.
    run(QString::fromStdString("addChatMessageItem( '<img src=\"" + origin + "/control\">', false, false )"));
    EXPECT_TRUE(server.waitForRequests(1, 5000));
    // A condition that never comes true makes this a plain 300 ms delay, in which late requests
    // from the rows above can still arrive.
    waitUntil([] { return false; }, 300);
    const auto requests = server.requests();
    // Exactly one request, the control picture's, means that the five rows loaded nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path(), "/control");
    EXPECT_EQ(text("document.title"), "");
}

}  // namespace
