#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/static.h"
#include "table/panels/chat/table_chat_owner.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

class ITableChatPanel;

// The table's chat as tabs: the players' chat and the system chat of the table, each a table
// chat panel the selector makes and owns, and the lobby tab, with a close button and the unread
// counters of the table (rows that came while the lobby tab was selected) and of the lobby chat.
// The table window makes it when its skin has the selector's node, asks it about the chat
// input's focus, selects its tabs and passes the dealer-chat option on; a close request only
// hides it, the window destroys it with -1. No lobby chat is attached to it: the lobby tab hides
// the table's chats, resets the lobby chat counter and tells every selector (notification 95).
// GUI thread.
class ITableChatSelectorPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kTableTabId = 11765;
    static constexpr std::int32_t kSystemTabId = 11778;
    static constexpr std::int32_t kLobbyTabId = 11766;
    // Posted when the lobby chat is looked at: every selector updates its counters.
    static constexpr std::int32_t kLobbyChatSeen = 95;

    // Kind 0 the Qt Widgets selector, 1 the Qt Quick one, any other kind null.
    static ITableChatSelectorPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   ITableChatOwner& owner);
    // "/tablechatselectorpanel" with the suffixes (see composeChatNodeName); the table window asks
    // it whether its skin has a selector.
    static zad::base::CStringUtf8 composeSkinNodeName(std::int32_t orientation,
                                                      const Poker::gui::CResLoader& loader, bool phoneLayout,
                                                      bool chinese, bool rummy);
    // Whether the selector the owner's skin gives has a table tab and a system tab: then the
    // system tab takes the dealer's rows and the players' chat goes without them. The table
    // window asks it while it has made no selector yet.
    static bool splitsDealerRows(ITableChatOwner& owner);

    explicit ITableChatSelectorPanel(ITableChatOwner& owner);
    ~ITableChatSelectorPanel() override;

    void onClick(Poker::scl::IButton* button) override;

    bool inputHasFocus() const;
    bool focusInput();
    // 11766 the lobby tab, 11778 the system tab, any other id the table tab.
    void selectTab(std::int32_t id);
    void setTableUnreadCount(std::uint32_t count);
    void setDealerChatDisabled(bool disabled);
    void updateUnreadLabels();

    std::uint32_t tableUnreadCount() const noexcept { return m_tableUnread; }
    const Poker::scl::CButtonGroup& tabs() const noexcept { return m_tabs; }
    Poker::scl::IButton* tableTab() const noexcept { return m_tableTab.get(); }
    Poker::scl::IButton* systemTab() const noexcept { return m_systemTab.get(); }
    Poker::scl::IButton* lobbyTab() const noexcept { return m_lobbyTab.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    Poker::scl::IStatic* tableUnreadLabel() const noexcept { return m_tableUnreadLabel.get(); }
    Poker::scl::IStatic* lobbyUnreadLabel() const noexcept { return m_lobbyUnreadLabel.get(); }
    ITableChatPanel* playerChat() const;
    ITableChatPanel* systemChat() const;
    bool isChineseVariant() const noexcept { return m_variants.chinese; }
    bool isRummyVariant() const noexcept { return m_variants.rummy; }

    virtual Poker::gui::IPokerDialog& selectorDialog() = 0;
    virtual Poker::gui::IPokerPanel& selectorPanel() = 0;

protected:
    zad::base::CStringUtf8 selectorNodeName() const;
    void createSelectorControls(std::int32_t kind);
    void setupSelectorControls();
    void handleSelectorNotification(const Poker::cdm::CNotification& notification);
    void activateTab(std::int32_t id, Poker::scl::IButton* clicked);
    void refuseClose(std::int32_t result);
    void deleteChatPanels();

    ITableChatOwner& m_owner;
    Poker::gui::CResLoader* m_resLoader;
    CStringBundleHolder* m_skinStrings;
    Poker::gui::CGameDataHelperBase* m_gameData;
    CChatNodeVariants m_variants;
    Poker::gui::CGameOptionsHolder* m_options;
    std::uint32_t m_tableUnread = 0;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    std::unique_ptr<Poker::scl::IButton> m_tableTab;
    std::unique_ptr<Poker::scl::IButton> m_systemTab;
    std::unique_ptr<Poker::scl::IButton> m_lobbyTab;
    Poker::scl::CButtonGroup m_tabs;
    std::unique_ptr<Poker::scl::IStatic> m_tableUnreadLabel;
    std::unique_ptr<Poker::scl::IStatic> m_lobbyUnreadLabel;
    Poker::gui::IPokerPanel* m_playerChat = nullptr;
    Poker::gui::IPokerPanel* m_systemChat = nullptr;
};

// The selector on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableChatSelectorPanelImpl : public B, public ITableChatSelectorPanel
{
public:
    CTableChatSelectorPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, ITableChatOwner& owner)
        : B(model, pump, holder, false), ITableChatSelectorPanel(owner)
    {
        B::setOrientation(owner.chatLayoutOrientation());
        m_variants = chatNodeVariants(m_gameData, B::orientation(), *m_resLoader, "/tablechatselectorpanel");
        createSelectorControls(B::kind());
    }
    ~CTableChatSelectorPanelImpl() override { deleteChatPanels(); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return selectorNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return "tablechatselectorpanel"; }
    Poker::gui::CResLoader& getResLoader() override { return *m_resLoader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skinStrings; }
    void setupControls() override
    {
        B::setupControls();
        setupSelectorControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableChatSelectorPanel::initDialog",
                               [&] { activateTab(kTableTabId, m_tableTab.get()); });
    }
    bool canClose(std::int32_t result) override
    {
        if (result == -1)
            return B::canClose(result);
        zad::base::callGuarded("ITableChatSelectorPanel::canClose", [&] { refuseClose(result); });
        return false;
    }

    Poker::gui::IPokerDialog& selectorDialog() override { return *this; }
    Poker::gui::IPokerPanel& selectorPanel() override { return *this; }

    using ITableChatSelectorPanel::onClick;

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("ITableChatSelectorPanel::handleNotification",
                                   [&] { handleSelectorNotification(notification); });
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
