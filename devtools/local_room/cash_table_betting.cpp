// A cash table's hand (CCashTable, cash_table.h): dealing, the turns, the betting rounds, the draws
// and the scripted players' choices.

#include "devtools/local_room/cash_table_parts.h"

namespace zad::localroom
{

RoomResult CCashTable::play(int connection, std::int32_t action, std::int64_t funds,
                            const std::vector<std::int32_t>& discards)
{
    RoomResult played = takeAction(connection, action, funds, discards);
    // A refused action leaves the turn with the player: it is offered again for the time left,
    // as the player's window put its controls away when it sent the action.
    if (played.code != 0 && m_phase == Phase::Turn && !m_pending && m_active < m_seats.size() &&
        m_seats[m_active].human && m_seats[m_active].connection == connection)
    {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_nextAt - m_lastAdvance).count();
        const int seconds = static_cast<int>(
            std::clamp<long long>(left, 0, static_cast<long long>(m_config.turnTimeoutMs / 1000)));
        sendTurn(seconds, true);
    }
    return played;
}

RoomResult CCashTable::takeAction(int connection, std::int32_t action, std::int64_t funds,
                                  const std::vector<std::int32_t>& discards)
{
    if (m_phase == Phase::Idle || m_active >= m_seats.size() || !m_seats[m_active].human ||
        m_seats[m_active].connection != connection)
        return {1, -1, "not your turn"};
    if (m_pending)
        return {1, -1, "the action is taken already"};
    if (m_phase == Phase::Draw)
    {
        if (action != kDrawCards && action != kStandPat)
            return {1, -1, "the cards are drawn now"};
        if (action == kStandPat && !discards.empty())
            return {1, -1, "standing pat gives up no cards"};
        const std::size_t held = m_seats[m_active].cards.size();
        std::vector<std::int32_t> chosen;
        for (const std::int32_t index : discards)
        {
            if (index < 0 || static_cast<std::size_t>(index) >= held)
                return {1, -1, "no card " + std::to_string(index) + " to discard"};
            if (std::find(chosen.begin(), chosen.end(), index) != chosen.end())
                return {1, -1, "card " + std::to_string(index) + " discarded twice"};
            chosen.push_back(index);
        }
        m_pending = true;
        m_pendingAction = action;
        m_pendingDiscards = chosen;
        ++m_clientActions;
        return {0, -1, ""};
    }
    const std::int64_t call = toCall(m_active);
    const RaiseBounds raise = raiseBounds(m_active);
    std::int64_t moved = 0;
    switch (action)
    {
    case kFold:
        break;
    case kCheck:
        if (call > 0)
            return {1, -1, "cannot check: " + std::to_string(call) + " to call"};
        break;
    case kCall:
        if (call == 0)
            action = kCheck;
        moved = std::min(call, m_seats[m_active].stack);
        break;
    case kBet:
    case kRaise:
    case kAllIn:
    {
        if (action == kAllIn && raise.most == 0)
        {
            // All in with no raise left: a call of what the stack holds.
            action = call == 0 ? kCheck : kCall;
            moved = call;
            break;
        }
        if (raise.most == 0)
            return {1, -1, "cannot raise"};
        // "funds" is the chips the action moves; an all-in moves what the hand allows. At fixed
        // limit a bet or raise is the limit's size: the client names no amount of its own (its
        // funds are zero less its bet), and the room moves what the limit says.
        const bool fixedSize = m_potType == 'F' && action != kAllIn;
        if (action != kAllIn && !fixedSize && (funds < raise.least || funds > raise.most))
            return {1, -1, "a raise moves " + std::to_string(raise.least) + " .. " + std::to_string(raise.most)};
        moved = action == kAllIn ? raise.most : fixedSize ? raise.least : funds;
        action = m_currentBet == 0 ? kBet : kRaise;
        break;
    }
    default:
        return {1, -1, "unknown action " + std::to_string(action)};
    }
    m_pending = true;
    m_pendingAction = action;
    m_pendingMoved = moved;
    ++m_clientActions;
    return {0, -1, ""};
}

std::int64_t CCashTable::toCall(std::uint32_t seat) const
{
    return std::max<std::int64_t>(0, std::min(m_currentBet - m_seats[seat].bet, m_seats[seat].stack));
}

std::int64_t CCashTable::betUnit() const
{
    // Fixed limit: the small bet for the first two betting rounds, the big bet after.
    if (m_potType == 'F')
        return m_street < 2 ? m_smallBet : m_bigBet;
    return m_rules.dealing == GameRules::Dealing::Stud ? m_smallBet : std::max<std::int64_t>(m_bigBlind, 1);
}

CCashTable::RaiseBounds CCashTable::raiseBounds(std::uint32_t seat) const
{
    const Seat& chair = m_seats[seat];
    const std::int64_t call = toCall(seat);
    if (chair.stack <= call)
        return {};
    // Nobody left to bet against: every other player is all in.
    bool opponent = false;
    for (std::uint32_t other = 0; other < m_seats.size(); ++other)
    {
        const Seat& each = m_seats[other];
        opponent = opponent || (other != seat && each.inHand && !each.folded && each.stack > 0);
    }
    if (!opponent)
        return {};
    const std::int64_t unit = betUnit();
    const bool limit = m_potType == 'F';
    if (limit && m_raises >= 4)
        return {};
    // Below one unit (a bring-in, a short all-in) the first bet completes to the unit.
    const std::int64_t leastTarget =
        m_currentBet < unit ? unit : m_currentBet + (limit ? unit : std::max(m_lastRaise, unit));
    std::int64_t mostTarget = chair.bet + chair.stack;
    if (limit)
        mostTarget = leastTarget;
    else if (m_potType == 'P')
    {
        std::int64_t bets = 0;
        for (const Seat& each : m_seats) bets += each.bet;
        mostTarget = std::min(mostTarget, m_currentBet + m_pot + bets + call);
    }
    RaiseBounds bounds;
    bounds.least = std::min(leastTarget - chair.bet, chair.stack);
    bounds.most = std::max(std::min(mostTarget - chair.bet, chair.stack), bounds.least);
    if (bounds.most <= call)
        return {};
    return bounds;
}

std::uint32_t CCashTable::nextSeat(std::uint32_t from, bool mustAct) const
{
    const auto count = static_cast<std::uint32_t>(m_seats.size());
    for (std::uint32_t step = 1; step <= count; ++step)
    {
        const std::uint32_t s = (from + step) % count;
        const Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && (!mustAct || seat.stack > 0))
            return s;
    }
    return kNone;
}

std::size_t CCashTable::liveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.inHand && !s.folded; }));
}

std::size_t CCashTable::canActCount() const
{
    return static_cast<std::size_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s)
                                                  { return s.inHand && !s.folded && s.stack > 0; }));
}

std::int32_t CCashTable::dealCard()
{
    if (m_deck.empty())
        throw std::logic_error("the deck ran out");
    const std::int32_t card = m_deck.back();
    m_deck.pop_back();
    return card;
}

void CCashTable::startHand(Clock::time_point now)
{
    m_runItTwice = RunItTwiceAsk{};
    m_insurance = InsuranceAsk{};
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    chooseGame();
    // A full table of scripted players makes room for the wait list's first, one seat at a time.
    const bool seatComing = !m_offers.empty() || std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& seat)
                                                              { return !seat.used; });
    if (m_config.scriptedFill && m_config.tournamentId == 0 && !m_waitList.empty() && !seatComing)
        for (std::size_t s = m_seats.size(); s-- > 0;)
        {
            Seat& seat = m_seats[s];
            if (!seat.used || seat.human)
                continue;
            roomLog("table " + std::to_string(m_config.id) + ": " + seat.nick + " leaves seat " + std::to_string(s) +
                    " for the wait list");
            depart(seat);
            break;
        }
    std::vector<std::uint32_t> players;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (seat.used && seat.human && !seat.connected && m_config.tournamentId == 0)
            depart(seat);
        if (!seat.used)
            continue;
        seat.stack += seat.boughtChips;
        seat.boughtChips = 0;
        // A scripted player short of chips buys in again between hands; in a tournament any chips
        // play, all in for less when they must.
        const bool tournament = m_config.tournamentId != 0;
        if (!tournament && !seat.human && seat.stack < m_config.bigBlind * 10)
        {
            for (auto stay = m_stays.rbegin(); stay != m_stays.rend(); ++stay)
                if (stay->playerId == seat.playerId && stay->leaveMethod == '_')
                {
                    stay->toTable += m_config.scriptedStack - seat.stack;
                    break;
                }
            seat.stack = m_config.scriptedStack;
        }
        // A cash table deals nobody who sits out; a tournament's chips play all the same.
        seat.inHand = (tournament ? seat.stack > 0 : seat.stack >= m_config.bigBlind) &&
                      players.size() < m_rules.maxSeats && (tournament || !seat.sittingOut);
        seat.inView = false;
        seat.startStack = seat.stack;
        seat.folded = false;
        seat.acted = false;
        seat.shown = false;
        seat.bet = 0;
        seat.committed = 0;
        seat.voluntary = false;
        seat.preflopRaised = false;
        seat.cards.clear();
        if (seat.inHand)
            players.push_back(s);
    }
    if (players.size() < 2)
    {
        for (Seat& seat : m_seats) seat.inHand = false;
        return;
    }

    std::vector<std::uint32_t> away;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].used && m_seats[s].sittingOut && !m_seats[s].inHand)
            away.push_back(s);
    for (const std::uint32_t s : players) m_seats[s].inView = true;
    for (const std::uint32_t s : away) m_seats[s].inView = true;

    m_gameId = nextGameId();
    // A mixed table's hand of its game's batch: 1 to handsPerGame.
    const std::size_t batchHand = m_mixedHands++ % std::max<std::size_t>(m_config.handsPerGame, 1) + 1;
    if (m_config.tournamentId != 0)
    {
        m_handLevel = level();
        const TournamentLevel& stakes = m_config.levels[m_handLevel];
        setStakes(stakes.smallBlind, stakes.bigBlind);
    }
    m_button = nextSeat(m_button, false);
    m_shownPots.clear();
    m_deck.clear();
    for (std::int32_t code = m_rules.firstCard; code < 52; ++code) m_deck.push_back(code);
    std::shuffle(m_deck.begin(), m_deck.end(), m_random);
    m_board.clear();
    m_pot = 0;
    m_street = 0;
    m_drawsDone = 0;
    m_drawOrder.clear();
    m_raises = 0;
    m_pending = false;

    say(0, "", "Hand " + std::to_string(m_gameId) + " begins, " + std::to_string(players.size()) + " players.");
    m_view = std::make_unique<HandBuilder>();
    m_clientViews.clear();
    for (const std::uint32_t s : players)
    {
        if (m_seats[s].human)
            m_clientViews.emplace_back(s, std::make_unique<HandBuilder>());
    }
    m_handWatchers.clear();
    for (const int watcher : m_watchers)
    {
        const bool seated = std::any_of(m_clientViews.begin(), m_clientViews.end(),
                                        [&](const auto& view) { return m_seats[view.first].connection == watcher; });
        if (!seated)
            m_handWatchers.push_back(watcher);
    }
    const bool stud = m_rules.dealing == GameRules::Dealing::Stud;
    const auto setUp = [&](HandBuilder& b)
    {
        b.name(m_config.name)
            .game(m_gameType)
            .potType(m_potType)
            .table(m_config.id)
            .gameId(m_gameId)
            .seats(m_seats.size());
        if (m_config.tournamentId != 0)
            b.tournament(m_config.tournamentId, static_cast<std::uint32_t>(m_handLevel + 1));
        // The draw games count their rounds from the first betting round, 1, their draws being
        // rounds 2, 4 and 6: the client reads the draws left and the draw's controls from them.
        if (m_rules.dealing == GameRules::Dealing::Draw)
            b.round(1);
        if (stud)
            b.blinds(m_bringIn, m_smallBet);
        else
            b.blinds(m_smallBlind, m_bigBlind);
        // Each seat as the table state's rows give it (the display name, one entry): a seat that
        // differed would be a change of players to the client at every step, which then asks for
        // the table state again.
        for (const std::uint32_t s : players)
        {
            b.sit(s, m_seats[s].playerId, m_seats[s].nick, m_seats[s].stack)
                .seatField(s, "dn", m_seats[s].nick)
                .seatField(s, "ec", "1");
            if (m_seats[s].sittingOut)
                b.seatFlags(s, Poker::CBaseSeat::kSittingOut, 0);
        }
        // Those sitting out keep their seats in view, marked away and out of the hand.
        for (const std::uint32_t s : away)
            b.sit(s, m_seats[s].playerId, m_seats[s].nick, m_seats[s].stack)
                .seatField(s, "dn", m_seats[s].nick)
                .seatField(s, "ec", "1")
                .seatField(s, "flags", std::to_string(Poker::CBaseSeat::kSittingOut));
        b.button(m_button);
        if (m_config.gameType == '#')
            b.mixedBatch(static_cast<std::uint32_t>(batchHand), static_cast<std::uint32_t>(m_config.handsPerGame));
    };
    setUp(*m_view);
    for (auto& [seat, view] : m_clientViews)
    {
        setUp(*view);
        view->client(seat);
    }
    each([](HandBuilder& b) { b.start(); });
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " starts, " +
            std::to_string(players.size()) + " players");

    const auto post = [&](std::uint32_t s, const char* kind, std::int64_t amount)
    {
        Seat& seat = m_seats[s];
        amount = std::min(amount, seat.stack);
        if (amount <= 0)
            return;
        seat.stack -= amount;
        seat.bet += amount;
        each([&](HandBuilder& b) { b.post(s, kind, amount); });
    };
    const auto dealTo = [&](std::uint32_t s, std::size_t count, bool faceUp)
    {
        std::vector<std::int32_t> cards;
        for (std::size_t c = 0; c < count; ++c) cards.push_back(dealCard());
        m_seats[s].cards.insert(m_seats[s].cards.end(), cards.begin(), cards.end());
        each([&](HandBuilder& b) { b.deal(s, texts(cards), faceUp); });
    };
    const auto inOrder = [&]
    {
        std::vector<std::uint32_t> order;
        for (std::uint32_t s = nextSeat(m_button, false), n = 0; n < players.size(); s = nextSeat(s, false), ++n)
            order.push_back(s);
        return order;
    };

    if (stud)
    {
        // Antes go straight to the pot; then two cards down and one up, and the lowest card
        // showing (razz: the highest) brings it in.
        std::int64_t antes = 0;
        for (const std::uint32_t s : inOrder())
        {
            Seat& seat = m_seats[s];
            const std::int64_t ante = std::min(m_ante, seat.stack);
            if (ante <= 0)
                continue;
            seat.stack -= ante;
            seat.committed += ante;
            antes += ante;
            each([&](HandBuilder& b) { b.post(s, "ante", ante); });
        }
        m_pot += antes;
        if (antes > 0)
        {
            each([](HandBuilder& b) { b.collect(); });
            m_shownPots = {antes};
        }
        std::vector<std::int32_t> upCards(m_seats.size(), -1);
        for (const std::uint32_t s : inOrder())
        {
            dealTo(s, 2, false);
            dealTo(s, 1, true);
            upCards[s] = m_seats[s].cards.back();
        }
        const std::uint32_t bringIn = bringInSeat(m_rules, upCards);
        post(bringIn, "bringin", m_bringIn);
        m_currentBet = m_seats[bringIn].bet;
        m_lastRaise = betUnit();
        m_active = bringIn;
        nextTurn(now);
        return;
    }

    // Heads-up the button posts the small blind.
    const std::uint32_t small = players.size() == 2 ? m_button : nextSeat(m_button, false);
    const std::uint32_t big = nextSeat(small, false);
    post(small, "sb", m_smallBlind);
    post(big, "bb", m_bigBlind);
    m_currentBet = m_bigBlind;
    m_lastRaise = betUnit();
    for (const std::uint32_t s : inOrder()) dealTo(s, m_rules.holeCards, false);
    m_active = big;
    nextTurn(now);
}

void CCashTable::sendTurn(int seconds, bool activeSeatOnly)
{
    const std::int64_t call = toCall(m_active);
    const RaiseBounds raise = raiseBounds(m_active);
    HandBuilder::TurnBounds bounds;
    bounds.call = call;
    bounds.seconds = seconds;
    bounds.minRaise = raise.least;
    // With no raise to offer, the most the player can add is its stack: the client caps the call
    // there, so a call of the whole stack reads as all in for that stack (never all in for 0).
    bounds.maxRaise = raise.most > 0 ? raise.most : m_seats[m_active].stack;
    // A first bet moves at least the betting unit: the bet controls start there.
    bounds.step = betUnit();
    bounds.actions = {kFold, call > 0 ? kCall : kCheck};
    if (raise.most > 0)
        bounds.actions.push_back(m_currentBet == 0 ? kBet : kRaise);
    if (m_view && !activeSeatOnly)
        m_view->turn(m_active);
    for (auto& [s, view] : m_clientViews)
    {
        if (s == m_active)
            view->turn(m_active, bounds);
        else if (!activeSeatOnly)
            view->turn(m_active);
    }
}

void CCashTable::announceTurn(Clock::time_point now)
{
    m_phase = Phase::Turn;
    m_pending = false;
    const Seat& seat = m_seats[m_active];
    const std::int64_t call = toCall(m_active);
    sendTurn((seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000, false);
    m_nextAt = now + std::chrono::milliseconds(seat.human ? m_config.turnTimeoutMs : m_config.stepMs);
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " to act, " +
                std::to_string(call) + " to call");
}

void CCashTable::apply(std::uint32_t s, std::int32_t action, std::int64_t moved)
{
    Seat& seat = m_seats[s];
    seat.acted = true;
    const char* name = "check";
    switch (action)
    {
    case kFold:
        seat.folded = true;
        name = "fold";
        moved = 0;
        break;
    case kCall:
        name = "call";
        break;
    case kBet:
    case kRaise:
    {
        name = action == kBet ? "bet" : "raise";
        const std::int64_t newBet = seat.bet + moved;
        // An all-in short of a full raise leaves the size of the last raise as it was.
        m_lastRaise = std::max({m_lastRaise, betUnit(), newBet - m_currentBet});
        m_currentBet = std::max(m_currentBet, newBet);
        ++m_raises;
        for (std::uint32_t other = 0; other < m_seats.size(); ++other)
        {
            if (other != s)
                m_seats[other].acted = false;
        }
        break;
    }
    default:
        moved = 0;
        break;
    }
    moved = std::clamp<std::int64_t>(moved, 0, seat.stack);
    // The first round's figures: chips put in by choice (the blinds are no action here).
    if (m_street == 0 && moved > 0)
    {
        seat.voluntary = true;
        seat.preflopRaised = seat.preflopRaised || action == kBet || action == kRaise;
    }
    if (action == kCall && moved == 0)
        name = "check";
    else if (moved > 0 && moved == seat.stack)
        name = "allin";
    seat.stack -= moved;
    seat.bet += moved;
    // A seated client's action, for whoever checks what the player did (scripts/play.sh).
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " " + name + " " +
                std::to_string(moved) + ", stack " + std::to_string(seat.stack));
    each([&](HandBuilder& b) { b.act(s, name, moved); });
}

void CCashTable::scriptedAction(std::uint32_t s)
{
    const std::int64_t call = toCall(s);
    const RaiseBounds raise = raiseBounds(s);
    const int roll = static_cast<int>(m_random() % 100);
    const bool mayRaise = raise.most > 0 && m_raises < 2;
    if (m_config.passive)
    {
        apply(s, call == 0 ? kCheck : kCall, call);
        return;
    }
    if (raise.most > 0 && static_cast<int>(m_random() % 100) < m_config.allInPercent)
    {
        apply(s, m_currentBet == 0 ? kBet : kRaise, raise.most);
        return;
    }
    if (call == 0)
    {
        if (mayRaise && roll < 20)
            apply(s, m_currentBet == 0 ? kBet : kRaise, raise.least);
        else
            apply(s, kCheck, 0);
        return;
    }
    // At a tournament table a bet of half its chips or more is mostly folded to: were every shove
    // called, the tables would be over in a few hands, before their levels and break.
    const bool bigCall = m_config.tournamentId != 0 && call * 2 >= m_seats[s].stack;
    if (roll < 12 || (bigCall && static_cast<int>(m_random() % 100) < 85))
        apply(s, kFold, 0);
    else if (mayRaise && roll < 25)
        apply(s, kRaise, raise.least);
    else
        apply(s, kCall, call);
}

void CCashTable::timedOut(std::uint32_t s)
{
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(m_seats[s].playerId) +
            " timed out");
    if (toCall(s) > 0)
        apply(s, kFold, 0);
    else
        apply(s, kCheck, 0);
}

void CCashTable::nextTurn(Clock::time_point now)
{
    if (liveCount() <= 1)
    {
        endRound(now, true);
        return;
    }
    bool complete = true;
    for (const Seat& seat : m_seats)
    {
        if (seat.inHand && !seat.folded && seat.stack > 0 && (!seat.acted || seat.bet < m_currentBet))
            complete = false;
    }
    // One player who can still bet, with nothing to call, has nobody to bet against.
    if (!complete && canActCount() == 1)
    {
        const std::uint32_t s = nextSeat(m_active, true);
        if (s != kNone && toCall(s) == 0)
            complete = true;
    }
    if (complete)
    {
        endRound(now, false);
        return;
    }
    m_active = nextSeat(m_active, true);
    announceTurn(now);
}

void CCashTable::endRound(Clock::time_point now, bool lastStanding)
{
    std::int64_t collected = 0;
    for (Seat& seat : m_seats)
    {
        collected += seat.bet;
        seat.committed += seat.bet;
        seat.bet = 0;
        seat.acted = false;
    }
    m_pot += collected;
    m_currentBet = 0;
    m_raises = 0;
    // Every round ends with a collect, bets or none: it moves the hand to its next round.
    each([](HandBuilder& b) { b.collect(); });
    // The builder adds the bets it collects to the main pot.
    if (m_shownPots.empty())
        m_shownPots.push_back(0);
    m_shownPots[0] += collected;
    // The part of a bet nobody matched goes back to its player.
    const Uncalled uncalled = uncalledBet(contributions());
    if (uncalled.amount > 0)
    {
        if (m_shownPots.size() > 1)
            showPots({m_pot});
        Seat& seat = m_seats[uncalled.seat];
        seat.committed -= uncalled.amount;
        seat.stack += uncalled.amount;
        m_pot -= uncalled.amount;
        m_shownPots[0] -= uncalled.amount;
        each([&](HandBuilder& b) { b.returnBet(uncalled.seat, uncalled.amount); });
    }
    {
        std::vector<std::int64_t> amounts;
        for (const Pot& pot : makePots(contributions())) amounts.push_back(pot.amount);
        if (!amounts.empty())
            showPots(amounts);
    }
    if (!lastStanding && (offerRunItTwice(now) || offerInsurance(now)))
        return;
    afterRound(now, lastStanding);
}

void CCashTable::afterRound(Clock::time_point now, bool lastStanding)
{
    if (lastStanding || m_street + 1 >= m_rules.bettingRounds)
    {
        settle(now);
        return;
    }
    if (m_rules.dealing == GameRules::Dealing::Draw && m_drawsDone <= m_street)
    {
        startDraws(now);
        return;
    }
    ++m_street;
    m_lastRaise = betUnit();
    dealStreet();
    startBetting(now);
}

void CCashTable::dealStreet()
{
    if (m_rules.dealing == GameRules::Dealing::Board)
    {
        const std::size_t count = m_street == 1 ? 3 : 1;
        std::vector<std::int32_t> cards;
        for (std::size_t c = 0; c < count; ++c) cards.push_back(dealCard());
        m_board.insert(m_board.end(), cards.begin(), cards.end());
        each([&](HandBuilder& b) { b.board(texts(cards)); });
    }
    else if (m_rules.dealing == GameRules::Dealing::Stud)
    {
        // Fourth to sixth street face up, the seventh down.
        const bool faceUp = m_street < 4;
        for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
        {
            const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
            Seat& seat = m_seats[s];
            if (!seat.inHand || seat.folded)
                continue;
            const std::int32_t card = dealCard();
            seat.cards.push_back(card);
            each([&](HandBuilder& b) { b.deal(s, texts({card}), faceUp); });
        }
    }
}

void CCashTable::startBetting(Clock::time_point now)
{
    if (canActCount() < 2)
    {
        if (m_config.showAllInCards)
            showLiveHands();
        m_phase = Phase::Turn;
        m_active = kNone;
        m_nextAt = now + std::chrono::milliseconds(m_config.stepMs);
        return;
    }
    if (m_rules.dealing == GameRules::Dealing::Stud)
    {
        // The best hand showing bets first.
        std::vector<std::uint32_t> seats;
        std::vector<std::vector<std::int32_t>> upCards;
        for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
        {
            const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
            const Seat& seat = m_seats[s];
            if (!seat.inHand || seat.folded || seat.stack == 0)
                continue;
            seats.push_back(s);
            // The third to sixth cards are the ones showing.
            std::vector<std::int32_t> up;
            for (std::size_t c = 2; c < seat.cards.size() && c < 6; ++c) up.push_back(seat.cards[c]);
            upCards.push_back(up);
        }
        m_active = firstToActOnBoard(m_rules, seats, upCards);
    }
    else
        m_active = nextSeat(m_button, true);
    announceTurn(now);
}

void CCashTable::startDraws(Clock::time_point now)
{
    ++m_drawsDone;
    m_drawOrder.clear();
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        if (m_seats[s].inHand && !m_seats[s].folded)
            m_drawOrder.push_back(s);
    }
    m_phase = Phase::Draw;
    nextDraw(now);
}

void CCashTable::nextDraw(Clock::time_point now)
{
    if (m_drawOrder.empty())
    {
        // The draw was a round of its own (2, 4, 6): the betting round after it is the next.
        each([&](HandBuilder& b) { b.round(static_cast<std::uint32_t>(2 * m_drawsDone + 1)); });
        ++m_street;
        m_lastRaise = betUnit();
        startBetting(now);
        return;
    }
    m_active = m_drawOrder.front();
    m_drawOrder.erase(m_drawOrder.begin());
    announceDraw(now);
}

void CCashTable::announceDraw(Clock::time_point now)
{
    m_pending = false;
    const Seat& seat = m_seats[m_active];
    HandBuilder::TurnBounds bounds;
    bounds.seconds = (seat.human ? m_config.turnTimeoutMs : m_config.stepMs) / 1000;
    // The player draws the cards it picked, or stands pat.
    bounds.actions = {kDrawCards, kStandPat};
    if (m_view)
        m_view->turn(m_active);
    for (auto& [s, view] : m_clientViews)
    {
        if (s == m_active)
            view->turn(m_active, bounds);
        else
            view->turn(m_active);
    }
    m_nextAt = now + std::chrono::milliseconds(seat.human ? m_config.turnTimeoutMs : m_config.stepMs);
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " to draw");
}

void CCashTable::applyDraw(std::uint32_t s, std::vector<std::int32_t> discards)
{
    Seat& seat = m_seats[s];
    std::sort(discards.begin(), discards.end());
    discards.erase(std::unique(discards.begin(), discards.end()), discards.end());
    std::vector<std::int32_t> given;
    std::vector<std::int32_t> kept;
    for (std::size_t c = 0; c < seat.cards.size(); ++c)
    {
        const bool gone = std::binary_search(discards.begin(), discards.end(), static_cast<std::int32_t>(c));
        (gone ? given : kept).push_back(seat.cards[c]);
    }
    // A deck that runs short deals what it has left; the rest of the hand stays as it was.
    while (given.size() > m_deck.size())
    {
        kept.push_back(given.back());
        given.pop_back();
    }
    std::vector<std::int32_t> drawn;
    for (std::size_t c = 0; c < given.size(); ++c) drawn.push_back(dealCard());
    // A seated client's draw, for whoever checks what the player did (scripts/play.sh).
    if (seat.human)
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                (given.empty() ? std::string(" stands pat")
                               : " draws " + std::to_string(given.size()) + (given.size() == 1 ? " card" : " cards")));
    seat.cards = kept;
    seat.cards.insert(seat.cards.end(), drawn.begin(), drawn.end());
    each([&](HandBuilder& b) { b.draw(s, texts(given), texts(drawn)); });
}

std::vector<std::int32_t> CCashTable::scriptedDiscards(std::uint32_t s) const
{
    const std::vector<std::int32_t>& cards = m_seats[s].cards;
    std::vector<std::int32_t> discards;
    const auto rank = [](std::int32_t code) { return code >> 2; };
    if (m_gameType == 'B')
    {
        // Badugi: keep the lowest card of each suit and rank not yet kept, the ace counting low.
        std::vector<std::size_t> order(cards.size());
        for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
        const auto low = [&](std::size_t c) { return rank(cards[c]) == 12 ? -1 : rank(cards[c]); };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return low(a) < low(b); });
        std::vector<std::int32_t> suits;
        std::vector<std::int32_t> ranks;
        for (const std::size_t c : order)
        {
            const std::int32_t suit = cards[c] & 3;
            if (std::find(suits.begin(), suits.end(), suit) != suits.end() ||
                std::find(ranks.begin(), ranks.end(), rank(cards[c])) != ranks.end() || low(c) > 8)
                discards.push_back(static_cast<std::int32_t>(c));
            else
            {
                suits.push_back(suit);
                ranks.push_back(rank(cards[c]));
            }
        }
    }
    else if (m_rules.lowball)
    {
        // Deuce-to-seven: keep different ranks up to the eight; the ace plays high.
        std::vector<std::int32_t> ranks;
        for (std::size_t c = 0; c < cards.size(); ++c)
        {
            const std::int32_t r = rank(cards[c]);
            if (r > 6 || std::find(ranks.begin(), ranks.end(), r) != ranks.end())
                discards.push_back(static_cast<std::int32_t>(c));
            else
                ranks.push_back(r);
        }
    }
    else
    {
        // High: keep pairs and better; without one, the two highest cards.
        std::vector<std::size_t> single;
        for (std::size_t c = 0; c < cards.size(); ++c)
        {
            const auto same = std::count_if(cards.begin(), cards.end(),
                                            [&](std::int32_t other) { return rank(other) == rank(cards[c]); });
            if (same == 1)
                single.push_back(c);
        }
        if (single.size() == cards.size())
        {
            std::sort(single.begin(), single.end(),
                      [&](std::size_t a, std::size_t b) { return cards[a] > cards[b]; });
            single.erase(single.begin(), single.begin() + 2);
        }
        for (const std::size_t c : single) discards.push_back(static_cast<std::int32_t>(c));
    }
    std::sort(discards.begin(), discards.end());
    return discards;
}

void CCashTable::abandonHand()
{
    // Bets go back where they came from; the chips stay at the table.
    for (Seat& seat : m_seats)
    {
        seat.stack += seat.bet + seat.committed;
        seat.bet = 0;
        seat.committed = 0;
        seat.inHand = false;
    }
    m_pot = 0;
    m_phase = Phase::Idle;
    m_runItTwice = RunItTwiceAsk{};
    m_insurance = InsuranceAsk{};
    m_view.reset();
    m_clientViews.clear();
    m_lastOfHand.clear();
    ++m_handsAbandoned;
}

}  // namespace zad::localroom
