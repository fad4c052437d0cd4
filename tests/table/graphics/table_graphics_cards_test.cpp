// The cards step of loading a table's look: card matrices and pictures from the selected face and
// back skins under the cards folder, the single card pictures and their errors, the open-face
// leaved cards and the selector, and the card layout (spaces, the no-overlap option of the
// player's settings, spreading shown cards over a width, the Chinese rows).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/resize_policy.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_cards.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/graphics/table_graphics_loader.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_cards_test
{

namespace
{

using Poker::CTableInfoPermanent;
using Poker::gui::CCardBackSkinsManager;
using Poker::gui::CCardsSkinsManager;
using Poker::gui::CGameDataHelper;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::CTableGraphicsData;
using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::CTableSkinsManager;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using zad::base::CStringUtf8;

// The first place takes the path of the skin's description file and the second the message.
// useSkin() writes this format into the skin's strings and error() builds the same text, so the
// two must change together.
const char* const kError = "The table skin %1 cannot be read: %2";

// Reads one pixel from the middle. The test pictures are filled with one colour, so this pixel
// tells which picture or cell it is.
std::string centre(const Poker::scl::CImage& image)
{
    return colourName(pixelAt(image, image.width() / 2, image.height() / 2));
}

// The colour of a card's cell in a face sheet: red by rank, green by suit, blue by sheet.
std::string cellColour(int rank, int suit, int blue)
{
    // For rank 6 and suit 3 red is 0x10 + 0x60 = 0x70 and green is 0x20 + 0xC0 = 0xE0. Ranks 0 to
    // 13 and suits 0 to 3 stay within a byte, so no two cells of a sheet share a colour.
    return colourName(QColor(0x10 + 0x10 * rank, 0x20 + 0x40 * suit, blue));
}

// Replaces the whole file, so a test can call useSkin() several times on the same folder. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void writeText(const QString& path, const std::string& text)
{
    // QFile does not create folders, so the path up to the last slash is made first. The path must
    // therefore contain a forward slash.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Like writeText(), it makes the folder first, because saving an image does not create one either.
void writeSolid(const QString& path, int width, int height, QRgb colour)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A face sheet of 14 columns (ranks, then the back) by `rows` suits.
void writeSheet(const QString& path, int columns, int rows, int cellWidth, int blue)
{
    // Column c and row r get the colour cellColour(c, r, blue), so a test can name the cell it
    // expects. In a sheet of 14 columns the last one, column 13, has red 0xE0.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    const int cellHeight = 28;
    QImage image(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int y = 0; y < cellHeight; ++y)
                for (int x = 0; x < cellWidth; ++x)
                    image.setPixel(c * cellWidth + x, r * cellHeight + y,
                                   qRgb(0x10 + 0x10 * c, 0x20 + 0x40 * r, blue));
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A table of six seats with blinds 5 and 10. The tests vary the game letter, which decides the
// elements and parameters that are read.
CTableInfoPermanent description(std::int32_t gameType)
{
    CTableInfoPermanent info;
    info.m_id = 77;
    info.m_seats = 6;
    info.m_gameType = gameType;
    info.m_blinds = {5, 10};
    return info;
}

// The matrices that most tests share. The second set takes its back cell from the back skin. There
// is no params element here, and a load fails without one, so the tests append their own.
const std::string kMatrices = R"(
  <second_set cols="14" rows="4"><img src="faces.png"/><card_back_img src="back.png"/></second_set>
  <set cols="14" rows="4"><img src="faces.png"/></set>
  <minicard src="back.png"/>)";

// Face sheets: base blue 0x01, red blue 0x02, wide (60-pixel cells) blue 0x03. Backs: base
// #102030, red #A02030.
class CardsTest : public formattertest::FormatterTest
{
protected:
    // The application comes first because pictures need it. The idiom is read before it is
    // overwritten, so that TearDown() can put it back.
    void SetUp() override
    {
        tablegraphicstest::ensureApplication();
        FormatterTest::SetUp();
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // The player's option is read from a settings store of the test's own.
        savedOrganisation = QCoreApplication::organizationName();
        // These names belong to the whole process and help choose the settings file, so they are
        // kept and restored for the tests that run later.
        savedApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("ZadTests");
        QCoreApplication::setApplicationName("TableCards");
        // The path counts only for QSettings objects made after this call, so it must be set
        // before setOption() or a load opens the settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        cards = root.path() + "/content/cards";
        writeSheet(cards + "/face/base/faces.png", 14, 4, 20, 0x01);
        writeSheet(cards + "/face/red/faces.png", 14, 4, 20, 0x02);
        writeSheet(cards + "/face/base/wide.png", 14, 4, 60, 0x03);
        writeSolid(cards + "/back/base/back.png", 20, 28, qRgb(0x10, 0x20, 0x30));
        // The red back is 24 wide while the base back and the cells of faces.png are 20. The
        // layout test relies on this to tell a back's width from a cell's.
        writeSolid(cards + "/back/red/back.png", 24, 28, qRgb(0xA0, 0x20, 0x30));
    }

    // Puts the process-wide settings back. QSettings cannot report the path it had before, so the
    // usual folder for configuration files is set instead.
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCoreApplication::setOrganizationName(savedOrganisation);
        QCoreApplication::setApplicationName(savedApplication);
        Poker::cc::setUiIdiom(idiom);
        FormatterTest::TearDown();
    }

    // A table skin whose cards element holds `cardsXml`, beside the cards folder.
    void useSkin(const std::string& cardsXml, const std::string& other = std::string())
    {
        // The depth matters: three levels above this folder is content, so "../../../cards" leads
        // to the cards folder that SetUp() filled.
        const QString folder = root.path() + "/content/skins/table/t";
        writeText(folder + "/res.xml", "<skin><table><tablegraphics><cards>" + cardsXml + "</cards>" + other +
                                           "</tablegraphics></table></skin>");
        writeText(folder + "/strings.txt", std::string("table-graphics-loader.error:=") + kError + "\n");
        // Earlier answers on whether a file exists are dropped, because a test writes new files
        // and loads again within one process.
        Poker::gui::clearFileExistsCaches();
        tableSkin.loadSkin(CStringUtf8(folder.toUtf8().constData()));
    }

    // The skins are empty and serve for their folder names: "red" selects the folder red below
    // cards/face or cards/back. The name need not exist there, and the loader then takes base.
    void selectSkins(const char* face, const char* back)
    {
        const QString faceFolder = root.path() + "/content/skins/cards/" + face;
        const QString backFolder = root.path() + "/content/skins/card_back/" + back;
        writeText(faceFolder + "/res.xml", "<skin/>");
        writeText(backFolder + "/res.xml", "<skin/>");
        cardSkin.loadSkin(CStringUtf8(faceFolder.toUtf8().constData()));
        backSkin.loadSkin(CStringUtf8(backFolder.toUtf8().constData()));
    }

    // Runs the cards step alone, with the three skin managers of the fixture. Errors leave it as
    // exceptions, which loadError() turns into text.
    void load(CTableGraphicsDataBase& data)
    {
        Poker::gui::loadTableGraphicsCards(tableSkin, cardSkin, backSkin, data,
                                           CStringUtf8("/table/tablegraphics/cards"));
    }

    // The loader's error text of the message, for the skin in use.
    std::string error(const std::string& message) const
    {
        // Builds the wrapped form of an error. Some number conversion errors reach the caller
        // unwrapped, and tests for those compare with the bare text instead.
        return "The table skin " + std::string(tableSkin.descriptionFilePath().c_str()) +
               " cannot be read: " + message;
    }

    // The load's error text; "" when it loaded.
    std::string loadError(CTableGraphicsDataBase& data)
    {
        // Returning the text lets a test compare with "" for success, and a load that fails
        // unexpectedly then prints its reason.
        try
        {
            load(data);
        }
        catch (const std::exception& e)
        {
            return e.what();
        }
        return std::string();
    }

    // The value goes to the store in settingsFolder and stays for the rest of the test. Every test
    // gets a new fixture and so a new folder, and starts without the option.
    static void setOption(bool on) { Poker::cc::CSettings().setBool("CardsWithoutOverlapping", on); }

    int idiom = 0;
    QString savedOrganisation;
    QString savedApplication;
    // Both folders are deleted with the fixture, which is after TearDown() has pointed the
    // settings elsewhere.
    QTemporaryDir settingsFolder;
    QTemporaryDir root;
    QString cards;
    CTableSkinsManager tableSkin{CStringUtf8("SelectedTableSkin"), CStringUtf8("res.xml"), nullptr};
    CCardsSkinsManager cardSkin{CStringUtf8("SelectedCards"), CStringUtf8("res.xml")};
    CCardBackSkinsManager backSkin{CStringUtf8("SelectedCardBack"), CStringUtf8("res.xml")};
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
};

// The name selection is checked on its own first, then through a full load, so that the pictures
// are shown to come from the folders that were named.
TEST_F(CardsTest, CardSkinFoldersFallBackToBaseWhenTheSelectedOneIsMissing)
{
    useSkin(kMatrices + "<params/>");
    struct Case
    {
        const char* name;
        // Selects a skin by its path. Only the last part of the path becomes the name to look for
        // under cards/face.
        const char* faceFolder;  // below the temporary folder; null: no skin selected
        const char* backFolder;
        const char* face;  // the names taken
        const char* back;
    };
    // The skins blue and green exist as folders but have no pictures under cards, so base is
    // taken. A slash or backslash at the end does not hide the name, while ".." and "." are not
    // accepted as names.
    const Case cases[] = {
        {"both present", "content/skins/cards/red", "content/skins/card_back/red", "red", "red"},
        {"the face missing", "content/skins/cards/blue", "content/skins/card_back/red", "base", "red"},
        {"the back missing", "content/skins/cards/red", "content/skins/card_back/green", "red", "base"},
        {"a skin folder outside the content folder", "elsewhere/red", "elsewhere/red", "red", "red"},
        {"a trailing separator", "content/skins/cards/red/", "content/skins/card_back/red\\", "red", "red"},
        {"a folder that names its parent", "content/skins/cards/red/..", "content/skins/card_back/.", "base",
         "base"},
        {"no skin selected", nullptr, nullptr, "base", "base"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCardsSkinsManager faceSkin{CStringUtf8("SelectedCards"), CStringUtf8("res.xml")};
        CCardBackSkinsManager cardBackSkin{CStringUtf8("SelectedCardBack"), CStringUtf8("res.xml")};
        const auto select = [&](Poker::gui::CSkinsManagerBase& manager, const char* path)
        {
            if (path == nullptr)
                return;
            // The description is written at the cleaned path, but the manager gets the path as it
            // stands in the case, with its odd ending. Replacing the backslash changes the string
            // in place, hence the separate variable.
            QString folder = root.path() + "/" + path;
            writeText(QDir::cleanPath(folder.replace('\\', '/')) + "/res.xml", "<skin/>");
            manager.loadSkin(CStringUtf8((root.path() + "/" + path).toUtf8().constData()));
        };
        select(faceSkin, c.faceFolder);
        select(cardBackSkin, c.backFolder);
        const Poker::gui::CResLoader& loader = tableSkin.getResLoader();
        EXPECT_EQ(
            std::string(Poker::gui::selectCardSkinName(loader, faceSkin, "../../../cards", "/face/").c_str()),
            c.face);
        EXPECT_EQ(
            std::string(
                Poker::gui::selectCardSkinName(loader, cardBackSkin, "../../../cards", "/back/").c_str()),
            c.back);

        // The pictures come from the folders taken.
        CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        ASSERT_NO_THROW(Poker::gui::loadTableGraphicsCards(tableSkin, faceSkin, cardBackSkin, data,
                                                           CStringUtf8("/table/tablegraphics/cards")));
        // Blue tells the face folders apart: 0x01 in base and 0x02 in red.
        const int blue = std::string(c.face) == "red" ? 0x02 : 0x01;
        EXPECT_EQ(centre(data.smallFaces.at(0, 0)), cellColour(0, 0, blue));
        const std::string back = std::string(c.back) == "red" ? "#ffa02030" : "#ff102030";
        // Column 13 shows the back skin's picture. Without the back cell of the second set it
        // would keep the sheet's own #ffe02001.
        EXPECT_EQ(centre(data.smallFaces.at(13, 0)), back);
        EXPECT_EQ(centre(data.cardBack), back);
    }
}

// The blue 0x05 and the grey back occur nowhere in the shared cards folder, so finding them proves
// that the skin's own folder was read.
TEST_F(CardsTest, CardsFolderInsideTheTableSkinWithoutOneBesideIt)
{
    // A table skin with no cards folder three levels up reads its own "Cards" folder.
    const QString folder = root.path() + "/lone/a/b/t";
    // Three levels above this skin is the folder lone, which has no cards folder.
    writeText(folder + "/res.xml", "<skin><table><tablegraphics><cards>" + kMatrices +
                                       "<params/></cards></tablegraphics></table></skin>");
    writeSheet(folder + "/Cards/face/base/faces.png", 14, 4, 20, 0x05);
    writeSolid(folder + "/Cards/back/base/back.png", 20, 28, qRgb(0x50, 0x50, 0x50));
    Poker::gui::clearFileExistsCaches();
    tableSkin.loadSkin(CStringUtf8(folder.toUtf8().constData()));
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(centre(data.smallFaces.at(12, 3)), cellColour(12, 3, 0x05));
    EXPECT_EQ(centre(data.cardBack), "#ff505050");
}

// One skin holds a plain second set, one for game O and one for Chinese poker. The blue of the
// loaded cells shows which of them a game took.
TEST_F(CardsTest, SecondSetTakesTheGamesVariantAndTheOwnCardsFallBackToIt)
{
    selectSkins("base", "base");
    useSkin(R"(
        <second_set cols="14" rows="4"><img src="faces.png"/></second_set>
        <second_set game="O" cols="14" rows="4"><img src="red.png"/></second_set>
        <second_set_chinese cols="14" rows="4"><img src="wide.png"/></second_set_chinese>
        <set cols="14" rows="4"><img src="faces.png"/></set><minicard src="back.png"/>
        <cards-expand-chinese x="1" y="2"/><params/>)");
    // The name red.png is only a file in the base face folder, with blue 0x02. It has nothing to
    // do with the face skin red.
    writeSheet(cards + "/face/base/red.png", 14, 4, 20, 0x02);
    struct Case
    {
        std::int32_t game;
        int blue;
    };
    // H has no variant of its own and takes the plain element, O takes the element with its game
    // attribute, and N takes the Chinese one with the 60-pixel cells.
    for (const Case& c : {Case{'H', 0x01}, Case{'O', 0x02}, Case{'N', 0x03}})
    {
        SCOPED_TRACE(c.game);
        CGameDataHelperBase helper(description(c.game), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        // Cell (6, 3) is the card with code 6 * 4 + 3 = 27, which the next check reads through
        // cardImage().
        EXPECT_EQ(centre(data.smallFaces.at(6, 3)), cellColour(6, 3, c.blue));
        // Without an own second set the own cards use the second set.
        EXPECT_EQ(centre(*data.cardImage(27)), cellColour(6, 3, c.blue));
        EXPECT_EQ(data.ownFaces.cellWidth(), data.smallFaces.cellWidth());
    }

    // The error names the element the game resolved to.
    useSkin(R"(
        <second_set cols="14" rows="4"><img src="faces.png"/></second_set>
        <second_set game="O" cols="14" rows="4"><img src="missing.png"/></second_set>
        <set cols="14" rows="4"><img src="faces.png"/></set><minicard src="back.png"/><params/>)");
    // The plain second set would load, but the game O has resolved to its own element. A missing
    // picture there is an error and not a reason to go back to the plain one.
    CGameDataHelperBase helper(description('O'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    EXPECT_EQ(loadError(data), error("Cannot load 'second_set[game=\"O\"]' cards image matrix!"));
}

// A matrix needs 4 rows and 13 columns for the 52 cards, and a fourteenth column as soon as it has
// a back cell.
TEST_F(CardsTest, CardMatricesTooSmallForEveryCardAreRefused)
{
    selectSkins("base", "base");
    writeSheet(cards + "/face/base/three_rows.png", 14, 3, 20, 0x01);
    writeSheet(cards + "/face/base/thirteen.png", 13, 4, 20, 0x01);
    struct Case
    {
        const char* name;
        std::string element;
        bool loads;
    };
    // The sheet of 13 columns loads by itself and is refused once a back cell is asked for, since
    // column 13 does not exist in it.
    const Case cases[] = {
        {"three rows", R"(<second_set cols="14" rows="3"><img src="three_rows.png"/></second_set>)", false},
        {"13 columns", R"(<second_set cols="13" rows="4"><img src="thirteen.png"/></second_set>)", true},
        {"13 columns and a back cell",
         R"(<second_set cols="13" rows="4"><img src="thirteen.png"/><card_back_img src="back.png"/></second_set>)",
         false},
        {"14 columns and a back cell",
         R"(<second_set cols="14" rows="4"><img src="faces.png"/><card_back_img src="back.png"/></second_set>)",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useSkin(c.element +
                R"(<set cols="14" rows="4"><img src="faces.png"/></set><minicard src="back.png"/><params/>)");
        CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        EXPECT_EQ(loadError(data), c.loads ? "" : error("Cannot load 'second_set' cards image matrix!"));
        // A refused load leaves no matrix worth reading, so the cell is checked for the loading
        // cases alone.
        if (c.loads)
        {
            // The ace of clubs is the ace's picture, not the back.
            EXPECT_EQ(centre(data.smallFaces.at(12, 0)), cellColour(12, 0, 0x01));
        }
    }

    // An own second set too small for the cards gives way to the second set.
    useSkin(
        std::string(R"(<own_second_set cols="14" rows="3"><img src="three_rows.png"/></own_second_set>)") +
        kMatrices + "<params/>");
    // Here the small matrix raises no error, unlike the same sheet in second_set, because the own
    // cards have the second set to fall back on.
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    // Four rows show that the fallback was taken, as the refused sheet has three. Code 51 below is
    // rank 12 and suit 3, the last card, which three rows could not hold.
    EXPECT_EQ(data.ownFaces.rows(), 4);
    EXPECT_EQ(centre(*data.cardImage(51)), cellColour(12, 3, 0x01));
}

// "card" children for every card (C2 ... T14) and the back, each its own picture below the
// face (or back) skin folder's "img/".
std::string singleCards(const std::string& replacedType = std::string(),
                        const std::string& with = std::string(), bool withBack = true)
{
    // The rpath element puts "img/" before the picture names that follow. The leading slash in
    // "/faces.png" leads back to the skin folder itself, where SetUp() wrote the sheet.
    std::string xml =
        R"(<rpath src="img/"/><second_set cols="14" rows="4"><img src="/faces.png"/></second_set>)";
    // The position in this list is the suit number, so C is 0, D is 1, P is 2 and T is 3.
    const char suits[] = {'C', 'D', 'P', 'T'};
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 2; value <= 14; ++value)
        {
            std::string type = std::string(1, suits[suit]) + std::to_string(value);
            // The number in the file name is the card code. D6 gives (6 - 2) * 4 + 1 = 17 and T14
            // gives 12 * 4 + 3 = 51.
            const std::string file = "card_" + std::to_string((value - 2) * 4 + suit) + ".png";
            if (type == replacedType)
            {
                // With no replacement the card is left out. Otherwise its file stays and only the
                // type changes, so a bad type is tested with a picture that exists.
                if (with.empty())
                    continue;
                type = with;
            }
            xml += R"(<card type=")" + type + R"(" src=")" + file + R"("/>)";
        }
    // The type S stands for the back. Its picture is looked up below the back skin's folder, not
    // the face skin's.
    if (withBack)
        xml += R"(<card type="S" src="card_back.png"/>)";
    return xml + "<params/>";
}

// Without a set element the cards come from the single pictures. The first part puts bad types in
// the place of C2, and the second loads a full deck and checks where the pictures went.
TEST_F(CardsTest, SingleCardPicturesByTypeWithoutASet)
{
    selectSkins("base", "red");
    // The colours follow the card code, with code / 4 as the rank and code % 4 as the suit, and
    // blue 0x07 sets them apart from the sheets.
    for (int code = 0; code < 52; ++code)
        writeSolid(cards + "/face/base/img/card_" + QString::number(code) + ".png", 20, 28,
                   qRgb(0x10 + 0x10 * (code / 4), 0x20 + 0x40 * (code % 4), 0x07));
    writeSolid(cards + "/back/red/img/card_back.png", 20, 28, qRgb(0xB0, 0x20, 0x30));

    struct Case
    {
        const char* type;  // put in the place of C2 (the first card)
        const char* message;
        bool loaders;  // the loader's error, else the text as it stands
    };
    // C2 replaced by itself is the control case that must load. C1 and C15 lie just outside the
    // values 2 to 14. The error for "C2x" comes from the number conversion and is not wrapped in
    // the skin's error text.
    const Case cases[] = {
        {"C2", "", false},
        {"X5", "Invalid card 'X5'.", true},
        {"C", "Invalid card 'C'.", true},
        {"C1", "Invalid card 'C1'.", true},
        {"C15", "Invalid card 'C15'.", true},
        // Two characters of value: "T140" is another ace of spades, and C2 stays missing.
        {"T140",
         "Card images have not been configured properly:\ncard image for suit 0, value 0 was not loaded.",
         true},
        {"C2x", "CStringUtf8 conversion to int32: '2x' has bad format", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        useSkin(singleCards("C2", c.type));
        CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        EXPECT_EQ(loadError(data), c.loaders ? error(c.message) : std::string(c.message));
    }

    useSkin(singleCards());
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    // There is no set element, so the matrix stays empty and the pictures are in suitImages,
    // indexed by suit and then by value less 2.
    EXPECT_TRUE(data.cardSet.isEmpty());
    EXPECT_EQ(centre(data.suitImages[0][0]), colourName(QColor(0x10, 0x20, 0x07)));   // C2
    EXPECT_EQ(centre(data.suitImages[3][12]), colourName(QColor(0xD0, 0xE0, 0x07)));  // T14
    // D6 is suit 1 and value index 4, so red is 0x10 + 0x40 = 0x50 and green is 0x20 + 0x40 =
    // 0x60.
    EXPECT_EQ(centre(data.suitImages[1][4]), colourName(QColor(0x50, 0x60, 0x07)));   // D6
    EXPECT_EQ(centre(data.cardBack), "#ffb02030");                                    // S
}

TEST_F(CardsTest, MissingSingleCardOrBackNamesWhatIsMissing)
{
    selectSkins("base", "base");
    // All faces share one colour, as this test is about which picture is missing and not about its
    // look.
    for (int code = 0; code < 52; ++code)
        writeSolid(cards + "/face/base/img/card_" + QString::number(code) + ".png", 20, 28, qRgb(1, 2, 3));
    writeSolid(cards + "/back/base/img/card_back.png", 20, 28, qRgb(4, 5, 6));
    struct Case
    {
        const char* name;
        std::string skin;
        const char* message;
    };
    // The messages count from zero: D6 is reported as suit 1, value 4, and T14 as suit 3, value
    // 12. The last case has all 52 cards and lacks the back alone.
    const Case cases[] = {
        {"no six of diamonds", singleCards("D6"),
         "Card images have not been configured properly:\ncard image for suit 1, value 4 was not loaded."},
        {"no ace of spades", singleCards("T14"),
         "Card images have not been configured properly:\ncard image for suit 3, value 12 was not loaded."},
        {"no back", singleCards("", "", false), "Card back image has not been configured properly."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useSkin(c.skin);
        CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        EXPECT_EQ(loadError(data), error(c.message));
    }

    // With a set the children are not read, even a bad one; the back is the back reader's.
    useSkin(R"(<second_set cols="14" rows="4"><img src="faces.png"/></second_set>
               <set cols="14" rows="4"><img src="faces.png"/></set>
               <card type="X5" src="card_0.png"/><card type="S" src="back.png"/><params/>)");
    // The skin above has a set together with a card of type X5, which the test before shows to be
    // an error when the single cards are read.
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(centre(data.cardSet.at(3, 1)), cellColour(3, 1, 0x01));
    // The null picture confirms that the card children were skipped and not merely tolerated.
    EXPECT_TRUE(data.suitImages[0][0].isNull());
    EXPECT_EQ(centre(data.cardBack), "#ff102030");
}

// The skin is put together from a common start, a good or broken background and a good or broken
// suit background, so the cases differ by one part at a time.
TEST_F(CardsTest, OpenFaceTablesReadTheLeavedCardsExceptOnReplays)
{
    selectSkins("base", "base");
    writeSolid(cards + "/face/base/leaved_bg.png", 30, 20, qRgb(0x11, 0x22, 0x33));
    writeSolid(cards + "/face/base/suit_bg.png", 12, 10, qRgb(0x44, 0x55, 0x66));
    writeSolid(cards + "/face/base/selector.png", 20, 28, qRgb(0x77, 0x88, 0x99));
    const std::string start = R"(
        <second_set_chinese cols="14" rows="4"><img src="faces.png"/></second_set_chinese>
        <minicard src="back.png"/><cards-expand-chinese x="1" y="2"/><params/>
        <undistributed_card_selector><img src="selector.png"/></undistributed_card_selector>
        <chinese-leaved-cards cols="14" rows="4" hideOnFourSeatsTable="FALSE">
          <img src="faces.png"/><pos x="10" y="20"/>)";
    const std::string goodBackground =
        R"(<background><img src="leaved_bg.png"/><pos x="5" y="6"/></background>)";
    // The x of "5px" is not a whole number, so reading the position of this background fails.
    const std::string brokenBackground =
        R"(<background><img src="leaved_bg.png"/><pos x="5px" y="6"/></background>)";
    const std::string goodSuits =
        R"(<suit_background><img src="suit_bg.png"/><pos x="7" y="8" align="right"/></suit_background>)";
    // The same kind of error in the suit background, where it has a different effect: it stops the
    // load, as the third case shows.
    const std::string brokenSuits =
        R"(<suit_background><img src="suit_bg.png"/><pos x="7px"/></suit_background>)";
    const std::string end = "</chinese-leaved-cards>";

    {
        // The complete element on a table of game F, as the reference for the cases that follow.
        useSkin(start + goodBackground + goodSuits + end);
        CGameDataHelper helper(description('F'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_EQ(centre(data.leavedCardsMatrix.at(12, 3)), cellColour(12, 3, 0x01));
        // This flag starts true, as the replay case below shows, so false here proves that the
        // attribute was read, in capitals too.
        EXPECT_FALSE(data.hideLeavedCardsOnFourSeatsTable);
        EXPECT_EQ(data.leavedCardsPosition.x, 10);
        EXPECT_EQ(data.leavedCardsPosition.y, 20);
        EXPECT_EQ(centre(data.leavedCardsBackground), "#ff112233");
        // Placed inside the leaved cards' box.
        EXPECT_EQ(data.leavedCardsBackground.point(), Poker::scl::CPoint(10 + 5, 20 + 6));
        // A right-anchored point stands for the picture's right edge.
        EXPECT_EQ(data.leavedCardsSuitBackground.point(), Poker::scl::CPoint(10 + 7 - 12, 20 + 8));
        EXPECT_EQ(centre(data.selectorImage), "#ff778899");
    }
    {
        // A broken background is dropped; the rest of the leaved cards stays.
        useSkin(start + brokenBackground + goodSuits + end);
        CGameDataHelper helper(description('F'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        // Reading went on past the broken background, since the suit background comes after it in
        // the skin.
        EXPECT_FALSE(data.leavedCardsSuitBackground.isNull());
    }
    {
        useSkin(start + goodBackground + brokenSuits + end);
        CGameDataHelper helper(description('F'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        // A broken suit background is not dropped. The conversion error reaches the caller in its
        // own words, without the skin's error text around it.
        EXPECT_EQ(loadError(data), "CStringUtf8 conversion to int32: '7px' has bad format");
    }
    {
        // A replay shows no leaved cards but the selector.
        useSkin(start + goodBackground + brokenSuits + end);
        // The fourth argument makes this a replay. The skin still has the broken suit background,
        // so a load without error proves that the leaved cards were not read at all.
        CGameDataHelper helper(description('F'), 0, model.get(), true, false);
        CTableGraphicsData data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_TRUE(data.leavedCardsMatrix.isEmpty());
        // The attribute in the skin says FALSE, but the default remains because the element was
        // skipped.
        EXPECT_TRUE(data.hideLeavedCardsOnFourSeatsTable);
        EXPECT_EQ(centre(data.selectorImage), "#ff778899");
    }
    {
        // Plain Chinese poker is no open-face game.
        useSkin(start + goodBackground + goodSuits + end);
        CGameDataHelper helper(description('N'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_TRUE(data.leavedCardsMatrix.isEmpty());
        // Game N drops the selector as well, while a replay of game F keeps it.
        EXPECT_TRUE(data.selectorImage.isNull());
    }
}

// Rummy tables read the joker and its wild mark from the face skin; without the elements both
// stay null, unless the player's face sheet holds a joker after its aces (no back cell there),
// and poker tables never read them.
TEST_F(CardsTest, RummyTablesReadTheJokers)
{
    // The joker and the mark have colours that occur in no sheet, so neither can be mistaken for a
    // cell.
    writeSolid(cards + "/face/base/joker.png", 20, 28, qRgb(0xE1, 0xD2, 0x13));
    writeSolid(cards + "/face/base/joker_mask.png", 8, 8, qRgb(0xF4, 0x15, 0xE6));
    const std::string jokers =
        R"(<jokercard><img src="joker.png"/></jokercard><jokermask><img src="joker_mask.png"/></jokermask>)";
    {
        // Card code 53 lies beyond the 52 cards and leads to the joker picture.
        useSkin(kMatrices + "<params/>" + jokers);
        Poker::gui::CGameDataHelperRummy helper(description('A'), 0, model.get(), false, false);
        Poker::gui::CTableGraphicsDataRummy data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_EQ(centre(data.jokerImage), "#ffe1d213");
        EXPECT_EQ(centre(*data.cardImage(53)), "#ffe1d213");
        EXPECT_EQ(centre(data.wildJokerMarkImage), "#fff415e6");
    }
    {
        // The two elements are independent: a joker without its mark loads, and the mark stays
        // null.
        useSkin(kMatrices + "<params/>" + R"(<jokercard><img src="joker.png"/></jokercard>)");
        Poker::gui::CGameDataHelperRummy helper(description('A'), 0, model.get(), false, false);
        Poker::gui::CTableGraphicsDataRummy data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_FALSE(data.jokerImage.isNull());
        EXPECT_TRUE(data.wildJokerMarkImage.isNull());
    }
    {
        // The own cards fall back to the second set here. Its column 13 is a back cell, so it is
        // not taken for a joker.
        useSkin(kMatrices + "<params/>");
        Poker::gui::CGameDataHelperRummy helper(description('A'), 0, model.get(), false, false);
        Poker::gui::CTableGraphicsDataRummy data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_TRUE(data.jokerImage.isNull());
        EXPECT_TRUE(data.wildJokerMarkImage.isNull());
    }
    {
        // The sheet of the player's own cards has no back cell: its fourteenth column is the joker.
        useSkin(R"(<own_second_set cols="14" rows="4"><img src="faces.png"/></own_second_set>)" + kMatrices +
                "<params/>");
        Poker::gui::CGameDataHelperRummy helper(description('A'), 0, model.get(), false, false);
        Poker::gui::CTableGraphicsDataRummy data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        // Both codes show row 0. By plain division code 55 would be rank 13 and suit 3, so this
        // also shows that the suit part is not used for a joker.
        for (const std::int32_t joker : {52, 55})
        {
            // The pointer is asserted first, because the next line reads through it.
            ASSERT_NE(data.cardImage(joker), nullptr) << joker;
            EXPECT_EQ(centre(*data.cardImage(joker)), cellColour(13, 0, 0x01)) << joker;
        }
        EXPECT_TRUE(data.wildJokerMarkImage.isNull());
    }
    {
        // The same joker elements on a table of game H must do no harm to the load.
        useSkin(kMatrices + "<params/>" + jokers);
        CGameDataHelper helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        EXPECT_EQ(loadError(data), "");
    }
}

// Runs the whole loader on the test skin and not just the cards step, so it also covers the path
// from the skins to the card and layout members.
TEST_F(CardsTest, TestSkinCardImagesShowTheFaceAndBackSkinsCells)
{
    Poker::gui::CTableBackgroundSkinsManager backgroundSkin{CStringUtf8("SelectedTableBackground"),
                                                            CStringUtf8("res.xml")};
    Poker::gui::CFeltSkinsManager feltSkin{CStringUtf8("SelectedFelt"), CStringUtf8("res.xml")};
    // The path is joined to the folder names without a separator, so it has to end with one.
    const std::string content = zad::test::testSkinContentPath();
    tableSkin.loadSkin(CStringUtf8((content + "skins/table/base").c_str()));
    backgroundSkin.loadSkin(CStringUtf8((content + "skins/table_background/base").c_str()));
    feltSkin.loadSkin(CStringUtf8((content + "skins/felt/base").c_str()));
    cardSkin.loadSkin(CStringUtf8((content + "skins/cards/base").c_str()));
    backSkin.loadSkin(CStringUtf8((content + "skins/card_back/base").c_str()));
    Poker::gui::CTableGraphicsSkins skins{tableSkin, backgroundSkin, feltSkin, cardSkin, backSkin};
    Poker::scl::CResizePolicy rule;
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    Poker::gui::loadTableGraphics(Poker::gui::CTableGraphicsForm(), skins, data, CStringUtf8("/table"), 6,
                                  CStringUtf8("background"), rule);

    // The own second set of the manifest (blue 0x52) by card code, the back skin's mini card.
    EXPECT_EQ(centre(*data.cardImage(0)), "#ff102052");
    // Code 27 is rank 6 and suit 3, so red is 0x70 and green is 0xE0 as in cellColour(). The blue
    // 0x52 belongs to the own set.
    EXPECT_EQ(centre(*data.cardImage(27)), "#ff70e052");
    EXPECT_EQ(centre(*data.cardImage(51)), "#ffd0e052");
    // The code -1 stands for a hidden card and gives the back, here the mini card with blue 0xa1.
    EXPECT_EQ(centre(*data.cardImage(-1)), "#ff3050a1");
    EXPECT_EQ(data.ownFaces.cellWidth(), 30);
    // The second set (blue 0x51) with the back skin's back cell.
    EXPECT_EQ(centre(data.smallFaces.at(6, 3)), "#ff70e051");
    // The back cell has blue 0xa3 and the mini card 0xa1, so swapping the two back pictures would
    // fail here or at code -1.
    EXPECT_EQ(centre(data.smallFaces.at(13, 0)), "#ff3050a3");
    EXPECT_EQ(data.cardsPoint, QPoint(300, 230));
    EXPECT_EQ(data.tableCardSpace, 4);
    EXPECT_EQ(data.downCardSpace, 9);
    EXPECT_EQ(data.upCardSpace, 12);
    EXPECT_EQ(data.ownUpCardSpace, 16);
    EXPECT_TRUE(data.markCombination);
}

// ---- The card layout ----

// The hand the table shows now is of that game.
void withState(CGameDataHelperBase& helper, std::int32_t stateGame)
{
    // Sets the game of the current hand and leaves the table's description as it was, so the two
    // can differ on purpose.
    auto state = std::make_shared<Poker::CClientGameStateBase>();
    state->gameType = stateGame;
    helper.setGameState(state);
}

// With the option on and a Hold'em hand the loader reads other attribute names. The skin does not
// have them, so the values start from the defaults and not from the 5 and 7 of the plain names.
TEST_F(CardsTest, NoOverlapOptionOnAHoldemHandReadsItsOwnSpacesAndWidensByTheCards)
{
    selectSkins("base", "red");
    useSkin(kMatrices + R"(<params downcardspace="5" upcardspace="7" downcardspace-v="2" upcardspace-v="3"
                            own-upcardspace-v="4" downcardspace-no-overlap-typo="1"/>)");
    struct Case
    {
        const char* name;
        bool option;
        std::int32_t game;
        std::int32_t down;
        std::int32_t up;
        std::int32_t downV;
        std::int32_t upV;
    };
    // The back skin "red" has a 24-pixel back; the cells are 20 wide.
    const Case cases[] = {
        {"on, Hold'em: the defaults widened", true, 'H', 8 + 24, 23 + 20, 0, 0},
        {"on, Omaha: the plain names", true, 'O', 5, 7, 2, 3},
        {"off, Hold'em", false, 'H', 5, 7, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The option must be stored before the load, which is when it is read.
        setOption(c.option);
        CGameDataHelperBase helper(description(c.game), 0, model.get(), false, false);
        withState(helper, c.game);
        CTableGraphicsDataBase data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        // With the option on, the hidden cards widen by the back: 8 + 24 = 32. The shown cards
        // widen by the cell: 23 + 20 = 43.
        EXPECT_EQ(data.downCardSpace, c.down);
        EXPECT_EQ(data.upCardSpace, c.up);
        // The skin gives no horizontal space for the own shown cards, so they copy the space of
        // the others after it was widened.
        EXPECT_EQ(data.ownUpCardSpace, c.up);
        EXPECT_EQ(data.downCardSpaceV, c.downV);
        EXPECT_EQ(data.upCardSpaceV, c.upV);
        // The own seat's vertical step stays.
        EXPECT_EQ(data.ownUpCardSpaceV, 4);
    }

    // The option follows the hand's game, not the table's.
    setOption(true);
    // The table is Hold'em but the hand is Omaha, and the plain upcardspace of 7 is read.
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    withState(helper, 'O');
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(data.upCardSpace, 7);
}

// Most cases give a few attributes and check through a function of their own, so a case names just
// the members it is about.
TEST_F(CardsTest, LayoutParametersStartFromTheirDefaultsAndOwnValuesCopyTheirPartners)
{
    selectSkins("base", "base");
    struct Case
    {
        const char* name;
        std::int32_t game;
        std::string params;
        // Gets the loaded data and makes the case's checks. It runs after the load was asserted to
        // succeed.
        std::function<void(const CTableGraphicsDataBase&)> check;
    };
    const Case cases[] = {
        {"no attributes: the defaults", 'H', "<params/>",
         [](const CTableGraphicsDataBase& d)
         {
             EXPECT_FALSE(d.markCombination);
             EXPECT_EQ(d.combinationAlpha, 95);
             EXPECT_TRUE(d.divideHidden);
             EXPECT_TRUE(d.useTableHiddenCard);
             EXPECT_EQ(d.tableCardSpace, 3);
             EXPECT_EQ(d.tableCardSpaceV, 3);
             EXPECT_EQ(d.downCardSpace, 8);
             EXPECT_EQ(d.upCardSpace, 23);
             EXPECT_EQ(d.ownUpCardSpace, 23);
             EXPECT_EQ(d.cardsLedge, 10);
             // The largest int32, which in practice means that no number of cards is too many for
             // rotation.
             EXPECT_EQ(d.upCardsMaxForRotation, 2147483647);
             EXPECT_EQ(d.ownUpCardsMaxForRotation, 2147483647);
             // The alignments are 0 for left, 1 for centre and 2 for right, as the cases below
             // show.
             EXPECT_EQ(d.cardsAngleAlignment, 1);
             EXPECT_EQ(d.cardsPoint, QPoint(0, 0));
         }},
        {"own values copy their partners", 'H',
         R"(<params upcardspace="11" upcard-angle-between="6" upcards-max-for-rotation="3"
                    cards-angle-alignment="right" own-upcard-angle-between="-2"/>)",
         [](const CTableGraphicsDataBase& d)
         {
             // An own value that the skin leaves out follows its partner, so the 11 is taken over
             // here. The angle below was given as -2 and keeps that, although its partner is 6.
             EXPECT_EQ(d.ownUpCardSpace, 11);
             EXPECT_EQ(d.ownUpCardsMaxForRotation, 3);
             EXPECT_EQ(d.cardsAngleAlignment, 2);
             EXPECT_EQ(d.ownCardsAngleAlignment, 2);
             EXPECT_EQ(d.upCardAngleBetween, 6);
             EXPECT_EQ(d.ownUpCardAngleBetween, -2);
         }},
        {"an alignment with a capital keeps the default", 'H',
         R"(<params cards-angle-alignment="Center" own-cards-angle-alignment="left"/>)",
         [](const CTableGraphicsDataBase& d)
         {
             // The names of the alignments are matched with their case, so "Center" is unknown and
             // the default 1 stays.
             EXPECT_EQ(d.cardsAngleAlignment, 1);
             EXPECT_EQ(d.ownCardsAngleAlignment, 0);
         }},
        {"the alpha's low 8 bits, from the plain params", 'H',
         R"(<params combinationalpha="300"/>
            <params game="H" combinationalpha="7" markcombination="true" dividehidden="TRUE"
                    use-table-hidden-card="false" draw-full-height="true" top-on-seat="true"
                    shown-top-on-seat="yes"/>)",
         [](const CTableGraphicsDataBase& d)
         {
             // 300 is 256 + 44, and the low 8 bits are 44. The 7 in the params for game H is not
             // used for this value, although the flags below do come from that element.
             EXPECT_EQ(d.combinationAlpha, 44);
             EXPECT_TRUE(d.markCombination);
             // This flag accepts "true" in small letters only, so "TRUE" turns it off although its
             // default is on. The "yes" of shown-top-on-seat also counts as false.
             EXPECT_FALSE(d.divideHidden);
             EXPECT_FALSE(d.useTableHiddenCard);
             EXPECT_TRUE(d.drawFullHeight);
             EXPECT_TRUE(d.topOnSeat);
             EXPECT_FALSE(d.shownTopOnSeat);
         }},
        {"stud reads its own up-card space and flag", 'S',
         R"(<params upcardspace="5" upcardspace-stud="9" stud-cards-at-shown-pos="true"
                    use-table-hidden-card="false"/>)",
         [](const CTableGraphicsDataBase& d)
         {
             // On a stud table the 9 of the stud attribute takes the place of the plain 5.
             EXPECT_EQ(d.upCardSpace, 9);
             EXPECT_TRUE(d.studCardsAtShownPos);
             // The skin says false, but for game S the value stays at its default of true.
             EXPECT_TRUE(d.useTableHiddenCard);
         }},
        {"the cards point", 'H', R"(<pos x="40" y="50" w="9" h="7"/><params/>)",
         [](const CTableGraphicsDataBase& d) { EXPECT_EQ(d.cardsPoint, QPoint(40, 50)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useSkin(kMatrices + c.params);
        CGameDataHelperBase helper(description(c.game), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        // Values of an earlier load do not survive.
        data.tableCardSpace = 99;
        // The planted 99 must be gone after the load, even in the cases whose params give no space
        // at all.
        data.upCardSpace = 99;
        ASSERT_EQ(loadError(data), "");
        c.check(data);
    }
}

// Two ways of reading numbers live side by side in the same element. Strict attributes refuse
// "12px" and end the load, lenient ones take the 12.
TEST_F(CardsTest, StrictNumbersFailLenientOnesReadTheirLeadingDigits)
{
    selectSkins("base", "base");
    struct Case
    {
        const char* params;
        std::string expected;
    };
    const Case cases[] = {
        {R"(<params tablecardspace="12px"/>)", "CStringUtf8 conversion to int32: '12px' has bad format"},
        {R"(<params own-upcardspace="x"/>)", "CStringUtf8 conversion to int32: 'x' has bad format"},
        {R"(<other/>)", "CXmlElem: Child node /table/tablegraphics/cards/params not found in "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params);
        useSkin(kMatrices + c.params);
        CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        const std::string text = loadError(data);
        // rfind() from position 0 finds the text only at the very start. The message about the
        // missing params goes on after the expected part, so a full comparison would not do.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    }
    useSkin(kMatrices +
            R"(<params combinationalpha="12px" use-card-space-width="true" upcard-space-width="60px"/>)");
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(data.combinationAlpha, 12);
    // The width "60px" is read as 60. Less the cell of 20 and divided by the 2 cards of Hold'em,
    // that gives 20.
    EXPECT_EQ(data.upCardSpace, (60 - 20) / 2);
}

// The step between shown cards is the width less one cell, divided by the cards per player. For
// 120, a cell of 60 and 2 cards it is (120 - 60) / 2 = 30.
TEST_F(CardsTest, CardSpaceWidthSpreadsTheShownCards)
{
    selectSkins("base", "base");
    const std::string wide = R"(
        <second_set cols="14" rows="4"><img src="wide.png"/></second_set>
        <set cols="14" rows="4"><img src="wide.png"/></set><minicard src="back.png"/>)";
    struct Case
    {
        const char* name;
        std::int32_t game;  // Hold'em has 2 cards per player, Omaha 4
        bool option;
        std::string params;
        std::int32_t up;
        std::int32_t ownUp;
    };
    // Omaha divides by 4: (120 - 60) / 4 = 15 and (260 - 60) / 4 = 50. With just the own width
    // given, the others keep their 4 and the own cards get (100 - 60) / 2 = 20. A width of 50 is
    // less than the cell, and the result is 0 and not negative.
    const Case cases[] = {
        {"W 120, cell 60, 2 cards", 'H', false,
         R"(<params use-card-space-width="TRUE" upcard-space-width="120"/>)", 30, 30},
        {"replacing the no-overlap widening", 'H', true,
         R"(<params use-card-space-width="True" upcard-space-width="120"/>)", 30, 30},
        {"an own width of its own", 'O', false,
         R"(<params use-card-space-width="true" upcard-space-width="120" own-upcard-space-width="260"/>)", 15,
         50},
        {"only the own width", 'H', false,
         R"(<params upcardspace="4" use-card-space-width="true" own-upcard-space-width="100"/>)", 4, 20},
        {"a cell wider than W", 'H', false,
         R"(<params use-card-space-width="true" upcard-space-width="50"/>)", 0, 0},
        {"not asked for", 'H', false,
         R"(<params upcardspace="4" use-card-space-width="no" upcard-space-width="120"/>)", 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In the second case the option alone would give 23 + 60 = 83. The 30 expected there shows
        // that the given width wins.
        setOption(c.option);
        useSkin(wide + c.params);
        CGameDataHelperBase helper(description(c.game), 0, model.get(), false, false);
        withState(helper, c.game);
        CTableGraphicsDataBase data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_EQ(data.upCardSpace, c.up);
        // Without an own width the own cards take the step of the others, as in the first two
        // cases.
        EXPECT_EQ(data.ownUpCardSpace, c.ownUp);
    }
}

// The number of cards per player is the divisor, so zero cards need an answer of their own. It is
// 0, not the default of 23.
TEST_F(CardsTest, CardSpaceWidthWithoutCardsPerPlayerIsZero)
{
    selectSkins("base", "base");
    useSkin(kMatrices + R"(<params use-card-space-width="true" upcard-space-width="120"/>)");
    // No game parameters: no cards per player.
    CGameDataHelperBase helper(description(0), 0, model.get(), false, false);
    // The precondition of the test. If game 0 ever got cards, the checks below would no longer
    // cover the zero divisor.
    ASSERT_EQ(helper.gameParameters().holeCards(), 0);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(data.upCardSpace, 0);
    EXPECT_EQ(data.ownUpCardSpace, 0);
}

// Lengths are scaled once on the way in. An own value copied from its partner is already scaled
// and must not be scaled again.
TEST_F(CardsTest, ScaledSkinMapsEachLengthOnce)
{
    selectSkins("base", "base");
    useSkin(kMatrices + R"(<resize w="K" h="K"/>
        <params tablecardspace="4" tablecardspace-v="5" upcardspace="10" upcardspace-v="6" downcardspace="7"
                cards-ledge="3" upcard-angle-between="8"/>)");
    Poker::gui::CResLoader& loader = tableSkin.getResLoader();
    // From 400 x 300 to 800 x 900 widths double and heights triple. The two factors differ, so a
    // length mapped along the wrong axis shows up.
    loader.setScreenSizes(Poker::scl::CSize(400, 300), Poker::scl::CSize(800, 900));
    CGameDataHelperBase helper(description('H'), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    ASSERT_EQ(loadError(data), "");
    EXPECT_EQ(data.tableCardSpace, 8);
    // The board's vertical gap is a width.
    EXPECT_EQ(data.tableCardSpaceV, 10);
    EXPECT_EQ(data.upCardSpace, 20);
    // The value is copied from the scaled 20. Scaling it a second time would give 40.
    EXPECT_EQ(data.ownUpCardSpace, 20);
    // A true height: 6 * 3 = 18, where the factor for widths would give 12.
    EXPECT_EQ(data.upCardSpaceV, 18);
    EXPECT_EQ(data.ownUpCardSpaceV, 18);
    EXPECT_EQ(data.downCardSpace, 14);
    EXPECT_EQ(data.cardsLedge, 6);
    // An angle is not a length and keeps its 8.
    EXPECT_EQ(data.upCardAngleBetween, 8);
    // Removes the sizes from the skin's loader, so the scaling does not outlast this test's
    // checks.
    loader.clearLayoutSizes();
}

// Chinese poker needs the cards-expand-chinese element, while the discard place may be left out.
// These skins have no set element either, and the tables load without it.
TEST_F(CardsTest, ChinesePokerTablesReadTheirRows)
{
    selectSkins("base", "base");
    const std::string chinese = R"(
        <second_set_chinese cols="14" rows="4"><img src="faces.png"/></second_set_chinese>
        <minicard src="back.png"/><params/>)";
    {
        useSkin(chinese + R"(<cards-expand-chinese x="100" y="400" w="300" max-w="250"/>)");
        CGameDataHelper helper(description('N'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        // A place left from before the load. With no discard element in the skin it has to become
        // null and not stay as it was.
        data.discardPosition = Poker::scl::CPosition(1, 2, 3, 4);
        ASSERT_EQ(loadError(data), "");
        EXPECT_TRUE(data.discardPosition.isNull());
        EXPECT_EQ(data.handRowPosition.x, 100);
        EXPECT_EQ(data.handRowPosition.width, 300);
        // Records that the skin gave a width at all. The upper limit of 250 is held apart from the
        // width of 300 and does not cut it here.
        EXPECT_TRUE(data.handRowPosition.widthGiven);
        EXPECT_EQ(data.handRowMaxWidth, 250);
    }
    {
        // An empty cards-expand-chinese is enough for the load, and the largest width is then 0.
        useSkin(chinese + R"(<discard-cards-chinese x="5" y="6" w="7" h="8"/><cards-expand-chinese/>)");
        CGameDataHelper helper(description('N'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        ASSERT_EQ(loadError(data), "");
        EXPECT_EQ(data.discardPosition, Poker::scl::CPosition(5, 6, 7, 8));
        EXPECT_EQ(data.handRowMaxWidth, 0);
    }
    {
        useSkin(chinese);
        CGameDataHelper helper(description('N'), 0, model.get(), false, false);
        CTableGraphicsData data(&helper, false);
        const std::string text = loadError(data);
        // Only the start of the message is compared, because it goes on after "not found in".
        EXPECT_EQ(
            text.rfind("CXmlElem: Child node /table/tablegraphics/cards/cards-expand-chinese not found in ",
                       0),
            0u)
            << text;
    }
}

}  // namespace

}  // namespace zad_table_graphics_cards_test
