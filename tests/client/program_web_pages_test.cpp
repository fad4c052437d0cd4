// The program's web-page windows on the default skin: each way in opens a real bannered form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/shell/main_menu_windows.h"
#include "scl/screen_size.h"
#include "scl/window.h"
#include "tests/support/temporary_app_home.h"
#include "scl/widget_static.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"
#include "web/bannered_form_impl.h"

namespace
{

using Poker::forms::IBanneredFormBase;
using zad::base::CStringUtf8;

// The shown bannered dialogs, by their nodes.
std::vector<std::string> shownPageNodes()
{
    std::vector<std::string> nodes;
    // Every top-level widget is mapped back to its window object; one that is no bannered form
    // fails the cast and is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* form = dynamic_cast<IBanneredFormBase*>(Poker::scl::IWindow::fromObject(widget));
        if (form != nullptr && widget->isVisible())
            nodes.emplace_back(form->skinNodeName().c_str());
    }
    // Qt promises no order for its top-level widgets, so the names are sorted and the tests must
    // write their expected lists in sorted order, "/restore-password" before "/zorvic".
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// Closes the page dialogs and lets them go before the application object does: their windows
// hold its pump.
void closeShownPages()
{
    // Visibility is not asked here, unlike in shownPageNodes: a dialog that is closed and hidden
    // but not yet destroyed still counts, since it is the destruction that has to be waited for.
    const auto pages = [] {
        std::vector<IBanneredFormBase*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* form = dynamic_cast<IBanneredFormBase*>(Poker::scl::IWindow::fromObject(widget)))
                found.push_back(form);
        }
        return found;
    };
    // The loop runs over a list gathered once, so windows closing underneath do not disturb the
    // walk.
    for (IBanneredFormBase* form : pages())
        form->bannerForm().close(0);
    QElapsedTimer timer;
    timer.start();
    // Closing only starts the deletion, so the list is gathered afresh on each turn until it is
    // empty. After five seconds the wait gives up and the check below fails instead of hanging the
    // run.
    while (!pages().empty() && timer.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not deliver deferred deletions when no event loop is running, as
        // here; without this call the closed dialogs would stay until the timeout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(pages().empty());
}

// Beyond a home and an application object, these tests need real strings, the default skin, a
// fixed idiom and a fixed screen size. All four are process-wide settings, made before the
// application object is built.
class ProgramWebPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "program_web_pages_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        // The idiom is remembered before it is overwritten, so that TearDown can hand later tests
        // the one found here.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed size keeps the dialogs' layout independent of the screen of the machine running
        // the tests.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const std::string content = std::string(ZAD_CLIENT_CONTENT) + "/";
        {
            // The string bundle is shared by the whole process, so it is loaded under its own
            // lock; the braces release the lock before the skin is loaded.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((content + "strings.txt").c_str()));
        }
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, home.programDir(), home.runDir());
        app->initDataModel(false);
    }
    void TearDown() override
    {
        // This has to come before app.reset(), and it also covers tests that leave their dialogs
        // open, such as the first one.
        closeShownPages();
        app.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    zad::test::TemporaryAppHome home;
    std::unique_ptr<Poker::cc::CAppManager> app;

private:
    int m_idiom = 0;
};

TEST_F(ProgramWebPagesTest, ThePagesOpenBanneredDialogsOfTheirNodes)
{
    // Two ways in are tried one after the other, the helper windows' showPage and the page
    // services' showBanneredDialog. Both dialogs stay open, so the list must name both.
    const Poker::main::AppManagerHelperWindows windows = Poker::main::programHelperWindows();
    ASSERT_TRUE(windows.showPage);
    ASSERT_TRUE(windows.runBanneredPage);
    windows.showPage(nullptr, "/restore-password", "https://pages.room.test/restore?lang=en", {});
    Poker::main::CProgramPageDialogServices services;
    EXPECT_TRUE(services.showBanneredDialog(nullptr, "/zorvic", "https://pages.room.test/zorvic"));
    EXPECT_EQ(shownPageNodes(), (std::vector<std::string>{"/restore-password", "/zorvic"}));

    // The lobby's two-factor settings: a dialog the lobby runs modally and deletes.
    const Poker::forms::CLobbyPanelFactories factories = Poker::main::programLobbyPanelFactories();
    ASSERT_TRUE(factories.banneredDialog);
    // The unique_ptr owns this dialog, as the lobby would.
    std::unique_ptr<Poker::scl::IForm> settings = factories.banneredDialog(app->dataModel(), nullptr, "/tfa_settings");
    auto* dialog = dynamic_cast<Poker::forms::CWidgetBanneredDialog*>(settings.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->getSkinNodeName().c_str()), "/tfa_settings");
    // A dialog that deleted itself on closing would be deleted a second time by its owner, so this
    // flag must be off.
    EXPECT_FALSE(dialog->autoDelete());
    ASSERT_TRUE(factories.webPageDialog);
}

// The lobby's page buttons open the dialogs of the default skin's nodes, and leave no window
// once closed.
TEST_F(ProgramWebPagesTest, TheLobbysPageButtonsOpenTheDialogsOfTheirNodes)
{
    // All visible windows are gathered here, not just bannered ones, so that a stray window of
    // another kind would be noticed at the end.
    const auto shownWindows = [] {
        std::vector<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shown.push_back(widget);
        return shown;
    };
    const Poker::forms::CLobbyPanelFactories factories = Poker::main::programLobbyPanelFactories();
    ASSERT_TRUE(factories.webPageDialog);
    for (const char* node : {"/web-promotions", "/bonuses-web-info"})
    {
        SCOPED_TRACE(node);
        factories.webPageDialog(app->dataModel(), nullptr, node, "https://pages.room.test/page", nullptr);
        EXPECT_EQ(shownPageNodes(), (std::vector<std::string>{node}));
        // Pictures are saved only when ZAD_PICTURES names a folder; otherwise the checks run
        // alone. The slash of the node becomes an underscore, so "/web-promotions" is kept as
        // page_web-promotions.png.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible())
                    widget->grab().save(QString::fromUtf8(folder) + QStringLiteral("/page") +
                                        QString::fromUtf8(node).replace('/', '_') + QStringLiteral(".png"));
        // Each page is gone before the next opens, which is why the list above holds exactly one
        // node on every turn.
        closeShownPages();
    }
    EXPECT_TRUE(shownWindows().empty());
}

TEST_F(ProgramWebPagesTest, TheMainMenuGetsBanneredPanelsWhileTheProgramsWindowsAreInstalled)
{
    {
        // The panel factory exists only during this object's life; the check after the closing
        // brace sees it empty again.
        Poker::main::CProgramMainMenuWindowsInstall install(*app);
        const Poker::forms::BanneredPanelFactory& factory = Poker::forms::banneredPanelFactory();
        ASSERT_TRUE(factory);
        for (const std::int32_t kind : {0, 1})
        {
            // The panel is held for one turn of the loop, so it is destroyed before the
            // installation and the application object whose pump it was given.
            std::unique_ptr<Poker::gui::IPokerPanel> panel(
                factory(kind, app->dataModel(), app->notificationPump(), "/tfa_settings"));
            ASSERT_NE(panel, nullptr) << kind;
            auto* bannered = dynamic_cast<IBanneredFormBase*>(panel.get());
            ASSERT_NE(bannered, nullptr) << kind;
            // The number asked for must come back as the window's own kind, so 0 and 1 give
            // different windows and not the same panel twice.
            EXPECT_EQ(static_cast<std::int32_t>(dynamic_cast<Poker::scl::IWindow*>(panel.get())->kind()), kind);
        }
        // A kind outside 0 and 1 is answered with null, not with a default panel.
        EXPECT_EQ(factory(2, app->dataModel(), app->notificationPump(), "/tfa_settings"), nullptr);
    }
    EXPECT_FALSE(Poker::forms::banneredPanelFactory());
}

// A room page's "open-tickets" through the application object and the program's services: the
// tickets dialog of the default skin shows over the lobby and goes with its window.
TEST_F(ProgramWebPagesTest, OpenTicketsShowsTheTournamentTicketsDialog)
{
    const auto shownTickets = [] {
        std::vector<Poker::forms::CTournamentTicketsDialog*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* dialog = dynamic_cast<Poker::forms::CTournamentTicketsDialog*>(Poker::scl::IWindow::fromObject(widget));
            if (dialog != nullptr && widget->isVisible())
                found.push_back(dialog);
        }
        return found;
    };
    Poker::main::CProgramPageDialogServices services;
    // The application object is given a pointer to a local object, so the pointer is set back to
    // null at the end of the test, before services goes out of scope.
    app->setPageDialogServices(&services);
    app->onCustomCommand(nullptr, "open-tickets");
    const std::vector<Poker::forms::CTournamentTicketsDialog*> shown = shownTickets();
    // An assertion, not an expectation: front() below would be undefined on an empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::string(shown.front()->getSkinNodeName().c_str()), "/tournament-tickets");
    // Nothing has put tickets into the fresh data model, so the count reads zero.
    EXPECT_EQ(std::string(shown.front()->countStatic().text().c_str()), "Active tickets: 0");
    // Closed, it deletes itself; it goes before the application object, whose pump it holds.
    Poker::gui::IPokerDialog* dialog = shown.front();
    shown.front()->close(0);
    QElapsedTimer timer;
    timer.start();
    // The pointer may already dangle here, so it is only handed to isAlive and not dereferenced.
    while (Poker::gui::IPokerDialog::isAlive(dialog) && timer.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(dialog));
    EXPECT_TRUE(shownTickets().empty());
    app->setPageDialogServices(nullptr);
}

}  // namespace
