/*
 * Drives the chat page of the options dialog through its public lists, tabs, switches and
 * previews, and checks the result in the settings file, in the previews and in the calls recorded
 * by the test application. A test first prepares the login, the stored values or an altered skin,
 * because the page takes them up as it opens; then it opens the page, acts on it and reads the
 * file back through stored(). Sizes, weights and colours are written the moment they are picked,
 * whereas the switches are written only by applyOptions(). Tests that open the page again call
 * closeDialog() in between, and those that load an altered skin load the normal one again at their
 * end.
 */
#include "options/chat_settings_panel.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QVariant>

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/user_account_info.h"
#include "options/options_dialog.h"
#include "protocol/records/player_level_info.h"
#include "scl/colour_word.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tests/options/options_page_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_settings_panel_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::str;
using Poker::forms::CChatSettingsPanel;
using Poker::forms::COptionsDialog;
using Kind = Poker::forms::CChatSettingsPanel::Kind;

// The loops over this array assert the same thing of each kind listed, so a new kind is covered by
// them only once it is added here.
const Kind kAllKinds[] = {CChatSettingsPanel::kPlayer, CChatSettingsPanel::kDealer, CChatSettingsPanel::kAdmin,
                          CChatSettingsPanel::kAction, CChatSettingsPanel::kAuthor};

// The bounding box of the pixels of a preview drawn close to `colour`.
QRect inkOf(const Poker::scl::IWindow& preview, const QColor& colour)
{
    // Only a preview backed by a QWidget can be grabbed; for anything else the result is a null
    // rectangle, which callers see as isEmpty().
    QWidget* widget = qobject_cast<QWidget*>(preview.object());
    if (widget == nullptr)
        return QRect();
    const QImage image = widget->grab().toImage();
    // Starts null. Uniting a null QRect with a one-pixel rectangle gives that pixel, so the box
    // grows from the first match and stays null when nothing matches.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            // A tolerance per channel lets in the softened edges of glyphs. For red (255, 0, 0) a
            // pixel (230, 30, 30) differs by 25, 30 and 30 and counts, while white differs by 255
            // in green and does not.
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A stored value of the type the variant holds, as a player's file may hold it.
void putValue(Poker::cc::CSettings& settings, const char* key, const QVariant& value)
{
    // The variant's type picks the setter: 16.0 goes through setDouble(), 0xFF0000FFu through
    // setUInt(), true through setBool(). Other types end in the default branch as text, a plain
    // int among them, so a test has to write 16.0 and not 16 to store a number.
    switch (static_cast<int>(value.type()))
    {
    case QMetaType::Double:
        settings.setDouble(key, value.toDouble());
        break;
    case QMetaType::Bool:
        settings.setBool(key, value.toBool());
        break;
    case QMetaType::UInt:
        settings.setUInt(key, value.toUInt());
        break;
    default:
        settings.setString(key, CStringUtf8(value.toString().toUtf8().constData()));
        break;
    }
}

// Adds to the options page fixture the chat page's own helpers: opening and closing it, seeding
// and reading the settings file, logging in with or without the colour permission, and picking a
// list item as a user would.
class ChatSettingsPanelTest : public optionstest::OptionPageTest
{
protected:
    void TearDown() override
    {
        // The configuration is one shared instance that outlives the test, so the switch set by a
        // single test is put back here even when that test stops early at a failed ASSERT.
        Poker::common::CPokerConfiguration::instance()->setSavePlayerChatColorOnServer(false);
        OptionPageTest::TearDown();
    }
    CChatSettingsPanel* openChat() { return openPage<CChatSettingsPanel>(COptionsDialog::kChatSettingsId); }
    void closeDialog()
    {
        Poker::forms::destroyOptionsDialog();
        // Carries out pending deleteLater() calls at once. No event loop runs between two openings
        // in a test, so without this the old dialog's objects could still be alive when the next
        // page is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void store(const char* key, const QVariant& value)
    {
        // A settings object of its own for each write, on the same path that stored() reads. Call
        // it before openChat() when the page is meant to show the value.
        Poker::cc::CSettings settings{CStringUtf8(iniPath.c_str())};
        putValue(settings, key, value);
    }
    // Makes a new settings object on each call, so an expectation reads through the settings file
    // and not from the page's widgets.
    Poker::cc::CSettings stored() const { return Poker::cc::CSettings(CStringUtf8(iniPath.c_str())); }
    // A logged-in player whose level may or may not change the chat colour.
    void logInWithColours(bool allowed)
    {
        // The permission reaches the player in two halves that must agree: a level with id 3 that
        // carries the flag, and an account whose playerLevel is 3. With different numbers the flag
        // would belong to a level the player does not have.
        Poker::CPlayerLevelInfo level;
        level.m_id = 3;
        level.m_permissionFlags = allowed ? Poker::CPlayerLevelInfo::kAllowChangeChatColor : 0u;
        model->setPlayerLevels({level});
        Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        account.playerLevel = 3;
        model->playerState().setAccountInfo(account);
        // Comes last, so that the level and the account are already in the model when the login is
        // announced.
        logIn(true);
    }
    // Selects the item and then calls the page's handler directly. The handler therefore runs even
    // when the index is already the current one, which the custom colour test relies on when it
    // picks item 8 twice.
    static void choose(Poker::scl::CWidgetComboBox& list, CChatSettingsPanel& page, std::int32_t index)
    {
        list.setCurrentIndex(index);
        page.onSelChange(&list, index);
    }
};

TEST_F(ChatSettingsPanelTest, StoredLooksSelectTheirItemsAndShapeThePreview)
{
    // One row stores up to three values and names what the page must show for them. An invalid
    // QVariant, written {}, means that the key is left out of the file.
    struct Case
    {
        const char* name;
        QVariant size;
        QVariant weight;
        QVariant colour;
        std::int32_t sizeIndex;
        std::int32_t weightIndex;
        std::int32_t colourIndex;
        double points;
        // The weight shows up as the ending of the preview's family name, such as " Bold".
        const char* familySuffix;
        std::uint32_t shownColour;
    };
    // With nothing stored the page shows 12 points (item 2), weight item 1 and black (item 0). A
    // size that is not listed selects item 0 but still shapes the preview: 11.0 gives 11, 13.7 is
    // cut to 13, 1e300 is limited to 200, and text that is no number falls back to 12. An unknown
    // weight also selects item 0, yet its name still ends the family. A colour outside the
    // standard ones selects the custom item, 8.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, 2, 1, 0, 12, "", 0xFF000000u},
        {"a listed size", 16.0, {}, {}, 4, 1, 0, 16, "", 0xFF000000u},
        {"a size between the items", 11.0, {}, {}, 0, 1, 0, 11, "", 0xFF000000u},
        {"a fractional size", 13.7, {}, {}, 0, 1, 0, 13, "", 0xFF000000u},
        {"a size that is no number", QString("huge"), {}, {}, 0, 1, 0, 12, "", 0xFF000000u},
        {"an enormous size", 1e300, {}, {}, 0, 1, 0, 200, "", 0xFF000000u},
        {"a listed weight", {}, QString("Bold"), {}, 2, 3, 0, 12, " Bold", 0xFF000000u},
        {"an unknown weight", {}, QString("Heavy"), {}, 2, 0, 0, 12, " Heavy", 0xFF000000u},
        {"a standard colour", {}, {}, 0xFF0000FFu, 2, 1, 1, 12, "", 0xFF0000FFu},
        {"another colour", {}, {}, 0xFF123456u, 2, 1, 8, 12, "", 0xFF123456u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one settings file, so each starts by removing the three keys. Otherwise
        // the 1e300 of the enormous size would still be there for "a listed weight", which expects
        // 12 points.
        for (const char* key : {"Settings/Chat/Player/TextSize", "Settings/Chat/Player/TextWeight",
                                "Settings/Chat/PlayerColor"})
        {
            Poker::cc::CSettings settings{CStringUtf8(iniPath.c_str())};
            settings.remove(key);
        }
        if (c.size.isValid())
            store("Settings/Chat/Player/TextSize", c.size);
        if (c.weight.isValid())
            store("Settings/Chat/Player/TextWeight", c.weight);
        if (c.colour.isValid())
            store("Settings/Chat/PlayerColor", c.colour);
        CChatSettingsPanel* page = openChat();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->sizeList(CChatSettingsPanel::kPlayer).currentIndex(), c.sizeIndex);
        EXPECT_EQ(page->weightList(CChatSettingsPanel::kPlayer).currentIndex(), c.weightIndex);
        Poker::scl::CWidgetComboBox& colours = page->colorList(CChatSettingsPanel::kPlayer);
        // Eight standard colours at 0 to 7 and the custom item at 8.
        EXPECT_EQ(colours.count(), 9);
        EXPECT_EQ(colours.currentIndex(), c.colourIndex);
        // The custom item carries the stored colour even when a standard item is selected: for
        // 0xFF0000FF the selection is 1 and item 8 holds 0xFF0000FF too. With nothing stored it
        // holds black. The cast keeps the low 32 bits, so a colour word compares equal even if the
        // item data is signed.
        EXPECT_EQ(static_cast<std::uint32_t>(colours.itemData(8)), c.colour.isValid() ? c.colour.toUInt() : 0xFF000000u);
        const Poker::scl::CFontDescription& font = page->preview(CChatSettingsPanel::kPlayer).font();
        EXPECT_EQ(font.pointSize(), c.points);
        const std::string family = str(font.family());
        const std::string suffix = c.familySuffix;
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // family shorter than the suffix. An empty suffix matches any family.
        EXPECT_TRUE(family.size() >= suffix.size() && family.compare(family.size() - suffix.size(), suffix.size(),
                                                                      suffix) == 0)
            << family;
        EXPECT_EQ(Poker::scl::colourWord(font.color()), c.shownColour);
        EXPECT_EQ(str(page->preview(CChatSettingsPanel::kPlayer).text()), "AaBbCc");
        // Inside the loop, so that the next row's openChat() builds a page from that row's values.
        closeDialog();
    }
}

TEST_F(ChatSettingsPanelTest, ListsCarryTheirItemsAndTheDealerListStartsAtItsNodesColour)
{
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_chat_settings");
    Poker::scl::CWidgetComboBox& sizes = page->sizeList(CChatSettingsPanel::kAuthor);
    ASSERT_EQ(sizes.count(), 7);
    EXPECT_EQ(str(sizes.itemText(0)), "8 pt");
    EXPECT_EQ(sizes.itemData(6), 20);
    Poker::scl::CWidgetComboBox& weights = page->weightList(CChatSettingsPanel::kAdmin);
    ASSERT_EQ(weights.count(), 5);
    EXPECT_EQ(str(weights.itemText(2)), "Semi-bold");
    EXPECT_EQ(weights.itemData(2), 63);
    Poker::scl::CWidgetComboBox& dealer = page->colorList(CChatSettingsPanel::kDealer);
    EXPECT_EQ(str(dealer.itemText(6)), "Dark blue");
    // Colour words are laid out as alpha, blue, green, red. 0xFF8B0000 is thus opaque with blue
    // 8B, green 00 and red 00, a dark blue; in the usual ARGB order the same number would be dark
    // red.
    EXPECT_EQ(static_cast<std::uint32_t>(dealer.itemData(6)), 0xFF8B0000u);
    // The item pictures are swatches of their colours.
    const QImage orange = dealer.itemImage(3).pixmap().toImage();
    ASSERT_FALSE(orange.isNull());
    // Sampled in the middle, so a frame around the swatch would not matter.
    EXPECT_EQ(orange.pixelColor(orange.width() / 2, orange.height() / 2), QColor(0xFF, 0xA5, 0x00));
    // No dealer colour is stored here, so item 2 and its green 0xFF008000 come from the dealer's
    // node in the skin; the player's list starts at black in the same situation.
    EXPECT_EQ(dealer.currentIndex(), 2);
    EXPECT_EQ(Poker::scl::colourWord(page->preview(CChatSettingsPanel::kDealer).font().color()), 0xFF008000u);
}

TEST_F(ChatSettingsPanelTest, APickedSizeWeightOrColourIsStoredAtOnceAndDrawnInThePreview)
{
    logInWithColours(true);
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    // Only the selected tab's preview is visible, and inkOf() measures drawn pixels, so the
    // dealer's tab has to be in front before anything is compared. The short spins let layout and
    // painting catch up.
    page->showTab(11002);
    spinFor(10);
    const Kind dealer = CChatSettingsPanel::kDealer;
    // Item 0 is 8 pt and item 1 is red. The small sample must be measured before the size changes,
    // since both measurements come from the same preview.
    choose(page->sizeList(dealer), *page, 0);
    choose(page->colorList(dealer), *page, 1);
    spinFor(10);
    const QRect small = inkOf(page->preview(dealer), QColor(255, 0, 0));
    choose(page->sizeList(dealer), *page, 6);
    choose(page->weightList(dealer), *page, 3);
    spinFor(10);
    saveGrab("options_dialog_chat_settings_dealer");
    const QRect large = inkOf(page->preview(dealer), QColor(255, 0, 0));
    // Each fallback passed in these reads differs from the expected value, so a key that was never
    // written fails the test instead of matching by accident.
    EXPECT_DOUBLE_EQ(stored().getDouble("Settings/Chat/Dealer/TextSize", 0), 20.0);
    EXPECT_EQ(str(stored().getString("Settings/Chat/Dealer/TextWeight", "")), "Bold");
    EXPECT_EQ(stored().getUInt("Settings/Chat/DealerColor", 0), 0xFF0000FFu);
    EXPECT_EQ(page->preview(dealer).font().pointSize(), 20.0);
    // The sample shows in red, taller at 20 points than at 8.
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty());
    // Integer arithmetic: a small sample 6 pixels high gives 6 * 3 / 2 = 9, so the large one needs
    // at least 10. The sizes differ by 20 / 8 = 2.5, which leaves room for rounding in the font.
    EXPECT_GT(large.height(), small.height() * 3 / 2);
    // Cancelling the dialog keeps what was stored.
    closeDialog();
    EXPECT_DOUBLE_EQ(stored().getDouble("Settings/Chat/Dealer/TextSize", 0), 20.0);
}

TEST_F(ChatSettingsPanelTest, TheCustomItemOpensTheColourDialogAndKeepsWhatIsConfirmed)
{
    logInWithColours(true);
    store("Settings/Chat/ActionColor", 0xFF123456u);
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    const Kind action = CChatSettingsPanel::kAction;
    Poker::scl::CWidgetComboBox& list = page->colorList(action);
    ASSERT_EQ(list.currentIndex(), 8);

    // Cancelled: nothing changes, the custom item stays selected.
    choose(list, *page, 8);
    // No answer is queued for the chooser, which acts as a cancel. It still logs the colour it was
    // opened with, here the stored one.
    ASSERT_EQ(chooser.initials.size(), 1u);
    EXPECT_EQ(chooser.initials.back(), 0xFF123456u);
    EXPECT_EQ(stored().getUInt("Settings/Chat/ActionColor", 0), 0xFF123456u);
    EXPECT_EQ(list.currentIndex(), 8);
    EXPECT_EQ(Poker::scl::colourWord(page->preview(action).font().color()), 0xFF123456u);

    // Confirmed, again on the current item: stored with its alpha, shown in the item and preview.
    chooser.answers = {0x80ABCDEFu};
    choose(list, *page, 8);
    // The second pick moved no selection, yet the dialog opened again: the custom item reacts to
    // being picked, not to a change of index.
    EXPECT_EQ(chooser.initials.size(), 2u);
    EXPECT_EQ(stored().getUInt("Settings/Chat/ActionColor", 0), 0x80ABCDEFu);
    EXPECT_EQ(static_cast<std::uint32_t>(list.itemData(8)), 0x80ABCDEFu);
    // The alpha 80 has to survive as well as the three colour channels: the same word is expected
    // from the file, the item's data, a pixel of its swatch and the preview's font.
    EXPECT_EQ(Poker::scl::colourWord(list.itemImage(8).pixmap().toImage().pixelColor(8, 8)), 0x80ABCDEFu);
    EXPECT_EQ(Poker::scl::colourWord(page->preview(action).font().color()), 0x80ABCDEFu);
}

TEST_F(ChatSettingsPanelTest, WithoutTheCustomItemsTextTheLastStandardColourOpensTheDialog)
{
    logInWithColours(true);
    store("Settings/Chat/AuthorColor", 0xFF123456u);
    zad::test::TestSkinCopy copy;
    {
        const std::string strings = copy.contentPath() + "skins/client/base/strings.txt";
        std::ifstream in(strings);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same path is opened for writing below.
        in.close();
        // The text includes its line end, so the erase takes out the whole entry and leaves no
        // blank line behind. It has to match the skin's strings exactly.
        const std::string line = "dlg.options.chat-settings.select-color:=Other colour...\n";
        const auto at = all.find(line);
        // Stops here if the entry was not found, because erase() with npos would throw
        // std::out_of_range.
        ASSERT_NE(at, std::string::npos);
        all.erase(at, line.size());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadSkin() reads it.
        std::ofstream(strings, std::ios::trunc) << all;
    }
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    const Kind author = CChatSettingsPanel::kAuthor;
    Poker::scl::CWidgetComboBox& list = page->colorList(author);
    EXPECT_EQ(list.count(), 8);
    // Without a custom item the stored colour has no entry of its own, so the selection rests at 0
    // while the preview still draws 0xFF123456.
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(Poker::scl::colourWord(page->preview(author).font().color()), 0xFF123456u);
    // Item 7 is now the last one and takes over the role of opening the dialog. It offers its own
    // colour, 0xFFFF0000 (blue in this byte order), and the cancel leaves the stored colour as it
    // was.
    choose(list, *page, 7);
    ASSERT_EQ(chooser.initials.size(), 1u);
    EXPECT_EQ(chooser.initials.back(), 0xFFFF0000u);
    EXPECT_EQ(stored().getUInt("Settings/Chat/AuthorColor", 0), 0xFF123456u);
    // The skin manager is shared by the tests, so the normal skin is loaded again before the next
    // one runs.
    reloadTestSkin();
}

TEST_F(ChatSettingsPanelTest, WithTheColourKeptByTheRoomOnlyThePlayersColourGoesThere)
{
    logInWithColours(true);
    Poker::common::CPokerConfiguration::instance()->setSavePlayerChatColorOnServer(true);
    store("Settings/Chat/PlayerColor", 0xFF008000u);
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    // Drops the calls recorded so far, the opening of the page included, so the checks below see
    // only what the pick causes.
    app.recording.calls.clear();
    choose(page->colorList(CChatSettingsPanel::kPlayer), *page, 1);
    EXPECT_TRUE(app.recording.called("PlayerChatColor=" + std::to_string(0xFF0000FFu)));
    EXPECT_EQ(app.recording.getPlayerChatColor(), 0xFF0000FFu);
    // The file keeps its old green: with the switch on, the player's pick goes to the application
    // and not into the settings.
    EXPECT_EQ(stored().getUInt("Settings/Chat/PlayerColor", 0), 0xFF008000u);
    EXPECT_EQ(Poker::scl::colourWord(page->preview(CChatSettingsPanel::kPlayer).font().color()), 0xFF0000FFu);

    app.recording.calls.clear();
    choose(page->colorList(CChatSettingsPanel::kAdmin), *page, 5);
    EXPECT_FALSE(app.recording.called("PlayerChatColor"));
    // Still the red from the player's pick. The admin's colour went to the settings file although
    // the same switch is on.
    EXPECT_EQ(app.recording.getPlayerChatColor(), 0xFF0000FFu);
    EXPECT_EQ(stored().getUInt("Settings/Chat/AdminColor", 0), 0xFF800080u);
}

TEST_F(ChatSettingsPanelTest, SwitchesShowTheirValuesAndAreStoredOnlyByOk)
{
    struct Case
    {
        const char* name;
        QVariant showTime;
        QVariant emoticons;
        QVariant hide;
        bool shown[3];
    };
    // The row without stored values shows the defaults: emoticons on, the other two off.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, {false, true, false}},
        {"all on", true, true, true, {true, true, true}},
        {"all off", false, false, false, {false, false, false}},
    };
    const char* const keys[3] = {"Settings/Chat/ShowChatTime", "Settings/Chat/UseEmoticons",
                                 "Settings/Chat/HidePlayersMessage"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QVariant values[3] = {c.showTime, c.emoticons, c.hide};
        for (int i = 0; i < 3; ++i)
        {
            Poker::cc::CSettings settings{CStringUtf8(iniPath.c_str())};
            settings.remove(keys[i]);
            if (values[i].isValid())
                putValue(settings, keys[i], values[i]);
        }
        CChatSettingsPanel* page = openChat();
        ASSERT_NE(page, nullptr);
        // The three keys belong to boxes 2 to 4, hence the offset. Boxes 0 and 1, the pop-up and
        // dealer messages, are tested after the loop.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->switchBox(2 + i).isChecked(), c.shown[i]) << keys[i];
        // Untouched, OK stores what was shown, with the meaning the chat views give it.
        ASSERT_TRUE(page->applyOptions());
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(stored().contains(keys[i])) << keys[i];
            // The fallback is the opposite of the expected value, so a missing entry returns the
            // wrong answer and fails.
            EXPECT_EQ(stored().getBool(keys[i], !c.shown[i]), c.shown[i]) << keys[i];
        }
        closeDialog();
    }

    // The pop-up switch takes its state from the application, so it is set there and not in the
    // file.
    app.recording.setDisablePopUpChatMessages(true);
    {
        Poker::cc::CSettings settings{CStringUtf8(iniPath.c_str())};
        // Removed so that the check before applyOptions() can show that ticking the box alone
        // writes nothing.
        settings.remove("DisableDealerChatMessages");
    }
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->switchBox(0).isChecked());
    EXPECT_FALSE(page->switchBox(1).isChecked());
    page->switchBox(1).setChecked(true, true);
    page->switchBox(2).setChecked(true, true);
    EXPECT_FALSE(stored().contains("DisableDealerChatMessages"));
    app.recording.calls.clear();
    ASSERT_TRUE(page->applyOptions());
    EXPECT_TRUE(stored().getBool("DisableDealerChatMessages", false));
    EXPECT_TRUE(stored().getBool("DisablePopUpChatMessages", false));
    EXPECT_TRUE(stored().getBool("Settings/Chat/ShowChatTime", false));
    // OK does more than write the file: the running application is told both values too.
    EXPECT_TRUE(app.recording.called("DisablePopUpChatMessages=1"));
    EXPECT_TRUE(app.recording.called("DisableDealerChatMessages=1"));
    EXPECT_TRUE(app.recording.getDisableDealerChatMessages());
}

TEST_F(ChatSettingsPanelTest, ColourListsAreEnabledOnlyForALoggedInPlayerWhoseLevelAllowsIt)
{
    struct Case
    {
        const char* name;
        bool logged;
        bool allowed;
    };
    // The logged-out row runs first, before any row has put a level into the model.
    for (const Case& c : {Case{"logged out", false, false}, Case{"level without colours", true, false},
                          Case{"level with colours", true, true}})
    {
        SCOPED_TRACE(c.name);
        if (c.logged)
            logInWithColours(c.allowed);
        else
            logIn(false);
        CChatSettingsPanel* page = openChat();
        ASSERT_NE(page, nullptr);
        const bool enabled = c.logged && c.allowed;
        for (Kind kind : kAllKinds)
        {
            EXPECT_EQ(page->colorList(kind).isEnabled(), enabled) << kind;
            // The permission covers colours alone; sizes stay open to anyone, logged in or not.
            EXPECT_TRUE(page->sizeList(kind).isEnabled()) << kind;
        }
        closeDialog();
    }
}

TEST_F(ChatSettingsPanelTest, TheLeftMostTabIsSelectedAndShowsOnlyItsKind)
{
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tabs().selectedId(), 11001);
    page->onClick(&page->tab(CChatSettingsPanel::kAction));
    EXPECT_EQ(page->tabs().selectedId(), 11003);
    for (Kind kind : kAllKinds)
    {
        const bool shown = kind == CChatSettingsPanel::kAction;
        EXPECT_EQ(page->sizeList(kind).isVisible(), shown) << kind;
        EXPECT_EQ(page->colorList(kind).isVisible(), shown) << kind;
        EXPECT_EQ(page->preview(kind).isVisible(), shown) << kind;
    }
    closeDialog();

    // The admin's tab placed first in the row is the one selected, whatever its id.
    zad::test::TestSkinCopy copy;
    {
        const std::string res = copy.contentPath() + "skins/client/base/res.xml";
        std::ifstream in(res);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string player = "<btn-tab-player><pos x=\"10\"";
        const std::string admin = "<btn-tab-admin><pos x=\"370\"";
        // Both positions are looked up before either text is changed, and both are checked before
        // use.
        const auto p = all.find(player);
        const auto a = all.find(admin);
        ASSERT_NE(p, std::string::npos);
        ASSERT_NE(a, std::string::npos);
        // This replacement makes the text one character shorter (370 becomes 10) and moves only
        // what follows it. Doing the admin's first therefore keeps p valid as long as the player's
        // node stands earlier in the document.
        all.replace(a, admin.size(), "<btn-tab-admin><pos x=\"10\"");
        all.replace(p, player.size(), "<btn-tab-player><pos x=\"370\"");
        std::ofstream(res, std::ios::trunc) << all;
    }
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    page = openChat();
    ASSERT_NE(page, nullptr);
    // 11005 is not the lowest id, so the choice follows the x position: the admin's tab is now at
    // 10 and the player's at 370.
    EXPECT_EQ(page->tabs().selectedId(), 11005);
    EXPECT_TRUE(page->preview(CChatSettingsPanel::kAdmin).isVisible());
    EXPECT_FALSE(page->preview(CChatSettingsPanel::kPlayer).isVisible());
    reloadTestSkin();
}

TEST_F(ChatSettingsPanelTest, WithoutThePlayersTabEveryKindStaysInView)
{
    zad::test::TestSkinCopy copy;
    loadSkinWithout(copy, "chat-settings-panel", {"btn-tab-player"});
    CChatSettingsPanel* page = openChat();
    ASSERT_NE(page, nullptr);
    // The player's tab is the first to be made, and without it none of the others is made either.
    // With no tabs there is nothing to switch by, so the page hides no kind.
    for (Kind kind : kAllKinds)
    {
        EXPECT_FALSE(page->tab(kind).isValid()) << kind;
        EXPECT_TRUE(page->preview(kind).isVisible()) << kind;
        EXPECT_TRUE(page->colorList(kind).isVisible()) << kind;
    }
    reloadTestSkin();
}

TEST_F(ChatSettingsPanelTest, AMissingOptionalNodeEndsItsStepOnlyAndAMissingSwitchClosesThePage)
{
    {
        zad::test::TestSkinCopy copy;
        loadSkinWithout(copy, "chat-settings-panel", {"cmb-size-dealer"});
        CChatSettingsPanel* page = openChat();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isValid());
        EXPECT_TRUE(page->sizeList(CChatSettingsPanel::kPlayer).isValid());
        // The player's list was made before the missing dealer node ended the step. Its items
        // would have been filled in later in that same step, so it is valid but empty, and the
        // lists after the dealer's do not exist.
        EXPECT_EQ(page->sizeList(CChatSettingsPanel::kPlayer).count(), 0);
        for (Kind kind : {CChatSettingsPanel::kDealer, CChatSettingsPanel::kAdmin, CChatSettingsPanel::kAction,
                          CChatSettingsPanel::kAuthor})
            EXPECT_FALSE(page->sizeList(kind).isValid()) << kind;
        // The later steps ran.
        EXPECT_EQ(page->weightList(CChatSettingsPanel::kAuthor).count(), 5);
        EXPECT_TRUE(page->preview(CChatSettingsPanel::kAuthor).isValid());
        EXPECT_TRUE(page->tab(CChatSettingsPanel::kAdmin).isValid());
        EXPECT_TRUE(page->applyOptions());
        reloadTestSkin();
    }
    {
        zad::test::TestSkinCopy copy;
        loadSkinWithout(copy, "chat-settings-panel", {"chk-disable-pop-up-chat-messages"});
        // The page raises a message box while it opens, so openChat() runs inside the helper that
        // answers the box.
        const optionstest::BoxLog log = answeringBoxes([this] { openChat(); }, QMessageBox::Ok);
        ASSERT_FALSE(log.boxes.empty());
        EXPECT_EQ(log.boxes.front().first, "Vantor Poker");
        // Only the page is given up; the options dialog around it stays.
        ASSERT_NE(COptionsDialog::instance(), nullptr);
        reloadTestSkin();
    }
}

}  // namespace

}  // namespace zad_chat_settings_panel_test
