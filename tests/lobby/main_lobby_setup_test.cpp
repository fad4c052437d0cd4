#include "lobby/main_lobby.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QLineEdit>
#include <QWidget>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/font_description.h"
#include "scl/qt_custom_header_view.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_setup_test
{

namespace
{

using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

const char* const kRes = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QWidget* widgetOf(const Poker::scl::IWindow& window)
{
    return qobject_cast<QWidget*>(window.object());
}

// The lobby with its members in view. With `bare` its window comes without the dialog's own
// build, so that a test runs the set-up itself and sees what it throws.
class ProbeLobby : public CMainLobby
{
public:
    explicit ProbeLobby(bool bare) : CMainLobby(nullptr, nullptr), m_bare(bare) {}

    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }

    using CMainLobby::appendFixedEntry;
    using CMainLobby::bindRemovableTab;
    using CMainLobby::readLobbyColor;
    using CMainLobby::setupControlColumn;

    using CMainLobby::m_btnCreateTable;
    using CMainLobby::m_btnFilter;
    using CMainLobby::m_btnMyTournaments;
    using CMainLobby::m_btnPotTypeAll;
    using CMainLobby::m_btnPotTypeFixed;
    using CMainLobby::m_btnPotTypePotLimit;
    using CMainLobby::m_btnPotTypeUnlimited;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_btnScheduledTypePrivate;
    using CMainLobby::m_btnScheduledTypeSng;
    using CMainLobby::m_btnSupport;
    using CMainLobby::m_chkHideEmpty;
    using CMainLobby::m_chkHideFull;
    using CMainLobby::m_chkHidePlayMoney;
    using CMainLobby::m_chkShowReg;
    using CMainLobby::m_chkUseFilter;
    using CMainLobby::m_edtNameFilter;
    using CMainLobby::m_gameTypeItems;
    using CMainLobby::m_grpFilterRow;
    using CMainLobby::m_grpPotTypeTabs;
    using CMainLobby::m_grpPromoBanner;
    using CMainLobby::m_hasTakeSeatButton;
    using CMainLobby::m_layout;
    using CMainLobby::m_layoutGroupIds;
    using CMainLobby::m_menuBar;
    using CMainLobby::m_potTypeTabs;
    using CMainLobby::m_scheduledTypeTabs;
    using CMainLobby::m_sngTypeTabs;
    using CMainLobby::m_specialTournTypeTabs;
    using CMainLobby::m_stakesTabs;
    using CMainLobby::m_stFilterBackground;
    using CMainLobby::m_tableLabelImageCache;
    using CMainLobby::m_tableLabelStyle;
    using CMainLobby::m_tournamentLabelImageCache;
    using CMainLobby::m_tournamentLabelStyle;

    // Every control of the filter row and the five tab rows by a short name, in binding order.
    std::vector<std::pair<std::string, Poker::scl::IWindow*>> stretchControls()
    {
        std::vector<std::pair<std::string, Poker::scl::IWindow*>> all = {
            {"background", &m_stFilterBackground}, {"hidefull", &m_chkHideFull},
            {"hideempty", &m_chkHideEmpty},        {"showreg", &m_chkShowReg},
            {"hideplaymoney", &m_chkHidePlayMoney}, {"usefilter", &m_chkUseFilter},
            {"filter", &m_btnFilter},              {"namefilter", &m_edtNameFilter},
            {"createtable", &m_btnCreateTable},    {"mytournaments", &m_btnMyTournaments},
            {"support", &m_btnSupport}};
        // The tab rows in group order.
        const std::vector<std::pair<const char*, std::vector<Poker::scl::CWidgetButton*>>> rows = {
            {"pot", {&m_btnPotTypeFixed, &m_btnPotTypePotLimit, &m_btnPotTypeUnlimited, &m_btnPotTypeAll}},
            {"scheduled",
             {&m_btnScheduledTypeAll, &m_btnScheduledTypeRegular, &m_btnScheduledTypeFreeroll,
              &m_btnScheduledTypeSatellite, &m_btnScheduledTypeSpecial, &m_btnScheduledTypeSng,
              &m_btnScheduledCompleted, &m_btnScheduledRunning, &m_btnScheduledInADay, &m_btnScheduledInAHour,
              &m_btnScheduledLateReg, &m_btnScheduledTypeMultiFlightQualifying, &m_btnScheduledTypePrivate}},
            {"sng",
             {&m_btnSngTypeAll, &m_btnSngTypeSingleTable, &m_btnSngTypeMultipleTables, &m_btnSngTypeHeadsUp,
              &m_btnSngTypeSatellite, &m_btnSngTypeSpecial}},
            {"special", {&m_btnSpecialTournTypeAll, &m_btnSpecialTournTypeProDuel, &m_btnSpecialTournTypeZorvic}},
            {"stakes", {&m_btnStakesAll, &m_btnStakesHigh, &m_btnStakesMedium, &m_btnStakesLow, &m_btnStakesMicro}},
        };
        for (const auto& [row, buttons] : rows)
        {
            for (std::size_t i = 0; i < buttons.size(); ++i)
                all.emplace_back(std::string(row) + std::to_string(i), buttons[i]);
        }
        return all;
    }

    std::set<std::string> windowless()
    {
        std::set<std::string> names;
        for (const auto& [name, window] : stretchControls())
        {
            if (!window->isValid())
                names.insert(name);
        }
        return names;
    }

private:
    bool m_bare;
};

class MainLobbySetupTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_setup";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        useSkin(zad::test::testSkinContentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    // A lobby whose window exists but whose set-up has not run.
    static std::unique_ptr<ProbeLobby> bareLobby()
    {
        auto lobby = std::make_unique<ProbeLobby>(true);
        lobby->createTopLevel(nullptr);
        return lobby;
    }

    static void store(const char* key, const char* value)
    {
        Poker::cc::CSettings settings;
        if (value == nullptr)
            settings.remove(CStringUtf8(key));
        else
            settings.setString(CStringUtf8(key), CStringUtf8(value));
    }

private:
    int m_idiom = 0;
};

// The tables of cases below each build a lobby per case: each is shared out over
// kCaseParts tests, for CTest's parts.
constexpr std::size_t kCaseParts = 4;

class MainLobbySetupCasesTest : public MainLobbySetupTest, public testing::WithParamInterface<std::size_t>
{
};

// The skin lacks one node: what the set-up binds, skips, destroys, and whether it ends with the
// skin reader's error. A first run: no control had a window before.
TEST_P(MainLobbySetupCasesTest, ASkinLackingOneNodeBindsSkipsDestroysOrEndsTheSetUp)
{
    const std::set<std::string> sngAndLater = {"sng0",     "sng1",     "sng2",    "sng3",   "sng4",   "sng5",
                                               "special0", "special1", "special2", "stakes0", "stakes1", "stakes2",
                                               "stakes3",  "stakes4"};
    auto from = [&sngAndLater](std::set<std::string> names, const char* first) {
        bool on = false;
        for (const std::string& name : sngAndLater)
        {
            on = on || name == first;
            if (on)
                names.insert(name);
        }
        return names;
    };
    struct Case
    {
        const char* drop;
        bool ends;
        std::set<std::string> windowless;
        // Buttons in the pot, scheduled, Sit&Go and special groups afterwards.
        std::vector<int> groups;
    };
    const std::vector<int> full = {4, 13, 6, 3};
    const Case cases[] = {
        {nullptr, false, {}, full},
        {"/menubar", false, {}, full},
        {"/btn_take_seat", false, {}, full},
        {"/st-filter-background", false, {"background"}, full},
        {"/chkhidefull", false, {"hidefull"}, full},
        {"/chk-hide-empty", false, {"hideempty"}, full},
        {"/chkshowreg", false, {"showreg"}, full},
        {"/chkhideplaymoney", false, {"hideplaymoney"}, full},
        {"/chkusefilter", false, {"usefilter", "filter"}, full},
        {"/btn_filter", false, {"usefilter", "filter"}, full},
        {"/edt_name_filter", false, {"namefilter"}, full},
        {"/btn_create_table", false, {"createtable"}, full},
        {"/btn_my_tournaments", false, {"mytournaments"}, full},
        {"/btn_support", false, {"support"}, full},
        {"/pot_type_tabs", false, {"pot0", "pot1", "pot2", "pot3"}, {0, 13, 6, 3}},
        {"/pot_type_tabs/fixed", false, {"pot0"}, full},
        {"/pot_type_tabs/all", false, {"pot3"}, full},
        {"/scheduled_type_tabs", false,
         {"scheduled0", "scheduled1", "scheduled2", "scheduled3", "scheduled4", "scheduled5", "scheduled6",
          "scheduled7", "scheduled8", "scheduled9", "scheduled10", "scheduled11", "scheduled12"},
         {4, 0, 6, 3}},
        {"/scheduled_type_tabs/private", false, {"scheduled12"}, full},
        {"/scheduled_type_tabs/all", false, {"scheduled0"}, full},
        {"/sng_type_tabs", false, {"sng0", "sng1", "sng2", "sng3", "sng4", "sng5"}, {4, 13, 0, 3}},
        {"/sng_type_tabs/heads_up", true, from({}, "sng3"), {4, 13, 0, 0}},
        {"/sng_type_tabs/all", true, from({}, "sng0"), {4, 13, 0, 0}},
        {"/special_tourn_type_tabs", false, {"special0", "special1", "special2"}, {4, 13, 6, 0}},
        {"/special_tourn_type_tabs/pro_duel", true, from({}, "special1"), {4, 13, 6, 0}},
        {"/stakes_tabs/medium", false, {"stakes2", "stakes3", "stakes4"}, full},
        {"/stakes_tabs/all", false, {"stakes0", "stakes1", "stakes2", "stakes3", "stakes4"}, full},
        {"/stakes_tabs", false, {"stakes0", "stakes1", "stakes2", "stakes3", "stakes4"}, full},
    };
    for (std::size_t i = GetParam(); i < std::size(cases); i += kCaseParts)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.drop == nullptr ? "the whole skin" : c.drop);
        zad::test::TestSkinCopy copy;
        if (c.drop != nullptr)
            zad::test::dropSkinNode(copy, kRes, std::string("/mainlobby") + c.drop);
        useSkin(copy.contentPath());
        auto lobby = bareLobby();
        bool ended = false;
        try
        {
            lobby->setupControls();
        }
        catch (const zad::base::xml::EXmlException&)
        {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(lobby->windowless(), c.windowless);
        EXPECT_EQ((std::vector<int>{lobby->m_potTypeTabs.count(), lobby->m_scheduledTypeTabs.count(),
                                    lobby->m_sngTypeTabs.count(), lobby->m_specialTournTypeTabs.count()}),
                  c.groups);
        // The stakes group is filled by a later stretch, and only when all five tabs are bound.
        const bool stakesBound = c.drop == nullptr || std::string(c.drop).rfind("/stakes_tabs", 0) != 0;
        EXPECT_EQ(lobby->m_stakesTabs.isEmpty(), c.ends || !stakesBound);
        EXPECT_EQ(lobby->m_hasTakeSeatButton, c.drop == nullptr || std::string(c.drop) != "/btn_take_seat");
        ASSERT_NE(lobby->m_menuBar.widget(), nullptr);
        const bool menuStyled = c.drop == nullptr || std::string(c.drop) != "/menubar";
        EXPECT_EQ(lobby->m_menuBar.widget()->styleSheet(),
                  menuStyled ? QStringLiteral("QMenuBar { color: #E0E8F0; }") : QString());
        lobby.reset();
        useSkin(zad::test::testSkinContentPath());
    }
}

// Ids, texts, tool tips and the hidden controls, as the handlers and the player meet them after
// the first set-up, which restores the first tab of the top row.
TEST_F(MainLobbySetupTest, ControlsCarryTheirIdsTextsToolTipsAndStartHiddenWhereTheyShould)
{
    store("Lobby/PotType", nullptr);
    auto lobby = bareLobby();
    lobby->setupControls();
    struct Row
    {
        Poker::scl::IWindow* window;
        int id;
        const char* text;
        bool hidden;
    };
    const Row rows[] = {
        {&lobby->m_stFilterBackground, -1, "", false},
        // The restored first tab (cash) shows its boxes.
        {&lobby->m_chkHideFull, 10820, "Hide full", false},
        {&lobby->m_chkHideEmpty, 10821, "Hide empty", false},
        {&lobby->m_chkShowReg, 10822, "Registering", true},
        {&lobby->m_chkHidePlayMoney, 10986, "No play money", true},
        {&lobby->m_chkUseFilter, 10948, "Use filter", false},
        {&lobby->m_btnFilter, 10949, "Filter", false},
        {&lobby->m_edtNameFilter, 10982, "", true},
        {&lobby->m_btnCreateTable, 10983, "New table", false},
        {&lobby->m_btnMyTournaments, 40148, "My events", true},
        {&lobby->m_btnSupport, 40155, "Help desk", false},
        {&lobby->m_btnPotTypeFixed, 10929, "Fixed", false},
        {&lobby->m_btnPotTypePotLimit, 10930, "Pot", false},
        {&lobby->m_btnPotTypeUnlimited, 10931, "No limit", false},
        {&lobby->m_btnPotTypeAll, 10932, "Any limit", false},
        // The scheduled row is not the cash tab's.
        {&lobby->m_btnScheduledTypeAll, 10067, "All", true},
        {&lobby->m_btnScheduledTypePrivate, 10079, "Private", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(row.window->isValid());
        EXPECT_EQ(row.window->controlId(), row.id);
        EXPECT_EQ(str(row.window->text()), row.text);
        EXPECT_EQ(row.window->isHidden(), row.hidden);
    }
    // Every tab of the five rows: its id and a text of the skin's strings, never a raw key.
    const std::vector<int> ids = {10929, 10930, 10931, 10932, 10067, 10068, 10069, 10070, 10071, 10072, 10073,
                                  10074, 10075, 10076, 10077, 10078, 10079, 10972, 10973, 10974, 10975, 10976,
                                  10977, 10978, 10979, 10980, 10958, 10959, 10960, 10961, 10962};
    std::vector<int> seen;
    for (const auto& [name, window] : lobby->stretchControls())
    {
        if (name.rfind("pot", 0) == 0 || name.rfind("scheduled", 0) == 0 || name.rfind("sng", 0) == 0 ||
            name.rfind("special", 0) == 0 || name.rfind("stakes", 0) == 0)
        {
            seen.push_back(window->controlId());
            const std::string text = str(window->text());
            EXPECT_FALSE(text.empty()) << name;
            EXPECT_EQ(text.find("dlg."), std::string::npos) << name;
        }
    }
    EXPECT_EQ(seen, ids);
    // The control wraps a tool tip in its colour.
    EXPECT_NE(str(lobby->m_chkUseFilter.toolTip()).find(">Show only what the filter lets through<"), std::string::npos);
    EXPECT_NE(str(lobby->m_btnFilter.toolTip()).find(">Choose what the lists show<"), std::string::npos);
    EXPECT_EQ(str(lobby->m_btnCreateTable.toolTip()), "");

    // The name filter: its hint, no text of its own, thirty characters at most.
    auto* edit = qobject_cast<QLineEdit*>(widgetOf(lobby->m_edtNameFilter));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Find a tournament"));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(lobby->m_edtNameFilter.maxLength(), 30);
    edit->setText(QString(40, QChar('n')));
    EXPECT_EQ(edit->text().size(), 30);
    EXPECT_EQ(str(lobby->m_edtNameFilter.tag()), "");
}

TEST_F(MainLobbySetupTest, TheNameFilterTakesItsAutoAdjustTagAndTheMyTournamentsButtonStaysHidden)
{
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/edt_name_filter", "auto-adjust", "TH");
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/btn_my_tournaments", "visible", "true");
    useSkin(copy.contentPath());
    auto lobby = bareLobby();
    lobby->setupControls();
    EXPECT_EQ(str(lobby->m_edtNameFilter.tag()), "TH");
    EXPECT_TRUE(lobby->m_btnMyTournaments.isHidden());
}

// The remembered tab of each row: a saved control id selects its tab; anything else selects none.
TEST_P(MainLobbySetupCasesTest, ASavedTabIdSelectsItsTabAndAnythingElseSelectsNone)
{
    struct Case
    {
        const char* key;
        const char* value;
        const char* drop;
        int potIndex;
        int scheduledIndex;
        int sngIndex;
        int specialIndex;
    };
    const Case cases[] = {
        {"Lobby/PotType", "10930", nullptr, 1, -1, -1, -1},
        {"Lobby/PotType", "10932", nullptr, 3, -1, -1, -1},
        {"Lobby/PotType", "10067", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", "0", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", "-10930", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", "x", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", "10930x", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", "99999999999", nullptr, -1, -1, -1, -1},
        {"Lobby/PotType", nullptr, nullptr, -1, -1, -1, -1},
        // The fixed tab keeps index 0 without a window; its id then selects nothing.
        {"Lobby/PotType", "10930", "/pot_type_tabs/fixed", 1, -1, -1, -1},
        {"Lobby/PotType", "10929", "/pot_type_tabs/fixed", -1, -1, -1, -1},
        {"Lobby/ScheduledType", "10079", nullptr, -1, 12, -1, -1},
        {"Lobby/ScheduledType", "10078", nullptr, -1, 11, -1, -1},
        {"Lobby/ScheduledType", "10931", nullptr, -1, -1, -1, -1},
        {"Lobby/SnGType", "10975", nullptr, -1, -1, 3, -1},
        {"Lobby/SpecialTournType", "10980", nullptr, -1, -1, -1, 2},
        {"Lobby/SpecialTournType", "10975", nullptr, -1, -1, -1, -1},
    };
    for (std::size_t i = GetParam(); i < std::size(cases); i += kCaseParts)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.key) + " " + (c.value == nullptr ? "absent" : c.value) + " " +
                     (c.drop == nullptr ? "" : c.drop));
        for (const char* key : {"Lobby/PotType", "Lobby/ScheduledType", "Lobby/SnGType", "Lobby/SpecialTournType"})
            store(key, nullptr);
        store(c.key, c.value);
        zad::test::TestSkinCopy copy;
        if (c.drop != nullptr)
            zad::test::dropSkinNode(copy, kRes, std::string("/mainlobby") + c.drop);
        useSkin(copy.contentPath());
        auto lobby = bareLobby();
        lobby->setupControls();
        EXPECT_EQ(lobby->m_potTypeTabs.selectedIndex(), c.potIndex);
        EXPECT_EQ(lobby->m_scheduledTypeTabs.selectedIndex(), c.scheduledIndex);
        EXPECT_EQ(lobby->m_sngTypeTabs.selectedIndex(), c.sngIndex);
        EXPECT_EQ(lobby->m_specialTournTypeTabs.selectedIndex(), c.specialIndex);
        EXPECT_EQ(lobby->m_potTypeTabs.buttonAt(0),
                  static_cast<Poker::scl::IButton*>(&lobby->m_btnPotTypeFixed));
        lobby.reset();
        useSkin(zad::test::testSkinContentPath());
    }
}

INSTANTIATE_TEST_SUITE_P(Part, MainLobbySetupCasesTest, testing::Range<std::size_t>(0, kCaseParts));

// A run after a skin reload: the layout and its groups, the tab items and the label caches start
// again; the tab groups keep their buttons and selection and their keys are not read again.
TEST_F(MainLobbySetupTest, ARepeatedRunStartsTheLayoutAgainAndKeepsTheTabGroups)
{
    store("Lobby/PotType", "10930");
    store("Lobby/ScheduledType", "10072");
    auto lobby = bareLobby();

    // A first run with an empty layout clears nothing.
    lobby->m_gameTypeItems.push_back(std::make_unique<Poker::forms::CGameTypeTabItem>());
    lobby->m_grpPromoBanner = 7;
    lobby->m_tableLabelImageCache.emplace(CStringUtf8("a"), Poker::scl::CImage());
    lobby->m_tableLabelStyle.baseColor = 1;
    lobby->setupControls();
    // The tab bar's 27 items join the one that was there.
    EXPECT_EQ(lobby->m_gameTypeItems.size(), 28u);
    EXPECT_NE(lobby->m_grpPromoBanner, 0);
    EXPECT_TRUE(lobby->m_tableLabelImageCache.empty());
    // The style is read again from the skin's "#10C020".
    EXPECT_EQ(lobby->m_tableLabelStyle.baseColor, 0xFF20C010u);
    ASSERT_EQ(lobby->m_potTypeTabs.selectedIndex(), 1);
    ASSERT_EQ(lobby->m_scheduledTypeTabs.selectedIndex(), 5);

    // What the stretches of a first run leave behind.
    lobby->m_layout.clear();
    lobby->m_gameTypeItems.clear();
    Poker::gui::CVLayoutGroupSpec spec;
    spec.items.emplace_back(&lobby->m_btnPotTypeFixed, false, true);
    lobby->m_grpPotTypeTabs = lobby->m_layout.addGroup(spec);
    lobby->m_grpFilterRow = lobby->m_layout.addGroup(Poker::gui::CVLayoutGroupSpec());
    lobby->m_layoutGroupIds = {lobby->m_grpPotTypeTabs, lobby->m_grpFilterRow};
    const std::int32_t potRow = lobby->m_grpPotTypeTabs;
    for (int i = 0; i < 3; ++i)
        lobby->m_gameTypeItems.push_back(std::make_unique<Poker::forms::CGameTypeTabItem>());
    lobby->m_gameTypeItems[1]->parentItem = lobby->m_gameTypeItems[0].get();
    lobby->m_tableLabelImageCache.emplace(CStringUtf8("b"), Poker::scl::CImage());
    lobby->m_tournamentLabelImageCache.emplace(CStringUtf8("c"), Poker::scl::CImage());
    lobby->m_tournamentLabelStyle.baseColor = 2;
    // The player picks other tabs; the keys change behind the lobby's back.
    lobby->m_potTypeTabs.selectAt(3);
    store("Lobby/PotType", "10929");
    store("Lobby/ScheduledType", "10079");

    // The reload's skin lacks a few nodes.
    zad::test::TestSkinCopy copy;
    for (const char* node : {"/chkshowreg", "/st-filter-background", "/edt_name_filter", "/scheduled_type_tabs/sng"})
        zad::test::dropSkinNode(copy, kRes, std::string("/mainlobby") + node);
    useSkin(copy.contentPath());
    lobby->setupControls();

    // The rows and items are made anew, none of the earlier ones kept.
    const std::int32_t earlierPotRow = potRow;
    EXPECT_EQ(lobby->m_layout.groups().size(), lobby->m_layoutGroupIds.size());
    EXPECT_EQ(lobby->m_gameTypeItems.size(), 27u);
    EXPECT_GT(lobby->m_grpPotTypeTabs, earlierPotRow);
    EXPECT_GT(lobby->m_grpFilterRow, earlierPotRow);
    EXPECT_GT(lobby->m_grpPromoBanner, earlierPotRow);
    EXPECT_TRUE(lobby->m_tableLabelImageCache.empty());
    EXPECT_TRUE(lobby->m_tournamentLabelImageCache.empty());
    EXPECT_EQ(lobby->m_tournamentLabelStyle.baseColor, 0xFFF03020u);
    EXPECT_EQ(lobby->m_potTypeTabs.count(), 4);
    EXPECT_EQ(lobby->m_potTypeTabs.selectedIndex(), 3);
    EXPECT_EQ(lobby->m_scheduledTypeTabs.count(), 13);
    // The selected Sit&Go tab lost its window with its node: the group keeps it, unselectable.
    EXPECT_FALSE(lobby->m_btnScheduledTypeSng.isValid());
    EXPECT_EQ(lobby->m_scheduledTypeTabs.selectedIndex(), -1);
    // A check box whose node went keeps its window; so does the background; the edit loses its.
    EXPECT_TRUE(lobby->m_chkShowReg.isValid());
    EXPECT_TRUE(lobby->m_stFilterBackground.isValid());
    EXPECT_FALSE(lobby->m_edtNameFilter.isValid());

    // Back to the full skin: the Sit&Go tab comes back with its caption, the groups stay as they
    // are.
    useSkin(zad::test::testSkinContentPath());
    lobby->setupControls();
    const Poker::scl::CWidgetButton* sng = &lobby->m_btnScheduledTypeSng;
    EXPECT_TRUE(sng->isValid());
    EXPECT_EQ(str(sng->text()), "SnG");
    EXPECT_EQ(lobby->m_scheduledTypeTabs.count(), 13);
    EXPECT_EQ(lobby->m_potTypeTabs.count(), 4);
    EXPECT_TRUE(lobby->m_edtNameFilter.isValid());
}

TEST_F(MainLobbySetupTest, ALobbyColourIsReadOnlyFromANonEmptyAttributeOfAnExistingNode)
{
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/st-filter-background", "base-color", "#102030");
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/st-filter-background", "empty-color", "");
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/st-filter-background", "odd-color", "blue");
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/st-filter-background", "alpha-color", "#80102030");
    useSkin(copy.contentPath());
    auto lobby = bareLobby();
    struct Case
    {
        const char* path;
        const char* attribute;
        bool answer;
        std::uint32_t colour;
    };
    const std::uint32_t untouched = 0x12345678u;
    const Case cases[] = {
        {"st-filter-background", "base-color", true, 0xFF302010u},
        {"st-filter-background", "alpha-color", true, 0x80302010u},
        {"st-filter-background", "empty-color", false, untouched},
        {"st-filter-background", "odd-color", true, 0u},
        {"st-filter-background", "no-color", false, untouched},
        {"no-such-label/img", "base-color", false, untouched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + c.attribute);
        std::uint32_t colour = untouched;
        EXPECT_EQ(lobby->readLobbyColor(CStringUtf8(c.path), CStringUtf8(c.attribute), colour), c.answer);
        EXPECT_EQ(colour, c.colour);
    }
}

TEST_F(MainLobbySetupTest, TheControlColumnStopsTheLastSectionStretchingOnlyWhenItIsLast)
{
    auto lobby = bareLobby();
    struct Case
    {
        std::vector<const char*> columns;
        bool actionRuns;
        bool stretchesAfter;
    };
    const Case cases[] = {
        {{"name", "stakes", "control"}, true, false},
        {{"control"}, true, false},
        {{"control", "name"}, true, true},
        {{"name", "control", "stakes"}, true, true},
        {{"name", "stakes"}, false, true},
        {{}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.columns.size());
        Poker::scl::CGrid grid(nullptr);
        grid.create(&*lobby, Poker::scl::CPosition(10, 200, 300, 200), Poker::scl::CFontDescription(),
                    Poker::scl::CFontDescription(), 0, -1);
        for (const char* name : c.columns)
            grid.addColumn(CStringUtf8(name), CStringUtf8(name), 60, 0, 0, 0, false);
        ASSERT_NE(grid.headerView(), nullptr);
        grid.headerView()->setStretchLastSection(true);
        int runs = 0;
        lobby->setupControlColumn(grid, [&runs, &grid](Poker::scl::CGrid& given) {
            EXPECT_EQ(&given, &grid);
            ++runs;
        });
        EXPECT_EQ(runs, c.actionRuns ? 1 : 0);
        EXPECT_EQ(grid.headerView()->stretchLastSection(), c.stretchesAfter);
        grid.destroyWindow();
    }
}

TEST_F(MainLobbySetupTest, ARemovableTabAndAFixedEntryFollowTheTabsWindow)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/scheduled_type_tabs/private");
    useSkin(copy.contentPath());
    auto lobby = bareLobby();
    Poker::gui::CVLayoutItems entries;

    lobby->bindRemovableTab(10079, CStringUtf8("/scheduled_type_tabs/private"),
                            "dlg.mainlobby.btn-scheduled-type-private", lobby->m_btnScheduledTypePrivate);
    EXPECT_FALSE(lobby->m_btnScheduledTypePrivate.isValid());
    ProbeLobby::appendFixedEntry(entries, lobby->m_btnScheduledTypePrivate);
    EXPECT_TRUE(entries.empty());

    // A key the strings lack shows itself.
    lobby->bindRemovableTab(10067, CStringUtf8("/scheduled_type_tabs/all"), "dlg.mainlobby.no-such-key",
                            lobby->m_btnScheduledTypeAll);
    ASSERT_TRUE(lobby->m_btnScheduledTypeAll.isValid());
    EXPECT_EQ(lobby->m_btnScheduledTypeAll.controlId(), 10067);
    EXPECT_EQ(str(lobby->m_btnScheduledTypeAll.text()), "dlg.mainlobby.no-such-key");
    ProbeLobby::appendFixedEntry(entries, lobby->m_btnScheduledTypeAll);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].window, static_cast<Poker::scl::IWindow*>(&lobby->m_btnScheduledTypeAll));
    EXPECT_FALSE(entries[0].stretch);
    EXPECT_TRUE(entries[0].movable);
    EXPECT_EQ(entries[0].rect.x, 10);
    EXPECT_EQ(entries[0].rect.y, 80);
    EXPECT_EQ(entries[0].rect.width, 58);

    // The node is back: the tab gets its window and caption again.
    useSkin(zad::test::testSkinContentPath());
    lobby->bindRemovableTab(10079, CStringUtf8("/scheduled_type_tabs/private"),
                            "dlg.mainlobby.btn-scheduled-type-private", lobby->m_btnScheduledTypePrivate);
    ASSERT_TRUE(lobby->m_btnScheduledTypePrivate.isValid());
    EXPECT_EQ(str(lobby->m_btnScheduledTypePrivate.text()), "Private");
    // And loses it when the node goes again.
    useSkin(copy.contentPath());
    lobby->bindRemovableTab(10079, CStringUtf8("/scheduled_type_tabs/private"),
                            "dlg.mainlobby.btn-scheduled-type-private", lobby->m_btnScheduledTypePrivate);
    EXPECT_FALSE(lobby->m_btnScheduledTypePrivate.isValid());
}

// The lobby as the player sees it after a set-up that restores the pot-limit tab: that tab in its
// selected look, the other three in their normal look; the filter row's boxes where the skin puts
// them.
TEST_F(MainLobbySetupTest, TheRestoredPotLimitTabShowsSelectedAndTheFilterRowSitsWhereTheSkinSays)
{
    store("Lobby/PotType", "10930");
    ProbeLobby lobby(false);
    lobby.createTopLevel(nullptr);
    ASSERT_TRUE(lobby.isValid());
    lobby.setVisible(true);
    QCoreApplication::processEvents();
    QWidget* form = widgetOf(lobby);
    ASSERT_NE(form, nullptr);
    const QImage picture = form->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_setup.png");
    // The menu bar above the controls moves them down by its height.
    const QMenuBar* menuBar = form->findChild<QMenuBar*>();
    const int top = menuBar != nullptr && menuBar->isVisible() ? menuBar->frameGeometry().height() : 0;
    auto at = [&picture, top](int x, int y) { return picture.pixelColor(x, y + top).rgb() & 0xFFFFFFu; };

    // The strip's rows: normal #506070, selected #E0A020, hover #7080A0. Probed near the top
    // left corner of each tab, clear of its caption.
    const struct
    {
        int x;
        QRgb colour;
    } tabs[] = {{10, 0x506070u}, {100, 0xE0A020u}, {190, 0x506070u}, {280, 0x506070u}};
    for (const auto& tab : tabs)
    {
        EXPECT_EQ(at(tab.x + 3, 53), tab.colour) << tab.x;
        EXPECT_EQ(at(tab.x + 82, 70), tab.colour) << tab.x;
    }
    EXPECT_EQ(at(98, 60), 0x1E3A2Cu) << "the background between the tabs";
    // The start-up gives the scheduled and Sit&Go rows their "all" tabs (leftmost here): they
    // leave their normal look.
    EXPECT_NE(at(13, 83), 0x405060u);
    EXPECT_NE(at(13, 113), 0x503060u);

    // The filter row: its background, the shown use-filter box's unchecked picture, the filter
    // button. The restored game-type tab laid the rows out, so the row lies under the shown tab
    // rows, `down` below the skin's place; the boxes outside the row stay at their skin places.
    QWidget* background = widgetOf(lobby.m_stFilterBackground);
    ASSERT_NE(background, nullptr);
    const int down = background->geometry().top() - top - 10;
    EXPECT_GT(down, 0);
    // The cash tables' bar covers the row's left end.
    EXPECT_EQ(at(300, 12 + down), 0x2A4A6Au);
    EXPECT_EQ(at(380 + 60, 12 + down), 0x2A4A6Au) << "the boxes outside the row leave the background";
    // No filter criterion is set: the caption pass shows the use-filter box in its disabled look.
    EXPECT_FALSE(lobby.m_chkUseFilter.isEnabled());
    EXPECT_EQ(at(502, 19 + down), 0x7E8D9Bu);
    EXPECT_EQ(at(623, 15 + down), 0x604080u);
    const struct
    {
        Poker::scl::IWindow* box;
        QRect rect;
    } boxes[] = {{&lobby.m_chkHideFull, QRect(20, 17, 110, 16)},
                 {&lobby.m_chkHideEmpty, QRect(140, 17, 110, 16)},
                 {&lobby.m_chkShowReg, QRect(260, 17, 110, 16)},
                 {&lobby.m_chkHidePlayMoney, QRect(380, 17, 110, 16)},
                 {&lobby.m_chkUseFilter, QRect(500, 17 + down, 110, 16)}};
    for (const auto& box : boxes)
    {
        QWidget* widget = widgetOf(*box.box);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), box.rect.translated(0, top));
    }
    lobby.close(-1);
    QCoreApplication::processEvents();
}

}  // namespace

}  // namespace zad_main_lobby_setup_test
