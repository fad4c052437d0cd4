/*
 * Drives the emoticon picker on the widget and Qt Quick back ends, from reading its skin nodes to
 * the click that puts a code into the chat input. The fixture opens a host window, places the
 * picker in it as a panel and hands back its interface. Clicks then show up in the host's rich
 * edit, and close results in the host's `closes` list when the picker was given the host as its
 * holder. Two tests call the creator directly, as they need only the chosen skin or a refused
 * kind. Panel, host and base fixture come down in that order.
 */
#include "table/panels/chat/emoticons_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>
#include <string>

#include "app/manager/app_manager.h"
#include "scl/window.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_emoticons_panel_test
{

namespace
{

using namespace pickertest;
using Poker::forms::IEmoticonsPanel;

// The emoticon pictures, one per row of the skin's matrix.
const char* const kRowColours[] = {"#C81010", "#10C820", "#2030C8", "#C8C830"};

template <typename B>
class EmoticonsPanelTest : public PickerTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it makes the data model and loads the default table skin, and the
        // host takes both.
        PickerTest::SetUp();
        host = std::make_unique<PickerHost<B>>(model.get(), skins());
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        if (placed != nullptr)
            host->destroyPanel(placed);
        // The host keeps a reference to the skins manager and was given the raw model pointer, so
        // it goes before the base drops those.
        host.reset();
        PickerTest::TearDown();
    }

    // Returns the picker inside the placed panel, or null when no panel was made. The panel owns
    // it, so the pointer is good only while `placed` lives.
    IEmoticonsPanel* open(bool withHolder, bool postCloseMode, const char* prefix = kPrefix)
    {
        // Without a holder the picker has nowhere to report a close, so `closes` stays empty.
        Poker::gui::CPokerDialogsHolder* holder = withHolder ? host.get() : nullptr;
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                IEmoticonsPanel* made = IEmoticonsPanel::createInstance(host->kind(), model.get(), nullptr, holder,
                                                                        helper.get(), prefix, host->input.get(),
                                                                        postCloseMode);
                return made != nullptr ? &made->pickerPanel() : nullptr;
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->panelWindow()->showWindow(true);
        settle();
        return dynamic_cast<IEmoticonsPanel*>(placed->panelDialog());
    }
    std::string inputText()
    {
        CStringUtf8 text;
        host->input->plainText(text);
        return str(text);
    }

    std::unique_ptr<PickerHost<B>> host;
    // Not owned through this pointer: the host destroys the panel, or the panel deletes itself
    // after closing.
    Poker::gui::IPokerPanel* placed = nullptr;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
// Each typed test below runs once per back end. The fixture is a dependent base there, hence the
// `this->` before its members.
TYPED_TEST_SUITE(EmoticonsPanelTest, Backends);

// Four emoticons of which one has no "pos": three buttons, numbered in document order, each
// showing its own row of the picture.
TYPED_TEST(EmoticonsPanelTest, FourChildrenOneWithoutPosGiveThreeButtonsWithTheirPictures)
{
    IEmoticonsPanel* picker = this->open(true, false);
    ASSERT_NE(picker, nullptr);
    const std::map<std::int32_t, CStringUtf8> expected{{0, ":)"}, {1, ":("}, {2, ":D"}};
    EXPECT_EQ(picker->codes(), expected);
    ASSERT_EQ(picker->emoticonButtons().size(), 3u);
    // Picture row expected on each button. Row 1 belongs to the emoticon without a position, so
    // button 1 shows row 2.
    const int rows[] = {0, 2, 3};
    const QImage shown = this->host->grabbed();
    keepPicture(shown, std::string("emoticons_panel_") + (this->host->kind() == 0 ? "widgets" : "quick"));
    for (std::size_t i = 0; i < 3; ++i)
    {
        Poker::scl::IWindow* window = picker->emoticonButtons()[i]->buttonWindow();
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->controlId(), 1000 + static_cast<int>(i));
        EXPECT_TRUE(window->isEnabled());
        // The picker stands at (10, 10); its buttons at x 4, 24, 44, y 6, 16 x 16.
        const Poker::scl::CPosition rect = window->windowRect();
        EXPECT_EQ(rect.left(), 4 + 20 * static_cast<int>(i));
        EXPECT_EQ(rect.top(), 6);
        // Probes the middle of each 16 x 16 button. For button 1 that is x 10 + 24 + 8 = 42 and y
        // 10 + 6 + 8 = 24, where row 2's #2030C8 is expected.
        EXPECT_EQ(colourAt(shown, 10 + rect.left() + 8, 10 + rect.top() + 8), kRowColours[rows[i]]) << i;
    }
    ASSERT_NE(picker->closeButton(), nullptr);
    EXPECT_EQ(picker->closeButton()->buttonWindow()->controlId(), IEmoticonsPanel::kCloseButtonId);
    EXPECT_EQ(colourAt(shown, 10 + 88, 10 + 14), "#E0E0E0");
}

TYPED_TEST(EmoticonsPanelTest, AClickPutsTheCodeAtTheCursorAndFocusesTheInput)
{
    Poker::scl::IRichEdit& input = *this->host->input;
    input.richEditWindow()->setText("hello world");
    // Position 5 lies between "hello" and the space, so an insert at either end of the text would
    // show.
    input.setCursorPosition(5);
    // Opened without a holder, so the picker stays after the first click and the same buttons can
    // be used again.
    IEmoticonsPanel* picker = this->open(false, false);
    ASSERT_NE(picker, nullptr);
    picker->emoticonButtons()[2]->click();
    settle();
    EXPECT_EQ(this->inputText(), "hello:D world");
    EXPECT_TRUE(spinUntil([&] { return input.richEditWindow()->hasFocus(); }, 1000));
    // The next one goes where the cursor now stands, after the first.
    picker->emoticonButtons()[0]->click();
    settle();
    EXPECT_EQ(this->inputText(), "hello:D:) world");
    // The close button inserts nothing.
    picker->closeButton()->click();
    settle();
    EXPECT_EQ(this->inputText(), "hello:D:) world");
}

// How a picker leaves after a click: with a holder, by postClose inside the special chat features
// picker or by hiding when opened from a chat input; without a holder it stays.
TYPED_TEST(EmoticonsPanelTest, TheCloseModesAfterAClickAndAPressOnTheArea)
{
    const struct
    {
        bool holder;
        bool postClose;
        bool press;
        bool staysOpen;
        // The close result expected, 1 for a chosen emoticon and 0 for a press on the area; not
        // read when the picker stays open.
        std::int32_t result;
    } cases[] = {
        {true, true, false, false, 1},  {true, false, false, false, 1}, {false, true, false, true, 0},
        {false, false, false, true, 0}, {true, true, true, false, 0},   {true, false, true, false, 0},
        {false, false, true, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.holder ? "holder" : "no holder") + (c.postClose ? " postClose" : " hide") +
                     (c.press ? " press" : " click"));
        this->host->closes.clear();
        IEmoticonsPanel* picker = this->open(c.holder, c.postClose);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->closesThroughPostClose(), c.postClose);
        // At y 2 the point is above the emoticon buttons, whose tops are at y 6, so the press
        // falls on the picker's own area.
        if (c.press)
            dynamic_cast<Poker::scl::IForm&>(picker->pickerDialog()).onMouseDown(Poker::scl::CPoint(90, 2), true, false);
        else
            picker->emoticonButtons()[0]->click();
        if (c.staysOpen)
        {
            // Runs the event loop long enough for a deferred close or a hide to show itself before
            // the checks.
            settle(300);
            EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(this->placed));
            EXPECT_FALSE(this->placed->hiding);
            EXPECT_TRUE(this->placed->panelWindow()->isValid());
            this->host->destroyPanel(this->placed);
            continue;
        }
        if (!c.postClose)
        {
            // Checked before the test runs the event loop again, so hiding must have begun by the
            // time the click or press returned.
            EXPECT_TRUE(this->placed->hiding);
        }
        // Hidden or closed, it closes with its result and deletes itself.
        ASSERT_TRUE(spinUntil([&] { return !this->host->closes.empty(); }, 3000));
        // Comparing the whole list also catches a second close report.
        EXPECT_EQ(this->host->closes, std::vector<std::int32_t>{c.result});
        EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(this->placed); }, 3000));
        // The panel has deleted itself; clearing the pointer keeps TearDown from destroying it
        // again.
        this->placed = nullptr;
    }
}

// A row past the picture's rows and a row that is no number are skin errors: those emoticons
// are left out and take no number.
TYPED_TEST(EmoticonsPanelTest, AnEmoticonWithABadRowIsLeftOut)
{
    zad::test::TestSkinCopy copy;
    // The picture has rows 0 to 3, so 4 is the first index past its end.
    zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", "/tablechatpanel/emoticons/grin", "imgIndex", "4");
    zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", "/tablechatpanel/emoticons/smile", "imgIndex", "x");
    // The table's own skin manager comes before the default one.
    this->tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
    IEmoticonsPanel* picker = this->open(true, false);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(&picker->pickerDialog().getResLoader(), &this->tableSkins().getResLoader());
    // ":(" was number 1 in the full set; with ":)" and ":D" left out it becomes number 0, with
    // control id 1000.
    const std::map<std::int32_t, CStringUtf8> expected{{0, ":("}};
    EXPECT_EQ(picker->codes(), expected);
    ASSERT_EQ(picker->emoticonButtons().size(), 1u);
    EXPECT_EQ(picker->emoticonButtons()[0]->buttonWindow()->controlId(), 1000);
}

// A missing set is no reason to refuse the picker: it still opens, with a working close button
// window and no codes.
TYPED_TEST(EmoticonsPanelTest, ASkinWithoutTheSetGivesOnlyTheCloseButton)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml", "/tablechatpanel/emoticons");
    this->tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
    IEmoticonsPanel* picker = this->open(true, false);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->codes().empty());
    EXPECT_TRUE(picker->emoticonButtons().empty());
    EXPECT_TRUE(picker->closeButton()->buttonWindow()->isValid());
}

// A Chinese-poker table reads the Chinese table skin, when those skins are loaded apart.
TYPED_TEST(EmoticonsPanelTest, AChinesePokerTableTakesTheChineseTableSkin)
{
    Poker::gui::CTableSkinsManager& chinese = Poker::gui::CClientTableSkinsManager::chineseInstance().getOrCreate(nullptr);
    chinese.loadSkin(skinFolder(zad::test::testSkinContentPath(), "table/green"));
    // The switch is static and outlives the test. The destructor puts the old value back even when
    // an ASSERT leaves the test early.
    struct Restore
    {
        bool saved = Poker::cc::CAppManager::chinesePokerEnabled();
        ~Restore() { Poker::cc::CAppManager::setChinesePokerEnabled(saved); }
    } restore;
    const struct
    {
        bool enabled;
        std::int32_t gameType;
        bool fromChinese;
    } cases[] = {{true, 'F', true}, {true, 'U', true}, {true, 'H', false}, {false, 'F', false}};
    // Both conditions must hold for the Chinese skin: 'F' takes it with the switch on but not with
    // it off, and 'H' keeps the default skin even with it on.
    for (const auto& c : cases)
    {
        Poker::cc::CAppManager::setChinesePokerEnabled(c.enabled);
        // Declared before the picker, which receives it as a raw pointer, so that the picker is
        // destroyed first.
        auto table = tableHelper(this->model.get(), 0, c.gameType);
        std::unique_ptr<IEmoticonsPanel> picker(IEmoticonsPanel::createInstance(
            this->host->kind(), this->model.get(), nullptr, nullptr, table.get(), kPrefix, nullptr, false));
        ASSERT_NE(picker, nullptr);
        const Poker::gui::CResLoader* expected = c.fromChinese ? &chinese.getResLoader() : &this->skins().getResLoader();
        // Compares the loaders by address, so the picker must use that very manager's loader; the
        // letter names the failing game type.
        EXPECT_EQ(&picker->pickerDialog().getResLoader(), expected) << static_cast<char>(c.gameType);
    }
}

// Kind 0 is the widget back end; -1 and 2 try values on either side of it. The creator must return
// null, not fall back to a known back end.
TEST(EmoticonsPanelKinds, AnUnknownKindGivesNoPicker)
{
    // A plain TEST has no fixture to create the application, so it is done here.
    ensureApplication();
    EXPECT_EQ(IEmoticonsPanel::createInstance(2, nullptr, nullptr, nullptr, nullptr, kPrefix, nullptr, false), nullptr);
    EXPECT_EQ(IEmoticonsPanel::createInstance(-1, nullptr, nullptr, nullptr, nullptr, kPrefix, nullptr, false), nullptr);
}

}  // namespace

}  // namespace zad_emoticons_panel_test
