// Server messages at the table: chat lines in the chat view and over the seats, the lobby chat
// inside the table window, text messages and numbered events of the game server, a new table
// description, the end of the table and the reactions to the game-state queue.

#include <cstdint>
#include <string>

#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/chat/chat_history.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/skinned/lobby_chat_view.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// A line with author id 0 counts as a server line unless it bears this author name.
constexpr const char* kAdminAuthor = "ADMIN_PRIVATE";
// A key for getString, not the caption text itself.
constexpr const char* kGameServerCaption = "common-string.gameserver";
// Sound types of the table sound provider for table events.
constexpr std::int32_t kEventSoundA = 6;
constexpr std::int32_t kEventSoundB = 7;
constexpr std::int32_t kEventSoundBounty = 11;
constexpr std::int32_t kPopupInfoMs = 10000;
// Table states in which the chat view may reload at once: no hand, hand over.
constexpr std::int32_t kIdleTableState = 0;
constexpr std::int32_t kHandOverTableState = 3;
// The two node names are prefixes: isChatPanelNode also accepts them with an underscore and a
// suffix.
constexpr const char* kTableChatPanelNode = "/tablechatpanel";
constexpr const char* kChatSelectorPanelNode = "/tablechatselectorpanel";

// A server text for the log: cut to the bytes the log takes, every byte outside printable
// ASCII written as an escape.
std::string loggedText(const CStringUtf8& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The limit counts bytes of the input, not of the output: an escaped byte takes four
    // characters, so the result can be up to four times as long, plus the dots.
    const std::size_t count = text.size() < ITableDialogCommon::kLoggedTextBytes ? text.size()
                                                                                 : ITableDialogCommon::kLoggedTextBytes;
    const char* bytes = text.c_str();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Without the unsigned type, bytes from 0x80 up could be negative and would index the hex
        // table out of range.
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The backslash is escaped as well, so a text that itself contains "\x0A" cannot be
        // mistaken for an escaped line break in the log.
        if (c >= 0x20 && c < 0x7F && c != '\\')
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out += "\\x";
        // High half first: a line feed, 0x0A, becomes "\x0A".
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    if (text.size() > count)
        out += "...";
    return out;
}

// Tells whether a skin node is the chat panel, or with selector set the chat selector panel, in
// its plain or suffixed form.
bool isChatPanelNode(const CStringUtf8& node, bool selector)
{
    const std::string name = node.c_str();
    const std::string prefix = selector ? kChatSelectorPanelNode : kTableChatPanelNode;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    // The prefix alone is not enough: "/tablechatpanel" and "/tablechatpanel_x" match,
    // "/tablechatpanels" does not. The size comparison comes first, so the character after the
    // prefix is read only when there is one.
    return name.size() == prefix.size() || name[prefix.size()] == '_';
}

}  // namespace

// Sorts a chat message by table id: this table's lines go through the loop below, id 0 only
// refreshes the lobby chat, and another table's id is ignored. For a line of this table the order
// is log, unread count, history, view, pop-up and new-message mark.
template <typename B>
void CTableDialogCommonImpl<B>::onChatMessage(const Poker::CMessage& message)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const std::uint32_t tableId = message.uintHolder("tableId").value();
    if (tableId == helper->tableInfo().m_id)
    {
        // The same table id can come with different entry numbers, so the entry has to match this
        // window's as well.
        if (message.uintHolder("playerEntryIdx").value() != helper->playerEntryIdx())
            return;
    }
    else if (tableId != 0)
    {
        return;
    }
    else
    {
        // The lobby chat shown inside the table window.
        if (m_chatTabGroup.selectedId() == kLobbyChatTabId && model != nullptr)
            model->chatFloodControl().reset();
        updateUnreadChatLabels();
        if (m_chatHistory != nullptr)
            m_chatHistory->refresh();
        if (isLive(m_chatWindow.get()))
            m_chatWindow->scrollToBottom();
        return;
    }

    const bool history = messageBoolField(message, "history");
    // A reference into the message, not a copy; it holds only as long as the message does.
    const auto& lines =
        message.holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage").values();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    const std::uint32_t ownId = loggedIn ? model->currentPlayerId() : 0;
    const bool showDealer = !this->getDisableDealerChatMessages();
    // Handling a line may destroy this window. The guard turns null then, and it is tested before
    // each line and again after the loop, before members are touched.
    QPointer<QObject> guard = B::object();
    for (const Poker::CChatMessageInfo& line : lines)
    {
        if (guard.isNull())
            return;
        // Author id 0 covers both the server and the administrator; only the name separates them.
        // The administrator's lines count as unread, those of the server do not.
        const bool serverLine = line.m_authorId == 0 && line.m_author != kAdminAuthor;
        // A seat emoji is drawn at the seat and is no chat text, so it skips the log, the
        // counters, the history and the view. Replayed from history it is not drawn either.
        if (line.m_authorId != 0 && line.m_messageType == Poker::utils::CChatWebProcessor::kSeatEmojiType)
        {
            if (!history)
                showSeatEmoji(line);
            continue;
        }
        // The level is tested first to spare the building and escaping of the text when it would
        // not be logged.
        if (commonLogger().level() <= logging::kLevelInfo)
        {
            const std::string text = "Table chat " + std::to_string(helper->tableInfo().m_id) + " [" +
                                     loggedText(line.m_author) + "]: " + loggedText(line.m_message);
            commonLogger().log(logging::kLevelInfo, text.c_str());
        }
        // Table lines count as unread only while the lobby chat tab covers them.
        if (m_chatTabGroup.selectedId() == kLobbyChatTabId && !serverLine)
            ++m_unreadTableChatCount;
        const bool playerLine = line.m_authorId != 0;
        const bool ownLine = playerLine && loggedIn && line.m_authorId == ownId;
        bool blocked = false;
        if (playerLine)
        {
            // The history takes the line before the block is looked up, so a chat report can still
            // contain what a blocked player wrote.
            if (m_tableChatHistory != nullptr)
                m_tableChatHistory->addMessage(line);
            blocked = this->isPlayerChatBlocked(line.m_authorId);
        }
        if (!blocked)
        {
            // A blocked player's line reaches neither the view nor a pop-up. Lines replayed from
            // history reach the view but raise no pop-up.
            Poker::utils::CChatWebViewProvider::receiveMessage(line);
            if (!history)
                showChatPopup(line, playerLine, ownLine, showDealer);
        }
        if (playerLine && !ownLine)
            markNewChatMessage();
    }
    if (guard.isNull())
        return;
    updateUnreadChatLabels();
    // Once the view holds kChatReloadLines lines it is rebuilt, at once between hands and
    // otherwise only marked for later. A missing game state counts as no hand.
    if (Poker::utils::CChatWebViewProvider::shownCount() >= kChatReloadLines)
    {
        const Poker::CClientGameStateBase* state = helper->gameState().get();
        const std::int32_t tableState = state != nullptr ? state->tableState : kIdleTableState;
        if (tableState == kIdleTableState || tableState == kHandOverTableState)
            Poker::utils::CChatWebViewProvider::rebuild();
        else
            Poker::utils::CChatWebViewProvider::markRebuildPending();
    }
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration != nullptr && configuration->useGoogleAnalytics() && loggedIn)
        if (Poker::cc::CCoreAppManager* app = this->appManager())
            app->reportChatSent();
}

// Shows one line over the table: a player's line at that player's seat, any line with author id 0
// as the dealer's. The player's own lines get no pop-up, and showDealer decides for the dealer's.
template <typename B>
void CTableDialogCommonImpl<B>::showChatPopup(const Poker::CChatMessageInfo& line, bool playerLine, bool ownLine,
                                              bool showDealer)
{
    Poker::gui::CTableQuickSceneBase* scene = this->scene();
    Poker::gui::CTableGraphicsDataBase* data = this->graphicsData();
    if (scene == nullptr || data == nullptr || (playerLine && ownLine) || (!playerLine && !showDealer))
        return;
    // The pop-up shows the line's plain text, made without the view while the page loads.
    if (Poker::utils::CChatWebViewProvider::processor() == nullptr)
        Poker::utils::CChatWebViewProvider::createProcessor();
    if (Poker::utils::CChatWebViewProvider::processor() == nullptr)
        return;
    // The line has to be rendered before plainText is read, and with the page not loaded it is
    // done here.
    if (!Poker::utils::CChatWebViewProvider::isLoaded())
        Poker::utils::CChatWebViewProvider::processor()->renderMessage(line, showDealer, nullptr, false);
    const CStringUtf8 text = Poker::utils::CChatWebViewProvider::processor()->plainText();
    if (!playerLine)
    {
        data->setDealerPopupText(text);
        scene->drawDealerChatPopup();
        // The pop-up's text is set and drawn first, then its timer started. All dealer lines share
        // one timer number.
        this->startTableTimer(kDealerChatPopupTimer, kChatPopupMs, true);
        return;
    }
    // The helper is used without a test because onChatMessage has already returned when there is
    // none.
    const Poker::CClientGameStateBase* state = Poker::gui::ITableDialogBase::gameData()->gameState().get();
    if (state == nullptr || state->seats.empty())
        return;
    const std::uint32_t seat = state->seatIndexOfPlayer(line.m_authorId);
    // An author who holds no seat gives an index past the list, and the line then appears in the
    // chat view alone.
    if (seat >= state->seats.size())
        return;
    const auto count = static_cast<std::int32_t>(state->seats.size());
    // Turns the seat number into the drawn position. In C++ the remainder keeps the sign of the
    // dividend: with 9 seats, seat 1 and shift 3 it is -2, and adding 9 gives position 7. The
    // result lies between 0 and count - 1.
    std::int32_t position = (static_cast<std::int32_t>(seat) - data->seatShift) % count;
    if (position < 0)
        position += count;
    scene->setPlayerChatText(position, text);
    scene->drawPlayerChatPopup(position);
    // The timer number follows the drawn position, not the seat: position 7 uses
    // kSeatChatPopupTimer + 7.
    this->startTableTimer(kSeatChatPopupTimer + position, kChatPopupMs, true);
}

// Swaps the button that expands the chat for its variant with an indicator, unless the chat is
// open to the user.
template <typename B>
void CTableDialogCommonImpl<B>::markNewChatMessage()
{
    Poker::scl::IWindow* indicator = windowOf(m_btnExpandChatWithIndicator.get());
    // A tag that is not empty means the mark is already set, so further lines do nothing until it
    // is cleared.
    if (indicator == nullptr || !indicator->isValid() || !indicator->tag().empty())
        return;
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        Poker::gui::IPokerDialog* dialog = panel != nullptr ? panel->panelDialog() : nullptr;
        // Only the panel of the current mode counts: the selector panel in selector mode, the
        // plain chat panel otherwise.
        if (dialog == nullptr || !isChatPanelNode(dialog->getSkinNodeName(), m_chatSelectorMode))
            continue;
        Poker::scl::IWindow* window = panel->panelWindow();
        // An open chat panel shows the line itself.
        if (window != nullptr && window->isValid() && !window->isHidden() && dialog->isSectionExpanded())
            return;
        // The first matching panel decides; the ones after it are not looked at.
        break;
    }
    // The tag is set even when the plain button is hidden and the swap below does not happen, so
    // the unread state is kept apart from what is visible.
    indicator->setTag("V");
    Poker::scl::IWindow* plain = windowOf(m_btnExpandChat.get());
    if (plain != nullptr && plain->isValid() && !plain->isHidden())
    {
        indicator->setVisible(true);
        plain->setVisible(false);
    }
}

template <typename B>
void CTableDialogCommonImpl<B>::onServerNotice(const Poker::CMessage& message)
{
    const CStringUtf8 text = message.valueHolder<CStringUtf8>("message").value();
    // An empty notice is dropped before the window is brought to the front.
    if (text.empty())
        return;
    if (commonLogger().level() <= logging::kLevelInfo)
        commonLogger().log(logging::kLevelInfo, ("Server notice: " + loggedText(text)).c_str());
    auto* form = static_cast<Poker::scl::IForm*>(this);
    // The window comes forward first, so the message box does not open over a table that is hidden
    // behind others.
    form->bringToFront(true);
    form->showInformation(text, this->getString(kGameServerCaption));
}

// Reacts to a numbered event of the game server. Events of another table or another entry of this
// player are dropped, and numbers not listed have no effect.
template <typename B>
void CTableDialogCommonImpl<B>::onTableEvent(const Poker::CMessage& message)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CTableEvent& event = message.holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value();
    if (helper == nullptr || event.m_tableId != helper->tableInfo().m_id ||
        event.m_playerEntryIdx != helper->playerEntryIdx())
        return;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    switch (event.m_eventType)
    {
        case 1:
            onTableClosed();
            break;
        case 21:
            // Set before the call, so the reason is already known when onTableClosed shows its
            // notice.
            m_closedByPlayTimeLimit = true;
            onTableClosed();
            break;
        case 2:
        case 10:
            this->playTableSound(kEventSoundA);
            break;
        case 3:
        case 11:
        case 12:
        case 20:
            this->playTableSound(kEventSoundB);
            break;
        case 4:
            form->bringToFront(true);
            form->showInformation(event.m_text, this->getString(kGameServerCaption));
            break;
        case 7:
        {
            updateLevelLabels();
            // Closing message boxes may lead to the destruction of this window, so the guard is
            // tested before the window is used again.
            QPointer<QObject> guard = B::object();
            form->closeMessageBoxes();
            if (guard.isNull())
                return;
            form->bringToFront(true);
            form->showWarning(this->getString("info-message.tournament.time-ended"),
                              this->getString(kGameServerCaption));
            break;
        }
        case 8:
        {
            updateLevelLabels();
            // The same precaution as for event 7: the window may be gone once the re-entry offer
            // returns. A table closing that arrives while the question is open is only noted by
            // onTableClosed.
            QPointer<QObject> guard = B::object();
            offerReentry();
            if (guard.isNull())
                return;
            form->bringToFront(true);
            form->showInformation(event.m_text, this->getString(kGameServerCaption));
            break;
        }
        case 16:
            form->bringToFront(true);
            showBountyMessage(event.m_text);
            break;
        case 17:
            this->playTableSound(kEventSoundBounty);
            // This text and that of events 18 and 19 stay for ten seconds as pop-up information,
            // without a message box and without bringing the window forward.
            showPopupInfo(event.m_text, kPopupInfoMs);
            break;
        case 18:
        case 19:
            showPopupInfo(event.m_text, kPopupInfoMs);
            break;
        case 22:
            showShootoutRoundWinner(event.m_text);
            break;
        default:
            break;
    }
}

template <typename B>
void CTableDialogCommonImpl<B>::onTableInfo(const Poker::CMessage& message)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CTableInfo& info = message.holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
    // The table id alone decides here; unlike chat and events, a description is not tied to one
    // entry.
    if (helper == nullptr || info.m_id != helper->tableInfo().m_id)
        return;
    // Lines already shown are built anew under the new description, and an info tip still open is
    // taken down.
    Poker::utils::CChatWebViewProvider::rebuild();
    this->hideInfoTip();
}

template <typename B>
void CTableDialogCommonImpl<B>::onGameStateRefresh()
{
    // The controls are refreshed here only while the sit-out box is checked; isLive comes first
    // because the box may not exist.
    if (isLive(m_chkSitOut.get()) && m_chkSitOut->isChecked())
        updateTableControls();
    if (m_statProcessor != nullptr)
        m_statProcessor->refresh();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // A tour number of 0 means there is no tournament lobby to ask for. Otherwise each refresh
    // requests its data, with this dialog passed along.
    if (helper != nullptr && helper->tableInfo().m_tour != 0)
        if (Poker::cc::CCoreAppManager* app = this->appManager())
            app->requestTournamentLobbyInfo(helper->tableInfo().m_tour, static_cast<Poker::gui::IPokerDialog*>(this));
}

template <typename B>
void CTableDialogCommonImpl<B>::clearActionControls()
{
    showStakeControls(false);
    updateSeatCheckBoxes();
}

// Asks for the player to stand up once the session time limit is reached, provided responsible
// gaming is switched on.
template <typename B>
void CTableDialogCommonImpl<B>::leaveIfSessionLimitReached()
{
    // The check boxes are brought up to date in any case, before the conditions for leaving are
    // examined.
    updateSeatCheckBoxes();
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration == nullptr || !configuration->useResponsibleGaming())
        return;
    // The limit is known only to CAppManager; with a manager of another type the cast gives null
    // and the player stays seated.
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(this->appManager());
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (app == nullptr || helper == nullptr || model == nullptr || !app->isSessionDurationLimitReached())
        return;
    // Only a request: it names the table and this window's entry, so the player's other entries
    // are not affected.
    model->requestStandUpFromTable(helper->tableInfo().m_id, helper->playerEntryIdx(), leaveMethod(),
                                   static_cast<Poker::gui::IPokerDialog*>(this));
}

// Ends the table once, however many closing events arrive.
template <typename B>
void CTableDialogCommonImpl<B>::onTableClosed()
{
    if (m_tableEnded)
        return;
    // While the re-entry question is open the closing is only remembered. m_tableEnded stays
    // false, so a later call can still show the notice.
    if (m_reentryAsked)
    {
        m_closedDuringReentry = true;
        return;
    }
    // Set before the notice, so a second closing event that arrives while it is showing returns at
    // the top.
    m_tableEnded = true;
    showTableClosedNotice();
}

// As with the menus, the templates live in a source file and need explicit instantiation. The
// signatures must match the definitions above exactly, or the build fails.
#define ZAD_TABLE_COMMON_MESSAGES(B)                                                                          \
    template void CTableDialogCommonImpl<B>::onChatMessage(const Poker::CMessage&);                           \
    template void CTableDialogCommonImpl<B>::showChatPopup(const Poker::CChatMessageInfo&, bool, bool, bool); \
    template void CTableDialogCommonImpl<B>::markNewChatMessage();                                            \
    template void CTableDialogCommonImpl<B>::onServerNotice(const Poker::CMessage&);                          \
    template void CTableDialogCommonImpl<B>::onTableEvent(const Poker::CMessage&);                            \
    template void CTableDialogCommonImpl<B>::onTableInfo(const Poker::CMessage&);                             \
    template void CTableDialogCommonImpl<B>::onGameStateRefresh();                                            \
    template void CTableDialogCommonImpl<B>::clearActionControls();                                           \
    template void CTableDialogCommonImpl<B>::leaveIfSessionLimitReached();                                    \
    template void CTableDialogCommonImpl<B>::onTableClosed();

// The same two dialog bases as for the menu members, so the message members exist for both kinds
// of window.
ZAD_TABLE_COMMON_MESSAGES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_MESSAGES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_MESSAGES

}  // namespace Poker::forms
