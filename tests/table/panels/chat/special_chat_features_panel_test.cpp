/*
 * Runs the picker that holds the smiles, emoji and phrases tabs, on both back ends. The fixture
 * opens it in a host window, optionally with a recording parent panel, and the tests drive its
 * tabs and sub-panels. They check which sub-panel exists, which tab is selected and, where the
 * picker closes, which codes reach the host and the parent. Closing runs through the event loop,
 * so those tests poll for the outcome instead of reading it straight after the call. Layout tests
 * edit a skin copy and open the picker with the reloaded loader.
 */
#include "table/panels/chat/special_chat_features_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "scl/window.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/fast_messages_panel.h"
#include "table/panels/chat/seat_emoji_panel.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_special_chat_features_panel_test
{

namespace
{

using namespace pickertest;
using Poker::forms::ISpecialChatFeaturesPanel;

// Parent node of the tab buttons; moved() appends the button's name and "/pos".
constexpr const char* kTabs = "/tablechatpanel/special-chat-features-panel";

// The panel that opened the picker (the chat selector for a chat panel): it only records what it
// is asked to hide with.
class ParentPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    ParentPanel() : CWidgetPokerPanel(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/chat_selector"; }
    CStringUtf8 getDialogId() const override { return "chat selector"; }
    // Does not call the base class, so the panel is not really hidden. Each call is kept in order,
    // which makes a second, unwanted hide show up in the comparison.
    void hidePanel(std::int32_t result) override { hides.push_back(result); }
    std::vector<std::int32_t> hides;
};

// Typed over the two dialog classes; a fresh fixture, and with it a fresh skin copy, is made for
// each test, so layout edits do not reach the next one.
template <typename B>
class SpecialChatFeaturesTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // The phrases start out empty; a test that wants some sets them before it opens that tab.
        model->setFastMessages({});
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

    // The parent is passed on as a raw pointer and may be null. A null loader means the unedited
    // skin. The result is null if no picker was made, so callers assert on it.
    ISpecialChatFeaturesPanel* open(Poker::gui::IPokerPanel* parent = nullptr, Poker::gui::CResLoader* loader = nullptr)
    {
        Poker::gui::CResLoader* own = loader != nullptr ? loader : &skins().getResLoader();
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                ISpecialChatFeaturesPanel* made = ISpecialChatFeaturesPanel::createInstance(
                    host->kind(), model.get(), nullptr, host.get(), own, helper.get(), kPrefix, host->input.get(), parent);
                // An unknown back-end kind makes createInstance() return null, so the panel is
                // only asked of a picker that exists.
                return made != nullptr ? &made->pickerPanel() : nullptr;
            },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->panelWindow()->showWindow(true);
        settle();
        return dynamic_cast<ISpecialChatFeaturesPanel*>(placed->panelDialog());
    }
    // Each edit is a button name with an attribute and its value: {"btn-smiles", {"y", "52"}} sets
    // y to 52 in that button's "pos" node. The skin is reloaded once, after the last edit. Edits
    // from earlier calls in the same test remain in the copy.
    Poker::gui::CResLoader* moved(const std::vector<std::pair<std::string, std::pair<const char*, const char*>>>& edits)
    {
        for (const auto& edit : edits)
            zad::test::setSkinAttribute(copy, "skins/table/base/res.xml", std::string(kTabs) + "/" + edit.first + "/pos",
                                        edit.second.first, edit.second.second);
        tableSkins().loadSkin(skinFolder(copy.contentPath(), "table/base"));
        return &tableSkins().getResLoader();
    }
    // Which sub-panel is open: "smiles", "emojies", "fast" or "none" (more than one: "several").
    static std::string open(const ISpecialChatFeaturesPanel& picker)
    {
        // Adds up the three comparisons as 0 or 1. A sub-panel left open after a tab change yields
        // "several", so the checks for a single name fail instead of passing on the first match.
        const int count = (picker.emoticonsPanel() != nullptr) + (picker.seatEmojiPanel() != nullptr) +
                          (picker.fastMessagesPanel() != nullptr);
        if (count > 1)
            return "several";
        if (picker.emoticonsPanel() != nullptr)
            return "smiles";
        if (picker.seatEmojiPanel() != nullptr)
            return "emojies";
        return picker.fastMessagesPanel() != nullptr ? "fast" : "none";
    }
    // Part of the picture names, so that the two back ends do not write over each other's
    // pictures.
    std::string backEnd() const { return host->kind() == 0 ? "widgets" : "quick"; }

    std::unique_ptr<PickerHost<B>> host;
    // Set to null by tests in which the picker closes by itself. After destroyPanel() it may keep
    // its old value, which the isAlive() check in TearDown() copes with.
    Poker::gui::IPokerPanel* placed = nullptr;
    zad::test::TestSkinCopy copy;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(SpecialChatFeaturesTest, Backends);

// The three tabs with their texts; the left-most opens; each tab shows its own sub-panel, one at
// a time; the smiles inside the picker leave through postClose.
TYPED_TEST(SpecialChatFeaturesTest, TheLeftmostTabOpensAndEachTabShowsItsSubPanel)
{
    ISpecialChatFeaturesPanel* picker = this->open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(str(picker->smilesTab()->buttonWindow()->text()), "Smiles");
    EXPECT_EQ(str(picker->emojiesTab()->buttonWindow()->text()), "Emoji");
    EXPECT_EQ(str(picker->fastMessagesTab()->buttonWindow()->text()), "Phrases");
    EXPECT_EQ(picker->tabs().selectedId(), ISpecialChatFeaturesPanel::kSmilesTabId);
    ASSERT_EQ(this->open(*picker), "smiles");
    EXPECT_TRUE(picker->emoticonsPanel()->closesThroughPostClose());
    EXPECT_EQ(picker->emoticonsPanel()->emoticonButtons().size(), 3u);
    QImage shown = this->host->grabbed();
    keepPicture(shown, "special_chat_features_smiles_" + this->backEnd());
    // The picker at (10, 60), its smiles sub-panel at (0, 28) in it, the first emoticon at (8, 40).
    EXPECT_EQ(colourAt(shown, 10 + 8 + 8, 60 + 28 + 40 + 8), "#C81010");

    picker->onClick(picker->emojiesTab());
    EXPECT_EQ(picker->tabs().selectedId(), ISpecialChatFeaturesPanel::kEmojiesTabId);
    ASSERT_EQ(this->open(*picker), "emojies");
    settle();
    shown = this->host->grabbed();
    keepPicture(shown, "special_chat_features_emojies_" + this->backEnd());
    // The point (50, 108) is the middle of the first emoji cell, 80 x 40 in size, at the
    // sub-panel's top left.
    EXPECT_EQ(colourAt(shown, 10 + 40, 60 + 28 + 20), "#D02060");

    Poker::CFastMessageInfo gg;
    gg.m_id = 1;
    gg.m_message_name = "gg";
    gg.m_translated_name = "Good game";
    // This phrase has no translated name, unlike the first.
    Poker::CFastMessageInfo hi;
    hi.m_id = 2;
    hi.m_message_name = "hi";
    // Has to come before the tab opens, as the model held no phrases until now.
    this->model->setFastMessages({gg, hi});
    picker->onClick(picker->fastMessagesTab());
    EXPECT_EQ(this->open(*picker), "fast");
    // The bubble pictures may not be ready when the sub-panel opens; a grab taken before they are
    // valid could miss the bubbles, hence the fatal check.
    ASSERT_TRUE(spinUntil([&] { return picker->fastMessagesPanel()->pairPictures().isValid(); }, 1000));
    settle();
    shown = this->host->grabbed();
    keepPicture(shown, "special_chat_features_fast_" + this->backEnd());
    // The first bubble at (20, 5) in the sub-panel.
    EXPECT_EQ(colourAt(shown, 10 + 20 + 2, 60 + 28 + 5 + 2), "#E8E8F0");
}

TYPED_TEST(SpecialChatFeaturesTest, AClickOnTheSelectedTabKeepsItsSubPanel)
{
    ISpecialChatFeaturesPanel* picker = this->open();
    ASSERT_NE(picker, nullptr);
    // Kept to compare addresses later: the same pointer shows that the sub-panel was not closed
    // and built anew.
    Poker::forms::IEmoticonsPanel* first = picker->emoticonsPanel();
    ASSERT_NE(first, nullptr);
    picker->onClick(picker->smilesTab());
    // Repeats the choice through the button itself, after the direct call of the handler.
    picker->smilesTab()->click();
    settle();
    EXPECT_EQ(picker->emoticonsPanel(), first);
    picker->onClick(picker->fastMessagesTab());
    EXPECT_EQ(this->open(*picker), "fast");
    // Checked without waiting: the old sub-panel is already forgotten when onClick() returns.
    EXPECT_EQ(picker->emoticonsPanel(), nullptr);
    picker->onClick(picker->smilesTab());
    EXPECT_EQ(this->open(*picker), "smiles");
}

// Tabs ordered by their left edge, then by their top edge.
TYPED_TEST(SpecialChatFeaturesTest, TheFirstTabIsTheLeftmostThenTheTopmost)
{
    using Edits = std::vector<std::pair<std::string, std::pair<const char*, const char*>>>;
    // The cases build on each other, because they share one skin copy. In the third, the emoji tab
    // still has y 76 from the second, yet it opens first: its x of 2 beats the 4 of the phrases
    // tab at y 40, so the top edge only decides between equal left edges.
    const struct
    {
        Edits edits;
        std::int32_t first;
    } cases[] = {
        {{{"btn-fast-messages", {"x", "0"}}}, ISpecialChatFeaturesPanel::kFastMessagesTabId},
        // One above the other: the top-most.
        {{{"btn-smiles", {"y", "52"}},
          {"btn-emojies", {"x", "4"}},
          {"btn-emojies", {"y", "76"}},
          {"btn-fast-messages", {"x", "4"}},
          {"btn-fast-messages", {"y", "28"}}},
         ISpecialChatFeaturesPanel::kFastMessagesTabId},
        {{{"btn-fast-messages", {"x", "4"}}, {"btn-fast-messages", {"y", "40"}}, {"btn-emojies", {"x", "2"}}},
         ISpecialChatFeaturesPanel::kEmojiesTabId},
    };
    for (const auto& c : cases)
    {
        Poker::gui::CResLoader* loader = this->moved(c.edits);
        ISpecialChatFeaturesPanel* picker = this->open(nullptr, loader);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->tabs().selectedId(), c.first);
        // The picker goes before the next case reloads the skin it was opened with.
        this->host->destroyPanel(this->placed);
    }
}

TYPED_TEST(SpecialChatFeaturesTest, AMissingTabNeverJoinsAndTheNextOneOpens)
{
    zad::test::dropSkinNode(this->copy, "skins/table/base/res.xml", std::string(kTabs) + "/btn-smiles");
    this->tableSkins().loadSkin(skinFolder(this->copy.contentPath(), "table/base"));
    ISpecialChatFeaturesPanel* picker = this->open(nullptr, &this->tableSkins().getResLoader());
    ASSERT_NE(picker, nullptr);
    // smilesTab() still returns a button object when its skin node is absent; only its window is
    // invalid.
    EXPECT_FALSE(picker->smilesTab()->buttonWindow()->isValid());
    EXPECT_EQ(picker->tabs().selectedId(), ISpecialChatFeaturesPanel::kEmojiesTabId);
    // A click reported for the absent tab is ignored and the selection stays where it was.
    picker->onClick(picker->smilesTab());
    EXPECT_EQ(picker->tabs().selectedId(), ISpecialChatFeaturesPanel::kEmojiesTabId);
}

// The emojies tab follows the client's seat at each caption refresh.
TYPED_TEST(SpecialChatFeaturesTest, TheEmojiesTabIsEnabledOnlyWhileSeated)
{
    // 255 means no seat. The helper is replaced before open(), which hands it to the picker.
    this->helper = tableHelper(this->model.get(), 255);
    ISpecialChatFeaturesPanel* picker = this->open();
    ASSERT_NE(picker, nullptr);
    picker->pickerDialog().updateCaption();
    EXPECT_FALSE(picker->emojiesTab()->buttonWindow()->isEnabled());
    auto seated = std::make_shared<Poker::CClientGameState>(6);
    seated->clientIdx = 4;
    this->helper->setGameState(seated);
    // The new game state alone changes nothing; the tab picks up the seat only at the
    // updateCaption() call that follows.
    EXPECT_FALSE(picker->emojiesTab()->buttonWindow()->isEnabled());
    picker->pickerDialog().updateCaption();
    EXPECT_TRUE(picker->emojiesTab()->buttonWindow()->isEnabled());
}

// A sub-panel that closed: with a parent, 1 hides the picker with 0 and the parent with 1; other
// codes hide the picker with whether they are non-zero, and so does every code without a parent.
TYPED_TEST(SpecialChatFeaturesTest, ASubPanelClosingHidesThePickerAndItsParent)
{
    // Code 1 with a parent is the one row where the picker's result is not simply "code is
    // non-zero": the picker gets 0 and the 1 goes to the parent. Code 2 gives 1 for the picker in
    // both halves and leaves the parent alone.
    const struct
    {
        bool parent;
        std::int32_t code;
        std::int32_t pickerResult;
        std::vector<std::int32_t> parentHides;
    } cases[] = {
        {true, 1, 0, {1}}, {true, 0, 0, {}}, {true, 2, 1, {}},
        {false, 1, 1, {}}, {false, 0, 0, {}}, {false, 2, 1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.parent ? "parent" : "no parent") + " code " + std::to_string(c.code));
        // Declared inside the loop but used by the picker through a raw pointer, so the end of
        // each pass waits for the picker to be gone.
        ParentPanel parent;
        this->host->closes.clear();
        ISpecialChatFeaturesPanel* picker = this->open(c.parent ? &parent : nullptr);
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(picker->emoticonsPanel(), nullptr);
        picker->emoticonsPanel()->pickerDialog().postClose(c.code);
        // postClose() takes effect later. The picker dropping its pointer marks the point from
        // which the hide results can be read.
        ASSERT_TRUE(spinUntil([&] { return picker->emoticonsPanel() == nullptr; }, 1000));
        // At this stage the picker is on its way out: hiding has begun, while the close code
        // reaches the host afterwards.
        EXPECT_TRUE(this->placed->hiding);
        EXPECT_EQ(parent.hides, c.parentHides);
        // The picker closes once hidden, with what it was hidden with.
        ASSERT_TRUE(spinUntil([&] { return !this->host->closes.empty(); }, 3000));
        EXPECT_EQ(this->host->closes, std::vector<std::int32_t>{c.pickerResult});
        EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(this->placed); }, 3000));
        this->placed = nullptr;
    }
}

// Choosing an emoticon inside the picker: the code goes into the input, the picker hides and
// the panel that opened it hides with 1.
TYPED_TEST(SpecialChatFeaturesTest, AChosenEmoticonHidesThePickerAndItsParent)
{
    ParentPanel parent;
    ISpecialChatFeaturesPanel* picker = this->open(&parent);
    ASSERT_NE(picker, nullptr);
    // The second emoticon, whose code is ":(". It is pressed through its button, so the whole path
    // from click to closing is run.
    picker->emoticonsPanel()->emoticonButtons()[1]->click();
    ASSERT_TRUE(spinUntil([&] { return !parent.hides.empty(); }, 1000));
    EXPECT_EQ(parent.hides, std::vector<std::int32_t>{1});
    CStringUtf8 text;
    this->host->input->plainText(text);
    EXPECT_EQ(str(text), ":(");
    // Compares the whole list, so a different code or a second close would let the wait run out
    // and fail. The 0 matches the rule for code 1 with a parent.
    EXPECT_TRUE(spinUntil([&] { return this->host->closes == std::vector<std::int32_t>{0}; }, 3000));
    this->placed = nullptr;
}

TYPED_TEST(SpecialChatFeaturesTest, ClosingThePickerDestroysItsSubPanel)
{
    ISpecialChatFeaturesPanel* picker = this->open();
    ASSERT_NE(picker, nullptr);
    // Taken while the picker still exists, since it cannot be asked afterwards. From then on the
    // pointer is only passed to isAlive(), not dereferenced here.
    Poker::gui::IPokerPanel* sub = &picker->emoticonsPanel()->pickerPanel();
    this->host->destroyPanel(this->placed);
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(sub));
}

// Needs neither host nor fixture: with kind 5 the factory returns null although the model, owner,
// loader and helper arguments are null too.
TEST(SpecialChatFeaturesKinds, AnUnknownKindGivesNoPicker)
{
    ensureApplication();
    EXPECT_EQ(ISpecialChatFeaturesPanel::createInstance(5, nullptr, nullptr, nullptr, nullptr, nullptr, kPrefix,
                                                        nullptr, nullptr),
              nullptr);
}

}  // namespace

}  // namespace zad_special_chat_features_panel_test
