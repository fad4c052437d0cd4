// Both information panels as the table window places them, on both back ends: their nodes, the
// rows drawn in the list, the refresh timer, the prize distribution arriving through notifications,
// the close button and a press outside the text.

#include <QColor>
#include <QImage>

#include <memory>
#include <string>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "lobby/shell/tabbed_lobby_panel_base.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "services/queued_notification_sink.h"
#include "table/panels/info/info_rows.h"
#include "table/panels/info/table_info_panel.h"
#include "table/panels/info/table_tournament_info_panel.h"
#include "tests/support/game_room.h"
#include "tests/table/panels/info/info_panel_test_support.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_info_panels_window_test
{

namespace
{

using namespace infotest;
using Poker::forms::ITableInfoPanel;
using Poker::forms::ITableTournamentInfoPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CWidgetPokerDialog;
using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;

Poker::CTableInfo tournamentTable()
{
    Poker::CTableInfo info;
    info.m_id = kTable;
    // Links the table to the tournament record and the state block that the fixture stores under
    // the same number.
    info.m_tour = kTournament;
    info.m_name = "Final 3";
    info.m_gameType = 'H';
    info.m_potType = 'U';
    info.m_seats = 6;
    info.m_blinds = {50, 100};
    info.m_moneyType = 'T';
    return info;
}

// The table window's stand-in, large enough for either panel.
template <typename Base>
class InfoHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/info_panels_host"; }
};

class PanelWindowTest : public InfoFixture
{
public:
    void SetUp() override
    {
        // The base fixture comes first because it creates the model and the owner that the
        // following steps fill.
        InfoFixture::SetUp();
        useTable(tournamentTable());
        Poker::CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_plrs = {37, 120, 0};
        record.m_playerRegistered = 1;
        // The record and then the state block are stored before a panel is opened, so the first
        // rows can already be built from them.
        model().tournaments().applyTournamentInfoEx(record);
        Poker::cdm::CTournamentStateBlock block;
        block.level = 2;
        block.levelTime = 300;
        block.breakTime = 900;
        model().tournaments().setTournamentStateBlock(kTournament, block);
    }

    template <typename HostBase>
    std::unique_ptr<InfoHost<HostBase>> host()
    {
        // The caller owns the host. It has to stay alive while a panel is open in it, since the
        // owner keeps its address as the dialogs holder.
        auto made = std::make_unique<InfoHost<HostBase>>(skin());
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }

    // The panel the owner's factory makes, placed in the host as the table window places it.
    template <typename Panel, typename HostBase>
    Panel* open(InfoHost<HostBase>& host, std::int32_t kind, Poker::gui::IPokerPanel*& made)
    {
        // Kind and holder are set before the factory runs, because the panel receives this owner
        // on creation and may ask it for them at once.
        owner.kind = kind;
        owner.holder = &host;
        // The factory is passed as a callback, so the host decides when the panel is made. The
        // panel comes back twice: through made, for the checks on its life and for destroyPanel,
        // and as the typed pointer for its own methods.
        made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel*
            { return dynamic_cast<Poker::gui::IPokerPanel*>(Panel::createInstance(&owner)); },
            false, false);
        // Both the call on the panel's window and the cast need a panel, so a failed creation ends
        // here and the test's ASSERT reports it.
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        return dynamic_cast<Panel*>(made);
    }
};

// Runs the table panel through its whole life on one back end: creation, rows, drawing, a press
// inside, a press outside and removal. The template keyword in the calls is required because the
// fixture's type is itself a parameter.
template <typename HostBase, typename Fixture>
void showsTheTablesRules(Fixture& test, std::int32_t kind, const std::string& name)
{
    auto owner = test.template host<HostBase>();
    Poker::gui::IPokerPanel* made = nullptr;
    ITableInfoPanel* panel = test.template open<ITableInfoPanel>(*owner, kind, made);
    ASSERT_NE(panel, nullptr) << name;
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/table_info_panel");
    EXPECT_EQ(str(dialog->getCaptionText()), "Table information") << "the table skin's text";
    EXPECT_FALSE(panel->rowKeys().empty()) << "rows built when the panel starts";
    ASSERT_NE(panel->list()->listWindow(), nullptr);
    EXPECT_TRUE(panel->list()->listWindow()->isValid());
    // The list must show exactly one cell for each row key, so a rebuild that forgets to refresh
    // the list fails here.
    EXPECT_EQ(panel->list()->boundedCellCount(), static_cast<std::int32_t>(panel->rowKeys().size()));
    // The mixed-games title has a template of its own; other rows take the first one.
    EXPECT_EQ(str(panel->getCellLayoutName(panel->list(), 0, 0)),
              str(panel->list()->cellLayouts().front().name));
    // Gives the host time to draw before its picture is taken.
    spinFor(100);
    const QImage picture = owner->grabbed();
    keepPicture(picture, "table_info_panel_" + name);
    // The panel's background right of the list and the close button at (110, 298).
    EXPECT_EQ(QColor(picture.pixel(297, 100)), QColor("#1C2C3C")) << name;
    // Two pixels inside the close button's top left corner at (110, 298).
    EXPECT_EQ(QColor(picture.pixel(112, 300)), QColor("#603030")) << name;
    // A press inside the text keeps the panel, outside it hides it.
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    // The handler is called directly, without a real mouse event, so the result depends only on
    // the point given to it.
    form->onMouseDown(Poker::scl::CPoint(100, 100), true, false);
    // Hiding may take a while, as the wait after the second press allows for. Checking at once
    // could pass although the panel was already closing.
    spinFor(400);
    // isAlive is asked first, as the panel may have been destroyed and its window must not be
    // touched then.
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(made) && !made->panelWindow()->isHidden()) << name;
    form->onMouseDown(Poker::scl::CPoint(150, 310), true, false);
    // Either outcome counts as closed: the panel has been destroyed, or it still exists with its
    // window hidden.
    EXPECT_TRUE(
        spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(made) || made->panelWindow()->isHidden(); }))
        << name;
    // A panel that was only hidden still belongs to the host and is removed here; one already
    // destroyed must not be passed on.
    if (Poker::gui::IPokerPanel::isAlive(made))
        owner->destroyPanel(made);
}

TEST_F(PanelWindowTest, TheTablePanelOnWidgets)
{
    showsTheTablesRules<CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(PanelWindowTest, TheTablePanelOnQuick)
{
    // The Quick run uses window kind 1 and the widget run kind 0, so the two runs differ in the
    // kind as well as in the back end.
    showsTheTablesRules<CQuickPokerDialog>(*this, 1, "quick");
}

TEST_F(PanelWindowTest, NodesFollowTheLayoutAndTheIdiom)
{
    // A panel is opened only to reach a resource loader with the table's skin; the nodes are then
    // looked up without opening further panels.
    auto window = host<CWidgetPokerDialog>();
    Poker::gui::IPokerPanel* made = nullptr;
    ITableInfoPanel* panel = open<ITableInfoPanel>(*window, 0, made);
    ASSERT_NE(panel, nullptr);
    // The loader is borrowed from the panel, so the panel is destroyed only after the loop.
    Poker::gui::CResLoader& loader = *panel->tableResLoader();
    struct Case
    {
        const char* base;
        std::int32_t orientation;
        std::int32_t idiom;
        const char* node;
    };
    // The orientation adds "_vertical" only to the table panel: the tournament panel keeps its
    // base node with orientation 1. On the phone both orientations end at the same node.
    const Case cases[] = {
        {"/table_info_panel", 0, Poker::cc::kIdiomDesktop, "/table_info_panel"},
        {"/table_info_panel", 1, Poker::cc::kIdiomDesktop, "/table_info_panel_vertical"},
        {"/table_tournament_info_panel", 1, Poker::cc::kIdiomDesktop, "/table_tournament_info_panel"},
        {"/table_info_panel", 0, Poker::cc::kIdiomPhone, "/table_info_panel_xphone"},
        // No "_vertical_xphone" node: the phone's own.
        {"/table_info_panel", 1, Poker::cc::kIdiomPhone, "/table_info_panel_xphone"},
    };
    for (const Case& c : cases)
    {
        // The idiom is not an argument of infoPanelNode but a global setting, so it has to be set
        // before each lookup.
        Poker::cc::setUiIdiom(c.idiom);
        EXPECT_EQ(str(Poker::forms::infoPanelNode(loader, c.base, c.orientation)), c.node)
            << c.base << c.orientation;
    }
    // The setting would otherwise stay on phone, the last case's value, for whatever runs next.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    window->destroyPanel(made);
}

// The tournament lobby window's stand-in: its tabbed panel records the tabs chosen.
class StandInTabs : public Poker::gui::CWidgetPokerPanel, public Poker::forms::ITabbedLobbyPanelBase
{
public:
    StandInTabs() : Poker::gui::CWidgetPokerPanel(nullptr, nullptr, nullptr, true) {}
    CStringUtf8 getSkinNodeName() const override { return "/lobby-panel"; }
    CStringUtf8 getDialogId() const override { return "stand-in tabs"; }
    // Only records the button id. No tabs or contents are built, so a test sees which tab was
    // asked for without needing a real lobby.
    void selectTab(std::int32_t buttonId) override { selected.push_back(buttonId); }
    void createTabButtons() override {}
    Poker::scl::IButton* defaultTabButton() override { return nullptr; }
    Poker::gui::IPokerPanel* createTabContent(std::int32_t) override { return nullptr; }
    std::vector<std::int32_t> selected;

protected:
    // The panel is its own dialog, so both accessors lead to the same object.
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
};

class StandInLobby : public CWidgetPokerDialog, public Poker::forms::ITournamentLobbyCombinedDialog
{
public:
    StandInLobby()
        : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), ITournamentLobbyCombinedDialog(kTournament)
    {
        // Set in the constructor's body, when the tabs member already exists; the bases are built
        // before it.
        lobbyPanel = &tabs;
    }
    // The body runs before tabs is destroyed and the base destructors run after it, so clearing
    // the pointer here keeps the bases from seeing a destroyed panel.
    ~StandInLobby() override { lobbyPanel = nullptr; }
    CStringUtf8 getSkinNodeName() const override { return "/tournament_lobby"; }
    CStringUtf8 getDialogId() const override { return "stand-in lobby"; }
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    StandInTabs tabs;
};

TEST_F(PanelWindowTest, ThePrizePictureOpensTheLobbyOnItsPrizesTab)
{
    // Declared before the host window, so it is destroyed after it and outlasts any panel that
    // could still refer to it.
    StandInLobby lobby;
    appHelper.lobby = &lobby;
    auto window = host<CWidgetPokerDialog>();
    Poker::gui::IPokerPanel* made = nullptr;
    ITableTournamentInfoPanel* panel = open<ITableTournamentInfoPanel>(*window, 0, made);
    ASSERT_NE(panel, nullptr);
    // Without a picture a click only clears the selection, and the cases below would prove
    // nothing.
    ASSERT_FALSE(panel->prizePoolImage().isNull());
    struct Case
    {
        const char* name;
        // Measured from the cell's own corner, so the same points fit any row. The picture covers
        // x 266 to 281 and y 3 to 18: (281, 18) is the last hit and x 282 the first miss.
        Poker::scl::CPoint point;
        bool opens;
    };
    // The first template's right picture stands at (266, 3), 16 by 16, in every row.
    const Case cases[] = {
        {"on the picture", Poker::scl::CPoint(270, 8), true},
        {"its last pixel", Poker::scl::CPoint(281, 18), true},
        {"beside it", Poker::scl::CPoint(282, 8), false},
        {"on the header", Poker::scl::CPoint(20, 8), false},
    };
    for (const Case& c : cases)
    {
        // Both records start empty in each case, so the sizes and ids below come from a single
        // click.
        appHelper.lobbiesOpened.clear();
        lobby.tabs.selected.clear();
        // A row is selected first; otherwise the -1 expected after the click could simply be the
        // value from before it.
        panel->list()->setSelectedIndex(2);
        panel->onCellClick(panel->list(), 2, 0, c.point);
        EXPECT_EQ(appHelper.lobbiesOpened.size(), c.opens ? 1u : 0u) << c.name;
        EXPECT_EQ(lobby.tabs.selected,
                  c.opens ? std::vector<std::int32_t>{19003} : std::vector<std::int32_t>{})
            << c.name;
        EXPECT_EQ(panel->list()->selectedIndex(), -1) << c.name << ": the selection is cleared";
    }
    // Another window than the lobby: opened, no tab chosen.
    appHelper.lobby = window.get();
    // The window now returned is a plain host, not a tournament lobby, so the panel has no tabs to
    // choose from and must cope with that.
    appHelper.lobbiesOpened.clear();
    panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(270, 8));
    // The request still goes out, with the tournament number of the table set up in the fixture.
    EXPECT_EQ(appHelper.lobbiesOpened, (std::vector<std::uint32_t>{kTournament}));
    window->destroyPanel(made);

    // A skin without the prize picture: a click only clears the selection.
    appHelper.lobby = &lobby;
    appHelper.lobbiesOpened.clear();
    // Set before the panel is opened, because the panel's node, and with it the picture, depends
    // on the idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    panel = open<ITableTournamentInfoPanel>(*window, 0, made);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()),
              "/table_tournament_info_panel_xphone");
    EXPECT_TRUE(panel->prizePoolImage().isNull());
    panel->list()->setSelectedIndex(1);
    // The same point that opened the lobby on the desktop node, so the different result comes from
    // the missing picture alone.
    panel->onCellClick(panel->list(), 1, 0, Poker::scl::CPoint(270, 8));
    EXPECT_TRUE(appHelper.lobbiesOpened.empty());
    EXPECT_EQ(panel->list()->selectedIndex(), -1);
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    appHelper.lobby = nullptr;
    window->destroyPanel(made);
}

// Follows the tournament panel on one back end from its first rows through the timer and the prize
// reply to the close button. The reply is built by hand, so no server is involved.
template <typename HostBase, typename Fixture>
void showsTheTournament(Fixture& test, std::int32_t kind, const std::string& name)
{
    auto owner = test.template host<HostBase>();
    Poker::gui::IPokerPanel* made = nullptr;
    ITableTournamentInfoPanel* panel = test.template open<ITableTournamentInfoPanel>(*owner, kind, made);
    ASSERT_NE(panel, nullptr) << name;
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/table_tournament_info_panel");
    EXPECT_FALSE(panel->prizePoolImage().isNull()) << "the skin has the prize picture";
    Poker::scl::CTimer* timer =
        dynamic_cast<Poker::scl::IWindow*>(panel)->timer(ITableTournamentInfoPanel::kTimerId);
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_TRUE(timer->isRunning());
    // Fired by hand instead of waiting for the interval. The rows are counted after it, so the
    // extra row checked further down can come only from the reply and not from this refresh.
    timer->fire();
    const std::size_t before = panel->rowKeys().size();

    // The reply to the panel's request: the rows are rebuilt with the paid places.
    Poker::cdm::CNotification note(Poker::cdm::NTRequestReply, 0u);
    auto request = zad::test::GameRoom::create("TournamentPrizeDistributionRequest");
    // The notification carries the request together with its answer, and the tournament number is
    // set on the request.
    request->uintHolder("tournamentId").setValue(kTournament);
    auto reply = zad::test::GameRoom::create("TournamentPrizeDistributionResponse");
    Poker::CTournamentPrizeDistribution first;
    // One entry for places 1 to 3. However many places it spans, it adds a single row to the
    // panel.
    first.m_placeFrom = 1;
    first.m_placeTo = 3;
    first.m_mainPrizeAmount = 100;
    reply->holderAs<PrizeRows>("distributionTable").append(first);
    // Both messages are handed over by move, so their fields have to be filled in before this
    // point.
    note.setRequest(std::move(request));
    note.setMessage(std::move(reply));
    // Names the panel itself as the one that asked. The cast turns the dialog pointer into the
    // sink type that the notification expects.
    note.setRequester(static_cast<Poker::cc::IQueuedNotificationSink*>(dialog));
    // Delivered by a direct call instead of the queue, so the rebuilt rows can be checked on the
    // next line.
    dialog->handleNotification(note);
    EXPECT_EQ(panel->rowKeys().size(), before + 1) << name;
    const std::vector<std::string> keys = keysOf(*panel);
    // The row's position depends on which other rows are shown, so it is searched by key. A value
    // of -1 means it is absent, and the ASSERT below stops before that is used as a row number.
    std::int32_t paid = -1;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == "places-paid")
            paid = static_cast<std::int32_t>(i);
    ASSERT_GE(paid, 0) << name;
    EXPECT_EQ(str(panel->getCellLayoutName(panel->list(), paid, 0)), "places-paid")
        << "the row's own template";
    // Row 0 has no template of its own and falls back to the first one, in contrast to the row
    // just checked.
    EXPECT_EQ(str(panel->getCellLayoutName(panel->list(), 0, 0)), "value") << "the first template";
    // Asks the panel for the cell's data directly; the drawn picture is checked separately below.
    Poker::scl::CTouchedListViewCellData cell = panel->cellOf(paid);
    EXPECT_FALSE(cell.item("rightImage")->image.isNull()) << "the prize picture in the paid places row";

    spinFor(100);
    const QImage picture = owner->grabbed();
    keepPicture(picture, "table_tournament_info_panel_" + name);
    // The prize picture at the right of the paid places row, the close button at (110, 428).
    const int rowTop = 5 + paid * 22;
    // Rows are 22 high and start at y 5, and the extra 8 aims at the middle of the 16 by 16
    // picture. With the row at index 4, rowTop is 5 + 88 = 93 and the pixel read is (279, 104).
    EXPECT_EQ(QColor(picture.pixel(5 + 266 + 8, rowTop + 3 + 8)), QColor("#40C040")) << name;
    EXPECT_EQ(QColor(picture.pixel(112, 430)), QColor("#603030")) << name;

    // The close button hides the panel.
    panel->onClick(panel->closeButton());
    // The result is there as soon as the click handler returns, whereas the hiding is waited for
    // below.
    EXPECT_EQ(dynamic_cast<Poker::scl::IForm*>(panel)->modalResult(), -1);
    EXPECT_TRUE(
        spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(made) || made->panelWindow()->isHidden(); }))
        << name;
    if (Poker::gui::IPokerPanel::isAlive(made))
        owner->destroyPanel(made);
}

TEST_F(PanelWindowTest, TheTournamentPanelOnWidgets)
{
    showsTheTournament<CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(PanelWindowTest, TheTournamentPanelOnQuick)
{
    showsTheTournament<CQuickPokerDialog>(*this, 1, "quick");
}

// The same rule as for the table panel, but with this panel's own measures: its close button
// stands at y 428, and the press outside is made at y 440.
TEST_F(PanelWindowTest, APressOutsideTheTextHidesThePanel)
{
    auto window = host<CWidgetPokerDialog>();
    Poker::gui::IPokerPanel* made = nullptr;
    ITableTournamentInfoPanel* panel = open<ITableTournamentInfoPanel>(*window, 0, made);
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    form->onMouseDown(Poker::scl::CPoint(20, 20), true, false);
    // The panel gets the full wait to close, so finding it open afterwards means the press was
    // really ignored.
    spinFor(400);
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(made) && !made->panelWindow()->isHidden())
        << "inside the text";
    form->onMouseDown(Poker::scl::CPoint(150, 440), true, false);
    EXPECT_TRUE(spinUntil(
        [&] { return !Poker::gui::IPokerPanel::isAlive(made) || made->panelWindow()->isHidden(); }));
    // After the wait the panel may be gone or just hidden; only in the second case is there
    // something left to destroy.
    if (Poker::gui::IPokerPanel::isAlive(made))
        window->destroyPanel(made);
}

}  // namespace

}  // namespace zad_info_panels_window_test
