#include "web/bannered_form_impl.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/widget_button.h"
#include "tests/web/bannered_test_support.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::bridgePage;
using bannertest::jsonTexts;
using bannertest::str;
using bannertest::utf8;
using bannertest::waitUntil;
using Poker::scl::webtest::CBoxAnswerer;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

HttpTls testTls()
{
    return HttpTls{zad::test::certText("server-with-key.pem")};
}

class CTestDialog : public CWidgetBanneredDialog
{
public:
    CTestDialog(const CStringUtf8& node, const CStringUtf8& url, const CStringUtf8& widgetType = "cashier")
        : CWidgetBanneredDialog(nullptr, nullptr, node, url, nullptr, widgetType, nullptr)
    {
        setAutoDelete(false);
    }
    ~CTestDialog() override
    {
        if (isValid())
            destroyWindow();
    }
    using CWidgetBanneredDialog::closeOnPageRequest;
};

// The window forms are placed in.
class CHost : public Poker::gui::CWidgetPokerDialog
{
public:
    CHost() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    ~CHost() override
    {
        if (isValid())
            destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/bannered_host"; }
    CStringUtf8 getDialogId() const override { return "bannered host"; }
};

// A dialog that adds a close button of its own (id 7) before or after the base's set-up.
class COwnCloseDialog : public CTestDialog
{
public:
    COwnCloseDialog(bool before) : CTestDialog("/bannered", CStringUtf8()), m_before(before) {}
    void setupControls() override
    {
        if (m_before)
            addOwnButton();
        CTestDialog::setupControls();
        if (!m_before)
            addOwnButton();
    }
    Poker::scl::CWidgetButton own{nullptr, false, false};

private:
    void addOwnButton()
    {
        if (!own.isValid())
            own.create(this, Poker::scl::CPosition(10, 10, 40, 20), "own", Poker::scl::CFontDescription(), 0,
                       kOwnCloseButtonId, nullptr, nullptr);
    }
    bool m_before;
};

std::string textOf(const Poker::scl::IWindow& window)
{
    CStringUtf8 text;
    window.getText(text);
    return str(text);
}

class CDefaultReceiver : public Poker::scl::IBannerEvents
{
public:
    bool onCustomCommand(Poker::scl::IBanner*, const CStringUtf8& command) override
    {
        commands.push_back(str(command));
        return true;
    }
    std::vector<std::string> commands;
};

class BanneredFormTest : public BanneredTest
{
protected:
    static void SetUpTestSuite() { bannertest::startEngine("test_web_bannered_form"); }

    std::unique_ptr<CTestDialog> open(const CStringUtf8& url, const CStringUtf8& node = "/bannered")
    {
        auto dialog = std::make_unique<CTestDialog>(node, url);
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return dialog;
    }
    static std::map<std::string, std::vector<std::string>> queryOf(const std::string& target)
    {
        std::map<std::string, std::vector<std::string>> items;
        const QUrlQuery query(QUrl(QString::fromStdString(target)).query(QUrl::FullyEncoded));
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            items[item.first.toStdString()].push_back(item.second.toStdString());
        return items;
    }
};

TEST_F(BanneredFormTest, ThePageGetsTheWidgetItemsAndEveryParameterAsOneItem)
{
    HttpServer server(bridgePage(), testTls());
    auto dialog = std::make_unique<CTestDialog>("/bannered", utf8(server.url("/cashier?widgetType=deposit&a=1")));
    dialog->setUrlParameters({{"amp", "a&b"}, {"eq", "c=d"}, {"hash", "e#f"}, {"pct", "100%25 50%"},
                              {"text", "p\xC3\xA4" "ev \xE2\x9C\x93"}});
    dialog->createTopLevel(nullptr);
    dialog->showWindow(true);
    ASSERT_TRUE(waitUntil([&] { return !server.requests().empty(); }));
    const std::vector<zad::test::HttpRequest> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path(), "/cashier");
    auto items = queryOf(requests[0].target);
    const std::map<std::string, std::string> expected = {
        {"widgetType", "deposit"}, {"currencyForShow", ""}, {"a", "1"},       {"amp", "a&b"},
        {"eq", "c=d"},             {"hash", "e#f"},         {"pct", "100%25 50%"}, {"text", "p\xC3\xA4" "ev \xE2\x9C\x93"},
        {"webview", "true"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(items[name], std::vector<std::string>{value}) << name;
    // No web API is configured: no item for it.
    EXPECT_EQ(items.count("webApiUrl"), 0u);
    EXPECT_EQ(str(dialog->widgetType()), "deposit");
}

TEST_F(BanneredFormTest, ScriptArgumentsReachThePageIntact)
{
    HttpServer server(bridgePage(), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));
    const QString tricky = QStringLiteral("it's \"quoted\" \\ back\nslash </script> ") + QChar(0x2028) + QChar(0x2029);
    const std::string answer =
        str(dialog->runScript("echo", {CStringUtf8(tricky.toUtf8().constData()), CStringUtf8("');alert(1);//")}));
    EXPECT_EQ(jsonTexts(answer), (QStringList{tricky, QStringLiteral("');alert(1);//")}));
    // An id the skin does not declare runs nothing; eight arguments run nothing either.
    EXPECT_EQ(str(dialog->runScript("missing", {})), "");
    const std::vector<CStringUtf8> eight(8, CStringUtf8("x"));
    EXPECT_EQ(str(dialog->runScript("echo", eight)), "The operation failed.");
    EXPECT_EQ(str(dialog->runScriptText("%1", {CStringUtf8("y")}, true)), "");
}

TEST_F(BanneredFormTest, OnlyTheRoomsHttpsPagesAreShown)
{
    HttpServer plain(bridgePage());
    HttpServer foreign(bridgePage(), HttpTls{zad::test::certText("unknown-with-key.pem")});
    struct Case
    {
        std::string url;
        bool reachesServer;
    };
    const Case cases[] = {
        {plain.url("/page"), false},
        {"https://elsewhere.test/page", false},
        // Another authority's certificate: the engine refuses it, the error page shows.
        {foreign.url("/page"), true},
    };
    for (const Case& c : cases)
    {
        auto dialog = open(utf8(c.url));
        EXPECT_TRUE(waitUntil([&] {
            return str(dialog->runScriptText("document.body ? document.body.textContent : ''", {}, false))
                       .find("404 Not found") != std::string::npos;
        })) << c.url;
        EXPECT_EQ(str(dialog->runScriptText("typeof echo", {}, false)), "undefined") << c.url;
    }
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_FALSE(foreign.faults().empty() && foreign.requests().empty());
}

TEST_F(BanneredFormTest, OnCloseClosesTheDialogAndAQueryGoesToTheDefaultReceiver)
{
    HttpServer server(bridgePage(), testTls());
    CDefaultReceiver fallback;
    Poker::scl::IBanner::setDefaultEventsHandler(&fallback);
    auto dialog = std::make_unique<CTestDialog>("/bannered", utf8(server.url("/page")));
    std::vector<int> results;
    dialog->showDialog(nullptr, [&results](std::int32_t result, bool) { results.push_back(result); }, false);
    ASSERT_TRUE(waitForBridge(*dialog));
    // A dialog shown without blocking has its close button too.
    ASSERT_NE(dialog->closeButton(), nullptr);
    EXPECT_TRUE(qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(dialog->closeButton())->object())->isVisible());

    dialog->runScriptText("location.href = 'poker://on-close?x=1'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !fallback.commands.empty(); }));
    EXPECT_EQ(fallback.commands, std::vector<std::string>{"on-close?x=1"});
    pump(200);
    EXPECT_TRUE(results.empty());

    dialog->runScriptText("location.href = 'poker://on-close'", {}, true);
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(fallback.commands.size(), 1u);
}

TEST_F(BanneredFormTest, AOneColourPageFillsTheBannerAndTheCloseButtonSitsAtItsNode)
{
    HttpServer server(bridgePage("#00ff00"), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));
    bannertest::expectPageAndCloseButton(*dialog, *dialog->banner(), QStringLiteral("/tmp/zad-bannered-widgets.png"));
}

TEST_F(BanneredFormTest, TheCloseButtonStandsAtItsNodeUnlessTheFormHasItsOwn)
{
    auto dialog = open(CStringUtf8());
    pump(50);
    ASSERT_NE(dialog->closeButton(), nullptr);
    auto* button = dynamic_cast<Poker::scl::IWindow*>(dialog->closeButton());
    ASSERT_TRUE(button != nullptr && button->isValid());
    EXPECT_EQ(button->controlId(), 0);
    auto* widget = qobject_cast<QWidget*>(button->object());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->geometry(), QRect(370, 4, 26, 26));
    EXPECT_EQ(textOf(*dialog), "Vantor Poker");

    for (const bool before : {true, false})
    {
        COwnCloseDialog own(before);
        own.createTopLevel(nullptr);
        own.showWindow(true);
        pump(50);
        EXPECT_EQ(own.closeButton(), nullptr) << before;
        EXPECT_TRUE(own.own.isValid()) << before;
    }
}

TEST_F(BanneredFormTest, AChildFormHasNoCaptionNoCloseButtonAndStaysOnItsPagesRequest)
{
    CHost host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    auto child = std::make_unique<CTestDialog>("/bannered", CStringUtf8());
    child->createChild(&host);
    pump(50);
    EXPECT_EQ(child->closeButton(), nullptr);
    EXPECT_EQ(textOf(*child), "");
    child->onCloseRequested(child->banner());
    EXPECT_TRUE(child->onCustomCommand(child->banner(), "on-close"));
    pump(100);
    EXPECT_TRUE(child->isValid());
    // Another banner's request is not the form's.
    EXPECT_FALSE(child->onCustomCommand(nullptr, "on-close"));

    // A panel hides on its page's request only when made to.
    for (const bool hides : {false, true})
    {
        Poker::gui::IPokerPanel* placed = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                return new CWidgetBanneredPanel(nullptr, nullptr, "/bannered_panel", hides, nullptr, CStringUtf8(),
                                                nullptr, CStringUtf8());
            },
            false, true);
        auto* panel = dynamic_cast<CWidgetBanneredPanel*>(placed);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->closeButton(), nullptr);
        panel->showPanel();
        pump(50);
        EXPECT_TRUE(panel->onCustomCommand(panel->banner(), "on-close"));
        EXPECT_EQ(panel->hiding, hides) << hides;
        host.destroyPanel(placed);
    }
}

TEST_F(BanneredFormTest, AMissingNodeShowsABoxAndLeavesTheFormWithoutAPage)
{
    CBoxAnswerer answerer({QMessageBox::Ok});
    std::unique_ptr<IBanneredFormBase> made(createBanneredDialog(nullptr, nullptr, "/no_such_bannered",
                                                                 "https://127.0.0.1/x", nullptr, "", nullptr));
    auto* dialog = dynamic_cast<CWidgetBanneredDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    dialog->setAutoDelete(false);
    dialog->createTopLevel(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !answerer.boxes.empty(); }, 5000));
    EXPECT_EQ(answerer.boxes[0].substr(0, 13), "Vantor Poker|");
    EXPECT_TRUE(dialog->isValid()) << answerer.boxes[0];
    EXPECT_FALSE(dialog->bannerWindowExists());
    EXPECT_FALSE(dialog->isPageLoaded());
    dialog->destroyWindow();
}

TEST_F(BanneredFormTest, TheFactoriesChooseTheBackEnd)
{
    std::unique_ptr<IBanneredFormBase> widgets(
        createBanneredDialog(nullptr, nullptr, "/bannered", "", nullptr, "", nullptr));
    EXPECT_NE(dynamic_cast<CWidgetBanneredDialog*>(widgets.get()), nullptr);
    std::unique_ptr<IBanneredFormBase> quick(
        createBanneredDialog(nullptr, nullptr, "/bannered_quick", "", nullptr, "", nullptr));
    EXPECT_NE(dynamic_cast<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>*>(quick.get()), nullptr);
    for (const std::int32_t kind : {0, 1, 2, -1})
    {
        std::unique_ptr<IBanneredFormBase> panel(
            createBanneredPanel(kind, nullptr, nullptr, "/bannered_panel", false, nullptr, "", nullptr, ""));
        EXPECT_EQ(panel != nullptr, kind == 0 || kind == 1) << kind;
        if (panel)
        {
            EXPECT_EQ(static_cast<std::int32_t>(dynamic_cast<Poker::scl::IWindow*>(panel.get())->kind()), kind);
        }
    }
}

TEST_F(BanneredFormTest, NotificationsReloadThePageAndTellItThePlayer)
{
    HttpServer server(bridgePage(), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));
    const std::size_t loads = server.requests().size();
    dialog->handleNotification(Poker::cdm::CNotification(IBanneredFormBase::kPlayerChanged));
    EXPECT_EQ(bannertest::BanneredTest::pageValue(*dialog, "window.sent"), "\"change-player-id:0\"");
    dialog->handleNotification(Poker::cdm::CNotification(IBanneredFormBase::kConfigurationApplied));
    EXPECT_TRUE(waitUntil([&] { return server.requests().size() > loads; }));
    EXPECT_TRUE(waitForBridge(*dialog));
}

// The page's file requests: the desktop's answer, what the page receives and the box shown.
TEST_F(BanneredFormTest, FilesAndPicturesGoToThePageThatAskedForThem)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const auto write = [&files](const char* name, const QByteArray& bytes) {
        QFile file(files.path() + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray small(500, 'v');
    const QString clip = write("clip.MP4", small);
    const QString big = write("big.mp4", QByteArray(2000, 'b'));
    const QString empty = write("empty.mp4", QByteArray());
    const QString notPicture = write("note.png", QByteArray("not a picture"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = files.path() + "/red.png";
    ASSERT_TRUE(red.save(picture));

    HttpServer server(bridgePage(), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));

    const std::string dataUrl = "data:video/mp4;base64," + small.toBase64().toStdString();
    struct Case
    {
        const char* command;
        QString chosen;  // the dialog's answer; null: no dialog opens
        const char* received;  // JSON of what the page received
        const char* box;       // the error box's text, or null
    };
    const std::string videoCommand = "select-file?id=7&acceptFormats=video/mp4,video/webm&maxSize=1000";
    const std::string sent = "[\"7\",\"video.mp4\",\"" + dataUrl + "\"]";
    const std::string unnamed = "[\"\",\"video.mp4\",\"" + dataUrl + "\"]";
    const Case cases[] = {
        {videoCommand.c_str(), clip, sent.c_str(), nullptr},
        {"select-file?acceptFormats=video/mp4", clip, unnamed.c_str(), nullptr},
        {videoCommand.c_str(), big, nullptr, "Error|The file is too large."},
        {videoCommand.c_str(), empty, nullptr, "Error|No file was chosen."},
        {videoCommand.c_str(), QString(""), nullptr, "Error|No file was chosen."},
        {"select-file?id=3", QString(""), "[\"errorSendImage\",\"3\",\"No picture was chosen.\"]", nullptr},
        {"select-file?id=3&acceptFormats=image/png", notPicture, nullptr, "Error|The file is not a picture."},
        {"select-file?id=5&acceptFormats=application/pdf", QString(), nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        dialog->runScriptText("window.received = undefined", {}, false);
        platform.answers.clear();
        platform.filters.clear();
        if (!c.chosen.isNull())
            platform.answers.push_back(c.chosen);
        CBoxAnswerer answerer({QMessageBox::Ok});
        EXPECT_FALSE(dialog->onCustomCommand(dialog->banner(), c.command)) << c.command;
        if (c.box != nullptr)
            ASSERT_TRUE(waitUntil([&] { return !answerer.boxes.empty(); }, 5000)) << c.command;
        else
            pump(200);
        EXPECT_EQ(platform.filters.size(), c.chosen.isNull() ? 0u : 1u) << c.command;
        if (c.box != nullptr)
            EXPECT_EQ(answerer.boxes[0].substr(0, answerer.boxes[0].rfind('|')), c.box) << c.command;
        else
            EXPECT_TRUE(answerer.boxes.empty()) << c.command << " " << (answerer.boxes.empty() ? "" : answerer.boxes[0]);
        const std::string received = pageValue(*dialog, "window.received");
        EXPECT_EQ(received, c.received != nullptr ? c.received : "") << c.command;
    }
    EXPECT_EQ(platform.captions.empty() ? std::string() : platform.captions[0], "Choose a file");

    // A picture goes as a JPEG of the chosen file.
    dialog->runScriptText("window.received = undefined", {}, false);
    platform.answers = {picture};
    dialog->onCustomCommand(dialog->banner(), "select-file?id=3");
    ASSERT_TRUE(waitUntil([&] { return pageValue(*dialog, "window.received") != ""; }));
    const QStringList image = jsonTexts(pageValue(*dialog, "window.received"));
    ASSERT_EQ(image.size(), 3);
    EXPECT_EQ(image[0], "3");
    EXPECT_EQ(image[1], "image.jpg");
    EXPECT_TRUE(image[2].startsWith("data:image/jpeg;base64,/9j/")) << image[2].left(40).toStdString();
}

TEST_F(BanneredFormTest, AFormDeletedWhileItsPageRunsAScriptIsNotTouchedAfter)
{
    HttpServer server(bridgePage(), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));
    CTestDialog* gone = dialog.get();
    QTimer::singleShot(200, [&dialog] { dialog.reset(); });
    const CStringUtf8 answer = gone->runScriptText(
        "(function() { var t = Date.now(); while (Date.now() - t < 1500) {} return 'late'; })()", {}, false);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(str(answer), "");
}

TEST_F(BanneredFormTest, AFileIsDroppedWhenThePageLeftMeanwhile)
{
    QTemporaryDir files;
    QFile file(files.path() + "/clip.mp4");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10, 'v'));
    file.close();
    HttpServer server(bridgePage(), testTls());
    auto dialog = open(utf8(server.url("/page")));
    ASSERT_TRUE(waitForBridge(*dialog));
    platform.answers = {file.fileName()};
    // While the player chooses, the form loads another page.
    platform.onOpen = [&] { dialog->setUrlParameters({{"next", "1"}}); };
    dialog->onCustomCommand(dialog->banner(), "select-file?id=1&acceptFormats=video/mp4");
    ASSERT_TRUE(waitUntil([&] { return !platform.filters.empty(); }));
    pump(200);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    ASSERT_TRUE(waitForBridge(*dialog));
    EXPECT_EQ(pageValue(*dialog, "window.received"), "");
}

}  // namespace
}  // namespace Poker::forms
