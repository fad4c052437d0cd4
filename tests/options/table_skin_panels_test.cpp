// The table skin preview and the in-table skin manager on a skin the test writes: the preview's
// layers, box and buttons; the manager's choosers, pending picks, application to one table or to
// all tables with its notifications and stored keys, reset, view stack and close button.
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "options/select_skin_panel.h"
#include "options/table_skin_manager_panel.h"
#include "options/table_skin_preview_panel.h"
#include "scl/view_stack_controller.h"
#include "services/settings.h"
#include "tests/options/skin_panels_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_skin_panels_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::CSelectSkinPanel;
using Poker::forms::CTableSkinManagerPanel;
using Poker::forms::CTableSkinManagerPanelArgs;
using Poker::forms::CTableSkinPreviewPanel;
using Poker::forms::CTableSkinPreviewPanelArgs;
using Poker::forms::ISelectSkinPanel;
using skinstest::layerColour;

// Presses a button the way a player can: only if it has a window. The short spin lets reactions
// that go through the event loop arrive before the caller looks.
void click(Poker::scl::IButton& button)
{
    auto* window = button.buttonWindow();
    // A button whose node is missing from the skin still exists as an object, so its window has to
    // be checked. A failure ends only this helper.
    ASSERT_TRUE(window != nullptr && window->isValid());
    button.click();
    spinFor(5);
}

// Builds previews and managers whose callbacks write into one list of reports, while the
// notifications land in the data model. Tests that loop over cases call TearDown and SetUp
// themselves, to give each case fresh skins and a fresh model.
class TableSkinPanelsTest : public skinpanelstest::SkinPanelsTest
{
protected:
    void SetUp() override
    {
        SkinPanelsTest::SetUp();
        // A fatal failure in the base ends only the base's SetUp, so loading the content has to be
        // skipped here.
        if (HasFatalFailure())
            return;
        loadPanelsContent();
    }

    // An owner of 0 means that the preview belongs to no table; any other value is a table's id.
    // The node chooses which variant of the test skin is used.
    CTableSkinPreviewPanel* preview(std::int32_t kind, std::uint32_t owner, const char* node = "/preview_only")
    {
        CTableSkinPreviewPanelArgs args;
        args.kind = kind;
        args.dataModel = model.get();
        args.nodePath = CStringUtf8(node) + "/skin_preview_panel";
        // The callback keeps a pointer to the fixture, so the panel must not outlive it. A press
        // of Save is logged as "panel:save".
        args.onFinished = [this](Poker::forms::ITableSkinPreviewPanel* sender, bool save) {
            reports.push_back(std::string(sender != nullptr ? "panel" : "none") + (save ? ":save" : ":reset"));
        };
        args.tableId = owner;
        return showTop<CTableSkinPreviewPanel>(Poker::forms::makeTableSkinPreviewPanel(args));
    }

    CTableSkinManagerPanelArgs managerArgs(std::int32_t kind, std::uint32_t owner, const char* node)
    {
        CTableSkinManagerPanelArgs args;
        args.kind = kind;
        args.dataModel = model.get();
        args.tableId = owner;
        // A pick is logged as its kind and its index, so slot 1 of kind 1 reads "chosen 1:1".
        args.onChosen = [this](std::int32_t type, std::int32_t index) {
            reports.push_back("chosen " + std::to_string(type) + ":" + std::to_string(index));
        };
        // The tests pass an empty path for the manager that has all four choosers and a preview
        // with a visible Save.
        args.nodePath = node;
        return args;
    }

    CTableSkinManagerPanel* manager(const CTableSkinManagerPanelArgs& args)
    {
        return showTop<CTableSkinManagerPanel>(Poker::forms::makeTableSkinManagerPanel(args));
    }

    // A manager for all tables pushed on a view stack.
    CTableSkinManagerPanel* stacked(const char* node)
    {
        CTableSkinManagerPanelArgs args = managerArgs(0, 0, node);
        // The stack exists only once the fixture has made it, so it is filled into the arguments
        // inside the callback, just before the panel is built.
        return dynamic_cast<CTableSkinManagerPanel*>(pushOnStack([&args](Poker::scl::CViewStackController* stack) {
            args.viewStack = stack;
            return Poker::forms::makeTableSkinManagerPanel(args);
        }));
    }

    // Searches by kind and not by position, because the choosers made depend on the kinds asked
    // for. It returns a reference and so throws when there is none, which the test framework
    // reports as a failure.
    static CSelectSkinPanel& chooser(CTableSkinManagerPanel& panel, std::int32_t skinType)
    {
        for (Poker::gui::IPokerPanel* made : panel.choosers())
            if (auto* one = dynamic_cast<CSelectSkinPanel*>(made); one != nullptr && one->skinType() == skinType)
                return *one;
        throw std::logic_error("no chooser of the kind");
    }
    static void pick(CTableSkinManagerPanel& panel, std::int32_t skinType, std::size_t slot)
    {
        // The second argument makes the box report the change, which is what turns it into a pick.
        chooser(panel, skinType).checkBox(slot).setChecked(true, true);
        spinFor(5);
    }

    // Callbacks in the order they came. It is not emptied by SetUp, so it keeps growing in a test
    // that loops.
    std::vector<std::string> reports;
};

// ---- Preview ----

TEST_F(TableSkinPanelsTest, TheAllTablesBoxExistsOnlyWithAnOwnerAndItsNode)
{
    const struct
    {
        std::uint32_t owner;
        const char* node;
        bool box;
    } cases[] = {{0, "/preview_only", false}, {77, "/preview_only", true}, {77, "/preview_bare", false}};
    for (const auto& entry : cases)
    {
        CTableSkinPreviewPanel* made = preview(0, entry.owner, entry.node);
        ASSERT_NE(made, nullptr);
        // The preview returns an object even when there is no box, so the test asks its window
        // whether it is valid.
        auto* box = dynamic_cast<Poker::scl::IWindow*>(&made->applyToAllTables());
        EXPECT_EQ(box->isValid(), entry.box) << entry.owner << entry.node;
        // Without the box the picks are for every table; with it, only once it is checked.
        EXPECT_EQ(made->appliesToAllTables(), !entry.box);
        if (entry.box)
        {
            EXPECT_EQ(box->controlId(), CTableSkinPreviewPanel::kApplyToAllTablesId);
            // Checking the box is what widens the picks from table 77 to every table.
            made->applyToAllTables().setChecked(true, true);
            EXPECT_TRUE(made->appliesToAllTables());
        }
        // The bare node has neither the box nor a visible Save, while the other node shows Save
        // with or without an owner.
        EXPECT_EQ(made->hasVisibleSaveButton(), std::string(entry.node) == "/preview_only");
        // The framework runs these once per test, not per case, so the loop does it itself.
        TearDown();
        SetUp();
    }
}

TEST_F(TableSkinPanelsTest, ResetAndSaveReportToTheCallback)
{
    CTableSkinPreviewPanel* made = preview(0, 77);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->resetButton().buttonWindow()->controlId(), CTableSkinPreviewPanel::kResetId);
    EXPECT_EQ(made->saveButton().buttonWindow()->controlId(), CTableSkinPreviewPanel::kSaveId);
    // Neither press closes the preview: the second button is still there to be clicked.
    click(made->resetButton());
    click(made->saveButton());
    EXPECT_EQ(reports, (std::vector<std::string>{"panel:reset", "panel:save"}));
}

TEST_F(TableSkinPanelsTest, SettersRedrawOnlyOnAChangeAndNeverMoveTheTableLayer)
{
    // Loaded before the preview is made, because the table layer is taken from the owner's skin at
    // that time. "third" is index 2 in the list.
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(ownerKey(77)).loadSkin(utf8(skinFolder("table", "third")));
    CTableSkinPreviewPanel* made = preview(0, 77);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->layerIndex(CTableSkinPreviewPanel::kTableLayer), 2);
    // Counts are compared with this starting value, since building the preview may already have
    // drawn.
    const std::int32_t drawn = made->redrawCount();
    // Felt and card faces already stand at index 0, so these two calls must not cost a redraw.
    made->setFeltIndex(0);
    made->setCardFaceIndex(0);
    EXPECT_EQ(made->redrawCount(), drawn);
    made->setFeltIndex(1);
    EXPECT_EQ(made->redrawCount(), drawn + 1);
    made->setTableBackgroundIndex(2);
    made->setCardBackIndex(1);
    made->setCardFaceIndex(1);
    // One redraw for the felt and one for each of the three setters after it.
    EXPECT_EQ(made->redrawCount(), drawn + 4);
    // No setter exists in this sequence for the table itself; it goes on showing the owner's skin,
    // index 2.
    EXPECT_EQ(made->layerIndex(CTableSkinPreviewPanel::kTableLayer), 2);
}

TEST_F(TableSkinPanelsTest, TheLayersChangeWithAPickOnBothBackEnds)
{
    // The two kinds stand for the two back ends, which must draw the same picture.
    for (const std::int32_t kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        CTableSkinPreviewPanel* made = preview(kind, 0);
        ASSERT_NE(made, nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(made);
        // The preview lies at (5, 5), 40 x 30: each layer's see-through margin shows the one below.
        auto at = [&](int x, int y) { return picture(*window).pixelColor(5 + x, 5 + y); };
        // Each layer is inset a little more than the one below, so points further in reach higher
        // layers: (1, 1) shows only the background, (4, 4) the felt, (7, 7) the table, (10, 10)
        // the card back and (20, 15) the card faces on top.
        EXPECT_EQ(at(1, 1), layerColour(0, 0));
        EXPECT_EQ(at(4, 4), layerColour(1, 0));
        EXPECT_EQ(at(7, 7), layerColour(2, 0));
        EXPECT_EQ(at(10, 10), layerColour(3, 0));
        EXPECT_EQ(at(20, 15), layerColour(4, 0));
        made->setFeltIndex(1);
        made->setCardFaceIndex(1);
        // The window repaints through the event loop, so it needs a turn before the next picture
        // is taken.
        spinFor(20);
        EXPECT_EQ(at(4, 4), layerColour(1, 1));
        EXPECT_EQ(at(20, 15), layerColour(4, 1));
        // The background was not picked and must look as before.
        EXPECT_EQ(at(1, 1), layerColour(0, 0));
        TearDown();
        SetUp();
    }
}

TEST_F(TableSkinPanelsTest, ASkinOutsideItsListLeavesItsLayerEmptyAndTheOthersDrawn)
{
    // The owner's felt is not among the felts; the owner has no table skin of its own.
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(ownerKey(77)).loadSkin(utf8(skinFolder("cards", "second")));
    CTableSkinPreviewPanel* made = preview(0, 77);
    ASSERT_NE(made, nullptr);
    // -1 stands for a layer without a skin, here because the loaded folder is a cards skin and not
    // in the list of felts.
    EXPECT_EQ(made->layerIndex(CTableSkinPreviewPanel::kFeltLayer), -1);
    // Without a table skin of its own the owner falls back to the one every table uses, index 0.
    EXPECT_EQ(made->layerIndex(CTableSkinPreviewPanel::kTableLayer), 0);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(made);
    // (9, 9) in the window is (4, 4) in the preview, where the felt would be; with that layer
    // empty the background shows through.
    EXPECT_EQ(picture(*window).pixelColor(9, 9), layerColour(0, 0));
    EXPECT_EQ(picture(*window).pixelColor(25, 20), layerColour(4, 0));
    // Indexes below and beyond the list are both accepted and empty the layer. With card faces and
    // card back gone, the middle shows the table, layer 2.
    made->setCardFaceIndex(-1);
    made->setCardBackIndex(40);
    EXPECT_EQ(picture(*window).pixelColor(25, 20), layerColour(2, 0));
}

// ---- Manager ----

TEST_F(TableSkinPanelsTest, AChooserPerKindTheNodeHoldsLimitedByTheKindsAsked)
{
    // Something other than the first felt, so that a chooser showing the current skin can be told
    // from one that just starts at 0.
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("felt", "second")));
    const struct
    {
        // An empty set means no limit.
        std::set<std::int32_t> kinds;
        std::vector<std::int32_t> made;
    } cases[] = {{{}, {0, 1, 2, 3}}, {{2}, {2}}, {{0, 1}, {0, 1}}};
    for (const auto& entry : cases)
    {
        CTableSkinManagerPanelArgs args = managerArgs(0, 0, "");
        args.skinTypes = entry.kinds;
        CTableSkinManagerPanel* made = manager(args);
        ASSERT_NE(made, nullptr);
        std::vector<std::int32_t> kinds;
        for (Poker::gui::IPokerPanel* panel : made->choosers())
            kinds.push_back(dynamic_cast<CSelectSkinPanel*>(panel)->skinType());
        // The choosers come in ascending order of kind, not in the order of the skin's nodes or of
        // a click.
        EXPECT_EQ(kinds, entry.made);
        // The skin decides the slots: four, whatever the lists hold; each shows the current skin.
        EXPECT_EQ(chooser(*made, entry.made.front()).slotCount(), 4u);
        // Only this case is sure to have both the felt chooser and all the others; the case {2}
        // has no felt to ask about.
        if (entry.kinds.empty())
        {
            EXPECT_EQ(chooser(*made, ISelectSkinPanel::kFelt).selectedIndex(), 1);
        }
        EXPECT_EQ(made->closeButton().buttonWindow()->controlId(), CTableSkinManagerPanel::kCloseId);
        TearDown();
        SetUp();
        // The fresh SetUp starts again from the base felt, so the second one has to be loaded for
        // the next round.
        Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("felt", "second")));
    }
}

// A manager deleted without its close (its host went first) takes the choosers and the preview it
// made along.
TEST_F(TableSkinPanelsTest, AManagerDeletedWithoutItsCloseTakesItsChoosersAndPreviewAlong)
{
    Poker::gui::IPokerPanel* made = Poker::forms::makeTableSkinManagerPanel(managerArgs(0, 0, ""));
    ASSERT_NE(made, nullptr);
    // Otherwise the panel could be deleted along with its window, and the delete below would hit
    // it a second time.
    made->panelForm()->setAutoDelete(false);
    made->panelForm()->createTopLevel(nullptr);
    made->panelWindow()->showWindow(true);
    optionstest::spinFor(20);
    auto* panel = dynamic_cast<CTableSkinManagerPanel*>(made);
    ASSERT_NE(panel, nullptr);
    // The pointers are copied, because the panel's own list goes away with the panel.
    std::vector<const Poker::gui::IPokerPanel*> inner(panel->choosers().begin(), panel->choosers().end());
    ASSERT_EQ(inner.size(), 4u);
    ASSERT_NE(panel->preview(), nullptr);
    // Converted while the preview is still alive; a dynamic_cast on it after the delete would not
    // be allowed.
    inner.push_back(dynamic_cast<const Poker::gui::IPokerPanel*>(panel->preview()));
    ASSERT_NE(inner.back(), nullptr);
    // Only the window is destroyed and then the panel deleted, so the manager's own close handling
    // is never asked for.
    made->panelWindow()->destroyWindow();
    delete made;
    // These pointers lead to deleted objects by now and may only be looked up, not followed.
    for (const Poker::gui::IPokerPanel* one : inner)
        EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(one));
}

TEST_F(TableSkinPanelsTest, WithAVisibleSaveButtonPicksWaitForSave)
{
    CTableSkinManagerPanel* made = manager(managerArgs(0, 0, ""));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->preview(), nullptr);
    // Two kinds are picked so that Save has to handle them in one go.
    pick(*made, ISelectSkinPanel::kFelt, 1);
    pick(*made, ISelectSkinPanel::kCardBacks, 1);
    // Maps the kind to the picked index: felt is kind 1 and card backs kind 3, both at index 1.
    EXPECT_EQ(made->pendingChoices(), (std::map<std::int32_t, std::int32_t>{{1, 1}, {3, 1}}));
    EXPECT_EQ(made->preview()->layerIndex(CTableSkinPreviewPanel::kFeltLayer), 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"chosen 1:1", "chosen 3:1"}));
    // Until Save the manager only remembers and previews; neither the tables nor the model hear of
    // it.
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_EQ(folderOf(Poker::gui::CClientFeltSkinsManager::instance().findManager(nullptr)), folder("felt", "base"));

    // Save, without an owner: every table, the keys stored, one notification for the two kinds.
    click(made->preview()->saveButton());
    EXPECT_EQ(folderOf(Poker::gui::CClientFeltSkinsManager::instance().findManager(nullptr)), folder("felt", "second"));
    // The texts read type, object id and parameter. Id 0 is every table, and 2 is the parameter
    // used when more than one kind changed, in place of one notification for each.
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:2"}));
    const Poker::cc::CSettings store;
    EXPECT_EQ(str(store.getString("SelectedFeltSkin", CStringUtf8())), "skins/felt/second");
    EXPECT_EQ(str(store.getString("SelectedCardBackSkin", CStringUtf8())), "skins/card_back/second");
    // Card faces were not picked, so nothing is written for them.
    EXPECT_FALSE(store.contains("SelectedCardsSkin"));
    // Applying uses up the pending picks, so a second Save would have nothing to do.
    EXPECT_TRUE(made->pendingChoices().empty());
}

TEST_F(TableSkinPanelsTest, ApplyingToOneTableOrToAllTablesLoadsStoresAndTellsAsItShould)
{
    const struct
    {
        const char* name;
        // Each pick is a kind and a slot of its chooser.
        std::vector<std::pair<std::int32_t, std::size_t>> picks;
        bool allTables;
        std::vector<std::string> told;
        // Null means that table 77 must end without a felt of its own.
        const char* ownFelt;
        const char* defaultFelt;
        bool stored;
    } cases[] = {
        {"one table, two kinds", {{0, 1}, {1, 1}}, false, {"5:77:2"}, "second", "base", false},
        {"one table, one kind", {{1, 1}}, false, {"5:77:4"}, "second", "base", false},
        {"one table, its own skin", {{1, 0}}, false, {}, nullptr, "base", false},
        {"all tables, one kind", {{1, 1}}, true, {"5:0:4"}, nullptr, "second", true},
        {"all tables, the current skin", {{1, 0}}, true, {}, nullptr, "base", false},
        {"a slot beyond the list", {{1, 3}, {3, 2}}, false, {}, nullptr, "base", false},
        {"card faces", {{2, 1}}, false, {"5:77:5"}, nullptr, "base", false},
    };
    // For "one table, two kinds", background and felt both change for table 77 alone: one
    // notification "5:77:2", its felt becomes "second", the shared one stays "base" and no key is
    // written. Picking the current skin, or a slot with no skin behind it, must tell nobody and
    // load nothing.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The settings are cleared of the key an earlier case may have stored, since the last
        // check of each case asks whether it exists.
        Poker::cc::CSettings().remove("SelectedFeltSkin");
        // Without a preview every pick stays pending for the host.
        CTableSkinManagerPanel* made = manager(managerArgs(0, 77, "/manager_without_preview"));
        ASSERT_NE(made, nullptr);
        for (const auto& [kind, slot] : entry.picks)
            pick(*made, kind, slot);
        EXPECT_TRUE(notificationTexts().empty());
        made->applySkins(entry.allTables);
        EXPECT_EQ(notificationTexts(), entry.told);
        auto& felts = Poker::gui::CClientFeltSkinsManager::instance();
        EXPECT_EQ(folderOf(felts.findManager(nullptr)), folder("felt", entry.defaultFelt));
        if (entry.ownFelt != nullptr)
        {
            // A separate manager shows that the table got a felt of its own instead of the shared
            // one being changed.
            EXPECT_NE(felts.findManager(ownerKey(77)), felts.findManager(nullptr));
            EXPECT_EQ(folderOf(felts.findManager(ownerKey(77))), folder("felt", entry.ownFelt));
        }
        else
        {
            // A table without its own felt gets the shared manager back, so equal pointers mean
            // that none was created.
            EXPECT_EQ(felts.findManager(ownerKey(77)), felts.findManager(nullptr));
        }
        // The key appears only when a changed felt was applied to every table.
        EXPECT_EQ(Poker::cc::CSettings().contains("SelectedFeltSkin"), entry.stored);
        TearDown();
        SetUp();
    }
}

TEST_F(TableSkinPanelsTest, TheHostReceivesTheNotificationsWhenItPostsThem)
{
    CTableSkinManagerPanel* made = manager(managerArgs(0, 77, "/manager_without_preview"));
    ASSERT_NE(made, nullptr);
    pick(*made, ISelectSkinPanel::kTableBackground, 2);
    pick(*made, ISelectSkinPanel::kCardBacks, 1);
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> handed;
    // The notifications are handed over to the caller's list with their ownership, and the model's
    // queue stays empty. With these flags each kind keeps its own entry, 3 for the background and
    // 6 for the card backs, instead of the combined 2.
    made->applyChoices(handed, false, false);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0]->intParam(), 3);
    EXPECT_EQ(handed[1]->intParam(), 6);
    EXPECT_EQ(handed[1]->objectId(), 77u);
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(TableSkinPanelsTest, ResetPicksTheFirstSkinOfEveryChooserAndSaveAppliesIt)
{
    // Makes the reset a real change for the felt, while the background still stands at its first
    // skin.
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("felt", "second")));
    CTableSkinManagerPanelArgs args = managerArgs(0, 0, "");
    args.skinTypes = {0, 1};
    CTableSkinManagerPanel* made = manager(args);
    ASSERT_NE(made, nullptr);
    pick(*made, ISelectSkinPanel::kTableBackground, 2);
    click(made->preview()->resetButton());
    // Reset does not clear the picks; it makes index 0 the pick of every chooser. The pending
    // background goes from 2 to 0, and the felt, never picked, gets an entry as well.
    EXPECT_EQ(made->pendingChoices(), (std::map<std::int32_t, std::int32_t>{{0, 0}, {1, 0}}));
    EXPECT_EQ(chooser(*made, ISelectSkinPanel::kFelt).selectedIndex(), 0);
    EXPECT_EQ(made->preview()->layerIndex(CTableSkinPreviewPanel::kFeltLayer), 0);
    EXPECT_EQ(made->preview()->layerIndex(CTableSkinPreviewPanel::kTableLayer), 0);
    // Save compares each pick with the current skin. Background 0 is already in use and is passed
    // over, so only the felt is announced, with the parameter 4 of a single kind.
    click(made->preview()->saveButton());
    // Only the felt differed from its first skin.
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:4"}));
    EXPECT_EQ(folderOf(Poker::gui::CClientFeltSkinsManager::instance().findManager(nullptr)), folder("felt", "base"));
}

TEST_F(TableSkinPanelsTest, DiscardingShowsTheCurrentSkinsAgainAndAppliesNothing)
{
    CTableSkinManagerPanel* made = manager(managerArgs(0, 77, ""));
    ASSERT_NE(made, nullptr);
    pick(*made, ISelectSkinPanel::kFelt, 1);
    // Unlike a reset this goes back to the skins in use, and it leaves nothing pending.
    made->discardChoices();
    EXPECT_TRUE(made->pendingChoices().empty());
    EXPECT_EQ(chooser(*made, ISelectSkinPanel::kFelt).selectedIndex(), 0);
    EXPECT_EQ(made->preview()->layerIndex(CTableSkinPreviewPanel::kFeltLayer), 0);
    // Even a request for every table does nothing once the picks are gone.
    made->applySkins(true);
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(TableSkinPanelsTest, InAViewStackAPickPopsThePanelAndThePopApplies)
{
    CTableSkinManagerPanel* made = stacked("/manager_without_save");
    ASSERT_NE(made, nullptr);
    // Without a Save button the pick itself is the decision, so the panel leaves the stack at
    // once. The test does not touch the panel again, as it no longer belongs to the stack.
    pick(*made, ISelectSkinPanel::kCardFaces, 1);
    EXPECT_EQ(m_stack->views().size(), 1u);
    // It applies once the pop's slide has ended.
    EXPECT_TRUE(spinUntil([this] { return model->notifications().size() > 0; }));
    // The panel had no owner, so the change is for every table and its key is stored too.
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:5"}));
    EXPECT_EQ(folderOf(Poker::gui::CClientCardsSkinsManager::instance().findManager(nullptr)), folder("cards", "second"));
    EXPECT_EQ(str(Poker::cc::CSettings().getString("SelectedCardsSkin", CStringUtf8())), "skins/cards/second");
}

TEST_F(TableSkinPanelsTest, TheCloseButtonPopsWithoutApplying)
{
    CTableSkinManagerPanel* made = stacked("");
    ASSERT_NE(made, nullptr);
    // This skin variant has a Save button, which is why the panel stays on the stack after the
    // pick.
    pick(*made, ISelectSkinPanel::kCardFaces, 1);
    // The save button waits; close drops the pick.
    EXPECT_EQ(m_stack->views().size(), 2u);
    click(made->closeButton());
    EXPECT_EQ(m_stack->views().size(), 1u);
    // Long enough for the slide to end. In the test before, that is the moment when a popped panel
    // applies, so checking sooner would prove nothing.
    spinFor(600);
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_EQ(folderOf(Poker::gui::CClientCardsSkinsManager::instance().findManager(nullptr)), folder("cards", "base"));
}

TEST_F(TableSkinPanelsTest, OtherButtonsThanCloseDoNothing)
{
    CTableSkinManagerPanel* made = stacked("");
    ASSERT_NE(made, nullptr);
    // The manager's own handler is called with a button that is not its close button, and then
    // with null; both must be ignored and the panel must stay on the stack.
    made->onClick(&made->preview()->resetButton());
    made->onClick(nullptr);
    spinFor(20);
    EXPECT_EQ(m_stack->views().size(), 2u);
}

}  // namespace

}  // namespace zad_table_skin_panels_test
