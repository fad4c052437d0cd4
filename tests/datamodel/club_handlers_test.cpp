/*
 * Feeds hand-built lobby messages to the model's lobby dispatcher, then checks what the club,
 * table, tournament and player-state stores hold and which notifications were queued. The
 * fixture's helpers build a message by type name, fill its record list, dispatch it and drain the
 * queue. A reply finds its request through srcMsgId, so tests of replies register the request
 * first. Draining is destructive: whatever a step posts stays queued until the next drain, so
 * tests empty the queue before the step they measure wherever the setup might have posted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_club_handlers_test
{
namespace
{

using zad::test::GameRoom;
using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;

// R selects the typed holder, so it has to be the record type that the message declares under this
// field name.
template <class R>
void setRecords(CMessage& message, const char* name, const std::vector<R>& records)
{
    auto& list = message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name);
    // Emptied first, so that the list ends up with exactly these records in this order, whatever
    // the message held before.
    GameRoom::setListLength(message, name, 0);
    for (const R& record : records) list.append(record);
}

// The owner id is what puts a club on a side in the list tests: kSelf makes it an owned club,
// another player's id a joined one.
CClubInfo club(std::uint32_t id, std::uint32_t owner)
{
    CClubInfo record;
    record.m_id = id;
    record.m_ownerPlayerId = owner;
    return record;
}

// The lobby's handlers, fed by hand on the test thread (the model has no lobby connection).
class ClubHandlersTest : public cdmtest::ConnectionFixture
{
protected:
    // Becomes the model's own player id in the constructor, before any message is dispatched. The
    // tests use 7 for somebody else.
    static constexpr std::uint32_t kSelf = 42;

    ClubHandlersTest() { model.playerState().setPlayerId(kSelf); }

    // The handler has run by the time this returns, so the tests check stores and queue right
    // after it without waiting.
    void dispatch(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(lobby, message); }

    // Values are given as text, also for character fields, which take the character's code: "82"
    // ends up as 'R' and "65" as 'A'. Fields that are not listed keep the value of a new message,
    // which the zero-key test relies on.
    static std::unique_ptr<CMessage> make(const std::string& type,
                                          const std::vector<std::pair<std::string, std::string>>& fields = {})
    {
        auto message = GameRoom::create(type);
        for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
        return message;
    }

    // (type, objectId) of the notifications queued since the last call, announcements and
    // request bookkeeping (9 to 12) left out.
    Posted posted()
    {
        Posted all;
        for (const auto& note : takeNotifications())
        {
            // Both bounds belong to the part left out: 9 and 12 are dropped, 8 and 13 are kept.
            if (note->type() < 9 || note->type() > 12)
                all.emplace_back(note->type(), note->objectId());
        }
        return all;
    }

    // Loads a complete mini-config with this one property and the other two sections empty. It
    // counts for the messages dispatched afterwards, so a test can flip it between two messages.
    void switchClubBalances(bool on)
    {
        const std::string text = std::string("<mini-config><property-bool name=\"UseBalancePartitioningBetweenClubs\" "
                                             "value=\"") +
                                 (on ? "true" : "false") + "\"/><custom-options/><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(zad::base::CStringUtf8(text.c_str()));
        model.miniConfig().load(document.root());
    }

    // A getOwerClubsList or getPlayerClubsList registered and answered with these clubs.
    void answerClubsList(const char* requestType, const std::vector<CClubInfo>& clubs)
    {
        // Both requests are answered by the same message type, and the reply names no side. Which
        // clubs may be hidden therefore depends on the type of the registered request, so
        // registering has to come before the dispatch.
        const auto request = GameRoom::create(requestType);
        model.lobbyDispatcher().registerRequest(lobby, *request, nullptr);
        auto reply = make("clubsList", {{"srcMsgId", std::to_string(request->id())}});
        setRecords(*reply, "clubs", clubs);
        dispatch(*reply);
    }

    // Stands in as the connection for both registering and dispatching. The model comes from the
    // base fixture, so it is built before this object and destroyed after it.
    CServerCB lobby{model, "lobby"};
};

// Each row leaves a required key at zero and fills in others. The two list types that need a pair
// of keys appear twice, once for each missing key: the participation list is tried with only a
// tableId and again with only a clubId.
TEST_F(ClubHandlersTest, ARequiredKeyOfZeroIgnoresTheMessage)
{
    struct Case
    {
        // Also the trace text, so two rows of the same type look alike in a failure and have to be
        // told apart by their fields.
        const char* type;
        std::vector<std::pair<std::string, std::string>> fields;
        const char* list;  // one default record in it, so that only the key stops the handler
    };
    const Case cases[] = {
        {"clubMembersList", {}, "members"},
        {"clubMembershipRequestList", {}, "membershipRequests"},
        {"clubTablesList", {}, "tables"},
        {"clubTableParticipationRequestList", {{"tableId", "5"}}, "participationRequests"},
        {"clubTableParticipationRequestList", {{"clubId", "5"}}, "participationRequests"},
        {"clubTableParticipationRequestNotify", {{"clubId", "5"}}, "participationRequests"},
        {"ClubTournamentRegistrationRequestList", {{"clubId", "5"}}, "requests"},
        {"ClubTournamentRegistrationRequestList", {{"tournamentId", "5"}}, "requests"},
        {"clubUnionMembersList", {}, "members"},
        {"clubUnionMembershipRequestList", {}, "membershipRequests"},
        {"clubUnionMembershipRequestDecisionNotify", {{"clubId", "5"}}, "unionMembershipRequests"},
        {"referalsList", {}, "referals"},
        {"ClubGameDoneNotification", {{"tableId", "5"}, {"unionId", "3"}}, nullptr},
        {"ClubCashToTableNotification", {{"clubId", "5"}, {"unionId", "3"}}, nullptr},
        {"ClubCashFromTableNotification", {{"tableId", "5"}}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto message = make(c.type, c.fields);
        if (c.list != nullptr)
            GameRoom::setListLength(*message, c.list, 1);
        dispatch(*message);
        EXPECT_EQ(posted(), Posted{});
    }
    // Read once after the loop, so it covers all rows together: none of them may have produced a
    // visible club, or a referral stored under player 0.
    EXPECT_TRUE(model.clubs().getVisibleClubs().empty());
    EXPECT_EQ(model.clubs().getUnionInfo(0).m_id, 0u);
    EXPECT_TRUE(model.clubs().getReferals(0).empty());
}

// The queue is read once, after all five messages, so the final comparison fixes their order as
// well as the key of each notification. That key is the club for members and participation, the
// union for union members and the player for referrals. The decision carries club 6, not union 9.
TEST_F(ClubHandlersTest, ListsAreStoredAndPostedWithTheirClubOrUnion)
{
    CClubTablePlayerInfoEx member;
    member.m_playerId = 7;
    member.m_clubPlayerRole = 'M';
    auto members = make("clubMembersList", {{"clubId", "5"}});
    setRecords(*members, "members", std::vector<CClubTablePlayerInfoEx>{member});
    dispatch(*members);
    EXPECT_EQ(model.clubs().getMemberRole(5, 7), 'M');

    // The participation records do not carry their table: the message's is set on each.
    CClubTableParticipationRequestInfo request;
    request.m_clubId = 5;
    request.m_playerId = 7;
    auto participation = make("clubTableParticipationRequestNotify", {{"clubId", "5"}, {"tableId", "50"}});
    setRecords(*participation, "participationRequests", std::vector<CClubTableParticipationRequestInfo>{request});
    dispatch(*participation);
    ASSERT_EQ(model.clubs().getParticipationRequests(5, 50).size(), 1u);
    EXPECT_EQ(model.clubs().getParticipationRequests(5, 50)[0].m_tableId, 50u);
    // The record sets no review state, so this also fixes that a record's default counts as
    // unreviewed.
    EXPECT_TRUE(model.clubs().hasUnreviewedParticipationRequests(5, 50));

    auto unionMembers =
        make("clubUnionMembersList", {{"unionId", "9"}, {"localNow", "2026-12-14 09:30:00"}});
    setRecords(*unionMembers, "members", std::vector<CClubInfo>{club(5, 1), club(6, 2)});
    dispatch(*unionMembers);
    EXPECT_EQ(model.clubs().getUnionMembers(9).size(), 2u);
    // The time is kept per union as the text that arrived; it is neither parsed nor shifted to
    // another zone.
    EXPECT_EQ(model.clubs().getUnionLocalTime(9), "2026-12-14 09:30:00");

    CReferalInfo referal;
    referal.m_rlplr = 8;
    auto referrals = make("referalsList", {{"playerId", "7"}});
    setRecords(*referrals, "referals", std::vector<CReferalInfo>{referal});
    dispatch(*referrals);
    EXPECT_EQ(model.clubs().getReferals(7).size(), 1u);

    auto decision = make("clubUnionMembershipRequestDecisionNotify", {{"unionId", "9"}, {"clubId", "6"}});
    dispatch(*decision);

    EXPECT_EQ(posted(), (Posted{{NTClubMembers, 5}, {NTClubTableParticipation, 5}, {NTUnionMembers, 9},
                                {NTReferrals, 7}, {NTUnionMembershipDecision, 6}}));
}

// Reads the raw queue instead of using posted(), which keeps only type and object id and would
// lose the named values.
TEST_F(ClubHandlersTest, ClubTableEventsCarryClubUnionAndTable)
{
    dispatch(*make("ClubCashFromTableNotification", {{"clubId", "5"}, {"unionId", "9"}, {"tableId", "50"}}));
    const auto notes = takeNotifications();
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(notes.empty());
    // The raw queue is not filtered and may hold other notifications too, so the event is expected
    // as the last one.
    const CNotification& note = *notes.back();
    EXPECT_EQ(note.type(), NTClubCashFromTable);
    EXPECT_EQ(note.uintValue("clubId"), 5u);
    EXPECT_EQ(note.uintValue("unionId"), 9u);
    EXPECT_EQ(note.uintValue("tableId"), 50u);
}

// The ids arrive as 1, 2, 0, 4. The first two are stored, the 0 ends the list, and one record is
// left behind it, which is the "1 union(s)" of the warning.
TEST_F(ClubHandlersTest, AUnionListEndsAtTheFirstUnionZeroAndIsStillPosted)
{
    const std::string warning = "Club unions list: a union with ID = 0 ends the list, 1 union(s) after it dropped";
    // The log may already hold this line from an earlier test, so the check is for one more than
    // before, not for a total of one.
    const std::size_t before = cdmtest::linesLogged("CDM.Handlers", warning);
    // The third record is never given an id and so serves as the union 0.
    std::vector<CClubUnionInfo> unions(4);
    unions[0].m_id = 1;
    unions[1].m_id = 2;
    unions[3].m_id = 4;  // after the union 0
    auto list = make("clubUnionList");
    setRecords(*list, "unions", unions);
    dispatch(*list);
    EXPECT_EQ(model.clubs().getUnionInfo(1).m_id, 1u);
    EXPECT_EQ(model.clubs().getUnionInfo(2).m_id, 2u);
    // Looking up a union that is not stored gives a record with id 0, so this shows that 4 was
    // dropped.
    EXPECT_EQ(model.clubs().getUnionInfo(4).m_id, 0u);
    // Object id 0: the notification stands for the list as a whole, and cutting the list short
    // does not suppress it.
    EXPECT_EQ(posted(), (Posted{{NTUnions, 0}}));
    EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", warning), before + 1);
    // The level text is padded to five characters, so the trailing blank is part of the
    // comparison.
    EXPECT_EQ(cdmtest::levelOfLastLine("CDM.Handlers", warning), "WARN ");
}

// The rows run in order against the same club and build on each other. The first sets the club
// balance and the own member row to 300, and the last still expects 300, because no row in between
// may change them. Reordering or inserting rows means working out the expected columns again.
TEST_F(ClubHandlersTest, ClubPlayerBalanceForTheOwnPlayerAndForAnother)
{
    CClubInfo record = club(5, 1);
    // Starts at 0, so the key 'A' exists before the first message and a later 300 can only come
    // from one.
    record.m_playerBalanceList = {{'A', 0}};
    model.clubs().updateClub(record);
    CClubTablePlayerInfoEx self;
    self.m_playerId = kSelf;
    self.m_balances = {{'A', 0}};
    CClubTablePlayerInfoEx other;
    other.m_playerId = 7;
    other.m_balances = {{'A', 0}};
    // Handed over as 42, 7 but read back as 7, 42, so the indexes used in the loop do not follow
    // this order.
    model.clubs().setMembers(5, {self, other});

    struct Case
    {
        bool clubSwitch;
        std::uint32_t player;
        const char* clubMoneyType;
        const char* clubAmount;
        // Compared only in rows for kSelf. For player 7 the loop expects 0 and does not read this
        // column.
        std::int64_t ownBalance;     // the player-state balance of 'R' afterwards
        std::int64_t clubBalance;    // the club record's player balance of 'A'
        std::int64_t selfMember;     // the own member row's balance of 'A'
        std::int64_t otherMember;    // the other member row's balance of 'A'
    };
    const Case cases[] = {
        {true, kSelf, "65", "300", 100, 300, 300, 0},  // 'A'
        {true, 7, "65", "200", 100, 300, 300, 200},
        {true, kSelf, "95", "400", 100, 300, 300, 200},  // '_': no club money
        {false, 7, "65", "500", 100, 300, 300, 200},     // no club balances in this room
        {false, kSelf, "65", "600", 100, 300, 300, 200},
    };
    int step = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(step++);
        switchClubBalances(c.clubSwitch);
        // Set back for every row, so that a 100 found afterwards was written by this row's message
        // and is not left from an earlier one.
        model.playerState().setBalance('R', 0);
        // The room amount for the other player is 999, a value found in no expectation: if it were
        // booked to the own player, the balance of 'R' would show it. In the second row, 200
        // reaches player 7's member row alone, while the club's own-player balance stays at 300.
        dispatch(*make("ClubPlayerBalance", {{"clubId", "5"},
                                             {"playerId", std::to_string(c.player)},
                                             {"mt", "82"},
                                             {"mtAmount", c.player == kSelf ? "100" : "999"},
                                             {"cmt", c.clubMoneyType},
                                             {"cmtAmount", c.clubAmount}}));
        EXPECT_EQ(model.playerState().getBalance('R'), c.player == kSelf ? c.ownBalance : 0);
        EXPECT_EQ(model.clubs().getClubPlayerBalance(5, 'A'), c.clubBalance);
        const auto members = model.clubs().getMembers(5);
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(members[0].m_balances.at('A'), c.otherMember);  // player 7 first
        EXPECT_EQ(members[1].m_balances.at('A'), c.selfMember);
        // Each row posts exactly one notification, also where the club amount is ignored, and its
        // object id is 0, not the club.
        EXPECT_EQ(posted(), (Posted{{NTClubPlayerBalance, 0}}));
    }
}

TEST_F(ClubHandlersTest, ClubsListsHideWhatTheyNoLongerNameOnTheirSide)
{
    model.clubs().updateClub(club(1, kSelf));  // owned
    model.clubs().updateClub(club(2, kSelf));  // owned
    model.clubs().updateClub(club(3, 7));      // joined
    model.clubs().updateClub(club(4, 7));      // joined
    // Drops whatever the four updates queued, so the next check sees only what the reply caused.
    takeNotifications();

    // The owner's list without club 2: hidden, not removed; joined clubs stay visible.
    answerClubsList("getOwerClubsList", {club(1, kSelf)});
    EXPECT_EQ(posted(), (Posted{{NTClubsChanged, 0}}));
    std::vector<std::uint32_t> visible;
    for (const CClubInfo& c : model.clubs().getVisibleClubs()) visible.push_back(c.m_id);
    EXPECT_EQ(visible, (std::vector<std::uint32_t>{1, 3, 4}));
    // A hidden club leaves the visible list but can still be looked up by its id.
    EXPECT_EQ(model.clubs().getClubInfo(2).m_id, 2u);

    // The player's list without club 4 hides it and leaves owned clubs alone; a listed club
    // comes back.
    answerClubsList("getPlayerClubsList", {club(3, 7), club(2, kSelf)});
    visible.clear();
    for (const CClubInfo& c : model.clubs().getVisibleClubs()) visible.push_back(c.m_id);
    EXPECT_EQ(visible, (std::vector<std::uint32_t>{1, 2, 3}));

    // A reply that is not a clubs list changes nothing.
    const auto request = GameRoom::create("getPlayerClubsList");
    model.lobbyDispatcher().registerRequest(lobby, *request, nullptr);
    takeNotifications();
    // The pending request is a real clubs list request, so only the type of the reply can stop the
    // handler. Taken as an empty list, it would hide club 3, the one joined club still visible.
    dispatch(*make("Result", {{"srcMsgId", std::to_string(request->id())}, {"resultCode", "1"}}));
    EXPECT_EQ(posted(), Posted{});
    EXPECT_EQ(model.clubs().getVisibleClubs().size(), 3u);
}

// A record survives if it has a game server or is marked unchanged. Of 10, 11, 12 and 13 the first
// two are served and the last is unchanged, so only 12 goes.
TEST_F(ClubHandlersTest, ClubTablesListKeepsPlayableTablesAndSplitsThemByTheUnionFlag)
{
    // Table 13 is cached as a union table; its unchanged record keeps what the cache holds.
    CTableInfoPermanent cached;
    cached.m_flags = 1u << 16;
    cached.m_isClubTable = true;
    cached.m_club = 5;
    // Has to be cached before the list arrives: the incoming record of 13 has neither the union
    // flag nor a server, so whatever is known about it comes from here.
    model.tables().setTablePermanent(13, cached);

    std::vector<CTableInfo> tables(4);
    tables[0].m_id = 10;  // served, own
    tables[0].m_gameServerId = 1;
    tables[1].m_id = 11;  // served, union
    tables[1].m_gameServerId = 1;
    // Bit 16 marks a union table, the same bit as in the cached record of 13.
    tables[1].m_flags = 1u << 16;
    tables[2].m_id = 12;  // neither unchanged nor served: dropped
    tables[3].m_id = 13;
    tables[3].m_updateFlag = CTableInfo::kUpdateUnchanged;
    for (CTableInfo& table : tables)
    {
        table.m_isClubTable = true;
        table.m_club = 5;
    }
    auto list = make("clubTablesList", {{"clubId", "5"}});
    setRecords(*list, "tables", tables);
    dispatch(*list);

    EXPECT_EQ(model.clubs().getClubTableIds(5), (std::vector<std::uint32_t>{10, 11, 13}));
    // Returns the club that the table was removed from. One union table and one own table are
    // removed, so both groups are searched, and 13 must be the only id left.
    EXPECT_EQ(model.clubs().removeClubTable(11), 5u);
    EXPECT_EQ(model.clubs().removeClubTable(10), 5u);
    EXPECT_EQ(model.clubs().getClubTableIds(5), (std::vector<std::uint32_t>{13}));
    EXPECT_EQ(model.tables().getTableInfo(10).m_id, 10u);
    EXPECT_EQ(model.tables().getTableInfo(12).m_id, 0u);
    // The queue has not been drained since the test began, so this covers the caching of 13, the
    // list and both removals: together they leave these three entries.
    EXPECT_EQ(posted(), (Posted{{NTTablesListChanged, 0}, {NTClubTables, 5}, {NTClubTablesChanged, 5}}));
}

TEST_F(ClubHandlersTest, ClubTournamentsListAppliesTheListForTheClub)
{
    auto first = make("ClubTournamentsList", {{"clubId", "5"}});
    std::vector<CTournamentInfo> records(2);
    records[0].m_id = 100;
    records[0].m_club = 5;
    records[1].m_id = 101;
    records[1].m_club = 5;
    // Only 101 carries this flag, and both tournaments are still expected in the club's list.
    records[1].m_flags = 0x4000000;
    setRecords(*first, "tournaments", records);
    dispatch(*first);
    EXPECT_EQ(model.clubs().getClubTournamentIds(5), (std::vector<std::uint32_t>{100, 101}));
    EXPECT_EQ(model.clubs().getClubIdOfTournament(101), 5u);
    EXPECT_EQ(model.tournaments().getTournamentInfo(100).m_club, 5u);
    // This also empties the queue; what the second list posts is not compared.
    EXPECT_EQ(posted(), (Posted{{NTTournamentsListChanged, 0}, {NTClubTournaments, 5}, {NTClubTablesChanged, 5}}));

    // The next list no longer names 100: it leaves the club's list and the lobby's.
    auto second = make("ClubTournamentsList", {{"clubId", "5"}});
    // Sends the same record of 101 again, so the absence of 100 is the only difference between the
    // two lists.
    setRecords(*second, "tournaments", std::vector<CTournamentInfo>{records[1]});
    dispatch(*second);
    EXPECT_EQ(model.clubs().getClubTournamentIds(5), (std::vector<std::uint32_t>{101}));
    std::vector<std::uint32_t> listed;
    for (const CTournamentInfo& t : model.tournaments().getAll()) listed.push_back(t.m_id);
    EXPECT_EQ(listed, (std::vector<std::uint32_t>{101}));
}

// 300 is cached in advance and 301 is unknown. The history must leave the first as it is and
// create the second from the few fields that it carries.
TEST_F(ClubHandlersTest, OwnerHistoryStoresOnlyTournamentsTheCacheLacks)
{
    {
        // Guards the direct writes through the reference into the store. The braces release the
        // lock before the message is dispatched, and the reference is not used after them.
        zad::base::CCriticalSectionLock lock(model.tournaments().lock());
        CTournamentEntry& known = model.tournaments().findOrCreateTournament(300);
        known.hasDetails = true;
        known.record.m_name = "Sunday Major";
        known.record.m_state = 'R';
        known.record.m_buyIn = 5000;
    }
    std::vector<CClubOwnerHistoryInfoForTournament> history(2);
    history[0].m_tournamentId = 300;
    // Differs from the cached name, so that an overwrite would show in the check.
    history[0].m_tournamentName = "history name";
    history[1].m_tournamentId = 301;
    history[1].m_tournamentName = "Club Cup";
    history[1].m_clubId = 5;
    history[1].m_gameType = 'O';
    history[1].m_moneyType = 'R';
    auto message = make("ClubOwnerHistory");
    setRecords(*message, "tournaments", history);
    dispatch(*message);

    const CTournamentInfoEx known = model.tournaments().getTournamentInfo(300);
    EXPECT_EQ(known.m_name, "Sunday Major");
    EXPECT_EQ(known.m_state, 'R');
    EXPECT_EQ(known.m_buyIn, 5000);
    const CTournamentInfoEx partial = model.tournaments().getTournamentInfo(301);
    EXPECT_EQ(partial.m_id, 301u);
    EXPECT_EQ(partial.m_name, "Club Cup");
    EXPECT_EQ(partial.m_club, 5u);
    EXPECT_EQ(partial.m_gameType, 'O');
    EXPECT_EQ(partial.m_moneyType, 'R');
    // Filling the cache from the history is silent, even though 301 is new to it.
    EXPECT_EQ(posted(), Posted{});
}

// The order of the codes matters. "1" fails while table 60 is still unknown, so finding id 0
// proves that nothing was stored. With "0" first, the table would already be in the cache when the
// failure is checked.
TEST_F(ClubHandlersTest, UpdateTableForClubStoresTheDescriptionOnSuccessOnly)
{
    for (const char* code : {"1", "0"})
    {
        SCOPED_TRACE(code);
        auto request = GameRoom::create("updateTableForClub");
        CTableInfo info;
        info.m_id = 60;
        info.m_name = "Friday";
        info.m_club = 5;
        // The Result carries only the request's id and a code, so the description to store has to
        // come from the registered request.
        request->holderAs<CSelfHolder<CTableInfo>>("info").setValue(info);
        model.lobbyDispatcher().registerRequest(lobby, *request, nullptr);
        takeNotifications();
        dispatch(*make("Result", {{"srcMsgId", std::to_string(request->id())}, {"resultCode", code}}));
        // A resultCode of 0 means success; the other code tried here must neither store nor post
        // anything.
        const bool stored = std::string(code) == "0";
        EXPECT_EQ(model.tables().getTableInfo(60).m_id, stored ? 60u : 0u);
        if (stored)
        {
            EXPECT_EQ(model.tables().getTablePermanent(60).m_name, "Friday");
        }
        EXPECT_EQ(posted(), stored ? (Posted{{NTTableChanged, 60}}) : Posted{});
    }
}

}  // namespace
}  // namespace Poker::cdm::zad_club_handlers_test
