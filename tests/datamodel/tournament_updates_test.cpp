/*
 * Checks how short records, extended records and whole lists are merged into tournaments the cache
 * already holds. Small builders make the records, a test applies them through the cache's public
 * calls, then reads a copy back with getTournamentInfo or looks at the entry itself under the
 * cache's lock, because the removed mark sits on the entry and not in the record. The merge and
 * list tables build a new cache for each row, so one row cannot affect the next. The anonymising
 * switch lives in a shared configuration object, so the fixture turns it off before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/notification_queue.h"
#include "datamodel/tournaments_cache.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tournament_updates_test
{
namespace
{

using zad::base::CStringUtf8;

// The sticky bits: a cached tournament with details keeps them when a G, R or U record arrives
// without them, and loses them on C or D. Leaving such a bit out of a record is therefore not
// enough to clear it.
constexpr std::uint32_t kBr = 1u << 0;
constexpr std::uint32_t kLr = 1u << 9;
constexpr std::uint32_t kBit22 = 1u << 22;
constexpr std::uint32_t kPlain = 1u << 3;  // not sticky

Poker::CTournamentInfo shortRecord(std::uint32_t id, char state, std::uint32_t flags = 0, std::uint32_t club = 0)
{
    Poker::CTournamentInfo record;
    record.m_id = id;
    record.m_state = state;
    record.m_flags = flags;
    record.m_club = club;
    // The name follows from the id (1 gives "Cup 1"), so a test can tell a kept record from one
    // overwritten with defaults.
    record.m_name = CStringUtf8("Cup ") + CStringUtf8::fromUInt32(id);
    return record;
}

Poker::CTournamentInfoEx extended(std::uint32_t id, char state, std::uint32_t flags = 0, std::uint32_t club = 0)
{
    Poker::CTournamentInfoEx record;
    // Assigning through the base reference fills only the short part; the extended fields keep
    // their defaults until a test sets them.
    static_cast<Poker::CTournamentInfo&>(record) = shortRecord(id, state, flags, club);
    return record;
}

Poker::CTournamentInfo unchangedRecord(std::uint32_t id)
{
    Poker::CTournamentInfo record;
    record.m_id = id;
    // Apart from the id everything stays at its default, the name included. A cache that copied
    // such a record instead of skipping it would lose the name it holds.
    record.m_updateFlag = Poker::CTournamentInfo::kUpdateUnchanged;
    return record;
}

class TournamentUpdatesTest : public ::testing::Test
{
protected:
    void SetUp() override { setAnonymize(false); }
    // The configuration is one instance for the whole process, so a test that turned the switch on
    // would otherwise change the names seen by later tests.
    void TearDown() override { setAnonymize(false); }

    static void setAnonymize(bool value)
    {
        Poker::common::CPokerConfiguration::instance()->setAnonymizeTablesAndTournamentsName(value);
    }

    // False means either unmarked or not cached at all, so a test that expects false needs another
    // check to show the tournament is still there. The lock is held for as long as the entry
    // pointer is used.
    bool removed(std::uint32_t id)
    {
        zad::base::CCriticalSectionLock lock(cache.lock());
        const CTournamentEntry* entry = cache.find(id);
        return entry != nullptr && entry->removed;
    }

    // An id that is not cached gives a default record with id 0, so the comparison works for
    // nonzero ids only.
    bool cached(std::uint32_t id) { return cache.getTournamentInfo(id).m_id == id; }

    // Must stay above the cache: members are built in this order and destroyed in reverse, and the
    // cache is constructed on the queue.
    CNotificationQueue queue;
    CTournamentsCache cache{queue};
};

TEST_F(TournamentUpdatesTest, ShortRecordMergeTable)
{
    struct Case
    {
        const char* name;
        bool details;
        char cachedState;
        std::uint32_t cachedFlags;
        const char* cachedGrant;
        char state;
        std::uint32_t flags;
        const char* grant;
        char wantState;
        std::uint32_t wantFlags;
        const char* wantGrant;
    };
    // Each row gives the cached record, the received one and the expected result. In the first, G
    // comes after R and is behind it, so state and flags stay as cached. In the fourth, G meets G:
    // kPlain is taken and the cached kLr and kBit22 are added to it. Without details the order is
    // not looked at, and G replaces R together with its flags.
    const Case cases[] = {
        {"G after R only clears removed", true, 'R', kLr | kBr, "", 'G', 0, "", 'R', kLr | kBr, ""},
        {"C replaces without sticky bits", true, 'R', kLr | kBr | kBit22, "", 'C', kPlain, "", 'C', kPlain, ""},
        {"D drops sticky bits too", true, 'R', kLr, "", 'D', 0, "", 'D', 0, ""},
        {"Lr kept while registering", true, 'G', kLr | kBit22, "", 'G', kPlain, "", 'G', kLr | kBit22 | kPlain, ""},
        {"forward move keeps sticky bits", true, 'G', kBr, "", 'R', 0, "", 'R', kBr, ""},
        {"no details takes anything", false, 'R', kLr, "", 'G', 0, "", 'G', 0, ""},
        {"empty grant name kept", true, 'G', 0, "Satellite A", 'G', 0, "", 'G', 0, "Satellite A"},
        {"new grant name taken", true, 'G', 0, "Satellite A", 'S', 0, "Satellite B", 'S', 0, "Satellite B"},
        {"letter outside the order", true, 'R', kBr, "", 'U', 0, "", 'U', kBr, ""},
    };
    for (const Case& c : cases)
    {
        CTournamentsCache tournaments(queue);
        Poker::CTournamentInfoEx before = extended(1, c.cachedState, c.cachedFlags);
        before.m_grantTicketTName = c.cachedGrant;
        before.m_lvl = 7;  // an extended field: a short record never touches it
        // Applying an extended record gives the entry its details. The other branch writes the
        // record straight into a new entry, which leaves it without details although m_lvl is
        // filled in.
        if (c.details)
        {
            tournaments.applyTournamentInfoEx(before);
        }
        else
        {
            zad::base::CCriticalSectionLock lock(tournaments.lock());
            tournaments.findOrCreateTournament(1).record = before;
        }
        if (c.details)
            tournaments.markTournamentRemoved(1);  // one without details would be forgotten
        // The same state and flags are applied twice, first with an empty grant name and then with
        // the row's. The second pass also shows that repeating a record changes nothing more:
        // after G to R with kBr kept, R on R still keeps it.
        tournaments.applyTournamentInfo(shortRecord(1, c.state, c.flags));
        Poker::CTournamentInfo received = shortRecord(1, c.state, c.flags);
        received.m_grantTicketTName = c.grant;
        tournaments.applyTournamentInfo(received);

        const Poker::CTournamentInfoEx after = tournaments.getTournamentInfo(1);
        EXPECT_EQ(after.m_state, c.wantState) << c.name;
        EXPECT_EQ(after.m_flags, c.wantFlags) << c.name;
        EXPECT_EQ(after.m_grantTicketTName, CStringUtf8(c.wantGrant)) << c.name;
        EXPECT_EQ(after.m_lvl, 7u) << c.name;
        // Declared after the cache, so it is released before the cache is destroyed at the end of
        // the row.
        zad::base::CCriticalSectionLock lock(tournaments.lock());
        EXPECT_FALSE(tournaments.find(1)->removed) << c.name;
    }
}

// An extended record replaces the state and the extended fields but not everything: an empty grant
// name leaves the known one, and the removed mark stays, whereas a short record clears it. An
// extended record flagged as unchanged is skipped whole, so its D never reaches the cache.
TEST_F(TournamentUpdatesTest, ExtendedRecordKeepsKnownGrantNameAndRemovedMark)
{
    Poker::CTournamentInfoEx first = extended(1, 'G');
    first.m_grantTicketTName = "Main event";
    cache.applyTournamentInfoEx(first);
    cache.markTournamentRemoved(1);
    Poker::CTournamentInfoEx second = extended(1, 'R');
    second.m_lvl = 3;
    cache.applyTournamentInfoEx(second);

    const Poker::CTournamentInfoEx after = cache.getTournamentInfo(1);
    EXPECT_EQ(after.m_grantTicketTName, CStringUtf8("Main event"));
    EXPECT_EQ(after.m_state, 'R');
    EXPECT_EQ(after.m_lvl, 3u);
    EXPECT_TRUE(removed(1));

    Poker::CTournamentInfoEx skipped = extended(1, 'D');
    skipped.m_updateFlag = Poker::CTournamentInfo::kUpdateUnchanged;
    cache.applyTournamentInfoEx(skipped);
    EXPECT_EQ(cache.getTournamentInfo(1).m_state, 'R');
}

TEST_F(TournamentUpdatesTest, ColourMarksAreNormalised)
{
    struct Case
    {
        const char* received;
        const char* kept;
    };
    // Prefix and colour are judged apart. A zero colour is dropped but the prefix keeps its hash
    // ("12#000000" gives "12#"), a zero or unreadable prefix is dropped but the colour stays, and
    // with neither left the mark becomes empty. Leading spaces are accepted and kept. Text without
    // a hash, or with two, comes back as received.
    const Case cases[] = {
        {"12#FF8800", "12#FF8800"},
        {"12#000000", "12#"},
        {"0#FF8800", "#FF8800"},
        {"#00000000", ""},
        {"#FF8800", "#FF8800"},
        {"  7#ABCDEF", "  7#ABCDEF"},
        {"x1#FF8800", "#FF8800"},     // unreadable prefix: taken as none
        {"-3#00FF00", "#00FF00"},     // a sign is no unsigned number
        {"4294967296#00FF00", "#00FF00"},  // past 32 bits
        {"4294967295#", "4294967295#"},
        {"no mark", "no mark"},
        {"", ""},
        {"5#12#34", "5#12#34"},
    };
    for (const Case& c : cases)
    {
        Poker::CTournamentInfo record;
        record.m_colorMark = c.received;
        CTournamentsCache::normaliseColorMark(record);
        EXPECT_EQ(record.m_colorMark, CStringUtf8(c.kept)) << c.received;
    }
}

TEST_F(TournamentUpdatesTest, UnreadableColourPrefixDoesNotStopTheList)
{
    // With the switch on, applying a list empties the names, which gives a visible sign that a
    // later step has run. Tournament 2 shows that the rest of the list is applied too.
    setAnonymize(true);
    Poker::CTournamentInfo bad = shortRecord(1, 'G');
    bad.m_colorMark = "red#FF0000";
    cache.markTournamentRemoved(1);
    cache.applyTournamentsList({bad, shortRecord(2, 'G')}, 0, {});

    const Poker::CTournamentInfoEx first = cache.getTournamentInfo(1);
    EXPECT_EQ(first.m_colorMark, CStringUtf8("#FF0000"));
    EXPECT_TRUE(first.m_name.empty()) << "the steps after the colour mark still run";
    EXPECT_TRUE(cached(2));
    EXPECT_TRUE(cache.getTournamentInfo(2).m_name.empty());
}

TEST_F(TournamentUpdatesTest, UnchangedShortRecordLeavesRemovedMarkButListClearsIt)
{
    cache.applyTournamentInfoEx(extended(1, 'G'));
    cache.markTournamentRemoved(1);
    cache.applyTournamentInfo(unchangedRecord(1));
    EXPECT_TRUE(removed(1));
    // getTournamentIds leaves out removed tournaments, so 1 is not among the ids passed here.
    // Being in the list is what clears its mark, even though the record itself is only an
    // unchanged marker.
    cache.applyTournamentsList({unchangedRecord(1)}, 0, cache.getTournamentIds());
    EXPECT_FALSE(removed(1));
    EXPECT_EQ(cache.getTournamentInfo(1).m_name, CStringUtf8("Cup 1")) << "the unchanged record keeps the record";
}

TEST_F(TournamentUpdatesTest, ListRemovalTable)
{
    struct Case
    {
        const char* name;
        std::uint32_t clubId;
        std::vector<Poker::CTournamentInfo> list;
        std::set<std::uint32_t> gone;
        std::set<std::uint32_t> markedRemoved;
    };
    // 1 lobby with details, 2 lobby without, 3 of club 7, 4 of club 8, 5 lobby known.
    const Case cases[] = {
        {"main list", 0, {unchangedRecord(5)}, {2}, {1}},
        {"club list", 7, {}, {3}, {}},
        {"another club's list", 8, {shortRecord(4, 'G', 0, 8)}, {}, {}},
        {"unchanged known record", 0, {unchangedRecord(1), unchangedRecord(2), unchangedRecord(5)}, {}, {}},
    };
    for (const Case& c : cases)
    {
        CTournamentsCache tournaments(queue);
        tournaments.applyTournamentInfoEx(extended(1, 'R'));
        tournaments.applyTournamentInfo(shortRecord(2, 'G'));
        tournaments.applyTournamentInfo(shortRecord(3, 'G', 0, 7));
        tournaments.applyTournamentInfo(shortRecord(4, 'G', 0, 8));
        tournaments.applyTournamentInfoEx(extended(5, 'G'));
        tournaments.markTournamentRemoved(5);

        // The ids cached beforehand are the candidates for removal. Those missing from the list go
        // only if they belong to the list's club, with 0 for the lobby: the main list forgets 2,
        // which has no details, marks 1, which has them, and leaves 3 and 4 alone.
        tournaments.applyTournamentsList(c.list, c.clubId, tournaments.getTournamentIds());

        for (std::uint32_t id = 1; id <= 5; ++id)
        {
            const bool isGone = c.gone.count(id) != 0;
            EXPECT_EQ(tournaments.getTournamentInfo(id).m_id == 0, isGone) << c.name << " id " << id;
            zad::base::CCriticalSectionLock lock(tournaments.lock());
            const CTournamentEntry* entry = tournaments.find(id);
            const bool isMarked = entry != nullptr && entry->removed;
            // Tournament 5 starts out marked. Both lobby lists name it and so clear the mark; the
            // club lists do not, so it stays marked there.
            const bool wantMarked = c.markedRemoved.count(id) != 0 || (id == 5 && c.clubId != 0);
            EXPECT_EQ(isMarked, wantMarked) << c.name << " id " << id;
        }
    }
}

TEST_F(TournamentUpdatesTest, StateOrder)
{
    struct Case
    {
        char cached;
        char received;
        bool notBehind;
    };
    // G to R moves on and R to G falls behind, as does D to A. The rows with C, U or S are
    // accepted, even C to A, so a letter without a place in the order never holds a record back.
    const Case cases[] = {{'R', 'G', false}, {'G', 'R', true}, {'R', 'R', true}, {'D', 'A', false},
                          {'D', 'C', true},  {'C', 'A', true}, {'U', 'A', true}, {'S', 'U', true}};
    for (const Case& c : cases)
        EXPECT_EQ(CTournamentsCache::isStateNotBehind(c.cached, c.received), c.notBehind)
            << c.cached << " -> " << c.received;
}

}  // namespace
}  // namespace Poker::cdm::zad_tournament_updates_test
