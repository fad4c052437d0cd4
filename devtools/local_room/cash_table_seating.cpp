// A cash table's seats (CCashTable, cash_table.h): players brought, seated, watching, reserving,
// buying in and adding chips, waiting, standing up, sitting out and leaving.

#include "devtools/local_room/cash_table_parts.h"

namespace zad::localroom
{

RoomResult CCashTable::seatEntrant(int connection, std::uint32_t playerId, const std::string& nick, std::int64_t chips)
{
    if (m_config.tournamentId == 0)
        return {1, -1, "not a tournament table"};
    for (const Seat& each : m_seats)
    {
        if (each.used && each.playerId == playerId)
            return {1, -1, "already seated"};
    }
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& chair = m_seats[s];
        if (chair.used || chair.reserved.held())
            continue;
        seatClient(chair, connection, playerId, nick, chips);
        // It follows the table from its seat; the waiting table is its to see when it opens the
        // table (a Spin&Go's players wait for their first hand while the prize is drawn).
        if (std::find(m_watchers.begin(), m_watchers.end(), connection) == m_watchers.end())
            m_watchers.push_back(connection);
        roomLog("table " + std::to_string(m_config.id) + ": entrant " + std::to_string(playerId) + " sits at seat " +
                std::to_string(s) + " with " + std::to_string(chips));
        return {0, -1, ""};
    }
    return {1, -1, "the table is full"};
}

std::optional<MovingPlayer> CCashTable::takePlayer(std::uint32_t playerId)
{
    if (m_config.tournamentId == 0 || m_phase != Phase::Idle)
        return std::nullopt;
    for (Seat& seat : m_seats)
    {
        if (!seat.used || seat.playerId != playerId)
            continue;
        MovingPlayer moving{seat.playerId, seat.nick, seat.stack + seat.boughtChips, seat.human,
                            seat.human && seat.connected ? seat.connection : -1};
        if (seat.human)
        {
            unwatch(seat.connection);
            unreserve(seat.connection);
        }
        seat.boughtChips = 0;
        seat.stack = moving.chips;
        depart(seat);
        return moving;
    }
    return std::nullopt;
}

std::int32_t CCashTable::seatPlayer(const MovingPlayer& player)
{
    if (m_config.tournamentId == 0 || player.chips <= 0)
        return -1;
    for (const Seat& each : m_seats)
        if (each.used && each.playerId == player.playerId)
            return -1;
    // The button moves on to the seats after it: the free seat at or just before it is the one it
    // reaches last.
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    for (std::uint32_t step = 0; step < count; ++step)
    {
        const std::uint32_t s = (m_button % count + count - step) % count;
        Seat& chair = m_seats[s];
        if (chair.used || chair.reserved.held())
            continue;
        chair = Seat{};
        chair.used = true;
        chair.human = player.human;
        chair.connection = player.human ? player.connection : -1;
        // A client without a game connection is dealt in and folded at its turns.
        chair.connected = !player.human || player.connection >= 0;
        chair.playerId = player.playerId;
        chair.nick = player.nick;
        chair.stack = player.chips;
        arrive(chair);
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(player.playerId) +
                " takes seat " + std::to_string(s) + " with " + std::to_string(player.chips));
        return static_cast<std::int32_t>(s);
    }
    return -1;
}

std::uint32_t CCashTable::nextBigBlindPlayer() const
{
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    std::vector<std::uint32_t> order;  // the seats with chips, from the one after the button on
    for (std::uint32_t step = 1; step <= count; ++step)
    {
        const std::uint32_t s = (m_button + step) % count;
        if (m_seats[s].used && m_seats[s].stack + m_seats[s].boughtChips > 0)
            order.push_back(s);
    }
    if (order.size() < 2)
        return 0;
    // The next hand's button is the first of them; heads-up it posts the small blind itself.
    const std::size_t big = order.size() == 2 ? 1 : 2;
    return m_seats[order[big]].playerId;
}

std::vector<BustOut> CCashTable::takeBusted()
{
    std::vector<BustOut> taken;
    taken.swap(m_busted);
    return taken;
}

void CCashTable::arrive(const Seat& seat)
{
    // A long-lived room keeps the latest stays only.
    constexpr std::size_t kMostStays = 200;
    if (m_stays.size() >= kMostStays)
    {
        const auto closed = std::find_if(m_stays.begin(), m_stays.end(), [](const Stay& s) { return s.leaveMethod != '_'; });
        m_stays.erase(closed != m_stays.end() ? closed : m_stays.begin());
    }
    Stay stay;
    stay.playerId = seat.playerId;
    stay.nick = seat.nick;
    stay.toTable = seat.stack;
    m_stays.push_back(stay);
}

void CCashTable::depart(Seat& seat)
{
    for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
        if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
        {
            stay->leaveMethod = seat.leaveMethod;
            if (seat.leaveMethod == 'N')
                stay->leaveAmount = seat.stack;
            else
                stay->fromTable = seat.stack;
            break;
        }
    seat = Seat{};
}

std::unique_ptr<Poker::CMessage> CCashTable::watch(int connection)
{
    const bool following = std::find(m_watchers.begin(), m_watchers.end(), connection) != m_watchers.end();
    if (!following)
        m_watchers.push_back(connection);
    // A seated client has its own view of the hand; a watcher already in the hand has had it.
    const bool seated = std::any_of(m_clientViews.begin(), m_clientViews.end(),
                                    [&](const auto& view) { return m_seats[view.first].connection == connection; });
    if (seated || std::find(m_handWatchers.begin(), m_handWatchers.end(), connection) != m_handWatchers.end())
        return nullptr;
    // Before its first hand the table is still drawn with the players sitting at it: a client
    // told nothing would show every seat free, and a click on a taken one would be refused.
    if (!m_view)
    {
        if (std::find(m_toldWaiting.begin(), m_toldWaiting.end(), connection) != m_toldWaiting.end())
            return nullptr;
        m_toldWaiting.push_back(connection);
        return waitingState(connection);
    }
    std::unique_ptr<Poker::CMessage> state = m_view->stateSoFar();
    if (!state)
        return nullptr;
    m_handWatchers.push_back(connection);
    const std::uint32_t held = heldSeat(connection);
    return held == kNone ? std::move(state) : seenFrom(*state, held);
}

std::unique_ptr<Poker::CMessage> CCashTable::seatedState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    if (own == kNone)
        return nullptr;
    std::unique_ptr<Poker::CMessage> state = m_view ? m_view->stateSoFar() : nullptr;
    return state ? seenFrom(*state, own) : waitingState(connection);
}

bool CCashTable::holdsSeat(int connection) const
{
    return heldSeat(connection) != kNone;
}

std::unique_ptr<Poker::CMessage> CCashTable::standingState(int connection) const
{
    // The last hand's record still holds the seats it began with: the table's seats now.
    if (!betweenHands() || holdsSeat(connection))
        return nullptr;
    return waitingState(connection);
}

std::unique_ptr<Poker::CMessage> CCashTable::waitingState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    Poker::CClientGameState state(m_seats.size());
    state.tableState = 0;
    state.gameType = static_cast<unsigned char>(m_gameType);
    state.potType = static_cast<unsigned char>(m_potType);
    state.tableId = m_config.id;
    state.gameId = m_gameId;
    state.tournId = m_config.tournamentId;
    state.dealerIdx = Poker::CClientGameStateBase::kNoSeat;
    state.clientIdx = own == kNone ? Poker::CClientGameStateBase::kNoSeat : own;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& chair = m_seats[s];
        Poker::CClientSeat& seat = state.seats[s];
        seat.flags = Poker::CBaseSeat::kChanged;
        if (chair.used)
        {
            seat.id = chair.playerId;
            seat.nk = chair.nick.c_str();
            seat.cash = chair.stack;
        }
        else if (s == own)
        {
            seat.id = chair.reserved.player;
            seat.nk = chair.reserved.nick.c_str();
            seat.flags |= Poker::CBaseSeat::kReserved;
        }
        else
            continue;
        // The display name and the one entry of the table state's rows, as in the hands' states.
        seat.dn = seat.nk;
        seat.ec = 1;
        if (chair.used && chair.human && !chair.connected)
            seat.flags |= Poker::CBaseSeat::kDisconnected;
        if (chair.used && chair.sittingOut)
            seat.flags |= Poker::CBaseSeat::kSittingOut;
    }
    auto message = zad::test::GameRoom::create("GameState");
    message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").setValue(state);
    return message;
}

void CCashTable::unwatch(int connection)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), connection), m_watchers.end());
    m_handWatchers.erase(std::remove(m_handWatchers.begin(), m_handWatchers.end(), connection),
                         m_handWatchers.end());
    m_toldWaiting.erase(std::remove(m_toldWaiting.begin(), m_toldWaiting.end(), connection), m_toldWaiting.end());
}

RoomResult CCashTable::reserve(int connection, std::int32_t seat, std::uint32_t playerId, const std::string& nick)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    if (RoomResult refused = seatRefusal(m_seats, connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    unreserve(connection);
    chair.reserved.hold(connection, playerId, nick);
    // A seat offered from the wait list and now reserved is held as any reservation is: the buy-in
    // takes its time.
    m_offers.erase(std::remove_if(m_offers.begin(), m_offers.end(),
                                  [connection](const SeatOffer& offer) { return offer.connection == connection; }),
                   m_offers.end());
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " reserves seat " +
            std::to_string(seat));
    return {0, -1, ""};
}

void CCashTable::unreserve(int connection)
{
    for (Seat& seat : m_seats)
        if (seat.reserved.by == connection)
            seat.reserved.release();
}

RoomResult CCashTable::sitDown(int connection, std::uint32_t playerId, const std::string& nick, std::int32_t seat,
                               std::int64_t cash)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    // The player's own seat: the money it brings is added to the seat, as a room adds it.
    const std::uint32_t own = clientSeatOf(m_seats, connection);
    if (own != kNoSeat && seat >= 0 && static_cast<std::uint32_t>(seat) == own)
        return addCash(own, cash);
    if (RoomResult refused = seatRefusal(m_seats, connection, seat); refused.code != 0)
        return refused;
    Seat& chair = m_seats[static_cast<std::size_t>(seat)];
    if (cash < minBuyIn() || cash > maxBuyIn())
        return {1, -1, "the buy-in is outside " + std::to_string(minBuyIn()) + " .. " + std::to_string(maxBuyIn())};
    seatClient(chair, connection, playerId, nick, cash);
    arrive(chair);
    watch(connection);
    // Seated, the player waits no more.
    m_waitList.erase(std::remove_if(m_waitList.begin(), m_waitList.end(),
                                    [connection](const Waiting& each) { return each.connection == connection; }),
                     m_waitList.end());
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) + " sits at seat " +
            std::to_string(seat) + " with " + std::to_string(cash));
    return {0, -1, ""};
}

RoomResult CCashTable::addCash(std::uint32_t s, std::int64_t cash)
{
    Seat& seat = m_seats[s];
    // The stack the seat would have: its chips, those bet in this hand and those already bought.
    const std::int64_t held = seat.stack + seat.bet + seat.committed + seat.boughtChips;
    if (cash <= 0)
        return {1, -1, "no money to add"};
    if (cash > maxBuyIn() || held + cash < minBuyIn() || held + cash > maxBuyIn())
        return {1, -1, "the stack would be outside " + std::to_string(minBuyIn()) + " .. " +
                           std::to_string(maxBuyIn())};
    // Chips never join a hand in play: a seat still in it has them for the next hand.
    if (seat.inHand && m_phase != Phase::Idle)
        seat.boughtChips += cash;
    else
        seat.stack += cash;
    for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
        if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
        {
            stay->toTable += cash;
            break;
        }
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " adds " +
            std::to_string(cash) + " at seat " + std::to_string(s) + ", stack " +
            std::to_string(seat.stack + seat.boughtChips));
    return {0, -1, ""};
}

RoomResult CCashTable::joinWaitList(int connection, std::uint32_t playerId, const std::string& nick)
{
    if (m_config.tournamentId != 0)
        return {1, -1, "the tournament seats its players"};
    for (const Seat& seat : m_seats)
    {
        if (seat.used && seat.human && (seat.connection == connection || seat.playerId == playerId))
            return {1, -1, "already seated"};
        if (seat.reserved.by == connection)
            return {1, -1, "a seat is held for you"};
    }
    const auto waiting = std::find_if(m_waitList.begin(), m_waitList.end(),
                                      [connection](const Waiting& each) { return each.connection == connection; });
    if (waiting != m_waitList.end())
        return {0, -1, ""};
    if (std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return !seat.used && !seat.reserved.held(); }))
        return {1, -1, "a seat is free: take it"};
    if (m_waitList.size() >= kMostWaiting)
        return {1, -1, "the wait list is full"};
    m_waitList.push_back({connection, playerId, nick});
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(playerId) +
            " joins the wait list at place " + std::to_string(m_waitList.size()));
    return {0, -1, ""};
}

RoomResult CCashTable::leaveWaitList(int connection)
{
    m_waitList.erase(std::remove_if(m_waitList.begin(), m_waitList.end(),
                                    [connection](const Waiting& each) { return each.connection == connection; }),
                     m_waitList.end());
    // Leaving declines a seat offered from the list.
    for (auto offer = m_offers.begin(); offer != m_offers.end();)
    {
        if (offer->connection != connection)
        {
            ++offer;
            continue;
        }
        Seat& seat = m_seats[offer->seat];
        if (!seat.used && seat.reserved.by == connection)
            seat.reserved.release();
        offer = m_offers.erase(offer);
    }
    return {0, -1, ""};
}

std::vector<std::uint32_t> CCashTable::waitingPlayers() const
{
    std::vector<std::uint32_t> players;
    for (const Waiting& each : m_waitList) players.push_back(each.playerId);
    return players;
}

std::int32_t CCashTable::offeredSeat(int connection) const
{
    for (const SeatOffer& offer : m_offers)
    {
        const Seat& seat = m_seats[offer.seat];
        if (offer.connection == connection && !seat.used && seat.reserved.by == connection)
            return static_cast<std::int32_t>(offer.seat);
    }
    return -1;
}

std::size_t CCashTable::seatsOffered() const
{
    return static_cast<std::size_t>(std::count_if(m_offers.begin(), m_offers.end(), [this](const SeatOffer& offer)
    {
        const Seat& seat = m_seats[offer.seat];
        return !seat.used && seat.reserved.by == offer.connection;
    }));
}

void CCashTable::offerFreeSeats(Clock::time_point now, std::vector<Outgoing>& out)
{
    for (auto offer = m_offers.begin(); offer != m_offers.end();)
    {
        Seat& seat = m_seats[offer->seat];
        const bool open = !seat.used && seat.reserved.by == offer->connection;
        if (open && now < offer->until)
        {
            ++offer;
            continue;
        }
        if (open)
        {
            seat.reserved.release();
            roomLog("table " + std::to_string(m_config.id) + ": the seat " + std::to_string(offer->seat) +
                    " offered to connection " + std::to_string(offer->connection) + " was not taken");
        }
        offer = m_offers.erase(offer);
    }
    for (std::uint32_t s = 0; s < m_seats.size() && !m_waitList.empty(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used || seat.reserved.held())
            continue;
        const Waiting first = m_waitList.front();
        m_waitList.erase(m_waitList.begin());
        seat.reserved.hold(first.connection, first.playerId, first.nick);
        m_offers.push_back({s, first.connection, now + std::chrono::seconds(kSeatOfferSeconds)});
        auto message = zad::test::GameRoom::create("SeatReserved");
        message->uintHolder("tableId").setValue(m_config.id);
        zad::test::GameRoom::setField(*message, "seatIdx", std::to_string(s));
        zad::test::GameRoom::setField(*message, "tableName", m_config.name);
        zad::test::GameRoom::setField(*message, "timeout", std::to_string(kSeatOfferSeconds));
        zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
        out.push_back({first.connection, std::move(message)});
        roomLog("table " + std::to_string(m_config.id) + ": seat " + std::to_string(s) + " held for player " +
                std::to_string(first.playerId) + " of the wait list");
    }
}

RoomResult CCashTable::standUp(int connection, char leaveMethod)
{
    // A tournament's chips cannot leave its table: the player stays in, its turns timing out.
    if (m_config.tournamentId != 0)
        return {0, -1, ""};
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            seat.leaveMethod = leaveMethod == 'N' ? 'N' : 'C';
            // A seat dealt in stays until the hand is over, folded or not: what it bet is in the
            // pots, and an uncalled part of it comes back to its stack before the stack leaves.
            if (seat.inHand && m_phase != Phase::Idle)
                seat.connected = false;  // folded at its turn, gone after the hand
            else
                depart(seat);
            return {0, -1, ""};
        }
    }
    return {0, -1, ""};
}

RoomResult CCashTable::sitOut(int connection, bool away)
{
    std::uint32_t s = 0;
    while (s < m_seats.size() && !(m_seats[s].used && m_seats[s].human && m_seats[s].connection == connection))
        ++s;
    if (s == m_seats.size())
    {
        ++m_sitOutRefusals;
        return {1, -1, "you are not seated at this table"};
    }
    Seat& seat = m_seats[s];
    if (away && !m_config.sitOutAllowed)
    {
        ++m_sitOutRefusals;
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                " may not sit out");
        return {1, -1, "you cannot sit out at this table"};
    }
    if (seat.sittingOut == away)
        return {0, -1, ""};
    seat.sittingOut = away;
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
            (away ? " sits out at seat " : " is back at seat ") + std::to_string(s));
    // The hand's next state shows the seat as it is now.
    if (seat.inView)
        each([&](HandBuilder& view)
             { view.seatFlags(s, away ? Poker::CBaseSeat::kSittingOut : 0u, away ? 0u : Poker::CBaseSeat::kSittingOut); });
    return {0, -1, ""};
}

std::unique_ptr<Poker::CMessage> CCashTable::awayState(int connection) const
{
    const std::uint32_t own = heldSeat(connection);
    if (own == kNone || m_phase != Phase::Idle || m_seats[own].reserved.by == connection)
        return nullptr;
    // A client dealt into the last hand has its own view of it, its cards shown.
    for (const auto& [s, view] : m_clientViews)
    {
        if (s != own || !view)
            continue;
        std::unique_ptr<Poker::CMessage> state = view->stateSoFar();
        if (!state)
            break;
        using StateHolder = Poker::CSelfHolder<Poker::CClientGameState>;
        auto& holder = state->holderAs<StateHolder>("gameState");
        Poker::CClientGameState shown = holder.value();
        if (own >= shown.seats.size())
            break;
        std::uint32_t& flags = shown.seats[own].flags;
        flags = m_seats[own].sittingOut ? flags | Poker::CBaseSeat::kSittingOut : flags & ~Poker::CBaseSeat::kSittingOut;
        holder.setValue(shown);
        return state;
    }
    return seatedState(connection);
}

void CCashTable::disconnected(int connection)
{
    unwatch(connection);
    unreserve(connection);
    leaveWaitList(connection);
    for (Seat& seat : m_seats)
    {
        if (seat.used && seat.human && seat.connection == connection)
        {
            seat.connected = false;
            // A tournament's player stays in with its chips, its turns folded or checked.
            if (m_config.tournamentId == 0 && (!seat.inHand || m_phase == Phase::Idle))
                depart(seat);
        }
    }
}

RoomResult CCashTable::addChips(std::uint32_t playerId, std::int64_t chips)
{
    if (m_config.tournamentId == 0)
        return {1, -1, "not a tournament table"};
    if (chips <= 0)
        return {1, -1, "no chips"};
    for (Seat& seat : m_seats)
    {
        // All in, the player waits for the hand's end: chips bought now cannot save a lost stack;
        // once out of chips, only while the table waits for its rebuy.
        if (!seat.used || seat.playerId != playerId || (seat.stack <= 0 && !seat.rebuyDecisionUntil))
            continue;
        seat.boughtChips += chips;
        return {0, -1, ""};
    }
    return {1, -1, "not seated"};
}

bool CCashTable::awaitsRebuy(std::uint32_t playerId) const
{
    return std::any_of(m_seats.begin(), m_seats.end(), [playerId](const Seat& seat) {
        return seat.used && seat.playerId == playerId && seat.rebuyDecisionUntil && seat.boughtChips == 0;
    });
}

std::uint32_t CCashTable::heldSeat(int connection) const
{
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.reserved.by == connection || (seat.used && seat.human && seat.connection == connection))
            return s;
    }
    return kNone;
}

}  // namespace zad::localroom
