// The table window's part of the notification chain: which notification or reply reaches which
// operation of the common logic, and the handlers of replies and of the window's own
// notifications.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>

#include "app/core_app_manager.h"
#include "base/date_time.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "services/notification_sink_host.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/welcome/table_welcome_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;
namespace nt = Poker::cdm;

namespace
{

// Catalogue types the routing tells apart.
constexpr std::uint32_t kChatType = 0;
// The general answer message. A reply of another type carries no result code as far as
// isResultWithCode is concerned, so it matches neither success nor a refusal there.
constexpr std::uint32_t kResultType = 1;
constexpr std::uint32_t kSitDownType = 11;
constexpr std::uint32_t kGetTableStateType = 14;
constexpr std::uint32_t kGoToAwayType = 16;
constexpr std::uint32_t kNotifyFromServerType = 32;
constexpr std::uint32_t kGoToTableType = 34;
constexpr std::uint32_t kTableEventType = 26;
constexpr std::uint32_t kTableClosedType = 62;
constexpr std::uint32_t kServerDownType = 89;
constexpr std::uint32_t kPlayerCommandType = 161;
constexpr std::uint32_t kReserveSeatType = 162;
constexpr std::uint32_t kBuyInRangeType = 191;
constexpr std::uint32_t kPlayExType = 307;
constexpr std::uint32_t kSpinRegistrationType = 364;
constexpr std::uint32_t kDestroyClubTableType = 506;
constexpr std::uint32_t kClubParticipationNotifyType = 522;
// Table text messages: the pocket-cards prize of cash tables and of tournaments.
constexpr std::int32_t kCashPocketPrize = 1501;
constexpr std::int32_t kTournamentPocketPrize = 1502;
// Custom text messages: bit 17 marks a message for one table, bit 18 is the panel's flag.
constexpr std::int32_t kTableTextBit = 0x20000;
// The tournament flags that hide failures of the game-state and player-command requests.
constexpr std::uint32_t kHideTableErrorsFlag = 0x100000;
// Counts only together with m_maxEntries in onFailedReply: a tournament of two or more entries
// hides table errors unless this bit is set, while kHideTableErrorsFlag hides them whatever the
// number of entries.
constexpr std::uint32_t kReentryFlag = 0x200000;
// Local notification of a club's tables.
constexpr std::int32_t kClubTablesNotification = 88;
// A resource key, not the caption itself: it goes through getString before it reaches a message
// box.
constexpr const char* kServerCaption = "common-string.server";

// Player commands whose failures the table shows nowhere.
bool isSilentPlayerCommand(std::int32_t command)
{
    // The numbers are values of the "command" field of a player-command request. A failure of a
    // command not listed here is still shown, unless the tournament's flags hide it first, so a
    // new command is loud until it is added.
    switch (command)
    {
        case 3:
        case 4:
        case 10:
        case 11:
        case 12:
        case 13:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 32:
        case 33:
            return true;
        default:
            return false;
    }
}

// The holder of a field the message type has and still sends; null otherwise.
const Poker::CHolder* holderNamed(const Poker::CMessage& message, const char* name)
{
    // An undeclared field is answered here, without an exception. The try below is left with the
    // fields that are declared but have no index to give.
    if (!message.descriptor().hasField(name))
        return nullptr;
    try
    {
        const std::size_t index = message.descriptor().fieldIndex(name);
        // The descriptor may know more fields than this message has holders for; the bound turns
        // such an index into null instead of a read past the end.
        return index < message.holderCount() ? &message.holder(index) : nullptr;
    }
    catch (const std::exception&)
    {
        // A field removed from the protocol.
        return nullptr;
    }
}

// A number field of a message whatever integer holder it has; 0 when there is none.
std::int64_t numberField(const Poker::CMessage& message, const char* name)
{
    // The holder's real type picks the conversion, so callers need not know whether the protocol
    // declares a field signed or unsigned. Widening to 64 bits keeps both ranges apart: unsigned
    // 3000000000 stays 3000000000 and signed -1 stays -1. A holder of another type, a 64-bit one
    // included, gives 0 just like a missing field, so a caller can't tell a real 0 from an absent
    // one.
    const Poker::CHolder* found = holderNamed(message, name);
    if (found == nullptr)
        return 0;
    const Poker::CHolder& holder = *found;
    if (const auto* u = dynamic_cast<const Poker::CVHolder<unsigned int>*>(&holder))
        return u->value();
    if (const auto* i = dynamic_cast<const Poker::CVHolder<int>*>(&holder))
        return i->value();
    return 0;
}

CStringUtf8 textField(const Poker::CMessage& message, const char* name)
{
    // A null from holderNamed passes through dynamic_cast as null, so a missing field and a field
    // that holds no text both end in the empty string.
    if (const auto* text = dynamic_cast<const Poker::CVHolder<CStringUtf8>*>(holderNamed(message, name)))
        return text->value();
    return CStringUtf8();
}

bool isResultWithCode(const Poker::CMessage* reply, std::int64_t code)
{
    // The type is tested before the code because numberField gives 0 for a message without
    // "resultCode": without that test, a reply of any other type would pass for success when code
    // is 0.
    return reply != nullptr && reply->type() == kResultType && numberField(*reply, "resultCode") == code;
}

}  // namespace

bool ITableDialogCommon::messageBoolField(const Poker::CMessage& message, const char* name)
{
    // Asks for the holder by its exact type. Unlike numberField there is no fallback value here,
    // so use it for a field the message type is known to declare as bool.
    return message.holderAs<Poker::CVHolder<bool>>(name).value();
}

std::int64_t ITableDialogCommon::messageInt64Field(const Poker::CMessage& message, const char* name)
{
    // The 64-bit counterpart of numberField, which doesn't read long long holders and would return
    // 0 for them.
    return message.holderAs<Poker::CVHolder<long long>>(name).value();
}

// Hands runNotificationLayer two steps: the common logic and the base class's own handler. The
// bool of dispatchCommonNotification is dropped in the first lambda, so a notification handled
// here is not kept from the base on that account.
template <typename B>
void CTableDialogCommonImpl<B>::handleNotification(const CNotification& notification)
{
    runNotificationLayer(
        "CTableDialogCommonImpl::handleNotification", [&] { dispatchCommonNotification(notification); },
        [&] { B::handleNotification(notification); });
}

// Routes in two passes. The first switch takes connection changes, server messages and request
// replies and returns from each of them; the second takes the model's notifications. In the second
// a break means "not for this table or tournament" and leads to the final false, while true means
// the notification was dealt with, even if there was nothing to do.
template <typename B>
bool CTableDialogCommonImpl<B>::dispatchCommonNotification(const CNotification& notification)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // Requests are stamped with the address of the IPokerDialog part of the window. With several
    // base classes that address can differ from this, so the cast must come before the conversion
    // to void*, or the requester comparison below would fail for the window's own replies.
    void* const self = static_cast<Poker::gui::IPokerDialog*>(this);
    const std::int32_t type = notification.type();
    // The same objectId holds a table id or a tournament id depending on the notification type, so
    // each case must pick the matching test. A wrong pick would compare ids of different kinds,
    // which may be equal by chance.
    auto forTable = [&] { return notification.objectId() == table.m_id; };
    auto forTournament = [&] { return notification.objectId() == table.m_tour; };
    // The hand-step notifications carry the address of the helper's step cursor as requester.
    // Testing it besides the table id keeps out those raised for the same table by another helper.
    auto fromHelper = [&]
    { return forTable() && notification.requester() == static_cast<const void*>(&helper->stepCursor()); };

    switch (type)
    {
        case nt::NTConnected:
            onGameServerConnected(notification);
            return true;
        case nt::NTDisconnected:
            onGameServerDisconnected(notification);
            return true;
        case nt::NTMessageReceived:
        {
            const Poker::CMessage* message = notification.message();
            if (message != nullptr && message->type() == kClubParticipationNotifyType)
            {
                // A club message that names this table ends here with an early refresh of the
                // controls. One for another club or table goes on to onServerMessage, which has no
                // case for it and merely updates the caption. The test for a non-zero m_club
                // matters because numberField gives 0 for a missing "clubId", which would equal
                // the 0 of a table without a club.
                if (table.m_club != 0 && numberField(*message, "clubId") == table.m_club &&
                    numberField(*message, "tableId") == table.m_id)
                {
                    this->expireRefreshClock();
                    return true;
                }
            }
            onServerMessage(notification);
            return true;
        }
        case nt::NTRequestReply:
        {
            const Poker::CMessage* request = notification.request();
            if (request == nullptr)
                return false;
            const std::uint32_t requestType = request->type();
            // A filter ahead of the real dispatch: a request type missing from this list gives
            // false before the requester is looked at. A new reply handler therefore needs its
            // type in both switches; added to the second one alone it would not be reached.
            switch (requestType)
            {
                case kBuyInRangeType:
                case kChatType:
                case kSpinRegistrationType:
                case kPlayExType:
                case kDestroyClubTableType:
                case kSitDownType:
                case kReserveSeatType:
                    break;
                default:
                    return false;
            }
            // Replies to another window's requests end here.
            if (notification.requester() != self)
                return true;
            switch (requestType)
            {
                case kBuyInRangeType:
                    onBuyInRange(notification);
                    break;
                case kChatType:
                    onChatSent(notification);
                    break;
                case kSpinRegistrationType:
                    onSpinRegistrationReply(notification);
                    break;
                case kPlayExType:
                {
                    // Taken, the turn stays answered until the room's next state; refused, the
                    // player acts again.
                    if (!isResultWithCode(notification.message(), 0))
                        helper->clearTurnAnswered();
                    // The controls are left alone while the scene animates; without a scene there
                    // is nothing to wait for and they are updated at once.
                    if (!(this->scene() != nullptr && this->sceneAnimating()))
                        updateTableControls();
                    break;
                }
                case kDestroyClubTableType:
                    onClubTableDestroyed(notification);
                    break;
                case kReserveSeatType:
                    // Runs for each reply to this window's seat reservation, whatever its result
                    // code.
                    timeStamp = zad::base::utcNowAsString();
                    break;
                default:
                {
                    // SitDown: the automatic top-up takes its answer; failures also go to
                    // onFailedReply. The sink counts only code 1 as a failure: a seat the room
                    // refuses with 6 goes there from here, unless a top-up waited for it.
                    const Poker::CMessage* answer = notification.message();
                    // A reply that is not a Result counts as 0 here, whereas onFailedReply passes
                    // -1 to onSitDownAnswered in the same situation.
                    const std::int64_t code =
                        answer != nullptr && answer->type() == kResultType ? numberField(*answer, "resultCode") : 0;
                    // Read before onSitDownAnswered, which takes the answer for a pending top-up:
                    // the question is whether one was waiting when the reply came, not whether one
                    // is left afterwards.
                    const bool topUpPending = this->m_topUpGameId != 0;
                    QPointer<QObject> alive = B::object();
                    onSitDownAnswered(code);
                    // With code 6 and no top-up, for example, the reply goes to onFailedReply,
                    // which shows the error and asks for a new buy-in range on a cash table. With
                    // code 6 and a top-up pending it stops here. The guard is tested last because
                    // onSitDownAnswered may have destroyed the window, and then no member may be
                    // touched.
                    if (code == 6 && !topUpPending && !alive.isNull())
                        onRequestFailed(notification);
                    break;
                }
            }
            return true;
        }
        default:
            break;
    }

    switch (type)
    {
        case nt::NTTournamentState:
            if (!forTournament())
                break;
            onTournamentLevelChanged(notification);
            return true;
        case nt::NTGameEvent:
            if (!forTable())
                break;
            // The level labels have a meaning in tournaments alone; a cash table has m_tour equal
            // to 0.
            if (table.m_tour != 0)
                updateLevelLabels();
            reclaimSeat();
            this->moveToNextStep(false);
            return true;
        case nt::NTTableChanged:
            if (!forTable())
                break;
            updateWaitListLabel();
            // A join or leave answered, a seat offered: the wait-list buttons follow at once, not
            // at whatever notification comes next.
            this->expireRefreshClock();
            return true;
        case nt::NTPlayerInTournamentStatus:
            if (!forTournament())
                break;
            updateSharePrizeLabels();
            updateRebuyInfo();
            return true;
        case nt::NTTournamentCommandDone:
            if (!forTournament())
                break;
            onAutoRebuyReply(notification);
            return true;
        case nt::NTTournamentCommandFailed:
            if (!forTournament())
                break;
            onAutoRebuyState(notification);
            return true;
        case nt::NTRebuySucceeded:
        case nt::NTRebuyResult:
        case nt::NTRebuyRefused:
            if (!forTournament())
                break;
            onRebuyNotification(notification);
            return true;
        case nt::NTGameReplayLoaded:
            if (!forTable())
                break;
            // The record must belong to the hand the cursor is on, or states of the wrong hand
            // would be skipped. The count must be positive before the cast: -1 would turn into
            // 4294967295 states.
            if (notification.uintValue("gameId") == helper->stepCursor().gameId && notification.intParam() > 0)
                helper->skipRecordedStates(static_cast<std::uint32_t>(notification.intParam()));
            return true;
        case nt::NTPlayerEndTournamentResult:
            if (!forTable())
                break;
            onPlayerEndTournament(notification);
            return true;
        case nt::NTGameAction1:
        case nt::NTGameAction2:
            // Both hand-step groups share one requester test and then branch on the type again, so
            // a type added to the case list must also get its own branch; otherwise it falls into
            // the last else.
            if (!fromHelper())
                break;
            if (type == nt::NTGameAction1)
                onNewGameStarted(notification);
            else
                onNewRoundStarted(notification);
            return true;
        case nt::NTGameAction3:
        case nt::NTGameAction5:
        case nt::NTGameAction6:
        case nt::NTGameAction7:
        case nt::NTGameAction8:
            if (!fromHelper())
                break;
            if (type == nt::NTGameAction3)
                updateTableControls();
            else if (type == nt::NTGameAction5)
                onGameStateRefresh();
            else if (type == nt::NTGameAction6)
                reservedHook1();
            else if (type == nt::NTGameAction7)
                clearActionControls();
            else
            {
                // The hand is over: a sit-out ticked during it asks now (applySitOut does
                // nothing with the box clear), as the room may deal the next hand straight after
                // this state, with none outside a hand between.
                applySitOut();
                leaveIfSessionLimitReached();
            }
            return true;
        case nt::NTPlayerNoteChanged:
        {
            if (this->scene() == nullptr || this->sceneAnimating())
                return true;
            const Poker::CClientGameStateBase* state = this->drawnState();
            if (state == nullptr)
                return true;
            // Here objectId is a player's id. A player who isn't seated in the drawn state gives
            // an index outside the seats, and the comparison with the size keeps that index from
            // reaching drawSeat.
            const std::uint32_t seat = state->seatIndexOfPlayer(notification.objectId());
            if (seat < state->seats.size())
                this->scene()->drawSeat(static_cast<int>(seat), false);
            return true;
        }
        case nt::NTTableWindowOpened:
        case nt::NTTableWindowClosed:
            updateBackButtons();
            return true;
        case nt::NTLobbyCustomText:
            showCustomTextMessage(notification);
            return true;
        case nt::NTTableViewEvent:
            // The test is the reverse of the other cases: an event of this very table is left
            // unhandled, and one of another table refreshes the back buttons.
            if (forTable())
                break;
            updateBackButtons();
            return true;
        case nt::NTLobbyState:
            afterInitDialog();
            return true;
        case nt::NTPlayerChanged:
            updateAccountButton();
            return true;
        case nt::NTPlayerDetails:
            updateBalanceLabel();
            return true;
        case nt::NTReserveSeatResult:
            if (!forTable())
                break;
            // The range asked for here comes back as a request reply with self as requester, and
            // the first switch then takes it to onBuyInRange. Passing another requester would make
            // that reply end at the ownership test.
            if (Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel())
                model->requestTableSitDownBuyInRange(table.m_id, helper->playerEntryIdx(), self);
            this->expireRefreshClock();
            return true;
        case nt::NTTournamentChanged:
            if (!forTournament())
                break;
            updateLevelLabels();
            return true;
        // No table test here: onSeatTaken, like onTableTextMessage and showCustomTextMessage,
        // compares the ids itself.
        case nt::NTSeated:
            onSeatTaken(notification);
            return true;
        case nt::NTCustomText:
            onTableTextMessage(notification);
            return true;
        case nt::NTTableMenuAction:
            updateUnreadChatLabels();
            return true;
        default:
            break;
    }
    return false;
}

// Runs the handler for the message type, then does the work common to all types: the caption, and
// the chat focus if this message seated the player. The second half runs for types without a case
// too, but not for a null message.
template <typename B>
void CTableDialogCommonImpl<B>::onServerMessage(const CNotification& notification)
{
    const Poker::CMessage* message = notification.message();
    if (message == nullptr)
        return;
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Taken before the handlers run, since one of them may seat the player. The comparison at the
    // end finds the change from unseated to seated, so the focus moves once and not at every later
    // message.
    const bool seatedBefore = this->isClientSeated();
    // Tracks the window's object across the handlers, any of which may end with the window
    // destroyed.
    QPointer<QObject> guard = B::object();
    switch (message->type())
    {
        case kChatType:
            onChatMessage(*message);
            break;
        case kTableEventType:
            onTableEvent(*message);
            break;
        case kNotifyFromServerType:
            // The lobby's notices are the application's to show.
            if (notification.tag() != "lobby")
                onServerNotice(*message);
            break;
        case kGoToTableType:
            // The message names one of the player's table entries; a window that shows another
            // entry ignores it.
            if (helper != nullptr && message->uintHolder("playerEntryIdx").value() == helper->playerEntryIdx())
                onTableInfo(*message);
            break;
        case kTableClosedType:
            // m_tableEnded makes the closing a one-time step: a repeated message stops here and
            // opens no second notice.
            if (m_tableEnded || helper == nullptr || message->uintHolder("tableId").value() != helper->tableInfo().m_id)
                break;
            // Set before the notice is shown, so that a server-down message or a destroy reply
            // arriving while it stands finds the table already ended and doesn't close the window
            // under it.
            m_tableEnded = true;
            // Kept for closeTableAfterNotice, which runs long after this message is gone.
            m_closedByPlayTimeLimit = messageBoolField(*message, "byPlayTimeLimit");
            showTableClosedNotice();
            break;
        case kServerDownType:
            if (!m_tableEnded)
                this->postClose(-1);
            break;
        default:
            break;
    }
    // Past this point members are used again. A null guard means the object was destroyed; the
    // second test also stops the method when the object no longer leads back to this window.
    if (guard.isNull() || Poker::scl::IWindow::fromObject(guard.data()) != this)
        return;
    this->updateCaption();
    if (!seatedBefore && this->isClientSeated() && isLive(m_chatEdit.get()))
    {
        // An inactive window must not pull the keyboard focus away from the one in use, so the
        // wish is stored in m_focusChatOnActivation for the time it is activated.
        if (static_cast<Poker::scl::IForm*>(this)->isActiveForm(false))
            windowOf(m_chatEdit.get())->setFocus();
        else
            m_focusChatOnActivation = true;
    }
}

// Shows the closing notice without blocking and leaves the closing itself to
// closeTableAfterNotice, once the box is answered.
template <typename B>
void CTableDialogCommonImpl<B>::showTableClosedNotice()
{
    // A prize box already shown, or a prize text still held, takes precedence: then neither the
    // notice nor its timer is started.
    if (m_prizeBoxShown || !m_sharePrizeText.empty() || !m_noSharePrizeText.empty())
        return;
    // The timer starts along with the box, so there is a time limit that doesn't depend on the
    // player's answer.
    this->startTableTimer(kTableClosedTimer, kTableClosedMs, true);
    // The answer comes after this method has returned, possibly after the window is gone. The
    // callback therefore holds the guard next to the raw this and tests it before it uses any
    // member.
    QPointer<QObject> guard = B::object();
    static_cast<Poker::scl::IForm*>(this)->showWarningAsync(
        this->getString("info-message.table.closed"), this->getString("common-string.gameserver"),
        [this, guard](std::int32_t, bool)
        {
            if (guard.isNull() || Poker::scl::IWindow::fromObject(guard.data()) != this)
                return;
            // The callback is entered from the message box, outside the notification handlers, so
            // it brings its own guarded call with the common logger.
            zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::closeTableAfterNotice",
                                   [this] { closeTableAfterNotice(); });
        });
}

template <typename B>
void CTableDialogCommonImpl<B>::closeTableAfterNotice()
{
    // The window may have become invalid between the notice and this call; nothing is left to
    // close then.
    if (!B::isValid())
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Both conditions are needed: the table must carry the time-based flag and the closing message
    // must have given play time as its reason. A timed table closed for another reason closes
    // without the local notice.
    if (helper != nullptr && model != nullptr && (helper->tableInfo().m_flags & kTimeBasedTableFlag) != 0 &&
        m_closedByPlayTimeLimit)
    {
        // The application's local notice of a timed table closed by its play time, on the queue
        // the application object posts its local notices to.
        auto notice = std::make_unique<CNotification>(nt::NTLocalNotification);
        notice->setParam(CStringUtf8("tableId"), CStringUtf8::fromUInt32(helper->tableInfo().m_id));
        model->notifications().push(std::move(notice));
    }
    // Boxes still open over the table go before the close is posted, so none outlives its window.
    static_cast<Poker::scl::IForm*>(this)->closeMessageBoxes();
    this->postClose(-1);
}

// Ends a chat post that began with the input disabled. The text is treated by result, while the
// refresh and the focus follow whether the post was taken or refused.
template <typename B>
void CTableDialogCommonImpl<B>::onChatSent(const CNotification& reply)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CMessage* request = reply.request();
    // The table id comes from the request, not the reply: an answer to a post made for another
    // table than the one now shown must not clear what is being typed here.
    if (helper == nullptr || request == nullptr || !isLive(m_chatEdit.get()) ||
        numberField(*request, "tableId") != helper->tableInfo().m_id)
        return;
    // A refused post stays in the input, so the player can send it again without retyping.
    if (isResultWithCode(reply.message(), 0))
        windowOf(m_chatEdit.get())->setText(CStringUtf8());
    // The post disabled the chat input and refreshed the controls a moment ago; a throttled
    // refresh would leave the input off until the table next changes, and a quiet table may not
    // change for many seconds.
    this->expireRefreshClock();
    if (static_cast<Poker::scl::IForm*>(this)->isActiveForm(false))
        windowOf(m_chatEdit.get())->setFocus();
    else
        m_focusChatOnActivation = true;
}

// Closes the window after this table was destroyed at the window's own request; the routing lets
// no other window's reply through.
template <typename B>
void CTableDialogCommonImpl<B>::onClubTableDestroyed(const CNotification& reply)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CMessage* request = reply.request();
    // m_tableEnded leaves the closing to the notice if the server's closing message came first. A
    // refusal changes nothing, as the table still exists.
    if (helper == nullptr || request == nullptr || m_tableEnded || !isResultWithCode(reply.message(), 0) ||
        numberField(*request, "tableId") != helper->tableInfo().m_id)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (table.m_club != 0 && model != nullptr)
    {
        // Marked before the notification is queued, so whoever handles it finds the table already
        // removed from the list. The notification carries the club's id, not the table's.
        model->tables().markTableRemoved(table.m_id);
        model->notifications().push(std::make_unique<CNotification>(kClubTablesNotification, table.m_club));
    }
    // Stands outside the club branch: the window closes even when there is no club or no data
    // model to update.
    this->postClose(-1);
}

// Turns a prize message for this table into the matching display: 1501 gives showPocketCardsPrize
// false and 1502 gives it true. Another number is ignored, and the tag is passed on as the text.
template <typename B>
void CTableDialogCommonImpl<B>::onTableTextMessage(const CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || notification.objectId() != helper->tableInfo().m_id)
        return;
    const std::int32_t kind = notification.intParam();
    if (kind == kCashPocketPrize)
        showPocketCardsPrize(notification.tag(), false);
    else if (kind == kTournamentPocketPrize)
        showPocketCardsPrize(notification.tag(), true);
}

template <typename B>
void CTableDialogCommonImpl<B>::showCustomTextMessage(const CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const std::uint32_t objectId = notification.objectId();
    // With bit 17 set, objectId 7 and table 9 the message is dropped. With objectId 0, or with the
    // bit clear, it goes on, so a message not tied to a table can appear in every table window
    // that receives it.
    if ((notification.intParam() & kTableTextBit) != 0 && objectId != 0 && objectId != helper->tableInfo().m_id)
        return;
    // The presence of the parameter is tested first, because a message without "tournamentId" is
    // meant to pass; comparing a value read from a missing parameter would mix the two cases.
    if (notification.params().count(CStringUtf8("tournamentId")) != 0 &&
        notification.uintValue("tournamentId") != helper->tableInfo().m_tour)
        return;
    // One custom text message at a time: the one shown goes first.
    Poker::gui::IPokerPanel* previous = m_customTextMessagePanel;
    // Cleared before the panel is destroyed, so nothing that runs during the destruction can reach
    // the old panel through this member.
    m_customTextMessagePanel = nullptr;
    // The pointer may be stale if the panel was closed in the meantime. The search compares
    // addresses without following them, and a pointer not in m_panels is simply forgotten, which
    // prevents a second destruction.
    if (previous != nullptr && std::find(m_panels.begin(), m_panels.end(), previous) != m_panels.end())
    {
        // Out of the list first, destroyed second: m_panels must not hold a dead panel at any
        // time.
        m_panels.erase(std::remove(m_panels.begin(), m_panels.end(), previous), m_panels.end());
        this->destroyPanel(previous);
    }
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    // The lambda holds the notification by reference, so it must be run within this call and not
    // be stored for later.
    Poker::gui::IPokerPanel* panel = this->createPanel(
        window, [this, &notification] { return createCustomTextMessagePanel(notification); }, false, false);
    if (panel == nullptr)
        return;
    // The list entry and the member belong together: the next message replaces the panel only if
    // it finds the pointer in both places.
    m_panels.push_back(panel);
    m_customTextMessagePanel = panel;
    if (Poker::scl::IWindow* panelWindow = panel->panelWindow())
        panelWindow->setVisible(true);
}

template <typename B>
void CTableDialogCommonImpl<B>::onSeatTaken(const CNotification& notification)
{
    showWelcomePanel(notification);
}

// Greets the player who has just sat down at a cash table. The panel is built twice: a first
// instance tells the name of the skin node and is destroyed, and the shown one is made through
// createPanel if the skin has that node.
template <typename B>
void CTableDialogCommonImpl<B>::showWelcomePanel(const CNotification& notification)
{
    // The entry index in uintParam must be this window's, or another player's seat would trigger
    // the greeting. A notification without a requester and any tournament table are turned away as
    // well.
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || notification.objectId() != helper->tableInfo().m_id ||
        notification.uintParam() != helper->playerEntryIdx() || notification.requester() == nullptr ||
        helper->tableInfo().m_tour != 0)
        return;
    // A panel still in the list is kept as it is and only the caption is refreshed. If the pointer
    // is no longer in the list the panel has gone, and a new one is made.
    if (m_welcomePanel != nullptr && std::find(m_panels.begin(), m_panels.end(), m_welcomePanel) != m_panels.end())
    {
        this->updateCaption();
        return;
    }
    // A probe panel tells the welcome panel's node; the skin decides whether it shows.
    Poker::gui::IPokerPanel* probe = createWelcomePanel();
    if (probe != nullptr)
    {
        Poker::gui::IPokerDialog* probeDialog = probe->panelDialog();
        // Must be worked out before the probe is destroyed, since the node name is asked of the
        // probe's own dialog.
        const bool hasNode =
            probeDialog != nullptr && this->getResLoader().hasNode(probeDialog->getSkinNodeName());
        this->destroyPanel(probe);
        if (hasNode)
        {
            auto* window = static_cast<Poker::scl::IWindow*>(this);
            // Made on the sit-down, outside the window's skin load: the window's size now goes to
            // the loader, so that a tiled or resized table shows the greeting at its own scale.
            Poker::gui::IPokerPanel* panel =
                this->createPanel(window, [this] { return createWelcomePanel(); }, true, false);
            if (panel != nullptr)
            {
                m_panels.push_back(panel);
                m_welcomePanel = panel;
                if (Poker::scl::IWindow* panelWindow = panel->panelWindow())
                    panelWindow->setVisible(true);
                // Counted once per panel really made: a repeated notification that finds the panel
                // in place returns before this, and so nothing is reported twice for it.
                const Poker::common::CPokerConfiguration* configuration =
                    Poker::common::CPokerConfiguration::instance();
                if (configuration != nullptr && configuration->useGoogleAnalytics())
                    if (Poker::cc::CCoreAppManager* app = this->appManager())
                        app->reportSitToTableClick();
            }
        }
    }
    // Reached without a panel too: sitting down changes the caption whether or not the skin has a
    // greeting.
    this->updateCaption();
}

template <typename B>
Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createWelcomePanel()
{
    // A failed cast gives null, which the caller that probes the skin takes as "no greeting".
    return dynamic_cast<Poker::gui::IPokerPanel*>(
        ITableWelcomePanel::createInstance(*this, Poker::gui::ITableDialogBase::gameData()));
}

// Brings the account button in line with the login state and does the seat and anti-bot work that
// goes with it. It runs on each player change, so its steps must bear repetition.
void ITableDialogCommon::updateAccountButton()
{
    // This class is not itself a dialog; the cast finds the dialog part of the complete window
    // object at run time and gives null if there is none.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    if (dialog == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = dialog->sink().dataModel();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    Poker::scl::IWindow* button = windowOf(m_btnAccount.get());
    // Tested apart from the login state: a skin without the button must still get its seat
    // reclaimed, or its anti-bot state reset, below.
    const bool hasButton = button != nullptr && button->isValid();
    if (loggedIn)
    {
        reclaimSeat();
        if (hasButton)
        {
            const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
            const CStringUtf8 name = Poker::utils::displayedPlayerName(account.nickName, account.displayName);
            // The view points into name, so name must live until substituteArgs has built the
            // caption.
            const std::string_view args[] = {std::string_view(name.c_str(), name.size())};
            button->setText(zad::base::substituteArgs(dialog->getString("dlg.mainlobby.btn-account"), args, 1));
        }
    }
    else
    {
        // Logging out starts the anti-bot check afresh: the clock is reset and the full number of
        // attempts is given back, so the next login inherits nothing from the last one.
        resetAntiBotClock();
        m_antiBotAttempts = kAntiBotAttempts;
        if (hasButton)
            button->setText(dialog->getString("dlg.mainlobby.btn-login"));
    }
    dialog->updateCaption();
}

template <typename B>
bool CTableDialogCommonImpl<B>::isAuthorizationRequired(const CNotification& notification)
{
    // True for a Result with code 4 to a request of this very window. A code 4 for another
    // window's request is left to that window.
    return notification.type() == nt::NTRequestReply &&
           notification.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this)) &&
           isResultWithCode(notification.message(), 4);
}

// The entry for failures, called from outside and also by dispatchCommonNotification for a seat
// refused with 6. The guarded call lets the routing reuse it without handling errors of
// onFailedReply itself.
template <typename B>
void CTableDialogCommonImpl<B>::onRequestFailed(const CNotification& notification)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onFailedReply",
                           [&] { onFailedReply(notification); });
}

template <typename B>
void CTableDialogCommonImpl<B>::onRequestPending(const CNotification& notification)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onNoticeReply",
                           [&] { onNoticeReply(notification); });
}

// Works in a fixed order: undo the state the refused request left behind, decide whether the
// player sees an error, show it, then report to analytics. The error box runs the event loop, so
// the state is settled before it and the window is checked after it.
template <typename B>
void CTableDialogCommonImpl<B>::onFailedReply(const CNotification& reply)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CMessage* request = reply.request();
    const Poker::CMessage* result = reply.message();
    const CStringUtf8 text = result != nullptr ? textField(*result, "text") : CStringUtf8();
    auto* form = static_cast<Poker::scl::IForm*>(this);
    if (helper == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // Testing turnAnswered makes this harmless if the reply was already routed through
    // dispatchCommonNotification, which clears the same mark: the second visit finds it clear and
    // skips the update.
    if (reply.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this)) && request != nullptr &&
        request->type() == kPlayExType && helper->turnAnswered())
    {
        // The action did not go through: the turn is the player's again.
        Poker::gui::ITableDialogBase::gameData()->clearTurnAnswered();
        if (!(this->scene() != nullptr && this->sceneAnimating()))
            updateTableControls();
    }
    if (reply.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this)) && request != nullptr &&
        request->type() == kSitDownType)
    {
        // A refused take-back may be asked again on a later state.
        m_reclaimAsked = false;
        // A pending top-up takes the answer first: the box below runs the event loop.
        QPointer<QObject> alive = B::object();
        // -1 marks a failure without a Result message, so that it can't be mistaken for the 0 of a
        // success.
        onSitDownAnswered(result != nullptr && result->type() == kResultType ? numberField(*result, "resultCode") : -1);
        if (alive.isNull())
            return;
    }
    // Codes 6 and 1 get the sit-down treatment: the error box, then a new buy-in range. A sit-down
    // that failed with another code goes on to the general path below.
    if (reply.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this)) && request != nullptr &&
        request->type() == kSitDownType && (isResultWithCode(result, 6) || isResultWithCode(result, 1)))
    {
        // Set before the box opens, because notifications handled while it stands must already see
        // the failure.
        m_sitDownFailed = true;
        QPointer<QObject> guard = B::object();
        form->showError(text, this->getString(kServerCaption));
        if (guard.isNull() || Poker::scl::IWindow::fromObject(guard.data()) != this)
            return;
        // A new range lets a cash player try again with a valid amount; its reply arrives at
        // onBuyInRange. A tournament seat has no buy-in to choose, so nothing is asked.
        if (table.m_tour == 0)
            if (Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel())
                model->requestTableSitDownBuyInRange(table.m_id, helper->playerEntryIdx(),
                                                     static_cast<Poker::gui::IPokerDialog*>(this));
        return;
    }
    // 0 stands for a missing request but is also the value of kChatType, so this variable is
    // compared below with other types alone; the request pointer itself is tested where its
    // absence matters.
    const std::uint32_t requestType = request != nullptr ? request->type() : 0;
    bool show = true;
    if (table.m_tour != 0)
    {
        Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
        // Without a data model an empty description stands in, so the lookup result can be read
        // without a further null test.
        const Poker::CTournamentInfoEx tournament =
            model != nullptr ? model->tournaments().getTournamentInfo(table.m_tour) : Poker::CTournamentInfoEx();
        // With 3 entries and no flags the table errors are hidden; with 3 entries and bit 0x200000
        // they are shown; bit 0x100000 hides them in both cases. With 1 entry that last bit alone
        // decides. This affects the table-state and player-command requests, not the others.
        const bool hidesTableErrors = (tournament.m_flags & kHideTableErrorsFlag) != 0 ||
                                      (tournament.m_maxEntries >= 2 && (tournament.m_flags & kReentryFlag) == 0);
        if (hidesTableErrors && (requestType == kGetTableStateType || requestType == kPlayerCommandType))
            show = false;
    }
    if (show && request != nullptr && requestType == kPlayerCommandType &&
        isSilentPlayerCommand(static_cast<std::int32_t>(numberField(*request, "command"))))
        show = false;
    // The requester test matters here: a refusal for another window must not clear this window's
    // sit-out box.
    const bool awayRefused =
        reply.requester() == static_cast<void*>(static_cast<Poker::gui::IPokerDialog*>(this)) &&
        requestType == kGoToAwayType;
    if (awayRefused)
    {
        // The room did not take the wish: left ticked, every refresh outside a hand would ask
        // again and every refusal open one more box over the last. The player ticks it again to
        // ask again; a refusal while its box stands adds none.
        if (isLive(m_chkSitOut.get()))
            m_chkSitOut->setChecked(false, false);
        // A refusal that arrives while the first box is still open finds the flag set and goes on
        // without a box of its own.
        if (m_awayRefusalShown)
            show = false;
    }
    QPointer<QObject> guard = B::object();
    if (show)
    {
        // Raised before showError and lowered after it, since further refusals are handled inside
        // that call.
        if (awayRefused)
            m_awayRefusalShown = true;
        form->showError(text, this->getString(kServerCaption));
    }
    if (guard.isNull() || Poker::scl::IWindow::fromObject(guard.data()) != this)
        return;
    // The show test lets only the call that opened the box lower the flag. A nested refusal has
    // show false; if it lowered the flag, the next one would open a second box over the first.
    if (show && awayRefused)
        m_awayRefusalShown = false;
    // Reached for hidden errors as well: show decides what the player sees, not what is reported.
    // Sit-downs refused with 6 or 1 have returned earlier and are not reported here.
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration == nullptr || !configuration->useGoogleAnalytics())
        return;
    if (Poker::cc::INotificationSinkHost* host = Poker::cc::INotificationSinkHost::installed())
    {
        // A copy of the server's text, followed by the fixed label and the request's type name.
        // Without a request the description ends after the label.
        CStringUtf8 description = text;
        description.append(", requestMessage->type - ");
        if (request != nullptr)
            description.append(request->descriptor().name().c_str());
        host->reportAnalyticsException(description, false);
    }
}

// Shows the reply's text as information, not as an error, and changes no state. Nothing follows
// the box, so no guard on the window is needed; a reply without a message shows an empty text.
template <typename B>
void CTableDialogCommonImpl<B>::onNoticeReply(const CNotification& reply)
{
    const Poker::CMessage* result = reply.message();
    static_cast<Poker::scl::IForm*>(this)->showInformation(
        result != nullptr ? textField(*result, "text") : CStringUtf8(), this->getString(kServerCaption));
}

// The template members are defined in a source file, so other sources can't instantiate them. This
// list makes the code for one base class; a member template added above and used elsewhere needs a
// line here, or the link fails.
#define ZAD_TABLE_COMMON_NOTIFICATIONS(B)                                                                  \
    template void CTableDialogCommonImpl<B>::handleNotification(const CNotification&);                     \
    template bool CTableDialogCommonImpl<B>::dispatchCommonNotification(const CNotification&);             \
    template void CTableDialogCommonImpl<B>::onServerMessage(const CNotification&);                        \
    template void CTableDialogCommonImpl<B>::showTableClosedNotice();                                      \
    template void CTableDialogCommonImpl<B>::closeTableAfterNotice();                                      \
    template void CTableDialogCommonImpl<B>::onChatSent(const CNotification&);                             \
    template void CTableDialogCommonImpl<B>::onClubTableDestroyed(const CNotification&);                   \
    template void CTableDialogCommonImpl<B>::onTableTextMessage(const CNotification&);                     \
    template void CTableDialogCommonImpl<B>::showCustomTextMessage(const CNotification&);                  \
    template void CTableDialogCommonImpl<B>::onSeatTaken(const CNotification&);                           \
    template void CTableDialogCommonImpl<B>::showWelcomePanel(const CNotification&);                      \
    template Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createWelcomePanel();                     \
    template bool CTableDialogCommonImpl<B>::isAuthorizationRequired(const CNotification&);                \
    template void CTableDialogCommonImpl<B>::onRequestFailed(const CNotification&);                        \
    template void CTableDialogCommonImpl<B>::onRequestPending(const CNotification&);                       \
    template void CTableDialogCommonImpl<B>::onFailedReply(const CNotification&);                          \
    template void CTableDialogCommonImpl<B>::onNoticeReply(const CNotification&);

// One expansion for each kind of window base, the widget one and the quick one. A further base
// class would need its own.
ZAD_TABLE_COMMON_NOTIFICATIONS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_NOTIFICATIONS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_NOTIFICATIONS

}  // namespace Poker::forms
