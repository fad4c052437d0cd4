// The table chat selector over a window on both back ends, with the table owner standing in for
// the table window: its tabs and the two chat panels it hosts, the unread counters and their
// labels (also on the grabbed picture), the lobby tab's notice and close requests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification_queue.h"
#include "datamodel/small_caches.h"
#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/window.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "tests/table/panels/chat/table_chat_test_owner.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_chat_selector_panel_test
{

namespace
{

using namespace pickertest;
using namespace chatpaneltest;
using Poker::forms::ITableChatPanel;
using Poker::forms::ITableChatSelectorPanel;

template <typename T>
class TableChatSelectorTest : public ChatPanelFixture<T>
{
protected:
    ITableChatSelectorPanel* openSelector()
    {
        this->placed = this->host->createPanel(
            this->host.get(),
            [&]() -> Poker::gui::IPokerPanel*
            {
                ITableChatSelectorPanel* made = ITableChatSelectorPanel::createInstance(
                    this->host->kind(), this->model.get(), nullptr, this->host.get(), *this->owner);
                return made != nullptr ? &made->selectorPanel() : nullptr;
            },
            true, true);
        if (this->placed == nullptr)
            return nullptr;
        this->placed->showPanel();
        settle(200);
        return dynamic_cast<ITableChatSelectorPanel*>(this->placed->panelDialog());
    }
    static bool visible(Poker::scl::IStatic* label)
    {
        Poker::scl::IWindow* window = label != nullptr ? label->staticWindow() : nullptr;
        return window != nullptr && window->isValid() && window->isVisible();
    }
    static std::string text(Poker::scl::IStatic* label)
    {
        CStringUtf8 out;
        label->staticWindow()->getText(out);
        return str(out);
    }
    static bool chatVisible(ITableChatPanel* chat)
    {
        return chat != nullptr && chat->chatPanel().panelWindow()->isVisible();
    }
};

TYPED_TEST_SUITE(TableChatSelectorTest, ChatBackends);

// It opens on the table tab with a players' chat and a system chat hosted in it; having a system
// tab switches the dealer's rows off in the players' chat.
TYPED_TEST(TableChatSelectorTest, OpensOnTheTableTabWithBothChatsAndTheDealerRowsMovedToTheSystemTab)
{
    ASSERT_FALSE(this->owner->options.getDisableDealerChatMessages());
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->tabs().selectedId(), ITableChatSelectorPanel::kTableTabId);
    ASSERT_NE(selector->playerChat(), nullptr);
    ASSERT_NE(selector->systemChat(), nullptr);
    EXPECT_EQ(selector->playerChat()->chatKind(), 0);
    EXPECT_EQ(selector->systemChat()->chatKind(), 1);
    EXPECT_TRUE(selector->playerChat()->isHostedInSelector());
    EXPECT_EQ(str(selector->systemChat()->chatDialog().getSkinNodeName()), "/tablesystemchatpanel");
    EXPECT_TRUE(this->chatVisible(selector->playerChat()));
    EXPECT_FALSE(this->chatVisible(selector->systemChat()));
    EXPECT_TRUE(this->owner->options.getDisableDealerChatMessages());

    selector->selectTab(ITableChatSelectorPanel::kSystemTabId);
    EXPECT_EQ(selector->tabs().selectedId(), ITableChatSelectorPanel::kSystemTabId);
    EXPECT_FALSE(this->chatVisible(selector->playerChat()));
    EXPECT_TRUE(this->chatVisible(selector->systemChat()));
    selector->selectTab(12345);
    EXPECT_EQ(selector->tabs().selectedId(), ITableChatSelectorPanel::kTableTabId);
    EXPECT_TRUE(this->chatVisible(selector->playerChat()));

    // The window's dealer option goes to the players' chat only (both boxes were checked when
    // the chats opened).
    selector->setDealerChatDisabled(true);
    EXPECT_FALSE(selector->playerChat()->dealerChatBox()->isChecked());
    EXPECT_TRUE(selector->systemChat()->dealerChatBox()->isChecked());
}

// A skin without the system tab makes no system chat and leaves the dealer option alone.
TYPED_TEST(TableChatSelectorTest, WithoutASystemTabThereIsNoSystemChatAndTheDealerOptionStays)
{
    this->helper->setHasChineseSkin(true);
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(str(selector->selectorDialog().getSkinNodeName()), "/tablechatselectorpanel_chinese");
    EXPECT_NE(selector->playerChat(), nullptr);
    EXPECT_EQ(selector->systemChat(), nullptr);
    EXPECT_FALSE(this->owner->options.getDisableDealerChatMessages());
}

struct UnreadCase
{
    std::int32_t tab;
    std::uint32_t table;
    std::uint32_t authorId;
    const char* author;
    std::uint32_t counted;
};

// Rows of this table count while the lobby tab is selected: players' rows and private admin
// rows, not dealer or event rows; another table's rows and rows under a table tab never.
TYPED_TEST(TableChatSelectorTest, RowsCountAsUnreadOnlyUnderTheLobbyTab)
{
    const UnreadCase cases[] = {
        {ITableChatSelectorPanel::kLobbyTabId, kTable, 11, "Ann", 1},
        {ITableChatSelectorPanel::kLobbyTabId, kTable, 0, "ADMIN_PRIVATE", 1},
        {ITableChatSelectorPanel::kLobbyTabId, kTable, 0, "Dealer", 0},
        {ITableChatSelectorPanel::kLobbyTabId, kTable, 0, "", 0},
        {ITableChatSelectorPanel::kLobbyTabId, kTable + 1, 11, "Ann", 0},
        {ITableChatSelectorPanel::kTableTabId, kTable, 11, "Ann", 0},
        {ITableChatSelectorPanel::kSystemTabId, kTable, 11, "Ann", 0},
        {ITableChatSelectorPanel::kSystemTabId, kTable, 0, "ADMIN_PRIVATE", 0},
    };
    for (const UnreadCase& c : cases)
    {
        ITableChatSelectorPanel* selector = this->openSelector();
        ASSERT_NE(selector, nullptr);
        selector->selectTab(c.tab);
        this->deliver(chatNote(c.table, kEntry, {{c.authorId, c.author, "x"}, {c.authorId, c.author, "y"}}));
        EXPECT_EQ(selector->tableUnreadCount(), 2 * c.counted)
            << c.tab << " " << c.authorId << " " << c.author;
        EXPECT_EQ(this->visible(selector->tableUnreadLabel()), c.counted != 0) << c.tab << " " << c.author;
        if (c.counted != 0)
        {
            EXPECT_EQ(this->text(selector->tableUnreadLabel()), "2");
        }
        this->closePanel();
    }
}

// Back on the table tab the count goes to 0 and its label hides; the window's count shows.
TYPED_TEST(TableChatSelectorTest, TheTableTabClearsTheUnreadCount)
{
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    selector->selectTab(ITableChatSelectorPanel::kLobbyTabId);
    selector->setTableUnreadCount(7);
    EXPECT_TRUE(this->visible(selector->tableUnreadLabel()));
    EXPECT_EQ(this->text(selector->tableUnreadLabel()), "7");
    selector->selectTab(ITableChatSelectorPanel::kTableTabId);
    EXPECT_EQ(selector->tableUnreadCount(), 0u);
    EXPECT_FALSE(this->visible(selector->tableUnreadLabel()));
}

// The lobby label shows the lobby chat's unread count at notification 95, hidden at 0; the lobby
// tab resets that count and posts 95 for every selector.
TYPED_TEST(TableChatSelectorTest, TheLobbyTabResetsTheLobbyCountAndTellsEverySelector)
{
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(this->visible(selector->lobbyUnreadLabel()));
    Poker::CChatMessageInfo line;
    line.m_authorId = 77;
    line.m_author = "Dee";
    line.m_message = "hello lobby";
    line.m_creationTime = "2030-01-01 12:00:00";
    this->model->chatFloodControl().addMessage(line);
    const std::uint32_t count = this->model->chatFloodControl().getCount();
    ASSERT_GT(count, 0u);
    this->deliver(std::make_unique<Poker::cdm::CNotification>(ITableChatSelectorPanel::kLobbyChatSeen));
    EXPECT_TRUE(this->visible(selector->lobbyUnreadLabel()));
    EXPECT_EQ(this->text(selector->lobbyUnreadLabel()), std::to_string(count));

    while (this->model->notifications().take() != nullptr)
    {
    }
    selector->selectTab(ITableChatSelectorPanel::kLobbyTabId);
    EXPECT_EQ(this->model->chatFloodControl().getCount(), 0u);
    EXPECT_FALSE(this->chatVisible(selector->playerChat()));
    EXPECT_FALSE(this->chatVisible(selector->systemChat()));
    std::unique_ptr<Poker::cdm::CNotification> posted = this->model->notifications().take();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->type(), ITableChatSelectorPanel::kLobbyChatSeen);
    this->deliver(std::move(posted));
    EXPECT_FALSE(this->visible(selector->lobbyUnreadLabel()));
}

// A close request hides the selector, tells the holder and is refused; the close button hides
// it; only -1 destroys it, its chats with it.
TYPED_TEST(TableChatSelectorTest, ACloseRequestHidesAndTellsTheHolderOnlyMinusOneDestroys)
{
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    Poker::gui::IPokerPanel* chat = &selector->playerChat()->chatPanel();
    this->host->events.clear();
    dynamic_cast<Poker::scl::IForm*>(&selector->selectorDialog())->close(2);
    settle();
    ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(this->placed));
    EXPECT_FALSE(this->placed->panelWindow()->isVisible());
    EXPECT_EQ(this->host->events, (std::vector<std::string>{"unregister tablechatselectorpanel 2",
                                                            "register tablechatselectorpanel"}));
    Poker::gui::IPokerPanel* kept = this->placed;
    this->closePanel();
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(kept));
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(chat));
}

// A hosted chat's close button hides the selector.
TYPED_TEST(TableChatSelectorTest, AHostedChatsCloseButtonHidesTheSelector)
{
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    ITableChatPanel* chat = selector->playerChat();
    ASSERT_NE(chat, nullptr);
    chat->onClick(chat->closeButton());
    EXPECT_TRUE(this->placed->hiding);
    EXPECT_FALSE(chat->chatPanel().hiding);
}

// On the picture: the selected tab is drawn pressed, the others not; the unread badge shows
// with a count and is gone at 0.
TYPED_TEST(TableChatSelectorTest, TheSelectedTabAndTheUnreadBadgeShowOnThePicture)
{
    ITableChatSelectorPanel* selector = this->openSelector();
    ASSERT_NE(selector, nullptr);
    const QImage first = this->host->grabbed();
    keepPicture(first,
                std::string("chat_selector_table_tab_") + (this->host->kind() == 1 ? "quick" : "widgets"));
    // Tabs at (270, 4), (270, 28), (270, 52) beside the chats; the table badge at (346, 6).
    EXPECT_EQ(colourAt(first, 272, 6), "#90B0D0");
    EXPECT_EQ(colourAt(first, 272, 30), "#305070");
    EXPECT_EQ(colourAt(first, 272, 54), "#305070");
    EXPECT_NE(colourAt(first, 347, 17), "#E02020");

    selector->selectTab(ITableChatSelectorPanel::kLobbyTabId);
    selector->setTableUnreadCount(3);
    settle();
    const QImage lobby = this->host->grabbed();
    keepPicture(lobby,
                std::string("chat_selector_lobby_tab_") + (this->host->kind() == 1 ? "quick" : "widgets"));
    EXPECT_EQ(colourAt(lobby, 272, 6), "#305070");
    EXPECT_EQ(colourAt(lobby, 272, 54), "#90B0D0");
    EXPECT_EQ(colourAt(lobby, 347, 17), "#E02020");
    selector->setTableUnreadCount(0);
    settle();
    EXPECT_NE(colourAt(this->host->grabbed(), 347, 17), "#E02020");
}

// The selector of the back end that writes down its boxes, answered Ok at once.
template <typename B>
class BoxRecordingSelector : public Poker::forms::CTableChatSelectorPanelImpl<B>
{
public:
    using Poker::forms::CTableChatSelectorPanelImpl<B>::CTableChatSelectorPanelImpl;
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " " + str(text) + " | " + str(caption));
        return 1;
    }
    std::vector<std::string> boxes;
};

// A button the selector does not know shows the information box "Not implemented yet!" with the
// button's text as caption; the selected tab stays.
TYPED_TEST(TableChatSelectorTest, AnUnknownButtonShowsNotImplementedYetWithItsText)
{
    using Selector = BoxRecordingSelector<typename TypeParam::Panel>;
    this->placed = this->host->createPanel(
        this->host.get(),
        [&]() -> Poker::gui::IPokerPanel*
        { return new Selector(this->model.get(), nullptr, this->host.get(), *this->owner); },
        true, true);
    ASSERT_NE(this->placed, nullptr);
    this->placed->showPanel();
    settle(100);
    auto* selector = dynamic_cast<Selector*>(this->placed->panelDialog());
    ASSERT_NE(selector, nullptr);
    auto* form = dynamic_cast<Poker::scl::IWindow*>(this->placed->panelDialog());
    std::unique_ptr<Poker::scl::IButton> stranger(
        Poker::scl::IButton::createInstance(form->kind(), selector, false, false));
    ASSERT_NE(stranger, nullptr);
    stranger->create(form, Poker::scl::CPosition(0, 0, 40, 20), CStringUtf8("Mystery"),
                     Poker::scl::CFontDescription(), 0, 4242, nullptr, nullptr);
    const std::int32_t tab = selector->tabs().selectedId();
    selector->onClick(stranger.get());
    ASSERT_EQ(selector->boxes.size(), 1u);
    EXPECT_NE(selector->boxes[0].find("Not implemented yet! | Mystery"), std::string::npos) << selector->boxes[0];
    EXPECT_EQ(selector->tabs().selectedId(), tab);
}

}  // namespace

}  // namespace zad_table_chat_selector_panel_test
