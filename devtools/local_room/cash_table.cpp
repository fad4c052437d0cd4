/*
 * Sets up one table and moves it through time: each call of advance() does at most one step of
 * play, then gathers the messages that step produced. Phase, active seat and the time in m_nextAt
 * together decide which step is due. A hand is seen through one view for the watchers and one per
 * seated client; flush() empties them into addressed messages. Levels and breaks come either from
 * elapsed time, all computed in clockAt(), or from the count of hands completed. The rest are
 * read-only sums over the seats and records built from them.
 */
#include "devtools/local_room/cash_table.h"

#include "devtools/local_room/cash_table_parts.h"

namespace zad::localroom
{
  // namespace

CCashTable::CCashTable(CashTableConfig config, std::uint32_t seed)
    : m_config(std::move(config)),
      m_gameType(firstGame(m_config).gameType),
      m_potType(firstGame(m_config).potType),
      m_rules(gameRules(m_gameType)),
      m_random(seed)
{
    // These bounds come before the seat arithmetic below: seats - 1 is unsigned and would wrap at
    // zero seats.
    if (m_config.seats < 2 || m_config.seats > 10)
        throw std::invalid_argument("a table has 2 to 10 seats");
    // A mixed table has each game of its rotation checked, any other table its single game. Both
    // arms of the choice must be vectors for the loop, hence the one-element list.
    for (const MixedGame& game : m_config.gameType == '#' ? m_config.rotation : std::vector<MixedGame>{currentGame()})
    {
        if (game.potType != 'U' && game.potType != 'P' && game.potType != 'F')
            throw std::invalid_argument(std::string("no pot type '") + game.potType + "'");
    }
    if (m_config.gameType == '#' && (m_config.handsPerGame < 1 || m_config.handsPerGame > 255))
        throw std::invalid_argument("a mixed table plays 1 to 255 hands of each game");
    if (m_config.tournamentId != 0 && m_config.levels.empty())
        throw std::invalid_argument("a tournament table needs its levels");
    // Needs m_gameType and m_potType, which the initialisers took from the first game.
    setStakes(m_config.smallBlind, m_config.bigBlind);
    // The table waits for its first hand under an id of its own: the hand's record in the
    // client starts with the hand's own first state.
    m_gameId = nextGameId();
    m_seats.resize(m_config.seats);
    // The scripted players sit apart, so that a client finds free seats between them; a cash table
    // keeps one seat free for a client, a tournament's places may all be theirs.
    const std::uint32_t room = m_config.tournamentId != 0 || m_config.scriptedFill ? m_config.seats : m_config.seats - 1;
    // Without scriptedFill the configured number is only capped: a six-seat cash table asked for 8
    // scripted players gets 5.
    const std::uint32_t players = m_config.scriptedFill ? room : std::min(m_config.scriptedPlayers, room);
    for (std::uint32_t n = 0; n < players; ++n)
    {
        // Integer division spreads the players evenly: 2 players on 6 seats take seats 0 and 3, 4
        // players take 0, 1, 3 and 4. As players never exceeds the seats, no seat is given twice.
        Seat& seat = m_seats[(n * m_config.seats) / std::max<std::uint32_t>(players, 1)];
        seat.used = true;
        // Ten ids are set aside per table, enough for the most seats allowed, so tables do not
        // share ids: table 7 has 900070, 900071 and on.
        seat.playerId = 900000 + m_config.id * 10 + n;
        seat.nick = std::string(kScriptedNames[(m_config.id + n) % 9]) + std::to_string(m_config.id);
        seat.stack = m_config.scriptedStack;
        arrive(seat);
    }
    m_button = m_config.seats - 1;
}

CCashTable::~CCashTable() = default;

std::vector<std::pair<std::uint32_t, std::string>> CCashTable::scriptedPlayers() const
{
    std::vector<std::pair<std::uint32_t, std::string>> found;
    for (const Seat& seat : m_seats)
        if (seat.used && !seat.human)
            found.emplace_back(seat.playerId, seat.nick);
    return found;
}

// The amounts depend on the current game and pot type as well as on the two stakes, so whoever
// changes the game must call this afterwards.
void CCashTable::setStakes(std::int64_t low, std::int64_t high)
{
    const Poker::CGameParameters game(m_gameType, m_potType, low, high, 0);
    m_smallBlind = game.smallBlind();
    m_bigBlind = game.bigBlind();
    m_ante = game.ante();
    m_bringIn = game.bringIn();
    m_smallBet = game.smallBet();
    m_bigBet = game.bigBet();
}

void CCashTable::chooseGame()
{
    if (m_config.gameType != '#')
        return;
    const std::size_t per = std::max<std::size_t>(m_config.handsPerGame, 1);
    // The rotation's turn follows from the hands dealt, with no index to keep. With 8 hands a game
    // and 3 games, hands 0 to 7 play the first, 8 to 15 the second, and hand 24 begins the first
    // again.
    const MixedGame& game = m_config.rotation[(m_mixedHands / per) % m_config.rotation.size()];
    m_gameType = game.gameType;
    m_potType = game.potType;
    m_rules = gameRules(m_gameType);
    // Comes last, as it reads the game and pot type just chosen.
    setStakes(m_config.smallBlind, m_config.bigBlind);
}

void CCashTable::startBreak(Clock::time_point now, std::vector<Outgoing>& out)
{
    // Once play is over no break starts, whichever way breaks are measured.
    if (m_config.levelsBeforeBreak == 0 || m_config.breakMs <= 0 || m_over)
        return;
    if (onClock())
    {
        // The clock's break: taken between two hands while it lasts, once.
        const ClockPhase phase = clockAt(now);
        // advance() may call this twice in a step and again at every step of the break; the number
        // already taken makes all calls after the first do nothing.
        if (!phase.onBreak || phase.breakNumber <= m_breaksTaken)
            return;
        // Takes the clock's number instead of adding one, so a break that passed entirely during a
        // long hand is not made up later.
        m_breaksTaken = phase.breakNumber;
        m_breakUntil = now + std::chrono::milliseconds(phase.breakLeftMs);
    }
    else
    {
        // Without a view there is no hand whose last state could be shown paused.
        if (!m_view)
            return;
        const std::size_t handsBetween = std::max<std::size_t>(m_config.handsPerLevel, 1) * m_config.levelsBeforeBreak;
        // The hands due grow with the breaks taken: at 10 hands a level and 2 levels before a
        // break, the first break is due after 20 hands and the second after 40.
        if (m_handsCompleted < handsBetween * (m_breaksTaken + 1))
            return;
        ++m_breaksTaken;
        m_breakUntil = now + std::chrono::milliseconds(m_config.breakMs);
    }
    // The next hand waits for the later of the two times, so a break shorter than the pause
    // between hands does not cut that pause short. In advance() this also stops startHand() in the
    // same step.
    m_nextAt = std::max(m_nextAt, m_breakUntil);
    if (!m_view)
        return;
    const std::int32_t seconds = breakSecondsLeft(now);
    roomLog("tournament " + std::to_string(m_config.tournamentId) + ": table " + std::to_string(m_config.id) +
            " takes a break of " + std::to_string(seconds) + " s");
    // A plain break ('T' is none of the letters of the other pauses), with its countdown.
    sendPaused(out, 'T', seconds);
}

void CCashTable::sendPaused(std::vector<Outgoing>& out, std::int32_t pauseType, std::int32_t seconds)
{
    if (!m_view)
        return;
    // Takes over a message, writes the pause into its game state and hands it back. The state is
    // edited as a local copy, so setValue() is what puts the change into the message.
    const auto paused = [&](std::unique_ptr<Poker::CMessage> message)
    {
        auto& holder = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState");
        Poker::CClientGameState state = holder.value();
        state.tablePauseType = pauseType;
        state.pausedSec = seconds;
        holder.setValue(state);
        return message;
    };
    if (auto watchers = m_view->stateSoFar())
    {
        for (const int watcher : m_handWatchers)
        {
            // A watcher may already hold a seat that is not part of this hand; its copy then shows
            // that seat as its own. The others get a plain clone, since each outgoing message owns
            // its content.
            const std::uint32_t held = heldSeat(watcher);
            out.push_back({watcher, paused(held == kNone ? watchers->clone() : seenFrom(*watchers, held))});
        }
    }
    // Seated clients get the pause built on their own view rather than on the watchers' one.
    for (auto& [s, view] : m_clientViews)
    {
        const Seat& seat = m_seats[s];
        auto own = view->stateSoFar();
        if (own && seat.used && seat.human && seat.connected)
            out.push_back({seat.connection, paused(std::move(own))});
    }
}

// Callers check onClock() first: the arithmetic divides by levelMs and takes the last index of
// levels, so both a positive level time and at least one level are preconditions.
CCashTable::ClockPhase CCashTable::clockAt(Clock::time_point now) const
{
    ClockPhase phase;
    const long long levelMs = m_config.levelMs;
    // Zero until the clock has started. m_clockFrom can lie in the future while the first hand is
    // delayed, and the first level then stays whole.
    const long long elapsed =
        m_clockFrom && now > *m_clockFrom
            ? std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_clockFrom).count()
            : 0;
    const bool breaks = m_config.levelsBeforeBreak != 0 && m_config.breakMs > 0;
    std::size_t played = 0;     // levels begun, the one going on counted
    long long within = 0;       // of the level going on
    if (!breaks)
    {
        played = static_cast<std::size_t>(elapsed / levelMs);
        within = elapsed % levelMs;
    }
    else
    {
        // A round of the clock: the levels before a break, then the break.
        const auto perRound = static_cast<long long>(m_config.levelsBeforeBreak);
        const long long playMs = perRound * levelMs;
        const long long roundMs = playMs + m_config.breakMs;
        // With levels of 60 s, 2 before each break and breaks of 30 s, a round is 150 s. At 200 s
        // the clock is 50 s into round 1: level index 2, 10 s left of it and 70 s to the next
        // break. At 130 s it is in break 1, with 20 s left.
        const long long round = elapsed / roundMs;
        const long long inRound = elapsed % roundMs;
        if (inRound < playMs)
        {
            played = static_cast<std::size_t>(round * perRound + inRound / levelMs);
            within = inRound % levelMs;
            // Outside a break this is the number of the last break that ended, 0 before the first.
            phase.breakNumber = static_cast<std::size_t>(round);
            phase.toBreakMs = playMs - inRound;
        }
        else
        {
            // During a break the level after it is the one to come.
            phase.onBreak = true;
            phase.breakNumber = static_cast<std::size_t>(round + 1);
            phase.breakLeftMs = roundMs - inRound;
            played = static_cast<std::size_t>((round + 1) * perRound);
            phase.toBreakMs = playMs;
        }
    }
    const std::size_t last = m_config.levels.size() - 1;
    // Time beyond the listed levels stays on the last one, which has no end and so reports -1.
    // During a break the coming level has not begun, so its whole length is left.
    phase.level = std::min(played, last);
    phase.levelLeftMs = played < last ? (phase.onBreak ? levelMs : levelMs - within) : -1;
    return phase;
}

std::int32_t CCashTable::breakSecondsLeft(Clock::time_point now) const
{
    long long ms = 0;
    if (onClock())
        ms = clockAt(now).breakLeftMs;
    else if (now < m_breakUntil)
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_breakUntil - now).count();
    // Rounds up, so that 1 ms left still reads as 1 second and only a finished break reads as 0;
    // the result is capped at 32767.
    return static_cast<std::int32_t>(std::min<long long>((ms + 999) / 1000, 32767));
}

std::int32_t CCashTable::secondsToBreak(Clock::time_point now) const
{
    if (m_config.levelsBeforeBreak == 0 || m_config.breakMs <= 0)
        return -1;
    if (onClock())
        return static_cast<std::int32_t>(std::min<long long>((clockAt(now).toBreakMs + 999) / 1000, 86400));
    const std::size_t handsBetween = std::max<std::size_t>(m_config.handsPerLevel, 1) * m_config.levelsBeforeBreak;
    // The min() keeps this unsigned subtraction from wrapping when more hands are completed than
    // the next break needs. With 20 hands between breaks, none taken and 13 completed, 7 are left.
    const std::size_t handsLeft = handsBetween * (m_breaksTaken + 1) - std::min(m_handsCompleted, handsBetween * (m_breaksTaken + 1));
    // An estimate, not a measure: a hand is reckoned as its pause plus twelve steps. At the
    // default pace that is 3000 + 12 * 700 = 11400 ms, so 7 hands give 79.8 s, told as 80.
    const long long handMs = m_config.handPauseMs + 12LL * m_config.stepMs;
    return static_cast<std::int32_t>(std::min<long long>((static_cast<long long>(handsLeft) * handMs + 999) / 1000, 86400));
}

std::int32_t CCashTable::levelSecondsLeft(Clock::time_point now) const
{
    // A level set from outside overrides the clock, so the clock's remaining time would say
    // nothing about it.
    if (!onClock() || m_levelSet)
        return 0;
    const ClockPhase phase = clockAt(now);
    if (phase.levelLeftMs < 0)
        return 0;
    // Outside a break breakLeftMs is 0. During one, levelLeftMs is the full coming level, so the
    // sum runs to that level's end: 20 s of break and a 60 s level give 80 s.
    const long long ms = phase.levelLeftMs + phase.breakLeftMs;
    return static_cast<std::int32_t>(std::min<long long>((ms + 999) / 1000, 86400));
}

// Three sources in order of precedence: the level set by the tournament, the clock, then the hands
// completed. Each is held to the last listed level.
std::size_t CCashTable::level() const
{
    if (m_config.levels.empty())
        return 0;
    if (m_levelSet)
        return std::min(*m_levelSet, m_config.levels.size() - 1);
    // Uses the time of the last step, not the present, so the answer does not change between two
    // calls of advance().
    if (onClock())
        return clockAt(m_lastAdvance).level;
    const std::size_t per = std::max<std::size_t>(m_config.handsPerLevel, 1);
    // With 10 hands a level and 3 levels, hands 0 to 9 give level 0, 25 gives level 2, and 40
    // still gives 2.
    return std::min(m_handsCompleted / per, m_config.levels.size() - 1);
}

std::map<char, CCashTable::PlayedFigures> CCashTable::figuresOf(std::uint32_t playerId) const
{
    std::map<char, PlayedFigures> out;
    // The keys sort by player first, so a player's entries lie side by side. The zero character
    // sorts before the game letters, which makes this the start of the player's run.
    for (auto it = m_figures.lower_bound({playerId, '\0'}); it != m_figures.end() && it->first.first == playerId; ++it)
        out[it->first.second] = it->second;
    return out;
}

Poker::CTbtHistoryInfoForTable CCashTable::history() const
{
    Poker::CTbtHistoryInfoForTable table;
    table.m_tableId = m_config.id;
    table.m_tableName = m_config.name.c_str();
    table.m_gameType = m_config.gameType;
    table.m_lowBet = m_config.smallBlind;
    table.m_highBet = m_config.bigBlind;
    table.m_potType = m_config.potType;
    table.m_moneyType = 'P';
    table.m_playTimeLimit = m_config.playTimeLimit;
    // A player's entries count from 0 in the order of the stays.
    std::map<std::uint32_t, std::uint32_t> entries;
    for (const Stay& stay : m_stays)
    {
        Poker::CTbtHistoryPlayerInfoForTable row;
        row.m_playerId = stay.playerId;
        // The map starts a new player at 0 and the increment comes after the read, so a player's
        // second stay gets index 1.
        row.m_playerEntryIdx = entries[stay.playerId]++;
        row.m_playerNick = stay.nick.c_str();
        row.m_toTable = stay.toTable;
        row.m_fromTable = stay.fromTable;
        row.m_leaveMethod = stay.leaveMethod;
        row.m_leaveAmount = stay.leaveAmount;
        // Only a stay still open has chips on the table; the live seat is looked up for it by
        // player id.
        if (stay.leaveMethod == '_')
            for (const Seat& seat : m_seats)
                if (seat.used && seat.playerId == stay.playerId)
                    row.m_sumOnTable = seat.stack + seat.bet;
        table.m_sumToTable += stay.toTable;
        table.m_sumFromTable += stay.fromTable;
        table.m_playersInfo.push_back(row);
    }
    return table;
}

std::unique_ptr<Poker::CMessage> CCashTable::tableState(std::uint32_t requestId) const
{
    std::vector<SeatedRow> rows;
    for (std::size_t s = 0; s < m_seats.size(); ++s)
    {
        const Seat& seat = m_seats[s];
        // The stack is told with the current round's bet added back, so a bet does not make the
        // player look poorer before the round is collected.
        if (seat.used)
            rows.push_back({static_cast<std::uint32_t>(s), seat.playerId, seat.nick, seat.stack + seat.bet});
    }
    std::vector<SeatedRow> waiting;
    for (const Waiting& each : m_waitList)
        waiting.push_back({Poker::CTablePlayerInfo::kNotSeated, each.playerId, each.nick, 0});
    return makeTableStateReply(requestId, m_config.id, rows, waiting);
}

std::size_t CCashTable::clientsSeated() const
{
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human; }));
}

std::size_t CCashTable::clientsSittingOut() const
{
    return static_cast<std::size_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s)
                                                  { return s.used && s.human && s.sittingOut; }));
}

std::size_t CCashTable::clientsInHand() const
{
    // Between hands the answer is zero, whatever the seats' inHand marks hold.
    if (m_phase == Phase::Idle)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used && s.human && s.inHand; }));
}

std::int64_t CCashTable::chipsOf(std::uint32_t playerId) const
{
    for (const Seat& seat : m_seats)
        if (seat.used && seat.playerId == playerId)
            return seat.stack + seat.boughtChips;
    // -1 tells an absent player from one who is seated with no chips, for whom 0 is returned.
    return -1;
}

std::int64_t CCashTable::entryChipsOf(std::uint32_t playerId) const
{
    for (const Seat& seat : m_seats)
        if (seat.used && seat.playerId == playerId)
            return seat.stack + seat.bet + seat.committed + seat.boughtChips;
    return -1;
}

std::uint32_t CCashTable::playerCount() const
{
    return static_cast<std::uint32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.used; }));
}

std::array<std::int64_t, 3> CCashTable::stackSpread() const
{
    std::array<std::int64_t, 3> spread{0, 0, 0};
    std::int64_t sum = 0;
    std::int64_t seated = 0;
    for (const Seat& seat : m_seats)
    {
        if (!seat.used)
            continue;
        const std::int64_t chips = seat.stack + seat.bet + seat.boughtChips;
        // The first seated player sets the minimum; starting from the initial 0 it would never
        // rise.
        spread[0] = seated == 0 ? chips : std::min(spread[0], chips);
        spread[1] = std::max(spread[1], chips);
        sum += chips;
        ++seated;
    }
    // Whole chips, rounded down: stacks of 100, 250 and 300 average 216. The test avoids dividing
    // by zero at an empty table.
    spread[2] = seated == 0 ? 0 : sum / seated;
    return spread;
}

std::int64_t CCashTable::chipsAtTable() const
{
    std::int64_t sum = m_pot;
    for (const Seat& seat : m_seats)
    {
        if (seat.used)
            sum += seat.stack + seat.bet;
    }
    return sum;
}

std::unique_ptr<Poker::CMessage> CCashTable::seenFrom(const Poker::CMessage& message, std::uint32_t s) const
{
    std::unique_ptr<Poker::CMessage> copy = message.clone();
    // Only a full game state carries the seats rewritten below; other messages go out as unchanged
    // copies.
    if (std::string(message.descriptor().name().c_str()) != "GameState")
        return copy;
    using StateHolder = Poker::CSelfHolder<Poker::CClientGameState>;
    auto& holder = copy->holderAs<StateHolder>("gameState");
    Poker::CClientGameState state = holder.value();
    if (s >= state.seats.size())
        return copy;
    const Seat& chair = m_seats[s];
    Poker::CClientSeat& seat = state.seats[s];
    // Replaced as a whole, so nothing the hand's view held for this seat remains beside its new
    // holder.
    seat = Poker::CClientSeat();
    seat.flags = Poker::CBaseSeat::kChanged;
    if (chair.used)
    {
        seat.id = chair.playerId;
        seat.nk = chair.nick.c_str();
        seat.cash = chair.stack;
        if (chair.sittingOut)
            seat.flags |= Poker::CBaseSeat::kSittingOut;
    }
    else
    {
        // A seat not yet taken is shown under the player of its reservation, with no cash and
        // marked reserved.
        seat.id = chair.reserved.player;
        seat.nk = chair.reserved.nick.c_str();
        seat.flags |= Poker::CBaseSeat::kReserved;
    }
    seat.dn = seat.nk;
    seat.ec = 1;
    // Tells the receiving client which seat is its own.
    state.clientIdx = s;
    holder.setValue(state);
    return copy;
}

void CCashTable::keepHands(zad::test::HandArchive* archive, const Poker::CTableInfo& info)
{
    m_archive = archive;
    m_info = info;
}

// flush() passes over seats no longer used, so a leaving client would miss the end of its hand.
// The messages are taken and addressed here, while the seat still knows its connection and player.
void CCashTable::keepLastOfHand(std::uint32_t s)
{
    const Seat& seat = m_seats[s];
    for (auto& [viewSeat, view] : m_clientViews)
    {
        if (viewSeat != s || !view)
            continue;
        auto messages = view->take();
        // Archiving does not depend on the connection: a client that dropped out still has its
        // view recorded.
        if (m_archive != nullptr && seat.used && seat.human)
            for (const auto& message : messages)
                m_archive->record(m_info, *message, seat.playerId);
        if (seat.used && seat.human && seat.connected)
            for (auto& message : messages) m_lastOfHand.push_back({seat.connection, std::move(message)});
    }
}

void CCashTable::flush(std::vector<Outgoing>& out)
{
    // Messages of seats already emptied go first, ahead of what the remaining views hold.
    for (Outgoing& kept : m_lastOfHand) out.push_back(std::move(kept));
    m_lastOfHand.clear();
    if (m_view)
    {
        for (auto& message : m_view->take())
        {
            if (m_archive != nullptr)
                m_archive->record(m_info, *message, 0);
            for (const int watcher : m_handWatchers)
            {
                const std::uint32_t held = heldSeat(watcher);
                // Each watcher needs a message of its own, so the view's one is cloned, or rebuilt
                // with the watcher's held seat shown.
                out.push_back({watcher, held == kNone ? message->clone() : seenFrom(*message, held)});
            }
        }
    }
    for (auto& [s, view] : m_clientViews)
    {
        // The view is emptied even when its client is gone, after which the messages are only
        // archived and then dropped.
        auto messages = view->take();
        const Seat& seat = m_seats[s];
        if (m_archive != nullptr && seat.used && seat.human)
            for (const auto& message : messages)
                m_archive->record(m_info, *message, seat.playerId);
        if (!seat.used || !seat.human || !seat.connected)
            continue;
        for (auto& message : messages) out.push_back({seat.connection, std::move(message)});
    }
}

void CCashTable::say(std::uint32_t authorId, const std::string& author, const std::string& text)
{
    m_said.push_back({authorId, author, text});
}

void CCashTable::flushChat(std::vector<Outgoing>& out)
{
    using Lines = Poker::CVecHolder<Poker::CChatMessageInfo, Poker::CSerializer<Poker::ISerializable>>;
    if (m_said.empty())
        return;
    auto chat = zad::test::GameRoom::create("Chat");
    chat->uintHolder("tableId").setValue(m_config.id);
    chat->valueHolder<bool>("history").setValue(false);
    // Read once, so the lines sent together carry the same time.
    const zad::base::CStringUtf8 now = zad::base::utcNowAsString();
    for (const SaidLine& said : m_said)
    {
        Poker::CChatMessageInfo line;
        line.m_authorId = said.authorId;
        line.m_author = zad::base::CStringUtf8(said.author.c_str(), said.author.size());
        line.m_message = zad::base::CStringUtf8(said.text.c_str(), said.text.size());
        line.m_creationTime = now;
        chat->holderAs<Lines>("chatMessage").append(line);
    }
    // Cleared whether or not anybody follows the table; lines said to no one are not kept for
    // later watchers.
    m_said.clear();
    for (const int watcher : m_watchers) out.push_back({watcher, chat->clone()});
}

std::vector<Outgoing> CCashTable::advance(Clock::time_point now)
{
    // Set before anything else because level() reads the clock at this time, also while the step
    // below runs.
    m_lastAdvance = now;
    if (!m_stepped)
    {
        m_stepped = true;
        m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(std::max(0, m_config.firstHandDelayMs)));
    }
    // The first level starts after the same delay as the first hand, so the delay does not use up
    // its time.
    if (onClock() && !m_clockFrom)
        m_clockFrom = now + std::chrono::milliseconds(std::max(0, m_config.firstHandDelayMs));
    std::vector<Outgoing> out;
    try
    {
        if (m_phase == Phase::Idle)
        {
            // On the clock a break may begin while the table waits between hands.
            if (onClock())
                startBreak(now, out);
            // No hand while a player out of chips decides on a rebuy: bought chips bring it back,
            // the time running out places it.
            bool deciding = false;
            // Both flags can be set at once: one player's time is over while another is still
            // choosing. The first is then placed, and the deal still waits for the second.
            bool decided = false;
            for (Seat& seat : m_seats)
            {
                if (!seat.rebuyDecisionUntil)
                    continue;
                if (seat.stack > 0 || seat.boughtChips > 0)
                    seat.rebuyDecisionUntil.reset();
                else if (now >= *seat.rebuyDecisionUntil)
                    decided = true;
                else
                    deciding = true;
            }
            if (decided)
                placeFinishers(false);
            // A finished tournament stays idle here for good, while the rest of the step still
            // sends what is waiting.
            if (now >= m_nextAt && !m_over && !deciding)
                startHand(now);
        }
        else if (m_active == kNone)
        {
            // Nobody can bet any more: the cards run out a step at a time, once the run-it-twice
            // offer has every client's answer or its time is over.
            if (m_insurance.open)
            {
                // The offer ends on a decision, on time running out, or at once when the client
                // favourite has lost its connection.
                if (m_insurance.decided || now >= m_insurance.until ||
                    (m_insurance.client && !m_seats[m_insurance.seat].connected))
                {
                    endInsuranceOffer(now);
                    // Leaves one step between the end of the offer and the next card, even if the
                    // pause was already over.
                    m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(m_config.stepMs));
                }
            }
            else if (m_runItTwice.open)
            {
                bool answered = true;
                for (const std::uint32_t s : m_runItTwice.asked)
                    answered = answered && (m_runItTwice.answers.count(s) != 0 || !m_seats[s].connected);
                if (answered || now >= m_runItTwice.until)
                {
                    endRunItTwiceOffer(now);
                    m_nextAt = std::max(m_nextAt, now + std::chrono::milliseconds(m_config.stepMs));
                }
            }
            else if (now >= m_nextAt)
                endRound(now, false);
        }
        else if (m_phase == Phase::Draw)
        {
            Seat& seat = m_seats[m_active];
            if (seat.human && (!seat.connected || m_pending || now >= m_nextAt || seat.sittingOut))
            {
                // Gone or out of time: the player stands pat.
                const bool chose = seat.connected && m_pending;
                if (seat.connected && !m_pending)
                    roomLog("table " + std::to_string(m_config.id) + ": player " + std::to_string(seat.playerId) +
                            " timed out");
                m_pending = false;
                applyDraw(m_active, chose ? m_pendingDiscards : std::vector<std::int32_t>{});
                nextDraw(now);
            }
            else if (!seat.human && now >= m_nextAt)
            {
                applyDraw(m_active, scriptedDiscards(m_active));
                nextDraw(now);
            }
        }
        else
        {
            Seat& seat = m_seats[m_active];
            // Tested before m_pending, so a disconnected player folds even if an action of theirs
            // was waiting.
            if (seat.human && !seat.connected)
            {
                apply(m_active, kFold, 0);
                nextTurn(now);
            }
            else if (seat.human && m_pending)
            {
                m_pending = false;
                apply(m_active, m_pendingAction, m_pendingMoved);
                nextTurn(now);
            }
            else if (now >= m_nextAt || (seat.human && seat.sittingOut))
            {
                // A seat sitting out does not hold the table up: its turn goes as at its time-out.
                if (seat.human)
                    timedOut(m_active);
                else
                    scriptedAction(m_active);
                nextTurn(now);
            }
        }
        // The order matters to the clients: first the hand's own states, then the offers and the
        // break that pause those states, then the chat.
        flush(out);
        sendRunItTwiceOffer(out);
        sendInsuranceOffer(out);
        if (m_phase == Phase::Idle)
            startBreak(now, out);
        flushChat(out);
        if (m_config.tournamentId == 0)
            offerFreeSeats(now, out);
    }
    catch (const std::exception& error)
    {
        // The step may have failed before its chat was sent; lines about an abandoned hand must
        // not appear in the next step.
        m_said.clear();
        roomLog("table " + std::to_string(m_config.id) + ": hand " + std::to_string(m_gameId) +
                " abandoned: " + error.what());
        abandonHand();
        // Nothing of the failed step is sent, and the pause set next keeps the table from dealing
        // again at once.
        out.clear();
        m_nextAt = now + std::chrono::milliseconds(m_config.handPauseMs);
    }
    return out;
}

}  // namespace zad::localroom
