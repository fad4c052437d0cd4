// The rows of the five information panels, read from the statics' texts and visibility on both
// back ends.
#include <map>

#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tests/support/manual_clock.h"
#include "tests/tournaments/lobby/info_panel_fixture.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"
#include "utils/skinned/tournament_texts.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_info_panel_rows_test
{

namespace
{

using namespace infotest;
using Poker::forms::CTournamentLobbyEntriesInfoPanelImpl;
using Poker::forms::CTournamentLobbyLevelInfoPanelImpl;
using Poker::forms::CTournamentLobbyPrizePoolInfoPanelImpl;
using Poker::forms::CTournamentLobbyStacksInfoPanelImpl;
using Poker::forms::CTournamentLobbyStructureInfoPanelImpl;
using Rows = std::map<std::string, std::string>;

// These masks are bits of the record's m_flags word and are joined with |, as in kReEntry |
// kRebuys. They reach the record either through record(state, flags) or, for kOnBreak, by writing
// m_flags directly.
constexpr std::uint32_t kOnBreak = 1u << 0;
constexpr std::uint32_t kRebuys = 1u << 12;
constexpr std::uint32_t kDoubleRebuys = 1u << 13;
constexpr std::uint32_t kAddon = 1u << 14;
constexpr std::uint32_t kSynchronizedBreaks = 1u << 19;
constexpr std::uint32_t kReEntry = 1u << 21;

// The tests derived from this class are templates themselves, so inherited names are dependent.
// That is why they need this-> before members and this->template before make. The class does not
// use BackEnd itself; the tests pass it on to make() as TypeParam.
template <typename BackEnd>
class InfoRowsTest : public InfoPanelFixture
{
protected:
    // The caption's skin text (block characters).
    std::string caption(const char* name) const
    {
        // The lookup goes through m_panel's dialog and key prefix, so a panel has to exist before
        // the call. Expected captions come from the same strings the panel reads, so these checks
        // pin which caption is on show, not its wording.
        return str(this->m_panel->dialog().getString(this->m_panel->getKeyPrefix() + name));
    }
    // Rows missing from the map go unchecked, so a case lists just what it is about. "-" is the
    // expectation for a row that is not on show, as opposed to one showing "none". Rows is a map,
    // so naming a row twice in one list would silently lose one of the two expectations.
    void expectRows(const Rows& rows)
    {
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all
        // the wrong rows by name.
        for (const auto& [name, text] : rows) EXPECT_EQ(this->shown(name.c_str()), text) << name;
    }
};
using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
// Each TYPED_TEST below is instantiated twice, once for widgets and once for Quick, with the same
// expectations for both.
TYPED_TEST_SUITE(InfoRowsTest, BackEnds);

// The first half of st-max-re-buy is about re-buys and the second about re-entries. A limit of 0
// re-buys with the flag set reads "unlimited". Re-entries are the entries beyond the first, so
// maxEntries 3 gives 2. They also need the flag and a time limit above 0, else they read "none".
TYPED_TEST(InfoRowsTest, PrizePoolRowsFollowKnockoutAndTheReBuyRules)
{
    struct Case
    {
        const char* what;
        // False means the record never gets into the model, and the panel has to manage without
        // one.
        bool cached;
        bool knockout;
        std::uint32_t flags;
        std::uint32_t maxEntries;
        std::uint32_t reEntryTimeLimit;
        std::uint32_t rebuys;
        const char* maxReBuy;
    };
    // The uncached case has to stay first. All cases share one model and nothing in the loop takes
    // a record out again, so after a cached case the tournament would still be found. In the
    // maxEntries 0 case the subtraction of the first entry must stop at 0 and not wrap around in
    // the unsigned type.
    const Case cases[] = {
        {"not cached", false, false, 0, 1, 0, 0, "none / none"},
        {"re-entries and unlimited re-buys", true, false, kReEntry | kRebuys, 3, 600, 0, "unlimited / 2"},
        {"re-entry without a time limit", true, false, kReEntry, 3, 0, 0, "none / none"},
        {"a server's maxEntries 0 reads no re-entries", true, false, kReEntry, 0, 600, 0, "none / 0"},
        {"double re-buys counted", true, true, kDoubleRebuys, 1, 0, 4, "4 / none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTournamentInfoEx r = this->record('R', c.flags);
        r.m_maxEntries = c.maxEntries;
        r.m_reEntryTimeLimit = c.reEntryTimeLimit;
        r.m_numRebuyAllowed = c.rebuys;
        r.m_bntyUseKnockout = c.knockout ? 1 : 0;
        // The bounty values are set in the non-knockout cases too, so the hidden bounty rows there
        // follow from the knockout switch and not from missing amounts.
        r.m_bntyKnockoutValue = 250;
        r.m_bntyMoneyType = 'P';
        r.m_bountyPrizePool = 7000;
        r.m_buyIn = 1000;
        if (c.cached)
            this->put(r);
        ASSERT_NE((this->template make<CTournamentLobbyPrizePoolInfoPanelImpl, TypeParam>()), nullptr);
        // Without a cached record the panel is expected to read like a default-constructed one, so
        // the expected texts are built from that and not from r.
        const CTournamentInfoEx seen = c.cached ? r : CTournamentInfoEx();
        const std::string none = "none";
        // Pool and buy-in texts are computed with the same helpers the rows are checked against,
        // so the test pins which value lands in which row and leaves the formatting to the
        // helpers. The map is built after make() because orNone(), dialog() and caption() all need
        // m_panel.
        this->expectRows({
            {"st-max-re-buy", c.maxReBuy},
            {"st-total-pool", str(Poker::utils::spinAndGoPrizeText(seen))},
            {"st-buy-in", str(this->m_panel->orNone(Poker::utils::buyInText(seen, this->m_panel->dialog(),
                                                                            "dlg.tournament-lobby.")))},
            {"st-regular-pool", c.knockout ? none : "-"},
            {"st-cap-regular-pool", c.knockout ? this->caption("st-cap-regular-pool") : "-"},
            {"st-bounty-pool", c.knockout ? this->money(7000, 'P') : "-"},
            {"st-cap-bounty-pool", c.knockout ? this->caption("st-cap-bounty-pool") : "-"},
            {"st-bounty", c.knockout ? this->money(250, 'P') : "-"},
            {"st-cap-bounty", c.knockout ? this->caption("st-cap-bounty") : "-"},
        });
        // shown() already gave "-" for these rows; textOf() looks past that to check that the
        // static holds no leftover text either.
        if (!c.knockout)
        {
            for (const char* name : {"st-regular-pool", "st-bounty-pool", "st-bounty"})
                EXPECT_EQ(this->textOf(name), "") << name;
        }
    }
}

TYPED_TEST(InfoRowsTest, StructureRowsAlwaysHoldAText)
{
    struct Case
    {
        const char* what;
        std::int32_t state;
        std::int32_t type;
        std::uint32_t flags;
        std::uint32_t synchronized;
        std::int32_t levelBreak;
        Rows rows;
    };
    // Shorthand for the case table. It captures this because period() is a fixture member that
    // needs a live panel, so it must not be called before the make() below.
    const auto p = [this](std::int32_t s) { return this->period(s); };
    // Filled once the panel exists (the period texts are the panel's).
    std::vector<Case> cases;
    // This panel serves to supply the texts for the table. The loop makes another one for each
    // case, after that case's configuration and record are in place.
    ASSERT_NE((this->template make<CTournamentLobbyStructureInfoPanelImpl, TypeParam>()), nullptr);
    // The synchronized break is what the configured value leaves of an hour: 3600 - 3300 = 300
    // seconds. A value of 3600 leaves 0 and a value of 0 counts as not set, so both read "none",
    // as does any value without bit 19. Late registration takes the same 1800 seconds in both of
    // its cases and differs by tournament type alone: 'S' shows it, 'G' does not.
    cases = {
        {"synchronized breaks of 300 s",
         'R',
         'S',
         kSynchronizedBreaks,
         3300,
         0,
         {{"st-breaks", p(300) + " each hour"}, {"st-break-time", p(240)}}},
        {"no synchronized value", 'R', 'S', kSynchronizedBreaks, 0, 0, {{"st-breaks", "none"}}},
        {"a whole hour", 'R', 'S', kSynchronizedBreaks, 3600, 0, {{"st-breaks", "none"}}},
        {"bit 19 clear", 'R', 'S', 0, 3300, 0, {{"st-breaks", "none"}}},
        {"late registration of a scheduled tournament",
         'A',
         'S',
         0,
         0,
         0,
         {{"st-late-reg-time", p(1800)}, {"st-re-buy-time", "none"}, {"st-add-on", "no add-on"}}},
        {"no late registration for a sit-and-go", 'A', 'G', 0, 0, 0, {{"st-late-reg-time", "none"}}},
        {"re-buy time needs bit 12",
         'R',
         'S',
         kDoubleRebuys,
         0,
         0,
         {{"st-re-buy-time", "none"}, {"st-max-re-buy", "5 / none"}}},
        {"re-buys and add-on",
         'R',
         'S',
         kRebuys | kAddon,
         0,
         0,
         {{"st-re-buy-time", p(3600)}, {"st-add-on", this->chips(5000) + " for " + this->money(110, 'R')}}},
        {"break time from the level record", 'S', 'S', 0, 0, 420, {{"st-break-time", p(420)}}},
        {"break time of the record outside play", 'D', 'S', 0, 0, 420, {{"st-break-time", p(240)}}},
        {"fixed rows",
         'A',
         'S',
         0,
         0,
         0,
         {{"st-table-size", "9"}, {"st-min-players", "4"}, {"st-bounty", "none"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Loaded for each case, zero included, so that a 3300 from an earlier case does not carry
        // over into one that expects no synchronized break.
        this->loadMiniConfig("<property-uint name=\"SynchronizedBreakInSeconds\" value=\"" +
                             std::to_string(c.synchronized) + "\"/>");
        CTournamentInfoEx r = this->record(c.state, c.flags);
        r.m_tournamentType = c.type;
        r.m_lateRegistrationTimeLimit = 1800;
        // The limit is set in all cases, yet bit 13 alone leaves the re-buy time at "none" while
        // the count still reads "5 / none". The time row follows bit 12; the count accepts either
        // bit.
        r.m_rebuyTimeLimit = 3600;
        r.m_numRebuyAllowed = 5;
        r.m_addonChipsAmount = 5000;
        // The add-on row shows cost and fee as one price: 100 + 10 = 110. The 'R' given to money()
        // in that case is a money type, not the tournament state.
        r.m_addonChipsCost = 100;
        r.m_addonFee = 10;
        r.m_tblSize = 9;
        r.m_minPlrs = 4;
        r.m_brTime = 240;
        this->put(r);
        Poker::cdm::CTournamentStateBlock block;
        // A fresh block per case keeps the 420 from leaking into the next one. In state 'S' the
        // 420 wins over the record's m_brTime of 240; in state 'D' the same 420 is passed over and
        // 240 is shown. A block value of 0, as in the first case, also falls back to 240.
        block.breakTime = c.levelBreak;
        this->model->tournaments().setTournamentStateBlock(kTournament, block);
        ASSERT_NE((this->template make<CTournamentLobbyStructureInfoPanelImpl, TypeParam>()), nullptr);
        this->expectRows(c.rows);
    }
}

// Three tables are folded into one set of figures: the largest of 900, 800 and 1200, the smallest
// of 100, 200 and 50, and the mean of the table averages, (500 + 450 + 700) / 3 = 550.
TYPED_TEST(InfoRowsTest, StacksOverTheKnownTablesByState)
{
    for (std::uint32_t id : {61u, 62u, 63u})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        // The order within the array is smallest, largest, average, and setStackStats() below
        // takes its three numbers in the same order. Table 63 holds both extremes, so a panel that
        // stopped at the first table would fail.
        table.m_cash = id == 61   ? std::array<std::int64_t, 3>{100, 900, 500}
                       : id == 62 ? std::array<std::int64_t, 3>{200, 800, 450}
                                  : std::array<std::int64_t, 3>{50, 1200, 700};
        this->model->tables().applyTableInfo(table);
        this->model->tables().setStackStats(id, table.m_cash[0], table.m_cash[1], table.m_cash[2]);
    }
    const std::string announce = "Stacks when play starts";
    struct Case
    {
        std::int32_t state;
        bool announced;
        bool stacks;
    };
    // State 'S' is the one state that shows the announcement and the figures together. 'A' and 'G'
    // have just the announcement, 'R' just the figures, and 'D' and 'C' neither.
    const Case cases[] = {{'S', true, true},  {'A', true, false},  {'G', true, false},
                          {'R', false, true}, {'D', false, false}, {'C', false, false}};
    for (const Case& c : cases)
    {
        // The cast makes the trace print the state's letter; as a plain integer 'S' would appear
        // as 83.
        SCOPED_TRACE(static_cast<char>(c.state));
        this->put(this->record(c.state));
        // 99 is not cached and counts for nothing.
        this->model->tournaments().setTournamentTables(kTournament, {61, 99, 62, 63});
        ASSERT_NE((this->template make<CTournamentLobbyStacksInfoPanelImpl, TypeParam>()), nullptr);
        this->expectRows({{"st-announce", c.announced ? announce : "-"},
                          {"st-largest", c.stacks ? this->chips(1200) : "-"},
                          {"st-cap-largest", c.stacks ? this->caption("st-cap-largest") : "-"},
                          {"st-smallest", c.stacks ? this->chips(50) : "-"},
                          {"st-average", c.stacks ? this->chips(550) : "-"},
                          {"st-cap-average", c.stacks ? this->caption("st-cap-average") : "-"}});
    }
    // Running with no cached table: zeros.
    this->put(this->record('R'));
    // Tables 61 to 63 are still in the cache, but the tournament no longer lists them. With no
    // table counted the average has no divisor, and the rows are still expected to show 0 rather
    // than vanish.
    this->model->tournaments().setTournamentTables(kTournament, {98, 99});
    ASSERT_NE((this->template make<CTournamentLobbyStacksInfoPanelImpl, TypeParam>()), nullptr);
    this->expectRows(
        {{"st-largest", this->chips(0)}, {"st-smallest", this->chips(0)}, {"st-average", this->chips(0)}});
}

// Two averages of max - 1 do not fit into 64 bits when added. The sum is expected to stop at max,
// and dividing by the two tables gives max / 2. The exact mean would be max - 1, so the expected
// value shows the clamp at work and not merely the absence of a wrapped negative number.
TYPED_TEST(InfoRowsTest, StackSumsSaturate)
{
    for (std::uint32_t id : {61u, 62u})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        this->model->tables().applyTableInfo(table);
        this->model->tables().setStackStats(id, 1, 2, std::numeric_limits<std::int64_t>::max() - 1);
    }
    this->put(this->record('R'));
    this->model->tournaments().setTournamentTables(kTournament, {61, 62});
    ASSERT_NE((this->template make<CTournamentLobbyStacksInfoPanelImpl, TypeParam>()), nullptr);
    EXPECT_EQ(this->shown("st-average"), this->chips(std::numeric_limits<std::int64_t>::max() / 2));
}

TYPED_TEST(InfoRowsTest, LevelCountdownsRunOnTheClientClock)
{
    // The clock is set up before the panel is made, and all times below are relative to now, so
    // the result does not depend on when or how fast the test runs.
    zad::test::ManualClock clock;
    const std::int64_t now = clock.utcSeconds();
    CTournamentInfoEx r = this->record('R');
    r.m_lvlTime = 900;
    r.m_startFunds = 3000;
    r.m_gameType = 'H';
    this->put(r);
    Poker::cdm::CTournamentStateBlock block;
    // Levels count from 0 in the block and from 1 on the panel: 4 reads "Level 5" in the dialog's
    // caption, and the countdown caption names the next one, 6.
    block.level = 4;
    // The block carries the small blind alone; the row adds the big blind as its double, so 50
    // reads 50/100 and the next 75 reads 75/150. Antes are shown as they are.
    block.currentBlind = 50;
    block.currentAnte = 10;
    block.nextBlind = 75;
    block.nextAnte = 15;
    block.levelTime = 600;
    block.breakTime = 1500;
    block.resumeTime = 300;
    // The block's times were right when it was received, so the panel has to take off the seconds
    // since then. With 100 elapsed, 600 becomes 500 to the next level and 1500 becomes 1400 to the
    // break. The bar shows the part of the level already played, 900 - 500 = 400.
    block.receivedAt = now - 100;
    this->model->tournaments().setTournamentStateBlock(kTournament, block);
    auto* panel = this->template make<CTournamentLobbyLevelInfoPanelImpl, TypeParam>();
    ASSERT_NE(panel, nullptr);
    auto* level = dynamic_cast<Poker::forms::ITournamentLobbyLevelInfoPanel*>(panel);
    ASSERT_NE(level, nullptr);
    Poker::scl::IProgressBar* bar = level->progressBar();
    // The progress bar interface gives range and value; visibility is asked through the window
    // interface. A null bar gives a null barWindow, so the assertion below covers both pointers
    // before they are used.
    auto* barWindow = dynamic_cast<Poker::scl::IWindow*>(bar);
    ASSERT_TRUE(barWindow != nullptr && barWindow->isValid());

    this->expectRows({{"st-next-level-left", this->period(500)},
                      {"st-cap-next-level-left", "███ 6"},
                      {"st-break-time-left", "break in " + this->period(1400)},
                      {"st-starting-stack", this->chips(3000)},
                      {"st-blinds", this->chips(50) + "/" + this->chips(100)},
                      {"st-next-blinds", this->chips(75) + "/" + this->chips(150)},
                      {"st-ante", this->chips(10)},
                      {"st-next-ante", this->chips(15)},
                      {"st-unit-cost", "-"},
                      {"st-cap-unit-cost", "-"},
                      {"st-next-unit-cost", "-"}});
    EXPECT_FALSE(barWindow->isHidden());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 900);
    EXPECT_EQ(bar->value(), 400);
    EXPECT_EQ(str(panel->dialog().getCaptionText()), "Level 5");

    // Past the end: the countdowns stand at 0 and the bar is full.
    clock.advance(2000 * 1000);
    // The rows are read after a notification, which makes the panel work out its countdowns again
    // from the moved clock. The block in the model is unchanged.
    this->notify(Poker::cdm::NTTournamentState, kTournament);
    this->expectRows(
        {{"st-next-level-left", this->period(0)}, {"st-break-time-left", "break in " + this->period(0)}});
    EXPECT_EQ(bar->value(), 900);

    // The clock went back before the receipt: nothing has elapsed.
    clock.setUtcSeconds(now - 5000);
    // Now lies 4900 seconds before receivedAt. Taken as it is, that difference would lengthen the
    // countdowns; the elapsed time is held at 0 instead, so the rows show the block's full 600 and
    // 1500 and the bar 900 - 600 = 300.
    this->notify(Poker::cdm::NTTournamentState, kTournament);
    this->expectRows({{"st-next-level-left", this->period(600)},
                      {"st-break-time-left", "break in " + this->period(1500)}});
    EXPECT_EQ(bar->value(), 300);

    // On a break the level clock stands; the break row counts to the resumption.
    clock.setUtcSeconds(now);
    // With the clock back at now, 100 seconds have elapsed again. They are taken off resumeTime,
    // 300 - 100 = 200, but not off levelTime, which stays at 600. Here the record has changed and
    // not the block, hence the other notification type.
    r.m_flags = kOnBreak;
    this->put(r);
    this->notify(Poker::cdm::NTTournamentChanged, kTournament);
    this->expectRows({{"st-next-level-left", this->period(600)},
                      {"st-break-time-left", "on break, " + this->period(200) + " left"}});
    EXPECT_EQ(bar->value(), 300);

    // No level time while running: the next-level row, its caption and the bar go.
    block.levelTime = 0;
    // The changed block has to be stored before the notification, since the panel reads its values
    // from the model. The other values stay, so the missing level time alone accounts for the
    // hidden row and bar.
    this->model->tournaments().setTournamentStateBlock(kTournament, block);
    this->notify(Poker::cdm::NTTournamentState, kTournament);
    this->expectRows({{"st-next-level-left", "-"}, {"st-cap-next-level-left", "-"}});
    EXPECT_TRUE(barWindow->isHidden());
}

// With the default skin's texts, the countdown of the first level is captioned with the level to
// come ("Level 2 in"), never as the end of a level that has not begun ("Level 2 ends" while
// the panel says level 1).
TYPED_TEST(InfoRowsTest, TheDefaultSkinCaptionsTheCountdownWithTheLevelToCome)
{
    {
        // The lock guards the string bundle while it is replaced. The inner scope releases it
        // before the panel is made, because the panel reads its texts from these strings.
        zad::base::CCriticalSectionLock lock(this->m_strings.lock);
        this->m_strings.bundle.load(CStringUtf8(ZAD_DEFAULT_SKIN_STRINGS));
    }
    zad::test::ManualClock clock;
    CTournamentInfoEx r = this->record('R');
    r.m_lvlTime = 300;
    r.m_gameType = 'H';
    this->put(r);
    Poker::cdm::CTournamentStateBlock block;
    // Level 0 is the first one. The dialog's caption and the countdown's caption must name
    // different levels here: "Level 1" for the one being played and "Level 2 in" for the 46
    // seconds that remain.
    block.level = 0;
    block.currentBlind = 10;
    block.nextBlind = 15;
    block.levelTime = 46;
    block.receivedAt = clock.utcSeconds();
    this->model->tournaments().setTournamentStateBlock(kTournament, block);
    auto* panel = this->template make<CTournamentLobbyLevelInfoPanelImpl, TypeParam>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(panel->dialog().getCaptionText()), "Level 1");
    this->expectRows({{"st-cap-next-level-left", "Level 2 in"}, {"st-next-level-left", this->period(46)}});
}

TYPED_TEST(InfoRowsTest, LevelRowsByStateAndGame)
{
    zad::test::ManualClock clock;
    Poker::cdm::CTournamentStateBlock block;
    block.level = 0;
    block.currentBlind = 20;
    block.nextBlind = 30;
    // An ante of 0 is a value, not a missing one: running states are expected to show it as 0
    // chips with its caption. The break time is left unset, by contrast, and its row stays hidden
    // in all the cases.
    block.currentAnte = 0;
    block.levelTime = 300;
    block.receivedAt = clock.utcSeconds();
    this->model->tournaments().setTournamentStateBlock(kTournament, block);
    struct Case
    {
        std::int32_t state;
        std::int32_t game;
        bool running;
        bool chinese;
    };
    // Game 'N' swaps the blinds rows for a unit cost, which is the block's blind undoubled: 20 and
    // not 20/40. The last flag has an effect just together with running, so the 'G' case can leave
    // it false although its game is 'N'.
    const Case cases[] = {{'S', 'H', true, false},
                          {'R', 'N', true, true},
                          // A game type the game parameters do not know plays blinds.
                          {'R', 'Z', true, false},
                          {'A', 'H', false, false},
                          {'G', 'N', false, false},
                          {'D', 'H', false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<char>(c.state));
        CTournamentInfoEx r = this->record(c.state);
        r.m_gameType = c.game;
        r.m_startFunds = 1500;
        this->put(r);
        auto* panel = this->template make<CTournamentLobbyLevelInfoPanelImpl, TypeParam>();
        ASSERT_NE(panel, nullptr);
        const std::string blinds = c.running && !c.chinese ? this->chips(20) + "/" + this->chips(40) : "-";
        const std::string unit = c.running && c.chinese ? "unit " + this->chips(20) : "-";
        this->expectRows({{"st-starting-stack", this->chips(1500)},
                          {"st-blinds", blinds},
                          {"st-unit-cost", unit},
                          {"st-next-unit-cost", c.running && c.chinese ? "unit " + this->chips(30) : "-"},
                          {"st-ante", c.running ? this->chips(0) : "-"},
                          {"st-cap-ante", c.running ? this->caption("st-cap-ante") : "-"},
                          {"st-next-level-left", c.running ? this->period(300) : "-"},
                          {"st-break-time-left", "-"}});
        // Outside play the model still holds the block with its blinds and times. The rows must be
        // empty all the same, so the state decides and not the presence of data. The starting
        // stack comes from the record and is shown in all six cases.
        if (!c.running)
        {
            for (const char* name : {"st-blinds", "st-ante", "st-next-ante", "st-unit-cost"})
                EXPECT_EQ(this->textOf(name), "") << name;
            EXPECT_EQ(str(panel->dialog().getCaptionText()), "No level yet");
            auto* bar = dynamic_cast<Poker::scl::IWindow*>(
                dynamic_cast<Poker::forms::ITournamentLobbyLevelInfoPanel*>(panel)->progressBar());
            EXPECT_TRUE(bar->isHidden());
        }
        else
        {
            EXPECT_EQ(str(panel->dialog().getCaptionText()), "Level 1");
        }
    }
}

// Builds player lists for the entries tests. It holds no state, so a test can call it again for
// each refresh and put the user at another place.
class EntriesScript
{
public:
    static Poker::CPlayerInTournamentInfo player(std::uint32_t id, std::int64_t cash, bool out = false)
    {
        return lobbytest::entry(id, "p", cash, -1, out);
    }
    // The user among eleven others by chips: the user's place is `rank`.
    static std::vector<Poker::CPlayerInTournamentInfo> field(std::int32_t rank, bool out = false)
    {
        // The others hold 9900 down to 8600 in steps of 100, which makes 15 rows with the user's
        // own. That matches the 15 in m_plrs, and rank may run from 1 to 15.
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 1; i <= 14; ++i)
            rows.push_back(player(100 + i, 10000 - 100 * std::int64_t{i}));
        // The extra 50 puts the user between two neighbours, so no tie can blur the place. For
        // rank 9 the user has 9150, behind the eighth player's 9200 and ahead of the ninth's 9100.
        Poker::CPlayerInTournamentInfo self = player(kSelf, 10000 - 100 * std::int64_t{rank} + 50);
        if (out)
        {
            // A user who is out goes behind all who still play, whatever the chips and m_place
            // say. field(3, true) is therefore expected at 15 of 15, not at 3.
            self.m_outLevel = 3;
            self.m_place = rank;
        }
        // The user's row goes in last, so a panel that took the list order for the ranking would
        // show 15 and fail.
        rows.push_back(self);
        return rows;
    }
};

TYPED_TEST(InfoRowsTest, EntriesRankTrendOverSuccessiveRefreshes)
{
    // The rank needs both a logged-in user and m_playerRegistered; without them the row is hidden
    // and the active counts take its place.
    this->logIn();
    CTournamentInfoEx r = this->record('R');
    r.m_playerRegistered = 1;
    r.m_plrs = {15, 20, 0};
    this->put(r);
    this->setPlayers(EntriesScript::field(12));
    auto* panel = this->template make<CTournamentLobbyEntriesInfoPanelImpl, TypeParam>();
    ASSERT_NE(panel, nullptr);
    auto* entries = dynamic_cast<Poker::forms::ITournamentLobbyEntriesInfoPanel*>(panel);
    this->expectRows({{"st-rank", "12 of 15"},
                      {"st-cap-rank", this->caption("st-cap-rank")},
                      {"st-rank-negative", "-"},
                      {"st-rank-positive", "-"},
                      {"st-active-registered", "-"},
                      {"st-active", "-"},
                      {"st-cap-active", "-"}});
    EXPECT_EQ(entries->rankTrend(), 0);

    this->setPlayers(EntriesScript::field(9));
    // The trend is the sign of the change in the rank number: from 12 to 9 it falls, so the
    // "negative" row is the one that reads "up". The three rank rows exclude one another, and the
    // two not in use are expected to hide.
    panel->refreshValues();
    this->expectRows({{"st-rank-negative", "9 of 15 (up)"},
                      {"st-cap-rank-negative", ""},
                      {"st-rank", "-"},
                      {"st-cap-rank", "-"},
                      {"st-rank-positive", "-"}});
    EXPECT_EQ(entries->rankTrend(), -1);

    // A refresh with an unchanged rank keeps the last direction. It does not fall back to the
    // plain row, though the rank now equals the previous one.
    panel->refreshValues();
    this->expectRows({{"st-rank-negative", "9 of 15 (up)"}, {"st-rank", "-"}});

    this->setPlayers(EntriesScript::field(11));
    // From 9 to 11 the number rises, so the text moves to the "positive" row and the "negative"
    // one has to be emptied as well as hidden.
    panel->refreshValues();
    this->expectRows({{"st-rank-positive", "11 of 15 (down)"},
                      {"st-cap-rank-positive", this->caption("st-cap-rank-positive")},
                      {"st-rank-negative", "-"}});
    EXPECT_EQ(this->textOf("st-rank-negative"), "");

    // Out: the plain form with the ".leaved" key, whatever the trend was.
    this->setPlayers(EntriesScript::field(3, true));
    panel->refreshValues();
    this->expectRows({{"st-rank", "out 15 of 15"}, {"st-rank-positive", "-"}, {"st-rank-negative", "-"}});
    EXPECT_EQ(entries->rankTrend(), 0);

    // A new refresh cycle forgets the trend.
    this->setPlayers(EntriesScript::field(9));
    // startRefresh() takes 9 as a new starting point. Compared with the 15 shown just before, it
    // would have counted as a rise and landed in the "negative" row.
    panel->startRefresh();
    EXPECT_EQ(entries->previousRank(), 9);
    this->expectRows({{"st-rank", "9 of 15"}});
}

// With the default skin's texts every form of the player's place is captioned: a place risen
// since the last refresh read "9 of 15 (up)" beside a caption box without a word.
TYPED_TEST(InfoRowsTest, TheDefaultSkinCaptionsThePlayersPlaceInEachForm)
{
    {
        zad::base::CCriticalSectionLock lock(this->m_strings.lock);
        this->m_strings.bundle.load(CStringUtf8(ZAD_DEFAULT_SKIN_STRINGS));
    }
    this->logIn();
    CTournamentInfoEx r = this->record('R');
    r.m_playerRegistered = 1;
    r.m_plrs = {15, 20, 0};
    this->put(r);
    // Ranks 12, 9 and 11 lead through the plain, the negative and the positive form in turn. Each
    // form has a caption key of its own, so all three have to be seen on the same panel.
    this->setPlayers(EntriesScript::field(12));
    auto* panel = this->template make<CTournamentLobbyEntriesInfoPanelImpl, TypeParam>();
    ASSERT_NE(panel, nullptr);
    this->expectRows({{"st-rank", "12 of 15"}, {"st-cap-rank", "Your place"}});
    this->setPlayers(EntriesScript::field(9));
    panel->refreshValues();
    this->expectRows({{"st-rank-negative", "9 of 15 (up)"}, {"st-cap-rank-negative", "Your place"}});
    this->setPlayers(EntriesScript::field(11));
    panel->refreshValues();
    this->expectRows({{"st-rank-positive", "11 of 15 (down)"}, {"st-cap-rank-positive", "Your place"}});
}

TYPED_TEST(InfoRowsTest, EntriesRowsByStateAndCounts)
{
    struct Case
    {
        const char* what;
        std::int32_t state;
        std::int32_t type;
        bool loggedIn;
        bool registered;
        std::uint32_t flags;
        std::uint32_t kicked;
        Rows rows;
    };
    // The registered count is the second number of m_plrs less the kicked players, 20 - 4 = 16,
    // and stops at 0 when 50 are kicked. The "of 20" in the active row keeps the full number.
    // Re-buys show up with the re-buy flag, although m_numberOfRebuyMade is 7 in every case.
    const Case cases[] = {
        {"announced scheduled",
         'A',
         'S',
         false,
         false,
         0,
         0,
         {{"st-registered", "20 registered"},
          {"st-active-registered", "15 of 20"},
          {"st-active", "15 left"},
          {"st-rank", "-"},
          {"st-re-buys", "-"},
          {"st-places-paid", "-"},
          {"st-cap-places-paid", "-"},
          {"st-re-entries", "-"}}},
        {"announced sit-and-go", 'A', 'G', false, false, 0, 0, {{"st-registration-at", "-"}}},
        {"announced manual", 'A', 'M', false, false, 0, 0, {{"st-registration-at", "-"}}},
        {"registering", 'G', 'S', false, false, 0, 0, {{"st-registration-at", "-"}}},
        {"done: registered less kicked",
         'D',
         'S',
         true,
         true,
         kRebuys,
         4,
         {{"st-registered", "16 registered"},
          {"st-rank", "1 of 16"},
          {"st-re-buys", "7"},
          {"st-places-paid", "3"},
          {"st-active-registered", "-"}}},
        {"more kicked than registered",
         'D',
         'S',
         false,
         false,
         0,
         50,
         {{"st-registered", "0 registered"}, {"st-active-registered", "0 of 20"}}},
        {"logged in, not registered",
         'R',
         'S',
         true,
         false,
         0,
         0,
         {{"st-rank", "-"}, {"st-active-registered", "15 of 20"}}},
        {"re-entries",
         'R',
         'S',
         false,
         false,
         kReEntry,
         0,
         {{"st-re-entries", "2"}, {"st-cap-re-entries", "███"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set in both directions for each case, since the model is shared and a login from an
        // earlier case would otherwise remain.
        this->model->loginState().setLoggedIn(c.loggedIn);
        CTournamentInfoEx r = this->record(c.state, c.flags);
        r.m_tournamentType = c.type;
        r.m_playerRegistered = c.registered ? 1 : 0;
        r.m_plrs = {15, 20, 0};
        r.m_numPlayersKicked = c.kicked;
        r.m_numberOfRebuyMade = 7;
        r.m_reEntryTimeLimit = 600;
        // The date is readable in all cases, so where st-registration-at is expected to hide, the
        // tournament type or the state is the reason.
        r.m_regDate = "2026-03-04 10:00:00";
        this->put(r);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        std::uint32_t index = 0;
        // These are the entry indexes of the four rows. Two of them are above 0, and the
        // re-entries row shows that count, 2, not the sum of 3.
        for (std::uint32_t entry : {0u, 1u, 0u, 2u})
        {
            // For a registered user all four rows carry the user's id with chips from 500 down to
            // 497. The best of them decides, which gives rank 1.
            Poker::CPlayerInTournamentInfo p =
                EntriesScript::player(c.registered ? kSelf : 200 + index, 500 - index);
            p.m_plEntryIdx = entry;
            rows.push_back(p);
            ++index;
        }
        this->setPlayers(rows);
        Poker::CTournamentPrizeDistribution paid;
        // Places count from 0 and both ends are included, so 0 to 2 means 3 paid places.
        paid.m_placeFrom = 0;
        paid.m_placeTo = 2;
        paid.m_mainPrizeAmount = 100;
        paid.m_mainPrizePercent = "10.0";
        this->model->tournaments().setPrizeDistribution(kTournament, {paid}, {});
        ASSERT_NE((this->template make<CTournamentLobbyEntriesInfoPanelImpl, TypeParam>()), nullptr);
        this->expectRows(c.rows);
    }
}

TYPED_TEST(InfoRowsTest, RegistrationDateOnlyWhenReadable)
{
    CTournamentInfoEx r = this->record('A');
    r.m_regDate = "2026-03-04 10:00:00";
    this->put(r);
    ASSERT_NE((this->template make<CTournamentLobbyEntriesInfoPanelImpl, TypeParam>()), nullptr);
    EXPECT_EQ(this->shown("st-registration-at"),
              str(this->m_panel->dialog().formatSpecialDateTime(r.m_regDate)));
    // The comparison above would also hold if both sides were empty; this line rules that out.
    EXPECT_NE(this->shown("st-registration-at"), "");
    for (const char* date : {"", "0000-00-00 00:00:00", "next tuesday %1"})
    {
        r.m_regDate = date;
        this->put(r);
        // The panel is kept and refreshed, so the date it already shows has to disappear along
        // with its caption.
        this->m_panel->refreshValues();
        EXPECT_EQ(this->shown("st-registration-at"), "-") << date;
        EXPECT_EQ(this->shown("st-cap-registration-at"), "-") << date;
    }
}

}  // namespace

namespace
{

// A fixture of its own because TEST_F cannot share one with the typed tests. It is no template, so
// its test calls the members without this-> and runs on the widgets back end alone.
class EntriesStandingTest : public InfoPanelFixture
{
};

// The panel ranks without sorting: its rank is where the players tab's sort puts the user's first
// entry, over lists of playing and finished entries with repeated chips.
TEST_F(EntriesStandingTest, TheRankIsThePlayersTabsPosition)
{
    logIn();
    CTournamentInfoEx r = record('R');
    r.m_playerRegistered = 1;
    r.m_plrs = {300, 300, 0};
    put(r);
    // A fixed seed gives the same lists on every run, so a failing round can be repeated. The seed
    // carries on from round to round, which makes the six lists differ.
    std::uint32_t seed = 7;
    const auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        // The multiplication wraps modulo 2^32, which is well defined for unsigned values. The
        // shift drops the lowest bits, which repeat after very short periods in such a generator.
        return (seed >> 8) % 1000;
    };
    ASSERT_NE((make<CTournamentLobbyEntriesInfoPanelImpl, WidgetsBackEnd>()), nullptr);
    for (int round = 0; round < 6; ++round)
    {
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t i = 0; i < 300; ++i)
        {
            // True for i = 5, 102, 199 and 296, so the user has four entries in each list.
            // Dividing by 97 numbers them 0 to 3 for m_plEntryIdx.
            const bool self = i % 97 == 5;
            const bool out = next() % 4 == 0;
            // Playing entries draw from just 50 chip amounts, 0 to 4900, so many of them tie and
            // the tie-breaking rules get tested. Finished entries have no chips and a number that
            // is unique in the list, 300 - i.
            Poker::CPlayerInTournamentInfo p =
                lobbytest::entry(self ? kSelf : 1000 + i, self ? "me" : "p", out ? 0 : next() % 50 * 100,
                                 out ? static_cast<std::int32_t>(300 - i) : -1, out);
            p.m_plEntryIdx = self ? i / 97 : 0;
            rows.push_back(p);
        }
        setPlayers(rows);
        // The reference list is read back from the model, so the sort starts from what the panel
        // itself reads.
        std::vector<Poker::CPlayerInTournamentInfo> sorted =
            model->tournaments().getTournamentPlayers(kTournament);
        Poker::forms::sortTournamentPlayers(sorted, record('R'), "rank", true, *model);
        // Stops at the user's first entry in sorted order, which need not be the one with entry
        // index 0.
        std::size_t position = 0;
        while (position < sorted.size() && sorted[position].m_id != kSelf) ++position;
        // startRefresh() instead of refreshValues() clears the trend, so the rank lands in the
        // plain st-rank row in all rounds. Otherwise a change from the previous round would move
        // it to one of the trend rows.
        m_panel->startRefresh();
        // Has to come before sorted[position] is read below; position equals the size if the user
        // was not found.
        ASSERT_LT(position, sorted.size());
        const std::string rankText = shown("st-rank");
        // An m_outLevel of -1 means still playing; any other value calls for the "out " form. The
        // position counts from 0 and the rank from 1.
        const std::string expected =
            (sorted[position].m_outLevel != -1 ? "out " : "") + std::to_string(position + 1) + " of 300";
        EXPECT_EQ(rankText, expected) << rankText << " round " << round;
    }
}

}  // namespace

}  // namespace zad_tournament_lobby_info_panel_rows_test
