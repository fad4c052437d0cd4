// The client's user-interface helper driven through a started application object, with makers
// that record what they are asked for in place of the windows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "account/login_dialog.h"
#include "account/login_tfa_code.h"
#include "gui/res_loader.h"
#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "client/app_manager_helper.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "app/manager/table_window.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/message_box_dialog.h"
#include "gui/poker_dialog.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "tests/support/temporary_app_home.h"
#include "web/new_account_html_dialog.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/window.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "table/poker/table_dialog.h"
#include "table/rummy/table_dialog_rummy.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "web/cashier/cashier_html_dialog.h"
#include "web/verification_html_dialog.h"
#include "client/program_windows.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/shell/shell_services.h"
#include "tournaments/registration/registration_app.h"
#include "tests/support/copy_tree.h"

namespace
{

using Poker::gui::IPokerDialog;
using zad::base::CStringUtf8;

// A window-less dialog that registers under its id and says when it goes.
class ProbeDialog : public IPokerDialog
{
public:
    // Construction does not put the probe into the holder. A test or maker that wants it found
    // calls registerPokerDialog itself, and the combined maker in SetUp makes no such call.
    ProbeDialog(Poker::gui::CPokerDialogsHolder* holder, std::string id, bool* gone)
        : IPokerDialog(nullptr, nullptr, holder, false), m_id(std::move(id)), m_gone(gone)
    {
    }
    ~ProbeDialog() override
    {
        if (m_gone != nullptr)
            *m_gone = true;
    }
    CStringUtf8 getSkinNodeName() const override { return "/tournlobby"; }
    // TearDown unregisters a dialog under this id, so it must be the text the probe was registered
    // with, such as 42 for tournament 42.
    CStringUtf8 getDialogId() const override { return CStringUtf8(m_id.c_str()); }

private:
    std::string m_id;
    bool* m_gone;
};

class AppManagerHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static rather than locals of this call.
        static int argc = 1;
        static char name[] = "app_manager_helper_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. The first test makes it and later ones in
        // the same run reuse it.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        // Order matters: TearDown puts entry 0 back as the data home and entry 1 as the
        // configuration home.
        m_saved = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME")};
        // Both variables are set before the manager is made and started below. The client content
        // copied further down lies under this data home.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        QDir(home.path()).mkpath("program");
        const QString content = home.path() + "/data/VantorPoker/Vantor Poker/content";
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, content));
        // Truncate empties the copied Client.ini, so the four lines written next are its entire
        // content. They aim the lobby connection at the local machine.
        QFile ini(content + "/Client.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=9\nEnableWebSockets=false\n");
        ini.close();

        Poker::main::AppManagerHelperWindows windows;
        windows.makeCombinedTournamentLobby =
            [this](Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                   Poker::gui::CPokerDialogsHolder* holder, std::uint32_t id)
        {
            // The call is logged before the probe is made, and the probe is handed back
            // unregistered. That difference from the widget maker below is what the test with
            // tournament 9 relies on.
            calls.push_back("combined " + std::to_string(id));
            return std::unique_ptr<IPokerDialog>(
                std::make_unique<ProbeDialog>(holder, std::to_string(id), &combinedGone));
        };
        windows.makeWidgetTournamentLobby = [this](Poker::cdm::CClientDataModel*,
                                                   Poker::cc::CNotificationPumpBase*, std::uint32_t id,
                                                   Poker::gui::CPokerDialogsHolder* holder)
        {
            calls.push_back("widget " + std::to_string(id));
            auto lobby = std::make_unique<ProbeDialog>(holder, std::to_string(id), &widgetGone);
            // Registered while the concrete pointer is still held, before ownership moves to the
            // caller. The manager can then find it under 7 when tournament 7 is asked for.
            holder->registerPokerDialog(lobby.get(), CStringUtf8(std::to_string(id).c_str()));
            return std::unique_ptr<IPokerDialog>(std::move(lobby));
        };
        // The answer decides between the two lobbies: true keeps the combined one, false makes the
        // helper drop it and ask for the widget one.
        windows.hasOwnSkinNode = [this](IPokerDialog&) { return combinedSkinned; };
        windows.showPage = [this](IPokerDialog*, const CStringUtf8& page, const CStringUtf8& url,
                                  const Poker::cc::WebUrlPairs& parameters)
        {
            pages.push_back(std::string(page.c_str()) + " " + url.c_str());
            pageParameters = parameters;
        };
        windows.runBanneredPage = [this](IPokerDialog*, const CStringUtf8& page, const CStringUtf8& key)
        {
            calls.push_back(std::string("bannered ") + page.c_str() + " " + key.c_str());
            return bannerResult;
        };
        windows.parentHasNode = [this](IPokerDialog*, const CStringUtf8& node)
        {
            calls.push_back(std::string("node ") + node.c_str());
            return parentSkinned;
        };
        // Helper and manager refer to each other: the manager's constructor takes the helper, so
        // the helper is built first and told of the manager afterwards, before startApp.
        helper = std::make_unique<Poker::main::CAppManagerHelper>(loginWindows, windows);
        manager = std::make_unique<Poker::cc::CAppManager>(
            helper.get(), CStringUtf8((home.path() + "/program/").toUtf8().constData()),
            home.path() + "/run");
        helper->setAppManager(manager.get());
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
    }
    void TearDown() override
    {
        // The boxes that told of a window this client lacks.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::processEvents();
        for (IPokerDialog* dialog : owned)
        {
            // Unregistering comes before delete, so the manager is not left with a pointer to a
            // freed dialog, and both come before the manager itself is stopped.
            manager->unregisterPokerDialog(dialog, dialog->getDialogId(), 0);
            delete dialog;
        }
        // Null when SetUp stopped at a failed ASSERT before making it: the framework still runs
        // TearDown then.
        if (manager)
        {
            manager->stopApp();
            // The helper outlives the manager, so its pointer is cleared before the manager is
            // destroyed.
            helper->setAppManager(nullptr);
            manager.reset();
        }
        // The configuration is one object shared by the whole process, so whatever a test set
        // would carry into the next one.
        config->setCheckBonusCodeToHideRealMoney(m_checkBonusCode);
        config->setBonusCode(m_bonusCode);
        qputenv("XDG_DATA_HOME", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        zad::test::pointUserSettingsAtConfigHome(m_saved[1]);
    }

    // The skinned box on screen, null when none shows.
    static Poker::forms::CSkinnableMessageBoxDialog* shownBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box =
                dynamic_cast<Poker::forms::CSkinnableMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
            // Visibility counts too, since a closed box can stay among the top-level widgets until
            // its deletion is carried out.
            if (box != nullptr && widget->isVisible())
                return box;
        }
        return nullptr;
    }

    // Asks `done` once a pass, and never again once it holds: it may take what it found.
    static bool spinUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 3000)
        {
            if (done())
                return true;
            // Runs the events the awaited change depends on, for about 10 ms at most, then asks
            // again; the whole wait is limited to about 3000 ms.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // One last question after the deadline, so a change made by the final pass still counts.
        return done();
    }

    void loadRestorePasswordUrl(const char* address)
    {
        // The address goes into the XML attribute as it is, so it must hold no ampersand,
        // less-than sign or double quote.
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8((std::string("<mini-config><custom-options><option name=\"RestorePasswordURL\" value=\"") +
                                    address + "\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        manager->dataModel()->miniConfig().load(document.root());
    }

    // Must stay above the next two members, whose initialisers read through it; members are
    // initialised in declaration order.
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    bool m_checkBonusCode = config->checkBonusCodeToHideRealMoney();
    QString m_bonusCode = config->bonusCode();
    std::vector<QByteArray> m_saved;
    // Declared before the helper and the manager, so the directory is removed only after both are
    // destroyed.
    QTemporaryDir home;
    Poker::main::CProgramLoginWindows loginWindows;
    std::unique_ptr<Poker::main::CAppManagerHelper> helper;
    std::unique_ptr<Poker::cc::CAppManager> manager;
    // Log of the lobby makers, the bannered page and the parent node question, in call order.
    // Tests compare the whole list, so an extra call fails as surely as a missing one.
    std::vector<std::string> calls;
    std::vector<std::string> pages;
    Poker::cc::WebUrlPairs pageParameters;
    std::vector<IPokerDialog*> owned;
    bool combinedSkinned = true;
    bool combinedGone = false;
    bool widgetGone = false;
    bool parentSkinned = true;
    std::int32_t bannerResult = 1;
};

// The probe is registered under 42 before the request, so the manager's lookup answers it and
// neither lobby maker is called.
TEST_F(AppManagerHelperTest, AnOpenTournamentLobbyIsReturnedAndNothingIsMade)
{
    bool gone = false;
    auto* open = new ProbeDialog(manager.get(), "42", &gone);
    owned.push_back(open);
    manager->registerPokerDialog(open, CStringUtf8("42"));
    EXPECT_EQ(manager->openTournamentLobby(42, 0), open);
    EXPECT_TRUE(calls.empty());
    std::vector<IPokerDialog*> lobbies;
    helper->findTournamentLobbies(lobbies, 42, manager.get());
    // Only the tournament lobbies' own class counts; a probe is none.
    EXPECT_TRUE(lobbies.empty());
}

TEST_F(AppManagerHelperTest, ACombinedLobbyCountsAsTheTournamentsLobby)
{
    // This pointer owns the lobby and it is not added to owned, so the test unregisters it by hand
    // at its end, before the pointer frees it.
    std::unique_ptr<Poker::forms::ITournamentLobbyCombinedDialog> lobby(
        Poker::forms::ITournamentLobbyCombinedDialog::createInstance(manager->dataModel(), nullptr, manager.get(),
                                                                     42));
    ASSERT_NE(lobby, nullptr);
    manager->registerPokerDialog(&lobby->dialog(), CStringUtf8("42"));
    std::vector<IPokerDialog*> lobbies;
    helper->findTournamentLobbies(lobbies, 42, manager.get());
    EXPECT_EQ(lobbies, std::vector<IPokerDialog*>{&lobby->dialog()});
    // Cleared so that the empty result for 43 does not depend on whether the search empties the
    // list first.
    lobbies.clear();
    helper->findTournamentLobbies(lobbies, 43, manager.get());
    EXPECT_TRUE(lobbies.empty());
    manager->unregisterPokerDialog(&lobby->dialog(), CStringUtf8("42"), 0);
}

TEST_F(AppManagerHelperTest, ASkinWithoutTheCombinedLobbyGetsTheWidgetLobbyAndTheSkinnedOneGoes)
{
    // With this answer the combined probe is made, rejected and destroyed, then the widget probe
    // is made. The list of calls below shows both steps in that order.
    combinedSkinned = false;
    IPokerDialog* lobby = manager->openTournamentLobby(7, 3);
    ASSERT_NE(lobby, nullptr);
    owned.push_back(lobby);
    EXPECT_EQ(calls, (std::vector<std::string>{"combined 7", "widget 7"}));
    EXPECT_TRUE(combinedGone);
    EXPECT_FALSE(widgetGone);
    EXPECT_EQ(manager->findPokerDialog(CStringUtf8("7"), false), lobby);
    // No override cursor may be left behind once the lobby is open.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AppManagerHelperTest, ALobbyThatDoesNotRegisterItselfIsNotReturnedAndGoes)
{
    // The combined lobby is chosen but never registers: nothing is returned and nothing is left.
    EXPECT_EQ(manager->openTournamentLobby(9, 0), nullptr);
    // One entry only: the skin accepted the combined lobby, so failing to register does not lead
    // to a try with the widget lobby.
    EXPECT_EQ(calls, (std::vector<std::string>{"combined 9"}));
    EXPECT_TRUE(combinedGone);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AppManagerHelperTest, RummyTablesOpenTheRummyWindow)
{
    std::uint32_t id = 900;
    // The ids run 901, 902 and 903, one for each game letter, so no round meets the table stored
    // by the one before.
    for (const std::int32_t game : {'A', 'V', 'W'})
    {
        Poker::CTableInfo table;
        table.m_id = ++id;
        table.m_gameType = game;
        manager->dataModel()->tables().setTablePermanent(table.m_id, table);
        IPokerDialog* dialog =
            helper->openTable(manager->dataModel(), manager->notificationPump(), table, nullptr, manager.get());
        ASSERT_NE(dialog, nullptr) << static_cast<char>(game);
        EXPECT_NE(dynamic_cast<Poker::forms::ITableDialogRummy*>(dialog), nullptr) << static_cast<char>(game);
        // Both casts are needed: the first proves the rummy window was chosen, this one that the
        // window is not also the poker one.
        EXPECT_EQ(dynamic_cast<Poker::forms::ITableDialog*>(dialog), nullptr) << static_cast<char>(game);
        dynamic_cast<Poker::cc::ITableWindow*>(dialog)->closeTableWindow(-1);
        QCoreApplication::processEvents();
    }
}

// The cashier operation shows the single web cashier in front, and again the same one.
TEST_F(AppManagerHelperTest, TheCashierOperationShowsTheSingleCashier)
{
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    helper->openCashier(model);
    Poker::forms::ICashierHTMLDialog* cashier = Poker::forms::cashierHTMLDialog();
    ASSERT_NE(cashier, nullptr);
    const Poker::scl::IWindow* window = cashier->cashierForm().formWindow();
    ASSERT_TRUE(window != nullptr && window->isValid());
    EXPECT_TRUE(qobject_cast<QWidget*>(window->object())->isVisible());
    helper->openCashier(model);
    EXPECT_EQ(Poker::forms::cashierHTMLDialog(), cashier);
    // The cashier is reached through a global, so it is closed here rather than left for the next
    // test.
    Poker::forms::closeCashierHTMLDialog();
    EXPECT_EQ(Poker::forms::cashierHTMLDialog(), nullptr);
}

// Every caller the program serves reaches the one cashier: the lobby and its chat, the shell, the
// tournament registration; the main menu's verification is the verification page.
TEST_F(AppManagerHelperTest, TheProgramsOpenersShareOneCashier)
{
    {
        // The inner block bounds this object's life: its constructor installs the openers and
        // factories queried below, and its destructor takes them out, as the checks after the
        // block confirm.
        Poker::main::CProgramMainMenuWindowsInstall windows(*manager);
        Poker::forms::ICashierDialogOpener* lobby = Poker::forms::cashierDialogOpener();
        ASSERT_NE(lobby, nullptr);
        lobby->openCashier(Poker::forms::ICashierDialogOpener::kTransferPage, "Ada");
        Poker::forms::ICashierHTMLDialog* cashier = Poker::forms::cashierHTMLDialog();
        ASSERT_NE(cashier, nullptr);
        // The transfer page arrives as page number 4, with the opener's second argument as its
        // parameter.
        EXPECT_EQ(cashier->page(), 4);
        EXPECT_EQ(std::string(cashier->pageParameter().c_str()), "Ada");
        ASSERT_TRUE(Poker::forms::cashierOpener());
        EXPECT_EQ(Poker::forms::cashierOpener()(0, CStringUtf8()), &cashier->cashierForm());
        ASSERT_NE(Poker::forms::registrationApp(), nullptr);
        EXPECT_TRUE(Poker::forms::registrationApp()->openCashier(nullptr));
        EXPECT_EQ(Poker::forms::cashierHTMLDialog(), cashier);

        ASSERT_TRUE(Poker::forms::accountWebDialogFactory());
        // The verification dialog is only built, never shown, and this pointer frees it at the end
        // of the block.
        std::unique_ptr<Poker::scl::IForm> verification = Poker::forms::accountWebDialogFactory()(
            Poker::forms::AccountWebDialog::Verification, manager->dataModel(), nullptr);
        EXPECT_NE(dynamic_cast<Poker::forms::IVerificationHTMLDialog*>(verification.get()), nullptr);
        Poker::forms::closeCashierHTMLDialog();
    }
    EXPECT_FALSE(Poker::forms::cashierOpener());
    EXPECT_EQ(Poker::forms::registrationApp(), nullptr);
    EXPECT_FALSE(Poker::forms::accountWebDialogFactory());
}

// The application object's new-account operation runs the registration page's dialog modally.
TEST_F(AppManagerHelperTest, TheNewAccountOperationRunsTheRegistrationDialog)
{
    std::vector<std::string> shown;
    // The call below does not return until its modal dialog closes, so the timer, running inside
    // that dialog's event loop, has to find and close it. It is declared after shown and therefore
    // destroyed first, which ends its use of the captured reference.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* window = Poker::scl::IWindow::fromObject(widget);
            auto* dialog = dynamic_cast<Poker::forms::INewAccountHTMLDialog*>(window);
            // Once a node is recorded, later ticks do nothing, so a dialog still closing is
            // neither recorded nor closed twice.
            if (dialog == nullptr || !widget->isVisible() || !shown.empty())
                continue;
            auto* poker = dynamic_cast<IPokerDialog*>(window);
            shown.push_back(poker != nullptr ? std::string(poker->getSkinNodeName().c_str()) : std::string());
            poker->postClose(0);
        }
    });
    poll.start();
    helper->showNewAccountDialog(manager->dataModel(), manager->notificationPump(), nullptr, "a", "b", "google",
                                 "tok", "{}", true);
    EXPECT_EQ(shown, std::vector<std::string>{"/create-new-account"});
}

TEST_F(AppManagerHelperTest, OnlyRealMoneyIsRefusedAndOnlyForAMobileApplicationPlayer)
{
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    ASSERT_NE(model, nullptr);
    Poker::CCurrencyInfo real;
    real.setId(1);
    real.setMt('R');
    real.setFlag(Poker::CCurrencyInfo::kRealMoney | Poker::CCurrencyInfo::kActive, true);
    model->currencies().updateCurrency(real);
    Poker::CCurrencyInfo play;
    play.setId(2);
    play.setMt('P');
    play.setFlag(Poker::CCurrencyInfo::kPlayMoney | Poker::CCurrencyInfo::kActive, true);
    model->currencies().updateCurrency(play);
    // Without this the refusals expected below would say nothing about real money.
    ASSERT_TRUE(model->currencies().isRealMoney('R'));

    struct Case
    {
        bool check;
        bool loggedIn;
        const char* channel;
        int moneyType;
        bool allowed;
    };
    // In these rows R is refused while the check is on, unless the player is logged in with the
    // channel web: logged out with web, or logged in with an empty channel, is refused just like
    // mobileapp. With the check off, R is allowed even for mobileapp. P and the letter X, which no
    // currency set up here uses, pass with the check on.
    const Case cases[] = {
        {true, true, "mobileapp", 'P', true}, {true, true, "mobileapp", 'R', false},
        {true, false, "web", 'R', false},     {true, true, "", 'R', false},
        {true, true, "web", 'R', true},       {false, true, "mobileapp", 'R', true},
        {true, true, "mobileapp", 'X', true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.channel) + " " + static_cast<char>(c.moneyType));
        config->setCheckBonusCodeToHideRealMoney(c.check);
        model->loginState().setLoggedIn(c.loggedIn);
        // Read out, changed in one field and put back, so the rest of the account stays as it was.
        Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        account.bonusCode = CStringUtf8(c.channel);
        model->playerState().setAccountInfo(account);
        EXPECT_EQ(helper->isMoneyTypeAllowed(model, c.moneyType), c.allowed);
    }
    model->loginState().setLoggedIn(false);
}

TEST_F(AppManagerHelperTest, TheRestorePasswordPageCarriesTheParametersThatAreSet)
{
    using Pairs = Poker::cc::WebUrlPairs;
    struct Case
    {
        const char* login;
        bool mode;
        Pairs expected;
    };
    // The lang and aff pairs are present in each row; the nick is added for a non-empty login and
    // the mode for true. The last login has a two-byte UTF-8 letter and a space, and both reach
    // the parameter unescaped.
    const Case cases[] = {
        {"", false, {{"lang", "en"}, {"aff", "AFF1"}}},
        {"bob", false, {{"lang", "en"}, {"aff", "AFF1"}, {"widget-forgot-password[nick]", "bob"}}},
        {"", true, {{"lang", "en"}, {"aff", "AFF1"}, {"widget-forgot-password[mode]", "1"}}},
        {"b\xC3\xB6 b",
         true,
         {{"lang", "en"},
          {"aff", "AFF1"},
          {"widget-forgot-password[nick]", "b\xC3\xB6 b"},
          {"widget-forgot-password[mode]", "1"}}},
    };
    config->setBonusCode(QStringLiteral("AFF1"));
    {
        CStringBundleHolder& strings = CStringBundle::globalInstance();
        // Held for the assignment only: the braces release it before the helper is called.
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.suffix = CStringUtf8("en");
    }
    loadRestorePasswordUrl("https://pages.room.test/restore");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.login);
        pages.clear();
        helper->showRestorePasswordPage(manager->dataModel(), manager->notificationPump(), nullptr,
                                        CStringUtf8(c.login), c.mode);
        ASSERT_EQ(pages.size(), 1u);
        // The first 50 characters are the 17 of the page name, a space and the 32 of the address
        // up to and including the question mark. What follows is checked through pageParameters.
        EXPECT_EQ(pages[0].substr(0, 50), "/restore-password https://pages.room.test/restore?");
        EXPECT_EQ(pageParameters, c.expected);
    }
}

// No address, or a relative one, names no page: nothing opens and the player is told.
TEST_F(AppManagerHelperTest, AnEmptyOrRelativeRestorePasswordAddressOpensNoPage)
{
    // Answers the application's shown box with OK; its text, empty when none shows.
    const auto answerShownBox = []() -> std::string {
        for (QWidget* widget : QApplication::allWidgets())
        {
            auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (box == nullptr || dialog == nullptr || !widget->isVisible())
                continue;
            const std::string text = box->textLabel()->text().c_str();
            dialog->done(1);
            return text;
        }
        return std::string();
    };
    for (const char* address : {"", "restore/index.html"})
    {
        SCOPED_TRACE(address);
        loadRestorePasswordUrl(address);
        pages.clear();
        helper->showRestorePasswordPage(manager->dataModel(), manager->notificationPump(), nullptr, CStringUtf8("bob"),
                                        false);
        // The streamed part is evaluated only when the check fails, so front is never called on an
        // empty list.
        EXPECT_TRUE(pages.empty()) << pages.front();
        std::string text;
        // The condition also closes the box, so it can succeed once per box; text keeps the answer
        // because spinUntil stops asking after the first success.
        ASSERT_TRUE(spinUntil([&] { return !(text = answerShownBox()).empty(); }));
        EXPECT_NE(text.find("RestorePasswordURL"), std::string::npos) << text;
        // A processEvents call made outside an event loop does not carry out deferred deletions,
        // so they are sent explicitly and objects waiting for deletion go before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AppManagerHelperTest, AnUncompletedRegistrationLogsOutAndASkinWithoutThePageDoesNothing)
{
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    ASSERT_NE(model, nullptr);
    struct Case
    {
        bool skinned;
        std::int32_t result;
        std::vector<std::string> calls;
        bool loggedOut;
    };
    // Without the node only the question is recorded and no page runs. With it, result 1 keeps the
    // login and result 0 logs the player out.
    const Case cases[] = {
        {false, 0, {"node /registration-completion"}, false},
        {true, 1, {"node /registration-completion", "bannered /registration-completion registration"}, false},
        {true, 0, {"node /registration-completion", "bannered /registration-completion registration"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        calls.clear();
        parentSkinned = c.skinned;
        bannerResult = c.result;
        // Set afresh in each round, so the login name checked at the end of the round can be
        // emptied only by that round's logout.
        model->loginState().setLoggedIn(true);
        model->loginState().setLoginName(CStringUtf8("bob"));
        helper->showRegistrationCompletionPage(model, manager->notificationPump(), nullptr);
        EXPECT_EQ(calls, c.calls);
        // The logout forgets the login's credentials.
        EXPECT_EQ(model->loginState().loginName().empty(), c.loggedOut);
    }
    model->loginState().setLoggedIn(false);
}

TEST_F(AppManagerHelperTest, TheLoginWindowsAreTheAccountDialogs)
{
    // The login runs the account folder's modal login dialog; cancelled, no login is under way.
    int boxes = 0;
    // requestLogin blocks in a modal dialog, so this timer cancels whatever modal dialog it finds
    // active, looking every 20 ms.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        {
            ++boxes;
            modal->done(0);
        }
    });
    timer.start();
    EXPECT_FALSE(manager->requestLogin(nullptr));
    timer.stop();
    // At least one rather than exactly one, because each tick that finds a modal dialog adds to
    // the count.
    EXPECT_GE(boxes, 1);
    EXPECT_EQ(Poker::forms::loginDialog(), nullptr);
    // The code dialog is missing exactly when the client skin lacks its node.
    std::unique_ptr<Poker::forms::ILoginTfaCodeDialog> code(
        Poker::forms::createLoginTfaCodeDialog(manager->dataModel(), manager->notificationPump(), false));
    IPokerDialog* codeDialog = code->pokerDialog();
    // The expected answer is worked out from the skin itself, so the check holds whether or not
    // the skin has the node.
    EXPECT_EQ(helper->isTfaDialogMissing(manager->dataModel(), manager->notificationPump()),
              !codeDialog->getResLoader().hasNode(codeDialog->getSkinNodeName()));
    EXPECT_TRUE(helper->isDesktopApplication());
}

// The table-window services of the program show a tournament's prize in the skinned box of the
// program's skin.
TEST_F(AppManagerHelperTest, TheProgramShowsATournamentPrizeInTheSkinnedBox)
{
    using Poker::forms::CSkinnableMessageBoxDialog;
    Poker::main::CProgramTableWindowServices services(*manager);
    services.showTournamentPrize(nullptr, "12th place: $40");
    // Waits for the box to become visible, and being fatal it keeps a null result of shownBox from
    // being used below.
    ASSERT_TRUE(spinUntil([&] { return shownBox() != nullptr; }));
    CSkinnableMessageBoxDialog* box = shownBox();
    EXPECT_EQ(std::string(box->getSkinNodeName().c_str()), "/tourskinmsgbox");
    EXPECT_EQ(std::string(box->messageLabel()->text().c_str()), "12th place: $40");
    EXPECT_EQ(qobject_cast<QWidget*>(box->object())->windowTitle(), QString("Tournament"));
    // From the click on, box is not touched again, as the dialog may be deleted once it closes.
    box->okButton()->click();
    EXPECT_TRUE(spinUntil([&] { return shownBox() == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's main menu windows give the tournament lobby windows their application object for
// as long as they live: without it the lobby's Register, login and table buttons reach nobody.
TEST_F(AppManagerHelperTest, TheProgramGivesTheTournamentLobbyWindowsTheirApplication)
{
    // The pointer is global, so this makes sure no earlier test left one set; otherwise the checks
    // below would prove nothing.
    ASSERT_EQ(Poker::forms::tournamentLobbyApp(), nullptr);
    {
        Poker::main::CProgramMainMenuWindowsInstall install(*manager);
        Poker::forms::ITournamentLobbyApp* app = Poker::forms::tournamentLobbyApp();
        ASSERT_NE(app, nullptr);
        // It is the manager's: a tournament lobby the manager holds is counted through it.
        bool gone = false;
        auto* open = new ProbeDialog(manager.get(), "42", &gone);
        owned.push_back(open);
        manager->registerPokerDialog(open, CStringUtf8("42"));
        // Compared with the manager's own answer instead of a fixed number, to show that both look
        // into the same set of dialogs. Nothing is registered under 43, so that count is 0.
        EXPECT_EQ(app->countDialogsFor(42), manager->countDialogsFor(42));
        EXPECT_EQ(app->countDialogsFor(43), 0u);
    }
    EXPECT_EQ(Poker::forms::tournamentLobbyApp(), nullptr);
}

}  // namespace
