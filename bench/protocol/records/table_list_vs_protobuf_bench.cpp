// The table codec against protobuf on the same 10,000 lobby tables at protocol version 248:
// writing the list, reading it back, and both. The protobuf side is a schema of the table record
// (table_info_anchor.proto) filled with the same values. Bar: at least 1.5 times protobuf's
// throughput, that is a time ratio (ours / protobuf) of at most 1/1.5.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/side_by_side.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/records/record_wire.h"
#include "protocol/records/table_info.h"
#include "table_info_anchor.pb.h"

namespace
{

namespace anchor = zad::bench::anchor;
using zad::base::CStringUtf8;
using zad::bench::sideBySide;

constexpr std::uint32_t kVersion = 248;
constexpr int kTables = 10000;
constexpr int kRounds = 30;
// The ratio is ours over protobuf's, so smaller is better: against 3 ms for protobuf, ours may
// take 2 ms at most.
constexpr double kBar = 1.0 / 1.5;

// A lobby as the server sends it: mostly Hold'em and Omaha cash tables of a few stakes, some
// tournament tables, a few club tables with their own names and attributes.
std::vector<Poker::CTableInfo> lobbyTables()
{
    static const char* const kNames[] = {"Aurora", "Baltic", "Cobalt", "Delta", "Ember", "Fjord", "Granite", "Harbor"};
    static const std::int64_t kBigBlinds[] = {2, 10, 20, 50, 100, 200, 400, 1000, 2000, 10000};
    static const char kGameTypes[] = {'H', 'H', 'H', 'O', 'O', 'P', 'D'};
    // The fixed seed gives the same lobby on each run, as the standard defines the output of
    // mt19937. The draws form one sequence, and some happen only in the branch that is taken, so
    // adding, removing or moving one changes the values that follow it.
    std::mt19937 random(94);
    std::vector<Poker::CTableInfo> tables(kTables);
    for (int i = 0; i < kTables; ++i)
    {
        Poker::CTableInfo& t = tables[i];
        const std::int64_t bb = kBigBlinds[random() % 10];
        t.m_id = 1000000 + static_cast<std::uint32_t>(i) * 7;
        t.m_gameType = kGameTypes[random() % 7];
        t.m_tour = random() % 5 == 0 ? 50000 + random() % 3000 : 0;
        CStringUtf8 name(kNames[random() % 8]);
        name.append(t.m_gameType == 'H' ? " NL Hold'em " : " PL Omaha ");
        name << i;
        t.m_name = name;
        // The smallest big blind is 2, so halving gives at least 1 and never a zero small blind.
        t.m_blinds = {bb / 2, bb};
        // Integer division: a big blind of 50 gives an ante of 5, while a big blind of 2 gives 0
        // even when an ante is drawn.
        t.m_ante = random() % 4 == 0 ? bb / 10 : 0;
        t.m_potType = t.m_gameType == 'H' ? 'N' : 'P';
        t.m_moneyType = random() % 3 == 0 ? 'P' : 'R';
        t.m_speed = 1 + random() % 3;
        t.m_seats = random() % 2 == 0 ? 9 : 6;
        t.m_flags = Poker::CTableInfoPermanent::kFlagRj | (random() % 8 == 0 ? Poker::CTableInfoPermanent::kFlagStraddle : 0);
        t.m_tag = random() % 6 == 0 ? "regular" : "";
        t.m_templateTableId = 200 + random() % 50;
        t.m_creatorId = random() % 10 == 0 ? 700000 + random() % 100000 : 0;
        t.m_rakeTN = "rake_std_5";
        t.m_ffMinPlayers = 2;
        t.m_style = random() % 4 == 0 ? "dark" : "";
        // Decides the club id, the cash table name and the extra attribute further down, so it has
        // to be set before them.
        t.m_isClubTable = random() % 10 == 0;
        t.m_club = t.m_isClubTable ? 3000 + random() % 400 : 0;
        t.m_minBuyinAmount = bb * 40;
        t.m_maxBuyinAmount = bb * 200;
        t.m_cashTableName = t.m_isClubTable ? "Friday club game" : "";
        t.m_fixedRakePart = 0.05;
        t.m_fixedRakeCap = bb * 3;
        t.m_expectingStopStamp = "2026-12-14 23:00:00";
        t.m_jackpotBankId = random() % 3 == 0 ? 17 : 0;
        t.m_vpipMinValue = random() % 5 == 0 ? 0.15 : 0.0;
        // The minimum number of hands goes with a minimum value: 50 when one was drawn, otherwise
        // 0.
        t.m_vpipMinHands = t.m_vpipMinValue > 0 ? 50 : 0;
        // The modulus is one more than the seats, so the result runs from 0 (empty) to a full
        // table.
        t.m_plrs = random() % (t.m_seats + 1);
        // The average lies between 60 and 199 big blinds, inside the 20 to 400 used for the
        // minimum and maximum below. With a big blind of 100 that is 6000 to 19900 between 2000
        // and 40000.
        const std::int64_t avg = bb * (60 + random() % 140);
        // The order is minimum, maximum, average, and anchorTables reads the entries by these
        // positions. An empty table has zeros in all three.
        t.m_cash = {t.m_plrs > 0 ? bb * 20 : 0, t.m_plrs > 0 ? bb * 400 : 0, t.m_plrs > 0 ? avg : 0};
        // Hands per hour and the average pot need at least two players; with fewer they are 0 and
        // nothing is drawn from the generator.
        t.m_handsPerHour = t.m_plrs > 1 ? 40 + random() % 60 : 0;
        t.m_avgPot = t.m_plrs > 1 ? bb * (5 + random() % 30) : 0;
        t.m_numAwaitingPlrs = static_cast<std::int32_t>(random() % 3);
        t.m_gameServerId = 1 + random() % 12;
        t.m_resumeStamp = "2026-12-14 08:15:42";
        t.m_tableState = 1;
        // About one table in four gets two activity ids; the others keep the list they were
        // constructed with.
        if (random() % 4 == 0)
            t.m_gactivities = {3, 11 + static_cast<std::uint32_t>(random() % 20)};
        t.attributeList().add("lang", random() % 2 == 0 ? "en" : "de");
        if (t.m_isClubTable)
            t.attributeList().add("clubColor", "#2a7fff");
    }
    return tables;
}

// Copies the tables field by field into the protobuf message, including fields that lobbyTables
// leaves at their defaults. A field added to the table codec needs its line here and in the
// schema, or the two sides no longer carry the same data and the ratio loses its meaning.
anchor::TableList anchorTables(const std::vector<Poker::CTableInfo>& tables)
{
    anchor::TableList list;
    for (const Poker::CTableInfo& t : tables)
    {
        anchor::TableInfo& a = *list.add_tables();
        a.set_id(t.m_id);
        a.set_update_flag(t.m_updateFlag);
        a.set_tour(t.m_tour);
        a.set_game_type(t.m_gameType);
        a.set_name(t.m_name.c_str());
        // Reading by index relies on two blinds here and three cash figures below, which
        // lobbyTables sets for every table.
        a.set_small_blind(t.m_blinds[0]);
        a.set_big_blind(t.m_blinds[1]);
        a.set_ante(t.m_ante);
        a.set_pot_type(t.m_potType);
        a.set_money_type(t.m_moneyType);
        a.set_speed(t.m_speed);
        a.set_seats(t.m_seats);
        a.set_flags(t.m_flags);
        a.set_tag(t.m_tag.c_str());
        a.set_require_player_tag(t.m_requirePlayerTag);
        a.set_template_table_id(t.m_templateTableId);
        a.set_num_restraddle_allowed(t.m_numRestraddleAllowed);
        a.set_creator_id(t.m_creatorId);
        a.set_rake_tn(t.m_rakeTN.c_str());
        a.set_decks(t.m_decks);
        a.set_ff_max_entries(t.m_ffMaxEntries);
        a.set_ff_occupancy(t.m_ffOccupancy);
        a.set_ff_min_players(t.m_ffMinPlayers);
        a.set_use_group_activity_filter(t.m_useGroupActivityFilter);
        a.set_style(t.m_style.c_str());
        a.set_is_club_table(t.m_isClubTable);
        a.set_need_club_owner_confirm(t.m_needClubOwnerConfirm);
        a.set_club(t.m_club);
        a.set_play_time_limit(t.m_playTimeLimit);
        a.set_min_buyin_amount(t.m_minBuyinAmount);
        a.set_max_buyin_amount(t.m_maxBuyinAmount);
        a.set_mixed_game_type_name(t.m_mixedGameTypeName.c_str());
        a.set_cash_table_name(t.m_cashTableName.c_str());
        a.set_ip_restriction_mode(t.m_ipRestrictionMode);
        a.set_gps_restriction_mode(t.m_gpsRestrictionMode);
        a.set_watchers_write_to_chat_mode(t.m_watchersWriteToChatMode);
        a.set_use_fixed_rake(t.m_useFixedRake);
        a.set_fixed_rake_part(t.m_fixedRakePart);
        a.set_fixed_rake_cap(t.m_fixedRakeCap);
        a.set_chinese_continuous_play(t.m_chineseContinuousPlay);
        a.set_expecting_stop_stamp(t.m_expectingStopStamp.c_str());
        a.set_is_auto_resumed_by_num_players(t.m_isAutoResumedByNumPlayers);
        a.set_auto_resumed_num_players(t.m_autoResumedNumPlayers);
        a.set_run_it_twice_mode(t.m_runItTwiceMode);
        a.set_balanced_mode(t.m_balancedMode);
        a.set_rummy_cards_on_hand(t.m_rummyCardsOnHand);
        a.set_rummy_num_deals(t.m_rummyNumDeals);
        a.set_rabbit_hunting_price(t.m_rabbitHuntingPrice);
        a.set_rummy_pool_type(t.m_rummyPoolType);
        a.set_tbt_rake_schema(t.m_tbtRakeSchema);
        a.set_game_ante_type(t.m_gameAnteType);
        a.set_trellox_jackpot_type(t.m_trelloxJackpotType);
        a.set_jackpot_bank_id(t.m_jackpotBankId);
        a.set_vpip_min_value(t.m_vpipMinValue);
        a.set_vpip_min_hands(t.m_vpipMinHands);
        a.set_num_of_tables(t.m_numOfTables);
        a.set_plrs(t.m_plrs);
        a.set_cash_min(t.m_cash[0]);
        a.set_cash_max(t.m_cash[1]);
        a.set_cash_avg(t.m_cash[2]);
        a.set_ch_disabled(t.m_chDisabled);
        a.set_paused(t.m_paused);
        a.set_admin_paused(t.m_adminPaused);
        a.set_hands_per_hour(t.m_handsPerHour);
        a.set_avg_pot(t.m_avgPot);
        a.set_num_awaiting_plrs(t.m_numAwaitingPlrs);
        a.set_game_server_id(t.m_gameServerId);
        a.set_done_auto_resume_by_num_players(t.m_doneAutoResumeByNumPlayers);
        a.set_done_manual_resume(t.m_doneManualResume);
        a.set_resume_stamp(t.m_resumeStamp.c_str());
        a.set_rummy_prize_pool(t.m_rummyPrizePool);
        a.set_table_state(t.m_tableState);
        a.set_num_remaining_batch(t.m_numRemainingBatch);
        a.set_ga_flags(t.m_gaFlags);
        // Repeated fields are appended one by one; the message starts empty, so nothing is
        // doubled.
        for (std::uint32_t id : t.m_gactivities)
            a.add_gactivities(id);
        for (const auto& [key, value] : t.attributeList().attributes())
        {
            anchor::Attribute& attribute = *a.add_attributes();
            attribute.set_key(key.c_str());
            attribute.set_value(value.c_str());
        }
    }
    return list;
}

// The list as the lobby message carries it: a u32 count, then the tables.
void writeList(const std::vector<Poker::CTableInfo>& tables, std::vector<std::uint8_t>& bytes)
{
    // The 4 bytes are the u32 count in front of the tables; an empty list would take just these.
    std::uint32_t total = 4;
    for (const Poker::CTableInfo& t : tables)
        total += t.size(kVersion);
    // A caller that passes the same vector again reuses its storage: from the second call on, the
    // size is unchanged and resize has nothing to allocate or fill.
    bytes.resize(total);
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    Poker::CRecordWriter w(out);
    // The count kind has to match the one in readList, and also the 4 bytes reserved above.
    w.list(Poker::ECountKind::u32, tables, [](auto& walker, const Poker::CTableInfo& t) { walker.record(t); });
}

// Returns the number of tables read, or 0 when the stream failed, so one comparison with the
// expected count covers both a broken and a short list. The tables are local, so building and
// freeing them falls inside the time of a caller that measures this.
std::size_t readList(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Poker::CTableInfo> tables;
    Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
    Poker::CRecordReader r(in);
    r.list(Poker::ECountKind::u32, tables, [](auto& walker, Poker::CTableInfo& t) { walker.record(t); });
    benchmark::DoNotOptimize(tables.data());
    return in.failed() ? 0 : tables.size();
}

// The member order matters: members are initialised in the order they are declared, and anchorList
// is made from tables. The constructor body then encodes both lists, when all four members exist.
struct Fixture
{
    std::vector<Poker::CTableInfo> tables = lobbyTables();
    anchor::TableList anchorList = anchorTables(tables);
    std::vector<std::uint8_t> ourBytes;
    std::string anchorBytes;

    Fixture()
    {
        writeList(tables, ourBytes);
        anchorList.SerializeToString(&anchorBytes);
    }
};

// Built on the first call and shared by the three benchmarks. Each one fetches it before
// sideBySide, so making the tables and the first encoding stay out of the compared work.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Run before each comparison, so that a side which stops early on bad data can't pass for a fast
// one. It compares the number of tables, not their contents. On false the state is already marked
// as skipped, and the caller must return without measuring. On success it also reports the encoded
// bytes per table for both formats.
bool checkBothRead(benchmark::State& state, Fixture& f)
{
    anchor::TableList parsed;
    if (readList(f.ourBytes) != kTables || !parsed.ParseFromString(f.anchorBytes) || parsed.tables_size() != kTables)
    {
        state.SkipWithError("a list did not read back");
        return false;
    }
    state.counters["ours_bytes_per_table"] = static_cast<double>(f.ourBytes.size()) / kTables;
    state.counters["anchor_bytes_per_table"] = static_cast<double>(f.anchorBytes.size()) / kTables;
    return true;
}

void TableListWrite_vs_protobuf(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!checkBothRead(state, f))
        return;
    // Both output buffers live outside the lambdas, so repeated calls can reuse their storage and
    // the comparison is mostly about encoding, not about allocating.
    std::vector<std::uint8_t> ours;
    std::string theirs;
    sideBySide(
        state, {kBar, 0, 2e7},
        [&] {
            writeList(f.tables, ours);
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            f.anchorList.SerializeToString(&theirs);
            benchmark::DoNotOptimize(theirs.data());
        });
}
// Iterations fixes the count at kRounds instead of letting the library pick one by elapsed time.
// Name replaces the function name in the report, so filters have to match the new text.
BENCHMARK(TableListWrite_vs_protobuf)->Name("TableListWrite_vs_protobuf/bar_throughput_1.5x")->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void TableListRead_vs_protobuf(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!checkBothRead(state, f))
        return;
    // Each side builds its objects from nothing and frees them within its own lambda, so
    // allocation counts for both. The result of ParseFromString needs no test here, because
    // checkBothRead has just parsed the same bytes.
    sideBySide(
        state, {kBar, 0, 2e7}, [&] { benchmark::DoNotOptimize(readList(f.ourBytes)); },
        [&] {
            anchor::TableList parsed;
            parsed.ParseFromString(f.anchorBytes);
            benchmark::DoNotOptimize(parsed.tables_size());
        });
}
BENCHMARK(TableListRead_vs_protobuf)->Name("TableListRead_vs_protobuf/bar_throughput_1.5x")->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// The figure the bar is about: one list written and read back.
void TableListWriteRead_vs_protobuf(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!checkBothRead(state, f))
        return;
    std::vector<std::uint8_t> ours;
    std::string theirs;
    // Each side decodes the bytes it has just encoded, not the ones stored in the fixture. The
    // output buffers are kept between calls, while the decoded tables are made anew each time.
    sideBySide(
        state, {kBar, 0, 2e7},
        [&] {
            writeList(f.tables, ours);
            benchmark::DoNotOptimize(readList(ours));
        },
        [&] {
            f.anchorList.SerializeToString(&theirs);
            anchor::TableList parsed;
            parsed.ParseFromString(theirs);
            benchmark::DoNotOptimize(parsed.tables_size());
        });
}
BENCHMARK(TableListWriteRead_vs_protobuf)->Name("TableListWriteRead_vs_protobuf/bar_throughput_1.5x")->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
