// The table themes page on a skin the test writes: what the skin's numbered nodes make, the
// table skins' defaults, the choosers, the layered preview, and what OK loads, tells and stores
// for one table or for all.
#include <QAbstractButton>

#include <memory>
#include <string>

#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "options/options_dialog.h"
#include "options/select_skin_panel.h"
#include "options/skins_manager_dialog.h"
#include "scl/list_box.h"
#include "scl/static.h"
#include "services/settings.h"
#include "services/table_window_key.h"
#include "tests/options/skins_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skins_manager_dialog_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::COptionsDialog;
using Poker::forms::CSkinsManagerDialog;
using skinstest::PageShape;

// The application with a content folder, the table windows' holder and a lobby.
class SkinsApplication : public optionstest::RecordingApplication
{
public:
    // Returned from a field that a test may change while the page is open, which is how one test
    // moves the content folder between opening and OK.
    CStringUtf8 contentPath() override { return content; }
    Poker::gui::CPokerDialogsHolder* dialogsHolder() override { return &holder; }
    Poker::gui::IPokerDialog* mainDialog() override { return lobby; }

    CStringUtf8 content;
    Poker::gui::CPokerDialogsHolder holder;
    // Not owned. A test that sets it to a local window must clear it before that window goes.
    Poker::gui::IPokerDialog* lobby = nullptr;
};

// A window that notes being brought to the front.
class FrontWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    explicit FrontWindow(const char* id) : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), m_id(id) {}
    CStringUtf8 getSkinNodeName() const override { return "/options"; }
    CStringUtf8 getDialogId() const override { return m_id; }
    // Counts the call and raises nothing, so the tests can tell which window was brought forward
    // without depending on the window system.
    void bringToFront(bool) override { ++fronts; }
    int fronts = 0;

private:
    CStringUtf8 m_id;
};

// The check box interface offers no text here, so this goes sideways to the window interface and
// from there to the Qt button. An empty text means that one of the two casts failed.
std::string textOf(Poker::scl::ICheckBox& box)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&box);
    auto* button = window != nullptr ? qobject_cast<QAbstractButton*>(window->object()) : nullptr;
    return button != nullptr ? button->text().toStdString() : std::string();
}

// Gives -1 when the box is no window, which matches none of the ids the tests expect.
std::int32_t idOf(Poker::scl::ICheckBox& box)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&box);
    return window != nullptr ? window->controlId() : -1;
}

class SkinsManagerDialogTest : public skinstest::SkinsPageTest
{
protected:
    // Puts this fixture's application in place of the base's, with the same model and ini file.
    // The content folder is still unset here; openFor sets it once the content is written.
    void SetUp() override
    {
        SkinsPageTest::SetUp();
        if (HasFatalFailure())
            return;
        skins.model = model.get();
        skins.path = iniPath;
        skins.recording.setGameOptionsSettingsPath(iniPath.c_str());
        Poker::forms::setOptionsApplication(&skins);
    }

    // The page of the owner (0: opened from the lobby), its dialog shown.
    CSkinsManagerDialog* openFor(std::uint32_t owner, const PageShape& shape = PageShape())
    {
        // The order matters: the skin files are written and loaded, the application is pointed at
        // them, and then the dialog is built from the loaded skin. This also puts the default
        // managers back on their "base" skins, so a test that wants another skin loaded beforehand
        // cannot use openFor.
        loadContent(shape);
        skins.content = utf8(content);
        COptionsDialog* dialog =
            owner != 0 ? Poker::forms::showOptionsDialogForTable(owner) : Poker::forms::showOptionsDialog(1);
        if (dialog == nullptr)
            return nullptr;
        spinFor(30);
        return dynamic_cast<CSkinsManagerDialog*>(dialog->page(COptionsDialog::kTableThemesId));
    }

    // Presses the dialog's own OK button, so the page is applied the way the dialog does it.
    void pressOk()
    {
        COptionsDialog* dialog = COptionsDialog::instance();
        ASSERT_NE(dialog, nullptr);
        dialog->onClick(dialog->button(COptionsDialog::kOkId));
        // Ends when the dialog is either destroyed or merely hidden. The result is not asserted,
        // so a dialog that stays open shows up in the checks that follow.
        spinUntil([] { return COptionsDialog::instance() == nullptr || !COptionsDialog::instance()->isVisible(); });
    }

    // Only ever checks a box. For a radio box that is the whole choice, as its group unchecks the
    // others.
    static void click(Poker::scl::ICheckBox& box)
    {
        box.setChecked(true, true);
        spinFor(5);
    }

    // Empties the model's queue. Called before OK it throws away what opening and clicking may
    // have queued; called after OK it returns what applying sent.
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> takeNotifications()
    {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> taken;
        while (auto notification = model->notifications().take())
            taken.push_back(std::move(notification));
        return taken;
    }

    // A missing manager gives an empty path, so a comparison fails with a readable difference
    // instead of a crash.
    static CStringUtf8 folderOf(Poker::gui::CSkinsManagerBase* manager)
    {
        return manager != nullptr ? manager->skinFolder() : CStringUtf8();
    }

    SkinsApplication skins;
};

// The registries are keyed by pointer, while the page knows its owner by number. The number itself
// is turned into the pointer: owner 77 becomes the address 77, which points at no object and
// serves as a key alone.
const void* ownerKey(std::uint32_t owner)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner));
}

// Asks for four boxes although the content holds three table skins: the number of boxes follows
// the nodes in the skin file, not the catalogue. Node 5 is missing, and there the search ends.
TEST_F(SkinsManagerDialogTest, NumberedTableNodesMakeOneRadioBoxEachUntilTheFirstGap)
{
    PageShape shape;
    shape.tableBoxes = 4;
    CSkinsManagerDialog* page = openFor(0, shape);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->tableCheckBoxes().size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        Poker::scl::ICheckBox& box = *page->tableCheckBoxes()[static_cast<std::size_t>(i)];
        // Ids run on from 46201 in node order, so the fourth box has 46204.
        EXPECT_EQ(idOf(box), 46201 + i);
        // The written skin's strings.txt has no text for these boxes, so the key itself shows. The
        // key counts from 1 as the nodes do, while i counts from 0.
        EXPECT_EQ(textOf(box), "dlg.skinsmanager.chk-table-skin" + std::to_string(i + 1));
        EXPECT_TRUE(box.isRadioButton());
        // The current table skin is the first listed.
        EXPECT_EQ(box.isChecked(), i == 0) << i;
    }
    // Two and three are the PageShape defaults, which this test leaves as they are.
    EXPECT_EQ(page->feltCheckBoxes().size(), 2u);
    EXPECT_EQ(page->chooserButtons(CSkinsManagerDialog::kBackground).size(), 3u);
    // The apply-to pair: no owner, so all tables, and this table is off.
    EXPECT_TRUE(page->applyToAllTables().isChecked());
    EXPECT_FALSE(page->applyToThisTable().isChecked());
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow&>(page->applyToThisTable()).isEnabled());

    // Checking a box of one kind leaves the other kind's box checked: separate groups.
    click(*page->tableCheckBoxes()[2]);
    // Selections are zero-based: the third box is skin 2, the last of the three.
    EXPECT_EQ(page->selectedTableSkin(), 2);
    EXPECT_FALSE(page->tableCheckBoxes()[0]->isChecked());
    EXPECT_EQ(page->selectedFeltSkin(), 0);
    EXPECT_TRUE(page->applyToAllTables().isChecked());
}

TEST_F(SkinsManagerDialogTest, ATableBoxBringsItsDefaultFeltAndBackgroundWhenTheyNameOne)
{
    PageShape shape;
    shape.tableBoxes = 5;
    // One string for each box, the first for node 1. They cover no attribute, one of the two, a
    // word in place of a number, the number -1, and a number with a letter after it.
    shape.tableAttributes = {"", " defaultFelt=\"1\"", " defaultBackground=\"3\"", " defaultFelt=\"x\" defaultBackground=\"1\"",
                             " defaultFelt=\"-1\" defaultBackground=\"2b\""};
    CSkinsManagerDialog* page = openFor(0, shape);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->tableDefaults().size(), 5u);
    // Each pair is felt, then background, with -1 for none. The text "x" and the half-number "2b"
    // both end as -1, so a value counts only when the whole of it is a number.
    const std::pair<std::int32_t, std::int32_t> expected[] = {{-1, -1}, {1, -1}, {-1, 3}, {-1, 1}, {-1, -1}};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(page->tableDefaults()[i], expected[i]) << i;

    // The steps run in this order on one page and the choice carries over from step to step. Felt
    // becomes 1 at the first click and stays, since no later box names a usable one. The
    // background starts at 0, ignores 3 because three buttons allow 0 to 2, and becomes 1 at box
    // 3.
    const struct
    {
        std::size_t box;
        std::int32_t felt;
        std::int32_t background;
    } steps[] = {
        {1, 1, 0},  // felt 1, no background: the background stays
        {2, 1, 0},  // background 3 equals the button count: nothing changes
        {3, 1, 1},  // a felt that is no number is none
        {4, 1, 1},  // neither
        {0, 1, 1},  // no defaults
    };
    for (const auto& step : steps)
    {
        click(*page->tableCheckBoxes()[step.box]);
        EXPECT_EQ(page->selectedTableSkin(), static_cast<std::int32_t>(step.box));
        EXPECT_EQ(page->selectedFeltSkin(), step.felt) << step.box;
        EXPECT_EQ(page->selectedBackground(), step.background) << step.box;
    }
}

// With no node for a kind's first button the page holds that kind's chooser itself. Both card face
// and background are set up that way here, while card back keeps its buttons for contrast.
TEST_F(SkinsManagerDialogTest, WithoutAFirstCardFaceButtonTheEmbeddedChooserHoldsTheCardFace)
{
    PageShape shape;
    shape.cardFaceButtons = 0;
    shape.backgroundButtons = 0;
    shape.tableBoxes = 2;
    shape.tableAttributes = {"", " defaultBackground=\"2\""};
    CSkinsManagerDialog* page = openFor(0, shape);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->chooserButtons(CSkinsManagerDialog::kCardFace).empty());
    auto* chooser = dynamic_cast<Poker::forms::CSelectSkinPanel*>(page->embeddedChooser(CSkinsManagerDialog::kCardFace));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->skinType(), Poker::forms::ISelectSkinPanel::kCardFaces);
    EXPECT_FALSE(chooser->isPopup());
    // Four slots come from the chooser node, although the content has just two card faces.
    ASSERT_EQ(chooser->slotCount(), 4u);
    EXPECT_EQ(page->selectedCardFace(), 0);
    // Card back has buttons, so its chooser is a popup and nothing is embedded.
    EXPECT_EQ(page->embeddedChooser(CSkinsManagerDialog::kCardBack), nullptr);

    click(chooser->checkBox(1));
    EXPECT_EQ(page->selectedCardFace(), 1);

    // The table box's default background goes to the embedded background chooser.
    auto* background =
        dynamic_cast<Poker::forms::CSelectSkinPanel*>(page->embeddedChooser(CSkinsManagerDialog::kBackground));
    ASSERT_NE(background, nullptr);
    // The default is 2 here and there is no background button at all. It is still taken, so
    // without buttons the button count is not the limit; the content's three backgrounds make 2 a
    // valid index.
    click(*page->tableCheckBoxes()[1]);
    EXPECT_EQ(page->selectedBackground(), 2);
}

// Opens the page for table 77 and follows the choice into the registries, the notification queue
// and the settings. The shared default managers must come out unchanged.
TEST_F(SkinsManagerDialogTest, ApplyToThisTableGivesTheTableItsOwnManagersAndStoresNothing)
{
    CSkinsManagerDialog* page = openFor(77);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->owner(), 77u);
    EXPECT_TRUE(page->applyToThisTable().isChecked());
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow&>(page->applyToThisTable()).isEnabled());
    {
        // Gives the global strings a suffix so that the check further down can see it arrive in
        // the table's new manager. The block ends before any page code runs, so the lock is not
        // held while OK is handled.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = "de";
    }
    ASSERT_EQ(page->tableCheckBoxes().size(), 2u);
    // Felt is clicked before table. The table box has no default felt in this shape, so the second
    // click leaves the first choice alone.
    click(*page->feltCheckBoxes()[1]);
    click(*page->tableCheckBoxes()[1]);
    click(page->cardsWithoutOverlapping());
    // Drops what is queued so far, so that the count of one below speaks of OK alone.
    takeNotifications();
    pressOk();

    auto& felts = Poker::gui::CClientFeltSkinsManager::instance();
    Poker::gui::CSkinsManagerBase* own = felts.findManager(ownerKey(77));
    ASSERT_NE(own, nullptr);
    // Shows that the lookup for 77 found the table's own manager and not the shared default.
    EXPECT_NE(own, felts.findManager(nullptr));
    EXPECT_EQ(str(own->skinFolder()), str(utf8(skinFolder("felt", "second"))));
    {
        CStringBundleHolder& strings = own->getSkinStrings();
        zad::base::CCriticalSectionLock lock(strings.lock);
        // A manager made for one table has to speak the same language as the rest, so it carries
        // the global suffix set above.
        EXPECT_EQ(str(strings.suffix), "de");
    }
    // The default stays on "base", so tables without managers of their own look as before.
    EXPECT_EQ(str(folderOf(felts.findManager(nullptr))), str(utf8(skinFolder("felt", "base"))));
    auto& tables = Poker::gui::CClientTableSkinsManager::instance();
    EXPECT_EQ(str(folderOf(tables.find(ownerKey(77)))), str(utf8(skinFolder("table", "second"))));
    EXPECT_EQ(str(folderOf(tables.find(nullptr))), str(utf8(skinFolder("table", "base"))));
    // The card back was not touched on the page, and the table still gets its own manager for it:
    // applying to one table separates every checked kind, not just the changed ones.
    EXPECT_NE(Poker::gui::CClientCardBackSkinsManager::instance().findManager(ownerKey(77)),
              Poker::gui::CClientCardBackSkinsManager::instance().findManager(nullptr));

    const auto notifications = takeNotifications();
    // Felt and table skin both changed, yet one notification covers them. Its object id is the
    // table, which tells listeners whom it concerns.
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0]->type(), 5);
    EXPECT_EQ(notifications[0]->objectId(), 77u);
    EXPECT_EQ(notifications[0]->intParam(), 2);
    const Poker::cc::CSettings store;
    // The stored folders are the choice for all tables, so a choice for one table must leave none
    // of these keys behind.
    for (const char* key : {"SelectedTableSkin", "SelectedFeltSkin", "SelectedTableBackgroundSkin", "SelectedCardsSkin",
                            "SelectedCardBackSkin"})
        EXPECT_FALSE(store.contains(key)) << key;
    // The two common settings belong to no table and are stored in either case. The avatar setting
    // is written although its box was not clicked.
    EXPECT_TRUE(storedBool("CardsWithoutOverlapping", false));
    EXPECT_TRUE(storedHas("HideAvatars"));
    {
        // The global strings outlive the test, so the suffix is put back to empty under the same
        // lock.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = CStringUtf8();
    }
}

// The counterpart for all tables: the default managers and those that a table already owns both
// take the new skin, and the folders are stored.
TEST_F(SkinsManagerDialogTest, ApplyToAllTablesLoadsEveryManagerAndStoresTheFoldersUnderTheContentFolder)
{
    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    // A table that already has its own felt follows too.
    auto& felts = Poker::gui::CClientFeltSkinsManager::instance();
    // Creates table 5's own manager after the page has opened and before OK, since loading the
    // content belongs to opening.
    felts.getOrCreate(ownerKey(5)).loadSkin(utf8(skinFolder("felt", "base")));
    click(*page->feltCheckBoxes()[1]);
    takeNotifications();
    pressOk();

    EXPECT_EQ(str(folderOf(felts.findManager(nullptr))), str(utf8(skinFolder("felt", "second"))));
    EXPECT_EQ(str(folderOf(felts.findManager(ownerKey(5)))), str(utf8(skinFolder("felt", "second"))));
    const auto notifications = takeNotifications();
    ASSERT_EQ(notifications.size(), 1u);
    // Object id 0 means that no single table is meant.
    EXPECT_EQ(notifications[0]->objectId(), 0u);
    EXPECT_EQ(notifications[0]->intParam(), 2);
    const Poker::cc::CSettings store;
    // The folders are stored relative to the content folder, so ".../content/skins/felt/second"
    // becomes "skins/felt/second". All five kinds are written, including the four left on "base".
    const std::pair<const char*, const char*> stored[] = {{"SelectedTableSkin", "skins/table/base"},
                                                          {"SelectedFeltSkin", "skins/felt/second"},
                                                          {"SelectedTableBackgroundSkin", "skins/table_background/base"},
                                                          {"SelectedCardsSkin", "skins/cards/base"},
                                                          {"SelectedCardBackSkin", "skins/card_back/base"}};
    for (const auto& entry : stored)
        EXPECT_EQ(str(store.getString(entry.first, CStringUtf8())), entry.second) << entry.first;
}

TEST_F(SkinsManagerDialogTest, SkinsOutsideTheContentFolderAreLoadedButNotStored)
{
    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    // The application's content folder is elsewhere: no stored folder could name these.
    skins.content = utf8(m_folder.path() + "/other-content/");
    click(*page->feltCheckBoxes()[1]);
    pressOk();
    EXPECT_EQ(str(folderOf(Poker::gui::CClientFeltSkinsManager::instance().findManager(nullptr))),
              str(utf8(skinFolder("felt", "second"))));
    // A full path is not stored in place of the relative one; the key is left out altogether.
    EXPECT_FALSE(Poker::cc::CSettings().contains("SelectedFeltSkin"));
}

// Reads one pixel for each layer from a picture of the whole page. The test fails when two layers
// change places, when one is missing, or when one shows the wrong skin.
TEST_F(SkinsManagerDialogTest, ThePreviewStacksBackgroundFeltTableCardBackAndCardFace)
{
    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    // Picks the second table skin so that one layer differs from the defaults; its colour then
    // proves that the preview follows the choice.
    click(*page->tableCheckBoxes()[1]);
    auto* widget = qobject_cast<QWidget*>(page->object());
    ASSERT_NE(widget, nullptr);
    // Each layer's colour shows in the margin of the layer above it.
    auto layerAt = [&](int inset) {
        const QImage image = widget->grab().toImage();
        // The preview node sits at (250, 20) on the page. The point lies one pixel inside the
        // layer's own margin, where the next layer, inset by three more, is still see-through. For
        // inset 6 it is (257, 27), pixel (7, 7) of the preview: the table covers it, and the card
        // back starts at 9.
        return image.pixelColor(250 + inset + 1, 20 + inset + 1);
    };
    EXPECT_EQ(layerAt(0), skinstest::layerColour(0, 0));
    EXPECT_EQ(layerAt(3), skinstest::layerColour(1, 0));
    EXPECT_EQ(layerAt(6), skinstest::layerColour(2, 1));
    EXPECT_EQ(layerAt(9), skinstest::layerColour(3, 0));
    EXPECT_EQ(layerAt(12), skinstest::layerColour(4, 0));
    if (qEnvironmentVariableIsSet("ZAD_DIALOG_GRABS"))
        widget->grab().save(qEnvironmentVariable("ZAD_DIALOG_GRABS") + "/skins_page_preview.png");
}

TEST_F(SkinsManagerDialogTest, AStaleCardBackShowsNoPreviewAndIsLeftAloneOnApply)
{
    // Called directly because openFor would load the "base" skins again over the old ones set up
    // below.
    loadContent();
    // The chosen card back was removed from the list after it was loaded.
    skinstest::writeSideSkin(m_folder.path() + "/gone/", "card_back", "old", "Old", QColor(1, 2, 3), 0);
    // The files exist and load, but they lie outside the scanned content, so the catalogue has no
    // entry for this folder.
    const CStringUtf8 stale = utf8(m_folder.path() + "/gone/skins/card_back/old");
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(stale);
    // So was the table skin: its boxes then fall back to the last one.
    skinstest::writeSideSkin(m_folder.path() + "/gone/", "table", "old", "Old table", QColor(1, 2, 3), 0);
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        utf8(m_folder.path() + "/gone/skins/table/old"));
    // Takes the place of what openFor does after loading the content.
    skins.content = utf8(content);
    COptionsDialog* dialog = Poker::forms::showOptionsDialog(1);
    ASSERT_NE(dialog, nullptr);
    auto* page = dynamic_cast<CSkinsManagerDialog*>(dialog->page(COptionsDialog::kTableThemesId));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isValid());
    // A loaded skin that the catalogue does not list has no index, and -1 stands for that.
    EXPECT_EQ(page->selectedCardBack(), -1);
    ASSERT_EQ(page->tableCheckBoxes().size(), 2u);
    EXPECT_FALSE(page->tableCheckBoxes()[0]->isChecked());
    EXPECT_TRUE(page->tableCheckBoxes()[1]->isChecked());
    EXPECT_TRUE(page->preview(CSkinsManagerDialog::kCardBack).images().isEmpty());
    EXPECT_FALSE(page->preview(CSkinsManagerDialog::kFelt).images().isEmpty());

    // Changes another kind, so OK has something to apply while the card back still has no index.
    click(*page->feltCheckBoxes()[1]);
    pressOk();
    EXPECT_EQ(str(folderOf(Poker::gui::CClientFeltSkinsManager::instance().findManager(nullptr))),
              str(utf8(skinFolder("felt", "second"))));
    // Applying skips a kind without a valid choice. If -1 were taken for the first skin, the
    // user's card back would change without being asked.
    EXPECT_EQ(str(folderOf(Poker::gui::CClientCardBackSkinsManager::instance().findManager(nullptr))), str(stale));
}

TEST_F(SkinsManagerDialogTest, TheClientSkinsListMarksTheCurrentAndTheIncompleteSkins)
{
    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    Poker::scl::CListBox& list = page->clientSkinsList();
    // A folder without res.xml is listed too: its description.xml is enough for an entry, and the
    // icon tells it apart.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), 0);
    // base (current), incomplete (no res.xml), other.
    EXPECT_EQ(page->clientSkinIconState(0), CSkinsManagerDialog::kIconCurrent);
    EXPECT_EQ(page->clientSkinIconState(1), CSkinsManagerDialog::kIconIncomplete);
    EXPECT_EQ(page->clientSkinIconState(2), CSkinsManagerDialog::kIconPlain);
}

// With a strip of one cell the other icon states have no picture of their own. The page must still
// be valid, list the three skins and go through OK.
TEST_F(SkinsManagerDialogTest, AnIconStripWithoutEveryCellStillOpensAndApplies)
{
    PageShape shape;
    shape.iconCells = 1;
    CSkinsManagerDialog* page = openFor(0, shape);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isValid());
    EXPECT_EQ(page->clientSkinsList().count(), 3);
    click(*page->feltCheckBoxes()[1]);
    pressOk();
    // The same condition that pressOk waits for, asserted here because pressOk does not report
    // whether it was met.
    EXPECT_EQ(COptionsDialog::instance() == nullptr || !COptionsDialog::instance()->isVisible(), true);
}

TEST_F(SkinsManagerDialogTest, AChooserButtonPopsUpAChooserWhosePickShowsItsButton)
{
    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    const auto& buttons = page->chooserButtons(CSkinsManagerDialog::kCardBack);
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons of one kind share one place on the page, and just the one of the current skin is
    // shown.
    EXPECT_FALSE(buttons[0]->buttonWindow()->isHidden());
    EXPECT_TRUE(buttons[1]->buttonWindow()->isHidden());

    page->onClick(buttons[0].get());
    auto* popup = dynamic_cast<Poker::forms::CSelectSkinPanel*>(page->popupChooser());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isPopup());
    EXPECT_EQ(popup->skinType(), Poker::forms::ISelectSkinPanel::kCardBacks);
    EXPECT_EQ(popup->selectedIndex(), 0);
    // A second click while it is still registered only hides it.
    page->onClick(buttons[0].get());
    // Hiding does not remove the popup at once: right after the click the page still returns the
    // same object. The sideways cast is there because the page hands out the panel interface, not
    // the class.
    EXPECT_EQ(page->popupChooser(), static_cast<Poker::gui::IPokerPanel*>(dynamic_cast<Poker::gui::IPokerPanel*>(popup)));
    ASSERT_TRUE(spinUntil([&] { return page->popupChooser() == nullptr; }));

    // Opens a new popup now that the old one is gone; the earlier pointer must not be used any
    // more.
    page->onClick(buttons[0].get());
    popup = dynamic_cast<Poker::forms::CSelectSkinPanel*>(page->popupChooser());
    ASSERT_NE(popup, nullptr);
    popup->checkBox(1).setChecked(true, true);
    // The pick takes effect within the call. The closing of the popup is what needs events to run,
    // so the wait comes last.
    EXPECT_EQ(page->selectedCardBack(), 1);
    EXPECT_TRUE(buttons[0]->buttonWindow()->isHidden());
    EXPECT_FALSE(buttons[1]->buttonWindow()->isHidden());
    ASSERT_TRUE(spinUntil([&] { return page->popupChooser() == nullptr; }));
}

TEST_F(SkinsManagerDialogTest, OnePagePerOwnerWhileItLivesAndClosingBringsTheOwnerBack)
{
    CSkinsManagerDialog* page = openFor(42);
    ASSERT_NE(page, nullptr);
    // The living page is found by its owner, and the node name passed here has no effect on it.
    EXPECT_EQ(Poker::forms::getSkinsManagerDialog(nullptr, 42, "/ignored"), page);
    EXPECT_EQ(CSkinsManagerDialog::find(42), page);

    // Both windows are locals, so the holder and the application must let go of them before the
    // test ends: the table is unregistered below and the lobby pointer cleared in the last line.
    FrontWindow lobby("lobby");
    FrontWindow table("table");
    skins.lobby = &lobby;
    // The key has to carry the owner number 42, as this is how the page's owner is matched to a
    // window.
    skins.holder.registerPokerDialog(&table, Poker::gui::makeTableWindowKey(false, 42, false, 0));
    COptionsDialog::instance()->onClick(COptionsDialog::instance()->button(COptionsDialog::kCancelId));
    // The page goes later than the click on Cancel, and its end is what brings a window forward.
    spinUntil([] { return CSkinsManagerDialog::find(42) == nullptr; });
    EXPECT_EQ(table.fronts, 1);
    // The lobby is the second choice and must stay behind while the owner's window is registered.
    EXPECT_EQ(lobby.fronts, 0);
    EXPECT_EQ(CSkinsManagerDialog::find(42), nullptr);

    // The table's window went: the lobby comes forward.
    skins.holder.unregisterPokerDialog(&table, Poker::gui::makeTableWindowKey(false, 42, false, 0), 0);
    // Opened directly because the content is already loaded.
    page = dynamic_cast<CSkinsManagerDialog*>(
        Poker::forms::showOptionsDialogForTable(42)->page(COptionsDialog::kTableThemesId));
    ASSERT_NE(page, nullptr);
    COptionsDialog::instance()->onClick(COptionsDialog::instance()->button(COptionsDialog::kCancelId));
    spinUntil([] { return CSkinsManagerDialog::find(42) == nullptr; });
    EXPECT_EQ(lobby.fronts, 1);
    skins.lobby = nullptr;
}

}  // namespace

namespace
{

// Follows one path through the file lookup cache: a cached no, a fresh yes while the page lives,
// then a cached yes after the file is gone.
TEST_F(SkinsManagerDialogTest, SkinFilesAreLookedUpAfreshWhileAPageLives)
{
    // The switch is process-wide, so the test turns it off again at its end.
    Poker::gui::setFileExistsCacheEnabled(true);
    const QString file = m_folder.path() + "/appears.txt";
    const CStringUtf8 path = utf8(file);
    // This first question is needed, as it puts the "no" into the cache before the file is
    // written.
    EXPECT_FALSE(Poker::gui::fileExists(path));
    skinstest::writeFile(file, "x");
    // The cache still answers no.
    EXPECT_FALSE(Poker::gui::fileExists(path));

    CSkinsManagerDialog* page = openFor(0);
    ASSERT_NE(page, nullptr);
    // The same question now gets the true answer, so the living page makes lookups go past the old
    // entry.
    EXPECT_TRUE(Poker::gui::fileExists(path));
    Poker::forms::destroyOptionsDialog();
    // An object given to deleteLater goes when its deferred delete event is delivered. This
    // delivers those events for every object at once, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Makes sure that the page is really gone; otherwise the lookups below would still be fresh
    // ones.
    ASSERT_EQ(CSkinsManagerDialog::find(0), nullptr);

    // Cached again: a removed file still reads as there.
    EXPECT_TRUE(Poker::gui::fileExists(path));
    QFile::remove(file);
    // The file is no longer on disk, so a yes can come only from the cache.
    EXPECT_TRUE(Poker::gui::fileExists(path));
    Poker::gui::setFileExistsCacheEnabled(false);
}

}  // namespace

}  // namespace zad_skins_manager_dialog_test
