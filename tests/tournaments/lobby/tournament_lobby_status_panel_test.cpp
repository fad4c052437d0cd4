// The status tab: its comment label and the four information panels it hosts, built for the
// tournament's display state and placed by the at-top position nodes.
#include "tournaments/lobby/tournament_lobby_status_panel.h"

#include <QColor>
#include <QImage>

#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "tests/tournaments/lobby/tab_fixture.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_status_panel_test
{

namespace
{

using namespace tabtest;
using Poker::forms::ITournamentLobbyStatusPanel;

constexpr std::uint32_t kLateRegistration = 1u << 9;

// The lobby's records carry no comment; the test gives one to an announced tournament.
template <typename B>
class CommentedStatusPanel : public Poker::forms::CTournamentLobbyStatusPanelImpl<B>
{
public:
    using Poker::forms::CTournamentLobbyStatusPanelImpl<B>::CTournamentLobbyStatusPanelImpl;
    CStringUtf8 comment;

protected:
    CStringUtf8 tournamentComment(const Poker::CTournamentInfoEx&) const override { return comment; }
};

Poker::forms::ITournamentLobbyInfoPanelBase* infoOf(Poker::gui::IPokerPanel* panel)
{
    return dynamic_cast<Poker::forms::ITournamentLobbyInfoPanelBase*>(panel);
}

std::string nodeOf(Poker::gui::IPokerPanel* panel)
{
    auto* info = infoOf(panel);
    return info != nullptr ? std::string(info->nodePath().c_str()) : std::string("(none)");
}

// A mark on the panel's window object: still there when the panel was kept.
void mark(Poker::gui::IPokerPanel* panel)
{
    panel->panelWindow()->object()->setProperty("keptMark", true);
}
bool marked(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && panel->panelWindow()->object()->property("keptMark").toBool();
}

std::pair<int, int> topLeft(Poker::gui::IPokerPanel* panel)
{
    return {panel->currentPosition.left(), panel->currentPosition.top()};
}

template <typename BackEnd>
class StatusPanelTest : public TabFixture
{
public:
    CommentedStatusPanel<typename BackEnd::Panel>* makeStatus(const char* comment = "", const char* node = "")
    {
        CommentedStatusPanel<typename BackEnd::Panel>* made = nullptr;
        hostTab<BackEnd>(
            [&]() -> Poker::gui::IPokerPanel*
            {
                made = new CommentedStatusPanel<typename BackEnd::Panel>(model.get(), nullptr, kTournament,
                                                                         CStringUtf8(node));
                made->comment = comment;
                return made;
            });
        return made;
    }
    std::string labelText(ITournamentLobbyStatusPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IWindow*>(tab.commentLabel.get());
        return label != nullptr && label->isValid() ? str(label->text()) : std::string("(none)");
    }
    std::string labelTip(ITournamentLobbyStatusPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IControl*>(tab.commentLabel.get());
        return label != nullptr ? str(label->toolTip()) : std::string("(none)");
    }
    std::pair<int, int> labelTopLeft(ITournamentLobbyStatusPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IControl*>(tab.commentLabel.get());
        return {label->currentPosition.left(), label->currentPosition.top()};
    }
};

using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
TYPED_TEST_SUITE(StatusPanelTest, BackEnds);

TYPED_TEST(StatusPanelTest, FactoryBuildsKindsZeroAndOneOverTheDefaultNode)
{
    for (std::int32_t kind : {0, 1, 2, -1})
    {
        std::unique_ptr<ITournamentLobbyStatusPanel> tab(
            ITournamentLobbyStatusPanel::createInstance(kind, this->model.get(), nullptr, kTournament, ""));
        EXPECT_EQ(tab != nullptr, kind == 0 || kind == 1) << kind;
        if (tab == nullptr)
            continue;
        EXPECT_STREQ(tab->statusNodeName().c_str(), "/tournamentstatuspanel");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        EXPECT_STREQ(tab->statusNodeName().c_str(), "/tournamentstatuspanel_xphone");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
    std::unique_ptr<ITournamentLobbyStatusPanel> given(ITournamentLobbyStatusPanel::createInstance(
        1, this->model.get(), nullptr, kTournament, "/x/status_panel"));
    EXPECT_STREQ(given->statusNodeName().c_str(), "/x/status_panel");
}

TYPED_TEST(StatusPanelTest, PanelsAreRebuiltOnlyWhenTheDisplayStateChanges)
{
    this->setTournament('G');
    auto* tab = this->makeStatus();
    ASSERT_NE(tab, nullptr);
    for (auto* panel : {tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel, tab->stacksPanel})
    {
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Poker::forms::hostedPanelState(panel), 'G');
        EXPECT_FALSE(panel->panelWindow()->isHidden());
    }
    // The entries panel has a node of its own below the tab; the others take their defaults.
    EXPECT_EQ(nodeOf(tab->entriesPanel), "/tournamentstatuspanel/entries-info-panel");
    EXPECT_EQ(nodeOf(tab->prizePoolPanel), "");
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 10));
    EXPECT_EQ(topLeft(tab->entriesPanel), std::make_pair(370, 10));
    EXPECT_EQ(topLeft(tab->levelPanel), std::make_pair(10, 160));
    EXPECT_EQ(topLeft(tab->stacksPanel), std::make_pair(370, 250));

    // Running with late registration: every panel anew, the entries panel from "[state=L]".
    for (auto* panel : {tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel, tab->stacksPanel})
        mark(panel);
    this->setTournament('R', kLateRegistration);
    this->notifyTab(32, kTournament);
    for (auto* panel : {tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel, tab->stacksPanel})
    {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(marked(panel));
        EXPECT_EQ(Poker::forms::hostedPanelState(panel), 'L');
    }
    EXPECT_EQ(nodeOf(tab->entriesPanel), "/tournamentstatuspanel/entries-info-panel[state=L]");
    EXPECT_EQ(topLeft(tab->entriesPanel), std::make_pair(370, 10));

    // Two changes without a new state keep the panels and place them again.
    for (auto* panel : {tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel, tab->stacksPanel})
        mark(panel);
    Poker::scl::CPosition moved = tab->levelPanel->currentPosition;
    moved.x += 50;
    tab->levelPanel->setPosition(moved);
    this->notifyTab(32, kTournament);
    this->notifyTab(32, kTournament);
    for (auto* panel : {tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel, tab->stacksPanel})
        EXPECT_TRUE(marked(panel));
    EXPECT_EQ(topLeft(tab->levelPanel), std::make_pair(10, 160));

    // Another tournament's change touches nothing; late registration closing rebuilds again.
    this->setTournament('R');
    this->notifyTab(32, kTournament + 1);
    EXPECT_TRUE(marked(tab->entriesPanel));
    this->notifyTab(32, kTournament);
    EXPECT_FALSE(marked(tab->entriesPanel));
    EXPECT_EQ(Poker::forms::hostedPanelState(tab->entriesPanel), 'R');
    EXPECT_EQ(nodeOf(tab->entriesPanel), "/tournamentstatuspanel/entries-info-panel");
}

TYPED_TEST(StatusPanelTest, AnAnnouncedTournamentWithACommentUsesTheAtTopLayout)
{
    this->setTournament('A');
    auto* tab = this->makeStatus("Final <b>table</b> & more");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->commentAtTop);
    EXPECT_EQ(this->labelText(*tab), "Final <b>table</b> & more\n");
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(tab->commentLabel.get())->isHidden());
    // Drawn as it stands: the grab shows the tags, not bold.
    EXPECT_TRUE(tab->commentLabel->isPlainTextOnly());
    // The server's text stays text in the tip: escaped once, no markup of its own.
    const std::string tip = this->labelTip(*tab);
    EXPECT_NE(tip.find(">Final &lt;b&gt;table&lt;/b&gt; &amp; more<"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("&amp;lt;"), std::string::npos) << tip;
    EXPECT_EQ(this->labelTopLeft(*tab), std::make_pair(10, 4));
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 40));
    EXPECT_EQ(topLeft(tab->stacksPanel), std::make_pair(370, 280));
    keepPicture(
        this->grabbed(),
        QString("status_tab_at_top_%1").arg(std::is_same_v<TypeParam, WidgetsBackEnd> ? "widgets" : "quick"));

    // Registering opens: label and panels go to the "false" nodes.
    this->setTournament('G');
    this->notifyTab(32, kTournament);
    EXPECT_FALSE(tab->commentAtTop);
    EXPECT_EQ(this->labelTopLeft(*tab), std::make_pair(10, 560));
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 10));
    EXPECT_EQ(topLeft(tab->stacksPanel), std::make_pair(370, 250));
    keepPicture(
        this->grabbed(),
        QString("status_tab_%1").arg(std::is_same_v<TypeParam, WidgetsBackEnd> ? "widgets" : "quick"));
}

TYPED_TEST(StatusPanelTest, WithoutACommentTheLabelIsALineFeedWithoutATip)
{
    // Announced, but no comment: not at the top.
    this->setTournament('A');
    auto* tab = this->makeStatus();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->commentAtTop);
    EXPECT_EQ(this->labelText(*tab), "\n");
    EXPECT_EQ(this->labelTip(*tab), "");
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 10));
    // Its strip is not drawn empty across the panel; a comment arriving later shows it.
    auto* label = dynamic_cast<Poker::scl::IWindow*>(tab->commentLabel.get());
    ASSERT_TRUE(label != nullptr && label->isValid());
    EXPECT_TRUE(label->isHidden());
    tab->comment = "Late registration closes at the first break";
    this->notifyTab(32, kTournament);
    ASSERT_TRUE(label->isValid());
    EXPECT_FALSE(label->isHidden());
}

TYPED_TEST(StatusPanelTest, ClosingTheTabDestroysItsPanelsFirst)
{
    this->setTournament('G');
    auto* tab = this->makeStatus();
    ASSERT_NE(tab, nullptr);
    std::vector<Poker::gui::IPokerPanel*> held{tab->prizePoolPanel, tab->entriesPanel, tab->levelPanel,
                                               tab->stacksPanel};
    for (auto* panel : held) ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(panel));
    this->dropTab();
    for (auto* panel : held) EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(panel));
}

TYPED_TEST(StatusPanelTest, AStatusPageFindsThePanelsOfItsLobbyPanel)
{
    this->setTournament('R', kLateRegistration);
    // The status page has no panels of its own: the level panel comes from "/lobby-panel".
    auto* tab = this->makeStatus("", "/status_tab_cases/lobby-panel/status_panel");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(nodeOf(tab->levelPanel), "/status_tab_cases/lobby-panel/level-info-panel");
    EXPECT_EQ(nodeOf(tab->prizePoolPanel), "");
}

TYPED_TEST(StatusPanelTest, APositionThatDoesNotReadMovesNothing)
{
    this->setTournament('G');
    auto* tab = this->makeStatus("", "/status_tab_cases/bad_pos");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->levelPanel, nullptr);
    // "x" is not a number: the level panel stays where it was put; the others still move.
    EXPECT_EQ(topLeft(tab->levelPanel), std::make_pair(0, 0));
    EXPECT_EQ(topLeft(tab->stacksPanel), std::make_pair(370, 250));
    EXPECT_FALSE(tab->levelPanel->panelWindow()->isHidden());
}

}  // namespace

}  // namespace zad_tournament_lobby_status_panel_test
