// The player context menu at the scripted room, through the program's own application object:
// which node it takes, the marks it keeps in the application's options and settings, the note
// rules, the statistics the room answers, the stickers it sends, the ways it closes, the report
// and the framed avatar on both back ends.

#include <QColor>
#include <QFile>
#include <QImage>

#include "app/core_app_manager.h"
#include "app/game_options_holder.h"
#include "datamodel/player_state.h"
#include "protocol/records/player_feature_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"
#include "services/club_purchasing_service.h"
#include "services/settings.h"
#include "tests/table/panels/player_menu/player_menu_test_support.h"
#include "utils/skinned/avatar_backlight_colors.h"

namespace
{

using namespace pmenutest;
using Menu = ITablePlayerMenuPanel;

template <typename T>
Poker::scl::IWindow* win(T* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

template <typename T>
Poker::scl::IWindow* win(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

Poker::scl::IWindow* win(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    return label ? label->staticWindow() : nullptr;
}

std::string textOf(Poker::scl::IWindow* window)
{
    return window != nullptr ? str(window->text()) : "<none>";
}

// The checked colour-label boxes by label number.
std::vector<int> checkedLabels(Menu& menu)
{
    std::vector<int> checked;
    for (const auto& box : menu.colorLabelBoxes())
        if (box->isChecked())
            checked.push_back(win(box.get())->controlId() - Menu::kFirstLabelId + 1);
    return checked;
}

Poker::scl::ICheckBox& label(Menu& menu, int n)
{
    return *menu.colorLabelBoxes().at(static_cast<std::size_t>(n - 1));
}

class PlayerMenuTest : public PlayerMenuFixture
{
protected:
    Poker::gui::CGameOptionsHolder& options() { return *manager; }
    bool storedColor(std::uint32_t& color) { return options().getPlayerAvatarBacklight(kBob, color); }
    std::string setting(const char* name)
    {
        Poker::cc::CSettings settings(CStringUtf8((runPath() + "/options.ini").toUtf8().constData()));
        return str(settings.getString(CStringUtf8("PlayerSpecificOptions/1001/") + name, CStringUtf8()));
    }
    std::string noteOf(std::uint32_t player)
    {
        const Poker::cc::CPlayerNote* note = manager->findPlayerNote(player);
        return note != nullptr ? str(note->note()) : "<none>";
    }
    std::size_t marksChanged(std::uint32_t player)
    {
        QCoreApplication::processEvents();
        std::size_t count = 0;
        for (const auto& [type, object] : notices())
            count += type == Menu::kPlayerMarkChanged && object == player ? 1 : 0;
        return count;
    }
    // The table's texts read again without the key.
    void dropTableText(const std::string& key)
    {
        QFile file(QString::fromStdString(zad::test::testSkinContentPath() + "skins/table/base/strings.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<CStringUtf8> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.startsWith(QByteArray::fromStdString(key + ":=")))
                lines.emplace_back(line.toStdString().c_str());
        CStringBundleHolder& strings = tableSkins().getSkinStrings();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.clear();
        strings.bundle.parse(lines);
    }
    std::vector<zad::test::RoomMessage> stickers()
    {
        std::vector<zad::test::RoomMessage> found;
        for (const auto& m : room->messages())
            if (m.server == "lobby" && m.typeName == "sticker")
                found.push_back(m);
        return found;
    }
};

TEST_F(PlayerMenuTest, TheNodeFollowsTheSeatTheGameTheLayoutAndTheOrientation)
{
    start();
    struct Case
    {
        const char* name;
        std::uint32_t player;
        std::int32_t gameType;
        bool phone;
        std::int32_t orientation;
        const char* node;
    };
    const Case cases[] = {
        {"another player", kBob, 'H', false, 0, "/tableplayermenupanel"},
        {"the own seat", kAlice, 'H', false, 0, "/tableplayermenupanel_myself"},
        {"portrait with its node", kBob, 'H', false, 1, "/tableplayermenupanel_vertical"},
        {"portrait without a vertical own node", kAlice, 'H', false, 1, "/tableplayermenupanel_myself"},
        {"a phone", kBob, 'H', true, 0, "/tableplayermenupanel_xphone"},
        {"Chinese poker on a phone", kBob, 'N', true, 0, "/tableplayermenupanel_chinese_xphone"},
        {"Chinese poker on the desktop: the skin has no Chinese node", kBob, 'N', false, 0,
         "/tableplayermenupanel"},
        {"the own seat at Chinese poker on a portrait phone", kAlice, 'N', true, 1,
         "/tableplayermenupanel_vertical_myself_chinese_xphone"},
    };
    for (const Case& c : cases)
    {
        useTable(c.gameType);
        gameData->setPhoneLayout(c.phone);
        applyState();
        CPlayerMenuParams params = paramsFor(c.player, 0);
        params.layoutOrientation = c.orientation;
        std::unique_ptr<Menu> menu(Menu::createInstance(params));
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(str(menu->skinNode()), c.node) << c.name;
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(menu.get())->getDialogId()), c.node) << c.name;
    }
    // Any other back end builds nothing.
    EXPECT_EQ(Menu::createInstance(paramsFor(kBob, 2)), nullptr);
    EXPECT_EQ(Menu::createInstance(paramsFor(kBob, -1)), nullptr);
}

TEST_F(PlayerMenuTest, ColourLabelsAreStoredInTheApplicationsOptionsAndChecked)
{
    start();
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->colorLabelBoxes().size(), 12u);
    EXPECT_EQ(textOf(win(&label(*menu, 3))), "Colour 3");
    std::uint32_t color = 0;
    EXPECT_FALSE(storedColor(color));
    EXPECT_FALSE(win(menu->controls().clearColor)->isEnabled()) << "no colour to clear";

    // The skin's colour of label 1.
    label(*menu, 1).click();
    ASSERT_TRUE(storedColor(color));
    EXPECT_EQ(color, 0xFF4020D0u);
    EXPECT_EQ(checkedLabels(*menu), std::vector<int>{1});
    EXPECT_TRUE(win(menu->controls().clearColor)->isEnabled());
    ASSERT_TRUE(room->waitFor(
        "lobby", "CustomOptionsQuery",
        [](const zad::test::RoomMessage& m)
        { return m.raw.find("player_avatar_backlight_2002") != std::string::npos; },
        5000))
        << room->lastMessagesText();

    // A built-in colour: label 4 is blue; box 1 goes.
    label(*menu, 4).click();
    ASSERT_TRUE(storedColor(color));
    EXPECT_EQ(color, 0xFFFF0000u);
    EXPECT_EQ(checkedLabels(*menu), std::vector<int>{4});

    // Unchecking the current label removes the colour.
    label(*menu, 4).click();
    EXPECT_FALSE(storedColor(color));
    EXPECT_TRUE(checkedLabels(*menu).empty());

    // Labels 2 and 3 share a skin colour: the lower one is the current label at the next opening.
    label(*menu, 3).click();
    EXPECT_EQ(checkedLabels(*menu), std::vector<int>{3});
    menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(checkedLabels(*menu), std::vector<int>{2});

    // Labels 9 to 12 have no colour in this skin: choosing 11 stores 0 and the next opening checks 9.
    label(*menu, 11).click();
    ASSERT_TRUE(storedColor(color));
    EXPECT_EQ(color, 0u);
    menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(checkedLabels(*menu), std::vector<int>{9});

    // A colour no label has: nothing checked, the clear button still enabled; it clears.
    options().setPlayerAvatarBacklight(kBob, 0xFF123456u);
    menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(checkedLabels(*menu).empty());
    EXPECT_TRUE(win(menu->controls().clearColor)->isEnabled());
    dynamic_cast<Poker::scl::IButton*>(menu->controls().clearColor.get())->click();
    EXPECT_FALSE(storedColor(color));
    EXPECT_FALSE(win(menu->controls().clearColor)->isEnabled());
}

TEST_F(PlayerMenuTest, TheFlagsGoToThePlayersSettingsAndTheToggleLeavesTheBoxAlone)
{
    start();
    options().setPlayerChatBlocked(kBob, true);
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    // Read at opening without change events.
    EXPECT_TRUE(menu->controls().blockChat->isChecked());
    EXPECT_FALSE(menu->controls().hideAvatar->isChecked());
    EXPECT_EQ(textOf(win(menu->controls().blockToggle)), "Unblock chat");

    menu->controls().hideAvatar->click();
    menu->controls().blockPopup->click();
    EXPECT_TRUE(options().isPlayerAvatarHidden(kBob));
    EXPECT_TRUE(options().isPlayerPopupChatHidden(kBob));
    EXPECT_EQ(setting("HidePlayerAvatar"), "2002");
    EXPECT_EQ(setting("HidePlayerPopupChatMessages"), "2002");
    menu->controls().blockChat->click();
    EXPECT_FALSE(options().isPlayerChatBlocked(kBob));
    EXPECT_EQ(setting("BlockPlayerChatMessages"), "");

    // The toggle button flips the flag and its own text, not the box.
    menu->controls().blockToggle->click();
    EXPECT_TRUE(options().isPlayerChatBlocked(kBob));
    EXPECT_EQ(textOf(win(menu->controls().blockToggle)), "Unblock chat");
    EXPECT_FALSE(menu->controls().blockChat->isChecked());
    EXPECT_EQ(setting("BlockPlayerChatMessages"), "2002");

    // Logged out: note and labels disabled, the flags and the toggle not.
    model().loginState().setLoggedIn(false);
    dynamic_cast<Poker::gui::IPokerDialog*>(menu)->updateCaption();
    EXPECT_FALSE(win(menu->controls().note)->isEnabled());
    EXPECT_FALSE(win(&label(*menu, 1))->isEnabled());
    EXPECT_TRUE(win(menu->controls().hideAvatar)->isEnabled());
    EXPECT_TRUE(win(menu->controls().blockToggle)->isEnabled());
    model().loginState().setLoggedIn(true);
    dynamic_cast<Poker::gui::IPokerDialog*>(menu)->updateCaption();
    EXPECT_TRUE(win(menu->controls().note)->isEnabled());
}

TEST_F(PlayerMenuTest, TheNoteIsSavedAtClosingUnlessItIsThePlaceholderOrNothing)
{
    start();
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(win(menu->controls().note)), "Write a note");
    closeMenu();
    EXPECT_EQ(noteOf(kBob), "<none>") << "the placeholder is no note";
    EXPECT_EQ(marksChanged(kBob), 0u);

    // Typed text is kept and sent as data.
    menu = open(kBob);
    win(menu->controls().note)->setText("plays <b>tight</b> & folds");
    closeMenu();
    EXPECT_EQ(noteOf(kBob), "plays <b>tight</b> & folds");
    ASSERT_TRUE(spinUntil([&] { return marksChanged(kBob) == 1; }));
    ASSERT_TRUE(room->waitFor(
        "lobby", "CustomOptionsQuery",
        [](const zad::test::RoomMessage& m) { return m.raw.find("player_note_2002") != std::string::npos; },
        5000))
        << room->lastMessagesText();

    // Reopened, it shows; the same text again changes nothing; cleared, an empty note is saved.
    menu = open(kBob);
    EXPECT_EQ(textOf(win(menu->controls().note)), "plays <b>tight</b> & folds");
    closeMenu();
    QCoreApplication::processEvents();
    EXPECT_EQ(marksChanged(kBob), 1u);
    menu = open(kBob);
    win(menu->controls().note)->setText("");
    closeMenu();
    EXPECT_EQ(noteOf(kBob), "");
    ASSERT_TRUE(spinUntil([&] { return marksChanged(kBob) == 2; }));

    // A skin without the placeholder: an editor left empty stores nothing for a player without a
    // note (no empty note on every opening).
    dropTableText(Menu::kPlaceholderKey);
    state.seats[3].id = kCarol;
    state.seats[3].nk = "carol";
    menu = open(kCarol);
    EXPECT_EQ(textOf(win(menu->controls().note)), "");
    closeMenu();
    EXPECT_EQ(noteOf(kCarol), "<none>");

    // A player who does not sit at the table: never saved.
    state.seats[3].id = 0;
    menu = open(kCarol);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(str(menu->playerName()), "");
    win(menu->controls().note)->setText("gone");
    closeMenu();
    EXPECT_EQ(noteOf(kCarol), "<none>");
}

class PlayerMenuStatisticsTest : public PlayerMenuTest, public ::testing::WithParamInterface<std::uint32_t>
{
};

Poker::CPlayerStatisticInfo statRow(std::int32_t gameType, char kind, std::uint32_t hands, std::uint32_t vpip)
{
    Poker::CPlayerStatisticInfo row;
    row.m_plr1 = kBob;
    row.m_GT = gameType;
    row.m_statisticType = kind;
    row.m_numHands = hands;
    row.m_vpip = vpip;
    row.m_wtsd = 1000;
    row.m_cbet = 0;
    row.m_pfr = 5;
    row.m_wsd = 999;
    row.m_bet3 = 123;
    return row;
}

TEST_P(PlayerMenuStatisticsTest, TheRoomsAnswerFillsTheRowOfTheTablesGame)
{
    start(GetParam());
    // Another type for the same game first, another game with 'A' after.
    statistics = {statRow('H', 'B', 7, 777), statRow('O', 'A', 8, 888), statRow('H', 'A', 42, 235)};
    Poker::CPlayerFeatureInfo feature;
    feature.m_plr = kAlice;
    feature.m_FT = 'O';
    feature.m_on = true;
    model().playerState().setFeature(feature);
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    const auto& values = menu->controls().statValues;
    EXPECT_EQ(textOf(win(values[0])), "0");
    const zad::test::RoomWait request =
        room->waitFor("lobby", "PlayerStatisticRequest", zad::test::fieldIs("playerId", "2002"), 5000);
    ASSERT_TRUE(request) << room->lastMessagesText();
    // The table's id travels from protocol version 186 on.
    EXPECT_EQ(request.message->field("tableId"), GetParam() >= 186 ? "77" : "");
    ASSERT_TRUE(spinUntil([&] { return textOf(win(values[0])) == "42"; }, 5000)) << textOf(win(values[0]));
    EXPECT_EQ(textOf(win(values[1])), "23.5%");
    EXPECT_EQ(textOf(win(values[2])), "100%") << "wtsd";
    EXPECT_EQ(textOf(win(values[3])), "0%") << "c-bet";
    EXPECT_EQ(textOf(win(values[4])), "0.5%") << "pfr";
    EXPECT_EQ(textOf(win(values[5])), "99.9%") << "wsd";
    EXPECT_EQ(textOf(win(values[6])), "12.3%") << "3-bet";
    EXPECT_EQ(textOf(win(menu->controls().statLabels[6])), "3-bet");
    EXPECT_FALSE(win(menu->controls().lockImage)->isValid()) << "no lock with the feature";
}

INSTANTIATE_TEST_SUITE_P(Versions, PlayerMenuStatisticsTest, ::testing::Values(185u, 186u));

TEST_F(PlayerMenuTest, WithoutTheFeatureTheVipHintAndTheLockStandInForTheFiveValues)
{
    start();
    Poker::CPlayerFeatureInfo feature;
    feature.m_plr = kAlice;
    feature.m_FT = 'O';
    feature.m_on = false;
    model().playerState().setFeature(feature);
    statistics = {statRow('H', 'A', 0, 1000)};
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    const auto& c = menu->controls();
    ASSERT_TRUE(spinUntil([&] { return textOf(win(c.statValues[1])) == "100%"; }, 5000));
    EXPECT_EQ(textOf(win(c.statValues[0])), "0");
    for (int i = 2; i < 7; ++i)
    {
        EXPECT_FALSE(win(c.statLabels[i])->isValid()) << i;
        EXPECT_FALSE(win(c.statValues[i])->isValid()) << i;
    }
    EXPECT_EQ(textOf(win(c.vipMessage)), "A VIP card shows more");
    EXPECT_TRUE(win(c.vipImage)->isValid());
    EXPECT_TRUE(win(c.lockImage)->isValid());

    // A later reply without an 'A' row of the table's game changes nothing.
    using Rows = Poker::CVectorFieldDescriptor<Poker::CPlayerStatisticInfo>::Holder;
    Poker::cdm::CNotification later(9);
    auto message = GameRoom::create("PlayerStatisticResponse");
    message->holderAs<Rows>("playerStatisticsByGameTypes").append(statRow('H', 'B', 5, 5));
    later.setMessage(std::move(message));
    dynamic_cast<Poker::gui::IPokerDialog*>(menu)->handleNotification(later);
    EXPECT_EQ(textOf(win(c.statValues[1])), "100%");
}

TEST_F(PlayerMenuTest, TheCardShowsTheSeatedPlayer)
{
    start();
    state.seats[2].avt = 5;
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    const auto& c = menu->controls();
    EXPECT_EQ(textOf(win(c.nick)), "Player bob");
    EXPECT_NE(textOf(win(c.stack)).find("Stack "), std::string::npos);
    EXPECT_EQ(textOf(win(c.ratingText)), "Bronze");
    EXPECT_TRUE(win(c.ratingImage)->isVisible());
    EXPECT_EQ(menu->ratingColors(), (std::vector<std::uint32_t>{0xFF0000FFu, 0xFF00FF00u}))
        << "the colour without a value is left out";
    EXPECT_EQ(win(c.ratingText)->font().color(), QColor(255, 0, 0));
    EXPECT_EQ(textOf(win(c.levelText)), "") << "no level record for level 0";
    // No country known for bob: the menu's own flag set gives its default flag.
    ASSERT_EQ(c.flag->images().cells().size(), 1u);
    EXPECT_EQ(c.flag->images().cells()[0].width(), 24);

    // The avatar follows the avatar notifications of bob's picture, not of another one.
    auto frameRow = [&](Menu& m) { return m.avatarPicture().pixmap().toImage().pixelColor(24, 28); };
    EXPECT_EQ(frameRow(*menu), QColor(0x80, 0x80, 0x80));
    options().setPlayerAvatarBacklight(kBob, 0xFF00FF00u);
    Poker::cdm::CNotification other(59, 6);
    dynamic_cast<Poker::gui::IPokerDialog*>(menu)->handleNotification(other);
    EXPECT_EQ(frameRow(*menu), QColor(0x80, 0x80, 0x80));
    Poker::cdm::CNotification mine(60, 5);
    dynamic_cast<Poker::gui::IPokerDialog*>(menu)->handleNotification(mine);
    EXPECT_EQ(frameRow(*menu), QColor(0, 255, 0));
    options().removePlayerAvatarBacklight(kBob);

    // The level's name in lower case picks its picture.
    state.seats[2].lvl = 3;
    menu = open(kBob);
    EXPECT_EQ(textOf(win(menu->controls().levelText)), "gold");
    EXPECT_EQ(menu->controls().levelImage->images().cells().size(), 1u);
    EXPECT_TRUE(win(menu->controls().levelImage)->isVisible());

    // Rating 0 hides label and picture and takes the first name; a rating beyond the names too.
    state.seats[2].pr = 0;
    state.seats[2].flags = 0;
    menu = open(kBob);
    EXPECT_FALSE(win(menu->controls().ratingImage)->isVisible());
    EXPECT_FALSE(win(menu->controls().ratingLabel)->isVisible());
    EXPECT_EQ(textOf(win(menu->controls().stack)), "") << "not in the hand: no stack";
    state.seats[2].pr = 7;
    menu = open(kBob);
    EXPECT_EQ(textOf(win(menu->controls().ratingText)), "") << "beyond the names: the first one";
    EXPECT_EQ(win(menu->controls().ratingText)->font().color(), QColor(0xC0, 0xC0, 0xC0))
        << "the skin's colour";
    EXPECT_TRUE(win(menu->controls().ratingImage)->isVisible());
}

TEST_F(PlayerMenuTest, StickersFillAGridAndGoToThePlayerOrTheTable)
{
    start();
    struct Cells
    {
        std::int32_t width;
        std::int32_t cell;
        std::int32_t perRow;
    };
    for (const Cells& c : {Cells{400, 96, 4}, Cells{400, 160, 3}, Cells{400, 0, 1}, Cells{100, 160, 1},
                           Cells{0, 96, 1}, Cells{400, -5, 1}})
        EXPECT_EQ(Menu::cellsPerRow(c.width, c.cell), c.perRow) << c.width << "/" << c.cell;

    // The own seat's list has 160-pixel cells: three a row; cell (1, 2) is the sixth sticker.
    BoxAnswerer answerer;
    Menu* own = open(kAlice);
    ASSERT_NE(own, nullptr);
    Poker::scl::ITouchedListView* list = own->controls().stickerList.get();
    ASSERT_EQ(own->stickers().size(), 6u);
    EXPECT_EQ(own->getSubCellCount(list), 3);
    // The own seat's node has no statistics: nothing is asked.
    EXPECT_EQ(room->expectNone(
                  "lobby", "PlayerStatisticRequest", [](const zad::test::RoomMessage&) { return true; }, 300),
              "");
    EXPECT_EQ(own->getCellCount(list), 6);
    Poker::scl::CTouchedListViewCellData cell;
    own->fillCell(list, 1, 2, false, cell);
    EXPECT_EQ(str(cell.item("leftText")->text), "CactusSticker");
    EXPECT_EQ(cell.item("leftImage")->image.width(), 40) << "the default sticker picture";
    // A cell past the list stays as it is.
    Poker::scl::CTouchedListViewCellData beyond;
    beyond.item("leftText")->text = "untouched";
    own->fillCell(list, 2, 0, false, beyond);
    EXPECT_EQ(str(beyond.item("leftText")->text), "untouched");
    EXPECT_TRUE(beyond.item("leftImage")->image.isNull());

    // Send to the own seat's player (the user), then to all.
    list->setSelectedIndex(5);
    own->controls().sendSticker->click();
    ASSERT_TRUE(room->waitFor("lobby", "sticker", zad::test::fieldIs("playerId", "1001"), 5000))
        << room->lastMessagesText();
    own->controls().sendStickerAll->click();
    ASSERT_TRUE(room->waitFor("lobby", "sticker", zad::test::fieldIs("playerId", "0"), 5000));
    const auto sent = stickers();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("tableId"), "77");
    EXPECT_EQ(sent[1].field("stickerProductId"), "5");
    EXPECT_EQ(sent[1].field("showTimeSeconds"), "-1");

    // The other player's menu: 96-pixel cells, four a row; nothing selected sends nothing.
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSubCellCount(menu->controls().stickerList.get()), 4);
    menu->controls().stickerList->setSelectedIndex(-1);
    menu->controls().sendSticker->click();
    // A purchase that succeeds sends the product to the menu's player; a failure shows its text.
    auto product = std::make_shared<Poker::cc::CClubPurchasingProduct>();
    product->id = 33;
    menu->onProductPurchased(nullptr, 5, true, CStringUtf8(), product);
    ASSERT_TRUE(room->waitFor("lobby", "sticker", zad::test::fieldIs("stickerProductId", "33"), 5000));
    EXPECT_EQ(stickers().back().field("playerId"), "2002");
    EXPECT_EQ(stickers().size(), 3u);
    menu->onProductPurchased(nullptr, 5, false, CStringUtf8("Card declined"), nullptr);
    ASSERT_TRUE(spinUntil([&] { return !answerer.boxes.empty(); }));
    EXPECT_EQ(answerer.boxes.back(), (std::pair<std::string, std::string>{"Vantor Poker", "Card declined"}));

    // The user stands up: the box with the global text, captioned by the button, nothing sent.
    state.seats[1].id = 0;
    menu = open(kBob);
    menu->controls().stickerList->setSelectedIndex(0);
    menu->controls().sendStickerAll->click();
    ASSERT_TRUE(spinUntil([&] { return answerer.boxes.size() == 2; }));
    EXPECT_EQ(answerer.boxes.back(),
              (std::pair<std::string, std::string>{"Send to all", "Only seated players send stickers"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(stickers().size(), 3u);
}

TEST_F(PlayerMenuTest, TheMenuClosesOnAnOutsidePressTheBackRequestAndTheCloseButton)
{
    start();
    BoxAnswerer answerer;
    Menu* menu = open(kBob);
    ASSERT_NE(menu, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(menu);
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(menu);
    form->onMouseDown(Poker::scl::CPoint(200, 200), true, false);
    EXPECT_FALSE(panel->hiding) << "inside the text background";
    form->onMouseDown(Poker::scl::CPoint(3, 3), true, false);
    EXPECT_TRUE(panel->hiding);
    EXPECT_EQ(form->modalResult(), 0);

    menu = open(kBob);
    form = dynamic_cast<Poker::scl::IForm*>(menu);
    panel = dynamic_cast<Poker::gui::IPokerPanel*>(menu);
    EXPECT_TRUE(form->onBackRequested());
    EXPECT_TRUE(panel->hiding);
    EXPECT_EQ(form->modalResult(), 0);

    menu = open(kBob);
    form = dynamic_cast<Poker::scl::IForm*>(menu);
    panel = dynamic_cast<Poker::gui::IPokerPanel*>(menu);
    menu->controls().close->click();
    EXPECT_TRUE(panel->hiding);
    EXPECT_EQ(form->modalResult(), 1);

    // A button the menu does not know.
    menu = open(kBob);
    std::unique_ptr<Poker::scl::IButton> odd(Poker::scl::IButton::createInstance(0, menu, false, false));
    odd->create(dynamic_cast<Poker::scl::IWindow*>(menu), Poker::scl::CPosition(0, 0, 40, 20), "Odd", {}, 0,
                4711, nullptr, nullptr);
    odd->click();
    ASSERT_TRUE(spinUntil([&] { return !answerer.boxes.empty(); }));
    EXPECT_EQ(answerer.boxes.back(), (std::pair<std::string, std::string>{"Odd", "Not implemented yet!"}));
}

TEST_F(PlayerMenuTest, OneReportPerOpeningAndNoneWithoutACallback)
{
    start();
    std::vector<unsigned> reports;
    Menu* menu = open(kBob, 0, true, [&](unsigned seat) { reports.push_back(seat); });
    ASSERT_NE(menu, nullptr);
    Poker::scl::IButton* report = menu->controls().report.get();
    EXPECT_TRUE(win(report)->isEnabled());
    report->click();
    report->click();
    EXPECT_EQ(reports, std::vector<unsigned>{2});
    EXPECT_FALSE(win(report)->isEnabled());

    // The table's report timer runs: the next menu starts without the report.
    menu = open(kBob, 0, false, [&](unsigned seat) { reports.push_back(seat); });
    EXPECT_FALSE(win(menu->controls().report)->isEnabled());
    // Without a callback the button stays disabled and a click files nothing.
    menu = open(kBob, 0, true, {});
    EXPECT_FALSE(win(menu->controls().report)->isEnabled());
    EXPECT_NO_THROW(menu->onClick(menu->controls().report.get()));
    // A player who left: no report.
    state.seats[2].id = 0;
    menu = open(kBob, 0, true, [&](unsigned seat) { reports.push_back(seat); });
    EXPECT_FALSE(win(menu->controls().report)->isEnabled());
    EXPECT_EQ(reports.size(), 1u);
}

// The avatar's frame: a grey band across the middle of a 48-pixel square at (20, 20), white in
// the coloured frame, with a shadow over its upper half and over the see-through top rows.
class PlayerMenuAvatarTest : public PlayerMenuTest, public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(PlayerMenuAvatarTest, AStoredColourTintsTheFrameUnderItsShadow)
{
    start();
    const std::int32_t kind = GetParam();
    const QColor background(0x20, 0x30, 0x40);
    auto near = [](QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
               std::abs(a.blue() - b.blue()) <= 3;
    };
    auto grab = [&](const char* name)
    {
        // The list lays its cells out after the event loop had a turn.
        spinUntil([] { return false; }, 300);
        QImage image = kind == 1 ? hostQuick->grabbed() : hostWidgets->grabbed();
        keepPicture(image, std::string("player_menu_") + name + (kind == 1 ? "_quick" : "_widgets"));
        return image;
    };
    Menu* menu = open(kBob, kind);
    ASSERT_NE(menu, nullptr);
    QImage plain = grab("plain");
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(near(plain.pixelColor(44, 48), QColor(0x80, 0x80, 0x80)))
        << plain.pixelColor(44, 48).name().toStdString();
    EXPECT_TRUE(near(plain.pixelColor(44, 22), background)) << "the top of the frame is see-through";
    EXPECT_TRUE(near(plain.pixelColor(44, 60), background));

    label(*menu, 1).click();
    QImage coloured = grab("coloured");
    const QColor label1(0xD0, 0x20, 0x40);
    const QColor shaded(0xD0 / 2, 0x20 / 2, 0x40 / 2);
    EXPECT_TRUE(near(coloured.pixelColor(44, 40), shaded))
        << coloured.pixelColor(44, 40).name().toStdString();
    EXPECT_TRUE(near(coloured.pixelColor(44, 48), label1))
        << coloured.pixelColor(44, 48).name().toStdString();
    // The shadow over the see-through top rows does not show: it lands only on the frame.
    EXPECT_TRUE(near(coloured.pixelColor(44, 24), background))
        << coloured.pixelColor(44, 24).name().toStdString();
    EXPECT_TRUE(near(coloured.pixelColor(44, 60), background));
    EXPECT_EQ(menu->avatarPicture().width(), 48);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PlayerMenuAvatarTest, ::testing::Values(0, 1));

}  // namespace
