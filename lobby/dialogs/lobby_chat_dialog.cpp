/*
 * Drives the lobby's room chat on top of a Qt Widgets or a Qt Quick dialog. createControls() has
 * to run first, because setupChatControls() and the later methods use the controls and the view
 * without testing the owning pointers in every place. initChat() then restores the unsent text and
 * starts the timer that loads the history. A sent line stays in the input until
 * handleChatNotification() sees its reply. The unsent text is shared by all dialogs through
 * savedInput(), and the line menu acts on m_selectedMessage, which is set when the menu opens.
 */
#include "lobby/dialogs/lobby_chat_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/lobby_chat_dialog_impl.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "protocol/core/message.h"
#include "protocol/records/chat_message_info.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "utils/skinned/lobby_chat_view.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

// The desktop client draws its dialogs with Qt Widgets unless a node asks for Qt Quick.
constexpr std::int32_t kChatDialogDefaultWindowKind = 0;
constexpr std::int32_t kPortrait = 1;
constexpr std::uint32_t kChatDialogButtonFlags = 3;
constexpr std::uint32_t kCloseButtonFlags = 67;
constexpr std::uint32_t kChatMessageType = 0;
// The type of reply that makes handleChatNotification() clear the input; a reply of another type
// leaves the text in place.
constexpr std::uint32_t kResultMessageType = 1;
// Shift, Control, Alt and Meta: a key with any of them held is never moved into the input.
constexpr std::int32_t kModifierMask = 0x1E000000;
// This bit lies outside kModifierMask, so Enter on the keypad gets past the modifier test in
// handleChatKey().
constexpr std::int32_t kKeypadModifier = 0x20000000;
constexpr std::int32_t kKeyReturn = 0x01000004;
constexpr std::int32_t kKeyEnter = 0x01000005;
// The closing nullptr marks the end of the list, since the array is passed on without a count.
const char* const kChatColourNames[] = {"player", "admin", "system", nullptr};

Poker::cc::CAppManager* chatDialogAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The default of -1 keeps a message without a tableId out of the room chat: tableId 0 is a room
// line, while 12 or a missing field is not.
bool isRoomChatLine(const Poker::CMessage& message)
{
    return message.type() == kChatMessageType && Poker::cc::intField(message, "tableId", -1) == 0;
}

// Gives null for a missing control, a control without a window and a window that is no longer
// valid, so callers need a single null test before they use the control.
Poker::scl::IWindow* chatDialogWindowOf(Poker::scl::IRichEdit* edit)
{
    Poker::scl::IWindow* window = edit != nullptr ? edit->richEditWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}

Poker::scl::IWindow* chatDialogWindowOf(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}
}  // namespace

ILobbyChatDialog* ILobbyChatDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   Poker::gui::CResLoader* resLoader,
                                                   CStringBundleHolder* skinStrings, std::int32_t orientation,
                                                   const CStringUtf8& nodeName)
{
    // The window kind depends on the skin node, and the node name on the orientation and the
    // idiom, so a Widgets dialog is built first and asked for both its loader and its node. For
    // any kind but 1 that same dialog is the result.
    auto widgets = std::make_unique<CLobbyChatDialogImpl<Poker::gui::CWidgetPokerDialog>>(
        model, pump, holder, resLoader, skinStrings, orientation, nodeName);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), kChatDialogDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // The first dialog is destroyed before the Qt Quick one is built, so two dialogs never stand
    // registered for the same chat.
    widgets.reset();
    return new CLobbyChatDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, holder, resLoader, skinStrings,
                                                                  orientation, nodeName);
}

ILobbyChatDialog::ILobbyChatDialog(Poker::gui::CResLoader* resLoader, CStringBundleHolder* skinStrings,
                                   const CStringUtf8& nodeName)
    : m_resLoader(resLoader), m_skinStrings(skinStrings), m_nodeName(nodeName)
{
}

ILobbyChatDialog::~ILobbyChatDialog()
{
    // The view borrows the chat window: it goes first, then the controls in reverse order.
    m_view.reset();
    m_lineMenu.reset();
    m_chatInput.reset();
    m_chatWindow.reset();
    m_closeButton.reset();
    m_optionsButton.reset();
    m_sendButton.reset();
}

// A function-local static: the text outlives the dialog that saved it and is lost when the program
// ends. It is returned by reference because saveInput() assigns through it. It holds HTML, so it
// goes back in with setHtml().
CStringUtf8& ILobbyChatDialog::savedInput()
{
    static CStringUtf8 saved;
    return saved;
}

// Each control takes this object as its event receiver, so clicks from all three buttons arrive in
// the one onClick(). The view comes last because it is given the raw pointer of the chat window,
// which must exist by then.
void ILobbyChatDialog::createControls(std::int32_t kind)
{
    m_sendButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_optionsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_chatWindow.reset(Poker::scl::IRichEdit::createInstance(kind, this));
    m_chatInput.reset(Poker::scl::IRichEdit::createInstance(kind, this));
    m_lineMenu.reset(Poker::scl::IMenu::createInstance(0, false));
    m_view = std::make_unique<Poker::utils::CLobbyChatView>(&chatDialog(), m_chatWindow.get(), chatOptions());
}

// The application manager holds the chat options when there is one. Without it the dialog serves
// as its own options holder, so callers always get a valid reference.
Poker::gui::CGameOptionsHolder& ILobbyChatDialog::chatOptions()
{
    if (Poker::cc::CAppManager* app = chatDialogAppManager())
        return *app;
    return *this;
}

Poker::cdm::CClientDataModel* ILobbyChatDialog::model()
{
    return chatDialog().sink().dataModel();
}

Poker::scl::IWindow* ILobbyChatDialog::formWindow()
{
    Poker::scl::IWindow* window = chatForm().formWindow();
    return window != nullptr && window->isValid() ? window : nullptr;
}

// handleChatNotification() compares this address with the one in the reply. The dialog interface
// may sit at another address than `this`, so both sides must take the pointer from chatDialog().
void* ILobbyChatDialog::requester()
{
    // As the chat view names the window when it sends.
    return static_cast<void*>(&chatDialog());
}

// A node name given at creation wins unchanged. Otherwise the vertical variant is used only if the
// skin has it with the phone suffix included: a portrait phone gets kNode + "_vertical_xphone" if
// that node exists, and kNode + "_xphone" if not.
CStringUtf8 ILobbyChatDialog::chatNodeName()
{
    if (!m_nodeName.empty())
        return m_nodeName;
    const CStringUtf8 phone = Poker::cc::isPhoneIdiom() ? "_xphone" : "";
    CStringUtf8 node(kNode);
    if (chatForm().orientation() == kPortrait && chatDialog().getResLoader().hasNode(node + "_vertical" + phone))
        node = node + "_vertical";
    return node + phone;
}

bool ILobbyChatDialog::hasInputFocus() const
{
    Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get());
    return input != nullptr && input->hasFocus();
}

// Returns false when the input cannot take the focus: it is missing, hidden, or disabled by
// updatePostingState() while posting is not allowed.
bool ILobbyChatDialog::focusInput()
{
    Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get());
    if (input == nullptr || !input->isEnabled() || !input->isVisible())
        return false;
    input->setFocus();
    return true;
}

void ILobbyChatDialog::setupChatControls()
{
    Poker::gui::IPokerDialog& dialog = chatDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    Poker::scl::IWindow* form = formWindow();
    if (form == nullptr)
        return;
    const CStringUtf8 node = dialog.getSkinNodeName();
    // The caption label ("/lblcaption") is the framework's caption static.
    form->setText(dialog.getString("dlg.lobby-chat.title"));
    // The send button is applied without a hasNode() test, so the skin has to define it. The
    // options and close buttons below are optional.
    loader.applyButtonProperties(form, kSendId, node + "/btnsend", kChatDialogButtonFlags,
                                 dialog.getString("dlg.lobby-chat.btn-send"), *m_sendButton, CStringUtf8(), true);
    if (loader.hasNode(node + "/btnoptions"))
        loader.applyButtonProperties(form, kOptionsId, node + "/btnoptions", kChatDialogButtonFlags,
                                     dialog.getString("dlg.lobby-chat.btn-options"), *m_optionsButton, CStringUtf8(),
                                     true);
    if (loader.hasNode(node + "/btnclose"))
        loader.applyButtonProperties(form, kCloseId, node + "/btnclose", kCloseButtonFlags, CStringUtf8(),
                                     *m_closeButton, CStringUtf8(), true);
    loader.setupRichEditPtr(form, kInputId, node + "/chatedit", 0, m_chatInput.get(), nullptr);
    // The Widgets rich edit starts read-only, as the views want it: the input takes typing.
    m_chatInput->setReadOnly(false);
    m_chatInput->showVerticalScrollBar(false);
    std::uint32_t limit = kDefaultMaxChatLength;
    if (Poker::cdm::CClientDataModel* data = model())
        limit = data->miniConfig().customOptionUInt("MaxChatStringLength", kDefaultMaxChatLength);
    // The option is unsigned and maxLength is signed: without the cap a value above INT32_MAX,
    // such as 3000000000, would turn negative.
    m_chatInput->maxLength = static_cast<std::int32_t>(std::min<std::uint32_t>(limit, INT32_MAX));
    loader.setupRichEditPtr(form, kChatWindowId, node + "/chatwindow", 0, m_chatWindow.get(), kChatColourNames);
    m_chatWindow->setReadOnly(true);
    m_chatWindow->setDocumentMargin(0);
    m_chatWindow->setCustomContextMenu(true);

    // Emptied first, so that setting up the controls again does not add every item twice.
    m_lineMenu->clear();
    m_lineMenu->setEvents(&chatForm());
    m_lineMenu->appendItem(Poker::scl::IMenuItem::createInstance(
        0, dialog.getString("dlg.lobby-chat.menu.copy-text"), kCopyItemId, CStringUtf8(), false));
    m_lineMenu->appendSeparator();
    m_lineMenu->appendItem(Poker::scl::IMenuItem::createInstance(
        0, dialog.getString("dlg.lobby-chat.menu.block-player"), kBlockItemId, CStringUtf8(), false));
    m_lineMenu->appendItem(Poker::scl::IMenuItem::createInstance(
        0, dialog.getString("dlg.lobby-chat.menu.search-player"), kSearchItemId, CStringUtf8(), false));
    m_lineMenu->appendItem(Poker::scl::IMenuItem::createInstance(
        0, dialog.getString("dlg.lobby-chat.menu.transfer-to-player"), kTransferItemId, CStringUtf8(), false));
    dialog.setupMenuBar(m_lineMenu.get());
    m_view->loadColumnsLayout(loader, node + "/chatwindow/columns");
}

// Expects the controls to be set up already. The saved text goes in before the input gets the
// focus. The history is not loaded here but when kHistoryTimerId fires, and until then
// historyPending() holds back refreshes.
void ILobbyChatDialog::initChat()
{
    Poker::scl::IWindow* form = formWindow();
    if (form == nullptr)
        return;
    if (!savedInput().empty() && chatDialogWindowOf(m_chatInput.get()) != nullptr)
        m_chatInput->setHtml(savedInput());
    if (Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get()))
        input->setFocus();
    Poker::cdm::CClientDataModel* data = model();
    // The flood control belongs to the data model and not to this dialog, so its state is cleared
    // only when the form is really on screen.
    if (data != nullptr && form->isVisible())
        data->chatFloodControl().reset();
    form->setTimer(kHistoryTimerId, kHistoryDelayMs, false);
    startFloodTimerIfBlocked();
}

void ILobbyChatDialog::startFloodTimerIfBlocked()
{
    Poker::cdm::CClientDataModel* data = model();
    Poker::scl::IWindow* form = formWindow();
    if (data == nullptr || form == nullptr || data->chatFloodControl().canPost())
        return;
    // One second is added to the whole seconds left, so the timer does not fire before the block
    // ends: 5 seconds left give (5 + 1) * 1000 = 6000 ms. The sum is done in 64 bits and then
    // capped, because from 2147483 seconds on the result no longer fits the 32-bit timer value.
    const std::int64_t ms = (std::int64_t{data->chatFloodControl().remainingBlockSeconds()} + 1) * 1000;
    m_floodTimerMs = static_cast<std::int32_t>(std::min<std::int64_t>(ms, INT32_MAX));
    form->setTimer(kFloodTimerId, m_floodTimerMs, false);
}

// Disabling the input has effects elsewhere: focusInput() refuses it, handleChatKey() no longer
// moves letters into it, and saveInput() leaves the stored text alone.
void ILobbyChatDialog::updatePostingState()
{
    const bool canPost = m_view->canPost();
    if (Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get()))
        input->setEnabled(canPost);
    if (Poker::scl::IWindow* sendButton = chatDialogWindowOf(m_sendButton.get()))
        sendButton->setEnabled(canPost);
    if (Poker::scl::IWindow* options = chatDialogWindowOf(m_optionsButton.get()))
        options->setEnabled(canPost);
    if (Poker::scl::IWindow* closeButton = chatDialogWindowOf(m_closeButton.get()))
    {
        closeButton->setText(CStringUtf8());
        if (!closeButton->isHidden())
            closeButton->showWindow(false);
    }
}

// The input is not cleared here. The text stays until the reply arrives, so a line that was
// refused can be sent again without retyping.
void ILobbyChatDialog::send()
{
    if (m_view->canPost())
    {
        CStringUtf8 text;
        if (chatDialogWindowOf(m_chatInput.get()) != nullptr)
            m_chatInput->plainText(text);
        m_view->postMessage(text);
        chatDialog().updateCaption();
        if (chatDialogWindowOf(m_chatWindow.get()) != nullptr)
            m_chatWindow->scrollToBottom();
    }
    // Runs whether or not a line was posted: the post may itself have started a block, or one may
    // have been active already.
    startFloodTimerIfBlocked();
}

bool ILobbyChatDialog::historyPending()
{
    Poker::scl::IWindow* form = formWindow();
    const Poker::scl::CTimer* timer = form != nullptr ? form->timer(kHistoryTimerId) : nullptr;
    return timer != nullptr && timer->isRunning();
}

// Runs a change to the chat window without moving the reader. Someone at the bottom keeps
// following new lines, and someone who has scrolled up stays at the old place. Without a valid
// window the change still runs, so the view's own state is not left behind.
template <typename F>
void ILobbyChatDialog::keepingScroll(F change)
{
    if (chatDialogWindowOf(m_chatWindow.get()) == nullptr)
    {
        change();
        return;
    }
    // Has to be read before the change, since added lines move the end of the text and the window
    // would no longer count as being at the bottom.
    const bool atBottom = m_chatWindow->isScrolledToBottom();
    if (!atBottom)
        m_chatWindow->saveScrollPosition();
    change();
    if (atBottom)
        m_chatWindow->scrollToBottom();
    else
        m_chatWindow->restoreScrollPosition();
}

void ILobbyChatDialog::handleChatNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() == Poker::cdm::NTMessageReceived)
    {
        const Poker::CMessage* message = notification.message();
        // While the history timer runs, a new line needs no refresh: the rebuild in onChatTimer()
        // is still to come.
        if (message != nullptr && isRoomChatLine(*message) && !historyPending())
            keepingScroll([this] { m_view->refresh(); });
        return;
    }
    // Replies to requests from other windows are dropped here, and the test on the request below
    // drops this dialog's own requests that are not room lines. Otherwise a foreign reply could
    // wipe text that is still being typed.
    if (notification.type() != Poker::cdm::NTRequestReply || notification.requester() != requester())
        return;
    const Poker::CMessage* request = notification.request();
    if (request == nullptr || !isRoomChatLine(*request))
        return;
    const Poker::CMessage* reply = notification.message();
    if (reply != nullptr && reply->type() == kResultMessageType && chatDialogWindowOf(m_chatInput.get()) != nullptr)
        m_chatInput->clear();
    chatDialog().updateCaption();
    // Posting may have moved the focus to the send button; it returns to the input so the user can
    // type on. A disabled input is left alone.
    Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get());
    if (input != nullptr && input->isEnabled() && !input->hasFocus())
        input->setFocus();
}

// Returns true only for the two timers of the chat, so the caller can tell which ids are left for
// it to handle.
bool ILobbyChatDialog::onChatTimer(std::int32_t id)
{
    if (id == kHistoryTimerId)
    {
        m_view->rebuild();
        if (chatDialogWindowOf(m_chatWindow.get()) != nullptr)
            m_chatWindow->scrollToBottom();
        return true;
    }
    if (id == kFloodTimerId)
    {
        chatDialog().updateCaption();
        return true;
    }
    return false;
}

void ILobbyChatDialog::reloadChat()
{
    keepingScroll([this] { m_view->applyToControl(); });
}

void ILobbyChatDialog::setDisableDealerChatMessages(bool value)
{
    static_cast<void>(value);
    zad::base::callGuarded("ILobbyChatDialog::setDisableDealerChatMessages",
                           [&] { keepingScroll([this] { m_view->applyFontSettings(); }); });
}

// Returns true when the key has been used up. A letter typed elsewhere in the dialog goes into the
// input, and Enter sends if the input has the focus. Digits and punctuation do not move the focus:
// "7" gives false.
bool ILobbyChatDialog::handleChatKey(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    // With Control held the modifiers are 0x04000000, which lies inside the mask, so shortcuts
    // such as Control+C pass through. Shift+Enter is not taken as a send either.
    if ((modifiers & kModifierMask) != 0)
        return false;
    Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get());
    const QString typed = Poker::common::toQString(text);
    // QChar::isLetter answers for every script; the C library's test depends on the locale.
    if (!typed.isEmpty() && typed.at(0).isLetter() && input != nullptr && !input->hasFocus() && input->isEnabled())
    {
        // This key was not typed into the input, so its text is appended by hand; after setFocus()
        // the next keys go there directly.
        m_chatInput->appendText(text);
        input->setFocus();
        return true;
    }
    const bool enter = key == kKeyReturn || (key == kKeyEnter && (modifiers & kKeypadModifier) != 0);
    if (enter && input != nullptr && input->hasFocus())
    {
        send();
        return true;
    }
    return false;
}

void ILobbyChatDialog::saveInput()
{
    Poker::scl::IWindow* input = chatDialogWindowOf(m_chatInput.get());
    // A disabled input does not overwrite what was saved earlier.
    if (input == nullptr || !input->isEnabled())
        return;
    CStringUtf8 html;
    m_chatInput->getHtml(html);
    savedInput() = html;
}

void ILobbyChatDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ILobbyChatDialog::onClick", [&] {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kSendId:
            send();
            break;
        case kOptionsId:
            if (IOptionsDialogOpener* opener = optionsDialogOpener())
                opener->showOptionsDialog(IOptionsDialogOpener::kChatPageButton);
            break;
        case kCloseId:
            chatDialog().postClose(7);
            break;
        default:
            break;
        }
    });
}

void ILobbyChatDialog::onContextMenu(Poker::scl::IRichEdit* edit, const Poker::scl::CPoint& globalPos,
                                     const Poker::scl::CPoint& localPos)
{
    zad::base::callGuarded("ILobbyChatDialog::onContextMenu", [&] {
        if (edit == nullptr || edit != m_chatWindow.get() || chatDialogWindowOf(edit) == nullptr)
            return;
        // A row of the table is not the index of a message, so the view translates it. A negative
        // result means that no message lies under the pointer, and no menu opens. The index is
        // kept for runLineCommand().
        m_selectedMessage = m_view->messageIndexAtRow(edit->tableRowAt(localPos));
        Poker::cdm::CClientDataModel* data = model();
        if (m_selectedMessage < 0 || data == nullptr)
            return;
        const Poker::CChatMessageInfo message =
            data->chatFloodControl().messageAt(static_cast<std::size_t>(m_selectedMessage));
        const bool loggedIn = data->loginState().isLoggedIn();
        // A room line (author 0) has no player to block, look up or pay.
        const bool player = message.m_authorId != 0;
        m_lineMenu->setItemEnabled(kCopyItemId, true);
        // On the user's own line, when logged in, blocking is disabled while search and transfer
        // stay enabled. When logged out only copying is left.
        m_lineMenu->setItemEnabled(kBlockItemId,
                                   loggedIn && player && message.m_authorId != data->currentPlayerId());
        m_lineMenu->setItemEnabled(kSearchItemId, loggedIn && player);
        m_lineMenu->setItemEnabled(kTransferItemId, loggedIn && player);
        // The text is set at each opening because it carries the name of the line's author.
        if (Poker::scl::IMenuItem* block = m_lineMenu->findItem(kBlockItemId))
            block->setText(CStringBundle::getGlobalTextWithArgs(CStringUtf8("dlg.lobby-chat.menu.block-player"),
                                                                message.m_author));
        m_lineMenu->popup(globalPos);
    });
}

bool ILobbyChatDialog::onLineMenuCommand(Poker::scl::IMenu* menu, std::int32_t id)
{
    if (menu == nullptr || menu != m_lineMenu.get())
        return false;
    zad::base::callGuarded("ILobbyChatDialog::onLineMenuCommand", [&] { runLineCommand(id); });
    // The choice is used up with the command, so a later command without a new context menu finds
    // -1 and does nothing.
    m_selectedMessage = -1;
    return true;
}

// Reads the message again by its index and repeats the tests of onContextMenu(), because the login
// state can change while the menu is open. Copying needs no login and works for room lines too.
void ILobbyChatDialog::runLineCommand(std::int32_t id)
{
    Poker::cdm::CClientDataModel* data = model();
    if (m_selectedMessage < 0 || data == nullptr)
        return;
    const Poker::CChatMessageInfo message =
        data->chatFloodControl().messageAt(static_cast<std::size_t>(m_selectedMessage));
    const bool loggedIn = data->loginState().isLoggedIn();
    const bool player = message.m_authorId != 0;
    switch (id)
    {
    case kCopyItemId:
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(Poker::common::toQString(message.m_message));
        break;
    case kBlockItemId:
        if (loggedIn && player && message.m_authorId != data->currentPlayerId())
            chatOptions().setPlayerChatBlocked(message.m_authorId, true);
        break;
    case kSearchItemId:
        if (loggedIn && player)
        {
            CPlayerSearchDialog search(data, chatDialog().sink().pump(), message.m_author);
            search.runModal(&chatForm(), false);
        }
        break;
    case kTransferItemId:
        if (loggedIn && player)
        {
            if (ICashierDialogOpener* opener = cashierDialogOpener())
                opener->openCashier(ICashierDialogOpener::kTransferPage, message.m_author);
        }
        break;
    default:
        break;
    }
}

}  // namespace Poker::forms
