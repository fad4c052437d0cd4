// The table layouts by seat count and the seats they list: which layout a table takes (seat
// count, game, Chinese poker, rapid tables), the layout's settings and chairs, the avatar sizes,
// the seat references in their orders, and every seat field with its fallback.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_tables.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_tables_test
{

namespace
{

using Poker::gui::CSeatGraphicsData;
using Poker::gui::CTableGraphicsDataBase;
using Poker::scl::CPosition;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using tablegraphicstest::replaced;
using zad::base::CStringUtf8;

// Goes into m_flags through table(). With it set, the load takes rapid-client-seat-id where the
// layout has one, and a layout without animate-seat-shift ends with the animation off instead of
// on.
constexpr std::uint32_t kRapid = 0x100;

// The anchors are exact text of the test skin's res.xml, indentation included. A case adds
// elements at the end of a list by replacing the anchor with the new elements followed by the
// anchor itself, which keeps the XML well formed.
const std::string kTablesEnd = "      </tables>";
// The players line is part of the anchor because a layout's own list of references closes with the
// same seats tag; it ties the text to the list of seat definitions.
const std::string kSeatsEnd = "      </seats>\n      <players>";
const std::string kLayout2 = R"(<seats><seat id="1"/><seat id="6"/></seats>)";
// The gaps in the ids matter: id 4 stands at index 2, id 6 at index 3 and id 8 at index 4, so a
// test that mixed up ids and indexes would show it.
const std::string kLayout6 =
    R"(<seats><seat id="1"/><seat id="2"/><seat id="4"/><seat id="6"/><seat id="8"/><seat id="10"/></seats>)";

// Puts a rectangle into one string, such as "340,420 120x60", so that one comparison covers four
// numbers and a failure prints them all. A seat record can be passed too and gives its own
// rectangle. The anchor is not in the text and needs its own check.
std::string box(const CPosition& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

// What a field reads as when its element is missing and it has no other field to fall back on. It
// differs from the "0,0 0x0" of a record the load never touched, so the two outcomes can be told
// apart.
const std::string kDefault = "0,0 100x20";
// The fallback of the bars and their texts, which land far outside the window when the skin does
// not place them.
const std::string kOffScreen = "-10000,-10000 0x0";

// The data is built with a raw pointer to the helper, so the helper is declared first: members are
// destroyed in reverse order and the data goes while the helper still exists. Both live on the
// heap, so returning a Table by value leaves that pointer valid.
struct Table
{
    std::unique_ptr<Poker::gui::CGameDataHelperBase> helper;
    std::unique_ptr<CTableGraphicsDataBase> data;
};

class TableGraphicsTablesTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The record count given here is separate from the seat count given to loadTables: the first
    // sizes data.seats, the second picks the layout. Tests pass different numbers to see what
    // happens when the references and the records do not match.
    Table table(std::uint32_t records, std::int32_t gameType = 'H', std::uint32_t flags = 0)
    {
        Poker::CTableInfoPermanent info = tablegraphicstest::tableDescription(gameType);
        info.m_seats = records;
        info.m_flags = flags;
        Table t;
        t.helper = std::make_unique<Poker::gui::CGameDataHelperBase>(info, 0, model.get(), false, false);
        t.data = std::make_unique<CTableGraphicsDataBase>(t.helper.get(), false);
        return t;
    }

    // Reads the skin the fixture holds at the time of the call, so a test that needs altered XML
    // calls useChangedSkin first. The path is the root of the look-ups, and the expected error
    // texts extend it.
    void loadTables(CTableGraphicsDataBase& data, std::int32_t seatCount)
    {
        Poker::gui::loadTableGraphicsTables(tableSkin, data, seatCount, CStringUtf8("/table/tablegraphics"));
    }

    // What the load raised; empty when it loaded.
    std::string tablesError(CTableGraphicsDataBase& data, std::int32_t seatCount)
    {
        // Only EException is turned into text; another exception type would leave the helper and
        // fail the test. The data keeps what was stored before the throw, which lets the callers
        // check how far the load got.
        try
        {
            loadTables(data, seatCount);
        }
        catch (const zad::base::EException& error)
        {
            return error.what();
        }
        return std::string();
    }

    // The test pictures differ in colour, so one pixel tells which layout's chairs were loaded. In
    // the expected colours the last hex digit follows the seat count: 2, 6, 9, and a for ten.
    static std::string chairsColour(const CTableGraphicsDataBase& data)
    {
        return colourName(pixelAt(data.chairs, 5, 5));
    }
};

TEST_F(TableGraphicsTablesTest, EachSeatCountTakesItsLayoutWithItsChairsAndSeats)
{
    struct Case
    {
        std::int32_t seats;
        const char* colour;
        std::vector<std::int32_t> ids;
    };
    // The nine-seat layout leaves out id 6, so from there on the index is no longer the id less
    // one: id 7 is at index 5 and id 10 at index 8.
    const Case cases[] = {
        {2, "#ff603012", {1, 6}},
        {6, "#ff603016", {1, 2, 4, 6, 8, 10}},
        {9, "#ff603019", {1, 2, 3, 4, 5, 7, 8, 9, 10}},
        {10, "#ff60301a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seats);
        Table t = table(static_cast<std::uint32_t>(c.seats));
        CTableGraphicsDataBase& data = *t.data;
        loadTables(data, c.seats);

        EXPECT_EQ(chairsColour(data), c.colour);
        EXPECT_EQ(data.chairs.width(), 700);
        EXPECT_EQ(data.chairs.point().x, 50);
        EXPECT_EQ(data.chairs.point().y, 60);
        // An index into data.seats, not a seat id. The six-seat layout, for one, names client seat
        // 1, and that id is first in its list, which gives 0.
        EXPECT_EQ(data.clientSeatId, 0);
        // Has to be an ASSERT: the loop below indexes data.seats by the expected count and would
        // run past the end of a shorter list.
        ASSERT_EQ(data.seats.size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(data.seats[i].seatId, c.ids[i]) << i;
        // Every record holds its definition's rectangles (odd ids template 1, even ones 2).
        const CSeatGraphicsData& last = data.seats.back();
        // For id 10 this is 2 - 10 % 2 = 2; an odd id would give 2 - 1 = 1.
        EXPECT_EQ(last.templateId, 2 - c.ids.back() % 2);
        EXPECT_EQ(last.downCardAngle, -90);
    }

    // The definitions of ids 1 and 6 in the two-seat layout, field by field.
    Table t = table(2);
    loadTables(*t.data, 2);
    const CSeatGraphicsData& one = t.data->seats[0];
    EXPECT_EQ(box(one), "340,420 120x60");
    EXPECT_EQ(box(one.others.infoImage), "340,420 120x60");
    EXPECT_EQ(box(one.others.hiddenCards), "375,386 50x30");
    EXPECT_EQ(box(one.others.shownCards), "365,386 70x30");
    EXPECT_EQ(box(one.own.shownCards), "355,374 90x42");
    EXPECT_EQ(box(one.others.avatar), "344,424 48x48");
    // Definition 1 has an avatar element without a size and no ownavatar. The first takes the
    // 48x48 minimum, and the own avatar then copies the whole rectangle rather than taking the
    // 64x64 own minimum.
    EXPECT_EQ(box(one.own.avatar), "344,424 48x48");
    EXPECT_EQ(one.others.chips.x, 440);
    EXPECT_EQ(one.others.betTextPlacement, 2);
    EXPECT_EQ(one.own.betTextPlacement, 1);
    const CSeatGraphicsData& six = t.data->seats[1];
    EXPECT_EQ(box(six), "339,20 120x60");
    EXPECT_EQ(six.upCardAngle, -80);
    EXPECT_EQ(six.ownUpCardAngle, -80);
    EXPECT_EQ(t.data->animateSeatShift, false);
}

// The count passed to the load decides, not the table: each table here has ten records, yet 7
// finds no layout. Zero, a negative count and the largest 32-bit value go through the same look-up
// and fail with the same error.
TEST_F(TableGraphicsTablesTest, SeatCountWithoutALayoutFailsBeforeAnythingIsWritten)
{
    for (const std::int32_t seats : {0, -1, 7, 2147483647})
    {
        SCOPED_TRACE(seats);
        Table t = table(10);
        CTableGraphicsDataBase& data = *t.data;
        // Remembered rather than assumed, since the point is that the failed load leaves the
        // constructor's value alone, whichever it is.
        const bool animate = data.animateSeatShift;
        const std::string error = tablesError(data, seats);
        // rfind with position 0 returns 0 only when the text starts with the expected string, so
        // this is a prefix test; whatever the message adds after the path does not matter.
        EXPECT_EQ(error.rfind(notFound("/table/tablegraphics/tables/table[seats=" + std::to_string(seats) + "]"), 0), 0u)
            << error;
        EXPECT_TRUE(data.chairs.isNull());
        EXPECT_EQ(data.animateSeatShift, animate);
        // -1 means that no record is the client's chair, and it is also the value before a load.
        EXPECT_EQ(data.clientSeatId, -1);
        // The layouts number their seats from 1, so a seat id of 0 marks a record that was not
        // filled.
        EXPECT_EQ(data.seats[0].seatId, 0);
    }
}

TEST_F(TableGraphicsTablesTest, LayoutChoiceByTextGameAndChinesePoker)
{
    const std::string chairs = R"(<chairs><img src="img/tablegraphics/chairs_2.png"/><pos x="1" y="2"/></chairs>)";
    // The ids are reversed on purpose. The skin's own six-seat layout starts with seat 1 and an
    // inserted one with seat 2, so the first record's id shows which of them was taken.
    const std::string seatsOf2 = R"(<seats><seat id="2"/><seat id="1"/></seats>)";
    struct Case
    {
        const char* name;
        std::string from;
        std::string to;
        // 'N' is looked up among the table_chinese elements and fails when there are none, even
        // though a plain six-seat table exists. The other letters use the table elements and
        // ignore the Chinese ones.
        std::int32_t game;
        std::int32_t seats;
        // The first seat id of the layout taken, or the failing path.
        std::int32_t firstId;
        // Bare path of the failed look-up, wrapped by notFound when compared; empty when the load
        // should succeed. If the game has layouts of its own, the path carries the game as well as
        // the count.
        std::string error;
    };
    // Counts are matched as text, so "06" and " 6" are not 6, and of two equal layouts the first
    // wins. One layout marked with the table's game, by letter or by character code (72 is 'H'),
    // is enough to confine the search to that game's layouts: a nine-seat one for 'H' makes six
    // seats fail instead of falling back to the plain layout.
    const Case cases[] = {
        {"leading zero", R"(<table seats="6" )", R"(<table seats="06" )", 'H', 6, 0,
         "/table/tablegraphics/tables/table[seats=6]"},
        {"blank", R"(<table seats="6" )", R"(<table seats=" 6" )", 'H', 6, 0,
         "/table/tablegraphics/tables/table[seats=6]"},
        {"first of two", kTablesEnd,
         R"(<table seats="6">)" + chairs + seatsOf2 + "</table>" + kTablesEnd, 'H', 6, 1, ""},
        {"game letter wins", kTablesEnd,
         R"(<table game="H" seats="6">)" + chairs + seatsOf2 + "</table>" + kTablesEnd, 'H', 6, 2, ""},
        {"game code wins", kTablesEnd,
         R"(<table game="72" seats="6">)" + chairs + seatsOf2 + "</table>" + kTablesEnd, 'H', 6, 2, ""},
        {"other game's layout", kTablesEnd,
         R"(<table game="O" seats="6">)" + chairs + seatsOf2 + "</table>" + kTablesEnd, 'H', 6, 1, ""},
        {"game layout lacks the count", kTablesEnd,
         R"(<table game="H" seats="9">)" + chairs + seatsOf2 + "</table>" + kTablesEnd, 'H', 6, 0,
         "/table/tablegraphics/tables/table[game=\"H\"][seats=6]"},
        {"chinese without its layouts", kTablesEnd, kTablesEnd, 'N', 6, 0,
         "/table/tablegraphics/tables/table_chinese[seats=6]"},
        {"chinese layout", kTablesEnd,
         R"(<table_chinese seats="6">)" + chairs + seatsOf2 + "</table_chinese>" + kTablesEnd, 'N', 6, 2, ""},
        {"chinese layout elsewhere", kTablesEnd,
         R"(<table_chinese seats="6">)" + chairs + seatsOf2 + "</table_chinese>" + kTablesEnd, 'H', 6, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case without Chinese layouts replaces a text with itself, so it runs on the skin as
        // it is while sharing this loop.
        useChangedSkin([&](const std::string& text) { return replaced(text, c.from, c.to); });
        Table t = table(6, c.game);
        const std::string error = tablesError(*t.data, c.seats);
        if (c.error.empty())
        {
            EXPECT_EQ(error, "");
            EXPECT_EQ(t.data->seats[0].seatId, c.firstId);
        }
        else
        {
            EXPECT_EQ(error.rfind(notFound(c.error), 0), 0u) << error;
            // A failed choice of layout stops the load before a seat record is filled.
            EXPECT_EQ(t.data->seats[0].seatId, 0);
        }
    }
}

TEST_F(TableGraphicsTablesTest, ClientSeatIdRapidTablesAndSeatShiftAnimation)
{
    struct Case
    {
        const char* name;
        std::string attributes;  // of the six-seat layout
        std::uint32_t flags;
        // Position of the client's id in the list 1, 2, 4, 6, 8, 10: id 4 gives 2, id 6 gives 3
        // and id 8 gives 4. An id that is not listed, such as 3, gives -1 and no error.
        std::int32_t clientIndex;
        // The attribute turns the animation on only when it is exactly "true"; "True" and "1" turn
        // it off. Without the attribute the table decides: off when rapid, on otherwise. An
        // explicit "true" therefore wins over the rapid flag.
        bool animate;
    };
    // The rapid id is not even parsed on a table without the flag, which is why the malformed "x"
    // does no harm there. On a rapid table it goes before client-seat-id, and if it is absent the
    // ordinary id is used.
    const Case cases[] = {
        {"client seat", R"(client-seat-id="4")", 0, 2, true},
        {"rapid wins on a rapid table", R"(client-seat-id="4" rapid-client-seat-id="8")", kRapid, 4, false},
        {"rapid ignored elsewhere", R"(client-seat-id="4" rapid-client-seat-id="8")", 0, 2, true},
        {"only rapid, not rapid", R"(rapid-client-seat-id="8")", 0, -1, true},
        {"rapid table without rapid id", R"(client-seat-id="6")", kRapid, 3, false},
        {"malformed rapid id ignored", R"(client-seat-id="1" rapid-client-seat-id="x")", 0, 0, true},
        {"id no seat carries", R"(client-seat-id="3")", 0, -1, true},
        {"animate true", R"(animate-seat-shift="true")", kRapid, -1, true},
        {"animate True", R"(animate-seat-shift="True")", 0, -1, false},
        {"animate 1", R"(animate-seat-shift="1")", 0, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin([&](const std::string& text) {
            // Replaces the whole opening tag, so the skin's client-seat-id="1" is gone unless the
            // case gives the attribute again.
            return replaced(text, R"(<table seats="6" client-seat-id="1">)", "<table seats=\"6\" " + c.attributes + ">");
        });
        Table t = table(6, 'H', c.flags);
        EXPECT_EQ(tablesError(*t.data, 6), "");
        EXPECT_EQ(t.data->clientSeatId, c.clientIndex);
        EXPECT_EQ(t.data->animateSeatShift, c.animate);
    }

    // The test skin's nine-seat layout: rapid seat 5 is the fifth reference.
    Table rapid = table(9, 'H', kRapid);
    loadTables(*rapid.data, 9);
    EXPECT_EQ(rapid.data->clientSeatId, 4);
    // The same layout without the flag goes by its ordinary client seat id, so the two results
    // differ only through the table's flags.
    Table plain = table(9);
    loadTables(*plain.data, 9);
    EXPECT_EQ(plain.data->clientSeatId, 0);
}

TEST_F(TableGraphicsTablesTest, BadLayoutSettingsAndAvatarSizes)
{
    const std::string layout6 = R"(<table seats="6" client-seat-id="1">)";
    const std::string chairs6 = R"(<chairs><pos x="50" y="60"/><img src="img/tablegraphics/chairs_6.png"/></chairs>)";
    const std::string avatars =
        R"(<avatars><avatar-min-size w="48" h="48"/><own-avatar-min-size w="64" h="64"/></avatars>)";
    {
        SCOPED_TRACE("letters");
        useChangedSkin([&](const std::string& text) {
            return replaced(text, layout6, R"(<table seats="6" client-seat-id="one">)");
        });
        Table t = table(6);
        EXPECT_EQ(tablesError(*t.data, 6), "CStringUtf8 conversion to int32: 'one' has bad format");
        // The client seat id is converted before the seats are filled, so a bad one leaves the
        // records as they were.
        EXPECT_EQ(t.data->seats[0].seatId, 0);
    }
    {
        SCOPED_TRACE("empty rapid id on a rapid table");
        useChangedSkin([&](const std::string& text) {
            return replaced(text, layout6, R"(<table seats="6" rapid-client-seat-id="">)");
        });
        Table t = table(6, 'H', kRapid);
        // An empty attribute counts as present: it is converted and fails, whereas a missing one
        // falls back to client-seat-id.
        EXPECT_EQ(tablesError(*t.data, 6), "CStringUtf8 conversion to int32: '' has bad format");
    }
    {
        SCOPED_TRACE("no chairs");
        useChangedSkin([&](const std::string& text) {
            // Two changes in one text: the chairs element is removed and the animation is set to
            // "no", which is not "true" and so reads as false.
            return replaced(replaced(text, layout6, R"(<table seats="6" animate-seat-shift="no">)"), chairs6, "");
        });
        Table t = table(6);
        const std::string error = tablesError(*t.data, 6);
        EXPECT_EQ(error.rfind("CXmlElem: Child node chairs not found in ", 0), 0u) << error;
        EXPECT_FALSE(t.data->animateSeatShift);
        EXPECT_TRUE(t.data->chairs.isNull());
        // The missing chairs end the load ahead of the seats, so neither a picture nor a record is
        // set.
        EXPECT_EQ(t.data->seats[0].seatId, 0);
    }
    {
        SCOPED_TRACE("chairs without a position keep their point");
        useChangedSkin([&](const std::string& text) {
            return replaced(text, chairs6, R"(<chairs><img src="img/tablegraphics/chairs_6.png"/></chairs>)");
        });
        Table t = table(6);
        loadTables(*t.data, 6);
        EXPECT_EQ(chairsColour(*t.data), "#ff603016");
        // The position is optional for chairs. The point stays at 0, where the unchanged layout
        // would have moved it to 50.
        EXPECT_EQ(t.data->chairs.point().x, 0);
    }
    struct Sizes
    {
        const char* name;
        std::string avatars;
        const char* normal;
        const char* own;
    };
    // Without sizes an avatar takes the 100x20 of a default rectangle. A missing own size takes
    // the normal one. An avatars element for the table's game replaces the plain one as a whole:
    // its own size becomes its normal 31x41, not the 64x64 that the plain element offers.
    const Sizes sizes[] = {
        {"no avatars", "", "344,424 100x20", "344,424 100x20"},
        {"normal only", R"(<avatars><avatar-min-size w="30" h="40"/></avatars>)", "344,424 30x40", "344,424 30x40"},
        {"game's own", avatars + R"(<avatars game="H"><avatar-min-size w="31" h="41"/></avatars>)",
         "344,424 31x41", "344,424 31x41"},
    };
    for (const Sizes& s : sizes)
    {
        SCOPED_TRACE(s.name);
        useChangedSkin([&](const std::string& text) {
            // Seat 1 gets an own avatar without a size to show the own default size.
            return replaced(replaced(text, avatars, s.avatars), R"(<avatar x="344" y="424"/>)",
                            R"(<avatar x="344" y="424"/><ownavatar x="344" y="424"/>)");
        });
        Table t = table(2);
        EXPECT_EQ(tablesError(*t.data, 2), "");
        EXPECT_EQ(box(t.data->seats[0].others.avatar), s.normal);
        EXPECT_EQ(box(t.data->seats[0].own.avatar), s.own);
    }
    {
        SCOPED_TRACE("malformed size");
        useChangedSkin([&](const std::string& text) {
            return replaced(text, avatars, R"(<avatars><avatar-min-size w="wide" h="48"/></avatars>)");
        });
        Table t = table(2);
        // Searches within the message instead of comparing its start, since only the rejected
        // value matters here.
        EXPECT_NE(tablesError(*t.data, 2).find("'wide' has bad format"), std::string::npos);
        // The avatar sizes are read before the seat records are filled, so a malformed size leaves
        // them untouched.
        EXPECT_EQ(t.data->seats[0].seatId, 0);
    }
}

TEST_F(TableGraphicsTablesTest, SeatReferencesFillRecordsInLayoutOrder)
{
    struct Case
    {
        const char* name;
        std::string layout;  // the six-seat layout's references, client seat id 1
        // Number of seat records in the table, while the load always asks for the six-seat layout.
        // With fewer references the remaining records stay new; with more, the surplus references
        // are dropped.
        std::uint32_t records;
        std::vector<std::int32_t> ids;  // the records' seat ids afterwards
        std::int32_t clientIndex;
    };
    // References go into records by position. One without an id leaves its record looking new but
    // still uses up a position, so in 4, none, 1 the client's seat lands at index 2. Elements
    // before the first seat are skipped, but after it a sibling of another name counts as well. If
    // the client's id is listed twice, as in 1, 4, 1, the later index 2 wins, and a match beyond
    // the last record gives -1.
    const Case cases[] = {
        {"4 then 1", R"(<seats><seat id="4"/><seat id="1"/></seats>)", 6, {4, 1, 0, 0, 0, 0}, 1},
        {"missing id uses its index", R"(<seats><seat id="4"/><seat/><seat id="1"/></seats>)", 6, {4, 0, 1, 0, 0, 0}, 2},
        {"any element after the first seat", R"(<seats><gap id="9"/><seat id="4"/><gap id="1"/></seats>)", 6,
         {4, 1, 0, 0, 0, 0}, 1},
        {"later equal id wins", R"(<seats><seat id="1"/><seat id="4"/><seat id="1"/></seats>)", 6, {1, 4, 1, 0, 0, 0}, 2},
        {"more references than records", kLayout6, 2, {1, 2}, 0},
        {"client chair beyond the records", R"(<seats><seat id="4"/><seat id="2"/><seat id="1"/></seats>)", 2,
         {4, 2}, -1},
        {"none for the client", R"(<seats><seat id="4"/></seats>)", 6, {4, 0, 0, 0, 0, 0}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin([&](const std::string& text) { return replaced(text, kLayout6, c.layout); });
        Table t = table(c.records);
        EXPECT_EQ(tablesError(*t.data, 6), "");
        ASSERT_EQ(t.data->seats.size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i)
        {
            EXPECT_EQ(t.data->seats[i].seatId, c.ids[i]) << i;
            // Untouched records keep the values of a new one.
            if (c.ids[i] == 0)
            {
                // Zero width and height show that the record was never loaded; a loaded field
                // without its element would read 100x20.
                EXPECT_EQ(box(t.data->seats[i]), "0,0 0x0") << i;
            }
        }
        EXPECT_EQ(t.data->clientSeatId, c.clientIndex);
    }
    // Records 0 and 1 of "4 then 1" come from definitions 4 and 1.
    useChangedSkin([&](const std::string& text) {
        return replaced(text, kLayout6, R"(<seats><seat id="4"/><seat id="1"/></seats>)");
    });
    Table t = table(6);
    loadTables(*t.data, 6);
    // The values follow the referenced id, not the record's index: record 0 holds what definition
    // 4 says, including its even-id template 2.
    EXPECT_EQ(box(t.data->seats[0]), "35,158 120x60");
    EXPECT_EQ(t.data->seats[0].templateId, 2);
    EXPECT_EQ(box(t.data->seats[1]), "340,420 120x60");
    EXPECT_EQ(t.data->seats[1].templateId, 1);
}

TEST_F(TableGraphicsTablesTest, BadSeatReferencesAndDefinitionsFailTheLoad)
{
    struct Case
    {
        const char* name;
        std::string from;
        std::string to;
        std::string error;  // the start of the text
    };
    // The id 4294967297 is 2^32 + 1 and would become the existing seat 1 if it were cut to 32
    // bits, so the overflow has to be reported. An id of a million converts well and fails later,
    // for want of a definition. The down-card angle is required and must be a number; the up-card
    // angle may be missing, but not malformed.
    const Case cases[] = {
        {"no seats list", kLayout6, "", "CXmlElem: Child node seats not found in "},
        {"no seat in the list", kLayout6, "<seats><gap id=\"1\"/></seats>", "CXmlElem: Child node seat not found in "},
        {"id of a million", kLayout6, R"(<seats><seat id="1000000"/></seats>)",
         notFound("/table/tablegraphics/seats/seat[id=1000000]")},
        {"letters in the id", kLayout6, R"(<seats><seat id="x1"/></seats>)",
         "CStringUtf8 conversion to int32: 'x1' has bad format"},
        {"id beyond 32 bits", kLayout6, R"(<seats><seat id="4294967297"/></seats>)",
         "CStringUtf8 conversion to int32: '4294967297' overflow"},
        {"letters in the player id", R"(<seat id="1" playerId="1">)", R"(<seat id="1" playerId="7a">)",
         "CStringUtf8 conversion to int32: '7a' has bad format"},
        {"no down-card angle", "<down-card-angle>-90</down-card-angle>", "",
         "CXmlElem: Child node down-card-angle not found in "},
        {"empty down-card angle", "<down-card-angle>-90</down-card-angle>", "<down-card-angle></down-card-angle>",
         "CStringUtf8 conversion to int32: '' has bad format"},
        {"letters in the up-card angle", "<up-card-angle>-80</up-card-angle>", "<up-card-angle>up</up-card-angle>",
         "CStringUtf8 conversion to int32: 'up' has bad format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin([&](const std::string& text) { return replaced(text, c.from, c.to); });
        Table t = table(6);
        const std::string error = tablesError(*t.data, 6);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }

    // Without the tables or the definitions element the look-up names the whole path.
    const std::string definitionsOpen = "<seats>\n        <seat id=\"1\" playerId=\"1\">";
    // The anchor takes in the first definition because a bare seats tag also opens each layout's
    // references. The opening and closing tags are both renamed, so the XML still parses and the
    // failure comes from the look-up.
    const std::string renamedOpen = "<gone>\n        <seat id=\"1\" playerId=\"1\">";
    useChangedSkin([&](const std::string& text) {
        return replaced(replaced(text, definitionsOpen, renamedOpen), kSeatsEnd, "      </gone>\n      <players>");
    });
    Table noDefinitions = table(6);
    std::string error = tablesError(*noDefinitions.data, 6);
    EXPECT_EQ(error.rfind(notFound("/table/tablegraphics/seats/seat[id=1]"), 0), 0u) << error;
    useChangedSkin([&](const std::string& text) {
        // The definitions stay in place here, so the path in the error shows that the layout is
        // looked up before the seats.
        return replaced(replaced(text, "      <tables>\n", "      <gone>\n"), kTablesEnd, "      </gone>");
    });
    Table noTables = table(6);
    error = tablesError(*noTables.data, 6);
    EXPECT_EQ(error.rfind(notFound("/table/tablegraphics/tables/table[seats=6]"), 0), 0u) << error;
}

// Two definitions of every field: one with few elements (the fallbacks), one with many.
const std::string kSparse = R"(<seat id="11">
  <pos x="10" y="20" w="30" h="40"/><infoimg x="1" y="2" w="3" h="4"/><owninfoimg x="5" y="6" w="7" h="8"/>
  <avatar x="11" y="12"/><owncards x="13" y="14" w="15" h="16"/>
  <chips x="17" y="18" text-placement="Right"/><ownchips x="19" y="20" text-placement="middle"/>
  <dealerbutton x="21" y="22"/><turnmark x="23" y="24"/><own-winner-popup x="25" y="26"/>
  <chat-msg-popup-text-2 x="27" y="28"/><down-card-angle>-45</down-card-angle>
</seat>)";
// The missing attributes matter as much as the given ones: avatarbgimg has a height but no width,
// chips-ante has no text placement, there is no chips element, and the popup images are listed
// with number 3 before number 1.
const std::string kRich = R"(<seat id="12" playerId="7">
  <pos x="100" y="100" w="50" h="50"/><emptyseatimg x="101" y="102" w="10" h="10"/>
  <seat-emoji x="103" y="104"/><win-chance-bar x="105" y="106"/><own-win-chance-bar x="107" y="108"/>
  <player-combination-one-bar x="109" y="110"/><player-combination-two-bar-seat-text x="111" y="112"/>
  <avatar x="113" y="114" w="20"/><ownavatar x="115" y="116"/><avatarbgimg x="117" y="118" h="30"/>
  <ownshowncards x="119" y="120"/><owncards x="1" y="1"/><cards x="121" y="122"/>
  <ownchips x="123" y="124" text-placement="LEFT"/><sub-ownchips x="125" y="126" text-placement="right"/>
  <chips-ante x="127" y="128"/><dealerbutton x="129" y="130"/><dealerbutton-active x="131" y="132"/>
  <winner-popup x="133" y="134"/><chat-msg-popup-img-3 x="135" y="136"/><chat-msg-popup-img-1 x="137" y="138"/>
  <down-card-angle>10</down-card-angle><up-card-angle>0</up-card-angle>
</seat>)";

TEST_F(TableGraphicsTablesTest, SeatFieldsAndTheirFallbacks)
{
    useChangedSkin([&](const std::string& text) {
        // Points the two-seat layout at the new ids, so record 0 holds the sparse definition and
        // record 1 the rich one.
        return replaced(replaced(text, kLayout2, R"(<seats><seat id="11"/><seat id="12"/></seats>)"), kSeatsEnd,
                        kSparse + kRich + kSeatsEnd);
    });
    Table t = table(2);
    loadTables(*t.data, 2);
    const CSeatGraphicsData& s = t.data->seats[0];
    const CPosition& x = s.others.dealerButton;
    // Checks the real number first. The table below compares the other dealer buttons with this
    // rectangle, and those comparisons would also pass if all of them were equally wrong.
    EXPECT_EQ(x.x, 21);

    struct Field
    {
        const char* name;
        // Held by value as a CPosition, so the seat record itself can be listed and contributes
        // its own rectangle.
        CPosition value;
        std::string expected;
    };
    // The fallbacks run along different chains. Empty-seat images and the emoji take the seat's
    // pos, avatar backgrounds take the avatar, own fields take the others' counterpart, and bars
    // go off screen. The winner popup takes infoimg. The own popup takes owninfoimg, 5,6 7x8,
    // although own-winner-popup gives 25,26: without a winner-popup element that one is not used.
    const Field sparse[] = {
        {"pos", s, "10,20 30x40"},
        {"emptySeatImage", s.places[0], "10,20 30x40"},
        {"emptySeatImageAlt", s.places[1], "10,20 30x40"},
        {"rummyUnits", s.places[2], kOffScreen},
        {"rummyUnitsSeatText", s.places[3], kOffScreen},
        {"emptySeatAvatarBg", s.places[4], "11,12 48x48"},
        {"emptySeatAvatarBgAlt", s.places[5], "11,12 48x48"},
        {"discardCards", s.places[7], "0,0 0x0"},
        {"seatEmoji", s.others.chinesePlaces[12], "10,20 30x40"},
        {"own seatEmoji", s.own.chinesePlaces[12], "10,20 30x40"},
        {"winChanceBar", s.others.chinesePlaces[10], kOffScreen},
        {"own winChanceBarSeatText", s.own.chinesePlaces[11], kOffScreen},
        {"combination one", s.combinationBars[0], kOffScreen},
        {"own combination four text", s.ownCombinationBars[5], kOffScreen},
        {"avatar", s.others.avatar, "11,12 48x48"},
        {"own avatar", s.own.avatar, "11,12 48x48"},
        {"hiddenCards", s.others.hiddenCards, kDefault},
        {"own hiddenCards", s.own.hiddenCards, kDefault},
        {"shownCards", s.others.shownCards, kDefault},
        {"own shownCards from owncards", s.own.shownCards, "13,14 15x16"},
        {"own subChips", s.own.chipsAlt, box(s.own.chips)},
        {"anteChips", s.others.anteChips, kDefault},
        {"own dealerButton", s.own.dealerButton, box(x)},
        {"dealerButtonActive", s.others.dealerButtonActive, box(x)},
        {"own dealerButtonActive", s.own.dealerButtonActive, box(x)},
        {"own turnMark", s.own.turnMark, box(s.others.turnMark)},
        {"winnerPopup", s.others.winnerPopup, "1,2 3x4"},
        {"own winnerPopup without winner-popup", s.own.winnerPopup, "5,6 7x8"},
    };
    for (const Field& f : sparse)
        EXPECT_EQ(box(f.value), f.expected) << f.name;
    EXPECT_EQ(s.others.turnMark.x, 23);
    EXPECT_EQ(s.own.chips.x, 19);
    // "Right" is stored as 2 and, two lines on, "middle" as 1. With no chips-ante element the
    // ante's placement repeats that of the bet on both sides.
    EXPECT_EQ(s.others.betTextPlacement, 2);
    EXPECT_EQ(s.others.anteTextPlacement, 2);
    EXPECT_EQ(s.own.betTextPlacement, 1);
    EXPECT_EQ(s.own.anteTextPlacement, 1);
    // The skin has just the popup text numbered 2, and the list has one entry: the numbers in the
    // element names are not indexes, and gaps are closed.
    ASSERT_EQ(s.chatTextPositions.size(), 1u);
    EXPECT_EQ(s.chatTextPositions[0].x, 27);
    EXPECT_TRUE(s.chatImagePositions.empty());
    EXPECT_EQ(s.downCardAngle, -45);
    // A missing up-card angle becomes the fixed -90 and does not follow the down-card angle, which
    // is -45 here. The own up-card angle then follows the up-card angle.
    EXPECT_EQ(s.upCardAngle, -90);
    EXPECT_EQ(s.ownUpCardAngle, -90);
    // 0 is the value for a definition without a playerId.
    EXPECT_EQ(s.templateId, 0);
    // Not a Chinese table: its places keep a new record's values.
    EXPECT_EQ(box(s.places[6]), "0,0 0x0");
    // Compared separately because box() leaves the anchor out.
    EXPECT_EQ(s.places[6].hAnchor, CPosition::kAnchorCentre);
    EXPECT_EQ(box(s.clearButtons[0]), "0,0 0x0");
    EXPECT_EQ(box(s.others.grid), "0,0 0x0");

    const CSeatGraphicsData& r = t.data->seats[1];
    // In the combination arrays an even index is a bar and the odd one after it is that bar's
    // text. Bars two and four copy bar one when they have no element, but the texts do not copy
    // each other: the text of two is given, while those of one and four stay off screen. The
    // avatarbgimg overrides both avatars, and its missing width comes from the 48x48 minimum,
    // giving 48x30.
    const Field rich[] = {
        {"emptySeatImage", r.places[0], "101,102 10x10"},
        {"emptySeatImageAlt", r.places[1], "101,102 10x10"},
        {"own seatEmoji", r.own.chinesePlaces[12], box(r.others.chinesePlaces[12])},
        {"winChanceBarSeatText", r.others.chinesePlaces[11], kOffScreen},
        {"combination two", r.combinationBars[2], box(r.combinationBars[0])},
        {"combination four", r.combinationBars[4], box(r.combinationBars[0])},
        {"combination one text", r.combinationBars[1], kOffScreen},
        {"combination four text", r.combinationBars[5], kOffScreen},
        {"own combination two text", r.ownCombinationBars[3], box(r.combinationBars[3])},
        {"avatar replaced by avatarbgimg", r.others.avatar, "117,118 48x30"},
        {"own avatar replaced by avatarbgimg", r.own.avatar, "117,118 48x30"},
        {"emptySeatAvatarBg", r.places[4], "117,118 48x30"},
        {"own hiddenCards", r.own.hiddenCards, box(r.others.hiddenCards)},
        {"own dealerButton", r.own.dealerButton, box(r.others.dealerButton)},
        {"own dealerButtonActive", r.own.dealerButtonActive, box(r.others.dealerButtonActive)},
        {"own winnerPopup", r.own.winnerPopup, box(r.others.winnerPopup)},
    };
    for (const Field& f : rich)
        EXPECT_EQ(box(f.value), f.expected) << f.name;
    EXPECT_EQ(r.templateId, 7);
    EXPECT_EQ(r.others.chinesePlaces[12].x, 103);
    EXPECT_EQ(r.others.chinesePlaces[10].x, 105);
    EXPECT_EQ(r.own.chinesePlaces[10].x, 107);
    EXPECT_EQ(r.combinationBars[0].x, 109);
    EXPECT_EQ(r.combinationBars[3].x, 111);
    // The definition has both ownshowncards at 119 and owncards at 1; the more specific element
    // wins, although it is optional and the sparse seat does with owncards alone.
    EXPECT_EQ(r.own.shownCards.x, 119);
    EXPECT_EQ(r.others.hiddenCards.x, 121);
    EXPECT_EQ(r.own.chipsAlt.x, 125);
    // ownchips says "LEFT" and sub-ownchips says "right"; the result is the same 2 that "Right"
    // gives in the sparse seat.
    EXPECT_EQ(r.own.betTextPlacement, 2);
    EXPECT_EQ(r.own.anteTextPlacement, 2);
    // There is no chips element to take a placement from and chips-ante names none, so this is the
    // default of 1.
    EXPECT_EQ(r.others.anteTextPlacement, 1);
    EXPECT_EQ(r.others.anteChips.x, 127);
    EXPECT_EQ(r.others.dealerButtonActive.x, 131);
    EXPECT_EQ(r.others.winnerPopup.x, 133);
    ASSERT_EQ(r.chatImagePositions.size(), 2u);
    // Ordered by the number in the element name, not by place in the XML: image 1 at x 137 comes
    // before image 3 at x 135, though the skin lists 3 first.
    EXPECT_EQ(r.chatImagePositions[0].x, 137);
    EXPECT_EQ(r.chatImagePositions[1].x, 135);
    EXPECT_EQ(r.downCardAngle, 10);
    EXPECT_EQ(r.upCardAngle, 0);
    // An angle of 0 is a value like another and does not trigger the -90 fallback; the own angle
    // copies it.
    EXPECT_EQ(r.ownUpCardAngle, 0);
}

TEST_F(TableGraphicsTablesTest, ChineseTablesReadChineseDefinitionsAndTheirElements)
{
    const std::string definition = R"(<seat_chinese id="21" playerId="3">
  <pos x="5" y="5" w="9" h="9"/><cards-open-face x="1" y="2" w="3" h="4"/><grid x="11" y="12"/>
  <btn-clear-front x="13" y="14"/><btn-clear-back x="15" y="16"/>
  <chinese-hand-extra-points x="17" y="18"/><own-chinese-hand-extra-points x="19" y="20"/>
  <chinese-middle-hand-points x="21" y="22"/><own-chinese-back-hand-bonus-points x="23" y="24"/>
  <chinese-back-hand-points game="N" x="25" y="26"/><chinese-back-hand-points x="99" y="99"/>
  <down-card-angle>0</down-card-angle><own-up-card-angle>30</own-up-card-angle>
</seat_chinese>)";
    useChangedSkin([&](const std::string& text) {
        // A Chinese table needs both insertions: its layout comes from table_chinese and the
        // referenced id 21 from seat_chinese.
        return replaced(replaced(text, kTablesEnd,
                                 R"(<table_chinese seats="2" client-seat-id="21">)"
                                 R"(<chairs><img src="img/tablegraphics/chairs_2.png"/></chairs>)"
                                 R"(<seats><seat id="21"/></seats></table_chinese>)" +
                                     kTablesEnd),
                        kSeatsEnd, definition + kSeatsEnd);
    });
    Table t = table(2, 'N');
    loadTables(*t.data, 2);
    const CSeatGraphicsData& s = t.data->seats[0];
    // Index 0, because seat 21 is the single reference. The table has two records, of which one is
    // filled.
    EXPECT_EQ(t.data->clientSeatId, 0);
    EXPECT_EQ(s.templateId, 3);
    EXPECT_EQ(box(s), "5,5 9x9");
    EXPECT_EQ(box(s.places[6]), "1,2 3x4");
    // Stays as in a new record even on a Chinese table, unlike the open-face cards above, which
    // the plain seats leave at 0x0.
    EXPECT_EQ(box(s.places[7]), "0,0 0x0");
    EXPECT_EQ(s.others.grid.x, 11);
    EXPECT_EQ(box(s.own.grid), box(s.others.grid));
    EXPECT_EQ(box(s.others.chineseResults), kDefault);
    EXPECT_EQ(box(s.own.chineseResults), kDefault);
    EXPECT_EQ(s.clearButtons[0].x, 13);
    // The button without an element gets the default rectangle and keeps its index, so the back
    // button is still at 2. This differs from the chat popups, whose lists close up.
    EXPECT_EQ(box(s.clearButtons[1]), kDefault);
    EXPECT_EQ(s.clearButtons[2].x, 15);
    EXPECT_EQ(s.others.chineseExtraPoints.x, 17);
    EXPECT_EQ(s.own.chineseExtraPoints.x, 19);
    EXPECT_EQ(box(s.others.chinesePlaces[0]), kDefault);
    EXPECT_EQ(s.others.chinesePlaces[1].x, 21);
    // The own side falls back to the others' value, but not the other way round: further down,
    // place 5 has an own element at 23 while the others' side stays at the default.
    EXPECT_EQ(box(s.own.chinesePlaces[1]), box(s.others.chinesePlaces[1]));
    // The game's own element wins over the plain one.
    EXPECT_EQ(s.others.chinesePlaces[2].x, 25);
    EXPECT_EQ(s.own.chinesePlaces[5].x, 23);
    EXPECT_EQ(box(s.others.chinesePlaces[5]), kDefault);
    EXPECT_EQ(s.upCardAngle, -90);
    // Set by its own element, so it no longer follows the up-card angle, which is at its fallback
    // of -90.
    EXPECT_EQ(s.ownUpCardAngle, 30);
    EXPECT_TRUE(t.data->chairs.isNull() == false);
    EXPECT_EQ(t.data->chairs.point().x, 0);
}

TEST_F(TableGraphicsTablesTest, GameSpecificSeatDefinitionMatchesGameAndId)
{
    useChangedSkin([&](const std::string& text) {
        // The definitions for 'H' come after the plain ones and list id 6 before id 1, with
        // different rectangles. The results therefore show that the game takes precedence over
        // document order and that the id decides within the game.
        return replaced(text, kSeatsEnd,
                        R"(<seat game="H" id="6"><pos x="1" y="1" w="1" h="1"/><down-card-angle>1</down-card-angle></seat>)"
                        R"(<seat game="H" id="1"><pos x="2" y="2" w="2" h="2"/><down-card-angle>2</down-card-angle></seat>)" +
                            kSeatsEnd);
    });
    Table holdem = table(2);
    loadTables(*holdem.data, 2);
    EXPECT_EQ(box(holdem.data->seats[0]), "2,2 2x2");
    EXPECT_EQ(box(holdem.data->seats[1]), "1,1 1x1");
    // The fallback is the same in a game's own definition: the skin's plain definition of seat 6
    // has -80, and nothing of it is mixed in.
    EXPECT_EQ(holdem.data->seats[1].upCardAngle, -90);

    // Another game takes the plain definitions.
    Table omaha = table(2, 'O');
    loadTables(*omaha.data, 2);
    EXPECT_EQ(box(omaha.data->seats[0]), "340,420 120x60");

    // A game's definitions lacking the id: no fallback to the plain one.
    useChangedSkin([&](const std::string& text) {
        // One definition for 'H' is enough to turn the search to that game's list. The layout's
        // first reference is id 1, which that list lacks, so the load fails there although a plain
        // definition 1 exists.
        return replaced(text, kSeatsEnd,
                        R"(<seat game="H" id="6"><down-card-angle>1</down-card-angle></seat>)" + kSeatsEnd);
    });
    Table missing = table(2);
    const std::string error = tablesError(*missing.data, 2);
    EXPECT_EQ(error.rfind(notFound("/table/tablegraphics/seats/seat[game=\"H\"][id=1]"), 0), 0u) << error;
}

}  // namespace

}  // namespace zad_table_graphics_tables_test
