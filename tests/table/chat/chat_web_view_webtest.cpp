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
#include <vector>

#include "app/core_simple_app_manager.h"
#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "scl/banner.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/chat/chat_view_resources.h"
#include "table/chat/chat_web_view_provider.h"
#include "table/gamedata/game_data_helper_base.h"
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

void pump(int ms)
{
    waitUntil([] { return false; }, ms);
}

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
    ChatTable(const char* node, Poker::gui::CResLoader& loader, ChatHistory* history = nullptr)
        : Base(nullptr, nullptr, nullptr, false), CChatWebViewProvider(history, false), m_node(node), m_loader(loader)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "chat" + m_node; }
    void setupControls() override
    {
        Base::setupControls();
        createControls();
        loadPage(nullptr);
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (!CChatWebViewProvider::onTimer(timer))
            Base::onTimer(timer);
    }
    const Poker::gui::CGameDataHelperBase* gameData() const override { return data; }
    const Poker::gui::CGameOptionsHolder* gameOptions() const override { return &options; }

    // A script's completion value, waited for.
    std::string run(const std::string& script)
    {
        return str(webView()->runJavaScript(CStringUtf8(script.c_str(), script.size()), false));
    }
    int rows() { return std::atoi(run("chatViewMessagesParent().children.length").c_str()); }

    Poker::gui::CGameOptionsHolder options;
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
        static int argc = 1;
        static char name[] = "test_table_chat_web_view";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
        {
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            QtWebEngine::initialize();
            new QApplication(argc, argv);
        }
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
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        dataFolder = qstr(Poker::cc::getAppDataPath());
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        provider.setRoot(root);
        loader.load(Poker::gui::joinPaths(root, "res.xml"));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        qunsetenv("XDG_DATA_HOME");
    }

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
        return waitUntil([&] { return table.isLoaded() && !table.isRebuildPending(); });
    }

    QTemporaryDir home;
    QString dataFolder;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    int m_idiom = 0;
};

// ---- Both back ends ----

template <typename Table>
void messagesBeforeAndAfterTheLoad(ChatWebViewTest& test, std::unique_ptr<Table> table, bool thinScrollBars)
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
    pump(200);
    EXPECT_EQ(table->rows(), 3);
    const std::string texts = table->run(
        "Array.prototype.map.call( chatViewMessagesParent().children, function( e ) {"
        " return e.className + ':' + e.textContent; } ).join( '|' )");
    EXPECT_NE(texts.find("chatMessageItemEven:"), std::string::npos) << texts;
    EXPECT_LT(texts.find("first"), texts.find("second")) << texts;
    EXPECT_LT(texts.find("second"), texts.find("third")) << texts;
    // Rows alternate from the even background on.
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 0 ].className"), "chatMessageItemEven");
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 1 ].className"), "chatMessageItemOdd");
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 2 ].className"), "chatMessageItemEven");
    // Another player's name and text reach the page as text: no element, no script.
    const std::string hostile =
        "\"); document.title = 'string'; (\" <img src=x onerror=\"document.title='img'\"><script>document.title="
        "'script'</script>\\";
    table->receiveMessage(chat("<i>Eve</i>", hostile));
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 4; }));
    pump(200);
    EXPECT_EQ(table->run("chatViewMessagesParent().children[ 3 ].textContent"), "<i>Eve</i>> " + hostile);
    EXPECT_EQ(table->run("chatViewMessagesParent().querySelectorAll( 'i, img, script' ).length"), "0");
    EXPECT_EQ(table->run("document.title"), "");
    // The thin scroll bars are for Qt Quick windows.
    EXPECT_EQ(table->run("document.querySelector( 'style' ).textContent.indexOf( '::-webkit-scrollbar' ) >= 0"),
              thinScrollBars ? "true" : "false");
    // The view and its background show and hide together.
    auto* web = dynamic_cast<Poker::scl::IWindow*>(table->webView());
    Poker::scl::IWindow* background = table->background()->staticWindow();
    ASSERT_TRUE(background != nullptr && background->isValid());
    table->CChatWebViewProvider::setVisible(false);
    EXPECT_TRUE(web->isHidden());
    EXPECT_TRUE(background->isHidden());
    table->CChatWebViewProvider::setVisible(true);
    EXPECT_FALSE(web->isHidden());
    EXPECT_FALSE(background->isHidden());
    // The page is the file named after the view, loaded with the web-view parameter.
    const QString page = qstr(table->pageFile());
    EXPECT_TRUE(page.startsWith(test.dataFolder)) << page.toStdString();
    EXPECT_TRUE(page.endsWith(".html"));
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_EQ(QFileInfo(page).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    const std::string address = str(table->webView()->url);
    EXPECT_EQ(address.rfind(QUrl::fromLocalFile(page).toString().toStdString() + "?", 0), 0u) << address;
    EXPECT_NE(address.find("&webview=true"), std::string::npos) << address;
    table.reset();
    EXPECT_FALSE(QFileInfo::exists(page));
}

TEST_F(ChatWebViewTest, WidgetsMessagesBeforeTheLoadShowOnceAfterItAndLaterOnesAtOnce)
{
    messagesBeforeAndAfterTheLoad(*this, open<WidgetTable>("/chat_table"), false);
}

TEST_F(ChatWebViewTest, QuickMessagesBeforeTheLoadShowOnceAfterItAndLaterOnesAtOnce)
{
    messagesBeforeAndAfterTheLoad(*this, open<QuickTable>("/chat_table"), true);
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
    ASSERT_TRUE(waitUntil([&] { return table->run("document.images.length > 0 && document.images[ 0 ].complete && "
                                                  "document.images[ 0 ].naturalWidth > 0") == "true"; }))
        << table->run("chatViewMessagesParent().innerHTML");
    auto number = [&](const std::string& script) { return std::atoi(table->run(script).c_str()); };
    const int evenRight = number("chatViewMessagesParent().children[ 0 ].getBoundingClientRect().right") - 3;
    const int evenY = number("chatViewMessagesParent().children[ 0 ].getBoundingClientRect().top + 2");
    const int oddRight = number("chatViewMessagesParent().children[ 1 ].getBoundingClientRect().right") - 3;
    const int oddY = number("chatViewMessagesParent().children[ 1 ].getBoundingClientRect().bottom - 3");
    const int faceX = number("var r = document.images[ 0 ].parentNode.getBoundingClientRect(); r.left + r.width / 2");
    const int faceY = number("var r = document.images[ 0 ].parentNode.getBoundingClientRect(); r.top + r.height / 2");
    // The page's layout: the rows start below the top margin (a quarter of a space) and the left
    // margin of the skin.
    EXPECT_EQ(number("chatViewMessagesParent().getBoundingClientRect().left"), 3);
    EXPECT_GT(number("chatViewMessagesParent().getBoundingClientRect().top"), 0);

    QImage page;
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
    page.save(QDir::tempPath() + QStringLiteral("/chat_web_view_%1.png").arg(backEnd));
    EXPECT_EQ(QColor(page.pixel(evenRight, evenY)), QColor(0xC0, 0x20, 0x20));
    EXPECT_EQ(QColor(page.pixel(oddRight, oddY)), QColor(0x20, 0x20, 0xC0));
    // The upper face of the sheet is ":)"; ":(" is the lower one.
    EXPECT_EQ(QColor(page.pixel(faceX, faceY)), QColor(0x00, 0xC0, 0xF0));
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


// ---- One back end ----

TEST_F(ChatWebViewTest, TheHistoryKeepsAThousandMessagesAndARebuildShowsThemAll)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    for (int i = 0; i < 1001; ++i)
        table->addToHistory(chat("Bob", "message " + std::to_string(i)));
    ASSERT_EQ(table->history().size(), 1000u);
    EXPECT_EQ(str(table->history().front().m_message), "message 1");
    EXPECT_EQ(str(table->history().back().m_message), "message 1000");
    table->rebuild();
    EXPECT_EQ(table->shownCount(), 1000u);
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 1000; })) << table->rows();
    EXPECT_NE(table->run("chatViewMessagesParent().children[ 0 ].textContent").find("message 1"), std::string::npos);
    // At the bottom after the rebuild.
    EXPECT_EQ(table->run("isChatViewScrolledAtBottom()"), "true");

    // Clearing an own history empties the page.
    table->clearHistory();
    EXPECT_TRUE(table->history().empty());
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 0; }));

    // A panel over a shared history neither adds to it nor clears it.
    ChatHistory shared{chat("Ann", "kept")};
    WidgetTable panel("/chat_table", loader, &shared);
    EXPECT_FALSE(panel.ownsHistory());
    panel.addToHistory(chat("Bob", "not kept"));
    panel.clearHistory();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(str(shared.front().m_message), "kept");
}

TEST_F(ChatWebViewTest, TheContextMenuCopiesTheSelectionAndSelectsAll)
{
    auto table = open<WidgetTable>("/chat_table");
    // Not before the page has loaded, and only for its own view.
    table->CChatWebViewProvider::onContextMenu(table->webView(), QPoint(10, 10));
    ASSERT_TRUE(loaded(*table));
    table->CChatWebViewProvider::onContextMenu(nullptr, QPoint(10, 10));
    pump(100);
    EXPECT_EQ(table->menu(), nullptr);

    // An empty page: nothing to copy or select.
    table->CChatWebViewProvider::onContextMenu(table->webView(), QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return table->menu() != nullptr && table->menu()->qmenu()->isVisible(); }));
    Poker::scl::IMenu* menu = table->menu();
    ASSERT_NE(menu->findItem(CChatWebViewProvider::kMenuCopy), nullptr);
    EXPECT_EQ(str(menu->findItem(CChatWebViewProvider::kMenuCopy)->text()), "Copy");
    EXPECT_EQ(str(menu->findItem(CChatWebViewProvider::kMenuSelectAll)->text()), "Select All");
    EXPECT_EQ(menu->items().size(), 3u);
    EXPECT_FALSE(menu->findItem(CChatWebViewProvider::kMenuCopy)->isEnabled());
    EXPECT_FALSE(menu->findItem(CChatWebViewProvider::kMenuSelectAll)->isEnabled());
    menu->qmenu()->hide();

    // Two rows, all selected: both enabled, the selection is the rows' text.
    table->receiveMessage(chat("Bob", "first :)"));
    table->receiveMessage(chat("Ann", "second"));
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 2; }));
    table->run("selectAllChatViewText()");
    table->CChatWebViewProvider::onContextMenu(table->webView(), QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return !table->selection().empty() && menu->qmenu()->isVisible(); }));
    // The page as first loaded keeps the template's line break before the rows.
    const std::string rowsText = "Bob> first :)\nAnn> second\n";
    EXPECT_EQ(str(table->selection()), "\n" + rowsText);
    EXPECT_TRUE(menu->findItem(CChatWebViewProvider::kMenuCopy)->isEnabled());
    EXPECT_TRUE(menu->findItem(CChatWebViewProvider::kMenuSelectAll)->isEnabled());
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(menu->executeCommand(CChatWebViewProvider::kMenuCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "\n" + rowsText);
    // Closing the menu forgets the selection on the next turn.
    menu->qmenu()->hide();
    ASSERT_TRUE(waitUntil([&] { return table->selection().empty(); }));

    // "Select All" selects the page's rows.
    table->run("window.getSelection().removeAllRanges()");
    ASSERT_TRUE(menu->executeCommand(CChatWebViewProvider::kMenuSelectAll));
    ASSERT_TRUE(waitUntil([&] { return !table->run("getChatViewSelection()").empty(); }));
    EXPECT_EQ(table->run("getChatViewSelection()"), "\n" + rowsText);
    // A rebuilt page starts from a cleared container.
    table->rebuild();
    table->run("selectAllChatViewText()");
    EXPECT_EQ(table->run("getChatViewSelection()"), rowsText);
}

TEST_F(ChatWebViewTest, TheWindowGoingDuringTheSelectionRunShowsNoMenu)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    table->receiveMessage(chat("Bob", "hello"));
    table->run("getChatViewSelection = function() {"
               " var t = Date.now(); while ( Date.now() - t < 400 ) {} return 'late'; }");
    table->CChatWebViewProvider::onContextMenu(table->webView(), QPoint(10, 10));
    bool destroyed = false;
    QTimer::singleShot(100, [&] {
        table->destroyWindow();
        destroyed = true;
    });
    ASSERT_TRUE(waitUntil([&] { return destroyed; }));
    pump(800);
    EXPECT_EQ(table->menu(), nullptr);
    EXPECT_TRUE(table->selection().empty());
    // Nothing is sent to a view that is gone.
    table->receiveMessage(chat("Ann", "after"));
    table->rebuild();
    EXPECT_EQ(table->history().size(), 2u);
}

TEST_F(ChatWebViewTest, ThePageFileGoesWithTheViewAndIsTriedAgainWhenItCannotGoAtOnce)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    const QString page = qstr(table->pageFile());
    ASSERT_TRUE(QFileInfo::exists(page));
    // A file that cannot be removed now (a folder stands in for it here) is tried again later.
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkpath(page + "/inside"));
    table.reset();
    ASSERT_TRUE(QDir(page).removeRecursively());
    QFile again(page);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.close();
    pump(CChatWebViewProvider::kRemoveRetryMs / 2);
    EXPECT_TRUE(QFileInfo::exists(page));
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(page); }, CChatWebViewProvider::kRemoveRetryMs * 2));
}

TEST_F(ChatWebViewTest, AMissingOrAlteredScriptIsWrittenAgainOnTheNextLoad)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    const QString script = qstr(Poker::utils::chatViewScriptPath());
    for (const char* damage : {"altered", "missing"})
    {
        SCOPED_TRACE(damage);
        if (std::string(damage) == "missing")
        {
            ASSERT_TRUE(QFile::remove(script));
        }
        else
        {
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("function addChatMessageItem() { document.title = 'taken'; }");
            file.close();
        }
        ASSERT_FALSE(Poker::utils::chatViewScriptIsCurrent());
        table->loadPage(nullptr);
        EXPECT_TRUE(Poker::utils::chatViewScriptIsCurrent());
        EXPECT_EQ(QFileInfo(script).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        ASSERT_TRUE(loaded(*table));
        table->receiveMessage(chat("Bob", "hello"));
        ASSERT_TRUE(waitUntil([&] { return table->rows() == 1; }))
            << table->run("typeof addChatMessageItem + ' ' + document.title + ' ' + document.URL");
        EXPECT_EQ(table->run("document.title"), "");
        table->clearHistory();
    }
}

TEST_F(ChatWebViewTest, APageThatCannotBeWrittenIsReportedAndHandedOverAsText)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    const QString page = qstr(table->pageFile());
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkpath(page));
    std::vector<zad::base::logging::reporter::CValue> events;
    std::string log;
    {
        zad::test::CapturedReports reports;
        zad::test::CapturedLog captured;
        table->receiveMessage(chat("Bob", "kept"));
        table->loadPage(nullptr);
        events = reports.events();
        log = captured.take();
    }
    EXPECT_TRUE(table->pageFile().empty());
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].get("message"), nullptr);
    EXPECT_EQ(events[0].get("message")->asString(), "Error writing");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->get("Filename"), nullptr);
    EXPECT_EQ(extra->get("Filename")->asString(), page.toStdString());
    ASSERT_NE(extra->get("error"), nullptr);
    const std::string error = extra->get("error")->asString().c_str();
    EXPECT_NE(log.find("Error writing " + page.toStdString() + ", error: " + error), std::string::npos) << log;

    // The page text goes to the view with the data folder as its base.
    ASSERT_TRUE(loaded(*table));
    EXPECT_EQ(table->run("document.baseURI").rfind(QUrl::fromLocalFile(dataFolder).toString().toStdString() + "?", 0),
              0u);
    EXPECT_NE(table->run("document.querySelector( 'style' ).textContent").find("div.chatMessageItemOdd"),
              std::string::npos);
    table.reset();
    EXPECT_TRUE(QDir(page).removeRecursively());
}

TEST_F(ChatWebViewTest, TheSkinsFontsMarginsColoursAndEmoticonsReachThePage)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    // The application's font is copied next to the page under its page family name.
    const auto& fonts = table->fontRegistry();
    ASSERT_EQ(fonts.size(), 1u) << (fonts.empty() ? std::string() : str(fonts.begin()->first));
    EXPECT_EQ(str(fonts.begin()->first), "DejaVu Sans Bold");
    EXPECT_EQ(str(fonts.begin()->second), "TestSans-Bold.ttf");
    EXPECT_TRUE(QFileInfo::exists(dataFolder + "fonts/TestSans-Bold.ttf"));
    EXPECT_EQ(table->run("document.styleSheets[ 0 ].cssRules[ 0 ].style.fontFamily"), "\"DejaVu Sans Bold\"");
    // The page's font loads from its copy beside the page, with the view's default access.
    table->run("document.fonts.load( '16px \"DejaVu Sans Bold\"' ); 1");
    const std::string fontState = "Array.from( document.fonts ).map( function( f ) { return f.status; } ).join()";
    ASSERT_TRUE(waitUntil([&] { return table->run(fontState) != "loading" && table->run(fontState) != "unloaded"; }));
    EXPECT_EQ(table->run(fontState), "loaded");
    // Top and bottom margins of 0 are a quarter of a space's height; the others are the skin's.
    auto* web = dynamic_cast<Poker::scl::IWindow*>(table->webView());
    ASSERT_NE(web, nullptr);
    Poker::scl::CSize space;
    web->measureText(space, CStringUtf8(" "), 0, &web->font());
    ASSERT_GT(space.height, 4);
    const std::string quarter = std::to_string(space.height / 4) + "px";
    EXPECT_EQ(table->run("getComputedStyle( chatViewMessagesParent() ).marginTop"), quarter);
    EXPECT_EQ(table->run("getComputedStyle( chatViewMessagesParent() ).marginBottom"), quarter);
    EXPECT_EQ(table->run("getComputedStyle( chatViewMessagesParent() ).marginLeft"), "3px");
    EXPECT_EQ(table->run("getComputedStyle( chatViewMessagesParent() ).marginRight"), "5px");
    EXPECT_EQ(table->colours(), (std::vector<std::uint32_t>{0xFF302010u, 0xFF403020u, 0xFF504030u, 0xFF605040u,
                                                            0xFF706050u}));
    EXPECT_EQ(table->rowBackgrounds(), (Poker::utils::CChatWebProcessor::RowBackgrounds{0xFF2020C0u, 0xFFC02020u}));
    EXPECT_EQ(table->emoticons().count(":)"), 1u);
    EXPECT_EQ(table->emoticons().count(":-|"), 0u);
    EXPECT_EQ(table->cardImages().count("hearts"), 1u);
    // Given a window, the background and the view go directly above it; without one, to the bottom.
    std::unique_ptr<Poker::scl::IStatic> label(Poker::scl::IStatic::createInstance(0, nullptr));
    Poker::scl::CPosition place(0, 0, 20, 20);
    place.widthGiven = true;
    place.heightGiven = true;
    label->create(table.get(), place, CStringUtf8("over"), web->font(), 0, 99);
    // (Reading the skin makes the view's and the background's windows again.)
    auto stacking = [&] {
        QObject* labelObject = label->staticWindow()->object();
        QObject* backgroundObject = table->background()->staticWindow()->object();
        QObject* webObject = web->object();
        EXPECT_TRUE(labelObject != nullptr && backgroundObject != nullptr && webObject != nullptr);
        const QObjectList& order = webObject->parent()->children();
        return std::vector<int>{order.indexOf(labelObject), order.indexOf(backgroundObject), order.indexOf(webObject)};
    };
    table->loadPage(label->staticWindow());
    std::vector<int> order = stacking();
    EXPECT_EQ(order[1], order[0] + 1);
    EXPECT_EQ(order[2], order[0] + 2);
    table->loadPage(nullptr);
    order = stacking();
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 1);
    ASSERT_TRUE(loaded(*table));

    // The page file is the view's own: a second view writes another.
    auto other = open<WidgetTable>("/chat_table");
    EXPECT_NE(str(other->pageFile()), str(table->pageFile()));

    // Another node: emoticons from the window's own list, margins below 0 count as 0, no row
    // colours.
    auto plain = open<WidgetTable>("/chat_table_plain");
    ASSERT_TRUE(loaded(*plain));
    EXPECT_EQ(plain->emoticons().count(":-|"), 1u);
    EXPECT_EQ(plain->emoticons().size(), 1u);
    EXPECT_EQ(plain->rowBackgrounds(), (Poker::utils::CChatWebProcessor::RowBackgrounds{0u, 0u}));
    EXPECT_EQ(plain->run("getComputedStyle( chatViewMessagesParent() ).marginLeft"), "0px");
    EXPECT_EQ(plain->run("getComputedStyle( chatViewMessagesParent() ).marginTop"), "6px");
    EXPECT_EQ(plain->run("getComputedStyle( chatViewMessagesParent() ).marginBottom"), quarter);
    plain->receiveMessage(chat("Bob", "hello"));
    ASSERT_TRUE(waitUntil([&] { return plain->rows() == 1; }));
    EXPECT_EQ(plain->run("getComputedStyle( chatViewMessagesParent().children[ 0 ] ).backgroundColor"),
              "rgba(0, 0, 0, 0)");

    // No "chatwindow": no page and no background; messages are only kept.
    auto none = open<WidgetTable>("/chat_table_none");
    EXPECT_TRUE(none->isLoaded());
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(none->webView())->isValid());
    EXPECT_TRUE(none->pageFile().empty());
    none->receiveMessage(chat("Bob", "hello"));
    EXPECT_EQ(none->history().size(), 1u);
}

// The rows carry the pixel size of the view's font when they were drawn: once the window's
// relayout scaled that font, they are drawn again at its size (once for sizes set in one turn)
// and the view goes to the newest row; while the font stays, nothing is drawn again.
TEST_F(ChatWebViewTest, RowsDrawnBeforeTheViewsFontWasScaledAreDrawnAgainAtItsSizeAtTheBottom)
{
    auto table = open<WidgetTable>("/chat_table");
    ASSERT_TRUE(loaded(*table));
    for (int i = 0; i < 30; ++i)
        table->receiveMessage(chat("Bob", "line " + std::to_string(i)));
    ASSERT_TRUE(waitUntil([&] { return table->rows() == 30; }));
    auto* web = dynamic_cast<Poker::scl::IWindow*>(table->webView());
    ASSERT_NE(web, nullptr);
    const std::string sizes =
        "Array.prototype.map.call( chatViewMessagesParent().querySelectorAll( '[style*=\"font-size\"]' ),"
        " function( e ) { return e.style.fontSize; } ).filter( function( s, i, all ) {"
        " return all.indexOf( s ) === i; } ).join( ',' )";
    const std::string designSize = std::to_string(Poker::scl::pointsToPixels(web->font().pointSize())) + "px";
    ASSERT_EQ(table->run(sizes), designSize);
    const std::string mark = "chatViewMessagesParent().children[ 0 ].setAttribute( 'data-mark', '1' )";
    const std::string marked = "chatViewMessagesParent().querySelectorAll( '[data-mark]' ).length";
    table->run(mark);

    // The same font: the rows stay as they are.
    table->followViewFont();
    pump(300);
    EXPECT_EQ(table->run(marked), "1");

    // Scaled to three fifths, twice in one turn, the view scrolled up meanwhile.
    table->run("scrollChatViewToPosition( 0 )");
    ASSERT_EQ(table->run("isChatViewScrolledAtBottom()"), "false");
    Poker::scl::CFontDescription font = web->font();
    font.setPointSize(font.designPointSize() * 0.8);
    web->setFont(font);
    table->followViewFont();
    font.setPointSize(font.designPointSize() * 0.6);
    web->setFont(font);
    table->followViewFont();
    const std::string scaledSize = std::to_string(Poker::scl::pointsToPixels(font.pointSize())) + "px";
    ASSERT_NE(scaledSize, designSize);
    ASSERT_TRUE(waitUntil([&] { return table->run(marked) == "0" && table->rows() == 30; }));
    EXPECT_EQ(table->run(sizes), scaledSize);
    EXPECT_EQ(table->run("isChatViewScrolledAtBottom()"), "true");
    // Drawn once: a row marked now is still there a while later.
    table->run(mark);
    pump(300);
    EXPECT_EQ(table->run(marked), "1");
    EXPECT_EQ(table->rows(), 30);

    // Back to the design size, and a line (a dealer's, at a busy table) comes in before the
    // window's next turn: it is drawn at the new size, and the rows before it follow all the same.
    font.setPointSize(font.designPointSize());
    web->setFont(font);
    table->followViewFont();
    table->receiveMessage(chat("Bob", "line 30"));
    ASSERT_TRUE(waitUntil([&] { return table->run(marked) == "0" && table->rows() == 31; }));
    EXPECT_EQ(table->run(sizes), designSize);
}


}  // namespace
