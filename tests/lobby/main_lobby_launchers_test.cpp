// The lobby's launchers: which dialog each command opens, with which arguments, modally or as a
// single window; the login first where a player is needed; the hand-number and hands-history
// variants the skin asks for.
#include <stdexcept>

#include "config/poker_configuration.h"
#include "lobby/lobby_modes.h"
#include "protocol/records/player_level_info.h"
#include "tests/lobby/main_lobby_launchers_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_launchers_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using zad::base::CStringUtf8;
using zad::test::launcherLog;
using zad::test::StandInDialog;
using zad::test::str;
using Log = std::vector<std::string>;

constexpr std::uint32_t kGetGameReport = 43;

class MainLobbyLaunchersTest : public zad::test::LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        config = Poker::common::CPokerConfiguration::instance();
        ASSERT_NE(config, nullptr);
        saved.disableHistory = config->disableLocalHandsHistory();
        saved.changeCash = config->useChangeCashButtons();
        saved.responsible = config->useResponsibleGaming();
    }
    void TearDown() override
    {
        config->setDisableLocalHandsHistory(saved.disableHistory);
        config->setUseChangeCashButtons(saved.changeCash);
        config->setUseResponsibleGaming(saved.responsible);
        keptWindows.clear();
        LauncherFixture::TearDown();
    }

    // Every launcher's maker, each recording its arguments; single windows are kept here.
    CLobbyPanelFactories recordingMakers()
    {
        CLobbyPanelFactories makers;
        auto form = [](const std::string& name, std::int32_t result = 0) {
            return CLobbyPanelFactories::Form(new StandInDialog(name, result));
        };
        makers.playerSearch = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                     CLobbyPanelFactories::Holder, const CStringUtf8& nick) {
            return form("player search '" + str(nick) + "'");
        };
        makers.handByNumber = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                     CLobbyPanelFactories::Holder, const CStringUtf8& node) {
            return form("hand by number " + str(node));
        };
        makers.plainHandByNumber = [this](CLobbyPanelFactories::Model, QWidget* parent, std::uint32_t& number) {
            launcherLog().push_back(std::string("plain hand by number") +
                                    (parent == lobby->object() ? " over the lobby" : ""));
            number = typedHand;
            return handAccepted;
        };
        makers.handsHistory = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                     CLobbyPanelFactories::Holder, const CStringUtf8& node) {
            return form("hands history '" + str(node) + "'");
        };
        makers.plainHandsHistoryOptions = [this](CLobbyPanelFactories::Model, QWidget* parent) {
            launcherLog().push_back(std::string("plain hands history options") +
                                    (parent == lobby->object() ? " over the lobby" : ""));
        };
        makers.avatarManager = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                      CLobbyPanelFactories::Holder) { return form("avatar manager"); };
        makers.connectionState = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                        CLobbyPanelFactories::Holder, bool gameServer, std::int32_t gameType) {
            return form("connection state " + std::to_string(gameServer) + " " + std::to_string(gameType));
        };
        makers.quickSeatingAndAutoRebuy = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                                 CLobbyPanelFactories::Holder) { return form("quick seating"); };
        makers.ratesSlider = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                    CLobbyPanelFactories::Holder) { return form("rates slider"); };
        makers.responsibleGaming = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                          CLobbyPanelFactories::Holder) { return form("responsible gaming"); };
        makers.support = [form](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                CLobbyPanelFactories::Holder) { return form("support"); };
        makers.gameResults = [this](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump) {
            return single("game results");
        };
        makers.handHistory = [this](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump) {
            return single("hand history");
        };
        makers.myTournaments = [this](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                      CLobbyPanelFactories::Holder, const CStringUtf8& node) {
            return single("my tournaments " + str(node));
        };
        makers.accountInformation = [this](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                           CLobbyPanelFactories::Holder, std::uint32_t playerId, std::int32_t avatar,
                                           const CStringUtf8& level, const CStringUtf8& fullName) {
            return single("account " + std::to_string(playerId) + " " + std::to_string(avatar) + " " + str(level) +
                          " '" + str(fullName) + "'");
        };
        return makers;
    }
    // The maker keeps one window per name, as the single windows' subsystems do.
    Poker::scl::IForm* single(const std::string& name)
    {
        for (const auto& kept : keptWindows)
        {
            if (kept.first.compare(0, name.find(' '), name, 0, name.find(' ')) == 0)
                return kept.second.get();
        }
        keptWindows.emplace_back(name, std::make_unique<StandInDialog>(name, 0));
        launcherLog().push_back(name + " made");
        return keptWindows.back().second.get();
    }
    void command(std::int32_t id) { lobby->onMenuCommand(nullptr, nullptr, id); }

    Poker::common::CPokerConfiguration* config = nullptr;
    struct
    {
        bool disableHistory = false;
        bool changeCash = false;
        bool responsible = false;
    } saved;
    std::vector<std::pair<std::string, std::unique_ptr<StandInDialog>>> keptWindows;
    std::uint32_t typedHand = 0;
    bool handAccepted = false;
};

// Logged in, each command opens its dialog: the modal ones over the lobby and deleted after the
// run, the single windows raised (made first where the lobby makes their window).
TEST_F(MainLobbyLaunchersTest, EachCommandOpensItsDialog)
{
    logIn();
    Poker::CPlayerLevelInfo level;
    level.m_id = 3;
    level.m_name = CStringUtf8("Gold");
    level.m_permissionFlags = Poker::CPlayerLevelInfo::kAllowChangeAvatar;
    model().setPlayerLevels({level});
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.playerLevel = 3;
    model().playerState().setAccountInfo(account);
    config->setUseChangeCashButtons(true);
    config->setUseResponsibleGaming(true);
    config->setDisableLocalHandsHistory(false);
    Poker::forms::setLobbyPanelFactories(recordingMakers());
    loadSkinWithNodes({"dlg-mytournaments", "mytournaments", "account-information-dialog"});
    lobby->setView(Poker::forms::LobbyMode::FirstGameType);
    const std::string gameType = std::to_string(Poker::forms::gameTypeOfMode(Poker::forms::LobbyMode::FirstGameType));

    const struct
    {
        std::int32_t id;
        Log log;
    } cases[] = {
        {40105, {"cashier 0 ''"}},
        {40107, {"create table " + gameType}},
        {40119, {"player search '' run over the lobby", "player search '' deleted"}},
        {40222, {"game results made", "game results raised"}},
        {40118, {"hand history made", "hand history raised"}},
        {40148, {"my tournaments /dlg-mytournaments made", "my tournaments /dlg-mytournaments window made",
                 "my tournaments /dlg-mytournaments raised"}},
        // Kept: the window is there now, only raised.
        {40148, {"my tournaments /dlg-mytournaments raised"}},
        {40218, {"account 7 12 Gold 'Bob Stone' made", "account 7 12 Gold 'Bob Stone' window made",
                 "account 7 12 Gold 'Bob Stone' raised"}},
        {40121, {"avatar manager run over the lobby", "avatar manager deleted"}},
        {40156, {"connection state 1 " + gameType + " run over the lobby", "connection state 1 " + gameType + " deleted"}},
        {40196, {"options 0"}},
        {40168, {"quick seating run over the lobby", "quick seating deleted"}},
        {40170, {"rates slider run over the lobby", "rates slider deleted"}},
        {40193, {"responsible gaming run over the lobby", "responsible gaming deleted"}},
        {40155, {"support run over the lobby", "support deleted"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        launcherLog().clear();
        command(c.id);
        EXPECT_EQ(launcherLog(), c.log);
    }

    // The account information is one window: a second opening raises it with the first values.
    account.firstName = CStringUtf8("Robert");
    model().playerState().setAccountInfo(account);
    launcherLog().clear();
    command(40218);
    EXPECT_EQ(launcherLog(), (Log{"account 7 12 Gold 'Bob Stone' raised"}));

    // Outside the list views the connection states leave the game server out.
    lobby->setView(Poker::forms::LobbyMode::Tournaments);
    launcherLog().clear();
    command(40156);
    EXPECT_EQ(launcherLog(), (Log{"connection state 0 0 run over the lobby", "connection state 0 0 deleted"}));
}

// What the skin, the configuration and the player's level leave out: nothing opens.
TEST_F(MainLobbyLaunchersTest, SwitchedOffLaunchersOpenNothing)
{
    loadSkinWithout({"dlg-mytournaments", "search-hand", "account-information-dialog"});
    logIn();
    Poker::forms::setLobbyPanelFactories(recordingMakers());
    config->setUseChangeCashButtons(false);
    config->setUseResponsibleGaming(false);
    config->setDisableLocalHandsHistory(true);
    // No level with the avatar permission, no my-tournaments or account-information node.
    for (const std::int32_t id : {40170, 40193, 40147, 40121, 40148, 40218})
    {
        SCOPED_TRACE(id);
        command(id);
        EXPECT_TRUE(launcherLog().empty());
    }
    // No makers at all: every command is a no-op.
    Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    config->setUseChangeCashButtons(true);
    config->setUseResponsibleGaming(true);
    config->setDisableLocalHandsHistory(false);
    for (const std::int32_t id : {40115, 40118, 40119, 40121, 40147, 40148, 40155, 40156, 40168, 40170, 40193, 40218, 40222})
        command(id);
    EXPECT_TRUE(launcherLog().empty());
}

// The six launchers that need a player: logged out they ask for the login; a cancelled login
// leaves nothing behind, a started one runs the launcher once when the player is in.
TEST_F(MainLobbyLaunchersTest, LoginFirstLaunchersRunAfterTheLogin)
{
    Poker::forms::setLobbyPanelFactories(recordingMakers());
    const struct
    {
        std::int32_t id;
        Log opened;
    } cases[] = {
        {40105, {"cashier 0 ''"}},
        {40107, {"create table 0"}},
        {40119, {"player search '' run over the lobby", "player search '' deleted"}},
        {40115, {"hand by number /search-hand run over the lobby", "hand by number /search-hand deleted"}},
        {40222, {"game results made", "game results raised"}},
        {40118, {"hand history made", "hand history raised"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        keptWindows.clear();
        model().loginState().setLoggedIn(false);
        helper.loginStarts = false;
        launcherLog().clear();
        command(c.id);
        EXPECT_EQ(launcherLog(), (Log{"login cancelled"}));
        EXPECT_FALSE(lobby->hasPendingAction());

        helper.loginStarts = true;
        launcherLog().clear();
        command(c.id);
        EXPECT_EQ(launcherLog(), (Log{"login started"}));
        ASSERT_TRUE(lobby->hasPendingAction());
        logIn();
        launcherLog().clear();
        lobby->runPendingAction();
        EXPECT_EQ(launcherLog(), c.opened);
        launcherLog().clear();
        lobby->runPendingAction();
        EXPECT_TRUE(launcherLog().empty());
    }
}

// Create table after a login takes the lobby mode current when the pending call runs.
TEST_F(MainLobbyLaunchersTest, CreateTableAfterTheLoginTakesTheModeOfThatMoment)
{
    helper.loginStarts = true;
    lobby->setView(Poker::forms::LobbyMode::Tournaments);
    command(40107);
    ASSERT_TRUE(lobby->hasPendingAction());
    lobby->setView(Poker::forms::LobbyMode::FirstGameType);
    logIn();
    launcherLog().clear();
    lobby->runPendingAction();
    EXPECT_EQ(launcherLog(),
              (Log{"create table " +
                   std::to_string(Poker::forms::gameTypeOfMode(Poker::forms::LobbyMode::FirstGameType))}));
    EXPECT_NE(Poker::forms::gameTypeOfMode(Poker::forms::LobbyMode::FirstGameType), 0);
}

// Hand by number: the skin's dialog on "/search-hand"; without the node, or when building it
// throws, the plain dialog, whose accepted number is sent in one GetGameReport.
TEST_F(MainLobbyLaunchersTest, HandByNumberFallsBackToThePlainDialog)
{
    loadSkinWithout({"search-hand"});
    logIn();
    CLobbyPanelFactories makers = recordingMakers();
    Poker::forms::setLobbyPanelFactories(makers);
    typedHand = 4242;
    handAccepted = false;
    command(40115);
    EXPECT_EQ(launcherLog(), (Log{"plain hand by number over the lobby"}));
    EXPECT_FALSE(model().isRequestPending(kGetGameReport, 0));

    handAccepted = true;
    launcherLog().clear();
    command(40115);
    EXPECT_EQ(launcherLog(), (Log{"plain hand by number over the lobby"}));
    EXPECT_TRUE(model().isRequestPendingFor(kGetGameReport, 4242, "gameId", 0));

    loadSkinWithNodes({"search-hand"});
    launcherLog().clear();
    command(40115);
    EXPECT_EQ(launcherLog(), (Log{"hand by number /search-hand run over the lobby", "hand by number /search-hand deleted"}));

    makers.handByNumber = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump, CLobbyPanelFactories::Holder,
                             const CStringUtf8&) -> CLobbyPanelFactories::Form {
        throw std::runtime_error("no such control");
    };
    Poker::forms::setLobbyPanelFactories(makers);
    launcherLog().clear();
    command(40115);
    EXPECT_EQ(launcherLog(), (Log{"plain hand by number over the lobby"}));
}

// Hands-history options: the dialog's default node when the skin has "/dlg-hands-history" (even
// beside "/hands-history"), "/hands-history" alone, else the plain dialog.
TEST_F(MainLobbyLaunchersTest, HandsHistoryOptionsFollowTheSkin)
{
    Poker::forms::setLobbyPanelFactories(recordingMakers());
    config->setDisableLocalHandsHistory(false);
    // The test skin has both nodes: each case takes out what it lacks.
    const struct
    {
        std::vector<std::string> without;
        Log log;
    } cases[] = {
        {{"dlg-hands-history", "hands-history"}, {"plain hands history options over the lobby"}},
        {{"dlg-hands-history"}, {"hands history '/hands-history' run over the lobby", "hands history '/hands-history' deleted"}},
        {{}, {"hands history '' run over the lobby", "hands history '' deleted"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.without.size());
        if (c.without.empty())
            loadSkin(zad::test::testSkinContentPath());
        else
            loadSkinWithout(c.without);
        launcherLog().clear();
        // Through the more-menu's direct call as well as the bar.
        command(40147);
        EXPECT_EQ(launcherLog(), c.log);
    }
}

}  // namespace

}  // namespace zad_main_lobby_launchers_test
