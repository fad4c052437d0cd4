// The time-based table's score board over the table test skin, on both back ends: its node, the
// lists a TbtTablesHistory answer fills, the names of an anonymous table, the seated players that
// make it ask again, the clock on a hand-moved wall clock, hostile and broken inputs, the press
// that hides it and the rows as drawn.

#include <QColor>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "table/panels/score_board/tbt_score_board_panel.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "tests/table/panels/insurance/insurance_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tbt_score_board_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::ITbtScoreBoardPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CWidgetPokerDialog;
using HistoryRows = Poker::CVectorFieldDescriptor<Poker::CTbtHistoryInfoForTable>::Holder;
using Player = Poker::CTbtHistoryPlayerInfoForTable;

// These two are bits of m_flags. timeBasedTable() sets the first by default, and the anonymous
// test passes both joined with |, so the board must test for a bit and not compare the whole
// value.
constexpr std::uint32_t kTimeBased = 0x200000;
constexpr std::uint32_t kAnonymous = 0x40;
// The ends of the 64-bit range; the saturation test uses them because a plain subtraction on them
// would overflow.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// The wall clock at the resume stamp below.
constexpr const char* kResumed = "2023-11-14 22:13:20";
// The play time in seconds. The clock tests pick a remaining time by setting the wall clock to the
// resume stamp + kLimit - left; for 59 seconds left that is 199941 seconds after the stamp.
constexpr std::uint32_t kLimit = 200000;

// Fills what the tests have in common. The sums (m_sumOnTable, m_leaveAmount, m_fromTable) keep
// the record's defaults, and a test that needs a result sets the one that fits the leave letter
// afterwards.
Player player(std::uint32_t id, const char* nick, char leave, std::int64_t toTable, std::uint32_t entry = 0)
{
    Player row;
    row.m_playerId = id;
    row.m_playerNick = nick;
    row.m_leaveMethod = leave;
    row.m_toTable = toTable;
    row.m_playerEntryIdx = entry;
    return row;
}

// A template over the dialog base, so that the same host form serves the widget and the quick back
// end and the tests can run unchanged on both.
template <typename Base>
class BoardHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/score_board_host"; }
};

// Calls go in a fixed order: useTable() first, because it makes the helper whose raw pointer
// open() gives to the board, then open(), then seat(), notify() or a history reply to drive it.
// The host forms own the board; m_made merely points at it.
class ScoreBoardTest : public InsuranceFixture
{
public:
    void SetUp() override
    {
        // The base fixture goes first, since the steps below and the tests build on what it sets
        // up.
        InsuranceFixture::SetUp();
        // The program's global texts: the clock's formats and the table texts.
        QFile file(QString::fromStdString(zad::test::testSkinContentPath() + "strings.txt"));
        // A fatal failure here leaves SetUp() early, and the test framework then skips the test
        // body but still runs TearDown(), which therefore has to cope with no host and no board.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            // The split is at the first ":=", so "a:=b:=c" gives the key "a" and the text "b:=c".
            // A line without the mark, or with nothing before it, is dropped.
            const int mark = line.indexOf(":=");
            if (mark > 0)
                m_global.emplace_back(line.left(mark).toStdString(), line.mid(mark + 2).toStdString());
        }
        // An empty key means no override: this loads the plain texts, so a format replaced by an
        // earlier test does not carry over into this one.
        setGlobal("", "");
    }
    void TearDown() override
    {
        // The board may already be gone, for example after a press that hid it, so the raw pointer
        // is checked with isAlive() before it is handed back to its host.
        if (m_host && m_made != nullptr && Poker::gui::IPokerPanel::isAlive(m_made))
            m_host->destroyPanel(m_made);
        // The hosts go before the base fixture's TearDown(), because the board they hold was given
        // raw pointers to the model, the helper, the loader and the strings.
        m_host.reset();
        m_quickHost.reset();
        InsuranceFixture::TearDown();
    }

    // The base fixture's table turned into a time-based one. Tests change single fields of the
    // returned copy, such as the resume stamp, before they pass it to useTable() or
    // setTableState().
    static Poker::CTableInfo timeBasedTable(std::uint32_t flags = kTimeBased)
    {
        Poker::CTableInfo info = tableInfo();
        info.m_name = "Clockwork";
        info.m_flags = flags;
        // With these blinds the board is expected to show 5 and 10 and a straddle of 20.
        info.m_blinds = {5, 10};
        info.m_moneyType = 'R';
        info.m_playTimeLimit = kLimit;
        info.m_resumeStamp = kResumed;
        info.m_tbtRakeSchema = 'W';
        return info;
    }
    void useTable(const Poker::CTableInfo& info)
    {
        // The record is stored under both the permanent and the state entry, so a lookup by either
        // finds the same table.
        m_model->tables().setTablePermanent(info.m_id, info);
        m_model->tables().setTableState(info.m_id, info);
        // This replaces the previous helper. A board opened earlier would still hold the old
        // pointer, so a test that changes the record of an open board calls setTableState() on the
        // model instead.
        m_helper = std::make_unique<Poker::gui::CGameDataHelper>(info, 0, m_model.get(), false, false);
    }
    // The program's global texts over the client skin's, the key given holding that text.
    void setGlobal(const std::string& key, const std::string& text)
    {
        // The bundle is shared by the whole process, so its lock is held from the load to the last
        // added entry; nobody who takes the lock can see it half filled.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base/strings.txt").c_str()));
        // The first definition wins.
        if (!key.empty())
            global.bundle.addEntry(CStringUtf8(key.c_str()), CStringUtf8(text.c_str()));
        // These have to come after the override. Added before it, the file's own text for the same
        // key would win and the test's format would never be shown.
        for (const auto& [name, value] : m_global)
            global.bundle.addEntry(CStringUtf8(name.c_str()), CStringUtf8(value.c_str()));
    }

    // The board placed in a host form of the back end, as the table window places it.
    ITbtScoreBoardPanel* open(std::int32_t kind, std::int32_t orientation = 0)
    {
        Poker::gui::IPokerDialog* host = nullptr;
        // Kind 0 makes the widget host and any other value the quick one. One host pointer stays
        // null, and grabbed() relies on that to tell which back end is in use.
        if (kind == 0)
        {
            m_host = std::make_unique<BoardHost<CWidgetPokerDialog>>(skin());
            m_host->createTopLevel(nullptr);
            host = m_host.get();
        }
        else
        {
            m_quickHost = std::make_unique<BoardHost<CQuickPokerDialog>>(skin());
            m_quickHost->createTopLevel(nullptr);
            host = m_quickHost.get();
        }
        auto* form = dynamic_cast<Poker::scl::IWindow*>(host);
        form->showWindow(true);
        auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(host);
        // The factory passed here captures the locals of open() by reference, so it is valid only
        // while this call runs.
        m_made = host->createPanel(
            form,
            [&]() -> Poker::gui::IPokerPanel* {
                // The board's own interface and the panel interface are reached from each other by
                // dynamic_cast, here towards the panel that the host manages and at the end of
                // open() back to the interface the tests use.
                return dynamic_cast<Poker::gui::IPokerPanel*>(ITbtScoreBoardPanel::createInstance(
                    kind, m_model.get(), nullptr, holder, m_helper.get(), &m_loader, &m_strings, orientation));
            },
            false, false);
        // The tests check for this null with ASSERT_NE; m_made is null too, so TearDown() leaves
        // it alone.
        if (m_made == nullptr)
            return nullptr;
        m_made->panelWindow()->showWindow(true);
        return dynamic_cast<ITbtScoreBoardPanel*>(m_made);
    }
    // Needs a preceding open(): with neither host made, the quick branch would go through a null
    // pointer.
    QImage grabbed()
    {
        return m_host ? m_host->grabbed() : m_quickHost->grabbed();
    }
    void closeBoard()
    {
        if (m_made == nullptr || !Poker::gui::IPokerPanel::isAlive(m_made))
            return;
        if (m_host)
            m_host->destroyPanel(m_made);
        else
            m_quickHost->destroyPanel(m_made);
    }

    // Builds the answer in memory, so a test hands it straight to onHistoryReply() without a room.
    // An empty vector gives a message whose "tables" has no rows, which is a case of its own for
    // the board.
    static std::unique_ptr<Poker::CMessage> reply(const std::vector<Poker::CTbtHistoryInfoForTable>& tables)
    {
        auto message = zad::test::GameRoom::create("TbtTablesHistory");
        for (const auto& table : tables) message->holderAs<HistoryRows>("tables").append(table);
        return message;
    }
    // One table's row under the id and money type of the test table. Fee minus claimback is what
    // the insurance text shows: 900 and 400 give "paid" 500, 3 and 8 give "claimed" 5.
    static Poker::CTbtHistoryInfoForTable history(std::vector<Player> players, std::int64_t fee = 0,
                                                  std::int64_t claimback = 0)
    {
        Poker::CTbtHistoryInfoForTable table;
        table.m_tableId = kTable;
        table.m_moneyType = 'R';
        table.m_sumInsuranceFee = fee;
        table.m_sumInsuranceClaimback = claimback;
        table.m_playersInfo = std::move(players);
        return table;
    }

    static std::string textOf(Poker::scl::IStatic* label)
    {
        Poker::scl::IWindow* window = label != nullptr ? label->staticWindow() : nullptr;
        return window != nullptr && window->isValid() ? str(window->text()) : "<none>";
    }
    // Reads a cell through the panel, not from the screen. Row 0 is the list's caption, so the
    // first player is row 1.
    static std::string cell(ITbtScoreBoardPanel* panel, Poker::scl::ITouchedListView* list, std::int32_t row,
                            const char* item)
    {
        Poker::scl::CTouchedListViewCellData data = panel->cellOf(list, row);
        Poker::scl::CTouchedListViewCellItem* found = data.item(CStringUtf8(item));
        return found != nullptr ? str(found->text) : "<none>";
    }
    // Expected amounts go through the program's own formatter, with the money type that
    // timeBasedTable() and history() set, so the tests do not depend on how the currency is
    // written.
    static std::string money(std::int64_t amount)
    {
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false));
    }
    // The window's timer looked up by the board's id; null means the clock has stopped or was
    // never started.
    static bool timerOn(ITbtScoreBoardPanel* panel)
    {
        return dynamic_cast<Poker::scl::IWindow*>(panel)->timer(ITbtScoreBoardPanel::kTimerId) != nullptr;
    }
    // Delivers directly to the panel and not through an event queue, so a test can check the
    // effect on the next line.
    static void notify(ITbtScoreBoardPanel* panel, const Poker::cdm::CNotification& notification)
    {
        dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(notification);
    }
    // The table's drawn state with these players (id, nick, cash) from seat 0 on.
    void seat(const std::vector<std::tuple<std::uint32_t, const char*, std::int64_t>>& players)
    {
        // A fresh state replaces the whole former one, so a player who is not listed has left. The
        // board's seated cash does not follow by itself: tests send NTGameEvent afterwards to make
        // it read the new state.
        Poker::CClientGameState state(6);
        state.tableId = kTable;
        // Consecutive calls in a test give 7000, 7001 and so on, so the states belong to different
        // games.
        state.gameId = 7000 + m_games++;
        for (std::size_t i = 0; i < players.size(); ++i)
        {
            state.seats[i].id = std::get<0>(players[i]);
            state.seats[i].nk = std::get<1>(players[i]);
            state.seats[i].cash = std::get<2>(players[i]);
        }
        m_helper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    }

    // open() fills one of these two, depending on the kind.
    std::unique_ptr<BoardHost<CWidgetPokerDialog>> m_host;
    std::unique_ptr<BoardHost<CQuickPokerDialog>> m_quickHost;
    // Not owned here. Hiding can end in the panel's destruction, so check IPokerPanel::isAlive()
    // before going through this pointer.
    Poker::gui::IPokerPanel* m_made = nullptr;
    std::uint32_t m_games = 0;
    // Read once in SetUp() and added again by each setGlobal(), so an override needs no second
    // read of the file.
    std::vector<std::pair<std::string, std::string>> m_global;
};

// The parameter is the kind given to open(), 0 for widgets and 1 for quick.
class ScoreBoardKinds : public ScoreBoardTest, public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(ScoreBoardKinds, TheAnswerFillsTheThreeListsWithRowsResultsAndInsurance)
{
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(GetParam());
    ASSERT_NE(panel, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/timebasedtablescoreboardpanel");
    EXPECT_EQ(textOf(panel->caption()), "Time-based results");
    EXPECT_EQ(textOf(panel->tableName()), "Clockwork");
    EXPECT_EQ(textOf(panel->blindValue()),
              "blinds " + money(5) + "/" + money(10) + ", straddle " + money(20));
    // No ante in this skin: never set up, never updated.
    EXPECT_EQ(textOf(panel->anteValue()), "<none>");
    EXPECT_EQ(textOf(panel->insuranceValue()), "even 0");
    // Only a caption row before any answer.
    EXPECT_EQ(panel->getCellCount(panel->activeList()), 1);

    // The leave letter picks the list: '_' and 'X' are expected among the active players, 'N'
    // among those who left, and 'c' as well as 'C' among the settled. The result is what the
    // player has or took minus what was brought: ann 250 - 100 = 150 won, cid 40 - 100 = 60 lost,
    // dee 75 - 50 = 25 won.
    Player active = player(11, "ann", '_', 100, 0);
    active.m_sumOnTable = 250;
    // The entry index 2 shows up as "bob #2", while ann's index 0 adds nothing to her name.
    Player again = player(12, "bob", 'X', 80, 2);
    again.m_sumOnTable = 80;
    Player left = player(13, "cid", 'N', 100);
    left.m_leaveAmount = 40;
    Player settled = player(14, "dee", 'c', 50);
    settled.m_fromTable = 75;
    Player settledUpper = player(15, "eve", 'C', 60);
    // ann sits with cash; bob is still in the game but sits with none, so shows no result.
    seat({{11, "ann", 250}, {12, "bob", 0}});
    // Sent before the answer, so that the board knows who sits with cash when it works out the
    // results of the active players.
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameEvent, kTable));
    // The players come mixed on purpose of the check: cid stands between ann and bob, yet the
    // active list must hold ann and bob next to each other in that order.
    panel->onHistoryReply(*reply({history({active, left, again, settled, settledUpper}, 900, 400)}));

    ASSERT_EQ(panel->activePlayers().size(), 2u);
    ASSERT_EQ(panel->leftPlayers().size(), 1u);
    ASSERT_EQ(panel->settledPlayers().size(), 2u);
    // One caption row plus the players: 2 + 1 here, 1 + 1 and 2 + 1 in the lists below.
    EXPECT_EQ(panel->getCellCount(panel->activeList()), 3);
    EXPECT_EQ(panel->getCellCount(panel->leftList()), 2);
    EXPECT_EQ(panel->getCellCount(panel->settledList()), 3);
    EXPECT_EQ(str(panel->getCellLayoutName(panel->activeList(), 0, 0)), "caption");
    EXPECT_EQ(str(panel->getCellLayoutName(panel->settledList(), 2, 0)), "details");
    // A list the board does not know has no cells and no layout name, and asking for it must not
    // crash.
    EXPECT_EQ(panel->getCellCount(nullptr), 0);
    EXPECT_EQ(str(panel->getCellLayoutName(nullptr, 0, 0)), "");

    struct Row
    {
        Poker::scl::ITouchedListView* list;
        std::int32_t row;
        std::string left, right, sub;
    };
    const Row rows[] = {
        {panel->activeList(), 0, "Nick", "In", "Result"},
        {panel->activeList(), 1, "ann", money(100), "won " + money(150)},
        {panel->activeList(), 2, "bob #2", money(80), ""},
        {panel->leftList(), 0, "Gone", "", ""},
        {panel->leftList(), 1, "cid", money(100), "lost " + money(60)},
        {panel->settledList(), 0, "Paid out", "", ""},
        {panel->settledList(), 1, "dee", money(50), "won " + money(25)},
        {panel->settledList(), 2, "eve", money(60), "lost " + money(60)},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(cell(panel, r.list, r.row, "leftText"), r.left) << r.left;
        EXPECT_EQ(cell(panel, r.list, r.row, "rightText"), r.right) << r.left;
        EXPECT_EQ(cell(panel, r.list, r.row, "rightSubText"), r.sub) << r.left;
    }
    // 900 in fees minus 400 claimed back.
    EXPECT_EQ(textOf(panel->insuranceValue()), "paid " + money(500));

    // An empty "tables" leaves everything as it was.
    panel->onHistoryReply(*reply({}));
    EXPECT_EQ(panel->activePlayers().size(), 2u);
    EXPECT_EQ(cell(panel, panel->activeList(), 1, "leftText"), "ann");

    // The rows as drawn: the caption and the player rows at the skin's places, on their colours.
    spinFor(200);
    const QImage picture = grabbed();
    keepPicture(picture, std::string("tbt_score_board_") + (GetParam() == 0 ? "widgets" : "quick"));
    // Compared exactly, without tolerance, so x = 300 has to be a place where the row's background
    // shows and no text is drawn.
    EXPECT_EQ(QColor(picture.pixel(300, 124)), QColor("#8040C0")) << "active caption row";
    EXPECT_EQ(QColor(picture.pixel(300, 145)), QColor("#40A060")) << "first player row";
    EXPECT_EQ(QColor(picture.pixel(300, 260)), QColor("#C04080")) << "left caption row";
    EXPECT_EQ(QColor(picture.pixel(300, 340)), QColor("#4080C0")) << "settled caption row";
    EXPECT_EQ(QColor(picture.pixel(300, 383)), QColor("#60A0A0")) << "second settled row";
}

TEST_P(ScoreBoardKinds, APressOutsideTheTextBackgroundHidesTheBoard)
{
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(GetParam());
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    // This point lies inside the text background. The wait after it matters: a hide that came late
    // would be missed if the state were checked at once.
    form->onMouseDown(Poker::scl::CPoint(100, 100), true, false);
    spinFor(300);
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(m_made) && !m_made->panelWindow()->isHidden());
    form->onMouseDown(Poker::scl::CPoint(2, 2), true, false);
    // Hidden and destroyed both count as closed. isAlive() is asked first because m_made must not
    // be followed once the panel is gone.
    EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(m_made) || m_made->panelWindow()->isHidden(); }));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ScoreBoardKinds, ::testing::Values(0, 1));

TEST_F(ScoreBoardTest, OnlyTheTwoBackEndsMakeABoard)
{
    // The kinds tried are the neighbours of the valid 0 and 1. The holder is null, so the kind has
    // to be refused before a board makes use of it.
    useTable(timeBasedTable());
    EXPECT_EQ(ITbtScoreBoardPanel::createInstance(2, m_model.get(), nullptr, nullptr, m_helper.get(), &m_loader,
                                                  &m_strings, 0),
              nullptr);
    EXPECT_EQ(ITbtScoreBoardPanel::createInstance(-1, m_model.get(), nullptr, nullptr, m_helper.get(), &m_loader,
                                                  &m_strings, 0),
              nullptr);
}

TEST_F(ScoreBoardTest, PortraitTakesTheVerticalNodeWithoutTextBackgroundSoAnyPressHides)
{
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(0, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()),
              "/timebasedtablescoreboardpanel_vertical");
    // The same press at (100, 100) leaves the landscape board open; without a text background
    // there is no inside, so at the end of this test it closes the board.
    EXPECT_EQ(textOf(panel->textBackground()), "<none>");
    EXPECT_EQ(textOf(panel->remainingTime()), "<none>");
    // The clock has no static here: the tick does nothing.
    panel->updateRemainingTime();
    // In the phone layout there is no "_vertical_xphone" node: the plain name with its suffix.
    m_helper->setPhoneLayout(true);
    EXPECT_EQ(str(panel->skinNode()), "/timebasedtablescoreboardpanel_xphone");
    m_helper->setPhoneLayout(false);
    dynamic_cast<Poker::scl::IForm*>(panel)->onMouseDown(Poker::scl::CPoint(100, 100), true, false);
    EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(m_made) || m_made->panelWindow()->isHidden(); }));
}

TEST_F(ScoreBoardTest, TheClockCountsDownOnTheWallClockAndStopsAtZero)
{
    // Made before the board, so that the opening already reads the hand-moved time.
    zad::test::ManualClock clock;
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        std::int32_t left;
        const char* shown;
        bool runs;
    };
    // The cases sit on the edges of the formats. At zero or below the clock shows zeros and stops.
    // Up to 86459 seconds it shows hours, so 24:00:59 is the last such text, and from 86460 on
    // whole days rounded down: 172799 is still "1 d", 172800 is "2 d".
    const Case cases[] = {
        {-5, "00:00:00", false},  {0, "00:00:00", false},    {59, "00:00:59", true},
        {3599, "00:59:59", true}, {86399, "23:59:59", true}, {86400, "24:00:00", true},
        {86459, "24:00:59", true}, {86460, "1 d", true},      {172799, "1 d", true},
        {172800, "2 d", true},
    };
    for (const Case& c : cases)
    {
        clock.setUtcSeconds(zad::test::ManualClock::kDefaultUtcSeconds + kLimit - c.left);
        // Started anew for each case, because a case at or below zero stops it. A true in the last
        // column thus proves that the update left the timer running, a false that it stopped it.
        dynamic_cast<Poker::scl::IWindow*>(panel)->setTimer(ITbtScoreBoardPanel::kTimerId,
                                                            ITbtScoreBoardPanel::kTimerMs, true);
        panel->updateRemainingTime();
        EXPECT_EQ(textOf(panel->remainingTime()), c.shown) << c.left;
        EXPECT_EQ(timerOn(panel), c.runs) << c.left;
    }

    // A changed record with a resume stamp starts the clock again.
    clock.setUtcSeconds(zad::test::ManualClock::kDefaultUtcSeconds + kLimit - 61);
    // Stopped by hand, so a timer found afterwards can only come from the notification.
    dynamic_cast<Poker::scl::IWindow*>(panel)->killTimer(ITbtScoreBoardPanel::kTimerId);
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTTableChanged, kTable));
    EXPECT_TRUE(timerOn(panel));
    EXPECT_EQ(textOf(panel->remainingTime()), "00:01:01");
    EXPECT_EQ(panel->history().m_playTimeLimit, kLimit);
    EXPECT_EQ(str(panel->history().m_resumeStamp), kResumed);

    // Not started yet (the zero stamp): the change starts nothing.
    Poker::CTableInfo waiting = timeBasedTable();
    waiting.m_resumeStamp = "0000-00-00 00:00:00";
    // Only the model's state entry changes; the board has to pick up the new stamp from there when
    // the notification arrives.
    m_model->tables().setTableState(kTable, waiting);
    dynamic_cast<Poker::scl::IWindow*>(panel)->killTimer(ITbtScoreBoardPanel::kTimerId);
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTTableChanged, kTable));
    EXPECT_FALSE(timerOn(panel));
}

TEST_F(ScoreBoardTest, AHostileFormatIsShownAsItStands)
{
    zad::test::ManualClock clock;
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    // The board is already open, so the format must be read at each update. 3661 seconds are 1
    // hour, 1 minute and 1 second; %d and %x take a number, and the other marks stay as plain
    // text.
    setGlobal("dlg.table.tbt-score-board-panel.remain-timer-no-days", "%s %n %d %x %p");
    clock.setUtcSeconds(zad::test::ManualClock::kDefaultUtcSeconds + kLimit - 3661);
    panel->updateRemainingTime();
    EXPECT_EQ(textOf(panel->remainingTime()), "%s %n 1 1 %p");
    setGlobal("dlg.table.tbt-score-board-panel.remain-timer-only-days", "%s%s%s%n%d");
    // Three days are 259200 seconds, more than kLimit, so this puts the wall clock 59200 seconds
    // before the resume stamp. The single %d takes the 3.
    clock.setUtcSeconds(zad::test::ManualClock::kDefaultUtcSeconds + kLimit - 3 * 86400);
    panel->updateRemainingTime();
    EXPECT_EQ(textOf(panel->remainingTime()), "%s%s%s%n3");
}

TEST_F(ScoreBoardTest, ABrokenResumeStampShowsNoTimeStopsTheClockAndLogsOnce)
{
    Poker::CTableInfo broken = timeBasedTable();
    broken.m_resumeStamp = "yesterday at noon";
    useTable(broken);
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    zad::test::CapturedLog log;
    // Started by hand, so that the check below shows the failing update stopping it.
    dynamic_cast<Poker::scl::IWindow*>(panel)->setTimer(ITbtScoreBoardPanel::kTimerId, ITbtScoreBoardPanel::kTimerMs,
                                                        true);
    EXPECT_NO_THROW(panel->updateRemainingTime());
    EXPECT_EQ(textOf(panel->remainingTime()), "");
    EXPECT_FALSE(timerOn(panel));
    // The record's change starts it again: the same stamp, no second line.
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTTableChanged, kTable));
    EXPECT_FALSE(timerOn(panel));
    const std::string logged = log.take();
    std::size_t lines = 0;
    for (std::size_t at = logged.find("score board: no remaining time"); at != std::string::npos;
         at = logged.find("score board: no remaining time", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << logged;
}

TEST_F(ScoreBoardTest, AnAnonymousTableNamesTheSeatedBySeatAndTheOthersByNickOrNumber)
{
    useTable(timeBasedTable(kTimeBased | kAnonymous));
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    // Seat B has no cash but still occupies a seat, which makes three. The seated players get the
    // name of the state and not the "real" nick of the answer.
    seat({{21, "Seat A", 100}, {22, "Seat B", 0}, {23, "Seat C", 30}});
    const auto answer = reply({history({player(21, "real21", '_', 10), player(31, "", 'N', 10),
                                        player(32, "named", 'N', 10), player(33, "", 'C', 10),
                                        player(22, "real22", '_', 10)})});
    // The second round would show 6 and 7 if the count went on from the answer before. "named"
    // uses up no number, and the count runs across the lists, so the settled player is Guest 5.
    for (int round = 0; round < 2; ++round)
    {
        panel->onHistoryReply(*answer);
        // Three occupied seats: the unnamed ones count on from 4, from 4 again in every answer.
        EXPECT_EQ(cell(panel, panel->activeList(), 1, "leftText"), "Seat A") << round;
        EXPECT_EQ(cell(panel, panel->activeList(), 2, "leftText"), "Seat B") << round;
        EXPECT_EQ(cell(panel, panel->leftList(), 1, "leftText"), "Guest 4") << round;
        EXPECT_EQ(cell(panel, panel->leftList(), 2, "leftText"), "named") << round;
        EXPECT_EQ(cell(panel, panel->settledList(), 1, "leftText"), "Guest 5") << round;
    }
}

TEST_F(ScoreBoardTest, OnlyAChangeOfThePlayersSeatedWithCashMakesTheNextHandAskAgain)
{
    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    // The address of the helper's step cursor serves as the identity of the receiver; the cast
    // only turns it into the void* that a notification carries.
    auto* receiver = const_cast<void*>(static_cast<const void*>(&m_helper->stepCursor()));
    const auto step = [&](std::uint32_t table, void* requester)
    { notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameAction1, table, requester)); };

    seat({{21, "a", 100}, {22, "b", 50}});
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameEvent, kTable));
    EXPECT_TRUE(panel->playersChanged());
    EXPECT_EQ(panel->seatedCash(), (std::map<std::uint32_t, std::int64_t>{{21, 100}, {22, 50}}));
    // Another table's step, or a step for another receiver, asks nothing.
    step(kTable + 1, receiver);
    step(kTable, nullptr);
    EXPECT_TRUE(panel->playersChanged());
    // A step for this table and this receiver makes the board ask, which clears the mark set by
    // the change of players.
    step(kTable, receiver);
    EXPECT_FALSE(panel->playersChanged()) << "asked";

    // Cash changes of the same players change nothing; a player without cash leaves the set.
    seat({{21, "a", 140}, {22, "b", 10}});
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameEvent, kTable));
    EXPECT_FALSE(panel->playersChanged());
    // The amounts are still brought up to date; it is the set of player ids that decides whether
    // to ask again.
    EXPECT_EQ(panel->seatedCash().at(21), 140);
    seat({{21, "a", 140}, {22, "b", 0}});
    // The helper already holds the state without b's cash, but a notification with another table's
    // id must not make the board read it.
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameEvent, kTable + 1));
    EXPECT_FALSE(panel->playersChanged()) << "another table's state";
    notify(panel, Poker::cdm::CNotification(Poker::cdm::NTGameEvent, kTable));
    EXPECT_TRUE(panel->playersChanged());
    EXPECT_EQ(panel->seatedCash().count(22), 0u);
}

TEST_F(ScoreBoardTest, ResultsAndInsuranceSaturateAtTheEdgesOfTheirRange)
{
    EXPECT_EQ(ITbtScoreBoardPanel::saturatedDifference(5, 7), -2);
    EXPECT_EQ(ITbtScoreBoardPanel::saturatedDifference(kMax, -1), kMax);
    EXPECT_EQ(ITbtScoreBoardPanel::saturatedDifference(kMin, 1), kMin);
    // 0 - kMin would be one more than kMax, so it stops at kMax.
    EXPECT_EQ(ITbtScoreBoardPanel::saturatedDifference(0, kMin), kMax);

    useTable(timeBasedTable());
    ITbtScoreBoardPanel* panel = open(0);
    ASSERT_NE(panel, nullptr);
    // Zero counts as won.
    EXPECT_EQ(str(panel->resultText(0)), "won " + money(0));
    EXPECT_EQ(str(panel->resultText(-7)), "lost " + money(7));
    // The amount is shown without its sign, and kMin has no positive counterpart in 64 bits, so
    // kMax is shown.
    EXPECT_EQ(str(panel->resultText(kMin)), "lost " + money(kMax));

    // -10 - kMax falls below kMin and stops there, which shows as kMax lost. The settled player
    // below goes the other way: 10 - kMin exceeds kMax and shows as kMax won.
    Player left = player(1, "l", 'N', kMax);
    left.m_leaveAmount = -10;
    Player settled = player(2, "s", 'C', kMin);
    settled.m_fromTable = 10;
    struct Case
    {
        std::int64_t fee, claimback;
        std::string shown;
    };
    // Fee minus claimback: kMin - 1 stays at kMin, kMax + 1 at kMax, 3 - 8 is -5 and 8 - 8 is
    // even.
    const Case cases[] = {
        {kMin, 1, "claimed " + money(kMax)},
        {kMax, -1, "paid " + money(kMax)},
        {3, 8, "claimed " + money(5)},
        {8, 8, "even " + money(0)},
    };
    for (const Case& c : cases)
    {
        panel->onHistoryReply(*reply({history({left, settled}, c.fee, c.claimback)}));
        EXPECT_EQ(textOf(panel->insuranceValue()), c.shown) << c.fee;
    }
    EXPECT_EQ(cell(panel, panel->leftList(), 1, "rightSubText"), "lost " + money(kMax));
    EXPECT_EQ(cell(panel, panel->settledList(), 1, "rightSubText"), "won " + money(kMax));
}

}  // namespace

}  // namespace zad_tbt_score_board_panel_test
