/*
 * Checks how table windows are tiled, cascaded, saved, restored and kept off the lobby, and how
 * saved layouts are renamed or removed. The layouts reach windows, screens and the player through
 * a host interface, which the fakes here answer with plain rectangles that a test can set and read
 * directly. Saved places go to one ini file in a temporary folder, grouped by player id and layout
 * name, with CurrentLayout beside the groups naming the arrangement to restore. The usual course
 * is to open fake windows, call one operation, then compare the rectangles, the mode and the
 * stored keys. Objects named fresh start with nothing in memory, so what they know comes from the
 * file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/qrect_printer.h"
#include "app/table_layout_edits.h"
#include "app/table_layouts.h"
#include "services/settings.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_layouts_test
{


namespace
{

using Poker::cc::CSettings;
using Poker::cc::CTableLayouts;
using Poker::cc::ILayoutTableWindow;
using zad::base::CStringUtf8;

// A table window that only keeps its frame rectangle; the client is the frame less 8 x 30.
class FakeWindow : public ILayoutTableWindow
{
public:
    explicit FakeWindow(QRect rect) : m_rect(rect) {}
    QRect windowRect() const override { return m_rect; }
    QRect clientRect() const override { return QRect(0, 0, m_rect.width() - 8, m_rect.height() - 30); }
    QSize minimumClientSize() const override { return QSize(600, 450); }
    // With the frame of 8 x 30 on top, the smallest framed window is 608 x 480, the size the tile
    // tests reckon with.
    QSize minimumWindowSize() const override { return QSize(600, 450); }
    QSize extraSize() const override { return QSize(0, 0); }
    void showNormal() override {}
    // Takes the frame rectangle unchanged, so a test can compare m_rect with the layout's own
    // rectangles.
    void setRect(const QRect& rect) override { m_rect = rect; }
    void moveToScreen(int screen) override { m_screen = screen; }
    void raise() override {}
    void bringToFront() override {}

    QRect m_rect;
    int m_screen = 0;
};

// Plays one logged-in player, 1234, on a single 1920 x 1080 screen. Tests clear loggedIn to see
// operations refused and fill in the lobby rectangles to see tables kept off them.
class FakeHost : public Poker::cc::ITableLayoutHost
{
public:
    std::vector<ILayoutTableWindow*> tableWindows() override
    {
        std::vector<ILayoutTableWindow*> list;
        for (auto& window : windows)
            list.push_back(window.get());
        return list;
    }
    bool isPlayerLoggedIn() const override { return loggedIn; }
    std::int32_t playerId() const override { return loggedIn ? 1234 : 0; }
    std::vector<QRect> screenAreas() const override { return {QRect(0, 0, 1920, 1080)}; }
    QRect availableScreenRect() const override { return QRect(0, 0, 1920, 1080); }
    bool tableSkinSizes(QSize& design, QSize& screen) override
    {
        design = QSize(600, 450);
        screen = QSize(800, 600);
        return true;
    }
    QRect lobbyWindowRect() const override { return lobby; }
    std::vector<QRect> lobbyWindowRects() const override
    {
        // The main lobby comes first even when a test sets none; its null rectangle then stands
        // for a lobby that is not shown.
        std::vector<QRect> frames{lobby};
        frames.insert(frames.end(), tournamentLobbies.begin(), tournamentLobbies.end());
        return frames;
    }

    // The window belongs to the list. The returned pointer stays good while more windows are
    // opened, since the list holds pointers, but not after pop_back or clear. The default
    // rectangle differs from the places the tests expect, so a window that was never moved shows
    // up.
    FakeWindow* open(QRect rect = QRect(300, 300, 500, 400))
    {
        windows.push_back(std::make_unique<FakeWindow>(rect));
        return windows.back().get();
    }

    std::vector<std::unique_ptr<FakeWindow>> windows;
    bool loggedIn = true;
    QRect lobby;
    std::vector<QRect> tournamentLobbies;
};

class TableLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    CStringUtf8 path() const { return CStringUtf8(m_dir.filePath("user.ini").toUtf8().constData()); }
    CStringUtf8 stored(const char* key) const { return CSettings(path()).getString(key, "<none>"); }

    // The order of these members matters: path() needs the folder and m_layouts takes the host by
    // reference, so both must be built before it and outlive it.
    QTemporaryDir m_dir;
    FakeHost m_host;
    CTableLayouts m_layouts{m_host, path()};
};

TEST_F(TableLayoutsTest, SaveWritesEveryWindowUnderThePlayerAndTheName)
{
    m_host.open(QRect(10, 20, 600, 450));
    m_host.open(QRect(700, 20, 610, 460));
    m_host.open(QRect(5, 500, 620, 470));
    ASSERT_TRUE(m_layouts.saveTableLayout("Evening"));
    // Tables are numbered from 0 in the host's order, so the third window, at (5, 500), becomes
    // Table2. The sizes are those of the frame: Table1 stores 610, not its client width of 602.
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table2/x"), "5");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table2/y"), "500");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table1/w"), "610");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table0/h"), "450");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "Evening");
    EXPECT_EQ(m_layouts.mode(), CTableLayouts::kSavedLayout);
    EXPECT_EQ(m_layouts.layoutRects().size(), 3u);

    // Saving again under the name with fewer windows leaves no stale entry behind.
    m_host.windows.pop_back();
    ASSERT_TRUE(m_layouts.saveTableLayout("Evening"));
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table2/x"), "<none>");
}

TEST_F(TableLayoutsTest, FourSavedAgainstTwoOpenKeepsTheRestForNewWindows)
{
    const std::vector<QRect> saved{QRect(0, 0, 600, 450), QRect(600, 0, 600, 450), QRect(1200, 0, 600, 450),
                                   QRect(0, 450, 600, 450)};
    for (const QRect& rect : saved)
        m_host.open(rect);
    ASSERT_TRUE(m_layouts.saveTableLayout("Four"));
    m_host.windows.clear();

    FakeWindow* first = m_host.open();
    FakeWindow* second = m_host.open(QRect(50, 60, 500, 400));
    // A second object on the same file has to read the four places back; m_layouts still holds
    // them from saving.
    CTableLayouts fresh(m_host, path());
    ASSERT_TRUE(fresh.loadTablePlacement("Four"));
    EXPECT_EQ(first->m_rect, saved[0]);
    EXPECT_EQ(second->m_rect, saved[1]);
    // All four places are kept although two windows are open, so that later tables can take the
    // third and the fourth.
    EXPECT_EQ(fresh.layoutRects(), saved);

    FakeWindow* third = m_host.open();
    fresh.placeNewTableInLayout(third);
    EXPECT_EQ(third->m_rect, saved[2]);
    FakeWindow* fourth = m_host.open();
    fresh.placeNewTableInLayout(fourth);
    EXPECT_EQ(fourth->m_rect, saved[3]);
    EXPECT_EQ(fresh.mode(), CTableLayouts::kSavedLayout);
    EXPECT_EQ(fresh.currentLayoutName(), "Four");

    // A fifth finds every place taken and stays where it opened.
    FakeWindow* fifth = m_host.open(QRect(77, 77, 500, 400));
    fresh.placeNewTableInLayout(fifth);
    EXPECT_EQ(fifth->m_rect, QRect(77, 77, 500, 400));
}

TEST_F(TableLayoutsTest, StoredEntriesEndAtAnAllZeroEntryAndJunkReadsAsZero)
{
    {
        // The inner scope ends this settings object before the layout is loaded, so the two do not
        // have the file open together.
        CSettings settings(path());
        const char* base = "PlayerSpecificOptions/1234/TablesLayouts/Odd/";
        auto put = [&](int index, const char* side, const char* value) {
            CStringUtf8 key(base);
            key.append("Table");
            key << index;
            key.appendAscii('/');
            key.append(side);
            settings.setString(key, value);
        };
        // Text that is no number reads as 0, which alone does not end the list, because the
        // entry's other sides are not zero: it loads as (0, 10, 600, 450). Entry 1 has no keys,
        // reads as four zeros and ends the list before entry 2.
        put(0, "x", "junk");
        put(0, "y", "10");
        put(0, "w", "600");
        put(0, "h", "450");
        // Entry 1 is missing entirely; entry 2 is never read.
        put(2, "x", "5");
    }
    ASSERT_TRUE(m_layouts.loadTablePlacement("Odd"));
    EXPECT_EQ(m_layouts.layoutRects(), std::vector<QRect>{QRect(0, 10, 600, 450)});
}

TEST_F(TableLayoutsTest, NamesAreListedOncePerPlayer)
{
    {
        CSettings settings(path());
        settings.setInt("PlayerSpecificOptions/1234/TablesLayouts/Morning/Table0/x", 1);
        // A second table of the same layout must not list "Morning" twice.
        settings.setInt("PlayerSpecificOptions/1234/TablesLayouts/Morning/Table1/x", 1);
        settings.setInt("PlayerSpecificOptions/1234/TablesLayouts/Evening/Table0/x", 1);
        settings.setString("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout", "Morning");
        // The id 12345 begins with 1234, so matching the player's group by its bare prefix would
        // wrongly list "Other". CurrentLayout above is a value beside the groups and must not be
        // listed as a name either.
        settings.setInt("PlayerSpecificOptions/12345/TablesLayouts/Other/Table0/x", 1);
        settings.setInt("PlayerSpecificOptions/1234/Options/Sound", 1);
    }
    auto names = m_layouts.loadTablesLayouts();
    // Sorted here so that the test does not depend on the order in which the names are listed.
    std::sort(names.begin(), names.end(), [](const CStringUtf8& a, const CStringUtf8& b) { return a.compare(b) < 0; });
    EXPECT_EQ(names, (std::vector<CStringUtf8>{"Evening", "Morning"}));

    m_host.loggedIn = false;
    EXPECT_TRUE(m_layouts.loadTablesLayouts().empty());
}

TEST_F(TableLayoutsTest, NamesThatWouldReachOtherKeysAreRefused)
{
    m_host.open(QRect(10, 20, 600, 450));
    ASSERT_TRUE(m_layouts.saveTableLayout("Kept"));
    // The name becomes part of a settings key, so a slash or backslash in it would lead into
    // another group, and an empty name would leave no group of its own.
    for (const char* name : {"", "../Kept", "a/b", "a\\b", "/"})
    {
        EXPECT_FALSE(m_layouts.saveTableLayout(name)) << name;
        EXPECT_FALSE(m_layouts.loadTablePlacement(name)) << name;
    }
    // The refused calls must leave both the saved places and the current layout's name as they
    // were.
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Kept/Table0/x"), "10");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "Kept");

    m_host.loggedIn = false;
    // "Kept" is a valid name with a saved layout; it is refused here because no player is logged
    // in.
    EXPECT_FALSE(m_layouts.saveTableLayout("Kept"));
    EXPECT_FALSE(m_layouts.loadTablePlacement("Kept"));
}

TEST_F(TableLayoutsTest, MovingAWindowTwoPixelsBreaksTheLayoutOnePixelDoesNot)
{
    struct Case
    {
        int shift;
        bool intact;
    };
    // One pixel of drift is tolerated, two are not. The case of -2 shows that the limit holds in
    // both directions.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{-2, false}})
    {
        // The cases share m_layouts, so each opens new windows and tiles them again, which also
        // puts back the mode that a broken case has cleared.
        m_host.windows.clear();
        m_host.open();
        m_host.open();
        FakeWindow* closing = m_host.open();
        m_layouts.arrangeTablesTile();
        ASSERT_EQ(m_layouts.mode(), CTableLayouts::kTileLayout);
        ASSERT_EQ(m_layouts.layoutRects().size(), 3u);
        m_host.windows[0]->m_rect.translate(c.shift, 0);
        // The closing window has left its place too; it is left out of the check.
        closing->m_rect.translate(50, 50);
        // Passing the closing window leaves it out of the comparison. Its shift of 50 pixels would
        // otherwise break the layout in the one-pixel case too.
        m_layouts.checkLayoutIntact(closing);
        EXPECT_EQ(m_layouts.mode() == CTableLayouts::kTileLayout, c.intact) << c.shift;
        EXPECT_EQ(m_layouts.layoutRects().empty(), !c.intact) << c.shift;
    }
}

TEST_F(TableLayoutsTest, LogoutEmptiesTheCurrentLayoutOnlyWhenBroken)
{
    m_host.open();
    m_host.open();
    m_layouts.arrangeTablesCascade();
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "CascadeLayout");
    // The windows still stand where the cascade put them, so logging out keeps the name for the
    // next login.
    m_layouts.onLogoutLayouts();
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "CascadeLayout");

    m_host.windows[1]->m_rect.translate(0, 5);
    m_layouts.onLogoutLayouts();
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "");
    EXPECT_EQ(m_layouts.mode(), CTableLayouts::kNoLayout);
}

TEST_F(TableLayoutsTest, ANewWindowBeyondTheTileArrangesAgain)
{
    m_host.open();
    m_host.open();
    m_layouts.arrangeTablesTile();
    FakeWindow* third = m_host.open(QRect(1, 1, 500, 400));
    // The tile was made for two windows and has no free place for a third, so the three are
    // arranged anew instead of leaving it where it opened.
    m_layouts.placeNewTableInLayout(third);
    EXPECT_EQ(m_layouts.mode(), CTableLayouts::kTileLayout);
    EXPECT_EQ(m_layouts.layoutRects().size(), 3u);
    EXPECT_NE(third->m_rect, QRect(1, 1, 500, 400));

    // Without an arrangement a new window stays where it opened.
    m_layouts.forgetLayout();
    FakeWindow* fourth = m_host.open(QRect(1, 1, 500, 400));
    m_layouts.placeNewTableInLayout(fourth);
    EXPECT_EQ(fourth->m_rect, QRect(1, 1, 500, 400));
}

// Tile leaves the lobby's menu, tabs and Log out in view: the tables fill the screen's free part
// beside it, and a window opened later joins them there.
TEST_F(TableLayoutsTest, TileFillsTheScreenBesideTheLobby)
{
    // This lobby leaves 1120 x 1080 pixels on its right and 1920 x 480 below it; either part can
    // hold a framed window of 608 x 480.
    m_host.lobby = QRect(0, 0, 800, 600);
    m_host.open();
    m_host.open();
    m_layouts.arrangeTablesTile();
    FakeWindow* third = m_host.open(QRect(1, 1, 500, 400));
    // The third window makes the tile arrange again, and the second arrangement has to respect the
    // lobby just as the first did.
    m_layouts.placeNewTableInLayout(third);
    ASSERT_EQ(m_layouts.layoutRects().size(), 3u);
    for (const auto& window : m_host.windows)
    {
        EXPECT_FALSE(window->m_rect.intersects(m_host.lobby)) << ::testing::PrintToString(window->m_rect);
        EXPECT_GE(window->m_rect.width(), 608) << "the minimum window and its frame";
    }
}

// A tournament lobby open beside the lobby stays in view too.
TEST_F(TableLayoutsTest, TileLeavesTheTournamentLobbiesInViewToo)
{
    m_host.lobby = QRect(0, 0, 800, 600);
    // The two lobbies overlap and together reach x = 1100 and y = 700. That leaves 820 x 1080
    // pixels on the right, while the 380 below are too low for a framed window of 480.
    m_host.tournamentLobbies = {QRect(600, 0, 500, 700)};
    m_host.open();
    m_host.open();
    m_layouts.arrangeTablesTile();
    ASSERT_EQ(m_layouts.layoutRects().size(), 2u);
    for (const auto& window : m_host.windows)
    {
        EXPECT_FALSE(window->m_rect.intersects(m_host.lobby)) << ::testing::PrintToString(window->m_rect);
        EXPECT_FALSE(window->m_rect.intersects(m_host.tournamentLobbies[0])) << ::testing::PrintToString(window->m_rect);
    }
}

TEST_F(TableLayoutsTest, TheStoredCurrentLayoutArrangesAfterLogin)
{
    m_host.open(QRect(10, 20, 600, 450));
    // Saving also makes "Evening" the current layout, so the loop writes CurrentLayout itself
    // before each case.
    ASSERT_TRUE(m_layouts.saveTableLayout("Evening"));
    struct Case
    {
        const char* current;
        CTableLayouts::TableLayoutMode mode;
    };
    for (const Case& c : {Case{"TileLayout", CTableLayouts::kTileLayout},
                          Case{"CascadeLayout", CTableLayouts::kCascadeLayout},
                          Case{"Evening", CTableLayouts::kSavedLayout}, Case{"", CTableLayouts::kNoLayout}})
    {
        CSettings(path()).setString("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout", c.current);
        // A new object per case starts without a layout, so the mode comes from the stored name:
        // two fixed names select tile and cascade, another name loads a saved layout, and an empty
        // one arranges nothing.
        CTableLayouts fresh(m_host, path());
        fresh.applyCurrentLayout();
        EXPECT_EQ(fresh.mode(), c.mode) << c.current;
    }
}

}  // namespace

namespace
{

// Tables opened where the window system centres them, over a lobby centred on the same screen:
// the first goes beside the lobby, the next a cascade step on from it; an arrangement in force
// places them itself.
TEST_F(TableLayoutsTest, NewTablesGoBesideTheLobbyAndNotOnEachOther)
{
    m_host.lobby = QRect(560, 240, 800, 600);
    FakeWindow* first = m_host.open(QRect(560, 240, 800, 600));
    m_layouts.placeNewTableBesideLobby(first);
    // No room beside it on a 1920 px screen: against the right edge, the lobby's left part in view.
    EXPECT_EQ(first->m_rect, QRect(1120, 240, 800, 600));
    FakeWindow* second = m_host.open(QRect(560, 240, 800, 600));
    m_layouts.placeNewTableBesideLobby(second);
    // A full step of 40 would give (1160, 280), but 1160 + 800 passes the screen's edge at 1920.
    // So x stays at 1120 and the step shows in y alone.
    EXPECT_EQ(second->m_rect, QRect(1120, 280, 800, 600));

    // A table shown now has no frame yet: its rectangle is its client area's, smaller than the
    // framed tables' by the frame. The framed table at the place still holds it.
    FakeWindow* unframed = m_host.open(QRect(560, 240, 792, 570));
    m_layouts.placeNewTableBesideLobby(unframed);
    // The narrower window may stand further right, at 1920 - 792 = 1128. Two tables are there
    // already, so it goes two steps down from the lobby's top: 240 + 80 = 320.
    EXPECT_EQ(unframed->m_rect, QRect(1128, 320, 792, 570));

    // Clear of the lobby already: it stays.
    FakeWindow* apart = m_host.open(QRect(0, 0, 500, 400));
    m_host.lobby = QRect(1200, 500, 600, 400);
    m_layouts.placeNewTableBesideLobby(apart);
    EXPECT_EQ(apart->m_rect, QRect(0, 0, 500, 400));

    m_layouts.arrangeTablesCascade();
    // Opens exactly over the lobby and still is not moved: while a cascade is in force, placing
    // new tables is left to placeNewTableInLayout.
    FakeWindow* laidOut = m_host.open(QRect(1200, 500, 600, 400));
    m_layouts.placeNewTableBesideLobby(laidOut);
    EXPECT_EQ(laidOut->m_rect, QRect(1200, 500, 600, 400));
}

}  // namespace

TEST_F(TableLayoutsTest, ReservedNamesAreRefused)
{
    m_host.open(QRect(10, 20, 600, 450));
    ASSERT_TRUE(m_layouts.saveTableLayout("Kept"));
    Poker::cc::CTableLayoutEdits edits(m_layouts, path());
    // CurrentLayout is a key beside the layout groups, and the other two are values it takes to
    // select an arrangement. A saved layout with one of these names could not be told from them.
    for (const char* name : {"CurrentLayout", "TileLayout", "CascadeLayout"})
    {
        EXPECT_FALSE(CTableLayouts::isValidLayoutName(name)) << name;
        EXPECT_FALSE(m_layouts.saveTableLayout(name)) << name;
        EXPECT_FALSE(edits.renameTableLayout("Kept", name)) << name;
        EXPECT_FALSE(edits.removeTableLayout(name)) << name;
    }
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/CurrentLayout"), "Kept");
    EXPECT_EQ(stored("PlayerSpecificOptions/1234/TablesLayouts/Kept/Table0/x"), "10");
    // The comparison is exact: another case and a trailing space make it an ordinary name.
    EXPECT_TRUE(CTableLayouts::isValidLayoutName("currentlayout "));
}

class TableLayoutRenameTest : public TableLayoutsTest
{
protected:
    void SetUp() override
    {
        // The base step checks the temporary folder, which must exist before the settings below
        // are written into it.
        TableLayoutsTest::SetUp();
        CSettings settings(path());
        // Layout A has two whole tables except for one height that is no number. C has a Table2
        // without a Table1, so replacing it must also clear entries beyond a gap.
        const char* values[][2] = {
            {"A/Table0/x", "1"},  {"A/Table0/y", "2"},  {"A/Table0/w", "600"}, {"A/Table0/h", "450"},
            {"A/Table1/x", "11"}, {"A/Table1/y", "12"}, {"A/Table1/w", "610"}, {"A/Table1/h", "junk"},
            {"C/Table0/x", "7"},  {"C/Table2/x", "9"},  {"CurrentLayout", "A"},
        };
        for (const auto& value : values)
            settings.setString(CStringUtf8("PlayerSpecificOptions/1234/TablesLayouts/") + value[0], value[1]);
        // Another player has a layout of the same name, to show that edits stay within the
        // logged-in player's group.
        settings.setString("PlayerSpecificOptions/99/TablesLayouts/A/Table0/x", "5");
    }
    CStringUtf8 layoutValue(const char* key) const
    {
        return stored((std::string("PlayerSpecificOptions/1234/TablesLayouts/") + key).c_str());
    }
    std::vector<CStringUtf8> sortedNames() const
    {
        auto names = m_layouts.loadTablesLayouts();
        std::sort(names.begin(), names.end(), [](const CStringUtf8& a, const CStringUtf8& b) { return a.compare(b) < 0; });
        return names;
    }
    // Works through the base fixture's m_layouts and on the same file, so names listed there
    // reflect the edits made here.
    Poker::cc::CTableLayoutEdits m_edits{m_layouts, path()};
};

TEST_F(TableLayoutRenameTest, RenameCopiesEveryTableAndRemovesTheOldGroup)
{
    ASSERT_TRUE(m_edits.renameTableLayout("A", "B"));
    // The places are copied as numbers, not as text, so the height stored as "junk" arrives as
    // "0". CurrentLayout still says "A", since a rename does not touch it.
    const std::pair<const char*, const char*> expected[] = {
        {"B/Table0/x", "1"},  {"B/Table0/y", "2"},  {"B/Table0/w", "600"}, {"B/Table0/h", "450"},
        {"B/Table1/x", "11"}, {"B/Table1/y", "12"}, {"B/Table1/w", "610"}, {"B/Table1/h", "0"},
        {"A/Table0/x", "<none>"}, {"A/Table1/w", "<none>"}, {"CurrentLayout", "A"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(layoutValue(key), value) << key;
    EXPECT_EQ(sortedNames(), (std::vector<CStringUtf8>{"B", "C"}));
    // Another player's layout of the same name stays.
    EXPECT_EQ(stored("PlayerSpecificOptions/99/TablesLayouts/A/Table0/x"), "5");
}

TEST_F(TableLayoutRenameTest, RenamesThatWouldLoseALayoutChangeNothing)
{
    struct Case
    {
        const char* from;
        const char* to;
    };
    // In order: the same name, two separators, an empty name, a source that does not exist and a
    // reserved target. Renaming A to itself must be refused before the old group is removed, or
    // the layout would be lost.
    const Case cases[] = {{"A", "A"}, {"A", "x/y"}, {"A", "x\\y"}, {"A", ""}, {"Missing", "B"}, {"A", "CurrentLayout"}};
    for (const Case& c : cases)
        EXPECT_FALSE(m_edits.renameTableLayout(c.from, c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(layoutValue("A/Table1/x"), "11");
    EXPECT_EQ(layoutValue("A/Table0/w"), "600");
    EXPECT_EQ(sortedNames(), (std::vector<CStringUtf8>{"A", "C"}));

    m_host.loggedIn = false;
    EXPECT_FALSE(m_edits.renameTableLayout("A", "B"));
    EXPECT_FALSE(m_edits.removeTableLayout("A"));
    // The names can be listed only for a logged-in player, so the login comes back before the
    // final check.
    m_host.loggedIn = true;
    EXPECT_EQ(sortedNames(), (std::vector<CStringUtf8>{"A", "C"}));
}

TEST_F(TableLayoutRenameTest, RenameOntoASavedLayoutReplacesItWhole)
{
    ASSERT_TRUE(m_edits.hasTableLayout("C"));
    // A name already in use is not refused; hasTableLayout tells a caller beforehand that a layout
    // is about to be replaced.
    ASSERT_TRUE(m_edits.renameTableLayout("A", "C"));
    EXPECT_EQ(layoutValue("C/Table0/x"), "1");
    // C had no Table1 before, so this width can have come only from A.
    EXPECT_EQ(layoutValue("C/Table1/w"), "610");
    // C's third table would otherwise stand beside A's two.
    EXPECT_EQ(layoutValue("C/Table2/x"), "<none>");
    EXPECT_EQ(sortedNames(), std::vector<CStringUtf8>{"C"});
}

TEST_F(TableLayoutRenameTest, RemoveTakesTheGroupAndKeepsTheCurrentLayout)
{
    ASSERT_TRUE(m_edits.removeTableLayout("A"));
    EXPECT_FALSE(m_edits.hasTableLayout("A"));
    EXPECT_EQ(layoutValue("A/Table0/x"), "<none>");
    // Removing a layout leaves its name in CurrentLayout, even though the group it names is gone.
    EXPECT_EQ(layoutValue("CurrentLayout"), "A");
    EXPECT_EQ(sortedNames(), std::vector<CStringUtf8>{"C"});
}

}  // namespace zad_table_layouts_test
