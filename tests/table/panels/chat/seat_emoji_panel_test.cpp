/*
 * Runs the seat emoji picker inside a host window, with the tests typed over the widget and the
 * quick dialog class. The fixture places the picker through the host and judges it from three
 * sides: its own counts and indices, the data fillCell() writes for a cell, and pixels of the
 * grabbed window. Tests that need another layout edit a copy of the skin, reload it and hand its
 * loader to open(). A test that opens the picker repeatedly has to get rid of the earlier one
 * first, since open() overwrites the pointer to it.
 */
#include "table/panels/chat/seat_emoji_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scl/window.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_emoji_panel_test
{

namespace
{

using namespace pickertest;
using Poker::forms::ISeatEmojiPanel;

// The rows of the emoji picture.
const char* const kRowColours[] = {"#D02060", "#20D060", "#6020D0", "#D0D020", "#20D0D0", "#D020D0"};
// Expected at the centre of a cell that draws no picture.
constexpr const char* kPanelColour = "#283038";
constexpr const char* kList = "/tablechatpanel/special-chat-features-panel/seat_emoji_panel/list-view";

// The base fixture supplies model, helper and skins, so it is set up first and torn down last; the
// host is built from them and goes before them.
template <typename B>
class SeatEmojiPanelTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        host = std::make_unique<PickerHost<B>>(model.get(), skins());
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        // The picker may have closed by itself during the test, so the pointer can be stale and
        // isAlive() is asked before it is used.
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        host.reset();
        PickerTest::TearDown();
    }

    // Gives null when the host made no panel or its dialog is not a seat emoji panel, so callers
    // assert on the result. The helper is read at the call: a test that wants another seat
    // replaces it beforehand.
    ISeatEmojiPanel* open(Poker::gui::CResLoader* loader = nullptr)
    {
        Poker::gui::CResLoader* own = loader != nullptr ? loader : &skins().getResLoader();
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(ISeatEmojiPanel::createInstance(
                    host->kind(), model.get(), nullptr, host.get(), own, helper.get(), kFeatures));
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->panelWindow()->showWindow(true);
        settle();
        return dynamic_cast<ISeatEmojiPanel*>(placed->panelDialog());
    }
    // Returns the loader of tableSkins() after a reload. Edits stay in the copy for the rest of
    // the test, so a second call with the same attribute overwrites the first value.
    Poker::gui::CResLoader* copied(const char* attribute, const char* value)
    {
        zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", kList, attribute, value);
        tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
        return &tableSkins().getResLoader();
    }
    // The picture a cell shows: the colour of its "leftImage", or "empty".
    std::string cellColour(ISeatEmojiPanel& panel, std::int32_t row, std::int32_t subCell)
    {
        Poker::scl::ITouchedListView& list = *panel.list();
        Poker::scl::CTouchedListViewCellData data;
        // The data has to be prepared from the list's cell layout before fillCell() runs, because
        // the picture is then looked up as the item "leftImage" and dereferenced without a check.
        Poker::scl::ITouchedListView::prepareCellData(list.findCellLayout(CStringUtf8()), false, data);
        panel.fillCell(&list, row, subCell, false, data);
        const Poker::scl::CImage& image = data.item("leftImage")->image;
        if (image.isNull())
            return "empty";
        const QImage picture = image.pixmap().toImage();
        return colourAt(picture, picture.width() / 2, picture.height() / 2);
    }

    std::unique_ptr<PickerHost<B>> host;
    // Not owned: the host destroys it, or a tap makes it close by itself.
    Poker::gui::IPokerPanel* placed = nullptr;
    zad::test::TestSkinCopy copy;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(SeatEmojiPanelTest, Backends);

// Nine elements: one of id 0 and one of imgIndex -1 are left out and take no number; seven emoji
// in three columns make three rows, the last holding emoji 6 alone, whose row is past the
// picture's six: its cell stays empty.
TYPED_TEST(SeatEmojiPanelTest, SevenEmojiInThreeColumnsRunAlongTheRows)
{
    ISeatEmojiPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    const std::map<std::int32_t, std::uint32_t> ids{{0, 11}, {1, 12}, {2, 13}, {3, 14}, {4, 15}, {5, 16}, {6, 17}};
    EXPECT_EQ(panel->emojiIds(), ids);
    EXPECT_EQ(panel->pictureRows(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(panel->columnCount(), 3);
    EXPECT_EQ(panel->rowCount(), 3);
    // The cell count is the number of emoji, not rows times columns, which would be 9.
    EXPECT_EQ(panel->getCellCount(panel->list()), 7);
    EXPECT_EQ(panel->getSubCellCount(panel->list()), 3);
    EXPECT_FALSE(panel->list()->isHorizontal());

    const QImage shown = this->host->grabbed();
    keepPicture(shown, std::string("seat_emoji_panel_") + (this->host->kind() == 0 ? "widgets" : "quick"));
    for (std::int32_t row = 0; row < 3; ++row)
    {
        for (std::int32_t column = 0; column < 3; ++column)
        {
            // Row 1, column 2 gives 5, the last row of the picture. Row 2 gives 6, an emoji
            // without a picture, then 7 and 8, where there is no emoji at all; all three are
            // expected empty, and the test on 6 also keeps the colour array from being read past
            // its end.
            const std::int32_t n = row * 3 + column;
            const char* expected = n < 6 ? kRowColours[n] : "empty";
            EXPECT_EQ(this->cellColour(*panel, row, column), expected) << row << "," << column;
            // On screen: the panel at (0, 28), cells of 80 x 40, the picture 24 x 24 in the middle.
            EXPECT_EQ(colourAt(shown, column * 80 + 40, 28 + row * 40 + 20), n < 6 ? kRowColours[n] : kPanelColour)
                << row << "," << column;
        }
    }
}

// Horizontal: the emoji run down the columns, so sub-cell 0 holds emoji 0, 1 and 2.
TYPED_TEST(SeatEmojiPanelTest, AHorizontalListRunsDownTheColumns)
{
    ISeatEmojiPanel* panel = this->open(this->copied("horizontal", "true"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->list()->isHorizontal());
    // With three rows the index is subCell * 3 + row: (2, 1) gives 5. (1, 2) gives 7, one past the
    // last emoji; emojiIndex() returns it unclamped and the cell just stays empty.
    const struct
    {
        std::int32_t row, subCell;
        std::int64_t index;
        const char* colour;
    } cases[] = {{0, 0, 0, kRowColours[0]}, {1, 0, 1, kRowColours[1]}, {2, 0, 2, kRowColours[2]},
                 {0, 1, 3, kRowColours[3]}, {2, 1, 5, kRowColours[5]}, {0, 2, 6, "empty"}, {1, 2, 7, "empty"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(panel->emojiIndex(c.row, c.subCell), c.index) << c.row << "," << c.subCell;
        EXPECT_EQ(this->cellColour(*panel, c.row, c.subCell), c.colour) << c.row << "," << c.subCell;
    }
}

TYPED_TEST(SeatEmojiPanelTest, AColumnCountThatIsNoPositiveNumberCountsAsOne)
{
    for (const char* value : {"0", "-3", "three"})
    {
        ISeatEmojiPanel* panel = this->open(this->copied("columnCount", value));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->columnCount(), 1) << value;
        EXPECT_EQ(panel->rowCount(), 7) << value;
        // With a single column the index equals the row.
        EXPECT_EQ(panel->emojiIndex(4, 0), 4) << value;
        // Destroyed inside the loop, before the next value reloads the skin and open() overwrites
        // the pointer.
        this->host->destroyPanel(this->placed);
    }
}

// A tap closes the picker with 1 whether or not the player is seated (the room test shows what
// is posted); a tap past the emoji closes it too.
TYPED_TEST(SeatEmojiPanelTest, ATapClosesThePickerInEveryCase)
{
    // Seat 255 stands for a player without a seat. Cell (0, 1) is emoji 1, (2, 2) is index 8 and
    // so past the seven emoji, and (2, 0) is emoji 6, which has no picture.
    const struct
    {
        std::uint32_t seat;
        std::int32_t row, subCell;
    } cases[] = {{3, 0, 1}, {255, 0, 1}, {3, 2, 2}, {3, 2, 0}};
    for (const auto& c : cases)
    {
        // Replaced before open(), which passes the helper on as a raw pointer.
        this->helper = tableHelper(this->model.get(), c.seat);
        this->host->closes.clear();
        ISeatEmojiPanel* panel = this->open();
        ASSERT_NE(panel, nullptr);
        panel->onCellClick(panel->list(), c.row, c.subCell, Poker::scl::CPoint(40, 20));
        EXPECT_TRUE(spinUntil([&] { return !this->host->closes.empty(); }, 1000));
        EXPECT_EQ(this->host->closes, std::vector<std::int32_t>{1}) << c.seat << " " << c.row << "," << c.subCell;
        // The close code is recorded first and the panel may go later, so both are waited for.
        EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(this->placed); }, 1000));
        this->placed = nullptr;
    }
}

TYPED_TEST(SeatEmojiPanelTest, ASkinWithoutTheSetOrTheListShowsNoEmoji)
{
    zad::test::dropSkinNode(this->copy, "skins/table/base/res.xml", "/tablechatpanel/special-chat-features-panel/seat_emoji");
    this->tableSkins().loadSkin(skinFolder(this->copy.contentPath(), "table/base"));
    ISeatEmojiPanel* panel = this->open(&this->tableSkins().getResLoader());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->emojiIds().empty());
    EXPECT_EQ(panel->getCellCount(panel->list()), 0);
    // Without the emoji set the list window is still created, only with no cells.
    ASSERT_TRUE(panel->list()->listWindow() != nullptr && panel->list()->listWindow()->isValid());
    this->host->destroyPanel(this->placed);

    // Dropped on top of the first edit, so set and list are now both absent. list() still gives an
    // object, but one without a valid window.
    zad::test::dropSkinNode(this->copy, "skins/table/base/res.xml", kList);
    this->tableSkins().loadSkin(skinFolder(this->copy.contentPath(), "table/base"));
    panel = this->open(&this->tableSkins().getResLoader());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCellCount(panel->list()), 0);
    EXPECT_TRUE(panel->list()->listWindow() == nullptr || !panel->list()->listWindow()->isValid());
}

}  // namespace

}  // namespace zad_seat_emoji_panel_test
