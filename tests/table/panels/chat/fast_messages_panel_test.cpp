#include "table/panels/chat/fast_messages_panel.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "protocol/records/fast_message_info.h"
#include "scl/window.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_fast_messages_panel_test
{

namespace
{

using namespace pickertest;
using Poker::forms::IFastMessagesPanel;

constexpr const char* kNormal = "#E8E8F0";
constexpr const char* kPressed = "#F0A020";

Poker::CFastMessageInfo phrase(std::uint32_t id, const char* name, const char* translated)
{
    Poker::CFastMessageInfo info;
    info.m_id = id;
    info.m_message_name = name;
    info.m_translated_name = translated;
    return info;
}

std::vector<Poker::CFastMessageInfo> fivePhrases()
{
    // Out of order: the data model keeps them by id.
    return {phrase(13, "bye", "Bye"), phrase(5, "gg", "Good game"), phrase(7, "nh", ""), phrase(9, "ty", "Thanks"),
            phrase(11, "wp", "<b>Well</b> played")};
}

QImage pictureOf(const Poker::scl::CImage& image)
{
    return image.pixmap().toImage();
}

std::string alphaAt(const QImage& image, int x, int y)
{
    return image.valid(x, y) ? std::to_string(qAlpha(image.pixel(x, y))) : "outside";
}

template <typename B>
class FastMessagesPanelTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        model->setFastMessages(fivePhrases());
        host = std::make_unique<PickerHost<B>>(model.get(), skins());
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        host.reset();
        PickerTest::TearDown();
    }

    IFastMessagesPanel* open(Poker::gui::CResLoader* loader = nullptr)
    {
        Poker::gui::CResLoader* own = loader != nullptr ? loader : &skins().getResLoader();
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(IFastMessagesPanel::createInstance(
                    host->kind(), model.get(), nullptr, host.get(), own, helper.get(), kFeatures));
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->panelWindow()->showWindow(true);
        auto* panel = dynamic_cast<IFastMessagesPanel*>(placed->panelDialog());
        // The pictures come from a deferred call once the controls have their sizes.
        spinUntil([panel] { return panel == nullptr || panel->pairPictures().isValid(); }, 1000);
        settle();
        return panel;
    }
    struct Cell
    {
        std::string left, right;
        Poker::scl::CImage bubble;
    };
    Cell cell(IFastMessagesPanel& panel, std::int32_t row, std::int32_t subCell, bool selected = false)
    {
        Poker::scl::ITouchedListView& list = *panel.list();
        Poker::scl::CTouchedListViewCellData data;
        Poker::scl::ITouchedListView::prepareCellData(list.findCellLayout(CStringUtf8()), selected, data);
        panel.fillCell(&list, row, subCell, selected, data);
        Cell out;
        out.left = str(data.item("msg-left")->text);
        out.right = str(data.item("msg-right")->text);
        out.bubble = data.item("fake-button")->image;
        return out;
    }
    bool closedWith(std::int32_t result)
    {
        return spinUntil([&] { return !host->closes.empty(); }, 1000) && host->closes == std::vector<std::int32_t>{result};
    }

    std::unique_ptr<PickerHost<B>> host;
    Poker::gui::IPokerPanel* placed = nullptr;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(FastMessagesPanelTest, Backends);

// Five phrases: three cells, one per row; the last shows phrase 4 alone on the single bubble;
// a phrase without a translated name shows its message name, one with mark-up shows it as text.
TYPED_TEST(FastMessagesPanelTest, FivePhrasesGiveThreeRowsAndTheLastHoldsOnePhrase)
{
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    Poker::scl::ITouchedListView* list = panel->list();
    EXPECT_EQ(panel->getCellCount(list), 3);
    EXPECT_EQ(panel->getSubCellCount(list), 1);
    ASSERT_TRUE(panel->pairPictures().isValid());
    ASSERT_TRUE(panel->singlePictures().isValid());

    const auto first = this->cell(*panel, 0, 0);
    EXPECT_EQ(first.left, "Good game");
    EXPECT_EQ(first.right, "nh");
    const auto second = this->cell(*panel, 1, 0);
    EXPECT_EQ(second.left, "Thanks");
    // The Widgets list draws its texts as plain text; the Qt Quick one is given the phrase escaped.
    EXPECT_EQ(second.right, this->host->kind() == 0 ? "<b>Well</b> played" : "<span>&lt;b&gt;Well&lt;/b&gt; played</span>");
    const auto last = this->cell(*panel, 2, 0);
    EXPECT_EQ(last.left, "Bye");
    EXPECT_EQ(last.right, "");
    // The pair bubble shows both halves, the single one only the first.
    const QImage pair = pictureOf(first.bubble);
    const QImage single = pictureOf(last.bubble);
    ASSERT_EQ(pair.size(), QSize(200, 30));
    ASSERT_EQ(single.size(), QSize(200, 30));
    EXPECT_EQ(colourAt(pair, 50, 15), kNormal);
    EXPECT_EQ(colourAt(pair, 150, 15), kNormal);
    EXPECT_EQ(colourAt(single, 50, 15), kNormal);
    EXPECT_EQ(alphaAt(single, 150, 15), "0");
    // A cell past the phrases stays as the layout made it.
    EXPECT_EQ(this->cell(*panel, 3, 0).left, "");

    // On screen: the panel at (0, 28), its bubbles at (20, 5) in rows of 40; the text of a
    // phrase is drawn over its bubble, so the probes look at the bubbles' ends.
    const QImage shown = this->host->grabbed();
    keepPicture(shown, std::string("fast_messages_panel_") + (this->host->kind() == 0 ? "widgets" : "quick"));
    EXPECT_EQ(colourAt(shown, 20 + 2, 28 + 5 + 2), kNormal);
    EXPECT_EQ(colourAt(shown, 20 + 197, 28 + 5 + 27), kNormal);
    EXPECT_EQ(colourAt(shown, 20 + 2, 28 + 80 + 5 + 2), kNormal);
    EXPECT_EQ(colourAt(shown, 20 + 197, 28 + 80 + 5 + 27), "#283038") << "no right bubble in the last row";
}

// The three states: one per row of the vertical pictures, the pressed half in the pressed
// bubble's colour.
TYPED_TEST(FastMessagesPanelTest, TheBubbleStatesShowThePressedHalf)
{
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CImageList& pair = panel->pairPictures();
    const Poker::scl::CImageList& single = panel->singlePictures();
    ASSERT_EQ(pair.columns(), 1);
    ASSERT_EQ(pair.rows(), 3);
    const struct
    {
        std::int32_t state;
        const char* first;
        const char* second;
    } states[] = {{0, kNormal, kNormal}, {1, kPressed, kNormal}, {2, kNormal, kPressed}};
    for (const auto& s : states)
    {
        const QImage p = pictureOf(pair.at(0, s.state));
        const QImage o = pictureOf(single.at(0, s.state));
        EXPECT_EQ(colourAt(p, 50, 15), s.first) << s.state;
        EXPECT_EQ(colourAt(p, 150, 15), s.second) << s.state;
        EXPECT_EQ(colourAt(o, 50, 15), s.first) << s.state;
        EXPECT_EQ(alphaAt(o, 150, 15), "0") << s.state;
    }
    // A press and hold on the right half: the selected cell shows state 2.
    EXPECT_EQ(panel->pressedHalf(), -1);
    panel->onCellTapAndHold(panel->list(), 0, 0, Poker::scl::CPoint(20 + 150, 20));
    EXPECT_EQ(panel->pressedHalf(), 2);
    const QImage selected = pictureOf(this->cell(*panel, 0, 0, true).bubble);
    EXPECT_EQ(colourAt(selected, 150, 15), kPressed);
    EXPECT_EQ(colourAt(selected, 50, 15), kNormal);
    EXPECT_EQ(colourAt(pictureOf(this->cell(*panel, 0, 0, false).bubble), 150, 15), kNormal);
    panel->onSelChange(panel->list(), -1, -1);
    EXPECT_EQ(panel->pressedHalf(), 0);
}

// A horizontal list: one row of cells, the pictures' states side by side, the second bubble
// below the first.
TYPED_TEST(FastMessagesPanelTest, AHorizontalListHasOneRowAndStackedBubbles)
{
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, "skins/table/base/res.xml",
                                "/tablechatpanel/special-chat-features-panel/fastmessagepanel/fastmessageslist",
                                "horizontal", "true");
    this->tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
    IFastMessagesPanel* panel = this->open(&this->tableSkins().getResLoader());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->list()->isHorizontal());
    EXPECT_EQ(panel->getCellCount(panel->list()), 3);
    EXPECT_EQ(panel->getSubCellCount(panel->list()), 3);
    EXPECT_EQ(this->cell(*panel, 0, 2).left, "Bye");
    EXPECT_EQ(this->cell(*panel, 0, 1).left, "Thanks");
    const Poker::scl::CImageList& pair = panel->pairPictures();
    ASSERT_EQ(pair.columns(), 3);
    ASSERT_EQ(pair.rows(), 1);
    const QImage pressedSecond = pictureOf(pair.at(2, 0));
    ASSERT_EQ(pressedSecond.size(), QSize(100, 60));
    EXPECT_EQ(colourAt(pressedSecond, 50, 15), kNormal);
    EXPECT_EQ(colourAt(pressedSecond, 50, 45), kPressed);
    EXPECT_EQ(colourAt(pictureOf(pair.at(1, 0)), 50, 15), kPressed);
    EXPECT_EQ(alphaAt(pictureOf(panel->singlePictures().at(1, 0)), 50, 45), "0");
}

// A click on a bubble posts its phrase and closes with 1; the right half of the odd last row
// holds no phrase: nothing is posted and the panel stays.
TYPED_TEST(FastMessagesPanelTest, TheRightHalfOfTheOddLastRowPostsNothing)
{
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    panel->onCellClick(panel->list(), 2, 0, Poker::scl::CPoint(20 + 150, 20));
    settle(100);
    EXPECT_EQ(panel->pressedHalf(), 2);
    EXPECT_TRUE(this->host->closes.empty());
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(this->placed));
    panel->onCellClick(panel->list(), 2, 0, Poker::scl::CPoint(20 + 50, 20));
    EXPECT_TRUE(this->closedWith(1));
}

// Taps on the screen: the list gives the point in the cell, and the right bubble is told from
// the left one by the template's width. The last row holds one phrase: a tap on its right half
// posts nothing, one on its left half posts and closes.
TYPED_TEST(FastMessagesPanelTest, RealTapsOnTheLastRowTellTheHalves)
{
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    QObject* object = panel->list()->listWindow()->object();
    auto tap = [&](QPoint inList) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(object))
        {
            QWidget* viewport = area->viewport();
            QCursor::setPos(viewport->mapToGlobal(inList));
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inList);
        }
        else if (auto* window = qobject_cast<QQuickWindow*>(this->host->object()))
        {
            // The panel stands at (0, 28) in the window.
            const QPoint inWindow = inList + QPoint(0, 28);
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
            QTest::qWait(30);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
        }
        else
        {
            ADD_FAILURE() << "no list window to tap";
        }
    };
    // Row 2 of cells 40 high; the right bubble from x 20 + 100.
    tap(QPoint(20 + 150, 80 + 20));
    ASSERT_TRUE(spinUntil([&] { return panel->pressedHalf() == 2; }, 1000));
    settle(150);
    EXPECT_TRUE(this->host->closes.empty());
    tap(QPoint(20 + 50, 80 + 20));
    EXPECT_TRUE(this->closedWith(1));
}

// The server replaced the list between the drawing and the click: the click counts against
// the new list.
TYPED_TEST(FastMessagesPanelTest, AListReplacedBetweenTwoCallbacksIsReadAfresh)
{
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(this->cell(*panel, 2, 0).left, "Bye");
    this->model->setFastMessages({phrase(1, "hi", "Hi"), phrase(2, "yo", "")});
    EXPECT_EQ(panel->getCellCount(panel->list()), 1);
    EXPECT_EQ(this->cell(*panel, 2, 0).left, "");
    panel->onCellClick(panel->list(), 2, 0, Poker::scl::CPoint(20 + 50, 20));
    settle(100);
    EXPECT_TRUE(this->host->closes.empty());
    EXPECT_EQ(this->cell(*panel, 0, 0).right, "yo");
    panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(20 + 150, 20));
    EXPECT_TRUE(this->closedWith(1));
}

// A template bubble of no size: no pictures, and no click can tell a half.
TYPED_TEST(FastMessagesPanelTest, ATemplateOfNoSizeGivesNoPicturesAndPostsNothing)
{
    zad::test::TestSkinCopy copy;
    const char* pos = "/tablechatpanel/special-chat-features-panel/fastmessagepanel/template_btn/pos";
    zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", pos, "w", "0");
    zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", pos, "h", "0");
    this->tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
    IFastMessagesPanel* panel = this->open(&this->tableSkins().getResLoader());
    ASSERT_NE(panel, nullptr);
    settle(100);
    EXPECT_FALSE(panel->pairPictures().isValid());
    EXPECT_EQ(this->cell(*panel, 0, 0).left, "Good game");
    EXPECT_TRUE(this->cell(*panel, 0, 0).bubble.isNull());
    panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(20 + 50, 20));
    settle(100);
    EXPECT_TRUE(this->host->closes.empty());
}

// The list is the panel: a skin without it makes no panel (its creator reports the error).
TYPED_TEST(FastMessagesPanelTest, ASkinWithoutTheListMakesNoPanel)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml",
                            "/tablechatpanel/special-chat-features-panel/fastmessagepanel/fastmessageslist");
    this->tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
    Poker::gui::CResLoader* loader = &this->tableSkins().getResLoader();
    Poker::gui::IPokerPanel* made = this->host->createPanel(
        this->host.get(),
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(IFastMessagesPanel::createInstance(
                this->host->kind(), this->model.get(), nullptr, this->host.get(), loader, this->helper.get(), kFeatures));
        },
        true, false);
    EXPECT_EQ(made, nullptr);
}

TYPED_TEST(FastMessagesPanelTest, NoPhrasesGiveAnEmptyList)
{
    this->model->setFastMessages({});
    IFastMessagesPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCellCount(panel->list()), 0);
    panel->onCellClick(panel->list(), 0, 0, Poker::scl::CPoint(20 + 50, 20));
    settle(100);
    EXPECT_TRUE(this->host->closes.empty());
}

}  // namespace

}  // namespace zad_fast_messages_panel_test
