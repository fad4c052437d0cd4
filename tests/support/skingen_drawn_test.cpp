// The drawn kinds of the skin picture generator: panels, button strips, chips, felt, card sheets and
// backs, their sample points, their errors and the same bytes twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "skingen/skin_image_manifest.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skingen_drawn_test
{

using namespace Poker::skingen;

namespace
{

class SkingenDrawn : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
};

const std::string kFontLine = std::string("font sans ") + ZAD_DEJAVU_SANS + "\n";

// One picture of every drawn kind, in colours that tell every part apart.
const std::string kManifest = kFontLine +
                              "panel.png 60 30 panel 8 2 #FF102030 #FF405060 #FF708090\n"
                              "buttons.png 80 96 buttons 6 #FF000000 #FF2A6F4E #FF1D4F37 #FF35896A #FF555555\n"
                              "chips/5.png 40 40 chip sans 5 #FFFFFFFF #FFC0392B #FFFFFFFF\n"
                              "chips/100.png 32 32 chip sans 100 #FF111111 #FF202020 #FFF1C40F\n"
                              "felt.png 64 48 felt 7 #FF1E6B45 #FF0B2E1D\n"
                              "cards.png 560 224 cards sans #FFFAFAFA #FFD0312D #FF1A1A1A\n"
                              "back.png 40 56 back #FFF0F0F0 #FF1F4E79 #FF2E86C1\n"
                              "chips.png 60 20 chips #FFFFFFFF #FFC0392B #FF2471A3 #FF1E8449\n"
                              "turned.png 160 784 cardcolumns sans #FFFAFAFA #FFD0312D #FF1A1A1A\n"
                              "dials.png 30 60 dials #FFF2AC42 #FFDA5144\n"
                              "signs.png 16 48 dials sans !=#FFF2A93B x=#00000000 ?=#FF56718F\n"
                              "deck.png 24 32 deck #FFF0F0F0 #FF1F4E79 #FF2E86C1\n";

TEST_F(SkingenDrawn, EveryDrawnPictureShowsItsColoursAtItsSamplePoints)
{
    const auto specs = parseManifest(kManifest);
    ASSERT_EQ(specs.size(), 12u);
    for (const ImageSpec& spec : specs)
    {
        SCOPED_TRACE(spec.path);
        const QImage image = renderImage(spec);
        ASSERT_EQ(image.size(), QSize(spec.width, spec.height));
        const auto points = samplePoints(spec);
        EXPECT_GE(points.size(), 2u);
        for (const SamplePoint& point : points)
            EXPECT_TRUE(matches(point, image.pixel(point.x, point.y)))
                << "at " << point.x << "," << point.y << ": " << std::hex << image.pixel(point.x, point.y)
                << " for " << point.colour;
    }
}

TEST_F(SkingenDrawn, CardsButtonsAndChipsReadAsThePlayerSeesThem)
{
    const auto specs = parseManifest(kManifest);
    // Card sheet: 40 x 56 cells; hearts and diamonds red in the middle pip, clubs and spades black,
    // the face white at the right edge, the corner outside the rounded card left clear.
    const QImage cards = renderImage(specs[5]);
    struct Cell
    {
        int column;
        int row;
        QRgb ink;
    };
    for (const Cell& c : {Cell{0, 0, 0xff1a1a1au}, Cell{12, 1, 0xffd0312du}, Cell{9, 2, 0xffd0312du},
                          Cell{5, 3, 0xff1a1a1au}, Cell{13, 2, 0xffd0312du}, Cell{13, 3, 0xff1a1a1au}})
    {
        EXPECT_EQ(cards.pixel(c.column * 40 + 20, c.row * 56 + 28), c.ink) << c.column << "," << c.row;
        EXPECT_EQ(cards.pixel(c.column * 40 + 37, c.row * 56 + 28), 0xfffafafau);
        EXPECT_EQ(qAlpha(cards.pixel(c.column * 40, c.row * 56)), 0);
        // The rank is drawn at the top left in the suit's colour.
        bool inked = false;
        for (int y = 4; y < 15 && !inked; ++y)
            for (int x = 4; x < 16 && !inked; ++x)
                inked = matches({0, 0, c.ink, 48}, cards.pixel(c.column * 40 + x, c.row * 56 + y));
        EXPECT_TRUE(inked) << c.column << "," << c.row;
    }
    // Four distinct button rows.
    const QImage buttons = renderImage(specs[1]);
    QList<QRgb> rows;
    for (int row = 0; row < 4; ++row)
        rows.append(buttons.pixel(40, row * 24 + 12));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.count(rows[i]), 1) << i;
    // Chips: the value is written in the text colour in the middle.
    for (const std::size_t index : {std::size_t(2), std::size_t(3)})
    {
        const QImage chip = renderImage(specs[index]);
        int text = 0;
        for (int y = 0; y < chip.height(); ++y)
            for (int x = 0; x < chip.width(); ++x)
                text += matches({0, 0, specs[index].colours[2], 64}, chip.pixel(x, y)) &&
                        qAbs(y - chip.height() / 2) < chip.height() / 6;
        EXPECT_GT(text, 5) << specs[index].path;
    }
}

TEST_F(SkingenDrawn, TheSameManifestGivesTheSameBytes)
{
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    writeImages(parseManifest(kManifest), first.path());
    writeImages(parseManifest(kManifest), second.path());
    for (const ImageSpec& spec : parseManifest(kManifest))
    {
        QFile a(first.path() + "/" + QString::fromStdString(spec.path));
        QFile b(second.path() + "/" + QString::fromStdString(spec.path));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << spec.path;
        EXPECT_EQ(a.readAll(), b.readAll()) << spec.path;
    }
}

// The card picker's sheet: every face of the card sheet, with suits as columns and ranks as rows.
TEST_F(SkingenDrawn, TheTurnedCardSheetShowsEachFaceInItsSuitsColumn)
{
    const auto specs = parseManifest(kManifest);
    const QImage cards = renderImage(specs[5]);
    const QImage turned = renderImage(specs[8]);
    ASSERT_EQ(turned.size(), QSize(160, 784));
    for (const auto& [rank, suit] : {std::pair{0, 0}, std::pair{12, 1}, std::pair{9, 2}, std::pair{5, 3}, std::pair{13, 2}})
        EXPECT_EQ(cards.copy(rank * 40, suit * 56, 40, 56), turned.copy(suit * 40, rank * 56, 40, 56))
            << rank << "," << suit;
}

TEST_F(SkingenDrawn, BadLinesNameTheirLine)
{
    struct Case
    {
        std::string line;
        const char* reason;
    };
    const Case cases[] = {
        {"c.png 100 100 cards sans #FFFFFF #FF0000 #000000", "14 x 4 cells"},
        {"c.png 140 40 cards sans #FFFFFF #FF0000 #000000", "16 x 20 pixels"},
        {"c.png 560 224 cards serif #FFFFFF #FF0000 #000000", "unknown font 'serif'"},
        {"c.png 160 100 cardcolumns sans #FFFFFF #FF0000 #000000", "4 x 14 cells"},
        {"c.png 40 40 chip sans \xe6\xbc\xa2 #FFFFFF #FF0000 #000000", "lacks the glyph U+6F22"},
        {"c.png 40 40 chip sans 1234567 #FFFFFF #FF0000 #000000", "longer than 6"},
        {"c.png 8 8 chip sans 5 #FFFFFF #FF0000 #000000", "16 pixels or more"},
        {"c.png 40 40 chip sans 5 #FFFFFF #FF0000", "takes <font> <value>"},
        {"p.png 10 10 panel 2 5 #FFFFFF #FF0000 #000000", "no inside"},
        {"p.png 10 10 panel x 1 #FFFFFF #FF0000 #000000", "bad radius"},
        {"b.png 40 30 buttons 2 #FFFFFF #000001 #000002 #000003 #000004", "4 rows"},
        {"f.png 8 8 felt 1 #FFFFFF #000000", "16 pixels or more"},
        {"k.png 8 8 back #FFFFFF #000000 #000001", "12 pixels or more"},
        {"k.png 20 30 plaid #FFFFFF", "unknown kind 'plaid'"},
        {"k.png 51 20 chips #FFFFFF #000001 #000002", "one per body colour"},
        {"k.png 40 20 chips sans #FFFFFF 1=#000001 5#000002", "<value>=<body colour>"},
        {"k.png 40 20 chips sans #FFFFFF 1=#000001 1234567=#000002", "<value>=<body colour>"},
        {"k.png 40 20 chips sans #FFFFFF 1=#000001 =#000002", "<value>=<body colour>"},
        {"k.png 40 20 chips sans #FFFFFF 1=#000001 5=#00000Z", "bad colour"},
        {"k.png 30 10 chips sans #FFFFFF 1=#000001 5=#000002", "16 x 16 pixels"},
        {"k.png 40 20 chips serif #FFFFFF 1=#000001 5=#000002", "unknown font 'serif'"},
        {"k.png 40 20 chips sans #FFFFFF 1=#000001 \xe6\xbc\xa2=#000002", "lacks the glyph"},
        {"k.png 40 20 chips sans #FFFFFF", "<value>=<body colour>"},
        {"k.png 0 30 back #FFFFFF #000000 #000001", "width must be positive"},
        {"d.png 30 61 dials #FFFFFF #000001", "bands of 8 x 8 pixels"},
        {"d.png 6 12 dials #FFFFFF #000001", "bands of 8 x 8 pixels"},
        {"d.png 16 32 dials sans !!=#FFFFFF ?=#000001", "a sign of one character"},
        {"d.png 16 32 dials sans #FFFFFF", "not <sign>=<colour>"},
        {"d.png 16 32 dials sans", "takes <font> <sign>=<colour>"},
        {"d.png 16 32 dials sans ?", "not <sign>=<colour>"},
        {"d.png 16 32 dials sans \xe6\xbc\xa2=#FFFFFF", "lacks the glyph"},
        {"d.png 15 30 deck #FFFFFF #000000 #000001", "16 pixels or more"},
        {"d.png 20 30 deck #FFFFFF #000000", "takes <rim colour>"},
        {"g.png 20 30 glyph sans 12 #00000000 #FFFFFF", "not one character"},
        {"g.png 3 30 glyph sans 1 #00000000 #FFFFFF", "4 pixels or more"},
        {"g.png 20 30 glyph sans \xe6\xbc\xa2 #00000000 #FFFFFF", "lacks the glyph"},
        {"g.png 20 30 glyph sans 1 #00000000", "takes <font> <character>"},
        {"font mono /nonexistent/Mono.ttf", "font file '/nonexistent/Mono.ttf' not found"},
        {"font mono", "expected font <name> <font file>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        try
        {
            parseManifest(kFontLine + "# pictures\n" + c.line + "\n");
            ADD_FAILURE() << "accepted";
        }
        catch (const EManifestError& error)
        {
            EXPECT_EQ(error.line(), 3);
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

// The characters of a picture font: the ink inside, the background (see-through here) at the
// corners, and every character of one size on the same baseline, whatever its outline.
TEST_F(SkingenDrawn, PictureFontGlyphsShareOneBaseline)
{
    const auto specs = parseManifest(kFontLine + "one.png 20 30 glyph sans 1 #00000000 #FFF2A93B\n"
                                                 "zero.png 20 30 glyph sans 0 #00000000 #FFF2A93B\n"
                                                 "comma.png 20 30 glyph sans , #FF202730 #FFF2A93B\n");
    ASSERT_EQ(specs.size(), 3u);
    int baseline[3] = {-1, -1, -1};
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        SCOPED_TRACE(specs[i].path);
        const QImage glyph = renderImage(specs[i]);
        for (const SamplePoint& point : samplePoints(specs[i]))
            EXPECT_TRUE(matches(point, glyph.pixel(point.x, point.y)));
        int inked = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                if (matches({0, 0, 0xFFF2A93Bu, 24}, glyph.pixel(x, y)))
                {
                    ++inked;
                    baseline[i] = std::max(baseline[i], y);
                }
        EXPECT_GT(inked, i == 2 ? 4 : 20);
    }
    // The comma reaches below the baseline; the digits end on it.
    EXPECT_EQ(baseline[0], baseline[1]);
    EXPECT_GT(baseline[2], baseline[0]);
}

// A chip row with values, as the table's chip sheet is drawn: each cell shows its own body colour
// at its sample point and its value in an ink that reads on that body (dark on the white chip,
// light on the black one), in the middle band of the disc.
TEST_F(SkingenDrawn, AChipRowWritesEachValueInAnInkThatReadsOnItsChip)
{
    const auto specs = parseManifest(kFontLine + "row.png 96 32 chips sans #FFE8EDF2 1=#FFF4F4F4 2.5M=#FF16191D "
                                                 "100=#FFD23F35\n");
    ASSERT_EQ(specs.size(), 1u);
    const ImageSpec& row = specs[0];
    EXPECT_EQ(row.values, (std::vector<std::string>{"1", "2.5M", "100"}));
    ASSERT_EQ(row.colours.size(), 4u);
    EXPECT_EQ(row.colours[2], 0xff16191du);
    const QImage image = renderImage(row);
    const auto points = samplePoints(row);
    ASSERT_EQ(points.size(), 6u) << "an edge mark and a body point a chip";
    for (std::size_t cell = 0; cell < 3; ++cell)
    {
        SCOPED_TRACE(row.values[cell]);
        const SamplePoint& body = points[cell * 2 + 1];
        EXPECT_EQ(body.colour, row.colours[cell + 1]);
        EXPECT_GE(body.x, static_cast<int>(cell) * 32);
        EXPECT_LT(body.x, static_cast<int>(cell + 1) * 32);
        EXPECT_TRUE(matches(body, image.pixel(body.x, body.y))) << std::hex << image.pixel(body.x, body.y);
        // The value's ink differs from the body by a third of the scale or more, and is darker on a
        // light chip, lighter on a dark one.
        const QRgb chip = row.colours[cell + 1];
        const int chipLevel = qGray(chip);
        int inked = 0;
        for (int y = 12; y < 21; ++y)
            for (int x = static_cast<int>(cell) * 32 + 8; x < static_cast<int>(cell) * 32 + 24; ++x)
                inked += std::abs(qGray(image.pixel(x, y)) - chipLevel) > 85 ? 1 : 0;
        EXPECT_GT(inked, 4) << "no value written";
    }
    // The same row without values leaves the middle of each chip in its body colour.
    const auto plain = parseManifest("row.png 96 32 chips #FFE8EDF2 #FFF4F4F4 #FF16191D #FFD23F35\n");
    const QImage bare = renderImage(plain[0]);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(bare.pixel(cell * 32 + 16, 16), plain[0].colours[static_cast<std::size_t>(cell) + 1]) << cell;
}

// A message box's icons: each disc carries its sign in an ink that reads on it, and a clear band
// (the box without an icon) stays empty rather than showing a plain disc or square.
TEST_F(SkingenDrawn, SignedDialsCarryTheirSignsAndAClearBandStaysEmpty)
{
    const auto specs = parseManifest(kFontLine + "icons.png 16 48 dials sans x=#00000000 !=#FFF2A93B \xc3\x97=#FFD94A3D\n");
    ASSERT_EQ(specs.size(), 1u);
    EXPECT_EQ(specs[0].values, (std::vector<std::string>{"x", "!", "\xc3\x97"}));
    const QImage image = renderImage(specs[0]);
    for (int band = 0; band < 3; ++band)
    {
        SCOPED_TRACE(band);
        const QRgb disc = specs[0].colours[static_cast<std::size_t>(band)];
        int inked = 0;
        int shown = 0;
        for (int y = band * 16 + 4; y < band * 16 + 12; ++y)
            for (int x = 4; x < 12; ++x)
            {
                shown += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
                inked += std::abs(qGray(image.pixel(x, y)) - qGray(disc)) > 85 ? 1 : 0;
            }
        if (band == 0)
            EXPECT_EQ(shown, 0) << "the clear band drew something";
        else
            EXPECT_GT(inked, 3) << "no sign on the disc";
    }
}

// A font that is not there fails the run with its line, and nothing is written.
TEST_F(SkingenDrawn, TheGeneratorRefusesAMissingFontAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile manifest(dir.path() + "/skin.manifest");
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write("a.png 4 4 solid #FF0000\nfont sans fonts/Missing.ttf\nc.png 40 40 chip sans 5 #FFFFFF #FF0000 #000000\n");
    }
    // Under this program's own sanitizer and leak settings, as the build runs it.
    QProcess run;
    run.start(ZAD_SKINGEN_PROGRAM, {dir.path() + "/skin.manifest", dir.path() + "/out"});
    ASSERT_TRUE(run.waitForFinished(60000));
    // A leak on the refusing path aborts it (the suite's settings) or reports on its error output.
    const QByteArray errors = run.readAllStandardError();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(run.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("line 2: font file 'fonts/Missing.ttf' not found")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"skin.manifest"});

    // A relative font file is read beside the manifest.
    ASSERT_TRUE(QDir(dir.path()).mkdir("fonts"));
    ASSERT_TRUE(QFile::copy(ZAD_DEJAVU_SANS, dir.path() + "/fonts/Missing.ttf"));
    run.start(ZAD_SKINGEN_PROGRAM, {dir.path() + "/skin.manifest", dir.path() + "/out"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(dir.path() + "/out/c.png").size(), QSize(40, 40));
}

}  // namespace

}  // namespace zad_skingen_drawn_test
