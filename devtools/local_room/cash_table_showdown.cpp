// A cash table's show-down (CCashTable, cash_table.h): the pots, the hands shown, all-in
// insurance and run it twice, the settling of the hand and a tournament's places.

#include "devtools/local_room/cash_table_parts.h"

namespace zad::localroom
{

std::vector<PotContribution> CCashTable::contributions() const
{
    std::vector<PotContribution> out;
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        const Seat& seat = m_seats[s];
        if (seat.inHand)
            out.push_back({s, seat.committed + seat.bet, !seat.folded});
    }
    return out;
}

void CCashTable::showPots(const std::vector<std::int64_t>& amounts)
{
    if (amounts == m_shownPots)
        return;
    each([&](HandBuilder& b) { b.pots(amounts); });
    m_shownPots = amounts;
}

void CCashTable::showLiveHands()
{
    for (std::uint32_t step = 1; step <= m_seats.size(); ++step)
    {
        const std::uint32_t s = (m_button + step) % static_cast<std::uint32_t>(m_seats.size());
        Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && !seat.shown)
        {
            seat.shown = true;
            each([&](HandBuilder& b) { b.show(s); });
        }
    }
}

double insuranceOdds(std::size_t outs)
{
    // The odds by the number of outs covered, as the room's client configuration lists them.
    static const double kOdds[] = {0, 30, 16, 10, 8, 6, 5, 4.5, 4, 3.5, 3, 2.6, 2.2, 2, 1.8};
    return outs < sizeof(kOdds) / sizeof(kOdds[0]) ? kOdds[outs] : 0.0;
}

std::vector<std::uint32_t> CCashTable::liveClientSeats() const
{
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        if (seat.inHand && !seat.folded && seat.human && seat.connected)
            seats.push_back(s);
    }
    return seats;
}

AllInOdds CCashTable::liveHandsOdds(std::uint32_t salt) const
{
    std::map<std::uint32_t, std::vector<std::int32_t>> hands;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        if (m_seats[s].inHand && !m_seats[s].folded)
            hands[s] = m_seats[s].cards;
    // The odds drawn from the cards alone: the same hands and board give the same offer.
    std::uint32_t oddsSeed = salt;
    for (const auto& [s, cards] : hands)
        for (const std::int32_t card : cards) oddsSeed = oddsSeed * 31 + static_cast<std::uint32_t>(card + 1);
    for (const std::int32_t card : m_board) oddsSeed = oddsSeed * 31 + static_cast<std::uint32_t>(card + 1);
    return allInOdds(m_rules, hands, m_board, m_deck, oddsSeed);
}

bool CCashTable::offerInsurance(Clock::time_point now)
{
    if (!m_config.insurance || m_rules.dealing != GameRules::Dealing::Board || m_insurance.made ||
        m_board.size() < 3 || m_board.size() >= 5 || m_street + 1 >= m_rules.bettingRounds || liveCount() < 2 ||
        canActCount() >= 2)
        return false;
    // The room's own players alone need no offer.
    if (liveClientSeats().empty())
        return false;
    const AllInOdds odds = liveHandsOdds(29);
    // Nothing to insure without outs, nor with more outs than the odds cover.
    if (odds.players.empty() || odds.outs.empty() || insuranceOdds(odds.outs.size()) <= 0.0)
        return false;
    const std::vector<Pot> pots = makePots(contributions());
    if (pots.empty())
        return false;
    m_insurance.made = true;
    m_insurance.open = true;
    m_insurance.announce = true;
    m_insurance.seat = odds.favourite;
    const Seat& favourite = m_seats[odds.favourite];
    m_insurance.client = favourite.human && favourite.connected;
    m_insurance.boardAtOffer = m_board.size();
    const int seconds = std::clamp(m_config.insuranceSeconds, 1, 300);
    // A scripted favourite takes a few seconds to pass, as a player would: the others see it deciding.
    m_insurance.until = now + std::chrono::milliseconds(m_insurance.client ? seconds * 1000
                                                                           : std::min(seconds * 1000, 3000));
    Poker::CInsuranceOffer& offer = m_insurance.offer;
    offer = Poker::CInsuranceOffer();
    offer.m_favSeatIdx = odds.favourite;
    offer.m_potIdx = 0;
    offer.m_pot = pots[0].amount;
    offer.m_timeout = static_cast<std::uint32_t>(seconds);
    offer.m_bet = favourite.committed;
    offer.m_maxPotPart = 0.5;
    offer.m_outs = odds.outs;
    for (const AllInChance& chance : odds.players)
        offer.m_seats.push_back({chance.seat, static_cast<float>(chance.win), chance.outs});
    if (m_config.showAllInCards)
        showLiveHands();
    each([&](HandBuilder& b) { b.insuranceState(odds.favourite, 1); });
    m_phase = Phase::Turn;
    m_active = kNone;
    m_nextAt = m_insurance.until;
    ++m_insuranceFigures.offers;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            " offers insurance to seat " + std::to_string(odds.favourite) + " on a pot of " +
            std::to_string(offer.m_pot) + " against " + std::to_string(odds.outs.size()) + " outs");
    return true;
}

void CCashTable::sendInsuranceOffer(std::vector<Outgoing>& out)
{
    if (!m_insurance.announce)
        return;
    m_insurance.announce = false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_insurance.until - m_lastAdvance).count();
    sendPaused(out, 'I', static_cast<std::int32_t>(std::max<long long>(0, left)));
    // Every player at the table sees the offer; only the favourite may decide on it.
    auto message = zad::test::GameRoom::create("InsuranceOffer");
    message->uintHolder("tableId").setValue(m_config.id);
    message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").setValue(m_insurance.offer);
    for (const int watcher : m_handWatchers) out.push_back({watcher, message->clone()});
    for (const auto& [s, view] : m_clientViews)
    {
        const Seat& seat = m_seats[s];
        if (seat.used && seat.human && seat.connected)
            out.push_back({seat.connection, message->clone()});
    }
}

RoomResult CCashTable::decideInsurance(int connection, std::uint32_t potIdx, std::int64_t premium,
                                       const std::vector<std::int32_t>& outs)
{
    if (!m_insurance.open || !m_insurance.client || m_insurance.decided || m_insurance.seat >= m_seats.size())
        return {1, -1, "no insurance offer waits for you"};
    const Seat& seat = m_seats[m_insurance.seat];
    if (!seat.used || !seat.human || seat.connection != connection)
        return {1, -1, "no insurance offer waits for you"};
    if (potIdx != m_insurance.offer.m_potIdx)
        return {1, -1, "the offer is for another pot"};
    std::vector<std::int32_t> covered;
    for (const std::int32_t out : outs)
    {
        const auto& offered = m_insurance.offer.m_outs;
        if (std::find(offered.begin(), offered.end(), out) == offered.end())
            return {1, -1, "an out the offer does not hold"};
        if (std::find(covered.begin(), covered.end(), out) == covered.end())
            covered.push_back(out);
    }
    const double odds = insuranceOdds(covered.size());
    if (premium < 0 || (premium > 0 && (odds <= 0.0 || static_cast<double>(premium) >
                                                           static_cast<double>(m_insurance.offer.m_pot) / odds + 1.0)))
        return {1, -1, "that premium is not on offer"};
    m_insurance.decided = true;
    m_insurance.premium = premium;
    m_insurance.covered = premium > 0 ? covered : std::vector<std::int32_t>{};
    m_insuranceFigures.lastPremium = premium;
    ++(premium > 0 ? m_insuranceFigures.bought : m_insuranceFigures.passed);
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
            (premium > 0 ? " insures " + std::to_string(covered.size()) + " outs for " + std::to_string(premium)
                         : std::string(" passes the insurance")) +
            " in hand " + std::to_string(m_gameId));
    return {0, -1, ""};
}

void CCashTable::endInsuranceOffer(Clock::time_point now)
{
    m_insurance.open = false;
    if (!m_insurance.client)
        ++m_insuranceFigures.passed;
    each([&](HandBuilder& b) { b.insuranceState(m_insurance.seat, m_insurance.premium > 0 ? 2 : 3); });
    afterRound(now, false);
}

void CCashTable::settleInsurance()
{
    if (m_insurance.premium <= 0 || m_board.size() <= m_insurance.boardAtOffer)
        return;
    Seat& seat = m_seats[m_insurance.seat];
    const std::int32_t next = m_board[m_insurance.boardAtOffer];
    const bool hit = std::find(m_insurance.covered.begin(), m_insurance.covered.end(), next) != m_insurance.covered.end();
    const auto payout =
        hit ? static_cast<std::int64_t>(static_cast<double>(m_insurance.premium) * insuranceOdds(m_insurance.covered.size()))
            : 0;
    // The premium comes out of what the favourite holds after the pots; what it cannot pay is
    // forgiven.
    const std::int64_t premium = std::min(m_insurance.premium, seat.stack + payout);
    const std::int64_t change = payout - premium;
    seat.stack += change;
    if (hit)
        ++m_insuranceFigures.paidOut;
    if (change != 0)
        each([&](HandBuilder& b) { b.moveCash(m_insurance.seat, change); });
    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) + " pays " +
            std::to_string(premium) + " for insurance" + (hit ? " and is paid " + std::to_string(payout) : std::string()));
}

bool CCashTable::offerRunItTwice(Clock::time_point now)
{
    if (m_config.runItTwiceMode == '_' || m_rules.dealing != GameRules::Dealing::Board || m_runItTwice.made ||
        m_board.size() >= 5 || m_street + 1 >= m_rules.bettingRounds || liveCount() < 2 || canActCount() >= 2)
        return false;
    const std::vector<std::uint32_t> asked = liveClientSeats();
    // Only a client can answer: a hand of the room's own players runs once.
    if (asked.empty())
        return false;
    const AllInOdds odds = liveHandsOdds(17);
    if (odds.players.empty())
        return false;
    m_runItTwice.made = true;
    m_runItTwice.open = true;
    m_runItTwice.announce = true;
    m_runItTwice.asked = asked;
    m_runItTwice.answers.clear();
    const int seconds = std::clamp(m_config.runItTwiceSeconds, 1, 300);
    m_runItTwice.until = now + std::chrono::seconds(seconds);
    Poker::CRunItTwiceOffer& offer = m_runItTwice.offer;
    offer = Poker::CRunItTwiceOffer();
    offer.m_favSeatIdx = odds.favourite;
    offer.m_pot = m_pot;
    offer.m_timeout = static_cast<std::uint32_t>(seconds);
    offer.m_outs = odds.outs;
    for (const AllInChance& chance : odds.players)
        offer.m_seats.push_back({chance.seat, static_cast<float>(chance.win), chance.outs});
    // The players see the hands they decide on.
    if (m_config.showAllInCards)
        showLiveHands();
    m_phase = Phase::Turn;
    m_active = kNone;
    m_nextAt = m_runItTwice.until;
    ++m_runItTwiceFigures.offers;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            " offers to run it twice, favourite seat " + std::to_string(odds.favourite) + ", pot " +
            std::to_string(m_pot) + ", " + std::to_string(odds.outs.size()) + " outs");
    return true;
}

void CCashTable::sendRunItTwiceOffer(std::vector<Outgoing>& out)
{
    if (!m_runItTwice.announce)
        return;
    m_runItTwice.announce = false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_runItTwice.until - m_lastAdvance).count();
    sendPaused(out, 'W', static_cast<std::int32_t>(std::max<long long>(0, left)));
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        auto message = zad::test::GameRoom::create("RunItTwiceOffer");
        message->uintHolder("tableId").setValue(m_config.id);
        message->holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").setValue(m_runItTwice.offer);
        out.push_back({seat.connection, std::move(message)});
    }
}

bool CCashTable::answerRunItTwice(int connection, bool yes)
{
    if (!m_runItTwice.open)
        return false;
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const Seat& seat = m_seats[s];
        if (!seat.used || !seat.human || seat.connection != connection)
            continue;
        // The first answer counts.
        if (m_runItTwice.answers.count(s) != 0)
            return false;
        m_runItTwice.answers[s] = yes;
        ++(yes ? m_runItTwiceFigures.yes : m_runItTwiceFigures.no);
        roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                (yes ? " agrees" : " refuses") + " to run hand " + std::to_string(m_gameId) + " twice");
        return true;
    }
    return false;
}

void CCashTable::endRunItTwiceOffer(Clock::time_point now)
{
    m_runItTwice.open = false;
    bool every = true;
    for (const std::uint32_t s : m_runItTwice.asked)
    {
        const auto answer = m_runItTwice.answers.find(s);
        every = every && m_seats[s].connected && answer != m_runItTwice.answers.end() && answer->second;
    }
    m_runItTwice.runTwice = every;
    m_runItTwice.sharedCards = m_board.size();
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
            (every ? " runs twice" : " runs once"));
    afterRound(now, false);
}

void CCashTable::settle(Clock::time_point now)
{
    const std::vector<PotContribution> put = contributions();
    const std::vector<Pot> pots = makePots(put);
    std::size_t live = 0;
    std::map<std::uint32_t, std::vector<std::int32_t>> cards;
    for (const PotContribution& each : put)
    {
        if (each.live)
        {
            ++live;
            cards[each.seat] = m_seats[each.seat].cards;
        }
    }
    if (live > 1)
    {
        each([](HandBuilder& b) { b.showdown(); });
        showLiveHands();
        // The seated clients whose hands are shown, for whoever checks what the player saw.
        for (const PotContribution& each : put)
            if (each.live && m_seats[each.seat].human)
                roomLog("table " + std::to_string(m_config.id) + ": player " +
                        std::to_string(m_seats[each.seat].playerId) + " shows down in hand " + std::to_string(m_gameId));
    }
    std::vector<Award> awards;
    if (m_runItTwice.runTwice && live > 1 && m_board.size() == 5)
    {
        // The second run: the cards both boards share, and the rest dealt again; each board
        // plays for half of every pot (the first takes an odd chip).
        std::vector<std::int32_t> second(m_board.begin(),
                                         m_board.begin() + static_cast<std::ptrdiff_t>(m_runItTwice.sharedCards));
        std::vector<std::int32_t> dealt;
        while (second.size() < 5)
        {
            dealt.push_back(dealCard());
            second.push_back(dealt.back());
        }
        each([&](HandBuilder& b) { b.secondBoard(m_runItTwice.sharedCards, texts(dealt)); });
        std::vector<Pot> firstHalves = pots;
        std::vector<Pot> secondHalves = pots;
        for (std::size_t p = 0; p < pots.size(); ++p)
        {
            const std::vector<std::int64_t> halves = splitEvenly(pots[p].amount, 2);
            firstHalves[p].amount = halves[0];
            secondHalves[p].amount = halves[1];
        }
        awards = awardPots(m_gameType, firstHalves, cards, m_board, m_rules.ownLimit, m_rules.boardLimit,
                           m_rules.highLow);
        for (const Award& award : awardPots(m_gameType, secondHalves, cards, second, m_rules.ownLimit,
                                            m_rules.boardLimit, m_rules.highLow))
            if (award.amount > 0)
                awards.push_back(award);
        ++m_runItTwiceFigures.handsRunTwice;
    }
    else
        awards = awardPots(m_gameType, pots, cards, m_board, m_rules.ownLimit, m_rules.boardLimit, m_rules.highLow);
    for (const Award& award : awards)
    {
        m_seats[award.seat].stack += award.amount;
        m_pot -= award.amount;
        each([&](HandBuilder& b) { b.win(award.seat, award.amount, award.pot); });
    }
    if (m_pot != 0)
        throw std::logic_error("the pots paid " + std::to_string(m_pot) + " chips too few");
    settleInsurance();
    for (const PotContribution& each : put)
    {
        Seat& seat = m_seats[each.seat];
        PlayedFigures& figures = m_figures[{seat.playerId, m_gameType}];
        ++figures.hands;
        figures.voluntary += seat.voluntary ? 1 : 0;
        figures.preflopRaised += seat.preflopRaised ? 1 : 0;
        if (live > 1 && each.live)
        {
            ++figures.showdowns;
            const bool won = std::any_of(awards.begin(), awards.end(),
                                         [&](const Award& award) { return award.seat == each.seat; });
            figures.showdownsWon += won ? 1 : 0;
        }
        seat.voluntary = false;
        seat.preflopRaised = false;
    }
    for (const Award& award : awards)
        say(0, "", m_seats[award.seat].nick + " wins " + std::to_string(award.amount) + ".");
    // After a showdown a scripted player who lost it now and then says so.
    if (live > 1 && m_handsCompleted % 3 == 0)
        for (const PotContribution& each : put)
        {
            const Seat& seat = m_seats[each.seat];
            const bool won = std::any_of(awards.begin(), awards.end(),
                                         [&](const Award& award) { return award.seat == each.seat; });
            if (each.live && !won && !seat.human)
            {
                say(seat.playerId, seat.nick, "Nice hand.");
                break;
            }
        }
    finishHand(now);
}

void CCashTable::finishHand(Clock::time_point now)
{
    // A seated client's stack once the pots are paid, for whoever checks what the player has left:
    // an all-in's action line says 0 whether the hand is then won or lost (scripts/play.sh).
    for (const Seat& seat : m_seats)
        if (seat.used && seat.human && seat.inHand)
            roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                    " ends hand " + std::to_string(m_gameId) + " with stack " + std::to_string(seat.stack));
    if (m_config.tournamentId != 0)
        placeFinishers();
    each([](HandBuilder& b) { b.finish(); });
    std::vector<int> stoodUp;
    for (Seat& seat : m_seats)
    {
        seat.inHand = false;
        seat.committed = 0;
        if (seat.used && seat.human && !seat.connected && m_config.tournamentId == 0)
        {
            // A player who stood up in the hand still follows the table (a lost connection does
            // not): its own view went quiet at the stand-up, and a table left without a second
            // player deals no next hand to show the seat given up.
            if (std::find(m_watchers.begin(), m_watchers.end(), seat.connection) != m_watchers.end())
                stoodUp.push_back(seat.connection);
            // The hand's end as its seat saw it goes into the hands kept for the player, or its
            // record ends at the stand-up, the fold and the blind or bet it lost left out.
            keepLastOfHand(static_cast<std::uint32_t>(&seat - m_seats.data()));
            depart(seat);
        }
        if (m_config.tournamentId != 0 && seat.used && seat.stack == 0 && !seat.rebuyDecisionUntil)
        {
            // The player out leaves the seat before the step's messages go: the end of the hand
            // that put it out (the pot paid, the hand over) still goes to it, or its table shows
            // the hand in play, its chips bet, after it heard its place. Every view then sees the
            // seat left, or it keeps its last bet or all-in where no next hand is dealt.
            const auto s = static_cast<std::uint32_t>(&seat - m_seats.data());
            each([s](HandBuilder& b) { b.leave(s); });
            keepLastOfHand(s);
            seat = Seat{};
        }
    }
    for (const int connection : stoodUp) m_lastOfHand.push_back({connection, waitingState(connection)});
    m_phase = Phase::Idle;
    m_active = kNone;
    m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    ++m_handsCompleted;
    roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) + " over");
}

void CCashTable::placeFinishers(bool inHand)
{
    std::vector<std::uint32_t> out;
    std::size_t left = 0;
    for (std::uint32_t s = 0; s < m_seats.size(); ++s)
    {
        Seat& seat = m_seats[s];
        if (!seat.used)
            continue;
        // Chips bought for the next hand keep a player in.
        if ((seat.inHand || seat.rebuyDecisionUntil) && seat.stack == 0 && seat.boughtChips == 0)
        {
            // A client that may still rebuy is held out a while first, and stays counted in.
            if (!seat.rebuyDecisionUntil && seat.human && m_config.rebuyDecisionMs > 0 && m_config.mayRebuyWhenOut &&
                m_config.mayRebuyWhenOut(seat.playerId))
            {
                seat.rebuyDecisionUntil = m_lastAdvance + std::chrono::milliseconds(m_config.rebuyDecisionMs);
                roomLog("tournament " + std::to_string(m_config.tournamentId) + ": player " +
                        std::to_string(seat.playerId) + " is out of chips and may rebuy");
            }
            if (seat.rebuyDecisionUntil && m_lastAdvance < *seat.rebuyDecisionUntil)
            {
                ++left;
                continue;
            }
            seat.rebuyDecisionUntil.reset();
            out.push_back(s);
        }
        else if (seat.stack > 0 || seat.boughtChips > 0)
            ++left;
    }
    // Of two players out in one hand, the one who began it with more chips finishes higher.
    std::sort(out.begin(), out.end(),
              [&](std::uint32_t a, std::uint32_t b) { return m_seats[a].startStack < m_seats[b].startStack; });
    if (m_config.placesByTournament)
    {
        for (const std::uint32_t s : out)
        {
            const Seat& seat = m_seats[s];
            m_busted.push_back({seat.playerId, seat.nick, seat.startStack, s, seat.human ? seat.connection : -1});
            m_seats[s].inHand = false;
        }
        return;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> places;
    auto place = static_cast<std::int32_t>(left + out.size());
    for (const std::uint32_t s : out) places.emplace_back(s, place--);
    if (left == 1)
    {
        for (std::uint32_t s = 0; s < m_seats.size(); ++s)
        {
            if (m_seats[s].used && (m_seats[s].stack > 0 || m_seats[s].boughtChips > 0))
                places.emplace_back(s, 1);
        }
        m_over = true;
    }
    for (const auto& [s, finished] : places)
    {
        Seat& seat = m_seats[s];
        const auto index = static_cast<std::size_t>(finished - 1);
        const std::int64_t prize = index < m_config.prizes.size() ? m_config.prizes[index] : 0;
        // Placed between hands (its rebuy not bought), the player is in no hand's record.
        if (inHand)
            each([&](HandBuilder& b) { b.place(s, finished, prize); });
        m_finishers.push_back({seat.playerId, seat.nick, finished, prize, seat.human ? seat.connection : -1});
        roomLog("tournament " + std::to_string(m_config.tournamentId) + ": player " + std::to_string(seat.playerId) +
                " finishes in place " + std::to_string(finished) + ", prize " + std::to_string(prize));
    }
    // The players out leave the table (between hands at once); the winner's chips stay where
    // they are.
    for (const std::uint32_t s : out)
    {
        m_seats[s].inHand = false;
        if (!inHand)
            m_seats[s] = Seat{};
    }
}

}  // namespace zad::localroom
