// The main menu's skin selection list on a skin the test writes: its node, cells to a line,
// pictures and check marks, and what a pick applies, stores and tells (the lobby background
// following a table background), closes or pops.
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "options/skin_selection_panel.h"
#include "services/settings.h"
#include "tests/options/skin_panels_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_selection_panel_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::ISkinSelectionPanel;
using skinpanelstest::checkColour;
using skinpanelstest::gridColour;

QColor colourOf(const Poker::scl::CImage& image)
{
    const QImage pixels = image.pixmap().toImage();
    return pixels.isNull() ? QColor() : pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
}

class SkinSelectionPanelTest : public skinpanelstest::SkinPanelsTest
{
protected:
    void SetUp() override
    {
        SkinPanelsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        loadPanelsContent();
        // Four table backgrounds, two lobby backgrounds, the lobby's first one loaded.
        skinstest::writeSideSkin(content, "table_background", "zfourth", "Background 4", QColor(200, 40, 200), 0);
        skinstest::writeSideSkin(content, "client_background", "second", "Lobby 2", QColor(19, 19, 19), 0);
        Poker::gui::scanSkinCatalogues(utf8(content));
        Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(utf8(skinFolder("client_background", "base")));
        Poker::cc::CSettings settings;
        for (const char* key : {"SelectedBackgroundSkin", "SelectedTableBackgroundSkin", "SelectedCardsSkin"})
            settings.remove(key);
    }
    void TearDown() override
    {
        Poker::cc::setUiIdiom(m_idiom);
        SkinPanelsTest::TearDown();
    }

    ISkinSelectionPanel* list(bool cards, bool table = false, std::int32_t kind = 0)
    {
        ISkinSelectionPanel* made = Poker::forms::createSkinSelectionPanel(kind, model.get(), nullptr, table, cards, nullptr);
        return showTop<ISkinSelectionPanel>(dynamic_cast<Poker::gui::IPokerPanel*>(made));
    }

    static Poker::scl::CTouchedListViewCellData cell(ISkinSelectionPanel& panel, std::int32_t row, std::int32_t subCell)
    {
        Poker::scl::CTouchedListViewCellData data;
        Poker::scl::ITouchedListView::prepareCellData(panel.list()->findCellLayout(CStringUtf8()), false, data);
        panel.fillCell(panel.list(), row, subCell, false, data);
        return data;
    }

    static void tap(ISkinSelectionPanel& panel, std::int32_t row, std::int32_t subCell)
    {
        panel.onCellClick(panel.list(), row, subCell, Poker::scl::CPoint(5, 5));
        spinFor(30);
    }

    static bool open(ISkinSelectionPanel& panel)
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel.selectionDialog());
        return window != nullptr && window->isValid();
    }

    static std::string stored(const char* key) { return str(Poker::cc::CSettings().getString(key, CStringUtf8())); }

    int m_idiom = 0;
};

TEST_F(SkinSelectionPanelTest, TheNodeNameFollowsTheFlagsAndThePhone)
{
    const struct
    {
        bool table;
        bool cards;
        int idiom;
        const char* node;
    } cases[] = {{false, false, Poker::cc::kIdiomDesktop, "/skin_selection_panel"},
                 {false, true, Poker::cc::kIdiomDesktop, "/skin_cards_selection_panel"},
                 {true, false, Poker::cc::kIdiomDesktop, "/skin_selection_table_panel"},
                 {true, true, Poker::cc::kIdiomPhone, "/skin_cards_selection_table_panel_xphone"},
                 {false, false, Poker::cc::kIdiomPhone, "/skin_selection_panel_xphone"}};
    for (const auto& entry : cases)
    {
        Poker::cc::setUiIdiom(entry.idiom);
        EXPECT_EQ(str(ISkinSelectionPanel::nodeFor(entry.table, entry.cards)), entry.node);
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    EXPECT_EQ(Poker::forms::createSkinSelectionPanel(2, model.get(), nullptr, false, false, nullptr), nullptr);
}

TEST_F(SkinSelectionPanelTest, CellsPerLineComeFromTheListWidthAndEachShowsItsPictureAndCheck)
{
    ISkinSelectionPanel* backgrounds = list(false);
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(backgrounds->getSubCellCount(backgrounds->list()), 2);
    EXPECT_EQ(backgrounds->getCellCount(backgrounds->list()), 4);
    EXPECT_EQ(backgrounds->selectedIndex(), 0);
    // The selected skin: its own picture (column 1) and the checked mark; another: column 0, unchecked.
    auto first = cell(*backgrounds, 0, 0);
    EXPECT_EQ(colourOf(first.item("leftImage")->image), gridColour(1, 0));
    EXPECT_EQ(colourOf(first.item("rightImage")->image), checkColour(1));
    auto fourth = cell(*backgrounds, 1, 1);
    EXPECT_EQ(colourOf(fourth.item("leftImage")->image), gridColour(0, 3));
    EXPECT_EQ(colourOf(fourth.item("rightImage")->image), checkColour(0));
    // Backgrounds have no title; a cell past the last skin stays empty and a tap on it does nothing.
    EXPECT_TRUE(fourth.item("leftText")->text.empty());
    auto past = cell(*backgrounds, 2, 0);
    EXPECT_TRUE(past.item("leftImage")->image.isNull());
    EXPECT_TRUE(past.item("rightImage")->image.isNull());
    tap(*backgrounds, 2, 1);
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_TRUE(open(*backgrounds));

    // A one-column grid shows the same picture for the selected skin; the check alone marks it.
    ISkinSelectionPanel* oneColumn = list(false, true);
    ASSERT_NE(oneColumn, nullptr);
    EXPECT_EQ(oneColumn->getSubCellCount(oneColumn->list()), 1);
    auto selected = cell(*oneColumn, 0, 0);
    EXPECT_EQ(colourOf(selected.item("leftImage")->image), gridColour(0, 0));
    EXPECT_EQ(colourOf(selected.item("rightImage")->image), checkColour(1));

    ISkinSelectionPanel* cards = list(true);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getCellCount(cards->list()), 2);
    EXPECT_EQ(str(cell(*cards, 0, 1).item("leftText")->text), "Face 2");
}

TEST_F(SkinSelectionPanelTest, TheSelectedCellShowsItsCheckPictureOnScreen)
{
    for (const std::int32_t kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        ISkinSelectionPanel* panel = list(false, false, kind);
        ASSERT_NE(panel, nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel->selectionDialog());
        spinFor(50);
        const QImage shown = picture(*window);
        // Cells of 100 x 60, two to a line: the picture at (4, 4), the check at (70, 4).
        EXPECT_EQ(shown.pixelColor(20, 20), gridColour(1, 0));
        EXPECT_EQ(shown.pixelColor(78, 12), checkColour(1));
        EXPECT_EQ(shown.pixelColor(120, 20), gridColour(0, 1));
        EXPECT_EQ(shown.pixelColor(178, 12), checkColour(0));
        TearDown();
        SetUp();
    }
}

TEST_F(SkinSelectionPanelTest, AFourthTableBackgroundMovesTheLobbyToItsLastAndCloses)
{
    ISkinSelectionPanel* panel = list(false);
    ASSERT_NE(panel, nullptr);
    tap(*panel, 1, 1);
    EXPECT_EQ(panel->selectedIndex(), 3);
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:1", "5:0:3"}));
    EXPECT_EQ(folderOf(&Poker::gui::CClientBackgroundSkinsManager::instance()), folder("client_background", "second"));
    EXPECT_EQ(folderOf(Poker::gui::CClientTableBackgroundSkinsManager::instance().findManager(nullptr)),
              folder("table_background", "zfourth"));
    EXPECT_EQ(stored("SelectedBackgroundSkin"), "skins/client_background/second");
    EXPECT_EQ(stored("SelectedTableBackgroundSkin"), "skins/table_background/zfourth");
    EXPECT_TRUE(spinUntil([&] { return !open(*panel); }));
}

TEST_F(SkinSelectionPanelTest, WithoutALobbyBackgroundOnlyTheTablesChange)
{
    // A lobby background that failed to load counts as none.
    Poker::gui::CClientBackgroundSkinsManager::instance().loadSkin(utf8(content + "missing"));
    ASSERT_FALSE(Poker::gui::CClientBackgroundSkinsManager::instance().isLoaded());
    ISkinSelectionPanel* panel = list(false);
    ASSERT_NE(panel, nullptr);
    tap(*panel, 0, 1);
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:3"}));
    EXPECT_EQ(stored("SelectedBackgroundSkin"), "");
}

TEST_F(SkinSelectionPanelTest, CardFacesApplyToEveryTableAndTabletsKeepTheListOpen)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomTablet);
    ISkinSelectionPanel* panel = list(true);
    ASSERT_NE(panel, nullptr);
    // A table with cards of its own follows too.
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(ownerKey(9)).loadSkin(utf8(skinFolder("cards", "base")));
    tap(*panel, 0, 1);
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:5"}));
    EXPECT_EQ(folderOf(Poker::gui::CClientCardsSkinsManager::instance().findManager(ownerKey(9))), folder("cards", "second"));
    EXPECT_EQ(stored("SelectedCardsSkin"), "skins/cards/second");
    spinFor(50);
    EXPECT_TRUE(open(*panel));
}

TEST_F(SkinSelectionPanelTest, TappingTheSelectedSkinOnlyClearsTheHighlight)
{
    ISkinSelectionPanel* panel = list(true);
    ASSERT_NE(panel, nullptr);
    tap(*panel, 0, 0);
    spinFor(50);
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_TRUE(open(*panel));
    EXPECT_EQ(panel->list()->selectedIndex(), -1);
    EXPECT_FALSE(Poker::cc::CSettings().contains("SelectedCardsSkin"));
}

TEST_F(SkinSelectionPanelTest, InAViewStackThePickAppliesAfterThePop)
{
    auto* panel = dynamic_cast<ISkinSelectionPanel*>(pushOnStack([this](Poker::scl::CViewStackController* stack) {
        return dynamic_cast<Poker::gui::IPokerPanel*>(
            Poker::forms::createSkinSelectionPanel(0, model.get(), nullptr, false, true, stack));
    }));
    ASSERT_NE(panel, nullptr);
    panel->list()->refresh();
    panel->onCellClick(panel->list(), 0, 1, Poker::scl::CPoint(5, 5));
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_TRUE(spinUntil([this] { return model->notifications().size() > 0; }));
    EXPECT_EQ(m_stack->views().size(), 1u);
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"5:0:5"}));
}

}  // namespace

}  // namespace zad_skin_selection_panel_test
