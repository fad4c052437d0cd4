// The common readers of a table skin's graphics description, on small skins written by each
// test: game-specific names, positions with screen margins, text placement, time-bar kinds and
// bars, balloon places, and the loader's own error with and without the skin's text.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "base/exception.h"
#include "config/core/value_text_converters.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "scl/graphics_text.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"
#include "table/graphics/time_bar.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_reader_test
{

namespace
{

using Poker::gui::CBalloonPositions;
using Poker::gui::CRoundedTimeBar;
using Poker::gui::CSeatTemplateVariant;
using Poker::gui::CTableGraphicsReader;
using Poker::gui::CTableSkinsManager;
using Poker::gui::TimeBarType;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

// The result is an owned copy that ends at the first NUL of the text; gtest can compare it with a
// literal and print it when a check fails.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str());
}

// A table skin of one description (and optionally strings) in a folder of its own.
class Skin
{
public:
    // The folder and the manager exist before the body runs. The body then has a fixed order:
    // application, files, load, because `loadSkin` is given the folder and has to find `res.xml`
    // already in it.
    explicit Skin(const std::string& tablegraphics, const char* strings = nullptr)
        : manager("SelectedTableSkin", "res.xml", nullptr)
    {
        tablegraphicstest::ensureApplication();
        // The wrapping elements are what `T` points at: its path "/table/tablegraphics" starts
        // below the root `skin` element, so a test's `<cards/>` is found at `T + "/cards"`.
        write("res.xml", "<skin><table><tablegraphics>" + tablegraphics + "</tablegraphics></table></skin>");
        // Null writes no text file at all, which is how a test gets a skin whose error text cannot
        // be looked up.
        if (strings != nullptr)
            write("strings.txt", strings);
        manager.loadSkin(CStringUtf8(dir.path().toUtf8().constData()));
    }

    // The reader works on this skin's own manager, so margins set on the manager afterwards show
    // up in a reader made earlier. The skin has to outlive every reader taken from it.
    CTableGraphicsReader reader(std::int32_t gameType = 'H')
    {
        return CTableGraphicsReader(manager, gameType);
    }
    std::string descriptionPath() const { return str(manager.descriptionFilePath()); }

    // Declared before the manager, so it is destroyed after it: the folder stays on disk for the
    // manager's whole life.
    QTemporaryDir dir;
    CTableSkinsManager manager;

private:
    // A void function because gtest's ASSERT macros return from the function they stand in, which
    // a constructor does not allow. A failed open therefore ends only this call, and the
    // constructor goes on to load the skin. The file is closed, and so flushed, on return, before
    // that load.
    void write(const char* name, const std::string& content)
    {
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }
};

const CStringUtf8 T("/table/tablegraphics");

// Pictures and fonts need the GUI application.
class TableGraphicsReader : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. Each `Skin` asks for the application again,
    // so the call has to bear being repeated.
    static void SetUpTestSuite() { tablegraphicstest::ensureApplication(); }
};

// The returned name is an element step, with a predicate when a game matches, ready to be appended
// to the base path. The order of preference is the quoted letter, then the decimal code, then the
// bare name.
TEST_F(TableGraphicsReader, GameElementNamePicksTheLetterThenTheCodeThenThePlainName)
{
    struct Case
    {
        const char* description;
        std::int32_t game;
        const char* expected;
    };
    // 'H' is 72 and 'O' is 79, so the first row matches both ways and the letter wins. The bare
    // name is the answer even when no element without a game exists, as in the fourth row. The "]"
    // and backslash rows check that characters with a meaning in paths or escapes are taken
    // literally inside the quotes.
    const Case cases[] = {
        {R"(<cards game="H"/><cards game="72"/><cards/>)", 'H', R"(cards[game="H"])"},
        {R"(<cards game="72"/><cards game="O"/><cards/>)", 'H', "cards[game=72]"},
        {R"(<cards game="O"/><cards/>)", 'H', "cards"},
        {R"(<cards game="O"/>)", 'H', "cards"},
        {R"(<cards game="79"/>)", 'O', "cards[game=79]"},
        {R"(<cards game="]"/>)", ']', R"(cards[game="]"])"},
        {R"(<cards game="\"/>)", '\\', R"(cards[game="\"])"},
        {R"(<cards game="72"/>)", ']', "cards"},
    };
    for (const Case& c : cases)
    {
        Skin skin(c.description);
        EXPECT_EQ(str(skin.reader(c.game).gameElementName(T, "cards")), c.expected) << c.description;
    }
    // A base path that is no path at all is answered, not thrown.
    Skin skin("<cards/>");
    // The open bracket makes the path unparsable; the lookup then counts as no match and yields
    // the bare name.
    EXPECT_EQ(str(skin.reader('H').gameElementName("/table[", "cards")), "cards");
}

TEST_F(TableGraphicsReader, PositionsAreShiftedByTheLeftAndTopMargins)
{
    Skin skin(R"(<widow><pos x="100" y="50" w="10" h="10"/></widow><plain/>)");
    CTableGraphicsReader reader = skin.reader();
    CPosition position;
    ASSERT_TRUE(reader.loadScaledPosition(T + "/widow", position));
    EXPECT_EQ(position.x, 100);
    EXPECT_EQ(position.y, 50);

    // The same reader is used on: margins are looked up at each read, not when the reader is made.
    // Left 10 and top 5 turn 100, 50 into 110, 55.
    skin.manager.getResLoader().setSafeAreaInsets(10, 5, 0, 0);
    // The result is worked out from the skin's numbers again, not added to what `position` held,
    // so repeated reads do not drift.
    ASSERT_TRUE(reader.loadScaledPosition(T + "/widow", position));
    EXPECT_EQ(position.x, 110);
    EXPECT_EQ(position.y, 55);

    // No position child: the default box, unshifted.
    EXPECT_FALSE(reader.loadScaledPosition(T + "/plain", position));
    // The margins are still set here, so 0 and not 10 shows that the default box is left
    // unshifted. A false return still overwrites the caller's position, which held 110, 55 before.
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.width, 100);
    EXPECT_EQ(position.height, 20);
    // An element without a place is answered with false, while an element that is not there at all
    // is an error. Callers with optional elements have to allow for the second case.
    EXPECT_THROW(reader.loadScaledPosition(T + "/missing", position), zad::base::xml::EElementNotFound);

    // The margins are cleared once, and the form laid out again once.
    int relayouts = 0;
    // The first call finds margins of 10 and 5, clears them and runs the callback. The second
    // finds nothing to clear and leaves the callback alone, so a form is not laid out needlessly.
    reader.restoreLoaderScaling([&] { ++relayouts; });
    reader.restoreLoaderScaling([&] { ++relayouts; });
    EXPECT_EQ(relayouts, 1);
    EXPECT_FALSE(skin.manager.getResLoader().insets().any());
}

TEST_F(TableGraphicsReader, TextPlacementTakesRightAndLeftInAnyCase)
{
    Skin skin(R"(<seat>
        <chips x="1" y="2" text-placement="Right"/>
        <ownchips x="1" y="2" text-placement="LEFT"/>
        <sub-ownchips x="1" y="2" text-placement="center"/>
        <nopos text-placement="left"/>
    </seat>)");
    CTableGraphicsReader reader = skin.reader();
    const CStringUtf8 seat = T + "/seat";
    struct Case
    {
        const char* name;
        bool read;
        std::int32_t placement;
    };
    // The placement codes are 0 for left, 1 for centre and 2 for right. The absent element gives
    // false and leaves the caller's value standing, so the caller must set a default first.
    for (const Case& c : {Case{"chips", true, 2}, Case{"ownchips", true, 0}, Case{"sub-ownchips", true, 1},
                          Case{"absent", false, 1}})
    {
        CPosition position;
        // Set anew for each case, since a failed read keeps whatever is in it and would otherwise
        // show the previous case's code.
        std::int32_t placement = 1;
        EXPECT_EQ(reader.loadPositionWithPlacement(seat, c.name, position, placement), c.read) << c.name;
        EXPECT_EQ(placement, c.placement) << c.name;
    }
}

TEST_F(TableGraphicsReader, TimeBarTypesAreExactAndOthersFailWithTheSkinText)
{
    // In the text, %1 takes the path of the description file and %2 the reason. The newline ends
    // the entry in the file and is not part of the message expected below.
    Skin skin(R"(<bar type="bar" top-on-seat="false"/><round type="round"/><capital type="Round"/>
                 <untyped top-on-seat="false"/>)",
              "table-graphics-loader.error:=Skin %1 is broken: %2\n");
    CTableGraphicsReader reader = skin.reader();
    CSeatTemplateVariant view;
    // An absent element is no error: it means a plain bar drawn on top of the seat.
    EXPECT_EQ(reader.readTimeBarType(T + "/absent", view), TimeBarType::bar);
    EXPECT_TRUE(view.timeBarTopOnSeat);
    EXPECT_EQ(reader.readTimeBarType(T + "/round", view), TimeBarType::round);
    EXPECT_TRUE(view.timeBarTopOnSeat);
    // The view is shared by these three calls, and only this element carries `top-on-seat`. It
    // comes last because the two checks before it expect the flag still to be true.
    EXPECT_EQ(reader.readTimeBarType(T + "/bar", view), TimeBarType::bar);
    EXPECT_FALSE(view.timeBarTopOnSeat);

    try
    {
        // "Round" differs from the accepted "round" only in its capital. Types are compared
        // exactly, unlike the text placement, which takes any case.
        reader.readTimeBarType(T + "/capital", view);
        ADD_FAILURE() << "no error";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Skin " + skin.descriptionPath() + " is broken: Unknown time bar type: 'Round'");
    }
    // The element says `top-on-seat="false"` but has no type. The flag staying true shows that the
    // type is read first and that a failure leaves the view as it was.
    CSeatTemplateVariant untouched;
    EXPECT_THROW(reader.readTimeBarType(T + "/untyped", untouched), zad::base::xml::EAttributeNotFound);
    EXPECT_TRUE(untouched.timeBarTopOnSeat);
}

TEST_F(TableGraphicsReader, TheErrorIsTheKeyItselfWithoutAText)
{
    // With no text file the lookup hands back the key. The key has no places for arguments, so
    // neither the path nor the reason given below appears in the message.
    Skin skin("<x/>");
    try
    {
        skin.reader().raiseTableGraphicsError("Error reading 'table_bg' node");
        ADD_FAILURE() << "no error";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_EQ(std::string(e.what()), "table-graphics-loader.error");
    }
}

// A ten-seat drawing data whose even positions use template 1 and odd ones template 2.
struct Data
{
    // `data` keeps a pointer to `helper`, so the helper is made first and, being declared first,
    // is destroyed last.
    Data() : helper(info(), 0, nullptr, false, false)
    {
        data = std::make_unique<Poker::gui::CTableGraphicsDataBase>(&helper, false);
        // Seats 0, 2, 4, 6 and 8 get template 1, the others template 2. Tests that ask for
        // template 1 look at seats 0 and 2 for a change and at seat 1 for none.
        for (std::size_t i = 0; i < data->seats.size(); ++i) data->seats[i].templateId = i % 2 == 0 ? 1 : 2;
    }
    // Static because it is called in the initialiser list, before the object has any member to
    // work with. The ten seats asked for here set the size of `data->seats`.
    static Poker::CTableInfoPermanent info()
    {
        Poker::CTableInfoPermanent i;
        i.m_gameType = 'H';
        i.m_seats = 10;
        return i;
    }
    Poker::gui::CGameDataHelper helper;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> data;
};

TEST_F(TableGraphicsReader, RoundBarsSweepTheirRangeAndWarnInTheLastSixth)
{
    Skin skin(
        R"(<zero range="0" angleStart="90" angleProgress="6"/><wide range="400" angleStart="0" angleProgress="0"/>
                 <noprogress range="180" angleStart="0"/><nan range="nan" angleStart="0" angleProgress="0"/>
                 <inf range="90" angleStart="inf" angleProgress="0"/><straight/>)");
    CTableGraphicsReader reader = skin.reader();
    Data d;
    ASSERT_EQ(d.data->seats.size(), 10u);

    reader.makeTimeBars(*d.data, 1, T + "/zero", TimeBarType::round, false);
    // The cast gives null both for a missing bar and for one of another kind, so the single check
    // below covers both.
    auto* zero = dynamic_cast<CRoundedTimeBar*>(d.data->seats[0].others.timeBar.get());
    ASSERT_NE(zero, nullptr);
    // A range of 0 stands for the full circle, not for an empty arc.
    EXPECT_EQ(zero->range, 360.0);
    EXPECT_EQ(zero->angleStart, 90.0);
    EXPECT_EQ(zero->angleProgress, 6.0);
    EXPECT_EQ(zero->warningDivisor, 6);
    // A disconnected player's bar is an object of its own, so changing one bar does not touch the
    // other.
    ASSERT_NE(d.data->seats[0].others.disconnectedTimeBar, nullptr);
    EXPECT_NE(d.data->seats[0].others.disconnectedTimeBar, d.data->seats[0].others.timeBar);
    // Only the template's seats, only the asked view.
    EXPECT_EQ(d.data->seats[1].others.timeBar, nullptr);
    EXPECT_EQ(d.data->seats[0].own.timeBar, nullptr);

    // The last argument picks the view: true fills `own`, false fills `others`.
    reader.makeTimeBars(*d.data, 1, T + "/wide", TimeBarType::round, true);
    auto* wide = dynamic_cast<CRoundedTimeBar*>(d.data->seats[2].own.timeBar.get());
    ASSERT_NE(wide, nullptr);
    // 400 comes out as 360, not as the 40 degrees left over after a full turn.
    EXPECT_EQ(wide->range, 360.0);

    // A second call replaces the bars; a bad number changes no seat.
    const auto before = d.data->seats[0].others.timeBar;
    reader.makeTimeBars(*d.data, 1, T + "/straight", TimeBarType::bar, false);
    ASSERT_NE(d.data->seats[0].others.timeBar, nullptr);
    // `before` shares ownership of the old bar and so keeps it alive. The new bar cannot be given
    // the same address, which makes comparing the pointers reliable.
    EXPECT_NE(d.data->seats[0].others.timeBar, before);
    EXPECT_EQ(dynamic_cast<CRoundedTimeBar*>(d.data->seats[0].others.timeBar.get()), nullptr);
    const auto straight = d.data->seats[0].others.timeBar;
    // One element lacks `angleProgress`, the others hold "nan" and "inf", which parse as numbers
    // in some converters but are no usable angle. All three raise the conversion error, and the
    // seat keeping its bar shows that every number is read before any seat is written.
    for (const char* bad : {"/noprogress", "/nan", "/inf"})
    {
        EXPECT_THROW(reader.makeTimeBars(*d.data, 1, T + bad, TimeBarType::round, false),
                     zad::base::EConversionException)
            << bad;
        EXPECT_EQ(d.data->seats[0].others.timeBar, straight) << bad;
    }
}

TEST_F(TableGraphicsReader, ImageStripsAreOneCellForABarAndTwoRowsForARound)
{
    Skin skin(R"(<bar><img w="30" h="8" color="#30C030"/></bar><none/>)");
    CTableGraphicsReader reader = skin.reader();
    Poker::scl::CImageList bar;
    reader.loadImageStrip(TimeBarType::bar, bar, T + "/bar", "img");
    ASSERT_TRUE(bar.isValid());
    // The picture is 8 pixels high. As a plain bar it is one cell of the full height; as a round
    // bar it is cut into two rows, so each cell is 8 / 2 = 4 high.
    EXPECT_EQ(bar.at(0, 0).height(), 8);
    Poker::scl::CImageList round;
    reader.loadImageStrip(TimeBarType::round, round, T + "/bar", "img");
    ASSERT_TRUE(round.isValid());
    EXPECT_EQ(round.at(0, 1).height(), 4);
    // The list passed in is the round one, already filled. Its second row still being there
    // afterwards shows that a missing picture leaves the list as it was instead of emptying it.
    reader.loadImageStrip(TimeBarType::bar, round, T + "/none", "img");
    EXPECT_EQ(round.at(0, 1).height(), 4);
}

TEST_F(TableGraphicsReader, BalloonsGoByActionKeyWithKeyZeroForTheRest)
{
    Skin skin(R"(
        <player id="1">
            <infoballoons>
                <balloon type="pa.fold" x="10" y="1"/>
                <balloon type="pa.call" x="30" y="3"/>
                <balloon x="5" y="5"/>
                <balloon type="pa.no-such-action" x="7" y="7"/>
            </infoballoons>
        </player>
        <player id="2"><infoballoon x="40" y="4"/></player>
        <player id="3"/>
        <player id="4"/>)");
    // The program fills the action converter at start.
    initValueTextConverters();
    CTableGraphicsReader reader = skin.reader();
    // Margins are set on purpose: a shifted balloon would read 20 instead of 10 in the checks
    // below.
    skin.manager.getResLoader().setSafeAreaInsets(10, 5, 0, 0);
    CPosition scratch;
    CBalloonPositions map;
    reader.loadBalloonPositions(T + "/player[id=1]", false, "", "infoballoons", "infoballoon", scratch, map);
    // Four elements give three entries. Fold has key 1 and call key 3, while the untyped balloon
    // and the one with an unknown action both fall to key 0, where the later one wins.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(1).x, 10);
    EXPECT_EQ(map.at(3).x, 30);
    // The unknown action replaced the untyped balloon; balloons are never shifted.
    EXPECT_EQ(map.at(0).x, 7);

    // Without a list of its own, a template with a parent takes the parent's list.
    reader.loadBalloonPositions(T + "/player[id=3]", true, T + "/player[id=1]", "infoballoons", "infoballoon",
                                scratch, map);
    EXPECT_EQ(map.size(), 3u);
    // The single element under key 0, from the parent.
    reader.loadBalloonPositions(T + "/player[id=4]", true, T + "/player[id=2]", "infoballoons", "infoballoon",
                                scratch, map);
    // The map held three entries before this call, so one entry shows that a load starts from an
    // empty map and does not merge.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(0).x, 40);
    // Neither: nothing.
    reader.loadBalloonPositions(T + "/player[id=4]", false, "", "infoballoons", "infoballoon", scratch, map);
    // With the parent flag off and no balloon element of its own, the template still has the
    // previous entry removed from the map.
    EXPECT_TRUE(map.empty());
}

TEST_F(TableGraphicsReader, TextsAndImagesWithPointAreShiftedOnlyWhenFullyRead)
{
    Skin skin(R"(
        <font face="Arial" size="10"/>
        <caption capitalize="true"><pos x="100" y="50" w="40" h="10" align="center"/></caption>
        <nopos capitalize="true"/>
        <logo><img w="20" h="10" color="#ff0000"/><pos x="100" y="50"/></logo>
        <logo-nopos><img w="20" h="10" color="#ff0000"/></logo-nopos>)");
    CTableGraphicsReader reader = skin.reader();
    skin.manager.getResLoader().setSafeAreaInsets(10, 5, 0, 0);

    Poker::scl::CGraphicsText text;
    ASSERT_TRUE(reader.loadScaledText(T + "/caption", "Hi", text));
    // For centred text x is the middle of the box: 100 + 40 / 2 = 120, and the left margin of 10
    // makes 130. Vertically only the top margin is added, 50 + 5.
    EXPECT_EQ(text.currentPosition.x, 130);
    EXPECT_EQ(text.currentPosition.y, 55);
    EXPECT_EQ(str(text.text()), "HI");

    Poker::scl::CGraphicsText unset;
    // This call takes an absent element quietly, and the text's place reads -1. `loadScaledText`
    // below throws for the same path, so the two are not interchangeable for optional texts.
    reader.loadGraphicsTextElement(T, "absent", unset);
    EXPECT_EQ(unset.currentPosition.x, -1);
    EXPECT_EQ(unset.currentPosition.width, -1);
    EXPECT_THROW(reader.loadScaledText(T + "/absent", "", text), zad::base::xml::EElementNotFound);

    Poker::scl::CImageWithPoint logo;
    ASSERT_TRUE(reader.loadScaledImageWithPoint(T + "/logo", logo));
    EXPECT_EQ(logo.point().x, 110);
    EXPECT_EQ(logo.point().y, 55);
    Poker::scl::CImageWithPoint noPoint;
    // False here means that the point is missing, not that nothing was read: the picture is loaded
    // all the same. The point stays at 0 rather than 10, since no margin is added to a place the
    // skin did not give.
    EXPECT_FALSE(reader.loadScaledImageWithPoint(T + "/logo-nopos", noPoint));
    EXPECT_FALSE(noPoint.isNull());
    EXPECT_EQ(noPoint.point().x, 0);
}

}  // namespace

namespace
{

// Writes a flat picture of w × h cells (each cell its own colour) at the path below the skin.
void writePicture(const QString& path, std::int32_t columns, std::int32_t rows, QRgb base)
{
    // `QImage::save` does not create folders, so the path has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(columns * 10, rows * 10, QImage::Format_ARGB32);
    // Cell (column c, row r) is 10 × 10 pixels of base + r * 16 + c: with base 0xff102000, column
    // 0 of row 1 is 0xff102010. The colours differ only while there are at most 16 columns, and
    // the sum must not run out of the lowest byte.
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < columns; ++c)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    image.setPixel(c * 10 + x, r * 10 + y, base + static_cast<QRgb>(r * 16 + c));
    // PNG is lossless, so the tests can compare the colours exactly after reading them back.
    ASSERT_TRUE(image.save(path, "PNG"));
}

QRgb centre(const Poker::scl::CImage& image)
{
    const QImage pixels = image.pixmap().toImage();
    // 0 is fully transparent, while the pictures written here are opaque, so a null image cannot
    // be mistaken for one of their cells.
    return pixels.isNull() ? 0u : pixels.pixel(pixels.width() / 2, pixels.height() / 2);
}

TEST_F(TableGraphicsReader, CardMatricesComeFromTheFaceSkinAndTheBackCellFromTheBackSkin)
{
    Skin skin(R"(<cards><rpath src="img/"/>
        <small cols="3" rows="2"><img src="faces.png"/><card_back_img src="back.png"/></small>
        <plain cols="3" rows="2"><img src="faces.png"/></plain>
        <rooted cols="3" rows="2"><img src="/faces.png"/></rooted>
        <nocols rows="2"><img src="faces.png"/></nocols>
        <minicard src="back.png"/>
    </cards>)");
    const QString root = skin.dir.path();
    writePicture(root + "/cards/face/big/img/faces.png", 3, 2, 0xff102000u);
    writePicture(root + "/cards/back/red/img/back.png", 1, 1, 0xffa00000u);
    CTableGraphicsReader reader = skin.reader();
    const CStringUtf8 cards = T + "/cards";

    // The path is built from the card folder, the face skin's name, the description's `rpath` and
    // the picture's own `src`.
    EXPECT_EQ(str(reader.cardFaceImagePath(cards, "cards", "big", "small")), "cards/face/big/img/faces.png");
    // A leading slash in `src` leaves out the `rpath` "img/", but the path stays inside the face
    // skin's folder.
    EXPECT_EQ(str(reader.cardFaceImagePath(cards, "cards", "big", "rooted")), "cards/face/big/faces.png");
    EXPECT_THROW(reader.cardFaceImagePath(cards, "cards", "big", "absent"), zad::base::xml::EElementNotFound);

    Poker::scl::CImageList list;
    ASSERT_TRUE(reader.loadCardImageMatrix(cards, "cards", "big", "red", list, "small"));
    ASSERT_EQ(list.columns(), 3);
    ASSERT_EQ(list.rows(), 2);
    // `at` takes the column first: column 0 of row 1 is the base plus 16.
    EXPECT_EQ(centre(list.at(0, 1)), 0xff102010u);
    // The last column of the top row is the back cell. This element names a back picture, so the
    // cell is overwritten from the "red" back skin.
    EXPECT_EQ(centre(list.at(2, 0)), 0xffa00000u);
    ASSERT_TRUE(reader.loadCardImageMatrix(cards, "cards", "big", "red", list, "plain"));
    // Without a `card_back_img` the cell keeps the face picture's own colour, the base plus 2. The
    // list is refilled by each load, so the red cell of the previous one is gone.
    EXPECT_EQ(centre(list.at(2, 0)), 0xff102002u);
    // A missing column count or a missing element gives false here, where `cardFaceImagePath`
    // throws for the absent element.
    EXPECT_FALSE(reader.loadCardImageMatrix(cards, "cards", "big", "red", list, "nocols"));
    EXPECT_FALSE(reader.loadCardImageMatrix(cards, "cards", "big", "red", list, "absent"));

    Data d;
    // The card set of this fresh data is empty, so the red picture can come only from the skin's
    // `minicard` element.
    reader.loadCardBackImage(*d.data, cards, "cards", "red");
    EXPECT_EQ(centre(d.data->cardBack), 0xffa00000u);
}

TEST_F(TableGraphicsReader, CardBackFallsBackToTheCardSetsBackCell)
{
    Skin skin(R"(<cards/><typed><card type="S"/></typed>)");
    CTableGraphicsReader reader = skin.reader();
    Data d;
    reader.loadCardBackImage(*d.data, T + "/cards", "cards", "red");
    EXPECT_TRUE(d.data->cardBack.isNull());
    // The 30 × 20 picture is cut into 3 × 2 cells, so a width of 10 below means that one cell was
    // taken and not the whole picture. The first call, made while the set was empty, left the back
    // null without an error.
    d.data->cardSet.load(Poker::scl::CImage(30, 20, 0xff0000ffu), 3, 2);
    reader.loadCardBackImage(*d.data, T + "/cards", "cards", "red");
    EXPECT_EQ(d.data->cardBack.width(), 10);
    // A card element without "src" is an error of the skin.
    EXPECT_THROW(reader.loadCardBackImage(*d.data, T + "/typed", "cards", "red"),
                 zad::base::xml::EAttributeNotFound);
}

}  // namespace

namespace
{

TEST_F(TableGraphicsReader, AvatarPlacesTakeTheDefaultSizeWhereTheSkinGivesNone)
{
    Skin skin(
        R"(<seat><avatar x="100" y="40" align="center"/><ownavatar x="5" y="6" w="30" h="32"/></seat>)");
    CTableGraphicsReader reader = skin.reader();
    skin.manager.getResLoader().setSafeAreaInsets(10, 5, 0, 0);
    CPosition scratch;
    Poker::gui::CSeatPlaceVariant view;
    reader.loadAvatarPosition(T + "/seat", "avatar", 48, 50, scratch, view);
    // Only the margin is added, 100 + 10, although the avatar is centred: no half of the default
    // width of 48 goes into x, unlike the caption's place with its own width.
    EXPECT_EQ(view.avatar.x, 110);
    EXPECT_EQ(view.avatar.y, 45);
    EXPECT_EQ(view.avatar.width, 48);
    EXPECT_EQ(view.avatar.height, 50);
    // The skin gives both sizes here, so the defaults of 48 and 50 are not used.
    reader.loadAvatarPosition(T + "/seat", "ownavatar", 48, 50, scratch, view);
    EXPECT_EQ(view.avatar.width, 30);
    EXPECT_EQ(view.avatar.height, 32);
    // No place: the view keeps what it had.
    reader.loadAvatarPosition(T + "/seat", "absent", 48, 50, scratch, view);
    EXPECT_EQ(view.avatar.width, 30);
}

}  // namespace

namespace
{

TEST_F(TableGraphicsReader, BarPicturesTakeTheirFontInBothViewsAndPointBlocksReadEachPart)
{
    Skin skin(R"(<bars><one w="30" h="6" color="#00ff00"/><one-text><font face="Arial" size="13"/></one-text>
                 <nofont w="30" h="6" color="#00ff00"/></bars>
                 <points><hand><img w="12" h="8" color="#0000ff"/><font size="9"/><pos x="4" y="5"/></hand>
                 <bonus><pos x="7" y="8"/></bonus></points>)");
    CTableGraphicsReader reader = skin.reader();
    Poker::scl::CImage image;
    Poker::scl::CFontDescription normal;
    Poker::scl::CFontDescription own;
    // The font is read from a separate element next to the picture, and one reading fills both the
    // normal and the own font.
    reader.loadBarImageAndFont(T + "/bars", image, "one", "one-text", normal, own);
    EXPECT_EQ(image.width(), 30);
    EXPECT_EQ(normal.family(), own.family());
    EXPECT_EQ(str(normal.family()), "Arial");
    // No font element: the fonts stay.
    Poker::scl::CFontDescription untouched;
    untouched.setFamily("Kept");
    reader.loadBarImageAndFont(T + "/bars", image, "nofont", "nofont-text", untouched, untouched);
    EXPECT_EQ(str(untouched.family()), "Kept");

    Poker::scl::CImage block;
    Poker::scl::CFontDescription font;
    CPosition position;
    // Margins are set so that the place of a point block can be seen to ignore them: a shifted x
    // would be 14.
    skin.manager.getResLoader().setSafeAreaInsets(10, 5, 0, 0);
    reader.loadHandPointsInfo(T + "/points", "hand", block, font, position);
    EXPECT_EQ(block.width(), 12);
    EXPECT_EQ(position.x, 4);  // not shifted
    EXPECT_EQ(position.y, 5);
    Poker::scl::CImage none;
    // Picture and font are optional parts of a block, and a block with nothing but a place is read
    // without an error. Only a block that is missing altogether throws, as the last check shows.
    reader.loadHandPointsInfo(T + "/points", "bonus", none, font, position);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(position.x, 7);
    EXPECT_THROW(reader.loadHandPointsInfo(T + "/points", "extra", none, font, position),
                 zad::base::xml::EElementNotFound);
}

}  // namespace

}  // namespace zad_table_graphics_reader_test
