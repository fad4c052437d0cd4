// The lobby's menu commands over the application object: the dialogs they run (answered by
// stand-ins through the makers), the account changes sent only when confirmed, find tournament,
// the option, notification, language and display-currency commands.
#include "lobby/main_lobby.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "protocol/records/currency_info.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/tournament_search_dialog.h"
#include "scl/menu_item.h"
#include "scl/screen_size.h"
#include "scl/widget_form.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_menu_commands_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;

// Copies the files of a folder first and then goes into its subfolders. It stops at the first
// failure and leaves what was copied so far. QFile::copy never overwrites, so a file already
// present in the target counts as a failure.
bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString& entry : source.entryList(QDir::Files))
    {
        if (!QFile::copy(source.filePath(entry), to + "/" + entry))
            return false;
    }
    // Without NoDotAndDotDot the list would contain the folder itself and its parent, and the
    // recursion would not end.
    for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        if (!copyFolder(source.filePath(folder), to + "/" + folder))
            return false;
    }
    return true;
}
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// What the stand-ins saw, in order.
std::vector<std::string> g_log;

// A dialog answered by a maker: its modal run is recorded with its owner and answers `result`;
// the raise of a single window is recorded as well.
class StandInForm : public Poker::scl::CWidgetForm
{
public:
    StandInForm(std::string name, std::int32_t result) : m_name(std::move(name)), m_result(result) {}
    // The deletion is logged too, so a test can check that a dialog is deleted, and that this
    // happens after its run.
    ~StandInForm() override { g_log.push_back(m_name + " deleted"); }
    std::int32_t runModal(Poker::scl::IForm* owner, bool) override
    {
        g_log.push_back(m_name + (owner == expectedOwner ? " run over the lobby" : " run"));
        return m_result;
    }
    void bringToFront(bool) override { g_log.push_back(m_name + " raised"); }
    static Poker::scl::IForm* expectedOwner;

private:
    std::string m_name;
    std::int32_t m_result;
};
Poker::scl::IForm* StandInForm::expectedOwner = nullptr;

// Hands out its change whatever the result was, so it is up to the command to look at the result
// before it sends anything.
class StandInAccountDialog : public Poker::forms::IAccountDialog
{
public:
    StandInAccountDialog(std::int32_t result, Poker::forms::CAccountChange change)
        : m_result(result), m_change(std::move(change))
    {
    }
    std::int32_t runModal(Poker::scl::IForm*) override { return m_result; }
    Poker::forms::CAccountChange collected() const override { return m_change; }

private:
    std::int32_t m_result;
    Poker::forms::CAccountChange m_change;
};

// Like the account dialog, it offers its id even when the answer is a cancel, so a command that
// ignored the answer would open a tournament and be noticed.
class StandInSearch : public Poker::forms::ITournamentSearchDialog
{
public:
    StandInSearch(std::int32_t result, std::uint32_t id) : m_result(result), m_id(id) {}
    std::int32_t exec() override { return m_result; }
    std::uint32_t tournamentId() const override { return m_id; }

private:
    std::int32_t m_result;
    std::uint32_t m_id;
};

class LobbyHelper : public zad::test::IdleAppManagerHelper
{
public:
    // Records the id and returns null, so no tournament window comes up during the test.
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        opened.push_back(tournamentId);
        return nullptr;
    }
    std::vector<std::uint32_t> opened;
};

// Replaces the launchers by entries in a list, while the command handling that leads to them stays
// that of CMainLobby. The launchers that take an id write it into their entry, so a wrong id is
// caught as well as a wrong launcher.
class CommandsLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    // Does nothing here; SetUp calls setupControls itself to build the menu bar.
    void initDialog() override {}
    void showHandByNumber(std::int32_t id) override { calls.push_back("hand by number " + std::to_string(id)); }
    void showHandsHistory(std::int32_t id) override { calls.push_back("hands history " + std::to_string(id)); }
    void findPlayer(std::int32_t id) override { calls.push_back("find player " + std::to_string(id)); }
    void showGameResults(std::int32_t id) override { calls.push_back("game results " + std::to_string(id)); }
    void showAvatarManager() override { calls.push_back("avatar manager"); }
    void showHandsHistoryOptions() override { calls.push_back("hands history options"); }
    void showConnectionState() override { calls.push_back("connection state"); }
    void showQuickSeatingAndAutoRebuy() override { calls.push_back("quick seating"); }
    void showRatesSlider() override { calls.push_back("rates slider"); }
    void showResponsibleGaming() override { calls.push_back("responsible gaming"); }
    void showAccountInformation() override { calls.push_back("account information"); }
    std::vector<std::string> calls;
};

class MainLobbyMenuCommandsTest : public testing::Test
{
protected:
    // The idiom, the screen size, the settings paths, the skin and the strings are all in place
    // before the application object and the lobby are built. The lobby comes last because it needs
    // the data model and the pump of the application object.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_menu_commands";
        static char* argv[] = {name, nullptr};
        // QApplication keeps references to argc and argv, so both are static. The object is
        // created once and stays for the later tests of the process.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        // Kept for TearDown, since the idiom is global and one of the tests switches it to the
        // phone.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        ASSERT_TRUE(m_dir.isValid());
        // The option commands write settings. Both formats are pointed into the temporary folder
        // before the application object exists.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process and guarded by its lock. The inner block
            // releases the lock before the application object is built.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        g_log.clear();
        lobby = std::make_unique<CommandsLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        StandInForm::expectedOwner = lobby.get();
    }
    // The makers and factories installed by the tests capture locals of the test body by
    // reference, and these are already gone here. They are replaced so that no later test can call
    // into them. The lobby goes before the application object whose model and pump it was given.
    void TearDown() override
    {
        lobby->close(-1);
        lobby.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        Poker::forms::setAccountDialogFactory(nullptr);
        Poker::forms::setAccountWebDialogFactory(nullptr);
        Poker::forms::setAboutBoxFactory(nullptr);
        app.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }
    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }
    // The command as the player's click on the bar's item reports it: a check item toggled first.
    void click(std::int32_t id)
    {
        Poker::scl::IMenuItem* item = lobby->menuBar().findItem(id);
        // A fatal assertion in a helper leaves only the helper; the test body goes on after a
        // missing item.
        ASSERT_NE(item, nullptr) << id;
        // The item is toggled before the command is reported, because the handler reads the new
        // state from the item.
        item->setChecked(!item->isChecked());
        lobby->onMenuCommand(const_cast<Poker::scl::IMenu*>(&lobby->menuBar()), item, id);
    }

    // The application object holds a pointer to the helper, so the helper is declared first and
    // destroyed last.
    LobbyHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<CommandsLobby> lobby;

private:
    QTemporaryDir m_dir;
    int m_idiom = 0;
};

// Every dialog command runs its maker's dialog modally over the lobby and deletes it; the single
// windows are only raised. The two-factor settings take the phone node on phones.
TEST_F(MainLobbyMenuCommandsTest, DialogCommandsRunTheirDialogsOverTheLobby)
{
    CLobbyPanelFactories makers;
    Poker::gui::CPokerDialogsHolder* lobbyHolder = lobby->holder();
    makers.newAccountWeb = [lobbyHolder](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Holder holder) {
        EXPECT_EQ(holder, lobbyHolder);
        EXPECT_NE(model, nullptr);
        // Ownership goes to the command with the returned Form, and that is why a "deleted" entry
        // is expected after the run.
        return CLobbyPanelFactories::Form(new StandInForm("registration", 1));
    };
    makers.personalStatistics = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Holder,
                                   const CStringUtf8& node) {
        return CLobbyPanelFactories::Form(new StandInForm("statistics " + str(node), 0));
    };
    makers.banneredDialog = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Holder, const CStringUtf8& node) {
        return CLobbyPanelFactories::Form(new StandInForm("bannered " + str(node), 0));
    };
    // These two are single windows: their makers return plain pointers to objects on the stack, so
    // a command must not delete them. Their "deleted" entries come only at the end of the test,
    // after the last comparison.
    StandInForm skins("skins", 0);
    StandInForm hotKeys("hot keys", 0);
    makers.skinsManager = [&skins](std::int32_t ownerKey, const CStringUtf8& parameter) -> Poker::scl::IForm* {
        g_log.push_back("skins for " + std::to_string(ownerKey) + " '" + str(parameter) + "'");
        return &skins;
    };
    makers.hotKeys = [&hotKeys](const CStringUtf8&) -> Poker::scl::IForm* { return &hotKeys; };
    Poker::forms::setLobbyPanelFactories(makers);
    Poker::forms::setAccountWebDialogFactory(
        [](Poker::forms::AccountWebDialog dialog, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) {
            return std::unique_ptr<Poker::scl::IForm>(new StandInForm(
                dialog == Poker::forms::AccountWebDialog::Verification ? "verification" : "referral", 1));
        });
    // This factory returns a plain pointer too, yet the command takes the dialog over: the
    // expected log has its deletion.
    Poker::forms::setAboutBoxFactory([](Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*) {
        return static_cast<Poker::scl::IForm*>(new StandInForm("about", 1));
    });

    const struct
    {
        std::int32_t id;
        std::vector<std::string> log;
    } cases[] = {
        {40102, {"registration run over the lobby", "registration deleted"}},
        // The test skin has the dialog's own node: the dialog takes its default.
        {40122, {"statistics  run over the lobby", "statistics  deleted"}},
        {40199, {"bannered /tfa_settings run over the lobby", "bannered /tfa_settings deleted"}},
        {40169, {"verification run over the lobby", "verification deleted"}},
        {40217, {"referral run over the lobby", "referral deleted"}},
        {40149, {"about run over the lobby", "about deleted"}},
        {40125, {"skins for 0 ''", "skins raised"}},
        {40157, {"hot keys raised"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        g_log.clear();
        // Neither a menu nor an item is passed: these commands work from the id alone.
        lobby->onMenuCommand(nullptr, nullptr, c.id);
        EXPECT_EQ(g_log, c.log);
    }
    g_log.clear();
    // The lobby already exists when the idiom changes, so the node must be chosen when the command
    // runs and not when the lobby is built.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    lobby->onMenuCommand(nullptr, nullptr, 40199);
    EXPECT_EQ(g_log, (std::vector<std::string>{"bannered /tfa_settings_xphone run over the lobby",
                                               "bannered /tfa_settings_xphone deleted"}));
    g_log.clear();
}

// Without makers installed the commands do nothing (no crash, nothing run).
TEST_F(MainLobbyMenuCommandsTest, CommandsWithoutMakersDoNothing)
{
    // SetUp has installed empty panel makers, and the account and about factories are null, so
    // each of these commands meets a maker that is not there.
    for (const std::int32_t id : {40102, 40108, 40109, 40110, 40120, 40122, 40125, 40149, 40157, 40169, 40199, 40217})
        lobby->onMenuCommand(nullptr, nullptr, id);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(helper.opened.empty());
}

// The launchers get their commands, with the id where they repeat themselves after a login.
TEST_F(MainLobbyMenuCommandsTest, LauncherCommandsReachTheLaunchers)
{
    for (const std::int32_t id : {40115, 40118, 40119, 40222, 40121, 40147, 40156, 40168, 40170, 40193, 40218})
        lobby->onMenuCommand(nullptr, nullptr, id);
    // One comparison covers all eleven commands. The entries stand in the order of the ids above,
    // so a launcher that is missed, called twice or mixed up with another one shows in the list.
    EXPECT_EQ(lobby->calls,
              (std::vector<std::string>{"hand by number 40115", "hands history 40118", "find player 40119",
                                        "game results 40222", "avatar manager", "hands history options",
                                        "connection state", "quick seating", "rates slider", "responsible gaming",
                                        "account information"}));
}

// Change password, address and e-mail send their request only when the dialog confirmed.
TEST_F(MainLobbyMenuCommandsTest, AccountChangesAreSentOnlyWhenConfirmed)
{
    // The type is the number under which the model tracks the request that the command sends. The
    // kind is what the dialog factory must be asked for.
    const struct
    {
        std::int32_t id;
        std::uint32_t type;
        Poker::forms::AccountDialogKind kind;
    } cases[] = {{40108, 39, Poker::forms::AccountDialogKind::ChangePassword},
                 {40109, 40, Poker::forms::AccountDialogKind::ChangeAddress},
                 {40110, 41, Poker::forms::AccountDialogKind::ChangeEmail}};
    for (const auto& c : cases)
    {
        // The confirming result comes last on purpose. A request stays pending once it is sent, as
        // no server answers here, and after that a cancelled round could no longer show that it
        // sent nothing.
        for (const std::int32_t result : {0, 2, 1})
        {
            SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(result));
            std::vector<Poker::forms::AccountDialogKind> asked;
            // Installed anew in each round, since it captures that round's list by reference and
            // its result by value.
            Poker::forms::setAccountDialogFactory([&asked, result](Poker::forms::AccountDialogKind kind, std::int32_t,
                                                                   Poker::cdm::CClientDataModel*,
                                                                   Poker::cc::INotificationFeed*) {
                asked.push_back(kind);
                // The same filled change serves all three kinds, so a cancelled round has data
                // that could be sent.
                Poker::forms::CAccountChange change;
                change.oldPassword = CStringUtf8("old-Pw0");
                change.newPassword = CStringUtf8("new-Pw1");
                change.countryId = 2;
                change.eMail = CStringUtf8("bob@example.com");
                return std::unique_ptr<Poker::forms::IAccountDialog>(new StandInAccountDialog(result, change));
            });
            // Taken before the command, so that a cancelled round is judged by what it changed and
            // not by an assumed starting state.
            const bool before = model().isRequestPending(c.type, 0);
            lobby->onMenuCommand(nullptr, nullptr, c.id);
            // Exactly one dialog per command. The assertion is fatal because front() on an empty
            // list is undefined.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked.front(), c.kind);
            if (result == 1)
                EXPECT_TRUE(model().isRequestPending(c.type, 0));
            else
                EXPECT_EQ(model().isRequestPending(c.type, 0), before);
        }
    }
}

// A find-tournament window the skin describes, run modally over the lobby.
class StandInFindTournament : public Poker::gui::CWidgetPokerDialog
{
public:
    StandInFindTournament() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    // The same node whose presence in the skin the test below checks and then takes away.
    CStringUtf8 getSkinNodeName() const override { return "/find-tournament"; }
    CStringUtf8 getDialogId() const override { return "find tournament"; }
    std::int32_t runModal(Poker::scl::IForm* owner, bool) override
    {
        // Logs whether the owner is the lobby, then answers 1 without opening a modal loop.
        g_log.push_back(owner == StandInForm::expectedOwner ? "find tournament run over the lobby"
                                                            : "find tournament run");
        return 1;
    }
    ~StandInFindTournament() override { g_log.push_back("find tournament deleted"); }
};

// Find tournament: the skin's window when the skin has "/find-tournament"; otherwise the plain
// dialog, whose accepted id opens that tournament's lobby (a cancelled one opens nothing).
TEST_F(MainLobbyMenuCommandsTest, FindTournamentUsesTheSkinsWindowOrThePlainDialog)
{
    // The maker captures this by reference, so the test can change the answer from cancel (0) to
    // accept (1) between two commands without installing the makers again.
    std::int32_t answer = 0;
    QObject* parentSeen = nullptr;
    CLobbyPanelFactories makers;
    // This maker stays installed for the whole test. The second half therefore shows that the
    // skin's node decides between the two dialogs, and not whether a maker exists.
    makers.findTournament = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump) {
        return CLobbyPanelFactories::Dialog(new StandInFindTournament());
    };
    makers.tournamentSearch = [&](CLobbyPanelFactories::Model, CLobbyPanelFactories::Holder, QWidget* parent) {
        parentSeen = parent;
        return std::unique_ptr<Poker::forms::ITournamentSearchDialog>(new StandInSearch(answer, 77));
    };
    Poker::forms::setLobbyPanelFactories(makers);
    // Checks the premise of the first half: without the node the command would take the other path
    // and the log would say little.
    ASSERT_TRUE(lobby->getResLoader().hasNode(CStringUtf8("/find-tournament")));
    lobby->onMenuCommand(nullptr, nullptr, 40120);
    EXPECT_EQ(g_log, (std::vector<std::string>{"find tournament run over the lobby", "find tournament deleted"}));
    EXPECT_TRUE(helper.opened.empty());

    // The same skin without the find-tournament window.
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QString source = QString::fromStdString(zad::test::testSkinContentPath() + "skins/client/base");
    const QDir from(source);
    // The temporary folder exists already, so its top level is filled here and copyFolder takes
    // over for each subfolder. The changes below then touch the copy and leave the test skin as it
    // is.
    for (const QString& entry : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(entry), copy.filePath(entry)));
    for (const QString& folder : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ASSERT_TRUE(copyFolder(from.filePath(folder), copy.filePath(folder)));
    QFile res(copy.filePath("res.xml"));
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    QByteArray text = res.readAll();
    res.close();
    // The opening and the closing tag are renamed together, so the file stays well-formed and only
    // the lookup of this node fails.
    text.replace("<find-tournament>", "<find-tournament-gone>").replace("</find-tournament>", "</find-tournament-gone>");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly | QIODevice::Truncate));
    res.write(text);
    res.close();
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8(copy.path().toUtf8().constData()));
    // The lobby created in SetUp must see the newly loaded skin; it is not built again for the
    // second half.
    ASSERT_FALSE(lobby->getResLoader().hasNode(CStringUtf8("/find-tournament")));
    g_log.clear();
    lobby->onMenuCommand(nullptr, nullptr, 40120);
    EXPECT_TRUE(helper.opened.empty());
    EXPECT_TRUE(g_log.empty());
    // The plain dialog gets the lobby's own widget as its parent.
    EXPECT_EQ(parentSeen, lobby->object());
    answer = 1;
    lobby->onMenuCommand(nullptr, nullptr, 40120);
    EXPECT_EQ(helper.opened, (std::vector<std::uint32_t>{77}));
    // The skins manager is shared by the process, and the copied folder is deleted when the test
    // returns, so the original skin is loaded again while the lobby still lives.
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8(source.toUtf8().constData()));
}

// Option commands store the item's new state under their key and set it on the application
// object; bounty notifications store the negation.
TEST_F(MainLobbyMenuCommandsTest, OptionCommandsStoreTheItemsState)
{
    const struct
    {
        std::int32_t id;
        const char* key;
        // A pointer to the getter, so that one loop can compare the stored setting with the state
        // of the application object for each option.
        bool (Poker::gui::CGameOptionsHolder::*get)() const;
    } cases[] = {
        {40103, "Animation", &Poker::gui::CGameOptionsHolder::getAnimation},
        {40104, "Sound", &Poker::gui::CGameOptionsHolder::getSound},
        {40113, "MuckLosingHand", &Poker::gui::CGameOptionsHolder::getMuckLosingHand},
        {40179, "DontConfirmFold", &Poker::gui::CGameOptionsHolder::getDontConfirmFold},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Two clicks take the item through both states, whichever one it started in.
        for (int round = 0; round < 2; ++round)
        {
            click(c.id);
            const bool checked = lobby->menuBar().findItem(c.id)->isChecked();
            // The default is the opposite of the expected value, so a key that was never written
            // fails. With the item checked the default is false, and only a stored true passes.
            EXPECT_EQ(Poker::cc::CSettings().getBool(CStringUtf8(c.key), !checked), checked);
            EXPECT_EQ(((*app).*c.get)(), checked);
        }
    }
    // Not in the bar (a direct call): the player-specific options take the bar-less state.
    lobby->onMenuCommand(nullptr, nullptr, 40172);
    EXPECT_FALSE(app->fastTournamentRegistration());

    // Bounty notifications (a direct call: the bar has no item): stored as "off".
    lobby->onMenuCommand(nullptr, nullptr, 40183);
    EXPECT_TRUE(Poker::cc::CSettings().getBool(CStringUtf8("BountyMsgBox"), false));
    // Made by hand, as the bar has no such item, to bring the checked state into the command.
    std::unique_ptr<Poker::scl::IMenuItem> on(
        Poker::scl::IMenuItem::createInstance(0, CStringUtf8("x"), 40183, CStringUtf8(), false));
    on->setChecked(true);
    lobby->onMenuCommand(nullptr, on.get(), 40183);
    // The opposite case is tested only if the item took the check mark. Checked must then be
    // stored as false, with a default of true to expose a missing key.
    if (on->isChecked())
    {
        EXPECT_FALSE(Poker::cc::CSettings().getBool(CStringUtf8("BountyMsgBox"), true));
    }
}

// A notification language is sent only when it differs from the account's; the application
// language switches the texts once the command has returned.
TEST_F(MainLobbyMenuCommandsTest, LanguageCommands)
{
    // The commands below use the second language, at index 1.
    ASSERT_GE(Poker::gui::languageNames().size(), 2u);
    Poker::cdm::CUserAccountInfo account;
    account.notificationLang = CStringUtf8("en");
    // The account's language is set first, since the command compares the choice with it to decide
    // whether to send anything.
    model().playerState().setAccountInfo(account);
    constexpr std::uint32_t kChangeNotificationDetails = 348;
    Poker::scl::IMenu* notification = lobby->menuBar().findItem(40167)->subMenu();
    ASSERT_NE(notification, nullptr);
    lobby->onMenuCommand(notification, notification->itemAt(0), 42000);
    // This has to come before the other language is chosen: once that request is pending, the
    // check for an unsent one could not hold.
    EXPECT_FALSE(model().isRequestPending(kChangeNotificationDetails, 0)) << "English is the account's";
    // The command number carries the index: 42000 is the first language and 42001 the second. The
    // application languages below count from 41000 in the same way, so 41001 is again the entry at
    // index 1.
    lobby->onMenuCommand(notification, notification->itemAt(1), 42001);
    EXPECT_TRUE(notification->itemAt(1)->isChecked());
    EXPECT_TRUE(model().isRequestPending(kChangeNotificationDetails, 0));

    const CStringUtf8 code = Poker::gui::languageNames()[1].second;
    Poker::scl::IMenu* application = lobby->menuBar().findItem(40166)->subMenu();
    lobby->onMenuCommand(application, application->itemAt(1), 41001);
    EXPECT_TRUE(application->itemAt(1)->isChecked());
    CStringUtf8 suffix;
    // Returns a copy of the suffix and holds the lock only for the read, so the lock is free when
    // the events below switch the language.
    auto current = [] {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        return global.suffix;
    };
    const CStringUtf8 before = current();
    // Read after the command but before any event is delivered: the language must not have changed
    // yet. It also makes the later comparison meaningful, as the two codes differ.
    EXPECT_NE(before, code);
    // Delivers what the command left in the queue, which is where the switch takes place.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(str(current()), str(code));
    // The strings belong to the whole process, so the former language is put back for the tests
    // that follow.
    app->setStringsSuffix(before);
}

// The display-currency sub-menu lists "none" and the display currencies with their money types;
// a choice sets the application object's display money type.
TEST_F(MainLobbyMenuCommandsTest, DisplayCurrencyMenuAndCommands)
{
    Poker::scl::IMenu* currencies = lobby->menuBar().findItem(40213)->subMenu();
    ASSERT_NE(currencies, nullptr);
    // The cache holds no display currency yet, so the only entry is the one that stands for no
    // conversion, with '_' as its money type.
    ASSERT_EQ(currencies->items().size(), 1u);
    EXPECT_EQ(currencies->itemAt(0)->id(), 40214);
    EXPECT_EQ(currencies->itemAt(0)->data(), '_');
    EXPECT_EQ(str(currencies->itemAt(0)->text()), "As played");

    lobby->onMenuCommand(nullptr, nullptr, 40214);
    EXPECT_EQ(model().getDisplayMoneyType(), '_');
    // Out of the bar: a currency command the sub-menu does not hold does nothing.
    lobby->onMenuCommand(nullptr, nullptr, 43005);
    EXPECT_EQ(model().getDisplayMoneyType(), '_');

    // Active display currencies in the cache's order; an inactive one and a plain one are left out.
    const struct
    {
        int moneyType;
        const char* name;
        std::uint32_t flags;
    } currencyRows[] = {{'E', "Euro", Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDisplayMoneyType},
                        {'G', "Gold", Poker::CCurrencyInfo::kDisplayMoneyType},
                        {'R', "Dollar", Poker::CCurrencyInfo::kActive},
                        {'U', "Pound", Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDisplayMoneyType}};
    // The cache ids run from 1 to 4, but the menu numbers only the currencies it keeps. Euro (id
    // 1) becomes 43000 and Pound (id 4) becomes 43001, with no gaps for the two rows left out
    // between them.
    std::uint32_t currencyId = 1;
    for (const auto& row : currencyRows)
    {
        Poker::CCurrencyInfo info;
        info.setId(currencyId++);
        info.setMt(row.moneyType);
        info.setFullName(CStringUtf8(row.name));
        info.setFlags(row.flags);
        model().currencies().updateCurrency(info);
    }
    lobby->setupControls();
    // The bar has been rebuilt, so the sub-menu is looked up again instead of using the earlier
    // pointer.
    currencies = lobby->menuBar().findItem(40213)->subMenu();
    ASSERT_EQ(currencies->items().size(), 3u);
    EXPECT_EQ(str(currencies->itemAt(1)->text()), "Euro");
    EXPECT_EQ(currencies->itemAt(1)->id(), 43000);
    EXPECT_EQ(currencies->itemAt(1)->data(), 'E');
    EXPECT_EQ(str(currencies->itemAt(2)->text()), "Pound");
    EXPECT_EQ(currencies->itemAt(2)->id(), 43001);
    // The choice is still '_' from the command above, so the first entry carries the check mark.
    EXPECT_TRUE(currencies->itemAt(0)->isChecked());
    EXPECT_FALSE(currencies->itemAt(2)->isChecked());

    lobby->onMenuCommand(currencies, currencies->itemAt(2), 43001);
    EXPECT_EQ(model().getDisplayMoneyType(), 'U');
    EXPECT_TRUE(lobby->menuBar().findItem(43001)->isChecked());
    // The rebuilt bar checks the new choice.
    lobby->setupControls();
    // The items are new after the rebuild, so the mark has to come from the money type held by the
    // model and not from the old items.
    EXPECT_TRUE(lobby->menuBar().findItem(43001)->isChecked());
    EXPECT_FALSE(lobby->menuBar().findItem(40214)->isChecked());
}

}  // namespace

}  // namespace zad_main_lobby_menu_commands_test
