// The table chat panel over a window on both back ends, with a table owner standing in for the
// table window: the node names, the rows of the table's Chat messages (page not loaded: the
// skin's panel has no chat page), the rebuild after 1500 rows, the reply to a sent text, the
// dealer box, typing, the unsent text and close requests against a recording holder.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_options_holder.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/window.h"
#include "table/panels/chat/table_chat_panel.h"
#include "tests/support/game_room.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"
#include "tests/table/panels/chat/table_chat_test_owner.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_chat_panel_test
{

namespace
{

using namespace pickertest;
using namespace chatpaneltest;
using Poker::forms::ITableChatPanel;
using zad::test::GameRoom;

// ---- Node names ----

struct NodeCase
{
    const char* base;
    std::int32_t orientation;
    bool phone;
    bool chinese;
    bool rummy;
    const char* node;
};

class TableChatNodeTest : public PickerTest
{
};

// The suffixes in their order; "_vertical" only in portrait and only where the skin has it with
// the same suffixes.
TEST_F(TableChatNodeTest, NodesTakeTheSuffixesAndVerticalOnlyWhereTheSkinHasIt)
{
    const NodeCase cases[] = {
        {"/tablechatpanel", 2, false, false, false, "/tablechatpanel"},
        {"/tablechatpanel", 1, false, false, false, "/tablechatpanel"},
        {"/tablechatpanel", 1, true, false, false, "/tablechatpanel_vertical_xphone"},
        {"/tablechatpanel", 2, true, false, false, "/tablechatpanel_xphone"},
        {"/tablechatpanel", 0, true, false, false, "/tablechatpanel_xphone"},
        {"/tablechatpanel", 2, false, true, false, "/tablechatpanel_chinese"},
        {"/tablechatpanel", 1, false, false, true, "/tablechatpanel_vertical_rummy"},
        {"/tablechatpanel", 1, true, true, true, "/tablechatpanel_chinese_rummy_xphone"},
        {"/tablesystemchatpanel", 1, false, true, false, "/tablesystemchatpanel_chinese"},
        {"/tablechatselectorpanel", 1, false, true, false, "/tablechatselectorpanel_vertical_chinese"},
        {"/tablechatselectorpanel", 2, false, true, false, "/tablechatselectorpanel_chinese"},
        {"/tablechatselectorpanel", 1, true, false, false, "/tablechatselectorpanel_xphone"},
    };
    Poker::gui::CResLoader& loader = skins().getResLoader();
    for (const NodeCase& c : cases)
    {
        EXPECT_EQ(str(Poker::forms::composeChatNodeName(c.base, c.orientation, loader, c.phone, c.chinese,
                                                        c.rummy)),
                  c.node)
            << c.base << " " << c.orientation << c.phone << c.chinese << c.rummy;
    }
}

// The Chinese flag wants a poker helper laid out from a Chinese node and the skin's node for the
// orientation; the system chat asks about "/tablechatpanel" too.
TEST_F(TableChatNodeTest, TheChineseVariantNeedsTheHelpersFlagAndTheNodeOfTheOrientation)
{
    Poker::gui::CResLoader& loader = skins().getResLoader();
    helper->setHasChineseSkin(true);
    EXPECT_TRUE(Poker::forms::chatNodeVariants(helper.get(), 2, loader, "/tablechatpanel").chinese);
    EXPECT_FALSE(Poker::forms::chatNodeVariants(helper.get(), 1, loader, "/tablechatpanel").chinese);
    EXPECT_FALSE(Poker::forms::chatNodeVariants(helper.get(), 0, loader, "/tablechatpanel").chinese);
    EXPECT_FALSE(Poker::forms::chatNodeVariants(helper.get(), 2, loader, "/tablechatpanel").rummy);
    EXPECT_FALSE(Poker::forms::chatNodeVariants(nullptr, 2, loader, "/tablechatpanel").chinese);
    helper->setHasChineseSkin(false);
    EXPECT_FALSE(Poker::forms::chatNodeVariants(helper.get(), 2, loader, "/tablechatpanel").chinese);

    helper->setHasChineseSkin(true);
    ChatOwner owner(skins(), helper.get());
    owner.orientation = 2;
    std::unique_ptr<ITableChatPanel> system(
        ITableChatPanel::createInstance(0, model.get(), nullptr, nullptr, owner, CStringUtf8(), nullptr, 1));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(str(system->chatDialog().getSkinNodeName()), "/tablesystemchatpanel_chinese");
    std::unique_ptr<ITableChatPanel> given(
        ITableChatPanel::createInstance(1, model.get(), nullptr, nullptr, owner, "/elsewhere", nullptr, 0));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(str(given->chatDialog().getSkinNodeName()), "/elsewhere");
    EXPECT_FALSE(given->isChineseVariant());
    EXPECT_EQ(
        ITableChatPanel::createInstance(2, model.get(), nullptr, nullptr, owner, CStringUtf8(), nullptr, 0),
        nullptr);
}

// ---- The panel over a window ----

template <typename T>
class TableChatPanelTest : public ChatPanelFixture<T>
{
};

TYPED_TEST_SUITE(TableChatPanelTest, ChatBackends);

// Rows of this table and entry only, in order; a blocked author's rows neither shown nor
// counted; dealer rows always go on. With the page not loaded they wait for the rebuild.
TYPED_TEST(TableChatPanelTest, OnlyThisTablesAndEntrysRowsOfUnblockedAuthorsGoToTheView)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    this->owner->blocks.setPlayerChatBlocked(12, true);
    this->deliver(chatNote(kTable, kEntry,
                           {{11, "Ann", "one"},
                            {12, "Bob", "blocked"},
                            {0, "Dealer", "dealt"},
                            {0, "ADMIN_PRIVATE", "admin"},
                            {13, "Cid", "three"}}));
    this->deliver(chatNote(kTable + 1, kEntry, {{11, "Ann", "other table"}}));
    this->deliver(chatNote(kTable, kEntry + 1, {{11, "Ann", "other entry"}}));
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"one", "dealt", "admin", "three"}));
    EXPECT_EQ(panel->shownCount(), 4u);
    EXPECT_TRUE(panel->isRebuildPending());
}

// A button the panel does not know (another form's, forwarded to it) shows the error box
// "Not implemented yet!" captioned with the button's text, and nothing else happens.
TYPED_TEST(TableChatPanelTest, AnUnknownButtonShowsNotImplementedYetWithItsText)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&panel->chatDialog());
    ASSERT_NE(form, nullptr);
    std::unique_ptr<Poker::scl::IButton> stranger(
        Poker::scl::IButton::createInstance(form->kind(), panel, false, false));
    ASSERT_NE(stranger, nullptr);
    stranger->create(form, Poker::scl::CPosition(0, 0, 40, 20), CStringUtf8("Mystery"),
                     Poker::scl::CFontDescription(), 0, 4242, nullptr, nullptr);
    ASSERT_TRUE(dynamic_cast<Poker::scl::IWindow*>(stranger.get())->isValid());
    panel->onClick(stranger.get());
    ASSERT_EQ(panel->boxes.size(), 1u);
    EXPECT_NE(panel->boxes[0].find("Not implemented yet! | Mystery"), std::string::npos) << panel->boxes[0];
    EXPECT_FALSE(form->isHidden());
    panel->onClick(nullptr);
    EXPECT_EQ(panel->boxes.size(), 1u);
}

struct ThresholdCase
{
    std::int32_t tableState;
    std::uint32_t rows;
    bool rebuiltAtOnce;
    bool deferred;
};

// 1500 added rows rebuild at once between hands (states 0 and 3) and wait for the table's next
// notification 28 or 31 during one; 1499 do nothing; the count starts again at the rebuild.
TYPED_TEST(TableChatPanelTest, TheViewIsRebuiltAfter1500RowsAtOnceOrAtTheTablesNextAction)
{
    const ThresholdCase cases[] = {
        {3, 1500, true, false}, {0, 1500, true, false},  {1, 1500, false, true},
        {2, 1500, false, true}, {1, 1499, false, false}, {3, 1499, false, false},
    };
    for (const ThresholdCase& c : cases)
    {
        auto* panel = this->openPanel();
        ASSERT_NE(panel, nullptr);
        this->setTableState(c.tableState);
        std::vector<RowSpec> rows;
        for (std::uint32_t i = 0; i < c.rows; ++i) rows.push_back({100 + i % 7, "P", "r"});
        this->deliver(chatNote(kTable, kEntry, rows));
        const std::uint32_t stored = static_cast<std::uint32_t>(this->owner->history.size());
        EXPECT_EQ(panel->shownCount(), c.rebuiltAtOnce ? stored : c.rows) << c.tableState << " " << c.rows;
        EXPECT_EQ(panel->isRebuildDeferred(), c.deferred) << c.tableState << " " << c.rows;
        if (c.deferred)
        {
            // Another table's action, then a kind of action that does not count, then this
            // table's.
            this->deliver(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTGameAction8, kTable + 1));
            this->deliver(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTGameAction6, kTable));
            EXPECT_TRUE(panel->isRebuildDeferred());
            EXPECT_EQ(panel->shownCount(), c.rows);
            this->deliver(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTGameAction5, kTable));
            EXPECT_FALSE(panel->isRebuildDeferred());
            EXPECT_EQ(panel->shownCount(), stored);
        }
        this->closePanel();
    }
}

// Blocked rows do not count toward the 1500.
TYPED_TEST(TableChatPanelTest, BlockedRowsDoNotCountTowardTheRebuild)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    this->setTableState(3);
    this->owner->blocks.setPlayerChatBlocked(66, true);
    std::vector<RowSpec> rows(1499, RowSpec{11, "Ann", "r"});
    rows.push_back({66, "Blocked", "b"});
    this->deliver(chatNote(kTable, kEntry, rows));
    EXPECT_EQ(panel->shownCount(), 1499u);
}

// The reply to this panel's Chat request: Result 0 clears the input, another code keeps it; a
// reply to another requester or for another table changes nothing.
TYPED_TEST(TableChatPanelTest, AResultZeroClearsTheInputAnotherCodeKeepsIt)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    void* self = static_cast<Poker::cc::IQueuedNotificationSink*>(&panel->chatDialog());
    struct ReplyCase
    {
        void* requester;
        std::uint32_t table;
        const char* code;
        bool cleared;
    } cases[] = {
        {self, kTable, "2", false},     {nullptr, kTable, "0", false}, {this, kTable, "0", false},
        {self, kTable + 1, "0", false}, {self, kTable, "0", true},
    };
    for (const ReplyCase& c : cases)
    {
        panel->input()->setHtml("hello");
        this->deliver(replyNote(c.requester, c.table, c.code));
        CStringUtf8 text;
        panel->input()->plainText(text);
        EXPECT_EQ(str(text), c.cleared ? "" : "hello") << c.code << " " << c.table;
    }
}

// The box shows "dealer rows on"; a click writes the negated state into the options; the
// window's answer sets the box without an event.
TYPED_TEST(TableChatPanelTest, TheDealerBoxWritesTheNegatedOptionAndTheWindowsAnswerIsSilent)
{
    this->owner->options.setDisableDealerChatMessages(true);
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(dynamic_cast<Poker::scl::IWindow*>(panel->dealerChatBox())->isValid());
    EXPECT_FALSE(panel->dealerChatBox()->isChecked());
    panel->dealerChatBox()->click();
    EXPECT_TRUE(panel->dealerChatBox()->isChecked());
    EXPECT_FALSE(this->owner->options.getDisableDealerChatMessages());
    panel->dealerChatBox()->click();
    EXPECT_TRUE(this->owner->options.getDisableDealerChatMessages());

    this->owner->options.setDisableDealerChatMessages(false);
    panel->setDealerChatDisabled(false);
    EXPECT_TRUE(panel->dealerChatBox()->isChecked());
    // No change event: the options stay as the window set them.
    panel->setDealerChatDisabled(true);
    EXPECT_FALSE(panel->dealerChatBox()->isChecked());
    EXPECT_FALSE(this->owner->options.getDisableDealerChatMessages());
}

// The input's limit is the configuration's MaxChatStringLength (127 by default).
TYPED_TEST(TableChatPanelTest, TheInputHoldsMaxChatStringLengthCharacters)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->input()->maxLength, 127);
}

// A letter typed while the input has no focus goes to its end and the input takes the focus;
// not with Shift, Ctrl, Alt or Meta held, not a digit.
TYPED_TEST(TableChatPanelTest, ALetterTypedElsewhereGoesToTheEndOfTheInput)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    struct KeyCase
    {
        std::int32_t key;
        std::int32_t modifiers;
        const char* text;
        bool taken;
    } cases[] = {
        {'A', 0, "a", true},           {'A', 0x02000000, "A", false}, {'A', 0x04000000, "a", false},
        {'A', 0x08000000, "a", false}, {'A', 0x10000000, "a", false}, {'1', 0, "1", false},
        {0x00C9, 0, "\xC3\xA9", true},
    };
    for (const KeyCase& c : cases)
    {
        auto* input = dynamic_cast<Poker::scl::IWindow*>(panel->input());
        input->setEnabled(true);
        panel->input()->setHtml("hi");
        panel->input()->setCursorPosition(0);
        // The focus elsewhere: in the window's own input.
        this->host->input->richEditWindow()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(panel->inputHasFocus());
        auto* form = dynamic_cast<Poker::scl::IForm*>(&panel->chatDialog());
        const bool taken = form->onKeyPressed(c.key, c.modifiers, c.text);
        CStringUtf8 text;
        panel->input()->plainText(text);
        EXPECT_EQ(taken, c.taken) << c.text << " " << c.modifiers;
        EXPECT_EQ(str(text), c.taken ? std::string("hi") + c.text : "hi") << c.text << " " << c.modifiers;
        EXPECT_EQ(panel->inputHasFocus(), c.taken) << c.text << " " << c.modifiers;
    }
}

// Unsent text is kept at closing and comes back at the next opening.
TYPED_TEST(TableChatPanelTest, UnsentTextComesBackAtTheNextOpening)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    dynamic_cast<Poker::scl::IWindow*>(panel->input())->setEnabled(true);
    panel->input()->setHtml("half a thought");
    this->closePanel();
    EXPECT_FALSE(this->owner->unsent.empty());
    panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    CStringUtf8 text;
    panel->input()->plainText(text);
    EXPECT_EQ(str(text), "half a thought");
}

// A close with any code but -1 hides the panel and tells the holder (unregister, register
// again); the panel lives on. Only -1 destroys it.
TYPED_TEST(TableChatPanelTest, ACloseRequestHidesAndTellsTheHolderOnlyMinusOneDestroys)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(&panel->chatDialog());
    this->host->events.clear();
    form->close(2);
    settle();
    ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(this->placed));
    EXPECT_FALSE(this->placed->panelWindow()->isVisible());
    EXPECT_EQ(this->host->events,
              (std::vector<std::string>{"unregister tablechatpanel 2", "register tablechatpanel"}));
    this->host->events.clear();
    form->close(1);
    settle();
    ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(this->placed));
    EXPECT_EQ(this->host->events,
              (std::vector<std::string>{"unregister tablechatpanel 1", "register tablechatpanel"}));
    Poker::gui::IPokerPanel* kept = this->placed;
    this->closePanel();
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(kept));
}

}  // namespace

namespace
{

// A press on the panel outside its input, send button, view and close button hides it; a press
// on the input does not.
TYPED_TEST(TableChatPanelTest, APressElsewhereOnThePanelHidesIt)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(&panel->chatDialog());
    // The input lies at (10, 208, 150, 22).
    form->onMouseDown(Poker::scl::CPoint(20, 215), true, false);
    EXPECT_FALSE(this->placed->hiding);
    form->onMouseDown(Poker::scl::CPoint(200, 190), true, false);
    EXPECT_TRUE(this->placed->hiding);
}

// The emoticons button opens its picker and is off while it is open; a second click hides the
// picker; once it has closed the panel forgets it.
TYPED_TEST(TableChatPanelTest, TheEmoticonsButtonOpensItsPickerOnceAndASecondClickHidesIt)
{
    auto* panel = this->openPanel();
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow* button = panel->emoticonsButton()->buttonWindow();
    button->setEnabled(true);
    panel->onClick(panel->emoticonsButton());
    ASSERT_NE(panel->emoticonsPicker(), nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(str(panel->emoticonsPicker()->panelDialog()->getSkinNodeName()),
              "/tablechatpanel/emoticons_panel");
    panel->onClick(panel->emoticonsButton());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(spinUntil([&] { return panel->emoticonsPicker() == nullptr; }, 3000));
}

}  // namespace

}  // namespace zad_table_chat_panel_test
