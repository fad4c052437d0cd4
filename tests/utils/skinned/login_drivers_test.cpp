#include "utils/skinned/login_drivers.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "services/settings.h"
#include "services/stored_credentials.h"
#include "tests/app/core_reactions_fixture.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_login_drivers_test
{

namespace
{

using namespace coretest;
using Poker::utils::ILoginDialog;
using Poker::utils::ILoginTfaCodeDialog;
using Poker::utils::ILoginWindows;
using Poker::utils::LoginDriverContext;

constexpr std::uint32_t kLoginRequest = 4;
constexpr std::int32_t kLobby = 1;

// How the player answers the next dialog: the fields typed, then accept or cancel.
struct Answer
{
    bool accept = true;
    std::string user;
    std::string password;
    std::string code;
    bool remember = false;
};

// What a login dialog was created with and shown holding.
struct Shown
{
    bool tableLayout = false;
    bool tfaMode = false;
    std::string user;
    std::string password;
    bool remember = false;
};

// A real modal dialog that fills itself and closes as the answer says once its loop runs.
std::int32_t runSelfClosing(const Answer& answer)
{
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog, &answer] { answer.accept ? dialog.accept() : dialog.reject(); });
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

class TestLoginDialog : public ILoginDialog
{
public:
    TestLoginDialog(std::vector<Shown>& shown, Shown made, Answer answer)
        : m_shown(shown), m_made(std::move(made)), m_answer(std::move(answer))
    {
    }
    CStringUtf8 userName() const override { return m_user; }
    void setUserName(const CStringUtf8& name) override { m_user = name; }
    CStringUtf8 password() const override { return m_password; }
    void setPassword(const CStringUtf8& password) override { m_password = password; }
    CStringUtf8 tfaCode() const override { return m_code; }
    bool rememberPassword() const override { return m_remember; }
    void setRememberPassword(bool remember) override { m_remember = remember; }
    std::int32_t runModal(Poker::gui::IPokerDialog*) override
    {
        Shown seen = m_made;
        seen.user = str(m_user);
        seen.password = str(m_password);
        seen.remember = m_remember;
        m_shown.push_back(seen);
        const std::int32_t result = runSelfClosing(m_answer);
        if (result == 1)
        {
            m_user = CStringUtf8(m_answer.user.c_str());
            m_password = CStringUtf8(m_answer.password.c_str());
            m_code = CStringUtf8(m_answer.code.c_str());
            m_remember = m_answer.remember;
        }
        return result;
    }

private:
    std::vector<Shown>& m_shown;
    Shown m_made;
    Answer m_answer;
    CStringUtf8 m_user;
    CStringUtf8 m_password;
    CStringUtf8 m_code;
    bool m_remember = false;
};

class TestCodeDialog : public ILoginTfaCodeDialog
{
public:
    TestCodeDialog(bool hasNode, int& runs) : m_hasNode(hasNode), m_runs(runs) {}
    bool hasOwnSkinNode() const override { return m_hasNode; }
    std::int32_t runModal(Poker::gui::IPokerDialog*) override
    {
        ++m_runs;
        return runSelfClosing(Answer{});
    }

private:
    bool m_hasNode;
    int& m_runs;
};

class TestLoginWindows : public ILoginWindows
{
public:
    bool isLoginDialogOpen() override { return loginOpen; }
    std::unique_ptr<ILoginDialog> createLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                    bool tableLayout, bool twoFactorMode) override
    {
        ++loginDialogsMade;
        Shown made;
        made.tableLayout = tableLayout;
        made.tfaMode = twoFactorMode;
        return std::make_unique<TestLoginDialog>(shown, made, answer);
    }
    bool isLoginTfaCodePanelOpen() override { return codePanelOpen; }
    void activateLoginTfaCodePanel() override { ++panelActivations; }
    std::unique_ptr<ILoginTfaCodeDialog> createLoginTfaCodeDialog(Poker::cdm::CClientDataModel*,
                                                                  Poker::cc::CNotificationPumpBase*,
                                                                  bool tableLayout) override
    {
        codeDialogLayouts.push_back(tableLayout);
        return std::make_unique<TestCodeDialog>(skinHasCodeDialog, codeDialogRuns);
    }
    void switchLoginDialogToTfa() override { ++switchesToTfa; }

    Answer answer;
    bool loginOpen = false;
    bool codePanelOpen = false;
    bool skinHasCodeDialog = false;
    int loginDialogsMade = 0;
    int panelActivations = 0;
    int switchesToTfa = 0;
    int codeDialogRuns = 0;
    std::vector<bool> codeDialogLayouts;
    std::vector<Shown> shown;
};

// A window with nothing but its skin node.
class NodeWindow : public Poker::gui::IPokerDialog
{
public:
    explicit NodeWindow(const char* node) : IPokerDialog(nullptr, nullptr, nullptr, false), m_node(node) {}
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "node-window"; }

private:
    CStringUtf8 m_node;
};

const char* const kCredentialKeys[] = {"SaveUser", "SavePwd", "UserNick", "UserPwd",
                                       "SaveAlphaCode", "SaveNumericCode"};

class LoginDriversTest : public CoreReactionsTest
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        CoreReactionsTest::SetUp();
        clearCredentials();
        offlineManager();
        context = LoginDriverContext{manager.get(), &windows};
    }
    void TearDown() override
    {
        clearCredentials();
        CoreReactionsTest::TearDown();
    }
    static void clearCredentials()
    {
        Poker::cc::CSettings settings;
        for (const char* key : kCredentialKeys)
            settings.remove(CStringUtf8(key));
    }
    static void storeCredentials(const char* nick, const char* password, bool remember)
    {
        Poker::cc::CStoredCredentials credentials;
        credentials.m_nick = CStringUtf8(nick);
        credentials.m_password = CStringUtf8(password);
        credentials.m_saveUser = true;
        credentials.m_savePassword = remember;
        credentials.save();
    }
    static Poker::cc::CStoredCredentials stored()
    {
        Poker::cc::CStoredCredentials credentials;
        credentials.load();
        return credentials;
    }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }
    bool loginSent(const char* user) const
    {
        return manager->dataModel()->isRequestPendingForText(kLoginRequest, CStringUtf8(user), "login", kLobby);
    }
    bool showLogin(Poker::gui::IPokerDialog* window = nullptr)
    {
        return Poker::utils::showLoginDialog(context, manager->dataModel(), manager->notificationPump(), window);
    }
    bool showTfa(Poker::gui::IPokerDialog* window = nullptr)
    {
        return Poker::utils::showLoginTfaStep(context, manager->dataModel(), manager->notificationPump(), window);
    }

    TestLoginWindows windows;
    LoginDriverContext context;
};

TEST_F(LoginDriversTest, AnOpenLoginDialogIsBroughtForwardAndNoSecondIsMade)
{
    storeCredentials("alice", "old", true);
    windows.loginOpen = true;
    EXPECT_FALSE(showLogin());
    EXPECT_EQ(windows.loginDialogsMade, 0);
    EXPECT_FALSE(manager->loginOffered());
    EXPECT_FALSE(loginSent("alice"));
    EXPECT_EQ(str(stored().m_password), "old");
}

TEST_F(LoginDriversTest, AnAcceptedDialogStoresTheCredentialsAndLogsIn)
{
    storeCredentials("alice", "old", true);
    windows.answer = Answer{true, "bob", "secret", "", true};
    EXPECT_TRUE(showLogin());

    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].user, "alice") << "prefilled from the store";
    EXPECT_EQ(windows.shown[0].password, "old");
    EXPECT_TRUE(windows.shown[0].remember);
    EXPECT_FALSE(windows.shown[0].tfaMode);
    EXPECT_FALSE(windows.shown[0].tableLayout) << "no window and no main dialog";
    EXPECT_TRUE(manager->loginOffered());

    const Poker::cc::CStoredCredentials after = stored();
    EXPECT_EQ(str(after.m_nick), "bob");
    EXPECT_EQ(str(after.m_password), "secret");
    EXPECT_TRUE(after.m_saveUser);
    EXPECT_TRUE(after.m_savePassword);
    EXPECT_TRUE(loginSent("bob"));
    EXPECT_EQ(str(model().loginState().password()), "secret");
    EXPECT_TRUE(model().isRequestPendingForText(kLoginRequest, CStringUtf8(), "tfaAuth", kLobby));
    EXPECT_TRUE(model().isRequestPendingFor(kLoginRequest, '_', "tfaType", kLobby));
}

TEST_F(LoginDriversTest, APasswordThePlayerDoesNotWantRememberedIsNotStored)
{
    storeCredentials("alice", "old", true);
    windows.answer = Answer{true, "alice", "new-secret", "", false};
    EXPECT_TRUE(showLogin());
    const Poker::cc::CStoredCredentials after = stored();
    EXPECT_EQ(str(after.m_nick), "alice");
    EXPECT_FALSE(after.m_savePassword);
    EXPECT_TRUE(after.m_password.empty());
    EXPECT_FALSE(Poker::cc::CSettings().contains(CStringUtf8("UserPwd"))) << "the old password is cleared too";
    EXPECT_TRUE(loginSent("alice")) << "the login still uses what was typed";
    EXPECT_EQ(str(model().loginState().password()), "new-secret");
}

TEST_F(LoginDriversTest, AcceptedWhileLoggedInStoresButStartsNoSecondLogin)
{
    model().loginState().setLoggedIn(true);
    windows.answer = Answer{true, "bob", "secret", "", true};
    EXPECT_TRUE(showLogin());
    EXPECT_EQ(str(stored().m_nick), "bob");
    EXPECT_EQ(str(stored().m_password), "secret");
    EXPECT_FALSE(loginSent("bob"));
}

TEST_F(LoginDriversTest, ACancelledDialogStoresNothingAndStartsNoLogin)
{
    storeCredentials("alice", "old", true);
    windows.answer = Answer{false, "bob", "secret", "", false};
    EXPECT_FALSE(showLogin());
    EXPECT_EQ(windows.loginDialogsMade, 1);
    EXPECT_TRUE(manager->loginOffered());
    EXPECT_EQ(str(stored().m_nick), "alice");
    EXPECT_EQ(str(stored().m_password), "old");
    EXPECT_TRUE(stored().m_savePassword);
    EXPECT_FALSE(loginSent("bob"));
    EXPECT_FALSE(loginSent("alice"));
}

TEST_F(LoginDriversTest, OnlyTheTwoTableNodesAskForTheTableLayout)
{
    const struct
    {
        const char* node;
        bool table;
    } cases[] = {{"/table", true},         {"/table_xphone", true}, {"/table_preview", false},
                 {"/table_xphone2", false}, {"/tables", false},      {"/lobby", false}};
    for (const auto& c : cases)
    {
        NodeWindow window(c.node);
        windows.shown.clear();
        windows.codeDialogLayouts.clear();
        windows.answer = Answer{false, "", "", "", false};
        EXPECT_FALSE(showLogin(&window));
        ASSERT_EQ(windows.shown.size(), 1u);
        EXPECT_EQ(windows.shown[0].tableLayout, c.table) << c.node;
        EXPECT_EQ(Poker::utils::isTableLayoutWindow(&window), c.table) << c.node;
        showTfa(&window);
        ASSERT_EQ(windows.codeDialogLayouts.size(), 1u);
        EXPECT_EQ(windows.codeDialogLayouts[0], c.table) << c.node;
    }
    EXPECT_FALSE(Poker::utils::isTableLayoutWindow(nullptr));
}

TEST_F(LoginDriversTest, TheSkinsCodeDialogTakesTheTwoFactorStep)
{
    windows.skinHasCodeDialog = true;
    windows.loginOpen = true;
    showTfa();
    EXPECT_EQ(windows.codeDialogRuns, 1);
    EXPECT_EQ(windows.switchesToTfa, 0) << "the login dialog is never switched";
    EXPECT_EQ(windows.loginDialogsMade, 0);
}

TEST_F(LoginDriversTest, AnOpenCodePanelIsActivatedAndNothingElse)
{
    windows.codePanelOpen = true;
    showTfa();
    EXPECT_EQ(windows.panelActivations, 1);
    EXPECT_TRUE(windows.codeDialogLayouts.empty());
    EXPECT_EQ(windows.loginDialogsMade, 0);
}

TEST_F(LoginDriversTest, WithoutTheSkinsNodeAnOpenLoginDialogTurnsToTwoFactorMode)
{
    windows.loginOpen = true;
    showTfa();
    EXPECT_EQ(windows.codeDialogRuns, 0) << "the code dialog is made but never shown";
    EXPECT_EQ(windows.codeDialogLayouts.size(), 1u);
    EXPECT_EQ(windows.switchesToTfa, 1);
    EXPECT_EQ(windows.loginDialogsMade, 0);
}

TEST_F(LoginDriversTest, WithoutTheSkinsNodeANewLoginDialogSendsTheCode)
{
    storeCredentials("alice", "old", true);
    windows.answer = Answer{true, "alice", "secret", "123456", true};
    EXPECT_TRUE(showTfa());
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_TRUE(windows.shown[0].tfaMode);
    EXPECT_TRUE(windows.shown[0].remember) << "only the remember flag is preset";
    EXPECT_EQ(windows.shown[0].user, "");
    EXPECT_EQ(windows.shown[0].password, "");
    EXPECT_TRUE(manager->loginOffered());
    EXPECT_TRUE(loginSent("alice"));
    EXPECT_TRUE(model().isRequestPendingForText(kLoginRequest, CStringUtf8("123456"), "tfaAuth", kLobby));
    EXPECT_TRUE(model().isRequestPendingFor(kLoginRequest, static_cast<std::uint32_t>(manager->tfaType()), "tfaType",
                                            kLobby));
    EXPECT_EQ(str(stored().m_password), "secret");
}

TEST_F(LoginDriversTest, WithoutAnApplicationNothingIsShown)
{
    EXPECT_FALSE(Poker::utils::showLoginDialog(LoginDriverContext{nullptr, &windows}, manager->dataModel(), nullptr,
                                               nullptr));
    EXPECT_FALSE(Poker::utils::showLoginTfaStep(LoginDriverContext{manager.get(), nullptr}, manager->dataModel(),
                                                nullptr, nullptr));
    EXPECT_EQ(windows.loginDialogsMade, 0);
}

// The program's helper: the login operations are the drivers', the rest open nothing.
class ProgramHelper : public Poker::utils::CLoginAppManagerHelper
{
public:
    using CLoginAppManagerHelper::CLoginAppManagerHelper;
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo&, const void*, Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    void findTournamentLobbies(std::vector<Poker::gui::IPokerDialog*>&, std::uint32_t,
                               Poker::gui::CPokerDialogsHolder*) override
    {
    }
    bool confirmTournamentRegistration(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                       const Poker::CTournamentInfo&, std::int32_t) override
    {
        return false;
    }
    void showActivateAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                   Poker::gui::IPokerDialog*) override
    {
    }
    void showNewAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                              Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&, const CStringUtf8&,
                              const CStringUtf8&, const CStringUtf8&, bool) override
    {
    }
    void showTableCreationDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, std::int32_t) override
    {
    }
    bool isTfaDialogMissing(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*) override
    {
        return false;
    }
    bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel*, std::int32_t) override { return true; }
    void showRestorePasswordPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, const CStringUtf8&, bool) override
    {
    }
    void showChangePasswordDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                  Poker::gui::IPokerDialog*, const CStringUtf8&) override
    {
    }
    void showRegistrationCompletionPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        Poker::gui::IPokerDialog*) override
    {
    }
    void openCashier(Poker::cdm::CClientDataModel*) override {}
};

TEST_F(LoginDriversTest, TheApplicationsLoginRequestReachesTheDriversThroughItsHelper)
{
    ProgramHelper helper(windows);
    helper.setApplication(manager.get());
    manager->setAppManagerHelper(&helper);
    windows.answer = Answer{true, "carol", "pw", "", false};
    EXPECT_TRUE(manager->requestLogin(nullptr));
    EXPECT_TRUE(loginSent("carol"));
    EXPECT_EQ(str(stored().m_nick), "carol");
    manager->setAppManagerHelper(nullptr);
}

TEST_F(LoginDriversTest, TheApplicationsTwoFactorStepReachesTheDriversThroughItsHelper)
{
    ProgramHelper helper(windows);
    helper.setApplication(manager.get());
    manager->setAppManagerHelper(&helper);
    windows.answer = Answer{true, "dave", "pw", "778899", false};
    // A refusal without a text and no two-factor notice pending: straight to the step.
    const CNotification refusal(Poker::cdm::NTRequestReply);
    manager->onTwoFactorStep(refusal);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_TRUE(windows.shown[0].tfaMode);
    EXPECT_TRUE(loginSent("dave"));
    EXPECT_TRUE(model().isRequestPendingForText(kLoginRequest, CStringUtf8("778899"), "tfaAuth", kLobby));
    manager->setAppManagerHelper(nullptr);
}

TEST_F(LoginDriversTest, ATestDialogLogsInAgainstTheScriptedRoom)
{
    // The offline manager gives way to one started against the room.
    manager.reset();
    GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    script.installLogin();
    writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                          QByteArray::number(room.port("lobby")) + "\nEnableWebSockets=false\n");
    manager = std::make_unique<RecordingManager>(utf8(appDir), home.path() + "/run");
    const std::string certs = zad::test::certsDir();
    manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                 CStringUtf8((certs + "/ca.pem").c_str()));
    manager->setClosingPause(std::chrono::milliseconds(0));
    ProgramHelper helper(windows);
    helper.setApplication(manager.get());
    manager->setAppManagerHelper(&helper);
    ASSERT_TRUE(manager->startApp(false, 1));
    manager->notificationPump()->release();
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();

    windows.answer = Answer{true, "alice", "secret", "", true};
    EXPECT_TRUE(manager->requestLogin(nullptr));
    ASSERT_TRUE(spinUntil([&] { return model->loginState().isLoggedIn(); })) << room.lastMessagesText();
    bool sawLogin = false;
    for (const zad::test::RoomMessage& m : room.messages())
    {
        if (m.server == "lobby" && m.typeName == "Login")
        {
            sawLogin = true;
            EXPECT_EQ(m.field("login"), "alice");
            EXPECT_EQ(m.field("tfaAuth"), "");
        }
    }
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(str(stored().m_nick), "alice");
    manager->stopApp();
    manager->setAppManagerHelper(nullptr);
    manager.reset();
}

}  // namespace

}  // namespace zad_login_drivers_test
