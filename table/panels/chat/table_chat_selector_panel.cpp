/*
 * Switches a table's chat between two hosted chat panels and the lobby tab, and keeps the unread
 * counters beside them. The derived template's constructor creates the controls, and
 * setupSelectorControls later ties them to the skin and makes the chat panels. Clicks, selectTab
 * and the dialog's start all meet in activateTab, which shows or hides the chat windows and lets
 * the counters follow. Notifications come in by another way: rows for this table raise
 * m_tableUnread while the lobby tab is selected, and a visible players' chat sets it back to 0.
 */
#include "table/panels/chat/table_chat_selector_panel.h"

#include "app/game_options_holder.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/chat/table_chat_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The message type that handleSelectorNotification lets through; a message of another type leaves
// the labels as they are.
constexpr std::int32_t kSelectorPanelChatMessageType = 0;
// A row by this author counts as unread even though its author id is 0.
constexpr const char* kPrivateAdminAuthor = "ADMIN_PRIVATE";

// A null control, a control that is no window and a window that is not valid all give null, so
// callers need a single test. The cast goes sideways, from the control's interface to its window
// interface.
template <typename T>
Poker::scl::IWindow* selectorPanelValidWindow(const std::unique_ptr<T>& control)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(control.get());
    return window != nullptr && window->isValid() ? window : nullptr;
}

// The panel may have been destroyed while a slot still holds its address, so isAlive is asked
// about the pointer before any member of the panel is used.
ITableChatPanel* chatOf(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return nullptr;
    return dynamic_cast<ITableChatPanel*>(panel->panelDialog());
}

// Guards the panel like chatOf, then tests the window too, because a living panel may have none
// that is valid.
Poker::scl::IWindow* windowOf(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return nullptr;
    Poker::scl::IWindow* window = panel->panelWindow();
    return window != nullptr && window->isValid() ? window : nullptr;
}

// A slot with no living panel is passed over, so activateTab can name both chats without knowing
// which of them the skin provided.
void showPanelWindow(Poker::gui::IPokerPanel* panel, bool show)
{
    if (Poker::scl::IWindow* window = windowOf(panel))
        window->showWindow(show);
}

// A count of 3 writes "3" and shows the label; a count of 0 writes "0" and hides it, so no old
// number is left in the text.
void showLabel(const std::unique_ptr<Poker::scl::IStatic>& label, std::uint32_t count)
{
    Poker::scl::IWindow* window = selectorPanelValidWindow(label);
    if (window == nullptr)
        return;
    window->setText(zad::base::strFormat(CStringUtf8("%1"), count));
    window->setVisible(count != 0);
}

}  // namespace

// The kind picks the base class of the template; the behaviour of the tabs is the same for both.
// The result is a bare pointer this function does not keep, and it has to be tested for null.
ITableChatSelectorPanel* ITableChatSelectorPanel::createInstance(std::int32_t kind,
                                                                 Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 ITableChatOwner& owner)
{
    switch (kind)
    {
        case 0:
            return new CTableChatSelectorPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, owner);
        case 1:
            return new CTableChatSelectorPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, owner);
        default:
            return nullptr;
    }
}

CStringUtf8 ITableChatSelectorPanel::composeSkinNodeName(std::int32_t orientation,
                                                         const Poker::gui::CResLoader& loader,
                                                         bool phoneLayout, bool chinese, bool rummy)
{
    return composeChatNodeName("/tablechatselectorpanel", orientation, loader, phoneLayout, chinese, rummy);
}

// Static, so it can answer before a selector exists; the node path is therefore built from the
// owner and not taken from selectorNodeName. Both must use the same inputs, or the answer would
// concern another node than the one the selector reads.
bool ITableChatSelectorPanel::splitsDealerRows(ITableChatOwner& owner)
{
    // The node the selector would read: its orientation is the owner's, its variants those of
    // the owner's table (as in the selector's constructor).
    const Poker::gui::CResLoader& loader = owner.chatResLoader();
    const Poker::gui::CGameDataHelperBase* helper = owner.chatGameData();
    const std::int32_t orientation = owner.chatLayoutOrientation();
    const CChatNodeVariants variants = chatNodeVariants(helper, orientation, loader, "/tablechatselectorpanel");
    // Missing game data counts as no phone layout, the same choice selectorNodeName makes.
    const CStringUtf8 node = composeSkinNodeName(orientation, loader, helper != nullptr && helper->isPhoneLayout(),
                                                 variants.chinese, variants.rummy);
    return loader.hasNode(node + "/btntablechat") && loader.hasNode(node + "/btntablesystemchat");
}

// The owner and what it hands out are borrowed and have to outlive the panel. Game data and
// options may be null and are tested before use. m_variants is not filled here, because it depends
// on the orientation, which the derived constructor sets first.
ITableChatSelectorPanel::ITableChatSelectorPanel(ITableChatOwner& owner)
    : m_owner(owner),
      m_resLoader(&owner.chatResLoader()),
      m_skinStrings(&owner.chatSkinStrings()),
      m_gameData(owner.chatGameData()),
      m_options(owner.chatGameOptions())
{
}

// The chat panels must be gone by now: destroying them needs selectorDialog(), which is pure
// virtual at this level, so the derived destructor calls deleteChatPanels while its override still
// works.
ITableChatSelectorPanel::~ITableChatSelectorPanel() = default;

ITableChatPanel* ITableChatSelectorPanel::playerChat() const
{
    return chatOf(m_playerChat);
}

ITableChatPanel* ITableChatSelectorPanel::systemChat() const
{
    return chatOf(m_systemChat);
}

// The orientation belongs to the form, another base of the finished object, so it is reached by a
// cast across; 0 is used if there is no form.
CStringUtf8 ITableChatSelectorPanel::selectorNodeName() const
{
    const auto* form = dynamic_cast<const Poker::scl::IForm*>(this);
    return composeSkinNodeName(form != nullptr ? form->orientation() : 0, *m_resLoader,
                               m_gameData != nullptr && m_gameData->isPhoneLayout(), m_variants.chinese,
                               m_variants.rummy);
}

// Called from the derived constructor with its back end's kind, so that controls and panel match.
// Passing this as the receiver is what brings the button events to onClick.
void ITableChatSelectorPanel::createSelectorControls(std::int32_t kind)
{
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    // The tabs act on the press.
    m_tableTab.reset(Poker::scl::IButton::createInstance(kind, this, true, false));
    m_systemTab.reset(Poker::scl::IButton::createInstance(kind, this, true, false));
    m_lobbyTab.reset(Poker::scl::IButton::createInstance(kind, this, true, false));
    m_tableUnreadLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_lobbyUnreadLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

// Written so that it can run again: the tab group is emptied before tabs are added, and makeChat
// destroys the panel in a slot before it fills the slot anew.
void ITableChatSelectorPanel::setupSelectorControls()
{
    Poker::gui::IPokerDialog& dialog = selectorDialog();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    Poker::gui::CResLoader& loader = *m_resLoader;
    const CStringUtf8 node = dialog.getSkinNodeName();
    m_tabs.clear();

    // Takes the slot by reference, so the member itself is replaced. The chat kind decides whether
    // the panel is the players' chat or the system chat.
    const auto makeChat = [&](Poker::gui::IPokerPanel*& slot, std::int32_t chatKind)
    {
        dialog.destroyPanel(slot);
        Poker::cdm::CClientDataModel* model = dialog.sink().dataModel();
        Poker::cc::INotificationFeed* pump = dialog.sink().pump();
        const std::int32_t kind = form->kind();
        // The factory may give null when no chat could be made; the lines after it go through
        // chatOf and showPanelWindow, which accept that.
        slot = dialog.createPanel(
            form,
            [&]() -> Poker::gui::IPokerPanel*
            {
                ITableChatPanel* chat = ITableChatPanel::createInstance(
                    kind, model, pump, nullptr, m_owner, CStringUtf8(), &selectorPanel(), chatKind);
                return chat != nullptr ? &chat->chatPanel() : nullptr;
            },
            false, true);
        if (ITableChatPanel* chat = chatOf(slot))
            chat->setHostedInSelector(true);
        // Each chat is shown as it is made; activateTab later hides the one that does not belong
        // to the chosen tab.
        showPanelWindow(slot, true);
    };

    if (dialog.hasSkinNode("/btnclose", selectorPanelValidWindow(m_closeButton)))
        loader.applyButtonProperties(form, kCloseId, node + "/btnclose", 0,
                                     dialog.getString("dlg.table.chat-selector.btn-close"), *m_closeButton,
                                     CStringUtf8(), true);
    if (dialog.hasSkinNode("/btntablechat", selectorPanelValidWindow(m_tableTab)))
    {
        // The id set here is the one onClick reads back from the window, so it must match a case
        // in activateTab.
        loader.applyButtonProperties(form, kTableTabId, node + "/btntablechat", 0,
                                     dialog.getString("dlg.table.chat-selector.btn-table"), *m_tableTab,
                                     CStringUtf8(), true);
        makeChat(m_playerChat, ITableChatPanel::kPlayerChat);
        m_tabs.addButtons({m_tableTab.get()});
    }
    if (dialog.hasSkinNode("/btntablesystemchat", selectorPanelValidWindow(m_systemTab)))
    {
        loader.applyButtonProperties(form, kSystemTabId, node + "/btntablesystemchat", 0,
                                     dialog.getString("dlg.table.chat-selector.btn-table-system"),
                                     *m_systemTab, CStringUtf8(), true);
        makeChat(m_systemChat, ITableChatPanel::kSystemChat);
        m_tabs.addButtons({m_systemTab.get()});
    }
    if (dialog.hasSkinNode("/btnlobbychat", selectorPanelValidWindow(m_lobbyTab)))
    {
        loader.applyButtonProperties(form, kLobbyTabId, node + "/btnlobbychat", 0,
                                     dialog.getString("dlg.table.chat-selector.btn-lobby"), *m_lobbyTab,
                                     CStringUtf8(), true);
        m_tabs.addButtons({m_lobbyTab.get()});
    }
    if (dialog.hasSkinNode("/lbltableunread", selectorPanelValidWindow(m_tableUnreadLabel)))
        loader.applyStaticProperties(form, -1, node + "/lbltableunread", 64, CStringUtf8(),
                                     *m_tableUnreadLabel);
    if (dialog.hasSkinNode("/lbllobbyunread", selectorPanelValidWindow(m_lobbyUnreadLabel)))
        loader.applyStaticProperties(form, -1, node + "/lbllobbyunread", 64, CStringUtf8(),
                                     *m_lobbyUnreadLabel);

    // The system tab takes the dealer's rows: the players' chat goes without them.
    if (selectorPanelValidWindow(m_systemTab) != nullptr && chatOf(m_playerChat) != nullptr && m_options != nullptr &&
        !m_options->getDisableDealerChatMessages())
        m_options->setDisableDealerChatMessages(true);

    // Any text that is not empty switches this on, "0" included. It stands after the chat panels
    // are made, so that the buttons are raised above those as well.
    if (loader.hasNode(node) && !loader.getAttribute(node, "forceMoveButtonsToTop").empty())
    {
        // The order matters where buttons overlap: the close button is raised last and ends on
        // top.
        for (const std::unique_ptr<Poker::scl::IButton>* button :
             {&m_lobbyTab, &m_tableTab, &m_systemTab, &m_closeButton})
        {
            if (Poker::scl::IWindow* window = selectorPanelValidWindow(*button))
                window->raise();
        }
    }
}

// The action is chosen by the window's control id and not by comparing buttons, so clicks and
// selectTab share one switch.
void ITableChatSelectorPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ITableChatSelectorPanel::onClick",
                           [&]
                           {
                               Poker::scl::IWindow* window =
                                   button != nullptr ? button->buttonWindow() : nullptr;
                               if (window == nullptr)
                                   return;
                               activateTab(window->controlId(), button);
                           });
}

// The button may be null or lack a valid window. The chats are still switched then, but the tab
// group keeps its earlier selection and the focus does not move, so a caller may ask for a tab the
// skin does not have.
void ITableChatSelectorPanel::activateTab(std::int32_t id, Poker::scl::IButton* clicked)
{
    Poker::scl::IWindow* clickedWindow = clicked != nullptr ? clicked->buttonWindow() : nullptr;
    if (clickedWindow != nullptr && !clickedWindow->isValid())
        clickedWindow = nullptr;
    switch (id)
    {
        case kTableTabId:
        case kSystemTabId:
        {
            // One flag drives both windows: 11765 makes it true and shows the players' chat, 11778
            // makes it false and shows the system chat.
            const bool table = id == kTableTabId;
            if (clickedWindow != nullptr)
                m_tabs.select(clicked);
            showPanelWindow(m_playerChat, table);
            showPanelWindow(m_systemChat, !table);
            if (clickedWindow != nullptr)
                clickedWindow->setFocus();
            // Has to follow the showPanelWindow calls: the table counter is cleared only if the
            // players' chat is already visible, so an earlier call would leave the old number on
            // the label.
            updateUnreadLabels();
            return;
        }
        case kLobbyTabId:
        {
            if (clickedWindow != nullptr)
                m_tabs.select(clicked);
            // With the players' chat hidden, updateUnreadLabels no longer clears the table
            // counter, and new rows can add up.
            showPanelWindow(m_playerChat, false);
            showPanelWindow(m_systemChat, false);
            if (clickedWindow != nullptr)
                clickedWindow->setFocus();
            if (Poker::cdm::CClientDataModel* model = selectorDialog().sink().dataModel())
            {
                // The reset comes before the post, because the selectors read this counter when
                // the notification reaches them. This selector's own labels are refreshed the same
                // way, which is why there is no direct call here.
                model->chatFloodControl().reset();
                model->notifications().post(kLobbyChatSeen);
            }
            return;
        }
        case kCloseId:
            selectorPanel().hidePanel(1);
            return;
        default:
        {
            CStringUtf8 caption;
            if (clickedWindow != nullptr)
                clickedWindow->getText(caption);
            if (Poker::scl::IForm* form = selectorPanel().panelForm())
                form->showInformation(CStringUtf8("Not implemented yet!"), caption);
            return;
        }
    }
}

// Without game data there is no table id to compare with, so chat messages are then ignored; the
// lobby notification is handled before that test and still refreshes the labels.
void ITableChatSelectorPanel::handleSelectorNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() == kLobbyChatSeen)
    {
        updateUnreadLabels();
        return;
    }
    if (notification.type() != Poker::cdm::NTMessageReceived || m_gameData == nullptr)
        return;
    const Poker::CMessage* message = notification.message();
    if (message == nullptr || message->type() != kSelectorPanelChatMessageType)
        return;
    // Rows are counted just for this table and just under the lobby tab. A message for another
    // table skips the count but still reaches the refresh at the end, which reads the lobby
    // counter again.
    if (message->valueHolder<unsigned int>("tableId").value() == m_gameData->tableInfo().m_id &&
        m_tabs.isSelectedById(kLobbyTabId))
    {
        const auto& rows =
            message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage")
                .values();
        for (const Poker::CChatMessageInfo& row : rows)
        {
            // Rows with the author ids 5, 0 and 0, the last one by ADMIN_PRIVATE, raise the
            // counter by 2.
            if (row.m_authorId != 0 || row.m_author == kPrivateAdminAuthor)
                ++m_tableUnread;
        }
    }
    updateUnreadLabels();
}

// The lobby number is read from the model at every call, and is 0 without a model; the table
// number is kept in this object.
void ITableChatSelectorPanel::updateUnreadLabels()
{
    std::uint32_t lobbyCount = 0;
    if (Poker::cdm::CClientDataModel* model = selectorDialog().sink().dataModel())
        lobbyCount = model->chatFloodControl().getCount();
    showLabel(m_lobbyUnreadLabel, lobbyCount);
    // Visibility of the window decides, not the selected tab. The system tab hides the players'
    // chat, so opening it does not clear the count.
    if (Poker::scl::IWindow* chat = windowOf(m_playerChat); chat != nullptr && chat->isVisible())
        m_tableUnread = 0;
    showLabel(m_tableUnreadLabel, m_tableUnread);
}

// The given count lasts only while the players' chat is not visible: with that chat open, passing
// 4 ends at 0 and a hidden label.
void ITableChatSelectorPanel::setTableUnreadCount(std::uint32_t count)
{
    m_tableUnread = count;
    updateUnreadLabels();
}

// The button goes along so that a choice made from outside also marks the tab and moves the focus,
// as a click does.
void ITableChatSelectorPanel::selectTab(std::int32_t id)
{
    if (id == kLobbyTabId)
        activateTab(kLobbyTabId, m_lobbyTab.get());
    else if (id == kSystemTabId)
        activateTab(kSystemTabId, m_systemTab.get());
    else
        activateTab(kTableTabId, m_tableTab.get());
}

// Asks the players' chat alone; if that panel is missing or destroyed the answer is false.
bool ITableChatSelectorPanel::inputHasFocus() const
{
    const ITableChatPanel* chat = playerChat();
    return chat != nullptr && chat->inputHasFocus();
}

// Does not switch tabs. False can also mean that there is no living players' chat.
bool ITableChatSelectorPanel::focusInput()
{
    ITableChatPanel* chat = playerChat();
    return chat != nullptr && chat->focusInput();
}

void ITableChatSelectorPanel::setDealerChatDisabled(bool disabled)
{
    // The system chat shows the dealer's rows whatever the option says.
    if (ITableChatPanel* chat = playerChat())
        chat->setDealerChatDisabled(disabled);
}

// Turns a close request into hiding. canClose calls it for results other than -1 and then answers
// false, so the panel lives on with its chats and counters.
void ITableChatSelectorPanel::refuseClose(std::int32_t result)
{
    Poker::gui::IPokerDialog& dialog = selectorDialog();
    dialog.PostWillShowHide(false);
    // The close does not go through, so the panel must not stay marked as hiding.
    selectorPanel().hiding = false;
    if (Poker::scl::IWindow* window = selectorPanel().panelWindow(); window != nullptr && window->isValid())
        window->showWindow(false);
    if (Poker::gui::CPokerDialogsHolder* holder = dialog.holder())
    {
        const CStringUtf8 id = dialog.getDialogId();
        // The holder gets the result as for a real close, and the dialog is entered again at once
        // under the same id, because it still exists.
        holder->unregisterPokerDialog(&dialog, id, result);
        holder->registerPokerDialog(&dialog, id);
    }
}

// The panels are destroyed through the dialog that created them, so this must run while
// selectorDialog() still gives a living one.
void ITableChatSelectorPanel::deleteChatPanels()
{
    Poker::gui::IPokerDialog& dialog = selectorDialog();
    dialog.destroyPanel(m_playerChat);
    dialog.destroyPanel(m_systemChat);
}

}  // namespace Poker::forms
