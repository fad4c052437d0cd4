// The default skin the build puts beside the client: its tree, its text files and its pictures as
// the manifest draws them.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QMultiMap>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "skingen/skin_image_manifest.h"
#include "table/graphics/chip_stack.h"

using namespace Poker::skingen;

namespace
{

const QString kContent = QStringLiteral(ZAD_CLIENT_CONTENT "/");

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's own sources (no tests, benchmarks, fuzzers or build trees), each as its path
// from the project's folder and its text, in the order the folder lists them.
std::vector<std::pair<QString, QString>> programSources()
{
    std::vector<std::pair<QString, QString>> sources;
    const QString root = QStringLiteral(ZAD_SOURCE_DIR "/");
    for (QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (relative.startsWith("build") || relative.startsWith("tests/") || relative.startsWith("bench/") ||
            relative.startsWith("fuzz/") || relative.startsWith("."))
            continue;
        sources.emplace_back(relative, QString::fromUtf8(readBytes(path)));
    }
    return sources;
}

std::vector<ImageSpec> manifest()
{
    return parseManifest(readBytes(ZAD_DEFAULT_SKIN_MANIFEST).toStdString());
}

// An element of the skin's XML, read whole: its name, attributes and children in order.
struct XmlNode
{
    QString name;
    QXmlStreamAttributes attributes;
    std::vector<std::unique_ptr<XmlNode>> children;

    const XmlNode* child(const QString& wanted) const
    {
        for (const auto& c : children)
        {
            if (c->name == wanted)
                return c.get();
        }
        return nullptr;
    }
    int number(const QString& element, const QString& attribute) const
    {
        const XmlNode* c = child(element);
        return c != nullptr ? c->attributes.value(attribute).toInt() : 0;
    }
};

std::unique_ptr<XmlNode> readXml(const QString& path)
{
    auto root = std::make_unique<XmlNode>();
    std::vector<XmlNode*> open{root.get()};
    QXmlStreamReader reader(readBytes(path));
    while (!reader.atEnd())
    {
        reader.readNext();
        if (reader.isStartElement())
        {
            auto node = std::make_unique<XmlNode>();
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
            XmlNode* added = node.get();
            open.back()->children.push_back(std::move(node));
            open.push_back(added);
        }
        else if (reader.isEndElement() && open.size() > 1)
        {
            open.pop_back();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root;
}

// The contrast ratio of two colours as the web's accessibility rules measure it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c)
    {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

const XmlNode& clientSkin()
{
    static const std::unique_ptr<XmlNode> skin = readXml(kContent + "skins/client/base/res.xml");
    return *skin;
}

const XmlNode& tournamentLobbyPanel()
{
    static const XmlNode empty;
    const XmlNode* res = clientSkin().child("skin");
    const XmlNode* dialog = res != nullptr ? res->child("tournamentlobbydialog") : nullptr;
    const XmlNode* panel = dialog != nullptr ? dialog->child("lobby-panel") : nullptr;
    EXPECT_NE(panel, nullptr);
    return panel != nullptr ? *panel : empty;
}

class DefaultSkin : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "zad_default_skin_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QGuiApplication(argc, argv);
    }
};

TEST_F(DefaultSkin, EveryCategoryHasItsBaseSkin)
{
    for (const char* category : {"client", "client_background", "table", "table_background", "felt", "cards",
                                 "card_back"})
    {
        const QString base = kContent + "skins/" + category + "/base/";
        for (const char* file : {"description.xml", "res.xml", "strings.txt"})
            EXPECT_TRUE(QFile::exists(base + file)) << category << "/" << file;
        for (const char* picture : {"logo.png", "preview.png"})
            EXPECT_FALSE(QImage(base + picture).isNull()) << category << "/" << picture;
        EXPECT_FALSE(QImage(kContent + "skins/" + category + "/logo.png").isNull()) << category;
    }
    for (const char* file : {"Loader.ini", "strings.txt", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf",
                             "fonts/DejaVuSansMono.ttf"})
        EXPECT_TRUE(QFile::exists(kContent + file)) << file;
}

// Every XML file of the tree is well formed: a skin that does not parse shows no window at all.
TEST_F(DefaultSkin, EveryXmlFileParses)
{
    int files = 0;
    QDirIterator it(kContent, {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        QXmlStreamReader reader(readBytes(path));
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << path.toStdString() << ": line " << reader.lineNumber() << ": "
                                        << reader.errorString().toStdString();
        ++files;
    }
    EXPECT_GE(files, 14);
}

// The table skin lays out every seat count the room deals, each over its own chairs picture.
TEST_F(DefaultSkin, TheTableSkinHasALayoutForTwoToTenSeats)
{
    const QString res = QString::fromUtf8(readBytes(kContent + "skins/table/base/res.xml"));
    for (int seats = 2; seats <= 10; ++seats)
    {
        const QRegularExpression layout(QStringLiteral("<table seats=\"%1\"[^>]*>\\s*<chairs><pos[^>]*/><img src=\"([^\"]+)\"")
                                            .arg(seats));
        const QRegularExpressionMatch match = layout.match(res);
        ASSERT_TRUE(match.hasMatch()) << seats;
        EXPECT_FALSE(QImage(kContent + "skins/table/base/" + match.captured(1)).isNull()) << seats;
    }
}

// Every picture is in the tree at its size with its colours at the sample points: card suits in
// red and black, chips by value, four distinct rows on the login button. The generator made it,
// and makes the same bytes again. Making the pictures again is long work under the sanitizers:
// each test of this set takes every kPictureParts-th picture of the manifest, so that CTest's
// parts share it out.
constexpr std::size_t kPictureParts = 8;

class DefaultSkinPictures : public DefaultSkin, public testing::WithParamInterface<std::size_t>
{
};

TEST_P(DefaultSkinPictures, EveryPictureOfTheManifestHasItsSizeColoursAndBytes)
{
    const auto all = manifest();
    ASSERT_GT(all.size(), 100u);
    std::vector<ImageSpec> specs;
    for (std::size_t i = GetParam(); i < all.size(); i += kPictureParts)
        specs.push_back(all[i]);
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    writeImages(specs, again.path());
    for (const ImageSpec& spec : specs)
    {
        SCOPED_TRACE(spec.path);
        const QString path = kContent + QString::fromStdString(spec.path);
        QImageReader reader(path, "png");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), spec.width);
        EXPECT_EQ(image.height(), spec.height);
        for (const SamplePoint& point : samplePoints(spec))
            EXPECT_TRUE(matches(point, image.pixel(point.x, point.y)))
                << "at " << point.x << "," << point.y << std::hex << ": " << image.pixel(point.x, point.y);
        EXPECT_EQ(readBytes(path), readBytes(again.path() + "/" + QString::fromStdString(spec.path)));
    }
}

INSTANTIATE_TEST_SUITE_P(Part, DefaultSkinPictures, testing::Range<std::size_t>(0, kPictureParts));

// The manifest draws each kind of picture the skin needs.
TEST_F(DefaultSkin, TheManifestDrawsEveryKindOfPicture)
{
    std::set<ImageKind> kinds;
    for (const ImageSpec& spec : manifest())
        kinds.insert(spec.kind);
    for (const ImageKind kind : {ImageKind::Cards, ImageKind::Back, ImageKind::Felt, ImageKind::ChipRow,
                                 ImageKind::Buttons, ImageKind::Panel, ImageKind::Chip})
        EXPECT_EQ(kinds.count(kind), 1u) << static_cast<int>(kind);
}

// The main menu's separator rows draw the picture stretched over the whole cell: a picture that
// is all line would fill the row with it.
TEST_F(DefaultSkin, TheMenuSeparatorIsALineAcrossItsRow)
{
    const QImage separator(kContent + "skins/client/base/img/menu/separator.png");
    ASSERT_FALSE(separator.isNull());
    int drawnRows = 0;
    for (int y = 0; y < separator.height(); ++y)
    {
        bool drawn = false;
        for (int x = 0; x < separator.width() && !drawn; ++x)
            drawn = qAlpha(separator.pixel(x, y)) != 0;
        drawnRows += drawn ? 1 : 0;
    }
    EXPECT_GE(drawnRows, 1);
    EXPECT_LE(drawnRows * 10, separator.height()) << drawnRows << " of " << separator.height() << " rows drawn";
}

TEST_F(DefaultSkin, CardsAreRedAndBlackByTheirSuitAndButtonRowsDiffer)
{
    for (const ImageSpec& spec : manifest())
    {
        if (spec.kind == ImageKind::Cards)
        {
            SCOPED_TRACE(spec.path);
            const QImage sheet(kContent + QString::fromStdString(spec.path));
            const int cw = spec.width / kCardSheetColumns;
            const int ch = spec.height / kCardSheetRows;
            // Rows clubs, diamonds, hearts, spades: the middle pip of the ace (a thumbnail's lies
            // under its rank).
            const QRgb expected[] = {spec.colours[2], spec.colours[1], spec.colours[1], spec.colours[2]};
            const int pipY = cw < kCardThumbnailWidth ? ch * 3 / 4 : ch / 2;
            for (int row = 0; row < kCardSheetRows; ++row)
                EXPECT_EQ(sheet.pixel(12 * cw + cw / 2, row * ch + pipY), expected[row]) << row;
            EXPECT_GT(qRed(spec.colours[1]), 3 * qGreen(spec.colours[1]));
            EXPECT_LT(qRed(spec.colours[2]) + qGreen(spec.colours[2]) + qBlue(spec.colours[2]), 120);
        }
        if (spec.kind == ImageKind::Buttons)
        {
            const QImage strip(kContent + QString::fromStdString(spec.path));
            QSet<QRgb> rows;
            for (int row = 0; row < 4; ++row)
                rows.insert(strip.pixel(spec.width / 2, row * spec.height / 4 + spec.height / 8));
            EXPECT_EQ(rows.size(), 4) << spec.path;
        }
    }
}

// The table's chip sheets, read by value as the chip stacks read them (a chip's picture is the
// cell of its value's index): each cell is written with its value, shows its value's body colour
// from the manifest, and no two values share a colour, so a stack of 25s never reads as 5s.
TEST_F(DefaultSkin, EveryChipShowsItsValueInAColourOfItsOwn)
{
    const char* const written[] = {"1", "5", "25", "50", "100", "500", "2K", "10K", "50K", "100K", "500K", "2.5M",
                                   "10M", "100M"};
    static_assert(std::size(written) == Poker::gui::chips::kDenominations.size());
    int sheets = 0;
    for (const ImageSpec& spec : manifest())
    {
        if (spec.kind != ImageKind::ChipRow || spec.path.find("tablegraphics/chips") == std::string::npos)
            continue;
        SCOPED_TRACE(spec.path);
        ++sheets;
        const QImage sheet(kContent + QString::fromStdString(spec.path));
        ASSERT_FALSE(sheet.isNull());
        ASSERT_EQ(spec.values.size(), static_cast<std::size_t>(spec.columns)) << "a value for every chip";
        const std::vector<SamplePoint> points = samplePoints(spec);
        ASSERT_EQ(points.size(), 2 * spec.values.size());
        const int cell = spec.width / spec.columns;
        std::set<QRgb> colours;
        for (std::size_t index = 0; index < spec.values.size(); ++index)
        {
            SCOPED_TRACE(Poker::gui::chips::kDenominations[index]);
            EXPECT_EQ(spec.values[index], written[index]) << "the cell of this value";
            const SamplePoint& body = points[2 * index + 1];
            EXPECT_EQ(body.x / cell, static_cast<int>(index));
            EXPECT_EQ(body.colour, spec.colours[index + 1]);
            EXPECT_TRUE(matches(body, sheet.pixel(body.x, body.y))) << std::hex << sheet.pixel(body.x, body.y);
            EXPECT_TRUE(colours.insert(body.colour).second) << "the colour of a smaller value";
        }
    }
    EXPECT_EQ(sheets, 2) << "the full chip sheet and the seven-chip one";
}

// Every text key the program's code names where it looks a text up by a literal key (the global
// look-ups and the skin readers' look-ups, with arguments or without) is in the default skin's
// strings: the application's file or a category's base file. A look-up the same file guards with
// the key's hasString or findString has its fallback; a key built at run time (a literal with
// more added to it) is the walks' to find.
TEST_F(DefaultSkin, EveryLiteralTextKeyOfTheCodeIsInTheStrings)
{
    QSet<QString> held;
    QStringList files{kContent + "strings.txt"};
    for (QDirIterator it(kContent + "skins", {"strings.txt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    for (const QString& path : files)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            const int split = line.indexOf(":=");
            if (split > 0)
                held.insert(QString::fromUtf8(line.left(split)).trimmed().remove(QChar(0xFEFF)));
        }
    }
    const QRegularExpression call(QStringLiteral(
        R"re((?:getGlobalText\w*|globalTextWithArg|getString\w*)\s*(?:<[^>]*>)?\(\s*(?:(?:zad::base::)?CStringUtf8\(\s*"([A-Za-z0-9_.%-]+)"(?!\)\s*\+)|"([A-Za-z0-9_.%-]+)"(?!\s*\+)))re"));
    // A key chosen by a condition: `getStringWithArg(chinese ? "a.b" : "a.c", ...)` names two.
    const QRegularExpression chosen(QStringLiteral(
        R"re((?:getGlobalText\w*|globalTextWithArg|getString\w*)\s*(?:<[^>]*>)?\(\s*[\w.>()!\s-]*\?\s*"([A-Za-z0-9_.%-]+)"\s*:\s*"([A-Za-z0-9_.%-]+)")re"));
    const QRegularExpression guarded(QStringLiteral(
        R"re((?:hasString|findString)\s*\(\s*(?:(?:zad::base::)?CStringUtf8\()?\s*"([A-Za-z0-9_.%-]+)")re"));
    std::set<std::string> missing;
    int keys = 0;
    for (const auto& [relative, text] : programSources())
    {
        QStringList named;
        QSet<QString> withFallback;
        for (auto match = guarded.globalMatch(text); match.hasNext();) withFallback << match.next().captured(1);
        for (auto match = call.globalMatch(text); match.hasNext();)
        {
            const auto found = match.next();
            named << (found.capturedStart(1) >= 0 ? found.captured(1) : found.captured(2));
        }
        for (auto match = chosen.globalMatch(text); match.hasNext();)
        {
            const auto found = match.next();
            named << found.captured(1) << found.captured(2);
        }
        for (const QString& key : named)
        {
            if (!key.contains('.') || withFallback.contains(key))
                continue;
            ++keys;
            if (!held.contains(key))
                missing.insert((key + " (" + relative + ")").toStdString());
        }
    }
    EXPECT_GT(keys, 100) << "the scan found the look-ups";
    for (const std::string& key : missing)
        ADD_FAILURE() << "the default skin's strings lack " << key;
}

// The held keys of the default skin's strings: the application's file and every category's, or
// the application's and the one category's a window of that category reads.
QSet<QString> defaultSkinHeldKeys(const QString& category = QString())
{
    QSet<QString> held;
    QStringList files{kContent + "strings.txt"};
    for (QDirIterator it(kContent + "skins/" + category, {"strings.txt"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    for (const QString& path : files)
    {
        for (const QByteArray& line : readBytes(path).split('\n'))
        {
            const int split = line.indexOf(":=");
            if (split > 0)
                held.insert(QString::fromUtf8(line.left(split)).trimmed().remove(QChar(0xFEFF)));
        }
    }
    return held;
}

// The element names of the default skin's trees: a control whose node no tree has is never built.
QSet<QString> defaultSkinNodeNames()
{
    QSet<QString> names;
    for (QDirIterator it(kContent + "skins", {"res.xml"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
    {
        QXmlStreamReader reader(readBytes(it.next()));
        while (!reader.atEnd())
        {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                names.insert(reader.name().toString());
        }
    }
    return names;
}

// The text between the bracket at `open` and its match (the whole rest when it has none).
QString bracketed(const QString& text, int open)
{
    const QChar opening = text.at(open);
    const QChar closing = opening == '(' ? QChar(')') : QChar('}');
    int depth = 0;
    for (int i = open; i < text.size(); ++i)
    {
        if (text.at(i) == '"')
        {
            for (++i; i < text.size() && text.at(i) != '"'; ++i) i += text.at(i) == '\\' ? 1 : 0;
            continue;
        }
        if (text.at(i) == opening)
            ++depth;
        else if (text.at(i) == closing && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    return text.mid(open + 1);
}

// The parts of an entry or argument list split at its own commas.
QStringList topLevelParts(const QString& list)
{
    QStringList parts;
    int depth = 0;
    int start = 0;
    bool quoted = false;
    for (int i = 0; i < list.size(); ++i)
    {
        const QChar c = list.at(i);
        if (quoted)
        {
            i += c == '\\' ? 1 : 0;
            quoted = c != '"';
        }
        else if (c == '"')
            quoted = true;
        else if (c == '(' || c == '{' || c == '[' || c == '<')
            ++depth;
        else if (c == ')' || c == '}' || c == ']' || c == '>')
            --depth;
        else if (c == ',' && depth == 0)
        {
            parts << list.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << list.mid(start).trimmed();
    return parts;
}

// How the code names a text key and how it hands one to a look-up.
struct SourceKeyForms
{
    static QString key()
    {
        return R"re("((?:dlg|info-message|error-message|confirmation-message|common-string)\.[A-Za-z0-9_.%-]+)")re";
    }
    // The look-ups: the string bundle's and the skin readers', the files' own one-line readers.
    static QString lookUp()
    {
        return R"re((?:getGlobalText\w*|globalTextWithArg|getString\w*|\bskinText|\bmainWindowText|\blocalized|\bglobalText|\btext)\s*(?:<[^>]*>)?\(\s*)re";
    }
    // What may wrap the key inside the call: a conversion, the plural ending of the language.
    static QString wrap()
    {
        return R"re((?:(?:zad::base::)?CStringUtf8\s*\(\s*)?((?:Poker::utils::)?pluralEnding\s*\(\s*(?:(?:zad::base::)?CStringUtf8\s*\(\s*)?)?)re";
    }
    // A look-up that tells whether the text is there (or reads it into an argument).
    static QString guard(const QString& name)
    {
        return QString(
                   R"re((?:(?:hasString|findString|hasText|\bhas|stringOr)\s*\(\s*(?:(?:zad::base::)?CStringUtf8\s*\(\s*)?(?:\w+::)*%1(?![\w(\[])(?!\s*\)?\s*\+)|\bglobalText\s*\(\s*%1\s*,))re")
            .arg(name);
    }
};

// Every text key the program's code holds before it looks it up is in the default skin's
// strings: a key constant or variable later handed to a look-up (an assignment chosen by
// conditions names each of its keys), a key passed to one of the file's helpers that looks its
// argument up, and the key columns of a table whose entries are looked up. A look-up through the
// plural ending needs the English endings and the key itself, which every other language reads. A
// key guarded as above (hasString, findString, has, hasText, stringOr or the look-up that reports
// whether it found the text; for a table, a guard of its column or of the entry's id) has its
// fallback, and so has a helper that guards its argument; a control whose node no tree of the
// default skin has is never built. A key the table window looks up is in the table skin's strings
// or the application's.
TEST_F(DefaultSkin, EveryTextKeyTheCodeHoldsBeforeItsLookUpIsInTheStrings)
{
    // The table window reads the table skin's strings and the application's, not the lobby's.
    const QSet<QString> anyHeld = defaultSkinHeldKeys();
    const QSet<QString> tableHeld = defaultSkinHeldKeys("table");
    ASSERT_LT(tableHeld.size(), anyHeld.size());
    const QSet<QString> nodes = defaultSkinNodeNames();
    ASSERT_GT(nodes.size(), 100);
    const QRegularExpression keyLiteral(SourceKeyForms::key());
    const QRegularExpression nodeLiteral(QStringLiteral(R"re(^"/([\w-]+)"$)re"));
    const QRegularExpression assignment(QStringLiteral(R"re(\b(\w+)\s*=(?!=)([^;{]*);)re"));
    const QRegularExpression initialised(
        QStringLiteral(R"re((?:CStringUtf8|char\s*\*|auto)\s+(\w+)\s*[({]\s*)re") + SourceKeyForms::key() +
        QStringLiteral(R"re(\s*[)}])re"));
    const QRegularExpression call(QStringLiteral(R"re(\w+\s*\([^()]*\))re"));
    const QRegularExpression definition(QStringLiteral(
        R"re(\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?(?:->\s*[\w:]+\s*)?\{)re"));
    const QRegularExpression stringParameter(QStringLiteral(
        R"re((?:const\s+char\s*\*|(?:const\s+)?(?:zad::base::)?CStringUtf8\s*&?)\s*(\w+)\s*(?:,|$))re"));
    const QRegularExpression table(
        QStringLiteral(R"re(([\w:]+(?:<[^;{}]*>)?)\s*\*?\s*(\w+)\s*\[\s*\w*\s*\]\s*=\s*\{)re"));
    const QRegularExpression entry(QStringLiteral(R"re(\{([^{}]*)\})re"));
    const QRegularExpression field(QStringLiteral(R"re((\w+)\s*(?:=[^;]*|\{[^;]*\})?$)re"));
    const QSet<QString> keywords{"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype"};

    std::set<std::string> missing;
    int keys = 0;
    QMap<QString, QString> stems;
    // A header and its source are one reading: a constant of the one is looked up in the other.
    for (const auto& [relative, text] : programSources())
        stems[relative.left(relative.lastIndexOf('.'))] += text + "\n";
    for (auto stem = stems.cbegin(); stem != stems.cend(); ++stem)
    {
        QString text = stem.value();
        if (!keyLiteral.match(text).hasMatch())
            continue;
        const QSet<QString>& held = stem.key().startsWith("table/") ? tableHeld : anyHeld;
        // Comments name keys the code does not look up.
        text.replace(
            QRegularExpression(QStringLiteral(R"re(^\s*//[^\n]*)re"), QRegularExpression::MultilineOption),
            QString());
        // A name handed whole to a look-up (`getString(kKey)`, not `getString(prefix + n)`), or
        // a reader's result (`text(keyOf(id))`).
        const auto lookedUp = [&](const QString& name)
        {
            return QRegularExpression(SourceKeyForms::lookUp() + SourceKeyForms::wrap() +
                                      R"re((?:\w+::)*)re" + name +
                                      R"re(\b(?!\s*(?:\+|\.|\(|\[|->|::|\)\s*\+)))re")
                .match(text);
        };
        const auto readerLookedUp = [&](const QString& name)
        {
            return QRegularExpression(SourceKeyForms::lookUp() + SourceKeyForms::wrap() + name +
                                      R"re(\s*\()re")
                .match(text)
                .hasMatch();
        };
        const auto guarded = [&](const QString& name)
        { return QRegularExpression(SourceKeyForms::guard(name)).match(text).hasMatch(); };
        const auto guardedLiteral = [&](const QString& key)
        { return guarded(QRegularExpression::escape("\"" + key + "\"")); };
        // The keys a look-up needs: through the plural ending the English endings and the key.
        const auto check = [&](const QString& key, bool plural)
        {
            // A guarded key has its fallback; a prefix the code completes at run time is the
            // walks' to find.
            if (guardedLiteral(key) || key.endsWith('.') || key.endsWith('-'))
                return;
            QStringList needed{key};
            if (plural)
                needed << key + "-ending0" << key + "-ending1";
            for (const QString& one : needed)
            {
                ++keys;
                if (!held.contains(one))
                    missing.insert((one + " (" + stem.key() + ")").toStdString());
            }
        };
        const auto keysIn = [&](const QString& part)
        {
            QStringList found;
            for (auto m = keyLiteral.globalMatch(part); m.hasNext();) found << m.next().captured(1);
            return found;
        };

        // Keys held by a name: assigned (a choice by conditions names all of its keys; the
        // arguments of a call are that call's) or initialised with one.
        QMap<QString, QStringList> named;
        for (auto m = assignment.globalMatch(text); m.hasNext();)
        {
            const auto found = m.next();
            QString value = found.captured(2);
            for (int before = -1; before != value.size();)
            {
                before = value.size();
                value.replace(call, QStringLiteral("_"));
            }
            named[found.captured(1)] << keysIn(value);
        }
        for (auto m = initialised.globalMatch(text); m.hasNext();)
        {
            const auto found = m.next();
            named[found.captured(1)] << found.captured(2);
        }
        for (auto it = named.cbegin(); it != named.cend(); ++it)
        {
            if (it.value().isEmpty() || keywords.contains(it.key()))
                continue;
            const auto use = lookedUp(it.key());
            if (!use.hasMatch() || guarded(it.key()))
                continue;
            for (const QString& key : it.value()) check(key, use.capturedLength(1) > 0);
        }

        // A literal key handed to a look-up (the files' own readers among them, a table's against
        // the table's strings), through the plural ending or chosen by any condition.
        for (auto m =
                 QRegularExpression(SourceKeyForms::lookUp() + SourceKeyForms::wrap() + SourceKeyForms::key())
                     .globalMatch(text);
             m.hasNext();)
        {
            const auto found = m.next();
            if (!QRegularExpression(R"re(^\s*\)?\s*\+)re").match(text.mid(found.capturedEnd(0))).hasMatch())
                check(found.captured(2), found.capturedLength(1) > 0);
        }
        for (auto m = QRegularExpression(SourceKeyForms::lookUp() + R"re([^;"]*\?\s*)re" +
                                         SourceKeyForms::key() + R"re(\s*:\s*)re" + SourceKeyForms::key())
                          .globalMatch(text);
             m.hasNext();)
        {
            const auto found = m.next();
            check(found.captured(1), false);
            check(found.captured(2), false);
        }

        // The file's helpers that look their key argument up without a guard, and the keys its
        // calls of them pass (a call that builds a control of a node no tree has builds nothing).
        for (auto m = definition.globalMatch(text); m.hasNext();)
        {
            const auto found = m.next();
            if (keywords.contains(found.captured(1)))
                continue;
            const QString body = bracketed(text, found.capturedEnd(0) - 1);
            bool looksUp = false;
            for (const QString& parameter : topLevelParts(found.captured(2)))
            {
                const auto p = stringParameter.match(parameter);
                if (!p.hasMatch())
                    continue;
                const QString name = p.captured(1);
                const QString wrapped = SourceKeyForms::wrap() + name + R"re(\b(?!\s*(?:\+|\.|\(|\[)))re";
                const bool uses =
                    QRegularExpression(SourceKeyForms::lookUp() + wrapped).match(body).hasMatch();
                const bool guards = QRegularExpression(SourceKeyForms::guard(name)).match(body).hasMatch();
                looksUp = looksUp || (uses && !guards);
            }
            if (!looksUp)
                continue;
            for (auto c =
                     QRegularExpression(R"re(\b)re" + found.captured(1) + R"re(\s*\()re").globalMatch(text);
                 c.hasNext();)
            {
                const auto at = c.next();
                const QStringList arguments = topLevelParts(bracketed(text, at.capturedEnd(0) - 1));
                bool built = true;
                for (const QString& argument : arguments)
                {
                    const auto node = nodeLiteral.match(argument);
                    built = built && (!node.hasMatch() || nodes.contains(node.captured(1)));
                }
                if (!built)
                    continue;
                for (const QString& argument : arguments)
                {
                    const auto key = QRegularExpression("^" + SourceKeyForms::key() + "$").match(argument);
                    if (key.hasMatch())
                        check(key.captured(1), false);
                }
            }
        }

        // Tables of entries: a column whose field (or range-for binding) the file hands to a
        // look-up, directly or through a reader that returns it.
        QMultiMap<QString, QString> readers;
        QMultiMap<QString, QString> holders;
        if (table.match(text).hasMatch())
        {
            for (auto r = definition.globalMatch(text); r.hasNext();)
            {
                const auto reader = r.next();
                const auto returned = QRegularExpression(R"re(return\s+[^;]*(?:\.|->)(\w+)\s*;)re")
                                          .match(bracketed(text, reader.capturedEnd(0) - 1));
                if (returned.hasMatch() && !keywords.contains(reader.captured(1)))
                    readers.insert(returned.captured(1), reader.captured(1));
            }
            for (auto h = QRegularExpression(R"re(\b(\w+)\s*(?:=|\()\s*(\w+)\s*\()re").globalMatch(text);
                 h.hasNext();)
            {
                const auto holder = h.next();
                holders.insert(holder.captured(2), holder.captured(1));
            }
        }
        for (auto m = table.globalMatch(text); m.hasNext();)
        {
            const auto found = m.next();
            const QString tableName = found.captured(2);
            const QString body = bracketed(text, found.capturedEnd(0) - 1);
            QStringList fields;
            const QString type = found.captured(1).section("::", -1);
            const auto declared = QRegularExpression(R"re(\b(?:struct|class)\s+)re" +
                                                     QRegularExpression::escape(type) + R"re(\s*\{)re")
                                      .match(text);
            if (declared.hasMatch())
            {
                for (const QString& statement : bracketed(text, declared.capturedEnd(0) - 1).split(';'))
                {
                    const auto f = field.match(statement.trimmed());
                    if (f.hasMatch() && !statement.contains('('))
                        fields << f.captured(1);
                }
            }
            const auto binding =
                QRegularExpression(R"re(for\s*\([^;:]*\[([\w\s,]+)\]\s*:\s*)re" + tableName + R"re(\b)re")
                    .match(text);
            if (binding.hasMatch())
            {
                fields.clear();
                for (const QString& name : binding.captured(1).split(',')) fields << name.trimmed();
            }
            const auto columnLookedUp = [&](const QString& name)
            {
                if (name.isEmpty())
                    return true;
                const QString member = R"re((?:\w+(?:\.|->))?)re" + name;
                if (lookedUp(member).hasMatch() || guarded(member))
                    return true;
                for (const QString& reader : readers.values(name))
                {
                    if (readerLookedUp(reader))
                        return true;
                    // `const char* key = captionKey(type);` and then a look-up of key.
                    for (auto it = holders.constFind(reader); it != holders.cend() && it.key() == reader;
                         ++it)
                    {
                        if (lookedUp(it.value()).hasMatch())
                            return true;
                    }
                }
                return false;
            };
            const auto columnGuarded = [&](const QString& name)
            { return !name.isEmpty() && guarded(R"re((?:\w+(?:\.|->))?)re" + name); };
            for (auto e = entry.globalMatch(body); e.hasNext();)
            {
                const QStringList parts = topLevelParts(e.next().captured(1));
                bool built = true;
                for (const QString& part : parts)
                {
                    const auto node = nodeLiteral.match(part);
                    built = built && (!node.hasMatch() || nodes.contains(node.captured(1)));
                }
                // An entry the file guards by its id: `has(keyOf(cmd::kAutoStraddle))`.
                const QString id = parts.value(0);
                const bool idGuarded =
                    !id.startsWith('"') && !id.isEmpty() &&
                    QRegularExpression(R"re((?:hasString|findString|hasText|\bhas)\s*\([^;]*)re" +
                                       QRegularExpression::escape(id) + R"re(\b)re")
                        .match(text)
                        .hasMatch();
                if (!built || idGuarded)
                    continue;
                for (int column = 0; column < parts.size(); ++column)
                {
                    const auto key =
                        QRegularExpression("^" + SourceKeyForms::key() + "$").match(parts[column]);
                    const QString name = fields.value(column);
                    if (key.hasMatch() && columnLookedUp(name) && !columnGuarded(name))
                        check(key.captured(1), false);
                }
            }
        }
    }
    EXPECT_GT(keys, 100) << "the scan found the held keys";
    for (const std::string& key : missing)
        ADD_FAILURE() << "the default skin's strings lack " << key;
}

// A text in another language ("key.de:=...") stands beside its English text in the same file
// and keeps what the program and the controls read in it: the arguments (%1, %d), a literal
// percent sign, the accelerator mark and a literal ampersand, the HTML tags. A variant whose
// English key is gone, or a translation that lost "%1", shows a raw key or a hole to the player.
TEST_F(DefaultSkin, EveryLanguageVariantKeepsItsEnglishTextsMarkers)
{
    QStringList files{kContent + "strings.txt"};
    for (QDirIterator it(kContent + "skins", {"strings.txt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    const QStringList languages{"ru", "ge", "cz", "de", "es", "it", "pt", "ms", "zh", "fa", "tr"};
    const QRegularExpression argument(QStringLiteral("%[0-9]+|%%|%0?[0-9]*l?[dusf]"));
    const QRegularExpression accelerator(QStringLiteral("(?<!&)&(?!&)"));
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const auto markers = [&](const QString& text) {
        QStringList found;
        for (auto match = argument.globalMatch(text); match.hasNext();)
            found << match.next().captured(0);
        found.sort();
        found << QString("& x%1").arg(text.count(accelerator)) << QString("&& x%1").arg(text.count("&&"));
        for (auto match = tag.globalMatch(text); match.hasNext();)
            found << match.next().captured(0);
        return found;
    };
    int variants = 0;
    for (const QString& path : files)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QHash<QString, QString> english;
        std::vector<std::pair<QString, QString>> translated;
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            const int split = line.indexOf(":=");
            if (split <= 0)
                continue;
            const QString key = QString::fromUtf8(line.left(split)).remove(QChar(0xFEFF));
            const QString text = QString::fromUtf8(line.mid(split + 2));
            const int dot = key.lastIndexOf('.');
            if (dot > 0 && languages.contains(key.mid(dot + 1)))
                translated.emplace_back(key, text);
            else if (!english.contains(key))
                english.insert(key, text);
        }
        const std::string name = path.mid(kContent.size()).toStdString();
        for (const auto& [key, text] : translated)
        {
            ++variants;
            const QString base = key.left(key.lastIndexOf('.'));
            if (!english.contains(base))
            {
                ADD_FAILURE() << name << ": " << key.toStdString() << " has no English text";
                continue;
            }
            EXPECT_EQ(markers(text), markers(english.value(base)))
                << name << ": " << key.toStdString() << " \"" << text.toStdString() << "\" against \""
                << english.value(base).toStdString() << "\"";
        }
    }
    EXPECT_GT(variants, 1000) << "the German texts of the lobby, the tables and their dialogs";
}

// The tournament lobby's lists draw the skin's light text: on the list's default white ground it
// could hardly be read (the prize places, the players).
TEST_F(DefaultSkin, TheTournamentLobbysListsDrawTheirTextOnADarkGround)
{
    int lists = 0;
    for (const auto& page : tournamentLobbyPanel().children)
    {
        for (const auto& control : page->children)
        {
            if (control->child("col") == nullptr)
                continue;
            ++lists;
            const std::string name = (page->name + "/" + control->name).toStdString();
            const XmlNode* font = control->child("font");
            const XmlNode* ground = control->child("bkgnd-color");
            ASSERT_NE(font, nullptr) << name;
            const QColor text(font->attributes.value("color").toString());
            const QColor back(ground != nullptr ? ground->attributes.value("value").toString() : QString("#FFFFFF"));
            EXPECT_GE(contrast(text, back), 4.5) << name;
        }
    }
    EXPECT_GE(lists, 9);
}

// A main-lobby list whose last column is the "control" column keeps that column at its own width
// (the lobby stops the header stretching it), so its columns fill the list themselves, less room for
// a vertical scroll bar: the cash list's rows ended 100 px short of its header.
TEST_F(DefaultSkin, TheLobbysListsWithTheirButtonsLastFillTheirWidth)
{
    constexpr int kScrollBarRoom = 16;
    const XmlNode* res = clientSkin().child("skin");
    const XmlNode* lobby = res != nullptr ? res->child("mainlobby") : nullptr;
    ASSERT_NE(lobby, nullptr);
    int lists = 0;
    for (const auto& control : lobby->children)
    {
        const XmlNode* last = nullptr;
        int columns = 0;
        for (const auto& child : control->children)
        {
            if (child->name != "col")
                continue;
            last = child.get();
            columns += child->attributes.value("width").toInt();
        }
        if (last == nullptr || last->attributes.value("id") != "control")
            continue;
        const std::string name = control->name.toStdString();
        // The Chinese-poker lists belong to their own windows' skin work.
        if (name.find("chinese") != std::string::npos)
            continue;
        ++lists;
        const int width = control->number("pos", "w");
        EXPECT_LE(columns, width - kScrollBarRoom) << name << ": a vertical scroll bar would bring a horizontal one";
        EXPECT_GE(columns, width - kScrollBarRoom) << name << ": its rows end " << (width - columns)
                                                   << " px before its header's right edge";
    }
    EXPECT_GE(lists, 3);
}

// Each page of the tournament lobby keeps its controls within its own height: the Levels page's
// prize list reached 156 px below the page, under the lobby's buttons.
TEST_F(DefaultSkin, TheTournamentLobbysPagesKeepTheirControlsInside)
{
    for (const auto& page : tournamentLobbyPanel().children)
    {
        if (!page->name.endsWith("_panel") || page->child("pos") == nullptr)
            continue;
        const int height = page->number("pos", "h");
        for (const auto& control : page->children)
        {
            // Places kept for other panels ("…-pos") and the page's own ground are not its controls.
            if (control->name.endsWith("-pos") || control->name == "pos" || control->name == "img" ||
                control->child("pos") == nullptr)
                continue;
            const int bottom = control->number("pos", "y") + control->number("pos", "h");
            EXPECT_LE(bottom, height) << (page->name + "/" + control->name).toStdString();
        }
    }
}

// The status page of the tournament lobby gives each panel it hosts a place of its own, with and
// without the comment at the top: without them the level, stacks, prize-pool and entries panels
// all stood at the page's corner, the Blinds row drawn under Average.
TEST_F(DefaultSkin, TheTournamentLobbysStatusPagePlacesItsPanelsApartInsideIt)
{
    const XmlNode* page = tournamentLobbyPanel().child("status_panel");
    ASSERT_NE(page, nullptr);
    const QRect inside(0, 0, page->number("pos", "w"), page->number("pos", "h"));
    for (const char* atTop : {"true", "false"})
    {
        SCOPED_TRACE(atTop);
        std::vector<std::pair<QString, QRect>> places;
        for (const auto& control : page->children)
        {
            if (control->attributes.value("atTop") != QLatin1String(atTop))
                continue;
            const XmlNode* pos = control->child("pos");
            ASSERT_NE(pos, nullptr) << control->name.toStdString();
            places.emplace_back(control->name, QRect(pos->attributes.value("x").toInt(), pos->attributes.value("y").toInt(),
                                                     pos->attributes.value("w").toInt(), pos->attributes.value("h").toInt()));
        }
        for (const char* name : {"level-info-panel-pos", "stacks-info-panel-pos", "prize-pool-info-panel-pos",
                                 "entries-info-panel-pos"})
            EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const auto& p) { return p.first == name; }))
                << name;
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            EXPECT_TRUE(inside.contains(places[i].second)) << places[i].first.toStdString();
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].second.intersects(places[j].second))
                    << places[i].first.toStdString() << " and " << places[j].first.toStdString();
        }
    }
}

// The tournament lobby's coloured buttons caption in a colour that reads on their picture (the
// amber Cashier looked disabled with the panel's light grey on it).
TEST_F(DefaultSkin, TheTournamentLobbysButtonCaptionsReadOnTheirColour)
{
    const XmlNode& panel = tournamentLobbyPanel();
    const XmlNode* panelFont = panel.child("font");
    ASSERT_NE(panelFont, nullptr);
    int buttons = 0;
    for (const auto& control : panel.children)
    {
        const XmlNode* picture = control->child("img");
        if (!control->name.startsWith("btn_") || picture == nullptr || !picture->attributes.hasAttribute("color"))
            continue;
        ++buttons;
        const XmlNode* font = control->child("font") != nullptr ? control->child("font") : panelFont;
        const QColor text(font->attributes.value("color").toString());
        const QColor face(picture->attributes.value("color").toString());
        EXPECT_GE(contrast(text, face), 4.5) << control->name.toStdString();
    }
    EXPECT_GE(buttons, 7);
}

// A touch list with the skin's light text gives its rows a dark ground: on the list's default
// white the hand history's and the filter dialogs' games and stakes could hardly be read.
TEST_F(DefaultSkin, TouchListsWithLightTextGiveTheirRowsADarkGround)
{
    int lists = 0;
    std::vector<const XmlNode*> open{&clientSkin()};
    while (!open.empty())
    {
        const XmlNode* node = open.back();
        open.pop_back();
        for (const auto& c : node->children) open.push_back(c.get());
        const XmlNode* cell = node->child("cell");
        const XmlNode* font = node->child("font");
        if (cell == nullptr || font == nullptr || !font->attributes.hasAttribute("color"))
            continue;
        const QColor text(font->attributes.value("color").toString());
        const XmlNode* bg = cell->child("bg");
        // A row picture is the row's ground.
        if (text.lightnessF() < 0.5 || (bg != nullptr && bg->child("imgm") != nullptr))
            continue;
        ++lists;
        const XmlNode* normal = bg != nullptr ? bg->child("normal") : nullptr;
        const QColor ground(normal != nullptr ? normal->attributes.value("color").toString() : QString("#FFFFFF"));
        EXPECT_GE(contrast(text, ground), 4.5) << node->name.toStdString() << " of " << lists;
    }
    EXPECT_GE(lists, 9);
}

// The seats' cards keep clear of the table window's button bar: the top seats' cards stood right
// under it, their shown faces cut by its buttons. Every table layout of the skin (the table, its
// preview, the rummy table) is held against the bar the table draws at its top.
TEST_F(DefaultSkin, TheSeatsCardsKeepClearOfTheTablesButtonBar)
{
    constexpr int kRoom = 8;
    static const std::unique_ptr<XmlNode> skin = readXml(kContent + "skins/table/base/res.xml");
    const XmlNode* res = skin->child("skin");
    const XmlNode* table = res != nullptr ? res->child("table") : nullptr;
    ASSERT_NE(table, nullptr);
    const XmlNode* leave = table->child("btnleave");
    ASSERT_NE(leave, nullptr);
    const int barBottom = leave->number("pos", "y") + leave->number("pos", "h");
    ASSERT_GT(barBottom, 0);
    int seats = 0;
    for (const auto& window : res->children)
    {
        const XmlNode* graphics = window->child("tablegraphics");
        const XmlNode* places = graphics != nullptr ? graphics->child("seats") : nullptr;
        if (places == nullptr)
            continue;
        for (const auto& seat : places->children)
        {
            if (seat->name != "seat")
                continue;
            ++seats;
            for (const char* cards : {"cards", "showncards", "ownshowncards"})
            {
                const XmlNode* place = seat->child(cards);
                if (place == nullptr)
                    continue;
                EXPECT_GE(place->attributes.value("y").toInt(), barBottom + kRoom)
                    << window->name.toStdString() << " seat " << seat->attributes.value("id").toString().toStdString()
                    << " " << cards;
            }
        }
    }
    EXPECT_GE(seats, 30);
}

// A lobby list's "control" column shows the row's buttons through the built-in panel of the list's
// kind under the lobby's node: the cash list's Play column stayed empty while that node had no
// buttons. Each button fits the narrowest such column.
TEST_F(DefaultSkin, TheLobbysControlColumnsHaveTheirRowButtons)
{
    const XmlNode* res = clientSkin().child("skin");
    const XmlNode* lobby = res != nullptr ? res->child("mainlobby") : nullptr;
    ASSERT_NE(lobby, nullptr);
    struct Kind
    {
        const char* panel;
        std::vector<const char*> buttons;
        int narrowest = 0;
    };
    Kind tables{"tables_list_builtin_panel", {"btn-play", "btn-join-wait-list", "btn-leave-wait-list"}};
    Kind tournaments{"tournaments_list_builtin_panel", {"btn-lobby"}};
    for (const auto& control : lobby->children)
    {
        for (const auto& column : control->children)
        {
            if (column->name != "col" || column->attributes.value("id") != "control")
                continue;
            Kind& kind = control->name.startsWith("game-tables") ? tables : tournaments;
            const int width = column->attributes.value("width").toInt();
            kind.narrowest = kind.narrowest == 0 ? width : std::min(kind.narrowest, width);
        }
    }
    for (const Kind* kind : {&tables, &tournaments})
    {
        ASSERT_GT(kind->narrowest, 0) << kind->panel;
        const XmlNode* panel = lobby->child(kind->panel);
        ASSERT_NE(panel, nullptr) << kind->panel;
        for (const char* name : kind->buttons)
        {
            const XmlNode* button = panel->child(name);
            ASSERT_NE(button, nullptr) << kind->panel << "/" << name;
            EXPECT_LE(button->number("pos", "x") + button->number("pos", "w"), kind->narrowest)
                << kind->panel << "/" << name;
            EXPECT_GT(button->number("pos", "w"), 0) << kind->panel << "/" << name;
        }
    }
}

}  // namespace
