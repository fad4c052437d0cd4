// The prizes tab: its list and information label, and the entries and prize pool panels it hosts.
#include "tournaments/lobby/tournament_lobby_prizes_panel.h"

#include "protocol/records/tournament_info_ex.h"
#include "tests/tournaments/lobby/tab_fixture.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_prizes_panel_test
{

namespace
{

using namespace tabtest;
using Poker::CTournamentPrizeDistribution;
using Poker::forms::ITournamentLobbyPrizesPanel;

// Together with state 'R' this flag makes the hosted entries panel report state 'L'.
constexpr std::uint32_t kLateRegistration = 1u << 9;

// Places count from 0 and both ends are included: from 2 to 4 is shown as "3 - 5", and equal ends
// give a single place.
CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::uint32_t to, std::int64_t main)
{
    CTournamentPrizeDistribution r;
    r.m_placeFrom = from;
    r.m_placeTo = to;
    r.m_mainPrizeAmount = main;
    r.m_mainPrizePercent = "10.0";
    return r;
}

std::pair<int, int> topLeft(Poker::gui::IPokerPanel* panel)
{
    return {panel->currentPosition.left(), panel->currentPosition.top()};
}

// Sets a dynamic property on the panel's window object. A panel built anew has a new object
// without it, which is a surer sign than comparing addresses, as a freed address can be used
// again.
void mark(Poker::gui::IPokerPanel* panel)
{
    panel->panelWindow()->object()->setProperty("keptMark", true);
}
// A null panel counts as not marked, and a property that was never set reads as false.
bool marked(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && panel->panelWindow()->object()->property("keptMark").toBool();
}

template <typename BackEnd>
class PrizesPanelTest : public TabFixture
{
public:
    ITournamentLobbyPrizesPanel* makePrizes(const char* node = "")
    {
        // hostTab is given a function that creates the panel and answers with the general panel
        // type, so the result is cast back and is null if it is something else.
        return dynamic_cast<ITournamentLobbyPrizesPanel*>(hostTab<BackEnd>(
            [&]() -> Poker::gui::IPokerPanel*
            {
                return new Poker::forms::CTournamentLobbyPrizesPanelImpl<typename BackEnd::Panel>(
                    model.get(), nullptr, kTournament, CStringUtf8(node));
            }));
    }
    void setPrizes(const std::vector<CTournamentPrizeDistribution>& rows)
    {
        // Changes the model only; a tab that is already built shows the new rows after a
        // notification for its tournament.
        model->tournaments().setPrizeDistribution(kTournament, rows, {});
    }
    // The "place" column top to bottom.
    std::string places(ITournamentLobbyPrizesPanel& tab)
    {
        std::string text;
        for (std::int32_t row = 0; row < tab.getRowCount(tab.prizeList); ++row)
            text += (row > 0 ? "," : "") + str(tab.getCellText(tab.prizeList, row, "place"));
        return text;
    }
    // One string covers three outcomes: "x" for no usable label, "-" for a hidden one, otherwise
    // the text shown.
    static std::string infoText(ITournamentLobbyPrizesPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IWindow*>(tab.infoLabel.get());
        if (label == nullptr || !label->isValid())
            return "x";
        return label->isHidden() ? "-" : str(label->text());
    }
    static std::string captionText(ITournamentLobbyPrizesPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IWindow*>(tab.captionLabel.get());
        return label != nullptr && label->isValid() ? str(label->text()) : "x";
    }
    static const char* backEndName() { return std::is_same_v<BackEnd, WidgetsBackEnd> ? "widgets" : "quick"; }
};

using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
TYPED_TEST_SUITE(PrizesPanelTest, BackEnds);

TYPED_TEST(PrizesPanelTest, FactoryBuildsKindsZeroAndOneOverTheDefaultNode)
{
    // 0 and 1 are the accepted kinds; 2 must give null, and the rest of the body is then skipped.
    for (std::int32_t kind : {0, 1, 2})
    {
        std::unique_ptr<ITournamentLobbyPrizesPanel> tab(
            ITournamentLobbyPrizesPanel::createInstance(kind, this->model.get(), nullptr, kTournament, ""));
        EXPECT_EQ(tab != nullptr, kind != 2);
        if (tab == nullptr)
            continue;
        EXPECT_STREQ(tab->prizesNodeName().c_str(), "/tournamentprizespanel");
        // The node name is worked out on each call, so the same tab answers with the phone node as
        // soon as the idiom changes. The idiom is global and goes back to desktop before the next
        // kind is tried.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        EXPECT_STREQ(tab->prizesNodeName().c_str(), "/tournamentprizespanel_xphone");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
}

// A ticket prize names the tournament the room sent: a marked-up name is shown as its text.
using WidgetPrizesPanelTest = PrizesPanelTest<WidgetsBackEnd>;
TEST_F(WidgetPrizesPanelTest, AMarkedUpTicketNameIsShownAsItsText)
{
    setTournament('G');
    Poker::CTournamentInfoEx record = model->tournaments().getTournamentInfo(kTournament);
    // The ticket's name is stored in the tournament's record, while the prize row only says that
    // it pays a ticket.
    record.m_grantTicketTName = lobbytest::kMarkedUpName;
    model->tournaments().applyTournamentInfoEx(record);
    // The row has no money amount. It is listed all the same because of the ticket, unlike a row
    // that pays nothing whatever.
    CTournamentPrizeDistribution ticket = prizeRow(0, 0, 0);
    ticket.m_satteliteTicket = true;
    setPrizes({ticket});
    ITournamentLobbyPrizesPanel* tab = makePrizes();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getRowCount(tab->prizeList), 1);
    EXPECT_TRUE(lobbytest::shownLiterally(tab->prizeList, 0, "prize", lobbytest::kMarkedUpName));
}

TYPED_TEST(PrizesPanelTest, ListsPayingRowsByPlaceAndReloadsWithTheCurrentSort)
{
    this->setTournament('G');
    // Received out of order, with a row that pays nothing.
    this->setPrizes({prizeRow(2, 4, 100), prizeRow(0, 0, 500), prizeRow(5, 9, 0), prizeRow(1, 1, 300)});
    ITournamentLobbyPrizesPanel* tab = this->makePrizes();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(this->places(*tab), "1,2,3 - 5");
    EXPECT_EQ(this->captionText(*tab), "Prize distribution");
    EXPECT_EQ(this->infoText(*tab), "-");
    EXPECT_TRUE(tab->prizeList.isVisible());
    keepPicture(this->grabbed(), QString("prizes_tab_%1").arg(this->backEndName()));

    // Sorted by the prize, descending: the reload keeps that order.
    tab->prizeList.setSortColumn("prize", false);
    this->setPrizes({prizeRow(0, 0, 500), prizeRow(1, 1, 300), prizeRow(2, 4, 100), prizeRow(5, 5, 800)});
    // Another tournament's id must not cause a reload, so the old rows stay although the model
    // already holds the new ones.
    this->notifyTab(55, kTournament + 1);
    EXPECT_EQ(this->places(*tab), "1,2,3 - 5");
    this->notifyTab(55, kTournament);
    // By prize the order is 800, 500, 300, 100, which puts place 6 first. Sorting by place again
    // would have put it last.
    EXPECT_EQ(this->places(*tab), "6,1,2,3 - 5");
}

TYPED_TEST(PrizesPanelTest, ATimeLimitedTournamentSharingEquallyShowsTheLabelInsteadOfTheList)
{
    struct Case
    {
        std::uint32_t limit;
        std::int32_t sharing;
        const char* label;
        bool listShown;
    };
    // The label needs both a time limit and a sharing rule. 'E' and 'S' each have their own text;
    // with '_' or with a limit of 0 the list is shown as usual.
    const Case cases[] = {
        {600, 'E', "Prizes are shared equally", false},
        {600, 'S', "Prizes follow the stacks", false},
        {600, '_', "-", true},
        {0, 'E', "-", true},
    };
    for (const Case& c : cases)
    {
        // A fresh record for each case, so nothing is carried over from the one before.
        Poker::CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = 'R';
        record.m_playingTimeLimit = c.limit;
        record.m_playingTimeoutPrizeType = c.sharing;
        this->model->tournaments().applyTournamentInfoEx(record);
        this->setPrizes({prizeRow(0, 0, 500)});
        ITournamentLobbyPrizesPanel* tab = this->makePrizes();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(this->infoText(*tab), c.label) << c.limit << static_cast<char>(c.sharing);
        // Label and list exclude each other: one is visible exactly when the other is not.
        EXPECT_EQ(tab->prizeList.isVisible(), c.listShown) << c.limit << static_cast<char>(c.sharing);
        if (c.sharing == 'E' && c.limit > 0)
            keepPicture(this->grabbed(), QString("prizes_tab_equal_%1").arg(this->backEndName()));
    }
}

TYPED_TEST(PrizesPanelTest, HostedPanelsFollowTheStateAndTheirPositionVariants)
{
    this->setTournament('G');
    ITournamentLobbyPrizesPanel* tab = this->makePrizes();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->entriesPanel, nullptr);
    ASSERT_NE(tab->prizePoolPanel, nullptr);
    EXPECT_EQ(Poker::forms::hostedPanelState(tab->entriesPanel), 'G');
    EXPECT_EQ(topLeft(tab->entriesPanel), std::make_pair(370, 30));
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 250));

    // Late registration: both anew, the entries panel at its "[state=L]" position.
    mark(tab->entriesPanel);
    mark(tab->prizePoolPanel);
    this->setTournament('R', kLateRegistration);
    this->notifyTab(32, kTournament);
    ASSERT_NE(tab->entriesPanel, nullptr);
    EXPECT_FALSE(marked(tab->entriesPanel));
    EXPECT_FALSE(marked(tab->prizePoolPanel));
    EXPECT_EQ(Poker::forms::hostedPanelState(tab->entriesPanel), 'L');
    EXPECT_EQ(topLeft(tab->entriesPanel), std::make_pair(370, 300));
    // The prize pool panel is rebuilt as well but lands on the same spot, so its position alone
    // would not show that it is new.
    EXPECT_EQ(topLeft(tab->prizePoolPanel), std::make_pair(10, 250));
    keepPicture(this->grabbed(), QString("prizes_tab_late_%1").arg(this->backEndName()));

    // The same state twice: kept.
    mark(tab->entriesPanel);
    // The first call already repeats a state the tab knows; the second makes sure that repeating
    // it again changes nothing either.
    this->notifyTab(32, kTournament);
    this->notifyTab(32, kTournament);
    EXPECT_TRUE(marked(tab->entriesPanel));

    // The pointers are copied out first because the tab that holds them is gone after dropTab. The
    // hosted panels must go with it.
    std::vector<Poker::gui::IPokerPanel*> held{tab->entriesPanel, tab->prizePoolPanel};
    this->dropTab();
    for (auto* panel : held) EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(panel));
}

}  // namespace

}  // namespace zad_tournament_lobby_prizes_panel_test
