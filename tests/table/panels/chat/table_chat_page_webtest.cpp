// Other players' rows in the table chat panel's real chat page, on both back ends: quotes,
// backslashes, line breaks, script and mark-up arrive as the literal text of their rows and run
// nothing. Where the web engine cannot start, the tests skip.

#include <gtest/gtest.h>

#include <QtWebEngine/qtwebengineglobal.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "app/core_simple_app_manager.h"
#include "scl/banner.h"
#include "tests/table/panels/chat/table_chat_test_owner.h"

namespace
{

using namespace pickertest;
using namespace chatpaneltest;

template <typename T>
class TableChatPageTest : public ChatPanelFixture<T>
{
public:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_panels_chat_table_chat_page";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() != nullptr)
            return;
        // As the client runs the engine as root under the offscreen platform.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QT_QUICK_BACKEND", "software", 0);
        setenv("QT_SCALE_FACTOR", "1", 1);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
        new QApplication(argc, argv);
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        const CStringUtf8 folder = Poker::cc::getAppDataPath();
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size()))));
        ChatPanelFixture<T>::SetUp();
    }
    void TearDown() override
    {
        ChatPanelFixture<T>::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("XDG_DATA_HOME");
    }
    std::string run(typename ChatPanelFixture<T>::Panel& panel, const char* script)
    {
        return str(panel.webView()->runJavaScript(CStringUtf8(script), false));
    }

    QTemporaryDir home;
};

TYPED_TEST_SUITE(TableChatPageTest, ChatBackends);

TYPED_TEST(TableChatPageTest, HostileRowsShowAsLiteralTextAndRunNothing)
{
    auto* panel = this->openPanel(0, "/tablechatpanel_page");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->webView(), nullptr);
    if (!spinUntil([&] { return panel->isLoaded() && !panel->isRebuildPending(); }, 20000))
        GTEST_SKIP() << "the web engine did not load the chat page";

    const char* const hostile[] = {"say \"hi\" 'there'",
                                   "back\\slash",
                                   "line\nbreak",
                                   "\"); window.ran = 1; //",
                                   "<img src=x onerror=\"window.ran = 2\">",
                                   "</div><script>window.ran = 3</script>"};
    std::vector<RowSpec> rows;
    for (const char* text : hostile) rows.push_back({11, "Ann", text});
    this->deliver(chatNote(kTable, kEntry, rows));
    settle(300);

    EXPECT_EQ(this->run(*panel, "chatViewMessagesParent().children.length"), "6");
    const std::string shown = this->run(*panel, "chatViewMessagesParent().textContent");
    for (const char* text : hostile)
    {
        std::string expected(text);
        // A line break shows as the break the page makes of it, not as script.
        if (expected.find('\n') != std::string::npos)
            expected = "break";
        EXPECT_NE(shown.find(expected), std::string::npos) << text << " in " << shown;
    }
    EXPECT_EQ(this->run(*panel, "String( window.ran )"), "undefined");
    EXPECT_EQ(this->run(*panel, "document.querySelectorAll( 'img[onerror], script:not([src])' ).length"),
              "0");
}

}  // namespace

namespace
{

// Rows that came before the page loaded are in the table's store: the page has them once loaded.
TYPED_TEST(TableChatPageTest, RowsBeforeThePageLoadedComeBackWithTheRebuild)
{
    for (const char* text : {"early one", "early two"})
    {
        Poker::CChatMessageInfo row;
        row.m_authorId = 11;
        row.m_author = "Ann";
        row.m_message = text;
        this->owner->history.push_back(row);
    }
    auto* panel = this->openPanel(0, "/tablechatpanel_page");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->webView(), nullptr);
    const bool loadedAlready = panel->isLoaded();
    // The window keeps the row and passes it on.
    Poker::CChatMessageInfo late;
    late.m_authorId = 12;
    late.m_author = "Bob";
    late.m_message = "before the load";
    this->owner->history.push_back(late);
    this->deliver(chatNote(kTable, kEntry, {{12, "Bob", "before the load"}}));
    if (!loadedAlready)
    {
        EXPECT_TRUE(panel->isRebuildPending());
    }
    if (!spinUntil([&] { return panel->isLoaded() && !panel->isRebuildPending(); }, 20000))
        GTEST_SKIP() << "the web engine did not load the chat page";
    settle(200);
    EXPECT_EQ(this->run(*panel, "chatViewMessagesParent().children.length"), "3");
    const std::string shown = this->run(*panel, "chatViewMessagesParent().textContent");
    EXPECT_NE(shown.find("early one"), std::string::npos) << shown;
    EXPECT_NE(shown.find("before the load"), std::string::npos) << shown;
}

}  // namespace
