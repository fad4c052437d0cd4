// The forms a table window asks the program for: the server text panel with the text's seconds,
// slide bit, the window's kind, model, holder and table skin; the skinned boxes; and what the
// window does while no forms are installed. On both back ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "datamodel/notification.h"
#include "table/common/table_forms.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_forms_test
{

namespace
{

using namespace commontest;
using Poker::cdm::CNotification;
using Poker::forms::CTableMessageBox;
using Poker::forms::CTableTextMessage;
using Poker::forms::ITableForms;

// Checks what a table window and the free message box functions ask of the installed forms, and
// what they do with none installed. The forms are a single global pointer: each test installs the
// fixture's recorder, triggers a request and compares the recorded arguments. TearDown clears the
// pointer, because the recorder dies with the fixture. Each test runs once for each back end in
// BothEnds.
constexpr std::uint32_t kTable = 131;

// Forms that write down what they were asked and make nothing.
class RecordingForms : public ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const CTableTextMessage& message) override
    {
        // Stores a copy, so the test can read the request after the window's call has returned.
        messages.push_back(message);
        // With null returned the window has no panel to keep, which the tests confirm through its
        // panel list.
        return nullptr;
    }
    bool showMessageBox(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box) override
    {
        // Kept only to compare addresses with the dialog that asked.
        owners.push_back(&owner);
        boxes.push_back(std::string(box.skinNode.c_str()) + " modal");
        return answer;
    }
    void showMessageBoxAsync(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box, BoxDone done) override
    {
        owners.push_back(&owner);
        boxes.push_back(std::string(box.skinNode.c_str()) + " async");
        // A caller that does not want the answer passes an empty callback, and calling that would
        // throw.
        if (done)
            done(answer ? 1 : 0, true);
    }
    std::vector<CTableTextMessage> messages;
    std::vector<Poker::gui::IPokerDialog*> owners;
    std::vector<std::string> boxes;
    bool answer = true;
};

template <typename End>
class TableFormsTest : public CommonWindowTest<End>
{
protected:
    void TearDown() override { ITableForms::install(nullptr); }

    // Builds the server text notification: the integer parameter packs the seconds and the flags,
    // and the tag carries the text.
    std::unique_ptr<CNotification> text(std::int32_t intParam, const char* tag)
    {
        auto n = std::make_unique<CNotification>(73);
        n->setObjectId(kTable);
        n->setIntParam(intParam);
        n->setTag(tag);
        return n;
    }
    RecordingForms forms;
};
TYPED_TEST_SUITE(TableFormsTest, BothEnds, EndNames);

TYPED_TEST(TableFormsTest, AServerTextAsksTheFormsForItsPanelOnTheWindowsSkin)
{
    auto window = this->open(commonTable(kTable));
    ITableForms::install(&this->forms);
    // The low 16 bits are the seconds and bit 0x40000 turns the slide on. For example, 0x60000 |
    // 0xFFFF gives 65535 seconds with the slide, while 0x20000 | 30 gives 30 seconds without it.
    const struct
    {
        std::int32_t intParam;
        std::int32_t seconds;
        bool animated;
    } rows[] = {
        {0x20000 | 30, 30, false},
        {0x40000 | 7, 7, true},
        {0x60000 | 0xFFFF, 0xFFFF, true},
        {0x10000 | 0, 0, false},
    };
    for (const auto& row : rows)
    {
        // Cleared for each row, so the size check below counts this row's request alone.
        this->forms.messages.clear();
        window->showCustomTextMessage(*this->text(row.intParam, "Seat open at <b>table 33</b>"));
        ASSERT_EQ(this->forms.messages.size(), 1u) << row.intParam;
        const CTableTextMessage& asked = this->forms.messages.front();
        EXPECT_EQ(asked.kind, TypeParam::kKind);
        EXPECT_EQ(asked.model, &this->model);
        // The window is itself the dialogs holder; the cast picks that base so that the pointers
        // compare equal.
        EXPECT_EQ(asked.holder, static_cast<Poker::gui::CPokerDialogsHolder*>(window.get()));
        EXPECT_EQ(asked.skinOwner, window->skinOwner());
        EXPECT_STREQ(asked.text.c_str(), "Seat open at <b>table 33</b>");
        EXPECT_EQ(asked.seconds, row.seconds) << row.intParam;
        EXPECT_EQ(asked.animated, row.animated) << row.intParam;
    }
    // No panel was made: the window holds none.
    EXPECT_EQ(window->m_customTextMessagePanel, nullptr);
    EXPECT_TRUE(window->panels().empty());

    // Without forms the text shows nothing.
    ITableForms::install(nullptr);
    this->forms.messages.clear();
    window->showCustomTextMessage(*this->text(30, "Welcome"));
    EXPECT_TRUE(this->forms.messages.empty());
    EXPECT_EQ(window->m_customTextMessagePanel, nullptr);
}

TYPED_TEST(TableFormsTest, BoxesGoToTheFormsAndAnswerCancelWithoutThem)
{
    auto window = this->open(commonTable(kTable));
    Poker::gui::IPokerDialog& owner = *window;
    CTableMessageBox box;
    box.skinNode = "/bounty-msgbox";
    box.settingsKey = "BountyMsgBox";

    std::vector<std::pair<std::int32_t, bool>> answers;
    const auto record = [&answers](std::int32_t result, bool checked) { answers.emplace_back(result, checked); };
    // Nothing is installed yet: the modal box answers false at once, and the asynchronous one
    // still calls back, with 0 and unchecked.
    EXPECT_FALSE(Poker::forms::showTableMessageBox(owner, box));
    Poker::forms::showTableMessageBoxAsync(owner, box, record);
    // An empty callback has to be accepted without forms too; the count of 1 below shows that only
    // the first request answered.
    Poker::forms::showTableMessageBoxAsync(owner, box, {});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(0, false));

    ITableForms::install(&this->forms);
    answers.clear();
    EXPECT_TRUE(Poker::forms::showTableMessageBox(owner, box));
    // The recorder's answer turns into the modal result directly and into 0 for the asynchronous
    // box that follows.
    this->forms.answer = false;
    EXPECT_FALSE(Poker::forms::showTableMessageBox(owner, box));
    Poker::forms::showTableMessageBoxAsync(owner, box, record);
    EXPECT_EQ(this->forms.boxes,
              (std::vector<std::string>{"/bounty-msgbox modal", "/bounty-msgbox modal", "/bounty-msgbox async"}));
    for (Poker::gui::IPokerDialog* asked : this->forms.owners) EXPECT_EQ(asked, &owner);
    ASSERT_EQ(answers.size(), 1u);
    // The 0 is the recorder's refusal and the true its checked flag, so this reply did not come
    // from the path without forms.
    EXPECT_EQ(answers[0], std::make_pair(0, true));
}

}  // namespace

}  // namespace zad_table_dialog_common_forms_test
