// The local room's lobby and accounts (CLocalRoom::Impl, local_room_impl.h): the players and their
// login, options and details, the cashier's pages, the lobby chat and state, the statistics.

#include "devtools/local_room/local_room_impl.h"

namespace zad::localroom
{

// Callers in this file hold the mutex, since this may add to playerIds. The counter is raised
// before it is used: with nextPlayerId at 7 a new name gets 8, and a second call with that name
// finds 8 again and leaves the counter alone.
std::uint32_t CLocalRoom::Impl::playerFor(const std::string& name)
{
    auto found = playerIds.find(name);
    if (found == playerIds.end())
        found = playerIds.emplace(name, ++nextPlayerId).first;
    return found->second;
}

// Turns a nickname into a player id and lists the tables that player sits at. The login names are
// tried first, so a logged-in player wins over a scripted one of the same name. Once an id is
// found it is kept for the remaining tables. An id with no tables means known but not seated; id 0
// means nobody was found.
zad::localroom::FoundPlayer CLocalRoom::Impl::findPlayer(const std::string& nick) const
{
    zad::localroom::FoundPlayer found;
    const auto login = playerIds.find(nick);
    if (login != playerIds.end())
        found.playerId = login->second;
    // Compares names byte by byte without regard to case. The sizes are compared first because
    // this form of std::equal reads as many characters of nick as other has. The casts matter
    // because std::tolower is undefined for a negative char.
    const auto sameName = [&nick](const std::string& other)
    {
        return other.size() == nick.size() &&
               std::equal(other.begin(), other.end(), nick.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // Cash tables and the tournaments' tables go into one list, so that the same walk serves both.
    // The pointers are only borrowed for this call; a tournament whose play has no table at the
    // moment adds nothing.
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
        // A negative chip count means the player has no place at this table. A player with 0 chips
        // still counts as seated.
        if (found.playerId == 0 || table->chipsOf(found.playerId) < 0)
            continue;
        const auto info = tableInfos.find(table->config().id);
        if (info == tableInfos.end())
            continue;
        found.tables.push_back(info->second);
        // The count is set on the copy just appended, so the entry in tableInfos keeps its own
        // m_plrs while the answer shows the players seated now.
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
    // The scripted rummy names are searched only when no login or earlier table gave an id. The
    // inner test on playerId makes the first matching seat win.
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
        // The rummy room hands out one flat list of seats, so a table's player count is the number
        // of seats naming it: with seats at tables 5, 5 and 9, table 5 shows 2 players.
        found.tables.back().m_plrs = static_cast<std::uint32_t>(std::count_if(
            rummySeats.begin(), rummySeats.end(),
            [&seat](const CRummyRoom::SeatedPlayer& other) { return other.table == seat.table; }));
    }
    return found;
}

// Sessions are keyed by server and connection together, so connection 3 of the lobby and
// connection 3 of the game server are two separate sessions. The answer is 0 when nobody is logged
// in on the connection.
std::uint32_t CLocalRoom::Impl::playerOf(const RoomMessage& request) const
{
    const auto found = sessions.find({request.server, request.connection});
    return found != sessions.end() ? found->second : 0;
}

// Searches the game logins by player id, the reverse of how gamePlayers is keyed. With several
// connections for one player the first in the map's order is returned; -1 means the player has
// none.
int CLocalRoom::Impl::gameConnectionOf(std::uint32_t playerId) const
{
    for (const auto& [connection, player] : gamePlayers)
        if (player.first == playerId)
            return static_cast<int>(connection);
    return -1;
}

// Appends the player's fresh details for each of their lobby connections, since the balance
// travels inside the details message. It uses detailsLocked, so the caller must already hold the
// mutex.
void CLocalRoom::Impl::tellBalance(std::uint32_t playerId, std::vector<std::pair<std::string, Outgoing>>& out)
{
    std::string name;
    for (const auto& [login, known] : playerIds)
        if (known == playerId)
            name = login;
    // An id without a login, such as a scripted player's, has no details to send, and out stays as
    // it was.
    if (name.empty())
        return;
    // Each connection gets a message built for it alone, because an Outgoing owns its message. A
    // player logged in on two lobby connections is told twice.
    for (const auto& [connection, player] : lobbyPlayers)
        if (player == playerId)
            out.emplace_back(kLobby, Outgoing{static_cast<int>(connection), detailsLocked(name)});
}

// The reverse of playerFor. Id 0 stands for no player and always gives an empty name, which
// callers test for.
std::string CLocalRoom::Impl::loginOf(std::uint32_t id) const
{
    for (const auto& [login, player] : playerIds)
        if (player == id && id != 0)
            return login;
    return std::string();
}

// A nonzero playerId in the message decides; a missing field or a 0 falls back to the login of the
// lobby connection. The result is 0 when that connection has no login either. It reads
// lobbyPlayers, so the callers hold the mutex.
std::uint32_t CLocalRoom::Impl::optionsPlayer(const RoomMessage& request)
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

std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::optionsList(std::uint32_t requestId,
                                                    const std::vector<Poker::CPlayerOptionInfo>& options)
{
    auto list = GameRoom::create("CustomOptionsList");
    list->uintHolder("srcMsgId").setValue(requestId);
    list->holderAs<OptionsHolder>("optionsList").setValues(options);
    return list;
}

// The locking form of detailsLocked. The mutex is not recursive, so code that already holds it
// must call detailsLocked instead or it would block on itself.
std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::detailsOf(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    return detailsLocked(name);
}

std::string CLocalRoom::Impl::loginNameLocked(std::uint32_t player) const
{
    for (const auto& [name, known] : playerIds)
        if (known == player)
            return name;
    return {};
}

// Builds the details in layers: the script's message first, then the name, the money, the address
// and the notification choice over it. A name without an id gets only the level and the names on
// top of the script's values. The caller holds the mutex.
std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::detailsLocked(const std::string& name)
{
    auto details = script->userDetails();
    // Every player stands at the first level, whose permissions the lobby reads (the avatar
    // manager's among them).
    GameRoom::setField(*details, "playerLevel", std::to_string(kPlayerLevel));
    details->valueHolder<zad::base::CStringUtf8>("nickName").setValue(name.c_str());
    details->valueHolder<zad::base::CStringUtf8>("displayName").setValue(name.c_str());
    const auto id = playerIds.find(name);
    // Without an id this becomes balances.end() as well, so one test below covers both an unknown
    // name and a player whose balance never changed.
    const auto paid = id != playerIds.end() ? balances.find(id->second) : balances.end();
    if (paid != balances.end())
    {
        using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& cash = details->holderAs<CashList>("cashInfoList");
        // For 'P' the kept balance is a difference added to the script's amount, not a total: a
        // scripted 1000 with a kept -50 shows 950.
        for (std::size_t i = 0; i < cash.count(); ++i)
            if (cash.at(i).m_mt == 'P')
                cash.at(i).m_ma += paid->second;
    }
    if (id != playerIds.end())
    {
        using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
        auto& cash = details->holderAs<CashList>("cashInfoList");
        // For 'R' the amount is replaced, not added to: transfers holds the whole balance, and the
        // script's figure is dropped.
        for (std::size_t i = 0; i < cash.count(); ++i)
            if (cash.at(i).m_mt == 'R')
                cash.at(i).m_ma = transfers.balance(id->second);
    }
    if (id != playerIds.end())
        accounts.writeAddress(id->second, *details);
    // A null choice means the player never changed these settings, and the script's language and
    // flags stay in the message.
    if (const auto* chosen = id != playerIds.end() ? kept->notificationChoice(name) : nullptr)
    {
        details->valueHolder<zad::base::CStringUtf8>("notificationLang").setValue(chosen->language.c_str());
        details->valueHolder<bool>("sendInfoNotifications").setValue(chosen->info);
        details->valueHolder<bool>("sendSystemNotifications").setValue(chosen->system);
    }
    return details;
}

void CLocalRoom::Impl::installPlayerOptions()
{
    room->addRule(RoomRule::on("CustomOptionsQuery").at(kLobby).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t operation = request.message->uintHolder("operation").value();
            const auto& given = request.message->holderAs<OptionsHolder>("optionsList").values();
            std::lock_guard<std::mutex> lock(mutex);
            // This is a reference into the kept options, not a copy, so the lock above has to stay
            // held until the handler returns.
            std::map<std::string, std::string>& stored = kept->options(loginOf(optionsPlayer(request)));
            // 'R' reads the keys named in the request. A key with nothing stored is left out of
            // the list, not returned empty: asking for two keys of which one is stored gives one
            // entry. The list is the whole answer, with no result message after it.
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
            // 'I' stores the given options, a repeated key overwriting the earlier value, and
            // saves once after the last of them. Keys not named in the request keep their values.
            // Any other operation changes nothing and still gets code 0.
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
            // The options are copied out under the lock, and the message is built after it is
            // released.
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
            // This must stay outside the block above: detailsOf takes the mutex itself. The choice
            // is already stored by then, so the details carry the new values.
            if (!name.empty())
                out.push_back(detailsOf(name));
            out.push_back(makeResult(request.id, {0, -1, ""}));
            return out;
        }));
}

// A lobby login fills sessions and lobbyPlayers, a game login fills sessions and gamePlayers, and
// the other rules find the player through these maps. Both logins go through playerFor, so the
// same name has the same id on both servers.
void CLocalRoom::Impl::installLogin()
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
            // The refusal comes before playerFor, so a refused name takes no id and leaves no
            // session behind.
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
                // The result is carried out of the locked block so that the log line is written
                // after the release. A refused spin is only logged; the login goes on.
                RoomResult entered;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    entered = enterSpin(id, name);
                }
                roomLog("spin on login " + std::to_string(kSpinId) +
                        (entered.code == 0 ? std::string() : " (refused: " + entered.text + ")"));
            }
            // Called without the lock, which detailsOf takes for itself. The replies go out in
            // this order: details, permissions, levels, the kept chat lines marked as history, and
            // last the result with the player id as its text.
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
                // A connection without a session is no error: the id stays 0, the log names player
                // 0, and the answer is the same.
                const auto session = sessions.find({request.server, request.connection});
                if (session != sessions.end())
                {
                    id = session->second;
                    sessions.erase(session);
                }
                // Taking the connection out of lobbyPlayers also stops the chat lines and balance
                // messages that are sent to the connections listed there.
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
                // The captured type points to a string literal, which lives as long as the
                // program, so the handler may keep the pointer. Wrapping it in std::string
                // compares the text and not the addresses.
                const bool registering = std::string(type) == "RegisterInTournament";
                const std::uint32_t id = request.message->uintHolder("tournamentId").value();
                RoomResult answer{0, -1, ""};
                // Stays null unless the balance or ticket change was accepted on a lobby
                // connection; a null here means only the result is sent.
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
                        // The ticket is taken before the entry is tried, and a refused ticket ends
                        // the attempt without touching the tournament. Ticket 0 means none was
                        // offered.
                        const std::string refused = ticket != 0 ? tickets.use(player, ticket, id) : std::string();
                        if (!refused.empty())
                            answer = {1, -1, refused};
                        else
                            answer = registering ? tournament->play->enter(player, nick, roomNow)
                                                 : tournament->play->withdraw(player);
                        // The ticket was taken but the tournament refused the entry, so it goes
                        // back. The test on refused keeps a ticket that was never taken from being
                        // returned.
                        if (answer.code != 0 && ticket != 0 && refused.empty())
                            tickets.giveBack(player, id);
                        // For a withdrawal, giveBack both returns the ticket and tells whether one
                        // had paid the entry. The order of the tests matters: it is reached only
                        // after the withdrawal was accepted, so a refused one leaves the ticket in
                        // use.
                        const bool ticketPaid =
                            answer.code == 0 && (ticket != 0 || (!registering && tickets.giveBack(player, id)));
                        if (answer.code == 0)
                        {
                            // With a buy-in of 200, entering moves the balance by -200 and
                            // withdrawing by +200, so the pair cancels out. When a ticket paid,
                            // neither happens.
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

void CLocalRoom::Impl::installCashierPages()
{
    // These pages never change, so each answer is built once here; the cashier page below is built
    // anew for each request because the tickets it shows can change.
    for (const zad::localroom::CashierSidePage& page : zad::localroom::cashierSidePages())
        pages->route(page.path, zad::test::HttpAnswer::respond(200, withWidgetsReceiver(page.html),
                                                               {{"Content-Type", "text/html; charset=utf-8"}}));
    pages->routeHandler("/account/cashier", [this](const zad::test::HttpRequest& request) {
        std::uint32_t player = 0;
        try
        {
            // A missing or non-numeric value makes std::stoul throw, and player keeps the 0 that
            // it started with.
            player = static_cast<std::uint32_t>(std::stoul(zad::localroom::queryValue(request.target, "playerId")));
        }
        catch (const std::exception&)
        {
            // No player: the page shows no tickets.
        }
        std::vector<Poker::CGrantTicketInfo> held;
        if (player != 0)
        {
            // The lock covers only the reading of the tickets; the page is then built from the
            // copy in held.
            std::lock_guard<std::mutex> lock(mutex);
            held = tickets.ticketsOf(player, zad::base::utcNowAsString().c_str());
        }
        const std::string html = zad::localroom::cashierPageHtml(
            held, zad::localroom::queryValue(request.target, "widget-cashier[defaultPage]"),
            zad::localroom::queryValue(request.target, "widget-cashier[transferNick]"));
        return zad::test::HttpAnswer::respond(200, html, {{"Content-Type", "text/html; charset=utf-8"}});
    });
}

// Builds a lobby chat message, which is marked by table id 0. At login it carries the kept lines
// with history set, and for a new post just the one line without it. The lock is needed when lines
// is the shared lobbyChatLines.
std::unique_ptr<Poker::CMessage> CLocalRoom::Impl::lobbyChatLocked(const std::deque<Poker::CChatMessageInfo>& lines, bool history)
{
    using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
    auto chat = GameRoom::create("Chat");
    chat->uintHolder("tableId").setValue(0);
    chat->valueHolder<bool>("history").setValue(history);
    for (const Poker::CChatMessageInfo& line : lines)
        chat->holderAs<Lines>("chatMessage").append(line);
    return chat;
}

void CLocalRoom::Impl::installLobbyChat()
{
    // Matches only chat for table 0, so chat sent for a table does not come to this rule.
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
            // The count is tested first, so at(0) is never reached on an empty list. No line, two
            // lines or one overlong line all get the same refusal, and nothing is kept or passed
            // on.
            if (posted.count() != 1 || posted.at(0).m_message.size() > kLongestChatLine)
            {
                out.push_back(makeResult(request.id, {1, -1, "one line of chat at a time"}));
                return out;
            }
            Poker::CChatMessageInfo line = posted.at(0);
            // The author's id and name are taken from the login, overwriting whatever the posted
            // line held.
            line.m_authorId = poster->second;
            const std::string author = loginNameLocked(poster->second);
            line.m_author = zad::base::CStringUtf8(author.c_str(), author.size());
            // For example, if the last kept line is stamped 10:00:05 and the clock now says
            // 10:00:03, the new line also gets 10:00:05.
            line.m_creationTime = zad::base::utcNowAsString();
            // The clock may have been set back since the last line: a line never sorts
            // before the one it follows.
            if (!lobbyChatLines.empty() && lobbyChatLines.back().m_creationTime.compare(line.m_creationTime) > 0)
                line.m_creationTime = lobbyChatLines.back().m_creationTime;
            lobbyChatLines.push_back(line);
            // The oldest lines go first, so a later login is sent at most kLobbyChatLinesKept
            // lines.
            while (lobbyChatLines.size() > kLobbyChatLinesKept)
                lobbyChatLines.pop_front();
            auto chat = lobbyChatLocked({line}, false);
            // The other lobby connections get clones through the queue, and the poster gets the
            // original in the reply. The cloning has to come before the original is moved into
            // out.
            for (const auto& [connection, player] : lobbyPlayers)
                if (connection != request.connection)
                    queued.emplace_back(kLobby, Outgoing{static_cast<int>(connection), chat->clone()});
            roomLog("lobby chat of player " + std::to_string(poster->second));
            out.push_back(std::move(chat));
            out.push_back(makeResult(request.id, {0, -1, ""}));
            return out;
        }));
}

void CLocalRoom::Impl::installLobbyState()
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
                // All figures drawn from the shared tables are taken under one lock, so they
                // belong to the same moment.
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
            // Online is the number of scripted players the tables are configured with plus the
            // game logins, while the active players are those in seats. Two tables set up with 4
            // scripted players each and one client give 9 online, whether or not the client has
            // sat down.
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

void CLocalRoom::Impl::installPlayerStatistics()
{
    using StatisticRows = Poker::CVecHolder<Poker::CPlayerStatisticInfo, Poker::CSerializer<Poker::ISerializable>>;
    room->addRule(RoomRule::on("PlayerStatisticRequest").at(kLobby).withReplies(
        [this](const RoomMessage& request)
        {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            auto message = GameRoom::create("PlayerStatisticResponse");
            message->uintHolder("srcMsgId").setValue(request.id);
            const std::uint32_t playerId = request.message->uintHolder("playerId").value();
            // One sum for each game type, over all the tables where the player has figures. A
            // player without any gets a response with no rows.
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
            // Gives a share in tenths of a percent, rounded down: 1 of 3 is 333, meaning 33.3
            // percent. An empty whole gives 0 instead of a division by zero. The product is formed
            // in 64 bits because a part above 4294967 times 1000 would not fit in 32.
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
                // Showdowns won are measured against the showdowns reached, unlike the three rates
                // above, which are measured against all hands. With 40 hands, 10 showdowns and 5
                // won, m_wtsd is 250 and m_wsd is 500.
                row.m_wsd = tenths(figures.showdownsWon, figures.showdowns);
                rows.append(row);
            }
            out.push_back(std::move(message));
            return out;
        }));
}

}  // namespace zad::localroom
