// Closing the lobby and logging out: the close question, the unregister dialog for registering
// tournaments, a table's open leave question, the lobby chat's choice stored, dialogs that refuse
// to close, and the teardown that leaves no panel, timer or list behind.
#include <QWidget>

#include "lobby/lobby_modes.h"
#include "lobby/shell/main_lobby_more_menu_panel.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/tournament_info.h"
#include "tests/lobby/main_lobby_launchers_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_close_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using zad::base::CStringUtf8;
using zad::test::launcherLog;
using zad::test::StandInDialog;
using Log = std::vector<std::string>;

const std::string kCloseQuestion = "asked 'Do you really want to close the application?' (Vantor Poker)";
constexpr const char* kChatKey = "Lobby/ShowLobbyChatOnStartup";

// A window registered with the application object (a table, a tournament lobby) that answers the
// close of every dialog as it is told.
class StandInWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    StandInWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                  Poker::gui::CPokerDialogsHolder* holder, std::string name)
        : CWidgetPokerDialog(model, pump, holder, false), m_name(std::move(name))
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/connection_state"; }
    CStringUtf8 getDialogId() const override { return CStringUtf8(m_name.c_str()); }
    void setupControls() override {}
    bool canClose(std::int32_t result) override
    {
        launcherLog().push_back(m_name + " asked to close with " + std::to_string(result));
        return allowClose;
    }
    bool allowClose = true;

private:
    std::string m_name;
};

class MainLobbyCloseTest : public zad::test::LauncherFixture
{
protected:
    void TearDown() override
    {
        windows.clear();
        LauncherFixture::TearDown();
    }
    // The player is registered in one tournament of that state.
    void registerIn(std::int32_t state)
    {
        Poker::CTournamentInfo tournament;
        tournament.m_id = 501;
        tournament.m_state = state;
        tournament.m_playerRegistered = 1;
        model().tournaments().applyTournamentInfo(tournament);
        model().tournaments().addPlayerTournament(model().currentPlayerId(), 501);
    }
    // The unregister dialog answering `result`, kept by its maker.
    void installUnregisterDialog(std::int32_t result)
    {
        unregisterDialog = std::make_unique<StandInDialog>("unregister", result);
        CLobbyPanelFactories makers;
        makers.unregisterFromTournaments = [this](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                                  CLobbyPanelFactories::Holder, bool closing, const CStringUtf8& node) {
            launcherLog().push_back(std::string(closing ? "closing" : "logging out") + " on " + zad::test::str(node));
            return static_cast<Poker::scl::IForm*>(unregisterDialog.get());
        };
        Poker::forms::setLobbyPanelFactories(makers);
    }
    StandInWindow& openWindow(const std::string& name)
    {
        windows.push_back(std::make_unique<StandInWindow>(app->dataModel(), app->notificationPump(), app.get(), name));
        windows.back()->createTopLevel(nullptr);
        return *windows.back();
    }
    // Closes as the player's click on the frame does.
    bool closeByPlayer(std::int32_t code = 0)
    {
        lobby->close(code);
        return !lobby->isValid();
    }
    bool storedChatChoice(bool fallback) { return Poker::cc::CSettings().getBool(CStringUtf8(kChatKey), fallback); }

    std::unique_ptr<StandInDialog> unregisterDialog;
    std::vector<std::unique_ptr<StandInWindow>> windows;
};

// Logged out: one close question; No keeps the client and stores nothing, Yes stores the lobby
// chat's visibility (hidden here), closes the other dialogs with 7 and then the lobby.
TEST_F(MainLobbyCloseTest, TheCloseQuestionDecides)
{
    StandInWindow& table = openWindow("table");
    ASSERT_EQ(app->dialogCount(), 1u);
    lobby->answerYes = false;
    EXPECT_FALSE(closeByPlayer());
    EXPECT_EQ(launcherLog(), (Log{kCloseQuestion}));
    EXPECT_FALSE(Poker::cc::CSettings().contains(CStringUtf8(kChatKey)));
    EXPECT_FALSE(app->closingApplication());

    launcherLog().clear();
    Poker::cc::CSettings().setBool(CStringUtf8(kChatKey), true);
    lobby->answerYes = true;
    EXPECT_TRUE(closeByPlayer());
    EXPECT_EQ(launcherLog(), (Log{kCloseQuestion, "table asked to close with 7"}));
    EXPECT_FALSE(storedChatChoice(true));
    EXPECT_FALSE(table.isValid());
    EXPECT_FALSE(app->closingApplication());
}

// A close the program orders asks nothing; a dialog that refuses to close keeps the client.
TEST_F(MainLobbyCloseTest, ProgramClosesAskNothingAndARefusingDialogKeepsTheClient)
{
    StandInWindow& table = openWindow("table");
    table.allowClose = false;
    lobby->answerYes = true;
    EXPECT_FALSE(closeByPlayer());
    EXPECT_EQ(launcherLog(), (Log{kCloseQuestion, "table asked to close with 7"}));
    EXPECT_TRUE(table.isValid());
    EXPECT_FALSE(app->closingApplication());

    launcherLog().clear();
    EXPECT_TRUE(lobby->canClose(-1));
    EXPECT_TRUE(launcherLog().empty());
    table.allowClose = true;
}

// The lobby chat shown when the player confirms: stored as shown.
TEST_F(MainLobbyCloseTest, AShownLobbyChatIsRemembered)
{
    StandInWindow& chat = openWindow("chat");
    chat.setVisible(true);
    app->showLobbyChatDialog(&chat);
    lobby->answerYes = true;
    EXPECT_TRUE(closeByPlayer());
    EXPECT_TRUE(storedChatChoice(false));
}

// A table asks whether to leave: the lobby does not close and asks nothing; once the question is
// answered the table's repeated close (7) goes through without the lobby's question.
TEST_F(MainLobbyCloseTest, ATablesOpenLeaveQuestionHoldsTheClose)
{
    app->addOpenTableQuestions(1);
    EXPECT_FALSE(closeByPlayer());
    EXPECT_TRUE(launcherLog().empty());
    EXPECT_TRUE(app->closingApplication());
    EXPECT_TRUE(lobby->isValid());

    app->addOpenTableQuestions(-1);
    EXPECT_TRUE(closeByPlayer(7));
    EXPECT_TRUE(launcherLog().empty());
    app->setClosingApplication(false);
}

// Registered in a tournament still registering: the unregister dialog instead of the question,
// told whether the client closes; its result 1 goes on. Running tournaments do not count.
TEST_F(MainLobbyCloseTest, ARegisteringTournamentOffersTheUnregisterDialog)
{
    logIn();
    loadSkinWithNodes({"unregister_from_tournaments"});
    const struct
    {
        std::int32_t state;
        std::int32_t result;
        bool closed;
        Log log;
    } cases[] = {
        {'R', 1, false, {kCloseQuestion}},
        {'G', 0, false, {"closing on /dlg_unregister_from_tournaments", "unregister run over the lobby"}},
        {'G', 1, true, {"closing on /dlg_unregister_from_tournaments", "unregister run over the lobby"}},
    };
    lobby->answerYes = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.result));
        registerIn(c.state);
        installUnregisterDialog(c.result);
        launcherLog().clear();
        EXPECT_EQ(closeByPlayer(), c.closed);
        EXPECT_EQ(launcherLog(), c.log);
    }
}

// The unregister dialog's own node wins over the older one; a skin with neither lets the close go.
TEST_F(MainLobbyCloseTest, TheUnregisterDialogsNodeFollowsTheSkin)
{
    loadSkinWithout({"dlg_unregister_from_tournaments"});
    logIn();
    registerIn('G');
    installUnregisterDialog(0);
    EXPECT_TRUE(lobby->confirmCloseOrLogout(true, false));
    EXPECT_TRUE(launcherLog().empty());

    loadSkinWithNodes({"dlg_unregister_from_tournaments", "unregister_from_tournaments"});
    EXPECT_FALSE(lobby->confirmCloseOrLogout(true, false));
    EXPECT_EQ(launcherLog(), (Log{"closing on /dlg_unregister_from_tournaments", "unregister run over the lobby"}));
}

// Logout: logged out it asks nothing and sends nothing; with a registering tournament the dialog
// hears that the player logs out, and a declined one keeps the player in.
TEST_F(MainLobbyCloseTest, LogoutConfirmsRegisteringTournaments)
{
    constexpr std::uint32_t kLogout = 5;
    lobby->onMenuCommand(nullptr, nullptr, 40111);
    EXPECT_TRUE(launcherLog().empty());
    EXPECT_FALSE(model().isRequestPending(kLogout, 1));

    logIn();
    loadSkinWithNodes({"dlg_unregister_from_tournaments"});
    registerIn('G');
    installUnregisterDialog(0);
    lobby->onMenuCommand(nullptr, nullptr, 40111);
    EXPECT_EQ(launcherLog(), (Log{"logging out on /dlg_unregister_from_tournaments", "unregister run over the lobby"}));
    EXPECT_TRUE(model().loginState().isLoggedIn());
}

// The question the player sees, drawn in the skin's box with the skin's text.
TEST_F(MainLobbyCloseTest, TheCloseQuestionIsDrawnInTheSkinsBox)
{
    const CStringUtf8 text = lobby->getString(CStringUtf8("confirmation-message.application.close"));
    EXPECT_EQ(zad::test::str(text), "Do you really want to close the application?");
    lobby->setVisible(true);
    QCoreApplication::processEvents();
    const QWidgetList before = QApplication::topLevelWidgets();
    lobby->askQuestionAsync(text, CStringUtf8("Vantor Poker"), [](std::int32_t, bool) {});
    QCoreApplication::processEvents();
    QWidget* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!before.contains(widget) && widget->isVisible())
            box = widget;
    }
    ASSERT_NE(box, nullptr);
    const QImage picture = box->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_close_question.png");
    EXPECT_GT(picture.width(), 100);
    lobby->closeMessageBoxes();
}

// A panel that records its close and its deletion (a more-menu on its own node, whichever slot
// of the lobby holds it).
class CountingPanel : public Poker::forms::CMainLobbyMoreMenuPanel
{
public:
    CountingPanel(std::string name, CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                  CLobbyPanelFactories::Holder owner, Poker::scl::IMenuEvents* receiver)
        : CMainLobbyMoreMenuPanel(model, pump, owner, receiver, CStringUtf8()), m_name(std::move(name))
    {
    }
    ~CountingPanel() override { launcherLog().push_back(m_name + " deleted"); }
    void onClose(std::int32_t result) override
    {
        launcherLog().push_back(m_name + " closed");
        CMainLobbyMoreMenuPanel::onClose(result);
    }

private:
    std::string m_name;
};

// After the close: the application has no main dialog, no timer runs, the list is empty and each
// panel was closed and deleted once; the event loop is told to end.
TEST_F(MainLobbyCloseTest, TheTeardownLeavesNothingBehind)
{
    CLobbyPanelFactories makers;
    auto counting = [](const char* name) {
        return [name](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump) {
            return CLobbyPanelFactories::Panel(new CountingPanel(name, model, pump, nullptr, nullptr));
        };
    };
    makers.moreMenu = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                         CLobbyPanelFactories::Holder owner, Poker::scl::IMenuEvents* receiver, const CStringUtf8&) {
        return CLobbyPanelFactories::Panel(new CountingPanel("more menu", model, pump, owner, receiver));
    };
    makers.cashierButton = counting("cashier");
    makers.infoButton = [counting](Poker::scl::WindowKind, CLobbyPanelFactories::Model model,
                                   CLobbyPanelFactories::Pump pump, const CStringUtf8&) {
        return counting("info")(model, pump);
    };
    Poker::forms::setLobbyPanelFactories(makers);
    lobby->setupControls();
    app->setMainDialog(lobby.get());
    lobby->toggleMoreMenuPanel();
    ASSERT_NE(lobby->moreMenuPanel(), nullptr);
    lobby->setTimer(2002, 1000, true);
    lobby->setTimer(2001, 30000, false);
    ASSERT_TRUE(lobby->anyTimerRunning());
    lobby->setView(Poker::forms::LobbyMode::FirstGameType);
    lobby->listSomeTables(3);
    ASSERT_FALSE(lobby->listsEmpty());
    launcherLog().clear();

    lobby->close(-1);
    EXPECT_FALSE(lobby->isValid());
    EXPECT_EQ(app->mainDialog(), nullptr);
    EXPECT_FALSE(lobby->anyTimerRunning());
    EXPECT_TRUE(lobby->listsEmpty());
    EXPECT_EQ(lobby->moreMenuPanel(), nullptr);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // In the teardown's order; the quit comes after the base's close.
    EXPECT_EQ(launcherLog(), (Log{"cashier closed", "cashier deleted", "info closed", "info deleted",
                                  "more menu closed", "more menu deleted", "quit"}));
}

// A panel that closed itself earlier is forgotten, so the teardown does not touch it again.
TEST_F(MainLobbyCloseTest, APanelThatClosedItselfIsNotClosedAgain)
{
    CLobbyPanelFactories makers;
    makers.moreMenu = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                         CLobbyPanelFactories::Holder owner, Poker::scl::IMenuEvents* receiver, const CStringUtf8&) {
        return CLobbyPanelFactories::Panel(new CountingPanel("more menu", model, pump, owner, receiver));
    };
    Poker::forms::setLobbyPanelFactories(makers);
    lobby->toggleMoreMenuPanel();
    ASSERT_NE(lobby->moreMenuPanel(), nullptr);
    launcherLog().clear();
    lobby->moreMenuPanel()->panelForm()->close(0);
    EXPECT_EQ(lobby->moreMenuPanel(), nullptr);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    lobby->close(-1);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(launcherLog(), (Log{"more menu closed", "more menu deleted"}));
}

}  // namespace

}  // namespace zad_main_lobby_close_test
