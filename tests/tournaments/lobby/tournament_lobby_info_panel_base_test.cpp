// What the five information panels share: factories and nodes, the statics' set-up from the skin
// (missing nodes, caption fitting, the phone node), the refresh cycle and the notifications that
// refresh each panel, and the panels as drawn on both back ends.
#include <functional>

#include <QColor>

#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "protocol/records/table_info.h"
#include "scl/control.h"
#include "tests/support/manual_clock.h"
#include "tests/tournaments/lobby/info_panel_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_info_panel_base_test
{

namespace
{

using namespace infotest;
using namespace Poker::forms;

// Checks one panel interface's factory without creating a window. The panel must work out its
// default node when asked, not when built: the same object answers with the plain name on desktop
// and with "_xphone" appended once the idiom changes.
template <typename I>
void expectFactory(const char* defaultNode)
{
    SCOPED_TRACE(defaultNode);
    // Kinds outside 0 and 1 must give null instead of falling back to one of the back ends.
    EXPECT_EQ(I::createInstance(2, nullptr, nullptr, 1, ""), nullptr);
    EXPECT_EQ(I::createInstance(-1, nullptr, nullptr, 1, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // Set on each pass, because the previous pass ends in the phone idiom.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        std::unique_ptr<I> panel(I::createInstance(kind, nullptr, nullptr, 77, ""));
        // A failed ASSERT leaves this helper and not the calling test, which goes on to the next
        // panel type.
        ASSERT_NE(panel, nullptr);
        ITournamentLobbyInfoPanelBase& info = panel->info();
        EXPECT_EQ(info.tournamentId(), 77u);
        // 'U' is the state of a panel that has not been through a refresh yet.
        EXPECT_EQ(info.displayState(), 'U');
        EXPECT_EQ(static_cast<std::int32_t>(info.form().kind()), kind);
        EXPECT_EQ(str(info.dialog().getSkinNodeName()), defaultNode);
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        EXPECT_EQ(str(info.dialog().getSkinNodeName()), std::string(defaultNode) + "_xphone");
        // A node given by the caller is used as it stands, with no phone suffix, even though the
        // idiom is still phone here.
        std::unique_ptr<I> placed(I::createInstance(kind, nullptr, nullptr, 77, "/lobby/status_panel/x"));
        EXPECT_EQ(str(placed->info().dialog().getSkinNodeName()), "/lobby/status_panel/x");
        // Statics come with initDialog.
        for (const CStringUtf8& name : info.controlNames()) EXPECT_EQ(info.control(name), nullptr);
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InfoPanelBaseTest : public InfoPanelFixture
{
};

TEST_F(InfoPanelBaseTest, FactoriesBuildKindsZeroAndOneOverTheirDefaultNodes)
{
    expectFactory<ITournamentLobbyPrizePoolInfoPanel>("/tournamentprizepoolinfopanel");
    expectFactory<ITournamentLobbyEntriesInfoPanel>("/tournamententriesinfopanel");
    expectFactory<ITournamentLobbyStacksInfoPanel>("/tournamentstacksinfopanel");
    expectFactory<ITournamentLobbyLevelInfoPanel>("/tournamentlevelinfopanel");
    expectFactory<ITournamentLobbyStructureInfoPanel>("/tournamentstructureinfopanel");
    std::unique_ptr<ITournamentLobbyEntriesInfoPanel> entries(
        ITournamentLobbyEntriesInfoPanel::createInstance(0, nullptr, nullptr, 1, ""));
    // The names and the key prefix are available straight from the factory, before any static
    // exists. A change to the panel's list of statics has to be matched in this count and in the
    // first name.
    EXPECT_EQ(entries->info().controlNames().size(), 20u);
    EXPECT_EQ(str(entries->info().controlNames().front()), "st-cap-registration-at");
    EXPECT_EQ(str(entries->info().getKeyPrefix()), "dlg.tournament-lobby.entries-info-panel.");
}

TEST_F(InfoPanelBaseTest, AStaticWithoutItsNodeStaysEmptyForThePanelsLife)
{
    CTournamentInfoEx r = record('R', 1u << 12);
    put(r);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_NE((make<CTournamentLobbyPrizePoolInfoPanelImpl, WidgetsBackEnd>(
                  "/info_panel_cases/prize_pool_missing")),
              nullptr);
    EXPECT_EQ(shown("st-buy-in"), "x");
    EXPECT_EQ(shown("st-cap-buy-in"), "x");
    EXPECT_EQ(shown("st-bounty"), "x");
    // The contrast to the lines above: this static has its node, so the panel did read the record
    // and the "x" readings are not the result of a panel that never filled in.
    EXPECT_EQ(shown("st-max-re-buy"), "unlimited / none");
    // Both ways of refreshing are tried, a notification and a new refresh cycle, since either
    // could otherwise write a value into the static that has no node.
    notify(Poker::cdm::NTTournamentChanged, kTournament);
    m_panel->startRefresh();
    EXPECT_EQ(shown("st-buy-in"), "x");
    // The control object itself exists, so code that looks it up gets no null here; what it lacks
    // is content from the skin.
    ASSERT_NE(m_panel->control("st-buy-in"), nullptr);
}

TEST_F(InfoPanelBaseTest, CaptionsWithPicturesTakeTheWidthOfTheirText)
{
    put(record('R'));
    for (int kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        // The back end is a template argument, so the run-time kind has to choose between two
        // instantiations. Both return the common panel interface, and the checks below are shared.
        ITournamentLobbyInfoPanelBase* panel =
            kind == 0 ? make<CTournamentLobbyPrizePoolInfoPanelImpl, WidgetsBackEnd>(
                            "/info_panel_cases/prize_pool_missing")
                      : make<CTournamentLobbyPrizePoolInfoPanelImpl, QuickBackEnd>(
                            "/info_panel_cases/prize_pool_missing");
        ASSERT_NE(panel, nullptr);
        // Without a picture the skin's width stays.
        Poker::scl::IWindow* plain = panel->validWindow("st-cap-total-pool");
        ASSERT_NE(plain, nullptr);
        // 140 is the width written in the skin, and it is the starting width of the fitted caption
        // below as well.
        EXPECT_EQ(plain->windowRect().width, 140);
        EXPECT_EQ(str(plain->text()), "███");
        Poker::scl::IWindow* pictured = panel->validWindow("st-cap-max-re-buy");
        ASSERT_NE(pictured, nullptr);
        Poker::scl::CSize text;
        // Measured again with the window's own text and font, so the expected width follows the
        // fonts of the machine and is not a fixed number.
        pictured->measureText(text, pictured->text(), 140, &pictured->stateFont());
        // These two bounds give the equality below its meaning: a measured width of 0 or of the
        // full 140 could match without any fitting having taken place.
        EXPECT_GT(text.width, 0);
        EXPECT_LT(text.width, 140);
        EXPECT_EQ(pictured->windowRect().width, text.width);
        // The fitted width must be in the control's design position too, not just in the live
        // window, or the two would disagree.
        EXPECT_EQ(
            dynamic_cast<Poker::scl::IControl*>(panel->control("st-cap-max-re-buy"))->designPosition.width,
            text.width);
    }
    // A caption whose key has an empty text keeps its picture's width.
    logIn();
    // Goes through the entries panel, whose skin has a pictured caption with an empty text.
    // Fitting is skipped for it, which is why the width below is still the full 140.
    ASSERT_NE((make<CTournamentLobbyEntriesInfoPanelImpl, WidgetsBackEnd>()), nullptr);
    Poker::scl::IWindow* empty = m_panel->validWindow("st-cap-rank-negative");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(str(empty->text()), "");
    EXPECT_EQ(empty->windowRect().width, 140);
}

TEST_F(InfoPanelBaseTest, ThePhoneIdiomBuildsFromThePhoneNode)
{
    // Must come before make, because the panel picks its node by the idiom in force when it is
    // built.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    put(record('R'));
    ASSERT_NE((make<CTournamentLobbyPrizePoolInfoPanelImpl, WidgetsBackEnd>()), nullptr);
    EXPECT_EQ(str(m_panel->dialog().getSkinNodeName()), "/tournamentprizepoolinfopanel_xphone");
    EXPECT_EQ(shown("st-cap-total-pool"), "███");
    // The phone node gives this caption 120 where the desktop node gives 140, so the width shows
    // which node was really used.
    EXPECT_EQ(m_panel->validWindow("st-cap-total-pool")->windowRect().width, 120);
    // The phone node has no place for this value, and it reads "x" just as a static without a node
    // does in the missing-node test.
    EXPECT_EQ(shown("st-max-re-buy"), "x");
}

TEST_F(InfoPanelBaseTest, TheDisplayStateIsFixedOncePerRefreshCycle)
{
    put(record('G'));
    ASSERT_NE((make<CTournamentLobbyStructureInfoPanelImpl, WidgetsBackEnd>()), nullptr);
    EXPECT_EQ(m_panel->displayState(), 'G');
    // State 'R' with flag bit 9 is displayed as 'L', so the new record would change the display
    // state if it were worked out now.
    put(record('R', 1u << 9));
    notify(Poker::cdm::NTTournamentChanged, kTournament);
    // The notification refreshes the contents but keeps the state chosen at the start of the
    // cycle. Without this check, a panel that recomputed the state on every notification would
    // pass too.
    EXPECT_EQ(m_panel->displayState(), 'G');
    // Starting a new cycle is what makes the panel read the state again: 'G' becomes 'L'.
    m_panel->startRefresh();
    EXPECT_EQ(m_panel->displayState(), 'L');
}

TEST_F(InfoPanelBaseTest, Timer1001RefreshesEverySecond)
{
    CTournamentInfoEx r = record('A');
    r.m_tblSize = 6;
    put(r);
    ASSERT_NE((make<CTournamentLobbyStructureInfoPanelImpl, WidgetsBackEnd>()), nullptr);
    EXPECT_EQ(shown("st-table-size"), "6");
    r.m_tblSize = 8;
    // The record changes without a notification, so the panel's own timer is all that can bring
    // the 8 to the screen.
    put(r);
    QElapsedTimer timer;
    timer.start();
    while (shown("st-table-size") != "8" && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(shown("st-table-size"), "8");
    // Guards against a value that changed at once for some other reason. The bound is well under a
    // second because part of the timer's period may have passed before this measurement began.
    EXPECT_GE(timer.elapsed(), 300);
}

// Which notifications refresh which panel: the record (or a table) changes quietly, then the
// notification tells whether the panel read it again.
TEST_F(InfoPanelBaseTest, NotificationsRefreshOnlyTheirTournament)
{
    constexpr std::uint32_t kOwnTable = 61;
    constexpr std::uint32_t kOtherTable = 70;
    constexpr std::uint32_t kOther = 900;
    for (std::uint32_t id : {kOwnTable, kOtherTable})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        // One table belongs to the tournament under test and one to another, so a table
        // notification can be tried with an id that concerns the panel and with one that does not.
        table.m_tour = id == kOwnTable ? kTournament : kOther;
        table.m_cash = {10, 20, 15};
        model->tables().applyTableInfo(table);
    }
    enum Panel
    {
        kPrizePool,
        kEntries,
        kStacks,
        kLevel,
        kStructure
    };
    // The object id follows the notification type: a table id for NTTableChanged, a tournament id
    // for the tournament types, and 0 for NTTablesListChanged.
    struct Case
    {
        Panel panel;
        std::int32_t type;
        std::uint32_t objectId;
        bool refreshed;
    };
    using namespace Poker::cdm;
    // The rows pair hits with near misses. NTPrizeDistribution refreshes the entries panel but not
    // the prize pool panel, and NTTournamentState refreshes the level panel but neither the
    // entries nor the structure panel. A change to a panel's notification filter should show up
    // here.
    const Case cases[] = {
        {kPrizePool, NTTournamentChanged, kTournament, true},
        {kPrizePool, NTTableOrTournamentClosed, kTournament, true},
        {kPrizePool, NTTournamentChanged, kOther, false},
        {kPrizePool, NTPrizeDistribution, kTournament, false},
        {kEntries, NTPrizeDistribution, kTournament, true},
        {kEntries, NTPrizeDistribution, kOther, false},
        {kEntries, NTTournamentState, kTournament, false},
        {kStacks, NTTableChanged, kOwnTable, true},
        {kStacks, NTTableChanged, kOtherTable, false},
        {kStacks, NTTablesListChanged, 0, true},
        {kStacks, NTTournamentChanged, kOther, false},
        {kLevel, NTTournamentState, kTournament, true},
        {kLevel, NTTournamentState, kOther, false},
        {kLevel, NTTablesListChanged, 0, false},
        {kStructure, NTTableOrTournamentClosed, kTournament, true},
        {kStructure, NTTournamentState, kTournament, false},
    };
    // Marks the record (and the own table) with n; reads the mark back from the panel.
    const auto mark = [this](std::int64_t n)
    {
        CTournamentInfoEx r = record('R', 1u << 12);
        // Each panel shows a number from a different source, so the mark goes into all of them:
        // start funds for level, player counts for entries, re-buys for prize pool, table size for
        // structure and stack statistics for stacks.
        r.m_startFunds = n;
        r.m_plrs = {static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n), 0};
        r.m_numRebuyAllowed = static_cast<std::uint32_t>(n);
        r.m_tblSize = static_cast<std::uint32_t>(n);
        put(r);
        model->tables().setStackStats(kOwnTable, n, n, n);
        model->tournaments().setTournamentTables(kTournament, {kOwnTable});
    };
    // Reads the one static per panel that carries the mark. A new panel type needs a case here and
    // a value in mark, or it would be read as the structure panel.
    const auto read = [this](Panel panel)
    {
        switch (panel)
        {
            case kPrizePool:
                return shown("st-max-re-buy");
            case kEntries:
                return shown("st-registered");
            case kStacks:
                return shown("st-largest");
            case kLevel:
                return shown("st-starting-stack");
            default:
                return shown("st-table-size");
        }
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.panel) + " " + std::to_string(c.type) + " " +
                     std::to_string(c.objectId));
        // Marked with 5 before the panel is built, so the panel starts out showing 5. Every case
        // builds its own panel, and no refresh from an earlier case can leak into it.
        mark(5);
        switch (c.panel)
        {
            case kPrizePool:
                make<CTournamentLobbyPrizePoolInfoPanelImpl, WidgetsBackEnd>();
                break;
            case kEntries:
                make<CTournamentLobbyEntriesInfoPanelImpl, WidgetsBackEnd>();
                break;
            case kStacks:
                make<CTournamentLobbyStacksInfoPanelImpl, WidgetsBackEnd>();
                break;
            case kLevel:
                make<CTournamentLobbyLevelInfoPanelImpl, WidgetsBackEnd>();
                break;
            case kStructure:
                make<CTournamentLobbyStructureInfoPanelImpl, WidgetsBackEnd>();
                break;
        }
        ASSERT_NE(m_panel, nullptr);
        const std::string before = read(c.panel);
        // The data now says 7 while the panel still shows 5. After the notification, a panel that
        // refreshed reads differently from before and one that ignored it reads the same;
        // comparing texts keeps the test free of each panel's number format.
        mark(7);
        notify(c.type, c.objectId);
        if (c.refreshed)
            EXPECT_NE(read(c.panel), before);
        else
            EXPECT_EQ(read(c.panel), before);
    }
}

// The five default nodes as a player sees them: each caption's picture ends where its text ends,
// beside its value; the level bar is filled to 400 of 900.
TEST_F(InfoPanelBaseTest, ThePanelsAsDrawnOnBothBackEnds)
{
    // The state block's age is counted against this clock, so it has to be in place before the
    // block is stamped below.
    zad::test::ManualClock clock;
    logIn();
    CTournamentInfoEx r = record('R', (1u << 12) | (1u << 14) | (1u << 21));
    r.m_playerRegistered = 1;
    r.m_plrs = {40, 50, 0};
    r.m_lvlTime = 900;
    r.m_reEntryTimeLimit = 600;
    r.m_maxEntries = 3;
    r.m_bntyUseKnockout = 1;
    r.m_bntyKnockoutValue = 500;
    r.m_bountyPrizePool = 25000;
    r.m_buyIn = 1000;
    put(r);
    setPlayers({lobbytest::entry(kSelf, "me", 5000), lobbytest::entry(2, "bo", 7000)});
    Poker::CTableInfo table;
    table.m_id = 61;
    table.m_tour = kTournament;
    model->tables().applyTableInfo(table);
    model->tables().setStackStats(61, 800, 9000, 3000);
    model->tournaments().setTournamentTables(kTournament, {61});
    Poker::cdm::CTournamentStateBlock block;
    block.level = 2;
    block.currentBlind = 100;
    block.currentAnte = 10;
    block.nextBlind = 150;
    block.nextAnte = 20;
    block.levelTime = 600;
    block.breakTime = 1200;
    // Received 100 seconds ago with 600 seconds left, the level now has 500 of its 900 seconds to
    // go, so 400 have passed. That is the share of the bar checked at the end.
    block.receivedAt = clock.utcSeconds() - 100;
    model->tournaments().setTournamentStateBlock(kTournament, block);

    using Maker = std::function<ITournamentLobbyInfoPanelBase*(int)>;
    const std::pair<const char*, Maker> panels[] = {
        {"prize_pool",
         [this](int k)
         {
             return k == 0 ? make<CTournamentLobbyPrizePoolInfoPanelImpl, WidgetsBackEnd>()
                           : make<CTournamentLobbyPrizePoolInfoPanelImpl, QuickBackEnd>();
         }},
        {"entries",
         [this](int k)
         {
             return k == 0 ? make<CTournamentLobbyEntriesInfoPanelImpl, WidgetsBackEnd>()
                           : make<CTournamentLobbyEntriesInfoPanelImpl, QuickBackEnd>();
         }},
        {"stacks",
         [this](int k)
         {
             return k == 0 ? make<CTournamentLobbyStacksInfoPanelImpl, WidgetsBackEnd>()
                           : make<CTournamentLobbyStacksInfoPanelImpl, QuickBackEnd>();
         }},
        {"level",
         [this](int k)
         {
             return k == 0 ? make<CTournamentLobbyLevelInfoPanelImpl, WidgetsBackEnd>()
                           : make<CTournamentLobbyLevelInfoPanelImpl, QuickBackEnd>();
         }},
        {"structure",
         [this](int k)
         {
             return k == 0 ? make<CTournamentLobbyStructureInfoPanelImpl, WidgetsBackEnd>()
                           : make<CTournamentLobbyStructureInfoPanelImpl, QuickBackEnd>();
         }},
    };
    const QColor white("#FFFFFF");
    for (const auto& [name, maker] : panels)
    {
        for (int kind : {0, 1})
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(kind));
            ITournamentLobbyInfoPanelBase* panel = maker(kind);
            ASSERT_NE(panel, nullptr);
            // Control rectangles are relative to the panel while the picture covers the window
            // around it, so the panel's origin is added to every sampled pixel.
            const Poker::scl::CPosition origin = m_info->panelWindow()->windowRect();
            const QImage picture = grabbed();
            keepPicture(picture, QString("info_panel_%1_%2").arg(name).arg(kind));
            ASSERT_FALSE(picture.isNull());
            int captions = 0;
            for (const CStringUtf8& control : panel->controlNames())
            {
                Poker::scl::IWindow* caption = panel->validWindow(control);
                // Leaves out values, whose names lack "cap-", and captions that are missing,
                // hidden or empty, since none of these has a fitted edge to look at.
                if (caption == nullptr || caption->isHidden() || caption->text().empty() ||
                    str(control).find("cap-") == std::string::npos)
                    continue;
                ++captions;
                const Poker::scl::CPosition at = caption->windowRect();
                Poker::scl::CSize text;
                // Fitted once, to the skin's text (the level caption's "%1" is filled later).
                const CStringUtf8 skinText = panel->dialog().getString(panel->getKeyPrefix() + control);
                caption->measureText(text, skinText, 140, &caption->stateFont());
                EXPECT_EQ(at.width, text.width) << str(control);
                EXPECT_LT(at.width, 140) << str(control);
                // Right of the fitted caption the panel shows; its value starts at 160.
                const int y = origin.y + at.y + at.height / 2;
                // Samples two pixels on either side of the caption's right edge at half its
                // height. For a caption at x 10 with width 50 and origin 0, pixel 62 must be the
                // white panel and pixel 58 must not be.
                EXPECT_EQ(QColor(picture.pixel(origin.x + at.x + at.width + 2, y)), white) << str(control);
                EXPECT_NE(QColor(picture.pixel(origin.x + at.x + at.width - 2, y)), white) << str(control);
            }
            // Without a minimum, a panel whose captions were all skipped would pass with nothing
            // checked.
            EXPECT_GE(captions, 3);
            if (std::string(name) == "level")
            {
                auto* bar = dynamic_cast<Poker::scl::IWindow*>(
                    dynamic_cast<ITournamentLobbyLevelInfoPanel*>(panel)->progressBar());
                ASSERT_TRUE(bar != nullptr && bar->isValid() && !bar->isHidden());
                const Poker::scl::CPosition at = bar->windowRect();
                // Multiplied before dividing, as 400 / 900 alone is 0 in integers. A bar 140 wide
                // gives 56000 / 900 = 62, so pixel 59 must have the filled color and pixel 65 the
                // empty one; the margin of 3 absorbs rounding.
                const int filled = at.width * 400 / 900;
                const int y = origin.y + at.y + at.height / 2;
                EXPECT_EQ(QColor(picture.pixel(origin.x + at.x + filled - 3, y)), QColor("#30C060"));
                EXPECT_EQ(QColor(picture.pixel(origin.x + at.x + filled + 3, y)), QColor("#404040"));
            }
        }
    }
}

}  // namespace

}  // namespace zad_tournament_lobby_info_panel_base_test
