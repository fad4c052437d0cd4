// The levels tab: its level rows, the highlight of the current level, the optional prize list and
// the structure panel it hosts.
#include "tournaments/lobby/tournament_lobby_levels_panel.h"

#include <QAbstractItemView>
#include <QTableView>

#include "config/mini_config.h"
#include "gui/skin_color.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/prize_config.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/tournaments/lobby/tab_fixture.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_levels_panel_test
{

namespace
{

using namespace tabtest;
using Poker::forms::ITournamentLobbyLevelsPanel;

// The fixture behind these tests, instantiated for the widget and the quick back end, with
// `BackEnd::Panel` choosing the panel class. A test fills the model first, builds the tab with
// `makeLevels`, and then reports later model changes through `notifyTab`, since writing to the
// model does not by itself change the rows.
template <typename BackEnd>
class LevelsPanelTest : public TabFixture
{
public:
    // An empty node lets the panel use its default skin node; the cases under `/levels_tab_cases`
    // pass their own. The cast gives null when the hosted panel is not a levels panel, so callers
    // assert on the result before using it. The pointer is not owning: `dropTab` ends the panel's
    // life.
    ITournamentLobbyLevelsPanel* makeLevels(const char* node = "")
    {
        return dynamic_cast<ITournamentLobbyLevelsPanel*>(hostTab<BackEnd>(
            [&]() -> Poker::gui::IPokerPanel*
            {
                return new Poker::forms::CTournamentLobbyLevelsPanelImpl<typename BackEnd::Panel>(
                    model.get(), nullptr, kTournament, CStringUtf8(node));
            }));
    }
    void setCurrentLevel(std::int32_t level)
    {
        // A fresh block is stored, with nothing but the level set. Levels count from zero: level 3
        // is row 3, while the "level" column starts at 1 for row 0.
        Poker::cdm::CTournamentStateBlock block;
        block.level = level;
        model->tournaments().setTournamentStateBlock(kTournament, block);
    }
    // A "Default" level table of `count` levels, small blinds 10, 20, 30 ...
    void setLevelTable(std::uint32_t count)
    {
        Poker::CLevelsConfig levels;
        Poker::LevelTable table;
        table.name = "Default";
        for (std::uint32_t i = 0; i < count; ++i) table.levels.push_back(Poker::LevelStakes{10 * (i + 1), 0});
        levels.m_tables = {table};
        // This changes the rules in the model alone. A tab that is already built keeps its old
        // rows until a notification makes it rebuild them, which the rebuild test depends on.
        model->miniConfig().setRules(Poker::CPrizeConfig(), levels);
    }
    // The rows drawn in the activated colour.
    static std::string redRows(ITournamentLobbyLevelsPanel& tab)
    {
        // 0x01020304 is passed as the default colour, and a row is listed when the tab answers
        // with something else. Rows 3 and 4 highlighted together would read "3,4", so comparing
        // with "3" also proves that no second row is coloured.
        std::string rows;
        for (std::int32_t row = 0; row < tab.getRowCount(tab.levelList); ++row)
            if (tab.getCellTextColor(tab.levelList, row, 0, 0x01020304) != 0x01020304)
                rows += (rows.empty() ? "" : ",") + std::to_string(row);
        return rows;
    }
    static QAbstractItemView::SelectionMode selection(ITournamentLobbyLevelsPanel& tab)
    {
        auto* view = qobject_cast<QAbstractItemView*>(tab.levelList.widget());
        // The fallback is a mode that none of the tests expect, so a list without an item view
        // fails the comparison instead of passing by accident.
        return view != nullptr ? view->selectionMode() : QAbstractItemView::ExtendedSelection;
    }
    // Whether the level list draws red text in the row (its viewport grabbed).
    static bool rowDrawsRed(ITournamentLobbyLevelsPanel& tab, const QImage& shot, std::int32_t row)
    {
        // `shot` has to be a grab of this view's viewport, because `rowViewportPosition` counts
        // from the viewport's top. The view is used without a null check here, so the caller
        // asserts it first.
        QTableView* view = tab.levelList.tableView();
        const int top = view->rowViewportPosition(row);
        for (int y = top; y < top + view->rowHeight(row) && y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
            {
                const QColor c = shot.pixelColor(x, y);
                // The thresholds leave room for smoothed glyph edges, whose pixels are not pure
                // #FF0000.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    }
    static const char* backEndName() { return std::is_same_v<BackEnd, WidgetsBackEnd> ? "widgets" : "quick"; }
};

using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
// Each TYPED_TEST below runs once per back end. The base class depends on the type parameter
// there, so fixture members are reached through `this->`.
TYPED_TEST_SUITE(LevelsPanelTest, BackEnds);

TYPED_TEST(LevelsPanelTest, FactoryBuildsKindsZeroAndOneOverTheDefaultNode)
{
    for (std::int32_t kind : {0, 1, 5})
    {
        std::unique_ptr<ITournamentLobbyLevelsPanel> tab(
            ITournamentLobbyLevelsPanel::createInstance(kind, this->model.get(), nullptr, kTournament, ""));
        // Kinds 0 and 1 give a panel and 5 gives null, so the one expectation covers both outcomes
        // and the loop goes on past the null.
        EXPECT_EQ(tab != nullptr, kind != 5);
        if (tab == nullptr)
            continue;
        EXPECT_STREQ(tab->levelsNodeName().c_str(), "/tournamentlevelspanel");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        // The node name follows the idiom at the time of the call: the same tab answers
        // differently once the idiom changes. The desktop idiom is put back afterwards, or the
        // next kind would start with the phone name.
        EXPECT_STREQ(tab->levelsNodeName().c_str(), "/tournamentlevelspanel_xphone");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
}

TYPED_TEST(LevelsPanelTest, TheCurrentLevelIsRedAndTheListTakesNoSelection)
{
    this->setLevelTable(12);
    this->setTournament('R');
    this->setCurrentLevel(3);
    ITournamentLobbyLevelsPanel* tab = this->makeLevels();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getRowCount(tab->levelList), 12);
    EXPECT_EQ(str(tab->getCellText(tab->levelList, 0, "level")), "1");
    EXPECT_EQ(str(tab->getCellText(tab->levelList, 11, "level")), "12");
    EXPECT_EQ(tab->activatedColor, Poker::gui::parseSkinColor("#FF0000"));
    EXPECT_EQ(this->redRows(*tab), "3");
    EXPECT_EQ(this->selection(*tab), QAbstractItemView::NoSelection);
    keepPicture(this->grabbed(), QString("levels_tab_%1").arg(this->backEndName()));
    // Pending events run before the viewport is grabbed, so that layout and painting still queued
    // can reach the picture.
    QCoreApplication::processEvents();
    QTableView* view = tab->levelList.tableView();
    ASSERT_NE(view, nullptr);
    const QImage shot = view->viewport()->grab().toImage();
    keepPicture(shot, QString("levels_list_%1").arg(this->backEndName()));
    EXPECT_TRUE(this->rowDrawsRed(*tab, shot, 3));
    // The rows on either side must be free of red, which shows that the colour belongs to the
    // current level and not to the whole list.
    EXPECT_FALSE(this->rowDrawsRed(*tab, shot, 2));
    EXPECT_FALSE(this->rowDrawsRed(*tab, shot, 4));

    // A level change rebuilds the rows; the new level is the red one.
    this->setCurrentLevel(4);
    this->notifyTab(39, kTournament);
    EXPECT_EQ(this->redRows(*tab), "4");
    // Seating: the first level.
    this->setTournament('S');
    this->notifyTab(32, kTournament);
    // The state block still holds level 4 here, so row 0 shows that seating takes precedence over
    // the stored level.
    EXPECT_EQ(this->redRows(*tab), "0");
}

TYPED_TEST(LevelsPanelTest, WithoutTheActivatedNodeRowsCanBeSelectedAndNoneIsRed)
{
    this->setLevelTable(5);
    this->setTournament('R');
    // A current level is set on purpose: the missing highlight then comes from the node's zero
    // `activatedColor` and not from a missing level.
    this->setCurrentLevel(2);
    ITournamentLobbyLevelsPanel* tab = this->makeLevels("/levels_tab_cases/plain");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->activatedColor, 0u);
    EXPECT_EQ(this->redRows(*tab), "");
    EXPECT_EQ(this->selection(*tab), QAbstractItemView::SingleSelection);
}

TYPED_TEST(LevelsPanelTest, RulesLevelChangesAndTournamentChangesRebuildTheRows)
{
    this->setLevelTable(5);
    this->setTournament('G');
    ITournamentLobbyLevelsPanel* tab = this->makeLevels();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getRowCount(tab->levelList), 5);
    struct Case
    {
        std::int32_t type;
        std::uint32_t objectId;
        bool rebuilds;
    };
    const Case cases[] = {
        {13, 0, true},  // the rules of every tab
        {39, kTournament, true},
        {39, kTournament + 1, false},
        {32, kTournament, true},
        {32, kTournament + 1, false},
        {55, kTournament, false},
    };
    std::uint32_t count = 5;
    for (const Case& c : cases)
    {
        // The table grows before each notification, so a rebuild always shows as a new row count.
        // The counts offered are 6 to 11: the list goes to 6, then 7, stays at 7 when 8 is offered
        // to another tournament, goes to 9, and stays there for the last two cases.
        ++count;
        this->setLevelTable(count);
        const std::int32_t before = tab->getRowCount(tab->levelList);
        this->notifyTab(c.type, c.objectId);
        EXPECT_EQ(tab->getRowCount(tab->levelList), c.rebuilds ? static_cast<std::int32_t>(count) : before)
            << c.type << " " << c.objectId;
    }
}

TYPED_TEST(LevelsPanelTest, AHugeLevelCountIsCappedAndRecorded)
{
    this->setLevelTable(1500);
    this->setTournament('G');
    ITournamentLobbyLevelsPanel* tab = this->makeLevels();
    ASSERT_NE(tab, nullptr);
    // Of 1500 levels the first 1000 become rows, the last being row 999 with the text "1000", and
    // `cappedLevelCount` keeps the number that was asked for.
    EXPECT_EQ(tab->getRowCount(tab->levelList), 1000);
    EXPECT_EQ(tab->cappedLevelCount, 1500u);
    EXPECT_EQ(str(tab->getCellText(tab->levelList, 999, "level")), "1000");
}

// A ticket prize names the tournament the room sent: a marked-up name is shown as its text.
using WidgetLevelsPanelTest = LevelsPanelTest<WidgetsBackEnd>;
TEST_F(WidgetLevelsPanelTest, AMarkedUpTicketNameIsShownAsItsText)
{
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    record.m_grantTicketTName = lobbytest::kMarkedUpName;
    model->tournaments().applyTournamentInfoEx(record);
    Poker::CTournamentPrizeDistribution ticket;
    // The prize row carries just the ticket flag. The name in its cell comes from the tournament
    // record's `m_grantTicketTName`, so both have to be in the model before the tab is built.
    ticket.m_satteliteTicket = true;
    model->tournaments().setPrizeDistribution(kTournament, {ticket}, {});
    ITournamentLobbyLevelsPanel* tab = makeLevels();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->prizeList.isValid());
    ASSERT_EQ(tab->getRowCount(tab->prizeList), 1);
    EXPECT_TRUE(lobbytest::shownLiterally(tab->prizeList, 0, "prize", lobbytest::kMarkedUpName));
}

TYPED_TEST(LevelsPanelTest, WithoutThePrizeListPrizesLoadButAreNotShown)
{
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    record.m_playingTimeLimit = 600;
    record.m_playingTimeoutPrizeType = 'E';
    this->model->tournaments().applyTournamentInfoEx(record);
    Poker::CTournamentPrizeDistribution row;
    row.m_mainPrizeAmount = 100;
    row.m_mainPrizePercent = "10.0";
    this->model->tournaments().setPrizeDistribution(kTournament, {row, row}, {});
    ITournamentLobbyLevelsPanel* tab = this->makeLevels("/levels_tab_cases/plain");
    ASSERT_NE(tab, nullptr);
    // Loading does not depend on the list control: both rows are held in `prizes` although the
    // plain node has no prize list. The time limit together with prize type 'E' selects the text
    // about equal shares.
    EXPECT_EQ(tab->prizes.size(), 2u);
    EXPECT_FALSE(tab->prizeList.isValid());
    auto* info = dynamic_cast<Poker::scl::IWindow*>(tab->prizeInfoLabel.get());
    ASSERT_TRUE(info != nullptr && info->isValid());
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(str(info->text()), "Prizes are shared equally");
}

TYPED_TEST(LevelsPanelTest, TheStructurePanelIsBuiltForTheStateAndStaysWhereItIsPut)
{
    this->setTournament('G');
    ITournamentLobbyLevelsPanel* tab = this->makeLevels();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->structurePanel, nullptr);
    auto* info = dynamic_cast<Poker::forms::ITournamentLobbyInfoPanelBase*>(tab->structurePanel);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->nodePath().c_str(), "/tournamentlevelspanel/structure-info-panel");
    EXPECT_EQ(tab->structurePanel->currentPosition.left(), 370);
    EXPECT_EQ(tab->structurePanel->currentPosition.top(), 30);
    EXPECT_EQ(Poker::forms::hostedPanelState(tab->structurePanel), 'G');

    this->setTournament('R');
    this->notifyTab(32, kTournament);
    ASSERT_NE(tab->structurePanel, nullptr);
    EXPECT_EQ(Poker::forms::hostedPanelState(tab->structurePanel), 'R');
    // The old address is kept just to ask `isAlive` about it after the drop; it must not be
    // dereferenced then. The check shows that the hosted panel goes away together with its tab.
    Poker::gui::IPokerPanel* held = tab->structurePanel;
    this->dropTab();
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(held));
}

}  // namespace

}  // namespace zad_tournament_lobby_levels_panel_test
