#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/localized_text.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "protocol/records/server_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_shootout_round_info.h"
#include "tests/datamodel/datamodel_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_lobby_lists_test
{
namespace
{

using zad::base::CStringUtf8;
using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;

constexpr std::uint32_t kOwnId = 1001;

// The server defaults to a nonzero id because applyTables drops tables whose server id is 0. The
// club mark follows from the club id, so the two cannot disagree.
CTableInfo table(std::uint32_t id, std::uint32_t tour = 0, std::uint32_t club = 0, std::uint32_t server = 4)
{
    CTableInfo info;
    info.m_id = id;
    info.m_tour = tour;
    info.m_club = club;
    info.m_isClubTable = club != 0;
    info.m_gameServerId = server;
    return info;
}

// A place of -1 stands for an entry still playing; any other place also gets out level 3. The
// tournament is fixed at 500, so rows for another one need the field changed.
CPlayerInTournamentInfo entry(std::uint32_t id, std::uint32_t idx, const char* nick, std::int64_t cash,
                              std::uint32_t tableId = 0, std::int32_t place = -1)
{
    CPlayerInTournamentInfo row;
    row.m_id = id;
    row.m_tournamentId = 500;
    row.m_plEntryIdx = idx;
    row.m_nick = nick;
    row.m_displayName = nick;
    row.m_cash = cash;
    row.m_tableId = tableId;
    row.m_place = place;
    row.m_outLevel = place == -1 ? -1 : 3;
    // Gives different players different avatars that a test can predict: 4004 gives 104 and 2002
    // gives 102.
    row.m_avatar = 100 + id % 100;
    return row;
}

CTournamentInfoEx tournament(std::uint32_t id, char state, std::uint32_t club = 0)
{
    CTournamentInfoEx record;
    record.m_id = id;
    record.m_state = state;
    record.m_club = club;
    record.m_gameType = 'H';
    record.m_potType = 'U';
    return record;
}

// The clubs cache's side, recorded.
class FakeClubs : public IClubLobbyLists
{
public:
    std::uint32_t removeClubTable(std::uint32_t tableId) override
    {
        removedTables.push_back(tableId);
        return tableId == 11 ? 9 : 0;
    }
    std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t) override { return clubTournaments; }
    // Appends one element per call, so a test can check that the lists were delivered once as well
    // as what they held.
    void setClubTournamentLists(std::uint32_t clubId, const std::vector<std::uint32_t>& regular,
                                const std::vector<std::uint32_t>& special) override
    {
        lists.push_back({clubId, regular, special});
    }

    struct Lists
    {
        std::uint32_t clubId;
        std::vector<std::uint32_t> regular;
        std::vector<std::uint32_t> special;
    };
    std::vector<std::uint32_t> removedTables;
    std::vector<std::uint32_t> clubTournaments;
    std::vector<Lists> lists;
};

// Shared base of the list and summary tests. It owns a fresh model for each test, with player 1001
// as the local player, and keeps the global name settings from leaking between tests.
class LobbyListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.playerState().setPlayerId(kOwnId);
        configure(0, false);
    }
    // The configuration is a singleton that outlives the model, so a mask set by one test would
    // otherwise alter names in later ones.
    void TearDown() override { configure(0, false); }

    static void configure(std::uint32_t maskChars, bool anonymize)
    {
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setAnonymizePlayerNameWithNumOfStartingChars(maskChars);
        config->setAnonymizeTablesAndTournamentsName(anonymize);
    }

    Posted drain()
    {
        Posted posted;
        for (auto note = model.notifications().take(); note; note = model.notifications().take())
        {
            // Skips the notes of plain message arrival, so the exact lists compared in the tests
            // hold just the changes to the caches.
            if (note->type() != NTMessageReceived)
                posted.emplace_back(note->type(), note->objectId());
        }
        return posted;
    }

    CClientDataModel model{CStringUtf8(), CStringUtf8()};
};

TEST_F(LobbyListsTest, ClosedTablePostsClubTournamentTableAndListNotifications)
{
    model.tables().applyTableInfo(table(10, 500));
    model.tables().applyTableInfo(table(11, 0, 9));
    model.tables().applyTableInfo(table(12));
    // Table 13 is listed by the tournament but has no table record. It must remain when 10 is
    // closed, which shows that one id is removed and not the whole list.
    model.tournaments().setTournamentTables(500, {10, 13});
    // The clubs cache says which club lists a table.
    model.clubs().setClubTables(9, {11}, {});
    // Empties the queue after the setup, so the comparisons below see only what closing a table
    // posts.
    drain();

    model.onTableClosed(10);
    // The order is fixed: the tournament note precedes the table's own state note, and the list
    // note comes last, carrying the tournament id, or 0 for a table of none.
    EXPECT_EQ(drain(), (Posted{{NTTournamentChanged, 500}, {NTGameStateChanged, 10}, {NTTablesListChanged, 500}}));
    EXPECT_EQ(model.tournaments().getTournamentTableIds(500), (std::vector<std::uint32_t>{13}));

    model.onTableClosed(11);
    EXPECT_EQ(drain(), (Posted{{NTClubTables, 9}, {NTGameStateChanged, 11}, {NTTablesListChanged, 0}}));

    model.onTableClosed(12);
    EXPECT_EQ(drain(), (Posted{{NTGameStateChanged, 12}, {NTTablesListChanged, 0}}));

    // A club's table that a tournament lists: all four, in order.
    model.tables().applyTableInfo(table(14, 0, 9));
    model.clubs().setClubTables(9, {}, {14});
    model.tournaments().setTournamentTables(600, {14});
    model.onTableClosed(14);
    EXPECT_EQ(drain(), (Posted{{NTClubTables, 9},
                               {NTTournamentChanged, 600},
                               {NTGameStateChanged, 14},
                               {NTTablesListChanged, 600}}));
    EXPECT_TRUE(model.tables().getCashTables(0).empty());

    // With the clubs cache installed it names the club.
    FakeClubs clubs;
    model.setClubLobbyLists(&clubs);
    model.onTableClosed(11);
    model.setClubLobbyLists(nullptr);
    EXPECT_EQ(clubs.removedTables, (std::vector<std::uint32_t>{11}));
    EXPECT_EQ(drain(), (Posted{{NTClubTables, 9}, {NTGameStateChanged, 11}, {NTTablesListChanged, 0}}));
}

TEST_F(LobbyListsTest, TablesWithoutServerAreDroppedWithAWarning)
{
    // A marker for an uncached table: there is no earlier record to keep, so it must not create
    // table 3.
    CTableInfo unchanged;
    unchanged.m_id = 3;
    unchanged.m_updateFlag = CTableInfo::kUpdateUnchanged;
    // The log is cumulative across tests, so the check is on the growth by one line and not on an
    // absolute count.
    const std::size_t before = cdmtest::linesLogged("CDM.Handlers", "Applying tables: ignore table ID = 2, game server ID = 0");

    model.applyTables({table(1), table(2, 0, 0, 0), unchanged, table(4)}, 0, false);

    std::vector<std::uint32_t> ids;
    for (const CTableInfo& info : model.tables().getCashTables(0))
        ids.push_back(info.m_id);
    // Sorting keeps the check independent of the order in which the cache returns its tables.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(cdmtest::linesLogged("CDM.Handlers", "Applying tables: ignore table ID = 2, game server ID = 0"), before + 1);
}

TEST_F(LobbyListsTest, TournamentTablesTakeStacksOfPresentStates)
{
    model.applyTables({table(10, 500), table(11, 500)}, 0, true);
    CTableInfo withStacks = table(10, 500);
    withStacks.m_cash = {100, 900, 450};
    // The marker carries an id and no stacks. It keeps table 11 in the tournament's list while its
    // state stays at zeros.
    CTableInfo marker;
    marker.m_id = 11;
    marker.m_updateFlag = CTableInfo::kUpdateUnchanged;

    // Table 10 is passed twice, and its id must still be listed once.
    model.applyTournamentTables(500, {withStacks, marker, withStacks});

    EXPECT_EQ(model.tournaments().getTournamentTableIds(500), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(model.tables().getTableState(10).m_cash, (std::array<std::int64_t, 3>{100, 900, 450}));
    EXPECT_EQ(model.tables().getTableState(11).m_cash, (std::array<std::int64_t, 3>{0, 0, 0}));
}

TEST_F(LobbyListsTest, TournamentPlayersAreMaskedAndOwnSeatedEntriesConfirmed)
{
    configure(2, false);
    // This row belongs to the own player and has a table, just like entry 0. Its unchanged mark
    // alone is what keeps entry 2 from being confirmed.
    CPlayerInTournamentInfo ownUnchanged = entry(kOwnId, 2, "", 0, 0);
    ownUnchanged.m_updateKind = CPlayerInTournamentInfo::kUpdateUnchanged;
    ownUnchanged.m_tableId = 72;
    model.applyTournamentPlayers(500, {entry(kOwnId, 0, "alice", 10, 71), entry(kOwnId, 1, "alice", 10, 0),
                                       entry(2002, 0, "bobby", 10, 71), entry(3003, 0, "jo", 10, 71), ownUnchanged});

    EXPECT_TRUE(model.tournaments().isPlayerStatusConfirmed(500, 0));
    EXPECT_FALSE(model.tournaments().isPlayerStatusConfirmed(500, 1)) << "not at a table";
    EXPECT_FALSE(model.tournaments().isPlayerStatusConfirmed(500, 2)) << "an unchanged row";
    const std::vector<CPlayerInTournamentInfo> rows = model.tournaments().getTournamentPlayers(500);
    // Five rows went in and four are stored: the unchanged row had no cached entry to refer to.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].m_nick, CStringUtf8("alice")) << "the own name stays";
    // With two starting characters kept, the remaining three of "bobby" become stars. "jo" has
    // nothing beyond the first two and stays as it is.
    EXPECT_EQ(rows[2].m_nick, CStringUtf8("bo***"));
    EXPECT_EQ(rows[2].m_displayName, CStringUtf8("bo***"));
    EXPECT_EQ(rows[3].m_nick, CStringUtf8("jo"));
    EXPECT_EQ(drain(), (Posted{{NTTournamentResults, 500}}));
}

TEST_F(LobbyListsTest, ShootoutRoundsMergeNeverReplace)
{
    model.tournaments().applyTournamentInfoEx(tournament(500, 'R'));
    CTournamentShootoutRoundInfo one;
    one.m_roundId = 1;
    CTournamentShootoutRoundInfo two;
    two.m_roundId = 2;
    model.applyShootoutRounds(500, {one, two});
    // The marker stands for the cached round 1 and keeps it without resending it.
    CTournamentShootoutRoundInfo marker;
    marker.m_roundId = 1;
    marker.m_updateKind = CTournamentShootoutRoundInfo::kUpdateUnchanged;
    CTournamentShootoutRoundInfo three;
    three.m_roundId = 3;
    model.applyShootoutRounds(500, {marker, three});

    std::vector<std::uint32_t> ids;
    for (const CTournamentShootoutRoundInfo& round : model.tournaments().getShootoutRounds(500))
        ids.push_back(round.m_roundId);
    // The second list decides which rounds remain: 1 survives through its marker, 3 is new, and 2
    // is gone because the list does not mention it.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(drain(), (Posted{{NTTournamentInfo, 500}, {NTTournamentInfo, 500}}));
}

TEST_F(LobbyListsTest, ClubTournamentsListFillsTheClubsRegularAndSpecialLists)
{
    FakeClubs clubs;
    // Candidates are the tournaments that may be removed when the new list lacks them. Being a
    // candidate is not enough, as the record must also belong to the club: 2 is removed, while 3
    // belongs to club 8 and stays.
    clubs.clubTournaments = {1, 2, 3};
    model.setClubLobbyLists(&clubs);
    model.tournaments().applyTournamentInfo(tournament(1, 'G', 7));
    model.tournaments().applyTournamentInfo(tournament(2, 'G', 7));
    model.tournaments().applyTournamentInfo(tournament(3, 'G', 8));  // the club cache's mistake
    model.tournaments().applyTournamentInfo(tournament(4, 'G', 7));  // not a candidate
    CTournamentInfo special = tournament(5, 'G', 7);
    // This bit sends tournament 5 to the special list; tournament 1 lacks it and goes to the
    // regular one.
    special.m_flags = 0x4000000;

    model.applyTournamentsList({tournament(1, 'G', 7), special}, 7);
    model.setClubLobbyLists(nullptr);

    ASSERT_EQ(clubs.lists.size(), 1u);
    EXPECT_EQ(clubs.lists[0].clubId, 7u);
    EXPECT_EQ(clubs.lists[0].regular, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(clubs.lists[0].special, (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(model.tournaments().getTournamentInfo(2).m_id, 0u);
    EXPECT_EQ(model.tournaments().getTournamentInfo(3).m_id, 3u);
    // Tournament 4 belongs to club 7 and is missing from the list too, but it survives because the
    // installed clubs lists did not name it as a candidate.
    EXPECT_EQ(model.tournaments().getTournamentInfo(4).m_id, 4u);

    // Without a clubs cache the club's own cached tournaments are the candidates.
    model.applyTournamentsList({}, 7);
    EXPECT_EQ(model.tournaments().getTournamentInfo(4).m_id, 0u);
    EXPECT_EQ(model.tournaments().getTournamentInfo(3).m_id, 3u);
}

TEST_F(LobbyListsTest, ApplicationServerMovesWithTheServerRecords)
{
    CServerInfo plain;
    plain.m_id = 3;
    plain.m_host = "127.0.0.1";
    plain.m_port = 1;
    model.applyServerInfo(plain);
    // The exact comparison works because an ordinary server is recorded without a game server
    // being created, so no connection adds notes of its own.
    EXPECT_EQ(drain(), (Posted{{NTServerInfo, 3}}));
    EXPECT_FALSE(model.appServerRef());
    EXPECT_EQ(model.gameServers().size(), 0u);
    EXPECT_EQ(model.serverInfoList().findById(3).address, CServerAddress("127.0.0.1", 1));

    CServerInfo app = plain;
    app.m_id = 4;
    app.m_port = 2;
    app.m_isAppServer = true;
    app.m_gameTypes = {'H', 'O'};
    model.applyServerInfo(app);
    // Kept across the next record, so that the old object can be checked for losing its mark.
    CServerRef first = model.appServerRef();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isAppServer());
    EXPECT_EQ(first->getAddress(), CServerAddress("127.0.0.1", 2));
    EXPECT_EQ(first->getGameTypes(), (std::vector<std::uint32_t>{'H', 'O'}));

    CServerInfo next = app;
    next.m_id = 5;
    // A different port means a different address, and this makes the model bind a new server
    // object instead of changing the first one.
    next.m_port = 3;
    next.m_gameTypes = {'S'};
    model.applyServerInfo(next);
    CServerRef second = model.appServerRef();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(first->isAppServer());
    EXPECT_TRUE(second->isAppServer());
    EXPECT_EQ(model.gameServers().getAppServer().get(), second.get());

    // The same address again reuses its server.
    model.applyServerInfo(next);
    EXPECT_EQ(model.appServerRef().get(), second.get());
    // The replaced server stays in the collection without its mark, and the repeated record adds
    // nothing, so the count is two.
    EXPECT_EQ(model.gameServers().size(), 2u);
}

TEST_F(LobbyListsTest, ActiveServersListBindsOnlyTheApplicationServerItNames)
{
    CServerInfo plain;
    plain.m_id = 3;
    plain.m_host = "127.0.0.1";
    plain.m_port = 1;
    CServerInfo app = plain;
    app.m_id = 4;
    app.m_port = 2;
    app.m_isAppServer = true;
    model.applyActiveServers({plain, app});
    CServerRef bound = model.appServerRef();
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->getAddress(), CServerAddress("127.0.0.1", 2));
    EXPECT_TRUE(model.serverInfoList().findById(4).m_isAppServer);

    // The servers' connections post their own states meanwhile: only the list's count here.
    std::vector<std::int32_t> types;
    for (const auto& note : drain())
        if (note.first == NTServerInfo || note.first == NTGameServersChanged)
            types.push_back(note.first);
    // One note is posted for each of the two records, and a single change note closes the list.
    EXPECT_EQ(types, (std::vector<std::int32_t>{NTServerInfo, NTServerInfo, NTGameServersChanged}));

    // The list is taken as the full set of active servers, so leaving out the application server
    // unbinds it, although server 3 is still present.
    model.applyActiveServers({plain});
    EXPECT_FALSE(model.appServerRef());
    EXPECT_FALSE(bound->isAppServer());
    EXPECT_FALSE(model.serverInfoList().findById(4).m_isAppServer) << "the list's flags are cleared first";
    EXPECT_EQ(model.serverInfoList().findById(4).m_id, 4u) << "the list never shrinks";
}

TEST_F(LobbyListsTest, PrizeDistributionIsStoredAndTaggedWithItsServer)
{
    model.tournaments().applyTournamentInfoEx(tournament(500, 'R'));
    std::unique_ptr<CMessage> message = zad::test::GameRoom::create("TournamentPrizeDistribution");
    CTournamentPrizeDistribution first;
    first.m_placeFrom = 1;
    first.m_placeTo = 1;
    first.m_mainPrizeAmount = 700;
    // A copy of the first row, so the places and the amount are the two things that differ.
    CTournamentPrizeDistribution second = first;
    second.m_placeFrom = second.m_placeTo = 2;
    second.m_mainPrizeAmount = 300;
    // The rows are put in the message's own typed holders, reached by field name. The holder type
    // given here has to match the one the message declares for the field.
    auto& rows = message->holderAs<CVecHolder<CTournamentPrizeDistribution, CSerializer<ISerializable>>>(
        "distributionTable");
    rows.append(first);
    rows.append(second);
    message->holderAs<CVecHolder<CTournamentFuturePrizeDistribution, CSerializer<ISerializable>>>(
               "futurePrizeDistributionTable")
        .append(CTournamentFuturePrizeDistribution());

    model.applyPrizeDistribution(model.lobbyServer(), 500, *message);

    const std::vector<CTournamentPrizeDistribution> kept = model.tournaments().getPrizeDistribution(500);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].m_mainPrizeAmount, 300);
    // Taken directly because the server name is in the note's tag, which drain() does not return.
    auto note = model.notifications().take();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->type(), NTPrizeDistribution);
    EXPECT_EQ(note->objectId(), 500u);
    EXPECT_EQ(note->tag(), CStringUtf8("lobby"));
}

TEST(LocalizedTextTest, PlaceholdersAreFilledInOnePass)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    struct Case
    {
        const char* templ;
        const char* text;
    };
    // The first case has an argument that itself contains %2: it must appear as "a%2b", so
    // inserted text is not scanned again. A doubled percent gives one literal percent, and a lone
    // one at the end, or before something that names no argument, vanishes.
    const Case cases[] = {
        {"v%1 of %2, %3 to %4", "v248 of a%2b, -7 to 12"},
        {"%%1 stays", "%1 stays"},
        {"100%", "100"},
        {"%5%x", "5x"},
        {"plain", "plain"},
    };
    // The bundle keeps the first text of a key: one key per case.
    std::uint32_t index = 0;
    for (const Case& c : cases)
    {
        const CStringUtf8 key = CStringUtf8("test.localized-text.") + CStringUtf8::fromUInt32(index++);
        {
            // The lock covers both the lookup and the addition, so no other holder of it can add
            // the key in between. The inner block releases it before the text is formatted.
            zad::base::CCriticalSectionLock lock(holder.lock);
            // The bundle is global, so a repeated run in the same process finds its keys already
            // there.
            if (!holder.bundle.hasText(key))
                holder.bundle.addEntry(key, c.templ);
        }
        EXPECT_EQ(formatLocalizedText(key, 248, "a%2b", -7, 12), CStringUtf8(c.text)) << c.templ;
    }
}

// Puts tournament 500 in the cache before each test. The summary combines this record with the
// entries, state block and prizes that a test adds.
class SummaryTest : public LobbyListsTest
{
protected:
    void SetUp() override
    {
        LobbyListsTest::SetUp();
        model.tournaments().applyTournamentInfoEx(record);
    }

    // Applies a whole record again. Tests start from a copy of the base record and change single
    // fields, so the rest keeps its values.
    void update(const CTournamentInfoEx& changed) { model.tournaments().applyTournamentInfoEx(changed); }

    // A member initializer, so the record is complete before SetUp applies it. Of its counts, the
    // 6 is what the summary reports as total entries, and the one kicked player is subtracted from
    // it.
    CTournamentInfoEx record = [] {
        CTournamentInfoEx r = tournament(500, 'R');
        r.m_plrs = {4, 6, 0};
        r.m_numPlayersKicked = 1;
        return r;
    }();
};

TEST_F(SummaryTest, UncachedTournamentGivesTheDefaults)
{
    const CPlayerTournamentSummary summary = model.getPlayerTournamentStatus(9999, 0);
    EXPECT_EQ(summary.playerPlace, -1);
    EXPECT_EQ(summary.currentLevel, -1);
    EXPECT_EQ(summary.levelSecondsLeft, -1);
    // The largest value means that no stack was looked at. It differs from a cached tournament
    // with nobody playing, where the minimum is 0.
    EXPECT_EQ(summary.minChips, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(summary.isInPlay);
    EXPECT_EQ(model.getPlayerTournamentStatus(0, 0).minChips, std::numeric_limits<std::int64_t>::max());
}

TEST_F(SummaryTest, StacksAndThePlaceOfTheAskedEntry)
{
    // Four entries are in with 1500, 900, 2500 and 3100, which makes 8000 in total and 2000 on
    // average. Ranked by stack, the own entry 0 is third and entry 1 second. The entry with place
    // 5 is out and must not pull the minimum down to 0.
    model.tournaments().applyTournamentPlayers(
        500, {entry(kOwnId, 0, "alice", 1500), entry(2002, 0, "bob", 900), entry(kOwnId, 1, "alice", 2500),
              entry(4004, 0, "dave", 3100), entry(3003, 0, "carol", 0, 0, 5)});
    const CPlayerTournamentSummary first = model.getPlayerTournamentStatus(500, 0);
    const CPlayerTournamentSummary second = model.getPlayerTournamentStatus(500, 1);

    EXPECT_TRUE(first.isInPlay);
    EXPECT_TRUE(first.isBlindsGame);
    EXPECT_FALSE(first.isChinesePoker);
    // The record does not mark the player as registered, so this answer follows from the own
    // entries.
    EXPECT_TRUE(first.isRegistered);
    EXPECT_FALSE(first.isEntryOut);
    EXPECT_EQ(first.playerPlace, 3);
    EXPECT_EQ(second.playerPlace, 2);
    EXPECT_EQ(first.playingEntries, 4);
    EXPECT_EQ(first.totalChips, 8000);
    EXPECT_EQ(first.averageChips, 2000);
    EXPECT_EQ(first.minChips, 900);
    EXPECT_EQ(first.maxChips, 3100);
    EXPECT_EQ(first.totalEntries, 6);
    EXPECT_EQ(first.playersLeft, 5) << "not registered by the record: entries less the kicked";
    EXPECT_EQ(model.getPlayerTournamentNumber(500), 2u);

    CTournamentInfoEx registered = record;
    registered.m_playerRegistered = 1;
    update(registered);
    // Once the record marks the player as registered, the count is no longer 6 less 1 but 4.
    EXPECT_EQ(model.getPlayerTournamentStatus(500, 0).playersLeft, 4);
}

TEST_F(SummaryTest, NoEntryPlayingGivesZeroStacks)
{
    CTournamentInfoEx done = record;
    done.m_state = 'D';
    update(done);
    // Both entries have a final place, so there is no stack to compare or average. The division
    // for the average must cope with zero entries, and the own place comes from the row instead of
    // a ranking.
    model.tournaments().applyTournamentPlayers(500, {entry(kOwnId, 0, "alice", 0, 0, 2), entry(2002, 0, "bob", 0, 0, 1)});
    const CPlayerTournamentSummary summary = model.getPlayerTournamentStatus(500, 0);
    EXPECT_EQ(summary.minChips, 0);
    EXPECT_EQ(summary.maxChips, 0);
    EXPECT_EQ(summary.averageChips, 0);
    EXPECT_EQ(summary.playingEntries, 0);
    EXPECT_TRUE(summary.isEntryOut);
    EXPECT_EQ(summary.playerPlace, 2);
}

TEST_F(SummaryTest, LevelSecondsLeftAndPaidPlaces)
{
    zad::test::ManualClock clock;
    CTournamentStateBlock block;
    block.level = 4;
    block.currentBlind = 50;
    block.currentBigBlind = 100;
    block.nextBlind = 75;
    block.levelTime = 120;
    // The receive time is the base of the countdown, so it must come from the same clock that the
    // cases advance.
    block.receivedAt = clock.utcSeconds();
    model.tournaments().setTournamentStateBlock(500, block);
    CTournamentPrizeDistribution paid;
    paid.m_placeFrom = 1;
    paid.m_placeTo = 3;
    paid.m_mainPrizeAmount = 100;
    model.tournaments().setPrizeDistribution(500, {paid}, {});

    struct Case
    {
        const char* name;
        char state;
        std::uint32_t flags;
        std::int64_t advanceMs;
        std::int32_t secondsLeft;
        std::int32_t level;
        std::int32_t paidPlaces;
    };
    // The cases share one clock and depend on their order: 30 seconds have passed in the first and
    // 230 from the second on. So 120 less 30 gives 90, then the result stops at 0. In the third,
    // 230 seconds have still passed, yet flag bit 0 gives the full 120.
    const Case cases[] = {
        {"running", 'R', 0, 30000, 90, 4, 3},
        {"level over", 'R', 0, 200000, 0, 4, 3},
        {"bit 0 set", 'R', 1, 0, 120, 4, 3},
        {"registering", 'G', 0, 0, -1, -1, 0},
        {"done", 'D', 0, 0, -1, -1, 3},
    };
    for (const Case& c : cases)
    {
        CTournamentInfoEx changed = record;
        changed.m_state = c.state;
        changed.m_flags = c.flags;
        update(changed);
        clock.advance(c.advanceMs);
        const CPlayerTournamentSummary summary = model.getPlayerTournamentStatus(500, 0);
        EXPECT_EQ(summary.levelSecondsLeft, c.secondsLeft) << c.name;
        EXPECT_EQ(summary.currentLevel, c.level) << c.name;
        EXPECT_EQ(summary.paidPlaces, c.paidPlaces) << c.name;
        // Without a current level the blinds are 0, even though the cached block still holds 50
        // and 75.
        EXPECT_EQ(summary.currentBlind, c.level == -1 ? 0 : 50) << c.name;
        EXPECT_EQ(summary.nextBlind, c.level == -1 ? 0 : 75) << c.name;
    }
}

TEST_F(SummaryTest, TableSeatsAreRebuiltFromTheEntries)
{
    model.tables().applyTableInfo(table(71, 500));
    model.tables().applyTableInfo(table(72, 500));
    // Table 71 already shows the own player with avatar 9, while the entry built below carries
    // 101. This conflict shows which source wins.
    CTablePlayerInfo shown;
    shown.m_playerId = kOwnId;
    shown.m_playerAvatar = 9;
    model.tables().setSeatedPlayers(71, {shown});
    model.tournaments().applyTournamentPlayers(
        500, {entry(kOwnId, 0, "alice", 1500, 71), entry(2002, 0, "bob", 900, 72), entry(3003, 0, "carol", 0, 0, 5),
              entry(4004, 0, "dave", 3100, 71)});

    // Each entry is placed by its table id: 1001 and 4004 go to table 71 and 2002 to table 72.
    // Stacks and names come from the entries.
    model.refreshTournamentTablePlayers(500);

    const std::vector<CTablePlayerInfo> first = model.tables().getTablePlayerList(71);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].m_playerId, kOwnId);
    EXPECT_EQ(first[0].m_playerAvatar, 9u) << "the table's avatar stays";
    EXPECT_EQ(first[0].m_cash, 1500);
    EXPECT_EQ(first[1].m_playerNick, CStringUtf8("dave"));
    // Dave was not seated at the table before, so his avatar is taken from the entry.
    EXPECT_EQ(first[1].m_playerAvatar, 104u);
    const std::vector<CTablePlayerInfo> second = model.tables().getTablePlayerList(72);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].m_playerAvatar, 102u);
    // Carol's entry has table id 0, which means no seat, and must not create a player list under
    // 0.
    EXPECT_TRUE(model.tables().getTablePlayerList(0).empty());
}

}  // namespace
}  // namespace Poker::cdm::zad_lobby_lists_test
