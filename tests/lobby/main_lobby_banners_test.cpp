/*
 * Runs a CMainLobby on real Qt widgets against edited copies of the test skin and checks its
 * set-up, start-up, skin reload and the web pages it opens. A test usually edits a TestSkinCopy,
 * loads it with useSkin and then makes the lobby, because set-up reads whichever skin is loaded at
 * that moment. A bare lobby runs setupControls alone, while a full one goes through the whole
 * initDialog, including its error handling. ProbeLobby records the boxes and the closing result in
 * place of a player, and the fixture puts the process-wide state (skin, panel factories, idiom,
 * screen size) back afterwards.
 */
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>
#include <QWidget>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/skins_manager.h"
#include "lobby/filters/filter_panel.h"
#include "lobby/lobby_modes.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/currency_info.h"
#include "scl/button.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_banners_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

// Joined to a content path by plain concatenation, so that path has to end in a separator.
const char* const kRes = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    // Passing the size keeps text after an embedded zero, which building from the pointer alone
    // would cut off.
    return std::string(text.c_str(), text.size());
}

// The result is null when the window's object is not a widget. Callers here use it unchecked, so
// pass only windows that have been created.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return qobject_cast<QWidget*>(window->object());
}

// The tournament name boxes a player sees in the lobby (its own and any filter bar's): the edits
// on screen that ask for a tournament's name.
int shownTournamentNameBoxes(const Poker::scl::IWindow& lobby)
{
    QWidget* form = widgetOf(&lobby);
    int count = 0;
    // isVisibleTo(form) asks whether the edit would show if the form did, so the count is right
    // for a lobby that has not been shown itself.
    for (const QLineEdit* edit : form->findChildren<QLineEdit*>())
        count += edit->isVisibleTo(form) && edit->placeholderText() == "Find a tournament" ? 1 : 0;
    return count;
}

// Puts `xml` into the lobby's element of the copy's client skin, after its other children.
void addToLobby(const zad::test::TestSkinCopy& copy, const std::string& xml)
{
    zad::test::addSkinChildren(copy, kRes, "/mainlobby", xml);
}

// A lobby that can be driven without a player: boxes are answered at once instead of waiting, two
// actions are counted instead of carried out, and inherited members the tests inspect are made
// public.
class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool bare)
        : CMainLobby(model, pump), m_bare(bare)
    {
    }

    // With m_bare set nothing is built here, and the test calls setupControls itself. An exception
    // from the set-up then reaches the test, where the full start-up would turn it into an error
    // box and a close.
    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                            bool raiseAboveOwner, const CStringUtf8& checkText, bool* checked,
                            const CStringUtf8& okText, const CStringUtf8& noText) override
    {
        static_cast<void>(icon);
        static_cast<void>(isQuestion);
        static_cast<void>(raiseAboveOwner);
        static_cast<void>(checkText);
        static_cast<void>(checked);
        static_cast<void>(okText);
        static_cast<void>(noText);
        // Entries read "caption|text", the form the tests compare with, for example a box whose
        // text must follow "Vantor Poker|".
        boxes.push_back(str(caption) + "|" + str(text));
        // Any question gets the answer 1 at once, and `checked` is left as the caller set it.
        return 1;
    }
    // The boxes a handler shows without waiting are recorded the same way.
    void messageBoxAsync(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                         bool raiseAboveOwner, const CStringUtf8& checkText, bool checked,
                         Poker::scl::FormFinishedCallback onAnswer, const CStringUtf8& okText,
                         const CStringUtf8& noText) override
    {
        // The answer callback is dropped, so whatever the lobby would do after the player's answer
        // does not happen in these tests.
        static_cast<void>(checked);
        static_cast<void>(onAnswer);
        messageBox(icon, text, caption, isQuestion, raiseAboveOwner, checkText, nullptr, okText, noText);
    }
    void onClose(std::int32_t result) override
    {
        // Kept before the base class handles the close, which still takes place. The start value 0
        // stands for a lobby that has not been closed, so a test can tell it from the -1 of a
        // failed start-up.
        closedWith = result;
        CMainLobby::onClose(result);
    }
    // The base versions are not called: the counter shows that the lobby asked for the action, and
    // the state behind it stays as it was.
    void togglePlayMoneyHighlight() override { ++playMoneyToggles; }
    void showAvatarManager() override { ++avatarManagers; }

    using CMainLobby::showBonusesInfo;
    using CMainLobby::openSpinAndGoRules;
    using CMainLobby::showWebPromotions;
    using CMainLobby::m_btnCustMoney1;
    using CMainLobby::m_btnGtOmaha;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnCreateTable;
    using CMainLobby::m_statusBar;
    using CMainLobby::m_chkHideFull;
    using CMainLobby::m_chkShowReg;
    using CMainLobby::m_edtNameFilter;
    using CMainLobby::m_filterPanels;
    using CMainLobby::filterForMode;
    using CMainLobby::m_btnLobbyTypePoker;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_btnMoneyTypeAll;
    using CMainLobby::m_btnPotTypeUnlimited;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_btnScheduledTypeFreeroll;
    using CMainLobby::m_btnStakesAll;
    using CMainLobby::m_btnStakesHigh;
    using CMainLobby::m_clrActivatedItem;
    using CMainLobby::m_clrActivatedItemBg;
    using CMainLobby::m_clrHighStakesItem;
    using CMainLobby::m_clrUserTournamentItem;
    using CMainLobby::m_clrUserTournamentItemBg;
    using CMainLobby::m_clrStartDateShortPeriod;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_jackpotContainerPanel;
    using CMainLobby::m_lblJackpot;
    using CMainLobby::m_lblPlayMoney;
    using CMainLobby::m_lblTableName;
    using CMainLobby::m_lblTablesList;
    using CMainLobby::m_moneyTypeTabs;
    using CMainLobby::m_potTypeTabs;
    using CMainLobby::m_scheduledTypeTabs;
    using CMainLobby::m_stakesTabs;
    using CMainLobby::m_stJackpotBackground;
    using CMainLobby::m_stPlayerAvatar;
    using CMainLobby::m_timerClock;
    using CMainLobby::m_webButtons;

    // Both kinds of box land here in the order they were shown, since messageBoxAsync forwards to
    // messageBox.
    std::vector<std::string> boxes;
    std::int32_t closedWith = 0;
    int playMoneyToggles = 0;
    int avatarManagers = 0;

private:
    bool m_bare;
};

// Owns the model, the pump and at most one lobby at a time, and sets up the global state a lobby
// reads while it is being built. Tests that need several lobbies close and reset the current one
// before making the next.
class MainLobbyBannersTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_banners";
        static char* argv[] = {name, nullptr};
        // A process may hold a single application object, and a neighbouring test may already have
        // made it. It is not deleted here, so the arguments above are static.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        // Remembered for TearDown, which restores this value; the screen size has no saved value
        // and goes back to 0 by 0.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // Starts from no registered makers, so panels registered by another test in the same
        // process cannot turn up in these lobbies.
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The string bundle is shared by the whole process, so its lock is held until the load is
        // done. Checks on visible texts, such as "Table details" for a web button, rely on these
        // strings.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        // Covers tests that end with their lobby open, including those stopped early by a failed
        // ASSERT. The lobby goes first, while the skin and the idiom it was built with are still
        // in place.
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        // No event loop runs between tests, so objects waiting in deleteLater are destroyed here
        // and do not linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        // Replaces the skin for the whole process. A lobby that already exists takes it over when
        // its set-up or reload is run again, which several tests do on purpose.
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    // The reference is valid until `lobby` is reset. Close and reset an earlier lobby first: the
    // assignment below would destroy it without a close.
    ProbeLobby& makeLobby(bool bare = true)
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump, bare);
        lobby->createTopLevel(nullptr);
        // The full start-up does its own set-up from initDialog, so the explicit call is for the
        // bare lobby.
        if (bare)
            lobby->setupControls();
        return *lobby;
    }
    // Call this before makeLobby, because the start-up looks at the default currency. With 'R' it
    // asks once for the play money switch, with 'P' not at all.
    void defaultMoneyType(char letter)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(1);
        currency.setMt(letter);
        currency.setAlias("mt.money-01");
        currency.setFormat("$%1");
        currency.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault);
        model.currencies().updateCurrency(currency);
    }

    // Members are destroyed in reverse order, so the lobby goes before the pump and the model it
    // points to, and the pump before the model. Keep this order.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;

private:
    int m_idiom = 0;
};

// ---- Web buttons ----

std::string webButtons(const std::vector<int>& numbers)
{
    std::string xml = "<web-buttons>";
    for (const int n : numbers)
    {
        const std::string number = std::to_string(n);
        // Button 3, for example, gets the key "Page3URL" and x = 10 + 20 * 3 = 70. The remainder
        // by 30 keeps x at 590 or less however high the number.
        xml += "<button num=\"" + number + "\" url-key=\"Page" + number + "URL\" text=\"dlg.mainlobby.lbltabledetails\">" +
               "<pos x=\"" + std::to_string(10 + 20 * (n % 30)) + "\" y=\"560\" w=\"18\" h=\"18\"/><img src=\"top_button.png\"/></button>";
    }
    return xml + "</web-buttons>";
}

// The buttons are numbered from 0 without gaps and stop at the last id; a skin without the
// element has none.
TEST_F(MainLobbyBannersTest, WebButtonsRunFromZeroToTheFirstGapOrTheLastId)
{
    struct Case
    {
        const char* name;
        std::string xml;
        std::size_t count;
    };
    std::vector<int> fifteen;
    for (int n = 0; n < 15; ++n)
        fifteen.push_back(n);
    // With 0, 1 and 3 the missing 2 ends the run, so button 3 is dropped and two remain. Without a
    // 0 the run never starts. Of fifteen buttons the first eleven are kept, numbers 0 to 10, which
    // take the control ids 12851 to 12861.
    const Case cases[] = {
        {"none", "", 0},
        {"0, 1 and 3", webButtons({0, 1, 3}), 2},
        {"fifteen", webButtons(fifteen), 11},
        {"no 0", webButtons({1, 2}), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zad::test::TestSkinCopy copy;
        addToLobby(copy, c.xml);
        useSkin(copy.contentPath());
        ProbeLobby& l = makeLobby();
        // An ASSERT, because the loop below indexes the list up to the expected count.
        ASSERT_EQ(l.m_webButtons.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
        {
            const Poker::scl::IWindow* window = l.m_webButtons[i].button->buttonWindow();
            ASSERT_TRUE(window->isValid());
            EXPECT_EQ(window->controlId(), 12851 + static_cast<std::int32_t>(i));
            EXPECT_EQ(str(l.m_webButtons[i].urlKey), "Page" + std::to_string(i) + "URL");
            EXPECT_EQ(str(window->text()), "Table details");
        }
        // A second run builds the list again from the skin.
        l.setupControls();
        // The same count again shows that the list was replaced; appending would have doubled it.
        EXPECT_EQ(l.m_webButtons.size(), c.count);
        lobby->close(-1);
        lobby.reset();
        // `copy` ends with this pass, so the test skin is loaded again before that happens.
        useSkin(zad::test::testSkinContentPath());
    }
}

// ---- List colours ----

TEST_F(MainLobbyBannersTest, ListColoursComeFromTheFirstNodeThatHasThemElseTheirDefaults)
{
    struct Case
    {
        const char* name;
        std::string xml;
        std::uint32_t activated;
        std::uint32_t activatedBg;
        std::uint32_t userTournament;
        std::uint32_t userTournamentBg;
        std::uint32_t shortPeriod;
    };
    // The expected numbers hold alpha in the top byte, then blue, green and red. So "#80102030",
    // with alpha 80, red 10, green 20 and blue 30, becomes 0x80302010. Six digits give full alpha:
    // "#00FF00" becomes 0xFF00FF00. A background that is not given stays 0.
    const Case cases[] = {
        {"none", "", 0xFFFF0000u, 0, 0xFF0000FFu, 0, 0},
        {"empty colour counts as absent", "<user-tournament-item color=\"\" bg-color=\"#80102030\"/>", 0xFFFF0000u, 0,
         0xFF0000FFu, 0x80302010u, 0},
        {"start soon", "<start-date-short-period-cell color=\"#00FF00\"/>", 0xFFFF0000u, 0, 0xFF0000FFu, 0,
         0xFF00FF00u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zad::test::TestSkinCopy copy;
        addToLobby(copy, c.xml);
        useSkin(copy.contentPath());
        ProbeLobby& l = makeLobby();
        EXPECT_EQ(l.m_clrActivatedItem, c.activated);
        EXPECT_EQ(l.m_clrActivatedItemBg, c.activatedBg);
        EXPECT_EQ(l.m_clrUserTournamentItem, c.userTournament);
        EXPECT_EQ(l.m_clrUserTournamentItemBg, c.userTournamentBg);
        EXPECT_EQ(l.m_clrStartDateShortPeriod, c.shortPeriod);
        lobby->close(-1);
        lobby.reset();
        useSkin(zad::test::testSkinContentPath());
    }
}

// The table list's grid: the all-tables node first, the table grid's second.
TEST_F(MainLobbyBannersTest, TheActivatedColourFallsBackToTheTableGridsNode)
{
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/game-tables-grid/pos", "x", "10");
    {
        // The table grid gets an activated item; the all-tables grid has none.
        const std::string file = copy.contentPath() + kRes;
        std::ifstream in(file);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // Searching from the lobby's own element skips a grid of the same name earlier in the
        // file. If the element is not found, the second search starts at npos and fails too, so
        // the one ASSERT covers both.
        const std::size_t lobbyAt = text.find("<mainlobby>");
        const std::size_t grid = text.find("<game-tables-grid>", lobbyAt);
        ASSERT_NE(grid, std::string::npos);
        // Placed right behind the opening tag, so both nodes become the grid's first children.
        text.insert(grid + std::string("<game-tables-grid>").size(),
                    "<activated-item color=\"#00FF00\"/><high-stakes-item bg-color=\"#102030\"/>");
        // The old text is already in memory when this truncates the file. The block's end closes
        // the stream and so writes the text out, which has to happen before useSkin reads the
        // skin.
        std::ofstream out(file, std::ios::trunc);
        out << text;
    }
    useSkin(copy.contentPath());
    ProbeLobby& l = makeLobby();
    EXPECT_EQ(l.m_clrActivatedItem, 0xFF00FF00u);
    // The inserted activated item has a text colour but no background, and the high stakes item
    // has it the other way round, so these two colours stay 0.
    EXPECT_EQ(l.m_clrActivatedItemBg, 0u);
    EXPECT_EQ(l.m_clrHighStakesItem, 0u);
}

// ---- Jackpot and captions ----

TEST_F(MainLobbyBannersTest, TheJackpotStaticsStandInOnlyWithoutAContainer)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/jackpot-container-panel");
    useSkin(copy.contentPath());
    ProbeLobby& l = makeLobby();
    EXPECT_EQ(l.m_jackpotContainerPanel, nullptr);
    EXPECT_TRUE(l.m_stJackpotBackground.isValid());
    EXPECT_TRUE(l.m_lblJackpot.isValid());

    // Back on the test skin, which has a container: the statics lose their windows.
    useSkin(zad::test::testSkinContentPath());
    // Running the set-up again on the same lobby must also undo what the earlier skin created, not
    // just add what the new one has.
    l.setupControls();
    if (l.m_jackpotContainerPanel != nullptr)
    {
        EXPECT_FALSE(l.m_stJackpotBackground.isValid());
        EXPECT_FALSE(l.m_lblJackpot.isValid());
    }
}

// Without the container the set-up needs the jackpot label, and its missing node raises the XML
// exception. With the container present the label is not needed, as the test above shows.
TEST_F(MainLobbyBannersTest, ASkinWithoutContainerOrJackpotStaticsEndsTheSetUp)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/jackpot-container-panel");
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/jackpot-label");
    useSkin(copy.contentPath());
    // makeLobby would run setupControls itself, outside EXPECT_THROW. Storing the lobby in the
    // fixture's member still lets TearDown close it after the failure.
    lobby = std::make_unique<ProbeLobby>(&model, &pump, true);
    lobby->createTopLevel(nullptr);
    EXPECT_THROW(lobby->setupControls(), zad::base::xml::EXmlException);
}

TEST_F(MainLobbyBannersTest, OptionalCaptionsFollowTheSkinAndTheTableNameIsRequired)
{
    {
        zad::test::TestSkinCopy copy;
        addToLobby(copy, "<lbltableslist auto-adjust=\"T\"><pos x=\"10\" y=\"190\" w=\"200\" h=\"16\"/></lbltableslist>");
        useSkin(copy.contentPath());
        ProbeLobby& l = makeLobby();
        ASSERT_TRUE(l.m_lblTablesList.isValid());
        // The caption's auto-adjust attribute ends up as the label's tag.
        EXPECT_EQ(str(l.m_lblTablesList.tag()), "T");
        EXPECT_TRUE(l.m_lblTableName.isValid());
        // A skin without the caption takes its window away.
        useSkin(zad::test::testSkinContentPath());
        l.setupControls();
        EXPECT_FALSE(l.m_lblTablesList.isValid());
        lobby->close(-1);
        lobby.reset();
    }
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/lbltablename");
    useSkin(copy.contentPath());
    lobby = std::make_unique<ProbeLobby>(&model, &pump, true);
    // The table name caption has no fallback: unlike the list caption above, its missing node
    // makes the set-up throw.
    lobby->createTopLevel(nullptr);
    EXPECT_THROW(lobby->setupControls(), zad::base::xml::EXmlException);
}

// ---- End of the set-up ----

TEST_F(MainLobbyBannersTest, OnlyTheStartUpRestoresTheStoredGameType)
{
    {
        Poker::cc::CSettings settings;
        // 10823 is the control id of the Omaha tab, as the selection below confirms; 10999, used
        // further down, belongs to no tab.
        settings.setInt(CStringUtf8("Lobby/GameType"), 10823);
    }
    ProbeLobby& l = makeLobby(false);
    ASSERT_TRUE(l.m_btnGtOmaha.isValid());
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);

    // A reload does not read the key again.
    {
        Poker::cc::CSettings settings;
        settings.setInt(CStringUtf8("Lobby/GameType"), 10999);
    }
    l.reloadSkin(false);
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);
    lobby->close(-1);
    lobby.reset();

    // A stored id of no tab: the key goes and the first top tab is selected.
    {
        Poker::cc::CSettings settings;
        settings.setInt(CStringUtf8("Lobby/GameType"), 10999);
    }
    ProbeLobby& again = makeLobby(false);
    EXPECT_NE(again.m_gameTypeTabs.selectedButton(), nullptr);
    // The fallback of -1 lets a removed key pass as well as one rewritten with another tab's id;
    // just the unusable id still being there fails.
    EXPECT_NE(Poker::cc::CSettings().getInt(CStringUtf8("Lobby/GameType"), -1), 10999);
}

// ---- Start-up ----

// The start-up opens on the remembered game type in that type's mode: its list's filter bar with
// the mode's filter and game types, the controls of its kind of list shown and the others' hidden
// (the filter row, which the tab shows whole, holds the tournament search); a reload keeps it so.
TEST_F(MainLobbyBannersTest, TheStartUpOpensInTheModeOfTheRememberedTab)
{
    namespace Mode = Poker::forms::LobbyMode;
    // The tabs' ids are read from a first lobby that is then thrown away, so the cases below store
    // whatever ids the buttons really have.
    std::int32_t tournaments = 0;
    std::int32_t sitAndGo = 0;
    std::int32_t omaha = 0;
    {
        ProbeLobby& first = makeLobby(false);
        tournaments = first.m_btnGtTourn.controlId();
        sitAndGo = first.m_btnGtSitNGo.controlId();
        omaha = first.m_btnGtOmaha.controlId();
        lobby->close(-1);
        lobby.reset();
    }
    const std::int32_t omahaMode = 2;
    // A case gives the stored tab and what must follow from it. Table lists use filter slot 0,
    // tournaments slot 1 and sit and go slot 3; `tournament` decides which of the lobby's own
    // controls are shown.
    const struct
    {
        const char* name;
        std::int32_t stored;  // 0: nothing stored
        std::int32_t mode;
        std::size_t bar;      // the filter slot shown
        bool tournament;
        bool gameTypes;       // the bar offers a list of game types (one game type offers none)
    } cases[] = {
        {"nothing stored: the first top tab", 0, Mode::AllGames, 0, false, true},
        {"a tab that is gone", 10999, Mode::AllGames, 0, false, true},
        {"omaha", omaha, omahaMode, 0, false, false},
        {"tournaments", tournaments, Mode::Tournaments, 1, true, true},
        {"sit and go", sitAndGo, Mode::SitAndGo, 3, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            Poker::cc::CSettings settings;
            if (c.stored == 0)
                settings.remove(CStringUtf8("Lobby/GameType"));
            else
                settings.setInt(CStringUtf8("Lobby/GameType"), c.stored);
        }
        ProbeLobby& l = makeLobby(false);
        ASSERT_TRUE(l.isValid());
        // A start-up that fails reports it in a box, so an empty list means it ran through.
        EXPECT_TRUE(l.boxes.empty());
        // Both passes use the same lobby: the first checks it as it opened, the second reloads it
        // and expects exactly the same state.
        for (const bool reloaded : {false, true})
        {
            SCOPED_TRACE(reloaded ? "after a reload" : "at start");
            if (reloaded)
                l.reloadSkin(false);
            EXPECT_EQ(l.lobbyMode(), c.mode);
            ASSERT_NE(l.m_filterPanels[c.bar], nullptr);
            EXPECT_FALSE(l.m_filterPanels[c.bar]->panelWindow()->isHidden());
            // The slot holds the bar as a panel, so its filter side is reached by a cast.
            const auto* bar = dynamic_cast<const Poker::forms::IFilterPanel*>(l.m_filterPanels[c.bar]);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->filter(), l.filterForMode(c.mode));
            EXPECT_EQ(bar->gameTypes() != nullptr, c.gameTypes);
            // The name box and the registered check box belong to tournament lists, the create
            // table button and the hide full check box to table lists. One flag therefore gives
            // the expected state of all four.
            EXPECT_EQ(l.m_edtNameFilter.isHidden(), !c.tournament);
            EXPECT_EQ(l.m_chkShowReg.isHidden(), !c.tournament);
            EXPECT_EQ(l.m_btnCreateTable.isHidden(), c.tournament);
            EXPECT_EQ(l.m_chkHideFull.isHidden(), c.tournament);
        }
        EXPECT_NE(Poker::cc::CSettings().getInt(CStringUtf8("Lobby/GameType"), -1), 10999);
        lobby->close(-1);
        lobby.reset();
    }
}

// A tournament list shows one name box: on a skin whose tournaments bar is the plain one with its
// own search field (as the shipped skin's), the lobby's box stays hidden beside it; the Sit&Go
// list, whose bar has none, shows the lobby's.
TEST_F(MainLobbyBannersTest, ATournamentListShowsOneNameBox)
{
    zad::test::TestSkinCopy copy;
    // Without the combined panel's node the tournaments bar is the plain one, which brings its own
    // search field.
    zad::test::dropSkinNode(copy, kRes, "/tournaments_filter_combined_panel");
    useSkin(copy.contentPath());
    std::int32_t tournaments = 0;
    std::int32_t sitAndGo = 0;
    {
        ProbeLobby& first = makeLobby(false);
        tournaments = first.m_btnGtTourn.controlId();
        sitAndGo = first.m_btnGtSitNGo.controlId();
        lobby->close(-1);
        lobby.reset();
    }
    const struct
    {
        const char* name;
        std::int32_t tab;
        bool barSearches;
    } cases[] = {{"tournaments", tournaments, true}, {"sit and go", sitAndGo, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::cc::CSettings().setInt(CStringUtf8("Lobby/GameType"), c.tab);
        ProbeLobby& l = makeLobby(false);
        ASSERT_TRUE(l.isValid());
        // The total is 1 in both cases, but from different boxes: the next check shows that for
        // tournaments it is the bar's, and for sit and go the lobby's.
        EXPECT_EQ(shownTournamentNameBoxes(l), 1);
        EXPECT_EQ(l.m_edtNameFilter.isHidden(), c.barSearches);
        // Pictures are saved for a person to look at when ZAD_PICTURES names a folder. The test's
        // result does not depend on them.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            widgetOf(&l)->grab().save(QString::fromUtf8(folder) + "/lobby_name_box_" + c.name + ".png");
        lobby->close(-1);
        lobby.reset();
    }
}

TEST_F(MainLobbyBannersTest, StartUpSelectsDefaultTabsStartsTheClockAndShowsTheLobbyTypes)
{
    defaultMoneyType('R');
    ProbeLobby& l = makeLobby(false);
    ASSERT_TRUE(l.isValid());
    EXPECT_TRUE(l.boxes.empty());
    // The override just counts, so 1 means that the start-up asked for the switch a single time.
    EXPECT_EQ(l.playMoneyToggles, 1);
    EXPECT_EQ(l.m_potTypeTabs.selectedButton(), &l.m_btnPotTypeUnlimited);
    EXPECT_EQ(l.m_scheduledTypeTabs.selectedButton(), &l.m_btnScheduledTypeAll);
    EXPECT_EQ(l.m_stakesTabs.selectedButton(), &l.m_btnStakesAll);
    EXPECT_NE(l.timer(l.m_timerClock), nullptr);
    if (l.m_btnCustMoney1.isValid())
    {
        EXPECT_TRUE(l.m_btnCustMoney1.isHidden());
    }
    EXPECT_FALSE(l.m_btnLobbyTypePoker.isHidden());
    EXPECT_FALSE(l.m_btnLobbyTypePromo.isHidden());
}

TEST_F(MainLobbyBannersTest, StartUpWithPlayMoneyDefaultDoesNotFlipTheSwitch)
{
    // The counterpart of the test above: play money is already the default, so there is nothing to
    // switch.
    defaultMoneyType('P');
    ProbeLobby& l = makeLobby(false);
    EXPECT_EQ(l.playMoneyToggles, 0);
}

TEST_F(MainLobbyBannersTest, AFailedStartUpShowsTheErrorAndClosesTheLobby)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/btn_goto");
    useSkin(copy.contentPath());
    // The exception from the missing node does not reach the test: the full start-up catches it,
    // shows a box and closes the lobby. The object itself stays alive in the fixture, so it can
    // still be inspected.
    ProbeLobby& l = makeLobby(false);
    ASSERT_EQ(l.boxes.size(), 1u);
    const std::string& box = l.boxes.front();
    // rfind with position 0 can match at the very start alone, which makes this a "begins with"
    // check; the error's own text in the middle is left open.
    EXPECT_EQ(box.rfind("Vantor Poker|", 0), 0u) << box;
    EXPECT_NE(box.find("\nThe application will now close."), std::string::npos) << box;
    EXPECT_EQ(l.closedWith, -1);
    // The failure comes before the clock is started, so no timer is left running on a closed
    // lobby.
    EXPECT_EQ(l.timer(l.m_timerClock), nullptr);
}

// The show after the set-up: a lobby kept hidden stays hidden with its size grip; a shown one
// loses the grip.
TEST_F(MainLobbyBannersTest, TheShowAfterTheSetUpShowsUnlessKeptHiddenAndTakesTheSizeGripAway)
{
    for (const bool keepHidden : {true, false})
    {
        SCOPED_TRACE(keepHidden);
        ProbeLobby& l = makeLobby(false);
        ASSERT_NE(l.m_statusBar.statusBar(), nullptr);
        // Switched on by hand, so that a missing grip afterwards can be put down to
        // showAfterSetup.
        l.m_statusBar.statusBar()->setSizeGripEnabled(true);
        l.showAfterSetup(keepHidden);
        EXPECT_EQ(widgetOf(&l)->isVisible(), !keepHidden);
        // Kept hidden, the grip is still there; shown, it is gone. The expected value is therefore
        // keepHidden itself.
        EXPECT_EQ(l.m_statusBar.statusBar()->isSizeGripEnabled(), keepHidden);
        lobby->close(-1);
        lobby.reset();
    }
}

// ---- Web pages ----

TEST_F(MainLobbyBannersTest, ADialogPageWithoutAnAddressWarnsWithItsKey)
{
    ProbeLobby& l = makeLobby();
    l.showWebPromotions();
    ASSERT_EQ(l.boxes.size(), 1u);
    // The warning names the configuration key, since the model here has no address for it.
    EXPECT_EQ(l.boxes.front(), "Vantor Poker|The page address \"WebPromotionsURL\" is not configured.");
    // The bonuses need a logged-in player: logged out nothing happens.
    l.showBonusesInfo();
    EXPECT_EQ(l.boxes.size(), 1u);
}

TEST_F(MainLobbyBannersTest, StaticClicksDoNothingWhileLoggedOut)
{
    ProbeLobby& l = makeLobby();
    // The cast picks the onClick overload for statics.
    l.onClick(static_cast<Poker::scl::IStatic*>(&l.m_stPlayerAvatar));
    l.onClick(static_cast<Poker::scl::IStatic*>(&l.m_lblPlayMoney));
    // Gives anything the clicks may have queued the chance to run before the counter is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(l.avatarManagers, 0);
}

// Takes the addresses the desktop would open.
class Opened : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this by name through the meta-object, so it must stay a slot called
    // "open" that takes one QUrl.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// A page the lobby opens in the system browser never carries the session's authorisation, not
// even to the room's own https host: the browser is outside the client.
TEST_F(MainLobbyBannersTest, ThePlayersAuthorisationNeverGoesToTheBrowser)
{
    zad::test::IdleAppManagerHelper helper;
    zad::test::TemporaryAppHome home;
    ASSERT_TRUE(home.isValid());
    // The manager holds pointers into the helper and is destroyed before it and the home folder,
    // because it is declared after them.
    Poker::cc::CAppManager manager(&helper, home.programDir(), home.runDir());
    manager.setRoomWebHosts({CStringUtf8("room.example.com")});
    // The application's session, whose token is the authorisation.
    manager.initDataModel(false);
    ASSERT_NE(manager.dataModel(), nullptr);
    // The token is put into the manager's data model, not the fixture's `model` that the lobby was
    // given: the session belongs to the application.
    manager.dataModel()->setLastSessionToken(CStringUtf8("session-77"));
    ProbeLobby& l = makeLobby();
    // The first address is on the room's own host and the second on a foreign one. The third
    // already carries auth and token in its query, so it is not enough to add nothing: they have
    // to be taken out.
    for (const char* address : {"https://room.example.com/rules", "https://elsewhere.example.org/rules",
                                "https://room.example.com/rules?auth=session-77&token=t1"})
    {
        SCOPED_TRACE(address);
        const std::string text = std::string("<mini-config><custom-options><option name=\"SpinAndGoRulesURL\" value=\"") +
                                 address + "\"/></custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        // Loaded after the lobby was made and again in each pass, so the address has to be looked
        // up when the page is opened.
        model.miniConfig().load(document.root());
        Opened opened;
        // While this handler is set, https addresses come to `opened` and no browser starts. It
        // has to be removed before `opened` goes out of scope at the end of the pass.
        QDesktopServices::setUrlHandler("https", &opened, "open");
        l.openSpinAndGoRules();
        QDesktopServices::unsetUrlHandler("https");
        ASSERT_EQ(opened.urls.size(), 1u);
        const QUrl expected(QString::fromUtf8(address));
        // Host and path are compared separately because the query is expected to differ from the
        // configured address.
        EXPECT_EQ(opened.urls[0].host(), expected.host());
        EXPECT_EQ(opened.urls[0].path(), expected.path());
        const QUrlQuery query(opened.urls[0]);
        EXPECT_FALSE(query.hasQueryItem("auth"));
        EXPECT_FALSE(query.hasQueryItem("token"));
        // Looks through the whole address, so the token is also found under another parameter name
        // or outside the query.
        EXPECT_FALSE(opened.urls[0].toString().contains(QStringLiteral("session-77")));
        // The locale is added by the client, which shows that the query was still processed and
        // not simply dropped.
        EXPECT_TRUE(query.hasQueryItem("locale"));
    }
}

// ---- Reload ----

// A skin reload whose set-up fails ends in the dialog's catching boundary: the lobby stays open
// and the player gets the failure's box.
TEST_F(MainLobbyBannersTest, AFailedReloadLeavesTheLobbyOpenWithTheErrorBox)
{
    ProbeLobby& l = makeLobby(false);
    ASSERT_TRUE(l.isValid());
    ASSERT_TRUE(l.boxes.empty());
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/btn_goto");
    useSkin(copy.contentPath());
    l.onSkinReload();
    // Delivers what the reload has queued, so that the checks below see its outcome.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(l.isValid());
    // No close was seen, unlike the failed start-up above, which closes with -1 for the same
    // missing node.
    EXPECT_EQ(l.closedWith, 0);
    ASSERT_EQ(l.boxes.size(), 1u);
    EXPECT_EQ(l.boxes.front().rfind("Vantor Poker|", 0), 0u) << l.boxes.front();
}


// The reload to another skin keeps the player's tabs; the grab shows them at the new skin's places
// and the list in the new skin's colours.
TEST_F(MainLobbyBannersTest, AReloadKeepsTheChosenTabsAtTheNewSkinsPlaces)
{
    ProbeLobby& l = makeLobby(false);
    ASSERT_TRUE(l.isValid());
    // The checks further down need a visible form: isVisible is false for a child of a hidden
    // window.
    l.setVisible(true);
    l.onClick(static_cast<Poker::scl::IButton*>(&l.m_btnGtOmaha));
    l.onClick(static_cast<Poker::scl::IButton*>(&l.m_btnScheduledTypeFreeroll));
    l.onClick(static_cast<Poker::scl::IButton*>(&l.m_btnStakesHigh));
    ASSERT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);
    ASSERT_EQ(l.m_scheduledTypeTabs.selectedButton(), &l.m_btnScheduledTypeFreeroll);
    ASSERT_EQ(l.m_stakesTabs.selectedButton(), &l.m_btnStakesHigh);
    const QWidget* high = widgetOf(&l.m_btnStakesHigh);
    // Copied as a number now, because the same button is expected at another place after the
    // reload.
    const int highX = high->x();

    zad::test::TestSkinCopy copy;
    // Moves the tab 40 to the right of where it stood: from x = 100, say, to 140. A tab left at
    // its old place then fails the check.
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/stakes_tabs/high/pos", "x", std::to_string(highX + 40));
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/game-tables-grid/bkgnd-color", "value", "#A02060");
    useSkin(copy.contentPath());
    l.reloadSkin(false);
    QCoreApplication::processEvents();

    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmaha);
    EXPECT_EQ(l.m_scheduledTypeTabs.selectedButton(), &l.m_btnScheduledTypeFreeroll);
    EXPECT_EQ(l.m_stakesTabs.selectedButton(), &l.m_btnStakesHigh);
    EXPECT_EQ(widgetOf(&l.m_btnStakesHigh)->x(), highX + 40);

    QWidget* form = widgetOf(&l);
    const QImage picture = form->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_reload.png");
    // The Omaha tab in the selected look where the new skin puts it.
    const QWidget* omaha = widgetOf(&l.m_btnGtOmaha);
    ASSERT_TRUE(omaha->isVisible());
    // Samples a point just inside the tab's corner, translated to the form's coordinates, and
    // masks out alpha before comparing with the selected look's colour.
    EXPECT_EQ(picture.pixelColor(omaha->mapTo(form, QPoint(2, 2))).rgb() & 0xFFFFFFu, 0xF0C040u);
    // The stakes tab drawn selected, unlike its unselected neighbour.
    const QImage highLook = widgetOf(&l.m_btnStakesHigh)->grab().toImage();
    const QImage allLook = widgetOf(&l.m_btnStakesAll)->grab().toImage();
    EXPECT_NE(highLook.pixelColor(2, 2).rgb(), allLook.pixelColor(2, 2).rgb());
    // The table list in the new skin's background colour.
    QWidget* grid = widgetOf(&l.m_gridGameTables);
    // Makes sure the grid is large enough for the sampled point: a 60 by 200 grid becomes 100 by
    // 200, and a larger one keeps its size.
    grid->resize(grid->size().expandedTo(QSize(100, 80)));
    const QImage list = grid->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        list.save(QString::fromUtf8(folder) + "/main_lobby_reload_list.png");
    // The point lies near the bottom edge of a list without tables, where the background shows.
    // QRgb keeps red above green and blue, so "#A02060" reads as 0xA02060, without the swapped
    // order of the lobby's own colour numbers.
    EXPECT_EQ(list.pixelColor(list.width() / 2, list.height() - 6).rgb() & 0xFFFFFFu, 0xA02060u);
}

}  // namespace

}  // namespace zad_main_lobby_banners_test

#include "main_lobby_banners_test.moc"
