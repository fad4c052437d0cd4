#pragma once

// What the local room's source files share (local_room.cpp, local_room_lobby.cpp,
// local_room_tables.cpp, local_room_tournaments.cpp): the room's constants and small helpers, and
// CLocalRoom::Impl, whose members each of them defines for its concern. Included by those alone.

#include "devtools/local_room/local_room.h"
#include "devtools/local_room/multi_table_tournament.h"

#include "devtools/local_room/cashier_pages.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <deque>
#include <initializer_list>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "base/date_time.h"
#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/chinese_table.h"
#include "devtools/local_room/refusal_text.h"
#include "devtools/local_room/room_log.h"
#include "devtools/local_room/rummy_room.h"
#include "devtools/local_room/social_sign_in.h"
#include "devtools/local_room/sit_and_go.h"
#include "devtools/local_room/table_creation.h"
#include "devtools/local_room/tournament_replies.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/player_statistic_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_seat.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "devtools/local_room/club_history_rules.h"
#include "devtools/local_room/hands_history_rules.h"
#include "devtools/local_room/account_desk.h"
#include "devtools/local_room/grant_ticket_desk.h"
#include "devtools/local_room/player_limits.h"
#include "devtools/local_room/player_profiles.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
#include "tests/support/http_server.h"
#include "devtools/local_room/invitation_service.h"
#include "devtools/local_room/kept_player_options.h"
#include "devtools/local_room/money_transfers.h"
#include "tests/support/room_script.h"

namespace zad::localroom
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomPredicate;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::ScriptLevelTable;
using zad::test::ScriptTable;
using zad::test::ScriptTournament;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

constexpr const char* kLobby = "lobby";
constexpr const char* kGame = "game1";
// The player level every player of the room stands at (the script's first).
constexpr std::uint32_t kPlayerLevel = 1;
// The security permission "system.lobbychat.send": without it the client keeps its lobby chat
// input shut.
constexpr std::uint32_t kLobbyChatPermission = 91;
constexpr std::uint32_t kSitAndGoId = 501;
constexpr std::uint32_t kSitAndGoTable = 9501;
constexpr std::uint32_t kScheduledId = 502;
constexpr std::uint32_t kScheduledTable = 9502;
// The Spin&Go: three places, a buy-in of 100, its prize drawn from the pools below (the drawn one
// at the top of the list is what its table pays the winner).
constexpr std::uint32_t kSpinId = 503;
constexpr std::uint32_t kSpinTable = 9503;
constexpr std::int64_t kSpinBuyIn = 100;
constexpr std::int64_t kSpinDrawnPrize = 500;
constexpr const char* kSpinPrizeTable = "Spin3";
const std::vector<std::int64_t> kSpinPrizePools{300, 500, 1000, 3000};
// The multi-table tournament: three tables of six, eighteen buy-ins of 2000.
constexpr std::uint32_t kMultiTableId = 504;
const std::vector<std::uint32_t> kMultiTables{9504, 9505, 9506};
constexpr std::uint32_t kMultiTableSeats = 6;
constexpr std::int64_t kMultiTableBuyIn = 2000;
constexpr const char* kMultiTableName = "Evening Multi-Table";

// The mixed table's rotation: Hold'em, Omaha hi-lo, razz, stud and stud hi-lo, fixed limit.
constexpr std::uint32_t kMixedTable = 122;
constexpr const char* kMixedName = "HORSE";
const std::vector<MixedGame> kMixedRotation{{'H', 'F'}, {'P', 'F'}, {'R', 'F'}, {'S', 'F'}, {'T', 'F'}};

// The fast-fold pool: a no-limit Hold'em table whose record carries the fast-fold flag, so that the
// lobby lists it under its fast-fold tab (and no other) with its seated players as a bare number.
// It deals as the other cash tables do.
constexpr std::uint32_t kFastFoldTable = 124;
constexpr std::uint32_t kFastFoldFlag = 0x100;

// The cash tables: play money, a table of every game the room deals.
inline std::vector<CashTableConfig> cashTables()
{
    // id, name, game, pot, small, big, seats, scripted players
    std::vector<CashTableConfig> tables{
        {101, "Heads Up Hold'em", 'H', 'U', 1, 2, 2, 1},
        {102, "Riverside", 'H', 'U', 5, 10, 6, 3},
        {103, "Omaha Harbour", 'O', 'P', 5, 10, 6, 3},
        {104, "Six Plus Lane", '6', 'U', 10, 20, 9, 4},
        {105, "Full Ring Hold'em", 'H', 'U', 2, 4, 9, 5},
        {106, "Ten Max Hold'em", 'H', 'U', 1, 2, 10, 7},
        {107, "Limit Hold'em Corner", 'H', 'F', 4, 8, 6, 3},
        {108, "Omaha Hi-Lo Bay", 'P', 'P', 5, 10, 6, 3},
        {109, "Five Card Omaha Reef", 'X', 'P', 5, 10, 6, 3},
        {110, "Five Card Omaha Hi-Lo", 'G', 'P', 5, 10, 6, 3},
        {111, "Six Card Omaha Point", '[', 'P', 5, 10, 6, 3},
        {112, "Six Card Omaha Hi-Lo", ']', 'P', 5, 10, 6, 3},
        {113, "Short Deck Square", 'Z', 'U', 10, 20, 6, 3},
        {114, "Seven Stud Street", 'S', 'F', 10, 20, 7, 4},
        {115, "Stud Hi-Lo Alley", 'T', 'F', 10, 20, 7, 4},
        {116, "Razz Row", 'R', 'F', 10, 20, 7, 4},
        {117, "Triple Draw Lounge", 'D', 'F', 10, 20, 6, 3},
        {118, "Badugi Garden", 'B', 'F', 10, 20, 6, 3},
        {119, "Five Card Draw Den", 'Q', 'U', 5, 10, 4, 2},
        {120, "Single Draw Deuce", '^', 'U', 5, 10, 6, 3},
        {121, "Clockwork Hold'em", 'H', 'U', 1, 2, 6, 3},
        {kMixedTable, "HORSE Parlour", '#', 'F', 10, 20, 6, 3},
        {kFastFoldTable, "Rapid Reef", 'H', 'U', 5, 10, 6, 4},
    };
    for (CashTableConfig& table : tables)
    {
        if (table.id != kMixedTable)
            continue;
        table.rotation = kMixedRotation;
        table.handsPerGame = 6;
        table.mixedName = kMixedName;
    }
    return tables;
}

// The Chinese-poker table: four seats, three scripted players, ten play chips a point. The
// default skin's Chinese tab lists it (game 'N'); the player search finds it too (a player of
// "Dragon Gate").
constexpr std::uint32_t kChineseTable = 123;
inline zad::localroom::ChineseTableConfig chineseTable()
{
    zad::localroom::ChineseTableConfig table;
    table.id = kChineseTable;
    table.name = "Dragon Gate";
    table.unit = 10;
    return table;
}

// The hands a table keeps that no client played from a seat (each hand's states take a few hundred
// kilobytes).
constexpr std::size_t kWatchedHandsPerTable = 20;

// The longest line the lobby and table chats take (bytes).
constexpr std::size_t kLongestChatLine = 1000;
// The lobby chat lines a player logging in is given, at most.
constexpr std::size_t kLobbyChatLinesKept = 50;

// The player commands that answer a run-it-twice offer: yes, no.
constexpr std::int32_t kRunItTwiceYes = 17;
constexpr std::int32_t kRunItTwiceNo = 18;
// A table record's flag: the table sells all-in insurance.
constexpr std::uint32_t kInsuranceFlag = 0x4000;

// The time-based table of the room: two hours of play from the room's start, no rake on leaving.
constexpr std::uint32_t kTimeBasedTable = 121;
constexpr std::uint32_t kTimeBasedSeconds = 2 * 3600;
constexpr std::uint32_t kTimeBasedFlag = 0x200000;
// A table record's flag of a table that asks for a password, and the balanced mode of a table
// the room seats by play now.
constexpr std::uint32_t kPasswordFlag = 0x1;
constexpr char kPlayNowMode = 'P';
// The play-now row of a table is listed under the table's id plus this.
constexpr std::uint32_t kPlayNowRowOffset = 50000;
// A tournament's flags: rebuys ("Rb", bit 12) and an add-on ("Ad", bit 14) on sale.
constexpr std::uint32_t kRebuyFlag = 0x1000;
constexpr std::uint32_t kAddonFlag = 0x4000;

// The tables players create (CreateTable): ids from here on, a few per player and a bounded number
// in the room, each played by scripted players on half its seats, as the room's own tables are.
constexpr std::uint32_t kFirstCreatedTable = 3001;
constexpr std::size_t kCreatedTablesPerPlayer = 3;
constexpr std::size_t kCreatedTablesInRoom = 64;
// The table a created one takes its game server and flag word from.
constexpr std::uint32_t kCreatedTableModel = 102;

inline std::vector<ScriptTournament> tournaments()
{
    ScriptTournament sitAndGo;
    sitAndGo.id = 501;
    sitAndGo.name = "Turbo Sit&Go";
    sitAndGo.state = 'R';
    sitAndGo.tournamentType = 'G';
    sitAndGo.moneyType = 'P';
    sitAndGo.buyIn = 1000;
    sitAndGo.entryFee = 0;
    sitAndGo.maxPlayers = 6;
    sitAndGo.registered = 0;
    sitAndGo.server = kGame;
    sitAndGo.tableSize = 6;

    ScriptTournament scheduled;
    scheduled.id = 502;
    scheduled.name = "Sunday Play Money Cup";
    scheduled.state = 'R';
    scheduled.tournamentType = 'S';
    scheduled.moneyType = 'P';
    scheduled.buyIn = 5000;
    scheduled.entryFee = 0;
    scheduled.maxPlayers = 90;
    scheduled.maxPlayers = 9;
    scheduled.registered = 0;
    scheduled.start = "2030-01-06 18:00:00";  // the room sets its start time
    scheduled.server = kGame;
    scheduled.tableSize = 9;

    ScriptTournament spin;
    spin.id = kSpinId;
    spin.name = "Spin&Go 3-max";
    spin.state = 'G';
    spin.tournamentType = 'G';
    spin.prizeDistribution = 'P';
    spin.moneyType = 'P';
    spin.buyIn = kSpinBuyIn;
    spin.entryFee = 0;
    spin.maxPlayers = 3;
    spin.registered = 0;
    spin.server = kGame;
    spin.tableSize = 3;
    spin.prizeTableName = kSpinPrizeTable;

    ScriptTournament multi;
    multi.id = kMultiTableId;
    multi.name = kMultiTableName;
    multi.state = 'R';
    multi.tournamentType = 'S';
    multi.moneyType = 'P';
    multi.buyIn = kMultiTableBuyIn;
    multi.entryFee = 0;
    multi.maxPlayers = static_cast<std::int32_t>(kMultiTables.size() * kMultiTableSeats);
    multi.registered = 0;
    multi.start = "2030-01-06 20:00:00";  // the room sets its start time
    multi.server = kGame;
    multi.tableSize = kMultiTableSeats;
    return {sitAndGo, scheduled, spin, multi};
}

inline std::unique_ptr<Poker::CMessage> makeResult(std::uint32_t requestId, const RoomResult& result)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(result.code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(result.extendedCode));
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(resultText(result.code, result.text).c_str());
    return message;
}

// A tournament's start as its entrants hear it, with the game server that plays it.
inline std::unique_ptr<Poker::CMessage> tournamentStarted(const Poker::CTournamentInfoEx& info, unsigned short gamePort)
{
    auto message = GameRoom::create("TournamentStarted");
    message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").setValue(info);
    message->valueHolder<zad::base::CStringUtf8>("address").setValue("127.0.0.1");
    message->uintHolder("port").setValue(gamePort);
    return message;
}

// A client's end of a tournament: its place and prize, told at the table it played last.
inline std::unique_ptr<Poker::CMessage> endOfTournament(std::uint32_t tournamentId, std::uint32_t tableId,
                                                 const TournamentFinisher& finisher)
{
    Poker::CPlayerInTournamentInfo player;
    player.m_id = finisher.playerId;
    player.m_tournamentId = tournamentId;
    player.m_nick = finisher.nick.c_str();
    player.m_place = finisher.place;
    player.m_placeTo = finisher.place;
    player.m_tableId = tableId;
    player.m_mainPrizeAmount = finisher.prize;
    auto message = GameRoom::create("PlayerEndTournamentNotification");
    message->uintHolder("tableId").setValue(tableId);
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(
        ("You finished in place " + std::to_string(finisher.place) +
         (finisher.prize > 0 ? " and won " + std::to_string(finisher.prize) : std::string()))
            .c_str());
    message->valueHolder<bool>("withPrize").setValue(finisher.prize > 0);
    message->holderAs<Poker::CSelfHolder<Poker::CPlayerInTournamentInfo>>("playerInTournament").setValue(player);
    return message;
}

template <typename T>
T number(const RoomMessage& request, const char* name)
{
    return request.message->valueHolder<T>(name).value();
}

// The lines the lobby chat starts with, as if written in the minutes before the room opened:
// stamped with the room's start, so that every line posted later sorts after them (the client
// drops a line older than the last one it has).
inline std::deque<Poker::CChatMessageInfo> openingLobbyChat()
{
    struct Opening
    {
        std::uint32_t authorId;
        const char* author;
        const char* text;
        std::int32_t minutesBefore;
    };
    static const Opening kLines[] = {
        {0, "Room", "Welcome to the local room: the tables deal play chips around the clock.", 3},
        {2001, "Ann101", "Anyone for the Sit&Go?", 2},
        {2002, "Bert101", "Count me in once the cash hand is over.", 1}};
    const zad::base::CStringUtf8 opened = zad::base::utcNowAsString();
    std::deque<Poker::CChatMessageInfo> lines;
    for (const Opening& each : kLines)
    {
        Poker::CChatMessageInfo line;
        line.m_authorId = each.authorId;
        line.m_author = zad::base::CStringUtf8(each.author);
        line.m_message = zad::base::CStringUtf8(each.text);
        line.m_creationTime = zad::base::addSeconds(opened, -60 * each.minutesBefore);
        lines.push_back(line);
    }
    return lines;
}

// The seconds `hands` hands of a table take at its pace (a hand: its pause and about twelve
// steps), at most a day: the length of a tournament's levels.
inline std::int32_t secondsOfHands(const CashTableConfig& config, std::size_t hands)
{
    const long long handMs = config.handPauseMs + 12LL * config.stepMs;
    const auto counted = static_cast<long long>(std::min<std::size_t>(hands, 100000));
    return static_cast<std::int32_t>(std::min<long long>((counted * handMs + 999) / 1000, 86400));
}

}  // namespace

namespace
{

// The small pages the room serves to the client's web-page dialogs: the restore-password form,
// the two-factor settings, the registration form and a page that closes its dialog through the
// page bridge.
struct RoomPage
{
    const char* path;
    const char* html;
};

// A page the client shows in its windows is sent the client's news through "pokerWidgets.send"
// (the logged-in player's id, the cashier's page, ...): every room page without a receiver of its
// own gets one that takes them, as a room's widget pages have (without it each news stopped the
// page's script with a reference error).
inline std::string withWidgetsReceiver(const std::string& html)
{
    const std::string::size_type end = html.rfind("</body>");
    if (html.find("pokerWidgets") != std::string::npos || end == std::string::npos)
        return html;
    return html.substr(0, end) +
           "<script>var pokerWidgets = { sent: [], send: function (name, data) {"
           " if (this.sent.length < 64) this.sent.push([name, data]); } };</script>" +
           html.substr(end);
}

inline const std::vector<RoomPage>& roomPages()
{
    static const std::vector<RoomPage> pages = {
        {"/restore-password",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Restore your password</h2><p>Type the e-mail address of your account: the local room "
         "sends nothing, it only shows the page.</p><input type=\"email\" placeholder=\"e-mail\">"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/account/tfa-settings",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Two-factor sign-in</h2><p>Two-factor sign-in is off for this player.</p>"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/bonuses",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Bonuses</h2><p><a href=\"poker://open-tickets\">Your tournament tickets</a></p>"
         "<table style=\"border-collapse:collapse;width:100%\"><tr style=\"background:#34495e;color:#fff\">"
         "<th style=\"padding:8px;text-align:left\">Bonus</th><th style=\"padding:8px;text-align:left\">For</th></tr>"
         "<tr style=\"background:#dfe5ea\"><td style=\"padding:8px\">Sit&amp;Go ticket</td>"
         "<td style=\"padding:8px\">every player</td></tr><tr style=\"background:#d2dae1\">"
         "<td style=\"padding:8px\">Cup ticket</td><td style=\"padding:8px\">every player</td></tr></table>"
         "<p><a href=\"poker://open-luckyspin\">Lucky spin</a> &middot; <a href=\"poker://open-luckyspin-lite\">"
         "Quick lucky spin</a></p><p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        // The single-page dialogs: the avatar manager, the referral programme and the two lucky
        // spins (reached from the bonuses page's links, which any page may send).
        {"/account/avatars",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Your avatar</h2><p>The local room keeps the avatar it drew for you.</p><p>"
         "<span style=\"display:inline-block;width:64px;height:64px;border-radius:32px;background:#d79738\"></span> "
         "<span style=\"display:inline-block;width:64px;height:64px;border-radius:32px;background:#34495e\"></span> "
         "<span style=\"display:inline-block;width:64px;height:64px;border-radius:32px;background:#2e9e6a\"></span></p>"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/account/referral",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Invite a friend</h2><p>Your friends join the local room with your nick as their code; the local "
         "room pays no reward.</p></body></html>"},
        // The casino: the catalogue in the lobby's casino tab (the lobby's category tabs choose
        // what it lists; a picked game opens its window, demo unless played for money), and the
        // game page, which shows the game, the money type and the demo flag it was
        // given. The client gives a money type as its letter's code (80 play chips, 82 real
        // money): the pages name it.
        {"/account/casino",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#1c232c;color:#e5eaef;margin:12px\">"
         "<div id=\"games\"></div><script>"
         "var pokerWidgets = { send: function (name, data) { if (name === 'change-casino-selected-categories') { selected = data; show(); } } };"
         "var games = [['roulette', 'European Roulette', 'table', '#2e9e6a'], ['blackjack', 'Blackjack & Co', 'table', '#34495e'],"
         " ['lucky7', 'Lucky 7 Slots', 'slots', '#d79738'], ['fruits', 'Fruit Party', 'slots', '#c03030'],"
         " ['dice', 'Dice \"Duel\"', 'instant', '#6a4c9c'], ['scratch', 'Scratch Card', 'instant', '#2b7bb9']];"
         "var q = new URLSearchParams(location.search), selected = q.get('casinoCategories') || '-1';"
         "var e = encodeURIComponent;"
         "function show() { var box = document.getElementById('games'); box.innerHTML = '';"
         " games.forEach(function (g) { if (selected !== '-1' && selected.split(',').indexOf(g[2]) < 0) return;"
         "  var d = document.createElement('div'); d.style.cssText = 'display:inline-block;width:170px;height:110px;margin:6px;"
         "border-radius:8px;padding:10px;box-sizing:border-box;vertical-align:top;background:' + g[3];"
         "  var t = document.createElement('div'); t.textContent = g[1]; t.style.cssText = 'font-weight:bold;height:44px';"
         "  var play = document.createElement('a'); play.textContent = 'Play for fun'; play.href = '#';"
         "  play.style.cssText = 'color:#fff;display:block;margin-top:6px';"
         "  play.onclick = function () { location.href = 'poker://on-casino-game-selected?id=' + e(g[0]) + '&title=' + e(g[1]); return false; };"
         "  var real = document.createElement('a'); real.textContent = 'Play for money'; real.href = '#';"
         "  real.style.cssText = 'color:#fff;display:block;margin-top:6px';"
         "  real.onclick = function () { location.href = 'poker://on-casino-game-selected?id=' + e(g[0]) + '&title=' + e(g[1]) + '&isDemo=false'; return false; };"
         "  d.appendChild(t); d.appendChild(play); d.appendChild(real); box.appendChild(d); }); }"
         "show();</script></body></html>"},
        {"/account/casino-game",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#0f3d2a;color:#f2f2f2;margin:24px;text-align:center\">"
         "<h2 id=\"game\"></h2><div style=\"width:220px;height:220px;border-radius:110px;margin:16px auto;"
         "background:conic-gradient(#c03030 0 10%,#1e252e 0 20%,#c03030 0 30%,#1e252e 0 40%,#c03030 0 50%,"
         "#1e252e 0 60%,#c03030 0 70%,#1e252e 0 80%,#c03030 0 90%,#2e9e6a 0)\"></div><p id=\"mode\"></p><script>"
         "var q = new URLSearchParams(location.search);"
         "function moneyName(t) { return t === '80' ? 'play chips' : t === '82' ? 'real money' : t ? 'money type ' + t : 'no money type given'; }"
         "document.getElementById('game').textContent = 'Game: ' + (q.get('widget-casino-game[gameId]') || '');"
         "document.getElementById('mode').textContent = (q.get('widget-casino-game[isDemo]') === 'true' ? 'Playing for fun'"
         " : 'Playing for money') + ' - ' + moneyName(q.get('widget-casino-game[moneyType]'));"
         "</script></body></html>"},
        // The table's mini games: three small games and the money type the client gave.
        {"/account/mini-games",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#1c232c;color:#e5eaef;margin:10px\">"
         "<h3 style=\"margin:4px 0 10px\">Mini games</h3>"
         "<div style=\"background:#d79738;border-radius:8px;padding:10px;margin-bottom:8px\">Hi-Lo</div>"
         "<div style=\"background:#2e9e6a;border-radius:8px;padding:10px;margin-bottom:8px\">Coin Flip</div>"
         "<div style=\"background:#6a4c9c;border-radius:8px;padding:10px;margin-bottom:8px\">Mini Wheel</div>"
         "<p id=\"money\"></p><script>var q = new URLSearchParams(location.search);"
         "function moneyName(t) { return t === '80' ? 'play chips' : t === '82' ? 'real money' : t ? 'money type ' + t : 'no money type given'; }"
         "document.getElementById('money').textContent = moneyName(q.get('widget-mini-games[moneyType]'));"
         "</script></body></html>"},
        {"/lucky-spin",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#1e252e;color:#e5eaef;margin:24px\">"
         "<h2>Lucky spin</h2><p>The wheel of the local room: every prize is a smile.</p>"
         "<div style=\"width:200px;height:200px;border-radius:100px;margin:16px auto;background:conic-gradient("
         "#d79738 0 25%,#34495e 0 50%,#2e9e6a 0 75%,#c03030 0)\"></div></body></html>"},
        // The VIP status dialog's information link (opened in the desktop's browser).
        {"/vip-levels",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>VIP levels</h2><p>Points collected in a month raise your level: Silver from 50,000 points, Gold "
         "from 500,000.</p></body></html>"},
        {"/lucky-spin-lite",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#1e252e;color:#e5eaef;margin:24px\">"
         "<h2>Quick lucky spin</h2><p>One spin a day; the local room's wheel gives nothing.</p></body></html>"},
        // The registration widget: any name is taken; the page hands name and password to the
        // client, which logs the new player in. Handed a social sign-in's token, it makes a room
        // account of the provider's (social-register) and asks only for a nick.
        {"/account/register",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2 id=\"head\">Create your account</h2><p id=\"hint\">The local room takes any nick and password.</p>"
         "<form id=\"form\"><p><input name=\"nick\" placeholder=\"nick\" required maxlength=\"16\"></p>"
         "<p id=\"pwdRow\"><input name=\"pwd\" type=\"password\" placeholder=\"password\" required maxlength=\"20\"></p>"
         "<p><button type=\"submit\">Register</button></p></form>"
         "<p><a href=\"poker://open-login-window?nick=\">I have an account</a> &middot; "
         "<a href=\"poker://on-close\">Close</a></p><script>"
         "var q = new URLSearchParams(location.search), e = encodeURIComponent, f = document.getElementById('form');"
         "var token = q.get('widget-registration-form[accessToken]'), provider = q.get('widget-registration-form[identityProvider]');"
         "if (token) { document.getElementById('head').textContent = 'Create your account for your sign-in';"
         " document.getElementById('hint').textContent = 'Choose the nick the other players see.';"
         " document.getElementById('pwdRow').style.display = 'none'; f.pwd.required = false; }"
         "f.onsubmit = function () { location.href = token ? 'social-register?token=' + e(token) + '&provider='"
         " + e(provider || '') + '&nick=' + e(f.nick.value) : 'poker://on-register?login=' + e(f.nick.value)"
         " + '&password=' + e(f.pwd.value); return false; };</script></body></html>"},
        // Where the social sign-out leads.
        {"/social/signed-out",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Local ID</h2><p>You are signed out of the stand-in sign-in service.</p></body></html>"},
        {"/game-rules",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Game rules</h2><p>The local room plays Texas Hold'em by the usual rules.</p></body></html>"},
        // The lobby's More menu opens the player's statistics page in the desktop's browser.
        {"/personal-statistics",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Your statistics</h2><p>The local room keeps no figures of its own: the client counts the hands "
         "it plays, in the lobby's Game menu (Statistics) and in each table's Stats tab.</p></body></html>"},
        {"/bridge",
         "<!DOCTYPE html><html><body style=\"background:#00ff00\"><script>"
         "function echo(a, b) { return JSON.stringify([a, b]); }</script></body></html>"},
        // The lobby's banners. The promotion list tells the client which promotion was picked.
        {"/promotions",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:16px\">"
         "<h2>Promotions</h2><script>function pick(id, name) { var e = encodeURIComponent;"
         " location.href = 'poker://on-promo-selected?id=' + e(id) + '&name=' + e(name); }</script>"
         "<p><a href=\"#\" onclick=\"pick('17', 'Summer Freeroll');return false\">Summer Freeroll</a>"
         " &middot; a free tournament every Sunday</p>"
         "<p><a href=\"#\" onclick=\"pick('18', 'Rake & Race');return false\">Rake &amp; Race</a>"
         " &middot; the month's leader board</p></body></html>"},
        {"/promotion",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:16px\">"
         "<h2>Promotion <span id=\"promo\"></span></h2><p>The local room runs no promotion: this page "
         "only shows which one the client asked for.</p><p><a href=\"poker://on-close\">Close</a></p>"
         "<script>document.getElementById('promo').textContent = new URLSearchParams(location.search)"
         ".get('widget-promo[promoId]') || '';</script></body></html>"},
        // The lobby's Promotions page, in a dialog of its own.
        {"/web-promotions",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Promotions</h2><p>Summer Freeroll &middot; a free tournament every Sunday.</p>"
         "<p>Rake &amp; Race &middot; the month's leader board.</p>"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/rewards",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:16px\">"
         "<h2>Rewards</h2><p>The local room gives no rewards.</p></body></html>"},
        // The sports book, the casino-game widget opened on its "sportsbook" game: the day's
        // matches on a green ground; asked for any other game, or without the widget's items,
        // the page says so on red.
        {"/sportsbook",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#e3f1e6;margin:16px\">"
         "<h2>Sports book</h2><div id=\"book\"><p>Today's matches (the local room takes no bets):</p>"
         "<p>Harbour Rovers &ndash; Mill Town &middot; 2.10 / 3.25 / 3.40</p>"
         "<p>North Gate &ndash; Old Quay &middot; 1.85 / 3.50 / 4.20</p></div><script>"
         "var q = new URLSearchParams(location.search);"
         "if (q.get('widget-casino-game[gameKey]') !== 'sportsbook' || q.get('widgetType') !== 'casino-game') {"
         " document.body.style.background = '#f4d6d6';"
         " document.getElementById('book').textContent = 'Not the sports book: ' + location.search; }"
         "</script></body></html>"},
        // The game type's strip: the client tells it the tab's type and the jackpot.
        {"/game-type",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;font-size:13px;background:#34495e;"
         "color:#f2a93b;margin:0;padding:8px 12px;overflow:hidden\">Play money <span id=\"type\"></span>"
         " &middot; jackpot <span id=\"jackpot\">-</span><script>"
         // The lobby names the tab's kind by a code: tables, tournaments, promotions or rewards.
         "var kinds = {cash: 'cash tables', rapid: 'fast-fold tables', chinese: 'Chinese-poker tables',"
         " mtt: 'tournaments', sng: 'Sit&Go tournaments', spins: 'Spin&Go tournaments',"
         " mytourns: 'tournaments you entered', luckyhand: 'Lucky Hand tournaments', promo: 'promotions',"
         " rewards: 'rewards'};"
         "function setPanelType(t) { document.getElementById('type').textContent ="
         " Object.prototype.hasOwnProperty.call(kinds, t) ? kinds[t] : t; return 'ok'; }"
         // The client passes the amount in cents, as the room sent it: the strip shows dollars,
         // as the lobby's own jackpot line does.
         "function setJackPot(a) { var n = Number(a); document.getElementById('jackpot').textContent ="
         " /^-?[0-9]+$/.test(a) ? '$' + (n / 100).toFixed(2) : a; return 'ok'; }"
         "</script></body></html>"},
    };
    return pages;
}

// The room's bad-beat jackpot, in cents: the lobby's jackpot line and its game-type strip show it.
constexpr const char* kBadBeatJackpotCents = "1234567";

inline void setLobbyJackpots(Poker::CMessage& message)
{
    GameRoom::setField(message, "badBeatJackpot", kBadBeatJackpotCents);
}

}  // namespace

// The room behind CLocalRoom: its servers, tables, players and tournaments, and the rules it
// answers with.
struct CLocalRoom::Impl
{
    LocalRoomOptions options;
    std::unique_ptr<GameRoom> room;
    // The game server's port, read once the room is built, for the messages that name it.
    unsigned short gameServerPort = 0;
    std::unique_ptr<zad::test::HttpServer> http;
    // The room's own web pages, over TLS with the room's certificate when the room speaks TLS.
    std::unique_ptr<zad::test::HttpServer> pages;
    // The players' profiles of the web API under the pages' "/api/users/".
    std::unique_ptr<CPlayerProfiles> profiles;
    // The tournament invitation service, https on a server of its own.
    std::unique_ptr<zad::localroom::CInvitationService> invitations;
    // The social sign-in with the stand-in provider, on the web API's server and the pages'.
    std::unique_ptr<zad::localroom::CSocialSignIn> social;
    std::unique_ptr<zad::test::RoomScript> script;

    // The tables and the players. Never held while calling the room: the room's rules take it
    // under the room's own lock.
    mutable std::mutex mutex;
    std::map<std::uint32_t, std::unique_ptr<CCashTable>> tables;
    // The rummy tables and their play-now rows, under a lock of their own.
    std::unique_ptr<CRummyRoom> rummy;
    std::map<std::uint32_t, std::unique_ptr<zad::localroom::CChineseTable>> chineseTables;
    std::map<std::string, std::uint32_t> playerIds;             // login name -> id
    std::map<std::size_t, std::pair<std::uint32_t, std::string>> gamePlayers;  // connection -> player
    std::map<std::pair<std::string, std::size_t>, std::uint32_t> sessions;     // server, connection -> player
    // The tournaments the room plays, each on one table: the Sit&Go first, then the scheduled one.
    struct PlayedTournament
    {
        std::uint32_t id = 0;
        std::uint32_t tableId = 0;
        std::int64_t buyIn = 0;
        std::unique_ptr<CSitAndGo> play;
        std::size_t finishersTold = 0;
        std::int64_t levelTold = -1;  // the level its clients were last told of
        std::set<int> toldOfLevel{};   // the connections told of that level
        std::set<int> subscribers{};   // game connections following the tournament (its lobby)
        std::set<std::uint32_t> awaitingRebuy{};  // entries told they are out of chips and may rebuy
        // A Sit&Go's start as its lobby record tells it (UTC): when its registration opened, then
        // when play began. Empty for a tournament whose start is scheduled.
        std::string startUtc{};
        // When its last places were decided (UTC); empty while it has not finished.
        std::string endUtc{};
    };
    std::vector<PlayedTournament> played;
    // The multi-table tournament, the level its clients were last told of and who follows it.
    std::unique_ptr<CMultiTableTournament> multi;
    std::int64_t multiLevelTold = -1;
    std::set<int> multiToldOfLevel;
    std::set<int> multiSubscribers;
    std::map<std::uint32_t, std::int64_t> balances;  // player -> play money won and paid since login
    std::map<std::size_t, std::uint32_t> lobbyPlayers;            // lobby connection -> player
    std::map<std::uint32_t, std::size_t> tableChatLines;           // table -> chat lines it took
    // The lobby chat's latest lines, oldest first: a player logging in is given them.
    std::deque<Poker::CChatMessageInfo> lobbyChatLines = openingLobbyChat();
    zad::localroom::CAccountDesk accounts;                        // password, address, activation
    // Real money sent between players; everyone logs in with $2,500.00 of it.
    zad::localroom::CMoneyTransfers transfers{250000};
    // Each player's tickets: a convertible seat of the Sit&Go and a seat of the scheduled cup.
    zad::localroom::CGrantTicketDesk tickets{{{kSitAndGoId, "Turbo Sit&Go seat", 1000, true},
                                              {kScheduledId, "Sunday Cup seat", 5000, false}}};
    // The options each player stored (CustomOptionsQuery 'I') and the notification preferences
    // he chose, by login name: they come back at his next login, in the room's data folder
    // across its restarts (made once the options are known).
    std::unique_ptr<zad::localroom::CKeptPlayerOptions> kept;
    std::uint32_t nextPlayerId = 100000;
    std::map<std::uint32_t, Poker::CTableInfo> tableInfos;
    // The tables players created: table id -> the creating player, in the order of their ids.
    std::map<std::uint32_t, std::uint32_t> createdTables;
    std::uint32_t nextCreatedTable = kFirstCreatedTable;
    std::uint32_t createdSeed = 0;  // the created tables' deals follow the room's seed

    // Messages the room's rules leave for connections other than the asking one (a rule cannot
    // push): the room's thread sends them with its next pass.
    std::vector<std::pair<std::string, Outgoing>> queued;

    std::atomic<bool> stop{false};
    std::thread pump;
    // The room's clock: it starts at `roomStarted` when the room's thread begins its passes (the
    // tournaments' start times count from there, however long the room took to set up) and moves
    // with the machine's monotonic clock, or with the passes (passClockMs). `roomNow` is the time of
    // the latest pass, under the lock: a registration dates its entry by it.
    const Clock::time_point roomStarted = Clock::now();
    Clock::time_point roomNow = roomStarted;

    std::uint32_t playerFor(const std::string& name);

    // The player of that name (a login name, or a scripted player's nickname in any case) with the
    // tables it sits at now; nobody when the room has no such player.
    zad::localroom::FoundPlayer findPlayer(const std::string& nick) const;

    CCashTable* table(const RoomMessage& request);

    PlayedTournament* playedTournament(std::uint32_t id);
    const PlayedTournament* playedTournament(std::uint32_t id) const;

    // A played tournament's rebuys and add-on as its lobby information tells them, with those
    // bought so far: the table offers a rebuy only to a stack at or below the threshold given here.
    void patchRebuys(Poker::CTournamentInfoEx& info) const;

    // The lobby information of a tournament as it stands, for the asking connection's player;
    // null for a tournament the room does not have.
    std::unique_ptr<Poker::CMessage> lobbyTournamentInfo(const RoomMessage& request, std::uint32_t id);

    // The lobby information as the room plays the tournament now, for `asking` (0: nobody); under
    // the lock.
    void patchLobbyTournamentInfo(Poker::CMessage& info, std::uint32_t id, std::uint32_t asking) const;

    // Those following the tournament get its lobby information again when players finished, so
    // that its counts go down in their lobby and at its table; under the lock.
    void tellFollowers(const PlayedTournament& tournament, std::vector<std::pair<std::string, Outgoing>>& out);

    // The Spin&Go's drawn prize, which its lobby information carries.
    static void patchSpinPrize(Poker::CTournamentInfoEx& info);

    // A logged-in player's entry into the Spin&Go, paid from the play-money balance.
    RoomResult enterSpin(std::uint32_t player, const std::string& nick);

    // The played tournaments a client player has entered, with the index of each entry (a player
    // enters a tournament of the room once: entry 0).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entriesOf(std::uint32_t playerId) const;

    // The player logged in at the request's connection, 0 when none.
    std::uint32_t playerOf(const RoomMessage& request) const;

    // A played tournament's lobby record as it stands: its state and its entries, and whether
    // `asking` (0: nobody) is registered in it.
    void patchSitAndGo(Poker::CTournamentInfo& info, std::uint32_t asking = 0) const;

    // Whether `asking` (0: nobody) holds one of `entrants`, and the record's state letter for a
    // tournament registering, playing or finished.
    template <class State>
    static void patchEntryAndState(Poker::CTournamentInfo& info, const std::vector<SitAndGoEntrant>& entrants,
                                   State state, std::uint32_t asking)
    {
        info.m_playerRegistered =
            asking != 0 && std::any_of(entrants.begin(), entrants.end(), [asking](const SitAndGoEntrant& each) {
                return !each.scripted && each.playerId == asking;
            }) ? 1 : 0;
        switch (state)
        {
        case State::Registering:
            info.m_state = 'G';
            break;
        case State::Playing:
            info.m_state = 'R';
            break;
        case State::Finished:
            info.m_state = 'D';
            break;
        }
    }

    // The played tournaments after a step of their tables.
    void playTournaments(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out);

    // The multi-table tournament's lobby record as it stands: the players still in and the
    // entries, its state, and whether `asking` (0: nobody) is registered; under the lock.
    void patchMultiTable(Poker::CTournamentInfo& info, std::uint32_t asking) const;

    // The multi-table tournament's tables as they play now: a broken table is gone from the list,
    // the others carry their players and stacks; under the lock.
    void patchMultiTables(Poker::CMessage& message) const;

    // Its lobby information for `asking`; under the lock.
    std::unique_ptr<Poker::CMessage> multiLobbyInfo(std::uint32_t requestId, std::uint32_t asking) const;

    // The game connection of a logged-in client player (-1: none); under the lock.
    int gameConnectionOf(std::uint32_t playerId) const;

    // The requests that name the multi-table tournament: entries, its lobby information, its
    // tables, following it, its prizes and an entry's status. Installed before the other
    // tournaments' answers, which take the rest.
    void installMultiTable();

    // A client sits down at a table of the multi-table tournament: at its start and at each move,
    // the table's description as the lobby lists it, so that its window opens there (and, at a
    // move, the window of the table it left closes).
    void seatClient(std::uint32_t playerId, std::uint32_t tableId, std::vector<std::pair<std::string, Outgoing>>& out);

    // A played tournament's entrants once it is under way, scripted and clients, after the
    // script's players: at its table with their chips while in, with their place once out (the
    // tournament lobby's Take seat goes to the table of an entry still in); under the lock.
    void listSitAndGoPlayers(Poker::CMessage& players, const PlayedTournament& tournament, std::uint32_t asking) const;

    // The multi-table tournament's players once it is under way: every entrant, scripted or not,
    // with its chips and table while in, its place and prize once out (the tournament lobby lists
    // a table's seats only for entrants still in). The page asked for; under the lock.
    void listMultiTablePlayers(Poker::CMessage& players, const RoomMessage& request, int offset, int amount) const;
    void listMultiTablePlayers(Poker::CMessage& players, std::uint32_t asking, int offset, int amount) const;

    // A step of the multi-table tournament: its start (the clients told and seated), its tables'
    // traffic, the clients moved to their new tables, the places of the players out (a client's
    // told with its prize, paid into its balance), the final table, the level, and its lobby
    // information again to those who follow it when its counts or tables changed; under the lock.
    void playMultiTable(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out);

    // The clients in the multi-table tournament, the watchers of its tables and those following it
    // hear of each level as it begins (and a newcomer of the level going on), with the seconds it
    // has left; under the lock.
    void tellMultiLevel(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out);

    // A tournament after a step of its table: it starts when its places are filled (or at its
    // time), seating its clients at their game connections; a client who finishes is told its
    // place and prize, paid into its play-money balance.
    void playSitAndGo(PlayedTournament& tournament, Clock::time_point now,
                      std::vector<std::pair<std::string, Outgoing>>& out);

    // A tournament's clients hear of each level as it begins on its table's clock: its blinds,
    // the next level's and the seconds it lasts (a level that begins with a break counting from
    // the break's end), the seconds of play to the next break and those left of the break.
    void tellSitAndGoLevel(PlayedTournament& tournament, const CCashTable& table, Clock::time_point now,
                           const std::function<int(std::uint32_t)>& connectionOf,
                           std::vector<std::pair<std::string, Outgoing>>& out);

    // The player's balance as it stands now, to the player's lobby connections.
    void tellBalance(std::uint32_t playerId, std::vector<std::pair<std::string, Outgoing>>& out);

    // A client entrant's status in a running tournament: what it may buy, and its one table,
    // which is the final table.
    static EntryStatus statusOf(const PlayedTournament& tournament, std::uint32_t player);

    // A rebuy or the add-on, asked on the game server for the player's own entry: answered by
    // RebuyNotification, the price taken from the play-money balance.
    void installRebuys();

    // The prize table of a tournament, first place first, as its table pays it; empty for no
    // tournament.
    std::vector<std::int64_t> prizesOf(std::uint32_t tournamentId) const;

    // The tournament's prize table (asked by the lobby and by the game server), and a player's
    // status in it (asked by the game server for the player's own entry).
    void installTournamentAnswers();

    // Whether the table deals no more: one the multi-table tournament broke, or the table of a
    // one-table tournament that is over; under the lock.
    bool closedTable(std::uint32_t id) const;

    // The table record as the options give it: the protected table's password flag.
    void patchAccess(Poker::CTableInfo& info) const;

    // The play-now row of the play-now table (--play-now-table): its record under an id of its
    // own, in balanced mode 'P' and named for it, listed beside the table; nothing without one.
    std::optional<Poker::CTableInfo> playNowRow() const;

    // ClientPlayNowRequest naming the play-now row ("TemplateTableId=<row>"): the room holds a
    // free seat of the table for the player (a reservation) and answers with it and the table's
    // record; the client opens the table at that seat, whose buy-in seats the player.
    void installPlayNowTable();

    // The protected table's requests that need its password (watching, a seat, its wait list)
    // without it: the refusal, or nothing when the request may go on.
    std::optional<RoomResult> passwordRefusal(const std::string& type, std::uint32_t tableId,
                                              const RoomMessage& request) const;

    // A rule of the game server answered under the tables' lock; a request that names no table
    // of the room gets a failing Result, and so does one to watch a table that deals no more.
    void onTable(const char* type,
                 std::function<std::vector<std::unique_ptr<Poker::CMessage>>(CCashTable&, const RoomMessage&)> answer);

    // A table request at the Chinese-poker table, under the lock: the requests of a cash table's
    // seat, the play being the arrangement of the rows.
    std::vector<std::unique_ptr<Poker::CMessage>> answerChinese(const std::string& type,
                                                                zad::localroom::CChineseTable& table,
                                                                const RoomMessage& request);

    // A line posted to a table's chat, under the lock: it goes to every connection that sits at or
    // watches the table (`followers`), the poster too, with its author, id and time; the poster's
    // copy comes before the Result, the others' by the room's thread. A connection that does not
    // follow the table is refused.
    std::vector<std::unique_ptr<Poker::CMessage>> tableChat(std::uint32_t tableId, const std::vector<int>& followers,
                                                            const RoomMessage& request);

    // The login name of a player id; empty for none.
    std::string loginOf(std::uint32_t id) const;

    // The player of a lobby request: the one it names, else the one logged in on its connection.
    std::uint32_t optionsPlayer(const RoomMessage& request);

    static std::unique_ptr<Poker::CMessage> optionsList(std::uint32_t requestId,
                                                        const std::vector<Poker::CPlayerOptionInfo>& options);

    // The player's details as the login gives them, with the notification preferences chosen.
    std::unique_ptr<Poker::CMessage> detailsOf(const std::string& name);

    // The same under the lock. The play-money balance is the login's with what the player paid
    // and won since.
    // The login name of a known player; empty for one never logged in. The caller holds mutex.
    std::string loginNameLocked(std::uint32_t player) const;

    std::unique_ptr<Poker::CMessage> detailsLocked(const std::string& name);

    // The player's options: stored, read back one by one or all at once; the notification
    // preferences are taken.
    void installPlayerOptions();

    void installLogin();

    // The Spin&Go panel's registration: the room has one Spin&Go, so a request for its level
    // enters the player there (one game whatever the number asked); the reply lists it.
    void installSpinRegistration();

    // The player's grant tickets: the list, a ticket's tournament, and redeeming a convertible
    // ticket into play money. Asked before a login, or for a ticket the player does not hold,
    // they are refused with one line in the room's log.
    // The web cashier's page with the asking player's tickets (the page address names the player),
    // and the deposit, withdrawal and verification pages beside it, which take the client's news
    // as the room's other pages do.
    void installCashierPages();

    void installGrantTickets();

    void installTournamentLists();

    // A lobby Chat (table 0) of the lines, as history or as new lines.
    std::unique_ptr<Poker::CMessage> lobbyChatLocked(const std::deque<Poker::CChatMessageInfo>& lines, bool history);

    // A line posted to the lobby chat (a Chat of table 0) goes to every player logged in at the
    // lobby, the poster too, with its author and time, and into the history later logins are
    // given; the poster's copy comes before the Result.
    void installLobbyChat();

    // The lobby's status line: the room's figures as they are now. The tables all play; the
    // players online are the scripted ones and the logged-in clients, those playing the seated.
    void installLobbyState();

    // CreateTable at the lobby: a logged-in player's private table, checked field by field
    // (tableCreationRefusal), made a cash table of the room and listed; answered with the new
    // table's id as the Result's text, or a Result 1 with the refusal. The password is checked
    // and not kept: the room opens its tables to everyone.
    void installTableCreation();

    RoomResult createTable(const RoomMessage& request);

    // A player's playing figures, which the table's player menu shows: one row per game the
    // player was dealt in at the room's cash tables, from the hands they played (the shares in
    // tenths of a percent); none for a player never dealt in.
    void installPlayerStatistics();

    // The lobby's table history: the record of the table asked for, none for another table.
    void installTableHistory();

    void installTables();

    // The room's thread: plays the tables and notices connections that went.
    void run();
};

}  // namespace zad::localroom
