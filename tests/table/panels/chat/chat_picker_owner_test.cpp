/*
 * Opens the emoticons picker and the special chat features picker over a host window, on both
 * dialog back ends, and follows one choice through each. Clicking an emoticon has to put its text
 * into the host's input, hide the picker and leave a single close result of 1 with the host. The
 * fixture builds the host on the model and helper of its base fixture, and each test leaves its
 * open picker in the fixture so that the clean-up can reach it.
 */
#include "table/panels/chat/chat_picker_owner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/special_chat_features_panel.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_picker_owner_test
{

namespace
{

using namespace pickertest;

template <typename B>
class ChatPickerOwnerTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        host = std::make_unique<PickerHost<B>>(model.get(), skins());
        host->gameData = helper.get();
        // A fatal failure here skips the test body but not TearDown, which then finds no picker
        // placed.
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        // The pointer owns nothing and may outlast its panel, so the panel is asked for by isAlive
        // before it is destroyed.
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        // The host was given raw pointers to the base fixture's model and helper, so it goes
        // before the base is torn down.
        host.reset();
        PickerTest::TearDown();
    }
    std::string inputText()
    {
        CStringUtf8 text;
        host->input->plainText(text);
        return str(text);
    }

    std::unique_ptr<PickerHost<B>> host;
    Poker::gui::IPokerPanel* placed = nullptr;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(ChatPickerOwnerTest, Backends);

// The window's own emoticons picker: a choice goes into the window's input, the picker hides and
// closes with 1 to the window.
TYPED_TEST(ChatPickerOwnerTest, TheEmoticonsPickerServesTheWindowsInputAndHides)
{
    this->placed = Poker::forms::openEmoticonsPicker(*this->host);
    ASSERT_NE(this->placed, nullptr);
    auto* picker = dynamic_cast<Poker::forms::IEmoticonsPanel*>(this->placed->panelDialog());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->closesThroughPostClose());
    ASSERT_EQ(picker->emoticonButtons().size(), 3u);
    settle(400);
    picker->emoticonButtons()[0]->click();
    EXPECT_EQ(this->inputText(), ":)");
    EXPECT_TRUE(this->placed->hiding);
    // Hiding shows at once, but the close result arrives later, so it is waited for.
    ASSERT_TRUE(spinUntil([&] { return !this->host->closes.empty(); }, 3000));
    EXPECT_EQ(this->host->closes, std::vector<std::int32_t>{1});
}

// The window's special chat features picker: without a parent panel a choice hides it with 1.
TYPED_TEST(ChatPickerOwnerTest, TheSpecialFeaturesPickerHidesAfterAChoice)
{
    this->placed = Poker::forms::openSpecialChatFeaturesPicker(*this->host, nullptr);
    ASSERT_NE(this->placed, nullptr);
    auto* picker = dynamic_cast<Poker::forms::ISpecialChatFeaturesPanel*>(this->placed->panelDialog());
    ASSERT_NE(picker, nullptr);
    settle(400);
    ASSERT_NE(picker->emoticonsPanel(), nullptr);
    picker->emoticonsPanel()->emoticonButtons()[2]->click();
    EXPECT_EQ(this->inputText(), ":D");
    ASSERT_TRUE(spinUntil([&] { return !this->host->closes.empty(); }, 3000));
    EXPECT_EQ(this->host->closes, std::vector<std::int32_t>{1});
}

}  // namespace

}  // namespace zad_chat_picker_owner_test
