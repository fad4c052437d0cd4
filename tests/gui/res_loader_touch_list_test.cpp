/*
 * Loads touch list layouts from a test skin and checks the row templates, header templates and
 * pictures that end up in the list. Most tests create an empty list, pass it with a form and a
 * node path to applyTouchedListViewProperties, then read the result back from the list. The
 * expected numbers mirror the layouts under "/touch_lists", so the skin and the tests have to
 * change together. Scaling has to be set before a list is loaded, because loading computes the
 * sizes. The themed tests use the loader of the client skins manager and also depend on the
 * currently loaded background skin.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/poker_dialog_impl.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "gui/touch_list_cells.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/touched_list_view.h"
#include "scl/widget_form.h"
#include "scl/widget_window.h"
#include "global_strings_skin_test.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_touch_list_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using skin_test::fillStrings;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

// QPixmap gives no access to single pixels, so the whole picture is converted to a QImage on each
// call. That is fine for the few reads here but slow in a loop. x and y must lie inside the
// picture.
QRgb pixelAt(const CImage& image, int x, int y)
{
    return image.pixmap().toImage().pixel(x, y);
}

// A dialog of the framework with texts of its own, never shown.
class TextsDialog : public CPokerDialogImpl<CWidgetForm>
{
public:
    // The key is the same as one in the fixture's global strings but has another value, so the
    // resulting text shows which bundle was searched.
    TextsDialog() : CPokerDialogImpl<CWidgetForm>(nullptr, nullptr, nullptr, false)
    {
        fillStrings(m_strings, {"shared.key:=dialog shared"});
    }
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }
    CStringUtf8 getSkinNodeName() const override { return "/touch_lists"; }
    CStringUtf8 getDialogId() const override { return "texts"; }

private:
    // Mutable because the const getter above hands out a non-const reference to it.
    mutable CStringBundleHolder m_strings;
};

// The client test skin, global strings of the test's own and a Widgets form.
class TouchLists : public skin_test::GlobalStringsSkinTest
{
protected:
    // "shared.key" also exists in TextsDialog, while "global.only" exists just here, so a test
    // that expects "global only" proves the global strings were reached.
    TouchLists() : GlobalStringsSkinTest({"shared.key:=global shared", "global.only:=global only"}) {}

    // The caller owns the list. Tests take a new one for each load, because templates read earlier
    // stay in a list and would mix with the next layout.
    std::unique_ptr<ITouchedListView> newList() { return std::unique_ptr<ITouchedListView>(ITouchedListView::createInstance(0, nullptr, true)); }
    // The null check comes first because a list whose loading failed may have no window at all.
    bool created(ITouchedListView& list) { return list.listWindow() != nullptr && list.listWindow()->isValid(); }
};

// ---- Touch lists ----

TEST_F(TouchLists, TouchListRowTemplateFromEveryPartOfACell)
{
    auto list = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 31, "/touch_lists/full", 0, *list);
    ASSERT_TRUE(created(*list));
    EXPECT_FALSE(list->listWindow()->isTabStop());
    auto* control = dynamic_cast<IControl*>(list.get());
    EXPECT_EQ(control->currentPosition.x, 4);
    EXPECT_EQ(control->currentPosition.y, 6);

    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(list->cellLayouts().size(), 1u);
    const CTouchedListViewSubCell& cell = list->cellLayouts().front();
    EXPECT_EQ(text(cell.name), "");
    EXPECT_EQ(cell.selectedTextColor, 0xFF0000FFu);
    EXPECT_EQ(cell.backgroundColor, 0xFF00FF00u);
    EXPECT_EQ(cell.selectedBackgroundColor, 0xFFFF0000u);
    // The background matrix (two 20 x 20 rows) wins over "pos".
    EXPECT_EQ(cell.images.rows(), 2);
    // The size is that of one matrix cell, 20 x 20, and not of the whole two-row picture, which is
    // 20 x 40.
    EXPECT_EQ(cell.size, CSize(20, 20));
    EXPECT_EQ(cell.designSize, CSize(20, 20));
    EXPECT_EQ(cell.widgetCenter.x, 30);
    EXPECT_EQ(cell.widgetCenter.y, 20);
    // Without a rule of its own the cell follows the list's.
    EXPECT_EQ(cell.resizePolicy.xMode, CResizePolicy::kModeDifference);
    EXPECT_EQ(cell.resizePolicy.widthMode, CResizePolicy::kModeFactor);
    EXPECT_EQ(cell.altResizePolicy.widthMode, CResizePolicy::kModeFactor);

    // "items" replaces the six default items; "left" is not read beside it.
    std::vector<std::string> names;
    // Comparing the names as a sequence checks their order too, which the indexes 0, 1 and 2 below
    // rely on.
    for (const CTouchedListViewItemLayout& item : cell.items)
        names.push_back(text(item.name));
    EXPECT_EQ(names, (std::vector<std::string>{"title", "badge", "grid"}));

    const CTouchedListViewItemLayout& title = cell.items[0];
    // The second "title" replaced the first in place: its text, its box, no capitals, the list font.
    EXPECT_EQ(text(title.text), "global only");
    EXPECT_EQ(title.position, CPosition(7, 8, 9, 10));
    EXPECT_FALSE(title.capitalize);
    EXPECT_EQ(title.font.pointSize(), 10);
    EXPECT_EQ(title.designPosition, CPosition(7, 8, 9, 10));

    const CTouchedListViewItemLayout& badge = cell.items[1];
    EXPECT_FALSE(badge.capitalize) << "only the exact \"true\" capitalizes";
    EXPECT_EQ(badge.position, CPosition(0, 0, 0, 0));
    EXPECT_EQ(badge.resizePolicy.heightMode, CResizePolicy::kModeDifference);
    // The cell's width mode is kModeFactor, so kModeKeep here shows that an item's own rule
    // replaces the cell's rule for the width as well.
    EXPECT_EQ(badge.resizePolicy.widthMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(badge.altResizePolicy.heightMode, CResizePolicy::kModeDifference);
    EXPECT_EQ(badge.images.cellWidth(), 16);
    EXPECT_EQ(text(badge.text), "");

    const CTouchedListViewItemLayout& grid = cell.items[2];
    EXPECT_EQ(grid.images.columns(), 2) << "imgm beats img";
    EXPECT_EQ(grid.images.rows(), 3);
    EXPECT_EQ(grid.resizePolicy.widthMode, CResizePolicy::kModeFactor) << "the cell's rule";

    // The header starts from the first row template; its picture gives its size over "pos".
    const CTouchedListViewHeaderSubCell& header = list->findHeaderCellLayout("");
    EXPECT_EQ(header.size, CSize(40, 80));
    EXPECT_EQ(header.designSize, CSize(40, 80));
    EXPECT_EQ(header.backgroundColor, 0xFF00FF00u);
    EXPECT_EQ(header.resizePolicy.widthMode, CResizePolicy::kModeFactor);
    ASSERT_EQ(header.items.size(), 1u) << "\"items\" beats \"text\"";
    EXPECT_EQ(text(header.items[0].name), "caption");
    EXPECT_EQ(text(header.items[0].text), "global shared");
}

// Order in the skin matters here: both cells write into one template, so a later cell wins
// wherever both set the same value.
TEST_F(TouchLists, CellsWithoutIdShareTheFirstTemplate)
{
    auto list = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 1, "/touch_lists/shared", 0, *list);
    ASSERT_EQ(list->cellLayouts().size(), 1u);
    const CTouchedListViewSubCell& cell = list->cellLayouts().front();
    // The second cell overrides what it sets and keeps the rest.
    EXPECT_EQ(cell.size, CSize(99, 11));
    EXPECT_EQ(cell.backgroundColor, 0xFF00FF00u);
    EXPECT_EQ(cell.selectedBackgroundColor, 0xFF333333u);
    EXPECT_EQ(cell.items.size(), 6u) << "the default items stay without \"items\"";

    // Both header cells fill the first header template; the second's matrix sets the size.
    const CTouchedListViewHeaderSubCell& header = list->findHeaderCellLayout("");
    // One row of the two-row matrix gives 20 x 20, in the same way as for a row cell.
    EXPECT_EQ(header.size, CSize(20, 20));
    EXPECT_EQ(header.images.rows(), 2);
}

TEST_F(TouchLists, FixedItemsOfLeftAndRightBlocks)
{
    auto list = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 1, "/touch_lists/blocks", 0, *list);
    const CTouchedListViewSubCell& cell = list->cellLayouts().front();
    EXPECT_EQ(cell.size, CSize(150, 40)) << "a picture that does not load leaves the size of \"pos\"";
    EXPECT_TRUE(cell.images.isEmpty());
    EXPECT_EQ(cell.resizePolicy.xMode, CResizePolicy::kModeFactor);

    // Lists the six default items in the order the template holds them, left block before right
    // block, because the loop compares by index. Just the two image items are expected to have a
    // picture.
    const struct
    {
        const char* name;
        const char* text;
        bool picture;
    } expected[] = {{"leftImage", "", true},        {"leftText", "global only", false}, {"leftSubText", "", false},
                    {"rightImage", "", true},       {"rightText", "", false},           {"rightSubText", "global shared", false}};
    ASSERT_EQ(cell.items.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(text(cell.items[i].name), expected[i].name);
        EXPECT_EQ(text(cell.items[i].text), expected[i].text) << expected[i].name;
        EXPECT_EQ(!cell.items[i].images.isEmpty(), expected[i].picture) << expected[i].name;
    }
    EXPECT_EQ(cell.items[2].position, CPosition(1, 2, 3, 4));

    // A header without "resize" takes the first row template's rule, not the list's.
    CTouchedListViewHeaderSubCell& header = list->headerCellLayout("sorted");
    EXPECT_EQ(text(header.name), "sorted");
    // The row template's own mode, checked above, is kModeFactor as well.
    EXPECT_EQ(header.resizePolicy.xMode, CResizePolicy::kModeFactor);
    EXPECT_EQ(header.resizePolicy.yMode, CResizePolicy::kModeKeep);
    EXPECT_EQ(header.backgroundColor, 0xFF665544u);
    EXPECT_EQ(text(header.item("text")->text), "global only");
    EXPECT_FALSE(header.item("rightImage")->images.isEmpty());
    EXPECT_EQ(text(header.item("rightSubText")->text), "global shared");
}

TEST_F(TouchLists, CellsSizedByTheirPicturesAreLaidOutWithAWindowBuiltAtAnotherSize)
{
    // Built at 125 %: the items' boxes are scaled, the pictures keep their files' sizes, and the
    // cells their pictures size take the layout's size, so the subtitle stays inside its cell.
    scaleTo(400, 300, 500, 375);
    auto list = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 1, "/touch_lists/scaled_cells", 0, *list);
    const CTouchedListViewSubCell& cell = list->cellLayouts().front();
    EXPECT_EQ(cell.images.cellHeight(), 20);
    EXPECT_EQ(cell.size, CSize(25, 25));
    EXPECT_EQ(cell.designSize, CSize(25, 25));
    const CPosition& subtitle = cell.items[2].position;
    EXPECT_EQ(text(cell.items[2].name), "leftSubText");
    // The subtitle ends at 12 + 10 = 22. That would stick out of a cell as high as the 20 pixel
    // picture, but it fits into the scaled height of 25.
    EXPECT_EQ(subtitle.y, 12);
    EXPECT_EQ(subtitle.height, 10);
    EXPECT_LE(subtitle.y + subtitle.height, cell.size.height);
    const CTouchedListViewHeaderSubCell& header = list->findHeaderCellLayout("");
    EXPECT_EQ(header.images.cellHeight(), 80);
    EXPECT_EQ(header.size, CSize(50, 100));

    // Pictures their rule rescales are laid out already: their size is taken as it is.
    auto rescaled = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 2, "/touch_lists/scaled_pictures", 0, *rescaled);
    const CTouchedListViewSubCell& scaledCell = rescaled->cellLayouts().front();
    EXPECT_EQ(scaledCell.images.cellHeight(), 25);
    // The picture is already 25 pixels high here. Applying the factor a second time would give
    // about 31.
    EXPECT_EQ(scaledCell.size, CSize(25, 25));

    // At the design size the pictures give the size as they are.
    scaleTo(400, 300, 400, 300);
    // A new list is needed, as the templates of the first one already hold sizes computed at the
    // larger scale.
    auto plain = newList();
    m_loader.applyTouchedListViewProperties(&m_form, 3, "/touch_lists/scaled_cells", 0, *plain);
    EXPECT_EQ(plain->cellLayouts().front().size, CSize(20, 20));
    EXPECT_EQ(plain->findHeaderCellLayout("").size, CSize(40, 80));
}

// Each path is paired with the kind of exception its defect raises, so a layout that fails for a
// different reason does not pass.
TEST_F(TouchLists, BrokenTemplatesThrowAndLeaveTheListUncreated)
{
    struct Case
    {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"/touch_lists/no_bg", "element"},          {"/touch_lists/no_sel_color", "attribute"},
        {"/touch_lists/no_normal_color", "attribute"}, {"/touch_lists/item_no_id", "attribute"},
        {"/touch_lists/header_no_bg", "element"},   {"/touch_lists/header_no_color", "null"},
        {"/touch_lists/none", "element"},
    };
    for (const Case& c : cases)
    {
        auto list = newList();
        std::string error;
        // The exception type is turned into a word so that one comparison covers all cases. If
        // nothing is thrown, the word stays empty and the comparison fails. An exception of
        // another type leaves the loop, and gtest reports the test as failed.
        try
        {
            m_loader.applyTouchedListViewProperties(&m_form, 1, c.path, 0, *list);
        }
        catch (const zad::base::xml::EElementNotFound&)
        {
            error = "element";
        }
        catch (const zad::base::xml::EAttributeNotFound&)
        {
            error = "attribute";
        }
        catch (const zad::base::xml::EXmlNullNode&)
        {
            error = "null";
        }
        EXPECT_EQ(error, c.error) << c.path;
        // The window must not exist after a failed load, even though some templates may already
        // have been filled.
        EXPECT_FALSE(created(*list)) << c.path;
    }

    // What was read before the error stays.
    auto list = newList();
    EXPECT_THROW(m_loader.applyTouchedListViewProperties(&m_form, 1, "/touch_lists/no_bg", 0, *list),
                 zad::base::xml::EElementNotFound);
    // Size, text colour and id are read before the background element that is absent here, so they
    // survive the exception. Reordering those reads would change what a failed load leaves behind.
    EXPECT_EQ(list->cellLayouts().front().size, CSize(150, 40));
    EXPECT_EQ(list->cellLayouts().front().selectedTextColor, 0xFF0000FFu) << "read before the error";
    EXPECT_EQ(text(list->cellLayouts().front().name), "second") << "the unnamed first template took the id";
    // Calls the cell reader directly with an empty element, so the null node error comes from the
    // reader itself and not from a path lookup.
    EXPECT_THROW(readTouchListCell(CTouchListReadContext{m_loader, &m_form, *list, CFontDescription()},
                                   zad::base::xml::CXmlElem()),
                 zad::base::xml::EXmlNullNode);
}

// The form decides where an item's text is looked up: a dialog with strings of its own supplies
// them, while a plain form or a null one falls back to the global strings.
TEST_F(TouchLists, ItemTextsComeFromTheOwningDialog)
{
    TextsDialog dialog;
    const struct
    {
        IWindow* form;
        const char* text;
    } cases[] = {{&dialog, "dialog shared"}, {&m_form, "global shared"}, {nullptr, "global shared"}};
    for (const auto& c : cases)
    {
        auto list = newList();
        CTouchListReadContext context{m_loader, c.form, *list, CFontDescription()};
        // Reads a single item without loading the whole list. The node found is the first "title",
        // which uses the shared key. A full load of the same layout ends with "global only",
        // because the second "title" replaces it.
        readTouchListItem(context, list->cellLayout(""), m_loader.findNode("/touch_lists/full/cell/items/item"), "");
        EXPECT_EQ(text(list->cellLayout("").item("title")->text), c.text);
    }
}

// ---- Background theme ----

class ThemedLists : public TouchLists
{
protected:
    // The skins managers are reached through instance() and outlive a single test, so both skins
    // are loaded again before each one. This also undoes the background skin change made by
    // ThemeAloneOrMissing. The paths are joined without a separator, so the content path must end
    // with one.
    void SetUp() override
    {
        TouchLists::SetUp();
        const std::string content = zad::test::testSkinContentPath();
        CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
        CClientBackgroundSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client_background/base").c_str()));
    }
    // Themed layouts are loaded through this loader instead of m_loader, so they come from the
    // client skin loaded in SetUp.
    CResLoader& clientLoader() { return CClientSkinsManager::instance().getResLoader(); }
};

// The result is a single 120 x 80 picture, although the theme alone is a list of two rows of 40.
// The list's own picture is 16 pixels wide and drawn over the theme's top-left corner.
TEST_F(ThemedLists, ThemePictureLiesUnderTheListsOwn)
{
    auto list = newList();
    clientLoader().applyTouchedListViewProperties(&m_form, 1, "/touch_lists/themed", 0, *list);
    const CImageList& images = list->images();
    ASSERT_EQ(images.columns(), 1);
    ASSERT_EQ(images.rows(), 1);
    EXPECT_EQ(images.cellWidth(), 120);
    EXPECT_EQ(images.cellHeight(), 80);
    const CImage& cell = images.at(0, 0);
    EXPECT_EQ(pixelAt(cell, 0, 0), qRgb(0x12, 0x34, 0x56)) << "the list's own picture at the top-left corner";
    // The last pixel of the own picture on the diagonal, which shows that it is drawn at its full
    // size and not just at the corner.
    EXPECT_EQ(pixelAt(cell, 15, 15), qRgb(0x12, 0x34, 0x56));
    // This point lies well outside the own picture. Red and green must be zero, because blue alone
    // would not tell the two apart: the own colour has blue 0x56, which also exceeds 0x40. The
    // gradient changes the blue value, hence a lower bound and no exact number.
    const QRgb theme = pixelAt(cell, 60, 40);
    EXPECT_EQ(qRed(theme), 0);
    EXPECT_EQ(qGreen(theme), 0);
    EXPECT_GT(qBlue(theme), 0x40) << "the background skin's gradient";
}

TEST_F(ThemedLists, ThemeAloneOrMissing)
{
    auto bare = newList();
    clientLoader().applyTouchedListViewProperties(&m_form, 1, "/touch_lists/themed_bare", 0, *bare);
    EXPECT_EQ(bare->images().rows(), 2) << "the theme's list unchanged";
    EXPECT_EQ(bare->images().cellWidth(), 120);
    EXPECT_EQ(bare->images().cellHeight(), 40);

    auto missing = newList();
    clientLoader().applyTouchedListViewProperties(&m_form, 1, "/touch_lists/themed_missing", 0, *missing);
    // Here the background skin is loaded but does not supply the theme picture, unlike the case
    // below, where the skin itself is absent.
    EXPECT_EQ(missing->images().cellWidth(), 16) << "the own picture alone";

    // Without a background skin the theme is ignored.
    CClientBackgroundSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client_background/missing").c_str()));
    auto plain = newList();
    clientLoader().applyTouchedListViewProperties(&m_form, 1, "/touch_lists/themed", 0, *plain);
    // The same layout gave a width of 120 with the background skin loaded. Now just the list's own
    // 16 pixel picture remains.
    EXPECT_EQ(plain->images().cellWidth(), 16);
    auto none = newList();
    clientLoader().applyTouchedListViewProperties(&m_form, 1, "/touch_lists/themed_bare", 0, *none);
    // This layout has no picture of its own, so without the theme the list ends up with no images,
    // and loading still does not throw.
    EXPECT_TRUE(none->images().isEmpty());
}

}  // namespace

}  // namespace zad_res_loader_touch_list_test
