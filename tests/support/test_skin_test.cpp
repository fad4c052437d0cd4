/*
 * Checks the test skin at three levels: the functions that parse a manifest and draw its pictures,
 * the generator run as a separate program, and the built tree with the copies made of it. Expected
 * pixels are mostly worked out by hand from small manifests, while the real manifest is checked
 * through its own sample points and a second rendering. The shared tree is only read; whatever a
 * case writes goes to a QTemporaryDir or a TestSkinCopy.
 */
#include "tests/support/test_skin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "skingen/skin_image_manifest.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_test_skin_test
{

using namespace Poker::skingen;

namespace
{

void ensureGuiApp()
{
    zad::test::application();
}

// Binary mode keeps the bytes as they are, so texts can be compared exactly. A file that cannot be
// opened gives an empty text.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends with "/", so callers append relative paths directly.
QString content()
{
    return QString::fromStdString(zad::test::testSkinContentPath());
}

class TestSkin : public testing::Test
{
protected:
    // Runs once, before the first case of the suite: QFontDatabase, which one of the cases uses,
    // needs a QGuiApplication.
    static void SetUpTestSuite() { ensureGuiApp(); }
};

// Every picture of the manifest is in the tree at its exact size, with each band or cell in its own
// colour, and it is byte for byte what the generator makes of the manifest again.
TEST_F(TestSkin, EveryPictureOfTheManifestHasItsSizeAndColours)
{
    const auto specs = parseManifest(readText(zad::test::testSkinManifestPath()));
    // Guards the loop below, which would pass without checking anything if the manifest came out
    // empty.
    ASSERT_GT(specs.size(), 40u);
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    writeImages(specs, again.path());
    for (const ImageSpec& spec : specs)
    {
        SCOPED_TRACE(spec.path);
        const QString path = content() + QString::fromStdString(spec.path);
        // A reader is used instead of loading the QImage directly because it can say why a picture
        // failed to decode.
        QImageReader reader(path, "png");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), spec.width);
        EXPECT_EQ(image.height(), spec.height);
        // The sample points tie the picture to its spec. The byte comparison below cannot do that
        // alone: a drawing mistake made the same way both times would still compare equal.
        for (const SamplePoint& point : samplePoints(spec))
            EXPECT_EQ(image.pixel(point.x, point.y), point.colour) << "at " << point.x << "," << point.y;
        // The tree's file has already decoded as a picture, so it is not empty, and a picture
        // missing from the second folder shows up as a difference.
        EXPECT_EQ(readBytes(path), readBytes(again.path() + "/" + QString::fromStdString(spec.path)));
    }
}

// Six-digit colours come out opaque, and eight digits put the alpha first. The strip's 6 rows hold
// 3 bands of 2. The matrix has 2 x 2 cells filled row by row: pixel (5, 3) lies in column 2 of row
// 1, index 1 * 3 + 2 = 5, the sixth colour. The gradient reaches its end colours exactly on rows 0
// and 4; on row 2 blue is 255 * 2 / 4 = 127.5, cut to 0x7f.
TEST_F(TestSkin, PicturesTellRowsCellsAndGradientEndsApart)
{
    const auto specs = parseManifest("s.png 4 6 strip #010203 #040506 #070809\n"
                                     "m.png 6 4 matrix 3x2 #000001 #000002 #000003 #000004 #000005 #000006\n"
                                     "g.png 3 5 gradient #FF000000 #FF0000FF\n"
                                     "a.png 2 2 solid #80FF0000\n");
    ASSERT_EQ(specs.size(), 4u);
    const QImage strip = renderImage(specs[0]);
    EXPECT_EQ(strip.pixel(0, 0), 0xff010203u);
    EXPECT_EQ(strip.pixel(3, 1), 0xff010203u);
    EXPECT_EQ(strip.pixel(0, 2), 0xff040506u);
    EXPECT_EQ(strip.pixel(3, 5), 0xff070809u);
    const QImage matrix = renderImage(specs[1]);
    EXPECT_EQ(matrix.pixel(1, 1), 0xff000001u);
    EXPECT_EQ(matrix.pixel(2, 1), 0xff000002u);
    EXPECT_EQ(matrix.pixel(5, 3), 0xff000006u);
    EXPECT_EQ(matrix.pixel(0, 2), 0xff000004u);
    const QImage gradient = renderImage(specs[2]);
    EXPECT_EQ(gradient.pixel(0, 0), 0xff000000u);
    EXPECT_EQ(gradient.pixel(2, 2), 0xff00007fu);
    EXPECT_EQ(gradient.pixel(1, 4), 0xff0000ffu);
    const QImage translucent = renderImage(specs[3]);
    EXPECT_TRUE(translucent.hasAlphaChannel());
    EXPECT_EQ(translucent.pixel(1, 1), 0x80ff0000u);
}

TEST_F(TestSkin, DropDownBandsCarryTheirArrow)
{
    // Bands of 16 rows: the arrow is 4 rows high from row 6, 8 pixels wide at its top, centred
    // on x = 32 - 8 = 24.
    const auto specs = parseManifest("d.png 32 32 dropdown #FFFFFF #100000 #001000\n");
    ASSERT_EQ(specs.size(), 1u);
    // The first colour is the arrow's, so three colours make two bands of 32 / 2 = 16 rows.
    EXPECT_EQ(specs[0].rows, 2);
    const QImage image = renderImage(specs[0]);
    struct Probe
    {
        int x;
        int y;
        QRgb colour;
    };
    // The arrow loses a pixel on each side per row: x 20 to 27 on row 6, 23 to 24 on row 9. The
    // probes take both ends of these rows and the pixels just outside, then the rows right above
    // and below (5 and 10). The second band repeats the arrow 16 rows down, so its top is on row
    // 22.
    for (const Probe& p : {Probe{2, 8, 0xff100000u}, Probe{20, 6, 0xffffffffu}, Probe{27, 6, 0xffffffffu},
                           Probe{19, 6, 0xff100000u}, Probe{28, 6, 0xff100000u}, Probe{23, 9, 0xffffffffu},
                           Probe{24, 9, 0xffffffffu}, Probe{22, 9, 0xff100000u}, Probe{24, 10, 0xff100000u},
                           Probe{24, 5, 0xff100000u}, Probe{20, 22, 0xffffffffu}, Probe{2, 24, 0xff001000u}})
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The sample points must hold for this kind too, since the check of the whole manifest relies
    // on them.
    for (const SamplePoint& point : samplePoints(specs[0]))
        EXPECT_EQ(image.pixel(point.x, point.y), point.colour) << point.x << "," << point.y;
}

TEST_F(TestSkin, ManifestErrorsNameTheirLine)
{
    struct Case
    {
        const char* line;
        // Only a part of the message, looked for anywhere in it.
        const char* reason;
    };
    // Several cases sit right at a rule's edge. 8193 is one past the largest size, while
    // 99999999999 does not fit a 32-bit int and is reported as a bad number, not as too large. A
    // dropdown 40 x 6 with two bands leaves 3 rows a band, under the minimum of 4; one of 30 x 20
    // with a single band would need a width of 40.
    const Case cases[] = {
        {"a.png 0 10 solid #FF0000", "width must be positive"},
        {"a.png 10 -3 solid #FF0000", "height must be positive"},
        {"a.png 10 1x solid #FF0000", "bad height"},
        {"a.png 8193 10 solid #FF0000", "larger than 8192 x 8192"},
        {"a.png 10 99999999999 solid #FF0000", "bad height"},
        {"a.png 10 10 checker #FF0000", "unknown kind 'checker'"},
        {"a.png 10 10 solid #FF000", "bad colour '#FF000'"},
        {"a.png 10 10 solid #GG0000", "bad colour"},
        {"a.png 10 10 solid #FF0000 #00FF00", "needs 1 colours, found 2"},
        {"a.png 10 10 gradient #FF0000", "needs 2 colours, found 1"},
        {"a.png 10 10 strip #FF0000 #00FF00 #0000FF", "height 10 does not divide into 3 rows"},
        {"a.png 10 10 matrix 3x2 #000001 #000002 #000003 #000004 #000005 #000006",
         "width 10 does not divide"},
        {"a.png 10 10 matrix 2 #000001 #000002", "not <columns>x<rows>"},
        {"a.png 10 10 solid", "expected <path>"},
        {"a.png 40 20 dropdown #FFFFFF", "an arrow colour and at least one band colour"},
        {"a.png 30 20 dropdown #FFFFFF #000000", "twice its height"},
        {"a.png 40 6 dropdown #FFFFFF #000000 #000001", "height of 4 or more"},
        {"../a.png 10 10 solid #FF0000", "step"},
        {"img/../../a.png 10 10 solid #FF0000", "step"},
        {"/tmp/a.png 10 10 solid #FF0000", "must be relative"},
        {"img//a.png 10 10 solid #FF0000", "step"},
        {"img\\a.png 10 10 solid #FF0000", "holds a character"},
        {"a.bmp 10 10 solid #FF0000", "must end with '.png'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Comments and blank lines count: the bad line is the fourth.
        const std::string text = std::string("# pictures\n\nok.png 2 2 solid #000000\n") + c.line + "\n";
        try
        {
            parseManifest(text);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure of the case.
            ADD_FAILURE() << "accepted";
        }
        catch (const EManifestError& error)
        {
            EXPECT_EQ(error.line(), 4);
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix.
            EXPECT_EQ(what.rfind("line 4: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    try
    {
        parseManifest("a.png 1 1 solid #000000\nb.png 1 1 solid #000000\na.png 2 2 solid #000000\n");
        ADD_FAILURE() << "accepted a path made twice";
    }
    catch (const EManifestError& error)
    {
        EXPECT_EQ(error.line(), 3);
    }
}

TEST_F(TestSkin, TheGeneratorFailsOnABadManifestAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The block closes the file, which puts its content on disk before the generator reads it.
        QFile manifest(dir.path() + "/bad.manifest");
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        // The first picture is valid on purpose: a generator that wrote while it read would leave
        // first.png behind. That the output folder does not exist afterwards shows the whole
        // manifest is checked before anything is written.
        manifest.write("first.png 4 4 solid #FF0000\n# note\nsecond.png 4 4 stripes #FF0000\n");
    }
    // A failure says what the generator did: how it ended and what it wrote on its error output.
    // The generator runs with this program's own sanitizer and leak settings, as the build runs it:
    // a leak on the refusing path aborts it (the suite's settings) or reports on its error output.
    QProcess run;
    run.start(ZAD_SKINGEN_PROGRAM, {dir.path() + "/bad.manifest", dir.path() + "/out"});
    // Also fails when the program could not be started, and errorString() then says why.
    ASSERT_TRUE(run.waitForFinished(60000)) << run.errorString().toStdString();
    const QByteArray errors = run.readAllStandardError();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(run.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("line 3: unknown kind 'stripes'")) << errors.toStdString();
    // Sanitizer reports carry the tool's name, such as AddressSanitizer, so one word finds them.
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_FALSE(QDir(dir.path() + "/out").exists());

    {
        QFile manifest(dir.path() + "/good.manifest");
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write("img/first.png 4 2 strip #FF0000 #00FF00\n");
    }
    // A QProcess can be started again once its last run has finished. The output folder still does
    // not exist, so this run also shows that the generator makes it, together with "img".
    run.start(ZAD_SKINGEN_PROGRAM, {dir.path() + "/good.manifest", dir.path() + "/out"});
    ASSERT_TRUE(run.waitForFinished(60000)) << run.errorString().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QImage image(dir.path() + "/out/img/first.png");
    EXPECT_EQ(image.size(), QSize(4, 2));
    // Two colours on 2 rows give one row each, so row 1 has the second colour.
    EXPECT_EQ(image.pixel(0, 1), 0xff00ff00u);
}

TEST_F(TestSkin, TheTreeHoldsTheTextFilesFontsAndTheFalsePicture)
{
    const QString base = content() + "skins/client/base/";
    for (const char* file : {"res.xml", "description.xml", "strings.txt", "logo.png", "preview.png"})
        EXPECT_TRUE(QFile::exists(base + file)) << file;
    EXPECT_TRUE(QImage(base + "img/not_an_image.png").isNull());
    EXPECT_TRUE(QFile::exists(content() + "strings.txt"));
    for (const char* font : {"TestSans.ttf", "TestSans-Bold.ttf", "TestMono.ttf"})
    {
        // Returns -1 when the font cannot be loaded. A loaded one is registered for the whole
        // application, so it is taken out again before later cases could find it.
        const int id = QFontDatabase::addApplicationFont(content() + "fonts/" + font);
        EXPECT_GE(id, 0) << font;
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
}

// Two programs (here two threads) change their own copies at the same time; neither sees the
// other's change, and the build tree's skin stays as it was.
TEST_F(TestSkin, CopiesChangedAtTheSameTimeStayApart)
{
    namespace fs = std::filesystem;
    const std::string original = readText(zad::test::testSkinContentPath() + "skins/client/base/strings.txt");
    std::string roots[2];
    // Starts as true so that a thread which never gets as far as its check fails the test.
    bool seenOther[2] = {true, true};
    std::string ownText[2];
    // Each thread writes only the elements at its own index, and the main thread reads them after
    // both joins, so no lock is needed.
    auto work = [&](int me) {
        // Lives as long as this call: the folder goes when the thread's work ends, so what it
        // holds has to be read in here. The checks after the joins expect both folders to be gone.
        zad::test::TestSkinCopy copy;
        roots[me] = copy.contentPath();
        const std::string strings = copy.contentPath() + "skins/client/base/strings.txt";
        for (int round = 0; round < 50; ++round)
        {
            // The temporary stream closes at the end of the statement, so the text is in the file
            // before the next step.
            std::ofstream(strings, std::ios::trunc) << "writer:=" << me << "\n";
            std::ofstream(copy.contentPath() + "mine-" + std::to_string(me)) << "x";
        }
        // Gives the other thread time to write its own file, so that a shared folder would show in
        // the check below.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ownText[me] = readText(strings);
        seenOther[me] = fs::exists(copy.contentPath() + "mine-" + std::to_string(1 - me));
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    EXPECT_NE(roots[0], roots[1]);
    EXPECT_EQ(ownText[0], "writer:=0\n");
    EXPECT_EQ(ownText[1], "writer:=1\n");
    EXPECT_FALSE(seenOther[0]);
    EXPECT_FALSE(seenOther[1]);
    EXPECT_FALSE(fs::exists(roots[0]));
    EXPECT_FALSE(fs::exists(roots[1]));
    EXPECT_EQ(readText(zad::test::testSkinContentPath() + "skins/client/base/strings.txt"), original);
}

// One element of a copy's description goes or changes; the rest and the shared tree stay.
TEST_F(TestSkin, AnEditChangesOneElementOfTheCopyAndAMissingOneIsAnError)
{
    const std::string file = "skins/client/base/res.xml";
    const std::string original = readText(zad::test::testSkinContentPath() + file);
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, file, "/mainlobby/stakes_tabs/medium");
    zad::test::setSkinAttribute(copy, file, "/mainlobby/chkusefilter", "visible", "false");
    const std::string edited = readText(copy.contentPath() + file);
    // The whole file is searched, so this holds only while no other element of res.xml has a name
    // starting with "medium".
    EXPECT_EQ(edited.find("<medium"), std::string::npos);
    EXPECT_NE(edited.find("<high"), std::string::npos);
    EXPECT_NE(edited.find("<low"), std::string::npos);
    // Matches only if "visible" is the first attribute in the saved element.
    EXPECT_NE(edited.find("<chkusefilter visible=\"false\""), std::string::npos);
    EXPECT_NE(edited.find("<about>"), std::string::npos);
    EXPECT_EQ(readText(zad::test::testSkinContentPath() + file), original);

    // The first call above removed the element, and with no second one of that name the path now
    // leads nowhere. "/" names the root, which cannot be edited, and a file that does not exist
    // fails at loading.
    EXPECT_THROW(zad::test::dropSkinNode(copy, file, "/mainlobby/stakes_tabs/medium"), std::runtime_error);
    EXPECT_THROW(zad::test::setSkinAttribute(copy, file, "/", "a", "b"), std::runtime_error);
    EXPECT_THROW(zad::test::dropSkinNode(copy, "skins/client/base/none.xml", "/mainlobby"), std::runtime_error);
}

}  // namespace

}  // namespace zad_test_skin_test
