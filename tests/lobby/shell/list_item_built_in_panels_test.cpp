/*
 * Exercises the panels that put clickable words such as Play, Watch or Lobby into the rows of the
 * tables and tournaments lists. The fixture opens a host dialog for each test and places panels in
 * it; the tests then hand a record to visibleButtons, rowText or clickAt and check the words, the
 * HTML and the effect of a click. Seats and wait lists reach a panel through the shared model, not
 * through the record. A click that hits a word sets the current id at once but defers its action,
 * so the tests spin the event loop before they look at the selection callback.
 */
#include "lobby/shell/tables_list_item_built_in_panel.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "datamodel/notification.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/widget_button.h"
#include "tests/lobby/shell/shell_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_list_item_built_in_panels_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CTablesListItemBuiltInPanel;
using Poker::forms::ITournamentsListItemBuiltInPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::IPokerPanel;
using TablesPanel = Skinned<CTablesListItemBuiltInPanel>;

// A table with this flag offers no watch word, even when seats are free.
constexpr std::uint32_t kFastFold = CTablesListItemBuiltInPanel::kFastFoldFlag;

// A panel that records the holder's flag word while it is built and closed, and may fail.
class WatchedPanel : public TablesPanel
{
public:
    using TablesPanel::TablesPanel;
    // The flag word is sampled before the base set-up, and the throw comes after it, so a failure
    // happens with the base part already done.
    void setupControls() override
    {
        // -1 stands for a panel without a holder and the initial -2 for a set-up that never ran,
        // so neither can be mistaken for the flag values 0 and 1.
        flagDuringSetup = holder() != nullptr ? static_cast<int>(holder()->flagWord()) : -1;
        TablesPanel::setupControls();
        if (throwInSetup)
            throw std::runtime_error("broken skin");
    }
    void onClose(std::int32_t result) override
    {
        // Written through the pointer and before the base call, because a member of the panel
        // could not be read after the close.
        if (flagDuringClose != nullptr)
            *flagDuringClose = holder() != nullptr ? static_cast<int>(holder()->flagWord()) : -1;
        TablesPanel::onClose(result);
    }
    // Must be set between construction and creation. makeTables does both in one go, so a test
    // that needs this builds its panel by hand.
    bool throwInSetup = false;
    int flagDuringSetup = -2;
    // Outlives the panel, which its closing deletes.
    int* flagDuringClose = nullptr;
};

// Keeps the host and the slots of the panels placed in it, so that panels can be closed while
// their host still exists.
class ListItemPanelsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->setClientSize(400, 100);
        m_host->showWindow(true);
        logIn();
    }
    void TearDown() override
    {
        // A reference, so that destroyPanel works on the stored slot itself and not on a copy of
        // it.
        for (IPokerPanel*& panel : m_panels)
        {
            // A panel may already have gone during the test; only those still alive are closed
            // here.
            if (IPokerPanel::isAlive(panel))
                m_host->destroyPanel(panel);
        }
        // The host goes after its panels and before the base fixture is torn down.
        m_host.reset();
        ShellTest::TearDown();
    }

    // Places a panel in the host and returns it with its concrete type, which createPanel's own
    // result would lose. Table id 0 gives a panel with no table of its own, for tests that pass a
    // record with each call. With withHolder false the panel still sits in m_host but is given a
    // null holder. Returns null when the placing fails.
    template <typename Panel = TablesPanel>
    Panel* makeTables(const char* node, std::uint32_t tableId, bool withHolder = true,
                      CTablesListItemBuiltInPanel::RowSelection select = nullptr)
    {
        Panel* made = nullptr;
        IPokerPanel* placed = m_host->createPanel(
            m_host.get(),
            [&]() -> IPokerPanel* {
                // Captures by reference, which relies on createPanel running the factory before it
                // returns.
                made = new Panel(skin(), &model(), nullptr, withHolder ? m_host.get() : nullptr, CStringUtf8(node),
                                 tableId, select);
                return made;
            },
            false, false);
        // Checks the placed panel and not `made`, which may be set even though the placing failed.
        if (placed == nullptr)
            return nullptr;
        m_panels.push_back(placed);
        return made;
    }

    // A cash table of six seats with `players` seated.
    Poker::CTableInfo table(std::uint32_t id, std::uint32_t players, std::uint32_t flags = 0)
    {
        // The returned copy is what tests pass as the row's record. Calling this again with the
        // same id replaces the stored table, which is how a test fills one up: first 2 of 6
        // players, then 6 of 6.
        Poker::CTableInfo info;
        info.m_id = id;
        info.m_name = "Table";
        info.m_seats = 6;
        info.m_plrs = players;
        info.m_flags = flags;
        model().tables().setTablePermanent(id, info);
        model().tables().setTableState(id, info);
        return info;
    }
    void seat(std::uint32_t tableId)
    {
        // Seats kPlayer without touching m_plrs, so a case that is both full and seated passes 6
        // players itself.
        Poker::CTablePlayerInfo row;
        row.m_playerId = kPlayer;
        row.m_seatIdx = 2;
        model().tables().setSeatedPlayers(tableId, {row});
    }

    // Keeps the order of the buttons, so comparing the result checks the sequence of the words as
    // well as the choice.
    static std::vector<std::int32_t> ids(const std::vector<Poker::scl::IButton*>& buttons)
    {
        std::vector<std::int32_t> out;
        for (Poker::scl::IButton* button : buttons)
            out.push_back(button->buttonWindow()->controlId());
        return out;
    }

    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // Not owning: destroyPanel deletes the panels. A test that closes one itself through another
    // variable must also take it out of here.
    std::vector<IPokerPanel*> m_panels;
};

constexpr std::int32_t kPlay = CTablesListItemBuiltInPanel::kPlayId;
constexpr std::int32_t kJoin = CTablesListItemBuiltInPanel::kJoinWaitListId;
constexpr std::int32_t kLeave = CTablesListItemBuiltInPanel::kLeaveWaitListId;
constexpr std::int32_t kWatch = CTablesListItemBuiltInPanel::kWatchId;
constexpr std::int32_t kFavorite = CTablesListItemBuiltInPanel::kFavoriteId;

// With 6 of 6 seats taken, Play gives way to Join; being on the wait list turns Join into Leave;
// having a seat at the table brings Play back. The panel has table id 0, so what it shows comes
// from the record passed in.
TEST_F(ListItemPanelsTest, TheTableDecidesWhichWordsARowShows)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 0);
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        const char* name;
        std::uint32_t players;
        std::uint32_t flags;
        bool seated;
        bool waiting;
        std::vector<std::int32_t> words;
    } cases[] = {
        {"free seats", 3, 0, false, false, {kPlay, kWatch, kFavorite}},
        {"full", 6, 0, false, false, {kJoin, kWatch, kFavorite}},
        {"full, waiting", 6, 0, false, true, {kLeave, kWatch, kFavorite}},
        {"full, seated", 6, 0, true, false, {kPlay, kWatch, kFavorite}},
        // A seated player is not counted as waiting.
        {"full, seated and listed", 6, 0, true, true, {kPlay, kWatch, kFavorite}},
        {"fast fold", 3, kFastFold, false, false, {kPlay, kFavorite}},
        {"empty", 0, 0, false, false, {kPlay, kWatch, kFavorite}},
    };
    // Each case takes a fresh id, 101 to 107, so that seats and wait list entries of one case do
    // not reach the next.
    std::uint32_t id = 100;
    for (const Case& c : cases)
    {
        const Poker::CTableInfo info = table(++id, c.players, c.flags);
        if (c.seated)
            seat(id);
        if (c.waiting)
            model().tables().addToWaitList(id, kPlayer, "alice", "alice");
        const auto shown = panel->visibleButtons(&info);
        EXPECT_EQ(ids(shown), c.words) << c.name;
        for (Poker::scl::IButton* button : shown)
            EXPECT_TRUE(button->buttonWindow()->isEnabled()) << c.name;
    }
    // Without a record and without a table: nothing.
    panel->refreshButtons(nullptr);
    // The panel's own table id is 0, so there is no table to fall back on when the record is null.
    EXPECT_TRUE(ids(panel->visibleButtons(nullptr)).empty());
}

TEST_F(ListItemPanelsTest, ASkinWithoutTheWatchNodeLeavesOnlyThatWordOut)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel_nowatch", 0);
    ASSERT_NE(panel, nullptr);
    // The button object still exists without its skin node; isValid tells that it has no usable
    // control behind it.
    EXPECT_FALSE(panel->watchButton()->isValid());
    const Poker::CTableInfo info = table(7, 2);
    // Two of six seats taken would give Play, Watch and Favorite with the full skin.
    EXPECT_EQ(ids(panel->visibleButtons(&info)), (std::vector<std::int32_t>{kPlay, kFavorite}));
    // The point (-1, -1) lies outside the row, so no word counts as hovered.
    EXPECT_EQ(str(panel->rowText(info, QPoint(-1, -1))).find("Watch"), std::string::npos);
    // A click where the watch word would be hits nothing.
    panel->clickAt(info, QPoint(170, 5));
    // A hit would have stored the record's id, 7, here.
    EXPECT_EQ(panel->currentTableId(), 0u);
}

TEST_F(ListItemPanelsTest, AClickActsOnTheFirstWordUnderItAndOnlyWhenEnabled)
{
    std::vector<std::uint32_t> selected;
    TablesPanel* panel =
        makeTables("/tables_list_builtin_panel", 0, true, [&](std::uint32_t id) { selected.push_back(id); });
    ASSERT_NE(panel, nullptr);
    const Poker::CTableInfo info = table(42, 3);
    // Between the words, outside the row: nothing.
    for (const QPoint point : {QPoint(75, 5), QPoint(-1, -1), QPoint(10, 20)})
    {
        panel->clickAt(info, point);
        EXPECT_EQ(panel->currentTableId(), 0u);
        // A miss leaves no trace: the current table stays 0 and no call is queued.
        EXPECT_EQ(panel->deferredCallCount(), 0u);
    }
    // The watch word: the row is selected when the deferred call runs (no application: no window).
    panel->clickAt(info, QPoint(160, 0));
    // The id is taken from the record during the click itself, ahead of the deferred action.
    EXPECT_EQ(panel->currentTableId(), 42u);
    EXPECT_TRUE(selected.empty()) << "the click returns before the action runs";
    ASSERT_TRUE(spinUntil([&] { return !selected.empty(); }));
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{42}));

}

TEST_F(ListItemPanelsTest, ARowWithoutSelectionCallbackStillActs)
{
    // Neither a callback nor a holder is given, so the actions have to cope with both being null.
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 5, false);
    ASSERT_NE(panel, nullptr);
    table(5, 1);
    panel->watchTable();
    panel->playTable();
    // The actions run as deferred calls, so without spinning the test would end before they were
    // tried.
    spinFor(50);
    // There is no state to compare; getting here without a crash or an exception is the result.
    SUCCEED();
}

TEST_F(ListItemPanelsTest, TheDialogIdIsTheNodeAndTheTableAndRegistersWithTheHolder)
{
    TablesPanel* seven = makeTables("", 7);
    TablesPanel* shared = makeTables("/tables_list_builtin_panel", 0);
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(shared, nullptr);
    // The empty node falls back to the default node name, and the id is that name, an underscore
    // and the table id: 7 gives the suffix _7.
    EXPECT_EQ(str(seven->getDialogId()), "/tables_list_builtin_panel_7");
    EXPECT_EQ(str(shared->getDialogId()), "/tables_list_builtin_panel_0");
    // Two panels on the same node share one host, so the table id is what keeps their lookups
    // apart.
    EXPECT_EQ(m_host->findPokerDialog("/tables_list_builtin_panel_7", false), seven);
    EXPECT_EQ(m_host->findPokerDialog("/tables_list_builtin_panel_0", false), shared);
    EXPECT_EQ(str(seven->delimiterTextKey()), "dlg.tables-list-built-in-panel.delimiter");
}

TEST_F(ListItemPanelsTest, TheHoldersFlagWordIsZeroWhileThePanelIsBuiltOrClosedAlsoWhenItThrows)
{
    // 1 is the resting value; it drops to 0 for the length of a set-up or a close and then returns
    // to 1.
    EXPECT_EQ(m_host->flagWord(), 1u);
    WatchedPanel* panel = makeTables<WatchedPanel>("/tables_list_builtin_panel", 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->flagDuringSetup, 0);
    EXPECT_EQ(m_host->flagWord(), 1u);
    int flagDuringClose = -2;
    panel->flagDuringClose = &flagDuringClose;
    // destroyPanel is given an IPokerPanel* variable; `panel` must not be used after the call, as
    // the object is deleted.
    IPokerPanel* slot = panel;
    m_host->destroyPanel(slot);
    // The call above worked on the local slot, so the stored pointer still names the deleted panel
    // and is dropped before TearDown walks the list.
    m_panels.clear();
    EXPECT_EQ(flagDuringClose, 0);
    EXPECT_EQ(m_host->flagWord(), 1u);

    // A set-up that throws: the exception goes on, the flag is back at 1.
    std::string caught;
    // Built on the stack and not added to m_panels, so that throwInSetup can be set before
    // createChild starts the set-up.
    WatchedPanel failing(skin(), &model(), nullptr, m_host.get(), CStringUtf8("/tables_list_builtin_panel"), 4, nullptr);
    failing.throwInSetup = true;
    try
    {
        failing.createChild(m_host.get());
    }
    catch (const std::exception& error)
    {
        caught = error.what();
    }
    EXPECT_EQ(caught, "broken skin");
    // 0 and not -2 shows that the set-up was entered, with the flag already lowered, before it
    // failed.
    EXPECT_EQ(failing.flagDuringSetup, 0);
    EXPECT_EQ(m_host->flagWord(), 1u);
}

TEST_F(ListItemPanelsTest, AControlOfAnotherIdAnswersNotImplemented)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 0);
    ASSERT_NE(panel, nullptr);
    // onClick picks the action by control id and not by button, so with an id that matches no
    // action even the favorite button is unknown: a message box appears and nothing is deferred.
    panel->favoriteButton()->setControlId(4242);
    panel->onClick(panel->favoriteButton());
    EXPECT_EQ(panel->deferredCallCount(), 0u);
    EXPECT_TRUE(panel->hasMessageBoxes());
}

TEST_F(ListItemPanelsTest, ATournamentRowAlwaysShowsItsLobbyWord)
{
    for (const std::int32_t kind : {0, 1, 2})
    {
        std::unique_ptr<ITournamentsListItemBuiltInPanel> made(
            ITournamentsListItemBuiltInPanel::createInstance(kind, &model(), nullptr, nullptr, "", 0, nullptr));
        // Kinds 0 and 1 give a panel whose button has the same kind; kind 2 gives null.
        EXPECT_EQ(made != nullptr, kind != 2) << kind;
        if (made != nullptr)
        {
            EXPECT_EQ(made->lobbyButton()->buttonWindow()->kind(), kind);
        }
    }
    using Rows = Skinned<Poker::forms::CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CWidgetPokerPanel>>;
    std::vector<std::uint32_t> selected;
    ITournamentsListItemBuiltInPanel* rows = nullptr;
    IPokerPanel* placed = m_host->createPanel(
        m_host.get(),
        [&]() -> IPokerPanel* {
            // Constructed directly and not through createInstance, because the Skinned wrapper is
            // needed to pass in the test skin.
            auto* made = new Rows(skin(), 0, &model(), nullptr, m_host.get(), "", 0,
                                  [&](std::uint32_t id) { selected.push_back(id); });
            // Kept as the list item interface, since createPanel hands back a plain IPokerPanel.
            rows = made;
            return made;
        },
        false, false);
    ASSERT_NE(placed, nullptr);
    m_panels.push_back(placed);
    EXPECT_EQ(str(placed->panelDialog()->getDialogId()), "/tournaments_list_builtin_panel_0");
    // Hidden until a row or a tournament asks for it.
    EXPECT_TRUE(rows->lobbyButton()->buttonWindow()->isHidden());
    EXPECT_TRUE(rows->visibleButtons(nullptr).empty());

    Poker::CTournamentInfo tournament;
    tournament.m_id = 77;
    // The same panel that showed nothing for a null record shows its one word as soon as a
    // tournament is passed.
    EXPECT_EQ(rows->visibleButtons(&tournament).size(), 1u);
    const std::string text = str(rows->rowText(tournament, QPoint(3, 3)));
    EXPECT_NE(text.find("Lobby"), std::string::npos) << text;
    // The point (3, 3) lies on the word, and a hovered word is underlined.
    EXPECT_NE(text.find("text-decoration:underline"), std::string::npos) << text;
    rows->clickAt(tournament, QPoint(69, 19));
    EXPECT_EQ(rows->currentTournamentId(), 77u);
    // As with tables, the current id is set by the click while the callback comes later from the
    // event loop.
    ASSERT_TRUE(spinUntil([&] { return !selected.empty(); }));
    EXPECT_EQ(selected, (std::vector<std::uint32_t>{77}));
}

// The main lobby reaches the row panels through their "control" cell interface, found on the
// panel it placed: both answer it with the same words and clicks as their own.
TEST_F(ListItemPanelsTest, TheLobbysControlCellsReachBothRowPanels)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 0);
    ASSERT_NE(panel, nullptr);
    // Going through IPokerPanel* first makes this a run-time cast between sibling bases, the same
    // step a caller takes who holds just the placed panel.
    auto* cells = dynamic_cast<Poker::forms::ITableRowButtons*>(static_cast<IPokerPanel*>(panel));
    ASSERT_NE(cells, nullptr);
    const Poker::CTableInfo info = table(7, 2);
    // The cell interface takes a CPoint where the panel takes a QPoint; the same position must
    // give the same HTML, hover underline included.
    EXPECT_EQ(str(cells->rowText(info, Poker::scl::CPoint(165, 10))), str(panel->rowText(info, QPoint(165, 10))));
    cells->clickAt(info, Poker::scl::CPoint(-1, -1));
    EXPECT_EQ(panel->currentTableId(), 0u);

    std::unique_ptr<ITournamentsListItemBuiltInPanel> made(
        ITournamentsListItemBuiltInPanel::createInstance(0, &model(), nullptr, nullptr, "", 0, nullptr));
    ASSERT_NE(made, nullptr);
    auto* tournamentCells = dynamic_cast<Poker::forms::ITournamentRowButtons*>(made.get());
    ASSERT_NE(tournamentCells, nullptr);
    Poker::CTournamentInfo tournament;
    tournament.m_id = 77;
    EXPECT_EQ(str(tournamentCells->rowText(tournament, Poker::scl::CPoint(3, 3))),
              str(made->rowText(tournament, QPoint(3, 3))));
}

// The colour of the first pixel of the colour in the column range, scanning the rows.
int firstColumnOf(const QImage& image, const QColor& colour)
{
    // Columns are the outer loop, so the first match is the leftmost one. The comparison is exact,
    // so blended pixels at glyph edges do not count; -1 means the colour does not occur.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)) == colour)
                return x;
    return -1;
}

TEST_F(ListItemPanelsTest, TheRowTextDrawsEachWordNearItsButton)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 0);
    ASSERT_NE(panel, nullptr);
    const Poker::CTableInfo info = table(9, 2);
    // The mouse over the watch word.
    const std::string html = str(panel->rowText(info, QPoint(165, 10)));
    for (const char* text : {">Play</font>", ">Watch</font>", ">Fav</font>"})
        EXPECT_NE(html.find(text), std::string::npos) << html;
    QTextDocument document;
    // The default margin of a QTextDocument would shift the words to the right and spoil the
    // comparison with the button positions.
    document.setDocumentMargin(0);
    // The text has to be laid out in the buttons' font, or its widths would not fit the padding
    // between the words.
    document.setDefaultFont(panel->playButton()->font().font());
    document.setHtml(QString::fromStdString(html));
    QImage image(400, 24, QImage::Format_RGB32);
    // Black differs from the three word colours, which differ from each other, so each word can be
    // found by its colour alone.
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        document.drawContents(&painter);
    }
    keepPicture(image, "list_row_words");
    struct Word
    {
        Poker::scl::CWidgetButton* button;
        QColor colour;
    } words[] = {{panel->playButton(), QColor("#00A000")},
                 {panel->watchButton(), QColor("#FFFFFF")},
                 {panel->favoriteButton(), QColor("#C00000")}};
    for (const Word& word : words)
    {
        const int x = firstColumnOf(image, word.colour);
        const Poker::scl::CPosition rect = word.button->windowRect();
        // The padding is measured with the controls' measureText, which answers a quarter more
        // than the font draws: a word starts between its button's x shrunk by that quarter
        // (less the three leading spaces' slack) and the button's right edge.
        EXPECT_GE(x, rect.left() * 4 / 5 - 10) << str(word.button->text());
        EXPECT_LT(x, rect.right()) << str(word.button->text());
    }
    // The hovered word is underlined: a row of its colour under the text.
    const int watchX = firstColumnOf(image, QColor("#FFFFFF"));
    int longest = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        int run = 0;
        // Counts the unbroken white pixels of a row from the word's first column. Strokes of
        // letters are broken by gaps, while an underline runs on for the width of the word.
        for (int x = watchX; x < image.width() && QColor(image.pixel(x, y)) == QColor("#FFFFFF"); ++x)
            ++run;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 15) << "no underline under the hovered word";
}

TEST_F(ListItemPanelsTest, TheTableNotificationsRefreshTheWordsOfTheCurrentTable)
{
    TablesPanel* panel = makeTables("/tables_list_builtin_panel", 21);
    ASSERT_NE(panel, nullptr);
    table(21, 2);
    // With a null record the panel looks up its own table, 21, in the model; 2 of 6 seats taken
    // leaves Play showing.
    panel->refreshButtons(nullptr);
    ASSERT_FALSE(panel->playButton()->isHidden());
    // The table fills up.
    table(21, 6);
    struct Case
    {
        std::int32_t type;
        // Table 99 is not the panel's own and changes nothing. The list notification refreshes
        // although its object id is 0.
        std::uint32_t objectId;
        bool refreshed;
    } cases[] = {
        {CTablesListItemBuiltInPanel::kTableChanged, 99, false},
        {CTablesListItemBuiltInPanel::kTableChanged, 21, true},
        {CTablesListItemBuiltInPanel::kTablesListChanged, 0, true},
    };
    for (const Case& c : cases)
    {
        // Puts the buttons back into the outdated state before each notification. The table is
        // full by now, so a refresh hides Play and shows Join, and without one both stay as set
        // here.
        panel->playButton()->showWindow(true);
        panel->joinWaitListButton()->showWindow(false);
        panel->handleNotification(Poker::cdm::CNotification(c.type, c.objectId));
        EXPECT_EQ(panel->playButton()->isHidden(), c.refreshed) << c.type << " " << c.objectId;
        EXPECT_EQ(panel->joinWaitListButton()->isHidden(), !c.refreshed) << c.type << " " << c.objectId;
    }
}

TEST_F(ListItemPanelsTest, PhonesTakeTheXphoneNodes)
{
    // The idiom is a global setting; it is saved so that later tests do not run as a phone.
    const int idiom = Poker::cc::getUiIdiom();
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    TablesPanel phone(skin(), &model(), nullptr, nullptr, CStringUtf8(), 0, nullptr);
    // A node given by the caller is taken as it stands, without the phone suffix.
    TablesPanel given(skin(), &model(), nullptr, nullptr, CStringUtf8("/lobby/rows"), 0, nullptr);
    std::unique_ptr<ITournamentsListItemBuiltInPanel> rows(
        ITournamentsListItemBuiltInPanel::createInstance(0, &model(), nullptr, nullptr, "", 5, nullptr));
    // These checks are EXPECTs on purpose of flow: an ASSERT would return from the test before the
    // idiom is put back.
    EXPECT_EQ(str(phone.getSkinNodeName()), "/tables_list_builtin_panel_xphone");
    EXPECT_EQ(str(given.getSkinNodeName()), "/lobby/rows");
    // The reference form of dynamic_cast throws std::bad_cast if the panel is not a dialog, so no
    // null check is needed.
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog&>(*rows).getSkinNodeName()),
              "/tournaments_list_builtin_panel_xphone");
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog&>(*rows).getDialogId()), "/tournaments_list_builtin_panel_xphone_5");
    Poker::cc::setUiIdiom(idiom);
}

}  // namespace

}  // namespace zad_list_item_built_in_panels_test
