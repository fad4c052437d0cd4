// The chat the table window makes: the table chat panel (or, in the selector layout, the chat
// selector) of the window's kind, over the window's skin, chat rows, options and unsent text, on
// both back ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "scl/check_box.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_chat_test
{

namespace
{

using namespace commontest;
using Poker::forms::ITableChatPanel;
using Poker::forms::ITableChatSelectorPanel;

// The table the windows are opened for, and the table id put into the chat messages, so that the
// window takes them as its own.
constexpr std::uint32_t kTable = 132;

// Builds a chat notification with a single line, the way the window receives it from the model.
// The line sits in a vector field, so it is appended rather than set, and author 0 stands for the
// dealer. The message is moved into the notification. Callers pass the result as a temporary that
// dies at the end of the statement, so the window cannot rely on it afterwards.
std::unique_ptr<Poker::cdm::CNotification> chatFor(std::uint32_t table, std::uint32_t author, const char* text)
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 0);
    message->uintHolder("tableId").setValue(table);
    message->uintHolder("playerEntryIdx").setValue(0);
    message->valueHolder<bool>("history").setValue(false);
    Poker::CChatMessageInfo line;
    line.m_authorId = author;
    line.m_author = author == 0 ? "Dealer" : "Ann";
    line.m_message = text;
    line.m_messageType = 1;
    line.m_creationTime = "2026-12-15 10:00:00";
    message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage").append(line);
    auto n = std::make_unique<Poker::cdm::CNotification>(9);
    n->setMessage(std::move(message));
    return n;
}

// Adds to the common window fixture the panel base of the back end under test and a way to open
// the chat as the window itself would. Each test must hand the placed panel back through
// destroyPanel.
template <typename End>
class TableChatWiringTest : public CommonWindowTest<End>
{
protected:
    using PanelBase = std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;

    Poker::gui::IPokerPanel* place(typename CommonWindowTest<End>::Window& window)
    {
        // The window's own createChatPanel is the factory, so the window decides between chat
        // panel and selector. The mode therefore has to be set before place is called.
        Poker::gui::IPokerPanel* placed =
            window.createPanel(&window, [&window] { return window.createChatPanel(); }, true, false);
        if (placed != nullptr)
            placed->showPanel();
        // The panel slides in.
        QElapsedTimer timer;
        // Waits 400 ms of real time while events are processed, since the slide is not driven by
        // the test's manual clock. The result may be null, so callers check it before use.
        timer.start();
        while (timer.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return placed;
    }
};
TYPED_TEST_SUITE(TableChatWiringTest, BothEnds, EndNames);

TYPED_TEST(TableChatWiringTest, TheWindowsChatPanelReadsItsRowsOptionsAndUnsentText)
{
    auto window = this->open(commonTable(kTable));
    // Arrives before any panel exists, so this row can reach the panel only through the window's
    // history.
    window->handleNotification(*chatFor(kTable, 501, "first"));
    ASSERT_EQ(window->history().size(), 1u);

    Poker::gui::IPokerPanel* placed = this->place(*window);
    ASSERT_NE(placed, nullptr);
    auto* panel = dynamic_cast<ITableChatPanel*>(placed->panelDialog());
    ASSERT_NE(panel, nullptr);
    // The players' chat of the window's kind, on the window's skin.
    EXPECT_EQ(panel->chatKind(), ITableChatPanel::kPlayerChat);
    // The concrete type shows that the panel was built on the base of the same back end as the
    // window, widget or Quick, which the interface alone would not reveal.
    EXPECT_NE(dynamic_cast<Poker::forms::CTableChatPanelImpl<typename TestFixture::PanelBase>*>(panel), nullptr);
    EXPECT_EQ(std::string(placed->panelDialog()->getSkinNodeName().c_str()), "/tablechatpanel");
    // Addresses are compared: the panel must use the window's loader itself, not an equal one.
    EXPECT_EQ(&placed->panelDialog()->getResLoader(), &window->getResLoader());
    // As the player sees it: the chat over the table, at its skin place.
    {
        // Pending events are handled first so that the picture has the final layout. Each back end
        // is grabbed in its own way, and its name is part of the file name so that the two runs do
        // not overwrite each other.
        QCoreApplication::processEvents();
        QImage picture;
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
            picture = Poker::scl::grabQuickWindow(*quick);
        else if (auto* widget = qobject_cast<QWidget*>(window->object()))
            picture = widget->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        picture.save(QString::fromStdString(::testing::TempDir() + "table_chat_wiring_" + TypeParam::kName + ".png"));
    }
    // The window's rows: the ones before and the ones after the panel opened.
    EXPECT_EQ(&panel->history(), &window->history());
    window->handleNotification(*chatFor(kTable, 502, "second"));
    // The panel was not told about the second row; it sees two because its history is the window's
    // own object.
    EXPECT_EQ(panel->history().size(), 2u);
    EXPECT_EQ(panel->gameData(), window->Poker::gui::ITableDialogBase::gameData());

    // The dealer box writes the window's option.
    window->setDisableDealerChatMessages(false);
    ASSERT_TRUE(dynamic_cast<Poker::scl::IWindow*>(panel->dealerChatBox())->isValid());
    // The box is checked while dealer messages are shown, the reverse of the option. Starting from
    // not disabled, one click clears it and the window's option becomes true.
    panel->setDealerChatDisabled(false);
    panel->dealerChatBox()->click();
    EXPECT_TRUE(window->getDisableDealerChatMessages());

    // The unsent text stays with the window for the next panel.
    dynamic_cast<Poker::scl::IWindow*>(panel->input())->setEnabled(true);
    panel->input()->setHtml("half a thought");
    // Destroying the panel is what hands the text over to m_unsentChatText. The old panel pointer
    // must not be used after this, so both placed and panel are fetched anew below.
    window->destroyPanel(placed);
    EXPECT_FALSE(window->m_unsentChatText.empty());
    placed = this->place(*window);
    ASSERT_NE(placed, nullptr);
    panel = dynamic_cast<ITableChatPanel*>(placed->panelDialog());
    ASSERT_NE(panel, nullptr);
    zad::base::CStringUtf8 text;
    // The text went in as HTML and is compared as plain text, so markup added on the way does not
    // matter.
    panel->input()->plainText(text);
    EXPECT_EQ(std::string(text.c_str()), "half a thought");
    window->destroyPanel(placed);
}

TYPED_TEST(TableChatWiringTest, InTheSelectorLayoutTheWindowMakesTheChatSelector)
{
    auto window = this->open(commonTable(kTable));
    // Set before place, because the choice is made when the panel is created.
    window->m_chatSelectorMode = true;
    Poker::gui::IPokerPanel* placed = this->place(*window);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(dynamic_cast<ITableChatSelectorPanel*>(placed->panelDialog()), nullptr);
    EXPECT_EQ(dynamic_cast<ITableChatPanel*>(placed->panelDialog()), nullptr);
    window->destroyPanel(placed);
}

// The window's dealer-chat option reaches the chat it shows: the table chat panel's box, or the
// selector's players' chat; the box's own change comes back the same way.
TYPED_TEST(TableChatWiringTest, TheDealerOptionIsPassedOnToTheShownChat)
{
    auto window = this->open(commonTable(kTable));
    Poker::gui::IPokerPanel* placed = this->place(*window);
    ASSERT_NE(placed, nullptr);
    // place does not enter the panel in m_panels, so the test does it; the window looks there for
    // the chat that is to follow its option.
    window->m_panels.push_back(placed);
    auto* panel = dynamic_cast<ITableChatPanel*>(placed->panelDialog());
    ASSERT_NE(panel, nullptr);
    window->setDisableDealerChatMessages(true);
    EXPECT_FALSE(panel->dealerChatBox()->isChecked());
    window->setDisableDealerChatMessages(false);
    EXPECT_TRUE(panel->dealerChatBox()->isChecked());
    // The box was just checked with the option false, so the click turns the option to true and
    // leaves the box clear.
    panel->dealerChatBox()->click();
    EXPECT_TRUE(window->getDisableDealerChatMessages());
    EXPECT_FALSE(panel->dealerChatBox()->isChecked());
    // The list is emptied before the panel is destroyed, so that it does not keep a pointer to a
    // panel that is gone.
    window->m_panels.clear();
    window->destroyPanel(placed);

    window->m_chatSelectorMode = true;
    placed = this->place(*window);
    ASSERT_NE(placed, nullptr);
    window->m_panels.push_back(placed);
    auto* selector = dynamic_cast<ITableChatSelectorPanel*>(placed->panelDialog());
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(selector->playerChat(), nullptr);
    // The click above left the option true, so setting false here is a real change, and the box is
    // then seen to move both ways.
    window->setDisableDealerChatMessages(false);
    EXPECT_TRUE(selector->playerChat()->dealerChatBox()->isChecked());
    window->setDisableDealerChatMessages(true);
    EXPECT_FALSE(selector->playerChat()->dealerChatBox()->isChecked());
    window->m_panels.clear();
    window->destroyPanel(placed);
}

// The pop-ups end with their timers: a seat's (255 names none), then the dealer's.
TYPED_TEST(TableChatWiringTest, ABubbleEndsWithItsTimer)
{
    using Common = Poker::forms::ITableDialogCommon;
    auto window = this->open(commonTable(kTable));
    // Each seat has its own timer, the base id plus its position, so seats 2 and 5 can end
    // independently.
    for (const std::int32_t position : {2, 5})
        window->startTableTimer(Common::kSeatChatPopupTimer + position, Common::kChatPopupMs, true);
    window->startTableTimer(Common::kDealerChatPopupTimer, Common::kChatPopupMs, true);
    window->graphicsData()->setDealerPopupText("bob wins 40");
    // A timer that was removed and one that was merely stopped both count as ended; the null check
    // comes first for the former.
    const auto running = [&](std::int32_t id) { return window->timerOf(id) != nullptr && window->timerOf(id)->isRunning(); };

    window->hideChatBubble(Common::kSeatChatPopupTimer + 2, 2);
    EXPECT_FALSE(running(Common::kSeatChatPopupTimer + 2));
    EXPECT_TRUE(running(Common::kSeatChatPopupTimer + 5));
    // The timer is found by its id, so it stops even though 255 names no seat. The dealer's text
    // and timer must survive both seat calls.
    window->hideChatBubble(Common::kSeatChatPopupTimer + 5, 255);
    EXPECT_FALSE(running(Common::kSeatChatPopupTimer + 5));
    EXPECT_EQ(std::string(window->graphicsData()->dealerPopupText.text.c_str()), "bob wins 40");
    EXPECT_TRUE(running(Common::kDealerChatPopupTimer));

    window->hideDealerBubble();
    EXPECT_FALSE(running(Common::kDealerChatPopupTimer));
    EXPECT_TRUE(window->graphicsData()->dealerPopupText.text.empty());
    // The dealer's timer firing does the same.
    window->graphicsData()->setDealerPopupText("again");
    window->startTableTimer(Common::kDealerChatPopupTimer, Common::kChatPopupMs, true);
    // The handler is called directly instead of waiting kChatPopupMs. The text and timer were set
    // again just before, so the handler has something to clear.
    window->onCommonTimer(Common::kDealerChatPopupTimer);
    EXPECT_FALSE(running(Common::kDealerChatPopupTimer));
    EXPECT_TRUE(window->graphicsData()->dealerPopupText.text.empty());
}

}  // namespace

}  // namespace zad_table_dialog_common_chat_test
