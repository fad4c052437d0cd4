#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "datamodel/club_lobby_lists.h"
#include "config/id_hash.h"
#include "protocol/records/club_info.h"
#include "protocol/records/club_membership_request_info.h"
#include "protocol/records/club_table_participation_request_info.h"
#include "protocol/records/club_tournament_registration_request_info.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/club_union_membership_request_info.h"
#include "protocol/records/referal_info.h"
#include "protocol/records/table_player_info.h"

namespace Poker::cdm
{

class CNotificationQueue;

// Everything the client knows about one club: its record, whether the last clubs list left it
// out, its members and requests, and the ids of its own and union tables and tournaments.
struct CClubEntry
{
    explicit CClubEntry(std::uint32_t id) { record.m_id = id; }

    // Whether every list is empty (the record and the hidden mark aside).
    bool listsEmpty() const;
    void clearLists();

    Poker::CClubInfo record;
    bool hidden = false;
    // By player id.
    std::map<std::uint32_t, Poker::CClubTablePlayerInfoEx> members;
    std::map<std::uint32_t, Poker::CClubMembershipRequestInfo> membershipRequests;
    std::vector<std::uint32_t> ownTables;
    std::vector<std::uint32_t> unionTables;
    std::vector<std::uint32_t> ownTournaments;
    std::vector<std::uint32_t> unionTournaments;
    // By table (tournament) id, then player id.
    std::map<std::uint32_t, std::map<std::uint32_t, Poker::CClubTableParticipationRequestInfo>> participationRequests;
    std::map<std::uint32_t, std::map<std::uint32_t, Poker::CClubTournamentRegistrationRequestInfo>>
        registrationRequests;
};

// One union of clubs: its record, the server's local time of its last members list, the clubs'
// requests to join (by club id) and its member clubs (by club id).
struct CClubUnionEntry
{
    explicit CClubUnionEntry(std::uint32_t id) { record.m_id = id; }

    Poker::CClubUnionInfo record;
    zad::base::CStringUtf8 localNow{"0000-00-00 00:00:00"};
    std::map<std::uint32_t, Poker::CClubUnionMembershipRequestInfo> membershipRequests;
    std::map<std::uint32_t, Poker::CClubInfo> members;
};

// The client's clubs, club unions and referral lists, keyed by id. The club and union handlers
// write it on the worker thread and post a notification after each change; windows read copies on
// the GUI thread. An id it does not hold answers a default (id 0, roles 'X', amount 0). One lock
// guards everything; clear posts its notifications while it holds it (the queue is innermost).
class CClubsCache : public IClubLobbyLists, private zad::base::NoCopy
{
public:
    // The two roles around a club's union: the client's role in the union's owner club, and the
    // union's highest role for members.
    using UnionRoles = std::pair<std::uint8_t, std::uint8_t>;

    explicit CClubsCache(CNotificationQueue& notifications);
    ~CClubsCache() override;

    // ---- Clubs: writers. Those that say "creates" give an absent club an entry first; the
    // others leave an absent club alone. ----
    // Creates; the record replaces the entry's and the club is visible again.
    void updateClub(const Poker::CClubInfo& record);
    void hideClub(std::uint32_t clubId);
    // The four balance setters change only a money type the map already holds.
    void setClubBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    void setClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    void setClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    void setMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType, std::int64_t amount);
    // Creates; the later of two records with the same player id wins.
    void setMembers(std::uint32_t clubId, const std::vector<Poker::CClubTablePlayerInfoEx>& members);
    void setMembershipRequests(std::uint32_t clubId, const std::vector<Poker::CClubMembershipRequestInfo>& requests);
    // Creates.
    void setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& ownTables,
                       const std::vector<std::uint32_t>& unionTables);
    // Creates; each tournament is recorded as the club's in the tournament-to-club index.
    void setClubTournaments(std::uint32_t clubId, const std::vector<std::uint32_t>& ownTournaments,
                            const std::vector<std::uint32_t>& unionTournaments);
    // Creates; an empty list drops the table's requests.
    void setParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                  const std::vector<Poker::CClubTableParticipationRequestInfo>& requests);
    // Stores the request (its clubId and table id say where) over an earlier one of its player;
    // nothing for a club not cached.
    void updateParticipationRequest(const Poker::CClubTableParticipationRequestInfo& request);
    // Creates; an empty list drops the tournament's requests.
    void setTournamentRegistrationRequests(std::uint32_t clubId, std::uint32_t tournamentId,
                                           const std::vector<Poker::CClubTournamentRegistrationRequestInfo>& requests);
    // A new club table the server confirmed: appended to the union or own tables unless there.
    void addClubTable(std::uint32_t clubId, std::uint32_t tableId, bool unionTable);
    // Takes the first occurrence of the table (clubs in id order, own tables before union
    // tables) out of its list; the club's id, 0 when no club lists it.
    std::uint32_t removeClubTable(std::uint32_t tableId) override;
    void setTableClub(std::uint32_t tableId, std::uint32_t clubId);
    // The logged-in player's data goes: every club that held any list posts 84, 86, 87, 88, 89,
    // 90 and 91 with its id, every club is deleted, then 85. The table and tournament indexes,
    // the unions and the referral lists stay.
    void clear();

    // ---- Clubs: readers ----
    Poker::CClubInfo getClubInfo(std::uint32_t clubId) const;
    // The records of the clubs not hidden, in id order.
    std::vector<Poker::CClubInfo> getVisibleClubs() const;
    std::int64_t getClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType) const;
    std::uint32_t getMemberRole(std::uint32_t clubId, std::uint32_t playerId) const;
    std::vector<Poker::CClubTablePlayerInfoEx> getMembers(std::uint32_t clubId) const;
    std::vector<Poker::CClubMembershipRequestInfo> getMembershipRequests(std::uint32_t clubId) const;
    std::vector<Poker::CClubTableParticipationRequestInfo> getParticipationRequests(std::uint32_t clubId,
                                                                                    std::uint32_t tableId) const;
    std::vector<Poker::CClubTournamentRegistrationRequestInfo> getTournamentRegistrationRequests(
        std::uint32_t clubId, std::uint32_t tournamentId) const;
    bool hasUnreviewedParticipationRequests(std::uint32_t clubId, std::uint32_t tableId) const;
    // The own ids followed by the union ids.
    std::vector<std::uint32_t> getClubTableIds(std::uint32_t clubId) const;
    std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t clubId) const;
    // The lobby-list application's side: the same answers and writers.
    std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t clubId) override
    {
        return static_cast<const CClubsCache&>(*this).getClubTournamentIds(clubId);
    }
    void setClubTournamentLists(std::uint32_t clubId, const std::vector<std::uint32_t>& regular,
                                const std::vector<std::uint32_t>& special) override
    {
        setClubTournaments(clubId, regular, special);
    }
    std::uint32_t getClubIdOfTable(std::uint32_t tableId) const;
    std::uint32_t getClubIdOfTournament(std::uint32_t tournamentId) const;

    // ---- Unions. Entries live as long as the cache. ----
    // Creates; every field of the record, balances included.
    void updateUnion(const Poker::CClubUnionInfo& record);
    Poker::CClubUnionInfo getUnionInfo(std::uint32_t unionId) const;
    // Only a money type the union's balance list holds.
    void setUnionBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount);
    // The union's jackpot amount, whatever the money type; nothing for a union not cached.
    void setUnionJackpotBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount);
    // Creates; the later of two clubs with the same id wins.
    void setUnionMembers(const zad::base::CStringUtf8& localNow, std::uint32_t unionId,
                         const std::vector<Poker::CClubInfo>& members);
    void setUnionMembershipRequests(std::uint32_t unionId,
                                    const std::vector<Poker::CClubUnionMembershipRequestInfo>& requests);
    std::vector<Poker::CClubInfo> getUnionMembers(std::uint32_t unionId) const;
    std::vector<Poker::CClubUnionMembershipRequestInfo> getUnionMembershipRequests(std::uint32_t unionId) const;
    // "0000-00-00 00:00:00" until a members list came.
    zad::base::CStringUtf8 getUnionLocalTime(std::uint32_t unionId) const;
    // ('X', 'X') unless the club, its union and the union's owner club are known.
    UnionRoles getUnionRoles(std::uint32_t clubId) const;

    // ---- Referral lists, per player, replaced whole by each list received ----
    void clearReferals(std::uint32_t playerId);
    // Under the record's rlplr, over an earlier one.
    void addReferal(std::uint32_t playerId, const Poker::CReferalInfo& record);
    void clearReferrers(std::uint32_t playerId);
    // Under the record's rrplr, over an earlier one.
    void addReferrer(std::uint32_t playerId, const Poker::CReferalInfo& record);
    std::vector<Poker::CReferalInfo> getReferals(std::uint32_t playerId) const;
    std::vector<Poker::CReferalInfo> getReferrers(std::uint32_t playerId) const;

private:
    using ReferralList = std::map<std::uint32_t, Poker::CReferalInfo>;

    CClubEntry& clubEntry(std::uint32_t clubId);
    CClubEntry* findClub(std::uint32_t clubId);
    const CClubEntry* findClub(std::uint32_t clubId) const;
    CClubUnionEntry& unionEntry(std::uint32_t unionId);
    CClubUnionEntry* findUnion(std::uint32_t unionId);
    const CClubUnionEntry* findUnion(std::uint32_t unionId) const;

    CNotificationQueue& m_notifications;
    mutable zad::base::CCriticalSection m_lock;
    // Ordered, so that clear and removeClubTable walk the clubs in one stable order.
    std::map<std::uint32_t, std::unique_ptr<CClubEntry>> m_clubs;
    std::unordered_map<std::uint32_t, std::uint32_t, CIdHash> m_tableClubs;
    std::unordered_map<std::uint32_t, std::uint32_t, CIdHash> m_tournamentClubs;
    std::map<std::uint32_t, std::unique_ptr<CClubUnionEntry>> m_unions;
    std::unordered_map<std::uint32_t, ReferralList, CIdHash> m_referals;
    std::unordered_map<std::uint32_t, ReferralList, CIdHash> m_referrers;
};

}  // namespace Poker::cdm
