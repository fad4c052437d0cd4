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
std::vector<CashTableConfig> cashTables()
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
zad::localroom::ChineseTableConfig chineseTable()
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

std::vector<ScriptTournament> tournaments()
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

std::unique_ptr<Poker::CMessage> makeResult(std::uint32_t requestId, const RoomResult& result)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(result.code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(result.extendedCode));
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(resultText(result.code, result.text).c_str());
    return message;
}

// A tournament's start as its entrants hear it, with the game server that plays it.
std::unique_ptr<Poker::CMessage> tournamentStarted(const Poker::CTournamentInfoEx& info, unsigned short gamePort)
{
    auto message = GameRoom::create("TournamentStarted");
    message->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").setValue(info);
    message->valueHolder<zad::base::CStringUtf8>("address").setValue("127.0.0.1");
    message->uintHolder("port").setValue(gamePort);
    return message;
}

// A client's end of a tournament: its place and prize, told at the table it played last.
std::unique_ptr<Poker::CMessage> endOfTournament(std::uint32_t tournamentId, std::uint32_t tableId,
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
std::deque<Poker::CChatMessageInfo> openingLobbyChat()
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
std::int32_t secondsOfHands(const CashTableConfig& config, std::size_t hands)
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
std::string withWidgetsReceiver(const std::string& html)
{
    const std::string::size_type end = html.rfind("</body>");
    if (html.find("pokerWidgets") != std::string::npos || end == std::string::npos)
        return html;
    return html.substr(0, end) +
           "<script>var pokerWidgets = { sent: [], send: function (name, data) {"
           " if (this.sent.length < 64) this.sent.push([name, data]); } };</script>" +
           html.substr(end);
}

const std::vector<RoomPage>& roomPages()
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

void setLobbyJackpots(Poker::CMessage& message)
{
    GameRoom::setField(message, "badBeatJackpot", kBadBeatJackpotCents);
}

}  // namespace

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

    std::uint32_t playerFor(const std::string& name)
    {
        auto found = playerIds.find(name);
        if (found == playerIds.end())
            found = playerIds.emplace(name, ++nextPlayerId).first;
        return found->second;
    }

    // The player of that name (a login name, or a scripted player's nickname in any case) with the
    // tables it sits at now; nobody when the room has no such player.
    zad::localroom::FoundPlayer findPlayer(const std::string& nick) const
    {
        zad::localroom::FoundPlayer found;
        const auto login = playerIds.find(nick);
        if (login != playerIds.end())
            found.playerId = login->second;
        const auto sameName = [&nick](const std::string& other)
        {
            return other.size() == nick.size() &&
                   std::equal(other.begin(), other.end(), nick.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                   });
        };
        std::vector<const CCashTable*> all;
        for (const auto& [id, table] : tables) all.push_back(table.get());
        for (const PlayedTournament& each : played)
            if (const CCashTable* table = each.play->table())
                all.push_back(table);
        for (const CCashTable* table : all)
        {
            if (found.playerId == 0)
                for (const auto& [id, scripted] : table->scriptedPlayers())
                    if (sameName(scripted))
                        found.playerId = id;
            if (found.playerId == 0 || table->chipsOf(found.playerId) < 0)
                continue;
            const auto info = tableInfos.find(table->config().id);
            if (info == tableInfos.end())
                continue;
            found.tables.push_back(info->second);
            found.tables.back().m_plrs = table->playerCount();
        }
        for (const auto& [id, table] : chineseTables)
        {
            if (found.playerId == 0)
                for (const auto& [player, scripted] : table->scriptedPlayers())
                    if (sameName(scripted))
                        found.playerId = player;
            const auto info = tableInfos.find(id);
            if (found.playerId == 0 || table->chipsOf(found.playerId) < 0 || info == tableInfos.end())
                continue;
            found.tables.push_back(info->second);
            found.tables.back().m_plrs = table->playerCount();
        }
        // The rummy tables' players, scripted ones and clients.
        const std::vector<CRummyRoom::SeatedPlayer> rummySeats =
            rummy ? rummy->seatedPlayers() : std::vector<CRummyRoom::SeatedPlayer>();
        if (found.playerId == 0)
            for (const CRummyRoom::SeatedPlayer& seat : rummySeats)
                if (found.playerId == 0 && sameName(seat.nick))
                    found.playerId = seat.player;
        for (const CRummyRoom::SeatedPlayer& seat : rummySeats)
        {
            const auto info = tableInfos.find(seat.table);
            if (found.playerId == 0 || seat.player != found.playerId || info == tableInfos.end())
                continue;
            found.tables.push_back(info->second);
            found.tables.back().m_plrs = static_cast<std::uint32_t>(std::count_if(
                rummySeats.begin(), rummySeats.end(),
                [&seat](const CRummyRoom::SeatedPlayer& other) { return other.table == seat.table; }));
        }
        return found;
    }

    CCashTable* table(const RoomMessage& request)
    {
        const std::uint32_t id = request.message->uintHolder("tableId").value();
        const auto found = tables.find(id);
        if (found != tables.end())
            return found->second.get();
        for (PlayedTournament& each : played)
            if (each.tableId == id)
                return each.play->table();
        if (multi)
            return multi->table(id);
        return nullptr;
    }

    PlayedTournament* playedTournament(std::uint32_t id)
    {
        for (PlayedTournament& each : played)
            if (each.id == id)
                return &each;
        return nullptr;
    }
    const PlayedTournament* playedTournament(std::uint32_t id) const
    {
        return const_cast<Impl*>(this)->playedTournament(id);
    }

    // A played tournament's rebuys and add-on as its lobby information tells them, with those
    // bought so far: the table offers a rebuy only to a stack at or below the threshold given here.
    void patchRebuys(Poker::CTournamentInfoEx& info) const
    {
        const PlayedTournament* tournament = playedTournament(info.m_id);
        if (tournament == nullptr || tournament->play->config().rebuyLevels == 0)
            return;
        const SitAndGoConfig& config = tournament->play->config();
        info.m_numRebuyAllowed = config.rebuysAllowed;
        info.m_rebuyHiChipsAmountThreshold = config.chips;
        info.m_rebuyChipsAmount = config.chips;
        info.m_rebuyChipsCost = config.rebuyPrice;
        info.m_addonChipsAmount = config.addonChips;
        info.m_addonChipsCost = config.addonPrice;
        info.m_numberOfRebuyMade = tournament->play->rebuysMade();
        info.m_numberOfAddonMade = tournament->play->addonsMade();
    }

    // The lobby information of a tournament as it stands, for the asking connection's player;
    // null for a tournament the room does not have.
    std::unique_ptr<Poker::CMessage> lobbyTournamentInfo(const RoomMessage& request, std::uint32_t id)
    {
        auto info = script->lobbyTournamentInfo(request.id, id);
        if (!info)
            return nullptr;
        std::lock_guard<std::mutex> lock(mutex);
        patchLobbyTournamentInfo(*info, id, playerOf(request));
        return info;
    }

    // The lobby information as the room plays the tournament now, for `asking` (0: nobody); under
    // the lock.
    void patchLobbyTournamentInfo(Poker::CMessage& info, std::uint32_t id, std::uint32_t asking) const
    {
        auto& holder = info.holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info");
        Poker::CTournamentInfoEx record = holder.value();
        patchSitAndGo(record, asking);
        patchRebuys(record);
        patchSpinPrize(record);
        // A finished tournament's lobby says when it ended.
        if (const PlayedTournament* played = playedTournament(id); played != nullptr && !played->endUtc.empty())
            record.m_le = zad::base::CStringUtf8(played->endUtc.c_str());
        holder.setValue(record);
        // The tournament's table with the players it seats now and their stacks.
        using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& tables = info.holderAs<TableList>("tables");
        const PlayedTournament* played = playedTournament(id);
        const CCashTable* table = played != nullptr ? played->play->table() : nullptr;
        // Its entrants come with it: while it registers the clients who entered (the client takes
        // the list for who is registered, and drops a tournament whose list leaves its player
        // out), under way every entrant at the table it plays.
        if (played != nullptr)
            listSitAndGoPlayers(info, *played, asking);
        for (std::size_t i = 0; i < tables.count(); ++i)
            if (table != nullptr && tables.at(i).m_id == played->tableId)
            {
                tables.at(i).m_plrs = table->playerCount();
                tables.at(i).m_cash = table->stackSpread();
            }
    }

    // Those following the tournament get its lobby information again when players finished, so
    // that its counts go down in their lobby and at its table; under the lock.
    void tellFollowers(const PlayedTournament& tournament, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        for (const int connection : tournament.subscribers)
        {
            auto info = script->lobbyTournamentInfo(0, tournament.id);
            if (!info)
                return;
            const auto session = sessions.find({kGame, static_cast<std::size_t>(connection)});
            patchLobbyTournamentInfo(*info, tournament.id, session != sessions.end() ? session->second : 0);
            out.emplace_back(kGame, Outgoing{connection, std::move(info)});
        }
    }

    // The Spin&Go's drawn prize, which its lobby information carries.
    static void patchSpinPrize(Poker::CTournamentInfoEx& info)
    {
        if (info.m_id == kSpinId)
            info.m_spinTotalPrizeAmount = kSpinDrawnPrize;
    }

    // A logged-in player's entry into the Spin&Go, paid from the play-money balance.
    RoomResult enterSpin(std::uint32_t player, const std::string& nick)
    {
        PlayedTournament* spin = playedTournament(kSpinId);
        if (spin == nullptr)
            return {1, -1, "no Spin&Go"};
        const RoomResult answer = spin->play->enter(player, nick, roomNow);
        if (answer.code == 0)
            balances[player] -= spin->buyIn;
        return answer;
    }

    // The played tournaments a client player has entered, with the index of each entry (a player
    // enters a tournament of the room once: entry 0).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entriesOf(std::uint32_t playerId) const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const PlayedTournament& each : played)
            for (const SitAndGoEntrant& entrant : each.play->entrants())
                if (!entrant.scripted && entrant.playerId == playerId)
                    out.emplace_back(each.id, 0);
        if (multi)
            for (const SitAndGoEntrant& entrant : multi->entrants())
                if (!entrant.scripted && entrant.playerId == playerId)
                    out.emplace_back(kMultiTableId, 0);
        return out;
    }

    // The player logged in at the request's connection, 0 when none.
    std::uint32_t playerOf(const RoomMessage& request) const
    {
        const auto found = sessions.find({request.server, request.connection});
        return found != sessions.end() ? found->second : 0;
    }

    // A played tournament's lobby record as it stands: its state and its entries, and whether
    // `asking` (0: nobody) is registered in it.
    void patchSitAndGo(Poker::CTournamentInfo& info, std::uint32_t asking = 0) const
    {
        if (info.m_id == kMultiTableId && multi)
        {
            patchMultiTable(info, asking);
            return;
        }
        const PlayedTournament* tournament = playedTournament(info.m_id);
        if (tournament == nullptr)
            return;
        const CSitAndGo& sitAndGo = *tournament->play;
        const auto entries = static_cast<std::uint32_t>(sitAndGo.entrants().size());
        // Once it plays, the first count is the players still in: those who finished are no
        // longer seated (the lobby's "Seated" and the table's "Players" follow it down).
        const CCashTable* table = sitAndGo.table();
        const auto finished = table != nullptr ? static_cast<std::uint32_t>(table->finishers().size()) : 0u;
        info.m_plrs = {entries - std::min(entries, finished), entries, 0};
        if (!tournament->startUtc.empty())
            info.m_start = zad::base::CStringUtf8(tournament->startUtc.c_str());
        // A tournament that sells rebuys and an add-on says so in its flags ("Rb", "Ad"), which the
        // lists and details read ("Rebuys and add-ons: None" for the cup that sells both).
        const SitAndGoConfig& config = sitAndGo.config();
        if (config.rebuyLevels != 0)
            info.m_flags |= kRebuyFlag | (config.addonChips > 0 ? kAddonFlag : 0u);
        patchEntryAndState(info, sitAndGo.entrants(), sitAndGo.state(), asking);
    }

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
    void playTournaments(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        for (PlayedTournament& each : played) playSitAndGo(each, now, out);
    }

    // The multi-table tournament's lobby record as it stands: the players still in and the
    // entries, its state, and whether `asking` (0: nobody) is registered; under the lock.
    void patchMultiTable(Poker::CTournamentInfo& info, std::uint32_t asking) const
    {
        const auto& entrants = multi->entrants();
        info.m_plrs = {multi->playersLeft(), static_cast<std::uint32_t>(entrants.size()), 0};
        patchEntryAndState(info, entrants, multi->state(), asking);
    }

    // The multi-table tournament's tables as they play now: a broken table is gone from the list,
    // the others carry their players and stacks; under the lock.
    void patchMultiTables(Poker::CMessage& message) const
    {
        using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& holder = message.holderAs<TableList>("tables");
        std::vector<Poker::CTableInfo> rows;
        for (Poker::CTableInfo row : holder.values())
        {
            if (multi->state() != CMultiTableTournament::State::Registering)
            {
                const auto live = multi->liveTables();
                const auto table = std::find_if(live.begin(), live.end(),
                                                [&](const CCashTable* each) { return each->config().id == row.m_id; });
                if (table == live.end())
                    continue;
                row.m_plrs = (*table)->playerCount();
                row.m_cash = (*table)->stackSpread();
            }
            rows.push_back(row);
        }
        holder.setValues(rows);
    }

    // Its lobby information for `asking`; under the lock.
    std::unique_ptr<Poker::CMessage> multiLobbyInfo(std::uint32_t requestId, std::uint32_t asking) const
    {
        auto info = script->lobbyTournamentInfo(requestId, kMultiTableId);
        if (!info)
            return nullptr;
        auto& holder = info->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info");
        Poker::CTournamentInfoEx record = holder.value();
        patchMultiTable(record, asking);
        holder.setValue(record);
        patchMultiTables(*info);
        // Under way, its players come with it: the tournament lobby lists a table's seats from them.
        if (multi->state() != CMultiTableTournament::State::Registering)
            listMultiTablePlayers(*info, asking, 0, -1);
        return info;
    }

    // The game connection of a logged-in client player (-1: none); under the lock.
    int gameConnectionOf(std::uint32_t playerId) const
    {
        for (const auto& [connection, player] : gamePlayers)
            if (player.first == playerId)
                return static_cast<int>(connection);
        return -1;
    }

    // The requests that name the multi-table tournament: entries, its lobby information, its
    // tables, following it, its prizes and an entry's status. Installed before the other
    // tournaments' answers, which take the rest.
    void installMultiTable()
    {
        const RoomPredicate named = [](const RoomMessage& request) {
            return request.message->descriptor().hasField("tournamentId") &&
                   request.message->uintHolder("tournamentId").value() == kMultiTableId;
        };
        using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
        for (const char* type : {"RegisterInTournament", "UnregisterInTournament"})
            room->addRule(RoomRule::on(type, named).withReplies(
                [this, type](const RoomMessage& request)
                {
                    const bool registering = std::string(type) == "RegisterInTournament";
                    RoomResult answer{0, -1, ""};
                    std::unique_ptr<Poker::CMessage> details;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        const std::uint32_t player = playerOf(request);
                        const std::string nick = loginNameLocked(player);
                        if (player == 0)
                            answer = {1, -1, "log in first"};
                        else if (registering && request.message->uintHolder("grantTicketId").value() != 0)
                            answer = {1, -1, "no ticket is taken for this tournament"};
                        else
                            answer = registering ? multi->enter(player, nick) : multi->withdraw(player);
                        if (answer.code == 0)
                        {
                            balances[player] += registering ? -kMultiTableBuyIn : kMultiTableBuyIn;
                            if (request.server == kLobby && !nick.empty())
                                details = detailsLocked(nick);
                        }
                    }
                    roomLog(std::string(type) + " " + std::to_string(kMultiTableId) +
                            (answer.code == 0 ? std::string() : " (refused: " + answer.text + ")"));
                    Out out;
                    out.push_back(makeResult(request.id, answer));
                    if (details)
                        out.push_back(std::move(details));
                    return out;
                }));
        room->addRule(RoomRule::on("GetLobbyTournamentInfo", named).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                std::lock_guard<std::mutex> lock(mutex);
                out.push_back(multiLobbyInfo(request.id, playerOf(request)));
                return out;
            }));
        room->addRule(RoomRule::on("GetTournamentTables", named).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                auto tables = script->tournamentTables(request.id, kMultiTableId);
                std::lock_guard<std::mutex> lock(mutex);
                patchMultiTables(*tables);
                out.push_back(std::move(tables));
                return out;
            }));
        room->addRule(RoomRule::on("SubscribeTournament", named).at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                std::lock_guard<std::mutex> lock(mutex);
                multiSubscribers.insert(static_cast<int>(request.connection));
                out.push_back(makeResult(request.id, {0, -1, ""}));
                out.push_back(multiLobbyInfo(0, playerOf(request)));
                return out;
            }));
        room->addRule(RoomRule::on("UnsubscribeTournament", named).at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                std::lock_guard<std::mutex> lock(mutex);
                multiSubscribers.erase(static_cast<int>(request.connection));
                multiToldOfLevel.erase(static_cast<int>(request.connection));
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
        room->addRule(RoomRule::on("TournamentPrizeDistributionRequest", named).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                out.push_back(prizeDistributionResponse(request.id, multi->config().prizes));
                return out;
            }));
        room->addRule(RoomRule::on("PlayerInTournamentStatusRequest", named).withReplies(
            [this](const RoomMessage& request)
            {
                Out out;
                const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
                RoomResult refusal{0, -1, ""};
                EntryStatus status;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (playerOf(request) == 0)
                        refusal = {1, -1, "log in first"};
                    else if (entry != 0)
                        refusal = {1, -1, "no entry " + std::to_string(entry)};
                    status.finalTableId = multi->finalTableId();
                }
                if (refusal.code != 0)
                {
                    roomLog("PlayerInTournamentStatusRequest " + std::to_string(kMultiTableId) + " (refused: " +
                            refusal.text + ")");
                    out.push_back(makeResult(request.id, refusal));
                    return out;
                }
                out.push_back(playerStatusNotification(request.id, kMultiTableId, entry, status));
                return out;
            }));
    }

    // A client sits down at a table of the multi-table tournament: at its start and at each move,
    // the table's description as the lobby lists it, so that its window opens there (and, at a
    // move, the window of the table it left closes).
    void seatClient(std::uint32_t playerId, std::uint32_t tableId, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        const int connection = gameConnectionOf(playerId);
        const auto info = tableInfos.find(tableId);
        if (connection < 0 || info == tableInfos.end())
            return;
        auto seated = GameRoom::create("TournamentSeatedDown");
        seated->uintHolder("tournamentId").setValue(kMultiTableId);
        seated->uintHolder("playerEntryIdx").setValue(0);
        seated->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(info->second);
        out.emplace_back(kGame, Outgoing{connection, std::move(seated)});
    }

    // A played tournament's entrants once it is under way, scripted and clients, after the
    // script's players: at its table with their chips while in, with their place once out (the
    // tournament lobby's Take seat goes to the table of an entry still in); under the lock.
    void listSitAndGoPlayers(Poker::CMessage& players, const PlayedTournament& tournament, std::uint32_t asking) const
    {
        using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
        const bool withOwn = players.descriptor().hasField("ownPlayers");
        const CCashTable* table = tournament.play->table();
        std::size_t added = 0;
        // Every entrant, scripted or not: the tournament's players count them all.
        for (const SitAndGoEntrant& entrant : tournament.play->entrants())
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = entrant.playerId;
            row.m_tournamentId = tournament.id;
            row.m_nick = entrant.nick.c_str();
            row.m_displayName = entrant.nick.c_str();
            row.m_plEntryIdx = 0;
            row.m_entryCnt = 1;
            row.m_participated = true;
            if (table != nullptr)
            {
                row.m_tableId = tournament.tableId;
                row.m_cash = table->entryChipsOf(entrant.playerId);
                for (const TournamentFinisher& out : table->finishers())
                {
                    if (out.playerId != entrant.playerId)
                        continue;
                    row.m_place = out.place;
                    row.m_placeTo = out.place;
                    row.m_mainPrizeAmount = out.prize;
                    row.m_tableIdAtLeavingTournament = tournament.tableId;
                    // The winner is placed but never out.
                    if (out.place == 1)
                        continue;
                    row.m_tableId = 0;
                    row.m_outLevel = static_cast<std::int32_t>(table->level());
                    row.m_cash = 0;
                }
            }
            players.holderAs<Rows>("players").append(row);
            if (withOwn && entrant.playerId == asking)
                players.holderAs<Rows>("ownPlayers").append(row);
            ++added;
        }
        if (added != 0 && players.descriptor().hasField("totalAmount"))
            zad::test::GameRoom::setField(players, "totalAmount",
                                          std::to_string(players.holderAs<Rows>("players").count()));
    }

    // The multi-table tournament's players once it is under way: every entrant, scripted or not,
    // with its chips and table while in, its place and prize once out (the tournament lobby lists
    // a table's seats only for entrants still in). The page asked for; under the lock.
    void listMultiTablePlayers(Poker::CMessage& players, const RoomMessage& request, int offset, int amount) const
    {
        listMultiTablePlayers(players, playerOf(request), offset, amount);
        zad::test::GameRoom::setField(players, "totalAmount", std::to_string(multi->entrants().size()));
    }
    void listMultiTablePlayers(Poker::CMessage& players, std::uint32_t asking, int offset, int amount) const
    {
        using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& rows = players.holderAs<Rows>("players");
        rows.clear();
        const bool withOwn = players.descriptor().hasField("ownPlayers");
        if (withOwn)
            players.holderAs<Rows>("ownPlayers").clear();
        const std::size_t total = multi->entrants().size();
        const std::size_t from = offset <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(offset), total);
        const std::size_t to =
            amount < 0 ? total : from + std::min<std::size_t>(static_cast<std::size_t>(amount), total - from);
        for (std::size_t i = 0; i < total; ++i)
        {
            const SitAndGoEntrant& entrant = multi->entrants()[i];
            Poker::CPlayerInTournamentInfo row;
            row.m_id = entrant.playerId;
            row.m_tournamentId = kMultiTableId;
            row.m_nick = entrant.nick.c_str();
            row.m_displayName = entrant.nick.c_str();
            row.m_entryCnt = 1;
            row.m_participated = true;
            const std::uint32_t tableId = multi->tableOf(entrant.playerId);
            if (const CCashTable* table = tableId != 0 ? multi->table(tableId) : nullptr)
            {
                row.m_tableId = tableId;
                row.m_cash = table->entryChipsOf(entrant.playerId);
            }
            for (const MultiTableFinisher& out : multi->finishers())
            {
                if (out.player.playerId != entrant.playerId)
                    continue;
                row.m_place = out.player.place;
                row.m_placeTo = out.player.place;
                row.m_mainPrizeAmount = out.player.prize;
                row.m_tableIdAtLeavingTournament = out.tableId;
                // The winner is placed but never out.
                if (out.player.place == 1)
                    continue;
                row.m_outLevel = static_cast<std::int32_t>(std::max<std::int64_t>(multiLevelTold, 0));
                row.m_cash = 0;
            }
            if (i >= from && i < to)
                rows.append(row);
            if (withOwn && entrant.playerId == asking && !entrant.scripted)
                players.holderAs<Rows>("ownPlayers").append(row);
        }
        if (players.descriptor().hasField("offset"))
            zad::test::GameRoom::setField(players, "offset", std::to_string(from));
    }

    // A step of the multi-table tournament: its start (the clients told and seated), its tables'
    // traffic, the clients moved to their new tables, the places of the players out (a client's
    // told with its prize, paid into its balance), the final table, the level, and its lobby
    // information again to those who follow it when its counts or tables changed; under the lock.
    void playMultiTable(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        if (!multi)
            return;
        MultiTableStep step = multi->advance(now, [this](std::uint32_t playerId) { return gameConnectionOf(playerId); });
        if (step.started)
        {
            auto started = script->lobbyTournamentInfo(0, kMultiTableId);
            Poker::CTournamentInfoEx info = started->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
            for (const SitAndGoEntrant& entrant : multi->entrants())
            {
                if (entrant.scripted)
                    continue;
                patchMultiTable(info, entrant.playerId);
                for (const auto& [session, player] : sessions)
                {
                    if (player != entrant.playerId)
                        continue;
                    out.emplace_back(session.first, Outgoing{static_cast<int>(session.second),
                                                             tournamentStarted(info, gameServerPort)});
                }
                seatClient(entrant.playerId, multi->tableOf(entrant.playerId), out);
            }
        }
        for (Outgoing& message : step.out) out.emplace_back(kGame, std::move(message));
        for (const TableMove& move : step.moves)
            if (move.human)
                seatClient(move.playerId, move.toTable, out);
        for (const std::uint32_t broken : step.broken)
        {
            // Those who only watch a broken table are told it closed (its players went with
            // their moves); it no longer sends them anything.
            CCashTable* table = multi->table(broken);
            if (table == nullptr)
                continue;
            std::set<int> moved;
            for (const TableMove& move : step.moves)
                if (move.human && move.fromTable == broken)
                    moved.insert(gameConnectionOf(move.playerId));
            const std::vector<int> watchers = table->watchers();
            for (const int watcher : watchers)
            {
                if (moved.count(watcher) != 0)
                    continue;
                table->unwatch(watcher);
                auto closed = GameRoom::create("TableClosed");
                closed->uintHolder("tableId").setValue(broken);
                out.emplace_back(kGame, Outgoing{watcher, std::move(closed)});
            }
        }
        for (const MultiTableFinisher& finished : step.finished)
        {
            const TournamentFinisher& finisher = finished.player;
            const bool client = std::any_of(multi->entrants().begin(), multi->entrants().end(),
                                            [&](const SitAndGoEntrant& each)
                                            { return !each.scripted && each.playerId == finisher.playerId; });
            if (!client)
                continue;
            balances[finisher.playerId] += finisher.prize;
            if (finisher.prize > 0)
                tellBalance(finisher.playerId, out);
            if (finisher.connection < 0)
                continue;
            out.emplace_back(kGame,
                             Outgoing{finisher.connection, endOfTournament(kMultiTableId, finished.tableId, finisher)});
        }
        if (step.finalTable)
        {
            // The clients still in learn that their table is the final one.
            EntryStatus status;
            status.finalTableId = multi->finalTableId();
            for (const SitAndGoEntrant& entrant : multi->entrants())
            {
                const int connection = entrant.scripted || multi->tableOf(entrant.playerId) == 0
                                           ? -1
                                           : gameConnectionOf(entrant.playerId);
                if (connection >= 0)
                    out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, kMultiTableId, 0, status)});
            }
        }
        if (step.started || !step.moves.empty() || !step.finished.empty() || !step.broken.empty())
            for (const int connection : multiSubscribers)
                out.emplace_back(kGame, Outgoing{connection, multiLobbyInfo(0, sessions.count({kGame, connection}) != 0
                                                                                    ? sessions.at({kGame, connection})
                                                                                    : 0)});
        tellMultiLevel(now, out);
    }

    // The clients in the multi-table tournament, the watchers of its tables and those following it
    // hear of each level as it begins (and a newcomer of the level going on), with the seconds it
    // has left; under the lock.
    void tellMultiLevel(Clock::time_point now, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        if (multi->state() != CMultiTableTournament::State::Playing)
            return;
        const std::size_t level = multi->level(now);
        if (static_cast<std::int64_t>(level) != multiLevelTold)
        {
            multiLevelTold = static_cast<std::int64_t>(level);
            multiToldOfLevel.clear();
        }
        std::vector<int> listeners(multiSubscribers.begin(), multiSubscribers.end());
        for (const CCashTable* table : multi->liveTables())
            listeners.insert(listeners.end(), table->watchers().begin(), table->watchers().end());
        for (const SitAndGoEntrant& entrant : multi->entrants())
            if (!entrant.scripted && multi->tableOf(entrant.playerId) != 0)
                listeners.push_back(gameConnectionOf(entrant.playerId));
        const auto& levels = multi->config().levels;
        const std::size_t next = std::min(level + 1, levels.size() - 1);
        for (const int listener : listeners)
            if (listener >= 0 && multiToldOfLevel.insert(listener).second)
                out.emplace_back(kGame, Outgoing{listener, tournamentState(kMultiTableId, static_cast<std::int32_t>(level),
                                                                           levels[level].smallBlind, levels[next].smallBlind,
                                                                           multi->levelSecondsLeft(now))});
    }

    // A tournament after a step of its table: it starts when its places are filled (or at its
    // time), seating its clients at their game connections; a client who finishes is told its
    // place and prize, paid into its play-money balance.
    void playSitAndGo(PlayedTournament& tournament, Clock::time_point now,
                      std::vector<std::pair<std::string, Outgoing>>& out)
    {
        CSitAndGo* sitAndGo = tournament.play.get();
        const std::uint32_t tournamentId = tournament.id;
        const std::uint32_t tableId = tournament.tableId;
        const auto connectionOf = [this](std::uint32_t playerId) { return gameConnectionOf(playerId); };
        if (sitAndGo->startIfDue(now, connectionOf))
        {
            if (!tournament.startUtc.empty())
                tournament.startUtc = zad::base::utcNowAsString().c_str();
            Poker::CTableInfo table = tableInfos[tableId];
            auto started = script->lobbyTournamentInfo(0, tournamentId);
            Poker::CTournamentInfoEx info =
                started->holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
            patchRebuys(info);
            patchSpinPrize(info);
            for (const SitAndGoEntrant& entrant : sitAndGo->entrants())
            {
                if (entrant.scripted)
                    continue;
                // Each entrant hears the start as its own: registered (its lists of its own
                // tournaments keep the tournament).
                patchSitAndGo(info, entrant.playerId);
                for (const auto& [session, player] : sessions)
                {
                    if (player != entrant.playerId)
                        continue;
                    // A Spin&Go's players learn the prizes it may have drawn before they sit down.
                    if (tournamentId == kSpinId && session.first == kLobby)
                    {
                        auto pools = GameRoom::create("SpinTournamentExtendedInfo");
                        pools->uintHolder("tournamentId").setValue(tournamentId);
                        std::vector<std::string> amounts;
                        for (std::int64_t amount : kSpinPrizePools)
                            amounts.push_back(std::to_string(amount));
                        GameRoom::setList(*pools, "allPossiblePrizePools", amounts);
                        out.emplace_back(session.first, Outgoing{static_cast<int>(session.second), std::move(pools)});
                    }
                    out.emplace_back(session.first, Outgoing{static_cast<int>(session.second),
                                                             tournamentStarted(info, gameServerPort)});
                }
                const int connection = connectionOf(entrant.playerId);
                if (connection < 0)
                    continue;
                auto seated = GameRoom::create("TournamentSeatedDown");
                seated->uintHolder("tournamentId").setValue(tournamentId);
                seated->uintHolder("playerEntryIdx").setValue(0);
                seated->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(table);
                out.emplace_back(kGame, Outgoing{connection, std::move(seated)});
            }
        }
        CCashTable* table = sitAndGo->table();
        if (table == nullptr)
            return;
        for (auto& message : table->advance(now)) out.emplace_back(kGame, std::move(message));
        // An entry out of chips that may rebuy is told so, and told again once it decided.
        for (const SitAndGoEntrant& entrant : sitAndGo->entrants())
        {
            if (entrant.scripted)
                continue;
            const bool awaiting = table->awaitsRebuy(entrant.playerId);
            if (awaiting == (tournament.awaitingRebuy.count(entrant.playerId) != 0))
                continue;
            if (awaiting)
                tournament.awaitingRebuy.insert(entrant.playerId);
            else
                tournament.awaitingRebuy.erase(entrant.playerId);
            const int connection = connectionOf(entrant.playerId);
            if (connection >= 0)
                out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, tournament.id, 0,
                                                                                        statusOf(tournament, entrant.playerId))});
        }
        tellSitAndGoLevel(tournament, *table, now, connectionOf, out);
        const auto& finishers = table->finishers();
        if (tournament.finishersTold < finishers.size())
            tellFollowers(tournament, out);
        for (; tournament.finishersTold < finishers.size(); ++tournament.finishersTold)
        {
            const TournamentFinisher& finisher = finishers[tournament.finishersTold];
            if (finisher.connection < 0)
                continue;
            balances[finisher.playerId] += finisher.prize;
            if (finisher.prize > 0)
                tellBalance(finisher.playerId, out);
            out.emplace_back(kGame, Outgoing{finisher.connection, endOfTournament(tournamentId, tableId, finisher)});
        }
        // The last finishers were told of while the tournament still ran: its followers hear its
        // end too, or their lobbies show it running until their next list.
        const bool wasOver = sitAndGo->state() == CSitAndGo::State::Finished;
        sitAndGo->update();
        if (!wasOver && sitAndGo->state() == CSitAndGo::State::Finished)
        {
            tournament.endUtc = zad::base::utcNowAsString().c_str();
            tellFollowers(tournament, out);
        }
    }

    // A tournament's clients hear of each level as it begins on its table's clock: its blinds,
    // the next level's and the seconds it lasts (a level that begins with a break counting from
    // the break's end), the seconds of play to the next break and those left of the break.
    void tellSitAndGoLevel(PlayedTournament& tournament, const CCashTable& table, Clock::time_point now,
                           const std::function<int(std::uint32_t)>& connectionOf,
                           std::vector<std::pair<std::string, Outgoing>>& out)
    {
        const CashTableConfig& config = table.config();
        const std::size_t level = table.level();
        if (table.over())
            return;
        const bool retell = static_cast<std::int64_t>(level) != tournament.levelTold;
        // Between levels only a connection that began watching the table (or following the
        // tournament) since is told.
        std::vector<int> watchers = table.watchers();
        watchers.insert(watchers.end(), tournament.subscribers.begin(), tournament.subscribers.end());
        if (!retell && std::all_of(watchers.begin(), watchers.end(),
                                     [&](int watcher) { return tournament.toldOfLevel.count(watcher) != 0; }))
            return;
        const std::size_t next = std::min(level + 1, config.levels.size() - 1);
        const std::int32_t seconds = table.levelSecondsLeft(now);
        const std::int32_t resume = table.breakSecondsLeft(now);
        const auto state = [&]
        {
            return tournamentState(tournament.id, static_cast<std::int32_t>(level), config.levels[level].smallBlind,
                                   config.levels[next].smallBlind, seconds, table.secondsToBreak(now), resume);
        };
        std::set<int>& told = tournament.toldOfLevel;
        if (retell)
        {
            tournament.levelTold = static_cast<std::int64_t>(level);
            told.clear();
        }
        for (const SitAndGoEntrant& entrant : tournament.play->entrants())
        {
            const int connection = entrant.scripted || !retell ? -1 : connectionOf(entrant.playerId);
            if (connection < 0)
                continue;
            // The rebuy and add-on periods follow the levels: the entry's status comes with each.
            if (tournament.play->config().rebuyLevels != 0)
                out.emplace_back(kGame, Outgoing{connection, playerStatusNotification(0, tournament.id, 0,
                                                                                        statusOf(tournament, entrant.playerId))});
            out.emplace_back(kGame, Outgoing{connection, state()});
            told.insert(connection);
        }
        // Those who watch the table see the level in its window too, and those who follow the
        // tournament in its lobby.
        for (const int watcher : watchers)
            if (told.insert(watcher).second)
                out.emplace_back(kGame, Outgoing{watcher, state()});
    }

    // The player's balance as it stands now, to the player's lobby connections.
    void tellBalance(std::uint32_t playerId, std::vector<std::pair<std::string, Outgoing>>& out)
    {
        std::string name;
        for (const auto& [login, known] : playerIds)
            if (known == playerId)
                name = login;
        if (name.empty())
            return;
        for (const auto& [connection, player] : lobbyPlayers)
            if (player == playerId)
                out.emplace_back(kLobby, Outgoing{static_cast<int>(connection), detailsLocked(name)});
    }

    // A client entrant's status in a running tournament: what it may buy, and its one table,
    // which is the final table.
    static EntryStatus statusOf(const PlayedTournament& tournament, std::uint32_t player)
    {
        const EntryOffer offer = tournament.play->offerFor(player);
        EntryStatus status;
        status.rebuyPeriod = offer.rebuyPeriod;
        status.addonPeriod = offer.addonPeriod;
        status.rebuyAllowed = offer.rebuyAllowed;
        status.addonAllowed = offer.addonAllowed;
        status.rebuysAllowed = offer.rebuysAllowed;
        status.rebuysTaken = offer.rebuysTaken;
        status.finalTableId = tournament.tableId;
        status.awaitingDecision = offer.awaitingDecision;
        return status;
    }

    // A rebuy or the add-on, asked on the game server for the player's own entry: answered by
    // RebuyNotification, the price taken from the play-money balance.
    void installRebuys()
    {
        room->addRule(RoomRule::on("RebuyRequest").withReplies(
            [this](const RoomMessage& request)
            {
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
                const int kind = request.message->valueHolder<int>("type").value();
                RoomResult answer{0, -1, ""};
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const auto session = sessions.find({request.server, request.connection});
                    PlayedTournament* tournament = playedTournament(id);
                    if (tournament == nullptr)
                        answer = {1, -1, "no tournament " + std::to_string(id)};
                    else if (session == sessions.end())
                        answer = {1, -1, "log in first"};
                    else if (entry != 0)
                        answer = {1, -1, "no entry " + std::to_string(entry)};
                    else
                    {
                        std::int64_t price = 0;
                        answer = tournament->play->buy(session->second, static_cast<char>(kind), price);
                        if (answer.code == 0)
                            balances[session->second] -= price;
                    }
                }
                if (answer.code != 0)
                    roomLog("RebuyRequest " + std::to_string(id) + " (refused: " + answer.text + ")");
                auto message = GameRoom::create("RebuyNotification");
                message->uintHolder("srcMsgId").setValue(request.id);
                message->uintHolder("tournamentId").setValue(id);
                GameRoom::setField(*message, "type", std::to_string(kind));
                message->valueHolder<bool>("success").setValue(answer.code == 0);
                message->valueHolder<zad::base::CStringUtf8>("text").setValue(answer.text.c_str());
                message->uintHolder("playerEntryIdx").setValue(entry);
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(std::move(message));
                return out;
            }));
    }

    // The prize table of a tournament, first place first, as its table pays it; empty for no
    // tournament.
    std::vector<std::int64_t> prizesOf(std::uint32_t tournamentId) const
    {
        const PlayedTournament* tournament = playedTournament(tournamentId);
        return tournament != nullptr ? tournament->play->config().table.prizes : std::vector<std::int64_t>{};
    }

    // The tournament's prize table (asked by the lobby and by the game server), and a player's
    // status in it (asked by the game server for the player's own entry).
    void installTournamentAnswers()
    {
        room->addRule(RoomRule::on("TournamentPrizeDistributionRequest").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                std::vector<std::int64_t> prizes;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    prizes = prizesOf(id);
                }
                if (prizes.empty())
                {
                    roomLog("TournamentPrizeDistributionRequest " + std::to_string(id) + " (refused: no tournament)");
                    out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                    return out;
                }
                out.push_back(prizeDistributionResponse(request.id, prizes));
                return out;
            }));
        room->addRule(RoomRule::on("PlayerInTournamentStatusRequest").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                const std::uint32_t entry = request.message->uintHolder("playerEntryIdx").value();
                RoomResult refusal{0, -1, ""};
                EntryStatus status;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const auto session = sessions.find({request.server, request.connection});
                    if (prizesOf(id).empty())
                        refusal = {1, -1, "no tournament " + std::to_string(id)};
                    else if (session == sessions.end())
                        refusal = {1, -1, "log in first"};
                    else if (entry != 0)
                        refusal = {1, -1, "no entry " + std::to_string(entry)};
                    else
                    {
                        const PlayedTournament& tournament = *playedTournament(id);
                        const auto& entrants = tournament.play->entrants();
                        const std::uint32_t player = session->second;
                        // A player without an entry (watching its table, or reading its lobby)
                        // is offered nothing: the client asks for every tournament it shows,
                        // and a refusal would be put before the player as an error.
                        if (std::none_of(entrants.begin(), entrants.end(), [player](const SitAndGoEntrant& each)
                                         { return !each.scripted && each.playerId == player; }))
                            roomLog("PlayerInTournamentStatusRequest " + std::to_string(id) + ": player " +
                                    std::to_string(player) + " holds no entry, nothing offered");
                        else if (tournament.play->state() != CSitAndGo::State::Registering)
                        {
                            status = statusOf(tournament, player);
                        }
                    }
                }
                if (refusal.code != 0)
                {
                    roomLog("PlayerInTournamentStatusRequest " + std::to_string(id) + " (refused: " + refusal.text + ")");
                    out.push_back(makeResult(request.id, refusal));
                    return out;
                }
                out.push_back(playerStatusNotification(request.id, id, entry, status));
                return out;
            }));
    }

    // Whether the table deals no more: one the multi-table tournament broke, or the table of a
    // one-table tournament that is over; under the lock.
    bool closedTable(std::uint32_t id) const
    {
        for (const PlayedTournament& each : played)
            if (each.tableId == id)
                return each.play->state() == CSitAndGo::State::Finished;
        if (!multi || multi->table(id) == nullptr)
            return false;
        const auto live = multi->liveTables();
        return std::none_of(live.begin(), live.end(), [id](const CCashTable* each) { return each->config().id == id; });
    }

    // The table record as the options give it: the protected table's password flag.
    void patchAccess(Poker::CTableInfo& info) const
    {
        if (info.m_id != 0 && info.m_id == options.protectedTable)
            info.m_flags |= kPasswordFlag;
    }

    // The play-now row of the play-now table (--play-now-table): its record under an id of its
    // own, in balanced mode 'P' and named for it, listed beside the table; nothing without one.
    std::optional<Poker::CTableInfo> playNowRow() const
    {
        if (options.playNowTable == 0)
            return std::nullopt;
        const auto info = tableInfos.find(options.playNowTable);
        if (info == tableInfos.end())
            return std::nullopt;
        Poker::CTableInfo row = info->second;
        row.m_id = options.playNowTable + kPlayNowRowOffset;
        row.m_balancedMode = kPlayNowMode;
        row.m_name = row.m_name + zad::base::CStringUtf8(" (play now)");
        return row;
    }

    // ClientPlayNowRequest naming the play-now row ("TemplateTableId=<row>"): the room holds a
    // free seat of the table for the player (a reservation) and answers with it and the table's
    // record; the client opens the table at that seat, whose buy-in seats the player.
    void installPlayNowTable()
    {
        const auto named = [this](const RoomMessage& request)
        {
            const std::string strategy =
                request.message->valueHolder<zad::base::CStringUtf8>("strategy").value().c_str();
            return options.playNowTable != 0 &&
                   zad::localroom::playNowTemplateOf(strategy) == options.playNowTable + kPlayNowRowOffset;
        };
        room->addRule(RoomRule::on("ClientPlayNowRequest", named).at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto answer = GameRoom::create("ClientPlayNowResponse");
                answer->uintHolder("srcMsgId").setValue(request.id);
                std::lock_guard<std::mutex> lock(mutex);
                const auto player = gamePlayers.find(request.connection);
                const auto found = tables.find(options.playNowTable);
                const auto info = tableInfos.find(options.playNowTable);
                std::int32_t seat = -1;
                std::string refusal = "log in first";
                if (player != gamePlayers.end() && found != tables.end() && info != tableInfos.end())
                {
                    refusal = "No seat is free at " + found->second->config().name + ".";
                    for (std::uint32_t i = 0; i < found->second->config().seats && seat < 0; ++i)
                        if (found->second->reserve(static_cast<int>(request.connection), static_cast<std::int32_t>(i),
                                                   player->second.first, player->second.second).code == 0)
                            seat = static_cast<std::int32_t>(i);
                }
                roomLog("play now at table " + std::to_string(options.playNowTable) + ": " +
                        (seat >= 0 ? "seat " + std::to_string(seat) + " held" : "refused: " + refusal));
                GameRoom::setField(*answer, "success", seat >= 0 ? "1" : "0");
                if (seat < 0)
                    answer->valueHolder<zad::base::CStringUtf8>("text").setValue(refusal.c_str());
                else
                {
                    Poker::CTableSeat offered;
                    offered.m_tableId = options.playNowTable;
                    offered.m_tableMT = 'P';
                    offered.m_buyInAmount = found->second->minBuyIn();
                    offered.m_seatIdx = static_cast<std::uint32_t>(seat);
                    offered.m_serverId = info->second.m_gameServerId;
                    answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats")
                        .setValues({offered});
                    answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables")
                        .setValues({info->second});
                }
                out.push_back(std::move(answer));
                return out;
            }));
    }

    // The protected table's requests that need its password (watching, a seat, its wait list)
    // without it: the refusal, or nothing when the request may go on.
    std::optional<RoomResult> passwordRefusal(const std::string& type, std::uint32_t tableId,
                                              const RoomMessage& request) const
    {
        if (tableId == 0 || tableId != options.protectedTable)
            return std::nullopt;
        if (type != "SelectTable" && type != "SubscribeTable" && type != "SitDown" && type != "JoinWaitList")
            return std::nullopt;
        const zad::base::CStringUtf8& given = request.message->valueHolder<zad::base::CStringUtf8>("password").value();
        if (std::string(given.c_str(), given.size()) == options.tablePassword)
            return std::nullopt;
        return RoomResult{1, -1, "The password of this table is wrong."};
    }

    // A rule of the game server answered under the tables' lock; a request that names no table
    // of the room gets a failing Result, and so does one to watch a table that deals no more.
    void onTable(const char* type,
                 std::function<std::vector<std::unique_ptr<Poker::CMessage>>(CCashTable&, const RoomMessage&)> answer)
    {
        const bool watching = std::string(type) == "SelectTable" || std::string(type) == "SubscribeTable";
        room->addRule(RoomRule::on(type).at(kGame).withReplies(
            [this, answer, type, watching](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                try
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const std::uint32_t id = request.message->uintHolder("tableId").value();
                    if (const std::optional<RoomResult> refused = passwordRefusal(type, id, request))
                    {
                        roomLog(std::string(type) + " at table " + std::to_string(id) + " refused: " + refused->text);
                        out.push_back(makeResult(request.id, *refused));
                        return out;
                    }
                    const auto chinese = chineseTables.find(id);
                    if (chinese != chineseTables.end())
                        return answerChinese(type, *chinese->second, request);
                    CCashTable* found = watching && closedTable(id) ? nullptr : table(request);
                    if (found != nullptr)
                        return answer(*found, request);
                    out.push_back(makeResult(request.id, {1, -1, "no such table"}));
                }
                catch (const std::exception& error)
                {
                    roomLog(std::string(type) + " refused: " + error.what());
                    out.clear();
                    out.push_back(makeResult(request.id, {1, -1, "bad request"}));
                }
                return out;
            }));
    }

    // A table request at the Chinese-poker table, under the lock: the requests of a cash table's
    // seat, the play being the arrangement of the rows.
    std::vector<std::unique_ptr<Poker::CMessage>> answerChinese(const std::string& type,
                                                                zad::localroom::CChineseTable& table,
                                                                const RoomMessage& request)
    {
        std::vector<std::unique_ptr<Poker::CMessage>> out;
        const int connection = static_cast<int>(request.connection);
        RoomResult answer{0, -1, ""};
        if (type == "Chat")
            return tableChat(table.config().id, table.watchers(), request);
        if (type == "SelectTable" || type == "SubscribeTable")
        {
            if (type == "SelectTable")
            {
                auto message = GameRoom::create("GoToTable");
                message->uintHolder("srcMsgId").setValue(request.id);
                message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(
                    tableInfos[table.config().id]);
                GameRoom::setField(*message, "seatIdx", "255");
                out.push_back(std::move(message));
            }
            else
                out.push_back(makeResult(request.id, answer));
            out.push_back(table.watch(connection));
            return out;
        }
        if (type == "GetTableState")
        {
            out.push_back(table.tableState(request.id));
            return out;
        }
        if (type == "TableSitDownBuyInRangeRequest")
        {
            auto message = GameRoom::create("SitDownBuyInRangeResponse");
            message->uintHolder("srcMsgId").setValue(request.id);
            GameRoom::setField(*message, "minAmount", std::to_string(table.minBuyIn()));
            GameRoom::setField(*message, "maxAmount", std::to_string(table.maxBuyIn()));
            GameRoom::setField(*message, "secondsRangeValid", "60");
            out.push_back(std::move(message));
            return out;
        }
        const auto player = gamePlayers.find(request.connection);
        if (type == "LeaveTable" || type == "LeaveTableWithoutUnsubsribe")
        {
            answer = table.standUp(connection);
            if (type == "LeaveTable")
                table.unwatch(connection);
        }
        else if (type == "ReserveSeat")
            answer = table.reserve(connection, number<int>(request, "seatIdx"),
                                   player != gamePlayers.end() ? player->second.first : 0,
                                   player != gamePlayers.end() ? player->second.second : std::string());
        else if (type == "UnreserveSeat")
            table.unreserve(connection);
        else if (type == "JoinWaitList")
            answer = {1, -1, "this table keeps no wait list"};
        else if (type == "SitDown")
            answer = player == gamePlayers.end()
                         ? RoomResult{1, -1, "log in first"}
                         : table.sitDown(connection, player->second.first, player->second.second,
                                         number<int>(request, "seatIdx"), number<long long>(request, "cash"));
        else if (type == "PlayEx")
        {
            // The rows name thirteen cards and two breaks; a longer list is refused unread.
            const auto& indexes =
                request.message->holderAs<Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>>("cardIndexes");
            std::vector<std::int32_t> laid;
            if (indexes.count() > 15)
                answer = {1, -1, "too many cards in the rows"};
            else
            {
                for (std::size_t i = 0; i < indexes.count(); ++i) laid.push_back(indexes.at(i));
                answer = table.play(connection, number<int>(request, "action"), laid);
            }
        }
        // The table logs its refused arrangements itself.
        if (answer.code != 0 && type != "PlayEx")
            roomLog(type + " at table " + std::to_string(table.config().id) + " refused: " + answer.text);
        out.push_back(makeResult(request.id, answer));
        return out;
    }

    // A line posted to a table's chat, under the lock: it goes to every connection that sits at or
    // watches the table (`followers`), the poster too, with its author, id and time; the poster's
    // copy comes before the Result, the others' by the room's thread. A connection that does not
    // follow the table is refused.
    std::vector<std::unique_ptr<Poker::CMessage>> tableChat(std::uint32_t tableId, const std::vector<int>& followers,
                                                            const RoomMessage& request)
    {
        using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
        std::vector<std::unique_ptr<Poker::CMessage>> out;
        const int poster = static_cast<int>(request.connection);
        const auto player = gamePlayers.find(request.connection);
        if (player == gamePlayers.end())
        {
            out.push_back(makeResult(request.id, {1, -1, "log in first"}));
            return out;
        }
        if (std::find(followers.begin(), followers.end(), poster) == followers.end())
        {
            out.push_back(makeResult(request.id, {1, -1, "not at this table"}));
            return out;
        }
        const auto& posted = request.message->holderAs<Lines>("chatMessage");
        if (posted.count() != 1 || posted.at(0).m_message.size() > kLongestChatLine)
        {
            out.push_back(makeResult(request.id, {1, -1, "one line of chat at a time"}));
            return out;
        }
        Poker::CChatMessageInfo line = posted.at(0);
        line.m_authorId = player->second.first;
        const std::string& author = player->second.second;
        line.m_author = zad::base::CStringUtf8(author.c_str(), author.size());
        line.m_creationTime = zad::base::utcNowAsString();
        auto chat = GameRoom::create("Chat");
        chat->uintHolder("tableId").setValue(tableId);
        chat->valueHolder<bool>("history").setValue(false);
        chat->uintHolder("playerEntryIdx").setValue(request.message->uintHolder("playerEntryIdx").value());
        chat->holderAs<Lines>("chatMessage").append(line);
        for (const int follower : followers)
            if (follower != poster)
                queued.emplace_back(kGame, Outgoing{follower, chat->clone()});
        ++tableChatLines[tableId];
        roomLog("table " + std::to_string(tableId) + ": chat of player " + std::to_string(line.m_authorId));
        out.push_back(std::move(chat));
        out.push_back(makeResult(request.id, {0, -1, ""}));
        return out;
    }

    // The login name of a player id; empty for none.
    std::string loginOf(std::uint32_t id) const
    {
        for (const auto& [login, player] : playerIds)
            if (player == id && id != 0)
                return login;
        return std::string();
    }

    // The player of a lobby request: the one it names, else the one logged in on its connection.
    std::uint32_t optionsPlayer(const RoomMessage& request)
    {
        std::uint32_t id = 0;
        if (request.message->descriptor().hasField("playerId"))
            id = request.message->uintHolder("playerId").value();
        if (id == 0)
        {
            const auto found = lobbyPlayers.find(request.connection);
            id = found != lobbyPlayers.end() ? found->second : 0;
        }
        return id;
    }

    static std::unique_ptr<Poker::CMessage> optionsList(std::uint32_t requestId,
                                                        const std::vector<Poker::CPlayerOptionInfo>& options)
    {
        auto list = GameRoom::create("CustomOptionsList");
        list->uintHolder("srcMsgId").setValue(requestId);
        list->holderAs<OptionsHolder>("optionsList").setValues(options);
        return list;
    }

    // The player's details as the login gives them, with the notification preferences chosen.
    std::unique_ptr<Poker::CMessage> detailsOf(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return detailsLocked(name);
    }

    // The same under the lock. The play-money balance is the login's with what the player paid
    // and won since.
    // The login name of a known player; empty for one never logged in. The caller holds mutex.
    std::string loginNameLocked(std::uint32_t player) const
    {
        for (const auto& [name, known] : playerIds)
            if (known == player)
                return name;
        return {};
    }

    std::unique_ptr<Poker::CMessage> detailsLocked(const std::string& name)
    {
        auto details = script->userDetails();
        // Every player stands at the first level, whose permissions the lobby reads (the avatar
        // manager's among them).
        GameRoom::setField(*details, "playerLevel", std::to_string(kPlayerLevel));
        details->valueHolder<zad::base::CStringUtf8>("nickName").setValue(name.c_str());
        details->valueHolder<zad::base::CStringUtf8>("displayName").setValue(name.c_str());
        const auto id = playerIds.find(name);
        const auto paid = id != playerIds.end() ? balances.find(id->second) : balances.end();
        if (paid != balances.end())
        {
            using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto& cash = details->holderAs<CashList>("cashInfoList");
            for (std::size_t i = 0; i < cash.count(); ++i)
                if (cash.at(i).m_mt == 'P')
                    cash.at(i).m_ma += paid->second;
        }
        if (id != playerIds.end())
        {
            using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto& cash = details->holderAs<CashList>("cashInfoList");
            for (std::size_t i = 0; i < cash.count(); ++i)
                if (cash.at(i).m_mt == 'R')
                    cash.at(i).m_ma = transfers.balance(id->second);
        }
        if (id != playerIds.end())
            accounts.writeAddress(id->second, *details);
        if (const auto* chosen = id != playerIds.end() ? kept->notificationChoice(name) : nullptr)
        {
            details->valueHolder<zad::base::CStringUtf8>("notificationLang").setValue(chosen->language.c_str());
            details->valueHolder<bool>("sendInfoNotifications").setValue(chosen->info);
            details->valueHolder<bool>("sendSystemNotifications").setValue(chosen->system);
        }
        return details;
    }

    // The player's options: stored, read back one by one or all at once; the notification
    // preferences are taken.
    void installPlayerOptions()
    {
        room->addRule(RoomRule::on("CustomOptionsQuery").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t operation = request.message->uintHolder("operation").value();
                const auto& given = request.message->holderAs<OptionsHolder>("optionsList").values();
                std::lock_guard<std::mutex> lock(mutex);
                std::map<std::string, std::string>& stored = kept->options(loginOf(optionsPlayer(request)));
                if (operation == 'R')
                {
                    std::vector<Poker::CPlayerOptionInfo> read;
                    for (const Poker::CPlayerOptionInfo& option : given)
                    {
                        const auto found = stored.find(option.m_key.c_str());
                        if (found == stored.end())
                            continue;
                        Poker::CPlayerOptionInfo value;
                        value.m_key = option.m_key;
                        value.m_value = found->second.c_str();
                        read.push_back(value);
                    }
                    out.push_back(optionsList(request.id, read));
                    return out;
                }
                if (operation == 'I')
                {
                    for (const Poker::CPlayerOptionInfo& option : given)
                        stored[option.m_key.c_str()] = option.m_value.c_str();
                    kept->save();
                }
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
        room->addRule(RoomRule::on("GetFullPlayerOptionsList").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<Poker::CPlayerOptionInfo> all;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (const auto& entry : kept->options(loginOf(optionsPlayer(request))))
                    {
                        Poker::CPlayerOptionInfo option;
                        option.m_key = entry.first.c_str();
                        option.m_value = entry.second.c_str();
                        all.push_back(option);
                    }
                }
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(optionsList(request.id, all));
                return out;
            }));
        // The changed preferences come back in the player's details, which the client's account
        // (and the lobby's menu marks) follow; they are kept for the player's next login.
        room->addRule(RoomRule::on("ChangeNotificationDetails").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                zad::localroom::CKeptPlayerOptions::NotificationChoice choice;
                choice.language = request.field("notificationLang");
                choice.info = request.message->valueHolder<bool>("sendInfoNotifications").value();
                choice.system = request.message->valueHolder<bool>("sendSystemNotifications").value();
                std::string name;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    name = loginOf(optionsPlayer(request));
                    if (!name.empty())
                    {
                        kept->setNotificationChoice(name, choice);
                        kept->save();
                    }
                }
                if (!name.empty())
                    out.push_back(detailsOf(name));
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
    }

    void installLogin()
    {
        // Any name logs in; the same name gets the same id for the room's life.
        room->addRule(RoomRule::on("Login").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                std::string name = request.field("login");
                // A social sign-in logs in with the room's token of the web API and no name.
                if (name.empty())
                    name = social->takeRoomToken(
                        request.message->valueHolder<zad::base::CStringUtf8>("password").value().c_str());
                if (const auto refused = accounts.loginRefusal(request.connection, name))
                {
                    roomLog("login of \"" + name + "\" refused with " + std::to_string(refused->code));
                    out.push_back(makeResult(request.id, *refused));
                    return out;
                }
                std::uint32_t id = 0;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    id = playerFor(name);
                    sessions[{request.server, request.connection}] = id;
                    lobbyPlayers[request.connection] = id;
                }
                roomLog("login of \"" + name + "\" as player " + std::to_string(id));
                if (options.spinOnLogin)
                {
                    RoomResult entered;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        entered = enterSpin(id, name);
                    }
                    roomLog("spin on login " + std::to_string(kSpinId) +
                            (entered.code == 0 ? std::string() : " (refused: " + entered.text + ")"));
                }
                out.push_back(detailsOf(name));
                out.push_back(script->permissions());
                out.push_back(script->playerLevels());
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    out.push_back(lobbyChatLocked(lobbyChatLines, true));
                }
                out.push_back(makeResult(request.id, {2, -1, std::to_string(id)}));
                return out;
            }));
        // A logout ends the connection's session and is answered as logged out; the lobby's is
        // logged as the login is.
        room->addRule(RoomRule::on("Logout").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                std::uint32_t id = 0;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const auto session = sessions.find({request.server, request.connection});
                    if (session != sessions.end())
                    {
                        id = session->second;
                        sessions.erase(session);
                    }
                    if (request.server == kLobby)
                        lobbyPlayers.erase(request.connection);
                }
                if (request.server == kLobby)
                    roomLog("logout of player " + std::to_string(id));
                // Code 4: logged out (the client drops its login state on it).
                out.push_back(makeResult(request.id, {4, -1, ""}));
                return out;
            }));
        room->addRule(RoomRule::on("Login").at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::string name = request.field("login");
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t id = playerFor(name);
                gamePlayers[request.connection] = {id, name};
                sessions[{request.server, request.connection}] = id;
                out.push_back(makeResult(request.id, {2, -1, std::to_string(id)}));
                return out;
            }));
        // Registrations of logged-in players are taken, once per player and tournament (the
        // tournaments never start).
        for (const char* type : {"RegisterInTournament", "UnregisterInTournament"})
            room->addRule(RoomRule::on(type).withReplies(
                [this, type](const RoomMessage& request)
                {
                    const bool registering = std::string(type) == "RegisterInTournament";
                    const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                    RoomResult answer{0, -1, ""};
                    std::unique_ptr<Poker::CMessage> details;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        const auto session = sessions.find({request.server, request.connection});
                        PlayedTournament* tournament = playedTournament(id);
                        if (tournament == nullptr)
                            answer = {1, -1, "no tournament " + std::to_string(id)};
                        else if (session == sessions.end())
                            answer = {1, -1, "log in first"};
                        else
                        {
                            const std::uint32_t player = session->second;
                            const std::string nick = loginNameLocked(player);
                            // A ticket pays the entry instead of the balance, and comes back
                            // when the entry is withdrawn.
                            const std::uint32_t ticket =
                                registering ? request.message->uintHolder("grantTicketId").value() : 0;
                            const std::string refused = ticket != 0 ? tickets.use(player, ticket, id) : std::string();
                            if (!refused.empty())
                                answer = {1, -1, refused};
                            else
                                answer = registering ? tournament->play->enter(player, nick, roomNow)
                                                     : tournament->play->withdraw(player);
                            if (answer.code != 0 && ticket != 0 && refused.empty())
                                tickets.giveBack(player, id);
                            const bool ticketPaid =
                                answer.code == 0 && (ticket != 0 || (!registering && tickets.giveBack(player, id)));
                            if (answer.code == 0)
                            {
                                if (!ticketPaid)
                                    balances[player] += registering ? -tournament->buyIn : tournament->buyIn;
                                // The lobby shows the balance with the buy-in paid or given back.
                                if (request.server == kLobby && !nick.empty())
                                    details = detailsLocked(nick);
                            }
                        }
                    }
                    // One line per request, "RegisterInTournament <id>" when taken (the play check reads it).
                    roomLog(std::string(type) + " " + std::to_string(id) +
                            (answer.code == 0 ? std::string() : " (refused: " + answer.text + ")"));
                    std::vector<std::unique_ptr<Poker::CMessage>> out;
                    out.push_back(makeResult(request.id, answer));
                    if (details)
                        out.push_back(std::move(details));
                    return out;
                }));
    }

    // The Spin&Go panel's registration: the room has one Spin&Go, so a request for its level
    // enters the player there (one game whatever the number asked); the reply lists it.
    void installSpinRegistration()
    {
        room->addRule(RoomRule::on("RegisterInSpinTournamentsRequest").withReplies(
            [this](const RoomMessage& request)
            {
                const std::string buyIn = request.field("buyInFrom");
                const std::string table = request.field("prizeTableName");
                RoomResult answer{0, -1, ""};
                std::unique_ptr<Poker::CMessage> details;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const std::uint32_t player = playerOf(request);
                    const std::string nick = loginNameLocked(player);
                    if (player == 0)
                        answer = {1, -1, "log in first"};
                    else if (buyIn != std::to_string(kSpinBuyIn) || table != kSpinPrizeTable)
                        answer = {1, -1, "no Spin&Go of that level"};
                    else
                        answer = enterSpin(player, nick);
                    if (answer.code == 0 && !nick.empty())
                        details = detailsLocked(nick);
                }
                roomLog("RegisterInSpinTournamentsRequest " + std::to_string(kSpinId) +
                        (answer.code == 0 ? std::string() : " (refused: " + answer.text + ")"));
                auto reply = GameRoom::create("RegisterInSpinTournamentsResponse");
                reply->uintHolder("srcMsgId").setValue(request.id);
                GameRoom::setField(*reply, "success", answer.code == 0 ? "1" : "0");
                GameRoom::setField(*reply, "text", answer.text);
                if (answer.code == 0)
                    GameRoom::setList(*reply, "tournamentIdxs", {std::to_string(kSpinId)});
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(std::move(reply));
                if (details)
                    out.push_back(std::move(details));
                return out;
            }));
    }

    // The player's grant tickets: the list, a ticket's tournament, and redeeming a convertible
    // ticket into play money. Asked before a login, or for a ticket the player does not hold,
    // they are refused with one line in the room's log.
    // The web cashier's page with the asking player's tickets (the page address names the player),
    // and the deposit, withdrawal and verification pages beside it, which take the client's news
    // as the room's other pages do.
    void installCashierPages()
    {
        for (const zad::localroom::CashierSidePage& page : zad::localroom::cashierSidePages())
            pages->route(page.path, zad::test::HttpAnswer::respond(200, withWidgetsReceiver(page.html),
                                                                   {{"Content-Type", "text/html; charset=utf-8"}}));
        pages->routeHandler("/account/cashier", [this](const zad::test::HttpRequest& request) {
            std::uint32_t player = 0;
            try
            {
                player = static_cast<std::uint32_t>(std::stoul(zad::localroom::queryValue(request.target, "playerId")));
            }
            catch (const std::exception&)
            {
                // No player: the page shows no tickets.
            }
            std::vector<Poker::CGrantTicketInfo> held;
            if (player != 0)
            {
                std::lock_guard<std::mutex> lock(mutex);
                held = tickets.ticketsOf(player, zad::base::utcNowAsString().c_str());
            }
            const std::string html = zad::localroom::cashierPageHtml(
                held, zad::localroom::queryValue(request.target, "widget-cashier[defaultPage]"),
                zad::localroom::queryValue(request.target, "widget-cashier[transferNick]"));
            return zad::test::HttpAnswer::respond(200, html, {{"Content-Type", "text/html; charset=utf-8"}});
        });
    }

    void installGrantTickets()
    {
        room->addRule(RoomRule::on("GrantTicketListRequest").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t player = playerOf(request);
                if (player == 0)
                {
                    roomLog("GrantTicketListRequest (refused: log in first)");
                    out.push_back(makeResult(request.id, {1, -1, "log in first"}));
                    return out;
                }
                auto reply = GameRoom::create("GrantTicketListResponse");
                reply->uintHolder("srcMsgId").setValue(request.id);
                auto& items = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items");
                for (const Poker::CGrantTicketInfo& ticket : tickets.ticketsOf(player, zad::base::utcNowAsString().c_str()))
                    items.append(ticket);
                out.push_back(std::move(reply));
                return out;
            }));
        room->addRule(RoomRule::on("GetTournamentsListForGrantTicket").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t ticket = request.message->uintHolder("grantTicketId").value();
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t player = playerOf(request);
                const std::uint32_t tournament = tickets.tournamentOf(player, ticket);
                if (tournament == 0)
                {
                    roomLog("GetTournamentsListForGrantTicket " + std::to_string(ticket) + " (refused: no such ticket)");
                    out.push_back(makeResult(request.id, {1, -1, "no ticket " + std::to_string(ticket)}));
                    return out;
                }
                auto reply = GameRoom::create("TournamentsListForGrantTicket");
                reply->uintHolder("srcMsgId").setValue(request.id);
                using List = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
                auto& rows = reply->holderAs<List>("tournaments");
                const auto listed = script->tournamentsList(request.id, 0);
                const auto& all = listed->holderAs<List>("tournaments");
                for (std::size_t i = 0; i < all.count(); ++i)
                {
                    if (all.at(i).m_id != tournament)
                        continue;
                    Poker::CTournamentInfo record = all.at(i);
                    patchSitAndGo(record, player);
                    rows.append(record);
                }
                out.push_back(std::move(reply));
                return out;
            }));
        room->addRule(RoomRule::on("ConvertGrantTicketToMoney").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t ticket = request.message->uintHolder("grantTicketId").value();
                std::unique_ptr<Poker::CMessage> details;
                std::string refused = "log in first";
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const std::uint32_t player = playerOf(request);
                    std::int64_t value = 0;
                    if (player != 0)
                        refused = tickets.redeem(player, ticket, value);
                    if (player != 0 && refused.empty())
                    {
                        balances[player] += value;
                        if (const std::string name = loginNameLocked(player); !name.empty())
                            details = detailsLocked(name);
                    }
                }
                roomLog("ConvertGrantTicketToMoney " + std::to_string(ticket) +
                        (refused.empty() ? std::string() : " (refused: " + refused + ")"));
                out.push_back(makeResult(request.id, refused.empty() ? RoomResult{0, -1, ""} : RoomResult{1, -1, refused}));
                if (details)
                    out.push_back(std::move(details));
                return out;
            }));
    }

    void installTournamentLists()
    {
        // The Sit&Go's state and entries as they stand; the rest as the script lists them.
        room->addRule(RoomRule::on("GetTournamentsList").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto list = script->tournamentsList(request.id, number<int>(request, "tournamentType"));
                using List = Poker::CVecHolder<Poker::CTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
                auto& rows = list->holderAs<List>("tournaments");
                std::lock_guard<std::mutex> lock(mutex);
                const std::uint32_t asking = playerOf(request);
                for (std::size_t i = 0; i < rows.count(); ++i) patchSitAndGo(rows.at(i), asking);
                out.push_back(std::move(list));
                return out;
            }));
        room->addRule(RoomRule::on("GetLobbyTournamentInfo").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                auto info = lobbyTournamentInfo(request, id);
                out.push_back(info ? std::move(info) : makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                return out;
            }));
        // A client follows a running tournament on its game server, which it takes for the
        // tournament's own: the lobby information comes from there with its tables and players.
        room->addRule(RoomRule::on("SubscribeTournament").at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                auto info = lobbyTournamentInfo(request, id);
                if (!info)
                {
                    roomLog("tournament subscription refused: no tournament " + std::to_string(id));
                    out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                    return out;
                }
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (PlayedTournament* tournament = playedTournament(id))
                        tournament->subscribers.insert(static_cast<int>(request.connection));
                }
                out.push_back(makeResult(request.id, {0, -1, ""}));
                out.push_back(std::move(info));
                return out;
            }));
        room->addRule(RoomRule::on("UnsubscribeTournament").at(kGame).withReplies(
            [this](const RoomMessage& request)
            {
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                std::lock_guard<std::mutex> lock(mutex);
                PlayedTournament* tournament = playedTournament(id);
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                if (tournament == nullptr)
                {
                    roomLog("tournament unsubscription refused: no tournament " + std::to_string(id));
                    out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                    return out;
                }
                tournament->subscribers.erase(static_cast<int>(request.connection));
                tournament->toldOfLevel.erase(static_cast<int>(request.connection));
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
    }

    // A lobby Chat (table 0) of the lines, as history or as new lines.
    std::unique_ptr<Poker::CMessage> lobbyChatLocked(const std::deque<Poker::CChatMessageInfo>& lines, bool history)
    {
        using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto chat = GameRoom::create("Chat");
        chat->uintHolder("tableId").setValue(0);
        chat->valueHolder<bool>("history").setValue(history);
        for (const Poker::CChatMessageInfo& line : lines)
            chat->holderAs<Lines>("chatMessage").append(line);
        return chat;
    }

    // A line posted to the lobby chat (a Chat of table 0) goes to every player logged in at the
    // lobby, the poster too, with its author and time, and into the history later logins are
    // given; the poster's copy comes before the Result.
    void installLobbyChat()
    {
        room->addRule(RoomRule::on("Chat", zad::test::fieldIs("tableId", "0")).at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const auto& posted = request.message->holderAs<Lines>("chatMessage");
                std::lock_guard<std::mutex> lock(mutex);
                const auto poster = lobbyPlayers.find(request.connection);
                if (poster == lobbyPlayers.end())
                {
                    out.push_back(makeResult(request.id, {1, -1, "log in first"}));
                    return out;
                }
                if (posted.count() != 1 || posted.at(0).m_message.size() > kLongestChatLine)
                {
                    out.push_back(makeResult(request.id, {1, -1, "one line of chat at a time"}));
                    return out;
                }
                Poker::CChatMessageInfo line = posted.at(0);
                line.m_authorId = poster->second;
                const std::string author = loginNameLocked(poster->second);
                line.m_author = zad::base::CStringUtf8(author.c_str(), author.size());
                line.m_creationTime = zad::base::utcNowAsString();
                // The clock may have been set back since the last line: a line never sorts
                // before the one it follows.
                if (!lobbyChatLines.empty() && lobbyChatLines.back().m_creationTime.compare(line.m_creationTime) > 0)
                    line.m_creationTime = lobbyChatLines.back().m_creationTime;
                lobbyChatLines.push_back(line);
                while (lobbyChatLines.size() > kLobbyChatLinesKept)
                    lobbyChatLines.pop_front();
                auto chat = lobbyChatLocked({line}, false);
                for (const auto& [connection, player] : lobbyPlayers)
                    if (connection != request.connection)
                        queued.emplace_back(kLobby, Outgoing{static_cast<int>(connection), chat->clone()});
                roomLog("lobby chat of player " + std::to_string(poster->second));
                out.push_back(std::move(chat));
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
    }

    // The lobby's status line: the room's figures as they are now. The tables all play; the
    // players online are the scripted ones and the logged-in clients, those playing the seated.
    void installLobbyState()
    {
        room->addRule(RoomRule::on("GetLobbyState").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::uint32_t tablesInPlay = 0;
                std::uint32_t seated = 0;
                std::uint32_t scripted = 0;
                std::size_t clients = 0;
                std::size_t tableCount = 0;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    tableCount = tables.size() + chineseTables.size();
                    for (const auto& [id, table] : chineseTables)
                    {
                        seated += table->playerCount();
                        scripted += table->config().scriptedPlayers;
                        tablesInPlay += table->playerCount() > 0 ? 1 : 0;
                    }
                    for (const auto& [id, table] : tables)
                    {
                        const std::uint32_t players = table->playerCount();
                        seated += players;
                        scripted += table->config().scriptedPlayers;
                        if (players > 0)
                            ++tablesInPlay;
                    }
                    clients = gamePlayers.size();
                }
                const std::string online = std::to_string(scripted + clients);
                auto message = GameRoom::create("LobbyState");
                message->uintHolder("srcMsgId").setValue(request.id);
                GameRoom::setField(*message, "upTime", "86400");
                GameRoom::setField(*message, "sessions", online);
                GameRoom::setField(*message, "sessionsEffective", online);
                GameRoom::setField(*message, "activePlayers", std::to_string(seated));
                GameRoom::setField(*message, "playingPlayersEffective", std::to_string(seated));
                GameRoom::setField(*message, "activeTables", std::to_string(tableCount));
                GameRoom::setField(*message, "tablesEffective", std::to_string(tableCount));
                GameRoom::setField(*message, "tablesNonEmpty", std::to_string(tablesInPlay));
                GameRoom::setField(*message, "activeTournaments", std::to_string(tournaments().size()));
                setLobbyJackpots(*message);
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(std::move(message));
                return out;
            }));
    }

    // CreateTable at the lobby: a logged-in player's private table, checked field by field
    // (tableCreationRefusal), made a cash table of the room and listed; answered with the new
    // table's id as the Result's text, or a Result 1 with the refusal. The password is checked
    // and not kept: the room opens its tables to everyone.
    void installTableCreation()
    {
        room->addRule(RoomRule::on("CreateTable").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                try
                {
                    out.push_back(makeResult(request.id, createTable(request)));
                }
                catch (const std::exception& error)
                {
                    roomLog(std::string("CreateTable refused: ") + error.what());
                    out.clear();
                    out.push_back(makeResult(request.id, {1, -1, "bad request"}));
                }
                return out;
            }));
    }

    RoomResult createTable(const RoomMessage& request)
    {
        const Poker::CTableInfo asked =
            request.message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value();
        const zad::base::CStringUtf8 password =
            request.message->valueHolder<zad::base::CStringUtf8>("password").value();
        std::lock_guard<std::mutex> lock(mutex);
        const auto player = lobbyPlayers.find(request.connection);
        if (player == lobbyPlayers.end())
            return {1, -1, "log in first"};
        const std::string refusal = zad::localroom::tableCreationRefusal(asked, password);
        if (!refusal.empty())
        {
            roomLog("CreateTable of player " + std::to_string(player->second) + " refused: " + refusal);
            return {1, -1, refusal};
        }
        const std::size_t own = static_cast<std::size_t>(
            std::count_if(createdTables.begin(), createdTables.end(),
                          [&player](const auto& created) { return created.second == player->second; }));
        if (own >= kCreatedTablesPerPlayer)
            return {1, -1, "You have created " + std::to_string(kCreatedTablesPerPlayer) + " tables already."};
        if (createdTables.size() >= kCreatedTablesInRoom)
            return {1, -1, "The room has no room for more tables."};

        CashTableConfig config;
        config.id = nextCreatedTable++;
        config.name = std::string(asked.m_name.c_str(), asked.m_name.size());
        config.gameType = static_cast<char>(asked.m_gameType);
        config.potType = static_cast<char>(asked.m_potType);
        config.smallBlind = asked.m_blinds[0];
        config.bigBlind = asked.m_blinds[1];
        config.seats = asked.m_seats;
        config.scriptedPlayers = asked.m_seats / 2;
        config.scriptedStack = config.bigBlind * 100;
        config.allInPercent = 3;
        config.stepMs = options.stepMs;
        config.handPauseMs = options.handPauseMs;
        config.turnTimeoutMs = options.turnTimeoutMs;
        auto table = std::make_unique<CCashTable>(config, createdSeed + config.id);

        Poker::CTableInfo listed;
        const auto model = tableInfos.find(kCreatedTableModel);
        if (model != tableInfos.end())
        {
            listed.m_gameServerId = model->second.m_gameServerId;
            listed.m_flags = model->second.m_flags;
            listed.m_watchersWriteToChatMode = model->second.m_watchersWriteToChatMode;
        }
        listed.m_id = config.id;
        listed.m_name = asked.m_name;
        listed.m_gameType = asked.m_gameType;
        listed.m_potType = asked.m_potType;
        listed.m_moneyType = 'P';
        listed.m_blinds = asked.m_blinds;
        listed.m_seats = asked.m_seats;
        listed.m_speed = asked.m_speed;
        listed.m_plrs = table->playerCount();
        listed.m_cash = {table->minBuyIn(), table->maxBuyIn(), 0};
        tableInfos[config.id] = listed;
        table->keepHands(&script->handArchive(), tableInfos[config.id]);
        tables.emplace(config.id, std::move(table));
        createdTables.emplace(config.id, player->second);
        roomLog("table " + std::to_string(config.id) + " \"" + config.name + "\": game " +
                std::string(1, config.gameType) + ", limit " + std::string(1, config.potType) + ", " +
                std::to_string(config.seats) + " seats, created by player " + std::to_string(player->second));
        return {0, -1, std::to_string(config.id)};
    }

    // A player's playing figures, which the table's player menu shows: one row per game the
    // player was dealt in at the room's cash tables, from the hands they played (the shares in
    // tenths of a percent); none for a player never dealt in.
    void installPlayerStatistics()
    {
        using StatisticRows = Poker::CVecHolder<Poker::CPlayerStatisticInfo, Poker::CSerializer<Poker::ISerializable>>;
        room->addRule(RoomRule::on("PlayerStatisticRequest").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto message = GameRoom::create("PlayerStatisticResponse");
                message->uintHolder("srcMsgId").setValue(request.id);
                const std::uint32_t playerId = request.message->uintHolder("playerId").value();
                std::map<char, CCashTable::PlayedFigures> games;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (const auto& [id, table] : tables)
                        for (const auto& [game, figures] : table->figuresOf(playerId))
                        {
                            CCashTable::PlayedFigures& sum = games[game];
                            sum.hands += figures.hands;
                            sum.voluntary += figures.voluntary;
                            sum.preflopRaised += figures.preflopRaised;
                            sum.showdowns += figures.showdowns;
                            sum.showdownsWon += figures.showdownsWon;
                        }
                }
                const auto tenths = [](std::uint32_t part, std::uint32_t whole) {
                    return whole == 0 ? 0u : static_cast<std::uint32_t>(std::uint64_t{part} * 1000 / whole);
                };
                auto& rows = message->holderAs<StatisticRows>("playerStatisticsByGameTypes");
                for (const auto& [game, figures] : games)
                {
                    Poker::CPlayerStatisticInfo row;
                    row.m_plr1 = playerId;
                    row.m_GT = game;
                    row.m_statisticType = 'A';
                    row.m_numHands = figures.hands;
                    row.m_vpip = tenths(figures.voluntary, figures.hands);
                    row.m_pfr = tenths(figures.preflopRaised, figures.hands);
                    row.m_wtsd = tenths(figures.showdowns, figures.hands);
                    row.m_wsd = tenths(figures.showdownsWon, figures.showdowns);
                    rows.append(row);
                }
                out.push_back(std::move(message));
                return out;
            }));
    }

    // The lobby's table history: the record of the table asked for, none for another table.
    void installTableHistory()
    {
        using HistoryRows = Poker::CVecHolder<Poker::CTbtHistoryInfoForTable, Poker::CSerializer<Poker::ISerializable>>;
        room->addRule(RoomRule::on("GetTbtTablesHistory").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto message = GameRoom::create("TbtTablesHistory");
                message->uintHolder("srcMsgId").setValue(request.id);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (CCashTable* found = table(request))
                    {
                        Poker::CTbtHistoryInfoForTable record = found->history();
                        const auto info = tableInfos.find(record.m_tableId);
                        if (info != tableInfos.end())
                            record.m_resumeStamp = info->second.m_resumeStamp;
                        message->holderAs<HistoryRows>("tables").append(record);
                    }
                }
                out.push_back(std::move(message));
                return out;
            }));
    }

    void installTables()
    {
        // The lobby's list counts the players seated now, the client's own seat included, and
        // those on a full table's wait list.
        room->addRule(RoomRule::on("GetTablesList").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto list = script->tablesList(request.id, number<int>(request, "gameType"));
                using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
                auto& rows = list->holderAs<TableList>("tables");
                std::lock_guard<std::mutex> lock(mutex);
                for (std::size_t i = 0; i < rows.count(); ++i)
                {
                    const auto found = tables.find(rows.at(i).m_id);
                    if (found != tables.end())
                    {
                        rows.at(i).m_plrs = found->second->playerCount();
                        rows.at(i).m_numAwaitingPlrs = static_cast<std::int32_t>(found->second->waitingPlayers().size());
                    }
                    rummy->patch(rows.at(i));
                    patchAccess(rows.at(i));
                    const auto chinese = chineseTables.find(rows.at(i).m_id);
                    if (chinese != chineseTables.end())
                        rows.at(i).m_plrs = chinese->second->playerCount();
                }
                // The tables players created are listed with the room's own, of their game type.
                const int gameType = number<int>(request, "gameType");
                if (const std::optional<Poker::CTableInfo> row = playNowRow())
                    if (gameType == 0 || row->m_gameType == gameType)
                        rows.append(*row);
                for (const auto& [id, creator] : createdTables)
                {
                    const auto info = tableInfos.find(id);
                    const auto found = tables.find(id);
                    if (info == tableInfos.end() || found == tables.end() ||
                        (gameType != 0 && info->second.m_gameType != gameType))
                        continue;
                    Poker::CTableInfo row = info->second;
                    row.m_plrs = found->second->playerCount();
                    row.m_numAwaitingPlrs = static_cast<std::int32_t>(found->second->waitingPlayers().size());
                    rows.append(row);
                }
                roomLog("tables list of game type " + std::to_string(number<int>(request, "gameType")) + ": " +
                        std::to_string(rows.count()) + " tables");
                out.push_back(std::move(list));
                return out;
            }));
        // A fresh player sits nowhere at the start: the list of the player's tables is empty.
        room->addRule(RoomRule::on("GetPlayerTablesByPlayerId").withReplies(
            [](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                auto tables = GameRoom::create("PlayerTables");
                tables->uintHolder("srcMsgId").setValue(request.id);
                tables->uintHolder("playerId").setValue(request.message->uintHolder("playerId").value());
                out.push_back(std::move(tables));
                return out;
            }));
        // The balance comes in the player's details, with what the player paid and won; no
        // tournament entries are listed.
        room->addRule(RoomRule::on("GetBalance").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    const auto player = lobbyPlayers.find(request.connection);
                    if (request.server == kLobby && player != lobbyPlayers.end())
                        for (const auto& [login, known] : playerIds)
                            if (known == player->second)
                                out.push_back(detailsLocked(login));
                }
                out.push_back(makeResult(request.id, {0, -1, ""}));
                return out;
            }));
        // The balance of the asked money type with the chips the player has on the cash tables
        // (play money): the money in play of the wallet.
        room->addRule(RoomRule::on("GetPlayerBalanceWithTableStacks").at(kLobby).withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const int moneyType = request.message->valueHolder<int>("moneyType").value();
                std::lock_guard<std::mutex> lock(mutex);
                const auto player = lobbyPlayers.find(request.connection);
                if (player == lobbyPlayers.end())
                {
                    out.push_back(makeResult(request.id, {1, -1, "log in first"}));
                    return out;
                }
                std::int64_t stacks = 0;
                for (const auto& [id, table] : tables)
                    stacks += std::max<std::int64_t>(0, table->chipsOf(player->second));
                std::int64_t balance = 0;
                for (const auto& [login, known] : playerIds)
                    if (known == player->second)
                    {
                        using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
                        const auto details = detailsLocked(login);
                        const auto& cash = details->holderAs<CashList>("cashInfoList");
                        for (std::size_t i = 0; i < cash.count(); ++i)
                            if (cash.at(i).m_mt == moneyType)
                                balance = cash.at(i).m_ma;
                    }
                auto reply = GameRoom::create("PlayerBalanceWithTableStacks");
                reply->uintHolder("srcMsgId").setValue(request.id);
                reply->valueHolder<long long>("balance").setValue(balance);
                reply->valueHolder<long long>("tableStacks").setValue(moneyType == 'P' ? stacks : 0);
                using StackList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
                Poker::CCashInfo inPlay;
                inPlay.m_mt = 'P';
                inPlay.m_ma = stacks;
                reply->holderAs<StackList>("cashInfoList").append(inPlay);
                out.push_back(std::move(reply));
                return out;
            }));
        // The tournaments the asked player (else the asking one) has entered.
        room->addRule(RoomRule::on("GetPlayerTournaments").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                std::uint32_t player = request.message->uintHolder("playerId").value();
                std::vector<std::string> ids;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (player == 0)
                        player = playerOf(request);
                    for (const auto& [id, entry] : entriesOf(player))
                        ids.push_back(std::to_string(id));
                }
                auto reply = zad::test::GameRoom::create("PlayerTournaments");
                reply->uintHolder("srcMsgId").setValue(request.id);
                reply->uintHolder("playerId").setValue(player);
                zad::test::GameRoom::setList(*reply, "tournaments", ids);
                out.push_back(std::move(reply));
                return out;
            }));
        // A played tournament's players: the script's, with the client entrants and their entries.
        room->addRule(RoomRule::on("GetTournamentPlayers").withReplies(
            [this](const RoomMessage& request)
            {
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                // The page asked for; unreadable numbers ask for every player.
                int offset = 0;
                int amount = -1;
                try
                {
                    offset = std::stoi(request.field("offset"));
                    amount = std::stoi(request.field("amount"));
                }
                catch (const std::exception&)
                {
                }
                auto players = script->tournamentPlayers(request.id, id, offset, amount);
                if (!players)
                {
                    out.push_back(makeResult(request.id, {1, -1, "no tournament " + std::to_string(id)}));
                    return out;
                }
                using Rows = Poker::CVecHolder<Poker::CPlayerInTournamentInfo, Poker::CSerializer<Poker::ISerializable>>;
                std::lock_guard<std::mutex> lock(mutex);
                const PlayedTournament* tournament = playedTournament(id);
                // The entries of a tournament still taking them.
                const std::vector<SitAndGoEntrant>* registering = nullptr;
                if (tournament != nullptr && tournament->play->state() == CSitAndGo::State::Registering)
                    registering = &tournament->play->entrants();
                if (id == kMultiTableId && multi && multi->state() == CMultiTableTournament::State::Registering)
                    registering = &multi->entrants();
                if (id == kMultiTableId && multi && multi->state() != CMultiTableTournament::State::Registering)
                    listMultiTablePlayers(*players, request, offset, amount);
                if (registering != nullptr)
                {
                    const std::uint32_t asking = playerOf(request);
                    std::size_t added = 0;
                    for (const SitAndGoEntrant& entrant : *registering)
                    {
                        Poker::CPlayerInTournamentInfo row;
                        row.m_id = entrant.playerId;
                        row.m_nick = entrant.nick.c_str();
                        row.m_plEntryIdx = 0;
                        players->holderAs<Rows>("players").append(row);
                        if (entrant.playerId == asking)
                            players->holderAs<Rows>("ownPlayers").append(row);
                        ++added;
                    }
                    if (added != 0)
                        zad::test::GameRoom::setField(
                            *players, "totalAmount",
                            std::to_string(players->holderAs<Rows>("players").count()));
                }
                else if (tournament != nullptr)
                    listSitAndGoPlayers(*players, *tournament, playerOf(request));
                out.push_back(std::move(players));
                return out;
            }));
        installPlayerOptions();
        using Out = std::vector<std::unique_ptr<Poker::CMessage>>;
        const auto result = [](const RoomMessage& request, const RoomResult& value)
        {
            Out out;
            out.push_back(makeResult(request.id, value));
            return out;
        };
        onTable("SelectTable",
                [this](CCashTable& table, const RoomMessage& request)
                {
                    std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                    auto message = GameRoom::create("GoToTable");
                    message->uintHolder("srcMsgId").setValue(request.id);
                    message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").setValue(
                        tableInfos[table.config().id]);
                    // A player taking the seat the wait list offers is sent to it.
                    const std::int32_t offered = table.offeredSeat(static_cast<int>(request.connection));
                    GameRoom::setField(*message, "seatIdx", offered >= 0 ? std::to_string(offered) : "255");
                    Out out;
                    out.push_back(std::move(message));
                    // A table opened in the middle of a hand shows that hand at once.
                    if (handSoFar)
                        out.push_back(std::move(handSoFar));
                    return out;
                });
        onTable("SubscribeTable",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    std::unique_ptr<Poker::CMessage> handSoFar = table.watch(static_cast<int>(request.connection));
                    Out out = result(request, {0, -1, ""});
                    if (handSoFar)
                        out.push_back(std::move(handSoFar));
                    return out;
                });
        onTable("Chat",
                [this](CCashTable& table, const RoomMessage& request)
                { return tableChat(table.config().id, table.watchers(), request); });
        onTable("GetTableState",
                [](CCashTable& table, const RoomMessage& request)
                {
                    Out out;
                    out.push_back(table.tableState(request.id));
                    return out;
                });
        onTable("LeaveTable",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    table.standUp(static_cast<int>(request.connection));
                    table.unwatch(static_cast<int>(request.connection));
                    return result(request, {0, -1, ""});
                });
        // The seat's options (wait for the big blind, blinds, muck, automatic top-up, ...): taken
        // and answered; the room's own simple rules play the hands.
        // Commands 17 and 18 answer the run-it-twice offer the table made (yes, no), when one waits.
        onTable("PlayerCommand",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    const std::int32_t command = number<std::int32_t>(request, "command");
                    if (command == kRunItTwiceYes || command == kRunItTwiceNo)
                        table.answerRunItTwice(static_cast<int>(request.connection), command == kRunItTwiceYes);
                    return result(request, {0, -1, ""});
                });
        // The favourite's answer to the insurance offer: the premium (0 passes) and the outs it covers.
        onTable("InsuranceDecision",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    using Outs = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
                    const auto& listed = request.message->holderAs<Outs>("outs");
                    if (listed.count() > 52)
                        return result(request, {1, -1, "too many outs"});
                    std::vector<std::int32_t> outs;
                    for (std::size_t i = 0; i < listed.count(); ++i)
                    {
                        if (listed.at(i) > 51)
                            return result(request, {1, -1, "no such card"});
                        outs.push_back(static_cast<std::int32_t>(listed.at(i)));
                    }
                    return result(request, table.decideInsurance(static_cast<int>(request.connection),
                                                                 number<std::uint32_t>(request, "potIdx"),
                                                                 number<long long>(request, "insuranceAmount"), outs));
                });
        onTable("LeaveTableWithoutUnsubsribe",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    // 'N' leaves the chips on the time-based table's books, anything else settles.
                    const char method = request.field("tbtLeaveMethod") == std::to_string('N') ? 'N' : 'C';
                    const int connection = static_cast<int>(request.connection);
                    const bool held = table.holdsSeat(connection);
                    Out out = result(request, table.standUp(connection, method));
                    // The seat given up between hands shows free at once, as the seat taken shows taken.
                    if (held && !table.holdsSeat(connection))
                        if (std::unique_ptr<Poker::CMessage> shown = table.standingState(connection))
                            out.push_back(std::move(shown));
                    return out;
                });
        // Sitting out and back: answered, and between two hands the seat shown as it is now.
        for (const char* away : {"GoToAway", "ReturnFromAway"})
            onTable(away,
                    [result](CCashTable& table, const RoomMessage& request)
                    {
                        const int connection = static_cast<int>(request.connection);
                        const RoomResult done = table.sitOut(connection, request.typeName == "GoToAway");
                        if (done.code != 0)
                            roomLog(request.typeName + " at table " + std::to_string(table.config().id) +
                                    " refused: " + done.text);
                        Out out = result(request, done);
                        if (done.code == 0)
                            if (std::unique_ptr<Poker::CMessage> shown = table.awayState(connection))
                                out.push_back(std::move(shown));
                        return out;
                    });
        onTable("ReserveSeat",
                [this, result](CCashTable& table, const RoomMessage& request)
                {
                    // The seat shows its player to the reserving connection; the SitDown asks for the login.
                    const auto player = gamePlayers.find(request.connection);
                    const bool known = player != gamePlayers.end();
                    return result(request, table.reserve(static_cast<int>(request.connection),
                                                         number<int>(request, "seatIdx"),
                                                         known ? player->second.first : 0,
                                                         known ? player->second.second : std::string()));
                });
        onTable("UnreserveSeat",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    table.unreserve(static_cast<int>(request.connection));
                    return result(request, {0, -1, ""});
                });
        onTable("JoinWaitList",
                [this, result](CCashTable& table, const RoomMessage& request)
                {
                    const int connection = static_cast<int>(request.connection);
                    if (!request.message->valueHolder<bool>("join").value())
                        return result(request, table.leaveWaitList(connection));
                    const auto player = gamePlayers.find(request.connection);
                    if (player == gamePlayers.end())
                        return result(request, {1, -1, "log in first"});
                    const RoomResult joined = table.joinWaitList(connection, player->second.first, player->second.second);
                    if (joined.code != 0)
                        roomLog("table " + std::to_string(table.config().id) + ": wait list refused to player " +
                                std::to_string(player->second.first) + ": " + joined.text);
                    return result(request, joined);
                });
        onTable("TableSitDownBuyInRangeRequest",
                [](CCashTable& table, const RoomMessage& request)
                {
                    auto message = GameRoom::create("SitDownBuyInRangeResponse");
                    message->uintHolder("srcMsgId").setValue(request.id);
                    GameRoom::setField(*message, "minAmount", std::to_string(table.minBuyIn()));
                    GameRoom::setField(*message, "maxAmount", std::to_string(table.maxBuyIn()));
                    GameRoom::setField(*message, "secondsRangeValid", "60");
                    Out out;
                    out.push_back(std::move(message));
                    return out;
                });
        onTable("SitDown",
                [this, result](CCashTable& table, const RoomMessage& request)
                {
                    const auto player = gamePlayers.find(request.connection);
                    if (player == gamePlayers.end())
                        return result(request, {1, -1, "log in first"});
                    const RoomResult sat = table.sitDown(static_cast<int>(request.connection), player->second.first,
                                                         player->second.second, number<int>(request, "seatIdx"),
                                                         number<long long>(request, "cash"));
                    if (sat.code != 0)
                        roomLog("SitDown at table " + std::to_string(table.config().id) + " refused: " + sat.text);
                    Out out = result(request, sat);
                    // The player sees himself seated at once: between two hands no state would
                    // come until the next one, and the table would show his seat free meanwhile.
                    if (sat.code == 0)
                        if (std::unique_ptr<Poker::CMessage> shown = table.seatedState(static_cast<int>(request.connection)))
                            out.push_back(std::move(shown));
                    return out;
                });
        onTable("PlayEx",
                [result](CCashTable& table, const RoomMessage& request)
                {
                    const int action = number<int>(request, "action");
                    // A draw names the cards it gives up; a hand holds a few, so a longer list is
                    // refused without reading it.
                    const auto& indexes =
                        request.message->holderAs<Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>>(
                            "cardIndexes");
                    std::vector<std::int32_t> discards;
                    if (indexes.count() > 7)
                        return result(request, {1, -1, "too many cards to discard"});
                    for (std::size_t i = 0; i < indexes.count(); ++i) discards.push_back(indexes.at(i));
                    const RoomResult played = table.play(static_cast<int>(request.connection), action,
                                                         number<long long>(request, "funds"), discards);
                    roomLog("table " + std::to_string(table.config().id) + ": connection " +
                            std::to_string(request.connection) + " plays action " + std::to_string(action) +
                            (played.code == 0 ? "" : " (refused: " + played.text + ")"));
                    return result(request, played);
                });
    }

    // The room's thread: plays the tables and notices connections that went.
    void run()
    {
        // The room's time of the pass clock, and the machine's time at which the room's own began.
        const Clock::time_point started = roomStarted;
        const Clock::time_point opened = Clock::now();
        std::int64_t passes = 0;
        std::set<std::size_t> gone;
        std::map<std::pair<std::string, std::size_t>, std::size_t> faultsSeen;
        while (!stop.load())
        {
            try
            {
                std::vector<std::size_t> closed;
                for (const char* server : {kLobby, kGame})
                {
                    for (const auto& connection : room->connections(server))
                    {
                        const bool game = server == std::string(kGame);
                        if (game && !connection.open && gone.insert(connection.index).second)
                            closed.push_back(connection.index);
                        // Malformed or unexpected bytes: the room closed the connection; say why.
                        std::size_t& seen = faultsSeen[{server, connection.index}];
                        for (; seen < connection.faults.size(); ++seen)
                            roomLog(std::string(server) + " connection " + std::to_string(connection.index) + ": " +
                                    connection.faults[seen]);
                    }
                }
                std::vector<Outgoing> out;
                std::vector<std::pair<std::string, Outgoing>> routed;  // to a server of its own
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (const std::size_t index : closed)
                    {
                        gamePlayers.erase(index);
                        sessions.erase({kGame, index});
                        for (auto& [id, table] : tables) table->disconnected(static_cast<int>(index));
                        rummy->disconnected(static_cast<int>(index));
                        for (auto& [id, table] : chineseTables) table->disconnected(static_cast<int>(index));
                        for (PlayedTournament& each : played)
                        {
                            if (CCashTable* table = each.play->table())
                                table->disconnected(static_cast<int>(index));
                            each.subscribers.erase(static_cast<int>(index));
                            each.toldOfLevel.erase(static_cast<int>(index));
                        }
                        if (multi)
                            multi->disconnected(static_cast<int>(index));
                        multiSubscribers.erase(static_cast<int>(index));
                        multiToldOfLevel.erase(static_cast<int>(index));
                    }
                    for (auto& message : queued) routed.push_back(std::move(message));
                    queued.clear();
                    ++passes;
                    roomNow = options.passClockMs > 0
                                  ? started + std::chrono::milliseconds(passes * options.passClockMs)
                                  : started + (Clock::now() - opened);
                    const Clock::time_point now = roomNow;
                    if (options.cashTablesDeal)
                    {
                        for (auto& [id, table] : tables)
                        {
                            auto messages = table->advance(now);
                            for (auto& message : messages) out.push_back(std::move(message));
                        }
                        for (auto& [id, table] : chineseTables)
                            for (auto& message : table->advance(now)) out.push_back(std::move(message));
                    }
                    playTournaments(now, routed);
                    playMultiTable(now, routed);
                    for (auto& message : rummy->advance(now)) out.push_back(std::move(message));
                }
                for (auto& [server, message] : routed)
                {
                    if (server == kGame && gone.count(static_cast<std::size_t>(message.connection)) != 0)
                        continue;
                    // A message for a seat without a connection goes nowhere: -1 would send it to
                    // every connection of the server, a seat's own cards included.
                    if (message.connection < 0)
                        continue;
                    try
                    {
                        room->push(server, std::move(message.message), message.connection);
                    }
                    catch (const std::exception&)
                    {
                        // The connection closed since: the next pass notices it.
                    }
                }
                for (auto& message : out)
                {
                    if (gone.count(static_cast<std::size_t>(message.connection)) != 0)
                        continue;
                    if (message.connection < 0)
                        continue;
                    try
                    {
                        room->push(kGame, std::move(message.message), message.connection);
                    }
                    catch (const std::exception&)
                    {
                        // The connection closed since: the next pass notices it.
                    }
                }
            }
            catch (const std::exception& error)
            {
                roomLog(std::string("pump: ") + error.what());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(options.passRestMs, 0)));
        }
    }
};

// The web API of the players' profiles on the server of the mini-config's endpoints (its "webApiUrl"
// is that server's "/api"), with the trophy pictures its profiles name; a profile's nick is the
// player's login name.
std::unique_ptr<CPlayerProfiles> installPlayerProfiles(zad::test::HttpServer& server, std::mutex& mutex,
                                                       const std::map<std::string, std::uint32_t>& playerIds)
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char joined[32] = {};
    std::strftime(joined, sizeof joined, "%Y-%m-%dT%H:%M:%SZ", &utc);
    auto made = std::make_unique<CPlayerProfiles>(
        [&mutex, &playerIds](std::uint32_t id) {
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto& [name, known] : playerIds)
                if (known == id)
                    return name;
            return std::string();
        },
        server.url("/img/"), joined);
    CPlayerProfiles* profiles = made.get();
    server.routeHandler("/api/users/",
                        [profiles](const zad::test::HttpRequest& request) { return profiles->answer(request); });
    for (const auto& [name, png] : CPlayerProfiles::trophyPictures())
        server.route("/img/" + name, zad::test::HttpAnswer::respond(200, png, {{"Content-Type", "image/png"}}));
    return made;
}

CLocalRoom::CLocalRoom(LocalRoomOptions options) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.options = std::move(options);
    d.kept = std::make_unique<zad::localroom::CKeptPlayerOptions>(d.options.dataFolder);
    auto lobby = zad::test::RoomScript::lobbyServer();
    lobby.port = d.options.lobbyPort;
    zad::test::RoomServerOptions game;
    game.name = kGame;
    game.port = d.options.gamePort;
    for (auto* server : {&lobby, &game})
    {
        server->tls = d.options.tls;
        server->certificatePem = d.options.serverPem;
        server->authoritiesPem = d.options.authorityPem;
        server->answerUnmatched = true;
    }
    d.room = std::make_unique<GameRoom>(std::vector<zad::test::RoomServerOptions>{lobby, game});
    d.gameServerPort = d.room->port(kGame);
    // The room's services (avatars, web API, address resolver, crash upload) speak https like its
    // pages: a release client refuses plain http.
    d.http = d.options.tls ? std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(200, ""),
                                                                     zad::test::HttpTls{d.options.serverPem})
                           : std::make_unique<zad::test::HttpServer>();
    d.pages = d.options.tls ? std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""),
                                                                      zad::test::HttpTls{d.options.serverPem})
                            : std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""));
    for (const RoomPage& page : roomPages())
        d.pages->route(page.path, zad::test::HttpAnswer::respond(200, withWidgetsReceiver(page.html),
                                                                 {{"Content-Type", "text/html; charset=utf-8"}}));
    d.profiles = installPlayerProfiles(*d.http, d.mutex, d.playerIds);
    d.social = std::make_unique<zad::localroom::CSocialSignIn>(d.pages->url("/social/signed-out"));
    d.social->install(*d.http, *d.pages);
    // The casino's game categories under the web API.
    d.http->route("/api/casino/category-list",
                  zad::test::HttpAnswer::respond(
                      200,
                      R"({"data":[{"type":"game-category","attributes":{"alias":"all","name":"All games"}},)"
                      R"({"type":"game-category","attributes":{"alias":"table","name":"Table"}},)"
                      R"({"type":"game-category","attributes":{"alias":"slots","name":"Slots"}},)"
                      R"({"type":"game-category","attributes":{"alias":"instant","name":"Instant"}}]})",
                      {{"Content-Type", "application/json"}}));
    // The room's own support chat under the web API, which the lobby's support button shows.
    d.http->route("/api/resources/html/hubspotchat",
                  zad::test::HttpAnswer::respond(
                      200,
                      withWidgetsReceiver(
                          "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
                          "<h2>Support chat</h2><p>The local room's support answers every question with a smile.</p>"
                          "<p><a href=\"poker://on-close\">Close</a></p></body></html>"),
                      {{"Content-Type", "text/html; charset=utf-8"}}));
    d.installCashierPages();
    // The support desk's form (the lobby's Help desk and Contact us): a posted message that comes
    // with a session's authorisation is taken; the room's log says how long it was, never what
    // it said nor the authorisation.
    d.pages->routeHandler("/support-message", [](const zad::test::HttpRequest& request) {
        const std::string message = request.part("message").body;
        if (request.method != "POST" || message.empty() || request.part("auth").body.empty())
        {
            roomLog("support message refused");
            return zad::test::HttpAnswer::respond(400, "The message was not taken.");
        }
        roomLog("support message taken: " + std::to_string(message.size()) + " bytes");
        // The service's word for a message taken: the client reads any other body as a refusal.
        return zad::test::HttpAnswer::respond(200, "OK:0:SUCCESS", {{"Content-Type", "text/plain; charset=utf-8"}});
    });

    zad::test::RoomScriptOptions script;
    script.nickName = "player";
    // 'A': the VIP points of the month, which the VIP status dialog shows against the levels of the
    // configuration's rate table.
    script.balances = {{'P', 1000000}, {'R', 250000}, {'A', 1234500}};
    // Play chips, the room's default currency (the one a created table plays for unless the player
    // picks another), and a real-money currency whose responsible-gaming limits the player may set,
    // whose balance the wallet and the cashier corner show, and in which the player may have the
    // amounts shown (the display currency of the menus and the table's settings pages).
    script.currencies = {{2, 'P', "mt.money-17", "Play chips", "PLM", 0, "%1", 0, Poker::CCurrencyInfo::kDefault},
                         {1, 'R', "mt.money-01", "Dollar", "USD", 2, "$%1", 0, Poker::CCurrencyInfo::kDisplayMoneyType},
                         // Points, not money: kept out of the real-money lists.
                         {3, 'A', "mt.money-18", "VIP points", "VPT", 2, "%1", Poker::CCurrencyInfo::kRealMoney}};
    script.rates.clear();
    script.gameServers = {{kGame, 1, "HO6PXG[]ZSTRDBQ^#", true}};
    std::vector<std::pair<char, char>> rotation;
    for (const MixedGame& game : kMixedRotation) rotation.emplace_back(game.gameType, game.potType);
    script.mixedGames = {{kMixedName, rotation}};
    script.activePlayers = 0;
    // The limit's short label as the room's converters name it beside "NL" and "PL": the
    // built-in text is the bare letter "F", which captions would show as "F Hold'em".
    script.converterTexts = {{"PotType", "pt.fixed", "FL"}};
    // Every level may change its avatar (the avatar manager of the lobby and the tables).
    for (zad::test::ScriptPlayerLevel& level : script.levels)
        level.permissionFlags |= Poker::CPlayerLevelInfo::kAllowChangeAvatar;
    // Every player may post to the lobby chat, as the room posts their lines back to them.
    if (std::find(script.permissions.begin(), script.permissions.end(), kLobbyChatPermission) == script.permissions.end())
        script.permissions.push_back(kLobbyChatPermission);
    // The client times its greeting and keep-alive on every server: answered, as a room does,
    // they keep its connection indicator at its true level.
    script.answerAnnouncements = true;
    script.antiBot = d.options.antiBot;
    // The odds the insurance table pays, as its players' panels show them (insuranceOdds).
    if (d.options.insuranceTable != 0)
    {
        script.insuranceOddsXml = "<odds game-type=\"gt.holdem\">";
        for (std::size_t outs = 1; insuranceOdds(outs) > 0.0; ++outs)
        {
            std::ostringstream item;
            item.imbue(std::locale::classic());
            item << "<item outs=\"" << outs << "\" odds=\"" << insuranceOdds(outs) << "\"/>";
            script.insuranceOddsXml += item.str();
        }
        script.insuranceOddsXml += "</odds>";
    }
    const std::uint32_t seed =
        d.options.seed != 0 ? d.options.seed
                            : static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    d.createdSeed = seed + 599;
    std::uint32_t n = 0;
    for (CashTableConfig config : cashTables())
    {
        config.stepMs = d.options.stepMs;
        config.handPauseMs = d.options.handPauseMs;
        config.turnTimeoutMs = d.options.turnTimeoutMs;
        config.scriptedStack = config.bigBlind * 100;
        if (config.id == d.options.fullTable && config.id != kFastFoldTable)
        {
            config.scriptedFill = true;
            config.scriptedPlayers = config.seats;
        }
        // Now and then a scripted player moves all in, so that side pots come up in play.
        config.allInPercent = 3;
        const bool runsTwice = config.id == d.options.runItTwiceTable && config.id != kFastFoldTable;
        if (runsTwice)
        {
            config.runItTwiceMode = 'S';
            config.allInPercent = 100;
        }
        config.sitOutAllowed = config.id != d.options.noSitOutTable;
        if (config.id == d.options.shoveTable && config.id != kFastFoldTable)
            config.allInPercent = 100;
        const bool insures = config.id == d.options.insuranceTable && config.id != kFastFoldTable;
        if (insures)
        {
            config.insurance = true;
            config.allInPercent = 100;
        }
        ScriptTable listed;
        listed.id = config.id;
        listed.name = config.name;
        listed.gameType = config.gameType;
        listed.smallBlind = config.smallBlind;
        listed.bigBlind = config.bigBlind;
        listed.seats = config.seats;
        listed.players = config.scriptedPlayers;
        listed.moneyType = 'P';
        listed.potType = config.potType;
        listed.server = kGame;
        listed.mixedGameTypeName = config.mixedName;
        // The room's chat takes the lines of those who watch a table as well (tableChat).
        listed.watchersWriteToChatMode = 'E';
        listed.runItTwiceMode = config.runItTwiceMode;
        if (insures)
            listed.flags |= kInsuranceFlag;
        if (config.id == kTimeBasedTable)
        {
            config.playTimeLimit = kTimeBasedSeconds;
            listed.flags |= kTimeBasedFlag;
            listed.playTimeLimit = kTimeBasedSeconds;
            listed.resumeStamp = zad::base::utcNowAsString().c_str();
            listed.tbtRakeSchema = 'W';
        }
        if (config.id == kFastFoldTable)
            listed.flags |= kFastFoldFlag;
        auto table = std::make_unique<CCashTable>(config, seed + n++);
        listed.minBuyIn = table->minBuyIn();
        listed.maxBuyIn = table->maxBuyIn();
        listed.recordsBuyInRange = true;
        script.tables.push_back(listed);
        // The list of tables in the log: a program driving a client (the play check) finds a
        // table's row in the lobby by its name and game. The fast-fold pool's line says so after
        // its seats: it is no row of its game's tab.
        roomLog("table " + std::to_string(config.id) + " \"" + config.name + "\": game " +
                std::string(1, config.gameType) + ", limit " + std::string(1, config.potType) + ", " +
                std::to_string(config.seats) + " seats" + (config.id == kFastFoldTable ? ", fast fold" : ""));
        script.activePlayers += static_cast<std::int32_t>(config.scriptedPlayers);
        d.tables.emplace(config.id, std::move(table));
    }
    {
        zad::localroom::ChineseTableConfig config = chineseTable();
        config.stepMs = d.options.stepMs;
        config.handPauseMs = d.options.handPauseMs;
        config.turnTimeoutMs = d.options.chineseTurnTimeoutMs;
        ScriptTable listed;
        listed.id = config.id;
        listed.name = config.name;
        listed.gameType = 'N';
        listed.watchersWriteToChatMode = 'E';
        listed.smallBlind = config.unit;
        listed.bigBlind = config.unit;
        listed.seats = config.seats;
        listed.players = config.scriptedPlayers;
        listed.moneyType = 'P';
        listed.potType = 'F';
        listed.server = kGame;
        auto table = std::make_unique<zad::localroom::CChineseTable>(config, seed + n++);
        listed.minBuyIn = table->minBuyIn();
        listed.maxBuyIn = table->maxBuyIn();
        listed.recordsBuyInRange = true;
        script.tables.push_back(listed);
        script.gameServers.front().gameTypes += 'N';
        roomLog("table " + std::to_string(config.id) + " \"" + config.name + "\": game N, " +
                std::to_string(config.seats) + " seats");
        script.activePlayers += static_cast<std::int32_t>(config.scriptedPlayers);
        d.chineseTables.emplace(config.id, std::move(table));
    }
    script.tournaments = tournaments();
    // The tournament lobbies list the levels of the RulesConfig table their tournament names: each
    // tournament's own, the blinds its table plays (no antes).
    script.levelTables.clear();
    // A tournament's play-money no-limit Hold'em table, listed with its tournament, and the
    // tournament's run on it.
    const auto tournamentTable = [&](std::uint32_t tableId, const char* name, std::uint32_t tournamentId,
                                     std::uint32_t seats, std::vector<TournamentLevel> levels)
    {
        ScriptLevelTable structure;
        structure.name = "Levels " + std::to_string(tournamentId);
        for (const TournamentLevel& level : levels) structure.levels.emplace_back(level.smallBlind, 0);
        for (ScriptTournament& listed : script.tournaments)
            if (listed.id == tournamentId)
                listed.levelTableName = structure.name;
        script.levelTables.push_back(std::move(structure));
        ScriptTable listed;
        listed.id = tableId;
        listed.name = name;
        listed.gameType = 'H';
        listed.smallBlind = levels.front().smallBlind;
        listed.bigBlind = levels.front().bigBlind;
        listed.seats = seats;
        listed.moneyType = 'P';
        listed.potType = 'U';
        listed.tournamentId = tournamentId;
        listed.server = kGame;
        script.tables.push_back(listed);

        SitAndGoConfig config;
        config.table.id = tableId;
        config.table.name = listed.name;
        config.table.seats = seats;
        config.table.tournamentId = tournamentId;
        config.table.levels = std::move(levels);
        config.table.allInPercent = 3;
        config.table.stepMs = d.options.stepMs;
        config.table.handPauseMs = d.options.handPauseMs;
        config.table.turnTimeoutMs = d.options.turnTimeoutMs;
        return config;
    };
    // A tournament's levels last the whole seconds of about `hands` hands at its table's pace;
    // the table raises them by its clock, and the lobby record tells the same time.
    const auto levelSecondsOf = [&](std::uint32_t tournamentId, CashTableConfig& table, std::size_t hands)
    {
        const std::int32_t seconds = std::max(secondsOfHands(table, hands), 1);
        table.levelMs = seconds * 1000;
        for (ScriptTournament& listed : script.tournaments)
            if (listed.id == tournamentId)
                listed.levelSeconds = static_cast<std::uint32_t>(seconds);
    };
    // Its record tells the stack each entrant starts with.
    const auto startChipsOf = [&](std::uint32_t tournamentId, std::int64_t chips)
    {
        for (ScriptTournament& listed : script.tournaments)
            if (listed.id == tournamentId)
                listed.startChips = chips;
    };
    {
        SitAndGoConfig sng = tournamentTable(kSitAndGoTable, "Turbo Sit&Go table 1", kSitAndGoId, 6,
                                             {{10, 20}, {15, 30}, {25, 50}, {50, 100}, {75, 150}, {100, 200},
                                              {150, 300}, {200, 400}});
        levelSecondsOf(kSitAndGoId, sng.table, 6);
        sng.table.prizes = {3000, 1800, 1200};  // the six buy-ins of 1000
        sng.chips = 1500;
        startChipsOf(kSitAndGoId, sng.chips);
        sng.fillDelayMs = d.options.sitAndGoFillMs;
        sng.table.levelsBeforeBreak = 4;
        sng.table.breakMs = d.options.breakMs;
        d.played.push_back({kSitAndGoId, kSitAndGoTable, 1000, std::make_unique<CSitAndGo>(sng, seed + 99)});
        d.played.back().startUtc = zad::base::utcNowAsString().c_str();
    }
    {
        // The scheduled tournament: its table, its start a while after the room's, its structure.
        const int startSeconds = std::max(0, d.options.scheduledStartSeconds);
        for (ScriptTournament& listed : script.tournaments)
            if (listed.id == kScheduledId)
                listed.start = zad::base::addSeconds(zad::base::utcNowAsString(), startSeconds).c_str();
        SitAndGoConfig cup = tournamentTable(kScheduledTable, "Sunday Play Money Cup table 1", kScheduledId, 9,
                                             {{25, 50}, {50, 100}, {75, 150}, {100, 200}, {150, 300}, {200, 400},
                                              {300, 600}, {400, 800}});
        levelSecondsOf(kScheduledId, cup.table, 8);
        cup.table.prizes = {22500, 13500, 9000};  // the nine buy-ins of 5000
        cup.chips = 3000;
        startChipsOf(kScheduledId, cup.chips);
        cup.startAt = d.roomStarted + std::chrono::seconds(startSeconds);
        // Rebuys during the first two levels, the add-on in the second.
        cup.rebuyLevels = 2;
        cup.rebuyDecisionMs = d.options.rebuyDecisionMs;
        cup.rebuysAllowed = 2;
        cup.rebuyPrice = 5000;
        cup.addonChips = 5000;
        cup.addonPrice = 5000;
        cup.table.levelsBeforeBreak = 2;
        cup.table.breakMs = d.options.breakMs;
        d.played.push_back({kScheduledId, kScheduledTable, 5000, std::make_unique<CSitAndGo>(cup, seed + 199)});
    }
    {
        // The Spin&Go: three places filled like the Sit&Go's, the drawn prize to the winner.
        SitAndGoConfig spin = tournamentTable(kSpinTable, "Spin&Go table 1", kSpinId, 3,
                                              {{10, 20}, {15, 30}, {25, 50}, {50, 100}, {100, 200}});
        levelSecondsOf(kSpinId, spin.table, 5);
        spin.table.prizes = {kSpinDrawnPrize};
        spin.chips = 500;
        startChipsOf(kSpinId, spin.chips);
        spin.fillDelayMs = d.options.sitAndGoFillMs;
        spin.table.firstHandDelayMs = d.options.spinSlotMachineMs;
        d.played.push_back({kSpinId, kSpinTable, kSpinBuyIn, std::make_unique<CSitAndGo>(spin, seed + 299)});
        d.played.back().startUtc = zad::base::utcNowAsString().c_str();
    }
    {
        // The multi-table tournament: its tables listed with it, its levels by time.
        const std::vector<TournamentLevel> levels{{10, 20},  {15, 30},   {25, 50},   {50, 100},  {75, 150},
                                                  {100, 200}, {150, 300}, {200, 400}, {300, 600}, {500, 1000}};
        ScriptLevelTable structure;
        structure.name = "Levels " + std::to_string(kMultiTableId);
        for (const TournamentLevel& level : levels) structure.levels.emplace_back(level.smallBlind, 0);
        const int startSeconds = std::max(0, d.options.multiTableStartSeconds);
        for (ScriptTournament& listed : script.tournaments)
            if (listed.id == kMultiTableId)
            {
                listed.levelTableName = structure.name;
                listed.start = zad::base::addSeconds(zad::base::utcNowAsString(), startSeconds).c_str();
            }
        script.levelTables.push_back(std::move(structure));
        MultiTableConfig config;
        config.tournamentId = kMultiTableId;
        config.name = kMultiTableName;
        config.tableIds = kMultiTables;
        config.seats = kMultiTableSeats;
        config.chips = 1500;
        startChipsOf(kMultiTableId, config.chips);
        config.levels = levels;
        config.levelMs = std::max(1000, d.options.multiTableLevelMs);
        config.prizes = {18000, 10800, 7200};  // the eighteen buy-ins
        config.startAt = d.roomStarted + std::chrono::seconds(startSeconds);
        config.stepMs = d.options.stepMs;
        config.handPauseMs = d.options.handPauseMs;
        config.turnTimeoutMs = d.options.turnTimeoutMs;
        for (std::size_t t = 0; t < kMultiTables.size(); ++t)
        {
            ScriptTable listed;
            listed.id = kMultiTables[t];
            listed.name = config.name + " table " + std::to_string(t + 1);
            listed.gameType = 'H';
            listed.smallBlind = levels.front().smallBlind;
            listed.bigBlind = levels.front().bigBlind;
            listed.seats = kMultiTableSeats;
            listed.moneyType = 'P';
            listed.potType = 'U';
            listed.tournamentId = kMultiTableId;
            listed.server = kGame;
            script.tables.push_back(listed);
        }
        d.multi = std::make_unique<CMultiTableTournament>(config, seed + 499);
    }
    // The top prize of the Spin&Go's level: its buy-in times the largest pool's multiple.
    script.spinPrizeTables = {{kSpinPrizeTable, static_cast<std::uint32_t>(kSpinPrizePools.back() / kSpinBuyIn)}};
    script.pageOptions = {{"RestorePasswordURL", d.pages->url("/restore-password")},
                          {"UserAccountURL", d.pages->url("/account")},
                          {"DepositURL", d.pages->url("/deposit")},
                          {"WithdrawalURL", d.pages->url("/withdrawal")},
                          {"gameRulesURL", d.pages->url("/game-rules")},
                          {"PersonalStatisticsURL", d.pages->url("/personal-statistics")},
                          {"BonusesInfoURL", d.pages->url("/bonuses")},
                          {"LuckySpinLotteryURL", d.pages->url("/lucky-spin")},
                          {"LuckySpinLiteURL", d.pages->url("/lucky-spin-lite")},
                          {"VIPStatusInfoURL", d.pages->url("/vip-levels")},
                          {"WebPromotionsURL", d.pages->url("/web-promotions")},
                          {"SupportMessageURL", d.pages->url("/support-message")},
                          // No transfer touches a first-deposit bonus here.
                          {"FirstDepositBonusURL", d.http->url("/first-deposit-bonus")}};
    d.http->route("/first-deposit-bonus", zad::test::HttpAnswer::respond(200, "0"));
    if (d.options.lobbyBanners)
    {
        for (const auto& [key, path] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"PromoListURL", "/promotions"},
                 {"PromoURL", "/promotion"},
                 {"PromotionsURL", "/promotions"},
                 {"RewardsURL", "/rewards"},
                 {"SportsBookURL", "/sportsbook"},
                 {"GameTypeBannerURL", "/game-type"}})
            script.pageOptions.emplace_back(key, d.pages->url(path));
    }
    if (!d.options.serverPem.empty())
    {
        d.invitations = std::make_unique<zad::localroom::CInvitationService>(d.options.serverPem);
        script.pageOptions.emplace_back("TournamentInvitationURL", d.invitations->url());
    }
    // The rummy tables of the three kinds, each with its play-now row.
    RummyRoomOptions rummyOptions;
    rummyOptions.stepMs = d.options.stepMs;
    rummyOptions.handPauseMs = d.options.handPauseMs;
    rummyOptions.turnTimeoutMs = d.options.turnTimeoutMs;
    rummyOptions.seed = seed + 399;
    rummyOptions.splitFromDeal = d.options.rummySplitFromDeal;
    rummyOptions.answerMs = d.options.rummyAnswerMs;
    rummyOptions.splitAnswerMs = d.options.rummySplitAnswerMs;
    rummyOptions.scriptedTurnLimit = d.options.rummyScriptedTurnLimit;
    rummyOptions.resultsAgainMs = d.options.rummyResultsAgainMs;
    rummyOptions.resultsMs = d.options.rummyResultsMs;
    rummyOptions.practice = d.options.rummyPractice;
    d.rummy = std::make_unique<CRummyRoom>(rummyOptions);
    for (const ScriptTable& listed : d.rummy->listed(kGame))
    {
        script.tables.push_back(listed);
        roomLog("table " + std::to_string(listed.id) + " \"" + listed.name + "\": game " +
                std::string(1, listed.gameType) + ", rummy");
    }
    script.gameServers.front().gameTypes += "AVW";
    script.activeTables = static_cast<std::int32_t>(script.tables.size());
    script.activeTournaments = static_cast<std::int32_t>(script.tournaments.size());
    d.script = std::make_unique<zad::test::RoomScript>(*d.room, *d.http, script);
    // The tables deal hand after hand for as long as the room runs: of the hands no client played
    // from a seat, each table keeps the latest few for its replays, so the memory stays flat.
    d.script->handArchive().setWatchedHandsPerTable(kWatchedHandsPerTable);

    // The room's own answers go in first: the room takes the first rule that matches.
    d.installMultiTable();
    d.installLogin();
    d.accounts.answerMs = d.options.accountAnswerMs;
    d.accounts.install(
        *d.room,
        [&d](std::size_t connection) {
            std::lock_guard<std::mutex> lock(d.mutex);
            const auto found = d.lobbyPlayers.find(connection);
            return found != d.lobbyPlayers.end() ? found->second : 0u;
        },
        [&d](std::uint32_t player) {
            std::lock_guard<std::mutex> lock(d.mutex);
            for (const auto& [login, known] : d.playerIds)
                if (known == player)
                    return login;
            return std::string();
        },
        [&d](const std::string& name) { return d.detailsOf(name); });
    d.installLobbyState();
    d.installLobbyChat();
    d.rummy->install(*d.room, kGame, [&d](std::size_t connection) {
        std::lock_guard<std::mutex> lock(d.mutex);
        const auto found = d.gamePlayers.find(connection);
        return found != d.gamePlayers.end() ? found->second : std::pair<std::uint32_t, std::string>{0, ""};
    });
    d.installTables();
    d.installPlayNowTable();
    d.installTournamentLists();
    d.installGrantTickets();
    d.installSpinRegistration();
    d.installTournamentAnswers();
    d.installRebuys();
    d.installTableHistory();
    d.installPlayerStatistics();
    d.installTableCreation();
    // The player search finds the players logged in by their login names and the scripted ones by
    // their nicknames, with the tables they sit at.
    zad::localroom::installPlayerSearch(*d.room, [&d](const std::string& nick) {
        std::lock_guard<std::mutex> lock(d.mutex);
        return d.findPlayer(nick);
    });
    // The transfer dialog's nickname search and transfers: the logged-in players and the
    // scripted ones at the cash tables.
    d.transfers.install(
        *d.room,
        [&d](std::size_t connection) {
            std::lock_guard<std::mutex> lock(d.mutex);
            const auto found = d.lobbyPlayers.find(connection);
            return found != d.lobbyPlayers.end() ? found->second : 0u;
        },
        [&d] {
            std::vector<zad::localroom::KnownPlayer> known;
            std::lock_guard<std::mutex> lock(d.mutex);
            for (const auto& [login, id] : d.playerIds)
                known.push_back({id, login});
            for (const auto& [id, table] : d.chineseTables)
                for (const auto& [player, nick] : table->scriptedPlayers())
                    known.push_back({player, nick});
            for (const auto& [id, table] : d.tables)
                for (const auto& [player, nick] : table->scriptedPlayers())
                    known.push_back({player, nick});
            return known;
        });
    d.script->installLogin();
    d.script->installLobbyLists();

    const auto listed = d.script->tablesList(0, 0);
    using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
    const auto& rows = listed->holderAs<TableList>("tables");
    for (std::size_t i = 0; i < rows.count(); ++i)
    {
        d.tableInfos[rows.at(i).m_id] = rows.at(i);
        d.patchAccess(d.tableInfos[rows.at(i).m_id]);
    }
    for (const std::uint32_t tournament : {kSitAndGoId, kScheduledId, kSpinId})
    {
        const auto tournamentTables = d.script->tournamentTables(0, tournament);
        const auto& tournamentRows = tournamentTables->holderAs<TableList>("tables");
        for (std::size_t i = 0; i < tournamentRows.count(); ++i)
            d.tableInfos[tournamentRows.at(i).m_id] = tournamentRows.at(i);
    }
    {
        const auto multiTables = d.script->tournamentTables(0, kMultiTableId);
        const auto& multiRows = multiTables->holderAs<TableList>("tables");
        for (std::size_t i = 0; i < multiRows.count(); ++i) d.tableInfos[multiRows.at(i).m_id] = multiRows.at(i);
    }
    for (auto& [id, info] : d.tableInfos)
    {
        d.rummy->patch(info);
        d.rummy->setTableInfo(info);
    }
    // The tables keep the hands they deal; the lobby answers replays and hand lists from them.
    for (auto& [id, table] : d.tables)
        table->keepHands(&d.script->handArchive(), d.tableInfos[id]);
    // The player's own hands and tournaments of a period first; a table's hand list after them.
    zad::localroom::installPlayerHandsHistory(*d.room, d.script->handArchive(), [&d](std::size_t connection) {
        std::lock_guard<std::mutex> lock(d.mutex);
        const auto found = d.lobbyPlayers.find(connection);
        return found != d.lobbyPlayers.end() ? found->second : 0u;
    }, kSitAndGoId);
    // The club owner history: the room as one club, from the hands its tables keep.
    zad::localroom::installClubOwnerHistory(*d.room, *d.script, [&d](std::size_t connection) {
        std::lock_guard<std::mutex> lock(d.mutex);
        const auto found = d.lobbyPlayers.find(connection);
        return found != d.lobbyPlayers.end() ? found->second : 0u;
    }, kSitAndGoId);
    // The limits each player sets per money type.
    zad::localroom::installPlayerLimits(*d.room, [&d](std::size_t connection) {
        std::lock_guard<std::mutex> lock(d.mutex);
        const auto found = d.lobbyPlayers.find(connection);
        return found != d.lobbyPlayers.end() ? found->second : 0u;
    });
    d.script->installHandHistory([&d](std::size_t connection) {
        std::lock_guard<std::mutex> lock(d.mutex);
        const auto found = d.lobbyPlayers.find(connection);
        return found != d.lobbyPlayers.end() ? found->second : 0u;
    });

    d.pump = std::thread([&d] { d.run(); });
}

CLocalRoom::~CLocalRoom()
{
    m_impl->stop = true;
    if (m_impl->pump.joinable())
        m_impl->pump.join();
    // The room's rules use the tables: its thread stops before they go.
    m_impl->room.reset();
    m_impl->http.reset();
    m_impl->pages.reset();
    m_impl->invitations.reset();
}

std::uint32_t CLocalRoom::playerId(const std::string& loginName) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const auto found = m_impl->playerIds.find(loginName);
    return found != m_impl->playerIds.end() ? found->second : 0;
}

std::map<std::string, std::string> CLocalRoom::storedOptions(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const std::string login = m_impl->loginOf(id);
    if (login.empty() || m_impl->kept == nullptr)
        return {};
    return m_impl->kept->storedOptions(login);
}

std::int64_t CLocalRoom::realMoneyBalance(std::uint32_t id) const
{
    return m_impl->transfers.balance(id);
}

std::string CLocalRoom::keptStatus(std::uint32_t id) const
{
    return m_impl->profiles != nullptr ? m_impl->profiles->status(id) : std::string();
}

std::string CLocalRoom::keptFavoriteHand(std::uint32_t id) const
{
    return m_impl->profiles != nullptr ? m_impl->profiles->favoriteHand(id) : std::string();
}

std::vector<std::string> CLocalRoom::tournamentInvitations() const
{
    return m_impl->invitations != nullptr ? m_impl->invitations->invited() : std::vector<std::string>();
}

std::string CLocalRoom::pageUrl(const std::string& path) const
{
    return m_impl->pages->url(path);
}

unsigned short CLocalRoom::lobbyPort() const
{
    return m_impl->room->port(kLobby);
}

unsigned short CLocalRoom::gamePort() const
{
    return m_impl->room->port(kGame);
}

unsigned short CLocalRoom::httpPort() const
{
    return m_impl->http->port();
}

std::vector<LocalTableView> CLocalRoom::tables() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::vector<LocalTableView> out;
    for (const auto& [id, table] : m_impl->tables)
    {
        std::vector<std::uint32_t> scripted;
        for (const auto& [playerId, nick] : table->scriptedPlayers())
            scripted.push_back(playerId);
        out.push_back({id, table->config().gameType, table->config().seats, table->handsCompleted(),
                       table->chipsAtTable(), table->clientActions(), table->watcherCount(),
                       table->config().name, table->clientsSeated(), table->waitingPlayers(), scripted,
                       table->seatsOffered()});
        out.back().clientsInHand = table->clientsInHand();
        out.back().clientsSittingOut = table->clientsSittingOut();
        out.back().sitOutRefusals = table->sitOutRefusals();
        const CCashTable::RunItTwiceFigures& twice = table->runItTwiceFigures();
        out.back().runItTwiceOffers = twice.offers;
        out.back().runItTwiceYes = twice.yes;
        out.back().runItTwiceNo = twice.no;
        out.back().handsRunTwice = twice.handsRunTwice;
        const CCashTable::InsuranceFigures& insured = table->insuranceFigures();
        out.back().insuranceOffers = insured.offers;
        out.back().insuranceBought = insured.bought;
        out.back().insurancePassed = insured.passed;
        out.back().insurancePaidOut = insured.paidOut;
        out.back().lastInsurancePremium = insured.lastPremium;
        const auto chatted = m_impl->tableChatLines.find(id);
        out.back().chatLines = chatted != m_impl->tableChatLines.end() ? chatted->second : 0;
    }
    for (const auto& [id, table] : m_impl->chineseTables)
    {
        out.push_back({id, 'N', table->config().seats, table->handsCompleted(), table->chipsAtTable(),
                       table->clientActions(), table->watcherCount(), table->config().name, table->clientsSeated()});
        out.back().clientsInHand = table->clientsInHand();
        out.back().betweenHands = table->betweenHands();
    }
    return out;
}

std::vector<std::pair<std::uint32_t, RummyTableView>> CLocalRoom::rummyTables() const
{
    return m_impl->rummy->tables();
}

void CLocalRoom::setRummyTurnTimeoutMs(int ms)
{
    m_impl->rummy->setTurnTimeoutMs(ms);
}

void CLocalRoom::endRummyQuestionTime()
{
    m_impl->rummy->endQuestionTime();
}

CLocalRoom::SitAndGoView CLocalRoom::sitAndGo() const
{
    return tournament(kSitAndGoId);
}

CLocalRoom::SitAndGoView CLocalRoom::tournament(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    SitAndGoView view;
    if (id == kMultiTableId && m_impl->multi)
    {
        const CMultiTableTournament& multi = *m_impl->multi;
        view.state = multi.state() == CMultiTableTournament::State::Registering ? 'G'
                     : multi.state() == CMultiTableTournament::State::Playing   ? 'R'
                                                                                 : 'D';
        view.entrants = multi.entrants().size();
        for (const MultiTableFinisher& each : multi.finishers())
            view.places.emplace_back(each.player.playerId, each.player.place);
        view.balances = m_impl->balances;
        return view;
    }
    const Impl::PlayedTournament* played = m_impl->playedTournament(id);
    if (played == nullptr)
        return view;
    const CSitAndGo& sng = *played->play;
    view.state = sng.state() == CSitAndGo::State::Registering ? 'G'
                 : sng.state() == CSitAndGo::State::Playing   ? 'R'
                                                               : 'D';
    view.entrants = sng.entrants().size();
    if (const CCashTable* table = sng.table())
        for (const TournamentFinisher& each : table->finishers()) view.places.emplace_back(each.playerId, each.place);
    view.balances = m_impl->balances;
    return view;
}

}  // namespace zad::localroom
