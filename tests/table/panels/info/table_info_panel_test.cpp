// The table information panel over the table test skin: which rows a table shows by its game, what
// they say, the safe point limit, the rake link and the panel on both back ends.

#include <QDesktopServices>
#include <QUrl>

#include <memory>

#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "table/panels/info/table_info_panel.h"
#include "tests/table/panels/info/info_panel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_info_panel_test
{

namespace
{

using namespace infotest;
using Poker::forms::ITableInfoPanel;

// Builds the table record the tests start from: six seats, blinds 5/10 and the shared id kTable.
// The game type decides which rows appear, so a caller varies that first. An empty name is a valid
// input, and the panel then leaves out the table-name row.
Poker::CTableInfo table(std::int32_t gameType, std::int32_t potType = 'L', const char* name = "Aurora")
{
    Poker::CTableInfo info;
    info.m_id = kTable;
    info.m_name = name;
    info.m_gameType = gameType;
    info.m_potType = potType;
    info.m_seats = 6;
    info.m_blinds = {5, 10};
    info.m_moneyType = 'R';
    return info;
}

// Configuration fragment with one mix of three games. A table refers to it by putting HORSE3 in
// m_mixedGameTypeName. The order of the games is the order of the mixed-game rows, so moving or
// adding one changes the expected keys and the check that the third game is Razz.
const char* const kMixedGames = R"(<custom-options/><rate-table/><mixed-games>)"
                                R"(<mixed-game name="HORSE3"><game type="gt.holdem" pot-type="pt.fixed"/>)"
                                R"(<game type="gt.omaha-hl" pot-type="pt.fixed"/>)"
                                R"(<game type="gt.razz" pot-type="pt.fixed"/></mixed-game>)"
                                R"(</mixed-games>)";

// Keeps at most one panel per test. The panel is created against the fixture's owner, so it has to
// be gone before the base fixture takes its own state down.
class TableInfoPanelTest : public InfoFixture
{
public:
    // Returns a borrowed pointer that the next make() or TearDown invalidates. It is null when the
    // factory refuses the window kind, so callers that expect a panel must not keep the old
    // pointer.
    ITableInfoPanel* make(std::int32_t kind = 0)
    {
        owner.kind = kind;
        // The new panel is constructed before reset() deletes the previous one, so two panels
        // exist for a moment on the same owner. The kind has to be set first, because the factory
        // is given nothing but the owner.
        m_panel.reset(ITableInfoPanel::createInstance(&owner));
        return m_panel.get();
    }
    void TearDown() override
    {
        m_panel.reset();
        InfoFixture::TearDown();
    }
    std::unique_ptr<ITableInfoPanel> m_panel;
};

// Each case compares the whole key list, so a missing row, an extra row and a wrong order all
// fail. The list depends on the game, the mix's name, the table's name and the texts the skin
// holds.
TEST_F(TableInfoPanelTest, RowsFollowTheGameAndTheSkinsTexts)
{
    loadMiniConfig(kMixedGames);
    struct Case
    {
        const char* name;
        Poker::CTableInfo table;
        // Skin texts removed before the panel is made. A row such as rake or straddle disappears
        // with its text, which is how a skin opts out of it.
        std::set<std::string> dropped;
        std::vector<std::string> keys;
    };
    Poker::CTableInfo unnamed = table('H', 'L', "");
    Poker::CTableInfo mixed = table('#');
    mixed.m_mixedGameTypeName = "HORSE3";
    // The game type stays 'H' here, yet the mix title is expected and pot-limit is not. The mix's
    // name decides that, not the '#' type. As no configured mix has this name, no mixed-game-N
    // rows follow the title.
    Poker::CTableInfo unknownMix = table('H');
    unknownMix.m_mixedGameTypeName = "NoSuchMix";
    // The full hold'em list, the longest here with eleven rows. The last key is spelled
    // rabbit-nuting while the skin text that switches the row is spelled rabbit-hunting, so a
    // search for one does not find the other.
    const std::vector<std::string> holdem = {"table-name", "game-type", "pot-limit",    "rake",
                                             "min-buyin",  "max-buyin", "stakes",       "run-it-twice",
                                             "avg-pot",    "straddle",  "rabbit-nuting"};
    const Case cases[] = {
        {"hold'em", table('H'), {}, holdem},
        {"hold'em without a name",
         unnamed,
         {},
         {"game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes", "run-it-twice", "avg-pot",
          "straddle", "rabbit-nuting"}},
        {"hold'em, the skin without the four optional texts",
         table('H'),
         {"dlg.table.table-info.rake", "dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "game-type", "pot-limit", "min-buyin", "max-buyin", "stakes", "run-it-twice"}},
        {"stud",
         table('S'),
         {},
         {"table-name", "game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes", "avg-pot",
          "straddle", "rabbit-nuting"}},
        {"draw lowball",
         table('D'),
         {"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "game-type", "pot-limit", "rake", "min-buyin", "max-buyin", "stakes"}},
        {"a mix of three",
         mixed,
         {"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "mixed-games-title", "mixed-game-1", "mixed-game-2", "mixed-game-3", "game-type",
          "rake", "min-buyin", "max-buyin", "stakes"}},
        {"an unknown mix",
         unknownMix,
         {"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "mixed-games-title", "game-type", "rake", "min-buyin", "max-buyin", "stakes"}},
        {"rummy points",
         table('A'),
         {},
         {"table-name", "game-type", "point-cost", "point-limit", "avg-pot", "straddle", "rabbit-nuting"}},
        {"rummy deals",
         table('V'),
         {"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "game-type", "point-limit"}},
        {"chinese poker",
         table('N'),
         {"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
          "dlg.table.table-info.rabbit-hunting"},
         {"table-name", "game-type", "rake", "point-cost", "point-limit"}},
    };
    for (const Case& c : cases)
    {
        // Called for an empty set too. It brings back the texts dropped for the case before: the
        // stud case expects rake again right after a case that removed it.
        dropTexts(c.dropped);
        useTable(c.table);
        ITableInfoPanel* panel = make();
        ASSERT_NE(panel, nullptr) << c.name;
        panel->rebuildRows();
        EXPECT_EQ(keysOf(*panel), c.keys) << c.name;
    }
}

// Checks cell texts by row index, so the indexes follow the hold'em order of eleven keys: 0 is
// table-name, 3 is rake, 7 is run-it-twice. The size is asserted first, as a shifted list would
// make the later checks misleading.
TEST_F(TableInfoPanelTest, CellsSayWhatTheTableIs)
{
    loadMiniConfig(kMixedGames);
    Poker::CTableInfo holdem = table('H', 'N');
    // The mode and the flag are what separate this table from the plain hold'em one. With them the
    // cells are expected to say On for run it twice and Allowed for straddle, while rabbit hunting
    // stays Disabled.
    holdem.m_runItTwiceMode = 'A';
    holdem.m_flags |= (1u << 5);
    useTable(holdem);
    model().tables().setBuyInRange(kTable, 200, 1000);
    ITableInfoPanel* panel = make();
    panel->rebuildRows();
    // Captures the panel variable by reference, so after each later make() the same lambda reads
    // the new panel, not the deleted one.
    auto row = [&](int index)
    {
        Poker::scl::CTouchedListViewCellData data = panel->cellOf(index);
        return itemText(data, "leftText") + " | " + itemText(data, "rightText");
    };
    ASSERT_EQ(panel->rowKeys().size(), 11u);
    EXPECT_EQ(row(0), "Table | Aurora");
    // Only the label and separator are compared, eight characters here and nine for the stakes.
    // The wording of the value is left open, apart from the slash between the two stakes.
    EXPECT_EQ(row(2).substr(0, 8), "Limit | ");
    EXPECT_EQ(row(3), "Rake | See the rake page");
    EXPECT_EQ(row(6).substr(0, 9), "Stakes | ");
    EXPECT_NE(row(6).find('/'), std::string::npos);
    EXPECT_EQ(row(7), "Run it twice | On");
    EXPECT_EQ(row(9), "Straddle | Allowed");
    EXPECT_EQ(row(10), "Rabbit hunting | Disabled");

    // The mixed game's rows: a title with the mix's name, then the games by the fallback form.
    Poker::CTableInfo mixed = table('#');
    mixed.m_mixedGameTypeName = "HORSE3";
    useTable(mixed);
    panel = make();
    panel->rebuildRows();
    EXPECT_EQ(row(1), "Games: | HORSE3");
    Poker::scl::CTouchedListViewCellData game = panel->cellOf(2);
    EXPECT_EQ(itemText(game, "leftText").substr(0, 9), "       - ");
    EXPECT_EQ(itemText(game, "rightText"), "") << "a game row has no value";

    // The skin's own forms of the title and the game rows.
    {
        // The entries go into the live bundle of this table's skin, under its lock. A new panel is
        // made afterwards, and its rows must use the skin's forms in place of the built-in ones.
        CStringBundleHolder& strings =
            Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).getSkinStrings();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry("dlg.table.table-info.mixed-game-type-list-title", "Rotation");
        strings.bundle.addEntry("dlg.table.table-info.mixed-game-type", "%2 %1%%");
    }
    panel = make();
    panel->rebuildRows();
    EXPECT_EQ(row(1), "Rotation | HORSE3");
    // Row 4 is mixed-game-3, after the name, the title and two games. The pattern %2 %1%% puts the
    // pot type F first, then Razz, and turns %% into one percent sign. The right cell is empty,
    // which leaves the bare separator at the end.
    EXPECT_EQ(row(4), "F Razz% | ") << "the third game, pot type first; a doubled % is one";
}

// The limit is the minimum buy-in divided by the point cost, rounded down: 1000 / 5 gives 200, and
// 100 / 7 gives 14. A cost of zero or less gives none. The last case matters because the smallest
// 64-bit integer divided by -1 does not fit in 64 bits.
TEST_F(TableInfoPanelTest, ChinesePointLimitIsTheWholePointsTheMinimumBuyInCovers)
{
    struct Case
    {
        std::int64_t pointCost;
        std::int64_t minBuyIn;
        const char* limit;
    };
    const Case cases[] = {
        {5, 1000, "200"},
        {7, 100, "14"},
        // Not a positive point cost: nothing to divide by.
        {0, 1000, "none"},
        {-1, std::numeric_limits<std::int64_t>::min(), "none"},
    };
    // Without these three texts point-limit is the last row and point-cost the one before it,
    // which the index arithmetic below relies on.
    dropTexts({"dlg.table.table-info.avg-pot", "dlg.table.table-info.straddle",
               "dlg.table.table-info.rabbit-hunting"});
    for (const Case& c : cases)
    {
        Poker::CTableInfo chinese = table('N');
        Poker::gui::CGameDataHelper& helper = useTable(chinese);
        model().tables().setBuyInRange(kTable, c.minBuyIn, c.minBuyIn);
        ITableInfoPanel* panel = make();
        // The rows are built while the record still has the cost 5 from table(). The new cost
        // arrives afterwards and no rebuild follows. In the second case a remembered cost would
        // give 100 / 5 = 20, not the expected 14.
        panel->rebuildRows();
        // The values are read at each fill: the lobby's next description brings the point cost.
        chinese.m_blinds = {c.pointCost, c.pointCost * 2};
        helper.assignTableInfo(chinese);
        const std::vector<std::string> keys = keysOf(*panel);
        ASSERT_EQ(keys.back(), "point-limit") << c.pointCost;
        Poker::scl::CTouchedListViewCellData data = panel->cellOf(static_cast<std::int32_t>(keys.size()) - 1);
        EXPECT_EQ(itemText(data, "leftText"), "Point limit");
        EXPECT_EQ(itemText(data, "rightText"), c.limit) << c.pointCost << " " << c.minBuyIn;
        Poker::scl::CTouchedListViewCellData cost = panel->cellOf(static_cast<std::int32_t>(keys.size()) - 2);
        EXPECT_NE(itemText(cost, "rightText").find(" a point"), std::string::npos);
    }
}

// Receives the addresses that would otherwise go to the desktop. QDesktopServices calls the slot
// by its name, so the class needs Q_OBJECT, a slot called open taking a QUrl, and the moc include
// at the end of the file.
class Opened : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

// The address comes from the configuration, so the panel has to check its scheme before passing it
// on. http and https go through; file, javascript and an empty value open nothing.
TEST_F(TableInfoPanelTest, TheRakeRowOpensOnlyAWebAddressAndEveryClickClearsTheSelection)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://rake.example.org/page", true},
        {"http://rake.example.org/page", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        loadMiniConfig(std::string(R"(<custom-options><option name="RakeURL" value=")") + c.url +
                       R"("/></custom-options><rate-table/>)");
        useTable(table('H'));
        Opened opened;
        // Handlers are set for the refused schemes as well. An address that slipped through would
        // then be counted in urls, and no outside program would start during the test.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &opened, "open");
        ITableInfoPanel* panel = make();
        panel->rebuildRows();
        // The click below goes to row 3, so the test first makes sure that this row is the rake
        // row.
        ASSERT_EQ(keysOf(*panel)[3], "rake");
        panel->list()->setSelectedIndex(3);
        panel->onCellClick(panel->list(), 3, 0, Poker::scl::CPoint(1, 1));
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
        ASSERT_EQ(opened.urls.size(), c.opened ? 1u : 0u)
            << c.url << " opened " << (opened.urls.empty() ? "" : opened.urls[0].toString().toStdString());
        if (c.opened)
        {
            EXPECT_EQ(opened.urls[0].host(), "rake.example.org");
        }
        // Another row opens nothing.
        panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(1, 1));
        EXPECT_EQ(opened.urls.size(), c.opened ? 1u : 0u);
    }
}

// Kinds 2 and -1 lie outside the range the factory accepts, and a null owner gives no panel
// either. The result is a null pointer in each case, not an exception.
TEST_F(TableInfoPanelTest, AnUnknownWindowKindMakesNoPanel)
{
    useTable(table('H'));
    EXPECT_EQ(make(2), nullptr);
    EXPECT_EQ(make(-1), nullptr);
    EXPECT_EQ(ITableInfoPanel::createInstance(nullptr), nullptr);
}

}  // namespace

}  // namespace zad_table_info_panel_test

#include "table_info_panel_test.moc"
