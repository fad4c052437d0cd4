#include "devtools/local_room/local_room_impl.h"

namespace zad::localroom
{

void CLocalRoom::Impl::run()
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
        if (config.id == d.options.calmTable)
            config.allInPercent = 0;
        const bool runsTwice = config.id == d.options.runItTwiceTable && config.id != kFastFoldTable;
        if (runsTwice)
        {
            config.runItTwiceMode = 'S';
            config.allInPercent = 100;
        }
        config.sitOutAllowed = config.id != d.options.noSitOutTable;
        config.passive = config.id == d.options.passiveTable;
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
        out.back().handsAbandoned = table->handsAbandoned();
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
