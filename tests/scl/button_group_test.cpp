/*
 * Exercises a button group on real buttons that sit in an unshown parent widget. The fixture
 * creates three buttons and adds them to the group, and the tests then select, mark, deselect and
 * destroy them. Two views are compared throughout: what the group reports as its selection, and
 * what a button itself shows through its selected flag and style word. The two may differ, because
 * a marked button looks selected without being the group's selection.
 */
#include "scl/button_group.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "scl/widget_button.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_button_group_test
{
namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kStyle = 0x02 | 0x04 | 0x08 | 0x20;
// The style word of a selected or marked button: kStyle without its 0x02 and 0x04 bits, so 0x2E
// becomes 0x28. Deselecting has to bring 0x2E back.
constexpr std::uint32_t kHighlighted = 0x08 | 0x20;

class ButtonGroup : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        for (std::int32_t i = 0; i < 3; ++i)
        {
            buttons.push_back(std::make_unique<CWidgetButton>(nullptr, false, false));
            // Positions run from right to left (x = 100, 70, 40), so the last button added is the
            // leftmost and a search by position cannot be confused with one by index. The ids are
            // 10, 11 and 12.
            CPosition position(100 - i * 30, 0, 20, 10);
            position.widthGiven = true;
            position.heightGiven = true;
            buttons.back()->create(&form, position, CStringUtf8("tab"), CFontDescription(), kStyle, 10 + i, nullptr,
                                   nullptr);
        }
        // The null entry and the repeated b(0) are ignored, so the count stays 3.
        group.addButtons({b(0), b(1), b(2), nullptr, b(0)});
    }

    CWidgetButton* b(int i) { return buttons[static_cast<std::size_t>(i)].get(); }

    // Destroyed in reverse order: the group goes before the buttons it refers to, and the buttons
    // before their form and parent.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    std::vector<std::unique_ptr<CWidgetButton>> buttons;
    CButtonGroup group;
};

TEST_F(ButtonGroup, OneSelection)
{
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(group.selectedButton(), nullptr);
    EXPECT_EQ(group.selectedId(), -1);
    group.select(b(1));
    EXPECT_EQ(group.selectedIndex(), 1);
    EXPECT_EQ(group.selectedId(), 11);
    EXPECT_FALSE(b(0)->isSelected());
    EXPECT_TRUE(b(1)->isSelected());
    EXPECT_EQ(b(1)->styleWord(), kHighlighted);
    group.selectById(12);
    EXPECT_EQ(group.selectedButton(), b(2));
    EXPECT_FALSE(b(1)->isSelected());
    EXPECT_EQ(b(1)->styleWord(), kStyle);
    EXPECT_TRUE(group.isSelectedById(12));
    EXPECT_FALSE(group.isSelectedById(11));
    // An index past the end leaves the selection as it was.
    group.selectAt(7);
    EXPECT_EQ(group.selectedButton(), b(2));
    // A button outside the group clears the selection.
    CWidgetButton stranger(nullptr, false, false);
    group.select(&stranger);
    EXPECT_EQ(group.selectedButton(), nullptr);
    EXPECT_FALSE(b(2)->isSelected());
}

TEST_F(ButtonGroup, MarkedButtonLooksSelectedWithoutBeingTheSelection)
{
    group.select(b(1));
    group.setMarked(b(2), true);
    EXPECT_TRUE(b(2)->isSelected());
    EXPECT_EQ(b(2)->styleWord(), kHighlighted);
    EXPECT_EQ(group.selectedButton(), b(1));
    // Marking the selection does nothing.
    group.setMarked(b(1), true);
    EXPECT_EQ(group.selectedButton(), b(1));
    // Selecting a marked button turns the mark into the real selection and deselects b(1).
    group.select(b(2));
    EXPECT_EQ(group.selectedButton(), b(2));
    EXPECT_FALSE(b(1)->isSelected());
    // Its mark is gone: unmarking changes nothing.
    group.setMarked(b(2), false);
    EXPECT_TRUE(b(2)->isSelected());

    group.setMarked(b(0), true);
    group.setMarked(b(0), false);
    EXPECT_FALSE(b(0)->isSelected());
    EXPECT_EQ(b(0)->styleWord(), kStyle);
}

TEST_F(ButtonGroup, DeselectAllRestoresTheSavedStyles)
{
    group.select(b(0));
    group.setMarked(b(2), true);
    group.deselectAll();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(b(i)->isSelected()) << i;
        EXPECT_EQ(b(i)->styleWord(), kStyle) << i;
    }
    EXPECT_EQ(group.selectedIndex(), -1);
}

TEST_F(ButtonGroup, ButtonsWithoutWindowAreSkipped)
{
    group.select(b(2));
    EXPECT_EQ(group.leftmostEnabledButton(), b(2));
    // Losing its window removes b(2) from selection and id lookup, but it keeps its slot: count,
    // buttonAt and indexOf still see it.
    b(2)->destroyWindow();
    EXPECT_EQ(group.selectedButton(), nullptr);
    EXPECT_EQ(group.buttonById(12), nullptr);
    EXPECT_EQ(group.leftmostEnabledButton(), b(1));
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(group.buttonAt(2), b(2));
    EXPECT_EQ(group.indexOf(b(2)), 2);
    EXPECT_THROW(group.buttonAt(3), std::out_of_range);
    // A disabled button is passed over too, so the search moves on from x = 70 to b(0) at x = 100.
    b(1)->setEnabled(false);
    EXPECT_EQ(group.leftmostEnabledButton(), b(0));
    b(0)->destroyWindow();
    b(1)->destroyWindow();
    EXPECT_FALSE(group.hasValidButton());
    EXPECT_EQ(group.leftmostEnabledButton(), nullptr);
    group.clear();
    EXPECT_TRUE(group.isEmpty());
}

}  // namespace
}  // namespace zad_button_group_test

}  // namespace Poker::scl
