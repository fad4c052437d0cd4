// Loading a table skin's graphics description into a new drawing data: the window picture, the
// resize rule, the table background and felt from their shared folders, the table-level
// pictures, the screen margins during the load, and the errors of a skin that lacks a part.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/resize_policy.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_loader.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_loader_test
{

namespace
{

using Poker::CTableInfoPermanent;
using Poker::gui::CCardBackSkinsManager;
using Poker::gui::CCardsSkinsManager;
using Poker::gui::CClientTableBackgroundSkinsManager;
using Poker::gui::CFeltSkinsManager;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::CTableBackgroundSkinsManager;
using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::CTableGraphicsForm;
using Poker::gui::CTableGraphicsSkins;
using Poker::gui::CTableSkinsManager;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using zad::base::CStringUtf8;

// These index tableImages. Two of them come from the drawing data's own constants and follow it if
// it changes; the literals have to be changed by hand along with the slots.
constexpr std::size_t kBackground = 0;
constexpr std::size_t kFelt = 1;
constexpr std::size_t kSpin = CTableGraphicsDataBase::kSpinAndGoBackgroundSlot;
constexpr std::size_t kTable = 3;
constexpr std::size_t kLogo = 4;
constexpr std::size_t kLog = 5;
constexpr std::size_t kRakeInfo = 6;
constexpr std::size_t kJackpot = 7;
constexpr std::size_t kInfo = CTableGraphicsDataBase::kTableInfoSlot;
constexpr std::size_t kPotBackground = 9;
constexpr std::size_t kCongratulation = 10;

std::string str(const CStringUtf8& text)
{
    // Copying through c_str() ends the text at its first zero byte.
    return std::string(text.c_str());
}

// Takes a drawing data as well as a plain picture, since the tests pass both. The halves are
// integer divisions, so an 800 wide picture is sampled at x = 400. The picture must not be null;
// the tests check for that first where a slot may be empty.
std::string centreColour(const Poker::scl::CImage& image)
{
    return colourName(pixelAt(image, image.width() / 2, image.height() / 2));
}

// The tournament id ties the table to a record in the model: the spin-and-go test passes 900, the
// m_id of the record it applied, and the other tests pass 0.
CTableInfoPermanent description(std::int32_t gameType, std::uint32_t tournament)
{
    CTableInfoPermanent info;
    info.m_id = 77;
    info.m_seats = 10;
    info.m_gameType = gameType;
    info.m_blinds = {5, 10};
    info.m_tour = tournament;
    return info;
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps line ends as they are in the file, which matters to replaced texts that
    // contain "\n". A file that cannot be opened gives an empty string, which then shows up as a
    // failed search in replaced().
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content)
{
    // The folder must exist already, because the stream creates the file but no folders. The
    // stream closes when the function returns, so a loadSkin() call after it reads the complete
    // content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The text with its first `from` replaced; the test fails when the skin lacks it.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // EXPECT_NE records the failure but lets the function go on, so the check below is still
    // needed: replace() at npos would throw std::out_of_range. On a miss the text comes back
    // unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Members are initialised in the order they are declared, so the skins set has to stay below the
// five managers it is built from. The form and the rule are members too, so what one load or test
// step sets in them is still there for the next load of the same test.
class TableGraphicsLoaderTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        tablegraphicstest::ensureApplication();
        FormatterTest::SetUp();
        // The idiom is saved before it is overwritten, and desktop is set before the skins are
        // loaded. Tests that need a phone switch it themselves.
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        useSkins(zad::test::testSkinContentPath());
    }

    void TearDown() override
    {
        // The instance is shared and outlives the fixture, while the managers it keeps for an
        // owner are looked up by the address of a member that goes away with the fixture.
        CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        // Counterpart of the scan in the spin-and-go test: the list of available skins is reached
        // through a static call, so its content would otherwise carry over to later tests.
        CTableBackgroundSkinsManager::availableSkins().scan(CStringUtf8("/no-such-folder"));
        // Also covers a test that left its loop early, after switching to the phone and before
        // switching back.
        Poker::cc::setUiIdiom(idiom);
        FormatterTest::TearDown();
    }

    // The content path must end with a slash, since the folder names are appended directly. The
    // card and card back managers get no skin here. A test may call this again to move the same
    // managers to another copy of the skins.
    void useSkins(const std::string& content)
    {
        tableSkin.loadSkin(CStringUtf8((content + "skins/table/base").c_str()));
        backgroundSkin.loadSkin(CStringUtf8((content + "skins/table_background/base").c_str()));
        feltSkin.loadSkin(CStringUtf8((content + "skins/felt/base").c_str()));
    }

    // The skin copy's table description with a change made to it.
    void useChangedSkin(const std::function<std::string(const std::string&)>& change)
    {
        // A new copy for each call means that changes do not add up from case to case. Keeping it
        // in a member lets its folder outlive this function, for the load that follows.
        copy = std::make_unique<zad::test::TestSkinCopy>();
        const std::string res = copy->contentPath() + "skins/table/base/res.xml";
        // The description has to be rewritten before useSkins(), so that the skin is loaded from
        // the changed text.
        writeFile(res, change(readFile(res)));
        useSkins(copy->contentPath());
    }

    void load(CTableGraphicsDataBase& data, const char* background = "background")
    {
        // The seat count of 10 agrees with m_seats in description(). The background name selects
        // the window picture by its name attribute under "/table". Margins and a relayout callback
        // that a test put into the form take effect here.
        Poker::gui::loadTableGraphics(form, skins, data, CStringUtf8("/table"), 10, CStringUtf8(background),
                                      rule);
    }

    int idiom = 0;
    // Its value is not used, just its address: the table skin manager gets it, and the spin-and-go
    // test passes the same address to getOrCreate(), so both mean the same table.
    int owner = 0;
    CTableSkinsManager tableSkin{CStringUtf8("SelectedTableSkin"), CStringUtf8("res.xml"), &owner};
    CTableBackgroundSkinsManager backgroundSkin{CStringUtf8("SelectedTableBackground"),
                                                CStringUtf8("res.xml")};
    CFeltSkinsManager feltSkin{CStringUtf8("SelectedFelt"), CStringUtf8("res.xml")};
    CCardsSkinsManager cardSkin{CStringUtf8("SelectedCards"), CStringUtf8("res.xml")};
    CCardBackSkinsManager cardBackSkin{CStringUtf8("SelectedCardBack"), CStringUtf8("res.xml")};
    CTableGraphicsSkins skins{tableSkin, backgroundSkin, feltSkin, cardSkin, cardBackSkin};
    CTableGraphicsForm form;
    Poker::scl::CResizePolicy rule;
    // Helpers get this as a raw pointer. They are locals of the test bodies, so the model outlives
    // them.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    // Null until a test asks for a changed skin.
    std::unique_ptr<zad::test::TestSkinCopy> copy;
};

TEST_F(TableGraphicsLoaderTest, TestSkinFillsTheWindowBackgroundFeltAndTableLevelPictures)
{
    // Declared before the drawing data, which receives its address; locals are destroyed in
    // reverse order, so the data goes first. The other tests keep the same order.
    CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    // A different picture is put in beforehand, so the colour checked further down proves that the
    // load replaces a dealer button that is already there.
    data.dealerButton = tablegraphicstest::skinPicture("seat_bg.png");
    load(data);

    // The drawing data is itself the window picture, so its own width and centre are checked here.
    EXPECT_EQ(data.width(), 800);
    EXPECT_EQ(centreColour(data), "#ff101012");
    // The rule is an output of the load: the fixture passes it in as constructed, and the modes
    // come back filled from the skin.
    EXPECT_EQ(rule.xMode, Poker::scl::CResizePolicy::kModeKeep);
    EXPECT_EQ(rule.widthMode, Poker::scl::CResizePolicy::kModeDifference);

    struct Slot
    {
        std::size_t index;
        const char* colour;  // null: empty
        int x;
        int y;
    };
    // Positions are those of the description: the table has pos x="50" y="80" and the log x="10"
    // y="490". The background and felt elements have no pos and land at 0, 0.
    const Slot expectedSlots[] = {
        {kBackground, "#ff402022", 0, 0},
        {kFelt, "#ff106022", 0, 0},
        {kSpin, nullptr, 0, 0},
        {kTable, "#ff208032", 50, 80},
        {kLogo, "#ffc0c032", 360, 200},
        {kLog, "#ff303072", 10, 490},
        {kRakeInfo, "#ffa0a0f2", 375, 330},
        {kJackpot, "#fff0c012", 600, 20},
        {kInfo, "#ff5060a1", 0, 0},
        {kPotBackground, "#ff806041", 370, 300},
        {kCongratulation, "#ffe0c042", 300, 150},
    };
    for (const Slot& slot : expectedSlots)
    {
        SCOPED_TRACE(slot.index);
        const Poker::scl::CImageWithPoint& image = data.tableImages[slot.index];
        if (slot.colour == nullptr)
        {
            // An empty slot has no centre pixel to read, so the remaining checks are skipped. The
            // spin-and-go slot is the empty one, as this table belongs to no tournament.
            EXPECT_TRUE(image.isNull());
            continue;
        }
        // Fatal on purpose of the next line: reading a pixel needs a picture.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(centreColour(image), slot.colour);
        // The zeros given for the info slot are fillers and say nothing about where its picture
        // lies.
        if (slot.index != kInfo)
        {
            EXPECT_EQ(image.point().x, slot.x);
            EXPECT_EQ(image.point().y, slot.y);
        }
    }
    // The description's widow has x="300" y="240" w="200" h="40"; the point is its corner, not its
    // centre, which would be 400, 260.
    EXPECT_EQ(data.widowPoint, QPoint(300, 240));
    EXPECT_EQ(centreColour(data.dealerButton), "#fff0f0f1");
    EXPECT_EQ(centreColour(data.congratulationPotBackground), "#ffc0a042");
    // Inside the congratulation, kept relative to its picture (at 300, 150), as the scene draws it.
    EXPECT_EQ(data.congratulationPotBackground.point(), Poker::scl::CPoint(40, 50));
    EXPECT_EQ(centreColour(data.sharePrizeBackground), "#ff80c0e2");
    EXPECT_EQ(centreColour(data.widowImage), "#ff60c0c2");
    EXPECT_EQ(centreColour(data.winnerPopupImage), "#fff0f0a2");
    EXPECT_EQ(data.winnerPopupImage.point().y, 100);
    EXPECT_TRUE(data.winnerPopupFont.bold());

    // Fold, and call twice (the later wins); an unknown action whose picture is missing adds
    // nothing.
    ASSERT_EQ(data.balloons.size(), 2u);
    EXPECT_EQ(centreColour(data.balloons.at(1)), "#fff0a0a2");
    EXPECT_EQ(centreColour(data.balloons.at(3)), "#ffa0f0f2");

    // A frame with a point but no picture still takes its place.
    ASSERT_EQ(data.coloredFrameImages.size(), 3u);
    EXPECT_EQ(centreColour(data.coloredFrameImages[0]), "#fff01022");
    EXPECT_EQ(data.coloredFrameImages[1].point().x, 7);
    EXPECT_TRUE(data.coloredFrameImages[2].isNull());
}

TEST_F(TableGraphicsLoaderTest, BackgroundKindPicksTheWindowPictureAndTheLogo)
{
    struct Case
    {
        const char* kind;
        const char* window;
        const char* logo;
    };
    // The kind changes the window picture in each row, but the logo differs just for
    // "background_tournament": the final keeps the colour of the plain table.
    const Case cases[] = {
        {"background", "#ff101012", "#ffc0c032"},
        {"background_tournament", "#ff121012", "#ffc03232"},
        {"background_final_tournament", "#ff121210", "#ffc0c032"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The game stays the same for every kind and has no tournament, so the differences come
        // from the name passed to the load. Fresh data per case keeps pictures of the previous
        // load out of the check.
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        load(data, c.kind);
        EXPECT_EQ(centreColour(data), c.window);
        EXPECT_EQ(centreColour(data.tableImages[kLogo]), c.logo);
    }
}

TEST_F(TableGraphicsLoaderTest, TableBackgroundComesFromTheSelectedSkinsSharedFolder)
{
    struct Case
    {
        const char* name;
        const char* skinFolder;
        int idiom;
        const char* colour;
    };
    // The name of the selected skin's last folder decides. "green" has a shared folder of its own;
    // "blue" has none and gets #ff402022, the colour the first test sees with base; "base" on a
    // phone gives #ff402042 instead.
    const Case cases[] = {
        {"a skin with its folder", "green", Poker::cc::kIdiomDesktop, "#ff204022"},
        {"a skin without a folder takes base's", "blue", Poker::cc::kIdiomDesktop, "#ff402022"},
        {"the mobile folders on a phone", "base", Poker::cc::kIdiomPhone, "#ff402042"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The temporary skin holds nothing but a stub description, so a picture that appears in
        // the slot cannot have come from the skin's own folder.
        QTemporaryDir folder;
        const QString skinPath = folder.path() + "/" + c.skinFolder;
        // The folder must be made first, because writeFile() does not create it.
        ASSERT_TRUE(QDir().mkpath(skinPath));
        writeFile((skinPath + "/res.xml").toStdString(), "<skin/>");
        backgroundSkin.loadSkin(CStringUtf8(skinPath.toUtf8().constData()));
        Poker::cc::setUiIdiom(c.idiom);
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        load(data);
        EXPECT_EQ(centreColour(data.tableImages[kBackground]), c.colour);
        // Puts the next case's loadSkin() back under the desktop idiom, as in SetUp().
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
}

TEST_F(TableGraphicsLoaderTest, SkinWithoutBalloonListHasTheSingleBalloonUnderKeyZero)
{
    struct Case
    {
        const char* name;
        std::string from;
        std::string to;
        std::size_t count;
    };
    // With no list there is one entry under key 0, null if the single balloon is missing as well.
    // A list that is present but has no balloons gives no entries at all, so its presence alone
    // rules out the single balloon.
    const Case cases[] = {
        {"no list, no single balloon: an empty picture", "<infoballoons>", "<other>", 1},
        {"no list, a single balloon", "<infoballoons>",
         R"(<infoballoon src="img/tablegraphics/balloon_fold.png"/><other>)", 1},
        {"a list without balloons", "<balloon type=", "<other type=", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin(
            [&](std::string text)
            {
                // Only the table's list, the first in the description: the player templates have
                // lists of their own. Close tags follow their opening ones.
                const std::size_t end = text.find("</infoballoons>");
                // 15 is the length of "</infoballoons>", so the cut falls just after the closing
                // tag and the rest of the description is appended untouched.
                std::string list = replaced(text.substr(0, end + 15), c.from, c.to);
                // The opening tag was renamed by the replacement above, so the closing tag at the
                // very end of the cut must be renamed too, or the XML would no longer parse.
                if (c.from == "<infoballoons>")
                    list.replace(list.size() - 15, 15, "</other>");
                // replaced() renamed the first balloon; this loop renames the others. It searches
                // from the start each time and ends because "<other " contains no new match. The 9
                // is the length of "<balloon ".
                for (std::size_t at = list.find("<balloon ");
                     c.from == "<balloon type=" && at != std::string::npos; at = list.find("<balloon "))
                    list.replace(at, 9, "<other ");
                return list + text.substr(end + 15);
            });
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        load(data);
        ASSERT_EQ(data.balloons.size(), c.count);
        if (c.count == 1)
        {
            // The trailing space makes this true for the second case alone, whose replacement
            // contains an infoballoon element with a src; there the picture must be present, and
            // in the first case it must be null.
            const bool single = c.to.find("infoballoon ") != std::string::npos;
            EXPECT_EQ(data.balloons.at(0).isNull(), !single);
        }
    }
}

TEST_F(TableGraphicsLoaderTest, ChineseGamesReadTheirWidow)
{
    CGameDataHelperBase helper(description('F', 0), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    load(data);
    // The same skin gives 300, 240 for the 'H' game in the first test, so the point depends on the
    // game type of the helper.
    EXPECT_EQ(data.widowPoint, QPoint(250, 260));
}

TEST_F(TableGraphicsLoaderTest, SpinAndGoTableTakesItsBackgroundUnlessThePrizeDrawIsOn)
{
    CTableBackgroundSkinsManager::availableSkins().scan(
        CStringUtf8(zad::test::testSkinContentPath().c_str()));
    // The manager for this owner must exist and have its skin before the load, and the owner has
    // to be the address that the table skin manager was constructed with.
    CClientTableBackgroundSkinsManager::instance().getOrCreate(&owner).loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/table_background/base").c_str()));
    Poker::CTournamentInfoEx record;
    record.m_id = 900;
    record.m_prizeDistribution = 'P';
    record.m_moneyType = 'R';
    record.m_spinTotalPrizeAmount = 100000;
    // The record goes into the model before a helper is made for tournament 900.
    model->tournaments().applyTournamentInfoEx(record);

    for (const bool prizeDraw : {false, true})
    {
        SCOPED_TRACE(prizeDraw);
        CGameDataHelperBase helper(description('H', 900), 0, model.get(), false, false);
        // Set before the load, because it decides which slot is filled. With false the spin-and-go
        // slot has the picture and the ordinary background is null; with true it is the other way
        // round.
        helper.setPrizePoolHidden(prizeDraw);
        CTableGraphicsDataBase data(&helper, false);
        load(data, "background_spin_and_go");
        // The window picture follows the requested kind and is the same in both rounds.
        EXPECT_EQ(centreColour(data), "#ff101212");
        EXPECT_EQ(data.tableImages[kBackground].isNull(), !prizeDraw);
        EXPECT_EQ(data.tableImages[kSpin].isNull(), prizeDraw);
        if (!prizeDraw)
        {
            EXPECT_EQ(centreColour(data.tableImages[kSpin]), "#ff60a051");
        }
    }
}

TEST_F(TableGraphicsLoaderTest, SkinWithoutAPartFailsWithTheElementOrTheLoadersError)
{
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* expected;  // the text's start
    };
    // Two kinds of failure are told apart. An element that is absent gives the XML error with its
    // full path; an element that is there but yields no picture gives the loader's own text. The
    // closing quote in name="background" keeps the search from matching longer names such as
    // "background_tournament".
    const Case cases[] = {
        {"no window picture of the kind", R"(name="background")", R"(name="other")",
         "CXmlElem: Child node /table/img[name=\"background\"] not found in "},
        {"no table background", R"(<table_bg><img src="table_bg.png"/></table_bg>)", "",
         "CXmlElem: Child node /table/tablegraphics/table_bg not found in "},
        {"a table background without a picture", R"(<table_bg><img src="table_bg.png"/>)",
         R"(<table_bg><img src="missing.png"/>)", "The table skin "},
        {"no felt", R"(<felt><img src="felt.png"/></felt>)", "",
         "CXmlElem: Child node /table/tablegraphics/felt not found in "},
        {"a felt without a picture", R"(<felt><img src="felt.png"/>)", "<felt><img/>", "The table skin "},
        {"no table", R"(<table><pos x="50" y="80"/><img src="img/tablegraphics/table.png"/></table>)", "",
         "CXmlElem: Child node /table/tablegraphics/table not found in "},
        {"no widow", R"(<widow><pos x="300" y="240" w="200" h="40"/></widow>)", "",
         "CXmlElem: Child node /table/tablegraphics/widow not found in "},
        {"no log", R"(<log><pos x="10" y="490"/><img src="img/tablegraphics/log.png"/></log>)", "",
         "CXmlElem: Child node /table/tablegraphics/log not found in "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // If the test skin's text changes so that a fragment is no longer found, replaced() fails
        // the case, so it cannot go unnoticed that nothing was removed.
        useChangedSkin([&](const std::string& text) { return replaced(text, c.from, c.to); });
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        try
        {
            load(data);
            ADD_FAILURE() << "loaded";
        }
        catch (const zad::base::EException& error)
        {
            const std::string text = error.what();
            // rfind() with position 0 can match at the start alone, which makes this a prefix
            // check. The rest of the text is not compared, as it goes on to things such as the
            // path of the temporary copy.
            EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
        }
    }
}

TEST_F(TableGraphicsLoaderTest, LoadersErrorNamesTheDescriptionAndTheStep)
{
    const std::string background = R"(<table_bg><img src="table_bg.png"/>)";
    const std::string broken = R"(<table_bg><img src="missing.png"/>)";
    for (const bool withKey : {true, false})
    {
        SCOPED_TRACE(withKey);
        copy = std::make_unique<zad::test::TestSkinCopy>();
        const std::string folder = copy->contentPath() + "skins/table/base/";
        // The description is broken in both rounds; the rounds differ in whether the skin's
        // strings.txt still has the message text.
        writeFile(folder + "res.xml", replaced(readFile(folder + "res.xml"), background, broken));
        if (!withKey)
            writeFile(folder + "strings.txt",
                      replaced(readFile(folder + "strings.txt"),
                               "table-graphics-loader.error:=The table skin %1 cannot be read: %2\n", ""));
        // Both files have to be in their final state before the skins are loaded.
        useSkins(copy->contentPath());
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        try
        {
            load(data);
            ADD_FAILURE() << "loaded";
        }
        catch (const zad::base::ELogicError& error)
        {
            // With the key, %1 becomes the path of the description and %2 the step that failed.
            // Without it, the key itself is the whole message.
            const std::string expected = withKey ? "The table skin " + str(tableSkin.descriptionFilePath()) +
                                                       " cannot be read: Error reading 'table_bg' node"
                                                 : std::string("table-graphics-loader.error");
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

TEST_F(TableGraphicsLoaderTest, MarginsShiftTheLoadAndAreTakenOffAfterItAndAfterAFailure)
{
    // The margins stay in the form for the second load below, which fails.
    form.marginLeft = 10;
    form.marginTop = 5;
    int relayouts = 0;
    bool marginsAtFirstLayout = false;
    // The callback refers to locals of this test while the form is a fixture member, so nothing
    // may load through the form once the body has ended, TearDown() included.
    form.relayout = [&]
    {
        // Counts the call and, on the first one, notes whether the loader already had its margins.
        if (++relayouts == 1)
            marginsAtFirstLayout = tableSkin.getResLoader().insets().any();
    };
    {
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        load(data);
        // Each position is the one without margins plus 10 across and 5 down: the table 50 + 10
        // and 80 + 5, the felt 0 + 10, the widow 300 + 10 and 240 + 5.
        EXPECT_EQ(data.tableImages[kTable].point().x, 60);
        EXPECT_EQ(data.tableImages[kTable].point().y, 85);
        EXPECT_EQ(data.tableImages[kFelt].point().x, 10);
        EXPECT_EQ(data.widowPoint, QPoint(310, 245));
        EXPECT_EQ(data.coloredFrameImages[0].point().x, 15);
        // One layout follows the setting of the margins and one their removal.
        EXPECT_EQ(relayouts, 2);
        EXPECT_TRUE(marginsAtFirstLayout);
        EXPECT_FALSE(tableSkin.getResLoader().insets().any());
    }

    // The felt fails after the margins were set: they are taken off, and the form laid out once
    // more.
    useChangedSkin([](const std::string& text)
                   { return replaced(text, R"(<felt><img src="felt.png"/>)", "<felt><img/>"); });
    // Starts the count again, so the 2 below belongs to the failed load alone.
    relayouts = 0;
    CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    EXPECT_THROW(load(data), zad::base::ELogicError);
    EXPECT_EQ(relayouts, 2);
    EXPECT_FALSE(tableSkin.getResLoader().insets().any());
}

TEST_F(TableGraphicsLoaderTest, EverySeatCountLoadsTheTableLevelElementsThenTheOtherLoadersInOrder)
{
    for (const std::int32_t seats : {2, 6, 9, 10})
    {
        SCOPED_TRACE(seats);
        // Made anew for each seat count, so the text searched below comes from this load and not
        // from the previous one.
        const zad::test::CapturedLog log("debug");
        ASSERT_TRUE(log.capturing());
        CTableInfoPermanent info = description('H', 0);
        // The count is given twice, here and as an argument of the load, and the two must agree.
        // load() is not used because it passes a fixed 10.
        info.m_seats = seats;
        CGameDataHelperBase helper(info, 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        Poker::gui::loadTableGraphics(form, skins, data, CStringUtf8("/table"), seats,
                                      CStringUtf8("background"), rule);

        EXPECT_EQ(centreColour(data), "#ff101012");
        EXPECT_EQ(centreColour(data.tableImages[kBackground]), "#ff402022");
        EXPECT_EQ(centreColour(data.tableImages[kFelt]), "#ff106022");
        EXPECT_EQ(data.tableImages[kTable].point().x, 50);
        EXPECT_EQ(data.tableImages[kLog].point().y, 490);
        EXPECT_EQ(data.widowPoint, QPoint(300, 240));
        EXPECT_EQ(data.seats.size(), static_cast<std::size_t>(seats));

        const std::string logged = log.take();
        std::size_t at = 0;
        for (const char* step : {"cards", "chips", "tables", "players", "practice"})
        {
            // Each search starts after the previous hit, so a step that was logged too early is
            // not found and the order is proved as well as the presence.
            const std::size_t found = logged.find(std::string("Table graphics: ") + step, at);
            // Must stop the test: going on with npos would make the next start npos + 1, which
            // wraps to 0 and would search from the beginning again.
            ASSERT_NE(found, std::string::npos) << step << "\n" << logged;
            at = found + 1;
        }
    }
}

// A window-less table window that records the layouts asked of it.
class LayoutDialog : public Poker::gui::IPokerDialog
{
public:
    LayoutDialog() : IPokerDialog(nullptr, nullptr, nullptr, false) {}
    // The same root node that the loads are given.
    CStringUtf8 getSkinNodeName() const override { return "/table"; }
    CStringUtf8 getDialogId() const override { return "table"; }
    void relayoutWith(Poker::gui::CResLoader& loader, Poker::scl::IWindow* window) override
    {
        // Recorded before the base class does the real layout, so a call is counted even if that
        // layout throws. The pointers are not owned; they are kept for comparing addresses.
        loaders.push_back(&loader);
        IPokerDialog::relayoutWith(loader, window);
    }
    std::vector<const Poker::gui::CResLoader*> loaders;
};

TEST_F(TableGraphicsLoaderTest, TableWindowsFormLaysTheWindowOutWithTheTableSkinKeepingTheLoadsMargins)
{
    LayoutDialog dialog;
    Poker::gui::CResLoader& loader = tableSkin.getResLoader();
    // Built under the desktop idiom that SetUp() put in force, which is why the margins checked
    // next are all 0.
    CTableGraphicsForm windowForm = Poker::gui::tableGraphicsForm(nullptr, dialog, loader);
    // No margins on the desktop: the load never lays the window out.
    EXPECT_EQ(windowForm.marginLeft, 0);
    EXPECT_EQ(windowForm.marginTop, 0);
    EXPECT_EQ(windowForm.marginRight, 0);
    EXPECT_EQ(windowForm.marginBottom, 0);
    {
        CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        Poker::gui::loadTableGraphics(windowForm, skins, data, CStringUtf8("/table"), 10,
                                      CStringUtf8("background"), rule);
    }
    // Without margins there is nothing to lay out before or after the load, unlike the two layouts
    // checked further down.
    EXPECT_TRUE(dialog.loaders.empty());

    // With margins the window is laid out with the table skin's loader twice, the margins in force
    // after the first layout and gone after the second.
    windowForm.marginLeft = 10;
    windowForm.marginTop = 5;
    std::vector<bool> marginsAfter;
    // A copy, taken before the member is replaced. If the wrapper called windowForm.relayout
    // instead, it would call itself without end.
    const std::function<void()> relayout = windowForm.relayout;
    windowForm.relayout = [&]
    {
        // The original runs first, so the flag shows whether the margins are still set once the
        // layout is done.
        relayout();
        marginsAfter.push_back(loader.insets().any());
    };
    CGameDataHelperBase helper(description('H', 0), 0, model.get(), false, false);
    CTableGraphicsDataBase data(&helper, false);
    Poker::gui::loadTableGraphics(windowForm, skins, data, CStringUtf8("/table"), 10,
                                  CStringUtf8("background"), rule);
    EXPECT_EQ(data.tableImages[kTable].point().x, 60);
    EXPECT_EQ(data.tableImages[kTable].point().y, 85);
    ASSERT_EQ(dialog.loaders.size(), 2u);
    // Comparing addresses proves that the window used the very loader that holds the margins, not
    // another one with equal content.
    EXPECT_EQ(dialog.loaders[0], &loader);
    EXPECT_EQ(dialog.loaders[1], &loader);
    EXPECT_EQ(marginsAfter, (std::vector<bool>{true, false}));
}

}  // namespace

}  // namespace zad_table_graphics_loader_test
