#pragma once

#include <cstdint>
#include <memory>

#include "app/game_options_holder.h"
#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/rich_edit.h"

struct CStringBundleHolder;

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class CResLoader;
class IPokerDialog;
}

namespace Poker::scl
{
class IForm;
class IMenu;
class IMenuItem;
class IStatic;
class IWindow;
}

namespace Poker::utils
{
class CLobbyChatView;
}

namespace Poker::forms
{

// The lobby's room-wide chat window: the lobby server's "Chat" lines of table 0 as coloured rows
// of a read-only rich edit (drawn by Poker::utils::CLobbyChatView, which escapes other players'
// texts), an input line and Send, posting throttled by the data model's chat flood control, and
// a menu on every line (copy, block its author, search the author, transfer money to the
// author). The main lobby creates it and hands it to the application manager
// (CAppManager::showLobbyChatDialog), which keeps and shows it; closing it unregisters it and
// the framework deletes it, while the unsent input is kept for the next window. The logic lives
// here; lobby_chat_dialog_impl.h puts it on Qt Widgets or Qt Quick. GUI thread only.
class ILobbyChatDialog : public Poker::scl::IButtonEvents,
                         public Poker::scl::IEditEvents,
                         public Poker::scl::IRichEditEvents,
                         public Poker::gui::CGameOptionsHolder
{
public:
    static constexpr std::int32_t kHistoryTimerId = 776;
    static constexpr std::int32_t kFloodTimerId = 777;
    static constexpr std::int32_t kHistoryDelayMs = 500;
    static constexpr std::int32_t kSendId = 10301;
    static constexpr std::int32_t kOptionsId = 10302;
    static constexpr std::int32_t kInputId = 10303;
    static constexpr std::int32_t kChatWindowId = 10304;
    static constexpr std::int32_t kCloseId = 10305;
    static constexpr std::int32_t kCopyItemId = 43001;
    static constexpr std::int32_t kBlockItemId = 43002;
    static constexpr std::int32_t kSearchItemId = 43003;
    static constexpr std::int32_t kTransferItemId = 40211;
    static constexpr std::int32_t kDefaultMaxChatLength = 127;
    static constexpr const char* kNode = "/lobbychat";

    // Builds the Qt Widgets window, or the Qt Quick one when the skin node's "windowType" says
    // "quick". `resLoader` and `skinStrings` are the opener's (null: the client skin's);
    // `orientation` 1 portrait, 2 landscape; an empty node name is chosen by getSkinNodeName.
    static ILobbyChatDialog* createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                            Poker::gui::CPokerDialogsHolder* holder,
                                            Poker::gui::CResLoader* resLoader, CStringBundleHolder* skinStrings,
                                            std::int32_t orientation, const zad::base::CStringUtf8& nodeName);

    ILobbyChatDialog(Poker::gui::CResLoader* resLoader, CStringBundleHolder* skinStrings,
                     const zad::base::CStringUtf8& nodeName);
    ~ILobbyChatDialog() override;
    ILobbyChatDialog(const ILobbyChatDialog&) = delete;
    ILobbyChatDialog& operator=(const ILobbyChatDialog&) = delete;

    // The unsent input of the last closed window (rich-text HTML); one for the process.
    static zad::base::CStringUtf8& savedInput();

    // What the table chat asks.
    bool hasInputFocus() const;
    bool focusInput();

    // The window's own parts.
    virtual Poker::gui::IPokerDialog& chatDialog() = 0;
    virtual Poker::scl::IForm& chatForm() = 0;

    // IButtonEvents, IRichEditEvents.
    void onClick(Poker::scl::IButton* button) override;
    void onContextMenu(Poker::scl::IRichEdit* edit, const Poker::scl::CPoint& globalPos,
                       const Poker::scl::CPoint& localPos) override;
    // The chat settings page applied its options: only the chat font is taken again.
    void setDisableDealerChatMessages(bool value) override;

    // Sends the input's text when posting is allowed; starts the flood timer when it is not.
    void send();
    // The command of a line-menu item on the selected message.
    void runLineCommand(std::int32_t id);

    Poker::scl::IRichEdit* chatWindow() const noexcept { return m_chatWindow.get(); }
    Poker::scl::IRichEdit* chatInput() const noexcept { return m_chatInput.get(); }
    Poker::scl::IButton* sendButton() const noexcept { return m_sendButton.get(); }
    Poker::scl::IButton* optionsButton() const noexcept { return m_optionsButton.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    Poker::scl::IMenu* lineMenu() const noexcept { return m_lineMenu.get(); }
    Poker::utils::CLobbyChatView* view() const noexcept { return m_view.get(); }
    std::int32_t selectedMessage() const noexcept { return m_selectedMessage; }
    // The period the flood timer was last started with, in milliseconds (0: never).
    std::int32_t floodTimerMs() const noexcept { return m_floodTimerMs; }

protected:
    // The parts shared by both back ends; the Impl calls them from the framework's hooks.
    zad::base::CStringUtf8 chatNodeName();
    void setupChatControls();
    void initChat();
    void updatePostingState();
    void handleChatNotification(const Poker::cdm::CNotification& notification);
    // True for the window's own timers.
    bool onChatTimer(std::int32_t id);
    void reloadChat();
    bool handleChatKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text);
    void saveInput();
    // True when the menu is the line menu (its command has run).
    bool onLineMenuCommand(Poker::scl::IMenu* menu, std::int32_t id);
    // Makes the controls with the back end's kind (the menu always on Qt Widgets).
    void createControls(std::int32_t kind);
    // The application's table options (blocked authors, chat colour); the window's own without
    // an application.
    Poker::gui::CGameOptionsHolder& chatOptions();

    Poker::gui::CResLoader* m_resLoader = nullptr;
    CStringBundleHolder* m_skinStrings = nullptr;
    zad::base::CStringUtf8 m_nodeName;

private:
    Poker::cdm::CClientDataModel* model();
    Poker::scl::IWindow* formWindow();
    void startFloodTimerIfBlocked();
    bool historyPending();
    // Around a change of the shown table: the scroll position kept, or the view at the bottom
    // when it was there.
    template <typename F>
    void keepingScroll(F change);
    void* requester();

    std::unique_ptr<Poker::scl::IButton> m_sendButton;
    std::unique_ptr<Poker::scl::IButton> m_optionsButton;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    std::unique_ptr<Poker::scl::IRichEdit> m_chatWindow;
    std::unique_ptr<Poker::scl::IRichEdit> m_chatInput;
    std::unique_ptr<Poker::scl::IMenu> m_lineMenu;
    std::unique_ptr<Poker::utils::CLobbyChatView> m_view;
    std::int32_t m_selectedMessage = -1;
    std::int32_t m_floodTimerMs = 0;
};

}  // namespace Poker::forms
