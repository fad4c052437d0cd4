/*
 * Covers the helpers around table windows: the filter that selects windows by kind, the text keys
 * that identify them, the notifications sent when they open or close, and the question asked when
 * a tournament starts. The first three work on plain values. The question is built from templates
 * in the global string bundle, so its fixture fills the bundle before each test and empties it
 * afterwards.
 */
#include <gtest/gtest.h>

#include "app/table_windows.h"
#include "config/core/string_bundle.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_windows_test
{

namespace
{

using Poker::cc::TableDialogFilter;
using Poker::cc::TableWindowKind;
using zad::base::CStringUtf8;

// Both structs are filled by position, so reordering their fields would silently change these
// cases. In the filter the first flag admits casino windows, the number selects a tournament, the
// third value drops replays and the fourth drops tournament tables.
TEST(TableDialogFilter, LiveAndCashRestrictTableWindowsOnly)
{
    const TableWindowKind cashTable{true, true, false, 0};
    const TableWindowKind tournamentTable{true, true, false, 55};
    const TableWindowKind replay{true, false, false, 0};
    const TableWindowKind casino{false, false, true, 0};
    const TableWindowKind lobby{false, false, false, 55};
    struct Case
    {
        const char* name;
        TableDialogFilter filter;
        bool cash, tournament, replay, casino, lobby;
    };
    // A nonzero tournament number also shuts out casino windows, even with the first flag set. The
    // lobby carries number 55 but is not a table window, so no filter here matches it, not even
    // the two asking for 55.
    const Case cases[] = {
        {"casino games", {true, 0, true, true}, true, false, false, true, false},
        {"cash tables", {false, 0, true, true}, true, false, false, false, false},
        {"table dialogs", {false, 0, true, false}, true, true, false, false, false},
        {"one tournament", {false, 55, true, false}, false, true, false, false, false},
        {"tournament with casino", {true, 55, false, false}, false, true, false, false, false},
        {"layouts", {true, 0, false, false}, true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.filter.matches(cashTable), c.cash) << c.name;
        EXPECT_EQ(c.filter.matches(tournamentTable), c.tournament) << c.name;
        EXPECT_EQ(c.filter.matches(replay), c.replay) << c.name;
        EXPECT_EQ(c.filter.matches(casino), c.casino) << c.name;
        EXPECT_EQ(c.filter.matches(lobby), c.lobby) << c.name;
    }
}

// The largest 32-bit id must print as unsigned, not as -1. A lobby key is the bare number, without
// the prefix and suffix of a casino key.
TEST(TableWindowKeys, CasinoAndTournamentLobbyKeys)
{
    EXPECT_EQ(Poker::cc::makeCasinoWindowKey(42), "casino_42_t");
    EXPECT_EQ(Poker::cc::makeCasinoWindowKey(4294967295u), "casino_4294967295_t");
    EXPECT_EQ(Poker::cc::makeTournamentLobbyKey(9001), "9001");
}

// The type numbers 67 and 68 are pinned, so inserting a value before them in the enumeration fails
// here. An entry of 0 is still written out, whereas isReplay appears only for a replay. Casino
// windows are identified by their text key in tag and carry no objectId.
TEST(TableWindowNotifications, CarryTheTableOrTheCasinoKey)
{
    auto table = Poker::cc::makeTableWindowNotification(Poker::cdm::NTTableWindowOpened, 77, 2, false);
    EXPECT_EQ(table->type(), 67);
    EXPECT_EQ(table->params(), (Poker::cdm::CNotification::Params{{"objectId", "77"}, {"uintParam", "2"}}));

    auto replay = Poker::cc::makeTableWindowNotification(Poker::cdm::NTTableWindowClosed, 77, 0, true);
    EXPECT_EQ(replay->type(), 68);
    EXPECT_EQ(replay->params(),
              (Poker::cdm::CNotification::Params{{"objectId", "77"}, {"uintParam", "0"}, {"isReplay", "1"}}));

    auto casino = Poker::cc::makeCasinoWindowNotification(Poker::cdm::NTTableWindowClosed, "casino_5_t");
    EXPECT_EQ(casino->params(), (Poker::cdm::CNotification::Params{{"isCasino", "1"}, {"tag", "casino_5_t"}}));
}

class TournamentStartQuestion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
        // Each template starts with its own mark, so the result shows which one was chosen. The
        // ticket texts take no price, and in the multi-entry text the count takes %3, moving price
        // and currency to %4 and %5.
        holder.bundle.addEntry("confirmation-message.tournament.play-registered-with-ticket", "T1 %1 #%2");
        holder.bundle.addEntry("confirmation-message.tournament.play-registered", "P1 %1 #%2 %3 %4");
        holder.bundle.addEntry("confirmation-message.tournament.play-registered-multy-entry-with-ticket",
                               "TN %1 #%2 x%3");
        holder.bundle.addEntry("confirmation-message.tournament.play-registered-multy-entry", "PN %1 #%2 x%3 %4 %5");
    }
    void TearDown() override
    {
        auto& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }
};

// The multi-entry wording starts at 2 entries; 0 is treated like 1 and shows no count. For 3
// entries without a ticket the text becomes PN Sunday #12 x3 $5.00 USD, with the price as given,
// not multiplied by the count.
TEST_F(TournamentStartQuestion, TextByTicketAndEntries)
{
    struct Case
    {
        std::uint32_t count;
        bool ticket;
        const char* text;
    };
    const Case cases[] = {
        {0, true, "T1 Sunday #12"},
        {1, false, "P1 Sunday #12 $5.00 USD"},
        {2, true, "TN Sunday #12 x2"},
        {3, false, "PN Sunday #12 x3 $5.00 USD"},
    };
    for (const Case& c : cases)
    {
        const Poker::cc::TournamentStartEntry entry{"Sunday", 12, c.count, c.ticket, "$5.00", "USD"};
        EXPECT_EQ(Poker::cc::tournamentStartQuestion(entry), c.text);
    }
}

}  // namespace

}  // namespace zad_table_windows_test
