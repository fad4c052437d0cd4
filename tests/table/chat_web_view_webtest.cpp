// The web chat view in a table-like window built from the test skin, on both back ends, with the
// real web engine drawing offscreen: messages before and after the page's load, the history's
// limit, the context menu, the page file and what the page shows.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtWebEngine/qtwebengineglobal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/core_simple_app_manager.h"
#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "scl/banner.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/chat_view_resources.h"
#include "table/chat_web_view_provider.h"
#include "table/game_data_helper_base.h"
#include "tests/datamodel/login_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/captured_reports.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::utils::CChatWebViewProvider;
using Poker::utils::ChatHistory;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QString qstr(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// Runs the event loop while it waits, so the page's load and drawing can go on in this one thread.
// The condition is asked again after the loop, so one that comes true in the last turn still
// counts; it is therefore called at least twice and must be harmless to repeat.
bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// The condition never holds, so the whole time passes with events handled. For checks that
// something does not happen, where there is no state to wait for.
void pump(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Author id, type and time are the same for every message, so rows can be told apart only by the
// author's name and the text.
Poker::CChatMessageInfo chat(const std::string& author, const std::string& text)
{
    Poker::CChatMessageInfo message;
    message.m_authorId = 9;
    message.m_author = CStringUtf8(author.c_str(), author.size());
    message.m_message = CStringUtf8(text.c_str(), text.size());
    message.m_messageType = 1;
    message.m_creationTime = "2024-05-01 10:00:00";
    return message;
}

// A table-like window: a dialog of the client with the chat view as its second base, built from
// a node of the test skin, its timers passed to the view first.
template <typename Base>
class ChatTable : public Base, public CChatWebViewProvider
{
public:
    // The loader is kept by reference and must outlive the window. A null history goes to the view
    // as it is.
    ChatTable(const char* node, Poker::gui::CResLoader& loader, ChatHistory* history = nullptr)
        : Base(nullptr, nullptr, nullptr, false), CChatWebViewProvider(history, false), m_node(node), m_loader(loader)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "chat" + m_node; }
    // The order matters: the dialog's own controls first, then the view's, and the page last,
    // since it loads into the view that createControls made. The load is still running when the
    // window is open, which the first test relies on.
    void setupControls() override
    {
        Base::setupControls();
        createControls();
        loadPage(nullptr);
    }
    // A timer the view answers true for stops here; the dialog gets the others.
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (!CChatWebViewProvider::onTimer(timer))
            Base::onTimer(timer);
    }
    // Null until a test sets the member. The pointer is read afresh at each call, so a helper set
    // after the page's load counts for the messages that follow.
    const Poker::gui::CGameDataHelperBase* gameData() const override { return data; }
    const Poker::gui::CGameOptionsHolder* gameOptions() const override { return &options; }

    // A script's completion value, waited for.
    std::string run(const std::string& script)
    {
        return str(webView()->runJavaScript(CStringUtf8(script.c_str(), script.size()), false));
    }
    // Text that is not a number gives 0, so inside waitUntil an unusable answer reads as "no rows
    // yet" and the wait goes on.
    int rows() { return std::atoi(run("chatViewMessagesParent().children.length").c_str()); }

    Poker::gui::CGameOptionsHolder options;
    // Not owned: the helper has to live as long as the window may ask for it.
    const Poker::gui::CGameDataHelperBase* data = nullptr;

private:
    CStringUtf8 m_node;
    Poker::gui::CResLoader& m_loader;
};

using WidgetTable = ChatTable<Poker::gui::CWidgetPokerDialog>;
using QuickTable = ChatTable<Poker::gui::CQuickPokerDialog>;

class ChatWebViewTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
        // are static and not locals of this call.
        static int argc = 1;
        static char name[] = "test_table_chat_web_view";
        static char* argv[] = {name, nullptr};
        // A process can have only one application object, so an existing one is used as it stands.
        if (QCoreApplication::instance() == nullptr)
        {
            // The last argument 0 keeps a value already set in the environment.
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
            // The shared contexts attribute and the engine's initialization both have to come
            // before the application object is built.
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            QtWebEngine::initialize();
            new QApplication(argc, argv);
        }
        // The set-up can run again in one process, with repeated test runs for instance; the flag
        // keeps the font from being registered twice.
        static bool fontsLoaded = false;
        if (!fontsLoaded)
        {
            fontsLoaded = true;
            const std::string font = zad::test::testSkinContentPath() + "fonts/TestSans-Bold.ttf";
            const int id = QFontDatabase::addApplicationFont(QString::fromStdString(font));
            CChatWebViewProvider::setApplicationFonts({{id, CStringUtf8(font.c_str())}});
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Set before the data path is asked for, so that the page files land in this test's
        // temporary folder, which goes away with the fixture.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        dataFolder = qstr(Poker::cc::getAppDataPath());
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        // The idiom is global to the process: the old value is kept here and put back in TearDown.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        provider.setRoot(root);
        loader.load(Poker::gui::joinPaths(root, "res.xml"));
    }
    void TearDown() override
    {
        // Objects given to deleteLater would otherwise wait for an event loop to return to; they
        // are deleted here, while the fixture's loader and skin provider still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        qunsetenv("XDG_DATA_HOME");
    }

    // Returns without waiting for the page, so a test can send messages during the load. The
    // window uses the fixture's loader and must be closed before the fixture ends.
    template <typename Table>
    std::unique_ptr<Table> open(const char* node, ChatHistory* history = nullptr)
    {
        auto table = std::make_unique<Table>(node, loader, history);
        table->createTopLevel(nullptr);
        table->showWindow(true);
        return table;
    }

    template <typename Table>
    static bool loaded(Table& table)
    {
        // Both are needed: messages received during the load are still missing from the page while
        // a rebuild is pending.
        return waitUntil([&] { return table.isLoaded() && !table.isRebuildPending(); });
    }

    QTemporaryDir home;
    QString dataFolder;
    Poker::gui::CResFSDataProvider provider;
    // Takes the provider's address, so it is declared after the provider and destroyed before it.
    Poker::gui::CResLoader loader{&provider, nullptr};
    int m_idiom = 0;
};

// ---- Both back ends ----

template <typename Table>
void messagesBeforeAndAfterTheLoad(ChatWebViewTest& test, std::unique_ptr<Table> table)
{
    ASSERT_NE(table->webView(), nullptr);
    // The page is still loading: the messages wait for its end.
    EXPECT_FALSE(table->isLoaded());
    table->receiveMessage(chat("Bob", "first"));
    table->receiveMessage(chat("Ann", "second"));
    EXPECT_TRUE(table->isRebuildPending());
    ASSERT_TRUE(ChatWebViewTest::loaded(*table));
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->shownCount(), 2u);
    // Loaded: a message shows at once, once.
    table->receiveMessage(chat("Bob", "third"));
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 3; }));
    // A third row alone does not prove the message came once; a duplicate has this time to show up
    // as a fourth.
    pump(200);
    EXPECT_EQ(table->rows(), 3);
    // One string for all rows, such as
    // "chatMessageItemEven:...first...|chatMessageItemOdd:...second...", so the order can be
    // checked by position.
    const std::string texts = table->run(
        "Array.prototype.map.call( chatViewMessagesParent().children, function( e ) {"
        " return e.className + ':' + e.textContent; } ).join( '|' )");
    EXPECT_NE(texts.find("chatMessageItemEven:"), std::string::npos) << texts;
    EXPECT_LT(texts.find("first"), texts.find("second")) << texts;
    EXPECT_LT(texts.find("second"), texts.find("third")) << texts;
    // Rows alternate from the even background on.
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 0 ].className"), "chatMessageItemEven");
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 1 ].className"), "chatMessageItemOdd");
    // The row added after the load carries on the alternation of the two rebuilt ones: index 0
    // even, 1 odd, 2 even.
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 2 ].className"), "chatMessageItemEven");
    // The page is the file named after the view, loaded with the web-view parameter.
    const QString page = qstr(table->pageFile());
    EXPECT_TRUE(page.startsWith(test.dataFolder)) << page.toStdString();
    EXPECT_TRUE(page.endsWith(".html"));
    EXPECT_TRUE(QFileInfo::exists(page));
    // Mode 0600 leaves nothing under this mask; 0640 would leave ReadGroup and fail.
    EXPECT_EQ(QFileInfo(page).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(str(table->webView()->url), QUrl::fromLocalFile(page).toString().toStdString() + "?webview=true");
    // Closing the window removes its page file. The path was copied before, so it can still be
    // checked.
    table.reset();
    EXPECT_FALSE(QFileInfo::exists(page));
}

TEST_F(ChatWebViewTest, WidgetsMessagesBeforeTheLoadShowOnceAfterItAndLaterOnesAtOnce)
{
    messagesBeforeAndAfterTheLoad(*this, open<WidgetTable>("/chat_table"));
}

TEST_F(ChatWebViewTest, QuickMessagesBeforeTheLoadShowOnceAfterItAndLaterOnesAtOnce)
{
    messagesBeforeAndAfterTheLoad(*this, open<QuickTable>("/chat_table"));
}

// The row backgrounds and an emoticon's sprite where the page's layout puts them.
template <typename Table>
void pagePixels(std::unique_ptr<Table> table, const char* backEnd)
{
    SCOPED_TRACE(backEnd);
    ASSERT_TRUE(ChatWebViewTest::loaded(*table));
    ASSERT_EQ(table->emoticons().size(), 2u);
    ASSERT_EQ(table->cardImages().size(), 5u);
    // Emoticons are drawn with the server's chat mark-up on.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    logintest::setMiniConfigFlags(model, {"EnableXMLExtensionInChat"});
    Poker::CTableInfoPermanent description;
    description.m_id = 77;
    description.m_seats = 6;
    description.m_moneyType = 'P';
    Poker::gui::CGameDataHelperBase helper{description, 0, &model, false, false};
    table->data = &helper;
    table->receiveMessage(chat("Bob", "hello"));
    table->receiveMessage(chat("Ann", "sad :( face"));
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 2; }));
    // A row is there before its image is decoded. A broken image also reports complete, so the
    // natural width has to be above 0 too.
    ASSERT_TRUE(waitUntil([&] { return table->run("document.images.length > 0 && document.images[ 0 ].complete && "
                                                  "document.images[ 0 ].naturalWidth > 0") == "true"; }))
        << table->run("chatViewMessagesParent().innerHTML");
    // Cuts off fractions: "150.5" gives 150, a whole pixel to sample.
    auto number = [&](const std::string& script) { return std::atoi(table->run(script).c_str()); };
    // The samples lie just inside the row's right edge, away from the text that starts on the
    // left.
    const int evenRight = number("chatViewMessagesParent().children[ 0 ].getBoundingClientRect().right") - 3;
    const int evenY = number("chatViewMessagesParent().children[ 0 ].getBoundingClientRect().top + 2");
    const int oddRight = number("chatViewMessagesParent().children[ 1 ].getBoundingClientRect().right") - 3;
    const int oddY = number("chatViewMessagesParent().children[ 1 ].getBoundingClientRect().bottom - 3");
    // The parent's box is measured because the image is the sheet with both faces; the box's
    // centre is the face on show.
    const int faceX = number("var r = document.images[ 0 ].parentNode.getBoundingClientRect(); r.left + r.width / 2");
    const int faceY = number("var r = document.images[ 0 ].parentNode.getBoundingClientRect(); r.top + r.height / 2");
    // The page's layout: the rows start below the top margin (a quarter of a space) and the left
    // margin of the skin.
    EXPECT_EQ(number("chatViewMessagesParent().getBoundingClientRect().left"), 3);
    EXPECT_GT(number("chatViewMessagesParent().getBoundingClientRect().top"), 0);

    QImage page;
    // Drawing lags behind the document, so the page is grabbed again until the face and the odd
    // row have their colours. The last picture stays in page for the failure text and the checks
    // below.
    ASSERT_TRUE(waitUntil([&] {
        Poker::scl::CImage picture;
        table->webView()->grabPage(picture);
        if (picture.isNull())
            return false;
        page = picture.pixmap().toImage();
        return page.width() >= 300 && QColor(page.pixel(faceX, faceY)) == QColor(0x00, 0xC0, 0xF0) &&
               QColor(page.pixel(oddRight, oddY)) == QColor(0x20, 0x20, 0xC0);
    }, 10000)) << "even " << std::hex << page.pixel(evenRight, evenY) << " odd " << page.pixel(oddRight, oddY)
               << " face " << page.pixel(faceX, faceY) << " at " << std::dec << faceX << "," << faceY;
    // The back end is part of the name, as in chat_web_view_quick.png, so the two tests keep
    // separate pictures.
    page.save(QDir::tempPath() + QStringLiteral("/chat_web_view_%1.png").arg(backEnd));
    EXPECT_EQ(QColor(page.pixel(evenRight, evenY)), QColor(0xC0, 0x20, 0x20));
    EXPECT_EQ(QColor(page.pixel(oddRight, oddY)), QColor(0x20, 0x20, 0xC0));
    // The upper face of the sheet is ":)"; ":(" is the lower one.
    EXPECT_EQ(QColor(page.pixel(faceX, faceY)), QColor(0x00, 0xC0, 0xF0));
    // The helper and the model are locals and end before the parameter does, so the window is
    // closed while they still exist.
    table.reset();
}

TEST_F(ChatWebViewTest, WidgetsPageShowsTheRowColoursAndTheEmoticon)
{
    pagePixels(open<WidgetTable>("/chat_table"), "widgets");
}

TEST_F(ChatWebViewTest, QuickPageShowsTheRowColoursAndTheEmoticon)
{
    pagePixels(open<QuickTable>("/chat_table"), "quick");
}

}  // namespace
