// The satellites tab: which satellites it lists, its caption, the satellites request and the
// double click that opens a satellite's lobby.
#include "tournaments/lobby/tournament_lobby_satellites_panel.h"

#include <QHeaderView>

#include "protocol/records/tournament_info_ex.h"
#include "scl/qt_custom_header_view.h"
#include "tests/tournaments/lobby/tab_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_satellites_panel_test
{

namespace
{

using namespace tabtest;
using Poker::CTournamentInfo;
using Poker::forms::ITournamentLobbySatellitesPanel;

// Records the lobbies it was asked to open.
class OpeningApp : public lobbytest::RecordingApp
{
public:
    void openTournamentLobby(std::uint32_t tournamentId) override { openedLobbies.push_back(tournamentId); }
    std::vector<std::uint32_t> openedLobbies;
};

// Builds one tournament record from just what the tests vary. Tests pass the state as a character
// literal such as 'R', and the id also decides the name and the start.
CTournamentInfo satellite(std::uint32_t id, std::int32_t state, std::uint32_t flags = 0,
                          const char* style = "")
{
    CTournamentInfo r;
    r.m_id = id;
    r.m_name = ("Satellite " + std::to_string(id)).c_str();
    r.m_state = state;
    r.m_flags = flags;
    r.m_style = style;
    // The default filter takes no money type the data model does not know as active.
    r.m_moneyType = 'T';
    // The day is id % 9 + 1, which stays within 1 to 9, so the fixed "0" before it gives a valid
    // two-digit day. Id 601 gives day 8 and 602 gives day 9; ids nine apart would share a start
    // and leave their order open.
    r.m_start = ("2026-12-0" + std::to_string(id % 9 + 1) + " 10:00:00").c_str();
    return r;
}

template <typename BackEnd>
class SatellitesPanelTest : public TabFixture
{
public:
    void SetUp() override
    {
        TabFixture::SetUp();
        // Comes after the base's SetUp so that m_opening is the app left in place when a test
        // makes its panel.
        Poker::forms::setTournamentLobbyApp(&m_opening);
    }
    ITournamentLobbySatellitesPanel* makeSatellites()
    {
        // The cast gives null when the hosted panel is not a satellites panel, so callers assert
        // on the result before they use it.
        return dynamic_cast<ITournamentLobbySatellitesPanel*>(hostTab<BackEnd>(
            [&]() -> Poker::gui::IPokerPanel*
            {
                return new Poker::forms::CTournamentLobbySatellitesPanelImpl<typename BackEnd::Panel>(
                    model.get(), nullptr, kTournament, CStringUtf8(""));
            }));
    }
    void setOwn(std::int32_t state, std::int32_t entryMethod)
    {
        Poker::CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = state;
        record.m_entryMethod = entryMethod;
        model->tournaments().applyTournamentInfoEx(record);
    }
    // The satellites put into the cache and listed for the tournament.
    void setSatellites(const std::vector<CTournamentInfo>& records)
    {
        std::vector<std::uint32_t> ids;
        for (const CTournamentInfo& r : records)
        {
            // The tournament's own record stays as setOwn wrote it, while its id still goes into
            // the list below. That lets a test check that the panel leaves a tournament out of its
            // own satellites.
            if (r.m_id != kTournament)
                model->tournaments().applyTournamentInfo(r);
            ids.push_back(r.m_id);
        }
        // This changes only the model. A panel that already exists shows the new list after a
        // notification it reacts to; one made later reads it while it is set up.
        model->tournaments().setSatelliteTournaments(kTournament, ids);
    }
    std::string listed(ITournamentLobbySatellitesPanel& tab)
    {
        std::string text;
        // The grid gives the number of rows and the panel's records give the ids, so both have to
        // agree. If the grid counted more rows than there are records, at() would throw instead of
        // reading past the end.
        for (std::int32_t row = 0; row < tab.getRowCount(tab.satellitesList); ++row)
            text +=
                (row > 0 ? "," : "") + std::to_string(tab.satellites.at(static_cast<std::size_t>(row)).m_id);
        return text;
    }
    static std::string captionText(ITournamentLobbySatellitesPanel& tab)
    {
        auto* label = dynamic_cast<Poker::scl::IWindow*>(tab.caption.get());
        // A missing or invalid label gives "x", which no test expects, so it cannot pass for a
        // caption that is merely empty.
        return label != nullptr && label->isValid() ? str(label->text()) : "x";
    }
    bool pending() const
    {
        return model->isRequestPendingFor(ITournamentLobbySatellitesPanel::kSatellitesRequest, kTournament,
                                          "tournamentId", -1);
    }
    static const char* backEndName() { return std::is_same_v<BackEnd, WidgetsBackEnd> ? "widgets" : "quick"; }

    OpeningApp m_opening;
};

using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
TYPED_TEST_SUITE(SatellitesPanelTest, BackEnds);

TYPED_TEST(SatellitesPanelTest, FactoryBuildsKindsZeroAndOneOverTheDefaultNode)
{
    for (std::int32_t kind : {0, 1, 3})
    {
        std::unique_ptr<ITournamentLobbySatellitesPanel> tab(ITournamentLobbySatellitesPanel::createInstance(
            kind, this->model.get(), nullptr, kTournament, ""));
        EXPECT_EQ(tab != nullptr, kind != 3);
        if (tab == nullptr)
            continue;
        EXPECT_STREQ(tab->satellitesNodeName().c_str(), "/tournamentsatellitespanel");
        // The idiom is set globally and not on the tab, and the same tab then gives another node
        // name, so the name is worked out at each call. Desktop is put back below for the tests
        // that follow; the checks between are EXPECTs, which do not leave the loop early.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        EXPECT_STREQ(tab->satellitesNodeName().c_str(), "/tournamentsatellitespanel_xphone");
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
}

// A satellite's marked-up name is shown as the text it is.
using WidgetSatellitesPanelTest = SatellitesPanelTest<lobbytest::WidgetsBackEnd>;
TEST_F(WidgetSatellitesPanelTest, AMarkedUpNameIsShownAsItsText)
{
    setOwn('R', 'M');
    CTournamentInfo named = satellite(605, 'R');
    named.m_name = lobbytest::kMarkedUpName;
    // Set before the tab is made, so the list is filled during set-up and no notification is
    // needed.
    setSatellites({named});
    ITournamentLobbySatellitesPanel* tab = makeSatellites();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getRowCount(tab->satellitesList), 1);
    EXPECT_TRUE(lobbytest::shownLiterally(tab->satellitesList, 0, "tournament", lobbytest::kMarkedUpName));
    keepPicture(grabbed(), "satellites_tab_marked_up_name");
}

TYPED_TEST(SatellitesPanelTest, ListsOnlyLiveSatellitesOfOtherTournamentsAndCountsThem)
{
    this->setOwn('R', 'M');
    ITournamentLobbySatellitesPanel* tab = this->makeSatellites();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(this->listed(*tab), "");
    EXPECT_EQ(this->captionText(*tab), "Satellites: 0");

    // Nine records, four of which stay. 602 and 604 drop out for their states 'C' and 'D', 603 and
    // 606 for their flags 4 and 8, and the last one because it is the tournament itself. 607 has
    // the same state as 606 without the flag and stays. The style decides nothing here: 605 is
    // listed although its style does not parse.
    this->setSatellites({satellite(601, 'A'), satellite(602, 'C'), satellite(603, 'G', 4),
                         satellite(604, 'D'), satellite(605, 'R', 0, "not json"), satellite(606, 'S', 8),
                         satellite(607, 'S'), satellite(608, 'R', 0, R"({"color":"#FF0000"})"),
                         satellite(kTournament, 'G')});
    this->notifyTab(37, kTournament + 1);
    EXPECT_EQ(this->listed(*tab), "");
    this->notifyTab(37, kTournament);
    // Sorted by the start: 605 on the 3rd, 607 the 5th, 608 the 6th, 601 the 8th.
    EXPECT_EQ(this->listed(*tab), "605,607,608,601");
    EXPECT_EQ(this->captionText(*tab), "Satellites: 4");
    EXPECT_EQ(str(tab->getCellText(tab->satellitesList, 0, "tournament")), "Satellite 605");
    EXPECT_EQ(str(tab->getCellText(tab->satellitesList, 0, "control")), "");
    // Row 9 lies past the four rows and reads as empty text.
    EXPECT_EQ(str(tab->getCellText(tab->satellitesList, 9, "start")), "");
    keepPicture(this->grabbed(), QString("satellites_tab_%1").arg(this->backEndName()));

    // Tournament-list changes and other tournaments' player changes refresh; the own one does not.
    this->setSatellites({satellite(601, 'A')});
    // The model now lists one satellite, so a caption still at 4 shows that no refresh took place.
    this->notifyTab(54, kTournament);
    EXPECT_EQ(this->captionText(*tab), "Satellites: 4");
    this->notifyTab(54, kTournament + 1);
    EXPECT_EQ(this->captionText(*tab), "Satellites: 1");
    this->setSatellites({});
    // This type refreshes although its id, 0, is not this tournament's.
    this->notifyTab(36, 0);
    EXPECT_EQ(this->captionText(*tab), "Satellites: 0");
}

TYPED_TEST(SatellitesPanelTest, AsksForSatellitesOnlyWhileTicketsCanEnterAndOnceAtATime)
{
    struct Case
    {
        std::int32_t state;
        std::int32_t method;
        bool asks;
    };
    // The panel asks when the state is 'G' or 'A' and the entry method is 'T' or 'B'; both must
    // hold. {'G', 'M'} fails on the method alone, {'R', 'T'} and {'S', 'B'} on the state alone.
    const Case cases[] = {
        {'G', 'T', true}, {'A', 'B', true}, {'G', 'M', false}, {'R', 'T', false}, {'S', 'B', false},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new model, so a request left pending by one case cannot count for the
        // next. The tab holds a plain pointer to the model, which is why dropTab ends each round
        // before the model is replaced.
        this->model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        this->setOwn(c.state, c.method);
        ITournamentLobbySatellitesPanel* tab = this->makeSatellites();
        ASSERT_NE(tab, nullptr);
        // The casts make a failure print the two letters instead of their numbers.
        EXPECT_EQ(this->pending(), c.asks) << static_cast<char>(c.state) << static_cast<char>(c.method);
        this->dropTab();
    }
}

TYPED_TEST(SatellitesPanelTest, ADoubleClickOpensTheSatellitesLobbyAndTheControlColumnDoesNotStretch)
{
    this->setOwn('R', 'M');
    this->setSatellites({satellite(601, 'A'), satellite(602, 'G')});
    ITournamentLobbySatellitesPanel* tab = this->makeSatellites();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(this->listed(*tab), "601,602");
    tab->onCellDoubleClick(tab->satellitesList, 1, 0);
    // Row 7 does not exist and must open nothing: the list of opened lobbies holds 602 from row 1
    // and no second entry.
    tab->onCellDoubleClick(tab->satellitesList, 7, 0);
    EXPECT_EQ(this->m_opening.openedLobbies, std::vector<std::uint32_t>{602});
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(this->m_tab));
    ASSERT_NE(tab->satellitesList.headerView(), nullptr);
    EXPECT_FALSE(tab->satellitesList.headerView()->stretchLastSection());
}

}  // namespace

}  // namespace zad_tournament_lobby_satellites_panel_test
