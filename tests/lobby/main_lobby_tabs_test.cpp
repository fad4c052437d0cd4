// The lobby's tab rows, money and top buttons, their saved choices, and the button dispatch,
// over a head-less data model and the test skin.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/pop_up_button_panel.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_tabs_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::scl::CWidgetButton;
using zad::base::CStringUtf8;

constexpr const char* kRes = "skins/client/base/res.xml";

// The money-type and group-activity rows and the two money buttons, which the shared test skin
// leaves out (the layout tests there count the rows without them).
constexpr const char* kRows = R"(
    <money_type_tabs>
      <play_money><pos x="380" y="50" w="62" h="24"/><img src="money_tab.png"/><font size="8" color="#F0F0F0"/></play_money>
      <real_money><pos x="446" y="50" w="62" h="24"/><img src="money_tab.png"/><font size="8" color="#F0F0F0"/></real_money>
      <jqx_units><pos x="512" y="50" w="62" h="24"/><img src="money_tab.png"/><font size="8" color="#F0F0F0"/></jqx_units>
      <all><pos x="578" y="50" w="62" h="24"/><img src="money_tab.png"/><font size="8" color="#F0F0F0"/></all>
    </money_type_tabs>
    <btn_play_money><pos x="646" y="51" w="60" h="22"/><img src="play_money_button.png"/><font size="8" color="#FFD040"/></btn_play_money>
    <btn_cust_money1><pos x="712" y="51" w="76" h="22"/><img src="play_money_button.png"/><font size="8" color="#FFD040"/></btn_cust_money1>
    <group_activity_tabs>
      <group_activity_all><pos x="470" y="170" w="58" h="24"/><img src="group_activity_tab.png"/></group_activity_all>
      <group_activity_1><pos x="530" y="170" w="58" h="24"/><img src="group_activity_tab.png"/></group_activity_1>
      <group_activity_2><pos x="590" y="170" w="58" h="24"/><img src="group_activity_tab.png"/></group_activity_2>
      <group_activity_3><pos x="650" y="170" w="58" h="24"/><img src="group_activity_tab.png"/></group_activity_3>
      <group_activity_4><pos x="710" y="170" w="58" h="24"/><img src="group_activity_tab.png"/></group_activity_4>
    </group_activity_tabs>
)";

// A copy of the test skin with the rows above in the lobby's node.
std::unique_ptr<zad::test::TestSkinCopy> rowsCopy()
{
    auto copy = std::make_unique<zad::test::TestSkinCopy>();
    const std::string file = copy->contentPath() + kRes;
    std::ifstream in(file);
    // Read whole: a character at a time took a noticeable share of each set-up under the sanitizers.
    std::ostringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    in.close();
    const std::size_t end = text.find("  </mainlobby>");
    if (end == std::string::npos)
        throw std::runtime_error("the test skin has no lobby node");
    text.insert(end, kRows);
    std::ofstream out(file, std::ios::trunc);
    out << text;
    return copy;
}

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window == nullptr ? nullptr : qobject_cast<QWidget*>(window->object());
}

std::int32_t storedInt(const char* key)
{
    Poker::cc::CSettings settings;
    return settings.contains(CStringUtf8(key)) ? settings.getInt(CStringUtf8(key), 0) : -999;
}

void store(const char* key, const char* value)
{
    Poker::cc::CSettings settings;
    settings.setString(CStringUtf8(key), CStringUtf8(value));
}

void forget(const char* key)
{
    Poker::cc::CSettings settings;
    settings.remove(CStringUtf8(key));
}

// A language or info button panel that counts the times the lobby closes its pop-up.
class StandInPopUpPanel : public Poker::gui::CWidgetPokerPanel, public Poker::forms::IPopUpButtonPanel
{
public:
    StandInPopUpPanel(std::string node, int& hides)
        : CWidgetPokerPanel(nullptr, nullptr, nullptr, true), m_node(std::move(node)), m_hides(hides)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    bool hideSelectionPanel() override
    {
        ++m_hides;
        return true;
    }

private:
    std::string m_node;
    int& m_hides;
};

// A pop-up that counts its showing and hiding.
class StandInPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    StandInPanel(std::string node, Poker::gui::CPokerDialogsHolder* holder, int& shows, int& hides)
        : CWidgetPokerPanel(nullptr, nullptr, holder, true), m_node(std::move(node)), m_shows(shows), m_hides(hides)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void showPanel() override { ++m_shows; }
    void hidePanel(std::int32_t result) override
    {
        ++m_hides;
        CWidgetPokerPanel::hidePanel(result);
    }

private:
    std::string m_node;
    int& m_shows;
    int& m_hides;
};

// The lobby with its members in view; what the other parts of the lobby do on a click is
// recorded instead, and so are the message boxes.
class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool bare = true)
        : CMainLobby(model, pump), m_bare(bare)
    {
    }
    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }
    void refreshList() override { ++refreshes; }
    // The set-up steps rerun here compare positions in the skin's coordinates: no menu bar moves
    // the controls down.
    void installMenuBar() override {}

    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " " + str(text) + " | " + str(caption));
        return 1;
    }

    void openWebButtonPage(std::int32_t id) override { calls.push_back("web " + std::to_string(id)); }
    void openSelected() override { calls.push_back("open"); }
    void toggleWaitList() override { calls.push_back("wait list"); }
    void togglePlayMoneyHighlight() override { calls.push_back("play money"); }
    void createTable(std::int32_t context) override { calls.push_back("create " + std::to_string(context)); }
    void openCashier() override { calls.push_back("cashier"); }
    void logout() override { calls.push_back("logout"); }
    void takeSeatFromList(const CStringUtf8& tag) override { calls.push_back("seat " + str(tag)); }
    void showOAuthDialog(const CStringUtf8& node, const CStringUtf8& provider, bool create) override
    {
        calls.push_back("oauth " + str(node) + " " + str(provider) + (create ? " create" : ""));
    }

    int refreshes = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> calls;

    using CMainLobby::m_btnCashier;
    using CMainLobby::m_btnChat;
    using CMainLobby::m_btnCustMoney1;
    using CMainLobby::m_btnGoto;
    using CMainLobby::m_btnGroupActivity1;
    using CMainLobby::m_btnGroupActivity2;
    using CMainLobby::m_btnGroupActivity3;
    using CMainLobby::m_btnGroupActivity4;
    using CMainLobby::m_btnGroupActivityAll;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtOmaha;
    using CMainLobby::m_btnLobbyTypePoker;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_btnMoneyTypeAll;
    using CMainLobby::m_btnMoneyTypeJqx;
    using CMainLobby::m_btnMoneyTypePlay;
    using CMainLobby::m_btnMoneyTypeReal;
    using CMainLobby::m_btnMore;
    using CMainLobby::m_btnNotifications;
    using CMainLobby::m_btnOffers;
    using CMainLobby::m_btnPlayMoney;
    using CMainLobby::m_btnPotTypeAll;
    using CMainLobby::m_btnPrivateTypeFree;
    using CMainLobby::m_btnPrivateTypePrivate;
    using CMainLobby::m_btnRefreshExternalBalance;
    using CMainLobby::m_btnSettings;
    using CMainLobby::m_btnSpecialTournTypeZorvic;
    using CMainLobby::m_btnStakesLow;
    using CMainLobby::m_btnWaitList;
    using CMainLobby::m_btnWallet;
    using CMainLobby::m_cashierOnlyForAuthorized;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_groupActivityTabs;
    using CMainLobby::m_grpTopTabRow;
    using CMainLobby::m_infoButtonPanel;
    using CMainLobby::m_languageButtonPanel;
    using CMainLobby::m_layout;
    using CMainLobby::m_lobbyTypeTabs;
    using CMainLobby::m_moneyTypeTabs;
    using CMainLobby::m_moreMenuPanel;
    using CMainLobby::m_oauthProviderName;
    using CMainLobby::m_playMoneyTextColor;
    using CMainLobby::m_potTypeTabs;
    using CMainLobby::m_privateTypeTabs;
    using CMainLobby::m_specialTournTypeTabs;
    using CMainLobby::m_stakesTabs;
    using CMainLobby::m_grpFilterRow;
    using CMainLobby::m_grpGameTablesList;
    using CMainLobby::setupPrivateTypeAndActionButtons;

private:
    bool m_bare = true;
};

class MainLobbyTabsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_tabs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        m_rows = rowsCopy();
        useSkin(m_rows->contentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    ProbeLobby& setUpLobby(bool bare = true)
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump, bare);
        lobby->createTopLevel(nullptr);
        if (bare)
            lobby->setupControls();
        return *lobby;
    }
    void click(CWidgetButton& button) { lobby->onClick(&button); }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;
    std::unique_ptr<zad::test::TestSkinCopy> m_rows;

private:
    int m_idiom = 0;
};

// ---- Set-up ----

// Every saved row choice as the first run reads it: a value of 0 or less, a text, or an id no
// bound tab carries selects nothing, except in the lobby-type row, which falls back to poker.
TEST_F(MainLobbyTabsTest, TheFirstRunRestoresEachRowFromItsKey)
{
    const struct
    {
        const char* key;
        const char* value;  // null: no key
        std::function<Poker::scl::CButtonGroup&(ProbeLobby&)> group;
        std::function<Poker::scl::IButton*(ProbeLobby&)> expected;
    } cases[] = {
        {"Lobby/LobbyType", nullptr, [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnLobbyTypePoker; }},
        {"Lobby/LobbyType", "0", [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnLobbyTypePoker; }},
        {"Lobby/LobbyType", "-4", [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnLobbyTypePoker; }},
        {"Lobby/LobbyType", "promo", [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnLobbyTypePoker; }},
        {"Lobby/LobbyType", "12003", [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnLobbyTypePromo; }},
        {"Lobby/LobbyType", "11999", [](ProbeLobby& l) -> auto& { return l.m_lobbyTypeTabs; },
         [](ProbeLobby&) { return nullptr; }},
        {"Lobby/MoneyType", "11996", [](ProbeLobby& l) -> auto& { return l.m_moneyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnMoneyTypeReal; }},
        // The id the all money tab shares with the poker tab selects within its own row.
        {"Lobby/MoneyType", "11998", [](ProbeLobby& l) -> auto& { return l.m_moneyTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnMoneyTypeAll; }},
        {"Lobby/MoneyType", nullptr, [](ProbeLobby& l) -> auto& { return l.m_moneyTypeTabs; },
         [](ProbeLobby&) { return nullptr; }},
        {"Lobby/GroupActivity", "11993", [](ProbeLobby& l) -> auto& { return l.m_groupActivityTabs; },
         [](ProbeLobby& l) { return &l.m_btnGroupActivity3; }},
        {"Lobby/GroupActivity", "10958", [](ProbeLobby& l) -> auto& { return l.m_groupActivityTabs; },
         [](ProbeLobby&) { return nullptr; }},
        {"Lobby/Stakes", "10961", [](ProbeLobby& l) -> auto& { return l.m_stakesTabs; },
         [](ProbeLobby& l) { return &l.m_btnStakesLow; }},
        {"Lobby/PrivateType", "12902", [](ProbeLobby& l) -> auto& { return l.m_privateTypeTabs; },
         [](ProbeLobby& l) { return &l.m_btnPrivateTypePrivate; }},
        {"Lobby/PrivateType", "x", [](ProbeLobby& l) -> auto& { return l.m_privateTypeTabs; },
         [](ProbeLobby&) { return nullptr; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value != nullptr ? c.value : "(none)"));
        forget(c.key);
        if (c.value != nullptr)
            store(c.key, c.value);
        ProbeLobby& l = setUpLobby();
        EXPECT_EQ(c.group(l).selectedButton(), c.expected(l));
        lobby->close(-1);
        lobby.reset();
    }
}

// A reload keeps the rows filled at the first run; only the private-type row reads its key again.
TEST_F(MainLobbyTabsTest, AReloadReadsOnlyThePrivateTypeAgain)
{
    store("Lobby/Stakes", "10961");
    store("Lobby/PrivateType", "12902");
    ProbeLobby& l = setUpLobby();
    ASSERT_EQ(l.m_stakesTabs.selectedButton(), &l.m_btnStakesLow);
    ASSERT_EQ(l.m_privateTypeTabs.selectedButton(), &l.m_btnPrivateTypePrivate);
    EXPECT_EQ(l.m_lobbyTypeTabs.count(), 6);

    store("Lobby/Stakes", "10958");
    store("Lobby/PrivateType", "12903");
    store("Lobby/LobbyType", "12003");
    l.setupControls();
    EXPECT_EQ(l.m_stakesTabs.selectedButton(), &l.m_btnStakesLow);
    EXPECT_EQ(l.m_privateTypeTabs.selectedButton(), &l.m_btnPrivateTypeFree);
    EXPECT_EQ(l.m_lobbyTypeTabs.selectedButton(), &l.m_btnLobbyTypePoker);
    EXPECT_EQ(l.m_lobbyTypeTabs.count(), 6);
    EXPECT_EQ(l.m_privateTypeTabs.count(), 3);
    EXPECT_EQ(l.m_moneyTypeTabs.count(), 4);
}

// The flags and captions the top buttons and money buttons take from the test skin.
TEST_F(MainLobbyTabsTest, TopButtonsFollowTheirNodes)
{
    ProbeLobby& l = setUpLobby();
    // The chat's node says visible "false"; the button is shown all the same.
    EXPECT_TRUE(l.m_btnChat.isValid());
    EXPECT_FALSE(widgetOf(&l.m_btnChat)->isHidden());
    // Created hidden; its node has no "useText", so the caption is the tool tip.
    EXPECT_TRUE(widgetOf(&l.m_btnRefreshExternalBalance)->isHidden());
    EXPECT_EQ(str(l.m_btnRefreshExternalBalance.text()), "");
    EXPECT_NE(widgetOf(&l.m_btnRefreshExternalBalance)->toolTip().toStdString().find(">Refresh<"), std::string::npos);
    // "useText" shows the caption; without it only the pictures.
    EXPECT_EQ(str(l.m_btnWallet.text()), "Wallet");
    EXPECT_EQ(str(l.m_btnOffers.text()), "");
    EXPECT_EQ(str(l.m_btnNotifications.text()), "News");
    // The lobby-type tabs are created hidden.
    EXPECT_TRUE(widgetOf(&l.m_btnLobbyTypePoker)->isHidden());
    EXPECT_TRUE(widgetOf(&l.m_btnLobbyTypePromo)->isHidden());
    EXPECT_EQ(l.m_btnLobbyTypePromo.controlId(), 12003);
    EXPECT_EQ(str(l.m_btnMoneyTypeJqx.text()), "Units");
    EXPECT_EQ(l.m_btnMoneyTypeJqx.controlId(), 11997);
    EXPECT_EQ(str(l.m_btnGoto.text()), "Go to table");
    EXPECT_EQ(str(l.m_btnWaitList.text()), "Join wait list");
    EXPECT_EQ(str(l.m_btnCashier.text()), "Cashier");
    EXPECT_EQ(l.m_playMoneyTextColor, 0xFFFFD040u);
    // The private-type tabs stand in the top tab row.
    const Poker::gui::CVLayoutItems* top = l.m_layout.findGroup(l.m_grpTopTabRow);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(Poker::gui::CVLayout::findItem(*const_cast<Poker::gui::CVLayoutItems*>(top), &l.m_btnPrivateTypeFree),
              nullptr);
}

// Skin variants: a missing node of a guarded or optional row, a reload to a skin without a top
// button. (The cashier's authorisation attribute and the needed nodes follow in tests of their own.)
TEST_F(MainLobbyTabsTest, SkinVariantsOfTheRows)
{
    {
        SCOPED_TRACE("no JQX tab");
        store("Lobby/MoneyType", "11996");
        const auto copyHolder = rowsCopy();
        const zad::test::TestSkinCopy& copy = *copyHolder;
        zad::test::dropSkinNode(copy, kRes, "/mainlobby/money_type_tabs/jqx_units");
        useSkin(copy.contentPath());
        ProbeLobby& l = setUpLobby();
        EXPECT_TRUE(l.m_btnMoneyTypePlay.isValid());
        EXPECT_TRUE(l.m_btnMoneyTypeReal.isValid());
        EXPECT_FALSE(l.m_btnMoneyTypeJqx.isValid());
        EXPECT_FALSE(l.m_btnMoneyTypeAll.isValid());
        EXPECT_TRUE(l.m_moneyTypeTabs.isEmpty());
        EXPECT_TRUE(l.m_btnGoto.isValid());
        lobby->close(-1);
        lobby.reset();
    }
    {
        SCOPED_TRACE("no group-activity tab 3, then a skin with it");
        store("Lobby/GroupActivity", "11992");
        const auto copyHolder = rowsCopy();
        const zad::test::TestSkinCopy& copy = *copyHolder;
        zad::test::dropSkinNode(copy, kRes, "/mainlobby/group_activity_tabs/group_activity_3");
        useSkin(copy.contentPath());
        ProbeLobby& l = setUpLobby();
        EXPECT_TRUE(l.m_btnGroupActivity2.isValid());
        EXPECT_FALSE(l.m_btnGroupActivity3.isValid());
        EXPECT_FALSE(l.m_btnGroupActivity4.isValid());
        EXPECT_TRUE(l.m_groupActivityTabs.isEmpty());
        useSkin(m_rows->contentPath());
        l.setupControls();
        EXPECT_EQ(l.m_groupActivityTabs.selectedButton(), &l.m_btnGroupActivity2);
        lobby->close(-1);
        lobby.reset();
    }
    {
        SCOPED_TRACE("a reload to a skin without the offers button, the refresh button with its caption");
        ProbeLobby& l = setUpLobby();
        ASSERT_TRUE(l.m_btnOffers.isValid());
        const auto copyHolder = rowsCopy();
        const zad::test::TestSkinCopy& copy = *copyHolder;
        zad::test::dropSkinNode(copy, kRes, "/mainlobby/btn_offers");
        zad::test::dropSkinNode(copy, kRes, "/mainlobby/btn_play_money");
        zad::test::setSkinAttribute(copy, kRes, "/mainlobby/btn-refresh-external-balance", "useText", "true");
        useSkin(copy.contentPath());
        l.m_playMoneyTextColor = 7;
        l.setupControls();
        EXPECT_FALSE(l.m_btnOffers.isValid());
        EXPECT_EQ(l.m_playMoneyTextColor, 7u);
        EXPECT_EQ(str(l.m_btnRefreshExternalBalance.text()), "Refresh");
        EXPECT_EQ(widgetOf(&l.m_btnRefreshExternalBalance)->toolTip().toStdString(), "");
        lobby->close(-1);
        lobby.reset();
    }
}

// The cashier button's "show-only-for-authorized" is on for the text "true" alone.
TEST_F(MainLobbyTabsTest, TheCashierForAuthorizedOnlyTakesTheTextTrue)
{
    for (const char* value : {"true", "TRUE", "yes"})
    {
        SCOPED_TRACE(value);
        const auto copyHolder = rowsCopy();
        const zad::test::TestSkinCopy& copy = *copyHolder;
        zad::test::setSkinAttribute(copy, kRes, "/mainlobby/btn_cashier", "show-only-for-authorized", value);
        useSkin(copy.contentPath());
        ProbeLobby& l = setUpLobby();
        EXPECT_EQ(l.m_cashierOnlyForAuthorized, std::string(value) == "true");
        lobby->close(-1);
        lobby.reset();
    }
}

// A skin without the promotions tab, the waiting-list button or the cashier button ends the set-up.
TEST_F(MainLobbyTabsTest, ASkinWithoutThePromoTabWaitListOrCashierEndsTheSetUp)
{
    for (const char* node : {"/mainlobby/lobby_type_tabs/promo", "/mainlobby/btn_waitlist", "/mainlobby/btn_cashier"})
    {
        SCOPED_TRACE(node);
        const auto copyHolder = rowsCopy();
        const zad::test::TestSkinCopy& copy = *copyHolder;
        zad::test::dropSkinNode(copy, kRes, node);
        useSkin(copy.contentPath());
        lobby = std::make_unique<ProbeLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        EXPECT_THROW(lobby->setupControls(), zad::base::xml::EXmlException);
        lobby->close(-1);
        lobby.reset();
    }
}

// The money-type tabs join the filter row when they lie level with or below the topmost
// game-type tab, and stay where the skin put them when they lie higher.
TEST_F(MainLobbyTabsTest, MoneyTabsJoinTheFilterRowOnlyFromTheGameTypeTabsDown)
{
    for (const char* y : {"0", "600"})
    {
        SCOPED_TRACE(y);
        const auto copyHolder = rowsCopy();
        for (const char* tab : {"play_money", "real_money", "jqx_units", "all"})
            zad::test::setSkinAttribute(*copyHolder, kRes, std::string("/mainlobby/money_type_tabs/") + tab + "/pos",
                                        "y", y);
        useSkin(copyHolder->contentPath());
        ProbeLobby& l = setUpLobby();
        // A second set-up binds the tabs at their skin places again: the first one's restored
        // game type laid the rows out.
        l.setupControls();
        // The filter row exists while a filter bar is shown.
        l.m_grpFilterRow = l.m_layout.insertGroupBefore(Poker::gui::CVLayoutGroupSpec(), l.m_grpGameTablesList);
        l.setupPrivateTypeAndActionButtons();
        Poker::gui::CVLayoutItems* row = l.m_layout.findGroup(l.m_grpFilterRow);
        ASSERT_NE(row, nullptr);
        const bool joined = std::string(y) == "600";
        for (const CWidgetButton* tab :
             {&l.m_btnMoneyTypePlay, &l.m_btnMoneyTypeReal, &l.m_btnMoneyTypeJqx, &l.m_btnMoneyTypeAll})
            EXPECT_EQ(Poker::gui::CVLayout::findItem(*row, tab) != nullptr, joined);
        lobby->close(-1);
        lobby.reset();
    }
}

// ---- Dispatch ----

// A click on another tab of a stored row selects it, filters the lists again and stores its id;
// a click on the selected tab does neither.
TEST_F(MainLobbyTabsTest, StoredRowsSelectRefilterAndStoreOnlyOnAChange)
{
    ProbeLobby& l = setUpLobby();
    const struct
    {
        const char* key;
        CWidgetButton* tab;
        Poker::scl::CButtonGroup* group;
    } rows[] = {
        {"Lobby/MoneyType", &l.m_btnMoneyTypeReal, &l.m_moneyTypeTabs},
        {"Lobby/PotType", &l.m_btnPotTypeAll, &l.m_potTypeTabs},
        {"Lobby/SpecialTournType", &l.m_btnSpecialTournTypeZorvic, &l.m_specialTournTypeTabs},
        {"Lobby/Stakes", &l.m_btnStakesLow, &l.m_stakesTabs},
        {"Lobby/GroupActivity", &l.m_btnGroupActivity4, &l.m_groupActivityTabs},
        {"Lobby/PrivateType", &l.m_btnPrivateTypeFree, &l.m_privateTypeTabs},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.key);
        const int before = l.refreshes;
        click(*r.tab);
        EXPECT_EQ(r.group->selectedButton(), r.tab);
        EXPECT_EQ(l.refreshes, before + 1);
        EXPECT_EQ(storedInt(r.key), r.tab->controlId());
        forget(r.key);
        click(*r.tab);
        EXPECT_EQ(l.refreshes, before + 1);
        EXPECT_EQ(storedInt(r.key), -999);
    }
    EXPECT_TRUE(l.boxes.empty());
}

// The JQX and all money tabs are chosen like the others: no box with the JQX caption, and the
// all tab leaves the lobby type alone.
TEST_F(MainLobbyTabsTest, TheJqxAndAllMoneyTabsAreMoneyTabs)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnMoneyTypeJqx);
    EXPECT_EQ(l.m_moneyTypeTabs.selectedButton(), &l.m_btnMoneyTypeJqx);
    EXPECT_EQ(storedInt("Lobby/MoneyType"), 11997);
    click(l.m_btnMoneyTypeAll);
    EXPECT_EQ(l.m_moneyTypeTabs.selectedButton(), &l.m_btnMoneyTypeAll);
    EXPECT_EQ(storedInt("Lobby/MoneyType"), 11998);
    EXPECT_EQ(l.m_lobbyTypeTabs.selectedButton(), &l.m_btnLobbyTypePoker);
    EXPECT_EQ(l.refreshes, 2);
    EXPECT_TRUE(l.boxes.empty());
}

// Promo and back to poker: the game-type tab chosen before comes back; nothing is stored.
TEST_F(MainLobbyTabsTest, PromoThenPokerBringsBackTheGameTypeTab)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtOmaha);
    ASSERT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);
    click(l.m_btnLobbyTypePromo);
    EXPECT_TRUE(l.isPromoLobbyShown());
    click(l.m_btnLobbyTypePoker);
    EXPECT_TRUE(l.isPokerLobbyShown());
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);
    EXPECT_EQ(l.lobbyMode(), l.m_gameTypeTabs.selectedIndex());
    EXPECT_EQ(storedInt("Lobby/LobbyType"), -999);
}

// The single buttons reach their actions; the notifications button warns and a button of no
// action shows its own caption.
TEST_F(MainLobbyTabsTest, SingleButtonsReachTheirActions)
{
    ProbeLobby& l = setUpLobby();
    l.m_oauthProviderName = CStringUtf8("Gate");
    const struct
    {
        std::int32_t id;
        const char* call;
    } cases[] = {{10808, "open"},   {12869, "open"},       {10810, "wait list"},
                 {10957, "play money"}, {10983, "create 40107"}, {40105, "cashier"},
                 {40111, "logout"}, {12855, "web 12855"},
                 {40219, "oauth /create-new-oauth-account Gate create"}, {40220, "oauth /oauth-login Gate"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        CWidgetButton button(lobby.get(), false, false);
        lobby->getResLoader().applyButtonProperties(lobby.get(), c.id, CStringUtf8("/mainlobby/btn_goto"), 11,
                                                    CStringUtf8(), button, CStringUtf8(), true);
        l.calls.clear();
        click(button);
        EXPECT_EQ(l.calls, std::vector<std::string>{c.call});
    }
    {
        CWidgetButton seat(lobby.get(), false, false);
        lobby->getResLoader().applyButtonProperties(lobby.get(), 12871, CStringUtf8("/mainlobby/btn_goto"), 11,
                                                    CStringUtf8(), seat, CStringUtf8(), true);
        seat.setTag(CStringUtf8("3"));
        l.calls.clear();
        click(seat);
        EXPECT_EQ(l.calls, std::vector<std::string>{"seat 3"});
    }

    click(l.m_btnNotifications);
    click(l.m_btnSettings);
    CWidgetButton odd(lobby.get(), false, false);
    lobby->getResLoader().applyButtonProperties(lobby.get(), 777, CStringUtf8("/mainlobby/btn_goto"), 11,
                                                CStringUtf8("Odd one"), odd, CStringUtf8(), true);
    click(odd);
    ASSERT_EQ(l.boxes.size(), 2u);
    EXPECT_EQ(l.boxes[0].substr(2), "Not implemented yet! | Vantor Poker");
    EXPECT_EQ(l.boxes[1].substr(2), "Odd one | Vantor Poker");
    EXPECT_NE(l.boxes[0].substr(0, 1), l.boxes[1].substr(0, 1));

    // The custom-money button toggles its look and filters again.
    const int before = l.refreshes;
    click(l.m_btnCustMoney1);
    EXPECT_TRUE(l.m_btnCustMoney1.isSelected());
    click(l.m_btnCustMoney1);
    EXPECT_FALSE(l.m_btnCustMoney1.isSelected());
    EXPECT_EQ(l.refreshes, before + 2);
}

// Every click closes the language and info pop-ups first, and the more-menu unless its own
// button was clicked; the more button toggles the menu. A more-menu maker not installed makes
// the click do nothing.
TEST_F(MainLobbyTabsTest, ClicksCloseThePopUpsAndTheMoreButtonTogglesItsMenu)
{
    int languageHides = 0;
    int infoHides = 0;
    int moreShows = 0;
    int moreHides = 0;
    CLobbyPanelFactories factories;
    factories.languageButton = [&](Poker::scl::WindowKind, CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                   const CStringUtf8&) -> CLobbyPanelFactories::Panel {
        return CLobbyPanelFactories::Panel(new StandInPopUpPanel("/mainlobby/language_button_panel", languageHides));
    };
    factories.infoButton = [&](Poker::scl::WindowKind, CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                               const CStringUtf8&) -> CLobbyPanelFactories::Panel {
        return CLobbyPanelFactories::Panel(new StandInPopUpPanel("/mainlobby/info-button-panel", infoHides));
    };
    factories.moreMenu = [&](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump, CLobbyPanelFactories::Holder owner,
                             Poker::scl::IMenuEvents*, const CStringUtf8&) -> CLobbyPanelFactories::Panel {
        return CLobbyPanelFactories::Panel(new StandInPanel("/mainlobby_more_menu", owner, moreShows, moreHides));
    };
    Poker::forms::setLobbyPanelFactories(factories);
    ProbeLobby& l = setUpLobby();
    ASSERT_NE(l.m_languageButtonPanel, nullptr);
    ASSERT_NE(l.m_infoButtonPanel, nullptr);

    click(l.m_btnMore);
    EXPECT_EQ(moreShows, 1);
    ASSERT_NE(l.m_moreMenuPanel, nullptr);
    EXPECT_EQ(languageHides, 1);
    EXPECT_EQ(infoHides, 1);
    // A tab click closes everything, the menu too.
    click(l.m_btnStakesLow);
    EXPECT_EQ(languageHides, 2);
    EXPECT_EQ(infoHides, 2);
    EXPECT_EQ(moreHides, 1);
    QCoreApplication::sendPostedEvents();
    // The more button on an open menu hides it, and on none makes one.
    if (l.m_moreMenuPanel == nullptr)
    {
        click(l.m_btnMore);
        EXPECT_EQ(moreShows, 2);
    }
    ASSERT_NE(l.m_moreMenuPanel, nullptr);
    const int hidesBefore = moreHides;
    click(l.m_btnMore);
    EXPECT_EQ(moreHides, hidesBefore + 1);

    Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    l.m_moreMenuPanel = nullptr;
    click(l.m_btnMore);
    EXPECT_EQ(l.m_moreMenuPanel, nullptr);
    EXPECT_TRUE(l.boxes.empty());
}

// The money row after a click on the real-money tab: that tab in its selected look, the others
// in their normal look; the play-money button writes in the skin's colour.
TEST_F(MainLobbyTabsTest, TheMoneyRowShowsTheClickedTabSelected)
{
    ProbeLobby& l = setUpLobby(false);
    l.setVisible(true);
    QCoreApplication::processEvents();
    click(l.m_btnMoneyTypeReal);
    QCoreApplication::processEvents();
    QWidget* form = widgetOf(&l);
    ASSERT_NE(form, nullptr);
    const QImage picture = form->grab().toImage();
    const char* out = std::getenv("ZAD_GRAB_DIR");
    if (out != nullptr)
        picture.save(QString::fromUtf8(out) + "/lobby_money_row.png");
    // Each tab as drawn by itself: in the test skin the laid-out filter row brings the row near
    // the action buttons.
    const auto colourAt = [&](const CWidgetButton& tab) {
        return widgetOf(&tab)->grab().toImage().pixelColor(QPoint(3, 3)).name().toStdString();
    };
    // Rows of the money tab strip: normal, selected, pointer over.
    EXPECT_EQ(colourAt(l.m_btnMoneyTypeReal), "#f08020");
    for (const CWidgetButton* tab : {&l.m_btnMoneyTypePlay, &l.m_btnMoneyTypeJqx, &l.m_btnMoneyTypeAll})
        EXPECT_EQ(colourAt(*tab), "#284858");
    EXPECT_EQ(QColor::fromRgba(l.m_playMoneyTextColor).name().toStdString(), "#ffd040");
    EXPECT_EQ(l.m_btnPlayMoney.font().color().name().toStdString(), "#ffd040");
}

}  // namespace

}  // namespace zad_main_lobby_tabs_test
