#pragma once

// What the table chat panels' tests share: the table owner standing in for the table window (its
// skin, helper, options, rows and unsent text), a window that records what its panels tell it as
// their holder, a panel that records the rows it passes to its view, and Chat notifications.

#include <gtest/gtest.h>

#include <cstdint>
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
#include "table/panels/chat/table_chat_owner.h"
#include "table/panels/chat/table_chat_panel.h"
#include "tests/support/game_room.h"
#include "tests/table/panels/chat/chat_pickers_test_window.h"

namespace chatpaneltest
{

using pickertest::kEntry;
using pickertest::kTable;
using zad::base::CStringUtf8;
using ChatList = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;

// The table window as the chat panels see it.
class ChatOwner : public Poker::forms::ITableChatOwner
{
public:
    ChatOwner(Poker::gui::CTableSkinsManager& skins, Poker::gui::CGameDataHelperBase* helper)
        : m_skins(skins), m_helper(helper)
    {
    }
    Poker::gui::CResLoader& chatResLoader() override { return m_skins.getResLoader(); }
    CStringBundleHolder& chatSkinStrings() override { return m_skins.getSkinStrings(); }
    std::int32_t chatLayoutOrientation() const override { return orientation; }
    Poker::gui::CGameDataHelperBase* chatGameData() override { return m_helper; }
    Poker::gui::CGameOptionsHolder* chatGameOptions() override { return &options; }
    Poker::utils::ChatHistory* chatHistory() override { return &history; }
    CStringUtf8* unsentChatText() override { return &unsent; }
    const Poker::gui::CGameOptionsHolder* chatBlockList() const override { return &blocks; }

    std::int32_t orientation = 2;
    Poker::gui::CGameOptionsHolder options;
    Poker::gui::CGameOptionsHolder blocks;
    Poker::utils::ChatHistory history;
    CStringUtf8 unsent;

private:
    Poker::gui::CTableSkinsManager& m_skins;
    Poker::gui::CGameDataHelperBase* m_helper;
};

// The window the panels are placed in; as their holder it writes down what they tell it.
template <typename B>
class ChatHost : public pickertest::PickerHost<B>
{
public:
    using pickertest::PickerHost<B>::PickerHost;
    void registerPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id) override
    {
        events.push_back("register " + pickertest::str(id));
        Poker::gui::CPokerDialogsHolder::registerPokerDialog(dialog, id);
    }
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                               std::int32_t result) override
    {
        events.push_back("unregister " + pickertest::str(id) + " " + std::to_string(result));
        pickertest::PickerHost<B>::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<std::string> events;
};

// A chat panel that writes down the text of each row it passes to its view.
template <typename B>
class RecordingChatPanel : public Poker::forms::CTableChatPanelImpl<B>
{
public:
    using Poker::forms::CTableChatPanelImpl<B>::CTableChatPanelImpl;
    std::vector<std::string> shown;
    // The boxes the panel showed: icon, text and caption; answered Ok at once.
    std::vector<std::string> boxes;
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " " + pickertest::str(text) + " | " + pickertest::str(caption));
        return 1;
    }

protected:
    void showRow(const Poker::CChatMessageInfo& row) override
    {
        shown.push_back(pickertest::str(row.m_message));
        Poker::forms::CTableChatPanelImpl<B>::showRow(row);
    }
};

struct RowSpec
{
    std::uint32_t authorId;
    const char* author;
    const char* text;
};

inline std::unique_ptr<Poker::CMessage> chatMessage(std::uint32_t table, std::uint32_t entry,
                                                    const std::vector<RowSpec>& rows)
{
    auto message = zad::test::GameRoom::create("Chat");
    zad::test::GameRoom::setField(*message, "tableId", std::to_string(table));
    zad::test::GameRoom::setField(*message, "playerEntryIdx", std::to_string(entry));
    for (const RowSpec& spec : rows)
    {
        Poker::CChatMessageInfo row;
        row.m_authorId = spec.authorId;
        row.m_author = spec.author;
        row.m_message = spec.text;
        message->holderAs<ChatList>("chatMessage").append(row);
    }
    return message;
}

inline std::unique_ptr<Poker::cdm::CNotification> chatNote(std::uint32_t table, std::uint32_t entry,
                                                           const std::vector<RowSpec>& rows)
{
    auto note = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTMessageReceived);
    note->setMessage(chatMessage(table, entry, rows));
    return note;
}

// The reply to a Chat request of `requester` for `table`: a Result with the code.
inline std::unique_ptr<Poker::cdm::CNotification> replyNote(void* requester, std::uint32_t table,
                                                            const char* code)
{
    auto note = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTRequestReply, requester);
    note->setRequest(chatMessage(table, kEntry, {{5, "Me", "hello"}}));
    auto result = zad::test::GameRoom::create("Result");
    zad::test::GameRoom::setField(*result, "resultCode", code);
    note->setMessage(std::move(result));
    return note;
}

// The back ends: the host window's and the panel's.
template <typename H, typename P>
struct Backend
{
    using Host = H;
    using Panel = P;
};
using ChatBackends = testing::Types<Backend<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>,
                                    Backend<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>>;

// A host window on the back end, the owner over the test table (client seated on 3) and the
// panel each test opens.
template <typename T>
class ChatPanelFixture : public pickertest::PickerTest
{
protected:
    using Panel = RecordingChatPanel<typename T::Panel>;

    void SetUp() override
    {
        pickertest::PickerTest::SetUp();
        owner = std::make_unique<ChatOwner>(skins(), helper.get());
        host = std::make_unique<ChatHost<typename T::Host>>(model.get(), skins());
        ASSERT_TRUE(host->open());
    }
    void TearDown() override
    {
        closePanel();
        host.reset();
        owner.reset();
        pickertest::PickerTest::TearDown();
    }

    Panel* openPanel(std::int32_t chatKind = 0, const CStringUtf8& node = CStringUtf8())
    {
        placed = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel*
            { return new Panel(model.get(), nullptr, host.get(), *owner, node, nullptr, chatKind); },
            true, true);
        if (placed == nullptr)
            return nullptr;
        placed->showPanel();
        pickertest::settle();
        return dynamic_cast<Panel*>(placed->panelDialog());
    }
    void closePanel()
    {
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            host->destroyPanel(placed);
        placed = nullptr;
    }
    void deliver(std::unique_ptr<Poker::cdm::CNotification> note)
    {
        if (placed != nullptr && Poker::gui::IPokerPanel::isAlive(placed))
            placed->panelDialog()->handleNotification(*note);
    }
    void setTableState(std::int32_t tableState)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = kTable;
        state->clientIdx = 3;
        state->tableState = tableState;
        helper->setGameState(state);
    }

    std::unique_ptr<ChatOwner> owner;
    std::unique_ptr<ChatHost<typename T::Host>> host;
    Poker::gui::IPokerPanel* placed = nullptr;
};

}  // namespace chatpaneltest
