/*
 * Loads controls from the client test skin through the loader's apply and setup methods and checks
 * what arrives in them: pictures and their state rows, text, positions, resize rules, fonts and
 * colours. Tests on BothBackEnds run with kind 0 on a Widgets form and with kind 1 on a Quick
 * form; the others use the Widgets form alone. A control starts as an empty shell, and the loader
 * finds its node, creates it on the form and fills it. Layout sizes and insets stay in the loader
 * between loads, so a test that sets them affects its later loads until it clears them.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QQuickWindow>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "gui/action_button.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/control.h"
#include "scl/date_time_picker.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/image_list.h"
#include "scl/list_box.h"
#include "scl/progress_bar.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/track_bar.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_appliers_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

std::string windowText(IWindow& window)
{
    CStringUtf8 value;
    window.getText(value);
    return text(value);
}

// The run-time cast also works where T itself is unrelated to IWindow. The object behind it must
// implement IWindow, because the result is dereferenced without a null check.
template <typename T>
IWindow& windowOf(T& control)
{
    return *dynamic_cast<IWindow*>(&control);
}

template <typename T>
IControl& controlOf(T& control)
{
    return *dynamic_cast<IControl*>(&control);
}

// The client test skin with a form of each back end.
class Appliers : public skin_test::ClientSkinTest
{
protected:
    // The forms already exist here, since members are built before the constructor body; only the
    // parents get their size now.
    Appliers()
    {
        m_widgetParent.resize(400, 300);
        m_quickParent.resize(400, 300);
    }
    // Delivers pending deleteLater calls at once, as no event loop runs here to do it. The members
    // are destroyed after this body, so the parents and forms still exist while it happens.
    ~Appliers() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The two form types have no common type that the conditional could deduce, so one side is
    // cast to IWindow and the other converts to it.
    IWindow* form(std::int32_t kind) { return kind == 0 ? static_cast<IWindow*>(&m_widgetForm) : &m_quickForm; }

    // A parent is declared before its form: the form's initialiser takes the parent's address, and
    // on destruction the form goes first.
    QWidget m_widgetParent;
    CWidgetWindow m_widgetForm{&m_widgetParent, false};
    QQuickWindow m_quickParent;
    CQuickWindow m_quickForm{&m_quickParent, false};
};

class BothBackEnds : public Appliers, public testing::WithParamInterface<std::int32_t>
{
protected:
    std::int32_t kind() const { return GetParam(); }
};

// ---- Buttons ----

TEST_P(BothBackEnds, ButtonsFromTheirNodes)
{
    struct Case
    {
        const char* path;
        std::uint32_t flags;
        std::int32_t rows;       // state rows loaded; 0 for none
        // Height of one row. The same btn_strip picture gives 3 rows of 20 or 1 row of 60, so the
        // flags decide how its height of 60 is divided.
        std::int32_t cellHeight;
        std::string caption;     // shown text
        bool tabStop;
        bool hidden;
    };
    // The caption of a button without pictures is two dots and the last twelve characters of its
    // path: "/message_box/btn_bare" gives "..box/btn_bare". A shorter path such as "/a/b" stays
    // whole behind the dots.
    const Case cases[] = {
        // Without pictures the button shows which node lacks them.
        {"/message_box/btn_bare", 0, 0, 0, "..box/btn_bare", true, false},
        {"/message_box/btn_missing", 0, 0, 0, "../btn_missing", true, false},
        {"/a/b", 0, 0, 0, "../a/b", true, false},
        // "hasHot" "true" and "hasDisabled" "true" add two rows to the two of a plain button.
        {"/message_box/btn_states", 0, 4, 20, "SKIN", true, false},
        // "hasHot" "false" clears the hover bits the form passed: one row fewer.
        {"/message_box/btn_no_hot", 0x0008, 2, 30, "Caption", true, false},
        {"/message_box/btn_strip", 0x0008, 3, 20, "Caption", true, false},
        {"/message_box/btn_strip", 0x4000, 1, 60, "Caption", true, false},
        {"/message_box/btn_fonts", 0, 0, 0, "..ox/btn_fonts", false, true},
        // Only the exact "false" removes the tab stop; 0x0040 hides whatever the skin says.
        {"/message_box/btn_tab", 0x0040, 0, 0, ".._box/btn_tab", true, true},
    };
    for (const Case& c : cases)
    {
        // This makes only the shell. The native object comes with the load, which is also when the
        // form is handed over.
        std::unique_ptr<IButton> button(IButton::createInstance(kind(), nullptr, false, false));
        m_loader.applyButtonProperties(form(kind()), 7, c.path, c.flags, "Caption", *button, "skin", true);
        IWindow& window = *button->buttonWindow();
        EXPECT_EQ(button->images().rows(), c.rows) << c.path;
        EXPECT_EQ(button->images().cellHeight(), c.cellHeight) << c.path;
        EXPECT_EQ(windowText(window), c.caption) << c.path;
        EXPECT_EQ(window.isTabStop(), c.tabStop) << c.path;
        EXPECT_EQ(window.isHidden(), c.hidden) << c.path;
    }
}

TEST_P(BothBackEnds, ButtonAttributesReachTheControl)
{
    std::unique_ptr<IButton> button(IButton::createInstance(kind(), nullptr, false, false));
    m_loader.applyButtonProperties(form(kind()), 7, "/message_box/btn_states", 0, "Caption", *button, "skin", true);
    IWindow& window = *button->buttonWindow();
    IControl& control = *button->buttonControl();
    EXPECT_EQ(control.currentPosition.x, 5);
    EXPECT_EQ(control.currentPosition.y, 6);
    EXPECT_EQ(control.currentPosition.width, 40);
    EXPECT_EQ(button->textAlign(), 2);
    EXPECT_EQ(button->textVAlign(), 2);
    EXPECT_TRUE(button->adjustWidth());
    EXPECT_TRUE(window.isUpperCase());
    // Left and bottom have different values, so sides stored in the wrong order would show.
    EXPECT_EQ(window.textMargins().left, 1);
    EXPECT_EQ(window.textMargins().bottom, 4);
    EXPECT_EQ(window.textPadding().right, 3);
    EXPECT_EQ(control.resizePolicy.xMode, CResizePolicy::kModeDifference);
    // The alternative rule is kept apart from the main one: x follows the difference in the main
    // rule and stays fixed in the alternative.
    EXPECT_EQ(control.altResizePolicy.yMode, CResizePolicy::kModeDifference);
    EXPECT_EQ(control.altResizePolicy.xMode, CResizePolicy::kModeKeep);
    // The icon strip has the button's rows; its position and rule come from "icon".
    EXPECT_EQ(button->iconImages().rows(), 4);
    EXPECT_EQ(button->iconDesignCellWidth, 40);
    EXPECT_EQ(button->iconDesignCellHeight, 20);
    // Inside the button's own "pos" (5, 6).
    EXPECT_EQ(button->iconPosition.x, 7);
    EXPECT_EQ(button->iconDesignPosition.y, 9);
    EXPECT_EQ(button->iconResizePolicy.xMode, CResizePolicy::kModeFactor);

    // "adjust-font" excludes "adjust-width"; an unknown alignment word leaves the alignment.
    std::unique_ptr<IButton> other(IButton::createInstance(kind(), nullptr, false, false));
    m_loader.applyButtonProperties(form(kind()), 8, "/message_box/btn_fonts", 0, "Caption", *other, "", true);
    EXPECT_TRUE(other->buttonWindow()->isAdjustFont());
    EXPECT_FALSE(other->adjustWidth());
    EXPECT_EQ(other->textAlign(), 1);
}

TEST_P(BothBackEnds, AReloadWithoutImagesKeepsThem)
{
    std::unique_ptr<IButton> button(IButton::createInstance(kind(), nullptr, false, false));
    m_loader.applyButtonProperties(form(kind()), 7, "/message_box/btn_strip", 0x0008, "Caption", *button, "", true);
    // The test needs pictures to lose, so it stops here if the first load brought none.
    ASSERT_EQ(button->images().rows(), 3);
    IButton* raw = button.get();
    // The last argument is the picture switch, off in this call. The checks read through the
    // owning pointer, so they also show that setup worked on the same object and did not put
    // another in its place.
    m_loader.setupButton(form(kind()), 7, "/message_box/btn_bare", 0, "Caption", raw, "", 0);
    EXPECT_EQ(button->images().rows(), 3);
    // As pictures are still there, the button shows the passed text and not the shortened path
    // that btn_bare gives a button without them.
    EXPECT_EQ(windowText(*button->buttonWindow()), "Caption");
    // With the switch on the pictures go.
    m_loader.applyButtonProperties(form(kind()), 7, "/message_box/btn_bare", 0, "Caption", *button, "", true);
    EXPECT_TRUE(button->images().isEmpty());
}

TEST_P(BothBackEnds, AMissingNodeCreatesNothing)
{
    std::unique_ptr<IButton> button(IButton::createInstance(kind(), nullptr, false, false));
    // The node is looked up before anything is created, so the error leaves the shell without a
    // native object and the same shell could still be loaded from another node.
    EXPECT_THROW(m_loader.applyButtonProperties(form(kind()), 7, "/message_box/none", 0, "x", *button, "", true),
                 zad::base::xml::EElementNotFound);
    EXPECT_EQ(button->buttonWindow()->object(), nullptr);
}

// The loader takes one object that is a button and also holds a list of action types, so the test
// joins that interface to a real Widgets button.
class CTestActionButton : public IActionButton, public CWidgetButton
{
public:
    CTestActionButton() : CWidgetButton(nullptr, false, false) {}
};

TEST_F(Appliers, ActionButtonsListTheirActionTypesOnce)
{
    CTestActionButton button;
    // An old entry, put in to show that the load replaces the list instead of adding to it.
    button.addActionType("pa.fold");
    m_loader.applyActionButtonProperties(&m_widgetForm, 9, "/message_box/btn_action", 0, button);
    EXPECT_EQ(button.actionTypes(), (std::vector<CStringUtf8>{"pa.check", "pa.call"}));
    EXPECT_EQ(button.images().rows(), 2);
    // No caption is passed for an action button; with its two picture rows loaded it stays empty
    // and does not show the path.
    EXPECT_EQ(windowText(button), "");
}

// ---- Check boxes ----

TEST_P(BothBackEnds, CheckBoxesFromTheirNodes)
{
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(kind(), nullptr));
    m_loader.applyCheckBoxProperties(form(kind()), 4, "/message_box/check", 0x0008, "Remember me", *box);
    IWindow& window = windowOf(*box);
    // "useText" "false": created with an empty text.
    EXPECT_EQ(windowText(window), "");
    EXPECT_EQ(box->images().rows(), 3);
    EXPECT_EQ(box->images().cellHeight(), 20);
    EXPECT_EQ(window.textMargins().left, 4);
    EXPECT_EQ(window.textPadding().top, 5);
    EXPECT_EQ(window.textMargins().right, 0);
    EXPECT_TRUE(window.isUpperCase());

    std::unique_ptr<ICheckBox> plain(ICheckBox::createInstance(kind(), nullptr));
    // 0x0028 is 0x0008 and 0x0020 together. The box above had three rows with 0x0008 alone; this
    // one has four.
    m_loader.applyCheckBoxProperties(form(kind()), 5, "/message_box/check_text", 0x0028, "Remember me", *plain);
    EXPECT_EQ(windowText(windowOf(*plain)), "Remember me");
    EXPECT_EQ(plain->images().rows(), 4);
}

// ---- Labels and links ----

TEST_P(BothBackEnds, LabelsTakeTheirPicturesSize)
{
    std::unique_ptr<IStatic> label(IStatic::createInstance(kind(), nullptr));
    m_loader.applyStaticProperties(form(kind()), 2, "/message_box/label", 0, "text", *label);
    const CPosition& at = controlOf(*label).currentPosition;
    // No "w" in "pos": the picture's declared width.
    EXPECT_EQ(at.width, 40);
    EXPECT_EQ(at.height, 10);
    EXPECT_TRUE(label->toolTipToggle());
    // A plain label has a single picture cell, as wide as the label became; the node loaded next
    // is cut into rows instead.
    ASSERT_EQ(label->images().cells().size(), 1u);
    EXPECT_EQ(label->images().cellWidth(), 40);

    std::unique_ptr<IStatic> matrix(IStatic::createInstance(kind(), nullptr));
    m_loader.applyStaticProperties(form(kind()), 3, "/message_box/label_m", 0, "", *matrix);
    EXPECT_EQ(matrix->images().rows(), 2);
    EXPECT_FALSE(matrix->toolTipToggle());
}

TEST_P(BothBackEnds, ALabelGetsItsFrameBackWhenLoadingThrows)
{
    // Both sizes set here must stand again after a label load, even when a conversion error cuts
    // it short. Otherwise the next controls would be placed against the wrong frame.
    scaleTo(1000, 600, 1500, 900);
    std::unique_ptr<IStatic> label(IStatic::createInstance(kind(), nullptr));
    EXPECT_THROW(m_loader.applyStaticProperties(form(kind()), 2, "/message_box/label_throw", 0, "", *label),
                 zad::base::EConversionException);
    EXPECT_EQ(m_loader.designSize(), CSize(1000, 600));
    EXPECT_EQ(m_loader.targetSize(), CSize(1500, 900));

    // And after a load that worked, the scaled declared width.
    m_loader.applyStaticProperties(form(kind()), 2, "/message_box/label", 0, "", *label);
    // The same loader and label are used after the error, so this also shows that the failed load
    // left nothing behind that spoils the next one.
    EXPECT_EQ(m_loader.designSize(), CSize(1000, 600));
    EXPECT_EQ(m_loader.targetSize(), CSize(1500, 900));
}

TEST_P(BothBackEnds, ScaledLabelsAndSafeAreas)
{
    // Drawn for 1000 x 600, shown at 1500 x 900: the picture's declared width 40 is scaled too.
    scaleTo(1000, 600, 1500, 900);
    std::unique_ptr<IStatic> label(IStatic::createInstance(kind(), nullptr));
    m_loader.applyStaticProperties(form(kind()), 2, "/message_box/label_scaled", 0, "", *label);
    // The factor is 1500/1000 = 1.5 across and 900/600 = 1.5 down, so the declared width of 40
    // becomes 60.
    EXPECT_EQ(controlOf(*label).currentPosition.width, 60);
    EXPECT_EQ(controlOf(*label).currentPosition.height, 15);

    // A top-level form moves its controls off the safe-area insets.
    m_loader.clearLayoutSizes();
    m_loader.setInsets(10, 20, 0, 0);
    std::unique_ptr<IButton> button(IButton::createInstance(kind(), nullptr, false, false));
    m_loader.applyButtonProperties(form(kind()), 7, "/message_box/btn_bare", 0, "", *button, "", true);
    EXPECT_EQ(button->buttonControl()->currentPosition.x, 20);
    EXPECT_EQ(button->buttonControl()->currentPosition.y, 40);
    m_loader.clearInsets();
}

TEST_P(BothBackEnds, LinksTakeTheirTextChildOnlyWithoutText)
{
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(kind(), nullptr));
    m_loader.applyHyperLinkProperties(form(kind()), 6, "/message_box/link", 0, "", *link);
    // The text is searched for and not compared whole, so whatever the link puts around it does
    // not matter. The cast is needed because shownText is reached through IStatic; a link that
    // were no IStatic would throw here.
    EXPECT_EQ(text(dynamic_cast<IStatic&>(*link).shownText()).find("RULES") != std::string::npos, true);

    std::unique_ptr<IHyperLink> given(IHyperLink::createInstance(kind(), nullptr));
    // A passed text wins over the node's own: "Help" has to appear and "RULES" must be gone, not
    // just follow it.
    m_loader.applyHyperLinkProperties(form(kind()), 6, "/message_box/link", 0, "Help", *given);
    const std::string shown = text(dynamic_cast<IStatic&>(*given).shownText());
    EXPECT_NE(shown.find("Help"), std::string::npos);
    EXPECT_EQ(shown.find("RULES"), std::string::npos);
}

// ---- Bars and sliders ----

TEST_P(BothBackEnds, ProgressBarsCountTheirStateRows)
{
    struct Case
    {
        const char* path;
        std::uint32_t flags;
        std::int32_t rows;
    };
    // Flags have to be read by kind of control: 0x4000 goes with two rows for a bar here, but with
    // a single row for the button strip above. A node without pictures gives no rows and no error,
    // even when states are asked for.
    const Case cases[] = {
        {"/message_box/progress", 0, 1},
        {"/message_box/progress_states", 0x4000, 2},
        {"/message_box/btn_bare", 0x4000, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(kind(), 1));
        m_loader.applyProgressBarProperties(form(kind()), 3, c.path, c.flags, *bar);
        EXPECT_EQ(bar->images().rows(), c.rows) << c.path;
    }
}

TEST_P(BothBackEnds, SlidersLoadBarThumbAndProgress)
{
    std::unique_ptr<ITrackBar> slider(ITrackBar::createInstance(kind(), nullptr));
    m_loader.applyTrackBarProperties(form(kind()), 3, "/message_box/slider", 0x0008, *slider);
    // Rows are counted for each picture by itself: with the same flags the thumb has two, while
    // the bar and the progress picture have one.
    EXPECT_EQ(slider->images().rows(), 1);
    EXPECT_EQ(slider->thumbImages().rows(), 2);
    EXPECT_EQ(slider->thumbImages().cellHeight(), 20);
    EXPECT_EQ(slider->progressImages().rows(), 1);
    EXPECT_TRUE(slider->isVertical());

    // A reloaded skin without "img-progress" leaves no progress picture.
    ITrackBar* raw = slider.get();
    // Unlike setupButton, this call has no switch for keeping pictures. What the new node lacks is
    // emptied, the thumb as well as the progress picture.
    m_loader.setupTrackBar(form(kind()), 3, "/message_box/slider_bare", 0, raw);
    EXPECT_EQ(slider->images().rows(), 1);
    EXPECT_TRUE(slider->thumbImages().isEmpty());
    EXPECT_TRUE(slider->progressImages().isEmpty());
}

// The values are the kinds that form() and the createInstance calls take, 0 for Widgets and 1 for
// Quick. The TEST_P bodies above run only through this line.
INSTANTIATE_TEST_SUITE_P(Kinds, BothBackEnds, testing::Values(0, 1));

// ---- Widgets-only kinds ----

TEST_F(Appliers, EditsTakeBackgroundAndMargins)
{
    std::unique_ptr<IEdit> edit(IEdit::createInstance(0, nullptr, false));
    m_loader.applyEditProperties(&m_widgetForm, 3, "/message_box/edit", 0, "", *edit);
    EXPECT_EQ(edit->images().rows(), 1);
    // Only the fact that a colour was set is checked, not which one.
    EXPECT_NE(edit->backgroundColor(), 0u);
    EXPECT_EQ(edit->editWindow()->textMargins().left, 3);
    EXPECT_FALSE(edit->editWindow()->isHidden());
}

TEST_F(Appliers, DateTimePickersTakeTheirCalendarSheet)
{
    struct Case
    {
        const char* path;
        const char* sheet;
        std::int32_t rows;
    };
    // The second node brings no picture rows and still gets its sheet, so the calendar's look does
    // not depend on the pictures.
    const Case cases[] = {
        {"/message_box/picker", "background: red", 3},
        {"/message_box/picker_root", "color: blue", 0},
    };
    for (const Case& c : cases)
    {
        CWidgetDateTimePicker picker(nullptr, IDateTimePicker::ModeDate);
        m_loader.applyDateTimePickerProperties(&m_widgetForm, 3, c.path, 0, picker);
        EXPECT_EQ(picker.images().rows(), c.rows) << c.path;
        // Each of these three assertions guards the next step. In Qt the calendar widget is null
        // unless the calendar popup is switched on, and the last check reads its style sheet.
        ASSERT_NE(picker.editor(), nullptr);
        ASSERT_TRUE(picker.editor()->calendarPopup());
        ASSERT_NE(picker.editor()->calendarWidget(), nullptr);
        EXPECT_NE(picker.editor()->calendarWidget()->styleSheet().indexOf(c.sheet), -1) << c.path;
    }
}

TEST_F(Appliers, RichEditsTakeTextIconsAndColours)
{
    std::unique_ptr<IRichEdit> edit(IRichEdit::createInstance(0, nullptr));
    // Has to be set before the load, which takes the icons of the named set. The second edit below
    // leaves it unset and gets no ":D" icon.
    edit->iconSetName = "smileys";
    // The colour names arrive as a null-terminated list through the forwarder.
    const char* const names[] = {"text", "name", "absent", nullptr};
    IRichEdit* raw = edit.get();
    m_loader.setupRichEdit(&m_widgetForm, 3, "/chat/view", 0, raw, names);
    CStringUtf8 plain;
    edit->plainText(plain);
    EXPECT_NE(text(plain).find("HELLO ALL"), std::string::npos);
    EXPECT_NE(edit->icon(":)"), nullptr);
    ASSERT_NE(edit->icon(":D"), nullptr);
    EXPECT_EQ(edit->icon(":D")->size(), CSize(20, 20));
    ASSERT_EQ(edit->palette().size(), 3u);
    // The third name, "absent", still takes its place in the list and reads as opaque black, so an
    // index in the palette matches the index in the names.
    EXPECT_EQ(edit->palette()[2], 0xff000000u);
    EXPECT_NE(edit->evenLineColor(), 0u);
    // The two line colours are compared with each other, so one value written to both would fail.
    EXPECT_NE(edit->oddLineColor(), edit->evenLineColor());
    EXPECT_EQ(edit->richEditWindow()->textMargins().left, 2);

    // Without colour names the colour list stays as it was.
    std::unique_ptr<IRichEdit> bare(IRichEdit::createInstance(0, nullptr));
    IRichEdit* rawBare = bare.get();
    m_loader.setupRichEdit(&m_widgetForm, 3, "/chat/view", 0, rawBare, nullptr);
    EXPECT_TRUE(bare->palette().empty());
    EXPECT_EQ(bare->icon(":D"), nullptr);
}

TEST_F(Appliers, ListBoxesTakeTheirItemSkinOnlyWhenAsked)
{
    struct Case
    {
        const char* path;
        std::uint32_t flags;
        std::int32_t backgroundRows;  // 0 for none
        std::int32_t imageRows;
        std::int32_t rowHeight;       // of an added row
        bool tabStop;
        bool hidden;
    };
    // The last row joins 0x0200 and 0x0040: the item skin is read and the box hidden. "list_plain"
    // is hidden without 0x0040, so the node can hide a box too.
    const Case cases[] = {
        // The first background cell gives the row height.
        {"/message_box/lists/list", 0x0200, 2, 3, 20, false, false},
        // Without 0x0200 the item skin is not read: plain rows of the default height.
        {"/message_box/lists/list", 0, 0, 0, CListBox::kDefaultRowHeight, false, false},
        {"/message_box/lists/list_plain", 0x0200, 0, 0, CListBox::kDefaultRowHeight, true, true},
        {"/message_box/lists/list", 0x0240, 2, 3, 20, false, true},
    };
    for (const Case& c : cases)
    {
        CListBox box(nullptr);
        // Every row gets a fresh box, so no item pictures or hidden state carry over from the row
        // before.
        m_loader.applyItemListProperties(&m_widgetForm, 4, c.path, c.flags, box);
        EXPECT_EQ(box.itemBackgrounds.rows(), c.backgroundRows) << c.path << " " << c.flags;
        EXPECT_EQ(box.itemImages.rows(), c.imageRows) << c.path << " " << c.flags;
        EXPECT_EQ(box.isTabStop(), c.tabStop) << c.path << " " << c.flags;
        EXPECT_EQ(box.isHidden(), c.hidden) << c.path << " " << c.flags;
        ASSERT_NE(box.listWidget(), nullptr) << c.path;
        // The row height is read from an item's size hint, so a row has to be added after the load
        // to see it.
        box.addItem("row", 1);
        EXPECT_EQ(box.listWidget()->item(0)->sizeHint().height(), c.rowHeight) << c.path << " " << c.flags;
    }
}

TEST_F(Appliers, ListBoxItemFontsComeFromTheNodeOrItsAncestors)
{
    CListBox box(nullptr);
    m_loader.applyItemListProperties(&m_widgetForm, 4, "/message_box/lists/list", 0x0200, box);
    EXPECT_EQ(box.currentPosition.x, 4);
    EXPECT_EQ(box.currentPosition.height, 90);
    EXPECT_TRUE(box.itemFont.bold());
    EXPECT_EQ(box.itemFont.color(), QColor(0, 0xFF, 0));
    // "selected-item-font" sits on the enclosing node.
    EXPECT_EQ(box.selectedItemFont.color(), QColor(0xFF, 0, 0));
    // The selected font comes whole from its own element: it does not take over the bold of the
    // item font.
    EXPECT_FALSE(box.selectedItemFont.bold());

    // A reload from a node without item pictures leaves the rows plain.
    m_loader.applyItemListProperties(&m_widgetForm, 4, "/message_box/lists/list_plain", 0x0200, box);
    EXPECT_TRUE(box.itemBackgrounds.isEmpty());
    EXPECT_TRUE(box.itemImages.isEmpty());

    // A missing node creates nothing.
    CListBox missing(nullptr);
    EXPECT_THROW(m_loader.applyItemListProperties(&m_widgetForm, 4, "/message_box/lists/none", 0x0200, missing),
                 zad::base::xml::EElementNotFound);
    EXPECT_EQ(missing.listWidget(), nullptr);
}

}  // namespace

}  // namespace zad_res_loader_appliers_test
