#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerPanel;
}

namespace Poker::forms
{

// The support chat's panel: a bannered panel showing the room's chat page, or the outside
// messenger's page that the panel node's "chat-name" names, with a close button that hides it.
// GUI thread only.
class ISupportChatPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 100001;

    ISupportChatPanel(std::int32_t kind, const zad::base::CStringUtf8& parentNodeName);
    ~ISupportChatPanel() override;
    ISupportChatPanel(const ISupportChatPanel&) = delete;
    ISupportChatPanel& operator=(const ISupportChatPanel&) = delete;

    // Kind 0 Qt Widgets, 1 Qt Quick, any other none. The panel registers with the holder; its
    // node is the parent's node followed by panelNodeName().
    static ISupportChatPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                             Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
                                             const zad::base::CStringUtf8& parentNodeName);
    // "/support-chat-panel", "_xphone" appended on phones.
    static zad::base::CStringUtf8 panelNodeName();

    Poker::scl::IButton& closeButton() const { return *m_closeButton; }
    const zad::base::CStringUtf8& parentNodeName() const noexcept { return m_parentNodeName; }

private:
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    zad::base::CStringUtf8 m_parentNodeName;
};

// The support chat's dialog, one for the program: a Qt Widgets window that hosts the panel and
// closes with 0 by its close button or when its panel goes. GUI thread only.
class ISupportChatDialog : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr std::int32_t kCloseId = 100001;

    ISupportChatDialog();
    ~ISupportChatDialog() override;

    // The one dialog, made (without a window) when there is none; it lives until it closes.
    static ISupportChatDialog* instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    // The one dialog, or null.
    static ISupportChatDialog* current();
    // "/support-chat-dialog".
    static zad::base::CStringUtf8 dialogNodeName();

    Poker::scl::IButton& closeButton() const { return *m_closeButton; }
    Poker::gui::IPokerPanel* panel() const noexcept { return m_panel; }

protected:
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

struct CLobbyPanelFactories;

// Fills the lobby's support chat maker: the one dialog, its window made when it has none, in
// front.
void addSupportChatMaker(CLobbyPanelFactories& factories);

}  // namespace Poker::forms
