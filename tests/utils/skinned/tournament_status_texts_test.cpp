/*
 * Checks the status line of a tournament and the questions asked before registering and
 * unregistering. The status tests pin the clock, build a record with its start or end a given
 * number of seconds away and compare the text for each state; some install a model, which supplies
 * a clock offset and cached records. The question tests load global strings in two styles, one
 * that lists the price parts and one that sums them, and compare whole sentences. Clock and model
 * are shared, so a test that installs a model must remove it before the model is destroyed.
 */
#include "utils/skinned/tournament_status_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_status_texts_test
{

namespace
{

using formattertest::CStringUtf8;
using formattertest::TestSkin;
using namespace Poker::utils;

// 2026-12-14 12:00:00 UTC on the manual clock.
constexpr std::int64_t kNow = 1797249600;

// The base text is the moment kNow stands for, so at(90) is 12:01:30, a minute and a half ahead of
// the pinned clock. The two must be changed together.
CStringUtf8 at(std::int32_t secondsFromNow)
{
    return zad::base::addSeconds("2026-12-14 12:00:00", secondsFromNow);
}

// Pins the clock and holds the skin whose patterns the expected texts are built from.
class TournamentStatusTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        zad::base::clock::setUtcClockForTests([] { return kNow; });
    }
    void TearDown() override
    {
        zad::base::clock::setUtcClockForTests(nullptr);
        FormatterTest::TearDown();
    }

    // Builds an extended record, so that the late registration limit and the end time can be set
    // on it directly and no cache is needed to find them.
    static Poker::CTournamentInfoEx tournament(std::int32_t type, std::int32_t state, const CStringUtf8& start)
    {
        Poker::CTournamentInfoEx t;
        t.m_id = 77;
        t.m_name = "Sunday";
        t.m_tournamentType = type;
        t.m_state = state;
        t.m_start = start;
        return t;
    }

    // Reads the state's name from the same table the program uses. The tests can then say that the
    // plain state is shown without repeating its wording.
    static CStringUtf8 stateName(std::int32_t state) { return ::TournamentState.item(state).text; }

    // Minutes shown alone, a zero period as "now", the rest in full.
    const TestSkin skin{{
        "common-format.date-time-period:=%dd %dh %dm %ds",
        "common-format.date-time-period-no-days:=%dh %dm %ds",
        "common-format.date-time-period-no-hours:=%dm %ds",
        "common-format.date-time-period-no-hours-only-mins:=%d min",
        "common-format.date-time-period-no-mins:=%ds",
        "common-format.date-time-period-now:=now",
        "dlg.tournament-lobby.starts-in:=starts in %1",
        "dlg.tournament-lobby.late-reg-ends-in:=late registration ends in %1",
        "pokerformatter.late-registration:=late registration",
        "dlg.tournament-lobby.running-since:=running for %1",
        "dlg.tournament-lobby.completed-ago:=ended %1 ago",
    }};
};

// Periods under an hour are cut down to whole minutes, never rounded up: 3599 s is 59 min, 90 s is
// 1 min, and 59 s is no full minute and takes the zero form. From 3600 s the full pattern with
// hours is used.
TEST_F(TournamentStatusTest, ScheduledStarts)
{
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(3599)), skin), "starts in 59 min");
    EXPECT_EQ(tournamentStatusText(tournament('S', 'A', at(90)), skin), "starts in 1 min");
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(59)), skin), "starts in now");
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(3600)), skin), "starts in 1h 0m 0s");
    // From an hour on, the start date when the skin has the key.
    TestSkin dated{{"dlg.tournament-lobby.start-date:=on %1", "common-format.date-time-period-no-hours-only-mins:=%d min",
                    "dlg.tournament-lobby.starts-in:=starts in %1"}};
    // The date is formatted by the skin under test, so only the choice of the dated form is
    // checked here, not the date's wording.
    CStringUtf8 date("on ");
    date += dated.formatSpecialDateTime(at(3600));
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(3600)), dated), date);
    // One second less and the count-down is back, even though the skin has the key for the date.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(3599)), dated), "starts in 59 min");

    // No count-down: started already, not scheduled, not registering, or no start.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(0)), skin), stateName('G'));
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(-600)), skin), stateName('G'));
    EXPECT_EQ(tournamentStatusText(tournament('G', 'G', at(600)), skin), stateName('G'));
    EXPECT_EQ(tournamentStatusText(tournament('M', 'A', at(600)), skin), stateName('A'));
    EXPECT_EQ(tournamentStatusText(tournament('S', 'C', at(600)), skin), stateName('C'));
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', ""), skin), stateName('G'));
}

// Start and end times come from the server: a text that is no date-time counts as not set.
TEST_F(TournamentStatusTest, BadAndZeroDatesCountAsNotSet)
{
    // Besides empty, zero and malformed texts there are two well-formed ones at the edges: the
    // last second of year 9999 and the last second before 1970. Both must count as not set.
    const char* texts[] = {"", "0000-00-00 00:00:00", "tomorrow", "2026-13-45 99:99:99", "2026-12-14",
                           "9999-12-31 23:59:59", "1969-12-31 23:59:59"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(tournamentStatusText(tournament('S', 'G', text), skin), stateName('G'));
        EXPECT_EQ(tournamentStatusText(tournament('S', 'R', text), skin), stateName('R'));
        // The end of late registration is the start plus the limit. With no usable start it cannot
        // be worked out, so the text without a count-down is shown in spite of the limit of 600 s.
        Poker::CTournamentInfoEx lateRegistration = tournament('S', 'R', text);
        lateRegistration.m_flags = Poker::CTournamentInfo::kFlagLateRegistration;
        lateRegistration.m_lateRegistrationTimeLimit = 600;
        EXPECT_EQ(tournamentStatusText(lateRegistration, skin), "late registration");
        // The start is a good one here, so the bad end time is the only reason left for the plain
        // state name.
        Poker::CTournamentInfoEx done = tournament('S', 'D', at(-7200));
        done.m_le = text;
        EXPECT_EQ(tournamentStatusText(done, skin), stateName('D'));
    }
}

TEST_F(TournamentStatusTest, RunningAndDone)
{
    // 3661 s are 1 h, 1 min and 1 s. The odd second is dropped before formatting, so the seconds
    // of the long form stay at 0.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(-3661)), skin), "running for 1h 1m 0s");
    EXPECT_EQ(tournamentStatusText(tournament('G', 'R', at(-120)), skin), "running for 2 min");
    // A running tournament whose start is still ahead has no running time to show.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(30)), skin), stateName('R'));

    // Late registration from the start and the limit of the extended record.
    Poker::CTournamentInfoEx t = tournament('S', 'R', at(-90));
    t.m_flags = Poker::CTournamentInfo::kFlagLateRegistration;
    // 600 s counted from a start 90 s ago leave 510 s, which is 8 full minutes.
    t.m_lateRegistrationTimeLimit = 600;
    EXPECT_EQ(tournamentStatusText(t, skin), "late registration ends in 8 min");
    // A limit that is just used up leaves 0 s, and the text without a count-down is shown, not
    // "now".
    t.m_lateRegistrationTimeLimit = 90;
    EXPECT_EQ(tournamentStatusText(t, skin), "late registration");
    // Without the extended record (no model: the cache's default record is another tournament)
    // the running time is shown.
    t.m_lateRegistrationTimeLimit = 600;
    // Copying into the base type drops the extended fields, the limit among them. The flag stays
    // set, but alone it gives no late registration text here.
    const Poker::CTournamentInfo lobbyRecord = t;
    EXPECT_EQ(tournamentStatusText(lobbyRecord, skin), "running for 1 min");

    Poker::CTournamentInfoEx done = tournament('S', 'D', at(-7200));
    // 125 s after the end are 2 full minutes. An end still ahead, as in the next case, gives the
    // state name.
    done.m_le = at(-125);
    EXPECT_EQ(tournamentStatusText(done, skin), "ended 2 min ago");
    done.m_le = at(10);
    EXPECT_EQ(tournamentStatusText(done, skin), stateName('D'));
}

// With a model installed, times are measured on the server's clock, which is the local one minus
// the offset, and records that lack details are completed from the caches.
TEST_F(TournamentStatusTest, TheModelGivesServerTimeAndLateRegistration)
{
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    setFormatterModel(model.get());
    // The local clock is two minutes ahead of the server's.
    model->miniConfig().setServerClockOffset(120);
    // The server's clock stands at kNow - 120, so a start at kNow + 3479 is 3599 s away on it. In
    // the same way a start 300 s ago on the local clock is only 180 s ago.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(3599 - 120)), skin), "starts in 59 min");
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(-300)), skin), "running for 3 min");
    // Taking this offset from the clock would overflow 64 bits. The expected answer is the plain
    // state name, not a period made from a wrapped number.
    model->miniConfig().setServerClockOffset(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(-300)), skin), stateName('R'));
    // Back to equal clocks, so the numbers below can be read against kNow directly.
    model->miniConfig().setServerClockOffset(0);

    // The lobby record finds its extended record and the entry's late-registration count-down in
    // the caches.
    Poker::CTournamentInfoEx details = tournament('S', 'R', at(-90));
    details.m_flags = Poker::CTournamentInfo::kFlagLateRegistration;
    details.m_lateRegistrationTimeLimit = 600;
    // The cache has to hold the full record before the lobby copy is formatted, because the copy
    // no longer carries the limit.
    model->tournaments().applyTournamentInfoEx(details);
    const Poker::CTournamentInfo lobbyRecord = details;
    EXPECT_EQ(tournamentStatusText(lobbyRecord, skin), "late registration ends in 8 min");
    // The player's own status takes precedence over the limit. It gave 1800 s when it arrived 30 s
    // ago, so 1770 s are left, 29 full minutes, where the limit alone gave 8.
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = 77;
    status.secondsToLateRegistrationPeriodEnd = 1800;
    status.receivedAt = kNow - 30;
    model->tournaments().setPlayerStatus(77, 0, status);
    EXPECT_EQ(tournamentStatusText(lobbyRecord, skin), "late registration ends in 29 min");

    Poker::CTournamentInfoEx done = tournament('S', 'D', at(-7200));
    done.m_le = at(-3600);
    // Has the same id, 77, so the lookup for that tournament now gives the completed record, and
    // with it the end time that the lobby copy lacks.
    model->tournaments().applyTournamentInfoEx(done);
    const Poker::CTournamentInfo doneRecord = done;
    EXPECT_EQ(tournamentStatusText(doneRecord, skin), "ended 1h 0m 0s ago");
    // Removed before the unique_ptr destroys the model, as the formatters would otherwise keep a
    // dangling pointer.
    setFormatterModel(nullptr);
}

// Supplies the client skin string for a final flight. The questions themselves are global strings,
// which each test loads in the style it needs.
class QuestionsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        FormatterTest::SetUp();
        setClientSkinStrings({"common-string.tournament.multi-flight-final:=%1 (final)"});
    }

    // The questions' keys; a pattern apart ("+") or summed.
    static std::vector<CStringUtf8> strings(bool apart)
    {
        // In the questions %1 is the name, %2 the id, %3 the finished price text and %4 the number
        // of entries. The price has patterns of its own, in angle brackets, so its place in the
        // sentence is easy to see.
        std::vector<CStringUtf8> lines{
            "pokerformatter.ask-tournament-register:=Register in %1 (#%2) for %3? [%4]",
            "pokerformatter.ask-tournament-register-multi-entry:=Register %4 entries in %1 (#%2) for %3?",
            "pokerformatter.ask-tournament-register-private:=Private %1 (#%2) for %3? [%4]",
            "pokerformatter.ask-tournament-register-multi-entry-private:=Private %4 entries in %1 (#%2) for %3?",
            "pokerformatter.ask-tournament-unregister:=Unregister from %1 (#%2), %3 back? [%4]",
            "pokerformatter.ask-tournament-unregister-multi-entry:=Unregister %4 entries from %1 (#%2), %3 back?",
            "pokerformatter.ask-tournament-buy-in:=<%1>",
            "pokerformatter.ask-table-password:=Password?",
        };
        // Both styles use the same keys. A pattern that names only %1 must receive the total, as
        // the first part alone would understate the price.
        if (apart)
        {
            lines.push_back("pokerformatter.ask-tournament-buy-in-entry-fee:=<%1 + %2>");
            lines.push_back("pokerformatter.ask-tournament-buy-in-entry-fee-knockout:=<%1 + %2 + %3>");
        }
        else
        {
            lines.push_back("pokerformatter.ask-tournament-buy-in-entry-fee:=<%1 total>");
            lines.push_back("pokerformatter.ask-tournament-buy-in-entry-fee-knockout:=<%1 total>");
        }
        return lines;
    }

    static Poker::CTournamentInfo tournament(std::int64_t buyIn, std::int64_t fee)
    {
        Poker::CTournamentInfo t;
        t.m_id = 77;
        t.m_name = "Sunday";
        t.m_buyIn = buyIn;
        t.m_entryFee = fee;
        return t;
    }
};

// Each case gives one price in both styles, and the two must agree: "<8 + 3>" beside "<11 total>".
TEST_F(QuestionsTest, RegisterPrices)
{
    // In a club the commission moves from the buy-in to the fee and leaves the total alone: 10 and
    // 1 with a commission of 2 become 8 and 3. Without a club it is ignored. A knockout is added
    // only when it is switched on and above 0, and the total stops at the largest 64-bit value.
    const struct
    {
        const char* name;
        std::int64_t buyIn;
        std::int64_t fee;
        std::uint32_t club;
        std::int64_t commission;
        bool useKnockout;
        std::int64_t knockout;
        const char* apart;
        const char* summed;
    } cases[] = {
        {"buy-in only", 10, 0, 0, 0, false, 0, "<10>", "<10>"},
        {"buy-in and fee", 10, 1, 0, 0, false, 0, "<10 + 1>", "<11 total>"},
        {"knockout", 10, 1, 0, 0, true, 3, "<10 + 1 + 3>", "<14 total>"},
        {"knockout off", 10, 1, 0, 0, false, 3, "<10 + 1>", "<11 total>"},
        {"knockout of 0", 10, 1, 0, 0, true, 0, "<10 + 1>", "<11 total>"},
        {"club commission", 10, 1, 5, 2, false, 0, "<8 + 3>", "<11 total>"},
        {"club commission alone", 10, 0, 5, 2, false, 0, "<8 + 2>", "<10 total>"},
        {"commission without club", 10, 0, 0, 2, false, 0, "<10>", "<10>"},
        {"club knockout", 10, 1, 5, 2, true, 3, "<8 + 3 + 3>", "<14 total>"},
        {"saturated", std::numeric_limits<std::int64_t>::max(), 5, 0, 0, true, 5,
         "<9223372036854775807 + 5 + 5>", "<9223372036854775807 total>"},
    };
    for (const bool apart : {true, false})
    {
        // The strings are replaced as a whole, so the second pass sees none of the first pass's
        // patterns.
        setGlobalStrings(strings(apart));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (apart ? " apart" : " summed"));
            Poker::CTournamentInfo t = tournament(c.buyIn, c.fee);
            t.m_club = c.club;
            t.m_clubBuyinCommission = c.commission;
            t.m_bntyUseKnockout = c.useKnockout ? 1 : 0;
            t.m_bntyKnockoutValue = c.knockout;
            // The sentence around the price is the same in all the cases, so it is built once here
            // and the table holds only the prices.
            CStringUtf8 expected("Register in Sunday (#77) for ");
            expected.append(apart ? c.apart : c.summed);
            expected.append("? [1]");
            EXPECT_EQ(askTournamentRegisterText(t, 1, Poker::CGrantTicketInfo()), expected);
        }
    }
}

TEST_F(QuestionsTest, RegisterKeysAndTickets)
{
    setGlobalStrings(strings(true));
    Poker::CTournamentInfo t = tournament(10, 0);
    // Zero entries use the question for a single entry and show the 0; the wording for several
    // starts at 2.
    EXPECT_EQ(askTournamentRegisterText(t, 0, Poker::CGrantTicketInfo()), "Register in Sunday (#77) for <10>? [0]");
    EXPECT_EQ(askTournamentRegisterText(t, 2, Poker::CGrantTicketInfo()), "Register 2 entries in Sunday (#77) for <10>?");
    // Bit 1 selects the private wording, for one entry and for several alike.
    t.m_flags = 1u << 1;
    EXPECT_EQ(askTournamentRegisterText(t, 1, Poker::CGrantTicketInfo()), "Private Sunday (#77) for <10>? [1]");
    EXPECT_EQ(askTournamentRegisterText(t, 2, Poker::CGrantTicketInfo()), "Private 2 entries in Sunday (#77) for <10>?");
    // The display name: a final flight shows the skin's final form.
    t.m_flags = 1u << 30;
    // The "(final)" comes from the client skin string loaded in SetUp, not from the global strings
    // that hold the question.
    EXPECT_EQ(askTournamentRegisterText(t, 1, Poker::CGrantTicketInfo()), "Register in Sunday (final) (#77) for <10>? [1]");

    // A ticket chosen names the ticket whatever the amounts.
    t.m_flags = 0;
    // With these amounts the price would have a knockout part. The ticket's name in its place
    // shows that the ticket is considered first.
    t.m_bntyUseKnockout = 1;
    t.m_bntyKnockoutValue = 4;
    Poker::CGrantTicketInfo ticket;
    ticket.m_id = 9;
    ticket.m_name = "Monday";
    EXPECT_EQ(askTournamentRegisterText(t, 1, ticket), "Register in Sunday (#77) for <Monday>? [1]");
    // The strings are loaded again with one more key. With it the name is quoted after the word
    // for a ticket; without it the name stands alone.
    std::vector<CStringUtf8> lines = strings(true);
    lines.push_back("dlg.tournament-lobby.buy-in-ticket:=Ticket");
    setGlobalStrings(lines);
    EXPECT_EQ(askTournamentRegisterText(t, 1, ticket), "Register in Sunday (#77) for <Ticket \"Monday\">? [1]");
    EXPECT_EQ(askTablePasswordText(), "Password?");
}

// With this option the knockout is taken out of the buy-in and not added to it: 10 - 2 - 3 leaves
// 5, the fee is 1 + 2, and the knockout is 3. The player still pays 11, where the same amounts
// without the option come to 14.
TEST_F(QuestionsTest, ClubKnockoutAsPartOfTheBuyIn)
{
    setGlobalStrings(strings(true));
    auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<mini-config><custom-options/><rate-table/>"
                               "<property-bool name=\"ClubEnableKnockoutAsPartOfBuyIn\" value=\"true\"/>"
                               "</mini-config>"));
    // Loaded before the model is installed, so the formatter finds the option in place when it
    // first asks.
    model->miniConfig().load(document.root());
    setFormatterModel(model.get());
    Poker::CTournamentInfo t = tournament(10, 1);
    t.m_club = 5;
    t.m_clubBuyinCommission = 2;
    t.m_bntyUseKnockout = 1;
    t.m_bntyKnockoutValue = 3;
    EXPECT_EQ(askTournamentRegisterText(t, 1, Poker::CGrantTicketInfo()), "Register in Sunday (#77) for <5 + 3 + 3>? [1]");
    // The model belongs to this test and is destroyed at its end, so it is removed first.
    setFormatterModel(nullptr);
}

// The same price patterns serve the refund, but the knockout is chosen differently. A value above
// 0 selects the pattern with three parts even when the knockout is off, and its amount is then 0:
// "<10 + 1 + 0>". A negative value selects the shorter pattern.
TEST_F(QuestionsTest, UnregisterPrices)
{
    const struct
    {
        const char* name;
        std::int64_t fee;
        bool useKnockout;
        std::int64_t knockout;
        const char* apart;
        const char* summed;
    } cases[] = {
        {"buy-in only", 0, false, 0, "<10>", "<10>"},
        {"fee", 1, false, 0, "<10 + 1>", "<11 total>"},
        {"knockout", 1, true, 3, "<10 + 1 + 3>", "<14 total>"},
        {"knockout off, value kept", 1, false, 3, "<10 + 1 + 0>", "<11 total>"},
        {"negative knockout", 1, true, -3, "<10 + 1>", "<11 total>"},
    };
    for (const bool apart : {true, false})
    {
        setGlobalStrings(strings(apart));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (apart ? " apart" : " summed"));
            Poker::CTournamentInfo t = tournament(10, c.fee);
            t.m_bntyUseKnockout = c.useKnockout ? 1 : 0;
            t.m_bntyKnockoutValue = c.knockout;
            // The buy-in is 10 in all the cases, so the table varies only the fee and the
            // knockout.
            CStringUtf8 expected("Unregister from Sunday (#77), ");
            expected.append(apart ? c.apart : c.summed);
            expected.append(" back? [1]");
            EXPECT_EQ(askTournamentBuyInText(t, 1), expected);
        }
    }
    // The loop above ends with the summed patterns, so the listed ones are loaded again.
    setGlobalStrings(strings(true));
    EXPECT_EQ(askTournamentBuyInText(tournament(10, 0), 3), "Unregister 3 entries from Sunday (#77), <10> back?");
}

}  // namespace

// The default skin's texts: a period under a minute is never "0s" beside a clock still counting,
// and whole minutes read as minutes ("1m"), not as a second countdown standing at "1m 00s".
TEST_F(TournamentStatusTest, TheDefaultSkinSaysLessThanAMinuteForTheLastAndFirstMinute)
{
    // The path is a macro set by the build, so the test reads the real strings file and notices
    // when its wording changes.
    std::ifstream file(ZAD_DEFAULT_CLIENT_STRINGS);
    // Stops here if the file cannot be opened; an empty skin would only produce misleading
    // differences below.
    ASSERT_TRUE(file.good());
    std::vector<CStringUtf8> lines;
    // Each line becomes one "key:=text" entry, the same form the tests above write by hand.
    for (std::string line; std::getline(file, line);) lines.emplace_back(line.c_str());
    const TestSkin shipped{lines};
    EXPECT_EQ(tournamentStatusText(tournament('S', 'G', at(53)), shipped), "starts in less than a minute");
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(-30)), shipped), "running for less than a minute");
    // 90 s are cut to one full minute, and the shipped pattern shows it without seconds.
    EXPECT_EQ(tournamentStatusText(tournament('S', 'R', at(-90)), shipped), "running for 1m");
}

}  // namespace zad_tournament_status_texts_test
