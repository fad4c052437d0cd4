#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJSEngine>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "scl/message_box.h"
#include "app/manager/page_dialog_services.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "config/poker_configuration.h"
#include "gui/poker_dialog.h"
#include "scl/timer.h"
#include "scl/widget_form.h"
#include "scl/timers_holder.h"
#include "scl/window.h"
#include "services/settings.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_page_commands_test
{

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;
using namespace managertest;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A banner without a view: it records the scripts the page would run.
class RecordingBanner : public Poker::scl::IBanner, public Poker::scl::CTimersHolder
{
public:
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool) override
    {
        scripts.push_back(str(script));
        return CStringUtf8();
    }
    void navigate(const CStringUtf8&) override {}
    void setHtml(const CStringUtf8&, const CStringUtf8&) override {}
    void grabPage(Poker::scl::CImage&) override {}
    std::vector<std::string> scripts;

protected:
    Poker::scl::CTimersHolder& bannerTimers() override { return *this; }
};

// The form a page lives in: it hears close requests.
class PageForm : public Poker::scl::IBannerEvents
{
public:
    void onCloseRequested(Poker::scl::IBanner*) override { ++closeRequests; }
    int closeRequests = 0;
};

// A web-page dialog: the banner's receiver, a dialog and a form.
class PageDialog : public Poker::scl::CWidgetForm, public Poker::gui::IPokerDialog, public Poker::scl::IBannerEvents
{
public:
    PageDialog() : IPokerDialog(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/page"; }
    CStringUtf8 getDialogId() const override { return "page"; }
};

// Records the dialogs the page commands ask for.
class RecordingPageDialogs : public Poker::cc::IPageDialogServices
{
public:
    bool showLuckySpin(Poker::gui::IPokerDialog* owner, bool lite) override
    {
        calls.push_back(lite ? "luckyspin-lite" : "luckyspin");
        owners.push_back(owner);
        return shows;
    }
    void runSupportDialog(Poker::gui::IPokerDialog* parent) override
    {
        calls.push_back("support");
        owners.push_back(parent);
        // The real dialog places itself over its parent's window.
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(parent))
            ownerValid.push_back(form->formWindow()->isValid());
        if (duringRun)
            duringRun();
    }
    std::vector<bool> ownerValid;
    std::function<void()> duringRun;
    bool showBanneredDialog(Poker::gui::IPokerDialog* owner, const CStringUtf8& page, const CStringUtf8& url) override
    {
        calls.push_back(std::string("page ") + page.c_str() + " " + url.c_str());
        owners.push_back(owner);
        return shows;
    }
    bool showTicketsDialog(Poker::gui::IPokerDialog* owner) override
    {
        calls.push_back("tickets");
        owners.push_back(owner);
        return shows;
    }
    bool shows = true;
    std::vector<std::string> calls;
    std::vector<Poker::gui::IPokerDialog*> owners;
};

// Stands in for the system browser.
class Opened : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

class AppManagerPageCommandsTest : public AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        // A manager of another test that was never stopped leaves skinned boxes on.
        Poker::scl::setSkinnedMessageBoxes(false);
        manager = std::make_unique<CAppManager>(nullptr, programPath(), runPath());
        Poker::cc::CSettings().remove("WebStorage");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                box->reject();
        }
        QCoreApplication::processEvents();
        manager.reset();
        Poker::cc::CSettings().remove("WebStorage");
    }

    bool run(const char* command) { return manager->onCustomCommand(&banner, CStringUtf8(command)); }
    // A data model whose configuration names the pages of "open-zorvic" and "open_confirmation".
    bool loadPageAddresses(const std::string& zorvic, const std::string& withdrawal)
    {
        manager->initDataModel(false);
        if (manager->dataModel() == nullptr)
            return false;
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"ZorvicURL\" value=\"" + zorvic +
                                    "\"/><option name=\"WithdrawalURL\" value=\"" + withdrawal +
                                    "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        manager->dataModel()->miniConfig().load(document.root());
        return true;
    }
    static void onePass()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QMessageBox* visibleBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                return box;
        }
        return nullptr;
    }

    std::unique_ptr<CAppManager> manager;
    RecordingBanner banner;
    Opened opened;
};

TEST_F(AppManagerPageCommandsTest, OpenLinkJoinsTheLinksOwnQueryWithTheOuterItemsAndIgnoresTheTarget)
{
    EXPECT_TRUE(run("open-link?url=//example.org/page?a=1&target=_blank&b=2"));
    ASSERT_EQ(opened.urls.size(), 1u);
    const QUrl url = opened.urls[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(url.host(), QStringLiteral("example.org"));
    EXPECT_EQ(url.path(), QStringLiteral("/page"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // After the start parameters, the link's own query, then the outer items, in order; no session
    // text goes to a host of another party.
    ASSERT_GE(items.size(), 2) << url.toString().toStdString();
    const auto last = items.size() - 1;
    EXPECT_EQ(items[last - 1].first + "=" + items[last - 1].second, QStringLiteral("a=1")) << url.toString().toStdString();
    EXPECT_EQ(items[last].first + "=" + items[last].second, QStringLiteral("b=2")) << url.toString().toStdString();
    for (const auto& pair : items)
    {
        EXPECT_NE(pair.first, QStringLiteral("target"));
        EXPECT_NE(pair.first, QStringLiteral("auth"));
    }

    // Without "?" or with an empty address nothing opens; a prefix still counts as the word.
    opened.urls.clear();
    EXPECT_TRUE(run("open-link"));
    EXPECT_TRUE(run("open-link?url="));
    EXPECT_TRUE(run("open-linkage?target=x"));
    // Only web pages leave for the browser.
    EXPECT_TRUE(run("open-link?url=file:///etc/passwd"));
    EXPECT_TRUE(opened.urls.empty());
}

TEST_F(AppManagerPageCommandsTest, UnknownWordsAndBrokenCommandsAreNotHandled)
{
    for (const char* command : {"open-luckyspin2", "", "storage", "OPEN-LINK?url=//x", "open-in-browser/1/a/b",
                                "open-in-browser/1", "storage-set?key=k", "storage-set?value=v", "storage-get?key=",
                                "storage-get?key=never-stored"})
    {
        EXPECT_FALSE(run(command)) << command;
    }
    EXPECT_TRUE(opened.urls.empty());
    onePass();
    EXPECT_TRUE(banner.scripts.empty());
}

TEST_F(AppManagerPageCommandsTest, ThePageStorageAnswersWithScriptsThatGiveBackExactlyTheStoredText)
{
    struct Case
    {
        const char* key;
        const char* value;
        const char* protect;
    };
    const Case cases[] = {
        {"k", "v", "false"},
        {"quote", "it's \"here\" \\ too", "0"},
        {"script", "</script><script>alert(1)</script>", ""},
        {"lines", "one\ntwo\r\nthree\u2028four", "false"},
        {"a/b", "slashed key", "false"},
        {"secret", "s3cr3t 'value'", "1"},
        {"unicode", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac", "true"},
    };
    QJSEngine engine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("key"), QString::fromUtf8(c.key));
        query.addQueryItem(QStringLiteral("protect"), QString::fromUtf8(c.protect));
        query.addQueryItem(QStringLiteral("value"), QString::fromUtf8(c.value));
        const std::string set = "storage-set?" + query.toString(QUrl::FullyEncoded).toStdString();
        ASSERT_TRUE(run(set.c_str()));
        const bool protect = std::string(c.protect) == "1" || std::string(c.protect) == "true";
        const Poker::cc::CSettings settings;
        EXPECT_EQ(settings.getBool(CAppManager::webStorageKey(c.key, "protect"), !protect), protect);
        if (protect)
        {
            // Nothing of the value is stored in the clear.
            const QByteArray stored = settings.getBytes(CAppManager::webStorageKey(c.key, "value"));
            EXPECT_FALSE(stored.isEmpty());
            EXPECT_EQ(stored.indexOf(QByteArray(c.value)), -1);
        }

        banner.scripts.clear();
        QUrlQuery get;
        get.addQueryItem(QStringLiteral("key"), QString::fromUtf8(c.key));
        const std::string command = "storage-get?" + get.toString(QUrl::FullyEncoded).toStdString();
        ASSERT_TRUE(run(command.c_str()));
        // The answer comes on the next pass.
        EXPECT_TRUE(banner.scripts.empty());
        onePass();
        ASSERT_EQ(banner.scripts.size(), 1u);
        const std::string& script = banner.scripts[0];
        EXPECT_EQ(script.find("</script"), std::string::npos) << script;
        engine.evaluate(QStringLiteral("var got = null; var pokerWidgets = { send: function (kind, item) { "
                                       "got = [kind, item.key, item.value]; } };"));
        const QJSValue result = engine.evaluate(QString::fromStdString(script));
        ASSERT_FALSE(result.isError()) << result.toString().toStdString() << "\n" << script;
        const QJSValue got = engine.globalObject().property(QStringLiteral("got"));
        EXPECT_EQ(got.property(0).toString(), QStringLiteral("storage-item"));
        EXPECT_EQ(got.property(1).toString().toStdString(), c.key);
        EXPECT_EQ(got.property(2).toString().toStdString(), c.value);
    }
    // A key with "/" stays one entry: it cannot reach the entry of another key.
    EXPECT_FALSE(Poker::cc::CSettings().contains("WebStorage/a/b/value"));
}

TEST_F(AppManagerPageCommandsTest, AnAnswerWaitsForNoBannerThatWentAway)
{
    auto gone = std::make_unique<RecordingBanner>();
    ASSERT_TRUE(manager->onCustomCommand(gone.get(), CStringUtf8("storage-set?key=k&value=v")));
    ASSERT_TRUE(manager->onCustomCommand(gone.get(), CStringUtf8("storage-get?key=k")));
    gone.reset();
    // Under the sanitizers a script run on the deleted banner would be a use after free.
    onePass();
}

TEST_F(AppManagerPageCommandsTest, AlertsShowTheirKindAndAQuestionAnswersThePage)
{
    struct Case
    {
        const char* command;
        QMessageBox::Icon icon;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"alert/Hello", QMessageBox::Information, "Hello", "Vantor Poker"},
        {"alert/Careful/Cashier/warning", QMessageBox::Warning, "Careful", "Cashier"},
        {"alert/Broken/Cashier/error", QMessageBox::Critical, "Broken", "Cashier"},
        {"alert/Odd/Cashier/other", QMessageBox::Information, "Odd", "Cashier"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(run(c.command));
        QMessageBox* box = visibleBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_EQ(box->windowTitle().toStdString(), c.caption);
        box->button(QMessageBox::Ok)->click();
        onePass();
    }
    EXPECT_TRUE(banner.scripts.empty());

    for (const auto& [button, answer] : {std::make_pair(QMessageBox::Yes, "true"), std::make_pair(QMessageBox::No, "false")})
    {
        banner.scripts.clear();
        EXPECT_TRUE(run("alert/Stay?/Table/question"));
        QMessageBox* box = visibleBox();
        ASSERT_NE(box, nullptr);
        box->button(button)->click();
        onePass();
        ASSERT_EQ(banner.scripts.size(), 1u);
        EXPECT_EQ(banner.scripts[0], std::string("window.processYesNoAlertResult( ") + answer + " );");
    }
    // Fewer than two pieces: nothing.
    EXPECT_TRUE(run("alert"));
    EXPECT_EQ(visibleBox(), nullptr);
}

TEST_F(AppManagerPageCommandsTest, OpenInBrowserAsksThePagesFormToCloseOnlyWhenAsked)
{
    PageForm form;
    banner.events = &form;
    EXPECT_FALSE(run("open-in-browser/0/deposit"));
    EXPECT_EQ(form.closeRequests, 0);
    EXPECT_FALSE(run("open-in-browser/1/deposit"));
    EXPECT_EQ(form.closeRequests, 1);
    EXPECT_FALSE(run("open-in-browser/1/a/b"));
    EXPECT_EQ(form.closeRequests, 1);
    banner.events = nullptr;
}

TEST_F(AppManagerPageCommandsTest, AConfirmationAsksOnThePagesDialogAndAnswersWithANumericIdOnly)
{
    PageDialog page;
    page.createTopLevel(nullptr);
    page.showWindow(true);
    banner.events = &page;
    for (const auto& [button, value] : {std::make_pair(QMessageBox::Yes, "1"), std::make_pair(QMessageBox::No, "2")})
    {
        banner.scripts.clear();
        EXPECT_TRUE(run("show-confirm?id=42&title=Cash%20out&content=Send%20it%3F"));
        ASSERT_TRUE(page.hasMessageBoxes());
        QMessageBox* box = visibleBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Send it?"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Cash out"));
        box->button(button)->click();
        onePass();
        ASSERT_EQ(banner.scripts.size(), 1u);
        EXPECT_EQ(banner.scripts[0], std::string("pokerWidgets.send( 'confirm', { id: 42, value: ") + value + "} );");
    }
    // An id that is not a number would run as script in the page: no box, no answer.
    banner.scripts.clear();
    for (const char* command : {"show-confirm?id=1);alert(2&title=t&content=c", "show-confirm?title=t&content=c",
                                "show-confirm"})
    {
        EXPECT_TRUE(run(command)) << command;
        EXPECT_FALSE(page.hasMessageBoxes()) << command;
    }
    // Without a page dialog nothing is asked.
    banner.events = nullptr;
    EXPECT_TRUE(run("show-confirm?id=5&title=t&content=c"));
    EXPECT_EQ(visibleBox(), nullptr);
    onePass();
    EXPECT_TRUE(banner.scripts.empty());
}

TEST_F(AppManagerPageCommandsTest, ABannersAddressCarriesItsParametersAndTheBonusCodeAndIsLoadedOnce)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const QString savedBonus = config->bonusCode();
    struct Case
    {
        const char* bonus;
        bool withBonus;
    };
    for (const Case c : {Case{"VIP", true}, Case{"", false}})
    {
        SCOPED_TRACE(c.bonus);
        config->setBonusCode(QString::fromUtf8(c.bonus));
        RecordingBanner page;
        page.configuredAddress = "https://pages.example.org/promo";
        page.parameters = {{"place", "lobby top"}};
        manager->prepareBanner(&page);
        const QUrl url(QString::fromUtf8(page.url.c_str()));
        EXPECT_EQ(url.host(), QStringLiteral("pages.example.org"));
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("place"), QUrl::FullyDecoded), QStringLiteral("lobby top"));
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("bonusCode")), c.withBonus);
        if (c.withBonus)
        {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("bonusCode")), QStringLiteral("VIP"));
        }
        EXPECT_EQ(query.queryItemValue(QStringLiteral("webview")), QStringLiteral("true"));
        // The same address again: the banner keeps it as it is.
        const CStringUtf8 first = page.url;
        manager->prepareBanner(&page);
        EXPECT_EQ(page.url, first);
        // A new parameter: a new address.
        page.parameters.emplace_back("slot", "2");
        manager->prepareBanner(&page);
        EXPECT_NE(page.url, first);
    }
    config->setBonusCode(savedBonus);

    // Nothing to load from (no address, or an endpoint while the server's configuration is
    // unknown): the banner shows its own page.
    for (const char* endpoint : {"", "PromoURL"})
    {
        RecordingBanner page;
        page.endpointName = endpoint;
        manager->prepareBanner(&page);
        EXPECT_TRUE(page.url.empty()) << endpoint;
        EXPECT_TRUE(page.showingDefaultPage()) << endpoint;
    }
}

// The login dialog of these tests: a modal dialog that runs its loop a moment and says, before it
// closes, what the banners had then.
class ModalLoginHelper : public zad::test::IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++shown;
        // The program's dialogs open one login dialog at a time.
        if (open)
            return false;
        open = true;
        QDialog dialog;
        dialog.resize(200, 100);
        QTimer::singleShot(200, &dialog, [&dialog, this] {
            if (whileShown)
                whileShown();
            dialog.reject();
        });
        dialog.exec();
        open = false;
        return false;
    }
    bool open = false;
    int shown = 0;
    std::function<void()> whileShown;
};

// While pages wait for the login dialog a banner is prepared once the dialog has closed (not while
// it is up, however long that takes), with the address the configuration gives then; a banner gone
// meanwhile is skipped; a second request while the dialog is up lets nothing go; without a hold a
// banner is prepared at once; a dialog that never comes holds the pages only for the hold's limit,
// one that is up at the limit holds them until it closes.
TEST_F(AppManagerPageCommandsTest, ThePagesThatWaitForTheLoginDialogComeOnceItClosed)
{
    ModalLoginHelper helper;
    auto held = std::make_unique<CAppManager>(&helper, programPath(), runPath());
    held->holdUntilLoginShown();
    EXPECT_TRUE(held->isHoldingForLogin());
    RecordingBanner first;
    first.configuredAddress = "https://pages.example.org/first";
    auto gone = std::make_unique<RecordingBanner>();
    gone->configuredAddress = "https://pages.example.org/gone";
    held->prepareBanner(&first);
    held->prepareBanner(gone.get());
    gone.reset();
    EXPECT_TRUE(first.url.empty());
    EXPECT_FALSE(first.showingDefaultPage());
    first.configuredAddress = "https://pages.example.org/later";
    std::string whileShown = "not asked";
    helper.whileShown = [&] {
        // The lobby's login button clicked behind the dialog, and the lobby's own release after it.
        EXPECT_FALSE(held->requestLogin(nullptr));
        held->releaseHeldForLogin();
        whileShown = str(first.url);
    };
    EXPECT_FALSE(held->requestLogin(nullptr));
    EXPECT_EQ(helper.shown, 2);
    EXPECT_EQ(whileShown, "");
    EXPECT_EQ(str(first.url).rfind("https://pages.example.org/later", 0), 0u) << str(first.url);
    EXPECT_FALSE(held->isHoldingForLogin());

    // No hold: at once.
    RecordingBanner second;
    second.configuredAddress = "https://pages.example.org/second";
    held->prepareBanner(&second);
    EXPECT_EQ(str(second.url).rfind("https://pages.example.org/second", 0), 0u) << str(second.url);

    // A dialog up past the limit: the pages wait for its close.
    held->holdUntilLoginShown(30);
    RecordingBanner slow;
    slow.configuredAddress = "https://pages.example.org/slow";
    held->prepareBanner(&slow);
    helper.whileShown = [&] { whileShown = str(slow.url); };
    EXPECT_FALSE(held->requestLogin(nullptr));
    EXPECT_EQ(whileShown, "");
    EXPECT_EQ(str(slow.url).rfind("https://pages.example.org/slow", 0), 0u) << str(slow.url);
    EXPECT_FALSE(held->isHoldingForLogin());

    // No dialog: the limit lets the pages go.
    held->holdUntilLoginShown(30);
    RecordingBanner third;
    third.configuredAddress = "https://pages.example.org/third";
    held->prepareBanner(&third);
    EXPECT_TRUE(third.url.empty());
    QElapsedTimer waited;
    waited.start();
    while (third.url.empty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(str(third.url).rfind("https://pages.example.org/third", 0), 0u) << str(third.url);
    EXPECT_FALSE(held->isHoldingForLogin());
}

TEST_F(AppManagerPageCommandsTest, ClosingTheParentClosesThePagesDialogLaterButNeverTheLobby)
{
    PageDialog lobby;
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);
    manager->setMainDialog(&lobby);
    banner.events = &lobby;
    EXPECT_FALSE(run("close_parent"));
    onePass();
    EXPECT_TRUE(lobby.formWindow() != nullptr && lobby.formWindow()->isValid() && lobby.formWindow()->isVisible());

    PageDialog page;
    page.createTopLevel(nullptr);
    page.showWindow(true);
    banner.events = &page;
    EXPECT_FALSE(run("close_parent"));
    EXPECT_TRUE(page.formWindow()->isVisible());
    onePass();
    EXPECT_FALSE(page.formWindow() != nullptr && page.formWindow()->isValid() && page.formWindow()->isVisible());
    banner.events = nullptr;
    manager->setMainDialog(nullptr);
}

TEST_F(AppManagerPageCommandsTest, DialogCommandsOpenTheirDialogOverTheOwnerAndCloseThePageAfterwards)
{
    PageDialog lobby;
    manager->setMainDialog(&lobby);
    PageForm form;
    banner.events = &form;
    struct Case
    {
        const char* command;
        bool installed;
        bool shows;
        bool result;
        const char* call;
        int closeRequests;
    };
    const Case cases[] = {
        {"open-luckyspin", true, true, true, "luckyspin", 1},
        {"open-luckyspin-lite", true, true, true, "luckyspin-lite", 1},
        {"open-tickets", true, true, false, "tickets", 1},
        {"open-client-support", true, true, true, "support", 0},
        // A dialog that could not be shown leaves the page where it is.
        {"open-luckyspin", true, false, true, "luckyspin", 0},
        {"open-tickets", true, false, false, "tickets", 0},
        // Without the windows' dialogs: refused, the page stays.
        {"open-luckyspin", false, true, false, nullptr, 0},
        {"open-luckyspin-lite", false, true, false, nullptr, 0},
        {"open-client-support", false, true, false, nullptr, 0},
        {"open-tickets", false, true, false, nullptr, 0},
        // Without the server's addresses the web-page dialogs have nothing to load.
        {"open-zorvic", true, true, false, nullptr, 0},
        {"open_confirmation?amount=5", true, true, false, nullptr, 0},
        // Exact words only.
        {"open-luckyspin/x", true, true, false, nullptr, 0},
        {"open-ticketsx", true, true, false, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + (c.installed ? " installed" : " missing"));
        RecordingPageDialogs dialogs;
        dialogs.shows = c.shows;
        manager->setPageDialogServices(c.installed ? &dialogs : nullptr);
        form.closeRequests = 0;
        EXPECT_EQ(run(c.command), c.result);
        onePass();
        if (c.call == nullptr)
        {
            EXPECT_TRUE(dialogs.calls.empty());
        }
        else
        {
            ASSERT_EQ(dialogs.calls, std::vector<std::string>{c.call});
            // A banner outside any dialog: the lobby owns what it opens.
            EXPECT_EQ(dialogs.owners.front(), &lobby);
        }
        EXPECT_EQ(form.closeRequests, c.closeRequests);
    }

    // The support dialog runs over the page's own dialog.
    RecordingPageDialogs dialogs;
    manager->setPageDialogServices(&dialogs);
    PageDialog page;
    page.createTopLevel(nullptr);
    banner.events = &page;
    EXPECT_TRUE(run("open-client-support"));
    onePass();
    EXPECT_TRUE(run("open-luckyspin"));
    ASSERT_EQ(dialogs.owners.size(), 2u);
    EXPECT_EQ(dialogs.owners[0], &page);
    EXPECT_EQ(dialogs.owners[1], &lobby);
    manager->setPageDialogServices(nullptr);
    manager->setMainDialog(nullptr);
    banner.events = nullptr;
}

// The support dialog runs modally: the page's command returns first, so that a page that goes
// during the run is not used afterwards; the owner is looked up again when the call comes.
TEST_F(AppManagerPageCommandsTest, TheSupportDialogRunsAfterThePagesCommandOverAnOwnerStillThere)
{
    PageDialog lobby;
    lobby.createTopLevel(nullptr);
    manager->setMainDialog(&lobby);
    RecordingPageDialogs dialogs;
    manager->setPageDialogServices(&dialogs);
    auto page = std::make_unique<PageDialog>();
    page->createTopLevel(nullptr);
    banner.events = page.get();
    bool commandReturned = false;
    dialogs.duringRun = [&] { EXPECT_TRUE(commandReturned); };
    EXPECT_TRUE(run("open-client-support"));
    commandReturned = true;
    EXPECT_TRUE(dialogs.calls.empty());
    // The page's dialog goes before the call comes: the lobby owns the support dialog.
    page.reset();
    banner.events = nullptr;
    onePass();
    ASSERT_EQ(dialogs.calls, std::vector<std::string>{"support"});
    EXPECT_EQ(dialogs.owners.front(), &lobby);
    EXPECT_EQ(dialogs.ownerValid, std::vector<bool>{true});

    // A manager that goes runs nothing it had put off.
    dialogs.calls.clear();
    EXPECT_TRUE(run("open-client-support"));
    manager.reset();
    onePass();
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(AppManagerPageCommandsTest, WebPageDialogsLoadTheServersAddressWithThePagesOwnQuery)
{
    ASSERT_TRUE(loadPageAddresses("https://games.example.org/zorvic", "https://pay.example.org/confirm"));
    PageDialog lobby;
    manager->setMainDialog(&lobby);
    PageDialog page;
    page.createTopLevel(nullptr);
    banner.events = &page;
    RecordingPageDialogs dialogs;
    manager->setPageDialogServices(&dialogs);

    EXPECT_FALSE(run("open-zorvic"));
    EXPECT_FALSE(run("open_confirmation?amount=5&id=7"));
    ASSERT_EQ(dialogs.calls.size(), 2u);
    const auto addressOf = [](const std::string& call, const std::string& pagePath) {
        const std::string prefix = "page " + pagePath + " ";
        EXPECT_EQ(call.compare(0, prefix.size(), prefix), 0) << call;
        return QUrl(QString::fromStdString(call.substr(std::min(prefix.size(), call.size()))));
    };
    const QUrl zorvic = addressOf(dialogs.calls[0], "/zorvic");
    EXPECT_EQ(zorvic.host(), QStringLiteral("games.example.org"));
    EXPECT_EQ(zorvic.path(), QStringLiteral("/zorvic"));
    const QUrl confirmation = addressOf(dialogs.calls[1], "/cash-out-confirmation");
    EXPECT_EQ(confirmation.host(), QStringLiteral("pay.example.org"));
    EXPECT_EQ(confirmation.path(), QStringLiteral("/confirm"));
    const QUrlQuery query(confirmation);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("amount")), QStringLiteral("5"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("id")), QStringLiteral("7"));
    // Zorvic opens over the lobby (the banner is in no window of its own), the confirmation over
    // the page's dialog.
    EXPECT_EQ(dialogs.owners[0], &lobby);
    EXPECT_EQ(dialogs.owners[1], &page);

    manager->setPageDialogServices(nullptr);
    manager->setMainDialog(nullptr);
    banner.events = nullptr;
}

TEST_F(AppManagerPageCommandsTest, RelativePageAddressesOpenNoDialog)
{
    ASSERT_TRUE(loadPageAddresses("zorvic/index.html", "/confirm"));
    PageDialog lobby;
    manager->setMainDialog(&lobby);
    RecordingPageDialogs dialogs;
    manager->setPageDialogServices(&dialogs);

    EXPECT_FALSE(run("open-zorvic"));
    EXPECT_FALSE(run("open_confirmation?amount=5&id=7"));
    EXPECT_TRUE(dialogs.calls.empty()) << dialogs.calls.front();

    manager->setPageDialogServices(nullptr);
    manager->setMainDialog(nullptr);
}

TEST_F(AppManagerPageCommandsTest, ScriptLiteralsCarryAnyText)
{
    QJSEngine engine;
    for (const char* text : {"", "plain", "'", "\"", "\\", "</script>", "a\nb\tc\x01", "\xe2\x80\xa8\xe2\x80\xa9",
                             "\xf0\x9f\x82\xa1 ace"})
    {
        const CStringUtf8 literal = CAppManager::scriptStringLiteral(text);
        const QJSValue value = engine.evaluate(QString::fromUtf8(literal.c_str(), static_cast<int>(literal.size())));
        ASSERT_FALSE(value.isError()) << literal.c_str();
        EXPECT_EQ(value.toString().toStdString(), text);
    }
}

}  // namespace

}  // namespace zad_app_manager_page_commands_test

#include "app_manager_page_commands_test.moc"
