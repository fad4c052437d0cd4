#include "lobby/main_lobby.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QWidget>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/filters/filter_panel.h"
#include "lobby/filters/sit_and_go_tournaments_filter_panel.h"
#include "lobby/filters/tables_filter_combined_panel.h"
#include "lobby/filters/tables_filter_panel.h"
#include "lobby/filters/tournaments_filter_combined_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/form.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_lists_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::gui::IPokerPanel;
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

// Replaces one text in a file of a skin copy; throws when the text is not there, so that a test
// never runs against the unchanged skin.
void editSkinText(const zad::test::TestSkinCopy& copy, const std::string& from, const std::string& to)
{
    QFile file(QString::fromStdString(copy.contentPath() + kRes));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no res.xml");
    std::string text = file.readAll().toStdString();
    file.close();
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("not in the skin: " + from);
    text.replace(at, from.size(), to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("res.xml not writable");
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A panel some later part of the client would build: it keeps its node and id, counts its
// deletions and the closings of its form, and may throw when it is placed.
class StandInPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    struct Counts
    {
        int deleted = 0;
        int closed = 0;
    };

    // The counts outlive the panel: a panel left to the framework may go after its test.
    StandInPanel(Poker::gui::CPokerDialogsHolder* holder, std::string node, std::shared_ptr<Counts> counts,
                 std::string id = {})
        : CWidgetPokerPanel(nullptr, nullptr, holder, true),
          m_node(std::move(node)),
          m_id(std::move(id)),
          m_counts(std::move(counts))
    {
    }
    ~StandInPanel() override { ++m_counts->deleted; }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return CStringUtf8((m_node + m_id).c_str()); }
    void setNode(std::string node) { m_node = std::move(node); }
    // A bar whose foldable section the test folds without animating it.
    bool isSectionExpanded() const override { return !folded && CWidgetPokerPanel::isSectionExpanded(); }
    void onClose(std::int32_t result) override
    {
        ++m_counts->closed;
        lastResult = result;
        CWidgetPokerPanel::onClose(result);
    }
    void onPlaced() override
    {
        if (throwOnPlace)
            throw std::runtime_error("the panel could not be placed");
    }

    bool throwOnPlace = false;
    bool folded = false;
    std::int32_t lastResult = 0;

private:
    std::string m_node;
    std::string m_id;
    std::shared_ptr<Counts> m_counts;
};

// The lobby with its members in view; its window comes without the dialog's own build, so that
// a test runs the set-up itself. It counts the selection reports its lists make.
class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby() : CMainLobby(nullptr, nullptr) {}

    void initDialog() override {}
    // The bars and lists here are placed and probed in the skin's coordinates: no menu bar
    // moves the controls down.
    void installMenuBar() override {}
    void onLayoutDone(Poker::gui::CVLayout& layout, std::int32_t shift) override
    {
        ++layoutPasses;
        CMainLobby::onLayoutDone(layout, shift);
    }
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override
    {
        selections.push_back({&grid, newRow, oldRow});
    }

    struct Selection
    {
        Poker::scl::CGrid* grid;
        std::int32_t row;
        std::int32_t previous;
    };
    std::vector<Selection> selections;
    int layoutPasses = 0;

    using CMainLobby::createFilterPanels;
    using CMainLobby::destroyTableRowPanels;
    using CMainLobby::destroyTournamentRowPanels;
    using CMainLobby::makeCashierButtonPanel;
    using CMainLobby::makeCustomTextMessagePanel;
    using CMainLobby::makeGameTypeBannerPanel;
    using CMainLobby::makeInfoButtonPanel;
    using CMainLobby::makeJackpotContainerPanel;
    using CMainLobby::makeLanguageButtonPanel;
    using CMainLobby::makeMoreMenuPanel;
    using CMainLobby::makeTablePreviewContainer;
    using CMainLobby::makeTableRowPanel;
    using CMainLobby::makeTournamentRowPanel;
    using CMainLobby::makeWalletPanel;
    using CMainLobby::onFilterPanelSizeChanged;
    using CMainLobby::placeSidePanel;
    using CMainLobby::rebuildFilterPanel;
    using CMainLobby::dropFilterPanel;
    using CMainLobby::showFilterPanelForMode;
    using CMainLobby::computeLobbyMode;
    using CMainLobby::shiftTaggedControl;
    using CMainLobby::showFilterPanel;

    using CMainLobby::m_edtNameFilter;
    using CMainLobby::m_filterPanels;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridChineseTables;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridLuckyHand;
    using CMainLobby::m_gridMixedTables;
    using CMainLobby::m_gridMyTournaments;
    using CMainLobby::m_gridOpenFaceTables;
    using CMainLobby::m_gridRummyTables;
    using CMainLobby::m_gridSitAndGo;
    using CMainLobby::m_gridSpinAndGo;
    using CMainLobby::m_gridTableInfo;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_grpFilterRow;
    using CMainLobby::m_grpGameTablesList;
    using CMainLobby::m_layout;
    using CMainLobby::m_stFilterBackground;
    using CMainLobby::m_tableLabelStyle;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tablePreviewContainer;
    using CMainLobby::m_tableRowPanels;
    using CMainLobby::m_tablesListBuiltInPanel;
    using CMainLobby::m_tournamentLabelStyle;
    using CMainLobby::m_tournamentList;
    using CMainLobby::m_tournamentRowPanels;
    using CMainLobby::m_tournamentsListBuiltInPanel;
    using CMainLobby::m_walletPanel;

    Poker::scl::IWindow* form() { return this; }
};

// What the makers were asked, and the row selections they were handed.
struct Made
{
    std::vector<std::string> calls;
    std::shared_ptr<StandInPanel::Counts> counts = std::make_shared<StandInPanel::Counts>();
    std::vector<CLobbyPanelFactories::RowSelect> tableRowSelects;
    std::vector<CLobbyPanelFactories::RowSelect> tournamentRowSelects;
    std::vector<Poker::gui::CPokerDialogsHolder*> holders;
};

CLobbyPanelFactories standIns(Made& made)
{
    CLobbyPanelFactories f;
    auto panel = [&made](const std::string& call, const std::string& node,
                         Poker::gui::CPokerDialogsHolder* holder,
                         const std::string& id = {}) -> CLobbyPanelFactories::Panel
    {
        made.calls.push_back(call);
        made.holders.push_back(holder);
        return std::make_unique<StandInPanel>(holder, node, made.counts, id);
    };
    f.cashierButton = [panel](auto, auto)
    { return panel("cashier", "/mainlobby/cashier_button_panel", nullptr); };
    f.languageButton = [panel](Poker::scl::WindowKind kind, auto, auto, const CStringUtf8& node)
    { return panel("language " + std::to_string(kind) + " " + str(node), str(node), nullptr); };
    f.infoButton = [panel](Poker::scl::WindowKind kind, auto, auto, const CStringUtf8& node)
    { return panel("info " + std::to_string(kind) + " " + str(node), str(node), nullptr); };
    f.moreMenu = [panel](auto, auto, Poker::gui::CPokerDialogsHolder* owner,
                         Poker::scl::IMenuEvents* receiver, const CStringUtf8& text)
    {
        return panel(
            std::string("more ") + (receiver != nullptr ? "receiver" : "none") + " [" + str(text) + "]",
            "/mainlobby/more_menu_panel", owner);
    };
    f.wallet = [panel](Poker::scl::WindowKind kind, auto, auto, Poker::gui::CPokerDialogsHolder* owner,
                       const CStringUtf8& text)
    {
        return panel("wallet " + std::to_string(kind) + " [" + str(text) + "]", "/mainlobby/wallet_panel",
                     owner);
    };
    f.gameTypeBanner = [panel](auto, auto, const CStringUtf8& node)
    { return panel("banner " + str(node), str(node), nullptr); };
    f.tablePreviewContainer = [panel](Poker::scl::WindowKind kind, auto, auto, const CStringUtf8& node)
    { return panel("preview " + std::to_string(kind) + " " + str(node), str(node), nullptr); };
    f.tablesListRow = [panel, &made](auto, auto, Poker::gui::CPokerDialogsHolder* owner,
                                     const CStringUtf8& node, std::uint32_t tableId,
                                     CLobbyPanelFactories::RowSelect onRowSelect)
    {
        made.tableRowSelects.push_back(std::move(onRowSelect));
        return panel("table row " + str(node) + " " + std::to_string(tableId), str(node), owner,
                     std::to_string(tableId));
    };
    f.tournamentsListRow = [panel, &made](Poker::scl::WindowKind kind, auto, auto,
                                          Poker::gui::CPokerDialogsHolder* owner, const CStringUtf8& node,
                                          std::uint32_t id, CLobbyPanelFactories::RowSelect onRowSelect)
    {
        made.tournamentRowSelects.push_back(std::move(onRowSelect));
        return panel("tournament row " + std::to_string(kind) + " " + str(node) + " " + std::to_string(id),
                     str(node), owner, std::to_string(id));
    };
    return f;
}

class MainLobbyListsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_lists";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((content + "skins/client/base").c_str()));
    }

    static std::unique_ptr<ProbeLobby> bareLobby()
    {
        auto lobby = std::make_unique<ProbeLobby>();
        lobby->createTopLevel(nullptr);
        return lobby;
    }

    // Tables (or tournaments) with these ids, shown in this order.
    static void listTables(ProbeLobby& lobby, const std::vector<std::uint32_t>& ids)
    {
        lobby.m_tableList.clear();
        for (std::uint32_t id : ids)
        {
            Poker::CTableInfo table;
            table.m_id = id;
            lobby.m_tableList.records().push_back(table);
            lobby.m_tableList.view().push_back(static_cast<std::uint32_t>(lobby.m_tableList.view().size()));
        }
    }
    static void listTournaments(ProbeLobby& lobby, const std::vector<std::uint32_t>& ids)
    {
        lobby.m_tournamentList.clear();
        for (std::uint32_t id : ids)
        {
            Poker::CTournamentInfo tournament;
            tournament.m_id = id;
            lobby.m_tournamentList.records().push_back(tournament);
            lobby.m_tournamentList.view().push_back(
                static_cast<std::uint32_t>(lobby.m_tournamentList.view().size()));
        }
    }

    // A stand-in panel made through the framework inside the lobby, from its node.
    static StandInPanel* placedPanel(ProbeLobby& lobby, const std::string& node,
                                     const std::shared_ptr<StandInPanel::Counts>& counts,
                                     Poker::gui::CPokerDialogsHolder* holder = nullptr,
                                     const std::string& id = {})
    {
        IPokerPanel* panel = lobby.createPanel(
            lobby.form(),
            [&] { return static_cast<IPokerPanel*>(new StandInPanel(holder, node, counts, id)); }, false,
            false);
        return dynamic_cast<StandInPanel*>(panel);
    }

private:
    int m_idiom = 0;
};

std::vector<std::string> captions(const Poker::scl::CGrid& grid)
{
    std::vector<std::string> texts;
    for (const Poker::scl::CGridColumn& column : grid.columns()) texts.push_back(str(column.caption));
    return texts;
}

// Every list with its id, whether it is hidden after the first set-up and the captions of its
// columns; the lists that share another list's captions take them, and a caption the strings
// lack shows its key. The set-up ends on the first tab of the top row (all cash games), which
// shows the all-tables list alone of those the layout moves.
TEST_F(MainLobbyListsTest, TheTwelveListsBindWithTheirIdsFlagsAndHeaderCaptions)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    const struct
    {
        Poker::scl::CGrid* grid;
        int id;
        bool hidden;
        std::vector<std::string> captions;
    } rows[] = {
        {&lobby->m_gridGameTables, 10933, true, {"Table", "Stakes", "Seated", "Play"}},
        {&lobby->m_gridChineseTables, 10934, true, {"Chinese table", "Points", "Sit"}},
        {&lobby->m_gridOpenFaceTables, 10935, true, {"Chinese table", "Points"}},
        {&lobby->m_gridTableInfo, 10936, true, {"Player", "", "Cash"}},
        {&lobby->m_gridAllTables, 10989, false, {"Table", "Stakes", "", "", "Play"}},
        {&lobby->m_gridMixedTables, 10990, true, {"Table", "Stakes"}},
        {&lobby->m_gridRummyTables, 10992, true, {"Rummy table", "Per point"}},
        {&lobby->m_gridTournaments, 10937, true, {"Event", "Starts", "Join"}},
        {&lobby->m_gridSitAndGo, 10939, true, {"Join", "Sit and go", "Buy-in"}},
        {&lobby->m_gridLuckyHand, 10995, true, {"Lucky hand", "dlg.mainlobby.luckyhand-grid.hdr.prize"}},
        {&lobby->m_gridSpinAndGo, 10940, true, {"Spin", "Stake"}},
        {&lobby->m_gridMyTournaments, 10954, true, {"Event", "Starts"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(row.grid->isValid());
        EXPECT_EQ(row.grid->controlId(), row.id);
        EXPECT_EQ(row.grid->isHidden(), row.hidden);
        EXPECT_EQ(captions(*row.grid), row.captions);
    }
    // The table information list follows the layout as its node says.
    EXPECT_EQ(str(lobby->m_gridTableInfo.tag()), "TH");
    // A "control" column at the end keeps its width; one at the front leaves the stretch alone.
    EXPECT_FALSE(lobby->m_gridGameTables.headerView()->stretchLastSection());
    EXPECT_FALSE(lobby->m_gridTournaments.headerView()->stretchLastSection());
    EXPECT_EQ(lobby->m_gridSitAndGo.headerView()->stretchLastSection(),
              lobby->m_gridMixedTables.headerView()->stretchLastSection());
}

// A skin without one list's node: the plain lists end the set-up, the optional ones lose their
// window, the rummy list keeps what it had (none on a first run). Each case builds lobbies on two
// skins: the cases are shared out over kLackingListParts tests, for CTest's parts.
constexpr std::size_t kLackingListParts = 4;

class MainLobbyListsLackingTest : public MainLobbyListsTest, public testing::WithParamInterface<std::size_t>
{
};

TEST_P(MainLobbyListsLackingTest, ASkinLackingAListEndsTheSetUpOrLeavesThatListAsItsBindingSays)
{
    const struct
    {
        const char* drop;
        bool ends;
        bool windowFirst;   // after a first run on the lacking skin
        bool windowReload;  // after a run on the full skin, then one on the lacking skin
    } cases[] = {
        {"/game-tables-grid", true, false, true},
        {"/game-tables-chinese-grid", true, false, true},
        {"/game-tables-chinese-openface-grid", true, false, true},
        {"/tournaments-grid", true, false, true},
        {"/sitandgo-grid", true, false, true},
        {"/spin-and-go-grid", true, false, true},
        {"/my-tournaments-grid", true, false, true},
        {"/game-table-info-grid", false, false, false},
        {"/game-tables-all-grid", false, false, false},
        {"/game-tables-mixed-grid", false, false, false},
        {"/luckyhand-grid", false, false, false},
        {"/game-tables-rummy-grid", false, false, true},
    };
    for (std::size_t i = GetParam(); i < std::size(cases); i += kLackingListParts)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.drop);
        zad::test::TestSkinCopy copy;
        zad::test::dropSkinNode(copy, kRes, std::string("/mainlobby") + c.drop);
        const std::map<std::string, Poker::scl::CGrid ProbeLobby::*> grids = {
            {"/game-tables-grid", &ProbeLobby::m_gridGameTables},
            {"/game-tables-chinese-grid", &ProbeLobby::m_gridChineseTables},
            {"/game-tables-chinese-openface-grid", &ProbeLobby::m_gridOpenFaceTables},
            {"/tournaments-grid", &ProbeLobby::m_gridTournaments},
            {"/sitandgo-grid", &ProbeLobby::m_gridSitAndGo},
            {"/spin-and-go-grid", &ProbeLobby::m_gridSpinAndGo},
            {"/my-tournaments-grid", &ProbeLobby::m_gridMyTournaments},
            {"/game-table-info-grid", &ProbeLobby::m_gridTableInfo},
            {"/game-tables-all-grid", &ProbeLobby::m_gridAllTables},
            {"/game-tables-mixed-grid", &ProbeLobby::m_gridMixedTables},
            {"/luckyhand-grid", &ProbeLobby::m_gridLuckyHand},
            {"/game-tables-rummy-grid", &ProbeLobby::m_gridRummyTables},
        };
        const auto run = [](ProbeLobby& lobby)
        {
            try
            {
                lobby.setupControls();
            }
            catch (const zad::base::xml::EXmlException&)
            {
                return true;
            }
            return false;
        };

        useSkin(copy.contentPath());
        auto first = bareLobby();
        EXPECT_EQ(run(*first), c.ends);
        EXPECT_EQ(((*first).*grids.at(c.drop)).isValid(), c.windowFirst);
        first.reset();

        useSkin(zad::test::testSkinContentPath());
        auto reloaded = bareLobby();
        ASSERT_FALSE(run(*reloaded));
        useSkin(copy.contentPath());
        EXPECT_EQ(run(*reloaded), c.ends);
        EXPECT_EQ(((*reloaded).*grids.at(c.drop)).isValid(), c.windowReload);
        reloaded.reset();
        useSkin(zad::test::testSkinContentPath());
    }
}

INSTANTIATE_TEST_SUITE_P(Part, MainLobbyListsLackingTest, testing::Range<std::size_t>(0, kLackingListParts));

// The two label styles: the table style from "/table-label", the tournament style from its own
// node only when its picture loads, else a copy of the table style.
TEST_F(MainLobbyListsTest, TheTournamentLabelStyleCopiesTheTableStyleWithoutAPictureOfItsOwn)
{
    const std::uint32_t red = Poker::forms::LabelStyle::kDefaultBaseColor;
    const std::uint32_t tableGreen = 0xFF20C010u;      // "#10C020"
    const std::uint32_t tournamentBlue = 0xFFF03020u;  // "#2030F0"
    const struct
    {
        const char* name;
        std::function<void(const zad::test::TestSkinCopy&)> edit;
        bool tableImage;
        std::uint32_t tableColour;
        bool tournamentOwn;
        std::uint32_t tournamentColour;
    } cases[] = {
        {"the test skin", [](const zad::test::TestSkinCopy&) {}, true, tableGreen, true, tournamentBlue},
        {"no tournament label",
         [](const zad::test::TestSkinCopy& copy)
         { zad::test::dropSkinNode(copy, kRes, "/mainlobby/tournament-label"); },
         true, tableGreen, false, tableGreen},
        {"a tournament picture that does not load",
         [](const zad::test::TestSkinCopy& copy) {
             zad::test::setSkinAttribute(copy, kRes, "/mainlobby/tournament-label/img", "src", "missing.png");
         },
         true, tableGreen, false, tableGreen},
        {"no tournament picture",
         [](const zad::test::TestSkinCopy& copy)
         { zad::test::dropSkinNode(copy, kRes, "/mainlobby/tournament-label/img"); },
         true, tableGreen, false, tableGreen},
        {"no table label",
         [](const zad::test::TestSkinCopy& copy)
         { zad::test::dropSkinNode(copy, kRes, "/mainlobby/table-label"); },
         false, red, true, tournamentBlue},
        {"an empty table base colour",
         [](const zad::test::TestSkinCopy& copy)
         { zad::test::setSkinAttribute(copy, kRes, "/mainlobby/table-label/img", "base-color", ""); },
         true, red, true, tournamentBlue},
        {"no table base colour",
         [](const zad::test::TestSkinCopy& copy)
         {
             editSkinText(copy, R"(<img src="table_label.png" base-color="#10C020"/>)",
                          R"(<img src="table_label.png"/>)");
         },
         true, red, true, tournamentBlue},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        zad::test::TestSkinCopy copy;
        c.edit(copy);
        useSkin(copy.contentPath());
        auto lobby = bareLobby();
        lobby->setupControls();
        const Poker::forms::LabelStyle& table = lobby->m_tableLabelStyle;
        const Poker::forms::LabelStyle& tournament = lobby->m_tournamentLabelStyle;
        EXPECT_EQ(table.image.isNull(), !c.tableImage);
        EXPECT_EQ(table.baseColor, c.tableColour);
        if (c.tableImage || c.name == std::string("no table label"))
        {
            const Poker::scl::CPosition expected =
                c.tableImage ? Poker::scl::CPosition(2, 3, 40, 14) : Poker::scl::CPosition();
            EXPECT_EQ(table.position, expected);
        }
        EXPECT_EQ(tournament.baseColor, c.tournamentColour);
        if (c.tournamentOwn)
        {
            EXPECT_FALSE(tournament.image.isNull());
            EXPECT_EQ(tournament.position, Poker::scl::CPosition(4, 2, 44, 16));
            EXPECT_NE(tournament.font.pointSize(), table.font.pointSize());
        }
        else
        {
            // All four fields, the node's own font and position notwithstanding.
            EXPECT_EQ(tournament.image.isNull(), table.image.isNull());
            EXPECT_EQ(tournament.position, table.position);
            EXPECT_EQ(tournament.font.pointSize(), table.font.pointSize());
            EXPECT_EQ(tournament.font.color(), table.font.color());
        }
        lobby.reset();
        useSkin(zad::test::testSkinContentPath());
    }
}

// The shared row panels: made once per run, for the first list of their kind with a "control"
// column, and made again at the next run; the preview container with and without its node.
TEST_F(MainLobbyListsTest, BuiltInPanelsAreMadeOncePerRunForTheFirstListWithAControlColumn)
{
    Made made;
    // The set-up's own button panels are not counted here.
    CLobbyPanelFactories factories = standIns(made);
    factories.cashierButton = nullptr;
    factories.languageButton = nullptr;
    factories.infoButton = nullptr;
    Poker::forms::setLobbyPanelFactories(factories);
    auto lobby = bareLobby();
    lobby->setupControls();
    EXPECT_EQ(made.calls, (std::vector<std::string>{
                              "table row /mainlobby/tables_list_builtin_panel 0",
                              "preview 0 /mainlobby/game-table-preview-container-panel",
                              "tournament row 0 /mainlobby/tournaments_list_builtin_panel 0",
                          }))
        << "the table row panel with the first list, the container after the table information list";
    ASSERT_NE(lobby->m_tablesListBuiltInPanel, nullptr);
    ASSERT_NE(lobby->m_tournamentsListBuiltInPanel, nullptr);
    ASSERT_NE(lobby->m_tablePreviewContainer, nullptr);
    // The shared panels report to nobody.
    EXPECT_EQ(made.holders[1], nullptr);
    EXPECT_EQ(made.holders[2], nullptr);
    EXPECT_EQ(str(lobby->m_tablePreviewContainer->panelWindow()->tag()), "T");

    // The panels act on the list they were made for.
    listTables(*lobby, {101, 102, 103});
    listTournaments(*lobby, {7, 8});
    lobby->m_gridGameTables.resort();
    lobby->m_gridTournaments.resort();
    lobby->selections.clear();
    made.tableRowSelects.at(0)(102);
    made.tournamentRowSelects.at(0)(8);
    ASSERT_EQ(lobby->selections.size(), 2u);
    EXPECT_EQ(lobby->selections[0].grid, &lobby->m_gridGameTables);
    EXPECT_EQ(lobby->m_gridGameTables.selectedRow(), 1);
    EXPECT_EQ(lobby->selections[1].grid, &lobby->m_gridTournaments);
    EXPECT_EQ(lobby->m_gridTournaments.selectedRow(), 1);

    // A reload: the panels of the last run go, new ones come for the lists of this run.
    made.calls.clear();
    lobby->setupControls();
    EXPECT_EQ(made.counts->deleted, 3);
    EXPECT_EQ(made.calls.size(), 3u);
    EXPECT_NE(lobby->m_tablesListBuiltInPanel, nullptr);

    // A skin in which only the all-tables list has a "control" column, and no preview container.
    zad::test::TestSkinCopy copy;
    editSkinText(copy, R"(<col id="players" width="60"/><col id="control" width="80"/>)",
                 R"(<col id="players" width="60"/>)");
    editSkinText(copy, R"(<col id="points" width="80"/><col id="control" width="80"/>)",
                 R"(<col id="points" width="80"/>)");
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/game-table-preview-container-panel");
    useSkin(copy.contentPath());
    made.calls.clear();
    made.tableRowSelects.clear();
    lobby->setupControls();
    EXPECT_EQ(made.counts->deleted, 6);
    EXPECT_EQ(made.calls,
              (std::vector<std::string>{"table row /mainlobby/tables_list_builtin_panel 0",
                                        "tournament row 0 /mainlobby/tournaments_list_builtin_panel 0"}));
    EXPECT_EQ(lobby->m_tablePreviewContainer, nullptr);
    lobby->m_gridAllTables.resort();
    lobby->selections.clear();
    made.tableRowSelects.at(0)(103);
    ASSERT_EQ(lobby->selections.size(), 1u);
    EXPECT_EQ(lobby->selections[0].grid, &lobby->m_gridAllTables);
    EXPECT_EQ(lobby->selections[0].row, 2);
    EXPECT_EQ(lobby->selections[0].previous, -1);
    EXPECT_EQ(lobby->m_gridAllTables.selectedRow(), 2);
    EXPECT_EQ(lobby->m_gridGameTables.selectedRow(), -1) << "the game tables list is not touched";

    // Makers not installed: the slots stay empty.
    Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    useSkin(zad::test::testSkinContentPath());
    lobby->setupControls();
    EXPECT_EQ(lobby->m_tablesListBuiltInPanel, nullptr);
    EXPECT_EQ(lobby->m_tournamentsListBuiltInPanel, nullptr);
    EXPECT_EQ(lobby->m_tablePreviewContainer, nullptr);
    EXPECT_EQ(made.counts->deleted, 8);
}

// A row-select call for an id the list shows selects its row once, with one report; the row
// already selected and an id not listed change nothing.
TEST_F(MainLobbyListsTest, ARowSelectCallSelectsTheRowOnceAndReportsIt)
{
    Made made;
    Poker::forms::setLobbyPanelFactories(standIns(made));
    auto lobby = bareLobby();
    lobby->setupControls();
    listTables(*lobby, {11, 12, 13});
    listTournaments(*lobby, {21, 22, 23});
    lobby->m_gridChineseTables.resort();
    lobby->m_gridSitAndGo.resort();

    IPokerPanel* row = lobby->makeTableRowPanel(13, lobby->m_gridChineseTables);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(made.calls.back(), "table row /mainlobby/tables_list_builtin_panel 13");
    EXPECT_EQ(made.holders.back(), static_cast<Poker::gui::CPokerDialogsHolder*>(lobby.get()));
    delete row;
    IPokerPanel* tournamentRow = lobby->makeTournamentRowPanel(21, lobby->m_gridSitAndGo);
    ASSERT_NE(tournamentRow, nullptr);
    EXPECT_EQ(made.calls.back(), "tournament row 0 /mainlobby/tournaments_list_builtin_panel 21");
    delete tournamentRow;

    const auto tables = made.tableRowSelects.back();
    const auto tournaments = made.tournamentRowSelects.back();
    lobby->selections.clear();
    tables(99);
    EXPECT_TRUE(lobby->selections.empty());
    EXPECT_EQ(lobby->m_gridChineseTables.selectedRow(), -1);
    tables(12);
    tables(12);
    ASSERT_EQ(lobby->selections.size(), 1u);
    EXPECT_EQ(lobby->selections[0].row, 1);
    EXPECT_EQ(lobby->selections[0].previous, -1);
    tables(11);
    ASSERT_EQ(lobby->selections.size(), 2u);
    EXPECT_EQ(lobby->selections[1].row, 0);
    EXPECT_EQ(lobby->selections[1].previous, 1);
    EXPECT_EQ(lobby->m_gridChineseTables.selectedRow(), 0);

    tournaments(23);
    tournaments(23);
    tournaments(0);
    ASSERT_EQ(lobby->selections.size(), 3u);
    EXPECT_EQ(lobby->selections[2].grid, &lobby->m_gridSitAndGo);
    EXPECT_EQ(lobby->selections[2].row, 2);
}

// Every factory with the arguments it passes, with and without its panel's node; a factory
// whose maker is not installed answers none.
TEST_F(MainLobbyListsTest, FactoriesPassTheirArgumentsAndTheCheckedOnesNeedTheirNode)
{
    const struct
    {
        const char* name;
        std::function<IPokerPanel*(ProbeLobby&)> make;
        std::string call;  // what the maker was asked, empty for the client's own panels
        const char* node;  // the panel's node, dropped for the second round
        bool checked;
    } factories[] = {
        {"cashier", [](ProbeLobby& l) { return l.makeCashierButtonPanel(); }, "cashier",
         "/mainlobby/cashier_button_panel", true},
        {"language", [](ProbeLobby& l) { return l.makeLanguageButtonPanel(); },
         "language 0 /mainlobby/language_button_panel", "/mainlobby/language_button_panel", true},
        {"info", [](ProbeLobby& l) { return l.makeInfoButtonPanel(); }, "info 0 /mainlobby/info-button-panel",
         nullptr, false},
        {"more", [](ProbeLobby& l) { return l.makeMoreMenuPanel(); }, "more receiver []", nullptr, false},
        {"wallet", [](ProbeLobby& l) { return l.makeWalletPanel(); }, "wallet 0 []", nullptr, false},
        {"banner",
         [](ProbeLobby& l) { return l.makeGameTypeBannerPanel(CStringUtf8("/gametype_banner[type=3]")); },
         "banner /mainlobby/gametype_banner[type=3]", nullptr, false},
        {"preview", [](ProbeLobby& l) { return l.makeTablePreviewContainer(); },
         "preview 0 /mainlobby/game-table-preview-container-panel",
         "/mainlobby/game-table-preview-container-panel", false},
        {"jackpot", [](ProbeLobby& l) { return l.makeJackpotContainerPanel(); }, "",
         "/mainlobby/jackpot-container-panel", true},
        {"custom text",
         [](ProbeLobby& l) { return l.makeCustomTextMessagePanel(CStringUtf8("Welcome"), 30); }, "",
         "/customtextmessagepanel", true},
    };
    for (const auto& f : factories)
    {
        SCOPED_TRACE(f.name);
        for (const bool withNode : {true, false})
        {
            SCOPED_TRACE(withNode);
            zad::test::TestSkinCopy copy;
            if (!withNode && f.node != nullptr)
                zad::test::dropSkinNode(copy, kRes, f.node);
            useSkin(copy.contentPath());
            Made made;
            Poker::forms::setLobbyPanelFactories(standIns(made));
            auto lobby = bareLobby();
            std::unique_ptr<IPokerPanel> panel(f.make(*lobby));
            const bool kept = withNode || !f.checked;
            EXPECT_EQ(panel != nullptr, kept);
            if (!f.call.empty())
            {
                EXPECT_EQ(made.calls, std::vector<std::string>{f.call});
                EXPECT_EQ(made.counts->deleted, kept ? 0 : 1);
            }
            if (f.call.rfind("more", 0) == 0 || f.call.rfind("wallet", 0) == 0)
            {
                EXPECT_EQ(made.holders.at(0), static_cast<Poker::gui::CPokerDialogsHolder*>(lobby.get()));
            }
            panel.reset();

            // Without its maker a factory answers none.
            if (!f.call.empty())
            {
                Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
                EXPECT_EQ(f.make(*lobby), nullptr);
            }
            lobby.reset();
            useSkin(zad::test::testSkinContentPath());
        }
    }
}

// Row panels: destroying them closes and deletes each once and leaves nothing to dispose of
// later; a panel that closes by itself leaves its map and goes through one deferred disposal.
TEST_F(MainLobbyListsTest, RowPanelsAreClosedAndDeletedOnceAndASelfClosingOneIsDisposedOfLater)
{
    auto lobby = bareLobby();
    auto counts = std::make_shared<StandInPanel::Counts>();
    for (std::uint32_t id : {1u, 2u, 3u})
    {
        StandInPanel* panel = placedPanel(*lobby, "/mainlobby/tables_list_builtin_panel", counts, lobby.get(),
                                          "t" + std::to_string(id));
        ASSERT_NE(panel, nullptr);
        lobby->m_tableRowPanels.emplace(id, panel);
    }
    auto tournamentCounts = std::make_shared<StandInPanel::Counts>();
    StandInPanel* tournament =
        placedPanel(*lobby, "/mainlobby/tournaments_list_builtin_panel", tournamentCounts, lobby.get(), "u");
    ASSERT_NE(tournament, nullptr);
    lobby->m_tournamentRowPanels.emplace(9, tournament);
    ASSERT_EQ(lobby->dialogCount(), 4u);

    // One closes by itself.
    StandInPanel* selfClosing = dynamic_cast<StandInPanel*>(lobby->m_tableRowPanels.at(2));
    const std::size_t deferredBefore = lobby->deferredCallCount();
    selfClosing->panelForm()->close(0);
    EXPECT_EQ(lobby->m_tableRowPanels.count(2), 0u);
    EXPECT_EQ(lobby->deferredCallCount(), deferredBefore + 1);
    EXPECT_EQ(counts->deleted, 0);
    for (int i = 0; i < 5; ++i)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(counts->deleted, 1);
    EXPECT_EQ(counts->closed, 1);

    // The lobby destroys the others.
    const std::size_t deferred = lobby->deferredCallCount();
    lobby->destroyTableRowPanels();
    EXPECT_TRUE(lobby->m_tableRowPanels.empty());
    EXPECT_EQ(counts->closed, 3);
    EXPECT_EQ(counts->deleted, 3);
    EXPECT_EQ(lobby->deferredCallCount(), deferred) << "no disposal follows";
    lobby->destroyTournamentRowPanels();
    EXPECT_TRUE(lobby->m_tournamentRowPanels.empty());
    EXPECT_EQ(tournamentCounts->closed, 1);
    EXPECT_EQ(tournamentCounts->deleted, 1);
    EXPECT_EQ(lobby->dialogCount(), 0u);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(counts->deleted, 3);
    EXPECT_EQ(tournamentCounts->deleted, 1);
}

// The game tables list as a player sees it: the header's faces and separators, the odd and even
// row colours of its node.
TEST_F(MainLobbyListsTest, TheGameTablesListShowsItsHeaderFacesSeparatorsAndRowColours)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    lobby->setVisible(true);
    listTables(*lobby, {1, 2, 3});
    lobby->m_gridGameTables.resort();
    QCoreApplication::processEvents();
    QWidget* grid = widgetOf(lobby->m_gridGameTables);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->geometry(), QRect(10, 210, 380, 120));
    const QImage picture = grid->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
    {
        picture.save(QString::fromUtf8(folder) + "/main_lobby_game_tables.png");
        widgetOf(*lobby)->grab().save(QString::fromUtf8(folder) + "/main_lobby_lists.png");
    }
    auto at = [&picture](int x, int y) { return picture.pixelColor(x, y).rgb() & 0xFFFFFFu; };
    Poker::scl::QtCustomTableView* view = lobby->m_gridGameTables.tableView();
    ASSERT_NE(view, nullptr);
    const QRect row0 = view->visualRect(lobby->m_gridGameTables.model()->index(0, 0));
    const QRect row1 = view->visualRect(lobby->m_gridGameTables.model()->index(1, 0));
    const QPoint offset = view->viewport()->mapTo(grid, QPoint(0, 0));
    ASSERT_EQ(offset.y(), 22) << "the header is as high as the skin says";
    // The header face's normal band and the separator's first band at the end of a section.
    EXPECT_EQ(at(40, 4), 0x7A3050u);
    EXPECT_EQ(at(138, 11), 0xF0D000u);
    // Rows 0 and 1 in their colours: the even one first (probed behind the names' texts).
    EXPECT_EQ(at(offset.x() + row0.left() + 135, offset.y() + row0.top() + 10), 0x385820u);
    EXPECT_EQ(at(offset.x() + row1.left() + 135, offset.y() + row1.top() + 10), 0x203858u);
    lobby->close(-1);
    QCoreApplication::processEvents();
}

// The six filter slots of a set-up run: the combined bars where the skin has them, else the
// plain ones; the Chinese and rapid bars only from their makers.
TEST_F(MainLobbyListsTest, TheFilterSlotsTakeTheCombinedBarsWhereTheSkinHasThemElseThePlainOnes)
{
    const auto kinds = [](ProbeLobby& lobby)
    {
        std::vector<std::string> names;
        for (IPokerPanel* panel : lobby.m_filterPanels)
        {
            if (panel == nullptr)
                names.emplace_back("none");
            else if (dynamic_cast<Poker::forms::CTablesFilterCombinedPanel*>(panel) != nullptr)
                names.emplace_back("tables combined");
            else if (dynamic_cast<Poker::forms::CTournamentsFilterCombinedPanel*>(panel) != nullptr)
                names.emplace_back("tournaments combined");
            else if (dynamic_cast<Poker::forms::CSitAndGoTournamentsFilterPanel*>(panel) != nullptr)
                names.emplace_back("sit and go");
            else if (dynamic_cast<Poker::forms::CTablesFilterPanel*>(panel) != nullptr)
                names.emplace_back("tables");
            else if (dynamic_cast<Poker::forms::CTournamentsFilterPanel*>(panel) != nullptr)
                names.emplace_back("tournaments");
            else
                names.push_back(str(panel->panelDialog()->getSkinNodeName()));
        }
        return names;
    };
    {
        auto lobby = bareLobby();
        lobby->setupControls();
        EXPECT_EQ(kinds(*lobby), (std::vector<std::string>{"tables combined", "tournaments combined", "none",
                                                           "sit and go", "sit and go", "none"}));
        for (IPokerPanel* panel : lobby->m_filterPanels)
        {
            if (panel != nullptr)
            {
                EXPECT_TRUE(panel->panelWindow()->isValid());
            }
        }
    }

    // The bars of the other parts of the client, from their makers.
    auto counts = std::make_shared<StandInPanel::Counts>();
    int changes = 0;
    CLobbyPanelFactories makers;
    makers.chineseTablesFilter = [counts, &changes](auto, auto, CLobbyPanelFactories::FilterChanged changed)
    {
        changed(nullptr);
        ++changes;
        return std::make_unique<StandInPanel>(nullptr, "/mainlobby/filter-bar-across", counts, "chinese");
    };
    makers.rapidTableFilter = [counts](auto, auto, CLobbyPanelFactories::FilterChanged)
    { return std::make_unique<StandInPanel>(nullptr, "/mainlobby/no-rapid-bar", counts, "rapid"); };
    Poker::forms::setLobbyPanelFactories(makers);
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/tables_filter_combined_panel");
    zad::test::dropSkinNode(copy, kRes, "/tournaments_filter_combined_panel");
    zad::test::dropSkinNode(copy, kRes, "/tournaments_filter_panel");
    useSkin(copy.contentPath());
    auto lobby = bareLobby();
    lobby->setupControls();
    EXPECT_EQ(kinds(*lobby), (std::vector<std::string>{"tables", "none", "/mainlobby/filter-bar-across",
                                                       "sit and go", "sit and go", "none"}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(counts->deleted, 1) << "the rapid bar without its node";
    // A reload replaces every slot.
    IPokerPanel* chinese = lobby->m_filterPanels[2];
    lobby->setupControls();
    EXPECT_NE(lobby->m_filterPanels[2], nullptr);
    EXPECT_EQ(counts->deleted, 3);
    EXPECT_EQ(counts->closed, 1);
    static_cast<void>(chinese);
}

// One slot rebuilt from two stand-in variants: which one the slot keeps, and what is deleted.
TEST_F(MainLobbyListsTest, ASlotKeepsTheFirstVariantWhoseNodeTheSkinHas)
{
    const struct
    {
        const char* name;
        const char* combinedNode;  // null: the combined factory answers none
        const char* plainNode;
        const char* kept;  // the node of the panel in the slot, null for none
        int deleted;
        bool plainAsked;
    } cases[] = {
        {"both", "/mainlobby/filter-bar-across", "/mainlobby/filter-bar-low", "/mainlobby/filter-bar-across",
         0, false},
        {"plain only", "/mainlobby/no-bar", "/mainlobby/filter-bar-low", "/mainlobby/filter-bar-low", 1,
         true},
        {"neither", "/mainlobby/no-bar", "/mainlobby/no-other-bar", nullptr, 2, true},
        {"no combined", nullptr, "/mainlobby/filter-bar-low", "/mainlobby/filter-bar-low", 0, true},
    };
    auto lobby = bareLobby();
    lobby->setupControls();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto counts = std::make_shared<StandInPanel::Counts>();
        IPokerPanel* slot = nullptr;
        bool plainAsked = false;
        lobby->rebuildFilterPanel(
            slot,
            [&]() -> IPokerPanel* {
                return c.combinedNode == nullptr ? nullptr
                                                 : new StandInPanel(nullptr, c.combinedNode, counts, "c");
            },
            [&]() -> IPokerPanel*
            {
                plainAsked = true;
                return new StandInPanel(nullptr, c.plainNode, counts, "p");
            });
        EXPECT_EQ(plainAsked, c.plainAsked);
        EXPECT_EQ(counts->deleted, c.deleted);
        if (c.kept == nullptr)
        {
            EXPECT_EQ(slot, nullptr);
            continue;
        }
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(str(slot->panelDialog()->getSkinNodeName()), c.kept);
        // The next rebuild closes and deletes it before it makes the new one.
        const int before = counts->deleted;
        lobby->rebuildFilterPanel(
            slot, [] { return static_cast<IPokerPanel*>(nullptr); },
            [] { return static_cast<IPokerPanel*>(nullptr); });
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(counts->deleted, before + 1);
        EXPECT_EQ(counts->closed, 1);
    }

    // An empty plain factory is a fault of the caller: the error goes on, nothing is left behind.
    auto counts = std::make_shared<StandInPanel::Counts>();
    IPokerPanel* slot = nullptr;
    EXPECT_THROW(
        lobby->rebuildFilterPanel(
            slot,
            [&] { return static_cast<IPokerPanel*>(new StandInPanel(nullptr, "/mainlobby/no-bar", counts)); },
            Poker::gui::IPokerDialog::PanelFactory()),
        std::bad_function_call);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(counts->deleted, 1);
}

// A bar inside the filter background becomes the background's child, placed relative to it; a
// bar across its edge keeps its parent and place.
TEST_F(MainLobbyListsTest, ABarInsideTheFilterBackgroundBecomesItsChild)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    ASSERT_TRUE(lobby->m_stFilterBackground.isValid());
    // The bars are made where the set-up's filter stretch makes them: before the layout moved
    // the background with its row.
    lobby->m_stFilterBackground.setWindowRect(Poker::scl::CPosition(10, 10, 780, 30));
    auto counts = std::make_shared<StandInPanel::Counts>();
    const auto rebuild = [&](const char* node)
    {
        IPokerPanel* slot = nullptr;
        lobby->rebuildFilterPanel(
            slot, [] { return static_cast<IPokerPanel*>(nullptr); },
            [&] { return static_cast<IPokerPanel*>(new StandInPanel(nullptr, node, counts, node)); });
        return slot;
    };
    IPokerPanel* inside = rebuild("/mainlobby/filter-bar-inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->panelWindow()->parentWindow(true),
              static_cast<Poker::scl::IWindow*>(&lobby->m_stFilterBackground));
    EXPECT_EQ(inside->currentPosition, Poker::scl::CPosition(20, 2, 200, 26));
    EXPECT_EQ(widgetOf(*inside->panelWindow())->geometry(), QRect(20, 2, 200, 26));

    IPokerPanel* across = rebuild("/mainlobby/filter-bar-across");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->panelWindow()->parentWindow(true), lobby->form());
    EXPECT_EQ(widgetOf(*across->panelWindow())->geometry(), QRect(0, 12, 200, 26));
    lobby->destroyPanel(inside);
    lobby->destroyPanel(across);
    EXPECT_EQ(counts->deleted, 2);
}

// Showing a bar above the tables list makes a filter row right above the list's group; hiding
// its last bar removes the row. A bar below the list's top only shows.
TEST_F(MainLobbyListsTest, TheFilterRowComesWithItsFirstShownBarAndGoesWithItsLast)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    // The test lays out rows of its own.
    lobby->m_layout.clear();
    lobby->m_grpFilterRow = 0;
    Poker::gui::CVLayoutGroupSpec first;
    first.items.emplace_back(&lobby->m_gridTournaments, false, true);
    const std::int32_t top = lobby->m_layout.addGroup(first);
    Poker::gui::CVLayoutGroupSpec list;
    list.items.emplace_back(&lobby->m_gridGameTables, true, false);
    lobby->m_grpGameTablesList = lobby->m_layout.addGroup(list);
    ASSERT_EQ(lobby->m_grpFilterRow, 0);

    auto counts = std::make_shared<StandInPanel::Counts>();
    StandInPanel* bar = placedPanel(*lobby, "/mainlobby/filter-bar-across", counts, nullptr, "a");
    StandInPanel* second = placedPanel(*lobby, "/mainlobby/filter-bar-across", counts, nullptr, "b");
    StandInPanel* low = placedPanel(*lobby, "/mainlobby/filter-bar-low", counts, nullptr, "c");
    ASSERT_TRUE(bar != nullptr && second != nullptr && low != nullptr);
    const auto groupIds = [&]
    {
        std::vector<std::int32_t> ids;
        for (const auto& group : lobby->m_layout.groups()) ids.push_back(group.id);
        return ids;
    };

    lobby->showFilterPanel(nullptr, true);
    lobby->showFilterPanel(low, false);
    EXPECT_TRUE(low->panelWindow()->isHidden());
    lobby->showFilterPanel(low, true);
    EXPECT_FALSE(low->panelWindow()->isHidden());
    EXPECT_EQ(lobby->m_grpFilterRow, 0) << "below the list's top: the layout is not touched";

    lobby->showFilterPanel(bar, true);
    const std::int32_t row = lobby->m_grpFilterRow;
    ASSERT_NE(row, 0);
    EXPECT_EQ(groupIds(), (std::vector<std::int32_t>{top, row, lobby->m_grpGameTablesList}));
    lobby->showFilterPanel(second, true);
    lobby->showFilterPanel(bar, true);
    ASSERT_NE(lobby->m_layout.findGroup(row), nullptr);
    EXPECT_EQ(lobby->m_layout.findGroup(row)->size(), 2u);
    // A hidden bar that is not in the row changes only its own visibility.
    lobby->showFilterPanel(low, false);
    EXPECT_EQ(lobby->m_layout.findGroup(row)->size(), 2u);
    lobby->showFilterPanel(bar, false);
    EXPECT_TRUE(bar->panelWindow()->isHidden());
    EXPECT_EQ(lobby->m_grpFilterRow, row);
    lobby->showFilterPanel(second, false);
    EXPECT_EQ(lobby->m_grpFilterRow, 0);
    EXPECT_EQ(lobby->m_layout.findGroup(row), nullptr);
    EXPECT_EQ(groupIds(), (std::vector<std::int32_t>{top, lobby->m_grpGameTablesList}));
    // Hiding with no row does nothing more.
    lobby->showFilterPanel(second, false);
    EXPECT_EQ(groupIds().size(), 2u);

    for (IPokerPanel* panel :
         {static_cast<IPokerPanel*>(bar), static_cast<IPokerPanel*>(second), static_cast<IPokerPanel*>(low)})
        lobby->destroyPanel(panel);
}

// A bar the skin places under the filter row's controls joins the row where the layout has moved
// them, and the list closes up under it: the Sit&Go bar stayed where the skin put it, a gap
// above it, once the row had moved up.
TEST_F(MainLobbyListsTest, ABarJoinsTheFilterRowWhereTheLayoutMovedIt)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    lobby->m_layout.clear();
    const auto place = [](Poker::scl::IWindow& window, const Poker::scl::CPosition& at)
    {
        window.setVisible(true);
        Poker::gui::CVLayoutItem(&window, false, true).setCurrentRect(at);
    };
    const auto top = [](Poker::scl::IWindow& window)
    { return Poker::gui::CVLayoutItem(&window, false, true).currentRect().top(); };
    place(lobby->m_gridTournaments, Poker::scl::CPosition(10, 0, 580, 20));
    place(lobby->m_stFilterBackground, Poker::scl::CPosition(10, 200, 580, 34));
    place(lobby->m_gridGameTables, Poker::scl::CPosition(10, 300, 580, 150));
    Poker::gui::CVLayoutGroupSpec tabs;
    tabs.items.emplace_back(&lobby->m_gridTournaments, false, true);
    lobby->m_layout.addGroup(tabs);
    Poker::gui::CVLayoutGroupSpec row;
    row.items.emplace_back(&lobby->m_stFilterBackground, false, true);
    lobby->m_grpFilterRow = lobby->m_layout.addGroup(row);
    Poker::gui::CVLayoutGroupSpec list;
    list.items.emplace_back(&lobby->m_gridGameTables, true, true);
    lobby->m_grpGameTablesList = lobby->m_layout.addGroup(list);
    lobby->m_layout.relayout();
    ASSERT_EQ(top(lobby->m_stFilterBackground), 20) << "the row closes up under the tabs";

    auto counts = std::make_shared<StandInPanel::Counts>();
    StandInPanel* bar = placedPanel(*lobby, "/mainlobby/filter-bar-across", counts, nullptr, "sng");
    ASSERT_NE(bar, nullptr);
    // Where the skin puts it: right under the row's background.
    place(*bar->panelWindow(), Poker::scl::CPosition(10, 236, 580, 56));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        lobby->showFilterPanel(bar, true);
        EXPECT_EQ(top(*bar->panelWindow()), 56) << "two pixels under the background, as the skin has it";
        lobby->m_layout.relayout();
        EXPECT_EQ(top(*bar->panelWindow()), 56);
        EXPECT_EQ(top(lobby->m_gridGameTables), 112) << "the list right under the bar";
        lobby->showFilterPanel(bar, false);
        EXPECT_EQ(top(*bar->panelWindow()), 236) << "it leaves the row where the skin put it";
        lobby->m_layout.relayout();
        EXPECT_EQ(top(lobby->m_gridGameTables), 54);
    }
    IPokerPanel* made = bar;
    lobby->destroyPanel(made);
}

// A control outside the layout follows its rows as its tag says.
TEST_F(MainLobbyListsTest, ATaggedControlMovesOrResizesByTheShift)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    const struct
    {
        const char* tag;
        std::int32_t amount;
        QRect expected;
    } cases[] = {
        {"TH", -20, QRect(10, 360, 250, 80)}, {"TH", 0, QRect(10, 340, 250, 100)},
        {"T", 15, QRect(10, 325, 250, 100)},  {"H", 15, QRect(10, 340, 250, 115)},
        {"", -20, QRect(10, 340, 250, 100)},  {"x", -20, QRect(10, 340, 250, 100)},
    };
    Poker::scl::CGrid& grid = lobby->m_gridTableInfo;
    const Poker::scl::CPosition design = grid.designPosition;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.amount));
        grid.setPosition(Poker::scl::CPosition(10, 340, 250, 100));
        grid.designPosition = design;
        grid.setTag(CStringUtf8(c.tag));
        lobby->shiftTaggedControl(&grid, c.amount);
        EXPECT_EQ(widgetOf(grid)->geometry(), c.expected);
        EXPECT_EQ(grid.currentPosition.y, c.expected.y());
        EXPECT_EQ(grid.currentPosition.height, c.expected.height());
        EXPECT_EQ(grid.designPosition, design) << "the design position stays";
    }
    // A panel moves by its own position.
    auto counts = std::make_shared<StandInPanel::Counts>();
    IPokerPanel* panel = placedPanel(*lobby, "/mainlobby/filter-bar-low", counts);
    ASSERT_NE(panel, nullptr);
    panel->panelWindow()->setTag(CStringUtf8("T"));
    lobby->shiftTaggedControl(panel->panelWindow(), -20);
    EXPECT_EQ(panel->currentPosition.y, 270);
    EXPECT_EQ(widgetOf(*panel->panelWindow())->geometry(), QRect(10, 270, 200, 26));
    lobby->shiftTaggedControl(nullptr, -20);
    lobby->destroyPanel(panel);

    // The layout's callback moves the lobby's tagged controls by its shift: the table
    // information list ("TH" in its node) goes down and shrinks, the untagged name filter stays.
    grid.setPosition(Poker::scl::CPosition(10, 340, 250, 100));
    grid.setTag(CStringUtf8("TH"));
    const QRect nameFilter = widgetOf(lobby->m_edtNameFilter)->geometry();
    lobby->layoutPasses = 0;
    lobby->onLayoutDone(lobby->m_layout, 20);
    EXPECT_EQ(widgetOf(grid)->geometry(), QRect(10, 360, 250, 80));
    EXPECT_EQ(widgetOf(lobby->m_edtNameFilter)->geometry(), nameFilter);
}

// A side panel placed from its node; a skin error closes it with -1 and goes no further, any
// other error closes it and goes on.
TEST_F(MainLobbyListsTest, ASidePanelThatCannotBePlacedIsClosed)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    auto counts = std::make_shared<StandInPanel::Counts>();
    StandInPanel panel(nullptr, "/mainlobby/filter-bar-low", counts);
    panel.setAutoDelete(false);
    lobby->placeSidePanel(&panel, false);
    ASSERT_TRUE(panel.panelWindow()->isValid());
    EXPECT_EQ(panel.currentPosition.x, 10);
    EXPECT_EQ(counts->closed, 0);

    panel.setNode("/mainlobby/no-such-panel");
    EXPECT_NO_THROW(lobby->placeSidePanel(&panel, false));
    EXPECT_EQ(counts->closed, 1);
    EXPECT_EQ(panel.lastResult, -1);

    StandInPanel failing(nullptr, "/mainlobby/filter-bar-low", counts, "f");
    failing.setAutoDelete(false);
    lobby->placeSidePanel(&failing, true);
    failing.throwOnPlace = true;
    EXPECT_THROW(lobby->placeSidePanel(&failing, true), std::runtime_error);
    EXPECT_EQ(counts->closed, 2);
    EXPECT_EQ(failing.lastResult, -1);
    lobby->placeSidePanel(nullptr, true);
}

// The first set-up shows the restored tab's bar in the filter row; making the bars again takes
// the old bar out of the row before it is deleted, so the layout passes that follow (the new
// combined bar's size report among them) meet only live windows, and the mode puts its new bar
// in the row again.
TEST_F(MainLobbyListsTest, RebuiltFilterBarsLeaveNoEntryOfTheDeletedBarInTheFilterRow)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    const auto rowHolds = [&](IPokerPanel* panel)
    {
        Poker::gui::CVLayoutItems* row = lobby->m_layout.findGroup(lobby->m_grpFilterRow);
        return row != nullptr && panel != nullptr &&
               Poker::gui::CVLayout::findItem(*row, panel->panelWindow()) != nullptr;
    };
    const auto rowSize = [&]
    {
        Poker::gui::CVLayoutItems* row = lobby->m_layout.findGroup(lobby->m_grpFilterRow);
        return row != nullptr ? row->size() : 0u;
    };
    ASSERT_TRUE(rowHolds(lobby->m_filterPanels[0])) << "the cash tab's bar is in the row";
    const std::size_t withBar = rowSize();

    lobby->createFilterPanels();
    EXPECT_EQ(rowSize(), withBar - 1);
    lobby->onFilterPanelSizeChanged();
    lobby->m_layout.relayout();

    lobby->showFilterPanelForMode(lobby->computeLobbyMode());
    EXPECT_TRUE(rowHolds(lobby->m_filterPanels[0]));
    EXPECT_EQ(rowSize(), withBar);
    // A slot dropped on its own leaves the row too.
    lobby->dropFilterPanel(lobby->m_filterPanels[0]);
    EXPECT_EQ(lobby->m_filterPanels[0], nullptr);
    EXPECT_EQ(rowSize(), withBar - 1);
    lobby->m_layout.relayout();
}

// A combined bar that replaces a folded bar, or fills an empty slot, takes the state the player
// left the bar in; one that replaces an unfolded bar stays unfolded.
TEST_F(MainLobbyListsTest, ACombinedBarReplacingAFoldedBarTakesTheRememberedState)
{
    const CStringUtf8 key = Poker::forms::filtersVisibilityKey("/tables_filter_combined_panel");
    ASSERT_EQ(str(key), "Lobby/FiltersVisibility/tables");
    const struct
    {
        const char* name;
        int old;         // 0 none, 1 an unfolded bar, 2 a folded one
        int remembered;  // -1 nothing kept, else the kept state
        bool expanded;
    } cases[] = {
        {"empty slot, kept folded", 0, 0, false},  {"empty slot, kept unfolded", 0, 1, true},
        {"empty slot, nothing kept", 0, -1, true}, {"unfolded bar, kept folded", 1, 0, true},
        {"folded bar, kept folded", 2, 0, false},  {"folded bar, kept unfolded", 2, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::cc::CSettings settings;
        if (c.remembered < 0)
            settings.remove(key);
        else
            settings.setBool(key, c.remembered == 1);
        auto lobby = bareLobby();
        lobby->setupControls();
        lobby->dropFilterPanel(lobby->m_filterPanels[0]);
        auto counts = std::make_shared<StandInPanel::Counts>();
        if (c.old != 0)
        {
            StandInPanel* old = placedPanel(*lobby, "/mainlobby/filter-bar-across", counts);
            ASSERT_NE(old, nullptr);
            old->folded = c.old == 2;
            lobby->m_filterPanels[0] = old;
        }
        lobby->createFilterPanels();
        EXPECT_EQ(counts->deleted, c.old != 0 ? 1 : 0);
        auto* bar = dynamic_cast<Poker::forms::CTablesFilterCombinedPanel*>(lobby->m_filterPanels[0]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isSectionExpanded(), c.expanded);
    }
}

// A combined bar that folded or unfolded: the layout records its rectangles again and lays the
// rows out once.
TEST_F(MainLobbyListsTest, ABarThatChangedItsSizeLaysTheLobbyOutAgain)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    Poker::gui::CVLayoutGroupSpec spec;
    spec.items.emplace_back(&lobby->m_gridTournaments, false, true);
    const std::int32_t group = lobby->m_layout.addGroup(spec);
    lobby->m_gridTournaments.setPosition(Poker::scl::CPosition(270, 300, 250, 140));
    ASSERT_EQ(lobby->m_layout.findGroup(group)->at(0).rect.y, 340);
    lobby->layoutPasses = 0;
    lobby->onFilterPanelSizeChanged();
    EXPECT_EQ(lobby->m_layout.findGroup(group)->at(0).rect.y, 300);
    EXPECT_EQ(lobby->m_layout.findGroup(group)->at(0).rect.height, 140);
    EXPECT_EQ(lobby->layoutPasses, 1);
}

// A pop-up the lobby holds is forgotten when it closes; no disposal is posted for it.
TEST_F(MainLobbyListsTest, APopUpThatClosesIsForgottenByTheLobby)
{
    auto lobby = bareLobby();
    lobby->setupControls();
    auto counts = std::make_shared<StandInPanel::Counts>();
    IPokerPanel* wallet = placedPanel(*lobby, "/mainlobby/filter-bar-low", counts, lobby.get(), "wallet");
    ASSERT_NE(wallet, nullptr);
    lobby->m_walletPanel = wallet;
    ASSERT_EQ(lobby->dialogCount(), 1u);
    const std::size_t deferred = lobby->deferredCallCount();
    wallet->panelForm()->close(0);
    EXPECT_EQ(lobby->m_walletPanel, nullptr);
    EXPECT_EQ(lobby->dialogCount(), 0u);
    EXPECT_EQ(lobby->deferredCallCount(), deferred);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(counts->deleted, 1) << "the panel deletes itself once closed";
}

}  // namespace

}  // namespace zad_main_lobby_lists_test
