// The lobby's club, union and referral handlers: each reads its keys, stores what the message
// carries in the clubs cache (and, for club tables and tournaments, the tables and tournaments
// caches) and posts one notification per change with the club or union as subject. A message
// whose required key is 0 names nothing and is ignored.

#include <memory>
#include <unordered_set>
#include <vector>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/club_lists.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// The reply type that onUpdateTableForClubReply accepts as carrying a resultCode.
constexpr std::uint32_t kClubHandlersResultType = 1;
// The reply type applyClubsList accepts; a reply of another type changes nothing and posts
// nothing.
constexpr std::uint32_t kClubsListType = 491;
// Flag bit of a club table's description that marks it a table of the club's union.
constexpr std::uint32_t kUnionTableFlag = 1u << 16;
// Stands in a message's club money type when it carries no club balance; onClubPlayerBalance then
// skips both club amounts.
constexpr std::int32_t kClubHandlersNoMoneyType = '_';

std::uint32_t clubHandlersIdField(const CMessage& message, const char* name)
{
    return message.valueHolder<unsigned int>(name).value();
}

// Money types travel as the character code in an int, so 'T' is read as 84 and '_' as 95.
std::int32_t letterField(const CMessage& message, const char* name)
{
    return message.valueHolder<int>(name).value();
}

// Amounts are read as 64-bit values and handed to the caches as they are, with no scaling or
// rounding here.
std::int64_t amountField(const CMessage& message, const char* name)
{
    return message.valueHolder<long long>(name).value();
}

// The result refers to the list held by the message, so it must not be used after the message is
// gone. A caller that has to change records copies them first, as the participation handlers do.
template <class R>
const std::vector<R>& clubHandlersRecordList(const CMessage& message, const char* name)
{
    return message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name).values();
}

// For changes without a single subject: the notification names no club, so a listener has to look
// the new state up itself.
void clubHandlersPost(CClientDataModel& model, std::int32_t type)
{
    model.notifications().push(std::make_unique<CNotification>(type));
}

// objectId is the subject of the change: a club, union, table or player id, depending on the type.
void clubHandlersPost(CClientDataModel& model, std::int32_t type, std::uint32_t objectId)
{
    model.notifications().push(std::make_unique<CNotification>(type, objectId));
}

// The club balances travel only where the room partitions balances between clubs.
bool clubBalancesEnabled(const CClientDataModel& model)
{
    return model.miniConfig().get(&CMiniConfigValues::UseBalancePartitioningBetweenClubs);
}

// A clubs list: every listed club is stored (and shown again); a visible club on the list's side
// (owned by the player for the owner's list, owned by others for the player's lists) that the
// list no longer names is hidden, never deleted.
void applyClubsList(CClientDataModel& model, const CMessage& reply, bool ownedSide)
{
    if (reply.type() != kClubsListType)
        return;
    // Works in two passes: the first stores the listed clubs and collects their ids, the second
    // hides what is missing. An empty list is valid and hides every visible club on its side.
    CClubsCache& clubs = model.clubs();
    std::unordered_set<std::uint32_t> listed;
    for (const CClubInfo& club : clubHandlersRecordList<CClubInfo>(reply, "clubs"))
    {
        // A club 0 is no club: storing it would make the default answer a record.
        if (club.m_id == 0)
            continue;
        clubs.updateClub(club);
        listed.insert(club.m_id);
    }
    const std::uint32_t self = model.currentPlayerId();
    for (const CClubInfo& club : clubs.getVisibleClubs())
    {
        // The last comparison picks the side. With player 7 and the owner's list, an unlisted club
        // owned by 7 gives true == true and is hidden, while one owned by 9 gives false == true
        // and stays. With the player's list, ownedSide is false and the outcome is reversed.
        // Without this test each of the two lists would hide the clubs of the other.
        if (listed.count(club.m_id) == 0 && (club.m_ownerPlayerId == self) == ownedSide)
            clubs.hideClub(club.m_id);
    }
    clubHandlersPost(model, NTClubsChanged);
}

// Notifications 101 to 103: the club, union and table as named parameters.
void postClubTableEvent(CClientDataModel& model, const CMessage& message, std::int32_t type)
{
    // Club and table are required, while the union may be 0 and is passed on as such. Nothing is
    // written to a cache: the notification is the only trace of the event, so it has to carry all
    // three ids.
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::uint32_t tableId = clubHandlersIdField(message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    auto notification = std::make_unique<CNotification>(type);
    notification->setUIntValue("clubId", clubId);
    notification->setUIntValue("unionId", clubHandlersIdField(message, "unionId"));
    notification->setUIntValue("tableId", tableId);
    model.notifications().push(std::move(notification));
}

// dropped counts the unions behind the terminating one, not the terminator itself.
void logDroppedUnions(std::size_t dropped)
{
    logging::CLogger& logger = handlersLogger();
    if (logger.level() > logging::kLevelWarn)
        return;
    const CStringUtf8 text = CStringUtf8("Club unions list: a union with ID = 0 ends the list, ") +
                             CStringUtf8(std::to_string(dropped).c_str()) + " union(s) after it dropped";
    logger.log(logging::kLevelWarn, text.c_str());
}

}  // namespace

namespace handlers
{

void onClubMembersList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    if (clubId == 0)
        return;
    // The list is handed over whole, so an empty one reaches the cache too. The cache is written
    // before the notification goes out, so that a listener reading it finds the new members; the
    // other list handlers keep the same order.
    model.clubs().setMembers(clubId, clubHandlersRecordList<CClubTablePlayerInfoEx>(message, "members"));
    clubHandlersPost(model, NTClubMembers, clubId);
}

void onClubMembershipRequestList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    if (clubId == 0)
        return;
    model.clubs().setMembershipRequests(clubId, clubHandlersRecordList<CClubMembershipRequestInfo>(message, "membershipRequests"));
    clubHandlersPost(model, NTClubMembershipRequests, clubId);
}

void onClubTablesList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    if (clubId == 0)
        return;
    // Only tables that are unchanged or served by a game server are playable.
    std::vector<CTableInfo> kept;
    for (const CTableInfo& info : clubHandlersRecordList<CTableInfo>(message, "tables"))
    {
        // An unchanged record passes even with game server 0, since it carries no more than its
        // id. A changed record with game server 0 is left out of the tables cache update and of
        // both id lists below.
        if (info.m_updateFlag == CTableInfo::kUpdateUnchanged || info.m_gameServerId != 0)
            kept.push_back(info);
    }
    // Runs before the loop below, which looks up the flags of unchanged tables in the tables cache
    // and so sees it with this list applied.
    clublists::applyClubTablesList(model, kept, clubId);
    std::vector<std::uint32_t> ownTables;
    std::vector<std::uint32_t> unionTables;
    for (const CTableInfo& info : kept)
    {
        // An unchanged record carries only its id: its flags are the cached description's.
        const std::uint32_t flags = info.m_updateFlag == CTableInfo::kUpdateUnchanged
                                        ? model.tables().getTablePermanent(info.m_id).m_flags
                                        : info.m_flags;
        ((flags & kUnionTableFlag) != 0 ? unionTables : ownTables).push_back(info.m_id);
    }
    // Each kept table is in exactly one of the two lists, in the order of the message. With flags
    // 0x10003 the mask leaves 0x10000 and the table goes to the union's; with 0x3 it leaves 0 and
    // the table is the club's own.
    model.clubs().setClubTables(clubId, ownTables, unionTables);
    clubHandlersPost(model, NTTablesListChanged);
    clubHandlersPost(model, NTClubTables, clubId);
    clubHandlersPost(model, NTClubTablesChanged, clubId);
}

void onClubTableParticipationRequestList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::uint32_t tableId = clubHandlersIdField(message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    // The table is the message's; the records do not carry it.
    std::vector<CClubTableParticipationRequestInfo> requests =
        clubHandlersRecordList<CClubTableParticipationRequestInfo>(message, "participationRequests");
    // This writes into the copy made above; the message is const and keeps its records as they
    // came.
    for (CClubTableParticipationRequestInfo& request : requests) request.m_tableId = tableId;
    model.clubs().setParticipationRequests(clubId, tableId, requests);
    clubHandlersPost(model, NTClubTableParticipation, clubId);
}

// Unlike the list handler above, this one passes the requests to the cache one by one instead of
// setting the table's list as a whole. The club id is not handed to the cache; it serves as the
// check and as the subject of the notification.
void onClubTableParticipationRequestNotify(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::uint32_t tableId = clubHandlersIdField(message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    for (CClubTableParticipationRequestInfo request :
         clubHandlersRecordList<CClubTableParticipationRequestInfo>(message, "participationRequests"))
    {
        // Has to be set before the update, because the record is all the cache receives and it
        // would otherwise not name the table.
        request.m_tableId = tableId;
        model.clubs().updateParticipationRequest(request);
    }
    clubHandlersPost(model, NTClubTableParticipation, clubId);
}

// The decision is not stored in the clubs cache; it travels inside the notification. Only the
// union is required, so the subject may be club 0.
void onUnionMembershipDecision(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    if (clubHandlersIdField(message, "unionId") == 0)
        return;
    auto notification = std::make_unique<CNotification>(NTUnionMembershipDecision, clubHandlersIdField(message, "clubId"));
    // The handler merely borrows the message, while the queued notification needs one of its own,
    // hence the clone.
    notification->setMessage(message.clone());
    model.notifications().push(std::move(notification));
}

void onClubTournamentRegistrationRequestList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::uint32_t tournamentId = clubHandlersIdField(message, "tournamentId");
    if (clubId == 0 || tournamentId == 0)
        return;
    // The requests are kept per club and tournament, so both ids must be present; the notification
    // names the club only, and a listener finds the tournament through the cache.
    model.clubs().setTournamentRegistrationRequests(
        clubId, tournamentId, clubHandlersRecordList<CClubTournamentRegistrationRequestInfo>(message, "requests"));
    clubHandlersPost(model, NTClubTournamentRegistrations, clubId);
}

void onClubTournamentsList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    clublists::applyClubTournamentsList(model, clubHandlersRecordList<CTournamentInfo>(message, "tournaments"), clubId);
    // The first notification is about the tournaments list in general, the next two have the club
    // as subject. They follow the cache update, so listeners see the new list.
    clubHandlersPost(model, NTTournamentsListChanged);
    clubHandlersPost(model, NTClubTournaments, clubId);
    clubHandlersPost(model, NTClubTablesChanged, clubId);
}

void onClubOwnerHistory(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    CTournamentsCache& tournaments = model.tournaments();
    // Held over the whole loop: the search, the creation and the filling of a record belong
    // together, and record is a reference into the cache that is written field by field. No
    // notification is posted from this handler.
    zad::base::CCriticalSectionLock lock(tournaments.lock());
    for (const CClubOwnerHistoryInfoForTournament& history :
         clubHandlersRecordList<CClubOwnerHistoryInfoForTournament>(message, "tournaments"))
    {
        // The history knows a few fields only: a tournament the cache holds keeps its record.
        if (history.m_tournamentId == 0 || tournaments.find(history.m_tournamentId) != nullptr)
            continue;
        // The search above has just failed, so this creates the record. When the message names a
        // tournament twice, the second entry is found by that search and the first one stays.
        CTournamentInfoEx& record = tournaments.findOrCreateTournament(history.m_tournamentId).record;
        record.m_name = history.m_tournamentName;
        record.m_club = history.m_clubId;
        record.m_gameType = history.m_gameType;
        record.m_potType = history.m_potType;
        record.m_moneyType = history.m_moneyType;
        // A negative type means the history does not know it; the new record then keeps its
        // default. Type 0 is a real value and is copied.
        if (history.m_tourType >= 0)
            record.m_tournamentType = history.m_tourType;
        record.m_start = history.m_startedStamp;
    }
}

void onClubBalance(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::int32_t moneyType = letterField(message, "mt");
    // One message carries two amounts in the same money type: the club's own balance and its union
    // balance. They are stored separately and announced by a single notification.
    model.clubs().setClubBalance(clubId, moneyType, amountField(message, "mtAmount"));
    model.clubs().setClubUnionBalance(clubId, moneyType, amountField(message, "mtUnionAmount"));
    clubHandlersPost(model, NTClubBalance);
}

// Up to three balances change. For the current player these are the player's own balance in mt,
// the club player balance and the member balance in cmt; for another player only the member
// balance. For example, with player 7 logged in, a message for player 9 leaves the player state
// alone and touches the club's member entry only.
void onClubPlayerBalance(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t clubId = clubHandlersIdField(message, "clubId");
    const std::uint32_t playerId = clubHandlersIdField(message, "playerId");
    const std::int32_t clubMoneyType = letterField(message, "cmt");
    const std::int64_t clubAmount = amountField(message, "cmtAmount");
    // Both conditions are needed: the room has to partition balances, and the message has to name
    // a club money type. Otherwise cmtAmount is read but not used.
    const bool clubBalance = clubBalancesEnabled(model) && clubMoneyType != kClubHandlersNoMoneyType;
    const std::uint32_t self = model.currentPlayerId();
    // Without the first test a message with player 0 would match while the current player id is
    // still 0.
    if (self != 0 && playerId == self)
    {
        model.playerState().setBalance(letterField(message, "mt"), amountField(message, "mtAmount"));
        if (clubBalance)
            model.clubs().setClubPlayerBalance(clubId, clubMoneyType, clubAmount);
    }
    if (clubBalance)
        model.clubs().setMemberBalance(clubId, playerId, clubMoneyType, clubAmount);
    clubHandlersPost(model, NTClubPlayerBalance);
}

void onClubUnionBalance(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // The amount belongs to the union itself, not to one club; the jackpot balance below is kept
    // apart through its own setter and notification.
    model.clubs().setUnionBalance(clubHandlersIdField(message, "unionId"), letterField(message, "mt"),
                                  amountField(message, "mtAmount"));
    clubHandlersPost(model, NTClubUnionBalance);
}

void onClubUnionJackpotBalance(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.clubs().setUnionJackpotBalance(clubHandlersIdField(message, "unionId"), letterField(message, "mt"),
                                         amountField(message, "mtAmount"));
    clubHandlersPost(model, NTUnionJackpotBalance);
}

void onUnionMembershipRequestList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t unionId = clubHandlersIdField(message, "unionId");
    if (unionId == 0)
        return;
    // Kept by union, unlike the membership requests of onClubMembershipRequestList, which are kept
    // by club.
    model.clubs().setUnionMembershipRequests(
        unionId, clubHandlersRecordList<CClubUnionMembershipRequestInfo>(message, "membershipRequests"));
    clubHandlersPost(model, NTUnionMembershipRequests, unionId);
}

void onUnionMembersList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t unionId = clubHandlersIdField(message, "unionId");
    if (unionId == 0)
        return;
    // The members of a union are clubs, hence the club records. The server's localNow text is
    // stored along with them as it came, without being parsed here.
    model.clubs().setUnionMembers(message.valueHolder<CStringUtf8>("localNow").value(), unionId,
                                  clubHandlersRecordList<CClubInfo>(message, "members"));
    clubHandlersPost(model, NTUnionMembers, unionId);
}

// Adds or refreshes unions one by one; a union the message does not name is not removed. The
// notification is posted even for an empty list or one cut short.
void onUnionList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::vector<CClubUnionInfo>& unions = clubHandlersRecordList<CClubUnionInfo>(message, "unions");
    for (std::size_t i = 0; i < unions.size(); ++i)
    {
        // The room ends the list at a union 0; what follows it is not stored.
        if (unions[i].m_id == 0)
        {
            // With five unions and the 0 at index 2, 5 - 2 - 1 = 2 are reported as dropped, and
            // the two before it stay stored.
            logDroppedUnions(unions.size() - i - 1);
            break;
        }
        model.clubs().updateUnion(unions[i]);
    }
    clubHandlersPost(model, NTUnions);
}

void onClubGameDone(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // The three table events differ only in the notification type; the checks and parameters are
    // shared in postClubTableEvent.
    postClubTableEvent(model, message, NTClubGameDone);
}

void onClubCashToTable(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    postClubTableEvent(model, message, NTClubCashToTable);
}

void onClubCashFromTable(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    postClubTableEvent(model, message, NTClubCashFromTable);
}

void onReferralsList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t playerId = clubHandlersIdField(message, "playerId");
    if (playerId == 0)
        return;
    CClubsCache& clubs = model.clubs();
    // Each list is cleared before it is filled, so entries that the new message no longer names do
    // not linger. An empty list therefore just clears. The single notification comes after both
    // lists are complete.
    clubs.clearReferals(playerId);
    for (const CReferalInfo& record : clubHandlersRecordList<CReferalInfo>(message, "referals")) clubs.addReferal(playerId, record);
    clubs.clearReferrers(playerId);
    for (const CReferalInfo& record : clubHandlersRecordList<CReferalInfo>(message, "referrers"))
        clubs.addReferrer(playerId, record);
    clubHandlersPost(model, NTReferrals, playerId);
}

void onOwnerClubsReply(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply, void*)
{
    // The flag limits hiding to clubs the current player owns; onPlayerClubsReply passes false for
    // those owned by others.
    applyClubsList(model, reply, true);
}

void onPlayerClubsReply(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply, void*)
{
    applyClubsList(model, reply, false);
}

// The reply only reports success, so the new description is taken from the request that was sent.
// The cached table thus changes after the server has accepted the update, not when it is
// requested.
void onUpdateTableForClubReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply,
                               void*)
{
    // The type is tested first, so resultCode is not read from a reply of another type. A code
    // other than 0 leaves the cached table as it was and posts nothing.
    if (reply.type() != kClubHandlersResultType || reply.valueHolder<int>("resultCode").value() != 0)
        return;
    const CTableInfo& info = request.holderAs<CSelfHolder<CTableInfo>>("info").value();
    if (info.m_id == 0)
        return;
    model.tables().setTablePermanent(info.m_id, info);
    clubHandlersPost(model, NTTableChanged, info.m_id);
}

}  // namespace handlers

}  // namespace Poker::cdm
