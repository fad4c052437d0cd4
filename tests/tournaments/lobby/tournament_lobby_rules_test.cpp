#include "tournaments/lobby/tournament_lobby_rules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/config/mini_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_rules_test
{

namespace
{

using Poker::CTournamentInfoEx;
using Poker::cdm::CPlayerTournamentStatus;
using Poker::forms::CActionButtonChoice;
using Poker::forms::CActionButtonFacts;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 700;
constexpr std::uint32_t kSelf = 4242;
constexpr std::uint32_t kLr = Poker::forms::kLateRegistrationFlag;
constexpr std::uint32_t kRe = Poker::forms::kReEntryFlag;
constexpr std::uint32_t kFm = Poker::forms::kFinalFlightFlag;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Texts of a test: the lines given, nothing else.
class Texts : public Poker::gui::CSkinLS
{
public:
    explicit Texts(const std::vector<const char*>& lines)
    {
        std::vector<CStringUtf8> parsed;
        for (const char* line : lines)
            parsed.emplace_back(line);
        m_holder.bundle.parse(parsed);
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    mutable CStringBundleHolder m_holder;
};

// How the player's entries stand.
enum class Entries
{
    None,       // no entry
    In,         // one entry in play
    OutMarked,  // one entry out, marked as seated
    InMarked,   // one entry in play, marked as seated
    TwoLastOut  // entry 0 in play, entry 1 out
};

// The late-registration count-down of the entries' statuses.
enum class Receipt
{
    Zero,    // never stamped: the reported 120 s count
    Expired  // stamped 300 s ago with 120 s to run
};

struct Case
{
    const char* name;
    char state;
    char type;
    std::uint32_t flags;
    bool registered;
    std::uint32_t pending;  // 0, 21, 45 or 46
    Entries entries;
    Receipt receipt;
    bool reEntryAllowed;
    bool hasReEntryButton;
    CActionButtonChoice shared;  // both windows' rule (the combined panel takes it as it stands)
    CActionButtonChoice lobby;   // the widget window's
    bool registerShown;          // the widget window's register button, when the lobby index is 0
};

class TournamentLobbyRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initValueTextConverters();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        model->playerState().setPlayerId(kSelf);
    }

    void prepare(const Case& c)
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday";
        record.m_state = c.state;
        record.m_tournamentType = c.type;
        record.m_flags = c.flags;
        record.m_lateRegistrationTimeLimit = 600;
        model->tournaments().applyTournamentInfoEx(record);
        if (c.registered)
            model->tournaments().addPlayerTournament(kSelf, kTournament);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        auto row = [&](std::uint32_t index, bool out) {
            Poker::CPlayerInTournamentInfo p;
            p.m_id = kSelf;
            p.m_tournamentId = kTournament;
            p.m_nick = "me";
            p.m_plEntryIdx = index;
            p.m_outLevel = out ? 3 : -1;
            rows.push_back(p);
        };
        switch (c.entries)
        {
        case Entries::None:
            break;
        case Entries::In:
        case Entries::InMarked:
            row(0, false);
            break;
        case Entries::OutMarked:
            row(0, true);
            break;
        case Entries::TwoLastOut:
            row(0, false);
            row(1, true);
            break;
        }
        if (!rows.empty())
            model->tournaments().applyTournamentPlayers(kTournament, rows);
        for (const auto& entry : rows)
        {
            CPlayerTournamentStatus status;
            status.tournamentId = kTournament;
            status.secondsToLateRegistrationPeriodEnd = 120;
            status.enableCountDownSecondsToLRE = true;
            status.receivedAt = c.receipt == Receipt::Zero ? 0 : zad::base::clock::utcNowSeconds() - 300;
            status.reEntryAllowedPersonal = c.reEntryAllowed;
            model->tournaments().setPlayerStatus(kTournament, entry.m_plEntryIdx, status);
        }
        if (c.entries == Entries::OutMarked || c.entries == Entries::InMarked)
            model->tournaments().setPlayerStatusConfirmed(kTournament, 0, true);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

std::string describe(const CActionButtonChoice& choice)
{
    return std::to_string(choice.index) + (choice.enabled ? " enabled" : " disabled");
}

TEST_F(TournamentLobbyRules, TheActionButtonFollowsStateRegistrationFlagsPendingRequestsAndEntries)
{
    using E = Entries;
    using R = Receipt;
    const Case cases[] = {
        // Registering: register or unregister; bit 30 only stops a new registration.
        {"G open", 'G', 'S', 0, false, 0, E::None, R::Zero, false, true, {0, true}, {0, true}, true},
        {"G register pending", 'G', 'S', 0, false, 45, E::None, R::Zero, false, true, {0, false}, {0, false}, true},
        {"G final flight", 'G', 'S', kFm, false, 0, E::None, R::Zero, false, true, {0, false}, {0, false}, true},
        {"G registered, final flight", 'G', 'S', kFm, true, 0, E::In, R::Zero, false, true, {1, true}, {1, true}, false},
        {"G unregister pending", 'G', 'S', 0, true, 46, E::In, R::Zero, false, true, {1, false}, {1, false}, false},
        {"G registered, 45 pending", 'G', 'S', 0, true, 45, E::In, R::Zero, false, true, {1, true}, {1, true}, false},
        {"G sit-and-go", 'G', 'G', 0, false, 0, E::None, R::Zero, false, true, {0, true}, {0, true}, true},
        // Announced: the widget window's disabled register button; nothing in the shared rule.
        {"A", 'A', 'S', 0, false, 0, E::None, R::Zero, false, true, {-1, false}, {0, false}, true},
        {"A registered", 'A', 'S', 0, true, 0, E::None, R::Zero, false, true, {-1, false}, {0, false}, true},
        // Done, cancelled and unknown letters: nothing.
        {"D", 'D', 'S', 0, true, 0, E::In, R::Zero, false, true, {-1, false}, {-1, false}, false},
        {"C", 'C', 'S', 0, false, 0, E::None, R::Zero, false, true, {-1, false}, {-1, false}, false},
        {"unknown state", '?', 'S', kLr, true, 0, E::In, R::Zero, false, true, {-1, false}, {-1, false}, false},
        {"U", 'U', 'S', 0, false, 0, E::None, R::Zero, false, true, {-1, false}, {-1, false}, false},
        // Seating of a scheduled tournament: registration stays open.
        {"S open", 'S', 'S', 0, false, 0, E::None, R::Zero, false, true, {0, true}, {0, true}, true},
        {"S final flight", 'S', 'S', kFm, false, 0, E::None, R::Zero, false, true, {0, false}, {0, false}, false},
        {"S register pending", 'S', 'S', 0, false, 45, E::None, R::Zero, false, true, {0, false}, {0, false}, false},
        {"S registered", 'S', 'S', 0, true, 0, E::In, R::Zero, false, true, {2, true}, {2, true}, false},
        {"S confirm pending", 'S', 'S', 0, true, 21, E::In, R::Zero, false, true, {2, false}, {2, false}, false},
        {"S registered, seated, in", 'S', 'S', 0, true, 0, E::InMarked, R::Zero, false, true, {2, true}, {2, true}, false},
        {"S registered, seated, out", 'S', 'S', 0, true, 0, E::OutMarked, R::Zero, false, true, {2, false}, {2, false}, false},
        // Seating of a sit-and-go, or an unknown type: closed, and not running.
        {"S sit-and-go", 'S', 'G', 0, false, 0, E::None, R::Zero, false, true, {-1, false}, {-1, false}, false},
        {"S unknown type", 'S', '?', 0, true, 0, E::In, R::Zero, false, true, {-1, false}, {-1, false}, false},
        // Running with late registration.
        {"R late, no entry", 'R', 'S', kLr, false, 0, E::None, R::Zero, false, true, {0, true}, {0, true}, true},
        {"R late, final flight", 'R', 'S', kLr | kFm, false, 0, E::None, R::Zero, false, true, {0, false}, {0, false}, false},
        {"R late, register pending", 'R', 'S', kLr, false, 45, E::None, R::Zero, false, true, {0, false}, {0, false}, false},
        {"R late, in", 'R', 'S', kLr, true, 0, E::In, R::Zero, false, true, {2, true}, {2, true}, false},
        {"R late, confirm pending", 'R', 'S', kLr, true, 21, E::In, R::Zero, false, true, {2, false}, {2, false}, false},
        {"R late, seated out", 'R', 'S', kLr, true, 0, E::OutMarked, R::Zero, false, true, {2, false}, {2, false}, false},
        {"R late, seated in", 'R', 'S', kLr, true, 0, E::InMarked, R::Zero, false, true, {2, true}, {2, true}, false},
        {"R late, one of two in", 'R', 'S', kLr, true, 0, E::TwoLastOut, R::Zero, false, true, {2, true}, {2, true}, false},
        // The count-down ran out: the running rule, where pending confirmations do not count.
        {"R late expired, in", 'R', 'S', kLr, true, 21, E::In, R::Expired, false, true, {2, true}, {2, true}, false},
        {"R late expired, seated out", 'R', 'S', kLr, true, 0, E::OutMarked, R::Expired, false, true, {2, false}, {2, false}, false},
        {"R late expired, not registered", 'R', 'S', kLr, false, 0, E::None, R::Expired, false, true, {0, true}, {0, true}, true},
        // Running without late registration.
        {"R", 'R', 'S', 0, false, 0, E::None, R::Zero, false, true, {-1, false}, {-1, false}, false},
        {"R registered", 'R', 'S', 0, true, 45, E::In, R::Zero, false, true, {2, true}, {2, true}, false},
        {"R bit 9 of a sit-and-go", 'R', 'G', kLr, false, 0, E::None, R::Zero, false, true, {-1, false}, {-1, false}, false},
        // Re-entry: bit 21, the newest entry allows it and the window has the button.
        {"R re-entry", 'R', 'S', kRe, true, 0, E::OutMarked, R::Zero, true, true, {3, true}, {3, true}, false},
        {"R re-entry, no button", 'R', 'S', kRe, true, 0, E::In, R::Zero, true, false, {2, true}, {2, true}, false},
        {"R re-entry not allowed", 'R', 'S', kRe, true, 0, E::In, R::Zero, false, true, {2, true}, {2, true}, false},
        {"R re-entry, newest entry allows", 'R', 'S', kRe, true, 0, E::TwoLastOut, R::Zero, true, true, {3, true}, {3, true}, false},
        {"R re-entry without bit 21", 'R', 'S', 0, true, 0, E::In, R::Zero, true, true, {2, true}, {2, true}, false},
        {"R late re-entry, confirm pending", 'R', 'S', kLr | kRe, true, 21, E::OutMarked, R::Zero, true, true, {3, false}, {3, false}, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        prepare(c);
        CActionButtonFacts facts = Poker::forms::actionButtonFacts(*model, kTournament, true, c.hasReEntryButton);
        // Pending requests need a server; the row says which one is.
        facts.confirmPending = c.pending == 21;
        facts.registerPending = c.pending == 45;
        facts.unregisterPending = c.pending == 46;
        EXPECT_EQ(facts.registered, c.registered) << c.name;
        const CActionButtonChoice shared = Poker::forms::chooseActionButton(facts);
        EXPECT_EQ(describe(shared), describe(c.shared)) << c.name;
        const CActionButtonChoice lobby = Poker::forms::lobbyWindowActionButton(facts);
        EXPECT_EQ(describe(lobby), describe(c.lobby)) << c.name;
        EXPECT_EQ(Poker::forms::lobbyWindowShowsRegister(facts, lobby), c.registerShown) << c.name;
    }
}

TEST_F(TournamentLobbyRules, NotLoggedInCountsAsNotRegistered)
{
    Case c{"R registered", 'R', 'S', kRe, true, 0, Entries::In, Receipt::Zero, true, true, {}, {}, false};
    prepare(c);
    const CActionButtonFacts facts = Poker::forms::actionButtonFacts(*model, kTournament, false, true);
    EXPECT_FALSE(facts.registered);
    EXPECT_FALSE(facts.reEntryOffer);
    EXPECT_EQ(describe(Poker::forms::chooseActionButton(facts)), "-1 disabled");
}

TEST_F(TournamentLobbyRules, LateRegistrationIsOpenWhileAnyEntryCountsDown)
{
    CTournamentInfoEx record;
    record.m_state = 'R';
    record.m_tournamentType = 'S';
    record.m_flags = kLr;
    record.m_lateRegistrationTimeLimit = 600;
    const std::int64_t now = zad::base::clock::utcNowSeconds();
    auto status = [&](std::int32_t seconds, bool countDown, std::int64_t receivedAt) {
        CPlayerTournamentStatus s;
        s.secondsToLateRegistrationPeriodEnd = seconds;
        s.enableCountDownSecondsToLRE = countDown;
        s.receivedAt = receivedAt;
        return s;
    };
    struct Row
    {
        const char* name;
        std::vector<CPlayerTournamentStatus> entries;
        bool open;
    };
    const Row rows[] = {
        {"no entries", {}, true},
        {"unstamped, seconds left", {status(30, true, 0)}, true},
        {"unstamped, none left", {status(0, true, 0)}, false},
        {"stamped, still running", {status(120, true, now - 60)}, true},
        {"stamped, run out", {status(120, true, now - 300)}, false},
        {"count-down off", {status(120, false, now - 300)}, true},
        {"count-down off, none left", {status(-5, false, 0)}, false},
        {"one of two running", {status(120, true, now - 300), status(120, true, now - 10)}, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Poker::forms::canRegister(record, row.entries), row.open) << row.name;

    // The record's own conditions come first.
    CTournamentInfoEx noLimit = record;
    noLimit.m_lateRegistrationTimeLimit = 0;
    EXPECT_FALSE(Poker::forms::canRegister(noLimit, {}));
    CTournamentInfoEx noFlag = record;
    noFlag.m_flags = 0;
    EXPECT_FALSE(Poker::forms::canRegister(noFlag, {}));
    CTournamentInfoEx sitAndGo = record;
    sitAndGo.m_tournamentType = 'G';
    EXPECT_FALSE(Poker::forms::canRegister(sitAndGo, {}));
    sitAndGo.m_state = 'G';
    EXPECT_TRUE(Poker::forms::canRegister(sitAndGo, {}));
}

TEST_F(TournamentLobbyRules, AFreerollTakesTheFreeRegistrationButton)
{
    CTournamentInfoEx record;
    record.m_buyIn = 0;
    record.m_entryFee = 0;
    EXPECT_TRUE(Poker::forms::isFreeRegistration(record));
    CTournamentInfoEx paid = record;
    paid.m_buyIn = 100;
    EXPECT_FALSE(Poker::forms::isFreeRegistration(paid));
    CTournamentInfoEx fee = record;
    fee.m_entryFee = 10;
    EXPECT_FALSE(Poker::forms::isFreeRegistration(fee));
    CTournamentInfoEx knockout = record;
    knockout.m_bntyUseKnockout = 1;
    knockout.m_bntyKnockoutValue = 500;
    EXPECT_FALSE(Poker::forms::isFreeRegistration(knockout));
    knockout.m_bntyKnockoutValue = 0;
    EXPECT_TRUE(Poker::forms::isFreeRegistration(knockout));
    CTournamentInfoEx ticket = record;
    ticket.m_entryMethod = 'T';
    EXPECT_FALSE(Poker::forms::isFreeRegistration(ticket));
}

TEST_F(TournamentLobbyRules, TheTitleNamesTheTournamentAndThePlayer)
{
    const Texts texts({"dlg.tournament-lobby.caption:=%1 (#%2, %3)", "dlg.tournament-lobby.logged-as:=as %1"});
    CTournamentInfoEx record;
    record.m_id = 7001;
    record.m_name = "100% & <b>Fun</b> %2";
    record.m_tournamentType = 'S';
    const std::string type = str(::TournamentType.item('S').text);
    ASSERT_FALSE(type.empty());
    // The name is plain text: its "%" and markup stay as they are.
    EXPECT_EQ(str(Poker::forms::tournamentLobbyCaption(texts, record, false, "alice")),
              "100% & <b>Fun</b> %2 (#7001, " + type + ")");
    EXPECT_EQ(str(Poker::forms::tournamentLobbyCaption(texts, record, true, "alice")),
              "100% & <b>Fun</b> %2 (#7001, " + type + ") as alice");
    // The final flight's display name.
    record.m_flags = kFm;
    record.m_name = "Main";
    EXPECT_EQ(str(Poker::forms::tournamentLobbyCaption(texts, record, false, "")), "Main - Final (#7001, " + type + ")");

    // A stray "%" of the skin's template: "%x" gives "x", a final "%" goes.
    const Texts odd({"dlg.tournament-lobby.caption:=%1 %q %", "dlg.tournament-lobby.logged-as:=[%1]%"});
    EXPECT_EQ(str(Poker::forms::tournamentLobbyCaption(odd, record, true, "bob")), "Main - Final q  [bob]");
    // Unknown type letters take the converter's answer for them.
    record.m_tournamentType = 'Z';
    EXPECT_EQ(str(Poker::forms::tournamentLobbyCaption(texts, record, false, "")),
              "Main - Final (#7001, " + str(::TournamentType.item('Z').text) + ")");
}

TEST_F(TournamentLobbyRules, TheRefreshPeriodStaysBetweenOneSecondAndOneHour)
{
    struct Row
    {
        const char* options;
        std::uint32_t low;
        std::uint32_t high;
    };
    const Row rows[] = {
        {"", 30000, 38000},
        {R"(<option name="TournamentTablesUpdateInterval" value="10"/>)", 10000, 15000},
        {R"(<option name="TournamentTablesUpdateInterval" value="0"/>)", 1000, 5000},
        {R"(<option name="TournamentTablesUpdateInterval" value="4294967"/>)", 3600000, 3600000},
        {R"(<option name="TournamentTablesUpdateInterval" value="2000000"/>)", 3600000, 3600000},
        // A text that is no count reads as an absent option.
        {R"(<option name="TournamentTablesUpdateInterval" value="soon"/>)", 30000, 38000},
    };
    for (const Row& row : rows)
    {
        CMiniConfig config;
        minitest::load(config, minitest::document(std::string("<custom-options>") + row.options +
                                                  "</custom-options><rate-table/>"));
        for (int i = 0; i < 50; ++i)
        {
            const std::uint32_t period = Poker::forms::tournamentRefreshPeriodMs(config);
            ASSERT_GE(period, row.low) << row.options;
            ASSERT_LE(period, row.high) << row.options;
        }
    }
}

}  // namespace

namespace
{

TEST_F(TournamentLobbyRules, StatusRequestsFollowTheStateAndStopAtTheEntryBound)
{
    auto countFor = [&](char state, std::vector<std::uint32_t> entryIndexes) {
        SetUp();
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = state;
        model->tournaments().applyTournamentInfoEx(record);
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        for (std::uint32_t index : entryIndexes)
        {
            Poker::CPlayerInTournamentInfo p;
            p.m_id = kSelf;
            p.m_tournamentId = kTournament;
            p.m_nick = "me";
            p.m_plEntryIdx = index;
            rows.push_back(p);
        }
        model->tournaments().applyTournamentPlayers(kTournament, rows);
        return Poker::forms::requestEntryStatuses(*model, model->tournaments().getTournamentInfo(kTournament), nullptr);
    };
    EXPECT_EQ(countFor('R', {}), 1u) << "entry 0 without entries";
    EXPECT_EQ(countFor('S', {0, 1, 2}), 3u);
    EXPECT_EQ(countFor('G', {0, 1}), 0u);
    EXPECT_EQ(countFor('A', {}), 0u);
    EXPECT_EQ(countFor('?', {0}), 0u);
    // The entries are the server's rows: a list of 150 entries gets the first 100 asked.
    std::vector<std::uint32_t> many;
    for (std::uint32_t i = 0; i < 150; ++i)
        many.push_back(i);
    EXPECT_EQ(countFor('R', many), Poker::forms::kMaxPlayerEntries);
    // Nor does the registration rule read that many statuses.
    CTournamentInfoEx running;
    running.m_id = kTournament;
    running.m_state = 'R';
    running.m_flags = kLr;
    running.m_lateRegistrationTimeLimit = 60;
    model->tournaments().applyTournamentInfoEx(running);
    EXPECT_FALSE(Poker::forms::canRegister(*model, kTournament)) << "no status reports time left";
}

}  // namespace

}  // namespace zad_tournament_lobby_rules_test
